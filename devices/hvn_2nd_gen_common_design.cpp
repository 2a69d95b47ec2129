// hvn_2nd_gen_common: the second-generation design tool: its slots and calculators.
#include "hvn_2nd_gen_common.h"

// Provides the second-generation design tool's slots and calculators as empty bodies, so a call
// returns at once and leaves widgets, members and the device as they were. No method here calls
// another: a changed input does not set off a calculation, and the calculators can run in whatever
// order without affecting each other. Arguments, where there are some, are cast to void to silence
// the unused-parameter warning.
void hvn_2nd_gen_common::updateDeviceConfigUsingDesignTool()
{
    // placeholder
}

void hvn_2nd_gen_common::pmbusAddressChanged(int index)
{
    (void)index;
    // placeholder
}

void hvn_2nd_gen_common::showAddressTable()
{
    // placeholder
}

void hvn_2nd_gen_common::inputVoltageChanged()
{
    // placeholder
}

void hvn_2nd_gen_common::updateR1()
{
    // placeholder
}

void hvn_2nd_gen_common::maxLoadCurrentChanged()
{
    // placeholder
}

void hvn_2nd_gen_common::currentLimitRangeChanged(int index)
{
    (void)index;
    // placeholder
}

// Separate from currentLimitRangeChanged, and neither calls the other, so a change made through
// one is not passed on to the other.
void hvn_2nd_gen_common::currentLimitRangeChanged_deviceConfig(int index)
{
    (void)index;
    // placeholder
}

void hvn_2nd_gen_common::circuitBreakerThresholdChanged(int index)
{
    (void)index;
    // placeholder
}

void hvn_2nd_gen_common::circuitBreakerThresholdChanged_deviceConfig(int index)
{
    (void)index;
    // placeholder
}

void hvn_2nd_gen_common::rsChanged()
{
    // placeholder
}

// Receives the new value as an argument, while rsChanged receives none; the two signatures are not
// interchangeable in a direct call.
void hvn_2nd_gen_common::rsChanged_deviceConfig(double value)
{
    (void)value;
    // placeholder
}

void hvn_2nd_gen_common::fetRdsonChanged()
{
    // placeholder
}

void hvn_2nd_gen_common::maxFetPowerLimitChanged(double value)
{
    (void)value;
    // placeholder
}

void hvn_2nd_gen_common::uvloThresholdChanged(double value)
{
    (void)value;
    // placeholder
}

void hvn_2nd_gen_common::uvlohysteresisChanged()
{
    // placeholder
}

void hvn_2nd_gen_common::ovloThresholdChanged()
{
    // placeholder
}

void hvn_2nd_gen_common::ovlohysteresisChanged()
{
    // placeholder
}

void hvn_2nd_gen_common::doubleSpinBox_IinIoutThresholdChanged()
{
    // placeholder
}

void hvn_2nd_gen_common::faultBehaviorChanged()
{
    // placeholder
}

// The methods from here to the end take no argument and return nothing, so a caller cannot pick up
// a calculated number from the call.
void hvn_2nd_gen_common::updateRsPowerDissipation()
{
    // placeholder
}

void hvn_2nd_gen_common::updateFETPowerDissipation()
{
    // placeholder
}

void hvn_2nd_gen_common::updateRestartTime()
{
    // placeholder
}

void hvn_2nd_gen_common::updateDesignInputLimits()
{
    // placeholder
}

void hvn_2nd_gen_common::updateCircuitBreakerCurrent()
{
    // placeholder
}

void hvn_2nd_gen_common::updateCurrentLimitMaximum()
{
    // placeholder
}

// Applies no bound here: the threshold stays as it was, whatever the current limit is.
void hvn_2nd_gen_common::clampIinIoutThresholdToCurrentLimit()
{
    // placeholder
}

void hvn_2nd_gen_common::updateMinCurrentLimit()
{
    // placeholder
}

void hvn_2nd_gen_common::updateTypCurrentLimit()
{
    // placeholder
}

void hvn_2nd_gen_common::updateMaxCurrentLimit()
{
    // placeholder
}

void hvn_2nd_gen_common::updateCurrentLimitFromRs()
{
    // placeholder
}

void hvn_2nd_gen_common::updateMinPowerLimit()
{
    // placeholder
}

void hvn_2nd_gen_common::updateTypPowerLimit()
{
    // placeholder
}

void hvn_2nd_gen_common::updateMaxPowerLimit()
{
    // placeholder
}
