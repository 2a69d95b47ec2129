// A simulated I2C bus: the chips on it, the faults a test injects, and the transaction log.
#pragma once

#include "sim_chip.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hvnsim {

// Seconds on a monotonic clock. The simulator reads time only through one of these (energy
// accumulation, replies held back by a delay), so a test can hold time still or move it on.
using Clock = std::function<double()>;
double steadySeconds();   // the default: the process's steady clock

// One fault a test arms for the next requests that match it.
struct Injection {
    enum Kind {
        NackAddress,   // the address is not acknowledged
        NackCommand,   // the command byte is not acknowledged
        Status,        // the reply carries this status instead
        BadCount,      // a block reply's byte count is replaced by value
        Short,         // the reply data are cut to value bytes
        Excess,        // value extra bytes follow the reply data
        Close,         // the connection closes after value bytes of the reply
        Delay,         // the reply is held back value milliseconds
        NackData,      // a data byte after the command is not acknowledged
        NackRead,      // the address after the repeated start of a read is not acknowledged
        LineRead,      // the adapter's read of the alert and power-good lines fails with value
        Reset,         // the chip power-cycles (as RESET) just before it takes the request
    };
    Kind kind = NackAddress;
    int address = -1;   // -1 any
    int command = -1;   // -1 any
    int remaining = 1;  // requests still to hit; -1 without end
    int value = 0;
};

bool injectionKindFromName(const std::string &name, Injection::Kind *out);

// What the wire layer must still do to a reply after the bus answered.
struct WireEffects {
    int closeAfter = -1;   // bytes of the reply to send before closing, -1 none
    int delayMs = 0;
};

struct LogEntry {
    uint64_t seq = 0;
    int port = 0;
    uint8_t address = 0;
    bool read = false;
    std::vector<uint8_t> written;
    uint32_t status = 0;
    std::vector<uint8_t> reply;
};

class Board {
public:
    Board();

    // Board description: entries "MODEL@ADDR[:rev]" separated by commas; empty gives the default board.
    bool configure(const std::string &layout, std::string *error);
    static std::string defaultLayout();

    void setSeed(uint32_t seed) { m_seed = seed; }
    ChipModel *chip(uint8_t address);
    const std::vector<std::unique_ptr<ChipModel>> &chips() const { return m_chips; }

    // The bus transfer with injections applied and logged. port only labels the log entry.
    uint32_t transfer(int port, uint8_t address, const uint8_t *w, size_t wlen, bool readRequested,
                      std::vector<uint8_t> &reply, WireEffects *wire = nullptr);

    void inject(const Injection &inj) { m_injections.push_back(inj); }
    // An armed failure of the adapter's line read, taken; its value is the error to answer.
    // The lines belong to the whole bus: an address or command given with it never matches.
    bool takeLineReadFault(int *value) { return take(Injection::LineRead, 0, -1, value); }
    void clearInjections() { m_injections.clear(); }

    const std::deque<LogEntry> &log() const { return m_log; }
    void clearLog() { m_log.clear(); }
    void setLogLimit(size_t n) { m_logLimit = n; }
    static std::string formatEntry(const LogEntry &e);

    // Seconds on the chips' clock: the monotonic clock plus whatever a test advanced.
    double now() const;
    void advance(double seconds) { m_offset += seconds; }
    // Replaces the monotonic clock (empty: the steady clock). Chips keep the times they took
    // from the clock before, so a clock of a test's own is set before configure().
    void setClock(Clock clock) { m_clock = std::move(clock); }

    // Wired-AND lines: low when any chip pulls them low.
    bool alertLow() const;
    bool powerGoodHigh() const;

private:
    bool take(Injection::Kind kind, uint8_t address, int command, int *value);

    std::vector<std::unique_ptr<ChipModel>> m_chips;
    std::vector<Injection> m_injections;
    std::deque<LogEntry> m_log;
    size_t m_logLimit = 100000;
    uint64_t m_seq = 0;
    uint32_t m_seed = 1;
    double m_offset = 0.0;
    Clock m_clock;
};

} // namespace hvnsim
