#include "WheelNeedsFocus.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

namespace {

enum class Kind { Other, Stepper, Choice };

Kind kindOf(const QObject *object)
{
    if (qobject_cast<const QComboBox *>(object))
        return Kind::Choice;
    if (qobject_cast<const QAbstractSpinBox *>(object))
        return Kind::Stepper;
    if (qobject_cast<const QAbstractSlider *>(object) && !qobject_cast<const QScrollBar *>(object))
        return Kind::Stepper;
    return Kind::Other;
}

// A rest of the wheel this long ends its gesture: a hand turning it leaves shorter gaps.
constexpr ulong gestureRestMs = 700;

// The stepper that watched is, or lies in (a spin box's field), with the focus; null otherwise.
QWidget *focusedStepperAt(QObject *watched)
{
    for (QObject *o = watched; o && o->isWidgetType(); o = o->parent()) {
        auto *w = static_cast<QWidget *>(o);
        if (kindOf(w) == Kind::Stepper)
            return w->hasFocus() ? w : nullptr;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

} // namespace

bool WheelNeedsFocus::gestureScrolls(QObject *watched, const QWheelEvent *notch)
{
    // Qt hands one notch to the widget under the pointer and then to its parents: the first
    // widget to hear it decides for the gesture.
    if (notch == lastNotch && notch->timestamp() == lastNotchTime)
        return scrolling;
    const bool rested = !gestureOpen || notch->timestamp() < lastNotchTime
                        || notch->timestamp() - lastNotchTime > gestureRestMs;
    if (notch->phase() == Qt::ScrollBegin || (notch->phase() == Qt::NoScrollPhase && rested)) {
        gestureOpen = true;
        scrolling = focusedStepperAt(watched) == nullptr;
    }
    lastNotch = notch;
    lastNotchTime = notch->timestamp();
    if (notch->phase() == Qt::ScrollEnd)
        gestureOpen = false;
    return scrolling;
}

WheelNeedsFocus::WheelNeedsFocus(QObject *parent) : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

WheelNeedsFocus::~WheelNeedsFocus()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool WheelNeedsFocus::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Polish && type != QEvent::Wheel)
        return false;
    const bool scrolls = type == QEvent::Wheel && watched->isWidgetType()
                         && gestureScrolls(watched, static_cast<QWheelEvent *>(event));
    const Kind kind = kindOf(watched);
    if (kind == Kind::Other)
        return false;
    auto *control = static_cast<QWidget *>(watched);
    if (type == QEvent::Polish) {
        // Spin boxes and combo boxes take the focus from the wheel itself, before any filter
        // hears of the notch: they would always have it by then. Click and Tab still give it.
        if (control->focusPolicy() == Qt::WheelFocus)
            control->setFocusPolicy(Qt::StrongFocus);
        return false;
    }
    if (kind == Kind::Stepper && control->hasFocus() && !scrolls)
        return false;
    // Ignored, the notch goes on to the control's parent, and so on to the scroll area around
    // it, as Qt hands on a wheel event no widget took.
    event->ignore();
    return true;
}
