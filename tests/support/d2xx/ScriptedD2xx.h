// A stand-in FT2232 behind the D2XX-shaped layer: it records every byte the driver writes and
// every call it makes, and answers reads from a script, so MPSSE streams can be checked exactly.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/d2xx.h"

namespace scripted_d2xx {

struct ListedDevice {
    uint32_t flags = 0;
    // FT_DEVICE_2232H, or FT_DEVICE_2232C for an FT2232D; the open device reports it too.
    uint32_t type = FT_DEVICE_2232H;
    uint32_t id = FT_ID_FT2232;
    uint32_t location_id = 0x11;
    std::string serial = "FT12345A";
    std::string description = "Dual RS232-HS A";
};

struct State {
    uint32_t library_version = 0x30215;
    uint32_t driver_version = 0x20A1C;
    std::vector<ListedDevice> devices{ListedDevice()};

    // Each FT_Write with bytes takes the next answer (if any) into the receive queue: the bytes
    // the device clocks back in for that command stream.
    std::deque<std::vector<uint8_t>> answers;
    // When set, FT_Write reports only this many bytes written (and still succeeds).
    long short_write = -1;
    // A device that never answers: writes are taken, nothing ever comes back, and each queue
    // poll takes a millisecond, as one on libftdi does (a USB read that times out).
    bool never_answers = false;
    // The stand-in's clock in milliseconds, which the driver measures its waits on while the
    // stand-in is installed: it moves only when a call takes time (a queue poll of a device that
    // never answers, a sleep), never with the wall clock.
    int64_t clock_ms = 0;
    // A chip that answers everything: each FT_Write without a scripted answer gets as many
    // bytes back as its command stream clocks in, all 0 (every acknowledge given, every data
    // byte 0).
    bool answer_all = false;
    // The device behind the pins: when set, each FT_Write's answer is what it returns for the
    // bytes written (what the MPSSE clocks in from the bus), in place of the scripted answers.
    std::function<std::vector<uint8_t>(const std::vector<uint8_t> &)> pins;
    // Calls, by name ("Write", "Purge", ...), that return the given status instead of working.
    std::map<std::string, FT_STATUS> failing;

    // What happened.
    std::vector<std::vector<uint8_t>> writes;  // one entry per FT_Write
    std::vector<std::string> calls;            // "Open(0)", "SetBitMode(0,2)", ...
    std::vector<uint32_t> sleeps;
    std::vector<uint32_t> reads_asked;         // length of every FT_Read
    std::vector<uint8_t> rx;                   // receive queue
    int open_handles = 0;
    int opened = -1;                           // list index of the last channel opened
    int queue_polls = 0;
};

State &state();

// The writes so far that address the 7-bit address: each is one I2C transaction (or one burst
// of them) sent to the adapter; freeing the bus addresses nobody.
int transactionsTo(uint8_t address);
const D2xxBackend *backend();

// Installs the stand-in with a fresh state for the lifetime of the object.
class Installed {
public:
    Installed();
    ~Installed();
    Installed(const Installed &) = delete;
    Installed &operator=(const Installed &) = delete;

private:
    const D2xxBackend *previous_;
};

// What a test of the bus library's FT2232 slots works on: the stand-in installed, and a pipe
// for the slots' traffic log (the library writes to trace[1]; trace[0] reads without blocking).
// Taken down, it first closes every device slot still open, while the stand-in still answers
// the driver's closing calls, then puts the previous layer back and closes the pipe.
class SlotBench {
public:
    SlotBench();
    ~SlotBench();
    SlotBench(const SlotBench &) = delete;
    SlotBench &operator=(const SlotBench &) = delete;

    // False when the pipe could not be made.
    bool tracing() const { return tracing_; }

    int trace[2] = {-1, -1};

private:
    std::unique_ptr<Installed> installed_;
    bool tracing_ = false;
};

}  // namespace scripted_d2xx
