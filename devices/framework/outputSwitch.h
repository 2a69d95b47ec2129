// Switching a chip's output with OPERATION, which the register page's OPERATION button and
// the block view's on/off button of both page generations do alike, and showing what the page's
// record holds of OPERATION on every control that shows the output state.
#pragma once

#include <cstdint>
#include <optional>

class ChipHolds;
class HeldControls;
class QGroupBox;
class QLabel;
class QToolButton;
class Ui_groupBoxOutputControl;

typedef int PMBusDeviceHandle;

// OPERATION's code, as the page's record keeps it.
const uint8_t OperationCommand = 0x01;

// The widgets that show whether the output is on: the chip box's tint, the "OFF" marker and
// the on/off button, whose icon and tool tip name what a click does next; and the register
// page's OPERATION button and its text.
struct OutputStateView
{
    QLabel *offLabel;
    QGroupBox *chipBox;
    QToolButton *onOffButton;
    Ui_groupBoxOutputControl *registerPage;
};

// The view shows what the record holds of OPERATION, now and whenever that changes: on, off,
// or neither while the page has not read it or the chip holds neither (margins, soft-off). The
// register page's button and text take no input and show nothing until OPERATION was read
// (held); the on/off button stays usable, since its click reads OPERATION before it acts.
void showsOutput(ChipHolds &record, HeldControls &held, const OutputStateView &view);

// Reads OPERATION into the record, nothing written. A read that fails says so on standard
// error and to the read tally it runs in, and leaves the record as it was.
std::optional<uint8_t> readOutputOfChip(PMBusDeviceHandle handle, ChipHolds &record);

// Writes OPERATION (the chip's record holds what it took), then reads OPERATION back into the
// record and the event log. A write that did not go through says so and gives false.
// hexPrefix: log the value read back with "0x".
bool switchOutput(PMBusDeviceHandle handle, ChipHolds &record, bool on, bool hexPrefix);

// The on/off button: OPERATION is read first; an output that is off is switched on, one that is
// on is switched off. A state the page could not read, or any other state (margins, soft-off),
// is not a toggle button's to override: it fails.
void toggleOutput(PMBusDeviceHandle handle, ChipHolds &record, bool hexPrefix);

// The register page's OPERATION button: the switch it asks for, written without reading first;
// the button and its text then show what the record holds.
void operationButtonChanged(PMBusDeviceHandle handle, ChipHolds &record, const OutputStateView &view, bool checked,
                            bool hexPrefix);

// What OPERATION says of the output now, read without writing into the record (and so into the
// view): for a switch the adapter failed, which it may have carried out all the same.
void showOutputOfChip(PMBusDeviceHandle handle, ChipHolds &record);
