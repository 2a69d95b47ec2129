// A small blocking TCP client over POSIX sockets: the transport of the virtual I2C adapter.
#include "TCPClientSocketIO.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "PMBus_status.h"

// Windows needed the socket library started and cleaned up around every connection; POSIX
// sockets need neither, so both always succeed.
static int socket_library_startup() { return 0; }
static int socket_library_cleanup() { return 0; }

static std::atomic<int> reply_timeout_set{0};

int TCPClientReplyTimeoutMs()
{
    const int set = reply_timeout_set.load(std::memory_order_relaxed);
    return set > 0 ? set : TCPClientDefaultReplyTimeoutMs;
}

void TCPClientSetReplyTimeoutMs(int timeout_ms)
{
    reply_timeout_set.store(timeout_ms > 0 ? timeout_ms : 0, std::memory_order_relaxed);
}

// poll() on one socket, taken up again after a signal.
static int poll_one(int socket_fd, short events, int timeout_ms)
{
    pollfd p = {socket_fd, events, 0};
    int ready;
    do
        ready = poll(&p, 1, timeout_ms);
    while (ready < 0 && errno == EINTR);
    return ready;
}

// A blocking connect waits for as long as the system retries it: minutes, when a server that has
// stopped answering holds a full queue of connections it has not taken. Past the reply time-out
// the connection counts as not made.
static bool connect_within(int fd, const sockaddr_in &server, int timeout_ms)
{
    const int flags = fcntl(fd, F_GETFL, 0);
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0)
        return connect(fd, reinterpret_cast<const sockaddr *>(&server), sizeof server) == 0;
    bool made = connect(fd, reinterpret_cast<const sockaddr *>(&server), sizeof server) == 0;
    if (!made && errno == EINPROGRESS && poll_one(fd, POLLOUT, timeout_ms) == 1) {
        int error = 0;
        socklen_t length = sizeof error;
        made = getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
    fcntl(fd, F_SETFL, flags);
    return made;
}

int TCPClientOpen(const char *address, uint16_t port)
{
    int status = socket_library_startup();
    if (status != 0) {
        PMBusStatusReport(nullptr, status,
                          "TCPClientSocketIO:132:GENERIC_FACILITY-E-status(%d): Call to WSAStartup() failed - status: %d\n",
                          status, status);
        return -1;
    }

    int fd = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (fd <= 0) {
        PMBusStatusReport(nullptr, fd,
                          "TCPClientSocketIO:150:GENERIC_FACILITY-E-status(%d): Call to socket() failed - status: %d\n",
                          fd, fd);
        // Descriptor 0 (standard input closed) is a socket all the same, but no caller takes 0
        // as a connection: give it back, or it would stay open for good.
        if (fd == 0) {
            close(fd);
            fd = -1;
        }
        socket_library_cleanup();
        return fd;
    }

    sockaddr_in server;
    std::memset(&server, 0, sizeof server);
    server.sin_family = AF_INET;
    server.sin_addr.s_addr = inet_addr(address);
    server.sin_port = htons(port);
    const int timeout_ms = TCPClientReplyTimeoutMs();
    if (!connect_within(fd, server, timeout_ms)) {
        // Nobody listens (the usual case while scanning): give the socket back, quietly.
        close(fd);
        socket_library_cleanup();
        return -1;
    }
    // Every call blocks until the reply is in. A server that has stopped answering must not
    // freeze the program for good: past this time a receive (or a send) fails.
    timeval limit;
    limit.tv_sec = timeout_ms / 1000;
    limit.tv_usec = (timeout_ms % 1000) * 1000;
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    return fd;
}

int TCPClientClose(int socket_fd)
{
    int status_close = close(socket_fd);
    if (status_close != 0)
        PMBusStatusReport(nullptr, status_close,
                          "TCPClientSocketIO:209:GENERIC_FACILITY-E-status_close(%d): Call to closesocket() failed - status: %d\n",
                          status_close, status_close);
    int status_cleanup = socket_library_cleanup();
    if (status_cleanup != 0)
        PMBusStatusReport(nullptr, status_cleanup,
                          "TCPClientSocketIO:219:GENERIC_FACILITY-E-status_cleanup(%d): Call to WSACleanup() failed - status: %d\n",
                          status_cleanup, status_cleanup);
    return status_close != 0 ? status_close : status_cleanup;
}

int TCPClientSend(int socket_fd, uint16_t length, const uint8_t *data, uint16_t *sent)
{
    if (length == 0)
        return 0;
    // MSG_NOSIGNAL: a server that went away must give an error here, not kill the program.
    int status = static_cast<int>(send(socket_fd, data, length, MSG_NOSIGNAL));
    if (status != static_cast<int>(length)) {
        PMBusStatusReport(nullptr, status,
                          "TCPClientSocketIO:253:GENERIC_FACILITY-E-status(%d): Call to send() failed - output_buffer_size: %d, bytes_written/status: %d\n",
                          status, static_cast<int>(length), status);
        return status;
    }
    if (sent)
        *sent = length;
    return status;
}

int TCPClientReceive(int socket_fd, uint16_t length, uint8_t *buffer, uint16_t *received)
{
    int count = 0;
    while (count < length) {
        int status = static_cast<int>(recv(socket_fd, buffer + count, length - count, 0));
        if (status <= 0) {
            PMBusStatusReport(nullptr, status,
                              "TCPClientSocketIO:292:GENERIC_FACILITY-E-status(%d): Call to recv() failed - status: %d\n",
                              status, status);
            break;
        }
        count += status;
        if (received)
            *received = static_cast<uint16_t>(count);
    }
    return count;
}

int TCPClientWaitReadable(int socket_fd, int timeout_ms)
{
    const int ready = poll_one(socket_fd, POLLIN, timeout_ms);
    return ready < 0 ? -1 : (ready > 0 ? 1 : 0);
}

int TCPClientPeerClosed(int socket_fd)
{
    uint8_t byte;
    ssize_t n;
    do
        n = recv(socket_fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    while (n < 0 && errno == EINTR);
    if (n == 0)
        return 1;
    return n < 0 && (errno == ECONNRESET || errno == EPIPE || errno == ENOTCONN) ? 1 : 0;
}

int TCPClientTransact(int socket_fd, uint16_t send_length, const uint8_t *send_data, uint16_t *sent,
                      uint16_t receive_length, uint8_t *receive_buffer, uint16_t *received)
{
    int status = 0;
    if (send_length != 0) {
        status = TCPClientSend(socket_fd, send_length, send_data, sent);
        if (status < 0)
            return status;
    }
    if (receive_length != 0)
        return TCPClientReceive(socket_fd, receive_length, receive_buffer, received);
    return status;
}
