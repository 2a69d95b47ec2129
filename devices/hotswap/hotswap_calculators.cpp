// The hot-swap pages' own component calculators: R2 of the UVLO divider, the power-good
// pull-up, the sense resistor's dissipation and the no-load turn-on time.

#include "QP7140StackedWidget.h"
#include "QP7140IStackedWidget.h"
#include "QP7240StackedWidget.h"
#include "QP7250StackedWidget.h"

#include <QtGlobal>

// ---- QP7140StackedWidget -------------------------------------------------------------------

void QP7140StackedWidget::updateR2()
{
}

void QP7140StackedWidget::updateRpg()
{
}

void QP7140StackedWidget::updateRsPowerDissipation()
{
}

void QP7140StackedWidget::updateNoLoadTurnOnTime()
{
}

// ---- QP7140IStackedWidget ------------------------------------------------------------------

void QP7140IStackedWidget::updateR2()
{
}

void QP7140IStackedWidget::updateRpg()
{
}

void QP7140IStackedWidget::updateRsPowerDissipation()
{
}

void QP7140IStackedWidget::updateNoLoadTurnOnTime()
{
}

// ---- QP7240StackedWidget -------------------------------------------------------------------

void QP7240StackedWidget::updateR2()
{
}

void QP7240StackedWidget::updateRpg()
{
}

void QP7240StackedWidget::updateRsPowerDissipation()
{
}

void QP7240StackedWidget::updateNoLoadTurnOnTime()
{
}

// ---- QP7250StackedWidget -------------------------------------------------------------------

void QP7250StackedWidget::updateR2()
{
}

void QP7250StackedWidget::updateRpg()
{
}

void QP7250StackedWidget::updateRsPowerDissipation()
{
}

void QP7250StackedWidget::updateNoLoadTurnOnTime()
{
}
