// What each control the page's Writer watches shows: its settled value, a value a change moved it
// to, or the refused value of a change whose read-back waits; and putting controls back on their
// settled values. The states and what moves a control between them are the table in pageWrite.h.
//
// The Writer hears of a control's change after every other receiver of it, so while a moved
// control has not been heard of, the change that moved it (and any write it sets off) is not over.
// Actions of many writes (a state file, RESTORE_USER_ALL, a design change that writes several
// registers, a reset of the masks) are many changes in one turn: each is settled once it has run
// its course, so a refused write puts back what its own change moved (the refused register's
// controls and what the page derives from them), never the rest of the action; a design input that
// no register holds keeps the user's or the file's value.
#pragma once

#include "orderScopes.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <optional>

class HeldControls;
class QWidget;

namespace pageWrite {

// The value a control of a setting shows, as it would be put back; invalid for a widget that is no
// control of a setting (a scroll bar, a spin box's or combo's own line edit, a plain label).
QVariant valueOf(const QWidget *widget);

class WatchedControls : public QObject
{
public:
    // Controls settle only when no scope of the page's writes holds them.
    explicit WatchedControls(const OrderScopes &scopes);
    WatchedControls(const WatchedControls &) = delete;
    WatchedControls &operator=(const WatchedControls &) = delete;

    // Controls are put back, and shown, with their signals held (shownValues): a put-back never
    // emits what a write listens to. What the page derives from them besides their values (a
    // range, an enabled control, an item's caption) follows by follow, which runs after each
    // put-back or show with the signals of every watched control held, so that it emits nothing
    // a write listens to either; it is handed the controls shown. Twins, sliders, code fields and
    // register words are watched controls themselves, put back on their own settled values.
    using Follow = std::function<void(const QList<QWidget *> &shown)>;
    void followsShown(Follow follow) { this->follow = std::move(follow); }
    // The page's record of what its controls show: controls put back leave their registers in
    // doubt there (shown greyed), controls read back are confirmed.
    void showsRecord(HeldControls &record) { held = &record; }

    // The controls under each root (their values and choices) are watched from now on; on the
    // read-out pages only the choices are. Called once the page has connected its own slots, so
    // that a change is heard of here last.
    void watch(std::initializer_list<QWidget *> roots, std::initializer_list<QWidget *> readOutPages);
    // A control about to be set without its signal: it counts as moved.
    void changing(QWidget *control);

    // ---- settled ----------------------------------------------------------------------
    // Every control shows its settled value from now on, but those in keep and those a refused
    // write waits to read back.
    void settle(const Scope &keep = Scope());
    // At the end of the event-loop turn.
    void settleLater();
    // The control's settled value; invalid for one not watched.
    QVariant settledValue(QWidget *control) const;
    // What the control shows is settled (a read-back showed what the chip holds); the value, or
    // none for a control not watched or gone.
    std::optional<QVariant> settleOn(QWidget *control);

    // ---- moved ------------------------------------------------------------------------
    // The controls that moved since the page last stood still, with what they show.
    QHash<QWidget *, QVariant> movedNow() const;
    // Those a refused write's change moved: within scope (Scope::all(): anywhere), and either
    // those of only, or every one no other refused write waits to read back.
    QList<QWidget *> moved(const Scope &scope, const QSet<QWidget *> *only) const;
    // What the control shows now; none for one not watched or gone.
    std::optional<QVariant> valueNow(QWidget *control) const;
    // Shows each control of values on its value there, with its signals held; what the page
    // derives from them follows (followsShown).
    void show(const QHash<QWidget *, QVariant> &values);

    // ---- waiting ----------------------------------------------------------------------
    // A refused write whose read-back comes in a later turn: what its change moved keeps the
    // values from before it until then. The ticket names it to takeWaiting.
    int awaitReadBack();
    // Its read-back is due: the controls its change moved.
    QSet<QWidget *> takeWaiting(int ticket);

    // ---- put back ---------------------------------------------------------------------
    // Puts the controls moved (as moved() names them) back on their settled values, the last
    // the chip was known to hold, and leaves their registers in doubt in the record. Returns
    // them with the values the change had moved them to.
    QHash<QWidget *, QVariant> putBack(const Scope &scope, const QSet<QWidget *> *only = nullptr);
    // A limit left unwritten: what its controls showed before is what the chip still holds,
    // shown again (not in doubt) once the change has reached every receiver.
    void putBackNextTurn(const Scope &limit);
    // A read back came through, or the chip took a write: the registers the controls show are
    // no longer in doubt.
    void confirm(const QList<QWidget *> &controls);

private:
    struct Control
    {
        QPointer<QWidget> widget;
        QVariant settled;  // what it showed when the page last stood still
    };
    struct Waiting
    {
        int ticket;
        bool claimed;
        QSet<QWidget *> moved;
    };

    void changed(QWidget *widget);
    // Settles what the page shows once every change heard of has run its course.
    void settleIfOver();
    // Gives the refused writes still waiting for their read-back what their change moved.
    void claimMoved();
    bool awaitingReadBack(QWidget *widget) const;
    bool refusedMoved(QWidget *key, const Scope &scope, const QSet<QWidget *> *only) const;
    void putBackValues(const Scope &scope, const QSet<QWidget *> *only = nullptr);
    // What the page derives from its controls follows what those shown show now.
    void followShown(const QList<QWidget *> &shown);

    const OrderScopes &scopes;
    QHash<QWidget *, Control> controls;
    // Heard of as changed since the page last stood still (the end of the event-loop turn in
    // which something changed, or a write the chip took).
    QSet<QWidget *> pending;
    HeldControls *held = nullptr;
    Follow follow;
    bool settleQueued = false;
    bool puttingBack = false;
    int showsWaiting = 0;  // limits left unwritten, shown again in the next turn
    QList<Waiting> waiting;
    int lastTicket = 0;
};

} // namespace pageWrite
