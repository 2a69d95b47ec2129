// QP7310StackedWidget: construction, destruction and the set-up at placement.
#include "QP7310StackedWidget.h"

#include "monitorPageSetup.h"

#include <PMBusLib.h>

using monitorPageSetup::BitCaption;
using monitorPageSetup::hideWidgets;
using monitorPageSetup::tr;

// One flag for the whole class, not one per page: it keeps its value when a page is deleted and
// another is built.
bool QP7310StackedWidget::coeffInfoFirstLoad = true;

QP7310StackedWidget::QP7310StackedWidget(DetectedDevice *device, MainWindow *mainWindow, QWidget *parent)
    : hvn_1st_gen_common(device, mainWindow, parent, false),
      pgdPullupCurrent(0.0005f),
      powerLimitFactor(1.71f),
      maxPowerLimitRatio(1.24f),
      minPowerLimitRatio(0.76f),
      timerCapacitorFactor(0.053f),
      maxLoadCurrentScale(1.0f),
      vauxFullScale(1.0f),
      maxAuxVoltageLimit(16.0f),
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
    // The position in this list is the index into itemTexts, so the order matters: index 0 is "30"
    // and index 7 is "Pin Cfg. 46". The QP7320 page has another order, so an index must not be
    // carried from one page to the other.
    const char *const texts[12] = {"30",          "Pin Cfg. 25", "60",          "45",
                                   "83",          "90",          "166",         "Pin Cfg. 46",
                                   "Pin Cfg. 45", "Pin Cfg. 83", "Pin Cfg. 90", "Pin Cfg. 166"};
    for (int i = 0; i < 12; ++i)
        itemTexts[i] = QString::fromLatin1(texts[i]);
    // Until initDesignTool gives the chip's restart factor.
    restartTimeFactor = 2.65f;
    insertionDelayFactor = 312.5f;
    // The three entries of each range are equal, so any of them gives 30 in the low range and 60
    // in the high one.
    lowRangeCurrentLimits = {30.0, 30.0, 30.0};
    highRangeCurrentLimits = {60.0, 60.0, 60.0};

    // The form's widgets exist only from here on, so everything below that captions, hides or
    // connects them has to follow.
    setupUi(this);

    // Every page starts from empty coefficient tables: nothing of a page built earlier on
    // this device slot may convert this page's codes.
    PMBusClearAllCoefficients(nullptr, deviceHandle);
    PMBusClearAllCoeffInfo(nullptr, deviceHandle);

    // The common captions come first, so that the chip's own texts set further down are the ones
    // that remain.
    monitorPageSetup::setCaptions(this);
    monitorPageSetup::hideHotSwapWidgets(this);
    // No output voltage on this chip; the auxiliary input takes its place.
    hideWidgets({label_vout, checkBox_plt_Vout, checkBox_plt_avevout, label_uv_2, toolButton_uv_2});
    // The dock is used here before placeDocks runs, so it must already exist at this point.
    hideWidgets({deviceConfigDock->groupBox_outputUnderVoltageWarning, deviceConfigDock->label_maskOutputUnderVoltageWarn,
          deviceConfigDock->comboBox_maskOutputUnderVoltageWarn});
    // The page's combo and the dock's combo are cut alike. The coefficient editor has a third one,
    // trimmed at the end of the constructor because the editor does not exist yet.
    monitorPageSetup::keepTwoItems(comboBox_currentLimitThreshold);
    monitorPageSetup::keepTwoItems(deviceConfigDock->comboBox_currentLimitThreshold_deviceConfig);

    // Register page: VAUX is read where the other chips have VOUT, so the separate VAUX
    // read-out would show it twice.
    hideWidgets({groupBox_registerPage_immediateTelemetry_2->checkBox_VAUX,
          groupBox_registerPage_immediateTelemetry_2->doubleSpinBox_VAUX});
    // A set bit marks a status bit as unsupported. 0xCFFC covers bits 15, 14 and 11 to 2, which
    // leaves 13, 12, 1 and 0.
    groupBox_registerPage_statusWord->setUnsupportedBits(0xCFFC);
    groupBox_registerPage_statusInput->setUnsupportedBits(0x9C);
    groupBox_registerPage_statusCML->setUnsupportedBits(0x1D);
    // 0x8879 has bits 15, 11, 6, 5, 4, 3 and 0 set, exactly those captioned RSRVD below. Mask and
    // captions must change together, and the black-box box needs the same mask because it shows
    // the same word.
    groupBox_registerPage_diagnosticWord->setUnsupportedBits(0x8879);
    groupBox_registerPage_diagnosticWord_BBread->setUnsupportedBits(0x8879);
    // Only the captions change; the widgets keep their VOUT names. The register page fills
    // doubleSpinBox_VOUT from READ_VAUX, because qp7310Chip names that as its second value.
    groupBox_registerPage_averagedTelemetry->checkBox_AVG_VOUT->setText(tr("VAUX (V)"));
    groupBox_registerPage_immediateTelemetry->checkBox_VOUT->setText(tr("VAUX (V)"));
    groupBox_registerPage_immediateBlackBox->label_status_VOUT->setText(tr("VAUX (V)"));
    // The casts give the braced list a single element type, without which the loop could not go
    // over two different box classes.
    for (groupBoxStatus2Byte *box : {static_cast<groupBoxStatus2Byte *>(groupBox_registerPage_diagnosticWord),
                                     static_cast<groupBoxStatus2Byte *>(groupBox_registerPage_diagnosticWord_BBread)})
        monitorPageSetup::setBitCaptions(box, {BitCaption{15, "RSRVD"}, BitCaption{11, "RSRVD"},
                                               BitCaption{9, "VAUX\n UV\n WARN"}, BitCaption{8, "VAUX\n OV\n WARN"},
                                               BitCaption{6, "RSRVD"}, BitCaption{5, "RSRVD"},
                                               BitCaption{4, "RSRVD"}, BitCaption{3, "RSRVD"},
                                               BitCaption{0, "RSRVD"}});

    monitorPageSetup::placeDocks(this, mainWindow);
    monitorPageSetup::fillTelemetrySelection(this);
    temperatureUnit = 'C';
    monitorPageSetup::setUpPlottingDialog(this);

    // Created before initializeDeviceAndGUI, which tests this pointer before it enables the
    // coefficients action.
    coefficientEditor = new Dialog_coefficient(device, mainWindow);
    setupCoefficientCommandGroups();

    connectNavigationSignals();
    connectDockSignals();
    connectDeviceControlSignals();
    monitorPageSetup::connectPageButtons(this, mainWindow);

    monitorPageSetup::buildBlockDiagram(this, QStringLiteral(":/newPrefix/images/QP7310.png"), nullptr);

    connectDesignInputSignals();

    // The design tool alone ends here; the shell runs initDesignTool itself.
    if (!mainWindow->devicePlaced)
        return;

    connectLimitSignals();
    connectRegisterPageSignals();
    monitorPageSetup::connectPlacedPageTimers(this, mainWindow);
    monitorPageSetup::fillStateMaps(this);

    // The masks this chip shows, none set by default.
    DockWidgetDeviceConfig *dock = deviceConfigDock;
    // Combos left out of this list get no entry in faultMaskDefaults from here.
    for (QComboBox *combo : std::initializer_list<QComboBox *>{dock->comboBox_maskOverTemperatureFault, dock->comboBox_maskCommunicationFault,
                             dock->comboBox_maskInputUnderVoltageWarn, dock->comboBox_maskInputOverVoltageWarn,
                             dock->comboBox_maskOverTemperatureWarn, dock->comboBox_maskOverPowerLimitWarn,
                             dock->comboBox_maskInputCurrentLimitWarn, dock->comboBox_maskAuxOverVoltageWarn,
                             dock->comboBox_maskAuxUnderVoltageWarn})
        faultMaskDefaults.insert(combo, 0);

    // Called from a constructor, this runs the version of this class, even if a derived class
    // overrides it.
    initializeDeviceAndGUI();

    coefficientEditor->label_currentLimitThreshold->setText(tr("Current Sense Range"));
    monitorPageSetup::keepTwoItems(coefficientEditor->comboBox_currentLimitThreshold);

    monitorPageSetup::buildTelemetryPlots(this);
}

QP7310StackedWidget::~QP7310StackedWidget()
{
    // The page owns the editor. Deleting a null pointer is harmless, so no test is needed.
    delete coefficientEditor;
    coefficientEditor = nullptr;
}

void QP7310StackedWidget::initializeDeviceAndGUI()
{
    if (coefficientEditor) {
        // No output voltage on this chip: its conversions must not be offered or used.
        PMBusClearCoeffInfo(nullptr, deviceHandle, 0x8B);
        // In PMBus, 0x8B is READ_VOUT and 0x43 is VOUT_UV_WARN_LIMIT.
        PMBusClearCoeffInfo(nullptr, deviceHandle, 0x43);
        mainWindow->actionCoefficients->setEnabled(true);
    }

    if (mainWindow->devicePlaced) {
        loadCoeffInfo();
        updateCoeffStore();
    }

    // The address is shown in hexadecimal without a prefix: a slaveAddress of 64 appears as
    // "(addr:40)".
    label_model->setText(deviceModel + QStringLiteral(" (addr:") + QString::number(slaveAddress, 16) +
                         QStringLiteral(")"));
    scrollArea->setVisible(true);
    line_out->setVisible(true);

    monitorPageSetup::selectDeviceAddress(this);
    monitorPageSetup::finishDeviceAndGUI(this, mainWindow);
}
