/*
 * Walks an XML file with one stream reader and sets widgets from it. Both read and readFile start
 * with openAtRoot, which leaves the reader on a root of the expected name and version, and then
 * pass child elements to applyElement, where the map holding the name picks the typed reader. Each
 * branch there has to consume its element up to the end tag, because the loop over the siblings
 * relies on that position. A rejected value is logged, its widget stays as it was and the walk
 * goes on; an XML error ends the walk.
 */
#include "StateFileReader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QSlider>
#include <QSpinBox>
#include <QXmlStreamReader>

#include <cmath>
#include <iostream>

namespace {

// Register codes are at most 16 bits wide, so no slider of a limit box goes further.
const int LargestSliderMaximum = 0xFFFF;

// Base 10 only, an optional sign and digits and nothing else: "0x10", "12.5" and "12"
// with a line end after it are not integers here.
bool parseInt(const QString &text, int *value)
{
    // \z matches only at the very end, where $ would let a final line feed through. The check is
    // needed because toInt by itself ignores white space around the number.
    static const QRegularExpression decimal(QStringLiteral("\\A[+-]?[0-9]+\\z"));
    if (!decimal.match(text).hasMatch())
        return false;
    bool ok = false;
    // The pattern sets no limit on length: 99999999999 matches but overflows an int, so ok is
    // false and *value keeps what the caller put there.
    const int v = text.toInt(&ok, 10);
    if (ok)
        *value = v;
    return ok;
}

} // namespace

StateFileReader::StateFileReader(const QString &file, const QString &root,
                                 QMap<QString, QDoubleSpinBox *> *doubleSpinBoxes,
                                 QMap<QString, QComboBox *> *comboBoxes, QMap<QString, QLabel *> *labels,
                                 QMap<QString, QCheckBox *> *checkBoxes, QMap<QString, QSlider *> *sliders)
    : StateFileReader(file, root, doubleSpinBoxes, nullptr, comboBoxes, labels, checkBoxes, sliders)
{
}

StateFileReader::StateFileReader(const QString &file, const QString &root,
                                 QMap<QString, QDoubleSpinBox *> *doubleSpinBoxes,
                                 QMap<QString, QSpinBox *> *spinBoxes, QMap<QString, QComboBox *> *comboBoxes,
                                 QMap<QString, QLabel *> *labels, QMap<QString, QCheckBox *> *checkBoxes,
                                 QMap<QString, QSlider *> *sliders)
    : fileName(file), rootName(root), xml(new QXmlStreamReader), doubleSpinBoxMap(doubleSpinBoxes),
      spinBoxMap(spinBoxes), comboBoxMap(comboBoxes), labelMap(labels), checkBoxMap(checkBoxes), sliderMap(sliders)
{
    // The maps are held as pointers and not owned. They must be filled before construction, and
    // they and their widgets must live as long as read or readFile may be called.
    read();
}

StateFileReader::~StateFileReader()
{
    delete xml;
}

bool StateFileReader::openAtRoot(QFile &file)
{
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::cout << "Error: Cannot read file " << fileName.toLocal8Bit().constData() << ": "
                  << file.errorString().toLocal8Bit().constData() << std::endl;
        refusalText = QStringLiteral("it cannot be read (%1)").arg(file.errorString());
        xml->clear();
        return false;
    }
    xml->setDevice(&file);
    // Steps over the XML declaration and comments ahead of the root. atEnd is also true after a
    // parse error, so a malformed file ends the loop too.
    while (!xml->atEnd() && !xml->isStartElement())
        xml->readNext();
    if (!xml->isStartElement()) {
        refusalText = xml->hasError() ? QStringLiteral("it is no state file (line %1: %2)")
                                            .arg(xml->lineNumber())
                                            .arg(xml->errorString())
                                      : QStringLiteral("it is no state file (no XML element in it)");
        return false;
    }
    if (xml->name() != rootName) {
        // The suffix is cut for the message only, "X_GUI" becoming "X"; the comparison above uses
        // the full names.
        QString owner = xml->name().toString();
        if (owner.endsWith(QLatin1String("_GUI")))
            owner.chop(4);
        QString page = rootName;
        if (page.endsWith(QLatin1String("_GUI")))
            page.chop(4);
        refusalText = QStringLiteral("it holds the state of %1, not of %2").arg(owner, page);
        return false;
    }
    // Compared as text: "1" is refused, and so is a root without the attribute, whose version
    // reads as empty.
    const QStringRef version = xml->attributes().value(QStringLiteral("version"));
    if (version != QLatin1String("1.0")) {
        refusalText = QStringLiteral("its version is \"%1\", not \"1.0\"").arg(version.toString());
        return false;
    }
    return true;
}

void StateFileReader::read()
{
    wholeFileRead = false;
    refusalText.clear();
    QFile file(fileName);
    if (openAtRoot(file)) {
        readElements();
        // readElements returns the same way at the root's end and at an XML error, and hasError
        // tells the two apart. A rejected value is no XML error, so such a file still counts as
        // loaded.
        if (xml->hasError())
            refusalText = QStringLiteral("it is broken at line %1 (%2); the values before that line were applied")
                              .arg(xml->lineNumber())
                              .arg(xml->errorString());
        else
            wholeFileRead = true;
    }
    // Detaches the reader from the local file before that goes away. This also resets its error
    // and line number, so the refusal has to be put together first.
    xml->setDevice(nullptr);
    file.close();
}

void StateFileReader::readFile(const QString &elementName)
{
    QFile file(fileName);
    if (openAtRoot(file)) {
        while (xml->readNextStartElement()) {
            if (xml->name() != elementName) {
                // Skips the whole subtree, so only direct children of the root are compared with
                // the name.
                xml->skipCurrentElement();
                continue;
            }
            applyElement();
            break;
        }
    }
    xml->setDevice(nullptr);
    file.close();
}

void StateFileReader::readElements()
{
    // readNextStartElement stops at the root's end tag and at the first XML error.
    while (xml->readNextStartElement())
        applyElement();
}

void StateFileReader::applyElement()
{
    const QString name = xml->name().toString();
    if (doubleSpinBoxMap && doubleSpinBoxMap->contains(name))
        readStateDoubleSpinBox(doubleSpinBoxMap->value(name));
    else if (spinBoxMap && spinBoxMap->contains(name))
        readStateSpinBox(spinBoxMap->value(name));
    else if (comboBoxMap && comboBoxMap->contains(name))
        readStateComboBox(comboBoxMap->value(name));
    else if (labelMap && labelMap->contains(name))
        readStateLabel(labelMap->value(name));
    else if (checkBoxMap && checkBoxMap->contains(name))
        readStateCheckBox(checkBoxMap->value(name));
    else if (sliderMap && sliderMap->contains(name))
        readStateSlider(sliderMap->value(name));
    else
        xml->skipCurrentElement();
}

// Leaves the reader on the element's end tag, so reportRejected can still take the name from it. A
// child element inside the text counts as an XML error and thereby ends the whole walk.
bool StateFileReader::elementText(QString *text)
{
    *text = xml->readElementText();
    return !xml->hasError();
}

void StateFileReader::reportRejected(const QString &text)
{
    std::cout << "Error: Invalid value \"" << text.toLocal8Bit().constData() << "\" for "
              << xml->name().toLocal8Bit().constData() << " in file " << fileName.toLocal8Bit().constData()
              << std::endl;
}

void StateFileReader::readStateDoubleSpinBox(QDoubleSpinBox *box)
{
    QString text;
    if (!elementText(&text))
        return;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        reportRejected(text);
        return;
    }
    // The box rounds to its decimals and clamps to its range: 12 in a box that ends at 10 becomes
    // 10, without a report.
    box->setValue(value);
}

void StateFileReader::readStateSpinBox(QSpinBox *box)
{
    QString text;
    if (!elementText(&text))
        return;
    int value = 0;
    if (!parseInt(text, &value)) {
        reportRejected(text);
        return;
    }
    box->setValue(value);
}

void StateFileReader::readStateComboBox(QComboBox *box)
{
    QString text;
    if (!elementText(&text))
        return;
    // The items must be in the box before the file is read: with three of them -1 to 2 pass and 3
    // is rejected, and an empty box takes only -1.
    int index = 0;
    // -1 is how a box without a current item was saved.
    if (!parseInt(text, &index) || index < -1 || index >= box->count()) {
        reportRejected(text);
        return;
    }
    box->setCurrentIndex(index);
}

void StateFileReader::readStateLabel(QLabel *label)
{
    QString text;
    if (!elementText(&text))
        return;
    label->setText(text);
}

void StateFileReader::readStateCheckBox(QCheckBox *box)
{
    QString text;
    if (!elementText(&text))
        return;
    int state = 0;
    // The range is checked on the int, before the cast: 0, 1 and 2 are the states Qt knows.
    // Setting 1, partially checked, also makes the box tristate.
    if (!parseInt(text, &state) || state < Qt::Unchecked || state > Qt::Checked) {
        reportRejected(text);
        return;
    }
    box->setCheckState(Qt::CheckState(state));
}

void StateFileReader::readStateSlider(QSlider *slider)
{
    QString text;
    if (!elementText(&text))
        return;
    int maximum = 0;
    // A maximum below the minimum would drag the slider's minimum down with it.
    if (!parseInt(text, &maximum) || maximum < slider->minimum() || maximum > LargestSliderMaximum) {
        reportRejected(text);
        return;
    }
    // Restores the slider's upper limit, not its position. A position above the new limit is
    // pulled down to it: 80 becomes 50 when the maximum is set to 50.
    slider->setMaximum(maximum);
}
