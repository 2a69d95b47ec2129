// A chip that powers off and on behind an adapter that answers, where a read meets it or where none
// does, on real chip pages of both generations: within a read tick, before the blocks or just
// before a CLEAR_FAULTS; while the page is idle, before a scaled write, a save or an input-energy
// reading. The page reads the chip's settings before it decodes anything they scale, shows the
// setting the chip holds, tells once that it holds another one than the page showed, and keeps
// the peak unknown unless a restart after the user's change vouches for it.
#include "ModalAnswerer.h"
#include "OutageBench.h"
#include "QP7310StackedWidget.h"
#include "RefusedWriteLines.h"
#include "StderrCapture.h"
#include "TCPClientSocketIO.h"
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

class TestChipRestarts : public QObject, private pagetest::OutageBench
{
    Q_OBJECT

private slots:
    void initTestCase() { startBench(); }
    void cleanupTestCase() { stopBench(); }
    void init() { resetBench(); }
    void cleanup() { closeOutageBench(); }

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
    void scaledWriteAfterAnIdleRestart_data();
    void scaledWriteAfterAnIdleRestart();
    void saveAfterAnIdleRestart_data();
    void saveAfterAnIdleRestart();
    void sampleCountGoneBackIsARestart_data();
    void sampleCountGoneBackIsARestart();
    void restartBeforeTheAverageStartsAfresh_data();
    void restartBeforeTheAverageStartsAfresh();
    void checkAfterAWarningIsMadeOnce_data();
    void checkAfterAWarningIsMadeOnce();
};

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
void TestChipRestarts::powerCycleNoReadMet_data()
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

void TestChipRestarts::powerCycleNoReadMet()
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
        pagetest::switchSetting(combo);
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
void TestChipRestarts::restartBeforeTheBlocks_data()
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

void TestChipRestarts::restartBeforeTheBlocks()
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
void TestChipRestarts::peakAfreshOnlyAfterARestartAfterTheChange_data()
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

void TestChipRestarts::peakAfreshOnlyAfterARestartAfterTheChange()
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
void TestChipRestarts::restartBeforeClearFaults_data()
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

void TestChipRestarts::restartBeforeClearFaults()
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
    const int poweredUp = pagetest::switchSetting(combo);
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
void TestChipRestarts::restartAfterTheSettingsStepOfAChipBack_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("setting");
    const QString limit = QStringLiteral("comboBox_currentLimitThreshold_deviceConfig");
    const QString range = QStringLiteral("comboBox_currentLimitRange_RegD9hDeviceSetup");
    QTest::newRow("hot-swap tick, QP7140 on \"46\"") << "QP7140" << limit;
    QTest::newRow("monitor tick, QP7310 on the other range") << "QP7310" << limit;
    QTest::newRow("second generation, QP7410 on the other range") << "QP7410" << range;
}

void TestChipRestarts::restartAfterTheSettingsStepOfAChipBack()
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

// The chip powers off and on while the page is idle, and comes back on its power-up setting; then
// the user moves a current or power limit. The write's code depends on the setting: it is computed
// with the one the chip holds now, read first. The box, the event log and the chip agree on the
// limit: the chip's code reads as the value the box shows and the log says was set. The event log
// says once that the chip holds another setting, and the dock shows it. When the chip refuses the
// limit's command (its write and its read-back), the refusal puts back the user's change alone:
// the dock still shows the setting the chip holds.
void TestChipRestarts::scaledWriteAfterAnIdleRestart_data()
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

void TestChipRestarts::scaledWriteAfterAnIdleRestart()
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
    const int poweredUp = pagetest::switchSetting(combo);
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
        // The refused rows are the input power warning's.
        const QString refusal = refusedwrite::chipRefusedStart(QStringLiteral("MFR_PIN_OP_WARN_LIMIT"));
        QVERIFY2(eventLog()
                         .filter(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(refusal)
                                                    + QStringLiteral("\\S+ W\\.$")))
                         .size() == 1,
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
void TestChipRestarts::saveAfterAnIdleRestart_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("setting");
    QTest::newRow("QP7140 on \"46\"") << "QP7140" << "comboBox_currentLimitThreshold_deviceConfig";
    QTest::newRow("QP7310 on the other range") << "QP7310" << "comboBox_currentLimitThreshold_deviceConfig";
    QTest::newRow("QP7410 on the other range") << "QP7410" << "comboBox_currentLimitRange_RegD9hDeviceSetup";
}

void TestChipRestarts::saveAfterAnIdleRestart()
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
    const int poweredUp = pagetest::switchSetting(combo);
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
void TestChipRestarts::sampleCountGoneBackIsARestart_data()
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

void TestChipRestarts::sampleCountGoneBackIsARestart()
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
        pagetest::switchSetting(combo);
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
void TestChipRestarts::restartBeforeTheAverageStartsAfresh_data()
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

void TestChipRestarts::restartBeforeTheAverageStartsAfresh()
{
    QFETCH(QString, model);
    QFETCH(QString, setting);
    QFETCH(QString, action);
    const std::string chip = std::to_string(addressOf(model));
    QComboBox *combo = placeAtTheLoad(model, setting);
    QVERIFY(combo);
    QVERIFY(logEnergy());
    StderrCapture err;
    const int poweredUp = pagetest::switchSetting(combo);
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

// A warning makes the read tick send CLEAR_FAULTS, after which the page checks that the chip still
// holds the setting it computes with. Found the same, the check is made: the quiet ticks after the
// warning is gone read no register of the scale, as the ticks before it did not.
void TestChipRestarts::checkAfterAWarningIsMadeOnce_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QList<int>>("scale");  // the registers the check reads
    QTest::newRow("hot-swap tick, QP7140") << "QP7140" << QList<int>{0xD9};
    QTest::newRow("monitor tick, QP7310") << "QP7310" << QList<int>{0xD9};
    QTest::newRow("second generation, QP7410") << "QP7410" << QList<int>{0xD9, 0x38};
}

void TestChipRestarts::checkAfterAWarningIsMadeOnce()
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
    QVERIFY(loadChip(PMBusHostAdapter_VIRTUAL, model));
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

QTEST_MAIN(TestChipRestarts)
#include "tst_chip_restarts.moc"
