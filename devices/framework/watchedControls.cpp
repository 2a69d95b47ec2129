#include "watchedControls.h"

#include "heldControls.h"
#include "shownValues.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <QWidget>

namespace pageWrite {

QVariant valueOf(const QWidget *widget)
{
    if (auto *combo = qobject_cast<const QComboBox *>(widget))
        return combo->currentIndex();
    if (auto *spin = qobject_cast<const QDoubleSpinBox *>(widget))
        return spin->value();
    if (auto *spin = qobject_cast<const QSpinBox *>(widget))
        return spin->value();
    // A scroll bar is where a view stands, not a setting.
    if (qobject_cast<const QScrollBar *>(widget))
        return QVariant();
    if (auto *slider = qobject_cast<const QAbstractSlider *>(widget))
        return slider->value();
    if (auto *box = qobject_cast<const QGroupBox *>(widget))
        return box->isCheckable() ? QVariant(box->isChecked()) : QVariant();
    if (auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->isCheckable() ? QVariant(button->isChecked()) : QVariant();
    if (auto *edit = qobject_cast<const QLineEdit *>(widget)) {
        // A spin box's or a combo's own line edit is part of it, not a control of its own.
        const QWidget *up = edit->parentWidget();
        if (qobject_cast<const QAbstractSpinBox *>(up) || qobject_cast<const QComboBox *>(up))
            return QVariant();
        return edit->text();
    }
    return QVariant();
}

namespace {

void connectChange(QWidget *widget, const std::function<void()> &changed, QObject *context)
{
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        QObject::connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), context, changed);
    else if (auto *spin = qobject_cast<QDoubleSpinBox *>(widget))
        QObject::connect(spin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), context, changed);
    else if (auto *spin = qobject_cast<QSpinBox *>(widget))
        QObject::connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), context, changed);
    else if (auto *slider = qobject_cast<QAbstractSlider *>(widget))
        QObject::connect(slider, &QAbstractSlider::valueChanged, context, changed);
    else if (auto *box = qobject_cast<QGroupBox *>(widget))
        QObject::connect(box, &QGroupBox::toggled, context, changed);
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        QObject::connect(button, &QAbstractButton::toggled, context, changed);
    else if (auto *edit = qobject_cast<QLineEdit *>(widget))
        QObject::connect(edit, &QLineEdit::textChanged, context, changed);
}

} // namespace

WatchedControls::WatchedControls(const OrderScopes &scopes) : scopes(scopes) {}

void WatchedControls::watch(std::initializer_list<QWidget *> roots, std::initializer_list<QWidget *> readOutPages)
{
    // On the read-out pages only the user's choices count; their numbers and texts are
    // readings, set by every read.
    auto readingOnly = [&readOutPages](const QWidget *widget) {
        if (qobject_cast<const QComboBox *>(widget) || qobject_cast<const QAbstractButton *>(widget) ||
            qobject_cast<const QGroupBox *>(widget))
            return false;
        for (QWidget *page : readOutPages)
            if (page && page->isAncestorOf(widget))
                return true;
        return false;
    };
    for (QWidget *root : roots) {
        if (!root)
            continue;
        for (QWidget *widget : root->findChildren<QWidget *>()) {
            if (controls.contains(widget) || readingOnly(widget))
                continue;
            const QVariant value = valueOf(widget);
            if (!value.isValid())
                continue;
            controls.insert(widget, Control{widget, value});
            connectChange(widget, [this, widget] { changed(widget); }, this);
            QObject::connect(widget, &QObject::destroyed, this, [this, widget] {
                controls.remove(widget);
                pending.remove(widget);
            });
        }
    }
}

void WatchedControls::changed(QWidget *widget)
{
    if (puttingBack)
        return;
    pending.insert(widget);
    settleLater();
    settleIfOver();
}

void WatchedControls::changing(QWidget *control)
{
    if (!control || puttingBack)
        return;
    pending.insert(control);
    settleLater();
}

void WatchedControls::settle(const Scope &keep)
{
    // Every control, not only those heard of: the receivers of a change hear of it in the
    // order they were connected, so this one may hear of a control after the write it set off,
    // and a read-back shows the chip's values without a signal. Those in keep are not settled yet,
    // nor are those a refused write moved whose read-back is still to come.
    for (auto it = controls.begin(); it != controls.end(); ++it) {
        if (!it->widget || keep.holds(it->widget) || awaitingReadBack(it.key()))
            continue;
        it->settled = valueOf(it->widget);
    }
    pending.clear();
}

void WatchedControls::settleLater()
{
    if (settleQueued)
        return;
    settleQueued = true;
    QTimer::singleShot(0, this, [this] {
        settleQueued = false;
        // A limit left unwritten is shown again from the values before the change.
        if (showsWaiting > 0) {
            settleLater();
            return;
        }
        // A refused write whose read-back is still to come keeps what its change moved (all
        // that moved, when the change was never seen to end) on the values from before it.
        claimMoved();
        settle();
    });
}

void WatchedControls::settleIfOver()
{
    // Within writes that count together, or limits kept in order, the scopes decide what is
    // settled; a limit left unwritten is shown again from the values before the change.
    if (scopes.holdsSettling() || showsWaiting > 0)
        return;
    // A control that moved but has not been heard of is still on its way here: this one hears
    // of a change after every other receiver of it, so the change that moved that control, and
    // any write it sets off, is not over yet.
    for (auto it = controls.cbegin(); it != controls.cend(); ++it)
        if (it->widget && !pending.contains(it.key()) && !awaitingReadBack(it.key()) &&
            valueOf(it->widget) != it->settled)
            return;
    // Every change heard of has run its course. One that set off no write (a design input that
    // no register holds) or only writes the chip took is settled from now on, so that a write
    // refused later in the same action does not take it back; one whose write was refused keeps
    // what it moved for that write's read-back.
    claimMoved();
    settle();
}

QVariant WatchedControls::settledValue(QWidget *control) const
{
    return controls.value(control).settled;
}

std::optional<QVariant> WatchedControls::settleOn(QWidget *control)
{
    const auto found = controls.find(control);
    if (found == controls.end() || !found->widget)
        return std::nullopt;
    found->settled = valueOf(found->widget);
    return found->settled;
}

bool WatchedControls::awaitingReadBack(QWidget *widget) const
{
    for (const Waiting &refused : waiting)
        if (refused.moved.contains(widget))
            return true;
    return false;
}

void WatchedControls::claimMoved()
{
    QSet<QWidget *> moved;
    bool unclaimed = false;
    for (const Waiting &refused : qAsConst(waiting))
        unclaimed = unclaimed || !refused.claimed;
    if (!unclaimed)
        return;
    for (auto it = controls.cbegin(); it != controls.cend(); ++it)
        if (it->widget && !awaitingReadBack(it.key()) && valueOf(it->widget) != it->settled)
            moved.insert(it.key());
    for (Waiting &refused : waiting) {
        if (refused.claimed)
            continue;
        refused.moved = moved;
        refused.claimed = true;
    }
}

int WatchedControls::awaitReadBack()
{
    const int ticket = ++lastTicket;
    waiting.append(Waiting{ticket, false, {}});
    return ticket;
}

QSet<QWidget *> WatchedControls::takeWaiting(int ticket)
{
    claimMoved();
    for (int i = 0; i < waiting.size(); ++i)
        if (waiting[i].ticket == ticket)
            return waiting.takeAt(i).moved;
    return QSet<QWidget *>();
}

QHash<QWidget *, QVariant> WatchedControls::movedNow() const
{
    QHash<QWidget *, QVariant> moved;
    for (auto it = controls.cbegin(); it != controls.cend(); ++it) {
        if (!it->widget)
            continue;
        const QVariant value = valueOf(it->widget);
        if (value != it->settled)
            moved.insert(it.key(), value);
    }
    return moved;
}

QList<QWidget *> WatchedControls::moved(const Scope &scope, const QSet<QWidget *> *only) const
{
    QList<QWidget *> found;
    for (auto it = controls.cbegin(); it != controls.cend(); ++it)
        if (refusedMoved(it.key(), scope, only))
            found << it.key();
    return found;
}

std::optional<QVariant> WatchedControls::valueNow(QWidget *control) const
{
    const auto found = controls.constFind(control);
    if (found == controls.constEnd() || !found->widget)
        return std::nullopt;
    return valueOf(found->widget);
}

void WatchedControls::show(const QHash<QWidget *, QVariant> &values)
{
    QHash<QWidget *, QVariant> overwritten;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const std::optional<QVariant> now = valueNow(it.key());
        if (now && *now != it.value())
            overwritten.insert(it.key(), it.value());
    }
    if (overwritten.isEmpty())
        return;
    puttingBack = true;
    QList<QWidget *> shown;
    for (auto it = overwritten.cbegin(); it != overwritten.cend(); ++it)
        if (QWidget *widget = controls.value(it.key()).widget) {
            shownValues::show(widget, it.value());
            shown << widget;
        }
    followShown(shown);
    puttingBack = false;
}

void WatchedControls::followShown(const QList<QWidget *> &shown)
{
    if (!follow)
        return;
    // Every watched control's signals held: what the page derives sets no control that a write
    // listens to as if the user had set it.
    std::vector<QObject *> all;
    all.reserve(size_t(controls.size()));
    for (auto it = controls.cbegin(); it != controls.cend(); ++it)
        if (it->widget)
            all.push_back(it->widget);
    const shownValues::Showing scope;
    const shownValues::HeldSignals held(all);
    follow(shown);
}

QHash<QWidget *, QVariant> WatchedControls::putBack(const Scope &scope, const QSet<QWidget *> *only)
{
    pending.clear();
    // What the refused write's change moved: every control that moved since a change last ran
    // its course, also one whose change this one has not heard of yet (its receivers after
    // the one that wrote), but none that another refused write waits to read back; for a
    // read-back that waited for its turn, what its change moved; within a limit kept in order,
    // those of the refused limit alone.
    QHash<QWidget *, QVariant> moved;
    for (auto it = controls.cbegin(); it != controls.cend(); ++it)
        if (refusedMoved(it.key(), scope, only))
            moved.insert(it.key(), valueOf(it->widget));
    putBackValues(scope, only);
    // What they show now is the last value the chip was known to hold, which no read confirmed:
    // the record shows it greyed until one does.
    if (held)
        held->doubt(moved.keys());
    return moved;
}

bool WatchedControls::refusedMoved(QWidget *key, const Scope &scope, const QSet<QWidget *> *only) const
{
    const Control &control = controls[key];
    if (!control.widget || !scope.holds(control.widget))
        return false;
    if (only ? !only->contains(key) : awaitingReadBack(key))
        return false;
    return valueOf(control.widget) != control.settled;
}

void WatchedControls::putBackValues(const Scope &scope, const QSet<QWidget *> *only)
{
    puttingBack = true;
    QList<QWidget *> shown;
    for (auto it = controls.begin(); it != controls.end(); ++it) {
        if (!refusedMoved(it.key(), scope, only))
            continue;
        shownValues::show(it->widget, it->settled);
        shown << it->widget;
    }
    if (!shown.isEmpty())
        followShown(shown);
    puttingBack = false;
}

void WatchedControls::putBackNextTurn(const Scope &limit)
{
    if (limit.isEmpty())
        return;
    ++showsWaiting;
    QTimer::singleShot(0, this, [this, limit] {
        --showsWaiting;
        putBackValues(limit);
    });
}

void WatchedControls::confirm(const QList<QWidget *> &controls)
{
    if (held)
        held->confirm(controls);
}

} // namespace pageWrite
