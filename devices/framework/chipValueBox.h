// A value read from the chip, put into the spin box that shows it. A spin box clamps what it is
// given to its range without a word, and a chip can hold a value beyond that range (a register
// written by another tool or left from another board, a sense resistor no choice of the page
// stands for): the box would then show a value the chip does not hold. The event log says so
// instead, as it does for a state-file value beyond its box's range, and says it once for as
// long as the chip holds that value, since the read tick reads the limits over and over.
#pragma once

#include <QString>

class QDoubleSpinBox;

namespace chipValueBox {

// Sets box to value, with its signals as for any other change; a value the box already shows
// (as it rounds and clamps it) is not set again. When value lies beyond the box's range the
// event log gets "! <what> on the chip is <value> <unit>, beyond the range of its box, <min>
// to <max> <unit>: the box shows <shown> <unit>, not the chip's value; a value set in the box
// is written to the chip." once, every number written as the box writes its own (its
// decimals). True when the box shows the chip's value. A value that is no number is left to
// the box.
bool show(QDoubleSpinBox *box, double value, const QString &what, const QString &unit);

// The telling alone, for a box that a limit box's set-up has just given the value.
bool tell(QDoubleSpinBox *box, double value, const QString &what, const QString &unit);

// The unit the limit box a spin box belongs to shows; empty for a box outside one.
QString unitOf(const QDoubleSpinBox *box);

} // namespace chipValueBox
