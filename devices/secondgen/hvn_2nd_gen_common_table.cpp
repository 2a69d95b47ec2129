// hvn_2nd_gen_common: the registers the QP7410 and QP7420 pages read, one row each (see
// registerTable.h for the columns). A register is added here and nowhere else: the placement,
// the read after a restart, the state file's read, the read tick, the record's bindings, the
// composers and the order rules of the limits all walk these rows.
#include "hvn_2nd_gen_common.h"

#include "comboBoxChipValue.h"
#include "groupBoxAvgTelemetry.h"
#include "groupBoxOutputControl.h"
#include "groupBoxRegisterLimit.h"
#include "groupBoxSignedRegisterLimit.h"
#include "outputSwitch.h"

#include <PMBusLib.h>

#include <QChar>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMap>
#include <QSpinBox>

#include <vector>

namespace {

using Page = hvn_2nd_gen_common;
using Row = Page::Register;
using Choice = Row::Choice;
using Control = std::function<QWidget *(Page &)>;
using Controls = std::function<QList<QWidget *>(Page &)>;
using registerTable::Field;

// A control of the dock, or of the page's own form (the design and register pages).
template <class W>
Control dock(W *Ui_DockWidgetDeviceConfigGrp2::*member)
{
    return [member](Page &page) -> QWidget * {
        return page.deviceConfigDock ? page.deviceConfigDock->*member : nullptr;
    };
}

template <class W>
Control own(W *Ui_DeviceStackedWidgetGrp2::*member)
{
    return [member](Page &page) -> QWidget * { return page.*member; };
}

Controls each(const QList<Control> &controls)
{
    return [controls](Page &page) {
        QList<QWidget *> widgets;
        for (const Control &control : controls)
            widgets << control(page);
        return widgets;
    };
}

// A field of bits 'width' wide at shift, chosen by control.
Choice field(int shift, uint32_t width, Control control, std::vector<uint32_t> values = {})
{
    Choice choice;
    choice.field = Field{width, shift};
    choice.control = std::move(control);
    choice.values = std::move(values);
    return choice;
}

// A field whose choices stand each for the values toChoice gives it, and write the value
// fromChoice gives.
Choice field(int shift, uint32_t width, Control control, std::optional<int> (*toChoice)(uint32_t),
             uint32_t (*fromChoice)(int))
{
    Choice choice = field(shift, width, std::move(control));
    choice.toChoice = toChoice;
    choice.fromChoice = fromChoice;
    return choice;
}

// The same field on another page: shown the value, never composed from.
Choice mirror(int shift, uint32_t width, Control control, std::vector<uint32_t> values = {})
{
    Choice choice = field(shift, width, std::move(control), std::move(values));
    choice.mirror = true;
    return choice;
}

// ---- the binary read-outs of a register word ----------------------------------------------

QString binaryText(unsigned value)
{
    return QStringLiteral("0b") + QString::number(value, 2).rightJustified(8, QLatin1Char('0'));
}

std::function<void(Page &, uint32_t)> showsByte(QLineEdit *Ui_DockWidgetDeviceConfigGrp2::*line)
{
    return [line](Page &page, uint32_t value) {
        if (page.deviceConfigDock)
            (page.deviceConfigDock->*line)->setText(binaryText(value & 0xFFu));
    };
}

std::function<void(Page &, uint32_t)> showsWord(QLineEdit *Ui_DockWidgetDeviceConfigGrp2::*high,
                                                QLineEdit *Ui_DockWidgetDeviceConfigGrp2::*low)
{
    return [high, low](Page &page, uint32_t value) {
        if (!page.deviceConfigDock)
            return;
        (page.deviceConfigDock->*high)->setText(binaryText((value >> 8) & 0xFFu));
        (page.deviceConfigDock->*low)->setText(binaryText(value & 0xFFu));
    };
}

// ---- limits ----------------------------------------------------------------------------------

// The settings a current or a power limit is converted through: the chip scales its current and
// power by its current-limit range (DEVICE_SETUP bit 4) and the sense resistor it holds
// (IOUT_CAL_GAIN).
const QList<uint8_t> currentScale = {0xD9, 0x38};

QMap<uint8_t, Page::LimitBox> &limitBoxes()
{
    static QMap<uint8_t, Page::LimitBox> boxes;
    return boxes;
}

struct Limit
{
    uint8_t command;
    const char *name;
    uint8_t key;
    bool signedWord;
    quint16 codeMax;  // 0: a temperature box, over the chip's signed codes
    const char *unit;
    std::function<QGroupBox *(Page &)> box;
    Control twin;
    QList<uint8_t> through;
    QList<uint8_t> keptAbove;
    QList<uint8_t> keptBelow;
    Controls derived;
};

template <class Box>
std::function<QGroupBox *(Page &)> limitBox(Box *Ui_DockWidgetDeviceConfigGrp2::*member)
{
    return [member](Page &page) -> QGroupBox * {
        return page.deviceConfigDock ? page.deviceConfigDock->*member : nullptr;
    };
}

Row limitRow(const Limit &limit)
{
    Page::LimitBox box;
    box.command = limit.command;
    box.key = limit.key;
    box.signedWord = limit.signedWord;
    box.codeMax = limit.codeMax;
    box.unit = QString::fromUtf8(limit.unit);
    box.box = limit.box;
    limitBoxes().insert(limit.command, box);

    Row row;
    row.command = limit.command;
    row.name = limit.name;
    row.paths = registerTable::settingPaths | registerTable::Tick;
    row.through = limit.through;
    row.keptAbove = limit.keptAbove;
    row.keptBelow = limit.keptBelow;
    const auto group = limit.box;
    const Control twin = limit.twin;
    row.controls = [group, twin](Page &page) {
        QList<QWidget *> controls{group(page)};
        if (twin)
            controls << twin(page);
        return controls;
    };
    row.derived = limit.derived;
    const uint8_t command = limit.command;
    const char *const name = limit.name;
    row.read = [command, name](Page &page) { return page.readLimitRegister(*Page::limitBox(command), name); };
    return row;
}

const char *const volt = "V";
const char *const amp = "A";
const char *const watt = "W";
const char *const celsius = "\u00B0C";

// The limits in the order the placement sets their boxes up. The order rules: a limit names the
// limits it stays at or above (keptAbove) and at or below (keptBelow); a change of it lowers or
// raises them onto its value, in the order named. The temperature warning names none: it may be
// set above the fault, and only a change of the fault pulls the warning down.
QList<Row> limitRows()
{
    using D = Ui_DockWidgetDeviceConfigGrp2;
    using P = Ui_DeviceStackedWidgetGrp2;
    // What the design page derives from the IIN / IOUT threshold: the current-limit threshold
    // across the sense resistor, the breaker's (that times the ratio in force), and the current
    // limits over the resistor.
    const Controls currentLimits = each({own(&P::doubleSpinBox_currentLimitThreshold),
                                         own(&P::doubleSpinBox_minCurrentLimit), own(&P::doubleSpinBox_typCurrentLimit),
                                         own(&P::doubleSpinBox_maxCurrentLimit),
                                         own(&P::doubleSpinBox_circuitBreakerThreshold)});
    const QList<Limit> limits = {
        {0x5E, "POWER_GOOD_ON", 0x5E, false, 0x0FFF, volt, limitBox(&D::groupBox_inputPgoodOn), {}, {}, {0x5F}, {}, {}},
        {0x5F, "POWER_GOOD_OFF", 0x5F, false, 0x0FFF, volt, limitBox(&D::groupBox_inputPgoodOff), {}, {}, {}, {0x5E},
         {}},
        {0x57, "VIN_OV_WARN_LIMIT", 0x57, true, 0x0FFF, volt, limitBox(&D::groupBox_inputOverVoltageWarning), {}, {},
         {0x58}, {0x55}, {}},
        {0x58, "VIN_UV_WARN_LIMIT", 0x58, true, 0x0FFF, volt, limitBox(&D::groupBox_inputUnderVoltageWarning), {}, {},
         {0x59}, {0x57}, {}},
        {0x43, "VOUT_UV_WARN_LIMIT", 0x43, true, 0x0FFF, volt, limitBox(&D::groupBox_outputUnderVoltageWarning), {},
         {}, {}, {}, {}},
        {0x5D, "IIN_OC_WARN_LIMIT", 0x5D, true, 0x7FFF, amp, limitBox(&D::groupBox_inputOverCurrentWarning), {},
         currentScale, {}, {0x5B}, {}},
        {0xD4, "MFR_PIN_OP_WARN_LIMIT", 0xD4, false, 0xFFFF, watt, limitBox(&D::groupBox_inputOverPowerWarning), {},
         currentScale, {}, {0x68}, {}},
        {0x51, "OT_WARN_LIMIT", 0x51, true, 0, celsius, limitBox(&D::groupBox_overTemperatureWarning), {}, {}, {}, {},
         {}},
        {0x4F, "OT_FAULT_LIMIT", 0x4F, true, 0, celsius, limitBox(&D::groupBox_overTemperatureFault),
         own(&P::doubleSpinBox_OT_Threshold), {}, {0x51}, {}, {}},
        {0x35, "VIN_ON", 0x35, false, 0x0FFF, volt, limitBox(&D::groupBox_inputVinOn),
         own(&P::doubleSpinBox_VinOnThreshold), {}, {}, {}, {}},
        {0x59, "VIN_UV_FAULT_LIMIT", 0x59, false, 0x0FFF, volt, limitBox(&D::groupBox_inputUnderVoltageFault),
         own(&P::doubleSpinBox_uvloThreshold), {}, {}, {0x55, 0x58}, {}},
        {0xF1, "VIN_UV_FAULT_HYST", 0xF1, false, 0x0FFF, volt, limitBox(&D::groupBox_inputUnderVoltageFaultHysteresis),
         own(&P::doubleSpinBox_uvloHysteresis), {}, {}, {}, {}},
        {0x55, "VIN_OV_FAULT_LIMIT", 0x55, false, 0x0FFF, volt, limitBox(&D::groupBox_inputOverVoltageFault),
         own(&P::doubleSpinBox_ovloThreshold), {}, {0x59, 0x57}, {}, {}},
        {0xF0, "VIN_OV_FAULT_HYST", 0x55, false, 0x0FFF, volt, limitBox(&D::groupBox_inputOverVoltageFaultHysteresis),
         own(&P::doubleSpinBox_ovloHysteresis), {}, {}, {}, {}},
        {0x5B, "IIN_OC_FAULT_LIMIT", 0x5B, false, 0x7FFF, amp, limitBox(&D::groupBox_inputOutputOverCurrentFault),
         own(&P::doubleSpinBox_IinIoutThreshold), currentScale, {0x5D}, {}, currentLimits},
        {0x68, "POUT_OP_FAULT_LIMIT", 0x68, false, 0xFFFF, watt, limitBox(&D::groupBox_outputOverPowerFault),
         own(&P::doubleSpinBox_PoutThreshold), currentScale, {0xD4}, {}, {}},
        {0xEB, "OP_OL", 0xEB, false, 0x0FFF, watt, limitBox(&D::groupBox_OP_OL), {}, currentScale, {}, {}, {}},
        {0xEC, "OC_OL", 0xEC, false, 0x7FFF, amp, limitBox(&D::groupBox_OC_OL), {}, currentScale, {}, {}, {}},
        // Counted like READ_IIN, whose coefficients they take (buildCommandRangeMap).
        {0xF2, "ISENSE_HYSTERETIC_COMP_LOW_LIMIT", 0xF2, false, 0x7FFF, amp, limitBox(&D::groupBox_ISenseHystLow), {},
         currentScale, {}, {}, {}},
        {0xF3, "ISENSE_HYSTERETIC_COMP_HIGH_LIMIT", 0xF3, false, 0x7FFF, amp, limitBox(&D::groupBox_ISenseHystHigh),
         {}, currentScale, {}, {}, {}},
    };
    QList<Row> rows;
    for (const Limit &limit : limits)
        rows << limitRow(limit);
    return rows;
}

// ---- settings ------------------------------------------------------------------------------

using Reader = unsigned (*)(int *status, PMBusDeviceHandle handle);

// A setting the page reads as a word of fields: its controls are its fields' (mirrors among
// them) and others besides (a copy with a numbering of its own).
Row settingRow(uint8_t command, const char *name, Reader reader, QList<Choice> fields, QList<Control> besides = {},
               Controls derived = {}, std::function<void(Page &, uint32_t)> follows = {})
{
    Row row;
    row.command = command;
    row.name = name;
    row.paths = registerTable::settingPaths;
    row.fields = fields;
    QList<Control> controls;
    for (const Choice &choice : fields)
        controls << choice.control;
    row.controls = each(controls + besides);
    row.derived = std::move(derived);
    row.follows = std::move(follows);
    row.read = [command, reader](Page &page) { return page.readSetting(command, reader); };
    return row;
}

unsigned alertMask(int *status, PMBusDeviceHandle handle)
{
    return PMBusGetQP7410_ALERT_MASK(status, handle);
}
unsigned gpioMask(int *status, PMBusDeviceHandle handle)
{
    return PMBusGetQP7410_GPIO_MASK(status, handle);
}
unsigned deviceSetup(int *status, PMBusDeviceHandle handle)
{
    return PMBusGetQP7410_DEVICE_SETUP(status, handle);
}
unsigned faultResponse(int *status, PMBusDeviceHandle handle)
{
    return PMBusGetIOUT_OC_FAULT_RESPONSE(status, handle);
}
unsigned samplesForAvg(int *status, PMBusDeviceHandle handle)
{
    return PMBusGetQP7410_SAMPLES_FOR_AVG(status, handle);
}
unsigned conversionMode(int *status, PMBusDeviceHandle handle)
{
    return PMBusGetQP7410_CONVERSION_MODE(status, handle);
}
unsigned pwrConfig(int *status, PMBusDeviceHandle handle)
{
    return PMBusGetQP7410_MFR_SPECIFIC_PWR_CONFIG(status, handle);
}
unsigned gpioConfig(int *status, PMBusDeviceHandle handle)
{
    return PMBusGetQP7410_GPIO_CONFIG(status, handle);
}
unsigned warnOlDataConfig(int *status, PMBusDeviceHandle handle)
{
    return PMBusGetQP7410_WARN_OL_DATA_CONFIG(status, handle);
}
unsigned vinFaultResponse(int *status, PMBusDeviceHandle handle)
{
    return PMBusGetQP7410_VIN_UV_OV_FAULT_RESPONSE(status, handle);
}
unsigned auxSerialEnable(int *status, PMBusDeviceHandle handle)
{
    return PMBusGetQP7410_AUX_SERIAL_ENABLE(status, handle);
}
unsigned writeProtect(int *status, PMBusDeviceHandle handle)
{
    return PMBusGetQP7410_MFR_NON_VOLATILE_WRITE_PROTECT(status, handle);
}

// One bit per control, from bit 0 up; a null control leaves its bit out.
QList<Choice> bitsOf(const QList<Control> &controls)
{
    QList<Choice> bits;
    for (int bit = 0; bit < controls.size(); ++bit)
        if (controls[bit])
            bits << field(bit, 1, controls[bit]);
    return bits;
}

QList<Row> settingRows()
{
    using D = Ui_DockWidgetDeviceConfigGrp2;
    using P = Ui_DeviceStackedWidgetGrp2;
    QList<Row> rows;

    rows << settingRow(0xD8, "ALERT_MASK", alertMask,
                       bitsOf({dock(&D::comboBox_maskCircuitBreakerFault), dock(&D::comboBox_maskCommunicationFault),
                               dock(&D::comboBox_maskOverTemperatureFault),
                               dock(&D::comboBox_maskMOSFETDissipationFault),
                               dock(&D::comboBox_maskInputOverVoltageFault),
                               dock(&D::comboBox_maskInputUnderVoltageFault), dock(&D::comboBox_maskFETShortedFault),
                               dock(&D::comboBox_maskOutputCurrentFault), dock(&D::comboBox_maskOutputPowerFault),
                               dock(&D::comboBox_maskOverPowerWarn), dock(&D::comboBox_maskOverTemperatureWarn),
                               dock(&D::comboBox_maskPowerGoodIndicator), dock(&D::comboBox_maskInputOverVoltageWarn),
                               dock(&D::comboBox_maskInputUnderVoltageWarn),
                               dock(&D::comboBox_maskInputOutputCurrentWarn),
                               dock(&D::comboBox_maskOutputUnderVoltageWarn)}),
                       {}, {}, showsWord(&D::lineEdit_highByteValueD8h, &D::lineEdit_lowByteValueD8h));
    // Bit 7 has no control.
    rows << settingRow(0xE7, "GPIO_MASK", gpioMask,
                       bitsOf({dock(&D::comboBox_GPIOmaskCircuitBreakerFault),
                               dock(&D::comboBox_GPIOmaskCommunicationFault),
                               dock(&D::comboBox_GPIOmaskOverTemperatureFault),
                               dock(&D::comboBox_GPIOmaskMOSFETDissipationFault),
                               dock(&D::comboBox_GPIOmaskInputOverVoltageFault),
                               dock(&D::comboBox_GPIOmaskInputUnderVoltageFault),
                               dock(&D::comboBox_GPIOmaskFETShortedFault), Control(), dock(&D::comboBox_GPIOmaskOP_OL),
                               dock(&D::comboBox_GPIOmaskOC_OL), dock(&D::comboBox_GPIOmaskOverPowerWarn),
                               dock(&D::comboBox_GPIOmaskOverTemperatureWarn),
                               dock(&D::comboBox_GPIOmaskInputOverVoltageWarn),
                               dock(&D::comboBox_GPIOmaskInputUnderVoltageWarn),
                               dock(&D::comboBox_GPIOmaskInputOutputCurrentWarn),
                               dock(&D::comboBox_GPIOmaskOutputUnderVoltageWarn)}),
                       {}, {}, showsWord(&D::lineEdit_highByteValueE7h, &D::lineEdit_lowByteValueE7h));

    // Bit 1 chooses the register that holds the circuit-breaker ratio in force: this one's
    // (bit 3) or MFR_SPECIFIC_PWR_CONFIG's; the design page's ratio shows the one in force. Bit 4
    // is the current-limit range (0 the higher), which scales the current and power; bits 0 and 2
    // are written as 0.
    rows << settingRow(
        0xD9, "DEVICE_SETUP", deviceSetup,
        {field(1, 1, dock(&D::comboBox_CBConfiguration_RegD9hDeviceSetup)),
         field(3, 1, dock(&D::comboBox_CB_CLratio_RegD9hDeviceSetup)),
         field(4, 1, dock(&D::comboBox_currentLimitRange_RegD9hDeviceSetup)),
         field(5, 7, dock(&D::comboBox_numRetries_RegD9hDeviceSetup)),
         mirror(4, 1, own(&P::comboBox_currentLimitRange))},
        {own(&P::comboBox_circuitBreakerCurrentLimitRatio)}, each({own(&P::doubleSpinBox_circuitBreakerThreshold)}),
        [](Page &page, uint32_t value) {
            showsByte(&D::lineEdit_registerValueD9h)(page, value);
            page.showRatioInForce();
        });

    // In the register's steps of 20 nanoohms: the dock's and the design page's sense resistor,
    // and the dock's gain.
    Row gain;
    gain.command = 0x38;
    gain.name = "IOUT_CAL_GAIN";
    gain.paths = registerTable::settingPaths;
    gain.controls = each({dock(&D::doubleSpinBox_actualRs_IoutCalGain), dock(&D::doubleSpinBox_IOUT_CAL_GAIN),
                          own(&P::doubleSpinBox_actualRs)});
    gain.derived = each({own(&P::doubleSpinBox_rsPower), own(&P::doubleSpinBox_currentLimitThreshold),
                         own(&P::doubleSpinBox_minCurrentLimit), own(&P::doubleSpinBox_typCurrentLimit),
                         own(&P::doubleSpinBox_maxCurrentLimit)});
    gain.read = [](Page &page) { return page.readSenseResistor(); };
    rows << gain;

    Row offset;
    offset.command = 0x39;
    offset.name = "IOUT_CAL_OFFSET";
    offset.paths = registerTable::settingPaths;
    offset.controls = each({dock(&D::doubleSpinBox_IOUT_CAL_OFFSET)});
    offset.read = [](Page &page) { return page.readCurrentOffset(); };
    rows << offset;

    // Bits 7:6 are always 10; the timers' choices start at code 1. The design page derives the
    // fault, insertion and retry times from the timer.
    rows << settingRow(
        0x47, "IOUT_OC_FAULT_RESPONSE", faultResponse,
        {field(3, 7, dock(&D::comboBox_numRetries_Reg47hIout_OC_FaultResponse)),
         field(0, 7, dock(&D::comboBox_faultTimer_Reg47hIout_OC_FaultResponse), {1, 2, 3, 4, 5, 6, 7}),
         mirror(0, 7, own(&P::comboBox_faultTimer), {1, 2, 3, 4, 5, 6, 7})},
        {},
        each({own(&P::doubleSpinBox_faultTimeDelay), own(&P::doubleSpinBox_insertionDelay),
              own(&P::doubleSpinBox_retryCycleTime)}),
        showsByte(&D::lineEdit_registerValue47h));

    // The register page's sample count lists the counts the other way round: it follows the
    // dock's. Bits 9:8 convert the input energy (READ_EIN).
    rows << settingRow(
        0xDB, "SAMPLES_FOR_AVG", samplesForAvg,
        {field(0, 0xF, dock(&D::comboBox_numOfSamples_deviceConfig)), field(4, 1, dock(&D::comboBox_isenseCalDisable)),
         field(5, 1, dock(&D::comboBox_readEinDiode)), field(6, 1, dock(&D::comboBox_powerReadMode)),
         field(7, 1, dock(&D::comboBox_modeEIN_EOUT)), field(8, 3, dock(&D::comboBox_scalingEIN_EOUT)),
         field(10, 1, dock(&D::comboBox_tempADC_IIR_Filter)), field(11, 1, dock(&D::comboBox_vinADC_IIR_Filter)),
         field(12, 1, dock(&D::comboBox_currentADC_IIR_Filter)), field(13, 1, dock(&D::comboBox_voutADC_IIR_Filter)),
         field(14, 1, dock(&D::comboBox_vauxADC_IIR_Filter))},
        {[](Page &page) -> QWidget * {
            return page.groupBox_registerPage_averagedTelemetry
                       ? page.groupBox_registerPage_averagedTelemetry->comboBox_SAMPLES_FOR_AVERAGE
                       : nullptr;
        }},
        {}, [](Page &page, uint32_t value) {
            showsWord(&D::lineEdit_highByteValueDBh, &D::lineEdit_lowByteValueDBh)(page, value);
            // A box left without a choice does not send the signal the register page's count
            // follows when it had none before.
            if (page.groupBox_registerPage_averagedTelemetry && page.deviceConfigDock)
                comboBoxChipValue::showSameAs(page.groupBox_registerPage_averagedTelemetry->comboBox_SAMPLES_FOR_AVERAGE,
                                              page.deviceConfigDock->comboBox_numOfSamples_deviceConfig);
        });

    // Bits 4:2 choose the triggered analog mode: bit 2 says "triggered", bits 4:3 which one;
    // without bit 2 the chip converts as usual, whatever bits 4:3 hold.
    rows << settingRow(0xE3, "CONVERSION_MODE", conversionMode,
                       {field(7, 1, dock(&D::comboBox_sleepMode_RegE3hConversionMode)),
                        field(6, 1, dock(&D::comboBox_shortCycleMode_RegE3hConversionMode)),
                        field(5, 1, dock(&D::comboBox_MPPTMode_RegE3hConversionMode)),
                        field(2, 7, dock(&D::comboBox_triggeredAnalogMode_RegE3hConversionMode),
                              [](uint32_t mode) { return std::optional<int>((mode & 1u) ? int(mode >> 1) + 1 : 0); },
                              [](int choice) { return choice > 0 ? (uint32_t(choice - 1) << 1) | 1u : 0u; }),
                        field(1, 1, dock(&D::comboBox_AnalogOutputMode_RegE3hConversionMode)),
                        field(0, 1, dock(&D::comboBox_PrecisionCurrentLimit_RegE3hConversionMode))},
                       {}, {}, showsByte(&D::lineEdit_registerValueE3h));

    // Bits 5:0 are the MOSFET's power limit in the dock box's steps (3 W); the design page's
    // limit, and the power limits it derives, follow it.
    rows << settingRow(
        0xE4, "MFR_SPECIFIC_PWR_CONFIG", pwrConfig,
        {field(7, 1, dock(&D::comboBox_cb_clRatio_RegE4hMfrSpecificPwrConfig)),
         field(6, 1, dock(&D::comboBox_cbGlitchFilter_RegE4hMfrSpecificPwrConfig)),
         field(0, 0x3F, dock(&D::doubleSpinBox_MOSFET_Dissipation_RegE4hMfrSpecificPwrConfig))},
        {own(&P::doubleSpinBox_maxFetPowerLimit), own(&P::comboBox_circuitBreakerCurrentLimitRatio)},
        each({own(&P::doubleSpinBox_minPowerLimit), own(&P::doubleSpinBox_typPowerLimit),
              own(&P::doubleSpinBox_maxPowerLimit), own(&P::doubleSpinBox_circuitBreakerThreshold)}),
        [](Page &page, uint32_t value) {
            showsByte(&D::lineEdit_registerValueE4h)(page, value);
            // The design page hears of the dock's limit only through the dock's signal, which a
            // limit equal to the one the dock started from never sends.
            if (page.deviceConfigDock) {
                const double limit = page.deviceConfigDock->doubleSpinBox_MOSFET_Dissipation_RegE4hMfrSpecificPwrConfig
                                         ->value();
                if (page.doubleSpinBox_maxFetPowerLimit->value() != limit)
                    page.doubleSpinBox_maxFetPowerLimit->setValue(limit);
            }
            page.showRatioInForce();
        });

    // Bits 7:6 are the GPIO pins' levels, which the register page's status shows.
    rows << settingRow(0xE8, "GPIO_CONFIG", gpioConfig,
                       {field(5, 1, dock(&D::comboBox_GPIOconfigWatchdogLatchGPIO1)),
                        field(3, 3, dock(&D::comboBox_GPIOconfigFunctionGPIO1)),
                        field(2, 1, dock(&D::comboBox_GPIOconfigWatchdogLatchGPIO0)),
                        field(0, 3, dock(&D::comboBox_GPIOconfigFunctionGPIO0))},
                       {}, {}, showsByte(&D::lineEdit_registerValueE8h));
    rows << settingRow(0xE9, "WARN_OL_DATA_CONFIG", warnOlDataConfig,
                       {field(7, 1, dock(&D::comboBox_OP_OL)), field(6, 1, dock(&D::comboBox_OP_WARN)),
                        field(5, 1, dock(&D::comboBox_IOUT_OC_OL)), field(4, 1, dock(&D::comboBox_IOUT_OC_WARN))},
                       {}, {}, showsByte(&D::lineEdit_registerValueE9h));
    // One choice fills both response bits: 00 keeps operating, 11 latches off; either bit set
    // latches off.
    rows << settingRow(0xED, "VIN_UV_OV_FAULT_RESPONSE", vinFaultResponse,
                       {field(6, 3, dock(&D::comboBox_response_RegEDhMfrSpecificPwrConfig),
                              [](uint32_t response) { return std::optional<int>(response != 0 ? 1 : 0); },
                              [](int choice) { return choice > 0 ? 3u : 0u; })});
    rows << settingRow(0xEE, "AUX_SERIAL_ENABLE", auxSerialEnable,
                       {field(9, 0x7F, dock(&D::spinBox_addressAUXdevice)),
                        field(5, 1, dock(&D::comboBox_AUXErrorCheckByte)),
                        field(4, 1, dock(&D::comboBox_AUXAddressByte)),
                        field(0, 0xF, dock(&D::comboBox_TelemetryTypeOut))},
                       {}, {}, showsWord(&D::lineEdit_highByteValueEEh, &D::lineEdit_lowByteValueEEh));
    // Bit 0: the chip takes non-volatile writes, and the register page offers STORE_USER_ALL.
    rows << settingRow(0xEF, "MFR_NON_VOLATILE_WRITE_PROTECT", writeProtect,
                       {field(0, 1, dock(&D::comboBox_writeProtect_RegEFh))}, {}, {},
                       [](Page &page, uint32_t) { page.showStoreOffered(); });

    // The output switch: the register page's button and text (the block view follows the
    // record, outputSwitch). Not a setting a state file keeps.
    Row operation;
    operation.command = OperationCommand;
    operation.name = "OPERATION";
    operation.paths = registerTable::Placement | registerTable::Restart;
    operation.controls = [](Page &page) {
        if (!page.groupBox_registerPage_outputControl)
            return QList<QWidget *>();
        return QList<QWidget *>{page.groupBox_registerPage_outputControl->pushButton_OPERATION,
                                page.groupBox_registerPage_outputControl->lineEdit_OPERATION};
    };
    operation.read = [](Page &page) { return page.readOutputState(); };
    rows << operation;
    return rows;
}

} // namespace

const hvn_2nd_gen_common::Registers &hvn_2nd_gen_common::registers()
{
    static const Registers table(limitRows() + settingRows());
    return table;
}

const hvn_2nd_gen_common::LimitBox *hvn_2nd_gen_common::limitBox(uint8_t command)
{
    registers();
    const auto found = limitBoxes().constFind(command);
    return found == limitBoxes().constEnd() ? nullptr : &found.value();
}

Ui_groupBoxRegisterLimit *hvn_2nd_gen_common::limitBoxOf(uint8_t command)
{
    const LimitBox *limit = limitBox(command);
    QGroupBox *group = limit ? limit->box(*this) : nullptr;
    return group ? dynamic_cast<Ui_groupBoxRegisterLimit *>(group) : nullptr;
}
