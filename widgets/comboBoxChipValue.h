// Combo boxes that show a field as the chip holds it. A value read from the chip selects the
// choice that stands for it. A value that no choice stands for (a fault-timer code of 0, a
// sample count the list does not offer) would leave the box blank, as if nothing had been
// read: the box then shows the value itself, "Code <value> (unlisted)", while no choice is
// current, so that whatever composes a register from the box's index still finds no choice to
// take. Choosing an item puts the box back to its choices.
#pragma once

#include <QString>

class QComboBox;

namespace comboBoxChipValue {

// Selects index when the box has that item; otherwise selects none and shows code.
void show(QComboBox *combo, int index, long code);

// What the box shows: its current item's text, the chip's value it shows without a choice,
// or nothing.
QString shownText(const QComboBox *combo);

// The target, which mirrors the source, shows the same value without a choice when the source
// does; otherwise it is left as it is.
void showSameAs(QComboBox *target, const QComboBox *source);

} // namespace comboBoxChipValue
