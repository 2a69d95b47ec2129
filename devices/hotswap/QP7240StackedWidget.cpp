// QP7240StackedWidget: construction and destruction.
#include "QP7240StackedWidget.h"

#include "hotSwapPageSetup.h"

#include <PMBusLib.h>

QP7240StackedWidget::QP7240StackedWidget(DetectedDevice *device, MainWindow *mainWindow, QWidget *parent)
    : hvn_1st_gen_hotSwap(device, mainWindow, parent, false),
      pgdPullupCurrent(0.0f),
      powerLimitScale(0.0f),
      maxFetPowerDefault(0.0f),
      maxLoadCurrentScale(0.0f),
      maxAuxVoltageLimit(0.0f),
      pgdPullupVoltageMinimum(0.0),
      pgdPullupVoltageMaximum(0.0),
      uvloThresholdReference(0.0),
      uvloThresholdOffset(0.0),
      currentLimitPinItem(nullptr),
      soaPlotLayout(nullptr)
{
    itemTexts << QStringLiteral("50") << QStringLiteral("Pin Cfg. 50") << QStringLiteral("26")
              << QStringLiteral("50") << QStringLiteral("97") << QStringLiteral("99") << QStringLiteral("194")
              << QStringLiteral("Pin Cfg. 26");

    pgdPullupCurrent = 0.0005f;
    powerLimitScale = 48.0f;
    maxFetPowerDefault = 70.0f;
    maxLoadCurrentScale = 0.9f;
    maxAuxVoltageLimit = 87.0f;
    // Placeholders until initDesignTool gives the chip's design values.
    restartTimeFactor = 2.65f;
    insertionDelayFactor = 312.5f;
    faultTimerCapFactor = 0.053f;
    powerLimitSenseMinimum = 0.003f;
    auxReferenceVoltage = 3.0f;
    lowRangeCurrentLimits = {23.0, 26.0, 29.0};
    highRangeCurrentLimits = {47.0, 50.0, 53.0};

    setupUi(this);

    // Every page starts from empty coefficient tables; the coefficient store fills them from
    // the design values.
    PMBusClearAllCoefficients(nullptr, deviceHandle);
    PMBusClearAllCoeffInfo(nullptr, deviceHandle);

    hotSwapPageSetup::hideBlockViewExtras(this);
    hotSwapPageSetup::keepTwoCircuitBreakerItems(this);
    hotSwapPageSetup::hideAuxiliaryDockWidgets(this);
    // This chip's power-good divider resistors are R7 and R8 on its data sheet.
    label_rfb1->setText(QStringLiteral("R7"));
    label_rfb2->setText(QStringLiteral("R8"));

    hotSwapPageSetup::placeDocks(this, mainWindow);

    // The averaged VAUX box is listed although it stays hidden on these chips.
    for (QCheckBox *box : {checkBox_plt_Vout, checkBox_plt_vaux, checkBox_plt_temp, checkBox_plt_iin,
                           checkBox_plt_pin, checkBox_plt_vin, checkBox_plt_avevin, checkBox_plt_avevout,
                           checkBox_plt_aveiin, checkBox_plt_avevaux, checkBox_plt_avepin})
        telemetrySelection.append(TelemetryCheck{box, false});
    temperatureUnit = 'C';

    hotSwapPageSetup::setUpPlottingDialog(this);

    coefficientEditor = new Dialog_coefficient(device, mainWindow);
    setupCoefficientCommandGroups();

    connectNavigationSignals();
    connectDockSignals();
    connectDeviceControlSignals();
    hotSwapPageSetup::connectPageButtons(this, mainWindow);

    hotSwapPageSetup::buildBlockDiagram(this, QStringLiteral(":/newPrefix/images/QP7240.png"), QPointF(0, 0), nullptr);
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

QP7240StackedWidget::~QP7240StackedWidget()
{
    // The current-limit pin goes with the block-diagram scene.
    delete coefficientEditor;
    coefficientEditor = nullptr;
}
