// Start and stop of hvn-vi2c-sim: it comes up, serves, ends cleanly on SIGTERM, SIGINT or
// QUIT without leaving its ports bound, refuses a busy port and bad options.
#include "sim_client.h"
#include "sim_launcher.h"

#include <QtTest>

#include <csignal>
#include <unistd.h>
#include <sys/wait.h>

using hvnsim::SimLauncher;

class TestSimLifecycle : public QObject {
    Q_OBJECT
private slots:
    void endsOnSignalAndFreesItsPorts_data();
    void endsOnSignalAndFreesItsPorts();
    void quitCommandEnds();
    void busyPortIsRefused();
    void badOptions_data();
    void badOptions();
    void defaultBoard();
    void waitsWithoutSpinning();
    void endsWithAnAbortedTest();
};

namespace {

// CPU seconds (user + system) the process has used so far.
double cpuSeconds(int pid)
{
    QFile f(QString("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1.0;
    const QByteArray line = f.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // After the command name: state is field 3, utime field 14 and stime field 15.
    if (fields.size() < 13)
        return -1.0;
    return (fields[11].toDouble() + fields[12].toDouble()) / double(sysconf(_SC_CLK_TCK));
}

} // namespace

void TestSimLifecycle::endsOnSignalAndFreesItsPorts_data()
{
    QTest::addColumn<int>("sig");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void TestSimLifecycle::endsOnSignalAndFreesItsPorts()
{
    QFETCH(int, sig);
    SimLauncher sim;
    sim.options().ports = {52, 53};
    std::string err;
    QVERIFY2(sim.start(&err), err.c_str());
    const int control = sim.controlPort();
    // Connections open while it ends: idle, and one in the middle of a request.
    WireClient idle, busy;
    QVERIFY(idle.connectTo(sim.tcpPort(0)));
    QVERIFY(busy.connectTo(sim.tcpPort(1)));
    QCOMPARE(busy.request(0x40, {0x01}, true).status, 0u);
    QVERIFY(busy.sendBytes({0x00, 0x05}));
    QVERIFY(sim.ok("PING"));

    sim.signal(sig);
    QVERIFY(sim.waitForExit(5000));
    QVERIFY(WIFEXITED(sim.exitStatus()));
    QCOMPARE(WEXITSTATUS(sim.exitStatus()), 0);

    bool eof = false;
    idle.receive(1, 2000, &eof);
    QVERIFY(eof);
    WireClient after;
    QVERIFY(!after.connectTo(sim.tcpPort(0)));
    QVERIFY(!after.connectTo(sim.tcpPort(1)));
    QVERIFY(!after.connectTo(control));

    // A new simulator binds the same ports at once.
    SimLauncher again;
    again.options().ports = {52, 53};
    QVERIFY2(again.start(&err), err.c_str());
    QVERIFY(after.connectTo(again.tcpPort(1)));
    QCOMPARE(after.request(0x47, {0x9A}, true).status, 0u);
    QVERIFY(again.stop());
}

void TestSimLifecycle::quitCommandEnds()
{
    SimLauncher sim;
    sim.options().ports = {54};
    std::string err;
    QVERIFY2(sim.start(&err), err.c_str());
    QCOMPARE(QString::fromStdString(sim.command("QUIT")), QStringLiteral("OK"));
    QVERIFY(sim.waitForExit(5000));
    QVERIFY(WIFEXITED(sim.exitStatus()));
    QCOMPARE(WEXITSTATUS(sim.exitStatus()), 0);
}

void TestSimLifecycle::busyPortIsRefused()
{
    SimLauncher first, second;
    first.options().ports = {55};
    second.options().ports = {56, 55};
    std::string err;
    QVERIFY2(first.start(&err), err.c_str());
    QVERIFY(!second.start(&err));
    QVERIFY(WIFEXITED(second.exitStatus()));
    QCOMPARE(WEXITSTATUS(second.exitStatus()), 1);
    // The refused one did not keep the other port either.
    WireClient c;
    QVERIFY(!c.connectTo(2080 + 56));
    QVERIFY(c.connectTo(first.tcpPort()));
    QCOMPARE(c.request(0x40, {}, false).status, 0u);
    QVERIFY(first.stop());
}

void TestSimLifecycle::badOptions_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::newRow("unknown option") << QStringList{"--frob"} << 2;
    QTest::newRow("port not a number") << QStringList{"--port", "5x"} << 2;
    QTest::newRow("option without value") << QStringList{"--seed"} << 2;
    QTest::newRow("negative noise") << QStringList{"--noise", "-3"} << 2;
    QTest::newRow("unknown chip") << QStringList{"--board", "QP7777@0x40"} << 1;
}

void TestSimLifecycle::badOptions()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    SimLauncher sim;
    sim.options().ports = {57};
    for (const QString &a : args)
        sim.options().extraArgs.push_back(a.toStdString());
    std::string err;
    QVERIFY(!sim.start(&err));
    QVERIFY(WIFEXITED(sim.exitStatus()));
    QCOMPARE(WEXITSTATUS(sim.exitStatus()), code);
}

void TestSimLifecycle::defaultBoard()
{
    SimLauncher sim;
    sim.options().ports = {58};
    std::string err;
    QVERIFY2(sim.start(&err), err.c_str());
    std::vector<std::string> chips;
    QCOMPARE(QString::fromStdString(sim.command("CHIPS", &chips)), QStringLiteral("OK 8"));
    QStringList got;
    for (const std::string &c : chips)
        got << QString::fromStdString(c);
    QCOMPARE(got, (QStringList{"0x40 QP7140 rev", "0x41 QP7140I", "0x42 QP7240", "0x43 QP7250", "0x44 QP7310",
                               "0x45 QP7320", "0x46 QP7410", "0x47 QP7420"}));
    // What the adapter scan sees: the eight addresses answer, their neighbours do not.
    WireClient c;
    QVERIFY(c.connectTo(sim.tcpPort()));
    for (int a = 0x0D; a <= 0x7E; ++a)
        QCOMPARE(c.request(a, {}, false).status, (a >= 0x40 && a <= 0x47) ? 0u : 3u);
    QVERIFY(sim.stop());
}

void TestSimLifecycle::waitsWithoutSpinning()
{
    // Idle connections, a reply held back for a peer that has gone, a half-read request: the
    // server sleeps in poll() through all of them.
    SimLauncher sim;
    sim.options().ports = {59};
    std::string err;
    QVERIFY2(sim.start(&err), err.c_str());
    QVERIFY(sim.inject("delay value=800"));
    WireClient idle, partial;
    QVERIFY(idle.connectTo(sim.tcpPort()));
    QVERIFY(partial.connectTo(sim.tcpPort()));
    QVERIFY(partial.sendBytes({0x00, 0x06, 0x00}));
    {
        WireClient gone;
        QVERIFY(gone.connectTo(sim.tcpPort()));
        QVERIFY(gone.sendBytes(WireClient::frame(0x40, {0x88}, true)));
        QTest::qWait(50);
    }
    const double before = cpuSeconds(sim.pid());
    QVERIFY(before >= 0.0);
    QTest::qWait(1000);
    const double used = cpuSeconds(sim.pid()) - before;
    QVERIFY2(used < 0.2, qPrintable(QString("%1 s of CPU in 1 s of waiting").arg(used)));
    QCOMPARE(idle.request(0x41, {0x01}, true).status, 0u);
    QVERIFY(sim.stop());
}

void TestSimLifecycle::endsWithAnAbortedTest()
{
    // A test process that dies without stopping its simulator must not leave the port bound.
    int ready[2];
    QCOMPARE(pipe(ready), 0);
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        SimLauncher *sim = new SimLauncher;   // never stopped, never deleted
        sim->options().ports = {57};
        const int pid = sim->start() ? sim->pid() : -1;
        if (write(ready[1], &pid, sizeof pid) != ssize_t(sizeof pid))
            _exit(2);
        _exit(0);
    }
    close(ready[1]);
    int simPid = -1;
    QCOMPARE(read(ready[0], &simPid, sizeof simPid), ssize_t(sizeof simPid));
    close(ready[0]);
    QVERIFY(simPid > 0);
    int st = 0;
    QCOMPARE(waitpid(child, &st, 0), child);
    WireClient c;
    bool freed = false;
    for (int i = 0; i < 200 && !freed; ++i) {
        freed = !c.connectTo(2080 + 57);
        if (!freed) {
            c.disconnect();
            QTest::qWait(10);
        }
    }
    if (!freed)
        kill(simPid, SIGKILL);   // do not leave it behind for the next test
    QVERIFY(freed);
}

QTEST_GUILESS_MAIN(TestSimLifecycle)
#include "tst_sim_lifecycle.moc"
