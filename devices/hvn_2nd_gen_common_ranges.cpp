// hvn_2nd_gen_common: the command-range map from the chip's COEFFICIENTS replies, the limit
// boxes' ranges and values read back from the chip, and the energy conversion.
#include "hvn_2nd_gen_common.h"

void hvn_2nd_gen_common::buildCommandRangeMap()
{
    // placeholder
}

void hvn_2nd_gen_common::readAllDeviceSettings()
{
    // placeholder
}

void hvn_2nd_gen_common::readLimitRegistersToGui()
{
    // placeholder
}

void hvn_2nd_gen_common::reloadConfigurationToGui(bool fullReadBack)
{
    (void)fullReadBack;
    // placeholder
}

double hvn_2nd_gen_common::einRawToReal(double raw)
{
    (void)raw;
    return -1.0;
}
