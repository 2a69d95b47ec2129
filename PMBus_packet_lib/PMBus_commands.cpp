// Named accessors of the standard PMBus commands.
#include "PMBus_commands.h"

#include <cstring>

#include "PMBus_packet_lib.h"
#include "PMBus_packet_lib_IO.h"
#include "PMBus_status.h"
#include "PMBus_trace.h"

// Failure lines of this module carry this source path.
#define PMBUS_LIB_SOURCE "../PMBus_packet_lib/PMBus_packet_lib"

namespace {

const uint8_t CMD_COEFFICIENTS = 0x30;
const uint8_t CMD_READ_EIN = 0x86;

// A telemetry block carries the diagnostic word and five codes: 12 bytes after the count byte.
const uint8_t TELEMETRY_BLOCK_COUNT = 12;
// READ_EIN: accumulator (2), rollover count (1), sample count (3).
const uint8_t READ_EIN_COUNT = 6;
// The most of a READ_EIN answer the block keeps: the six bytes and the one after them.
const uint8_t READ_EIN_KEPT = READ_EIN_COUNT + 1;
// COEFFICIENTS: m (2), b (2), R (1).
const uint8_t COEFFICIENTS_COUNT = 5;

// True unless one of the given status pointers holds a failure. The transaction layer stores 0
// through each given pointer on success, and a null pointer takes the other one's value.
bool phasesOk(const int *write_status_p, const int *read_status_p)
{
    return (write_status_p == nullptr || *write_status_p == 0) && (read_status_p == nullptr || *read_status_p == 0);
}

PMBusPacket request(uint8_t cmd)
{
    return PMBusPacketInit(1, cmd);
}

int signExtend(uint16_t code)
{
    return int(int16_t(code));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Building blocks

namespace PMBusAccessor {

uint8_t readByte(int *status_p, PMBusDeviceHandle handle, uint8_t cmd, bool *ok)
{
    // Same transfer as PMBusReadByte: the read phase reports through the caller's pointer, and
    // the write phase takes it over.
    PMBusPacket answer = PMBusRW(nullptr, status_p, handle, request(cmd), 1);
    bool good = answer.size >= 1 && phasesOk(status_p, nullptr);
    if (ok)
        *ok = good;
    return good ? answer.data[0] : 0;
}

uint16_t readWord(int *status_p, PMBusDeviceHandle handle, uint8_t cmd, bool *ok)
{
    PMBusPacket answer = PMBusRW(nullptr, status_p, handle, request(cmd), 2);
    bool good = answer.size >= 2 && phasesOk(status_p, nullptr);
    if (ok)
        *ok = good;
    return good ? uint16_t(answer.data[0] | answer.data[1] << 8) : 0;
}

long double getRealA(int *status_p, PMBusDeviceHandle handle, uint8_t cmd, bool is_signed)
{
    bool ok = false;
    uint16_t code = readWord(status_p, handle, cmd, &ok);
    // Converting the empty answer of a failed read would give a plausible-looking value.
    if (!ok)
        return 0.0L;
    return PMBusDirectToReal(handle, cmd, is_signed ? signExtend(code) : int(code));
}

long double getRealB(int *status_p, int *io_status_p, PMBusDeviceHandle handle, uint8_t cmd, bool is_signed)
{
    if (status_p)
        *status_p = 0;
    return getRealA(io_status_p, handle, cmd, is_signed);
}

void setReal(int *status_p, PMBusDeviceHandle handle, uint8_t cmd, float value, bool is_signed)
{
    // Without coefficients the conversion has nothing to go on; writing its code 0 would move a
    // limit on the chip to an arbitrary place. Let the coefficient store report it instead.
    bool valid = handle >= 0 && handle < PMBUS_MAX_DEVICES && PMBusDeviceSlots[handle].allocated &&
                 PMBusDeviceSlots[handle].coeff[cmd].valid;
    if (!valid) {
        int16_t b = 0, m = 0;
        int8_t R = 0;
        PMBusGetCoefficients(status_p, handle, cmd, &b, &m, &R);
        return;
    }
    PMBusWriteWord(status_p, handle, cmd, PMBusRealToDirectWord(handle, cmd, value, is_signed ? 1 : 0));
}

}  // namespace PMBusAccessor

// ---------------------------------------------------------------------------------------------
// Byte registers and send-byte commands

#define PMBUS_DEFINE_BYTE_RW(name, code)                                            \
    uint8_t PMBusGet##name(int *status_p, PMBusDeviceHandle handle)                 \
    {                                                                               \
        return PMBusReadByte(status_p, handle, code);                               \
    }                                                                               \
    void PMBusSet##name(int *status_p, PMBusDeviceHandle handle, uint8_t value)     \
    {                                                                               \
        PMBusWriteByte(status_p, handle, code, value);                              \
    }
#define PMBUS_DEFINE_BYTE_RO(name, code)                                            \
    uint8_t PMBusGet##name(int *status_p, PMBusDeviceHandle handle)                 \
    {                                                                               \
        return PMBusReadByte(status_p, handle, code);                               \
    }
#define PMBUS_DEFINE_BYTE_SEND(name, code)                                          \
    void PMBusSend##name(int *status_p, PMBusDeviceHandle handle)                   \
    {                                                                               \
        PMBusSendByte(status_p, handle, code);                                      \
    }
#define PMBUS_DEFINE_BYTE_COMMAND(name, code, members) PMBUS_DEFINE_BYTE_##members(name, code)

PMBUS_STANDARD_BYTE_COMMANDS(PMBUS_DEFINE_BYTE_COMMAND)

// ---------------------------------------------------------------------------------------------
// DIRECT-format word registers

#define PMBUS_IS_SIGNED_SIGNED true
#define PMBUS_IS_SIGNED_UNSIGNED false

#define PMBUS_DEFINE_REAL_READ_A(name, code, sign)                                              \
    long double PMBusGet##name(int *status_p, PMBusDeviceHandle handle)                         \
    {                                                                                           \
        return PMBusAccessor::getRealA(status_p, handle, code, PMBUS_IS_SIGNED_##sign);         \
    }
#define PMBUS_DEFINE_REAL_READ_B(name, code, sign)                                                    \
    long double PMBusGet##name(int *status_p, int *io_status_p, PMBusDeviceHandle handle)             \
    {                                                                                                 \
        return PMBusAccessor::getRealB(status_p, io_status_p, handle, code, PMBUS_IS_SIGNED_##sign);  \
    }
#define PMBUS_DEFINE_REAL_WRITE_W(name, code, sign)                                             \
    void PMBusSet##name(int *status_p, PMBusDeviceHandle handle, float value)                   \
    {                                                                                           \
        PMBusAccessor::setReal(status_p, handle, code, value, PMBUS_IS_SIGNED_##sign);          \
    }
#define PMBUS_DEFINE_REAL_WRITE_NONE(name, code, sign)
#define PMBUS_DEFINE_REAL_COMMAND(name, code, form, sign, write) \
    PMBUS_DEFINE_REAL_READ_##form(name, code, sign) PMBUS_DEFINE_REAL_WRITE_##write(name, code, sign)

PMBUS_STANDARD_REAL_COMMANDS(PMBUS_DEFINE_REAL_COMMAND)

// ---------------------------------------------------------------------------------------------
// Status registers

namespace {

// One write-then-read of the register's size from the command table (1, or 2 for STATUS_WORD).
uint16_t readStatusRegister(int *write_status_p, int *read_status_p, PMBusDeviceHandle handle, uint8_t cmd)
{
    uint16_t length = PMBusCommandTable[cmd].size;
    PMBusPacket answer = PMBusRW(write_status_p, read_status_p, handle, request(cmd), length);
    if (answer.size < length || !phasesOk(write_status_p, read_status_p))
        return 0;
    return length >= 2 ? uint16_t(answer.data[0] | answer.data[1] << 8) : answer.data[0];
}

}  // namespace

#define PMBUS_DEFINE_STATUS_COMMAND(name, code, type)                                              \
    type PMBusGet##name(int *write_status_p, int *read_status_p, PMBusDeviceHandle handle)         \
    {                                                                                              \
        return type(readStatusRegister(write_status_p, read_status_p, handle, code));              \
    }

PMBUS_STATUS_COMMANDS(PMBUS_DEFINE_STATUS_COMMAND)

// ---------------------------------------------------------------------------------------------
// Manufacturer texts

namespace {

// Room for the longest block a packet can carry and its terminator.
const int MFR_TEXT_BUFFER = PMBusPacketCapacity + 1;

// Reads a manufacturer text into buffer. A block that ended before its count byte said is a
// failed read (the transaction layer reports it), never the part of a text that came.
bool readMfrText(int *write_status_p, int *read_status_p, PMBusDeviceHandle handle, uint8_t cmd, char *buffer)
{
    buffer[0] = '\0';
    PMBusPacket answer = PMBusRW_sized(write_status_p, read_status_p, handle, request(cmd), PMBusCommandTable[cmd].size);
    // A failed read comes back empty, also to a caller without status pointers.
    if (answer.size == 0 || !phasesOk(write_status_p, read_status_p))
        return false;
    int length = answer.data[0];
    if (length > MFR_TEXT_BUFFER - 1)
        length = MFR_TEXT_BUFFER - 1;
    std::memcpy(buffer, answer.data + 1, size_t(length));
    buffer[length] = '\0';
    return true;
}

// Chips that send their texts byte-reversed: the text as read, and as it is meant.
struct MfrTextCorrection
{
    uint8_t cmd;
    const char *reversed;
    const char *corrected;
};
const MfrTextCorrection mfrTextCorrections[] = {
    {0x99, "BRK", "KRB"},
    {0x9A, "0417PQ", "QP7140"},
    {0x9B, "0A", "A0"},
};

const char *correctMfrText(uint8_t cmd, const char *text)
{
    for (const MfrTextCorrection &c : mfrTextCorrections) {
        if (c.cmd == cmd && std::strcmp(text, c.reversed) == 0)
            return c.corrected;
    }
    return text;
}

// MFR_MODEL tells the slot's trace decoder which chip it decodes, as the chip named itself.
void tellTraceDecoder(uint8_t cmd, PMBusDeviceHandle handle, const char *text)
{
    if (cmd == 0x9A)
        PMBusSetTraceDevice(nullptr, handle, text);
}

}  // namespace

#define PMBUS_DEFINE_MFR_TEXT_COMMAND(name, code)                                                   \
    const char *PMBusGet##name(int *write_status_p, int *read_status_p, PMBusDeviceHandle handle)   \
    {                                                                                               \
        static char buffer[MFR_TEXT_BUFFER];                                                        \
        if (!readMfrText(write_status_p, read_status_p, handle, code, buffer))                      \
            return buffer;                                                                          \
        tellTraceDecoder(code, handle, buffer);                                                     \
        return correctMfrText(code, buffer);                                                        \
    }

PMBUS_MFR_TEXT_COMMANDS(PMBUS_DEFINE_MFR_TEXT_COMMAND)

// ---------------------------------------------------------------------------------------------
// READ_EIN

PMBusEinBlock PMBusGetREAD_EIN(int *status_p, PMBusDeviceHandle handle)
{
    PMBusEinBlock block;
    std::memset(&block, 0, sizeof block);
    // A count beyond what the block keeps is a failed read, before the block is asked for.
    PMBusPacket answer = PMBusRW_sized(nullptr, status_p, handle, request(CMD_READ_EIN), 1 + READ_EIN_KEPT);
    if (!phasesOk(status_p, nullptr))
        return block;
    if (answer.size < 1 + READ_EIN_COUNT || answer.data[0] < READ_EIN_COUNT) {
        PMBusStatusReport(status_p, PMBusLibStatus_READ_TRUNCATED,
                          PMBusStatusMessage(PMBUS_LIB_SOURCE, 1268, "PMBusLibStatus_READ_TRUNCATED"),
                          PMBusLibStatus_READ_TRUNCATED);
        return block;
    }
    block.accumulator[0] = answer.data[1];
    block.accumulator[1] = answer.data[2];
    block.rollover = answer.data[3];
    block.sample_count[0] = answer.data[4];
    block.sample_count[1] = answer.data[5];
    block.sample_count[2] = answer.data[6];
    // The byte after the six data bytes, only when the chip sent one.
    block.extra = answer.size > 1 + READ_EIN_COUNT ? answer.data[7] : 0;
    return block;
}

// ---------------------------------------------------------------------------------------------
// COEFFICIENTS

void PMBusReadCoefficients(int *status_p, PMBusDeviceHandle handle, uint8_t cmd, uint8_t read_write,
                           int16_t *m_p, int16_t *b_p, int8_t *R_p)
{
    if (status_p)
        *status_p = 0;

    int io_status = 0;
    PMBusPacket answer =
        PMBusRW_ext(&io_status, &io_status, handle, PMBusPacketInit(4, CMD_COEFFICIENTS, 2, cmd, read_write), 6, 1);
    if (io_status != 0) {
        PMBusStatusReport(status_p, io_status, PMBusStatusMessage(PMBUS_LIB_SOURCE, 1326, "status"), io_status);
        return;
    }
    int count = answer.size > 0 ? answer.data[0] : 0;
    if (count != COEFFICIENTS_COUNT) {
        PMBusStatusReport(status_p, PMBusLibStatus_READ_TRUNCATED,
                          PMBUS_LIB_SOURCE ":1342:GENERIC_FACILITY-E-status(%d): Unexpected byte count (%d) found in "
                                           "payload - expected: %hd.\n",
                          PMBusLibStatus_READ_TRUNCATED, count, short(COEFFICIENTS_COUNT));
        return;
    }
    if (answer.size < 1 + COEFFICIENTS_COUNT) {
        PMBusStatusReport(status_p, PMBusLibStatus_READ_TRUNCATED,
                          PMBusStatusMessage(PMBUS_LIB_SOURCE, 1345, "PMBusLibStatus_READ_TRUNCATED"),
                          PMBusLibStatus_READ_TRUNCATED);
        return;
    }
    int16_t m = int16_t(answer.data[1] | answer.data[2] << 8);
    int16_t b = int16_t(answer.data[3] | answer.data[4] << 8);
    int8_t R = int8_t(answer.data[5]);
    // m = 0 makes every DIRECT conversion of the command a division by zero: no coefficients.
    if (m == 0) {
        PMBusStatusReport(status_p, -1,
                          PMBUS_LIB_SOURCE ":1352:GENERIC_FACILITY-E--1(%d): PMBusReadCoefficients(): Zero m "
                                           "coefficient for PMBus CMD: 0x%02x -- call unsuccessful.\n",
                          -1, cmd);
        return;
    }
    if (m_p)
        *m_p = m;
    if (b_p)
        *b_p = b;
    if (R_p)
        *R_p = R;
}

// ---------------------------------------------------------------------------------------------
// Telemetry blocks

uint16_t PMBusBlockReadTelemetry(int *write_status_p, int *read_status_p, PMBusDeviceHandle handle,
                                 uint16_t *diagnostic_word_p, float *value1_p, float *value2_p, float *value3_p,
                                 float *value4_p, float *value5_p, uint8_t block_cmd, uint8_t c1, uint8_t c2,
                                 uint8_t c3, uint8_t c4, uint8_t c5)
{
    // The count byte and the twelve data bytes, every one of which is decoded below.
    PMBusPacket answer =
        PMBusRW_sized(write_status_p, read_status_p, handle, request(block_cmd), 1 + TELEMETRY_BLOCK_COUNT);
    // A transfer that failed (a refusal, a block cut short) keeps the status it reported.
    if (!phasesOk(write_status_p, read_status_p))
        return answer.size;
    int *report_p = read_status_p ? read_status_p : write_status_p;
    if (answer.size < 1 + TELEMETRY_BLOCK_COUNT) {
        PMBusStatusReport(report_p, PMBusLibStatus_READ_TRUNCATED,
                          PMBusStatusMessage(PMBUS_LIB_SOURCE, 1393, "PMBusLibStatus_READ_TRUNCATED"),
                          PMBusLibStatus_READ_TRUNCATED);
        return answer.size;
    }
    if (answer.data[0] != TELEMETRY_BLOCK_COUNT) {
        PMBusStatusReport(report_p, PMBusLibStatus_READ_TRUNCATED,
                          PMBusStatusMessage(PMBUS_LIB_SOURCE, 1401, "PMBusLibStatus_READ_TRUNCATED"),
                          PMBusLibStatus_READ_TRUNCATED);
        return answer.size;
    }

    const uint8_t *d = answer.data;
    auto word = [d](int at) { return uint16_t(d[at] | d[at + 1] << 8); };
    if (diagnostic_word_p)
        *diagnostic_word_p = word(1);
    if (value1_p)
        *value1_p = PMBusDirectToReal(handle, c1, signExtend(word(3)));
    if (value2_p)
        *value2_p = PMBusDirectToReal(handle, c2, word(5));
    if (value3_p)
        *value3_p = PMBusDirectToReal(handle, c3, word(7));
    if (value4_p)
        *value4_p = PMBusDirectToReal(handle, c4, word(9));
    if (value5_p)
        *value5_p = PMBusDirectToReal(handle, c5, signExtend(word(11)));
    return answer.size;
}
