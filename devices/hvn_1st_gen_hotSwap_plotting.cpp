// hvn_1st_gen_hotSwap: one tick of the plot timer.
#include "hvn_1st_gen_hotSwap.h"

#include "MainWindow.h"
#include "hvn_telemetry_plots.h"

void hvn_1st_gen_hotSwap::plotData()
{
}
