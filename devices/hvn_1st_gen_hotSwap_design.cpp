// hvn_1st_gen_hotSwap: the design tool's component and limit calculators, and the slots
// that run them when a design input changes.
#include "hvn_1st_gen_hotSwap.h"

#include "MainWindow.h"
#include "widget_utils.h"

// Gives the hot-swap page its calculators and change slots as empty bodies: a call returns at
// once, reads no design input, stores no result and sends nothing to the device. No slot calls a
// calculator and no calculator calls another, so they share no state here and the order of calls
// makes no difference. The two slots that take an index discard it through Q_UNUSED, which does
// nothing but stop the unused-parameter warning.
void hvn_1st_gen_hotSwap::updateR1()
{
}

void hvn_1st_gen_hotSwap::updateR3()
{
}

void hvn_1st_gen_hotSwap::updateR4()
{
}

void hvn_1st_gen_hotSwap::updateR5()
{
}

void hvn_1st_gen_hotSwap::updateR6()
{
}

void hvn_1st_gen_hotSwap::updateRfb1()
{
}

void hvn_1st_gen_hotSwap::updateRfb2()
{
}

void hvn_1st_gen_hotSwap::updateRs()
{
}

void hvn_1st_gen_hotSwap::updateTimerCapacitor()
{
}

void hvn_1st_gen_hotSwap::updateRpwr()
{
}

void hvn_1st_gen_hotSwap::updateMinPowerLimit()
{
}

void hvn_1st_gen_hotSwap::updateTypPowerLimit()
{
}

void hvn_1st_gen_hotSwap::updateMaxPowerLimit()
{
}

void hvn_1st_gen_hotSwap::updateFETPowerDissipation()
{
}

void hvn_1st_gen_hotSwap::inputVoltageChanged()
{
}

void hvn_1st_gen_hotSwap::pgdPullupVoltageChanged()
{
}

void hvn_1st_gen_hotSwap::maxVauxChanged()
{
}

void hvn_1st_gen_hotSwap::outputLoadCapcitanceChanged()
{
}

void hvn_1st_gen_hotSwap::rsChanged()
{
}

void hvn_1st_gen_hotSwap::fetRdsonChanged()
{
}

void hvn_1st_gen_hotSwap::maxFetPowerLimitChanged()
{
}

void hvn_1st_gen_hotSwap::uvloThresholdChanged()
{
}

void hvn_1st_gen_hotSwap::uvlohysteresisChanged()
{
}

void hvn_1st_gen_hotSwap::ovloThresholdChanged()
{
}

void hvn_1st_gen_hotSwap::ovlohysteresisChanged()
{
}

void hvn_1st_gen_hotSwap::pgdThresholdChanged()
{
}

void hvn_1st_gen_hotSwap::pgdhysteresisChanged()
{
}

void hvn_1st_gen_hotSwap::faultRetryDelayChanged()
{
}

// The index is not looked at, so -1 and a valid index end the same way.
void hvn_1st_gen_hotSwap::faultBehaviorChanged(int index)
{
    Q_UNUSED(index);
}

void hvn_1st_gen_hotSwap::r1Changed()
{
}

void hvn_1st_gen_hotSwap::r3Changed()
{
}

void hvn_1st_gen_hotSwap::rfb1Changed()
{
}

void hvn_1st_gen_hotSwap::minPowerLimitChanged()
{
}

void hvn_1st_gen_hotSwap::minCurrentLimitChanged()
{
}

void hvn_1st_gen_hotSwap::recalculateResistorComponents()
{
}

// Like faultBehaviorChanged, it discards its index without a range check, so nothing here depends
// on the value passed.
void hvn_1st_gen_hotSwap::circuitBreakerThresholdChanged_deviceConfig(int index)
{
    Q_UNUSED(index);
}
