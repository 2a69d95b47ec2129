// Control-line interpreter of the simulator.
#include "sim_control.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace hvnsim {
namespace {

// Turns one text line into calls on the board or on one of its chips and hands the result back as
// text lines. runControl splits the line at white space, upper-cases the first word and compares
// it with the commands in turn; the matching branch parses its own arguments with the small
// helpers and returns at once. Nothing is remembered here between calls: what a command changes
// lives in the board and its chips. Chips are looked up by address on each call, and changes that
// depend on time are stamped with board.now().
const char *const kQuantityNames[] = {"none", "vin", "vout", "iin", "pin", "temp",
                                      "aux", "iout", "pout", "shunt", "gain"};

// Base 0 lets a test write 0x40 or 64 for the same address; a leading zero means octal, so 010 is
// 8. The whole string must be used up, so "12A" fails, and *out is left alone on failure. Negative
// numbers pass, so callers that need a range check it themselves.
bool parseInt(const std::string &s, long *out)
{
    if (s.empty())
        return false;
    char *end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 0);
    if (*end)
        return false;
    *out = v;
    return true;
}

bool parseDouble(const std::string &s, double *out)
{
    if (s.empty())
        return false;
    char *end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (*end)
        return false;
    *out = v;
    return true;
}

// The width is a minimum, filled with zeros: a register holding 0x1A2 prints with width 4 as
// 0x01a2.
std::string hex(long v, int width)
{
    char b[32];
    std::snprintf(b, sizeof b, "0x%0*lx", width, v);
    return b;
}

std::vector<std::string> err(const std::string &why) { return {"ERR " + why}; }

} // namespace

// The position of a name is its enum value, so kQuantityNames must follow the order of Quantity
// and hold a name for each value below Count. Case matters: "vin" is found, "VIN" is not, and *out
// then stays as it was.
bool quantityFromName(const std::string &name, Quantity *out)
{
    for (size_t i = 0; i < size_t(Quantity::Count); ++i)
        if (name == kQuantityNames[i]) {
            *out = Quantity(i);
            return true;
        }
    return false;
}

std::vector<std::string> runControl(Board &board, const std::string &line, bool *quit)
{
    std::istringstream in(line);
    std::vector<std::string> t;
    for (std::string w; in >> w;)
        t.push_back(w);
    // A blank line still gets an ERR reply, so a client that waits for one final line per command
    // never hangs on it.
    if (t.empty())
        return err("empty command");
    std::string cmd = t[0];
    for (char &ch : cmd)
        ch = char(std::toupper(static_cast<unsigned char>(ch)));

    // The size test comes first because t[i] may not exist. A missing word, a malformed number, an
    // address beyond 7 bits and an address without a chip all end in the same false, which is why
    // callers share one error text.
    auto chipArg = [&](size_t i, ChipModel **c) -> bool {
        long a;
        if (t.size() <= i || !parseInt(t[i], &a) || a < 0 || a > 0x7F)
            return false;
        *c = board.chip(uint8_t(a));
        return *c != nullptr;
    };
    ChipModel *c = nullptr;

    if (cmd == "PING")
        return {"OK"};
    if (cmd == "QUIT") {
        // Only ever set to true here, so the caller must start it at false; it may also be null.
        if (quit)
            *quit = true;
        return {"OK"};
    }
    if (cmd == "CHIPS") {
        std::vector<std::string> out;
        for (const auto &ch : board.chips())
            out.push_back(hex(ch->address(), 2) + " " + ch->profile().model + (ch->reversedTexts() ? " rev" : ""));
        out.push_back("OK " + std::to_string(board.chips().size()));
        return out;
    }
    if (cmd == "BOARD") {
        std::string e;
        if (!board.configure(t.size() > 1 ? t[1] : std::string(), &e))
            return err(e);
        return {"OK"};
    }
    if (cmd == "OP") {
        if (!chipArg(1, &c))
            return err("no chip at that address");
        OperatingPoint &op = c->op();
        c->opChanged(board.now());   // energy so far belongs to the old point
        for (size_t i = 2; i < t.size(); ++i) {
            const size_t eq = t[i].find('=');
            double v;
            if (eq == std::string::npos || !parseDouble(t[i].substr(eq + 1), &v))
                return err("bad assignment '" + t[i] + "'");
            const std::string k = t[i].substr(0, eq);
            if (k == "vin") op.vin = v;
            else if (k == "iload") op.iload = v;
            else if (k == "rsense") op.rsense = v;
            else if (k == "temp") op.temp = v;
            else if (k == "vaux") op.vaux = v;
            else if (k == "drop") op.voutDrop = v;
            else if (k == "noise") op.noise = int(v);
            else return err("unknown key '" + k + "'");
        }
        // Called after the last assignment, so the chip is told of the finished point and not of a
        // half-changed one.
        c->opChanged(board.now());
        return {"OK"};
    }
    if (cmd == "FAULT") {
        Fault f;
        if (!chipArg(1, &c))
            return err("no chip at that address");
        if (t.size() < 3 || !faultFromName(t[2], &f))
            return err("unknown fault");
        const std::string mode = t.size() > 3 ? t[3] : "on";
        // Maps to the mode numbers of setFault; without a fourth word the fault is raised as a
        // lasting condition.
        const int m = mode == "off" ? 0 : mode == "on" ? 1 : mode == "latch" ? 2 : -1;
        if (m < 0)
            return err("mode must be on, off or latch");
        c->setFault(f, m, board.now());
        return {"OK"};
    }
    if (cmd == "CLEARFAULTS") {
        if (t.size() > 1) {
            if (!chipArg(1, &c))
                return err("no chip at that address");
            c->clearFaults();
        } else {
            for (const auto &ch : board.chips())
                ch->clearFaults();
        }
        return {"OK"};
    }
    if (cmd == "SET" || cmd == "GET") {
        long code, v = 0;
        if (!chipArg(1, &c))
            return err("no chip at that address");
        if (t.size() < 3 || !parseInt(t[2], &code) || code < 0 || code > 0xFF)
            return err("bad command code");
        if (cmd == "SET") {
            // The range covers both ways to write a 16-bit word: -1 and 0xFFFF store the same
            // bits.
            if (t.size() < 4 || !parseInt(t[3], &v) || v < -32768 || v > 0xFFFF)
                return err("bad value");
            if (!c->poke(uint8_t(code), uint16_t(v)))
                return err("chip has no such command");
            return {"OK"};
        }
        uint16_t r;
        if (!c->peek(uint8_t(code), &r))
            return err("chip has no such command");
        return {"OK " + hex(r, 4)};
    }
    if (cmd == "CODE" || cmd == "REAL") {
        Quantity q;
        double v;
        if (!chipArg(1, &c))
            return err("no chip at that address");
        if (t.size() < 4 || !quantityFromName(t[2], &q) || !parseDouble(t[3], &v))
            return err("usage: " + cmd + " <addr> <quantity> <value>");
        if (cmd == "CODE")
            return {"OK " + std::to_string(c->codeFor(q, v))};
        char b[64];
        // The code is read as a double and cut to an integer, so 2552.9 counts as 2552; on a
        // QP7410, vin 2552 gives 55 (46.4 codes per volt).
        std::snprintf(b, sizeof b, "OK %.9g", c->realFor(q, int(v)));
        return {b};
    }
    if (cmd == "INJECT") {
        Injection inj;
        if (t.size() < 2 || !injectionKindFromName(t[1], &inj.kind))
            return err("unknown injection");
        // The injection is filled in a local and armed only after the loop, so a bad key leaves
        // the board as it was. Keys that are not given keep the defaults of Injection.
        for (size_t i = 2; i < t.size(); ++i) {
            const size_t eq = t[i].find('=');
            long v;
            if (eq == std::string::npos || !parseInt(t[i].substr(eq + 1), &v))
                return err("bad assignment '" + t[i] + "'");
            const std::string k = t[i].substr(0, eq);
            if (k == "addr") inj.address = int(v);
            else if (k == "cmd") inj.command = int(v);
            else if (k == "count") inj.remaining = int(v);
            else if (k == "value") inj.value = int(v);
            else return err("unknown key '" + k + "'");
        }
        if (inj.remaining == 0)
            return err("count must not be 0");
        board.inject(inj);
        return {"OK"};
    }
    if (cmd == "CLEAR") {
        board.clearInjections();
        return {"OK"};
    }
    if (cmd == "LOG") {
        if (t.size() > 1 && (t[1] == "clear" || t[1] == "CLEAR")) {
            board.clearLog();
            return {"OK"};
        }
        std::vector<std::string> out;
        for (const LogEntry &e : board.log())
            out.push_back(Board::formatEntry(e));
        out.push_back("OK " + std::to_string(board.log().size()));
        return out;
    }
    if (cmd == "ADVANCE") {
        double s;
        // Zero is accepted; negative steps are refused, so a test cannot turn the clock back.
        if (t.size() < 2 || !parseDouble(t[1], &s) || s < 0)
            return err("bad seconds");
        board.advance(s);
        return {"OK"};
    }
    if (cmd == "LINES") {
        if (t.size() > 1) {
            if (!chipArg(1, &c))
                return err("no chip at that address");
            return {std::string("OK alert=") + (c->alertAsserted() ? "low" : "high") +
                    " pgood=" + (c->powerGood() ? "high" : "low")};
        }
        return {std::string("OK alert=") + (board.alertLow() ? "low" : "high") +
                " pgood=" + (board.powerGoodHigh() ? "high" : "low")};
    }
    if (cmd == "RESET") {
        if (t.size() > 1) {
            if (!chipArg(1, &c))
                return err("no chip at that address");
            // powerCycle rather than reset, so a test finds the configuration preset latched
            // afterwards, as after a real power-up.
            c->powerCycle(board.now());
        } else {
            for (const auto &ch : board.chips())
                ch->powerCycle(board.now());
        }
        return {"OK"};
    }
    // Quotes the word as it was typed, not the upper-cased copy.
    return err("unknown command '" + t[0] + "'");
}

} // namespace hvnsim
