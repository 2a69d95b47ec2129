// The bench of the tests of a chip page whose bus fails beneath it: the simulator with four chips
// of both generations on the test's own virtual port (every reading exact), the stand-in Aardvark
// with the same board, the scripted FT2232 for a test that installs it, and the steps those tests
// share: a chip placed at the load and its setting switched, the peak cleared, the input energy
// logged by the test's own ticks, the simulator halted and run again, the dock's actions of the
// user, Stop and Run. Nothing here waits on a clock but the virtual adapter's own reply time-out,
// once, for a server that was halted; it is set to a second, which a running server never comes
// near, so that a halted one is not waited for longer than a test needs.
#pragma once

#include "PageTelemetrySeries.h"
#include "TickBench.h"
#include "sim_launcher.h"

#include <QComboBox>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <string>
#include <vector>

namespace pagetest {

class OutageBench : protected TickBench
{
protected:
    // The simulator's virtual port and board; every chip at its address on the board of every chip.
    static constexpr int simPort = 124;
    static constexpr const char *board = "QP7140@0x40,QP7140I@0x41,QP7310@0x44,QP7410@0x46";
    static int addressOf(const QString &model) { return allChipsAddress(model); }

    // For initTestCase, cleanupTestCase, init and cleanup.
    void startBench();
    void stopBench();
    void resetBench();
    void closeOutageBench();

    // The dock combo that scales the page's current reading (the QP7140's "46" is the other item
    // of its first two), and the number the IIN read-out shows (-1 for none).
    QComboBox *scaleCombo(const QString &name) const { return dockCombo(page, name); }
    double currentShown() const { return pagetest::currentShown(page); }
    // The chip of that model at the load (12 V in, 5 A drawn) on the adapter's board: the
    // simulator's, or the stand-in Aardvark's.
    bool loadChip(PMBusHostAdapterKind kind, const QString &model);
    // The chip at the load, its page placed on the adapter: the simulator's virtual one on its
    // port, the stand-in Aardvark on port 0.
    bool placeAtLoad(PMBusHostAdapterKind kind, const QString &model);
    // The chip at the load, placed on the simulator's virtual adapter: the dock combo that scales
    // its current reading, null when the placement failed.
    QComboBox *placeAtTheLoad(const QString &model, const QString &setting);
    // Chooses the other of combo's first two items than the one it shows (the chip's power-up
    // setting), clears the peak and reads once: true when the current shown is the load's.
    bool readOnTheOtherSetting(QComboBox *combo);
    // One action of the user: a page slot run by name, "dock:<combo>" for the next choice of a
    // configuration-dock combo box ("dock:<combo>=<item>" for a named one; several, separated by
    // "+", all in the same turn), or "design:<box>" for a design value ten steps on.
    bool act(const QString &what);
    // The page's Stop, then Run, as the tool bar gives them.
    void stopAndRun();

    // The page samples and logs its input energy by the test's own energy ticks (the page's
    // timer stays stopped). False on a page without input energy.
    bool logEnergy();
    // Places the chip at a 5 A load, clears its peak and reads it until the input energy has an
    // average. oldBefore: whether the page holds a black box as recorded under another setting
    // (by an earlier page of the run), which stays so.
    bool placeWithAnAverage(const QString &model, bool *oldBefore);
    // The newest line of the input-energy log, split into its fields.
    QStringList newestEnergyLine() const;
    // Whether that line carries an average power: a field after the sample count (and, on the
    // second generation, the scale factor).
    bool newestEnergyAverages() const;
    // The page's PEAK PIN read-out, once the readings the page keeps aside for its next repaint
    // are shown.
    QString peakShown() const { return pagetest::peakShown(page); }
    // Whether the page holds the peak or the black box as recorded under another setting.
    bool holdsOldRecords() const;
    // The chip's peak as the program's user clears it, with the event log and the traffic
    // log emptied after it.
    void clearPeak();

    // A control line of the stand-in Aardvark.
    static std::string aardvark(const char *line);
    // The rows the page's IIN series holds: what its plots draw and its telemetry log writes.
    static std::size_t iinRows(QWidget *page);
    // The page's IIN series, which its plots draw and its telemetry log writes.
    static const SampleSeries *iinSeries(QWidget *page);
    // The page's averaged IIN series, read from the averaged block.
    static const SampleSeries *avgIinSeries(QWidget *page);
    // Whether, in the transactions of one read tick, the chip's settings (its DEVICE_SETUP) were
    // read after the request the chip restarted just before (restartAt, its first in the log),
    // and its peak input power and both telemetry blocks read again after them: the order in
    // which the tick decodes nothing the chip answered after a restart with the settings it held
    // before.
    static bool scaledReadsFollowTheSettings(const std::vector<hvnsim::Transaction> &log, int address,
                                             int restartAt);
    // The code a register of the simulated chip holds; -1 when it does not say.
    static int chipRegister(hvnsim::SimLauncher &sim, int address, int command);

    // The simulator halted (SIGSTOP) and run again (SIGCONT): it keeps its connections and the
    // request it took, and answers it once it runs. It runs again however the test ends: the
    // next test talks to it.
    struct HaltedServer
    {
        hvnsim::SimLauncher &sim;
        bool on = false;
        void operator()(bool halt);
        ~HaltedServer();
    };
};

} // namespace pagetest
