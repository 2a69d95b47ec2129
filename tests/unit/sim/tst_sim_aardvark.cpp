// The stand-in Aardvark library, loaded by the bus library's Aardvark loader: it is accepted,
// reports one adapter, carries the bus traffic to the chip models with the Aardvark statuses,
// and shows the chips' alert and power-good lines on its GPIO inputs.
#include "PMBusLib.h"
#include "aardvark.h"
#include "sim_launcher.h"

#include <QtTest>

#include <cstdlib>
#include <cstring>

namespace {

std::string control(const std::string &line, std::vector<std::string> *data = nullptr)
{
    return hvnsim::aardvarkControl(line, data);
}

} // namespace

class TestSimAardvark : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void oneAdapter();
    void identificationThroughTheLibrary();
    void probeAndStatuses();
    void wordsAndCoefficients();
    void energyBlock();
    void alertAndPowerGoodLines();
    void sizedReadStaysInTheBuffer();
    void logShowsTheTraffic();

private:
    PMBusDeviceHandle open(uint8_t address);
    std::vector<PMBusDeviceHandle> m_open;
};

void TestSimAardvark::initTestCase()
{
    const std::string path = hvnsim::SimLauncher::aardvarkStandinPath();
    QVERIFY(!path.empty());
    qputenv(HVN_AARDVARK_LIB_ENV, QByteArray::fromStdString(path));
    qputenv("HVN_SIM_AA_NOISE", "0");
    hvn_aardvark_unload();
    QCOMPARE(hvn_aardvark_load_status(), int(AA_OK));
    QCOMPARE(QString::fromStdString(control("PING")), QStringLiteral("OK"));
}

void TestSimAardvark::init()
{
    QCOMPARE(QString::fromStdString(control("BOARD")), QStringLiteral("OK"));
    QCOMPARE(QString::fromStdString(control("LOG clear")), QStringLiteral("OK"));
    QCOMPARE(QString::fromStdString(control("CLEAR")), QStringLiteral("OK"));
    for (const auto &c : {"0x40", "0x41", "0x42", "0x43", "0x44", "0x45", "0x46", "0x47"})
        QCOMPARE(QString::fromStdString(control(std::string("OP ") + c + " noise=0")), QStringLiteral("OK"));
}

void TestSimAardvark::cleanup()
{
    // The last slot on the port closes the adapter again.
    for (PMBusDeviceHandle h : m_open) {
        int st = -1;
        PMBusClose(&st, h);
    }
    m_open.clear();
}

void TestSimAardvark::cleanupTestCase()
{
    hvn_aardvark_unload();
}

PMBusDeviceHandle TestSimAardvark::open(uint8_t address)
{
    int st = -1;
    const PMBusDeviceHandle h = PMBusOpen(&st, 2, PMBusHostAdapter_AARDVARK, 0, 400000, address);
    if (h >= 0)
        m_open.push_back(h);
    return st == 0 ? h : -1;
}

void TestSimAardvark::oneAdapter()
{
    uint16_t ports[4] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    uint32_t ids[4] = {0, 0, 0, 0};
    QCOMPARE(aa_find_devices_ext(4, ports, 4, ids), 1);
    QCOMPARE(int(ports[0]), 0);
    QVERIFY(ids[0] != 0);
    QCOMPARE(int(ports[1]), 0xFFFF);   // only one entry written
    QCOMPARE(aa_open(3), int(AA_UNABLE_TO_OPEN));
    QVERIFY(aa_status_string(AA_UNABLE_TO_OPEN) != nullptr);
}

void TestSimAardvark::identificationThroughTheLibrary()
{
    const PMBusDeviceHandle h = open(0x40);
    QVERIFY(h >= 0);
    int ws = -1, rs = -1;
    // The QP7140 of the default board answers byte-reversed; the library puts it right.
    QCOMPARE(QString(PMBusGetMFR_MODEL(&ws, &rs, h)), QStringLiteral("QP7140"));
    QCOMPARE(rs, 0);
    QCOMPARE(QString(PMBusGetMFR_ID(&ws, &rs, h)), QStringLiteral("KRB"));
    QCOMPARE(QString(PMBusGetMFR_REVISION(&ws, &rs, h)), QStringLiteral("A0"));
    const PMBusDeviceHandle h2 = open(0x47);
    QVERIFY(h2 >= 0);
    QCOMPARE(QString(PMBusGetMFR_MODEL(&ws, &rs, h2)), QStringLiteral("QP7420"));
}

void TestSimAardvark::probeAndStatuses()
{
    const PMBusDeviceHandle h = open(0x30);
    QVERIFY(h >= 0);
    QCOMPARE(PMBusProbeAddress(nullptr, h, 0x45), 1);
    QCOMPARE(PMBusProbeAddress(nullptr, h, 0x48), 0);
    // A chip that is not there: both phases report SLA_NACK.
    int st = -1;
    PMBusReadWord(&st, h, 0x88);
    QCOMPARE(st, int(PMBusLibStatus_SLA_NACK));
    // A command the chip lacks: DATA_NACK.
    const PMBusDeviceHandle h2 = open(0x40);
    st = -1;
    PMBusReadWord(&st, h2, 0x89);
    QCOMPARE(st, int(PMBusLibStatus_DATA_NACK));
    QCOMPARE(QString::fromStdString(control("INJECT status addr=0x40 value=0x0505")), QStringLiteral("OK"));
    st = -1;
    PMBusReadByte(&st, h2, 0x01);
    QCOMPARE(st, int(PMBusLibStatus_ARB_LOST));
}

void TestSimAardvark::wordsAndCoefficients()
{
    const PMBusDeviceHandle h = open(0x46);
    QVERIFY(h >= 0);
    int st = -1;
    PMBusWriteWord(&st, h, 0x58, 0x0123);
    QCOMPARE(st, 0);
    QCOMPARE(int(PMBusReadWord(&st, h, 0x58)), 0x0123);
    QCOMPARE(st, 0);
    std::vector<std::string> data;
    QCOMPARE(QString::fromStdString(control("GET 0x46 0x58")), QStringLiteral("OK 0x0123"));
    int16_t m = 0, b = 1;
    int8_t R = 0;
    PMBusReadCoefficients(&st, h, 0x8D, 1, &m, &b, &R);
    QCOMPARE(st, 0);
    QCOMPARE(int(m), 16);
    QCOMPARE(int(b), 800);
    QCOMPARE(int(R), 0);
}

void TestSimAardvark::energyBlock()
{
    const PMBusDeviceHandle h = open(0x41);
    QVERIFY(h >= 0);
    int st = -1;
    // Only ADVANCE moves the chips' clock now: 1.5 s are 1500 samples, give or take the part of
    // a sample the clock had reached when it stopped.
    QCOMPARE(QString::fromStdString(control("CLOCK hold")), QStringLiteral("OK"));
    const PMBusEinBlock a = PMBusGetREAD_EIN(&st, h);
    QCOMPARE(st, 0);
    QCOMPARE(QString::fromStdString(control("ADVANCE 1.5")), QStringLiteral("OK"));
    const PMBusEinBlock b = PMBusGetREAD_EIN(&st, h);
    QCOMPARE(QString::fromStdString(control("CLOCK run")), QStringLiteral("OK"));
    QCOMPARE(st, 0);
    const uint32_t samples = b.sampleCount() - a.sampleCount();
    QVERIFY2(samples >= 1499 && samples <= 1501, qPrintable(QString::number(samples)));
    QVERIFY(b.rolloverCount() != a.rolloverCount() || b.energyAccumulator() > a.energyAccumulator());
}

void TestSimAardvark::alertAndPowerGoodLines()
{
    const PMBusDeviceHandle h = open(0x42);
    QVERIFY(h >= 0);
    QCOMPARE(PMBusGetInterruptStatus(nullptr, h), 0x14);   // both lines high: quiet and good
    QCOMPARE(QString::fromStdString(control("FAULT 0x43 ot_warn latch")), QStringLiteral("OK"));
    QCOMPARE(PMBusGetInterruptStatus(nullptr, h), 0x10);   // alert pulled low by another chip
    const PMBusDeviceHandle h43 = open(0x43);
    QVERIFY(h43 >= 0);
    int st = -1;
    PMBusSendByte(&st, h43, 0x03);                        // CLEAR_FAULTS releases it
    QCOMPARE(st, 0);
    QCOMPARE(PMBusGetInterruptStatus(nullptr, h), 0x14);
    PMBusWriteByte(&st, h, 0x01, 0x00);                   // output off: power-good low
    QCOMPARE(st, 0);
    QCOMPARE(PMBusGetInterruptStatus(nullptr, h), 0x04);
    PMBusWriteByte(&st, h, 0x01, 0x80);
    QCOMPARE(PMBusGetInterruptStatus(nullptr, h), 0x14);
    // A line read made to fail answers the adapter's error, for as many reads as armed.
    QCOMPARE(QString::fromStdString(control("INJECT line_read count=2")), QStringLiteral("OK"));
    QCOMPARE(PMBusGetInterruptStatus(nullptr, h), -400);
    QCOMPARE(PMBusGetInterruptStatus(nullptr, h), -400);
    QCOMPARE(PMBusGetInterruptStatus(nullptr, h), 0x14);
}

void TestSimAardvark::sizedReadStaysInTheBuffer()
{
    // A block whose byte count claims more than the caller's buffer holds.
    QCOMPARE(QString::fromStdString(control("INJECT bad_count addr=0x44 value=200")), QStringLiteral("OK"));
    const int h = aa_open(0);
    QVERIFY(h >= 1);
    uint8_t out[1] = {0x9A};
    uint8_t in[10];
    std::memset(in, 0xEE, sizeof in);
    uint16_t written = 0, nread = 0;
    const int status = aa_i2c_write_read(h, 0x44, AA_I2C_SIZED_READ, 1, out, &written, 8, in, &nread);
    QCOMPARE(status, 0);
    QCOMPARE(int(written), 1);
    QVERIFY(nread <= 8);
    QCOMPARE(int(in[8]), 0xEE);
    QCOMPARE(int(in[0]), 200);
    // A well-formed block through the sized read: count plus the bytes.
    const int s2 = aa_i2c_write_read(h, 0x44, AA_I2C_SIZED_READ, 1, out, &written, 10, in, &nread);
    QCOMPARE(s2, 0);
    QCOMPARE(int(nread), 7);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(in + 1), 6), QByteArray("QP7310"));
    QCOMPARE(aa_close(h), 1);
}

void TestSimAardvark::logShowsTheTraffic()
{
    const PMBusDeviceHandle h = open(0x45);
    QVERIFY(h >= 0);
    int st = -1;
    PMBusWriteWord(&st, h, 0x57, 0x0ABC);
    PMBusReadWord(&st, h, 0x57);
    std::vector<std::string> lines;
    QCOMPARE(QString::fromStdString(control("LOG", &lines)), QStringLiteral("OK 2"));
    hvnsim::Transaction w, r;
    QVERIFY(hvnsim::parseTransaction(lines.at(0), &w));
    QVERIFY(hvnsim::parseTransaction(lines.at(1), &r));
    QCOMPARE(int(w.address), 0x45);
    QVERIFY(!w.read);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(w.written.data()), int(w.written.size())).toHex(),
             QByteArray("57bc0a"));
    QVERIFY(r.read);
    QCOMPARE(int(r.written.size()), 1);
    QCOMPARE(int(r.reply.size()), 2);
}

QTEST_GUILESS_MAIN(TestSimAardvark)
#include "tst_sim_aardvark.moc"
