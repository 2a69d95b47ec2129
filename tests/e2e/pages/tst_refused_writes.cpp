// Every write a chip page makes for its user, refused by the chip: the real main window in this
// process places each page kind from the simulator's default board (virtual port 0), and each
// row of a table changes one control that writes the chip while the simulator refuses that
// command. The event log must say the write failed (never that it was set), naming the value
// tried and what the chip still holds, the chip must hold what it held, and every control of the
// page, its dock and its coefficient editor must show what it showed before, which is what the
// chip holds. A state file loaded while the chip
// refuses every write is held to the same. With a device placed, the current reading agrees
// with the simulator's load after a current-limit change, taken or refused.
#include "BaseDeviceStackedWidget.h"
#include "Dialog_coefficient.h"
#include "MainWindow.h"
#include "MainWindowSupport.h"
#include "ModalAnswerer.h"
#include "NumberBoxGestures.h"
#include "ShellTreeSupport.h"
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
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <vector>

using shelltree::deviceRow;

namespace {

// Where a control lives: the chip page (block view, design tool, register page), its
// configuration dock or its coefficient editor.
enum Root { Page, Dock, Editor };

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

const char *addressOf(const QString &model)
{
    static const std::map<QString, const char *> addresses = {
        {"QP7140", "40"}, {"QP7140I", "41"}, {"QP7240", "42"}, {"QP7250", "43"},
        {"QP7310", "44"}, {"QP7320", "45"}, {"QP7410", "46"}, {"QP7420", "47"}};
    return addresses.at(model);
}

// The registers a page writes, as the chip holds them: a refused write changes none of them.
const std::vector<int> firstGenRegisters = {0x01, 0x43, 0x4F, 0x51, 0x57, 0x58, 0x5D, 0xD3,
                                            0xD4, 0xD7, 0xD8, 0xD9, 0xDB, 0xE3, 0xE4};
const std::vector<int> secondGenRegisters = {0x01, 0x35, 0x38, 0x39, 0x43, 0x47, 0x4F, 0x51, 0x55, 0x57, 0x58,
                                             0x59, 0x5B, 0x5D, 0x5E, 0x5F, 0x68, 0xD4, 0xD8, 0xD9, 0xDB, 0xE3,
                                             0xE4, 0xE7, 0xE8, 0xE9, 0xEB, 0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF1};

// The first generation converts with coefficients the page computes from its design values.
const std::vector<int> firstGenCoefficients = {0x43, 0x4F, 0x51, 0x57, 0x58, 0x5D, 0x88, 0x89, 0x8B, 0x8D,
                                               0x97, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xDE, 0xDF, 0xE3, 0xE4};

// ---- the rows ---------------------------------------------------------------------------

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
    // The QP7420 shares the page: its own controls of each kind.
    const std::vector<Write> qp7420 = {
        {"QP7420", "VIN_OV_WARN_LIMIT", 0x57, DataRefused, Dock, "groupBox_inputOverVoltageWarning", Slide, 1},
        {"QP7420", "IIN_OC_FAULT_LIMIT", 0x5B, DataRefused, Dock, "groupBox_inputOutputOverCurrentFault", Slide, 1},
        {"QP7420", "IIN_OC_FAULT_LIMIT", 0x5B, DataRefused, Page, "doubleSpinBox_IinIoutThreshold", Nudge, 0.5},
        {"QP7420", "WARN_OL_DATA_CONFIG", 0xE9, DataRefused, Dock, "comboBox_OP_WARN", Pick, 1},
        {"QP7420", "QP7410_DEVICE_SETUP", 0xD9, DataRefused, Dock, "comboBox_currentLimitRange_RegD9hDeviceSetup", Pick,
         1},
        {"QP7420", "QP7410_DEVICE_SETUP", 0xD9, DataRefused, Page, "comboBox_currentLimitRange", Pick, 1},
        {"QP7420", "QP7410_SAMPLES_FOR_AVG", 0xDB, DataRefused, Dock, "comboBox_numOfSamples_deviceConfig", Pick, 1},
        {"QP7420", "ALERT_MASK", 0xD8, DataRefused, Dock, "comboBox_maskOverTemperatureWarn", Pick, 1},
        {"QP7420", "IOUT_CAL_GAIN", 0x38, DataRefused, Page, "doubleSpinBox_actualRs", Nudge, 0.1},
    };
    rows.insert(rows.end(), qp7420.begin(), qp7420.end());
    return rows;
}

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

// What a control shows: its text, or a number and how far it may move and still stand for
// the same chip value (half a step of the box: a code the chip converts, or the page computes
// from it, in a last digit of its own).
struct Shown
{
    QString text;
    double number = 0.0;
    double tolerance = -1.0;  // negative: compare the text

    bool operator==(const Shown &other) const
    {
        if (tolerance < 0.0 || other.tolerance < 0.0)
            return text == other.text;
        return text.section(' ', 1) == other.text.section(' ', 1) &&
               std::abs(number - other.number) <= std::max(tolerance, other.tolerance);
    }
    bool operator!=(const Shown &other) const { return !(*this == other); }
};

// The controls whose shown state differs between two snapshots, with both states.
QStringList differences(const QMap<QString, Shown> &before, const QMap<QString, Shown> &after)
{
    QStringList changed;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (after.value(it.key()) != it.value())
            changed << it.key() + QStringLiteral(": ") + it.value().text + QStringLiteral(" -> ") +
                           after.value(it.key()).text;
    return changed;
}

// The control, or a part of it (a limit box's fields), draws its text in the colour of a
// disabled one while it is enabled.
bool greyedText(QWidget *control)
{
    QList<QWidget *> parts = control->findChildren<QWidget *>();
    parts.prepend(control);
    for (QWidget *part : parts) {
        if (!part->isEnabled())
            continue;
        const QPalette palette = part->palette();
        bool grey = true;
        for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText})
            grey = grey && palette.color(QPalette::Active, role) == palette.color(QPalette::Disabled, role);
        if (grey)
            return true;
    }
    return false;
}

// What a refusal's line says of a number beyond the box's range.
const char *const outsideWord = "is outside the range";

bool near(double value, double expected, double relative)
{
    return std::isfinite(value) && std::abs(value - expected) <= relative * std::abs(expected);
}

} // namespace

class TestRefusedWrites : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void hotSwapWrites_data() { addRows(withCommandRefused(hotSwapRows())); }
    void hotSwapWrites() { refusedWrite(withCommandRefused(hotSwapRows())); }
    void monitorWrites_data() { addRows(withCommandRefused(monitorRows())); }
    void monitorWrites() { refusedWrite(withCommandRefused(monitorRows())); }
    void secondGenWrites_data() { addRows(withCommandRefused(secondGenRows())); }
    void secondGenWrites() { refusedWrite(withCommandRefused(secondGenRows())); }
    void stateFileWithWritesRefused_data();
    void stateFileWithWritesRefused();
    void stateFileSendsARefusedRegisterOnce_data();
    void stateFileSendsARefusedRegisterOnce();
    void stateFileJudgedAgainstChip_data();
    void stateFileJudgedAgainstChip();
    void stateFileSavesWhatTheChipHolds_data();
    void stateFileSavesWhatTheChipHolds();
    void stateFileNotSavedWithAnUnreadLimit_data();
    void stateFileNotSavedWithAnUnreadLimit();
    void currentReadingFollowsTheLoad_data();
    void currentReadingFollowsTheLoad();
    void placedLimitBoxesShowTheChip_data();
    void placedLimitBoxesShowTheChip();
    void failedReadsAreTold_data();
    void failedReadsAreTold();
    void limitPairs_data();
    void limitPairs();
    void rangeChangeLeavesTheLimits_data();
    void rangeChangeLeavesTheLimits();
    void stateFileRangeKeepsTheLimits_data();
    void stateFileRangeKeepsTheLimits();
    void scaleSettingWritesOnlyItsRegister_data();
    void scaleSettingWritesOnlyItsRegister();
    void refusalNamesTheValue_data();
    void refusalNamesTheValue();
    void typedEntryTakenOnlyWhole_data();
    void typedEntryTakenOnlyWhole();
    void everyNumberBoxNamesItself_data();
    void everyNumberBoxNamesItself();
    void hotSwapWritesOnlyTheirRegister_data() { addRows(takenRows(hotSwapRows())); }
    void hotSwapWritesOnlyTheirRegister() { onlyItsRegister(takenRows(hotSwapRows())); }
    void monitorWritesOnlyTheirRegister_data() { addRows(takenRows(monitorRows())); }
    void monitorWritesOnlyTheirRegister() { onlyItsRegister(takenRows(monitorRows())); }
    void secondGenWritesOnlyTheirRegister_data() { addRows(takenRows(secondGenRows())); }
    void secondGenWritesOnlyTheirRegister() { onlyItsRegister(takenRows(secondGenRows())); }

private:
    void refusedWrite(const std::vector<Write> &rows);
    void onlyItsRegister(const std::vector<Write> &rows);
    bool place(const QString &model);
    void unplace();
    QWidget *root(Root which) const;
    QWidget *control(const Write &row) const;
    // The row's control as a user reaches it; null, with why in *why, when it cannot be reached.
    QWidget *reach(const Write &write, QByteArray *why);
    bool act(const Write &row, QWidget *control);
    QMap<QString, Shown> pageState() const;
    QStringList chipState() const;
    QString eventLog() const { return w->textBrowser_log->toPlainText(); }
    bool refusedWriteOf(int command, Refusal refusal) const;
    bool saveState(const QString &path);
    bool loadState(const QString &path);
    uint chipCode(int command);
    QString boxAgainstChip(const QString &box, int command, const char *twin);
    void setLimit(const QString &box, double fraction);

    hvnsim::SimLauncher sim;
    MainWindow *w = nullptr;
    QString placedModel;
    int chipAddress = 0;
};

void TestRefusedWrites::initTestCase()
{
    MainWindow::setDevicePageLookup(&chipPageClassFor);
    sim.options().ports = {0};
    sim.options().noise = 0;
    std::string error;
    QVERIFY2(sim.start(&error), error.c_str());
    w = windowtest::newMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVERIFY(deviceRow(w, "40"));
}

void TestRefusedWrites::cleanupTestCase()
{
    unplace();
    delete w;
    w = nullptr;
    sim.stop();
}

void TestRefusedWrites::cleanup()
{
    QVERIFY(sim.clearInjections());
    // A failed row may leave its page out of step with the chip: the next row starts afresh.
    if (QTest::currentTestFailed())
        unplace();
}

void TestRefusedWrites::unplace()
{
    if (w && w->devicePlaced)
        w->unplaceDevice();
    placedModel.clear();
}

// The code the chip holds in a register; a value no register can hold when it cannot be read.
uint TestRefusedWrites::chipCode(int command)
{
    const QString held = QString::fromStdString(
        sim.command(QStringLiteral("GET 0x%1 0x%2").arg(chipAddress, 0, 16).arg(command, 0, 16).toStdString()));
    bool ok = false;
    const uint code = held.section(' ', 1).toUInt(&ok, 16);
    return ok ? code : 0x10000u;
}

// Empty when the dock's limit box shows in its code field what the chip holds in its register,
// and its design-page twin (when it has one) shows the box's value; otherwise what differs.
QString TestRefusedWrites::boxAgainstChip(const QString &name, int command, const char *twin)
{
    QWidget *box = root(Dock)->findChild<QWidget *>(name);
    auto *hex = box ? box->findChild<QSpinBox *>(QStringLiteral("hexSpinBox")) : nullptr;
    auto *value = box ? box->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox")) : nullptr;
    if (!hex || !value)
        return name + QStringLiteral(": no such limit box");
    QStringList wrong;
    const uint code = chipCode(command);
    // The signed boxes show a negative code in two's complement; the register holds 16 bits.
    if ((uint(hex->value()) & 0xFFFFu) != code && hex->text() != QString::number(code, 16).toUpper())
        wrong << QStringLiteral("%1 shows code %2, the chip holds %3").arg(name, hex->text()).arg(code, 0, 16);
    if (twin) {
        auto *other = root(Page)->findChild<QDoubleSpinBox *>(QString::fromLatin1(twin));
        if (!other)
            wrong << QStringLiteral("%1: no such twin").arg(twin);
        else if (std::abs(other->value() - value->value()) > value->singleStep() / 2.0 + 1e-9)
            wrong << QStringLiteral("%1 shows %2, its box %3").arg(twin).arg(other->value()).arg(value->value());
    }
    return wrong.join(QStringLiteral("; "));
}

// Types a value into a dock limit box, at fraction of its range, with the chip taking it.
void TestRefusedWrites::setLimit(const QString &name, double fraction)
{
    QWidget *box = root(Dock)->findChild<QWidget *>(name);
    auto *value = box ? box->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox")) : nullptr;
    QVERIFY2(value, qPrintable(name));
    value->setValue(value->minimum() + fraction * (value->maximum() - value->minimum()));
    QCoreApplication::processEvents();
}

// The model's page as the user places it from the device tree, on a chip fresh from power-up
// (its fault-response register given a fault timer, so that every field of it has an item).
bool TestRefusedWrites::place(const QString &model)
{
    if (placedModel == model && w->devicePlaced)
        return true;
    unplace();
    chipAddress = QString(addressOf(model)).toInt(nullptr, 16);
    const std::string address = "0x" + std::string(addressOf(model));
    if (!sim.ok("RESET " + address) || !sim.ok("CLEARFAULTS " + address) || !sim.clearInjections())
        return false;
    if (model.startsWith(QLatin1String("QP74")) && !sim.ok("SET " + address + " 0x47 0x81"))
        return false;
    {
        ModalAnswerer boxes;
        w->placeDevices(deviceRow(w, addressOf(model)));
    }
    if (!w->devicePlaced || !w->devicePage)
        return false;
    placedModel = model;
    return true;
}

QWidget *TestRefusedWrites::root(Root which) const
{
    if (which == Page)
        return w->devicePage;
    if (auto *first = qobject_cast<hvn_1st_gen_common *>(w->devicePage))
        return which == Dock ? static_cast<QWidget *>(first->deviceConfigDock)
                             : static_cast<QWidget *>(first->coefficientEditor);
    if (auto *second = qobject_cast<hvn_2nd_gen_common *>(w->devicePage))
        return which == Dock ? static_cast<QWidget *>(second->deviceConfigDock) : nullptr;
    return nullptr;
}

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

// What every control of the page, its dock and its coefficient editor shows, by a name that
// finds it again; the enabled state of the start and telemetry actions; and, on the first
// generation, the coefficients the page converts its readings with. Read-outs of telemetry
// (read-only boxes on the block view and the register page) are left out: a press may read them
// afresh.
QMap<QString, Shown> TestRefusedWrites::pageState() const
{
    QMap<QString, Shown> state;
    auto *stack = qobject_cast<QStackedWidget *>(w->devicePage);
    const QList<QWidget *> readOutPages = {
        stack->findChild<QWidget *>(QStringLiteral("homePage"), Qt::FindDirectChildrenOnly),
        stack->findChild<QWidget *>(QStringLiteral("registerPage"), Qt::FindDirectChildrenOnly)};
    auto onReadOutPage = [&readOutPages](QWidget *widget) {
        for (QWidget *page : readOutPages)
            if (page && page->isAncestorOf(widget))
                return true;
        return false;
    };
    // A control by the names of the named widgets it sits in; Qt's own parts of a view (its
    // corner button, its editors) are no controls of the page.
    auto keyOf = [](QWidget *top, QWidget *widget) {
        QStringList parts;
        for (QWidget *up = widget; up && up != top; up = up->parentWidget()) {
            if (qobject_cast<QAbstractItemView *>(up) && up != widget)
                return QString();
            if (!up->objectName().isEmpty() && !up->objectName().startsWith(QLatin1String("qt_")))
                parts.prepend(up->objectName());
        }
        return widget->objectName().isEmpty() ? QString() : parts.join('/');
    };
    for (Root which : {Page, Dock, Editor}) {
        QWidget *top = root(which);
        if (!top)
            continue;
        const QString prefix = QString::number(int(which)) + QLatin1Char(':');
        for (QWidget *widget : top->findChildren<QWidget *>()) {
            const QString key = keyOf(top, widget);
            if (key.isEmpty())
                continue;
            const QString enabled = widget->isEnabled() ? QStringLiteral(" enabled") : QStringLiteral(" disabled");
            QString shown;
            double number = 0.0, tolerance = -1.0;
            if (auto *combo = qobject_cast<QComboBox *>(widget)) {
                shown = QString::number(combo->currentIndex()) + QLatin1Char(' ') + combo->currentText();
            } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget)) {
                if (spin->isReadOnly() && onReadOutPage(spin))
                    continue;
                if (auto *box = qobject_cast<QDoubleSpinBox *>(spin)) {
                    shown = QString::number(box->value(), 'f', box->decimals());
                    number = box->value();
                    tolerance = std::max(box->singleStep() / 2.0, 1.5 * std::pow(10.0, -box->decimals()));
                } else if (auto *whole = qobject_cast<QSpinBox *>(spin))
                    shown = QString::number(whole->value());
                else
                    shown = spin->text();
            } else if (auto *slider = qobject_cast<QSlider *>(widget)) {
                shown = QString::number(slider->value());
            } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
                if (qobject_cast<QAbstractSpinBox *>(edit->parentWidget()) ||
                    qobject_cast<QComboBox *>(edit->parentWidget()) || (edit->isReadOnly() && onReadOutPage(edit)))
                    continue;
                shown = edit->text();
            } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
                shown = button->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
            } else {
                continue;
            }
            state[prefix + key] = Shown{shown + enabled, number, tolerance};
        }
    }
    state[QStringLiteral("offLabel")] = Shown{
        w->devicePage->findChild<QWidget *>(QStringLiteral("label_deviceOff"))->isHidden() ? QStringLiteral("hidden")
                                                                                          : QStringLiteral("shown")};
    for (QAction *action : {w->actionApplyConfig, w->actionReset_sampling})
        state[action->objectName()] =
            Shown{action->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled")};
    if (qobject_cast<hvn_1st_gen_common *>(w->devicePage)) {
        for (int command : firstGenCoefficients) {
            int status = 0;
            int16_t b = 0, m = 0;
            int8_t R = 0;
            PMBusGetCoefficients(&status, w->placedDeviceHandle, uint8_t(command), &b, &m, &R);
            state[QStringLiteral("coefficients %1").arg(command, 2, 16)] =
                Shown{QStringLiteral("%1 m=%2 b=%3 R=%4").arg(status).arg(m).arg(b).arg(R)};
        }
    }
    return state;
}

QStringList TestRefusedWrites::chipState() const
{
    QStringList state;
    const bool second = qobject_cast<hvn_2nd_gen_common *>(w->devicePage) != nullptr;
    auto &simulator = const_cast<hvnsim::SimLauncher &>(sim);
    for (int command : second ? secondGenRegisters : firstGenRegisters)
        state << QStringLiteral("%1=%2").arg(command, 2, 16).arg(QString::fromStdString(simulator.command(
                     QStringLiteral("GET 0x%1 0x%2").arg(chipAddress, 0, 16).arg(command, 0, 16).toStdString())));
    return state;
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

    const QString failed = QStringLiteral("! PMBus%1 write failed: ").arg(write.reg);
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

// ---- the value tried and the value the chip still holds --------------------------------------------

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
        QVERIFY2(log.count(QStringLiteral("! PMBusDEVICE_SETUP write failed: it is not sent.")) == 1,
                 qPrintable(eventLog()));
        QVERIFY2(log.filter(QStringLiteral(" holds ")).isEmpty(), qPrintable(eventLog()));
        return;
    }
    QVERIFY2(tried, "no refused write of the register reached the simulator");
    const QString refused = QStringLiteral("! PMBus%1 write failed: the chip refused %2.")
                                .arg(write.reg, inNotation(*tried, named.notation));
    const QString holds =
        QStringLiteral(">> PMBus%1 still holds %2.").arg(write.reg, inNotation(heldBefore, named.notation));
    const QString unread = QStringLiteral("! What PMBus%1 holds could not be read back: the page shows the last "
                                          "value the chip was known to hold, greyed.")
                               .arg(write.reg);
    QVERIFY2(log.count(refused) == 1, qPrintable(refused + QStringLiteral("\n---\n") + eventLog()));
    QVERIFY2(log.count(readable ? holds : unread) == 1,
             qPrintable((readable ? holds : unread) + QStringLiteral("\n---\n") + eventLog()));
    QVERIFY2(log.filter(QStringLiteral("PMBus%1 still holds").arg(write.reg)).size() == (readable ? 1 : 0),
             qPrintable(eventLog()));
    QVERIFY2(log.filter(QStringLiteral(" write failed: ")).size() == 1, qPrintable(eventLog()));
}

// ---- an entry that is not a number typed whole and confirmed ------------------------------------

void TestRefusedWrites::typedEntryTakenOnlyWhole_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("where");
    QTest::addColumn<QString>("control");  // a limit box (its number or code field), or a number box
    QTest::addColumn<QString>("field");    // "value", "code", or empty for a number box
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("way");      // how the entry ends: "return", "tab", "click" (on another
                                           // control), "wheel" (a notch over the box), "arrow button",
                                           // "step up" (the box's context menu), "other window",
                                           // "message box", "popup", "dock closed", or a click on what
                                           // takes no input: "tab <its text>" (a tab of the box's tab
                                           // widget), "title <group box>", "spot <label>"
    QTest::addColumn<QString>("word");     // what the event log's line says of it
    const auto row = [](const char *name, const char *model, Root where, const char *control, const char *field,
                        const char *keys, const char *way, const char *word) {
        QTest::newRow(name) << QString(model) << int(where) << QString(control) << QString(field) << QString(keys)
                            << QString(way) << QString(word);
    };
    const char *outside = outsideWord;
    const char *notANumber = "is not a number this box takes";
    const char *unconfirmed = "was left unconfirmed";
    // Beyond the range.
    row("QP7420 dock limit", "QP7420", Dock, "groupBox_inputOverVoltageFault", "value", "90", "return", outside);
    row("QP7420 dock limit code", "QP7420", Dock, "groupBox_inputOverVoltageFault", "code", "1000", "return", outside);
    row("QP7420 design tool twin", "QP7420", Page, "doubleSpinBox_ovloThreshold", "", "90", "return", outside);
    row("QP7420 SOA limit", "QP7420", Page, "doubleSpinBox_maxFetPowerLimit", "", "250", "return", outside);
    row("QP7410 sense resistor", "QP7410", Page, "doubleSpinBox_actualRs", "", "9999", "return", outside);
    row("QP7410 dock sense resistor", "QP7410", Dock, "doubleSpinBox_actualRs_IoutCalGain", "", "9999", "return",
        outside);
    row("QP7140 dock limit", "QP7140", Dock, "groupBox_inputUnderVoltageWarning", "value", "99", "return", outside);
    row("QP7140 dock limit code", "QP7140", Dock, "groupBox_inputUnderVoltageWarning", "code", "FFFFF", "return",
        outside);
    row("QP7140 dock sense resistor", "QP7140", Dock, "doubleSpinBox_actualRs_2", "", "999", "return", outside);
    row("QP7310 dock limit", "QP7310", Dock, "groupBox_inputOverVoltageWarning", "value", "30", "return", outside);
    row("QP7320 dock limit", "QP7320", Dock, "groupBox_inputOverCurrentWarning", "value", "20", "return", outside);
    // Keys the box would drop as they are typed, leaving another number in its range.
    row("QP7140 limit, exponent", "QP7140", Dock, "groupBox_inputUnderVoltageWarning", "value", "1e3", "return",
        notANumber);
    row("QP7140 limit, minus", "QP7140", Dock, "groupBox_inputUnderVoltageWarning", "value", "-5", "return", outside);
    row("QP7140 limit, minus and comma", "QP7140", Dock, "groupBox_inputUnderVoltageWarning", "value", "-12,5", "tab",
        outside);
    row("QP7140 limit, second point", "QP7140", Dock, "groupBox_inputUnderVoltageWarning", "value", "1.5.5", "click",
        notANumber);
    row("QP7140 limit code, minus", "QP7140", Dock, "groupBox_inputUnderVoltageWarning", "code", "-1", "return",
        notANumber);
    row("QP7140 limit code, not a hex digit", "QP7140", Dock, "groupBox_inputUnderVoltageWarning", "code", "G0",
        "tab", notANumber);
    row("QP7140 signed limit, double minus", "QP7140", Dock, "groupBox_overTemperatureWarning", "value", "--5",
        "return", notANumber);
    row("QP7140 design sense resistor, exponent", "QP7140", Page, "doubleSpinBox_actualRs", "", "1e1", "return",
        notANumber);
    row("QP7140 SOA limit, letter", "QP7140", Page, "doubleSpinBox_maxFetPowerLimit", "", "5x", "return", notANumber);
    row("QP7310 limit, letter", "QP7310", Dock, "groupBox_inputOverVoltageWarning", "value", "1a", "return",
        notANumber);
    row("QP7410 limit, exponent", "QP7410", Dock, "groupBox_inputOverVoltageFault", "value", "1e1", "return",
        notANumber);
    row("QP7410 signed limit, minus after", "QP7410", Dock, "groupBox_overTemperatureFault", "value", "5-", "click",
        notANumber);
    row("QP7410 sense resistor, minus", "QP7410", Page, "doubleSpinBox_actualRs", "", "-0.5", "return", outside);
    row("QP7410 current offset, double minus", "QP7410", Dock, "doubleSpinBox_IOUT_CAL_OFFSET", "", "--5", "return",
        notANumber);
    row("QP7410 limit code, prefix", "QP7410", Dock, "groupBox_inputOverVoltageFault", "code", "0x1F", "return",
        notANumber);
    row("QP7420 design tool twin, exponent", "QP7420", Page, "doubleSpinBox_ovloThreshold", "", "1e1", "return",
        notANumber);
    row("QP7420 SOA limit, exponent", "QP7420", Page, "doubleSpinBox_maxFetPowerLimit", "", "2e2", "return",
        notANumber);
    // A number in range, half typed, that the user never confirmed.
    row("QP7410 limit, another window", "QP7410", Dock, "groupBox_inputOverVoltageFault", "value", "8",
        "other window", unconfirmed);
    row("QP7410 limit, message box", "QP7410", Dock, "groupBox_inputOverVoltageFault", "value", "8", "message box",
        unconfirmed);
    row("QP7410 limit, dock closed", "QP7410", Dock, "groupBox_inputOverVoltageFault", "value", "8", "dock closed",
        unconfirmed);
    row("QP7410 signed limit, popup", "QP7410", Dock, "groupBox_overTemperatureWarning", "value", "8", "popup",
        unconfirmed);
    row("QP7140 limit code, dock closed", "QP7140", Dock, "groupBox_inputUnderVoltageWarning", "code", "8",
        "dock closed", unconfirmed);
    row("QP7140 signed limit, another window", "QP7140", Dock, "groupBox_overTemperatureWarning", "value", "8",
        "other window", unconfirmed);
    row("QP7420 design tool twin, another window", "QP7420", Page, "doubleSpinBox_ovloThreshold", "", "8",
        "other window", unconfirmed);
    // A refused entry stays refused whatever takes it: the wheel, the arrow button or the context
    // menu's step steps from nothing, and the partner an order rule would move stays.
    row("QP7140 limit, exponent, wheel", "QP7140", Dock, "groupBox_inputUnderVoltageWarning", "value", "1e3", "wheel",
        notANumber);
    row("QP7140 limit with an order rule, wheel", "QP7140", Dock, "groupBox_inputUnderVoltageWarning", "value", "99",
        "wheel", outside);
    row("QP7140 limit, exponent, arrow button", "QP7140", Dock, "groupBox_inputUnderVoltageWarning", "value", "1e3",
        "arrow button", notANumber);
    row("QP7140 limit with an order rule, arrow button", "QP7140", Dock, "groupBox_inputUnderVoltageWarning", "value",
        "99", "arrow button", outside);
    row("QP7140 limit, exponent, context menu step", "QP7140", Dock, "groupBox_inputUnderVoltageWarning", "value",
        "1e3", "step up", notANumber);
    row("QP7310 limit, letter, wheel", "QP7310", Dock, "groupBox_inputOverVoltageWarning", "value", "1a", "wheel",
        notANumber);
    row("QP7410 limit, exponent, wheel", "QP7410", Dock, "groupBox_inputUnderVoltageWarning", "value", "1e3", "wheel",
        notANumber);
    row("QP7410 limit with an order rule, wheel", "QP7410", Dock, "groupBox_inputUnderVoltageWarning", "value", "99",
        "wheel", outside);
    row("QP7420 limit, exponent, arrow button", "QP7420", Dock, "groupBox_inputOverVoltageFault", "value", "1e3",
        "arrow button", notANumber);
    row("QP7420 limit with an order rule, arrow button", "QP7420", Dock, "groupBox_inputOverVoltageFault", "value",
        "90", "arrow button", outside);
    row("QP7420 limit with an order rule, context menu step", "QP7420", Dock, "groupBox_inputOverVoltageFault",
        "value", "90", "step up", outside);
    row("QP7420 design tool twin, exponent, wheel", "QP7420", Page, "doubleSpinBox_ovloThreshold", "", "1e1", "wheel",
        notANumber);
    // The line quotes what was typed: a comma in a box that takes no fraction stays a comma.
    row("QP7140 limit code, comma", "QP7140", Dock, "groupBox_inputUnderVoltageWarning", "code", "9,5", "return",
        notANumber);
    row("QP7410 limit code, comma, wheel", "QP7410", Dock, "groupBox_inputOverVoltageFault", "code", "9,5", "wheel",
        notANumber);
    row("QP7410 design sense resistor, second comma", "QP7410", Page, "doubleSpinBox_actualRs", "", "1,5,5", "return",
        notANumber);
    // A half-typed number left by a click on what takes no input: a tab, a group's title, an
    // empty spot of the dock or the design tool. The focus goes to the scroll area around.
    row("QP7420 limit, another tab", "QP7420", Dock, "groupBox_inputOverVoltageFault", "value", "8",
        "tab Warn Thresholds", unconfirmed);
    row("QP7140 limit, another tab", "QP7140", Dock, "groupBox_inputUnderVoltageWarning", "value", "1",
        "tab Fault Behavior", unconfirmed);
    row("QP7140 limit with an order rule, another tab", "QP7140", Dock, "groupBox_inputOverVoltageWarning", "value",
        "1", "tab Fault Behavior", unconfirmed);
    row("QP7140 limit, a group's title", "QP7140", Dock, "groupBox_inputUnderVoltageWarning", "value", "1",
        "title groupBox_inputOverVoltageWarning", unconfirmed);
    row("QP7410 limit, a group's title", "QP7410", Dock, "groupBox_inputOverVoltageFault", "value", "8",
        "title groupBox_inputUnderVoltageFault", unconfirmed);
    row("QP7410 current offset, an empty spot of the dock", "QP7410", Dock, "doubleSpinBox_IOUT_CAL_OFFSET", "", "1",
        "spot label_IOUT_CAL_OFFSET", unconfirmed);
    row("QP7420 design tool twin, an empty spot of the design tool", "QP7420", Page, "doubleSpinBox_ovloThreshold", "",
        "8", "spot label_ovloThreshold", unconfirmed);
    row("QP7140 design sense resistor, an empty spot of the design tool", "QP7140", Page, "doubleSpinBox_actualRs", "",
        "1", "spot label_actualRs", unconfirmed);
}

// An entry that is not a number in the box's notation and range, typed whole, or that the user
// left without confirming it: nothing reaches the chip, the box and every other control show
// what they showed (what the chip holds), and the event log gets one line that quotes it.
void TestRefusedWrites::typedEntryTakenOnlyWhole()
{
    QFETCH(QString, model);
    QFETCH(int, where);
    QFETCH(QString, control);
    QFETCH(QString, field);
    QFETCH(QString, keys);
    QFETCH(QString, way);
    QFETCH(QString, word);
    QVERIFY(place(model));
    if (where == Dock) {
        w->devicePage->showDeviceConfigDock();
        QCoreApplication::processEvents();
    }
    QWidget *found = root(Root(where))->findChild<QWidget *>(control);
    QVERIFY2(found, qPrintable(control));
    QAbstractSpinBox *box = qobject_cast<QAbstractSpinBox *>(found);
    if (field == QLatin1String("value"))
        box = found->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox"));
    else if (field == QLatin1String("code"))
        box = found->findChild<QSpinBox *>(QStringLiteral("hexSpinBox"));
    QVERIFY(box && box->isEnabled());
    // The user brings the box into view: its page of the stack, its tab.
    // A tab widget's pages lie in a stack of its own, which follows its tabs.
    for (QWidget *p = box; p && p->parentWidget(); p = p->parentWidget()) {
        auto *tabs = qobject_cast<QTabWidget *>(p->parentWidget()->parentWidget());
        if (tabs && tabs->indexOf(p) >= 0)
            tabs->setCurrentWidget(p);
        else if (auto *stack = qobject_cast<QStackedWidget *>(p->parentWidget()))
            stack->setCurrentWidget(p);
    }
    QCoreApplication::processEvents();
    QVERIFY2(box->isVisible(), qPrintable(control));
    const QMap<QString, Shown> before = pageState();
    const QStringList chipBefore = chipState();
    w->textBrowser_log->clear();
    QVERIFY(sim.clearLog());
    QApplication::setActiveWindow(w);
    QWidget otherWindow;
    QMenu menu;
    menu.addAction(QStringLiteral("Item"));
    {
        ModalAnswerer boxes;
        box->setFocus(Qt::TabFocusReason);
        QVERIFY(box->hasFocus());
        QLineEdit *edit = box->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(edit);
        edit->selectAll();
        QTest::keyClicks(box, keys);
        // Every key stays as typed; a comma is the decimal point of a box that takes a fraction.
        const auto *real = qobject_cast<QDoubleSpinBox *>(box);
        QCOMPARE(edit->text(),
                 real && real->decimals() > 0 ? QString(keys).replace(QLatin1Char(','), QLatin1Char('.')) : keys);
        if (way == QLatin1String("return")) {
            QTest::keyClick(box, Qt::Key_Return);
        } else if (way == QLatin1String("tab")) {
            QTest::keyClick(box, Qt::Key_Tab);
        } else if (way == QLatin1String("click")) {
            // Another control of the same dock or page, one that takes the focus from a click
            // and input from the user (not a read-out).
            QWidget *other = nullptr;
            for (auto *candidate : root(Root(where))->findChildren<QAbstractSpinBox *>())
                if (candidate != box && candidate->isVisible() && candidate->isEnabled() && !candidate->isReadOnly()
                    && candidate->window() == box->window()) {
                    other = candidate;
                    break;
                }
            QVERIFY(other);
            QTest::mouseClick(other, Qt::LeftButton, Qt::NoModifier, QPoint(2, other->height() / 2));
            QVERIFY(!box->hasFocus());
        } else if (way == QLatin1String("other window")) {
            otherWindow.show();
            QApplication::setActiveWindow(&otherWindow);
        } else if (way == QLatin1String("message box")) {
            QMessageBox::warning(w, QStringLiteral("Warning"), QStringLiteral("A warning"));
        } else if (way == QLatin1String("popup")) {
            menu.popup(w->mapToGlobal(QPoint(10, 10)));
            QCoreApplication::processEvents();
            menu.close();
        } else if (way == QLatin1String("dock closed")) {
            auto *dock = qobject_cast<QDockWidget *>(root(Dock));
            QVERIFY(dock);
            dock->close();
        } else if (way == QLatin1String("wheel")) {
            numberBoxGestures::turnWheelOver(box);
        } else if (way == QLatin1String("arrow button")) {
            numberBoxGestures::clickUpArrow(box);
        } else if (way == QLatin1String("step up")) {
            numberBoxGestures::stepUpFromOwnMenu(box);
        } else if (way.startsWith(QLatin1String("tab "))) {
            QTabWidget *tabs = nullptr;
            for (QWidget *p = box->parentWidget(); p && !tabs; p = p->parentWidget())
                tabs = qobject_cast<QTabWidget *>(p);
            QVERIFY(tabs);
            int index = -1;
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->tabText(i) == way.mid(4))
                    index = i;
            QVERIFY2(index >= 0 && index != tabs->currentIndex(), qPrintable(way));
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, tabs->tabBar()->tabRect(index).center());
            QCOMPARE(tabs->currentIndex(), index);
            QVERIFY(!box->hasFocus());
        } else if (way.startsWith(QLatin1String("title "))) {
            auto *group = root(Root(where))->findChild<QGroupBox *>(way.mid(6));
            QVERIFY2(group && group->isVisible(), qPrintable(way));
            numberBoxGestures::clickTitleOf(group);
            QVERIFY(!box->hasFocus());
        } else if (way.startsWith(QLatin1String("spot "))) {
            auto *label = root(Root(where))->findChild<QLabel *>(way.mid(5));
            QVERIFY2(label && label->isVisible(), qPrintable(way));
            QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(label->width() / 2, label->height() / 2));
            QVERIFY(!box->hasFocus());
        } else {
            QFAIL(qPrintable(way));
        }
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    QApplication::setActiveWindow(w);
    if (way == QLatin1String("dock closed"))
        w->devicePage->showDeviceConfigDock();
    QCoreApplication::processEvents();
    QCOMPARE(shelltree::writesIn(sim.transactions()), QStringList());
    QCOMPARE(chipState(), chipBefore);
    const QStringList changed = differences(before, pageState());
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join('\n')));
    const QStringList lines = eventLog().split('\n').filter(QStringLiteral("nothing is written"));
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(word), qPrintable(lines.first()));
    // A text is quoted as typed; a number beyond the range is given in the box's notation.
    if (word == QLatin1String(outsideWord))
        QVERIFY2(lines.first().contains(QString(keys).replace(QLatin1Char(','), QLatin1Char('.')), Qt::CaseInsensitive),
                 qPrintable(lines.first()));
    else
        QVERIFY2(lines.first().contains(QLatin1Char('"') + keys + QLatin1Char('"')), qPrintable(lines.first()));
    QVERIFY2(!eventLog().contains(QStringLiteral(" is set to")), qPrintable(eventLog()));
}

void TestRefusedWrites::everyNumberBoxNamesItself_data()
{
    QTest::addColumn<QString>("model");
    for (const char *model : {"QP7140", "QP7140I", "QP7240", "QP7250", "QP7310", "QP7320", "QP7410", "QP7420"})
        QTest::newRow(model) << QString(model);
}

// Every number box a user can type into, on the page and its dock, refuses a text that is no
// number with one line that names the box itself: the caption on its row of the form (or its
// limit box's title), never the group around it nor its object name, so that no two boxes of
// the page, or of the dock, go by the same name. Nothing is written.
void TestRefusedWrites::everyNumberBoxNamesItself()
{
    // Boxes that share a group with others, or stand in a column of a form, as the line names
    // them and the unit it gives.
    static const std::map<std::pair<QString, QString>, std::pair<QString, QString>> known = {
        {{"QP7410", "doubleSpinBox_actualRs_IoutCalGain"},
         {"Current Sense Resistor (Rshunt)", QStringLiteral("m\u03A9")}},
        {{"QP7410", "doubleSpinBox_IOUT_CAL_OFFSET"}, {"IOUT_CAL_OFFSET", "A"}},
        {{"QP7140", "doubleSpinBox_actualRs_2"}, {"Current Sense Resistor (Rs)", QStringLiteral("m\u03A9")}},
        {{"QP7310", "doubleSpinBox_actualRs_2"}, {"Current Sense Resistor (Rs)", QStringLiteral("m\u03A9")}},
        {{"QP7140", "doubleSpinBox_faultTimeoutPeriod"}, {"Fault Timeout Period", "ms"}},
        {{"QP7420", "doubleSpinBox_ovloThreshold"}, {"Vin OVLO Threshold", "V"}},
    };
    QFETCH(QString, model);
    QVERIFY(place(model));
    w->devicePage->showDeviceConfigDock();
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(w);
    QVERIFY(sim.clearLog());
    int boxes = 0;
    for (Root where : {Page, Dock}) {
        QMap<QString, QString> named;  // the name a line gives, and the box it named
        for (QAbstractSpinBox *box : root(where)->findChildren<QAbstractSpinBox *>()) {
            if ((!qobject_cast<QSpinBox *>(box) && !qobject_cast<QDoubleSpinBox *>(box)) || box->isReadOnly())
                continue;
            // The user brings the box into view: its page of the stack, its tab.
            for (QWidget *p = box; p && p->parentWidget(); p = p->parentWidget()) {
                auto *tabs = qobject_cast<QTabWidget *>(p->parentWidget()->parentWidget());
                if (tabs && tabs->indexOf(p) >= 0)
                    tabs->setCurrentWidget(p);
                else if (auto *stack = qobject_cast<QStackedWidget *>(p->parentWidget()))
                    stack->setCurrentWidget(p);
            }
            QCoreApplication::processEvents();
            // A box of a feature the chip lacks is not shown.
            if (!box->isVisible() || !box->isEnabled())
                continue;
            const QString which = box->parentWidget()->objectName() + QLatin1Char('/') + box->objectName();
            w->textBrowser_log->clear();
            {
                ModalAnswerer answerer;
                box->setFocus(Qt::TabFocusReason);
                box->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly)->selectAll();
                QTest::keyClicks(box, QStringLiteral("x"));
                QTest::keyClick(box, Qt::Key_Return);
                QCoreApplication::processEvents();
            }
            const QStringList lines = eventLog().split('\n', Qt::SkipEmptyParts);
            QVERIFY2(lines.size() == 1, qPrintable(which + QStringLiteral(": ") + eventLog()));
            const QString &line = lines.first();
            QVERIFY2(line.startsWith(QStringLiteral("! ")) && line.contains(QStringLiteral(": \"x\" is not a number")),
                     qPrintable(which + QStringLiteral(": ") + line));
            const QString name = line.mid(2, line.indexOf(QStringLiteral(": \"x\"")) - 2);
            QVERIFY2(!name.contains(box->objectName()), qPrintable(which + QStringLiteral(": ") + line));
            QVERIFY2(!named.contains(name), qPrintable(QStringLiteral("%1 and %2 are both \"%3\"")
                                                           .arg(named.value(name), which, name)));
            const auto expected = known.find({model, box->objectName()});
            if (expected != known.end()) {
                QCOMPARE(name, expected->second.first);
                QVERIFY2(line.endsWith(QLatin1Char(' ') + expected->second.second + QStringLiteral(" again.")),
                         qPrintable(line));
            }
            named.insert(name, which);
            ++boxes;
        }
    }
    QVERIFY(boxes > 20);
    QCOMPARE(shelltree::writesIn(sim.transactions()), QStringList());
}

// ---- state files ------------------------------------------------------------------------------

bool TestRefusedWrites::saveState(const QString &path)
{
    QString chosen = path;
    ModalAnswerer answerer;
    answerer.answerFileDialogs(chosen);
    w->devicePage->metaObject()->invokeMethod(w->devicePage, "saveAsStateToFile");
    return QFile::exists(path);
}

bool TestRefusedWrites::loadState(const QString &path)
{
    QString chosen = path;
    ModalAnswerer answerer;
    answerer.answerFileDialogs(chosen);
    return w->devicePage->metaObject()->invokeMethod(w->devicePage, "loadStateFile");
}

void TestRefusedWrites::stateFileWithWritesRefused_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("element");   // a control the file holds
    QTest::addColumn<QString>("value");     // what the file is made to hold instead
    QTest::addColumn<QString>("reg");       // the register that value writes
    // How the chip refuses: every write at a data byte (command 0), or only that command's
    // accesses at the command byte, so that its read-back fails too.
    QTest::addColumn<int>("refusedCommand");
    QTest::addColumn<QString>("design");       // a design input no register holds, changed too
    QTest::addColumn<QString>("designValue");
    QTest::newRow("QP7140 current limit") << "QP7140" << "comboBox_currentLimitThreshold_deviceConfig" << "1"
                                          << "DEVICE_SETUP" << 0 << QString() << QString();
    QTest::newRow("QP7140 mask") << "QP7140" << "comboBox_maskPowerGood" << "1" << "ALERT_MASK" << 0 << QString()
                                 << QString();
    QTest::newRow("QP7310 current limit") << "QP7310" << "comboBox_currentLimitThreshold_deviceConfig" << "1"
                                          << "DEVICE_SETUP" << 0 << QString() << QString();
    QTest::newRow("QP7410 sample count") << "QP7410" << "comboBox_numOfSamples_deviceConfig" << "3"
                                         << "QP7410_SAMPLES_FOR_AVG" << 0 << QString() << QString();
    QTest::newRow("QP7410 mask") << "QP7410" << "comboBox_maskPowerGoodIndicator" << "1" << "ALERT_MASK" << 0
                                 << QString() << QString();
    QTest::newRow("QP7140 retries refused at the command byte, load capacitance changed")
        << "QP7140" << "comboBox_numRetries" << "1" << "DEVICE_SETUP" << 0xD9
        << "doubleSpinBox_outputLoadCap" << "333";
    QTest::newRow("QP7320 mask refused at the command byte, power-good pull-up changed")
        << "QP7320" << "comboBox_maskOverTemperatureWarn" << "1" << "ALERT_MASK" << 0xD8
        << "doubleSpinBox_pgdPullupVoltage" << "4.5";
    QTest::newRow("QP7410 sample count refused at the command byte, FET Rdson changed")
        << "QP7410" << "comboBox_numOfSamples_deviceConfig" << "3" << "QP7410_SAMPLES_FOR_AVG" << 0xDB
        << "doubleSpinBox_fetRdson" << "3.5";
    QTest::newRow("QP7420 mask refused at the command byte, load current changed")
        << "QP7420" << "comboBox_maskPowerGoodIndicator" << "1" << "ALERT_MASK" << 0xD8
        << "doubleSpinBox_maxLoadCurrent" << "7";
}

// Loading a state file writes what it holds as the user would set it: with every write refused,
// the event log says so and the page shows what the chip holds, the sense resistor and the
// coefficients included. A write refused at its command byte, whose read-back fails too, puts
// back only what that write moved, greyed as unread: a design input that no register holds keeps
// the file's value, with all the page computes from it.
void TestRefusedWrites::stateFileWithWritesRefused()
{
    QFETCH(QString, model);
    QFETCH(QString, element);
    QFETCH(QString, value);
    QFETCH(QString, reg);
    QFETCH(int, refusedCommand);
    QFETCH(QString, design);
    QFETCH(QString, designValue);
    unplace();
    QVERIFY(place(model));
    // The masks are chosen in a box the user ticks first, after its caution.
    if (auto *masking = root(Dock)->findChild<QGroupBox *>(QStringLiteral("groupBox_faultMasking"))) {
        ModalAnswerer caution(QStringLiteral("OK"));
        masking->setChecked(true);
    }
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString saved = dir.filePath(QStringLiteral("saved.xml"));
    const QString changed = dir.filePath(QStringLiteral("changed.xml"));
    const QString designOnly = dir.filePath(QStringLiteral("design.xml"));
    QVERIFY(saveState(saved));

    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    file.close();
    const auto withValue = [](QString text, const QString &name, const QString &value) {
        const QRegularExpression held("<" + name + ">[^<]*</" + name + ">");
        if (!text.contains(held))
            return QString();
        return text.replace(held, "<" + name + ">" + value + "</" + name + ">");
    };
    const auto write = [](const QString &path, const QString &content) {
        QFile out(path);
        return !content.isEmpty() && out.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               out.write(content.toUtf8()) == content.toUtf8().size();
    };
    QString both = withValue(text, element, value);
    if (!design.isEmpty())
        both = withValue(both, design, designValue);
    QVERIFY2(write(changed, both), qPrintable(text.left(400)));
    if (!design.isEmpty())
        QVERIFY(write(designOnly, withValue(text, design, designValue)));

    // The changed file and then what the page should end with, both taken by the chip: from
    // here the page shows what its own slots make of the chip's values (and of the design value
    // the file brings).
    QVERIFY(loadState(changed));
    QVERIFY(loadState(design.isEmpty() ? saved : designOnly));
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    const QMap<QString, Shown> expected = pageState();
    if (!design.isEmpty()) {
        QVERIFY(loadState(saved));
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    QWidget *designInput = design.isEmpty() ? nullptr : root(Page)->findChild<QWidget *>(design);
    QVERIFY(design.isEmpty() || designInput);

    const QStringList chipBefore = chipState();
    w->textBrowser_log->clear();
    if (refusedCommand == 0)
        QVERIFY(sim.inject(QStringLiteral("nack_data addr=0x%1 count=-1").arg(chipAddress, 0, 16).toStdString()));
    else
        QVERIFY(sim.inject(QStringLiteral("nack_cmd addr=0x%1 cmd=0x%2 count=-1")
                               .arg(chipAddress, 0, 16)
                               .arg(refusedCommand, 0, 16)
                               .toStdString()));
    QVERIFY(loadState(changed));
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();

    QTRY_VERIFY2(eventLog().contains(QStringLiteral("! PMBus%1 write failed: ").arg(reg)), qPrintable(eventLog()));
    if (refusedCommand == 0)
        QVERIFY2(!eventLog().contains(QStringLiteral(" is set to")), qPrintable(eventLog()));
    // Nothing of it reached the chip: the Open does not say the chip held the file already.
    QVERIFY2(!eventLog().contains(QStringLiteral("the chip holds its values already")), qPrintable(eventLog()));
    // The Open names the file and what of it the chip did not take.
    const QStringList notWritten = eventLog().split('\n').filter(
        QStringLiteral("! State file %1: not written, the chip holds what it held: ").arg(changed));
    QCOMPARE(notWritten.size(), 1);
    QVERIFY2(notWritten.first().contains(reg), qPrintable(notWritten.first()));
    QVERIFY(sim.clearInjections());
    QCOMPARE(chipState(), chipBefore);
    QStringList differing = differences(expected, pageState());
    // The Open reads the chip first: a current-limit setting it cannot read leaves the page no
    // scale for the current and power limits, whose boxes are held (shown, not enabled) until a
    // read of it comes through.
    if (refusedCommand == 0xD9 && qobject_cast<hvn_1st_gen_common *>(w->devicePage)) {
        const QStringList held = differing.filter(QRegularExpression(
            "groupBox_input(OverCurrent|OverPower)Warning/[^:]*: (.*) enabled -> \\2 disabled$"));
        QVERIFY2(!held.isEmpty(), qPrintable(differing.join('\n')));
        for (const QString &line : held)
            differing.removeOne(line);
    }
    QVERIFY2(differing.isEmpty(), qPrintable(differing.join('\n')));
    QWidget *refused = root(Dock)->findChild<QWidget *>(element);
    QVERIFY(refused);
    QCOMPARE(greyedText(refused), refusedCommand != 0);
    if (designInput)
        QVERIFY(!greyedText(designInput));
}

void TestRefusedWrites::stateFileSendsARefusedRegisterOnce_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QStringList>("choices");  // dock choices the user changes before saving
    QTest::addColumn<int>("command");          // the register they all write
    QTest::addColumn<QString>("reg");
    // The current-limit choice has a twin on the design page, which follows it into the file.
    QTest::newRow("QP7140 DEVICE_SETUP")
        << "QP7140" << QStringList{"comboBox_currentLimitThreshold_deviceConfig", "comboBox_numRetries"} << 0xD9
        << "DEVICE_SETUP";
    QTest::newRow("QP7310 DEVICE_SETUP") << "QP7310" << QStringList{"comboBox_currentLimitThreshold_deviceConfig"}
                                         << 0xD9 << "DEVICE_SETUP";
    QTest::newRow("QP7410 DEVICE_SETUP") << "QP7410" << QStringList{"comboBox_currentLimitRange_RegD9hDeviceSetup"}
                                         << 0xD9 << "QP7410_DEVICE_SETUP";
    QTest::newRow("QP7140 ALERT_MASK") << "QP7140"
                                       << QStringList{"comboBox_maskPowerGood", "comboBox_maskOverTemperatureFault",
                                                      "comboBox_maskInputOverVoltageWarn"}
                                       << 0xD8 << "ALERT_MASK";
    QTest::newRow("QP7420 ALERT_MASK") << "QP7420"
                                       << QStringList{"comboBox_maskPowerGoodIndicator",
                                                      "comboBox_maskOverTemperatureWarn",
                                                      "comboBox_maskInputUnderVoltageWarn"}
                                       << 0xD8 << "ALERT_MASK";
}

// A state file whose settings the chip refuses, several of them in one register (a setting and
// its twin on the design page, or several fields): the Open tries each register once and tells
// its refusal once. The page then shows what the chip holds, the chip holds what it held, and
// the Open's account names the register as not written.
void TestRefusedWrites::stateFileSendsARefusedRegisterOnce()
{
    QFETCH(QString, model);
    QFETCH(QStringList, choices);
    QFETCH(int, command);
    QFETCH(QString, reg);
    unplace();
    QVERIFY(place(model));
    if (auto *masking = root(Dock)->findChild<QGroupBox *>(QStringLiteral("groupBox_faultMasking"))) {
        ModalAnswerer caution(QStringLiteral("OK"));
        masking->setChecked(true);
    }
    // The choices on their first items, then each on its next one, the chip taking them; a file
    // saved before and one after.
    const auto choose = [this, &choices](int item) {
        ModalAnswerer boxes;
        for (const QString &name : choices) {
            auto *choice = root(Dock)->findChild<QComboBox *>(name);
            if (!choice || choice->count() <= item)
                return false;
            choice->setCurrentIndex(item);
            QCoreApplication::processEvents();
        }
        return true;
    };
    QVERIFY(choose(0));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString held = dir.filePath(QStringLiteral("held.xml"));
    const QString chosen = dir.filePath(QStringLiteral("chosen.xml"));
    QVERIFY(saveState(held));
    const uint registerBefore = chipCode(command);
    QVERIFY(choose(1));
    QVERIFY2(chipCode(command) != registerBefore, "the choices were not taken");
    QVERIFY(saveState(chosen));
    // Back to what the chip held, and the page with it.
    QVERIFY(loadState(held));
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    QCOMPARE(chipCode(command), registerBefore);

    const QMap<QString, Shown> before = pageState();
    const QStringList chipBefore = chipState();
    w->textBrowser_log->clear();
    QVERIFY(sim.clearLog());
    QVERIFY(sim.inject(QStringLiteral("nack_data addr=0x%1 count=-1").arg(chipAddress, 0, 16).toStdString()));
    QVERIFY(loadState(chosen));
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    QVERIFY(sim.clearInjections());
    const QString log = eventLog();

    // Each register the file writes is tried once, and its refusal told once.
    QMap<int, int> tries;
    for (const hvnsim::Transaction &t : sim.transactions())
        if (t.address == chipAddress && !t.read && t.written.size() > 1)
            ++tries[t.written[0]];
    QCOMPARE(tries.value(command), 1);
    for (auto it = tries.cbegin(); it != tries.cend(); ++it)
        QVERIFY2(it.value() == 1,
                 qPrintable(QStringLiteral("0x%1 tried %2 times\n").arg(it.key(), 2, 16).arg(it.value()) + log));
    QMap<QString, int> refusals;
    const QRegularExpression refusal(QStringLiteral("^! PMBus(\\w+) write failed: "),
                                     QRegularExpression::MultilineOption);
    for (auto it = refusal.globalMatch(log); it.hasNext();)
        ++refusals[it.next().captured(1)];
    QCOMPARE(refusals.value(reg), 1);
    for (auto it = refusals.cbegin(); it != refusals.cend(); ++it)
        QVERIFY2(it.value() == 1,
                 qPrintable(it.key() + QStringLiteral(" told refused %1 times\n").arg(it.value()) + log));
    const QStringList notWritten = log.split('\n').filter(
        QStringLiteral("! State file %1: not written, the chip holds what it held: ").arg(chosen));
    QCOMPARE(notWritten.size(), 1);
    QVERIFY2(notWritten.first().contains(reg), qPrintable(notWritten.first()));
    QVERIFY2(!log.contains(QStringLiteral("the chip holds its values already")), qPrintable(log));

    QCOMPARE(chipState(), chipBefore);
    const QStringList differing = differences(before, pageState());
    QVERIFY2(differing.isEmpty(), qPrintable(differing.join('\n') + '\n' + log));
}

void TestRefusedWrites::stateFileJudgedAgainstChip_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("set");     // a dock limit box the user sets before saving
    QTest::addColumn<int>("setCommand");
    QTest::addColumn<QString>("setReg");
    QTest::addColumn<QString>("behind");  // a dock limit box whose register is changed behind the page
    QTest::addColumn<int>("behindCommand");
    QTest::addColumn<QString>("behindReg");
    QTest::addColumn<QString>("twin");    // the design-page twin of set, if any
    QTest::newRow("QP7140") << "QP7140" << "groupBox_inputUnderVoltageWarning" << 0x58 << "VIN_UV_WARN_LIMIT"
                            << "groupBox_inputOverVoltageWarning" << 0x57 << "VIN_OV_WARN_LIMIT" << QString();
    QTest::newRow("QP7320") << "QP7320" << "groupBox_inputOverCurrentWarning" << 0xD3 << "MFR_IIN_OC_WARN_LIMIT"
                            << "groupBox_overTemperatureWarning" << 0x51 << "OT_WARN_LIMIT" << QString();
    QTest::newRow("QP7410") << "QP7410" << "groupBox_inputOverVoltageFault" << 0x55 << "VIN_OV_FAULT_LIMIT"
                            << "groupBox_inputUnderVoltageWarning" << 0x58 << "VIN_UV_WARN_LIMIT"
                            << "doubleSpinBox_ovloThreshold";
    QTest::newRow("QP7420") << "QP7420" << "groupBox_inputPgoodOn" << 0x5E << "POWER_GOOD_ON"
                            << "groupBox_overTemperatureFault" << 0x4F << "OT_FAULT_LIMIT" << QString();
}

// A state file is judged against what the chip holds when it is opened, not against what the page
// last showed: saved, then the board power-cycled while the page was idle (the chip back on its
// defaults) and one more register changed behind the page, the Open writes both back, the dock
// shows the chip's values, and the event log names the file and what it wrote. Opened again,
// it finds the chip holding it and writes nothing.
void TestRefusedWrites::stateFileJudgedAgainstChip()
{
    QFETCH(QString, model);
    QFETCH(QString, set);
    QFETCH(int, setCommand);
    QFETCH(QString, setReg);
    QFETCH(QString, behind);
    QFETCH(int, behindCommand);
    QFETCH(QString, behindReg);
    QFETCH(QString, twin);
    unplace();
    QVERIFY(place(model));
    setLimit(set, 0.3);
    const uint setSaved = chipCode(setCommand), behindSaved = chipCode(behindCommand);
    QVERIFY(setSaved <= 0xFFFF && behindSaved <= 0xFFFF);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("saved.xml"));
    QVERIFY(saveState(path));

    const std::string address = QStringLiteral("0x%1").arg(chipAddress, 0, 16).toStdString();
    QVERIFY(sim.ok("RESET " + address));
    QVERIFY2(chipCode(setCommand) != setSaved, "the power-up value is the one saved");
    const uint changed = behindSaved >= 0x40 ? behindSaved - 0x20 : behindSaved + 0x20;
    QVERIFY(sim.ok(QStringLiteral("SET %1 0x%2 0x%3")
                       .arg(QString::fromStdString(address))
                       .arg(behindCommand, 0, 16)
                       .arg(changed, 0, 16)
                       .toStdString()));
    QCOMPARE(chipCode(behindCommand), changed);

    w->textBrowser_log->clear();
    QVERIFY(sim.clearLog());
    QVERIFY(loadState(path));
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    const QString log = eventLog();
    QCOMPARE(chipCode(setCommand), setSaved);
    QCOMPARE(chipCode(behindCommand), behindSaved);
    const QString setShown = boxAgainstChip(set, setCommand, twin.isEmpty() ? nullptr : qPrintable(twin));
    QVERIFY2(setShown.isEmpty(), qPrintable(setShown + '\n' + log));
    const QString behindShown = boxAgainstChip(behind, behindCommand, nullptr);
    QVERIFY2(behindShown.isEmpty(), qPrintable(behindShown + '\n' + log));
    const QStringList told = log.split('\n').filter(QStringLiteral(">> State file %1 opened: written to the chip: ").arg(path));
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().contains(setReg) && told.first().contains(behindReg), qPrintable(told.first()));
    QVERIFY2(!log.contains(QStringLiteral("! ")), qPrintable(log));

    // The chip holds the file now: a second Open reads it and writes nothing.
    w->textBrowser_log->clear();
    QVERIFY(sim.clearLog());
    QVERIFY(loadState(path));
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    QCOMPARE(shelltree::writesIn(sim.transactions()), QStringList());
    QVERIFY2(eventLog().contains(QStringLiteral(">> State file %1 opened: the chip holds its values already; nothing was"
                                                " written.")
                                     .arg(path)),
             qPrintable(eventLog()));
}

void TestRefusedWrites::stateFileSavesWhatTheChipHolds_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("set");     // a dock limit box the user sets
    QTest::addColumn<int>("setCommand");
    QTest::addColumn<QString>("setKey");  // its element in the state file
    QTest::addColumn<QString>("behind");  // a dock limit box whose register is changed behind the page
    QTest::addColumn<int>("behindCommand");
    QTest::addColumn<QString>("behindKey");
    QTest::newRow("QP7410") << "QP7410" << "groupBox_inputPgoodOn" << 0x5E << "doubleSpinBox_inputPgoodOn"
                            << "groupBox_inputUnderVoltageWarning" << 0x58 << "doubleSpinBox_inputUnderVoltage";
    QTest::newRow("QP7420") << "QP7420" << "groupBox_inputOverVoltageWarning" << 0x57
                            << "doubleSpinBox_inputOverVoltage" << "groupBox_overTemperatureFault" << 0x4F
                            << "doubleSpinBox_overTemperatureFault";
    QTest::newRow("QP7140") << "QP7140" << "groupBox_inputUnderVoltageWarning" << 0x58
                            << "doubleSpinBox_inputUnderVoltage" << "groupBox_inputOverVoltageWarning" << 0x57
                            << "doubleSpinBox_inputOverVoltage";
}

// The element of a state file, as text; empty when the file or the element is missing.
static QString stateElement(const QString &path, const QString &key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QString text = QString::fromUtf8(file.readAll());
    const QRegularExpression element(QStringLiteral("<%1>([^<]*)</%1>").arg(key));
    return element.match(text).captured(1);
}

// A limit set, then the board power-cycled while the page was idle and another limit changed
// behind the page: a save records the limits the chip holds, not the ones the boxes last showed,
// so that opening the file right after writes nothing.
void TestRefusedWrites::stateFileSavesWhatTheChipHolds()
{
    QFETCH(QString, model);
    QFETCH(QString, set);
    QFETCH(int, setCommand);
    QFETCH(QString, setKey);
    QFETCH(QString, behind);
    QFETCH(int, behindCommand);
    QFETCH(QString, behindKey);
    unplace();
    QVERIFY(place(model));
    setLimit(set, 0.3);
    const uint setByUser = chipCode(setCommand);
    auto *setBox = root(Dock)->findChild<QWidget *>(set)->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox"));
    auto *behindBox =
        root(Dock)->findChild<QWidget *>(behind)->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox"));
    QVERIFY(setBox && behindBox);
    const double shownBefore = setBox->value(), behindBefore = behindBox->value();

    const std::string address = QStringLiteral("0x%1").arg(chipAddress, 0, 16).toStdString();
    QVERIFY(sim.ok("RESET " + address));
    QVERIFY2(chipCode(setCommand) != setByUser, "the power-up value is the one the user set");
    const uint held = chipCode(behindCommand);
    const uint changed = held >= 0x40 ? held - 0x20 : held + 0x20;
    QVERIFY(sim.ok(QStringLiteral("SET %1 0x%2 0x%3")
                       .arg(QString::fromStdString(address))
                       .arg(behindCommand, 0, 16)
                       .arg(changed, 0, 16)
                       .toStdString()));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("saved.xml"));
    w->textBrowser_log->clear();
    QVERIFY(sim.clearLog());
    QVERIFY(saveState(path));
    QCOMPARE(shelltree::writesIn(sim.transactions()), QStringList());
    const QString setShown = boxAgainstChip(set, setCommand, nullptr);
    QVERIFY2(setShown.isEmpty(), qPrintable(setShown));
    const QString behindShown = boxAgainstChip(behind, behindCommand, nullptr);
    QVERIFY2(behindShown.isEmpty(), qPrintable(behindShown));
    QVERIFY(setBox->value() != shownBefore && behindBox->value() != behindBefore);
    QCOMPARE(stateElement(path, setKey), QString::number(setBox->value(), 'g', 6));
    QCOMPARE(stateElement(path, behindKey), QString::number(behindBox->value(), 'g', 6));

    w->textBrowser_log->clear();
    QVERIFY(sim.clearLog());
    QVERIFY(loadState(path));
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    QCOMPARE(shelltree::writesIn(sim.transactions()), QStringList());
    QVERIFY2(eventLog().contains(QStringLiteral(">> State file %1 opened: the chip holds its values already; nothing was"
                                                " written.")
                                     .arg(path)),
             qPrintable(eventLog()));
}

void TestRefusedWrites::stateFileNotSavedWithAnUnreadLimit_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("reg");
    QTest::newRow("QP7410") << "QP7410" << "groupBox_inputUnderVoltageWarning" << 0x58 << "VIN_UV_WARN_LIMIT";
    QTest::newRow("QP7420") << "QP7420" << "groupBox_overTemperatureFault" << 0x4F << "OT_FAULT_LIMIT";
    QTest::newRow("QP7140") << "QP7140" << "groupBox_inputOverVoltageWarning" << 0x57 << "VIN_OV_WARN_LIMIT";
}

// A limit register changed behind the page that does not answer the save's read: what its box
// shows is only what the chip held before, and no file is written with it; the event log and a
// box say which read failed. Once the chip answers, the save goes through with its value.
void TestRefusedWrites::stateFileNotSavedWithAnUnreadLimit()
{
    QFETCH(QString, model);
    QFETCH(QString, box);
    QFETCH(int, command);
    QFETCH(QString, reg);
    unplace();
    QVERIFY(place(model));
    const uint held = chipCode(command);
    const uint changed = held >= 0x40 ? held - 0x20 : held + 0x20;
    QVERIFY(sim.ok(QStringLiteral("SET 0x%1 0x%2 0x%3")
                       .arg(chipAddress, 0, 16)
                       .arg(command, 0, 16)
                       .arg(changed, 0, 16)
                       .toStdString()));
    QVERIFY(sim.inject(
        QStringLiteral("nack_cmd addr=0x%1 cmd=0x%2 count=-1").arg(chipAddress, 0, 16).arg(command, 0, 16).toStdString()));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("saved.xml"));
    w->textBrowser_log->clear();
    QVERIFY(sim.clearLog());
    QVERIFY(!saveState(path));
    QCOMPARE(shelltree::writesIn(sim.transactions()), QStringList());
    const QStringList told = eventLog().split('\n').filter(QStringLiteral("! State file %1 not saved: ").arg(path));
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().contains(reg), qPrintable(told.first()));

    QVERIFY(sim.clearInjections());
    QVERIFY(saveState(path));
    const QString shown = boxAgainstChip(box, command, nullptr);
    QVERIFY2(shown.isEmpty(), qPrintable(shown));
}

// ---- the current reading after a current-limit change --------------------------------------

void TestRefusedWrites::currentReadingFollowsTheLoad_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("from");  // the current-limit choice the chip holds first
    QTest::addColumn<int>("to");    // the one then made in the dock
    QTest::addColumn<QString>("refusal");  // how the chip refuses DEVICE_SETUP; empty: it takes it
    // The simulated board straps the current-limit pin to the lower setting, so the choices
    // the chip can hold are the two register settings and the lower setting's pin item.
    const struct
    {
        const char *model;
        QList<int> choices;  // the pin item (the power-up choice) first
    } chips[] = {{"QP7140", {2, 1, 0}}, {"QP7140I", {2, 1, 0}}, {"QP7240", {3, 0, 1}},
                 {"QP7250", {3, 0, 1}}, {"QP7310", {0, 1}},     {"QP7320", {0, 1}}};
    for (const auto &chip : chips) {
        const QList<int> &c = chip.choices;
        for (int i = 0; i < c.size(); ++i)
            QTest::addRow("%s: %d to %d", chip.model, c[i], c[(i + 1) % c.size()])
                << QString(chip.model) << c[i] << c[(i + 1) % c.size()] << QString();
        QTest::addRow("%s: %d to %d refused", chip.model, c[0], c[1])
            << QString(chip.model) << c[0] << c[1] << QStringLiteral("nack_data");
        // Every access refused at the command byte: the write and its read-back fail alike.
        for (int i = 0; i < c.size(); ++i)
            QTest::addRow("%s: %d to %d, command refused", chip.model, c[i], c[(i + 1) % c.size()])
                << QString(chip.model) << c[i] << c[(i + 1) % c.size()] << QStringLiteral("nack_cmd");
    }
}

// IIN and PIN as the page converts the chip's telemetry block, against the simulator's load:
// a current-limit change the chip took switches the page's scales with the chip's, and one it
// refused switches nothing. Rs is the board's throughout.
void TestRefusedWrites::currentReadingFollowsTheLoad()
{
    QFETCH(QString, model);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, refusal);
    const bool refused = !refusal.isEmpty();
    unplace();
    QVERIFY(place(model));
    const double vin = 12.0, load = 5.0;
    QVERIFY(sim.setOperatingPoint(chipAddress, "vin=12 iload=5 noise=0"));
    auto *rs = w->devicePage->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox_actualRs"));
    QVERIFY(rs);
    const double boardRs = rs->value();
    auto *dock = root(Dock)->findChild<QComboBox *>(QStringLiteral("comboBox_currentLimitThreshold_deviceConfig"));
    QVERIFY(dock);
    dock->setCurrentIndex(from);
    QCOMPARE(dock->currentIndex(), from);
    QCoreApplication::processEvents();

    if (refused)
        QVERIFY(sim.inject(
            QStringLiteral("%1 addr=0x%2 cmd=0xd9 count=-1").arg(refusal).arg(chipAddress, 0, 16).toStdString()));
    w->textBrowser_log->clear();
    dock->setCurrentIndex(to);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    QVERIFY(sim.clearInjections());

    QCOMPARE(dock->currentIndex(), refused ? from : to);
    QCOMPARE(eventLog().contains(QStringLiteral("! PMBusDEVICE_SETUP write failed: ")), refused);
    // Without a read-back the choice the chip was last known to hold is shown greyed as unread.
    QCOMPARE(greyedText(dock), refusal == QLatin1String("nack_cmd"));
    QCOMPARE(rs->value(), boardRs);
    int ws = 0, rsStatus = 0;
    float iin = 0, vout = 0, vinRead = 0, pin = 0, temp = 0;
    uint16_t diag = 0;
    PMBusGetQP7140_BLOCK_READ(&ws, &rsStatus, w->placedDeviceHandle, &diag, &iin, &vout, &vinRead, &pin, &temp);
    QCOMPARE(ws, 0);
    QCOMPARE(rsStatus, 0);
    const QString shown = QStringLiteral("IIN %1 A, PIN %2 W with Rs %3 mOhm on choice %4")
                              .arg(iin).arg(pin).arg(rs->value()).arg(dock->currentText());
    QVERIFY2(near(iin, load, 0.02), qPrintable(shown));
    QVERIFY2(near(pin, vin * load, 0.03), qPrintable(shown));
}

// ---- the limit boxes of a freshly placed page ----------------------------------------------------

void TestRefusedWrites::placedLimitBoxesShowTheChip_data()
{
    QTest::addColumn<QString>("model");
    for (const char *model : {"QP7140", "QP7140I", "QP7310", "QP7320", "QP7410"})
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
    for (const std::vector<Write> &rows : {hotSwapRows(), monitorRows(), secondGenRows()})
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

// ---- reads that fail -------------------------------------------------------------------------------

namespace {

// What sets off the reads of a row.
enum Trigger {
    PresetTick,   // a read tick while the chip says its configuration was preset
    Control,      // the row's control, changed as in the tables above (a refused write's read-back)
    PeakAfterClear  // the register page's CLEAR_PIN_PEAK, which reads the peak again
};

} // namespace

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

// ---- limits kept in order ---------------------------------------------------------------------

namespace {

// Which write of a pair the chip refuses: none, the first the page makes or the second.
enum PairRefusal { NoneRefused, FirstRefused, SecondRefused };

// How the user sets the limit: drags its slider, or types a value into its number field, either
// between two of the register's codes (the box puts it on the nearer one before it is written)
// or onto one, as the box shows it (nothing is put on a code, and the write comes first).
enum PairEntry { Dragged, Typed, TypedOnCode };

struct LimitPair
{
    const char *model;
    const char *moved;  // the dock box the user moves
    const char *movedReg;
    int movedCommand;
    const char *movedTwin;  // its design-page twin, if any
    const char *partner;    // the box the page moves along, so that the two do not cross
    const char *partnerReg;
    int partnerCommand;
    const char *partnerTwin;
    int side;  // -1: the moved limit goes below its partner; +1: above
    PairEntry entry;
};

// Every order rule of both generations, each on a chip that has it, and every chip once at
// least.
const std::vector<LimitPair> &pairTable()
{
    const char *ov = "groupBox_inputOverVoltageWarning", *uv = "groupBox_inputUnderVoltageWarning";
    const char *auxOv = "groupBox_auxiliaryOverVoltage", *auxUv = "groupBox_auxiliaryUnderVoltage";
    const char *ocFault = "groupBox_inputOutputOverCurrentFault", *ocWarn = "groupBox_inputOverCurrentWarning";
    const char *otFault = "groupBox_overTemperatureFault", *otWarn = "groupBox_overTemperatureWarning";
    const char *ovFault = "groupBox_inputOverVoltageFault", *uvFault = "groupBox_inputUnderVoltageFault";
    const char *opFault = "groupBox_outputOverPowerFault", *opWarn = "groupBox_inputOverPowerWarning";
    const char *pgOn = "groupBox_inputPgoodOn", *pgOff = "groupBox_inputPgoodOff";
    const char *ovTwin = "doubleSpinBox_ovloThreshold", *uvTwin = "doubleSpinBox_uvloThreshold";
    const char *ocTwin = "doubleSpinBox_IinIoutThreshold", *opTwin = "doubleSpinBox_PoutThreshold";
    const char *otTwin = "doubleSpinBox_OT_Threshold";
    static const std::vector<LimitPair> pairs = {
        // First generation: the over-voltage warning pulls the under-voltage one down, the under-
        // voltage warning pushes the over-voltage one up; the same for the auxiliary voltage.
        {"QP7140", ov, "VIN_OV_WARN_LIMIT", 0x57, nullptr, uv, "VIN_UV_WARN_LIMIT", 0x58, nullptr, -1, Dragged},
        {"QP7140", ov, "VIN_OV_WARN_LIMIT", 0x57, nullptr, uv, "VIN_UV_WARN_LIMIT", 0x58, nullptr, -1, Typed},
        {"QP7140", uv, "VIN_UV_WARN_LIMIT", 0x58, nullptr, ov, "VIN_OV_WARN_LIMIT", 0x57, nullptr, +1, Dragged},
        {"QP7140", uv, "VIN_UV_WARN_LIMIT", 0x58, nullptr, ov, "VIN_OV_WARN_LIMIT", 0x57, nullptr, +1, Typed},
        {"QP7140", uv, "VIN_UV_WARN_LIMIT", 0x58, nullptr, ov, "VIN_OV_WARN_LIMIT", 0x57, nullptr, +1, TypedOnCode},
        {"QP7140I", uv, "VIN_UV_WARN_LIMIT", 0x58, nullptr, ov, "VIN_OV_WARN_LIMIT", 0x57, nullptr, +1, TypedOnCode},
        {"QP7240", ov, "VIN_OV_WARN_LIMIT", 0x57, nullptr, uv, "VIN_UV_WARN_LIMIT", 0x58, nullptr, -1, Typed},
        {"QP7250", uv, "VIN_UV_WARN_LIMIT", 0x58, nullptr, ov, "VIN_OV_WARN_LIMIT", 0x57, nullptr, +1, Dragged},
        {"QP7320", ov, "VIN_OV_WARN_LIMIT", 0x57, nullptr, uv, "VIN_UV_WARN_LIMIT", 0x58, nullptr, -1, Dragged},
        {"QP7320", uv, "VIN_UV_WARN_LIMIT", 0x58, nullptr, ov, "VIN_OV_WARN_LIMIT", 0x57, nullptr, +1, TypedOnCode},
        {"QP7310", ov, "VIN_OV_WARN_LIMIT", 0x57, nullptr, uv, "VIN_UV_WARN_LIMIT", 0x58, nullptr, -1, TypedOnCode},
        {"QP7310", auxOv, "VAUX_OV_WARN_LIMIT", 0xE3, nullptr, auxUv, "VAUX_UV_WARN_LIMIT", 0xE4, nullptr, -1, Dragged},
        {"QP7310", auxUv, "VAUX_UV_WARN_LIMIT", 0xE4, nullptr, auxOv, "VAUX_OV_WARN_LIMIT", 0xE3, nullptr, +1, Typed},
        {"QP7310", auxUv, "VAUX_UV_WARN_LIMIT", 0xE4, nullptr, auxOv, "VAUX_OV_WARN_LIMIT", 0xE3, nullptr, +1,
         TypedOnCode},
        // Second generation: each rule of the power-good levels, the input-voltage window, the
        // current, power and temperature limits.
        {"QP7410", pgOn, "POWER_GOOD_ON", 0x5E, nullptr, pgOff, "POWER_GOOD_OFF", 0x5F, nullptr, -1, Dragged},
        {"QP7410", pgOff, "POWER_GOOD_OFF", 0x5F, nullptr, pgOn, "POWER_GOOD_ON", 0x5E, nullptr, +1, Dragged},
        {"QP7410", uv, "VIN_UV_WARN_LIMIT", 0x58, nullptr, ov, "VIN_OV_WARN_LIMIT", 0x57, nullptr, +1, TypedOnCode},
        {"QP7420", uv, "VIN_UV_WARN_LIMIT", 0x58, nullptr, uvFault, "VIN_UV_FAULT_LIMIT", 0x59, uvTwin, -1, Typed},
        {"QP7410", ov, "VIN_OV_WARN_LIMIT", 0x57, nullptr, uv, "VIN_UV_WARN_LIMIT", 0x58, nullptr, -1, Dragged},
        {"QP7410", ov, "VIN_OV_WARN_LIMIT", 0x57, nullptr, ovFault, "VIN_OV_FAULT_LIMIT", 0x55, ovTwin, +1, Dragged},
        {"QP7410", ocWarn, "IIN_OC_WARN_LIMIT", 0x5D, nullptr, ocFault, "IIN_OC_FAULT_LIMIT", 0x5B, ocTwin, +1,
         Dragged},
        {"QP7410", opWarn, "MFR_PIN_OP_WARN_LIMIT", 0xD4, nullptr, opFault, "POUT_OP_FAULT_LIMIT", 0x68, opTwin, +1,
         Dragged},
        {"QP7410", uvFault, "VIN_UV_FAULT_LIMIT", 0x59, uvTwin, uv, "VIN_UV_WARN_LIMIT", 0x58, nullptr, +1, Typed},
        {"QP7420", uvFault, "VIN_UV_FAULT_LIMIT", 0x59, uvTwin, ovFault, "VIN_OV_FAULT_LIMIT", 0x55, ovTwin, +1,
         TypedOnCode},
        {"QP7410", ovFault, "VIN_OV_FAULT_LIMIT", 0x55, ovTwin, ov, "VIN_OV_WARN_LIMIT", 0x57, nullptr, -1, Dragged},
        {"QP7410", ovFault, "VIN_OV_FAULT_LIMIT", 0x55, ovTwin, uvFault, "VIN_UV_FAULT_LIMIT", 0x59, uvTwin, -1,
         TypedOnCode},
        {"QP7410", ocFault, "IIN_OC_FAULT_LIMIT", 0x5B, ocTwin, ocWarn, "IIN_OC_WARN_LIMIT", 0x5D, nullptr, -1,
         Dragged},
        {"QP7410", ocFault, "IIN_OC_FAULT_LIMIT", 0x5B, ocTwin, ocWarn, "IIN_OC_WARN_LIMIT", 0x5D, nullptr, -1, Typed},
        {"QP7420", ocFault, "IIN_OC_FAULT_LIMIT", 0x5B, ocTwin, ocWarn, "IIN_OC_WARN_LIMIT", 0x5D, nullptr, -1,
         Dragged},
        {"QP7420", opFault, "POUT_OP_FAULT_LIMIT", 0x68, opTwin, opWarn, "MFR_PIN_OP_WARN_LIMIT", 0xD4, nullptr, -1,
         Dragged},
        {"QP7410", otFault, "OT_FAULT_LIMIT", 0x4F, otTwin, otWarn, "OT_WARN_LIMIT", 0x51, nullptr, -1, Dragged},
        {"QP7410", otFault, "OT_FAULT_LIMIT", 0x4F, otTwin, otWarn, "OT_WARN_LIMIT", 0x51, nullptr, -1, Typed},
        {"QP7410", otFault, "OT_FAULT_LIMIT", 0x4F, otTwin, otWarn, "OT_WARN_LIMIT", 0x51, nullptr, -1, TypedOnCode},
        {"QP7420", otFault, "OT_FAULT_LIMIT", 0x4F, otTwin, otWarn, "OT_WARN_LIMIT", 0x51, nullptr, -1, TypedOnCode},
    };
    return pairs;
}

} // namespace

void TestRefusedWrites::limitPairs_data()
{
    QTest::addColumn<int>("pair");
    QTest::addColumn<int>("refused");
    QTest::addColumn<QString>("refusal");
    for (size_t i = 0; i < pairTable().size(); ++i) {
        const LimitPair &p = pairTable()[i];
        const char *entry = p.entry == Dragged ? "dragged" : p.entry == Typed ? "typed" : "typed on a code";
        const QString name = QStringLiteral("%1 %2 %3 %4 %5")
                                 .arg(p.model, p.movedReg, entry,
                                      p.side < 0 ? QStringLiteral("below") : QStringLiteral("above"), p.partnerReg);
        QTest::newRow(qPrintable(name + QStringLiteral(", both taken"))) << int(i) << int(NoneRefused) << QString();
        for (const char *refusal : {"nack_data", "nack_cmd"}) {
            QTest::newRow(qPrintable(name + QStringLiteral(", first refused by ") + refusal))
                << int(i) << int(FirstRefused) << QString(refusal);
            QTest::newRow(qPrintable(name + QStringLiteral(", second refused by ") + refusal))
                << int(i) << int(SecondRefused) << QString(refusal);
        }
    }
}

// The user moves a limit past its partner: the page writes the limit the user set, and once the
// chip took it, moves the partner onto it and writes that. When the chip refuses the user's limit,
// the partner is neither moved nor written (it would stay moved for a value the chip does not
// hold), the page shows both as before, and the event log says the partner stays; when it takes
// the user's limit and refuses the partner, each box shows what the chip now holds, the taken one
// at its new value and the refused one at its old, greyed as unread where the refused register
// could not be read back. A typed value lies off the register's grid, so that it is snapped
// before it is written, or on it, so that the write comes before the limit's own rules run. The
// event log tells each write once, in the order the bus has them: the partner's move is its
// write's line, after the line of the limit the user set, and a move the chip refused is told
// by its refusal alone.
void TestRefusedWrites::limitPairs()
{
    QFETCH(int, pair);
    QFETCH(int, refused);
    QFETCH(QString, refusal);
    const LimitPair &p = pairTable()[size_t(pair)];
    unplace();
    QVERIFY(place(p.model));
    QWidget *moved = root(Dock)->findChild<QWidget *>(QString::fromLatin1(p.moved));
    QWidget *partner = root(Dock)->findChild<QWidget *>(QString::fromLatin1(p.partner));
    QVERIFY(moved && partner);
    auto *movedValue = moved->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox"));
    auto *movedSlider = moved->findChild<QSlider *>(QStringLiteral("horizontalSlider"));
    auto *partnerValue = partner->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox"));
    QVERIFY(movedValue && movedSlider && partnerValue);
    // The partner in the middle of its range and the moved limit on its own side of it, the
    // chip taking both; then the moved limit two of its steps past the partner.
    setLimit(QString::fromLatin1(p.partner), 0.5);
    setLimit(QString::fromLatin1(p.moved), p.side < 0 ? 0.75 : 0.25);
    QVERIFY2(p.side < 0 ? movedValue->value() > partnerValue->value() : movedValue->value() < partnerValue->value(),
             "the pair is not apart before the change");
    const double target = partnerValue->value() + p.side * 2.0 * movedValue->singleStep();
    const int position =
        movedSlider->value() + int(std::lround((target - movedValue->value()) / movedValue->singleStep()));
    // The value of the code at that position, as the box shows it.
    const double onCode = movedValue->minimum() + (position - movedSlider->minimum()) * movedValue->singleStep();
    const double typed = p.entry == TypedOnCode ? onCode : target + 0.4 * movedValue->singleStep();
    const int first = p.movedCommand;
    const int second = p.partnerCommand;
    const char *firstReg = p.movedReg;
    const char *secondReg = p.partnerReg;
    QWidget *firstBox = moved;
    QWidget *secondBox = partner;

    const QMap<QString, Shown> before = pageState();
    const QStringList chipBefore = chipState();
    const uint firstBefore = chipCode(first), secondBefore = chipCode(second);
    w->textBrowser_log->clear();
    QVERIFY(sim.clearLog());
    if (refused != NoneRefused)
        QVERIFY(sim.inject(QStringLiteral("%1 addr=0x%2 cmd=0x%3 count=-1")
                               .arg(refusal)
                               .arg(chipAddress, 0, 16)
                               .arg(refused == FirstRefused ? first : second, 0, 16)
                               .toStdString()));
    const double valueBefore = movedValue->value();
    QSignalSpy numbers(movedValue, QOverload<double>::of(&QDoubleSpinBox::valueChanged));
    {
        ModalAnswerer boxes;
        if (p.entry == Dragged)
            movedSlider->setValue(position);
        else
            movedValue->setValue(typed);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // A value typed between two codes is put on the nearer one, the box's second number; one
    // typed onto a code stays as typed until the box shows what the chip holds again.
    if (p.entry != Dragged)
        QCOMPARE(numbers.count() > 1 && numbers.at(1).at(0).toDouble() != valueBefore, p.entry == Typed);
    // The writes of the two registers that reached the chip, in their order.
    QList<int> writes;
    for (const hvnsim::Transaction &t : sim.transactions())
        if (t.address == chipAddress && !t.read && !t.written.empty() &&
            (t.written[0] == p.movedCommand || t.written[0] == p.partnerCommand))
            writes << t.written[0];
    QVERIFY(sim.clearInjections());
    const QString log = eventLog();
    const QString failed = QStringLiteral("! PMBus%1 write failed: ");

    // Each box shows what the chip holds, and a twin on the design page its box's value.
    const QString movedShown = boxAgainstChip(QString::fromLatin1(p.moved), p.movedCommand, p.movedTwin);
    const QString partnerShown = boxAgainstChip(QString::fromLatin1(p.partner), p.partnerCommand, p.partnerTwin);
    QVERIFY2(movedShown.isEmpty(), qPrintable(movedShown + '\n' + log));
    QVERIFY2(partnerShown.isEmpty(), qPrintable(partnerShown + '\n' + log));
    switch (refused) {
    case NoneRefused: {
        QVERIFY2(!log.contains(QStringLiteral("write failed")) && !log.contains(QStringLiteral("not written")),
                 qPrintable(log));
        // The event log names the limit the rule moved, where to, and the limit it moved with.
        const QString movedTitle = qobject_cast<QGroupBox *>(moved)->title();
        const QString partnerTitle = qobject_cast<QGroupBox *>(partner)->title();
        const QString rule = QStringLiteral(">> %1 %2 %3").arg(partnerTitle, p.side < 0 ? "comes down to" : "goes up to",
                                                                partnerValue->textFromValue(partnerValue->value()));
        const QStringList all = log.split('\n');
        const QStringList lines = all.filter(rule);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().contains(QStringLiteral(" with ") + movedTitle), qPrintable(lines.first()));
        QCOMPARE(writes, (QList<int>{first, second}));
        // One line a write, as the bus has them: the move is the partner's only line, and the
        // user's limit, where it has a line of its own, is told first.
        QVERIFY2(all.filter(QStringLiteral(">> PMBus%1 is set to ").arg(secondReg)).isEmpty(), qPrintable(log));
        const int setAt = all.indexOf(QRegularExpression(QStringLiteral("^>> PMBus%1 is set to ").arg(firstReg)));
        QVERIFY2(setAt < all.indexOf(lines.first()), qPrintable(log));
        QVERIFY(chipCode(first) != firstBefore);
        QVERIFY(chipCode(second) != secondBefore);
        QVERIFY(!greyedText(moved) && !greyedText(partner));
        break;
    }
    case FirstRefused: {
        QVERIFY2(log.contains(failed.arg(firstReg)), qPrintable(log));
        QVERIFY2(!writes.contains(second), qPrintable(log));
        QVERIFY2(!log.contains(QStringLiteral(" is set to")), qPrintable(log));
        // No line says the partner moved; one says it stays, and with which limit it would have moved.
        const QString partnerTitle = qobject_cast<QGroupBox *>(partner)->title();
        QVERIFY2(!log.contains(QStringLiteral(" goes up to ")) && !log.contains(QStringLiteral(" comes down to ")),
                 qPrintable(log));
        const QStringList stays = log.split('\n').filter(QStringLiteral(">> %1 stays at ").arg(partnerTitle));
        QCOMPARE(stays.size(), 1);
        QVERIFY2(stays.first().contains(qobject_cast<QGroupBox *>(moved)->title()), qPrintable(stays.first()));
        QCOMPARE(chipState(), chipBefore);
        const QStringList changed = differences(before, pageState());
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join('\n')));
        QCOMPARE(greyedText(firstBox), refusal == QLatin1String("nack_cmd"));
        QVERIFY(!greyedText(secondBox));
        break;
    }
    case SecondRefused:
        QVERIFY2(log.contains(failed.arg(secondReg)), qPrintable(log));
        QVERIFY2(!log.contains(failed.arg(firstReg)), qPrintable(log));
        // The refused move is told by its refusal: no line says the partner moved (the limit the
        // user set may move another, whose write the chip took).
        QVERIFY2(!log.contains(QRegularExpression(
                     QStringLiteral("^>> %1 (goes up|comes down) to ")
                         .arg(QRegularExpression::escape(qobject_cast<QGroupBox *>(partner)->title())),
                     QRegularExpression::MultilineOption)),
                 qPrintable(log));
        QVERIFY2(!log.contains(QStringLiteral("PMBus%1 is set to").arg(secondReg)), qPrintable(log));
        QCOMPARE(writes.value(0), first);
        QVERIFY(chipCode(first) != firstBefore);
        QCOMPARE(chipCode(second), secondBefore);
        QCOMPARE(greyedText(secondBox), refusal == QLatin1String("nack_cmd"));
        QVERIFY(!greyedText(firstBox));
        break;
    }
    // A limit said to stay would have moved: to another value than the one it stays at.
    const QRegularExpression stays(
        QStringLiteral("^>> .* stays at (.*): it would have (gone up|come down) to (.*) with "),
        QRegularExpression::MultilineOption);
    for (auto it = stays.globalMatch(log); it.hasNext();) {
        const QRegularExpressionMatch said = it.next();
        QVERIFY2(said.captured(1) != said.captured(3), qPrintable(said.captured(0)));
    }
}

// ---- the over-current threshold after a range change -------------------------------------------

void TestRefusedWrites::rangeChangeLeavesTheLimits_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("where");
    QTest::addColumn<QString>("control");
    QTest::addColumn<double>("rs");  // the sense resistor set first, in milliohms; 0: the chip's
    QTest::addColumn<int>("from");   // the range held before: 0 for 25.6 mV, 1 for 12.8 mV
    for (const char *model : {"QP7410", "QP7420"}) {
        QTest::addRow("%s dock range, narrowed", model)
            << QString(model) << int(Dock) << "comboBox_currentLimitRange_RegD9hDeviceSetup" << 0.0 << 0;
        QTest::addRow("%s design range, narrowed", model)
            << QString(model) << int(Page) << "comboBox_currentLimitRange" << 0.0 << 0;
    }
    QTest::newRow("QP7410 design range, widened, Rs 0.999") << "QP7410" << int(Page) << "comboBox_currentLimitRange"
                                                            << 0.999 << 1;
    QTest::newRow("QP7410 dock range, widened, Rs 0.999")
        << "QP7410" << int(Dock) << "comboBox_currentLimitRange_RegD9hDeviceSetup" << 0.999 << 1;
}

// The user picks the lower current-limit range with the IIN / IOUT over-current threshold above
// that range's top: the chip takes the range, and nothing else. The threshold and the warning
// below it keep what the chip holds, their boxes show it, and the event log says the threshold
// lies beyond the range; neither limit is written (brought down to the top, the threshold and
// the warning the order rules pulled with it were limits the user never set).
void TestRefusedWrites::rangeChangeLeavesTheLimits()
{
    QFETCH(QString, model);
    QFETCH(int, where);
    QFETCH(QString, control);
    QFETCH(double, rs);
    QFETCH(int, from);
    unplace();
    QVERIFY(place(model));
    auto *range = root(Root(where))->findChild<QComboBox *>(control);
    QVERIFY(range);
    QCOMPARE(range->currentIndex(), 0);
    auto *resistor = w->devicePage->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox_actualRs"));
    QVERIFY(resistor);
    if (rs > 0.0)
        resistor->setValue(rs);
    range->setCurrentIndex(from);
    QCoreApplication::processEvents();
    QCOMPARE(range->currentIndex(), from);
    auto *limit = root(Dock)->findChild<QWidget *>(QStringLiteral("groupBox_inputOutputOverCurrentFault"));
    auto *warning = root(Dock)->findChild<QWidget *>(QStringLiteral("groupBox_inputOverCurrentWarning"));
    QVERIFY(limit && warning);
    auto *limitValue = limit->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox"));
    auto *warningValue = warning->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox"));
    QVERIFY(limitValue && warningValue);
    // The lower range ends at 12.8 mV across the sense resistor.
    const double top = 12.8 / resistor->value();
    limitValue->setValue(1.6 * top);
    QCoreApplication::processEvents();
    warningValue->setValue(1.3 * top);
    QCoreApplication::processEvents();
    QVERIFY2(limitValue->value() > 1.5 * top && warningValue->value() > 1.2 * top,
             qPrintable(QStringLiteral("limit %1, warning %2").arg(limitValue->value()).arg(warningValue->value())));
    const uint limitBefore = chipCode(0x5B), warningBefore = chipCode(0x5D);

    w->textBrowser_log->clear();
    QVERIFY(sim.clearLog());
    {
        ModalAnswerer boxes;
        range->setCurrentIndex(1 - from);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    const QString log = eventLog();

    // The chip took the range, and that is all it was sent.
    QCOMPARE(range->currentIndex(), 1 - from);
    QCOMPARE(bool(chipCode(0xD9) & 0x10u), from == 0);
    const QStringList writes = shelltree::writesIn(sim.transactions());
    QCOMPARE(writes.size(), 1);
    QVERIFY2(writes.first().contains(QStringLiteral(": D9")), qPrintable(writes.join(' ')));
    QCOMPARE(chipCode(0x5B), limitBefore);
    QCOMPARE(chipCode(0x5D), warningBefore);
    const QString limitShown = boxAgainstChip(QStringLiteral("groupBox_inputOutputOverCurrentFault"), 0x5B,
                                              "doubleSpinBox_IinIoutThreshold");
    QVERIFY2(limitShown.isEmpty(), qPrintable(limitShown + '\n' + log));
    QVERIFY2(limitValue->value() > 1.5 * top, qPrintable(QString::number(limitValue->value())));
    const QString warningShown = boxAgainstChip(QStringLiteral("groupBox_inputOverCurrentWarning"), 0x5D, nullptr);
    QVERIFY2(warningShown.isEmpty(), qPrintable(warningShown + '\n' + log));
    QVERIFY2(!log.contains(QStringLiteral("IIN_OC_FAULT_LIMIT is set to")), qPrintable(log));
    QVERIFY2(!log.contains(QStringLiteral("IIN_OC_WARN_LIMIT is set to")), qPrintable(log));
    // Narrowed, the range no longer reaches the threshold, and the event log says so.
    QCOMPARE(log.count(QStringLiteral("lies beyond the 12.8 mV current-limit range")), from == 0 ? 1 : 0);
}

void TestRefusedWrites::scaleSettingWritesOnlyItsRegister_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("where");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("command");
    const auto row = [](const char *model, Root where, const char *control, int command) {
        QTest::addRow("%s %s", model, control) << QString(model) << int(where) << QString(control) << command;
    };
    for (const char *model : {"QP7140", "QP7240", "QP7310", "QP7320"}) {
        row(model, Dock, "comboBox_currentLimitThreshold_deviceConfig", 0xD9);
        row(model, Page, "comboBox_currentLimitThreshold", 0xD9);
    }
    row("QP7140", Dock, "comboBox_circuitBreakerThreshold_deviceConfig", 0xD9);
    row("QP7140", Editor, "comboBox_currentLimitThreshold", 0xD9);
    for (const char *model : {"QP7410", "QP7420"}) {
        row(model, Dock, "comboBox_currentLimitRange_RegD9hDeviceSetup", 0xD9);
        row(model, Page, "comboBox_currentLimitRange", 0xD9);
        row(model, Dock, "comboBox_cb_clRatio_RegE4hMfrSpecificPwrConfig", 0xE4);
        row(model, Page, "comboBox_circuitBreakerCurrentLimitRatio", 0xE4);
        row(model, Dock, "comboBox_scalingEIN_EOUT", 0xDB);
        row(model, Page, "doubleSpinBox_actualRs", 0x38);
        row(model, Dock, "doubleSpinBox_actualRs_IoutCalGain", 0x38);
        row(model, Page, "doubleSpinBox_maxFetPowerLimit", 0xE4);
    }
}

// A setting that gives other values their scale (a current-limit range or threshold, a
// circuit-breaker ratio, the energy scaling, the sense resistor, the FET power limit), moved
// through each of its choices and back, or a step down and up again: the chip hears its own
// register and no other, whatever the other limits hold; boxes whose range changes keep what
// the chip holds.
void TestRefusedWrites::scaleSettingWritesOnlyItsRegister()
{
    QFETCH(QString, model);
    QFETCH(int, where);
    QFETCH(QString, control);
    QFETCH(int, command);
    unplace();
    QVERIFY(place(model));
    QWidget *widget = root(Root(where))->findChild<QWidget *>(control);
    QVERIFY2(widget && widget->isEnabled(), qPrintable(control));
    QCoreApplication::processEvents();
    QVERIFY(sim.clearLog());
    w->textBrowser_log->clear();
    int changes = 0;
    {
        ModalAnswerer boxes;
        if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            const int start = combo->currentIndex();
            for (int i = 1; i <= combo->count(); ++i) {
                combo->setCurrentIndex((qMax(start, 0) + i) % combo->count());
                for (int k = 0; k < 3; ++k)
                    QCoreApplication::processEvents();
                ++changes;
            }
        } else if (auto *spin = qobject_cast<QDoubleSpinBox *>(widget)) {
            const double start = spin->value();
            for (double to : {start - 10 * spin->singleStep(), start + 10 * spin->singleStep(), start}) {
                spin->setValue(qBound(spin->minimum(), to, spin->maximum()));
                for (int k = 0; k < 3; ++k)
                    QCoreApplication::processEvents();
                ++changes;
            }
        }
    }
    QVERIFY(changes > 1);
    QStringList others;
    bool own = false;
    for (const hvnsim::Transaction &t : sim.transactions()) {
        if (t.address != chipAddress || t.read || t.written.empty())
            continue;
        if (t.written[0] == command)
            own = true;
        else
            others << QStringLiteral("%1h").arg(int(t.written[0]), 2, 16, QLatin1Char('0'));
    }
    QVERIFY2(own, qPrintable(eventLog()));
    QVERIFY2(others.isEmpty(), qPrintable(others.join(' ') + '\n' + eventLog()));
}

void TestRefusedWrites::stateFileRangeKeepsTheLimits_data()
{
    QTest::addColumn<QString>("model");
    QTest::newRow("QP7410") << QStringLiteral("QP7410");
    QTest::newRow("QP7420") << QStringLiteral("QP7420");
}

// A state file saved on the 25.6 mV range, with the over-current threshold and its warning above
// the 12.8 mV range's top, opened once the chip is on 12.8 mV: the range comes back, and so do
// the limits as they were, the threshold above its warning. (Cut to the lower range's top when
// it was picked, the threshold was pulled up with the file's warning onto the warning's code.)
void TestRefusedWrites::stateFileRangeKeepsTheLimits()
{
    QFETCH(QString, model);
    unplace();
    QVERIFY(place(model));
    auto *range = root(Dock)->findChild<QComboBox *>(QStringLiteral("comboBox_currentLimitRange_RegD9hDeviceSetup"));
    auto *rs = w->devicePage->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox_actualRs"));
    auto *limit = root(Dock)->findChild<QWidget *>(QStringLiteral("groupBox_inputOutputOverCurrentFault"));
    auto *warning = root(Dock)->findChild<QWidget *>(QStringLiteral("groupBox_inputOverCurrentWarning"));
    QVERIFY(range && rs && limit && warning);
    auto *limitValue = limit->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox"));
    auto *warningValue = warning->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox"));
    QVERIFY(limitValue && warningValue);
    QCOMPARE(range->currentIndex(), 0);
    const double top = 12.8 / rs->value();
    limitValue->setValue(1.6 * top);
    QCoreApplication::processEvents();
    warningValue->setValue(1.3 * top);
    QCoreApplication::processEvents();
    const uint limitSaved = chipCode(0x5B), warningSaved = chipCode(0x5D);
    QVERIFY(limitSaved != warningSaved);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString saved = dir.filePath(QStringLiteral("saved.xml"));
    QVERIFY(saveState(saved));

    // The chip on the lower range: its limits stay as they are.
    range->setCurrentIndex(1);
    QCoreApplication::processEvents();
    QVERIFY(chipCode(0xD9) & 0x10u);
    QCOMPARE(chipCode(0x5B), limitSaved);

    w->textBrowser_log->clear();
    QVERIFY(loadState(saved));
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    const QString log = eventLog();
    QVERIFY2(!(chipCode(0xD9) & 0x10u), qPrintable(log));
    QVERIFY2(chipCode(0x5B) == limitSaved,
             qPrintable(QStringLiteral("%1h, not %2h\n").arg(chipCode(0x5B), 0, 16).arg(limitSaved, 0, 16) + log));
    QCOMPARE(QString::number(chipCode(0x5D), 16), QString::number(warningSaved, 16));
    const QString limitShown = boxAgainstChip(QStringLiteral("groupBox_inputOutputOverCurrentFault"), 0x5B,
                                              "doubleSpinBox_IinIoutThreshold");
    QVERIFY2(limitShown.isEmpty(), qPrintable(limitShown + '\n' + log));
}

QTEST_MAIN(TestRefusedWrites)
#include "tst_refused_writes.moc"
