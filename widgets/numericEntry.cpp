#include "numericEntry.h"

#include "HexSpinBox.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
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

// A number typed into a box, read in the box's notation, against the box's range.
struct Typed
{
    bool number = false;   // the text is a number in the box's notation
    bool outside = false;  // and lies beyond the box's range
    QString text;          // the text as typed, without prefix and suffix
};

// The box's notation, nothing more: digits, a sign, the box's decimal point with no more
// decimals than the box shows; one to eight hexadecimal digits in a code box. Read any more
// freely (an exponent, a second point, a sign the box has no use for) and the spin box's own
// reading of the rest, key by key, makes another number of it: "1e3" became 13.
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
        static const QRegularExpression hexDigits(QStringLiteral("^[0-9A-Fa-f]{1,8}$"));
        if (hexDigits.match(typed.text).hasMatch())
            number = double(typed.text.toLongLong(&typed.number, 16));
        minimum = hex->minimum();
        maximum = hex->maximum();
    } else if (const auto *whole = qobject_cast<const QSpinBox *>(box)) {
        static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]{1,18}$"));
        if (digits.match(typed.text).hasMatch())
            number = double(typed.text.toLongLong(&typed.number, 10));
        minimum = whole->minimum();
        maximum = whole->maximum();
    } else if (const auto *real = qobject_cast<const QDoubleSpinBox *>(box)) {
        const QString point = QRegularExpression::escape(QString(box->locale().decimalPoint()));
        const QString fraction = QStringLiteral("[0-9]{0,%1}").arg(real->decimals());
        const QRegularExpression decimal(real->decimals() > 0
                                             ? QStringLiteral("^[+-]?([0-9]+(%1%2)?|%1[0-9]{1,%3})$")
                                                   .arg(point, fraction)
                                                   .arg(real->decimals())
                                             : QStringLiteral("^[+-]?[0-9]+$"));
        if (decimal.match(typed.text).hasMatch()) {
            QString c = typed.text;
            c.replace(box->locale().decimalPoint(), QLatin1Char('.'));
            number = c.toDouble(&typed.number);
        }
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
        QString checked = input;
        int checkedPos = pos;
        const State state = own->validate(checked, checkedPos);
        if (state != Invalid || !box) {
            input = checked;
            pos = checkedPos;
            return state;
        }
        // A spin box drops every key it refuses as it is typed, and what is left is another
        // number: "1e3" became 13, "-5" became 5 in a box that ends at 0, "90" became 9 in a box
        // that ends at 88.254, "8,5" became 85 in a box of whole numbers. Every key stays, as
        // typed, and the entry is judged whole when it is taken (see Installer).
        return Intermediate;
    }

    void fixup(QString &input) const override
    {
        if (own)
            own->fixup(input);
    }

private:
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

// Puts the box back to the value it holds (for a box that writes to the chip, what the chip
// holds), so that neither Qt's reading of the field nor a signal follows; what it shows then.
QString showHeldValue(QAbstractSpinBox *box)
{
    if (auto *hex = qobject_cast<HexSpinBox *>(box)) {
        hex->setValue(hex->value());
        return hex->cleanText() + QLatin1Char('h');
    }
    if (auto *whole = qobject_cast<QSpinBox *>(box)) {
        whole->setValue(whole->value());
        return whole->cleanText();
    }
    if (auto *real = qobject_cast<QDoubleSpinBox *>(box)) {
        real->setValue(real->value());
        return real->cleanText();
    }
    return QString();
}

// What a box takes, for the event log's word on an entry it does not.
QString notationOf(const QAbstractSpinBox *box)
{
    if (qobject_cast<const HexSpinBox *>(box))
        return QStringLiteral("one to eight hexadecimal digits");
    QString notation = QStringLiteral("digits");
    double minimum = 0.0;
    if (const auto *whole = qobject_cast<const QSpinBox *>(box)) {
        minimum = whole->minimum();
    } else if (const auto *real = qobject_cast<const QDoubleSpinBox *>(box)) {
        minimum = real->minimum();
        if (real->decimals() > 0)
            notation += QStringLiteral(" with one decimal point and at most %1 decimals").arg(real->decimals());
    }
    if (minimum < 0.0)
        notation += QStringLiteral(", a minus before them for a value below zero");
    return notation;
}

QLineEdit *fieldOf(QAbstractSpinBox *box)
{
    return box->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
}

// An entry taken by the user's gesture (Return, an arrow or page key, the wheel or an arrow
// button stepping from it, Tab or a click on another control) is judged as the text typed,
// whole: a number in the box's notation within its range is the box's to take. Anything else is
// refused: the box goes back to the value it held, nothing is set, and the event log quotes
// what was typed. A number beyond the range is not cut or clamped to it: an over-voltage limit
// typed too high and landing at the range's end is low enough to trip the chip at once, an
// under-voltage limit at its top trips it as surely. True when the entry was refused.
bool refuseEntry(QAbstractSpinBox *box)
{
    QLineEdit *edit = fieldOf(box);
    if (!edit || box->isReadOnly() || !edit->isModified())
        return false;
    const Typed typed = typedNumber(box, edit->text());
    QString checked = edit->text();
    int pos = int(checked.size());
    if (typed.number && !typed.outside && box->validate(checked, pos) == QValidator::Acceptable)
        return false;
    const bool hex = qobject_cast<HexSpinBox *>(box) != nullptr;
    QString minimum, maximum;
    if (hex) {
        minimum = QString::number(static_cast<QSpinBox *>(box)->minimum(), 16).toUpper() + QLatin1Char('h');
        maximum = QString::number(static_cast<QSpinBox *>(box)->maximum(), 16).toUpper() + QLatin1Char('h');
    } else if (auto *whole = qobject_cast<QSpinBox *>(box)) {
        // No box of the program shows a group separator.
        minimum = QString::number(whole->minimum());
        maximum = QString::number(whole->maximum());
    } else if (auto *real = qobject_cast<QDoubleSpinBox *>(box)) {
        minimum = real->textFromValue(real->minimum());
        maximum = real->textFromValue(real->maximum());
    } else {
        return false;
    }
    const QString shown = showHeldValue(box);
    const QString unit = unitOf(box);
    std::cout << "! " << nameOf(box).toStdString() << ": ";
    if (typed.number) {
        const QString typedText = hex ? typed.text.toUpper() + QLatin1Char('h') : typed.text;
        std::cout << typedText.toStdString() << unit.toStdString() << " is outside the range "
                  << minimum.toStdString() << " to " << maximum.toStdString() << unit.toStdString();
    } else {
        std::cout << '"' << typed.text.toStdString() << "\" is not a number this box takes ("
                  << notationOf(box).toStdString() << ')';
    }
    std::cout << " and is not taken; nothing is written, the box shows " << shown.toStdString()
              << unit.toStdString() << " again." << std::endl;
    return true;
}

// An entry the user has not confirmed, left when the window loses its activation, a popup or
// a message box comes up, or the box is hidden (its dock closed): half typed, "8" on its way to
// "85", it is no choice of the user's, and Qt would take it all the same. The box goes back to
// the value it held, and the event log says so.
void dropUnconfirmed(QAbstractSpinBox *box)
{
    QLineEdit *edit = fieldOf(box);
    if (!edit || box->isReadOnly() || !edit->isModified())
        return;
    const QString typed = typedNumber(box, edit->text()).text;
    const QString before = edit->text();
    const QString shown = showHeldValue(box);
    if (edit->text() == before)
        return;
    const QString unit = unitOf(box);
    std::cout << "! " << nameOf(box).toStdString() << ": \"" << typed.toStdString()
              << "\" was left unconfirmed (neither Return, Tab nor a click on another control) and is not "
                 "taken; nothing is written, the box shows "
              << shown.toStdString() << unit.toStdString() << " again." << std::endl;
}

// The number box a key or a focus change of watched is for: the box itself, or its field.
QAbstractSpinBox *numberBoxOf(QObject *watched)
{
    QObject *candidate = qobject_cast<QLineEdit *>(watched) ? watched->parent() : watched;
    auto *box = qobject_cast<QAbstractSpinBox *>(candidate);
    return box && (qobject_cast<QSpinBox *>(box) || qobject_cast<QDoubleSpinBox *>(box)) ? box : nullptr;
}

// Focus that leaves by the user's own gesture: Tab, a click on another control, a shortcut to
// one. The window losing activation, a popup or the program moving the focus is none.
bool leftByGesture(const QFocusEvent *focus)
{
    switch (focus->reason()) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        return true;
    default:
        return false;
    }
}

// The box's own context menu (cut, paste, step) is up: the entry is still being made.
bool ownMenuUp(const QAbstractSpinBox *box)
{
    const QWidget *popup = QApplication::activePopupWidget();
    return popup && box->isAncestorOf(popup->parentWidget() ? popup->parentWidget() : popup);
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
        if (!watched->isWidgetType())
            return QObject::eventFilter(watched, event);
        // Before the box takes the entry: a refused one never reaches it, so that it emits
        // nothing (a box that tracks the keyboard would hand on its unchanged value again).
        switch (event->type()) {
        case QEvent::KeyPress: {
            // The arrow and page keys take the entry too, before they step from it.
            static const QList<int> takingKeys = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Up,
                                                  Qt::Key_Down,   Qt::Key_PageUp, Qt::Key_PageDown};
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (QAbstractSpinBox *box = takingKeys.contains(key) ? numberBoxOf(watched) : nullptr) {
                // An emptied field holds no entry: once it shows its value again, Return goes on
                // (to a dialog's default button) as it would over a field left untouched.
                QLineEdit *edit = fieldOf(box);
                const bool emptied = edit && typedNumber(box, edit->text()).text.isEmpty();
                if (refuseEntry(box) && !(emptied && (key == Qt::Key_Return || key == Qt::Key_Enter)))
                    return true;
            }
            break;
        }
        case QEvent::Wheel:
            // Reaches a box only when it may step (it has the focus): it steps from the entry.
            if (QAbstractSpinBox *box = numberBoxOf(watched); box && box->hasFocus() && refuseEntry(box))
                return true;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // On the box itself, not its field: an arrow button, which steps from the entry.
            if (auto *box = qobject_cast<QAbstractSpinBox *>(watched); box && numberBoxOf(box) && refuseEntry(box))
                return true;
            break;
        case QEvent::FocusOut:
            if (QAbstractSpinBox *box = numberBoxOf(watched)) {
                const auto *focus = static_cast<QFocusEvent *>(event);
                if (focus->reason() == Qt::PopupFocusReason && ownMenuUp(box))
                    return true;  // neither taken nor dropped: Qt would take it here
                // A hidden box loses the focus as if by Tab; its entry was dropped as it hid.
                if (leftByGesture(focus) && box->isVisible())
                    refuseEntry(box);
                else
                    dropUnconfirmed(box);
            }
            break;
        case QEvent::Hide:
            // Qt takes a box's pending entry as it hides (a dock closed over it).
            if (QAbstractSpinBox *box = numberBoxOf(watched); box && box == watched)
                dropUnconfirmed(box);
            break;
        default:
            break;
        }
        const QEvent::Type type = event->type();
        if (type == QEvent::Polish || type == QEvent::FocusIn || type == QEvent::KeyPress) {
            // Number boxes only: a date or time box takes points and commas as its own separators.
            auto *box = qobject_cast<QAbstractSpinBox *>(watched);
            if (box && (qobject_cast<QSpinBox *>(box) || qobject_cast<QDoubleSpinBox *>(box)))
                standInFront(fieldOf(box), box);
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
