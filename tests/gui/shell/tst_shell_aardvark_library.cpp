// The scan without a usable Aardvark library: no Aardvark is listed, and the event log says why
// once (where the library was looked for), not on every rescan. What the loader says of a
// library that does not fit is the loader test's.
#include "HostAdapterScan.h"
#include "aardvark.h"
#include "sim_launcher.h"

#include <PMBusLib.h>

#include <QtTest>

#include <dlfcn.h>

#include <cstdlib>
#include <iostream>
#include <sstream>

namespace {

// What one scan writes to standard output, and whether it listed an Aardvark.
struct ScanOutput
{
    QStringList lines;
    bool listedAardvark = false;
};

ScanOutput scan()
{
    std::ostringstream told;
    std::streambuf *previous = std::cout.rdbuf(told.rdbuf());
    ScanOutput out;
    {
        HostAdapterScan scan(QStringLiteral("0.9.41"), QStringLiteral("HVN_GUI"), 1, true);
        for (const DetectedAdapter &a : scan.adapters)
            out.listedAardvark |= a.kind == PMBusHostAdapter_AARDVARK;
    }
    std::cout.rdbuf(previous);
    out.lines = QString::fromStdString(told.str()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return out;
}

QStringList aardvarkLines(const QStringList &lines)
{
    return lines.filter(QStringLiteral("No Aardvark adapter can be listed"));
}

} // namespace

class TestShellAardvarkLibrary : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void missingLibraryIsToldOnce_data();
    void missingLibraryIsToldOnce();
};

void TestShellAardvarkLibrary::cleanup()
{
    // Through Qt's lock (qputenv, qunsetenv): QTest's watchdog thread reads the environment
    // as a test function starts, and a bare setenv may move it under that read.
    qunsetenv(HVN_AARDVARK_LIB_ENV);
    qunsetenv("HVN_SIM_AA_BOARD");
    hvn_aardvark_unload();
}

void TestShellAardvarkLibrary::missingLibraryIsToldOnce_data()
{
    QTest::addColumn<QString>("library");  // HVN_AARDVARK_LIB; empty: not set
    QTest::addColumn<QString>("told");     // the start of the line, empty for none

    const QString nowhere = QStringLiteral("/nonexistent/hvn/libaardvark.so");
    QTest::newRow("named library missing")
        << nowhere << "! No Aardvark adapter can be listed: the library HVN_AARDVARK_LIB names cannot be loaded ("
                          + nowhere;
    // Ordinary for whoever has no Aardvark: said, but not as a failure.
    QTest::newRow("none on the system")
        << QString() << ">> No Aardvark adapter can be listed: no libaardvark.so on the system library path (";
    QTest::newRow("stand-in library") << QString::fromStdString(hvnsim::SimLauncher::aardvarkStandinPath())
                                      << QString();
}

void TestShellAardvarkLibrary::missingLibraryIsToldOnce()
{
    QFETCH(QString, library);
    QFETCH(QString, told);
    if (library.isEmpty()) {
        qunsetenv(HVN_AARDVARK_LIB_ENV);
        // The system's own library path is the machine's: one that has the library has
        // nothing to tell.
        if (void *installed = dlopen(HVN_AARDVARK_LIB_NAME, RTLD_LAZY | RTLD_LOCAL)) {
            dlclose(installed);
            QSKIP("this machine has an Aardvark library on its library path");
        }
    } else {
        qputenv(HVN_AARDVARK_LIB_ENV, library.toLocal8Bit().constData());
    }
    qputenv("HVN_SIM_AA_BOARD", "QP7140@0x40");
    hvn_aardvark_unload();

    const ScanOutput first = scan();
    const QStringList lines = aardvarkLines(first.lines);
    if (told.isEmpty()) {
        QVERIFY2(lines.isEmpty(), qPrintable(lines.join('\n')));
        QVERIFY(first.listedAardvark);
    } else {
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().startsWith(told), qPrintable(lines.first()));
        QVERIFY2(lines.first().endsWith(QLatin1Char('.')), qPrintable(lines.first()));
        QVERIFY(!first.listedAardvark);
    }

    // A rescan finds the same and says nothing more about it.
    const ScanOutput again = scan();
    QVERIFY2(aardvarkLines(again.lines).isEmpty(), qPrintable(again.lines.join('\n')));
    QCOMPARE(again.listedAardvark, first.listedAardvark);
}

QTEST_MAIN(TestShellAardvarkLibrary)
#include "tst_shell_aardvark_library.moc"
