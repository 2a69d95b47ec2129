#include "ClickGestureGuard.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>

ClickGestureGuard::ClickGestureGuard(QObject *parent) : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

ClickGestureGuard::~ClickGestureGuard()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool ClickGestureGuard::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease
        && type != QEvent::MouseMove)
        return false;
    // The window gets its own copy first; only the widgets' copies act.
    if (!watched->isWidgetType())
        return false;
    const auto *mouse = static_cast<const QMouseEvent *>(event);
    switch (type) {
    case QEvent::MouseButtonRelease:
        if (!(keptBack & mouse->button()))
            return false;
        keptBack &= ~mouse->button();
        return true;
    case QEvent::MouseMove:
        return (keptBack & mouse->buttons()) != 0;
    default:
        return takePress(static_cast<QWidget *>(watched), mouse);
    }
}

// Qt's own test for a double click, against the gesture's latest press. The time stamps are
// the window system's, so a press that waited while the first click's work ran (a page being
// built, a box open) is still measured from when the hand made it.
bool ClickGestureGuard::continuesGesture(const QMouseEvent *press) const
{
    if (!gestureOpen || press->button() != gestureButton)
        return false;
    const QStyleHints *hints = QGuiApplication::styleHints();
    // Unsigned: a time stamp older than the last press counts as long ago.
    if (press->timestamp() - lastPressTime >= ulong(hints->mouseDoubleClickInterval()))
        return false;
    const QPoint moved = press->globalPos() - lastPressPos;
    const int distance = hints->mouseDoubleClickDistance();
    return qAbs(moved.x()) <= distance && qAbs(moved.y()) <= distance;
}

// True when the press is kept back.
bool ClickGestureGuard::takePress(QWidget *widget, const QMouseEvent *press)
{
    const bool continues = continuesGesture(press);
    lastPressTime = press->timestamp();
    lastPressPos = press->globalPos();
    if (!continues) {
        gestureOpen = true;
        gestureButton = press->button();
        firstTaker = widget;
        keptBack = Qt::NoButton;
    } else {
        // The same event on its way up from the widget it was last let through to.
        const bool passedUp = lastTaker && widget->isAncestorOf(lastTaker) && press->type() == passedType
                              && press->timestamp() == passedTime;
        if (!firstTaker || (widget != firstTaker && !passedUp)) {
            keptBack |= press->button();
            return true;
        }
    }
    lastTaker = widget;
    passedType = press->type();
    passedTime = press->timestamp();
    return false;
}
