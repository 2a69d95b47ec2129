/*
 * Builds a hot-swap page whose chip operations append their name to calls and compute nothing. The
 * constructor does most of the work: it lays out the form, wires the signals, draws the block
 * diagram and adds the SOA plot, then stops there when the window has no placed device. With one
 * placed it goes on, in this order, to fill the state-file maps and fault-mask defaults, bind the
 * registers, run the set-up and build the telemetry plots. initDesignTool supplies the design
 * constants and, when there is a chip, first reads its registers.
 */
#include "RecordingHotSwapPage.h"

#include "Dialog_coefficient.h"
#include "MainWindow.h"
#include "WidgetPinDemoPage.h"
#include "firstGenPageSetup.h"
#include "graphicsItem.h"
#include "groupBoxRegisterLimit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

RecordingHotSwapPage::RecordingHotSwapPage(DetectedDevice *device, MainWindow *mainWindow, QWidget *parent,
                                 bool standardIinCommands)
    : hvn_1st_gen_hotSwap(device, mainWindow, parent, standardIinCommands)
{
    // Has to come first, since the lines below use the widgets that this creates.
    setupUi(this);

    // Shown again by the set-up at placement; a design-tool page keeps them hidden.
    scrollArea->setVisible(false);
    line_out->setVisible(false);
    label_vout->setVisible(false);
    checkBox_plt_avevaux->setVisible(false);
    groupBox_telemetryLogging->setVisible(false);
    label_deviceOff->setVisible(false);

    // The window becomes the dock's Qt parent, so a search through the page's children does not
    // reach the dock's controls.
    mainWindow->addDockWidget(Qt::RightDockWidgetArea, deviceConfigDock);

    // Each box starts paired with false, in this order. checkBox_plt_avevaux, hidden above, gets
    // no entry.
    for (QCheckBox *box : {checkBox_plt_Vout, checkBox_plt_vin, checkBox_plt_iin, checkBox_plt_pin,
                           checkBox_plt_vaux, checkBox_plt_avevout, checkBox_plt_avevin,
                           checkBox_plt_aveiin, checkBox_plt_avepin, checkBox_plt_temp})
        telemetrySelection.append(TelemetryCheck{box, false});
    temperatureUnit = 'C';

    firstGenPageSetup::setUpPlottingDialog(this);

    coefficientEditor = new Dialog_coefficient(device, mainWindow);

    connectNavigationSignals();
    connectDockSignals();
    connectDeviceControlSignals();
    // These string-based connections are resolved at run time: a renamed slot still compiles, and
    // then the connect only prints a warning and the button does nothing.
    connect(toolButton_telemetry, SIGNAL(clicked()), this, SLOT(showTelemetryPage()));
    connect(mainWindow->actionReset_sampling, SIGNAL(triggered(bool)), this, SLOT(showTelemetryPage()));
    connect(pushButton_updateDeviceConfig, SIGNAL(clicked()), this,
            SLOT(updateDeviceConfigUsingDesignTool()));
    pushButton_updateDeviceConfig->setVisible(false);
    connectSOAtableButton(toolButtonSOA);
    connect(checkBoxStandard1PercentResistors, SIGNAL(stateChanged(int)), this,
            SLOT(recalculateResistorComponents()));

    // Block diagram: the chip picture, the three address pins and the retry pin.
    firstGenPageSetup::buildChipPicture(this, QStringLiteral(":/newPrefix/images/QP7140.png"));
    const QPixmap gnd(QStringLiteral(":/newPrefix/images/GND.png"));
    const QPixmap vdd(QStringLiteral(":/newPrefix/images/VDD.png"));
    // Holds the addresses of the member pointers, so that the loop fills the members themselves: i
    // = 1 creates adr1Item and puts it at (215, 193).
    graphicsItem **pins[] = {&adr0Item, &adr1Item, &adr2Item};
    const QPointF pinPlaces[] = {{215, 146}, {215, 193}, {215, 241}};
    for (int i = 0; i < 3; ++i) {
        *pins[i] = new graphicsItem(gnd, vdd);
        (*pins[i])->setZValue(1);
        (*pins[i])->setPos(pinPlaces[i]);
        // The scene takes ownership of the items added to it, so the destructor leaves them alone.
        designToolScene->addItem(*pins[i]);
    }
    faultBehaviorItem = new graphicsItem(gnd, vdd);
    // Of the four pin items only this one is given a tag and a starting state here.
    faultBehaviorItem->setData(graphicsItem::TagKey, QStringLiteral("retry"));
    faultBehaviorItem->setData(graphicsItem::StateKey, 1);
    faultBehaviorItem->setZValue(1);
    faultBehaviorItem->setPos(531, 308);
    designToolScene->addItem(faultBehaviorItem);

    // Constructing the layout on widget_soa installs it there and makes the widget its owner;
    // soaPlotLayout is only a handle to it.
    soaPlotLayout = new QVBoxLayout(widget_soa);
    soaPlotLayout->setContentsMargins(0, 0, 0, 0);
    addSOAplotToLayout(soaPlotLayout);

    connectDesignToolSignals();

    // The design tool alone ends here: the maps get none of the entries below, and neither the
    // register binding nor the set-up at placement runs.
    if (!mainWindow->devicePlaced)
        return;

    connectDeviceConfigSignals();
    connectRegisterPageSignals();
    firstGenPageSetup::connectPlacedPageTimers(this, mainWindow);

    // A few state-file entries of each kind the hot-swap pages use.
    DockWidgetDeviceConfig *dock = deviceConfigDock;
    // The spin box inside a limit box is just called doubleSpinBox, so the key takes its name from
    // the limit; otherwise the entries of two limits would collide in the map.
    doubleSpinBoxMap.insert(QStringLiteral("doubleSpinBox_inputUnderVoltage"),
                            dock->groupBox_inputUnderVoltageWarning->doubleSpinBox);
    doubleSpinBoxMap.insert(QStringLiteral("doubleSpinBox_inputVoltage"), doubleSpinBox_inputVoltage);
    doubleSpinBoxMap.insert(QStringLiteral("doubleSpinBox_actualRs"), doubleSpinBox_actualRs);
    comboBoxMap.insert(QStringLiteral("comboBox_numOfSamples"), dock->comboBox_numOfSamples);
    comboBoxMap.insert(QStringLiteral("comboBox_pmbusAddress"), comboBox_pmbusAddress);
    sliderMap.insert(QStringLiteral("horizontalSlider_inputUnderVoltage"),
                     dock->groupBox_inputUnderVoltageWarning->horizontalSlider);

    // Default mask of every fault-mask combo: "Power Good" masked, the rest not.
    firstGenPageSetup::fillFaultMaskDefaults(this);

    bindRegisters();
    {
        // Each limit is read once, as a chip page's set-up reads them.
        const firstGenLimitBoxes::LimitBoxes::OneLoad oneRead(limitBoxes);
        // The braces end oneRead right after this call, so finishPlacement and the plots run
        // without it.
        initializeDeviceAndGUI();
    }
    finishPlacement();

    firstGenPageSetup::buildTelemetryPlots(this);
}

RecordingHotSwapPage::~RecordingHotSwapPage()
{
    // The editor was created with the main window, not this page, as its second argument, so the
    // page deletes it itself. The base class destructors run after this body and find a null
    // pointer instead of a dangling one.
    delete coefficientEditor;
    coefficientEditor = nullptr;
}

// The QP7140's design constants; no calculation runs.
void RecordingHotSwapPage::initDesignTool(const QString &name)
{
    // Recorded before the register read, so whatever that read adds to calls comes after this
    // entry.
    calls << QStringLiteral("initDesignTool(%1)").arg(name);
    // A chip page reads the chip's registers here, where its choices have their items.
    if (hasChip())
        readRegisters(registerTable::Placement);
    // Sets only the period, 100 ms; it does not start the timer.
    registerPageTimer.setInterval(100);
    powerLimitVinGain = 0;
    // The names and the sizes run opposite ways: the Max gain is the smallest of the three numbers
    // and the Min gain the largest.
    powerLimitGainMax = 134408.60215053763;
    powerLimitGainTyp = 166666.66666666663;
    powerLimitGainMin = 231481.48148148152;
    pgdReferenceVoltage = 1.1645833333333335;
    // The f literals carry single-precision rounding: 0.004f is about 0.00400000019, so an exact
    // comparison with the double 0.004 fails.
    powerLimitSenseMinimum = 0.004f;
    restartTimeFactor = 2.3f;
    insertionDelayFactor = 312.5f;
    faultTimerCapFactor = 0.053f;
    auxReferenceVoltage = 1.0f;
    vinMin = 2.9;
    vinMax = 17.0;
    vinNominal = 12.0;
    pgdHysteresisCurrent = 2.4e-05;
    uvloHysteresisCurrent = 2.3e-05;
    ovloHysteresisCurrent = 2.3e-05;
    ovloReferenceVoltage = 1.16;
}

// None of these overrides calls its base class or changes a design value. Each run adds one entry,
// so a repeated call shows up as a repeated name.
void RecordingHotSwapPage::updateCoeffStore() { calls << QStringLiteral("updateCoeffStore"); }
void RecordingHotSwapPage::updateRpg() { calls << QStringLiteral("updateRpg"); }
void RecordingHotSwapPage::updateNoLoadTurnOnTime() { calls << QStringLiteral("updateNoLoadTurnOnTime"); }
void RecordingHotSwapPage::updateRsPowerDissipation() { calls << QStringLiteral("updateRsPowerDissipation"); }
void RecordingHotSwapPage::updateMinCurrentLimit() { calls << QStringLiteral("updateMinCurrentLimit"); }
void RecordingHotSwapPage::updateTypCurrentLimit() { calls << QStringLiteral("updateTypCurrentLimit"); }
void RecordingHotSwapPage::updateMaxCurrentLimit() { calls << QStringLiteral("updateMaxCurrentLimit"); }
void RecordingHotSwapPage::updateR2() { calls << QStringLiteral("updateR2"); }

void RecordingHotSwapPage::readDeviceSettingsFromBoard(int configPreset)
{
    calls << QStringLiteral("readDeviceSettingsFromBoard(%1)").arg(configPreset);
}

void RecordingHotSwapPage::showDisplayOptions() { calls << QStringLiteral("showDisplayOptions"); }
void RecordingHotSwapPage::maxLoadCurrentChanged() { calls << QStringLiteral("maxLoadCurrentChanged"); }

void RecordingHotSwapPage::currentLimitThresholdChanged_deviceConfig(int index)
{
    calls << QStringLiteral("currentLimitThresholdChanged_deviceConfig(%1)").arg(index);
}
