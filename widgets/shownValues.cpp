/*
 * Keeps a count of open Showing scopes and blocks the signals of controls while values are put on
 * them. show() picks the setter by the control's class and runs it through showOn, which opens the
 * scope before it blocks the signals, so they are given back before the scope closes. Destructors
 * undo both, also when the setter throws.
 */
#include "shownValues.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>

namespace shownValues {

namespace {

// The GUI thread alone shows values and writes.
int depth = 0;

} // namespace

Showing::Showing()
{
    ++depth;
}

Showing::~Showing()
{
    --depth;
}

bool showing()
{
    return depth > 0;
}

HeldSignals::HeldSignals(std::initializer_list<QObject *> controls)
{
    held.reserve(controls.size());
    for (QObject *control : controls)
        hold(control);
}

HeldSignals::HeldSignals(const std::vector<QObject *> &controls)
{
    held.reserve(controls.size());
    for (QObject *control : controls)
        hold(control);
}

void HeldSignals::hold(QObject *control)
{
    if (!control)
        return;
    // The state is saved before blocking, so a control named twice is held as false, then true;
    // undoing in reverse puts back true first and false last.
    held.emplace_back(control, control->signalsBlocked());
    control->blockSignals(true);
}

HeldSignals::~HeldSignals()
{
    // QPointer turns null when its object is destroyed, so a control deleted meanwhile is skipped.
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        if (it->first)
            it->first->blockSignals(it->second);
}

void show(QWidget *control, const QVariant &value)
{
    // A null control, or one of a kind not listed, fails every cast and nothing is set.
    showOn(control, [control, &value] {
        if (auto *combo = qobject_cast<QComboBox *>(control))
            combo->setCurrentIndex(value.toInt());
        else if (auto *spin = qobject_cast<QDoubleSpinBox *>(control))
            spin->setValue(value.toDouble());
        else if (auto *whole = qobject_cast<QSpinBox *>(control))
            whole->setValue(value.toInt());
        else if (auto *slider = qobject_cast<QAbstractSlider *>(control))
            slider->setValue(value.toInt());
        else if (auto *box = qobject_cast<QGroupBox *>(control))
            box->setChecked(value.toBool());
        else if (auto *button = qobject_cast<QAbstractButton *>(control))
            button->setChecked(value.toBool());
        else if (auto *edit = qobject_cast<QLineEdit *>(control))
            edit->setText(value.toString());
    });
}

} // namespace shownValues
