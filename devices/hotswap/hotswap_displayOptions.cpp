// The hot-swap pages' display options: which read-outs and lamps the block view shows.

#include "QP7140StackedWidget.h"
#include "QP7140IStackedWidget.h"
#include "QP7240StackedWidget.h"
#include "QP7250StackedWidget.h"

#include <QtGlobal>

// ---- QP7140StackedWidget -------------------------------------------------------------------

void QP7140StackedWidget::showDisplayOptions()
{
}

// ---- QP7140IStackedWidget ------------------------------------------------------------------

void QP7140IStackedWidget::showDisplayOptions()
{
}

// ---- QP7240StackedWidget -------------------------------------------------------------------

void QP7240StackedWidget::showDisplayOptions()
{
}

// ---- QP7250StackedWidget -------------------------------------------------------------------

void QP7250StackedWidget::showDisplayOptions()
{
}
