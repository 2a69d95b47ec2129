// The black-box record on standard output, the same for every hot-swap chip of both page
// generations.
#pragma once

typedef int PMBusDeviceHandle;

class HeldReadings;

// Reads the record the chip latched at its last fault and prints it: the diagnostic word
// (with "0x" when hexPrefix), a line per flag set, and the five latched readings; the current
// and power as "----" while they are from an older current setting (held). A read that did not
// come back prints no record; false then.
bool printBlackBox(PMBusDeviceHandle handle, bool hexPrefix, HeldReadings &held);
