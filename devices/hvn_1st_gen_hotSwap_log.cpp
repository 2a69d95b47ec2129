// hvn_1st_gen_hotSwap: stopping the telemetry collection and writing its log.
#include "hvn_1st_gen_hotSwap.h"

#include "MainWindow.h"

void hvn_1st_gen_hotSwap::stopReadBoard()
{
}

void hvn_1st_gen_hotSwap::writeTelemetryLog()
{
}
