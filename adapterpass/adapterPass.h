// A timer tick of a device page, or one action of the user (placing the device, a register-page
// button, a write from a control, loading a state file; outside the pages the bus scan, the plain
// page's identification, the coefficient calculator's samples), as one pass on its adapter:
// once the adapter itself fails a transaction of the pass (it does not answer within its
// time-out, or the connection is gone) the pass's other transactions are not sent, so a silent
// adapter costs the tick or the action one time-out instead of one per transaction.
//
// An action of the user is everything that one event from the user sets off, up to the return
// to the event loop: a change of one control may read a register and write several from several
// slots, each write a pass of its own. Once the action has found the adapter silent, its
// later passes send nothing, so the action as a whole costs one time-out. The event log names
// the silent adapter once for each such action (the user waited for it and must hear why
// nothing came of it), and once for a run of ticks (a timer is no user waiting), and hears
// once that the adapter answers again. What the adapter did is told as it happened: a virtual
// adapter's server that closed the connection, or sent a reply of the wrong length, has not
// stopped answering; the next pass connects to it again by itself.
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

typedef int PMBusDeviceHandle;

namespace adapterPass {

// Whom a pass serves: the user's action, or a timer's tick, which is never part of an action
// and always tries the adapter afresh.
enum Of { Action, Tick };

// A chip that refuses its address once has refused one transfer (a glitch on the bus, a chip
// busy for a moment): the transfer failed, and that is all. Only a run of refusals with no
// acknowledgement between them, across passes if need be, shows a chip that answers nothing
// (no power, its cable off). An idle page's pass is one transfer, the input-energy read.
constexpr uint32_t refusalsOfAnAbsentChip = 2;

class Pass;

// The chip's answers as the bus library counts them at one moment: the transfers it acknowledged
// and refused, all told, and the refusals in a row then.
struct AnswerCount
{
    uint32_t acknowledged = 0, refused = 0, inARow = 0;
    static AnswerCount of(PMBusDeviceHandle handle);
};

// Whether the chip came back: a run of refusals of its address ended in an acknowledgement.
// refusals is the run's length when it was counted whole, else 0 (told without a number).
struct ChipReturn
{
    bool back = false;
    uint32_t refusals = 0;
};

// The one rule for "did the chip come back since then": a run of refusals in progress at since,
// or begun after it, at least refusalsOfAnAbsentChip long (of any length when the chip was found
// away already at since: awayAtSince), ended in an acknowledgement before now. It is counted
// whole when the chip acknowledged one transfer since (the run ends there); the refusals are
// counted, not placed, so single refusals between acknowledgements that add up to a run are
// taken for one. A query: nothing is sent, nothing changes.
ChipReturn chipReturnSince(const AnswerCount &since, const AnswerCount &now, bool awayAtSince);

// What the event log has been told about the connection to a page's adapter and about the
// chip behind it, and whether the action of the present turn of the event loop found the
// adapter silent.
class Link
{
public:
    Link() = default;
    Link(const Link &) = delete;
    Link &operator=(const Link &) = delete;

    bool toldLost() const { return told; }
    // A pass is open on the link: an action under way (a timer may fire within its modal box).
    bool passOpen() const { return depth > 0; }
    // The page's read of the chip's settings again (without writing): a chip that was
    // restarted or power-cycled while it could not be reached holds its defaults, not the
    // settings the page shows.
    std::function<void()> answersAgain;
    // Runs, in a pass of its own, once the adapter answers again after a loss was told: asked
    // at the start of the next pass, before its own transactions, so that they are decoded with
    // the settings the chip holds now. When not set, answersAgain runs. The page template sets
    // it: it reads the settings through answersAgain and compares their scale with the one the
    // page held.
    std::function<void()> adapterAnswersAgain;
    // Runs in the same pass, after the settings are read again: the read-backs the page owes
    // for writes the adapter failed. A write that timed out may have been carried out all the
    // same (a stopped server answers the request it took once it runs again), so what it
    // touched is read again, without writing, now that the adapter answers.
    std::function<void()> readBacksOwed;
    // Runs, within the pass that found it, once the chip acknowledges its address again after
    // it refused it in `refusals` transfers in a row (at least refusalsOfAnAbsentChip) while
    // the adapter answered: it may have had no power, or its cable off, and have powered up
    // again meanwhile, with other settings than the page shows. `refusals` is 0 when the run
    // cannot be counted whole: the chip acknowledged a transfer in between (within a pass's
    // reads, or outside any pass) after a pass last counted it.
    std::function<void(uint32_t refusals)> chipAnswersAgain;

private:
    friend class Pass;

    // After a pass: the loss is told for each action and once for a run of ticks, the answer
    // again once.
    void settle(PMBusDeviceHandle handle, Of of);
    // The adapter answers again after its loss was told (on a new connection: one the pass made
    // in place of one its server ended): the event log hears it, and the page reads the chip's
    // settings again, in a pass of their own.
    void answeredAgain(PMBusDeviceHandle handle, Of of, bool onANewConnection = false);
    // The turn of the event loop ends: the next action tries the adapter again.
    void endTurnLater();
    // An action's pass starting now finds the adapter silent already in this action: by a
    // transaction of the action outside any pass (nobody has told the loss yet), or by an
    // earlier pass of the action's turn (which told it).
    bool silentInThisAction(PMBusDeviceHandle handle) const;

    bool told = false;          // the loss was told, its end not yet
    bool toldThisTurn = false;  // told in the present turn of the event loop
    bool connectedAgain = false;  // a pass made the connection again by itself since it last answered
    bool chipAway = false;      // the chip refused its address in transfers enough in a row
    AnswerCount awayAt;         // its answers when a pass last found it so
    int depth = 0;              // passes open on the link
    Of outermost = Action;      // whom the outermost of them serves
    bool endQueued = false;
    QObject turn;  // what the end of the turn is queued on
};

// One pass, made where the tick or the action starts: while it lives, a transaction the
// adapter fails keeps the later ones off the bus; when it ends the link is settled. An
// action's pass that starts after the action found the adapter silent sends nothing.
class Pass
{
public:
    // A pass made within another one on the link is part of it, and serves whom it serves.
    Pass(Link &link, PMBusDeviceHandle handle, Of serves = Action);
    // Placing a device: its page, and with it the page's link, is built by the pass's own
    // transactions. tellThrough names the link once the page stands, before the pass ends.
    explicit Pass(PMBusDeviceHandle handle);
    void tellThrough(Link &pageLink);
    // An action of the user with no device page behind it (the bus scan, the plain page's
    // identification, the coefficient calculator's samples): when the adapter fails the pass,
    // the event log hears once, as the pass ends, what that cost the user: "! The host adapter
    // <name> does not answer: <cost>." (or what else it did, as a page's link tells it).
    Pass(PMBusDeviceHandle handle, const char *cost);
    // Ends the pass now (the destructor then does nothing more); true when the adapter failed it.
    bool end();
    // Whether the chip answers again within this pass, after the pass began: it acknowledged a
    // transfer of the pass although the pass found it away (the opening probe was refused). A
    // query: nothing is sent, nothing changes.
    ChipReturn chipReturn() const;
    // The step a pass takes once the chip came back within it (back, by chipReturn() or by a run of
    // refusals the caller counted): what the pass decoded before may be in a scale the chip no
    // longer holds, so the chip's settings are read now (chipAnswersAgain), within the pass. True
    // when they were.
    bool readSettingsAsChipCameBack(const ChipReturn &back);
    ~Pass();
    Pass(const Pass &) = delete;
    Pass &operator=(const Pass &) = delete;

private:
    // At the start of an outermost pass on a link whose loss was told: whether the adapter
    // answers again, asked before the pass's own transactions. A virtual connection that its
    // server ended (closed, or answered with a reply of the wrong length) is made again first.
    void lookForAdapter();
    void lookForChip();
    void finish();

    Link *link = nullptr;
    PMBusDeviceHandle handle;
    Of of;
    const char *cost = nullptr;
    bool counted = false;  // in the link's depth: made with it
    bool ended = false;
    bool adapterFailed = false;
    bool sendsNothing = false;  // an action's pass after the action found the adapter silent
    // The chip's answers once the pass began.
    AnswerCount atStart;
};

// For the start of reading. The virtual adapter's port is its server's fixed TCP port, so the
// connection it lost (the server ended, or sent what cannot be read) is made again by running
// the port's open sequence again; one whose server has stopped answering but stands is kept, to
// go on once the server answers. An FT2232's or an Aardvark's port is its place in the list the
// last bus scan found, which a replugged adapter need not take again: those are not reopened.
// False, told, when the connection stays lost: a virtual adapter whose server cannot be reached.
// An adapter that was lost and still does not answer is told as for any action (in a pass on
// link that asks the chip); reading may start then, and goes on once it answers.
bool reopenIfLost(Link &link, PMBusDeviceHandle handle);

// For an action that must not begin on a lost connection (a state file: applied in part it
// would leave the chip holding neither the old settings nor the file's). Makes a lost virtual
// connection again, and asks the chip whether it answers (a probe of its address, within a
// pass: an adapter still silent costs it one time-out). True when the adapter was not marked
// lost or answers now.
bool answersNow(Link &link, PMBusDeviceHandle handle);

// What the slot's adapter did when it failed, as the event log says it after "The host adapter
// <name> ": "does not answer" ("did not answer" told as past), or what happened instead ("lost
// its connection, which its server closed"; "sent a reply of the wrong length (...)").
enum class Told { AsPresent, AsPast };
QString failure(PMBusDeviceHandle handle, Told told = Told::AsPresent);

// The type name of a host-adapter kind (PMBusHostAdapterKind 0 to 8: "Aardvark", "FTDI",
// "KRB_FTDI", "Atmel", "VX4", "virtual", "FT2232", "ft2232", "RQS_MUXLINK"); empty for another.
QString typeName(int kind);
// The slot's adapter as the device tree names it ("FT2232-0", "virtual-0", "Aardvark-0"); empty
// for a slot that is not open.
QString adapterName(PMBusDeviceHandle handle);

} // namespace adapterPass
