#include "firstGenLimitBoxes.h"

#include "HexSpinBox.h"
#include "chipValueBox.h"
#include "groupBoxRegisterLimit.h"
#include "groupBoxSignedRegisterLimit.h"
#include "shownValues.h"
#include "widget_utils.h"

#include <PMBusLib.h>

#include <QDoubleSpinBox>
#include <QScopedValueRollback>
#include <QSlider>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

namespace firstGenLimitBoxes {

namespace {

QSlider *sliderOf(const LimitRow &row)
{
    return row.box ? row.box->horizontalSlider : row.signedBox->horizontalSlider;
}

QDoubleSpinBox *valueOf(const LimitRow &row)
{
    return row.box ? row.box->doubleSpinBox : row.signedBox->doubleSpinBox;
}

// The box's range and units from the register's coefficients around the value it holds: value
// is the chip's when read, the box's own (shown as none) when not.
void setUp(const LimitRow &row, double value, const PMBusCoeffInfoRead &info)
{
    if (row.box)
        row.box->setLimitsFromDirect(value, quint16(info.code_min), quint16(info.code_max), info.b, info.m, info.R,
                                     &row.unit);
    else
        row.signedBox->setLimitsFromDirect(value, 0, 0xFFFF, info.code_min, info.code_max, info.b, info.m, info.R,
                                           &row.unit, 15);
}

} // namespace

void LimitBoxes::setRows(std::vector<LimitRow> rowsOfPage, bool skipZeroMToUse, bool *firstLoadFlag)
{
    rows = std::move(rowsOfPage);
    skipZeroM = skipZeroMToUse;
    firstLoad = firstLoadFlag;
}

void LimitBoxes::load(PMBusDeviceHandle handle, const QList<uint8_t> &commands, bool detailOnStderr)
{
    std::vector<std::size_t> picked;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (commands.isEmpty() || commands.contains(rows[i].command))
            picked.push_back(i);
    if (holding > 0) {
        for (std::size_t index : picked)
            if (std::find(owed.begin(), owed.end(), index) == owed.end())
                owed.push_back(index);
        owedHandle = handle;
        return;
    }
    if (picked.empty())
        return;
    // The rows in the table's order, whatever order they were noted in.
    std::sort(picked.begin(), picked.end());
    const bool first = firstLoad && *firstLoad;
    std::optional<shownValues::HeldSignals> firstHeld;
    if (first) {
        std::vector<QObject *> boxes;
        for (const LimitRow &row : rows)
            boxes.push_back(valueOf(row));
        firstHeld.emplace(boxes);
    }

    const QScopedValueRollback<bool> fromDevice(limitsFromDevice, true);
    loadRows(handle, picked, detailOnStderr);

    if (first) {
        firstHeld.reset();
        *firstLoad = false;
    }
}

LimitBoxes::OneLoad::OneLoad(LimitBoxes &boxes, bool detailOnStderr) : boxes(boxes), detailOnStderr(detailOnStderr)
{
    ++boxes.holding;
}

LimitBoxes::OneLoad::~OneLoad()
{
    if (--boxes.holding > 0 || boxes.owed.empty())
        return;
    std::vector<std::size_t> noted;
    noted.swap(boxes.owed);
    QList<uint8_t> commands;
    for (std::size_t index : noted)
        commands << boxes.rows[index].command;
    boxes.load(boxes.owedHandle, commands, detailOnStderr);
}

void LimitBoxes::loadRows(PMBusDeviceHandle handle, const std::vector<std::size_t> &picked, bool detailOnStderr)
{
    const adapterPass::Pass pass(link, handle);
    // A limit box's slider writes its register when it moves. Here the boxes only show what
    // the device holds, so no slider may reach the page while they are set up: loading the
    // limits must never write them back. The hexadecimal boxes, which follow the sliders
    // through the same signal, are brought in step by hand below. What the number fields set off
    // (a twin, a design value) runs as the page shows values: nothing of it is written.
    const shownValues::Showing showing;
    std::vector<QObject *> sliders;
    for (const LimitRow &row : rows)
        sliders.push_back(sliderOf(row));
    std::optional<shownValues::HeldSignals> heldSliders(std::in_place, sliders);

    QStringList failed;
    for (const std::size_t index : picked) {
        const LimitRow &row = rows[index];
        const PMBusCoeffInfoRead info = PMBusReadCoeffInfo(handle, row.command);
        // No record (or, where asked, none the library could fit): the box keeps its set-up.
        if (!info.ok || (skipZeroM && info.m == 0))
            continue;

        // The word the chip answers is what the record keeps; the box shows its real value.
        int readStatus = 0;
        const uint16_t word = PMBusReadWord(&readStatus, handle, row.command);
        if (readStatus != 0) {
            // What a failed read returns is no limit: the box keeps what it showed, and one
            // that never showed the chip's value shows none (the form's default is no limit
            // of this chip). The register is read again at the next tick that reaches the chip.
            if (detailOnStderr) {
                std::fprintf(stderr, "Reading limit register 0x%02x failed (status %d): its box is left unchanged.\n",
                             unsigned(row.command), readStatus);
                std::fflush(stderr);
            }
            // Its range is the coefficients', which came: a box never read shows that, around a
            // value of its own that it does not show, set without a signal (none is written).
            if (record.shown(row.command) == ChipHolds::Shown::Unread)
                shownValues::showOn(valueOf(row), [&] { setUp(row, valueOf(row)->value(), info); });
            record.unanswered(row.command);
            if (!unreadCommands.contains(row.command))
                unreadCommands << row.command;
            failed << row.name;
            continue;
        }
        unreadCommands.removeAll(row.command);
        const double value = double(valueOfLimitWord(handle, row.command, word, row.signedBox != nullptr));

        setUp(row, value, info);
        // A value beyond the record's range is said, not shown as the nearest end. Without an m
        // the box kept its set-up, and the library had no scale to give the value.
        if (info.m != 0)
            chipValueBox::tell(valueOf(row), value, row.name, row.unit);
        record.holds(row.command, word);
    }

    for (const LimitRow &row : rows)
        if (row.box && row.box->hexSpinBox->value() != row.box->horizontalSlider->value())
            row.box->hexSpinBox->setValue(row.box->horizontalSlider->value());
    heldSliders.reset();

    run.settle(failed);
}

double LimitBoxes::valueAsWritten(PMBusDeviceHandle handle, uint8_t command, double to) const
{
    for (const LimitRow &row : rows)
        if (row.command == command) {
            const bool isSigned = row.signedBox != nullptr;
            return double(valueOfLimitWord(handle, command, limitWordOf(handle, command, to, isSigned), isSigned));
        }
    return to;
}

std::optional<double> LimitBoxes::heldValue(PMBusDeviceHandle handle, uint8_t command) const
{
    if (record.shown(command) == ChipHolds::Shown::Unread)
        return std::nullopt;
    for (const LimitRow &row : rows)
        if (row.command == command) {
            return double(valueOfLimitWord(handle, command, record.setting(command).value, row.signedBox != nullptr));
        }
    return std::nullopt;
}

} // namespace firstGenLimitBoxes
