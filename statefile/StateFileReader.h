// Puts the values of an XML state file back into a page's widgets: the whole file is read
// first, and only a whole file is applied, each element with the widget's change signals
// active, to the widget mapped under its name. The registers that several elements compose go
// first, each composed once from all of them; the elements named as applied first (the settings
// that give other values their scale) go next, the rest follow in file order.
#pragma once

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSlider;
class QSpinBox;
class QWidget;
class QXmlStreamReader;

class StateFileReader
{
public:
    // A register that several of the file's elements set: the fields of one register word, or a
    // field the file gives through a twin on another page. Each field names its element and the
    // control that composes the register from it (a combo's index, a number box's value). Before
    // any element is applied, the file's values go into those controls with their signals held,
    // and compose, when any of them moved, writes the register once from all of them: the chip
    // never holds a word the file does not make. The elements it took are not applied again: their
    // own widgets (a design-page twin) follow the register's controls, and a value off the
    // register's steps would write it a second time. When none moved, they are applied as every
    // other element.
    // A field given through several of the file's elements (a setting on the dock and its twin
    // on the design page) takes the first of them the fields list; when the file's values of it
    // disagree, the others are not applied at all (each would write the register once more) and
    // the event log says, in one line, which value was taken. name: the register, as the event
    // log names it.
    struct Composed
    {
        QList<QPair<QString, QWidget *>> fields;
        std::function<void()> compose;
        QString name;
    };
    // Given the elements left once the composed registers and the elements applied first are
    // (name and text, in file order), the names of those to apply next, in that order (values
    // that must reach the chip in an order of their own: limits kept in order); the rest follow.
    using Order = std::function<QStringList(const QList<QPair<QString, QString>> &elements)>;
    // Asked just before an element is applied (but those a composed register took, which went
    // first): false holds it back, and its widget keeps what it shows. It is asked at the
    // element's turn, so what the chip took or refused of the elements before it can decide (a
    // limit that would pass a partner the chip refused to move). The page tells why.
    using Admit = std::function<bool(const QString &name, const QString &text)>;

    // The whole file is read and applied here. Null map pointers stand for no widgets of
    // that kind. appliedFirst: element names applied before every other element, in this
    // order, whatever order the file lists them in (a value is written on the scale in force
    // when it is applied, so a setting that changes the scale must come before it). composed:
    // the registers composed before that, in this order (those that scale others first). order:
    // which elements go next. admit: whether each of the others is applied (all, without it).
    StateFileReader(const QString &fileName, const QString &rootName,
                    QMap<QString, QDoubleSpinBox *> *doubleSpinBoxes, QMap<QString, QComboBox *> *comboBoxes,
                    QMap<QString, QLabel *> *labels, QMap<QString, QCheckBox *> *checkBoxes,
                    QMap<QString, QSlider *> *sliders, const QStringList &appliedFirst = QStringList(),
                    const QList<Composed> &composed = QList<Composed>(), const Order &order = Order(),
                    const Admit &admit = Admit());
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
    // An element's value as a composed register's control took it.
    struct Taken
    {
        Element element;
        bool taken = false;   // the control took the value (clamped to its range, maybe)
        bool clamped = false; // beyond the control's range: low, high and the value set, as shown
        QString low, high, set;
    };
    // Puts an element's value into a register's control, its signals held.
    static Taken presetField(QWidget *control, const Element &element);
    // What a register's control shows: a combo's index, a number box's value.
    static double shownValue(const QWidget *control);

    void readStateDoubleSpinBox(QDoubleSpinBox *box, const Element &element);
    void readStateSpinBox(QSpinBox *box, const Element &element);
    void readStateComboBox(QComboBox *box, const Element &element);
    void readStateLabel(QLabel *label, const Element &element);
    void readStateCheckBox(QCheckBox *box, const Element &element);
    void readStateSlider(QSlider *slider, const Element &element);
    void reportRejected(const Element &element);
    // The file's values of one field disagree: taken is applied, the others are not.
    void reportDisagreeing(const Composed &reg, const Element &taken, const QList<Element> &others,
                           const QWidget *control);
    void reportClamped(const Element &element, const QString &low, const QString &high, const QString &set);

    QString fileName;
    QString rootName;
    QStringList firstNames;
    QList<Composed> composedFirst;
    Order orderNext;
    Admit admitted;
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
