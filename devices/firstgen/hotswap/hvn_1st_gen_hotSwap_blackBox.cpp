// hvn_1st_gen_hotSwap: the black-box printout on standard output.
#include "hvn_1st_gen_hotSwap.h"

#include <PMBusLib.h>

// The record's second value is the output voltage; the word is printed without "0x", and
// every diagnostic bit has its line.
const BlackBoxChip hvn_1st_gen_hotSwap::blackBoxChip = {PMBusGetQP7140_BLACK_BOX_READ, "BB_VOUT_BLOCK: ", "", 0xFFFF};

void hvn_1st_gen_hotSwap::readBlackBox()
{
    printBlackBox(deviceHandle, blackBoxChip, chipHolds, chipRecords, readRuns.blackBox);
}

void hvn_1st_gen_hotSwap::reportAssertedAlert()
{
    reportAlertBlackBox(alertHold, deviceHandle, blackBoxChip, chipHolds, chipRecords, readRuns.blackBox);
}
