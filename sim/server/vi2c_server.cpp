// Event loop of the virtual I2C server: one poll() over the listeners, the connections and
// a wake-up pipe; each connection carries one request and one reply at a time.
#include "vi2c_server.h"

#include "sim_control.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace hvnsim {

namespace {

// Distance of the default control port from the first data port: base 2080 and N = 0 give 3080.
constexpr int kControlAboveBase = 1000;
constexpr size_t kMaxPayload = 256;
// Far above the longest adapter request (2 + 3 + 256 = 261 bytes), so this limit never stops such
// a request from becoming complete.
constexpr size_t kMaxBacklog = 64 * 1024;

// The accept, recv and wake-pipe loops run until the call would block, so a blocking descriptor
// would hang the whole server there.
void setNonBlocking(int fd)
{
    const int fl = fcntl(fd, F_GETFL, 0);
    fcntl(fd, F_SETFL, fl | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
}

// Returns the listening socket, or -1 with *error filled in. Port 0 lets the system choose a free
// one, which boundPort() then finds out.
int listenOn(int port, std::string *error)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) {
        *error = std::string("socket: ") + std::strerror(errno);
        return -1;
    }
    // A restarted simulator must bind at once, while old connections sit in TIME_WAIT.
    const int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || listen(fd, 16) != 0) {
        *error = "cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(errno);
        // Closed only after the message is built, since close() may change errno.
        close(fd);
        return -1;
    }
    setNonBlocking(fd);
    return fd;
}

int boundPort(int fd)
{
    sockaddr_in a{};
    socklen_t l = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr *>(&a), &l);
    return ntohs(a.sin_port);
}

} // namespace

// Two request forms share the stream, and the first three bytes tell them apart. When the result
// is 0 or -1, neither the board nor out has been touched.
long processRequest(Board &board, int port, const uint8_t *in, size_t len, std::string &out, WireEffects *wire)
{
    if (len < 3)
        return 0;
    std::vector<uint8_t> reply;
    // A framed request shorter than 256 bytes also starts with 0, so a nonzero third byte is what
    // marks the plain read. For example, 00 02 40 asks address 0x40 for two bytes and gets two
    // bytes back.
    if (in[0] == 0 && in[2] != 0) {
        // The adapter's plain read: 0, length, 7-bit address, answered with exactly length raw
        // bytes and no header. A chip has nothing to say without a command: the bus reads high.
        const size_t n = in[1];
        board.transfer(port, uint8_t(in[2] & 0x7F), nullptr, 0, true, reply, wire);
        // Pads a short reply with 0xFF and cuts a long one, since the client counts on exactly n
        // bytes; there is no header to tell it otherwise.
        reply.resize(n, 0xFF);
        out.append(reinterpret_cast<const char *>(reply.data()), reply.size());
        return 3;
    }
    // The size counts what follows its own two bytes: one byte, the two-byte address field and the
    // payload. In 00 04 00 00 81 05 it is 4, so one payload byte follows and six bytes are
    // consumed.
    const size_t size = size_t(in[0]) << 8 | in[1];
    // Checked before waiting for the rest, so an impossible length fails at once instead of
    // holding the connection open.
    if (size < 3 || size > 3 + kMaxPayload)
        return -1;
    if (len < 2 + size)
        return 0;
    // Bit 0 asks for a read and the seven bits above it are the address: 0x0081 is a read from
    // 0x40.
    const unsigned addressField = unsigned(in[3]) << 8 | in[4];
    const bool readRequested = (addressField & 1) != 0;
    const uint8_t address = uint8_t((addressField >> 1) & 0x7F);
    const uint32_t status =
        board.transfer(port, address, in + 5, size - 3, readRequested, reply, wire);
    const size_t n = reply.size();
    // Counts the four status bytes and the data, but not the size field itself: two data bytes
    // give 6, in a frame of 8 bytes.
    const size_t replySize = 4 + n;
    const uint8_t head[6] = {uint8_t(replySize >> 8), uint8_t(replySize), uint8_t(status >> 24),
                             uint8_t(status >> 16), uint8_t(status >> 8), uint8_t(status)};
    out.append(reinterpret_cast<const char *>(head), sizeof head);
    out.append(reinterpret_cast<const char *>(reply.data()), n);
    return long(2 + size);
}

// One peer's state between rounds of the loop. sent never exceeds out.size(), and when the two are
// equal no reply is pending and the next request may be decoded.
struct Server::Conn {
    int fd = -1;
    int port = 0;
    bool control = false;
    std::string in;
    std::string out;
    size_t sent = 0;
    double readyAt = 0.0;   // ms; the reply waits until then
    // Makes flush() return false once out has gone, which is how run() learns to drop the
    // connection.
    bool closeWhenSent = false;
    // The peer will send no more, but requests already in the buffer are still answered.
    bool peerClosed = false;
};

int basePortFromEnvironment()
{
    return vi2cBasePortFromEnvironment("hvn-vi2c-sim");
}

Server::Server() = default;

// Also cleans up after an open() that failed halfway: descriptors not yet opened are still -1 and
// the log pointer is null.
Server::~Server()
{
    for (auto &c : m_conns)
        close(c->fd);
    for (auto &l : m_listeners)
        close(l.first);
    if (m_controlFd >= 0)
        close(m_controlFd);
    for (int fd : m_wake)
        if (fd >= 0)
            close(fd);
    if (m_logFile)
        std::fclose(m_logFile);
}

// On failure it returns false and leaves what it has opened so far to the destructor.
bool Server::open(const ServerOptions &o, std::string *error)
{
    // The chips and the held replies share this clock, so a substituted one moves both together.
    if (o.clock)
        m_clock = o.clock;
    m_board.setClock(m_clock);
    m_board.setSeed(o.seed);
    if (!m_board.configure(o.board, error))
        return false;
    if (o.noise >= 0)
        for (const auto &c : m_board.chips())
            c->op().noise = o.noise;
    if (pipe(m_wake) != 0) {
        *error = "pipe failed";
        return false;
    }
    // Both ends matter: run() reads until the pipe is empty, and a write from a signal handler
    // must not block when it is full.
    setNonBlocking(m_wake[0]);
    setNonBlocking(m_wake[1]);
    if (o.ports.empty()) {
        *error = "no virtual port";
        return false;
    }
    m_basePort = o.basePort >= 0 ? o.basePort : basePortFromEnvironment();
    for (int n : o.ports) {
        // The limit depends on the base: 2080 allows N up to 63455, but a base of 10000 only up to
        // 55535.
        if (n < 0 || m_basePort + n > 65535) {
            *error = "virtual port out of range: " + std::to_string(n);
            return false;
        }
        const int fd = listenOn(m_basePort + n, error);
        if (fd < 0)
            return false;
        m_listeners.emplace_back(fd, n);
    }
    int cp = o.controlPort;
    // Only the first virtual port counts: ports 3 and 5 over base 2080 give 4083.
    if (cp == -2)
        cp = m_basePort + kControlAboveBase + o.ports.front();
    if (cp >= 0) {
        // The derived port can overflow although the data port fits: 2080 + 1000 + 63000 is 66080.
        if (cp > 65535) {
            *error = "control port out of range";
            return false;
        }
        m_controlFd = listenOn(cp, error);
        if (m_controlFd < 0)
            return false;
        m_controlPort = boundPort(m_controlFd);
    }
    if (!o.logFile.empty()) {
        m_logFile = std::fopen(o.logFile.c_str(), "a");
        if (!m_logFile) {
            *error = "cannot open log file " + o.logFile;
            return false;
        }
    }
    return true;
}

std::vector<int> Server::tcpPorts() const
{
    std::vector<int> p;
    for (const auto &l : m_listeners)
        p.push_back(m_basePort + l.second);
    return p;
}

int Server::stopFd() const { return m_wake[1]; }

// Goes through the pipe instead of setting m_stop, since a run() blocked in poll() would not
// notice the flag.
void Server::requestStop()
{
    const char b = 1;
    if (write(m_wake[1], &b, 1) < 0) {
        // the pipe is full: a stop is pending already
    }
}

// Accepts until accept() fails, so one wake-up takes all waiting connections. New ones go to the
// end of m_conns, which keeps the earlier indexes in step with the poll entries of this round.
void Server::acceptOn(int listenFd, int port, bool control)
{
    for (;;) {
        const int fd = accept(listenFd, nullptr, nullptr);
        if (fd < 0)
            return;
        setNonBlocking(fd);
        const int one = 1;
        // Replies are small; without this, the system could hold one back while waiting to fill a
        // packet.
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        std::unique_ptr<Conn> c(new Conn);
        c->fd = fd;
        c->port = port;
        c->control = control;
        m_conns.push_back(std::move(c));
    }
}

// Decodes buffered input into c.out but sends nothing; flush() does that. It stops when a reply is
// pending, when the input is incomplete or when the connection is to close.
void Server::serviceInput(Conn &c)
{
    // One request, one reply: the next request waits until the reply has gone.
    while (c.out.size() == c.sent && !c.closeWhenSent) {
        c.out.clear();
        c.sent = 0;
        if (c.control) {
            const size_t nl = c.in.find('\n');
            if (nl == std::string::npos)
                return;
            std::string line = c.in.substr(0, nl);
            c.in.erase(0, nl + 1);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            bool quit = false;
            for (const std::string &r : runControl(m_board, line, &quit))
                c.out += r + "\n";
            // run() tests the flag only at the top of its loop, so the reply to this command still
            // gets its flush in the current round.
            if (quit)
                m_stop = true;
            // Goes on to the next line only if this command gave no output; otherwise the loop
            // condition ends the call.
            continue;
        }
        // Remembers the last entry's number, so that a request that logs nothing does not write
        // the previous entry to the file again.
        const size_t logBefore = m_board.log().empty() ? 0 : m_board.log().back().seq;
        WireEffects wire;
        const long used = processRequest(m_board, c.port, reinterpret_cast<const uint8_t *>(c.in.data()),
                                         c.in.size(), c.out, &wire);
        if (used == 0)
            return;
        // With an unusable length the start of the next request is unknown, so the buffered input
        // is discarded. out is empty here, and the next flush() therefore closes at once.
        if (used < 0) {
            c.in.clear();
            c.closeWhenSent = true;
            return;
        }
        c.in.erase(0, size_t(used));
        if (m_logFile && !m_board.log().empty() && m_board.log().back().seq != logBefore) {
            std::fprintf(m_logFile, "%s\n", Board::formatEntry(m_board.log().back()).c_str());
            std::fflush(m_logFile);
        }
        // Cuts the reply off in the middle: 3 sends the first three bytes and then closes, 0
        // closes without sending any. A negative value leaves the reply whole.
        if (wire.closeAfter >= 0) {
            if (size_t(wire.closeAfter) < c.out.size())
                c.out.resize(size_t(wire.closeAfter));
            c.closeWhenSent = true;
        }
        if (wire.delayMs > 0)
            c.readyAt = nowMs() + wire.delayMs;
    }
}

// False means that the caller must drop the connection, either after a send error or because its
// last reply has gone. True may still leave bytes unsent, held by readyAt or by a full socket.
bool Server::flush(Conn &c)
{
    if (c.readyAt > 0.0) {
        if (nowMs() < c.readyAt)
            return true;
        c.readyAt = 0.0;
    }
    while (c.sent < c.out.size()) {
        const ssize_t n = send(c.fd, c.out.data() + c.sent, c.out.size() - c.sent, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
                return true;
            return false;
        }
        c.sent += size_t(n);
    }
    if (c.closeWhenSent)
        return false;
    return true;
}

// Erasing moves the later connections down by one, so indexes above i are no longer valid
// afterwards.
void Server::closeConn(size_t i)
{
    close(m_conns[i]->fd);
    m_conns.erase(m_conns.begin() + long(i));
}

// Each round rebuilds the poll list, accepts, reads all ready input, then answers and sends, and
// drops connections last. Indexes into m_conns thus stay valid throughout the round.
int Server::run()
{
    std::vector<pollfd> fds;
    char buf[4096];
    while (!m_stop) {
        fds.clear();
        // The order is relied on below: the wake-up pipe, the listeners, the control socket if
        // there is one, then the connections.
        fds.push_back({m_wake[0], POLLIN, 0});
        for (const auto &l : m_listeners)
            fds.push_back({l.first, POLLIN, 0});
        if (m_controlFd >= 0)
            fds.push_back({m_controlFd, POLLIN, 0});
        const size_t connBase = fds.size();
        double wait = -1.0;
        const double now = nowMs();
        for (const auto &c : m_conns) {
            // A peer that keeps sending without reading its replies is not read any further
            // until its backlog has been answered.
            short ev = (!c->peerClosed && c->in.size() < kMaxBacklog) ? POLLIN : 0;
            // A held reply is timed by the poll timeout and not by POLLOUT: its socket is usually
            // writable, so poll() would return at once, again and again.
            if (c->readyAt > 0.0) {
                const double left = std::max(0.0, c->readyAt - now);
                wait = wait < 0 ? left : std::min(wait, left);
            } else if (c->sent < c->out.size()) {
                ev |= POLLOUT;
            }
            fds.push_back({c->fd, ev, 0});
        }
        // Rounded up, because 0.4 ms cut to 0 would make the loop spin until the reply is due. -1
        // waits without limit.
        const int timeout = wait < 0 ? -1 : int(std::ceil(wait));
        if (poll(fds.data(), fds.size(), timeout) < 0) {
            // After a stop signal the handler's byte is already in the pipe, and the next poll()
            // reports it.
            if (errno == EINTR)
                continue;
            return 1;
        }
        if (fds[0].revents & POLLIN) {
            while (read(m_wake[0], buf, sizeof buf) > 0) {
            }
            m_stop = true;
            break;
        }
        size_t k = 1;
        for (const auto &l : m_listeners) {
            if (fds[k].revents & POLLIN)
                acceptOn(l.first, l.second, false);
            ++k;
        }
        if (m_controlFd >= 0 && (fds[k++].revents & POLLIN))
            acceptOn(m_controlFd, -1, true);

        // Connections accepted in this round are polled in the next one.
        const size_t polled = fds.size() - connBase;
        std::vector<bool> drop(m_conns.size(), false), hangup(m_conns.size(), false);
        for (size_t i = 0; i < polled; ++i) {
            Conn &c = *m_conns[i];
            const short re = fds[connBase + i].revents;
            hangup[i] = (re & (POLLHUP | POLLERR)) != 0;
            // Reading on a hang-up too collects requests that arrived before the peer left.
            if (re & (POLLIN | POLLHUP | POLLERR)) {
                while (c.in.size() < kMaxBacklog) {
                    const ssize_t n = recv(c.fd, buf, sizeof buf, 0);
                    if (n > 0) {
                        c.in.append(buf, size_t(n));
                        continue;
                    }
                    if (n == 0)
                        c.peerClosed = true;
                    else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                        c.peerClosed = true;
                    break;
                }
            }
        }
        // Goes over all connections, not only those with an event, since a held reply falls due
        // without one.
        for (size_t i = 0; i < m_conns.size(); ++i) {
            Conn &c = *m_conns[i];
            // Requests that arrived together are answered one after the other.
            for (;;) {
                // An unchanged size after serviceInput() means that only part of a request is
                // there; without this test the inner loop would never end.
                const size_t waiting = c.in.size();
                serviceInput(c);
                if (!flush(c)) {
                    drop[i] = true;
                    break;
                }
                if (c.readyAt > 0.0 || c.sent < c.out.size() || c.in.empty() || c.in.size() == waiting)
                    break;
            }
            // Done when everything the peer asked for has been answered, or when the peer is
            // gone altogether and nothing can reach it any more.
            if (!drop[i] && c.peerClosed && (hangup[i] || (c.sent == c.out.size() && c.readyAt == 0.0)))
                drop[i] = true;
        }
        // Runs from the back so that each erase moves only entries already dealt with, and drop[i]
        // still matches m_conns[i].
        for (size_t i = m_conns.size(); i-- > 0;)
            if (drop[i])
                closeConn(i);
    }
    return 0;
}

} // namespace hvnsim
