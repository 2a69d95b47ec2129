// Construction steps that every first-generation chip page takes alike, hot-swap and system
// monitor. The family headers (hotswap/hotSwapPageSetup.h, monitor/monitorPageSetup.h) bring
// these into their own namespaces next to the steps where the families differ. P is the chip
// page class; every member reached here is one all first-generation pages have.
#pragma once

#include "MainWindow.h"
#include "WidgetPinDemoPage.h"

#include <QAction>
#include <QDockWidget>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QSpinBox>
#include <QString>
#include <QVBoxLayout>

namespace firstGenPageSetup {

// The device tree and the configuration dock share one place in the window, each shown as
// the user last chose in the View menu.
template <class P>
void placeDocks(P *page, MainWindow *mainWindow)
{
    mainWindow->dockWidget->setVisible(mainWindow->actionDevice_Sidebar->isChecked());
    page->deviceConfigDock->setVisible(mainWindow->actionDevice_Config_Sidebar->isChecked());
    mainWindow->tabifyDockWidget(mainWindow->dockWidget, page->deviceConfigDock);
    page->groupBox_telemetryLogging->setVisible(false);
    page->label_deviceOff->setVisible(false);
}

// Read interval, plot depth and plot interval start as the plotting-speed form's values.
template <class P>
void setUpPlottingDialog(P *page)
{
    page->plottingForm.setupUi(&page->plottingDialog);
    page->readIntervalMs = page->plottingForm.spinBox_samplingRate->value();
    page->plotDepth = -page->plottingForm.spinBox_numSamplesPlotted->value();
    page->plotIntervalMs = page->plottingForm.spinBox_plotRate->value();
}

// The design page's scene with the chip picture at the bottom; the family adds its pins.
template <class P>
QGraphicsScene *buildChipPicture(P *page, const QString &picture)
{
    page->designToolScene = new QGraphicsScene();
    page->graphicsView->setScene(page->designToolScene);
    page->chipPictureItem = new QGraphicsPixmapItem(QPixmap(picture));
    page->chipPictureItem->setZValue(0);
    page->designToolScene->addItem(page->chipPictureItem);
    return page->designToolScene;
}

// Timers of a placed device's page; none runs until the user starts it.
template <class P>
void connectPlacedPageTimers(P *page, MainWindow *mainWindow)
{
    QObject::connect(mainWindow->actionPinDemoPage, SIGNAL(triggered(bool)), page, SLOT(gotoPinDemoPage()));
    QObject::connect(&page->readTimer, SIGNAL(timeout()), page, SLOT(runDLL()));
    QObject::connect(&page->plotTimer, SIGNAL(timeout()), page, SLOT(plotData()));
    QObject::connect(&page->registerPageTimer, SIGNAL(timeout()), page, SLOT(registerPageLoop()));
    QObject::connect(&page->widgetPinDemoPage->timer, SIGNAL(timeout()), page, SLOT(updatePinPlots()));
}

// The telemetry plots of a placed device: input current and input power to begin with; the
// plot timer waits for the user.
template <class P>
void buildTelemetryPlots(P *page)
{
    delete page->plotLayout;
    page->plotLayout = new QVBoxLayout(page->telemetryPlottingFrame);
    page->plotLayout->setContentsMargins(0, 0, 0, 0);
    page->selectDefaultTelemetry();
    page->pltMonitor(false);
}

} // namespace firstGenPageSetup
