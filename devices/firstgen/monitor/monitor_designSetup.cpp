// The system monitor pages (QP7310StackedWidget, QP7320StackedWidget): the design-tool set-up, the
// design check, the current-limit slots, DEVICE_SETUP and the display options.
//
// Both chips run the same bodies (templates over the page class); where the QP7320 differs the
// template asks isQP7320<P>().
#include "QP7310StackedWidget.h"
#include "QP7320StackedWidget.h"

#include "Dialog_coefficient.h"
#include "Dialog_displayOptions.h"
#include "firstGenPageSetup.h"
#include "MainWindow.h"
#include "graphicsItem.h"
#include "groupBoxAvgTelemetry.h"
#include "groupBoxIdInfo.h"
#include "groupBoxTelemetry.h"
#include "groupBoxVauxPeakPin.h"
#include "widget_utils.h"
#include "monitorChip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QRectF>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <type_traits>
#include <vector>

using firstGenPageSetup::replaceChipPicture;
using monitorChip::currentLimitTable;
using monitorChip::isQP7320;

namespace {

QString pageText(const QString &text)
{
    return QCoreApplication::translate("MainWindow_Plenwich", text.toLatin1().constData());
}

// The (hidden) circuit-breaker items follow the current-sense range. Only the item texts
// change, never the index, so nothing is written by this.
template <class P>
void relabelBreakerItems(P *page, const std::vector<double> &table, QComboBox *breaker)
{
    static const int lowQP7310[4] = {3, 5, 8, 10};
    static const int highQP7310[4] = {4, 6, 9, 11};
    static const int lowQP7320[4] = {4, 6, 8, 10};
    static const int highQP7320[4] = {5, 7, 9, 11};
    const bool low = table == page->lowRangeCurrentLimits;
    const int *roles = isQP7320<P>() ? (low ? lowQP7320 : highQP7320) : (low ? lowQP7310 : highQP7310);
    for (int item = 0; item < 4; ++item)
        breaker->setItemData(item, page->itemTexts[roles[item]], Qt::EditRole);
}

// Sense resistor that puts the typical current limit at the maximum load current (mV / A gives
// mOhm). A load current of 0 has no such resistor: the proposal stays where it was. With a
// device placed Rs is the board's, which no design choice changes (monitorChip::proposalTable).
template <class P>
void proposeSenseResistor(P *page)
{
    if (page->senseResistorFromBoard)
        return;
    const double load = page->doubleSpinBox_maxLoadCurrent->value();
    const double rs = monitorChip::proposalTable(page)[1] / load;
    if (load != 0.0 && std::isfinite(rs))
        page->doubleSpinBox_actualRs->setValue(rs);
}

void setRange(QDoubleSpinBox *box, double minimum, double maximum, double value)
{
    box->setMinimum(minimum);
    box->setMaximum(maximum);
    box->setValue(value);
}

template <class P>
void initDesignToolImpl(P *page, const QString &name)
{
    page->groupBox_registerPage_averagedTelemetry->set_IO_mode();
    page->groupBox_registerPage_immediateTelemetry->set_IO_mode();
    page->groupBox_registerPage_immediateTelemetry_2->set_IO_mode();
    page->groupBox_registerPage_identificationInformation->set_IO_mode();
    page->registerPageTimer.setInterval(100);

    replaceChipPicture(page, name);

    page->groupBox_step1->setTitle(pageText(QStringLiteral("General Inputs")));
    page->groupBox_step2->setTitle(pageText(QStringLiteral("Current Sense Resistor")));
    page->groupBox_step6->setTitle(pageText(QStringLiteral("Communications")));
    // R5 and R6 are the VAUX divider, the only resistors a monitor design shows.
    page->label_r5->setText(pageText(QStringLiteral("R1")));
    page->label_r6->setText(pageText(QStringLiteral("R2")));

    page->pgdPullupVoltageMinimum = 2.82;
    page->thresholdReferenceVoltage = 1.1989795918367347;
    page->powerLimitFactor = 1.71f;
    page->restartTimeFactor = 2.3f;
    page->insertionDelayFactor = 312.5f;
    page->timerCapacitorFactor = 0.053f;
    // One step of the fault timeout is 10 nF of timer capacitor.
    page->doubleSpinBox_faultTimeoutPeriod->setSingleStep(0.01 / double(page->timerCapacitorFactor));
    if (isQP7320<P>()) {
        page->vinMin = 9.0;
        page->vinMax = 80.0;
        page->vinNominal = 48.0;
        page->pgdHysteresisCurrent = 2e-05;
        page->uvloHysteresisCurrent = 2e-05;
        page->ovloHysteresisCurrent = 2.1e-05;
        page->ovloReferenceVoltage = 2.46;
    } else {
        page->vinMin = 3.0;
        page->vinMax = 17.0;
        page->vinNominal = 12.0;
        page->pgdHysteresisCurrent = 2.4e-05;
        page->uvloHysteresisCurrent = 2.3e-05;
        page->ovloHysteresisCurrent = 2.3e-05;
        page->ovloReferenceVoltage = 1.16;
    }
    page->pgdPullupVoltageMaximum = 5.0;

    // Texts only: no index moves, so nothing runs and nothing is written.
    QList<QComboBox *> combos{page->comboBox_currentLimitThreshold,
                              page->deviceConfigDock->comboBox_currentLimitThreshold_deviceConfig};
    if (page->coefficientEditor)
        combos << page->coefficientEditor->comboBox_currentLimitThreshold;
    for (QComboBox *combo : combos) {
        if (isQP7320<P>()) {
            combo->setItemText(2, pageText(page->itemTexts[2]));
            combo->setItemText(3, pageText(page->itemTexts[3]));
            combo->setItemText(0, pageText(page->itemTexts[0]));
            combo->setItemText(1, pageText(page->itemTexts[1]));
        } else {
            combo->setItemText(0, pageText(page->itemTexts[0]));
            combo->setItemText(1, pageText(page->itemTexts[2]));
        }
    }

    if (page->hasChip())
        page->readDeviceSettingsFromBoard(1);

    // The (hidden) breaker boxes offer the thresholds of the range the dock holds now, read
    // from the device or the form's first: the form's own items belong to no range, and only a
    // later change of range would relabel them. Texts only, so nothing is written.
    QComboBox *dockBreaker = page->deviceConfigDock->comboBox_circuitBreakerThreshold_deviceConfig;
    const std::vector<double> &heldRange =
        currentLimitTable(page, page->deviceConfigDock->comboBox_currentLimitThreshold_deviceConfig);
    relabelBreakerItems(page, heldRange, page->comboBox_circuitBreakerThreshold);
    relabelBreakerItems(page, heldRange, dockBreaker);

    // Connected after the read-back, so that showing the device's settings writes nothing
    // back to it. The dock's choice has one handler, set_deviceSettings(): it writes, and only
    // then brings the design and the coefficient editor along, so that nothing follows a
    // setting the chip refused.
    const Qt::ConnectionType once = Qt::UniqueConnection;
    QComboBox *dockLimit = page->deviceConfigDock->comboBox_currentLimitThreshold_deviceConfig;
    QObject::connect(page->comboBox_currentLimitThreshold, SIGNAL(currentIndexChanged(int)), page,
                     SLOT(currentLimitThresholdChanged(int)), once);
    QObject::connect(dockLimit, SIGNAL(currentIndexChanged(int)), page, SLOT(set_deviceSettings()), once);
    if (page->coefficientEditor) {
        QObject::connect(page->coefficientEditor->comboBox_currentLimitThreshold, SIGNAL(currentIndexChanged(int)),
                         page, SLOT(currentLimitThresholdChanged(int)), once);
        QObject::connect(page->coefficientEditor->pushButtonDefaultValues, SIGNAL(clicked()), page,
                         SLOT(restoreDesignCoefficients()), once);
        if (page->hasChip())
            QObject::connect(page->coefficientEditor, SIGNAL(updated()), page, SLOT(loadCoeffInfo()), once);
    }

    // Every change below runs the design slots wired to its box, as a user's edit would.
    page->doubleSpinBox_maxLoadCurrent->setValue(7.5 * double(page->maxLoadCurrentScale));
    page->doubleSpinBox_outputLoadCap->setValue(660.0);
    page->doubleSpinBox_fetRdson->setValue(1.2);
    setRange(page->doubleSpinBox_inputVoltage, page->vinMin, page->vinMax, page->vinNominal);
    QDoubleSpinBox *uvlo = page->doubleSpinBox_uvloThreshold;
    uvlo->setMinimum(page->vinMin);
    uvlo->setMaximum(page->vinNominal);
    uvlo->setValue(uvlo->minimum());
    setRange(page->doubleSpinBox_uvloHysteresis, 0.0, page->vinMax, 0.23);
    setRange(page->doubleSpinBox_ovloThreshold, page->vinNominal, page->vinMax, 15.2);
    setRange(page->doubleSpinBox_ovloHysteresis, 0.0, page->vinMax, 1.15);
    setRange(page->doubleSpinBox_pgdThreshold, page->vinMin, page->vinNominal, 10.8);
    QDoubleSpinBox *pgdHysteresis = page->doubleSpinBox_pgdHysteresis;
    pgdHysteresis->setMinimum(0.01);
    pgdHysteresis->setMaximum(page->doubleSpinBox_pgdThreshold->maximum() - page->doubleSpinBox_pgdThreshold->minimum());
    pgdHysteresis->setValue(0.54);
    setRange(page->doubleSpinBox_pgdPullupVoltage, page->pgdPullupVoltageMinimum, page->pgdPullupVoltageMaximum,
             page->pgdPullupVoltageMaximum);
    setRange(page->doubleSpinBox_maxAuxVoltage, page->vauxFullScale, page->maxAuxVoltageLimit,
             page->maxAuxVoltageLimit);
    page->doubleSpinBox_maxAuxVoltage->setToolTip(
        QStringLiteral("Min: >=") + QString::number(double(page->vauxFullScale), 'g', 6) +
        QStringLiteral(", Max: <=") + QString::number(double(page->maxAuxVoltageLimit), 'g', 6));

    firstGenPageSetup::runDesignCalculators(page);

    page->pmbusAddressChanged(page->comboBox_pmbusAddress->currentIndex());

    if (page->hasChip()) {
        page->updateCoeffStore();
        page->loadCoeffInfo();
        page->senseResistorFromBoard = true;
    }
}

// The fault timeout the timer capacitor gives must outlast the no-load turn-on, or the chip
// times out while it charges the load.
template <class P>
void checkDesignValuesImpl(P *page)
{
    const double ct = page->doubleSpinBox_ct->value();
    const double turnOn = page->doubleSpinBox_noLoadTurnOnTime->value();
    const double timeout = ct / double(page->timerCapacitorFactor) / 1000.0;
    if (turnOn >= timeout)
        setTextColorRed(page->label_faultTimeoutPeriod);
    else
        setTextColorBlack(page->label_faultTimeoutPeriod);
}

template <class P>
void currentLimitThresholdChangedImpl(P *page, int index)
{
    // The dock's handler runs from here: in placed mode the DEVICE_SETUP write and, once the
    // chip took it, its twin back to this index, a no-op by then. When the chip refused the
    // write, every choice shows the chip's setting again, the dock's too, and the design stays
    // on that setting's table; when the adapter failed it, the page's record still holds the
    // setting the chip was known to hold, and the choices go back on it once the change has run
    // its course.
    QComboBox *dock = page->deviceConfigDock->comboBox_currentLimitThreshold_deviceConfig;
    dock->setCurrentIndex(index);
    if (dock->currentIndex() != index || !page->holdsChosenSetup(&firstGenDeviceSetup::Items::currentLimit, index))
        return;

    relabelBreakerItems(page, currentLimitTable(page, page->comboBox_currentLimitThreshold),
                        page->comboBox_circuitBreakerThreshold);

    if constexpr (isQP7320<P>()) {
        if (page->rangeItem)
            page->rangeItem->setData(graphicsItem::StateKey, index % 2 + 1);
    }
    // A new state in the item data schedules no repaint of its own: redraw the scene.
    if (QGraphicsScene *scene = page->graphicsView->scene())
        scene->update(QRectF());

    proposeSenseResistor(page);

    page->updateMinCurrentLimit();
    page->updateTypCurrentLimit();
    page->updateMaxCurrentLimit();
    page->checkDesignValues();
    page->updateCoeffStore();
    if (page->hasChip())
        page->loadCoeffInfo();
}

template <class P>
void currentLimitThresholdChangedDeviceConfigImpl(P *page, int index)
{
    // Run by the dock's handler once the chip took the choice, or by a read-back of the chip.
    page->comboBox_currentLimitThreshold->setCurrentIndex(index);
    relabelBreakerItems(page, currentLimitTable(page, page->comboBox_currentLimitThreshold),
                        page->deviceConfigDock->comboBox_circuitBreakerThreshold_deviceConfig);
}

// The dock's current-limit choice has this one handler: first the write, then the design tool
// and the coefficient editor follow, in that order and from here alone. Only a setting the chip
// took reaches them; a refused one is put back in every choice before anything followed it, so
// the page goes on computing with the setting the chip has.
template <class P>
void setDeviceSettingsImpl(P *page)
{
    DockWidgetDeviceConfig *dock = page->deviceConfigDock;
    const int index = dock->comboBox_currentLimitThreshold_deviceConfig->currentIndex();
    // Choices set from the device show what it holds; writing them back would change nothing.
    if (page->hasChip()) {
        if (!page->settingsFromDevice && !page->writeDeviceSetup())
            return;
        page->comboBox_circuitBreakerThreshold->setCurrentIndex(
            dock->comboBox_circuitBreakerThreshold_deviceConfig->currentIndex());
    }
    page->currentLimitThresholdChanged_deviceConfig(index);
    if (page->coefficientEditor)
        page->coefficientEditor->comboBox_currentLimitThreshold->setCurrentIndex(index);
}

template <class P>
void showDisplayOptionsImpl(P *page)
{
    QDialog dialog(nullptr, Qt::WindowFlags());
    dialog.setModal(true);
    Ui_Dialog_displayOptions form;
    form.setupUi(&dialog);

    std::vector<QCheckBox *> unused{form.checkBox_ein, form.checkBox_vaux1, form.checkBox_vshunt,
                                    form.checkBox_voutMax, form.checkBox_voutMin};
    if (isQP7320<P>()) {
        unused.push_back(form.checkBox_aux_uv);
        unused.push_back(form.checkBox_aux_ov);
        unused.push_back(form.checkBox_vaux);
    }
    for (QCheckBox *box : unused)
        box->setVisible(false);

    const std::vector<firstGenPageSetup::DisplayRow> rows =
        firstGenPageSetup::blockViewDisplayRows(page, form, {page->label_vaux});

    // Lamps and read-outs the chip does not have: their boxes go, their widgets stay as they are.
    if (isQP7320<P>())
        firstGenPageSetup::runDisplayOptions(dialog, rows, {form.checkBox_ff, form.checkBox_pgd, form.checkBox_lo});
    else
        firstGenPageSetup::runDisplayOptions(dialog, rows,
                                             {form.checkBox_ff, form.checkBox_pgd, form.checkBox_lo,
                                              form.checkBox_vout, form.checkBox_uv_2});
}

} // namespace

// ---- QP7310StackedWidget -------------------------------------------------------------------

void QP7310StackedWidget::initDesignTool(const QString &name)
{
    initDesignToolImpl(this, name);
}

void QP7310StackedWidget::checkDesignValues()
{
    checkDesignValuesImpl(this);
}

void QP7310StackedWidget::currentLimitThresholdChanged(int index)
{
    currentLimitThresholdChangedImpl(this, index);
}

void QP7310StackedWidget::currentLimitThresholdChanged_deviceConfig(int index)
{
    currentLimitThresholdChangedDeviceConfigImpl(this, index);
}

void QP7310StackedWidget::set_deviceSettings()
{
    setDeviceSettingsImpl(this);
}

void QP7310StackedWidget::showDisplayOptions()
{
    showDisplayOptionsImpl(this);
}

// ---- QP7320StackedWidget -------------------------------------------------------------------

void QP7320StackedWidget::initDesignTool(const QString &name)
{
    initDesignToolImpl(this, name);
}

void QP7320StackedWidget::checkDesignValues()
{
    checkDesignValuesImpl(this);
}

void QP7320StackedWidget::currentLimitThresholdChanged(int index)
{
    currentLimitThresholdChangedImpl(this, index);
}

void QP7320StackedWidget::currentLimitThresholdChanged_deviceConfig(int index)
{
    currentLimitThresholdChangedDeviceConfigImpl(this, index);
}

void QP7320StackedWidget::set_deviceSettings()
{
    setDeviceSettingsImpl(this);
}

void QP7320StackedWidget::showDisplayOptions()
{
    showDisplayOptionsImpl(this);
}
