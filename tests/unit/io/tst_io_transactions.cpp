// SMBus transactions over the virtual adapter against a scripted server: bytes on the wire,
// answers, status mapping, statistics, trace lines and bad replies.
#include <QtTest>

#include <cstring>
#include <functional>

#include "PMBus_packet_lib_IO.h"
#include "PMBus_status.h"
#include "io_peer.h"

// These let the types travel through the test data tables with addColumn and QFETCH. The macro has
// to stand at global scope, before the first use of the type, and therefore outside the namespace
// below.
Q_DECLARE_METATYPE(std::vector<uint8_t>)
Q_DECLARE_METATYPE(std::function<int(int)>)
Q_DECLARE_METATYPE(ScriptedPeer::Reply)

namespace {

// Differs from ports 10 and 11 of tst_io_slots.cpp, so the two programs do not meet on a port when
// they run side by side.
const int kPort = 12;
const uint8_t kAddress = 0x40;

using Bytes = std::vector<uint8_t>;

// Trace lines with their time stamps blanked, so they can be compared whole.
QString withoutTimestamps(const std::string &text)
{
    // The pattern insists on three digits of milliseconds. A stamp in any other form is left in
    // place and makes the whole-line comparison fail, so the format is checked along the way.
    QString s = QString::fromStdString(text);
    s.replace(QRegularExpression("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}"), "<time>");
    return s;
}

// Builds the message that the library prints when no status pointer is given; code 3 with its name
// ends in "PMBusLibStatus_SLA_NACK(3): " and a newline. The line number is part of the expected
// text, so it has to match the number the library prints.
std::string ioLine(int line, const char *name, int code)
{
    return "../PMBus_packet_lib/PMBus_packet_lib_IO:" + std::to_string(line) + ":GENERIC_FACILITY-E-" + name + "(" +
           std::to_string(code) + "): \n";
}

} // namespace

// Each test runs against a fresh peer, an empty trace pipe and a newly opened slot 0, all made by
// init() and taken down by cleanup(). Counters and request lists therefore start from nothing in
// every data row.
class TestIoTransactions : public QObject
{
    Q_OBJECT

    ScriptedPeer *peer = nullptr;
    int handle = -1;
    // The read end comes first and the write end second, as pipe() fills them. The write end goes
    // to PMBusOpen as the slot's trace descriptor and the tests drain the read end.
    int trace[2] = {-1, -1};

    // Every request answered with one fixed reply.
    void answer(ScriptedPeer::Reply reply)
    {
        // The reply is captured by value because the handler stays with the peer after this
        // function has returned.
        peer->setHandler([reply](const ScriptedPeer::Request &) { return reply; });
    }

private slots:
    // The virtual adapter reports each unsupported call (configuration, flags, freeing the bus)
    // on its first use in the process; get those out of the way before lines are compared.
    void initTestCase()
    {
        // Local to this function, so the port is free again when init() starts its own peer on it.
        // The slot is closed as well, since init() expects to get handle 0.
        ScriptedPeer first(kPort);
        first.setHandler([](const ScriptedPeer::Request &) { return ScriptedPeer::frame(0x0303); });
        StderrCapture err;
        int h = PMBusOpen(nullptr, 2, PMBusHostAdapter_VIRTUAL, kPort, 400000, kAddress);
        int status = 0;
        PMBusReadWord(&status, h, 0x88);
        PMBusClose(nullptr, h);
        err.text();
    }

    // Qt Test calls this before each test function and each data row, after the row's data has
    // been built. The peer must be listening before PMBusOpen, which connects to it.
    void init()
    {
        peer = new ScriptedPeer(kPort);
        QVERIFY(peer->listening());
        QVERIFY(pipe(trace) == 0);
        fcntl(trace[0], F_SETFL, O_NONBLOCK);
        handle = PMBusOpen(nullptr, trace[1], PMBusHostAdapter_VIRTUAL, kPort, 400000, kAddress);
        QCOMPARE(handle, 0);
        // Waiting here gives every test a settled count of one accepted connection to start from;
        // resetReconnectsTheVirtualAdapter counts on from it.
        QTRY_COMPARE(peer->connectionsAccepted(), 1);
    }

    void cleanup()
    {
        // Goes through the table instead of closing only the stored handle, because
        // countersAndTraceLines has closed that one already and closing a free slot prints an
        // error. Slots go before the pipe, as they hold its write end.
        for (int h = 0; h < PMBUS_MAX_DEVICES; ++h)
            if (PMBusDeviceSlots[h].allocated)
                PMBusClose(nullptr, h);
        close(trace[0]);
        close(trace[1]);
        delete peer;
        peer = nullptr;
    }

    // What each primitive puts on the wire and what it makes of the answer.
    void primitives_data()
    {
        // The calls take the handle as an argument because the rows are built before init() opens
        // the slot. The sent bytes leave out the address, which is checked apart, and write calls
        // return a constant 0.
        QTest::addColumn<std::function<int(int)>>("call");
        QTest::addColumn<Bytes>("reply");
        QTest::addColumn<Bytes>("sent");
        QTest::addColumn<bool>("wantsData");
        QTest::addColumn<int>("result");

        using F = std::function<int(int)>;
        QTest::newRow("send byte") << F([](int h) { PMBusSendByte(nullptr, h, 0x03); return 0; }) << Bytes{}
                                   << Bytes{0x03} << false << 0;
        QTest::newRow("write byte") << F([](int h) { PMBusWriteByte(nullptr, h, 0x01, 0x80); return 0; }) << Bytes{}
                                    << Bytes{0x01, 0x80} << false << 0;
        // -2 as a two's complement byte is 256 - 2 = 254, or 0xFE.
        QTest::newRow("write signed byte")
            << F([](int h) { PMBusWriteSignedByte(nullptr, h, 0x01, -2); return 0; }) << Bytes{}
            << Bytes{0x01, 0xFE} << false << 0;
        // Words go out with the low byte first: 0x1234 becomes 0x34, 0x12 after the command byte.
        QTest::newRow("write word") << F([](int h) { PMBusWriteWord(nullptr, h, 0x21, 0x1234); return 0; })
                                    << Bytes{} << Bytes{0x21, 0x34, 0x12} << false << 0;
        // The length argument is sent as a count byte between the command and the data, so three
        // data bytes make five bytes on the wire.
        QTest::newRow("block write")
            << F([](int h) {
                   const uint8_t bytes[3] = {0xAA, 0xBB, 0xCC};
                   PMBusBlockWrite(nullptr, h, 0xB0, 3, bytes);
                   return 0;
               })
            << Bytes{} << Bytes{0xB0, 3, 0xAA, 0xBB, 0xCC} << false << 0;
        QTest::newRow("read byte") << F([](int h) { return int(PMBusReadByte(nullptr, h, 0x78)); }) << Bytes{0x5A}
                                   << Bytes{0x78} << true << 0x5A;
        QTest::newRow("read word") << F([](int h) { return int(PMBusReadWord(nullptr, h, 0x88)); })
                                   << Bytes{0x34, 0x12} << Bytes{0x88} << true << 0x1234;
        // 0xF6, 0xFF is the word 0xFFF6, which as a signed 16-bit number is 65526 - 65536 = -10.
        QTest::newRow("read signed word") << F([](int h) { return int(int16_t(PMBusReadSignedWord(nullptr, h, 0x8D))); })
                                          << Bytes{0xF6, 0xFF} << Bytes{0x8D} << true << -10;
        // The count byte stays in the packet: data[0] is 6, the text starts at data[1], and the
        // size of 7 covers both. The lambda folds these checks into a single 1 or 0 to fit the
        // result column.
        QTest::newRow("block read")
            << F([](int h) {
                   PMBusPacket p = PMBusBlockRead(nullptr, h, 0x9A);
                   return p.size == 7 && p.data[0] == 6 && std::memcmp(p.data + 1, "QP7140", 6) == 0 ? 1 : 0;
               })
            << Bytes{6, 'Q', 'P', '7', '1', '4', '0'} << Bytes{0x9A} << true << 1;
        QTest::newRow("packet read byte")
            << F([](int h) { return int(PMBusPacketReadByte(nullptr, nullptr, h, 0xD7)); }) << Bytes{0x3C}
            << Bytes{0xD7} << true << 0x3C;
        QTest::newRow("packet write byte")
            << F([](int h) { PMBusPacketWriteByte(nullptr, h, 0xD7, 0x3C); return 0; }) << Bytes{}
            << Bytes{0xD7, 0x3C} << false << 0;
        QTest::newRow("packet read word")
            << F([](int h) { return int(PMBusPacketReadWord(nullptr, nullptr, h, 0x8B)); }) << Bytes{0xCD, 0xAB}
            << Bytes{0x8B} << true << 0xABCD;
        QTest::newRow("packet write word")
            << F([](int h) { PMBusPacketWriteWord(nullptr, h, 0x42, 0x0ABC); return 0; }) << Bytes{}
            << Bytes{0x42, 0xBC, 0x0A} << false << 0;
        // 1.0 x 218.34 = 218 (0x00DA), sent with the table's two data bytes.
        QTest::newRow("packet write fixed")
            << F([](int h) { PMBusPacketWriteFixed(nullptr, h, 0x21, 1.0f); return 0; }) << Bytes{}
            << Bytes{0x21, 0xDA, 0x00} << false << 0;
        // Code 218 at 218 codes per unit reads back as 1.000.
        QTest::newRow("packet read fixed")
            << F([](int h) { return int(PMBusPacketReadFixed(nullptr, nullptr, h, 0x21) * 1000.0f); })
            << Bytes{0xDA, 0x00} << Bytes{0x21} << true << 1000;
    }
    void primitives()
    {
        QFETCH(std::function<int(int)>, call);
        QFETCH(Bytes, reply);
        QFETCH(Bytes, sent);
        QFETCH(bool, wantsData);
        QFETCH(int, result);
        answer(ScriptedPeer::frame(0, reply));
        StderrCapture err;
        QCOMPARE(call(handle), result);
        QCOMPARE(QString::fromStdString(err.text()), QString());
        const auto requests = peer->requests();
        // Exactly one request per call: a read sends its command and fetches its data in the same
        // request, with no separate write before it.
        QCOMPARE(int(requests.size()), 1);
        QCOMPARE(requests[0].payload, sent);
        // Address 0x40 gives the field 0x80 for a plain write and 0x81 when data is wanted back,
        // as bit 0 is the read flag.
        QCOMPARE(int(requests[0].address_field), (kAddress << 1) | (wantsData ? 1 : 0));
    }

    void countersAndTraceLines()
    {
        // Only a request consisting of the single byte 0x88 gets data; the write that follows gets
        // a bare success status.
        peer->setHandler([](const ScriptedPeer::Request &r) {
            return r.payload == Bytes{0x88} ? ScriptedPeer::frame(0, {0x34, 0x12}) : ScriptedPeer::frame(0);
        });
        int status = -99;
        QCOMPARE(int(PMBusReadWord(&status, handle, 0x88)), 0x1234);
        QCOMPARE(status, 0);
        PMBusWriteWord(&status, handle, 0x42, 0x0ABC);
        QCOMPARE(status, 0);

        // (The virtual adapter's written count includes its own request header, so only the
        // input bytes are the device's bytes exactly.)
        const PMBusIOStatistics &device = PMBusDeviceSlots[handle].device_stats;
        // The adapter's and the slot's counters must agree here, since this slot is the only one
        // using the adapter. The read counts as an output call too, for its command byte, so one
        // read and one write make two outputs and one input.
        for (const PMBusIOStatistics *stats : {&PMBusDeviceSlots[handle].adapter_stats, &PMBusDeviceSlots[handle].device_stats}) {
            QCOMPARE(QString(stats->name), QString("vI2C"));
            QCOMPARE(stats->output_calls, 2u);
            // The device bytes are one command byte for the read and 0x42, 0xBC, 0x0A for the
            // write, 4 in all; the request header can only add to that.
            QVERIFY(stats->output_bytes >= 4u);
            QCOMPARE(stats->output_bytes, device.output_bytes);
            QCOMPARE(stats->input_calls, 1u);
            QCOMPARE(stats->input_bytes, 2u);
        }
        // Copied before the slot is closed, because the reference above points into the slot table
        // and the figure is needed for the closing text.
        const unsigned long out = device.output_bytes;
        // The read takes two lines with the same leading number 0 and the write one line with
        // number 1, while the second number runs on over all three. Values appear in hex and
        // decimal: 0x1234 is 4660 and 0x0ABC is 2748.
        QCOMPARE(withoutTimestamps(drainPipe(trace[0])),
                 QString("  0 <time>   1 [S] <40:W> SB {88:READ_VIN}\n"
                         "  0 <time>   2 [R] <40:R> RW {34 12*}:1234:4660 [P]\n"
                         "  1 <time>   3 [S] <40:W> WW {42:VOUT_OV_WARN_LIMIT} {BC 0A}:ABC:2748 [P]\n"));

        // The counters are printed on close, at the detail level only.
        PMBusLogLevel(2);
        StderrCapture err;
        PMBusClose(nullptr, handle);
        const QString closing = QString::fromStdString(err.text());
        // Set back before the comparison: a failing QCOMPARE returns at once and would leave the
        // detail level on for the tests that follow.
        PMBusLogLevel(1);
        QCOMPARE(closing, QString("host adapter I/O calls -- input: 1, output: 2\n"
                                  "slave device I/O calls -- input: 1, output: 2\n"
                                  "host adapter byte counts -- input: 2, output: %1\n"
                                  "slave device byte counts -- input: 2, output: %1\n")
                              .arg(out));
    }

    // The server's status packs the write phase in bits 0-7 and the read phase in bits 8-15;
    // a driver failure (negative) fails both phases.
    void statusMapping_data()
    {
        // The two expected values are those of the write phase and the read phase. 16 is
        // PMBusLibStatus_UNKNOWN, which stands for any code the library does not map.
        QTest::addColumn<ScriptedPeer::Reply>("reply");
        QTest::addColumn<int>("writeStatus");
        QTest::addColumn<int>("readStatus");
        QTest::newRow("success") << ScriptedPeer::frame(0, {1, 2}) << 0 << 0;
        // The low byte of 0x0303 gives 3 for the write phase and the high byte gives 3 for the
        // read phase.
        QTest::newRow("address not acknowledged") << ScriptedPeer::frame(0x0303) << 3 << 3;
        QTest::newRow("bus error on write") << ScriptedPeer::frame(0x0001, {1, 2}) << 1 << 0;
        QTest::newRow("last data ack on read") << ScriptedPeer::frame(0x0700) << 0 << 7;
        // The low byte 0x12 is 18, which is not a status the library passes on, so the caller sees
        // 16. The high byte is 0, so the read phase still counts as good.
        QTest::newRow("foreign write status") << ScriptedPeer::frame(0x0012, {1, 2}) << 16 << 0;
        // A word read that brings one byte has not read the word, whatever the status says.
        QTest::newRow("short answer") << ScriptedPeer::frame(0, {1}) << 0 << 11;
        // The high byte 0x20 is 32, which becomes 16 in the same way, this time for the read phase
        // alone.
        QTest::newRow("foreign read status") << ScriptedPeer::frame(0x2000) << 0 << 16;
        // No adapter defines status bits above 15: whatever the low bits say, both phases failed.
        QTest::newRow("bit 16 set") << ScriptedPeer::frame(0x10000, {1, 2}) << 16 << 16;
        QTest::newRow("top bit set") << ScriptedPeer::frame(0x80000000u, {1, 2}) << 16 << 16;
        ScriptedPeer::Reply cut = ScriptedPeer::frame(0, {1, 2});
        // The first two bytes are the reply's size field, so the client learns how much to expect
        // and then loses the connection before any status byte.
        cut.bytes.resize(2);
        cut.close = true;
        QTest::newRow("connection lost after the size") << cut << 16 << 16;
    }
    void statusMapping()
    {
        QFETCH(ScriptedPeer::Reply, reply);
        QFETCH(int, writeStatus);
        QFETCH(int, readStatus);
        answer(reply);
        int ws = -99, rs = -99;
        StderrCapture err;
        // Separate pointers keep the phases apart; oneStatusPointerServesBothPhases covers what
        // happens when they share one.
        PMBusRW_ext(&ws, &rs, handle, PMBusPacketInit(1, 0x88), 2, 0);
        err.text();
        QCOMPARE(ws, writeStatus);
        QCOMPARE(rs, readStatus);
    }

    // Without a status pointer each failed phase prints its own line, the write phase first. Each
    // phase also counts as a call although it moved no bytes, so calls go up by one while the byte
    // counters stay at 0.
    void nackedReadPrintsBothPhases()
    {
        answer(ScriptedPeer::frame(0x0303));
        StderrCapture err;
        QCOMPARE(int(PMBusReadWord(nullptr, handle, 0x88)), 0);
        QCOMPARE(QString::fromStdString(err.text()),
                 QString::fromStdString(ioLine(3070, "PMBusLibStatus_SLA_NACK", 3) +
                                        ioLine(3128, "PMBusLibStatus_SLA_NACK", 3)));
        const PMBusIOStatistics &stats = PMBusDeviceSlots[handle].device_stats;
        QCOMPARE(stats.output_calls, 1u);
        QCOMPARE(stats.output_bytes, 0u);
        QCOMPARE(stats.input_calls, 1u);
        QCOMPARE(stats.input_bytes, 0u);
    }

    // The same failure is stored when there is a status pointer and printed when there is none.
    // Neither of the two refused writes may add to the output bytes.
    void nackedWriteIsReported()
    {
        answer(ScriptedPeer::frame(PMBusLibStatus_SLA_NACK));
        int status = -99;
        PMBusWriteWord(&status, handle, 0x42, 0x0ABC);
        QCOMPARE(status, 3);
        StderrCapture err;
        PMBusWriteWord(nullptr, handle, 0x42, 0x0ABC);
        QCOMPARE(QString::fromStdString(err.text()),
                 QString::fromStdString(ioLine(2294, "PMBusLibStatus_SLA_NACK", 3)));
        QCOMPARE(PMBusDeviceSlots[handle].adapter_stats.output_bytes, 0u);
    }

    // 0x0012 is 18 in decimal. The status itself is reduced to 16, so the message is where the
    // server's own code can still be seen.
    void foreignStatusNamesTheRawValue()
    {
        answer(ScriptedPeer::frame(0x0012));
        StderrCapture err;
        PMBusWriteWord(nullptr, handle, 0x42, 1);
        QCOMPARE(QString::fromStdString(err.text()),
                 QString("../PMBus_packet_lib/PMBus_packet_lib_IO:2315:GENERIC_FACILITY-E-PMBusLibStatus_UNKNOWN(16): "
                         "foreign exception code: 18\n"));
    }

    // Bytes that came with a failed read are not data: the caller gets zeros and the traffic log
    // shows the request without them.
    void failedReadShowsNoData()
    {
        // The write phase is 0 and the read phase 4, yet two data bytes come along; they must not
        // reach the caller, the trace or the input counter.
        answer(ScriptedPeer::frame(0x0400, {0x34, 0x12}));
        int status = -99;
        QCOMPARE(int(PMBusReadWord(&status, handle, 0x88)), 0);
        QCOMPARE(status, 4);
        PMBusPacket block = PMBusBlockRead(&status, handle, 0x9A);
        QCOMPARE(status, 4);
        // All 256 bytes are checked, not just the first size bytes, because a caller may look at
        // the data without looking at the size.
        for (int i = 0; i < 256; ++i)
            QCOMPARE(int(block.data[i]), 0);
        // A caller that passes no status pointer must still see that nothing was read.
        QCOMPARE(int(block.size), 0);
        QCOMPARE(int(PMBusRW(&status, nullptr, handle, PMBusPacketInit(1, 0x88), 2).size), 0);
        // The time stamps have to go first, since their digits could contain 34 or 12 by chance.
        // The commands 0x88 and 0x9A and the address 0x40 contain neither.
        const QString lines = withoutTimestamps(drainPipe(trace[0]));
        QVERIFY2(!lines.contains("34") && !lines.contains("12 "), qPrintable(lines));
        QCOMPARE(PMBusDeviceSlots[handle].device_stats.input_bytes, 0u);
    }

    void badReplies_data()
    {
        QTest::addColumn<ScriptedPeer::Reply>("reply");
        QTest::addColumn<int>("readStatus");
        QTest::addColumn<Bytes>("data");
        // The count 8 and eight characters make nine data bytes. Cutting five leaves the count,
        // 'Q', 'P' and '7', while the size field still announces the full reply.
        ScriptedPeer::Reply shortReply = ScriptedPeer::frame(0, {8, 'Q', 'P', '7', '1', '4', '0', 'x', 'y'});
        shortReply.bytes.resize(shortReply.bytes.size() - 5);  // data cut short, then the line drops
        shortReply.close = true;
        QTest::newRow("short reply") << shortReply << 16 << Bytes{};
        // The count byte claims more than came: the block was cut short, and is no answer.
        QTest::newRow("wrong byte count") << ScriptedPeer::frame(0, {0x20, 'Q', 'P', '7', '1'}) << 11 << Bytes{};
    }
    void badReplies()
    {
        QFETCH(ScriptedPeer::Reply, reply);
        QFETCH(int, readStatus);
        QFETCH(Bytes, data);
        answer(reply);
        int status = -99;
        StderrCapture err;
        PMBusPacket p = PMBusBlockRead(&status, handle, 0x9A);
        err.text();
        QCOMPARE(status, readStatus);
        if (readStatus == 0)
            QCOMPARE(Bytes(p.data, p.data + p.size), data);
        // With no expected data the loop starts at 0, so the whole packet must be zero and no part
        // of a broken block may be seen.
        for (int i = int(data.size()); i < 256; ++i)
            QCOMPARE(int(p.data[i]), 0);
    }

    // However long the read the caller asks for, or the reply the server sends, the answer
    // packet holds 256 bytes (the sanitizers catch a write past it).
    void oversizedReadsStayInThePacket()
    {
        // Both lengths are above the packet's 256 bytes: 1000 asked for and 300 sent. The status
        // is left open, as only the bound on the size matters here.
        Bytes big(300, 0x55);
        answer(ScriptedPeer::frame(0, big));
        int status = -99;
        StderrCapture err;
        PMBusPacket p = PMBusRW(&status, nullptr, handle, PMBusPacketInit(1, 0x9A), 1000);
        err.text();
        QVERIFY(p.size <= 256);
    }

    // Command and count byte take up two of the packet's 256 bytes, so 254 data bytes are the most
    // that fit. A length of 300 is refused with -1 before anything is sent, and the single
    // recorded request is the one with 254.
    void oversizedBlockWriteIsNotSent()
    {
        std::vector<uint8_t> bytes(300, 0x11);
        int status = -99;
        PMBusBlockWrite(&status, handle, 0xB0, 300, bytes.data());
        QCOMPARE(status, -1);
        PMBusBlockWrite(&status, handle, 0xB0, 254, bytes.data());
        QCOMPARE(status, 0);
        const auto requests = peer->requests();
        QCOMPARE(int(requests.size()), 1);
        QCOMPARE(int(requests[0].payload.size()), 256);
        QCOMPARE(int(requests[0].payload[1]), 254);
    }

    // The last argument of PMBusRW_ext picks the read mode; the other tests pass 0. An unknown
    // mode must set both statuses, so that neither keeps its start value, and must not reach the
    // device.
    void illegalReadModeFailsBothPhases()
    {
        int ws = -99, rs = -99;
        StderrCapture err;
        PMBusRW_ext(&ws, &rs, handle, PMBusPacketInit(1, 0x88), 2, 2);
        QVERIFY(err.text().find("Illegal read mode argument passed to PMBusRW_ext(): 2") == 0);
        QCOMPARE(ws, 16);
        QCOMPARE(rs, 16);
        QVERIFY(peer->requests().empty());
    }

    // The read primitives pass one pointer for both phases: it must end up holding a failure
    // whenever either phase failed, and the answer is then empty.
    void oneStatusPointerServesBothPhases_data()
    {
        QTest::addColumn<ScriptedPeer::Reply>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("answerSize");
        // The sizes are those of the answer packet: 2 for a word that was read, and 0 as soon as
        // either phase fails.
        QTest::newRow("both phases fine") << ScriptedPeer::frame(0, {0x34, 0x12}) << 0 << 2;
        QTest::newRow("read phase failed") << ScriptedPeer::frame(0x0300) << 3 << 0;
        // The data came and the read phase says 0, but the command was not taken.
        QTest::newRow("write phase failed, read fine") << ScriptedPeer::frame(0x0001, {0x34, 0x12}) << 1 << 0;
        // A read that brings nothing would by itself be an error, as the short answer in
        // statusMapping is, but the status stays the write phase's 4, which is where the trouble
        // began.
        QTest::newRow("write phase failed, nothing read") << ScriptedPeer::frame(0x0004) << 4 << 0;
        // The low byte gives 4 for the write phase and the high byte 1 for the read phase; the 1
        // is stored later and is the one that remains.
        QTest::newRow("both failed: the read phase writes last") << ScriptedPeer::frame(0x0104) << 1 << 0;
    }
    void oneStatusPointerServesBothPhases()
    {
        QFETCH(ScriptedPeer::Reply, reply);
        QFETCH(int, status);
        QFETCH(int, answerSize);
        answer(reply);
        StderrCapture err;
        int ws = -99;
        // The read phase gets no pointer of its own here, so its result has to arrive through the
        // first one. PMBusReadWord below must come to the same status with its single pointer.
        PMBusPacket p = PMBusRW_ext(&ws, nullptr, handle, PMBusPacketInit(1, 0x88), 2, 0);
        QCOMPARE(ws, status);
        QCOMPARE(int(p.size), answerSize);
        int one = -99;
        PMBusReadWord(&one, handle, 0x88);
        QCOMPARE(one, status);
        err.text();
    }

    // The virtual adapter, kind 5 in the message, cannot take fast samples. The call fails with -1
    // and a zeroed sample, without sending the device a request.
    void fastSampleNeedsTheFT2232()
    {
        int status = -99;
        PMBusVinIinSample s = PMBusFastSampleVinIin(&status, handle);
        QCOMPARE(status, -1);
        QCOMPARE(s.vin, 0.0f);
        QCOMPARE(s.iin_first, 0.0f);
        QCOMPARE(s.iin_last, 0.0f);
        StderrCapture err;
        PMBusFastSampleVinIin(nullptr, handle);
        QCOMPARE(QString::fromStdString(err.text()),
                 QString("../PMBus_packet_lib/PMBus_packet_lib_IO:6399:GENERIC_FACILITY-E--1(-1): Unsupported host "
                         "adapter: unknown{5}\n"));
        QVERIFY(peer->requests().empty());
    }

    // A delay of 10.5 s is over the limit and the request is dropped with a message, leaving the
    // connection as it was. A delay of 0 is carried out and must leave the handle usable.
    void resetReconnectsTheVirtualAdapter()
    {
        StderrCapture err;
        PMBusReset(nullptr, handle, 10.5f);
        QCOMPARE(QString::fromStdString(err.text()),
                 QString("PMBusReset(): Excessively long delay (10.50s) programmed, reset request ignored.\n"));
        QCOMPARE(peer->connectionsAccepted(), 1);

        StderrCapture quiet;
        PMBusReset(nullptr, handle, 0.0f);
        quiet.text();
        // The count goes from 1 to 3, so one reset connects twice. It is polled because the peer
        // may note the connections after PMBusReset has returned.
        QTRY_COMPARE(peer->connectionsAccepted(), 3);
        answer(ScriptedPeer::frame(0, {0x34, 0x12}));
        int status = -99;
        // The same handle is used again without a new PMBusOpen, which shows that the slot now
        // works over the connection the reset made last.
        QCOMPARE(int(PMBusReadWord(&status, handle, 0x88)), 0x1234);
        QCOMPARE(status, 0);
    }
};

// As in the slot tests, main() comes with an application object that needs no display, and the moc
// output is included here because the class lives in this source file.
QTEST_GUILESS_MAIN(TestIoTransactions)
#include "tst_io_transactions.moc"
