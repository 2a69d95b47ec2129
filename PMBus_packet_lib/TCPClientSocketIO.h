// A small blocking TCP client over POSIX sockets: the transport of the virtual I2C adapter.
#pragma once

#include <cstdint>

// How long a connect, a send or a receive waits for a server that has stopped answering: 3000 ms
// unless set otherwise (a test that halts its server sets it shorter, so that it waits for what
// it tests and no longer).
constexpr int TCPClientDefaultReplyTimeoutMs = 3000;
int TCPClientReplyTimeoutMs();
// Sets the time-out for the connections opened from now on and for every wait that follows; 0
// goes back to the default.
void TCPClientSetReplyTimeoutMs(int timeout_ms);
// Connects a stream socket to the dotted IPv4 address and port, waiting at most
// TCPClientReplyTimeoutMs. Returns the socket, -1 when the connection cannot be made (the socket
// is released again), or socket()'s own result when that is 0 or less.
int TCPClientOpen(const char *address, uint16_t port);
// Closes the socket. Returns the close status when it is not 0, else 0.
int TCPClientClose(int socket_fd);
// One send of the whole buffer; a length of 0 sends nothing and returns 0. *sent (may be null)
// is set only when every byte went. Returns send()'s result. A peer that has gone away gives an
// error result, never SIGPIPE.
int TCPClientSend(int socket_fd, uint16_t length, const uint8_t *data, uint16_t *sent);
// Receives until length bytes are in the buffer or the connection fails; *received (may be null)
// follows the running count. Returns the count received, 0 to length.
int TCPClientReceive(int socket_fd, uint16_t length, uint8_t *buffer, uint16_t *received);
// Waits at most timeout_ms (0: not at all) for the socket to have something to read: data, or
// the end of the connection. 1 when it has, 0 when the time ran out, -1 on an error.
int TCPClientWaitReadable(int socket_fd, int timeout_ms);
// 1 when the server has closed its end of the connection (or reset it): a read gives the end of
// the stream. 0 while the connection stands, whether data wait in it or not. Asks without waiting
// and takes nothing out of the socket.
int TCPClientPeerClosed(int socket_fd);
// Sends (when send_length is not 0; a negative send result is returned at once), then receives
// (when receive_length is not 0, returning TCPClientReceive's count), else returns the send result.
int TCPClientTransact(int socket_fd, uint16_t send_length, const uint8_t *send_data, uint16_t *sent,
                      uint16_t receive_length, uint8_t *receive_buffer, uint16_t *received);
