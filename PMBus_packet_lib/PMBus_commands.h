// Named accessors of the standard PMBus commands: one call per command (read, write or send),
// each choosing the SMBus transaction and, for DIRECT-format registers, the conversion with the
// device slot's coefficients. Also the status registers, the manufacturer texts, READ_EIN,
// the chip's own COEFFICIENTS and the 12-byte telemetry blocks.
#pragma once

#include <cstdint>

#include "PMBus_coeff.h"  // PMBusDeviceHandle

// The command lists below are tables: one row per command. Each row expands into the named
// calls it lists, e.g. X(OPERATION, 0x01, RW) into PMBusGetOPERATION and PMBusSetOPERATION.
// The same rows drive the definitions, so a declaration and its code cannot drift apart.

// Byte registers: X(name, code, members). RW: PMBusGet<name> and PMBusSet<name>; RO: PMBusGet<name>;
// SEND: PMBusSend<name> (the command byte alone).
//   uint8_t PMBusGet<name>(int *status_p, PMBusDeviceHandle handle);
//   void    PMBusSet<name>(int *status_p, PMBusDeviceHandle handle, uint8_t value);
//   void    PMBusSend<name>(int *status_p, PMBusDeviceHandle handle);
#define PMBUS_STANDARD_BYTE_COMMANDS(X)    \
    X(PAGE, 0x00, RW)                      \
    X(OPERATION, 0x01, RW)                 \
    X(ON_OFF_CONFIG, 0x02, RW)             \
    X(CLEAR_FAULTS, 0x03, SEND)            \
    X(PHASE, 0x04, RW)                     \
    X(WRITE_PROTECT, 0x10, RW)             \
    X(STORE_DEFAULT_ALL, 0x11, SEND)       \
    X(STORE_USER_ALL, 0x15, SEND)          \
    X(RESTORE_USER_ALL, 0x16, SEND)        \
    X(CAPABILITY, 0x19, RO)                \
    X(IOUT_OC_FAULT_RESPONSE, 0x47, RW)    \
    X(PMBUS_REVISION, 0x98, RO)

// DIRECT-format word registers: X(name, code, read form, signedness, write).
// Read form A: long double PMBusGet<name>(int *status_p, PMBusDeviceHandle handle);
// Read form B: long double PMBusGet<name>(int *status_p, int *io_status_p, PMBusDeviceHandle handle);
//   form B clears *status_p to 0 and reports the transfer through io_status_p.
// SIGNED registers hold a two's-complement code (temperatures, offsets, limits that may be
// negative); the code is sign-extended before the conversion.
// W: void PMBusSet<name>(int *status_p, PMBusDeviceHandle handle, float value);
#define PMBUS_STANDARD_REAL_COMMANDS(X)                          \
    X(VIN_ON, 0x35, A, UNSIGNED, W)                              \
    X(IOUT_CAL_OFFSET, 0x39, A, SIGNED, W)                       \
    X(VOUT_UV_WARN_LIMIT, 0x43, B, SIGNED, W)                    \
    X(OT_FAULT_LIMIT, 0x4F, B, SIGNED, W)                        \
    X(OT_WARN_LIMIT, 0x51, B, SIGNED, W)                         \
    X(VIN_OV_FAULT_LIMIT, 0x55, A, UNSIGNED, W)                  \
    X(VIN_OV_WARN_LIMIT, 0x57, B, SIGNED, W)                     \
    X(VIN_UV_WARN_LIMIT, 0x58, B, SIGNED, W)                     \
    X(VIN_UV_FAULT_LIMIT, 0x59, A, UNSIGNED, W)                  \
    X(IIN_OC_FAULT_LIMIT, 0x5B, A, UNSIGNED, W)                  \
    X(IIN_OC_WARN_LIMIT, 0x5D, B, SIGNED, W)                     \
    X(POWER_GOOD_ON, 0x5E, A, UNSIGNED, W)                       \
    X(POWER_GOOD_OFF, 0x5F, A, UNSIGNED, W)                      \
    X(POUT_OP_FAULT_LIMIT, 0x68, A, UNSIGNED, W)                 \
    X(PIN_OP_WARN_LIMIT, 0x6B, B, UNSIGNED, W)                   \
    X(READ_VIN, 0x88, B, UNSIGNED, NONE)                         \
    X(READ_IIN, 0x89, B, UNSIGNED, NONE)                         \
    X(READ_VOUT, 0x8B, B, UNSIGNED, NONE)                        \
    X(READ_TEMPERATURE_1, 0x8D, B, SIGNED, NONE)                 \
    X(READ_PIN, 0x97, B, UNSIGNED, NONE)

// Status registers: X(name, code, value type). Each reads the register with one write-then-read
// of the length the command table gives:
//   <type> PMBusGet<name>(int *write_status_p, int *read_status_p, PMBusDeviceHandle handle);
#define PMBUS_STATUS_COMMANDS(X)               \
    X(STATUS_BYTE, 0x78, uint8_t)              \
    X(STATUS_WORD, 0x79, uint16_t)             \
    X(STATUS_VOUT, 0x7A, uint8_t)              \
    X(STATUS_IOUT, 0x7B, uint8_t)              \
    X(STATUS_INPUT, 0x7C, uint8_t)             \
    X(STATUS_TEMPERATURE, 0x7D, uint8_t)       \
    X(STATUS_CML, 0x7E, uint8_t)               \
    X(STATUS_MFR_SPECIFIC, 0x80, uint8_t)

// Manufacturer texts: X(name, code). Each reads the block into a buffer of its own and returns
// it as a NUL-terminated text, valid until the same call is made again; a failed read gives "".
//   const char *PMBusGet<name>(int *write_status_p, int *read_status_p, PMBusDeviceHandle handle);
// Some chips send their texts byte-reversed; MFR_ID "BRK", MFR_MODEL "0417PQ" and
// MFR_REVISION "0A" are returned as "KRB", "QP7140" and "A0".
#define PMBUS_MFR_TEXT_COMMANDS(X)     \
    X(MFR_ID, 0x99)                    \
    X(MFR_MODEL, 0x9A)                 \
    X(MFR_REVISION, 0x9B)              \
    X(MFR_IC_DEVICE, 0xAD)             \
    X(MFR_IC_DEVICE_REV, 0xAE)

// Declarations generated from the tables above.
#define PMBUS_DECLARE_BYTE_RW(name)                                                  \
    uint8_t PMBusGet##name(int *status_p, PMBusDeviceHandle handle);                 \
    void PMBusSet##name(int *status_p, PMBusDeviceHandle handle, uint8_t value);
#define PMBUS_DECLARE_BYTE_RO(name) uint8_t PMBusGet##name(int *status_p, PMBusDeviceHandle handle);
#define PMBUS_DECLARE_BYTE_SEND(name) void PMBusSend##name(int *status_p, PMBusDeviceHandle handle);
#define PMBUS_DECLARE_BYTE_COMMAND(name, code, members) PMBUS_DECLARE_BYTE_##members(name)

#define PMBUS_DECLARE_REAL_READ_A(name) long double PMBusGet##name(int *status_p, PMBusDeviceHandle handle);
#define PMBUS_DECLARE_REAL_READ_B(name) \
    long double PMBusGet##name(int *status_p, int *io_status_p, PMBusDeviceHandle handle);
#define PMBUS_DECLARE_REAL_WRITE_W(name) void PMBusSet##name(int *status_p, PMBusDeviceHandle handle, float value);
#define PMBUS_DECLARE_REAL_WRITE_NONE(name)
#define PMBUS_DECLARE_REAL_COMMAND(name, code, form, sign, write) \
    PMBUS_DECLARE_REAL_READ_##form(name) PMBUS_DECLARE_REAL_WRITE_##write(name)

#define PMBUS_DECLARE_STATUS_COMMAND(name, code, type) \
    type PMBusGet##name(int *write_status_p, int *read_status_p, PMBusDeviceHandle handle);
#define PMBUS_DECLARE_MFR_TEXT_COMMAND(name, code) \
    const char *PMBusGet##name(int *write_status_p, int *read_status_p, PMBusDeviceHandle handle);

PMBUS_STANDARD_BYTE_COMMANDS(PMBUS_DECLARE_BYTE_COMMAND)
PMBUS_STANDARD_REAL_COMMANDS(PMBUS_DECLARE_REAL_COMMAND)
PMBUS_STATUS_COMMANDS(PMBUS_DECLARE_STATUS_COMMAND)
PMBUS_MFR_TEXT_COMMANDS(PMBUS_DECLARE_MFR_TEXT_COMMAND)

// The READ_EIN answer after its byte count, byte for byte as the chip sends it: the input
// energy accumulator (rolls over after 0x7FFF), the rollover count and the sample count,
// all low byte first, then the byte that follows them in the answer (not part of READ_EIN).
struct PMBusEinBlock
{
    uint8_t accumulator[2];
    uint8_t rollover;
    uint8_t sample_count[3];
    uint8_t extra;

    uint16_t energyAccumulator() const { return uint16_t(accumulator[0] | accumulator[1] << 8); }
    uint8_t rolloverCount() const { return rollover; }
    uint32_t sampleCount() const
    {
        return uint32_t(sample_count[0]) | uint32_t(sample_count[1]) << 8 | uint32_t(sample_count[2]) << 16;
    }
};

// One block read of READ_EIN (0x86). A failed or short answer gives an all-zero block; a short
// one, and one whose count is beyond the seven bytes the block keeps, is reported as
// PMBusLibStatus_READ_TRUNCATED.
PMBusEinBlock PMBusGetREAD_EIN(int *status_p, PMBusDeviceHandle handle);

// COEFFICIENTS (0x30) for one command: a block process call [0x30, 2, cmd, read_write] answered
// by [5, m low, m high, b low, b high, R]. m, b and R are stored (where given) only from a
// well-formed answer with m != 0; anything else leaves them untouched and is reported with a
// non-zero status. *status_p is 0 after a good answer.
void PMBusReadCoefficients(int *status_p, PMBusDeviceHandle handle, uint8_t cmd, uint8_t read_write,
                           int16_t *m_p, int16_t *b_p, int8_t *R_p);

// One sized block read of a 12-byte telemetry block: the diagnostic word, then five DIRECT codes
// converted with the coefficients of c1 .. c5 (the first and the last sign-extended). Outputs
// are written (where given) only from a whole answer; a short answer or a byte count other
// than 12 is reported as PMBusLibStatus_READ_TRUNCATED and writes nothing, and a failed transfer
// keeps the status it reported. Returns the answer's size.
uint16_t PMBusBlockReadTelemetry(int *write_status_p, int *read_status_p, PMBusDeviceHandle handle,
                                 uint16_t *diagnostic_word_p, float *value1_p, float *value2_p, float *value3_p,
                                 float *value4_p, float *value5_p, uint8_t block_cmd, uint8_t c1, uint8_t c2,
                                 uint8_t c3, uint8_t c4, uint8_t c5);

// Building blocks the chip-specific accessor modules share with the standard ones.
namespace PMBusAccessor {
// Byte and word reads (the same transactions as PMBusReadByte and PMBusReadWord) that also tell
// whether the transfer succeeded and the bytes really arrived (ok may be null). A failed read
// returns 0.
uint8_t readByte(int *status_p, PMBusDeviceHandle handle, uint8_t cmd, bool *ok);
uint16_t readWord(int *status_p, PMBusDeviceHandle handle, uint8_t cmd, bool *ok);
// DIRECT real reads: form A and form B as described above. A read that failed returns 0
// instead of converting an answer that never came.
long double getRealA(int *status_p, PMBusDeviceHandle handle, uint8_t cmd, bool is_signed);
long double getRealB(int *status_p, int *io_status_p, PMBusDeviceHandle handle, uint8_t cmd, bool is_signed);
// DIRECT real write; the code is saturated to the register's 16-bit range. Without valid
// coefficients nothing is written and -1 is reported.
void setReal(int *status_p, PMBusDeviceHandle handle, uint8_t cmd, float value, bool is_signed);
}  // namespace PMBusAccessor
