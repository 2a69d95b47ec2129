// Saves the values a page's widgets hold into an XML state file, one text element per
// widget, grouped by widget kind and sorted by name within a kind.
#pragma once

#include <QMap>
#include <QString>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSlider;
class QSpinBox;
class QXmlStreamWriter;

class StateFileWriter
{
public:
    // The whole file is written here. Null map pointers stand for no widgets of that kind.
    StateFileWriter(const QString &fileName, const QString &rootName,
                    QMap<QString, QDoubleSpinBox *> *doubleSpinBoxes, QMap<QString, QComboBox *> *comboBoxes,
                    QMap<QString, QLabel *> *labels, QMap<QString, QCheckBox *> *checkBoxes,
                    QMap<QString, QSlider *> *sliders);
    StateFileWriter(const QString &fileName, const QString &rootName,
                    QMap<QString, QDoubleSpinBox *> *doubleSpinBoxes, QMap<QString, QSpinBox *> *spinBoxes,
                    QMap<QString, QComboBox *> *comboBoxes, QMap<QString, QLabel *> *labels,
                    QMap<QString, QCheckBox *> *checkBoxes, QMap<QString, QSlider *> *sliders);
    ~StateFileWriter();

    StateFileWriter(const StateFileWriter &) = delete;
    StateFileWriter &operator=(const StateFileWriter &) = delete;

    void write(const QString &fileName, const QString &rootName);

    // The text a double spin box's value is stored as: the C library's %.6g form. Six
    // significant digits, as files written elsewhere hold, so a value can be stored a little
    // off itself (1121.739 as 1121.74).
    static QString numberText(double value);

    // True when the last write put the whole file on disk; otherwise failure() gives the reason.
    bool written() const { return wholeFileWritten; }
    QString failure() const { return failureText; }

private:
    QXmlStreamWriter *xml;
    bool wholeFileWritten = false;
    QString failureText;
    QMap<QString, QDoubleSpinBox *> *doubleSpinBoxMap;
    QMap<QString, QSpinBox *> *spinBoxMap;
    QMap<QString, QComboBox *> *comboBoxMap;
    QMap<QString, QLabel *> *labelMap;
    QMap<QString, QCheckBox *> *checkBoxMap;
    QMap<QString, QSlider *> *sliderMap;
    // Stand in for the kinds the caller gave no map of.
    QMap<QString, QDoubleSpinBox *> ownDoubleSpinBoxes;
    QMap<QString, QSpinBox *> ownSpinBoxes;
    QMap<QString, QComboBox *> ownComboBoxes;
    QMap<QString, QLabel *> ownLabels;
    QMap<QString, QCheckBox *> ownCheckBoxes;
    QMap<QString, QSlider *> ownSliders;
};
