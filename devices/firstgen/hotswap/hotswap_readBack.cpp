// The hot-swap pages' read-back of the device's settings when its Configuration Preset flag
// is set.
//
// The dock and the design tool are brought in line with what the device holds: the limit
// boxes with their scales, the fault masks, the circuit-breaker, current-limit and retry
// selections of DEVICE_SETUP and the seven warning and fault limits. The widgets are set as
// the user would set them, so the design tool follows (current-limit tables, coefficients,
// circuit-breaker texts), with one exception: nothing read here is written back. The dock's
// selections would otherwise rewrite DEVICE_SETUP and the limit sliders the limits, and a
// pin-strapped setting read back would come out as a register choice.

#include "QP7140StackedWidget.h"
#include "QP7140IStackedWidget.h"
#include "QP7240StackedWidget.h"
#include "QP7250StackedWidget.h"

#include "Dialog_coefficient.h"
#include "chipValueBox.h"
#include "DockWidgetDeviceConfig.h"
#include "groupBoxRegisterLimit.h"
#include "groupBoxSignedRegisterLimit.h"
#include "HexSpinBox.h"
#include "hotSwapDeviceSetup.h"
#include "readFailures.h"

#include <PMBusLib.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QObject>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSlider>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <utility>
#include <vector>

namespace {

void reportOnStderr(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

// How a chip shows a setting that its pins make rather than DEVICE_SETUP.
struct PinRules
{
    // Circuit-breaker index when bit 1 is clear; -1: the chip has no pin rule, the register
    // choice stands.
    int circuitBreakerPinIndex;
    // Current-limit index when bit 2 is clear: the lower setting's "Pin Cfg." item.
    int currentLimitPinIndex;
};

const PinRules qp7140Pins = {2, 2};
const PinRules qp7240Pins = {-1, 3};
const PinRules qp7250Pins = {0, 3};

// An index the combo does not have would leave it without a selection.
void selectIndex(QComboBox *combo, int index)
{
    if (combo && index >= 0 && index < combo->count())
        combo->setCurrentIndex(index);
}

// The dock's three DEVICE_SETUP choices as the chip holds them.
struct SetupIndices
{
    int circuitBreaker;
    int currentLimit;
    int retry;
};

// False when DEVICE_SETUP could not be read: the fields of a failed read are no settings of
// the device.
template <class P>
bool readSetupIndices(P *page, const PinRules &pins, SetupIndices *indices)
{
    int bit0 = 0, circuitBreakerByRegister = 0, currentLimitByRegister = 0;
    int circuitBreakerChoice = 0, currentLimitChoice = 0, retry = 0;
    int cleared = 0, status = 0;
    PMBusGetQP7140_DEVICE_SETUP_Fields(&cleared, &status, page->deviceHandle, &bit0, &circuitBreakerByRegister,
                                       &currentLimitByRegister, &circuitBreakerChoice, &currentLimitChoice, &retry);
    if (status != 0) {
        reportOnStderr(QStringLiteral("Reading DEVICE_SETUP failed (status %1): the current-limit, circuit-breaker "
                                      "and retry selections are left unchanged.")
                           .arg(status));
        readFailures::Pass::failed(QStringLiteral("DEVICE_SETUP"));
        return false;
    }
    readFailures::Pass::succeeded();
    indices->circuitBreaker = circuitBreakerChoice;
    if (!circuitBreakerByRegister && pins.circuitBreakerPinIndex >= 0)
        indices->circuitBreaker = pins.circuitBreakerPinIndex;
    indices->currentLimit = currentLimitByRegister ? currentLimitChoice : pins.currentLimitPinIndex;
    indices->retry = retry;
    return true;
}

// The choices that show DEVICE_SETUP, in the order they are set from it.
template <class P>
std::vector<std::pair<QComboBox *, int>> setupChoices(P *page, const SetupIndices &held)
{
    DockWidgetDeviceConfig *dock = page->deviceConfigDock;
    std::vector<std::pair<QComboBox *, int>> choices{
        {dock->comboBox_circuitBreakerThreshold_deviceConfig, held.circuitBreaker},
        {dock->comboBox_currentLimitThreshold_deviceConfig, held.currentLimit}};
    if (page->coefficientEditor)
        choices.emplace_back(page->coefficientEditor->comboBox_currentLimitThreshold, held.currentLimit);
    choices.emplace_back(page->comboBox_circuitBreakerThreshold, held.circuitBreaker);
    choices.emplace_back(page->comboBox_currentLimitThreshold, held.currentLimit);
    choices.emplace_back(dock->comboBox_numRetries, held.retry);
    return choices;
}

// The selections are set as the user would set them, so the design tool follows (tables,
// coefficients, circuit-breaker texts); set_deviceSettings() brings the rest along but writes
// nothing while settingsFromDevice is set, or it would write the byte just read straight back
// (re-encoded).
// False when DEVICE_SETUP could not be read.
template <class P>
bool readSetupSelections(P *page, const PinRules &pins)
{
    SetupIndices held{};
    if (!readSetupIndices(page, pins, &held))
        return false;
    const QScopedValueRollback<bool> fromDevice(page->settingsFromDevice, true);
    for (const auto &choice : setupChoices(page, held))
        selectIndex(choice.first, choice.second);
    return true;
}

// After a refused DEVICE_SETUP write: the choices show the chip's again, with their signals
// held. The write is the first thing a choice sets off, so nothing has followed the refused
// one yet (no table switched, no text relabelled) and nothing needs to follow back.
template <class P>
void showHeldSetupSelections(P *page, const PinRules &pins)
{
    SetupIndices held{};
    if (!readSetupIndices(page, pins, &held))
        return;
    for (const auto &choice : setupChoices(page, held)) {
        const QSignalBlocker quiet(choice.first);
        selectIndex(choice.first, choice.second);
    }
}

// The limit reads of the first generation: the first pointer is cleared, the second gets
// the transfer's status.
typedef long double (*LimitReader)(int *cleared_p, int *status_p, PMBusDeviceHandle handle);

struct LimitRead
{
    uint8_t command;
    const char *name;
    LimitReader read;
    QDoubleSpinBox *value;
};

template <class P>
void readLimits(P *page, bool standardIinCommands)
{
    DockWidgetDeviceConfig *dock = page->deviceConfigDock;
    const LimitRead limits[] = {
        {0x57, "VIN_OV_WARN_LIMIT", PMBusGetVIN_OV_WARN_LIMIT, dock->groupBox_inputOverVoltageWarning->doubleSpinBox},
        {0x58, "VIN_UV_WARN_LIMIT", PMBusGetVIN_UV_WARN_LIMIT, dock->groupBox_inputUnderVoltageWarning->doubleSpinBox},
        {0x43, "VOUT_UV_WARN_LIMIT", PMBusGetVOUT_UV_WARN_LIMIT,
         dock->groupBox_outputUnderVoltageWarning->doubleSpinBox},
        standardIinCommands ? LimitRead{0x5D, "IIN_OC_WARN_LIMIT", PMBusGetIIN_OC_WARN_LIMIT,
                                        dock->groupBox_inputOverCurrentWarning->doubleSpinBox}
                            : LimitRead{0xD3, "MFR_IIN_OC_WARN_LIMIT", PMBusGetQP7140_MFR_IIN_OC_WARN_LIMIT,
                                        dock->groupBox_inputOverCurrentWarning->doubleSpinBox},
        {0x51, "OT_WARN_LIMIT", PMBusGetOT_WARN_LIMIT, dock->groupBox_overTemperatureWarning->doubleSpinBox},
        {0x4F, "OT_FAULT_LIMIT", PMBusGetOT_FAULT_LIMIT, dock->groupBox_overTemperatureFault->doubleSpinBox},
        {0xD4, "MFR_PIN_OP_WARN_LIMIT", PMBusGetQP7140_MFR_PIN_OP_WARN_LIMIT,
         dock->groupBox_inputOverPowerWarning->doubleSpinBox},
    };

    // A limit box's value moves its slider, and the slider writes the register. The value
    // shown here is the device's own, so the sliders follow silently; the hexadecimal codes,
    // which follow the sliders through the same signal, are brought in step afterwards.
    groupBoxRegisterLimit *const unsignedBoxes[] = {
        dock->groupBox_inputOverVoltageWarning, dock->groupBox_inputUnderVoltageWarning,
        dock->groupBox_outputUnderVoltageWarning, dock->groupBox_inputOverCurrentWarning,
        dock->groupBox_inputOverPowerWarning,
    };
    groupBoxSignedRegisterLimit *const signedBoxes[] = {
        dock->groupBox_overTemperatureWarning,
        dock->groupBox_overTemperatureFault,
    };
    const QScopedValueRollback<bool> fromDevice(page->limitsFromDevice, true);
    std::vector<std::pair<QSlider *, bool>> sliders;
    for (groupBoxRegisterLimit *box : unsignedBoxes)
        sliders.emplace_back(box->horizontalSlider, box->horizontalSlider->blockSignals(true));
    for (groupBoxSignedRegisterLimit *box : signedBoxes)
        sliders.emplace_back(box->horizontalSlider, box->horizontalSlider->blockSignals(true));

    for (const LimitRead &limit : limits) {
        // Without coefficients a code has no real value to show.
        int coeffStatus = 0;
        int16_t b = 0, m = 0;
        int8_t R = 0;
        PMBusGetCoefficients(&coeffStatus, page->deviceHandle, limit.command, &b, &m, &R);
        if (coeffStatus != 0 || m == 0)
            continue;

        int cleared = 0, status = 0;
        const long double value = limit.read(&cleared, &status, page->deviceHandle);
        if (status != 0) {
            reportOnStderr(QStringLiteral("Reading limit register 0x%1 failed (status %2): its box is left "
                                          "unchanged.")
                               .arg(limit.command, 2, 16, QLatin1Char('0'))
                               .arg(status));
            readFailures::Pass::failed(QString::fromLatin1(limit.name));
            continue;
        }
        readFailures::Pass::succeeded();
        chipValueBox::show(limit.value, double(value), QString::fromLatin1(limit.name),
                           chipValueBox::unitOf(limit.value));
        // The box shows the chip's value now; one still waiting for its first read is released.
        if (auto *box = qobject_cast<QWidget *>(limit.value->parent()))
            readFailures::holdLimitBox(box, limit.value, box->findChild<HexSpinBox *>(), false);
    }

    for (groupBoxRegisterLimit *box : unsignedBoxes)
        if (box->hexSpinBox->value() != box->horizontalSlider->value())
            box->hexSpinBox->setValue(box->horizontalSlider->value());
    for (groupBoxSignedRegisterLimit *box : signedBoxes)
        box->slider2code(box->horizontalSlider->value());
    for (const auto &slider : sliders)
        slider.first->blockSignals(slider.second);
}

template <class P>
void readBack(P *page, int configPreset, const PinRules &pins, bool standardIinCommands)
{
    // Only a tick with Configuration Preset set asks for it, or one whose setting did not come
    // back the last time.
    if (configPreset == 0)
        return;
    page->loadCoeffInfo();
    // A read that fails here reaches the event log once for a run of such failures.
    readFailures::Pass pass(page->readRuns.settings);
    page->readMaskingFromBoard();
    const bool setupRead = readSetupSelections(page, pins);
    readLimits(page, standardIinCommands);
    // The chip may hold another current-limit setting than the page shows: one that did not come
    // back is no scale to go on with.
    page->showScaleRead("The current-limit setting", setupRead);
}

} // namespace

// ---- QP7140StackedWidget -------------------------------------------------------------------

void QP7140StackedWidget::readDeviceSettingsFromBoard(int configPreset)
{
    readBack(this, configPreset, qp7140Pins, false);
}

// ---- QP7140IStackedWidget ------------------------------------------------------------------

void QP7140IStackedWidget::readDeviceSettingsFromBoard(int configPreset)
{
    readBack(this, configPreset, qp7140Pins, true);
}

// ---- QP7240StackedWidget -------------------------------------------------------------------

void QP7240StackedWidget::readDeviceSettingsFromBoard(int configPreset)
{
    readBack(this, configPreset, qp7240Pins, false);
}

// ---- QP7250StackedWidget -------------------------------------------------------------------

void QP7250StackedWidget::readDeviceSettingsFromBoard(int configPreset)
{
    readBack(this, configPreset, qp7250Pins, false);
}

// ---- Refused DEVICE_SETUP writes -----------------------------------------------------------

void showHeldDeviceSetup(QP7140StackedWidget *page)
{
    showHeldSetupSelections(page, qp7140Pins);
}

void showHeldDeviceSetup(QP7140IStackedWidget *page)
{
    showHeldSetupSelections(page, qp7140Pins);
}

void showHeldDeviceSetup(QP7240StackedWidget *page)
{
    showHeldSetupSelections(page, qp7240Pins);
}

void showHeldDeviceSetup(QP7250StackedWidget *page)
{
    showHeldSetupSelections(page, qp7250Pins);
}
