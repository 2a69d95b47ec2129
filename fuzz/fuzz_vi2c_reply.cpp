// Fuzz target: the virtual adapter's reply handling. The input is everything a misbehaving
// server sends back (any sizes, statuses, lengths, early hang-up); the adapter makes a few
// transactions against it with read buffers exactly as long as asked, so a reply written past
// the buffer, or data handed back that never arrived, shows at once.
#include <cstdint>
#include <cstring>
#include <memory>

#include "fake_server.h"
#include "fuzz_input.h"
#include "vI2C.h"

extern "C" int HVN_FUZZ_ENTRY(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    // Up to four transactions: read length (0 = a plain write), buffer given or not.
    struct Call {
        uint16_t read_length;
        bool buffer;
        bool raw_read;
    } calls[4];
    const uint8_t shape = in.byte();
    const int ncalls = 1 + (shape & 3);
    for (int i = 0; i < ncalls; ++i) {
        const uint8_t b = in.byte();
        calls[i].read_length = uint16_t(b % 33 == 32 ? 256 : b % 33);
        calls[i].buffer = (b & 0x40) == 0;
        calls[i].raw_read = (b & 0xC0) == 0xC0 && (shape & 0x80);
    }

    FakeServer server;
    if (!server.ok())
        return 0;
    size_t n = 0;
    const uint8_t *reply = in.rest(&n);
    server.play(reply, n);
    server.hangUp();

    const uint8_t request[3] = {0x9A, 0x01, 0x02};
    for (int i = 0; i < ncalls; ++i) {
        const uint16_t len = calls[i].read_length;
        std::unique_ptr<uint8_t[]> buffer(len ? new uint8_t[len] : nullptr);
        if (len)
            std::memset(buffer.get(), 0xA5, len);
        uint16_t written = 0xFFFF, read = 0xFFFF;
        if (calls[i].raw_read) {
            vI2C_read_ext(server.clientFd(), 0x40, 0, len, buffer.get(), &read);
            if (read > len)
                __builtin_trap();
            continue;
        }
        const int status = vI2C_write_read(server.clientFd(), 0x40, 0, sizeof request, request, &written, len,
                                           calls[i].buffer ? buffer.get() : nullptr, &read);
        // The driver never claims more than the caller's buffer holds, nor data it was not given.
        if (read > len || (!calls[i].buffer && read != 0))
            __builtin_trap();
        // Nothing lands in the buffer past the bytes it says it read.
        for (uint16_t k = read; calls[i].buffer && k < len; ++k)
            if (buffer[k] != 0xA5)
                __builtin_trap();
        if (status < 0)
            break;  // the connection is gone: every later call would fail the same way
    }
    return 0;
}
