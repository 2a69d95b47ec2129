// Starts and steers the simulator process for tests.
#include "sim_launcher.h"
#include "vi2cBasePort.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef HVN_SIM_BINARY
#define HVN_SIM_BINARY ""
#endif
#ifndef HVN_SIM_AARDVARK
#define HVN_SIM_AARDVARK ""
#endif

namespace hvnsim {

namespace {

// Uses the steady clock, so a change of the wall-clock time during a test neither shortens nor
// stretches the deadlines built from it.
long long nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Turns "03ff" into the bytes 0x03 and 0xFF; a lone "-" stands for no bytes. An odd length or a
// character that is no hex digit sets *ok to false. It never sets *ok to true, so the caller
// initialises the flag and can share one flag between several calls.
std::vector<uint8_t> unhex(const std::string &s, bool *ok)
{
    std::vector<uint8_t> v;
    if (s == "-")
        return v;
    if (s.size() % 2) {
        *ok = false;
        return v;
    }
    for (size_t i = 0; i < s.size(); i += 2) {
        char *end = nullptr;
        const std::string b = s.substr(i, 2);
        const long x = std::strtol(b.c_str(), &end, 16);
        if (*end) {
            *ok = false;
            return v;
        }
        v.push_back(uint8_t(x));
    }
    return v;
}

} // namespace

// Splits a log line into seven fields parted by white space. "7 50 0x40 W 03 0 -" gives sequence
// 7, port 50, address 0x40, a write of the single byte 03, status 0 and an empty reply. *out is
// assigned only once the whole line has parsed, so a rejected line leaves it as it was.
bool parseTransaction(const std::string &line, Transaction *out)
{
    std::istringstream in(line);
    std::string port, addr, dir, written, status, reply;
    unsigned long long seq;
    if (!(in >> seq >> port >> addr >> dir >> written >> status >> reply))
        return false;
    bool ok = true;
    Transaction t;
    t.seq = seq;
    t.port = std::atoi(port.c_str());
    // Base 0 lets the prefix decide, so "0x40" and "64" give the same address.
    t.address = uint8_t(std::strtol(addr.c_str(), nullptr, 0));
    t.read = dir == "R";
    t.written = unhex(written, &ok);
    t.status = uint32_t(std::strtoul(status.c_str(), nullptr, 0));
    t.reply = unhex(reply, &ok);
    if (!ok)
        return false;
    *out = t;
    return true;
}

SimLauncher::SimLauncher() = default;

SimLauncher::SimLauncher(const LaunchOptions &options) : m_options(options) {}

// stop() reaches waitForExit(), which closes the control socket itself once it has reaped the
// process; the descriptor is then -1 and is not closed a second time here.
SimLauncher::~SimLauncher()
{
    if (m_pid > 0)
        stop();
    if (m_controlFd >= 0)
        close(m_controlFd);
}

std::string SimLauncher::binaryPath()
{
    const char *e = std::getenv("HVN_SIM_BIN");
    // A variable that is set but empty counts as not set.
    return e && *e ? e : HVN_SIM_BINARY;
}

std::string SimLauncher::aardvarkStandinPath()
{
    const char *e = std::getenv("HVN_SIM_AARDVARK");
    return e && *e ? e : HVN_SIM_AARDVARK;
}

int SimLauncher::basePort()
{
    // The reading the program and the simulator make, so that a test finds them where they are.
    return vi2cBasePortFromEnvironment("sim_launcher");
}

// Gives -1 for an index past the ports the simulator reported, and so for every index before a
// first successful start.
int SimLauncher::tcpPort(size_t i) const
{
    return i < m_tcpPorts.size() ? m_tcpPorts[i] : -1;
}

// Builds the command line, forks with the child's standard output on a pipe, and takes the control
// and TCP ports from the one line the simulator prints there. When that line does not come or does
// not match, the child is stopped before returning.
bool SimLauncher::start(std::string *error)
{
    auto fail = [error](const std::string &why) {
        if (error)
            *error = why;
        return false;
    };
    if (m_pid > 0)
        return fail("already running");
    const std::string bin = binaryPath();
    if (bin.empty() || access(bin.c_str(), X_OK) != 0)
        return fail("simulator binary not found: '" + bin + "'");

    std::vector<std::string> args = {bin};
    std::string ports;
    // Joins the ports with commas: 50 and 51 become "50,51".
    for (int p : m_options.ports)
        ports += (ports.empty() ? "" : ",") + std::to_string(p);
    if (!ports.empty()) {
        args.push_back("--port");
        args.push_back(ports);
    }
    if (!m_options.board.empty()) {
        args.push_back("--board");
        args.push_back(m_options.board);
    }
    if (m_options.noise >= 0) {
        args.push_back("--noise");
        args.push_back(std::to_string(m_options.noise));
    }
    args.push_back("--seed");
    args.push_back(std::to_string(m_options.seed));
    // The port actually in use is read back from "control=" in the ready line below.
    args.push_back("--control");
    args.push_back("0");
    args.insert(args.end(), m_options.extraArgs.begin(), m_options.extraArgs.end());

    int out[2];
    // Both ends close on exec. The copy that dup2 puts on descriptor 1 does not inherit that flag,
    // so the simulator keeps its standard output.
    if (pipe2(out, O_CLOEXEC) != 0)
        return fail("pipe failed");
    // Taken before the fork, so that the child has a value to compare its parent with.
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        close(out[0]);
        close(out[1]);
        return fail("fork failed");
    }
    if (pid == 0) {
        // The simulator ends with the test: a test that aborts must not leave its ports bound.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the test died before prctl took effect, no death signal would ever come; the child
        // then sees another parent and leaves at once.
        if (getppid() != parent)
            _exit(127);
        dup2(out[1], 1);
        // Keeps the simulator from holding descriptors the test had open, such as sockets of other
        // fixtures.
        closefrom(3);
        std::vector<char *> argv;
        for (std::string &a : args)
            argv.push_back(&a[0]);
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv failed. _exit skips the exit handlers and stream buffers copied
        // from the test process, which must run only in the parent.
        _exit(127);
    }
    // With the parent's copy of the write end closed, a child that dies early shows up as end of
    // file in the loop below; otherwise the loop would wait for the whole timeout.
    close(out[1]);
    m_pid = pid;
    m_exitStatus = -1;

    // The simulator prints one line once every socket listens.
    std::string line;
    const long long deadline = nowMs() + m_options.startTimeoutMs;
    bool ready = false;
    // Reads one byte at a time up to the line end. A poll that times out or is interrupted goes
    // round again, and the deadline check at the top decides whether to give up.
    while (!ready) {
        const long long left = deadline - nowMs();
        if (left <= 0)
            break;
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, int(left)) <= 0)
            continue;
        char c;
        const ssize_t n = read(out[0], &c, 1);
        if (n <= 0)
            break;
        if (c == '\n')
            ready = true;
        else
            line += c;
    }
    close(out[0]);
    const size_t at = line.find("control=");
    if (!ready || line.compare(0, 18, "hvn-vi2c-sim ready") != 0 || at == std::string::npos) {
        // Also reaps the child, which sets m_pid back to -1 so that start() can be called again.
        stop(2000);
        return fail("simulator did not come up" + (line.empty() ? std::string() : ": " + line));
    }
    // Skips the 8 characters of "control="; atoi stops at the first character that is no digit.
    m_controlPort = std::atoi(line.c_str() + at + 8);
    // The TCP ports it listens on, as it says: the base port comes from the environment the test
    // harness gives, which the program under test reads too.
    m_tcpPorts.clear();
    const size_t portsAt = line.find("ports=");
    if (portsAt != std::string::npos) {
        const char *p = line.c_str() + portsAt + 6;
        // "ports=2130,2131" yields 2130, then steps over the comma to 2131; any other character
        // after a number ends the list.
        while (*p >= '0' && *p <= '9') {
            char *end = nullptr;
            m_tcpPorts.push_back(int(std::strtol(p, &end, 10)));
            p = *end == ',' ? end + 1 : end;
        }
    }
    return true;
}

void SimLauncher::signal(int sig)
{
    if (m_pid > 0)
        kill(m_pid, sig);
}

// Asks waitpid without blocking every 5 ms, and at least once, so a timeout of 0 is a plain check.
// The process is reaped here and nowhere else: its status is stored, m_pid becomes -1 and the
// control socket is closed, so that the next command connects anew. When the time runs out the
// process is left running.
bool SimLauncher::waitForExit(int timeoutMs)
{
    if (m_pid <= 0)
        return true;
    const long long deadline = nowMs() + timeoutMs;
    for (;;) {
        int st = 0;
        const pid_t r = waitpid(m_pid, &st, WNOHANG);
        if (r == m_pid) {
            m_exitStatus = st;
            m_pid = -1;
            if (m_controlFd >= 0) {
                close(m_controlFd);
                m_controlFd = -1;
            }
            return true;
        }
        if (r < 0)
            return false;
        if (nowMs() >= deadline)
            return false;
        usleep(5000);
    }
}

// Not const, because the zero wait reaps a process that has just ended and records its exit
// status.
bool SimLauncher::isRunning()
{
    if (m_pid <= 0)
        return false;
    return !waitForExit(0);
}

// Asks with SIGTERM first and falls back to SIGKILL when the time is up; a forced end returns
// false even though the process is gone.
bool SimLauncher::stop(int timeoutMs)
{
    // Already reaped: answers from the stored status. The check for 0 or more rules out the -1
    // that stands for no known status.
    if (m_pid <= 0)
        return m_exitStatus >= 0 && WIFEXITED(m_exitStatus) && WEXITSTATUS(m_exitStatus) == 0;
    kill(m_pid, SIGTERM);
    if (!waitForExit(timeoutMs)) {
        kill(m_pid, SIGKILL);
        waitForExit(2000);
        return false;
    }
    return WIFEXITED(m_exitStatus) && WEXITSTATUS(m_exitStatus) == 0;
}

// Opens the control connection on first use and keeps it for later commands.
bool SimLauncher::connectControl()
{
    if (m_controlFd >= 0)
        return true;
    if (m_controlPort <= 0)
        return false;
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(m_controlPort));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
        close(fd);
        return false;
    }
    m_controlFd = fd;
    // Bytes left from an earlier connection must not be read as replies on this one.
    m_pending.clear();
    return true;
}

// Sends one line and reads until a line starting with OK or ERR, passing the lines before it to
// *data. The 10 seconds cover the whole reply. On a failure the socket is closed, so that a late
// answer to this command cannot be taken for the answer to the next.
std::string SimLauncher::command(const std::string &line, std::vector<std::string> *data)
{
    if (data)
        data->clear();
    if (!connectControl())
        return std::string();
    const std::string msg = line + "\n";
    if (send(m_controlFd, msg.data(), msg.size(), MSG_NOSIGNAL) != ssize_t(msg.size())) {
        close(m_controlFd);
        m_controlFd = -1;
        return std::string();
    }
    const long long deadline = nowMs() + 10000;
    for (;;) {
        size_t nl;
        // One recv may bring several lines or part of one; the incomplete rest waits in m_pending
        // for more bytes.
        while ((nl = m_pending.find('\n')) != std::string::npos) {
            std::string l = m_pending.substr(0, nl);
            m_pending.erase(0, nl + 1);
            if (l.compare(0, 2, "OK") == 0 || l.compare(0, 3, "ERR") == 0)
                return l;
            if (data)
                data->push_back(l);
        }
        const long long left = deadline - nowMs();
        pollfd p{m_controlFd, POLLIN, 0};
        char buf[4096];
        // Stays -1 when the time is up, so a timeout takes the same way out as a closed
        // connection.
        ssize_t n = -1;
        if (left > 0 && poll(&p, 1, int(left)) > 0)
            n = recv(m_controlFd, buf, sizeof buf, 0);
        if (n <= 0) {
            close(m_controlFd);
            m_controlFd = -1;
            return std::string();
        }
        m_pending.append(buf, size_t(n));
    }
}

bool SimLauncher::setOperatingPoint(int address, const std::string &assignments)
{
    return ok("OP " + std::to_string(address) + " " + assignments);
}

bool SimLauncher::raiseFault(int address, const std::string &fault, const std::string &mode)
{
    return ok("FAULT " + std::to_string(address) + " " + fault + " " + mode);
}

bool SimLauncher::inject(const std::string &kindAndArgs)
{
    return ok("INJECT " + kindAndArgs);
}

// A failed LOG command returns an empty list, just as an empty log does, and lines that do not
// parse are left out.
std::vector<Transaction> SimLauncher::transactions()
{
    std::vector<std::string> lines;
    std::vector<Transaction> out;
    if (command("LOG", &lines).compare(0, 2, "OK") != 0)
        return out;
    for (const std::string &l : lines) {
        Transaction t;
        if (parseTransaction(l, &t))
            out.push_back(t);
    }
    return out;
}

std::vector<Transaction> SimLauncher::transactionsTo(uint8_t address)
{
    std::vector<Transaction> out;
    for (const Transaction &t : transactions())
        if (t.address == address)
            out.push_back(t);
    return out;
}

std::string aardvarkControl(const std::string &line, std::vector<std::string> *data)
{
    if (data)
        data->clear();
    const std::string path = SimLauncher::aardvarkStandinPath();
    // RTLD_NOLOAD yields a handle only when the library is already in the process; loading a fresh
    // copy here would steer a different state from the one the program uses. The handle counts as
    // a reference, which dlclose gives back below.
    void *h = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!h)
        return std::string();
    using Fn = int (*)(const char *, char *, int);
    Fn fn = reinterpret_cast<Fn>(dlsym(h, "hvnsim_aa_control"));
    std::string last;
    if (fn) {
        std::vector<char> buf(1 << 20);
        fn(line.c_str(), buf.data(), int(buf.size()));
        std::istringstream in(buf.data());
        for (std::string l; std::getline(in, l);) {
            // Holds each line back by one step, so that the final one becomes the return value:
            // "a", "b", "OK" puts a and b in *data and returns "OK".
            if (!last.empty() && data)
                data->push_back(last);
            last = l;
        }
    }
    dlclose(h);
    return last;
}

} // namespace hvnsim
