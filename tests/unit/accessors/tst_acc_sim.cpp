// The accessors against the chip simulator: identification, the chip's own coefficients, input
// energy, telemetry blocks, limits in real units written and read back, and the page check.
#include <QtTest>

#include <cmath>
#include <cstring>

#include "PMBusLib.h"
#include "block_readings.h"
#include "sim_launcher.h"

namespace {

// Runs the library's accessors on simulated chips and checks the result from both ends. One
// simulator is started for the whole run; before a test it is reset and its log cleared. A test
// opens a device through open(), may set an operating point or inject a fault, calls accessors,
// and then compares returned values and status outputs. Where the bus traffic matters, writesTo()
// gives the logged bytes in order, so an added or missing transfer fails the test. Handles collect
// in m_handles, which cleanup() closes.
const int kPort = 20;  // virtual adapter port of this test
const uint8_t kQP7140 = 0x40;   // sends its texts byte-reversed
const uint8_t kQP7140I = 0x41;
const uint8_t kQP7410 = 0x46;

}  // namespace

class TestAccSim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void identification_data();
    void identification();
    void modelCountLargerThanText();
    void chipCoefficients();
    void chipCoefficientsWrongCount();
    void readEin();
    void readEinShort();
    void telemetryBlockMatchesSingleReads();
    void telemetryBlockTruncated_data();
    void telemetryBlockTruncated();
    void limitsRoundTrip_data();
    void limitsRoundTrip();
    void pageCheck();

private:
    PMBusDeviceHandle open(uint8_t address);
    // Bytes written to the chip at address by each logged transaction since the last clear.
    QList<std::vector<uint8_t>> writesTo(uint8_t address, QList<bool> *reads = nullptr);

    // Shared by the tests, so whatever one of them sets or injects has to be undone by the reset
    // in init().
    hvnsim::SimLauncher m_sim;
    // Open handles of the running test. A failed check returns from the test at once, so closing
    // is left to cleanup(), which runs in that case too.
    QList<PMBusDeviceHandle> m_handles;
};

void TestAccSim::initTestCase()
{
    m_sim.options().ports = {kPort};
    // telemetryBlockMatchesSingleReads() compares separate reads of the same quantity for
    // equality, which noise between them would break.
    m_sim.options().noise = 0;
    std::string error;
    QVERIFY2(m_sim.start(&error), error.c_str());
}

void TestAccSim::cleanupTestCase()
{
    m_sim.stop();
}

void TestAccSim::init()
{
    QVERIFY(m_sim.reset());
    // Several tests compare the whole list of logged transactions or its first entry, so traffic
    // left from an earlier test would fail them.
    QVERIFY(m_sim.clearLog());
}

void TestAccSim::cleanup()
{
    for (PMBusDeviceHandle h : m_handles)
        PMBusClose(nullptr, h);
    // Without this the next cleanup() would close the same handles a second time.
    m_handles.clear();
}

PMBusDeviceHandle TestAccSim::open(uint8_t address)
{
    // As the program opens every device: with the QP7140 defaults installed.
    PMBusDeviceHandle h = PMBusOpenQP7140(nullptr, 2, PMBusHostAdapter_VIRTUAL, kPort, 400000, address);
    // A failed open gives a negative value, which must not reach PMBusClose; the caller gets it
    // back and checks it.
    if (h >= 0)
        m_handles.append(h);
    return h;
}

QList<std::vector<uint8_t>> TestAccSim::writesTo(uint8_t address, QList<bool> *reads)
{
    QList<std::vector<uint8_t>> out;
    for (const hvnsim::Transaction &t : m_sim.transactionsTo(address)) {
        out.append(t.written);
        // Flags are appended in the order of the returned list, so both lists share an index. The
        // caller's list is not emptied first.
        if (reads)
            reads->append(t.read);
    }
    return out;
}

// ---- Identification ----

void TestAccSim::identification_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<QString>("model");

    // The column is declared as int, and Qt Test needs the streamed type to match, hence the casts
    // from uint8_t.
    QTest::newRow("QP7140, byte-reversed") << int(kQP7140) << "QP7140";
    QTest::newRow("QP7140I") << int(kQP7140I) << "QP7140I";
    QTest::newRow("QP7410") << int(kQP7410) << "QP7410";
}

void TestAccSim::identification()
{
    QFETCH(int, address);
    QFETCH(QString, model);

    PMBusDeviceHandle h = open(uint8_t(address));
    QVERIFY(h >= 0);
    // Started at 99, so that a status the call does not store cannot pass for the expected 0.
    int ws = 99, rs = 99;
    QCOMPARE(QString::fromLatin1(PMBusGetMFR_MODEL(&ws, &rs, h)), model);
    QCOMPARE(ws, 0);
    QCOMPARE(rs, 0);
    QCOMPARE(QString::fromLatin1(PMBusGetMFR_ID(nullptr, nullptr, h)), QString("KRB"));
    QCOMPARE(QString::fromLatin1(PMBusGetMFR_REVISION(nullptr, nullptr, h)), QString("A0"));

    // Reading identifies: each transfer wrote the command code alone and asked for data.
    QList<bool> reads;
    QList<std::vector<uint8_t>> writes = writesTo(uint8_t(address), &reads);
    // The codes stand in the order of the calls above: model, ID, revision. Comparing the complete
    // list also demands that opening the device sends nothing to the chip.
    QCOMPARE(writes, (QList<std::vector<uint8_t>>{{0x9A}, {0x99}, {0x9B}}));
    QCOMPARE(reads, (QList<bool>{true, true, true}));
}

// A count byte that promises more than the chip sent makes the text a failed read, not the
// part of it that came.
void TestAccSim::modelCountLargerThanText()
{
    PMBusDeviceHandle h = open(kQP7140I);
    QVERIFY(h >= 0);
    QVERIFY(m_sim.inject("bad_count addr=0x41 cmd=0x9a value=200"));
    int rs = 99;
    // A null text and an empty one both compare equal to QString(), so either is accepted as the
    // failed result.
    QCOMPARE(QString::fromLatin1(PMBusGetMFR_MODEL(nullptr, &rs, h)), QString());
    QCOMPARE(rs, int(PMBusLibStatus_READ_TRUNCATED));
}

// ---- COEFFICIENTS ----

void TestAccSim::chipCoefficients()
{
    // The second generation reports its own coefficients; with them READ_VIN reads in volts.
    PMBusDeviceHandle h = open(kQP7410);
    QVERIFY(h >= 0);
    QVERIFY(m_sim.setOperatingPoint(kQP7410, "vin=12 iload=3"));

    int16_t m = 0, b = 0;
    int8_t R = 0;
    int st = 99;
    PMBusReadCoefficients(&st, h, 0x88, 1, &m, &b, &R);
    QCOMPARE(st, 0);
    QVERIFY(m != 0);
    // The order changes here: the read delivers m, b, R, but this call takes b, m, R. Both are
    // 16-bit integers, so a swap would compile unnoticed.
    PMBusSetCoefficients(nullptr, h, 0x88, b, m, R);

    int io = 99;
    long double vin = PMBusGetREAD_VIN(nullptr, &io, h);
    QCOMPARE(io, 0);
    // One code step in volts, from X = (Y * 10^-R - b) / m. With m = 4095 and R = -2, for example,
    // it is 100 / 4095 = 0.0244 V.
    const double lsb = std::pow(10.0, -R) / m;
    QVERIFY2(std::fabs(double(vin) - 12.0) <= lsb, qPrintable(QString::number(double(vin))));
    // The coefficient request is a write of the command 0x30, the count 2, and the two arguments
    // passed above, 0x88 and 1.
    QCOMPARE(writesTo(kQP7410).first(), (std::vector<uint8_t>{0x30, 0x02, 0x88, 0x01}));
}

void TestAccSim::chipCoefficientsWrongCount()
{
    PMBusDeviceHandle h = open(kQP7410);
    QVERIFY(h >= 0);
    // m, b and R take 2 + 2 + 1 = 5 bytes, so a count of 4 cannot describe a full answer.
    QVERIFY(m_sim.inject("bad_count addr=0x46 cmd=0x30 value=4"));
    // Recognisable values, to show below that a failed read leaves the caller's outputs alone.
    int16_t m = 111, b = 222;
    int8_t R = 33;
    int st = 0;
    PMBusReadCoefficients(&st, h, 0x88, 1, &m, &b, &R);
    QVERIFY(st != 0);
    QCOMPARE(int(m), 111);
    QCOMPARE(int(b), 222);
    QCOMPARE(int(R), 33);
}

// ---- READ_EIN ----

void TestAccSim::readEin()
{
    PMBusDeviceHandle h = open(kQP7140I);
    QVERIFY(h >= 0);
    QVERIFY(m_sim.setOperatingPoint(kQP7140I, "vin=12 iload=4"));

    int st = 99;
    PMBusEinBlock first = PMBusGetREAD_EIN(&st, h);
    QCOMPARE(st, 0);
    QVERIFY(m_sim.ok("ADVANCE 2"));
    PMBusEinBlock second = PMBusGetREAD_EIN(&st, h);
    QCOMPARE(st, 0);

    // The chip keeps sampling and accumulating while power flows.
    QVERIFY(second.sampleCount() > first.sampleCount());
    // The accumulator falls back when it rolls over, so it cannot be compared alone. From 32700
    // with 0 rollovers to 100 with 1 rollover, the totals are 32700 and 32868, still rising.
    const uint32_t e0 = first.energyAccumulator() + 32768u * first.rolloverCount();
    const uint32_t e1 = second.energyAccumulator() + 32768u * second.rolloverCount();
    QVERIFY(e1 > e0);
    QCOMPARE(int(second.extra), 0);  // the chip sends six bytes; nothing follows them
}

void TestAccSim::readEinShort()
{
    PMBusDeviceHandle h = open(kQP7140I);
    QVERIFY(h >= 0);
    QVERIFY(m_sim.inject("short addr=0x41 cmd=0x86 value=4"));
    int st = 99;
    PMBusEinBlock ein = PMBusGetREAD_EIN(&st, h);
    QCOMPARE(st, int(PMBusLibStatus_READ_TRUNCATED));
    // The four bytes that did arrive must not show up in the result: a truncated block is returned
    // as zeros.
    QCOMPARE(ein.sampleCount(), 0u);
    QCOMPARE(int(ein.energyAccumulator()), 0);
    QCOMPARE(int(ein.rolloverCount()), 0);
}

// ---- Telemetry blocks ----

void TestAccSim::telemetryBlockMatchesSingleReads()
{
    PMBusDeviceHandle h = open(kQP7140);
    QVERIFY(h >= 0);
    // 45 °C needs the temperature word's high byte: the last byte of the block.
    QVERIFY(m_sim.setOperatingPoint(kQP7140, "vin=12 iload=5 temp=45"));

    uint16_t diag = 0xFFFF;
    float iin = -1, vout = -1, vin = -1, pin = -1, temp = -1;
    int ws = 99, rs = 99;
    uint16_t size = PMBusGetQP7140_BLOCK_READ(&ws, &rs, h, &diag, &iin, &vout, &vin, &pin, &temp);
    QCOMPARE(ws, 0);
    QCOMPARE(rs, 0);
    // Six two-byte words make 12 bytes, and the count byte in front makes 13.
    QCOMPARE(int(size), 13);

    // Exact equality is intended: block and single read must deliver the same code and convert it
    // with the same coefficients.
    QCOMPARE(double(vin), double(PMBusGetREAD_VIN(nullptr, nullptr, h)));
    QCOMPARE(double(vout), double(PMBusGetREAD_VOUT(nullptr, nullptr, h)));
    QCOMPARE(double(iin), double(PMBusGetQP7140_MFR_READ_IIN(nullptr, nullptr, h)));
    QCOMPARE(double(pin), double(PMBusGetQP7140_MFR_READ_PIN(nullptr, nullptr, h)));
    QCOMPARE(double(temp), double(PMBusGetREAD_TEMPERATURE_1(nullptr, nullptr, h)));
    // The tolerance is about one code. At 16 codes per degree, 45 °C is 720 or 0x2D0; without its
    // high byte 0xD0 = 208 would remain, which reads as 13 °C.
    QVERIFY2(std::fabs(temp - 45.0f) <= 0.0625f, qPrintable(QString::number(temp)));
    QVERIFY2(std::fabs(vin - 12.0f) < 0.1f, qPrintable(QString::number(vin)));
}

void TestAccSim::telemetryBlockTruncated_data()
{
    QTest::addColumn<QString>("injection");
    QTest::addColumn<int>("status");

    // Twelve of the block's 13 bytes arrive, so the temperature word lacks its high byte.
    QTest::newRow("last byte missing") << "short addr=0x40 cmd=0xda value=12" << int(PMBusLibStatus_READ_TRUNCATED);
    QTest::newRow("count 10") << "bad_count addr=0x40 cmd=0xda value=10" << int(PMBusLibStatus_READ_TRUNCATED);
    // A refusal is told as the refusal it is.
    QTest::newRow("not acknowledged") << "nack_cmd addr=0x40 cmd=0xda" << int(PMBusLibStatus_DATA_NACK);
}

void TestAccSim::telemetryBlockTruncated()
{
    QFETCH(QString, injection);
    QFETCH(int, status);

    PMBusDeviceHandle h = open(kQP7140);
    QVERIFY(h >= 0);
    QVERIFY(m_sim.inject(injection.toStdString()));
    BlockReadings r;
    // Starts at 0, which no row expects, so the status must come from the call.
    int rs = 0;
    PMBusGetQP7140_BLOCK_READ(nullptr, &rs, h, &r.diag, &r.iin, &r.vout, &r.vin, &r.pin, &r.temp);
    QCOMPARE(rs, status);
    r.checkUntouched();
}

// ---- Limits in real units ----

void TestAccSim::limitsRoundTrip_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<float>("value");
    QTest::addColumn<float>("tolerance");  // half a code of the register

    QTest::newRow("VIN_UV_WARN_LIMIT") << 0 << 10.5f << 0.0025f;
    QTest::newRow("VOUT_UV_WARN_LIMIT") << 1 << 11.0f << 0.0025f;
    QTest::newRow("OT_WARN_LIMIT") << 2 << 85.0f << 0.032f;
    // At 16 codes per degree this is -320, held by the register as 0xFEC0. A reading without sign
    // extension would come back as 4076 °C.
    QTest::newRow("OT_WARN_LIMIT below zero") << 2 << -20.0f << 0.032f;
    QTest::newRow("MFR_IIN_OC_WARN_LIMIT") << 3 << 20.0f << 0.008f;
}

void TestAccSim::limitsRoundTrip()
{
    QFETCH(int, which);
    QFETCH(float, value);
    QFETCH(float, tolerance);

    PMBusDeviceHandle h = open(kQP7140);
    QVERIFY(h >= 0);
    int st = 99, first = 99, io = 99;
    long double back = 0;
    uint8_t cmd = 0;
    // Sets the limit and reads it back through the matching pair of accessors, and notes the
    // command code so that the register can be inspected directly afterwards.
    switch (which) {
    case 0:
        cmd = 0x58;
        PMBusSetVIN_UV_WARN_LIMIT(&st, h, value);
        back = PMBusGetVIN_UV_WARN_LIMIT(&first, &io, h);
        break;
    case 1:
        cmd = 0x43;
        PMBusSetVOUT_UV_WARN_LIMIT(&st, h, value);
        back = PMBusGetVOUT_UV_WARN_LIMIT(&first, &io, h);
        break;
    case 2:
        cmd = 0x51;
        PMBusSetOT_WARN_LIMIT(&st, h, value);
        back = PMBusGetOT_WARN_LIMIT(&first, &io, h);
        break;
    default:
        cmd = 0xD3;
        PMBusSetQP7140_MFR_IIN_OC_WARN_LIMIT(&st, h, value);
        back = PMBusGetQP7140_MFR_IIN_OC_WARN_LIMIT(&first, &io, h);
        break;
    }
    QCOMPARE(st, 0);
    QCOMPARE(first, 0);
    QCOMPARE(io, 0);
    QVERIFY2(std::fabs(double(back) - value) <= tolerance, qPrintable(QString::number(double(back))));

    // The chip holds the code of the value, in two's complement where the register is signed.
    const std::string reply = m_sim.command("GET " + std::to_string(kQP7140) + " " + std::to_string(cmd));
    QVERIFY2(reply.compare(0, 2, "OK") == 0, reply.c_str());
    // Skips the three characters "OK " and parses the rest as hexadecimal.
    const int code = std::stoi(reply.substr(3), nullptr, 16);
    // The mask turns a negative code into its 16-bit pattern, -320 into 65216, which is how the
    // simulator's unsigned hex text parses.
    QCOMPARE(code, PMBusRealToDirect(h, cmd, value) & 0xFFFF);
}

// ---- Pages ----

void TestAccSim::pageCheck()
{
    PMBusDeviceHandle h = open(kQP7410);
    QVERIFY(h >= 0);

    int st = 0;
    QCOMPARE(int(PMBusGetQP7630Paged_IOUT_MODE(&st, h, 4)), 0);
    QCOMPARE(st, 15);
    QCOMPARE(PMBusSetQP7630Paged_ISENSE_GAIN(&st, h, 200, 1), 15);
    QCOMPARE(st, 15);
    // The refusal comes before any traffic: not even a PAGE write may have gone out.
    QVERIFY(writesTo(kQP7410).isEmpty());

    // OPERATION takes any page: the chip gets PAGE, then the output is switched off.
    QCOMPARE(PMBusSetPagedOPERATION(&st, h, 255, 0x00), 0);
    QCOMPARE(st, 0);
    QCOMPARE(writesTo(kQP7410), (QList<std::vector<uint8_t>>{{0x00, 0xFF}, {0x01, 0x00}}));
    // Read after the log was compared, because this read adds a transaction of its own.
    QCOMPARE(int(PMBusGetOPERATION(nullptr, h)), 0x00);
}

// Supplies a main() without a GUI, so the test needs no display. The .moc include below is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestAccSim)
#include "tst_acc_sim.moc"
