// hvn-vi2c-sim: the chip simulator behind the virtual I2C adapter.
#include "vi2c_server.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// Write end of the server's wake-up pipe. It stays -1 until open() has succeeded, which is the
// case the handler's range check covers.
int g_stopFd = -1;

// Makes just one write() call, because few functions may be called from a signal handler. The byte
// makes poll() in Server::run() return, and the loop then ends in normal code.
void onSignal(int)
{
    const char b = 1;
    if (g_stopFd >= 0 && write(g_stopFd, &b, 1) < 0) {
        // nothing else can be done in a handler
    }
}

void usage(FILE *f)
{
    std::fprintf(f,
                 "usage: hvn-vi2c-sim [options]\n"
                 "  --port N[,N...]    virtual port(s) to serve on 127.0.0.1:2080+N (default 0; repeatable;\n"
                 "                     HVN_VI2C_BASE_PORT in the environment moves 2080, as for the program)\n"
                 "  --board CHIPS      chips as MODEL@ADDR[:rev],... (default: all eight models at 0x40-0x47)\n"
                 "  --control PORT     TCP port of the control socket (default 1000 above the first port; 0 any; -1 none)\n"
                 "  --seed S           seed of the telemetry noise (default 1)\n"
                 "  --noise N          +-N codes of noise on immediate readings of every chip\n"
                 "  --log FILE         append every transaction to FILE\n"
                 "  --help             this text\n");
}

// Base 0 lets the prefix choose the radix: "16" and "0x10" both give 16, while "010" gives 8. An
// empty string and trailing characters such as "5x" are refused, and *out is then left as it was.
bool parseInt(const char *s, long *out)
{
    char *end = nullptr;
    const long v = std::strtol(s, &end, 0);
    if (!*s || *end)
        return false;
    *out = v;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    hvnsim::ServerOptions o;
    bool portsGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Captures i by reference and steps it, so the option loop does not take the value for
        // another option. A missing value ends the process with status 2, so callers need no null
        // check.
        auto value = [&](const char *name) -> const char * {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "hvn-vi2c-sim: %s needs a value\n", name);
                std::exit(2);
            }
            return argv[++i];
        };
        long v;
        if (a == "--help" || a == "-h") {
            usage(stdout);
            return 0;
        } else if (a == "--port") {
            // The first --port replaces the default port 0, and later ones add to the list.
            if (!portsGiven)
                o.ports.clear();
            portsGiven = true;
            std::string list = value("--port");
            size_t start = 0;
            // The bound is <= so that an empty piece after a last comma is still looked at: "0,1,"
            // ends with the piece "", which parseInt refuses. For "0,2" the pieces start at 0 and
            // 2.
            while (start <= list.size()) {
                const size_t comma = list.find(',', start);
                const std::string one = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                // 63455 is 65535 - 2080, the highest N that fits above the default base. open()
                // checks the sum again with the base really in use.
                if (!parseInt(one.c_str(), &v) || v < 0 || v > 63455) {
                    std::fprintf(stderr, "hvn-vi2c-sim: bad port '%s'\n", one.c_str());
                    return 2;
                }
                o.ports.push_back(int(v));
                if (comma == std::string::npos)
                    break;
                start = comma + 1;
            }
        } else if (a == "--board") {
            o.board = value("--board");
        } else if (a == "--control") {
            // -1 (none) and 0 (any free port) pass through. -2 is refused here because
            // ServerOptions uses it for "derive the port from the first N".
            if (!parseInt(value("--control"), &v) || v < -1 || v > 65535) {
                std::fprintf(stderr, "hvn-vi2c-sim: bad control port\n");
                return 2;
            }
            o.controlPort = int(v);
        } else if (a == "--seed") {
            if (!parseInt(value("--seed"), &v)) {
                std::fprintf(stderr, "hvn-vi2c-sim: bad seed\n");
                return 2;
            }
            o.seed = uint32_t(v);
        } else if (a == "--noise") {
            // Negative values are refused because -1 in ServerOptions means that the chips keep
            // their own noise.
            if (!parseInt(value("--noise"), &v) || v < 0) {
                std::fprintf(stderr, "hvn-vi2c-sim: bad noise\n");
                return 2;
            }
            o.noise = int(v);
        } else if (a == "--log") {
            o.logFile = value("--log");
        } else {
            std::fprintf(stderr, "hvn-vi2c-sim: unknown option '%s'\n", a.c_str());
            usage(stderr);
            return 2;
        }
    }

    hvnsim::Server server;
    std::string error;
    // A failure to start gives status 1, against 2 for a wrong command line.
    if (!server.open(o, &error)) {
        std::fprintf(stderr, "hvn-vi2c-sim: %s\n", error.c_str());
        return 1;
    }
    // Set before the handlers are installed, so that a signal they catch always finds the pipe.
    g_stopFd = server.stopFd();
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    // Writing to a pipe whose reader has gone then fails with EPIPE instead of killing the
    // process.
    std::signal(SIGPIPE, SIG_IGN);

    // The launcher waits for this line before it lets a test talk to the simulator.
    std::string ports;
    for (int p : server.tcpPorts())
        ports += (ports.empty() ? "" : ",") + std::to_string(p);
    // controlPort() is the port really bound, so "--control 0" shows the number the system chose;
    // -1 means there is no control socket.
    std::printf("hvn-vi2c-sim ready ports=%s control=%d chips=%zu\n", ports.c_str(), server.controlPort(),
                server.board().chips().size());
    // Output to a pipe is fully buffered, so without the flush the line could stay unseen while
    // run() blocks.
    std::fflush(stdout);
    return server.run();
}
