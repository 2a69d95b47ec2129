// Test fixture: starts the real hvn-vi2c-sim on chosen virtual ports with a chosen board, talks
// to its control socket, reads its transaction log and stops it; and reaches the stand-in
// Aardvark library's control entry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hvnsim {

struct LaunchOptions {
    std::vector<int> ports{50};            // virtual ports N; the simulator listens on base + N
    std::string board;                     // --board MODEL@ADDR[:rev],...; empty: the default board
    int noise = -1;                        // --noise N when 0 or more
    uint32_t seed = 1;                     // --seed
    std::vector<std::string> extraArgs;    // further command-line arguments
    int startTimeoutMs = 10000;
};

// One transaction of the simulator's log.
struct Transaction {
    uint64_t seq = 0;
    int port = 0;
    uint8_t address = 0;
    bool read = false;                     // the request asked for data back
    std::vector<uint8_t> written;          // bytes the master wrote (command code first)
    uint32_t status = 0;                   // status the simulator answered
    std::vector<uint8_t> reply;            // data bytes it returned
};

bool parseTransaction(const std::string &line, Transaction *out);

class SimLauncher {
public:
    SimLauncher();
    explicit SimLauncher(const LaunchOptions &options);
    ~SimLauncher();   // stops the simulator if it still runs
    SimLauncher(const SimLauncher &) = delete;
    SimLauncher &operator=(const SimLauncher &) = delete;

    LaunchOptions &options() { return m_options; }

    // Starts the simulator and waits until it listens. False (with a reason) when it did not.
    bool start(std::string *error = nullptr);
    // SIGTERM and wait. True when the process ended on its own with status 0.
    bool stop(int timeoutMs = 5000);
    // Sends a signal (e.g. SIGINT) without waiting.
    void signal(int sig);
    // Waits for the process to end; true when it ended within the time.
    bool waitForExit(int timeoutMs);
    bool isRunning();
    int pid() const { return m_pid; }
    int exitStatus() const { return m_exitStatus; }   // as waitpid reports it, -1 while unknown

    int tcpPort(size_t i = 0) const;     // base + options().ports[i], as the running simulator said
    int controlPort() const { return m_controlPort; }

    // One control line (see sim/README.md). Returns the final reply line ("OK ..." or "ERR ...",
    // empty when the simulator could not be reached); data lines before it go to *data.
    std::string command(const std::string &line, std::vector<std::string> *data = nullptr);
    bool ok(const std::string &line) { return command(line).compare(0, 2, "OK") == 0; }

    bool setOperatingPoint(int address, const std::string &assignments);   // "vin=12 iload=3"
    bool raiseFault(int address, const std::string &fault, const std::string &mode = "on");
    bool inject(const std::string &kindAndArgs);                          // "nack_addr addr=0x40 count=2"
    bool clearInjections() { return ok("CLEAR"); }
    // Back to where each test starts: the board as the simulator starts it (power-cycled, and the
    // configuration preset that latches cleared) and no fault injections left.
    bool reset() { return ok("RESET") && ok("CLEARFAULTS") && clearInjections(); }
    std::vector<Transaction> transactions();
    // The logged transactions with one chip address, oldest first.
    std::vector<Transaction> transactionsTo(uint8_t address);
    bool clearLog() { return ok("LOG clear"); }

    // Paths of the built simulator and of the stand-in Aardvark library (HVN_SIM_BIN and
    // HVN_SIM_AARDVARK override them).
    static std::string binaryPath();
    // The TCP port of virtual port 0, which the simulator and the program both take from
    // HVN_VI2C_BASE_PORT (the test harness gives every test its own): 2080 without it.
    static int basePort();
    static std::string aardvarkStandinPath();

private:
    bool connectControl();

    LaunchOptions m_options;
    int m_pid = -1;
    int m_exitStatus = -1;
    std::vector<int> m_tcpPorts;
    int m_controlPort = -1;
    int m_controlFd = -1;
    std::string m_pending;
};

// Runs a control line in the stand-in Aardvark library already loaded into this process (by
// the bus library's loader). Returns the final reply line, empty when the library is not loaded.
std::string aardvarkControl(const std::string &line, std::vector<std::string> *data = nullptr);

} // namespace hvnsim
