// The simulator must never be what a benchmark of the program measures: one request should
// cost a few microseconds of CPU at most.
#include "sim_board.h"
#include "vi2c_server.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Times board.transfer alone, without socket or framing: w holds the bytes written to address
// 0x41, and read asks for data back. The board and the reply vector are made before the loop, so
// their set-up is not timed.
void transferOne(benchmark::State &state, std::vector<uint8_t> w, bool read)
{
    hvnsim::Board board;
    board.setLogLimit(1024);
    std::vector<uint8_t> reply;
    for (auto _ : state) {
        const uint32_t status = board.transfer(0, 0x41, w.data(), w.size(), read, reply);
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(reply.data());
    }
}

void BM_ChipWordRead(benchmark::State &state) { transferOne(state, {0x88}, true); }
void BM_ChipTelemetryBlock(benchmark::State &state) { transferOne(state, {0xDA}, true); }
void BM_ChipModelText(benchmark::State &state) { transferOne(state, {0x9A}, true); }
void BM_ChipWordWrite(benchmark::State &state) { transferOne(state, {0x57, 0x00, 0x0E}, false); }

void BM_FramedRequest(benchmark::State &state)
{
    hvnsim::Board board;
    board.setLogLimit(1024);
    // The size 0x0004 counts what follows it: request type 0, two address bytes and the command
    // 0xDA. The address byte is 0x41 << 1 | 1 = 0x83, where the low bit marks a read.
    const uint8_t req[] = {0x00, 0x04, 0x00, 0x00, 0x41 << 1 | 1, 0xDA};
    std::string out;
    for (auto _ : state) {
        out.clear();
        hvnsim::WireEffects wire;
        benchmark::DoNotOptimize(hvnsim::processRequest(board, 0, req, sizeof req, out, &wire));
        benchmark::DoNotOptimize(out.data());
    }
}

// A whole request and reply over loopback TCP to the server running in a thread. The time
// includes both ends' system calls; the server's share of CPU is a fraction of it.
void BM_LoopbackRoundTrip(benchmark::State &state)
{
    hvnsim::ServerOptions o;
    o.ports = {59};
    o.controlPort = -1;
    hvnsim::Server server;
    std::string error;
    if (!server.open(o, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    server.board().setLogLimit(1024);
    std::thread loop([&server] { server.run(); });
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(server.tcpPorts().front()));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int one = 1;
    // Without this, Nagle's algorithm may hold a small request back until earlier data is
    // acknowledged, and that wait would be timed.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
        state.SkipWithError("connect failed");
    } else {
        const uint8_t req[] = {0x00, 0x04, 0x00, 0x00, 0x41 << 1 | 1, 0x88};
        uint8_t buf[64];
        for (auto _ : state) {
            if (send(fd, req, sizeof req, 0) != ssize_t(sizeof req)) {
                state.SkipWithError("send failed");
                break;
            }
            size_t got = 0;
            // TCP may deliver the reply in pieces. A word read answers with 8 bytes: 2 of size, 4
            // of status and 2 of data.
            while (got < 8) {
                const ssize_t n = recv(fd, buf + got, sizeof buf - got, 0);
                if (n <= 0)
                    break;
                got += size_t(n);
            }
            benchmark::DoNotOptimize(buf);
        }
    }
    close(fd);
    // The connect and send failures come through here too: the loop must be told to stop before
    // join, and destroying a thread that was not joined ends the program.
    server.requestStop();
    loop.join();
}

} // namespace

BENCHMARK(BM_ChipWordRead);
BENCHMARK(BM_ChipTelemetryBlock);
BENCHMARK(BM_ChipModelText);
BENCHMARK(BM_ChipWordWrite);
BENCHMARK(BM_FramedRequest);
// The server works in another thread, so the wall clock is used instead of this thread's CPU time.
BENCHMARK(BM_LoopbackRoundTrip)->UseRealTime();

BENCHMARK_MAIN();
