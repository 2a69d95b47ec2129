// The hot-swap pages' current-limit design: the current-limit choice in the design tool, the
// dock and the coefficient editor, the proposed sense resistor and the three current limits.

#include "QP7140StackedWidget.h"
#include "QP7140IStackedWidget.h"
#include "QP7240StackedWidget.h"
#include "QP7250StackedWidget.h"

#include <QtGlobal>

// ---- QP7140StackedWidget -------------------------------------------------------------------

void QP7140StackedWidget::currentLimitThresholdChanged(int index)
{
    Q_UNUSED(index);
}

void QP7140StackedWidget::currentLimitThresholdChanged_deviceConfig(int index)
{
    Q_UNUSED(index);
}

void QP7140StackedWidget::maxLoadCurrentChanged()
{
}

void QP7140StackedWidget::updateMinCurrentLimit()
{
}

void QP7140StackedWidget::updateTypCurrentLimit()
{
}

void QP7140StackedWidget::updateMaxCurrentLimit()
{
}

// ---- QP7140IStackedWidget ------------------------------------------------------------------

void QP7140IStackedWidget::currentLimitThresholdChanged(int index)
{
    Q_UNUSED(index);
}

void QP7140IStackedWidget::currentLimitThresholdChanged_deviceConfig(int index)
{
    Q_UNUSED(index);
}

void QP7140IStackedWidget::maxLoadCurrentChanged()
{
}

void QP7140IStackedWidget::updateMinCurrentLimit()
{
}

void QP7140IStackedWidget::updateTypCurrentLimit()
{
}

void QP7140IStackedWidget::updateMaxCurrentLimit()
{
}

// ---- QP7240StackedWidget -------------------------------------------------------------------

void QP7240StackedWidget::currentLimitThresholdChanged(int index)
{
    Q_UNUSED(index);
}

void QP7240StackedWidget::currentLimitThresholdChanged_deviceConfig(int index)
{
    Q_UNUSED(index);
}

void QP7240StackedWidget::maxLoadCurrentChanged()
{
}

void QP7240StackedWidget::updateMinCurrentLimit()
{
}

void QP7240StackedWidget::updateTypCurrentLimit()
{
}

void QP7240StackedWidget::updateMaxCurrentLimit()
{
}

// ---- QP7250StackedWidget -------------------------------------------------------------------

void QP7250StackedWidget::currentLimitThresholdChanged(int index)
{
    Q_UNUSED(index);
}

void QP7250StackedWidget::currentLimitThresholdChanged_deviceConfig(int index)
{
    Q_UNUSED(index);
}

void QP7250StackedWidget::maxLoadCurrentChanged()
{
}

void QP7250StackedWidget::updateMinCurrentLimit()
{
}

void QP7250StackedWidget::updateTypCurrentLimit()
{
}

void QP7250StackedWidget::updateMaxCurrentLimit()
{
}
