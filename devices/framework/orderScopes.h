// The scopes a change of the page's controls opens around its writes (pageWrite::Writer's
// Together, InOrder and Account), and what each write the chip takes or refuses does to the ones
// open.
//
//   scope     while one is open                              a write the chip refuses
//   Together  a write the chip took does not settle the      keeps the controls unsettled when the
//             controls; the last one to close does           last closes: its read-back decides
//   InOrder   an order rule's move of a partner waits for    stops the later writes of the change
//             the limit's write (afterWrite), made when the  (told; their limit shown again next
//             outermost scope naming the limit closes        turn) and drops the waiting moves,
//                                                            told as staying
//   Account   each register is named taken or refused,       is not sent again while it lives:
//             once, in the order of its first write          later changes of it are read back
//
// A write the chip took settles every control but those of the limits still to be written (the
// InOrder scopes further out). A limit whose write was refused shows, until the end of the
// event-loop turn, a value the chip does not hold: no order rule moves a partner for it.
#pragma once

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

class QWidget;

namespace pageWrite {

// The controls a scope of a change covers: those that show one limit (its box, and a twin on
// another page), as an InOrder scope names them; every control (Scope::all()), as a refusal
// outside any InOrder scope puts back; or none (an empty scope).
class Scope
{
public:
    Scope() = default;
    static Scope all();

    void add(QWidget *control);
    // The controls of other, too.
    Scope &operator+=(const Scope &other);
    // The widget is one of the controls, or sits inside one (a limit box's fields).
    bool holds(const QWidget *widget) const;
    // The control is one the scope names itself.
    bool names(const QWidget *control) const;
    bool isEmpty() const { return !every && controls.isEmpty(); }
    // The first control named (the limit's box); null for every control and for none.
    QWidget *first() const;
    bool operator==(const Scope &other) const;
    bool operator!=(const Scope &other) const { return !(*this == other); }

private:
    bool every = false;
    QList<QPointer<QWidget>> controls;
};

// What the writes made while an Account lived came to: the registers the chip took, and those it
// refused or that were not sent, each named once in the order of its first write. The last write
// of a register tells what the chip holds of it.
struct WrittenNames
{
    QStringList taken;
    QStringList refused;
    void add(const QString &name, bool wasTaken);
};

class OrderScopes
{
public:
    // ---- Together ---------------------------------------------------------------------
    void openTogether() { ++together; }
    // True when the last one closed and no write was refused while any was open: the controls
    // settle now.
    bool closeTogether();
    // A write the chip took settles the controls at once, outside Together scopes.
    bool settlesEachWrite() const { return together == 0; }

    // ---- InOrder ----------------------------------------------------------------------
    void openInOrder(std::initializer_list<QWidget *> limit);
    // Runs the moves that waited for the limit's write, or, after a refusal, tells that each
    // partner stays where the chip holds it.
    void closeInOrder();
    // Keeps move for the end of the outermost open scope that names limit; a later move with the
    // same key replaces an earlier one (a rule run twice in one change, from a nested slot and
    // from the one outside it). dropped runs instead of move when a write was refused meanwhile,
    // once a turn for a key. False, keeping nothing, when no open scope names limit: the caller
    // makes the move itself, now. A limit whose write the chip refused in this turn shows, until
    // its read-back, a value the chip does not hold: a move for it is dropped unmade, and dropped
    // runs (a rule of a value typed onto a code runs after the write; a receiver of the change
    // after the slot that wrote, such as a twin on another page, hands the refused value back
    // to the limit).
    bool afterWrite(QWidget *limit, QWidget *key, std::function<void()> move, std::function<void()> dropped);
    // The limit being written (the innermost scope): the controls a refusal now puts back;
    // every control outside any InOrder scope.
    Scope limitBeingWritten() const;
    // The limits further out, written after it; none outside any InOrder scope.
    Scope stillToWrite() const;
    // A write of this change was refused while scopes are open: no later write of it is made.
    bool movesWithRefused() const { return !refusedInOrder.isEmpty(); }
    const QString &refusedPartner() const { return refusedInOrder; }
    // The turn in which limits were refused has ended: their read-backs have run.
    bool refusedThisTurn() const { return !refusedLimits.isEmpty(); }
    void turnEnded();

    // ---- Account ----------------------------------------------------------------------
    void openAccount(WrittenNames *names) { accounts << names; }
    void closeAccount(WrittenNames *names) { accounts.removeOne(names); }
    // A register an open Account holds refused (or not sent): it is not sent again.
    bool refusedInAction(const char *name) const;

    // ---- what a write does to the scopes open -----------------------------------------
    // Controls settle only once no scope holds them.
    bool holdsSettling() const { return together > 0 || !open.isEmpty(); }
    void taken(const char *name);
    // The chip refused it, or it was never sent.
    void refused(const char *name);
    // Not made, as the limit it moves with was refused (movesWithRefused).
    void notWritten(const char *name);

private:
    struct Deferred
    {
        QPointer<QWidget> key;
        std::function<void()> move;
        std::function<void()> dropped;
    };
    // An open InOrder scope: its limit, whether a write was refused while it was open, and the
    // order rules' moves waiting for its end.
    struct OpenLimit
    {
        Scope limit;
        bool refused = false;
        QList<Deferred> moves;
    };
    void account(const char *name, bool wasTaken);
    // Tells that deferred's partner stays where the chip holds it, as limit's write was refused;
    // once a turn for the two.
    void tellStays(QWidget *limit, const Deferred &deferred);

    int together = 0;
    bool refusedTogether = false;
    QList<OpenLimit> open;  // outermost first
    QString refusedInOrder;  // the write refused while InOrder scopes are open
    QList<Scope> refusedLimits;
    QList<QPair<QWidget *, QWidget *>> staysTold;
    QList<WrittenNames *> accounts;  // open, outermost first
};

} // namespace pageWrite
