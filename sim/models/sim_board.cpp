// The simulated bus: routes transfers to the chips and applies injected faults.
#include "sim_board.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace hvnsim {

namespace {
// Builds the chips from a layout string and passes each transfer to the chip at its address, with
// armed injections changing the outcome. transfer() asks take() for one kind after another: some
// kinds keep the chip from seeing the request, others alter the status or reply it gave, and the
// result is logged as the caller sees it. Resets and transfers share the clock in now(). The name
// table is indexed by Injection::Kind, so its order must follow the enum.
const char *const kKindNames[] = {"nack_addr", "nack_cmd", "status", "bad_count", "short",
                                  "excess", "close", "delay", "nack_data", "nack_read",
                                  "line_read", "reset"};
}

// The position of the match becomes the kind: "status" sits at index 2 and gives
// Injection::Status. An unknown name leaves *out untouched.
bool injectionKindFromName(const std::string &name, Injection::Kind *out)
{
    for (size_t i = 0; i < sizeof kKindNames / sizeof kKindNames[0]; ++i)
        if (name == kKindNames[i]) {
            *out = Injection::Kind(i);
            return true;
        }
    return false;
}

Board::Board()
{
    // The empty layout selects defaultLayout(). These chips are seeded from the initial m_seed, so
    // a later setSeed() takes effect at the next configure().
    std::string err;
    configure(std::string(), &err);
}

std::string Board::defaultLayout()
{
    // Every model at its own address; the QP7140 sends its texts byte-reversed, as early silicon does.
    return "QP7140@0x40:rev,QP7140I@0x41,QP7240@0x42,QP7250@0x43,"
           "QP7310@0x44,QP7320@0x45,QP7410@0x46,QP7420@0x47";
}

bool Board::configure(const std::string &layoutIn, std::string *error)
{
    const std::string layout = layoutIn.empty() ? defaultLayout() : layoutIn;
    std::vector<std::unique_ptr<ChipModel>> chips;
    std::stringstream ss(layout);
    std::string item;
    uint32_t n = 0;
    while (std::getline(ss, item, ',')) {
        // Doubled or trailing commas are skipped; a layout of just "," gives a board without
        // chips.
        if (item.empty())
            continue;
        const size_t at = item.find('@');
        if (at == std::string::npos) {
            if (error) *error = "missing @address in '" + item + "'";
            return false;
        }
        const std::string model = item.substr(0, at);
        std::string rest = item.substr(at + 1);
        bool rev = false;
        const size_t colon = rest.find(':');
        if (colon != std::string::npos) {
            const std::string flag = rest.substr(colon + 1);
            if (flag != "rev") {
                if (error) *error = "unknown flag '" + flag + "'";
                return false;
            }
            rev = true;
            rest = rest.substr(0, colon);
        }
        const ChipProfile *p = findProfile(model);
        char *end = nullptr;
        // Base 0 accepts "0x40" and "64" alike, and reads a leading zero as octal, so "010" is
        // address 8.
        const long addr = std::strtol(rest.c_str(), &end, 0);
        if (!p) {
            if (error) *error = "unknown model '" + model + "'";
            return false;
        }
        // The range is checked on the long, before the cast to uint8_t, so 0x140 is refused
        // instead of wrapping to 0x40.
        if (rest.empty() || *end || addr < 0x03 || addr > 0x77) {
            if (error) *error = "bad address '" + rest + "'";
            return false;
        }
        for (const auto &c : chips)
            if (c->address() == addr) {
                if (error) *error = "address " + rest + " used twice";
                return false;
            }
        // Consecutive seeds give the chips separate noise sequences that repeat for the same seed
        // and layout.
        chips.emplace_back(new ChipModel(*p, uint8_t(addr), rev, m_seed + n++));
    }
    // The new chips replace the old ones only after the whole layout has parsed, so an error keeps
    // the previous board. Pointers obtained from chip() end here.
    m_chips = std::move(chips);
    // The chip constructor resets at time 0; without this second reset the first energy reading
    // would cover the clock's whole past.
    const double t = now();
    for (auto &c : m_chips)
        c->reset(t);
    return true;
}

ChipModel *Board::chip(uint8_t address)
{
    for (auto &c : m_chips)
        if (c->address() == address)
            return c.get();
    return nullptr;
}

double steadySeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double Board::now() const
{
    return (m_clock ? m_clock() : steadySeconds()) + m_offset;
}

// The oldest matching injection wins. A transfer without bytes has command -1, so it matches only
// injections that leave the command open.
bool Board::take(Injection::Kind kind, uint8_t address, int command, int *value)
{
    for (size_t i = 0; i < m_injections.size(); ++i) {
        Injection &inj = m_injections[i];
        if (inj.kind != kind)
            continue;
        if (inj.address >= 0 && inj.address != address)
            continue;
        if (inj.command >= 0 && inj.command != command)
            continue;
        if (value)
            *value = inj.value;
        // A count of 2 hits twice and is then erased. Zero and negative counts are not decremented
        // and stay armed. The value is copied out first because erasing invalidates inj.
        if (inj.remaining > 0 && --inj.remaining == 0)
            m_injections.erase(m_injections.begin() + long(i));
        return true;
    }
    return false;
}

uint32_t Board::transfer(int port, uint8_t address, const uint8_t *w, size_t wlen, bool readRequested,
                         std::vector<uint8_t> &reply, WireEffects *wire)
{
    reply.clear();
    const int command = wlen > 0 ? w[0] : -1;
    uint32_t status;
    int value = 0;
    ChipModel *c = chip(address);
    // A power cycle that lands between two transfers of the program's, at the very point a test
    // names: the chip answers this request from its power-up state.
    if (c && take(Injection::Reset, address, command, nullptr))
        c->powerCycle(now());
    if (!c || take(Injection::NackAddress, address, command, nullptr)) {
        // For a read, the low status byte reports the write phase and the next byte the read
        // phase; a write uses the low byte alone.
        status = readRequested ? (I2C_SLA_NACK | (I2C_SLA_NACK << 8)) : I2C_SLA_NACK;
    } else if (wlen > 0 && take(Injection::NackCommand, address, command, nullptr)) {
        status = readRequested ? (I2C_DATA_NACK | (I2C_DATA_NACK << 8)) : I2C_DATA_NACK;
    } else if (wlen > 1 && take(Injection::NackData, address, command, nullptr)) {
        // The chip stops taking bytes: the write phase fails, and the read never starts.
        status = readRequested ? (I2C_DATA_NACK | (I2C_DATA_NACK << 8)) : I2C_DATA_NACK;
    } else if (readRequested && take(Injection::NackRead, address, command, nullptr)) {
        // The write went through; the read address after the repeated start was refused.
        status = I2C_SLA_NACK << 8;
    } else {
        status = c->transfer(w, wlen, readRequested, reply, now());
        // The order matters when several are armed: a 13-byte block with BadCount 20, Short 5 and
        // Excess 2 starts with 20, is cut to 5 bytes, then gains A0 and A1. An injection is used
        // up even if the reply is too short to change.
        if (take(Injection::BadCount, address, command, &value) && !reply.empty())
            reply[0] = uint8_t(value);
        if (take(Injection::Short, address, command, &value) && value >= 0 && size_t(value) < reply.size())
            reply.resize(size_t(value));
        if (take(Injection::Excess, address, command, &value))
            for (int i = 0; i < value; ++i)
                reply.push_back(uint8_t(0xA0 + (i & 0x0F)));
    }
    // Taken on each path, even with no chip at the address; reply bytes and register changes stay
    // as they were.
    if (take(Injection::Status, address, command, &value))
        status = uint32_t(value);
    // Without a wire argument, Close and Delay stay armed for a later transfer that has one.
    if (wire) {
        *wire = WireEffects();
        if (take(Injection::Close, address, command, &value))
            wire->closeAfter = value;
        if (take(Injection::Delay, address, command, &value))
            wire->delayMs = value;
    }

    LogEntry e;
    e.seq = ++m_seq;
    e.port = port;
    e.address = address;
    e.read = readRequested;
    e.written.assign(w, w + wlen);
    e.status = status;
    e.reply = reply;
    m_log.push_back(std::move(e));
    // A new limit takes effect at the next transfer; a limit of 0 drops even the entry just added.
    while (m_log.size() > m_logLimit)
        m_log.pop_front();
    return status;
}

// A first entry that writes 01 80 to 0x40 on port 0 with status 0 reads "1 0 0x40 W 0180 0x0000
// -".
std::string Board::formatEntry(const LogEntry &e)
{
    // seq port address W|R written status reply; byte strings in hex without spaces, "-" when empty.
    std::string s;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%llu %d 0x%02x %c ", (unsigned long long)e.seq, e.port, e.address,
                  e.read ? 'R' : 'W');
    s += buf;
    auto hex = [&s](const std::vector<uint8_t> &v) {
        if (v.empty()) {
            s += '-';
            return;
        }
        char b[3];
        for (uint8_t x : v) {
            std::snprintf(b, sizeof b, "%02x", x);
            s += b;
        }
    };
    hex(e.written);
    std::snprintf(buf, sizeof buf, " 0x%04x ", e.status);
    s += buf;
    hex(e.reply);
    return s;
}

bool Board::alertLow() const
{
    for (const auto &c : m_chips)
        if (c->alertAsserted())
            return true;
    return false;
}

// With no chips nothing pulls the line down, so it reads high.
bool Board::powerGoodHigh() const
{
    for (const auto &c : m_chips)
        if (!c->powerGood())
            return false;
    return true;
}

} // namespace hvnsim
