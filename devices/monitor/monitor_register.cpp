// The system monitor pages (QP7310StackedWidget, QP7320StackedWidget): the register page's
// telemetry and status reads and the black-box readout.
// Placeholder bodies: each does nothing yet.
#include "QP7310StackedWidget.h"
#include "QP7320StackedWidget.h"

void QP7310StackedWidget::registerPageUpdateTelemetry() {}
void QP7310StackedWidget::registerPageUpdateStatus() {}
void QP7310StackedWidget::readBlackBox() {}

void QP7320StackedWidget::registerPageUpdateTelemetry() {}
void QP7320StackedWidget::registerPageUpdateStatus() {}
void QP7320StackedWidget::readBlackBox() {}
