#include "WheelNeedsFocus.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>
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

} // namespace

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
    if (kind == Kind::Stepper && control->hasFocus())
        return false;
    // Ignored, the notch goes on to the control's parent, and so on to the scroll area around
    // it, as Qt hands on a wheel event no widget took.
    event->ignore();
    return true;
}
