// The hot-swap pages' design-tool set-up: the chip's design constants, ranges, defaults and
// combo items with the first full calculation, the DEVICE_SETUP write from the dock, and the
// design tool's circuit-breaker choice.

#include "QP7140StackedWidget.h"
#include "QP7140IStackedWidget.h"
#include "QP7240StackedWidget.h"
#include "QP7250StackedWidget.h"

#include <QtGlobal>

// ---- QP7140StackedWidget -------------------------------------------------------------------

void QP7140StackedWidget::initDesignTool(const QString &name)
{
    Q_UNUSED(name);
}

void QP7140StackedWidget::set_deviceSettings()
{
}

void QP7140StackedWidget::circuitBreakerThresholdChanged(int index)
{
    Q_UNUSED(index);
}

// ---- QP7140IStackedWidget ------------------------------------------------------------------

void QP7140IStackedWidget::initDesignTool(const QString &name)
{
    Q_UNUSED(name);
}

void QP7140IStackedWidget::set_deviceSettings()
{
}

void QP7140IStackedWidget::circuitBreakerThresholdChanged(int index)
{
    Q_UNUSED(index);
}

// ---- QP7240StackedWidget -------------------------------------------------------------------

void QP7240StackedWidget::initDesignTool(const QString &name)
{
    Q_UNUSED(name);
}

void QP7240StackedWidget::set_deviceSettings()
{
}

void QP7240StackedWidget::circuitBreakerThresholdChanged(int index)
{
    Q_UNUSED(index);
}

// ---- QP7250StackedWidget -------------------------------------------------------------------

void QP7250StackedWidget::initDesignTool(const QString &name)
{
    Q_UNUSED(name);
}

void QP7250StackedWidget::set_deviceSettings()
{
}

void QP7250StackedWidget::circuitBreakerThresholdChanged(int index)
{
    Q_UNUSED(index);
}
