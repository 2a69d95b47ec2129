// Keeps the rest of a double click on the widget that took its first press.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

class QMouseEvent;
class QWidget;

// A click often changes what lies under the pointer before the user's hand has finished: a
// click on "Configuration" in the device tree opens the configuration dock in the tree's own
// place, a page button switches the page, an OK closes its box. The second press of a double
// click, already on its way, then lands on whatever is there now (a slider's groove, a
// spin box's arrow, a button) and writes to the chip. Watching the whole application, this
// hands the presses that Qt counts as one gesture with the first (the same button, within the
// double-click time and distance of the press before) only to the widget that took the first
// press, and to its parents as Qt passes the same event up; any other widget gets neither such
// a press nor the moves and release that follow it.
//
// A hand does not always come back within Qt's double-click time: a second press half a
// second later, or a few pixels off, still lands on what the first click opened there. So a
// press also stays with the widget that took the click before it for as long as the pointer has
// not moved away from where that click was made (the item row it pressed, or the spot on any
// other widget), whatever the time: another widget that has come to lie there (not one within
// the widget clicked, nor a list or menu the click popped up) gets neither the press nor what
// follows it. Once the pointer has left that spot, a press anywhere starts a
// new gesture.
class ClickGestureGuard : public QObject
{
public:
    // Watches every widget of the application while it lives.
    explicit ClickGestureGuard(QObject *parent = nullptr);
    ~ClickGestureGuard() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool continuesGesture(const QMouseEvent *press) const;
    bool takePress(QWidget *widget, const QMouseEvent *press);
    // Where a click on widget at pos (its own coordinates) was made, in global coordinates.
    static QRect spotOf(QWidget *widget, QPoint pos);
    void pointerAt(QPoint globalPos);

    bool gestureOpen = false;
    // The widget that took the gesture's first press; null once it is gone.
    QPointer<QWidget> firstTaker;
    // The gesture's latest press, which the next one is measured against.
    ulong lastPressTime = 0;
    QPoint lastPressPos;
    Qt::MouseButton gestureButton = Qt::NoButton;
    // The press last let through, which Qt may still be passing up to the parents.
    QPointer<QWidget> lastTaker;
    int passedType = 0;
    ulong passedTime = 0;
    // Buttons whose press was kept back: their moves and their release go the same way.
    Qt::MouseButtons keptBack;
    // The widget that took the last click let through, and where it was made; an empty spot
    // once the pointer has moved away from it.
    QPointer<QWidget> spotTaker;
    QRect spot;
};
