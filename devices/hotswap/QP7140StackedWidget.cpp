// QP7140StackedWidget: construction and destruction.
#include "QP7140StackedWidget.h"

#include "hotSwapPageSetup.h"

#include <PMBusLib.h>

// Builds the page in stages that depend on each other: widgets first, then docks, dialogs, signals
// and the block diagram, which the design tool needs too, and last the parts for a placed device.
// Unlike QP7140IStackedWidget it creates no energy meter and no data view, so the destructor has
// no timer to stop.
QP7140StackedWidget::QP7140StackedWidget(DetectedDevice *device, MainWindow *mainWindow, QWidget *parent)
    : hvn_1st_gen_hotSwap(device, mainWindow, parent, false),
      pgdPullupCurrent(0.0f),
      maxLoadCurrentScale(0.0f),
      maxAuxVoltageLimit(0.0f),
      pgdPullupVoltageMinimum(0.0),
      pgdPullupVoltageMaximum(0.0),
      currentLimitPinItem(nullptr),
      circuitBreakerPinItem(nullptr),
      soaPlotLayout(nullptr)
{
    // The order is irregular: "25" and "Pin Cfg. 25" are at 0 and 1, but from "46" on the prefixed
    // text stands five places later ("46" at 2, "Pin Cfg. 46" at 7). Code that uses positions
    // depends on this.
    itemTexts << QStringLiteral("25") << QStringLiteral("Pin Cfg. 25") << QStringLiteral("46")
              << QStringLiteral("45") << QStringLiteral("83") << QStringLiteral("90") << QStringLiteral("166")
              << QStringLiteral("Pin Cfg. 46") << QStringLiteral("Pin Cfg. 45") << QStringLiteral("Pin Cfg. 83")
              << QStringLiteral("Pin Cfg. 90") << QStringLiteral("Pin Cfg. 166");

    pgdPullupCurrent = 0.0005f;
    maxLoadCurrentScale = 0.9f;
    maxAuxVoltageLimit = 16.0f;
    // Placeholders until initDesignTool gives the chip's design values.
    restartTimeFactor = 2.65f;
    insertionDelayFactor = 312.5f;
    faultTimerCapFactor = 0.053f;
    powerLimitSenseMinimum = 0.003f;
    auxReferenceVoltage = 1.0f;
    lowRangeCurrentLimits = {22.5, 25.0, 27.0};
    highRangeCurrentLimits = {42.3, 46.0, 49.7};

    // Creates the widgets, so it must come before every step below that uses one, such as the
    // check boxes put into telemetrySelection.
    setupUi(this);

    // Every page starts from empty coefficient tables; the coefficient store fills them from
    // the design values.
    PMBusClearAllCoefficients(nullptr, deviceHandle);
    // Both clears must stay ahead of whatever fills the tables, since a later clear would wipe the
    // loaded coefficients.
    PMBusClearAllCoeffInfo(nullptr, deviceHandle);

    hotSwapPageSetup::hideBlockViewExtras(this);
    hotSwapPageSetup::hideAuxiliaryDockWidgets(this);

    hotSwapPageSetup::placeDocks(this, mainWindow);

    for (QCheckBox *box : {checkBox_plt_Vout, checkBox_plt_vin, checkBox_plt_iin, checkBox_plt_pin,
                           checkBox_plt_vaux, checkBox_plt_avevout, checkBox_plt_avevin, checkBox_plt_aveiin,
                           checkBox_plt_avepin, checkBox_plt_temp})
        telemetrySelection.append(TelemetryCheck{box, false});
    temperatureUnit = 'C';

    hotSwapPageSetup::setUpPlottingDialog(this);

    coefficientEditor = new Dialog_coefficient(device, mainWindow);
    setupCoefficientCommandGroups();

    connectNavigationSignals();
    connectDockSignals();
    connectDeviceControlSignals();
    hotSwapPageSetup::connectPageButtons(this, mainWindow);

    // The helper gets the address of circuitBreakerPinItem so that it can set the member, which is
    // null until then.
    hotSwapPageSetup::buildBlockDiagram(this, QStringLiteral(":/newPrefix/images/QP7140.png"), QPointF(0, 0),
                                        &circuitBreakerPinItem);
    hotSwapPageSetup::buildSoaPlotLayout(this);

    connectDesignToolSignals();

    // The design tool alone ends here; the shell runs initDesignTool itself.
    if (!mainWindow->devicePlaced)
        return;

    connectDeviceConfigSignals();
    connectRegisterPageSignals();
    hotSwapPageSetup::connectPlacedPageTimers(this, mainWindow);
    hotSwapPageSetup::fillStateMaps(this);
    hotSwapPageSetup::fillFaultMaskDefaults(this);

    // Runs after the connections above, so a signal raised while the page is filled can already
    // reach its slots.
    initializeDeviceAndGUI();

    hotSwapPageSetup::buildTelemetryPlots(this);
}

// Deleting a pin that was never built is harmless, because the constructor starts both pointers at
// null.
QP7140StackedWidget::~QP7140StackedWidget()
{
    // Each pin leaves the scene as it is deleted, so the scene does not delete it again.
    delete currentLimitPinItem;
    currentLimitPinItem = nullptr;
    delete circuitBreakerPinItem;
    circuitBreakerPinItem = nullptr;
    // The editor is created before the constructor's early return, so it exists with or without a
    // placed device.
    delete coefficientEditor;
    coefficientEditor = nullptr;
}
