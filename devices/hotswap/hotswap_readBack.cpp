// The hot-swap pages' read-back of the device's settings when its Configuration Preset flag
// is set.

#include "QP7140StackedWidget.h"
#include "QP7140IStackedWidget.h"
#include "QP7240StackedWidget.h"
#include "QP7250StackedWidget.h"

#include <QtGlobal>

// ---- QP7140StackedWidget -------------------------------------------------------------------

void QP7140StackedWidget::readDeviceSettingsFromBoard(int configPreset)
{
    Q_UNUSED(configPreset);
}

// ---- QP7140IStackedWidget ------------------------------------------------------------------

void QP7140IStackedWidget::readDeviceSettingsFromBoard(int configPreset)
{
    Q_UNUSED(configPreset);
}

// ---- QP7240StackedWidget -------------------------------------------------------------------

void QP7240StackedWidget::readDeviceSettingsFromBoard(int configPreset)
{
    Q_UNUSED(configPreset);
}

// ---- QP7250StackedWidget -------------------------------------------------------------------

void QP7250StackedWidget::readDeviceSettingsFromBoard(int configPreset)
{
    Q_UNUSED(configPreset);
}
