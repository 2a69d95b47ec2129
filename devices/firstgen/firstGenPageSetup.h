// What every first-generation chip page, hot-swap controller and system monitor, does alike:
// the order of construction (buildPage) and the steps in it, the state maps, the block
// diagram's pins, the display options, the pass over the design calculators and the standard
// coefficient records. The family headers (hotswap/hotSwapPageSetup.h,
// monitor/monitorPageSetup.h) describe where the families and their chips differ. P is the
// chip page class; every member reached here is one all first-generation pages have.
#pragma once

#include "CoeffStoreRecords.h"
#include "CoefficientCalculator.h"
#include "Dialog_coefficient.h"
#include "Dialog_displayOptions.h"
#include "pageSteps.h"
#include "EnergyMeter.h"
#include "graphicsItem.h"
#include "groupBoxRegisterLimit.h"
#include "groupBoxSignedRegisterLimit.h"
#include "MainWindow.h"
#include "WidgetPinDemoPage.h"

#include <PMBusLib.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDialog>
#include <QDockWidget>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPointF>
#include <QSlider>
#include <QSpinBox>
#include <QString>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <initializer_list>
#include <vector>

namespace firstGenPageSetup {

// The device tree and the configuration dock share one place in the window, each shown as
// the user last chose in the View menu.
template <class P>
void placeDocks(P *page, MainWindow *mainWindow)
{
    mainWindow->dockWidget->setVisible(mainWindow->actionDevice_Sidebar->isChecked());
    page->deviceConfigDock->setVisible(mainWindow->actionDevice_Config_Sidebar->isChecked());
    mainWindow->tabifyDockWidget(mainWindow->dockWidget, page->deviceConfigDock);
    page->groupBox_telemetryLogging->setVisible(false);
    page->label_deviceOff->setVisible(false);
}

// Read interval, plot depth and plot interval start as the plotting-speed form's values.
template <class P>
void setUpPlottingDialog(P *page)
{
    page->plottingForm.setupUi(&page->plottingDialog);
    page->readIntervalMs = page->plottingForm.spinBox_samplingRate->value();
    page->plotDepth = -page->plottingForm.spinBox_numSamplesPlotted->value();
    page->plotIntervalMs = page->plottingForm.spinBox_plotRate->value();
}

// The design page's scene with the chip picture at the bottom; the family adds its pins.
template <class P>
QGraphicsScene *buildChipPicture(P *page, const QString &picture)
{
    page->designToolScene = new QGraphicsScene();
    page->graphicsView->setScene(page->designToolScene);
    page->chipPictureItem = new QGraphicsPixmapItem(QPixmap(picture));
    page->chipPictureItem->setZValue(0);
    page->designToolScene->addItem(page->chipPictureItem);
    return page->designToolScene;
}

// The constructor drew a picture before it knew which chip the shell wanted; the design tool
// shows the named one. An unknown name gives an empty picture, which is all we can show.
template <class P>
void replaceChipPicture(P *page, const QString &name)
{
    if (page->chipPictureItem) {
        page->designToolScene->removeItem(page->chipPictureItem);
        delete page->chipPictureItem;
        page->chipPictureItem = nullptr;
    }
    QGraphicsPixmapItem *picture =
        new QGraphicsPixmapItem(QPixmap(QStringLiteral(":/newPrefix/images/") + name + QStringLiteral(".png")));
    picture->setZValue(0);
    page->designToolScene->addItem(picture);
    page->chipPictureItem = picture;
}

// Places the pin straps of a block diagram. Each is drawn as ground (state 1) until the design
// says otherwise; a tagged one carries its name and that state. shift moves every pin, for a
// chip picture drawn one unit off the others.
struct PinPlacer
{
    QGraphicsScene *scene;
    QPointF shift;
    QPixmap gnd{QStringLiteral(":/newPrefix/images/GND.png")};
    QPixmap vdd{QStringLiteral(":/newPrefix/images/VDD.png")};

    graphicsItem *add(const QPointF &place, const char *tag = nullptr) const
    {
        graphicsItem *item = new graphicsItem(gnd, vdd);
        if (tag) {
            item->setData(graphicsItem::TagKey, QString::fromLatin1(tag));
            item->setData(graphicsItem::StateKey, 1);
        }
        item->setZValue(1);
        item->setPos(place + shift);
        scene->addItem(item);
        return item;
    }
};

// The block diagram as far as every first-generation chip has it: the chip picture and the
// three address pins. The family places its own pins with what this gives back.
template <class P>
PinPlacer placeAddressPins(P *page, const QString &picture, const QPointF &shift)
{
    const PinPlacer pins{buildChipPicture(page, picture), shift};
    page->adr0Item = pins.add(QPointF(215, 146));
    page->adr1Item = pins.add(QPointF(215, 193));
    page->adr2Item = pins.add(QPointF(215, 241));
    return pins;
}

// Timers of a placed device's page; none runs until the user starts it.
template <class P>
void connectPlacedPageTimers(P *page, MainWindow *mainWindow)
{
    QObject::connect(mainWindow->actionPinDemoPage, SIGNAL(triggered(bool)), page, SLOT(gotoPinDemoPage()));
    QObject::connect(&page->readTimer, SIGNAL(timeout()), page, SLOT(runDLL()));
    QObject::connect(&page->plotTimer, SIGNAL(timeout()), page, SLOT(plotData()));
    QObject::connect(&page->registerPageTimer, SIGNAL(timeout()), page, SLOT(registerPageLoop()));
    QObject::connect(&page->widgetPinDemoPage->timer, SIGNAL(timeout()), page, SLOT(updatePinPlots()));
}

// The telemetry plots of a placed device: input current and input power to begin with; the
// plot timer waits for the user.
template <class P>
void buildTelemetryPlots(P *page)
{
    delete page->plotLayout;
    page->plotLayout = new QVBoxLayout(page->telemetryPlottingFrame);
    page->plotLayout->setContentsMargins(0, 0, 0, 0);
    page->selectDefaultTelemetry();
    page->pltMonitor(false);
}

// The dock's fault-mask combos in the dock's order, but for the two auxiliary-voltage ones.
inline std::vector<QComboBox *> faultMaskCombos(DockWidgetDeviceConfig *dock)
{
    return {dock->comboBox_maskFETfailFault,          dock->comboBox_maskInputUnderVoltageFault,
            dock->comboBox_maskInputOverVoltageFault, dock->comboBox_maskInputPowerFault,
            dock->comboBox_maskOverTemperatureFault,  dock->comboBox_maskCommunicationFault,
            dock->comboBox_maskCircuitBreakerFault,   dock->comboBox_maskInputUnderVoltageWarn,
            dock->comboBox_maskInputOverVoltageWarn,  dock->comboBox_maskPowerGood,
            dock->comboBox_maskOverTemperatureWarn,   dock->comboBox_maskOverPowerLimitWarn,
            dock->comboBox_maskOutputUnderVoltageWarn, dock->comboBox_maskInputCurrentLimitWarn};
}

// Every fault-mask combo of the dock and its default: Power Good masked, nothing else. Combos
// a chip hides are reset with the others.
template <class P>
void fillFaultMaskDefaults(P *page)
{
    DockWidgetDeviceConfig *dock = page->deviceConfigDock;
    std::vector<QComboBox *> combos = faultMaskCombos(dock);
    combos.push_back(dock->comboBox_maskAuxOverVoltageWarn);
    combos.push_back(dock->comboBox_maskAuxUnderVoltageWarn);
    for (QComboBox *combo : combos)
        page->faultMaskDefaults.insert(combo, combo == dock->comboBox_maskPowerGood ? 1 : 0);
}

// A limit box's spin boxes under the state file's names label_<stem>_min, doubleSpinBox_<stem>
// and label_<stem>_max. Both limit box kinds carry the same inner widgets (one form).
template <class P>
void addLimitBoxStates(P *page, const char *stem, Ui_groupBoxRegisterLimit *box)
{
    const QString name = QString::fromLatin1(stem);
    page->doubleSpinBoxMap.insert(QStringLiteral("label_") + name + QStringLiteral("_min"), box->labelMin);
    page->doubleSpinBoxMap.insert(QStringLiteral("doubleSpinBox_") + name, box->doubleSpinBox);
    page->doubleSpinBoxMap.insert(QStringLiteral("label_") + name + QStringLiteral("_max"), box->labelMax);
}

// The widgets every first-generation state file keeps, by their element names: the same names
// on every chip, hidden widgets included, so one chip's file loads on another's page. The
// monitors add their auxiliary-voltage limits; the auxiliary masks are left out of the file.
template <class P>
void fillStateMaps(P *page)
{
    DockWidgetDeviceConfig *dock = page->deviceConfigDock;

    addLimitBoxStates(page, "inputUnderVoltage", dock->groupBox_inputUnderVoltageWarning);
    addLimitBoxStates(page, "inputOverVoltage", dock->groupBox_inputOverVoltageWarning);
    addLimitBoxStates(page, "outputUnderVoltage", dock->groupBox_outputUnderVoltageWarning);
    addLimitBoxStates(page, "inputOverCurrent", dock->groupBox_inputOverCurrentWarning);
    addLimitBoxStates(page, "overTemperatureWarning", dock->groupBox_overTemperatureWarning);
    addLimitBoxStates(page, "overTemperatureFault", dock->groupBox_overTemperatureFault);
    page->doubleSpinBoxMap.insert(QStringLiteral("doubleSpinBox_inputPower"),
                                  dock->groupBox_inputOverPowerWarning->doubleSpinBox);

    // The design tool's inputs: the design comes back with the file.
    for (QDoubleSpinBox *box :
         {page->doubleSpinBox_inputVoltage, page->doubleSpinBox_pgdPullupVoltage, page->doubleSpinBox_maxAuxVoltage,
          page->doubleSpinBox_maxLoadCurrent, page->doubleSpinBox_outputLoadCap, page->doubleSpinBox_actualRs,
          page->doubleSpinBox_fetRdson, page->doubleSpinBox_maxFetPowerLimit, page->doubleSpinBox_uvloThreshold,
          page->doubleSpinBox_uvloHysteresis, page->doubleSpinBox_ovloThreshold, page->doubleSpinBox_ovloHysteresis,
          page->doubleSpinBox_pgdThreshold, page->doubleSpinBox_pgdHysteresis, page->doubleSpinBox_faultTimeoutPeriod})
        page->doubleSpinBoxMap.insert(box->objectName(), box);

    std::vector<QComboBox *> combos{dock->comboBox_numRetries, dock->comboBox_currentLimitThreshold_deviceConfig};
    for (QComboBox *combo : faultMaskCombos(dock))
        combos.push_back(combo);
    for (QComboBox *combo : {dock->comboBox_numOfSamples, page->comboBox_currentLimitThreshold,
                             page->comboBox_circuitBreakerThreshold, page->comboBox_faultBehavior,
                             page->comboBox_pmbusAddress})
        combos.push_back(combo);
    for (QComboBox *combo : combos)
        page->comboBoxMap.insert(combo->objectName(), combo);
    // The current-limit setting (the sense range on the monitors) and the sense resistor scale
    // the current and power limits, the auxiliary divider the auxiliary-voltage limits.
    page->scaleSettingNames =
        QStringList{dock->comboBox_currentLimitThreshold_deviceConfig->objectName(),
                    page->comboBox_currentLimitThreshold->objectName(), page->doubleSpinBox_actualRs->objectName(),
                    page->doubleSpinBox_maxAuxVoltage->objectName()};

    const struct
    {
        const char *name;
        Ui_groupBoxRegisterLimit *box;
    } sliders[] = {
        {"horizontalSlider_inputUnderVoltage", dock->groupBox_inputUnderVoltageWarning},
        {"horizontalSlider_inputOverVoltage", dock->groupBox_inputOverVoltageWarning},
        {"horizontalSlider_outputUnderVoltage", dock->groupBox_outputUnderVoltageWarning},
        {"horizontalSlider_inputOverCurrent", dock->groupBox_inputOverCurrentWarning},
    };
    for (const auto &entry : sliders)
        page->sliderMap.insert(QString::fromLatin1(entry.name), entry.box->horizontalSlider);
}

// Writes one coefficient record of the library from the page's ranges.
typedef void (*CoeffRowWriter)(const CoeffRangeSet &, int *, PMBusDeviceHandle);

// The coefficient records the hot-swap pages and the QP7320 store, in the order they go into
// the library.
inline const std::vector<CoeffRowWriter> &standardCoeffRows()
{
    static const std::vector<CoeffRowWriter> rows = {
        setCoeffInfo_VOUT_UV_WARN_LIMIT, setCoeffInfo_OT_FAULT_LIMIT,    setCoeffInfo_OT_WARN_LIMIT,
        setCoeffInfo_VIN_OV_WARN_LIMIT,  setCoeffInfo_VIN_UV_WARN_LIMIT, setCoeffInfo_MFR_IIN_OC_WARN_LIMIT,
        setCoeffInfo_READ_VIN,           setCoeffInfo_MFR_READ_IIN,      setCoeffInfo_READ_VOUT,
        setCoeffInfo_READ_TEMPERATURE_1, setCoeffInfo_MFR_READ_PIN,      setCoeffInfo_MFR_PIN_OP_WARN_LIMIT,
        setCoeffInfo_READ_AUX,           setCoeffInfo_READ_PIN_PEAK,     setCoeffInfo_READ_AVG_VIN,
        setCoeffInfo_READ_AVG_VOUT,      setCoeffInfo_READ_AVG_IIN,      setCoeffInfo_READ_AVG_PIN,
    };
    return rows;
}

// The input-energy meter samples READ_EIN from construction on. The timer starts at the
// dock's first interval and is then set to 2 s through the dock's spin box, which also sets
// the register page's and the data view's.
template <class P>
void startInputEnergyMeter(P *page)
{
    page->energyMeter = new EnergyMeter(false, page->deviceHandle, 5);
    page->connectEinEoutSignals();
    page->einTimer.setInterval(static_cast<int>(page->deviceConfigDock->doubleSpinBox_einEoutSampleRate->value() * 1000));
    page->einTimer.start();
    page->deviceConfigDock->doubleSpinBox_einEoutSampleRate->setValue(2.0);
}

// One box of the display-options dialog: ticked when `shownBy` is visible; OK shows or hides
// `widgets`.
struct DisplayRow
{
    QCheckBox *box;
    QWidget *shownBy;
    std::vector<QWidget *> widgets;
};

// The block view's read-outs and lamps, one row per box of the display-options dialog, in the
// dialog's order. vaux: what the VAUX box shows and hides.
template <class P>
std::vector<DisplayRow> blockViewDisplayRows(P *page, const Ui_Dialog_displayOptions &form,
                                             const std::vector<QWidget *> &vaux)
{
    return {
        {form.checkBox_vin, page->label_vin, {page->label_vin}},
        {form.checkBox_iin, page->label_iin, {page->label_iin}},
        {form.checkBox_pin, page->label_pin, {page->label_pin}},
        {form.checkBox_peakPin, page->label_peakPin, {page->label_peakPin}},
        {form.checkBox_vaux, page->label_vaux, vaux},
        {form.checkBox_vout, page->label_vout, {page->label_vout}},
        {form.checkBox_temperature, page->label_temperature, {page->label_temperature}},
        {form.checkBox_ov, page->toolButton_ov, {page->toolButton_ov, page->label_ov}},
        {form.checkBox_ff, page->toolButton_ff, {page->toolButton_ff, page->label_ff}},
        {form.checkBox_uv, page->toolButton_uv, {page->toolButton_uv, page->label_uv}},
        {form.checkBox_smba, page->toolButton_smba, {page->toolButton_smba, page->label_smba, page->line_SMBA}},
        {form.checkBox_uv_2, page->toolButton_uv_2, {page->toolButton_uv_2, page->label_uv_2}},
        {form.checkBox_pgd, page->toolButton_pgd, {page->toolButton_pgd, page->label_pgd}},
        {form.checkBox_oc, page->toolButton_oc, {page->toolButton_oc, page->label_oc}},
        {form.checkBox_op, page->toolButton_op, {page->toolButton_op, page->label_op}},
        {form.checkBox_ot, page->toolButton_ot, {page->toolButton_ot, page->label_ot}},
        {form.checkBox_lo, page->toolButton_lo, {page->toolButton_lo, page->label_lo}},
        // Where a chip has no auxiliary lamps their boxes are hidden, and OK keeps each label
        // with its (hidden) button.
        {form.checkBox_aux_uv, page->toolButton_aux_uv, {page->toolButton_aux_uv, page->label_vaux_uv}},
        {form.checkBox_aux_ov, page->toolButton_aux_ov, {page->toolButton_aux_ov, page->label_vaux_ov}},
    };
}

// Ticks every row's box as the block view shows it now, hides the boxes of what the chip does
// not have, and after OK shows or hides each row's widgets as its box says.
inline void runDisplayOptions(QDialog &dialog, const std::vector<DisplayRow> &rows,
                              std::initializer_list<QCheckBox *> absent)
{
    for (const DisplayRow &row : rows)
        row.box->setChecked(row.shownBy->isVisible());
    for (QCheckBox *box : absent)
        box->setVisible(false);

    if (dialog.exec() != QDialog::Accepted)
        return;

    for (const DisplayRow &row : rows)
        for (QWidget *widget : row.widgets)
            widget->setVisible(row.box->isChecked());
}

// One pass over every design calculator, in the order the results depend on each other.
template <class P>
void runDesignCalculators(P *page)
{
    page->updateDesignInputLimits();
    page->updateR1();
    page->updateR2();
    page->updateR3();
    page->updateR4();
    page->updateR6();
    page->updateR5();
    page->updateRfb1();
    page->updateRfb2();
    page->updateRpg();
    page->updateRs();
    page->updateRpwr();
    page->updateTimerCapacitor();
    pageSteps::updateLimitsAndDissipation(page);
    page->updateNoLoadTurnOnTime();
}

// The construction of a first-generation page after its own members are set, in the order
// every such page is built. Later steps rely on earlier ones: the form before anything that
// touches a widget, the coefficient editor before its command groups, the design page before
// the design signals, and the device-only wiring after the design tool's cut-off. Family is
// the chip family's description (hotSwapPageSetup::Chip, monitorPageSetup::Chip) and gives
// the steps where the families or their chips differ:
//   inputEnergy                  the chip meters its input energy (READ_EIN)
//   hideChipWidgets(page)        what the chip leaves out of the form, and its own captions
//   fillTelemetrySelection(page) the plot check boxes, in the chip's order
//   connectPageButtons(page, mainWindow)
//   buildDesignPage(page)        the block diagram and what else the design page draws
//   connectDesignSignals(page)   the design tool's own wiring
//   connectPlacedSignals(page)   the placed device's wiring ahead of the register page's
//   fillMaps(page)               the state maps and the fault-mask defaults
//   finishPlacedPage(page)       what follows the device's first reads
template <class P, class Family>
void buildPage(P *page, DetectedDevice *device, MainWindow *mainWindow, const Family &family)
{
    page->setupUi(page);

    // Every page starts from empty coefficient tables: nothing of a page built earlier on
    // this device slot may convert this page's codes. The coefficient store fills them again.
    PMBusClearAllCoefficients(nullptr, page->deviceHandle);
    PMBusClearAllCoeffInfo(nullptr, page->deviceHandle);

    if (family.inputEnergy && page->hasChip())
        startInputEnergyMeter(page);

    family.hideChipWidgets(page);

    placeDocks(page, mainWindow);
    if (family.inputEnergy)
        page->enableEinEoutLogging();

    family.fillTelemetrySelection(page);
    page->temperatureUnit = 'C';

    setUpPlottingDialog(page);

    page->coefficientEditor = new Dialog_coefficient(device, mainWindow);
    page->coefficientEditor->calculator->readThrough(&page->adapterLink);
    page->setupCoefficientCommandGroups();

    page->connectNavigationSignals();
    page->connectDockSignals();
    page->connectDeviceControlSignals();
    family.connectPageButtons(page, mainWindow);

    family.buildDesignPage(page);

    family.connectDesignSignals(page);

    // The design tool alone ends here; the shell runs initDesignTool itself.
    if (!page->hasChip())
        return;

    family.connectPlacedSignals(page);
    page->connectRegisterPageSignals();
    connectPlacedPageTimers(page, mainWindow);
    family.fillMaps(page);

    {
        // Each limit is read once, whatever the set-up's coefficient stores ask.
        const firstGenLimitBoxes::LimitBoxes::OneLoad oneRead(page->limitBoxes, page->limitsFromDevice);
        page->initializeDeviceAndGUI();
        family.finishPlacedPage(page);
    }
    page->compareWithLastPlacement();

    buildTelemetryPlots(page);

    // From here on the controls show what the chip holds: a refused write whose read-back
    // fails too puts them back on it. The read-outs of the block view and the register page
    // are read, never written.
    page->writes.watch({page, page->deviceConfigDock, page->coefficientEditor},
                       {page->homePage, page->registerPage});
    // Controls put back show what the chip held with their signals held: what the page derives
    // from them besides their values follows them. (A refused DEVICE_SETUP choice reaches no
    // design, nor the editor: they follow only a setting the record holds.)
    page->writes.followsShown([page](const QList<QWidget *> &shown) {
        for (QWidget *control : shown)
            if (page->faultMaskDefaults.contains(qobject_cast<QComboBox *>(control))) {
                page->deviceConfigDock->pushButton_faultMasking->setEnabled(!page->faultMaskCombosAtDefault());
                return;
            }
    });
}

} // namespace firstGenPageSetup
