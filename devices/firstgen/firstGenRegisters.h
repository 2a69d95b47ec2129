// The registers a first-generation page reads (hot-swap controllers and system monitors), one
// table per chip: what each register is, which controls show it, what its value is converted
// through, which limits it is kept in order with, its fields, and the reads that read it. The
// page walks the table at placement, when the chip restarted or answers again, before a state
// file is saved or opened, and at the read tick; the record's bindings, the limit boxes, the
// order rules and the mask choices come from it (registerTable.h says what each column means).
//
// A register is added here, in one place: a chip that has it gets a row, one that has not gets
// none (the QP7310 has no VOUT_UV_WARN_LIMIT, only the QP7310 has the auxiliary-voltage limits).
#pragma once

#include "registerTable.h"

#include <QList>

#include <cstdint>

class DockWidgetDeviceConfig;
class QComboBox;
class hvn_1st_gen_common;

namespace firstGenRegisters {

using Row = registerTable::Row<hvn_1st_gen_common>;
using Table = registerTable::Table<hvn_1st_gen_common>;

// One bit of a mask register and the dock's combo that chooses it.
struct MaskBit
{
    int bit;
    QComboBox *(*combo)(DockWidgetDeviceConfig *dock);
};

// What sets one chip's registers apart from the others'.
struct Chip
{
    // OPERATION switches the chip's output (the hot-swap controllers; the monitors have none).
    bool outputSwitch = false;
    // The input over-current warning is the standard IIN_OC_WARN_LIMIT (5Dh), not the chip's
    // MFR_IIN_OC_WARN_LIMIT (D3h): the QP7140I.
    bool standardInputCurrent = false;
    // VOUT_UV_WARN_LIMIT: every chip but the QP7310, which has no output voltage.
    bool outputUnderVoltage = true;
    // VAUX_OV_WARN_LIMIT and VAUX_UV_WARN_LIMIT (E3h, E4h): the QP7310.
    bool auxiliaryLimits = false;
    // The temperature limits' unit, as the chip's page writes it.
    const char *temperatureUnit = "\u00B0C";
    // ALERT_MASK's bits the page chooses, and GATE_MASK's (none: the chip has no gate mask).
    QList<MaskBit> alertMask;
    QList<MaskBit> gateMask;
};

// The four hot-swap controllers; standardInputCurrent for the QP7140I.
Chip hotSwap(bool standardInputCurrent);
Chip qp7310();
Chip qp7320();

// The chip's table, in the order the page reads the registers: OPERATION, the masks and
// DEVICE_SETUP first (DEVICE_SETUP gives the current and power limits their scale), the sample
// count, then the limits.
Table table(const Chip &chip);

// The mask registers, in the table's order: a choice spread over several of them (a hot-swap
// fault's alert and gate flags) takes each one's field as one bit of its item, the first
// register's as the lowest.
QList<uint8_t> maskCommands(const Table &table);

} // namespace firstGenRegisters
