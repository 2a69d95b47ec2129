// hvn_2nd_gen_common: device initialisation at placement (coefficients, every register into
// the dock and the design tool, the device-setup wiring, the page's actions).
#include "hvn_2nd_gen_common.h"

void hvn_2nd_gen_common::initializeDeviceAndGUI()
{
    // placeholder
}

void hvn_2nd_gen_common::initDeviceGui(const QString &model)
{
    (void)&model;
    // placeholder
}
