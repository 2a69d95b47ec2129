// The hot-swap pages' read-back of the device's settings when the chip may hold others than the
// page shows (its Configuration Preset flag is set, it answers again, or the page is set up).
//
// The dock and the design tool are brought in line with what the device holds: the limit
// boxes with their scales, the fault masks, the circuit-breaker, current-limit and retry
// selections of DEVICE_SETUP (through the chip's one table, hvn_1st_gen_common) and the seven
// warning and fault limits. The widgets are set as the user would set them, so the design tool
// follows (current-limit tables, coefficients, circuit-breaker texts), with one exception:
// nothing read here is written back. The dock's selections would otherwise rewrite DEVICE_SETUP
// and the limit sliders the limits, and a pin-strapped setting read back would come out as a
// register choice.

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
#include "readFailures.h"

#include <PMBusLib.h>

#include <QDoubleSpinBox>
#include <QObject>
#include <QScopedValueRollback>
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
            readFailures::Tally::failed(QString::fromLatin1(limit.name));
            continue;
        }
        readFailures::Tally::succeeded();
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
void readBack(P *page, int configPreset, bool standardIinCommands)
{
    // Asked for when the chip may hold other settings than the page shows (a configuration
    // preset, a chip or an adapter that answers again, a setting that did not come back the last
    // time, the set-up); 0 asks for nothing.
    if (configPreset == 0)
        return;
    page->loadCoeffInfo();
    // A read that fails here reaches the event log once for a run of such failures.
    readFailures::Tally tally(page->readRuns.settings);
    page->readMaskingFromBoard();
    // The fields of a failed read are no settings of the device.
    int status = 0;
    const bool setupRead = page->showDeviceSetupOfChip(&status);
    if (setupRead) {
        readFailures::Tally::succeeded();
    } else {
        reportOnStderr(QStringLiteral("Reading DEVICE_SETUP failed (status %1): the current-limit, circuit-breaker "
                                      "and retry selections are left unchanged.")
                           .arg(status));
        readFailures::Tally::failed(QStringLiteral("DEVICE_SETUP"));
    }
    // At placement the limits are read once, by the load that ends the set-up.
    if (!page->limitBoxes.loadHeld())
        readLimits(page, standardIinCommands);
    // The chip may hold another current-limit setting than the page shows: one that did not come
    // back is no scale to go on with.
    page->showScaleRead(page->setupLayout->settingName, setupRead);
}

} // namespace

// ---- QP7140StackedWidget -------------------------------------------------------------------

void QP7140StackedWidget::readDeviceSettingsFromBoard(int configPreset)
{
    readBack(this, configPreset, false);
}

// ---- QP7140IStackedWidget ------------------------------------------------------------------

void QP7140IStackedWidget::readDeviceSettingsFromBoard(int configPreset)
{
    readBack(this, configPreset, true);
}

// ---- QP7240StackedWidget -------------------------------------------------------------------

void QP7240StackedWidget::readDeviceSettingsFromBoard(int configPreset)
{
    readBack(this, configPreset, false);
}

// ---- QP7250StackedWidget -------------------------------------------------------------------

void QP7250StackedWidget::readDeviceSettingsFromBoard(int configPreset)
{
    readBack(this, configPreset, false);
}
