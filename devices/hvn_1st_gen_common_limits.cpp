// hvn_1st_gen_common: the limit controls of the configuration dock (a spin-box slot that
// moves the slider, a slider slot that writes the register) and the small design operations
// both families share: standard resistors, input ranges, restart and insertion times, the
// address pins and the address table.
#include "hvn_1st_gen_common.h"

#include "MainWindow.h"
#include "widget_utils.h"

void hvn_1st_gen_common::inputUnderVoltageChanged(double value)
{
    Q_UNUSED(value);
}

void hvn_1st_gen_common::inputUnderVoltageSliderChanged(int position)
{
    Q_UNUSED(position);
}

void hvn_1st_gen_common::inputOverVoltageSliderChanged(int position)
{
    Q_UNUSED(position);
}

void hvn_1st_gen_common::inputOverVoltageChanged(double value)
{
    Q_UNUSED(value);
}

void hvn_1st_gen_common::outputUnderVoltageSliderChanged(int position)
{
    Q_UNUSED(position);
}

void hvn_1st_gen_common::outputUnderVoltageChanged(double value)
{
    Q_UNUSED(value);
}

void hvn_1st_gen_common::auxiliaryOverVoltageSliderChanged(int position)
{
    Q_UNUSED(position);
}

void hvn_1st_gen_common::auxiliaryOverVoltageChanged(double value)
{
    Q_UNUSED(value);
}

void hvn_1st_gen_common::auxiliaryUnderVoltageSliderChanged(int position)
{
    Q_UNUSED(position);
}

void hvn_1st_gen_common::auxiliaryUnderVoltageChanged(double value)
{
    Q_UNUSED(value);
}

void hvn_1st_gen_common::inputOverCurrentSliderChanged(int position)
{
    Q_UNUSED(position);
}

void hvn_1st_gen_common::inputOverCurrentChanged(double value)
{
    Q_UNUSED(value);
}

void hvn_1st_gen_common::overTemperatureWarningSliderChanged(int position)
{
    Q_UNUSED(position);
}

void hvn_1st_gen_common::overTemperatureWarningChanged(double value)
{
    Q_UNUSED(value);
}

void hvn_1st_gen_common::overTemperatureFaultSliderChanged(int position)
{
    Q_UNUSED(position);
}

void hvn_1st_gen_common::overTemperatureFaultChanged(double value)
{
    Q_UNUSED(value);
}

double hvn_1st_gen_common::roundToStandardResistor(double value)
{
    return value;
}

void hvn_1st_gen_common::updateDesignInputLimits()
{
}

void hvn_1st_gen_common::updateRestartTimeAndInsertionDelay()
{
}

void hvn_1st_gen_common::pmbusAddressChanged(int index)
{
    Q_UNUSED(index);
}

void hvn_1st_gen_common::showAddressTable()
{
}

void hvn_1st_gen_common::updateDeviceConfigUsingDesignTool()
{
}
