// QP7140StackedWidget: construction and destruction.
#include "QP7140StackedWidget.h"

#include "hotSwapPageSetup.h"

QP7140StackedWidget::QP7140StackedWidget(DetectedDevice *device, MainWindow *mainWindow, QWidget *parent)
    : hvn_1st_gen_hotSwap(device, mainWindow, parent, false)
{
    // The item texts are appended to itemTexts, so a second call would double the list.
    hotSwapPageSetup::setQP7140Constants(this);
    takeSetupLayout(firstGenDeviceSetup::qp7140);
    // The address of circuitBreakerPinItem is passed so that buildBlockDiagram can store the new
    // "cb" pin there; false means no READ_EIN metering.
    firstGenPageSetup::buildPage(
        this, device, mainWindow,
        hotSwapPageSetup::Chip::forQP7140(QStringLiteral(":/newPrefix/images/QP7140.png"), &circuitBreakerPinItem,
                                          false));
}

QP7140StackedWidget::~QP7140StackedWidget()
{
    hotSwapPageSetup::deletePinsAndEditor(this);
}
