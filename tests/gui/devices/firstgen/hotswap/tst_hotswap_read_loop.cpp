// The hot-swap page's telemetry heartbeat on a QP7140 served by the simulator: the read tick
// (what it asks the chip, what it stores, shows and colours, what it sends back, and what it
// does when a read fails or the device goes away), the plot tick (curves, limit lines and the
// limit registers it reads), and the stop with its telemetry log.
#include "LampPixels.h"
#include "MainWindow.h"
#include "ModalAnswerer.h"
#include "PageBench.h"
#include "RecordingHotSwapPage.h"
#include "StderrCapture.h"
#include "aardvark.h"
#include "hvn_telemetry_plots.h"
#include "sim_launcher.h"
#include "telemetryDataLog.h"
#include "telemetryReads.h"

#include <PMBusLib.h>

#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QSplitter>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_text.h>

#include <cmath>
#include <cstdlib>

namespace {

const int chipAddress = 0x40;

const QString red = QStringLiteral("background-color: rgb(255, 0, 0);");
const QString orange = QStringLiteral("background-color: rgb(255, 164, 52);");
const QString green = QStringLiteral("background-color: rgb(85, 170, 0);");

// How the page keeps a reading (its own tests pin the rounding down).
using telemetryReads::stored;

// A design-tool entry set without running the design calculators' chains, which would move
// it again from the other (unset) design values.
void setDesignValue(QDoubleSpinBox *box, double value)
{
    const QSignalBlocker quiet(box);
    box->setRange(0, 100);
    box->setValue(value);
}

using windowtest::eventLogLines;

using pagetest::BusUse;

BusUse busUse(hvnsim::SimLauncher &sim)
{
    return pagetest::busUse(sim.transactions(), chipAddress);
}

} // namespace

class TestHotswapReadLoop : public QObject, private pagetest::PageBench<RecordingHotSwapPage>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void tickReadsStoresAndShows();
    void fullSeriesDropTheirOldest();
    void lamps_data();
    void lamps();
    void sharedOcOpLampsKeepTheirColour();
    void failedReadIsNotShown_data();
    void failedReadIsNotShown();
    void deviceVanishingMidRun();
    void stopWritesTheLog();
    void laterStopsKeepTheLog_data();
    void laterStopsKeepTheLog();
    void fullLogHoldsEveryRow();
    void plotTickDrawsCurvesAndLimits();
    void plotTickLimitSources_data();
    void plotTickLimitSources();
    void plotTickIdle_data();
    void plotTickIdle();
    void plotTickBeforeFirstSample();
    void startPauseStartStop();
    void alertLine_data();
    void alertLine();
    void busLessAdapterShowsNothing();

private:
    void fillSeries(int count);
    QwtPlot *plot(int row) { return page->telemetryPlots->plotAt(row); }
    void checkOnly(std::initializer_list<QCheckBox *> boxes);

    pagetest::StandInAardvark aardvark;
};

void TestHotswapReadLoop::initTestCase()
{
    startSimulator({82, 83}, "QP7140@0x40", 0);
}

void TestHotswapReadLoop::cleanupTestCase()
{
    sim.stop();
}

void TestHotswapReadLoop::init()
{
    sim.command("CLEAR");
    sim.command("RESET");
    sim.command("CLEARFAULTS");
    sim.setOperatingPoint(chipAddress, "vin=12 iload=5 temp=35 vaux=0.8 drop=0 noise=0");
    openWindow();

    QVERIFY(useSlot(PMBusOpenQP7140(nullptr, 2, PMBusHostAdapter_VIRTUAL, 82, 400000, chipAddress),
                    QStringLiteral("QP7140"), true, chipAddress));
    page = new RecordingHotSwapPage(&record, w, w->centralWidgetSplitter);
    // What the set-up at placement and the default plot selection show on a placed page.
    page->setCurrentWidget(page->homePage);
    page->scrollArea->setVisible(true);
    page->groupBox_telemetryLogging->setVisible(true);
    w->centralWidgetSplitter->show();
    QVERIFY(page->groupBox_telemetryLogging->isVisible());
    // The plots are built here rather than by the plot rebuild, so the plot tick is
    // exercised on a stack of two plots whatever that rebuild does.
    delete page->telemetryPlots;
    page->telemetryPlots = new hvn_telemetry_plots(2, false, page->telemetryPlottingFrame);
    page->readTimer.stop();
    page->plotTimer.stop();
    page->calls.clear();
    sim.clearLog();
}

void TestHotswapReadLoop::cleanup()
{
    closeBench();
    aardvark.unload();
}

void TestHotswapReadLoop::fillSeries(int count)
{
    pagetest::fillSeries(page->telemetrySeries, count);
}

void TestHotswapReadLoop::checkOnly(std::initializer_list<QCheckBox *> boxes)
{
    for (const TelemetryCheck &check : page->telemetrySelection)
        check.box->setChecked(false);
    for (QCheckBox *box : boxes)
        box->setChecked(true);
}

// One tick against a healthy chip: six reads in the documented order and nothing written, the
// eleven values the chip sent rounded and stored, and the read-outs made from them.
void TestHotswapReadLoop::tickReadsStoresAndShows()
{
    sim.setOperatingPoint(chipAddress, "vin=12.3456 iload=2.345 temp=25.04 vaux=0.8123 drop=0.1");

    // What the chip answers, read here on the same slot before the tick.
    uint16_t word = 0;
    float iin = 0, vout = 0, vin = 0, pin = 0, temp = 0;
    float aIin = 0, aVout = 0, aVin = 0, aPin = 0, aTemp = 0;
    PMBusGetQP7140_BLOCK_READ(nullptr, nullptr, handle, &word, &iin, &vout, &vin, &pin, &temp);
    PMBusGetQP7140_AVG_BLOCK_READ(nullptr, nullptr, handle, &word, &aIin, &aVout, &aVin, &aPin, &aTemp);
    const double vaux = double(PMBusGetQP7140_READ_VAUX(nullptr, nullptr, handle));
    const double peak = double(PMBusGetQP7140_READ_PIN_PEAK(nullptr, nullptr, handle));
    QVERIFY(vin > 12.0f && temp > 24.0f && iin > 2.0f && vaux > 0.7);
    sim.clearLog();

    page->toolButton_smba->setStyleSheet(QStringLiteral("/* before */"));
    StderrCapture err;
    page->runDLL();
    const std::string errText = err.text();

    // The virtual adapter cannot see the alert line: the lamp says nothing new about it,
    // and no black box is read.
    QCOMPARE(page->toolButton_smba->styleSheet(), QString("/* before */"));
    QVERIFY(!eventLogLines(w).join('\n').contains("SMBA"));
    const BusUse use = busUse(sim);
    QCOMPARE(use.commands, QList<int>({0xE1, 0x7C, 0xD5, 0xDA, 0xE2, 0xD0}));
    QVERIFY(use.writes.isEmpty());
    // No preset, no settings to read: the chip page is asked for nothing.
    QCOMPARE(page->calls, QStringList());
    QVERIFY2(errText.find("Telemetry read failed") == std::string::npos, errText.c_str());
    QVERIFY(!eventLogLines(w).join('\n').contains("read failed"));

    const double expected[PageTelemetrySeries::Count] = {
        stored(vout, 1000), stored(vin, 1000),  stored(vaux, 1000),
        stored(temp, 10),   stored(pin, 1000),  stored(iin, 1000),
        stored(aVin, 1000), stored(aVout, 1000), stored(aIin, 1000),
        stored(aPin, 1000), stored(aTemp, 10)};
    for (int s = 0; s < PageTelemetrySeries::Count; ++s) {
        QCOMPARE(page->telemetrySeries[s].size(), size_t(1));
        QCOMPARE(page->telemetrySeries[s][0], expected[s]);
    }
    // The stored values are rounded, not cut: at least one of them must tell the two apart.
    bool roundingShows = false;
    for (double x : {double(vout), double(vin), vaux, double(pin), double(iin)})
        roundingShows |= std::round(x * 1000) != std::trunc(x * 1000);
    roundingShows |= std::round(double(temp) * 10) != std::trunc(double(temp) * 10);
    QVERIFY(roundingShows);

    const auto f3 = [](double v) { return QString::number(v, 'f', 3); };
    QCOMPARE(page->label_vout->text(), "VOUT: " + f3(expected[0]) + "V");
    QCOMPARE(page->label_vin->text(), "VIN: " + f3(expected[1]) + "V");
    QCOMPARE(page->label_vaux->text(), "VAUX1: " + f3(expected[2]) + "V");
    QCOMPARE(page->label_pin->text(), "PIN: " + f3(expected[4]) + "W");
    QCOMPARE(page->label_iin->text(), "IIN: " + f3(expected[5]) + "A");
    QCOMPARE(page->label_peakPin->text(), "PEAK PIN: " + f3(stored(peak, 1000)) + "W");
    QCOMPARE(page->label_temperature->text(), "TEMP: " + QString::number(expected[3], 'f', 1) + "C");

    // An unknown unit letter leaves the temperature read-out alone.
    page->label_temperature->setText("untouched");
    page->temperatureUnit = 'K';
    page->runDLL();
    QCOMPARE(page->label_temperature->text(), QString("untouched"));
    QCOMPARE(page->telemetrySeries[PageTelemetrySeries::Temp].size(), size_t(2));
}

void TestHotswapReadLoop::fullSeriesDropTheirOldest()
{
    const int max = int(PageTelemetrySeries::MaxSamples);
    fillSeries(max - 1);
    page->runDLL();  // the 100000th sample fills the series; nothing is dropped yet
    for (int s = 0; s < PageTelemetrySeries::Count; ++s) {
        QCOMPARE(page->telemetrySeries[s].size(), size_t(max));
        QCOMPARE(page->telemetrySeries[s].front(), s * 1000.0);
    }
    page->runDLL();  // the 100001st drops the oldest of every series
    for (int s = 0; s < PageTelemetrySeries::Count; ++s) {
        const SampleSeries &series = page->telemetrySeries[s];
        QCOMPARE(series.size(), size_t(max));
        QCOMPARE(series.front(), s * 1000.0 + 1);        // the oldest is gone
        QCOMPARE(series[max - 3], s * 1000.0 + max - 2);  // the rest moved forward
        QVERIFY(series.back() < 1000.0);                  // the chip's newest reading
    }
}

// The lamps after one tick with the chip's conditions active, and whether the tick cleared
// the faults. Lamps in the order ov, uv, uv_2, oc, op, ot, pgd, lo, ff.
void TestHotswapReadLoop::lamps_data()
{
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<QString>("preset");

    const QString G = "green", R = "red", O = "orange";
    auto row = [&](const char *name, QStringList faults, QStringList lampsOn, bool cleared,
                   QString preset = "0") {
        QTest::newRow(name) << faults << lampsOn << cleared << preset;
    };
    const QStringList allGreen = {G, G, G, G, G, G, G, G, G};
    row("healthy chip", {}, allGreen, false);
    row("input OV fault", {"vin_ov_fault"}, {R, G, G, G, G, G, G, G, G}, true);
    row("input OV warning", {"vin_ov_warn"}, {O, G, G, G, G, G, G, G, G}, true);
    row("input OV fault and warning", {"vin_ov_fault", "vin_ov_warn"}, {R, G, G, G, G, G, G, G, G}, true);
    row("input UV fault", {"vin_uv_fault"}, {G, R, G, G, G, G, G, G, G}, true);
    row("input UV warning", {"vin_uv_warn"}, {G, O, G, G, G, G, G, G, G}, true);
    row("output UV warning", {"vout_uv_warn"}, {G, G, O, G, G, G, G, G, G}, true);
    // The OP lamp keeps the colour it had: the fault bit is the OC lamp's alone here.
    row("OC fault", {"iin_oc_fault"}, {G, G, G, R, "kept", G, G, G, G}, true);
    row("OC warning", {"iin_oc_warn"}, {G, G, G, O, G, G, G, G, G}, true);
    row("OP warning", {"pin_op_warn"}, {G, G, G, G, O, G, G, G, G}, true);
    row("OT fault and warning", {"ot_fault", "ot_warn"}, {G, G, G, G, G, R, G, G, G}, true);
    row("OT warning", {"ot_warn"}, {G, G, G, G, G, O, G, G, G}, true);
    row("PGOOD bar", {"pgood_bar"}, {G, G, G, G, G, G, R, G, G}, true);
    row("timer latched off", {"timer_latch_off"}, {G, G, G, G, G, G, G, R, G}, true);
    row("FET short", {"fet_short"}, {G, G, G, G, G, G, G, G, R}, true);
    // Bits no lamp shows still make the tick clear the faults.
    row("circuit breaker", {"cb_fault"}, allGreen, true);
    row("configuration preset", {"config_preset"}, allGreen, true, "1");
}

void TestHotswapReadLoop::lamps()
{
    QFETCH(QStringList, faults);
    QFETCH(QStringList, expected);
    QFETCH(bool, cleared);
    QFETCH(QString, preset);

    QToolButton *const lampButtons[] = {page->toolButton_ov, page->toolButton_uv, page->toolButton_uv_2,
                                        page->toolButton_oc, page->toolButton_op, page->toolButton_ot,
                                        page->toolButton_pgd, page->toolButton_lo, page->toolButton_ff};
    const QString before = QStringLiteral("/* before the tick */");
    for (QToolButton *lamp : lampButtons)
        lamp->setStyleSheet(before);
    for (const QString &fault : faults)
        sim.raiseFault(chipAddress, fault.toStdString(), "on");
    sim.clearLog();

    page->runDLL();

    QStringList colours;
    for (QToolButton *lamp : lampButtons) {
        const QString sheet = lamp->styleSheet();
        colours << (sheet == red      ? "red"
                    : sheet == orange ? "orange"
                    : sheet == green  ? "green"
                    : sheet == before ? "kept"
                                      : sheet);
    }
    QCOMPARE(colours, expected);
    const BusUse use = busUse(sim);
    QCOMPARE(use.writes, cleared ? QList<int>({0x03}) : QList<int>());
    if (cleared)
        QCOMPARE(use.commands.last(), 0x03);  // after every read of the tick
    // A preset reads the chip's settings; without one the chip page is asked for nothing.
    QCOMPARE(page->calls, preset == QLatin1String("1") ? QStringList({"readDeviceSettingsFromBoard(1)"}) : QStringList());
}

// The OC and OP lamps share the chip's bits: an OC fault turns only the OC lamp red, and the OP
// lamp keeps what the tick before gave it.
void TestHotswapReadLoop::sharedOcOpLampsKeepTheirColour()
{
    sim.raiseFault(chipAddress, "pin_op_warn", "on");
    page->runDLL();
    QCOMPARE(page->toolButton_op->styleSheet(), orange);
    QCOMPARE(page->toolButton_oc->styleSheet(), green);

    sim.raiseFault(chipAddress, "pin_op_warn", "off");
    sim.raiseFault(chipAddress, "iin_oc_fault", "on");
    page->runDLL();
    QCOMPARE(page->toolButton_oc->styleSheet(), red);
    QCOMPARE(page->toolButton_op->styleSheet(), orange);

    sim.raiseFault(chipAddress, "iin_oc_fault", "off");
    page->runDLL();  // the CLEAR_FAULTS of the tick before took the latched bit away
    QCOMPARE(page->toolButton_oc->styleSheet(), green);
    QCOMPARE(page->toolButton_op->styleSheet(), green);
}

// A read that fails shows nothing of what it would have fed: the series grow only by whole
// samples, each read-out shows its own read's value or, when that read failed, its caption
// alone (never the last good value), a lamp fed by a word that did not arrive is grey (never
// the last good colour), no command follows from such a word, and the failure is named in the
// event log.
void TestHotswapReadLoop::failedReadIsNotShown_data()
{
    QTest::addColumn<QString>("injection");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("sampleTaken");
    QTest::addColumn<bool>("blockShown");  // VIN and TEMP come from the immediate block
    QTest::addColumn<bool>("vauxShown");
    QTest::addColumn<bool>("peakShown");
    QTest::addColumn<QString>("named");

    QTest::newRow("diagnostic word NACKed") << "nack_cmd cmd=0xE1" << "vin_ov_fault" << true << true << true
                                            << true << "DIAGNOSTIC_WORD";
    QTest::newRow("STATUS_INPUT NACKed") << "nack_cmd cmd=0x7C" << "iin_oc_fault" << true << true << true
                                         << true << "STATUS_INPUT";
    QTest::newRow("telemetry block NACKed") << "nack_cmd cmd=0xDA" << "" << false << false << true << true
                                            << "BLOCK_READ";
    QTest::newRow("telemetry block cut short") << "short cmd=0xDA value=5" << "" << false << false << true
                                               << true << "BLOCK_READ";
    QTest::newRow("averaged block bad count") << "bad_count cmd=0xE2 value=6" << "" << false << true << true
                                              << true << "AVG_BLOCK_READ";
    QTest::newRow("VAUX NACKed") << "nack_cmd cmd=0xD0" << "" << false << true << false << true << "READ_VAUX";
    QTest::newRow("peak power NACKed") << "nack_cmd cmd=0xD5" << "" << true << true << true << false
                                       << "READ_PIN_PEAK";
}

void TestHotswapReadLoop::failedReadIsNotShown()
{
    QFETCH(QString, injection);
    QFETCH(QString, fault);
    QFETCH(bool, sampleTaken);
    QFETCH(bool, blockShown);
    QFETCH(bool, vauxShown);
    QFETCH(bool, peakShown);
    QFETCH(QString, named);

    page->runDLL();  // a good tick first
    QCOMPARE(page->telemetrySeries[PageTelemetrySeries::Vin].size(), size_t(1));
    const QString marker = QStringLiteral("last good");
    for (QLabel *label : {page->label_vout, page->label_vin, page->label_vaux, page->label_pin, page->label_iin,
                          page->label_temperature, page->label_peakPin})
        label->setText(marker);
    QCOMPARE(page->toolButton_oc->styleSheet(), green);
    QCOMPARE(page->toolButton_ov->styleSheet(), green);

    if (!fault.isEmpty())
        sim.raiseFault(chipAddress, fault.toStdString(), "on");
    sim.inject((injection + " addr=0x40").toStdString());
    sim.clearLog();
    page->calls.clear();

    const int logged = eventLogLines(w).size();
    page->runDLL();
    const QStringList events = eventLogLines(w).mid(logged);

    QCOMPARE(events.size(), 1);
    QVERIFY2(events.at(0).startsWith("! Telemetry read failed (") && events.at(0).contains(named),
             qPrintable(events.at(0)));
    // The line says what the read-outs below show.
    QVERIFY2(events.at(0).endsWith("; the read-outs and lamps those reads feed show no value or are greyed "
                                   "out until it succeeds again."),
             qPrintable(events.at(0)));
    for (int s = 0; s < PageTelemetrySeries::Count; ++s)
        QCOMPARE(page->telemetrySeries[s].size(), size_t(sampleTaken ? 2 : 1));
    // A read-out shows its read's new value, or its caption alone; never the last good value.
    auto check = [&marker](QLabel *label, const char *caption, bool shown) {
        const QString text = label->text();
        QVERIFY2(text != marker, caption);
        if (shown)
            QVERIFY2(text.startsWith(caption) && text.size() > int(qstrlen(caption)), qPrintable(text));
        else
            QCOMPARE(text, QString::fromLatin1(caption));
    };
    check(page->label_vin, "VIN: ", blockShown);
    check(page->label_temperature, "TEMP: ", blockShown);
    check(page->label_vaux, "VAUX1: ", vauxShown);
    check(page->label_peakPin, "PEAK PIN: ", peakShown);

    const BusUse use = busUse(sim);
    if (named == "DIAGNOSTIC_WORD") {
        // The chip has a fault, but the tick never saw the word: no fault colour, no clearing,
        // and the last good green no longer to be seen.
        QVERIFY(lampPixels::looksGrey(page->toolButton_ov));
        QVERIFY(!page->toolButton_ov->isEnabled() && !page->label_ov->isEnabled());
        QVERIFY(use.writes.isEmpty());
        QCOMPARE(page->calls, QStringList());
    } else if (named == "STATUS_INPUT") {
        // The word says OC or OP; without STATUS_INPUT neither lamp shows a colour.
        QVERIFY(lampPixels::looksGrey(page->toolButton_oc));
        QVERIFY(lampPixels::looksGrey(page->toolButton_op));
        QCOMPARE(use.writes, QList<int>({0x03}));
    } else {
        QVERIFY(use.writes.isEmpty());
    }

    // The same failure on the next ticks says nothing more; the first good tick says so once.
    sim.inject((injection + " addr=0x40").toStdString());
    page->runDLL();
    QCOMPARE(eventLogLines(w).size(), logged + 1);
    page->runDLL();
    QCOMPARE(eventLogLines(w).mid(logged + 1), QStringList{">> Telemetry read succeeds again."});
    QCOMPARE(page->label_vin->text().size() > 5, true);
    // The lamps show the chip's state again: the fault that is still on, in red.
    if (named == "DIAGNOSTIC_WORD")
        QVERIFY(lampPixels::looksLike(page->toolButton_ov, Qt::red));
    if (named == "STATUS_INPUT")
        QVERIFY(lampPixels::looksLike(page->toolButton_oc, Qt::red));
}

// The chip's server drops the connection in the middle of reading: the loop keeps ticking
// without hanging the window, adds nothing after the drop, and the log written at the stop
// holds only what was really read.
void TestHotswapReadLoop::deviceVanishingMidRun()
{
    page->readTimer.start(20);
    QTRY_VERIFY_WITH_TIMEOUT(page->telemetrySeries[PageTelemetrySeries::Vout].size() >= 3, 5000);

    StderrCapture err;
    sim.inject("close addr=0x40 count=-1 value=0");
    // Wait until the ticks fail, then make sure the window still answers and the series stand.
    QElapsedTimer clock;
    clock.start();
    size_t before = 0;
    for (;;) {
        before = page->telemetrySeries[PageTelemetrySeries::Vout].size();
        QTest::qWait(200);
        if (page->telemetrySeries[PageTelemetrySeries::Vout].size() == before)
            break;
        QVERIFY2(clock.elapsed() < 10000, "the series kept growing after the connection closed");
    }
    bool answered = false;
    QTimer::singleShot(0, [&answered] { answered = true; });
    QTRY_VERIFY_WITH_TIMEOUT(answered, 2000);
    QTest::qWait(300);
    QCOMPARE(page->telemetrySeries[PageTelemetrySeries::Vout].size(), before);
    for (int s = 0; s < PageTelemetrySeries::Count; ++s)
        QCOMPARE(page->telemetrySeries[s].size(), before);
    QVERIFY(page->readTimer.isActive());
    err.text();
    // Many failed ticks, one line.
    QCOMPARE(eventLogLines(w).filter(QRegularExpression("^! Telemetry read failed \\(")).size(), 1);

    page->stopReadBoard();
    const QStringList lines = w->dockWidget_telemetryDataLog->textEdit->toPlainText().split('\n');
    QCOMPARE(lines.size(), 6 + int(before) + 1);
    sim.command("CLEAR");
}

void TestHotswapReadLoop::stopWritesTheLog()
{
    const double rows[][PageTelemetrySeries::Count] = {
        {11.95, 12.001, 0, 25.0, 6, 0.5, 12, 11.95, 0.5, 6, 25.0},
        {-0.25, 3.1, 0.0005, -12.5, 1234.5678, 0.001, 2, 1, 0, 0, -3.0},
    };
    for (const auto &row : rows)
        for (int s = 0; s < PageTelemetrySeries::Count; ++s)
            page->telemetrySeries[s].push_back(row[s]);
    page->telemetryPlots->xSamplesFirstRow = {-1, 0};
    page->telemetryPlots->xSamplesOtherRows = {-1, 0};
    seemReading();

    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    page->stopReadBoard();

    const QString text = w->dockWidget_telemetryDataLog->textEdit->toPlainText();
    QVERIFY(!text.endsWith('\n'));
    const QStringList lines = text.split('\n');
    QCOMPARE(lines.size(), 9);
    const QDateTime stamp = QDateTime::fromString(lines[0], Qt::TextDate);
    QVERIFY2(stamp.isValid() && stamp >= before && stamp <= QDateTime::currentDateTime(), qPrintable(lines[0]));
    QCOMPARE(lines.mid(1, 5), QStringList({"QP7140 device telemetry data:", "", "",
                                           "VOUT, VIN, VAUX, TEMP, PIN, IIN, Averaged VIN, Averaged VOUT, "
                                           "Averaged IIN, Averaged PIN, Averaged TEMP",
                                           ""}));
    QCOMPARE(lines[6], QString("11.950,12.001,0.000,25.000,6.000,0.500,12.000,11.950,0.500,6.000,25.0"));
    QCOMPARE(lines[7], QString("-0.250,3.100,0.001,-12.500,1234.568,0.001,2.000,1.000,0.000,0.000,-3.0"));
    QCOMPARE(lines[8], QString(" ---------- End of the log --------------"));

    QVERIFY(!page->readTimer.isActive());
    QVERIFY(!page->plotTimer.isActive());
    QVERIFY(w->actionApplyConfig->isEnabled());
    QVERIFY(!w->actionPause->isEnabled());
    QVERIFY(!w->actionStop->isEnabled());
    QVERIFY(w->actionTelemetry_data->isEnabled());
    for (int s = 0; s < PageTelemetrySeries::Count; ++s)
        QVERIFY(page->telemetrySeries[s].empty());
    QVERIFY(page->telemetryPlots->xSamplesFirstRow.empty());
    QVERIFY(page->telemetryPlots->xSamplesOtherRows.empty());
    QCOMPARE(eventLogLines(w).last(), QString(">> Reading data stopped."));
    // Stopping reads and writes nothing on the bus.
    QVERIFY(busUse(sim).commands.isEmpty());
}

void TestHotswapReadLoop::laterStopsKeepTheLog_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("second stop") << "stop";
    // Both pages stop reading when they are entered.
    QTest::newRow("register page") << "register";
    QTest::newRow("pin-demo page") << "pinDemo";
}

// A stop with nothing read since the last one keeps the run's log in its dock: going to the
// register or pin-demo page after Stop must not replace it with an empty one.
void TestHotswapReadLoop::laterStopsKeepTheLog()
{
    QFETCH(QString, how);
    page->runDLL();
    page->runDLL();
    page->stopReadBoard();
    const QString log = w->dockWidget_telemetryDataLog->textEdit->toPlainText();
    QCOMPARE(log.split('\n').size(), 9);

    if (how == "stop")
        page->stopReadBoard();
    else if (how == "register")
        page->gotoRegisterPage();
    else
        page->gotoPinDemoPage();
    QCOMPARE(w->dockWidget_telemetryDataLog->textEdit->toPlainText(), log);
    QCOMPARE(eventLogLines(w).last(), QString(">> Reading data stopped."));
    for (int s = 0; s < PageTelemetrySeries::Count; ++s)
        QVERIFY(page->telemetrySeries[s].empty());
}

// A full history ends in the dock whole: 100000 rows, oldest first, nothing cut by the dock.
void TestHotswapReadLoop::fullLogHoldsEveryRow()
{
    const int max = int(PageTelemetrySeries::MaxSamples);
    for (int s = 0; s < PageTelemetrySeries::Count; ++s) {
        page->telemetrySeries[s].resize(size_t(max), 1.5);
        page->telemetrySeries[s].front() = 0.375;
        page->telemetrySeries[s].back() = 99.625;
    }
    page->stopReadBoard();

    const QTextDocument *log = w->dockWidget_telemetryDataLog->textEdit->document();
    QCOMPARE(log->blockCount(), 6 + max + 1);
    QCOMPARE(log->findBlockByNumber(6).text(),
             QString("0.375,0.375,0.375,0.375,0.375,0.375,0.375,0.375,0.375,0.375,0.4"));
    QCOMPARE(log->findBlockByNumber(7).text(),
             QString("1.500,1.500,1.500,1.500,1.500,1.500,1.500,1.500,1.500,1.500,1.5"));
    QCOMPARE(log->findBlockByNumber(5 + max).text(),
             QString("99.625,99.625,99.625,99.625,99.625,99.625,99.625,99.625,99.625,99.625,99.6"));
}

// VOUT and TEMP checked with 250 samples held: VOUT on the upper plot with its three lines,
// TEMP on the lower with its two, the newest 100 samples each, and the device's limit registers
// read once per line and never written.
void TestHotswapReadLoop::plotTickDrawsCurvesAndLimits()
{
    fillSeries(250);
    checkOnly({page->checkBox_plt_Vout, page->checkBox_plt_temp});
    w->actionWarning_bars_On->setChecked(true);
    setDesignValue(page->doubleSpinBox_pgdThreshold, 10.5);
    setDesignValue(page->doubleSpinBox_pgdHysteresis, 0.5);
    sim.command("SET 0x40 0x43 0x0800");
    sim.command("SET 0x40 0x51 0x0500");
    sim.command("SET 0x40 0x4F 0x0600");
    const double voutUv = double(PMBusGetVOUT_UV_WARN_LIMIT(nullptr, nullptr, handle));
    const double otWarn = double(PMBusGetOT_WARN_LIMIT(nullptr, nullptr, handle));
    const double otFault = double(PMBusGetOT_FAULT_LIMIT(nullptr, nullptr, handle));
    QVERIFY(voutUv > 5 && otWarn > 50 && otFault > otWarn);
    sim.clearLog();
    page->readTimer.start(100000);
    page->plotTimer.start(100000);
    // What an earlier tick drew for quantities no longer checked must go.
    page->telemetryPlots->curveVin->attach(plot(0));
    page->telemetryPlots->limitIinOcWarn->attach(plot(1));

    page->plotData();

    const BusUse use = busUse(sim);
    QCOMPARE(use.commands, QList<int>({0x43, 0x51, 0x4F}));
    QVERIFY(use.writes.isEmpty());

    hvn_telemetry_plots *p = page->telemetryPlots;
    QCOMPARE(p->curveVout->plot(), plot(0));
    QCOMPARE(p->curveTemp->plot(), plot(1));
    QCOMPARE(int(p->curveVout->dataSize()), 100);
    QCOMPARE(p->curveVout->sample(99).y(), page->telemetrySeries[PageTelemetrySeries::Vout].back());
    QCOMPARE(p->curveTemp->sample(0).y(), page->telemetrySeries[PageTelemetrySeries::Temp][150]);
    for (QwtPlotCurve *unused : {p->curveVin, p->curveIin, p->curvePin, p->curveVaux, p->curveVoutAvg,
                                 p->curveVinAvg, p->curveIinAvg, p->curvePinAvg, p->limitIinOcWarn})
        QVERIFY(unused->plot() == nullptr);

    struct Line { QwtPlotCurve *line; int row; double y; };
    const Line lines[] = {{p->limitVoutUvWarn, 0, voutUv}, {p->limitVoutPgFault, 0, 10.5},
                          {p->limitVoutPgFaultH, 0, 10.0}, {p->limitTempOtWarn, 1, otWarn},
                          {p->limitTempOtFault, 1, otFault}};
    for (const Line &l : lines) {
        QCOMPARE(l.line->plot(), plot(l.row));
        QCOMPARE(int(l.line->dataSize()), 2);
        QCOMPARE(l.line->sample(0), QPointF(-99, l.y));
        QCOMPARE(l.line->sample(1), QPointF(0, l.y));
    }
    QCOMPARE(page->plotXRanges[0][0], -99.0);
    QCOMPARE(page->plotXRanges[1][1], 0.0);

    QCOMPARE(plot(0)->axisTitle(QwtPlot::yLeft).text(), QString("V Out (Volts)"));
    QCOMPARE(plot(1)->axisTitle(QwtPlot::yLeft).text(), QString("Temperature (") + QChar(0xB0) + "C)");
    QCOMPARE(plot(1)->axisTitle(QwtPlot::xBottom).text(), QString("Last 100 of 250 samples"));
    QVERIFY(page->plotTimer.isActive());  // reading goes on

    // Warning bars off: the lines go and no register is read.
    w->actionWarning_bars_On->setChecked(false);
    sim.clearLog();
    page->plotData();
    QVERIFY(busUse(sim).commands.isEmpty());
    for (const Line &l : lines)
        QVERIFY(l.line->plot() == nullptr);
    QCOMPARE(p->curveVout->plot(), plot(0));
}

// Which register (or design value) each quantity's limit lines come from, with the averaged
// twin reading its own copy; a third checked quantity is not plotted and reads nothing; a
// limit read that fails draws no line.
void TestHotswapReadLoop::plotTickLimitSources_data()
{
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<bool>("standardIin");
    QTest::addColumn<QString>("injection");
    QTest::addColumn<QList<int>>("reads");
    QTest::addColumn<QString>("bottomTitle");

    QTest::newRow("VIN: two warning registers") << QStringList{"vin"} << false << "" << QList<int>{0x58, 0x57}
                                                << "Last 50 of 50 samples";
    QTest::newRow("IIN: the chip's own OC warning") << QStringList{"iin"} << false << "" << QList<int>{0xD3}
                                                    << "Last 50 of 50 samples";
    QTest::newRow("IIN: the standard OC warning") << QStringList{"iin"} << true << "" << QList<int>{0x5D}
                                                  << "Last 50 of 50 samples";
    QTest::newRow("PIN and averaged PIN") << QStringList{"pin", "avepin"} << false << "" << QList<int>{0xD4, 0xD4}
                                          << "";
    QTest::newRow("VAUX has no lines") << QStringList{"vaux"} << false << "" << QList<int>{}
                                       << "Last 50 of 50 samples";
    QTest::newRow("averaged VOUT and IIN") << QStringList{"avevout", "aveiin"} << false << ""
                                           << QList<int>{0x43, 0xD3} << "Last 50 of 50 samples";
    QTest::newRow("third quantity not plotted") << QStringList{"Vout", "iin", "pin"} << false << ""
                                                << QList<int>{0x43, 0xD3} << "Last 50 of 50 samples";
    QTest::newRow("failed limit read") << QStringList{"Vout"} << false << "nack_cmd cmd=0x43"
                                       << QList<int>{0x43} << "Last 50 of 50 samples";
}

void TestHotswapReadLoop::plotTickLimitSources()
{
    QFETCH(QStringList, checked);
    QFETCH(bool, standardIin);
    QFETCH(QString, injection);
    QFETCH(QList<int>, reads);
    QFETCH(QString, bottomTitle);

    fillSeries(50);
    // A box ticked draws at once; without the bars it reads no limit, and the tick below is
    // the first to read one.
    w->actionWarning_bars_On->setChecked(false);
    for (const TelemetryCheck &check : page->telemetrySelection)
        check.box->setChecked(checked.contains(check.box->objectName().mid(int(strlen("checkBox_plt_")))));
    page->standardIinCommands = standardIin;
    // A line stands at a register the page has a value of: the standard warning is one the
    // QP7140I's page reads.
    if (standardIin)
        page->chipHolds.holds(0x5D, 0x0100);
    w->actionWarning_bars_On->setChecked(true);
    setDesignValue(page->doubleSpinBox_uvloThreshold, 3.5);
    setDesignValue(page->doubleSpinBox_uvloHysteresis, 0.25);
    hvn_telemetry_plots *p = page->telemetryPlots;
    p->limitVoutPgFault->attach(plot(0));  // must go when VOUT is not plotted
    sim.clearLog();
    if (!injection.isEmpty())
        sim.inject((injection + " addr=0x40").toStdString());

    const int logged = eventLogLines(w).size();
    page->plotData();
    const QStringList events = eventLogLines(w).mid(logged);

    const BusUse use = busUse(sim);
    QCOMPARE(use.commands, reads);
    QVERIFY(use.writes.isEmpty());
    if (!bottomTitle.isEmpty())
        QCOMPARE(plot(checked.size() > 1 ? 1 : 0)->axisTitle(QwtPlot::xBottom).text(), bottomTitle);

    if (checked == QStringList{"vin"}) {
        QCOMPARE(p->limitVinUvFault->sample(0).y(), 3.5);
        QCOMPARE(p->limitVinUvFaultH->sample(0).y(), 3.75);
        QCOMPARE(p->limitVinOvFault->plot(), plot(0));
    }
    if (checked.contains("Vout")) {
        QCOMPARE(p->limitVoutPgFault->plot(), plot(0));
    } else {
        QVERIFY(p->limitVoutPgFault->plot() == nullptr);
    }
    if (checked.contains("pin") && checked.size() == 3)
        QVERIFY(p->curvePin->plot() == nullptr && p->limitPinOpWarn->plot() == nullptr);
    if (!injection.isEmpty()) {
        // Never read, so no value to stand at.
        QVERIFY(p->limitVoutUvWarn->plot() == nullptr);
        // The event log names the line whose limit could not be read.
        QCOMPARE(events.size(), 1);
        QVERIFY2(events.at(0).startsWith("! Plot limit read failed (UV Warn)"), qPrintable(events.at(0)));
    }
}

// Ticks that draw nothing, and what each does to the plot timer.
void TestHotswapReadLoop::plotTickIdle_data()
{
    QTest::addColumn<bool>("groupShown");
    QTest::addColumn<bool>("anyChecked");
    QTest::addColumn<bool>("reading");
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<bool>("plotTimerAfter");

    QTest::newRow("plots hidden") << false << true << false << false << true;
    QTest::newRow("nothing checked") << true << false << false << false << true;
    QTest::newRow("reading stopped: last draw") << true << true << false << true << false;
    QTest::newRow("reading") << true << true << true << true << true;
}

void TestHotswapReadLoop::plotTickIdle()
{
    QFETCH(bool, groupShown);
    QFETCH(bool, anyChecked);
    QFETCH(bool, reading);
    QFETCH(bool, drawn);
    QFETCH(bool, plotTimerAfter);

    fillSeries(5);
    checkOnly({});
    if (anyChecked)
        page->checkBox_plt_iin->setChecked(true);
    if (!groupShown)
        page->setCurrentWidget(page->designPage);
    w->actionWarning_bars_On->setChecked(true);
    if (reading)
        page->readTimer.start(100000);
    page->plotTimer.start(100000);
    page->telemetryPlots->curveIin->detach();
    sim.clearLog();

    page->plotData();

    QCOMPARE(page->telemetryPlots->curveIin->plot() != nullptr, drawn);
    QCOMPARE(!busUse(sim).commands.isEmpty(), drawn);
    QCOMPARE(page->plotTimer.isActive(), plotTimerAfter);
}

// Before the first read tick: no curve data, the lines over x from 1 to 0, and the bottom
// plot's title counting nothing.
void TestHotswapReadLoop::plotTickBeforeFirstSample()
{
    checkOnly({page->checkBox_plt_aveiin, page->checkBox_plt_temp});
    page->telemetrySeries.clear();
    w->actionWarning_bars_On->setChecked(true);
    sim.command("SET 0x40 0xD3 0x0400");
    sim.clearLog();

    page->plotData();

    hvn_telemetry_plots *p = page->telemetryPlots;
    QVERIFY(p->curveIinAvg->plot() == nullptr);
    QCOMPARE(p->curveTemp->plot(), plot(1));  // TEMP stands on its plot without samples
    QCOMPARE(p->limitIinAvgOcWarn->plot(), plot(0));
    QCOMPARE(p->limitIinAvgOcWarn->sample(0).x(), 1.0);
    QCOMPARE(p->limitIinAvgOcWarn->sample(1).x(), 0.0);
    QVERIFY(p->limitIinAvgOcWarn->sample(0).y() > 0);
    QCOMPARE(plot(1)->axisTitle(QwtPlot::xBottom).text(), QString("Last 0 of 0 samples"));
    QCOMPARE(busUse(sim).commands, QList<int>({0xD3, 0x51, 0x4F}));
}

// A run as the window's start, pause and stop actions drive it (the page template's start and
// pause, this page's stop): start, pause, start again, stop. The read timer feeds the series,
// the pause keeps them, and the stop's log holds every sample of the run, oldest first.
void TestHotswapReadLoop::startPauseStartStop()
{
    page->readIntervalMs = 20;
    page->plotIntervalMs = 40;
    sim.setOperatingPoint(chipAddress, "vin=10");
    const SampleSeries &vin = page->telemetrySeries[PageTelemetrySeries::Vin];

    page->Base::startReadBoard();
    QVERIFY(page->readTimer.isActive());
    QTRY_VERIFY_WITH_TIMEOUT(vin.size() >= 3, 5000);
    page->Base::pauseReadBoard();
    const size_t paused = vin.size();
    QTest::qWait(100);
    QCOMPARE(vin.size(), paused);

    sim.setOperatingPoint(chipAddress, "vin=14");
    page->Base::startReadBoard();
    QTRY_VERIFY_WITH_TIMEOUT(vin.size() >= paused + 3, 5000);
    QVERIFY(page->telemetryPlots->curveIin->dataSize() > 0);  // the plot timer drew
    page->stopReadBoard();
    const QStringList lines = w->dockWidget_telemetryDataLog->textEdit->toPlainText().split('\n');
    QVERIFY(!page->readTimer.isActive());
    QVERIFY(vin.empty());

    const QStringList rows = lines.mid(6, lines.size() - 7);
    QVERIFY(size_t(rows.size()) >= paused + 3);
    QVector<double> vinColumn;
    for (const QString &row : rows) {
        QCOMPARE(row.count(','), 10);
        vinColumn << row.section(',', 1, 1).toDouble();
    }
    // Oldest first: the samples before the pause, then those after it.
    for (int i = 0; i < vinColumn.size(); ++i)
        QVERIFY2(std::fabs(vinColumn[i] - (size_t(i) < paused ? 10.0 : 14.0)) < 0.05,
                 qPrintable(rows[i]));
    const QStringList events = eventLogLines(w);
    QCOMPARE(events.count(">> Collecting telemetry..."), 2);
    QCOMPARE(events.last(), QString(">> Reading data stopped."));
}

// Through an adapter that sees the alert line (the stand-in Aardvark library): released is a
// green lamp and nothing more; asserted is a red lamp, the returned value in the event log and
// a black-box printout, once while the line stays low with the same record. A tick that cannot
// read the line paints the lamp grey and greys out its caption; the next tick that reads it
// shows its colour.
void TestHotswapReadLoop::alertLine_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QStringList>("lamps");  // after the first and the second tick
    QTest::addColumn<int>("printouts");

    QTest::newRow("released") << "" << QStringList{green, green} << 0;
    QTest::newRow("latched warning, cleared by the tick") << "ot_warn latch" << QStringList{red, green} << 1;
    QTest::newRow("active fault") << "ot_fault on" << QStringList{red, red} << 1;
}

void TestHotswapReadLoop::alertLine()
{
    QFETCH(QString, fault);
    QFETCH(QStringList, lamps);
    QFETCH(int, printouts);

    delete page;
    page = nullptr;
    PMBusClose(nullptr, handle);
    aardvark.load("QP7140@0x40");
    handle = PMBusOpenQP7140(nullptr, 2, PMBusHostAdapter_AARDVARK, 0, 400000, chipAddress);
    QVERIFY(handle >= 0);
    record.PMBusDeviceHandle = handle;
    page = new RecordingHotSwapPage(&record, w, w->centralWidgetSplitter);
    QVERIFY(hvnsim::aardvarkControl("PING").compare(0, 2, "OK") == 0);
    if (!fault.isEmpty())
        QVERIFY(hvnsim::aardvarkControl("FAULT 0x40 " + fault.toStdString()).compare(0, 2, "OK") == 0);
    const int before = eventLogLines(w).size();

    QStringList seen;
    for (int tick = 0; tick < 2; ++tick) {
        page->toolButton_smba->setStyleSheet(QString());
        page->runDLL();
        seen << page->toolButton_smba->styleSheet();
    }
    QCOMPARE(seen, lamps);

    const QStringList events = eventLogLines(w).mid(before);
    QCOMPARE(events.count(">> SMBA BAR returned value: 0"), printouts);
    QCOMPARE(events.count(" ----- Black Box Read Section starts ----- "), printouts);
    // Each printout follows its tick's alert line.
    if (printouts > 0) {
        const int at = events.indexOf(">> SMBA BAR returned value: 0");
        QCOMPARE(events.value(at + 1), QString(" ----- Black Box Read Section starts ----- "));
    }

    // The line cannot be read for a tick: no colour passes for its present level.
    QVERIFY(hvnsim::aardvarkControl("INJECT line_read count=1").compare(0, 2, "OK") == 0);
    const QString problem = lampPixels::staleForOneTick(page->toolButton_smba, page->label_smba,
                                                        lampPixels::sheetColour(lamps.last()), [this] { page->runDLL(); });
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

// On the design tool's adapter there is no bus and no alert line: a tick (were one to run)
// stores, shows and prints nothing, and above all no alert nor black box.
void TestHotswapReadLoop::busLessAdapterShowsNothing()
{
    delete page;
    page = nullptr;
    PMBusClose(nullptr, handle);
    handle = PMBusOpen(nullptr, 2, PMBusHostAdapter_DUMMY, 0, 400000, 0);
    QVERIFY(handle >= 0);
    record.PMBusDeviceHandle = handle;
    record.slaveAddress = 0;
    w->devicePlaced = false;
    page = new RecordingHotSwapPage(&record, w, w->centralWidgetSplitter);
    page->toolButton_smba->setStyleSheet(QStringLiteral("/* before */"));
    page->label_vin->setText(QStringLiteral("before"));
    const int before = eventLogLines(w).size();

    StderrCapture err;
    page->runDLL();
    const std::string errText = err.text();

    QCOMPARE(page->toolButton_smba->styleSheet(), QString("/* before */"));
    QCOMPARE(page->label_vin->text(), QString("VIN: "));
    for (int s = 0; s < PageTelemetrySeries::Count; ++s)
        QVERIFY(page->telemetrySeries[s].empty());
    // No alert line and no black box: only the failed reads, said once.
    const QStringList events = eventLogLines(w).mid(before);
    QCOMPARE(events.size(), 1);
    QVERIFY2(events.at(0).startsWith("! Telemetry read failed ("), qPrintable(events.at(0)));
}

QTEST_MAIN(TestHotswapReadLoop)
#include "tst_hotswap_read_loop.moc"
