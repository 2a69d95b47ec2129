// The mouse as the window system hands it to Qt, for tests of what a double click reaches.
#pragma once

#include <QApplication>
#include <QGuiApplication>
#include <QPoint>
#include <QStyleHints>
#include <QWidget>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest>
#include <QtTest/qtestspontaneevent.h>

// Press and release events on a top-level window with time stamps of their own, a millisecond
// apart unless the test lets time pass, so that Qt itself tells a double click from two clicks
// (by the time stamps and the distance, not by the machine's clock) and hands each event to
// the widget under the pointer at that moment, or to the one that took the press. QTest's own
// clicks on a widget skip all three.
class WindowMouse
{
public:
    explicit WindowMouse(QWidget *window) : window(window)
    {
        // Far from any press before, so that the first one here starts a gesture of its own.
        time = ulong(QTest::lastMouseTimestamp) + 10 * interval();
    }
    // QTest's clicks after this one start their own gestures too.
    ~WindowMouse() { QTest::lastMouseTimestamp = int(time + 10 * interval()); }
    WindowMouse(const WindowMouse &) = delete;
    WindowMouse &operator=(const WindowMouse &) = delete;

    static ulong interval() { return ulong(QGuiApplication::styleHints()->mouseDoubleClickInterval()); }

    // Time passing between two events, as the window system stamps them.
    void pause(ulong ms) { time += ms; }

    // A press and a release at a point of the window (its own coordinates).
    void click(QPoint windowPos) { clickOn(window->windowHandle(), windowPos); }

    // The pointer moves to a point of the window, no button held.
    void move(QPoint windowPos)
    {
        QWindow *target = window->windowHandle();
        qt_handleMouseEvent(target, windowPos, target->mapToGlobal(windowPos), Qt::NoButton, Qt::NoButton,
                            QEvent::MouseMove, Qt::NoModifier, int(++time));
    }

    // Notches of a mouse wheel (120 each, away from the user when positive) at a point of the
    // window, as the window system hands them on: Qt passes a notch no widget takes to the
    // widget's parents.
    void wheel(QPoint windowPos, int notches)
    {
        QWindow *target = window->windowHandle();
        for (int i = 0; i < qAbs(notches); ++i) {
            QWheelEvent notch(QPointF(windowPos), target->mapToGlobal(windowPos), QPoint(),
                              QPoint(0, notches < 0 ? -120 : 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                              false);
            notch.setTimestamp(++time);
            QSpontaneKeyEvent::setSpontaneous(&notch);
            qApp->notify(target, &notch);
        }
    }

    // The same, routed as the window system routes it: to a modal window open over that point,
    // to the window otherwise (which a modal window blocks).
    void clickOnTop(QPoint windowPos)
    {
        const QPoint global = window->mapToGlobal(windowPos);
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && modal->frameGeometry().contains(global))
            clickOn(modal->windowHandle(), modal->mapFromGlobal(global));
        else
            clickOn(window->windowHandle(), windowPos);
    }

private:
    void clickOn(QWindow *target, QPoint pos)
    {
        const QPointF global = target->mapToGlobal(pos);
        qt_handleMouseEvent(target, pos, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                            Qt::NoModifier, int(++time));
        qt_handleMouseEvent(target, pos, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                            Qt::NoModifier, int(++time));
    }

    QWidget *window;
    ulong time = 0;
};
