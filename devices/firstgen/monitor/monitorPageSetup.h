// Construction steps the two system monitor pages share. firstGenPageSetup::buildPage gives
// their order; Chip below says where the two chips differ. P is the page class; every member
// reached here is one both classes have alike.
#pragma once

#include "Dialog_coefficient.h"
#include "firstGenPageSetup.h"
#include "MainWindow.h"
#include "WidgetPinDemoPage.h"
#include "graphicsItem.h"
#include "groupBoxAvgTelemetry.h"
#include "groupBoxBBTelemetry.h"
#include "groupBoxDiagnosticWord.h"
#include "groupBoxOutputControl.h"
#include "groupBoxRegisterLimit.h"
#include "groupBoxSignedRegisterLimit.h"
#include "groupBoxStatusCML.h"
#include "groupBoxStatusInput.h"
#include "groupBoxStatusWord.h"
#include "groupBoxTelemetry.h"
#include "groupBoxVauxPeakPin.h"
#include "pmbusTrafficLog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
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
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <initializer_list>
#include <iostream>

namespace monitorPageSetup {

// The pages translate their own texts in the main window's context.
inline QString tr(const char *text)
{
    return QCoreApplication::translate("MainWindow_Plenwich", text);
}

inline void hideWidgets(std::initializer_list<QWidget *> widgets)
{
    for (QWidget *widget : widgets)
        widget->setVisible(false);
}

// A current-limit combo of the QP7310 offers its two current-sense ranges only.
inline void keepTwoItems(QComboBox *combo)
{
    combo->setMaxVisibleItems(2);
    combo->setMaxCount(2);
}

// Captions that both monitors give the design page and the dock.
template <class P>
void setCaptions(P *page)
{
    page->label_currentLimitThreshold->setText(tr("Current Sense Range"));
    page->deviceConfigDock->label_112->setText(tr("Current Sense Range"));
    page->label_maxAuxVoltage->setText(tr("Maximum VAUX1"));
}

// What a monitor has none of: output control, power good, the hot-swap's start-up and fault
// design, the MOSFET and its SOA, the circuit breaker and the gate masks.
template <class P>
void hideHotSwapWidgets(P *page)
{
    hideWidgets({page->scrollArea, page->line_out, page->toolButton_deviceOnOff, page->label_pgd,
          page->toolButton_pgd, page->toolButton_ff, page->label_ff, page->label_lo, page->toolButton_lo});

    // Design inputs.
    hideWidgets({page->groupBox_startupChar, page->groupBox_defPwrUpFlt, page->label_pgdPullupVoltage,
          page->doubleSpinBox_pgdPullupVoltage, page->label_pgdPullupVoltageUnit, page->label_outputLoadCap,
          page->doubleSpinBox_outputLoadCap, page->label_outputLoadCapUnit});

    // Design results, each with its caption and unit. Their values are still computed.
    hideWidgets({page->label_circuitBreakerThreshold, page->comboBox_circuitBreakerThreshold,
          page->label_circuitBreakerThresholdUnit,
          page->label_fetRdson, page->doubleSpinBox_fetRdson, page->label_fetRdsonUnit,
          page->label_maxFetPowerLimit, page->doubleSpinBox_maxFetPowerLimit, page->label_maxFetPowerLimitUnit,
          page->toolButtonSOA,
          page->label_minCurrentLimit, page->doubleSpinBox_minCurrentLimit, page->label_minCurrentLimitUnit,
          page->label_typCurrentLimit, page->doubleSpinBox_typCurrentLimit, page->label_typCurrentLimitUnit,
          page->label_maxCurrentLimit, page->doubleSpinBox_maxCurrentLimit, page->label_maxCurrentLimitUnit,
          page->label_minPowerLimit, page->doubleSpinBox_minPowerLimit, page->label_minPowerLimitUnit,
          page->label_typPowerLimit, page->doubleSpinBox_typPowerLimit, page->label_typPowerLimitUnit,
          page->label_maxPowerLimit, page->doubleSpinBox_maxPowerLimit, page->label_maxPowerLimitUnit,
          page->label_fetPower, page->doubleSpinBox_fetPower, page->label_fetPowerUnit,
          page->label_noLoadTurnOnTime, page->doubleSpinBox_noLoadTurnOnTime, page->label_noLoadTurnOnTimeUnit,
          page->label_restartTime, page->doubleSpinBox_restartTime, page->label_restartTimeUnit,
          page->label_insertionDelay, page->doubleSpinBox_insertionDelay, page->label_insertionDelayUnit,
          page->label_r1, page->doubleSpinBox_r1, page->label_r1Unit,
          page->label_r2, page->doubleSpinBox_r2, page->label_r2Unit,
          page->label_r3, page->doubleSpinBox_r3, page->label_r3Unit,
          page->label_r4, page->doubleSpinBox_r4, page->label_r4Unit,
          page->label_rfb1, page->doubleSpinBox_rfb1, page->label_rfb1Unit,
          page->label_rfb2, page->doubleSpinBox_rfb2, page->label_rfb2Unit,
          page->label_rpg, page->doubleSpinBox_rpg, page->label_rpgUnit,
          page->label_rpwr, page->doubleSpinBox_rpwr, page->label_rpwrUnit,
          page->label_ct, page->doubleSpinBox_ct, page->label_ctUnit});

    DockWidgetDeviceConfig *dock = page->deviceConfigDock;
    hideWidgets({dock->comboBox_numRetries, dock->label_111, dock->comboBox_circuitBreakerThreshold_deviceConfig,
          dock->label_113, dock->label_135,
          dock->label_maskFETfailFault, dock->comboBox_maskFETfailFault,
          dock->label_maskInputUnderVoltageFault, dock->comboBox_maskInputUnderVoltageFault,
          dock->label_maskInputOverVoltageFault, dock->comboBox_maskInputOverVoltageFault,
          dock->label_maskInputCurrentAndPowerFault, dock->comboBox_maskInputPowerFault,
          dock->label_maskCircuitBreakerFault, dock->comboBox_maskCircuitBreakerFault,
          dock->label_maskPowerGoodIndicator, dock->comboBox_maskPowerGood});

    // The over-temperature fault can raise the alert or not; it switches no gate here.
    keepTwoItems(dock->comboBox_maskOverTemperatureFault);
    dock->label_maskInputCurrentLimitWarn->setText(tr("Input Over\nCurrent Warn"));

    page->groupBox_registerPage_outputControl->setVisible(false);
}

// Bit captions of a diagnostic-word box; bits not listed keep the form's caption.
struct BitCaption
{
    int bit;
    const char *text;
};

inline void setBitCaptions(groupBoxStatus2Byte *box, std::initializer_list<BitCaption> captions)
{
    QLabel *const labels[16] = {box->label_b0,  box->label_b1,  box->label_b2,  box->label_b3,
                                box->label_b4,  box->label_b5,  box->label_b6,  box->label_b7,
                                box->label_b8,  box->label_b9,  box->label_b10, box->label_b11,
                                box->label_b12, box->label_b13, box->label_b14, box->label_b15};
    for (const BitCaption &caption : captions)
        labels[caption.bit]->setText(tr(caption.text));
}

template <class P>
void fillTelemetrySelection(P *page)
{
    for (QCheckBox *box : {page->checkBox_plt_Vout, page->checkBox_plt_vin, page->checkBox_plt_iin,
                           page->checkBox_plt_pin, page->checkBox_plt_vaux, page->checkBox_plt_avevout,
                           page->checkBox_plt_avevin, page->checkBox_plt_aveiin, page->checkBox_plt_avevaux,
                           page->checkBox_plt_avepin, page->checkBox_plt_temp})
        page->telemetrySelection.append(TelemetryCheck{box, false});
}

// The buttons of the block view and the design tool that the page connects itself.
template <class P>
void connectPageButtons(P *page, MainWindow *mainWindow)
{
    QObject::connect(page->toolButton_telemetry, SIGNAL(clicked()), page, SLOT(showTelemetryPage()));
    QObject::connect(mainWindow->actionReset_sampling, SIGNAL(triggered(bool)), page, SLOT(showTelemetryPage()));
    QObject::connect(page->pushButton_updateDeviceConfig, SIGNAL(clicked()), page,
                     SLOT(updateDeviceConfigUsingDesignTool()));
    page->pushButton_updateDeviceConfig->setVisible(false);
    QObject::connect(page->checkBoxStandard1PercentResistors, SIGNAL(stateChanged(int)), page,
                     SLOT(recalculateResistorComponents()));
}

// Block diagram of the design page: the chip picture and the three address pins. A range
// item, when asked for, is made from the same pictures and placed beside the sense input.
template <class P>
void buildBlockDiagram(P *page, const QString &picture, graphicsItem **rangeItem)
{
    const firstGenPageSetup::PinPlacer pins = firstGenPageSetup::placeAddressPins(page, picture, QPointF(0, 0));
    if (rangeItem)
        *rangeItem = pins.add(QPointF(512, 231));
}

// The widgets a state file keeps: those of every first-generation page and the auxiliary
// voltage limits.
template <class P>
void fillStateMaps(P *page)
{
    firstGenPageSetup::fillStateMaps(page);
    DockWidgetDeviceConfig *dock = page->deviceConfigDock;
    firstGenPageSetup::addLimitBoxStates(page, "auxiliaryUnderVoltage", dock->groupBox_auxiliaryUnderVoltage);
    firstGenPageSetup::addLimitBoxStates(page, "auxiliaryOverVoltage", dock->groupBox_auxiliaryOverVoltage);
}

// Texts and constants of both monitors; the auxiliary input's full scale and the VAUX
// maximum (V) are the chip's. The restart factor is a placeholder until initDesignTool gives
// the chip's.
template <class P>
void setConstants(P *page, std::initializer_list<const char *> itemTexts, float vauxFullScale, float maxAuxVoltageLimit)
{
    int index = 0;
    for (const char *text : itemTexts)
        page->itemTexts[index++] = QString::fromLatin1(text);
    page->pgdPullupCurrent = 0.0005f;
    page->powerLimitFactor = 1.71f;
    page->maxPowerLimitRatio = 1.24f;
    page->minPowerLimitRatio = 0.76f;
    page->timerCapacitorFactor = 0.053f;
    page->maxLoadCurrentScale = 1.0f;
    page->vauxFullScale = vauxFullScale;
    page->maxAuxVoltageLimit = maxAuxVoltageLimit;
    page->restartTimeFactor = 2.65f;
    page->insertionDelayFactor = 312.5f;
    page->lowRangeCurrentLimits = {30.0, 30.0, 30.0};
    page->highRangeCurrentLimits = {60.0, 60.0, 60.0};
}

// What sets one monitor's page apart from the other's; firstGenPageSetup::buildPage takes it
// through the construction, and the member functions are the steps the monitors take in their
// own way.
struct Chip
{
    static constexpr bool inputEnergy = false;

    QString picture;
    graphicsItem **rangeItem;    // the current-sense range item, on the chip that draws one
    bool twoCurrentSenseRanges;  // the coefficient editor offers two current-sense ranges only
    // The chip's own hidden widgets and register-page bits and captions, after the family's.
    std::function<void()> chipWidgets;
    std::function<void()> fillFaultMaskDefaults;

    template <class P>
    void hideChipWidgets(P *page) const
    {
        setCaptions(page);
        hideHotSwapWidgets(page);
        chipWidgets();
    }

    template <class P>
    void fillTelemetrySelection(P *page) const
    {
        monitorPageSetup::fillTelemetrySelection(page);
    }

    template <class P>
    void connectPageButtons(P *page, MainWindow *mainWindow) const
    {
        monitorPageSetup::connectPageButtons(page, mainWindow);
    }

    template <class P>
    void buildDesignPage(P *page) const
    {
        buildBlockDiagram(page, picture, rangeItem);
    }

    template <class P>
    void connectDesignSignals(P *page) const
    {
        page->connectDesignInputSignals();
    }

    template <class P>
    void connectPlacedSignals(P *page) const
    {
        page->connectLimitSignals();
    }

    template <class P>
    void fillMaps(P *page) const
    {
        fillStateMaps(page);
        fillFaultMaskDefaults();
    }

    template <class P>
    void finishPlacedPage(P *page) const
    {
        page->coefficientEditor->label_currentLimitThreshold->setText(tr("Current Sense Range"));
        if (twoCurrentSenseRanges)
            keepTwoItems(page->coefficientEditor->comboBox_currentLimitThreshold);
    }
};

// The device's own address among the design tool's address items. The items are the form's;
// one that is no hexadecimal number is a mistake in the form, reported and not guessed at.
template <class P>
void selectDeviceAddress(P *page)
{
    QComboBox *combo = page->comboBox_pmbusAddress;
    for (int i = 0; i < combo->count(); ++i) {
        const QString text = combo->itemText(i);
        QString digits = text.trimmed();
        if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
            digits = digits.mid(2);
        bool ok = false;
        const uint address = digits.toUInt(&ok, 16);
        if (!ok || digits.isEmpty() || digits.startsWith(QLatin1Char('+')) || digits.startsWith(QLatin1Char('-'))) {
            std::cout << "Programming error in comboBox_pmbusAddress->itemText() -- "
                      << "unable to interpret \"" << text.toLocal8Bit().constData()
                      << "\" as hexidecimal address." << "\n"
                      << std::flush;
            return;
        }
        if (address == page->slaveAddress) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}

// initializeDeviceAndGUI after the coefficient editor's command set, the same on both chips.
template <class P>
void finishDeviceAndGUI(P *page, MainWindow *mainWindow)
{
    if (page->hasChip()) {
        page->loadCoeffInfo();
        page->updateCoeffStore();
    }

    page->label_model->setText(page->deviceModel + QStringLiteral(" (addr:") +
                               QString::number(page->slaveAddress, 16) + QStringLiteral(")"));
    page->scrollArea->setVisible(true);
    page->line_out->setVisible(true);

    selectDeviceAddress(page);
    page->initDesignTool(page->deviceModel);

    mainWindow->actionReset_sampling->setEnabled(true);
    page->toolButton_telemetry->setEnabled(true);
    page->deviceConfigDock->setEnabled(true);
    page->deviceConfigDock->comboBox_numOfSamples->setEnabled(true);

    QToolBar *toolBar = mainWindow->dockWidget_pmbusTrafficLog->toolBar;
    toolBar->addAction(mainWindow->actionApplyConfig);
    toolBar->addAction(mainWindow->actionStop);
    toolBar->addAction(mainWindow->actionPause);
    toolBar->addAction(mainWindow->actionReset_sampling);
}

} // namespace monitorPageSetup
