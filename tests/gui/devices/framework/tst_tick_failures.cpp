// What a device page's timer ticks do and tell when the bus fails them, on real chip pages of
// both generations: an adapter that stops answering costs each tick one transaction (the
// stand-in Aardvark counts the calls it leaves unanswered, the scripted FT2232 the transactions
// it is sent), the event log hears once that the connection is lost (naming the adapter and
// what brings it back) and once that it answers again; the input-energy average goes on across
// an outage of a chip that kept counting; a run of refusals is counted whole; an outage that
// begins partway through a tick is named whole; a CLEAR_FAULTS the chip refuses and a pin-demo
// sample that cannot be taken are told once per run of them; a single refused transfer is a
// failed transfer, no absence of the chip.
#include "ModalAnswerer.h"
#include "OutageBench.h"
#include "QP7310StackedWidget.h"
#include "ScriptedD2xx.h"
#include "StderrCapture.h"
#include "WidgetPinDemoPage.h"
#include "groupBoxBBTelemetry.h"
#include "groupBoxOutputControl.h"
#include "groupBoxRegisterLimit.h"
#include "groupBoxTelemetry.h"
#include "hvn_1st_gen_common.h"
#include "hvn_1st_gen_hotSwap.h"
#include "hvn_2nd_gen_common.h"
#include "sim_launcher.h"
#include "telemetryDataLog.h"

#include <PMBusLib.h>

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include <algorithm>
#include <string>

using pagetest::greyedText;
using pagetest::onPage;

class TestTickFailures : public QObject, private pagetest::OutageBench
{
    Q_OBJECT

private slots:
    void initTestCase() { startBench(); }
    void cleanupTestCase() { stopBench(); }
    void init() { resetBench(); }
    void cleanup() { closeOutageBench(); }

    void silentAardvarkCostsATickOneCall_data();
    void silentAardvarkCostsATickOneCall();
    void silentFt2232CostsATickOneTransaction_data();
    void silentFt2232CostsATickOneTransaction();
    void energyAverageAcrossAnAdapterOutage_data();
    void energyAverageAcrossAnAdapterOutage();
    void refusalsAreCountedWhole_data();
    void refusalsAreCountedWhole();
    void outageFromWithinATickIsNamedWhole_data();
    void outageFromWithinATickIsNamedWhole();
    void refusedClearFaultsIsToldOnce_data();
    void refusedClearFaultsIsToldOnce();
    void pinDemoWithoutTheBurstIsToldOnce();
    void singleRefusalIsAFailedTransfer_data();
    void singleRefusalIsAFailedTransfer();
};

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
    QVERIFY(loadChip(PMBusHostAdapter_AARDVARK, model));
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
        QVERIFY(loadChip(PMBusHostAdapter_AARDVARK, model));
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

QTEST_MAIN(TestTickFailures)
#include "tst_tick_failures.moc"
