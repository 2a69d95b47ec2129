// Puts the values of an XML state file back into a page's widgets: the whole file is read
// first, and only a whole file is applied, each element with the widget's change signals
// active, to the widget mapped under its name. The elements named as applied first (the
// settings that give other values their scale) go before the rest, which follow in file order.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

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
    // that kind. appliedFirst: element names applied before every other element, in this
    // order, whatever order the file lists them in (a value is written on the scale in force
    // when it is applied, so a setting that changes the scale must come before it).
    StateFileReader(const QString &fileName, const QString &rootName,
                    QMap<QString, QDoubleSpinBox *> *doubleSpinBoxes, QMap<QString, QComboBox *> *comboBoxes,
                    QMap<QString, QLabel *> *labels, QMap<QString, QCheckBox *> *checkBoxes,
                    QMap<QString, QSlider *> *sliders, const QStringList &appliedFirst = QStringList());
    StateFileReader(const QString &fileName, const QString &rootName,
                    QMap<QString, QDoubleSpinBox *> *doubleSpinBoxes, QMap<QString, QSpinBox *> *spinBoxes,
                    QMap<QString, QComboBox *> *comboBoxes, QMap<QString, QLabel *> *labels,
                    QMap<QString, QCheckBox *> *checkBoxes, QMap<QString, QSlider *> *sliders);
    ~StateFileReader();

    StateFileReader(const StateFileReader &) = delete;
    StateFileReader &operator=(const StateFileReader &) = delete;

    void read();
    // Reads the file again and applies only the first element of this name (nothing when the
    // file is no longer whole).
    void readFile(const QString &elementName);

    // True when the last whole read found this page's root and went to its end without an XML
    // error; only then was anything applied. Otherwise refusal() says why, in words for the
    // event log: the file could not be opened, is no state file, belongs to another chip, or is
    // broken.
    bool loaded() const { return wholeFileRead; }
    QString refusal() const { return refusalText; }
    // The values that lay beyond their widget's range and were set to its nearest end, one text
    // each ("name = value is beyond its range low to high; set was set").
    QStringList clamped() const { return clampedTexts; }

private:
    // One mapped element of the file, read before anything is applied.
    struct Element
    {
        QString name;
        QString text;
    };

    bool openAtRoot(class QFile &file);
    // Reads every mapped element of the file to its end; false (and no element) when the file
    // cannot be opened, is not this page's, or is broken anywhere.
    bool readWhole(QVector<Element> *elements);
    bool isMapped(const QString &name) const;
    // Applies an element to the first map holding its name.
    void applyElement(const Element &element);

    void readStateDoubleSpinBox(QDoubleSpinBox *box, const Element &element);
    void readStateSpinBox(QSpinBox *box, const Element &element);
    void readStateComboBox(QComboBox *box, const Element &element);
    void readStateLabel(QLabel *label, const Element &element);
    void readStateCheckBox(QCheckBox *box, const Element &element);
    void readStateSlider(QSlider *slider, const Element &element);
    void reportRejected(const Element &element);
    void reportClamped(const Element &element, const QString &low, const QString &high, const QString &set);

    QString fileName;
    QString rootName;
    QStringList firstNames;
    bool wholeFileRead = false;
    QString refusalText;
    QStringList clampedTexts;
    QXmlStreamReader *xml;
    QMap<QString, QDoubleSpinBox *> *doubleSpinBoxMap;
    QMap<QString, QSpinBox *> *spinBoxMap;
    QMap<QString, QComboBox *> *comboBoxMap;
    QMap<QString, QLabel *> *labelMap;
    QMap<QString, QCheckBox *> *checkBoxMap;
    QMap<QString, QSlider *> *sliderMap;
};
