// Test fixtures for the bus library's slot and transaction tests: a scripted stand-in for the
// virtual I2C server (one TCP port, any number of connections, replies chosen by the test), the
// clean-up of the device slots between tests, and the capture of what the library writes to
// standard error.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "PMBus_packet_lib_IO.h"
#include "vI2C.h"
#include "StderrCapture.h"

// Speaks the virtual adapter's wire format on 127.0.0.1, at the base port + virtual port.
class ScriptedPeer
{
public:
    struct Request {
        uint16_t address_field = 0;  // 7-bit address << 1, bit 0 set when data are wanted back
        std::vector<uint8_t> payload;
        int connection = 0;          // serial number of the connection it came on
    };
    struct Reply {
        std::vector<uint8_t> bytes;  // raw bytes sent back
        bool close = false;          // close the connection after sending them
    };
    using Handler = std::function<Reply(const Request &)>;

    // A well-formed reply frame: size, status, data.
    static Reply frame(uint32_t status, const std::vector<uint8_t> &data = {})
    {
        Reply r;
        const uint16_t size = static_cast<uint16_t>(4 + data.size());
        r.bytes.resize(6 + data.size());
        r.bytes[0] = static_cast<uint8_t>(size >> 8);
        r.bytes[1] = static_cast<uint8_t>(size);
        for (int i = 0; i < 4; ++i)
            r.bytes[2 + i] = static_cast<uint8_t>(status >> (24 - 8 * i));
        std::copy(data.begin(), data.end(), r.bytes.begin() + 6);
        return r;
    }

    explicit ScriptedPeer(int virtual_port)
    {
        handler_ = [](const Request &) { return frame(0); };
        listen_fd_ = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(listen_fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(vI2C_base_port() + virtual_port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(listen_fd_, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 || listen(listen_fd_, 16) != 0) {
            close(listen_fd_);
            listen_fd_ = -1;
            return;
        }
        if (pipe(wake_) != 0)
            return;
        thread_ = std::thread([this] { loop(); });
    }

    ~ScriptedPeer()
    {
        if (thread_.joinable()) {
            (void)!write(wake_[1], "x", 1);
            thread_.join();
        }
        for (int fd : wake_)
            if (fd >= 0)
                close(fd);
        if (listen_fd_ >= 0)
            close(listen_fd_);
    }

    bool listening() const { return listen_fd_ >= 0 && thread_.joinable(); }

    void setHandler(Handler handler)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        handler_ = std::move(handler);
    }

    std::vector<Request> requests()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

    void clearRequests()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.clear();
    }

    int connectionsAccepted() const { return accepted_.load(); }
    int connectionsOpen() const { return open_.load(); }

private:
    struct Conn {
        int fd;
        int serial;
        std::vector<uint8_t> in;
    };

    void loop()
    {
        std::vector<Conn> conns;
        for (;;) {
            std::vector<pollfd> fds;
            fds.push_back({wake_[0], POLLIN, 0});
            fds.push_back({listen_fd_, POLLIN, 0});
            for (const Conn &c : conns)
                fds.push_back({c.fd, POLLIN, 0});
            if (poll(fds.data(), fds.size(), -1) < 0)
                continue;
            if (fds[0].revents)
                break;
            if (fds[1].revents & POLLIN) {
                int fd = accept(listen_fd_, nullptr, nullptr);
                if (fd >= 0) {
                    conns.push_back({fd, ++accepted_, {}});
                    ++open_;
                }
            }
            for (size_t i = 2; i < fds.size(); ++i) {
                if (!fds[i].revents)
                    continue;
                Conn &c = conns[i - 2];
                uint8_t buffer[1024];
                ssize_t n = read(c.fd, buffer, sizeof buffer);
                bool drop = n <= 0;
                if (n > 0) {
                    c.in.insert(c.in.end(), buffer, buffer + n);
                    drop = !serve(c);
                }
                if (drop) {
                    close(c.fd);
                    c.fd = -1;
                    --open_;
                }
            }
            std::vector<Conn> kept;
            for (Conn &c : conns)
                if (c.fd >= 0)
                    kept.push_back(std::move(c));
            conns.swap(kept);
        }
        for (Conn &c : conns)
            close(c.fd);
    }

    // Answers every complete request in c.in; false when the connection is to be closed.
    bool serve(Conn &c)
    {
        while (c.in.size() >= 2) {
            const size_t size = (c.in[0] << 8) | c.in[1];
            if (c.in.size() < 2 + size)
                return true;
            Request request;
            request.connection = c.serial;
            if (size >= 3) {
                request.address_field = static_cast<uint16_t>((c.in[3] << 8) | c.in[4]);
                request.payload.assign(c.in.begin() + 5, c.in.begin() + 2 + size);
            }
            c.in.erase(c.in.begin(), c.in.begin() + 2 + size);
            Reply reply;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                requests_.push_back(request);
                reply = handler_(request);
            }
            size_t sent = 0;
            while (sent < reply.bytes.size()) {
                ssize_t n = write(c.fd, reply.bytes.data() + sent, reply.bytes.size() - sent);
                if (n <= 0)
                    return false;
                sent += static_cast<size_t>(n);
            }
            if (reply.close)
                return false;
        }
        return true;
    }

    int listen_fd_ = -1;
    int wake_[2] = {-1, -1};
    std::thread thread_;
    std::mutex mutex_;
    Handler handler_;
    std::vector<Request> requests_;
    std::atomic<int> accepted_{0};
    std::atomic<int> open_{0};
};

// Closes every slot a test left open, so that the next one starts with all slots free.
inline void closeAllSlots()
{
    for (int slot = 0; slot < PMBUS_MAX_DEVICES; ++slot)
        if (PMBusDeviceSlots[slot].allocated)
            PMBusClose(nullptr, slot);
}

// Reads everything currently in a non-blocking pipe.
inline std::string drainPipe(int fd)
{
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<size_t>(n));
    return out;
}
