// Reads of a page that stop coming through: the event log hears when a run of failures
// starts and when reads come through again, once each (never a line per tick), and the
// read-outs fed by a read that failed never show an old value as if it were current: they
// show none, or are greyed out. Each path's line says which.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace readFailures {

// One read path of a page: the telemetry tick, the register page's telemetry or status
// update, the black box, the plot limits, the input-energy tick, the identification read-out,
// the limit registers of the configuration dock.
class Run
{
public:
    // "! <what> read failed (<names>); <consequence>." and ">> <what> read succeeds again.":
    // the consequence says what the page does with the path's read-outs meanwhile.
    Run(const char *what, const char *consequence) : what(QString::fromLatin1(what)), consequence(consequence) {}
    // A path whose lines say something else than a read's: "! <what> <failed> (<names>);
    // <consequence>." and ">> <what> <again>."
    Run(const char *what, const char *failed, const char *consequence, const char *again)
        : what(QString::fromLatin1(what)), failedText(failed), consequence(consequence), againText(again)
    {
    }

    // Ends one round of reads of the path. failed names the reads of the round that did not
    // come through; empty means every read did. The first failing round after good ones prints
    // "! <what> read failed (<names>); ..." and the first good round after failing ones
    // prints ">> <what> read succeeds again.". A read that starts failing within the run, after
    // its first line, is named once in a line of its own, "! <what> read failed (<names>) too;
    // ...": the run's first line named only the reads failing then. Every other round prints
    // nothing.
    // came names the reads of the round that came through, on a path whose rounds read different
    // registers (the settings read at placement, after a preset, before a state file, each read
    // in a round of its own): the run's failures end per register, each only once that register
    // answers, not when another one of the path does. Once some of the reads the run named have
    // come through and others still fail: ">> <what> <again> for <names>; not yet for <names>.";
    // once all have: ">> <what> <again>.". Without names (came empty) a round without failures
    // ends the run, as on a path that reads the same registers at every round.
    void settle(const QStringList &failed, const QStringList &came = QStringList());
    bool failing() const { return inRun; }

    // Ends one tick of a timer that reads the same registers at every tick. A tick whose first
    // read came through and which then met the device or its adapter not answering may have met
    // an outage partway through, and have failed its last reads only: its line waits for the
    // next tick, which meets the outage from its start, and names what failed in both. A next
    // tick that comes through has the line told with the end of the run at once.
    void settleTick(const QStringList &failed, bool silenceFromWithin);
    // The timer stops: a line waiting for its next tick is told now.
    void tellWaiting();

private:
    QString what;
    const char *failedText = "read failed";
    const char *consequence;
    const char *againText = "read succeeds again";
    bool inRun = false;
    QStringList told;     // the reads the event log has named in this run
    QStringList waiting;  // what failed in a tick whose line waits for the next one
};

// The tally of one round of reads of a read path whose reads are spread over helpers: while
// it lives, the reads that fail name themselves with Tally::failed() and those that come through
// say so with Tally::succeeded(); when it ends it settles its run, unless no read was made at
// all (nothing was asked for, so nothing can have come through again). It is not an adapter's
// pass (adapterPass::Pass), which bounds the bus time of an action or tick: one pass may hold
// several tallies, each for its own run. Tallies nest (the innermost one collects); the GUI
// thread alone keeps them.
class Tally
{
public:
    explicit Tally(Run &run);
    ~Tally();
    Tally(const Tally &) = delete;
    Tally &operator=(const Tally &) = delete;

    // Adds a failed read to the innermost tally; nothing without one. A read that came through
    // names itself (what) where the run ends its failures per register (Run::settle's came).
    static void failed(const QString &what);
    static void succeeded(const QString &what = QString());

    // What this tally has heard so far: a read that failed, any read at all.
    bool anyFailed() const { return !names.isEmpty(); }
    bool anyRead() const { return readMade; }

private:
    Run &run;
    Tally *outer;
    QStringList names;
    QStringList came;
    bool readMade = false;
};

// Collects, while it lives, the names of every read of any run that did not come through
// (Run::settle and Run::settleTick name them, whether a tally or the read path itself settles
// the round): an action that must know whether all of its reads came through, as a save that
// records what the chip holds, asks it afterwards. Watches nest; each collects.
class Watch
{
public:
    Watch();
    ~Watch();
    Watch(const Watch &) = delete;
    Watch &operator=(const Watch &) = delete;

    const QStringList &failed() const { return names; }

private:
    friend class Run;
    static void heard(const QStringList &failed);

    Watch *outer;
    QStringList names;
};

// The runs every device page keeps, one per read path.
struct PageRuns
{
    // The block view's numbers fed by a read that failed keep their captions only, and its lamps
    // fed by one turn grey; the rest show what their reads brought.
    Run telemetry{"Telemetry", "the read-outs and lamps those reads feed show no value or are greyed out until it succeeds again"};
    Run registerTelemetry{"Register page telemetry", "its read-outs are greyed out until it succeeds again"};
    Run registerStatus{"Register page status", "its read-outs are greyed out until it succeeds again"};
    Run blackBox{"Black box", "no record is printed until it succeeds again"};
    Run plotLimits{"Plot limit", "those limit lines are not drawn until it succeeds again"};
    Run energy{"Input energy (READ_EIN)",
               "no input energy is shown or logged, and its counters are greyed out, until it succeeds again"};
    // The register page's identification texts, and the model name a page without one asks for.
    Run identification{"Identification",
                       "the texts it did not bring are greyed out, or left out of the page's titles, until it succeeds"
                       " again"};
    // The configuration dock's limit registers, read when the page is set up (and read again
    // where one did not answer). A box the chip never answered for shows no value and is
    // disabled; one it did keeps the value read last (heldControls).
    Run limits{"Limit register",
               "a box whose register was never read shows no value and is disabled until it succeeds again"};
    Run pinDemo{"Time-aligned demo", "read failed", "its plots get no sample until it succeeds again",
                "read succeeds again"};
    // The chip's settings read into the dock and the design page (DEVICE_SETUP, the masks, the
    // configuration registers, SAMPLES_FOR_AVG, OPERATION) when the page is set up and when the
    // chip says its configuration was preset; the limits read then are the limit registers' run.
    // Each read names itself, so that a failure ends only with a read of the same register. A
    // control of a register never read shows no value and takes no input (heldControls).
    Run settings{"Device settings", "read failed", "their controls keep what they showed until a read succeeds again",
                 "read succeeds again"};
    // The coefficients the chip gives for its commands, read once, when the page is set up: the
    // commands are named as the dock names their boxes.
    Run coefficients{"Coefficients", "read failed",
                     "no value of those commands is converted or shown, and their boxes take no input; placing the"
                     " device again reads them anew",
                     "read succeeds again"};
    // The SMBus alert line the read tick reads, told with the adapter's reason: only the SMBA
    // lamp and the black box wait for it, the tick's other reads go on.
    Run alertLine{"SMBA line", "the SMBA lamp is shown grey and an alert prints no black box until it succeeds again;"
                               " the other read-outs and lamps read on"};
    // The alert and power-good lines the register page's timer reads for its two lamps.
    Run registerLines{"Register page", "alert-line read failed",
                      "its SMBA and PGOOD lamps are shown grey until it succeeds again", "alert-line read succeeds again"};
    // The CLEAR_FAULTS a read tick sends after a diagnostic word with bits set.
    Run clearFaults{"Clearing the faults a read tick saw", "failed",
                    "latched faults stay set in the chip until a clear goes through again", "goes through again"};
};

// A register-page read-out (number, text or status indicator) whose last read failed is
// greyed out; a read that comes through again restores the enabled state it had before.
void markStale(QWidget *readOut, bool stale);
// The bit indicators of a status box, each a lamp (markLampStale), stale or current together.
void markStatusBoxStale(QWidget *statusBox, bool stale);

// A status lamp fed by a read that failed is painted grey, the look of a lamp whose state is
// not known, and is greyed out with its caption (which may be null), so that no colour passes
// for the chip's present state. The next read that comes through makes both current again: the
// lamp shows the colour that read gave it, or, where that read left the lamp's colour to stand,
// the colour it had before it went stale.
void markLampStale(QWidget *lamp, QWidget *caption, bool stale);

} // namespace readFailures
