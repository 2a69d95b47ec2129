// Switching a chip's output with OPERATION, which the register page's OPERATION button and
// the block view's on/off button of both page generations do alike.
#pragma once

class QGroupBox;
class QLabel;
class QToolButton;
class Ui_groupBoxOutputControl;

typedef int PMBusDeviceHandle;

// The widgets that show whether the output is on: the chip box's tint, the "OFF" marker and
// the on/off button, whose icon and tool tip name what a click does next.
struct OutputStateView
{
    QLabel *offLabel;
    QGroupBox *chipBox;
    QToolButton *onOffButton;
};

// Writes OPERATION and shows the output state it sets, then reads OPERATION back into the
// event log. A write that did not go through changes nothing on the page, says so and gives
// false. hexPrefix: log the value read back with "0x".
bool switchOutput(PMBusDeviceHandle handle, const OutputStateView &view, bool on, bool hexPrefix);

// The on/off button: an output that is off is switched on, one that is on is switched off.
// Any other state (margins, soft-off) is not a toggle button's to override: it fails.
void toggleOutput(PMBusDeviceHandle handle, const OutputStateView &view, bool hexPrefix);

// The register page's OPERATION button: its text follows the click; when the device does
// not take the switch, the button and its text go back to what they said before.
void operationButtonChanged(PMBusDeviceHandle handle, const OutputStateView &view,
                            Ui_groupBoxOutputControl *controls, bool checked, bool hexPrefix);

// What OPERATION says of the output now, shown without writing, with the register page's button
// and its text (controls) when given: for a switch the adapter failed, which it may have carried
// out all the same. A read that fails names itself in the read tally and changes nothing; a state
// other than on or off (margins, soft-off) leaves the view as it is.
void showOutputOfChip(PMBusDeviceHandle handle, const OutputStateView &view, Ui_groupBoxOutputControl *controls);
