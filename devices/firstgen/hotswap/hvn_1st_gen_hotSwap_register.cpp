// hvn_1st_gen_hotSwap: the register page's telemetry and status reads.
#include "hvn_1st_gen_hotSwap.h"

#include "firstGenRegisterReads.h"

#include "groupBoxTelemetry.h"

#include <PMBusLib.h>

#include <QCheckBox>

// Every read here passes status variables: a read that fails leaves its box showing what it
// showed before, and a line on standard error says which read it was.
using namespace firstGenRegisterReads;

void hvn_1st_gen_hotSwap::registerPageUpdateTelemetry()
{
    // One action of the user: a silent adapter costs it one time-out, told once.
    const adapterPass::Pass action(adapterLink, deviceHandle);
    readScaleBeforeRegisterReads(false);
    readFailures::Tally tally(readRuns.registerTelemetry);
    const PMBusDeviceHandle handle = deviceHandle;

    readAveraged(this, PMBusGetQP7140_AVG_BLOCK_READ, handle);

    groupBoxTelemetry *immediate = groupBox_registerPage_immediateTelemetry;
    if (!readImmediateBlock(this, PMBusGetQP7140_BLOCK_READ, handle)) {
        // The QP7140I reads input current and power with the standard commands; the other
        // hot-swap chips answer only their own MFR_READ_IIN and MFR_READ_PIN, whose
        // coefficients the block read uses too.
        if (immediate->checkBox_IIN->isChecked()) {
            if (standardIinCommands)
                readReal(PMBusGetREAD_IIN, "READ_IIN", handle, immediate->doubleSpinBox_IIN);
            else
                readReal(PMBusGetQP7140_MFR_READ_IIN, "MFR_READ_IIN", handle, immediate->doubleSpinBox_IIN);
        }
        if (immediate->checkBox_VOUT->isChecked())
            readReal(PMBusGetREAD_VOUT, "READ_VOUT", handle, immediate->doubleSpinBox_VOUT);
        if (immediate->checkBox_VIN->isChecked())
            readReal(PMBusGetREAD_VIN, "READ_VIN", handle, immediate->doubleSpinBox_VIN);
        if (immediate->checkBox_PIN->isChecked()) {
            if (standardIinCommands)
                readReal(PMBusGetREAD_PIN, "READ_PIN", handle, immediate->doubleSpinBox_PIN);
            else
                readReal(PMBusGetQP7140_MFR_READ_PIN, "MFR_READ_PIN", handle, immediate->doubleSpinBox_PIN);
        }
        if (immediate->checkBox_TEMP_1->isChecked())
            readReal(PMBusGetREAD_TEMPERATURE_1, "READ_TEMPERATURE_1", handle, immediate->doubleSpinBox_TEMP_1);
    }

    readVauxPeak(this, true, handle, chipHolds, chipRecords);
}

void hvn_1st_gen_hotSwap::registerPageUpdateStatus()
{
    // One action of the user: a silent adapter costs it one time-out, told once.
    const adapterPass::Pass action(adapterLink, deviceHandle);
    readScaleBeforeRegisterReads(true);
    readFailures::Tally tally(readRuns.registerStatus);
    readStatusBoxes(this, blackBoxChip, deviceHandle, chipHolds, chipRecords);
}
