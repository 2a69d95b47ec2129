#include "adapterPass.h"

#include <PMBusLib.h>
#include <TCPClientSocketIO.h>

#include <QTimer>

#include <iostream>
#include <string>

namespace adapterPass {

namespace {

bool isVirtual(PMBusDeviceHandle handle)
{
    int status = 0;
    return PMBusHostAdapterHandle(&status, handle) == PMBusHostAdapter_VIRTUAL && status == 0;
}

// False when the connection stays lost: a virtual adapter whose server cannot be reached. A
// server that has stopped answering on a connection that stands is waited for there: a new
// connection would wait for it the same way, and its first request would cost a time-out.
bool reopen(PMBusDeviceHandle handle)
{
    if (!PMBusAdapterLost(handle) || !isVirtual(handle) || PMBusAdapterAwaitsReply(handle))
        return true;
    int status = 0;
    return PMBusReopenAdapter(&status, handle) >= 1;
}

// A connection the virtual adapter's driver dropped for what its server did (it closed the
// connection, or sent a reply that cannot be framed): the server itself may well take a new one
// at once.
bool endedByServer(const PMBusAdapterLossCause &why)
{
    return why.cause == PMBusAdapterLoss_CLOSED_BY_SERVER || why.cause == PMBusAdapterLoss_WRONG_LENGTH;
}

// What the adapter did, as every line that tells a failure of the adapter itself says it after
// "The host adapter <name> ": what happened, not "does not answer" for a server that answered
// with something else.
std::string whatItDid(const PMBusAdapterLossCause &why, bool past = false)
{
    switch (why.cause) {
    case PMBusAdapterLoss_CLOSED_BY_SERVER:
        return "lost its connection, which its server closed";
    case PMBusAdapterLoss_WRONG_LENGTH:
        if (why.dataBytes < 0)
            return "sent a reply of the wrong length (a size too short to hold its status)";
        return "sent a reply of the wrong length (" + std::to_string(why.dataBytes)
               + " data bytes where the request asked for " + std::to_string(why.bytesAsked) + ")";
    default:
        return past ? "did not answer" : "does not answer";
    }
}

// The same, as what happened to a connection: "(its server closed it)".
std::string whatHappened(const PMBusAdapterLossCause &why)
{
    switch (why.cause) {
    case PMBusAdapterLoss_CLOSED_BY_SERVER:
        return "its server closed it";
    case PMBusAdapterLoss_WRONG_LENGTH:
        if (why.dataBytes < 0)
            return "a reply of the wrong length, with a size too short to hold its status";
        return "a reply of the wrong length, " + std::to_string(why.dataBytes)
               + " data bytes where the request asked for " + std::to_string(why.bytesAsked);
    case PMBusAdapterLoss_AWAITS_REPLY:
        return "its server took a request and has not replied";
    default:
        return "no answer";
    }
}

} // namespace

QString failure(PMBusDeviceHandle handle, Told told)
{
    return QString::fromStdString(whatItDid(PMBusAdapterLostBecause(handle), told == Told::AsPast));
}

QString typeName(int kind)
{
    static const char *const names[] = {"Aardvark", "FTDI",   "KRB_FTDI", "Atmel",      "VX4",
                                        "virtual",  "FT2232", "ft2232",   "RQS_MUXLINK"};
    if (kind < 0 || kind >= int(sizeof names / sizeof names[0]))
        return QString();
    return QString::fromLatin1(names[kind]);
}

QString adapterName(PMBusDeviceHandle handle)
{
    int status = 0;
    const int kind = PMBusHostAdapterHandle(&status, handle);
    if (status != 0)
        return QString();
    const QString type = typeName(kind);
    if (type.isEmpty())
        return QString();
    return type + QLatin1Char('-') + QString::number(PMBusDeviceSlots[handle].adapter_port);
}

void Link::endTurnLater()
{
    if (endQueued)
        return;
    endQueued = true;
    QTimer::singleShot(0, &turn, [this] {
        endQueued = false;
        toldThisTurn = false;
    });
}

void Link::answeredAgain(PMBusDeviceHandle handle, Of of, bool onANewConnection)
{
    told = false;
    connectedAgain = false;
    std::cout << ">> The host adapter " << adapterName(handle).toStdString()
              << (onANewConnection ? " answers again on a new connection." : " answers again.") << std::endl;
    if (adapterAnswersAgain || answersAgain || readBacksOwed) {
        const Pass pass(*this, handle, of);
        if (adapterAnswersAgain)
            adapterAnswersAgain();
        else if (answersAgain)
            answersAgain();
        if (readBacksOwed)
            readBacksOwed();
    }
}

bool Link::silentInThisAction(PMBusDeviceHandle handle) const
{
    return PMBusAdapterLost(handle) != 0 && (!told || toldThisTurn);
}

void Link::settle(PMBusDeviceHandle handle, Of of)
{
    const bool lost = PMBusAdapterLost(handle) != 0;
    if (!lost) {
        if (told)
            answeredAgain(handle, of);
        return;
    }
    // The user waited for their action and hears why nothing came of it, each time; a timer's
    // ticks are told once. Once in a turn of the event loop in any case.
    if (toldThisTurn || (of == Tick && told))
        return;
    told = true;
    toldThisTurn = true;
    endTurnLater();
    const PMBusAdapterLossCause why = PMBusAdapterLostBecause(handle);
    if (endedByServer(why)) {
        std::cout << "! The host adapter " << adapterName(handle).toStdString() << " " << whatItDid(why) << ".";
        if (why.cause == PMBusAdapterLoss_WRONG_LENGTH)
            std::cout << " Nothing of it is taken, and the connection is dropped: the replies after it could not be"
                         " told apart.";
        std::cout << " The next read or write connects to its server again." << std::endl;
        return;
    }
    if (PMBusAdapterAwaitsReply(handle)) {
        std::cout << "! The host adapter " << adapterName(handle).toStdString() << " does not answer: its server took a"
                  << " request and has not replied within " << QString::number(TCPClientReplyTimeoutMs() / 1000.0).toStdString()
                  << " s, so it has stopped"
                  << " (the connection to it stands). Reading goes on by itself once it answers again; if its server"
                     " was ended, Stop and Run connect it again."
                  << std::endl;
        return;
    }
    std::cout << "! The host adapter " << adapterName(handle).toStdString()
              << " does not answer: the connection to it is lost.";
    if (isVirtual(handle))
        std::cout << " Once its server runs again, Stop and Run connect it again; or Unplace Device, Rescan Bus"
                     " and place the device again."
                  << std::endl;
    else
        std::cout << " Reading goes on by itself if it answers again; otherwise Unplace Device, Rescan Bus and"
                     " place the device again."
                  << std::endl;
}

Pass::Pass(Link &link, PMBusDeviceHandle handle, Of serves)
    : link(&link), handle(handle), of(link.depth > 0 ? link.outermost : serves)
{
    if (link.depth == 0)
        link.outermost = of;
    PMBusBeginPass(handle);
    // A timer's tick always tries the adapter afresh.
    if (of == Action && link.depth == 0 && link.silentInThisAction(handle)) {
        PMBusStopPass(handle);
        sendsNothing = true;
    }
    ++link.depth;
    counted = true;
    if (link.depth == 1) {
        lookForAdapter();
        lookForChip();
    }
    atStart = AnswerCount::of(handle);
}

Pass::Pass(PMBusDeviceHandle handle) : handle(handle), of(Action)
{
    PMBusBeginPass(handle);
}

Pass::Pass(PMBusDeviceHandle handle, const char *cost) : handle(handle), of(Action), cost(cost)
{
    PMBusBeginPass(handle);
}

bool Pass::end()
{
    if (!ended) {
        ended = true;
        finish();
    }
    return adapterFailed;
}

void Pass::tellThrough(Link &pageLink)
{
    if (!link)
        link = &pageLink;
}

void Pass::lookForAdapter()
{
    if (!link->told)
        return;
    // A connection that the virtual adapter's server ended (it closed it, or answered out of
    // step) is made again, once: a server that still runs takes a new one at once, and reading
    // goes on. One that takes none is told so, and left to Run, as for a server that has gone.
    bool connectedAgain = false;
    if (!sendsNothing && !link->connectedAgain && PMBusAdapterLost(handle)
        && endedByServer(PMBusAdapterLostBecause(handle))) {
        link->connectedAgain = true;
        int status = 0;
        if (PMBusReopenAdapter(&status, handle) < 1) {
            std::cout << "! The host adapter " << adapterName(handle).toStdString()
                      << " still does not answer: its server cannot be reached. Once it runs again, Stop and Run"
                         " connect it again; or Unplace Device, Rescan Bus and place the device again."
                      << std::endl;
            link->toldThisTurn = true;
            link->endTurnLater();
            PMBusStopPass(handle);
            return;
        }
        connectedAgain = true;
    }
    // One transfer first: the pass's own reads would otherwise come in before the settings are
    // read again, and be decoded in the scale the page held before the loss. An adapter still
    // silent fails it, and the pass with it; an action that found it silent sends nothing.
    if (PMBusAdapterLost(handle))
        PMBusProbeDevice(handle);
    if (!PMBusAdapterLost(handle)) {
        link->answeredAgain(handle, of, connectedAgain);
        return;
    }
    if (!connectedAgain)
        return;
    // The server took the new connection and failed it too (a server that closes every one, or
    // one that has stopped): not made again by itself a second time, so that such a server costs
    // one line, not one a tick.
    std::cout << "! The host adapter " << adapterName(handle).toStdString() << " failed on the new connection too ("
              << whatHappened(PMBusAdapterLostBecause(handle)) << "). Once its server answers, Stop and Run connect"
              << " it again; or Unplace Device, Rescan Bus and place the device again." << std::endl;
    link->toldThisTurn = true;
    link->endTurnLater();
}

void Pass::lookForChip()
{
    if (!link->chipAway)
        return;
    // The run goes on unbroken while the chip has acknowledged nothing since a pass counted it,
    // and the probe's acknowledgement ends it: then it is counted whole. A transfer acknowledged
    // meanwhile (within a pass's reads, or outside any pass) ended it at a length no pass saw,
    // and the refusals after it belong to no run: 0, no count, rather than one that leaves some
    // out.
    if (PMBusProbeDevice(handle) != 1)
        return;
    readSettingsAsChipCameBack(chipReturnSince(link->awayAt, AnswerCount::of(handle), true));
}

ChipReturn Pass::chipReturn() const
{
    if (!link || !link->chipAway)
        return ChipReturn();
    ChipReturn back = chipReturnSince(atStart, AnswerCount::of(handle), true);
    // Counted whole as lookForChip counts: the run went on unbroken from the pass that found it
    // up to this pass.
    if (atStart.acknowledged != link->awayAt.acknowledged)
        back.refusals = 0;
    return back;
}

bool Pass::readSettingsAsChipCameBack(const ChipReturn &back)
{
    if (!link || !back.back)
        return false;
    link->chipAway = false;
    if (link->chipAnswersAgain)
        link->chipAnswersAgain(back.refusals);
    return true;
}

Pass::~Pass()
{
    if (!ended)
        finish();
}

void Pass::finish()
{
    if (link && counted)
        --link->depth;
    // The chip's last transfers, up to the end of this pass, refused its address while the
    // adapter answered, enough of them in a row to show a chip that answers nothing. Later
    // passes ask it first whether it answers again.
    if (link && link->depth == 0) {
        const AnswerCount now = AnswerCount::of(handle);
        if (now.inARow >= refusalsOfAnAbsentChip) {
            link->chipAway = true;
            link->awayAt = now;
        }
    }
    adapterFailed = PMBusEndPass(handle) != 0;
    if (link)
        link->settle(handle, of);
    else if (cost && adapterFailed)
        std::cout << "! The host adapter " << adapterName(handle).toStdString() << " "
                  << whatItDid(PMBusAdapterLostBecause(handle)) << ": " << cost << "." << std::endl;
}

AnswerCount AnswerCount::of(PMBusDeviceHandle handle)
{
    AnswerCount count;
    PMBusAddressAnswers(handle, &count.acknowledged, &count.refused);
    count.inARow = PMBusAddressRefusedInARow(handle);
    return count;
}

ChipReturn chipReturnSince(const AnswerCount &since, const AnswerCount &now, bool awayAtSince)
{
    ChipReturn back;
    if (now.acknowledged == since.acknowledged)
        return back;
    // The run in progress then and every refusal since, as far as the newest acknowledgement:
    // those after it are still running.
    const uint32_t before = since.inARow + (now.refused - since.refused);
    const uint32_t ended = now.inARow >= before ? 0 : before - now.inARow;
    if (!awayAtSince && ended < refusalsOfAnAbsentChip)
        return back;
    back.back = true;
    if (now.acknowledged == since.acknowledged + 1)
        back.refusals = ended;
    return back;
}

bool reopenIfLost(Link &link, PMBusDeviceHandle handle)
{
    if (!reopen(handle)) {
        // The user pressed Run to get the connection back: saying nothing would leave them
        // waiting for readings that cannot come.
        std::cout << "! The host adapter " << adapterName(handle).toStdString()
                  << " still does not answer: its server cannot be reached. Once it runs again, press Run again."
                  << std::endl;
        return false;
    }
    // Nor may a Run on an adapter that still does not answer pass in silence: the chip is asked,
    // in a pass of this action, which tells the adapter silent (and what brings it back) or
    // answering again. Reading starts in either case, and goes on by itself once it answers. A
    // stopped server's connection sends nothing while it owes a reply, so asking costs it nothing.
    if (PMBusAdapterLost(handle)) {
        const Pass pass(link, handle);
        PMBusProbeDevice(handle);
    }
    return true;
}

bool answersNow(Link &link, PMBusDeviceHandle handle)
{
    if (!PMBusAdapterLost(handle))
        return true;
    if (!reopen(handle))
        return false;
    {
        const Pass pass(link, handle);
        PMBusProbeDevice(handle);
    }
    return !PMBusAdapterLost(handle);
}

} // namespace adapterPass
