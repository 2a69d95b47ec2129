// Construction steps the four hot-swap chip pages share. firstGenPageSetup::buildPage gives
// their order; Chip below says where the chips differ. P is the chip page class; every member
// reached here is one the four classes have alike.
#pragma once

#include "Dialog_coefficient.h"
#include "firstGenPageSetup.h"
#include "MainWindow.h"
#include "WidgetPinDemoPage.h"
#include "graphicsItem.h"
#include "groupBoxRegisterLimit.h"
#include "groupBoxSignedRegisterLimit.h"
#include "hotSwapChipTexts.h"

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
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QString>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <initializer_list>
#include <utility>

namespace hotSwapPageSetup {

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

// Block diagram of the design page: the chip picture, then the three address pins, the
// current-limit pin, the circuit-breaker pin (where the chip has one) and the retry pin.
// shift moves every pin, for a chip picture drawn one unit off the others.
template <class P>
void buildBlockDiagram(P *page, const QString &picture, const QPointF &shift, graphicsItem **circuitBreakerPin)
{
    const firstGenPageSetup::PinPlacer pins = firstGenPageSetup::placeAddressPins(page, picture, shift);
    page->currentLimitPinItem = pins.add(QPointF(512, 231), "cl");
    if (circuitBreakerPin)
        *circuitBreakerPin = pins.add(QPointF(522, 270), "cb");
    page->faultBehaviorItem = pins.add(QPointF(531, 308), "retry");
}

template <class P>
void buildSoaPlotLayout(P *page)
{
    page->soaPlotLayout = new QVBoxLayout(page->widget_soa);
    page->soaPlotLayout->setContentsMargins(0, 0, 0, 0);
    page->addSOAplotToLayout(page->soaPlotLayout);
}

// What QP7140 and QP7140I delete themselves: their two pins and the coefficient editor. Each
// pin leaves the scene as it is deleted, so the scene does not delete it again.
template <class P>
void deletePinsAndEditor(P *page)
{
    delete page->currentLimitPinItem;
    page->currentLimitPinItem = nullptr;
    delete page->circuitBreakerPinItem;
    page->circuitBreakerPinItem = nullptr;
    delete page->coefficientEditor;
    page->coefficientEditor = nullptr;
}

// The framework's design factors until initDesignTool gives the chip's design values.
template <class P>
void setPlaceholderFactors(P *page, float auxReferenceVoltage)
{
    page->restartTimeFactor = 2.65f;
    page->insertionDelayFactor = 312.5f;
    page->faultTimerCapFactor = 0.053f;
    page->powerLimitSenseMinimum = 0.003f;
    page->auxReferenceVoltage = auxReferenceVoltage;
}

// Texts and constants of QP7140 and QP7140I, which have the same current-limit and
// circuit-breaker settings.
template <class P>
void setQP7140Constants(P *page)
{
    page->itemTexts << hotSwapChipTexts::itemTexts(hotSwapChipTexts::qp7140);
    page->pgdPullupCurrent = 0.0005f;
    page->maxLoadCurrentScale = 0.9f;
    page->maxAuxVoltageLimit = 16.0f;
    setPlaceholderFactors(page, 1.0f);
    page->lowRangeCurrentLimits = {22.5, 25.0, 27.0};
    page->highRangeCurrentLimits = {42.3, 46.0, 49.7};
}

// Texts and constants of QP7240 and QP7250; the two differ in the first maximum MOSFET power
// and in the maximum of the lower current limit (mV).
template <class P>
void setQP7240Constants(P *page, float maxFetPowerDefault, double lowRangeMaximum)
{
    page->itemTexts << hotSwapChipTexts::itemTexts(hotSwapChipTexts::qp7240);
    page->pgdPullupCurrent = 0.0005f;
    page->powerLimitScale = 48.0f;
    page->maxFetPowerDefault = maxFetPowerDefault;
    page->maxLoadCurrentScale = 0.9f;
    page->maxAuxVoltageLimit = 87.0f;
    setPlaceholderFactors(page, 3.0f);
    page->lowRangeCurrentLimits = {23.0, 26.0, lowRangeMaximum};
    page->highRangeCurrentLimits = {47.0, 50.0, 53.0};
}

// What sets one hot-swap chip's page apart from its siblings'; firstGenPageSetup::buildPage
// takes it through the construction, and the member functions are the steps the hot-swap
// family takes in its own way. Made by forQP7140 or forQP7240, the two layouts the chips come in.
struct Chip
{
    QString picture;
    QPointF pinShift;                  // moves every pin, for a picture drawn one unit off
    graphicsItem **circuitBreakerPin;  // the "cb" pin strap, on the chips that have one
    bool inputEnergy;                  // the chip meters READ_EIN
    // Two circuit-breaker thresholds and the plot boxes with VAUX and temperature up front.
    bool qp7240Layout;
    // The chip's own texts or hidden widgets on the design page, after the family's.
    std::function<void()> changeDesignPage;

    // QP7140 and QP7140I: four circuit-breaker thresholds, among them the pin-strapped ones,
    // each set by its own "cb" pin.
    static Chip forQP7140(const QString &picture, graphicsItem **circuitBreakerPin, bool inputEnergy)
    {
        return Chip{picture, QPointF(0, 0), circuitBreakerPin, inputEnergy, false, {}};
    }

    // QP7240 and QP7250: two circuit-breaker thresholds, no pin for them.
    static Chip forQP7240(const QString &picture, const QPointF &pinShift, std::function<void()> changeDesignPage)
    {
        return Chip{picture, pinShift, nullptr, false, true, std::move(changeDesignPage)};
    }

    template <class P>
    void hideChipWidgets(P *page) const
    {
        hideBlockViewExtras(page);
        if (qp7240Layout)
            keepTwoCircuitBreakerItems(page);
        hideAuxiliaryDockWidgets(page);
        if (changeDesignPage)
            changeDesignPage();
    }

    template <class P>
    void fillTelemetrySelection(P *page) const
    {
        // On the QP7240 layout the averaged VAUX box is listed although it stays hidden.
        const QList<QCheckBox *> boxes =
            qp7240Layout ? QList<QCheckBox *>{page->checkBox_plt_Vout, page->checkBox_plt_vaux, page->checkBox_plt_temp,
                                              page->checkBox_plt_iin, page->checkBox_plt_pin, page->checkBox_plt_vin,
                                              page->checkBox_plt_avevin, page->checkBox_plt_avevout,
                                              page->checkBox_plt_aveiin, page->checkBox_plt_avevaux,
                                              page->checkBox_plt_avepin}
                         : QList<QCheckBox *>{page->checkBox_plt_Vout, page->checkBox_plt_vin, page->checkBox_plt_iin,
                                              page->checkBox_plt_pin, page->checkBox_plt_vaux,
                                              page->checkBox_plt_avevout, page->checkBox_plt_avevin,
                                              page->checkBox_plt_aveiin, page->checkBox_plt_avepin,
                                              page->checkBox_plt_temp};
        for (QCheckBox *box : boxes)
            page->telemetrySelection.append(TelemetryCheck{box, false});
    }

    template <class P>
    void connectPageButtons(P *page, MainWindow *mainWindow) const
    {
        hotSwapPageSetup::connectPageButtons(page, mainWindow);
    }

    template <class P>
    void buildDesignPage(P *page) const
    {
        buildBlockDiagram(page, picture, pinShift, circuitBreakerPin);
        buildSoaPlotLayout(page);
    }

    template <class P>
    void connectDesignSignals(P *page) const
    {
        page->connectDesignToolSignals();
    }

    template <class P>
    void connectPlacedSignals(P *page) const
    {
        page->connectDeviceConfigSignals();
    }

    template <class P>
    void fillMaps(P *page) const
    {
        firstGenPageSetup::fillStateMaps(page);
        firstGenPageSetup::fillFaultMaskDefaults(page);
    }

    template <class P>
    void finishPlacedPage(P *) const
    {
    }
};

} // namespace hotSwapPageSetup
