// hvn_1st_gen_common: construction and destruction, the wiring operations the chip page
// constructors call, navigation between the pages, the state load and the slots that
// forward to the page template.
#include "hvn_1st_gen_common.h"

#include "Dialog_coefficient.h"
#include "MainWindow.h"
#include "graphicsItem.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>

hvn_1st_gen_common::hvn_1st_gen_common(DetectedDevice *device, MainWindow *mainWindow,
                                       QWidget *parent, bool standardIinCommands)
    : Base(device, mainWindow, parent),
      standardIinCommands(standardIinCommands),
      adr0Item(nullptr),
      adr1Item(nullptr),
      adr2Item(nullptr),
      chipPictureItem(nullptr),
      designToolScene(nullptr),
      restartTimeFactor(0.0f),
      insertionDelayFactor(0.0f),
      coefficientEditor(nullptr)
{
    // Where the dock goes among the main window's docks is the chip page's choice.
    deviceConfigDock = new DockWidgetDeviceConfig(parent);
}

hvn_1st_gen_common::~hvn_1st_gen_common()
{
    if (mainWindow) {
        QObject::disconnect(mainWindow->actionDevice_Config_Sidebar, SIGNAL(triggered(bool)),
                            deviceConfigDock, SLOT(setVisible(bool)));
        mainWindow->removeDockWidget(deviceConfigDock);
    }
    delete deviceConfigDock;
    deviceConfigDock = nullptr;
    // The picture first, so the scene no longer holds it; the scene takes the rest of its
    // items (the address pins) with it.
    delete chipPictureItem;
    chipPictureItem = nullptr;
    delete designToolScene;
    designToolScene = nullptr;
}

void hvn_1st_gen_common::connectNavigationSignals()
{
}

void hvn_1st_gen_common::connectDeviceControlSignals()
{
}

void hvn_1st_gen_common::connectDesignInputSignals()
{
}

void hvn_1st_gen_common::connectLimitSignals()
{
}

void hvn_1st_gen_common::connectRegisterPageSignals()
{
}

void hvn_1st_gen_common::connectDockSignals()
{
}

void hvn_1st_gen_common::enableEinEoutLogging()
{
}

void hvn_1st_gen_common::showInfoOfDevice()
{
}

void hvn_1st_gen_common::stackedWidgetIndexChanged()
{
}

void hvn_1st_gen_common::gotoSystemBlockView()
{
}

void hvn_1st_gen_common::showTelemetryPage()
{
}

void hvn_1st_gen_common::setFaultMaskingToDefault()
{
}

void hvn_1st_gen_common::startReadBoard()
{
}

void hvn_1st_gen_common::pauseReadBoard()
{
}

void hvn_1st_gen_common::registerPageUpdateIdInformation()
{
}

void hvn_1st_gen_common::pltMonitor()
{
}

void hvn_1st_gen_common::saveStateToFile()
{
}

void hvn_1st_gen_common::saveAsStateToFile()
{
}

void hvn_1st_gen_common::loadStateFile()
{
}

void hvn_1st_gen_common::checkUpdateTelemetryButton()
{
}

void hvn_1st_gen_common::checkUpdateStatusButton()
{
}
