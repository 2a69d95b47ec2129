// The system monitor pages (QP7310StackedWidget, QP7320StackedWidget): the register page's
// telemetry and status reads and the black-box readout.
//
// Both chips share one body per operation (templates over the page class); what differs is
// the second telemetry quantity (VAUX on the QP7310, VOUT on the QP7320), the block readers
// that scale it, and their black boxes (blackBoxReadout.h).
#include "QP7310StackedWidget.h"
#include "QP7320StackedWidget.h"

#include "firstGenRegisterReads.h"

#include "blackBoxReadout.h"
#include "groupBoxTelemetry.h"

#include <PMBusLib.h>

#include <QCheckBox>

using namespace firstGenRegisterReads;

namespace {

// What sets the two monitor chips apart on the register page.
struct MonitorRegisterChip
{
    BlockRead averagedBlock;
    BlockRead immediateBlock;
    RealRead secondValue;     // the single read behind checkBox_VOUT
    const char *secondValueName;
    bool readsAuxReadOut;     // the auxiliary read-out of the aux/peak box is shown and read
    BlackBoxChip blackBox;
};

// The monitors name the warnings, the communication fault and the over-temperature fault in
// their black-box printout; the QP7310 has no output voltage, so no output under-voltage warning
// (bit 15) either.
const MonitorRegisterChip qp7310Chip = {
    PMBusGetMfrScaled_AVG_BLOCK_READ,
    PMBusGetMfrScaled_BLOCK_READ,
    PMBusGetQP7140_READ_VAUX,
    "READ_VAUX",
    false,
    {PMBusGetMfrScaled_BLACK_BOX_READ, "BB_VAUX_BLOCK: ", "0x", 0x7406},
};

const MonitorRegisterChip qp7320Chip = {
    PMBusGetQP7140_AVG_BLOCK_READ,
    PMBusGetQP7140_BLOCK_READ,
    PMBusGetREAD_VOUT,
    "READ_VOUT",
    true,
    {PMBusGetQP7140_BLACK_BOX_READ, "BB_VOUT_BLOCK: ", "0x", 0xF406},
};

template <class P>
void updateTelemetry(P *page, const MonitorRegisterChip &chip)
{
    const PMBusDeviceHandle handle = page->deviceHandle;
    readFailures::Tally tally(page->readRuns.registerTelemetry);

    readAveraged(page, chip.averagedBlock, handle);

    groupBoxTelemetry *immediate = page->groupBox_registerPage_immediateTelemetry;
    if (!readImmediateBlock(page, chip.immediateBlock, handle)) {
        if (immediate->checkBox_IIN->isChecked())
            readReal(PMBusGetQP7140_MFR_READ_IIN, "MFR_READ_IIN", handle, immediate->doubleSpinBox_IIN);
        if (immediate->checkBox_VOUT->isChecked())
            readReal(chip.secondValue, chip.secondValueName, handle, immediate->doubleSpinBox_VOUT);
        if (immediate->checkBox_VIN->isChecked())
            readReal(PMBusGetREAD_VIN, "READ_VIN", handle, immediate->doubleSpinBox_VIN);
        if (immediate->checkBox_PIN->isChecked())
            readReal(PMBusGetQP7140_MFR_READ_PIN, "MFR_READ_PIN", handle, immediate->doubleSpinBox_PIN);
        if (immediate->checkBox_TEMP_1->isChecked())
            readReal(PMBusGetREAD_TEMPERATURE_1, "READ_TEMPERATURE_1", handle, immediate->doubleSpinBox_TEMP_1);
    }

    // On the QP7310 VAUX already is the immediate box's second value; its read-out in the
    // aux/peak box is hidden and never read, whatever its check box says.
    readVauxPeak(page, chip.readsAuxReadOut, handle, page->chipHolds, page->chipRecords);
}

} // namespace

// ---- QP7310StackedWidget -------------------------------------------------------------------

void QP7310StackedWidget::registerPageUpdateTelemetry()
{
    // One action of the user: a silent adapter costs it one time-out, told once.
    const adapterPass::Pass action(adapterLink, deviceHandle);
    readScaleBeforeRegisterReads(false);
    updateTelemetry(this, qp7310Chip);
}

void QP7310StackedWidget::registerPageUpdateStatus()
{
    // One action of the user: a silent adapter costs it one time-out, told once.
    const adapterPass::Pass action(adapterLink, deviceHandle);
    readScaleBeforeRegisterReads(true);
    readFailures::Tally tally(readRuns.registerStatus);
    readStatusBoxes(this, qp7310Chip.blackBox, deviceHandle, chipHolds, chipRecords);
}

void QP7310StackedWidget::readBlackBox()
{
    printBlackBox(deviceHandle, qp7310Chip.blackBox, chipHolds, chipRecords, readRuns.blackBox);
}

void QP7310StackedWidget::reportAssertedAlert()
{
    reportAlertBlackBox(alertHold, deviceHandle, qp7310Chip.blackBox, chipHolds, chipRecords, readRuns.blackBox);
}

// ---- QP7320StackedWidget -------------------------------------------------------------------

void QP7320StackedWidget::registerPageUpdateTelemetry()
{
    // One action of the user: a silent adapter costs it one time-out, told once.
    const adapterPass::Pass action(adapterLink, deviceHandle);
    readScaleBeforeRegisterReads(false);
    updateTelemetry(this, qp7320Chip);
}

void QP7320StackedWidget::registerPageUpdateStatus()
{
    // One action of the user: a silent adapter costs it one time-out, told once.
    const adapterPass::Pass action(adapterLink, deviceHandle);
    readScaleBeforeRegisterReads(true);
    readFailures::Tally tally(readRuns.registerStatus);
    readStatusBoxes(this, qp7320Chip.blackBox, deviceHandle, chipHolds, chipRecords);
}

void QP7320StackedWidget::readBlackBox()
{
    printBlackBox(deviceHandle, qp7320Chip.blackBox, chipHolds, chipRecords, readRuns.blackBox);
}

void QP7320StackedWidget::reportAssertedAlert()
{
    reportAlertBlackBox(alertHold, deviceHandle, qp7320Chip.blackBox, chipHolds, chipRecords, readRuns.blackBox);
}
