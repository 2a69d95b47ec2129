// Copies of the bus library's coefficient records of one device slot, all 256 command codes at
// once, and the means to put them back or to tell which records changed since.
//
// The coefficient editor takes one when it opens, so that Cancel restores every record exactly;
// the first-generation pages keep one of the records their design values gave, so that a new
// design value replaces only the records it changes and a calibration survives the rest.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "PMBus_coeff.h"

class CoeffRecordSnapshot
{
public:
    // Every record of the slot as it stands now (no record at all for a slot that is not open).
    void take(PMBusDeviceHandle handle);
    // Forgets every record.
    void clear();

    bool holds(uint8_t command) const { return records[command].ok; }
    const PMBusCoeffInfoRead &record(uint8_t command) const { return records[command]; }
    void set(uint8_t command, const PMBusCoeffInfoRead &record) { records[command] = record; }

    // Puts one record back as it was taken: its range, name and coefficients, or no record when
    // it held none. Returns true when the library's record changed.
    bool restore(PMBusDeviceHandle handle, uint8_t command) const;
    // All 256; returns the number of records that changed, and adds their commands to changed
    // when given.
    int restoreAll(PMBusDeviceHandle handle, std::vector<uint8_t> *changed = nullptr) const;

    // Same range, codes, coefficients and name; two missing records are the same too.
    static bool sameRecord(const PMBusCoeffInfoRead &a, const PMBusCoeffInfoRead &b);

private:
    std::array<PMBusCoeffInfoRead, 256> records;
};

// What a first-generation page's design values gave each command at its last coefficient store.
// A store writes the design record of every command it knows; settle() then keeps the record the
// user calibrated or edited (in the coefficient editor, the calibration wizard or a coefficient
// file) wherever the design record did not change, and names in the event log each such record
// that a changed design record replaced.
class CoeffDesignRecords
{
public:
    // before: the library as it stood before the store wrote its records. The next settle after
    // replaceAllOnce() takes every design record as it is, without a word: the user asked for the
    // design values (Default Values).
    void settle(PMBusDeviceHandle handle, const CoeffRecordSnapshot &before);
    void replaceAllOnce() { replaceAll = true; }
    // The records of restored, put back as they were by the coefficient editor's Cancel: names in
    // the event log each that is the user's own (not the one these design records give), so
    // that the log's last word on a record it named as replaced is not wrong.
    void tellRestored(PMBusDeviceHandle handle, const std::vector<uint8_t> &restored) const;

private:
    CoeffRecordSnapshot design;
    bool replaceAll = false;
};
