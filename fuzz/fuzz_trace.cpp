// Fuzz target: the traffic trace decoder over arbitrary transactions. A device (or none) is
// picked, then each step is one write or write-then-read with bytes straight from the input,
// every flag combination, and lengths from 0 to well past a block. Every line the decoder
// writes is checked: one write per line, printable text ending in a newline, and never longer
// than its line buffer.
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "PMBus_trace.h"
#include "fuzz_input.h"

namespace {
const char *const kChips[] = {nullptr,  "QP7140", "QP7140I", "QP7240", "QP7250", "QP7310",
                              "QP7320", "QP7410", "QP7420",  "QP7630", "QP714",  "QP7140 "};
void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// A datagram socket pair keeps the decoder's writes apart, one datagram per line.
struct LineSink {
    int fds[2] = {-1, -1};
    LineSink()
    {
        if (socketpair(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0, fds) != 0)
            fds[0] = fds[1] = -1;
        int size = 1 << 20;
        setsockopt(fds[0], SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
        setsockopt(fds[1], SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    }
    int writeFd() const { return fds[0]; }
    // Reads back and checks every line written since the last call.
    void checkLines() const
    {
        char line[4096];
        for (;;) {
            const ssize_t n = recv(fds[1], line, sizeof line, MSG_DONTWAIT);
            if (n <= 0)
                return;
            check(n < 1152);
            check(line[n - 1] == '\n');
            for (ssize_t i = 0; i + 1 < n; ++i)
                check(line[i] >= 0x20 && line[i] <= 0x7E);
        }
    }
};

const LineSink &sink()
{
    static LineSink s;
    return s;
}
}  // namespace

extern "C" int HVN_FUZZ_ENTRY(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const uint8_t pick = in.byte();
    const char *chip = kChips[pick % (sizeof kChips / sizeof kChips[0])];
    PMBusTrafficDecoder *decoder = PMBusTraceCreate(1, (pick & 0x80) ? chip : nullptr, sink().writeFd());
    if (!decoder)
        return 0;
    if (!(pick & 0x80) && (pick & 0x40)) {
        // A name set later, possibly twice, possibly one no chip has.
        size_t n = 0;
        const uint8_t *p = in.take(in.byte() % 16, &n);
        std::string name(reinterpret_cast<const char *>(p), n);
        PMBusTraceSetDevice(decoder, chip ? chip : name.c_str());
        PMBusTraceSetDevice(decoder, name.c_str());
    }

    while (!in.empty()) {
        const uint8_t op = in.byte();
        const uint8_t address = in.byte();
        const int ack = op & 1, stop = (op >> 1) & 1, pec = (op >> 2) & 1;
        const char *label = (op & 0x08) ? "2013-05-07 14:03:21.250" : nullptr;
        const char *suffix = (op & 0x10) ? " x" : nullptr;
        // Lengths up to 300: longer than any packet, so the line limits are reached.
        const size_t want_write = (in.byte() | (op & 0x20) << 3) % 301;
        size_t got_write = 0;
        const uint8_t *wbytes = in.take(want_write, &got_write);
        if (op & 0x40) {
            const size_t want_read = (in.byte() | (op & 0x80) << 1) % 301;
            size_t got_read = 0;
            const uint8_t *rbytes = in.take(want_read, &got_read);
            PMBusTraceRead(decoder, address, int(got_write), got_write ? wbytes : nullptr, int(got_read),
                           got_read ? rbytes : nullptr, label, suffix, ack, stop, pec);
        } else {
            PMBusTraceWrite(decoder, address, int(got_write), got_write ? wbytes : nullptr, label, suffix, ack,
                            stop, pec);
        }
        sink().checkLines();
    }
    PMBusTraceClose(decoder, 1);
    return 0;
}
