// The server's event loop in-process, on a clock the test holds: a reply held back by a delay
// goes out when the server's clock reaches the delay and not before, other connections are
// served meanwhile, and a server with nothing to do sleeps instead of going round its loop.
#include "sim_client.h"
#include "vi2c_server.h"

#include <QtTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

constexpr int kPort = 59;   // virtual port of this test

// A clock only the test moves. It counts how often the server looks at it: the server reads its
// clock once each time round its loop, and more often while it holds a reply back.
struct TestClock {
    std::atomic<double> seconds{1000.0};
    std::atomic<uint64_t> reads{0};

    hvnsim::Clock clock()
    {
        return [this] {
            ++reads;
            return seconds.load();
        };
    }
};

// The server on a thread of its own, serving as the binary does.
class RunningServer {
public:
    ~RunningServer() { stop(); }

    bool start(hvnsim::Clock clock, std::string *error)
    {
        hvnsim::ServerOptions o;
        o.ports = {kPort};
        o.controlPort = 0;
        o.noise = 0;
        o.clock = std::move(clock);
        if (!m_server.open(o, error))
            return false;
        m_thread = std::thread([this] { m_status = m_server.run(); });
        return true;
    }

    int stop()
    {
        if (m_thread.joinable()) {
            m_server.requestStop();
            m_thread.join();
        }
        return m_status;
    }

    int tcpPort() const { return m_server.tcpPorts().front(); }
    int controlPort() const { return m_server.controlPort(); }

private:
    hvnsim::Server m_server;
    std::thread m_thread;
    int m_status = -1;
};

} // namespace

class TestSimServerLoop : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void heldReplyGoesOutAtItsTime();
    void waitsWithoutGoingRound();

private:
    // Two round trips on the control line. The server answers the first in a pass over every
    // connection that began after the test's last step; by the second answer that pass is over.
    bool settle() { return m_control.control("PING") == "OK" && m_control.control("PING") == "OK"; }

    TestClock m_clock;
    std::unique_ptr<RunningServer> m_server;
    WireClient m_control;
};

void TestSimServerLoop::init()
{
    m_clock.seconds = 1000.0;
    m_clock.reads = 0;
    m_server.reset(new RunningServer);
    std::string err;
    QVERIFY2(m_server->start(m_clock.clock(), &err), err.c_str());
    QVERIFY(m_control.connectTo(m_server->controlPort()));
}

void TestSimServerLoop::cleanup()
{
    m_control.disconnect();
    QCOMPARE(m_server->stop(), 0);
    m_server.reset();
}

void TestSimServerLoop::heldReplyGoesOutAtItsTime()
{
    WireClient slow, fast;
    QVERIFY(slow.connectTo(m_server->tcpPort()));
    QVERIFY(fast.connectTo(m_server->tcpPort()));
    // Five seconds: longer than any reply is waited for here, so a server that slept through
    // the delay would leave the other connection unanswered.
    QCOMPARE(m_control.control("INJECT delay addr=0x44 value=5000"), std::string("OK"));
    QVERIFY(slow.sendBytes(WireClient::frame(0x44, {0x88}, true)));
    QVERIFY(settle());
    std::vector<std::string> log;
    QCOMPARE(m_control.control("LOG", &log), std::string("OK 1"));   // the held request is on the bus
    QVERIFY(log.at(0).find(" 0x44 R 88 ") != std::string::npos);

    // Another connection is answered while the reply stays held.
    QCOMPARE(fast.request(0x45, {0x88}, true).status, 0u);
    QVERIFY(settle());
    QVERIFY(!slow.readable());

    // A millisecond short of the delay on the server's clock it is still held; at the delay it goes.
    m_clock.seconds = 1004.999;
    QVERIFY(settle());
    QVERIFY(!slow.readable());
    m_clock.seconds = 1005.0;
    QVERIFY(settle());
    QVERIFY(slow.readable());
    const WireReply r = slow.readReply();
    QVERIFY(r.ok);
    QCOMPARE(r.status, 0u);
    QCOMPARE(int(r.data.size()), 2);
    // The injection is spent: the next request on that connection is answered at once.
    QCOMPARE(slow.request(0x44, {0x88}, true).status, 0u);
}

void TestSimServerLoop::waitsWithoutGoingRound()
{
    // Idle connections, a reply held back for a peer that has gone, a half-read request: the
    // server sleeps in poll() through all of them, and wakes only for something new.
    WireClient idle, partial;
    QVERIFY(idle.connectTo(m_server->tcpPort()));
    QVERIFY(partial.connectTo(m_server->tcpPort()));
    QCOMPARE(m_control.control("INJECT delay value=60000"), std::string("OK"));
    QVERIFY(partial.sendBytes({0x00, 0x06, 0x00}));
    {
        WireClient gone;
        QVERIFY(gone.connectTo(m_server->tcpPort()));
        QVERIFY(gone.sendBytes(WireClient::frame(0x40, {0x88}, true)));
    }
    QVERIFY(settle());
    std::vector<std::string> log;
    QCOMPARE(m_control.control("LOG", &log), std::string("OK 1"));   // the gone peer's request is held

    // Nothing happens now. A server that sleeps reads its clock a few times at most (the rest of
    // the pass that answered, the start of its next wait); one that keeps going round reads it
    // thousands of times. The pause only gives such a fault time to show: however long it lasts,
    // a sleeping server reads its clock no more often.
    const uint64_t before = m_clock.reads;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const uint64_t reads = m_clock.reads - before;
    QVERIFY2(reads <= 4, qPrintable(QString("the clock was read %1 times while nothing happened").arg(reads)));

    QCOMPARE(idle.request(0x41, {0x01}, true).status, 0u);
}

QTEST_GUILESS_MAIN(TestSimServerLoop)
#include "tst_sim_server_loop.moc"
