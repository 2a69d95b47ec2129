// The system monitor pages (QP7310StackedWidget, QP7320StackedWidget): the register page's
// telemetry and status reads and the black-box readout.
//
// Both chips share one body per operation (templates over the page class); what differs is
// the second telemetry quantity (VAUX on the QP7310, VOUT on the QP7320), the block readers
// that scale it, and which diagnostic bits the black-box printout names.
#include "QP7310StackedWidget.h"
#include "QP7320StackedWidget.h"

#include "firstGenRegisterReads.h"

#include "alertHold.h"
#include "blackBoxReadout.h"
#include "groupBoxTelemetry.h"
#include "heldReadings.h"
#include "telemetryReads.h"

#include <PMBusLib.h>

#include <QCheckBox>

#include <cmath>
#include <iostream>
#include <optional>

using namespace firstGenRegisterReads;

namespace {

// What sets the two monitor chips apart on the register page.
struct MonitorRegisterChip
{
    BlockRead averagedBlock;
    BlockRead immediateBlock;
    BlockRead blackBox;
    RealRead secondValue;     // the single read behind checkBox_VOUT
    const char *secondValueName;
    bool readsAuxReadOut;     // the auxiliary read-out of the aux/peak box is shown and read
    const char *blackBoxSecondLabel;
    unsigned namedDiagnosticBits;
};

const MonitorRegisterChip qp7310Chip = {
    PMBusGetMfrScaled_AVG_BLOCK_READ,
    PMBusGetMfrScaled_BLOCK_READ,
    PMBusGetMfrScaled_BLACK_BOX_READ,
    PMBusGetQP7140_READ_VAUX,
    "READ_VAUX",
    false,
    "BB_VAUX_BLOCK: ",
    0x7406,
};

const MonitorRegisterChip qp7320Chip = {
    PMBusGetQP7140_AVG_BLOCK_READ,
    PMBusGetQP7140_BLOCK_READ,
    PMBusGetQP7140_BLACK_BOX_READ,
    PMBusGetREAD_VOUT,
    "READ_VOUT",
    true,
    "BB_VOUT_BLOCK: ",
    0xF406,
};

template <class P>
void updateTelemetry(P *page, const MonitorRegisterChip &chip)
{
    const PMBusDeviceHandle handle = page->deviceHandle;
    readFailures::Pass pass(page->readRuns.registerTelemetry);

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
    readVauxPeak(page, chip.readsAuxReadOut, handle, page->heldReadings);
}

// Reads the black-box record; false when it did not come back (or came back short). The pass
// that runs the read tells the event log of a run of such failures.
bool readBlackBoxRecord(PMBusDeviceHandle handle, const MonitorRegisterChip &chip, HeldReadings &held,
                        BlackBoxRecord *record)
{
    uint16_t word = 0;
    float values[5] = {NAN, NAN, NAN, NAN, NAN};
    if (!readBlock(chip.blackBox, "BLACK_BOX_READ", handle, &word, values))
        return false;
    // Current and power latched under an older current sense range are in no scale we know.
    if (!held.blackBoxInScale(word, values))
        values[heldReadings::blackBoxIin] = values[heldReadings::blackBoxPin] = NAN;
    record->word = word;
    for (int i = 0; i < 5; ++i)
        record->values[i] = values[i];
    return true;
}

void printBlackBoxRecord(const BlackBoxRecord &record, const MonitorRegisterChip &chip)
{
    static const char *const bitLines[16] = {
        nullptr,
        "Communication Fault Detected - Diagnostic Word bit 1 set",
        "Over Temperature Fault Detected - Diagnostic Word bit 2 set",
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        "Over Temperature Warning Detected - Diagnostic Word bit 10 set",
        nullptr,
        "Input Overvoltage Warning Detected - Diagnostic Word bit 12 set",
        "Input Undervoltage Warning Detected - Diagnostic Word bit 13 set",
        "Input Over Current/Over Power Warning Detected - Diagnostic Word bit 14 set",
        "Output Undervoltage Warning Detected - Diagnostic Word bit 15 set",
    };

    const uint16_t word = record.word;
    std::cout << " ----- Black Box Read Section starts ----- " << "\n" << std::flush;
    std::cout << "BB_DIAGNOSTIC_WORD: 0x" << std::hex << unsigned(word) << std::dec << "\n" << std::flush;
    for (int bit = 0; bit < 16; ++bit)
        if ((word & chip.namedDiagnosticBits & (1u << bit)) && bitLines[bit])
            std::cout << bitLines[bit] << "\n" << std::flush;

    const struct
    {
        const char *label;
        const char *unit;
    } lines[5] = {{"BB_IIN_BLOCK: ", " Amps"},
                  {chip.blackBoxSecondLabel, " Volts"},
                  {"BB_VIN_BLOCK: ", " Volts"},
                  {"BB_PIN_BLOCK: ", " Watts"},
                  {"BB_TEMP_BLOCK: ", " C"}};
    // A value without coefficients to convert it is not printed as if it were one: "----"
    // stands where its number would.
    for (int i = 0; i < 5; ++i) {
        std::cout << lines[i].label;
        if (telemetryReads::isReading(record.values[i]))
            std::cout << double(record.values[i]);
        else
            std::cout << "----";
        std::cout << lines[i].unit << "\n" << std::flush;
    }

    std::cout << " ----- Black Box Read Section ends -----" << "\n" << std::flush;
}

// A record that never came back (or came back short) is no record: the event log gets
// nothing that would read as a genuine, and misleading, fault record, only the start and the
// end of a run of such failures.
template <class P>
void printBlackBox(P *page, const MonitorRegisterChip &chip)
{
    readFailures::Pass pass(page->readRuns.blackBox);
    BlackBoxRecord record;
    if (readBlackBoxRecord(page->deviceHandle, chip, page->heldReadings, &record))
        printBlackBoxRecord(record, chip);
}

// A read tick saw the alert line asserted: the record is read on every such tick and printed
// when the hold says it is news.
template <class P>
void reportAlertBlackBox(P *page, const MonitorRegisterChip &chip)
{
    readFailures::Pass pass(page->readRuns.blackBox);
    BlackBoxRecord record;
    page->alertHold.asserted(
        [&]() -> std::optional<uint16_t> {
            if (!readBlackBoxRecord(page->deviceHandle, chip, page->heldReadings, &record))
                return std::nullopt;
            return record.word;
        },
        [&] { printBlackBoxRecord(record, chip); });
}

} // namespace

// ---- QP7310StackedWidget -------------------------------------------------------------------

void QP7310StackedWidget::registerPageUpdateTelemetry()
{
    // One action of the user: a silent adapter costs it one time-out, told once.
    const adapterPass::Pass action(adapterLink, deviceHandle);
    updateTelemetry(this, qp7310Chip);
}

void QP7310StackedWidget::registerPageUpdateStatus()
{
    // One action of the user: a silent adapter costs it one time-out, told once.
    const adapterPass::Pass action(adapterLink, deviceHandle);
    readFailures::Pass pass(readRuns.registerStatus);
    readStatusBoxes(this, qp7310Chip.blackBox, deviceHandle, heldReadings);
}

void QP7310StackedWidget::readBlackBox()
{
    printBlackBox(this, qp7310Chip);
}

void QP7310StackedWidget::reportAssertedAlert()
{
    reportAlertBlackBox(this, qp7310Chip);
}

// ---- QP7320StackedWidget -------------------------------------------------------------------

void QP7320StackedWidget::registerPageUpdateTelemetry()
{
    // One action of the user: a silent adapter costs it one time-out, told once.
    const adapterPass::Pass action(adapterLink, deviceHandle);
    updateTelemetry(this, qp7320Chip);
}

void QP7320StackedWidget::registerPageUpdateStatus()
{
    // One action of the user: a silent adapter costs it one time-out, told once.
    const adapterPass::Pass action(adapterLink, deviceHandle);
    readFailures::Pass pass(readRuns.registerStatus);
    readStatusBoxes(this, qp7320Chip.blackBox, deviceHandle, heldReadings);
}

void QP7320StackedWidget::readBlackBox()
{
    printBlackBox(this, qp7320Chip);
}

void QP7320StackedWidget::reportAssertedAlert()
{
    reportAlertBlackBox(this, qp7320Chip);
}
