// The wheel turns a control only once the user has chosen that control.
#pragma once

#include <QObject>

// A click on "Configuration" opens the configuration dock under the pointer, and the wheel the
// user was scrolling the Device Menu with goes on turning: each notch over a limit's spin box
// or slider stepped it and wrote the chip. Watching the whole application, this gives the wheel
// to a spin box or a slider only while it has the focus, which the user gives it with a click
// or with Tab (the common convention for controls that set something); otherwise the wheel
// goes on to what lies behind the control, and the dock or the page scrolls. A combo box never
// takes the wheel: each notch would choose the next item and write it, and a combo writes the
// item the user settles on, not the ones passed over. Scroll bars keep the wheel.
//
// A wheel gesture that began on what scrolls (the dock, a page) goes on scrolling it, to its
// end, whatever comes under the pointer as it scrolls: a box the user focused earlier, brought
// under the still pointer by the scrolling, would otherwise take the next notches and step the
// chip's register with each. The gesture ends when the wheel rests (no notch for a while, by
// the events' own time stamps), or with the phase the window system gives a touchpad's scroll.
class WheelNeedsFocus : public QObject
{
public:
    // Watches every widget of the application while it lives.
    explicit WheelNeedsFocus(QObject *parent = nullptr);
    ~WheelNeedsFocus() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Whether the gesture this notch belongs to scrolls; decided at its first notch.
    bool gestureScrolls(QObject *watched, const class QWheelEvent *notch);

    ulong lastNotchTime = 0;
    bool gestureOpen = false;
    bool scrolling = false;
    // The notch last seen, which Qt hands up the parents one by one.
    const void *lastNotch = nullptr;
};
