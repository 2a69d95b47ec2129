#include "heldControls.h"

#include "comboBoxChipValue.h"
#include "shownValues.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace {

const char *const recordProperty = "hvnHeldControls";
const char *const unreadProperty = "hvnShownUnread";
const char *const staleProperty = "hvnShownStale";
const char *const ownPaletteProperty = "hvnPaletteBeforeStale";

// A spin box's text is shown by its line edit, which QAbstractSpinBox keeps to itself.
QLineEdit *editOf(QAbstractSpinBox *field)
{
    return field ? field->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// The number fields that show the control's value: the control itself, and the fields inside it
// that take a value (a limit box's number and code). A limit box's minimum and maximum are
// read-outs of its range, which its coefficients give, not of the register.
QList<QAbstractSpinBox *> numberFields(QWidget *control)
{
    QList<QAbstractSpinBox *> fields;
    if (auto *own = qobject_cast<QAbstractSpinBox *>(control))
        fields << own;
    for (QAbstractSpinBox *field : control->findChildren<QAbstractSpinBox *>())
        if (!field->isReadOnly())
            fields << field;
    return fields;
}

QList<QComboBox *> choicesOf(QWidget *control)
{
    QList<QComboBox *> choices;
    if (auto *own = qobject_cast<QComboBox *>(control))
        choices << own;
    choices << control->findChildren<QComboBox *>();
    return choices;
}

// The text of a stale control is drawn in the colour of a disabled one; the control itself stays
// enabled, so that the user can choose again (and the chip be asked again).
void greyText(QWidget *widget, bool grey)
{
    if (grey == widget->property(staleProperty).toBool())
        return;
    widget->setProperty(staleProperty, grey);
    if (grey) {
        widget->setProperty(ownPaletteProperty, widget->testAttribute(Qt::WA_SetPalette)
                                                    ? QVariant::fromValue(widget->palette())
                                                    : QVariant());
        QPalette palette = widget->palette();
        for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText}) {
            const QColor disabled = palette.color(QPalette::Disabled, role);
            palette.setColor(QPalette::Active, role, disabled);
            palette.setColor(QPalette::Inactive, role, disabled);
        }
        widget->setPalette(palette);
        return;
    }
    const QVariant own = widget->property(ownPaletteProperty);
    widget->setProperty(ownPaletteProperty, QVariant());
    widget->setPalette(own.isValid() ? own.value<QPalette>() : QPalette());
}

// Disabled while it shows no value, whatever the page's own rules say meanwhile. The page's wish
// stays in Qt's own flag (WA_ForceDisabled, which setEnabled sets and clears): the control is held
// disabled beside it, so that a page that disables or enables the control meanwhile (a rule that
// follows another register, the dock enabled at the end of the set-up) is heard, and its wish is
// the control's state once it shows a value again. An enabling that reaches the control while it
// is held (eventFilter) is taken back at once.
void holdDisabled(QWidget *control)
{
    const bool pageWantsEnabled = !control->testAttribute(Qt::WA_ForceDisabled);
    if (control->isEnabled())
        control->setEnabled(false);
    control->setAttribute(Qt::WA_ForceDisabled, !pageWantsEnabled);
}

// No value shown and no input taken. The value behind a field is left alone, so that no signal
// moves a slider that would write the register; the page's set-up may still give a field its
// range, value or style sheet afterwards: a field that echoes nothing stays empty through all of
// them. A choice shows no item (without a signal: no slot composes a register from it). Every
// call puts this look on again, over what the page gave the control since.
void showUnread(QWidget *control)
{
    control->setProperty(unreadProperty, true);
    holdDisabled(control);
    greyText(control, false);
    for (QAbstractSpinBox *field : numberFields(control))
        if (QLineEdit *edit = editOf(field))
            edit->setEchoMode(QLineEdit::NoEcho);
    for (QComboBox *choice : choicesOf(control))
        shownValues::showOn(choice, [choice] { comboBoxChipValue::showNone(choice); });
}

// The control shows its value again (greyed when stale), enabled as the page wants it.
void showValue(QWidget *control, bool stale)
{
    if (control->property(unreadProperty).toBool()) {
        control->setProperty(unreadProperty, false);
        control->setEnabled(!control->testAttribute(Qt::WA_ForceDisabled));
        for (QAbstractSpinBox *field : numberFields(control))
            if (QLineEdit *edit = editOf(field))
                edit->setEchoMode(QLineEdit::Normal);
    }
    greyText(control, stale);
}

int rank(ChipHolds::Shown state)
{
    switch (state) {
    case ChipHolds::Shown::Unread: return 2;
    case ChipHolds::Shown::Stale: return 1;
    case ChipHolds::Shown::Known: break;
    }
    return 0;
}

} // namespace

HeldControls::HeldControls(ChipHolds &record) : record(record)
{
    record.onChange(this, [this](uint8_t command) { registerShown(command); });
}

HeldControls::~HeldControls()
{
    record.dropListener(this);
    // Some controls outlive the page (the coefficient editor hangs on the main window).
    for (const QList<QPointer<QWidget>> &controls : qAsConst(controlsOf))
        for (const QPointer<QWidget> &control : controls)
            if (control)
                control->setProperty(recordProperty, QVariant());
}

void HeldControls::shows(uint8_t command, std::initializer_list<QWidget *> controls)
{
    shows(command, QList<QWidget *>(controls));
}

void HeldControls::shows(uint8_t command, const QList<QWidget *> &controls)
{
    for (QWidget *control : controls) {
        if (!control)
            continue;
        QList<uint8_t> &registers = registersOf[control];
        if (registers.contains(command))
            continue;
        registers << command;
        controlsOf[command] << control;
        if (registers.size() == 1) {
            control->setProperty(recordProperty, QVariant::fromValue(static_cast<QObject *>(this)));
            control->installEventFilter(this);
            QObject::connect(control, &QObject::destroyed, this, [this, control] {
                registersOf.remove(control);
                derived.remove(control);
            });
        }
        showState(control);
    }
}

void HeldControls::derives(QWidget *control, std::initializer_list<uint8_t> commands)
{
    if (control)
        derived.insert(control);
    for (uint8_t command : commands)
        shows(command, {control});
}

bool HeldControls::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        auto *control = qobject_cast<QWidget *>(watched);
        if (control && control->isEnabled() && control->property(unreadProperty).toBool())
            holdDisabled(control);
    }
    return QObject::eventFilter(watched, event);
}

const QWidget *HeldControls::boundAround(const QWidget *control) const
{
    for (const QWidget *w = control; w; w = w->parentWidget())
        if (registersOf.contains(w))
            return w;
    return nullptr;
}

ChipHolds::Shown HeldControls::stateOfBound(const QWidget *control) const
{
    ChipHolds::Shown worst = ChipHolds::Shown::Known;
    for (uint8_t command : registersOf.value(control)) {
        const ChipHolds::Shown state = record.shown(command);
        if (rank(state) > rank(worst))
            worst = state;
    }
    return worst;
}

ChipHolds::Shown HeldControls::state(const QWidget *control) const
{
    const QWidget *bound = boundAround(control);
    return bound ? stateOfBound(bound) : ChipHolds::Shown::Known;
}

bool HeldControls::showsRegister(const QWidget *control) const
{
    return boundAround(control) != nullptr;
}

QList<uint8_t> HeldControls::registers(const QWidget *control) const
{
    const QWidget *bound = boundAround(control);
    return bound && !derived.contains(bound) ? registersOf.value(bound) : QList<uint8_t>();
}

QList<uint8_t> HeldControls::registersShownBy(const QList<QWidget *> &controls) const
{
    QList<uint8_t> registers;
    for (QWidget *control : controls)
        if (const QWidget *bound = boundAround(control); bound && !derived.contains(bound))
            for (uint8_t command : registersOf.value(bound))
                if (!registers.contains(command))
                    registers << command;
    return registers;
}

void HeldControls::doubt(const QList<QWidget *> &controls)
{
    for (uint8_t command : registersShownBy(controls))
        record.doubt(command);
}

void HeldControls::confirm(const QList<QWidget *> &controls)
{
    for (uint8_t command : registersShownBy(controls))
        record.confirm(command);
}

void HeldControls::forget(const QWidget *control)
{
    if (const QWidget *bound = boundAround(control))
        for (uint8_t command : registersOf.value(bound))
            record.forget(command);
}

void HeldControls::took(const QWidget *control, uint32_t value)
{
    const QWidget *bound = boundAround(control);
    if (!bound)
        return;
    const QList<uint8_t> registers = registersOf.value(bound);
    if (registers.size() == 1)
        record.holds(registers.first(), value);
}

HeldControls *HeldControls::of(const QWidget *control)
{
    for (const QWidget *w = control; w; w = w->parentWidget()) {
        const QVariant held = w->property(recordProperty);
        if (held.isValid())
            return static_cast<HeldControls *>(held.value<QObject *>());
    }
    return nullptr;
}

void HeldControls::showState(QWidget *control)
{
    const ChipHolds::Shown state = stateOfBound(control);
    if (state == ChipHolds::Shown::Unread)
        showUnread(control);
    else
        showValue(control, state == ChipHolds::Shown::Stale);
}

void HeldControls::registerShown(uint8_t command)
{
    const auto bound = controlsOf.constFind(command);
    if (bound == controlsOf.constEnd())
        return;
    for (const QPointer<QWidget> &control : *bound)
        if (control)
            showState(control);
}
