// DEVICE_SETUP (D9h) of the first-generation chips: one table per chip of what its bits mean to
// the choices that show it (the circuit-breaker, current-limit and retry items of the dock, the
// design page and the coefficient editor), and the one decode and the one encode every caller
// goes through: placement, the read tick after a configuration preset, the put-back of a refused
// write, the read after the chip answers again, the state file, the coefficient editor's choice
// and its undo. Pure functions over the tables, so that a test reaches them without a widget.
//
// The byte cannot say everything the page shows. With a "by register" bit clear the board's pin
// chooses the setting, and where the pin stands is the board's, not the chip's: the page keeps
// the "Pin Cfg." item the user (or a state file) chose for it as long as one is shown, and shows
// the lower setting's otherwise, the one the evaluation boards strap their pin to.
#pragma once

#include <cstdint>

namespace firstGenDeviceSetup {

// The current-limit setting (the sense range on the monitors) an item stands for: the threshold
// table, and so the scale, of the chip's current and power readings.
enum class Scale { Unknown, Lower, Upper };

// A bit or an item the table leaves as the chip holds it.
constexpr int kept = -1;

// One choice that DEVICE_SETUP holds: the register's two items, chosen by one bit, unless a bit of
// its own hands the choice to the board's pin.
struct Choice
{
    int byRegisterBit;     // set: the register's choice stands; clear: the pin chooses
    int choiceBit;         // the register's choice: registerItems[bit]
    int registerItems[2];
    // The item shown when the pin chooses and no pinItems entry is shown. kept: the chip has no
    // pin for it, the register's choice stands whatever byRegisterBit says.
    int pinItem;
    int pinItems[2];       // the items that stand for the pin (kept: none)
    int itemCount;
    // What each item writes into byRegisterBit and choiceBit (0, 1, or kept).
    int writesByRegister[4];
    int writesChoice[4];
};

struct Layout
{
    // Names the setting in the event log: "The current-limit setting", "The current sense range".
    const char *settingName;
    Choice circuitBreaker;
    Choice currentLimit;
    // The scale each current-limit item stands for (its plain and its pin item scale alike).
    Scale currentScale[4];
};

// The items of the three choices; -1 where a choice has no selection.
struct Items
{
    int circuitBreaker = -1;
    int currentLimit = -1;
    int retry = -1;
};

inline bool operator==(const Items &a, const Items &b)
{
    return a.circuitBreaker == b.circuitBreaker && a.currentLimit == b.currentLimit && a.retry == b.retry;
}

// The items that show byte. shown: what the page shows now (or showed before the change being
// undone): a "Pin Cfg." item of a choice the pin makes is kept from there.
Items decode(const Layout &layout, uint8_t byte, const Items &shown);

// The byte the chosen items give, bit 0 and every bit the table leaves as held. A choice without a
// selection leaves its bits as held.
uint8_t encode(const Layout &layout, uint8_t held, const Items &chosen);

// Whether every choice the chip's byte takes from the page has a selection: a byte made with one
// that has none would be a guess.
bool complete(const Layout &layout, const Items &chosen);

Scale scaleOf(const Layout &layout, int currentLimitItem);

bool isPinItem(const Choice &choice, int item);

// QP7140 and QP7140I; QP7240; QP7250; QP7310; QP7320.
extern const Layout qp7140;
extern const Layout qp7240;
extern const Layout qp7250;
extern const Layout qp7310;
extern const Layout qp7320;

} // namespace firstGenDeviceSetup
