// hvn_2nd_gen_common: the telemetry log written when reading stops and the black-box readout.
#include "hvn_2nd_gen_common.h"

void hvn_2nd_gen_common::writeTelemetryLog()
{
    // placeholder
}

void hvn_2nd_gen_common::readBlackBox()
{
    // placeholder
}
