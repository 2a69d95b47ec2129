// The one way a device page writes its chip for the user: every register write and send-byte
// command that a control, a button or a state file being loaded sets off goes through the page's
// Writer. A chip refuses a write for its own reasons (write protection, a value it does not take,
// a busy bus); the event log hears of each refusal, and the page shows again what the chip holds
// rather than go on with a setting the chip does not have.
//
// Its parts, each in files of its own: writeValue (a write's value as the event log names it),
// writeRefusal (the event log's words of a write that did not reach the chip; send-byte
// commands), watchedControls (what each control shows, below), orderScopes (the scopes a change
// opens around its writes, and what a write taken or refused does to them) and owedReadBacks
// (writes the adapter failed, read back once it answers again).
//
// What each control the Writer watches shows, and what moves it on:
//
//   state    the control shows                    it moves on when
//   settled  what it showed when the page last    a change sets it (its signal, or changing()):
//            stood still: what the chip holds,    moved
//            or a design input the user or a
//            file set
//   moved    the value a change under way set     its change has run its course (each moved
//                                                 control heard of, no scope holding it), a write
//                                                 the chip took, or the turn ends: settled on that
//                                                 value. Its write refused: read back (settled on
//                                                 the chip's value with the change), or put back;
//                                                 read back in a later turn (later()): waiting
//   waiting  the refused value, which no settle   its read-back runs: read back, or put back when
//            takes for the chip's                 it fails; then settled
//
// Put back: the control shows its settled value again, the last the chip was known to hold (a
// refused write's read-back failed too, or the adapter failed the write). Whether that value is
// confirmed is the page's record's: the register is in doubt there, shown greyed (heldControls.h),
// until a read comes through or the chip takes a write of it.
#pragma once

#include "orderScopes.h"
#include "owedReadBacks.h"
#include "readFailures.h"
#include "watchedControls.h"
#include "writeRefusal.h"
#include "writeValue.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <initializer_list>

class HeldControls;
class QWidget;

namespace pageWrite {

class Writer : public QObject
{
public:
    Writer();
    ~Writer() override;
    Writer(const Writer &) = delete;
    Writer &operator=(const Writer &) = delete;

    // ---- the page ---------------------------------------------------------------------
    // The page's adapter: each write, with its read-back, then runs as one pass on it (as part
    // of the pass of an action that runs one, a state file being loaded), so that an adapter
    // that has fallen silent costs the write one time-out and is named once in the event log.
    void onAdapter(adapterPass::Link &link, PMBusDeviceHandle handle);
    // The page's record of what its controls show (heldControls): the controls a refused write
    // puts back leave their registers in doubt there; a read back that came through, or a write
    // the chip took, confirms them.
    void showsRecord(HeldControls &record) { shown.showsRecord(record); }
    // What the page derives from its controls besides their values follows them after a
    // put-back: see WatchedControls::followsShown.
    void followsShown(WatchedControls::Follow follow) { shown.followsShown(std::move(follow)); }
    // The controls under each root (their values and choices) are watched from now on. On the
    // read-out pages only the choices are: their numbers and texts are set by reads. Called
    // once the page has connected its own slots, so that the Writer hears of a change last.
    void watch(std::initializer_list<QWidget *> roots, std::initializer_list<QWidget *> readOutPages = {})
    {
        shown.watch(roots, readOutPages);
    }

    // ---- sending a write and telling its refusal --------------------------------------
    // Runs write with a status variable. When the chip took the write, returns true and prints
    // nothing (the callers keep their own ">> ... is set to" lines). Otherwise the event log
    // reads "! PMBus<name> write failed: the chip refused <value>." (the adapter, when it did not
    // answer), standard error gets the status, readBack runs, and the result is false. A write
    // attempted while the page shows values (a read-back, a put-back: shownValues::Showing) is
    // not sent and tells nothing in the event log (heldWhileShowing). shows
    // names the value the write carries: the value tried, and, once read back, the value the
    // chip still holds (">> PMBus<name> still holds <value>."); a read-back that failed says the
    // page could not read what the chip holds. readBack makes the controls show what the chip
    // holds without writing anything: it runs as the page shows values (nothing it sets off is
    // sent), within a read tally (readFailures::Tally) of the Writer's own run, where a read that
    // fails names itself, and the controls are then put back, with their signals held. A write
    // the adapter failed (it did not answer, or its server closed the connection) is read back
    // once the adapter answers again; what its change moved is put back once that change has run
    // its course (as for later()), so that a receiver still to hear of it (a twin) hands nothing
    // back that would be written again.
    bool send(const char *name, const std::function<void(int *status)> &write, const ReadBack &readBack,
              const WriteValue &shows = WriteValue());
    // send() for a write whose value keeps bits the page read from the chip just before: when
    // that read failed (readStatus not 0) the kept bits would be made up and change settings
    // nobody chose, so the write is not made and counts as refused, with the read's status; the
    // event log gets readFailedLine first, when one is given, and names no value tried.
    bool sendAfterRead(const char *name, int readStatus, const std::function<void(int *status)> &write,
                       const ReadBack &readBack, const char *readFailedLine = nullptr,
                       const WriteValue &shows = WriteValue());
    // A mask word the page would compose while its record has no value of the mask register
    // (never read): the word would carry bits the chip never gave, so nothing is written, as
    // sendAfterRead() with a failed read, and the event log says why; readBack reads the masks
    // again. alongWith: a second mask register composed with it in the same write (the gate mask).
    void refuseUnreadMask(const char *name, const ReadBack &readBack, const char *alongWith = nullptr);
    // A write outside send() (a send-byte command, sendCommand()) that has just failed: when the
    // page's adapter failed it (no refusal of the chip's), it may have been carried out all the
    // same, so show, a read without writing of what it touched, runs once the adapter answers
    // again, as send()'s owed read-backs do. Nothing when the adapter answered.
    void oweIfSilent(const char *name, ReadBack show);
    // A write the page holds back before it is made (a state file's value that would leave the
    // chip holding what nobody chose): the open accounts name the register as not written, as
    // a refused one; the caller says why.
    void notWritten(const char *name) { scopes.notWritten(name); }
    // A register written only along with another, which the chip refused: not written, named in
    // the open accounts and told in the event log.
    void notWrittenWith(const char *name, const char *refused);
    bool owesReadBacks() const { return owed.any(); }

    // ---- what each control shows ------------------------------------------------------
    // A control about to be set without its signal, for a write that follows: it counts as
    // moved, so that a refusal whose read-back fails puts it back too.
    void changing(QWidget *control) { shown.changing(control); }

    // ---- the scopes of a change (orderScopes.h) ---------------------------------------
    // A ReadBack that runs once the change that was refused has reached every receiver of its
    // signal. Controls linked to each other (a dock box and its design-page twin) pass the value
    // on after the slot that wrote it; putting the chip's value back at once would be undone by
    // those later receivers, which still hand on the refused one. Meanwhile the controls its
    // change moved are waiting. Dropped if context goes first.
    ReadBack later(QObject *context, ReadBack readBack);

    // Several writes that one change of the controls makes (two mask registers from one
    // combo): while one lives, a write the chip took does not yet make the controls count as
    // settled; the writes together do, when the last one ends, unless one was refused.
    class Together
    {
    public:
        explicit Together(Writer &writer) : writer(writer) { writer.scopes.openTogether(); }
        ~Together();
        Together(const Together &) = delete;
        Together &operator=(const Together &) = delete;

    private:
        Writer &writer;
    };

    // A limit that the user moves may move others along, so that a pair of limits (an under-
    // and an over-voltage warning, a warning and its fault) never crosses; each moved limit is
    // written through its own slots, after the limit it moves with (afterWrite). A slot that
    // moves and writes a limit opens one of these around all of it, naming the controls that
    // show that limit (its box, and a twin on another page). While any is open, once the chip
    // refused a write, no later write of the change is made: written alone, it would leave the
    // pair crossed on the chip. The event log says so, and the controls of a limit left
    // unwritten go back on what they showed before, which the chip still holds. A write the
    // chip took settles every control but those of the limits still to be written, and a
    // refused write puts back only the controls of its own limit.
    class InOrder
    {
    public:
        InOrder(Writer &writer, std::initializer_list<QWidget *> limit) : writer(writer)
        {
            writer.scopes.openInOrder(limit);
        }
        ~InOrder() { writer.scopes.closeInOrder(); }
        InOrder(const InOrder &) = delete;
        InOrder &operator=(const InOrder &) = delete;

    private:
        Writer &writer;
    };

    // A move an order rule calls for while the limit that calls for it is being set waits for
    // that limit's own write: the rule moves a partner for the user's value, and that value
    // must be the chip's first. See OrderScopes::afterWrite.
    bool afterWrite(QWidget *limit, QWidget *key, std::function<void()> move, std::function<void()> dropped)
    {
        return scopes.afterWrite(limit, key, std::move(move), std::move(dropped));
    }

    // What the writes made while one lives came to, for the event log's account of an action
    // of many writes (a state file): the registers the chip took, and those it refused or that
    // were not sent, each named once in the order of its first write. While one lives, a
    // register the chip refused (or that was not sent) is not sent again: the action's later
    // changes of its controls show what the chip holds, read back as after a refusal, and the
    // event log tells the refusal once.
    class Account
    {
    public:
        explicit Account(Writer &writer) : writer(writer) { writer.scopes.openAccount(&names); }
        ~Account() { writer.scopes.closeAccount(&names); }
        Account(const Account &) = delete;
        Account &operator=(const Account &) = delete;

        const QStringList &taken() const { return names.taken; }
        const QStringList &refused() const { return names.refused; }

    private:
        Writer &writer;
        WrittenNames names;
    };

private:
    // How a refused write's value is named, and the value it carried.
    struct Told
    {
        WriteValue shows;
        QString tried;
    };
    // A refused write whose read-back runs: its register, the limit whose controls the read-back
    // shows (Scope::all() outside a limit kept in order), and how its value is named.
    struct Refused
    {
        QString name;
        Scope limit;
        Told told;
    };

    bool sendAs(const char *name, const std::function<void(int *status)> &write, const ReadBack &readBack,
                const WriteValue &shows, bool notSent);
    // only: the controls a waiting refused write claimed; none: every control that moved.
    void runReadBack(const Refused &refused, const ReadBack &readBack, const QSet<QWidget *> *only = nullptr);
    // A write the adapter failed: puts back what the refused change moved (only, as above) and
    // owes owedReadBack to the adapter's next answer. Outside a later turn (only null) the change
    // is still reaching its receivers: a twin would hand the refused value back to the control
    // put back, a change of its own that writes again. It is put back once the change has run its
    // course.
    void putBackOnceOver(const Refused &refused, const ReadBack &owedReadBack, const QSet<QWidget *> *only);

    // The read-backs of refused settings: one run of failures for this page alone.
    readFailures::Run reads;
    WriteAdapter adapter;
    OrderScopes scopes;
    WatchedControls shown{scopes};
    OwedReadBacks owed{adapter, shown, reads};
    // The refused write whose read-back runs now, for a later() that the read-back hands itself
    // to.
    Refused current;
};

} // namespace pageWrite
