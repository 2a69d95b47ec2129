// A plain blocking TCP client speaking the virtual adapter's framing, for the simulator tests.
#pragma once

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstdint>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

// Connects to a port on the loopback address, sends length-prefixed frames and collects the
// replies, with a time limit on the waits for input. A request passes through frame() and
// sendBytes(), then readReply() gathers header and data through receive() into the reply struct.
// Text commands take the same socket through control(). All of them share one descriptor, so
// connectTo() has to succeed first, and replies come off the stream in the order they arrive.
struct WireReply {
    bool ok = false;            // a whole reply arrived
    uint32_t status = 0;
    std::vector<uint8_t> data;
    int size = -1;              // the reply's size field
};

class WireClient {
public:
    ~WireClient() { disconnect(); }

    bool connectTo(int tcpPort)
    {
        // Reconnecting closes the earlier socket first, or its descriptor would leak.
        disconnect();
        fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(uint16_t(tcpPort));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
            disconnect();
            return false;
        }
        // Small frames go out at once instead of waiting to be merged with later ones.
        const int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        return true;
    }

    void disconnect()
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }

    bool sendBytes(const std::vector<uint8_t> &b)
    {
        // MSG_NOSIGNAL turns a closed peer into a failed send instead of a SIGPIPE that ends the
        // process. A partial send also counts as failure.
        return fd >= 0 && ::send(fd, b.data(), b.size(), MSG_NOSIGNAL) == ssize_t(b.size());
    }

    // Receives up to n bytes, waiting at most timeoutMs in all; stops early at end of stream.
    std::vector<uint8_t> receive(size_t n, int timeoutMs = 3000, bool *eof = nullptr)
    {
        using namespace std::chrono;
        std::vector<uint8_t> out;
        const auto deadline = steady_clock::now() + milliseconds(timeoutMs);
        if (eof)
            *eof = false;
        while (out.size() < n) {
            // The remaining time is worked out anew each round, so bytes that trickle in cannot
            // stretch the total wait.
            const int left = int(duration_cast<milliseconds>(deadline - steady_clock::now()).count());
            pollfd p{fd, POLLIN, 0};
            if (left <= 0 || poll(&p, 1, left) <= 0)
                break;
            uint8_t buf[512];
            // Capped at what is still wanted, so bytes of a following reply stay in the socket.
            const ssize_t r = ::recv(fd, buf, std::min(sizeof buf, n - out.size()), 0);
            // A receive error is reported through eof just like an orderly end of stream.
            if (r <= 0) {
                if (eof)
                    *eof = true;
                break;
            }
            out.insert(out.end(), buf, buf + r);
        }
        return out;
    }

    // True when something (data or the end of the stream) waits to be read, within timeoutMs.
    bool readable(int timeoutMs = 0)
    {
        pollfd p{fd, POLLIN, 0};
        return fd >= 0 && poll(&p, 1, timeoutMs) > 0;
    }

    // One line on a control connection: the final reply line ("OK ..." or "ERR ..."), empty when
    // none came; data lines before it go to *data.
    std::string control(const std::string &line, std::vector<std::string> *data = nullptr, int timeoutMs = 3000)
    {
        if (data)
            data->clear();
        const std::string sent = line + "\n";
        if (!sendBytes(std::vector<uint8_t>(sent.begin(), sent.end())))
            return std::string();
        std::string got;
        for (;;) {
            // Reading single bytes leaves everything after the newline unread. The timeout applies
            // to each byte, not to the whole line.
            const std::vector<uint8_t> c = receive(1, timeoutMs);
            if (c.empty())
                return std::string();
            if (c[0] != '\n') {
                got += char(c[0]);
                continue;
            }
            if (got.compare(0, 2, "OK") == 0 || got.compare(0, 3, "ERR") == 0)
                return got;
            if (data)
                data->push_back(got);
            got.clear();
        }
    }

    static std::vector<uint8_t> frame(int address, const std::vector<uint8_t> &payload, bool read)
    {
        // The size leaves out its own two bytes: a 2-byte payload gives 5.
        const size_t size = 3 + payload.size();
        // The read flag sits below the address: 0x40 becomes 0x81 for a read, 0x80 for a write.
        const unsigned a = unsigned(address) << 1 | (read ? 1u : 0u);
        std::vector<uint8_t> f = {uint8_t(size >> 8), uint8_t(size), 0, uint8_t(a >> 8), uint8_t(a)};
        f.insert(f.end(), payload.begin(), payload.end());
        return f;
    }

    WireReply readReply(int timeoutMs = 3000)
    {
        WireReply r;
        const std::vector<uint8_t> h = receive(6, timeoutMs);
        if (h.size() != 6)
            return r;
        r.size = h[0] << 8 | h[1];
        r.status = uint32_t(h[2]) << 24 | uint32_t(h[3]) << 16 | uint32_t(h[4]) << 8 | h[5];
        // The size includes the four status bytes, so 6 means two data bytes. A smaller value than
        // 4 would make the length below negative; ok then stays false, with size and status kept.
        if (r.size < 4)
            return r;
        r.data = receive(size_t(r.size - 4), timeoutMs);
        r.ok = int(r.data.size()) == r.size - 4;
        return r;
    }

    WireReply request(int address, const std::vector<uint8_t> &payload, bool read, int timeoutMs = 3000)
    {
        if (!sendBytes(frame(address, payload, read)))
            return WireReply();
        return readReply(timeoutMs);
    }

    // -1 means not connected; sendBytes() and readable() then return false.
    int fd = -1;
};
