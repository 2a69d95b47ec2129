// The alert and power-good lines and the registers that drive them, through the stand-in Aardvark
// library (the only adapter here that carries the lines), with one QP7140 on its bus.
#include <QtTest>

#include <cstdlib>

#include "PMBusLib.h"
#include "aardvark.h"
#include "sim_launcher.h"

namespace {

const uint8_t kAddress = 0x40;

std::string control(const std::string &line)
{
    return hvnsim::aardvarkControl(line);
}

}  // namespace

class TestAccAlert : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void quietLines();
    void warningPullsAlertLow();
    void maskedWarningReleasesAlert();
    void powerGoodFollowsTheChip();

private:
    PMBusDeviceHandle m_handle = -1;
};

void TestAccAlert::initTestCase()
{
    const std::string lib = hvnsim::SimLauncher::aardvarkStandinPath();
    // Through Qt's lock (qputenv, qunsetenv): QTest's watchdog thread reads the environment
    // as a test function starts, and a bare setenv may move it under that read.
    qputenv(HVN_AARDVARK_LIB_ENV, lib.c_str());
    qputenv("HVN_SIM_AA_BOARD", "QP7140@0x40");
    qputenv("HVN_SIM_AA_NOISE", "0");
    hvn_aardvark_unload();

    PMBusAdapterInfo found[4];
    QVERIFY2(PMBusFindDevices(nullptr, 4, found) >= 1, "the stand-in library lists no adapter");
    int status = 99;
    m_handle = PMBusOpenQP7140(&status, 2, PMBusHostAdapter_AARDVARK, 0, 400000, kAddress);
    QVERIFY(m_handle >= 0);
    QCOMPARE(status, 0);
}

void TestAccAlert::cleanupTestCase()
{
    if (m_handle >= 0)
        PMBusClose(nullptr, m_handle);
    hvn_aardvark_unload();
}

void TestAccAlert::init()
{
    QCOMPARE(control("RESET").substr(0, 2), std::string("OK"));
    QCOMPARE(control("CLEARFAULTS").substr(0, 2), std::string("OK"));
}

void TestAccAlert::quietLines()
{
    int alert = 9, pgood = 9;
    int pins = PMBusGetQP7140_AlertFlags(nullptr, m_handle, &alert, &pgood);
    QCOMPARE(alert, 1);  // released: nobody pulls SMBALERT low
    QCOMPARE(pgood, 1);
    QCOMPARE(pins & 0x14, 0x14);
}

void TestAccAlert::warningPullsAlertLow()
{
    QCOMPARE(control("FAULT 64 ot_warn on").substr(0, 2), std::string("OK"));

    int alert = 9, pgood = 9;
    PMBusGetQP7140_AlertFlags(nullptr, m_handle, &alert, &pgood);
    QCOMPARE(alert, 0);
    QCOMPARE(pgood, 1);

    // The diagnostic word names the cause: OT warning is bit 10, the sixth of the upper flags.
    int f[16];
    for (int &x : f)
        x = 9;
    int st = 99, st2 = 99;
    uint16_t word = PMBusGetQP7140_READ_DIAGNOSTIC_WORD_Flags(&st, &st2, m_handle, &f[0], &f[1], &f[2], &f[3], &f[4],
                                                              &f[5], &f[6], &f[7], &f[8], &f[9], &f[10], &f[11], &f[12],
                                                              &f[13], &f[14], &f[15]);
    QCOMPARE(st, 0);
    QCOMPARE(st2, 0);
    QVERIFY(word & (1u << 10));
    QCOMPARE(f[13], 1);
    for (int i = 0; i < 16; ++i) {
        const int bit = i < 8 ? 7 - i : 15 - (i - 8);
        QCOMPARE(f[i], int((word >> bit) & 1u));
    }
}

void TestAccAlert::maskedWarningReleasesAlert()
{
    QCOMPARE(control("FAULT 64 ot_warn on").substr(0, 2), std::string("OK"));
    int st = 99;
    // Bit 10 of ALERT_MASK masks the OT warning.
    PMBusSetQP7140_ALERT_MASK_Flags(nullptr, &st, m_handle, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0);
    QCOMPARE(st, 0);

    int alert = 9;
    PMBusGetQP7140_AlertFlags(nullptr, m_handle, &alert, nullptr);
    QCOMPARE(alert, 1);

    int f[16];
    uint16_t mask = PMBusGetQP7140_ALERT_MASK_Flags(nullptr, &st, m_handle, &f[0], &f[1], &f[2], &f[3], &f[4], &f[5],
                                                    &f[6], &f[7], &f[8], &f[9], &f[10], &f[11], &f[12], &f[13], &f[14],
                                                    &f[15]);
    QCOMPARE(int(mask), 0x0400);
    for (int i = 0; i < 16; ++i)
        QCOMPARE(f[i], i == 10 ? 1 : 0);
}

void TestAccAlert::powerGoodFollowsTheChip()
{
    QCOMPARE(control("FAULT 64 pgood_bar on").substr(0, 2), std::string("OK"));
    int pgood = 9;
    PMBusGetQP7140_AlertFlags(nullptr, m_handle, nullptr, &pgood);
    QCOMPARE(pgood, 0);
}

QTEST_GUILESS_MAIN(TestAccAlert)
#include "tst_acc_alert.moc"
