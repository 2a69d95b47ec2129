// Accessors of the chips' manufacturer-specific commands: the second-generation set (QP7410,
// QP7420), the QP7140 set whose codes come from a command-set map, the first-generation
// telemetry blocks, the mask and set-up flag packers, the diagnostic word, the alert lines and
// the device open that installs the QP7140 default coefficients.
#pragma once

#include <cstdint>

#include "PMBus_commands.h"
#include "PMBus_packet_lib_IO.h"  // PMBusHostAdapterKind

// ---- Second generation (QP7410 / QP7420): fixed codes ----
// X(name, code, members), every name prefixed with QP7410_:
//   REAL_RW  long double PMBusGetQP7410_<name>(int *status_p, PMBusDeviceHandle handle);
//            void PMBusSetQP7410_<name>(int *status_p, PMBusDeviceHandle handle, float value);
//   REAL_RO  the getter only
//   SEND     void PMBusSendQP7410_<name>(int *status_p, PMBusDeviceHandle handle);
//   WORD_RW  uint16_t PMBusGetQP7410_<name>(int *status_p, PMBusDeviceHandle handle);
//            void PMBusSetQP7410_<name>(int *status_p, PMBusDeviceHandle handle, uint16_t value);
//   BYTE_RW  uint8_t PMBusGetQP7410_<name>(int *status_p, PMBusDeviceHandle handle);
//            void PMBusSetQP7410_<name>(int *status_p, PMBusDeviceHandle handle, uint8_t value);
//   BYTE_RO  the getter only
//   BLOCK    uint16_t PMBusGetQP7410_<name>(int *status_p, PMBusDeviceHandle handle,
//                uint16_t *diagnostic_word_p, float *iin_p, float *vout_p, float *vin_p, float *pin_p,
//                float *temperature_p);
//            the telemetry block converted with READ_IIN, READ_VOUT, READ_VIN, READ_PIN and
//            READ_TEMPERATURE_1; status_p serves both phases.
#define PMBUS_QP7410_COMMANDS(X)                              \
    X(IOUT_CAL_GAIN, 0x38, REAL_RW)                           \
    X(READ_AUX, 0xD0, REAL_RO)                                \
    X(MFR_READ_IIN, 0xD1, REAL_RO)                            \
    X(MFR_READ_PIN, 0xD2, REAL_RO)                            \
    X(MFR_IIN_OC_WARN_LIMIT, 0xD3, REAL_RW)                   \
    X(MFR_PIN_OP_WARN_LIMIT, 0xD4, REAL_RW)                   \
    X(READ_PIN_PEAK, 0xD5, REAL_RO)                           \
    X(CLEAR_PIN_PEAK, 0xD6, SEND)                             \
    X(ALERT_MASK, 0xD8, WORD_RW)                              \
    X(DEVICE_SETUP, 0xD9, BYTE_RW)                            \
    X(BLOCK_READ, 0xDA, BLOCK)                                \
    X(SAMPLES_FOR_AVG, 0xDB, WORD_RW)                         \
    X(READ_AVG_VIN, 0xDC, REAL_RO)                            \
    X(READ_AVG_VOUT, 0xDD, REAL_RO)                           \
    X(READ_AVG_IIN, 0xDE, REAL_RO)                            \
    X(READ_AVG_PIN, 0xDF, REAL_RO)                            \
    X(BLACK_BOX_READ, 0xE0, BLOCK)                            \
    X(READ_DIAGNOSTIC_WORD, 0xE1, REAL_RO)                    \
    X(AVG_BLOCK_READ, 0xE2, BLOCK)                            \
    X(CONVERSION_MODE, 0xE3, BYTE_RW)                         \
    X(MFR_SPECIFIC_PWR_CONFIG, 0xE4, BYTE_RW)                 \
    X(READ_VOUT_MAX, 0xE5, REAL_RO)                           \
    X(READ_VOUT_MIN, 0xE6, REAL_RO)                           \
    X(GPIO_MASK, 0xE7, WORD_RW)                               \
    X(GPIO_CONFIG, 0xE8, BYTE_RW)                             \
    X(WARN_OL_DATA_CONFIG, 0xE9, BYTE_RW)                     \
    X(MFR_READ_SHUNT, 0xEA, REAL_RW)                          \
    X(OP_OL, 0xEB, REAL_RW)                                   \
    X(OC_OL, 0xEC, REAL_RW)                                   \
    X(VIN_UV_OV_FAULT_RESPONSE, 0xED, BYTE_RW)                \
    X(AUX_SERIAL_ENABLE, 0xEE, WORD_RW)                       \
    X(MFR_NON_VOLATILE_WRITE_PROTECT, 0xEF, BYTE_RW)          \
    X(VIN_OV_FAULT_HYST, 0xF0, REAL_RW)                       \
    X(VIN_UV_FAULT_HYST, 0xF1, REAL_RW)                       \
    X(ISENSE_HYSTERETIC_COMP_LOW_LIMIT, 0xF2, REAL_RW)        \
    X(ISENSE_HYSTERETIC_COMP_HIGH_LIMIT, 0xF3, REAL_RW)       \
    X(ISENSE_HYSTERETIC_COMP_STATUS, 0xF4, BYTE_RO)

#define PMBUS_DECLARE_QP7410_REAL_RO(name) long double PMBusGetQP7410_##name(int *status_p, PMBusDeviceHandle handle);
#define PMBUS_DECLARE_QP7410_REAL_RW(name) \
    PMBUS_DECLARE_QP7410_REAL_RO(name)     \
    void PMBusSetQP7410_##name(int *status_p, PMBusDeviceHandle handle, float value);
#define PMBUS_DECLARE_QP7410_SEND(name) void PMBusSendQP7410_##name(int *status_p, PMBusDeviceHandle handle);
#define PMBUS_DECLARE_QP7410_WORD_RW(name)                                     \
    uint16_t PMBusGetQP7410_##name(int *status_p, PMBusDeviceHandle handle);   \
    void PMBusSetQP7410_##name(int *status_p, PMBusDeviceHandle handle, uint16_t value);
#define PMBUS_DECLARE_QP7410_BYTE_RO(name) uint8_t PMBusGetQP7410_##name(int *status_p, PMBusDeviceHandle handle);
#define PMBUS_DECLARE_QP7410_BYTE_RW(name) \
    PMBUS_DECLARE_QP7410_BYTE_RO(name)     \
    void PMBusSetQP7410_##name(int *status_p, PMBusDeviceHandle handle, uint8_t value);
#define PMBUS_DECLARE_QP7410_BLOCK(name)                                                                    \
    uint16_t PMBusGetQP7410_##name(int *status_p, PMBusDeviceHandle handle, uint16_t *diagnostic_word_p,    \
                                   float *iin_p, float *vout_p, float *vin_p, float *pin_p, float *temperature_p);
#define PMBUS_DECLARE_QP7410_COMMAND(name, code, members) PMBUS_DECLARE_QP7410_##members(name)

PMBUS_QP7410_COMMANDS(PMBUS_DECLARE_QP7410_COMMAND)

// ---- First-generation telemetry blocks scaled with the manufacturer coefficients ----
// (write status, read status, handle, diagnostic word, then IIN (0xD1), VAUX (0xD0), VIN (0x88),
// PIN (0xD2) and temperature (0x8D)); used by the system monitors. Return the answer's size.
uint16_t PMBusGetMfrScaled_BLOCK_READ(int *write_status_p, int *read_status_p, PMBusDeviceHandle handle,
                                      uint16_t *diagnostic_word_p, float *iin_p, float *vaux_p, float *vin_p,
                                      float *pin_p, float *temperature_p);
uint16_t PMBusGetMfrScaled_AVG_BLOCK_READ(int *write_status_p, int *read_status_p, PMBusDeviceHandle handle,
                                          uint16_t *diagnostic_word_p, float *iin_p, float *vaux_p, float *vin_p,
                                          float *pin_p, float *temperature_p);
uint16_t PMBusGetMfrScaled_BLACK_BOX_READ(int *write_status_p, int *read_status_p, PMBusDeviceHandle handle,
                                          uint16_t *diagnostic_word_p, float *iin_p, float *vaux_p, float *vin_p,
                                          float *pin_p, float *temperature_p);

// ---- QP7140 family ----
// The first-generation chips exist in two command layouts; every QP7140 accessor takes its code
// from the selected row of this map. Row 1 is the layout in use.
enum PMBusQP7140Column {
    PMBusQP7140_READ_VAUX = 0,
    PMBusQP7140_MFR_READ_IIN = 1,
    PMBusQP7140_MFR_READ_PIN = 2,
    PMBusQP7140_MFR_IIN_OC_WARN_LIMIT = 3,
    PMBusQP7140_MFR_PIN_OP_WARN_LIMIT = 4,
    PMBusQP7140_READ_PIN_PEAK = 5,
    PMBusQP7140_CLEAR_PIN_PEAK = 6,
    PMBusQP7140_GATE_MASK = 7,
    PMBusQP7140_ALERT_MASK = 8,
    PMBusQP7140_DEVICE_SETUP = 9,
    PMBusQP7140_BLOCK_READ = 10,
    PMBusQP7140_SAMPLES_FOR_AVG = 11,
    PMBusQP7140_READ_AVG_VIN = 12,
    PMBusQP7140_READ_AVG_VOUT = 13,
    PMBusQP7140_READ_AVG_IIN = 14,
    PMBusQP7140_READ_AVG_PIN = 15,
    PMBusQP7140_BLACK_BOX_READ = 16,
    PMBusQP7140_READ_DIAGNOSTIC_WORD = 17,
    PMBusQP7140_AVG_BLOCK_READ = 18,
    PMBusQP7140_MFR_SPECIFIC_19 = 19,
    PMBusQP7140_MFR_SPECIFIC_20 = 20,
    PMBusQP7140_COLUMNS = 21
};
extern const uint8_t PMBusQP7140_CommandMap[2][PMBusQP7140_COLUMNS];
extern const int PMBusQP7140_CommandSet;  // the selected row
int PMBusGetQP7140_CommandSet(void);
// The code of a column in the selected row.
uint8_t PMBusQP7140_Code(int column);

// DIRECT real reads: the first pointer is cleared to 0, the second receives the transfer's status.
// X(name, signedness); the code is the map column of the same name.
//   long double PMBusGetQP7140_<name>(int *status_p, int *io_status_p, PMBusDeviceHandle handle);
#define PMBUS_QP7140_REAL_READS(X)            \
    X(READ_VAUX, UNSIGNED)                    \
    X(MFR_READ_IIN, UNSIGNED)                 \
    X(MFR_READ_PIN, UNSIGNED)                 \
    X(MFR_IIN_OC_WARN_LIMIT, UNSIGNED)        \
    X(MFR_PIN_OP_WARN_LIMIT, UNSIGNED)        \
    X(READ_PIN_PEAK, UNSIGNED)                \
    X(READ_AVG_VIN, UNSIGNED)                 \
    X(READ_AVG_VOUT, UNSIGNED)                \
    X(READ_AVG_IIN, UNSIGNED)                 \
    X(READ_AVG_PIN, UNSIGNED)                 \
    X(MFR_SPECIFIC_19, SIGNED)                \
    X(MFR_SPECIFIC_20, SIGNED)
// DIRECT real writes: X(name, signedness);
//   void PMBusSetQP7140_<name>(int *status_p, PMBusDeviceHandle handle, float value);
#define PMBUS_QP7140_REAL_WRITES(X)           \
    X(MFR_IIN_OC_WARN_LIMIT, UNSIGNED)        \
    X(MFR_PIN_OP_WARN_LIMIT, UNSIGNED)        \
    X(MFR_SPECIFIC_19, SIGNED)                \
    X(MFR_SPECIFIC_20, SIGNED)
// Telemetry blocks: diagnostic word, IIN (column 1), VOUT, VIN, PIN (column 2), temperature.
//   uint16_t PMBusGetQP7140_<name>(int *write_status_p, int *read_status_p, PMBusDeviceHandle handle,
//       uint16_t *diagnostic_word_p, float *iin_p, float *vout_p, float *vin_p, float *pin_p,
//       float *temperature_p);
#define PMBUS_QP7140_BLOCKS(X) \
    X(BLOCK_READ)              \
    X(BLACK_BOX_READ)          \
    X(AVG_BLOCK_READ)

#define PMBUS_DECLARE_QP7140_REAL_READ(name, sign) \
    long double PMBusGetQP7140_##name(int *status_p, int *io_status_p, PMBusDeviceHandle handle);
#define PMBUS_DECLARE_QP7140_REAL_WRITE(name, sign) \
    void PMBusSetQP7140_##name(int *status_p, PMBusDeviceHandle handle, float value);
#define PMBUS_DECLARE_QP7140_BLOCK(name)                                                                       \
    uint16_t PMBusGetQP7140_##name(int *write_status_p, int *read_status_p, PMBusDeviceHandle handle,          \
                                   uint16_t *diagnostic_word_p, float *iin_p, float *vout_p, float *vin_p,     \
                                   float *pin_p, float *temperature_p);

PMBUS_QP7140_REAL_READS(PMBUS_DECLARE_QP7140_REAL_READ)
PMBUS_QP7140_REAL_WRITES(PMBUS_DECLARE_QP7140_REAL_WRITE)
PMBUS_QP7140_BLOCKS(PMBUS_DECLARE_QP7140_BLOCK)

void PMBusSendQP7140_CLEAR_PIN_PEAK(int *status_p, PMBusDeviceHandle handle);

// GATE_MASK (byte) and ALERT_MASK (word): the read ignores its first pointer and reports through
// the second; the write clears the first and reports through the second.
uint8_t PMBusGetQP7140_GATE_MASK(int *unused_p, int *status_p, PMBusDeviceHandle handle);
void PMBusSetQP7140_GATE_MASK(int *cleared_p, int *status_p, PMBusDeviceHandle handle, uint8_t value);
uint16_t PMBusGetQP7140_ALERT_MASK(int *unused_p, int *status_p, PMBusDeviceHandle handle);
void PMBusSetQP7140_ALERT_MASK(int *cleared_p, int *status_p, PMBusDeviceHandle handle, uint16_t value);
// DEVICE_SETUP (byte): the read clears the first pointer and reports through the second; the
// write clears the second and reports through the first.
uint8_t PMBusGetQP7140_DEVICE_SETUP(int *cleared_p, int *status_p, PMBusDeviceHandle handle);
void PMBusSetQP7140_DEVICE_SETUP(int *status_p, int *cleared_p, PMBusDeviceHandle handle, uint8_t value);
// SAMPLES_FOR_AVG through the generic packet transactions.
uint8_t PMBusGetQP7140_SAMPLES_FOR_AVG(int *write_status_p, int *read_status_p, PMBusDeviceHandle handle);
void PMBusSetQP7140_SAMPLES_FOR_AVG(int *status_p, PMBusDeviceHandle handle, uint8_t value);

// Flag packers and unpackers: one int per bit (0 or 1); a null pointer skips that bit. The two
// leading pointers behave as in the register accessor. A read that failed writes no flag and
// returns 0.
uint8_t PMBusGetQP7140_GATE_MASK_Flags(int *unused_p, int *status_p, PMBusDeviceHandle handle, int *bit0_p,
                                       int *bit1_p, int *bit2_p, int *bit3_p, int *bit4_p, int *bit5_p,
                                       int *bit6_p, int *bit7_p);
// value = flag i << i, ORed; the flags are expected to be 0 or 1.
void PMBusSetQP7140_GATE_MASK_Flags(int *cleared_p, int *status_p, PMBusDeviceHandle handle, int bit0, int bit1,
                                    int bit2, int bit3, int bit4, int bit5, int bit6, int bit7);
uint16_t PMBusGetQP7140_ALERT_MASK_Flags(int *unused_p, int *status_p, PMBusDeviceHandle handle, int *bit0_p,
                                         int *bit1_p, int *bit2_p, int *bit3_p, int *bit4_p, int *bit5_p,
                                         int *bit6_p, int *bit7_p, int *bit8_p, int *bit9_p, int *bit10_p,
                                         int *bit11_p, int *bit12_p, int *bit13_p, int *bit14_p, int *bit15_p);
// bit i = (flag i != 0).
void PMBusSetQP7140_ALERT_MASK_Flags(int *cleared_p, int *status_p, PMBusDeviceHandle handle, int bit0, int bit1,
                                     int bit2, int bit3, int bit4, int bit5, int bit6, int bit7, int bit8,
                                     int bit9, int bit10, int bit11, int bit12, int bit13, int bit14, int bit15);
// Bits 0 to 4 as flags, bits 5 to 7 as one field (the retry setting).
uint8_t PMBusGetQP7140_DEVICE_SETUP_Fields(int *cleared_p, int *status_p, PMBusDeviceHandle handle, int *bit0_p,
                                           int *bit1_p, int *bit2_p, int *bit3_p, int *bit4_p, int *field5_7_p);
void PMBusSetQP7140_DEVICE_SETUP_Fields(int *status_p, int *cleared_p, PMBusDeviceHandle handle, int bit0,
                                        int bit1, int bit2, int bit3, int bit4, int field5_7);
// Pointers in the order bit 7, 6, ..., 0, then 15, 14, ..., 8.
void PMBusUnpackFlags16(uint16_t value, int *bit7_p, int *bit6_p, int *bit5_p, int *bit4_p, int *bit3_p,
                        int *bit2_p, int *bit1_p, int *bit0_p, int *bit15_p, int *bit14_p, int *bit13_p,
                        int *bit12_p, int *bit11_p, int *bit10_p, int *bit9_p, int *bit8_p);
// The diagnostic word (map column 17); both pointers receive the transfer's status. A failed
// read is reported as PMBusLibStatus_READ_TRUNCATED through status2_p, writes no flag and
// returns 0. Flag pointers in the order of PMBusUnpackFlags16.
uint16_t PMBusGetQP7140_READ_DIAGNOSTIC_WORD_Flags(int *status_p, int *status2_p, PMBusDeviceHandle handle,
                                                   int *bit7_p, int *bit6_p, int *bit5_p, int *bit4_p,
                                                   int *bit3_p, int *bit2_p, int *bit1_p, int *bit0_p,
                                                   int *bit15_p, int *bit14_p, int *bit13_p, int *bit12_p,
                                                   int *bit11_p, int *bit10_p, int *bit9_p, int *bit8_p);
// The adapter's alert inputs: bit 2 (SMBALERT, 1 while released) into the first flag, bit 4
// (power good) into the second. Returns the pin bits.
int PMBusGetQP7140_AlertFlags(int *unused_p, PMBusDeviceHandle handle, int *alert_p, int *power_good_p);

// PMBusOpen, then the QP7140 default coefficient infos on the new slot. A negative handle is
// returned as it came and nothing is installed.
PMBusDeviceHandle PMBusOpenQP7140(int *status_p, int trace_fd, PMBusHostAdapterKind kind, int port, int bitrate_hz,
                                  uint8_t slave_address);
PMBusDeviceHandle PMBusOpenQP7140(int *status_p, int trace_fd, PMBusHostAdapterKind kind, int port, int bitrate_hz,
                                  int slave_address);

// Raw test transactions: n bytes written, read_length bytes read back.
void PMBusLockupTest1(int *write_status_p, int *read_status_p, PMBusDeviceHandle handle, uint16_t read_length,
                      int n, ...);
uint16_t PMBusTransactBytes(int *write_status_p, int *read_status_p, PMBusDeviceHandle handle,
                            uint16_t read_length, int n, ...);
