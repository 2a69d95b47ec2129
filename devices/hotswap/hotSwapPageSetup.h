// Construction steps the four hot-swap chip pages share. Each chip constructor calls them in
// its own order, between the steps where the chips differ, so the order of construction is
// read in the constructor itself. P is the chip page class; every member reached here is one
// the four classes have alike.
#pragma once

#include "Dialog_coefficient.h"
#include "firstGenPageSetup.h"
#include "MainWindow.h"
#include "WidgetPinDemoPage.h"
#include "graphicsItem.h"
#include "groupBoxRegisterLimit.h"
#include "groupBoxSignedRegisterLimit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPointF>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QString>
#include <QToolButton>
#include <QVBoxLayout>

namespace hotSwapPageSetup {

// The steps every first-generation page takes alike.
using firstGenPageSetup::buildChipPicture;
using firstGenPageSetup::buildTelemetryPlots;
using firstGenPageSetup::connectPlacedPageTimers;
using firstGenPageSetup::placeDocks;
using firstGenPageSetup::setUpPlottingDialog;

// The system block view's widgets no first-generation hot-swap chip uses at first: the
// scroll area and the output read-out come back when a device is placed; the averaged VAUX
// plot and the auxiliary lamps never do.
template <class P>
void hideBlockViewExtras(P *page)
{
    for (QWidget *widget : {static_cast<QWidget *>(page->scrollArea), static_cast<QWidget *>(page->line_out),
                            static_cast<QWidget *>(page->label_vout),
                            static_cast<QWidget *>(page->checkBox_plt_avevaux),
                            static_cast<QWidget *>(page->label_vaux_uv),
                            static_cast<QWidget *>(page->toolButton_aux_uv),
                            static_cast<QWidget *>(page->label_vaux_ov),
                            static_cast<QWidget *>(page->toolButton_aux_ov)})
        widget->setVisible(false);
}

// QP7240 and QP7250 have two circuit-breaker thresholds and no pin-strapped ones.
template <class P>
void keepTwoCircuitBreakerItems(P *page)
{
    for (QComboBox *combo : {page->comboBox_circuitBreakerThreshold,
                             page->deviceConfigDock->comboBox_circuitBreakerThreshold_deviceConfig}) {
        combo->setMaxVisibleItems(2);
        combo->setMaxCount(2);
    }
}

// The auxiliary-voltage limits and masks are the system monitors'; no hot-swap chip has them.
template <class P>
void hideAuxiliaryDockWidgets(P *page)
{
    DockWidgetDeviceConfig *dock = page->deviceConfigDock;
    for (QWidget *widget : {static_cast<QWidget *>(dock->groupBox_auxiliaryUnderVoltage),
                            static_cast<QWidget *>(dock->groupBox_auxiliaryOverVoltage),
                            static_cast<QWidget *>(dock->label_maskAuxOverVoltageWarn),
                            static_cast<QWidget *>(dock->comboBox_maskAuxOverVoltageWarn),
                            static_cast<QWidget *>(dock->label_maskAuxUnderVoltageWarn),
                            static_cast<QWidget *>(dock->comboBox_maskAuxUnderVoltageWarn)})
        widget->setVisible(false);
}

// The buttons of the block view and the design tool that every hot-swap page connects itself.
template <class P>
void connectPageButtons(P *page, MainWindow *mainWindow)
{
    QObject::connect(page->toolButton_telemetry, SIGNAL(clicked()), page, SLOT(showTelemetryPage()));
    QObject::connect(mainWindow->actionReset_sampling, SIGNAL(triggered(bool)), page, SLOT(showTelemetryPage()));
    QObject::connect(page->pushButton_updateDeviceConfig, SIGNAL(clicked()), page,
                     SLOT(updateDeviceConfigUsingDesignTool()));
    page->pushButton_updateDeviceConfig->setVisible(false);
    page->connectSOAtableButton(page->toolButtonSOA);
    QObject::connect(page->checkBoxStandard1PercentResistors, SIGNAL(stateChanged(int)), page,
                     SLOT(recalculateResistorComponents()));
}

// One pin strap of the block diagram, drawn as ground (state 1) until the design says otherwise.
inline graphicsItem *addPinItem(QGraphicsScene *scene, const QPixmap &gnd, const QPixmap &vdd,
                                const QPointF &place, const char *tag)
{
    graphicsItem *item = new graphicsItem(gnd, vdd);
    if (tag) {
        item->setData(graphicsItem::TagKey, QString::fromLatin1(tag));
        item->setData(graphicsItem::StateKey, 1);
    }
    item->setZValue(1);
    item->setPos(place);
    scene->addItem(item);
    return item;
}

// Block diagram of the design page: the chip picture, then the three address pins, the
// current-limit pin, the circuit-breaker pin (where the chip has one) and the retry pin.
// shift moves every pin, for a chip picture drawn one unit off the others.
template <class P>
void buildBlockDiagram(P *page, const QString &picture, const QPointF &shift, graphicsItem **circuitBreakerPin)
{
    QGraphicsScene *scene = buildChipPicture(page, picture);
    const QPixmap gnd(QStringLiteral(":/newPrefix/images/GND.png"));
    const QPixmap vdd(QStringLiteral(":/newPrefix/images/VDD.png"));
    page->adr0Item = addPinItem(scene, gnd, vdd, QPointF(215, 146) + shift, nullptr);
    page->adr1Item = addPinItem(scene, gnd, vdd, QPointF(215, 193) + shift, nullptr);
    page->adr2Item = addPinItem(scene, gnd, vdd, QPointF(215, 241) + shift, nullptr);
    page->currentLimitPinItem = addPinItem(scene, gnd, vdd, QPointF(512, 231) + shift, "cl");
    if (circuitBreakerPin)
        *circuitBreakerPin = addPinItem(scene, gnd, vdd, QPointF(522, 270) + shift, "cb");
    page->faultBehaviorItem = addPinItem(scene, gnd, vdd, QPointF(531, 308) + shift, "retry");
}

template <class P>
void buildSoaPlotLayout(P *page)
{
    page->soaPlotLayout = new QVBoxLayout(page->widget_soa);
    page->soaPlotLayout->setContentsMargins(0, 0, 0, 0);
    page->addSOAplotToLayout(page->soaPlotLayout);
}

// The widgets a state file keeps, by the element names of the hot-swap pages' state files.
// The same names on every hot-swap chip, hidden widgets included, so one chip's file loads
// on another's page.
template <class P>
void fillStateMaps(P *page)
{
    DockWidgetDeviceConfig *dock = page->deviceConfigDock;

    // Both limit box kinds carry the same inner widgets (one form).
    auto addLimit = [page](const char *stem, auto *box) {
        const QString name = QString::fromLatin1(stem);
        page->doubleSpinBoxMap.insert(QStringLiteral("label_") + name + QStringLiteral("_min"), box->labelMin);
        page->doubleSpinBoxMap.insert(QStringLiteral("doubleSpinBox_") + name, box->doubleSpinBox);
        page->doubleSpinBoxMap.insert(QStringLiteral("label_") + name + QStringLiteral("_max"), box->labelMax);
    };
    addLimit("inputUnderVoltage", dock->groupBox_inputUnderVoltageWarning);
    addLimit("inputOverVoltage", dock->groupBox_inputOverVoltageWarning);
    addLimit("outputUnderVoltage", dock->groupBox_outputUnderVoltageWarning);
    addLimit("inputOverCurrent", dock->groupBox_inputOverCurrentWarning);
    addLimit("overTemperatureWarning", dock->groupBox_overTemperatureWarning);
    addLimit("overTemperatureFault", dock->groupBox_overTemperatureFault);
    page->doubleSpinBoxMap.insert(QStringLiteral("doubleSpinBox_inputPower"),
                                  dock->groupBox_inputOverPowerWarning->doubleSpinBox);

    page->comboBoxMap.insert(QStringLiteral("comboBox_numRetries"), dock->comboBox_numRetries);
    page->comboBoxMap.insert(QStringLiteral("comboBox_currentLimitThreshold_deviceConfig"),
                             dock->comboBox_currentLimitThreshold_deviceConfig);
    const struct
    {
        const char *name;
        QComboBox *combo;
    } dockCombos[] = {
        {"comboBox_maskFETfailFault", dock->comboBox_maskFETfailFault},
        {"comboBox_maskInputUnderVoltageFault", dock->comboBox_maskInputUnderVoltageFault},
        {"comboBox_maskInputOverVoltageFault", dock->comboBox_maskInputOverVoltageFault},
        {"comboBox_maskInputPowerFault", dock->comboBox_maskInputPowerFault},
        {"comboBox_maskOverTemperatureFault", dock->comboBox_maskOverTemperatureFault},
        {"comboBox_maskCommunicationFault", dock->comboBox_maskCommunicationFault},
        {"comboBox_maskCircuitBreakerFault", dock->comboBox_maskCircuitBreakerFault},
        {"comboBox_maskInputUnderVoltageWarn", dock->comboBox_maskInputUnderVoltageWarn},
        {"comboBox_maskInputOverVoltageWarn", dock->comboBox_maskInputOverVoltageWarn},
        {"comboBox_maskPowerGood", dock->comboBox_maskPowerGood},
        {"comboBox_maskOverTemperatureWarn", dock->comboBox_maskOverTemperatureWarn},
        {"comboBox_maskOverPowerLimitWarn", dock->comboBox_maskOverPowerLimitWarn},
        {"comboBox_maskOutputUnderVoltageWarn", dock->comboBox_maskOutputUnderVoltageWarn},
        {"comboBox_maskInputCurrentLimitWarn", dock->comboBox_maskInputCurrentLimitWarn},
        {"comboBox_numOfSamples", dock->comboBox_numOfSamples},
    };
    for (const auto &entry : dockCombos)
        page->comboBoxMap.insert(QString::fromLatin1(entry.name), entry.combo);

    const struct
    {
        const char *name;
        groupBoxRegisterLimit *box;
    } sliders[] = {
        {"horizontalSlider_inputUnderVoltage", dock->groupBox_inputUnderVoltageWarning},
        {"horizontalSlider_inputOverVoltage", dock->groupBox_inputOverVoltageWarning},
        {"horizontalSlider_outputUnderVoltage", dock->groupBox_outputUnderVoltageWarning},
        {"horizontalSlider_inputOverCurrent", dock->groupBox_inputOverCurrentWarning},
    };
    for (const auto &entry : sliders)
        page->sliderMap.insert(QString::fromLatin1(entry.name), entry.box->horizontalSlider);

    // The design tool's inputs: the design comes back with the file.
    for (QDoubleSpinBox *box : {page->doubleSpinBox_inputVoltage, page->doubleSpinBox_pgdPullupVoltage,
                                page->doubleSpinBox_maxAuxVoltage, page->doubleSpinBox_maxLoadCurrent,
                                page->doubleSpinBox_outputLoadCap})
        page->doubleSpinBoxMap.insert(box->objectName(), box);
    for (QComboBox *combo : {page->comboBox_currentLimitThreshold, page->comboBox_circuitBreakerThreshold})
        page->comboBoxMap.insert(combo->objectName(), combo);
    for (QDoubleSpinBox *box :
         {page->doubleSpinBox_actualRs, page->doubleSpinBox_fetRdson, page->doubleSpinBox_maxFetPowerLimit,
          page->doubleSpinBox_uvloThreshold, page->doubleSpinBox_uvloHysteresis,
          page->doubleSpinBox_ovloThreshold, page->doubleSpinBox_ovloHysteresis,
          page->doubleSpinBox_pgdThreshold, page->doubleSpinBox_pgdHysteresis,
          page->doubleSpinBox_faultTimeoutPeriod})
        page->doubleSpinBoxMap.insert(box->objectName(), box);
    for (QComboBox *combo : {page->comboBox_faultBehavior, page->comboBox_pmbusAddress})
        page->comboBoxMap.insert(combo->objectName(), combo);
}

// Every fault-mask combo of the dock and its default: Power Good masked, nothing else. The
// auxiliary masks are hidden on these chips but still reset with the others.
template <class P>
void fillFaultMaskDefaults(P *page)
{
    DockWidgetDeviceConfig *dock = page->deviceConfigDock;
    const struct
    {
        QComboBox *combo;
        int index;
    } defaults[] = {
        {dock->comboBox_maskFETfailFault, 0},
        {dock->comboBox_maskInputUnderVoltageFault, 0},
        {dock->comboBox_maskInputOverVoltageFault, 0},
        {dock->comboBox_maskInputPowerFault, 0},
        {dock->comboBox_maskOverTemperatureFault, 0},
        {dock->comboBox_maskCommunicationFault, 0},
        {dock->comboBox_maskCircuitBreakerFault, 0},
        {dock->comboBox_maskInputUnderVoltageWarn, 0},
        {dock->comboBox_maskInputOverVoltageWarn, 0},
        {dock->comboBox_maskPowerGood, 1},
        {dock->comboBox_maskOverTemperatureWarn, 0},
        {dock->comboBox_maskOverPowerLimitWarn, 0},
        {dock->comboBox_maskOutputUnderVoltageWarn, 0},
        {dock->comboBox_maskInputCurrentLimitWarn, 0},
        {dock->comboBox_maskAuxOverVoltageWarn, 0},
        {dock->comboBox_maskAuxUnderVoltageWarn, 0},
    };
    for (const auto &entry : defaults)
        page->faultMaskDefaults.insert(entry.combo, entry.index);
}

} // namespace hotSwapPageSetup
