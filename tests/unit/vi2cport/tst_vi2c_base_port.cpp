// HVN_VI2C_BASE_PORT as the program's virtual adapter and the simulator read it: a port from 1024
// to 65535 in digits alone, anything else refused rather than read some other way. A number past
// 65535 taken modulo 65536 would put the program and the simulator on another local port each
// (67616 is 2080 again, 65537 is port 1), and a program that reads the variable differently from
// the simulator misses it altogether.
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "StderrCapture.h"
#include "vi2cBasePort.h"
#ifdef HVN_TEST_SIMSERVER
#include "vi2c_server.h"
#endif
#ifdef HVN_TEST_VI2C_DRIVER
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QProcess>

#include "vI2C.h"

namespace {

const char *const kOpenVirtualPort = "--open-virtual-port";

// The child: opens the virtual port as the program does, with the base port its environment
// gives, and prints the local TCP port of the connection it made ("-1" when it made none).
int openVirtualPort(int port)
{
    const int handle = vI2C_open(port);
    int local = -1;
    if (handle > 0) {
        sockaddr_in own{};
        socklen_t length = sizeof own;
        if (getsockname(handle, reinterpret_cast<sockaddr *>(&own), &length) == 0)
            local = ntohs(own.sin_port);
        vI2C_close(handle);
    }
    std::printf("%d\n", local);
    return 0;
}

// A listening socket of the test's own on 127.0.0.1, on a port the system chooses.
struct Listener
{
    int fd = -1;
    int port = -1;
    Listener()
    {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (fd < 0 || bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || listen(fd, 4) != 0 ||
            getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        port = ntohs(address.sin_port);
    }
    ~Listener()
    {
        if (fd >= 0)
            close(fd);
    }
    // The remote port of a connection made to it within the time, -1 for none.
    int acceptedFrom(int timeoutMs) const
    {
        pollfd ready = {fd, POLLIN, 0};
        if (poll(&ready, 1, timeoutMs) != 1)
            return -1;
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        const int connection = accept(fd, reinterpret_cast<sockaddr *>(&peer), &length);
        if (connection < 0)
            return -1;
        close(connection);
        return ntohs(peer.sin_port);
    }
};

} // namespace
#endif

class TestVi2cBasePort : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void fromEnvironment_data();
    void fromEnvironment();
#ifdef HVN_TEST_VI2C_DRIVER
    void adapterOpensTheSharedReading_data();
    void adapterOpensTheSharedReading();
#endif
    void cleanup() { unsetenv("HVN_VI2C_BASE_PORT"); }
};

void TestVi2cBasePort::parse_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("port");  // -1: refused
    QTest::newRow("a test's base") << QByteArray("4000") << 4000;
    QTest::newRow("lowest") << QByteArray("1024") << 1024;
    QTest::newRow("highest") << QByteArray("65535") << 65535;
    QTest::newRow("leading zeros") << QByteArray("03200") << 3200;
    QTest::newRow("below 1024") << QByteArray("1023") << -1;
    QTest::newRow("a root port") << QByteArray("80") << -1;
    QTest::newRow("zero") << QByteArray("0") << -1;
    QTest::newRow("65536, port 0 wrapped") << QByteArray("65536") << -1;
    QTest::newRow("67616, 2080 wrapped") << QByteArray("67616") << -1;
    QTest::newRow("2^32 + 4000, wraps a 32-bit int") << QByteArray("4294971296") << -1;
    QTest::newRow("past any integer") << QByteArray("99999999999999999999999999") << -1;
    QTest::newRow("trailing text") << QByteArray("4000abc") << -1;
    QTest::newRow("trailing space") << QByteArray("4000 ") << -1;
    QTest::newRow("a second number") << QByteArray("4000,4200") << -1;
    QTest::newRow("decimal point") << QByteArray("4000.5") << -1;
    QTest::newRow("leading space") << QByteArray(" 4000") << -1;
    QTest::newRow("plus sign") << QByteArray("+4000") << -1;
    QTest::newRow("minus sign") << QByteArray("-4000") << -1;
    QTest::newRow("hexadecimal") << QByteArray("0x1000") << -1;
    QTest::newRow("empty") << QByteArray("") << -1;
}

void TestVi2cBasePort::parse()
{
    QFETCH(QByteArray, text);
    QFETCH(int, port);
    QCOMPARE(vi2cParseBasePort(text.constData()), port);
}

// Refused values are told, with the port used instead; both readers give the same port.
void TestVi2cBasePort::fromEnvironment_data()
{
    QTest::addColumn<bool>("set");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("told");
    QTest::newRow("not set") << false << QByteArray() << 2080 << false;
    QTest::newRow("set empty") << true << QByteArray("") << 2080 << false;
    QTest::newRow("a port") << true << QByteArray("4200") << 4200 << false;
    QTest::newRow("beyond 65535") << true << QByteArray("67616") << 2080 << true;
    QTest::newRow("below 1024") << true << QByteArray("443") << 2080 << true;
    QTest::newRow("trailing text") << true << QByteArray("4200x") << 2080 << true;
}

void TestVi2cBasePort::fromEnvironment()
{
    QFETCH(bool, set);
    QFETCH(QByteArray, text);
    QFETCH(int, port);
    QFETCH(bool, told);
    if (set)
        setenv("HVN_VI2C_BASE_PORT", text.constData(), 1);
    else
        unsetenv("HVN_VI2C_BASE_PORT");
    const std::string line = told ? "HVN_VI2C_BASE_PORT=" + text.toStdString() +
                                        " is not a port from 1024 to 65535; port 2080 is used\n"
                                  : std::string();

    StderrCapture program;
    QCOMPARE(vi2cBasePortFromEnvironment("vI2C"), port);
    QCOMPARE(program.text(), told ? "vI2C: " + line : line);
#ifdef HVN_TEST_SIMSERVER
    StderrCapture simulator;
    QCOMPARE(hvnsim::basePortFromEnvironment(), port);
    QCOMPARE(simulator.text(), told ? "hvn-vi2c-sim: " + line : line);
#endif
}

#ifdef HVN_TEST_VI2C_DRIVER
// The virtual adapter reads the variable once, when it first opens a port, so each value is read
// by a process of its own: this program, started again as a child. Which TCP port the child's
// open goes to shows which base port the adapter took. No row depends on what listens on 2080 or
// on whether that port is free: the child opens the adapter port that puts the base port the
// row expects onto a port this test itself listens on (chosen by the system), and the test
// accepts the connection and checks that it is the child's. An adapter that took any other base
// connects elsewhere, or nowhere, and the test's port hears nothing. The refusal must be the
// shared reader's own line, after the adapter's name: an adapter that read the variable itself
// (taking "+4000" as 4000, or 67616 modulo 65536, which is 2080 again) would not say it.
void TestVi2cBasePort::adapterOpensTheSharedReading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("base");  // the base port the adapter must take
    QTest::addColumn<bool>("told");
    QTest::newRow("a sign") << "+4000" << 2080 << true;
    QTest::newRow("past 65535, 2080 modulo 65536") << "67616" << 2080 << true;
    QTest::newRow("a port in digits") << "4000" << 4000 << false;
}

void TestVi2cBasePort::adapterOpensTheSharedReading()
{
    QFETCH(QString, text);
    QFETCH(int, base);
    QFETCH(bool, told);
    const Listener listener;
    QVERIFY(listener.port > 0);
    if (listener.port < base)
        QSKIP("the system chose a port below the base port; the row needs one above it");

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HVN_VI2C_BASE_PORT"), text);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(kOpenVirtualPort), QString::number(listener.port - base)});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    const int childPort = QString::fromLatin1(child.readAllStandardOutput()).trimmed().toInt();
    const QString errors = QString::fromLocal8Bit(child.readAllStandardError());

    QVERIFY2(childPort > 0, qPrintable(errors));
    QCOMPARE(listener.acceptedFrom(5000), childPort);
    QCOMPARE(errors, told ? QStringLiteral("vI2C: HVN_VI2C_BASE_PORT=%1 is not a port from 1024 to 65535; port 2080 is "
                                           "used\n")
                                .arg(text)
                          : QString());
}
#endif

int main(int argc, char **argv)
{
#ifdef HVN_TEST_VI2C_DRIVER
    if (argc == 3 && std::strcmp(argv[1], kOpenVirtualPort) == 0)
        return openVirtualPort(std::atoi(argv[2]));
#endif
    QCoreApplication app(argc, argv);
    TestVi2cBasePort test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vi2c_base_port.moc"
