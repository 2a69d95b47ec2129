// Driver of the FTDI FT2232 as an I2C master in MPSSE mode. The MPSSE engine knows no I2C, so
// each transaction is one buffer of MPSSE commands (start and stop made by switching pin
// directions, bytes clocked out, acknowledge bits clocked in), sent in one USB write and answered
// by one USB read. Its calls mirror the Aardvark API so the transaction layer switches only on
// the adapter kind.
#pragma once

#include <cstdint>

#include "platform/d2xx.h"

// Driver status values (Aardvark convention, negative for failures).
enum : int {
    DV_FTD2XX_OK = 0,
    DV_FTD2XX_UNABLE_TO_LOAD_LIBRARY = -1,
    DV_FTD2XX_UNABLE_TO_LOAD_DRIVER = -2,
    DV_FTD2XX_UNABLE_TO_LOAD_FUNCTION = -3,
    DV_FTD2XX_INCOMPATIBLE_LIBRARY = -4,
    DV_FTD2XX_INCOMPATIBLE_DEVICE = -5,
    DV_FTD2XX_COMMUNICATION_ERROR = -6,
    DV_FTD2XX_UNABLE_TO_OPEN = -7,
    DV_FTD2XX_UNABLE_TO_CLOSE = -8,
    DV_FTD2XX_INVALID_HANDLE = -9,
    DV_FTD2XX_CONFIG_ERROR = -10,
    DV_FTD2XX_I2C_NOT_AVAILABLE = -11,
    DV_FTD2XX_I2C_NOT_ENABLED = -12,
    DV_FTD2XX_I2C_READ_ERROR = -13,
    DV_FTD2XX_I2C_WRITE_ERROR = -14,
    DV_FTD2XX_I2C_SLAVE_BAD_CONFIG = -15,
    DV_FTD2XX_I2C_SLAVE_READ_ERROR = -16,
    DV_FTD2XX_I2C_SLAVE_TIMEOUT = -17,
    DV_FTD2XX_I2C_DROPPED_EXCESS_BYTES = -18,
    DV_FTD2XX_I2C_BUS_ALREADY_FREE = -19,
    DV_FTD2XX_SPI_NOT_AVAILABLE = -20,
    DV_FTD2XX_SPI_NOT_ENABLED = -21,
    DV_FTD2XX_SPI_WRITE_ERROR = -22,
    DV_FTD2XX_SPI_SLAVE_READ_ERROR = -23,
    DV_FTD2XX_SPI_SLAVE_TIMEOUT = -24,
    DV_FTD2XX_SPI_DROPPED_EXCESS_BYTES = -25,
    DV_FTD2XX_GPIO_NOT_AVAILABLE = -26,
    DV_FTD2XX_I2C_MONITOR_NOT_AVAILABLE = -27,
    DV_FTD2XX_I2C_MONITOR_NOT_ENABLED = -28,
    // A D2XX status without a translation, and operations not implemented.
    DV_FTD2XX_UNKNOWN_STATUS = -65536
};

// I2C status of a transaction, as the Aardvark reports it: the address byte not acknowledged,
// or a command or data byte not acknowledged. A write-then-read packs the write phase in bits
// 0-7 and the read phase in bits 8-15.
#define DV_FTD2XX_I2C_STATUS_SLA_NACK 3
#define DV_FTD2XX_I2C_STATUS_DATA_NACK 4

// Flags of the I2C operations.
#define DV_FTD2XX_I2C_NO_STOP 0x01
#define DV_FTD2XX_I2C_SIZED_READ 0x10
#define DV_FTD2XX_I2C_SIZED_READ_EXTRA1 0x20

// D2XX library and driver versions this driver refuses (known to misbehave in MPSSE mode).
#define DV_FTD2XX_BAD_LIBRARY_VERSION 0x30204u
#define DV_FTD2XX_BAD_DRIVER_VERSION 0x20814u

// Driver handle of port n is n + 1; entry 0 is never used.
#define DV_FTD2XX_MAX_HANDLES 24
#define DV_FTD2XX_BUFFER_SIZE 65536
// Read and write time-outs set at open; no transfer waits longer than the read time-out for
// its answer.
#define DV_FTD2XX_TIMEOUT_MS 500

// A clock-in command is at least two bytes long.
#define DV_FTD2XX_MAX_ANSWERS (DV_FTD2XX_BUFFER_SIZE / 2)

// One MPSSE transfer: the command stream and the bytes it clocks back in.
struct dv_ftd2xx_ioctl {
    struct {
        int count;        // command bytes in buffer
        int input_count;  // bytes the commands will return
        // When a chip clocks each bit in with a command of its own (the FT2232D), each of those
        // commands returns a byte holding one bit: answer_bits[i] is the number of them that
        // make answer byte i (1 for an acknowledge, 8 for a data byte), and the transfer joins
        // them, so that the answer reads alike on every chip. No entries: the bytes returned
        // are the answer as they are.
        int answers;
        uint8_t answer_bits[DV_FTD2XX_MAX_ANSWERS];
        uint8_t buffer[DV_FTD2XX_BUFFER_SIZE];
    } cmd;
    struct {
        int count;        // bytes read back
        uint8_t payload[DV_FTD2XX_BUFFER_SIZE];
    } result;
};

// Appends one MPSSE command; returns the bytes appended, 0 when the command is unknown or does
// not fit. third is the data pointer (cast to uintptr_t) of the data-out commands 0x10-0x1B,
// 0x28-0x2E, 0x30-0x3F (operand + 1 bytes), the data byte of 0x13 and 0x32-0x37, and the
// direction byte of 0x7F, 0x80 and 0x82 (whose operand is the pin value).
int dv_ftd2xx_mpsse_cmd(dv_ftd2xx_ioctl *ioctl, int command, unsigned operand, uintptr_t third);
// n x (0x80 0x00 direction). Directions: 0 both lines released, 1 clock low, 2 data low, 3 both low.
int dv_ftd2xx_set_pins(dv_ftd2xx_ioctl *ioctl, int direction, int n);
int dv_ftd2xx_start(dv_ftd2xx_ioctl *ioctl);
int dv_ftd2xx_stop(dv_ftd2xx_ioctl *ioctl);
int dv_ftd2xx_repeated_start(dv_ftd2xx_ioctl *ioctl);
int dv_ftd2xx_write_byte(dv_ftd2xx_ioctl *ioctl, uint8_t byte);
int dv_ftd2xx_read_byte(dv_ftd2xx_ioctl *ioctl, bool ack);

// What the two chips of the family do differently on the bus. The FT2232H clocks data
// three-phase (data held for a third of the bit past the falling clock edge) from a 60 MHz
// master clock. The FT2232D has a 12 MHz master clock and two-phase clocking only: data put out
// by a clock command changes at the very instant the clock falls, and commands 0x8A-0x8F are
// unknown to it. Start, stop and repeated start are made of pin states alone and are the same
// on both.
struct dv_ftd2xx_chip {
    uint32_t ft_type;  // the D2XX device type that names the chip
    int (*write_byte)(dv_ftd2xx_ioctl *ioctl, uint8_t byte);
    int (*read_byte)(dv_ftd2xx_ioctl *ioctl, bool ack);
    // Appends the commands that set the bit clock for bitrate_hz (at least 1).
    int (*bit_clock)(dv_ftd2xx_ioctl *ioctl, long bitrate_hz);
    // Bytes the chip's buffer towards the host holds: a write whose commands clock in more
    // than this is split where it can be (the burst read), so that no answer outgrows it.
    int answer_buffer;
    // Bytes of that buffer each byte read takes (each acknowledge bit clocked in takes one).
    int answer_per_byte_read;
};
extern const dv_ftd2xx_chip dv_ftd2xx_ft2232h;
extern const dv_ftd2xx_chip dv_ftd2xx_ft2232d;
// The chip of a D2XX device type; null for a chip this driver does not drive.
const dv_ftd2xx_chip *dv_ftd2xx_chip_of_type(uint32_t ft_type);

// Sends the record; with wait 1 also reads back cmd.input_count bytes. Returns 0, a D2XX status,
// -1 (the answer did not come within DV_FTD2XX_TIMEOUT_MS), -2 (short read) or
// DV_FTD2XX_COMMUNICATION_ERROR (short write). The I2C operations below translate D2XX statuses
// into the driver's negative codes, so that no adapter failure reads as an I2C status.
int DV_FTD2XXFTD_Write(dv_ftd2xx_ioctl *ioctl, int handle, int *bytes_read, int wait);
// The clock, in milliseconds, that the wait for an answer is measured on; null restores the
// steady clock. A stand-in adapter sets one that moves only when it lets time pass.
void dv_ftd2xx_set_clock(int64_t (*now_ms)(void));
void DV_FTD2XXFTD_SetBitRate(int *status_p, int handle, int bitrate_hz);

// The most bytes one write-then-read of write_length bytes can read on the handle's chip with its
// whole answer within the chip's buffer towards the host: 4094 less the bytes written on the H,
// 47 on the D after one written byte. A read cannot be split across writes without leaving the
// bus mid-transaction, so the caller asks for no more.
int dv_ftd2xx_read_limit(int handle, uint16_t write_length);

// Returns port + 1, DV_FTD2XX_INCOMPATIBLE_LIBRARY, DV_FTD2XX_INCOMPATIBLE_DEVICE or
// DV_FTD2XX_UNABLE_TO_OPEN (also for a chip other than an FT2232D or FT2232H).
int dv_ftd2xx_open(int port);
// A device that the last open of the port found but would not drive: its D2XX device type, or
// DV_FTD2XX_KIND_NOT_TOLD when it did not say what it is. Returns true once for each such
// refusal and forgets it; false when that open refused no device for its kind.
#define DV_FTD2XX_KIND_NOT_TOLD 0xFFFFFFFFu
bool dv_ftd2xx_take_refused_kind(int port, uint32_t *ft_type);
int dv_ftd2xx_close(int handle);
int dv_ftd2xx_find_devices_ext(int count, uint16_t *ports, int id_count, uint32_t *unique_ids);
int dv_ftd2xx_find_devices(int count, uint16_t *ports);
int dv_ftd2xx_i2c_bitrate(int handle, int bitrate_khz);
int dv_ftd2xx_i2c_bus_timeout(int handle, uint16_t timeout_ms);
int dv_ftd2xx_i2c_free_bus(int handle);
const char *dv_ftd2xx_status_string(int status);

// Status-pointer forms (status through the first argument when it is given).
void DV_FTD2XX_i2c_write(int *status_p, int handle, uint16_t slave_address, int flags,
                         uint16_t length, const uint8_t *data, uint16_t *written);
void DV_FTD2XX_i2c_read(int *status_p, int handle, uint16_t slave_address, int flags,
                        uint16_t length, uint8_t *buffer, uint16_t *read_count);
void DV_FTD2XX_i2c_write_read(int *status_p, int handle, uint16_t slave_address, int flags,
                              uint16_t write_length, const uint8_t *write_data, uint16_t *written,
                              uint16_t read_length, uint8_t *read_buffer, uint16_t *read_count);
// Adapter-API forms: return the status (0, an I2C status SLA_NACK or DATA_NACK per phase, or the
// transfer's own failure as a negative driver code).
int dv_ftd2xx_i2c_write_ext(int handle, uint16_t slave_address, int flags, uint16_t length,
                            const uint8_t *data, uint16_t *written);
int dv_ftd2xx_i2c_write(int handle, uint16_t slave_address, int flags, uint16_t length,
                        const uint8_t *data);
int dv_ftd2xx_i2c_read_ext(int handle, uint16_t slave_address, int flags, uint16_t length,
                           uint8_t *buffer, uint16_t *read_count);
int dv_ftd2xx_i2c_read(int handle, uint16_t slave_address, int flags, uint16_t length,
                       uint8_t *buffer);
int dv_ftd2xx_i2c_write_read(int handle, uint16_t slave_address, int flags, uint16_t write_length,
                             const uint8_t *write_data, uint16_t *written, uint16_t read_length,
                             uint8_t *read_buffer, uint16_t *read_count);

// Reads the MPSSE low (which 0) or high (which 1) byte of pins; the alert lines are on the high byte.
int dv_ftd2xx_gpio_get(int handle, int which, uint8_t *value);
// Holds the clock line low for the given time (at most 10 s) to make stuck slaves let go.
int dv_ftd2xx_reset(int handle, float seconds);
// Six block reads of command 0xDA, taken back to back in one USB transfer where the chip's answer
// buffer holds all six answers (the H), else in as few transfers as keep each answer within it
// (the D: two). Any refusal fails it with the I2C status, a block whose count byte is not 12
// with PMBusLibStatus_READ_TRUNCATED.
void dv_ftd2xx_burst_block_read(uint16_t words[3], int *status_p, int handle, uint16_t slave_address);
