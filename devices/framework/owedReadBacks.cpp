#include "owedReadBacks.h"

#include "shownValues.h"
#include "watchedControls.h"

#include <PMBusLib.h>

#include <QStringList>

#include <iostream>

namespace pageWrite {

bool WriteAdapter::silent() const
{
    return PMBusAdapterLost(handle) != 0;
}

OwedReadBacks::OwedReadBacks(const WriteAdapter &adapter, WatchedControls &shown, readFailures::Run &reads)
    : adapter(adapter), shown(shown), reads(reads)
{
    // Half a second: a server that runs again is noticed about as soon as the user looks back at
    // the page, and asking a stopped one costs no transfer.
    answerWatch.setInterval(500);
    QObject::connect(&answerWatch, &QTimer::timeout, this, [this] { lookForAnswer(); });
}

void OwedReadBacks::owe(const QString &name, const ReadBack &readBack, const QHash<QWidget *, QVariant> &asked)
{
    if (!readBack)
        return;
    Owed *entry = nullptr;
    for (Owed &write : owed)
        if (write.name == name)
            entry = &write;
    if (!entry) {
        owed.append(Owed{name, readBack, {}});
        entry = &owed.last();
    }
    // The same register failed again: the newest read-back reads it, and each control keeps the
    // value it was first put back on, the last one the chip was known to hold, with the newest
    // value asked for.
    entry->readBack = readBack;
    for (auto it = asked.cbegin(); it != asked.cend(); ++it) {
        const QVariant before =
            entry->shown.contains(it.key()) ? entry->shown[it.key()].before : shown.settledValue(it.key());
        entry->shown.insert(it.key(), Owed::Values{before, it.value()});
    }
    if (!answerWatch.isActive())
        answerWatch.start();
}

void OwedReadBacks::lookForAnswer()
{
    // Only a stopped server can be asked without a transfer that waits out a time-out: its
    // connection sends nothing until the late reply is in. Any other silent adapter is found
    // answering by the page's next pass (a tick, Run, the user's next action).
    if (owed.isEmpty() || !PMBusAdapterAwaitsReply(adapter.handle)) {
        answerWatch.stop();
        return;
    }
    // Not within an action under way (a modal box of its): its own pass asks the adapter.
    if (adapter.link->passOpen())
        return;
    // A timer's pass, as a tick's: it tells nothing while the adapter stays silent, and finds it
    // answering (which runs the owed read-backs) once the reply is in.
    const adapterPass::Pass look(*adapter.link, adapter.handle, adapterPass::Tick);
}

void OwedReadBacks::dropMovedAgain()
{
    for (auto write = owed.begin(); write != owed.end();) {
        bool moved = false;
        for (auto it = write->shown.cbegin(); it != write->shown.cend() && !moved; ++it) {
            const std::optional<QVariant> now = shown.valueNow(it.key());
            moved = now && *now != it->before;
        }
        write = moved ? owed.erase(write) : write + 1;
    }
}

void OwedReadBacks::readBackAll()
{
    if (owed.isEmpty() || readingOwed)
        return;
    QList<Owed> due;
    due.swap(owed);
    // One line for them all: a state file cut short by the adapter owes a read-back per register.
    QStringList told;
    for (const Owed &write : qAsConst(due)) {
        // Fallen silent again: the rest wait for the next time it answers.
        if (adapter.silent()) {
            owed << write;
            continue;
        }
        bool failed = false, read = false;
        {
            readFailures::Tally tally(reads);
            readingOwed = true;
            {
                // It shows what the chip holds: nothing it sets off is written.
                const shownValues::Showing showing;
                write.readBack();
            }
            readingOwed = false;
            failed = tally.anyFailed();
            read = tally.anyRead();
        }
        if (adapter.silent()) {
            owed << write;
            continue;
        }
        // A read the chip refused keeps the controls greyed; the read tally told it. A
        // command's read-back (no controls of its own) tells its failures in its own read paths.
        if (failed || (!read && !write.shown.isEmpty()))
            continue;
        bool changed = false, asked = false;
        QList<QWidget *> readBack;
        for (auto it = write.shown.cbegin(); it != write.shown.cend(); ++it) {
            // What the read-back showed is what the chip holds: settled, no longer in doubt.
            const std::optional<QVariant> settled = shown.settleOn(it.key());
            if (!settled)
                continue;
            changed = changed || *settled != it->before;
            asked = asked || *settled == it->asked;
            readBack << it.key();
        }
        shown.confirm(readBack);
        // A chip that powered up meanwhile may hold neither what it held nor what was asked.
        QString item = QStringLiteral("PMBus") + write.name;
        if (!write.shown.isEmpty())
            item += !changed ? QStringLiteral(" (not carried out)")
                    : asked  ? QStringLiteral(" (carried out after all)")
                             : QStringLiteral(" (holds another value than before or asked)");
        told << item;
    }
    if (!told.isEmpty())
        std::cout << ">> Read back what the writes that failed while the adapter did not answer touched: "
                  << qPrintable(told.join(QStringLiteral(", "))) << "; the page shows what the chip holds."
                  << std::endl;
    if (owed.isEmpty())
        answerWatch.stop();
}

} // namespace pageWrite
