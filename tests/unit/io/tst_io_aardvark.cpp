// Slots on the Aardvark adapter, through the stand-in Aardvark library (one adapter on port 0
// with the simulated chips on its bus and their alert line on its MISO input): port sharing,
// alert lines, enumeration and the port another program holds. Enumeration also looks for the
// virtual adapter on port 0, at the base port the test harness gives this test.
#include <QtTest>

#include <cstdlib>

#include "PMBus_packet_lib_IO.h"
#include "aardvark.h"
#include "io_peer.h"
#include "sim_launcher.h"

namespace {

const PMBusAdapterInfo kUntouched = {0xDEAD, 0xBEEF, 0xCAFE};

bool untouched(const PMBusAdapterInfo &info)
{
    return info.kind == kUntouched.kind && info.port == kUntouched.port && info.unique_id == kUntouched.unique_id;
}

// True when the adapter is free: the stand-in refuses a second open while one is held.
bool adapterFree()
{
    const int h = aa_open(0);
    if (h < 1)
        return false;
    aa_close(h);
    return true;
}

} // namespace

class TestIoAardvark : public QObject
{
    Q_OBJECT

    int traceFd = -1;

private slots:
    void initTestCase()
    {
        // Through Qt's lock (qputenv, qunsetenv): QTest's watchdog thread reads the environment
        // as a test function starts, and a bare setenv may move it under that read.
        qputenv(HVN_AARDVARK_LIB_ENV, hvnsim::SimLauncher::aardvarkStandinPath().c_str());
        qputenv("HVN_SIM_AA_BOARD", "QP7140@0x40,QP7140I@0x41");
        hvn_aardvark_unload();
        QCOMPARE(hvn_aardvark_load_status(), int(AA_OK));
        traceFd = open("/dev/null", O_WRONLY);
    }
    void cleanupTestCase()
    {
        close(traceFd);
    }
    void cleanup()
    {
        closeAllSlots();
        QVERIFY(adapterFree());
    }

    // Without the GPIO pull-ups the alert inputs float on a real board and the lamps flicker:
    // the adapter is set up exactly so when its port is first opened, and not again for a second
    // slot on it.
    void setUpAtOpen()
    {
        QVERIFY(hvnsim::aardvarkControl("CALLS clear").compare(0, 2, "OK") == 0);
        const int a = PMBusOpen(nullptr, traceFd, PMBusHostAdapter_AARDVARK, 0, 400000, 0x40);
        const int b = PMBusOpen(nullptr, traceFd, PMBusHostAdapter_AARDVARK, 0, 100000, 0x41);
        QVERIFY(a >= 0 && b >= 0);
        PMBusClose(nullptr, b);
        PMBusClose(nullptr, a);
        std::vector<std::string> calls;
        QCOMPARE(hvnsim::aardvarkControl("CALLS", &calls), std::string("OK 7"));
        QCOMPARE(calls, (std::vector<std::string>{"aa_open(0)", "aa_configure(1, 0x02)", "aa_i2c_pullup(1, 0x03)",
                                                  "aa_gpio_pullup(1, 0x14)", "aa_target_power(1, 0x00)",
                                                  "aa_i2c_bitrate(1, 400)", "aa_close(1)"}));
    }

    void slotsShareTheAdapter()
    {
        int status = -99;
        const int a = PMBusOpen(&status, traceFd, PMBusHostAdapter_AARDVARK, 0, 400000, 0x40);
        QCOMPARE(a, 0);
        // A second open of the adapter would be refused; the second slot must reuse the first's.
        const int b = PMBusOpen(&status, traceFd, PMBusHostAdapter_AARDVARK, 0, 100000, 0x41);
        QCOMPARE(b, 1);
        QCOMPARE(status, 0);
        QCOMPARE(PMBusAdapterPorts[PMBusPortTable_AARDVARK][0].open_count, 2);
        QCOMPARE(PMBusRawAdapterHandle(nullptr, a), PMBusRawAdapterHandle(nullptr, b));

        PMBusClose(&status, a);
        QVERIFY(!adapterFree());
        PMBusPacket model = PMBusBlockRead(&status, b, 0x9A);
        QCOMPARE(status, 0);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(model.data + 1), model.data[0]), QByteArray("QP7140I"));

        PMBusClose(&status, b);
        QCOMPARE(PMBusAdapterPorts[PMBusPortTable_AARDVARK][0].open_count, 0);
        QVERIFY(adapterFree());
    }

    void addressProbe()
    {
        const int h = PMBusOpen(nullptr, traceFd, PMBusHostAdapter_AARDVARK, 0, 400000, 0x30);
        QList<int> found;
        for (int address = 0x0D; address <= 0x7E; ++address)
            if (PMBusProbeAddress(nullptr, h, static_cast<uint8_t>(address)))
                found << address;
        QCOMPARE(found, (QList<int>{0x40, 0x41}));
    }

    // While a slot holds the adapter, the enumeration reports its port with bit 15 set; that
    // port number is refused before it can reach the port table.
    void portHeldElsewhereIsRefused()
    {
        PMBusAdapterInfo found[2] = {kUntouched, kUntouched};
        StderrCapture err;
        QCOMPARE(int(PMBusFindDevices(nullptr, 2, found)), 1);
        QCOMPARE(found[0].kind, uint32_t(PMBusHostAdapter_AARDVARK));
        QCOMPARE(int(found[0].port), 0);
        QVERIFY(untouched(found[1]));

        const int h = PMBusOpen(nullptr, traceFd, PMBusHostAdapter_AARDVARK, found[0].port, 400000, 0x40);
        QCOMPARE(h, 0);
        QCOMPARE(int(PMBusFindDevices(nullptr, 2, found)), 1);
        QCOMPARE(int(found[0].port), 0x8000);
        QCOMPARE(PMBusOpen(nullptr, traceFd, PMBusHostAdapter_AARDVARK, found[0].port, 400000, 0x40), -1);
        err.text();
        QCOMPARE(PMBusAdapterPorts[PMBusPortTable_AARDVARK][0].open_count, 1);
        QCOMPARE(int(PMBusDeviceSlots[1].allocated), 0);
    }

    // Drivers may find more ports than they were given room for: the total is still reported,
    // and nothing is written past the caller's array.
    void moreAdaptersThanRoom_data()
    {
        QTest::addColumn<int>("room");
        QTest::newRow("room for none") << 0;
        QTest::newRow("room for one") << 1;
        QTest::newRow("room for both") << 2;
    }
    void moreAdaptersThanRoom()
    {
        QFETCH(int, room);
        ScriptedPeer server(0);
        QVERIFY(server.listening());
        PMBusAdapterInfo found[3] = {kUntouched, kUntouched, kUntouched};
        StderrCapture err;
        QCOMPARE(int(PMBusFindDevices(nullptr, static_cast<uint16_t>(room), found)), 2);
        err.text();
        const uint32_t kinds[2] = {PMBusHostAdapter_AARDVARK, PMBusHostAdapter_VIRTUAL};
        for (int i = 0; i < 3; ++i) {
            if (i < room)
                QCOMPARE(found[i].kind, kinds[i]);
            else
                QVERIFY2(untouched(found[i]), qPrintable(QString("entry %1 written").arg(i)));
        }
    }

    void resetLeavesTheSlotWorking()
    {
        const int h = PMBusOpen(nullptr, traceFd, PMBusHostAdapter_AARDVARK, 0, 400000, 0x40);
        PMBusReset(nullptr, h, 0.0f);
        int status = -99;
        PMBusReadWord(&status, h, 0x88);
        QCOMPARE(status, 0);
        QCOMPARE(PMBusRawAdapterHandle(nullptr, h), 1);
    }

    // The alert inputs are pulled up: bit 2 (MISO) is high until a chip pulls SMBALERT low.
    void alertLine()
    {
        const int h = PMBusOpen(nullptr, traceFd, PMBusHostAdapter_AARDVARK, 0, 400000, 0x40);
        QVERIFY(hvnsim::aardvarkControl("CLEARFAULTS 0x40").compare(0, 2, "OK") == 0);
        PMBusSendByte(nullptr, h, 0x03);  // CLEAR_FAULTS
        QCOMPARE(PMBusGetInterruptStatus(nullptr, h) & AA_GPIO_MISO, int(AA_GPIO_MISO));
        QVERIFY(hvnsim::aardvarkControl("FAULT 0x40 vin_ov_fault latch").compare(0, 2, "OK") == 0);
        QCOMPARE(PMBusGetInterruptStatus(nullptr, h) & AA_GPIO_MISO, 0);
        QVERIFY(hvnsim::aardvarkControl("FAULT 0x40 vin_ov_fault off").compare(0, 2, "OK") == 0);
        QVERIFY(hvnsim::aardvarkControl("CLEARFAULTS 0x40").compare(0, 2, "OK") == 0);
        PMBusSendByte(nullptr, h, 0x03);
        QCOMPARE(PMBusGetInterruptStatus(nullptr, h) & AA_GPIO_MISO, int(AA_GPIO_MISO));
    }

    // An adapter that stops answering fails the first transaction of a pass; the pass's later
    // transactions and its line query never reach it. Once it answers, the connection is back.
    void silentAdapterStopsThePass()
    {
        const int h = PMBusOpen(nullptr, traceFd, PMBusHostAdapter_AARDVARK, 0, 400000, 0x40);
        QVERIFY(hvnsim::aardvarkControl("SILENT on") == "OK");
        StderrCapture err;
        PMBusBeginPass(h);
        int read = -99, write = -99;
        PMBusReadWord(&read, h, 0x88);
        PMBusWriteWord(&write, h, 0x42, 0x1234);
        const int pins = PMBusGetInterruptStatus(nullptr, h);
        PMBusBlockRead(&read, h, 0x9A);
        QCOMPARE(PMBusEndPass(h), int(AA_COMMUNICATION_ERROR));
        err.text();
        QCOMPARE(hvnsim::aardvarkControl("SILENT"), std::string("OK 1"));
        QCOMPARE(read, 16);
        QCOMPARE(write, 16);
        QVERIFY(pins < 0);
        QCOMPARE(PMBusAdapterLost(h), 1);

        QVERIFY(hvnsim::aardvarkControl("SILENT off") == "OK");
        PMBusBeginPass(h);
        PMBusReadWord(&read, h, 0x88);
        QCOMPARE(PMBusEndPass(h), 0);
        QCOMPARE(read, 0);
        QCOMPARE(PMBusAdapterLost(h), 0);
    }
};

QTEST_GUILESS_MAIN(TestIoAardvark)
#include "tst_io_aardvark.moc"
