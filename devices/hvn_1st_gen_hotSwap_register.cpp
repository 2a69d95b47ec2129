// hvn_1st_gen_hotSwap: the register page's telemetry and status reads.
#include "hvn_1st_gen_hotSwap.h"

void hvn_1st_gen_hotSwap::registerPageUpdateTelemetry()
{
}

void hvn_1st_gen_hotSwap::registerPageUpdateStatus()
{
}
