// The bench a chip-page test works on: the simulator with the test's own ports and board, the
// main window, the device slot and record the page reads, and the page itself. A test class
// takes it as a second base next to QObject and keeps what is its own (ports, board, how it
// builds and checks a page). Tests using it link the simulator launcher.
#pragma once

#include "DetectedDevice.h"
#include "PageTelemetrySeries.h"
#include "PageTestSupport.h"
#include "RecordingCommonPage.h"
#include "RecordingHotSwapPage.h"
#include "groupBoxAvgTelemetry.h"
#include "aardvark.h"
#include "chipPages.h"
#include "hvn_1st_gen_hotSwap.h"
#include "sim_launcher.h"

#include <PMBusLib.h>

#include <QComboBox>
#include <QPalette>
#include <QSplitter>
#include <QString>
#include <QtTest>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pagetest {

// The slot a page reads, as the shell opens it: a placed device's on its adapter at its
// address, the design tool's on the adapter without a bus at address 0. Negative when the
// slot does not open.
inline PMBusDeviceHandle openSlot(bool placed, int port, int address,
                                  PMBusHostAdapterKind kind = PMBusHostAdapter_VIRTUAL)
{
    return placed ? PMBusOpen(nullptr, 2, kind, port, 400000, uint8_t(address))
                  : PMBusOpen(nullptr, 2, PMBusHostAdapter_DUMMY, 0, 400000, 0);
}

// The control draws its text in the colour of a disabled one while it is enabled: shown unread.
inline bool greyedText(const QWidget *control)
{
    const QPalette palette = control->palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText})
        if (palette.color(QPalette::Active, role) != palette.color(QPalette::Disabled, role))
            return false;
    return control->isEnabled();
}

// One chip of a test board, reached through the test's own virtual port.
struct ChipOnBus
{
    const char *model;
    int port;
    int address;
};

// The system monitor chips of the monitor page tests' board.
const char *const monitorBoard = "QP7310@0x44,QP7320@0x45";

// The data rows of a test run on both monitor chips: column "chip", the chip's place in the
// test's chip table (the QP7310 first, as on the board).
inline void addMonitorChipRows()
{
    QTest::addColumn<int>("chip");
    QTest::newRow("QP7310") << 0;
    QTest::newRow("QP7320") << 1;
}

// The stand-in Aardvark library in place of the real one, with its own simulated board: the
// one adapter through which a test sees the alert line. It stays loaded until unload(), which
// belongs after the device opened on it is closed.
class StandInAardvark
{
public:
    // exactReadings: the stand-in's readings free of noise.
    void load(const char *board, bool exactReadings = false)
    {
        // Through Qt's lock (qputenv, qunsetenv): QTest's watchdog thread reads the environment
        // as a test function starts, and a bare setenv may move it under that read.
        qputenv(HVN_AARDVARK_LIB_ENV, hvnsim::SimLauncher::aardvarkStandinPath().c_str());
        qputenv("HVN_SIM_AA_BOARD", board);
        if (exactReadings)
            qputenv("HVN_SIM_AA_NOISE", "0");
        hvn_aardvark_unload();
        loaded = true;
    }

    void unload()
    {
        if (!loaded)
            return;
        qunsetenv(HVN_AARDVARK_LIB_ENV);
        qunsetenv("HVN_SIM_AA_BOARD");
        qunsetenv("HVN_SIM_AA_NOISE");
        hvn_aardvark_unload();
        loaded = false;
    }

private:
    bool loaded = false;
};

template <class Page>
class PageBench
{
protected:
    // For initTestCase: the simulator on the test's own ports with its board; noise 0 makes
    // every reading exact, -1 leaves the simulator's own.
    void startSimulator(std::vector<int> ports, const std::string &board, int noise = -1)
    {
        sim.options().ports = std::move(ports);
        sim.options().board = board;
        sim.options().noise = noise;
        std::string error;
        QVERIFY2(sim.start(&error), error.c_str());
    }

    // For init of a hot-swap page test: the board's chips as they power up (their configuration
    // preset cleared, as the simulator starts them), no injected faults, an empty log,
    // coefficients loaded afresh by the next page, and a new window (shown: laid out and on
    // screen).
    void resetHotSwapBench(bool shown = true)
    {
        QVERIFY(sim.ok("RESET"));
        QVERIFY(sim.ok("CLEARFAULTS"));
        QVERIFY(sim.clearInjections());
        QVERIFY(sim.clearLog());
        hvn_1st_gen_hotSwap::coeffInfoFirstLoad = true;
        if (shown)
            openWindow();
        else
            w = windowtest::newMainWindow(false);
    }

    // A new main window, laid out and on screen.
    void openWindow()
    {
        w = windowtest::newMainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }

    // Takes the open slot (false when it did not open), describes the device of model on it
    // and readies the window for its page as the shell does: placed or the design tool alone,
    // on a fresh central splitter.
    bool useSlot(PMBusDeviceHandle slot, const QString &model, bool placed, int address)
    {
        handle = slot;
        if (handle < 0)
            return false;
        record = DetectedDevice();
        record.model = model;
        record.slaveAddress = placed ? quint16(address) : 0;
        record.PMBusDeviceHandle = handle;
        w->devicePlaced = placed;
        w->recreateCentralSplitter();
        return true;
    }

    bool openDevice(const QString &model, bool placed, int port, int address,
                    PMBusHostAdapterKind kind = PMBusHostAdapter_VIRTUAL)
    {
        return useSlot(openSlot(placed, port, address, kind), model, placed, address);
    }

    // The page of the record's model, built as the shell builds it; the test keeps it.
    Page *construct()
    {
        const DevicePageClass *pageClass = chipPageClassFor(record.model);
        return pageClass ? qobject_cast<Page *>(pageClass->build(&record, w, w->centralWidgetSplitter)) : nullptr;
    }

    // The framework's own test pages on the record's device: the hot-swap page or the page on
    // the common base.
    hvn_1st_gen_common *constructTestPage(bool hotSwap)
    {
        if (hotSwap)
            return new RecordingHotSwapPage(&record, w, w->centralWidgetSplitter);
        return new RecordingCommonPage(&record, w, w->centralWidgetSplitter);
    }

    // For cleanup: page, device and window go, in that order.
    void closeBench() { closePage(page, handle, w); }

    // The page and the window as a running read loop leaves them, before a stop; the timers
    // are long enough never to fire during a test.
    void seemReading()
    {
        page->readTimer.start(100000);
        page->plotTimer.start(100000);
        w->actionApplyConfig->setEnabled(false);
        w->actionPause->setEnabled(true);
        w->actionStop->setEnabled(true);
        w->actionTelemetry_data->setEnabled(false);
    }

    hvnsim::SimLauncher sim;
    MainWindow *w = nullptr;
    Page *page = nullptr;
    PMBusDeviceHandle handle = -1;
    DetectedDevice record;
};

// Every series of a page holding `count` values of its own: series s reads s * 1000, s * 1000 + 1, ...
inline void fillSeries(PageTelemetrySeries &series, int count)
{
    for (int s = 0; s < PageTelemetrySeries::Count; ++s) {
        series[s].clear();
        for (int i = 0; i < count; ++i)
            series[s].push_back(s * 1000.0 + i);
    }
}

// What a chip at `address` saw on the bus: the command codes of its transactions in order (only
// those `keep` accepts, when given), and every command that wrote more than its command byte
// (a read writes only that), whatever `keep` says.
struct BusUse
{
    QList<int> commands;
    QList<int> writes;  // commands that were writes or send-bytes
};

inline BusUse busUse(const std::vector<hvnsim::Transaction> &log, int address,
                     const std::function<bool(int)> &keep = {})
{
    BusUse use;
    for (const hvnsim::Transaction &t : log) {
        if (t.address != address || t.written.empty())
            continue;
        if (!keep || keep(t.written[0]))
            use.commands << t.written[0];
        if (!t.read)
            use.writes << t.written[0];
    }
    return use;
}

// The averaging setting of a placed first-generation page: the register page and the dock
// first show the count the chip holds, then each count chosen in either box reaches the chip
// as its base-2 logarithm, in one write, and the other box shows the same count.
inline void checkSampleCountsReachTheChip(hvn_1st_gen_common *page, hvnsim::SimLauncher &sim, int address)
{
    const std::string get = "GET 0x" + QString::number(address, 16).toStdString() + " 0xDB";
    const auto chipCount = [&] {
        const std::string reply = sim.command(get);
        return reply.compare(0, 3, "OK ") == 0 ? 1u << std::stoul(reply.substr(3), nullptr, 16) : 0u;
    };
    QComboBox *dock = page->deviceConfigDock->comboBox_numOfSamples;
    QComboBox *registerPage = page->groupBox_registerPage_averagedTelemetry->comboBox_SAMPLES_FOR_AVERAGE;
    QCOMPARE(dock->count(), 13);
    QCOMPARE(registerPage->count(), 13);

    const QString held = QString::number(chipCount());
    QCOMPARE(dock->currentText(), held);
    QCOMPARE(registerPage->currentText(), held);

    for (QComboBox *chosen : {dock, registerPage}) {
        QComboBox *other = chosen == dock ? registerPage : dock;
        for (int i = 0; i < chosen->count(); ++i) {
            if (chosen->currentIndex() == i)
                chosen->setCurrentIndex((i + 1) % chosen->count());
            QVERIFY(sim.clearLog());
            {
                CoutCapture quiet;
                chosen->setCurrentIndex(i);
            }
            const QString count = chosen->itemText(i);
            const QString where = chosen->objectName() + QStringLiteral(" \"") + count + QLatin1Char('"');
            QVERIFY2(other->currentText() == count, qPrintable(where + QStringLiteral(": other box shows ") +
                                                               other->currentText()));
            int writes = 0;
            for (const hvnsim::Transaction &t : sim.transactions())
                writes += (!t.read && t.address == address && !t.written.empty() && t.written[0] == 0xDB) ? 1 : 0;
            QVERIFY2(writes == 1, qPrintable(where + QStringLiteral(": writes ") + QString::number(writes)));
            QVERIFY2(QString::number(chipCount()) == count,
                     qPrintable(where + QStringLiteral(": chip averages ") + QString::number(chipCount())));
        }
    }
}

} // namespace pagetest
