// Combo boxes that show a field as the chip holds it. A value read from the chip selects the
// choice that stands for it. A value that no choice stands for (a fault-timer code of 0, a
// sample count the list does not offer) would leave the box blank, as if nothing had been
// read: the box then shows the value itself, "Code <value> (unlisted)", while no choice is
// current, and widens to show it whole. Choosing an item puts the box back to its choices.
//
// A register with several fields is composed from the value each of its boxes shows, listed or
// not (shownIndex): changing one field then writes the others as the chip holds them, instead
// of writing nothing because one of them has no choice.
#pragma once

#include <QString>

#include <optional>

class QComboBox;

namespace comboBoxChipValue {

// Selects index when the box has that item; otherwise selects none and shows code. index is
// the place the value has in the box's numbering of its choices, also where the list has no
// item for it (a count beyond the list; -1 for a code 0 where the choices start at code 1).
void show(QComboBox *combo, int index, long code);

// The value the box shows, in its numbering of the choices: the current index, or the index
// show() was given for a value without a choice. Empty while the box shows no value (and for a
// box that shows a value only as another's mirror, whose numbering may differ).
std::optional<int> shownIndex(const QComboBox *combo);

// What the box shows: its current item's text, the chip's value it shows without a choice,
// or nothing.
QString shownText(const QComboBox *combo);

// The box shows no value at all: no choice, and no value without one.
void showNone(QComboBox *combo);

// The target, which mirrors the source, shows the same value without a choice when the source
// does; otherwise it is left as it is.
void showSameAs(QComboBox *target, const QComboBox *source);

} // namespace comboBoxChipValue
