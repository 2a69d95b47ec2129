// The hot-swap pages' read-back of the device's settings when the chip may hold others than the
// page shows (its Configuration Preset flag is set, it answers again, or the page is set up).
//
// The dock and the design tool are brought in line with what the device holds: the limit
// boxes with their scales, the fault masks, the circuit-breaker, current-limit and retry
// selections of DEVICE_SETUP (through the chip's one table, hvn_1st_gen_common) and the warning
// and fault limits (through the limit boxes' load). The widgets are set as the user would set
// them, so the design tool follows (current-limit tables, coefficients, circuit-breaker texts),
// with one exception: nothing read here is written back. The dock's selections would otherwise
// rewrite DEVICE_SETUP and the limit sliders the limits, and a pin-strapped setting read back
// would come out as a register choice.

#include "QP7140StackedWidget.h"
#include "QP7140IStackedWidget.h"
#include "QP7240StackedWidget.h"
#include "QP7250StackedWidget.h"

#include "firstGenLimitBoxes.h"
#include "readFailures.h"

#include <QString>

#include <cstdio>

namespace {

void reportOnStderr(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

template <class P>
void readBack(P *page, int configPreset)
{
    // Asked for when the chip may hold other settings than the page shows (a configuration
    // preset, a chip or an adapter that answers again, a setting that did not come back the last
    // time, the set-up); 0 asks for nothing.
    if (configPreset == 0)
        return;
    bool setupRead = false;
    {
        // Every design value the settings bring stores the coefficients again, and every store
        // asks for the limit boxes: they are read once, as this scope ends, in the setting just
        // read (at placement, by the load that ends the set-up). On an FT2232 or an Aardvark each
        // read is a USB round trip.
        const firstGenLimitBoxes::LimitBoxes::OneLoad oneRead(page->limitBoxes, page->limitsFromDevice);
        page->loadCoeffInfo();
        // A read that fails here reaches the event log once for a run of such failures.
        readFailures::Tally tally(page->readRuns.settings);
        page->readMaskingFromBoard();
        // The fields of a failed read are no settings of the device.
        int status = 0;
        setupRead = page->showDeviceSetupOfChip(&status);
        if (setupRead) {
            readFailures::Tally::succeeded(QStringLiteral("DEVICE_SETUP"));
        } else {
            reportOnStderr(QStringLiteral("Reading DEVICE_SETUP failed (status %1): the current-limit, "
                                          "circuit-breaker and retry selections are left unchanged.")
                               .arg(status));
            readFailures::Tally::failed(QStringLiteral("DEVICE_SETUP"));
        }
    }
    // The chip may hold another current-limit setting than the page shows: one that did not come
    // back is no scale to go on with.
    page->showScaleRead(page->setupLayout->settingName, setupRead);
}

} // namespace

// ---- QP7140StackedWidget -------------------------------------------------------------------

void QP7140StackedWidget::readDeviceSettingsFromBoard(int configPreset)
{
    readBack(this, configPreset);
}

// ---- QP7140IStackedWidget ------------------------------------------------------------------

void QP7140IStackedWidget::readDeviceSettingsFromBoard(int configPreset)
{
    readBack(this, configPreset);
}

// ---- QP7240StackedWidget -------------------------------------------------------------------

void QP7240StackedWidget::readDeviceSettingsFromBoard(int configPreset)
{
    readBack(this, configPreset);
}

// ---- QP7250StackedWidget -------------------------------------------------------------------

void QP7250StackedWidget::readDeviceSettingsFromBoard(int configPreset)
{
    readBack(this, configPreset);
}
