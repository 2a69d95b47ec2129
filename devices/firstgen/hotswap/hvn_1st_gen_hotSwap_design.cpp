// hvn_1st_gen_hotSwap: the design tool's component and limit calculators, and the slots
// that run them when a design input changes.
//
// The calculators talk to each other only through the design page's boxes: a calculator
// writes its result box, the box's value change runs the slots wired to it, and so on. A box
// given the value it already holds emits nothing, which is what ends every chain.
#include "hvn_1st_gen_hotSwap.h"

#include "MainWindow.h"
#include "graphicsItem.h"
#include "widget_utils.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGraphicsScene>
#include <QGraphicsView>

#include <cmath>

namespace {

// A chip constant of 0 (or a threshold sitting on its reference) would put an infinity or a
// NaN into a result box, which the box turns into its maximum or worse. Such a result is
// no component value at all: the box keeps what it shows.
void setIfFinite(QDoubleSpinBox *box, double value)
{
    if (std::isfinite(value))
        box->setValue(value);
}

} // namespace

void hvn_1st_gen_hotSwap::updateR1()
{
    if (uvloHysteresisCurrent == 0.0) {
        doubleSpinBox_r1->setValue(0.0);
        return;
    }
    setIfFinite(doubleSpinBox_r1, roundToStandardResistor(doubleSpinBox_uvloHysteresis->value() /
                                                          uvloHysteresisCurrent / 1000.0));
}

void hvn_1st_gen_hotSwap::updateR3()
{
    setIfFinite(doubleSpinBox_r3, roundToStandardResistor(doubleSpinBox_ovloHysteresis->value() /
                                                          (1000.0 * ovloHysteresisCurrent)));
}

void hvn_1st_gen_hotSwap::updateR4()
{
    const double r3 = doubleSpinBox_r3->value();
    setIfFinite(doubleSpinBox_r4,
                roundToStandardResistor(ovloReferenceVoltage * r3 /
                                        (doubleSpinBox_ovloThreshold->value() - ovloReferenceVoltage)));
}

void hvn_1st_gen_hotSwap::updateR5()
{
    const double reference = auxReferenceVoltage;
    const double maxAux = doubleSpinBox_maxAuxVoltage->value();
    // Up to the reference the auxiliary input needs no divider.
    if (reference >= maxAux) {
        doubleSpinBox_r5->setValue(0.0);
        return;
    }
    const double r6 = doubleSpinBox_r6->value();
    setIfFinite(doubleSpinBox_r5, roundToStandardResistor(r6 * (maxAux - reference) / reference));
}

void hvn_1st_gen_hotSwap::updateR6()
{
    // Without a divider R6 only has to load the pin lightly; with one it is the divider's
    // 10 kΩ foot.
    const double reference = auxReferenceVoltage;
    doubleSpinBox_r6->setValue(reference >= doubleSpinBox_maxAuxVoltage->value() ? 10000.0 : 10.0);
}

void hvn_1st_gen_hotSwap::updateRfb1()
{
    setIfFinite(doubleSpinBox_rfb1, roundToStandardResistor(doubleSpinBox_pgdHysteresis->value() /
                                                            pgdHysteresisCurrent / 1000.0));
    updateRfb2();
}

void hvn_1st_gen_hotSwap::updateRfb2()
{
    const double threshold = doubleSpinBox_pgdThreshold->value();
    if (threshold == pgdReferenceVoltage)
        return;
    const double rfb1 = doubleSpinBox_rfb1->value();
    setIfFinite(doubleSpinBox_rfb2, roundToStandardResistor(pgdReferenceVoltage * rfb1 /
                                                            (threshold - pgdReferenceVoltage)));
}

void hvn_1st_gen_hotSwap::updateRs()
{
    doubleSpinBox_rs->setValue(roundToStandardResistor(doubleSpinBox_actualRs->value()));
    updateCoeffStore();
}

void hvn_1st_gen_hotSwap::updateTimerCapacitor()
{
    const double factor = faultTimerCapFactor;
    doubleSpinBox_ct->setValue(doubleSpinBox_faultTimeoutPeriod->value() * factor * 1000.0);
    // Show the timeout the capacitor really gives: CT has one decimal, so the timeout the
    // user typed may not be reachable exactly. A new timeout starts this slot's chain again.
    setIfFinite(doubleSpinBox_faultTimeoutPeriod, doubleSpinBox_ct->value() / factor / 1000.0);
    updateRestartTimeAndInsertionDelay();
}

// RPWR and Rs set the current and power limits: all six follow them (the chip page computes
// the current limits, this page the power limits).
static void updateCurrentAndPowerLimits(hvn_1st_gen_hotSwap *page)
{
    page->updateMinCurrentLimit();
    page->updateTypCurrentLimit();
    page->updateMaxCurrentLimit();
    page->updateMinPowerLimit();
    page->updateMaxPowerLimit();
    page->updateTypPowerLimit();
}

void hvn_1st_gen_hotSwap::updateRpwr()
{
    const double rs = doubleSpinBox_rs->value() / 1000.0;  // ohms
    // The maximum-power formula solved for RPWR, so that the maximum power limit is the
    // MOSFET power limit the user entered.
    const double x = powerLimitGainMax * rs *
                     (doubleSpinBox_maxFetPowerLimit->value() -
                      doubleSpinBox_inputVoltage->value() * powerLimitVinGain / rs) /
                     1000.0;
    // Cut, not rounded: a larger RPWR would let the MOSFET take more than its limit.
    setIfFinite(doubleSpinBox_rpwr, roundToStandardResistor(std::floor(100.0 * x) / 100.0));

    updateCurrentAndPowerLimits(this);

    updateSOAprofile();
}

// (rpwr × 1000 / gain + Vin × VinGain) / Rs, with the standard RPWR and Rs the board carries,
// for the chip's lowest, typical or highest power-limit gain.
static void showPowerLimit(hvn_1st_gen_hotSwap *page, QDoubleSpinBox *box, double gain)
{
    const double rs = page->doubleSpinBox_rs->value();
    setIfFinite(box, (page->doubleSpinBox_rpwr->value() * 1000.0 / gain +
                      page->doubleSpinBox_inputVoltage->value() * page->powerLimitVinGain) /
                         (rs / 1000.0));
}

void hvn_1st_gen_hotSwap::updateMinPowerLimit()
{
    showPowerLimit(this, doubleSpinBox_minPowerLimit, powerLimitGainMin);
}

void hvn_1st_gen_hotSwap::updateTypPowerLimit()
{
    showPowerLimit(this, doubleSpinBox_typPowerLimit, powerLimitGainTyp);
}

void hvn_1st_gen_hotSwap::updateMaxPowerLimit()
{
    showPowerLimit(this, doubleSpinBox_maxPowerLimit, powerLimitGainMax);
}

void hvn_1st_gen_hotSwap::updateFETPowerDissipation()
{
    const double current = doubleSpinBox_maxLoadCurrent->value();
    doubleSpinBox_fetPower->setValue(current * current * doubleSpinBox_fetRdson->value() / 1000.0);
}

// ---- Slots of the design inputs ----------------------------------------------------------

void hvn_1st_gen_hotSwap::inputVoltageChanged()
{
    updateDesignInputLimits();
    // RPWR and the power limits both carry the Vin term: a board built for another input
    // voltage needs another RPWR, or it limits at another power than the MOSFET's.
    updateRpwr();
    updateNoLoadTurnOnTime();
    checkDesignValues();
    updateSOAprofile();
}

void hvn_1st_gen_hotSwap::pgdPullupVoltageChanged()
{
    updateRpg();
    checkDesignValues();
}

void hvn_1st_gen_hotSwap::maxVauxChanged()
{
    updateR6();
    updateR5();
    // The auxiliary divider scales the auxiliary readings and limits.
    updateCoeffStore();
    checkDesignValues();
}

void hvn_1st_gen_hotSwap::outputLoadCapcitanceChanged()
{
    updateNoLoadTurnOnTime();
    checkDesignValues();
}

void hvn_1st_gen_hotSwap::rsChanged()
{
    updateRs();
    updateRpwr();
    updateRsPowerDissipation();
    // The sense resistor scales the current and power limits the dock shows; only a placed
    // device has a dock whose boxes were set up from the coefficients.
    if (hasChip())
        loadCoeffInfo();
    updateCurrentAndPowerLimits(this);
    checkDesignValues();
}

void hvn_1st_gen_hotSwap::fetRdsonChanged()
{
    updateFETPowerDissipation();
    checkDesignValues();
}

void hvn_1st_gen_hotSwap::maxFetPowerLimitChanged()
{
    updateRpwr();
    updateMinPowerLimit();
    updateTypPowerLimit();
    updateMaxPowerLimit();
    checkDesignValues();
}

void hvn_1st_gen_hotSwap::uvloThresholdChanged()
{
    updateDesignInputLimits();
    updateR2();
    checkDesignValues();
}

void hvn_1st_gen_hotSwap::uvlohysteresisChanged()
{
    updateDesignInputLimits();
    updateR1();
    updateR2();
    checkDesignValues();
}

void hvn_1st_gen_hotSwap::ovloThresholdChanged()
{
    updateDesignInputLimits();
    updateR4();
    checkDesignValues();
}

void hvn_1st_gen_hotSwap::ovlohysteresisChanged()
{
    updateR3();
    updateDesignInputLimits();
    checkDesignValues();
}

void hvn_1st_gen_hotSwap::pgdThresholdChanged()
{
    updateDesignInputLimits();
    updateRfb2();
    checkDesignValues();
}

void hvn_1st_gen_hotSwap::pgdhysteresisChanged()
{
    updateRfb1();
    updateDesignInputLimits();
    checkDesignValues();
}

void hvn_1st_gen_hotSwap::faultRetryDelayChanged()
{
    updateTimerCapacitor();
    checkDesignValues();
    checkSOAfaultTimeout();
}

void hvn_1st_gen_hotSwap::faultBehaviorChanged(int index)
{
    if (faultBehaviorItem)
        faultBehaviorItem->setData(graphicsItem::StateKey, index + 1);
    // The items' bounding rectangles do not cover what they draw: repaint everything.
    if (graphicsView->scene())
        graphicsView->scene()->update();
    checkDesignValues();
}

void hvn_1st_gen_hotSwap::r1Changed()
{
    updateR2();
}

void hvn_1st_gen_hotSwap::r3Changed()
{
    updateR4();
}

void hvn_1st_gen_hotSwap::rfb1Changed()
{
    updateRfb2();
}

void hvn_1st_gen_hotSwap::minPowerLimitChanged()
{
    updateNoLoadTurnOnTime();
}

void hvn_1st_gen_hotSwap::minCurrentLimitChanged()
{
    updateNoLoadTurnOnTime();
}

void hvn_1st_gen_hotSwap::recalculateResistorComponents()
{
    updateR1();
    updateR2();
    updateR3();
    updateR4();
    updateR6();
    updateR5();
    updateRfb1();
    updateRfb2();
    updateRpg();
    updateRs();
    updateRpwr();
}

void hvn_1st_gen_hotSwap::circuitBreakerThresholdChanged_deviceConfig(int index)
{
    // Run by the dock's handler once the chip took the choice, or by a read-back of the chip.
    comboBox_circuitBreakerThreshold->setCurrentIndex(index);
}
