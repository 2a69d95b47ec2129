#include "MainWindow.h"
#include "SaveFileDialog.h"

#include "BaseDeviceStackedWidget.h"
#include "DetectedDevice.h"
#include "HostAdapterScan.h"
#include "NewestLineFollower.h"
#include "PrintThePage.h"
#include "QDebugStream.h"
#include "q_io_redirect.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>

#include <iostream>

namespace {

// Ticking a View action shows its dock, the dock's close button unticks the action,
// and a freshly shown dock comes to the front of its tab group.
void linkDockToAction(MainWindow *w, QAction *action, QDockWidget *dock, void (MainWindow::*raiseSlot)(bool))
{
    QObject::connect(action, &QAction::triggered, dock, &QDockWidget::setVisible);
    QObject::connect(action, &QAction::triggered, w, raiseSlot);
    QObject::connect(dock, &QDockWidget::visibilityChanged, action, &QAction::setChecked);
}

void raiseIfVisible(QDockWidget *dock, bool visible)
{
    if (visible)
        dock->raise();
}

} // namespace

MainWindow::MainWindow(QApplication *app, QWidget *parent, const QString &version, const QString &name)
    : QMainWindow(parent), application(app), versionText(version), applicationName(name)
{
    setupUi(this);

    eventLogStream = new QDebugStream(std::cout, textBrowser_log);
    new NewestLineFollower(textBrowser_log);

    dockWidget_pmbusTrafficLog->setVisible(actionPMBusTraffic->isChecked());
    dockWidget_telemetryDataLog->setVisible(actionTelemetry_data->isChecked());
    dockWidget_einDataLog->setVisible(actionEIN_data->isChecked());
    dockWidget_historylog->setVisible(actionHistory->isChecked());

    tabifyDockWidget(dockWidget, dockWidget_pmbusTrafficLog);
    tabifyDockWidget(dockWidget, dockWidget_telemetryDataLog);
    tabifyDockWidget(dockWidget, dockWidget_einDataLog);
    tabifyDockWidget(dockWidget, dockWidget_historylog);

    createTrafficLogRedirect();

    detect();
    fillDeviceTree();

    connect(actionRescanBus, &QAction::triggered, this, &MainWindow::rescanBus);
    // Either click places: the column does not matter.
    connect(treeWidget, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item, int) { placeDevices(item); });
    connect(treeWidget, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item, int) { placeDevices(item); });

    linkDockToAction(this, actionPMBusTraffic, dockWidget_pmbusTrafficLog,
                     &MainWindow::dockWidget_pmbusTrafficLogVisibilityChanged);
    dockWidget_pmbusTrafficLog->setEnabled(true);
    dockWidget_pmbusTrafficLog->hide();

    linkDockToAction(this, actionTelemetry_data, dockWidget_telemetryDataLog,
                     &MainWindow::dockWidget_telemetryDataLogVisibilityChanged);
    dockWidget_telemetryDataLog->setEnabled(true);
    dockWidget_telemetryDataLog->hide();

    linkDockToAction(this, actionEIN_data, dockWidget_einDataLog, &MainWindow::dockWidget_einDataLogVisibilityChanged);
    dockWidget_einDataLog->setEnabled(false);
    dockWidget_einDataLog->hide();

    linkDockToAction(this, actionDevice_Sidebar, dockWidget, &MainWindow::dockWidgetVisibilityChanged);
    linkDockToAction(this, actionHistory, dockWidget_historylog, &MainWindow::dockWidget_historylogVisibilityChanged);

    connect(actionSave_Event_Log, &QAction::triggered, this, &MainWindow::saveEventLog);
    connect(actionPrint_Preview, &QAction::triggered, this, &MainWindow::printWindow_preview);
    connect(actionPrint, &QAction::triggered, this, &MainWindow::printWindow);
    connect(actionSave_to_PDF, &QAction::triggered, this, &MainWindow::saveToPDF);
    connect(actionSoftware_Version, &QAction::triggered, this, &MainWindow::SoftwareVersion);
    connect(actionDesign, &QAction::triggered, this, &MainWindow::gotoDesignTool);
    connect(actionExit, &QAction::triggered, this, &QWidget::close);

    disableDeviceActions();
}

MainWindow::~MainWindow()
{
    // A page still in the window goes first, while the window is whole: a page takes
    // its configuration dock out of the window and lets go of the window's actions as
    // it goes, and its device record and trace pipe must outlive it. Then the bus
    // slots and the records the window owns.
    delete devicePage;
    devicePage = nullptr;
    if (devicePlaced)
        PMBusClose(nullptr, placedDeviceHandle);
    devicePlaced = false;
    if (designToolDevice && designToolDevice->PMBusDeviceHandle >= 0)
        PMBusClose(nullptr, designToolDevice->PMBusDeviceHandle);
    delete designToolDevice;
    designToolDevice = nullptr;
    delete hostAdapterScan;
    hostAdapterScan = nullptr;

    // Standard output must not reach the event log once its widget is gone, and the
    // reader thread must be finished before the traffic view goes.
    delete trafficRedirect;
    trafficRedirect = nullptr;
    delete eventLogStream;
    eventLogStream = nullptr;
}

void MainWindow::disableDeviceActions()
{
    for (QAction *a : {actionHome, actionRegisterPage, actionOpen, actionSave, actionSave_As, actionPrint,
                       actionPrint_Preview, actionSave_to_PDF, actionTelemetry_data, actionPinDemoPage,
                       actionApplyConfig, actionStop, actionPause, actionReset_sampling,
                       actionDevice_Config_Sidebar, actionCoefficients})
        a->setEnabled(false);
}

void MainWindow::enableDeviceActions()
{
    for (QAction *a : {actionHome, actionRegisterPage, actionOpen, actionSave, actionSave_As, actionPrint,
                       actionPrint_Preview, actionSave_to_PDF, actionPinDemoPage, actionApplyConfig,
                       actionReset_sampling, actionDevice_Config_Sidebar, actionCoefficients, actionDesign})
        a->setEnabled(true);
}

void MainWindow::enableDesignToolActions()
{
    for (QAction *a : {actionPrint, actionPrint_Preview, actionSave_to_PDF, actionCoefficients, actionDesign})
        a->setEnabled(true);
}

void MainWindow::createTrafficLogRedirect()
{
    // The dock takes the lines: it keeps them without laying them out and shows them a few
    // times a second (not at all while it is hidden), so they come in longer frames.
    trafficRedirect = new o_redirect(dockWidget_pmbusTrafficLog);
    trafficRedirect->setPacedTarget(true);
}

void MainWindow::dockWidget_einDataLogVisibilityChanged(bool visible)
{
    raiseIfVisible(dockWidget_einDataLog, visible);
}

void MainWindow::dockWidget_pmbusTrafficLogVisibilityChanged(bool visible)
{
    raiseIfVisible(dockWidget_pmbusTrafficLog, visible);
}

void MainWindow::dockWidget_historylogVisibilityChanged(bool visible)
{
    raiseIfVisible(dockWidget_historylog, visible);
}

void MainWindow::dockWidgetVisibilityChanged(bool visible)
{
    raiseIfVisible(dockWidget, visible);
}

void MainWindow::dockWidget_telemetryDataLogVisibilityChanged(bool visible)
{
    raiseIfVisible(dockWidget_telemetryDataLog, visible);
}

void MainWindow::saveEventLog()
{
    const QString name = askSaveFileName(this, tr("Save Event Log"), tr("*.txt"), QStringLiteral("txt"));
    if (name.isEmpty())
        return;
    // The system's 8-bit encoding, as a text stream would write it.
    saveWholeFile(this, tr("Error!!"), tr("The event log"), name, textBrowser_log->toPlainText().toLocal8Bit());
}

void MainWindow::printWindow_preview()
{
    if (!devicePage)
        return;
    PrintThePage page(this);
    page.previewDialog->exec();
}

void MainWindow::printWindow()
{
    if (!devicePage)
        return;
    PrintThePage page(this);
    if (page.printDialog.exec() != QDialog::Accepted)
        return;
    page.print(&page.printer);
}

void MainWindow::saveToPDF()
{
    if (!devicePage)
        return;
    const QString name = askSaveFileName(this, tr("Export File Name"), tr("*.pdf"), QStringLiteral("pdf"));
    if (name.isEmpty())
        return;
    PrintThePage page(this);
    page.saveAsPdf(&page.printer, name);
}

void MainWindow::SoftwareVersion()
{
    QMessageBox::about(this, tr("Software Version"), tr(" Halvenor GUI \n Version ") + versionText + "\n\n");
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    const int answer = QMessageBox::question(this, tr("Message"), tr("Exit Halvenor GUI?"),
                                             QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes) {
        unplaceDevice();
        event->accept();
    } else {
        event->ignore();
    }
}

void resizeMainWindowToScreen(MainWindow *window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect g = screen->geometry();
    window->resize(int(g.width() * 0.75), int(g.height() * 0.75));
}
