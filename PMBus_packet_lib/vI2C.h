// Driver of the virtual I2C adapter: an I2C master served by another program over TCP on the
// loopback address, port 2080 (or the base port the environment gives) plus the adapter port. Its calls mirror the Aardvark API (same
// arguments and result conventions), so the transaction layer switches only on the adapter kind.
#pragma once

#include <cstdint>

#include "vi2cBasePort.h"

#define DV_VI2C_BASE_PORT VI2C_DEFAULT_BASE_PORT
#define DV_VI2C_UNSUPPORTED_FUNCTION (-1001)
#define DV_VI2C_UNSUPPORTED_FUNCTION_ARGUMENT (-1002)

// Driver results of a transaction (the server's own status is 0 or positive and passed through):
#define DV_VI2C_REQUEST_NOT_SENT (-1)
#define DV_VI2C_REPLY_SIZE_NOT_RECEIVED (-2)
#define DV_VI2C_REPLY_STATUS_NOT_RECEIVED (-3)
#define DV_VI2C_REPLY_DATA_NOT_RECEIVED (-5)

// Request: 2-byte size (3 + payload), request type 0, 2-byte slave address (7-bit address << 1,
// bit 0 set when data are wanted back), then up to 256 payload bytes. Big-endian throughout.
#pragma pack(push, 1)
struct vI2C_request_header {
    uint8_t request_type;
    uint16_t slave_address;
};
struct vI2C_transmit_packet {
    uint16_t size;
    vI2C_request_header header;
    uint8_t payload[256];
};
// Reply: 2-byte size (4 + data bytes), 4-byte status, then the data bytes.
struct vI2C_reply_header {
    uint32_t status;
};
struct vI2C_receive_packet {
    uint16_t size;
    vI2C_reply_header header;
};
#pragma pack(pop)

// The TCP port of virtual port 0: HVN_VI2C_BASE_PORT from the environment when it holds a port
// number from 1024 to 65535, else DV_VI2C_BASE_PORT (vi2cBasePortFromEnvironment). Read once; the
// simulator reads the same variable with the same function, so a program and a simulator started
// with it meet on the same ports (the tests give
// each test a base of its own, so that they run side by side).
int vI2C_base_port(void);

// Connection. The handle is the socket; below 1 means the port could not be opened.
int vI2C_open(int port);
int vI2C_open_ext(int port, void *extension);
int vI2C_close(int handle);
// 1 while the connection waits for the late reply of a server that took a request and did not
// answer it within the time-out (it has stopped; it has not gone: the connection stands). Its
// transactions fail at once meanwhile, without a request sent, and go on once the reply has
// come and been dropped. 0 otherwise, also once the server has closed the connection.
int vI2C_awaiting_reply(int handle);
// How a connection ended that the driver gave up on (it shuts such a connection down: every
// later transaction on it fails at once, until the port is opened again):
#define DV_VI2C_CONNECTION_STANDS 0     // it has not ended
#define DV_VI2C_CLOSED_BY_SERVER 1      // the server closed it, or reset it
#define DV_VI2C_REPLY_OF_WRONG_LENGTH 2 // a reply announced more data than the request asked for, or
                                        // a size too short to hold its status: the replies after it
                                        // could not be told apart
#define DV_VI2C_REPLY_BROKEN_OFF 3      // a reply stopped coming partway, the connection standing
// Which of these ended the connection on handle; for DV_VI2C_REPLY_OF_WRONG_LENGTH also the
// reply's size field (4 + its data bytes) and the number of bytes the request asked for (either
// pointer may be null; both get -1 for another end). Kept until the handle is closed.
int vI2C_connection_end(int handle, int *reply_size, int *read_length);
// Reports one virtual port (0) when the server answers on port 0, else 0 and nothing written.
int vI2C_find_devices_ext(int count, uint16_t *ports, int id_count, uint32_t *unique_ids);
int vI2C_find_devices(int count, uint16_t *ports);

// Transactions: the server's status (0 success), or a negative driver result above.
int vI2C_write_read(int handle, uint16_t slave_address, int flags, uint16_t write_length,
                    const uint8_t *write_data, uint16_t *written, uint16_t read_length,
                    uint8_t *read_buffer, uint16_t *read_count);
int vI2C_write_ext(int handle, uint16_t slave_address, int flags, uint16_t length,
                   const uint8_t *data, uint16_t *written);
int vI2C_write(int handle, uint16_t slave_address, int flags, uint16_t length, const uint8_t *data);
// A raw read: returns the number of bytes received.
int vI2C_read_ext(int handle, uint16_t slave_address, int flags, uint16_t length, uint8_t *buffer,
                  uint16_t *read_count);
int vI2C_read(int handle, uint16_t slave_address, int flags, uint16_t length, uint8_t *buffer);

// Remembered only: a non-zero value is stored and returned, 0 returns the stored value.
int vI2C_bitrate(int handle, int bitrate_khz);
int vI2C_bus_timeout(int handle, uint16_t timeout_ms);
const char *vI2C_status_string(int status);
void vI2C_dump_sizes(void);

// Not available on the virtual adapter: each reports itself on its 1st, 257th, ... call and
// returns DV_VI2C_UNSUPPORTED_FUNCTION.
int vI2C_port(int handle);
int vI2C_features(int handle);
int vI2C_unique_id(int handle);
int vI2C_log(int handle, int level, int fd);
int vI2C_version(int handle, void *version);
int vI2C_configure(int handle, int config);
int vI2C_target_power(int handle, uint8_t power_mask);
int vI2C_sleep_ms(uint32_t milliseconds);
int vI2C_async_poll(int handle, int timeout);
int vI2C_free_bus(int handle);
int vI2C_pullup(int handle, uint8_t pullup_mask);
int vI2C_gpio_direction(int handle, uint8_t direction_mask);
int vI2C_gpio_pullup(int handle, uint8_t pullup_mask);
int vI2C_gpio_get(int handle);
int vI2C_gpio_change(int handle, uint16_t timeout);
// Prints its notice on every call and returns 0.
int vI2C_gpio_set(int handle, uint8_t value);
