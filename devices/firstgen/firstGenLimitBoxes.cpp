#include "firstGenLimitBoxes.h"

#include "HexSpinBox.h"
#include "chipValueBox.h"
#include "groupBoxRegisterLimit.h"
#include "groupBoxSignedRegisterLimit.h"
#include "shownValues.h"

#include <PMBusLib.h>

#include <QDoubleSpinBox>
#include <QScopedValueRollback>
#include <QSlider>
#include <QStringList>

#include <cstdio>
#include <numeric>
#include <optional>
#include <utility>

namespace firstGenLimitBoxes {

namespace {

QSlider *sliderOf(const LimitRow &row)
{
    return row.box ? row.box->horizontalSlider : row.signedBox->horizontalSlider;
}

QWidget *boxOf(const LimitRow &row)
{
    return row.box ? static_cast<QWidget *>(row.box) : static_cast<QWidget *>(row.signedBox);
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

// The name the event log gives a limit: the chip keeps four of them in manufacturer commands,
// whose table names say nothing of what they hold.
QString limitName(uint8_t command)
{
    switch (command) {
    case 0xD3: return QStringLiteral("MFR_IIN_OC_WARN_LIMIT");
    case 0xD4: return QStringLiteral("MFR_PIN_OP_WARN_LIMIT");
    case 0xE3: return QStringLiteral("VAUX_OV_WARN_LIMIT");
    case 0xE4: return QStringLiteral("VAUX_UV_WARN_LIMIT");
    default: break;
    }
    const char *name = PMBusCommandTable[command].name;
    return name ? QString::fromLatin1(name) : QStringLiteral("0x%1").arg(command, 2, 16, QLatin1Char('0'));
}

} // namespace

void LimitBoxes::load(PMBusDeviceHandle handle, const std::vector<LimitRow> &rowsToLoad, bool skipZeroMToUse,
                      const std::vector<QDoubleSpinBox *> &firstLoadBlocked, bool &firstLoad)
{
    if (holding > 0) {
        noted = Noted{handle, rowsToLoad, skipZeroMToUse, firstLoadBlocked, &firstLoad};
        owed = true;
        return;
    }
    const bool first = firstLoad;
    std::optional<shownValues::HeldSignals> firstHeld;
    if (first)
        firstHeld.emplace(std::vector<QObject *>(firstLoadBlocked.begin(), firstLoadBlocked.end()));

    rows = rowsToLoad;
    skipZeroM = skipZeroMToUse;
    std::vector<std::size_t> all(rows.size());
    std::iota(all.begin(), all.end(), std::size_t(0));
    loadRows(handle, all, true);

    if (first) {
        firstHeld.reset();
        firstLoad = false;
    }
}

LimitBoxes::OneLoad::OneLoad(LimitBoxes &boxes, bool &limitsFromDevice)
    : boxes(boxes), limitsFromDevice(limitsFromDevice)
{
    ++boxes.holding;
}

LimitBoxes::OneLoad::~OneLoad()
{
    if (--boxes.holding > 0 || !boxes.owed)
        return;
    boxes.owed = false;
    const Noted noted = boxes.noted;
    const QScopedValueRollback<bool> fromDevice(limitsFromDevice, true);
    boxes.load(noted.handle, noted.rows, noted.skipZeroM, noted.firstLoadBlocked, *noted.firstLoad);
}

void LimitBoxes::readUnread(PMBusDeviceHandle handle, bool &limitsFromDevice)
{
    if (unread.empty())
        return;
    const QScopedValueRollback<bool> fromDevice(limitsFromDevice, true);
    const std::vector<std::size_t> picked = unread;
    // Standard error heard the status at the load; a line per tick would add nothing.
    loadRows(handle, picked, false);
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

    unread.clear();
    QStringList failed;
    for (const std::size_t index : picked) {
        const LimitRow &row = rows[index];
        const PMBusCoeffInfoRead info = PMBusReadCoeffInfo(handle, row.command);
        // No record (or, where asked, none the library could fit): the box keeps its set-up.
        if (!info.ok || (skipZeroM && info.m == 0))
            continue;

        held.shows(row.command, {boxOf(row)});
        int cleared = 0;
        int readStatus = 0;
        const long double value = row.read(&cleared, &readStatus, handle);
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
            unread.push_back(index);
            failed << limitName(row.command);
            continue;
        }

        setUp(row, double(value), info);
        // A value beyond the record's range is said, not shown as the nearest end. Without an m
        // the box kept its set-up, and the library had no scale to give the value.
        if (info.m != 0)
            chipValueBox::tell(valueOf(row), double(value), limitName(row.command), row.unit);
        record.holds(row.command, uint32_t(sliderOf(row)->value()));
    }

    for (const LimitRow &row : rows)
        if (row.box && row.box->hexSpinBox->value() != row.box->horizontalSlider->value())
            row.box->hexSpinBox->setValue(row.box->horizontalSlider->value());
    heldSliders.reset();

    run.settle(failed);
}

} // namespace firstGenLimitBoxes
