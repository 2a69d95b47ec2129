// Every write a chip page makes for its user, refused by the chip: the real main window in this
// process places each page kind from the simulator's default board (virtual port 0), and each
// row of a table changes one control that writes the chip while the simulator refuses that
// command. The event log must say the write failed (never that it was set), naming the value
// tried and what the chip still holds, the chip must hold what it held, and every control of the
// page, its dock and its coefficient editor must show what it showed before, which is what the
// chip holds. Taken, the same change writes its register and no other. A freshly placed page's
// limit boxes show what the chip holds, and a read that fails is told. Built twice, so that the
// halves run side by side (REFUSED_WRITES_GROUP): tst_refused_writes_grp1 with the first
// generation's pages, the value a refusal names and the failed reads, tst_refused_writes_grp2
// with the second generation's pages; each places the limit boxes of its own pages.
#include "BaseDeviceStackedWidget.h"
#include "Dialog_coefficient.h"
#include "MainWindow.h"
#include "ModalAnswerer.h"
#include "RefusedWriteLines.h"
#include "ShellTreeSupport.h"
#include "WindowWritesBench.h"
#include "chipPages.h"
#include "hvn_1st_gen_common.h"
#include "hvn_2nd_gen_common.h"
#include "sim_launcher.h"

#include <PMBusLib.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#ifndef REFUSED_WRITES_GROUP
#error "REFUSED_WRITES_GROUP (1 or 2) chooses the tables this program runs"
#endif

using namespace writetest;

namespace {

// What the user does to the control: choose another item (amount items on), move a slider
// (amount positions; back the other way at the end of its range), change a number (amount in
// its units; likewise) or press a button.
enum Action { Pick, Slide, Nudge, Press };

// How the simulator refuses the command: a data byte after it (a write; reads of the same
// register still answer) or the command byte itself (a send-byte command, which has no data;
// for a register, its reads are refused as well, so that nothing can be read back).
enum Refusal { DataRefused, CommandRefused };

struct Write
{
    const char *model;
    const char *reg;  // as the event log names it
    int command;
    Refusal refusal;
    Root root;
    const char *control;
    Action action;
    double amount;
    // A dock choice the control needs first, made with the chip taking it (the choice that
    // enables the control, as a user makes it): its name and index.
    const char *prepare = nullptr;
    int prepareIndex = 0;
};

#if REFUSED_WRITES_GROUP == 1
std::vector<Write> hotSwapRows()
{
    return {
        {"QP7140", "VIN_OV_WARN_LIMIT", 0x57, DataRefused, Dock, "groupBox_inputOverVoltageWarning", Slide, 1},
        {"QP7140", "VIN_UV_WARN_LIMIT", 0x58, DataRefused, Dock, "groupBox_inputUnderVoltageWarning", Slide, -1},
        {"QP7140", "VOUT_UV_WARN_LIMIT", 0x43, DataRefused, Dock, "groupBox_outputUnderVoltageWarning", Slide, -1},
        {"QP7140", "MFR_IIN_OC_WARN_LIMIT", 0xD3, DataRefused, Dock, "groupBox_inputOverCurrentWarning", Slide, 1},
        {"QP7140", "OT_WARN_LIMIT", 0x51, DataRefused, Dock, "groupBox_overTemperatureWarning", Slide, -1},
        {"QP7140", "OT_FAULT_LIMIT", 0x4F, DataRefused, Dock, "groupBox_overTemperatureFault", Slide, 1},
        {"QP7140", "MFR_PIN_OP_WARN_LIMIT", 0xD4, DataRefused, Dock, "groupBox_inputOverPowerWarning", Slide, 1},
        {"QP7140", "SAMPLES_FOR_AVG", 0xDB, DataRefused, Dock, "comboBox_numOfSamples", Pick, 1},
        {"QP7140", "SAMPLES_FOR_AVG", 0xDB, DataRefused, Page, "comboBox_SAMPLES_FOR_AVERAGE", Pick, 1},
        {"QP7140", "ALERT_MASK", 0xD8, DataRefused, Dock, "comboBox_maskCircuitBreakerFault", Pick, 1},
        {"QP7140", "ALERT_MASK", 0xD8, DataRefused, Dock, "comboBox_maskCommunicationFault", Pick, 1},
        {"QP7140", "ALERT_MASK", 0xD8, DataRefused, Dock, "comboBox_maskOverTemperatureFault", Pick, 1},
        {"QP7140", "ALERT_MASK", 0xD8, DataRefused, Dock, "comboBox_maskInputPowerFault", Pick, 1},
        {"QP7140", "ALERT_MASK", 0xD8, DataRefused, Dock, "comboBox_maskInputOverVoltageFault", Pick, 1},
        {"QP7140", "ALERT_MASK", 0xD8, DataRefused, Dock, "comboBox_maskInputUnderVoltageFault", Pick, 1},
        {"QP7140", "ALERT_MASK", 0xD8, DataRefused, Dock, "comboBox_maskFETfailFault", Pick, 1},
        {"QP7140", "ALERT_MASK", 0xD8, DataRefused, Dock, "comboBox_maskOverPowerLimitWarn", Pick, 1},
        {"QP7140", "ALERT_MASK", 0xD8, DataRefused, Dock, "comboBox_maskOverTemperatureWarn", Pick, 1},
        {"QP7140", "ALERT_MASK", 0xD8, DataRefused, Dock, "comboBox_maskPowerGood", Pick, 1},
        {"QP7140", "ALERT_MASK", 0xD8, DataRefused, Dock, "comboBox_maskInputOverVoltageWarn", Pick, 1},
        {"QP7140", "ALERT_MASK", 0xD8, DataRefused, Dock, "comboBox_maskInputUnderVoltageWarn", Pick, 1},
        {"QP7140", "ALERT_MASK", 0xD8, DataRefused, Dock, "comboBox_maskInputCurrentLimitWarn", Pick, 1},
        {"QP7140", "ALERT_MASK", 0xD8, DataRefused, Dock, "comboBox_maskOutputUnderVoltageWarn", Pick, 1},
        // "Gate Mask": the alert bit stays, the gate bit is refused.
        {"QP7140", "GATE_MASK", 0xD7, DataRefused, Dock, "comboBox_maskCircuitBreakerFault", Pick, 2},
        {"QP7140", "GATE_MASK", 0xD7, DataRefused, Dock, "comboBox_maskOverTemperatureFault", Pick, 2},
        {"QP7140", "GATE_MASK", 0xD7, DataRefused, Dock, "comboBox_maskInputPowerFault", Pick, 2},
        {"QP7140", "GATE_MASK", 0xD7, DataRefused, Dock, "comboBox_maskInputOverVoltageFault", Pick, 2},
        {"QP7140", "GATE_MASK", 0xD7, DataRefused, Dock, "comboBox_maskInputUnderVoltageFault", Pick, 2},
        {"QP7140", "DEVICE_SETUP", 0xD9, DataRefused, Dock, "comboBox_currentLimitThreshold_deviceConfig", Pick, 1},
        {"QP7140", "DEVICE_SETUP", 0xD9, DataRefused, Dock, "comboBox_circuitBreakerThreshold_deviceConfig", Pick, 1},
        {"QP7140", "DEVICE_SETUP", 0xD9, DataRefused, Dock, "comboBox_numRetries", Pick, 1},
        {"QP7140", "DEVICE_SETUP", 0xD9, DataRefused, Page, "comboBox_currentLimitThreshold", Pick, 1},
        {"QP7140", "DEVICE_SETUP", 0xD9, DataRefused, Page, "comboBox_circuitBreakerThreshold", Pick, 1},
        {"QP7140", "DEVICE_SETUP", 0xD9, DataRefused, Editor, "comboBox_currentLimitThreshold", Pick, 1},
        {"QP7140", "OPERATION", 0x01, DataRefused, Page, "toolButton_deviceOnOff", Press, 0},
        {"QP7140", "OPERATION", 0x01, DataRefused, Page, "pushButton_OPERATION", Press, 0},
        {"QP7140", "CLEAR_FAULTS", 0x03, CommandRefused, Page, "pushButton_CLEAR_FAULTS", Press, 0},
        {"QP7140", "CLEAR_PIN_PEAK", 0xD6, CommandRefused, Page, "pushButton_clearPinPeak", Press, 0},
        {"QP7140", "CLEAR_PIN_PEAK", 0xD6, CommandRefused, Page, "pushButton_registerPage_CLEAR_PIN_PEAK", Press, 0},
        // The QP7140I limits the input current with the standard command.
        {"QP7140I", "IIN_OC_WARN_LIMIT", 0x5D, DataRefused, Dock, "groupBox_inputOverCurrentWarning", Slide, 1},
        // QP7240: no pin-strapped circuit breaker, no coefficient editor.
        {"QP7240", "DEVICE_SETUP", 0xD9, DataRefused, Dock, "comboBox_currentLimitThreshold_deviceConfig", Pick, 1},
        {"QP7240", "DEVICE_SETUP", 0xD9, DataRefused, Page, "comboBox_circuitBreakerThreshold", Pick, 1},
        {"QP7250", "VIN_OV_WARN_LIMIT", 0x57, DataRefused, Dock, "groupBox_inputOverVoltageWarning", Slide, 1},
        {"QP7250", "OT_FAULT_LIMIT", 0x4F, DataRefused, Dock, "groupBox_overTemperatureFault", Slide, 1},
        {"QP7250", "SAMPLES_FOR_AVG", 0xDB, DataRefused, Dock, "comboBox_numOfSamples", Pick, 1},
        {"QP7250", "ALERT_MASK", 0xD8, DataRefused, Dock, "comboBox_maskOverTemperatureFault", Pick, 1},
        {"QP7250", "DEVICE_SETUP", 0xD9, DataRefused, Dock, "comboBox_currentLimitThreshold_deviceConfig", Pick, 1},
        {"QP7250", "DEVICE_SETUP", 0xD9, DataRefused, Dock, "comboBox_numRetries", Pick, 1},
        {"QP7250", "DEVICE_SETUP", 0xD9, DataRefused, Page, "comboBox_currentLimitThreshold", Pick, 1},
        // "Reset to Default Mask" with a mask away from its default, which the chip keeps.
        {"QP7140", "ALERT_MASK", 0xD8, DataRefused, Dock, "pushButton_faultMasking", Press, 0,
         "comboBox_maskOverTemperatureFault", 1},
        {"QP7250", "ALERT_MASK", 0xD8, DataRefused, Dock, "pushButton_faultMasking", Press, 0,
         "comboBox_maskOverTemperatureFault", 1},
    };
}

std::vector<Write> monitorRows()
{
    std::vector<Write> rows;
    for (const char *model : {"QP7310", "QP7320"}) {
        const bool qp7310 = QString(model) == QLatin1String("QP7310");
        const std::vector<Write> common = {
            {model, "VIN_OV_WARN_LIMIT", 0x57, DataRefused, Dock, "groupBox_inputOverVoltageWarning", Slide, 1},
            {model, "VIN_UV_WARN_LIMIT", 0x58, DataRefused, Dock, "groupBox_inputUnderVoltageWarning", Slide, -1},
            {model, "MFR_IIN_OC_WARN_LIMIT", 0xD3, DataRefused, Dock, "groupBox_inputOverCurrentWarning", Slide, 1},
            {model, "OT_WARN_LIMIT", 0x51, DataRefused, Dock, "groupBox_overTemperatureWarning", Slide, -1},
            {model, "OT_FAULT_LIMIT", 0x4F, DataRefused, Dock, "groupBox_overTemperatureFault", Slide, 1},
            {model, "MFR_PIN_OP_WARN_LIMIT", 0xD4, DataRefused, Dock, "groupBox_inputOverPowerWarning", Slide, 1},
            {model, "SAMPLES_FOR_AVG", 0xDB, DataRefused, Dock, "comboBox_numOfSamples", Pick, 1},
            {model, "SAMPLES_FOR_AVG", 0xDB, DataRefused, Page, "comboBox_SAMPLES_FOR_AVERAGE", Pick, 1},
            {model, "ALERT_MASK", 0xD8, DataRefused, Dock, "comboBox_maskOverTemperatureFault", Pick, 1},
            {model, "ALERT_MASK", 0xD8, DataRefused, Dock, "comboBox_maskCommunicationFault", Pick, 1},
            {model, "ALERT_MASK", 0xD8, DataRefused, Dock, "comboBox_maskOverPowerLimitWarn", Pick, 1},
            {model, "ALERT_MASK", 0xD8, DataRefused, Dock, "comboBox_maskOverTemperatureWarn", Pick, 1},
            {model, "ALERT_MASK", 0xD8, DataRefused, Dock, "comboBox_maskInputOverVoltageWarn", Pick, 1},
            {model, "ALERT_MASK", 0xD8, DataRefused, Dock, "comboBox_maskInputUnderVoltageWarn", Pick, 1},
            {model, "ALERT_MASK", 0xD8, DataRefused, Dock, "comboBox_maskInputCurrentLimitWarn", Pick, 1},
            {model, "DEVICE_SETUP", 0xD9, DataRefused, Dock, "comboBox_currentLimitThreshold_deviceConfig", Pick, 1},
            {model, "DEVICE_SETUP", 0xD9, DataRefused, Page, "comboBox_currentLimitThreshold", Pick, 1},
            {model, "CLEAR_FAULTS", 0x03, CommandRefused, Page, "pushButton_CLEAR_FAULTS", Press, 0},
            {model, "CLEAR_PIN_PEAK", 0xD6, CommandRefused, Page, "pushButton_clearPinPeak", Press, 0},
            {model, "CLEAR_PIN_PEAK", 0xD6, CommandRefused, Page, "pushButton_registerPage_CLEAR_PIN_PEAK", Press, 0},
        };
        rows.insert(rows.end(), common.begin(), common.end());
        if (qp7310) {
            const std::vector<Write> own = {
                {model, "ALERT_MASK", 0xD8, DataRefused, Dock, "pushButton_faultMasking", Press, 0,
                 "comboBox_maskOverTemperatureWarn", 1},
                {model, "VAUX_OV_WARN_LIMIT", 0xE3, DataRefused, Dock, "groupBox_auxiliaryOverVoltage", Slide, 1},
                {model, "VAUX_UV_WARN_LIMIT", 0xE4, DataRefused, Dock, "groupBox_auxiliaryUnderVoltage", Slide, -1},
                {model, "ALERT_MASK", 0xD8, DataRefused, Dock, "comboBox_maskAuxOverVoltageWarn", Pick, 1},
                {model, "ALERT_MASK", 0xD8, DataRefused, Dock, "comboBox_maskAuxUnderVoltageWarn", Pick, 1},
                {model, "DEVICE_SETUP", 0xD9, DataRefused, Editor, "comboBox_currentLimitThreshold", Pick, 1},
            };
            rows.insert(rows.end(), own.begin(), own.end());
        } else {
            const std::vector<Write> own = {
                {model, "VOUT_UV_WARN_LIMIT", 0x43, DataRefused, Dock, "groupBox_outputUnderVoltageWarning", Slide, -1},
                {model, "ALERT_MASK", 0xD8, DataRefused, Dock, "comboBox_maskOutputUnderVoltageWarn", Pick, 1},
            };
            rows.insert(rows.end(), own.begin(), own.end());
        }
    }
    return rows;
}

#else
std::vector<Write> secondGenRows()
{
    const char *m = "QP7410";
    std::vector<Write> rows = {
        // Limit boxes: an over limit moves up, an under limit down, so that no order rule
        // moves (and writes) a partner.
        {m, "POWER_GOOD_ON", 0x5E, DataRefused, Dock, "groupBox_inputPgoodOn", Slide, 1},
        {m, "POWER_GOOD_OFF", 0x5F, DataRefused, Dock, "groupBox_inputPgoodOff", Slide, -1},
        {m, "VIN_UV_WARN_LIMIT", 0x58, DataRefused, Dock, "groupBox_inputUnderVoltageWarning", Slide, -1},
        {m, "VIN_OV_WARN_LIMIT", 0x57, DataRefused, Dock, "groupBox_inputOverVoltageWarning", Slide, 1},
        {m, "VOUT_UV_WARN_LIMIT", 0x43, DataRefused, Dock, "groupBox_outputUnderVoltageWarning", Slide, -1},
        {m, "IIN_OC_WARN_LIMIT", 0x5D, DataRefused, Dock, "groupBox_inputOverCurrentWarning", Slide, -1},
        {m, "MFR_PIN_OP_WARN_LIMIT", 0xD4, DataRefused, Dock, "groupBox_inputOverPowerWarning", Slide, -1},
        {m, "OT_WARN_LIMIT", 0x51, DataRefused, Dock, "groupBox_overTemperatureWarning", Slide, -1},
        {m, "VIN_ON", 0x35, DataRefused, Dock, "groupBox_inputVinOn", Slide, 1},
        {m, "VIN_UV_FAULT_LIMIT", 0x59, DataRefused, Dock, "groupBox_inputUnderVoltageFault", Slide, -1},
        {m, "VIN_UV_FAULT_HYST", 0xF1, DataRefused, Dock, "groupBox_inputUnderVoltageFaultHysteresis", Slide, 1},
        {m, "VIN_OV_FAULT_LIMIT", 0x55, DataRefused, Dock, "groupBox_inputOverVoltageFault", Slide, 1},
        {m, "VIN_OV_FAULT_HYST", 0xF0, DataRefused, Dock, "groupBox_inputOverVoltageFaultHysteresis", Slide, 1},
        {m, "IIN_OC_FAULT_LIMIT", 0x5B, DataRefused, Dock, "groupBox_inputOutputOverCurrentFault", Slide, 1},
        {m, "POUT_OP_FAULT_LIMIT", 0x68, DataRefused, Dock, "groupBox_outputOverPowerFault", Slide, 1},
        {m, "OT_FAULT_LIMIT", 0x4F, DataRefused, Dock, "groupBox_overTemperatureFault", Slide, 1},
        {m, "OP_OL", 0xEB, DataRefused, Dock, "groupBox_OP_OL", Slide, 1},
        {m, "OC_OL", 0xEC, DataRefused, Dock, "groupBox_OC_OL", Slide, 1,
         "comboBox_PrecisionCurrentLimit_RegE3hConversionMode", 1},
        // Their twins on the design page write the same registers.
        {m, "VIN_ON", 0x35, DataRefused, Page, "doubleSpinBox_VinOnThreshold", Nudge, 0.5},
        {m, "VIN_UV_FAULT_LIMIT", 0x59, DataRefused, Page, "doubleSpinBox_uvloThreshold", Nudge, -0.5},
        {m, "VIN_UV_FAULT_HYST", 0xF1, DataRefused, Page, "doubleSpinBox_uvloHysteresis", Nudge, 0.25},
        {m, "VIN_OV_FAULT_LIMIT", 0x55, DataRefused, Page, "doubleSpinBox_ovloThreshold", Nudge, 0.5},
        {m, "VIN_OV_FAULT_HYST", 0xF0, DataRefused, Page, "doubleSpinBox_ovloHysteresis", Nudge, 0.25},
        {m, "IIN_OC_FAULT_LIMIT", 0x5B, DataRefused, Page, "doubleSpinBox_IinIoutThreshold", Nudge, 0.5},
        {m, "POUT_OP_FAULT_LIMIT", 0x68, DataRefused, Page, "doubleSpinBox_PoutThreshold", Nudge, 5},
        {m, "OT_FAULT_LIMIT", 0x4F, DataRefused, Page, "doubleSpinBox_OT_Threshold", Nudge, 5},
        // Configuration registers.
        // A latch can be chosen only for the functions the watchdog latches.
        {m, "GPIO_CONFIG", 0xE8, DataRefused, Dock, "comboBox_GPIOconfigWatchdogLatchGPIO1", Pick, 1,
         "comboBox_GPIOconfigFunctionGPIO1", 2},
        {m, "GPIO_CONFIG", 0xE8, DataRefused, Dock, "comboBox_GPIOconfigFunctionGPIO1", Pick, 1},
        {m, "GPIO_CONFIG", 0xE8, DataRefused, Dock, "comboBox_GPIOconfigWatchdogLatchGPIO0", Pick, 1,
         "comboBox_GPIOconfigFunctionGPIO0", 3},
        {m, "GPIO_CONFIG", 0xE8, DataRefused, Dock, "comboBox_GPIOconfigFunctionGPIO0", Pick, 1},
        {m, "WARN_OL_DATA_CONFIG", 0xE9, DataRefused, Dock, "comboBox_OP_OL", Pick, 1},
        {m, "WARN_OL_DATA_CONFIG", 0xE9, DataRefused, Dock, "comboBox_OP_WARN", Pick, 1},
        {m, "WARN_OL_DATA_CONFIG", 0xE9, DataRefused, Dock, "comboBox_IOUT_OC_OL", Pick, 1},
        {m, "WARN_OL_DATA_CONFIG", 0xE9, DataRefused, Dock, "comboBox_IOUT_OC_WARN", Pick, 1},
        {m, "AUX_SERIAL_ENABLE", 0xEE, DataRefused, Dock, "spinBox_addressAUXdevice", Nudge, 1},
        {m, "AUX_SERIAL_ENABLE", 0xEE, DataRefused, Dock, "comboBox_AUXErrorCheckByte", Pick, 1},
        {m, "AUX_SERIAL_ENABLE", 0xEE, DataRefused, Dock, "comboBox_AUXAddressByte", Pick, 1},
        {m, "AUX_SERIAL_ENABLE", 0xEE, DataRefused, Dock, "comboBox_TelemetryTypeOut", Pick, 1},
        {m, "IOUT_CAL_OFFSET", 0x39, DataRefused, Dock, "doubleSpinBox_IOUT_CAL_OFFSET", Nudge, 0.05},
        {m, "IOUT_OC_FAULT_RESPONSE", 0x47, DataRefused, Dock, "comboBox_numRetries_Reg47hIout_OC_FaultResponse", Pick,
         1},
        {m, "IOUT_OC_FAULT_RESPONSE", 0x47, DataRefused, Dock, "comboBox_faultTimer_Reg47hIout_OC_FaultResponse", Pick,
         1},
        {m, "IOUT_OC_FAULT_RESPONSE", 0x47, DataRefused, Page, "comboBox_faultTimer", Pick, 1},
        {m, "QP7410_CONVERSION_MODE", 0xE3, DataRefused, Dock, "comboBox_sleepMode_RegE3hConversionMode", Pick, 1},
        {m, "QP7410_CONVERSION_MODE", 0xE3, DataRefused, Dock, "comboBox_shortCycleMode_RegE3hConversionMode", Pick, 1},
        {m, "QP7410_CONVERSION_MODE", 0xE3, DataRefused, Dock, "comboBox_MPPTMode_RegE3hConversionMode", Pick, 1},
        {m, "QP7410_CONVERSION_MODE", 0xE3, DataRefused, Dock, "comboBox_triggeredAnalogMode_RegE3hConversionMode", Pick,
         1},
        {m, "QP7410_CONVERSION_MODE", 0xE3, DataRefused, Dock, "comboBox_AnalogOutputMode_RegE3hConversionMode", Pick, 1},
        {m, "QP7410_CONVERSION_MODE", 0xE3, DataRefused, Dock, "comboBox_PrecisionCurrentLimit_RegE3hConversionMode",
         Pick, 1},
        {m, "MFR_SPECIFIC_PWR_CONFIG", 0xE4, DataRefused, Dock, "comboBox_cb_clRatio_RegE4hMfrSpecificPwrConfig", Pick, 1},
        {m, "MFR_SPECIFIC_PWR_CONFIG", 0xE4, DataRefused, Dock, "comboBox_cbGlitchFilter_RegE4hMfrSpecificPwrConfig", Pick,
         1},
        // The SOA limit moves by the register's step, 3 W: a smaller change is no other code.
        {m, "MFR_SPECIFIC_PWR_CONFIG", 0xE4, DataRefused, Dock, "doubleSpinBox_MOSFET_Dissipation_RegE4hMfrSpecificPwrConfig",
         Nudge, 3},
        {m, "MFR_SPECIFIC_PWR_CONFIG", 0xE4, DataRefused, Page, "doubleSpinBox_maxFetPowerLimit", Nudge, 3},
        // With DEVICE_SETUP's configuration bit clear, the design tool's ratio is the power
        // configuration's.
        {m, "MFR_SPECIFIC_PWR_CONFIG", 0xE4, DataRefused, Page, "comboBox_circuitBreakerCurrentLimitRatio", Pick, 1},
        {m, "VIN_UV_OV_FAULT_RESPONSE", 0xED, DataRefused, Dock, "comboBox_response_RegEDhMfrSpecificPwrConfig", Pick, 1},
        {m, "MFR_NON_VOLATILE_WRITE_PROTECT", 0xEF, DataRefused, Dock, "comboBox_writeProtect_RegEFh", Pick, 1},
        {m, "QP7410_DEVICE_SETUP", 0xD9, DataRefused, Dock, "comboBox_CBConfiguration_RegD9hDeviceSetup", Pick, 1},
        {m, "QP7410_DEVICE_SETUP", 0xD9, DataRefused, Dock, "comboBox_CB_CLratio_RegD9hDeviceSetup", Pick, 1,
         "comboBox_CBConfiguration_RegD9hDeviceSetup", 1},
        {m, "QP7410_DEVICE_SETUP", 0xD9, DataRefused, Dock, "comboBox_currentLimitRange_RegD9hDeviceSetup", Pick, 1},
        {m, "QP7410_DEVICE_SETUP", 0xD9, DataRefused, Dock, "comboBox_numRetries_RegD9hDeviceSetup", Pick, 1},
        {m, "QP7410_DEVICE_SETUP", 0xD9, DataRefused, Page, "comboBox_currentLimitRange", Pick, 1},
        // With DEVICE_SETUP's configuration bit set, the design tool's ratio is DEVICE_SETUP's.
        {m, "QP7410_DEVICE_SETUP", 0xD9, DataRefused, Page, "comboBox_circuitBreakerCurrentLimitRatio", Pick, 1,
         "comboBox_CBConfiguration_RegD9hDeviceSetup", 1},
        {m, "IOUT_CAL_GAIN", 0x38, DataRefused, Dock, "doubleSpinBox_actualRs_IoutCalGain", Nudge, 0.1},
        {m, "IOUT_CAL_GAIN", 0x38, DataRefused, Page, "doubleSpinBox_actualRs", Nudge, 0.1},
        // Averaging, filters and energy settings.
        {m, "QP7410_SAMPLES_FOR_AVG", 0xDB, DataRefused, Dock, "comboBox_numOfSamples_deviceConfig", Pick, 1},
        {m, "QP7410_SAMPLES_FOR_AVG", 0xDB, DataRefused, Page, "comboBox_SAMPLES_FOR_AVERAGE", Pick, 1},
        // Register page commands and the output.
        {m, "OPERATION", 0x01, DataRefused, Page, "toolButton_deviceOnOff", Press, 0},
        {m, "OPERATION", 0x01, DataRefused, Page, "pushButton_OPERATION", Press, 0},
        {m, "CLEAR_FAULTS", 0x03, CommandRefused, Page, "pushButton_CLEAR_FAULTS", Press, 0},
        {m, "STORE_USER_ALL", 0x15, CommandRefused, Page, "pushButton_registerPage_STORE_USER_ALL", Press, 0,
         "comboBox_writeProtect_RegEFh", 1},
        {m, "RESTORE_USER_ALL", 0x16, CommandRefused, Page, "pushButton_registerPage_RESTORE_USER_ALL", Press, 0},
        {m, "CLEAR_PIN_PEAK", 0xD6, CommandRefused, Page, "pushButton_clearPinPeak", Press, 0},
        {m, "CLEAR_PIN_PEAK", 0xD6, CommandRefused, Page, "pushButton_registerPage_CLEAR_PIN_PEAK", Press, 0},
    };
    for (const char *filter : {"comboBox_readEinDiode", "comboBox_powerReadMode",
                               "comboBox_modeEIN_EOUT", "comboBox_scalingEIN_EOUT", "comboBox_tempADC_IIR_Filter",
                               "comboBox_vinADC_IIR_Filter", "comboBox_currentADC_IIR_Filter",
                               "comboBox_voutADC_IIR_Filter", "comboBox_vauxADC_IIR_Filter"})
        rows.push_back({m, "QP7410_SAMPLES_FOR_AVG", 0xDB, DataRefused, Dock, filter, Pick, 1});
    for (const char *mask :
         {"comboBox_maskCircuitBreakerFault", "comboBox_maskCommunicationFault", "comboBox_maskOverTemperatureFault",
          "comboBox_maskMOSFETDissipationFault", "comboBox_maskInputOverVoltageFault",
          "comboBox_maskInputUnderVoltageFault", "comboBox_maskFETShortedFault", "comboBox_maskOutputCurrentFault",
          "comboBox_maskOutputPowerFault", "comboBox_maskOverPowerWarn", "comboBox_maskOverTemperatureWarn",
          "comboBox_maskPowerGoodIndicator", "comboBox_maskInputOverVoltageWarn", "comboBox_maskInputUnderVoltageWarn",
          "comboBox_maskInputOutputCurrentWarn", "comboBox_maskOutputUnderVoltageWarn"})
        rows.push_back({m, "ALERT_MASK", 0xD8, DataRefused, Dock, mask, Pick, 1});
    for (const char *mask :
         {"comboBox_GPIOmaskCircuitBreakerFault", "comboBox_GPIOmaskCommunicationFault",
          "comboBox_GPIOmaskOverTemperatureFault", "comboBox_GPIOmaskMOSFETDissipationFault",
          "comboBox_GPIOmaskInputOverVoltageFault", "comboBox_GPIOmaskInputUnderVoltageFault",
          "comboBox_GPIOmaskFETShortedFault", "comboBox_GPIOmaskOP_OL", "comboBox_GPIOmaskOC_OL",
          "comboBox_GPIOmaskOverPowerWarn", "comboBox_GPIOmaskOverTemperatureWarn",
          "comboBox_GPIOmaskInputOverVoltageWarn", "comboBox_GPIOmaskInputUnderVoltageWarn",
          "comboBox_GPIOmaskInputOutputCurrentWarn", "comboBox_GPIOmaskOutputUnderVoltageWarn"})
        rows.push_back({m, "GPIO_MASK", 0xE7, DataRefused, Dock, mask, Pick, 1});
    // The QP7420 shares the page: its own controls of each kind, its own registers named by its chip.
    const std::vector<Write> qp7420 = {
        {"QP7420", "VIN_OV_WARN_LIMIT", 0x57, DataRefused, Dock, "groupBox_inputOverVoltageWarning", Slide, 1},
        {"QP7420", "IIN_OC_FAULT_LIMIT", 0x5B, DataRefused, Dock, "groupBox_inputOutputOverCurrentFault", Slide, 1},
        {"QP7420", "IIN_OC_FAULT_LIMIT", 0x5B, DataRefused, Page, "doubleSpinBox_IinIoutThreshold", Nudge, 0.5},
        {"QP7420", "WARN_OL_DATA_CONFIG", 0xE9, DataRefused, Dock, "comboBox_OP_WARN", Pick, 1},
        {"QP7420", "QP7420_DEVICE_SETUP", 0xD9, DataRefused, Dock, "comboBox_currentLimitRange_RegD9hDeviceSetup", Pick,
         1},
        {"QP7420", "QP7420_DEVICE_SETUP", 0xD9, DataRefused, Page, "comboBox_currentLimitRange", Pick, 1},
        {"QP7420", "QP7420_SAMPLES_FOR_AVG", 0xDB, DataRefused, Dock, "comboBox_numOfSamples_deviceConfig", Pick, 1},
        {"QP7420", "ALERT_MASK", 0xD8, DataRefused, Dock, "comboBox_maskOverTemperatureWarn", Pick, 1},
        {"QP7420", "IOUT_CAL_GAIN", 0x38, DataRefused, Page, "doubleSpinBox_actualRs", Nudge, 0.1},
    };
    rows.insert(rows.end(), qp7420.begin(), qp7420.end());
    return rows;
}

#endif

// The tables of the pages this program writes on.
std::vector<std::vector<Write>> pageTables()
{
#if REFUSED_WRITES_GROUP == 1
    return {hotSwapRows(), monitorRows()};
#else
    return {secondGenRows()};
#endif
}

#if REFUSED_WRITES_GROUP == 1
// How the event log names the value of a write that no single control shows: a register word in
// hexadecimal (bytes wide), or the sense resistor in milliohms.
enum Notation { Hex1, Hex2, MilliOhm };

struct NamedWrite
{
    Write write;
    Notation notation;
};

// Writes whose value no single control shows: the masks built from a dozen combos, the first
// generation's DEVICE_SETUP, the words split over two fields, the sense resistor.
std::vector<NamedWrite> namedRows()
{
    return {
        {{"QP7140", "ALERT_MASK", 0xD8, DataRefused, Dock, "comboBox_maskOverTemperatureWarn", Pick, 1}, Hex2},
        {{"QP7140", "ALERT_MASK", 0xD8, DataRefused, Dock, "comboBox_maskInputPowerFault", Pick, 1}, Hex2},
        {{"QP7140", "GATE_MASK", 0xD7, DataRefused, Dock, "comboBox_maskCircuitBreakerFault", Pick, 2}, Hex1},
        {{"QP7140", "ALERT_MASK", 0xD8, DataRefused, Dock, "pushButton_faultMasking", Press, 0,
          "comboBox_maskOverTemperatureFault", 1},
         Hex2},
        {{"QP7140", "DEVICE_SETUP", 0xD9, DataRefused, Dock, "comboBox_numRetries", Pick, 1}, Hex1},
        {{"QP7140", "DEVICE_SETUP", 0xD9, DataRefused, Page, "comboBox_currentLimitThreshold", Pick, 1}, Hex1},
        {{"QP7250", "ALERT_MASK", 0xD8, DataRefused, Dock, "comboBox_maskOverTemperatureFault", Pick, 1}, Hex2},
        {{"QP7250", "DEVICE_SETUP", 0xD9, DataRefused, Dock, "comboBox_numRetries", Pick, 1}, Hex1},
        {{"QP7310", "ALERT_MASK", 0xD8, DataRefused, Dock, "comboBox_maskAuxUnderVoltageWarn", Pick, 1}, Hex2},
        {{"QP7310", "DEVICE_SETUP", 0xD9, DataRefused, Dock, "comboBox_currentLimitThreshold_deviceConfig", Pick, 1},
         Hex1},
        {{"QP7320", "ALERT_MASK", 0xD8, DataRefused, Dock, "comboBox_maskOutputUnderVoltageWarn", Pick, 1}, Hex2},
        {{"QP7410", "ALERT_MASK", 0xD8, DataRefused, Dock, "comboBox_maskPowerGoodIndicator", Pick, 1}, Hex2},
        {{"QP7410", "GPIO_MASK", 0xE7, DataRefused, Dock, "comboBox_GPIOmaskOverTemperatureWarn", Pick, 1}, Hex2},
        {{"QP7410", "QP7410_SAMPLES_FOR_AVG", 0xDB, DataRefused, Dock, "comboBox_vinADC_IIR_Filter", Pick, 1}, Hex2},
        {{"QP7410", "QP7410_SAMPLES_FOR_AVG", 0xDB, DataRefused, Page, "comboBox_SAMPLES_FOR_AVERAGE", Pick, 1}, Hex2},
        {{"QP7410", "AUX_SERIAL_ENABLE", 0xEE, DataRefused, Dock, "spinBox_addressAUXdevice", Nudge, 1}, Hex2},
        {{"QP7410", "AUX_SERIAL_ENABLE", 0xEE, DataRefused, Dock, "comboBox_TelemetryTypeOut", Pick, 1}, Hex2},
        {{"QP7410", "IOUT_CAL_GAIN", 0x38, DataRefused, Dock, "doubleSpinBox_actualRs_IoutCalGain", Nudge, 0.1},
         MilliOhm},
        {{"QP7410", "IOUT_CAL_GAIN", 0x38, DataRefused, Page, "doubleSpinBox_actualRs", Nudge, 0.1}, MilliOhm},
        {{"QP7420", "ALERT_MASK", 0xD8, DataRefused, Dock, "comboBox_maskOverTemperatureWarn", Pick, 1}, Hex2},
        {{"QP7420", "GPIO_MASK", 0xE7, DataRefused, Dock, "comboBox_GPIOmaskOP_OL", Pick, 1}, Hex2},
        {{"QP7420", "AUX_SERIAL_ENABLE", 0xEE, DataRefused, Dock, "comboBox_AUXAddressByte", Pick, 1}, Hex2},
        {{"QP7420", "IOUT_CAL_GAIN", 0x38, DataRefused, Page, "doubleSpinBox_actualRs", Nudge, 0.1}, MilliOhm},
        // The output switch: the byte tried, and the one the chip holds, read without writing.
        {{"QP7140", "OPERATION", 0x01, DataRefused, Page, "toolButton_deviceOnOff", Press, 0}, Hex1},
        {{"QP7140", "OPERATION", 0x01, DataRefused, Page, "pushButton_OPERATION", Press, 0}, Hex1},
        {{"QP7410", "OPERATION", 0x01, DataRefused, Page, "pushButton_OPERATION", Press, 0}, Hex1},
    };
}

// A register's value as the event log names it.
QString inNotation(uint value, Notation notation)
{
    switch (notation) {
    case Hex1:
        return QStringLiteral("0x") + QString::number(value & 0xFFu, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    case Hex2:
        return QStringLiteral("0x") +
               QString::number(value & 0xFFFFu, 16).toUpper().rightJustified(4, QLatin1Char('0'));
    case MilliOhm:
        // IOUT_CAL_GAIN counts the sense resistance in steps of 20 nanoohms.
        return QString::number(double(value) * 2e-5, 'f', 3) + QStringLiteral(" m\u03A9");
    }
    return QString();
}
#endif

// Every row whose control writes a register, also with the chip refusing the register's
// command byte: then its read-back fails too, and the controls must go back to what the chip
// was last known to hold. (A button that reads the chip before it writes, the on/off button,
// writes nothing when that read fails, so only the rows that write a value are doubled.)
std::vector<Write> withCommandRefused(std::vector<Write> rows)
{
    const size_t count = rows.size();
    for (size_t i = 0; i < count; ++i) {
        if (rows[i].refusal != DataRefused || rows[i].action == Press)
            continue;
        Write twin = rows[i];
        twin.refusal = CommandRefused;
        rows.push_back(twin);
    }
    return rows;
}

// The rows of a table that change a value (not the buttons that send a command), once each.
std::vector<Write> takenRows(const std::vector<Write> &rows)
{
    std::vector<Write> taken;
    for (const Write &row : rows)
        if (row.refusal == DataRefused && row.action != Press)
            taken.push_back(row);
    return taken;
}

void addRows(const std::vector<Write> &rows)
{
    QTest::addColumn<int>("row");
    QMap<QString, int> seen;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Write &r = rows[i];
        QString name = QStringLiteral("%1 %2 by %3").arg(r.model, r.reg, r.control);
        if (r.refusal == CommandRefused && r.action != Press)
            name += QStringLiteral(", command refused");
        if (const int n = seen[name]++)
            name += QStringLiteral(" #%1").arg(n + 1);
        QTest::newRow(qPrintable(name)) << int(i);
    }
}

// What sets off the reads of a row.
enum Trigger {
    PresetTick,   // a read tick while the chip says its configuration was preset
    Control,      // the row's control, changed as in the tables above (a refused write's read-back)
    PeakAfterClear  // the register page's CLEAR_PIN_PEAK, which reads the peak again
};

} // namespace

class TestRefusedWrites : public QObject, private WindowWritesBench
{
    Q_OBJECT

private slots:
    void initTestCase() { startBench(); }
    void cleanupTestCase() { stopBench(); }
    void cleanup() { endRow(); }

    void placedLimitBoxesShowTheChip_data();
    void placedLimitBoxesShowTheChip();
#if REFUSED_WRITES_GROUP == 1
    void hotSwapWrites_data() { addRows(withCommandRefused(hotSwapRows())); }
    void hotSwapWrites() { refusedWrite(withCommandRefused(hotSwapRows())); }
    void monitorWrites_data() { addRows(withCommandRefused(monitorRows())); }
    void monitorWrites() { refusedWrite(withCommandRefused(monitorRows())); }
    void failedReadsAreTold_data();
    void failedReadsAreTold();
    void refusalNamesTheValue_data();
    void refusalNamesTheValue();
    void hotSwapWritesOnlyTheirRegister_data() { addRows(takenRows(hotSwapRows())); }
    void hotSwapWritesOnlyTheirRegister() { onlyItsRegister(takenRows(hotSwapRows())); }
    void monitorWritesOnlyTheirRegister_data() { addRows(takenRows(monitorRows())); }
    void monitorWritesOnlyTheirRegister() { onlyItsRegister(takenRows(monitorRows())); }
#else
    void secondGenWrites_data() { addRows(withCommandRefused(secondGenRows())); }
    void secondGenWrites() { refusedWrite(withCommandRefused(secondGenRows())); }
    void secondGenWritesOnlyTheirRegister_data() { addRows(takenRows(secondGenRows())); }
    void secondGenWritesOnlyTheirRegister() { onlyItsRegister(takenRows(secondGenRows())); }
#endif

private:
    void refusedWrite(const std::vector<Write> &rows);
    void onlyItsRegister(const std::vector<Write> &rows);
    QWidget *control(const Write &row) const;
    // The row's control as a user reaches it; null, with why in *why, when it cannot be reached.
    QWidget *reach(const Write &write, QByteArray *why);
    bool act(const Write &row, QWidget *control);
    bool refusedWriteOf(int command, Refusal refusal) const;
};

// The row's control, when a user can reach it: no widget between it and its page of the stack
// (or its dock, or the editor) is hidden.
QWidget *TestRefusedWrites::control(const Write &row) const
{
    QWidget *top = root(row.root);
    QWidget *found = top ? top->findChild<QWidget *>(QString::fromLatin1(row.control)) : nullptr;
    for (QWidget *up = found; up && up != top && !qobject_cast<QStackedWidget *>(up->parentWidget());
         up = up->parentWidget())
        if (up->isHidden())
            return nullptr;
    return found;
}

bool TestRefusedWrites::act(const Write &row, QWidget *widget)
{
    switch (row.action) {
    case Pick: {
        auto *combo = qobject_cast<QComboBox *>(widget);
        if (!combo || combo->count() < 2)
            return false;
        combo->setCurrentIndex((qMax(combo->currentIndex(), 0) + int(row.amount)) % combo->count());
        return true;
    }
    case Slide: {
        auto *slider = widget->findChild<QSlider *>(QStringLiteral("horizontalSlider"));
        if (!slider)
            return false;
        int to = slider->value() + int(row.amount);
        if (to < slider->minimum() || to > slider->maximum())
            to = slider->value() - int(row.amount);
        slider->setValue(to);
        return true;
    }
    case Nudge: {
        if (auto *spin = qobject_cast<QSpinBox *>(widget)) {
            const int to = spin->value() + int(row.amount);
            spin->setValue(to <= spin->maximum() ? to : spin->value() - int(row.amount));
            return true;
        }
        auto *spin = qobject_cast<QDoubleSpinBox *>(widget);
        if (!spin)
            return false;
        const double to = spin->value() + row.amount;
        spin->setValue(to >= spin->minimum() && to <= spin->maximum() ? to : spin->value() - row.amount);
        return true;
    }
    case Press: {
        auto *button = qobject_cast<QAbstractButton *>(widget);
        if (!button || !button->isEnabled())
            return false;
        button->click();
        return true;
    }
    }
    return false;
}

// The simulator refused a write of that command to the chip; with the command byte refused, a
// read of it counts too (a write whose value keeps bits the chip holds is not made without them).
bool TestRefusedWrites::refusedWriteOf(int command, Refusal refusal) const
{
    for (const hvnsim::Transaction &t : const_cast<hvnsim::SimLauncher &>(sim).transactions())
        if (t.address == chipAddress && (!t.read || refusal == CommandRefused) && !t.written.empty() &&
            t.written[0] == command && t.status != 0)
            return true;
    return false;
}

QWidget *TestRefusedWrites::reach(const Write &write, QByteArray *why)
{
    if (!place(write.model)) {
        *why = write.model;
        return nullptr;
    }
    QWidget *widget = control(write);
    if (!widget) {
        *why = "no such control a user can reach";
        return nullptr;
    }
    // A control in a box the user must tick first (the fault masks, after their caution) is
    // reached by ticking it.
    {
        ModalAnswerer caution(QStringLiteral("OK"));
        for (QWidget *up = widget; up; up = up->parentWidget())
            if (auto *box = qobject_cast<QGroupBox *>(up))
                if (box->isCheckable() && !box->isChecked())
                    box->setChecked(true);
    }
    // The setting the row needs is chosen first.
    if (write.prepare) {
        auto *choice = root(Dock)->findChild<QComboBox *>(QString::fromLatin1(write.prepare));
        if (!choice) {
            *why = write.prepare;
            return nullptr;
        }
        choice->setCurrentIndex(write.prepareIndex);
    }
    return widget;
}

void TestRefusedWrites::refusedWrite(const std::vector<Write> &rows)
{
    QFETCH(int, row);
    const Write &write = rows[size_t(row)];
    QByteArray why;
    QWidget *widget = reach(write, &why);
    QVERIFY2(widget, why.constData());
    // What the user did before is done: the change below is a turn of its own.
    QCoreApplication::processEvents();
    QVERIFY2(widget->isEnabled(), "the control is disabled");
    const QMap<QString, Shown> before = pageState();
    const QStringList chipBefore = chipState();
    w->textBrowser_log->clear();
    QVERIFY(sim.clearLog());
    const QString refusal = write.refusal == DataRefused ? QStringLiteral("nack_data") : QStringLiteral("nack_cmd");
    QVERIFY(sim.inject(QStringLiteral("%1 addr=0x%2 cmd=0x%3 count=-1")
                           .arg(refusal)
                           .arg(chipAddress, 0, 16)
                           .arg(write.command, 0, 16)
                           .toStdString()));
    {
        ModalAnswerer boxes;
        QVERIFY2(act(write, widget), "the control could not be changed");
        // What is shown again once the refused change has run its course.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    const QString failed = refusedwrite::failed(write.reg);
    QTRY_VERIFY2(eventLog().contains(failed), qPrintable(eventLog()));
    QVERIFY2(!eventLog().contains(QStringLiteral(">> PMBus%1 is set to").arg(write.reg)), qPrintable(eventLog()));
    QVERIFY2(refusedWriteOf(write.command, write.refusal), "no refused write of the register reached the simulator");
    QVERIFY(sim.clearInjections());
    QCOMPARE(chipState(), chipBefore);

    const QStringList changed = differences(before, pageState());
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join('\n')));
    // A value the chip could not be asked for again is shown greyed as unread; one read back
    // is shown as the chip's.
    if (write.action != Press)
        QCOMPARE(greyedText(widget), write.refusal == CommandRefused);
}

// The chip takes the change: the register the control stands for is written, and no other. A
// setting that gives other values their scale (a range, a sense resistor, a ratio, a scaling)
// and a limit changed by a step away from its partners change nothing the user did not set.
void TestRefusedWrites::onlyItsRegister(const std::vector<Write> &rows)
{
    QFETCH(int, row);
    const Write &write = rows[size_t(row)];
    QByteArray why;
    QWidget *widget = reach(write, &why);
    QVERIFY2(widget, why.constData());
    QCoreApplication::processEvents();
    QVERIFY2(widget->isEnabled(), "the control is disabled");
    w->textBrowser_log->clear();
    QVERIFY(sim.clearLog());
    {
        ModalAnswerer boxes;
        QVERIFY2(act(write, widget), "the control could not be changed");
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // The first generation's fault masks are one setting in two words (alert and gate), which
    // a mask choice writes together.
    const bool maskPair =
        qobject_cast<hvn_1st_gen_common *>(w->devicePage) && (write.command == 0xD7 || write.command == 0xD8);
    QStringList others;
    bool own = false;
    for (const hvnsim::Transaction &t : sim.transactions()) {
        if (t.address != chipAddress || t.read || t.written.empty())
            continue;
        if (t.written[0] == write.command)
            own = true;
        else if (maskPair && (t.written[0] == 0xD7 || t.written[0] == 0xD8))
            continue;
        else
            others << QStringLiteral("%1h").arg(int(t.written[0]), 2, 16, QLatin1Char('0'));
    }
    QVERIFY2(own, qPrintable(eventLog()));
    QVERIFY2(others.isEmpty(), qPrintable(others.join(' ') + '\n' + eventLog()));
}

#if REFUSED_WRITES_GROUP == 1
void TestRefusedWrites::refusalNamesTheValue_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("readable");
    const std::vector<NamedWrite> rows = namedRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const Write &r = rows[i].write;
        const QString name = QStringLiteral("%1 %2 by %3").arg(r.model, r.reg, r.control);
        QTest::newRow(qPrintable(name)) << int(i) << true;
        // A switch refused at its command byte is told by the tests of the output control.
        if (r.action != Press)
            QTest::newRow(qPrintable(name + QStringLiteral(", command refused"))) << int(i) << false;
    }
}

// The chip refuses the write: the event log names the value tried (the word the simulator saw
// written) and, from the read-back, the value the chip still holds (the simulator's register),
// each once; with the command byte refused, reads of it too, it says that it could not read
// what the chip holds instead. The chip's register is unchanged.
void TestRefusedWrites::refusalNamesTheValue()
{
    QFETCH(int, row);
    QFETCH(bool, readable);
    const NamedWrite named = namedRows()[size_t(row)];
    const Write &write = named.write;
    QByteArray why;
    QWidget *widget = reach(write, &why);
    QVERIFY2(widget, why.constData());
    QCoreApplication::processEvents();
    QVERIFY2(widget->isEnabled(), "the control is disabled");
    const uint heldBefore = chipCode(write.command);
    QVERIFY(heldBefore <= 0xFFFFu);
    w->textBrowser_log->clear();
    QVERIFY(sim.clearLog());
    QVERIFY(sim.inject(QStringLiteral("%1 addr=0x%2 cmd=0x%3 count=-1")
                           .arg(readable ? QStringLiteral("nack_data") : QStringLiteral("nack_cmd"))
                           .arg(chipAddress, 0, 16)
                           .arg(write.command, 0, 16)
                           .toStdString()));
    {
        ModalAnswerer boxes;
        QVERIFY2(act(write, widget), "the control could not be changed");
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // The value the refused write carried, as the simulator saw it written.
    std::optional<uint> tried;
    for (const hvnsim::Transaction &t : sim.transactions())
        if (t.address == chipAddress && !t.read && t.written.size() >= 2 && t.written[0] == write.command &&
            t.status != 0)
            tried = t.written.size() >= 3 ? uint(t.written[1] | (t.written[2] << 8)) : uint(t.written[1]);
    QVERIFY(sim.clearInjections());
    QCOMPARE(chipCode(write.command), heldBefore);

    const QStringList log = eventLog().split(QLatin1Char('\n'));
    // The first generation's DEVICE_SETUP keeps bits it reads just before: with that read
    // refused, a byte would be made up, so none is sent, and none is named.
    if (!readable && QString(write.reg) == QLatin1String("DEVICE_SETUP")) {
        QVERIFY2(!tried, "a DEVICE_SETUP byte made without the chip's bits was sent");
        QVERIFY2(log.count(refusedwrite::notSent("DEVICE_SETUP")) == 1,
                 qPrintable(eventLog()));
        QVERIFY2(log.filter(QStringLiteral(" holds ")).isEmpty(), qPrintable(eventLog()));
        return;
    }
    QVERIFY2(tried, "no refused write of the register reached the simulator");
    const QString refused = refusedwrite::chipRefused(write.reg, inNotation(*tried, named.notation));
    const QString holds = refusedwrite::stillHolds(write.reg, inNotation(heldBefore, named.notation));
    const QString unread = refusedwrite::readBackFailedGreyed(write.reg);
    QVERIFY2(log.count(refused) == 1, qPrintable(refused + QStringLiteral("\n---\n") + eventLog()));
    QVERIFY2(log.count(readable ? holds : unread) == 1,
             qPrintable((readable ? holds : unread) + QStringLiteral("\n---\n") + eventLog()));
    QVERIFY2(log.filter(QStringLiteral("PMBus%1 still holds").arg(write.reg)).size() == (readable ? 1 : 0),
             qPrintable(eventLog()));
    QVERIFY2(log.filter(QStringLiteral(" write failed: ")).size() == 1, qPrintable(eventLog()));
}

#endif

void TestRefusedWrites::placedLimitBoxesShowTheChip_data()
{
    QTest::addColumn<QString>("model");
    for (const char *model : {"QP7140", "QP7140I", "QP7310", "QP7320", "QP7410"})
        if ((QLatin1String(model).startsWith(QLatin1String("QP74")) ? 2 : 1) == REFUSED_WRITES_GROUP)
            QTest::newRow(model) << QString(model);
}

// Every limit box the rows above move shows, once the page is placed, the code its register
// holds in its hexadecimal field, also a code of 0 and in a dock that was never shown.
void TestRefusedWrites::placedLimitBoxesShowTheChip()
{
    QFETCH(QString, model);
    unplace();
    QVERIFY(place(model));
    QVERIFY(!root(Dock)->isVisible());
    QStringList wrong;
    int boxes = 0;
    for (const std::vector<Write> &rows : pageTables())
        for (const Write &row : rows) {
            if (model != QLatin1String(row.model) || row.root != Dock || row.action != Slide)
                continue;
            QWidget *box = control(row);
            auto *hex = box ? box->findChild<QSpinBox *>(QStringLiteral("hexSpinBox")) : nullptr;
            QVERIFY2(hex, row.control);
            const QString held = QString::fromStdString(
                sim.command(QStringLiteral("GET 0x%1 0x%2").arg(chipAddress, 0, 16).arg(row.command, 0, 16).toStdString()));
            bool ok = false;
            const uint code = held.section(' ', 1).toUInt(&ok, 16);
            QVERIFY2(ok, qPrintable(held));
            ++boxes;
            const QString shown = QStringLiteral("%1: shows \"%2\", the chip holds %3").arg(row.control, hex->text(), held);
            if (hex->text() != QString::number(code, 16).toUpper())
                wrong << shown;
        }
    QVERIFY(boxes > 0);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
}

#if REFUSED_WRITES_GROUP == 1
void TestRefusedWrites::failedReadsAreTold_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("trigger");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("command");  // the register whose reads (and writes) the chip refuses
    QTest::addColumn<QString>("failed");      // the event log's line when they start failing
    QTest::addColumn<QString>("again");       // and when they come through again
    const QString settings = QStringLiteral("! Device settings read failed (%1); their controls keep what they showed "
                                            "until a read succeeds again.");
    const QString settingsAgain = QStringLiteral(">> Device settings read succeeds again.");
    const QString held = QStringLiteral("! Read-back of a refused setting failed (%1); its controls show the last value "
                                        "the chip was known to hold, greyed, until a read succeeds again.");
    const QString heldAgain = QStringLiteral(">> Read-back of a refused setting succeeds again.");
    QTest::newRow("QP7140 configuration preset") << "QP7140" << int(PresetTick) << QString() << 0xD9
                                                 << settings.arg("DEVICE_SETUP") << settingsAgain;
    // The limits a preset has read again are the limit boxes' reads, as at placement.
    QTest::newRow("QP7140 configuration preset, a limit")
        << "QP7140" << int(PresetTick) << QString() << 0x57
        << QStringLiteral("! Limit register read failed (VIN_OV_WARN_LIMIT); a box whose register was never read shows"
                          " no value and is disabled until it succeeds again.")
        << QStringLiteral(">> Limit register read succeeds again.");
    QTest::newRow("QP7140 configuration preset, the masks") << "QP7140" << int(PresetTick) << QString() << 0xD8
                                                           << settings.arg("ALERT_MASK") << settingsAgain;
    QTest::newRow("QP7310 configuration preset") << "QP7310" << int(PresetTick) << QString() << 0xD9
                                                 << settings.arg("DEVICE_SETUP") << settingsAgain;
    QTest::newRow("QP7410 configuration preset") << "QP7410" << int(PresetTick) << QString() << 0x47
                                                 << settings.arg("IOUT_OC_FAULT_RESPONSE") << settingsAgain;
    QTest::newRow("QP7140 peak after a clear") << "QP7140" << int(PeakAfterClear) << QString() << 0xD5
                                               << QStringLiteral("! Register page telemetry read failed (READ_PIN_PEAK); "
                                                                 "its read-outs are greyed out until it succeeds again.")
                                               << QStringLiteral(">> Register page telemetry read succeeds again.");
    QTest::newRow("QP7140 mask") << "QP7140" << int(Control) << "comboBox_maskPowerGood" << 0xD8
                                 << held.arg("ALERT_MASK") << heldAgain;
    QTest::newRow("QP7140 DEVICE_SETUP") << "QP7140" << int(Control) << "comboBox_numRetries" << 0xD9
                                         << held.arg("DEVICE_SETUP") << heldAgain;
    QTest::newRow("QP7310 mask") << "QP7310" << int(Control) << "comboBox_maskOverTemperatureWarn" << 0xD8
                                 << held.arg("ALERT_MASK") << heldAgain;
    QTest::newRow("QP7310 limit") << "QP7310" << int(Control) << "groupBox_inputOverVoltageWarning" << 0x57
                                  << held.arg("VIN_OV_WARN_LIMIT") << heldAgain;
    QTest::newRow("QP7410 configuration register") << "QP7410" << int(Control) << "comboBox_OP_OL" << 0xE9
                                                   << held.arg("WARN_OL_DATA_CONFIG") << heldAgain;
    QTest::newRow("QP7410 mask") << "QP7410" << int(Control) << "comboBox_maskPowerGoodIndicator" << 0xD8
                                 << held.arg("ALERT_MASK") << heldAgain;
}

// A read of the chip's settings that fails reaches the event log, not only standard error: once
// when a run of such failures starts, whatever its length, and once when the reads come through
// again. Here the chip refuses the command byte, so its reads fail as well as its writes.
void TestRefusedWrites::failedReadsAreTold()
{
    QFETCH(QString, model);
    QFETCH(int, trigger);
    QFETCH(QString, control);
    QFETCH(int, command);
    QFETCH(QString, failed);
    QFETCH(QString, again);
    unplace();
    QVERIFY(place(model));
    QWidget *widget = nullptr;
    if (trigger == Control) {
        widget = root(Dock)->findChild<QWidget *>(control);
        QVERIFY2(widget, qPrintable(control));
        ModalAnswerer caution(QStringLiteral("OK"));
        for (QWidget *up = widget; up; up = up->parentWidget())
            if (auto *box = qobject_cast<QGroupBox *>(up))
                if (box->isCheckable() && !box->isChecked())
                    box->setChecked(true);
    }
    QCoreApplication::processEvents();
    if (trigger == PresetTick)
        QVERIFY(sim.raiseFault(chipAddress, "config_preset", "on"));
    auto *page = w->devicePage;
    const auto readAgain = [&](const char *refusal) {
        ModalAnswerer boxes;
        if (refusal)
            QVERIFY(sim.inject(QStringLiteral("%1 addr=0x%2 cmd=0x%3 count=-1")
                                   .arg(QLatin1String(refusal)).arg(chipAddress, 0, 16).arg(command, 0, 16)
                                   .toStdString()));
        switch (trigger) {
        case PresetTick:
            QVERIFY(QMetaObject::invokeMethod(page, "runDLL", Qt::DirectConnection));
            break;
        case PeakAfterClear: {
            auto *peak = page->findChild<QCheckBox *>(QStringLiteral("checkBox_PEAK_PIN"));
            QVERIFY(peak);
            peak->setChecked(true);
            auto *clear = page->findChild<QAbstractButton *>(QStringLiteral("pushButton_registerPage_CLEAR_PIN_PEAK"));
            QVERIFY(clear);
            clear->click();
            break;
        }
        case Control: {
            const Write row{"", "", command, CommandRefused, Dock, "", qobject_cast<QComboBox *>(widget) ? Pick : Slide, 1};
            QVERIFY(act(row, widget));
            break;
        }
        }
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        QVERIFY(sim.clearInjections());
    };

    w->textBrowser_log->clear();
    readAgain("nack_cmd");
    readAgain("nack_cmd");
    QCOMPARE(eventLog().split('\n').filter(failed), QStringList{failed});
    QVERIFY2(!eventLog().contains(again), qPrintable(eventLog()));
    if (trigger == Control)
        QVERIFY(greyedText(widget));
    // The reads come through again (a write of the row's control is still refused, so that its
    // read-back runs).
    readAgain(trigger == Control ? "nack_data" : nullptr);
    QCOMPARE(eventLog().split('\n').filter(failed), QStringList{failed});
    QVERIFY2(eventLog().contains(again), qPrintable(eventLog()));
    if (trigger == Control)
        QVERIFY(!greyedText(widget));
    if (trigger == PresetTick)
        QVERIFY(sim.raiseFault(chipAddress, "config_preset", "off"));
}

#endif

QTEST_MAIN(TestRefusedWrites)
#include "tst_refused_writes.moc"
