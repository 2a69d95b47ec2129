// The bench of the tests of a chip page whose bus fails beneath it.
#include "OutageBench.h"

#include "QP7310StackedWidget.h"
#include "StderrCapture.h"
#include "TCPClientSocketIO.h"
#include "aardvark.h"
#include "hvn_1st_gen_common.h"
#include "hvn_1st_gen_hotSwap.h"
#include "hvn_2nd_gen_common.h"
#include "telemetryDataLog.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <QtTest>

#include <signal.h>

namespace pagetest {

void OutageBench::startBench()
{
    TCPClientSetReplyTimeoutMs(1000);
    openTrace();
    startSimulator({simPort}, board, 0);
    standIn.load(board, true);
    QCOMPARE(hvn_aardvark_load_status(), int(AA_OK));
}

void OutageBench::stopBench()
{
    standIn.unload();
    sim.stop();
    closeTrace();
}

void OutageBench::resetBench()
{
    // A test that stops the server starts it again when it ends; one that failed first did not.
    if (!sim.isRunning())
        startSimulator({simPort}, board, 0);
    QVERIFY(sim.clearInjections());
    QVERIFY(sim.ok("RESET"));
    QVERIFY(sim.ok("CLEARFAULTS"));
    QCOMPARE(aardvark("SILENT off"), std::string("OK"));
    // Only the first two characters are compared, so a reply that carries more after OK passes
    // too.
    QVERIFY(aardvark("RESET").compare(0, 2, "OK") == 0);
    QVERIFY(aardvark("CLEARFAULTS").compare(0, 2, "OK") == 0);
    QVERIFY(aardvark("CLEAR").compare(0, 2, "OK") == 0);
    openWindow();
}

void OutageBench::closeOutageBench()
{
    closeBench();
    d2xx.reset();
}

bool OutageBench::loadChip(PMBusHostAdapterKind kind, const QString &model)
{
    const std::string op = "OP " + std::to_string(addressOf(model)) + " " + theLoad;
    const bool loaded = kind == PMBusHostAdapter_AARDVARK ? aardvark(op.c_str()).compare(0, 2, "OK") == 0
                                                          : sim.ok(op);
    if (!loaded)
        qWarning("%s: the load was not set", qPrintable(model));
    return loaded;
}

// The load is set before the page is placed, so whatever the page reads while it is being placed
// is already read at the load.
bool OutageBench::placeAtLoad(PMBusHostAdapterKind kind, const QString &model)
{
    if (!loadChip(kind, model))
        return false;
    if (place(kind, kind == PMBusHostAdapter_AARDVARK ? 0 : simPort, model))
        return true;
    qWarning("%s: the page was not placed", qPrintable(model));
    return false;
}

QComboBox *OutageBench::placeAtTheLoad(const QString &model, const QString &setting)
{
    return placeAtLoad(PMBusHostAdapter_VIRTUAL, model) ? scaleCombo(setting) : nullptr;
}

bool OutageBench::readOnTheOtherSetting(QComboBox *combo)
{
    // switchSetting gives back the index to compare with: if the combo still stands there, the
    // switch did not hold and the reading would prove nothing.
    const int poweredUp = switchSetting(combo);
    if (combo->currentIndex() == poweredUp)
        return false;
    clearPeak();
    // clearPeak checks with QVERIFY, which on failure returns only from clearPeak itself, so the
    // failure has to be asked for here.
    if (QTest::currentTestFailed() || !tick(QStringLiteral("runDLL")))
        return false;
    // A wrong scale shows as a wrong current: 4.9 A passes, 5.2 A does not.
    if (qAbs(currentShown() - 5.0) < 0.15)
        return true;
    qWarning("IIN %g is off the 5 A load", currentShown());
    return false;
}

// Takes one action as text: "design:" and a spin box's name, "dock:" and one or more combo boxes,
// or else a name handed to tick. False means that something named was not found or could not be
// changed.
bool OutageBench::act(const QString &what)
{
    if (what.startsWith(QLatin1String("design:"))) {
        auto *box = page->findChild<QDoubleSpinBox *>(what.mid(7));
        if (!box)
            return false;
        const double step = 10 * box->singleStep();
        // Ten steps up, or down where up would pass the maximum, since the box would clamp the
        // value and perhaps not change. With step 0.1 and maximum 10, 9.5 goes to 8.5.
        box->setValue(box->value() + step <= box->maximum() ? box->value() + step : box->value() - step);
        return true;
    }
    if (!what.startsWith(QLatin1String("dock:")))
        return tick(what);
    QWidget *dock = nullptr;
    onPage(page, [&](auto *p) { dock = p->deviceConfigDock; });
    // "dock:a=X+b" puts a on the item with text X, then b on its next item. Choices are applied in
    // turn, so a failure on b leaves a already changed.
    for (const QString &choice : what.mid(5).split(QLatin1Char('+'))) {
        const QString name = choice.section(QLatin1Char('='), 0, 0);
        auto *combo = dock ? dock->findChild<QComboBox *>(name) : nullptr;
        if (!combo || combo->count() < 2)
            return false;
        // The next item wraps round: from index 3 of 4 it is 0. A text that is not in the list
        // gives -1, which is refused below.
        const int item = choice.contains(QLatin1Char('=')) ? combo->findText(choice.section(QLatin1Char('='), 1))
                                                            : (combo->currentIndex() + 1) % combo->count();
        if (item < 0)
            return false;
        combo->setCurrentIndex(item);
    }
    return true;
}

void OutageBench::stopAndRun()
{
    // The slot is invoked by name, because page is held as a plain QWidget. The direct connection
    // makes it finish before the configuration is applied.
    QVERIFY(QMetaObject::invokeMethod(page, "stopReadBoard", Qt::DirectConnection));
    w->actionApplyConfig->trigger();
    // Comes last so that timers started by applying the configuration are stopped too, and the
    // test alone decides when to read.
    stopTimers();
}

bool OutageBench::logEnergy()
{
    bool energy = false;
    onPage(page, [&](auto *p) {
        energy = p->energyMeter != nullptr;
        if (!energy)
            return;
        // Unticked first so that ticking is a change even if the box was already on: setChecked
        // emits nothing when the state stays the same.
        p->checkBox_ein->setChecked(false);
        p->checkBox_ein->setChecked(true);
        p->einTimer.stop();
        p->checkBox_einLogging->setChecked(true);
    });
    return energy;
}

// An average needs two energy readings with time between them, hence the ADVANCE between the two
// ticks. *oldBefore is set before the first of these readings, and not at all when placing fails.
bool OutageBench::placeWithAnAverage(const QString &model, bool *oldBefore)
{
    if (!placeAtLoad(PMBusHostAdapter_VIRTUAL, model) || !logEnergy())
        return false;
    clearPeak();
    *oldBefore = holdsOldRecords();
    StderrCapture err;
    if (!tick("runDLL") || !tick("readEinEoutData") || !sim.ok("ADVANCE 1") || !tick("readEinEoutData"))
        return false;
    return newestEnergyAverages();
}

QStringList OutageBench::newestEnergyLine() const
{
    const QStringList lines = w->dockWidget_einDataLog->textEdit->toPlainText().split(QLatin1Char('\n'));
    return lines.last().split(QLatin1Char(','));
}

// Tells by the number of comma-separated fields whether the newest line has its average: 6 on a
// second generation page, 5 on the others.
bool OutageBench::newestEnergyAverages() const
{
    return newestEnergyLine().size() == (dynamic_cast<hvn_2nd_gen_common *>(page) ? 6 : 5);
}

bool OutageBench::holdsOldRecords() const
{
    bool held = false;
    onPage(page, [&](auto *p) { held = p->chipRecords.holdsOldRecords(); });
    return held;
}

void OutageBench::clearPeak()
{
    onPage(page, [](auto *p) { p->clearPinPeak(); });
    QVERIFY(sim.clearLog());
    w->textBrowser_log->clear();
}

std::string OutageBench::aardvark(const char *line)
{
    return hvnsim::aardvarkControl(line);
}

// 0 stands both for an empty series and for a page of a kind that iinSeries does not know.
std::size_t OutageBench::iinRows(QWidget *page)
{
    const SampleSeries *series = iinSeries(page);
    return series ? series->size() : 0;
}

// The series is a member of the page, so the pointer is good only while the page lives.
const SampleSeries *OutageBench::iinSeries(QWidget *page)
{
    if (auto *hotSwap = dynamic_cast<hvn_1st_gen_hotSwap *>(page))
        return &hotSwap->telemetrySeries[PageTelemetrySeries::Iin];
    if (auto *monitor = dynamic_cast<QP7310StackedWidget *>(page))
        return &monitor->iinSeries;
    if (auto *second = dynamic_cast<hvn_2nd_gen_common *>(page))
        return &second->series[PageTelemetrySeries::Iin];
    return nullptr;
}

const SampleSeries *OutageBench::avgIinSeries(QWidget *page)
{
    if (auto *hotSwap = dynamic_cast<hvn_1st_gen_hotSwap *>(page))
        return &hotSwap->telemetrySeries[PageTelemetrySeries::AvgIin];
    if (auto *monitor = dynamic_cast<QP7310StackedWidget *>(page))
        return &monitor->avgIinSeries;
    if (auto *second = dynamic_cast<hvn_2nd_gen_common *>(page))
        return &second->series[PageTelemetrySeries::AvgIin];
    return nullptr;
}

// Looks for a read of restartAt, after it a read of 0xD9, and after that at least one read each of
// 0xD5, 0xDA and 0xE2, in any order. With restartAt at entry 4 and 0xD9 at 7, the three are looked
// for from entry 8.
bool OutageBench::scaledReadsFollowTheSettings(const std::vector<hvnsim::Transaction> &log, int address,
                                               int restartAt)
{
    // Gives the index of the first matching read at or after from, or log.size() when there is
    // none. The command is the first byte written ahead of the read.
    const auto reads = [&](std::size_t from, int command) {
        for (std::size_t i = from; i < log.size(); ++i)
            if (log[i].address == address && log[i].read && !log[i].written.empty() &&
                log[i].written.front() == command)
                return i;
        return log.size();
    };
    const std::size_t restart = reads(0, restartAt);
    const std::size_t settings = restart < log.size() ? reads(restart + 1, 0xD9) : log.size();
    if (settings == log.size())
        return false;
    for (const int command : {0xD5, 0xDA, 0xE2})
        if (reads(settings + 1, command) == log.size())
            return false;
    return true;
}

int OutageBench::chipRegister(hvnsim::SimLauncher &sim, int address, int command)
{
    const std::string reply = sim.command("GET " + std::to_string(address) + " " + std::to_string(command));
    // The digits after "OK " are read as hexadecimal, so "OK 1F" gives 31.
    return reply.compare(0, 3, "OK ") == 0 ? int(std::stoul(reply.substr(3), nullptr, 16)) : -1;
}

void OutageBench::HaltedServer::operator()(bool halt)
{
    // A stopped process keeps its sockets open, so a client meets silence and not a refused or
    // closed connection.
    sim.signal(halt ? SIGSTOP : SIGCONT);
    on = halt;
}

OutageBench::HaltedServer::~HaltedServer()
{
    // Lets the server run again when a failed check leaves the test early, so that the next test
    // does not meet a frozen one.
    if (on)
        sim.signal(SIGCONT);
}

} // namespace pagetest
