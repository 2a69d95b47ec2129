#include "StateFileReader.h"
#include "StateFileWriter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalBlocker>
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
    static const QRegularExpression decimal(QStringLiteral("\\A[+-]?[0-9]+\\z"));
    if (!decimal.match(text).hasMatch())
        return false;
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    if (ok)
        *value = v;
    return ok;
}

} // namespace

StateFileReader::StateFileReader(const QString &file, const QString &root,
                                 QMap<QString, QDoubleSpinBox *> *doubleSpinBoxes,
                                 QMap<QString, QComboBox *> *comboBoxes, QMap<QString, QLabel *> *labels,
                                 QMap<QString, QCheckBox *> *checkBoxes, QMap<QString, QSlider *> *sliders,
                                 const QStringList &appliedFirst, const QList<Composed> &composed,
                                 const Order &order, const Admit &admit)
    : fileName(file), rootName(root), firstNames(appliedFirst), composedFirst(composed), orderNext(order),
      admitted(admit),
      xml(new QXmlStreamReader),
      doubleSpinBoxMap(doubleSpinBoxes), spinBoxMap(nullptr), comboBoxMap(comboBoxes), labelMap(labels),
      checkBoxMap(checkBoxes), sliderMap(sliders)
{
    read();
}

StateFileReader::StateFileReader(const QString &file, const QString &root,
                                 QMap<QString, QDoubleSpinBox *> *doubleSpinBoxes,
                                 QMap<QString, QSpinBox *> *spinBoxes, QMap<QString, QComboBox *> *comboBoxes,
                                 QMap<QString, QLabel *> *labels, QMap<QString, QCheckBox *> *checkBoxes,
                                 QMap<QString, QSlider *> *sliders)
    : fileName(file), rootName(root), xml(new QXmlStreamReader), doubleSpinBoxMap(doubleSpinBoxes),
      spinBoxMap(spinBoxes), comboBoxMap(comboBoxes), labelMap(labels), checkBoxMap(checkBoxes), sliderMap(sliders)
{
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
        QString owner = xml->name().toString();
        if (owner.endsWith(QLatin1String("_GUI")))
            owner.chop(4);
        QString page = rootName;
        if (page.endsWith(QLatin1String("_GUI")))
            page.chop(4);
        refusalText = QStringLiteral("it holds the state of %1, not of %2").arg(owner, page);
        return false;
    }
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
    QVector<Element> elements;
    if (!readWhole(&elements))
        return;
    wholeFileRead = true;
    // The elements a composed register took: their values reached the chip through it (or were
    // refused with it), and applied again to their own widgets (a twin on the design page, a
    // value off the register's steps) they would write the register a second time.
    QStringList composedNames;
    for (const Composed &reg : qAsConst(composedFirst)) {
        // Moved is what the controls show once every field is in, against what they showed
        // before: a file whose twins disagree gives the register one word, not one per twin.
        QList<QPair<QWidget *, double>> before;
        for (const auto &field : reg.fields)
            if (field.second)
                before << qMakePair(field.second, shownValue(field.second));
        QList<Taken> taken;
        // Each control takes the file's value of its field once, from the first element the fields
        // list for it; a twin that disagrees with it is left out, and told.
        QList<QWidget *> given;
        for (const auto &field : reg.fields) {
            if (!field.second || given.contains(field.second))
                continue;
            for (const Element &element : qAsConst(elements)) {
                if (element.name != field.first)
                    continue;
                const Taken preset = presetField(field.second, element);
                if (!preset.taken)
                    continue;
                taken << preset;
                given << field.second;
                QList<Element> disagreeing;
                for (const auto &twin : reg.fields)
                    if (twin.second == field.second && twin.first != field.first)
                        for (const Element &other : qAsConst(elements))
                            if (other.name == twin.first && other.text != element.text) {
                                disagreeing << other;
                                composedNames << other.name;
                            }
                if (!disagreeing.isEmpty())
                    reportDisagreeing(reg, element, disagreeing, field.second);
                break;
            }
        }
        bool moved = false;
        for (const auto &shown : qAsConst(before))
            moved = moved || shownValue(shown.first) != shown.second;
        if (!moved || !reg.compose)
            continue;
        reg.compose();
        for (const Taken &field : qAsConst(taken)) {
            composedNames << field.element.name;
            if (field.clamped)
                reportClamped(field.element, field.low, field.high, field.set);
        }
    }
    const auto applyUnlessComposed = [this, &composedNames](const Element &element) {
        if (!composedNames.contains(element.name) && (!admitted || admitted(element.name, element.text)))
            applyElement(element);
    };
    for (const QString &name : qAsConst(firstNames))
        for (const Element &element : qAsConst(elements))
            if (element.name == name)
                applyUnlessComposed(element);
    QStringList nextNames;
    if (orderNext) {
        QList<QPair<QString, QString>> left;
        for (const Element &element : qAsConst(elements))
            if (!firstNames.contains(element.name))
                left << qMakePair(element.name, element.text);
        nextNames = orderNext(left);
        for (const QString &name : qAsConst(nextNames))
            for (const Element &element : qAsConst(elements))
                if (element.name == name && !firstNames.contains(name))
                    applyUnlessComposed(element);
    }
    for (const Element &element : qAsConst(elements))
        if (!firstNames.contains(element.name) && !nextNames.contains(element.name))
            applyUnlessComposed(element);
}

void StateFileReader::readFile(const QString &elementName)
{
    QVector<Element> elements;
    if (!readWhole(&elements))
        return;
    for (const Element &element : elements) {
        if (element.name == elementName) {
            applyElement(element);
            return;
        }
    }
}

bool StateFileReader::readWhole(QVector<Element> *elements)
{
    QFile file(fileName);
    bool whole = false;
    if (openAtRoot(file)) {
        // readNextStartElement stops at the root's end tag and at the first XML error.
        while (xml->readNextStartElement()) {
            const QString name = xml->name().toString();
            if (!isMapped(name)) {
                xml->skipCurrentElement();
                continue;
            }
            // An element with children of its own is an XML error here.
            const QString text = xml->readElementText();
            if (xml->hasError())
                break;
            elements->append({name, text});
        }
        // To the document's end: what follows the root must be well-formed too.
        while (!xml->hasError() && !xml->atEnd())
            xml->readNext();
        // A file cut short, or broken anywhere, is not applied at all: half a state on the chip
        // is worse than the one it holds.
        if (xml->hasError()) {
            refusalText = QStringLiteral("it is broken at line %1 (%2); nothing was applied")
                              .arg(xml->lineNumber())
                              .arg(xml->errorString());
            elements->clear();
        } else {
            whole = true;
        }
    }
    xml->setDevice(nullptr);
    file.close();
    return whole;
}

bool StateFileReader::isMapped(const QString &name) const
{
    return (doubleSpinBoxMap && doubleSpinBoxMap->contains(name)) || (spinBoxMap && spinBoxMap->contains(name)) ||
           (comboBoxMap && comboBoxMap->contains(name)) || (labelMap && labelMap->contains(name)) ||
           (checkBoxMap && checkBoxMap->contains(name)) || (sliderMap && sliderMap->contains(name));
}

void StateFileReader::applyElement(const Element &element)
{
    const QString &name = element.name;
    if (doubleSpinBoxMap && doubleSpinBoxMap->contains(name))
        readStateDoubleSpinBox(doubleSpinBoxMap->value(name), element);
    else if (spinBoxMap && spinBoxMap->contains(name))
        readStateSpinBox(spinBoxMap->value(name), element);
    else if (comboBoxMap && comboBoxMap->contains(name))
        readStateComboBox(comboBoxMap->value(name), element);
    else if (labelMap && labelMap->contains(name))
        readStateLabel(labelMap->value(name), element);
    else if (checkBoxMap && checkBoxMap->contains(name))
        readStateCheckBox(checkBoxMap->value(name), element);
    else if (sliderMap && sliderMap->contains(name))
        readStateSlider(sliderMap->value(name), element);
}

double StateFileReader::shownValue(const QWidget *control)
{
    if (const auto *combo = qobject_cast<const QComboBox *>(control))
        return combo->currentIndex();
    if (const auto *box = qobject_cast<const QDoubleSpinBox *>(control))
        return box->value();
    if (const auto *box = qobject_cast<const QSpinBox *>(control))
        return box->value();
    return 0;
}

StateFileReader::Taken StateFileReader::presetField(QWidget *control, const Element &element)
{
    // A value the control cannot take is left to the element's own widget: it says so as it is
    // applied.
    Taken preset;
    preset.element = element;
    const QSignalBlocker held(control);
    if (auto *combo = qobject_cast<QComboBox *>(control)) {
        int index = 0;
        if (!parseInt(element.text, &index) || index < 0 || index >= combo->count())
            return preset;
        preset.taken = true;
        combo->setCurrentIndex(index);
    } else if (auto *box = qobject_cast<QDoubleSpinBox *>(control)) {
        bool ok = false;
        const double value = element.text.toDouble(&ok);
        if (!ok || !std::isfinite(value))
            return preset;
        // As the element's own widget would tell it (readStateDoubleSpinBox).
        const auto storedAs = [](double end) { return StateFileWriter::numberText(end).toDouble(); };
        preset.clamped = (value < box->minimum() && value != storedAs(box->minimum())) ||
                         (value > box->maximum() && value != storedAs(box->maximum()));
        box->setValue(value);
        preset.taken = true;
        preset.low = box->textFromValue(box->minimum());
        preset.high = box->textFromValue(box->maximum());
        preset.set = box->textFromValue(box->value());
    } else if (auto *box = qobject_cast<QSpinBox *>(control)) {
        int value = 0;
        if (!parseInt(element.text, &value))
            return preset;
        preset.clamped = value < box->minimum() || value > box->maximum();
        box->setValue(value);
        preset.taken = true;
        preset.low = QString::number(box->minimum());
        preset.high = QString::number(box->maximum());
        preset.set = QString::number(box->value());
    }
    return preset;
}

void StateFileReader::reportRejected(const Element &element)
{
    std::cout << "Error: Invalid value \"" << element.text.toLocal8Bit().constData() << "\" for "
              << element.name.toLocal8Bit().constData() << " in file " << fileName.toLocal8Bit().constData()
              << std::endl;
}

void StateFileReader::reportDisagreeing(const Composed &reg, const Element &taken, const QList<Element> &others,
                                        const QWidget *control)
{
    // A choice is told by its item's text, as the page shows it.
    const auto told = [control](const Element &element) {
        int index = 0;
        if (const auto *combo = qobject_cast<const QComboBox *>(control))
            if (parseInt(element.text, &index) && index >= 0 && index < combo->count())
                return QStringLiteral("\"%1\"").arg(combo->itemText(index));
        return element.text;
    };
    QStringList values{QStringLiteral("%1 = %2").arg(taken.name, told(taken))};
    for (const Element &other : others)
        values << QStringLiteral("%1 = %2").arg(other.name, told(other));
    const QString what = reg.name.isEmpty() ? control->objectName() : reg.name;
    std::cout << "! State file " << fileName.toLocal8Bit().constData() << ": its values of "
              << what.toLocal8Bit().constData() << " disagree (" << values.join(QStringLiteral(", ")).toLocal8Bit().constData()
              << "); " << taken.name.toLocal8Bit().constData() << "'s was taken."
              << std::endl;
}

void StateFileReader::reportClamped(const Element &element, const QString &low, const QString &high,
                                    const QString &set)
{
    const QString text = QStringLiteral("%1 = %2 is beyond its range %3 to %4; %5 was set")
                             .arg(element.name, element.text, low, high, set);
    // The first generation reads its sense resistor twice: one line for it is enough.
    if (clampedTexts.contains(text))
        return;
    clampedTexts << text;
    std::cout << ">> State file " << fileName.toLocal8Bit().constData() << ": " << text.toLocal8Bit().constData()
              << "." << std::endl;
}

void StateFileReader::readStateDoubleSpinBox(QDoubleSpinBox *box, const Element &element)
{
    bool ok = false;
    const double value = element.text.toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        reportRejected(element);
        return;
    }
    // Told, not only done: the chip gets the clamped value, not the file's. The end of a range
    // is stored to six digits and may come back just past itself; that is the end the box held
    // (or a value next to it that the same rounding met), not a value beyond the range.
    const auto storedAs = [](double end) { return StateFileWriter::numberText(end).toDouble(); };
    const bool clamped = (value < box->minimum() && value != storedAs(box->minimum())) ||
                         (value > box->maximum() && value != storedAs(box->maximum()));
    box->setValue(value);
    if (clamped)
        reportClamped(element, box->textFromValue(box->minimum()), box->textFromValue(box->maximum()),
                      box->textFromValue(box->value()));
}

void StateFileReader::readStateSpinBox(QSpinBox *box, const Element &element)
{
    int value = 0;
    if (!parseInt(element.text, &value)) {
        reportRejected(element);
        return;
    }
    const bool clamped = value < box->minimum() || value > box->maximum();
    box->setValue(value);
    if (clamped)
        reportClamped(element, QString::number(box->minimum()), QString::number(box->maximum()),
                      QString::number(box->value()));
}

void StateFileReader::readStateComboBox(QComboBox *box, const Element &element)
{
    int index = 0;
    // -1 is how a box without a current item was saved.
    if (!parseInt(element.text, &index) || index < -1 || index >= box->count()) {
        reportRejected(element);
        return;
    }
    box->setCurrentIndex(index);
}

void StateFileReader::readStateLabel(QLabel *label, const Element &element)
{
    label->setText(element.text);
}

void StateFileReader::readStateCheckBox(QCheckBox *box, const Element &element)
{
    int state = 0;
    if (!parseInt(element.text, &state) || state < Qt::Unchecked || state > Qt::Checked) {
        reportRejected(element);
        return;
    }
    box->setCheckState(Qt::CheckState(state));
}

void StateFileReader::readStateSlider(QSlider *slider, const Element &element)
{
    int maximum = 0;
    // A maximum below the minimum would drag the slider's minimum down with it.
    if (!parseInt(element.text, &maximum) || maximum < slider->minimum() || maximum > LargestSliderMaximum) {
        reportRejected(element);
        return;
    }
    slider->setMaximum(maximum);
}
