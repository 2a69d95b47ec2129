// hvn_2nd_gen_common: the warning and fault limit boxes of the configuration dock, one value
// slot and one slider slot per box.
#include "hvn_2nd_gen_common.h"

// The cast to void only marks the parameter as unused, which keeps the build quiet about it. The
// body touches no member, widget or register, and the same holds for the other slots here.
void hvn_2nd_gen_common::inputUnderVoltageWarningChanged(double value)
{
    (void)value;
    // placeholder
}

// A value slot takes the box's number as a double, a slider slot the handle's place as an int. The
// signal connected to each must carry an argument that converts to that type.
void hvn_2nd_gen_common::inputUnderVoltageWarningSliderChanged(int position)
{
    (void)position;
    // placeholder
}

void hvn_2nd_gen_common::inputOverVoltageWarningSliderChanged(int position)
{
    (void)position;
    // placeholder
}

void hvn_2nd_gen_common::inputOverVoltageWarningChanged(double value)
{
    (void)value;
    // placeholder
}

void hvn_2nd_gen_common::outputUnderVoltageWarningSliderChanged(int position)
{
    (void)position;
    // placeholder
}

void hvn_2nd_gen_common::outputUnderVoltageWarningChanged(double value)
{
    (void)value;
    // placeholder
}

void hvn_2nd_gen_common::inputOutputOverCurrentWarningSliderChanged(int position)
{
    (void)position;
    // placeholder
}

void hvn_2nd_gen_common::inputOutputOverCurrentWarningChanged(double value)
{
    (void)value;
    // placeholder
}

void hvn_2nd_gen_common::overTemperatureWarningSliderChanged(int position)
{
    (void)position;
    // placeholder
}

void hvn_2nd_gen_common::overTemperatureWarningChanged(double value)
{
    (void)value;
    // placeholder
}

void hvn_2nd_gen_common::inputUnderVoltageFaultChanged(double value)
{
    (void)value;
    // placeholder
}

void hvn_2nd_gen_common::inputUnderVoltageFaultSliderChanged(int position)
{
    (void)position;
    // placeholder
}

// Hysteresis has its own value and slider slots, separate from those of the fault threshold.
// Neither pair calls the other, so a change that concerns both has to be made in both.
void hvn_2nd_gen_common::inputUnderVoltageFaultHysteresisChanged(double value)
{
    (void)value;
    // placeholder
}

void hvn_2nd_gen_common::inputUnderVoltageFaultHysteresisSliderChanged(int position)
{
    (void)position;
    // placeholder
}

void hvn_2nd_gen_common::inputOverVoltageFaultChanged(double value)
{
    (void)value;
    // placeholder
}

void hvn_2nd_gen_common::inputOverVoltageFaultSliderChanged(int position)
{
    (void)position;
    // placeholder
}

void hvn_2nd_gen_common::inputOverVoltageFaultHysteresisChanged(double value)
{
    (void)value;
    // placeholder
}

void hvn_2nd_gen_common::inputOverVoltageFaultHysteresisSliderChanged(int position)
{
    (void)position;
    // placeholder
}

void hvn_2nd_gen_common::inputOutputOverCurrentFaultChanged(double value)
{
    (void)value;
    // placeholder
}

void hvn_2nd_gen_common::inputOutputOverCurrentFaultSliderChanged(int position)
{
    (void)position;
    // placeholder
}

void hvn_2nd_gen_common::inputOutputPowerFaultChanged(double value)
{
    (void)value;
    // placeholder
}

void hvn_2nd_gen_common::inputOutputPowerFaultSliderChanged(int position)
{
    (void)position;
    // placeholder
}

void hvn_2nd_gen_common::overTemperatureFaultSliderChanged(int position)
{
    (void)position;
    // placeholder
}

void hvn_2nd_gen_common::overTemperatureFaultChanged(double value)
{
    (void)value;
    // placeholder
}

// The argument is dropped here too, so the order in which this slot and its slider partner run
// makes no difference.
void hvn_2nd_gen_common::OP_OLChanged(double value)
{
    (void)value;
    // placeholder
}

void hvn_2nd_gen_common::OP_OLSliderChanged(int position)
{
    (void)position;
    // placeholder
}

void hvn_2nd_gen_common::OC_OLChanged(double value)
{
    (void)value;
    // placeholder
}

void hvn_2nd_gen_common::OC_OLSliderChanged(int position)
{
    (void)position;
    // placeholder
}

void hvn_2nd_gen_common::inputOutputPowerWarningSliderChanged(int position)
{
    (void)position;
    // placeholder
}

void hvn_2nd_gen_common::inputOutputPowerWarningChanged(double value)
{
    (void)value;
    // placeholder
}

// The on and off levels arrive through separate slots, and no check here compares one with the
// other.
void hvn_2nd_gen_common::inputPgoodOnChanged(double value)
{
    (void)value;
    // placeholder
}

void hvn_2nd_gen_common::inputPgoodOnSliderChanged(int position)
{
    (void)position;
    // placeholder
}

void hvn_2nd_gen_common::inputPgoodOffChanged(double value)
{
    (void)value;
    // placeholder
}

void hvn_2nd_gen_common::inputPgoodOffSliderChanged(int position)
{
    (void)position;
    // placeholder
}

void hvn_2nd_gen_common::inputVinOnChanged(double value)
{
    (void)value;
    // placeholder
}

void hvn_2nd_gen_common::inputVinOnSliderChanged(int position)
{
    (void)position;
    // placeholder
}
