// The hot-swap pages' design-tool set-up: the chip's design constants, ranges, defaults and
// combo items with the first full calculation, the dock's DEVICE_SETUP handler, and the design
// tool's circuit-breaker choice.

#include "QP7140StackedWidget.h"
#include "QP7140IStackedWidget.h"
#include "QP7240StackedWidget.h"
#include "QP7250StackedWidget.h"

#include "Dialog_coefficient.h"
#include "firstGenPageSetup.h"
#include "MainWindow.h"
#include "graphicsItem.h"
#include "groupBoxAvgTelemetry.h"
#include "groupBoxIdInfo.h"
#include "groupBoxTelemetry.h"
#include "groupBoxVauxPeakPin.h"
#include "hotSwapChipTexts.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPixmap>
#include <QRectF>
#include <QtGlobal>

using firstGenPageSetup::replaceChipPicture;

namespace {

// The chip's own texts are translated like every other text of the device pages.
QString pageText(const QString &text)
{
    return QCoreApplication::translate("MainWindow_Plenwich", text.toLatin1().constData());
}

// Register-page read-outs name their IO mode in their titles.
template <class P>
void showIoModes(P *page)
{
    page->groupBox_registerPage_averagedTelemetry->set_IO_mode();
    page->groupBox_registerPage_immediateTelemetry->set_IO_mode();
    page->groupBox_registerPage_immediateTelemetry_2->set_IO_mode();
    page->groupBox_registerPage_identificationInformation->set_IO_mode();
}

// The three current-limit choices (design tool, dock, coefficient editor) carry the same four
// items. Only the texts change, so no choice moves and nothing is written.
template <class P>
void setCurrentLimitItems(P *page, const QStringList &texts, bool lastItemFirst)
{
    QList<QComboBox *> combos{page->comboBox_currentLimitThreshold,
                              page->deviceConfigDock->comboBox_currentLimitThreshold_deviceConfig};
    if (page->coefficientEditor)
        combos << page->coefficientEditor->comboBox_currentLimitThreshold;
    for (QComboBox *combo : combos) {
        for (int k = 0; k < texts.size(); ++k) {
            const int i = lastItemFirst ? texts.size() - 1 - k : k;
            combo->setItemText(i, pageText(texts.at(i)));
        }
    }
}

// The circuit-breaker thresholds depend on the current-limit setting the dock shows (on a
// placed device, the one just read back from it). The setting is told by the item's text, as
// the current-limit handlers tell it, never by its index: the QP7140 lists its lower setting
// first and the QP7240 its upper one, so an index means a different setting on each. Any other
// text, an empty choice too, counts as the upper setting. The breaker numbers are not
// translated.
template <class P>
void setCircuitBreakerItems(P *page, const QStringList &lowerSetting, const QStringList &lowerTexts,
                            const QStringList &upperTexts)
{
    QComboBox *design = page->comboBox_circuitBreakerThreshold;
    QComboBox *dock = page->deviceConfigDock->comboBox_circuitBreakerThreshold_deviceConfig;
    // The items show the texts translated.
    const QString setting = page->deviceConfigDock->comboBox_currentLimitThreshold_deviceConfig->currentText();
    bool lower = false;
    for (const QString &text : lowerSetting)
        lower = lower || setting == text || setting == pageText(text);
    const QStringList &texts = lower ? lowerTexts : upperTexts;
    for (QComboBox *combo : {design, dock})
        for (int i = 0; i < texts.size(); ++i)
            combo->setItemData(i, texts.at(i), Qt::EditRole);
}

// Made after the read-back of the device's settings, so that read-back writes nothing back.
// Unique, so that a second set-up of the same page cannot make a choice write twice. Each of
// the dock's three DEVICE_SETUP choices has one handler, set_deviceSettings(): it writes, and
// only then brings the design and the coefficient editor along, so that nothing follows a
// setting the chip refused.
template <class P>
void connectSettingChoices(P *page)
{
    const Qt::ConnectionType once = Qt::UniqueConnection;
    DockWidgetDeviceConfig *dock = page->deviceConfigDock;
    QObject::connect(page->comboBox_currentLimitThreshold, SIGNAL(currentIndexChanged(int)), page,
                     SLOT(currentLimitThresholdChanged(int)), once);
    QObject::connect(page->comboBox_circuitBreakerThreshold, SIGNAL(currentIndexChanged(int)), page,
                     SLOT(circuitBreakerThresholdChanged(int)), once);
    if (page->coefficientEditor)
        QObject::connect(page->coefficientEditor->comboBox_currentLimitThreshold, SIGNAL(currentIndexChanged(int)),
                         page, SLOT(currentLimitThresholdChanged(int)), once);
    for (QComboBox *choice : {dock->comboBox_currentLimitThreshold_deviceConfig,
                              dock->comboBox_circuitBreakerThreshold_deviceConfig, dock->comboBox_numRetries})
        QObject::connect(choice, SIGNAL(currentIndexChanged(int)), page, SLOT(set_deviceSettings()), once);
}

void setRange(QDoubleSpinBox *box, double minimum, double maximum, double value)
{
    box->setMinimum(minimum);
    box->setMaximum(maximum);
    box->setValue(value);
}

// Design inputs a chip family starts from.
struct ThresholdDefaults
{
    double uvloThreshold;  // negative: the box's own minimum
    double uvloHysteresis;
    double ovloThreshold;
    double ovloHysteresis;
    double pgdThreshold;
    double pgdHysteresis;
    bool maxAuxAtMinimum;
};

// Ranges and first values of the threshold inputs. Each range is set before its value, and
// every change runs the design slots wired to the box, as a user's edit would.
template <class P>
void setThresholdInputs(P *page, const ThresholdDefaults &d)
{
    const double vMin = page->vinMin;
    const double vMax = page->vinMax;
    const double vNom = page->vinNominal;
    setRange(page->doubleSpinBox_inputVoltage, vMin, vMax, vNom);
    page->doubleSpinBox_uvloThreshold->setMinimum(vMin);
    page->doubleSpinBox_uvloThreshold->setMaximum(vNom);
    page->doubleSpinBox_uvloThreshold->setValue(d.uvloThreshold < 0 ? page->doubleSpinBox_uvloThreshold->minimum()
                                                                    : d.uvloThreshold);
    setRange(page->doubleSpinBox_uvloHysteresis, 0.0, vMax, d.uvloHysteresis);
    setRange(page->doubleSpinBox_ovloThreshold, vNom, vMax, d.ovloThreshold);
    setRange(page->doubleSpinBox_ovloHysteresis, 0.0, vMax, d.ovloHysteresis);
    setRange(page->doubleSpinBox_pgdThreshold, vMin, vNom, d.pgdThreshold);
    page->doubleSpinBox_pgdHysteresis->setMinimum(0.01);
    page->doubleSpinBox_pgdHysteresis->setMaximum(page->doubleSpinBox_pgdThreshold->maximum() -
                                                  page->doubleSpinBox_pgdThreshold->minimum());
    page->doubleSpinBox_pgdHysteresis->setValue(d.pgdHysteresis);
    setRange(page->doubleSpinBox_pgdPullupVoltage, page->pgdPullupVoltageMinimum, page->pgdPullupVoltageMaximum,
             page->pgdPullupVoltageMaximum);

    QDoubleSpinBox *aux = page->doubleSpinBox_maxAuxVoltage;
    aux->setMinimum(page->auxReferenceVoltage);
    aux->setMaximum(page->maxAuxVoltageLimit);
    aux->setValue(d.maxAuxAtMinimum ? aux->minimum() : double(page->maxAuxVoltageLimit));
    aux->setToolTip(QStringLiteral("Min: >=") + QString::number(aux->minimum(), 'g', 6) +
                    QStringLiteral(", Max: <=") + QString::number(aux->maximum(), 'g', 6));
}

// One pass over every calculator, then the SOA profile from the results.
template <class P>
void runAllCalculators(P *page)
{
    firstGenPageSetup::runDesignCalculators(page);
    page->updateSOAprofile();
}

// One step of the fault-timeout box moves the timer capacitor by 10 nF.
template <class P>
void setFaultTimeout(P *page, double value)
{
    page->doubleSpinBox_faultTimeoutPeriod->setSingleStep(0.01 / double(page->faultTimerCapFactor));
    page->doubleSpinBox_faultTimeoutPeriod->setValue(value);
}

// Item texts by role, in item order (itemTexts holds them by role, see hotSwapChipTexts).
template <class P>
QStringList pick(P *page, const int *roles, int count)
{
    QStringList texts;
    for (int k = 0; k < count; ++k)
        texts << page->itemTexts.at(roles[k]);
    return texts;
}

// The chip's current-limit choice, and its circuit-breaker items for the setting the dock
// shows, from its table.
template <class P>
void setSettingItems(P *page, const hotSwapChipTexts::Table &table, bool lastItemFirst)
{
    setCurrentLimitItems(page, pick(page, table.currentLimitItems, 4), lastItemFirst);
    if (page->hasChip())
        page->readDeviceSettingsFromBoard(1);
    setCircuitBreakerItems(page, pick(page, table.lowerSetting, 2), pick(page, table.breakerLower, table.breakerCount),
                           pick(page, table.breakerUpper, table.breakerCount));
}

template <class P>
void setUpQP714xDesignTool(P *page, const QString &name)
{
    showIoModes(page);
    page->registerPageTimer.setInterval(100);
    replaceChipPicture(page, name);

    // The power-limit gains are 100000 / (c x 48) with c = 0.0155, 0.0125 and 0.009.
    page->powerLimitVinGain = 0.0;
    page->powerLimitGainMax = 134408.60215053763;
    page->powerLimitGainTyp = 166666.66666666663;
    page->powerLimitGainMin = 231481.48148148152;
    page->pgdPullupVoltageMinimum = 2.7391;
    page->pgdReferenceVoltage = 1.1645833333333335;
    page->powerLimitSenseMinimum = 0.004f;
    page->restartTimeFactor = 2.3f;
    page->insertionDelayFactor = 312.5f;
    page->faultTimerCapFactor = 0.053f;

    setFaultTimeout(page, 8.9);

    page->vinMin = 2.9;
    page->vinMax = 17.0;
    page->vinNominal = 12.0;
    page->pgdHysteresisCurrent = 2.4e-05;
    page->uvloHysteresisCurrent = 2.3e-05;
    page->ovloHysteresisCurrent = 2.3e-05;
    page->ovloReferenceVoltage = 1.16;
    page->pgdPullupVoltageMaximum = 5.0;

    setSettingItems(page, hotSwapChipTexts::qp7140, false);
    connectSettingChoices(page);

    page->doubleSpinBox_maxLoadCurrent->setValue(50.0 * page->maxLoadCurrentScale);
    page->doubleSpinBox_outputLoadCap->setValue(660.0);
    page->doubleSpinBox_fetRdson->setValue(1.2);
    page->doubleSpinBox_maxFetPowerLimit->setValue(100.0);

    setThresholdInputs(page, ThresholdDefaults{-1.0, 0.23, 15.2, 1.15, 10.8, 0.54, false});

    runAllCalculators(page);
    page->pmbusAddressChanged(page->comboBox_pmbusAddress->currentIndex());
    page->updateCoeffStore();
    if (page->hasChip()) {
        page->loadCoeffInfo();
        page->senseResistorFromBoard = true;
    }
}

// What sets QP7240 and QP7250 apart in the set-up.
struct QP72xxConstants
{
    double powerLimitVinGain;
    double gainNumerator;           // N of gain = N / (c x G)
    double senseMax, senseTyp, senseMin;  // c of the maximum, typical and minimum power limit
    float restartTimeFactor;
    double pgdReferenceVoltage;
    bool maxAuxAtMinimum;
};

template <class P>
void setUpQP72xxDesignTool(P *page, const QString &name, const QP72xxConstants &c)
{
    showIoModes(page);
    page->registerPageTimer.setInterval(100);
    replaceChipPicture(page, name);

    const double scale = page->powerLimitScale;
    page->powerLimitVinGain = c.powerLimitVinGain;
    page->powerLimitGainMax = 1.0 / ((c.senseMax * scale) / c.gainNumerator);
    page->powerLimitGainTyp = 1.0 / ((c.senseTyp * scale) / c.gainNumerator);
    page->powerLimitGainMin = 1.0 / ((c.senseMin * scale) / c.gainNumerator);
    page->doubleSpinBox_maxFetPowerLimit->setValue(page->maxFetPowerDefault);
    page->pgdPullupVoltageMinimum = 3.0;
    page->pgdReferenceVoltage = c.pgdReferenceVoltage;
    page->powerLimitSenseMinimum = 0.003f;
    page->restartTimeFactor = c.restartTimeFactor;
    page->insertionDelayFactor = 833.3333f;
    page->faultTimerCapFactor = 0.019f;

    setFaultTimeout(page, 8.2);

    page->vinMin = 9.0;
    page->vinMax = 80.0;
    page->vinNominal = 48.0;
    page->pgdHysteresisCurrent = 2e-05;
    page->uvloHysteresisCurrent = 2e-05;
    page->ovloHysteresisCurrent = 2.1e-05;
    page->ovloReferenceVoltage = 2.46;
    page->uvloThresholdReference = 2.48;
    page->pgdPullupVoltageMaximum = 5.0;

    setThresholdInputs(page, ThresholdDefaults{36.0, 4.0, 60.0, 4.0, 40.0, 3.0, c.maxAuxAtMinimum});

    setSettingItems(page, hotSwapChipTexts::qp7240, true);
    connectSettingChoices(page);

    page->doubleSpinBox_maxLoadCurrent->setValue(8.5 * page->maxLoadCurrentScale);
    page->doubleSpinBox_outputLoadCap->setValue(200.0);
    page->doubleSpinBox_fetRdson->setValue(2.7);
    page->doubleSpinBox_actualRs->setValue(3.0);

    runAllCalculators(page);
    page->pmbusAddressChanged(page->comboBox_pmbusAddress->currentIndex());
    if (page->hasChip()) {
        page->updateCoeffStore();
        page->loadCoeffInfo();
        page->senseResistorFromBoard = true;
    }
}

// The dock's one handler of its DEVICE_SETUP choices: first the write, then the design tool
// and the coefficient editor follow, in that order and from here alone. Only a setting the
// chip took reaches them; a refused one is put back in every choice before anything followed
// it, so the page goes on computing with the setting the chip has.
template <class P>
void writeDeviceSettings(P *page)
{
    DockWidgetDeviceConfig *dock = page->deviceConfigDock;
    // Without a device there is nothing to write to, and the breaker choice stays the dock's;
    // choices set from the device show what it holds, and writing them back would change
    // nothing.
    if (page->hasChip()) {
        if (!page->settingsFromDevice && !page->writeDeviceSetup())
            return;
        page->circuitBreakerThresholdChanged_deviceConfig(
            dock->comboBox_circuitBreakerThreshold_deviceConfig->currentIndex());
    }
    const int currentLimit = dock->comboBox_currentLimitThreshold_deviceConfig->currentIndex();
    page->currentLimitThresholdChanged_deviceConfig(currentLimit);
    if (page->coefficientEditor)
        page->coefficientEditor->comboBox_currentLimitThreshold->setCurrentIndex(currentLimit);
}

// The design tool's circuit-breaker choice goes to the dock (which writes it on a placed
// device) and to the block diagram.
template <class P>
void followCircuitBreakerChoice(P *page, int index, graphicsItem *circuitBreakerPin)
{
    QComboBox *dock = page->deviceConfigDock->comboBox_circuitBreakerThreshold_deviceConfig;
    dock->setCurrentIndex(index);
    // The dock's handler has written the choice by now. When the chip refused it, the dock
    // shows the chip's setting again: so does the design. When the adapter failed it, the
    // record holds the setting the chip was known to hold, which the choices go back on.
    if (dock->currentIndex() != index ||
        !page->holdsChosenSetup(&firstGenDeviceSetup::Items::circuitBreaker, index))
        return;
    if (circuitBreakerPin)
        circuitBreakerPin->setData(graphicsItem::StateKey, (index % 2) + 1);
    // A new state in the item data schedules no repaint of its own: redraw the scene.
    if (page->graphicsView->scene())
        page->graphicsView->scene()->update(QRectF());
    page->checkDesignValues();
}

const QP72xxConstants qp7240Constants{0.0015, 121000.0, 0.021, 0.018, 0.015, 9.5f, 3.0, true};
// The QP7250 has no power-good output; its power-good reference is the QP7240's so that the
// (hidden) power-good divider still computes from a defined value.
const QP72xxConstants qp7250Constants{0.0, 145000.0, 0.0295, 0.0245, 0.0195, 9.6f, 3.0, false};

} // namespace

// ---- QP7140StackedWidget -------------------------------------------------------------------

void QP7140StackedWidget::initDesignTool(const QString &name)
{
    setUpQP714xDesignTool(this, name);
}

void QP7140StackedWidget::set_deviceSettings()
{
    writeDeviceSettings(this);
}

void QP7140StackedWidget::circuitBreakerThresholdChanged(int index)
{
    followCircuitBreakerChoice(this, index, circuitBreakerPinItem);
}

// ---- QP7140IStackedWidget ------------------------------------------------------------------

void QP7140IStackedWidget::initDesignTool(const QString &name)
{
    setUpQP714xDesignTool(this, name);
}

void QP7140IStackedWidget::set_deviceSettings()
{
    writeDeviceSettings(this);
}

void QP7140IStackedWidget::circuitBreakerThresholdChanged(int index)
{
    followCircuitBreakerChoice(this, index, circuitBreakerPinItem);
}

// ---- QP7240StackedWidget -------------------------------------------------------------------

void QP7240StackedWidget::initDesignTool(const QString &name)
{
    setUpQP72xxDesignTool(this, name, qp7240Constants);
}

void QP7240StackedWidget::set_deviceSettings()
{
    writeDeviceSettings(this);
}

void QP7240StackedWidget::circuitBreakerThresholdChanged(int index)
{
    followCircuitBreakerChoice(this, index, nullptr);
}

// ---- QP7250StackedWidget -------------------------------------------------------------------

void QP7250StackedWidget::initDesignTool(const QString &name)
{
    setUpQP72xxDesignTool(this, name, qp7250Constants);
}

void QP7250StackedWidget::set_deviceSettings()
{
    writeDeviceSettings(this);
}

void QP7250StackedWidget::circuitBreakerThresholdChanged(int index)
{
    followCircuitBreakerChoice(this, index, nullptr);
}
