// A stand-in for the virtual I2C server inside the fuzzing process: one end of a socket pair
// is the adapter's connection, the other already holds everything the "server" will ever
// send, and is shut for writing so a read past it sees the server hang up.
#pragma once

#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

class FakeServer {
public:
    FakeServer()
    {
        int fds[2];
        if (socketpair(AF_UNIX, SOCK_STREAM, 0, fds) == 0) {
            m_client = fds[0];
            m_server = fds[1];
            // Room for a whole fuzz input in one go, so writing it never blocks.
            int size = 1 << 20;
            setsockopt(m_server, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
            setsockopt(m_client, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
            setsockopt(m_client, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
            setsockopt(m_server, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
        }
    }
    ~FakeServer()
    {
        if (m_client >= 0)
            close(m_client);
        if (m_server >= 0)
            close(m_server);
    }
    FakeServer(const FakeServer &) = delete;
    FakeServer &operator=(const FakeServer &) = delete;

    bool ok() const { return m_client >= 0; }
    int clientFd() const { return m_client; }

    // Queues bytes as the server's output.
    bool play(const uint8_t *bytes, size_t n)
    {
        while (n > 0) {
            ssize_t w = send(m_server, bytes, n, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (w <= 0)
                return false;
            bytes += w;
            n -= size_t(w);
        }
        return true;
    }
    // Everything the client has sent so far.
    size_t drain(uint8_t *buffer, size_t capacity)
    {
        size_t n = 0;
        while (n < capacity) {
            ssize_t r = recv(m_server, buffer + n, capacity - n, MSG_DONTWAIT);
            if (r <= 0)
                break;
            n += size_t(r);
        }
        return n;
    }
    // No more output: the client's next read past the queued bytes ends the connection.
    void hangUp() { shutdown(m_server, SHUT_WR); }

private:
    int m_client = -1;
    int m_server = -1;
};
