// The system monitor pages (QP7310StackedWidget, QP7320StackedWidget): the telemetry plots, the
// stop of reading and the telemetry log.
// Placeholder bodies: each does nothing yet.
#include "QP7310StackedWidget.h"
#include "QP7320StackedWidget.h"

void QP7310StackedWidget::plotData() {}
void QP7310StackedWidget::stopReadBoard() {}
void QP7310StackedWidget::writeTelemetryLog() {}

void QP7320StackedWidget::plotData() {}
void QP7320StackedWidget::stopReadBoard() {}
void QP7320StackedWidget::writeTelemetryLog() {}
