#include "firstGenDeviceSetup.h"

namespace firstGenDeviceSetup {

namespace {

// Bits 5 to 7: the retry setting, the index of the dock's retry choice ("Pin Cfg.", "0: Latch
// Off", "1", "2", "4", "8", "16", "Infinite").
constexpr int retryShift = 5;
constexpr uint8_t retryMask = 0x7u << retryShift;

bool bitSet(uint8_t byte, int bit)
{
    return bit >= 0 && (byte >> bit) & 1u;
}

uint8_t withBit(uint8_t byte, int bit, int value)
{
    if (bit < 0 || value == kept)
        return byte;
    return value ? uint8_t(byte | (1u << bit)) : uint8_t(byte & ~(1u << bit));
}

int decodeChoice(const Choice &choice, uint8_t byte, int shown)
{
    if (choice.pinItem != kept && !bitSet(byte, choice.byRegisterBit))
        return isPinItem(choice, shown) ? shown : choice.pinItem;
    return choice.registerItems[bitSet(byte, choice.choiceBit) ? 1 : 0];
}

uint8_t encodeChoice(const Choice &choice, uint8_t byte, int item)
{
    if (item < 0 || item >= choice.itemCount)
        return byte;
    byte = withBit(byte, choice.byRegisterBit, choice.writesByRegister[item]);
    return withBit(byte, choice.choiceBit, choice.writesChoice[item]);
}

bool writesAny(const Choice &choice)
{
    for (int item = 0; item < choice.itemCount; ++item)
        if (choice.writesByRegister[item] != kept || choice.writesChoice[item] != kept)
            return true;
    return false;
}

} // namespace

bool isPinItem(const Choice &choice, int item)
{
    return item >= 0 && (item == choice.pinItems[0] || item == choice.pinItems[1]);
}

Items decode(const Layout &layout, uint8_t byte, const Items &shown)
{
    Items items;
    items.circuitBreaker = decodeChoice(layout.circuitBreaker, byte, shown.circuitBreaker);
    items.currentLimit = decodeChoice(layout.currentLimit, byte, shown.currentLimit);
    items.retry = (byte & retryMask) >> retryShift;
    return items;
}

uint8_t encode(const Layout &layout, uint8_t held, const Items &chosen)
{
    uint8_t byte = encodeChoice(layout.circuitBreaker, held, chosen.circuitBreaker);
    byte = encodeChoice(layout.currentLimit, byte, chosen.currentLimit);
    if (chosen.retry >= 0)
        byte = uint8_t((byte & ~retryMask) | ((chosen.retry & 0x7) << retryShift));
    return byte;
}

bool complete(const Layout &layout, const Items &chosen)
{
    if (writesAny(layout.circuitBreaker) && chosen.circuitBreaker < 0)
        return false;
    return chosen.currentLimit >= 0 && chosen.retry >= 0;
}

Scale scaleOf(const Layout &layout, int currentLimitItem)
{
    if (currentLimitItem < 0 || currentLimitItem >= layout.currentLimit.itemCount)
        return Scale::Unknown;
    return layout.currentScale[currentLimitItem];
}

// Bits 1 and 3 hold the circuit breaker, bits 2 and 4 the current limit. Each chip's items, in
// item order, and what the byte makes of them; the "Pin Cfg." items write their by-register bit
// clear and their choice bit set.

// QP7140 and QP7140I: "25", "46", "Pin Cfg. 25", "Pin Cfg. 46"; breaker "45", "90" and their pin
// items (or "83", "166" on the upper setting). A pin setting reads back as the lower setting's
// pin item.
const Layout qp7140 = {
    "The current-limit setting",
    {1, 3, {0, 1}, 2, {2, 3}, 4, {1, 1, 0, 0}, {0, 1, 1, 1}},
    {2, 4, {0, 1}, 2, {2, 3}, 4, {1, 1, 0, 0}, {0, 1, 1, 1}},
    {Scale::Lower, Scale::Upper, Scale::Lower, Scale::Upper},
};

// QP7240: "50", "26", "Pin Cfg. 50", "Pin Cfg. 26", the upper setting first; a pin setting reads
// back as "Pin Cfg. 26". Its two breaker items are register choices only: the page writes bit 1
// set, and the choice bit stands whatever bit 1 says.
const Layout qp7240 = {
    "The current-limit setting",
    {1, 3, {0, 1}, kept, {kept, kept}, 2, {1, 1}, {0, 1}},
    {2, 4, {0, 1}, 3, {2, 3}, 4, {1, 1, 0, 0}, {0, 1, 1, 1}},
    {Scale::Upper, Scale::Lower, Scale::Upper, Scale::Lower},
};

// QP7250: as the QP7240, but its breaker shows its first item while bit 1 is clear.
const Layout qp7250 = {
    "The current-limit setting",
    {1, 3, {0, 1}, 0, {kept, kept}, 2, {1, 1}, {0, 1}},
    {2, 4, {0, 1}, 3, {2, 3}, 4, {1, 1, 0, 0}, {0, 1, 1, 1}},
    {Scale::Upper, Scale::Lower, Scale::Upper, Scale::Lower},
};

// QP7310: "30", "60"; no pin strap, bit 4 alone chooses the range. The page writes bit 4 and
// leaves bits 0 to 3 as the chip holds them; its (hidden) breaker choice shows bit 3.
const Layout qp7310 = {
    "The current sense range",
    {1, 3, {0, 1}, kept, {kept, kept}, 4, {kept, kept, kept, kept}, {kept, kept, kept, kept}},
    {2, 4, {0, 1}, kept, {kept, kept}, 2, {kept, kept}, {0, 1}},
    {Scale::Lower, Scale::Upper, Scale::Unknown, Scale::Unknown},
};

// QP7320: "27", "54.4", "Pin Cfg. 27", "Pin Cfg. 54.4"; bit 2 clear leaves the range to the pin
// (bit 4 then says nothing of it), which reads back as "Pin Cfg. 27". Bits 0, 1 and 3 stay as the
// chip holds them; the (hidden) breaker choice shows bit 3.
const Layout qp7320 = {
    "The current sense range",
    {1, 3, {0, 1}, kept, {kept, kept}, 4, {kept, kept, kept, kept}, {kept, kept, kept, kept}},
    {2, 4, {0, 1}, 2, {2, 3}, 4, {1, 1, 0, 0}, {0, 1, 1, 1}},
    {Scale::Lower, Scale::Upper, Scale::Lower, Scale::Upper},
};

} // namespace firstGenDeviceSetup
