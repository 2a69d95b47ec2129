/*
 * Turns the current state of a page's widgets into an XML document and stores it as one file.
 * Constructing the object already does the whole job: the constructor settles which widget maps to
 * use and then calls write(). That builds the document in a memory buffer, one element per map
 * entry, and hands the finished bytes to writeWholeFile(). The outcome stays in the object for the
 * caller to query, and a failure also goes to standard error.
 */
#include "StateFileWriter.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QXmlStreamWriter>

#include "SaveFileDialog.h"

#include <charconv>
#include <iostream>

namespace {

// Picks the caller's map, or the object's own when none was given, so the map pointers are never
// null and write() can dereference them unchecked.
template <class T>
QMap<QString, T *> *orOwn(QMap<QString, T *> *given, QMap<QString, T *> *own)
{
    return given ? given : own;
}

} // namespace

// Passes null for the spin boxes, so that kind falls back to the object's own empty map and adds
// no elements.
StateFileWriter::StateFileWriter(const QString &fileName, const QString &rootName,
                                 QMap<QString, QDoubleSpinBox *> *doubleSpinBoxes,
                                 QMap<QString, QComboBox *> *comboBoxes, QMap<QString, QLabel *> *labels,
                                 QMap<QString, QCheckBox *> *checkBoxes, QMap<QString, QSlider *> *sliders)
    : StateFileWriter(fileName, rootName, doubleSpinBoxes, nullptr, comboBoxes, labels, checkBoxes, sliders)
{
}

StateFileWriter::StateFileWriter(const QString &fileName, const QString &rootName,
                                 QMap<QString, QDoubleSpinBox *> *doubleSpinBoxes,
                                 QMap<QString, QSpinBox *> *spinBoxes, QMap<QString, QComboBox *> *comboBoxes,
                                 QMap<QString, QLabel *> *labels, QMap<QString, QCheckBox *> *checkBoxes,
                                 QMap<QString, QSlider *> *sliders)
    : xml(new QXmlStreamWriter)
{
    // All six pointers must be set before write() runs, as it reads every one of them.
    doubleSpinBoxMap = orOwn(doubleSpinBoxes, &ownDoubleSpinBoxes);
    spinBoxMap = orOwn(spinBoxes, &ownSpinBoxes);
    comboBoxMap = orOwn(comboBoxes, &ownComboBoxes);
    labelMap = orOwn(labels, &ownLabels);
    checkBoxMap = orOwn(checkBoxes, &ownCheckBoxes);
    sliderMap = orOwn(sliders, &ownSliders);
    write(fileName, rootName);
}

// Independent of the process locale and of Qt's own rounding: halfway values round to even
// (123456.5 gives 123456), as files written elsewhere expect.
QString StateFileWriter::numberText(double value)
{
    char buffer[32];
    // General form with precision 6 drops trailing zeros and turns to an exponent for large or
    // tiny values: 0.5 gives 0.5, 1234567 gives 1.23457e+06. The longest result fits well within
    // 32 characters. No terminating zero is written, so the length comes from r.ptr.
    const std::to_chars_result r =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return QString::fromLatin1(buffer, int(r.ptr - buffer));
}

StateFileWriter::~StateFileWriter()
{
    delete xml;
}

void StateFileWriter::write(const QString &fileName, const QString &rootName)
{
    xml->setAutoFormatting(true);
    // Cleared first, so that a repeated call does not keep the result of the one before.
    wholeFileWritten = false;
    failureText.clear();

    // The document is made in memory and written whole, so that every failure of the file
    // (none to open, a full disk, a failed close) is caught in one place.
    QBuffer document;
    document.open(QIODevice::WriteOnly);
    xml->setDevice(&document);
    xml->writeStartDocument();
    xml->writeStartElement(rootName);
    xml->writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));

    // Copies, so that nothing the widgets do while being read changes the walk.
    const QMap<QString, QDoubleSpinBox *> doubleSpinBoxes = *doubleSpinBoxMap;
    const QMap<QString, QSpinBox *> spinBoxes = *spinBoxMap;
    const QMap<QString, QComboBox *> comboBoxes = *comboBoxMap;
    const QMap<QString, QLabel *> labels = *labelMap;
    const QMap<QString, QCheckBox *> checkBoxes = *checkBoxMap;
    const QMap<QString, QSlider *> sliders = *sliderMap;

    // The copied maps still hold the same widget pointers, so each must be non-null and alive
    // here.
    for (auto it = doubleSpinBoxes.cbegin(); it != doubleSpinBoxes.cend(); ++it)
        xml->writeTextElement(it.key(), numberText(it.value()->value()));
    for (auto it = spinBoxes.cbegin(); it != spinBoxes.cend(); ++it)
        xml->writeTextElement(it.key(), QString::number(it.value()->value()));
    // The index is stored, not the text, so a saved value depends on the order of the combo's
    // items.
    for (auto it = comboBoxes.cbegin(); it != comboBoxes.cend(); ++it)
        xml->writeTextElement(it.key(), QString::number(it.value()->currentIndex()));
    for (auto it = labels.cbegin(); it != labels.cend(); ++it)
        xml->writeTextElement(it.key(), it.value()->text());
    // Stored as Qt's number for the state: 0 unchecked, 1 partially checked, 2 checked.
    for (auto it = checkBoxes.cbegin(); it != checkBoxes.cend(); ++it)
        xml->writeTextElement(it.key(), QString::number(int(it.value()->checkState())));
    for (auto it = sliders.cbegin(); it != sliders.cend(); ++it)
        xml->writeTextElement(it.key(), QString::number(it.value()->maximum()));

    xml->writeEndElement();
    xml->writeEndDocument();
    // The writer outlives the local buffer, so it must let go of it before this function returns.
    xml->setDevice(nullptr);

    bool opened = false;
    if (writeWholeFile(fileName, document.data(), &failureText, &opened)) {
        wholeFileWritten = true;
        return;
    }
    std::cerr << (opened ? "Error: Cannot write file " : "Error: Cannot open file for writing ")
              << fileName.toLocal8Bit().constData() << ": " << failureText.toLocal8Bit().constData() << std::endl;
}
