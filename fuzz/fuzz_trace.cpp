// Fuzz target: the traffic trace decoder over arbitrary transactions. A device (or none) is
// picked, then each step is one write or write-then-read with bytes straight from the input,
// every flag combination, and lengths from 0 to well past a block.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "PMBus_trace.h"
#include "fuzz_input.h"

namespace {
const char *const kChips[] = {nullptr,  "QP7140", "QP7140I", "QP7240", "QP7250", "QP7310",
                              "QP7320", "QP7410", "QP7420",  "QP7630", "QP714",  "QP7140 "};
int nullFd()
{
    static int fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
    return fd;
}
}  // namespace

extern "C" int HVN_FUZZ_ENTRY(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const uint8_t pick = in.byte();
    const char *chip = kChips[pick % (sizeof kChips / sizeof kChips[0])];
    PMBusTrafficDecoder *decoder = PMBusTraceCreate(1, (pick & 0x80) ? chip : nullptr, nullFd());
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
    }
    PMBusTraceClose(decoder, 1);
    return 0;
}
