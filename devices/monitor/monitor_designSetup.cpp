// The system monitor pages (QP7310StackedWidget, QP7320StackedWidget): the design-tool set-up, the
// design check, the current-limit slots, DEVICE_SETUP and the display options.
// Placeholder bodies: each does nothing yet.
#include "QP7310StackedWidget.h"
#include "QP7320StackedWidget.h"

void QP7310StackedWidget::initDesignTool(const QString &) {}
void QP7310StackedWidget::checkDesignValues() {}
void QP7310StackedWidget::currentLimitThresholdChanged(int) {}
void QP7310StackedWidget::currentLimitThresholdChanged_deviceConfig(int) {}
void QP7310StackedWidget::set_deviceSettings() {}
void QP7310StackedWidget::showDisplayOptions() {}

void QP7320StackedWidget::initDesignTool(const QString &) {}
void QP7320StackedWidget::checkDesignValues() {}
void QP7320StackedWidget::currentLimitThresholdChanged(int) {}
void QP7320StackedWidget::currentLimitThresholdChanged_deviceConfig(int) {}
void QP7320StackedWidget::set_deviceSettings() {}
void QP7320StackedWidget::showDisplayOptions() {}
