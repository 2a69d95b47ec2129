// What a device page's timer ticks do and tell when the bus fails them, on real chip pages of
// both generations: an adapter that stops answering costs each tick one transaction (the
// stand-in Aardvark counts the calls it leaves unanswered, the scripted FT2232 the transactions
// it is sent), the event log hears once that the connection is lost (naming the adapter and
// what brings it back) and once that it answers again; a virtual adapter's lost connection is
// made again by Run; a Run on an adapter that does not answer is told so, and reading goes on
// by itself once a halted server runs again; an outage that begins partway through a tick is
// named whole; a CLEAR_FAULTS the chip refuses and a pin-demo sample that cannot be taken are
// told once per run of them. The user's own actions (placing the device, a register-page
// button, a state file being loaded, a write from the dock, the coefficient calculator's
// samples) cost a silent adapter one transfer too, however many registers they read and write,
// and the adapter is named for each of them; once the adapter answers again after an outage the
// page reads the chip's settings again, and a reconnect that fails is told for each press of Run,
// which stays offered. A state file meets a lost adapter with a try and, failing that, with a
// plain refusal. A chip that answered nothing behind an answering adapter (its board's power
// went off) is read again once it answers, and what it recorded is unknown only when its
// setting differs; a single refused transfer is no such absence. Nothing here waits on a clock but
// the virtual adapter's own reply time-out, once, for the server that was halted; it is set to a
// second here, which a running server never comes near, so that a halted one is not waited for
// longer than the test needs.
#include "ModalAnswerer.h"
#include "PageBench.h"
#include "ScriptedD2xx.h"
#include "StderrCapture.h"
#include "TCPClientSocketIO.h"
#include "WidgetPinDemoPage.h"
#include "telemetryDataLog.h"
#include "groupBoxRegisterLimit.h"
#include "groupBoxBBTelemetry.h"
#include "groupBoxOutputControl.h"
#include "groupBoxTelemetry.h"
#include "QP7310StackedWidget.h"
#include "hvn_1st_gen_common.h"
#include "hvn_1st_gen_hotSwap.h"
#include "hvn_2nd_gen_common.h"
#include "CoefficientCalculator.h"
#include "Dialog_coefficient.h"
#include "sim_launcher.h"

#include <PMBusLib.h>

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QFile>
#include <QMetaObject>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include <algorithm>
#include <memory>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#include <string>

namespace {

const int simPort = 124;
const char *const board = "QP7140@0x40,QP7140I@0x41,QP7310@0x44,QP7410@0x46";

int addressOf(const QString &model)
{
    return model == QLatin1String("QP7140")    ? 0x40
           : model == QLatin1String("QP7140I") ? 0x41
           : model == QLatin1String("QP7310")  ? 0x44
                                               : 0x46;
}

// Runs f on the page as the generation base it is.
template <class F>
void onPage(QWidget *page, F f)
{
    if (auto *first = dynamic_cast<hvn_1st_gen_common *>(page))
        f(first);
    else if (auto *second = dynamic_cast<hvn_2nd_gen_common *>(page))
        f(second);
}

using pagetest::greyedText;

std::string aardvark(const char *line)
{
    return hvnsim::aardvarkControl(line);
}

// The rows the page's IIN series holds: what its plots draw and its telemetry log writes.
std::size_t iinRows(QWidget *page)
{
    if (auto *hotSwap = dynamic_cast<hvn_1st_gen_hotSwap *>(page))
        return hotSwap->telemetrySeries[PageTelemetrySeries::Iin].size();
    if (auto *monitor = dynamic_cast<QP7310StackedWidget *>(page))
        return monitor->iinSeries.size();
    if (auto *second = dynamic_cast<hvn_2nd_gen_common *>(page))
        return second->series[PageTelemetrySeries::Iin].size();
    return 0;
}

// The page's IIN series, which its plots draw and its telemetry log writes.
const SampleSeries *iinSeries(QWidget *page)
{
    if (auto *hotSwap = dynamic_cast<hvn_1st_gen_hotSwap *>(page))
        return &hotSwap->telemetrySeries[PageTelemetrySeries::Iin];
    if (auto *monitor = dynamic_cast<QP7310StackedWidget *>(page))
        return &monitor->iinSeries;
    if (auto *second = dynamic_cast<hvn_2nd_gen_common *>(page))
        return &second->series[PageTelemetrySeries::Iin];
    return nullptr;
}

// The page's averaged IIN series, read from the averaged block.
const SampleSeries *avgIinSeries(QWidget *page)
{
    if (auto *hotSwap = dynamic_cast<hvn_1st_gen_hotSwap *>(page))
        return &hotSwap->telemetrySeries[PageTelemetrySeries::AvgIin];
    if (auto *monitor = dynamic_cast<QP7310StackedWidget *>(page))
        return &monitor->avgIinSeries;
    if (auto *second = dynamic_cast<hvn_2nd_gen_common *>(page))
        return &second->series[PageTelemetrySeries::AvgIin];
    return nullptr;
}

// The simulator halted (SIGSTOP) and run again (SIGCONT): it keeps its connections and the
// request it took, and answers it once it runs. It runs again however the test ends: the next
// test talks to it.
struct HaltedServer
{
    hvnsim::SimLauncher &sim;
    bool on = false;
    void operator()(bool halt)
    {
        sim.signal(halt ? SIGSTOP : SIGCONT);
        on = halt;
    }
    ~HaltedServer()
    {
        if (on)
            sim.signal(SIGCONT);
    }
};

// Whether, in the transactions of one read tick, the chip's settings (its DEVICE_SETUP) were read
// after the request the chip restarted just before (restartAt, its first in the log), and its
// peak input power and both telemetry blocks read again after them: the order in which the tick
// decodes nothing the chip answered after a restart with the settings it held before.
bool scaledReadsFollowTheSettings(const std::vector<hvnsim::Transaction> &log, int address, int restartAt)
{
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

// The code a register of the simulated chip holds; -1 when it does not say.
int chipRegister(hvnsim::SimLauncher &sim, int address, int command)
{
    const std::string reply = sim.command("GET " + std::to_string(address) + " " + std::to_string(command));
    return reply.compare(0, 3, "OK ") == 0 ? int(std::stoul(reply.substr(3), nullptr, 16)) : -1;
}

} // namespace

class TestTickFailures : public QObject, private pagetest::PageBench<QWidget>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void silentAardvarkCostsATickOneCall_data();
    void silentAardvarkCostsATickOneCall();
    void silentFt2232CostsATickOneTransaction_data();
    void silentFt2232CostsATickOneTransaction();
    void lostVirtualConnectionIsMadeAgainByRun_data();
    void lostVirtualConnectionIsMadeAgainByRun();
    void connectionTheServerEndedIsMadeAgainByTheNextTick_data();
    void connectionTheServerEndedIsMadeAgainByTheNextTick();
    void writeOnAConnectionTheServerClosed_data();
    void writeOnAConnectionTheServerClosed();
    void runOnASilentAdapterIsTold_data();
    void runOnASilentAdapterIsTold();
    void writeCarriedOutLateIsShown_data();
    void writeCarriedOutLateIsShown();
    void usersWriteFindsTheAdapterAnswering_data();
    void usersWriteFindsTheAdapterAnswering();
    void commandCarriedOutLateIsShown_data();
    void commandCarriedOutLateIsShown();
    void energyAverageAcrossAnAdapterOutage_data();
    void energyAverageAcrossAnAdapterOutage();
    void refusalsAreCountedWhole_data();
    void refusalsAreCountedWhole();
    void outageFromWithinATickIsNamedWhole_data();
    void outageFromWithinATickIsNamedWhole();
    void refusedClearFaultsIsToldOnce_data();
    void refusedClearFaultsIsToldOnce();
    void pinDemoWithoutTheBurstIsToldOnce();
    void silentAdapterCostsAPlacementOneTransfer_data();
    void silentAdapterCostsAPlacementOneTransfer();
    void silentAdapterCostsAnActionOneCall_data();
    void silentAdapterCostsAnActionOneCall();
    void silentAdapterCostsAWriteOneCall_data();
    void silentAdapterCostsAWriteOneCall();
    void settingsAreReadAgainWhenTheAdapterAnswersAgain_data();
    void settingsAreReadAgainWhenTheAdapterAnswersAgain();
    void failedReconnectIsToldOncePerRun();
    void failedReconnectLeavesRunOffered();
    void silentAdapterIsNamedForEachAction_data();
    void silentAdapterIsNamedForEachAction();
    void actionOfManyTransfersCostsOneCall_data();
    void actionOfManyTransfersCostsOneCall();
    void stateFileOnALostAdapter_data();
    void stateFileOnALostAdapter();
    void singleRefusalIsAFailedTransfer_data();
    void singleRefusalIsAFailedTransfer();
    void chipBackWithItsSettingKeepsItsRecords_data();
    void chipBackWithItsSettingKeepsItsRecords();
    void unknownPeakOutlivesThePage_data();
    void unknownPeakOutlivesThePage();
    void scaleAfterAnAdapterOutage_data();
    void scaleAfterAnAdapterOutage();
    void chipPowerCycledBehindAnAnsweringAdapter_data();
    void chipPowerCycledBehindAnAnsweringAdapter();
    void firstTickAfterAnAdapterOutageReadsInTheChipsScale_data();
    void firstTickAfterAnAdapterOutageReadsInTheChipsScale();
    void unreadScaleComputesNoCurrent_data();
    void unreadScaleComputesNoCurrent();
    void unreadSettingIsUnknownToEveryQuestion_data();
    void unreadSettingIsUnknownToEveryQuestion();
    void powerCycleNoReadMet_data();
    void powerCycleNoReadMet();
    void restartBeforeTheBlocks_data();
    void restartBeforeTheBlocks();
    void peakAfreshOnlyAfterARestartAfterTheChange_data();
    void peakAfreshOnlyAfterARestartAfterTheChange();
    void restartBeforeClearFaults_data();
    void restartBeforeClearFaults();
    void restartAfterTheSettingsStepOfAChipBack_data();
    void restartAfterTheSettingsStepOfAChipBack();
    void askingWhetherTheChipCameBackChangesNothing();
    void scaledWriteAfterAnIdleRestart_data();
    void scaledWriteAfterAnIdleRestart();
    void saveAfterAnIdleRestart_data();
    void saveAfterAnIdleRestart();
    void sampleCountGoneBackIsARestart_data();
    void sampleCountGoneBackIsARestart();
    void restartBeforeTheAverageStartsAfresh_data();
    void restartBeforeTheAverageStartsAfresh();
    void chipBackAfterTheOpeningProbe_data();
    void chipBackAfterTheOpeningProbe();
    void placedAgainOnAnotherSetting_data();
    void placedAgainOnAnotherSetting();
    void settingUnreadOnceIsNoChange_data();
    void settingUnreadOnceIsNoChange();
    void checkAfterAWarningIsMadeOnce_data();
    void checkAfterAWarningIsMadeOnce();

private:
    // keepLog: the event log keeps what the placement told.
    bool place(PMBusHostAdapterKind kind, int port, const QString &model, bool keepLog = false);
    // The dock combo that scales the page's current reading (the QP7140's "46" is the other item
    // of its first two), and the number the IIN read-out shows (-1 for none).
    QComboBox *scaleCombo(const QString &name) const;
    double currentShown() const;
    // The chip at a 12 V, 5 A load, placed on the simulator's virtual adapter: the dock combo
    // that scales its current reading, null when the placement failed.
    QComboBox *placeAtTheLoad(const QString &model, const QString &setting);
    // Chooses the other of combo's first two items than the one it shows (the chip's power-up
    // setting), clears the peak and reads once: true when the current shown is the load's.
    bool readOnTheOtherSetting(QComboBox *combo);
    void stopTimers();
    // One action of the user: a page slot run by name, "dock:<combo>" for the next choice of a
    // configuration-dock combo box ("dock:<combo>=<item>" for a named one; several, separated by
    // "+", all in the same turn), or "design:<box>" for a design value ten steps on.
    bool act(const QString &what);
    // The page's Stop, then Run, as the tool bar gives them.
    void stopAndRun();
    // The tick's slot on the page, run once.
    bool tick(const QString &slot) { return QMetaObject::invokeMethod(page, slot.toLatin1().constData(), Qt::DirectConnection); }
    QStringList logSince(int mark) const { return eventLog().mid(mark); }
    QStringList eventLog() const
    {
        const QString text = w->textBrowser_log->toPlainText();
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }
    static int count(const QStringList &lines, const QString &start)
    {
        int n = 0;
        for (const QString &line : lines)
            n += line.startsWith(start) ? 1 : 0;
        return n;
    }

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
    QString peakShown() const;
    // Whether the page holds the peak or the black box as recorded under another setting.
    bool holdsOldRecords() const;
    // The chip's peak as the program's user clears it, with the event log and the traffic
    // log emptied after it.
    void clearPeak();

    pagetest::StandInAardvark standIn;
    int traceFd = -1;  // the traffic trace goes nowhere
    std::unique_ptr<scripted_d2xx::SlotBench> d2xx;
};

void TestTickFailures::initTestCase()
{
    TCPClientSetReplyTimeoutMs(1000);
    traceFd = open("/dev/null", O_WRONLY);
    QVERIFY(traceFd >= 0);
    startSimulator({simPort}, board, 0);
    standIn.load(board, true);
    QCOMPARE(hvn_aardvark_load_status(), int(AA_OK));
}

void TestTickFailures::cleanupTestCase()
{
    standIn.unload();
    sim.stop();
    close(traceFd);
}

void TestTickFailures::init()
{
    // A test that stops the server starts it again when it ends; one that failed first did not.
    if (!sim.isRunning())
        startSimulator({simPort}, board, 0);
    QVERIFY(sim.clearInjections());
    QVERIFY(sim.ok("RESET"));
    QVERIFY(sim.ok("CLEARFAULTS"));
    QCOMPARE(aardvark("SILENT off"), std::string("OK"));
    QVERIFY(aardvark("RESET").compare(0, 2, "OK") == 0);
    QVERIFY(aardvark("CLEARFAULTS").compare(0, 2, "OK") == 0);
    QVERIFY(aardvark("CLEAR").compare(0, 2, "OK") == 0);
    openWindow();
}

void TestTickFailures::cleanup()
{
    closeBench();
    d2xx.reset();
}

// A chip page of the model placed as the shell places it, on its block view with the plots
// shown, its timers stopped (the test runs each tick itself) and the event log empty.
bool TestTickFailures::place(PMBusHostAdapterKind kind, int port, const QString &model, bool keepLog)
{
    const int address = addressOf(model);
    StderrCapture quiet;
    if (!useSlot(PMBusOpenQP7140(nullptr, traceFd, kind, port, 400000, uint8_t(address)), model, true, address))
        return false;
    page = construct();
    if (!page)
        return false;
    dynamic_cast<BaseDeviceStackedWidget &>(*page).gotoSystemBlockView();
    w->centralWidgetSplitter->show();
    onPage(page, [](auto *p) { p->scrollArea->setVisible(true); });
    stopTimers();
    quiet.text();
    if (!keepLog)
        w->textBrowser_log->clear();
    return true;
}

QComboBox *TestTickFailures::scaleCombo(const QString &name) const
{
    QComboBox *combo = nullptr;
    onPage(page, [&](auto *p) { combo = p->deviceConfigDock->template findChild<QComboBox *>(name); });
    return combo;
}

double TestTickFailures::currentShown() const
{
    QString text;
    onPage(page, [&](auto *p) {
        if (QTest::qWaitFor([p] { return p->readOuts.asideDueAt() < 0; }))
            text = p->label_iin->text();
    });
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("IIN: *(-?[0-9.]+)")).match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : -1.0;
}

bool TestTickFailures::logEnergy()
{
    bool energy = false;
    onPage(page, [&](auto *p) {
        energy = p->energyMeter != nullptr;
        if (!energy)
            return;
        p->checkBox_ein->setChecked(false);
        p->checkBox_ein->setChecked(true);
        p->einTimer.stop();
        p->checkBox_einLogging->setChecked(true);
    });
    return energy;
}

QStringList TestTickFailures::newestEnergyLine() const
{
    const QStringList lines = w->dockWidget_einDataLog->textEdit->toPlainText().split(QLatin1Char('\n'));
    return lines.last().split(QLatin1Char(','));
}

bool TestTickFailures::newestEnergyAverages() const
{
    return newestEnergyLine().size() == (dynamic_cast<hvn_2nd_gen_common *>(page) ? 6 : 5);
}

QComboBox *TestTickFailures::placeAtTheLoad(const QString &model, const QString &setting)
{
    if (!sim.ok("OP " + std::to_string(addressOf(model)) + " vin=12 iload=5") ||
        !place(PMBusHostAdapter_VIRTUAL, simPort, model))
        return nullptr;
    return scaleCombo(setting);
}

bool TestTickFailures::readOnTheOtherSetting(QComboBox *combo)
{
    const int poweredUp = combo->currentIndex();
    combo->setCurrentIndex(poweredUp == 1 ? 0 : 1);
    if (combo->currentIndex() == poweredUp)
        return false;
    clearPeak();
    if (QTest::currentTestFailed() || !tick(QStringLiteral("runDLL")))
        return false;
    if (qAbs(currentShown() - 5.0) < 0.15)
        return true;
    qWarning("IIN %g is off the 5 A load", currentShown());
    return false;
}

QString TestTickFailures::peakShown() const
{
    QString text;
    onPage(page, [&](auto *p) {
        if (!QTest::qWaitFor([p] { return p->readOuts.asideDueAt() < 0; }))
            return;
        text = p->label_peakPin->text();
    });
    return text;
}

bool TestTickFailures::holdsOldRecords() const
{
    bool held = false;
    onPage(page, [&](auto *p) { held = p->chipRecords.holdsOldRecords(); });
    return held;
}

void TestTickFailures::clearPeak()
{
    onPage(page, [](auto *p) { p->clearPinPeak(); });
    QVERIFY(sim.clearLog());
    w->textBrowser_log->clear();
}

void TestTickFailures::stopTimers()
{
    onPage(page, [](auto *p) {
        p->readTimer.stop();
        p->plotTimer.stop();
        p->registerPageTimer.stop();
        p->einTimer.stop();
        p->widgetPinDemoPage->timer.stop();
    });
}

bool TestTickFailures::act(const QString &what)
{
    if (what.startsWith(QLatin1String("design:"))) {
        auto *box = page->findChild<QDoubleSpinBox *>(what.mid(7));
        if (!box)
            return false;
        const double step = 10 * box->singleStep();
        box->setValue(box->value() + step <= box->maximum() ? box->value() + step : box->value() - step);
        return true;
    }
    if (!what.startsWith(QLatin1String("dock:")))
        return tick(what);
    QWidget *dock = nullptr;
    onPage(page, [&](auto *p) { dock = p->deviceConfigDock; });
    for (const QString &choice : what.mid(5).split(QLatin1Char('+'))) {
        const QString name = choice.section(QLatin1Char('='), 0, 0);
        auto *combo = dock ? dock->findChild<QComboBox *>(name) : nullptr;
        if (!combo || combo->count() < 2)
            return false;
        const int item = choice.contains(QLatin1Char('=')) ? combo->findText(choice.section(QLatin1Char('='), 1))
                                                            : (combo->currentIndex() + 1) % combo->count();
        if (item < 0)
            return false;
        combo->setCurrentIndex(item);
    }
    return true;
}

void TestTickFailures::stopAndRun()
{
    QVERIFY(QMetaObject::invokeMethod(page, "stopReadBoard", Qt::DirectConnection));
    w->actionApplyConfig->trigger();
    stopTimers();
}

// Every timer of a page: once the stand-in Aardvark stops answering, each tick makes one call
// that goes unanswered, the loss is told once with the adapter's name and what brings it
// back, and the tick's own run of read failures once; answering again is told once too.
void TestTickFailures::silentAardvarkCostsATickOneCall_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("runFails");  // the start of the tick's own failure line, if it has one
    const QString telemetry = QStringLiteral("! Telemetry read failed (");
    const QString limits = QStringLiteral("! Plot limit read failed (");
    const QString energy = QStringLiteral("! Input energy (READ_EIN) read failed (READ_EIN)");
    QTest::newRow("QP7140 read tick") << "QP7140" << "runDLL" << telemetry;
    QTest::newRow("QP7140 plot tick") << "QP7140" << "plotData" << limits;
    QTest::newRow("QP7140 register page") << "QP7140" << "registerPageLoop" << QString();
    QTest::newRow("QP7140I energy") << "QP7140I" << "readEinEoutData" << energy;
    QTest::newRow("QP7310 read tick") << "QP7310" << "runDLL" << telemetry;
    QTest::newRow("QP7310 plot tick") << "QP7310" << "plotData" << limits;
    QTest::newRow("QP7410 read tick") << "QP7410" << "runDLL" << telemetry;
    QTest::newRow("QP7410 plot tick") << "QP7410" << "plotData" << limits;
    QTest::newRow("QP7410 register page") << "QP7410" << "registerPageLoop" << QString();
    QTest::newRow("QP7410 energy") << "QP7410" << "readEinEoutData" << energy;
}

void TestTickFailures::silentAardvarkCostsATickOneCall()
{
    QFETCH(QString, model);
    QFETCH(QString, slot);
    QFETCH(QString, runFails);
    QVERIFY(place(PMBusHostAdapter_AARDVARK, 0, model));
    // The plot tick reads the limit registers of the quantities it draws.
    w->actionWarning_bars_On->setChecked(true);
    onPage(page, [](auto *p) { p->pltMonitor(false); });
    stopTimers();
    StderrCapture err;
    QVERIFY(tick(slot));
    const int mark = eventLog().size();

    QCOMPARE(aardvark("SILENT on"), std::string("OK"));
    for (int i = 1; i <= 3; ++i) {
        QVERIFY(tick(slot));
        QCOMPARE(aardvark("SILENT"), "OK " + std::to_string(i));
    }
    QStringList told = logSince(mark);
    const QString lost = QStringLiteral("! The host adapter Aardvark-0 does not answer: the connection to it is lost.");
    QCOMPARE(count(told, lost), 1);
    QVERIFY2(told.filter(lost).value(0).contains(QStringLiteral("Unplace Device, Rescan Bus and place the device again")),
             qPrintable(told.join('\n')));
    if (!runFails.isEmpty())
        QCOMPARE(count(told, runFails), 1);

    QCOMPARE(aardvark("SILENT off"), std::string("OK"));
    QVERIFY(tick(slot));
    QVERIFY(tick(slot));
    err.text();
    told = logSince(mark);
    QCOMPARE(count(told, QStringLiteral(">> The host adapter Aardvark-0 answers again.")), 1);
    QCOMPARE(count(told, lost), 1);
    if (!runFails.isEmpty())
        QCOMPARE(told.filter(QRegularExpression(QStringLiteral("^>> .* succeeds again\\.$"))).size(), 1);
}

// The FT2232 waits out its read time-out for a device that never answers: a tick of the
// silent adapter sends it one transaction, and the loss is told once.
void TestTickFailures::silentFt2232CostsATickOneTransaction_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("runFails");
    QTest::newRow("read tick") << "runDLL" << "! Telemetry read failed (";
    QTest::newRow("pin demo") << "updatePinPlots" << "! Time-aligned demo read failed (VIN/IIN burst);";
}

void TestTickFailures::silentFt2232CostsATickOneTransaction()
{
    QFETCH(QString, slot);
    QFETCH(QString, runFails);
    d2xx.reset(new scripted_d2xx::SlotBench);
    scripted_d2xx::State &adapter = scripted_d2xx::state();
    adapter.answer_all = true;
    QVERIFY(place(PMBusHostAdapter_FT2232, 0, QStringLiteral("QP7140")));
    StderrCapture err;
    QVERIFY(tick(slot));
    const int mark = eventLog().size();

    adapter.never_answers = true;
    const int before = scripted_d2xx::transactionsTo(0x40);
    for (int i = 1; i <= 2; ++i) {
        QVERIFY(tick(slot));
        QCOMPARE(scripted_d2xx::transactionsTo(0x40) - before, i);
    }
    QStringList told = logSince(mark);
    const QString lost = QStringLiteral("! The host adapter FT2232-0 does not answer: the connection to it is lost.");
    QCOMPARE(count(told, lost), 1);
    QVERIFY2(told.filter(lost).value(0).contains(QStringLiteral("Reading goes on by itself if it answers again")),
             qPrintable(told.join('\n')));
    // The run of failures is told once. The zeros the stand-in answers before it falls silent may
    // already have failed some reads of a tick before the silence: the reads the silence takes
    // then join the run, and are named once, in a line of their own.
    const QString path = runFails.left(runFails.indexOf(QLatin1Char('(')) + 1);
    const QStringList joined = eventLog().filter(QRegularExpression(
        QStringLiteral("^%1.*\\) too; ").arg(QRegularExpression::escape(path))));
    QVERIFY2(joined.size() <= 1, qPrintable(joined.join(QLatin1Char('\n'))));
    QCOMPARE(count(eventLog(), runFails) - int(joined.size()), 1);

    adapter.never_answers = false;
    QVERIFY(tick(slot));
    err.text();
    told = logSince(mark);
    QCOMPARE(count(told, QStringLiteral(">> The host adapter FT2232-0 answers again.")), 1);
    QCOMPARE(count(told, lost), 1);
}

// The simulator closes the connection, and the next tick's new connection fails too: the server
// has ended, or it closes every connection. The close is told once, the failed new connection
// once, later ticks neither connect again nor tell anything new, and Run connects again once the
// server answers, after which the page reads as before.
void TestTickFailures::lostVirtualConnectionIsMadeAgainByRun_data()
{
    QTest::addColumn<bool>("serverEnds");  // else it closes every connection
    QTest::addColumn<QString>("newConnection");
    QTest::newRow("server ended")
        << true
        << QStringLiteral("! The host adapter virtual-%1 still does not answer: its server cannot be reached. Once it "
                          "runs again, Stop and Run connect it again")
               .arg(simPort);
    QTest::newRow("server closes every connection")
        << false
        << QStringLiteral("! The host adapter virtual-%1 failed on the new connection too (its server closed it). Once "
                          "its server answers, Stop and Run connect it again")
               .arg(simPort);
}

void TestTickFailures::lostVirtualConnectionIsMadeAgainByRun()
{
    QFETCH(bool, serverEnds);
    QFETCH(QString, newConnection);
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort, QStringLiteral("QP7140")));
    StderrCapture err;
    QVERIFY(tick("runDLL"));
    QVERIFY(sim.inject(serverEnds ? "close addr=0x40 count=1 value=0" : "close addr=0x40 count=-1 value=0"));
    QVERIFY(tick("runDLL"));
    if (serverEnds)
        QVERIFY(sim.stop());
    QVERIFY(tick("runDLL"));
    if (!serverEnds)
        QVERIFY(sim.clearLog());
    QVERIFY(tick("runDLL"));
    QVERIFY(tick("runDLL"));
    if (!serverEnds)
        QCOMPARE(int(sim.transactions().size()), 0);
    QStringList told = eventLog();
    const QString closed =
        QStringLiteral("! The host adapter virtual-%1 lost its connection, which its server closed.").arg(simPort);
    QCOMPARE(count(told, closed), 1);
    QCOMPARE(count(told, newConnection), 1);
    QCOMPARE(count(told, QStringLiteral("! The host adapter")), 2);

    if (serverEnds)
        startSimulator({simPort}, board, 0);
    else
        QVERIFY(sim.clearInjections());
    QVERIFY(QMetaObject::invokeMethod(page, "stopReadBoard", Qt::DirectConnection));
    w->actionApplyConfig->trigger();
    stopTimers();
    QVERIFY(tick("runDLL"));
    err.text();
    QVERIFY(!sim.transactions().empty());
    told = eventLog();
    QCOMPARE(count(told, QStringLiteral(">> The host adapter virtual-%1 answers again.").arg(simPort)), 1);
    QCOMPARE(count(told, QStringLiteral(">> Telemetry read succeeds again.")), 1);
    QCOMPARE(count(told, QStringLiteral("! The host adapter")), 2);
}

// While the page reads, the simulator sends a telemetry block two bytes longer than the read asks
// for, or closes the connection, once; it takes a new connection at once. The event log tells what
// happened, not that the adapter does not answer; nothing of the long reply is taken as a
// reading; the next tick connects again by itself, says so once, and reads as before, and the
// ticks after it tell nothing more.
void TestTickFailures::connectionTheServerEndedIsMadeAgainByTheNextTick_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("told");
    const QString longer = QStringLiteral("excess addr=%1 cmd=0xda value=2 count=1");
    const QString closes = QStringLiteral("close addr=%1 count=1 value=0");
    const QString wrongLength = QStringLiteral("! The host adapter virtual-%1 sent a reply of the wrong length (15 "
                                               "data bytes where the request asked for 13). Nothing of it is taken, "
                                               "and the connection is dropped: the replies after it could not be told "
                                               "apart. The next read or write connects to its server again.")
                                    .arg(simPort);
    const QString closed = QStringLiteral("! The host adapter virtual-%1 lost its connection, which its server closed. "
                                          "The next read or write connects to its server again.")
                               .arg(simPort);
    for (const char *model : {"QP7140", "QP7310", "QP7410"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, a reply two bytes long").arg(QLatin1String(model))))
            << QString::fromLatin1(model) << longer << wrongLength;
        QTest::newRow(qPrintable(QStringLiteral("%1, connection closed").arg(QLatin1String(model))))
            << QString::fromLatin1(model) << closes << closed;
    }
}

void TestTickFailures::connectionTheServerEndedIsMadeAgainByTheNextTick()
{
    QFETCH(QString, model);
    QFETCH(QString, fault);
    QFETCH(QString, told);
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort, model));
    StderrCapture err;
    QVERIFY(tick("runDLL"));
    const std::size_t rows = iinRows(page);
    const double iin = iinSeries(page)->back();

    QVERIFY(sim.inject(fault.arg(addressOf(model)).toStdString()));
    QVERIFY(tick("runDLL"));
    QStringList log = eventLog();
    QCOMPARE(count(log, told), 1);
    QCOMPARE(count(log, QStringLiteral("! The host adapter")), 1);
    QVERIFY2(log.filter(QStringLiteral("does not answer")).isEmpty(), qPrintable(log.join('\n')));
    QCOMPARE(iinRows(page), rows);

    int mark = eventLog().size();
    QVERIFY(sim.clearLog());
    QVERIFY(tick("runDLL"));
    log = logSince(mark);
    const QString again =
        QStringLiteral(">> The host adapter virtual-%1 answers again on a new connection.").arg(simPort);
    QCOMPARE(count(log, again), 1);
    QCOMPARE(count(log, QStringLiteral(">> The host adapter")), 1);
    QCOMPARE(count(log, QStringLiteral("! The host adapter")), 0);
    // A block cut short by the wrong length in the middle of the tick before is named with this
    // tick, whose reads came through: that run has ended.
    bool readsFailing = true;
    onPage(page, [&](auto *p) { readsFailing = p->readRuns.telemetry.failing(); });
    QVERIFY(!readsFailing);
    QVERIFY(!sim.transactions().empty());
    QCOMPARE(iinRows(page), rows + 1);
    QVERIFY(qAbs(iinSeries(page)->back() - iin) < 0.5);

    mark = eventLog().size();
    QVERIFY(tick("runDLL"));
    log = logSince(mark);
    QVERIFY2(count(log, QStringLiteral(">> The host adapter")) == 0 && count(log, QStringLiteral("! ")) == 0,
             qPrintable(eventLog().join('\n')));
    QCOMPARE(iinRows(page), rows + 2);
    err.text();
}

// A limit written from the dock whose request the server takes and then closes the connection on,
// before it replies: the write is told as failed for what happened, and so is the adapter, never
// as an adapter that did not answer. The next tick connects again by itself and reads the limit
// back: the server carried the write out before it closed.
void TestTickFailures::writeOnAConnectionTheServerClosed_data()
{
    QTest::addColumn<QString>("model");
    QTest::newRow("first generation") << "QP7140";
    QTest::newRow("second generation") << "QP7410";
}

void TestTickFailures::writeOnAConnectionTheServerClosed()
{
    QFETCH(QString, model);
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort, model));
    QWidget *dock = nullptr;
    onPage(page, [&](auto *p) { dock = p->deviceConfigDock; });
    auto *slider = dock->findChild<QWidget *>(QStringLiteral("groupBox_inputOverVoltageWarning"))
                       ->findChild<QSlider *>(QStringLiteral("horizontalSlider"));
    QVERIFY(slider);
    QCoreApplication::processEvents();
    w->textBrowser_log->clear();
    StderrCapture err;
    QVERIFY(sim.inject("close addr=" + std::to_string(addressOf(model)) + " cmd=0x57 count=1 value=0"));
    slider->setValue(slider->value() < slider->maximum() ? slider->value() + 1 : slider->value() - 1);
    QCoreApplication::processEvents();
    QStringList told = eventLog();
    QVERIFY2(count(told, QStringLiteral("! PMBusVIN_OV_WARN_LIMIT write failed: the adapter lost its connection, which "
                                        "its server closed, so ")) == 1,
             qPrintable(told.join('\n')));
    QCOMPARE(count(told, QStringLiteral("! The host adapter virtual-%1 lost its connection, which its server closed.")
                             .arg(simPort)),
             1);
    QVERIFY2(told.filter(QStringLiteral("not answer")).isEmpty(), qPrintable(told.join('\n')));

    const int code = chipRegister(sim, addressOf(model), 0x57);
    QVERIFY(tick("runDLL"));
    err.text();
    told = eventLog();
    const QString again =
        QStringLiteral(">> The host adapter virtual-%1 answers again on a new connection.").arg(simPort);
    QCOMPARE(count(told, again), 1);
    QVERIFY2(count(told, QStringLiteral(">> Read back what the writes that failed while the adapter did not answer "
                                        "touched: PMBusVIN_OV_WARN_LIMIT (carried out after all)")) == 1,
             qPrintable(told.join('\n')));
    int shown = -1;
    onPage(page, [&](auto *p) { shown = p->deviceConfigDock->groupBox_inputOverVoltageWarning->hexSpinBox->value(); });
    QCOMPARE(shown, code);
}

// The adapter stops answering while the page reads, without going away: the virtual adapter's
// server is halted (it keeps its connection and the request it took), the stand-in Aardvark
// falls silent. The tick that meets it waits out at most one time-out, the loss is told once
// with what brings reading back, and later ticks send nothing to a halted server. A Run
// meanwhile is told that the adapter does not answer and starts reading all the same; once the
// adapter answers again (the halted server's answer to the request it took is in), the next
// tick reads as before.
void TestTickFailures::runOnASilentAdapterIsTold_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("silentLine");
    QTest::addColumn<QString>("bringsBack");
    QTest::newRow("virtual, server halted")
        << int(PMBusHostAdapter_VIRTUAL)
        << QStringLiteral("! The host adapter virtual-%1 does not answer: its server took a request and has not replied")
               .arg(simPort)
        << QStringLiteral("Reading goes on by itself once it answers again");
    QTest::newRow("Aardvark, silent")
        << int(PMBusHostAdapter_AARDVARK)
        << QStringLiteral("! The host adapter Aardvark-0 does not answer: the connection to it is lost.")
        << QStringLiteral("Reading goes on by itself if it answers again");
}

void TestTickFailures::runOnASilentAdapterIsTold()
{
    QFETCH(int, kind);
    QFETCH(QString, silentLine);
    QFETCH(QString, bringsBack);
    const bool virtualAdapter = kind == PMBusHostAdapter_VIRTUAL;
    QVERIFY(place(PMBusHostAdapterKind(kind), virtualAdapter ? simPort : 0, QStringLiteral("QP7140")));
    StderrCapture err;
    QVERIFY(tick("runDLL"));
    // A halted server runs again however the test ends: the next test talks to it.
    struct Resume
    {
        hvnsim::SimLauncher &sim;
        bool halted = false;
        void operator()(bool halt)
        {
            sim.signal(halt ? SIGSTOP : SIGCONT);
            halted = halt;
        }
        ~Resume()
        {
            if (halted)
                sim.signal(SIGCONT);
        }
    } server{sim};
    auto silence = [&](bool silent) {
        if (virtualAdapter)
            server(silent);
        else
            QCOMPARE(aardvark(silent ? "SILENT on" : "SILENT off"), std::string("OK"));
    };

    silence(true);
    QVERIFY(tick("runDLL"));  // the virtual adapter waits out its time-out here, once
    QVERIFY(tick("runDLL"));
    QCOMPARE(count(eventLog(), silentLine), 1);
    QVERIFY2(eventLog().filter(silentLine).value(0).contains(bringsBack), qPrintable(eventLog().join('\n')));
    // The user's Run comes in a turn of the event loop of its own.
    QCoreApplication::processEvents();

    int mark = eventLog().size();
    QVERIFY(QMetaObject::invokeMethod(page, "stopReadBoard", Qt::DirectConnection));
    w->actionApplyConfig->trigger();
    bool reading = false;
    onPage(page, [&](auto *p) { reading = p->readTimer.isActive(); });
    stopTimers();
    QVERIFY(reading);
    QStringList told = logSince(mark);
    QCOMPARE(count(told, QStringLiteral(">> Collecting telemetry...")), 1);
    QCOMPARE(count(told, silentLine), 1);

    silence(false);
    mark = eventLog().size();
    const QString again = QStringLiteral(">> The host adapter %1-%2 answers again.")
                              .arg(virtualAdapter ? QStringLiteral("virtual") : QStringLiteral("Aardvark"))
                              .arg(virtualAdapter ? simPort : 0);
    // A server that runs again first answers the request it took; the next tick goes on.
    if (virtualAdapter)
        QCOMPARE(TCPClientWaitReadable(PMBusRawAdapterHandle(nullptr, handle), 10000), 1);
    const std::size_t rows = iinRows(page);
    QVERIFY(tick("runDLL"));
    told = logSince(mark);
    QCOMPARE(count(told, again), 1);
    QCOMPARE(count(told, QStringLiteral(">> Telemetry read succeeds again.")), 1);
    QCOMPARE(count(told, QStringLiteral("! ")), 0);
    QCOMPARE(iinRows(page), rows + 1);  // the tick that found it answering took its sample
    // A halted server is sent nothing: no failed sends fill standard error.
    const std::string errors = err.text();
    QVERIFY2(errors.find("socket_write() failed") == std::string::npos, errors.c_str());
}

// A limit written while the server is halted: the write waits out its time-out and is told
// failed, the box goes back greyed as unread, yet the server carries the write out once it runs
// again. Once it answers, the idle page (no Run, no tick) reads the limit back without writing:
// the box shows what the chip holds, no longer greyed, and the event log says what became of the
// write: carried out after all; not carried out (the chip refused it once the server ran again);
// or the chip holds another value than before or asked (it was set otherwise meanwhile). A write
// the chip refuses while the server answers is read back at once, as before, and owes nothing
// later.
void TestTickFailures::writeCarriedOutLateIsShown_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("timedOut");  // else the chip refuses the write's data
    QTest::addColumn<QString>("late");   // what the server does with the write it took: carried, refused, other
    for (const char *model : {"QP7140", "QP7310", "QP7410"}) {
        QTest::addRow("%s, server halted", model) << model << true << "carried";
        QTest::addRow("%s, server halted, refused once it runs", model) << model << true << "refused";
        QTest::addRow("%s, server halted, another value meanwhile", model) << model << true << "other";
        QTest::addRow("%s, refused by the chip", model) << model << false << "";
    }
}

void TestTickFailures::writeCarriedOutLateIsShown()
{
    QFETCH(QString, model);
    QFETCH(bool, timedOut);
    QFETCH(QString, late);
    const std::string chip = std::to_string(addressOf(model));
    const int command = 0x57;  // VIN_OV_WARN_LIMIT
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort, model));
    QWidget *dock = nullptr;
    onPage(page, [&](auto *p) { dock = p->deviceConfigDock; });
    QWidget *box = dock->findChild<QWidget *>(QStringLiteral("groupBox_inputOverVoltageWarning"));
    QVERIFY(box);
    auto *slider = box->findChild<QSlider *>(QStringLiteral("horizontalSlider"));
    auto *value = box->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox"));
    auto *hex = box->findChild<QSpinBox *>(QStringLiteral("hexSpinBox"));
    QVERIFY(slider && value && hex);
    const auto chipCode = [&] { return chipRegister(sim, addressOf(model), command); };
    const int before = chipCode();
    QCOMPARE(hex->value(), before);
    const double shownBefore = value->value();
    HaltedServer halt{sim};
    StderrCapture err;
    // Armed before the halt: the chip refuses the write's data when the server takes it.
    if (!timedOut || late == QLatin1String("refused"))
        QVERIFY(sim.inject("nack_data addr=" + chip + " cmd=" + std::to_string(command) + " count=1"));
    if (timedOut)
        halt(true);
    {
        ModalAnswerer boxes;
        slider->setValue(slider->value() < slider->maximum() ? slider->value() + 1 : slider->value() - 1);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    QCOMPARE(count(eventLog(), QStringLiteral("! PMBusVIN_OV_WARN_LIMIT write failed: ")), 1);
    QCOMPARE(value->value(), shownBefore);
    QCOMPARE(greyedText(value), timedOut);
    const QString readBack = QStringLiteral(">> Read back what the writes that failed while the adapter did not answer "
                                            "touched: ");
    const auto owesReadBacks = [&] {
        bool owes = false;
        onPage(page, [&](auto *p) { owes = p->writes.owesReadBacks(); });
        return owes;
    };
    QCOMPARE(owesReadBacks(), timedOut);
    if (!timedOut) {
        // Read back at once: nothing is owed to a later answer.
        err.text();
        QCOMPARE(hex->value(), before);
        QCOMPARE(chipCode(), before);
        QCOMPARE(count(eventLog(), readBack), 0);
        return;
    }

    halt(false);
    // The server's late reply: it has carried out the write it took, or the chip refused it.
    QCOMPARE(TCPClientWaitReadable(PMBusRawAdapterHandle(nullptr, handle), 10000), 1);
    int after = chipCode();
    if (late == QLatin1String("refused")) {
        QCOMPARE(after, before);
    } else {
        QVERIFY2(after != before && qAbs(after - before) == 1,
                 qPrintable(QStringLiteral("%1 %2").arg(before).arg(after)));
    }
    if (late == QLatin1String("other")) {
        // Set otherwise before the page reads it back: neither what it held nor what was asked.
        const int other = before + 3 * (after - before);
        QVERIFY(sim.ok("SET " + chip + " " + std::to_string(command) + " " + std::to_string(other)));
        after = other;
    }
    QVERIFY(sim.clearLog());
    QTRY_VERIFY_WITH_TIMEOUT(hex->value() == after && !greyedText(value), 5000);
    QCOMPARE(value->value() != shownBefore, late != QLatin1String("refused"));
    err.text();
    const QStringList told = eventLog();
    QCOMPARE(count(told, QStringLiteral(">> The host adapter virtual-%1 answers again.").arg(simPort)), 1);
    const QStringList readBackLines = told.filter(readBack);
    QVERIFY2(readBackLines.size() == 1, qPrintable(told.join('\n')));
    const QString verdict = late == QLatin1String("carried")   ? QStringLiteral("(carried out after all)")
                            : late == QLatin1String("refused") ? QStringLiteral("(not carried out)")
                                                               : QStringLiteral("(holds another value than before or asked)");
    QVERIFY2(readBackLines.first().contains(QStringLiteral("PMBusVIN_OV_WARN_LIMIT ") + verdict),
             qPrintable(readBackLines.first()));
    // Read back: nothing written once the server ran again (a probe of the address writes no byte).
    for (const hvnsim::Transaction &t : sim.transactions())
        QVERIFY2(t.read || t.written.empty(), qPrintable(QString::number(t.read || t.written.empty() ? 0 : t.written.front(), 16)));
    // Nothing more is owed.
    QVERIFY(!owesReadBacks());
    QCOMPARE(eventLog().filter(readBack).size(), 1);
}

// The user's own write is the pass that finds a silent adapter answering again: the page reads
// the chip's settings first, compares them with what it showed before the user's change, and the
// write then carries the user's value. The control shows what the chip took, not what it held
// before the write, and the event log tells the user's change, not one of the chip's.
void TestTickFailures::usersWriteFindsTheAdapterAnswering_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("control");  // a limit box's group, or a dock combo
    QTest::addColumn<int>("command");      // the register it writes
    for (const char *model : {"QP7140", "QP7310", "QP7410"})
        QTest::addRow("%s, VIN_OV_WARN_LIMIT", model) << model << "groupBox_inputOverVoltageWarning" << 0x57;
    QTest::newRow("QP7140, current-limit setting") << "QP7140" << "comboBox_currentLimitThreshold_deviceConfig" << 0xD9;
    QTest::newRow("QP7410, current-sense range") << "QP7410" << "comboBox_currentLimitRange_RegD9hDeviceSetup" << 0xD9;
}

void TestTickFailures::usersWriteFindsTheAdapterAnswering()
{
    QFETCH(QString, model);
    QFETCH(QString, control);
    QFETCH(int, command);
    const std::string get = "GET " + std::to_string(addressOf(model)) + " " + std::to_string(command);
    const auto chipCode = [&] {
        const std::string reply = aardvark(get.c_str());
        return reply.compare(0, 3, "OK ") == 0 ? int(std::stoul(reply.substr(3), nullptr, 16)) : -1;
    };
    QVERIFY(place(PMBusHostAdapter_AARDVARK, 0, model));
    QWidget *dock = nullptr;
    onPage(page, [&](auto *p) { dock = p->deviceConfigDock; });
    QWidget *box = dock->findChild<QWidget *>(control);
    QVERIFY(box);
    auto *combo = qobject_cast<QComboBox *>(box);
    auto *slider = box->findChild<QSlider *>(QStringLiteral("horizontalSlider"));
    auto *value = box->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox"));
    auto *hex = box->findChild<QSpinBox *>(QStringLiteral("hexSpinBox"));
    QVERIFY(combo || (slider && value && hex));
    const int before = chipCode();
    if (!combo)
        QCOMPARE(hex->value(), before);
    StderrCapture err;
    QVERIFY(tick("runDLL"));
    QCOMPARE(aardvark("SILENT on"), std::string("OK"));
    QVERIFY(tick("runDLL"));
    QCOMPARE(count(eventLog(), QStringLiteral("! The host adapter Aardvark-0 does not answer: the connection to it is lost.")),
             1);
    QCOMPARE(aardvark("SILENT off"), std::string("OK"));
    // The tick's action is over before the user acts.
    QCoreApplication::processEvents();

    const double shownBefore = combo ? combo->currentIndex() : value->value();
    const int chosen = combo ? (combo->currentIndex() == 1 ? 0 : 1) : -1;
    {
        ModalAnswerer boxes;
        if (combo)
            combo->setCurrentIndex(chosen);
        else
            slider->setValue(slider->value() < slider->maximum() ? slider->value() + 1 : slider->value() - 1);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    err.text();
    QVERIFY2(count(eventLog(), QStringLiteral(">> The host adapter Aardvark-0 answers again.")) == 1,
             qPrintable(eventLog().join('\n')));
    QVERIFY2(eventLog().filter(QStringLiteral("write failed.")).isEmpty(), qPrintable(eventLog().join('\n')));
    const int after = chipCode();
    QVERIFY2(after != before, qPrintable(QStringLiteral("%1 %2").arg(before).arg(after)));
    // The chip held what the page showed before the user's change: no change of the chip's.
    QVERIFY2(eventLog().filter(QStringLiteral("now that its adapter answers again")).isEmpty(),
             qPrintable(eventLog().join('\n')));
    if (combo) {
        QCOMPARE(combo->currentIndex(), chosen);
    } else {
        QCOMPARE(qAbs(after - before), 1);
        QCOMPARE(hex->value(), after);
        QVERIFY(value->value() != shownBefore);
        QVERIFY(!greyedText(value));
    }
}

// Commands outside a register's own write, sent while the server is halted and carried out
// once it runs again: the register page's OPERATION switch (the chip's output goes off) and
// RESTORE_USER_ALL (the chip takes its stored limit back). Once the server answers, the idle
// page reads what the command changes, without writing, and shows what the chip holds.
void TestTickFailures::commandCarriedOutLateIsShown_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("command");
    QTest::newRow("QP7140, OPERATION off") << "QP7140" << "OPERATION";
    QTest::newRow("QP7410, OPERATION off") << "QP7410" << "OPERATION";
    QTest::newRow("QP7410, RESTORE_USER_ALL") << "QP7410" << "RESTORE_USER_ALL";
}

void TestTickFailures::commandCarriedOutLateIsShown()
{
    QFETCH(QString, model);
    QFETCH(QString, command);
    const int address = addressOf(model);
    const bool restore = command == QLatin1String("RESTORE_USER_ALL");
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort, model));
    QLabel *off = nullptr;
    QLineEdit *state = nullptr;
    QSpinBox *limit = nullptr;
    onPage(page, [&](auto *p) {
        off = p->label_deviceOff;
        state = p->groupBox_registerPage_outputControl->lineEdit_OPERATION;
        limit = p->deviceConfigDock->groupBox_inputOverVoltageWarning->hexSpinBox;
    });
    StderrCapture err;
    const int stored = chipRegister(sim, address, 0x57);
    if (restore) {
        // The chip holds another limit than its stored copy, and the page shows it.
        QVERIFY(sim.ok("SET " + std::to_string(address) + " 0x57 " + std::to_string(stored + 4)));
        QVERIFY(tick("runDLL"));
        QCOMPARE(limit->value(), stored + 4);
    } else {
        QCOMPARE(chipRegister(sim, address, 0x01), 0x80);
        QVERIFY(off->isHidden());
    }
    HaltedServer halt{sim};
    halt(true);
    if (restore)
        QVERIFY(tick("registerPageRESTORE_USER_ALL"));
    else
        QVERIFY(QMetaObject::invokeMethod(page, "registerPage_OPERATIONbuttonChanged", Qt::DirectConnection,
                                          Q_ARG(bool, false)));
    QCoreApplication::processEvents();
    // The switch names the byte it carried; the send-byte command carries none.
    QCOMPARE(count(eventLog(), QStringLiteral("! PMBus%1 write failed: %2 did not reach the chip.")
                                   .arg(command, restore ? QStringLiteral("it") : QStringLiteral("0x00"))),
             1);
    // As far as the page knows, nothing changed.
    if (restore) {
        QCOMPARE(limit->value(), stored + 4);
    } else {
        QVERIFY(off->isHidden());
        QCOMPARE(state->text(), QStringLiteral("On"));
    }

    halt(false);
    QCOMPARE(TCPClientWaitReadable(PMBusRawAdapterHandle(nullptr, handle), 10000), 1);
    if (restore) {
        QCOMPARE(chipRegister(sim, address, 0x57), stored);
        QTRY_COMPARE_WITH_TIMEOUT(limit->value(), stored, 5000);
    } else {
        QCOMPARE(chipRegister(sim, address, 0x01), 0x00);
        QTRY_VERIFY_WITH_TIMEOUT(!off->isHidden(), 5000);
        QCOMPARE(state->text(), QStringLiteral("Off"));
    }
    err.text();
    const QStringList readBack =
        eventLog().filter(QStringLiteral(">> Read back what the writes that failed while the adapter did not answer"));
    QVERIFY2(readBack.size() == 1 && readBack.first().contains(QStringLiteral("PMBus") + command),
             qPrintable(eventLog().join('\n')));
}

// The input-energy average across an outage of the adapter: a chip that kept counting meanwhile
// (its sample count went on) continues the average, and the first reading after the outage
// averages with the last one before it; a chip that restarted meanwhile (its sample count went
// back) starts it afresh. The stand-in Aardvark falls silent; its chips' clock moves only when
// the test moves it, so that each reading has samples to average.
void TestTickFailures::energyAverageAcrossAnAdapterOutage_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("restarted");
    for (const char *model : {"QP7140I", "QP7410"}) {
        QTest::addRow("%s, kept counting", model) << model << false;
        QTest::addRow("%s, restarted", model) << model << true;
    }
}

void TestTickFailures::energyAverageAcrossAnAdapterOutage()
{
    QFETCH(QString, model);
    QFETCH(bool, restarted);
    const std::string chip = std::to_string(addressOf(model));
    struct Clock
    {
        Clock() { hvnsim::aardvarkControl("CLOCK hold"); }
        ~Clock() { hvnsim::aardvarkControl("CLOCK run"); }
    } held;
    QVERIFY(aardvark(("OP " + chip + " vin=12 iload=5").c_str()).compare(0, 2, "OK") == 0);
    QVERIFY(place(PMBusHostAdapter_AARDVARK, 0, model));
    QVERIFY(logEnergy());
    StderrCapture err;
    QVERIFY(tick("readEinEoutData"));
    QVERIFY(aardvark("ADVANCE 1").compare(0, 2, "OK") == 0);
    QVERIFY(tick("readEinEoutData"));
    QVERIFY2(newestEnergyAverages(), qPrintable(newestEnergyLine().join(',')));

    QCOMPARE(aardvark("SILENT on"), std::string("OK"));
    QVERIFY(aardvark("ADVANCE 1").compare(0, 2, "OK") == 0);
    QVERIFY(tick("readEinEoutData"));
    if (restarted) {
        QVERIFY(aardvark(("RESET " + chip).c_str()).compare(0, 2, "OK") == 0);
        QVERIFY(aardvark(("OP " + chip + " vin=12 iload=5").c_str()).compare(0, 2, "OK") == 0);
    }
    QCOMPARE(aardvark("SILENT off"), std::string("OK"));
    QVERIFY(aardvark("ADVANCE 1").compare(0, 2, "OK") == 0);
    QVERIFY(tick("readEinEoutData"));
    QVERIFY2(newestEnergyAverages() != restarted, qPrintable(newestEnergyLine().join(',')));
    QVERIFY(aardvark("ADVANCE 1").compare(0, 2, "OK") == 0);
    QVERIFY(tick("readEinEoutData"));
    QVERIFY2(newestEnergyAverages(), qPrintable(newestEnergyLine().join(',')));
    err.text();
    QCOMPARE(count(eventLog(), QStringLiteral(">> The host adapter Aardvark-0 answers again.")), 1);
}

// A chip that answered nothing refuses its address in a run of transfers and answers again: the
// event log gives the run's length only when it counted it whole, never fewer refusals than
// there were. The idle page's one pass is its input-energy read; once the chip is away each pass
// asks it first with a probe of its address. With four refusals the run ends at a probe; with
// three or five it ends at the read after a refused probe, within a pass.
void TestTickFailures::refusalsAreCountedWhole_data()
{
    QTest::addColumn<int>("refusals");
    QTest::addColumn<bool>("counted");  // the log must give the number
    QTest::newRow("three, ended within a pass") << 3 << false;
    QTest::newRow("four, ended at a probe") << 4 << true;
    QTest::newRow("five, ended within a pass") << 5 << false;
}

void TestTickFailures::refusalsAreCountedWhole()
{
    QFETCH(int, refusals);
    QFETCH(bool, counted);
    const std::string chip = std::to_string(addressOf(QStringLiteral("QP7140I")));
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort, QStringLiteral("QP7140I")));
    QVERIFY(logEnergy());
    StderrCapture err;
    QVERIFY(tick("readEinEoutData"));
    QVERIFY(sim.inject("nack_addr addr=" + chip + " count=" + std::to_string(refusals)));
    for (int i = 0; i < 6; ++i)
        QVERIFY(tick("readEinEoutData"));
    err.text();
    const QStringList back = eventLog().filter(QStringLiteral("The device answers again"));
    QVERIFY2(back.size() == 1, qPrintable(eventLog().join('\n')));
    const QRegularExpressionMatch number =
        QRegularExpression(QStringLiteral("refused its address in (\\d+) transfers")).match(back.first());
    if (counted)
        QVERIFY2(number.hasMatch(), qPrintable(back.first()));
    if (number.hasMatch())
        QCOMPARE(number.captured(1).toInt(), refusals);
    else
        QVERIFY2(back.first().contains(QStringLiteral("refused its address in a run of transfers")),
                 qPrintable(back.first()));
}

// At short read intervals the ticks follow each other closely, and an outage (here the chip
// refusing its address) mostly begins partway through a tick: the first failing tick then
// fails only its last reads. The event log's line names what failed in the outage, as the next
// tick meets it whole. A failure of those last reads in one tick alone is still told, with its
// end, and so is one in the last tick before reading stops.
void TestTickFailures::outageFromWithinATickIsNamedWhole_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QStringList>("lastCommands");  // the tick's last reads, refused in the first tick
    QTest::addColumn<QString>("lastNames");
    QTest::addColumn<QString>("firstName");         // the tick's first read
    QTest::addColumn<QString>("then");              // "outage", "comes through" or "stop"
    struct Page
    {
        const char *model;
        QStringList lastCommands;
        const char *lastNames;
        const char *firstName;
    };
    const Page pages[] = {
        {"QP7410", {QStringLiteral("0xE5"), QStringLiteral("0xE6")}, "READ_VOUT_MAX, READ_VOUT_MIN",
         "READ_DIAGNOSTIC_WORD"},
        {"QP7140", {QStringLiteral("0xE2"), QStringLiteral("0xD0")}, "AVG_BLOCK_READ, READ_VAUX", "DIAGNOSTIC_WORD"},
        {"QP7310", {QStringLiteral("0xD0"), QStringLiteral("0xDD")}, "READ_VAUX, READ_AVG_VAUX",
         "DIAGNOSTIC_WORD"},
    };
    for (const char *then : {"outage", "comes through", "stop"})
        for (const Page &p : pages)
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(p.model), QLatin1String(then))))
                << p.model << p.lastCommands << p.lastNames << p.firstName << then;
}

void TestTickFailures::outageFromWithinATickIsNamedWhole()
{
    QFETCH(QString, model);
    QFETCH(QStringList, lastCommands);
    QFETCH(QString, lastNames);
    QFETCH(QString, firstName);
    QFETCH(QString, then);
    const int address = addressOf(model);
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort, model));
    StderrCapture err;
    QVERIFY(tick("runDLL"));
    const int mark = eventLog().size();

    for (const QString &command : lastCommands)
        QVERIFY(sim.inject(QStringLiteral("nack_addr addr=%1 cmd=%2 count=1").arg(address).arg(command).toStdString()));
    QVERIFY(tick("runDLL"));
    if (then == QLatin1String("stop")) {
        QVERIFY(QMetaObject::invokeMethod(page, "stopReadBoard", Qt::DirectConnection));
    } else {
        if (then == QLatin1String("outage"))
            QVERIFY(sim.inject(QStringLiteral("nack_addr addr=%1 count=-1").arg(address).toStdString()));
        QVERIFY(tick("runDLL"));
    }
    QVERIFY(sim.clearInjections());
    err.text();

    const QStringList told = logSince(mark);
    const QStringList failedLines = told.filter(QRegularExpression(QStringLiteral("^! Telemetry read failed")));
    QCOMPARE(failedLines.size(), 1);
    const int at = told.indexOf(failedLines[0]);
    if (then == QLatin1String("outage")) {
        QVERIFY2(failedLines[0].startsWith(QStringLiteral("! Telemetry read failed (%1, ").arg(firstName)),
                 qPrintable(failedLines[0]));
        for (const QString &name : lastNames.split(QStringLiteral(", ")))
            QVERIFY2(failedLines[0].contains(name), qPrintable(failedLines[0]));
        QCOMPARE(count(told, QStringLiteral(">> Telemetry read succeeds again.")), 0);
    } else {
        QVERIFY2(failedLines[0].startsWith(QStringLiteral("! Telemetry read failed (%1);").arg(lastNames)),
                 qPrintable(failedLines[0]));
        // Told before what followed it: its end, or the stop.
        const QString next = then == QLatin1String("stop") ? QStringLiteral(">> Reading data stopped.")
                                                           : QStringLiteral(">> Telemetry read succeeds again.");
        QVERIFY2(told.indexOf(next) > at, qPrintable(told.join('\n')));
    }
}

// A read tick clears the faults its diagnostic word showed; a chip that refuses the
// CLEAR_FAULTS is told once per run of refusals, not once a tick.
void TestTickFailures::refusedClearFaultsIsToldOnce_data()
{
    QTest::addColumn<QString>("model");
    QTest::newRow("hot-swap page") << "QP7140";
    QTest::newRow("monitor page") << "QP7310";
    QTest::newRow("second generation") << "QP7410";
}

void TestTickFailures::refusedClearFaultsIsToldOnce()
{
    QFETCH(QString, model);
    const int address = addressOf(model);
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort, model));
    QVERIFY(sim.raiseFault(address, "ot_warn", "latch"));
    QVERIFY(sim.inject("nack_cmd addr=" + std::to_string(address) + " cmd=0x03 count=-1"));
    StderrCapture err;
    QVERIFY(sim.clearLog());
    for (int i = 0; i < 3; ++i)
        QVERIFY(tick("runDLL"));
    int sent = 0;
    for (const hvnsim::Transaction &t : sim.transactions())
        sent += t.address == address && t.written == std::vector<uint8_t>{0x03} ? 1 : 0;
    QCOMPARE(sent, 3);
    const QString refused = QStringLiteral("! Clearing the faults a read tick saw failed (CLEAR_FAULTS);");
    QCOMPARE(count(eventLog(), refused), 1);

    QVERIFY(sim.clearInjections());
    QVERIFY(tick("runDLL"));
    QVERIFY(tick("runDLL"));
    err.text();
    const QStringList told = eventLog();
    QCOMPARE(count(told, QStringLiteral(">> Clearing the faults a read tick saw goes through again.")), 1);
    QCOMPARE(count(told, refused), 1);
}

// Only the FT2232 takes the pin-demo page's burst of samples; on another adapter its ticks
// say once why the plots stay empty.
void TestTickFailures::pinDemoWithoutTheBurstIsToldOnce()
{
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort, QStringLiteral("QP7140")));
    StderrCapture err;
    for (int i = 0; i < 3; ++i)
        QVERIFY(tick("updatePinPlots"));
    err.text();
    QCOMPARE(eventLog(), QStringList({"! Time-aligned demo read failed (VIN/IIN burst, which only the FT2232 adapter "
                                      "offers); its plots get no sample until it succeeds again."}));
    onPage(page, [](auto *p) { QVERIFY(p->widgetPinDemoPage->pinHistory.empty()); });
}

// Placing a device reads dozens of its settings: on an adapter that has fallen silent the first
// read that goes unanswered is the last one sent, and the event log names the adapter once for
// the placement; the page's first tick does not tell it again.
void TestTickFailures::silentAdapterCostsAPlacementOneTransfer_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("model");
    QTest::newRow("Aardvark, hot-swap page") << int(PMBusHostAdapter_AARDVARK) << "QP7140";
    QTest::newRow("Aardvark, monitor page") << int(PMBusHostAdapter_AARDVARK) << "QP7310";
    QTest::newRow("Aardvark, second generation") << int(PMBusHostAdapter_AARDVARK) << "QP7410";
    QTest::newRow("FT2232, hot-swap page") << int(PMBusHostAdapter_FT2232) << "QP7140";
    QTest::newRow("FT2232, second generation") << int(PMBusHostAdapter_FT2232) << "QP7410";
}

void TestTickFailures::silentAdapterCostsAPlacementOneTransfer()
{
    QFETCH(int, kind);
    QFETCH(QString, model);
    const bool ft2232 = kind == PMBusHostAdapter_FT2232;
    const int address = addressOf(model);
    if (ft2232) {
        d2xx.reset(new scripted_d2xx::SlotBench);
        scripted_d2xx::state().answer_all = true;
    }
    StderrCapture err;
    QVERIFY(useSlot(PMBusOpenQP7140(nullptr, traceFd, PMBusHostAdapterKind(kind), 0, 400000, uint8_t(address)), model,
                    true, address));
    w->textBrowser_log->clear();
    const auto sent = [&] {
        if (ft2232)
            return scripted_d2xx::transactionsTo(uint8_t(address));
        const std::string reply = aardvark("SILENT");
        return reply.compare(0, 3, "OK ") == 0 ? std::stoi(reply.substr(3)) : -1;
    };
    if (ft2232)
        scripted_d2xx::state().never_answers = true;
    else
        QCOMPARE(aardvark("SILENT on"), std::string("OK"));
    const int before = ft2232 ? sent() : 0;

    page = construct();
    QVERIFY(page);
    stopTimers();
    QCOMPARE(sent() - before, 1);
    const QString lost = QStringLiteral("! The host adapter %1-0 does not answer: the connection to it is lost.")
                             .arg(ft2232 ? "FT2232" : "Aardvark");
    QCOMPARE(count(eventLog(), lost), 1);

    onPage(page, [](auto *p) { p->scrollArea->setVisible(true); });
    QVERIFY(tick("runDLL"));
    err.text();
    QCOMPARE(sent() - before, 2);
    QCOMPARE(count(eventLog(), lost), 1);
}

// A register-page button or a state file being loaded reads and writes several registers: on a
// silent Aardvark the first call that goes unanswered is the last one made, and the event log
// names the adapter once for the action.
void TestTickFailures::silentAdapterCostsAnActionOneCall_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("slot");
    QTest::newRow("QP7140 CLEAR_FAULTS") << "QP7140" << "registerPageCLEAR_FAULTS";
    QTest::newRow("QP7140 CLEAR_PIN_PEAK") << "QP7140" << "registerPageCLEAR_PIN_PEAK";
    QTest::newRow("QP7410 CLEAR_FAULTS") << "QP7410" << "registerPageCLEAR_FAULTS";
    QTest::newRow("QP7410 RESTORE_USER_ALL") << "QP7410" << "registerPageRESTORE_USER_ALL";
    QTest::newRow("QP7140 home page Clear Peak") << "QP7140" << "clearPinPeak";
    QTest::newRow("QP7410 home page Clear Peak") << "QP7410" << "clearPinPeak";
    QTest::newRow("QP7410 state file") << "QP7410" << "loadStateFile";
    QTest::newRow("QP7140 update status") << "QP7140" << "registerPageUpdateStatus";
    QTest::newRow("QP7140 update telemetry") << "QP7140" << "registerPageUpdateTelemetry";
    QTest::newRow("QP7310 update status") << "QP7310" << "registerPageUpdateStatus";
    QTest::newRow("QP7310 update identification") << "QP7310" << "registerPageUpdateIdInformation";
    QTest::newRow("QP7410 update telemetry") << "QP7410" << "registerPageUpdateTelemetry";
    QTest::newRow("QP7410 update status") << "QP7410" << "registerPageUpdateStatus";
}

void TestTickFailures::silentAdapterCostsAnActionOneCall()
{
    QFETCH(QString, model);
    QFETCH(QString, slot);
    QVERIFY(place(PMBusHostAdapter_AARDVARK, 0, model));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString chosen;
    if (slot == QLatin1String("loadStateFile")) {
        // Three masks and the sample count the chip does not hold: each would be written.
        chosen = dir.filePath(QStringLiteral("state.xml"));
        QFile file(chosen);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
        file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QP7410_GUI version=\"1.0\">\n"
                   "    <comboBox_maskCommunicationFault>1</comboBox_maskCommunicationFault>\n"
                   "    <comboBox_maskInputOverVoltageWarn>1</comboBox_maskInputOverVoltageWarn>\n"
                   "    <comboBox_maskOverTemperatureWarn>1</comboBox_maskOverTemperatureWarn>\n"
                   "    <comboBox_numOfSamples_deviceConfig>3</comboBox_numOfSamples_deviceConfig>\n"
                   "</QP7410_GUI>\n");
    }
    ModalAnswerer answerer;
    answerer.answerFileDialogs(chosen);
    StderrCapture err;
    QCOMPARE(aardvark("SILENT on"), std::string("OK"));
    QVERIFY(tick(slot));
    err.text();
    QCOMPARE(aardvark("SILENT"), std::string("OK 1"));
    QCOMPARE(count(eventLog(), QStringLiteral("! The host adapter Aardvark-0 does not answer: the connection to it is lost.")),
             1);
}

// A write from the dock, and the samples the coefficient calculator takes, on a silent
// Aardvark: the write is the only call made (no read-back waits out the time-out again), the
// controls it moved go back greyed as unread, and the event log names the adapter once. A chip
// that refuses a write is no silent adapter: what it holds is read back and shown as read, and
// no adapter is named.
void TestTickFailures::silentAdapterCostsAWriteOneCall_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("control");  // in the dock; "calculator": the wizard's first sample button
    QTest::addColumn<int>("command");      // the register the control writes
    QTest::addColumn<bool>("silent");      // else the chip refuses the write's data
    QTest::newRow("QP7140 dock limit") << "QP7140" << "groupBox_inputOverVoltageWarning" << 0x57 << true;
    QTest::newRow("QP7310 dock limit") << "QP7310" << "groupBox_inputOverVoltageWarning" << 0x57 << true;
    QTest::newRow("QP7410 dock limit") << "QP7410" << "groupBox_inputOverVoltageWarning" << 0x57 << true;
    QTest::newRow("QP7410 dock sample count") << "QP7410" << "comboBox_numOfSamples_deviceConfig" << 0xDB << true;
    QTest::newRow("QP7410 dock write protection") << "QP7410" << "comboBox_writeProtect_RegEFh" << 0xEF << true;
    QTest::newRow("QP7140 calculator samples") << "QP7140" << "calculator" << 0x88 << true;
    QTest::newRow("QP7310 calculator samples") << "QP7310" << "calculator" << 0x88 << true;
    QTest::newRow("QP7140 dock limit, refused by the chip")
        << "QP7140" << "groupBox_inputOverVoltageWarning" << 0x57 << false;
    QTest::newRow("QP7410 dock sample count, refused by the chip")
        << "QP7410" << "comboBox_numOfSamples_deviceConfig" << 0xDB << false;
}

void TestTickFailures::silentAdapterCostsAWriteOneCall()
{
    QFETCH(QString, model);
    QFETCH(QString, control);
    QFETCH(int, command);
    QFETCH(bool, silent);
    const int address = addressOf(model);
    QVERIFY(place(PMBusHostAdapter_AARDVARK, 0, model));
    QWidget *dock = nullptr;
    CoefficientCalculator *calculator = nullptr;
    onPage(page, [&](auto *p) { dock = p->deviceConfigDock; });
    if (auto *first = dynamic_cast<hvn_1st_gen_common *>(page))
        calculator = first->coefficientEditor ? first->coefficientEditor->calculator : nullptr;
    const bool sampling = control == QLatin1String("calculator");
    QWidget *widget = sampling ? nullptr : dock->findChild<QWidget *>(control);
    if (sampling) {
        QVERIFY(calculator);
        calculator->setCommand(quint8(command));  // READ_VIN
        calculator->spinBox_numSamples->setValue(8);
    } else {
        QVERIFY(widget);
    }
    // The change the user makes: one step of the limit's slider, the next choice of a combo.
    const auto change = [&] {
        if (sampling) {
            calculator->pushButton_collectSamples1->click();
        } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            combo->setCurrentIndex((combo->currentIndex() + 1) % combo->count());
        } else {
            auto *slider = widget->findChild<QSlider *>(QStringLiteral("horizontalSlider"));
            QVERIFY(slider);
            slider->setValue(slider->value() < slider->maximum() ? slider->value() + 1 : slider->value() - 1);
        }
    };
    const auto greyed = [](QWidget *control) {
        QList<QWidget *> parts = control->findChildren<QWidget *>();
        parts.prepend(control);
        for (QWidget *part : parts) {
            const QPalette palette = part->palette();
            if (part->isEnabled() && palette.color(QPalette::Active, QPalette::Text) ==
                                         palette.color(QPalette::Disabled, QPalette::Text))
                return true;
        }
        return false;
    };
    QCoreApplication::processEvents();
    const int codeBefore = sampling ? calculator->hexSpinBox_avgSampleCode1->value() : 0;
    w->textBrowser_log->clear();
    const QString lost = QStringLiteral("! The host adapter Aardvark-0 does not answer: the connection to it is lost.");
    StderrCapture err;
    if (silent) {
        QCOMPARE(aardvark("SILENT on"), std::string("OK"));
    } else {
        QVERIFY(aardvark("LOG clear").compare(0, 2, "OK") == 0);
        const QString refusal =
            QStringLiteral("INJECT nack_data addr=%1 cmd=0x%2 count=-1").arg(address).arg(command, 0, 16);
        QVERIFY(aardvark(refusal.toLatin1().constData()).compare(0, 2, "OK") == 0);
    }
    {
        ModalAnswerer boxes;
        change();
        // The read-back of a refused limit comes in a turn of its own.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    err.text();
    if (!silent)
        QVERIFY(aardvark("CLEAR").compare(0, 2, "OK") == 0);
    if (silent) {
        QCOMPARE(aardvark("SILENT"), std::string("OK 1"));
        QCOMPARE(count(eventLog(), lost), 1);
        if (sampling)
            QCOMPARE(calculator->hexSpinBox_avgSampleCode1->value(), codeBefore);
        else
            QVERIFY(greyed(widget));
        return;
    }
    // The refused write, then a read of the same register that shows what the chip holds.
    std::vector<std::string> lines;
    QVERIFY(hvnsim::aardvarkControl("LOG", &lines).compare(0, 2, "OK") == 0);
    bool refused = false, readBack = false;
    for (const std::string &line : lines) {
        hvnsim::Transaction t;
        if (!hvnsim::parseTransaction(line, &t) || t.address != address || t.written.empty() ||
            t.written[0] != command)
            continue;
        refused = refused || (!t.read && t.status != 0);
        readBack = readBack || (refused && t.read && t.status == 0);
    }
    QVERIFY(refused);
    QVERIFY(readBack);
    QCOMPARE(count(eventLog(), QStringLiteral("! The host adapter")), 0);
    QVERIFY(!greyed(widget));
}

// A chip restarted while its adapter did not answer holds its defaults again. Once the
// connection is back, the dock shows what the chip holds, read without writing anything: a
// limit's code on the first generation's pages, the non-volatile write protection on the second.
void TestTickFailures::settingsAreReadAgainWhenTheAdapterAnswersAgain_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("command");
    QTest::newRow("hot-swap page, VIN_OV_WARN_LIMIT") << "QP7140" << 0x57;
    QTest::newRow("monitor page, VIN_OV_WARN_LIMIT") << "QP7310" << 0x57;
    QTest::newRow("second generation, MFR_NON_VOLATILE_WRITE_PROTECT") << "QP7410" << 0xEF;
}

void TestTickFailures::settingsAreReadAgainWhenTheAdapterAnswersAgain()
{
    QFETCH(QString, model);
    QFETCH(int, command);
    const int address = addressOf(model);
    const std::string chipRegister = std::to_string(address) + " " + std::to_string(command);
    const auto held = [&] {
        const std::string reply = sim.command("GET " + chipRegister);
        return reply.compare(0, 3, "OK ") == 0 ? std::stoi(reply.substr(3), nullptr, 0) : -1;
    };
    const int poweredUp = held();
    QVERIFY(poweredUp >= 0);
    const int set = command == 0xEF ? 1 : (poweredUp >= 0x20 ? poweredUp - 0x20 : poweredUp + 0x20);
    QVERIFY(sim.ok("SET " + chipRegister + " " + std::to_string(set)));
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort, model));
    const auto shown = [&] {
        int value = -1;
        if (auto *first = dynamic_cast<hvn_1st_gen_common *>(page))
            value = first->deviceConfigDock->groupBox_inputOverVoltageWarning->hexSpinBox->value();
        else if (auto *second = dynamic_cast<hvn_2nd_gen_common *>(page))
            value = second->deviceConfigDock->comboBox_writeProtect_RegEFh->currentIndex();
        return value;
    };
    QCOMPARE(shown(), set);

    StderrCapture err;
    QVERIFY(sim.inject("close addr=" + std::to_string(address) + " count=1 value=0"));
    QVERIFY(tick("runDLL"));
    QVERIFY(sim.ok("RESET"));
    QVERIFY(QMetaObject::invokeMethod(page, "stopReadBoard", Qt::DirectConnection));
    w->actionApplyConfig->trigger();
    stopTimers();
    QVERIFY(sim.clearLog());
    QVERIFY(tick("runDLL"));
    err.text();
    QCOMPARE(count(eventLog(), QStringLiteral(">> The host adapter virtual-%1 answers again.").arg(simPort)), 1);
    QCOMPARE(shown(), poweredUp);
    QCOMPARE(held(), poweredUp);
    const std::vector<hvnsim::Transaction> log = sim.transactions();
    QVERIFY(!log.empty());
    for (const hvnsim::Transaction &t : log)
        QVERIFY2(t.read || t.written.empty() || t.written.front() == 0x03,
                 qPrintable(QStringLiteral("wrote command 0x%1").arg(t.written.empty() ? 0 : t.written.front(), 2, 16, QLatin1Char('0'))));
}

// Run makes a lost virtual connection again; while the server is still down, each press tells
// that the adapter still does not answer.
void TestTickFailures::failedReconnectIsToldOncePerRun()
{
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort, QStringLiteral("QP7140")));
    StderrCapture err;
    QVERIFY(sim.inject("close addr=0x40 count=1 value=0"));
    QVERIFY(tick("runDLL"));
    QVERIFY(sim.stop());
    const QString still =
        QStringLiteral("! The host adapter virtual-%1 still does not answer: its server cannot be reached.").arg(simPort);
    for (int press = 1; press <= 2; ++press) {
        QVERIFY(QMetaObject::invokeMethod(page, "stopReadBoard", Qt::DirectConnection));
        w->actionApplyConfig->trigger();
        stopTimers();
        QVERIFY(tick("runDLL"));
        QCOMPARE(count(eventLog(), still), press);
    }
    err.text();
    startSimulator({simPort}, board, 0);
}

// A reconnect that fails leaves reading where Run starts it: Run is offered, Stop and Pause are
// not, and no timer runs; once the server runs again, Run alone connects and reads.
void TestTickFailures::failedReconnectLeavesRunOffered()
{
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort, QStringLiteral("QP7140")));
    StderrCapture err;
    QVERIFY(sim.inject("close addr=0x40 count=1 value=0"));
    QVERIFY(tick("runDLL"));
    QVERIFY(sim.stop());
    stopAndRun();
    const QString still =
        QStringLiteral("! The host adapter virtual-%1 still does not answer: its server cannot be reached. Once it runs "
                       "again, press Run again.")
            .arg(simPort);
    QCOMPARE(count(eventLog(), still), 1);
    QVERIFY(w->actionApplyConfig->isEnabled());
    QVERIFY(!w->actionStop->isEnabled());
    QVERIFY(!w->actionPause->isEnabled());
    onPage(page, [](auto *p) {
        QVERIFY(!p->readTimer.isActive());
        QVERIFY(!p->plotTimer.isActive());
    });

    startSimulator({simPort}, board, 0);
    w->actionApplyConfig->trigger();
    QVERIFY(!w->actionApplyConfig->isEnabled());
    QVERIFY(w->actionStop->isEnabled());
    onPage(page, [](auto *p) { QVERIFY(p->readTimer.isActive()); });
    stopTimers();
    QVERIFY(tick("runDLL"));
    err.text();
    QCOMPARE(count(eventLog(), QStringLiteral(">> The host adapter virtual-%1 answers again.").arg(simPort)), 1);
    QCOMPARE(count(eventLog(), still), 1);
}

// Each action of the user in one outage waits for the silent adapter once and hears of it; the
// timer's ticks in between are told once for the whole outage.
void TestTickFailures::silentAdapterIsNamedForEachAction_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("action");
    QTest::newRow("QP7140 update telemetry") << "QP7140" << "registerPageUpdateTelemetry";
    QTest::newRow("QP7140 home page Clear Peak") << "QP7140" << "clearPinPeak";
    QTest::newRow("QP7310 update status") << "QP7310" << "registerPageUpdateStatus";
    QTest::newRow("QP7410 update telemetry") << "QP7410" << "registerPageUpdateTelemetry";
    QTest::newRow("QP7410 register page Clear Peak") << "QP7410" << "registerPageCLEAR_PIN_PEAK";
    QTest::newRow("QP7410 dock sample count") << "QP7410" << "dock:comboBox_numOfSamples_deviceConfig";
}

void TestTickFailures::silentAdapterIsNamedForEachAction()
{
    QFETCH(QString, model);
    QFETCH(QString, action);
    QVERIFY(place(PMBusHostAdapter_AARDVARK, 0, model));
    const QString lost = QStringLiteral("! The host adapter Aardvark-0 does not answer: the connection to it is lost.");
    StderrCapture err;
    ModalAnswerer boxes;
    QCOMPARE(aardvark("SILENT on"), std::string("OK"));
    for (int i = 1; i <= 2; ++i) {
        QVERIFY(act(action));
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
        QCOMPARE(aardvark("SILENT"), "OK " + std::to_string(i));
        QCOMPARE(count(eventLog(), lost), i);
    }
    for (int i = 1; i <= 2; ++i) {
        QVERIFY(tick("runDLL"));
        QCoreApplication::processEvents();
    }
    QCOMPARE(aardvark("SILENT"), std::string("OK 4"));
    QCOMPARE(count(eventLog(), lost), 2);

    QCOMPARE(aardvark("SILENT off"), std::string("OK"));
    QVERIFY(tick("runDLL"));
    err.text();
    QCOMPARE(count(eventLog(), QStringLiteral(">> The host adapter Aardvark-0 answers again.")), 1);
}

// An action that reads a register before it writes one, writes several, or reads several:
// once the adapter went silent on the first transfer, the others are not sent, and it is named
// once.
void TestTickFailures::actionOfManyTransfersCostsOneCall_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("refused");  // the writes the event log names as failed
    QTest::newRow("QP7410 current-limit range: a read, then the write")
        << "QP7410" << "dock:comboBox_currentLimitRange_RegD9hDeviceSetup" << QStringList{"QP7410_DEVICE_SETUP"};
    QTest::newRow("QP7310 fault mask: a read, then the write")
        << "QP7310" << "dock:comboBox_maskInputOverVoltageWarn" << QStringList{"ALERT_MASK"};
    QTest::newRow("QP7410 two settings in one turn")
        << "QP7410" << "dock:comboBox_numOfSamples_deviceConfig+comboBox_writeProtect_RegEFh"
        << QStringList{"QP7410_SAMPLES_FOR_AVG", "MFR_NON_VOLATILE_WRITE_PROTECT"};
    QTest::newRow("QP7140 two settings in one turn")
        << "QP7140" << "dock:comboBox_numOfSamples+comboBox_maskInputOverVoltageWarn"
        << QStringList{"SAMPLES_FOR_AVG", "ALERT_MASK"};
    // A design value that scales the limits: the dock reads every limit register again.
    QTest::newRow("QP7140 sense resistor: the limits read again") << "QP7140" << "design:doubleSpinBox_actualRs"
                                                                  << QStringList();
    QTest::newRow("QP7310 sense resistor: the limits read again") << "QP7310" << "design:doubleSpinBox_actualRs"
                                                                  << QStringList();
    QTest::newRow("QP7310 auxiliary maximum: the limits read again")
        << "QP7310" << "design:doubleSpinBox_maxAuxVoltage" << QStringList();
}

void TestTickFailures::actionOfManyTransfersCostsOneCall()
{
    QFETCH(QString, model);
    QFETCH(QString, action);
    QFETCH(QStringList, refused);
    QVERIFY(place(PMBusHostAdapter_AARDVARK, 0, model));
    StderrCapture err;
    ModalAnswerer boxes;
    QCOMPARE(aardvark("SILENT on"), std::string("OK"));
    QVERIFY(act(action));
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
    err.text();
    QCOMPARE(aardvark("SILENT"), std::string("OK 1"));
    const QStringList told = eventLog();
    QCOMPARE(count(told, QStringLiteral("! The host adapter Aardvark-0 does not answer")), 1);
    for (const QString &name : refused)
        QVERIFY2(count(told, QStringLiteral("! PMBus%1 ").arg(name)) == 1, qPrintable(told.join('\n')));
}

// Opening a state file while the adapter is marked lost: the adapter is tried again first.
// One that answers again gets the file; one that still does not gets nothing of it, and the
// event log says so plainly, with what the adapter did, and no write named as failed.
void TestTickFailures::stateFileOnALostAdapter_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("answersAgain");
    QTest::addColumn<QString>("failure");  // a virtual server that answers closes every connection
    const QString silent = QStringLiteral("does not answer");
    const int virtualAdapter = PMBusHostAdapter_VIRTUAL, aardvark = PMBusHostAdapter_AARDVARK;
    QTest::newRow("QP7410, virtual adapter, server down") << "QP7410" << virtualAdapter << false << silent;
    QTest::newRow("QP7140, virtual adapter, server down") << "QP7140" << virtualAdapter << false << silent;
    QTest::newRow("QP7410, Aardvark still silent") << "QP7410" << aardvark << false << silent;
    QTest::newRow("QP7410, virtual adapter, server back") << "QP7410" << virtualAdapter << true << silent;
    QTest::newRow("QP7140, Aardvark answers again") << "QP7140" << aardvark << true << silent;
    QTest::newRow("QP7140, virtual adapter, server closes every connection")
        << "QP7140" << virtualAdapter << false << QStringLiteral("lost its connection, which its server closed");
}

void TestTickFailures::stateFileOnALostAdapter()
{
    QFETCH(QString, model);
    QFETCH(int, kind);
    QFETCH(bool, answersAgain);
    QFETCH(QString, failure);
    const bool serverDown = kind == PMBusHostAdapter_VIRTUAL && !answersAgain && failure.startsWith("does not");
    const bool virtualAdapter = kind == PMBusHostAdapter_VIRTUAL;
    const int address = addressOf(model);
    QVERIFY(place(PMBusHostAdapterKind(kind), virtualAdapter ? simPort : 0, model));
    QComboBox *samples = nullptr;
    onPage(page, [&](auto *p) {
        samples = p->deviceConfigDock->template findChild<QComboBox *>(
            model == QLatin1String("QP7410") ? QStringLiteral("comboBox_numOfSamples_deviceConfig")
                                             : QStringLiteral("comboBox_numOfSamples"));
    });
    QVERIFY(samples);
    const int shown = samples->currentIndex();
    const int saved = shown == 3 ? 4 : 3;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString chosen = dir.filePath(QStringLiteral("state.xml"));
    {
        QFile file(chosen);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
        file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<%1_GUI version=\"1.0\">\n"
                                  "    <%2>%3</%2>\n</%1_GUI>\n")
                       .arg(model, samples->objectName())
                       .arg(saved)
                       .toUtf8());
    }

    StderrCapture err;
    // The adapter is marked lost, and told so, by a tick.
    if (virtualAdapter) {
        const char *const closes = serverDown || answersAgain ? " count=1" : " count=-1";  // once, or every time
        QVERIFY(sim.inject("close addr=" + std::to_string(address) + closes + " value=0"));
        QVERIFY(tick("runDLL"));
        if (serverDown)
            QVERIFY(sim.stop());
    } else {
        QCOMPARE(aardvark("SILENT on"), std::string("OK"));
        QVERIFY(tick("runDLL"));
        if (answersAgain)
            QCOMPARE(aardvark("SILENT off"), std::string("OK"));
    }
    QCoreApplication::processEvents();
    QVERIFY(PMBusAdapterLost(handle));
    const int mark = eventLog().size();
    {
        ModalAnswerer answerer;
        answerer.answerFileDialogs(chosen);
        QVERIFY(tick("loadStateFile"));
    }
    err.text();
    const QStringList told = logSince(mark);
    const QString notApplied = QStringLiteral("! State file %1 not applied: the host adapter %2-%3 %4, and nothing")
                                   .arg(chosen, virtualAdapter ? "virtual" : "Aardvark")
                                   .arg(virtualAdapter ? simPort : 0)
                                   .arg(failure);
    if (answersAgain) {
        QCOMPARE(count(told, notApplied), 0);
        QCOMPARE(samples->currentIndex(), saved);
        QVERIFY2(count(told, QStringLiteral(">> The host adapter")) == 1, qPrintable(told.join('\n')));
        QCOMPARE(told.filter(QStringLiteral("write failed")), QStringList());
    } else {
        QVERIFY2(count(told, notApplied) == 1, qPrintable(told.join('\n')));
        QCOMPARE(samples->currentIndex(), shown);
        QCOMPARE(told.filter(QStringLiteral("write failed")), QStringList());
        // Nothing changed on the page, so nothing was put back either.
        QCOMPARE(told.filter(QStringLiteral("is not written")), QStringList());
    }
    if (serverDown)
        startSimulator({simPort}, board, 0);
}

// While the adapter could not reach it, the chip powered up again. Once the adapter answers,
// the page reads the chip's settings again without writing; what the chip recorded is unknown
// only when they scale its current and power otherwise than the page held them, as any change
// of the setting makes it.
void TestTickFailures::scaleAfterAnAdapterOutage_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("setting");  // a dock combo that scales the current reading
    QTest::addColumn<bool>("otherSetting");  // the page held another setting than the chip powers up with
    // A register item of the other table: the pin's items are the user's word on where the board's
    // pin stands, which changes no scale the chip measures in.
    const QString limit = QStringLiteral("comboBox_currentLimitThreshold_deviceConfig");
    const QString range = QStringLiteral("comboBox_currentLimitRange_RegD9hDeviceSetup");
    QTest::newRow("QP7140, the setting it powers up with") << "QP7140" << limit << false;
    QTest::newRow("QP7140, another setting") << "QP7140" << limit + QStringLiteral("=46") << true;
    QTest::newRow("QP7410, the range it powers up with") << "QP7410" << range << false;
    QTest::newRow("QP7410, another range") << "QP7410" << range << true;
}

void TestTickFailures::scaleAfterAnAdapterOutage()
{
    QFETCH(QString, model);
    QFETCH(QString, setting);
    QFETCH(bool, otherSetting);
    const int address = addressOf(model);
    QVERIFY(sim.ok("OP " + std::to_string(address) + " vin=12 iload=5"));
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort, model));
    StderrCapture err;
    if (otherSetting)
        QVERIFY(act(QStringLiteral("dock:") + setting));
    // The peak is measured under the setting the page holds.
    clearPeak();
    QVERIFY(tick("runDLL"));
    QVERIFY2(QRegularExpression(QStringLiteral("^PEAK PIN: [0-9.]+W$")).match(peakShown()).hasMatch(),
             qPrintable(peakShown()));

    QVERIFY(sim.inject("close addr=" + std::to_string(address) + " count=1 value=0"));
    QVERIFY(tick("runDLL"));
    QVERIFY(sim.ok("RESET " + std::to_string(address)));
    stopAndRun();
    // The first tick that comes through finds the adapter answering, and reads the settings
    // again before its own reads.
    QVERIFY(tick("runDLL"));
    QVERIFY(tick("runDLL"));
    err.text();
    QCOMPARE(count(eventLog(), QStringLiteral(">> The host adapter virtual-%1 answers again.").arg(simPort)), 1);
    const QString changed = QStringLiteral("! The setting the chip holds now that its adapter answers again changed");
    QCOMPARE(count(eventLog(), changed), otherSetting ? 1 : 0);
    if (otherSetting) {
        QCOMPARE(peakShown(), QStringLiteral("PEAK PIN: -----"));
        return;
    }
    QVERIFY2(QRegularExpression(QStringLiteral("^PEAK PIN: [0-9.]+W$")).match(peakShown()).hasMatch(),
             qPrintable(peakShown()));
    QVERIFY(!holdsOldRecords());
}

// The board's power goes off behind an adapter that keeps answering: the chip refuses its
// address in every transfer, then comes back at its power-up settings, another than the page
// held. Once it answers, the page reads its settings again without writing: the dock shows the
// chip's setting, the current reading is the load again, and what the chip recorded before is
// unknown, as after any change of the setting.
void TestTickFailures::chipPowerCycledBehindAnAnsweringAdapter_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("setting");  // a dock combo that scales the current reading
    QTest::newRow("QP7140, current-limit setting") << "QP7140" << "comboBox_currentLimitThreshold_deviceConfig";
    QTest::newRow("QP7410, current-limit range") << "QP7410" << "comboBox_currentLimitRange_RegD9hDeviceSetup";
}

void TestTickFailures::chipPowerCycledBehindAnAnsweringAdapter()
{
    QFETCH(QString, model);
    QFETCH(QString, setting);
    const int address = addressOf(model);
    const std::string chip = std::to_string(address);
    QVERIFY(sim.ok("OP " + chip + " vin=12 iload=5"));
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort, model));
    QLabel *iin = nullptr;
    QLabel *peak = nullptr;
    QComboBox *combo = nullptr;
    onPage(page, [&](auto *p) {
        iin = p->label_iin;
        peak = p->label_peakPin;
        combo = p->deviceConfigDock->template findChild<QComboBox *>(setting);
    });
    QVERIFY(combo);
    const auto current = [&] {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("IIN: *(-?[0-9.]+)")).match(iin->text());
        return m.hasMatch() ? m.captured(1).toDouble() : -1.0;
    };
    StderrCapture err;
    const int poweredUp = combo->currentIndex();
    // The other setting of the same kind (the upper range's "46" on the QP7140).
    combo->setCurrentIndex(poweredUp == 1 ? 0 : 1);
    const int chosen = combo->currentIndex();
    QVERIFY(chosen != poweredUp);
    QVERIFY(tick("runDLL"));
    QTRY_VERIFY2(qAbs(current() - 5.0) < 0.1, qPrintable(iin->text()));

    // Power off: the chip answers no address while the adapter answers. Then it comes back.
    QVERIFY(sim.inject("nack_addr addr=" + chip + " count=-1"));
    QVERIFY(tick("runDLL"));
    QVERIFY(tick("runDLL"));
    QVERIFY(sim.ok("RESET " + chip));
    QVERIFY(sim.clearInjections());
    QVERIFY(sim.clearLog());
    w->textBrowser_log->clear();
    QVERIFY(tick("runDLL"));
    err.text();

    QCOMPARE(combo->currentIndex(), poweredUp);
    QTRY_VERIFY2(qAbs(current() - 5.0) < 0.1, qPrintable(iin->text()));
    QTRY_COMPARE(peak->text(), QStringLiteral("PEAK PIN: -----"));
    const QStringList back = eventLog().filter(QStringLiteral("The device answers again"));
    QVERIFY2(back.size() == 1, qPrintable(eventLog().join('\n')));
    QVERIFY2(back.first().startsWith(QStringLiteral("! The device answers again after it refused its address in ")),
             qPrintable(back.first()));
    QVERIFY2(back.first().contains(QStringLiteral("otherwise than the page held them")), qPrintable(back.first()));
    // A probe of the address writes no byte; CLEAR_FAULTS is the tick's own.
    for (const hvnsim::Transaction &t : sim.transactions())
        if (!t.read && !t.written.empty())
            QCOMPARE(int(t.written.front()), 0x03);
    // Nothing more to tell on the next tick.
    QVERIFY(tick("runDLL"));
    QCOMPARE(count(eventLog(), QStringLiteral("! The device answers again")), 1);
}

// The board's power goes off and on while its adapter does not answer: the chip comes back at
// its power-up setting, another than the page held. The first tick that finds the adapter
// answering reads the chip's settings before its own reads, so that its current is the load's,
// in its read-out and in its row of the plots and the telemetry log.
void TestTickFailures::firstTickAfterAnAdapterOutageReadsInTheChipsScale_data()
{
    chipPowerCycledBehindAnAnsweringAdapter_data();
}

void TestTickFailures::firstTickAfterAnAdapterOutageReadsInTheChipsScale()
{
    QFETCH(QString, model);
    QFETCH(QString, setting);
    const std::string chip = std::to_string(addressOf(model));
    QVERIFY(aardvark(("OP " + chip + " vin=12 iload=5").c_str()).compare(0, 2, "OK") == 0);
    QVERIFY(place(PMBusHostAdapter_AARDVARK, 0, model));
    QLabel *iin = nullptr;
    QComboBox *combo = nullptr;
    onPage(page, [&](auto *p) {
        iin = p->label_iin;
        combo = p->deviceConfigDock->template findChild<QComboBox *>(setting);
    });
    QVERIFY(combo);
    const SampleSeries *rows = iinSeries(page);
    QVERIFY(rows);
    const auto current = [&] {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("IIN: *(-?[0-9.]+)")).match(iin->text());
        return m.hasMatch() ? m.captured(1).toDouble() : -1.0;
    };
    StderrCapture err;
    const int poweredUp = combo->currentIndex();
    combo->setCurrentIndex(poweredUp == 1 ? 0 : 1);
    QVERIFY(combo->currentIndex() != poweredUp);
    QVERIFY(tick("runDLL"));
    QTRY_VERIFY2(qAbs(current() - 5.0) < 0.1, qPrintable(iin->text()));

    QCOMPARE(aardvark("SILENT on"), std::string("OK"));
    QVERIFY(tick("runDLL"));
    QVERIFY(aardvark(("RESET " + chip).c_str()).compare(0, 2, "OK") == 0);
    QVERIFY(aardvark(("OP " + chip + " vin=12 iload=5").c_str()).compare(0, 2, "OK") == 0);
    QCOMPARE(aardvark("SILENT off"), std::string("OK"));
    const std::size_t before = rows->size();
    QVERIFY(tick("runDLL"));
    err.text();

    QCOMPARE(count(eventLog(), QStringLiteral(">> The host adapter Aardvark-0 answers again.")), 1);
    QCOMPARE(combo->currentIndex(), poweredUp);
    QCOMPARE(rows->size(), before + 1);
    QVERIFY2(qAbs(rows->back() - 5.0) < 0.1, qPrintable(QString::number(rows->back())));
    QTRY_VERIFY2(qAbs(current() - 5.0) < 0.1, qPrintable(iin->text()));
}

// The chip took other settings than the page shows (it powered up again, was preset, or restored
// its stored copy) and the read of the setting that scales its current and power fails: the page
// cannot tell the scale, so it computes with none. The current and power read-outs show no value
// (not the old setting's number), no row reaches the plots or the telemetry log, the current
// limit box shows no value and is disabled, the setting is greyed as unread, and the event log
// says so once. The read is asked for again on each tick, writing nothing; once it comes through
// the page shows the chip's setting and the load's current, and says so once.
void TestTickFailures::unreadScaleComputesNoCurrent_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("setting");  // a dock combo that scales the current reading
    QTest::addColumn<QString>("cause");    // cycle, preset or restore
    const QString limit = QStringLiteral("comboBox_currentLimitThreshold_deviceConfig");
    const QString range = QStringLiteral("comboBox_currentLimitRange_RegD9hDeviceSetup");
    QTest::newRow("QP7140, power cycle") << "QP7140" << limit << "cycle";
    QTest::newRow("QP7140, configuration preset") << "QP7140" << limit << "preset";
    QTest::newRow("QP7140I, power cycle") << "QP7140I" << limit << "cycle";
    QTest::newRow("QP7310, power cycle") << "QP7310" << limit << "cycle";
    QTest::newRow("QP7310, configuration preset") << "QP7310" << limit << "preset";
    QTest::newRow("QP7410, power cycle") << "QP7410" << range << "cycle";
    QTest::newRow("QP7410, configuration preset") << "QP7410" << range << "preset";
    QTest::newRow("QP7410, RESTORE_USER_ALL") << "QP7410" << range << "restore";
}

void TestTickFailures::unreadScaleComputesNoCurrent()
{
    QFETCH(QString, model);
    QFETCH(QString, setting);
    QFETCH(QString, cause);
    const int address = addressOf(model);
    const std::string chip = std::to_string(address);
    QVERIFY(sim.ok("OP " + chip + " vin=12 iload=5"));
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort, model));
    QLabel *iin = nullptr;
    QLabel *pin = nullptr;
    QComboBox *combo = nullptr;
    QWidget *currentLimit = nullptr;
    bool energy = false;
    onPage(page, [&](auto *p) {
        iin = p->label_iin;
        pin = p->label_pin;
        combo = p->deviceConfigDock->template findChild<QComboBox *>(setting);
        currentLimit = p->deviceConfigDock->groupBox_inputOverCurrentWarning;
        // The input energy is sampled and logged by the test's own energy ticks.
        energy = p->energyMeter != nullptr;
        if (energy) {
            p->checkBox_ein->setChecked(false);
            p->checkBox_ein->setChecked(true);
            p->einTimer.stop();
            p->checkBox_einLogging->setChecked(true);
        }
    });
    QVERIFY(combo);
    QPlainTextEdit *energyLog = w->dockWidget_einDataLog->textEdit;
    // The number a read-out shows; -1 for none.
    const auto reading = [](const QLabel *label) {
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral(": *(-?[0-9.]+)")).match(label->text());
        return m.hasMatch() ? m.captured(1).toDouble() : -1.0;
    };
    const auto current = [&] { return reading(iin); };
    StderrCapture err;
    // The page takes the other setting; the chip's power-up state and stored copy keep the first.
    const int poweredUp = combo->currentIndex();
    combo->setCurrentIndex(poweredUp == 1 ? 0 : 1);
    QVERIFY(combo->currentIndex() != poweredUp);
    QVERIFY(tick("runDLL"));
    QTRY_VERIFY2(qAbs(current() - 5.0) < 0.1, qPrintable(iin->text()));
    QVERIFY(!pagetest::recordHasNoValue(currentLimit));
    if (energy) {
        QVERIFY(tick("readEinEoutData"));
        QVERIFY(!energyLog->toPlainText().isEmpty());
    }

    const std::string unreadSetting = "nack_cmd addr=" + chip + " cmd=0xD9 count=-1";
    if (cause == QLatin1String("cycle")) {
        QVERIFY(sim.inject("nack_addr addr=" + chip + " count=-1"));
        QVERIFY(tick("runDLL"));
        QVERIFY(sim.ok("RESET " + chip));
        QVERIFY(sim.clearInjections());
        QVERIFY(sim.inject(unreadSetting));
    } else {
        QVERIFY(sim.inject(unreadSetting));
    }
    QVERIFY(sim.clearLog());
    w->textBrowser_log->clear();
    if (cause == QLatin1String("preset")) {
        // The chip's settings come back as it powers up with them, and it says it was preset.
        QVERIFY(sim.ok("RESET " + chip));
        QVERIFY(sim.raiseFault(address, "config_preset", "on"));
    } else if (cause == QLatin1String("restore")) {
        QVERIFY(tick("registerPageRESTORE_USER_ALL"));
    }
    QVERIFY(tick("runDLL"));
    const std::size_t rows = iinRows(page);
    const QString energyLines = energyLog->toPlainText();
    QVERIFY(tick("runDLL"));
    if (energy)
        QVERIFY(tick("readEinEoutData"));
    QCoreApplication::processEvents();

    QTRY_COMPARE(iin->text(), QStringLiteral("IIN: "));
    QTRY_COMPARE(pin->text(), QStringLiteral("PIN: "));
    QCOMPARE(iinRows(page), rows);
    QCOMPARE(energyLog->toPlainText(), energyLines);
    QVERIFY(pagetest::recordHasNoValue(currentLimit));
    QVERIFY2(greyedText(combo), qPrintable(combo->objectName()));
    const QStringList unknown = eventLog().filter(QStringLiteral("the chip holds could not be read"));
    QVERIFY2(unknown.size() == 1, qPrintable(eventLog().join('\n')));
    QVERIFY2(unknown.first().contains(QStringLiteral("read-outs")), qPrintable(unknown.first()));

    QVERIFY(sim.clearInjections());
    QVERIFY(tick("runDLL"));
    QVERIFY(tick("runDLL"));
    err.text();
    QCOMPARE(combo->currentIndex(), poweredUp);
    QVERIFY(!greyedText(combo));
    QTRY_VERIFY2(qAbs(current() - 5.0) < 0.1, qPrintable(iin->text()));
    QTRY_VERIFY2(qAbs(reading(pin) - 60.0) < 1.0, qPrintable(pin->text()));
    QCOMPARE(iinRows(page), rows + 2);
    if (energy) {
        QVERIFY(tick("readEinEoutData"));
        QVERIFY(energyLog->toPlainText() != energyLines);
    }
    QVERIFY(!pagetest::recordHasNoValue(currentLimit));
    QCOMPARE(eventLog().filter(QStringLiteral("the chip holds could not be read")).size(), 1);
    QCOMPARE(eventLog().filter(QStringLiteral(" read again: the page shows")).size(), 1);
    // Reads only: the tick's CLEAR_FAULTS and the user's RESTORE_USER_ALL are all that is written.
    for (const hvnsim::Transaction &t : sim.transactions())
        if (!t.read && !t.written.empty())
            QVERIFY2(t.written.front() == 0x03 || t.written.front() == 0x16, qPrintable(QString::number(t.written.front(), 16)));
    if (cause == QLatin1String("preset"))
        QVERIFY(sim.raiseFault(address, "config_preset", "off"));
}

// A setting whose read failed after the chip was preset is unknown to every question the page
// asks, in both generations, not only to the read-outs: the action that starts reading asks the
// chip for it before anything is read (the chip may hold another one), and takes it, showing the
// chip's setting again and saying so once, before the first tick.
void TestTickFailures::unreadSettingIsUnknownToEveryQuestion_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("setting");  // a dock combo that scales the current reading
    QTest::newRow("QP7140") << "QP7140" << "comboBox_currentLimitThreshold_deviceConfig";
    QTest::newRow("QP7310") << "QP7310" << "comboBox_currentLimitThreshold_deviceConfig";
    QTest::newRow("QP7410") << "QP7410" << "comboBox_currentLimitRange_RegD9hDeviceSetup";
}

void TestTickFailures::unreadSettingIsUnknownToEveryQuestion()
{
    QFETCH(QString, model);
    QFETCH(QString, setting);
    const int address = addressOf(model);
    const std::string chip = std::to_string(address);
    QVERIFY(sim.ok("OP " + chip + " vin=12 iload=5"));
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort, model));
    QComboBox *combo = nullptr;
    onPage(page, [&](auto *p) { combo = p->deviceConfigDock->template findChild<QComboBox *>(setting); });
    QVERIFY(combo);
    const auto scaleKnown = [this] {
        bool known = false;
        onPage(page, [&](auto *p) { known = p->chipHolds.scaleKnown(); });
        return known;
    };
    StderrCapture err;
    QVERIFY(tick("runDLL"));
    QVERIFY(scaleKnown());

    QVERIFY(sim.inject("nack_cmd addr=" + chip + " cmd=0xD9 count=-1"));
    QVERIFY(sim.ok("RESET " + chip));
    QVERIFY(sim.raiseFault(address, "config_preset", "on"));
    QVERIFY(tick("runDLL"));
    QVERIFY(sim.raiseFault(address, "config_preset", "off"));
    QCOMPARE(eventLog().filter(QStringLiteral("the chip holds could not be read")).size(), 1);
    QVERIFY(greyedText(combo));
    QVERIFY(!scaleKnown());

    // The chip answers for its setting again, which is the one it held before.
    QVERIFY(sim.clearInjections());
    w->textBrowser_log->clear();
    QVERIFY(tick("startReadBoard"));
    onPage(page, [](auto *p) {
        p->readTimer.stop();
        p->plotTimer.stop();
    });
    err.text();
    QVERIFY(scaleKnown());
    QVERIFY(!greyedText(combo));
    QCOMPARE(eventLog().filter(QStringLiteral(" read again: the page shows")).size(), 1);
}

// A transfer the chip refuses once, at its address, is a failed transfer: the event log tells
// the read that failed, and nothing more. No power cycle is concluded from it, so the page
// keeps the peak input power and the black box as measurements and the input-energy average
// goes on: the next good reading averages with the one before the refusal. An idle page's one
// pass is its input-energy read; a reading page has that and the read tick.
void TestTickFailures::singleRefusalIsAFailedTransfer_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("reading");
    QTest::addColumn<QString>("refused");  // the tick whose transfer the chip refuses
    for (const char *model : {"QP7140I", "QP7410"}) {
        QTest::addRow("%s idle, input-energy read", model) << model << false << "readEinEoutData";
        QTest::addRow("%s reading, input-energy read", model) << model << true << "readEinEoutData";
        QTest::addRow("%s reading, read tick", model) << model << true << "runDLL";
    }
}

bool TestTickFailures::placeWithAnAverage(const QString &model, bool *oldBefore)
{
    const std::string chip = std::to_string(addressOf(model));
    if (!sim.ok("OP " + chip + " vin=12 iload=5") || !place(PMBusHostAdapter_VIRTUAL, simPort, model) || !logEnergy())
        return false;
    clearPeak();
    *oldBefore = holdsOldRecords();
    StderrCapture err;
    if (!tick("runDLL") || !tick("readEinEoutData") || !sim.ok("ADVANCE 1") || !tick("readEinEoutData"))
        return false;
    return newestEnergyAverages();
}

void TestTickFailures::singleRefusalIsAFailedTransfer()
{
    QFETCH(QString, model);
    QFETCH(bool, reading);
    QFETCH(QString, refused);
    const std::string chip = std::to_string(addressOf(model));
    bool oldBefore = false;
    QVERIFY(placeWithAnAverage(model, &oldBefore));
    StderrCapture err;

    const std::string onlyEnergy = refused == QLatin1String("readEinEoutData") ? " cmd=0x86" : "";
    QVERIFY(sim.inject("nack_addr addr=" + chip + onlyEnergy + " count=1"));
    QVERIFY(sim.ok("ADVANCE 1"));
    QVERIFY(tick(refused));
    for (int i = 0; i < 2; ++i) {
        if (reading)
            QVERIFY(tick("runDLL"));
        QVERIFY(sim.ok("ADVANCE 1"));
        QVERIFY(tick("readEinEoutData"));
        QVERIFY2(newestEnergyAverages(), qPrintable(newestEnergyLine().join(',')));
    }
    // A read tick after the fact shows what the page holds of the peak.
    QVERIFY(tick("runDLL"));
    err.text();

    const QStringList told = eventLog();
    QCOMPARE(told.filter(QStringLiteral("answers again")), QStringList());
    const QString failed = refused == QLatin1String("runDLL") ? QStringLiteral("! Telemetry read failed (")
                                                              : QStringLiteral("! Input energy (READ_EIN) read failed (");
    QVERIFY2(count(told, failed) == 1, qPrintable(told.join('\n')));
    QVERIFY2(QRegularExpression(QStringLiteral("^PEAK PIN: [0-9.]+W$")).match(peakShown()).hasMatch(),
             qPrintable(peakShown()));
    QCOMPARE(holdsOldRecords(), oldBefore);
}

// The chip answers nothing for a while behind an adapter that answers (a loose cable, or the
// board's power off), then answers again with the setting the page held. The page reads its
// settings again without writing and says what it concluded and why; whatever the chip holds
// was recorded under that setting, so the peak and the black box stay measurements. The input
// energy goes on across the absence while the chip kept counting; a chip whose power went off
// counts afresh, and the average then starts anew.
void TestTickFailures::chipBackWithItsSettingKeepsItsRecords_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("powerCycled");
    for (const char *model : {"QP7140I", "QP7410"}) {
        QTest::addRow("%s, cable off and on", model) << model << false;
        QTest::addRow("%s, power cycle", model) << model << true;
    }
}

void TestTickFailures::chipBackWithItsSettingKeepsItsRecords()
{
    QFETCH(QString, model);
    QFETCH(bool, powerCycled);
    const std::string chip = std::to_string(addressOf(model));
    bool oldBefore = false;
    QVERIFY(placeWithAnAverage(model, &oldBefore));
    StderrCapture err;

    QVERIFY(sim.inject("nack_addr addr=" + chip + " count=-1"));
    QVERIFY(tick("runDLL"));
    QVERIFY(sim.ok("ADVANCE 1"));
    QVERIFY(tick("readEinEoutData"));
    QVERIFY(tick("runDLL"));
    if (powerCycled)
        QVERIFY(sim.ok("RESET " + chip));
    QVERIFY(sim.clearInjections());
    QVERIFY(sim.clearLog());
    QVERIFY(sim.ok("ADVANCE 1"));
    QVERIFY(tick("runDLL"));
    QVERIFY(tick("readEinEoutData"));
    // Across the absence the chip kept counting; after a power cycle its count went back.
    QVERIFY2(newestEnergyAverages() != powerCycled, qPrintable(newestEnergyLine().join(',')));
    QVERIFY(sim.ok("ADVANCE 1"));
    QVERIFY(tick("readEinEoutData"));
    QVERIFY2(newestEnergyAverages(), qPrintable(newestEnergyLine().join(',')));
    QVERIFY(tick("runDLL"));
    err.text();

    const QStringList told = eventLog();
    const QStringList back = told.filter(QStringLiteral("The device answers again"));
    QVERIFY2(back.size() == 1, qPrintable(told.join('\n')));
    QVERIFY2(back.first().startsWith(QStringLiteral(">> The device answers again after it refused its address in ")),
             qPrintable(back.first()));
    QVERIFY2(back.first().contains(QStringLiteral("as the page held them")), qPrintable(back.first()));
    QVERIFY2(QRegularExpression(QStringLiteral("^PEAK PIN: [0-9.]+W$")).match(peakShown()).hasMatch(),
             qPrintable(peakShown()));
    QCOMPARE(holdsOldRecords(), oldBefore);
    // Read again without writing: a probe of the address writes no byte; CLEAR_FAULTS is the tick's own.
    for (const hvnsim::Transaction &t : sim.transactions())
        if (!t.read && !t.written.empty())
            QCOMPARE(int(t.written.front()), 0x03);
}

// A peak the page holds as recorded under another setting is no measurement on the next page
// either: Unplace and placing the same chip again in the run keep it unknown, until it is
// cleared. A cleared one is a measurement again on the next page.
void TestTickFailures::unknownPeakOutlivesThePage_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("setting");  // a dock combo that scales the current reading
    QTest::newRow("QP7140, current-limit setting") << "QP7140" << "comboBox_currentLimitThreshold_deviceConfig=46";
    QTest::newRow("QP7410, current-limit range") << "QP7410" << "comboBox_currentLimitRange_RegD9hDeviceSetup";
}

void TestTickFailures::unknownPeakOutlivesThePage()
{
    QFETCH(QString, model);
    QFETCH(QString, setting);
    const std::string chip = std::to_string(addressOf(model));
    QVERIFY(sim.ok("OP " + chip + " vin=12 iload=5"));
    const auto placeAgain = [&] {
        delete page;
        page = nullptr;
        PMBusClose(nullptr, handle);
        handle = -1;
        return place(PMBusHostAdapter_VIRTUAL, simPort, model);
    };
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort, model));
    clearPeak();
    StderrCapture err;
    QVERIFY(tick("runDLL"));
    QVERIFY2(peakShown() != QStringLiteral("PEAK PIN: -----"), qPrintable(peakShown()));
    QVERIFY(act(QStringLiteral("dock:") + setting));
    QVERIFY(tick("runDLL"));
    QCOMPARE(peakShown(), QStringLiteral("PEAK PIN: -----"));

    QVERIFY(placeAgain());
    QVERIFY(tick("runDLL"));
    QCOMPARE(peakShown(), QStringLiteral("PEAK PIN: -----"));

    clearPeak();
    QVERIFY(tick("runDLL"));
    QVERIFY2(QRegularExpression(QStringLiteral("^PEAK PIN: [0-9.]+W$")).match(peakShown()).hasMatch(),
             qPrintable(peakShown()));
    QVERIFY(placeAgain());
    QVERIFY(tick("runDLL"));
    err.text();
    QVERIFY2(QRegularExpression(QStringLiteral("^PEAK PIN: [0-9.]+W$")).match(peakShown()).hasMatch(),
             qPrintable(peakShown()));
}

// The chip powers off and on where no read meets it, no transfer refused: while the page is idle
// before a Run or before the register page reads it, or between two read ticks. It comes back on
// its power-up setting. The page reads it (a Run and the register page's reads ask for the
// setting first; a tick hears the chip's configuration preset): within two ticks (on the register
// page at once) the current is the load's, the dock shows the chip's setting, the event log says
// once that the chip holds another setting than the page showed, and the peak is unknown only
// when that setting scales otherwise than the one the page held. The line comes whether or not
// the records were unknown already (the peak not cleared since the user chose the setting): it is
// the setting the page showed that is gone. A tick that hears the preset after a word without it
// knows the chip restarted after the user's choice: a restart starts the chip's peak afresh, so
// the peak it holds is the load's in the setting just read, and is shown again, the event log
// says why. A Run or the register page reads the setting before any word shows the preset: the
// change it finds may have come after the restart, and the peak stays unknown. Nothing is written
// but the tick's CLEAR_FAULTS.
void TestTickFailures::powerCycleNoReadMet_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("setting");   // a dock combo that scales the current reading
    QTest::addColumn<bool>("otherSetting"); // the page held another setting than the chip powers up with
    QTest::addColumn<QString>("then");      // what reads the chip after the cycle: run, tick or register
    QTest::addColumn<bool>("peakCleared");  // Clear PEAK PIN after the setting was chosen
    const QString limit = QStringLiteral("comboBox_currentLimitThreshold_deviceConfig");
    const QString range = QStringLiteral("comboBox_currentLimitRange_RegD9hDeviceSetup");
    const struct
    {
        const char *then, *when;
    } whens[] = {{"run", "idle, then Run"},
                 {"run, preset cleared", "idle, its preset cleared, then Run"},
                 {"tick", "between two reads"},
                 {"register", "idle, then the register page's telemetry"}};
    for (const auto &w : whens) {
        QTest::addRow("QP7140 on \"46\", %s", w.when) << "QP7140" << limit << true << w.then << true;
        QTest::addRow("QP7140 on \"46\", peak not cleared, %s", w.when) << "QP7140" << limit << true << w.then
                                                                       << false;
        QTest::addRow("QP7140 on its power-up setting, %s", w.when) << "QP7140" << limit << false << w.then << true;
        QTest::addRow("QP7410 on the other range, %s", w.when) << "QP7410" << range << true << w.then << true;
        QTest::addRow("QP7410 on the other range, peak not cleared, %s", w.when) << "QP7410" << range << true
                                                                                << w.then << false;
        QTest::addRow("QP7410 on its power-up range, %s", w.when) << "QP7410" << range << false << w.then << true;
    }
}

void TestTickFailures::powerCycleNoReadMet()
{
    QFETCH(QString, model);
    QFETCH(QString, setting);
    QFETCH(bool, otherSetting);
    QFETCH(QString, then);
    QFETCH(bool, peakCleared);
    const std::string chip = std::to_string(addressOf(model));
    QComboBox *combo = placeAtTheLoad(model, setting);
    QVERIFY(combo);
    const SampleSeries *rows = iinSeries(page);
    QVERIFY(rows);
    QDoubleSpinBox *registerIin = nullptr;
    onPage(page, [&](auto *p) {
        p->groupBox_registerPage_immediateTelemetry->checkBox_IIN->setChecked(true);
        registerIin = p->groupBox_registerPage_immediateTelemetry->doubleSpinBox_IIN;
    });
    StderrCapture err;
    const int poweredUp = combo->currentIndex();
    if (otherSetting) {
        combo->setCurrentIndex(poweredUp == 1 ? 0 : 1);
        QVERIFY(combo->currentIndex() != poweredUp);
    }
    if (peakCleared) {
        clearPeak();
    } else {
        QVERIFY(sim.clearLog());
        w->textBrowser_log->clear();
    }
    QVERIFY(tick("runDLL"));
    QVERIFY2(qAbs(currentShown() - 5.0) < 0.15, qPrintable(QString::number(currentShown())));

    if (then == QLatin1String("run")) {
        QVERIFY(sim.ok("RESET " + chip));
        stopAndRun();
    } else if (then == QLatin1String("run, preset cleared")) {
        // Nothing but Run's own read of the settings tells the page: no tick sees a preset.
        QVERIFY(sim.ok("RESET " + chip));
        QVERIFY(sim.ok("CLEARFAULTS " + chip));
        stopAndRun();
    } else if (then == QLatin1String("tick")) {
        QVERIFY(tick("runDLL"));
        QVERIFY(sim.ok("RESET " + chip));
    } else {
        QVERIFY(sim.ok("RESET " + chip));
        QVERIFY(tick("registerPageUpdateTelemetry"));
        QVERIFY2(qAbs(registerIin->value() - 5.0) <= 0.15, qPrintable(registerIin->text()));
    }
    QVERIFY(tick("runDLL"));
    QVERIFY(tick("runDLL"));
    err.text();

    QVERIFY2(qAbs(currentShown() - 5.0) <= 0.15, qPrintable(QString::number(currentShown())));
    // Every row read after the cycle, not the last alone: a first row decoded in the old scale
    // would be in the plots and the telemetry log as if measured.
    QVERIFY(!rows->empty());
    for (size_t i = 0; i < rows->size(); ++i)
        QVERIFY2(qAbs((*rows)[i] - 5.0) <= 0.15, qPrintable(QStringLiteral("row %1: %2").arg(i).arg((*rows)[i])));
    QCOMPARE(combo->currentIndex(), poweredUp);
    const QStringList told = eventLog().filter(QStringLiteral("! The chip holds another setting than the page showed"));
    QVERIFY2(told.size() == (otherSetting ? 1 : 0), qPrintable(eventLog().join('\n')));
    const bool heardByATick = then == QLatin1String("tick");
    const QStringList afresh = eventLog().filter(QStringLiteral(">> The chip restarted after the last change"));
    QVERIFY2(afresh.size() == (otherSetting && heardByATick ? 1 : 0), qPrintable(eventLog().join('\n')));
    if (otherSetting && !heardByATick) {
        QCOMPARE(peakShown(), QStringLiteral("PEAK PIN: -----"));
    } else {
        // 12 V x 5 A, in the setting the chip holds.
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^PEAK PIN: ([0-9.]+)W$")).match(peakShown());
        QVERIFY2(m.hasMatch() && qAbs(m.captured(1).toDouble() - 60.0) <= 3.0, qPrintable(peakShown()));
    }
    // The black box's current and power stay unknown until the chip latches a new record.
    QCOMPARE(holdsOldRecords(), otherSetting);
    // Read without writing: the tick's CLEAR_FAULTS is all that is written.
    for (const hvnsim::Transaction &t : sim.transactions())
        if (t.address == addressOf(model) && !t.read && !t.written.empty())
            QVERIFY2(t.written.front() == 0x03, qPrintable(QString::number(t.written.front(), 16)));
}

// The chip powers off and on within a read tick, after the tick read its diagnostic word (no
// preset there) and before one of the telemetry blocks, or before its peak input power, which
// has no diagnostic word of its own: what follows comes in the power-up scale. The blocks' own
// diagnostic words show the preset, so the settings are read before anything is decoded from
// them: no row of the series, no read-out, the peak's included, is off the load in any tick, the
// dock shows the chip's setting, and the event log says once that the chip holds another setting.
// The restart came after the user's choice (the tick's word showed no preset), and it starts the
// chip's peak afresh: the peak is the load's, shown again, and the event log says so once.
void TestTickFailures::restartBeforeTheBlocks_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("block");  // the read the restart comes before
    const QString limit = QStringLiteral("comboBox_currentLimitThreshold_deviceConfig");
    const QString range = QStringLiteral("comboBox_currentLimitRange_RegD9hDeviceSetup");
    const int peak = 0xD5;  // READ_PIN_PEAK
    QTest::newRow("QP7140 on \"46\", before the block") << "QP7140" << limit << 0xDA;
    QTest::newRow("QP7140 on \"46\", before the averaged block") << "QP7140" << limit << 0xE2;
    QTest::newRow("QP7140 on \"46\", before the peak") << "QP7140" << limit << peak;
    QTest::newRow("QP7310 on the other range, before the block") << "QP7310" << limit << 0xDA;
    QTest::newRow("QP7310 on the other range, before the averaged block") << "QP7310" << limit << 0xE2;
    QTest::newRow("QP7310 on the other range, before the peak") << "QP7310" << limit << peak;
    QTest::newRow("QP7410 on the other range, before the block") << "QP7410" << range << 0xDA;
    QTest::newRow("QP7410 on the other range, before the averaged block") << "QP7410" << range << 0xE2;
    QTest::newRow("QP7410 on the other range, before the peak") << "QP7410" << range << peak;
}

void TestTickFailures::restartBeforeTheBlocks()
{
    QFETCH(QString, model);
    QFETCH(QString, setting);
    QFETCH(int, block);
    const std::string chip = std::to_string(addressOf(model));
    QComboBox *combo = placeAtTheLoad(model, setting);
    QVERIFY(combo);
    const SampleSeries *rows = iinSeries(page);
    QVERIFY(rows);
    StderrCapture err;
    const int poweredUp = combo->currentIndex();
    QVERIFY(readOnTheOtherSetting(combo));

    // The peak the chip recorded at the load, 12 V x 5 A; one decoded in a scale the chip no
    // longer held reads off by the ratio of the two settings' tables.
    const QRegularExpression peakNumber(QStringLiteral("^PEAK PIN: (-?[0-9.]+)W$"));
    const auto peakOffTheLoad = [&](const QString &shown) {
        const QRegularExpressionMatch m = peakNumber.match(shown);
        return m.hasMatch() && qAbs(m.captured(1).toDouble() - 60.0) > 3.0;
    };
    QVERIFY2(!peakOffTheLoad(peakShown()) && peakNumber.match(peakShown()).hasMatch(), qPrintable(peakShown()));

    QVERIFY(sim.ok("INJECT reset addr=" + chip + " cmd=" + std::to_string(block)));
    QVERIFY(sim.clearLog());
    for (int i = 0; i < 3; ++i) {
        QVERIFY(tick("runDLL"));
        QVERIFY2(currentShown() < 0 || qAbs(currentShown() - 5.0) <= 0.15,
                 qPrintable(QString::number(currentShown())));
        QVERIFY2(!peakOffTheLoad(peakShown()), qPrintable(QStringLiteral("tick %1: %2").arg(i).arg(peakShown())));
        // The second generation's simulated chip scales both ranges alike, so no value shows a
        // block decoded before the settings: the order of the tick's commands does.
        if (i == 0)
            QVERIFY(scaledReadsFollowTheSettings(sim.transactions(), addressOf(model), block));
    }
    err.text();

    QVERIFY(!rows->empty());
    for (const double row : *rows)
        QVERIFY2(qAbs(row - 5.0) <= 0.15, qPrintable(QString::number(row)));
    const SampleSeries *averaged = avgIinSeries(page);
    QVERIFY(averaged && averaged->size() == rows->size());
    for (const double row : *averaged)
        QVERIFY2(qAbs(row - 5.0) <= 0.15, qPrintable(QStringLiteral("averaged %1").arg(row)));
    QVERIFY2(qAbs(currentShown() - 5.0) <= 0.15, qPrintable(QString::number(currentShown())));
    QCOMPARE(combo->currentIndex(), poweredUp);
    const QStringList told = eventLog().filter(QStringLiteral("! The chip holds another setting than the page showed"));
    QVERIFY2(told.size() == 1, qPrintable(eventLog().join('\n')));
    QVERIFY2(peakNumber.match(peakShown()).hasMatch() && !peakOffTheLoad(peakShown()), qPrintable(peakShown()));
    QCOMPARE(eventLog().filter(QStringLiteral(">> The chip restarted after the last change")).size(), 1);
}

// A power-on reset starts the chip's peak afresh, but the peak it holds is the setting's own only
// when no change of the setting came after the reset: a peak held as unknown after the user's
// change is shown again only for a preset the chip latched after that change, which a tick's word
// without the preset vouches for. A preset still latched from before (its CLEAR_FAULTS refused),
// or latched by a reset while the page sat idle and then heard only after the user's change,
// leaves the peak unknown: part of it may have been measured under the power-up setting.
void TestTickFailures::peakAfreshOnlyAfterARestartAfterTheChange_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("order");
    QTest::addColumn<bool>("shown");
    const QString limit = QStringLiteral("comboBox_currentLimitThreshold_deviceConfig");
    const QString range = QStringLiteral("comboBox_currentLimitRange_RegD9hDeviceSetup");
    const struct
    {
        const char *model;
        const QString &setting;
    } chips[] = {{"QP7140", limit}, {"QP7410", range}};
    for (const auto &c : chips) {
        QTest::addRow("%s, change, a clean word, reset", c.model) << c.model << c.setting << "change tick reset" << true;
        QTest::addRow("%s, reset, change, then the first word", c.model)
            << c.model << c.setting << "reset change" << false;
        QTest::addRow("%s, reset heard, CLEAR_FAULTS refused, change", c.model)
            << c.model << c.setting << "reset refused tick change" << false;
        // The tick hears the first restart and clears its preset: the second comes after the change.
        QTest::addRow("%s, reset, change, tick, reset", c.model)
            << c.model << c.setting << "reset change tick reset" << true;
    }
}

void TestTickFailures::peakAfreshOnlyAfterARestartAfterTheChange()
{
    QFETCH(QString, model);
    QFETCH(QString, setting);
    QFETCH(QString, order);
    QFETCH(bool, shown);
    const std::string chip = std::to_string(addressOf(model));
    QComboBox *combo = placeAtTheLoad(model, setting);
    QVERIFY(combo);
    StderrCapture err;
    const int poweredUp = combo->currentIndex();
    clearPeak();
    QVERIFY(tick("runDLL"));
    for (const QString &step : order.split(QLatin1Char(' '))) {
        if (step == QLatin1String("change"))
            combo->setCurrentIndex(poweredUp == 1 ? 0 : 1);
        else if (step == QLatin1String("tick"))
            QVERIFY(tick("runDLL"));
        else if (step == QLatin1String("reset"))
            QVERIFY(sim.ok("RESET " + chip));
        else if (step == QLatin1String("refused"))
            QVERIFY(sim.inject("nack_cmd addr=" + chip + " cmd=0x03 count=-1"));
    }
    QVERIFY(tick("runDLL"));
    QVERIFY(tick("runDLL"));
    err.text();

    QVERIFY2(qAbs(currentShown() - 5.0) <= 0.15, qPrintable(QString::number(currentShown())));
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^PEAK PIN: ([0-9.]+)W$")).match(peakShown());
    if (shown)
        QVERIFY2(m.hasMatch() && qAbs(m.captured(1).toDouble() - 60.0) <= 3.0, qPrintable(peakShown()));
    else
        QCOMPARE(peakShown(), QStringLiteral("PEAK PIN: -----"));
    QCOMPARE(eventLog().filter(QStringLiteral(">> The chip restarted after the last change")).size(), shown ? 1 : 0);
    QVERIFY(sim.clearInjections());
}

// The chip restarts just before it takes a CLEAR_FAULTS: the one a read tick sends while an
// over-temperature warning keeps its diagnostic word non-zero, or the register page's button.
// The command clears the configuration preset the restart latched, so no later word or block
// shows it; the page checks right after the command that the chip still holds the settings it
// computes with. No row, before or after, is off the load, the dock shows the chip's power-up
// setting, and the event log says once that the chip holds another setting than the page showed.
void TestTickFailures::restartBeforeClearFaults_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("button");  // the register page's CLEAR_FAULTS, else the read tick's own
    // The check's first read (DEVICE_SETUP) is refused, and the warning is gone by then: the next
    // tick sends no CLEAR_FAULTS, and makes the check the last one still owes.
    QTest::addColumn<bool>("checkRefused");
    const QString limit = QStringLiteral("comboBox_currentLimitThreshold_deviceConfig");
    const QString range = QStringLiteral("comboBox_currentLimitRange_RegD9hDeviceSetup");
    QTest::newRow("hot-swap tick, QP7140 on \"46\"") << "QP7140" << limit << false << false;
    QTest::newRow("hot-swap tick, QP7140I on \"46\"") << "QP7140I" << limit << false << false;
    QTest::newRow("monitor tick, QP7310 on the other range") << "QP7310" << limit << false << false;
    QTest::newRow("second generation, QP7410 on the other range") << "QP7410" << range << false << false;
    QTest::newRow("register page's button, QP7140 on \"46\"") << "QP7140" << limit << true << false;
    QTest::newRow("register page's button, QP7410 on the other range") << "QP7410" << range << true << false;
    QTest::newRow("hot-swap tick, QP7140 on \"46\", check refused") << "QP7140" << limit << false << true;
    QTest::newRow("second generation, QP7410 on the other range, check refused") << "QP7410" << range << false
                                                                                  << true;
}

void TestTickFailures::restartBeforeClearFaults()
{
    QFETCH(QString, model);
    QFETCH(QString, setting);
    QFETCH(bool, button);
    QFETCH(bool, checkRefused);
    const std::string chip = std::to_string(addressOf(model));
    QComboBox *combo = placeAtTheLoad(model, setting);
    QVERIFY(combo);
    const SampleSeries *rows = iinSeries(page);
    const SampleSeries *averaged = avgIinSeries(page);
    QVERIFY(rows && averaged);
    StderrCapture err;
    const int poweredUp = combo->currentIndex();
    combo->setCurrentIndex(poweredUp == 1 ? 0 : 1);
    QVERIFY(combo->currentIndex() != poweredUp);
    clearPeak();
    QVERIFY(sim.ok("FAULT " + chip + " ot_warn on"));
    QVERIFY(tick("runDLL"));
    QVERIFY2(qAbs(currentShown() - 5.0) < 0.15, qPrintable(QString::number(currentShown())));

    QVERIFY(sim.inject("reset addr=" + chip + " cmd=3"));
    if (checkRefused) {
        QVERIFY(sim.inject("nack_cmd addr=" + chip + " cmd=" + std::to_string(0xD9)));
        // Gone, but latched once more: the next tick sends one more CLEAR_FAULTS, the one after
        // it none.
        QVERIFY(sim.ok("FAULT " + chip + " ot_warn off"));
        QVERIFY(sim.ok("FAULT " + chip + " ot_warn latch"));
    }
    if (button) {
        // Without the black box the button's status read decodes no current or power, and so
        // asks the chip for no scale of its own.
        onPage(page, [](auto *p) { p->groupBox_registerPage_immediateBlackBox->setChecked(false); });
        QVERIFY(tick("registerPageCLEAR_FAULTS"));
        // The check after the command is made at once, not left to the next tick.
        QCOMPARE(combo->currentIndex(), poweredUp);
        QCOMPARE(eventLog().filter(QStringLiteral("! The chip holds another setting than the page showed")).size(), 1);
    }
    for (int i = 0; i < 3; ++i) {
        QVERIFY(tick("runDLL"));
        QVERIFY2(currentShown() < 0 || qAbs(currentShown() - 5.0) <= 0.15,
                 qPrintable(QStringLiteral("tick %1: %2").arg(i).arg(currentShown())));
    }
    QVERIFY(sim.ok("FAULT " + chip + " ot_warn off"));
    err.text();

    // The restart came: the chip holds its power-up setting.
    QCOMPARE(combo->currentIndex(), poweredUp);
    QVERIFY(rows->size() >= 3 && averaged->size() == rows->size());
    for (const double row : *rows)
        QVERIFY2(qAbs(row - 5.0) <= 0.15, qPrintable(QString::number(row)));
    for (const double row : *averaged)
        QVERIFY2(qAbs(row - 5.0) <= 0.15, qPrintable(QStringLiteral("averaged %1").arg(row)));
    QVERIFY2(qAbs(currentShown() - 5.0) <= 0.15, qPrintable(QString::number(currentShown())));
    const QStringList told = eventLog().filter(QStringLiteral("! The chip holds another setting than the page showed"));
    QVERIFY2(told.size() == 1, qPrintable(eventLog().join('\n')));
    QVERIFY2(told.first().contains(QStringLiteral("CLEAR_FAULTS")), qPrintable(told.first()));
    QCOMPARE(peakShown(), QStringLiteral("PEAK PIN: -----"));
    const std::vector<hvnsim::Transaction> log = sim.transactions();
    if (checkRefused)
        QVERIFY(std::any_of(log.begin(), log.end(), [&](const hvnsim::Transaction &t) {
            return t.address == addressOf(model) && t.read && !t.written.empty() && t.written.front() == 0xD9 &&
                   t.status != 0;
        }));
    // Read without writing: CLEAR_FAULTS is all that is written.
    for (const hvnsim::Transaction &t : log)
        if (t.address == addressOf(model) && !t.read && !t.written.empty())
            QVERIFY2(t.written.front() == 0x03, qPrintable(QString::number(t.written.front(), 16)));
}

// A chip that answered nothing comes back at a read tick's first reads, holding the setting the
// page showed, so the tick's settings step reads its settings as a chip that answers again; then
// it restarts just before the telemetry block. The block's own word shows the preset, the tick's
// did not: the settings are read again, whatever made the settings step read before, and the
// peak and the blocks read again after them. No row is off the load, the dock shows the chip's
// power-up setting, the event log says once that the chip holds another setting; on the second
// generation, whose simulated chip scales both ranges alike, the order of the commands shows it.
void TestTickFailures::restartAfterTheSettingsStepOfAChipBack_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("setting");
    const QString limit = QStringLiteral("comboBox_currentLimitThreshold_deviceConfig");
    const QString range = QStringLiteral("comboBox_currentLimitRange_RegD9hDeviceSetup");
    QTest::newRow("hot-swap tick, QP7140 on \"46\"") << "QP7140" << limit;
    QTest::newRow("monitor tick, QP7310 on the other range") << "QP7310" << limit;
    QTest::newRow("second generation, QP7410 on the other range") << "QP7410" << range;
}

void TestTickFailures::restartAfterTheSettingsStepOfAChipBack()
{
    QFETCH(QString, model);
    QFETCH(QString, setting);
    const std::string chip = std::to_string(addressOf(model));
    QComboBox *combo = placeAtTheLoad(model, setting);
    QVERIFY(combo);
    const SampleSeries *rows = iinSeries(page);
    QVERIFY(rows);
    StderrCapture err;
    const int poweredUp = combo->currentIndex();
    QVERIFY(readOnTheOtherSetting(combo));

    QVERIFY(sim.inject("nack_addr addr=" + chip + " count=-1"));
    QVERIFY(tick("runDLL"));
    QVERIFY(tick("runDLL"));
    QVERIFY(sim.clearInjections());
    // The next tick's opening probe is refused, its diagnostic word answered.
    QVERIFY(sim.inject("nack_addr addr=" + chip + " count=1"));
    QVERIFY(sim.inject("reset addr=" + chip + " cmd=" + std::to_string(0xDA)));
    QVERIFY(sim.clearLog());
    w->textBrowser_log->clear();
    QVERIFY(tick("runDLL"));
    QVERIFY(scaledReadsFollowTheSettings(sim.transactions(), addressOf(model), 0xDA));
    QVERIFY(tick("runDLL"));
    err.text();

    QCOMPARE(combo->currentIndex(), poweredUp);
    QVERIFY(!rows->empty());
    for (const double row : *rows)
        QVERIFY2(qAbs(row - 5.0) <= 0.15, qPrintable(QString::number(row)));
    QVERIFY2(qAbs(currentShown() - 5.0) <= 0.15, qPrintable(QString::number(currentShown())));
    QVERIFY2(eventLog().filter(QStringLiteral("The device answers again")).size() == 1,
             qPrintable(eventLog().join('\n')));
    const QStringList told = eventLog().filter(QStringLiteral("! The chip holds another setting than the page showed"));
    QVERIFY2(told.size() == 1, qPrintable(eventLog().join('\n')));
}

// Whether the chip came back is a query, asked by several steps of one tick: a chip that answered
// nothing answers again within a pass, and each question, asked twice, gets the same answer, sends
// nothing, and leaves the return for the pass's own step, which still finds it and reads the
// chip's settings.
void TestTickFailures::askingWhetherTheChipCameBackChangesNothing()
{
    const std::string chip = std::to_string(addressOf(QStringLiteral("QP7140")));
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort, QStringLiteral("QP7140")));
    auto *p = dynamic_cast<hvn_1st_gen_common *>(page);
    QVERIFY(p);
    StderrCapture err;
    QVERIFY(sim.inject("nack_addr addr=" + chip + " count=-1"));
    QVERIFY(tick("runDLL"));
    QVERIFY(tick("runDLL"));
    QVERIFY(sim.clearInjections());
    // The pass's opening probe is refused; the chip answers the transfer after it.
    QVERIFY(sim.inject("nack_addr addr=" + chip + " count=1"));
    w->textBrowser_log->clear();
    {
        adapterPass::Pass pass(p->adapterLink, p->deviceHandle, adapterPass::Tick);
        const telemetryReads::TickAnswers answers(p->deviceHandle);
        QCOMPARE(PMBusProbeDevice(p->deviceHandle), 1);
        QVERIFY(sim.clearLog());

        const adapterPass::ChipReturn first = pass.chipReturn();
        const adapterPass::ChipReturn again = pass.chipReturn();
        QVERIFY(first.back);
        QCOMPARE(again.back, first.back);
        QCOMPARE(again.refusals, first.refusals);
        const adapterPass::ChipReturn sinceSettings = answers.chipReturnSinceSettings();
        QCOMPARE(answers.chipReturnSinceSettings().back, sinceSettings.back);
        QCOMPARE(answers.chipReturnSinceSettings().refusals, sinceSettings.refusals);
        QVERIFY(sim.transactions().empty());
        QVERIFY(eventLog().isEmpty());

        QVERIFY(pass.readSettingsAsChipCameBack(pass.chipReturn()));
    }
    err.text();
    QCOMPARE(eventLog().filter(QStringLiteral("The device answers again")).size(), 1);
}

// The chip powers off and on while the page is idle, and comes back on its power-up setting; then
// the user moves a current or power limit. The write's code depends on the setting: it is computed
// with the one the chip holds now, read first. The box, the event log and the chip agree on the
// limit: the chip's code reads as the value the box shows and the log says was set. The event log
// says once that the chip holds another setting, and the dock shows it. When the chip refuses the
// limit's command (its write and its read-back), the refusal puts back the user's change alone:
// the dock still shows the setting the chip holds.
void TestTickFailures::scaledWriteAfterAnIdleRestart_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("box");       // the limit's group box in the dock
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("quantity");  // the simulator's name for what the code measures
    QTest::addColumn<bool>("slider");       // else a value typed into the number box
    QTest::addColumn<bool>("refused");      // the chip refuses the limit's command byte
    const struct
    {
        const char *model, *what, *box;
        int command;
        const char *quantity;
    } limits[] = {{"QP7140", "input power warning", "groupBox_inputOverPowerWarning", 0xD4, "pin"},
                  {"QP7140", "input current warning", "groupBox_inputOverCurrentWarning", 0xD3, "iin"},
                  {"QP7310", "input power warning", "groupBox_inputOverPowerWarning", 0xD4, "pin"},
                  {"QP7410", "input current warning", "groupBox_inputOverCurrentWarning", 0x5D, "iin"}};
    for (const auto &l : limits)
        for (const bool slider : {true, false})
            QTest::addRow("%s, %s, %s", l.model, l.what, slider ? "slider" : "typed")
                << l.model << l.box << l.command << l.quantity << slider << false;
    for (const bool slider : {true, false})
        QTest::addRow("QP7140, input power warning, %s, refused", slider ? "slider" : "typed")
            << "QP7140" << "groupBox_inputOverPowerWarning" << 0xD4 << "pin" << slider << true;
}

void TestTickFailures::scaledWriteAfterAnIdleRestart()
{
    QFETCH(QString, model);
    QFETCH(QString, box);
    QFETCH(int, command);
    QFETCH(QString, quantity);
    QFETCH(bool, slider);
    QFETCH(bool, refused);
    const int address = addressOf(model);
    const std::string chip = std::to_string(address);
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort, model));
    QComboBox *combo = scaleCombo(model.startsWith(QLatin1String("QP74"))
                                      ? QStringLiteral("comboBox_currentLimitRange_RegD9hDeviceSetup")
                                      : QStringLiteral("comboBox_currentLimitThreshold_deviceConfig"));
    QVERIFY(combo);
    QWidget *dock = nullptr;
    onPage(page, [&](auto *p) { dock = p->deviceConfigDock; });
    QWidget *group = dock->findChild<QWidget *>(box);
    QVERIFY(group);
    auto *bar = group->findChild<QSlider *>(QStringLiteral("horizontalSlider"));
    auto *value = group->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox"));
    QVERIFY(bar && value);
    StderrCapture err;
    const int poweredUp = combo->currentIndex();
    combo->setCurrentIndex(poweredUp == 1 ? 0 : 1);
    QVERIFY(combo->currentIndex() != poweredUp);
    clearPeak();
    QVERIFY(sim.ok("RESET " + chip));
    const int powerUpCode = chipRegister(sim, address, command);
    if (refused)
        QVERIFY(sim.inject("nack_cmd addr=" + chip + " cmd=" + std::to_string(command) + " count=-1"));

    {
        ModalAnswerer boxes;
        if (slider) {
            bar->setValue(bar->value() > bar->minimum() + 10 ? bar->value() - 10 : bar->value() + 10);
        } else {
            // A value both settings can hold.
            value->setValue(std::round(value->value() * 4.0) / 10.0);
        }
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    err.text();

    QCOMPARE(combo->currentIndex(), poweredUp);
    if (refused) {
        QVERIFY(sim.clearInjections());
        QCOMPARE(chipRegister(sim, address, command), powerUpCode);
        QVERIFY2(eventLog().filter(QRegularExpression(QStringLiteral("^! PMBus.*WARN_LIMIT write failed: the chip refused \\S+ \\S+\\.$"))).size() == 1,
                 qPrintable(eventLog().join('\n')));
        QCOMPARE(eventLog().filter(QStringLiteral("! The chip holds another setting than the page showed")).size(), 1);
        return;
    }
    const int code = chipRegister(sim, address, command);
    QVERIFY(code >= 0);
    const std::string real = sim.command("REAL " + chip + " " + quantity.toStdString() + " " + std::to_string(code));
    QVERIFY2(real.compare(0, 3, "OK ") == 0, real.c_str());
    const double held = std::stod(real.substr(3));
    QVERIFY2(qAbs(value->value() - held) <= value->singleStep(),
             qPrintable(QStringLiteral("box %1, chip %2").arg(value->value()).arg(held)));
    const QStringList set = eventLog().filter(QRegularExpression(QStringLiteral("^>> PMBus.*WARN_LIMIT is set to ")));
    QVERIFY2(set.size() == 1, qPrintable(eventLog().join('\n')));
    const double logged = set.first().section(QStringLiteral(" is set to "), 1).toDouble();
    QVERIFY2(qAbs(logged - held) <= value->singleStep(),
             qPrintable(QStringLiteral("logged %1, chip %2").arg(logged).arg(held)));
    const QStringList told = eventLog().filter(QStringLiteral("! The chip holds another setting than the page showed"));
    QVERIFY2(told.size() == 1, qPrintable(eventLog().join('\n')));
}

// The chip powers off and on while the page is idle, and comes back on its power-up setting; then
// the user saves the state. The file records the setting the chip holds, read first, not the one
// the page last saw; the event log says once that the chip holds another setting.
void TestTickFailures::saveAfterAnIdleRestart_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("setting");
    QTest::newRow("QP7140 on \"46\"") << "QP7140" << "comboBox_currentLimitThreshold_deviceConfig";
    QTest::newRow("QP7310 on the other range") << "QP7310" << "comboBox_currentLimitThreshold_deviceConfig";
    QTest::newRow("QP7410 on the other range") << "QP7410" << "comboBox_currentLimitRange_RegD9hDeviceSetup";
}

void TestTickFailures::saveAfterAnIdleRestart()
{
    QFETCH(QString, model);
    QFETCH(QString, setting);
    const std::string chip = std::to_string(addressOf(model));
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort, model));
    QComboBox *combo = scaleCombo(setting);
    QVERIFY(combo);
    QString key;
    onPage(page, [&](auto *p) { key = p->comboBoxMap.key(combo); });
    QVERIFY2(!key.isEmpty(), "the setting is in the state file");
    StderrCapture err;
    const int poweredUp = combo->currentIndex();
    combo->setCurrentIndex(poweredUp == 1 ? 0 : 1);
    QVERIFY(combo->currentIndex() != poweredUp);
    clearPeak();
    QVERIFY(sim.ok("RESET " + chip));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("state.xml"));
    bool written = false;
    onPage(page, [&](auto *p) { written = p->writeStateFile(path); });
    QVERIFY(written);
    err.text();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    const QString element = QStringLiteral("<%1>%2</%1>").arg(key).arg(poweredUp);
    QVERIFY2(text.contains(element), qPrintable(text));
    QCOMPARE(combo->currentIndex(), poweredUp);
    const QStringList told = eventLog().filter(QStringLiteral("! The chip holds another setting than the page showed"));
    QVERIFY2(told.size() == 1, qPrintable(eventLog().join('\n')));
}

// The chip powers off and on between two input-energy readings of an idle page, and its
// configuration preset is cleared before the page reads it: only its sample count, gone back,
// tells. That is a restart, not a wrap of the count: the average starts afresh (nothing said of
// the sample interval), the page reads the chip's settings and shows them, and the event log says
// once that the chip holds another setting when it does. The next reading averages again.
void TestTickFailures::sampleCountGoneBackIsARestart_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("otherSetting");
    const QString limit = QStringLiteral("comboBox_currentLimitThreshold_deviceConfig");
    const QString range = QStringLiteral("comboBox_currentLimitRange_RegD9hDeviceSetup");
    QTest::newRow("QP7140I on \"46\"") << "QP7140I" << limit << true;
    QTest::newRow("QP7140I on its power-up setting") << "QP7140I" << limit << false;
    QTest::newRow("QP7410 on the other range") << "QP7410" << range << true;
    QTest::newRow("QP7410 on its power-up range") << "QP7410" << range << false;
}

void TestTickFailures::sampleCountGoneBackIsARestart()
{
    QFETCH(QString, model);
    QFETCH(QString, setting);
    QFETCH(bool, otherSetting);
    const std::string chip = std::to_string(addressOf(model));
    QComboBox *combo = placeAtTheLoad(model, setting);
    QVERIFY(combo);
    QVERIFY(logEnergy());
    StderrCapture err;
    const int poweredUp = combo->currentIndex();
    if (otherSetting)
        combo->setCurrentIndex(poweredUp == 1 ? 0 : 1);
    clearPeak();
    QVERIFY(tick("readEinEoutData"));
    QVERIFY(sim.ok("ADVANCE 0.5"));
    QVERIFY(tick("readEinEoutData"));
    QVERIFY(sim.ok("ADVANCE 0.5"));
    QVERIFY(tick("readEinEoutData"));
    QVERIFY2(newestEnergyAverages(), qPrintable(newestEnergyLine().join(',')));
    w->textBrowser_log->clear();

    QVERIFY(sim.ok("RESET " + chip));
    QVERIFY(sim.ok("CLEARFAULTS " + chip));
    QVERIFY(sim.ok("ADVANCE 0.3"));
    QVERIFY(tick("readEinEoutData"));
    QVERIFY2(!newestEnergyAverages(), qPrintable(newestEnergyLine().join(',')));
    QCOMPARE(combo->currentIndex(), poweredUp);
    QVERIFY(sim.ok("ADVANCE 0.5"));
    QVERIFY(tick("readEinEoutData"));
    QVERIFY2(newestEnergyAverages(), qPrintable(newestEnergyLine().join(',')));
    QVERIFY(tick("runDLL"));
    err.text();

    QCOMPARE(eventLog().filter(QStringLiteral("too long")), QStringList());
    const QStringList told = eventLog().filter(QStringLiteral("! The chip holds another setting than the page showed"));
    QVERIFY2(told.size() == (otherSetting ? 1 : 0), qPrintable(eventLog().join('\n')));
    if (otherSetting)
        QVERIFY2(told.first().contains(QStringLiteral("sample count went back")), qPrintable(told.first()));
    QCOMPARE(holdsOldRecords(), otherSetting);
    QVERIFY2(qAbs(currentShown() - 5.0) <= 0.15, qPrintable(QString::number(currentShown())));
}

// The chip powers off and on while the page only samples its input energy (no read tick runs,
// so nothing reads the preset it latched), and the user then starts the average afresh before the
// next reading: a new sample interval, or the EIN box off and on. The meter's readings are gone,
// but the sample count that went back still tells the restart: the page reads the chip's settings
// and follows them, the event log says so once, and no average is converted in the setting the
// chip no longer holds.
void TestTickFailures::restartBeforeTheAverageStartsAfresh_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("action");
    const QString limit = QStringLiteral("comboBox_currentLimitThreshold_deviceConfig");
    const QString range = QStringLiteral("comboBox_currentLimitRange_RegD9hDeviceSetup");
    for (const QString &action : {QStringLiteral("sample interval"), QStringLiteral("EIN off and on")}) {
        QTest::addRow("QP7140I, %s", qPrintable(action)) << "QP7140I" << limit << action;
        QTest::addRow("QP7410, %s", qPrintable(action)) << "QP7410" << range << action;
    }
}

void TestTickFailures::restartBeforeTheAverageStartsAfresh()
{
    QFETCH(QString, model);
    QFETCH(QString, setting);
    QFETCH(QString, action);
    const std::string chip = std::to_string(addressOf(model));
    QComboBox *combo = placeAtTheLoad(model, setting);
    QVERIFY(combo);
    QVERIFY(logEnergy());
    StderrCapture err;
    const int poweredUp = combo->currentIndex();
    combo->setCurrentIndex(poweredUp == 1 ? 0 : 1);
    clearPeak();
    QVERIFY(tick("readEinEoutData"));
    QVERIFY(sim.ok("ADVANCE 0.5"));
    QVERIFY(tick("readEinEoutData"));
    QVERIFY2(newestEnergyAverages(), qPrintable(newestEnergyLine().join(',')));
    // The load's power, as the page converts it in the setting the chip holds.
    const double load = newestEnergyLine().last().toDouble();
    QVERIFY(load > 1.0);
    w->textBrowser_log->clear();

    QVERIFY(sim.ok("RESET " + chip));
    QVERIFY(sim.ok("ADVANCE 0.3"));
    if (action == QLatin1String("sample interval")) {
        onPage(page, [](auto *p) {
            QDoubleSpinBox *interval = p->deviceConfigDock->doubleSpinBox_einEoutSampleRate;
            interval->setValue(interval->value() + 0.5);
            p->einTimer.stop();
        });
    } else {
        QVERIFY(logEnergy());
    }
    for (int i = 0; i < 3; ++i) {
        QVERIFY(tick("readEinEoutData"));
        QCOMPARE(combo->currentIndex(), poweredUp);
        if (i > 0) {
            QVERIFY2(newestEnergyAverages(), qPrintable(newestEnergyLine().join(',')));
            const double watts = newestEnergyLine().last().toDouble();
            QVERIFY2(qAbs(watts - load) <= 0.03 * load, qPrintable(newestEnergyLine().join(',')));
        }
        QVERIFY(sim.ok("ADVANCE 0.5"));
    }
    err.text();

    const QStringList told = eventLog().filter(QStringLiteral("! The chip holds another setting than the page showed"));
    QVERIFY2(told.size() == 1, qPrintable(eventLog().join('\n')));
    QVERIFY2(told.first().contains(QStringLiteral("sample count went back")), qPrintable(told.first()));
}

// A chip that answered nothing comes back partway through a tick, its power-up setting another
// than the page held, and its configuration preset cleared: the tick's opening probe is refused,
// and so are the next `refused` transfers. One that answers the tick's first reads has its
// settings read before the reads they scale: the tick's current is the load's. One that answers
// only after them has its settings read at once, and the tick's current and power, decoded with
// the setting the page held, are dropped: no value shown, no row; the next tick reads the load.
void TestTickFailures::chipBackAfterTheOpeningProbe_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("refused");  // the transfers refused from the tick's opening probe on
    QTest::addColumn<bool>("dropped");
    const QString limit = QStringLiteral("comboBox_currentLimitThreshold_deviceConfig");
    const QString range = QStringLiteral("comboBox_currentLimitRange_RegD9hDeviceSetup");
    // The hot-swap and monitor ticks read the diagnostic word and STATUS_INPUT before their
    // settings step, the second generation STATUS_IOUT too.
    QTest::newRow("hot-swap tick, back after the probe") << "QP7140" << limit << 1 << false;
    QTest::newRow("hot-swap tick, back after the status reads") << "QP7140" << limit << 3 << true;
    QTest::newRow("monitor tick, back after the probe") << "QP7310" << limit << 1 << false;
    QTest::newRow("monitor tick, back after the status reads") << "QP7310" << limit << 3 << true;
    QTest::newRow("second generation, back after the probe") << "QP7410" << range << 1 << false;
    QTest::newRow("second generation, back after the status reads") << "QP7410" << range << 4 << true;
}

void TestTickFailures::chipBackAfterTheOpeningProbe()
{
    QFETCH(QString, model);
    QFETCH(QString, setting);
    QFETCH(int, refused);
    QFETCH(bool, dropped);
    const std::string chip = std::to_string(addressOf(model));
    QComboBox *combo = placeAtTheLoad(model, setting);
    QVERIFY(combo);
    const SampleSeries *rows = iinSeries(page);
    QVERIFY(rows);
    StderrCapture err;
    const int poweredUp = combo->currentIndex();
    combo->setCurrentIndex(poweredUp == 1 ? 0 : 1);
    QVERIFY(tick("runDLL"));
    QVERIFY2(qAbs(currentShown() - 5.0) < 0.15, qPrintable(QString::number(currentShown())));

    QVERIFY(sim.inject("nack_addr addr=" + chip + " count=-1"));
    QVERIFY(tick("runDLL"));
    QVERIFY(tick("runDLL"));
    QVERIFY(sim.ok("RESET " + chip));
    QVERIFY(sim.ok("CLEARFAULTS " + chip));
    QVERIFY(sim.clearInjections());
    QVERIFY(sim.inject("nack_addr addr=" + chip + " count=" + std::to_string(refused)));
    w->textBrowser_log->clear();
    const std::size_t before = rows->size();
    QVERIFY(tick("runDLL"));

    QCOMPARE(combo->currentIndex(), poweredUp);
    if (dropped) {
        QCOMPARE(rows->size(), before);
        QCOMPARE(currentShown(), -1.0);
        QVERIFY(tick("runDLL"));
    }
    err.text();
    QCOMPARE(rows->size(), before + 1);
    QVERIFY2(qAbs(rows->back() - 5.0) <= 0.15, qPrintable(QString::number(rows->back())));
    QVERIFY2(qAbs(currentShown() - 5.0) <= 0.15, qPrintable(QString::number(currentShown())));
    QCOMPARE(peakShown(), QStringLiteral("PEAK PIN: -----"));
    const QStringList back = eventLog().filter(QStringLiteral("The device answers again"));
    QVERIFY2(back.size() == 1, qPrintable(eventLog().join('\n')));
    QVERIFY2(back.first().contains(QStringLiteral("otherwise than the page held them")), qPrintable(back.first()));
}

// Unplace, the chip's setting changed while it is not placed, and the same chip placed again in
// the run: what it recorded under the setting it was last seen on (its peak) is no measurement
// under the new one, and the event log says so once. Placed again on the same setting, the peak
// stays a measurement.
void TestTickFailures::placedAgainOnAnotherSetting_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("first");   // DEVICE_SETUP at the first placement
    QTest::addColumn<int>("second");  // and at the second
    QTest::addColumn<bool>("otherSetting");
    QTest::newRow("QP7140, Pin Cfg. 25 to 46") << "QP7140" << 0x00 << 0x1C << true;
    QTest::newRow("QP7140, Pin Cfg. 25 to 25") << "QP7140" << 0x00 << 0x06 << false;
    QTest::newRow("QP7140I, Pin Cfg. 25 to 46") << "QP7140I" << 0x00 << 0x1C << true;
    QTest::newRow("QP7310, 30 to 60") << "QP7310" << 0x00 << 0x10 << true;
    QTest::newRow("QP7410, the other range") << "QP7410" << 0x00 << 0x10 << true;
}

void TestTickFailures::placedAgainOnAnotherSetting()
{
    QFETCH(QString, model);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(bool, otherSetting);
    const std::string chip = std::to_string(addressOf(model));
    QVERIFY(sim.ok("OP " + chip + " vin=12 iload=5"));
    QVERIFY(sim.ok("SET " + chip + " 0xD9 " + std::to_string(first)));
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort, model));
    clearPeak();
    StderrCapture err;
    stopAndRun();
    QVERIFY(tick("runDLL"));
    QVERIFY2(QRegularExpression(QStringLiteral("^PEAK PIN: [0-9.]+W$")).match(peakShown()).hasMatch(),
             qPrintable(peakShown()));
    QVERIFY(QMetaObject::invokeMethod(page, "stopReadBoard", Qt::DirectConnection));

    delete page;
    page = nullptr;
    PMBusClose(nullptr, handle);
    handle = -1;
    QVERIFY(sim.ok("SET " + chip + " 0xD9 " + std::to_string(second)));
    w->textBrowser_log->clear();
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort, model, true));
    QVERIFY(tick("runDLL"));
    QVERIFY(tick("runDLL"));
    err.text();

    const QStringList told =
        eventLog().filter(QStringLiteral("! The chip holds another setting than when it was last placed in this run"));
    QVERIFY2(told.size() == (otherSetting ? 1 : 0), qPrintable(eventLog().join('\n')));
    QCOMPARE(holdsOldRecords(), otherSetting);
    if (otherSetting)
        QCOMPARE(peakShown(), QStringLiteral("PEAK PIN: -----"));
    else
        QVERIFY2(QRegularExpression(QStringLiteral("^PEAK PIN: [0-9.]+W$")).match(peakShown()).hasMatch(),
                 qPrintable(peakShown()));
}

// A setting the chip refused once is a setting the page did not know then, not another one:
// at a placement between two that read it, or at a read tick after the chip said it was preset.
// Read again on the setting the page last knew, with nothing written to it meanwhile, the chip's
// peak is its measurement under that setting, and is shown. Read again on another one (set
// meanwhile by another tool), it is not, and the event log says why, once.
void TestTickFailures::settingUnreadOnceIsNoChange_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("refused");  // the register the chip refuses once
    QTest::addColumn<QString>("when"); // at the middle placement, or at a tick
    QTest::addColumn<int>("other");    // what that register holds when read again; -1: as before
    const struct
    {
        const char *model;
        int refused;
        const char *name;
        int other;
    } settings[] = {{"QP7410", 0x38, "IOUT_CAL_GAIN", 0x61A8},
                    {"QP7410", 0xD9, "DEVICE_SETUP", 0x10},
                    {"QP7140", 0xD9, "DEVICE_SETUP", 0x1C},
                    {"QP7310", 0xD9, "DEVICE_SETUP", 0x10}};
    for (const auto &s : settings)
        for (const char *when : {"placement", "tick"}) {
            QTest::addRow("%s, %s at a %s", s.model, s.name, when) << s.model << s.refused << when << -1;
            QTest::addRow("%s, %s at a %s, then another", s.model, s.name, when)
                << s.model << s.refused << when << s.other;
        }
}

void TestTickFailures::settingUnreadOnceIsNoChange()
{
    QFETCH(QString, model);
    QFETCH(int, refused);
    QFETCH(QString, when);
    QFETCH(int, other);
    const int address = addressOf(model);
    const std::string chip = std::to_string(address);
    const auto unplace = [&] {
        QVERIFY(QMetaObject::invokeMethod(page, "stopReadBoard", Qt::DirectConnection));
        delete page;
        page = nullptr;
        PMBusClose(nullptr, handle);
        handle = -1;
    };
    const std::string refuseOnce = "nack_cmd addr=" + chip + " cmd=" + std::to_string(refused) + " count=1";
    const QRegularExpression measured(QStringLiteral("^PEAK PIN: ([0-9.]+)W$"));
    QVERIFY(sim.ok("OP " + chip + " vin=12 iload=5"));
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort, model));
    clearPeak();
    StderrCapture err;
    stopAndRun();
    QVERIFY(tick("runDLL"));
    QVERIFY2(measured.match(peakShown()).hasMatch(), qPrintable(peakShown()));

    if (when == QLatin1String("placement")) {
        unplace();
        QVERIFY(sim.inject(refuseOnce));
        QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort, model, true));
        unplace();
        QVERIFY(sim.clearInjections());
        if (other >= 0)
            QVERIFY(sim.ok("SET " + chip + " " + std::to_string(refused) + " " + std::to_string(other)));
        QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort, model, true));
        stopAndRun();
    } else {
        // The chip says it loaded its settings: the tick reads them, and the one refused is unknown
        // (also to the check after the tick's CLEAR_FAULTS).
        QVERIFY(sim.inject("nack_cmd addr=" + chip + " cmd=" + std::to_string(refused) + " count=-1"));
        QVERIFY(sim.raiseFault(address, "config_preset", "latch"));
        QVERIFY(tick("runDLL"));
        QCOMPARE(peakShown(), QStringLiteral("PEAK PIN: -----"));
        QVERIFY(sim.clearInjections());
        if (other >= 0)
            QVERIFY(sim.ok("SET " + chip + " " + std::to_string(refused) + " " + std::to_string(other)));
    }
    QVERIFY(tick("runDLL"));
    QVERIFY(tick("runDLL"));
    err.text();

    const QStringList told = eventLog().filter(QStringLiteral("! The chip holds another setting than"));
    if (other < 0) {
        const QRegularExpressionMatch peak = measured.match(peakShown());
        QVERIFY2(peak.hasMatch() && qAbs(peak.captured(1).toDouble() - 60.0) <= 3.0,
                 qPrintable(peakShown() + '\n' + eventLog().join('\n')));
        QVERIFY(!holdsOldRecords());
        QVERIFY2(told.isEmpty(), qPrintable(told.join('\n')));
    } else {
        QCOMPARE(peakShown(), QStringLiteral("PEAK PIN: -----"));
        QVERIFY(holdsOldRecords());
        QVERIFY2(told.size() == 1, qPrintable(eventLog().join('\n')));
    }
    // Not a byte was written to the chip's settings: its CLEAR_FAULTS and CLEAR_PIN_PEAK alone.
    for (const hvnsim::Transaction &t : sim.transactions())
        if (t.address == address && !t.read && !t.written.empty())
            QVERIFY2(t.written.front() == 0x03 || t.written.front() == 0xD6,
                     qPrintable(QString::number(t.written.front(), 16)));
}

// A warning makes the read tick send CLEAR_FAULTS, after which the page checks that the chip still
// holds the setting it computes with. Found the same, the check is made: the quiet ticks after the
// warning is gone read no register of the scale, as the ticks before it did not.
void TestTickFailures::checkAfterAWarningIsMadeOnce_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QList<int>>("scale");  // the registers the check reads
    QTest::newRow("hot-swap tick, QP7140") << "QP7140" << QList<int>{0xD9};
    QTest::newRow("monitor tick, QP7310") << "QP7310" << QList<int>{0xD9};
    QTest::newRow("second generation, QP7410") << "QP7410" << QList<int>{0xD9, 0x38};
}

void TestTickFailures::checkAfterAWarningIsMadeOnce()
{
    QFETCH(QString, model);
    QFETCH(QList<int>, scale);
    const int address = addressOf(model);
    const auto scaleReads = [&] {
        int reads = 0;
        for (const hvnsim::Transaction &t : sim.transactions())
            reads += t.address == address && t.read && !t.written.empty() && scale.contains(t.written.front());
        return reads;
    };
    QVERIFY(sim.ok("OP " + std::to_string(address) + " vin=12 iload=5"));
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort, model));
    StderrCapture err;
    QVERIFY(tick("runDLL"));
    QVERIFY(sim.clearLog());
    QVERIFY(tick("runDLL"));
    QCOMPARE(scaleReads(), 0);

    QVERIFY(sim.raiseFault(address, "ot_warn", "latch"));
    QVERIFY(sim.clearLog());
    QVERIFY(tick("runDLL"));
    // The tick's CLEAR_FAULTS, and the check after it.
    const std::vector<hvnsim::Transaction> warned = sim.transactions();
    QVERIFY(std::any_of(warned.begin(), warned.end(), [&](const hvnsim::Transaction &t) {
        return t.address == address && !t.read && t.written == std::vector<uint8_t>{0x03};
    }));
    QCOMPARE(scaleReads(), scale.size());

    QVERIFY(sim.clearLog());
    for (int i = 0; i < 3; ++i)
        QVERIFY(tick("runDLL"));
    err.text();
    QCOMPARE(scaleReads(), 0);
    QCOMPARE(eventLog().filter(QStringLiteral("! The chip holds another setting")).size(), 0);
}

QTEST_MAIN(TestTickFailures)
#include "tst_tick_failures.moc"
