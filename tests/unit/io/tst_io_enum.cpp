// Adapter enumeration with the virtual I2C server up and down. The virtual adapter is looked for
// on port 0, at the base port the test harness gives this test.
#include <QtTest>

#include "PMBus_packet_lib_IO.h"
#include "io_peer.h"

namespace {

const PMBusAdapterInfo kUntouched = {0xDEAD, 0xBEEF, 0xCAFE};

bool untouched(const PMBusAdapterInfo &info)
{
    return info.kind == kUntouched.kind && info.port == kUntouched.port && info.unique_id == kUntouched.unique_id;
}

} // namespace

class TestIoEnum : public QObject
{
    Q_OBJECT

private slots:
    void serverDownFindsNothing()
    {
        PMBusAdapterInfo found[4] = {kUntouched, kUntouched, kUntouched, kUntouched};
        StderrCapture err;
        QCOMPARE(int(PMBusFindDevices(nullptr, 4, found)), 0);
        err.text();
        for (const PMBusAdapterInfo &info : found)
            QVERIFY(untouched(info));
    }

    void serverUpIsOneVirtualPort()
    {
        ScriptedPeer server(0);
        QVERIFY(server.listening());
        PMBusAdapterInfo found[4] = {kUntouched, kUntouched, kUntouched, kUntouched};
        StderrCapture err;
        QCOMPARE(int(PMBusFindDevices(nullptr, 4, found)), 1);
        err.text();
        QCOMPARE(found[0].kind, uint32_t(PMBusHostAdapter_VIRTUAL));
        QCOMPARE(int(found[0].port), 0);
        QCOMPARE(found[0].unique_id, 65535u);
        for (int i = 1; i < 4; ++i)
            QVERIFY(untouched(found[i]));
        // The look-up connection is closed again at once. The peer accepts on its own thread, so
        // wait for it to have seen the connection before looking at what is still open.
        QTRY_COMPARE(server.connectionsAccepted(), 1);
        QTRY_COMPARE(server.connectionsOpen(), 0);
    }

    // A driver that finds more ports than there is room for is counted but never written past
    // the caller's array.
    void moreAdaptersThanRoom()
    {
        ScriptedPeer server(0);
        QVERIFY(server.listening());
        PMBusAdapterInfo guard[2] = {kUntouched, kUntouched};
        StderrCapture err;
        QCOMPARE(int(PMBusFindDevices(nullptr, 0, guard)), 1);
        err.text();
        QVERIFY(untouched(guard[0]));
        QVERIFY(untouched(guard[1]));
    }
};

QTEST_GUILESS_MAIN(TestIoEnum)
#include "tst_io_enum.moc"
