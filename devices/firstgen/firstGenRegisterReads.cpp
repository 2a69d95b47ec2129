/*
 * Fills the telemetry and status boxes of a first-generation register page from the chip. The
 * functions that take the form look at the check boxes first, then go to the bus through readReal,
 * readBlock or readStatus, or hand over to showBlackBoxBoxes. A read that comes through updates
 * its read-out, clears the stale mark and counts as a success in readFailures::Tally; one that
 * fails leaves the old value on show, greyed out. readBlock touches no widget itself, so its
 * callers copy the values into the box and set the marks.
 */
#include "firstGenRegisterReads.h"

#include "DeviceStackedWidgetGrp1_form.h"
#include "blackBoxReadout.h"
#include "groupBoxAvgTelemetry.h"
#include "groupBoxDiagnosticWord.h"
#include "groupBoxStatusCML.h"
#include "groupBoxStatusInput.h"
#include "groupBoxStatusWord.h"
#include "groupBoxTelemetry.h"
#include "groupBoxVauxPeakPin.h"
#include "recordedScale.h"
#include "readFailures.h"
#include "telemetryReads.h"

#include <PMBusLib.h>

#include <QCheckBox>
#include <QDoubleSpinBox>

#include <QString>
#include <QWidget>

#include <initializer_list>

namespace firstGenRegisterReads {

// The tally is given the register's name, not the status code.
void reportFailedRead(const char *what, int)
{
    readFailures::Tally::failed(QString::fromLatin1(what));
}

void readReal(RealRead read, const char *what, PMBusDeviceHandle handle, QDoubleSpinBox *readOut)
{
    int cleared = 0;
    int status = 0;
    const long double value = read(&cleared, &status, handle);
    if (status != 0) {
        reportFailedRead(what, status);
        readFailures::markStale(readOut, true);
        return;
    }
    // The transfer worked here but the number could not be converted, so the read-out is greyed
    // out and the tally counts neither a failure nor a success.
    if (!telemetryReads::isReading(double(value))) {
        readFailures::markStale(readOut, true);
        return;
    }
    readOut->setValue(double(value));
    readFailures::markStale(readOut, false);
    readFailures::Tally::succeeded();
}

bool readBlock(BlockRead read, const char *what, PMBusDeviceHandle handle, uint16_t *word, float values[5])
{
    // The library writes into this copy, so a block that fails cannot leave values[] partly
    // overwritten. It starts from the caller's numbers, so a slot the read does not fill stays as
    // it came in.
    float answer[5] = {values[0], values[1], values[2], values[3], values[4]};
    uint16_t answeredWord = 0;
    int writeStatus = 0;
    int readStatus = 0;
    read(&writeStatus, &readStatus, handle, &answeredWord, &answer[0], &answer[1], &answer[2], &answer[3],
         &answer[4]);
    if (writeStatus != 0 || readStatus != 0) {
        reportFailedRead(what, writeStatus != 0 ? writeStatus : readStatus);
        return false;
    }
    readFailures::Tally::succeeded();
    *word = answeredWord;
    // Each value is judged by itself: if just the second has no conversion, values[1] keeps what
    // the caller passed in while the other four take the new readings.
    for (int i = 0; i < 5; ++i)
        if (telemetryReads::isReading(answer[i]))
            values[i] = answer[i];
    return true;
}

namespace {

// Gives a block read its starting value. The spin box holds a double rounded to its own decimals,
// so this is the number on show, narrowed to float, and not the last raw reading.
float shown(QDoubleSpinBox *readOut)
{
    return float(readOut->value());
}

// One status register into its box, when the box is checked and the read came through.
template <class Box, typename Value>
void readStatus(Box *box, Value (*read)(int *, int *, PMBusDeviceHandle), const char *what,
                PMBusDeviceHandle handle)
{
    // An unchecked box causes no bus traffic and keeps its last status and its stale mark.
    if (!box->isChecked())
        return;
    int writeStatus = 0, readStatus = 0;
    const Value value = read(&writeStatus, &readStatus, handle);
    const bool ok = writeStatus == 0 && readStatus == 0;
    if (ok) {
        box->setStatus(value);
        readFailures::Tally::succeeded();
    } else
        reportFailedRead(what, writeStatus != 0 ? writeStatus : readStatus);
    // After a failure setStatus has not been called, so the box still shows the earlier flags and
    // the mark is what tells them from current ones.
    readFailures::markStatusBoxStale(box, !ok);
}

// The read-outs a block read fills, stale or current together.
void markBlockStale(std::initializer_list<QWidget *> readOuts, bool stale)
{
    for (QWidget *readOut : readOuts)
        readFailures::markStale(readOut, stale);
}

} // namespace

void readAveraged(Ui_DeviceStackedWidgetGrp1 *form, BlockRead averagedBlock, PMBusDeviceHandle handle)
{
    groupBoxAvgTelemetry *averaged = form->groupBox_registerPage_averagedTelemetry;
    if (averaged->allChecked()) {
        // One time-aligned read of all four; the block's temperature has no read-out here.
        uint16_t word = 0;
        // The slots follow the block's order: IIN, VOUT, VIN, PIN, then temperature. setValues
        // below takes them in that same order, so swapping two would show a current as a voltage.
        // The 0.0f just gives the temperature somewhere to go.
        float values[5] = {shown(averaged->doubleSpinBox_AVG_IIN), shown(averaged->doubleSpinBox_AVG_VOUT),
                           shown(averaged->doubleSpinBox_AVG_VIN), shown(averaged->doubleSpinBox_AVG_PIN), 0.0f};
        const bool ok = readBlock(averagedBlock, "AVG_BLOCK_READ", handle, &word, values);
        if (ok)
            averaged->setValues(&values[0], &values[1], &values[2], &values[3]);
        markBlockStale({averaged->doubleSpinBox_AVG_IIN, averaged->doubleSpinBox_AVG_VOUT,
                        averaged->doubleSpinBox_AVG_VIN, averaged->doubleSpinBox_AVG_PIN},
                       !ok);
        // Leaves even when the block failed; the single reads below are not a fallback for it.
        return;
    }
    // With VIN and PIN checked, for example, two separate reads are made, each with its own tally
    // entry and stale mark, so the two values are not from the same instant.
    if (averaged->checkBox_AVG_VIN->isChecked())
        readReal(PMBusGetQP7140_READ_AVG_VIN, "READ_AVG_VIN", handle, averaged->doubleSpinBox_AVG_VIN);
    if (averaged->checkBox_AVG_IIN->isChecked())
        readReal(PMBusGetQP7140_READ_AVG_IIN, "READ_AVG_IIN", handle, averaged->doubleSpinBox_AVG_IIN);
    if (averaged->checkBox_AVG_PIN->isChecked())
        readReal(PMBusGetQP7140_READ_AVG_PIN, "READ_AVG_PIN", handle, averaged->doubleSpinBox_AVG_PIN);
    if (averaged->checkBox_AVG_VOUT->isChecked())
        readReal(PMBusGetQP7140_READ_AVG_VOUT, "READ_AVG_VOUT", handle, averaged->doubleSpinBox_AVG_VOUT);
}

bool readImmediateBlock(Ui_DeviceStackedWidgetGrp1 *form, BlockRead immediateBlock, PMBusDeviceHandle handle)
{
    groupBoxTelemetry *immediate = form->groupBox_registerPage_immediateTelemetry;
    if (!immediate->allChecked())
        return false;
    uint16_t word = 0;
    float values[5] = {shown(immediate->doubleSpinBox_IIN), shown(immediate->doubleSpinBox_VOUT),
                       shown(immediate->doubleSpinBox_VIN), shown(immediate->doubleSpinBox_PIN),
                       shown(immediate->doubleSpinBox_TEMP_1)};
    const bool ok = readBlock(immediateBlock, "BLOCK_READ", handle, &word, values);
    if (ok)
        immediate->setValues(&values[0], &values[1], &values[2], &values[3], &values[4]);
    markBlockStale({immediate->doubleSpinBox_IIN, immediate->doubleSpinBox_VOUT, immediate->doubleSpinBox_VIN,
                    immediate->doubleSpinBox_PIN, immediate->doubleSpinBox_TEMP_1},
                   !ok);
    // True means the box has been dealt with, not that the read succeeded. After a failed block
    // the read-outs are already greyed out, and the page should not go on to read them one by one.
    return true;
}

void readVauxPeak(Ui_DeviceStackedWidgetGrp1 *form, bool readsVaux, PMBusDeviceHandle handle,
                  const ChipHolds &holds, const RecordedScale &recorded)
{
    groupBoxVauxPeakPin *discrete = form->groupBox_registerPage_immediateTelemetry_2;
    if (readsVaux && discrete->checkBox_VAUX->isChecked())
        readReal(PMBusGetQP7140_READ_VAUX, "READ_VAUX", handle, discrete->doubleSpinBox_VAUX);
    if (!discrete->checkBox_PEAK_PIN->isChecked())
        return;
    // While the peak belongs to another scale the register is not read at all, so it adds nothing
    // to the tally of this round.
    if (recorded.peakFromOldScale(holds))
        recordedScale::showUnknown(discrete->doubleSpinBox_PEAK_PIN);
    else
        readReal(PMBusGetQP7140_READ_PIN_PEAK, "READ_PIN_PEAK", handle, discrete->doubleSpinBox_PEAK_PIN);
}

void readStatusBoxes(Ui_DeviceStackedWidgetGrp1 *form, const BlackBoxChip &blackBox, PMBusDeviceHandle handle,
                     const ChipHolds &holds, RecordedScale &recorded)
{
    readStatus(form->groupBox_registerPage_statusWord, PMBusGetSTATUS_WORD, "STATUS_WORD", handle);
    readStatus(form->groupBox_registerPage_statusInput, PMBusGetSTATUS_INPUT, "STATUS_INPUT", handle);
    readStatus(form->groupBox_registerPage_statusCML, PMBusGetSTATUS_CML, "STATUS_CML", handle);
    if (form->groupBox_registerPage_diagnosticWord->isChecked()) {
        int status = 0, status2 = 0;
        // The whole word is what setStatus takes, so none of the separate flag outputs is asked
        // for.
        const uint16_t value = PMBusGetQP7140_READ_DIAGNOSTIC_WORD_Flags(
            &status, &status2, handle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        const bool ok = status == 0 && status2 == 0;
        if (ok) {
            form->groupBox_registerPage_diagnosticWord->setStatus(value);
            readFailures::Tally::succeeded();
        } else
            reportFailedRead("READ_DIAGNOSTIC_WORD", status2 != 0 ? status2 : status);
        readFailures::markStatusBoxStale(form->groupBox_registerPage_diagnosticWord, !ok);
    }
    // Called on each pass, whichever of the boxes above are checked.
    showBlackBoxBoxes(form->groupBox_registerPage_diagnosticWord_BBread, form->groupBox_registerPage_immediateBlackBox,
                      handle, blackBox, holds, recorded);
}

} // namespace firstGenRegisterReads
