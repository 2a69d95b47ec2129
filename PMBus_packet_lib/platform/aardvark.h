// The Aardvark I2C/SPI host adapter API, loaded at run time from Total Phase's shared library.
#pragma once

#include <cstdint>

// Every aa_* call below goes through a loader (aardvark.cpp). On the first call it opens the
// vendor's shared library with dlopen, either by the bare name HVN_AARDVARK_LIB_NAME from the
// system library path, or from the full path given in the environment variable
// HVN_AARDVARK_LIB_ENV; the working directory is never searched (a path in the variable that is
// not absolute is refused). It then calls the library's version entry and looks up every
// function by name. When the library is missing, too old, needs a newer caller, or lacks a
// function, every aa_* call fails with the codes below, aa_find_devices_ext lists nothing and
// aa_status_string answers null.
//
// What a loadable library must export (C linkage):
//   uint32_t c_version(void);        software version << 16 | the lowest caller version it serves
//   c_aa_<name> for each aa_<name> below, with exactly the same signature.
// It is accepted when its software version is at least HVN_AARDVARK_REQ_SW_VERSION and the
// caller version it asks for is at most HVN_AARDVARK_API_VERSION.
#define HVN_AARDVARK_LIB_ENV "HVN_AARDVARK_LIB"
#define HVN_AARDVARK_LIB_NAME "libaardvark.so"
#define HVN_AARDVARK_VERSION_ENTRY "c_version"
#define HVN_AARDVARK_FUNCTION_PREFIX "c_"
#define HVN_AARDVARK_REQ_SW_VERSION 0x0500u
#define HVN_AARDVARK_API_VERSION 0x0500u

typedef int Aardvark;

// Status codes of the API calls (negative) and of aa_open's handle (1 or more on success).
enum AardvarkStatus : int {
    AA_OK = 0,
    AA_UNABLE_TO_LOAD_LIBRARY = -1,
    AA_UNABLE_TO_LOAD_DRIVER = -2,
    AA_UNABLE_TO_LOAD_FUNCTION = -3,
    AA_INCOMPATIBLE_LIBRARY = -4,
    AA_INCOMPATIBLE_DEVICE = -5,
    AA_COMMUNICATION_ERROR = -6,
    AA_UNABLE_TO_OPEN = -7,
    AA_UNABLE_TO_CLOSE = -8,
    AA_INVALID_HANDLE = -9,
    AA_CONFIG_ERROR = -10,
    AA_I2C_NOT_AVAILABLE = -100,
    AA_I2C_NOT_ENABLED = -101,
    AA_I2C_READ_ERROR = -102,
    AA_I2C_WRITE_ERROR = -103,
    AA_I2C_SLAVE_BAD_CONFIG = -104,
    AA_I2C_SLAVE_READ_ERROR = -105,
    AA_I2C_SLAVE_TIMEOUT = -106,
    AA_I2C_DROPPED_EXCESS_BYTES = -107,
    AA_I2C_BUS_ALREADY_FREE = -108,
    AA_GPIO_NOT_AVAILABLE = -400
};

// I2C status of a transfer (aa_i2c_write_ext, aa_i2c_read_ext; aa_i2c_write_read packs the
// write phase's in bits 0-7 and the read phase's in bits 8-15).
enum AardvarkI2cStatus : int {
    AA_I2C_STATUS_OK = 0,
    AA_I2C_STATUS_BUS_ERROR = 1,
    AA_I2C_STATUS_SLA_ACK = 2,
    AA_I2C_STATUS_SLA_NACK = 3,
    AA_I2C_STATUS_DATA_NACK = 4,
    AA_I2C_STATUS_ARB_LOST = 5,
    AA_I2C_STATUS_BUS_LOCKED = 6,
    AA_I2C_STATUS_LAST_DATA_ACK = 7
};

// Transfer flags.
enum : int {
    AA_I2C_NO_FLAGS = 0x00,
    AA_I2C_10_BIT_ADDR = 0x01,
    AA_I2C_COMBINED_FMT = 0x02,
    AA_I2C_NO_STOP = 0x04,
    AA_I2C_SIZED_READ = 0x10,        // the first byte read is the count of bytes that follow
    AA_I2C_SIZED_READ_EXTRA1 = 0x20  // ... and one more byte follows them
};

// aa_configure modes.
enum : int {
    AA_CONFIG_GPIO_ONLY = 0x00,
    AA_CONFIG_SPI_GPIO = 0x01,
    AA_CONFIG_GPIO_I2C = 0x02,
    AA_CONFIG_SPI_I2C = 0x03,
    AA_CONFIG_QUERY = 0x80
};

// aa_i2c_pullup and aa_target_power masks.
enum : uint8_t {
    AA_I2C_PULLUP_NONE = 0x00,
    AA_I2C_PULLUP_BOTH = 0x03,
    AA_I2C_PULLUP_QUERY = 0x80,
    AA_TARGET_POWER_NONE = 0x00,
    AA_TARGET_POWER_BOTH = 0x03,
    AA_TARGET_POWER_QUERY = 0x80
};

// GPIO pin bits of the adapter's 10-pin header. The PMBus alert lines are wired to MISO and MOSI.
enum : uint8_t {
    AA_GPIO_SCL = 0x01,
    AA_GPIO_SDA = 0x02,
    AA_GPIO_MISO = 0x04,
    AA_GPIO_SCK = 0x08,
    AA_GPIO_MOSI = 0x10,
    AA_GPIO_SS = 0x20
};

// Bit 15 of a port returned by aa_find_devices_ext: another program holds the adapter.
#define AA_PORT_NOT_FREE 0x8000u

extern "C" {
// Lists up to num_devices ports and up to num_ids unique ids; returns the number of adapters
// found (which may exceed num_devices) or a negative status.
int aa_find_devices_ext(int num_devices, uint16_t *devices, int num_ids, uint32_t *unique_ids);
// Returns a handle of 1 or more, or a negative status.
Aardvark aa_open(int port_number);
// Returns the number of handles closed, or a negative status (AA_UNABLE_TO_CLOSE).
int aa_close(Aardvark aardvark);
int aa_port(Aardvark aardvark);
int aa_configure(Aardvark aardvark, int config);
int aa_i2c_pullup(Aardvark aardvark, uint8_t pullup_mask);
int aa_gpio_pullup(Aardvark aardvark, uint8_t pullup_mask);
int aa_target_power(Aardvark aardvark, uint8_t power_mask);
// Returns the bit rate set, in kHz.
int aa_i2c_bitrate(Aardvark aardvark, int bitrate_khz);
int aa_i2c_write_ext(Aardvark aardvark, uint16_t slave_addr, int flags, uint16_t num_bytes,
                     const uint8_t *data_out, uint16_t *num_written);
int aa_i2c_read_ext(Aardvark aardvark, uint16_t slave_addr, int flags, uint16_t num_bytes,
                    uint8_t *data_in, uint16_t *num_read);
int aa_i2c_write_read(Aardvark aardvark, uint16_t slave_addr, int flags, uint16_t out_num_bytes,
                      const uint8_t *out_data, uint16_t *num_written, uint16_t in_num_bytes,
                      uint8_t *in_data, uint16_t *num_read);
int aa_i2c_free_bus(Aardvark aardvark);
// Text of a status, or null when the library is not loaded or does not know it.
const char *aa_status_string(int status);
int aa_gpio_get(Aardvark aardvark);
int aa_gpio_direction(Aardvark aardvark, uint8_t direction_mask);
int aa_gpio_set(Aardvark aardvark, uint8_t value);
uint32_t aa_sleep_ms(uint32_t milliseconds);
}

// The loader's own state, for diagnostics and tests: AA_OK once the library is loaded and
// complete, else the status every aa_* call answers (the load is tried once per process).
int hvn_aardvark_load_status(void);
// Why the library is not in use (none found, and where it was looked for; a version that does
// not fit; the functions it lacks), the first time it is asked after a load that failed; null
// when the library is in use and on every later call, so that the reason is told once. The
// text stays valid until the next call.
const char *hvn_aardvark_take_load_failure(void);
// Drops the loaded library (if any) so that the next aa_* call loads it again, reading
// HVN_AARDVARK_LIB afresh. Handles opened through the old library become invalid.
void hvn_aardvark_unload(void);
