// The one way a value the user did not choose is put on a control: a value read from the chip, a
// control put back after a refused or failed write, a value derived from others. It is shown with
// the control's signals held, so that nothing that follows the control (a slot that writes the
// chip, a twin that hands the value on) takes it for a choice of the user's; and while it is shown
// the pages' writers send nothing (pageWrite::Writer), so that no path can write from it.
//
// A few paths must still run the controls' own slots to show a value (a limit box's range set up
// afresh tells its page the value in its new grid, and the page derives from it): they run within
// a Showing scope, in which a write is no choice of the user's either and is not sent.
#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <initializer_list>
#include <utility>
#include <vector>

class QWidget;

namespace shownValues {

// While one lives, the page shows values: nothing that happens meanwhile is a choice of the
// user's, and the pages' writers send nothing. Scopes nest.
class Showing
{
public:
    Showing();
    ~Showing();
    Showing(const Showing &) = delete;
    Showing &operator=(const Showing &) = delete;
};

// Whether a Showing scope is open.
bool showing();

// The controls' signals held while one lives, each given back as it was (in the reverse order,
// so that a control named twice ends as it began).
class HeldSignals
{
public:
    explicit HeldSignals(std::initializer_list<QObject *> controls);
    explicit HeldSignals(const std::vector<QObject *> &controls);
    ~HeldSignals();
    HeldSignals(const HeldSignals &) = delete;
    HeldSignals &operator=(const HeldSignals &) = delete;

private:
    void hold(QObject *control);

    std::vector<std::pair<QPointer<QObject>, bool>> held;
};

// Shows value on control by its kind, with its signals held: a combo box's index, a spin box's
// number, a slider's position, a check box's or a checkable group box's check, a line edit's text.
void show(QWidget *control, const QVariant &value);

// What showIt puts on the controls (a value, a range, an item's text, several at once), with their
// signals held, within a Showing scope.
template <typename Show>
void showOn(std::initializer_list<QObject *> controls, Show &&showIt)
{
    const Showing scope;
    const HeldSignals held(controls);
    std::forward<Show>(showIt)();
}

template <typename Show>
void showOn(QObject *control, Show &&showIt)
{
    showOn({control}, std::forward<Show>(showIt));
}

} // namespace shownValues
