// hvn_2nd_gen_common: the configuration registers of the dock, field slots and composers.
//
// Every field control change recomposes its whole register from all of the register's
// controls (composedFields: the table's encode), shows the value in binary and, once the page
// is ready, writes it. A field whose chip value no choice stands for enters as the chip holds
// it, so changing another field of the register keeps it; only a control that shows nothing at
// all stops the register from being shown or written, and a register the page's record has no
// value of is not written at all (refusesUnread). A write the chip refused is said in the event
// log, and the register's controls show again what the chip holds, as the read-back shows it
// (showConfigRegister), with the page's writes held (the controls' own slots run, so what
// depends on them follows the chip's value too).
#include "hvn_2nd_gen_common.h"

#include "MainWindow.h"
#include "comboBoxChipValue.h"
#include "pageWrite.h"
#include "readFailures.h"
#include "widget_utils.h"

#include <PMBusLib.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>

#include <cmath>
#include <iostream>
#include <optional>
#include <vector>

namespace {

// "0b" and at least eight binary digits, so a byte always shows all of its bits.
QString binaryText(unsigned value)
{
    return QStringLiteral("0b") + QString::number(value, 2).rightJustified(8, QLatin1Char('0'));
}

// Which functions of a GPIO the watchdog can latch: GPIO1's "Warn" and "Fault", GPIO0's
// "GPIO0 Overlimit".
bool gpio1Latches(int function)
{
    return function > 1;
}

bool gpio0Latches(int function)
{
    return function > 2;
}

// DEVICE_SETUP's own retry setting overrides IOUT_OC_FAULT_RESPONSE's unless it defers to it.
bool responseRetriesInForce(int deviceSetupRetries)
{
    return deviceSetupRetries == 0;
}

// OC_OL only acts with the precision current limit on.
bool ocOlActs(int precisionCurrentLimit)
{
    return precisionCurrentLimit == 1;
}

void showHint(MainWindow *mainWindow, const char *text, int timeoutMs)
{
    if (mainWindow && mainWindow->statusBar())
        mainWindow->statusBar()->showMessage(QString::fromLatin1(text), timeoutMs);
}

} // namespace

void hvn_2nd_gen_common::comboBox_GPIOconfigWatchdogLatchGPIO1Changed(int index)
{
    (void)index;
    writeGpioConfig();
}

void hvn_2nd_gen_common::comboBox_GPIOconfigFunctionGPIO1Changed(int index)
{
    if (!deviceConfigDock)
        return;
    QComboBox *latch = deviceConfigDock->comboBox_GPIOconfigWatchdogLatchGPIO1;
    // A user's choice of a function the watchdog cannot latch takes the latch back to
    // "Transparent"; a read-back shows the latch bit the chip holds.
    if (gpio1Latches(index)) {
        latch->setEnabled(true);
    } else {
        if (pageReady)
            latch->setCurrentIndex(0);
        latch->setEnabled(false);
    }
    writeGpioConfig();
}

void hvn_2nd_gen_common::comboBox_GPIOconfigWatchdogLatchGPIO0Changed(int index)
{
    (void)index;
    writeGpioConfig();
}

void hvn_2nd_gen_common::comboBox_GPIOconfigFunctionGPIO0Changed(int index)
{
    if (!deviceConfigDock)
        return;
    QComboBox *function = deviceConfigDock->comboBox_GPIOconfigFunctionGPIO0;
    QComboBox *latch = deviceConfigDock->comboBox_GPIOconfigWatchdogLatchGPIO0;
    // As for GPIO1, a read-back keeps the chip's bit.
    if (gpio0Latches(index)) {
        latch->setEnabled(true);
    } else {
        if (pageReady)
            latch->setCurrentIndex(0);
        latch->setEnabled(false);
    }
    if (function->currentText() == QLatin1String("VIN"))
        showHint(mainWindow, "Be sure to enable Analog Output Mode in Device Setup -> CONVERSION_MODE (E3h)", 20000);
    writeGpioConfig();
}

void hvn_2nd_gen_common::warnOLDataConfigE9hChanged(int index)
{
    (void)index;
    DockWidgetDeviceConfigGrp2 *d = deviceConfigDock;
    if (!d || refusesUnread(0xE9, "WARN_OL_DATA_CONFIG"))
        return;
    const std::optional<uint32_t> composed = composedFields(0xE9);
    if (!composed)
        return;
    const unsigned value = *composed & 0xFF;
    d->lineEdit_registerValueE9h->setText(binaryText(value));
    if (pageReady &&
        writes.send(
            "WARN_OL_DATA_CONFIG",
            [&](int *status) { PMBusSetQP7410_WARN_OL_DATA_CONFIG(status, deviceHandle, uint8_t(value)); },
            [this] { showConfigRegisterRead(0xE9); }, d->lineEdit_registerValueE9h))
        chipHolds.holds(0xE9, value);
}

void hvn_2nd_gen_common::spinBox_addressAUXdeviceChanged(int value)
{
    (void)value;
    writeAuxSerialEnable();
}

void hvn_2nd_gen_common::comboBox_AUXErrorCheckByteChanged(int index)
{
    (void)index;
    writeAuxSerialEnable();
}

void hvn_2nd_gen_common::comboBox_AUXAddressByteChanged(int index)
{
    (void)index;
    writeAuxSerialEnable();
}

void hvn_2nd_gen_common::comboBox_TelemetryTypeOutChanged(int index)
{
    (void)index;
    writeAuxSerialEnable();
}

void hvn_2nd_gen_common::doubleSpinBox_IOUT_CAL_OFFSETChanged(double value)
{
    if (!pageReady || refusesUnread(0x39, "IOUT_CAL_OFFSET"))
        return;
    const bool taken = writes.send(
        "IOUT_CAL_OFFSET", [&](int *status) { PMBusSetIOUT_CAL_OFFSET(status, deviceHandle, float(value)); },
                    [this] {
                        int status = 0;
                        const long double held = PMBusGetIOUT_CAL_OFFSET(&status, deviceHandle);
                        if (status != 0) {
                            readFailures::Tally::failed(QStringLiteral("IOUT_CAL_OFFSET"));
                            return;
                        }
                        readFailures::Tally::succeeded();
                        if (!deviceConfigDock)
                            return;
                        const ShowingChip shows(*this);
                        deviceConfigDock->doubleSpinBox_IOUT_CAL_OFFSET->setValue(double(held));
                    },
                    // Its unit stands beside the box.
                    pageWrite::WriteValue(deviceConfigDock ? deviceConfigDock->doubleSpinBox_IOUT_CAL_OFFSET : nullptr,
                                          QStringLiteral("A")));
    // The register holds the code nearest the offset, in the chip's own steps: the box shows
    // that code's value.
    const double held = valueOfWrittenCode(deviceHandle, 0x39, value);
    if (taken && deviceConfigDock && std::isfinite(held)) {
        const ShowingChip shows(*this);
        deviceConfigDock->doubleSpinBox_IOUT_CAL_OFFSET->setValue(held);
    }
}

void hvn_2nd_gen_common::numRetries_RegD9hChanged(int index)
{
    if (!deviceConfigDock)
        return;
    deviceConfigDock->comboBox_numRetries_Reg47hIout_OC_FaultResponse->setEnabled(responseRetriesInForce(index));
}

void hvn_2nd_gen_common::showFieldsOffered()
{
    DockWidgetDeviceConfigGrp2 *d = deviceConfigDock;
    if (!d)
        return;
    d->comboBox_GPIOconfigWatchdogLatchGPIO1->setEnabled(
        gpio1Latches(d->comboBox_GPIOconfigFunctionGPIO1->currentIndex()));
    d->comboBox_GPIOconfigWatchdogLatchGPIO0->setEnabled(
        gpio0Latches(d->comboBox_GPIOconfigFunctionGPIO0->currentIndex()));
    d->comboBox_numRetries_Reg47hIout_OC_FaultResponse->setEnabled(
        responseRetriesInForce(d->comboBox_numRetries_RegD9hDeviceSetup->currentIndex()));
    d->groupBox_OC_OL->setEnabled(ocOlActs(d->comboBox_PrecisionCurrentLimit_RegE3hConversionMode->currentIndex()));
}

void hvn_2nd_gen_common::Reg47hIout_OC_FaultResponseChanged(int index)
{
    (void)index;
    DockWidgetDeviceConfigGrp2 *d = deviceConfigDock;
    if (!d || refusesUnread(0x47, "IOUT_OC_FAULT_RESPONSE"))
        return;
    // Response bits 7:6 are always 10; a timer code without a choice (0) enters as the chip
    // holds it.
    const std::optional<uint32_t> composed = composedFields(0x47, 0x80u);
    if (!composed)
        return;
    const unsigned value = *composed & 0xFF;
    d->lineEdit_registerValue47h->setText(binaryText(value));
    if (pageReady && writes.send("IOUT_OC_FAULT_RESPONSE",
                                 [&](int *status) { PMBusSetIOUT_OC_FAULT_RESPONSE(status, deviceHandle, uint8_t(value)); },
                                 [this] { showConfigRegisterRead(0x47); }, d->lineEdit_registerValue47h))
        chipHolds.holds(0x47, value);
}

void hvn_2nd_gen_common::CBConfiguration_RegD9hChanged()
{
    // A choice of the user's runs on to the DEVICE_SETUP write (set_deviceSettings), which shows
    // the register in force once the chip took it; a read-back has the record hold the chip's
    // choice before the combo shows it.
    showRatioInForce();
}

std::optional<bool> hvn_2nd_gen_common::ratioInDeviceSetup() const
{
    if (!chipHolds.known(0xD9))
        return std::nullopt;
    return (chipHolds.setting(0xD9).value & 0x02u) != 0;
}

void hvn_2nd_gen_common::showRatioInForce()
{
    DockWidgetDeviceConfigGrp2 *d = deviceConfigDock;
    QComboBox *ratio = comboBox_circuitBreakerCurrentLimitRatio;
    // While the page has no value of both registers the design page's ratio shows none, whatever
    // the dock's ratio choices were given meanwhile (the ratio of the register not read would be
    // the form's).
    if (d && heldControls.state(ratio) == ChipHolds::Shown::Unread)
        shownValues::showOn(ratio, [ratio] { comboBoxChipValue::showNone(ratio); });
    const std::optional<bool> inSetup = ratioInDeviceSetup();
    if (!d || !inSetup)
        return;
    d->comboBox_cb_clRatio_RegE4hMfrSpecificPwrConfig->setEnabled(!*inSetup);
    d->comboBox_CB_CLratio_RegD9hDeviceSetup->setEnabled(*inSetup);
    // DEVICE_SETUP keeps the ratio in bit 3, MFR_SPECIFIC_PWR_CONFIG in bit 7.
    const uint8_t code = *inSetup ? 0xD9 : 0xE4;
    if (!chipHolds.known(code) || heldControls.state(ratio) == ChipHolds::Shown::Unread)
        return;
    // The record's ratio is shown: what the design page derives from it follows, and nothing is
    // written for it.
    const shownValues::Showing showing;
    ratio->setCurrentIndex(int((chipHolds.setting(code).value >> (*inSetup ? 3 : 7)) & 1u));
}

bool hvn_2nd_gen_common::chipAsleep() const
{
    return chipHolds.known(0xE3) && (chipHolds.setting(0xE3).value & 0x80u) != 0;
}

void hvn_2nd_gen_common::sleepMode_RegE3hChanged(int index)
{
    (void)index;
    // The user's choice is written first; what the page offers follows what the chip holds then
    // (a refused sleep leaves it converting), as it does for a read-back that finds it asleep.
    writeConversionMode();
    if (!deviceConfigDock)
        return;
    QAction *start = mainWindow->actionApplyConfig;
    QAction *telemetry = mainWindow->actionReset_sampling;
    if (chipAsleep()) {
        // A sleeping chip converts nothing: reading it would only log stale values.
        if (readTimer.isActive())
            stopReadBoard();
        if (energyMeter && checkBox_ein->isChecked())
            einEoutRead_TimerOnOff(0);
        start->setEnabled(false);
        telemetry->setEnabled(false);
        toolButton_telemetry->setEnabled(false);
    } else {
        if (hasChip() && currentWidget() != registerPage) {
            start->setEnabled(true);
            telemetry->setEnabled(true);
            toolButton_telemetry->setEnabled(true);
        }
        einEoutRead_TimerOnOff(checkBox_ein->checkState());
    }
}

void hvn_2nd_gen_common::shortCycleMode_RegE3hChanged(int index)
{
    (void)index;
    writeConversionMode();
}

void hvn_2nd_gen_common::MPPTMode_RegE3hChanged(int index)
{
    (void)index;
    writeConversionMode();
}

void hvn_2nd_gen_common::triggeredAnalogMode_RegE3hChanged(int index)
{
    (void)index;
    if (!deviceConfigDock)
        return;
    if (deviceConfigDock->comboBox_triggeredAnalogMode_RegE3hConversionMode->currentText().contains(
            QLatin1String("GPIO1")))
        showHint(mainWindow, "For GPIO1 trigger, be sure to set GPIO -> GPIO_CONFIG (E8h) -> GPIO1 Config to High",
                 15000);
    writeConversionMode();
}

void hvn_2nd_gen_common::AnalogOutputMode_RegE3hChanged(int index)
{
    if (index == 1)
        showHint(mainWindow, "For Analog Output Mode, be sure to set GPIO -> GPIO_CONFIG (E8h) -> GPIO0 Config to VIN",
                 20000);
    writeConversionMode();
}

void hvn_2nd_gen_common::PrecisionCurrentLimit_RegE3hChanged(int index)
{
    if (!deviceConfigDock)
        return;
    deviceConfigDock->groupBox_OC_OL->setEnabled(ocOlActs(index));
    writeConversionMode();
}

void hvn_2nd_gen_common::cb_clRatio_RegE4hChanged()
{
    DockWidgetDeviceConfigGrp2 *d = deviceConfigDock;
    if (!d)
        return;
    // The user's ratio reaches the design page when this register holds the ratio in force.
    if (ratioInDeviceSetup() == false)
        comboBox_circuitBreakerCurrentLimitRatio->setCurrentIndex(
            d->comboBox_cb_clRatio_RegE4hMfrSpecificPwrConfig->currentIndex());
    writePwrConfig();
}

void hvn_2nd_gen_common::cbGlitchFilter_RegE4hChanged(int index)
{
    (void)index;
    writePwrConfig();
}

void hvn_2nd_gen_common::doubleSpinBox_MOSFET_Dissipation_RegE4hChanged(double value)
{
    // The register holds the limit in the box's steps (3 W), coarser than its decimals: a value
    // between two steps is written as the nearest one, and the box, with the design page's
    // limit, shows that one. Setting it runs this slot again, which writes it.
    QDoubleSpinBox *soa =
        deviceConfigDock ? deviceConfigDock->doubleSpinBox_MOSFET_Dissipation_RegE4hMfrSpecificPwrConfig : nullptr;
    if (soa && soa->singleStep() > 0.0) {
        const double held = double(std::lround(value / soa->singleStep())) * soa->singleStep();
        if (soa->textFromValue(held) != soa->textFromValue(value)) {
            soa->setValue(held);
            if (soa->value() != value)
                return;
        }
    }
    doubleSpinBox_maxFetPowerLimit->setValue(value);
    writePwrConfig();
}

void hvn_2nd_gen_common::response_RegEDhChanged(int index)
{
    // One choice fills both response bits: 00 keeps operating, 11 latches off.
    if (index < 0 || refusesUnread(0xED, "VIN_UV_OV_FAULT_RESPONSE"))
        return;
    const std::optional<uint32_t> composed = composedFields(0xED);
    if (!composed)
        return;
    const uint8_t value = uint8_t(*composed);
    if (pageReady && writes.send("VIN_UV_OV_FAULT_RESPONSE",
                                 [&](int *status) { PMBusSetQP7410_VIN_UV_OV_FAULT_RESPONSE(status, deviceHandle, value); },
                                 [this] { showConfigRegisterRead(0xED); },
                                 deviceConfigDock ? deviceConfigDock->comboBox_response_RegEDhMfrSpecificPwrConfig
                                                  : nullptr))
        chipHolds.holds(0xED, value);
}

void hvn_2nd_gen_common::writeProtect_RegEFhChanged(int index)
{
    if (index < 0 || refusesUnread(0xEF, "MFR_NON_VOLATILE_WRITE_PROTECT"))
        return;
    const std::optional<uint32_t> composed = composedFields(0xEF);
    if (!composed)
        return;
    const uint8_t value = uint8_t(*composed);
    if (pageReady &&
        writes.send(
            "MFR_NON_VOLATILE_WRITE_PROTECT",
            [&](int *status) { PMBusSetQP7410_MFR_NON_VOLATILE_WRITE_PROTECT(status, deviceHandle, value); },
            [this] { showConfigRegisterRead(0xEF); },
            deviceConfigDock ? deviceConfigDock->comboBox_writeProtect_RegEFh : nullptr))
        chipHolds.holds(0xEF, value);
    showStoreOffered();
}

void hvn_2nd_gen_common::showStoreOffered()
{
    // Storing the settings is pointless while the chip refuses non-volatile writes: the button
    // follows the protection the chip holds, not a choice it has not taken.
    pushButton_registerPage_STORE_USER_ALL->setEnabled(chipHolds.known(0xEF) &&
                                                      (chipHolds.setting(0xEF).value & 1u) != 0);
}

void hvn_2nd_gen_common::doubleSpinBox_VinOnThresholdChanged(double value)
{
    (void)value;
}

void hvn_2nd_gen_common::writeGpioConfig()
{
    DockWidgetDeviceConfigGrp2 *d = deviceConfigDock;
    if (!d || refusesUnread(0xE8, "GPIO_CONFIG"))
        return;
    const std::optional<uint32_t> composed = composedFields(0xE8);
    if (!composed)
        return;
    const unsigned value = *composed & 0xFF;
    d->lineEdit_registerValueE8h->setText(binaryText(value));
    if (pageReady && writes.send("GPIO_CONFIG",
                                 [&](int *status) { PMBusSetQP7410_GPIO_CONFIG(status, deviceHandle, uint8_t(value)); },
                                 [this] { showConfigRegisterRead(0xE8); }, d->lineEdit_registerValueE8h))
        chipHolds.holds(0xE8, value);
}

void hvn_2nd_gen_common::writeAuxSerialEnable()
{
    DockWidgetDeviceConfigGrp2 *d = deviceConfigDock;
    if (!d || refusesUnread(0xEE, "AUX_SERIAL_ENABLE"))
        return;
    const std::optional<uint32_t> composed = composedFields(0xEE);
    if (!composed)
        return;
    const unsigned value = *composed & 0xFFFF;
    d->lineEdit_highByteValueEEh->setText(binaryText(value >> 8));
    d->lineEdit_lowByteValueEEh->setText(binaryText(value & 0xFF));
    if (pageReady && writes.send("AUX_SERIAL_ENABLE",
                                 [&](int *status) { PMBusSetQP7410_AUX_SERIAL_ENABLE(status, deviceHandle, uint16_t(value)); },
                                 [this] { showConfigRegisterRead(0xEE); },
                                 pageWrite::WriteValue::word(value, 2, chipHolds, 0xEE)))
        chipHolds.holds(0xEE, value);
}

void hvn_2nd_gen_common::writeConversionMode()
{
    DockWidgetDeviceConfigGrp2 *d = deviceConfigDock;
    if (!d || refusesUnread(0xE3, ownRegisterName("CONVERSION_MODE").constData()))
        return;
    const std::optional<uint32_t> composed = composedFields(0xE3);
    if (!composed)
        return;
    const unsigned value = *composed & 0xFF;
    d->lineEdit_registerValueE3h->setText(binaryText(value));
    if (!pageReady)
        return;
    std::cout << "Setting CONVERSION_MODE (E3h) to " << std::hex << value << std::dec << std::endl;
    // A refused mode is read back through the controls' own slots: a sleep that did not happen
    // must give the telemetry actions back, an OC_OL box follows the precision current limit (as
    // it does a put-back, followShownControls).
    if (writes.send(ownRegisterName("CONVERSION_MODE").constData(),
                    [&](int *status) { PMBusSetQP7410_CONVERSION_MODE(status, deviceHandle, uint8_t(value)); },
                    [this] { showConfigRegisterRead(0xE3); }, d->lineEdit_registerValueE3h))
        chipHolds.holds(0xE3, value);
}

void hvn_2nd_gen_common::writePwrConfig()
{
    DockWidgetDeviceConfigGrp2 *d = deviceConfigDock;
    if (!d || refusesUnread(0xE4, "MFR_SPECIFIC_PWR_CONFIG"))
        return;
    // The MOSFET limit counts in its box's steps; a box without a step has no code to give.
    const std::optional<uint32_t> composed = composedFields(0xE4);
    if (!composed)
        return;
    const unsigned value = *composed & 0xFF;
    d->lineEdit_registerValueE4h->setText(binaryText(value));
    if (pageReady &&
        writes.send(
            "MFR_SPECIFIC_PWR_CONFIG",
            [&](int *status) { PMBusSetQP7410_MFR_SPECIFIC_PWR_CONFIG(status, deviceHandle, uint8_t(value)); },
            [this] { showConfigRegisterRead(0xE4); }, d->lineEdit_registerValueE4h))
        chipHolds.holds(0xE4, value);
}
