// hvn_2nd_gen_common: construction and destruction, the navigation wiring, the moves between
// the four pages and the slots that forward to the page template.
#include "hvn_2nd_gen_common.h"

#include "MainWindow.h"
#include "WidgetPinDemoPage.h"
#include "groupBoxEinEout.h"
#include "pageSteps.h"
#include "readFailures.h"

#include <PMBusLib.h>

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QString>
#include <QToolButton>

#include <iostream>

hvn_2nd_gen_common::hvn_2nd_gen_common(DetectedDevice *device, MainWindow *mainWindow, QWidget *parent)
    : Base(device, mainWindow, parent),
      pageReady(false),
      blockItemTop(nullptr),
      blockItemBottom(nullptr),
      vaux1Scale(0.0f),
      currentLimitOffset(0.0f),
      currentLimitTolerance(0.0f),
      powerLimitTolerance(0.0f),
      vauxReference(0.0f),
      temperatureUnit('\0'),
      chipPictureItem(nullptr),
      blockScene(nullptr),
      soaPlotLayout(nullptr),
      series(),
      limitLineX{{0.0, 0.0}, {0.0, 0.0}},
      additionalRegisters(nullptr),
      additionalVoltages(nullptr)
{
    // The form is set up later by the chip page, so the profile is handed the places of the
    // warning label and the fault-timer box and looks the widgets up when it uses them.
    createSOAprofile(reinterpret_cast<QWidget **>(&label_faultTimer), &doubleSpinBox_faultTimeDelay);

    // A chip restarted during an outage holds its defaults again: every register the placement
    // read is read again (the table's Restart path), and every control shows what it holds.
    adapterLink.answersAgain = [this] { reloadConfigurationToGui(); };
    // The chip scales its current and power by its current-limit range (DEVICE_SETUP bit 4) and
    // computes them with the sense resistor it holds in IOUT_CAL_GAIN, which the page reads only
    // through the coefficients the chip gave for it.
    chipHolds.scalesWith(0xD9, 0x10);
    chipHolds.scalesWith(0x38, 0xFFFFFFFFu, true);
}

// The dock, the block diagram and the log heading are the chip page's to release; the
// members here go with the object.
hvn_2nd_gen_common::~hvn_2nd_gen_common()
{
}

void hvn_2nd_gen_common::connectNavigationSignals()
{
    // A design-tool page has no dock, so the button and the dock are linked only on a placed
    // page; there they mirror each other.
    pageSteps::connectNavigation(this, hasChip() && deviceConfigDock);
}

namespace {

// The page titles need the model text. A page whose record came without one asks the chip;
// a failed read leaves the name empty rather than taking whatever the buffer held, and is told
// with the page's identification reads (the design tool, for one, does not open without it).
void fillDeviceName(QString &deviceName, PMBusDeviceHandle handle, readFailures::Run &identification)
{
    if (!deviceName.isEmpty())
        return;
    readFailures::Tally tally(identification);
    int writeStatus = 0;
    int readStatus = 0;
    const char *model = PMBusGetMFR_MODEL(&writeStatus, &readStatus, handle);
    if (writeStatus != 0 || readStatus != 0 || !model) {
        std::cerr << "Reading MFR_MODEL failed (status " << writeStatus << "/" << readStatus
                  << "); the page keeps no model name." << std::endl;
        readFailures::Tally::failed(QStringLiteral("MFR_MODEL"));
        return;
    }
    readFailures::Tally::succeeded();
    deviceName = QString::fromLatin1(model);
}

} // namespace

void hvn_2nd_gen_common::gotoSystemBlockView()
{
    setCurrentWidget(homePage);
    // Reading is offered only while the chip converts (it is not known to sleep); start is greyed
    // out while reading runs, which is exactly while stop is enabled.
    const bool converting = deviceConfigDock && !chipAsleep();
    if (converting) {
        if (!mainWindow->actionStop->isEnabled())
            mainWindow->actionApplyConfig->setEnabled(true);
        mainWindow->actionReset_sampling->setEnabled(true);
        toolButton_telemetry->setEnabled(true);
    } else {
        mainWindow->actionApplyConfig->setEnabled(false);
        mainWindow->actionReset_sampling->setEnabled(false);
        toolButton_telemetry->setEnabled(false);
    }
    mainWindow->setWindowTitle(QStringLiteral("Dorvane Halvenor GUI"));
}

void hvn_2nd_gen_common::showDesignToolPage()
{
    fillDeviceName(deviceName, deviceHandle, readRuns.identification);
    if (deviceName.isEmpty())
        return;
    mainWindow->setWindowTitle(deviceName + QStringLiteral(" Design Tool"));
    setCurrentWidget(designPage);
    if (!deviceConfigDock)
        return;
    // As the chip holds its sleep mode; one the page does not know leaves the actions as they are.
    if (chipAsleep()) {
        mainWindow->actionApplyConfig->setEnabled(false);
        mainWindow->actionReset_sampling->setEnabled(false);
    } else if (chipHolds.known(0xE3)) {
        if (!mainWindow->actionStop->isEnabled())
            mainWindow->actionApplyConfig->setEnabled(true);
        mainWindow->actionReset_sampling->setEnabled(true);
    }
}

void hvn_2nd_gen_common::gotoRegisterPage()
{
    fillDeviceName(deviceName, deviceHandle, readRuns.identification);
    pageSteps::gotoRegisterPage(this);
}

void hvn_2nd_gen_common::gotoPinDemoPage()
{
    fillDeviceName(deviceName, deviceHandle, readRuns.identification);
    pageSteps::gotoPinDemoPage(this);
}

void hvn_2nd_gen_common::stackedWidgetIndexChanged()
{
    pageSteps::stopTimersOfPagesLeft(this, "hvn_2nd_gen_common", __LINE__);
}

void hvn_2nd_gen_common::dockWidget_deviceConfigPageVisibilityChanged(bool visible)
{
    // Tabified with the device tree, a shown dock may still sit behind another tab.
    if (visible && deviceConfigDock)
        deviceConfigDock->raise();
}

void hvn_2nd_gen_common::showInfoOfDevice()
{
    Base::showInfoOfDevice();
}

void hvn_2nd_gen_common::showTelemetryPage()
{
    Base::showTelemetryPage();
}

void hvn_2nd_gen_common::pltMonitor()
{
    Base::pltMonitor(true);
}
