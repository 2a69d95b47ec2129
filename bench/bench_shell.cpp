// How long the window takes from construction to a filled device tree on the default
// simulator board, and how the scan of one virtual port compares with its floor: the
// 114 probe requests sent as bare round trips over a plain loopback socket to the same
// simulator. Uses virtual port 0, on the base port scripts/bench.sh gives the benchmarks.
#include "HostAdapterScan.h"
#include "MainWindow.h"
#include "sim_launcher.h"

#include <PMBusLib.h>

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

hvnsim::SimLauncher *g_sim = nullptr;

// Keeps the scan's " detected at address: " lines out of the figures.
class QuietStdout
{
public:
    QuietStdout() : old(std::cout.rdbuf(sink.rdbuf())) {}
    ~QuietStdout() { std::cout.rdbuf(old); }

private:
    std::ostringstream sink;
    std::streambuf *old;
};

bool readFully(int fd, uint8_t *p, size_t n)
{
    while (n > 0) {
        const ssize_t got = recv(fd, p, n, 0);
        if (got <= 0)
            return false;
        p += got;
        n -= size_t(got);
    }
    return true;
}

// One probe as the virtual adapter frames it (size, request type, address with the
// write bit, no payload) and its reply (size, status, data).
bool rawProbe(int fd, int address)
{
    const uint16_t size = 3;
    const uint16_t addr = uint16_t(address << 1);
    const uint8_t request[5] = {uint8_t(size >> 8), uint8_t(size), 0, uint8_t(addr >> 8), uint8_t(addr)};
    if (send(fd, request, sizeof request, 0) != ssize_t(sizeof request))
        return false;
    uint8_t head[6];
    if (!readFully(fd, head, sizeof head))
        return false;
    const int dataLength = ((head[0] << 8) | head[1]) - 4;
    std::vector<uint8_t> data(size_t(std::max(dataLength, 0)));
    return data.empty() || readFully(fd, data.data(), data.size());
}

int connectLoopback(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(uint16_t(port));
    sa.sin_addr.s_addr = inet_addr("127.0.0.1");
    if (connect(fd, reinterpret_cast<sockaddr *>(&sa), sizeof sa) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

const int ProbesPerScan = HostAdapterScan::LastProbeAddress - HostAdapterScan::FirstProbeAddress + 1;

double floorOnceMs()
{
    const int fd = connectLoopback(g_sim->tcpPort());
    if (fd < 0)
        return -1;
    const auto t0 = std::chrono::steady_clock::now();
    for (int a = HostAdapterScan::FirstProbeAddress; a <= HostAdapterScan::LastProbeAddress; ++a)
        rawProbe(fd, a);
    const auto t1 = std::chrono::steady_clock::now();
    close(fd);
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

double scanOnceMs(HostAdapterScan &scan)
{
    PMBusAdapterInfo port{};
    port.kind = PMBusHostAdapter_VIRTUAL;
    port.port = 0;
    scan.adapterCount = 1;
    scan.probe = true;
    QuietStdout quiet;
    const auto t0 = std::chrono::steady_clock::now();
    scan.scanDevices(&port, HostAdapterScan::IdentifyMfrTexts);
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

void BM_ProbeFloor(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(floorOnceMs());
    state.counters["probes"] = ProbesPerScan;
}
BENCHMARK(BM_ProbeFloor)->Unit(benchmark::kMillisecond);

void BM_ScanOneVirtualPort(benchmark::State &state)
{
    QuietStdout quiet;
    HostAdapterScan scan(QStringLiteral("0.9.41"), QStringLiteral("HVN_GUI"), 0, false);
    int devices = 0;
    for (auto _ : state) {
        scanOnceMs(scan);
        devices = scan.adapters.isEmpty() ? 0 : scan.adapters.first().devices.size();
    }
    state.counters["devices"] = devices;
}
BENCHMARK(BM_ScanOneVirtualPort)->Unit(benchmark::kMillisecond);

void BM_StartToDeviceTree(benchmark::State &state)
{
    int rows = 0;
    for (auto _ : state) {
        auto w = new MainWindow(qApp, nullptr, QStringLiteral("0.9.41"), QStringLiteral("HVN_GUI"));
        state.PauseTiming();
        rows = w->detectedDeviceItems.size();
        delete w;
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_StartToDeviceTree)->Unit(benchmark::kMillisecond);

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);

    hvnsim::SimLauncher sim;
    sim.options().ports = {0};
    std::string error;
    if (!sim.start(&error)) {
        std::fprintf(stderr, "bench_shell: the simulator did not start: %s\n", error.c_str());
        return 1;
    }
    g_sim = &sim;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    // The figures the target is stated in, measured side by side in this run.
    std::vector<double> floors, scans;
    {
        QuietStdout quiet;
        HostAdapterScan scan(QStringLiteral("0.9.41"), QStringLiteral("HVN_GUI"), 0, false);
        for (int i = 0; i < 15; ++i) {
            floors.push_back(floorOnceMs());
            scans.push_back(scanOnceMs(scan));
        }
    }
    const double floorMs = median(floors);
    const double scanMs = median(scans);
    std::printf("scan of one virtual port: %.2f ms (median of %zu), floor (%d bare probe round trips): %.2f ms, "
                "ratio %.2f (target <= 2.00)\n",
                scanMs, scans.size(), ProbesPerScan, floorMs, floorMs > 0 ? scanMs / floorMs : 0.0);
    sim.stop();
    return 0;
}
