// The scan over FT2232 adapters behind the scripted D2XX stand-in: refused drivers, a
// port another program holds, and the limit of 20 adapters (checked in a child run of
// this program, since more than 20 end the process).
#include "HostAdapterScan.h"
#include "MainWindow.h"
#include "MainWindowSupport.h"
#include "PlainDevicePage.h"
#include "ScriptedD2xx.h"
#include "aardvark.h"
#include "sim_launcher.h"
#include "ShellTreeSupport.h"
#include "ModalAnswerer.h"

#include <PMBusLib.h>

#include <QProcess>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>

namespace {

using windowtest::closeWindow;
using windowtest::openSlots;

const QString DriverWarning =
    "Incompatible FTDI device drivers have been detected.  To resolve this issue, please exit the program and "
    "install compatible drivers which are bundled with this application.  The driver installer is accessible "
    "from the \"HVN_GUI-0.9.41\" system menu.Acknowledge";

void listChannels(int n)
{
    auto &devices = scripted_d2xx::state().devices;
    devices.clear();
    for (int i = 0; i < n; ++i) {
        scripted_d2xx::ListedDevice d;
        d.location_id = 0x11 + 0x10 * uint32_t(i); // channel A of each chip
        devices.push_back(d);
    }
}

QList<DetectedAdapter> ft2232Adapters(const HostAdapterScan &scan)
{
    QList<DetectedAdapter> list;
    for (const DetectedAdapter &a : scan.adapters)
        if (a.kind == PMBusHostAdapter_FT2232)
            list << a;
    return list;
}

} // namespace

class TestShellAdapters : public QObject
{
    Q_OBJECT

private slots:
    void incompatibleDriversListedAndWarnedOnce_data();
    void incompatibleDriversListedAndWarnedOnce();
    void portHeldElsewhereIsListedWithBit15();
    void adapterWithoutDevicesInTree();
    void otherKindOfDeviceIsToldInTheEventLog_data();
    void otherKindOfDeviceIsToldInTheEventLog();
    void adapterLimit_data();
    void adapterLimit();
    void silentAdapterCostsTheScanOneTransfer_data();
    void silentAdapterCostsTheScanOneTransfer();
    void silentAdapterCostsThePlainPageOneTransfer();
};

void TestShellAdapters::incompatibleDriversListedAndWarnedOnce_data()
{
    QTest::addColumn<bool>("badLibrary");
    QTest::newRow("library") << true;
    QTest::newRow("driver") << false;
}

void TestShellAdapters::incompatibleDriversListedAndWarnedOnce()
{
    QFETCH(bool, badLibrary);
    scripted_d2xx::Installed d2xx;
    listChannels(2);
    if (badLibrary)
        scripted_d2xx::state().library_version = DV_FTD2XX_BAD_LIBRARY_VERSION;
    else
        scripted_d2xx::state().driver_version = DV_FTD2XX_BAD_DRIVER_VERSION;

    ModalAnswerer boxes;
    HostAdapterScan scan(QStringLiteral("0.9.41"), QStringLiteral("HVN_GUI"), 1, true);
    const QList<DetectedAdapter> adapters = ft2232Adapters(scan);
    QCOMPARE(adapters.size(), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(adapters.at(i).typeName, QString("FT2232"));
        QCOMPARE(adapters.at(i).displayName,
                 QString("FT2232-%1 - (incompatible device drivers detected)").arg(i));
        QVERIFY(adapters.at(i).devices.isEmpty());
    }
    QCOMPARE(boxes.titles, QStringList("Warning"));
    QCOMPARE(boxes.texts, QStringList(DriverWarning));
    // Nothing was probed on a refused adapter.
    QVERIFY(scripted_d2xx::state().writes.empty());
    QCOMPARE(openSlots(), 0);
}

void TestShellAdapters::portHeldElsewhereIsListedWithBit15()
{
    scripted_d2xx::Installed d2xx;
    listChannels(1);
    scripted_d2xx::state().devices[0].flags = FT_FLAGS_OPENED;
    ModalAnswerer boxes;
    HostAdapterScan scan(QStringLiteral("0.9.41"), QStringLiteral("HVN_GUI"), 1, true);
    const QList<DetectedAdapter> adapters = ft2232Adapters(scan);
    QCOMPARE(adapters.size(), 1);
    QCOMPARE(adapters.first().port, 0x8000);
    QCOMPARE(adapters.first().displayName, QString("FT2232-32768"));
    QVERIFY(adapters.first().devices.isEmpty());
    QVERIFY(boxes.titles.isEmpty());
    QVERIFY(scripted_d2xx::state().writes.empty());
    QCOMPARE(openSlots(), 0);
}

void TestShellAdapters::adapterWithoutDevicesInTree()
{
    scripted_d2xx::Installed d2xx;
    listChannels(1);
    scripted_d2xx::state().library_version = DV_FTD2XX_BAD_LIBRARY_VERSION;
    ModalAnswerer boxes;
    // An adapter is found, so the window asks nothing; the driver warning comes once.
    MainWindow w(qApp, nullptr, QStringLiteral("0.9.41"), QStringLiteral("HVN_GUI"));
    QCOMPARE(boxes.titles, QStringList("Warning"));
    QCOMPARE(boxes.texts, QStringList(DriverWarning));
    QCOMPARE(w.detectedDevicesRoot->childCount(), 1);
    QCOMPARE(w.detectedDevicesRoot->child(0)->text(0), QString("FT2232-0 - (incompatible device drivers detected)"));
    QCOMPARE(w.detectedDevicesRoot->child(0)->childCount(), 0);
    QVERIFY(w.detectedDeviceItems.isEmpty());
    QCOMPARE(w.statusBar()->currentMessage(), QString());
}

// A device of another kind on the FT2232's USB id is refused at open; the event log says what
// it is and that it was not opened, once per scan, instead of leaving an adapter with nothing
// under it to look like a bus without chips.
void TestShellAdapters::otherKindOfDeviceIsToldInTheEventLog_data()
{
    QTest::addColumn<uint32_t>("type");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QString>("told");
    QTest::newRow("an FT232R") << uint32_t(FT_DEVICE_232R) << true
                               << "! The host adapter FT2232-0 is an FT232R, not an FT2232D or FT2232H, so it was "
                                  "not opened.\n";
    QTest::newRow("an FT4232H") << uint32_t(FT_DEVICE_4232H) << true
                                << "! The host adapter FT2232-0 is an FT4232H, not an FT2232D or FT2232H, so it "
                                   "was not opened.\n";
    QTest::newRow("unknown") << uint32_t(FT_DEVICE_UNKNOWN) << true
                             << "! The host adapter FT2232-0 is an FTDI device of unknown kind (device type 3), not "
                                "an FT2232D or FT2232H, so it was not opened.\n";
    QTest::newRow("a type without a name") << uint32_t(42) << true
                                           << "! The host adapter FT2232-0 is an FTDI device of unknown kind "
                                              "(device type 42), not an FT2232D or FT2232H, so it was not opened.\n";
    QTest::newRow("kind not told") << uint32_t(FT_DEVICE_2232H) << false
                                   << "! The host adapter FT2232-0 did not tell what kind of FTDI device it is, so "
                                      "it was not opened.\n";
}

void TestShellAdapters::otherKindOfDeviceIsToldInTheEventLog()
{
    QFETCH(uint32_t, type);
    QFETCH(bool, answered);
    QFETCH(QString, told);
    scripted_d2xx::Installed d2xx;
    listChannels(1);
    scripted_d2xx::state().devices[0].type = type;
    if (!answered)
        scripted_d2xx::state().failing["GetDeviceInfo"] = FT_IO_ERROR;
    ModalAnswerer boxes;
    std::ostringstream log;
    std::streambuf *previous = std::cout.rdbuf(log.rdbuf());
    QList<DetectedAdapter> adapters;
    {
        HostAdapterScan scan(QStringLiteral("0.9.41"), QStringLiteral("HVN_GUI"), 1, true);
        adapters = ft2232Adapters(scan);
    }
    // Another scan meets it again and says so again.
    { HostAdapterScan again(QStringLiteral("0.9.41"), QStringLiteral("HVN_GUI"), 1, true); }
    std::cout.rdbuf(previous);
    QStringList lines;
    for (const QString &line : QString::fromStdString(log.str()).split('\n'))
        if (line.contains(QStringLiteral("FT2232-0")))
            lines << line + '\n';
    QCOMPARE(lines, QStringList({told, told}));
    QCOMPARE(adapters.size(), 1);
    QCOMPARE(adapters.first().displayName, QString("FT2232-0"));
    QVERIFY(adapters.first().devices.isEmpty());
    QVERIFY(boxes.titles.isEmpty());
    QVERIFY(scripted_d2xx::state().writes.empty());
    QCOMPARE(openSlots(), 0);
}

void TestShellAdapters::adapterLimit_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("output");
    QTest::newRow("20 scanned") << 20 << 0 << QByteArray("adapters 20 listed 20\n");
    QTest::newRow("21 end the program")
        << 21 << 1 << QByteArray("There are more Adapters then space allocated. Please change the MAXCOUNT value\n");
}

void TestShellAdapters::adapterLimit()
{
    QFETCH(int, channels);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, output);
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {"--scan-ftdi-channels", QString::number(channels)});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    // A machine without an Aardvark library also hears why no Aardvark is listed.
    QByteArray told;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n'))
        if (!line.isEmpty() && !line.contains("No Aardvark adapter can be listed"))
            told += line + '\n';
    QCOMPARE(told, output);
    QCOMPARE(child.exitCode(), exitCode);
}

// An adapter that has fallen silent costs the scan one transfer, not one per address: the event
// log names it and the other adapter is still scanned to its last address. The FT2232 is the
// scripted one, the Aardvark the stand-in library with two chips on its bus.
void TestShellAdapters::silentAdapterCostsTheScanOneTransfer_data()
{
    QTest::addColumn<QString>("silent");
    QTest::newRow("FT2232") << "FT2232";
    QTest::newRow("Aardvark") << "Aardvark";
}

void TestShellAdapters::silentAdapterCostsTheScanOneTransfer()
{
    QFETCH(QString, silent);
    // Through Qt's lock (qputenv, qunsetenv): QTest's watchdog thread reads the environment
    // as a test function starts, and a bare setenv may move it under that read.
    qputenv(HVN_AARDVARK_LIB_ENV, hvnsim::SimLauncher::aardvarkStandinPath().c_str());
    qputenv("HVN_SIM_AA_BOARD", "QP7140@0x40,QP7410@0x46");
    hvn_aardvark_unload();
    QCOMPARE(hvn_aardvark_load_status(), int(AA_OK));
    scripted_d2xx::Installed d2xx;
    listChannels(1);
    scripted_d2xx::State &ft2232 = scripted_d2xx::state();
    if (silent == "FT2232")
        ft2232.never_answers = true;
    else
        ft2232.answer_all = true;  // every address acknowledges; no chip names itself
    QCOMPARE(hvnsim::aardvarkControl(silent == "Aardvark" ? "SILENT on" : "SILENT off"), std::string("OK"));

    std::ostringstream told;
    std::streambuf *previous = std::cout.rdbuf(told.rdbuf());
    QStringList devices;
    {
        HostAdapterScan scan(QStringLiteral("0.9.41"), QStringLiteral("HVN_GUI"), 1, true);
        for (const DetectedAdapter &a : scan.adapters)
            if (a.kind == PMBusHostAdapter_AARDVARK || a.kind == PMBusHostAdapter_FT2232)
                for (const DetectedDevice &d : a.devices)
                    devices << a.displayName + QLatin1Char(':') + QString::number(d.slaveAddress, 16);
    }
    std::cout.rdbuf(previous);
    const std::string aardvarkSilent = hvnsim::aardvarkControl("SILENT");
    hvnsim::aardvarkControl("SILENT off");
    hvn_aardvark_unload();
    qunsetenv(HVN_AARDVARK_LIB_ENV);

    int ft2232Transfers = 0;
    for (int address = HostAdapterScan::FirstProbeAddress; address <= HostAdapterScan::LastProbeAddress; ++address)
        ft2232Transfers += scripted_d2xx::transactionsTo(uint8_t(address));
    const QString log = QString::fromStdString(told.str());
    const QString notAnswering = QStringLiteral("! The host adapter %1-0 does not answer").arg(silent);
    QCOMPARE(log.count(notAnswering), 1);
    QCOMPARE(log.count(QStringLiteral("does not answer")), 1);
    if (silent == "FT2232") {
        QCOMPARE(ft2232Transfers, 1);
        QCOMPARE(devices, QStringList({"Aardvark-0:40", "Aardvark-0:46"}));
    } else {
        QCOMPARE(aardvarkSilent, std::string("OK 1"));
        QVERIFY(scripted_d2xx::transactionsTo(HostAdapterScan::LastProbeAddress) > 0);
        QVERIFY(devices.isEmpty());
    }
    QCOMPARE(openSlots(), 0);
}

// Child run: n FT2232 channels with a refused library (so that nothing is probed), one
// scan, then the number of adapters counted and listed.
static int scanFtdiChannels(int argc, char **argv, int n)
{
    QApplication app(argc, argv);
    scripted_d2xx::Installed d2xx;
    listChannels(n);
    scripted_d2xx::state().library_version = DV_FTD2XX_BAD_LIBRARY_VERSION;
    ModalAnswerer boxes;
    HostAdapterScan scan(QStringLiteral("0.9.41"), QStringLiteral("HVN_GUI"), 1, true);
    std::cout << "adapters " << scan.adapterCount << " listed " << scan.adapters.size() << std::endl;
    return 0;
}

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--scan-ftdi-channels") == 0)
        return scanFtdiChannels(argc, argv, std::atoi(argv[2]));
    QApplication app(argc, argv);
    TestShellAdapters test;
    return QTest::qExec(&test, argc, argv);
}

// The plain page, placed for a chip the build has no page of, reads the chip's identification
// texts: on an adapter fallen silent since the scan that costs one transfer, names the adapter
// once and shows no text the adapter did not bring.
void TestShellAdapters::silentAdapterCostsThePlainPageOneTransfer()
{
    qputenv(HVN_AARDVARK_LIB_ENV, hvnsim::SimLauncher::aardvarkStandinPath().c_str());
    qputenv("HVN_SIM_AA_BOARD", "QP7140@0x40");
    hvn_aardvark_unload();
    QCOMPARE(hvn_aardvark_load_status(), int(AA_OK));
    scripted_d2xx::Installed d2xx;
    listChannels(0);
    QCOMPARE(hvnsim::aardvarkControl("SILENT off"), std::string("OK"));

    MainWindow *w = windowtest::newMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTreeWidgetItem *row = shelltree::deviceRow(w, QStringLiteral("40"));
    QVERIFY(row);
    w->textBrowser_log->clear();

    QCOMPARE(hvnsim::aardvarkControl("SILENT on"), std::string("OK"));
    w->treeWidget->scrollToItem(row);
    QTest::mouseClick(w->treeWidget->viewport(), Qt::LeftButton, {}, w->treeWidget->visualItemRect(row).center());
    const std::string calls = hvnsim::aardvarkControl("SILENT");
    hvnsim::aardvarkControl("SILENT off");

    QVERIFY(w->devicePlaced);
    auto page = dynamic_cast<PlainDevicePage *>(w->devicePage);
    QVERIFY(page);
    QCOMPARE(calls, std::string("OK 1"));
    QCOMPARE(QStringList({page->readManufacturer, page->readModel, page->readRevision}),
             QStringList({QString(), QString(), QString()}));
    const QString log = w->textBrowser_log->toPlainText();
    QCOMPARE(log.count(QStringLiteral("! The host adapter Aardvark-0 does not answer")), 1);

    closeWindow(w);
    hvn_aardvark_unload();
    qunsetenv(HVN_AARDVARK_LIB_ENV);
}

#include "tst_shell_adapters.moc"
