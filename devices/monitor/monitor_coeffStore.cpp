// The system monitor pages (QP7310StackedWidget, QP7320StackedWidget): the coefficient store, the
// limit boxes loaded from it and the coefficient editor's command groups.
// Placeholder bodies: each does nothing yet.
#include "QP7310StackedWidget.h"
#include "QP7320StackedWidget.h"

void QP7310StackedWidget::updateCoeffStore() {}
void QP7310StackedWidget::loadCoeffInfo() {}
void QP7310StackedWidget::setupCoefficientCommandGroups() {}

void QP7320StackedWidget::updateCoeffStore() {}
void QP7320StackedWidget::loadCoeffInfo() {}
void QP7320StackedWidget::setupCoefficientCommandGroups() {}
