/*
 * Keeps copies of a device's PMBus coefficient records, one for each of the 256 command codes, and
 * writes them back where the library's current record differs. CoeffDesignRecords builds on that
 * to tell records computed from design values from ones the user calibrated or edited. The caller
 * takes a snapshot, lets the new design records be stored, then passes the snapshot to settle,
 * which decides per command which record stays.
 */
#include "CoeffRecordSnapshot.h"

#include <cstring>
#include <iostream>

#include "PMBusLib.h"

void CoeffRecordSnapshot::take(PMBusDeviceHandle handle)
{
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never
    // end.
    for (int code = 0; code < 256; ++code)
        records[code] = PMBusReadCoeffInfo(handle, uint8_t(code));
}

void CoeffRecordSnapshot::clear()
{
    records.fill(PMBusCoeffInfoRead());
}

bool CoeffRecordSnapshot::sameRecord(const PMBusCoeffInfoRead &a, const PMBusCoeffInfoRead &b)
{
    if (a.ok != b.ok)
        return false;
    // Two absent records match whatever their other fields contain.
    if (!a.ok)
        return true;
    // Bit for bit: a range that differs in its last float bit is another record.
    return std::memcmp(&a.real_min, &b.real_min, sizeof a.real_min) == 0 &&
           std::memcmp(&a.real_max, &b.real_max, sizeof a.real_max) == 0 && a.code_min == b.code_min &&
           a.code_max == b.code_max && a.b == b.b && a.m == b.m && a.R == b.R && std::strcmp(a.name, b.name) == 0;
}

// Returns false without writing when the library already has the wanted record, true once it has
// issued the calls that clear or rewrite it.
bool CoeffRecordSnapshot::restore(PMBusDeviceHandle handle, uint8_t command) const
{
    const PMBusCoeffInfoRead &wanted = records[command];
    if (sameRecord(PMBusReadCoeffInfo(handle, command), wanted))
        return false;
    if (!wanted.ok) {
        PMBusClearCoeffInfo(nullptr, handle, command);
        return true;
    }
    int status = 0;
    // Must come before the coefficients are set, or its own fit would overwrite them.
    PMBusSetCoeffInfo(&status, handle, command, wanted.real_min, wanted.real_max, wanted.code_min, wanted.code_max,
                      wanted.name);
    // The library fits its coefficients from the range; the record had these.
    PMBusSetCoefficients(&status, handle, command, wanted.b, wanted.m, wanted.R);
    return true;
}

int CoeffRecordSnapshot::restoreAll(PMBusDeviceHandle handle, std::vector<uint8_t> *changed) const
{
    int count = 0;
    for (int code = 0; code < 256; ++code) {
        if (!restore(handle, uint8_t(code)))
            continue;
        ++count;
        // Codes are appended in ascending order to whatever the list already holds; a null list
        // means only the count is wanted.
        if (changed)
            changed->push_back(uint8_t(code));
    }
    return count;
}

void CoeffDesignRecords::settle(PMBusDeviceHandle handle, const CoeffRecordSnapshot &before)
{
    // Cleared at once, so the request covers this call only.
    const bool takeAll = replaceAll;
    replaceAll = false;
    for (int code = 0; code < 256; ++code) {
        const uint8_t command = uint8_t(code);
        const PMBusCoeffInfoRead now = PMBusReadCoeffInfo(handle, command);
        const bool stored = !CoeffRecordSnapshot::sameRecord(now, before.record(command));
        // Not a record of the store (one a coefficient file brought, say), or nothing new.
        if (!stored) {
            if (design.holds(command))
                design.set(command, now);
            continue;
        }
        if (takeAll || !design.holds(command)) {
            design.set(command, now);
            continue;
        }
        const PMBusCoeffInfoRead &previous = design.record(command);
        // Example: design m 100, calibrated m 102. If the store writes 100 again, 102 is put back;
        // if it writes 110, the user's 102 is given up and 110 becomes the design record.
        const bool userRecord =
            before.holds(command) && !CoeffRecordSnapshot::sameRecord(before.record(command), previous);
        if (CoeffRecordSnapshot::sameRecord(now, previous)) {
            // The design values of this command did not change: the user's record stays.
            if (userRecord)
                before.restore(handle, command);
            continue;
        }
        if (userRecord)
            std::cout << ">> The calibrated or edited coefficients of " << before.record(command).name << " ("
                      << std::hex << std::uppercase << code << std::dec << std::nouppercase
                      << "h) are replaced by the coefficients of the new design values." << std::endl;
        design.set(command, now);
    }
}

void CoeffDesignRecords::tellRestored(PMBusDeviceHandle handle, const std::vector<uint8_t> &restored) const
{
    for (const uint8_t command : restored) {
        const PMBusCoeffInfoRead now = PMBusReadCoeffInfo(handle, command);
        if (!now.ok || !design.holds(command) || CoeffRecordSnapshot::sameRecord(now, design.record(command)))
            continue;
        // The cast makes the stream print a number, such as 8B for 139, where a uint8_t would come
        // out as a character.
        std::cout << ">> The calibrated or edited coefficients of " << now.name << " (" << std::hex << std::uppercase
                  << int(command) << std::dec << std::nouppercase << "h) are restored." << std::endl;
    }
}
