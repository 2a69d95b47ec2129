// Device slots and adapter ports: opening, sharing and closing ports, refusals, handle checks,
// the address probe.
#include <QtTest>

#include <cstring>
#include <functional>

#include "PMBus_packet_lib_IO.h"
#include "PMBus_status.h"
#include "io_peer.h"

namespace {

// Virtual ports of this test program.
const int kPeerPort = 10;
const int kDeadPort = 11;  // nothing ever listens here

// Tests compare this text whole, so the space before the final newline counts. ninthSlotIsRefused
// checks that PMBusOpen prints it when called without a status pointer and stays silent when given
// one.
const char *kUnableToOpen = "../PMBus_packet_lib/PMBus_packet_lib_IO:5476:GENERIC_FACILITY-E-"
                            "PMBusLibStatus_UNABLE_TO_OPEN(8): \n";

// Counts from the library's own slot table rather than from handles the tests kept, so a slot that
// leaked without its handle being known still shows up.
int allocatedSlots()
{
    int n = 0;
    for (const PMBusDeviceSlot &slot : PMBusDeviceSlots)
        n += slot.allocated ? 1 : 0;
    return n;
}

} // namespace

// The tests share the library's process-wide slot and port tables. Many of them expect the first
// open to return handle 0, which holds only while every earlier test has given its slots back.
class TestIoSlots : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function and each data row, also when a failed check made
    // the test return early. By then the test's local ScriptedPeer is already destroyed, so slots
    // left open are closed with no server behind them.
    void cleanup()
    {
        closeAllSlots();
        QCOMPARE(allocatedSlots(), 0);
    }

    // Two slots on one port share a single connection, counted by open_count. It goes 1, 2 as the
    // slots open and 1, 0 as they close, and only the step to 0 may end the connection.
    void slotsShareOnePort()
    {
        ScriptedPeer peer(kPeerPort);
        QVERIFY(peer.listening());
        // The start value -99 is not a result these tests expect from the library, so a later 0
        // proves that the call really stored a status.
        int status = -99;
        const int a = PMBusOpen(&status, 2, PMBusHostAdapter_VIRTUAL, kPeerPort, 400000, 0x40);
        QCOMPARE(a, 0);
        QCOMPARE(status, 0);
        const int b = PMBusOpen(&status, 2, PMBusHostAdapter_VIRTUAL, kPeerPort, 100000, 0x41);
        QCOMPARE(b, 1);

        // A reference into the live table, not a copy: the checks of open_count further down see
        // what each close did to it.
        const PMBusAdapterPort &row = PMBusAdapterPorts[PMBusPortTable_VI2C][kPeerPort];
        QCOMPARE(row.open_count, 2);
        QCOMPARE(row.bit_rate, 400000);  // the first opener configured the port
        // Polled, because the peer may note the connection a little after PMBusOpen has returned.
        // A count of 1 after two opens shows that the second open did not connect again.
        QTRY_COMPARE(peer.connectionsAccepted(), 1);
        QCOMPARE(PMBusRawAdapterHandle(nullptr, a), PMBusRawAdapterHandle(nullptr, b));
        QCOMPARE(PMBusHostAdapterHandle(&status, b), int(PMBusHostAdapter_VIRTUAL));

        PMBusClose(nullptr, a);
        QCOMPARE(row.open_count, 1);
        // The second slot still reaches the device over the shared connection.
        peer.setHandler([](const ScriptedPeer::Request &) { return ScriptedPeer::frame(0, {0x34, 0x12}); });
        // The low byte comes first on the wire, so the reply 0x34, 0x12 reads as 0x34 + 0x12 * 256
        // = 0x1234.
        QCOMPARE(int(PMBusReadWord(&status, b, 0x88)), 0x1234);
        QCOMPARE(status, 0);
        QCOMPARE(peer.connectionsOpen(), 1);

        PMBusClose(nullptr, b);
        QCOMPARE(row.open_count, 0);
        // The drop to no open connections is the effect of the last close. The accepted count is
        // still 1, so the shared connection served the whole test and was never replaced behind
        // the scenes.
        QTRY_COMPARE(peer.connectionsOpen(), 0);
        QCOMPARE(peer.connectionsAccepted(), 1);
    }

    // Fills the slot table through one port of the bus-less kind, so that the refusal comes from
    // the lack of a slot and not from a port or a missing server.
    void ninthSlotIsRefused()
    {
        // The handles must come out as 0, 1, 2 and so on, which relies on cleanup() having freed
        // every slot before.
        for (int i = 0; i < PMBUS_MAX_DEVICES; ++i)
            QCOMPARE(PMBusOpen(nullptr, 2, PMBusHostAdapter_DUMMY, 0, 400000, 0), i);
        QCOMPARE(PMBusAdapterPorts[PMBusPortTable_DUMMY][0].open_count, PMBUS_MAX_DEVICES);

        int status = -99;
        StderrCapture quiet;
        QCOMPARE(PMBusOpen(&status, 2, PMBusHostAdapter_DUMMY, 0, 400000, 0), -1);
        // The refused open stores 0 here, so a caller has to recognise the failure by the handle
        // -1 and not by the status.
        QCOMPARE(status, 0);
        QCOMPARE(QString::fromStdString(quiet.text()), QString());

        StderrCapture loud;
        QCOMPARE(PMBusOpen(nullptr, 2, PMBusHostAdapter_DUMMY, 0, 400000, 0), -1);
        QCOMPARE(QString::fromStdString(loud.text()), QString(kUnableToOpen));
        // Neither refused attempt may add to the port's count; otherwise closing all the slots
        // would leave it above 0.
        QCOMPARE(PMBusAdapterPorts[PMBusPortTable_DUMMY][0].open_count, PMBUS_MAX_DEVICES);
    }

    // The dummy kind opens without hardware or a server. Its port row gets the raw handle 1 as a
    // placeholder, yet asking for the slot's raw handle gives -1, since there is no adapter to
    // talk to.
    void busLessKindNeedsNoAdapter()
    {
        const int h = PMBusOpen(nullptr, 2, PMBusHostAdapter_DUMMY, 3, 400000, 0);
        QCOMPARE(h, 0);
        const PMBusAdapterPort &row = PMBusAdapterPorts[PMBusPortTable_DUMMY][3];
        QCOMPARE(row.raw_handle, 1);
        QCOMPARE(row.open_count, 1);
        QCOMPARE(PMBusHostAdapterHandle(nullptr, h), int(PMBusHostAdapter_DUMMY));
        QCOMPARE(QString(PMBusDeviceSlots[h].adapter_stats.name), QString("dummy"));

        StderrCapture err;
        // With no status pointer both calls report on stderr, one line each in the order of the
        // calls. The 9 in the expected text is the number of the dummy kind.
        QCOMPARE(PMBusRawAdapterHandle(nullptr, h), -1);
        PMBusWriteWord(nullptr, h, 0x21, 0x1234);
        QCOMPARE(QString::fromStdString(err.text()),
                 QString("../PMBus_packet_lib/PMBus_packet_lib_IO[7087]: Unsupported host adapter: unknown{9}\n"
                         "../PMBus_packet_lib/PMBus_packet_lib_IO[2701]: Unsupported host adapter: unknown{9}\n"));
        PMBusClose(nullptr, h);
        QCOMPARE(row.open_count, 0);
        // Closing lowers the count but leaves the placeholder raw handle in the row, so raw_handle
        // alone does not tell whether a port is open.
        QCOMPARE(row.raw_handle, 1);
    }

    void kindsWithoutDriverAreRefused_data()
    {
        QTest::addColumn<int>("kind");
        // 5 and 9 are missing because they are the virtual and the dummy kind, which other tests
        // open with success. The values 10 and -1 lie outside the run of kinds tried here.
        for (int kind : {1, 2, 3, 4, 7, 8, 10, -1})
            QTest::addRow("kind %d", kind) << kind;
    }
    void kindsWithoutDriverAreRefused()
    {
        QFETCH(int, kind);
        StderrCapture err;
        QCOMPARE(PMBusOpen(nullptr, 2, kind, 0, 400000, 0x40), -1);
        // The refusal prints two messages, first the one naming the kind and then the general one.
        // For kind 7 the first ends in "unknown{7}".
        QCOMPARE(QString::fromStdString(err.text()),
                 QString("../PMBus_packet_lib/PMBus_packet_lib_IO[5455]:Unsupported host adapter: unknown{%1}\n%2")
                     .arg(kind)
                     .arg(kUnableToOpen));
        QCOMPARE(allocatedSlots(), 0);
    }

    // A port another program holds comes back from the enumeration with bit 15 set; neither it
    // nor any other port beyond the table may reach the port tables.
    void portsOutsideTheTableAreRefused_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("port");
        // 0x8000 | 10 is 0x800A, or 32778. If the library merely masked off bit 15 it would arrive
        // at port 10, where the peer listens, and the wrong open would show as an accepted
        // connection.
        QTest::newRow("virtual, held by another program") << int(PMBusHostAdapter_VIRTUAL) << (0x8000 | kPeerPort);
        QTest::newRow("Aardvark, held by another program") << int(PMBusHostAdapter_AARDVARK) << 0x8000;
        QTest::newRow("FT2232, held by another program") << int(PMBusHostAdapter_FT2232) << 0x8001;
        // The first index past the end: a limit check written with > in place of >= would let this
        // one through.
        QTest::newRow("virtual, past the table") << int(PMBusHostAdapter_VIRTUAL) << int(PMBUS_MAX_ADAPTER_PORTS);
        QTest::newRow("virtual, negative") << int(PMBusHostAdapter_VIRTUAL) << -1;
        QTest::newRow("design tool, past the table") << int(PMBusHostAdapter_DUMMY) << 4000;
    }
    void portsOutsideTheTableAreRefused()
    {
        QFETCH(int, kind);
        QFETCH(int, port);
        ScriptedPeer peer(kPeerPort);  // would accept the connection if the open went ahead
        // The snapshot is taken afresh for each row. Its size decides how much is copied and
        // compared, so the 4 has to agree with the number of port tables for the check to cover
        // them all.
        static PMBusAdapterPort before[4][PMBUS_MAX_ADAPTER_PORTS];
        std::memcpy(before, PMBusAdapterPorts, sizeof before);
        int status = -99;
        StderrCapture err;
        QCOMPARE(PMBusOpen(&status, 2, kind, port, 400000, 0x40), -1);
        err.text();
        // As with a full slot table, the refusal is told by the handle -1 while the status is 0.
        QCOMPARE(status, 0);
        QCOMPARE(allocatedSlots(), 0);
        // A byte comparison of the tables catches a change to any field of any port, not just to
        // the one that was asked for.
        QVERIFY(std::memcmp(before, PMBusAdapterPorts, sizeof before) == 0);
        QCOMPARE(peer.connectionsAccepted(), 0);
    }

    // A reopen while nobody listens leaves the port without a connection: the slot's
    // transactions fail at once, the connection stays lost, and closing the slot closes
    // nothing that is not open.
    void reopenWithoutAServer()
    {
        // Declared outside the block below because the slot outlives the peer: the block's end
        // destroys the peer, and from then on nothing listens on the port.
        int h = -1;
        {
            ScriptedPeer peer(kPeerPort);
            QVERIFY(peer.listening());
            h = PMBusOpen(nullptr, 2, PMBusHostAdapter_VIRTUAL, kPeerPort, 400000, 0x40);
            QCOMPARE(h, 0);
            peer.setHandler([](const ScriptedPeer::Request &) {
                ScriptedPeer::Reply r;
                r.close = true;  // no reply at all: the connection ends
                return r;
            });
            int status = -99;
            StderrCapture err;
            PMBusReadWord(&status, h, 0x88);
            err.text();
            // 16 is PMBusLibStatus_UNKNOWN, the status for a transaction that ended without a
            // usable reply.
            QCOMPARE(status, 16);
            QCOMPARE(PMBusAdapterLost(h), 1);
        }
        int status = -99;
        StderrCapture err;
        // A result below 1 means that the reopen failed; connectionTheServerEndedIsMadeAgain
        // expects at least 1 from one that worked.
        QVERIFY(PMBusReopenAdapter(&status, h) < 1);
        PMBusReadWord(&status, h, 0x88);
        QCOMPARE(status, 16);
        QCOMPARE(PMBusAdapterLost(h), 1);
        const std::string reopened = err.text();
        QVERIFY2(reopened.find("Unable to open virtual device on port 10\n") != std::string::npos, reopened.c_str());
        // The failed open's result is no connection to send on.
        QVERIFY2(reopened.find("socket_write") == std::string::npos, reopened.c_str());

        StderrCapture closing;
        // The slot still holds its share of the port although the connection is gone. Closing must
        // give that share back, so the count returns to 0, and must print nothing about a
        // connection that is not there.
        PMBusClose(&status, h);
        QCOMPARE(QString::fromStdString(closing.text()), QString());
        QCOMPARE(PMBusAdapterPorts[PMBusPortTable_VI2C][kPeerPort].open_count, 0);
    }

    // The virtual adapter's server closes the connection, or sends a reply of the wrong length:
    // the read fails and hands back nothing of the reply, the connection counts as lost and says
    // why (also after a read that it kept off the dead connection), and a reopen makes a new
    // connection on which the next read comes through, in step.
    void connectionTheServerEndedIsMadeAgain_data()
    {
        // A reply is a two-byte size with the high byte first, four status bytes, then the data;
        // the size counts status and data. In the last two columns -1 means that the library has
        // no figure to report.
        QTest::addColumn<QByteArray>("reply");  // the server's bytes to the first read, a word
        QTest::addColumn<bool>("close");        // the server closes the connection after them
        QTest::addColumn<int>("cause");
        QTest::addColumn<int>("dataBytes");
        QTest::addColumn<int>("asked");
        // The length is passed explicitly because the replies contain zero bytes, at which a plain
        // C string would end.
        const auto bytes = [](std::initializer_list<uint8_t> b) {
            return QByteArray(reinterpret_cast<const char *>(b.begin()), int(b.size()));
        };
        QTest::newRow("closed before replying")
            << QByteArray() << true << int(PMBusAdapterLoss_CLOSED_BY_SERVER) << -1 << -1;
        // The size 0x0006 promises four status bytes and two data bytes, but the connection ends
        // after the first status byte.
        QTest::newRow("closed within the reply")
            << bytes({0x00, 0x06, 0x00}) << true << int(PMBusAdapterLoss_CLOSED_BY_SERVER) << -1 << -1;
        // Size 8 less the four status bytes leaves 4 data bytes, where a word read asks for 2. The
        // two extra bytes must not be left over to be taken for the start of the next reply.
        QTest::newRow("two bytes more than a word")
            << bytes({0x00, 0x08, 0, 0, 0, 0, 0x34, 0x12, 0xA0, 0xA1}) << false << int(PMBusAdapterLoss_WRONG_LENGTH)
            << 4 << 2;
        // A size of 2 cannot even hold the four status bytes, so no data count can be worked out
        // and dataBytes is -1, while the 2 bytes asked for are still known.
        QTest::newRow("a size too short for its status")
            << bytes({0x00, 0x02, 0, 0, 0, 0, 0x34, 0x12}) << false << int(PMBusAdapterLoss_WRONG_LENGTH) << -1 << 2;
    }

    void connectionTheServerEndedIsMadeAgain()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, close);
        QFETCH(int, cause);
        QFETCH(int, dataBytes);
        QFETCH(int, asked);

        ScriptedPeer peer(kPeerPort);
        QVERIFY(peer.listening());
        // Connections are numbered from 1. The first gets the row's bad reply and later ones a
        // proper word, so reading 0x5678 proves that the answer came over the new connection.
        peer.setHandler([&](const ScriptedPeer::Request &r) {
            if (r.connection > 1)
                return ScriptedPeer::frame(0, {0x78, 0x56});
            ScriptedPeer::Reply first;
            first.bytes.assign(reply.begin(), reply.end());
            first.close = close;
            return first;
        });
        const int h = PMBusOpen(nullptr, 2, PMBusHostAdapter_VIRTUAL, kPeerPort, 400000, 0x40);
        QCOMPARE(h, 0);
        QCOMPARE(PMBusAdapterLostBecause(h).cause, int(PMBusAdapterLoss_NONE));

        int status = -99;
        StderrCapture err;
        QCOMPARE(int(PMBusReadWord(&status, h, 0x88)), 0);
        QCOMPARE(status, int(PMBusLibStatus_UNKNOWN));
        QCOMPARE(PMBusAdapterLost(h), 1);
        // The first pass looks at the cause straight after the failed read, the second after
        // another read was refused on the dead connection. The cause must not be overwritten by
        // that refusal.
        for (int read = 1; read <= 2; ++read) {
            const PMBusAdapterLossCause why = PMBusAdapterLostBecause(h);
            QCOMPARE(why.cause, cause);
            QCOMPARE(why.dataBytes, dataBytes);
            QCOMPARE(why.bytesAsked, asked);
            // The dead connection carries nothing more, and stays what it was.
            QCOMPARE(int(PMBusReadWord(&status, h, 0x88)), 0);
            QCOMPARE(status, int(PMBusLibStatus_UNKNOWN));
        }
        // Three reads have been made by now, one before the loop and two in it, but only the first
        // may have reached the server.
        QCOMPARE(int(peer.requests().size()), 1);

        QVERIFY(PMBusReopenAdapter(&status, h) >= 1);
        QCOMPARE(status, 0);
        QCOMPARE(int(PMBusReadWord(&status, h, 0x88)), 0x5678);
        QCOMPARE(status, 0);
        QCOMPARE(PMBusAdapterLost(h), 0);
        QCOMPARE(PMBusAdapterLostBecause(h).cause, int(PMBusAdapterLoss_NONE));
        const std::vector<ScriptedPeer::Request> requests = peer.requests();
        // One request per connection: the refused reads were not kept back and sent after the
        // reopen.
        QCOMPARE(int(requests.size()), 2);
        QCOMPARE(requests.back().connection, 2);
        err.text();
    }

    void failedAdapterOpenLeavesTheSlotFree()
    {
        StderrCapture err;
        QCOMPARE(PMBusOpen(nullptr, 2, PMBusHostAdapter_VIRTUAL, kDeadPort, 400000, 0x40), -1);
        // The virtual driver's own message with its error code comes first, then the library's
        // general one.
        QCOMPARE(QString::fromStdString(err.text()),
                 QString("Unable to open virtual device on port %1\nError code = -1\n%2").arg(kDeadPort).arg(kUnableToOpen));
        QCOMPARE(allocatedSlots(), 0);
        QCOMPARE(PMBusAdapterPorts[PMBusPortTable_VI2C][kDeadPort].open_count, 0);
        // The slot was not taken: the next open gets slot 0.
        QCOMPARE(PMBusOpen(nullptr, 2, PMBusHostAdapter_DUMMY, 0, 400000, 0), 0);
    }

    // Every entry taking a handle refuses one outside 0 to 7, and a free slot, without touching
    // the tables (the sanitizers catch any stray index).
    void badHandlesAreRefused_data()
    {
        QTest::addColumn<int>("handle");
        QTest::newRow("failed open result") << -1;
        QTest::newRow("incompatible driver result") << -4;
        QTest::newRow("past the table") << 8;
        QTest::newRow("far past the table") << 1000;
        // The test opens one slot and gets handle 0, so slot 5 is within the table but not in use.
        // It takes a different refusal from the handles outside the table.
        QTest::newRow("free slot") << 5;
    }
    void badHandlesAreRefused()
    {
        QFETCH(int, handle);
        ScriptedPeer peer(kPeerPort);
        const int open = PMBusOpen(nullptr, 2, PMBusHostAdapter_VIRTUAL, kPeerPort, 400000, 0x40);
        QCOMPARE(open, 0);
        QTRY_COMPARE(peer.connectionsAccepted(), 1);

        int status = -99;
        // The buffer and the 7s below are marker values for output arguments; m must still be 7
        // after the refused PMBusGetCoefficients.
        uint8_t buffer[4] = {1, 2, 3, 4};
        int16_t b = 7, m = 7;
        int8_t R = 7;
        StderrCapture err;
        PMBusClose(nullptr, handle);
        QCOMPARE(PMBusHostAdapterHandle(&status, handle), -1);
        QCOMPARE(status, -1);
        QCOMPARE(PMBusRawAdapterHandle(nullptr, handle), -1);
        QCOMPARE(PMBusSetTraceDevice(&status, handle, "QP7140"), -1);
        QCOMPARE(PMBusProbeAddress(nullptr, handle, 0x40), 0);
        QCOMPARE(PMBusGetInterruptStatus(nullptr, handle), 0);
        PMBusReset(nullptr, handle, 0.0f);
        // Set back to -99 because PMBusHostAdapterHandle and PMBusSetTraceDevice above take the
        // same variable. The word, block and KRB_I2C transfers must leave it alone on a bad
        // handle, whereas the sample and coefficient calls store -1.
        status = -99;
        PMBusWriteWord(&status, handle, 0x21, 0x1234);
        QCOMPARE(status, -99);
        QCOMPARE(int(PMBusReadWord(&status, handle, 0x88)), 0);
        QCOMPARE(int(PMBusBlockRead(&status, handle, 0x9A).size), 0);
        QCOMPARE(status, -99);
        QCOMPARE(KRB_I2C_written(&status, handle, 0, 0x40, 4, buffer), 0);
        QCOMPARE(KRB_I2C_read(&status, handle, 0, 0x40, 4, buffer), 0);
        QCOMPARE(KRB_I2C_write_read(&status, handle, 0, 0x40, 4, buffer, 4, buffer), 0);
        QCOMPARE(status, -99);
        PMBusVinIinSample sample = PMBusFastSampleVinIin(&status, handle);
        QCOMPARE(status, -1);
        QCOMPARE(sample.vin, 0.0f);
        PMBusSetCoefficients(&status, handle, 0x88, 0, 1, 0);
        QCOMPARE(status, -1);
        PMBusGetCoefficients(&status, handle, 0x88, &b, &m, &R);
        QCOMPARE(status, -1);
        QCOMPARE(int(m), 7);
        PMBusSetUserCalOutput(handle, 0x88, nullptr);
        // Without a usable slot there is no calibration to apply, and the value passed in comes
        // back unchanged: 12 gives 12.0.
        QCOMPARE(double(PMBusCallUserCalOutput(handle, 0x88, 12)), 12.0);
        const std::string printed = err.text();

        // Nothing reached the device, and the open slot is untouched.
        QVERIFY(peer.requests().empty());
        QVERIFY(PMBusDeviceSlots[open].allocated);
        QCOMPARE(PMBusAdapterPorts[PMBusPortTable_VI2C][kPeerPort].open_count, 1);
        // A position of 0 means that the output begins with this message, so it belongs to
        // PMBusClose, the first call made with the bad handle. Only 5 passes the range check and
        // gets as far as the test for a free slot.
        if (handle == 5) {
            QVERIFY(printed.find("../PMBus_packet_lib/PMBus_packet_lib_IO:5787: Programming error, unallocated "
                                 "handle.\n") == 0);
        } else {
            QVERIFY(printed.find("../PMBus_packet_lib/PMBus_packet_lib_IO:5793: Programming error, invalid handle "
                                 "identifier.\n") == 0);
        }
    }

    void probeFindsTheAnsweringAddresses()
    {
        ScriptedPeer peer(kPeerPort);
        peer.setHandler([](const ScriptedPeer::Request &r) {
            // The address field holds the 7-bit address shifted left by one, with the read flag in
            // bit 0. Address 0x40 arrives as 0x80 and is shifted back here.
            const int address = r.address_field >> 1;
            return ScriptedPeer::frame(address == 0x40 || address == 0x5A ? 0 : PMBusLibStatus_SLA_NACK);
        });
        int fds[2];
        QVERIFY(pipe(fds) == 0);
        // Non-blocking, so that reading the trace pipe returns at once when it is empty, which is
        // what this test expects it to be.
        fcntl(fds[0], F_SETFL, O_NONBLOCK);
        const int h = PMBusOpen(nullptr, fds[1], PMBusHostAdapter_VIRTUAL, kPeerPort, 400000, 0x30);
        QVERIFY(h >= 0);

        QList<int> found;
        for (int address = 0x0D; address <= 0x7E; ++address)
            if (PMBusProbeAddress(nullptr, h, static_cast<uint8_t>(address)))
                found << address;
        QCOMPARE(found, (QList<int>{0x40, 0x5A}));

        // A probe is a bare address write: no command byte, no read.
        const auto requests = peer.requests();
        // One request for each address tried: 0x7E - 0x0D + 1 = 126 - 13 + 1 = 114. Addresses that
        // did not answer are not tried again.
        QCOMPARE(int(requests.size()), 0x7E - 0x0D + 1);
        QCOMPARE(int(requests.front().address_field), 0x0D << 1);
        for (const auto &r : requests)
            QVERIFY(r.payload.empty());
        // ... and leaves neither trace lines nor statistics.
        QCOMPARE(QString::fromStdString(drainPipe(fds[0])), QString());
        QCOMPARE(PMBusDeviceSlots[h].adapter_stats.output_calls, 0u);
        // The slot goes first because it was opened with fds[1] as its trace descriptor.
        PMBusClose(nullptr, h);
        close(fds[0]);
        close(fds[1]);
    }

    // A slot accepts one chip name for its trace. A second name gets -2 both as result and as
    // status until the slot has been closed and opened again.
    void traceDeviceNamesTheChipOnce()
    {
        const int h = PMBusOpen(nullptr, 2, PMBusHostAdapter_DUMMY, 0, 400000, 0);
        int status = -99;
        QCOMPARE(PMBusSetTraceDevice(&status, h, "QP7140"), 0);
        QCOMPARE(status, 0);
        QCOMPARE(PMBusSetTraceDevice(&status, h, "QP7310"), -2);
        QCOMPARE(status, -2);
        PMBusClose(nullptr, h);
        // A reopened slot starts with a fresh decoder.
        QCOMPARE(PMBusOpen(nullptr, 2, PMBusHostAdapter_DUMMY, 0, 400000, 0), h);
        QCOMPARE(PMBusSetTraceDevice(nullptr, h, "QP7310"), 0);
    }
};

// Supplies main() with an application object that needs no display. The moc file has to be
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestIoSlots)
#include "tst_io_slots.moc"
