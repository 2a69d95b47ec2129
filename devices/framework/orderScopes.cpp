#include "orderScopes.h"

#include <QWidget>

namespace pageWrite {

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
        if (widget)
            opened.limit << widget;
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
            tellStays(closed.limit.value(0), deferred);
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
        if (refused.contains(limit)) {
            tellStays(refused.value(0), Deferred{key, std::move(move), std::move(dropped)});
            return true;
        }
    }
    for (OpenLimit &scope : open) {
        if (!scope.limit.contains(limit))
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
    return open.isEmpty() ? Scope() : open.last().limit;
}

Scope OrderScopes::stillToWrite() const
{
    // The scope innermost is the limit being written; those further out that name another
    // limit are written after it.
    Scope waiting;
    for (int i = 0; i + 1 < open.size(); ++i)
        if (open[i].limit != open.last().limit)
            waiting << open[i].limit;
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
