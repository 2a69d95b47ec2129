// A chip that answered nothing for a while, behind its adapter or with it, and answers again, on
// real chip pages of both generations: the page reads its settings again without writing, and
// what the chip recorded (its peak, its black box) is unknown only when its setting scales
// otherwise than the page held it; a setting the page could not read is unknown to every question
// it asks, and nothing is computed with it; whether the chip came back is a query that changes
// nothing; a chip placed again in the run keeps what is unknown of its records.
#include "ModalAnswerer.h"
#include "OutageBench.h"
#include "QP7310StackedWidget.h"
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

class TestChipBack : public QObject, private pagetest::OutageBench
{
    Q_OBJECT

private slots:
    void initTestCase() { startBench(); }
    void cleanupTestCase() { stopBench(); }
    void init() { resetBench(); }
    void cleanup() { closeOutageBench(); }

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
    void askingWhetherTheChipCameBackChangesNothing();
    void chipBackAfterTheOpeningProbe_data();
    void chipBackAfterTheOpeningProbe();
    void placedAgainOnAnotherSetting_data();
    void placedAgainOnAnotherSetting();
    void settingUnreadOnceIsNoChange_data();
    void settingUnreadOnceIsNoChange();
};

// While the adapter could not reach it, the chip powered up again. Once the adapter answers,
// the page reads the chip's settings again without writing; what the chip recorded is unknown
// only when they scale its current and power otherwise than the page held them, as any change
// of the setting makes it.
void TestChipBack::scaleAfterAnAdapterOutage_data()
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

void TestChipBack::scaleAfterAnAdapterOutage()
{
    QFETCH(QString, model);
    QFETCH(QString, setting);
    QFETCH(bool, otherSetting);
    const int address = addressOf(model);
    QVERIFY(loadChip(PMBusHostAdapter_VIRTUAL, model));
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
void TestChipBack::chipPowerCycledBehindAnAnsweringAdapter_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("setting");  // a dock combo that scales the current reading
    QTest::newRow("QP7140, current-limit setting") << "QP7140" << "comboBox_currentLimitThreshold_deviceConfig";
    QTest::newRow("QP7410, current-limit range") << "QP7410" << "comboBox_currentLimitRange_RegD9hDeviceSetup";
}

void TestChipBack::chipPowerCycledBehindAnAnsweringAdapter()
{
    QFETCH(QString, model);
    QFETCH(QString, setting);
    const int address = addressOf(model);
    const std::string chip = std::to_string(address);
    QVERIFY(loadChip(PMBusHostAdapter_VIRTUAL, model));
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
    // The other setting of the same kind (the upper range's "46" on the QP7140).
    const int poweredUp = pagetest::switchSetting(combo);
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
void TestChipBack::firstTickAfterAnAdapterOutageReadsInTheChipsScale_data()
{
    chipPowerCycledBehindAnAnsweringAdapter_data();
}

void TestChipBack::firstTickAfterAnAdapterOutageReadsInTheChipsScale()
{
    QFETCH(QString, model);
    QFETCH(QString, setting);
    const std::string chip = std::to_string(addressOf(model));
    QVERIFY(loadChip(PMBusHostAdapter_AARDVARK, model));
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
    const int poweredUp = pagetest::switchSetting(combo);
    QVERIFY(combo->currentIndex() != poweredUp);
    QVERIFY(tick("runDLL"));
    QTRY_VERIFY2(qAbs(current() - 5.0) < 0.1, qPrintable(iin->text()));

    QCOMPARE(aardvark("SILENT on"), std::string("OK"));
    QVERIFY(tick("runDLL"));
    QVERIFY(aardvark(("RESET " + chip).c_str()).compare(0, 2, "OK") == 0);
    QVERIFY(loadChip(PMBusHostAdapter_AARDVARK, model));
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
void TestChipBack::unreadScaleComputesNoCurrent_data()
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

void TestChipBack::unreadScaleComputesNoCurrent()
{
    QFETCH(QString, model);
    QFETCH(QString, setting);
    QFETCH(QString, cause);
    const int address = addressOf(model);
    const std::string chip = std::to_string(address);
    QVERIFY(loadChip(PMBusHostAdapter_VIRTUAL, model));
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
    const int poweredUp = pagetest::switchSetting(combo);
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
void TestChipBack::unreadSettingIsUnknownToEveryQuestion_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("setting");  // a dock combo that scales the current reading
    QTest::newRow("QP7140") << "QP7140" << "comboBox_currentLimitThreshold_deviceConfig";
    QTest::newRow("QP7310") << "QP7310" << "comboBox_currentLimitThreshold_deviceConfig";
    QTest::newRow("QP7410") << "QP7410" << "comboBox_currentLimitRange_RegD9hDeviceSetup";
}

void TestChipBack::unreadSettingIsUnknownToEveryQuestion()
{
    QFETCH(QString, model);
    QFETCH(QString, setting);
    const int address = addressOf(model);
    const std::string chip = std::to_string(address);
    QVERIFY(loadChip(PMBusHostAdapter_VIRTUAL, model));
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

// The chip answers nothing for a while behind an adapter that answers (a loose cable, or the
// board's power off), then answers again with the setting the page held. The page reads its
// settings again without writing and says what it concluded and why; whatever the chip holds
// was recorded under that setting, so the peak and the black box stay measurements. The input
// energy goes on across the absence while the chip kept counting; a chip whose power went off
// counts afresh, and the average then starts anew.
void TestChipBack::chipBackWithItsSettingKeepsItsRecords_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("powerCycled");
    for (const char *model : {"QP7140I", "QP7410"}) {
        QTest::addRow("%s, cable off and on", model) << model << false;
        QTest::addRow("%s, power cycle", model) << model << true;
    }
}

void TestChipBack::chipBackWithItsSettingKeepsItsRecords()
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
void TestChipBack::unknownPeakOutlivesThePage_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("setting");  // a dock combo that scales the current reading
    QTest::newRow("QP7140, current-limit setting") << "QP7140" << "comboBox_currentLimitThreshold_deviceConfig=46";
    QTest::newRow("QP7410, current-limit range") << "QP7410" << "comboBox_currentLimitRange_RegD9hDeviceSetup";
}

void TestChipBack::unknownPeakOutlivesThePage()
{
    QFETCH(QString, model);
    QFETCH(QString, setting);
    QVERIFY(loadChip(PMBusHostAdapter_VIRTUAL, model));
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

// Whether the chip came back is a query, asked by several steps of one tick: a chip that answered
// nothing answers again within a pass, and each question, asked twice, gets the same answer, sends
// nothing, and leaves the return for the pass's own step, which still finds it and reads the
// chip's settings.
void TestChipBack::askingWhetherTheChipCameBackChangesNothing()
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

// A chip that answered nothing comes back partway through a tick, its power-up setting another
// than the page held, and its configuration preset cleared: the tick's opening probe is refused,
// and so are the next `refused` transfers. One that answers the tick's first reads has its
// settings read before the reads they scale: the tick's current is the load's. One that answers
// only after them has its settings read at once, and the tick's current and power, decoded with
// the setting the page held, are dropped: no value shown, no row; the next tick reads the load.
void TestChipBack::chipBackAfterTheOpeningProbe_data()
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

void TestChipBack::chipBackAfterTheOpeningProbe()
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
    const int poweredUp = pagetest::switchSetting(combo);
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
void TestChipBack::placedAgainOnAnotherSetting_data()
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

void TestChipBack::placedAgainOnAnotherSetting()
{
    QFETCH(QString, model);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(bool, otherSetting);
    const std::string chip = std::to_string(addressOf(model));
    QVERIFY(loadChip(PMBusHostAdapter_VIRTUAL, model));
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
void TestChipBack::settingUnreadOnceIsNoChange_data()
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

void TestChipBack::settingUnreadOnceIsNoChange()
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
    QVERIFY(loadChip(PMBusHostAdapter_VIRTUAL, model));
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

QTEST_MAIN(TestChipBack)
#include "tst_chip_back.moc"
