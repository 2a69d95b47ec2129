// hvn_2nd_gen_common: a register's fields on its controls, and back, as the table's row says
// (registers()): the one decode and the one encode of every register the page shows as choices.
//
// A register that was read shows each of its fields the chip's value: a value that no choice
// stands for is shown as it is (comboBoxChipValue), and a composer takes it as the chip holds it.
// A composer asks the page's record whether the register is known at all, never whether a
// control shows a choice: a word composed while the record has no value of the register would
// carry fields the chip never gave.
#include "hvn_2nd_gen_common.h"

#include "comboBoxChipValue.h"
#include "pageWrite.h"

#include <PMBusLib.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QScopedValueRollback>
#include <QSpinBox>

#include <cmath>
#include <string>

namespace {

using Choice = hvn_2nd_gen_common::Register::Choice;
using Registers = hvn_2nd_gen_common::Registers;

// One field's value on its control: a combo's choice (or the value itself, where no choice
// stands for it), a number box's number, a real box's value in its steps.
void showField(QWidget *control, const Choice &choice, uint32_t value)
{
    if (auto *combo = qobject_cast<QComboBox *>(control)) {
        comboBoxChipValue::show(combo, Registers::choiceOf(choice, value).value_or(-1), long(value));
    } else if (auto *number = qobject_cast<QSpinBox *>(control)) {
        number->setValue(int(value));
    } else if (auto *real = qobject_cast<QDoubleSpinBox *>(control)) {
        real->setValue(double(value) * real->singleStep());
    }
}

// The field's value its control shows; none while it shows nothing. A choice no value is listed
// for (a value shown without a choice) is the chip's: held.
std::optional<uint32_t> shownField(const QWidget *control, const Choice &choice, uint32_t held)
{
    if (auto *combo = qobject_cast<const QComboBox *>(control)) {
        const std::optional<int> index = comboBoxChipValue::shownIndex(combo);
        if (!index)
            return std::nullopt;
        const std::optional<uint32_t> value = Registers::valueOf(choice, *index);
        return value ? value : std::optional<uint32_t>(choice.field.from(held));
    }
    if (auto *number = qobject_cast<const QSpinBox *>(control))
        return uint32_t(number->value());
    if (auto *real = qobject_cast<const QDoubleSpinBox *>(control)) {
        // The field counts in the box's steps; a box without a step has no code to give.
        if (!(real->singleStep() > 0.0))
            return std::nullopt;
        return uint32_t(std::lround(real->value() / real->singleStep()));
    }
    return std::nullopt;
}

} // namespace

void hvn_2nd_gen_common::showConfigRegister(uint8_t code, unsigned value)
{
    const Register *row = registers().row(code);
    if (!row || !deviceConfigDock)
        return;
    for (const Choice &choice : row->fields)
        if (QWidget *control = choice.control(*this))
            showField(control, choice, choice.field.from(value));
    if (row->follows)
        row->follows(*this, value);
}

bool hvn_2nd_gen_common::showConfigRegisterRead(uint8_t code)
{
    const Register *row = registers().row(code);
    if (!row || !row->read)
        return false;
    const QScopedValueRollback<std::optional<registerTable::Path>> readBack(readingFor, std::nullopt);
    const ShowingChip shows(*this);
    return row->read(*this);
}

std::optional<uint32_t> hvn_2nd_gen_common::composedFields(uint8_t command, uint32_t kept)
{
    const Register *row = registers().row(command);
    if (!row || !deviceConfigDock)
        return std::nullopt;
    const uint32_t held = chipHolds.setting(command).value;
    QList<uint32_t> values;
    for (const Choice &choice : row->fields) {
        if (choice.mirror) {
            values << 0;
            continue;
        }
        const std::optional<uint32_t> value = shownField(choice.control(*this), choice, held);
        if (!value)
            return std::nullopt;
        values << *value;
    }
    return Registers::encode(*row, kept, values);
}

bool hvn_2nd_gen_common::refusesUnread(uint8_t command, const char *name, std::optional<uint8_t> needed)
{
    const uint8_t unread = needed.value_or(command);
    if (!pageReady || chipHolds.shown(unread) != ChipHolds::Shown::Unread)
        return false;
    // Why: a setting its value is converted through is not known, or the chip never gave it.
    QStringList unknown;
    for (uint8_t setting : chipHolds.conversionOf(unread))
        if (!chipHolds.known(setting))
            unknown << registers().nameOf(setting);
    std::string line = std::string("! ") + name + " not written: ";
    if (!unknown.isEmpty())
        line += "the value of " + registers().nameOf(unread).toStdString() + " is converted through " +
                unknown.join(QStringLiteral(" and ")).toStdString() +
                ", which the page has not read, so no code the chip would take for it can be made.";
    else
        line += "the page has not read " + registers().nameOf(unread).toStdString() +
                " from the chip (its controls show no value), and what it would write is no value the chip gave.";
    // Read again once the change that asked for the write has reached every control that shows
    // the register (a design-page twin hands its value on after the slot that wrote).
    writes.sendAfterRead(
        name, PMBusLibStatus_UNKNOWN, [](int *) {},
        writes.later(this, [this, unread] { showConfigRegisterRead(unread); }), line.c_str());
    return true;
}
