// The arrow keys on a closed combo box open its list instead of choosing item after item.
#pragma once

#include <QObject>

// A combo box that writes to the chip writes on every change of its item. With its list
// closed, the arrow keys (and Page Up/Down, Home, End, and typing an item's first letters) step
// the item itself, so that three Down keys on the EIN/EOUT scaling wrote three scalings, and a
// range passed over on its way wrote its own register and rescaled the limits with it. Watching
// the whole application, this opens the list on those keys instead: the keys then move through
// the list without choosing, and the item the user settles on (Return, or a click) is the one
// chosen and written; Escape chooses nothing.
class ComboChoiceSettles : public QObject
{
public:
    // Watches every combo box of the application while it lives.
    explicit ComboChoiceSettles(QObject *parent = nullptr);
    ~ComboChoiceSettles() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
