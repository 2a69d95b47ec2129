#include "pageWrite.h"

#include "shownValues.h"

#include <PMBusLib.h>

#include <QPointer>
#include <QTimer>

#include <iostream>
#include <string>

namespace pageWrite {

Writer::Writer()
    : reads("Read-back of a refused setting", "failed",
            "its controls show the last value the chip was known to hold, greyed, until a read succeeds again",
            "succeeds again")
{
}

Writer::~Writer()
{
    if (adapter.link != &adapter.ownLink)
        adapter.link->readBacksOwed = nullptr;
}

void Writer::onAdapter(adapterPass::Link &link, PMBusDeviceHandle handle)
{
    adapter.link = &link;
    adapter.handle = handle;
    link.readBacksOwed = [this] { owed.readBackAll(); };
}

bool Writer::send(const char *name, const std::function<void(int *status)> &write, const ReadBack &readBack,
                  const WriteValue &shows)
{
    return sendAs(name, write, readBack, shows, false);
}

bool Writer::sendAs(const char *name, const std::function<void(int *status)> &write, const ReadBack &readBack,
                    const WriteValue &shows, bool notSent)
{
    // A value shown on a control is no choice of the user's: whatever slot took it for one, it
    // reaches no chip.
    if (heldWhileShowing(name))
        return false;
    // A limit that moves with one the chip refused in this change is not written: written alone,
    // it would leave the pair crossed on the chip. Its controls show again what the chip holds.
    if (scopes.movesWithRefused()) {
        scopes.notWritten(name);
        tellNotWritten(name, scopes.refusedPartner());
        shown.putBackNextTurn(scopes.limitBeingWritten());
        return false;
    }
    // Before the pass, which may find the adapter answering again and run the read-backs owed.
    owed.dropMovedAgain();
    // What the user's change moved, as it asks the chip for it: a pass that finds the adapter
    // or the chip answering again reads the chip's settings first and shows them, and so shows
    // what the chip held before this write over the user's choice. (What the chip holds is the
    // page's record, which a change of the user's does not touch: the settings read are compared
    // with it, not with the controls.)
    const QHash<QWidget *, QVariant> asked = shown.movedNow();
    // Ends after the lines below, so that the event log hears that the write failed before it
    // hears why. Once this one found the adapter silent, the writes that follow in the same
    // action are not sent (adapterPass.h).
    const adapterPass::Pass onAdapter(*adapter.link, adapter.handle);
    // The write still to come carries the user's choice.
    shown.show(asked);
    // Within an action of many writes, a register the chip refused is sent once: its controls
    // that the action moves again show what the chip holds, without a second try or a second
    // word of it.
    const bool refusedBefore = scopes.refusedInAction(name);
    int status = 0;
    if (!refusedBefore)
        write(&status);
    if (!refusedBefore && status == 0) {
        scopes.taken(name);
        // The chip took what the change moved: no control of it shows a value in doubt.
        shown.confirm(asked.keys());
        // What the controls show now is what the chip holds, but for the limits still to be
        // written; within writes that count together, once they all are.
        if (scopes.settlesEachWrite())
            shown.settle(scopes.stillToWrite());
        return true;
    }
    scopes.refused(name);
    const bool silent = adapter.silent();
    // The value tried, as the page shows it now, before a read-back shows the chip's.
    const QString tried = shows.tried();
    if (!refusedBefore)
        tellRefused(name, status, tried,
                    notSent ? Refusal::NotSent : silent ? Refusal::AdapterSilent : Refusal::ByChip,
                    adapterPass::failure(adapter.handle, adapterPass::Told::AsPast));
    // A refusal within a limit kept in order puts back that limit's controls alone.
    if (readBack)
        runReadBack(Refused{QString::fromLatin1(name), scopes.limitBeingWritten(),
                            refusedBefore ? Told() : Told{shows, tried}},
                    readBack);
    // Queued after the read-back that waits for its turn (later()), which is queued within
    // runReadBack: until then no order rule moves a partner for the refused limit.
    if (scopes.refusedThisTurn())
        QTimer::singleShot(0, this, [this] { scopes.turnEnded(); });
    return false;
}

void Writer::notWrittenWith(const char *name, const char *refused)
{
    scopes.notWritten(name);
    tellNotWritten(name, QString::fromLatin1(refused));
}

bool Writer::sendAfterRead(const char *name, int readStatus, const std::function<void(int *status)> &write,
                           const ReadBack &readBack, const char *readFailedLine, const WriteValue &shows)
{
    if (readStatus != 0 && readFailedLine && !scopes.refusedInAction(name))
        std::cout << readFailedLine << std::endl;
    return sendAs(
        name,
        [&](int *status) {
            if (readStatus == 0) {
                write(status);
                return;
            }
            tellKeptBitsUnread(name, readStatus);
            *status = readStatus;
        },
        // Without the bits the read should have given, the value was made up, not tried.
        readBack, readStatus == 0 ? shows : shows.heldOnly(), readStatus != 0);
}

void Writer::refuseUnreadMask(const char *name, const ReadBack &readBack, const char *alongWith)
{
    const bool two = alongWith != nullptr;
    const std::string line = std::string("! ") + name + (two ? std::string(" and ") + alongWith : std::string()) +
                             " not written: the page has not read " + (two ? "every mask" : "the mask") +
                             " the chip holds (a mask shows no choice), and the " + (two ? "words" : "word") +
                             " would carry bits the chip never gave.";
    sendAfterRead(name, PMBusLibStatus_UNKNOWN, [](int *) {}, readBack, line.c_str());
}

void Writer::runReadBack(const Refused &refused, const ReadBack &readBack, const QSet<QWidget *> *only)
{
    if (adapter.silent()) {
        putBackOnceOver(refused, readBack, only);
        return;
    }
    // What the refused change moved: the controls the read back is to show the chip's value on.
    const QList<QWidget *> moved = shown.moved(refused.limit, only);
    bool failed = false, read = false;
    {
        // A read-back of several registers is one pass: an adapter that falls silent during it
        // costs it one time-out.
        const adapterPass::Pass onAdapter(*adapter.link, adapter.handle);
        readFailures::Tally tally(reads);
        const Refused outer = current;
        current = refused;
        {
            // It shows what the chip holds: nothing it sets off is written.
            const shownValues::Showing showing;
            readBack();
        }
        current = outer;
        failed = tally.anyFailed();
        read = tally.anyRead();
    }
    if (failed) {
        // The adapter fell silent within the read-back: it is owed once it answers again.
        if (adapter.silent()) {
            putBackOnceOver(refused, readBack, only);
            return;
        }
        // The chip answered: what the change moved goes back now, with the change's slots still to
        // run on the values put back, as they ran on the chip's refusal.
        shown.putBack(refused.limit, only);
        if (!refused.told.tried.isNull())
            tellReadBackFailed(refused.name, true);
    } else if (read) {
        // What they show is what the chip holds, no longer in doubt.
        shown.confirm(moved);
        // Read back, the control shows what the chip holds; one handed to a later read-back
        // (nothing read yet) tells it then.
        const QString held = refused.told.shows.held();
        if (!held.isEmpty())
            tellHeld(refused.name, refused.told.tried, held);
    }
}

void Writer::putBackOnceOver(const Refused &refused, const ReadBack &owedReadBack, const QSet<QWidget *> *only)
{
    if (only) {
        owed.owe(refused.name, owedReadBack, shown.putBack(refused.limit, only));
        return;
    }
    // Until then the controls the change moved keep the values from before it, as for later().
    const int ticket = shown.awaitReadBack();
    QPointer<Writer> self(this);
    QTimer::singleShot(0, this, [self, refused, owedReadBack, ticket] {
        if (!self)
            return;
        const QSet<QWidget *> moved = self->shown.takeWaiting(ticket);
        self->owed.owe(refused.name, owedReadBack, self->shown.putBack(refused.limit, &moved));
        self->shown.settleLater();
    });
}

void Writer::oweIfSilent(const char *name, ReadBack show)
{
    if (adapter.silent())
        owed.owe(QString::fromLatin1(name), show, {});
}

ReadBack Writer::later(QObject *context, ReadBack readBack)
{
    QPointer<QObject> guard(context);
    QPointer<Writer> self(this);
    return [guard, self, readBack] {
        if (!guard || !self)
            return;
        // Owed since the adapter failed the write, and run once it answers again: no change is
        // on its way any more.
        if (self->owed.running()) {
            readBack();
            return;
        }
        // What the change moved is known once it has run its course; until the read-back, those
        // controls keep the values from before it.
        const int ticket = self->shown.awaitReadBack();
        const Refused refused = self->current;
        QTimer::singleShot(0, self.data(), [self, guard, readBack, refused, ticket] {
            const QSet<QWidget *> moved = self->shown.takeWaiting(ticket);
            if (guard)
                self->runReadBack(refused, readBack, &moved);
            // What the read-back showed is what the chip holds.
            self->shown.settleLater();
        });
    };
}

Writer::Together::~Together()
{
    // The writes of the change settle together, unless one was refused: its read-back decides.
    if (writer.scopes.closeTogether())
        writer.shown.settle();
}

} // namespace pageWrite
