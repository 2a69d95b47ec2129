#include "ClickGestureGuard.h"

#include <QAbstractItemView>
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
    const auto *mouse = static_cast<const QMouseEvent *>(event);
    // The window hears of every move of the pointer over it, the widgets only of those they
    // track or that drag.
    if (type == QEvent::MouseMove)
        pointerAt(mouse->globalPos());
    // The window gets its own copy first; only the widgets' copies act.
    if (!watched->isWidgetType())
        return false;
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

QRect ClickGestureGuard::spotOf(QWidget *widget, QPoint pos)
{
    // A few pixels of a hand's tremor around the press, within the row of a list or tree it
    // pressed (the Device Menu's items are rows of a tree) or within the widget.
    const int reach = 4 * QGuiApplication::styleHints()->mouseDoubleClickDistance();
    QRect within = widget->rect();
    if (auto *view = qobject_cast<QAbstractItemView *>(widget->parentWidget()); view && view->viewport() == widget) {
        const QRect row = view->visualRect(view->indexAt(pos));
        if (row.isValid())
            within = QRect(0, row.top(), widget->width(), row.height());
    }
    const QRect spot = within.intersected(QRect(pos - QPoint(reach, reach), QSize(2 * reach + 1, 2 * reach + 1)));
    return QRect(widget->mapToGlobal(spot.topLeft()), spot.size());
}

void ClickGestureGuard::pointerAt(QPoint globalPos)
{
    if (!spot.isNull() && !spot.contains(globalPos))
        spot = QRect();
}

// True when the press is kept back.
bool ClickGestureGuard::takePress(QWidget *widget, const QMouseEvent *press)
{
    pointerAt(press->globalPos());
    // The same event on its way up from the widget it was last let through to.
    const bool passedUp = lastTaker && widget->isAncestorOf(lastTaker) && press->type() == passedType
                          && press->timestamp() == passedTime;
    // The pointer still where the last click was made: only the widget that took it (or one
    // within it) may have the press; another one there now came with the click.
    // A list or menu that the click popped up is there to be clicked next (a combo box's items
    // open around the pointer): it is what the user asked for, not what came to lie there.
    const bool within = spotTaker && (spotTaker == widget || spotTaker->isAncestorOf(widget));
    const bool poppedUp = widget->window()->windowType() == Qt::Popup;
    if (!spot.isNull() && !within && !poppedUp && !passedUp) {
        keptBack |= press->button();
        lastPressTime = press->timestamp();
        lastPressPos = press->globalPos();
        return true;
    }
    const bool continues = continuesGesture(press);
    lastPressTime = press->timestamp();
    lastPressPos = press->globalPos();
    if (!continues) {
        gestureOpen = true;
        gestureButton = press->button();
        firstTaker = widget;
        keptBack = Qt::NoButton;
    } else if (!firstTaker || (widget != firstTaker && !passedUp)) {
        keptBack |= press->button();
        return true;
    }
    if (!passedUp) {
        spotTaker = widget;
        spot = spotOf(widget, press->pos());
    }
    lastTaker = widget;
    passedType = press->type();
    passedTime = press->timestamp();
    return false;
}
