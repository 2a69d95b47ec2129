#include "blackBoxReadout.h"

#include "alertHold.h"
#include "groupBoxBBTelemetry.h"
#include "groupBoxDiagnosticWord.h"
#include "recordedScale.h"
#include "readFailures.h"
#include "telemetryReads.h"

#include <QDoubleSpinBox>
#include <QString>
#include <QStringList>

#include <iostream>

namespace {

const char *const failedReadName = "BLACK_BOX_READ";

// The line of each diagnostic bit, by bit.
const char *const bitLines[16] = {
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

// One value line. A value that is no reading (the library could not convert it, or it is in
// no scale the page knows) prints "----" where its number would stand, never a stand-in number.
void printValueLine(const char *label, float value, const char *unit)
{
    std::cout << label;
    if (telemetryReads::isReading(value))
        std::cout << double(value);
    else
        std::cout << "----";
    std::cout << unit << "\n" << std::flush;
}

} // namespace

bool readBlackBoxRecord(PMBusDeviceHandle handle, const BlackBoxChip &chip, const ChipHolds &holds,
                        RecordedScale &recorded, BlackBoxRecord *record)
{
    uint16_t word = 0;
    float values[5] = {NAN, NAN, NAN, NAN, NAN};
    int writeStatus = 0, readStatus = 0;
    chip.read(&writeStatus, &readStatus, handle, &word, &values[0], &values[1], &values[2], &values[3], &values[4]);
    // The record is shown and printed as the chip latched it, or not at all: zeros from a read
    // that never came back would read as a genuine (and misleading) fault record.
    if (writeStatus != 0 || readStatus != 0)
        return false;
    for (float &value : values)
        if (!telemetryReads::isReading(value))
            value = NAN;
    record->word = word;
    for (int i = 0; i < 5; ++i)
        record->values[i] = values[i];
    record->currentInScale = recorded.blackBoxInScale(holds, word, values);
    return true;
}

void printBlackBoxRecord(const BlackBoxRecord &record, const BlackBoxChip &chip)
{
    const uint16_t word = record.word;
    std::cout << " ----- Black Box Read Section starts ----- " << "\n" << std::flush;
    std::cout << "BB_DIAGNOSTIC_WORD: " << chip.wordPrefix << std::hex << unsigned(word) << std::dec << "\n"
              << std::flush;
    for (int bit = 0; bit < 16; ++bit)
        if (word & chip.namedBits & (1u << bit))
            std::cout << bitLines[bit] << "\n" << std::flush;
    const float unknown = NAN;
    printValueLine("BB_IIN_BLOCK: ", record.currentInScale ? record.values[0] : unknown, " Amps");
    printValueLine(chip.secondLabel, record.values[1], " Volts");
    printValueLine("BB_VIN_BLOCK: ", record.values[2], " Volts");
    printValueLine("BB_PIN_BLOCK: ", record.currentInScale ? record.values[3] : unknown, " Watts");
    printValueLine("BB_TEMP_BLOCK: ", record.values[4], " C");
    std::cout << " ----- Black Box Read Section ends -----" << "\n" << std::flush;
}

bool printBlackBox(PMBusDeviceHandle handle, const BlackBoxChip &chip, const ChipHolds &holds, RecordedScale &recorded,
                   readFailures::Run &run)
{
    BlackBoxRecord record;
    const bool read = readBlackBoxRecord(handle, chip, holds, recorded, &record);
    if (read)
        printBlackBoxRecord(record, chip);
    // The alert stays asserted over many ticks: a record that cannot be read is told once,
    // when such reads start failing, and once when they come through again.
    run.settle(read ? QStringList() : QStringList{QString::fromLatin1(failedReadName)});
    return read;
}

void reportAlertBlackBox(AlertHold &hold, PMBusDeviceHandle handle, const BlackBoxChip &chip, const ChipHolds &holds,
                         RecordedScale &recorded, readFailures::Run &run)
{
    BlackBoxRecord record;
    bool read = false;
    hold.asserted(
        [&]() -> std::optional<uint16_t> {
            read = readBlackBoxRecord(handle, chip, holds, recorded, &record);
            if (!read)
                return std::nullopt;
            return record.word;
        },
        [&] { printBlackBoxRecord(record, chip); });
    run.settle(read ? QStringList() : QStringList{QString::fromLatin1(failedReadName)});
}

void showBlackBoxBoxes(groupBoxDiagnosticWord *wordBox, groupBoxBBTelemetry *valuesBox, PMBusDeviceHandle handle,
                       const BlackBoxChip &chip, const ChipHolds &holds, RecordedScale &recorded)
{
    const bool showWord = wordBox->isChecked();
    const bool showValues = valuesBox->isChecked();
    if (!showWord && !showValues)
        return;
    BlackBoxRecord record;
    const bool read = readBlackBoxRecord(handle, chip, holds, recorded, &record);
    if (read)
        readFailures::Tally::succeeded();
    else
        readFailures::Tally::failed(QString::fromLatin1(failedReadName));

    if (showWord) {
        readFailures::markStatusBoxStale(wordBox, !read);
        if (read)
            wordBox->setStatus(record.word);
    }
    if (!showValues)
        return;
    QDoubleSpinBox *const readOuts[5] = {valuesBox->doubleSpinBox_IIN, valuesBox->doubleSpinBox_VOUT,
                                         valuesBox->doubleSpinBox_VIN, valuesBox->doubleSpinBox_PIN,
                                         valuesBox->doubleSpinBox_TEMP_1};
    // A read-out whose value did not come, or came without coefficients to convert it, keeps
    // what it showed, greyed out: that is not the chip's record.
    float shown[5];
    for (int i = 0; i < 5; ++i) {
        const bool current = read && telemetryReads::isReading(record.values[i]);
        shown[i] = current ? record.values[i] : float(readOuts[i]->value());
        readFailures::markStale(readOuts[i], !current);
    }
    if (!read)
        return;
    valuesBox->setValues(&shown[0], &shown[1], &shown[2], &shown[3], &shown[4]);
    if (!record.currentInScale) {
        recordedScale::showUnknown(valuesBox->doubleSpinBox_IIN);
        recordedScale::showUnknown(valuesBox->doubleSpinBox_PIN);
    }
}
