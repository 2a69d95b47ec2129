#include "numericEntry.h"

#include "HexSpinBox.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QAbstractItemView>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>

#include <iostream>

namespace numericEntry {

namespace {

const char *const numericCellsProperty = "hvnCellsTakeNumbers";
const char *const installerName = "hvnNumericEntry";

// A number typed into a box, read as the box reads it, against the box's range.
struct Typed
{
    bool number = false;   // the text is a number in the box's notation
    bool outside = false;  // and lies beyond the box's range
    QString text;          // the number as typed, without prefix and suffix
};

Typed typedNumber(const QAbstractSpinBox *box, const QString &input)
{
    Typed typed;
    QString text = input;
    if (const auto *whole = qobject_cast<const QSpinBox *>(box)) {
        if (text.startsWith(whole->prefix()))
            text.remove(0, whole->prefix().size());
        if (text.endsWith(whole->suffix()))
            text.chop(whole->suffix().size());
    } else if (const auto *real = qobject_cast<const QDoubleSpinBox *>(box)) {
        if (text.startsWith(real->prefix()))
            text.remove(0, real->prefix().size());
        if (text.endsWith(real->suffix()))
            text.chop(real->suffix().size());
    }
    typed.text = text.trimmed();
    if (typed.text.isEmpty())
        return typed;
    double number = 0.0, minimum = 0.0, maximum = 0.0;
    if (const auto *hex = qobject_cast<const HexSpinBox *>(box)) {
        const qlonglong code = typed.text.toLongLong(&typed.number, 16);
        number = double(code);
        minimum = hex->minimum();
        maximum = hex->maximum();
    } else if (const auto *whole = qobject_cast<const QSpinBox *>(box)) {
        number = double(box->locale().toLongLong(typed.text, &typed.number));
        minimum = whole->minimum();
        maximum = whole->maximum();
    } else if (const auto *real = qobject_cast<const QDoubleSpinBox *>(box)) {
        number = box->locale().toDouble(typed.text, &typed.number);
        minimum = real->minimum();
        maximum = real->maximum();
    }
    typed.outside = typed.number && (number < minimum || number > maximum);
    return typed;
}

// Stands in front of a field's own validator (a spin box's, or none for a table cell): the
// comma and the point become the decimal point, then the field's own rule decides.
class DecimalPoint : public QValidator
{
public:
    // box: the spin box the field belongs to, whose notation and kind (whole numbers or not) are
    // asked at each check, as a limit box changes its decimals when its range is set; null for a
    // table cell, which takes the C notation and any text.
    DecimalPoint(QAbstractSpinBox *box, const QValidator *own, QObject *parent)
        : QValidator(parent), box(box), own(own)
    {
    }

    State validate(QString &input, int &pos) const override
    {
        const QChar point = box ? box->locale().decimalPoint() : QLatin1Char('.');
        // Same length: the cursor stays where it was.
        for (QChar &c : input)
            if (c == QLatin1Char(',') || c == QLatin1Char('.'))
                c = point;
        if (!own)
            return Acceptable;
        const State state = own->validate(input, pos);
        // A number beyond the box's range: a spin box refuses the key that takes it there, so
        // that "90" in a box that ends at 88.254 leaves "9", which Return then writes. Kept in
        // the field, it is refused as a whole when it is taken (see Installer).
        if (state == Invalid && box && typedNumber(box, input).outside)
            return Intermediate;
        if (state != Invalid || !wholeNumbers() || !input.contains(point))
            return state;
        // A fraction in a box of whole numbers. Refused key by key, the point would vanish and
        // the digits after it join those before ("8,5" becomes 85). Kept in the text, the entry
        // is no number the box takes, and the box goes back to its value when it is taken.
        QString whole = input;
        whole.remove(QRegularExpression(QRegularExpression::escape(QString(point)) + QStringLiteral("\\w*")));
        int wholePos = int(whole.size());
        return own->validate(whole, wholePos) == Invalid ? Invalid : Intermediate;
    }

    void fixup(QString &input) const override
    {
        if (own)
            own->fixup(input);
    }

private:
    bool wholeNumbers() const
    {
        if (qobject_cast<const QSpinBox *>(box))
            return true;
        const auto *real = qobject_cast<const QDoubleSpinBox *>(box);
        return real && real->decimals() == 0;
    }

    QPointer<QAbstractSpinBox> box;
    QPointer<const QValidator> own;
};

void standInFront(QLineEdit *edit, QAbstractSpinBox *box)
{
    if (!edit || dynamic_cast<const DecimalPoint *>(edit->validator()))
        return;
    edit->setValidator(new DecimalPoint(box, edit->validator(), edit));
}

// A table's cell editor is a line edit on the view's viewport.
bool isNumericCellEditor(const QLineEdit *edit)
{
    QWidget *viewport = edit->parentWidget();
    auto *view = qobject_cast<QAbstractItemView *>(viewport ? viewport->parentWidget() : nullptr);
    return view && view->viewport() == viewport && view->property(numericCellsProperty).toBool();
}

// What the event log calls a box: its limit box's title, the label on its row of the form, or
// failing both its object name.
QString nameOf(const QAbstractSpinBox *box)
{
    QString name;
    if (const auto *limit = qobject_cast<const QGroupBox *>(box->parentWidget()))
        name = limit->title();
    const auto *grid = box->parentWidget() ? qobject_cast<QGridLayout *>(box->parentWidget()->layout()) : nullptr;
    const int index = grid ? grid->indexOf(const_cast<QAbstractSpinBox *>(box)) : -1;
    if (name.isEmpty() && index >= 0) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        QLayoutItem *first = column > 0 ? grid->itemAtPosition(row, 0) : nullptr;
        if (const auto *label = first ? qobject_cast<const QLabel *>(first->widget()) : nullptr)
            name = label->text();
    }
    if (name.isEmpty())
        name = box->objectName();
    if (name.isEmpty())
        name = QStringLiteral("A number box");
    if (qobject_cast<const HexSpinBox *>(box))
        name += QStringLiteral(" (code)");
    return name;
}

// The unit a box's number is in: its suffix, or its limit box's unit label.
QString unitOf(const QAbstractSpinBox *box)
{
    QString unit;
    if (const auto *real = qobject_cast<const QDoubleSpinBox *>(box))
        unit = real->suffix().trimmed();
    else if (const auto *whole = qobject_cast<const QSpinBox *>(box))
        unit = whole->suffix().trimmed();
    if (unit.isEmpty() && !qobject_cast<const HexSpinBox *>(box) && box->parentWidget())
        if (const auto *label = box->parentWidget()->findChild<QLabel *>(QStringLiteral("labelUnits"),
                                                                      Qt::FindDirectChildrenOnly))
            unit = label->text();
    return unit.isEmpty() ? unit : QLatin1Char(' ') + unit;
}

// A number beyond the box's range, taken by Return, an arrow key or leaving the field, is refused as a
// whole: the box goes back to the value it held (for a box that writes to the chip, what the
// chip holds), nothing is set, and the event log says what was typed and the range. Cut or
// clamped to the range, an over-voltage limit typed too high lands low enough to trip the chip
// at once, and an under-voltage limit clamped to its top trips it as surely. True when the
// entry was refused.
bool refuseOutside(QAbstractSpinBox *box)
{
    auto *edit = box->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
    if (!edit || box->isReadOnly())
        return false;
    const Typed typed = typedNumber(box, edit->text());
    if (!typed.outside)
        return false;
    QString minimum, maximum, shown;
    if (auto *hex = qobject_cast<HexSpinBox *>(box)) {
        minimum = QString::number(hex->minimum(), 16).toUpper() + QLatin1Char('h');
        maximum = QString::number(hex->maximum(), 16).toUpper() + QLatin1Char('h');
        hex->setValue(hex->value());
        shown = hex->cleanText() + QLatin1Char('h');
    } else if (auto *whole = qobject_cast<QSpinBox *>(box)) {
        // No box of the program shows a group separator.
        minimum = QString::number(whole->minimum());
        maximum = QString::number(whole->maximum());
        whole->setValue(whole->value());
        shown = whole->cleanText();
    } else if (auto *real = qobject_cast<QDoubleSpinBox *>(box)) {
        minimum = real->textFromValue(real->minimum());
        maximum = real->textFromValue(real->maximum());
        real->setValue(real->value());
        shown = real->cleanText();
    } else {
        return false;
    }
    const QString unit = unitOf(box);
    const QString typedText = qobject_cast<HexSpinBox *>(box) ? typed.text.toUpper() + QLatin1Char('h') : typed.text;
    std::cout << "! " << nameOf(box).toStdString() << ": " << typedText.toStdString() << unit.toStdString()
              << " is outside the range " << minimum.toStdString() << " to " << maximum.toStdString()
              << unit.toStdString() << " and is not taken; nothing is written, the box shows "
              << shown.toStdString() << unit.toStdString() << " again." << std::endl;
    return true;
}

// The number box a key or a focus change of watched is for: the box itself, or its field.
QAbstractSpinBox *numberBoxOf(QObject *watched)
{
    QObject *candidate = qobject_cast<QLineEdit *>(watched) ? watched->parent() : watched;
    auto *box = qobject_cast<QAbstractSpinBox *>(candidate);
    return box && (qobject_cast<QSpinBox *>(box) || qobject_cast<QDoubleSpinBox *>(box)) ? box : nullptr;
}

// Finds the fields as they come: a spin box is polished before it is first shown, a cell editor
// when the view opens it. A field typed into before either (a key sent to it directly) is taken
// at its first key.
class Installer : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        // Before the box takes the entry: a refused one never reaches it, so that it emits
        // nothing (a box that tracks the keyboard would hand on its unchanged value again).
        if ((type == QEvent::KeyPress || type == QEvent::FocusOut) && watched->isWidgetType()) {
            const auto *key = type == QEvent::KeyPress ? static_cast<QKeyEvent *>(event) : nullptr;
            // The arrow and page keys take the entry too, before they step from it.
            static const QList<int> takingKeys = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Up,
                                                  Qt::Key_Down,   Qt::Key_PageUp, Qt::Key_PageDown};
            const bool taken = !key || takingKeys.contains(key->key());
            if (QAbstractSpinBox *box = taken ? numberBoxOf(watched) : nullptr)
                if (refuseOutside(box) && key)
                    return true;
        }
        if ((type == QEvent::Polish || type == QEvent::FocusIn || type == QEvent::KeyPress) &&
            watched->isWidgetType()) {
            // Number boxes only: a date or time box takes points and commas as its own separators.
            auto *box = qobject_cast<QAbstractSpinBox *>(watched);
            if (box && (qobject_cast<QSpinBox *>(box) || qobject_cast<QDoubleSpinBox *>(box)))
                standInFront(box->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly), box);
            else if (auto *edit = qobject_cast<QLineEdit *>(watched); edit && isNumericCellEditor(edit))
                standInFront(edit, nullptr);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void install(QCoreApplication *app)
{
    if (!app || app->findChild<QObject *>(QString::fromLatin1(installerName), Qt::FindDirectChildrenOnly))
        return;
    auto *installer = new Installer(app);
    installer->setObjectName(QString::fromLatin1(installerName));
    app->installEventFilter(installer);
}

void cellsTakeNumbers(QAbstractItemView *view)
{
    if (view)
        view->setProperty(numericCellsProperty, true);
}

} // namespace numericEntry
