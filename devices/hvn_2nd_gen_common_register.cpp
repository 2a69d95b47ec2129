// hvn_2nd_gen_common: the register page, device on/off, the one-shot commands and the
// pin-demo sampling.
#include "hvn_2nd_gen_common.h"

void hvn_2nd_gen_common::set_deviceOnOff()
{
    // placeholder
}

void hvn_2nd_gen_common::clearPinPeak()
{
    // placeholder
}

void hvn_2nd_gen_common::registerPageLoop()
{
    // placeholder
}

void hvn_2nd_gen_common::registerPageCLEAR_FAULTS()
{
    // placeholder
}

void hvn_2nd_gen_common::registerPageSTORE_USER_ALL()
{
    // placeholder
}

void hvn_2nd_gen_common::registerPageRESTORE_USER_ALL()
{
    // placeholder
}

void hvn_2nd_gen_common::registerPageUpdateIdInformation()
{
    Base::registerPageUpdateIdInformation();
}

void hvn_2nd_gen_common::registerPageCLEAR_PIN_PEAK()
{
    // placeholder
}

void hvn_2nd_gen_common::registerPageUpdateStatus()
{
    // placeholder
}

void hvn_2nd_gen_common::registerPageUpdateTelemetry()
{
    // placeholder
}

void hvn_2nd_gen_common::registerPage_OPERATIONbuttonChanged(bool checked)
{
    (void)checked;
    // placeholder
}

void hvn_2nd_gen_common::updatePinPlots()
{
    // placeholder
}

void hvn_2nd_gen_common::checkUpdateTelemetryButton()
{
    // placeholder
}

void hvn_2nd_gen_common::checkUpdateStatusButton()
{
    // placeholder
}
