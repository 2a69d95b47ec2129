// QP7320StackedWidget: construction, destruction and the set-up at placement.
#include "QP7320StackedWidget.h"

#include "monitorPageSetup.h"

#include <PMBusLib.h>

using monitorPageSetup::BitCaption;
using monitorPageSetup::hideWidgets;
using monitorPageSetup::tr;

// Separate from the flag of the same name in the QP7310 class, so one chip's pages do not affect
// the other's.
bool QP7320StackedWidget::coeffInfoFirstLoad = true;

QP7320StackedWidget::QP7320StackedWidget(DetectedDevice *device, MainWindow *mainWindow, QWidget *parent)
    : hvn_1st_gen_common(device, mainWindow, parent, false),
      rangeItem(nullptr),
      pgdPullupCurrent(0.0005f),
      powerLimitFactor(1.71f),
      maxPowerLimitRatio(1.24f),
      minPowerLimitRatio(0.76f),
      timerCapacitorFactor(0.053f),
      maxLoadCurrentScale(1.0f),
      vauxFullScale(3.0f),
      maxAuxVoltageLimit(90.0f),
      uvloHysteresisCurrent(0.0),
      thresholdReferenceVoltage(0.0),
      ovloHysteresisCurrent(0.0),
      pgdHysteresisCurrent(0.0),
      ovloReferenceVoltage(0.0),
      pgdPullupVoltageMinimum(0.0),
      pgdPullupVoltageMaximum(0.0),
      temperatureUnit('C'),
      limitXRanges{{0.0, 0.0}, {0.0, 0.0}}
{
    // Plain values and "Pin Cfg." entries come in two groups: indexes 0 to 3 for 27 and 54.4,
    // indexes 4 to 11 for 45 to 166. Within a group the pin-configured twin follows at a fixed
    // distance: "54.4" is index 1 and its twin index 3, "83" is index 5 and its twin index 9.
    const char *const texts[12] = {"27",          "54.4",        "Pin Cfg. 27", "Pin Cfg. 54.4",
                                   "45",          "83",          "90",          "166",
                                   "Pin Cfg. 45", "Pin Cfg. 83", "Pin Cfg. 90", "Pin Cfg. 166"};
    for (int i = 0; i < 12; ++i)
        itemTexts[i] = QString::fromLatin1(texts[i]);
    // Until initDesignTool gives the chip's restart factor.
    restartTimeFactor = 2.65f;
    insertionDelayFactor = 312.5f;
    lowRangeCurrentLimits = {30.0, 30.0, 30.0};
    highRangeCurrentLimits = {60.0, 60.0, 60.0};

    // Has to precede every use of a form widget, since setupUi is what creates them.
    setupUi(this);

    // Every page starts from empty coefficient tables: nothing of a page built earlier on
    // this device slot may convert this page's codes.
    PMBusClearAllCoefficients(nullptr, deviceHandle);
    // Both clears go by deviceHandle, so they must come before anything loads coefficients for
    // this page, or they would wipe them.
    PMBusClearAllCoeffInfo(nullptr, deviceHandle);

    monitorPageSetup::setCaptions(this);
    monitorPageSetup::hideHotSwapWidgets(this);
    // This chip has no auxiliary-voltage warnings.
    hideWidgets({label_vaux_uv, toolButton_aux_uv, label_vaux_ov, toolButton_aux_ov});
    // Label and combo are hidden together so that no caption is left without its control. The two
    // hidden mask combos still get a default of 0 further down.
    hideWidgets({deviceConfigDock->groupBox_auxiliaryUnderVoltage, deviceConfigDock->groupBox_auxiliaryOverVoltage,
          deviceConfigDock->label_maskAuxOverVoltageWarn, deviceConfigDock->comboBox_maskAuxOverVoltageWarn,
          deviceConfigDock->label_maskAuxUnderVoltageWarn, deviceConfigDock->comboBox_maskAuxUnderVoltageWarn});

    // 0x4FF0 covers bits 14 and 11 to 4, which leaves 15, 13, 12 and 3 to 0. The mask differs from
    // the QP7310's, where bit 15 is unsupported.
    groupBox_registerPage_statusWord->setUnsupportedBits(0x4FF0);
    groupBox_registerPage_statusInput->setUnsupportedBits(0x9C);
    groupBox_registerPage_statusCML->setUnsupportedBits(0x1D);
    // 0x0B79 has bits 11, 9, 8, 6, 5, 4, 3 and 0 set, the same ones captioned RSRVD below. Bit 15
    // stays in use because this chip warns about output undervoltage.
    groupBox_registerPage_diagnosticWord->setUnsupportedBits(0x0B79);
    groupBox_registerPage_diagnosticWord_BBread->setUnsupportedBits(0x0B79);
    // The live word and the black-box word have the same layout, so both boxes get the same
    // captions in one pass.
    for (groupBoxStatus2Byte *box : {static_cast<groupBoxStatus2Byte *>(groupBox_registerPage_diagnosticWord),
                                     static_cast<groupBoxStatus2Byte *>(groupBox_registerPage_diagnosticWord_BBread)})
        monitorPageSetup::setBitCaptions(box, {BitCaption{15, "VOUT\n UV\n WARN"}, BitCaption{14, "IIN\n OC/OP\n WARN"},
                                               BitCaption{11, "RSRVD"}, BitCaption{9, "RSRVD"},
                                               BitCaption{8, "RSRVD"}, BitCaption{6, "RSRVD"},
                                               BitCaption{5, "RSRVD"}, BitCaption{4, "RSRVD"},
                                               BitCaption{3, "RSRVD"}, BitCaption{2, "OT\n FAULT"},
                                               BitCaption{0, "RSRVD"}});

    monitorPageSetup::placeDocks(this, mainWindow);
    monitorPageSetup::fillTelemetrySelection(this);
    temperatureUnit = 'C';
    monitorPageSetup::setUpPlottingDialog(this);

    coefficientEditor = new Dialog_coefficient(device, mainWindow);
    setupCoefficientCommandGroups();

    connectNavigationSignals();
    connectDockSignals();
    connectDeviceControlSignals();
    monitorPageSetup::connectPageButtons(this, mainWindow);

    // The address of rangeItem is handed over so that the diagram can store an item there. The
    // pointer starts as null in the initialiser list, so it is valid to delete in either case.
    monitorPageSetup::buildBlockDiagram(this, QStringLiteral(":/newPrefix/images/QP7320.png"), &rangeItem);

    connectDesignInputSignals();

    // The design tool alone ends here; the shell runs initDesignTool itself.
    if (!mainWindow->devicePlaced)
        return;

    connectLimitSignals();
    connectRegisterPageSignals();
    monitorPageSetup::connectPlacedPageTimers(this, mainWindow);
    monitorPageSetup::fillStateMaps(this);

    // Every mask combo of the dock; only power good is masked by default.
    DockWidgetDeviceConfig *dock = deviceConfigDock;
    // The comparison gives 1 for comboBox_maskPowerGood and 0 for the other fifteen combos.
    for (QComboBox *combo : std::initializer_list<QComboBox *>
         {dock->comboBox_maskFETfailFault, dock->comboBox_maskInputUnderVoltageFault,
          dock->comboBox_maskInputOverVoltageFault, dock->comboBox_maskInputPowerFault,
          dock->comboBox_maskOverTemperatureFault, dock->comboBox_maskCommunicationFault,
          dock->comboBox_maskCircuitBreakerFault, dock->comboBox_maskInputUnderVoltageWarn,
          dock->comboBox_maskInputOverVoltageWarn, dock->comboBox_maskPowerGood,
          dock->comboBox_maskOverTemperatureWarn, dock->comboBox_maskOverPowerLimitWarn,
          dock->comboBox_maskOutputUnderVoltageWarn, dock->comboBox_maskInputCurrentLimitWarn,
          dock->comboBox_maskAuxOverVoltageWarn, dock->comboBox_maskAuxUnderVoltageWarn})
        faultMaskDefaults.insert(combo, combo == dock->comboBox_maskPowerGood ? 1 : 0);

    // Runs after the signals are connected and the mask defaults are filled, and only for a placed
    // device, because of the return above.
    initializeDeviceAndGUI();

    coefficientEditor->label_currentLimitThreshold->setText(tr("Current Sense Range"));

    monitorPageSetup::buildTelemetryPlots(this);
}

QP7320StackedWidget::~QP7320StackedWidget()
{
    // The item leaves the scene as it is deleted, so the scene does not delete it again.
    delete rangeItem;
    // This destructor body runs before the base class and the child widgets are destroyed, so the
    // item goes while its scene still exists. The reverse order would leave rangeItem dangling and
    // delete it twice.
    rangeItem = nullptr;
    delete coefficientEditor;
    coefficientEditor = nullptr;
}

void QP7320StackedWidget::initializeDeviceAndGUI()
{
    // No conversion is cleared here, unlike on the QP7310: this chip has an output voltage, and
    // its register page reads READ_VOUT as the second value.
    if (coefficientEditor)
        mainWindow->actionCoefficients->setEnabled(true);

    if (mainWindow->devicePlaced) {
        loadCoeffInfo();
        updateCoeffStore();
    }

    // Base 16 without a prefix or padding: a slaveAddress of 21 appears as "(addr:15)", which is
    // easily misread as decimal.
    label_model->setText(deviceModel + QStringLiteral(" (addr:") + QString::number(slaveAddress, 16) +
                         QStringLiteral(")"));
    scrollArea->setVisible(true);
    line_out->setVisible(true);

    monitorPageSetup::selectDeviceAddress(this);
    monitorPageSetup::finishDeviceAndGUI(this, mainWindow);
}
