// QP7410StackedWidget: construction, destruction and the two chip operations.
#include "QP7410StackedWidget.h"

#include "QP74xxPageSetup.h"

QP7410StackedWidget::QP7410StackedWidget(DetectedDevice *device, MainWindow *mainWindow, QWidget *parent)
    : hvn_2nd_gen_common(device, mainWindow, parent)
{
    qp74xxPageSetup::buildBeforeDesignTool(this);
    // This class's own set-up, not a later override's: the page is not finished yet.
    QP7410StackedWidget::initDesignTool(deviceModel);
    qp74xxPageSetup::buildAfterDesignTool(this, parent);
}

QP7410StackedWidget::~QP7410StackedWidget()
{
    qp74xxPageSetup::tearDown(this);
}

void QP7410StackedWidget::initDesignTool(const QString &name)
{
    qp74xxPageSetup::initDesignTool(this, name);
}

void QP7410StackedWidget::checkDesignValues()
{
    qp74xxPageSetup::checkDesignValuesQP7410(this);
}
