// The input-energy meter and log, and the register page with the device controls, on test
// pages placed on the simulated QP7140 (0x40) and QP7140I (0x41): what reaches the chip (the
// simulator's transaction log), what the page shows, and what goes to the event log and the
// input-energy log. The alert and power-good lamps are read through the stand-in Aardvark
// library, because the virtual adapter cannot see those lines.
#include "EinEoutDataView.h"
#include "EnergyMeter.h"
#include "HexSpinBox.h"
#include "MainWindow.h"
#include "PageBench.h"
#include "LampPixels.h"
#include "ModalAnswerer.h"
#include "RefusedWriteLines.h"
#include "StderrCapture.h"
#include "RecordingHotSwapPage.h"
#include "WidgetPinDemoPage.h"
#include "aardvark.h"
#include "comboBoxChipValue.h"
#include "groupBoxAvgTelemetry.h"
#include "groupBoxBBTelemetry.h"
#include "groupBoxDiagnosticWord.h"
#include "groupBoxEinEout.h"
#include "groupBoxOutputControl.h"
#include "groupBoxSmbaPGoodInterrupts.h"
#include "groupBoxStatusCML.h"
#include "groupBoxStatusInput.h"
#include "groupBoxStatusWord.h"
#include "groupBoxTelemetry.h"
#include "groupBoxVauxPeakPin.h"
#include "sim_launcher.h"
#include "telemetryDataLog.h"

#include <PMBusLib.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace {

const int QP7140 = 0x40;
const int QP7140I = 0x41;
const int PORT = 84;
const uint8_t READ_EIN = 0x86;

QString hex(uint8_t byte)
{
    return QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0'));
}

// A read as the transaction log shows it: only the command byte is written.
QString R(uint8_t cmd)
{
    return QStringLiteral("R ") + hex(cmd);
}

// A write or a send byte: the command byte and the data written.
QString W(std::initializer_list<uint8_t> bytes)
{
    QStringList parts;
    for (uint8_t b : bytes)
        parts << hex(b);
    return QStringLiteral("W ") + parts.join(QLatin1Char(' '));
}

uint8_t code(PMBusQP7140Column column)
{
    return PMBusQP7140_Code(column);
}

// A reading of the energy block with the given accumulator, rollover and sample counts.
EnergySample reading(unsigned accumulator, unsigned rollover, unsigned samples)
{
    EnergySample s;
    s.raw.accumulator[0] = uint8_t(accumulator & 0xFF);
    s.raw.accumulator[1] = uint8_t(accumulator >> 8);
    s.raw.rollover = uint8_t(rollover);
    s.raw.sample_count[0] = uint8_t(samples & 0xFF);
    s.raw.sample_count[1] = uint8_t((samples >> 8) & 0xFF);
    s.raw.sample_count[2] = uint8_t((samples >> 16) & 0xFF);
    return s;
}

QString lampStyle(bool high)
{
    return high ? QStringLiteral("background-color: rgb(85, 170, 0);")
                : QStringLiteral("background-color: rgb(255, 0, 0);");
}

int bitShown(QWidget *statusBox, int bit)
{
    QSpinBox *indicator = statusBox->findChild<QSpinBox *>(QStringLiteral("spinBox_b%1").arg(bit));
    return indicator ? indicator->value() : -1;
}

} // namespace

class TestEnergyAndRegisters : public QObject, private pagetest::PageBench<RecordingHotSwapPage>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // Energy meter and input-energy log
    void averageBetweenTwoNewestReadings_data();
    void averageBetweenTwoNewestReadings();
    void decodableSpanOfTheRolloverCount_data();
    void decodableSpanOfTheRolloverCount();
    void meterKeepsItsNewestReadings();
    void energyTickLogsAndShowsWatts();
    void failedEnergyReadIsNoSample();
    void energyAverageDecodesAtTheIntervalsPeak_data();
    void energyAverageDecodesAtTheIntervalsPeak();
    void averageWithoutCoefficientsIsNotShown();
    void rawToWatts_data();
    void rawToWatts();
    void einSwitchesAndIntervalsFollowEachOther();

    // Register page and device controls
    void outputControl_data();
    void outputControl();
    void registerTelemetryReads_data();
    void registerTelemetryReads();
    void failedRegisterReadKeepsTheReadOut();
    void registerStatusReads_data();
    void registerStatusReads();
    void clearFaultsThenReadsStatus();
    void peakPower_data();
    void peakPower();
    void samplesForAverage();
    void sampleCountWithoutChoiceIsShown();
    void configDockComesToTheFront();
    void registerAndPinDemoPages();
    void alertAndPowerGoodLamps_data();
    void alertAndPowerGoodLamps();
    void linesUnreadableOnTheVirtualAdapter();

private:
    // Builds a placed test page for the chip at this address on the adapter given.
    RecordingHotSwapPage *place(int address, bool standardIin,
                           PMBusHostAdapterKind kind = PMBusHostAdapter_VIRTUAL, int port = PORT);
    // The page's energy meter and data view, as the QP7140I page builds them, and READ_EIN
    // coefficients that make one raw unit a tenth of a watt.
    void addEnergyMeter();
    // The transactions with one chip since the log was last cleared.
    QStringList traffic(int address);
    std::vector<hvnsim::Transaction> energyReads();
    QString eventLogSince(int mark);
    int eventLogMark();
    QStringList einLogLinesSince(int mark);
    int pinCode(double watts);
    // Checks the register page's status boxes named, unchecks the others.
    void checkStatusBoxes(const QStringList &names);

    EnergyMeter *meter = nullptr;
    EinEoutDataView *view = nullptr;
    pagetest::StandInAardvark aardvark;
    // The bus trace goes nowhere: standard error is kept for the pages' own reports.
    int traceFd = -1;
};

void TestEnergyAndRegisters::initTestCase()
{
    traceFd = open("/dev/null", O_WRONLY);
    QVERIFY(traceFd >= 0);
    startSimulator({PORT, 85}, "QP7140@0x40,QP7140I@0x41", 0);
}

void TestEnergyAndRegisters::cleanupTestCase()
{
    close(traceFd);
    sim.stop();
}

void TestEnergyAndRegisters::init()
{
    QVERIFY(sim.ok("RESET"));
    QVERIFY(sim.ok("CLEARFAULTS"));
    QVERIFY(sim.clearInjections());
    // Half a milliohm is the sense resistor the library's default QP7140 coefficients stand for.
    QVERIFY(sim.setOperatingPoint(QP7140, "vin=12 iload=5 rsense=0.5"));
    QVERIFY(sim.setOperatingPoint(QP7140I, "vin=12 iload=5 rsense=0.5"));
    // Nothing answers on port 0: the window's scan asks what to do.
    openWindow();
}

void TestEnergyAndRegisters::cleanup()
{
    delete page;
    page = nullptr;
    delete meter;
    meter = nullptr;
    delete view;
    view = nullptr;
    closeBench();
    aardvark.unload();
}

RecordingHotSwapPage *TestEnergyAndRegisters::place(int address, bool standardIin, PMBusHostAdapterKind kind, int port)
{
    handle = PMBusOpenQP7140(nullptr, traceFd, kind, port, 400000, uint8_t(address));
    if (handle < 0)
        return nullptr;
    // The QP7140I page's coefficient store gives the standard current and power commands the
    // ranges of the chip's own ones.
    if (standardIin) {
        const std::pair<uint8_t, uint8_t> standardFromOwn[] = {{0x89, code(PMBusQP7140_MFR_READ_IIN)},
                                                                {0x97, code(PMBusQP7140_MFR_READ_PIN)}};
        for (const auto &pair : standardFromOwn) {
            float realMin = 0, realMax = 0;
            int16_t codeMin = 0, codeMax = 0;
            char name[257], commandName[257];
            PMBusGetCoeffInfo(nullptr, handle, pair.second, &realMin, &realMax, &codeMin, &codeMax, nullptr,
                              nullptr, nullptr, 256, commandName, 256, name);
            PMBusSetCoeffInfo(nullptr, handle, pair.first, realMin, realMax, codeMin, codeMax, nullptr);
        }
    }
    useSlot(handle, address == QP7140I ? QStringLiteral("QP7140I") : QStringLiteral("QP7140"), true, address);
    page = new RecordingHotSwapPage(&record, w, w->centralWidgetSplitter, standardIin);
    // Whatever the set-up at placement said to the chip is not the concern here.
    sim.clearLog();
    return page;
}

void TestEnergyAndRegisters::addEnergyMeter()
{
    // 0 .. 409.5 W over the codes 0 .. 4095: one raw unit per device sample is 0.1 W.
    PMBusSetCoeffInfo(nullptr, handle, READ_EIN, 0.0f, 409.5f, 0, 4095, "READ_EIN");
    meter = new EnergyMeter(false, handle, 5);
    view = new EinEoutDataView(QStringLiteral("EIN Data"), w);
    page->energyMeter = meter;
    page->einEoutDataView = view;
    page->connectEinEoutSignals();
}

QStringList TestEnergyAndRegisters::traffic(int address)
{
    QStringList list;
    for (const hvnsim::Transaction &t : sim.transactions()) {
        if (t.address != address)
            continue;
        QStringList bytes;
        for (uint8_t b : t.written)
            bytes << hex(b);
        list << (t.read ? QStringLiteral("R ") : QStringLiteral("W ")) + bytes.join(QLatin1Char(' '));
    }
    return list;
}

std::vector<hvnsim::Transaction> TestEnergyAndRegisters::energyReads()
{
    std::vector<hvnsim::Transaction> reads;
    for (const hvnsim::Transaction &t : sim.transactions())
        if (t.read && !t.written.empty() && t.written[0] == READ_EIN)
            reads.push_back(t);
    return reads;
}

int TestEnergyAndRegisters::eventLogMark()
{
    return w->textBrowser_log->toPlainText().size();
}

QString TestEnergyAndRegisters::eventLogSince(int mark)
{
    return w->textBrowser_log->toPlainText().mid(mark);
}

QStringList TestEnergyAndRegisters::einLogLinesSince(int mark)
{
    QStringList lines = w->dockWidget_einDataLog->textEdit->toPlainText().split(QLatin1Char('\n'));
    return lines.mid(mark);
}

int TestEnergyAndRegisters::pinCode(double watts)
{
    const std::string reply = sim.command("CODE " + std::to_string(QP7140I) + " pin " + std::to_string(watts));
    if (reply.compare(0, 3, "OK ") != 0)
        return -1;
    return int(std::strtol(reply.c_str() + 3, nullptr, 0));
}

void TestEnergyAndRegisters::checkStatusBoxes(const QStringList &names)
{
    QGroupBox *boxes[] = {page->groupBox_registerPage_statusWord,       page->groupBox_registerPage_statusInput,
                          page->groupBox_registerPage_statusCML,        page->groupBox_registerPage_diagnosticWord,
                          page->groupBox_registerPage_diagnosticWord_BBread,
                          page->groupBox_registerPage_immediateBlackBox};
    for (QGroupBox *box : boxes)
        box->setChecked(names.contains(box->objectName()));
}

// ---------------------------------------------------------------------------------------------
// Energy meter and input-energy log

void TestEnergyAndRegisters::averageBetweenTwoNewestReadings_data()
{
    QTest::addColumn<QList<uint>>("previous");  // accumulator, rollover count, sample count
    QTest::addColumn<QList<uint>>("newest");
    QTest::addColumn<double>("average");

    QTest::newRow("steady increase") << QList<uint>{1000, 0, 100} << QList<uint>{3000, 0, 110} << 200.0;
    // One rollover is worth 0x8000: 0x7F00 -> 0x0100 with one more rollover is 0x200.
    QTest::newRow("accumulator rolls over") << QList<uint>{0x7F00, 3, 500} << QList<uint>{0x0100, 4, 502}
                                            << 256.0;
    // The 8-bit rollover count wraps from 255 to 0: 256 rollovers are added back.
    QTest::newRow("rollover count wraps") << QList<uint>{0x7000, 255, 1000} << QList<uint>{0x0800, 0, 1004}
                                          << 1536.0;
    // The 24-bit sample count wraps: 0xFFFFFE -> 2 is four samples.
    QTest::newRow("sample count wraps") << QList<uint>{100, 0, 0xFFFFFE} << QList<uint>{500, 0, 2} << 100.0;
    QTest::newRow("both wrap") << QList<uint>{0x7FFF, 255, 0xFFFFFF} << QList<uint>{0x0001, 0, 1} << 1.0;
    // No device sample in between: no division, the average is 0.
    QTest::newRow("same sample count") << QList<uint>{1000, 0, 77} << QList<uint>{9000, 1, 77} << 0.0;
    QTest::newRow("single reading") << QList<uint>{} << QList<uint>{3000, 0, 110} << -1.0;
}

void TestEnergyAndRegisters::averageBetweenTwoNewestReadings()
{
    QFETCH(QList<uint>, previous);
    QFETCH(QList<uint>, newest);
    QFETCH(double, average);

    EnergyMeter m(false, -1, 5);
    QCOMPARE(int(m.command), 0x86);
    if (!previous.isEmpty()) {
        // An older reading behind the two newest must not matter.
        m.readings.push_front(reading(0x1234, 17, 0xABCDEF));
        m.readings.push_front(reading(previous[0], previous[1], previous[2]));
    }
    m.readings.push_front(reading(newest[0], newest[1], newest[2]));
    QCOMPARE(double(m.averagePower()), average);
}

void TestEnergyAndRegisters::decodableSpanOfTheRolloverCount_data()
{
    QTest::addColumn<uint>("samples");
    QTest::addColumn<double>("increment");  // accumulator units one device sample adds at most
    QTest::addColumn<bool>("decodes");
    QTest::addColumn<uint>("longest");      // the most samples that decode at that increment

    // 256 rollovers of 2^15 are 8388608 units. 12-bit full scale: 2048 samples reach it.
    QTest::newRow("4095, 2047 samples") << 2047u << 4095.0 << true << 2048u;
    QTest::newRow("4095, 2049 samples") << 2049u << 4095.0 << false << 2048u;
    // 8817 per sample (144 W on a QP7410): 951 samples, 952 would reach the span.
    QTest::newRow("8817, 951 samples") << 951u << 8817.0 << true << 951u;
    QTest::newRow("8817, 952 samples") << 952u << 8817.0 << false << 951u;
    QTest::newRow("8817, 2000 samples") << 2000u << 8817.0 << false << 951u;
    // A power of two lands exactly on the span: the last sample would wrap the count once.
    QTest::newRow("4096, 2048 samples") << 2048u << 4096.0 << false << 2047u;
    QTest::newRow("no power") << 0xFFFFFFu << 0.0 << true << 0xFFFFFFu;
}

// Whether the rollover count can have wrapped between two readings, and how many samples
// still decode, from the samples in between and the largest increment per sample.
void TestEnergyAndRegisters::decodableSpanOfTheRolloverCount()
{
    QFETCH(uint, samples);
    QFETCH(double, increment);
    QFETCH(bool, decodes);
    QFETCH(uint, longest);
    QCOMPARE(EnergyMeter::decodable(samples, increment), decodes);
    QCOMPARE(uint(EnergyMeter::longestDecodable(increment)), longest);
    QVERIFY(EnergyMeter::decodable(longest, increment));
    if (increment > 0)
        QVERIFY(!EnergyMeter::decodable(longest + 1, increment));

    EnergyMeter m(false, -1, 5);
    m.readings.push_front(reading(0, 0, 0xFFFFF0));
    m.readings.push_front(reading(0, 0, (0xFFFFF0 + samples) & 0xFFFFFF));
    QCOMPARE(uint(m.elapsedSamples()), samples);
}

// Each sample is one READ_EIN read and nothing else; the queue keeps the newest five, newest
// first, and the first sample has no average.
void TestEnergyAndRegisters::meterKeepsItsNewestReadings()
{
    QVERIFY(place(QP7140I, true));
    EnergyMeter m(true, handle, 5);
    QCOMPARE(int(m.command), 0x87);  // recorded only: READ_EIN is what is read

    QList<EnergySample> filled;
    for (int i = 0; i < 7; ++i) {
        EnergySample s;
        m.addSample(&s);
        filled << s;
        QTest::qWait(15);
    }
    QCOMPARE(m.readings.size(), size_t(5));
    QCOMPARE(filled[0].averagePower, -1.0);
    for (int i = 1; i < 7; ++i)
        QVERIFY(filled[i].averagePower > 0);

    // The caller's record and the kept reading are the same reading, newest at the front.
    for (int k = 0; k < 5; ++k) {
        const EnergySample &kept = m.readings[size_t(k)];
        const EnergySample &given = filled[6 - k];
        QCOMPARE(kept.relativeTimeMs, given.relativeTimeMs);
        QCOMPARE(kept.raw.sampleCount(), given.raw.sampleCount());
        QCOMPARE(kept.averagePower, given.averagePower);
    }
    QVERIFY(m.readings.front().relativeTimeMs >= m.readings.back().relativeTimeMs + 4 * 15);

    // The record carries the bytes the chip sent: accumulator, rollover, sample count.
    const std::vector<hvnsim::Transaction> reads = energyReads();
    QCOMPARE(traffic(QP7140I), QStringList(QVector<QString>(7, R(READ_EIN)).toList()));
    const std::vector<uint8_t> &last = reads.back().reply;
    QCOMPARE(int(last.size()), 7);
    QCOMPARE(unsigned(filled[6].raw.energyAccumulator()), unsigned(last[1] | last[2] << 8));
    QCOMPARE(unsigned(filled[6].raw.rolloverCount()), unsigned(last[3]));
    QCOMPARE(filled[6].raw.sampleCount(), uint32_t(last[4] | last[5] << 8 | last[6] << 16));
}

void TestEnergyAndRegisters::energyTickLogsAndShowsWatts()
{
    QVERIFY(place(QP7140I, true));
    addEnergyMeter();
    const int code = pinCode(60.0);
    QVERIFY(code > 0);
    const double watts = code / 10.0;

    page->checkBox_einLogging->setChecked(true);
    QVERIFY(page->checkBox_ein->isChecked());
    QDoubleSpinBox *registerPower = page->groupBox_registerPage_EIN->doubleSpinBox_einEoutAvgPower;
    registerPower->setValue(7.0);
    const QString switchText = page->checkBox_ein->text();
    const int mark = w->dockWidget_einDataLog->textEdit->blockCount();
    const bool emptyLog = w->dockWidget_einDataLog->textEdit->toPlainText().isEmpty();
    const int first = emptyLog ? 0 : mark;

    // First tick: the raw fields only; no average yet, so no power anywhere but the view's
    // "no value" mark.
    page->readEinEoutData();
    QStringList lines = einLogLinesSince(first);
    QCOMPARE(lines.size(), 1);
    QStringList fields = lines[0].split(QLatin1Char(','));
    QCOMPARE(fields.size(), 4);
    const std::vector<uint8_t> reply = energyReads().back().reply;
    QCOMPARE(fields[1], QString::number(reply[1] | reply[2] << 8));
    QCOMPARE(fields[2], QString::number(reply[3]));
    QCOMPARE(fields[3], QString::number(reply[4] | reply[5] << 8 | reply[6] << 16));
    QCOMPARE(registerPower->value(), 7.0);
    QCOMPARE(view->doubleSpinBox_einEoutAvgPower->text(), QStringLiteral("-----"));
    QCOMPARE(view->hexSpinBox_sampleCount->value(), int(reply[4] | reply[5] << 8 | reply[6] << 16));
    QCOMPARE(page->checkBox_ein->text(), switchText);

    // Second tick, stopped: the average in watts in the log, the register page and the view,
    // but the switch's caption shows power only while telemetry is being read.
    QTest::qWait(40);
    w->actionApplyConfig->setEnabled(true);
    page->readEinEoutData();
    lines = einLogLinesSince(first);
    QCOMPARE(lines.size(), 2);
    fields = lines[1].split(QLatin1Char(','));
    QCOMPARE(fields.size(), 5);
    QCOMPARE(fields[4], QString::number(watts, 'g', 6));
    QVERIFY(fields[0].toLongLong() >= QString(lines[0].split(QLatin1Char(','))[0]).toLongLong() + 40);
    QVERIFY(qAbs(registerPower->value() - watts) < 0.001);
    QVERIFY(qAbs(view->doubleSpinBox_einEoutAvgPower->value() - watts) < 0.001);
    QCOMPARE(page->checkBox_ein->text(), switchText);

    // While reading runs the switch shows the power too.
    w->actionApplyConfig->setEnabled(false);
    QTest::qWait(20);
    page->readEinEoutData();
    QCOMPARE(page->checkBox_ein->text(), QStringLiteral("EIN: ") + QString::number(watts, 'f', 3) + "W");
    QCOMPARE(einLogLinesSince(first).size(), 3);

    // Logging off and the view frozen: the sampling goes on, the log and the view stand still.
    page->checkBox_einLogging->setChecked(false);
    view->checkBox_continualUpdate->setChecked(false);
    const int frozenCount = view->hexSpinBox_sampleCount->value();
    QTest::qWait(20);
    page->readEinEoutData();
    QCOMPARE(einLogLinesSince(first).size(), 3);
    QCOMPARE(view->hexSpinBox_sampleCount->value(), frozenCount);
    QCOMPARE(int(energyReads().size()), 4);

    // The EIN switch off: a tick reads nothing.
    page->checkBox_ein->setChecked(false);
    page->readEinEoutData();
    QCOMPARE(int(energyReads().size()), 4);
    // Every tick read the block and wrote nothing to the chip.
    for (const QString &t : traffic(QP7140I))
        QCOMPARE(t, R(READ_EIN));
}

// A READ_EIN that fails is neither logged nor shown. It is one failed transfer: the chip kept
// counting, so the next good reading averages with the one before the failure, over the samples
// the chip counted between them.
void TestEnergyAndRegisters::failedEnergyReadIsNoSample()
{
    QVERIFY(place(QP7140I, true));
    addEnergyMeter();
    const double watts = pinCode(60.0) / 10.0;
    page->checkBox_einLogging->setChecked(true);
    const bool emptyLog = w->dockWidget_einDataLog->textEdit->toPlainText().isEmpty();
    const int first = emptyLog ? 0 : w->dockWidget_einDataLog->textEdit->blockCount();

    page->readEinEoutData();
    QCOMPARE(einLogLinesSince(first).size(), 1);
    const int accumShown = view->hexSpinBox_accum->value();
    const int countShown = view->hexSpinBox_sampleCount->value();

    QVERIFY(sim.inject("nack_cmd addr=0x41 cmd=0x86 count=1"));
    QTest::qWait(20);
    {
        pagetest::CoutCapture out;
        page->readEinEoutData();
        const QStringList told = out.lines();
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.at(0).startsWith(QStringLiteral("! Input energy (READ_EIN) read failed (READ_EIN)")),
                 qPrintable(told.at(0)));
    }
    // The counters still show the last reading, greyed out: it is no longer current.
    QVERIFY(!view->hexSpinBox_accum->isEnabled());
    QCOMPARE(einLogLinesSince(first).size(), 1);
    QCOMPARE(meter->readings.size(), size_t(1));
    QCOMPARE(view->hexSpinBox_accum->value(), accumShown);
    QCOMPARE(view->hexSpinBox_sampleCount->value(), countShown);
    QCOMPARE(view->doubleSpinBox_einEoutAvgPower->text(), QStringLiteral("-----"));

    QTest::qWait(20);
    page->readEinEoutData();
    QTest::qWait(20);
    page->readEinEoutData();
    const QStringList lines = einLogLinesSince(first);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[1].section(QLatin1Char(','), 4), QString::number(watts, 'g', 6));
    QCOMPARE(lines[2].section(QLatin1Char(','), 4), QString::number(watts, 'g', 6));
}

// Whether the rollover count may have wrapped between two readings is judged by the highest
// power the page read within the interval: a load that was high earlier and has dropped since
// still counts, an inrush before the interval does not (the chip's own peak would still hold
// it). Only the time between two good readings is an interval: a new sample interval starts
// afresh, so the first one after the change, which spans the rest of the old interval too, is
// never blamed on the new setting. A run of undecodable averages is told once, a later run
// again.
void TestEnergyAndRegisters::energyAverageDecodesAtTheIntervalsPeak_data()
{
    QTest::addColumn<QString>("story");
    QTest::addColumn<int>("told");
    QTest::addColumn<bool>("lastDecodes");
    QTest::newRow("load high earlier in the interval") << "high, then low" << 1 << false;
    QTest::newRow("read outage between two readings") << "outage" << 0 << true;
    QTest::newRow("too long again after a decodable interval") << "again" << 2 << false;
    QTest::newRow("inrush before the interval") << "inrush" << 0 << true;
    QTest::newRow("sample interval changed") << "new interval" << 0 << true;
}

void TestEnergyAndRegisters::energyAverageDecodesAtTheIntervalsPeak()
{
    QFETCH(QString, story);
    QFETCH(int, told);
    QFETCH(bool, lastDecodes);
    QVERIFY(place(QP7140I, true));
    addEnergyMeter();
    const char *const lowLoad = "vin=12 iload=5";
    const char *const highLoad = "vin=12 iload=40";
    const int low = pinCode(60.0);
    const int high = pinCode(480.0);
    // The story's numbers: five seconds of the high load wrap the rollover count, six of the low
    // one do not, a long outage at the low one does.
    QVERIFY(5000.0 * high > EnergyMeter::decodableSpan && 6000.0 * low < EnergyMeter::decodableSpan
            && 50000.0 * low > EnergyMeter::decodableSpan);
    // Six seconds of the middle load decode; the ten up to the first reading after a change
    // from four to six seconds would not.
    const char *const middleLoad = "vin=12 iload=27";
    const int middle = pinCode(324.0);
    QVERIFY(6000.0 * middle < EnergyMeter::decodableSpan && 10000.0 * middle > EnergyMeter::decodableSpan);
    const int lastCode = story == "new interval" ? middle : low;
    page->deviceConfigDock->doubleSpinBox_einEoutSampleRate->setValue(6.0);
    page->checkBox_einLogging->setChecked(true);
    w->actionApplyConfig->setEnabled(false);  // as while reading runs: the caption follows
    QDoubleSpinBox *registerPower = page->groupBox_registerPage_EIN->doubleSpinBox_einEoutAvgPower;
    registerPower->setValue(0.25);
    const bool emptyLog = w->dockWidget_einDataLog->textEdit->toPlainText().isEmpty();
    const int first = emptyLog ? 0 : w->dockWidget_einDataLog->textEdit->blockCount();
    const int mark = eventLogMark();

    // The page's read tick reads the new power. The meter times its readings by the test's clock,
    // which moves with the chip's.
    auto load = [&](const char *point) { return sim.setOperatingPoint(QP7140I, point) && (page->runDLL(), true); };
    qint64 clockMs = 0;
    meter->setClock([&clockMs] { return clockMs; });
    auto advance = [&](double seconds) {
        clockMs += qRound64(seconds * 1000.0);
        return sim.ok("ADVANCE " + std::to_string(seconds));
    };
    StderrCapture err;
    if (story == "high, then low") {
        page->readEinEoutData();
        QVERIFY(load(highLoad) && advance(5.0));
        QVERIFY(load(lowLoad) && advance(1.0));
        page->readEinEoutData();
    } else if (story == "outage") {
        page->readEinEoutData();
        QVERIFY(sim.inject("nack_cmd addr=0x41 cmd=0x86 count=1"));
        QVERIFY(advance(50.0));
        page->readEinEoutData();
        QVERIFY(advance(2.0));
        page->readEinEoutData();
        QVERIFY(advance(2.0));
        page->readEinEoutData();
    } else if (story == "inrush") {
        QVERIFY(load(highLoad) && advance(0.1));
        QVERIFY(load(lowLoad) && advance(1.0));
        page->readEinEoutData();
        QVERIFY(advance(6.0));
        page->readEinEoutData();
    } else if (story == "new interval") {
        QVERIFY(sim.setOperatingPoint(QP7140I, middleLoad));
        page->deviceConfigDock->doubleSpinBox_einEoutSampleRate->setValue(4.0);
        page->readEinEoutData();
        QVERIFY(advance(4.0));
        page->readEinEoutData();
        page->deviceConfigDock->doubleSpinBox_einEoutSampleRate->setValue(6.0);
        // The rest of the old interval and the new one.
        QVERIFY(advance(10.0));
        page->readEinEoutData();
        QCOMPARE(einLogLinesSince(first).last().count(QLatin1Char(',')), 3);
        QVERIFY(advance(6.0));
        page->readEinEoutData();
    } else {
        QVERIFY(load(highLoad));
        page->readEinEoutData();
        QVERIFY(advance(6.0));
        page->readEinEoutData();
        QVERIFY(load(lowLoad));
        PMBusSendQP7140_CLEAR_PIN_PEAK(nullptr, handle);
        QVERIFY(advance(6.0));
        page->readEinEoutData();
        QVERIFY(registerPower->text() != QStringLiteral("-----"));
        QVERIFY(load(highLoad) && advance(6.0));
        page->readEinEoutData();
    }
    err.text();

    const QStringList tooLong =
        eventLogSince(mark).split(QLatin1Char('\n')).filter(QStringLiteral("is too long for this input power"));
    QCOMPARE(tooLong.size(), told);
    const QString last = einLogLinesSince(first).last();
    if (lastDecodes) {
        QCOMPARE(last.count(QLatin1Char(',')), 4);
        QVERIFY2(qAbs(last.section(QLatin1Char(','), 4).toDouble() - lastCode / 10.0) < 0.05, qPrintable(last));
        QVERIFY(page->checkBox_ein->text() != QStringLiteral("EIN: -----"));
        return;
    }
    // No average shown anywhere, nor the last one decoded.
    QCOMPARE(last.count(QLatin1Char(',')), 3);
    QCOMPARE(page->checkBox_ein->text(), QStringLiteral("EIN: -----"));
    QCOMPARE(registerPower->text(), QStringLiteral("-----"));
    QCOMPARE(view->doubleSpinBox_einEoutAvgPower->text(), QStringLiteral("-----"));
    // The longest interval named is the one that decodes at the highest power read in the
    // interval (the high load's, as the chip measures it and as the read tick read it, in the
    // accumulator's tenths of a watt): the samples that still decode, at the 1000 a second the
    // chip counts, rounded down to a tenth of a second.
    const SampleSeries &pinRead = page->telemetrySeries[PageTelemetrySeries::Pin];
    QVERIFY(!pinRead.empty());
    const double increment = std::max(double(high), *std::max_element(pinRead.begin(), pinRead.end()) * 10.0);
    const double longest = std::floor((std::ceil(EnergyMeter::decodableSpan / increment) - 1.0) / 1000.0 * 10.0) / 10.0;
    QVERIFY2(tooLong.last().contains(QStringLiteral("longest interval that decodes at this power is %1 s.")
                                         .arg(longest, 0, 'f', 1)),
             qPrintable(tooLong.last()));
    w->actionApplyConfig->setEnabled(true);
}

// Without READ_EIN coefficients there is no conversion: the raw average must not turn up as
// watts anywhere.
void TestEnergyAndRegisters::averageWithoutCoefficientsIsNotShown()
{
    QVERIFY(place(QP7140I, true));
    addEnergyMeter();
    PMBusClearCoeffInfo(nullptr, handle, READ_EIN);
    page->checkBox_einLogging->setChecked(true);
    w->actionApplyConfig->setEnabled(false);
    QDoubleSpinBox *registerPower = page->groupBox_registerPage_EIN->doubleSpinBox_einEoutAvgPower;
    registerPower->setValue(7.0);
    const QString switchText = page->checkBox_ein->text();
    const bool emptyLog = w->dockWidget_einDataLog->textEdit->toPlainText().isEmpty();
    const int first = emptyLog ? 0 : w->dockWidget_einDataLog->textEdit->blockCount();

    StderrCapture err;
    page->readEinEoutData();
    QTest::qWait(20);
    page->readEinEoutData();
    err.text();
    const QStringList lines = einLogLinesSince(first);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[1].split(QLatin1Char(',')).size(), 4);
    QCOMPARE(registerPower->value(), 7.0);
    QCOMPARE(page->checkBox_ein->text(), switchText);
    QCOMPARE(view->doubleSpinBox_einEoutAvgPower->text(), QStringLiteral("-----"));
    QCOMPARE(page->einRawToReal(100.0), -1.0);
}

void TestEnergyAndRegisters::rawToWatts_data()
{
    QTest::addColumn<double>("raw");
    QTest::addColumn<double>("watts");
    QTest::newRow("no average yet") << -1.0 << -1.0;
    QTest::newRow("just below the cut") << -0.10001 << -1.0;
    // Exactly at the cut the conversion runs (the energy tick's own test is strict).
    QTest::newRow("at the cut") << -0.1 << -0.01;
    QTest::newRow("zero") << 0.0 << 0.0;
    QTest::newRow("a raw average") << 1234.0 << 123.4;
}

void TestEnergyAndRegisters::rawToWatts()
{
    QFETCH(double, raw);
    QFETCH(double, watts);
    QVERIFY(place(QP7140I, true));
    addEnergyMeter();
    QVERIFY(qAbs(page->einRawToReal(raw) - watts) < 1e-9);
}

// The dock's interval leads the register page's and the view's, and never goes below its own
// minimum; the three EIN switches follow each other and run the energy timer.
void TestEnergyAndRegisters::einSwitchesAndIntervalsFollowEachOther()
{
    QVERIFY(place(QP7140I, true));
    addEnergyMeter();
    QDoubleSpinBox *dockRate = page->deviceConfigDock->doubleSpinBox_einEoutSampleRate;
    QDoubleSpinBox *registerRate = page->groupBox_registerPage_EIN->doubleSpinBox_einEoutSampleRate;
    QDoubleSpinBox *viewRate = view->doubleSpinBox_einEoutSampleRate;
    QGroupBox *dockSwitch = page->deviceConfigDock->groupBox_EIN;
    QGroupBox *registerSwitch = page->groupBox_registerPage_EIN;
    QCheckBox *blockViewSwitch = page->checkBox_ein;
    QTimer &timer = page->einTimer;

    struct RateCase
    {
        QDoubleSpinBox *edited;
        double value;
        double expected;
    };
    const RateCase rates[] = {{dockRate, 1.5, 1.5}, {viewRate, 0.3, 0.5}, {registerRate, 2.2, 2.2},
                              {viewRate, 0.9, 0.9}};
    for (const RateCase &c : rates) {
        c.edited->setValue(c.value);
        QCOMPARE(dockRate->value(), c.expected);
        QCOMPARE(registerRate->value(), c.expected);
        QCOMPARE(viewRate->value(), c.expected);
        QCOMPARE(timer.interval(), int(c.expected * 1000));
        QVERIFY(!timer.isActive());  // a stopped timer stays stopped
    }

    // Any switch turns all three off, stops the timer and forgets the readings.
    meter->readings.push_front(reading(1, 0, 1));
    meter->readings.push_front(reading(2, 0, 2));
    timer.start();
    registerSwitch->setChecked(false);
    QVERIFY(!blockViewSwitch->isChecked());
    QVERIFY(!dockSwitch->isChecked());
    QVERIFY(!timer.isActive());
    QVERIFY(meter->readings.empty());

    dockSwitch->setChecked(true);
    QVERIFY(blockViewSwitch->isChecked());
    QVERIFY(registerSwitch->isChecked());
    QVERIFY(timer.isActive());
    QCOMPARE(timer.interval(), 900);

    // A running timer takes a new interval and keeps running.
    dockRate->setValue(0.7);
    QVERIFY(timer.isActive());
    QCOMPARE(timer.interval(), 700);
    page->doubleSpinBox_einEoutSampleRateChanged(0.55);
    QCOMPARE(timer.interval(), 550);

    blockViewSwitch->setChecked(false);
    QVERIFY(!registerSwitch->isChecked());
    QVERIFY(!dockSwitch->isChecked());
    QVERIFY(!timer.isActive());

    QVERIFY(!view->isVisible());
    page->pushButton_registerPage_viewEIN->click();
    QVERIFY(view->isVisible());
}

// ---------------------------------------------------------------------------------------------
// Register page and device controls

enum OutputEntry { BlockViewButton, RegisterPageOn, RegisterPageOff };

void TestEnergyAndRegisters::outputControl_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("operation");  // OPERATION before
    QTest::addColumn<QString>("inject"); // a fault for the next transfer of OPERATION
    QTest::addColumn<QStringList>("traffic");
    QTest::addColumn<QString>("logLine");
    // What the page shows of the output afterwards, its record of OPERATION: 1 on, 0 off, -1 neither.
    QTest::addColumn<int>("outputShown");

    const QString failed = QStringLiteral("! Device operation failed.");
    QTest::newRow("off -> on") << int(BlockViewButton) << 0x00 << QString()
                               << QStringList{R(0x01), W({0x01, 0x80}), R(0x01)}
                               << ">> Device is turned on:0x80" << 1;
    QTest::newRow("on -> off") << int(BlockViewButton) << 0x80 << QString()
                               << QStringList{R(0x01), R(0x01), W({0x01, 0x00}), R(0x01)}
                               << ">> Device is turned off:0x0" << 0;
    // A margin setting is neither on nor off: the button does not override it, and the page shows
    // neither.
    QTest::newRow("margin") << int(BlockViewButton) << 0x40 << QString() << QStringList{R(0x01), R(0x01)}
                            << failed << -1;
    // Set behind the page's back and not read: the page shows what it last read, on.
    QTest::newRow("OPERATION unreadable") << int(BlockViewButton) << 0x00 << "nack_cmd addr=0x40 cmd=0x01"
                                          << QStringList{R(0x01)} << failed << 1;
    // The register page's button writes without asking first, and logs without "0x".
    QTest::newRow("register page on, already on")
        << int(RegisterPageOn) << 0x80 << QString() << QStringList{W({0x01, 0x80}), R(0x01)}
        << ">> Device is turned on:80" << 1;
    QTest::newRow("register page off") << int(RegisterPageOff) << 0x80 << QString()
                                       << QStringList{W({0x01, 0x00}), R(0x01)} << ">> Device is turned off:0"
                                       << 0;
    // Refused, the byte tried and the one the chip still holds, read without writing.
    QTest::newRow("register page, write refused")
        << int(RegisterPageOn) << 0x00 << "nack_cmd addr=0x40 cmd=0x01" << QStringList{W({0x01, 0x80}), R(0x01)}
        << refusedwrite::chipRefused("OPERATION", "0x80") + '\n' + refusedwrite::stillHolds("OPERATION", "0x00") + '\n'
               + failed
        << 0;
    QTest::newRow("register page, write and read refused")
        << int(RegisterPageOff) << 0x80 << "nack_cmd addr=0x40 cmd=0x01 count=2"
        << QStringList{W({0x01, 0x00}), R(0x01)}
        << refusedwrite::chipRefused("OPERATION", "0x00") + '\n' + refusedwrite::readBackFailedStart("OPERATION")
               + ".\n" + failed
        << 1;
}

void TestEnergyAndRegisters::outputControl()
{
    QFETCH(int, entry);
    QFETCH(int, operation);
    QFETCH(QString, inject);
    QFETCH(QStringList, traffic);
    QFETCH(QString, logLine);
    QFETCH(int, outputShown);

    QVERIFY(place(QP7140, false));
    QVERIFY(sim.ok("SET 0x40 0x01 " + std::to_string(operation)));
    // A recognisable "before" on every widget the output state shows on.
    page->groupBox_qp7140->setStyleSheet(QStringLiteral("before"));
    page->toolButton_deviceOnOff->setToolTip(QStringLiteral("before"));
    page->label_deviceOff->setVisible(true);
    QLineEdit *stateText = page->groupBox_registerPage_outputControl->lineEdit_OPERATION;
    stateText->setText(QStringLiteral("before"));
    sim.clearLog();
    if (!inject.isEmpty())
        QVERIFY(sim.inject(inject.toStdString()));

    const int mark = eventLogMark();
    {
        StderrCapture err;
        if (entry == BlockViewButton)
            page->set_deviceOnOff();
        else
            page->registerPage_OPERATIONbuttonChanged(entry == RegisterPageOn);
        err.text();
    }
    QCOMPARE(this->traffic(QP7140), traffic);
    QCOMPARE(eventLogSince(mark).trimmed(), logLine);

    if (outputShown < 0) {
        // Neither on nor off: no tint, no "OFF", and a button that names no state.
        QCOMPARE(page->groupBox_qp7140->styleSheet(), QString());
        QVERIFY(page->toolButton_deviceOnOff->icon().isNull());
        QVERIFY(!page->label_deviceOff->isVisibleTo(page));
        QCOMPARE(stateText->text(), QStringLiteral("0x%1").arg(operation, 2, 16, QLatin1Char('0')));
        return;
    }
    const bool on = outputShown == 1;
    QCOMPARE(page->groupBox_qp7140->styleSheet(), on ? QStringLiteral("background-color:rgb(219, 230, 255)")
                                                     : QStringLiteral("background-color:rgb(141,141,141);"));
    QCOMPARE(page->toolButton_deviceOnOff->toolTip(),
             on ? QStringLiteral("Turn off device") : QStringLiteral("Turn on device"));
    QCOMPARE(page->label_deviceOff->isVisibleTo(page), !on);
    // The register page's text shows the same state, whichever control switched it.
    QCOMPARE(stateText->text(), on ? QStringLiteral("On") : QStringLiteral("Off"));
}


// Which check boxes are ticked decides between one time-aligned block read and single reads;
// the QP7140I takes input current and power from the standard commands.
void TestEnergyAndRegisters::registerTelemetryReads_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<bool>("standardIin");
    QTest::addColumn<QStringList>("ticked");  // object names of the ticked read-outs
    QTest::addColumn<QStringList>("traffic");

    const QStringList averaged = {"checkBox_AVG_IIN", "checkBox_AVG_VOUT", "checkBox_AVG_VIN", "checkBox_AVG_PIN"};
    const QStringList immediate = {"checkBox_IIN", "checkBox_VOUT", "checkBox_VIN", "checkBox_PIN",
                                   "checkBox_TEMP_1"};
    QTest::newRow("everything ticked")
        << QP7140 << false << (averaged + immediate + QStringList{"checkBox_VAUX", "checkBox_PEAK_PIN"})
        << QStringList{R(code(PMBusQP7140_AVG_BLOCK_READ)), R(code(PMBusQP7140_BLOCK_READ)),
                       R(code(PMBusQP7140_READ_VAUX)), R(code(PMBusQP7140_READ_PIN_PEAK))};
    QTest::newRow("three averages, single reads in their order")
        << QP7140 << false << QStringList{"checkBox_AVG_PIN", "checkBox_AVG_IIN", "checkBox_AVG_VOUT"}
        << QStringList{R(code(PMBusQP7140_READ_AVG_IIN)), R(code(PMBusQP7140_READ_AVG_PIN)),
                       R(code(PMBusQP7140_READ_AVG_VOUT))};
    QTest::newRow("four immediate, chip's own current and power")
        << QP7140 << false << QStringList{"checkBox_TEMP_1", "checkBox_PIN", "checkBox_VIN", "checkBox_IIN"}
        << QStringList{R(code(PMBusQP7140_MFR_READ_IIN)), R(0x88), R(code(PMBusQP7140_MFR_READ_PIN)), R(0x8D)};
    QTest::newRow("QP7140I: standard current and power")
        << QP7140I << true << QStringList{"checkBox_IIN", "checkBox_PIN", "checkBox_VOUT", "checkBox_AVG_VIN"}
        << QStringList{R(code(PMBusQP7140_READ_AVG_VIN)), R(0x89), R(0x8B), R(0x97)};
    QTest::newRow("nothing ticked") << QP7140 << false << QStringList{} << QStringList{};
}

void TestEnergyAndRegisters::registerTelemetryReads()
{
    QFETCH(int, address);
    QFETCH(bool, standardIin);
    QFETCH(QStringList, ticked);
    QFETCH(QStringList, traffic);

    QVERIFY(place(address, standardIin));
    QWidget *boxes[] = {page->groupBox_registerPage_averagedTelemetry, page->groupBox_registerPage_immediateTelemetry,
                        page->groupBox_registerPage_immediateTelemetry_2};
    for (QWidget *box : boxes)
        for (QCheckBox *check : box->findChildren<QCheckBox *>())
            check->setChecked(ticked.contains(check->objectName()));

    page->registerPageUpdateTelemetry();
    QCOMPARE(this->traffic(address), traffic);

    // What was read is shown: 12 V in, 5 A, 60 W at 35 degrees.
    groupBoxTelemetry *imm = page->groupBox_registerPage_immediateTelemetry;
    groupBoxAvgTelemetry *avg = page->groupBox_registerPage_averagedTelemetry;
    const struct
    {
        const char *check;
        QDoubleSpinBox *readOut;
        double value;
    } shown[] = {{"checkBox_IIN", imm->doubleSpinBox_IIN, 5.0},        {"checkBox_VIN", imm->doubleSpinBox_VIN, 12.0},
                 {"checkBox_PIN", imm->doubleSpinBox_PIN, 60.0},       {"checkBox_TEMP_1", imm->doubleSpinBox_TEMP_1, 35.0},
                 {"checkBox_AVG_IIN", avg->doubleSpinBox_AVG_IIN, 5.0}, {"checkBox_AVG_VIN", avg->doubleSpinBox_AVG_VIN, 12.0},
                 {"checkBox_AVG_PIN", avg->doubleSpinBox_AVG_PIN, 60.0}};
    for (const auto &s : shown)
        if (ticked.contains(QLatin1String(s.check)))
            QVERIFY2(qAbs(s.readOut->value() - s.value) < 0.05 * s.value,
                     qPrintable(QStringLiteral("%1 shows %2").arg(s.check).arg(s.readOut->value())));
}

void TestEnergyAndRegisters::failedRegisterReadKeepsTheReadOut()
{
    QVERIFY(place(QP7140, false));
    groupBoxTelemetry *imm = page->groupBox_registerPage_immediateTelemetry;
    for (QCheckBox *check : page->groupBox_registerPage_averagedTelemetry->findChildren<QCheckBox *>())
        check->setChecked(false);
    imm->checkBox_IIN->setChecked(false);
    imm->doubleSpinBox_VIN->setValue(3.0);
    imm->doubleSpinBox_VOUT->setValue(4.0);
    page->groupBox_registerPage_statusWord->setStatus(0xFFFF);

    QVERIFY(sim.inject("nack_cmd addr=0x40 cmd=0x88"));
    QVERIFY(sim.inject("nack_cmd addr=0x40 cmd=0x79"));
    pagetest::CoutCapture out;
    page->registerPageUpdateTelemetry();
    checkStatusBoxes({QStringLiteral("groupBox_registerPage_statusWord")});
    page->registerPageUpdateStatus();
    const QStringList told = out.lines();

    // The value stays, greyed out: it is no longer the chip's present one.
    QCOMPARE(imm->doubleSpinBox_VIN->value(), 3.0);
    QVERIFY(!imm->doubleSpinBox_VIN->isEnabled());
    QVERIFY(qAbs(imm->doubleSpinBox_VOUT->value() - 12.0) < 0.6);  // the read beside it still works
    QVERIFY(imm->doubleSpinBox_VOUT->isEnabled());
    QCOMPARE(bitShown(page->groupBox_registerPage_statusWord, 0), 1);
    QCOMPARE(bitShown(page->groupBox_registerPage_statusWord, 15), 1);
    // A set bit's orange is no longer to be seen: it would pass for the chip's present state.
    QSpinBox *setBit = page->groupBox_registerPage_statusWord->findChild<QSpinBox *>(QStringLiteral("spinBox_b0"));
    QVERIFY(lampPixels::looksGrey(setBit));
    QVERIFY(!setBit->isEnabled());
    QCOMPARE(told.size(), 2);
    QVERIFY2(told.at(0).startsWith(QStringLiteral("! Register page telemetry read failed (READ_VIN)")),
             qPrintable(told.at(0)));
    QVERIFY2(told.at(1).startsWith(QStringLiteral("! Register page status read failed (STATUS_WORD)")),
             qPrintable(told.at(1)));

    // The next update that comes through shows current values again and says so once.
    out.clear();
    page->registerPageUpdateTelemetry();
    QVERIFY(imm->doubleSpinBox_VIN->isEnabled());
    QVERIFY(qAbs(imm->doubleSpinBox_VIN->value() - 12.0) < 0.6);
    QCOMPARE(out.lines(), QStringList{QStringLiteral(">> Register page telemetry read succeeds again.")});
    // The status word of the quiet chip: the bit is clear and current again.
    page->registerPageUpdateStatus();
    QVERIFY(setBit->isEnabled());
    QCOMPARE(bitShown(page->groupBox_registerPage_statusWord, 0), 0);
}

void TestEnergyAndRegisters::registerStatusReads_data()
{
    QTest::addColumn<QStringList>("checked");  // object names of the checked status boxes
    QTest::addColumn<QStringList>("traffic");

    const QStringList all = {"groupBox_registerPage_statusWord", "groupBox_registerPage_statusInput",
                             "groupBox_registerPage_statusCML", "groupBox_registerPage_diagnosticWord",
                             "groupBox_registerPage_diagnosticWord_BBread",
                             "groupBox_registerPage_immediateBlackBox"};
    QTest::newRow("all") << all
                         << QStringList{R(0x79), R(0x7C), R(0x7E), R(code(PMBusQP7140_READ_DIAGNOSTIC_WORD)),
                                        R(code(PMBusQP7140_BLACK_BOX_READ))};
    // Both black-box boxes share one read.
    QTest::newRow("black box only") << QStringList(all.mid(4)) << QStringList{R(code(PMBusQP7140_BLACK_BOX_READ))};
    QTest::newRow("black-box word only") << QStringList(all.mid(4, 1)) << QStringList{R(code(PMBusQP7140_BLACK_BOX_READ))};
    QTest::newRow("input and CML") << QStringList{all[1], all[2]} << QStringList{R(0x7C), R(0x7E)};
    QTest::newRow("none") << QStringList{} << QStringList{};
}

void TestEnergyAndRegisters::registerStatusReads()
{
    QFETCH(QStringList, checked);
    QFETCH(QStringList, traffic);

    QVERIFY(place(QP7140, false));
    // An input over-voltage fault, latched: STATUS_INPUT bit 7, the diagnostic word's bit and
    // a black-box record.
    QVERIFY(sim.raiseFault(QP7140, "vin_ov_fault", "latch"));
    sim.clearLog();
    checkStatusBoxes(checked);

    page->registerPageUpdateStatus();
    QCOMPARE(this->traffic(QP7140), traffic);

    // A box not read shows no value: its bits -1, its read-outs their minimum ("-----").
    QCOMPARE(bitShown(page->groupBox_registerPage_statusInput, 7),
             checked.contains("groupBox_registerPage_statusInput") ? 1 : -1);
    const int diagnostic = checked.contains("groupBox_registerPage_diagnosticWord") ? 1 : 0;
    int bitsSet = 0;
    for (int bit = 0; bit < 16; ++bit)
        bitsSet += bitShown(page->groupBox_registerPage_diagnosticWord, bit) == 1 ? 1 : 0;
    QCOMPARE(bitsSet > 0 ? 1 : 0, diagnostic);
    QDoubleSpinBox *vin = page->groupBox_registerPage_immediateBlackBox->doubleSpinBox_VIN;
    if (checked.contains("groupBox_registerPage_immediateBlackBox"))
        QVERIFY(qAbs(vin->value() - 12.0) < 0.6);
    else
        QCOMPARE(vin->text(), QStringLiteral("-----"));
}

void TestEnergyAndRegisters::clearFaultsThenReadsStatus()
{
    QVERIFY(place(QP7140, false));
    QVERIFY(sim.raiseFault(QP7140, "vin_ov_warn", "latch"));
    checkStatusBoxes({QStringLiteral("groupBox_registerPage_statusInput")});
    page->groupBox_registerPage_statusInput->setStatus(0xFF);
    sim.clearLog();

    page->registerPageCLEAR_FAULTS();
    QCOMPARE(traffic(QP7140), (QStringList{W({0x03}), R(0x7C)}));
    // Read after the clear: the latched warning is gone.
    for (int bit = 0; bit < 8; ++bit)
        QCOMPARE(bitShown(page->groupBox_registerPage_statusInput, bit), 0);
}

void TestEnergyAndRegisters::peakPower_data()
{
    QTest::addColumn<bool>("registerPage");
    QTest::addColumn<bool>("peakTicked");
    QTest::addColumn<QString>("inject");
    QTest::addColumn<QStringList>("traffic");
    QTest::addColumn<QString>("logLine");

    const uint8_t clear = code(PMBusQP7140_CLEAR_PIN_PEAK);
    const uint8_t peak = code(PMBusQP7140_READ_PIN_PEAK);
    QTest::newRow("register page, peak ticked") << true << true << QString() << QStringList{W({clear}), R(peak)}
                                                << QString();
    QTest::newRow("register page, peak not ticked") << true << false << QString() << QStringList{W({clear})}
                                                    << QString();
    QTest::newRow("block view button") << false << true << QString() << QStringList{W({clear})}
                                       << ">> Peak Pin is cleared.";
    QTest::newRow("block view button, refused")
        << false << true << QStringLiteral("nack_cmd addr=0x40 cmd=0x%1").arg(clear, 0, 16)
        << QStringList{W({clear})} << refusedwrite::chipRefused("CLEAR_PIN_PEAK", "it") + "\n! Peak Pin is not cleared.";
}

void TestEnergyAndRegisters::peakPower()
{
    QFETCH(bool, registerPage);
    QFETCH(bool, peakTicked);
    QFETCH(QString, inject);
    QFETCH(QStringList, traffic);
    QFETCH(QString, logLine);

    QVERIFY(place(QP7140, false));
    QDoubleSpinBox *peak = page->groupBox_registerPage_immediateTelemetry_2->doubleSpinBox_PEAK_PIN;
    page->groupBox_registerPage_immediateTelemetry_2->checkBox_PEAK_PIN->setChecked(peakTicked);
    peak->setValue(1.0);
    if (!inject.isEmpty())
        QVERIFY(sim.inject(inject.toStdString()));

    const int mark = eventLogMark();
    {
        StderrCapture err;
        if (registerPage)
            page->registerPageCLEAR_PIN_PEAK();
        else
            page->clearPinPeak();
        err.text();
    }
    QCOMPARE(this->traffic(QP7140), traffic);
    QCOMPARE(eventLogSince(mark).trimmed(), logLine);
    // Read right after clearing: the power now, 60 W.
    if (registerPage && peakTicked)
        QVERIFY(qAbs(peak->value() - 60.0) < 3.0);
    else
        QCOMPARE(peak->value(), 1.0);
}

void TestEnergyAndRegisters::samplesForAverage()
{
    QVERIFY(place(QP7140, false));
    QComboBox *samples = page->deviceConfigDock->comboBox_numOfSamples;
    QVERIFY(samples->count() > 5);
    {
        const QSignalBlocker block(samples);
        samples->setCurrentIndex(5);
    }
    const int mark = eventLogMark();
    page->set_SAMPLES_FOR_AVG_ToBoard();
    QCOMPARE(traffic(QP7140), QStringList{W({code(PMBusQP7140_SAMPLES_FOR_AVG), 0x05})});
    QCOMPARE(eventLogSince(mark).trimmed(), QStringLiteral(">> PMBusSAMPLES_FOR_AVG is set to 5"));

    // Refused by the chip: not reported as set, and the box shows again what the chip holds,
    // without running its slot (which would write again).
    QVERIFY(sim.clearLog());
    QVERIFY(sim.inject("nack_cmd addr=0x40 cmd=0x" + QString::number(code(PMBusQP7140_SAMPLES_FOR_AVG), 16).toStdString()));
    QSignalSpy changes(samples, SIGNAL(currentIndexChanged(int)));
    const int refusedMark = eventLogMark();
    {
        StderrCapture quiet;
        samples->setCurrentIndex(7);
    }
    QTRY_COMPARE(samples->currentIndex(), 5);
    QCoreApplication::processEvents();
    QCOMPARE(eventLogSince(refusedMark).trimmed(),
             refusedwrite::chipRefused("SAMPLES_FOR_AVG", "\"128\"") + '\n'
                 + refusedwrite::stillHolds("SAMPLES_FOR_AVG", "\"32\""));
    // The register page lists the counts the other way round; it shows the same count.
    QCOMPARE(page->groupBox_registerPage_averagedTelemetry->comboBox_SAMPLES_FOR_AVERAGE->currentText(),
             samples->currentText());
    QCOMPARE(changes.count(), 1);  // the user's choice only
    QCOMPARE(traffic(QP7140), QStringList({W({code(PMBusQP7140_SAMPLES_FOR_AVG), 0x07}), R(code(PMBusQP7140_SAMPLES_FOR_AVG))}));
}

// A chip's sample-count code that the lists do not offer is shown as it is in both boxes, when
// the page is placed and when a choice the chip refused is taken back; no choice is made up.
void TestEnergyAndRegisters::sampleCountWithoutChoiceIsShown()
{
    const int samplesCode = code(PMBusQP7140_SAMPLES_FOR_AVG);
    QVERIFY(sim.ok("SET 0x40 " + std::to_string(samplesCode) + " 13"));
    QVERIFY(place(QP7140, false));
    QComboBox *samples = page->deviceConfigDock->comboBox_numOfSamples;
    QComboBox *pageSamples = page->groupBox_registerPage_averagedTelemetry->comboBox_SAMPLES_FOR_AVERAGE;
    QCOMPARE(samples->currentIndex(), -1);
    QCOMPARE(comboBoxChipValue::shownText(samples), QStringLiteral("Code 13 (unlisted)"));
    QCOMPARE(comboBoxChipValue::shownText(pageSamples), QStringLiteral("Code 13 (unlisted)"));

    QVERIFY(sim.inject("nack_cmd addr=0x40 cmd=" + std::to_string(samplesCode)));
    {
        StderrCapture quiet;
        samples->setCurrentIndex(7);
    }
    QTRY_COMPARE(samples->currentIndex(), -1);
    QCOMPARE(comboBoxChipValue::shownText(samples), QStringLiteral("Code 13 (unlisted)"));
    QTRY_COMPARE(comboBoxChipValue::shownText(pageSamples), QStringLiteral("Code 13 (unlisted)"));
    const std::string held = sim.command("GET 0x40 " + std::to_string(samplesCode));
    QCOMPARE(std::stoul(held.substr(3), nullptr, 16), 13ul);
}

// Shown from the block view's button or the sidebar action, the dock comes out from behind a
// dock tabbed over it; hidden, it leaves the others alone.
void TestEnergyAndRegisters::configDockComesToTheFront()
{
    QVERIFY(place(QP7140, false));
    DockWidgetDeviceConfig *dock = page->deviceConfigDock;
    QDockWidget *other = w->dockWidget_einDataLog;
    dock->show();
    other->show();
    w->tabifyDockWidget(dock, other);
    other->raise();
    QTest::qWait(20);
    QVERIFY(dock->visibleRegion().isEmpty());

    page->dockWidget_deviceConfigPageVisibilityChanged(false);
    QTest::qWait(20);
    QVERIFY(dock->visibleRegion().isEmpty());

    page->dockWidget_deviceConfigPageVisibilityChanged(true);
    QTest::qWait(20);
    QVERIFY(!dock->visibleRegion().isEmpty());
    QVERIFY(other->visibleRegion().isEmpty());
}

void TestEnergyAndRegisters::registerAndPinDemoPages()
{
    QVERIFY(place(QP7140I, true));
    addEnergyMeter();
    page->deviceName.clear();
    w->actionApplyConfig->setEnabled(true);
    w->actionReset_sampling->setEnabled(true);

    page->gotoRegisterPage();
    QCOMPARE(page->currentWidget(), page->registerPage);
    QCOMPARE(w->windowTitle(), QStringLiteral("QP7140I Register Page"));
    QCOMPARE(page->deviceName, QStringLiteral("QP7140I"));
    QVERIFY(page->registerPageTimer.isActive());
    QVERIFY(!w->actionApplyConfig->isEnabled());
    QVERIFY(!w->actionReset_sampling->isEnabled());

    // The model is asked for once and kept.
    page->gotoPinDemoPage();
    QCOMPARE(traffic(QP7140I).count(R(0x9A)), 1);
    QCOMPARE(page->currentWidget(), page->pinDemoPage);
    QCOMPARE(w->windowTitle(), QStringLiteral("QP7140I Time-Aligned Demo Page"));
    // The virtual adapter has no burst read: the demo does not run, and its page says why.
    QVERIFY(!page->widgetPinDemoPage->timer.isActive());
    QVERIFY(page->widgetPinDemoPage->label_unavailable->isVisibleTo(page->widgetPinDemoPage));
    // Leaving the energy sampling on would compete with the demo's reads.
    QVERIFY(!page->groupBox_registerPage_EIN->isChecked());
    QVERIFY(!page->checkBox_ein->isChecked());
    QVERIFY(!page->einTimer.isActive());
    QVERIFY(!w->actionApplyConfig->isEnabled());
    QVERIFY(!w->actionReset_sampling->isEnabled());

    // Nor does a tick of it bring anything to the plots.
    const size_t plotted = page->widgetPinDemoPage->pinHistory.size();
    page->updatePinPlots();
    QCOMPARE(page->widgetPinDemoPage->pinHistory.size(), plotted);
    page->widgetPinDemoPage->timer.stop();
}

void TestEnergyAndRegisters::alertAndPowerGoodLamps_data()
{
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<bool>("alertHigh");
    QTest::addColumn<bool>("powerGood");
    QTest::newRow("quiet") << QStringList{} << true << true;
    QTest::newRow("warning asserts the alert") << QStringList{"ot_warn latch"} << false << true;
    QTest::newRow("power not good") << QStringList{"pgood_bar on"} << false << false;
}

void TestEnergyAndRegisters::alertAndPowerGoodLamps()
{
    QFETCH(QStringList, faults);
    QFETCH(bool, alertHigh);
    QFETCH(bool, powerGood);

    aardvark.load("QP7140@0x40");
    QVERIFY(place(QP7140, false, PMBusHostAdapter_AARDVARK, 0));
    QVERIFY(hvnsim::aardvarkControl("PING").compare(0, 2, "OK") == 0);
    for (const QString &fault : faults)
        QVERIFY(hvnsim::aardvarkControl("FAULT 0x40 " + fault.toStdString()).compare(0, 2, "OK") == 0);

    groupBoxSmbaPGoodInterrupts *lamps = page->groupBox_interrupts;
    lamps->label_smba->setStyleSheet(QStringLiteral("before"));
    lamps->label_powerGood->setStyleSheet(QStringLiteral("before"));
    page->registerPageLoop();
    QCOMPARE(lamps->label_smba->styleSheet(), lampStyle(alertHigh));
    QCOMPARE(lamps->label_powerGood->styleSheet(), lampStyle(powerGood));

    // A pass that cannot read the lines paints both lamps grey; the next one shows the levels.
    QVERIFY(hvnsim::aardvarkControl("INJECT line_read count=1").compare(0, 2, "OK") == 0);
    page->registerPageLoop();
    QVERIFY(lampPixels::looksGrey(lamps->label_smba));
    QVERIFY(lampPixels::looksGrey(lamps->label_powerGood));
    page->registerPageLoop();
    QVERIFY(lampPixels::looksLike(lamps->label_smba, lampPixels::sheetColour(lampStyle(alertHigh))));
    QVERIFY(lampPixels::looksLike(lamps->label_powerGood, lampPixels::sheetColour(lampStyle(powerGood))));
}

// The virtual adapter cannot see the lines: the lamps keep what they showed.
void TestEnergyAndRegisters::linesUnreadableOnTheVirtualAdapter()
{
    QVERIFY(place(QP7140, false));
    groupBoxSmbaPGoodInterrupts *lamps = page->groupBox_interrupts;
    lamps->setInterruptStatus(1, 0);
    page->registerPageLoop();
    QCOMPARE(lamps->label_smba->styleSheet(), lampStyle(true));
    QCOMPARE(lamps->label_powerGood->styleSheet(), lampStyle(false));
    QVERIFY(traffic(QP7140).isEmpty());
}

QTEST_MAIN(TestEnergyAndRegisters)
#include "tst_energy_and_registers.moc"
