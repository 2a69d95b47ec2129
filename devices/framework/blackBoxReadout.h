// The black-box record on standard output, the same for every hot-swap chip of both page
// generations.
#pragma once

#include <cstdint>

typedef int PMBusDeviceHandle;

class AlertHold;
class HeldReadings;

namespace readFailures {
class Run;
}

// The record the chip latched at its last fault: the diagnostic word and IIN, VOUT, VIN, PIN
// and TEMP; the current and power are NAN while they are from an older current setting.
struct BlackBoxRecord
{
    uint16_t word = 0;
    float values[5] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
};

// Reads the record; false when the read did not come back (the record is then left alone).
bool readBlackBoxRecord(PMBusDeviceHandle handle, HeldReadings &held, BlackBoxRecord *record);

// Prints a record: the diagnostic word (with "0x" when hexPrefix), a line per flag set, and
// the five readings, "----" for one that is not known.
void printBlackBoxRecord(const BlackBoxRecord &record, bool hexPrefix);

// Reads the record and prints it; run hears whether the read came through. False when it did
// not: no record is printed then.
bool printBlackBox(PMBusDeviceHandle handle, bool hexPrefix, HeldReadings &held, readFailures::Run &run);

// The black box of a read tick that saw the alert line asserted: read on every such tick, and
// printed when the hold says it is news.
void reportAlertBlackBox(AlertHold &hold, PMBusDeviceHandle handle, bool hexPrefix, HeldReadings &held,
                         readFailures::Run &run);
