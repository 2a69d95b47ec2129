// Numbers typed into the program's boxes: a comma and a point are both the decimal point.
//
// Spin boxes read what is typed in their locale's notation, where the other mark is a group
// separator. In the C locale a box whose range reaches 1000 takes "8,5" as 85, and one with a
// smaller range refuses the comma key, so that the next digit makes 85 all the same; either way
// the user's comma is gone without a word, and a limit lands on the chip ten times too high.
// Engineers whose own decimal point is the comma type it out of habit, and no box of the
// program shows a group separator, so neither mark is needed for one.
//
// One validation stands in front of every number box's own, for the whole application: a comma
// or a point, typed or pasted, becomes the box's decimal point where the box takes a fraction. A
// box of whole numbers or codes keeps the mark as typed and refuses the number with a fraction
// as a whole, when the entry is taken (it goes back to its value), rather than run the digits on
// both sides of the point together.
//
// A box's own validation never decides what is written. A spin box drops every key it refuses
// as it is typed, and what is left is another number, which Return then writes: "90" in a box
// that ends at 88.254 leaves "9", "1e3" leaves 13, "-5" in a box that starts at 0 leaves 5; a
// hexadecimal box cuts a code beyond its range to the range's end. Here no key is dropped from a
// number box: the text stays as typed and is judged whole when the user takes it (Return, an
// arrow or page key, the wheel or an arrow button, the context menu's step, Tab or a click on
// another control that takes input on the box's own page or dock). A number in the box's
// notation within its range is taken (spaces around it are no part of it); anything else is
// refused: the box goes back to the value it held, emits nothing, does not step, and the event
// log gets one line that names the box and its unit and quotes what was typed. An entry left
// without such a gesture (the window losing activation, a popup or message box, the box hidden
// with its dock or its tab, its dock gone behind another, a click on a tab, a group's title, an
// empty spot or a read-out, a click on the device tree or on another dock) is not taken
// either: the box goes back to its value, and the event log says so at that moment.
#pragma once

class QAbstractItemView;
class QCoreApplication;

namespace numericEntry {

// From now on every spin box of the application (QSpinBox, QDoubleSpinBox and their kinds) takes
// the comma as its decimal point and an entry only whole, as typed, and every cell editor of
// the views marked below takes the comma. Once per application; further calls do nothing.
void install(QCoreApplication *app);

// The editable cells of view hold numbers in the C notation (a point before the fraction), read
// with QString::toDouble: a comma typed or pasted into one becomes the point.
void cellsTakeNumbers(QAbstractItemView *view);

} // namespace numericEntry
