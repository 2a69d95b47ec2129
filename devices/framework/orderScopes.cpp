#include "orderScopes.h"

#include <QWidget>

namespace pageWrite {

Scope Scope::all()
{
    Scope every;
    every.every = true;
    return every;
}

void Scope::add(QWidget *control)
{
    if (control && !every && !names(control))
        controls << control;
}

Scope &Scope::operator+=(const Scope &other)
{
    every = every || other.every;
    for (const QPointer<QWidget> &control : other.controls)
        add(control);
    return *this;
}

bool Scope::holds(const QWidget *widget) const
{
    if (every)
        return widget != nullptr;
    for (const QPointer<QWidget> &control : controls)
        if (control && (control == widget || control->isAncestorOf(widget)))
            return true;
    return false;
}

bool Scope::names(const QWidget *control) const
{
    if (every)
        return control != nullptr;
    for (const QPointer<QWidget> &named : controls)
        if (named == control)
            return true;
    return false;
}

bool Scope::operator==(const Scope &other) const
{
    return every == other.every && controls == other.controls;
}

QWidget *Scope::first() const
{
    return controls.isEmpty() ? nullptr : controls.first().data();
}

void WrittenNames::add(const QString &name, bool wasTaken)
{
    (wasTaken ? refused : taken).removeAll(name);
    QStringList &names = wasTaken ? taken : refused;
    if (!names.contains(name))
        names << name;
}

bool OrderScopes::closeTogether()
{
    if (--together > 0)
        return false;
    const bool settle = !refusedTogether;
    refusedTogether = false;
    return settle;
}

void OrderScopes::openInOrder(std::initializer_list<QWidget *> limit)
{
    OpenLimit opened;
    for (QWidget *widget : limit)
        opened.limit.add(widget);
    open << opened;
}

void OrderScopes::closeInOrder()
{
    const OpenLimit closed = open.takeLast();
    if (open.isEmpty())
        refusedInOrder.clear();
    // The scope is closed first: a move runs its partner's slots, which open scopes of their own
    // and may come back to this limit, which is set by now.
    for (const Deferred &deferred : closed.moves) {
        if (!deferred.key)
            continue;
        if (closed.refused)
            tellStays(closed.limit.first(), deferred);
        else
            deferred.move();
    }
}

void OrderScopes::tellStays(QWidget *limit, const Deferred &deferred)
{
    // Once a turn for a limit and its partner: the refused limit's rules may run again in it (a
    // twin hands the refused value back), and each would find the partner staying.
    if (!deferred.key)
        return;
    const QPair<QWidget *, QWidget *> told(limit, deferred.key);
    if (staysTold.contains(told))
        return;
    staysTold << told;
    deferred.dropped();
}

bool OrderScopes::afterWrite(QWidget *limit, QWidget *key, std::function<void()> move, std::function<void()> dropped)
{
    // A move for a value the chip refused: the partner stays, told as when the move waited for
    // the write (a value typed onto one of the limit's codes reaches the rules after the write,
    // one between two codes before it).
    for (const Scope &refused : qAsConst(refusedLimits)) {
        if (refused.names(limit)) {
            tellStays(refused.first(), Deferred{key, std::move(move), std::move(dropped)});
            return true;
        }
    }
    for (OpenLimit &scope : open) {
        if (!scope.limit.names(limit))
            continue;
        for (int j = 0; j < scope.moves.size(); ++j)
            if (scope.moves[j].key == key)
                scope.moves.removeAt(j--);
        scope.moves << Deferred{key, std::move(move), std::move(dropped)};
        return true;
    }
    return false;
}

Scope OrderScopes::limitBeingWritten() const
{
    return open.isEmpty() ? Scope::all() : open.last().limit;
}

Scope OrderScopes::stillToWrite() const
{
    // The scope innermost is the limit being written; those further out that name another
    // limit are written after it.
    Scope waiting;
    for (int i = 0; i + 1 < open.size(); ++i)
        if (open[i].limit != open.last().limit)
            waiting += open[i].limit;
    return waiting;
}

void OrderScopes::turnEnded()
{
    refusedLimits.clear();
    staysTold.clear();
}

bool OrderScopes::refusedInAction(const char *name) const
{
    const QString named = QString::fromLatin1(name);
    for (const WrittenNames *names : accounts)
        if (names->refused.contains(named))
            return true;
    return false;
}

void OrderScopes::account(const char *name, bool wasTaken)
{
    for (WrittenNames *names : accounts)
        names->add(QString::fromLatin1(name), wasTaken);
    if (wasTaken)
        return;
    // Every limit open is left as the chip holds it: no move waits for it any more.
    for (OpenLimit &scope : open)
        scope.refused = true;
}

void OrderScopes::taken(const char *name)
{
    account(name, true);
}

void OrderScopes::notWritten(const char *name)
{
    account(name, false);
}

void OrderScopes::refused(const char *name)
{
    account(name, false);
    if (together > 0)
        refusedTogether = true;
    if (!open.isEmpty()) {
        refusedInOrder = QString::fromLatin1(name);
        refusedLimits << open.last().limit;
    }
}

} // namespace pageWrite
