// The black-box record a chip latches at its last fault, for the chip pages of both
// generations: the one read of it, the register page's two boxes that show it, and its printout
// on standard output (the event log). Where one chip's record differs from another's, its page
// hands in the difference as data: a BlackBoxChip table.
#pragma once

#include <cmath>
#include <cstdint>

typedef int PMBusDeviceHandle;

class AlertHold;
class ChipHolds;
class RecordedScale;
class groupBoxBBTelemetry;
class groupBoxDiagnosticWord;

namespace readFailures {
class Run;
}

// A reader of the BLACK_BOX_READ block (E0h): write and read status, the handle, then the
// diagnostic word and IIN, the second voltage, VIN, PIN and TEMP.
typedef uint16_t (*BlackBoxBlockRead)(int *, int *, PMBusDeviceHandle, uint16_t *, float *, float *, float *,
                                      float *, float *);

// What sets one chip's black box apart.
struct BlackBoxChip
{
    // The record's reader. Its second value is the output voltage, converted with READ_VOUT's
    // coefficients, on every chip but the QP7310: that chip has no output voltage and records
    // its auxiliary voltage there, which only READ_VAUX's coefficients convert.
    BlackBoxBlockRead read;
    // The second value's line: "BB_VOUT_BLOCK: " or "BB_VAUX_BLOCK: ".
    const char *secondLabel;
    // What the word line puts between "BB_DIAGNOSTIC_WORD: " and the word in hexadecimal.
    const char *wordPrefix;
    // The diagnostic bits the printout names when set, each with its line; a set bit outside
    // them prints nothing. A bit means the same on every chip that has it.
    uint16_t namedBits;
};

// The record as it came back: the diagnostic word and IIN, the second voltage, VIN, PIN, TEMP.
struct BlackBoxRecord
{
    uint16_t word = 0;
    // NAN where the library could not convert a code (it had no coefficients for it).
    float values[5] = {NAN, NAN, NAN, NAN, NAN};
    // False while IIN and PIN are from an older current setting, or the page's record does not
    // know the one in force (RecordedScale::blackBoxInScale): their codes are in no scale the page
    // knows, and they are shown and printed as unknown.
    bool currentInScale = true;
};

// Reads the record once; false when the read did not come back, or came back short (the record
// is then left as it was). It tells no one: each read path tells its own run of failures.
bool readBlackBoxRecord(PMBusDeviceHandle handle, const BlackBoxChip &chip, const ChipHolds &holds,
                        RecordedScale &recorded, BlackBoxRecord *record);

// Prints a record: the start line, the diagnostic word, a line per named bit set, the five
// readings ("----" for one that is not known) and the end line.
void printBlackBoxRecord(const BlackBoxRecord &record, const BlackBoxChip &chip);

// Reads the record and prints it; run (the page's black-box run) hears whether the read came
// through. False when it did not: no record is printed then.
bool printBlackBox(PMBusDeviceHandle handle, const BlackBoxChip &chip, const ChipHolds &holds, RecordedScale &recorded,
                   readFailures::Run &run);

// The black box of a read tick that saw the alert line asserted: read on every such tick, and
// printed when the hold says it is news; run hears whether the read came through.
void reportAlertBlackBox(AlertHold &hold, PMBusDeviceHandle handle, const BlackBoxChip &chip, const ChipHolds &holds,
                         RecordedScale &recorded, readFailures::Run &run);

// The register page's black-box boxes, inside the status update's read tally (which hears of the
// read): when either is checked, one read of the record serves both, the diagnostic word to
// wordBox and the five values to valuesBox, each only while checked. A read that failed greys
// out the checked boxes, which keep what they showed; a value the library could not convert
// keeps its read-out greyed out; current and power from an older current setting show "-----".
void showBlackBoxBoxes(groupBoxDiagnosticWord *wordBox, groupBoxBBTelemetry *valuesBox, PMBusDeviceHandle handle,
                       const BlackBoxChip &chip, const ChipHolds &holds, RecordedScale &recorded);
