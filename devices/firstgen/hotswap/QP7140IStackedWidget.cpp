// QP7140IStackedWidget: construction and destruction.
#include "QP7140IStackedWidget.h"

#include "EinEoutDataView.h"
#include "EnergyMeter.h"
#include "hotSwapPageSetup.h"

QP7140IStackedWidget::QP7140IStackedWidget(DetectedDevice *device, MainWindow *mainWindow, QWidget *parent)
    : hvn_1st_gen_hotSwap(device, mainWindow, parent, true)
{
    // The energy readings have a window of their own, for a placed device only.
    if (hasChip())
        einEoutDataView = new EinEoutDataView(QStringLiteral("EIN Data"), parent);

    hotSwapPageSetup::setQP7140Constants(this);
    takeSetupLayout(firstGenDeviceSetup::qp7140);
    firstGenPageSetup::buildPage(
        this, device, mainWindow,
        hotSwapPageSetup::Chip::forQP7140(QStringLiteral(":/newPrefix/images/QP7140I.png"), &circuitBreakerPinItem,
                                          true));
}

QP7140IStackedWidget::~QP7140IStackedWidget()
{
    // The page owns its energy meter and data view; the timer that reads into the meter goes
    // first.
    einTimer.stop();
    delete energyMeter;
    energyMeter = nullptr;
    delete einEoutDataView;
    einEoutDataView = nullptr;
    hotSwapPageSetup::deletePinsAndEditor(this);
}
