// hvn_2nd_gen_common: the alert and GPIO masks, SAMPLES_FOR_AVG, DEVICE_SETUP and the
// read-back of the masks and configuration registers into the dock.
#include "hvn_2nd_gen_common.h"

void hvn_2nd_gen_common::set_SAMPLES_FOR_AVG_ToBoard(int unused)
{
    (void)unused;
    // placeholder
}

void hvn_2nd_gen_common::set_masking_ToBoard()
{
    // placeholder
}

void hvn_2nd_gen_common::set_GPIOmasking_ToBoard()
{
    // placeholder
}

void hvn_2nd_gen_common::set_deviceSettings()
{
    // placeholder
}

void hvn_2nd_gen_common::readMasksToGui()
{
    // placeholder
}

void hvn_2nd_gen_common::readConfigRegistersToGui()
{
    // placeholder
}
