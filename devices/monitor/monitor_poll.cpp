// The system monitor pages (QP7310StackedWidget, QP7320StackedWidget): the telemetry poll: the
// read tick, the sample append, and the read-back of the device settings and of the alert mask.
// Placeholder bodies: each does nothing yet.
#include "QP7310StackedWidget.h"
#include "QP7320StackedWidget.h"

void QP7310StackedWidget::runDLL() {}
void QP7310StackedWidget::appendSample(std::vector<double> &, double) {}
void QP7310StackedWidget::readDeviceSettingsFromBoard(int) {}
void QP7310StackedWidget::readMaskingFromBoard() {}

void QP7320StackedWidget::runDLL() {}
void QP7320StackedWidget::appendSample(std::vector<double> &, double) {}
void QP7320StackedWidget::readDeviceSettingsFromBoard(int) {}
