// Start and stop of hvn-vi2c-sim: it comes up, serves, ends cleanly on SIGTERM, SIGINT or
// QUIT without leaving its ports bound, refuses a busy port and bad options.
#include "sim_client.h"
#include "sim_launcher.h"

#include <QtTest>

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/syscall.h>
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
    void endsWithAnAbortedTest();
};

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
    QVERIFY(!c.connectTo(SimLauncher::basePort() + 56));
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
    // The simulator is not this process's child: wait for its end through a process descriptor
    // (gone already when there is none to open). A process that has ended has closed its sockets.
    const int pidfd = int(syscall(SYS_pidfd_open, simPid, 0));
    bool ended = pidfd < 0 && errno == ESRCH;
    if (pidfd >= 0) {
        pollfd p{pidfd, POLLIN, 0};
        ended = poll(&p, 1, 30000) == 1;
        close(pidfd);
    }
    if (!ended)
        kill(simPid, SIGKILL);   // do not leave it behind for the next test
    QVERIFY(ended);
    WireClient c;
    QVERIFY(!c.connectTo(SimLauncher::basePort() + 57));
}

QTEST_GUILESS_MAIN(TestSimLifecycle)
#include "tst_sim_lifecycle.moc"
