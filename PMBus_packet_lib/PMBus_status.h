// Status codes, failure lines, the leveled logger, trace time stamps and hex dumps of the bus library.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>

#if defined(__GNUC__)
#define PMBUS_PRINTF_LIKE(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define PMBUS_PRINTF_LIKE(fmt, args)
#endif

// Library status codes. 1 to 7 are the adapter's own I2C status, passed on unchanged;
// -1 (unnamed) stands for an unallocated handle, null output pointers, missing
// coefficients or an unsupported adapter kind; 15 (unnamed) is a PAGE out of range.
enum PMBusLibStatus : int {
    PMBusLibStatus_BUS_ERROR = 1,
    PMBusLibStatus_SLA_ACK = 2,
    PMBusLibStatus_SLA_NACK = 3,
    PMBusLibStatus_DATA_NACK = 4,
    PMBusLibStatus_ARB_LOST = 5,
    PMBusLibStatus_BUS_LOCKED = 6,
    PMBusLibStatus_LAST_DATA_ACK = 7,
    PMBusLibStatus_UNABLE_TO_OPEN = 8,
    PMBusLibStatus_UNABLE_TO_CLOSE = 9,
    PMBusLibStatus_READ_TRUNCATED = 11,
    PMBusLibStatus_UNKNOWN = 16
};

// Builds the fixed head of a failure line as a string literal:
// PMBusStatusMessage("../PMBus_packet_lib/PMBus_packet_lib_IO", 5476, "PMBusLibStatus_UNABLE_TO_OPEN")
// gives "../PMBus_packet_lib/PMBus_packet_lib_IO:5476:GENERIC_FACILITY-E-PMBusLibStatus_UNABLE_TO_OPEN(%d): ".
// The caller passes the code again as the first argument for the "%d".
#define PMBUS_STRINGIFY_(x) #x
#define PMBUS_STRINGIFY(x) PMBUS_STRINGIFY_(x)
#define PMBusStatusMessage(file, line, name) file ":" PMBUS_STRINGIFY(line) ":GENERIC_FACILITY-E-" name "(%d): "

// The record PMBusStatusFormat fills: the code and the formatted text (at most 254 characters).
struct PMBusStatusRecord {
    int code;
    char text[256];
};

// With status_p: stores code there and prints nothing. Without: writes the formatted text to
// standard error, adding "\n" unless it already ends with one, and flushes. Returns code.
int PMBusStatusReport(int *status_p, int code, const char *format, ...) PMBUS_PRINTF_LIKE(3, 4);
int PMBusStatusReportV(int *status_p, int code, const char *format, va_list args);

// Formats into a zeroed record; with record_p copies it there, else prints the text on standard
// error (adding "\n" when it is not empty and lacks one). Returns the record.
PMBusStatusRecord PMBusStatusFormat(PMBusStatusRecord *record_p, int code, const char *format, ...)
    PMBUS_PRINTF_LIKE(3, 4);

// Writes to stream and flushes when level <= verbosity (unsigned comparison); returns the
// characters written, else 0. Verbosity starts at 1, so level-2 detail is not printed.
int PMBusLog(unsigned level, FILE *stream, const char *format, ...) PMBUS_PRINTF_LIKE(3, 4);
int PMBusLogV(unsigned level, FILE *stream, const char *format, va_list args);

// level >= 0 sets the verbosity and returns it; a negative level just returns it.
int PMBusLogLevel(int level);

// Current UTC time as "YYYY-MM-DD hh:mm:ss.mmm" in a static buffer overwritten by the next call.
char *PMBusTimestamp(void);
// The same for a given time (seconds since the epoch and microseconds), same static buffer.
char *PMBusTimestampAt(long long seconds, long microseconds);

// Writes " 0x%02x" per byte, then "\n".
void PMBusHexDump(FILE *stream, uint16_t count, const uint8_t *bytes);
// count <= 0 writes nothing; else the prefix, " %02x" per byte, "\n". Returns bytes.
const uint8_t *PMBusHexDumpStderr(const char *prefix, int count, const uint8_t *bytes);
