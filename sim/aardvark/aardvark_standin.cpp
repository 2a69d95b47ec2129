// A stand-in for Total Phase's Aardvark shared library, for tests: one adapter on port 0 whose
// I2C bus carries the simulated chips in-process, and whose MISO and MOSI inputs carry the
// chips' alert and power-good lines (the virtual adapter has no way to report those).
//
// The board comes from HVN_SIM_AA_BOARD (same form as the server's --board; empty gives the
// default board) when the library is first used. hvnsim_aa_control() takes the simulator's
// control lines, so a test can set operating points, raise faults and read the log.
#include "sim_board.h"
#include "sim_control.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr int kHandle = 1;
constexpr uint32_t kUniqueId = 2237000001u;
constexpr int kSizedRead = 0x10;
constexpr int kSizedReadExtra1 = 0x20;

struct Adapter {
    std::mutex lock;
    hvnsim::Board board;
    bool open = false;
    int bitrate = 100;
    int config = 0x02;
    // An adapter that has stopped answering (pulled out, or its USB link hung): every transfer
    // and line query fails as the vendor's library fails it then, and is counted.
    bool silent = false;
    long unanswered = 0;
    // The adapter's set-up calls in the order they came (open, close, configuration, pull-ups,
    // target power, bit rate, GPIO), so a test can check what a program sets up at open.
    std::mutex callsLock;
    std::vector<std::string> calls;
    Adapter()
    {
        std::string err;
        const char *layout = std::getenv("HVN_SIM_AA_BOARD");
        if (!board.configure(layout ? layout : "", &err))
            board.configure("", &err);
        const char *noise = std::getenv("HVN_SIM_AA_NOISE");
        if (noise)
            for (const auto &c : board.chips())
                c->op().noise = std::atoi(noise);
    }
};

Adapter &adapter()
{
    static Adapter a;
    return a;
}

bool valid(int h) { return h == kHandle && adapter().open; }

constexpr int kCommunicationError = -6;  // AA_COMMUNICATION_ERROR

// True (and counted) when the adapter is silent; call with the lock held.
bool unanswered(Adapter &a)
{
    if (!a.silent)
        return false;
    ++a.unanswered;
    return true;
}

void record(const char *format, ...) __attribute__((format(printf, 1, 2)));
void record(const char *format, ...)
{
    char text[96];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Adapter &a = adapter();
    std::lock_guard<std::mutex> g(a.callsLock);
    a.calls.push_back(text);
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) uint32_t c_version(void)
{
    // Software 5.00, serves callers from 5.00 on.
    return 0x05000500u;
}

__attribute__((visibility("default"))) int c_aa_find_devices_ext(int num_devices, uint16_t *devices, int num_ids,
                                                                 uint32_t *unique_ids)
{
    Adapter &a = adapter();
    std::lock_guard<std::mutex> g(a.lock);
    if (num_devices > 0 && devices)
        devices[0] = a.open ? uint16_t(0x8000) : 0;
    if (num_ids > 0 && unique_ids)
        unique_ids[0] = kUniqueId;
    return 1;
}

__attribute__((visibility("default"))) int c_aa_open(int port_number)
{
    record("aa_open(%d)", port_number);
    Adapter &a = adapter();
    std::lock_guard<std::mutex> g(a.lock);
    if (port_number != 0 || a.open)
        return -7;   // AA_UNABLE_TO_OPEN
    a.open = true;
    return kHandle;
}

__attribute__((visibility("default"))) int c_aa_close(int h)
{
    record("aa_close(%d)", h);
    Adapter &a = adapter();
    std::lock_guard<std::mutex> g(a.lock);
    if (!valid(h))
        return -9;   // AA_INVALID_HANDLE
    a.open = false;
    return 1;
}

__attribute__((visibility("default"))) int c_aa_port(int h) { return valid(h) ? 0 : -9; }

__attribute__((visibility("default"))) int c_aa_configure(int h, int config)
{
    record("aa_configure(%d, 0x%02x)", h, config);
    if (!valid(h))
        return -9;
    if (config != 0x80)
        adapter().config = config;
    return adapter().config;
}

__attribute__((visibility("default"))) int c_aa_i2c_pullup(int h, uint8_t mask)
{
    record("aa_i2c_pullup(%d, 0x%02x)", h, mask);
    return valid(h) ? (mask & 0x03) : -9;
}
__attribute__((visibility("default"))) int c_aa_gpio_pullup(int h, uint8_t mask)
{
    record("aa_gpio_pullup(%d, 0x%02x)", h, mask);
    return valid(h) ? 0 : -9;
}
__attribute__((visibility("default"))) int c_aa_target_power(int h, uint8_t mask)
{
    record("aa_target_power(%d, 0x%02x)", h, mask);
    return valid(h) ? (mask & 0x03) : -9;
}

__attribute__((visibility("default"))) int c_aa_i2c_bitrate(int h, int khz)
{
    record("aa_i2c_bitrate(%d, %d)", h, khz);
    if (!valid(h))
        return -9;
    if (khz > 0)
        adapter().bitrate = khz > 800 ? 800 : khz;
    return adapter().bitrate;
}

__attribute__((visibility("default"))) int c_aa_i2c_write_ext(int h, uint16_t addr, int flags, uint16_t n,
                                                              const uint8_t *data, uint16_t *written)
{
    if (written)
        *written = 0;
    Adapter &a = adapter();
    std::lock_guard<std::mutex> g(a.lock);
    if (!valid(h))
        return -9;
    if (unanswered(a))
        return kCommunicationError;
    if (n > 0 && !data)
        return -103;   // AA_I2C_WRITE_ERROR
    std::vector<uint8_t> reply;
    const uint32_t status = a.board.transfer(0, uint8_t(addr & 0x7F), data, n, false, reply);
    if (status == 0 && written)
        *written = n;
    return int(status & 0xFF);
}

__attribute__((visibility("default"))) int c_aa_i2c_read_ext(int h, uint16_t addr, int flags, uint16_t n,
                                                             uint8_t *data, uint16_t *nread)
{
    if (nread)
        *nread = 0;
    Adapter &a = adapter();
    std::lock_guard<std::mutex> g(a.lock);
    if (!valid(h))
        return -9;
    if (unanswered(a))
        return kCommunicationError;
    std::vector<uint8_t> reply;
    const uint32_t status = a.board.transfer(0, uint8_t(addr & 0x7F), nullptr, 0, true, reply);
    if ((status & 0xFF) != 0)
        return int(status & 0xFF);
    // A chip read without a command says nothing: the pulled-up bus reads 0xFF.
    if (data)
        std::memset(data, 0xFF, n);
    if (nread)
        *nread = n;
    return 0;
}

__attribute__((visibility("default"))) int c_aa_i2c_write_read(int h, uint16_t addr, int flags, uint16_t out_n,
                                                               const uint8_t *out, uint16_t *written, uint16_t in_n,
                                                               uint8_t *in, uint16_t *nread)
{
    if (written)
        *written = 0;
    if (nread)
        *nread = 0;
    Adapter &a = adapter();
    std::lock_guard<std::mutex> g(a.lock);
    if (!valid(h))
        return -9;
    if (unanswered(a))
        return kCommunicationError;
    if (out_n > 0 && !out)
        return -103;
    std::vector<uint8_t> reply;
    const uint32_t status = a.board.transfer(0, uint8_t(addr & 0x7F), out, out_n, in_n != 0, reply);
    if ((status & 0xFF) == 0 && written)
        *written = out_n;
    if (((status >> 8) & 0xFF) == 0 && in_n != 0 && in) {
        // A sized read takes the first byte as the count of bytes that follow (one more with
        // EXTRA1), never more than the caller's buffer holds.
        size_t take = reply.size();
        if ((flags & kSizedRead) && !reply.empty())
            take = std::min<size_t>(take, size_t(reply[0]) + 1 + ((flags & kSizedReadExtra1) ? 1 : 0));
        take = std::min<size_t>(take, in_n);
        std::memcpy(in, reply.data(), take);
        if (nread)
            *nread = uint16_t(take);
    }
    return int(status & 0xFFFF);
}

__attribute__((visibility("default"))) int c_aa_i2c_free_bus(int h)
{
    Adapter &a = adapter();
    std::lock_guard<std::mutex> g(a.lock);
    if (!valid(h))
        return -9;
    return a.silent ? kCommunicationError : -108;
}

__attribute__((visibility("default"))) const char *c_aa_status_string(int status)
{
    switch (status) {
    case 0: return "ok";
    case -1: return "unable to load library";
    case -2: return "unable to load USB driver";
    case -3: return "unable to load binding function";
    case -4: return "incompatible library version";
    case -5: return "incompatible device version";
    case -6: return "communication error";
    case -7: return "unable to open device";
    case -8: return "unable to close device";
    case -9: return "invalid device handle";
    case -10: return "configuration error";
    case -100: return "I2C not available";
    case -101: return "I2C not enabled";
    case -102: return "I2C read error";
    case -103: return "I2C write error";
    case -108: return "I2C bus already free";
    case -400: return "GPIO not available";
    default: return nullptr;
    }
}

__attribute__((visibility("default"))) int c_aa_gpio_get(int h)
{
    Adapter &a = adapter();
    std::lock_guard<std::mutex> g(a.lock);
    if (!valid(h))
        return -9;
    if (unanswered(a))
        return kCommunicationError;
    int error = 0;
    if (a.board.takeLineReadFault(&error))
        return error < 0 ? error : -400;  // GPIO not available
    // SMBALERT on MISO and power-good on MOSI, both open-drain and pulled up: high is quiet.
    return (a.board.alertLow() ? 0 : 0x04) | (a.board.powerGoodHigh() ? 0x10 : 0);
}

__attribute__((visibility("default"))) int c_aa_gpio_direction(int h, uint8_t mask)
{
    record("aa_gpio_direction(%d, 0x%02x)", h, mask);
    return valid(h) ? 0 : -9;
}
__attribute__((visibility("default"))) int c_aa_gpio_set(int h, uint8_t value)
{
    record("aa_gpio_set(%d, 0x%02x)", h, value);
    return valid(h) ? 0 : -9;
}

__attribute__((visibility("default"))) uint32_t c_aa_sleep_ms(uint32_t ms)
{
    timespec ts{time_t(ms / 1000), long(ms % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0) {
    }
    return ms;
}

// Test entry: runs one control line of the simulator (see sim/README.md) on this library's
// board. The reply lines are joined by '\n' into reply (cut to size). Returns 0 when the last
// line starts with OK, 1 otherwise. Some lines belong to the adapter itself: "CALLS" lists its
// recorded set-up calls, one a line, then "OK <count>"; "CALLS clear" forgets them. "CLOCK hold"
// stops the chips' clock where it is, so that only ADVANCE moves it (a test counts energy
// samples exactly, however long its own steps take); "CLOCK run" lets it run again. "SILENT on"
// makes the adapter stop answering (every transfer and line query fails with
// AA_COMMUNICATION_ERROR) and starts counting those calls, "SILENT off" makes it answer again,
// and "SILENT" gives "OK <count>" of the calls left unanswered since the last "SILENT on".
__attribute__((visibility("default"))) int hvnsim_aa_control(const char *line, char *reply, int size)
{
    Adapter &a = adapter();
    std::vector<std::string> lines;
    const std::string text = line ? line : "";
    if (text == "CALLS" || text == "CALLS clear") {
        std::lock_guard<std::mutex> g(a.callsLock);
        if (text == "CALLS")
            lines = a.calls;
        else
            a.calls.clear();
        // (No std::to_string here: its digit table is a unique symbol, which would keep this
        // library from unloading, and tests reload it with another board.)
        char ok[32];
        std::snprintf(ok, sizeof ok, "OK %zu", a.calls.size());
        lines.push_back(text == "CALLS" ? ok : "OK");
    } else if (text == "CLOCK hold" || text == "CLOCK run") {
        std::lock_guard<std::mutex> g(a.lock);
        if (text == "CLOCK hold") {
            const double now = hvnsim::steadySeconds();
            a.board.setClock([now] { return now; });
        } else {
            a.board.setClock(hvnsim::Clock());
        }
        lines.push_back("OK");
    } else if (text == "SILENT" || text == "SILENT on" || text == "SILENT off") {
        std::lock_guard<std::mutex> g(a.lock);
        if (text == "SILENT on") {
            a.silent = true;
            a.unanswered = 0;
        } else if (text == "SILENT off") {
            a.silent = false;
        }
        char ok[32];
        std::snprintf(ok, sizeof ok, "OK %ld", a.unanswered);
        lines.push_back(text == "SILENT" ? ok : "OK");
    } else {
        std::lock_guard<std::mutex> g(a.lock);
        lines = hvnsim::runControl(a.board, text);
    }
    std::string all;
    for (const std::string &l : lines)
        all += (all.empty() ? "" : "\n") + l;
    if (reply && size > 0) {
        const size_t n = std::min(all.size(), size_t(size - 1));
        std::memcpy(reply, all.data(), n);
        reply[n] = '\0';
    }
    return !lines.empty() && lines.back().compare(0, 2, "OK") == 0 ? 0 : 1;
}

} // extern "C"
