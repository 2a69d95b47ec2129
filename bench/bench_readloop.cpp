// The telemetry read loop as a user runs it: the main window the program builds (its style and
// the rules it sets on the application included) against the chip simulator, a QP7140, a QP7310
// and a QP7410 placed from the device tree in turn, reading at the fastest interval the
// plotting-speed dialog allows. For each chip:
//   - read ticks per second against the rate asked;
//   - CPU time per tick (the whole program: GUI thread and traffic-pipe reader) with the
//     traffic-log dock hidden and shown, against the floor of the same tick's bus
//     transactions made through the bus library alone, without the page: paced at the rate
//     asked, in a window beside each of the page's, and back to back;
//   - what the event log told of the read rate reached, with the dock hidden and shown;
//   - resident memory after 100000 and after 200000 reads, the reads made as fast as the loop
//     goes (the read timer at 0 ms) with the dock hidden;
// and, with the QP7310's and the QP7410's series full after that run, one plot tick of the
// page drawing 100000 samples on two plots against the bare Qwt floor of the first-generation
// plot benchmark. Uses virtual port 0, on the base port scripts/bench.sh gives the benchmarks.
//
// Options: --reads N (default 200000; memory is compared at N/2 and N), --windows N (default 7;
// the windows of each kind, the dock hidden, the dock shown, in each rate measurement), --seconds
// S (default 2; the length of one window).
#include "DecimatingPlotCurve.h"
#include "MainWindow.h"
#include "ModalAnswerer.h"
#include "ShellTreeSupport.h"
#include "bare_qwt_floor.h"
#include "chipPages.h"
#include "hvn_1st_gen_hotSwap.h"
#include "hvn_2nd_gen_common.h"
#include "hvn_telemetry_plots.h"
#include "monitor/QP7310StackedWidget.h"
#include "pmbusTrafficLog.h"
#include "programStart.h"
#include "sim_launcher.h"

#include <PMBusLib.h>
#include <PMBus_packet_lib_IO.h>

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>

#include <qwt_plot_curve.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <malloc.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

const QSize frameSize(1280, 800);

// The main window takes over standard output for its console dock, so the figures go to a copy
// of the descriptor made before the program starts.
FILE *out = stdout;

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double residentMegabytes()
{
    long pages = 0, resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double heapInUseMegabytes()
{
    return double(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

// Runs the event loop for that long.
void runFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until done() holds, looking every 100 ms.
void runUntil(const std::function<bool()> &done)
{
    while (!done())
        runFor(100);
}

// The median of the values; 0 for none.
double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

// What a read loop, the page's or the floor's, did in one measured window.
struct LoopWindow
{
    long ticks = 0;
    double cpuSeconds = 0;
    double wallSeconds = 0;

    double cpuMsPerTick() const { return ticks > 0 ? cpuSeconds * 1000.0 / double(ticks) : 0; }
};

// What one chip's run measured. The CPU figures of the page and of the paced floor are the
// median window's; a ratio against the paced floor is the median of the windows' ratios, each
// window against the floor measured beside it, with the lowest and the highest of them.
struct ChipFigures
{
    QString model;
    int transactionsPerTick = 0;
    double askedPerSecond = 0;
    int windows = 0;                    // of each kind: the dock hidden, the dock shown
    double ticksPerSecond[2] = {0, 0};  // dock hidden, dock shown, over all their windows
    QStringList rateTold[2];           // the event log's lines on the read rate reached
    double cpuMsPerTick[2] = {0, 0};
    double floorCpuMsPerTick = 0;     // at the rate asked, on the program's event loop
    double floorRatio[2] = {0, 0};
    double floorRatioLowest[2] = {0, 0};
    double floorRatioHighest[2] = {0, 0};
    double backToBackCpuMsPerTick = 0;  // the same transactions in a tight loop, caches hot
    double floorWallMsPerTick = 0;
    long memoryReads[2] = {0, 0};
    double residentMb[2] = {0, 0};
    double heapMb[2] = {0, 0};
};

// The bus transactions one read tick makes on the chip, as the simulator logged them.
std::vector<hvnsim::Transaction> oneTicksTransactions(hvnsim::SimLauncher &sim, int address,
                                                      const std::function<void()> &tick)
{
    sim.clearLog();
    tick();
    std::vector<hvnsim::Transaction> out;
    for (const hvnsim::Transaction &t : sim.transactions())
        if (t.address == address && !t.written.empty())
            out.push_back(t);
    return out;
}

// The same transaction made again through the library.
void replay(PMBusDeviceHandle handle, const hvnsim::Transaction &t)
{
    int status = 0;
    const uint8_t command = t.written[0];
    if (t.read) {
        if (t.reply.size() == 1)
            PMBusReadByte(&status, handle, command);
        else if (t.reply.size() == 2)
            PMBusReadWord(&status, handle, command);
        else
            PMBusBlockRead(&status, handle, command);
    } else if (t.written.size() == 1) {
        PMBusSendByte(&status, handle, command);
    } else if (t.written.size() == 2) {
        PMBusWriteByte(&status, handle, command, t.written[1]);
    } else if (t.written.size() == 3) {
        PMBusWriteWord(&status, handle, command, uint16_t(t.written[1] | (t.written[2] << 8)));
    } else {
        PMBusBlockWrite(&status, handle, command, int(t.written.size()) - 2, t.written.data() + 2);
    }
}

// The floor: the tick's transactions through the library on a slot of its own whose trace goes
// nowhere, without the page. The slot's trace knows the chip, as the placed device's does, so
// that it writes the same lines (without it the chip's own commands trace their request only).
// Measured two ways: paced like the read tick (a timer at the interval asked, on the same event
// loop, the page stopped), which is what the bus alone costs the program at that rate; and back
// to back in a tight loop, the least the transactions can cost.
class Floor
{
public:
    Floor(std::vector<hvnsim::Transaction> tick, int address, const QString &model) : tick(std::move(tick))
    {
        trace = open("/dev/null", O_WRONLY);
        int status = 0;
        handle = PMBusOpen(&status, trace, PMBusHostAdapter_VIRTUAL, 0, 400000, uint8_t(address));
        if (handle < 0)
            std::fprintf(stderr, "bench_readloop: the floor's slot did not open\n");
        else if (PMBusSetTraceDevice(nullptr, handle, model.toLatin1().constData()) != 0)
            std::fprintf(stderr, "bench_readloop: the floor's trace does not know the %s\n", qPrintable(model));
        for (int i = 0; handle >= 0 && i < 200; ++i)  // warm up
            replayTick();
    }
    ~Floor()
    {
        if (handle >= 0)
            PMBusClose(nullptr, handle);
        close(trace);
    }
    bool ok() const { return handle >= 0; }

    // Ticks paced at the interval for a window of that length.
    LoopWindow paced(int intervalMs, int milliseconds)
    {
        long made = 0;
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(intervalMs);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            replayTick();
            ++made;
        });
        timer.start();
        runFor(200);  // settle
        LoopWindow measured;
        const long made0 = made;
        const double cpu0 = cpuSeconds();
        QElapsedTimer wall;
        wall.start();
        runFor(milliseconds);
        measured.ticks = made - made0;
        measured.cpuSeconds = cpuSeconds() - cpu0;
        measured.wallSeconds = double(wall.nsecsElapsed()) / 1e9;
        return measured;
    }

    void backToBack(ChipFigures &figures)
    {
        const int iterations = 3000;
        QElapsedTimer wall;
        wall.start();
        const double cpu0 = cpuSeconds();
        for (int i = 0; i < iterations; ++i)
            replayTick();
        figures.backToBackCpuMsPerTick = (cpuSeconds() - cpu0) * 1000.0 / iterations;
        figures.floorWallMsPerTick = double(wall.nsecsElapsed()) / 1e6 / iterations;
    }

private:
    void replayTick()
    {
        for (const hvnsim::Transaction &t : tick)
            replay(handle, t);
    }

    std::vector<hvnsim::Transaction> tick;
    int trace = -1;
    PMBusDeviceHandle handle = -1;
};

void showTrafficDock(MainWindow &w, bool shown)
{
    pmbusTrafficLog *dock = w.dockWidget_pmbusTrafficLog;
    dock->setVisible(shown);
    if (shown)
        dock->raise();
    runFor(200);
    if (dock->isVisible() != shown)
        std::fprintf(stderr, "bench_readloop: the traffic dock is not %s\n", shown ? "shown" : "hidden");
}

// The event log's lines on the read rate reached, from that block on.
QStringList rateToldSince(MainWindow &w, int fromBlock)
{
    QStringList told;
    for (QTextBlock b = w.textBrowser_log->document()->findBlockByNumber(fromBlock); b.isValid(); b = b.next())
        if (b.text().contains(QLatin1String("read rate reached")))
            told << b.text();
    return told;
}

// Starts the page reading, lets it settle, measures it for that long and stops it; ticks is
// the page's tick counter.
LoopWindow readFor(MainWindow &w, const long &ticks, int settleMs, int milliseconds)
{
    w.actionApplyConfig->trigger();
    runFor(settleMs);
    LoopWindow measured;
    const long t0 = ticks;
    const double cpu0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    runFor(milliseconds);
    measured.ticks = ticks - t0;
    measured.cpuSeconds = cpuSeconds() - cpu0;
    measured.wallSeconds = double(wall.nsecsElapsed()) / 1e9;
    w.actionStop->trigger();
    runFor(200);
    return measured;
}

template <class Page>
void measureChip(MainWindow &w, hvnsim::SimLauncher &sim, Page *page, int address, long reads, int windows,
                 int seconds, ChipFigures &figures, const std::function<void(Page *)> &withFullSeries)
{
    long ticks = 0;
    QObject::connect(&page->readTimer, &QTimer::timeout, [&ticks] { ++ticks; });

    // The fastest interval the plotting-speed dialog offers; plot interval and depth as a
    // new page has them.
    const int fastest = page->plottingForm.spinBox_samplingRate->minimum();
    page->readIntervalMs = fastest;
    figures.askedPerSecond = 1000.0 / fastest;

    showTrafficDock(w, false);
    const std::vector<hvnsim::Transaction> tick = oneTicksTransactions(sim, address, [page] { page->runDLL(); });
    figures.transactionsPerTick = int(tick.size());
    Floor floor(tick, address, figures.model);

    // The page's windows, the dock hidden and shown in turns, each between two windows of the
    // paced floor, and each judged against those two: on a shared machine the cost of a system
    // call drifts by a third within a minute, which windows far apart would read as the ratio.
    // A single window is still at the mercy of the others on the machine (a compiler that
    // takes the core for a second of it), so the figure is the median window's.
    const int window = seconds * 1000;
    figures.windows = windows;
    std::vector<LoopWindow> floors, pages[2];
    if (floor.ok())
        floors.push_back(floor.paced(fastest, window));
    for (int round = 0; round < windows; ++round) {
        for (int shown = 0; shown < 2; ++shown) {
            showTrafficDock(w, shown);
            const int told = w.textBrowser_log->document()->blockCount();
            pages[shown].push_back(readFor(w, ticks, shown ? 1000 : 300, window));
            figures.rateTold[shown] += rateToldSince(w, told);
            if (floor.ok())
                floors.push_back(floor.paced(fastest, window));
        }
    }
    showTrafficDock(w, false);

    std::vector<double> floorCpu;
    for (const LoopWindow &f : floors)
        floorCpu.push_back(f.cpuMsPerTick());
    figures.floorCpuMsPerTick = median(floorCpu);
    for (int shown = 0; shown < 2; ++shown) {
        long made = 0;
        double wall = 0;
        std::vector<double> cpu, ratios;
        for (size_t i = 0; i < pages[shown].size(); ++i) {
            const LoopWindow &p = pages[shown][i];
            made += p.ticks;
            wall += p.wallSeconds;
            cpu.push_back(p.cpuMsPerTick());
            // The floor windows before and after this one: the page's windows alternate with
            // the floor's, the dock hidden first in each round.
            const size_t before = 2 * i + size_t(shown);
            if (before + 1 < floors.size()) {
                const LoopWindow &a = floors[before], &b = floors[before + 1];
                const long floorTicks = a.ticks + b.ticks;
                if (floorTicks > 0 && p.ticks > 0)
                    ratios.push_back(p.cpuMsPerTick() / ((a.cpuSeconds + b.cpuSeconds) * 1000.0 / double(floorTicks)));
            }
        }
        figures.ticksPerSecond[shown] = wall > 0 ? double(made) / wall : 0;
        figures.cpuMsPerTick[shown] = median(cpu);
        figures.floorRatio[shown] = median(ratios);
        if (!ratios.empty()) {
            figures.floorRatioLowest[shown] = *std::min_element(ratios.begin(), ratios.end());
            figures.floorRatioHighest[shown] = *std::max_element(ratios.begin(), ratios.end());
        }
    }
    if (floor.ok())
        floor.backToBack(figures);

    // Memory: reads as fast as the loop goes, the dock hidden, as one long run.
    page->readIntervalMs = 0;
    const long start = ticks;
    figures.memoryReads[0] = reads / 2;
    figures.memoryReads[1] = reads;
    w.actionApplyConfig->trigger();
    for (int i = 0; i < 2; ++i) {
        runUntil([&] { return ticks - start >= figures.memoryReads[i]; });
        figures.residentMb[i] = residentMegabytes();
        figures.heapMb[i] = heapInUseMegabytes();
        std::fprintf(stderr, "bench_readloop: %s after %ld reads: resident %.1f MB, heap in use %.1f MB\n",
                     qPrintable(figures.model), ticks - start, figures.residentMb[i], figures.heapMb[i]);
    }
    // Paused, the series stay full for the plot tick; pause greys out the stop action, so the
    // stop is called as the page's own slot.
    w.actionPause->trigger();
    if (withFullSeries)
        withFullSeries(page);
    page->stopReadBoard();
    page->readIntervalMs = fastest;
}

// One plot tick of a page with its series full: VIN and IIN on two plots, all 100000 samples
// plotted, rendered offscreen like the floor.
struct PlotFigures
{
    QString model;
    double tickMs = 0;
    double floorMs[2] = {0, 0};  // stock QwtPlotCurve, DecimatingPlotCurve
    size_t samples = 0;
};

template <class Tick>
double medianMs(Tick tick, int runs)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        tick();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

template <class Page>
void measurePlotTick(Page *page, const SampleSeries &vin, const SampleSeries &iin, PlotFigures &figures)
{
    figures.samples = vin.size();
    for (QCheckBox *box : page->template findChildren<QCheckBox *>())
        if (box->objectName().startsWith(QLatin1String("checkBox_plt_")))
            box->setChecked(false);
    page->checkBox_plt_vin->setChecked(true);
    page->checkBox_plt_iin->setChecked(true);
    page->plotDepth = -int(PageTelemetrySeries::MaxSamples);
    page->pltMonitor(false);
    hvn_telemetry_plots *plots = page->telemetryPlots;
    if (!plots || !page->groupBox_telemetryLogging->isVisible()) {
        std::fprintf(stderr, "bench_readloop: the %s plots are not shown\n", qPrintable(figures.model));
        return;
    }
    plots->resize(frameSize);
    QImage image(frameSize, QImage::Format_ARGB32_Premultiplied);
    auto tick = [&] {
        page->plotData();
        image.fill(Qt::white);
        QPainter painter(&image);
        plots->render(&painter);
    };
    for (int i = 0; i < 3; ++i)
        tick();
    figures.tickMs = medianMs(tick, 21);

    const std::vector<double> top(vin.begin(), vin.end());
    const std::vector<double> bottom(iin.begin(), iin.end());
    BareQwtFloor<QwtPlotCurve> stock(top, bottom, frameSize);
    BareQwtFloor<DecimatingPlotCurve> decimating(top, bottom, frameSize);
    stock.tick();
    decimating.tick();
    figures.floorMs[0] = medianMs([&] { stock.tick(); }, 21);
    figures.floorMs[1] = medianMs([&] { decimating.tick(); }, 21);
}

template <class Page>
Page *place(MainWindow &w, const QString &address)
{
    ModalAnswerer boxes;
    QTreeWidgetItem *row = shelltree::deviceRow(&w, address);
    if (!row)
        return nullptr;
    w.placeDevices(row);
    runFor(300);
    return dynamic_cast<Page *>(w.devicePage);
}

void unplace(MainWindow &w)
{
    ModalAnswerer boxes;
    w.unplaceDevice();
    runFor(300);
}

void report(const ChipFigures &f)
{
    std::fprintf(out, "%s (%d bus transactions per read tick, %.0f reads/s asked)\n", qPrintable(f.model),
                f.transactionsPerTick, f.askedPerSecond);
    const char *const dock[2] = {"hidden", "shown"};
    for (int i = 0; i < 2; ++i)
        std::fprintf(out, "  traffic dock %-6s: %.1f read ticks/s = %.1f %% of the rate asked (target >= 95 %%); "
                    "CPU %.3f ms per tick (median window)\n",
                    dock[i], f.ticksPerSecond[i], 100.0 * f.ticksPerSecond[i] / f.askedPerSecond, f.cpuMsPerTick[i]);
    for (int i = 0; i < 2; ++i)
        std::fprintf(out, "  event log on the read rate, dock %s: %s\n", dock[i],
                     f.rateTold[i].isEmpty() ? "nothing" : qPrintable(f.rateTold[i].join(QLatin1String(" | "))));
    std::fprintf(out, "  floor (the tick's transactions through the library alone, no page): CPU %.3f ms per tick "
                "at the rate asked; back to back %.3f ms CPU (wall %.3f ms)\n",
                f.floorCpuMsPerTick, f.backToBackCpuMsPerTick, f.floorWallMsPerTick);
    if (f.floorRatio[0] > 0 && f.floorRatio[1] > 0)
        std::fprintf(out, "  CPU per tick against the floor at the rate asked, the median of %d windows each against "
                    "the floor beside it: dock hidden %.2f (windows %.2f to %.2f; target <= 2.00), dock shown %.2f "
                    "(windows %.2f to %.2f; target <= 3.00)\n",
                    f.windows, f.floorRatio[0], f.floorRatioLowest[0], f.floorRatioHighest[0], f.floorRatio[1],
                    f.floorRatioLowest[1], f.floorRatioHighest[1]);
    if (f.backToBackCpuMsPerTick > 0)
        std::fprintf(out, "  CPU per tick against the back-to-back floor: dock hidden %.2f, dock shown %.2f\n",
                    f.cpuMsPerTick[0] / f.backToBackCpuMsPerTick, f.cpuMsPerTick[1] / f.backToBackCpuMsPerTick);
    std::fprintf(out, "  resident memory: %.1f MB after %ld reads, %.1f MB after %ld reads: %+.2f MB "
                "(target within +-2 MB); heap in use %.1f -> %.1f MB\n",
                f.residentMb[0], f.memoryReads[0], f.residentMb[1], f.memoryReads[1], f.residentMb[1] - f.residentMb[0],
                f.heapMb[0], f.heapMb[1]);
}

// Every chip's figures and the plot ticks', printed; the status is 1 when a chip was not placed.
int measure(MainWindow &w, hvnsim::SimLauncher &sim, long reads, int windows, int seconds)
{
    // The program gives its window three quarters of the screen, and the offscreen screen is a
    // small one (800 by 600): the window gets the size it has on a common desktop.
    w.resize(1400, 900);
    runFor(300);

    int status = 0;
    std::vector<ChipFigures> chips;
    PlotFigures plots[2];
    plots[0].model = QStringLiteral("QP7310");
    plots[1].model = QStringLiteral("QP7410");

    if (auto page = place<hvn_1st_gen_hotSwap>(w, QStringLiteral("40"))) {
        ChipFigures f;
        f.model = QStringLiteral("QP7140");
        measureChip<hvn_1st_gen_hotSwap>(w, sim, page, 0x40, reads, windows, seconds, f, nullptr);
        chips.push_back(f);
        unplace(w);
    } else {
        std::fprintf(stderr, "bench_readloop: the QP7140 was not placed\n");
        status = 1;
    }

    if (auto page = place<QP7310StackedWidget>(w, QStringLiteral("44"))) {
        ChipFigures f;
        f.model = QStringLiteral("QP7310");
        measureChip<QP7310StackedWidget>(w, sim, page, 0x44, reads, windows, seconds, f,
                                         [&plots](QP7310StackedWidget *p) {
                                             measurePlotTick(p, p->vinSeries, p->iinSeries, plots[0]);
                                         });
        chips.push_back(f);
        unplace(w);
    } else {
        std::fprintf(stderr, "bench_readloop: the QP7310 was not placed\n");
        status = 1;
    }

    if (auto page = place<hvn_2nd_gen_common>(w, QStringLiteral("46"))) {
        ChipFigures f;
        f.model = QStringLiteral("QP7410");
        measureChip<hvn_2nd_gen_common>(w, sim, page, 0x46, reads, windows, seconds, f,
                                        [&plots](hvn_2nd_gen_common *p) {
                                            measurePlotTick(p, p->series[PageTelemetrySeries::Vin],
                                                            p->series[PageTelemetrySeries::Iin], plots[1]);
                                        });
        chips.push_back(f);
        unplace(w);
    } else {
        std::fprintf(stderr, "bench_readloop: the QP7410 was not placed\n");
        status = 1;
    }

    for (const ChipFigures &f : chips)
        report(f);
    for (const PlotFigures &plot : plots) {
        if (plot.tickMs <= 0)
            continue;
        std::fprintf(out, "%s plot tick with full series (%zu samples on each of two plots): %.2f ms\n",
                     qPrintable(plot.model), plot.samples, plot.tickMs);
        const char *const names[2] = {"BM_BareQwtFloor<QwtPlotCurve>", "BM_BareQwtFloor<DecimatingPlotCurve>"};
        for (int i = 0; i < 2; ++i)
            if (plot.floorMs[i] > 0)
                std::fprintf(out, "  against %s %.2f ms: ratio %.2f (target <= 1.20)\n", names[i], plot.floorMs[i],
                            plot.tickMs / plot.floorMs[i]);
    }

    return status;
}

} // namespace

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);

    long reads = 200000;
    int windows = 7;
    int seconds = 2;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--reads") == 0)
            reads = std::max(2L, std::atol(argv[i + 1]));
        else if (std::strcmp(argv[i], "--windows") == 0)
            windows = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--seconds") == 0)
            seconds = std::max(1, std::atoi(argv[i + 1]));
    }

    if (FILE *copy = fdopen(dup(STDOUT_FILENO), "w"))
        out = copy;

    hvnsim::SimLauncher sim;
    sim.options().ports = {0};
    sim.options().board = "QP7140@0x40,QP7310@0x44,QP7410@0x46";
    std::string error;
    if (!sim.start(&error)) {
        std::fprintf(stderr, "bench_readloop: the simulator did not start: %s\n", error.c_str());
        return 1;
    }

    // Started as the program starts, with the chip pages it hands the window; the measurements
    // take the place of its event loop.
    const int status = runProgram(argc, argv, &chipPageClassFor, [&](MainWindow &w) {
        return measure(w, sim, reads, windows, seconds);
    });
    std::fflush(out);
    sim.stop();
    return status;
}
