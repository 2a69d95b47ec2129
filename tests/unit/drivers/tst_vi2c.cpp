// The virtual I2C driver on the wire: request and reply bytes against a scripted TCP peer.
#include <QtTest>

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "ScriptedTcpPeer.h"
#include "StderrCapture.h"
#include "TCPClientSocketIO.h"
#include "vI2C.h"

typedef std::vector<uint8_t> Bytes;
Q_DECLARE_METATYPE(Bytes)

namespace {

// Adapter ports of this test: N = 40 to 49 (TCP base + 40 to base + 49).
constexpr int kPort = 40;
constexpr int kSparePort = 41;   // nothing listens here
constexpr int kSecondPort = 42;
constexpr int kFullPort = 43;    // a server that takes no connection from its full queue

uint16_t tcp_port(int port) { return static_cast<uint16_t>(vI2C_base_port() + port); }

int open_descriptors()
{
    int n = 0;
    DIR *dir = opendir("/proc/self/fd");
    while (dir && readdir(dir))
        ++n;
    if (dir)
        closedir(dir);
    return n;
}

int count_of(const std::string &text, const std::string &needle)
{
    int n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++n;
    return n;
}

}  // namespace

class TestVi2c : public QObject {
    Q_OBJECT
private slots:
    // These two must run before anything else touches the remembered rate and the counters.
    void bitRateAndTimeoutAreRemembered();
    void unsupportedCallsReportOnFirstAnd257th();

    void transactionOnTheWire_data();
    void transactionOnTheWire();
    void brokenReplies_data();
    void brokenReplies();
    void replyArrivingInPieces();
    void oversizedOrUndersizedReplyIsRefused_data();
    void oversizedOrUndersizedReplyIsRefused();
    void dataWithWriteReplyDoNotShiftNextReply();
    void howAConnectionEndedIsKept_data();
    void howAConnectionEndedIsKept();
    void serverGoneDoesNotKillTheProgram();
    void silentServerIsWaitedForOnItsConnection_data();
    void silentServerIsWaitedForOnItsConnection();
    void openConnectsToBasePortPlusPortAndFailedOpenLeaksNothing();
    void connectToAServerThatTakesNoConnectionsIsBounded();
    void socketOnDescriptorZeroIsRefusedAndClosed();
    void searchReportsOneVirtualPort();
};

void TestVi2c::bitRateAndTimeoutAreRemembered()
{
    StderrCapture capture;
    QCOMPARE(vI2C_bitrate(5, 0), 100);
    QCOMPARE(vI2C_bitrate(5, 400), 400);
    QCOMPARE(vI2C_bitrate(5, 0), 400);
    QCOMPARE(vI2C_bus_timeout(5, 0), 100);
    QCOMPARE(vI2C_bus_timeout(5, 250), 250);
    QCOMPARE(vI2C_bus_timeout(5, 0), 250);
    const std::string text = capture.text();
    // Each call's notice only once.
    QCOMPARE(count_of(text, "vI2C:656:GENERIC_FACILITY-E-DV_VI2C_UNSUPPORTED_FUNCTION(-1001): vI2C_bitrate(5, 0) -- unsupported.\n"), 1);
    QCOMPARE(count_of(text, "vI2C_bitrate"), 1);
    QCOMPARE(count_of(text, "vI2C:687:"), 1);
}

void TestVi2c::unsupportedCallsReportOnFirstAnd257th()
{
    const std::string line = "vI2C:625:GENERIC_FACILITY-E-DV_VI2C_UNSUPPORTED_FUNCTION(-1001): vI2C_free_bus(7) -- unsupported.\n";
    std::vector<int> printed_on;
    for (int call = 1; call <= 513; ++call) {
        StderrCapture capture;
        QCOMPARE(vI2C_free_bus(7), DV_VI2C_UNSUPPORTED_FUNCTION);
        const std::string text = capture.text();
        if (!text.empty()) {
            QCOMPARE(text, line);
            printed_on.push_back(call);
        }
    }
    QCOMPARE(printed_on, (std::vector<int>{1, 257, 513}));

    // Every call has a counter of its own: the first alert-line read still reports itself.
    StderrCapture capture;
    QCOMPARE(vI2C_gpio_get(7), DV_VI2C_UNSUPPORTED_FUNCTION);
    QCOMPARE(vI2C_target_power(7, 0), DV_VI2C_UNSUPPORTED_FUNCTION);
    QCOMPARE(vI2C_gpio_set(7, 0xFE), 0);
    QCOMPARE(vI2C_gpio_set(7, 0x01), 0);
    QCOMPARE(capture.text(),
             std::string("vI2C:1378:GENERIC_FACILITY-E-DV_VI2C_UNSUPPORTED_FUNCTION(-1001): vI2C_gpio_get(7) -- unsupported.\n"
                         "vI2C:542:GENERIC_FACILITY-E-DV_VI2C_UNSUPPORTED_FUNCTION(-1001): vI2C_target_power(7, 0) -- unsupported.\n"
                         "vI2C_gpio_set(7, 254) -- unsupported.\n"
                         "vI2C_gpio_set(7, 1) -- unsupported.\n"));
}

void TestVi2c::transactionOnTheWire_data()
{
    QTest::addColumn<Bytes>("write");
    QTest::addColumn<int>("readLength");
    QTest::addColumn<Bytes>("reply");
    QTest::addColumn<Bytes>("request");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("readCount");
    QTest::addColumn<Bytes>("buffer");

    const Bytes untouched{0xEE, 0xEE, 0xEE, 0xEE};
    QTest::newRow("write of two bytes")
        << Bytes{0x01, 0x02} << 0 << Bytes{0x00, 0x04, 0, 0, 0, 0}
        << Bytes{0x00, 0x05, 0x00, 0x00, 0x80, 0x01, 0x02} << 0 << 0 << untouched;
    QTest::newRow("write one, read two")
        << Bytes{0x8B} << 2 << Bytes{0x00, 0x06, 0, 0, 0, 0, 0x34, 0x12}
        << Bytes{0x00, 0x04, 0x00, 0x00, 0x81, 0x8B} << 0 << 2 << Bytes{0x34, 0x12, 0xEE, 0xEE};
    QTest::newRow("read answered without data")
        << Bytes{0x8B} << 2 << Bytes{0x00, 0x04, 0, 0, 0, 0}
        << Bytes{0x00, 0x04, 0x00, 0x00, 0x81, 0x8B} << 0 << 0 << untouched;
    QTest::newRow("server status passed through")
        << Bytes{0x8B} << 1 << Bytes{0x00, 0x04, 0, 0, 0, 7}
        << Bytes{0x00, 0x04, 0x00, 0x00, 0x81, 0x8B} << 7 << 0 << untouched;
    QTest::newRow("large status, big-endian")
        << Bytes{} << 0 << Bytes{0x00, 0x04, 0x00, 0x01, 0x02, 0x03}
        << Bytes{0x00, 0x03, 0x00, 0x00, 0x80} << 0x00010203 << 0 << untouched;
}

void TestVi2c::transactionOnTheWire()
{
    QFETCH(Bytes, write);
    QFETCH(int, readLength);
    QFETCH(Bytes, reply);
    QFETCH(Bytes, request);
    QFETCH(int, result);
    QFETCH(int, readCount);
    QFETCH(Bytes, buffer);

    ScriptedTcpPeer peer(tcp_port(kPort));
    QVERIFY(peer.listening());
    peer.expect(request.size()).reply(reply);
    peer.start();

    StderrCapture capture;
    const int handle = vI2C_open(kPort);
    QVERIFY(handle > 0);
    Bytes in(4, 0xEE);
    uint16_t written = 0xFFFF, read = 0xFFFF;
    const int status = vI2C_write_read(handle, 0x40, 0, static_cast<uint16_t>(write.size()), write.data(), &written,
                                       static_cast<uint16_t>(readLength), in.data(), &read);
    QCOMPARE(vI2C_close(handle), 0);
    QVERIFY(peer.wait_finished(5000));
    capture.text();

    QCOMPARE(peer.received(), request);
    QCOMPARE(status, result);
    QCOMPARE(int(read), readCount);
    QCOMPARE(in, buffer);
    QCOMPARE(int(written), int(request.size()));
}

void TestVi2c::brokenReplies_data()
{
    QTest::addColumn<Bytes>("partialReply");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("driverLine");

    QTest::newRow("nothing") << Bytes{} << -2
        << "vI2C:898:GENERIC_FACILITY-E-status(6): Call to socket_read() failed - bytes to read: 2, bytes read: 0\n";
    QTest::newRow("size only") << Bytes{0x00, 0x06} << -3
        << "vI2C:928:GENERIC_FACILITY-E-status(6): Call to socket_read() failed - bytes to read: 4, bytes read: 0\n";
    QTest::newRow("one data byte of two") << Bytes{0x00, 0x06, 0, 0, 0, 0, 0x55} << -5
        << "vI2C:973:GENERIC_FACILITY-E-status(6): Call to socket_read() failed - bytes to read: 2, bytes read: 1\n";
}

void TestVi2c::brokenReplies()
{
    QFETCH(Bytes, partialReply);
    QFETCH(int, result);
    QFETCH(QString, driverLine);

    ScriptedTcpPeer peer(tcp_port(kPort));
    QVERIFY(peer.listening());
    peer.expect(6).reply(partialReply).pause(20).hang_up();
    peer.start();

    const int handle = vI2C_open(kPort);
    QVERIFY(handle > 0);
    const uint8_t command = 0x8B;
    uint8_t in[2] = {0, 0};
    uint16_t written = 0, read = 0;
    StderrCapture capture;
    QCOMPARE(vI2C_write_read(handle, 0x40, 0, 1, &command, &written, 2, in, &read), result);
    const std::string text = capture.text();
    QVERIFY(peer.wait_finished(5000));
    vI2C_close(handle);

    QVERIFY2(text.find("TCPClientSocketIO:292:GENERIC_FACILITY-E-status(0): Call to recv() failed - status: 0\n") != std::string::npos,
             text.c_str());
    QVERIFY2(text.find(driverLine.toStdString()) != std::string::npos, text.c_str());
}

void TestVi2c::replyArrivingInPieces()
{
    ScriptedTcpPeer peer(tcp_port(kPort));
    QVERIFY(peer.listening());
    peer.expect(6)
        .reply({0x00})
        .pause(30)
        .reply({0x07, 0x00, 0x00})
        .pause(30)
        .reply({0x00, 0x00, 0xA1})
        .pause(30)
        .reply({0xB2, 0xC3});
    peer.start();

    const int handle = vI2C_open(kPort);
    QVERIFY(handle > 0);
    const uint8_t command = 0x99;
    uint8_t in[3] = {0, 0, 0};
    uint16_t read = 0;
    QCOMPARE(vI2C_write_read(handle, 0x40, 0, 1, &command, nullptr, 3, in, &read), 0);
    QCOMPARE(int(read), 3);
    QCOMPARE(Bytes(in, in + 3), (Bytes{0xA1, 0xB2, 0xC3}));
    vI2C_close(handle);
    QVERIFY(peer.wait_finished(5000));
}

void TestVi2c::oversizedOrUndersizedReplyIsRefused_data()
{
    QTest::addColumn<Bytes>("reply");
    QTest::addColumn<int>("result");

    // The caller's buffer holds 2 bytes; the server announces 5.
    QTest::newRow("more data than asked") << Bytes{0x00, 0x09, 0, 0, 0, 0, 1, 2, 3, 4, 5} << -5;
    // A size below 4 cannot even hold the status; 0 would wrap to 65532 data bytes.
    QTest::newRow("size 0") << Bytes{0x00, 0x00, 0, 0, 0, 0, 1, 2} << -2;
    QTest::newRow("size 3") << Bytes{0x00, 0x03, 0, 0, 0, 0, 1, 2} << -2;
}

void TestVi2c::oversizedOrUndersizedReplyIsRefused()
{
    QFETCH(Bytes, reply);
    QFETCH(int, result);

    ScriptedTcpPeer peer(tcp_port(kPort));
    QVERIFY(peer.listening());
    // A well-formed reply follows at once: a driver that went on reading would take it.
    peer.expect(6).reply(reply).reply({0x00, 0x05, 0, 0, 0, 0, 0x42});
    peer.start();

    const int handle = vI2C_open(kPort);
    QVERIFY(handle > 0);
    const uint8_t command = 0x8B;
    uint8_t in[8];
    std::memset(in, 0xEE, sizeof in);
    uint16_t read = 0;
    StderrCapture capture;
    QCOMPARE(vI2C_write_read(handle, 0x40, 0, 1, &command, nullptr, 2, in, &read), result);
    QCOMPARE(Bytes(in + 2, in + 8), Bytes(6, 0xEE));  // nothing past the caller's two bytes

    // The stream is out of step, so the connection counts as broken from here on.
    uint8_t again[2] = {0, 0};
    QVERIFY(vI2C_write_read(handle, 0x40, 0, 1, &command, nullptr, 2, again, &read) < 0);
    QCOMPARE(int(read), 0);
    capture.text();
    vI2C_close(handle);
    QVERIFY(peer.wait_finished(5000));
}

void TestVi2c::dataWithWriteReplyDoNotShiftNextReply()
{
    ScriptedTcpPeer peer(tcp_port(kPort));
    QVERIFY(peer.listening());
    peer.expect(7).reply({0x00, 0x07, 0, 0, 0, 0, 0xDE, 0xAD, 0xBE})
        .expect(6).reply({0x00, 0x05, 0, 0, 0, 0, 0x42});
    peer.start();

    StderrCapture capture;
    const int handle = vI2C_open(kPort);
    QVERIFY(handle > 0);
    const uint8_t page[2] = {0x00, 0x01};
    QCOMPARE(vI2C_write_ext(handle, 0x40, 0, 2, page, nullptr), 0);
    const uint8_t command = 0x8B;
    uint8_t in = 0;
    uint16_t read = 0;
    QCOMPARE(vI2C_write_read(handle, 0x40, 0, 1, &command, nullptr, 1, &in, &read), 0);
    QCOMPARE(int(read), 1);
    QCOMPARE(int(in), 0x42);
    vI2C_close(handle);
    QVERIFY(peer.wait_finished(5000));
    capture.text();
}

// A connection the driver gives up on keeps how it ended, for the user to be told what happened:
// the server closed it, or sent a reply of the wrong length (and how long), or stopped partway
// through a reply. Later transactions on it fail at once without changing that; a connection
// opened afresh has not ended.
void TestVi2c::howAConnectionEndedIsKept_data()
{
    QTest::addColumn<Bytes>("reply");
    QTest::addColumn<bool>("hangUp");  // else the server keeps the connection open
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("replySize");
    QTest::addColumn<int>("asked");

    QTest::newRow("closed before replying") << Bytes{} << true << -2 << DV_VI2C_CLOSED_BY_SERVER << -1 << -1;
    QTest::newRow("closed after the size") << Bytes{0x00, 0x06} << true << -3 << DV_VI2C_CLOSED_BY_SERVER << -1 << -1;
    QTest::newRow("closed within the data")
        << Bytes{0x00, 0x06, 0, 0, 0, 0, 0x55} << true << -5 << DV_VI2C_CLOSED_BY_SERVER << -1 << -1;
    QTest::newRow("two bytes more than asked")
        << Bytes{0x00, 0x08, 0, 0, 0, 0, 0x34, 0x12, 0xA0, 0xA1} << false << -5 << DV_VI2C_REPLY_OF_WRONG_LENGTH << 8
        << 2;
    QTest::newRow("a size too short for its status")
        << Bytes{0x00, 0x03, 0, 0, 0, 0} << false << -2 << DV_VI2C_REPLY_OF_WRONG_LENGTH << 3 << 2;
    QTest::newRow("stops within the status")
        << Bytes{0x00, 0x06, 0, 0} << false << -3 << DV_VI2C_REPLY_BROKEN_OFF << -1 << -1;
}

void TestVi2c::howAConnectionEndedIsKept()
{
    QFETCH(Bytes, reply);
    QFETCH(bool, hangUp);
    QFETCH(int, result);
    QFETCH(int, end);
    QFETCH(int, replySize);
    QFETCH(int, asked);

    ScriptedTcpPeer peer(tcp_port(kPort));
    QVERIFY(peer.listening());
    peer.expect(6).reply(reply);
    if (hangUp)
        peer.pause(20).hang_up();
    else
        peer.hold();  // sends nothing more, and keeps the connection
    peer.start();

    // A reply that stops partway is waited for no longer than the reply time-out.
    struct ShortTimeout
    {
        ShortTimeout() { TCPClientSetReplyTimeoutMs(250); }
        ~ShortTimeout() { TCPClientSetReplyTimeoutMs(0); }
    } shortTimeout;
    const int handle = vI2C_open(kPort);
    QVERIFY(handle > 0);
    QCOMPARE(vI2C_connection_end(handle, nullptr, nullptr), DV_VI2C_CONNECTION_STANDS);
    const uint8_t command = 0x88;
    uint8_t in[2] = {0xEE, 0xEE};
    uint16_t read = 0;
    StderrCapture capture;
    QCOMPARE(vI2C_write_read(handle, 0x40, 0, 1, &command, nullptr, 2, in, &read), result);
    int size = 0, length = 0;
    QCOMPARE(vI2C_connection_end(handle, &size, &length), end);
    QCOMPARE(size, replySize);
    QCOMPARE(length, asked);

    QVERIFY(vI2C_write_read(handle, 0x40, 0, 1, &command, nullptr, 2, in, &read) < 0);
    QCOMPARE(vI2C_connection_end(handle, &size, &length), end);
    QCOMPARE(size, replySize);
    capture.text();
    if (!hangUp)
        peer.release();
    vI2C_close(handle);
    QVERIFY(peer.wait_finished(5000));

    // The next connection may well get the same descriptor; it has not ended.
    ScriptedTcpPeer next(tcp_port(kSecondPort));
    QVERIFY(next.listening());
    next.start();
    const int again = vI2C_open(kSecondPort);
    QVERIFY(again > 0);
    QCOMPARE(vI2C_connection_end(again, &size, &length), DV_VI2C_CONNECTION_STANDS);
    QCOMPARE(size, -1);
    QCOMPARE(length, -1);
    vI2C_close(again);
    QVERIFY(next.wait_finished(5000));
}

void TestVi2c::serverGoneDoesNotKillTheProgram()
{
    // Without MSG_NOSIGNAL the write to the closed connection raises SIGPIPE, which ends the
    // test program here.
    ScriptedTcpPeer peer(tcp_port(kPort));
    QVERIFY(peer.listening());
    peer.hang_up();
    peer.start();

    const int handle = vI2C_open(kPort);
    QVERIFY(handle > 0);
    QVERIFY(peer.wait_finished(5000));
    StderrCapture capture;
    const uint8_t command = 0x8B;
    uint8_t in = 0;
    QCOMPARE(vI2C_write_read(handle, 0x40, 0, 1, &command, nullptr, 1, &in, nullptr), -2);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(vI2C_write_read(handle, 0x40, 0, 1, &command, nullptr, 1, &in, nullptr), -1);
    const std::string text = capture.text();
    QVERIFY2(text.find("vI2C:874:GENERIC_FACILITY-E-status(-1): Call to socket_write() failed - bytes written: 0\n") != std::string::npos,
             text.c_str());
    vI2C_close(handle);
}

// The server takes a request and stops answering, as a process that was halted does, without
// closing: the transaction fails once the reply time-out is out, and the next ones fail at once
// without sending anything rather than wait out a time-out each. Once the server runs again it
// answers the request it took; that late reply is dropped and the next transaction gets its
// own. A server that ends instead leaves a connection that is no longer waited for. The time-out
// is set short here, as a test that halts its server sets it: the silence is told with it.
void TestVi2c::silentServerIsWaitedForOnItsConnection_data()
{
    QTest::addColumn<bool>("runsAgain");
    QTest::newRow("runs again") << true;
    QTest::newRow("ends") << false;
}

void TestVi2c::silentServerIsWaitedForOnItsConnection()
{
    QFETCH(bool, runsAgain);
    ScriptedTcpPeer peer(tcp_port(kPort));
    QVERIFY(peer.listening());
    peer.expect(6).hold();
    if (runsAgain)
        peer.reply({0x00, 0x06, 0, 0, 0, 0, 0xAA, 0xBB}).expect(6).reply({0x00, 0x06, 0, 0, 0, 0, 0x11, 0x22});
    else
        peer.hang_up();
    peer.start();

    struct ShortTimeout
    {
        ShortTimeout() { TCPClientSetReplyTimeoutMs(250); }
        ~ShortTimeout() { TCPClientSetReplyTimeoutMs(0); }
    } shortTimeout;
    QCOMPARE(TCPClientReplyTimeoutMs(), 250);
    const int handle = vI2C_open(kPort);
    QVERIFY(handle > 0);
    const uint8_t command = 0x8B;
    uint8_t in[2] = {0, 0};
    uint16_t read = 0;
    StderrCapture capture;
    QCOMPARE(vI2C_write_read(handle, 0x40, 0, 1, &command, nullptr, 2, in, &read), -2);
    QCOMPARE(vI2C_awaiting_reply(handle), 1);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(vI2C_write_read(handle, 0x40, 0, 1, &command, nullptr, 2, in, &read), -1);
    const std::string silent = capture.text();
    QCOMPARE(count_of(silent, "No reply within 250 ms"), 1);
    QCOMPARE(count_of(silent, "vI2C:890:"), 1);  // said once, not at every request
    QCOMPARE(count_of(silent, "failed"), 0);

    peer.release();
    QCOMPARE(TCPClientWaitReadable(handle, 10000), 1);  // the late reply, or the end of the connection
    if (runsAgain) {
        QCOMPARE(vI2C_write_read(handle, 0x40, 0, 1, &command, nullptr, 2, in, &read), 0);
        QCOMPARE(int(read), 2);
        QCOMPARE(Bytes(in, in + 2), (Bytes{0x11, 0x22}));
    } else {
        QCOMPARE(vI2C_awaiting_reply(handle), 0);
        QCOMPARE(vI2C_write_read(handle, 0x40, 0, 1, &command, nullptr, 2, in, &read), -1);
        QCOMPARE(int(in[0]), 0);
    }
    QCOMPARE(vI2C_awaiting_reply(handle), 0);
    capture.text();
    vI2C_close(handle);
    QVERIFY(peer.wait_finished(5000));
    // Nothing went out while the server was silent: one request before, and one after it ran again.
    QCOMPARE(int(peer.received().size()), runsAgain ? 12 : 6);
}

void TestVi2c::openConnectsToBasePortPlusPortAndFailedOpenLeaksNothing()
{
    ScriptedTcpPeer peer(tcp_port(kSecondPort));
    QVERIFY(peer.listening());
    peer.start();
    const int handle = vI2C_open(kSecondPort);
    QVERIFY(handle > 0);
    QCOMPARE(vI2C_close(handle), 0);
    QVERIFY(peer.wait_finished(5000));
    QCOMPARE(peer.connections(), 1);

    const int before = open_descriptors();
    for (int i = 0; i < 50; ++i)
        QVERIFY(vI2C_open(kSparePort) < 1);
    QCOMPARE(open_descriptors(), before);
}

// A server that has stopped answering takes no connection either: once its queue of connections
// is full, the system retries a connect for minutes. The open gives up after the reply time-out
// (the bound below only tells that from those minutes) and leaves no descriptor behind.
void TestVi2c::connectToAServerThatTakesNoConnectionsIsBounded()
{
    const int server = socket(AF_INET, SOCK_STREAM, 0);
    QVERIFY(server >= 0);
    int on = 1;
    setsockopt(server, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address;
    std::memset(&address, 0, sizeof address);
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(tcp_port(kFullPort));
    QVERIFY(bind(server, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0);
    QVERIFY(listen(server, 0) == 0);  // one connection fills the queue; none is ever taken

    const int first = vI2C_open(kFullPort);
    QVERIFY(first > 0);
    const int before = open_descriptors();
    QElapsedTimer waited;
    waited.start();
    const int second = vI2C_open(kFullPort);
    const qint64 ms = waited.elapsed();
    QVERIFY(second < 1);
    QVERIFY2(ms < 30000, qPrintable(QString::number(ms)));
    QCOMPARE(open_descriptors(), before);
    vI2C_close(first);
    close(server);
}

// With standard input closed, the socket gets descriptor 0, which no caller takes for a
// connection (the adapter table treats results below 1 as failure): it must not stay open.
void TestVi2c::socketOnDescriptorZeroIsRefusedAndClosed()
{
    StderrCapture capture;  // (its own descriptors first, so that 0 is the lowest free one)
    const int saved = dup(0);
    QVERIFY(saved > 0);
    close(0);
    const int result = TCPClientOpen("127.0.0.1", static_cast<uint16_t>(tcp_port(kSparePort)));
    const bool zeroLeftOpen = fcntl(0, F_GETFD) != -1;
    dup2(saved, 0);
    close(saved);
    capture.text();
    QVERIFY(result < 0);
    QVERIFY(!zeroLeftOpen);
}

void TestVi2c::searchReportsOneVirtualPort()
{
    uint16_t ports[4] = {0xEEEE, 0xEEEE, 0xEEEE, 0xEEEE};
    uint32_t ids[4] = {7, 7, 7, 7};
    {
        ScriptedTcpPeer peer(tcp_port(0));
        if (!peer.listening())
            QSKIP("the TCP port of virtual port 0 is held by a program outside the test");
        peer.start();
        QCOMPARE(vI2C_find_devices_ext(4, ports, 4, ids), 1);
        QVERIFY(peer.wait_finished(5000));
        QCOMPARE(peer.connections(), 1);
        QVERIFY(peer.received().empty());  // opened and closed at once
    }
    QCOMPARE(std::vector<uint16_t>(ports, ports + 4), (std::vector<uint16_t>{0, 1, 2, 3}));
    QCOMPARE(std::vector<uint32_t>(ids, ids + 4), (std::vector<uint32_t>{65535, 65536, 65537, 65538}));

    // Nobody listening: nothing found and nothing written.
    uint16_t untouched[1] = {0xEEEE};
    QCOMPARE(vI2C_find_devices(1, untouched), 0);
    QCOMPARE(int(untouched[0]), 0xEEEE);
}

QTEST_GUILESS_MAIN(TestVi2c)
#include "tst_vi2c.moc"
