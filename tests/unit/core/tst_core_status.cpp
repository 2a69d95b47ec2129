// Failure lines, the leveled logger, trace time stamps and hex dumps.
#include <QtTest>

#include "PMBus_status.h"
#include "StderrCapture.h"

// Checks what the library prints and what it hands back to the caller. Failure reports have two
// ways out: with a status pointer they store the code silently, without one they print a single
// line on standard error, which the tests capture and compare as exact text. The logger filters by
// a level shared by the whole process, so the test that raises it also puts it back. Time stamps
// are checked for fixed moments and against Qt's UTC clock, under a time zone set before the first
// test.
class TestCoreStatus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void reportWithPointerStoresCodeSilently();
    void reportWithoutPointerPrintsOneLine_data();
    void reportWithoutPointerPrintsOneLine();
    void formatRecordAndLine();
    void logHonoursVerbosity();
    void timestampAt_data();
    void timestampAt();
    void timestampNowIsUtcShaped();
    void hexDumps();
};

void TestCoreStatus::initTestCase()
{
    // A zone five hours east of UTC, so a time stamp taken in local time cannot pass for UTC.
    qputenv("TZ", "XYZ-5");
    // Makes the C library take over the changed variable. POSIX counts offsets westward, so the -5
    // means five hours ahead of UTC.
    tzset();
}

void TestCoreStatus::reportWithPointerStoresCodeSilently()
{
    // A value that is neither 0 nor the reported 8, so the check below proves that the code was
    // stored.
    int status = 12345;
    StderrCapture err;
    int result = PMBusStatusReport(&status, PMBusLibStatus_UNABLE_TO_OPEN,
                                   PMBusStatusMessage("../PMBus_packet_lib/PMBus_packet_lib_IO", 5476,
                                                      "PMBusLibStatus_UNABLE_TO_OPEN"),
                                   PMBusLibStatus_UNABLE_TO_OPEN);
    QCOMPARE(err.text(), std::string());
    QCOMPARE(result, 8);
    QCOMPARE(status, 8);
}

void TestCoreStatus::reportWithoutPointerPrintsOneLine_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("expected");

    // The same site with and without a trailing newline in its format must give one line each.
    QTest::newRow("no newline in format")
        << 8 << "../PMBus_packet_lib/PMBus_packet_lib_IO:5476:GENERIC_FACILITY-E-PMBusLibStatus_UNABLE_TO_OPEN(8): \n";
    QTest::newRow("newline in format")
        << -1
        << "../PMBus_packet_lib/PMBus_packet_lib_IO:6842:GENERIC_FACILITY-E--1(-1): PMBusGetCoefficients(): "
           "Uninitialized coefficients for PMBus CMD: 0x88 -- call unsuccessful.\n";
}

void TestCoreStatus::reportWithoutPointerPrintsOneLine()
{
    QFETCH(int, code);
    QFETCH(QString, expected);

    StderrCapture err;
    int result;
    // The code selects the call: 8 uses a format built by PMBusStatusMessage, which has no
    // newline, and -1 uses a literal format that ends in one.
    if (code == 8)
        result = PMBusStatusReport(nullptr, code,
                                   PMBusStatusMessage("../PMBus_packet_lib/PMBus_packet_lib_IO", 5476,
                                                      "PMBusLibStatus_UNABLE_TO_OPEN"),
                                   code);
    else
        result = PMBusStatusReport(nullptr, code,
                                   "../PMBus_packet_lib/PMBus_packet_lib_IO:6842:GENERIC_FACILITY-E--1(%d): "
                                   "PMBusGetCoefficients(): Uninitialized coefficients for PMBus CMD: 0x%02x -- "
                                   "call unsuccessful.\n",
                                   code, 0x88);
    QCOMPARE(QString::fromStdString(err.text()), expected);
    // The code comes back unchanged without a pointer too, so a caller can return the result
    // directly.
    QCOMPARE(result, code);
}

void TestCoreStatus::formatRecordAndLine()
{
    // Into a record: nothing printed, text cut at 254 characters and terminated.
    PMBusStatusRecord record;
    // Filled with 'x', so that the terminator strlen() finds below must have been written by the
    // call.
    memset(&record, 'x', sizeof record);
    std::string longText(300, 'a');
    StderrCapture err;
    PMBusStatusRecord returned = PMBusStatusFormat(&record, 3, "%s", longText.c_str());
    QCOMPARE(err.text(), std::string());
    QCOMPARE(record.code, 3);
    QCOMPARE(strlen(record.text), size_t(254));
    // The result is delivered twice, in the caller's record and as the return value, and both must
    // agree.
    QCOMPARE(returned.code, 3);
    QCOMPARE(std::string(returned.text), std::string(record.text));

    // Without a record: one line; an empty text prints nothing at all.
    StderrCapture err2;
    PMBusStatusFormat(nullptr, 4, "code %d", 4);
    PMBusStatusFormat(nullptr, 4, "%s", "");
    QCOMPARE(err2.text(), std::string("code 4\n"));
}

void TestCoreStatus::logHonoursVerbosity()
{
    // A negative argument asks for the level without changing it, hence the same query twice.
    QCOMPARE(PMBusLogLevel(-1), 1);  // the default, unchanged by a query
    QCOMPARE(PMBusLogLevel(-1), 1);

    StderrCapture err;
    // The return value is the number of characters printed, 9 for "always 0\n" and 8 for
    // "default\n"; a suppressed message returns 0.
    QCOMPARE(PMBusLog(0, stderr, "always %d\n", 0), 9);
    QCOMPARE(PMBusLog(1, stderr, "default\n"), 8);
    QCOMPARE(PMBusLog(2, stderr, "detail\n"), 0);
    QCOMPARE(PMBusLog(0xFFFFFFFFu, stderr, "huge\n"), 0);  // unsigned comparison: not "-1"
    QCOMPARE(err.text(), std::string("always 0\ndefault\n"));

    QCOMPARE(PMBusLogLevel(2), 2);
    StderrCapture err2;
    PMBusLog(2, stderr, "detail\n");
    QCOMPARE(err2.text(), std::string("detail\n"));
    // Back to the default, because the level outlives this test.
    QCOMPARE(PMBusLogLevel(1), 1);
}

void TestCoreStatus::timestampAt_data()
{
    QTest::addColumn<qlonglong>("seconds");
    QTest::addColumn<int>("microseconds");
    QTest::addColumn<QString>("expected");

    // Rounding 999999 microseconds would carry into the next second; cutting them keeps .999.
    QTest::newRow("new year, last millisecond") << 1704067200LL << 999999 << "2024-01-01 00:00:00.999";
    QTest::newRow("truncated, not rounded") << 1367935401LL << 250999 << "2013-05-07 14:03:21.250";
    // 7000 microseconds are 7 milliseconds, padded to three digits.
    QTest::newRow("December, leading zeros") << 1702512005LL << 7000 << "2023-12-14 00:00:05.007";
    QTest::newRow("leap day") << 1709164800LL << 0 << "2024-02-29 00:00:00.000";
}

void TestCoreStatus::timestampAt()
{
    QFETCH(qlonglong, seconds);
    QFETCH(int, microseconds);
    QFETCH(QString, expected);
    QCOMPARE(QString(PMBusTimestampAt(seconds, microseconds)), expected);
}

void TestCoreStatus::timestampNowIsUtcShaped()
{
    // Compared with Qt's own UTC clock to the minute, so a local-time slip shows up.
    QDateTime before = QDateTime::currentDateTimeUtc();
    QString stamp = QString(PMBusTimestamp());
    QDateTime after = QDateTime::currentDateTimeUtc();
    QCOMPARE(stamp.size(), 23);
    QDateTime parsed = QDateTime::fromString(stamp, "yyyy-MM-dd hh:mm:ss.zzz");
    // fromString() takes the digits as local time. This relabels them as UTC without shifting
    // them; otherwise the comparisons would be five hours off.
    parsed.setTimeSpec(Qt::UTC);
    QVERIFY(parsed.isValid());
    // One millisecond of slack, since the two clocks are read separately and cut to milliseconds.
    QVERIFY(parsed >= before.addMSecs(-1));
    QVERIFY(parsed <= after);
}

void TestCoreStatus::hexDumps()
{
    const uint8_t bytes[] = {0x00, 0x0A, 0xFF};
    StderrCapture err;
    // A length of zero or below prints nothing, not even the prefix, and the data pointer is still
    // returned.
    QCOMPARE(PMBusHexDumpStderr("nothing: ", 0, bytes), bytes);
    QCOMPARE(PMBusHexDumpStderr("nothing: ", -3, bytes), bytes);
    QCOMPARE(PMBusHexDumpStderr("KRB_I2C_read(): ", 3, bytes), bytes);
    PMBusHexDump(stderr, 2, bytes);
    // The prefix ends in a blank and each byte brings its own, which makes two blanks before 00.
    // The plain dump writes its bytes with 0x instead.
    QCOMPARE(err.text(), std::string("KRB_I2C_read():  00 0a ff\n 0x00 0x0a\n"));
}

QTEST_GUILESS_MAIN(TestCoreStatus)
#include "tst_core_status.moc"
