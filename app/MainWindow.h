// The main window: menus, tool bar, the device tree and the log docks; the object
// every device page is built with.
#pragma once

#include <QList>
#include <QMainWindow>
#include <QString>

#include "DevicePageClass.h"
#include "ui_MainWindow_Plenwick.h"

#include <PMBusLib.h>

class QApplication;
class QCloseEvent;
class QTreeWidgetItem;
class BaseDeviceStackedWidget;
class HostAdapterScan;
class QDebugStream;
class o_redirect;
struct DetectedDevice;

class MainWindow : public QMainWindow, public Ui_MainWindow_Plenwick
{
    Q_OBJECT

public:
    MainWindow(QApplication *app, QWidget *parent, const QString &version, const QString &name);
    ~MainWindow() override;

    // The chip pages placing and the design tool build; models it does not know get the plain
    // page. Set once by the program before the first window.
    static void setDevicePageLookup(DevicePageLookup lookup);

    // Action states of the three window states: no device, device placed, design tool.
    void disableDeviceActions();
    void enableDeviceActions();
    void enableDesignToolActions();

    // Builds the pipe whose write end carries the placed device's trace into the
    // PMBus traffic log dock.
    void createTrafficLogRedirect();

    // Device tree, placing and the design-tool selector.
    void detect();
    void fillDeviceTree();
    void unplaceDevice();
    void recreateCentralSplitter();

    HostAdapterScan *hostAdapterScan = nullptr;
    QApplication *application = nullptr;
    QString versionText;
    QString applicationName;
    o_redirect *trafficRedirect = nullptr;
    QDebugStream *eventLogStream = nullptr;
    DetectedDevice *designToolDevice = nullptr;
    PMBusDeviceHandle placedDeviceHandle = 0;
    bool selectorAccepted = false;
    BaseDeviceStackedWidget *devicePage = nullptr;
    QList<QTreeWidgetItem *> detectedDeviceItems;
    QTreeWidgetItem *detectedDevicesRoot = nullptr;
    QTreeWidgetItem *placedDeviceRoot = nullptr;
    // Read by every page constructor: full device page when set, design tool alone when clear.
    bool devicePlaced = false;

public slots:
    void rescanBus();
    void placeDevices(QTreeWidgetItem *item);
    void dockWidget_einDataLogVisibilityChanged(bool visible);
    void dockWidget_pmbusTrafficLogVisibilityChanged(bool visible);
    void dockWidget_historylogVisibilityChanged(bool visible);
    void dockWidgetVisibilityChanged(bool visible);
    void dockWidget_telemetryDataLogVisibilityChanged(bool visible);
    void saveEventLog();
    void printWindow_preview();
    void printWindow();
    void saveToPDF();
    void SoftwareVersion();
    void gotoDesignTool();
    void deviceSelectorAccepted();
    void deviceSelectorRejected();
    void deviceSelectorFinished();

protected:
    void closeEvent(QCloseEvent *event) override;
};

// Sizes the window to three quarters of the primary screen in each direction.
void resizeMainWindowToScreen(MainWindow *window);
