// The bench of the tests that run a real chip page's ticks themselves: the page placed as the
// shell places it on any adapter (the simulator's virtual one, the stand-in Aardvark, the
// scripted FT2232), on its block view with its timers stopped, the traffic trace going nowhere,
// and the event log it tells, read as lines.
#pragma once

#include "PageBench.h"
#include "ScriptedD2xx.h"

#include <PMBusLib.h>

#include <QString>
#include <QStringList>

#include <memory>

namespace pagetest {

class TickBench : protected PageBench<QWidget>
{
protected:
    // For initTestCase: the traffic trace goes nowhere from now on.
    void openTrace();
    // For cleanupTestCase.
    void closeTrace();

    // The page of the chip of that model (at its address on the board of every chip), placed as
    // the shell places it on the adapter, on its block view with the plots shown and its timers
    // stopped; the event log is emptied but with keepLog, which keeps what the placement told.
    bool place(PMBusHostAdapterKind kind, int port, const QString &model, bool keepLog = false);
    // Every timer of the page stops: the test runs each tick itself.
    void stopTimers();
    // The page's slot of that name run once, as its timer runs it.
    bool tick(const QString &slot = QStringLiteral("runDLL"));

    QStringList eventLog() const;
    QStringList logSince(int mark) const { return eventLog().mid(mark); }
    // The lines that start so.
    static int count(const QStringList &lines, const QString &start);

    StandInAardvark standIn;
    int traceFd = -1;
    // The scripted FT2232, installed by a test that places a page on it.
    std::unique_ptr<scripted_d2xx::SlotBench> d2xx;
};

} // namespace pagetest
