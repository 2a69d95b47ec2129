// hvn_1st_gen_hotSwap: the black-box printout on standard output.
#include "hvn_1st_gen_hotSwap.h"

#include "blackBoxReadout.h"

void hvn_1st_gen_hotSwap::readBlackBox()
{
    printBlackBox(deviceHandle, false, heldReadings, readRuns.blackBox);
}

void hvn_1st_gen_hotSwap::reportAssertedAlert()
{
    reportAlertBlackBox(alertHold, deviceHandle, false, heldReadings, readRuns.blackBox);
}
