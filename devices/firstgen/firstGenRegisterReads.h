// The register page reads the first-generation pages (hot-swap and system monitor) take
// alike: every read passes status variables, a read that fails greys out its read-out (the
// value it showed is no longer the chip's) and names itself to the tally of the round of reads it
// belongs to (readFailures::Tally), which tells the event log.
#pragma once

#include <cstdint>

class ChipHolds;
class RecordedScale;
class QDoubleSpinBox;
struct BlackBoxChip;
class Ui_DeviceStackedWidgetGrp1;

typedef int PMBusDeviceHandle;

namespace firstGenRegisterReads {

typedef long double (*RealRead)(int *, int *, PMBusDeviceHandle);
typedef uint16_t (*BlockRead)(int *, int *, PMBusDeviceHandle, uint16_t *, float *, float *, float *, float *,
                              float *);

void reportFailedRead(const char *what, int status);

// One DIRECT value into its read-out; a failed or unconverted read greys the read-out out.
// A value the library had no coefficients to convert with is no reading
// (telemetryReads::isReading); the library reports the missing coefficients itself.
void readReal(RealRead read, const char *what, PMBusDeviceHandle handle, QDoubleSpinBox *readOut);

// One telemetry block (diagnostic word, IIN, second value, VIN, PIN, TEMP). values[] comes in
// as what the read-outs show, so a value the library could not convert keeps its read-out as
// it is; a block that failed gives nothing at all (word and values stay as they came in).
bool readBlock(BlockRead read, const char *what, PMBusDeviceHandle handle, uint16_t *word, float values[5]);

// The averaged box: one time-aligned block read when all four are checked, otherwise the
// checked ones one by one (0xDD averages the chip's second value, VOUT or VAUX).
void readAveraged(Ui_DeviceStackedWidgetGrp1 *form, BlockRead averagedBlock, PMBusDeviceHandle handle);

// The immediate box's block read when every quantity in it is checked; false (and no read)
// when not, and the page reads the checked ones itself.
bool readImmediateBlock(Ui_DeviceStackedWidgetGrp1 *form, BlockRead immediateBlock, PMBusDeviceHandle handle);

// The aux/peak box: VAUX (where its read-out is read at all) and the peak input power, which
// shows "-----" while recorded holds it as recorded under another current setting, or the page's
// record (holds) does not know the setting in force.
void readVauxPeak(Ui_DeviceStackedWidgetGrp1 *form, bool readsVaux, PMBusDeviceHandle handle,
                  const ChipHolds &holds, const RecordedScale &recorded);

// The status boxes: STATUS_WORD, STATUS_INPUT, STATUS_CML, the diagnostic word, and the
// chip's black-box record, one read of which serves both its diagnostic-word and telemetry boxes
// (showBlackBoxBoxes). The record's current and power show "-----" while recorded holds them as
// recorded under another current setting (an old record), or holds does not know the setting.
void readStatusBoxes(Ui_DeviceStackedWidgetGrp1 *form, const BlackBoxChip &blackBox, PMBusDeviceHandle handle,
                     const ChipHolds &holds, RecordedScale &recorded);

} // namespace firstGenRegisterReads
