// hvn_2nd_gen_common: the configuration registers of the dock, field slots and composers.
#include "hvn_2nd_gen_common.h"

// Provides the second-generation page's field slots and the register composers as empty bodies: a
// call returns at once, changes no widget or member and writes no register. Arguments are cast to
// void, which has no effect beyond silencing the unused-parameter warning. No slot calls a
// composer, so changing a field and writing a register are not linked here and the order of calls
// does not matter.
void hvn_2nd_gen_common::comboBox_GPIOconfigWatchdogLatchGPIO1Changed(int index)
{
    (void)index;
    // placeholder
}

void hvn_2nd_gen_common::comboBox_GPIOconfigFunctionGPIO1Changed(int index)
{
    (void)index;
    // placeholder
}

void hvn_2nd_gen_common::comboBox_GPIOconfigWatchdogLatchGPIO0Changed(int index)
{
    (void)index;
    // placeholder
}

void hvn_2nd_gen_common::comboBox_GPIOconfigFunctionGPIO0Changed(int index)
{
    (void)index;
    // placeholder
}

void hvn_2nd_gen_common::warnOLDataConfigE9hChanged(int index)
{
    (void)index;
    // placeholder
}

// Takes the number itself rather than a list index; no range is checked, because the value is not
// used.
void hvn_2nd_gen_common::spinBox_addressAUXdeviceChanged(int value)
{
    (void)value;
    // placeholder
}

void hvn_2nd_gen_common::comboBox_AUXErrorCheckByteChanged(int index)
{
    (void)index;
    // placeholder
}

void hvn_2nd_gen_common::comboBox_AUXAddressByteChanged(int index)
{
    (void)index;
    // placeholder
}

void hvn_2nd_gen_common::comboBox_TelemetryTypeOutChanged(int index)
{
    (void)index;
    // placeholder
}

void hvn_2nd_gen_common::doubleSpinBox_IOUT_CAL_OFFSETChanged(double value)
{
    (void)value;
    // placeholder
}

void hvn_2nd_gen_common::numRetries_RegD9hChanged(int index)
{
    (void)index;
    // placeholder
}

void hvn_2nd_gen_common::Reg47hIout_OC_FaultResponseChanged(int index)
{
    (void)index;
    // placeholder
}

// Has no parameter, unlike its neighbours. Qt lets a slot take fewer arguments than the signal
// sends, so it can be connected to signals of differing types.
void hvn_2nd_gen_common::CBConfiguration_RegD9hChanged()
{
    // placeholder
}

void hvn_2nd_gen_common::sleepMode_RegE3hChanged(int index)
{
    (void)index;
    // placeholder
}

void hvn_2nd_gen_common::shortCycleMode_RegE3hChanged(int index)
{
    (void)index;
    // placeholder
}

void hvn_2nd_gen_common::MPPTMode_RegE3hChanged(int index)
{
    (void)index;
    // placeholder
}

void hvn_2nd_gen_common::triggeredAnalogMode_RegE3hChanged(int index)
{
    (void)index;
    // placeholder
}

void hvn_2nd_gen_common::AnalogOutputMode_RegE3hChanged(int index)
{
    (void)index;
    // placeholder
}

void hvn_2nd_gen_common::PrecisionCurrentLimit_RegE3hChanged(int index)
{
    (void)index;
    // placeholder
}

// Also without a parameter, so the caller passes no hint of which field changed.
void hvn_2nd_gen_common::cb_clRatio_RegE4hChanged()
{
    // placeholder
}

void hvn_2nd_gen_common::cbGlitchFilter_RegE4hChanged(int index)
{
    (void)index;
    // placeholder
}

void hvn_2nd_gen_common::doubleSpinBox_MOSFET_Dissipation_RegE4hChanged(double value)
{
    (void)value;
    // placeholder
}

void hvn_2nd_gen_common::response_RegEDhChanged(int index)
{
    (void)index;
    // placeholder
}

void hvn_2nd_gen_common::writeProtect_RegEFhChanged(int index)
{
    (void)index;
    // placeholder
}

void hvn_2nd_gen_common::doubleSpinBox_VinOnThresholdChanged(double value)
{
    (void)value;
    // placeholder
}

// The four composers from here on take no argument and return nothing, so a caller learns nothing
// about the outcome from the call itself.
void hvn_2nd_gen_common::writeGpioConfig()
{
    // placeholder
}

void hvn_2nd_gen_common::writeAuxSerialEnable()
{
    // placeholder
}

void hvn_2nd_gen_common::writeConversionMode()
{
    // placeholder
}

void hvn_2nd_gen_common::writePwrConfig()
{
    // placeholder
}
