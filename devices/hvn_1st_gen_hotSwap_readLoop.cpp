// hvn_1st_gen_hotSwap: one tick of the telemetry read loop.
#include "hvn_1st_gen_hotSwap.h"

void hvn_1st_gen_hotSwap::runDLL()
{
}

void hvn_1st_gen_hotSwap::appendSample(std::vector<double> &series, double value)
{
    Q_UNUSED(series);
    Q_UNUSED(value);
}
