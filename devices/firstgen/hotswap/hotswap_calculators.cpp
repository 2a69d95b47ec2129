// The hot-swap pages' own component calculators: R2 of the UVLO divider, the power-good
// pull-up, the sense resistor's dissipation and the no-load turn-on time.
//
// Units as on the design page: V, kOhm (Rs in mOhm), A, W, uF, ms.

#include "QP7140StackedWidget.h"
#include "QP7140IStackedWidget.h"
#include "QP7240StackedWidget.h"
#include "QP7250StackedWidget.h"

#include <QDoubleSpinBox>
#include <QtGlobal>

#include <cmath>

namespace {

// Written for a result that has no value (a zero divisor); the read-only box shows its
// maximum, which the design check then judges.
constexpr double kUndefinedResult = 1e10;

// Lower resistor of the UVLO divider: R2 = R1 x V / (threshold - offset - V).
template <class P>
void updateR2Impl(P *page, double reference, double offset)
{
    const double r1 = page->doubleSpinBox_r1->value();
    const double divisor = page->doubleSpinBox_uvloThreshold->value() - offset - reference;
    if (divisor == 0.0) {
        page->doubleSpinBox_r2->setValue(kUndefinedResult);
        return;
    }
    const double r2 = page->roundToStandardResistor(r1 * reference / divisor);
    if (std::isfinite(r2))
        page->doubleSpinBox_r2->setValue(r2);
}

// Power-good pull-up: the pull-up voltage over the pin's pull-up current, in kOhm.
template <class P>
void updateRpgImpl(P *page)
{
    const double current = page->pgdPullupCurrent;
    const double rpg = page->roundToStandardResistor(page->doubleSpinBox_pgdPullupVoltage->value() / current / 1000.0);
    if (std::isfinite(rpg))
        page->doubleSpinBox_rpg->setValue(rpg);
}

// The sense resistor carries the maximum load current (not a current limit): I^2 x Rs.
template <class P>
void updateRsPowerDissipationImpl(P *page)
{
    const double current = page->doubleSpinBox_maxLoadCurrent->value();
    page->doubleSpinBox_rsPower->setValue(current * current * page->doubleSpinBox_rs->value() / 1000.0);
}

// Charging the load capacitance with no load: first at the power limit up to the input
// voltage, then the part spent at the current limit. A fault timeout shorter than that would
// trip on every start, so it is raised (never lowered) to just above the turn-on time.
template <class P>
void updateNoLoadTurnOnTimeImpl(P *page, QDoubleSpinBox *powerLimitBox, QDoubleSpinBox *currentLimitBox)
{
    // Computed from the current limit the chip's setting gives: while the page has not read it the
    // time is none (the box shows none), and no fault timeout is raised for it.
    if (page->heldControls.state(page->doubleSpinBox_noLoadTurnOnTime) == ChipHolds::Shown::Unread)
        return;
    const double capacitance = page->doubleSpinBox_outputLoadCap->value();
    const double vin = page->doubleSpinBox_inputVoltage->value();
    const double power = powerLimitBox->value();
    const double current = currentLimitBox->value();

    double time = kUndefinedResult;
    if (current != 0.0 && power != 0.0) {
        time = (vin * vin * capacitance * 0.5 / power) / 1000.0 +
               (power * capacitance * 0.5 / (current * current)) / 1000.0;

        QDoubleSpinBox *timeout = page->doubleSpinBox_faultTimeoutPeriod;
        // The change runs the fault-timeout chain, which comes back here with the new value.
        if (time > timeout->value())
            timeout->setValue(time + 0.5 * timeout->singleStep());
    }
    page->doubleSpinBox_noLoadTurnOnTime->setValue(time);
}

} // namespace

// ---- QP7140StackedWidget -------------------------------------------------------------------

void QP7140StackedWidget::updateR2()
{
    updateR2Impl(this, pgdReferenceVoltage, 0.0);
}

void QP7140StackedWidget::updateRpg()
{
    updateRpgImpl(this);
}

void QP7140StackedWidget::updateRsPowerDissipation()
{
    updateRsPowerDissipationImpl(this);
}

void QP7140StackedWidget::updateNoLoadTurnOnTime()
{
    updateNoLoadTurnOnTimeImpl(this, doubleSpinBox_minPowerLimit, doubleSpinBox_minCurrentLimit);
}

// ---- QP7140IStackedWidget ------------------------------------------------------------------

void QP7140IStackedWidget::updateR2()
{
    updateR2Impl(this, pgdReferenceVoltage, 0.0);
}

void QP7140IStackedWidget::updateRpg()
{
    updateRpgImpl(this);
}

void QP7140IStackedWidget::updateRsPowerDissipation()
{
    updateRsPowerDissipationImpl(this);
}

void QP7140IStackedWidget::updateNoLoadTurnOnTime()
{
    updateNoLoadTurnOnTimeImpl(this, doubleSpinBox_minPowerLimit, doubleSpinBox_minCurrentLimit);
}

// ---- QP7240StackedWidget -------------------------------------------------------------------

void QP7240StackedWidget::updateR2()
{
    updateR2Impl(this, uvloThresholdReference, uvloThresholdOffset);
}

void QP7240StackedWidget::updateRpg()
{
    updateRpgImpl(this);
}

void QP7240StackedWidget::updateRsPowerDissipation()
{
    updateRsPowerDissipationImpl(this);
}

void QP7240StackedWidget::updateNoLoadTurnOnTime()
{
    updateNoLoadTurnOnTimeImpl(this, doubleSpinBox_typPowerLimit, doubleSpinBox_typCurrentLimit);
}

// ---- QP7250StackedWidget -------------------------------------------------------------------

void QP7250StackedWidget::updateR2()
{
    updateR2Impl(this, uvloThresholdReference, uvloThresholdOffset);
}

void QP7250StackedWidget::updateRpg()
{
    // This chip's power-good output takes a fixed 10 kOhm pull-up, whatever the voltage.
    doubleSpinBox_rpg->setValue(10.0);
}

void QP7250StackedWidget::updateRsPowerDissipation()
{
    updateRsPowerDissipationImpl(this);
}

void QP7250StackedWidget::updateNoLoadTurnOnTime()
{
    updateNoLoadTurnOnTimeImpl(this, doubleSpinBox_typPowerLimit, doubleSpinBox_typCurrentLimit);
}
