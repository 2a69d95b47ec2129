// The event log's line for each bit of the black box's diagnostic word, by bit, as the tests
// expect to read them.
#pragma once

namespace blackboxtest {

inline const char *const bitLines[16] = {
    "Circuit Breaker Fault Detected - Diagnostic Word bit 0 set",
    "Communication Fault Detected - Diagnostic Word bit 1 set",
    "Over Temperature Fault Detected - Diagnostic Word bit 2 set",
    "Input Over Current/Over Power Fault Detected - Diagnostic Word bit 3 set",
    "Input Overvoltage Fault Detected - Diagnostic Word bit 4 set",
    "Input Undervoltage Fault Detected - Diagnostic Word bit 5 set",
    "Device Off - Diagnostic Word bit 6 set",
    "Configuration Preset - Diagnostic Word bit 7 set",
    "External FET Short Detected - Diagnostic Word bit 8 set",
    "Timer Latched Off - Diagnostic Word bit 9 set",
    "Over Temperature Warning Detected - Diagnostic Word bit 10 set",
    "PGOOD Bar Detected - Diagnostic Word bit 11 set",
    "Input Overvoltage Warning Detected - Diagnostic Word bit 12 set",
    "Input Undervoltage Warning Detected - Diagnostic Word bit 13 set",
    "Input Over Current/Over Power Warning Detected - Diagnostic Word bit 14 set",
    "Output Undervoltage Warning Detected - Diagnostic Word bit 15 set",
};

} // namespace blackboxtest
