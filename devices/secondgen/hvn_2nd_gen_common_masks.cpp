// hvn_2nd_gen_common: the alert and GPIO masks, SAMPLES_FOR_AVG, DEVICE_SETUP and the
// read-back of the masks and configuration registers into the dock.
//
// The read-backs take only what the chip answered: a failed read leaves its controls as they
// were, so no made-up value reaches the dock or, through the controls' own slots, the chip; it
// goes to standard error and to the read tally it belongs to, which tells the event log. A
// register that was read shows in its binary display what the chip holds, and each of its
// fields the chip's value: a value that no choice stands for is shown as it is
// (comboBoxChipValue), and a composer takes it as it is shown. A composer one of whose controls
// shows nothing at all writes and shows nothing: it would set bits the user never chose.
#include "hvn_2nd_gen_common.h"

#include "MainWindow.h"
#include "chipValueBox.h"
#include "comboBoxChipValue.h"
#include "groupBoxAvgTelemetry.h"
#include "pageWrite.h"
#include "readFailures.h"
#include "recordedScale.h"
#include "widget_utils.h"

#include <PMBusLib.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include <array>
#include <iostream>
#include <optional>

namespace {

QString binaryText(unsigned value)
{
    return QStringLiteral("0b") + QString::number(value, 2).rightJustified(8, QLatin1Char('0'));
}

void showWord(QLineEdit *high, QLineEdit *low, unsigned value)
{
    high->setText(binaryText((value >> 8) & 0xFF));
    low->setText(binaryText(value & 0xFF));
}

// A read of the chip's settings that came through, or not: standard error hears the status of
// one that failed, and the read tally it belongs to (the settings' run of the page, or the
// read-back of a refused write) tells the event log, once for a run of failures.
bool readCame(int status, const char *name)
{
    if (status == 0) {
        readFailures::Tally::succeeded(QString::fromLatin1(name));
        return true;
    }
    std::cerr << "Reading " << name << " failed (status " << status << "); its controls are left as they were."
              << std::endl;
    readFailures::Tally::failed(QString::fromLatin1(name));
    return false;
}

// A chip value that matches no item leaves the control without one, showing the value itself.
void setIndex(QComboBox *combo, int index)
{
    comboBoxChipValue::show(combo, index, index);
}

// IOUT_CAL_OFFSET as the record keeps it: in microamperes.
uint32_t offsetCode(long double amperes)
{
    return uint32_t(qRound64(double(amperes * 1e6L)));
}

void setBit(QComboBox *combo, unsigned value, int bit)
{
    setIndex(combo, int((value >> bit) & 1u));
}

// ALERT_MASK controls, by bit.
std::array<QComboBox *, 16> alertMaskControls(DockWidgetDeviceConfigGrp2 *d)
{
    return {{d->comboBox_maskCircuitBreakerFault, d->comboBox_maskCommunicationFault,
             d->comboBox_maskOverTemperatureFault, d->comboBox_maskMOSFETDissipationFault,
             d->comboBox_maskInputOverVoltageFault, d->comboBox_maskInputUnderVoltageFault,
             d->comboBox_maskFETShortedFault, d->comboBox_maskOutputCurrentFault,
             d->comboBox_maskOutputPowerFault, d->comboBox_maskOverPowerWarn, d->comboBox_maskOverTemperatureWarn,
             d->comboBox_maskPowerGoodIndicator, d->comboBox_maskInputOverVoltageWarn,
             d->comboBox_maskInputUnderVoltageWarn, d->comboBox_maskInputOutputCurrentWarn,
             d->comboBox_maskOutputUnderVoltageWarn}};
}

// GPIO_MASK controls, by bit; bit 7 has none.
std::array<QComboBox *, 16> gpioMaskControls(DockWidgetDeviceConfigGrp2 *d)
{
    return {{d->comboBox_GPIOmaskCircuitBreakerFault, d->comboBox_GPIOmaskCommunicationFault,
             d->comboBox_GPIOmaskOverTemperatureFault, d->comboBox_GPIOmaskMOSFETDissipationFault,
             d->comboBox_GPIOmaskInputOverVoltageFault, d->comboBox_GPIOmaskInputUnderVoltageFault,
             d->comboBox_GPIOmaskFETShortedFault, nullptr, d->comboBox_GPIOmaskOP_OL, d->comboBox_GPIOmaskOC_OL,
             d->comboBox_GPIOmaskOverPowerWarn, d->comboBox_GPIOmaskOverTemperatureWarn,
             d->comboBox_GPIOmaskInputOverVoltageWarn, d->comboBox_GPIOmaskInputUnderVoltageWarn,
             d->comboBox_GPIOmaskInputOutputCurrentWarn, d->comboBox_GPIOmaskOutputUnderVoltageWarn}};
}

// The mask word from its controls, one bit each; false while a control has no item.
bool composeMask(const std::array<QComboBox *, 16> &controls, std::array<int, 16> &flags, unsigned &word)
{
    word = 0;
    for (int bit = 0; bit < 16; ++bit) {
        flags[bit] = 0;
        if (!controls[bit])
            continue;
        const std::optional<int> index = comboBoxChipValue::shownIndex(controls[bit]);
        if (!index)
            return false;
        flags[bit] = *index & 1;
        word += unsigned(*index & 1) << bit;
    }
    word &= 0xFFFF;
    return true;
}

// After a refused mask write: the mask as the chip holds it, in its controls, with the page's
// writes held (each control's slot recomposes the word and shows it). A failed read leaves
// them as they are.
void readBackMask(hvn_2nd_gen_common *page, uint8_t code, const char *name,
                  uint16_t (*read)(int *, PMBusDeviceHandle), const std::array<QComboBox *, 16> &controls)
{
    int status = 0;
    const uint16_t held = read(&status, page->deviceHandle);
    if (!readCame(status, name))
        return;
    page->chipHolds.holds(code, held);
    const hvn_2nd_gen_common::ShowingChip shows(*page);
    for (int bit = 15; bit >= 0; --bit)
        if (controls[bit])
            setBit(controls[bit], held, bit);
}

// The configuration registers showConfigRegister spreads over controls, in the order the
// read-back reads them (IOUT_CAL_GAIN and IOUT_CAL_OFFSET, plain numbers, come after the first).
struct ConfigRegister
{
    uint8_t code;
    const char *name;
    unsigned (*read)(int *status, PMBusDeviceHandle handle);
};

const ConfigRegister configRegisters[] = {
    {0xD9, "DEVICE_SETUP", [](int *s, PMBusDeviceHandle h) { return unsigned(PMBusGetQP7410_DEVICE_SETUP(s, h)); }},
    {0x47, "IOUT_OC_FAULT_RESPONSE",
     [](int *s, PMBusDeviceHandle h) { return unsigned(PMBusGetIOUT_OC_FAULT_RESPONSE(s, h)); }},
    {0xDB, "SAMPLES_FOR_AVG",
     [](int *s, PMBusDeviceHandle h) { return unsigned(PMBusGetQP7410_SAMPLES_FOR_AVG(s, h)); }},
    {0xE3, "CONVERSION_MODE",
     [](int *s, PMBusDeviceHandle h) { return unsigned(PMBusGetQP7410_CONVERSION_MODE(s, h)); }},
    {0xE4, "MFR_SPECIFIC_PWR_CONFIG",
     [](int *s, PMBusDeviceHandle h) { return unsigned(PMBusGetQP7410_MFR_SPECIFIC_PWR_CONFIG(s, h)); }},
    {0xE8, "GPIO_CONFIG", [](int *s, PMBusDeviceHandle h) { return unsigned(PMBusGetQP7410_GPIO_CONFIG(s, h)); }},
    {0xE9, "WARN_OL_DATA_CONFIG",
     [](int *s, PMBusDeviceHandle h) { return unsigned(PMBusGetQP7410_WARN_OL_DATA_CONFIG(s, h)); }},
    {0xED, "VIN_UV_OV_FAULT_RESPONSE",
     [](int *s, PMBusDeviceHandle h) { return unsigned(PMBusGetQP7410_VIN_UV_OV_FAULT_RESPONSE(s, h)); }},
    {0xEE, "AUX_SERIAL_ENABLE",
     [](int *s, PMBusDeviceHandle h) { return unsigned(PMBusGetQP7410_AUX_SERIAL_ENABLE(s, h)); }},
    {0xEF, "MFR_NON_VOLATILE_WRITE_PROTECT",
     [](int *s, PMBusDeviceHandle h) { return unsigned(PMBusGetQP7410_MFR_NON_VOLATILE_WRITE_PROTECT(s, h)); }},
};


// The dock's controls of each configuration register showConfigRegister shows (its own, not the
// design or register page's that follow them, nor the raw words, which stay empty until composed).
QList<QWidget *> configControls(DockWidgetDeviceConfigGrp2 *d, uint8_t code)
{
    switch (code) {
    case 0xD9:
        return {d->comboBox_CBConfiguration_RegD9hDeviceSetup, d->comboBox_CB_CLratio_RegD9hDeviceSetup,
                d->comboBox_currentLimitRange_RegD9hDeviceSetup, d->comboBox_numRetries_RegD9hDeviceSetup};
    case 0x47:
        return {d->comboBox_numRetries_Reg47hIout_OC_FaultResponse, d->comboBox_faultTimer_Reg47hIout_OC_FaultResponse};
    case 0xDB:
        return {d->comboBox_vauxADC_IIR_Filter,  d->comboBox_voutADC_IIR_Filter, d->comboBox_currentADC_IIR_Filter,
                d->comboBox_vinADC_IIR_Filter,   d->comboBox_tempADC_IIR_Filter, d->comboBox_numOfSamples_deviceConfig,
                d->comboBox_isenseCalDisable,    d->comboBox_readEinDiode,       d->comboBox_powerReadMode,
                d->comboBox_modeEIN_EOUT,        d->comboBox_scalingEIN_EOUT};
    case 0xE3:
        return {d->comboBox_sleepMode_RegE3hConversionMode,       d->comboBox_shortCycleMode_RegE3hConversionMode,
                d->comboBox_MPPTMode_RegE3hConversionMode,        d->comboBox_triggeredAnalogMode_RegE3hConversionMode,
                d->comboBox_AnalogOutputMode_RegE3hConversionMode, d->comboBox_PrecisionCurrentLimit_RegE3hConversionMode};
    case 0xE4:
        return {d->comboBox_cb_clRatio_RegE4hMfrSpecificPwrConfig, d->comboBox_cbGlitchFilter_RegE4hMfrSpecificPwrConfig,
                d->doubleSpinBox_MOSFET_Dissipation_RegE4hMfrSpecificPwrConfig};
    case 0xE8:
        return {d->comboBox_GPIOconfigWatchdogLatchGPIO1, d->comboBox_GPIOconfigFunctionGPIO1,
                d->comboBox_GPIOconfigWatchdogLatchGPIO0, d->comboBox_GPIOconfigFunctionGPIO0};
    case 0xE9:
        return {d->comboBox_OP_OL, d->comboBox_OP_WARN, d->comboBox_IOUT_OC_OL, d->comboBox_IOUT_OC_WARN};
    case 0xED:
        return {d->comboBox_response_RegEDhMfrSpecificPwrConfig};
    case 0xEE:
        return {d->spinBox_addressAUXdevice, d->comboBox_AUXErrorCheckByte, d->comboBox_AUXAddressByte,
                d->comboBox_TelemetryTypeOut};
    case 0xEF:
        return {d->comboBox_writeProtect_RegEFh};
    default:
        return {};
    }
}

} // namespace

void hvn_2nd_gen_common::showRegistersFromRecord()
{
    DockWidgetDeviceConfigGrp2 *d = deviceConfigDock;
    if (!d || !hasChip())
        return;
    // The masks and the configuration registers, with the design page's copies of their fields.
    for (QComboBox *combo : alertMaskControls(d))
        heldControls.shows(0xD8, {combo});
    for (QComboBox *combo : gpioMaskControls(d))
        heldControls.shows(0xE7, {combo});
    for (const ConfigRegister &reg : configRegisters)
        heldControls.shows(reg.code, configControls(d, reg.code));
    heldControls.shows(0xD9, {comboBox_currentLimitRange, comboBox_circuitBreakerCurrentLimitRatio});
    // The design page's ratio shows the one in force, DEVICE_SETUP's or MFR_SPECIFIC_PWR_CONFIG's.
    heldControls.shows(0xE4, {comboBox_circuitBreakerCurrentLimitRatio, doubleSpinBox_maxFetPowerLimit});
    heldControls.shows(0x47, {comboBox_faultTimer});
    if (groupBox_registerPage_averagedTelemetry)
        heldControls.shows(0xDB, {groupBox_registerPage_averagedTelemetry->comboBox_SAMPLES_FOR_AVERAGE});
    // The sense resistor and the offset, in the dock and on the design page.
    heldControls.shows(0x38, {d->doubleSpinBox_actualRs_IoutCalGain, d->doubleSpinBox_IOUT_CAL_GAIN,
                              doubleSpinBox_actualRs});
    heldControls.shows(0x39, {d->doubleSpinBox_IOUT_CAL_OFFSET});
    // The design page's twins of the dock's limit boxes (the boxes themselves are bound as their
    // ranges are set up, readAllDeviceSettings).
    heldControls.shows(0x35, {doubleSpinBox_VinOnThreshold});
    heldControls.shows(0x59, {doubleSpinBox_uvloThreshold});
    heldControls.shows(0xF1, {doubleSpinBox_uvloHysteresis});
    heldControls.shows(0x55, {doubleSpinBox_ovloThreshold});
    heldControls.shows(0xF0, {doubleSpinBox_ovloHysteresis});
    heldControls.shows(0x5B, {doubleSpinBox_IinIoutThreshold});
    heldControls.shows(0x68, {doubleSpinBox_PoutThreshold});
    heldControls.shows(0x4F, {doubleSpinBox_OT_Threshold});
    // What the design page derives from them: the current-limit threshold is the IIN / IOUT
    // threshold across the sense resistor, the breaker's that times the ratio in force, and the
    // current limits that over the resistor; the power limits follow the MOSFET's (E4h).
    for (QWidget *derived : {static_cast<QWidget *>(doubleSpinBox_currentLimitThreshold),
                             static_cast<QWidget *>(doubleSpinBox_minCurrentLimit),
                             static_cast<QWidget *>(doubleSpinBox_typCurrentLimit),
                             static_cast<QWidget *>(doubleSpinBox_maxCurrentLimit)})
        heldControls.derives(derived, {0x5B, 0x38});
    heldControls.derives(doubleSpinBox_circuitBreakerThreshold, {0x5B, 0x38, 0xD9, 0xE4});
    heldControls.derives(doubleSpinBox_rsPower, {0x38});
    for (QWidget *derived : {doubleSpinBox_minPowerLimit, doubleSpinBox_typPowerLimit, doubleSpinBox_maxPowerLimit})
        heldControls.derives(derived, {0xE4});
}

void hvn_2nd_gen_common::set_SAMPLES_FOR_AVG_ToBoard(int unused)
{
    (void)unused;
    DockWidgetDeviceConfigGrp2 *d = deviceConfigDock;
    if (!d)
        return;
    struct Field
    {
        QComboBox *combo;
        unsigned mask;
        int shift;
    };
    const Field fields[] = {
        {d->comboBox_numOfSamples_deviceConfig, 0xF, 0}, {d->comboBox_isenseCalDisable, 1, 4},
        {d->comboBox_readEinDiode, 1, 5},                {d->comboBox_powerReadMode, 1, 6},
        {d->comboBox_modeEIN_EOUT, 1, 7},                {d->comboBox_scalingEIN_EOUT, 3, 8},
        {d->comboBox_tempADC_IIR_Filter, 1, 10},         {d->comboBox_vinADC_IIR_Filter, 1, 11},
        {d->comboBox_currentADC_IIR_Filter, 1, 12},      {d->comboBox_voutADC_IIR_Filter, 1, 13},
        {d->comboBox_vauxADC_IIR_Filter, 1, 14},
    };
    unsigned word = 0;
    for (const Field &field : fields) {
        const std::optional<int> index = comboBoxChipValue::shownIndex(field.combo);
        if (!index)
            return;
        word += (unsigned(*index) & field.mask) << field.shift;
    }
    showWord(d->lineEdit_highByteValueDBh, d->lineEdit_lowByteValueDBh, word);
    if (!pageReady)
        return;
    // The controls show again what the chip holds, once the refused choice has reached the
    // register page's sample count (the two follow each other, and the refused count is still
    // on its way from one to the other when this slot returns).
    const bool taken = writes.send(
        "QP7410_SAMPLES_FOR_AVG",
        [&](int *status) { PMBusSetQP7410_SAMPLES_FOR_AVG(status, deviceHandle, uint16_t(word)); },
        writes.later(this, [this] { showConfigRegisterRead(0xDB); }),
        pageWrite::WriteValue::word(word, 2, chipHolds, 0xDB));
    if (!taken)
        return;
    // The energy tick converts with the scaling the chip holds from now on.
    chipHolds.holds(0xDB, word);
    std::cout << ">> PMBusQP7410_SAMPLES_FOR_AVG is set to " << std::hex << word << std::dec << std::endl;
}

QList<StateFileReader::Composed> hvn_2nd_gen_common::composedStateFileRegisters()
{
    DockWidgetDeviceConfigGrp2 *d = deviceConfigDock;
    if (!d)
        return {};
    // The ratio is a field of DEVICE_SETUP or of MFR_SPECIFIC_PWR_CONFIG, as the chip's
    // DEVICE_SETUP says; one the page does not know is left to the file's own element.
    const std::optional<bool> ratioInSetup = ratioInDeviceSetup();
    const QString ratio = comboBox_circuitBreakerCurrentLimitRatio->objectName();
    QComboBox *range = d->comboBox_currentLimitRange_RegD9hDeviceSetup;
    StateFileReader::Composed setup;
    setup.fields = {{range->objectName(), range}, {comboBox_currentLimitRange->objectName(), range}};
    if (ratioInSetup == true)
        setup.fields << qMakePair(ratio, static_cast<QWidget *>(d->comboBox_CB_CLratio_RegD9hDeviceSetup));
    setup.compose = [this] { set_deviceSettings(); };

    QDoubleSpinBox *mosfet = d->doubleSpinBox_MOSFET_Dissipation_RegE4hMfrSpecificPwrConfig;
    StateFileReader::Composed power;
    power.fields = {{doubleSpinBox_maxFetPowerLimit->objectName(), mosfet}};
    if (ratioInSetup == false)
        power.fields << qMakePair(ratio, static_cast<QWidget *>(d->comboBox_cb_clRatio_RegE4hMfrSpecificPwrConfig));
    // Through the MOSFET limit's own slot: it puts the limit on the register's steps and the
    // design page's limit on it, then writes the register.
    power.compose = [this, mosfet] { doubleSpinBox_MOSFET_Dissipation_RegE4hChanged(mosfet->value()); };

    return {setup, power, composedOfChoices(alertMaskControls(d), [this] { set_masking_ToBoard(); })};
}

void hvn_2nd_gen_common::set_masking_ToBoard()
{
    DockWidgetDeviceConfigGrp2 *d = deviceConfigDock;
    if (!d)
        return;
    // While the page's record has no value of ALERT_MASK (never read), a word from the controls
    // would write made-up bits over the chip's, whatever they show meanwhile (no choice, or those
    // a state file put there). Nothing is written; the mask is read again, which shows the chip's
    // choices once it answers. (A page without a chip has no dock.)
    if (pageReady && chipHolds.shown(0xD8) == ChipHolds::Shown::Unread) {
        writes.refuseUnreadMask("ALERT_MASK", [this, d] { readBackMask(this, 0xD8, "ALERT_MASK", PMBusGetQP7410_ALERT_MASK, alertMaskControls(d)); });
        return;
    }
    std::array<int, 16> f{};
    unsigned word = 0;
    if (!composeMask(alertMaskControls(d), f, word))
        return;
    if (pageReady &&
        writes.send(
            "ALERT_MASK",
            [&](int *status) {
                int cleared = 0;
                PMBusSetQP7140_ALERT_MASK_Flags(&cleared, status, deviceHandle, f[0], f[1], f[2], f[3], f[4], f[5],
                                                f[6], f[7], f[8], f[9], f[10], f[11], f[12], f[13], f[14], f[15]);
            },
            [this, d] { readBackMask(this, 0xD8, "ALERT_MASK", PMBusGetQP7410_ALERT_MASK, alertMaskControls(d)); },
            pageWrite::WriteValue::word(word, 2, chipHolds, 0xD8)))
        chipHolds.holds(0xD8, word);
    // What the controls show: the chip's word, once a refused one was put back.
    if (composeMask(alertMaskControls(d), f, word))
        showWord(d->lineEdit_highByteValueD8h, d->lineEdit_lowByteValueD8h, word);
}

void hvn_2nd_gen_common::set_GPIOmasking_ToBoard()
{
    DockWidgetDeviceConfigGrp2 *d = deviceConfigDock;
    if (!d)
        return;
    // As for ALERT_MASK.
    if (pageReady && chipHolds.shown(0xE7) == ChipHolds::Shown::Unread) {
        writes.refuseUnreadMask("GPIO_MASK", [this, d] { readBackMask(this, 0xE7, "GPIO_MASK", PMBusGetQP7410_GPIO_MASK, gpioMaskControls(d)); });
        return;
    }
    std::array<int, 16> flags{};
    unsigned word = 0;
    if (!composeMask(gpioMaskControls(d), flags, word))
        return;
    showWord(d->lineEdit_highByteValueE7h, d->lineEdit_lowByteValueE7h, word);
    if (pageReady &&
        writes.send("GPIO_MASK", [&](int *status) { PMBusSetQP7410_GPIO_MASK(status, deviceHandle, uint16_t(word)); },
                    [this, d] { readBackMask(this, 0xE7, "GPIO_MASK", PMBusGetQP7410_GPIO_MASK, gpioMaskControls(d)); },
                    pageWrite::WriteValue::word(word, 2, chipHolds, 0xE7)))
        chipHolds.holds(0xE7, word);
}

void hvn_2nd_gen_common::set_deviceSettings()
{
    DockWidgetDeviceConfigGrp2 *d = deviceConfigDock;
    if (!d)
        return;
    // Read as the chip's own tool does before every DEVICE_SETUP write; bits 0 and 2 are
    // written as 0 all the same. What it says of the current-limit range (bit 4) tells whether
    // the write changes the range.
    int readStatus = 0;
    const unsigned held = PMBusGetQP7410_DEVICE_SETUP(&readStatus, deviceHandle);

    // Each field as the control shows it, a value without a choice too: changing one field
    // keeps the others as the chip holds them.
    const int configuration = comboBoxChipValue::shownIndex(d->comboBox_CBConfiguration_RegD9hDeviceSetup).value_or(-1);
    QComboBox *ratioInForce = configuration == 1
                                  ? static_cast<QComboBox *>(d->comboBox_CB_CLratio_RegD9hDeviceSetup)
                                  : static_cast<QComboBox *>(d->comboBox_cb_clRatio_RegE4hMfrSpecificPwrConfig);
    const int ratio = comboBoxChipValue::shownIndex(ratioInForce).value_or(-1);
    const int range = comboBoxChipValue::shownIndex(d->comboBox_currentLimitRange_RegD9hDeviceSetup).value_or(-1);
    const int retries = comboBoxChipValue::shownIndex(d->comboBox_numRetries_RegD9hDeviceSetup).value_or(-1);

    // The design page's ratio follows the dock's at once while the page shows what the chip holds;
    // a choice of the user's reaches it once the chip took it (showRatioInForce below), so that
    // the design page hands it to the register the chip then has in force, not the one before.
    if (!pageReady && ratio >= 0 && ratio < comboBox_circuitBreakerCurrentLimitRatio->count())
        comboBox_circuitBreakerCurrentLimitRatio->setCurrentIndex(ratio);
    if (range >= 0 && range < comboBox_currentLimitRange->count())
        comboBox_currentLimitRange->setCurrentIndex(range);
    if (configuration < 0 || ratio < 0 || range < 0 || retries < 0)
        return;

    const unsigned value = ((unsigned(retries) & 7u) * 32u + (unsigned(range) & 1u) * 16u +
                            (unsigned(ratio) & 1u) * 8u + (configuration == 1 ? 2u : 0u)) &
                           0xFF;
    d->lineEdit_registerValueD9h->setText(binaryText(value));
    // Like every other composer: while the page is being built (or shows what the chip holds)
    // the register is only shown, never sent back to the chip. A refused setting is put back in
    // the dock's controls; the design page's, linked to them, follow.
    if (!pageReady)
        return;
    if (!writes.send("QP7410_DEVICE_SETUP",
                         [&](int *status) { PMBusSetQP7410_DEVICE_SETUP(status, deviceHandle, uint8_t(value)); },
                         [this] { showConfigRegisterRead(0xD9); }, d->lineEdit_registerValueD9h))
        return;
    chipHolds.holds(0xD9, value);
    showRatioInForce();
    // A range the chip held before that went unread may have been the other one.
    if (readStatus != 0 || ((held >> 4) & 1u) != (unsigned(range) & 1u))
        recordedScale::chipTookSetting(this, "The current-limit range");
    // The chip took the range, and nothing else: an IIN / IOUT threshold beyond it is told.
    clampIinIoutThresholdToCurrentLimit();
}

void hvn_2nd_gen_common::readMasksToGui()
{
    DockWidgetDeviceConfigGrp2 *d = deviceConfigDock;
    if (!d)
        return;
    // The controls show what the chip holds; their slots must not send it back, half-read.
    const ShowingChip shows(*this);

    int status = 0;
    std::array<int, 16> f{};
    const uint16_t alertWord =
        PMBusGetQP7140_ALERT_MASK_Flags(nullptr, &status, deviceHandle, &f[0], &f[1], &f[2], &f[3], &f[4], &f[5],
                                        &f[6], &f[7], &f[8], &f[9], &f[10], &f[11], &f[12], &f[13], &f[14], &f[15]);
    const bool alertCame = readCame(status, "ALERT_MASK");
    if (!alertCame)
        chipHolds.lost(0xD8);
    if (alertCame) {
        chipHolds.holds(0xD8, alertWord);
        const std::array<QComboBox *, 16> alert = alertMaskControls(d);
        unsigned word = 0;
        for (int bit = 15; bit >= 0; --bit) {
            setIndex(alert[bit], f[bit] ? 1 : 0);
            word |= (f[bit] ? 1u : 0u) << bit;
        }
        showWord(d->lineEdit_highByteValueD8h, d->lineEdit_lowByteValueD8h, word);
    }

    status = 0;
    const uint16_t gpio = PMBusGetQP7410_GPIO_MASK(&status, deviceHandle);
    const bool gpioCame = readCame(status, "GPIO_MASK");
    if (!gpioCame)
        chipHolds.lost(0xE7);
    if (gpioCame) {
        chipHolds.holds(0xE7, gpio);
        const std::array<QComboBox *, 16> controls = gpioMaskControls(d);
        for (int bit = 15; bit >= 0; --bit)
            if (controls[bit])
                setBit(controls[bit], gpio, bit);
        showWord(d->lineEdit_highByteValueE7h, d->lineEdit_lowByteValueE7h, gpio);
    }
}

void hvn_2nd_gen_common::readConfigRegistersToGui()
{
    DockWidgetDeviceConfigGrp2 *d = deviceConfigDock;
    if (!d)
        return;
    // As for the masks: each control's slot recomposes its register from controls some of
    // which are not read yet, so nothing may be written while they are set.
    const ShowingChip shows(*this);
    QStringList scaleNotRead;
    for (const ConfigRegister &reg : configRegisters) {
        int status = 0;
        const unsigned value = reg.read(&status, deviceHandle);
        const bool came = readCame(status, reg.name);
        if (came) {
            chipHolds.holds(reg.code, value);
            showConfigRegister(reg.code, value);
        } else {
            chipHolds.lost(reg.code);
        }
        if (reg.code != 0xD9)
            continue;
        if (!came)
            scaleNotRead << QStringLiteral("QP7410_DEVICE_SETUP");

        // Without valid coefficients the codes of IOUT_CAL_GAIN and IOUT_CAL_OFFSET say nothing the
        // page could show: they are unknown, not read as numbers the chip never held.
        if (!chipHolds.coefficientsValid(0x38)) {
            chipHolds.lost(0x38);
            for (QDoubleSpinBox *box : {d->doubleSpinBox_actualRs_IoutCalGain, d->doubleSpinBox_IOUT_CAL_GAIN})
                recordedScale::holdWithoutCoefficients(box, box, nullptr, QStringLiteral("IOUT_CAL_GAIN"));
        } else {
            status = 0;
            const long double gain = PMBusGetQP7410_IOUT_CAL_GAIN(&status, deviceHandle);
            if (readCame(status, "IOUT_CAL_GAIN")) {
                chipHolds.holds(0x38, senseResistorCode(gain));
                showSenseResistor(gain);
            } else {
                // Never read, the boxes would show the form's 5000 and 0.1 mΩ as the chip's
                // resistor: they show no value and take no input, as IOUT_CAL_OFFSET's does. Read
                // before, they keep the last value the chip held, greyed (the record's).
                chipHolds.lost(0x38);
                scaleNotRead << QStringLiteral("IOUT_CAL_GAIN");
            }
        }

        if (!chipHolds.coefficientsValid(0x39)) {
            QDoubleSpinBox *box = d->doubleSpinBox_IOUT_CAL_OFFSET;
            recordedScale::holdWithoutCoefficients(box, box, nullptr, QStringLiteral("IOUT_CAL_OFFSET"));
        } else {
            status = 0;
            QDoubleSpinBox *box = d->doubleSpinBox_IOUT_CAL_OFFSET;
            const long double offset = PMBusGetIOUT_CAL_OFFSET(&status, deviceHandle);
            const bool offsetCame = readCame(status, "IOUT_CAL_OFFSET");
            // A box never read shows no value; one read before keeps the last value the chip was
            // known to hold, greyed, until a read comes through.
            if (offsetCame) {
                chipValueBox::show(box, double(offset), QStringLiteral("IOUT_CAL_OFFSET"), QStringLiteral("A"));
                chipHolds.holds(0x39, offsetCode(offset));
            } else {
                chipHolds.lost(0x39);
            }
        }
    }
    // These reads run when the chip may hold other settings than the page shows (it reloaded
    // them, was preset, or the page is being set up): a range or sense resistor that did not
    // come back is no scale to go on with.
    showScaleRead(scaleNotRead);
}

void hvn_2nd_gen_common::showScaleRead(const QStringList &unread)
{
    if (!deviceConfigDock)
        return;
    // What the page shows of them is the record's: the last the chip was known to hold, greyed,
    // no scale to compute with, until a read of them comes through.
    const char *const setting = "The current-limit range and the sense resistor";
    if (unread.isEmpty()) {
        recordedScale::scaleReadAgain(this, setting, true);
        return;
    }
    // Read before, the settings show the last values known, greyed; never read, none.
    const bool readBefore = (!unread.contains(QStringLiteral("QP7410_DEVICE_SETUP")) ||
                             chipHolds.shown(0xD9) != ChipHolds::Shown::Unread) &&
                            (!unread.contains(QStringLiteral("IOUT_CAL_GAIN")) ||
                             chipHolds.shown(0x38) != ChipHolds::Shown::Unread);
    recordedScale::scaleUnread(this, setting, unread, readBefore);
}

bool hvn_2nd_gen_common::readScaleRegister(uint8_t command, uint32_t *value)
{
    if (!deviceConfigDock)
        return false;
    int status = 0;
    if (command == 0xD9) {
        *value = unsigned(PMBusGetQP7410_DEVICE_SETUP(&status, deviceHandle)) & 0xFFu;
    } else if (command == 0x38) {
        const long double ohms = PMBusGetQP7410_IOUT_CAL_GAIN(&status, deviceHandle);
        *value = senseResistorCode(ohms);
    } else {
        return false;
    }
    return status == 0;
}

uint32_t hvn_2nd_gen_common::senseResistorCode(long double ohms)
{
    return uint32_t(qRound64(double(ohms / 2e-8L)));
}

void hvn_2nd_gen_common::showSenseResistor(long double ohms)
{
    DockWidgetDeviceConfigGrp2 *d = deviceConfigDock;
    if (!d)
        return;
    // The sense-resistor boxes span the resistors the board can carry; a resistance beyond them
    // is said, not shown as the nearest end. The dock's box hands its value to the gain box (and
    // the design page's to the dock's), so the gain box is set last: it shows the chip's own
    // register, in steps of 20 nanoohms, whatever the resistor boxes could show.
    const double milliohms = double(ohms * 1000.0L);
    doubleSpinBox_actualRs->setValue(milliohms);
    chipValueBox::show(d->doubleSpinBox_actualRs_IoutCalGain, milliohms,
                       QStringLiteral("IOUT_CAL_GAIN (the sense resistor)"), QStringLiteral("mΩ"));
    d->doubleSpinBox_IOUT_CAL_GAIN->setValue(double(ohms / 2e-8L));
}

void hvn_2nd_gen_common::showConfigRegisterRead(uint8_t code)
{
    for (const ConfigRegister &reg : configRegisters) {
        if (reg.code != code)
            continue;
        int status = 0;
        const unsigned held = reg.read(&status, deviceHandle);
        if (!readCame(status, reg.name))
            return;
        chipHolds.holds(code, held);
        const ShowingChip shows(*this);
        showConfigRegister(code, held);
        return;
    }
}

void hvn_2nd_gen_common::showConfigRegister(uint8_t code, unsigned value)
{
    DockWidgetDeviceConfigGrp2 *d = deviceConfigDock;
    if (!d)
        return;
    switch (code) {
    case 0xD9:
        setBit(d->comboBox_CBConfiguration_RegD9hDeviceSetup, value, 1);
        setBit(d->comboBox_CB_CLratio_RegD9hDeviceSetup, value, 3);
        setBit(d->comboBox_currentLimitRange_RegD9hDeviceSetup, value, 4);
        setBit(comboBox_circuitBreakerCurrentLimitRatio, value, 3);
        setBit(comboBox_currentLimitRange, value, 4);
        setIndex(d->comboBox_numRetries_RegD9hDeviceSetup, int((value >> 5) & 7u));
        d->lineEdit_registerValueD9h->setText(binaryText(value & 0xFF));
        break;
    case 0x47:
        setIndex(d->comboBox_numRetries_Reg47hIout_OC_FaultResponse, int((value >> 3) & 7u));
        // The timer's choices start at code 1. The design page's timer, which numbers them
        // alike, is given the value too: it follows the dock's by its signal, which neither a
        // box left without a choice nor one that already showed the chip's choice sends.
        for (QComboBox *timer : {static_cast<QComboBox *>(d->comboBox_faultTimer_Reg47hIout_OC_FaultResponse),
                                 static_cast<QComboBox *>(comboBox_faultTimer)})
            comboBoxChipValue::show(timer, int(value & 7u) - 1, long(value & 7u));
        d->lineEdit_registerValue47h->setText(binaryText(value & 0xFFu));
        break;
    case 0xDB:
        setBit(d->comboBox_vauxADC_IIR_Filter, value, 14);
        setBit(d->comboBox_voutADC_IIR_Filter, value, 13);
        setBit(d->comboBox_currentADC_IIR_Filter, value, 12);
        setBit(d->comboBox_vinADC_IIR_Filter, value, 11);
        setBit(d->comboBox_tempADC_IIR_Filter, value, 10);
        setIndex(d->comboBox_numOfSamples_deviceConfig, int(value & 0xFu));
        // The register page's count follows the dock's by its signal, which a box left without a
        // choice does not send when it had none before.
        if (groupBox_registerPage_averagedTelemetry)
            comboBoxChipValue::showSameAs(groupBox_registerPage_averagedTelemetry->comboBox_SAMPLES_FOR_AVERAGE,
                                          d->comboBox_numOfSamples_deviceConfig);
        setBit(d->comboBox_isenseCalDisable, value, 4);
        setBit(d->comboBox_readEinDiode, value, 5);
        setBit(d->comboBox_powerReadMode, value, 6);
        setBit(d->comboBox_modeEIN_EOUT, value, 7);
        setIndex(d->comboBox_scalingEIN_EOUT, int((value >> 8) & 3u));
        showWord(d->lineEdit_highByteValueDBh, d->lineEdit_lowByteValueDBh, value & 0xFFFFu);
        break;
    case 0xE3:
        setBit(d->comboBox_sleepMode_RegE3hConversionMode, value, 7);
        setBit(d->comboBox_shortCycleMode_RegE3hConversionMode, value, 6);
        setBit(d->comboBox_MPPTMode_RegE3hConversionMode, value, 5);
        setIndex(d->comboBox_triggeredAnalogMode_RegE3hConversionMode,
                 (value & 0x04u) ? int((value >> 3) & 3u) + 1 : 0);
        setBit(d->comboBox_AnalogOutputMode_RegE3hConversionMode, value, 1);
        setBit(d->comboBox_PrecisionCurrentLimit_RegE3hConversionMode, value, 0);
        d->lineEdit_registerValueE3h->setText(binaryText(value & 0xFFu));
        break;
    case 0xE4: {
        setBit(d->comboBox_cb_clRatio_RegE4hMfrSpecificPwrConfig, value, 7);
        setBit(d->comboBox_cbGlitchFilter_RegE4hMfrSpecificPwrConfig, value, 6);
        QDoubleSpinBox *soa = d->doubleSpinBox_MOSFET_Dissipation_RegE4hMfrSpecificPwrConfig;
        soa->setValue(double(value & 0x3Fu) * soa->singleStep());
        // The design page's MOSFET power limit hears of the dock's only through the dock's
        // signal, which a limit equal to the one the dock started from never sends: it would
        // keep its design default while the chip holds another limit.
        if (doubleSpinBox_maxFetPowerLimit->value() != soa->value())
            doubleSpinBox_maxFetPowerLimit->setValue(soa->value());
        d->lineEdit_registerValueE4h->setText(binaryText(value & 0xFFu));
        break;
    }
    case 0xE8:
        setBit(d->comboBox_GPIOconfigWatchdogLatchGPIO1, value, 5);
        setIndex(d->comboBox_GPIOconfigFunctionGPIO1, int((value >> 3) & 3u));
        setBit(d->comboBox_GPIOconfigWatchdogLatchGPIO0, value, 2);
        setIndex(d->comboBox_GPIOconfigFunctionGPIO0, int(value & 3u));
        d->lineEdit_registerValueE8h->setText(binaryText(value & 0xFFu));
        break;
    case 0xE9:
        setBit(d->comboBox_OP_OL, value, 7);
        setBit(d->comboBox_OP_WARN, value, 6);
        setBit(d->comboBox_IOUT_OC_OL, value, 5);
        setBit(d->comboBox_IOUT_OC_WARN, value, 4);
        d->lineEdit_registerValueE9h->setText(binaryText(value & 0xFFu));
        break;
    case 0xED:
        setIndex(d->comboBox_response_RegEDhMfrSpecificPwrConfig, (value & 0xC0u) ? 1 : 0);
        break;
    case 0xEE:
        d->spinBox_addressAUXdevice->setValue(int((value >> 9) & 0x7Fu));
        setBit(d->comboBox_AUXErrorCheckByte, value, 5);
        setBit(d->comboBox_AUXAddressByte, value, 4);
        setIndex(d->comboBox_TelemetryTypeOut, int(value & 0xFu));
        showWord(d->lineEdit_highByteValueEEh, d->lineEdit_lowByteValueEEh, value & 0xFFFFu);
        break;
    case 0xEF:
        setBit(d->comboBox_writeProtect_RegEFh, value, 0);
        break;
    default:
        break;
    }
}
