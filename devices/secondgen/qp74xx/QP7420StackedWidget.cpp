// QP7420StackedWidget: construction, destruction and the two chip operations.
#include "QP7420StackedWidget.h"

#include "QP74xxPageSetup.h"

QP7420StackedWidget::QP7420StackedWidget(DetectedDevice *device, MainWindow *mainWindow, QWidget *parent)
    : hvn_2nd_gen_common(device, mainWindow, parent)
{
    qp74xxPageSetup::buildBeforeDesignTool(this);
    // This class's own set-up, not a later override's: the page is not finished yet.
    QP7420StackedWidget::initDesignTool(deviceModel);
    qp74xxPageSetup::buildAfterDesignTool(this, parent);
}

QP7420StackedWidget::~QP7420StackedWidget()
{
    qp74xxPageSetup::tearDown(this);
}

void QP7420StackedWidget::initDesignTool(const QString &name)
{
    qp74xxPageSetup::initDesignTool(this, name);
}

void QP7420StackedWidget::checkDesignValues()
{
    qp74xxPageSetup::checkDesignValuesQP7420(this);
}
