// A write's value as the event log names it: the value tried, and the value the chip still holds
// once a read-back has shown it.
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

class ChipHolds;
class QWidget;

namespace pageWrite {

// The value tried is told as the write is made, the value held once the read-back has shown it.
// Both are the page's own texts of the value: a control's (a limit's number with its unit, a
// setting's choice, a register's line edit), or, where no single control shows the value (a mask
// word built from a dozen combos, a register split over two fields), texts the caller makes.
// Empty: no value to name ("it"), and no line of what the chip holds.
class WriteValue
{
public:
    using Text = std::function<QString()>;

    WriteValue() = default;
    WriteValue(std::nullptr_t) {}
    // What control shows, both times; unit: for a number whose unit stands beside its box.
    WriteValue(const QWidget *control, const QString &unit = QString());
    WriteValue(Text tried, Text held) : triedText(std::move(tried)), heldText(std::move(held)) {}

    // A register word the page built ("0x00F3", bytes wide): tried is the word written, held
    // the word the read-back found, if it found one.
    static WriteValue word(unsigned tried, int bytes, std::function<std::optional<unsigned>()> held);
    // The word the read-back found is the one it left in the page's record of what the chip
    // holds (which outlives the page's writer).
    static WriteValue word(unsigned tried, int bytes, const ChipHolds &record, uint8_t command);

    // The same value with nothing tried: a write that was never made names no value.
    WriteValue heldOnly() const { return WriteValue(Text(), heldText); }

    QString tried() const { return triedText ? triedText() : QString(); }
    QString held() const { return heldText ? heldText() : QString(); }

private:
    Text triedText;
    Text heldText;
};

// A register word as the event log writes it: "0x" and its hexadecimal digits, two a byte.
QString registerWord(unsigned value, int bytes);

} // namespace pageWrite
