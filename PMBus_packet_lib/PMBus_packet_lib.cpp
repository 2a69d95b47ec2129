// SMBus packets, PEC, the PMBus command table and the DIRECT coefficient fit.
#include "PMBus_packet_lib.h"

#include <cmath>
#include <cstdio>
#include <cstring>

// Takes the values from a list the caller has already started and must end itself. A count outside
// 1 to 256 yields the cleared packet with size 0 and reads nothing from the list, so an oversized
// request is dropped whole, not cut to the first 256 values.
PMBusPacket PMBusPacketInitV(int n, va_list values)
{
    PMBusPacket packet;
    // Clearing all 256 bytes, not just the ones in use, lets PMBusPacketWord read a one-byte
    // packet with a defined high byte of 0.
    memset(&packet, 0, sizeof packet);
    if (n <= 0 || n > PMBusPacketCapacity)
        return packet;
    // Arguments narrower than int are promoted when passed through "...", so each must be fetched
    // as int; asking va_arg for uint8_t would be undefined. The cast then keeps the low eight
    // bits, so 0x1234 is stored as 0x34.
    for (int i = 0; i < n; ++i)
        packet.data[i] = static_cast<uint8_t>(va_arg(values, int));
    packet.size = static_cast<uint16_t>(n);
    return packet;
}

// Variadic front end of PMBusPacketInitV. The compiler cannot check n against the arguments: a
// larger n reads values that were never passed, and each value must arrive as an int, so a long or
// a double needs a cast at the call.
PMBusPacket PMBusPacketInit(int n, ...)
{
    va_list values;
    va_start(values, n);
    PMBusPacket packet = PMBusPacketInitV(n, values);
    // PMBusPacketInitV has advanced the list, so nothing more may be read from it here; ending it
    // is still this function's duty because va_start was called here.
    va_end(values);
    return packet;
}

// The size is not consulted, so an empty packet gives 0 and looks the same as a received zero
// byte. Callers that need the difference must check the size or the transfer's status.
uint8_t PMBusPacketByte(PMBusPacket packet)
{
    return packet.data[0];
}

// Like PMBusPacketByte this ignores the size. Bytes 0x34, 0x12 give 0x1234.
uint16_t PMBusPacketWord(PMBusPacket packet)
{
    return PMBusWordAt(packet.data);
}

uint8_t PMBusByteAt(const uint8_t *p)
{
    return p[0];
}

// Needs two readable bytes at p. Assembling the word from single bytes makes the result
// independent of the host's byte order, which a cast to a uint16_t pointer would not.
uint16_t PMBusWordAt(const uint8_t *p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// Decodes a DIRECT word by undoing the power of ten, then the offset, then the slope. With m =
// 4095, b = 0 and R = -2 the code 4095 becomes 409500 / 4095 = 100. The arithmetic runs in double
// and is narrowed only at the end.
float PMBusPacketWordToReal(PMBusPacket packet, int m, int b, int R)
{
    // Cleared coefficients have m = 0; this return keeps them from reaching the division below.
    if (m == 0)
        return 32767.0f;
    // The cast gives the word its sign: 0xFFFF becomes -1. A register with an unsigned code above
    // 0x7FFF would therefore come out negative through this function.
    const int16_t Y = static_cast<int16_t>(PMBusPacketWord(packet));
    return static_cast<float>((1.0 / m) * (Y * std::pow(10.0, -R) - b));
}

// PMBusPacketReadFixed divides this result by 1000, so it acts as a count of thousandths: code 218
// gives 1000, which is read as 1.0. Codes beyond 7143 in magnitude exceed 16 bits and wrap, for
// example 7144 gives 32770 and returns -32766.
int16_t PMBusPacketWordScaled(PMBusPacket packet)
{
    // m = 218, R = -3: the chips' fixed-scale words; at most 150307 in magnitude, so a long
    // holds it before the 16-bit truncation
    const long value = static_cast<long>(PMBusPacketWordToReal(packet, 218, 0, -3));
    // Masking first keeps the low 16 bits of a negative value as well: -5 becomes 0xFFFB, and the
    // signed cast turns that back into -5.
    return static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF));
}

namespace {
// High byte: running CRC; low byte stays 0.
uint16_t pec_state = 0;
}  // namespace

// Feeds one byte and returns the CRC so far, which is the finished PEC once the last byte is in. A
// nonzero start begins a new sequence. Since pec_state is shared by the whole module, two
// sequences must not be interleaved, nor run from two threads at once.
uint8_t PMBusPecStep(uint8_t byte, int start)
{
    unsigned v = static_cast<unsigned>(byte) << 8;
    // Skipping the XOR on the first byte is the same as starting from a CRC of 0, and drops
    // whatever an earlier sequence left behind.
    if (!start)
        v ^= pec_state;
    for (int i = 0; i < 8; ++i) {
        // 0x8380 is the polynomial 0x107 placed one bit below its final position, so XOR before
        // the shift cancels the outgoing top bit and leaves 0x07 in the high byte. A first byte of
        // 0x01 shifts up to 0x8000 in seven rounds, and the eighth gives 0x0700, so 0x07 is
        // returned.
        if (v & 0x8000)
            v = ((v ^ 0x8380) << 1) & 0xFFFF;
        else
            v = (v << 1) & 0xFFFF;
    }
    pec_state = static_cast<uint16_t>(v);
    return static_cast<uint8_t>(v >> 8);
}

// Runs PMBusPecStep over the address byte and then the data, in bus order. The address is the
// 8-bit form with bit 0 free for the direction: device 0x40 is passed as 0x80 and counted as 0x81
// for a read. With n = 0 the CRC covers the address alone.
int PMBusPecCompute(uint8_t *data, uint8_t n, uint8_t capacity, uint8_t address, int read, int insert,
                    uint8_t *pec_p)
{
    // Checked before any work, so a refusal leaves data, pec_p and the running CRC as they were.
    // As capacity is a uint8_t, insertion works for at most 254 data bytes.
    if (insert && capacity <= n) {
        fputs("ERROR, not enough buffer space for requested insertion of CRC\n", stderr);
        return -1;
    }
    // This call must come first and be the only one with start set; it separates this PEC from the
    // previous one.
    uint8_t crc = PMBusPecStep(static_cast<uint8_t>(read ? (address | 1) : address), 1);
    for (unsigned i = 0; i < n; ++i)
        crc = PMBusPecStep(data[i], 0);
    // Stored only after the loop, so the PEC byte is not part of its own calculation; the caller
    // still has to count it in the length it sends.
    if (insert)
        data[n] = crc;
    if (pec_p)
        *pec_p = crc;
    return 0;
}

// code, name, access (1 send byte, 2 read, 4 write, 8 block), data bytes (255: block of any length)
const PMBusCommandInfo PMBusCommandTable[256] = {
    {0x00, "PAGE", 6, 1},
    {0x01, "OPERATION", 6, 1},
    {0x02, "ON_OFF_CONFIG", 6, 1},
    {0x03, "CLEAR_FAULTS", 1, 0},
    {0x04, "PHASE", 6, 1},
    {0x05, "PAGE_PLUS", 0, 0},
    {0x06, "RESERVED_06", 0, 0},
    {0x07, "RESERVED_07", 0, 0},
    {0x08, "RESERVED_08", 0, 0},
    {0x09, "RESERVED_09", 0, 0},
    {0x0A, "RESERVED_0A", 0, 0},
    {0x0B, "RESERVED_0B", 0, 0},
    {0x0C, "RESERVED_0C", 0, 0},
    {0x0D, "RESERVED_0D", 0, 0},
    {0x0E, "RESERVED_0E", 0, 0},
    {0x0F, "RESERVED_0F", 0, 0},
    {0x10, "WRITE_PROTECT", 6, 1},
    {0x11, "STORE_DEFAULT_ALL", 1, 0},
    {0x12, "RESTORE_DEFAULT_ALL", 1, 0},
    {0x13, "STORE_DEFAULT_CODE", 4, 1},
    {0x14, "RESTORE_DEFAULT_CODE", 4, 1},
    {0x15, "STORE_USER_ALL", 1, 0},
    {0x16, "RESTORE_USER_ALL", 1, 0},
    {0x17, "STORE_USER_CODE", 4, 1},
    {0x18, "RESTORE_USER_CODE", 4, 1},
    {0x19, "CAPABILITY", 2, 1},
    {0x1A, "QUERY", 0, 0},
    {0x1B, "RESERVED_1B", 0, 0},
    {0x1C, "RESERVED_1C", 0, 0},
    {0x1D, "RESERVED_1D", 0, 0},
    {0x1E, "RESERVED_1E", 0, 0},
    {0x1F, "RESERVED_1F", 0, 0},
    {0x20, "VOUT_MODE", 6, 1},
    {0x21, "VOUT_COMMAND", 6, 2},
    {0x22, "VOUT_TRIM", 6, 2},
    {0x23, "VOUT_CAL_OFFSET", 6, 2},
    {0x24, "VOUT_MAX", 6, 2},
    {0x25, "VOUT_MARGIN_HIGH", 6, 2},
    {0x26, "VOUT_MARGIN_LOW", 6, 2},
    {0x27, "VOUT_TRANSITION_RATE", 6, 2},
    {0x28, "VOUT_DROOP", 6, 2},
    {0x29, "VOUT_SCALE_LOOP", 6, 2},
    {0x2A, "VOUT_SCALE_MONITOR", 6, 2},
    {0x2B, "RESERVED_2B", 0, 0},
    {0x2C, "RESERVED_2C", 0, 0},
    {0x2D, "RESERVED_2D", 0, 0},
    {0x2E, "RESERVED_2E", 0, 0},
    {0x2F, "RESERVED_2F", 0, 0},
    {0x30, "COEFFICIENTS", 0, 0},
    {0x31, "POUT_MAX", 6, 2},
    {0x32, "MAX_DUTY", 6, 2},
    {0x33, "FREQUENCY_SWITCH", 6, 2},
    {0x34, "RESERVED_34", 0, 0},
    {0x35, "VIN_ON", 6, 2},
    {0x36, "VIN_OFF", 6, 2},
    {0x37, "INTERLEAVE", 6, 2},
    {0x38, "IOUT_CAL_GAIN", 6, 2},
    {0x39, "IOUT_CAL_OFFSET", 6, 2},
    {0x3A, "FAN_CONFIG_1_2", 6, 1},
    {0x3B, "FAN_COMMAND_1", 6, 2},
    {0x3C, "FAN_COMMAND_2", 6, 2},
    {0x3D, "FAN_CONFIG_3_4", 6, 1},
    {0x3E, "FAN_COMMAND_3", 6, 2},
    {0x3F, "FAN_COMMAND_4", 6, 2},
    {0x40, "VOUT_OV_FAULT_LIMIT", 6, 2},
    {0x41, "VOUT_OV_FAULT_RESPONSE", 6, 1},
    {0x42, "VOUT_OV_WARN_LIMIT", 6, 2},
    {0x43, "VOUT_UV_WARN_LIMIT", 6, 2},
    {0x44, "VOUT_UV_FAULT_LIMIT", 6, 2},
    {0x45, "VOUT_UV_FAULT_RESPONSE", 6, 1},
    {0x46, "IOUT_OC_FAULT_LIMIT", 6, 2},
    {0x47, "IOUT_OC_FAULT_RESPONSE", 6, 1},
    {0x48, "IOUT_OC_LV_FAULT_LIMIT", 6, 2},
    {0x49, "IOUT_OC_LV_FAULT_RESPONSE", 6, 1},
    {0x4A, "IOUT_OC_WARN_LIMIT", 6, 2},
    {0x4B, "IOUT_UC_FAULT_LIMIT", 6, 2},
    {0x4C, "IOUT_UC_FAULT_RESPONSE", 6, 1},
    {0x4D, "RESERVED_4D", 0, 0},
    {0x4E, "RESERVED_4E", 0, 0},
    {0x4F, "OT_FAULT_LIMIT", 6, 2},
    {0x50, "OT_FAULT_RESPONSE", 6, 1},
    {0x51, "OT_WARN_LIMIT", 6, 2},
    {0x52, "UT_WARN_LIMIT", 6, 2},
    {0x53, "UT_FAULT_LIMIT", 6, 2},
    {0x54, "UT_FAULT_RESPONSE", 6, 1},
    {0x55, "VIN_OV_FAULT_LIMIT", 6, 2},
    {0x56, "VIN_OV_FAULT_RESPONSE", 6, 1},
    {0x57, "VIN_OV_WARN_LIMIT", 6, 2},
    {0x58, "VIN_UV_WARN_LIMIT", 6, 2},
    {0x59, "VIN_UV_FAULT_LIMIT", 6, 2},
    {0x5A, "VIN_UV_FAULT_RESPONSE", 6, 1},
    {0x5B, "IIN_OC_FAULT_LIMIT", 6, 2},
    {0x5C, "IIN_OC_FAULT_RESPONSE", 6, 1},
    {0x5D, "IIN_OC_WARN_LIMIT", 6, 2},
    {0x5E, "POWER_GOOD_ON", 6, 2},
    {0x5F, "POWER_GOOD_OFF", 6, 2},
    {0x60, "TON_DELAY", 6, 2},
    {0x61, "TON_RISE", 6, 2},
    {0x62, "TON_MAX_FAULT_LIMIT", 6, 2},
    {0x63, "TON_MAX_FAULT_RESPONSE", 6, 1},
    {0x64, "TOFF_DELAY", 6, 2},
    {0x65, "TOFF_FALL", 6, 2},
    {0x66, "TOFF_MAX_WARN_LIMIT", 6, 2},
    {0x67, "RESERVED_67", 0, 0},
    {0x68, "POUT_OP_FAULT_LIMIT", 6, 2},
    {0x69, "POUT_OP_FAULT_RESPONSE", 6, 1},
    {0x6A, "POUT_OP_WARN_LIMIT", 6, 2},
    {0x6B, "PIN_OP_WARN_LIMIT", 6, 2},
    {0x6C, "RESERVED_6C", 0, 0},
    {0x6D, "RESERVED_6D", 0, 0},
    {0x6E, "RESERVED_6E", 0, 0},
    {0x6F, "RESERVED_6F", 0, 0},
    {0x70, "RESERVED_70", 0, 0},
    {0x71, "RESERVED_71", 0, 0},
    {0x72, "RESERVED_72", 0, 0},
    {0x73, "RESERVED_73", 0, 0},
    {0x74, "RESERVED_74", 0, 0},
    {0x75, "RESERVED_75", 0, 0},
    {0x76, "RESERVED_76", 0, 0},
    {0x77, "RESERVED_77", 0, 0},
    {0x78, "STATUS_BYTE", 2, 1},
    {0x79, "STATUS_WORD", 2, 2},
    {0x7A, "STATUS_VOUT", 2, 1},
    {0x7B, "STATUS_IOUT", 2, 1},
    {0x7C, "STATUS_INPUT", 2, 1},
    {0x7D, "STATUS_TEMPERATURE", 2, 1},
    {0x7E, "STATUS_CML", 2, 1},
    {0x7F, "STATUS_OTHER", 2, 1},
    {0x80, "STATUS_MFR_SPECIFIC", 2, 1},
    {0x81, "STATUS_FANS_1_2", 2, 1},
    {0x82, "STATUS_FANS_3_4", 2, 1},
    {0x83, "RESERVED_83", 0, 0},
    {0x84, "RESERVED_84", 0, 0},
    {0x85, "RESERVED_85", 0, 0},
    {0x86, "READ_EIN", 0, 0},
    {0x87, "READ_EOUT", 0, 0},
    {0x88, "READ_VIN", 2, 2},
    {0x89, "READ_IIN", 2, 2},
    {0x8A, "READ_VCAP", 2, 2},
    {0x8B, "READ_VOUT", 2, 2},
    {0x8C, "READ_IOUT", 2, 2},
    {0x8D, "READ_TEMPERATURE_1", 2, 2},
    {0x8E, "READ_TEMPERATURE_2", 2, 2},
    {0x8F, "READ_TEMPERATURE_3", 2, 2},
    {0x90, "READ_FAN_SPEED_1", 2, 2},
    {0x91, "READ_FAN_SPEED_2", 2, 2},
    {0x92, "READ_FAN_SPEED_3", 2, 2},
    {0x93, "READ_FAN_SPEED_4", 2, 2},
    {0x94, "READ_DUTY_CYCLE", 2, 2},
    {0x95, "READ_FREQUENCY", 2, 2},
    {0x96, "READ_POUT", 2, 2},
    {0x97, "READ_PIN", 2, 2},
    {0x98, "PMBUS_REVISION", 2, 1},
    {0x99, "MFR_ID", 8, 255},
    {0x9A, "MFR_MODEL", 8, 255},
    {0x9B, "MFR_REVISION", 8, 255},
    {0x9C, "MFR_LOCATION", 8, 255},
    {0x9D, "MFR_DATE", 8, 255},
    {0x9E, "MFR_SERIAL", 8, 255},
    {0x9F, "APP_PROFILE_SUPPORT", 8, 255},
    {0xA0, "MFR_VIN_MIN", 2, 2},
    {0xA1, "MFR_VIN_MAX", 2, 2},
    {0xA2, "MFR_IIN_MAX", 2, 2},
    {0xA3, "MFR_PIN_MAX", 2, 2},
    {0xA4, "MFR_VOUT_MIN", 2, 2},
    {0xA5, "MFR_VOUT_MAX", 2, 2},
    {0xA6, "MFR_IOUT_MAX", 2, 2},
    {0xA7, "MFR_POUT_MAX", 2, 2},
    {0xA8, "MFR_TAMBIENT_MAX", 2, 2},
    {0xA9, "MFR_TAMBIENT_MIN", 2, 2},
    {0xAA, "MFR_EFFICIENCY_LL", 8, 255},
    {0xAB, "MFR_EFFICIENCY_HL", 8, 255},
    {0xAC, "MFR_PIN_ACCURACY", 2, 1},
    {0xAD, "MFR_IC_DEVICE", 8, 255},
    {0xAE, "MFR_IC_DEVICE_REV", 8, 255},
    {0xAF, "RESERVED_AF", 0, 0},
    {0xB0, "USER_DATA_00", 8, 255},
    {0xB1, "USER_DATA_01", 8, 255},
    {0xB2, "USER_DATA_02", 8, 255},
    {0xB3, "USER_DATA_03", 8, 255},
    {0xB4, "USER_DATA_04", 8, 255},
    {0xB5, "USER_DATA_05", 8, 255},
    {0xB6, "USER_DATA_06", 8, 255},
    {0xB7, "USER_DATA_07", 8, 255},
    {0xB8, "USER_DATA_08", 8, 255},
    {0xB9, "USER_DATA_09", 8, 255},
    {0xBA, "USER_DATA_10", 8, 255},
    {0xBB, "USER_DATA_11", 8, 255},
    {0xBC, "USER_DATA_12", 8, 255},
    {0xBD, "USER_DATA_13", 8, 255},
    {0xBE, "USER_DATA_14", 8, 255},
    {0xBF, "USER_DATA_15", 8, 255},
    {0xC0, "RESERVED_C0", 0, 0},
    {0xC1, "RESERVED_C1", 0, 0},
    {0xC2, "RESERVED_C2", 0, 0},
    {0xC3, "RESERVED_C3", 0, 0},
    {0xC4, "RESERVED_C4", 0, 0},
    {0xC5, "RESERVED_C5", 0, 0},
    {0xC6, "RESERVED_C6", 0, 0},
    {0xC7, "RESERVED_C7", 0, 0},
    {0xC8, "RESERVED_C8", 0, 0},
    {0xC9, "RESERVED_C9", 0, 0},
    {0xCA, "RESERVED_CA", 0, 0},
    {0xCB, "RESERVED_CB", 0, 0},
    {0xCC, "RESERVED_CC", 0, 0},
    {0xCD, "RESERVED_CD", 0, 0},
    {0xCE, "RESERVED_CE", 0, 0},
    {0xCF, "RESERVED_CF", 0, 0},
    {0xD0, "MFR_SPECIFIC_00", 0, 255},
    {0xD1, "MFR_SPECIFIC_01", 0, 255},
    {0xD2, "MFR_SPECIFIC_02", 0, 255},
    {0xD3, "MFR_SPECIFIC_03", 0, 255},
    {0xD4, "MFR_SPECIFIC_04", 0, 255},
    {0xD5, "MFR_SPECIFIC_05", 0, 255},
    {0xD6, "MFR_SPECIFIC_06", 0, 255},
    {0xD7, "MFR_SPECIFIC_07", 0, 255},
    {0xD8, "MFR_SPECIFIC_08", 0, 255},
    {0xD9, "MFR_SPECIFIC_09", 0, 255},
    {0xDA, "MFR_SPECIFIC_10", 0, 255},
    {0xDB, "MFR_SPECIFIC_11", 0, 255},
    {0xDC, "MFR_SPECIFIC_12", 0, 255},
    {0xDD, "MFR_SPECIFIC_13", 0, 255},
    {0xDE, "MFR_SPECIFIC_14", 0, 255},
    {0xDF, "MFR_SPECIFIC_15", 0, 255},
    {0xE0, "MFR_SPECIFIC_16", 0, 255},
    {0xE1, "MFR_SPECIFIC_17", 0, 255},
    {0xE2, "MFR_SPECIFIC_18", 0, 255},
    {0xE3, "MFR_SPECIFIC_19", 0, 0},
    {0xE4, "MFR_SPECIFIC_20", 0, 0},
    {0xE5, "MFR_SPECIFIC_21", 0, 0},
    {0xE6, "MFR_SPECIFIC_22", 0, 0},
    {0xE7, "MFR_SPECIFIC_23", 0, 0},
    {0xE8, "MFR_SPECIFIC_24", 0, 0},
    {0xE9, "MFR_SPECIFIC_25", 0, 0},
    {0xEA, "MFR_SPECIFIC_26", 0, 0},
    {0xEB, "MFR_SPECIFIC_27", 0, 0},
    {0xEC, "MFR_SPECIFIC_28", 0, 0},
    {0xED, "MFR_SPECIFIC_29", 0, 0},
    {0xEE, "MFR_SPECIFIC_30", 0, 0},
    {0xEF, "MFR_SPECIFIC_31", 0, 0},
    {0xF0, "MFR_SPECIFIC_32", 0, 0},
    {0xF1, "MFR_SPECIFIC_33", 0, 0},
    {0xF2, "MFR_SPECIFIC_34", 0, 0},
    {0xF3, "MFR_SPECIFIC_35", 8, 0},
    {0xF4, "MFR_SPECIFIC_36", 4, 4},
    {0xF5, "MFR_SPECIFIC_37", 0, 0},
    {0xF6, "MFR_SPECIFIC_38", 0, 0},
    {0xF7, "MFR_SPECIFIC_39", 0, 0},
    {0xF8, "MFR_SPECIFIC_40", 0, 0},
    {0xF9, "MFR_SPECIFIC_41", 0, 0},
    {0xFA, "MFR_SPECIFIC_42", 0, 0},
    {0xFB, "MFR_SPECIFIC_43", 0, 0},
    {0xFC, "MFR_SPECIFIC_44", 0, 0},
    {0xFD, "MFR_SPECIFIC_45", 0, 0},
    {0xFE, "MFR_SPECIFIC_COMMAND_EXT", 0, 0},
    {0xFF, "PMBUS_COMMAND_EXT", 0, 0},
};

// Computes slope and offset of the line through both end points, then takes the largest decimal
// scale at which m and b both fit 16 bits. For 0..100 onto 0..4095 the slope is 40.95: times 1000
// gives 40950, too large, times 100 gives m = 4095, b = 0, R = -2.
void PMBusCalcCoefficients(float real_min, float real_max, int code_min, int code_max, int16_t *b_p, int16_t *m_p,
                           int8_t *R_p)
{
    // The outputs are cleared ahead of the range check so that a refused range cannot leave a
    // caller with its old coefficients.
    if (b_p)
        *b_p = 0;
    if (m_p)
        *m_p = 0;
    if (R_p)
        *R_p = 0;
    // Both ranges must be strictly rising. Writing the real test as a negated comparison also
    // turns away NaN limits, for which every ordering comparison is false.
    if (!(code_min < code_max) || !(real_max > real_min))
        return;

    // Converting to double before subtracting keeps code_max - code_min from overflowing int when
    // the limits lie far apart.
    const double slope = (static_cast<double>(code_max) - code_min) / (static_cast<double>(real_max) - real_min);
    // Only the offset uses this single-precision slope, while m is scaled from the double. Using
    // one slope for both could change the b that a given range yields.
    const float slope_single = static_cast<float>(slope);
    // Largest power of ten first, so that m keeps as many significant digits as 16 bits allow.
    static const int exponents[] = {3, 2, 1, 0, -1, -2, -3, -4};
    // Entry i must stay ten to the power exponents[i], because one index serves both arrays and
    // the loop length is taken from exponents alone.
    static const double powers[] = {1000.0, 100.0, 10.0, 1.0, 0.1, 0.01, 0.001, 0.0001};
    for (unsigned i = 0; i < sizeof exponents / sizeof exponents[0]; ++i) {
        const double m = powers[i] * slope;
        if (!(m <= 32767.0 && m >= -32768.0))  // also refuses NaN from an infinite range
            continue;
        // The offset can force a smaller scale than m does. For 100..110 onto 0..100 the slope is
        // 10, so m would fit at 1000, but b would be -1000000; the first scale that holds both is
        // 10, giving m = 100, b = -10000, R = -1.
        const double b = powers[i] * (code_min - static_cast<double>(real_min) * slope_single);
        // A range starting at minus infinity has slope 0 and makes b NaN, which this negated test
        // rejects at every scale.
        if (!(b <= 32767.0 && b >= -32768.0))
            continue;
        // The limits were tested before rounding, and they are whole numbers, so rounding cannot
        // push the value out of the int16_t range.
        if (m_p)
            *m_p = static_cast<int16_t>(std::round(m));
        if (b_p)
            *b_p = static_cast<int16_t>(std::round(b));
        // The sign flips because R undoes the scaling: m and b were multiplied by ten to the
        // exponent, and the code formula multiplies by ten to the R.
        if (R_p)
            *R_p = static_cast<int8_t>(-exponents[i]);
        // Stops at the first fit, since later scales would only cost digits. If none of the eight
        // fits, the loop runs out and the zeros stored at the start remain.
        return;
    }
}
