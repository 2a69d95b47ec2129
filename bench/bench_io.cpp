// What one PMBus word read costs the program: through the bus library and the virtual adapter
// to the chip simulator, against the floor of a bare loopback TCP exchange of the same sizes
// (a 6-byte request, an 8-byte reply) with a peer that does no work at all.
#include "PMBus_packet_lib_IO.h"
#include "vi2c_server.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <thread>

namespace {

const int kSimPort = 19;    // virtual port of the simulator (TCP 2099)
const int kFloorPort = 18;  // the bare peer (TCP 2098)
const uint8_t kDevice = 0x41;

void BM_LibraryWordRead(benchmark::State &state)
{
    hvnsim::ServerOptions options;
    options.ports = {kSimPort};
    options.controlPort = -1;
    hvnsim::Server server;
    std::string error;
    if (!server.open(options, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    server.board().setLogLimit(1024);
    std::thread loop([&server] { server.run(); });

    // The trace line of every transaction is written, as in the program; here to nowhere.
    const int trace = open("/dev/null", O_WRONLY);
    int status = 0;
    const int handle = PMBusOpen(&status, trace, PMBusHostAdapter_VIRTUAL, kSimPort, 400000, kDevice);
    if (handle < 0) {
        state.SkipWithError("PMBusOpen failed");
    } else {
        for (auto _ : state) {
            benchmark::DoNotOptimize(PMBusReadWord(&status, handle, 0x88));  // READ_VIN
            if (status != 0) {
                state.SkipWithError("read failed");
                break;
            }
        }
        PMBusClose(nullptr, handle);
    }
    close(trace);
    server.requestStop();
    loop.join();
}

// The same exchange with nothing behind either end: read 6 bytes, answer 8.
void BM_RawLoopbackRoundTrip(benchmark::State &state)
{
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    const int one = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(hvnsim::basePortFromEnvironment() + kFloorPort));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || listen(listener, 1) != 0) {
        close(listener);
        state.SkipWithError("bind failed");
        return;
    }
    std::thread peer([listener] {
        const int fd = accept(listener, nullptr, nullptr);
        const uint8_t reply[8] = {0x00, 0x06, 0, 0, 0, 0, 0x34, 0x12};
        uint8_t request[6];
        for (;;) {
            size_t got = 0;
            while (got < sizeof request) {
                const ssize_t n = recv(fd, request + got, sizeof request - got, 0);
                if (n <= 0) {
                    close(fd);
                    return;
                }
                got += size_t(n);
            }
            if (send(fd, reply, sizeof reply, 0) != ssize_t(sizeof reply))
                break;
        }
        close(fd);
    });

    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        state.SkipWithError("connect failed");
    } else {
        const uint8_t request[6] = {0x00, 0x04, 0x00, 0x00, kDevice << 1 | 1, 0x88};
        uint8_t reply[8];
        for (auto _ : state) {
            if (send(fd, request, sizeof request, 0) != ssize_t(sizeof request)) {
                state.SkipWithError("send failed");
                break;
            }
            size_t got = 0;
            while (got < sizeof reply) {
                const ssize_t n = recv(fd, reply + got, sizeof reply - got, 0);
                if (n <= 0)
                    break;
                got += size_t(n);
            }
            benchmark::DoNotOptimize(reply);
        }
    }
    close(fd);
    peer.join();
    close(listener);
}

// Prints the usual table and keeps each benchmark's real time per iteration for the ratio.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (!run.error_occurred && run.iterations > 0)
                times[run.benchmark_name()] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
    std::map<std::string, double> times;
};

} // namespace

BENCHMARK(BM_LibraryWordRead)->UseRealTime();
BENCHMARK(BM_RawLoopbackRoundTrip)->UseRealTime();

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // With --benchmark_repetitions the medians are compared, else the single runs.
    auto pick = [&reporter](const std::string &name) {
        auto it = reporter.times.find(name + "_median");
        return it != reporter.times.end() ? it : reporter.times.find(name);
    };
    const auto library = pick("BM_LibraryWordRead/real_time");
    const auto floor = pick("BM_RawLoopbackRoundTrip/real_time");
    if (library != reporter.times.end() && floor != reporter.times.end() && floor->second > 0) {
        std::printf("word read through the library and simulator: %.2f us, bare round trip: %.2f us, "
                    "ratio %.2f (target 1.5 or less)\n",
                    library->second * 1e6, floor->second * 1e6, library->second / floor->second);
    }
    benchmark::Shutdown();
    return 0;
}
