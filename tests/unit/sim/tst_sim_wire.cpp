// The simulator's wire protocol against a plain socket client: probes, byte, word and block
// transfers, the process call, the plain-read layout, several connections, bad framing, every
// injected fault, and the transaction log.
#include "sim_client.h"
#include "sim_launcher.h"

#include <QtTest>

using hvnsim::SimLauncher;

namespace {

// Gives lowercase hex without separators, so the expected strings in the data tables must be
// written the same way.
QByteArray hexOf(const std::vector<uint8_t> &v)
{
    return QByteArray(reinterpret_cast<const char *>(v.data()), int(v.size())).toHex();
}

// The inverse of hexOf(). An empty string gives an empty vector, which is how the tables express a
// probe: an address with nothing written.
std::vector<uint8_t> bytesOf(const QByteArray &hex)
{
    const QByteArray b = QByteArray::fromHex(hex);
    return std::vector<uint8_t>(b.begin(), b.end());
}

// Virtual port numbers, as the log reports them. Their order in options().ports is the index that
// tcpPort() takes: 0 for kPortA, 1 for kPortB.
constexpr int kPortA = 50;
constexpr int kPortB = 51;

} // namespace

// Speaks the simulator's wire protocol over plain sockets and compares the raw statuses and bytes
// that come back. One simulator serves the whole run on two ports, and init() puts the board and
// the log back before each test function and each data row, so exact log counts and register
// values can be relied on. WireClient carries the requests under test, while m_sim uses the
// separate control line to arm injections, read the log and look at registers. Since nothing
// orders the two channels against each other, tests that send without waiting for a reply call
// settle() before they look at the result.
class TestSimWire : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void transfers_data();
    void transfers();
    void readWritesNothing();
    void logShowsWhatWasWritten();
    void injections_data();
    void injections();
    void injectionCountAndFilters();
    void closeMidReply();
    void delayedReplyDoesNotBlockOthers();
    void plainReadLayout();
    void requestInPieces();
    void badFramingDropsOnlyThatConnection_data();
    void badFramingDropsOnlyThatConnection();
    void severalConnectionsAndQuickClose();
    void bothPortsShareTheBoard();
    void controlRefusals_data();
    void controlRefusals();

private:
    // Two answers on the control line, which the server's one loop serves alongside the wire:
    // by the second, it has read whatever was sent to it before the first.
    bool settle() { return m_sim.ok("PING") && m_sim.ok("PING"); }

    SimLauncher m_sim;
};

void TestSimWire::initTestCase()
{
    m_sim.options().ports = {kPortA, kPortB};
    m_sim.options().noise = 0;
    std::string err;
    QVERIFY2(m_sim.start(&err), err.c_str());
}

void TestSimWire::init()
{
    QVERIFY(m_sim.ok("BOARD"));   // the default board, fresh
    QVERIFY(m_sim.ok("CLEAR"));
    QVERIFY(m_sim.ok("LOG clear"));
}

void TestSimWire::cleanupTestCase()
{
    QVERIFY(m_sim.stop());
}

void TestSimWire::transfers_data()
{
    // Steps on one connection: address, bytes written, read, expected status, expected reply
    // ("*" accepts any reply of the given length in bytes after the star).
    QTest::addColumn<int>("address");
    // Hex of everything sent after the address, command code first; empty means a bare probe.
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<bool>("read");
    QTest::addColumn<uint>("status");
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("probe acknowledged") << 0x40 << QByteArray() << false << 0u << QByteArray();
    QTest::newRow("probe of an empty address") << 0x30 << QByteArray() << false << 3u << QByteArray();
    // The low byte of the status is for the write part and the high byte for the read part. With
    // nobody at the address both fail with 3, hence 0x0303, whereas the probe above has no read
    // part and gives plain 3.
    QTest::newRow("read of an empty address") << 0x30 << QByteArray("88") << true << 0x0303u << QByteArray();
    QTest::newRow("read byte OPERATION") << 0x41 << QByteArray("01") << true << 0u << QByteArray("80");
    QTest::newRow("read byte PMBUS_REVISION") << 0x46 << QByteArray("98") << true << 0u << QByteArray("22");
    // Words travel low byte first: f8 09 is 0x09F8.
    QTest::newRow("read word VIN_OV_WARN_LIMIT") << 0x46 << QByteArray("57") << true << 0u << QByteArray("f809");
    // Only the length is compared, since the row is about the transfer and not the measured value.
    QTest::newRow("read word telemetry") << 0x41 << QByteArray("88") << true << 0u << QByteArray("*2");
    // A count byte comes first: 07, then the seven letters of QP7140I.
    QTest::newRow("block MFR_MODEL") << 0x41 << QByteArray("9a") << true << 0u << QByteArray("07515037313430") + "49";
    // This chip sends its text backwards, but the count still leads: 06, then 0, 4, 1, 7, P, Q.
    QTest::newRow("block MFR_MODEL reversed") << 0x40 << QByteArray("9a") << true << 0u << QByteArray("06303431375051");
    QTest::newRow("block MFR_ID") << 0x47 << QByteArray("99") << true << 0u << QByteArray("034b5242");
    QTest::newRow("telemetry block") << 0x44 << QByteArray("da") << true << 0u << QByteArray("*13");
    // Written: command 30, count 2, then the arguments 88 and 01. The reply is a count of 5, m =
    // 0x1220 = 4640 and b = 0, both low byte first, and R = 0xFE = -2.
    QTest::newRow("process call COEFFICIENTS") << 0x46 << QByteArray("30028801") << true << 0u
                                               << QByteArray("0520120000fe");
    QTest::newRow("send byte CLEAR_FAULTS") << 0x42 << QByteArray("03") << false << 0u << QByteArray();
    QTest::newRow("unsupported command") << 0x42 << QByteArray("30") << true << 0x0404u << QByteArray();
    QTest::newRow("write byte DEVICE_SETUP") << 0x43 << QByteArray("d91e") << false << 0u << QByteArray();
    QTest::newRow("write word GPIO_MASK") << 0x47 << QByteArray("e73412") << false << 0u << QByteArray();
    // Refused with 4 alone and not 0x0404, because the request has no read part.
    QTest::newRow("write to a read-only register") << 0x47 << QByteArray("880000") << false << 4u << QByteArray();
}

void TestSimWire::transfers()
{
    QFETCH(int, address);
    QFETCH(QByteArray, written);
    QFETCH(bool, read);
    QFETCH(uint, status);
    QFETCH(QByteArray, reply);
    // Each row gets a connection of its own, so no row depends on what an earlier one left in the
    // stream.
    WireClient c;
    QVERIFY(c.connectTo(m_sim.tcpPort()));
    const WireReply r = c.request(address, bytesOf(written), read);
    QVERIFY(r.ok);
    QCOMPARE(uint(r.status), status);
    // The size in the reply counts its four header bytes as well: a word read reports 4 + 2 = 6.
    QCOMPARE(r.size, 4 + int(r.data.size()));
    // "*13" asks for 13 bytes of any content; every other entry is compared byte for byte.
    if (reply.startsWith('*'))
        QCOMPARE(int(r.data.size()), reply.mid(1).toInt());
    else
        QCOMPARE(hexOf(r.data), reply);
}

void TestSimWire::readWritesNothing()
{
    // Reads of every kind leave the chip's registers as they were, and the log shows only the
    // command byte going out.
    WireClient c;
    QVERIFY(c.connectTo(m_sim.tcpPort()));
    // Puts 0x0321 into register 0x57, low byte first, as a known value for the last check to find
    // again. The log is cleared afterwards so that this write is not counted among the reads.
    QVERIFY(c.request(0x41, {0x57, 0x21, 0x03}, false).ok);
    QVERIFY(m_sim.clearLog());
    // Bytes, words and blocks are mixed on purpose, so that each kind of read is shown to send its
    // command code and nothing more.
    for (uint8_t code : {0x57, 0x01, 0xD9, 0xDA, 0x9A, 0x86, 0xE1})
        QCOMPARE(c.request(0x41, {code}, true).status, 0u);
    const std::vector<hvnsim::Transaction> log = m_sim.transactions();
    QCOMPARE(int(log.size()), 7);
    for (const auto &t : log) {
        QVERIFY(t.read);
        QCOMPARE(int(t.written.size()), 1);
    }
    // Read over the control line, independently of the wire transfers being tested.
    QCOMPARE(QString::fromStdString(m_sim.command("GET 0x41 0x57")), QStringLiteral("OK 0x0321"));
}

void TestSimWire::logShowsWhatWasWritten()
{
    WireClient c;
    // The second port is used so that the port field in the log has to tell the two apart.
    QVERIFY(c.connectTo(m_sim.tcpPort(1)));
    QVERIFY(c.request(0x46, {0x5E, 0x34, 0x12}, false).ok);
    QVERIFY(c.request(0x46, {0x5E}, true).ok);
    // A request that nobody acknowledges is logged too, with its status 3.
    QVERIFY(c.request(0x2A, {}, false).ok);
    // init() emptied the log, so the entries can be addressed by index, in the order of the
    // requests.
    const std::vector<hvnsim::Transaction> log = m_sim.transactions();
    QCOMPARE(int(log.size()), 3);
    QCOMPARE(log[0].port, kPortB);
    QCOMPARE(int(log[0].address), 0x46);
    QVERIFY(!log[0].read);
    QCOMPARE(hexOf(log[0].written), QByteArray("5e3412"));
    QCOMPARE(log[0].status, 0u);
    QVERIFY(log[0].reply.empty());
    QVERIFY(log[1].read);
    // The read returns the word written just before, which shows that the write reached the
    // register as well as the log.
    QCOMPARE(hexOf(log[1].reply), QByteArray("3412"));
    // Later transactions must carry higher numbers; the numbers themselves are not fixed here.
    QVERIFY(log[1].seq > log[0].seq);
    QCOMPARE(int(log[2].address), 0x2A);
    QCOMPARE(log[2].status, 3u);
}

void TestSimWire::injections_data()
{
    QTest::addColumn<QString>("inject");
    QTest::addColumn<int>("address");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<uint>("status");
    QTest::addColumn<QByteArray>("reply");
    // No cmd filter is needed: the address alone selects the request. Both parts of the status
    // report 3.
    QTest::newRow("address not acknowledged") << "nack_addr addr=0x41" << 0x41 << QByteArray("88") << 0x0303u
                                              << QByteArray();
    QTest::newRow("command not acknowledged") << "nack_cmd cmd=0x9a" << 0x41 << QByteArray("9a") << 0x0404u
                                              << QByteArray();
    // The COEFFICIENTS process call, its argument bytes refused: the read never starts.
    QTest::newRow("data byte not acknowledged") << "nack_data cmd=0x30" << 0x46 << QByteArray("30028801") << 0x0404u
                                                << QByteArray();
    // The write part succeeds (low byte 0) and only the turn to reading is refused (high byte 3),
    // so no data follows.
    QTest::newRow("read address not acknowledged") << "nack_read addr=0x46" << 0x46 << QByteArray("88") << 0x0300u
                                                   << QByteArray();
    // The value is returned as the status just as given, and the data still comes with it.
    QTest::newRow("other status") << "status value=5" << 0x41 << QByteArray("01") << 5u << QByteArray("80");
    // The block claims 0x20 = 32 bytes, while only the three letters behind the count are really
    // there.
    QTest::newRow("wrong byte count") << "bad_count value=0x20" << 0x41 << QByteArray("99") << 0u
                                      << QByteArray("204b5242");
    // Half of the word f8 09: the status is 0, so the length alone gives the fault away.
    QTest::newRow("short reply") << "short value=1" << 0x46 << QByteArray("57") << 0u << QByteArray("f8");
    // The real byte 80 comes first, followed by three bytes too many.
    QTest::newRow("more data than asked") << "excess value=3" << 0x46 << QByteArray("01") << 0u
                                          << QByteArray("80a0a1a2");
}

void TestSimWire::injections()
{
    QFETCH(QString, inject);
    QFETCH(int, address);
    QFETCH(QByteArray, written);
    QFETCH(uint, status);
    QFETCH(QByteArray, reply);
    QVERIFY(m_sim.inject(inject.toStdString()));
    WireClient c;
    QVERIFY(c.connectTo(m_sim.tcpPort()));
    const WireReply r = c.request(address, bytesOf(written), true);
    QVERIFY(r.ok);
    QCOMPARE(uint(r.status), status);
    QCOMPARE(hexOf(r.data), reply);
    // Armed for one request only: the same request is answered normally next.
    const WireReply again = c.request(address, bytesOf(written), true);
    QVERIFY(again.ok);
    QCOMPARE(again.status, 0u);
    // The second reply must differ from the faulty one. The row with status 5 is exempt because
    // its data was right the first time; there the status going back to 0 is the proof.
    QVERIFY(hexOf(again.data) != reply || (status == 5u));
}

void TestSimWire::injectionCountAndFilters()
{
    // The two hits are counted per matching request, whatever its kind: below, a probe takes the
    // first and a read the second.
    QVERIFY(m_sim.inject("nack_addr addr=0x42 count=2"));
    WireClient c;
    QVERIFY(c.connectTo(m_sim.tcpPort()));
    QCOMPARE(c.request(0x41, {}, false).status, 0u);    // another address is not hit
    QCOMPARE(c.request(0x42, {}, false).status, 3u);
    QCOMPARE(c.request(0x42, {0x01}, true).status, 0x0303u);
    QCOMPARE(c.request(0x42, {}, false).status, 0u);    // spent after two
    // A count of -1 does not run out, so it holds through all three rounds until
    // clearInjections(). The 0x8D reads in between show that the cmd filter lets other commands to
    // the same chip through.
    QVERIFY(m_sim.inject("nack_cmd addr=0x46 cmd=0x88 count=-1"));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(c.request(0x46, {0x88}, true).status, 0x0404u);
        QCOMPARE(c.request(0x46, {0x8D}, true).status, 0u);
    }
    QVERIFY(m_sim.clearInjections());
    QCOMPARE(c.request(0x46, {0x88}, true).status, 0u);
}

void TestSimWire::closeMidReply()
{
    QVERIFY(m_sim.inject("close value=3"));
    WireClient c;
    QVERIFY(c.connectTo(m_sim.tcpPort()));
    QVERIFY(c.sendBytes(WireClient::frame(0x41, {0x88}, true)));
    bool eof = false;
    // Asks for more bytes than will come, so the call can only end by the connection closing or by
    // running out of time; eof tells which of the two it was.
    const std::vector<uint8_t> got = c.receive(8, 3000, &eof);
    QCOMPARE(int(got.size()), 3);
    QVERIFY(eof);
    // The server goes on serving new connections.
    QVERIFY(c.connectTo(m_sim.tcpPort()));
    QCOMPARE(c.request(0x41, {0x88}, true).status, 0u);
}

void TestSimWire::delayedReplyDoesNotBlockOthers()
{
    // Held for a minute, far longer than this test runs: the other connection must be answered
    // while the reply is still held, and a server that slept through the delay would not answer it.
    QVERIFY(m_sim.inject("delay addr=0x44 value=60000"));
    WireClient slow, fast;
    QVERIFY(slow.connectTo(m_sim.tcpPort()));
    QVERIFY(fast.connectTo(m_sim.tcpPort()));
    QVERIFY(slow.sendBytes(WireClient::frame(0x44, {0x88}, true)));
    // The bytes were sent without waiting for an answer, so the server may not have read them yet;
    // without this the log could still be empty.
    QVERIFY(settle());
    QCOMPARE(int(m_sim.transactionsTo(0x44).size()), 1);   // the held request is on the bus
    QCOMPARE(fast.request(0x45, {0x88}, true).status, 0u);
    QVERIFY(!slow.readable());
    // A short delay runs out on the simulator's own clock: the reply comes, whole.
    QVERIFY(m_sim.inject("delay addr=0x45 value=20"));
    // The wait of 10000 is far above the delay of 20, so a slow machine does not fail the test.
    const WireReply r = fast.request(0x45, {0x88}, true, 10000);
    QVERIFY(r.ok);
    QCOMPARE(r.status, 0u);
    QCOMPARE(int(r.data.size()), 2);
}

void TestSimWire::plainReadLayout()
{
    // 0, length, address: exactly length raw bytes come back, without a header.
    WireClient c;
    QVERIFY(c.connectTo(m_sim.tcpPort()));
    QVERIFY(c.sendBytes({0x00, 0x04, 0x40}));
    QCOMPARE(hexOf(c.receive(4)), QByteArray("ffffffff"));
    // Nothing may follow the four bytes: a stray header or status would turn up here.
    QVERIFY(c.receive(1, 100).empty());
    // No chip of the default board is at 0x31. This layout has no header to carry a status, so the
    // two bytes must come regardless; only their number is checked.
    QVERIFY(c.sendBytes({0x00, 0x02, 0x31}));
    QCOMPARE(int(c.receive(2).size()), 2);
    // A framed request on the same connection afterwards.
    QCOMPARE(c.request(0x40, {0x01}, true).status, 0u);
}

void TestSimWire::requestInPieces()
{
    WireClient c;
    QVERIFY(c.connectTo(m_sim.tcpPort()));
    // Writes 0x0899 to register 0x57; the first of the paired reads below gets it back as 99 08,
    // which proves that the pieces were put together correctly.
    const std::vector<uint8_t> f = WireClient::frame(0x46, {0x57, 0x99, 0x08}, false);
    for (uint8_t b : f) {
        // Without settle() after each byte, the network could merge several into one read and the
        // case would not be tested.
        QVERIFY(c.sendBytes({b}));
        QVERIFY(settle());   // each byte is read on its own
    }
    QCOMPARE(c.readReply().status, 0u);
    // Two requests in one packet are answered one after the other.
    std::vector<uint8_t> two = WireClient::frame(0x46, {0x57}, true);
    const std::vector<uint8_t> second = WireClient::frame(0x46, {0x01}, true);
    // Both frames go out in a single send, so the server has to keep what follows the first
    // request and handle it next.
    two.insert(two.end(), second.begin(), second.end());
    QVERIFY(c.sendBytes(two));
    QCOMPARE(hexOf(c.readReply().data), QByteArray("9908"));
    QCOMPARE(hexOf(c.readReply().data), QByteArray("80"));
}

void TestSimWire::badFramingDropsOnlyThatConnection_data()
{
    // Raw bytes sent as they are, past WireClient::frame(), which is used for well-formed
    // requests.
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("size below the header") << QByteArray("000200");
    QTest::newRow("payload over 256 bytes") << QByteArray("01040000800000");
}

void TestSimWire::badFramingDropsOnlyThatConnection()
{
    QFETCH(QByteArray, bytes);
    WireClient bad, good;
    QVERIFY(bad.connectTo(m_sim.tcpPort()));
    // Connected before the bad bytes are sent, so it shows that an existing connection survives
    // and not merely that new ones are accepted.
    QVERIFY(good.connectTo(m_sim.tcpPort()));
    QVERIFY(bad.sendBytes(bytesOf(bytes)));
    bool eof = false;
    // No reply at all, not even an error status: the connection is simply closed, as eof confirms.
    QVERIFY(bad.receive(1, 3000, &eof).empty());
    QVERIFY(eof);
    QCOMPARE(good.request(0x40, {0x01}, true).status, 0u);
}

void TestSimWire::severalConnectionsAndQuickClose()
{
    // The adapter search opens and closes a connection at once.
    for (int i = 0; i < 5; ++i) {
        WireClient q;
        QVERIFY(q.connectTo(m_sim.tcpPort()));
    }
    WireClient c[6];
    for (auto &x : c)
        QVERIFY(x.connectTo(m_sim.tcpPort()));
    for (int round = 0; round < 3; ++round)
        for (int i = 5; i >= 0; --i) {
            const WireReply r = c[i].request(0x40 + i, {0x9A}, true);
            QVERIFY(r.ok);
            QCOMPARE(r.status, 0u);
        }
    // A client that sends and leaves without reading does not disturb the others.
    {
        // Goes out of scope right after sending, so the server may find the connection closed when
        // it has the reply ready.
        WireClient gone;
        QVERIFY(gone.connectTo(m_sim.tcpPort()));
        QVERIFY(gone.sendBytes(WireClient::frame(0x41, {0xDA}, true)));
    }
    QCOMPARE(c[0].request(0x41, {0xDA}, true).status, 0u);
}

void TestSimWire::bothPortsShareTheBoard()
{
    WireClient a, b;
    QVERIFY(a.connectTo(m_sim.tcpPort(0)));
    QVERIFY(b.connectTo(m_sim.tcpPort(1)));
    // Writes 0x0110 through the first port; reading it through the second shows that there is one
    // set of registers, not one per port.
    QCOMPARE(a.request(0x43, {0x58, 0x10, 0x01}, false).status, 0u);
    QCOMPARE(hexOf(b.request(0x43, {0x58}, true).data), QByteArray("1001"));
}

void TestSimWire::controlRefusals_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("unknown command") << "FROB";
    QTest::newRow("operating point of an empty address") << "OP 0x30 vin=5";
    QTest::newRow("unknown operating key") << "OP 0x40 volts=5";
    QTest::newRow("unknown fault") << "FAULT 0x40 meltdown";
    QTest::newRow("unknown injection") << "INJECT gremlin";
    // Other tests use positive counts and -1 for no limit; 0 is neither and must be refused.
    QTest::newRow("injection count 0") << "INJECT short count=0";
    // The chip at 0x46 does answer command 0x30, so the refusal depends on the chip addressed and
    // not on the code alone.
    QTest::newRow("register the chip lacks") << "GET 0x40 0x30";
    QTest::newRow("bad board") << "BOARD QP1234@0x40";
}

void TestSimWire::controlRefusals()
{
    QFETCH(QString, line);
    QVERIFY(QString::fromStdString(m_sim.command(line.toStdString())).startsWith("ERR "));
    QVERIFY(m_sim.ok("PING"));
    std::vector<std::string> chips;
    // All eight chips of the default board are still there: a refused BOARD line in particular
    // must not have replaced or emptied the board.
    QCOMPARE(QString::fromStdString(m_sim.command("CHIPS", &chips)), QStringLiteral("OK 8"));
}

QTEST_GUILESS_MAIN(TestSimWire)
#include "tst_sim_wire.moc"
