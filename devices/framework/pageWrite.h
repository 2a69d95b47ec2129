// The one way a device page writes its chip for the user: every register write and send-byte
// command that a control, a button or a state file being loaded sets off goes through the
// page's Writer.
//
// A chip refuses a write for its own reasons (write protection, a value it does not take, a
// busy bus), and a refusal the user never hears of leaves the page showing, and computing
// with, a setting the chip does not have. send() hands the bus call its status variable, so a
// write is never made with a null status (which would only reach standard error), tells the
// event log when the chip refused it, and makes the page show again what the chip holds.
//
// A chip that refuses the command byte itself refuses the read-back too, and then there is
// nothing to show again from it. The Writer remembers what the page's controls showed before
// each change (the last thing the chip was known to hold): the controls a refused change moved
// go back to that, greyed out in their text, until a read-back comes through again.
//
// An adapter that does not answer at all is no refusal of the chip's: a read-back would only
// wait out the same time-out again. Once the page's adapter has failed a write, its controls go
// back, greyed, without a read-back, and the event log names the adapter once. Yet the
// write may reach the chip all the same: a virtual adapter's server that stopped keeps the
// request it took and carries it out once it runs again, and a write that timed out on a real
// adapter may have gone out on the bus. The read-back is owed: once the adapter answers again,
// the pass that finds it so reads back, without writing, what each such write touched, after
// the page has read its settings again, and the controls show what the chip holds. A stopped
// server is watched for while read-backs are owed, since asking it costs nothing until its late
// reply is in; another silent adapter is found answering by the page's next pass.
// When that pass is a write's, the user's change has moved its controls already: the settings
// are compared with the page's record of what the chip holds (which the change does not touch),
// and the controls then show the user's choice again, which the write carries.
//
// What the Writer knows of each watched control, in these states:
// - settled: the page stands still, and the control shows what it showed when it last did (its
//   settled value): what the chip holds, or a design input the user or a file set;
// - moved: a change is running through the page's slots. The Writer hears of a control's change
//   after every other receiver of it, so while a moved control has not been heard of, the change
//   that moved it (and any write it sets off) is not over. Once every moved control has been
//   heard of, or a write was taken, or the event-loop turn ends, what the page shows is settled;
// - waiting: a refused write whose read-back comes in a later turn (later()) keeps what its
//   change moved on the values from before it, until that read-back shows the chip's or fails;
// - put back: after a refusal whose read-back failed too, or after a write the adapter failed,
//   the control shows the last value the chip was known to hold. Whether that is confirmed is
//   not the Writer's to keep but the page's record's (showsRecord()): the register is in doubt
//   there, and its controls show it greyed, until a read comes through (the owed read-back, once
//   the adapter answers) or the chip takes a write of it. A control the user moves drops its
//   owed read-back: the write it sets off decides.
// Together and InOrder scopes hold back the settling of the writes of one change (see there).
//
// Actions of many writes (a state file, RESTORE_USER_ALL, a design change that writes several
// registers, a reset of the masks) are many changes in one turn: each is settled once it has run
// its course, so a refused write puts back what its own change moved, the refused register's
// controls and what the page derives from them, never the rest of the action; a design input
// that no register holds keeps the user's or the file's value.
#pragma once

#include "adapterPass.h"
#include "readFailures.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>

class ChipHolds;
class HeldControls;
class QWidget;

namespace pageWrite {

// Makes the controls of a refused write show what the chip holds: it reads the register back
// and shows it without writing anything (signals blocked, or the page's writes held back). Where the
// chip has nothing to read back, it puts the controls back on what they showed before. It runs
// within a read tally (readFailures::Tally) of the page's own run for these read-backs: a read
// back that fails names itself there (Tally::failed), and the Writer then puts the controls back
// as described above; the event log hears of it once for a run of such failures.
using ReadBack = std::function<void()>;

// A write's value as the event log names it: the value tried, told as the write is made, and
// the value the chip still holds, told once the read-back has shown it. Both are the page's own
// texts of the value: a control's (a limit's number with its unit, a setting's choice, a
// register's line edit), or, where no single control shows the value (a mask word built from a
// dozen combos, a register split over two fields), texts the caller makes. Empty: no value to
// name ("it"), and no line of what the chip holds.
class WriteValue
{
public:
    using Text = std::function<QString()>;

    WriteValue() = default;
    WriteValue(std::nullptr_t) {}
    // What control shows, both times; unit: for a number whose unit stands beside its box.
    WriteValue(const QWidget *control, const QString &unit = QString());
    WriteValue(Text tried, Text held) : triedText(std::move(tried)), heldText(std::move(held)) {}

    // A register word the page built ("0x00F3", bytes wide): tried is the word written, held
    // the word the read-back found, if it found one.
    static WriteValue word(unsigned tried, int bytes, std::function<std::optional<unsigned>()> held);
    // The word the read-back found is the one it left in the page's record of what the chip
    // holds (which outlives the page's writer).
    static WriteValue word(unsigned tried, int bytes, const ChipHolds &record, uint8_t command);

    // The same value with nothing tried: a write that was never made names no value.
    WriteValue heldOnly() const { return WriteValue(Text(), heldText); }

    QString tried() const { return triedText ? triedText() : QString(); }
    QString held() const { return heldText ? heldText() : QString(); }

private:
    Text triedText;
    Text heldText;
};

// A register word as the event log writes it: "0x" and its hexadecimal digits, two a byte.
QString registerWord(unsigned value, int bytes);

// A send-byte command from a button, or a switch whose control puts itself back: no control
// took a value that the chip could be asked for again, so no control is put back. The event log
// hears of a refusal as from Writer::send(). A switch names its value: the value tried, and,
// once the chip itself refused it, what the chip still holds (value's held text, which reads the
// register without writing it; empty when that read failed).
bool sendCommand(const char *name, const std::function<void(int *status)> &write,
                 const WriteValue &value = WriteValue());

class Writer : public QObject
{
public:
    Writer();
    ~Writer() override;
    Writer(const Writer &) = delete;
    Writer &operator=(const Writer &) = delete;

    // A page whose slots hold their writes while hold runs: controls are put back through
    // their signals inside it, so that what the page derives from them (ranges, enabled
    // controls, register words) follows them back. Without one they are put back silently.
    using Hold = std::function<void(const std::function<void()> &putBack)>;
    void putBackThrough(Hold hold) { holdWrites = std::move(hold); }

    // The page's adapter: each write, with its read-back, then runs as one pass on it (as part
    // of the pass of an action that runs one, a state file being loaded), so that an adapter
    // that has fallen silent costs the write one time-out and is named once in the event log.
    void onAdapter(adapterPass::Link &link, PMBusDeviceHandle handle);

    // A write outside send() (a send-byte command, sendCommand()) that has just failed: when the
    // page's adapter failed it (no refusal of the chip's), it may have been carried out all the
    // same, so show, a read without writing of what it touched, runs once the adapter answers
    // again, as send()'s owed read-backs do. Nothing when the adapter answered.
    void oweIfSilent(const char *name, ReadBack show);
    // Read-backs are owed to writes the adapter failed: they run once it answers again, and a
    // stopped server is watched for meanwhile.
    bool owesReadBacks() const { return !owed.isEmpty(); }

    // A control about to be set without its signal, for a write that follows: it counts as
    // changed, so that a refusal whose read-back fails puts it back too.
    void changing(QWidget *control);

    // The page's record of what its controls show (heldControls): the controls a refused write
    // puts back without a read to confirm them (its read back failed, or the adapter failed the
    // write) leave their registers in doubt there, shown greyed; a read back that came through,
    // or a write the chip took, confirms them.
    void showsRecord(HeldControls &record) { held = &record; }

    // The controls under each root (their values and choices) are remembered from now on. On
    // the read-out pages only the choices are: their numbers and texts are set by reads. Called
    // once the page has connected its own slots, so that the Writer hears of a change last.
    void watch(std::initializer_list<QWidget *> roots, std::initializer_list<QWidget *> readOutPages = {});

    // Why a write did not reach the chip's register, as the event log tells it.
    enum class Refusal { ByChip, AdapterSilent, NotSent, NotReached };

    // Runs write with a status variable. When the chip took the write, returns true and prints
    // nothing (the callers keep their own ">> ... is set to" lines). Otherwise the event log
    // reads "! PMBus<name> write failed: the chip refused <value>." (the adapter, when it did not
    // answer), standard error gets the status, readBack runs, and the result is false. shows
    // names the value the write carries: the value tried, and, once read back, the value the
    // chip still holds (">> PMBus<name> still holds <value>."); a read-back that failed says the
    // page could not read what the chip holds.
    bool send(const char *name, const std::function<void(int *status)> &write, const ReadBack &readBack,
              const WriteValue &shows = WriteValue());

    // send() for a write whose value keeps bits the page read from the chip just before: when
    // that read failed (readStatus not 0) the kept bits would be made up and change settings
    // nobody chose, so the write is not made and counts as refused, with the read's status; the
    // event log gets readFailedLine first, when one is given, and names no value tried.
    bool sendAfterRead(const char *name, int readStatus, const std::function<void(int *status)> &write,
                       const ReadBack &readBack, const char *readFailedLine = nullptr,
                       const WriteValue &shows = WriteValue());

    // A ReadBack that runs once the change that was refused has reached every receiver of its
    // signal. Controls linked to each other (a dock box and its design-page twin) pass the value
    // on after the slot that wrote it; putting the chip's value back at once would be undone by
    // those later receivers, which still hand on the refused one. Dropped if context goes first.
    ReadBack later(QObject *context, ReadBack readBack);

    // Several writes that one change of the controls makes (two mask registers from one
    // combo): while one lives, a write the chip took does not yet make the controls count as
    // settled; the writes together do, when it ends.
    class Together
    {
    public:
        explicit Together(Writer &writer) : writer(writer) { ++writer.together; }
        ~Together();
        Together(const Together &) = delete;
        Together &operator=(const Together &) = delete;

    private:
        Writer &writer;
    };

    // A limit that the user moves may move others along, so that a pair of limits (an under-
    // and an over-voltage warning, a warning and its fault) never crosses; each moved limit is
    // written through its own slots, after the limit it moves with (see afterWrite below).
    // A slot that moves and writes a limit opens one of these around all of it, naming the
    // controls that show that limit (its box, and a twin on another page). While any is open:
    // - once the chip refused a write, no later write of the change is made: written alone,
    //   it would leave the pair crossed on the chip. The event log says so, and the controls of
    //   a limit left unwritten go back on what they showed before, which the chip still holds;
    // - a write the chip took makes every control count as settled except those of the limits
    //   still to be written (the open scopes further out), and a refused write puts back only
    //   the controls of its own limit: each limit shows what the chip holds of it.
    //
    // A move an order rule calls for while the limit that calls for it is being set waits for
    // that limit's own write (afterWrite()): the rule moves a partner for the user's value, and
    // that value must be the chip's first. It is made once the outermost scope naming the limit
    // ends, unless a write was refused while the scope was open: then the partner stays as the
    // chip holds it, and the move is dropped with a word instead.
    class InOrder
    {
    public:
        InOrder(Writer &writer, std::initializer_list<QWidget *> limit);
        ~InOrder();
        InOrder(const InOrder &) = delete;
        InOrder &operator=(const InOrder &) = delete;

    private:
        Writer &writer;
    };

    // Keeps move for the end of the outermost open InOrder scope that names limit (see there);
    // a later move with the same key replaces an earlier one (a rule run twice in one change,
    // from a nested slot and from the one outside it). dropped runs instead of move when a write
    // was refused meanwhile, once a turn for a key. False, keeping nothing, when
    // no open scope names limit: the caller makes the move itself, now. A limit whose write the
    // chip refused in this turn shows, until its read-back, a value the chip does not hold: a
    // move for it is dropped unmade, and dropped runs (a rule of a value typed onto a code runs
    // after the write; a receiver of the change after the slot that wrote, such as a twin on
    // another page, hands the refused value back to the limit).
    bool afterWrite(QWidget *limit, QWidget *key, std::function<void()> move, std::function<void()> dropped);

    // What the writes made while one lives came to, for the event log's account of an action
    // of many writes (a state file): the registers the chip took, and those it refused or that
    // were not sent, each named once in the order of its first write. While one lives, a
    // register the chip refused (or that was not sent) is not sent again: the action's later
    // changes of its controls show what the chip holds, read back as after a refusal, and the
    // event log tells the refusal once.
    class Account
    {
    public:
        explicit Account(Writer &writer);
        ~Account();
        Account(const Account &) = delete;
        Account &operator=(const Account &) = delete;

        const QStringList &taken() const { return takenNames; }
        const QStringList &refused() const { return refusedNames; }

    private:
        friend class Writer;
        void add(const QString &name, bool wasTaken);

        Writer &writer;
        QStringList takenNames;
        QStringList refusedNames;
    };

private:
    struct Control
    {
        QPointer<QWidget> widget;
        QVariant settled;  // what it showed when the page last stood still
    };

    // The controls of one limit, as an InOrder scope names them; empty: every control.
    using Scope = QList<QPointer<QWidget>>;

    // A refused write whose read-back waits for its turn (later()), and the controls its change
    // moved, claimed once that change has run its course.
    struct Waiting
    {
        int id;
        bool claimed;
        QSet<QWidget *> moved;
    };

    // How a refused write's value is named, and the value it carried.
    struct Told
    {
        WriteValue shows;
        QString tried;
    };
    bool sendAs(const char *name, const std::function<void(int *status)> &write, const ReadBack &readBack,
                const WriteValue &shows, bool notSent);
    void changed(QWidget *widget);
    void settlePending(const Scope &keep = Scope());
    void settleLater();
    // Holds what the page shows once every change heard of has run its course.
    void settleIfOver();
    // Gives the refused writes still waiting for their read-back what their change moved.
    void claimMoved();
    bool awaitingReadBack(QWidget *widget) const;
    // only: the controls a waiting refused write claimed; none: every control that moved.
    void runReadBack(const QString &name, const ReadBack &readBack, const Scope &scope,
                     const QSet<QWidget *> *only = nullptr, const Told &told = Told());
    // Returns the controls put back, with the values they showed before (those of the change).
    QHash<QWidget *, QVariant> putBack(const Scope &scope, const QSet<QWidget *> *only = nullptr);
    bool refusedMoved(QWidget *key, const Scope &scope, const QSet<QWidget *> *only) const;
    void putBackValues(const Scope &scope, const QSet<QWidget *> *only = nullptr);
    void putBackOnce(bool quiet, const Scope &scope, const QSet<QWidget *> *only);
    void putBackUnwritten(const char *name);
    Scope stillToWrite() const;
    // The page's adapter failed its last transaction itself (time-out, connection gone), not
    // the chip refusing it: nothing read back now could come through.
    bool adapterSilent() const;

    // A write the adapter failed: what its read-back shows once the adapter answers again, and
    // the controls it put back, with the values they were put back on and the values asked for
    // (none for a command).
    struct Owed
    {
        struct Values
        {
            QVariant before;
            QVariant asked;
        };
        QString name;
        ReadBack readBack;
        QHash<QWidget *, Values> shown;
    };
    // asked: the controls put back, with the values the change had moved them to.
    void owe(const QString &name, const ReadBack &readBack, const QHash<QWidget *, QVariant> &asked);
    // The adapter answers again: each owed read-back runs, within the pass that found it so.
    void readBackOwed();
    // A change of the user's now under way moved controls an owed read-back would show: the
    // write it sets off decides what they show, and that read-back is no longer owed.
    void dropOwedMovedAgain();
    // The controls that moved since the page last stood still, with what they show.
    QHash<QWidget *, QVariant> movedNow() const;
    // Shows each control of shown on its value there.
    void showValues(const QHash<QWidget *, QVariant> &shown);
    // While read-backs are owed to a stopped server: a pass that finds out whether its late
    // reply is in, which sends nothing until it is.
    void lookForAnswer();

    // The read-backs of refused settings: one run of failures for this page alone.
    readFailures::Run reads;
    // The page's link; without one the writes' passes are told nowhere.
    adapterPass::Link ownLink;
    adapterPass::Link *adapterLink = &ownLink;
    PMBusDeviceHandle adapterHandle = -1;
    QHash<QWidget *, Control> controls;
    // Heard of as changed since the page last stood still (the end of the event-loop turn in
    // which something changed, or a write the chip took).
    QSet<QWidget *> pending;
    HeldControls *held = nullptr;
    Hold holdWrites;
    bool settleQueued = false;
    bool puttingBack = false;
    int showsWaiting = 0;  // limits left unwritten, shown again in the next turn
    QList<Waiting> waiting;
    int lastWaiting = 0;
    int together = 0;      // Together scopes open
    bool refusedTogether = false;
    QList<Scope> inOrder;  // InOrder scopes open, outermost first
    // Beside each of them: whether a write was refused while it was open, and the order rules'
    // moves waiting for its end.
    struct Deferred
    {
        QPointer<QWidget> key;
        std::function<void()> move;
        std::function<void()> dropped;
    };
    struct InOrderState
    {
        bool refused = false;
        QList<Deferred> moves;
    };
    QList<InOrderState> inOrderStates;
    // Tells that deferred's partner stays where the chip holds it, as limit's write was refused;
    // once a turn for the two.
    void tellStays(QWidget *limit, const Deferred &deferred);
    QList<QPair<QWidget *, QWidget *>> staysTold;
    // The limits whose write the chip refused in this turn: until their read-back they show a
    // value the chip does not hold, which no order rule moves a partner for.
    QList<Scope> refusedLimits;
    QList<Account *> accounts;  // open, outermost first
    bool refusedInAction(const char *name) const;
    void account(const char *name, bool taken);
    QString refusedInOrder;  // the write refused while they are open
    Scope showing;           // the limit whose refusal readBack is shown for
    QString writing;         // the register whose refusal readBack is shown for
    Told telling;            // and how its value is named
    QList<Owed> owed;
    bool readingOwed = false;  // an owed read-back runs: later() hands on nothing
    QTimer answerWatch;
};

} // namespace pageWrite
