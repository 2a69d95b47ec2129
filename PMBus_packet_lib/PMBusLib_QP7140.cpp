// Accessors of the chips' manufacturer-specific commands.
#include "PMBusLib_QP7140.h"

#include <cstdarg>
#include <cstdio>

#include "PMBus_coeff.h"
#include "PMBus_packet_lib.h"
#include "PMBus_status.h"

// This path, which carries no file extension, goes into the status message when a diagnostic word
// read fails.
#define PMBUS_QP7140_SOURCE "../PMBus_packet_lib/PMBusLib_QP7140"

namespace {

// Standard commands whose coefficients the telemetry blocks use.
const uint8_t CMD_READ_VIN = 0x88;
// The block accessors pass these codes along with the block's own command, so each value in the
// answer is converted with the coefficients of its own READ command.
const uint8_t CMD_READ_IIN = 0x89;
const uint8_t CMD_READ_VOUT = 0x8B;
const uint8_t CMD_READ_TEMPERATURE_1 = 0x8D;
const uint8_t CMD_READ_PIN = 0x97;

// First-generation manufacturer codes the system monitors scale their blocks with.
const uint8_t CMD_MFR_READ_VAUX = 0xD0;
// These replace the standard current and power codes in the PMBusGetMfrScaled_ functions. VIN and
// temperature keep their standard codes there, and the slot that holds VOUT in other blocks takes
// VAUX.
const uint8_t CMD_MFR_READ_IIN = 0xD1;
const uint8_t CMD_MFR_READ_PIN = 0xD2;

// Accepts null, so callers may leave out the pointer.
void clear(int *p)
{
    if (p)
        *p = 0;
}

// Stores exactly 0 or 1, and leaves the target alone when the pointer is null. With value 0x14,
// bits 2 and 4 give 1 and bit 3 gives 0.
void setFlag(int *flag_p, unsigned value, int bit)
{
    if (flag_p)
        *flag_p = int((value >> bit) & 1u);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Second generation

#define PMBUS_DEFINE_QP7410_REAL_RO(name, code)                                          \
    long double PMBusGetQP7410_##name(int *status_p, PMBusDeviceHandle handle)           \
    {                                                                                    \
        return PMBusAccessor::getRealA(status_p, handle, code, false);                   \
    }
// Builds on the read-only macro, so the getter has one definition for both kinds. The final false
// is the signedness argument, the same one the QP7140 macros fill from their lists: these commands
// are treated as unsigned.
#define PMBUS_DEFINE_QP7410_REAL_RW(name, code)                                          \
    PMBUS_DEFINE_QP7410_REAL_RO(name, code)                                              \
    void PMBusSetQP7410_##name(int *status_p, PMBusDeviceHandle handle, float value)     \
    {                                                                                    \
        PMBusAccessor::setReal(status_p, handle, code, value, false);                    \
    }
// The command code is the whole message, with no data byte, so the status is the only result.
#define PMBUS_DEFINE_QP7410_SEND(name, code)                                             \
    void PMBusSendQP7410_##name(int *status_p, PMBusDeviceHandle handle)                 \
    {                                                                                    \
        PMBusSendByte(status_p, handle, code);                                           \
    }
// Words and bytes pass through as raw register values; no coefficients are applied, unlike in the
// REAL kinds.
#define PMBUS_DEFINE_QP7410_WORD_RW(name, code)                                          \
    uint16_t PMBusGetQP7410_##name(int *status_p, PMBusDeviceHandle handle)              \
    {                                                                                    \
        return PMBusReadWord(status_p, handle, code);                                    \
    }                                                                                    \
    void PMBusSetQP7410_##name(int *status_p, PMBusDeviceHandle handle, uint16_t value)  \
    {                                                                                    \
        PMBusWriteWord(status_p, handle, code, value);                                   \
    }
#define PMBUS_DEFINE_QP7410_BYTE_RO(name, code)                                          \
    uint8_t PMBusGetQP7410_##name(int *status_p, PMBusDeviceHandle handle)               \
    {                                                                                    \
        return PMBusReadByte(status_p, handle, code);                                    \
    }
#define PMBUS_DEFINE_QP7410_BYTE_RW(name, code)                                          \
    PMBUS_DEFINE_QP7410_BYTE_RO(name, code)                                              \
    void PMBusSetQP7410_##name(int *status_p, PMBusDeviceHandle handle, uint8_t value)   \
    {                                                                                    \
        PMBusWriteByte(status_p, handle, code, value);                                   \
    }
// Both phases report into the same variable, so a caller cannot tell a failed write phase from a
// failed read phase. The coefficient codes must stay in the order of the value pointers (IIN,
// VOUT, VIN, PIN, temperature), or a value would be scaled with another one's coefficients.
#define PMBUS_DEFINE_QP7410_BLOCK(name, code)                                                                   \
    uint16_t PMBusGetQP7410_##name(int *status_p, PMBusDeviceHandle handle, uint16_t *diagnostic_word_p,        \
                                   float *iin_p, float *vout_p, float *vin_p, float *pin_p, float *temperature_p) \
    {                                                                                                           \
        return PMBusBlockReadTelemetry(status_p, status_p, handle, diagnostic_word_p, iin_p, vout_p, vin_p,    \
                                       pin_p, temperature_p, code, CMD_READ_IIN, CMD_READ_VOUT, CMD_READ_VIN,  \
                                       CMD_READ_PIN, CMD_READ_TEMPERATURE_1);                                   \
    }
// The third column of the list picks the macro by token pasting: X(READ_AUX, 0xD0, REAL_RO)
// becomes PMBUS_DEFINE_QP7410_REAL_RO(READ_AUX, 0xD0), which defines PMBusGetQP7410_READ_AUX. A
// new kind therefore needs a DEFINE macro here and a DECLARE macro of the same suffix in the
// header.
#define PMBUS_DEFINE_QP7410_COMMAND(name, code, members) PMBUS_DEFINE_QP7410_##members(name, code)

// Defines the accessors for the whole list. The header expands the same list into the
// declarations, so a command of an existing kind is added there alone.
PMBUS_QP7410_COMMANDS(PMBUS_DEFINE_QP7410_COMMAND)

// ---------------------------------------------------------------------------------------------
// First-generation telemetry blocks with the manufacturer coefficients

#define PMBUS_DEFINE_MFR_SCALED_BLOCK(name, code)                                                               \
    uint16_t PMBusGetMfrScaled_##name(int *write_status_p, int *read_status_p, PMBusDeviceHandle handle,        \
                                      uint16_t *diagnostic_word_p, float *iin_p, float *vaux_p, float *vin_p,   \
                                      float *pin_p, float *temperature_p)                                       \
    {                                                                                                           \
        return PMBusBlockReadTelemetry(write_status_p, read_status_p, handle, diagnostic_word_p, iin_p, vaux_p, \
                                       vin_p, pin_p, temperature_p, code, CMD_MFR_READ_IIN, CMD_MFR_READ_VAUX, \
                                       CMD_READ_VIN, CMD_MFR_READ_PIN, CMD_READ_TEMPERATURE_1);                 \
    }

PMBUS_DEFINE_MFR_SCALED_BLOCK(BLOCK_READ, 0xDA)
PMBUS_DEFINE_MFR_SCALED_BLOCK(AVG_BLOCK_READ, 0xE2)
PMBUS_DEFINE_MFR_SCALED_BLOCK(BLACK_BOX_READ, 0xE0)

// ---------------------------------------------------------------------------------------------
// QP7140 family

// Row 0 is the early layout, which reused standard codes for the current and power registers;
// row 1 the layout of the chips in production.
const uint8_t PMBusQP7140_CommandMap[2][PMBusQP7140_COLUMNS] = {
    {0xD0, 0x89, 0x97, 0x5D, 0x6B, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6,
     0xD7, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xFF, 0xE3, 0xE4},
    {0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA,
     0xDB, 0xDC, 0xDD, 0xDE, 0xDF, 0xE0, 0xE1, 0xE2, 0xE3, 0xE4},
};
// The header's extern declaration gives this const external linkage; without it the name would be
// local to this file. Changing the value moves every code taken through PMBusQP7140_Code to the
// other layout at once.
const int PMBusQP7140_CommandSet = 1;

int PMBusGetQP7140_CommandSet(void)
{
    return PMBusQP7140_CommandSet;
}

// The column is not range checked and must be 0 to 20; PMBusQP7140_COLUMNS is the count, not a
// column. PMBusQP7140_DEVICE_SETUP is column 9, which gives 0xD9 in row 1 and would give 0xD5 in
// row 0.
uint8_t PMBusQP7140_Code(int column)
{
    return PMBusQP7140_CommandMap[PMBusQP7140_CommandSet][column];
}

// The lists state signedness as a bare word, SIGNED or UNSIGNED, which the macros paste onto this
// prefix to get a bool.
#define PMBUS_QP7140_SIGNED_SIGNED true
#define PMBUS_QP7140_SIGNED_UNSIGNED false

// The name is pasted into both the function name and the column enumerator, so a list entry
// compiles only if the enum has a column of that name.
#define PMBUS_DEFINE_QP7140_REAL_READ(name, sign)                                                          \
    long double PMBusGetQP7140_##name(int *status_p, int *io_status_p, PMBusDeviceHandle handle)           \
    {                                                                                                      \
        return PMBusAccessor::getRealB(status_p, io_status_p, handle, PMBusQP7140_Code(PMBusQP7140_##name), \
                                       PMBUS_QP7140_SIGNED_##sign);                                         \
    }
// Signedness comes from the write list here and from the read list in the getter. A register in
// both lists must carry the same word in each, or a value would be encoded one way and decoded the
// other.
#define PMBUS_DEFINE_QP7140_REAL_WRITE(name, sign)                                                    \
    void PMBusSetQP7140_##name(int *status_p, PMBusDeviceHandle handle, float value)                  \
    {                                                                                                 \
        PMBusAccessor::setReal(status_p, handle, PMBusQP7140_Code(PMBusQP7140_##name), value,         \
                               PMBUS_QP7140_SIGNED_##sign);                                           \
    }
// The current and power coefficients follow the command map, 0xD1 and 0xD2 in row 1 but 0x89 and
// 0x97 in row 0, while VOUT, VIN and temperature have fixed codes. The two phases report
// separately, unlike in the QP7410 blocks.
#define PMBUS_DEFINE_QP7140_BLOCK(name)                                                                           \
    uint16_t PMBusGetQP7140_##name(int *write_status_p, int *read_status_p, PMBusDeviceHandle handle,             \
                                   uint16_t *diagnostic_word_p, float *iin_p, float *vout_p, float *vin_p,        \
                                   float *pin_p, float *temperature_p)                                            \
    {                                                                                                             \
        return PMBusBlockReadTelemetry(write_status_p, read_status_p, handle, diagnostic_word_p, iin_p, vout_p,   \
                                       vin_p, pin_p, temperature_p, PMBusQP7140_Code(PMBusQP7140_##name),         \
                                       PMBusQP7140_Code(PMBusQP7140_MFR_READ_IIN), CMD_READ_VOUT, CMD_READ_VIN,   \
                                       PMBusQP7140_Code(PMBusQP7140_MFR_READ_PIN), CMD_READ_TEMPERATURE_1);       \
    }

// Registers that do not fit these three shapes, with their own status pointer conventions, are
// written out below.
PMBUS_QP7140_REAL_READS(PMBUS_DEFINE_QP7140_REAL_READ)
PMBUS_QP7140_REAL_WRITES(PMBUS_DEFINE_QP7140_REAL_WRITE)
PMBUS_QP7140_BLOCKS(PMBUS_DEFINE_QP7140_BLOCK)

void PMBusSendQP7140_CLEAR_PIN_PEAK(int *status_p, PMBusDeviceHandle handle)
{
    // Row 1 gives 0xD6. Row 0 gives 0xD2, which is a power reading in row 1, so the selected row
    // has to match the chip.
    PMBusSendByte(status_p, handle, PMBusQP7140_Code(PMBusQP7140_CLEAR_PIN_PEAK));
}

// The first pointer is left untouched, so a caller must not take a status from it.
uint8_t PMBusGetQP7140_GATE_MASK(int *unused_p, int *status_p, PMBusDeviceHandle handle)
{
    return PMBusReadByte(status_p, handle, PMBusQP7140_Code(PMBusQP7140_GATE_MASK));
}

void PMBusSetQP7140_GATE_MASK(int *cleared_p, int *status_p, PMBusDeviceHandle handle, uint8_t value)
{
    // Clearing comes before the transfer, so a caller that passes one variable for both pointers
    // still ends up with the transfer's status rather than 0.
    clear(cleared_p);
    PMBusWriteByte(status_p, handle, PMBusQP7140_Code(PMBusQP7140_GATE_MASK), value);
}

uint16_t PMBusGetQP7140_ALERT_MASK(int *unused_p, int *status_p, PMBusDeviceHandle handle)
{
    return PMBusReadWord(status_p, handle, PMBusQP7140_Code(PMBusQP7140_ALERT_MASK));
}

// Replaces the whole word; to change one bit, a caller has to read the mask first and pass the
// other bits back.
void PMBusSetQP7140_ALERT_MASK(int *cleared_p, int *status_p, PMBusDeviceHandle handle, uint16_t value)
{
    clear(cleared_p);
    PMBusWriteWord(status_p, handle, PMBusQP7140_Code(PMBusQP7140_ALERT_MASK), value);
}

// Unlike the mask reads, this one does write its first pointer, with 0 and whatever the outcome of
// the read.
uint8_t PMBusGetQP7140_DEVICE_SETUP(int *cleared_p, int *status_p, PMBusDeviceHandle handle)
{
    clear(cleared_p);
    return PMBusReadByte(status_p, handle, PMBusQP7140_Code(PMBusQP7140_DEVICE_SETUP));
}

// The two status pointers stand in the opposite order to the getter's. Both are int pointers, so a
// mix-up compiles and the caller then sees the cleared 0 instead of the transfer's status.
void PMBusSetQP7140_DEVICE_SETUP(int *status_p, int *cleared_p, PMBusDeviceHandle handle, uint8_t value)
{
    clear(cleared_p);
    PMBusWriteByte(status_p, handle, PMBusQP7140_Code(PMBusQP7140_DEVICE_SETUP), value);
}

// The packet read has a write phase that sends the code and a read phase that fetches the byte,
// hence two statuses. The setter has only one.
uint8_t PMBusGetQP7140_SAMPLES_FOR_AVG(int *write_status_p, int *read_status_p, PMBusDeviceHandle handle)
{
    return PMBusPacketReadByte(write_status_p, read_status_p, handle,
                               PMBusQP7140_Code(PMBusQP7140_SAMPLES_FOR_AVG));
}

void PMBusSetQP7140_SAMPLES_FOR_AVG(int *status_p, PMBusDeviceHandle handle, uint8_t value)
{
    PMBusPacketWriteByte(status_p, handle, PMBusQP7140_Code(PMBusQP7140_SAMPLES_FOR_AVG), value);
}

// ---------------------------------------------------------------------------------------------
// Flag packers and unpackers

uint8_t PMBusGetQP7140_GATE_MASK_Flags(int *unused_p, int *status_p, PMBusDeviceHandle handle, int *bit0_p,
                                       int *bit1_p, int *bit2_p, int *bit3_p, int *bit4_p, int *bit5_p,
                                       int *bit6_p, int *bit7_p)
{
    bool ok = false;
    // Goes to PMBusAccessor rather than through PMBusGetQP7140_GATE_MASK, because that returns
    // only the byte and a failure could not be told from a register that holds 0.
    uint8_t value = PMBusAccessor::readByte(status_p, handle, PMBusQP7140_Code(PMBusQP7140_GATE_MASK), &ok);
    // The flags keep their earlier values on failure. As 0 is also a valid mask, the caller has to
    // look at the status.
    if (!ok)
        return 0;
    // The index in this array is the bit number, so the order of the entries matters.
    int *flags[8] = {bit0_p, bit1_p, bit2_p, bit3_p, bit4_p, bit5_p, bit6_p, bit7_p};
    for (int i = 0; i < 8; ++i)
        setFlag(flags[i], value, i);
    return value;
}

// Writes all eight bits without reading the register first, so flags that should not change must
// be passed with their current values.
void PMBusSetQP7140_GATE_MASK_Flags(int *cleared_p, int *status_p, PMBusDeviceHandle handle, int bit0, int bit1,
                                    int bit2, int bit3, int bit4, int bit5, int bit6, int bit7)
{
    const int flags[8] = {bit0, bit1, bit2, bit3, bit4, bit5, bit6, bit7};
    unsigned value = 0;
    // Each flag is shifted as it is given, which is why it must be 0 or 1. With bit0 and bit3 set
    // to 1 the result is 1 + 8 = 0x09.
    for (int i = 0; i < 8; ++i)
        value |= unsigned(flags[i]) << i;
    PMBusSetQP7140_GATE_MASK(cleared_p, status_p, handle, uint8_t(value & 0xFFu));
}

uint16_t PMBusGetQP7140_ALERT_MASK_Flags(int *unused_p, int *status_p, PMBusDeviceHandle handle, int *bit0_p,
                                         int *bit1_p, int *bit2_p, int *bit3_p, int *bit4_p, int *bit5_p,
                                         int *bit6_p, int *bit7_p, int *bit8_p, int *bit9_p, int *bit10_p,
                                         int *bit11_p, int *bit12_p, int *bit13_p, int *bit14_p, int *bit15_p)
{
    bool ok = false;
    // As with the gate mask, ok separates a failed read from a word that is really 0.
    uint16_t value = PMBusAccessor::readWord(status_p, handle, PMBusQP7140_Code(PMBusQP7140_ALERT_MASK), &ok);
    if (!ok)
        return 0;
    int *flags[16] = {bit0_p, bit1_p, bit2_p,  bit3_p,  bit4_p,  bit5_p,  bit6_p,  bit7_p,
                      bit8_p, bit9_p, bit10_p, bit11_p, bit12_p, bit13_p, bit14_p, bit15_p};
    for (int i = 0; i < 16; ++i)
        setFlag(flags[i], value, i);
    return value;
}

void PMBusSetQP7140_ALERT_MASK_Flags(int *cleared_p, int *status_p, PMBusDeviceHandle handle, int bit0, int bit1,
                                     int bit2, int bit3, int bit4, int bit5, int bit6, int bit7, int bit8,
                                     int bit9, int bit10, int bit11, int bit12, int bit13, int bit14, int bit15)
{
    const int flags[16] = {bit0, bit1, bit2,  bit3,  bit4,  bit5,  bit6,  bit7,
                           bit8, bit9, bit10, bit11, bit12, bit13, bit14, bit15};
    unsigned value = 0;
    // Any nonzero flag counts as 1, so a 5 passed for bit 2 adds just 4. This differs from the
    // gate mask packer, which does not normalise its flags.
    for (int i = 0; i < 16; ++i)
        value |= unsigned(flags[i] != 0) << i;
    // Sixteen flags fill bits 0 to 15 exactly, so the cast drops nothing.
    PMBusSetQP7140_ALERT_MASK(cleared_p, status_p, handle, uint16_t(value));
}

uint8_t PMBusGetQP7140_DEVICE_SETUP_Fields(int *cleared_p, int *status_p, PMBusDeviceHandle handle, int *bit0_p,
                                           int *bit1_p, int *bit2_p, int *bit3_p, int *bit4_p, int *field5_7_p)
{
    // Done before the read, so the pointer holds 0 even when the function returns early.
    clear(cleared_p);
    bool ok = false;
    uint8_t value = PMBusAccessor::readByte(status_p, handle, PMBusQP7140_Code(PMBusQP7140_DEVICE_SETUP), &ok);
    if (!ok)
        return 0;
    int *flags[5] = {bit0_p, bit1_p, bit2_p, bit3_p, bit4_p};
    for (int i = 0; i < 5; ++i)
        setFlag(flags[i], value, i);
    // The top three bits form a number from 0 to 7. For 0xA5 the field is 5, and of the single
    // flags bits 0 and 2 are 1.
    if (field5_7_p)
        *field5_7_p = (value >> 5) & 0x7;
    return value;
}

void PMBusSetQP7140_DEVICE_SETUP_Fields(int *status_p, int *cleared_p, PMBusDeviceHandle handle, int bit0,
                                        int bit1, int bit2, int bit3, int bit4, int field5_7)
{
    const int flags[5] = {bit0, bit1, bit2, bit3, bit4};
    unsigned value = 0;
    for (int i = 0; i < 5; ++i)
        value |= unsigned(flags[i] != 0) << i;
    // The field should be 0 to 7. The shift keeps it clear of the flag bits, and the 0xFF mask
    // below cuts anything larger: 9 would be stored as 1. A field of 5 with bits 0 and 2 set gives
    // 0xA5.
    value |= unsigned(field5_7) << 5;
    // The status pointer goes first here, following the setter's order and not the getter's.
    PMBusSetQP7140_DEVICE_SETUP(status_p, cleared_p, handle, uint8_t(value & 0xFFu));
}

void PMBusUnpackFlags16(uint16_t value, int *bit7_p, int *bit6_p, int *bit5_p, int *bit4_p, int *bit3_p,
                        int *bit2_p, int *bit1_p, int *bit0_p, int *bit15_p, int *bit14_p, int *bit13_p,
                        int *bit12_p, int *bit11_p, int *bit10_p, int *bit9_p, int *bit8_p)
{
    // Filled in parameter order, so here the index is not the bit number; the loop works out the
    // bit.
    int *flags[16] = {bit7_p,  bit6_p,  bit5_p,  bit4_p,  bit3_p,  bit2_p, bit1_p, bit0_p,
                      bit15_p, bit14_p, bit13_p, bit12_p, bit11_p, bit10_p, bit9_p, bit8_p};
    // Index 0 maps to bit 7 and index 7 to bit 0, then index 8 maps to bit 15 and index 15 to bit
    // 8.
    for (int i = 0; i < 16; ++i) {
        // Each byte is listed most significant bit first.
        int bit = (i < 8 ? 7 : 15) - (i % 8);
        setFlag(flags[i], value, bit);
    }
}

uint16_t PMBusGetQP7140_READ_DIAGNOSTIC_WORD_Flags(int *status_p, int *status2_p, PMBusDeviceHandle handle,
                                                   int *bit7_p, int *bit6_p, int *bit5_p, int *bit4_p,
                                                   int *bit3_p, int *bit2_p, int *bit1_p, int *bit0_p,
                                                   int *bit15_p, int *bit14_p, int *bit13_p, int *bit12_p,
                                                   int *bit11_p, int *bit10_p, int *bit9_p, int *bit8_p)
{
    // A local status lets the function judge the transfer even when the caller passes null for
    // both pointers.
    int io_status = 0;
    bool ok = false;
    uint16_t word =
        PMBusAccessor::readWord(&io_status, handle, PMBusQP7140_Code(PMBusQP7140_READ_DIAGNOSTIC_WORD), &ok);
    // Both copies are made before the failure test. On failure the report below then goes through
    // status2_p alone, so status_p still holds the transfer's own status.
    if (status_p)
        *status_p = io_status;
    if (status2_p)
        *status2_p = io_status;
    PMBusLog(2, stderr, "io_status: %d\n", io_status);
    // Stricter than the mask readers, which test only ok: any nonzero status, positive ones
    // included, discards the word here.
    if (io_status != 0 || !ok) {
        PMBusStatusReport(status2_p, PMBusLibStatus_READ_TRUNCATED,
                          PMBusStatusMessage(PMBUS_QP7140_SOURCE, 1287, "PMBusLibStatus_READ_TRUNCATED"),
                          PMBusLibStatus_READ_TRUNCATED);
        return 0;
    }
    // All sixteen pointers have the same type, so the compiler cannot catch a swap; the order must
    // match the parameter list of PMBusUnpackFlags16.
    PMBusUnpackFlags16(word, bit7_p, bit6_p, bit5_p, bit4_p, bit3_p, bit2_p, bit1_p, bit0_p, bit15_p, bit14_p,
                       bit13_p, bit12_p, bit11_p, bit10_p, bit9_p, bit8_p);
    return word;
}

int PMBusGetQP7140_AlertFlags(int *unused_p, PMBusDeviceHandle handle, int *alert_p, int *power_good_p)
{
    // The pin read is handed unused_p as its own first argument.
    int pins = PMBusGetInterruptStatus(unused_p, handle);
    // A negative result is an adapter that cannot read the lines (the virtual one answers
    // -1001): its bits say nothing about the alert or power-good line.
    if (pins < 0)
        return pins;
    // Pins of 0x14 give 1 and 1, and 0x10 gives an alert flag of 0, meaning the alert line is
    // asserted. Without the sign test above, -1001, whose low byte is 0x17, would pass for a
    // released alert with power good. On that early return both flags keep their old values.
    setFlag(alert_p, unsigned(pins), 2);
    setFlag(power_good_p, unsigned(pins), 4);
    return pins;
}

// ---------------------------------------------------------------------------------------------
// Device open with the QP7140 default coefficient infos

namespace {

// One coefficient default, tying a range of real values to a range of register codes. In the VIN
// rows, codes 0 to 4095 span 0.0634 to 18.696733, about 0.00455 per code.
struct DefaultCoeffInfo
{
    bool from_map;  // code is a command-set map column rather than a command code
    // Has to be read together with from_map: 1 in a map row means column 1, which is 0xD1 in the
    // selected layout, not command 0x01.
    int code;
    float real_min;
    float real_max;
    // Negative for signed readings. The temperature rows run from -4096 to 4095 over -256 to
    // 255.9375, which is 0.0625 per code.
    int code_min;
    int code_max;
    // Null in the rows with a fixed standard code, and set in the rows that come from the map.
    const char *name;
};

// The evaluation board's design values: 12-bit codes over the chip's full-scale ranges.
const DefaultCoeffInfo qp7140Defaults[] = {
    {false, 0x43, 0.0634f, 18.696733f, 0, 4095, nullptr},  // VOUT_UV_WARN_LIMIT
    {false, 0x4F, -256.0f, 255.9375f, -4096, 4095, nullptr},  // OT_FAULT_LIMIT
    {false, 0x51, -256.0f, 255.9375f, -4096, 4095, nullptr},  // OT_WARN_LIMIT
    {false, 0x57, 0.0634f, 18.696733f, 0, 4095, nullptr},  // VIN_OV_WARN_LIMIT
    {false, 0x58, 0.0634f, 18.696733f, 0, 4095, nullptr},  // VIN_UV_WARN_LIMIT
    {true, PMBusQP7140_MFR_IIN_OC_WARN_LIMIT, 0.4255f, 62.08314f, 0, 4095, "MFR_IIN_OC_WARN_LIMIT"},
    {false, 0x88, 0.0634f, 18.696733f, 0, 4095, nullptr},  // READ_VIN
    {true, PMBusQP7140_MFR_READ_IIN, 0.4255f, 62.08314f, 0, 4095, "MFR_READ_IIN"},
    {false, 0x8B, 0.0634f, 18.696733f, 0, 4095, nullptr},  // READ_VOUT
    {false, 0x8D, -256.0f, 255.9375f, -4096, 4095, nullptr},  // READ_TEMPERATURE_1
    {true, PMBusQP7140_MFR_READ_PIN, 5.3799f, 1160.0905f, 0, 4095, "MFR_READ_PIN"},
    {true, PMBusQP7140_MFR_PIN_OP_WARN_LIMIT, 5.3799f, 1160.0905f, 0, 4095, "MFR_PIN_OP_WARN_LIMIT"},
    {true, PMBusQP7140_READ_VAUX, 0.0204f, 18.620255f, 0, 4095, "READ_AUX"},
    {true, PMBusQP7140_READ_PIN_PEAK, 5.3799f, 1160.0905f, 0, 4095, "READ_PIN_PEAK"},
    {true, PMBusQP7140_READ_AVG_VIN, 0.0634f, 18.696733f, 0, 4095, "READ_AVG_VIN"},
    {true, PMBusQP7140_READ_AVG_VOUT, 0.0634f, 18.696733f, 0, 4095, "READ_AVG_VOUT"},
    {true, PMBusQP7140_READ_AVG_IIN, 0.4255f, 62.08314f, 0, 4095, "READ_AVG_IIN"},
    {true, PMBusQP7140_READ_AVG_PIN, 5.3799f, 1160.0905f, 0, 4095, "READ_AVG_PIN"},
};

}  // namespace

PMBusDeviceHandle PMBusOpenQP7140(int *status_p, int trace_fd, PMBusHostAdapterKind kind, int port, int bitrate_hz,
                                  uint8_t slave_address)
{
    // The open has to come first, because the coefficients are stored under the handle it returns.
    PMBusDeviceHandle handle = PMBusOpen(status_p, trace_fd, kind, port, bitrate_hz, slave_address);
    if (handle < 0)
        return handle;
    for (const DefaultCoeffInfo &d : qp7140Defaults) {
        // Map columns are resolved at open time, so the defaults land on the same codes that the
        // accessors use later.
        uint8_t code = d.from_map ? PMBusQP7140_Code(d.code) : uint8_t(d.code);
        // The null status pointer keeps status_p as PMBusOpen left it.
        PMBusSetCoeffInfo(nullptr, handle, code, d.real_min, d.real_max, d.code_min, d.code_max, d.name);
    }
    return handle;
}

// Takes the address as a plain int, the type of an integer literal, and keeps its low 8 bits:
// 0x140 becomes 0x40. The cast also selects the uint8_t overload; without it the function would
// call itself forever.
PMBusDeviceHandle PMBusOpenQP7140(int *status_p, int trace_fd, PMBusHostAdapterKind kind, int port, int bitrate_hz,
                                  int slave_address)
{
    return PMBusOpenQP7140(status_p, trace_fd, kind, port, bitrate_hz, uint8_t(slave_address));
}

// ---------------------------------------------------------------------------------------------
// Raw test transactions

namespace {

// Shared by the two variadic functions below, which must start and end the list themselves. After
// this call the list has been consumed, and the caller may only end it.
PMBusPacket transactV(int *write_status_p, int *read_status_p, PMBusDeviceHandle handle, uint16_t read_length,
                      int n, va_list values)
{
    PMBusPacket packet = PMBusPacketInitV(n, values);
    return PMBusRW(write_status_p, read_status_p, handle, packet, read_length);
}

}  // namespace

// The count n must match the number of values that follow, since the compiler cannot check it. The
// answer is only dumped to stderr; the caller gets nothing back but the statuses.
void PMBusLockupTest1(int *write_status_p, int *read_status_p, PMBusDeviceHandle handle, uint16_t read_length,
                      int n, ...)
{
    va_list values;
    va_start(values, n);
    PMBusPacket answer = transactV(write_status_p, read_status_p, handle, read_length, n, values);
    // Has to run in the function that called va_start, before it returns.
    va_end(values);
    PMBusHexDumpStderr("PMBusLockupTest1() -- response: ", answer.size, answer.data);
}

uint16_t PMBusTransactBytes(int *write_status_p, int *read_status_p, PMBusDeviceHandle handle,
                            uint16_t read_length, int n, ...)
{
    va_list values;
    va_start(values, n);
    PMBusPacket answer = transactV(write_status_p, read_status_p, handle, read_length, n, values);
    va_end(values);
    // Only the length of the answer is returned; its bytes are neither printed nor passed on.
    return answer.size;
}
