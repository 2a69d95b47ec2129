// Puts the values of an XML state file back into a page's widgets: each element is
// applied, with the widget's change signals active, to the widget mapped under its name.
#pragma once

#include <QMap>
#include <QString>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSlider;
class QSpinBox;
class QXmlStreamReader;

class StateFileReader
{
public:
    // The whole file is read and applied here. Null map pointers stand for no widgets of
    // that kind.
    StateFileReader(const QString &fileName, const QString &rootName,
                    QMap<QString, QDoubleSpinBox *> *doubleSpinBoxes, QMap<QString, QComboBox *> *comboBoxes,
                    QMap<QString, QLabel *> *labels, QMap<QString, QCheckBox *> *checkBoxes,
                    QMap<QString, QSlider *> *sliders);
    StateFileReader(const QString &fileName, const QString &rootName,
                    QMap<QString, QDoubleSpinBox *> *doubleSpinBoxes, QMap<QString, QSpinBox *> *spinBoxes,
                    QMap<QString, QComboBox *> *comboBoxes, QMap<QString, QLabel *> *labels,
                    QMap<QString, QCheckBox *> *checkBoxes, QMap<QString, QSlider *> *sliders);
    ~StateFileReader();

    StateFileReader(const StateFileReader &) = delete;
    StateFileReader &operator=(const StateFileReader &) = delete;

    void read();
    // Reads the file again and applies only the first element of this name.
    void readFile(const QString &elementName);

    // True when the last whole read found this page's root and went to its end without an XML
    // error. Otherwise refusal() says why, in words for the event log: the file could not be
    // opened, is no state file, belongs to another chip, or is broken (the values before the
    // break were applied).
    bool loaded() const { return wholeFileRead; }
    QString refusal() const { return refusalText; }

private:
    bool openAtRoot(class QFile &file);
    void readElements();
    // Applies the current element to the first map holding its name, or skips it.
    void applyElement();

    void readStateDoubleSpinBox(QDoubleSpinBox *box);
    void readStateSpinBox(QSpinBox *box);
    void readStateComboBox(QComboBox *box);
    void readStateLabel(QLabel *label);
    void readStateCheckBox(QCheckBox *box);
    void readStateSlider(QSlider *slider);
    // Reads the element's text; false (and nothing to apply) when the XML is broken there.
    bool elementText(QString *text);
    void reportRejected(const QString &text);

    QString fileName;
    QString rootName;
    bool wholeFileRead = false;
    QString refusalText;
    QXmlStreamReader *xml;
    QMap<QString, QDoubleSpinBox *> *doubleSpinBoxMap;
    QMap<QString, QSpinBox *> *spinBoxMap;
    QMap<QString, QComboBox *> *comboBoxMap;
    QMap<QString, QLabel *> *labelMap;
    QMap<QString, QCheckBox *> *checkBoxMap;
    QMap<QString, QSlider *> *sliderMap;
};
