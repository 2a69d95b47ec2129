// The system monitor pages (QP7310StackedWidget, QP7320StackedWidget): the design calculators and
// the design slots.
//
// The calculators talk to each other only through the design page's boxes: a calculator writes
// its result box, the box's value change runs the slots wired to it, and so on. A box given the
// value it already holds emits nothing, which is what ends every chain. Both chips run the same
// template bodies; the QP7320 differs only in how the no-load turn-on time sets the fault timeout.
#include "QP7310StackedWidget.h"
#include "QP7320StackedWidget.h"

#include "MainWindow.h"
#include "groupBoxRegisterLimit.h"
#include "widget_utils.h"
#include "monitorChip.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QRectF>

#include <cmath>
#include <type_traits>
#include <vector>

using monitorChip::currentLimitTable;
using monitorChip::isQP7320;

namespace {

const uint8_t MFR_PIN_OP_WARN_LIMIT = 0xD4;

// What a result box shows for a result that cannot be computed (the box shows its maximum).
const double kUndefinedResult = 1e10;

// A zero divisor gives an infinity or a NaN, which is no component value: the box keeps what
// it shows rather than jumping to its maximum or to garbage.
void setIfFinite(QDoubleSpinBox *box, double value)
{
    if (std::isfinite(value))
        box->setValue(value);
}

template <class P>
void updateR1Impl(P *page)
{
    if (page->uvloHysteresisCurrent == 0.0) {
        page->doubleSpinBox_r1->setValue(0.0);
        return;
    }
    setIfFinite(page->doubleSpinBox_r1,
                page->roundToStandardResistor(page->doubleSpinBox_uvloHysteresis->value() /
                                              page->uvloHysteresisCurrent / 1000.0));
}

template <class P>
void updateR2Impl(P *page)
{
    const double r1 = page->doubleSpinBox_r1->value();
    const double threshold = page->doubleSpinBox_uvloThreshold->value();
    const double reference = page->thresholdReferenceVoltage;
    if (threshold - reference == 0.0) {
        page->doubleSpinBox_r2->setValue(kUndefinedResult);
        return;
    }
    setIfFinite(page->doubleSpinBox_r2, page->roundToStandardResistor(r1 * reference / (threshold - reference)));
}

template <class P>
void updateR3Impl(P *page)
{
    setIfFinite(page->doubleSpinBox_r3, page->roundToStandardResistor(page->doubleSpinBox_ovloHysteresis->value() /
                                                                      (1000.0 * page->ovloHysteresisCurrent)));
}

template <class P>
void updateR4Impl(P *page)
{
    const double r3 = page->doubleSpinBox_r3->value();
    const double threshold = page->doubleSpinBox_ovloThreshold->value();
    const double reference = page->ovloReferenceVoltage;
    setIfFinite(page->doubleSpinBox_r4, page->roundToStandardResistor(r3 * reference / (threshold - reference)));
}

// Up to the VAUX pin's full scale no divider is needed and R6 only loads the pin lightly;
// above it R6 is the divider's 10 kOhm foot.
template <class P>
void updateR6Impl(P *page)
{
    const double fullScale = page->vauxFullScale;
    page->doubleSpinBox_r6->setValue(page->doubleSpinBox_maxAuxVoltage->value() <= fullScale ? 10000.0 : 10.0);
}

template <class P>
void updateR5Impl(P *page)
{
    const double fullScale = page->vauxFullScale;
    const double maxAux = page->doubleSpinBox_maxAuxVoltage->value();
    if (fullScale >= maxAux) {
        page->doubleSpinBox_r5->setValue(0.0);
        return;
    }
    const double r6 = page->doubleSpinBox_r6->value();
    setIfFinite(page->doubleSpinBox_r5, page->roundToStandardResistor(r6 * (maxAux - fullScale) / fullScale));
}

template <class P>
void updateRfb1Impl(P *page)
{
    setIfFinite(page->doubleSpinBox_rfb1, page->roundToStandardResistor(page->doubleSpinBox_pgdHysteresis->value() /
                                                                        page->pgdHysteresisCurrent / 1000.0));
    page->updateRfb2();
}

template <class P>
void updateRfb2Impl(P *page)
{
    const double threshold = page->doubleSpinBox_pgdThreshold->value();
    const double reference = page->thresholdReferenceVoltage;
    if (threshold - reference == 0.0)
        return;
    const double rfb1 = page->doubleSpinBox_rfb1->value();
    setIfFinite(page->doubleSpinBox_rfb2, page->roundToStandardResistor(rfb1 * reference / (threshold - reference)));
}

template <class P>
void updateRpgImpl(P *page)
{
    const double current = page->pgdPullupCurrent;
    setIfFinite(page->doubleSpinBox_rpg,
                page->roundToStandardResistor(page->doubleSpinBox_pgdPullupVoltage->value() / current / 1000.0));
}

template <class P>
void updateRsImpl(P *page)
{
    page->doubleSpinBox_rs->setValue(page->roundToStandardResistor(page->doubleSpinBox_actualRs->value()));
    // The DIRECT coefficients of current and power follow the sense resistor.
    page->updateCoeffStore();
}

template <class P>
void updateRpwrImpl(P *page)
{
    const double rs = page->doubleSpinBox_rs->value();
    const double k = page->powerLimitFactor;
    const double rmax = page->maxPowerLimitRatio;
    const double x = rs * k * page->doubleSpinBox_maxFetPowerLimit->value() / rmax / 10.0;
    // Cut, not rounded: a larger RPWR would let the maximum power limit pass the one asked for.
    setIfFinite(page->doubleSpinBox_rpwr, page->roundToStandardResistor(std::floor(100.0 * x) / 100.0));

    page->updateMinCurrentLimit();
    page->updateTypCurrentLimit();
    page->updateMaxCurrentLimit();
    page->updateMinPowerLimit();
    page->updateMaxPowerLimit();
    page->updateTypPowerLimit();
}

template <class P>
void updateTimerCapacitorImpl(P *page)
{
    const double factor = page->timerCapacitorFactor;
    QDoubleSpinBox *timeout = page->doubleSpinBox_faultTimeoutPeriod;
    setIfFinite(page->doubleSpinBox_ct, timeout->value() * factor * 1000.0);
    // Show the timeout the capacitor really gives (CT keeps one decimal). A new timeout runs
    // this chain again from the box's slot until a write changes nothing.
    setIfFinite(timeout, page->doubleSpinBox_ct->value() / factor / 1000.0);
    page->updateRestartTimeAndInsertionDelay();
}

// k: 0 minimum, 1 typical, 2 maximum. The limits use the standard RS the board carries.
template <class P>
void updateCurrentLimitImpl(P *page, std::size_t k, QDoubleSpinBox *result)
{
    const std::vector<double> &table = currentLimitTable(page, page->comboBox_currentLimitThreshold);
    if (k >= table.size())
        return;
    setIfFinite(result, table[k] / page->doubleSpinBox_rs->value());
}

// 10 x Rpwr / (RS x k), the typical power limit, times ratio.
template <class P>
double powerLimitBase(P *page)
{
    const double k = page->powerLimitFactor;
    return 10.0 * page->doubleSpinBox_rpwr->value() / (page->doubleSpinBox_rs->value() * k);
}

template <class P>
void updateMinPowerLimitImpl(P *page)
{
    const double ratio = page->minPowerLimitRatio;
    setIfFinite(page->doubleSpinBox_minPowerLimit, powerLimitBase(page) * ratio);
}

template <class P>
void updateTypPowerLimitImpl(P *page)
{
    const double k = page->powerLimitFactor;
    setIfFinite(page->doubleSpinBox_typPowerLimit,
                10.0 * page->doubleSpinBox_rpwr->value() / page->doubleSpinBox_rs->value() / k);
}

template <class P>
void updateMaxPowerLimitImpl(P *page)
{
    setIfFinite(page->doubleSpinBox_maxPowerLimit, powerLimitBase(page) * 1.24);
}

template <class P>
void updateRsPowerDissipationImpl(P *page)
{
    const double current = page->doubleSpinBox_maxLoadCurrent->value();
    page->doubleSpinBox_rsPower->setValue(current * current * page->doubleSpinBox_rs->value() / 1000.0);
}

template <class P>
void updateFETPowerDissipationImpl(P *page)
{
    const double current = page->doubleSpinBox_maxLoadCurrent->value();
    page->doubleSpinBox_fetPower->setValue(current * current * page->doubleSpinBox_fetRdson->value() / 1000.0);
}

// Time to charge the load at the minimum power limit, then at the minimum current limit.
template <class P>
void updateNoLoadTurnOnTimeImpl(P *page)
{
    // Computed from the current limit the chip's setting gives: while the page has not read it the
    // time is none (the box shows none), and no fault timeout is raised for it.
    if (page->heldControls.state(page->doubleSpinBox_noLoadTurnOnTime) == ChipHolds::Shown::Unread)
        return;
    const double capacitance = page->doubleSpinBox_outputLoadCap->value();
    const double vin = page->doubleSpinBox_inputVoltage->value();
    const double power = page->doubleSpinBox_minPowerLimit->value();
    const double current = page->doubleSpinBox_minCurrentLimit->value();
    if (current == 0.0 || power == 0.0) {
        page->doubleSpinBox_noLoadTurnOnTime->setValue(kUndefinedResult);
        return;
    }
    const double time = (vin * vin * capacitance * 0.5 / power) / 1000.0 +
                        (power * capacitance * 0.5 / (current * current)) / 1000.0;

    // The change runs the fault-timeout chain at once (new CT, timeout snapped to it).
    QDoubleSpinBox *timeout = page->doubleSpinBox_faultTimeoutPeriod;
    if (isQP7320<P>() || time > timeout->value())
        timeout->setValue(time + 0.5 * timeout->singleStep());

    page->doubleSpinBox_noLoadTurnOnTime->setValue(time);
}

template <class P>
void maxLoadCurrentChangedImpl(P *page)
{
    const double load = page->doubleSpinBox_maxLoadCurrent->value();
    const std::vector<double> &table = monitorChip::proposalTable(page);
    // The current limits follow through rsChanged() when the proposal moves. With a device
    // placed Rs is the board's, which no design choice changes.
    if (load != 0.0 && table.size() > 1 && !page->senseResistorFromBoard)
        setIfFinite(page->doubleSpinBox_actualRs, table[1] / load);
    page->checkDesignValues();
}

template <class P>
void rsChangedImpl(P *page)
{
    page->updateRs();
    page->updateRpwr();
    page->updateRsPowerDissipation();
    // The sense resistor scales the current and power limits the dock shows.
    if (page->hasChip())
        page->loadCoeffInfo();
    page->updateMinCurrentLimit();
    page->updateTypCurrentLimit();
    page->updateMaxCurrentLimit();
    page->updateMinPowerLimit();
    page->updateMaxPowerLimit();
    page->updateTypPowerLimit();
    page->checkDesignValues();
}

template <class P>
void maxVauxChangedImpl(P *page)
{
    page->updateR6();
    page->updateR5();
    // The VAUX divider scales the auxiliary readings and limits.
    page->updateCoeffStore();
    page->checkDesignValues();
    if (page->hasChip())
        page->loadCoeffInfo();
}

template <class P>
void faultBehaviorChangedImpl(P *page)
{
    // A new state in the item data schedules no repaint of its own: redraw the scene.
    if (QGraphicsScene *scene = page->graphicsView->scene())
        scene->update(QRectF());
    page->checkDesignValues();
}

// Only the slider writes the register; the value box moves the slider.
template <class P>
void inputPowerSliderChangedImpl(P *page, int position)
{
    if (page->limitWithoutValue(MFR_PIN_OP_WARN_LIMIT))
        return;
    page->readScaleBeforeLimitWrite(page->deviceConfigDock->groupBox_inputOverPowerWarning->horizontalSlider, position);
    // The setting read just now may have left the page without the scale.
    if (page->limitWithoutValue(MFR_PIN_OP_WARN_LIMIT))
        return;
    groupBoxRegisterLimit *box = page->deviceConfigDock->groupBox_inputOverPowerWarning;
    setSpinBoxFromSlider(MFR_PIN_OP_WARN_LIMIT, page->deviceHandle, box, position);
    writeMfrPinOpWarnLimit(page->writes, page->deviceHandle, box->doubleSpinBox);
}

template <class P>
void inputPowerChangedImpl(P *page, double value)
{
    if (page->limitWithoutValue(MFR_PIN_OP_WARN_LIMIT))
        return;
    page->readScaleBeforeLimitWrite();
    if (page->limitWithoutValue(MFR_PIN_OP_WARN_LIMIT))
        return;
    setSliderFromValue(MFR_PIN_OP_WARN_LIMIT, page->deviceHandle, page->deviceConfigDock->groupBox_inputOverPowerWarning,
                       value);
}

} // namespace

// One body per chip for every calculator and slot; each forwards to its template above.
#define MONITOR_DESIGN_BODIES(Page)                                                                                  \
    void Page::updateR1() { updateR1Impl(this); }                                                                    \
    void Page::updateR2() { updateR2Impl(this); }                                                                    \
    void Page::updateR3() { updateR3Impl(this); }                                                                    \
    void Page::updateR4() { updateR4Impl(this); }                                                                    \
    void Page::updateR6() { updateR6Impl(this); }                                                                    \
    void Page::updateR5() { updateR5Impl(this); }                                                                    \
    void Page::updateRfb1() { updateRfb1Impl(this); }                                                                \
    void Page::updateRfb2() { updateRfb2Impl(this); }                                                                \
    void Page::updateRpg() { updateRpgImpl(this); }                                                                  \
    void Page::updateRs() { updateRsImpl(this); }                                                                    \
    void Page::updateRpwr() { updateRpwrImpl(this); }                                                                \
    void Page::updateTimerCapacitor() { updateTimerCapacitorImpl(this); }                                            \
    void Page::updateMinCurrentLimit() { updateCurrentLimitImpl(this, 0, doubleSpinBox_minCurrentLimit); }           \
    void Page::updateTypCurrentLimit() { updateCurrentLimitImpl(this, 1, doubleSpinBox_typCurrentLimit); }           \
    void Page::updateMaxCurrentLimit() { updateCurrentLimitImpl(this, 2, doubleSpinBox_maxCurrentLimit); }           \
    void Page::updateMinPowerLimit() { updateMinPowerLimitImpl(this); }                                              \
    void Page::updateTypPowerLimit() { updateTypPowerLimitImpl(this); }                                              \
    void Page::updateMaxPowerLimit() { updateMaxPowerLimitImpl(this); }                                              \
    void Page::updateRsPowerDissipation() { updateRsPowerDissipationImpl(this); }                                    \
    void Page::updateFETPowerDissipation() { updateFETPowerDissipationImpl(this); }                                  \
    void Page::updateNoLoadTurnOnTime() { updateNoLoadTurnOnTimeImpl(this); }                                        \
    void Page::inputVoltageChanged()                                                                                 \
    {                                                                                                                \
        updateDesignInputLimits();                                                                                   \
        updateNoLoadTurnOnTime();                                                                                    \
        checkDesignValues();                                                                                         \
    }                                                                                                                \
    void Page::maxVauxChanged() { maxVauxChangedImpl(this); }                                                        \
    void Page::maxLoadCurrentChanged() { maxLoadCurrentChangedImpl(this); }                                          \
    void Page::rsChanged() { rsChangedImpl(this); }                                                                  \
    void Page::uvloThresholdChanged()                                                                                \
    {                                                                                                                \
        updateDesignInputLimits();                                                                                   \
        updateR2();                                                                                                  \
        checkDesignValues();                                                                                         \
    }                                                                                                                \
    void Page::uvlohysteresisChanged()                                                                               \
    {                                                                                                                \
        updateDesignInputLimits();                                                                                   \
        updateR1();                                                                                                  \
        updateR2();                                                                                                  \
        checkDesignValues();                                                                                         \
    }                                                                                                                \
    void Page::ovloThresholdChanged()                                                                                \
    {                                                                                                                \
        updateDesignInputLimits();                                                                                   \
        updateR4();                                                                                                  \
        checkDesignValues();                                                                                         \
    }                                                                                                                \
    void Page::ovlohysteresisChanged()                                                                               \
    {                                                                                                                \
        updateR3();                                                                                                  \
        updateDesignInputLimits();                                                                                   \
        checkDesignValues();                                                                                         \
    }                                                                                                                \
    void Page::pgdThresholdChanged()                                                                                 \
    {                                                                                                                \
        updateDesignInputLimits();                                                                                   \
        updateRfb2();                                                                                                \
        checkDesignValues();                                                                                         \
    }                                                                                                                \
    void Page::pgdhysteresisChanged()                                                                                \
    {                                                                                                                \
        updateRfb1();                                                                                                \
        updateDesignInputLimits();                                                                                   \
        checkDesignValues();                                                                                         \
    }                                                                                                                \
    void Page::faultRetryDelayChanged()                                                                              \
    {                                                                                                                \
        updateTimerCapacitor();                                                                                      \
        checkDesignValues();                                                                                         \
    }                                                                                                                \
    void Page::recalculateResistorComponents()                                                                       \
    {                                                                                                                \
        updateR6();                                                                                                  \
        updateR5();                                                                                                  \
        updateRs();                                                                                                  \
    }                                                                                                                \
    void Page::faultBehaviorChanged(int) { faultBehaviorChangedImpl(this); }                                         \
    void Page::inputPowerSliderChanged(int position) { inputPowerSliderChangedImpl(this, position); }                \
    void Page::inputPowerChanged(double value) { inputPowerChangedImpl(this, value); }

MONITOR_DESIGN_BODIES(QP7310StackedWidget)
MONITOR_DESIGN_BODIES(QP7320StackedWidget)
