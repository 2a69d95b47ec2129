// The limit writers against the chip simulator: the register each one writes, the code that
// reaches the chip, and the event-log line, also when the transfer fails.
#include <QtTest/QtTest>

#include <QDoubleSpinBox>

#include "PMBusLib.h"
#include "StderrCapture.h"
#include "sim_launcher.h"
#include "StdoutCapture.h"
#include "widget_utils.h"

namespace {

const int kPort = 67;  // virtual adapter port of this test

using Writer = void (*)(PMBusDeviceHandle, QDoubleSpinBox *);

struct WriterRow
{
    const char *name;
    Writer writer;
    uint8_t address;  // a chip of the default board that has the register
    uint8_t cmd;
    const char *logText;
};

// 0x40 QP7140, 0x41 QP7140I, 0x44 QP7310, 0x46 QP7410.
const WriterRow writers[] = {
    {"writePowerGoodOn", writePowerGoodOn, 0x46, 0x5E, ">> PMBusPOWER_GOOD_ON is set to "},
    {"writePowerGoodOff", writePowerGoodOff, 0x46, 0x5F, ">> PMBusPOWER_GOOD_OFF is set to "},
    {"writeVinOn", writeVinOn, 0x46, 0x35, ">> PMBusVIN_ON is set to "},
    {"writeVinUvWarnLimit", writeVinUvWarnLimit, 0x40, 0x58, ">> PMBusVIN_UV_WARN_LIMIT is set to "},
    {"writeVinOvWarnLimit", writeVinOvWarnLimit, 0x40, 0x57, ">> PMBusVIN_OV_WARN_LIMIT is set to "},
    {"writeVoutUvWarnLimit", writeVoutUvWarnLimit, 0x40, 0x43, ">> PMBusVOUT_UV_WARN_LIMIT is set to "},
    {"writeVauxUvWarnLimit", writeVauxUvWarnLimit, 0x44, 0xE4, ">> PMBusVAUX_UV_WARN_LIMIT is set to "},
    {"writeVauxOvWarnLimit", writeVauxOvWarnLimit, 0x44, 0xE3, ">> PMBusVAUX_OV_WARN_LIMIT is set to "},
    {"writeMfrIinOcWarnLimit", writeMfrIinOcWarnLimit, 0x40, 0xD3, ">> PMBusMFR_IIN_OC_WARN_LIMIT is set to "},
    {"writeIinOcWarnLimit", writeIinOcWarnLimit, 0x41, 0x5D, ">> PMBusIIN_OC_WARN_LIMIT is set to "},
    {"writeOtWarnLimit", writeOtWarnLimit, 0x40, 0x51, ">> PMBusOT_WARN_LIMIT is set to "},
    {"writeOtFaultLimit", writeOtFaultLimit, 0x40, 0x4F, ">> PMBusOT_FAULT_LIMIT is set to "},
    {"writePinOpWarnLimit", writePinOpWarnLimit, 0x46, 0x6B, ">> PMBusPIN_OP_WARN_LIMIT is set to "},
    {"writeMfrPinOpWarnLimit", writeMfrPinOpWarnLimit, 0x40, 0xD4, ">> PMBusMFR_PIN_OP_WARN_LIMIT is set to "},
};

} // namespace

class TestLimitWriters : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void writesAndLogs_data();
    void writesAndLogs();
    void failedTransferIsStillLogged();
    void nullSpinBoxDoesNothing();
    void samplesForAvg_data();
    void samplesForAvg();

private:
    // A slot on the simulator with every writer's command scaled code = 10 x real.
    PMBusDeviceHandle open(uint8_t address);

    hvnsim::SimLauncher sim;
    QList<PMBusDeviceHandle> handles;
};

void TestLimitWriters::initTestCase()
{
    sim.options().ports = {kPort};
    sim.options().noise = 0;
    std::string error;
    QVERIFY2(sim.start(&error), error.c_str());
}

void TestLimitWriters::cleanupTestCase()
{
    sim.stop();
}

void TestLimitWriters::init()
{
    QVERIFY(sim.reset());
}

void TestLimitWriters::cleanup()
{
    for (PMBusDeviceHandle h : handles)
        PMBusClose(nullptr, h);
    handles.clear();
}

PMBusDeviceHandle TestLimitWriters::open(uint8_t address)
{
    StderrCapture quiet;  // the slot's trace lines
    PMBusDeviceHandle h = PMBusOpen(nullptr, 2, PMBusHostAdapter_VIRTUAL, kPort, 400000, address);
    if (h < 0)
        return h;
    handles.append(h);
    for (const WriterRow &row : writers)
        PMBusSetCoeffInfo(nullptr, h, row.cmd, -409.6f, 409.5f, -4096, 4095, nullptr);
    sim.clearLog();
    return h;
}

void TestLimitWriters::writesAndLogs_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("data");  // the word written after the command code, low byte first
    QTest::addColumn<QString>("logged");

    int i = 0;
    for (const WriterRow &row : writers) {
        QTest::newRow(row.name) << i << 12.34 << QByteArray("\x7B\x00", 2) << "12.34";
        ++i;
    }
    // %g drops trailing zeros; the temperature limits take two's-complement codes.
    QTest::newRow("whole number") << 10 << 40.0 << QByteArray("\x90\x01", 2) << "40";
    QTest::newRow("below zero") << 11 << -12.5 << QByteArray("\x83\xFF", 2) << "-12.5";
}

void TestLimitWriters::writesAndLogs()
{
    QFETCH(int, row);
    QFETCH(double, value);
    QFETCH(QByteArray, data);
    QFETCH(QString, logged);
    const WriterRow &w = writers[row];

    const PMBusDeviceHandle h = open(w.address);
    QVERIFY(h >= 0);
    QDoubleSpinBox box;
    box.setRange(-500, 500);
    box.setDecimals(2);
    box.setValue(value);

    StdoutCapture out;
    StderrCapture quiet;  // the slot's trace line
    w.writer(h, &box);

    // One plain write of the register, nothing read back.
    const std::vector<hvnsim::Transaction> log = sim.transactionsTo(w.address);
    QCOMPARE(log.size(), size_t(1));
    QVERIFY(!log[0].read);
    QCOMPARE(log[0].status, 0u);
    const std::vector<uint8_t> expected{w.cmd, uint8_t(data[0]), uint8_t(data[1])};
    QCOMPARE(log[0].written, expected);
    QCOMPARE(QString::fromStdString(out.text()), QString::fromLatin1(w.logText) + logged + "\n");
}

// The user sees in the event log what was asked for; the library says on standard error that
// the chip did not take it.
void TestLimitWriters::failedTransferIsStillLogged()
{
    const PMBusDeviceHandle h = open(0x40);
    QVERIFY(h >= 0);
    QVERIFY(sim.inject("nack_cmd addr=0x40 cmd=0x51"));
    QDoubleSpinBox box;
    box.setValue(85.5);

    StdoutCapture out;
    StderrCapture err;
    writeOtWarnLimit(h, &box);
    const std::string errors = err.text();

    QCOMPARE(QString::fromStdString(out.text()), QStringLiteral(">> PMBusOT_WARN_LIMIT is set to 85.5\n"));
    QVERIFY2(errors.find("PMBusLibStatus_DATA_NACK") != std::string::npos, errors.c_str());
    QCOMPARE(sim.command("GET 0x40 0x51"), std::string("OK 0x0640"));  // unchanged: 100 C
}

void TestLimitWriters::nullSpinBoxDoesNothing()
{
    const PMBusDeviceHandle h = open(0x40);
    QVERIFY(h >= 0);
    StdoutCapture out;
    for (const WriterRow &row : writers)
        row.writer(h, nullptr);
    QCOMPARE(QString::fromStdString(out.text()), QString());
    QCOMPARE(sim.transactionsTo(0x40).size(), size_t(0));
}

void TestLimitWriters::samplesForAvg_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("written");

    QTest::newRow("64 samples") << 6 << 6;
    QTest::newRow("4096 samples") << 12 << 12;
    QTest::newRow("past a byte") << 256 << 0;
    QTest::newRow("low byte only") << 0x1FF << 0xFF;
}

// The register takes the base-2 logarithm of the sample count as one byte; the log shows the
// whole value the page passed.
void TestLimitWriters::samplesForAvg()
{
    QFETCH(int, value);
    QFETCH(int, written);

    const PMBusDeviceHandle h = open(0x40);
    QVERIFY(h >= 0);
    StdoutCapture out;
    StderrCapture quiet;
    writeSamplesForAvg(h, value);

    const std::vector<hvnsim::Transaction> log = sim.transactionsTo(0x40);
    QCOMPARE(log.size(), size_t(1));
    QVERIFY(!log[0].read);
    QCOMPARE(log[0].written, (std::vector<uint8_t>{0xDB, uint8_t(written)}));
    QCOMPARE(QString::fromStdString(out.text()),
             QStringLiteral(">> PMBusSAMPLES_FOR_AVG is set to %1\n").arg(value));
}

QTEST_MAIN(TestLimitWriters)
#include "tst_devutils_writers.moc"
