// hvn_1st_gen_common: construction and destruction, the wiring operations the chip page
// constructors call, navigation between the pages, the state load and the slots that
// forward to the page template.
#include "hvn_1st_gen_common.h"

#include "Dialog_coefficient.h"
#include "MainWindow.h"
#include "WidgetPinDemoPage.h"
#include "firstGenPageSetup.h"
#include "graphicsItem.h"
#include "groupBoxAvgTelemetry.h"
#include "groupBoxBBTelemetry.h"
#include "groupBoxDiagnosticWord.h"
#include "groupBoxEinEout.h"
#include "groupBoxIdInfo.h"
#include "groupBoxOutputControl.h"
#include "groupBoxRegisterLimit.h"
#include "groupBoxSignedRegisterLimit.h"
#include "groupBoxStatusCML.h"
#include "groupBoxStatusInput.h"
#include "groupBoxStatusWord.h"
#include "groupBoxTelemetry.h"
#include "groupBoxVauxPeakPin.h"
#include "pageSteps.h"
#include "widget_utils.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include <iostream>
#include <vector>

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
    rememberChip();
    chipHolds.dropListener(this);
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
    pageSteps::connectNavigation(this, true);
}

namespace {

// The dock's mask combos, hidden ones included: a change of any rewrites the mask registers.
std::vector<QComboBox *> maskCombos(DockWidgetDeviceConfig *dock)
{
    std::vector<QComboBox *> combos = firstGenPageSetup::faultMaskCombos(dock);
    combos.push_back(dock->comboBox_maskAuxUnderVoltageWarn);
    combos.push_back(dock->comboBox_maskAuxOverVoltageWarn);
    return combos;
}

} // namespace

void hvn_1st_gen_common::connectDeviceControlSignals()
{
    DockWidgetDeviceConfig *dock = deviceConfigDock;
    connect(toolButton_deviceOnOff, SIGNAL(clicked()), this, SLOT(set_deviceOnOff()));
    connect(dock->comboBox_numOfSamples, SIGNAL(currentIndexChanged(int)), this,
            SLOT(set_SAMPLES_FOR_AVG_ToBoard()));
    // Every mask combo rewrites both mask registers from all of them.
    for (QComboBox *combo : maskCombos(dock))
        connect(combo, SIGNAL(currentIndexChanged(int)), this, SLOT(set_masking_ToBoard()));
}

void hvn_1st_gen_common::connectDesignInputSignals()
{
    DockWidgetDeviceConfig *dock = deviceConfigDock;
    connect(doubleSpinBox_inputVoltage, SIGNAL(valueChanged(double)), this, SLOT(inputVoltageChanged()));
    connect(doubleSpinBox_maxAuxVoltage, SIGNAL(valueChanged(double)), this, SLOT(maxVauxChanged()));
    connect(doubleSpinBox_maxLoadCurrent, SIGNAL(valueChanged(double)), this, SLOT(maxLoadCurrentChanged()));
    connect(doubleSpinBox_actualRs, SIGNAL(valueChanged(double)), this, SLOT(rsChanged()));
    // One sense resistor shown in three places: the design page, the dock and the
    // coefficient editor. setValue() emits only on a real change, so the ring settles.
    connect(dock->doubleSpinBox_actualRs_2, SIGNAL(valueChanged(double)), doubleSpinBox_actualRs,
            SLOT(setValue(double)));
    connect(doubleSpinBox_actualRs, SIGNAL(valueChanged(double)), dock->doubleSpinBox_actualRs_2,
            SLOT(setValue(double)));
    if (coefficientEditor) {
        connect(coefficientEditor->doubleSpinBox_actualRs, SIGNAL(valueChanged(double)),
                doubleSpinBox_actualRs, SLOT(setValue(double)));
        connect(doubleSpinBox_actualRs, SIGNAL(valueChanged(double)),
                coefficientEditor->doubleSpinBox_actualRs, SLOT(setValue(double)));
        // What the design values gave when the editor opened: a Cancel whose current-limit
        // setting the chip refused makes the kept setting's records again from it.
        connect(coefficientEditor, &Dialog_coefficient::opened, this, [this] {
            designRecordsAtEditorOpen = coeffDesignRecords;
            editorSetupUndo = EditorSetupUndo();
        });
        connect(coefficientEditor, &Dialog_coefficient::currentLimitKept, this,
                &hvn_1st_gen_common::rebuildRecordsOfKeptSetting);
        // The records a setting change of the session replaced, and the log named, are back.
        connect(coefficientEditor, &Dialog_coefficient::recordsRestored, this,
                [this](const QVector<quint8> &commands) {
                    designRecordsAtEditorOpen.tellRestored(deviceHandle,
                                                           std::vector<uint8_t>(commands.begin(), commands.end()));
                });
        // Cancel gives the chip back what the session's writes moved, not a byte made anew from
        // the item it opened with.
        coefficientEditor->putBackCurrentLimit = [this](int item) { putBackEditorCurrentLimit(item); };
    }
    connect(doubleSpinBox_uvloThreshold, SIGNAL(valueChanged(double)), this, SLOT(uvloThresholdChanged()));
    connect(doubleSpinBox_uvloHysteresis, SIGNAL(valueChanged(double)), this, SLOT(uvlohysteresisChanged()));
    connect(doubleSpinBox_ovloThreshold, SIGNAL(valueChanged(double)), this, SLOT(ovloThresholdChanged()));
    connect(doubleSpinBox_ovloHysteresis, SIGNAL(valueChanged(double)), this, SLOT(ovlohysteresisChanged()));
    connect(doubleSpinBox_pgdThreshold, SIGNAL(valueChanged(double)), this, SLOT(pgdThresholdChanged()));
    connect(doubleSpinBox_pgdHysteresis, SIGNAL(valueChanged(double)), this, SLOT(pgdhysteresisChanged()));
    connect(doubleSpinBox_faultTimeoutPeriod, SIGNAL(valueChanged(double)), this,
            SLOT(faultRetryDelayChanged()));
    connect(comboBox_faultBehavior, SIGNAL(currentIndexChanged(int)), this, SLOT(faultBehaviorChanged(int)));
    connect(comboBox_pmbusAddress, SIGNAL(currentIndexChanged(int)), this, SLOT(pmbusAddressChanged(int)));
    connect(toolButton_addressInfo, SIGNAL(clicked()), this, SLOT(showAddressTable()));
}

namespace {

// A limit box's value and slider signals and the page slots they go to.
struct LimitWiring
{
    Ui_groupBoxRegisterLimit *box;
    const char *valueSlot;
    const char *sliderSlot;
};

} // namespace

void hvn_1st_gen_common::connectLimitSignals()
{
    DockWidgetDeviceConfig *dock = deviceConfigDock;
    const LimitWiring limits[] = {
        {dock->groupBox_inputUnderVoltageWarning, SLOT(inputUnderVoltageChanged(double)),
         SLOT(inputUnderVoltageSliderChanged(int))},
        {dock->groupBox_inputOverVoltageWarning, SLOT(inputOverVoltageChanged(double)),
         SLOT(inputOverVoltageSliderChanged(int))},
        {dock->groupBox_outputUnderVoltageWarning, SLOT(outputUnderVoltageChanged(double)),
         SLOT(outputUnderVoltageSliderChanged(int))},
        {dock->groupBox_auxiliaryUnderVoltage, SLOT(auxiliaryUnderVoltageChanged(double)),
         SLOT(auxiliaryUnderVoltageSliderChanged(int))},
        {dock->groupBox_auxiliaryOverVoltage, SLOT(auxiliaryOverVoltageChanged(double)),
         SLOT(auxiliaryOverVoltageSliderChanged(int))},
        {dock->groupBox_inputOverCurrentWarning, SLOT(inputOverCurrentChanged(double)),
         SLOT(inputOverCurrentSliderChanged(int))},
        {dock->groupBox_overTemperatureWarning, SLOT(overTemperatureWarningChanged(double)),
         SLOT(overTemperatureWarningSliderChanged(int))},
        {dock->groupBox_overTemperatureFault, SLOT(overTemperatureFaultChanged(double)),
         SLOT(overTemperatureFaultSliderChanged(int))},
        {dock->groupBox_inputOverPowerWarning, SLOT(inputPowerChanged(double)),
         SLOT(inputPowerSliderChanged(int))},
    };
    for (const LimitWiring &limit : limits) {
        connect(limit.box->doubleSpinBox, SIGNAL(valueChanged(double)), this, limit.valueSlot);
        connect(limit.box->horizontalSlider, SIGNAL(valueChanged(int)), this, limit.sliderSlot);
    }
    connect(dock->pushButton_faultMasking, SIGNAL(clicked()), this, SLOT(setFaultMaskingToDefault()));
    QCheckBox *const plotBoxes[] = {checkBox_plt_Vout,    checkBox_plt_vin,    checkBox_plt_vaux,
                                    checkBox_plt_temp,    checkBox_plt_iin,    checkBox_plt_pin,
                                    checkBox_plt_avevin,  checkBox_plt_avevout, checkBox_plt_avepin,
                                    checkBox_plt_aveiin,  checkBox_plt_avevaux};
    for (QCheckBox *box : plotBoxes)
        connect(box, SIGNAL(stateChanged(int)), this, SLOT(pltMonitor()));
}

void hvn_1st_gen_common::connectRegisterPageSignals()
{
    DockWidgetDeviceConfig *dock = deviceConfigDock;
    connect(pushButton_CLEAR_FAULTS, SIGNAL(clicked()), this, SLOT(registerPageCLEAR_FAULTS()));
    connect(pushButton_registerPage_updateTelemetry, SIGNAL(clicked()), this,
            SLOT(registerPageUpdateTelemetry()));
    connect(pushButton_registerPage_updateStatusRegisters, SIGNAL(clicked()), this,
            SLOT(registerPageUpdateStatus()));
    connect(groupBox_registerPage_identificationInformation->pushButton_updateIdInformation,
            SIGNAL(clicked()), this, SLOT(registerPageUpdateIdInformation()));
    // The register page and the dock show one averaging setting; each follows the other's
    // sample count (they list the counts in opposite orders). The dock's is the one written.
    linkSampleCounts(dock->comboBox_numOfSamples,
                     groupBox_registerPage_averagedTelemetry->comboBox_SAMPLES_FOR_AVERAGE);
    connect(pushButton_registerPage_CLEAR_PIN_PEAK, SIGNAL(clicked()), this,
            SLOT(registerPageCLEAR_PIN_PEAK()));
    connect(mainWindow->actionRegisterPage, SIGNAL(triggered(bool)), this, SLOT(gotoRegisterPage()));
    connect(groupBox_registerPage_outputControl->pushButton_OPERATION, SIGNAL(clicked(bool)), this,
            SLOT(registerPage_OPERATIONbuttonChanged(bool)));
    QGroupBox *const telemetryBoxes[] = {groupBox_registerPage_averagedTelemetry,
                                         groupBox_registerPage_immediateTelemetry,
                                         groupBox_registerPage_immediateTelemetry_2};
    for (QGroupBox *box : telemetryBoxes)
        connect(box, SIGNAL(toggled(bool)), this, SLOT(checkUpdateTelemetryButton()));
    QGroupBox *const statusBoxes[] = {groupBox_registerPage_immediateBlackBox,
                                      groupBox_registerPage_statusWord,
                                      groupBox_registerPage_statusInput,
                                      groupBox_registerPage_statusCML,
                                      groupBox_registerPage_diagnosticWord,
                                      groupBox_registerPage_diagnosticWord_BBread};
    for (QGroupBox *box : statusBoxes)
        connect(box, SIGNAL(toggled(bool)), this, SLOT(checkUpdateStatusButton()));
}

void hvn_1st_gen_common::connectDockSignals()
{
    connectMenuActions();
    connect(mainWindow->actionDevice_Config_Sidebar, SIGNAL(triggered(bool)), deviceConfigDock,
            SLOT(setVisible(bool)));
    connect(mainWindow->actionDevice_Config_Sidebar, SIGNAL(triggered(bool)), this,
            SLOT(dockWidget_deviceConfigPageVisibilityChanged(bool)));
    connect(deviceConfigDock, SIGNAL(visibilityChanged(bool)), mainWindow->actionDevice_Config_Sidebar,
            SLOT(setChecked(bool)));
    if (coefficientEditor)
        connect(mainWindow->actionCoefficients, SIGNAL(triggered(bool)), coefficientEditor, SLOT(show()));
}

void hvn_1st_gen_common::enableEinEoutLogging()
{
    DockWidgetDeviceConfig *dock = deviceConfigDock;
    for (QWidget *widget : {static_cast<QWidget *>(checkBox_ein), static_cast<QWidget *>(checkBox_einLogging),
                            static_cast<QWidget *>(pushButton_registerPage_viewEIN),
                            static_cast<QWidget *>(dock->doubleSpinBox_einEoutSampleRate),
                            static_cast<QWidget *>(dock->label_einEoutSampleRate),
                            static_cast<QWidget *>(dock->groupBox_EIN),
                            static_cast<QWidget *>(groupBox_registerPage_EIN)})
        widget->setVisible(true);
    // The input-energy log dock belongs to a placed device; the design tool has no readings.
    if (hasChip())
        enableEinDataLog();
}

void hvn_1st_gen_common::showInfoOfDevice()
{
    Base::showInfoOfDevice();
}

void hvn_1st_gen_common::stackedWidgetIndexChanged()
{
    pageSteps::stopTimersOfPagesLeft(this, "hvn_1st_gen_common", 746);
}

void hvn_1st_gen_common::gotoSystemBlockView()
{
    setCurrentWidget(homePage);
    // Start is offered again unless reading is still running (Stop enabled).
    if (!mainWindow->actionStop->isEnabled())
        mainWindow->actionApplyConfig->setEnabled(true);
    mainWindow->actionReset_sampling->setEnabled(true);
    mainWindow->setWindowTitle(QStringLiteral("Dorvane Halvenor GUI"));
}

void hvn_1st_gen_common::showTelemetryPage()
{
    Base::showTelemetryPage();
}

void hvn_1st_gen_common::setFaultMaskingToDefault()
{
    Base::setFaultMaskingToDefault();
    // The button follows what the chip holds: masks it refused to reset are still to reset.
    deviceConfigDock->pushButton_faultMasking->setEnabled(!faultMaskCombosAtDefault());
}

void hvn_1st_gen_common::startReadBoard()
{
    Base::startReadBoard();
}

void hvn_1st_gen_common::pauseReadBoard()
{
    Base::pauseReadBoard();
}

void hvn_1st_gen_common::registerPageUpdateIdInformation()
{
    // One action of the user: a silent adapter costs it one time-out, told once.
    const adapterPass::Pass action(adapterLink, deviceHandle);
    Base::registerPageUpdateIdInformation();
}

void hvn_1st_gen_common::pltMonitor()
{
    Base::pltMonitor(true);
}

void hvn_1st_gen_common::saveStateToFile()
{
    Base::saveStateToFile();
}

void hvn_1st_gen_common::saveAsStateToFile()
{
    Base::saveAsStateToFile();
}

void hvn_1st_gen_common::loadStateFile()
{
    const QString fileName = QFileDialog::getOpenFileName(mainWindow, QStringLiteral("Load state"),
                                                          QDir::homePath(), QStringLiteral("*.xml"));
    if (fileName.isEmpty())
        return;
    // The design slots run while the file is applied and may compute a new sense resistor: the
    // file's own value is applied once more at the end.
    openStateFile(fileName, true);
}

QList<StateFileReader::Composed> hvn_1st_gen_common::composedStateFileRegisters()
{
    // DEVICE_SETUP's current-limit setting (the sense range on the monitors), given by the dock's
    // choice and by its design-page twin.
    DockWidgetDeviceConfig *dock = deviceConfigDock;
    QComboBox *currentLimit = dock->comboBox_currentLimitThreshold_deviceConfig;
    StateFileReader::Composed setup;
    setup.fields = {{currentLimit->objectName(), currentLimit}, {comboBox_currentLimitThreshold->objectName(), currentLimit}};
    // By name: each chip page has its own handler of the dock's DEVICE_SETUP choices.
    setup.compose = [this] { QMetaObject::invokeMethod(this, "set_deviceSettings", Qt::DirectConnection); };

    // Each mask choice is a bit of ALERT_MASK (the gate choices of GATE_MASK as well), and a chip
    // that hides some writes the masks at their change all the same: the masks are composed from
    // all of the file's choices and written once.
    return {setup, composedOfChoices(maskCombos(deviceConfigDock), [this] { set_masking_ToBoard(); })};
}

void hvn_1st_gen_common::restoreDesignCoefficients()
{
    coeffDesignRecords.replaceAllOnce();
    // By name: the hot-swap pages' store is virtual, the monitors' a slot of the chip page.
    QMetaObject::invokeMethod(this, "updateCoeffStore", Qt::DirectConnection);
}

void hvn_1st_gen_common::rebuildRecordsOfKeptSetting()
{
    // The editor put back the records of the setting it opened with, and the design records
    // as they stood then go with them: the store then replaces exactly the records whose design
    // values the kept setting changes (current and power), as a taken change of the setting
    // does, and keeps every other record as the editor put it back.
    coeffDesignRecords = designRecordsAtEditorOpen;
    QMetaObject::invokeMethod(this, "updateCoeffStore", Qt::DirectConnection);
}

void hvn_1st_gen_common::checkUpdateTelemetryButton()
{
    pushButton_registerPage_updateTelemetry->setEnabled(
        groupBox_registerPage_averagedTelemetry->isChecked()
        || groupBox_registerPage_immediateTelemetry->isChecked()
        || groupBox_registerPage_immediateTelemetry_2->isChecked());
}

void hvn_1st_gen_common::checkUpdateStatusButton()
{
    pushButton_registerPage_updateStatusRegisters->setEnabled(
        groupBox_registerPage_immediateBlackBox->isChecked() || groupBox_registerPage_statusWord->isChecked()
        || groupBox_registerPage_statusInput->isChecked() || groupBox_registerPage_statusCML->isChecked()
        || groupBox_registerPage_diagnosticWord->isChecked()
        || groupBox_registerPage_diagnosticWord_BBread->isChecked());
}
