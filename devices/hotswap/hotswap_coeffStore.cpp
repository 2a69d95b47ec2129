// The hot-swap pages' coefficient store: DIRECT coefficient records from the design values,
// and the coefficient editor's command groups.

#include "QP7140StackedWidget.h"
#include "QP7140IStackedWidget.h"
#include "QP7240StackedWidget.h"
#include "QP7250StackedWidget.h"

#include <QtGlobal>

// ---- QP7140StackedWidget -------------------------------------------------------------------

void QP7140StackedWidget::updateCoeffStore()
{
}

void QP7140StackedWidget::setupCoefficientCommandGroups()
{
}

// ---- QP7140IStackedWidget ------------------------------------------------------------------

void QP7140IStackedWidget::updateCoeffStore()
{
}

void QP7140IStackedWidget::setupCoefficientCommandGroups()
{
}

// ---- QP7240StackedWidget -------------------------------------------------------------------

void QP7240StackedWidget::updateCoeffStore()
{
}

void QP7240StackedWidget::setupCoefficientCommandGroups()
{
}

// ---- QP7250StackedWidget -------------------------------------------------------------------

void QP7250StackedWidget::updateCoeffStore()
{
}

void QP7250StackedWidget::setupCoefficientCommandGroups()
{
}
