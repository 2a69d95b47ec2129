/*
 * Describes the configuration registers of the first-generation chips as rows of a table. hotSwap,
 * qp7310 and qp7320 each fill a Chip with what sets that chip apart, and table() turns a Chip into
 * rows, leaving out the optional ones it does not call for. A row carries its command code, the
 * paths it takes part in, the widgets that show it, the mapping from bits to widgets and a
 * function that reads it. Widgets are reached through functions that get the page when called, so
 * a table can be built before any page exists. Rows refer to each other by command code, so a code
 * changed on one row must change wherever another names it.
 */
#include "firstGenRegisters.h"

#include "Dialog_coefficient.h"
#include "DockWidgetDeviceConfig.h"
#include "groupBoxAvgTelemetry.h"
#include "groupBoxOutputControl.h"
#include "groupBoxRegisterLimit.h"
#include "groupBoxSignedRegisterLimit.h"
#include "hvn_1st_gen_common.h"
#include "outputSwitch.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace firstGenRegisters {

namespace {

using Page = hvn_1st_gen_common;
using registerTable::Field;
using registerTable::settingPaths;

// table() adds this row just for a chip whose outputSwitch is set. Its paths are named singly
// where the other rows start from settingPaths.
Row operation()
{
    Row row;
    row.command = OperationCommand;
    row.name = "OPERATION";
    // Not a setting a state file keeps; a restart turns the output on again.
    row.paths = registerTable::Placement | registerTable::Restart;
    row.controls = [](Page &page) {
        return QList<QWidget *>{static_cast<QWidget *>(page.groupBox_registerPage_outputControl->pushButton_OPERATION),
                                static_cast<QWidget *>(page.groupBox_registerPage_outputControl->lineEdit_OPERATION)};
    };
    // The block view shows the state through a listener of its own (outputSwitch), and its
    // on/off button stays usable while the state is unknown: its click reads OPERATION first.
    row.listeners = [](Page &page) {
        return QList<QWidget *>{static_cast<QWidget *>(page.label_deviceOff),
                                static_cast<QWidget *>(page.toolButton_deviceOnOff),
                                static_cast<QWidget *>(page.groupBox_qp7140)};
    };
    // A one-bit field at bit 7: 0x80 gives 1 and 0x00 gives 0. The button stands for the value;
    // the line edit is among the controls but has no bits mapped to it.
    row.fields = {{Field{1, 7}, [](Page &page) -> QWidget * {
                       return page.groupBox_registerPage_outputControl->pushButton_OPERATION;
                   }}};
    row.read = [](Page &page) { return page.readOutputState(); };
    return row;
}

// Builds the row of one mask register, in which each MaskBit ties a bit to the combo box that
// chooses it. One combo may appear in two masks, as the hot-swap's fault choices do, so a combo
// does not belong to a single row.
Row mask(uint8_t command, const char *name, const QList<MaskBit> &bits)
{
    Row row;
    row.command = command;
    row.name = name;
    row.paths = settingPaths;
    // The list is captured by value because the lambda is kept in the row and outlives the
    // caller's reference.
    row.controls = [bits](Page &page) {
        QList<QWidget *> combos;
        for (const MaskBit &bit : bits)
            combos << bit.combo(page.deviceConfigDock);
        return combos;
    };
    for (const MaskBit &bit : bits) {
        // The function pointer is copied out because bit refers to an element of the caller's
        // list, while the lambda stays with the row. An entry for bit 12 becomes Field{1, 12},
        // which is set in 0x1000.
        QComboBox *(*combo)(DockWidgetDeviceConfig *) = bit.combo;
        row.fields << Row::Choice{Field{1, bit.bit},
                                  [combo](Page &page) -> QWidget * { return combo(page.deviceConfigDock); }};
    }
    // Both masks share readMask, and the captured command tells it which register to read.
    row.read = [command](Page &page) { return page.readMask(command); };
    return row;
}

Row deviceSetup()
{
    Row row;
    row.command = 0xD9;
    row.name = "DEVICE_SETUP";
    row.paths = settingPaths;
    row.controls = [](Page &page) {
        DockWidgetDeviceConfig *dock = page.deviceConfigDock;
        QList<QWidget *> choices{dock->comboBox_circuitBreakerThreshold_deviceConfig,
                                 dock->comboBox_currentLimitThreshold_deviceConfig, dock->comboBox_numRetries,
                                 page.comboBox_circuitBreakerThreshold, page.comboBox_currentLimitThreshold};
        // The coefficient editor may not exist. The test runs each time the controls are asked
        // for, so an editor created after the table was built is still picked up.
        if (page.coefficientEditor)
            choices << page.coefficientEditor->comboBox_currentLimitThreshold;
        return choices;
    };
    // The current limits its setting gives, and the turn-on time computed from them.
    row.derived = [](Page &page) {
        return QList<QWidget *>{static_cast<QWidget *>(page.doubleSpinBox_minCurrentLimit),
                                static_cast<QWidget *>(page.doubleSpinBox_typCurrentLimit),
                                static_cast<QWidget *>(page.doubleSpinBox_maxCurrentLimit),
                                static_cast<QWidget *>(page.doubleSpinBox_noLoadTurnOnTime)};
    };
    // The chip's table (firstGenDeviceSetup) turns the circuit-breaker and current-limit bits
    // into items; the retry count is its field's value.
    const auto dockCombo = [](QComboBox *Ui_DockWidgetDeviceConfig::*combo) {
        // Holds a pointer to member rather than a widget, so the combo is looked up in the dock of
        // whichever page is passed in.
        return [combo](Page &page) -> QWidget * { return page.deviceConfigDock->*combo; };
    };
    // Two bits share each threshold combo, 1 and 3 for the circuit breaker, 2 and 4 for the
    // current limit, so one bit alone does not settle the item. The retry count takes the three
    // bits from 5 up: 0xA0 gives (0xA0 >> 5) & 7 = 5.
    row.fields = {{Field{1, 1}, dockCombo(&DockWidgetDeviceConfig::comboBox_circuitBreakerThreshold_deviceConfig)},
                  {Field{1, 3}, dockCombo(&DockWidgetDeviceConfig::comboBox_circuitBreakerThreshold_deviceConfig)},
                  {Field{1, 2}, dockCombo(&DockWidgetDeviceConfig::comboBox_currentLimitThreshold_deviceConfig)},
                  {Field{1, 4}, dockCombo(&DockWidgetDeviceConfig::comboBox_currentLimitThreshold_deviceConfig)},
                  {Field{7, 5}, dockCombo(&DockWidgetDeviceConfig::comboBox_numRetries)}};
    row.read = [](Page &page) { return page.readDeviceSetup(); };
    return row;
}

Row sampleCount()
{
    Row row;
    row.command = 0xDB;
    row.name = "SAMPLES_FOR_AVG";
    row.paths = settingPaths;
    // The count is shown in two places, the dock and the averaged telemetry box, and both are
    // controls of this register. The field below maps the value to the dock's combo alone.
    row.controls = [](Page &page) {
        return QList<QWidget *>{static_cast<QWidget *>(page.deviceConfigDock->comboBox_numOfSamples),
                                static_cast<QWidget *>(
                                    page.groupBox_registerPage_averagedTelemetry->comboBox_SAMPLES_FOR_AVERAGE)};
    };
    // The base-2 logarithm of the count: the dock's item.
    row.fields = {{Field{0xFF, 0}, [](Page &page) -> QWidget * { return page.deviceConfigDock->comboBox_numOfSamples; }}};
    row.read = [](Page &page) { return page.showSamplesForAvgOfDevice(); };
    return row;
}

// A limit, read as a real value through its coefficients into its box of the dock. The read
// tick reads it again while its last read did not come through.
template <class Box>
Row limit(uint8_t command, const char *name, const char *unit, Box *Ui_DockWidgetDeviceConfig::*box)
{
    Row row;
    row.command = command;
    row.name = name;
    row.unit = unit;
    row.paths = settingPaths | registerTable::Tick;
    // Box is deduced from the member pointer, so one template serves both the plain and the signed
    // limit boxes.
    row.controls = [box](Page &page) { return QList<QWidget *>{static_cast<QWidget *>(page.deviceConfigDock->*box)}; };
    // All 16 bits form one field, since a limit is a single number and shares its register with no
    // flags.
    row.fields = {{Field{0xFFFF, 0}, [box](Page &page) -> QWidget * { return page.deviceConfigDock->*box; }}};
    // Within the reads of the settings the limits are read last, as one round, once the
    // coefficients their scale gives are stored (LimitBoxes::OneLoad).
    row.read = [command](Page &page) {
        // Loads this one limit, then asks limitBoxes how it went: true means the limit is no
        // longer unread, and false leaves it for a later tick.
        page.limitBoxes.load(page.deviceHandle, {command});
        return !page.limitBoxes.unread(command);
    };
    return row;
}

// A pair kept in order is named on both of its rows.
Row keptBelow(Row row, uint8_t above)
{
    // Names the register whose value is the ceiling for this one: the row of 0x58, the
    // under-voltage warning, names 0x57. The row comes in by value and is handed back, so the call
    // can wrap limit() directly.
    row.keptBelow = {above};
    return row;
}

Row keptAbove(Row row, uint8_t below)
{
    // The other side of the pair: the row of 0x57 names 0x58 as its floor. Wrap both rows or
    // neither, or the order is known from one side alone.
    row.keptAbove = {below};
    return row;
}

// The code named here has to match the command of deviceSetup(). table() wraps the input-current
// and input-power warnings in this and leaves the voltage and temperature limits without it.
Row throughSetting(Row row)
{
    // The current and power limits count in the scale of the current-limit setting (the sense
    // range on the monitors) that DEVICE_SETUP holds.
    row.through = {0xD9};
    return row;
}

// These selectors are plain functions because MaskBit holds a function pointer. They let a chip's
// bit list be written down with no dock at hand, and the combo is fetched once a page supplies
// one.
QComboBox *maskFETfailFault(DockWidgetDeviceConfig *d) { return d->comboBox_maskFETfailFault; }
QComboBox *maskInputUnderVoltageFault(DockWidgetDeviceConfig *d) { return d->comboBox_maskInputUnderVoltageFault; }
QComboBox *maskInputOverVoltageFault(DockWidgetDeviceConfig *d) { return d->comboBox_maskInputOverVoltageFault; }
QComboBox *maskInputPowerFault(DockWidgetDeviceConfig *d) { return d->comboBox_maskInputPowerFault; }
QComboBox *maskOverTemperatureFault(DockWidgetDeviceConfig *d) { return d->comboBox_maskOverTemperatureFault; }
QComboBox *maskCommunicationFault(DockWidgetDeviceConfig *d) { return d->comboBox_maskCommunicationFault; }
QComboBox *maskCircuitBreakerFault(DockWidgetDeviceConfig *d) { return d->comboBox_maskCircuitBreakerFault; }
QComboBox *maskOutputUnderVoltageWarn(DockWidgetDeviceConfig *d) { return d->comboBox_maskOutputUnderVoltageWarn; }
QComboBox *maskInputCurrentLimitWarn(DockWidgetDeviceConfig *d) { return d->comboBox_maskInputCurrentLimitWarn; }
QComboBox *maskInputUnderVoltageWarn(DockWidgetDeviceConfig *d) { return d->comboBox_maskInputUnderVoltageWarn; }
QComboBox *maskInputOverVoltageWarn(DockWidgetDeviceConfig *d) { return d->comboBox_maskInputOverVoltageWarn; }
QComboBox *maskPowerGood(DockWidgetDeviceConfig *d) { return d->comboBox_maskPowerGood; }
QComboBox *maskOverTemperatureWarn(DockWidgetDeviceConfig *d) { return d->comboBox_maskOverTemperatureWarn; }
QComboBox *maskOverPowerLimitWarn(DockWidgetDeviceConfig *d) { return d->comboBox_maskOverPowerLimitWarn; }
QComboBox *maskAuxUnderVoltageWarn(DockWidgetDeviceConfig *d) { return d->comboBox_maskAuxUnderVoltageWarn; }
QComboBox *maskAuxOverVoltageWarn(DockWidgetDeviceConfig *d) { return d->comboBox_maskAuxOverVoltageWarn; }

// The alert-mask bits both monitors choose alike; bits 9 and 15 are each chip's own.
QList<MaskBit> monitorAlertMask(QComboBox *(*bit9)(DockWidgetDeviceConfig *),
                                QComboBox *(*bit15)(DockWidgetDeviceConfig *))
{
    // Kept in ascending bit order. bit15 goes in untested and is called later to find its combo,
    // so it must not be null.
    QList<MaskBit> bits = {{1, maskCommunicationFault},  {2, maskOverTemperatureFault},
                           {8, maskOverPowerLimitWarn},  {10, maskOverTemperatureWarn},
                           {12, maskInputOverVoltageWarn}, {13, maskInputUnderVoltageWarn},
                           {14, maskInputCurrentLimitWarn}, {15, bit15}};
    // Index 3 is the place between bits 8 and 10, so the entries before the insertion must stay
    // three for the order to hold. A null bit9 means the chip offers no choice there, and leaving
    // it out keeps a null function from being called when the controls are listed.
    if (bit9)
        bits.insert(3, MaskBit{9, bit9});
    return bits;
}

} // namespace

// The hot-swap controllers, the one kind here with a gate mask. standardInputCurrent picks which
// of two registers holds the input over-current warning, as table() shows.
Chip hotSwap(bool standardInputCurrent)
{
    Chip chip;
    chip.outputSwitch = true;
    chip.standardInputCurrent = standardInputCurrent;
    // A fault's four-item choice is its alert flag (ALERT_MASK) and its gate flag (GATE_MASK).
    chip.alertMask = {{0, maskCircuitBreakerFault},    {1, maskCommunicationFault},
                      {2, maskOverTemperatureFault},   {3, maskInputPowerFault},
                      {4, maskInputOverVoltageFault},  {5, maskInputUnderVoltageFault},
                      {6, maskFETfailFault},           {8, maskOverPowerLimitWarn},
                      {10, maskOverTemperatureWarn},   {11, maskPowerGood},
                      {12, maskInputOverVoltageWarn},  {13, maskInputUnderVoltageWarn},
                      {14, maskInputCurrentLimitWarn}, {15, maskOutputUnderVoltageWarn}};
    // The bit positions and combos repeat those of alertMask, so each of these five faults draws
    // on one bit from each register, which makes its four items. Communication fault (bit 1) and
    // FET fail (bit 6) have no entry here and so map to the alert mask alone.
    chip.gateMask = {{0, maskCircuitBreakerFault},
                     {2, maskOverTemperatureFault},
                     {3, maskInputPowerFault},
                     {4, maskInputOverVoltageFault},
                     {5, maskInputUnderVoltageFault}};
    return chip;
}

// This monitor watches the auxiliary input: it gets the two VAUX limits in place of the output
// under-voltage one, and its alert bits 9 and 15 are the auxiliary over- and under-voltage
// warnings to match.
Chip qp7310()
{
    Chip chip;
    chip.outputUnderVoltage = false;
    chip.auxiliaryLimits = true;
    chip.alertMask = monitorAlertMask(maskAuxOverVoltageWarn, maskAuxUnderVoltageWarn);
    return chip;
}

// No choice is offered for alert bit 9, and bit 15 is the output under-voltage warning. The unit
// set here is the one both temperature limits show.
Chip qp7320()
{
    Chip chip;
    chip.temperatureUnit = "C";
    chip.alertMask = monitorAlertMask(nullptr, maskOutputUnderVoltageWarn);
    return chip;
}

// The alert mask, device setup, sample count, input voltage, temperature and power rows are common
// to all chips; the Chip decides on the rest.
Table table(const Chip &chip)
{
    QList<Row> rows;
    if (chip.outputSwitch)
        rows << operation();
    rows << mask(0xD8, "ALERT_MASK", chip.alertMask);
    // An empty list means the chip has no gate mask to offer, so no row is made that would read
    // 0xD7.
    if (!chip.gateMask.isEmpty())
        rows << mask(0xD7, "GATE_MASK", chip.gateMask);
    rows << deviceSetup() << sampleCount();

    using Dock = DockWidgetDeviceConfig;
    // The two input-voltage limits name each other, which keeps the over-voltage warning above the
    // under-voltage one.
    rows << keptAbove(limit(0x57, "VIN_OV_WARN_LIMIT", "V", &Dock::groupBox_inputOverVoltageWarning), 0x58)
         << keptBelow(limit(0x58, "VIN_UV_WARN_LIMIT", "V", &Dock::groupBox_inputUnderVoltageWarning), 0x57);
    if (chip.outputUnderVoltage)
        rows << limit(0x43, "VOUT_UV_WARN_LIMIT", "V", &Dock::groupBox_outputUnderVoltageWarning);
    // Exactly one of the two rows goes in, and both use the same dock box. 0x5D is the standard
    // PMBus command, while 0xD3 lies in the manufacturer-specific range.
    rows << throughSetting(chip.standardInputCurrent
                               ? limit(0x5D, "IIN_OC_WARN_LIMIT", "A", &Dock::groupBox_inputOverCurrentWarning)
                               : limit(0xD3, "MFR_IIN_OC_WARN_LIMIT", "A", &Dock::groupBox_inputOverCurrentWarning));
    // The warning stays at or below the fault: the chip warns before it acts.
    rows << keptBelow(limit(0x51, "OT_WARN_LIMIT", chip.temperatureUnit, &Dock::groupBox_overTemperatureWarning), 0x4F)
         << keptAbove(limit(0x4F, "OT_FAULT_LIMIT", chip.temperatureUnit, &Dock::groupBox_overTemperatureFault), 0x51)
         << throughSetting(limit(0xD4, "MFR_PIN_OP_WARN_LIMIT", "W", &Dock::groupBox_inputOverPowerWarning));
    // Ordered like the input-voltage pair: 0xE3 is kept above 0xE4.
    if (chip.auxiliaryLimits)
        rows << keptAbove(limit(0xE3, "VAUX_OV_WARN_LIMIT", "V", &Dock::groupBox_auxiliaryOverVoltage), 0xE4)
             << keptBelow(limit(0xE4, "VAUX_UV_WARN_LIMIT", "V", &Dock::groupBox_auxiliaryUnderVoltage), 0xE3);
    return Table(rows);
}

// Picks the mask registers out of a built table, in row order: 0xD8 then 0xD7 for a hot-swap
// table, 0xD8 alone for either monitor. A further mask register would have to be added to the test
// here as well as to table().
QList<uint8_t> maskCommands(const Table &table)
{
    QList<uint8_t> masks;
    for (const Row &row : table.rows())
        if (row.command == 0xD8 || row.command == 0xD7)
            masks << row.command;
    return masks;
}

} // namespace firstGenRegisters
