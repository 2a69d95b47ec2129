// hvn_1st_gen_hotSwap: the register page's telemetry and status reads.
#include "hvn_1st_gen_hotSwap.h"

#include "groupBoxAvgTelemetry.h"
#include "groupBoxBBTelemetry.h"
#include "groupBoxDiagnosticWord.h"
#include "groupBoxStatusCML.h"
#include "groupBoxStatusInput.h"
#include "groupBoxStatusWord.h"
#include "groupBoxTelemetry.h"
#include "groupBoxVauxPeakPin.h"

#include <PMBusLib.h>

#include <QCheckBox>
#include <QDoubleSpinBox>

#include <iostream>

// Every read here passes status variables: a read that fails leaves its box showing what it
// showed before, and a line on standard error says which read it was.
namespace {

// What the bus library returns for a DIRECT value it had no coefficients to convert with (it
// reports the missing coefficients itself).
const float NO_COEFFICIENTS = 2147483648.0f;

// The single-value library reads used below share this signature, which lets readReal take the
// read as an argument instead of being repeated for each quantity.
typedef long double (*RealRead)(int *, int *, PMBusDeviceHandle);
// The block reads return the word and also store it through the first pointer after the handle;
// the five floats follow in the fixed order IIN, VOUT, VIN, PIN, TEMP.
typedef uint16_t (*BlockRead)(int *, int *, PMBusDeviceHandle, uint16_t *, float *, float *, float *, float *,
                              float *);

// Writes to standard error only and touches no widget, so a caller that returns after it leaves
// the old reading on the page.
void reportFailedRead(const char *what, int status)
{
    std::cerr << "Register page: reading " << what << " failed (status " << status
              << "); the box keeps its last value." << std::endl;
}

// One DIRECT value into its read-out.
void readReal(RealRead read, const char *what, PMBusDeviceHandle handle, QDoubleSpinBox *readOut)
{
    // Both start at zero because zero is what counts as success below.
    int cleared = 0;
    int status = 0;
    const long double value = read(&cleared, &status, handle);
    if (status != 0) {
        reportFailedRead(what, status);
        return;
    }
    // The comparison is made in float because the constant is one. Near 2^31 a float moves in
    // steps of 128 or more, so a value such as 2147483600 also rounds to 2147483648 and is treated
    // as not converted.
    if (float(value) == NO_COEFFICIENTS)
        return;
    readOut->setValue(double(value));
}

// One status register into its box, when the box is checked and the read came through.
template <class Box, typename Value>
void readStatus(Box *box, Value (*read)(int *, int *, PMBusDeviceHandle), const char *what,
                PMBusDeviceHandle handle)
{
    // An unchecked box costs no bus traffic and keeps its last status.
    if (!box->isChecked())
        return;
    // These locals hide the function's own name inside its body; both must stay zero for the value
    // to be shown, and the write status is the one reported when both are set.
    int writeStatus = 0, readStatus = 0;
    const Value value = read(&writeStatus, &readStatus, handle);
    if (writeStatus == 0 && readStatus == 0)
        box->setStatus(value);
    else
        reportFailedRead(what, writeStatus != 0 ? writeStatus : readStatus);
}

// One telemetry block (diagnostic word, IIN, VOUT, VIN, PIN, TEMP). values[] starts as what the
// read-outs show, so a value the library could not convert leaves its read-out as it is.
bool readBlock(BlockRead read, const char *what, PMBusDeviceHandle handle, uint16_t *word, float values[5])
{
    // The library fills this copy, not values[], so a read that fails half-way cannot leave a mix
    // of old and new numbers with the caller.
    float answer[5] = {values[0], values[1], values[2], values[3], values[4]};
    int writeStatus = 0;
    int readStatus = 0;
    read(&writeStatus, &readStatus, handle, word, &answer[0], &answer[1], &answer[2], &answer[3], &answer[4]);
    if (writeStatus != 0 || readStatus != 0) {
        reportFailedRead(what, writeStatus != 0 ? writeStatus : readStatus);
        return false;
    }
    // Each value is filtered on its own. If just answer[3] comes back as 2147483648, values[3]
    // keeps the PIN already shown while the other four take their new readings.
    for (int i = 0; i < 5; ++i)
        if (answer[i] != NO_COEFFICIENTS)
            values[i] = answer[i];
    return true;
}

// Narrows to float because the block reads and setValues work with floats. A value kept this way
// goes back to its read-out after a trip through float, so it can differ in the far decimals.
float shown(QDoubleSpinBox *readOut)
{
    return float(readOut->value());
}

} // namespace

// Refreshes the telemetry boxes group by group. A fully checked group is fetched with one block
// read; otherwise each checked quantity gets its own command and the unchecked ones are skipped.
// Failures are handled per read, so one that fails does not stop those after it.
void hvn_1st_gen_hotSwap::registerPageUpdateTelemetry()
{
    const PMBusDeviceHandle handle = deviceHandle;

    groupBoxAvgTelemetry *averaged = groupBox_registerPage_averagedTelemetry;
    if (averaged->allChecked()) {
        // One time-aligned read of all four.
        uint16_t word = 0;
        // The order must match the block read and setValues: IIN, VOUT, VIN, PIN. The averaged box
        // has no temperature, so the fifth slot is a filler that is never shown.
        float values[5] = {shown(averaged->doubleSpinBox_AVG_IIN), shown(averaged->doubleSpinBox_AVG_VOUT),
                           shown(averaged->doubleSpinBox_AVG_VIN), shown(averaged->doubleSpinBox_AVG_PIN), 0.0f};
        if (readBlock(PMBusGetQP7140_AVG_BLOCK_READ, "AVG_BLOCK_READ", handle, &word, values))
            averaged->setValues(&values[0], &values[1], &values[2], &values[3]);
    } else {
        if (averaged->checkBox_AVG_VIN->isChecked())
            readReal(PMBusGetQP7140_READ_AVG_VIN, "READ_AVG_VIN", handle, averaged->doubleSpinBox_AVG_VIN);
        if (averaged->checkBox_AVG_IIN->isChecked())
            readReal(PMBusGetQP7140_READ_AVG_IIN, "READ_AVG_IIN", handle, averaged->doubleSpinBox_AVG_IIN);
        if (averaged->checkBox_AVG_PIN->isChecked())
            readReal(PMBusGetQP7140_READ_AVG_PIN, "READ_AVG_PIN", handle, averaged->doubleSpinBox_AVG_PIN);
        if (averaged->checkBox_AVG_VOUT->isChecked())
            readReal(PMBusGetQP7140_READ_AVG_VOUT, "READ_AVG_VOUT", handle, averaged->doubleSpinBox_AVG_VOUT);
    }

    groupBoxTelemetry *immediate = groupBox_registerPage_immediateTelemetry;
    if (immediate->allChecked()) {
        // The block read needs somewhere to put the word, but it is not shown from here;
        // registerPageUpdateStatus reads the diagnostic word with its own command.
        uint16_t word = 0;
        float values[5] = {shown(immediate->doubleSpinBox_IIN), shown(immediate->doubleSpinBox_VOUT),
                           shown(immediate->doubleSpinBox_VIN), shown(immediate->doubleSpinBox_PIN),
                           shown(immediate->doubleSpinBox_TEMP_1)};
        if (readBlock(PMBusGetQP7140_BLOCK_READ, "BLOCK_READ", handle, &word, values))
            immediate->setValues(&values[0], &values[1], &values[2], &values[3], &values[4]);
    } else {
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

    // These two have no block read here, so each is fetched by itself when its box is checked.
    groupBoxVauxPeakPin *discrete = groupBox_registerPage_immediateTelemetry_2;
    if (discrete->checkBox_VAUX->isChecked())
        readReal(PMBusGetQP7140_READ_VAUX, "READ_VAUX", handle, discrete->doubleSpinBox_VAUX);
    if (discrete->checkBox_PEAK_PIN->isChecked())
        readReal(PMBusGetQP7140_READ_PIN_PEAK, "READ_PIN_PEAK", handle, discrete->doubleSpinBox_PEAK_PIN);
}

// Reads the checked status registers one after another, then the black box record. STATUS_WORD,
// STATUS_INPUT and STATUS_CML go through readStatus; a failure in one leaves the others to run.
void hvn_1st_gen_hotSwap::registerPageUpdateStatus()
{
    const PMBusDeviceHandle handle = deviceHandle;

    readStatus(groupBox_registerPage_statusWord, PMBusGetSTATUS_WORD, "STATUS_WORD", handle);
    readStatus(groupBox_registerPage_statusInput, PMBusGetSTATUS_INPUT, "STATUS_INPUT", handle);
    readStatus(groupBox_registerPage_statusCML, PMBusGetSTATUS_CML, "STATUS_CML", handle);
    // This read takes extra flag pointers, so it does not fit readStatus and repeats the same
    // check by hand. The flags are passed as null because the box is given the whole word.
    if (groupBox_registerPage_diagnosticWord->isChecked()) {
        int status = 0, status2 = 0;
        const uint16_t value = PMBusGetQP7140_READ_DIAGNOSTIC_WORD_Flags(
            &status, &status2, handle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        if (status == 0 && status2 == 0)
            groupBox_registerPage_diagnosticWord->setStatus(value);
        else
            reportFailedRead("READ_DIAGNOSTIC_WORD", status2 != 0 ? status2 : status);
    }

    // Both check states are taken before the read, so the bus is left alone when neither box wants
    // the record.
    const bool blackBoxWord = groupBox_registerPage_diagnosticWord_BBread->isChecked();
    const bool blackBoxTelemetry = groupBox_registerPage_immediateBlackBox->isChecked();
    if (!blackBoxWord && !blackBoxTelemetry)
        return;
    // One read serves both boxes.
    groupBoxBBTelemetry *record = groupBox_registerPage_immediateBlackBox;
    uint16_t word = 0;
    // Seeded from the read-outs so that a value without coefficients is written back as it was
    // shown.
    float values[5] = {shown(record->doubleSpinBox_IIN), shown(record->doubleSpinBox_VOUT),
                       shown(record->doubleSpinBox_VIN), shown(record->doubleSpinBox_PIN),
                       shown(record->doubleSpinBox_TEMP_1)};
    // A failure leaves both boxes unchanged, since they depend on the same answer.
    if (!readBlock(PMBusGetQP7140_BLACK_BOX_READ, "BLACK_BOX_READ", handle, &word, values))
        return;
    if (blackBoxWord)
        groupBox_registerPage_diagnosticWord_BBread->setStatus(word);
    if (blackBoxTelemetry)
        record->setValues(&values[0], &values[1], &values[2], &values[3], &values[4]);
}
