// Driver of the virtual I2C adapter: one length-prefixed request and one reply per transaction
// with the virtual I2C server on 127.0.0.1, port 2080 (or the base port the environment gives)
// plus the adapter port.
#include "vI2C.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "PMBus_status.h"
#include "TCPClientSocketIO.h"

static int remembered_bitrate_khz = 100;
static uint16_t remembered_bus_timeout_ms = 100;

// One counter per call that the virtual adapter does not support: its notice is printed on the
// 1st, 257th, 513th ... call, so a polling page does not flood the event log.
static uint8_t count_open_ext, count_bitrate, count_bus_timeout, count_status_string, count_flags;
static uint8_t count_port, count_features, count_unique_id, count_log, count_version, count_configure,
    count_target_power, count_sleep_ms, count_async_poll, count_free_bus, count_pullup,
    count_gpio_direction, count_gpio_pullup, count_gpio_get, count_gpio_change;

static int report_now_and_then(uint8_t &counter, int code, const char *format, ...) PMBUS_PRINTF_LIKE(3, 4);
static int report_now_and_then(uint8_t &counter, int code, const char *format, ...)
{
    int quiet;
    int *status_p = counter++ == 0 ? nullptr : &quiet;
    va_list args;
    va_start(args, format);
    PMBusStatusReportV(status_p, code, format, args);
    va_end(args);
    return code;
}

#define UNSUPPORTED(line, call) \
    "vI2C:" #line ":GENERIC_FACILITY-E-DV_VI2C_UNSUPPORTED_FUNCTION(%d): " call " -- unsupported.\n"

// Connections whose server took a request and did not begin its reply within the time-out: a
// server that has stopped (a process halted, a debugger at a breakpoint) answers the request
// once it runs again, so its reply is still to come and would be read as the next request's.
// Until it has come and been dropped, no request is sent on the connection: each transaction
// fails at once instead of waiting out a time-out of its own. The value tells whether standard
// error has heard that requests wait for it (once for each silence, not at every request).
static std::unordered_map<int, bool> late_reply_owed;

// How each connection the driver gave up on ended, until its handle is closed: what the event
// log tells the user, and whether a new connection may serve where this one cannot.
struct ConnectionEnd
{
    int how;
    int reply_size;
    int read_length;
};
static std::unordered_map<int, ConnectionEnd> ended_connections;

// The server closed the connection or sent a reply we cannot frame: later replies would be read
// out of step, so the connection is shut down and every later transaction on it fails.
static void drop_connection(int handle, int how, int reply_size = -1, int read_length = -1)
{
    late_reply_owed.erase(handle);
    ended_connections[handle] = ConnectionEnd{how, reply_size, read_length};
    shutdown(handle, SHUT_RDWR);
}

// A reply that did not come whole: the server ended the connection, or stopped sending partway.
// Asked before the connection is shut down, which would read as its end too.
static void drop_broken_reply(int handle)
{
    drop_connection(handle, TCPClientPeerClosed(handle) ? DV_VI2C_CLOSED_BY_SERVER : DV_VI2C_REPLY_BROKEN_OFF);
}

// Reads and drops n bytes of a reply; false (the connection dropped) when they do not come.
static bool skip_reply_bytes(int handle, int n, int send_status)
{
    uint8_t scratch[256];
    int left = n;
    while (left > 0) {
        const uint16_t chunk = static_cast<uint16_t>(left < int(sizeof scratch) ? left : int(sizeof scratch));
        uint16_t count = 0;
        TCPClientReceive(handle, chunk, scratch, &count);
        if (count < chunk) {
            PMBusStatusReport(nullptr, send_status,
                              "vI2C:973:GENERIC_FACILITY-E-status(%d): Call to socket_read() failed - bytes to read: %d, bytes read: %d\n",
                              send_status, n, n - left + static_cast<int>(count));
            drop_broken_reply(handle);
            return false;
        }
        left -= chunk;
    }
    return true;
}

// Before a request goes out: the reply still owed to a request given up on is taken in and
// dropped. False while it has not come (the server is still silent), or when it cannot be
// framed (the connection is dropped then).
static bool take_late_reply(int handle)
{
    const auto owed = late_reply_owed.find(handle);
    if (owed == late_reply_owed.end())
        return true;
    if (TCPClientWaitReadable(handle, 0) == 0) {
        if (!owed->second) {
            owed->second = true;
            PMBusStatusReport(nullptr, DV_VI2C_REQUEST_NOT_SENT,
                              "vI2C:890:GENERIC_FACILITY-E-status(%d): Request not sent - the server has not yet answered "
                              "the request it took before; requests wait until it does\n",
                              DV_VI2C_REQUEST_NOT_SENT);
        }
        return false;
    }
    late_reply_owed.erase(owed);
    // The server runs again. A whole reply follows its first byte without delay; one that does
    // not come whole within the time-out cannot be framed.
    uint8_t head[6] = {0, 0, 0, 0, 0, 0};
    uint16_t count = 0;
    TCPClientReceive(handle, sizeof head, head, &count);
    const uint16_t size = static_cast<uint16_t>((head[0] << 8) | head[1]);
    if (count < sizeof head || size < sizeof(vI2C_reply_header)) {
        PMBusStatusReport(nullptr, DV_VI2C_REQUEST_NOT_SENT,
                          "vI2C:893:GENERIC_FACILITY-E-status(%d): Late reply not framed - bytes read: %d, size: %d\n",
                          DV_VI2C_REQUEST_NOT_SENT, static_cast<int>(count), count < 2 ? -1 : static_cast<int>(size));
        if (count < sizeof head)
            drop_broken_reply(handle);
        else
            drop_connection(handle, DV_VI2C_REPLY_OF_WRONG_LENGTH, size, 0);
        return false;
    }
    if (!skip_reply_bytes(handle, size - static_cast<int>(sizeof(vI2C_reply_header)), DV_VI2C_REQUEST_NOT_SENT))
        return false;
    // The request was reported failed, yet the server may have carried it out (a write among
    // them): said here, where the traffic of the adapter is followed.
    const uint32_t status = (uint32_t(head[2]) << 24) | (uint32_t(head[3]) << 16) | (uint32_t(head[4]) << 8) | head[5];
    PMBusLog(1, stderr, "vI2C:896: The server answers again; its late reply to the request given up on (status %#x) is dropped\n",
             static_cast<unsigned>(status));
    return true;
}

int vI2C_base_port(void)
{
    static const int base = vi2cBasePortFromEnvironment("vI2C");
    return base;
}

int vI2C_open(int port)
{
    // Ports past 65535 do not exist: nobody listens there, as on any port nobody serves.
    const int tcp_port = vI2C_base_port() + port;
    if (port < 0 || tcp_port > 65535)
        return -1;
    const int handle = TCPClientOpen("127.0.0.1", static_cast<uint16_t>(tcp_port));
    // A new connection owes nothing, whatever an earlier one on the same descriptor did.
    late_reply_owed.erase(handle);
    ended_connections.erase(handle);
    return handle;
}

int vI2C_open_ext(int port, void *extension)
{
    report_now_and_then(count_open_ext, DV_VI2C_UNSUPPORTED_FUNCTION,
                        "vI2C:309:GENERIC_FACILITY-E-DV_VI2C_UNSUPPORTED_FUNCTION(%d): vI2C_open_ext(%d, %p) -- not fully supported.",
                        DV_VI2C_UNSUPPORTED_FUNCTION, port, extension);
    return vI2C_open(port);
}

int vI2C_close(int handle)
{
    late_reply_owed.erase(handle);
    ended_connections.erase(handle);
    return TCPClientClose(handle);
}

int vI2C_connection_end(int handle, int *reply_size, int *read_length)
{
    const auto end = ended_connections.find(handle);
    const bool wrong_length = end != ended_connections.end() && end->second.how == DV_VI2C_REPLY_OF_WRONG_LENGTH;
    if (reply_size)
        *reply_size = wrong_length ? end->second.reply_size : -1;
    if (read_length)
        *read_length = wrong_length ? end->second.read_length : -1;
    return end == ended_connections.end() ? DV_VI2C_CONNECTION_STANDS : end->second.how;
}

int vI2C_awaiting_reply(int handle)
{
    if (late_reply_owed.find(handle) == late_reply_owed.end())
        return 0;
    if (TCPClientWaitReadable(handle, 0) == 0)
        return 1;
    // Something to read: the reply coming in, or the end of a connection the server closed.
    uint8_t first;
    return recv(handle, &first, 1, MSG_PEEK | MSG_DONTWAIT) > 0 ? 1 : 0;
}

int vI2C_find_devices_ext(int count, uint16_t *ports, int id_count, uint32_t *unique_ids)
{
    int handle = vI2C_open(0);
    if (handle < 1)
        return 0;
    for (int i = 0; ports && i < count; ++i)
        ports[i] = static_cast<uint16_t>(i);
    for (int i = 0; unique_ids && i < id_count; ++i)
        unique_ids[i] = 65535u + static_cast<uint32_t>(i);
    vI2C_close(handle);
    return 1;
}

int vI2C_find_devices(int count, uint16_t *ports) { return vI2C_find_devices_ext(count, ports, 0, nullptr); }

int vI2C_write_read(int handle, uint16_t slave_address, int flags, uint16_t write_length,
                    const uint8_t *write_data, uint16_t *written, uint16_t read_length,
                    uint8_t *read_buffer, uint16_t *read_count)
{
    if (written)
        *written = 0;
    if (read_count)
        *read_count = 0;
    report_now_and_then(count_flags, DV_VI2C_UNSUPPORTED_FUNCTION_ARGUMENT,
                        "vI2C:856:GENERIC_FACILITY-E-DV_VI2C_UNSUPPORTED_FUNCTION_ARGUMENT(%d): vI2C_write_read(... flags: %#x ...) -- unsupported argument \"flags\".\n",
                        DV_VI2C_UNSUPPORTED_FUNCTION_ARGUMENT, static_cast<unsigned>(flags));

    // The request buffer holds 256 payload bytes; callers never ask for more.
    if (write_length > sizeof(vI2C_transmit_packet::payload)) {
        PMBusStatusReport(nullptr, DV_VI2C_REQUEST_NOT_SENT,
                          "vI2C:846:GENERIC_FACILITY-E-status(%d): Request too long - payload bytes: %d\n",
                          DV_VI2C_REQUEST_NOT_SENT, static_cast<int>(write_length));
        return DV_VI2C_REQUEST_NOT_SENT;
    }
    uint8_t request[sizeof(vI2C_transmit_packet)];
    const uint16_t size = static_cast<uint16_t>(write_length + sizeof(vI2C_request_header));
    const uint16_t address = static_cast<uint16_t>((slave_address << 1) | (read_length != 0 ? 1 : 0));
    request[0] = static_cast<uint8_t>(size >> 8);
    request[1] = static_cast<uint8_t>(size);
    request[2] = 0;  // request type
    request[3] = static_cast<uint8_t>(address >> 8);
    request[4] = static_cast<uint8_t>(address);
    if (write_length)
        std::memcpy(request + 5, write_data, write_length);

    if (!take_late_reply(handle))
        return DV_VI2C_REQUEST_NOT_SENT;
    uint16_t sent = 0;
    int send_status = TCPClientSend(handle, static_cast<uint16_t>(write_length + 5), request, &sent);
    if (written)
        *written = sent;
    if (send_status < 0) {
        PMBusStatusReport(nullptr, send_status,
                          "vI2C:874:GENERIC_FACILITY-E-status(%d): Call to socket_write() failed - bytes written: %d\n",
                          send_status, static_cast<int>(sent));
        // A server that closed the connection while it was idle is found out here.
        if (ended_connections.find(handle) == ended_connections.end() && TCPClientPeerClosed(handle))
            drop_connection(handle, DV_VI2C_CLOSED_BY_SERVER);
        return DV_VI2C_REQUEST_NOT_SENT;
    }

    // A server that has stopped answering keeps the request and answers it once it runs again:
    // the connection stands, and its late reply is dropped before the next request goes out.
    if (TCPClientWaitReadable(handle, TCPClientReplyTimeoutMs()) == 0) {
        PMBusStatusReport(nullptr, send_status,
                          "vI2C:899:GENERIC_FACILITY-E-status(%d): No reply within %d ms - the server has stopped "
                          "answering; its reply is waited for before the next request\n",
                          send_status, TCPClientReplyTimeoutMs());
        late_reply_owed[handle] = false;
        return DV_VI2C_REPLY_SIZE_NOT_RECEIVED;
    }
    uint8_t head[6];
    uint16_t count = 0;
    TCPClientReceive(handle, 2, head, &count);
    if (count < 2) {
        PMBusStatusReport(nullptr, send_status,
                          "vI2C:898:GENERIC_FACILITY-E-status(%d): Call to socket_read() failed - bytes to read: %d, bytes read: %d\n",
                          send_status, 2, static_cast<int>(count));
        drop_broken_reply(handle);
        return DV_VI2C_REPLY_SIZE_NOT_RECEIVED;
    }
    const uint16_t reply_size = static_cast<uint16_t>((head[0] << 8) | head[1]);
    if (reply_size < sizeof(vI2C_reply_header)) {
        // The size counts the 4 status bytes; anything less cannot be framed.
        PMBusStatusReport(nullptr, send_status,
                          "vI2C:905:GENERIC_FACILITY-E-status(%d): Invalid reply - size: %d\n",
                          send_status, static_cast<int>(reply_size));
        drop_connection(handle, DV_VI2C_REPLY_OF_WRONG_LENGTH, reply_size, read_length);
        return DV_VI2C_REPLY_SIZE_NOT_RECEIVED;
    }

    count = 0;
    TCPClientReceive(handle, 4, head + 2, &count);
    if (count < 4) {
        PMBusStatusReport(nullptr, send_status,
                          "vI2C:928:GENERIC_FACILITY-E-status(%d): Call to socket_read() failed - bytes to read: %d, bytes read: %d\n",
                          send_status, 4, static_cast<int>(count));
        drop_broken_reply(handle);
        return DV_VI2C_REPLY_STATUS_NOT_RECEIVED;
    }
    const uint32_t status = (uint32_t(head[2]) << 24) | (uint32_t(head[3]) << 16) | (uint32_t(head[4]) << 8) | head[5];

    const uint16_t data_length = static_cast<uint16_t>(reply_size - sizeof(vI2C_reply_header));
    if (data_length != 0) {
        if (read_length != 0 && read_buffer) {
            if (data_length > read_length) {
                // More than the caller's buffer holds: refuse rather than write past it. None of
                // it is data: a server that answers more than it was asked is out of step with
                // the requests, and its size field may be wrong as well as its data, so the
                // stream cannot be trusted to begin the next reply where this one ends.
                PMBusStatusReport(nullptr, send_status,
                                  "vI2C:965:GENERIC_FACILITY-E-status(%d): Reply longer than requested - bytes requested: %d, bytes announced: %d\n",
                                  send_status, static_cast<int>(read_length), static_cast<int>(data_length));
                drop_connection(handle, DV_VI2C_REPLY_OF_WRONG_LENGTH, reply_size, read_length);
                return DV_VI2C_REPLY_DATA_NOT_RECEIVED;
            }
            count = 0;
            TCPClientReceive(handle, data_length, read_buffer, &count);
            if (read_count)
                *read_count = count;
            if (count < data_length) {
                PMBusStatusReport(nullptr, send_status,
                                  "vI2C:973:GENERIC_FACILITY-E-status(%d): Call to socket_read() failed - bytes to read: %d, bytes read: %d\n",
                                  send_status, static_cast<int>(data_length), static_cast<int>(count));
                drop_broken_reply(handle);
                return DV_VI2C_REPLY_DATA_NOT_RECEIVED;
            }
        } else if (!skip_reply_bytes(handle, data_length, send_status)) {
            // Data nobody asked for are read away so the next reply starts where it should.
            return DV_VI2C_REPLY_DATA_NOT_RECEIVED;
        }
    }
    return static_cast<int>(status);
}

int vI2C_write_ext(int handle, uint16_t slave_address, int flags, uint16_t length,
                   const uint8_t *data, uint16_t *written)
{
    return vI2C_write_read(handle, slave_address, flags, length, data, written, 0, nullptr, nullptr);
}

int vI2C_write(int handle, uint16_t slave_address, int flags, uint16_t length, const uint8_t *data)
{
    return vI2C_write_ext(handle, slave_address, flags, length, data, nullptr);
}

int vI2C_read_ext(int handle, uint16_t slave_address, int flags, uint16_t length, uint8_t *buffer,
                  uint16_t *read_count)
{
    if (read_count)
        *read_count = 0;
    if (!take_late_reply(handle))
        return 0;
    const uint8_t request[3] = {0, static_cast<uint8_t>(length), static_cast<uint8_t>(slave_address)};
    uint16_t sent = 0;
    return TCPClientTransact(handle, sizeof request, request, &sent, length, buffer, read_count);
}

int vI2C_read(int handle, uint16_t slave_address, int flags, uint16_t length, uint8_t *buffer)
{
    return vI2C_read_ext(handle, slave_address, flags, length, buffer, nullptr);
}

int vI2C_bitrate(int handle, int bitrate_khz)
{
    report_now_and_then(count_bitrate, DV_VI2C_UNSUPPORTED_FUNCTION, UNSUPPORTED(656, "vI2C_bitrate(%d, %d)"),
                        DV_VI2C_UNSUPPORTED_FUNCTION, handle, bitrate_khz);
    if (bitrate_khz != 0)
        remembered_bitrate_khz = bitrate_khz;
    return remembered_bitrate_khz;
}

int vI2C_bus_timeout(int handle, uint16_t timeout_ms)
{
    report_now_and_then(count_bus_timeout, DV_VI2C_UNSUPPORTED_FUNCTION, UNSUPPORTED(687, "vI2C_bus_timeout(%d, %d)"),
                        DV_VI2C_UNSUPPORTED_FUNCTION, handle, static_cast<int>(timeout_ms));
    if (timeout_ms != 0)
        remembered_bus_timeout_ms = timeout_ms;
    return remembered_bus_timeout_ms;
}

const char *vI2C_status_string(int status)
{
    report_now_and_then(count_status_string, DV_VI2C_UNSUPPORTED_FUNCTION, UNSUPPORTED(424, "vI2C_status_string(%d)"),
                        DV_VI2C_UNSUPPORTED_FUNCTION, status);
    return "vI2C_status_string() -- unsupported.";
}

void vI2C_dump_sizes(void)
{
    vI2C_transmit_packet transmit_packet_buffer;
    vI2C_receive_packet receive_packet_buffer;
    std::printf("Data Element Sizes:\n");
#define DUMP_SIZE(x) std::printf("sizeof(%s): %d\n", #x, static_cast<int>(sizeof(x)))
    DUMP_SIZE(transmit_packet_buffer);
    DUMP_SIZE(transmit_packet_buffer.size);
    DUMP_SIZE(transmit_packet_buffer.header);
    DUMP_SIZE(transmit_packet_buffer.header.request_type);
    DUMP_SIZE(transmit_packet_buffer.header.slave_address);
    DUMP_SIZE(transmit_packet_buffer.payload);
    DUMP_SIZE(receive_packet_buffer);
    DUMP_SIZE(receive_packet_buffer.size);
    DUMP_SIZE(receive_packet_buffer.header);
    DUMP_SIZE(receive_packet_buffer.header.status);
#undef DUMP_SIZE
}

#define UNSUPPORTED_CALL(counter, line, call, ...)                                                    \
    report_now_and_then(counter, DV_VI2C_UNSUPPORTED_FUNCTION, UNSUPPORTED(line, call),               \
                        DV_VI2C_UNSUPPORTED_FUNCTION, __VA_ARGS__)

int vI2C_port(int handle) { return UNSUPPORTED_CALL(count_port, 346, "vI2C_port(%d)", handle); }
int vI2C_features(int handle) { return UNSUPPORTED_CALL(count_features, 373, "vI2C_features(%d)", handle); }
int vI2C_unique_id(int handle) { return UNSUPPORTED_CALL(count_unique_id, 399, "vI2C_unique_id(%d)", handle); }
int vI2C_log(int handle, int level, int fd)
{
    return UNSUPPORTED_CALL(count_log, 461, "vI2C_log(%d, %d, %d)", handle, level, fd);
}
int vI2C_version(int handle, void *version)
{
    return UNSUPPORTED_CALL(count_version, 488, "vI2C_version(%d, %p)", handle, version);
}
int vI2C_configure(int handle, int config)
{
    return UNSUPPORTED_CALL(count_configure, 515, "vI2C_configure(%d, %d)", handle, config);
}
int vI2C_target_power(int handle, uint8_t power_mask)
{
    return UNSUPPORTED_CALL(count_target_power, 542, "vI2C_target_power(%d, %hd)", handle, static_cast<short>(power_mask));
}
int vI2C_sleep_ms(uint32_t milliseconds)
{
    return UNSUPPORTED_CALL(count_sleep_ms, 567, "vI2C_sleep_ms(%ld)", static_cast<long>(milliseconds));
}
int vI2C_async_poll(int handle, int timeout)
{
    return UNSUPPORTED_CALL(count_async_poll, 601, "vI2C_async_poll(%d, %d)", handle, timeout);
}
int vI2C_free_bus(int handle) { return UNSUPPORTED_CALL(count_free_bus, 625, "vI2C_free_bus(%d)", handle); }
int vI2C_pullup(int handle, uint8_t pullup_mask)
{
    return UNSUPPORTED_CALL(count_pullup, 1132, "vI2C_pullup(%d, %hd)", handle, static_cast<short>(pullup_mask));
}
int vI2C_gpio_direction(int handle, uint8_t direction_mask)
{
    return UNSUPPORTED_CALL(count_gpio_direction, 1318, "vI2C_gpio_direction(%d, %hd)", handle,
                            static_cast<short>(direction_mask));
}
int vI2C_gpio_pullup(int handle, uint8_t pullup_mask)
{
    return UNSUPPORTED_CALL(count_gpio_pullup, 1351, "vI2C_gpio_pullup(%d, %hd)", handle, static_cast<short>(pullup_mask));
}
int vI2C_gpio_get(int handle) { return UNSUPPORTED_CALL(count_gpio_get, 1378, "vI2C_gpio_get(%d)", handle); }
int vI2C_gpio_change(int handle, uint16_t timeout)
{
    return UNSUPPORTED_CALL(count_gpio_change, 1447, "vI2C_gpio_change(%d, %d)", handle, static_cast<int>(timeout));
}

int vI2C_gpio_set(int handle, uint8_t value)
{
    std::fprintf(stderr, "vI2C_gpio_set(%d, %hd) -- unsupported.\n", handle, static_cast<short>(value));
    return 0;
}
