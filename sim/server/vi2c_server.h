// The virtual I2C server: answers the virtual adapter's length-prefixed requests over TCP on
// 127.0.0.1 (port 2080, or the base the environment gives, + virtual port) from a simulated board,
// plus a line-based control socket.
#pragma once

#include "sim_board.h"
#include "vi2cBasePort.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace hvnsim {

// Decodes one request at the front of in. Returns 0 while more bytes are needed, -1 for a
// request that cannot be served (the connection is dropped), else the bytes consumed; the
// reply frame is appended to out.
long processRequest(Board &board, int port, const uint8_t *in, size_t len, std::string &out, WireEffects *wire);

// The TCP port of virtual port 0: HVN_VI2C_BASE_PORT from the environment when it holds a port
// from 1024 to 65535, else 2080: the program's virtual adapter reads it with the same function
// (vi2cBasePortFromEnvironment), so that the two meet.
int basePortFromEnvironment();

struct ServerOptions {
    std::vector<int> ports{0};    // virtual ports N; TCP port base + N
    int basePort = -1;            // TCP port of virtual port 0; -1: basePortFromEnvironment()
    int controlPort = -2;         // -2: base + 1000 + first N; 0: any free port; -1: none
    std::string board;            // board description, empty for the default board
    uint32_t seed = 1;
    int noise = -1;               // codes of noise for every chip, -1 keeps the chips' own
    std::string logFile;
    Clock clock;                  // time for the chips and for held replies; empty: the steady clock
};

class Server {
public:
    Server();
    ~Server();
    Server(const Server &) = delete;
    Server &operator=(const Server &) = delete;

    bool open(const ServerOptions &options, std::string *error);
    // Serves until a stop request (signal, QUIT or requestStop). Returns 0 on a clean end.
    int run();
    void requestStop();
    int stopFd() const;   // writing a byte here ends run(); safe from a signal handler
    int controlPort() const { return m_controlPort; }
    std::vector<int> tcpPorts() const;
    Board &board() { return m_board; }

private:
    struct Conn;
    void acceptOn(int listenFd, int port, bool control);
    void serviceInput(Conn &c);
    bool flush(Conn &c);
    void closeConn(size_t i);
    double nowMs() const { return m_clock() * 1000.0; }

    Board m_board;
    Clock m_clock = steadySeconds;
    std::vector<std::pair<int, int>> m_listeners;   // fd, virtual port
    int m_controlFd = -1;
    int m_controlPort = -1;
    int m_basePort = VI2C_DEFAULT_BASE_PORT;
    int m_wake[2] = {-1, -1};
    std::vector<std::unique_ptr<Conn>> m_conns;
    bool m_stop = false;
    FILE *m_logFile = nullptr;
};

} // namespace hvnsim
