// The bus library's virtual adapter against the running simulator: what the program will see
// through it (identification, probes, DIRECT values, chip coefficients, statuses), and that
// its reads write nothing to the chip.
#include "PMBusLib.h"
#include "sim_launcher.h"

#include <QtTest>

#include <cmath>

using hvnsim::SimLauncher;

// Runs the bus library's own calls against one simulator that is started once, on virtual port 59
// with three chips and no noise, and lives until cleanupTestCase(). Each test gets its handles
// from open(), which also collects them in m_open for closing at the end. The library calls take
// the path under test, while m_sim works from the side: it sets operating points, arms injections,
// advances the clock and hands back the transaction log. There is no reset between tests, so
// operating points and written coefficients may carry over, and each test sets up what it depends
// on.
class TestSimVi2c : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void identificationAndProbe();
    void directValuesWithTheProgramsCoefficients();
    void secondGenerationCoefficients();
    void statusesReachTheLibrary();
    void readsWriteNothing();

private:
    PMBusDeviceHandle open(uint8_t address);
    SimLauncher m_sim;
    std::vector<PMBusDeviceHandle> m_open;
};

void TestSimVi2c::initTestCase()
{
    m_sim.options().ports = {59};
    m_sim.options().noise = 0;
    m_sim.options().board = "QP7140@0x40:rev,QP7140I@0x41,QP7410@0x46";
    std::string err;
    QVERIFY2(m_sim.start(&err), err.c_str());
}

void TestSimVi2c::cleanupTestCase()
{
    // Handles are closed before the simulator is stopped, so the library never closes against a
    // server that has gone. The closing statuses are not checked.
    for (PMBusDeviceHandle h : m_open) {
        int st = -1;
        PMBusClose(&st, h);
    }
    QVERIFY(m_sim.stop());
}

PMBusDeviceHandle TestSimVi2c::open(uint8_t address)
{
    int st = -1;
    const PMBusDeviceHandle h = PMBusOpen(&st, 2, PMBusHostAdapter_VIRTUAL, 59, 400000, address);
    // A valid handle is kept even when the status reports an error: the caller then gets -1, but
    // cleanupTestCase() still closes it.
    if (h >= 0)
        m_open.push_back(h);
    return st == 0 ? h : -1;
}

void TestSimVi2c::identificationAndProbe()
{
    // No chip sits at 0x30, and opening must succeed all the same; the probes below name their own
    // addresses and only borrow this handle.
    const PMBusDeviceHandle h = open(0x30);
    QVERIFY(h >= 0);
    QList<int> found;
    // Both ends are included and the sweep goes upwards, so the expected list has to be in
    // ascending order.
    for (int a = 0x0D; a <= 0x7E; ++a)
        if (PMBusProbeAddress(nullptr, h, uint8_t(a)))
            found << a;
    QCOMPARE(found, (QList<int>{0x40, 0x41, 0x46}));
    const PMBusDeviceHandle q = open(0x40);
    QVERIFY(q >= 0);
    int ws = -1, rs = -1;
    QCOMPARE(QString(PMBusGetMFR_MODEL(&ws, &rs, q)), QStringLiteral("QP7140"));
    QCOMPARE(QString(PMBusGetMFR_ID(&ws, &rs, q)), QStringLiteral("KRB"));
    QCOMPARE(QString(PMBusGetMFR_REVISION(&ws, &rs, q)), QStringLiteral("A0"));
    // Each call overwrites rs, so this checks the read status of the last of the three calls; the
    // strings vouch for the first two.
    QCOMPARE(rs, 0);
}

void TestSimVi2c::directValuesWithTheProgramsCoefficients()
{
    // The QP7140 page's coefficients at Rs = 1 milliohm and the lower current setting.
    QVERIFY(m_sim.setOperatingPoint(0x40, "vin=13.5 iload=7.25 rsense=1 temp=-12.5"));
    const PMBusDeviceHandle h = open(0x40);
    QVERIFY(h >= 0);
    int st = -1;
    // The arguments are b, m and R. 13.5 V becomes (22070 * 13.5 - 1800) / 100, about 2961 counts,
    // and one count is about 0.0045 V, so the tolerance of 0.01 allows roughly two counts.
    PMBusSetCoefficients(&st, h, 0x88, -1800, 22070, -2);
    // With m = 16000 and R = -3 a degree is 16 counts: -12.5 is sent as -200, which also shows
    // that the sign survives. One count is 0.0625, just inside the tolerance of 0.07.
    PMBusSetCoefficients(&st, h, 0x8D, 0, 16000, -3);
    int io = -1;
    const double vin = double(PMBusGetREAD_VIN(&st, &io, h));
    QCOMPARE(io, 0);
    QVERIFY2(std::fabs(vin - 13.5) < 0.01, qPrintable(QString::number(vin)));
    const double temp = double(PMBusGetREAD_TEMPERATURE_1(&st, &io, h));
    QCOMPARE(io, 0);
    QVERIFY2(std::fabs(temp + 12.5) < 0.07, qPrintable(QString::number(temp)));
}

void TestSimVi2c::secondGenerationCoefficients()
{
    QVERIFY(m_sim.setOperatingPoint(0x46, "vin=48 iload=3 temp=61"));
    const PMBusDeviceHandle h = open(0x46);
    QVERIFY(h >= 0);
    // One row per telemetry command, at the operating point set above; the expected power is 48 *
    // 3 = 144.
    struct Row {
        uint8_t code;
        double expected;
        double tolerance;
    } rows[] = {{0x88, 48.0, 0.03}, {0x89, 3.0, 0.01}, {0x97, 144.0, 0.05}, {0x8D, 61.0, 0.07}};
    for (const Row &r : rows) {
        int st = -1;
        int16_t m = 0, b = 0;
        int8_t R = 0;
        // The chip is asked for its coefficients instead of the test supplying them, so a wrong
        // answer shows up as a wrong value further down.
        PMBusReadCoefficients(&st, h, r.code, 1, &m, &b, &R);
        QCOMPARE(st, 0);
        QVERIFY(m != 0);
        // Mind the order: the read returns m, b, R, but the setter takes b, m, R. Both m and b are
        // int16_t, so swapping them would still compile.
        PMBusSetCoefficients(&st, h, r.code, b, m, R);
    }
    int io = -1;
    QVERIFY(std::fabs(double(PMBusGetREAD_VIN(nullptr, &io, h)) - 48.0) < 0.03);
    QVERIFY(std::fabs(double(PMBusGetREAD_IIN(nullptr, &io, h)) - 3.0) < 0.01);
    QVERIFY(std::fabs(double(PMBusGetREAD_PIN(nullptr, &io, h)) - 144.0) < 0.05);
    QVERIFY(std::fabs(double(PMBusGetREAD_TEMPERATURE_1(nullptr, &io, h)) - 61.0) < 0.07);
    QCOMPARE(io, 0);
}

void TestSimVi2c::statusesReachTheLibrary()
{
    const PMBusDeviceHandle h = open(0x41);
    QVERIFY(h >= 0);
    int st = -1;
    // An injection without a count hits one request, so each of the two below must be used up by
    // the very next call to 0x41.
    QVERIFY(m_sim.inject("nack_addr addr=0x41"));
    PMBusReadWord(&st, h, 0x88);
    QCOMPARE(st, int(PMBusLibStatus_SLA_NACK));
    QVERIFY(m_sim.inject("nack_cmd addr=0x41 cmd=0x01"));
    PMBusWriteByte(&st, h, 0x01, 0x80);
    QCOMPARE(st, int(PMBusLibStatus_DATA_NACK));
    // Succeeds only if both injections are spent and the handle is still usable after two
    // refusals.
    PMBusReadWord(&st, h, 0x88);
    QCOMPARE(st, 0);
    // Input energy over the virtual adapter.
    const PMBusEinBlock a = PMBusGetREAD_EIN(&st, h);
    QCOMPARE(st, 0);
    // Moving the simulator's clock by 0.5 must add at least 500 samples. It is a lower bound, so
    // samples added between the two reads for other reasons do no harm.
    QVERIFY(m_sim.ok("ADVANCE 0.5"));
    const PMBusEinBlock b = PMBusGetREAD_EIN(&st, h);
    QCOMPARE(st, 0);
    QVERIFY(b.sampleCount() - a.sampleCount() >= 500);
}

void TestSimVi2c::readsWriteNothing()
{
    const PMBusDeviceHandle h = open(0x46);
    QVERIFY(h >= 0);
    // Cleared after open(), so that traffic from opening the handle cannot enter the count below.
    QVERIFY(m_sim.clearLog());
    int st = -1, ws = -1, rs = -1;
    PMBusReadWord(&st, h, 0x57);
    PMBusReadByte(&st, h, 0xD9);
    PMBusGetSTATUS_WORD(&ws, &rs, h);
    PMBusGetMFR_MODEL(&ws, &rs, h);
    const std::vector<hvnsim::Transaction> log = m_sim.transactions();
    // Four library calls, four transactions: an extra access hidden inside any of the calls would
    // break this count.
    QCOMPARE(int(log.size()), 4);
    for (const auto &t : log) {
        QVERIFY(t.read);
        // The one byte written is the command code; a second one would be data going to the chip.
        QCOMPARE(int(t.written.size()), 1);
        QCOMPARE(t.status, 0u);
    }
    QCOMPARE(int(log[0].written[0]), 0x57);
    QCOMPARE(int(log[3].written[0]), 0x9A);
}

QTEST_GUILESS_MAIN(TestSimVi2c)
#include "tst_sim_vi2c.moc"
