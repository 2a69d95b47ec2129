// The alert line on real chip pages of both generations, through the stand-in Aardvark (the one
// adapter through which a test sees the line and drives the chips' faults from inside the
// program): a held alert adds a bounded number of lines to the event log, however long it holds,
// and whatever condition holds it; a black box that changes, and an alert that comes back, are
// printed again; how long it held is told once. An alert line that cannot be read is told once
// per run of failures; the register page at rest restyles no lamp; the Time-Aligned Demo does
// not run on an adapter without the FT2232's burst and says why on the page; going from the
// register page to the demo says once that reading stopped. Nothing here waits on a clock.
#include "EventCounter.h"
#include "ScriptedD2xx.h"
#include "StderrCapture.h"
#include "TickBench.h"
#include "WidgetPinDemoPage.h"
#include "groupBoxSmbaPGoodInterrupts.h"
#include "hvn_1st_gen_common.h"
#include "hvn_2nd_gen_common.h"
#include "sim_launcher.h"

#include <PMBusLib.h>

#include <QAction>
#include <QLabel>
#include <QMetaObject>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <string>

namespace {

const char *const board = "QP7140@0x40,QP7310@0x44,QP7320@0x45,QP7410@0x46";

using pagetest::onPage;

bool control(const std::string &line)
{
    return hvnsim::aardvarkControl(line).compare(0, 2, "OK") == 0;
}

bool fault(const QString &model, const QString &name, const char *mode)
{
    const std::string chip = std::to_string(pagetest::allChipsAddress(model));
    return control("FAULT " + chip + " " + name.toStdString() + " " + mode);
}

const QString smbaLine = QStringLiteral(">> SMBA BAR returned value: 0");
const QString recordStart = QStringLiteral(" ----- Black Box Read Section starts ----- ");
const QString heldBack = QStringLiteral(">> SMBA BAR stays low with the same black box: it is printed again when "
                                        "it changes or the alert comes back.");

} // namespace

class TestAlertLog : public QObject, private pagetest::TickBench
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void heldConditionAddsNoLines_data();
    void heldConditionAddsNoLines();
    void changedBlackBoxIsPrinted_data();
    void changedBlackBoxIsPrinted();
    void stopEndsTheHold_data();
    void stopEndsTheHold();
    void unreadAlertLineIsToldOnce_data();
    void unreadAlertLineIsToldOnce();
    void registerPageAtRestRestylesNoLamp_data();
    void registerPageAtRestRestylesNoLamp();
    void pinDemoRunsOnlyWithTheBurst_data();
    void pinDemoRunsOnlyWithTheBurst();
    void readingStopIsToldOnceAcrossPages_data();
    void readingStopIsToldOnceAcrossPages();

private:
    // The model's page on the adapter's port 0 (the stand-in Aardvark unless a test says).
    bool place(const QString &model, PMBusHostAdapterKind kind = PMBusHostAdapter_AARDVARK)
    {
        return TickBench::place(kind, 0, model);
    }
};

void TestAlertLog::initTestCase()
{
    openTrace();
    standIn.load(board, true);
    QCOMPARE(hvn_aardvark_load_status(), int(AA_OK));
}

void TestAlertLog::cleanupTestCase()
{
    standIn.unload();
    closeTrace();
}

void TestAlertLog::init()
{
    QVERIFY(control("RESET"));
    QVERIFY(control("CLEARFAULTS"));
    QVERIFY(control("CLEAR"));
    openWindow();
}

void TestAlertLog::cleanup()
{
    closeBench();
    d2xx.reset();
}

// A condition that stays active holds the alert for as long as the user lets it: the first ticks
// tell it, two hundred more add nothing. Every condition the chips know, on each kind of page;
// one that sets no alert on a chip must not fill the log either. Once the condition goes, the
// release is told once, with the number of reads it held for.
void TestAlertLog::heldConditionAddsNoLines_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("condition");
    const QStringList conditions = {"cb_fault",      "comm_fault",   "ot_fault",        "iin_oc_fault",
                                    "vin_ov_fault",  "vin_uv_fault", "config_preset",   "fet_short",
                                    "timer_latch_off", "ot_warn",    "pgood_bar",       "vin_ov_warn",
                                    "vin_uv_warn",   "iin_oc_warn",  "pin_op_warn",     "vout_uv_warn",
                                    "aux_ov_warn",   "aux_uv_warn"};
    for (const char *model : {"QP7140", "QP7310", "QP7320", "QP7410"})
        for (const QString &condition : conditions)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(model, condition))) << QString(model) << condition;
}

void TestAlertLog::heldConditionAddsNoLines()
{
    QFETCH(QString, model);
    QFETCH(QString, condition);
    QVERIFY(place(model));
    QVERIFY(fault(model, condition, "on"));

    StderrCapture err;
    for (int i = 0; i < 3; ++i)
        QVERIFY(tick());
    const QStringList first = eventLog();
    for (int i = 0; i < 200; ++i)
        QVERIFY(tick());
    QStringList told = eventLog();
    QVERIFY2(told == first, qPrintable(told.mid(first.size()).join('\n')));

    // An asserted line: one record, and once that it stays the same.
    const bool asserted = told.contains(smbaLine);
    QCOMPARE(told.count(smbaLine), asserted ? 1 : 0);
    QCOMPARE(told.count(recordStart), asserted ? 1 : 0);
    QCOMPARE(told.count(heldBack), asserted ? 1 : 0);

    QVERIFY(fault(model, condition, "off"));
    QVERIFY(tick());
    QVERIFY(tick());
    err.text();
    const QStringList after = logSince(told.size());
    const QRegularExpression released(QStringLiteral("^>> SMBA BAR released: it was low for \\d+\\.\\d s \\(203 reads\\)\\.$"));
    QCOMPARE(after.filter(released).size(), asserted ? 1 : 0);
    QVERIFY2(after.filter(QStringLiteral("SMBA")).size() == (asserted ? 1 : 0), qPrintable(after.join('\n')));
}

// While the alert holds, a record with another diagnostic word is news and is printed, after
// its own SMBA line; the same word again is not. Once released, the alert coming back prints its
// record, even one the same as before.
void TestAlertLog::changedBlackBoxIsPrinted_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("firstWord");
    QTest::addColumn<QString>("secondWord");
    QTest::newRow("hot-swap page") << "QP7140" << "BB_DIAGNOSTIC_WORD: 400" << "BB_DIAGNOSTIC_WORD: 1400";
    QTest::newRow("monitor page") << "QP7310" << "BB_DIAGNOSTIC_WORD: 0x400" << "BB_DIAGNOSTIC_WORD: 0x1400";
    QTest::newRow("second generation") << "QP7410" << "BB_DIAGNOSTIC_WORD: 0x400"
                                       << "BB_DIAGNOSTIC_WORD: 0x1400";
}

void TestAlertLog::changedBlackBoxIsPrinted()
{
    QFETCH(QString, model);
    QFETCH(QString, firstWord);
    QFETCH(QString, secondWord);
    QVERIFY(place(model));
    StderrCapture err;

    QVERIFY(fault(model, "ot_warn", "on"));
    for (int i = 0; i < 5; ++i)
        QVERIFY(tick());
    QVERIFY(fault(model, "vin_ov_warn", "on"));
    for (int i = 0; i < 5; ++i)
        QVERIFY(tick());
    QStringList told = eventLog();
    QCOMPARE(told.filter(QStringLiteral("BB_DIAGNOSTIC_WORD")), QStringList({firstWord, secondWord}));
    QCOMPARE(told.count(smbaLine), 2);
    QCOMPARE(told.count(recordStart), 2);
    // Each record follows its SMBA line.
    for (int at = told.indexOf(smbaLine); at >= 0; at = told.indexOf(smbaLine, at + 1))
        QCOMPARE(told.value(at + 1), recordStart);

    // Released, then back with the first condition alone: its record again.
    QVERIFY(fault(model, "ot_warn", "off"));
    QVERIFY(fault(model, "vin_ov_warn", "off"));
    QVERIFY(tick());
    QVERIFY(tick());
    const int mark = eventLog().size();
    QVERIFY(fault(model, "ot_warn", "on"));
    QVERIFY(tick());
    QVERIFY(tick());
    err.text();
    told = logSince(mark);
    QCOMPARE(told.filter(QStringLiteral("BB_DIAGNOSTIC_WORD")), QStringList({firstWord}));
    QCOMPARE(told.count(smbaLine), 1);
    QCOMPARE(eventLog().filter(QStringLiteral(">> SMBA BAR released: it was low for ")).size(), 1);
}

// Stopping while the alert holds ends the hold: the event log hears how long it held, and the
// next run prints its record again.
void TestAlertLog::stopEndsTheHold_data()
{
    QTest::addColumn<QString>("model");
    QTest::newRow("hot-swap page") << "QP7140";
    QTest::newRow("monitor page") << "QP7320";
    QTest::newRow("second generation") << "QP7410";
}

void TestAlertLog::stopEndsTheHold()
{
    QFETCH(QString, model);
    QVERIFY(place(model));
    StderrCapture err;
    QVERIFY(fault(model, "ot_warn", "on"));
    for (int i = 0; i < 4; ++i)
        QVERIFY(tick());
    QVERIFY(QMetaObject::invokeMethod(page, "stopReadBoard", Qt::DirectConnection));
    QStringList told = eventLog();
    QVERIFY2(told.size() >= 2, qPrintable(told.join('\n')));
    const QRegularExpression stillLow(
        QStringLiteral("^>> SMBA BAR is still low as reading stops: it has been low for \\d+\\.\\d s \\(4 reads\\)\\.$"));
    QVERIFY2(told.at(told.size() - 2).contains(stillLow), qPrintable(told.join('\n')));
    QCOMPARE(told.last(), QStringLiteral(">> Reading data stopped."));

    QVERIFY(tick());
    err.text();
    told = logSince(told.size());
    QCOMPARE(told.mid(0, 2), QStringList({smbaLine, recordStart}));
}

// The alert line read fails for three ticks: the event log hears it once, with the adapter's
// reason, and once that it is read again. The line says what the page does meanwhile: the SMBA
// lamp is grey; the tick's other reads go on, their read-outs and lamps current.
void TestAlertLog::unreadAlertLineIsToldOnce_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("fails");
    QTest::addColumn<QString>("again");
    const QString tickFails = QStringLiteral("! SMBA line read failed (GPIO not available); the SMBA lamp is shown "
                                             "grey and an alert prints no black box until it succeeds again; the "
                                             "other read-outs and lamps read on.");
    const QString tickAgain = QStringLiteral(">> SMBA line read succeeds again.");
    const QString pageFails = QStringLiteral("! Register page alert-line read failed (GPIO not available); its SMBA "
                                             "and PGOOD lamps are shown grey until it succeeds again.");
    const QString pageAgain = QStringLiteral(">> Register page alert-line read succeeds again.");
    QTest::newRow("hot-swap read tick") << "QP7140" << "runDLL" << tickFails << tickAgain;
    QTest::newRow("monitor read tick") << "QP7310" << "runDLL" << tickFails << tickAgain;
    QTest::newRow("second-generation read tick") << "QP7410" << "runDLL" << tickFails << tickAgain;
    QTest::newRow("first-generation register page") << "QP7140" << "registerPageLoop" << pageFails << pageAgain;
    QTest::newRow("second-generation register page") << "QP7410" << "registerPageLoop" << pageFails << pageAgain;
}

void TestAlertLog::unreadAlertLineIsToldOnce()
{
    QFETCH(QString, model);
    QFETCH(QString, slot);
    QFETCH(QString, fails);
    QFETCH(QString, again);
    QVERIFY(place(model));
    const QByteArray name = slot.toLatin1();
    StderrCapture err;
    QVERIFY(tick(name.constData()));
    const int mark = eventLog().size();

    // On the read tick, the chip pulls the line low meanwhile: unseen, it prints no black box.
    const bool readTick = slot == QLatin1String("runDLL");
    if (readTick)
        QVERIFY(fault(model, "ot_warn", "on"));
    QVERIFY(control("INJECT line_read count=3"));
    for (int i = 0; i < 3; ++i)
        QVERIFY(tick(name.constData()));
    QStringList told = logSince(mark);
    QCOMPARE(told, QStringList{fails});
    if (readTick) {
        bool smbaCurrent = true, ovCurrent = false;
        QString vin;
        onPage(page, [&](auto *p) {
            smbaCurrent = p->toolButton_smba->isEnabled();
            ovCurrent = p->toolButton_ov->isEnabled() && p->label_ov->isEnabled();
            vin = p->label_vin->text();
        });
        QVERIFY(!smbaCurrent);
        QVERIFY(ovCurrent);
        QVERIFY2(vin.contains(QRegularExpression(QStringLiteral("\\d"))), qPrintable(vin));
    }

    QVERIFY(tick(name.constData()));
    QVERIFY(tick(name.constData()));
    err.text();
    told = logSince(mark);
    // Seen again, the alert is what it always is: its line and its black box.
    if (readTick)
        QCOMPARE(told.mid(0, 4), QStringList({fails, again, smbaLine, recordStart}));
    else
        QCOMPARE(told, QStringList({fails, again}));
}

// At rest (nothing changes on the lines) the register page's timer reads the two lines ten times
// a second and restyles no lamp; a line that changes restyles its own lamp, once.
void TestAlertLog::registerPageAtRestRestylesNoLamp_data()
{
    QTest::addColumn<QString>("model");
    QTest::newRow("first generation") << "QP7140";
    QTest::newRow("second generation") << "QP7410";
}

void TestAlertLog::registerPageAtRestRestylesNoLamp()
{
    QFETCH(QString, model);
    QVERIFY(place(model));
    QVERIFY(tick("gotoRegisterPage"));
    stopTimers();
    QVERIFY(tick("registerPageLoop"));

    groupBoxSmbaPGoodInterrupts *lamps = nullptr;
    onPage(page, [&lamps](auto *p) { lamps = p->groupBox_interrupts; });
    QVERIFY(lamps);
    EventCounter smba(QEvent::StyleChange);
    EventCounter powerGood(QEvent::StyleChange);
    lamps->label_smba->installEventFilter(&smba);
    lamps->label_powerGood->installEventFilter(&powerGood);

    for (int i = 0; i < 100; ++i)
        QVERIFY(tick("registerPageLoop"));
    QCOMPARE(smba.count, 0);
    QCOMPARE(powerGood.count, 0);

    QVERIFY(fault(model, "ot_warn", "on"));
    for (int i = 0; i < 10; ++i)
        QVERIFY(tick("registerPageLoop"));
    QVERIFY(smba.count > 0);
    const int restyled = smba.count;
    QCOMPARE(lamps->label_smba->styleSheet(), QStringLiteral("background-color: rgb(255, 0, 0);"));
    QCOMPARE(powerGood.count, 0);
    for (int i = 0; i < 10; ++i)
        QVERIFY(tick("registerPageLoop"));
    QCOMPARE(smba.count, restyled);
}

// The demo compares samples only the FT2232 takes in one burst: on the Aardvark it does not run,
// its Restart Sampling stays disabled, and the page says why; on the FT2232 it runs.
void TestAlertLog::pinDemoRunsOnlyWithTheBurst_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("runs");
    QTest::newRow("Aardvark, first generation") << "QP7140" << int(PMBusHostAdapter_AARDVARK) << false;
    QTest::newRow("Aardvark, second generation") << "QP7410" << int(PMBusHostAdapter_AARDVARK) << false;
    QTest::newRow("FT2232") << "QP7140" << int(PMBusHostAdapter_FT2232) << true;
}

void TestAlertLog::pinDemoRunsOnlyWithTheBurst()
{
    QFETCH(QString, model);
    QFETCH(int, kind);
    QFETCH(bool, runs);
    if (kind == PMBusHostAdapter_FT2232) {
        d2xx.reset(new scripted_d2xx::SlotBench);
        scripted_d2xx::state().answer_all = true;
    }
    QVERIFY(place(model, PMBusHostAdapterKind(kind)));
    QVERIFY(tick("gotoPinDemoPage"));

    WidgetPinDemoPage *demo = nullptr;
    onPage(page, [&demo](auto *p) { demo = p->widgetPinDemoPage; });
    QVERIFY(demo);
    QCOMPARE(page->property("currentIndex").toInt(), 3);
    QCOMPARE(demo->timer.isActive(), runs);
    QCOMPARE(demo->toolButton_stop->isVisibleTo(demo), runs);
    QCOMPARE(demo->toolButton_play->isVisibleTo(demo), !runs);
    QCOMPARE(demo->toolButton_play->isEnabled(), runs);
    QCOMPARE(demo->label_unavailable->isVisibleTo(demo), !runs);
    if (!runs) {
        const QString said = demo->label_unavailable->text();
        QVERIFY2(said.contains(QStringLiteral("(Aardvark-0)")) && said.contains(QStringLiteral("FT2232")),
                 qPrintable(said));
        // Not even by its own slot.
        demo->doPlay();
        QVERIFY(!demo->timer.isActive());
    }
    demo->timer.stop();
}

// Entering the register page stops reading and says so; going on to the demo from there has
// nothing more to stop or to say. A new run stopped by the demo page is told again.
void TestAlertLog::readingStopIsToldOnceAcrossPages_data()
{
    QTest::addColumn<QString>("model");
    QTest::newRow("hot-swap page") << "QP7140";
    QTest::newRow("monitor page") << "QP7310";
    QTest::newRow("second generation") << "QP7410";
}

void TestAlertLog::readingStopIsToldOnceAcrossPages()
{
    QFETCH(QString, model);
    QVERIFY(place(model));
    const QString stopped = QStringLiteral(">> Reading data stopped.");
    auto *base = dynamic_cast<BaseDeviceStackedWidget *>(page);
    QVERIFY(base);
    StderrCapture err;

    QVERIFY(tick("startReadBoard"));
    stopTimers();
    QVERIFY(tick());
    QVERIFY(tick("gotoRegisterPage"));
    QCOMPARE(eventLog().count(stopped), 1);
    QVERIFY(tick("gotoPinDemoPage"));
    QVERIFY(tick("gotoRegisterPage"));
    QCOMPARE(eventLog().count(stopped), 1);

    base->gotoSystemBlockView();
    QVERIFY(tick("startReadBoard"));
    stopTimers();
    QVERIFY(tick());
    QVERIFY(tick("gotoPinDemoPage"));
    stopTimers();
    err.text();
    QCOMPARE(eventLog().count(stopped), 2);
}

QTEST_MAIN(TestAlertLog)
#include "tst_alert_log.moc"
