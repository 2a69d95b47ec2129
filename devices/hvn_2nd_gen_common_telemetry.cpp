// hvn_2nd_gen_common: the telemetry loop: read tick, plot tick, start, pause and stop.
#include "hvn_2nd_gen_common.h"

void hvn_2nd_gen_common::stopReadBoard()
{
    // placeholder
}

void hvn_2nd_gen_common::pauseReadBoard()
{
    Base::pauseReadBoard();
}

void hvn_2nd_gen_common::startReadBoard()
{
    Base::startReadBoard();
}

void hvn_2nd_gen_common::runDLL()
{
    // placeholder
}

void hvn_2nd_gen_common::plotData()
{
    // placeholder
}
