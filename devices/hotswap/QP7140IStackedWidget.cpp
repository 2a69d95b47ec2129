// QP7140IStackedWidget: construction and destruction.
#include "QP7140IStackedWidget.h"

#include "EinEoutDataView.h"
#include "EnergyMeter.h"
#include "hotSwapPageSetup.h"

#include <PMBusLib.h>

QP7140IStackedWidget::QP7140IStackedWidget(DetectedDevice *device, MainWindow *mainWindow, QWidget *parent)
    : hvn_1st_gen_hotSwap(device, mainWindow, parent, true),
      pgdPullupCurrent(0.0f),
      maxLoadCurrentScale(0.0f),
      maxAuxVoltageLimit(0.0f),
      pgdPullupVoltageMinimum(0.0),
      pgdPullupVoltageMaximum(0.0),
      currentLimitPinItem(nullptr),
      circuitBreakerPinItem(nullptr),
      soaPlotLayout(nullptr)
{
    // The energy readings have a window of their own, for a placed device only.
    if (mainWindow->devicePlaced)
        einEoutDataView = new EinEoutDataView(QStringLiteral("EIN Data"), parent);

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

    setupUi(this);

    // Every page starts from empty coefficient tables; the coefficient store fills them from
    // the design values.
    PMBusClearAllCoefficients(nullptr, deviceHandle);
    PMBusClearAllCoeffInfo(nullptr, deviceHandle);

    // The input-energy meter samples READ_EIN from construction on. The timer starts at the
    // dock's first interval and is then set to 2 s through the dock's spin box, which also
    // sets the register page's and the data view's.
    if (mainWindow->devicePlaced) {
        energyMeter = new EnergyMeter(false, deviceHandle, 5);
        connectEinEoutSignals();
        einTimer.setInterval(static_cast<int>(deviceConfigDock->doubleSpinBox_einEoutSampleRate->value() * 1000));
        einTimer.start();
        deviceConfigDock->doubleSpinBox_einEoutSampleRate->setValue(2.0);
    }

    hotSwapPageSetup::hideBlockViewExtras(this);
    hotSwapPageSetup::hideAuxiliaryDockWidgets(this);

    hotSwapPageSetup::placeDocks(this, mainWindow);
    enableEinEoutLogging();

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

    hotSwapPageSetup::buildBlockDiagram(this, QStringLiteral(":/newPrefix/images/QP7140I.png"), QPointF(0, 0),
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

    initializeDeviceAndGUI();

    hotSwapPageSetup::buildTelemetryPlots(this);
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
    // Each pin leaves the scene as it is deleted, so the scene does not delete it again.
    delete currentLimitPinItem;
    currentLimitPinItem = nullptr;
    delete circuitBreakerPinItem;
    circuitBreakerPinItem = nullptr;
    delete coefficientEditor;
    coefficientEditor = nullptr;
}
