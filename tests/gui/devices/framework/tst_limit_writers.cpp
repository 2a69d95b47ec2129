// The limit writers against the chip simulator: the register each one writes, the code that
// reaches the chip, the value the box shows and the event-log line, also when the transfer fails.
#include <QtTest/QtTest>

#include <QDoubleSpinBox>
#include <QSignalSpy>

#include <functional>
#include <optional>

#include "groupBoxRegisterLimit.h"
#include "groupBoxSignedRegisterLimit.h"
#include "RefusedWriteLines.h"

#include "PMBusLib.h"
#include "StderrCapture.h"
#include "sim_launcher.h"
#include "StdoutCapture.h"
#include "pageWrite.h"
#include "shownValues.h"
#include "widget_utils.h"

namespace {

const int kPort = 67;  // virtual adapter port of this test

using Writer = bool (*)(pageWrite::Writer &, PMBusDeviceHandle, QDoubleSpinBox *);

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
    void failedWriteShowsTheChip_data();
    void failedWriteShowsTheChip();
    void writeWithoutCoefficientsFails();
    void nullSpinBoxDoesNothing();
    void writeWhileShowingIsNotSent_data();
    void writeWhileShowingIsNotSent();
    void samplesForAvg_data();
    void samplesForAvg();

private:
    // A slot on the simulator with every writer's command scaled code = 10 x real.
    PMBusDeviceHandle open(uint8_t address);

    hvnsim::SimLauncher sim;
    QList<PMBusDeviceHandle> handles;
    // The writes of a page, as a page holds them.
    pageWrite::Writer page;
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

    // 0.1 a code: 12.34 is written as code 123, and the chip holds 12.3.
    int i = 0;
    for (const WriterRow &row : writers) {
        QTest::newRow(row.name) << i << 12.34 << QByteArray("\x7B\x00", 2) << "12.3";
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
    w.writer(page, h, &box);

    // One plain write of the register, nothing read back.
    const std::vector<hvnsim::Transaction> log = sim.transactionsTo(w.address);
    QCOMPARE(log.size(), size_t(1));
    QVERIFY(!log[0].read);
    QCOMPARE(log[0].status, 0u);
    const std::vector<uint8_t> expected{w.cmd, uint8_t(data[0]), uint8_t(data[1])};
    QCOMPARE(log[0].written, expected);
    // The box and the event log give the value of the code written, which is what the chip holds.
    QCOMPARE(QString::number(box.value()), logged);
    QCOMPARE(QString::fromStdString(out.text()), QString::fromLatin1(w.logText) + logged + "\n");
}

void TestLimitWriters::failedWriteShowsTheChip_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("held");  // the code the chip holds, 10 per unit

    int i = 0;
    for (const WriterRow &row : writers) {
        QTest::newRow(row.name) << i << 400;
        ++i;
    }
    // A temperature limit below zero: the slider's signed position, the register's own word.
    QTest::newRow("writeOtFaultLimit below zero") << 11 << -125;
}

// The chip refuses the write: the event log says so instead of "is set to", and the box shows
// what the chip still holds, read back with the box's signals held (nothing is written back).
void TestLimitWriters::failedWriteShowsTheChip()
{
    QFETCH(int, row);
    QFETCH(int, held);
    const WriterRow &w = writers[row];
    const bool isSigned = w.cmd == 0x4F || w.cmd == 0x51;

    const PMBusDeviceHandle h = open(w.address);
    QVERIFY(h >= 0);
    QVERIFY(sim.command(QStringLiteral("SET 0x%1 0x%2 0x%3")
                            .arg(w.address, 0, 16)
                            .arg(w.cmd, 0, 16)
                            .arg(quint16(held), 0, 16)
                            .toStdString())
                .rfind("OK", 0) == 0);

    // A box of 0.1 per code around the asked-for 25.0, as the pages set it up.
    const double lsb = 0.1, offset = 0.0;
    const QString units = QStringLiteral("V");
    groupBoxRegisterLimit plain;
    groupBoxSignedRegisterLimit signedBox;
    Ui_groupBoxRegisterLimit *box = isSigned ? static_cast<Ui_groupBoxRegisterLimit *>(&signedBox)
                                             : static_cast<Ui_groupBoxRegisterLimit *>(&plain);
    if (isSigned)
        signedBox.setLimitsScaled(25.0, 0, 0xFFFF, -4096, 4095, &lsb, &offset, &units, 15);
    else
        plain.setLimitsScaled(25.0, 0, 4095, &lsb, &offset, &units);
    QCOMPARE(box->horizontalSlider->value(), 250);
    QSignalSpy valueSignals(box->doubleSpinBox, SIGNAL(valueChanged(double)));
    QSignalSpy sliderSignals(box->horizontalSlider, SIGNAL(valueChanged(int)));
    QSignalSpy hexSignals(box->hexSpinBox, SIGNAL(valueChanged(int)));

    QVERIFY(sim.inject(QStringLiteral("nack_cmd addr=0x%1 cmd=0x%2").arg(w.address, 0, 16).arg(w.cmd, 0, 16).toStdString()));
    QVERIFY(sim.clearLog());
    StdoutCapture out;
    StderrCapture quiet;  // the library's and the writer's own lines on the failure
    QVERIFY(!w.writer(page, h, box->doubleSpinBox));
    // The box shows the chip's value once the refused change has reached every receiver.
    QCoreApplication::processEvents();

    // The value tried, that the chip refused it, and what it still holds.
    const QString reg = QString::fromLatin1(w.logText).mid(8).section(' ', 0, 0);
    QCOMPARE(QString::fromStdString(out.text()),
             refusedwrite::chipRefused(reg, box->doubleSpinBox->textFromValue(25.0) + " V") + '\n'
                 + refusedwrite::stillHolds(reg, box->doubleSpinBox->textFromValue(held / 10.0) + " V") + '\n');
    // The refused write, then one read of the register that writes only its command byte.
    const std::vector<hvnsim::Transaction> log = sim.transactionsTo(w.address);
    QVERIFY(log.size() >= 2);
    for (size_t i = 0; i + 1 < log.size(); ++i) {
        QVERIFY(!log[i].read);
        QVERIFY(log[i].status != 0u);
    }
    QVERIFY(log.back().read);
    QCOMPARE(log.back().written, std::vector<uint8_t>{w.cmd});
    QCOMPARE(sim.command(QStringLiteral("GET 0x%1 0x%2").arg(w.address, 0, 16).arg(w.cmd, 0, 16).toStdString()),
             QStringLiteral("OK 0x%1").arg(quint16(held), 4, 16, QLatin1Char('0')).toStdString());

    QCOMPARE(box->doubleSpinBox->value(), held / 10.0);
    QCOMPARE(box->horizontalSlider->value(), held);
    QCOMPARE(box->hexSpinBox->value(), int(quint16(held)));
    QCOMPARE(valueSignals.count(), 0);
    QCOMPARE(sliderSignals.count(), 0);
    QCOMPARE(hexSignals.count(), 0);
}

// Without coefficients the value cannot be converted: nothing is written, the event log says
// the write failed, and the box shows the code the chip holds, on the grid it was set up with.
void TestLimitWriters::writeWithoutCoefficientsFails()
{
    const PMBusDeviceHandle h = open(0x40);
    QVERIFY(h >= 0);
    QVERIFY(sim.command("SET 0x40 0x57 0x190").rfind("OK", 0) == 0);
    PMBusClearCoeffInfo(nullptr, h, 0x57);
    QVERIFY(sim.clearLog());
    const double lsb = 0.1, offset = 0.0;
    const QString units = QStringLiteral("V");
    groupBoxRegisterLimit box;
    box.setLimitsScaled(25.0, 0, 4095, &lsb, &offset, &units);
    box.doubleSpinBox->setValue(15.5);
    QSignalSpy valueSignals(box.doubleSpinBox, SIGNAL(valueChanged(double)));
    QSignalSpy sliderSignals(box.horizontalSlider, SIGNAL(valueChanged(int)));

    StdoutCapture out;
    StderrCapture quiet;
    QVERIFY(!writeVinOvWarnLimit(page, h, box.doubleSpinBox));
    QCoreApplication::processEvents();

    // Never sent: no refusal of the chip's is told.
    QCOMPARE(QString::fromStdString(out.text()),
             refusedwrite::notReached("VIN_OV_WARN_LIMIT", "15.500 V") + '\n'
                 + refusedwrite::stillHolds("VIN_OV_WARN_LIMIT", "40.000 V") + '\n');
    const std::vector<hvnsim::Transaction> log = sim.transactionsTo(0x40);
    QCOMPARE(log.size(), size_t(1));
    QVERIFY(log[0].read);
    QCOMPARE(log[0].written, std::vector<uint8_t>{0x57});
    QCOMPARE(box.doubleSpinBox->value(), 40.0);
    QCOMPARE(box.horizontalSlider->value(), 400);
    QCOMPARE(box.hexSpinBox->value(), 400);
    QCOMPARE(valueSignals.count(), 0);
    QCOMPARE(sliderSignals.count(), 0);
}

void TestLimitWriters::nullSpinBoxDoesNothing()
{
    const PMBusDeviceHandle h = open(0x40);
    QVERIFY(h >= 0);
    StdoutCapture out;
    for (const WriterRow &row : writers)
        row.writer(page, h, nullptr);
    QCOMPARE(QString::fromStdString(out.text()), QString());
    QCOMPARE(sim.transactionsTo(0x40).size(), size_t(0));
}

// A write attempted while a value is shown (a read-back, a put-back, a range set up afresh that
// tells its page the value through its signals) is no choice of the user's: nothing reaches the
// chip, the event log hears nothing, and the attempt is counted as the program's fault. The same
// write outside a shown value reaches the chip.
void TestLimitWriters::writeWhileShowingIsNotSent_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("showing");
    for (const char *how : {"limit writer", "slot of a range set up afresh", "send-byte command"}) {
        QTest::addRow("%s, while a value is shown", how) << how << true;
        QTest::addRow("%s, the user's", how) << how << false;
    }
}

void TestLimitWriters::writeWhileShowingIsNotSent()
{
    QFETCH(QString, how);
    QFETCH(bool, showing);
    const PMBusDeviceHandle h = open(0x40);
    QVERIFY(h >= 0);
    const double lsb = 0.1, offset = 0.0;
    const QString units = QStringLiteral("V");
    groupBoxRegisterLimit box;
    box.setLimitsScaled(25.0, 0, 4095, &lsb, &offset, &units);
    bool taken = false;
    std::function<void()> write;
    if (how == QLatin1String("send-byte command"))
        write = [&] {
            taken = pageWrite::sendCommand("CLEAR_FAULTS", [h](int *status) { PMBusSendByte(status, h, 0x03); });
        };
    else
        write = [&] { taken = writeVinOvWarnLimit(page, h, box.doubleSpinBox); };
    // The page's slot of the box, as the pages connect it.
    if (how == QLatin1String("slot of a range set up afresh"))
        connect(box.doubleSpinBox, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, [&] { write(); });
    QVERIFY(sim.clearLog());
    const int before = pageWrite::writesWhileShowing();

    StdoutCapture out;
    StderrCapture quiet;
    if (how == QLatin1String("slot of a range set up afresh")) {
        if (showing) {
            box.setLimitsScaled(12.3, 0, 4095, &lsb, &offset, &units);
        } else {
            box.doubleSpinBox->setValue(12.3);
        }
    } else {
        box.doubleSpinBox->setValue(12.3);
        std::optional<shownValues::Showing> scope;
        if (showing)
            scope.emplace();
        write();
    }
    QCoreApplication::processEvents();

    const std::vector<hvnsim::Transaction> log = sim.transactionsTo(0x40);
    QCOMPARE(taken, !showing);
    QCOMPARE(log.size(), size_t(showing ? 0 : 1));
    QCOMPARE(pageWrite::writesWhileShowing() - before, showing ? 1 : 0);
    if (showing)
        QCOMPARE(QString::fromStdString(out.text()), QString());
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
    QVERIFY(writeSamplesForAvg(page, h, value, [] { QFAIL("a write the chip took is not shown again"); }));

    const std::vector<hvnsim::Transaction> log = sim.transactionsTo(0x40);
    QCOMPARE(log.size(), size_t(1));
    QVERIFY(!log[0].read);
    QCOMPARE(log[0].written, (std::vector<uint8_t>{0xDB, uint8_t(written)}));
    QCOMPARE(QString::fromStdString(out.text()),
             QStringLiteral(">> PMBusSAMPLES_FOR_AVG is set to %1\n").arg(value));
}

QTEST_MAIN(TestLimitWriters)
#include "tst_limit_writers.moc"
