#include "blackBoxReadout.h"

#include "alertHold.h"
#include "heldReadings.h"
#include "readFailures.h"
#include "telemetryReads.h"

#include <PMBusLib.h>

#include <QStringList>

#include <cmath>
#include <cstdint>
#include <iostream>

namespace {

// One value line. A value the library could not convert is no reading (the read-outs never
// show one): "----" stands where its number would, never the library's stand-in number.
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

bool readBlackBoxRecord(PMBusDeviceHandle handle, HeldReadings &held, BlackBoxRecord *record)
{
    uint16_t word = 0;
    float iin = 0.0f, vout = 0.0f, vin = 0.0f, pin = 0.0f, temperature = 0.0f;
    int writeStatus = 0, readStatus = 0;
    PMBusGetQP7140_BLACK_BOX_READ(&writeStatus, &readStatus, handle, &word, &iin, &vout, &vin, &pin,
                                  &temperature);
    // The record goes to the event log as the chip latched it, or not at all: zeros from a
    // read that never came back would read as a genuine (and misleading) fault record.
    if (writeStatus != 0 || readStatus != 0)
        return false;
    const float values[5] = {iin, vout, vin, pin, temperature};
    record->word = word;
    for (int i = 0; i < 5; ++i)
        record->values[i] = values[i];
    if (!held.blackBoxInScale(word, values))
        record->values[heldReadings::blackBoxIin] = record->values[heldReadings::blackBoxPin] = NAN;
    return true;
}

void printBlackBoxRecord(const BlackBoxRecord &record, bool hexPrefix)
{
    static const char *const bitLines[16] = {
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

    const uint16_t word = record.word;
    std::cout << " ----- Black Box Read Section starts ----- " << "\n" << std::flush;
    std::cout << "BB_DIAGNOSTIC_WORD: " << (hexPrefix ? "0x" : "") << std::hex << unsigned(word) << std::dec << "\n" << std::flush;
    for (int bit = 0; bit < 16; ++bit)
        if (word & (1u << bit))
            std::cout << bitLines[bit] << "\n" << std::flush;
    printValueLine("BB_IIN_BLOCK: ", record.values[0], " Amps");
    printValueLine("BB_VOUT_BLOCK: ", record.values[1], " Volts");
    printValueLine("BB_VIN_BLOCK: ", record.values[2], " Volts");
    printValueLine("BB_PIN_BLOCK: ", record.values[3], " Watts");
    printValueLine("BB_TEMP_BLOCK: ", record.values[4], " C");
    std::cout << " ----- Black Box Read Section ends -----" << "\n" << std::flush;
}

bool printBlackBox(PMBusDeviceHandle handle, bool hexPrefix, HeldReadings &held, readFailures::Run &run)
{
    BlackBoxRecord record;
    const bool read = readBlackBoxRecord(handle, held, &record);
    if (read)
        printBlackBoxRecord(record, hexPrefix);
    // The alert stays asserted over many ticks: a record that cannot be read is told once,
    // when such reads start failing, and once when they come through again.
    run.settle(read ? QStringList() : QStringList{QStringLiteral("BLACK_BOX_READ")});
    return read;
}

void reportAlertBlackBox(AlertHold &hold, PMBusDeviceHandle handle, bool hexPrefix, HeldReadings &held,
                         readFailures::Run &run)
{
    BlackBoxRecord record;
    bool read = false;
    hold.asserted(
        [&]() -> std::optional<uint16_t> {
            read = readBlackBoxRecord(handle, held, &record);
            if (!read)
                return std::nullopt;
            return record.word;
        },
        [&] { printBlackBoxRecord(record, hexPrefix); });
    run.settle(read ? QStringList() : QStringList{QStringLiteral("BLACK_BOX_READ")});
}
