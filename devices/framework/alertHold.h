// What the event log hears of the SMBus alert line while the read tick watches it.
//
// A warning held for an hour is an ordinary part of an evaluation, and the line stays asserted
// all that time: printing the black box on every tick buried the event log under thousands of
// identical records a minute. A hold (ticks that see the line asserted, one after the other)
// prints its first record, and again each record whose diagnostic word differs from the one
// printed last; a record with the same word is not printed again, which the event log hears
// once. When the line is released, or reading stops while it is asserted, the event log hears
// once how long the hold lasted. The next time the line is asserted, its record is printed
// again, the same or not.
//
// Only the word tells one record from another: the tick clears the faults it sees, which arms
// the black box again, and a condition that stays active latches it anew at once, with that
// moment's readings. Those differ from tick to tick by the noise of the measurement alone.
#pragma once

#include <QElapsedTimer>

#include <cstdint>
#include <functional>
#include <optional>

class AlertHold
{
public:
    // The black box's diagnostic word, or nothing when its read did not come back.
    using ReadRecord = std::function<std::optional<uint16_t>()>;
    using PrintRecord = std::function<void()>;

    // A tick that read the line released: a hold ends.
    void released();
    // A tick that read the line asserted. The record is read on every such tick (read) and
    // printed (print, after the line ">> SMBA BAR returned value: 0") when it is news.
    void asserted(const ReadRecord &read, const PrintRecord &print);
    // Reading stopped: a hold that is on ends; the next run prints its first record again.
    void readingStopped();

    bool holding() const { return on; }

private:
    // Ends a hold; when records were held back the event log hears how long it lasted, with
    // the words that close the line ("released", "reading stopped").
    void end(const char *how);

    bool on = false;
    bool heldBack = false;           // a record the same as the one printed was not printed
    std::optional<uint16_t> printed; // the word of the record printed last in this hold
    long long ticks = 0;             // ticks of this hold
    bool lineWaiting = false;        // the hold's first line was told, its record not yet printed
    QElapsedTimer since;
};
