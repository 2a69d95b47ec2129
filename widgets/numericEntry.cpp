#include "numericEntry.h"

#include "HexSpinBox.h"
#include "groupBoxRegisterLimit.h"
#include "groupBoxSignedRegisterLimit.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QTextDocumentFragment>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractSlider>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QAction>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTextEdit>

#include <algorithm>
#include <iostream>

namespace numericEntry {

namespace {

const char *const numericCellsProperty = "hvnCellsTakeNumbers";
const char *const installerName = "hvnNumericEntry";
const char *const dropsBehindProperty = "hvnEntryDroppedBehind";

// A number typed into a box, read in the box's notation, against the box's range.
struct Typed
{
    bool number = false;   // the text is a number in the box's notation
    bool outside = false;  // and lies beyond the box's range
    QString text;          // the field's text without prefix, suffix and the spaces around it
};

// The box's prefix and suffix.
std::pair<QString, QString> affixesOf(const QAbstractSpinBox *box)
{
    if (const auto *whole = qobject_cast<const QSpinBox *>(box))
        return {whole->prefix(), whole->suffix()};
    if (const auto *real = qobject_cast<const QDoubleSpinBox *>(box))
        return {real->prefix(), real->suffix()};
    return {};
}

// The text without the box's prefix and suffix.
QString withoutAffixes(const QAbstractSpinBox *box, QString text)
{
    const auto [prefix, suffix] = affixesOf(box);
    if (text.startsWith(prefix))
        text.remove(0, prefix.size());
    if (text.endsWith(suffix))
        text.chop(suffix.size());
    return text;
}

// The box's notation, nothing more: digits, a sign, the box's decimal point with no more
// decimals than the box shows; one to eight hexadecimal digits in a code box. Read any more
// freely (an exponent, a second point, a sign the box has no use for) and the spin box's own
// reading of the rest, key by key, makes another number of it: "1e3" became 13. Spaces around
// the number are no part of it, as Qt's own boxes read it.
Typed typedNumber(const QAbstractSpinBox *box, const QString &input)
{
    Typed typed;
    const QString text = withoutAffixes(box, input);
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

// Whether the box takes a fraction: a real box that shows decimals.
bool takesFraction(const QAbstractSpinBox *box)
{
    const auto *real = qobject_cast<const QDoubleSpinBox *>(box);
    return real && real->decimals() > 0;
}

// Stands in front of a field's own validator (a spin box's, or none for a table cell): the
// comma and the point become the decimal point where the field takes a fraction, then the
// field's own rule decides.
class DecimalPoint : public QValidator
{
public:
    // box: the spin box the field belongs to, whose notation and kind (whole numbers or not) are
    // asked at each check, as a limit box changes its decimals when its range is set; null for a
    // table cell, which takes the C notation and any text.
    DecimalPoint(QAbstractSpinBox *box, const QValidator *own, QLineEdit *field)
        : QValidator(field), box(box), own(own), field(field)
    {
    }

    State validate(QString &input, int &pos) const override
    {
        // The field checks again the text the mark was replaced in, and counts it then as set
        // by the program: it is still the user's entry.
        const bool again = input == lastShown;
        const bool byUser = field && (field->isModified() || (again && lastByUser));
        const QString typed = again ? lastTyped : byUser ? asTyped(input) : input;
        // A box of whole numbers or codes keeps the mark as typed: "9,5" is no code, and the
        // field shows what the event log will quote when the entry is refused.
        if (!box || takesFraction(box)) {
            const QChar point = box ? box->locale().decimalPoint() : QLatin1Char('.');
            // Same length: the cursor stays where it was.
            for (QChar &c : input)
                if (c == QLatin1Char(',') || c == QLatin1Char('.'))
                    c = point;
        }
        if (!own) {
            remember(typed, input, byUser);
            return Acceptable;
        }
        QString checked = input;
        int checkedPos = pos;
        const State state = own->validate(checked, checkedPos);
        // The field's own rule may rewrite the text: put the box's prefix or suffix back, or
        // drop a space, which Qt's boxes do as it is typed. A space typed last, dropped, runs
        // the digits on both sides together once the next is typed ("1 5" became 15): the text
        // stays as typed, to be judged whole when it is taken.
        if (box && state != Invalid && withoutAffixes(box, checked) != withoutAffixes(box, input)) {
            remember(typed, input, byUser);
            return Intermediate;
        }
        if (state != Invalid || !box) {
            remember(checked == input ? typed : checked, checked, byUser);
            input = checked;
            pos = checkedPos;
            return state;
        }
        // A spin box drops every key it refuses as it is typed, and what is left is another
        // number: "1e3" became 13, "-5" became 5 in a box that ends at 0, "90" became 9 in a box
        // that ends at 88.254, "8,5" became 85 in a box of whole numbers. Every key stays, as
        // typed, and the entry is judged whole when it is taken (see Installer).
        remember(typed, input, byUser);
        return Intermediate;
    }

    void fixup(QString &input) const override
    {
        if (own)
            own->fixup(input);
    }

    // The field holds what the user typed, not a text the program set.
    bool typedByUser() const { return field && (field->isModified() || (field->text() == lastShown && lastByUser)); }

    // The field's text as the user typed it, a comma where one was typed: the field shows the
    // box's decimal point in its place. The text itself when the program set it since.
    QString typedText() const
    {
        return field && field->text() == lastShown ? lastTyped : (field ? field->text() : QString());
    }

private:
    // The text as typed, for input, the field's text after one edit of the user's (keys, a
    // paste, a deletion): the part the edit left of what the field showed keeps the marks it was
    // typed with.
    QString asTyped(const QString &input) const
    {
        if (lastTyped.size() != lastShown.size())
            return input;
        const int most = int(std::min(input.size(), lastShown.size()));
        int head = 0;
        while (head < most && input.at(head) == lastShown.at(head))
            ++head;
        int tail = 0;
        while (tail < most - head && input.at(input.size() - 1 - tail) == lastShown.at(lastShown.size() - 1 - tail))
            ++tail;
        return lastTyped.left(head) + input.mid(head, input.size() - head - tail) + lastTyped.right(tail);
    }

    void remember(const QString &typed, const QString &shown, bool byUser) const
    {
        lastTyped = typed.size() == shown.size() ? typed : shown;
        lastShown = shown;
        lastByUser = byUser;
    }

    QPointer<QAbstractSpinBox> box;
    QPointer<const QValidator> own;
    QPointer<QLineEdit> field;
    mutable QString lastTyped;
    mutable QString lastShown;
    mutable bool lastByUser = false;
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

// A label's text as the user reads it (a unit is often rich text, for its font).
QString plainTextOf(const QLabel *label)
{
    if (label->textFormat() == Qt::PlainText
        || (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text())))
        return label->text().simplified();
    return QTextDocumentFragment::fromHtml(label->text()).toPlainText().simplified();
}

// The limit box whose value or code field box is, when it is one.
const QGroupBox *limitBoxOf(const QAbstractSpinBox *box)
{
    QWidget *parent = box->parentWidget();
    if (dynamic_cast<const groupBoxRegisterLimit *>(parent)
        || dynamic_cast<const groupBoxSignedRegisterLimit *>(parent))
        return static_cast<const QGroupBox *>(parent);
    return nullptr;
}

// The layout that holds widget: layout itself or one nested in it.
QLayout *holderOf(QLayout *layout, const QWidget *widget)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == widget)
            return layout;
        if (QLayout *nested = item->layout())
            if (QLayout *holder = holderOf(nested, widget))
                return holder;
    }
    return nullptr;
}

const QLabel *labelIn(QLayoutItem *item)
{
    return item ? qobject_cast<const QLabel *>(item->widget()) : nullptr;
}

// The item of grid in the column before (side < 0) or after (side > 0) the cell of item, on its
// first row; null past the grid's edge.
QLayoutItem *besideInGrid(QGridLayout *grid, int index, int side)
{
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    const int at = side < 0 ? column - 1 : column + columns;
    return at >= 0 && at < grid->columnCount() ? grid->itemAtPosition(row, at) : nullptr;
}

bool acrossTheForm(const QBoxLayout *line)
{
    return line->direction() == QBoxLayout::LeftToRight || line->direction() == QBoxLayout::RightToLeft;
}

// The label on box's row of its form, before it (side < 0: its caption) or after it (side > 0:
// its unit); null when there is none. A form lays a row out in a grid (caption, box and unit in
// columns; a caption may stand above the box instead), along a line, or as one row of columns
// side by side (one column of captions, one of boxes, one of units, row for row).
const QLabel *labelBeside(const QAbstractSpinBox *box, int side)
{
    QWidget *parent = box->parentWidget();
    auto *self = const_cast<QAbstractSpinBox *>(box);
    QLayout *holder = parent && parent->layout() ? holderOf(parent->layout(), box) : nullptr;
    if (auto *grid = qobject_cast<QGridLayout *>(holder)) {
        const int index = grid->indexOf(self);
        if (const QLabel *label = labelIn(besideInGrid(grid, index, side)))
            return label;
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        return side < 0 && row > 0 ? labelIn(grid->itemAtPosition(row - 1, column)) : nullptr;
    }
    auto *line = qobject_cast<QBoxLayout *>(holder);
    if (!line)
        return nullptr;
    const int index = line->indexOf(self);
    if (acrossTheForm(line))
        return index + side >= 0 && index + side < line->count() ? labelIn(line->itemAt(index + side)) : nullptr;
    // A column of boxes: the column beside it, at the same row.
    QLayoutItem *column = nullptr;
    if (auto *grid = qobject_cast<QGridLayout *>(line->parent())) {
        for (int i = 0; i < grid->count() && !column; ++i)
            if (grid->itemAt(i)->layout() == line)
                column = besideInGrid(grid, i, side);
    } else if (auto *across = qobject_cast<QBoxLayout *>(line->parent()); across && acrossTheForm(across)) {
        for (int i = 0; i < across->count() && !column; ++i)
            if (across->itemAt(i)->layout() == line && i + side >= 0 && i + side < across->count())
                column = across->itemAt(i + side);
    }
    QLayout *beside = column ? column->layout() : nullptr;
    return beside && index < beside->count() ? labelIn(beside->itemAt(index)) : nullptr;
}

// What the event log calls a box: the title of the limit box it belongs to, the caption on its
// row of the form, a label that names it as its buddy, the title of a group it stands alone in,
// or failing all its object name. A group's title names the group, not each box in it: the
// sense resistor and the current offset share theirs.
QString nameOf(const QAbstractSpinBox *box)
{
    QString name;
    if (const QGroupBox *limit = limitBoxOf(box))
        name = limit->title();
    if (name.isEmpty())
        if (const QLabel *caption = labelBeside(box, -1))
            name = plainTextOf(caption);
    if (name.isEmpty() && box->parentWidget())
        for (const QLabel *label : box->parentWidget()->findChildren<QLabel *>())
            if (label->buddy() == box) {
                name = plainTextOf(label);
                name.remove(QLatin1Char('&'));
                break;
            }
    if (name.isEmpty())
        if (const auto *group = qobject_cast<const QGroupBox *>(box->parentWidget()))
            if (group->findChildren<QAbstractSpinBox *>().size() == 1)
                name = group->title();
    if (name.isEmpty())
        name = box->objectName();
    if (name.isEmpty())
        name = QStringLiteral("A number box");
    if (qobject_cast<const HexSpinBox *>(box))
        name += QStringLiteral(" (code)");
    return name;
}

// The unit a box's number is in: its suffix, its limit box's unit label, or the label after it
// on its row of the form.
QString unitOf(const QAbstractSpinBox *box)
{
    QString unit;
    if (const auto *real = qobject_cast<const QDoubleSpinBox *>(box))
        unit = real->suffix().trimmed();
    else if (const auto *whole = qobject_cast<const QSpinBox *>(box))
        unit = whole->suffix().trimmed();
    if (unit.isEmpty() && !qobject_cast<const HexSpinBox *>(box)) {
        if (const QGroupBox *limit = limitBoxOf(box)) {
            const auto *label = limit->findChild<QLabel *>(QStringLiteral("labelUnits"), Qt::FindDirectChildrenOnly);
            if (label)
                unit = plainTextOf(label);
        } else if (const QLabel *after = labelBeside(box, 1)) {
            unit = plainTextOf(after);
        }
    }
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

// The field holds an entry of the user's (typed, pasted, cut), not a text the program set.
bool holdsEntry(const QLineEdit *edit)
{
    if (const auto *decimal = dynamic_cast<const DecimalPoint *>(edit->validator()))
        return decimal->typedByUser();
    return edit->isModified();
}

// What the user typed into the box's field, a comma where one was typed, without prefix,
// suffix and the spaces around it: what the event log quotes.
QString typedEntry(QAbstractSpinBox *box)
{
    QLineEdit *edit = fieldOf(box);
    if (!edit)
        return QString();
    const auto *decimal = dynamic_cast<const DecimalPoint *>(edit->validator());
    return withoutAffixes(box, decimal ? decimal->typedText() : edit->text()).trimmed();
}

// Spaces around a number in the box's range are no part of it, as Qt's own boxes read it; the
// field keeps every space as typed (one typed last may yet stand between two digits), and a code
// box's own rule refuses them. The field is given the number alone, for the box to take as the
// user's entry. True when the field, so given, holds an entry the box takes.
bool takeWithoutSpaces(QAbstractSpinBox *box, QLineEdit *edit)
{
    const QString text = edit->text();
    const auto [prefix, suffix] = affixesOf(box);
    const int from = text.startsWith(prefix) ? int(prefix.size()) : 0;
    const int to = text.size() - (text.endsWith(suffix) && text.size() - from >= suffix.size() ? suffix.size() : 0);
    QString bare = text;
    bare.replace(from, to - from, text.mid(from, to - from).trimmed());
    int pos = int(bare.size());
    if (bare == text || box->validate(bare, pos) != QValidator::Acceptable)
        return false;
    edit->setText(bare);
    edit->setModified(true);
    return true;
}

// An entry taken by the user's gesture (Return, an arrow or page key, the wheel or an arrow
// button stepping from it, the context menu's step, Tab or a click on another control) is
// judged as the text typed, whole: a number in the box's notation within its range is the box's
// to take. Anything else is refused: the box goes back to the value it held, nothing is set,
// and the event log quotes what was typed. A number beyond the range is not cut or clamped to
// it: an over-voltage limit typed too high and landing at the range's end is low enough to trip
// the chip at once, an under-voltage limit at its top trips it as surely. True when the entry
// was refused.
bool refuseEntry(QAbstractSpinBox *box)
{
    QLineEdit *edit = fieldOf(box);
    if (!edit || box->isReadOnly() || !holdsEntry(edit))
        return false;
    const Typed typed = typedNumber(box, edit->text());
    if (typed.number && !typed.outside) {
        QString checked = edit->text();
        int pos = int(checked.size());
        if (box->validate(checked, pos) == QValidator::Acceptable || takeWithoutSpaces(box, edit))
            return false;
    }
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
    const QString quoted = typedEntry(box);
    const QString shown = showHeldValue(box);
    const QString unit = unitOf(box);
    std::cout << "! " << nameOf(box).toStdString() << ": ";
    if (typed.number) {
        // A number, in the box's notation as the range beside it.
        const QString number = hex ? typed.text.toUpper() + QLatin1Char('h') : typed.text;
        std::cout << number.toStdString() << unit.toStdString() << " is outside the range "
                  << minimum.toStdString() << " to " << maximum.toStdString() << unit.toStdString();
    } else {
        std::cout << '"' << quoted.toStdString() << "\" is not a number this box takes ("
                  << notationOf(box).toStdString() << ')';
    }
    std::cout << " and is not taken; nothing is written, the box shows " << shown.toStdString()
              << unit.toStdString() << " again." << std::endl;
    return true;
}

// An entry the user has not confirmed, left when the window loses its activation, a popup or
// a message box comes up, the box is hidden (its dock closed, another tab chosen) or its dock
// goes behind another, or a click lands on no control (a group's title, an empty spot of the
// dock or the page, a read-out) or on a control of another page or dock: half typed, "8"
// on its way to "85", it is no choice of the user's, and Qt would take it all the same. The box
// goes back to the value it held, and the event log says so.
void dropUnconfirmed(QAbstractSpinBox *box)
{
    QLineEdit *edit = fieldOf(box);
    if (!edit || box->isReadOnly() || !holdsEntry(edit))
        return;
    const QString typed = typedEntry(box);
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

// A control the user gives input to: a click that gives it the focus takes the entry of the
// box it leaves. A tab bar, a group's title, a scroll area, the empty spots of a form and a
// read-out (a limit box's minimum and maximum) are none: a click there moves the focus (to the
// scroll area around them, or the read-out) and sets nothing.
bool takesInput(const QWidget *widget)
{
    if (!widget->isEnabled())
        return false;
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(widget))
        return !spin->isReadOnly();
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        return !edit->isReadOnly();
    if (const auto *text = qobject_cast<const QTextEdit *>(widget))
        return !text->isReadOnly();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
        return !plain->isReadOnly();
    if (const auto *group = qobject_cast<const QGroupBox *>(widget))
        return group->isCheckable();
    return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QComboBox *>(widget)
           || qobject_cast<const QAbstractSlider *>(widget) || qobject_cast<const QAbstractItemView *>(widget);
}

// The number box a key or a focus change of watched is for: the box itself, or its field.
QAbstractSpinBox *numberBoxOf(QObject *watched)
{
    QObject *candidate = qobject_cast<QLineEdit *>(watched) ? watched->parent() : watched;
    auto *box = qobject_cast<QAbstractSpinBox *>(candidate);
    return box && (qobject_cast<QSpinBox *>(box) || qobject_cast<QDoubleSpinBox *>(box)) ? box : nullptr;
}

// Where a control lies as the user sees the window: the dock it is in, the main window's
// central page, or else its window (a dialog; the main window's tool and status bars). A dock
// is a place of its own wherever it stands, tabbed with others or floating; the central area
// shows one page at a time, so it stands for the page shown.
const QWidget *placeOf(const QWidget *widget)
{
    for (const QWidget *p = widget; p; p = p->parentWidget()) {
        if (p->isWindow() || qobject_cast<const QDockWidget *>(p))
            return p;
        const auto *main = qobject_cast<const QMainWindow *>(p->parentWidget());
        if (main && main->centralWidget() == p)
            return p;
    }
    return nullptr;
}

// Focus that leaves by the user's own gesture: Tab, a click on another control of the box's
// page or dock, a shortcut to one. The window losing activation, a popup, the program moving the
// focus or a click on what takes no input is none; nor is a click on a control elsewhere (the
// device tree beside a page, another dock): the user has turned to something else, and the
// number in the box is no choice made there.
bool leftByGesture(const QAbstractSpinBox *box, const QFocusEvent *focus)
{
    switch (focus->reason()) {
    case Qt::MouseFocusReason: {
        // Qt has given the focus to what the click landed on, or to the first parent of it that
        // takes the focus from a click.
        const QWidget *to = QApplication::focusWidget();
        return to && to != box && !box->isAncestorOf(to) && takesInput(to) && placeOf(to) == placeOf(box);
    }
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        return true;
    default:
        return false;
    }
}

// A dock tabbed with others that goes behind one of them (its tab at the foot of the dock area
// left for another's) is not hidden: Qt moves it out of the window, and the box in it keeps the
// focus and the entry, which the next click anywhere would take. The user sees it no more: the
// entry is left unconfirmed then, as the box's would be if it hid, and the focus leaves the box,
// so that no key reaches it unseen.
void dropsWhenBehind(QDockWidget *dock)
{
    if (dock->property(dropsBehindProperty).toBool())
        return;
    dock->setProperty(dropsBehindProperty, true);
    QObject::connect(dock, &QDockWidget::visibilityChanged, dock, [dock](bool visible) {
        QWidget *focus = visible ? nullptr : QApplication::focusWidget();
        QAbstractSpinBox *box = focus ? numberBoxOf(focus) : nullptr;
        if (!box || !dock->isAncestorOf(box))
            return;
        dropUnconfirmed(box);
        box->clearFocus();
    });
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

private:
    // The box's own context menu, from its request to the step its Step up or Step down makes
    // once the menu has closed. The step takes the entry as an arrow key does, so a refused
    // entry makes no step: the box would step from the value it holds again, and write that.
    void runOwnMenu(QAbstractSpinBox *box, QObject *watched, QEvent *request)
    {
        menuOf = box;
        stepHeld = false;
        QCoreApplication::sendEvent(watched, request);
        request->accept();
        if (stepHeld && menuOf) {
            if (auto *real = qobject_cast<QDoubleSpinBox *>(menuOf.data())) {
                real->setSingleStep(heldStep);
                real->setStepType(heldStepType);
            } else if (auto *whole = qobject_cast<QSpinBox *>(menuOf.data())) {
                whole->setSingleStep(int(heldStep));
                whole->setStepType(heldStepType);
            }
        }
        menuOf = nullptr;
        stepHeld = false;
    }

    // The menu of menuOf is shown: its step items take the entry when chosen.
    void stepsTakeTheEntry(QMenu *menu)
    {
        const QString up = QCoreApplication::translate("QAbstractSpinBox", "&Step up");
        const QString down = QCoreApplication::translate("QAbstractSpinBox", "Step &down");
        for (QAction *action : menu->actions())
            if (action->text() == up || action->text() == down)
                connect(action, &QAction::triggered, this, [this] {
                    if (!menuOf || stepHeld || !refuseEntry(menuOf))
                        return;
                    // The box steps when the menu has closed: by nothing, this once.
                    stepHeld = true;
                    if (auto *real = qobject_cast<QDoubleSpinBox *>(menuOf.data())) {
                        heldStep = real->singleStep();
                        heldStepType = real->stepType();
                        real->setStepType(QAbstractSpinBox::DefaultStepType);
                        real->setSingleStep(0.0);
                    } else if (auto *whole = qobject_cast<QSpinBox *>(menuOf.data())) {
                        heldStep = whole->singleStep();
                        heldStepType = whole->stepType();
                        whole->setStepType(QAbstractSpinBox::DefaultStepType);
                        whole->setSingleStep(0);
                    }
                });
    }

    QPointer<QAbstractSpinBox> menuOf;
    bool stepHeld = false;
    double heldStep = 0.0;
    QAbstractSpinBox::StepType heldStepType = QAbstractSpinBox::DefaultStepType;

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
                if (refuseEntry(box) && !(emptied && (key == Qt::Key_Return || key == Qt::Key_Enter))) {
                    // Spent on the refusal, as the wheel's notch below: no parent acts on it.
                    event->accept();
                    return true;
                }
            }
            break;
        }
        case QEvent::Wheel:
            // Reaches a box only when it may step (it has the focus): it steps from the entry.
            // The notch is spent on the refusal: left unaccepted, Qt hands it on from the field
            // to the box, which would step from the value it holds again and write that.
            if (QAbstractSpinBox *box = numberBoxOf(watched); box && box->hasFocus() && refuseEntry(box)) {
                event->accept();
                return true;
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // On the box itself, not its field: an arrow button, which steps from the entry.
            if (auto *box = qobject_cast<QAbstractSpinBox *>(watched); box && numberBoxOf(box) && refuseEntry(box)) {
                event->accept();
                return true;
            }
            break;
        case QEvent::ContextMenu:
            if (QAbstractSpinBox *box = numberBoxOf(watched); box && !menuOf) {
                runOwnMenu(box, watched, event);
                return true;
            }
            break;
        case QEvent::Show:
            // A menu is a window of its own, the child of the field it was opened on.
            if (auto *menu = qobject_cast<QMenu *>(watched); menu && menuOf && menu->parentWidget()
                && (menu->parentWidget() == menuOf || menuOf->isAncestorOf(menu->parentWidget())))
                stepsTakeTheEntry(menu);
            break;
        case QEvent::FocusOut:
            if (QAbstractSpinBox *box = numberBoxOf(watched)) {
                const auto *focus = static_cast<QFocusEvent *>(event);
                if (focus->reason() == Qt::PopupFocusReason && ownMenuUp(box))
                    return true;  // neither taken nor dropped: Qt would take it here
                // A hidden box loses the focus as if by Tab; its entry was dropped as it hid.
                if (leftByGesture(box, focus) && box->isVisible())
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
        if (type == QEvent::Polish)
            if (auto *dock = qobject_cast<QDockWidget *>(watched))
                dropsWhenBehind(dock);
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
