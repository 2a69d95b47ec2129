// HVN_VI2C_BASE_PORT as the program's virtual adapter and the simulator read it: a port from 1024
// to 65535 in digits alone, anything else refused rather than read some other way. A number past
// 65535 taken modulo 65536 would put the program and the simulator on another local port each
// (67616 is 2080 again, 65537 is port 1), and a program that reads the variable differently from
// the simulator misses it altogether.
#include <QtTest>

#include <cstdlib>
#include <string>

#include "StderrCapture.h"
#include "vi2cBasePort.h"
#ifdef HVN_TEST_SIMSERVER
#include "vi2c_server.h"
#endif

class TestVi2cBasePort : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void fromEnvironment_data();
    void fromEnvironment();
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

QTEST_GUILESS_MAIN(TestVi2cBasePort)
#include "tst_vi2c_base_port.moc"
