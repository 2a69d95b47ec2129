// Status reporting, the leveled logger, trace time stamps and hex dumps.
#include "PMBus_status.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/time.h>

namespace {
// Stays at zero or above because PMBusLogLevel ignores negative values, which keeps the cast to
// unsigned in PMBusLogV meaningful.
int verbosity = 1;
// Shared by both time stamp functions: a caller that needs two stamps at once must copy the first.
char timestamp_buffer[64];
}  // namespace

int PMBusStatusReportV(int *status_p, int code, const char *format, va_list args)
{
    if (status_p) {
        *status_p = code;
        return code;
    }
    // Formatting consumes a va_list, and the text is formatted twice, first to measure and then to
    // write. The measuring pass therefore works on a copy.
    va_list copy;
    va_copy(copy, args);
    int n = vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A formatting error is treated as empty text, so the allocation below is one byte and a bare
    // newline is printed.
    if (n < 0)
        n = 0;
    char *text = static_cast<char *>(malloc(static_cast<size_t>(n) + 1));
    if (!text)
        return code;
    vsnprintf(text, static_cast<size_t>(n) + 1, format, args);
    fputs(text, stderr);
    // The n == 0 test comes first so that empty text never reads text[-1].
    if (n == 0 || text[n - 1] != '\n')
        fputc('\n', stderr);
    fflush(stderr);
    free(text);
    return code;
}

int PMBusStatusReport(int *status_p, int code, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    int result = PMBusStatusReportV(status_p, code, format, args);
    va_end(args);
    return result;
}

PMBusStatusRecord PMBusStatusFormat(PMBusStatusRecord *record_p, int code, const char *format, ...)
{
    // The local record is filled first, so the caller gets the same content by pointer and by
    // value.
    PMBusStatusRecord record;
    memset(&record, 0, sizeof record);
    record.code = code;
    va_list args;
    va_start(args, format);
    // 255 bytes: at most 254 characters and the terminator
    vsnprintf(record.text, 255, format, args);
    va_end(args);
    if (record_p) {
        *record_p = record;
        return record;
    }
    size_t n = strlen(record.text);
    fputs(record.text, stderr);
    if (n > 0 && record.text[n - 1] != '\n')
        fputc('\n', stderr);
    fflush(stderr);
    return record;
}

int PMBusLogV(unsigned level, FILE *stream, const char *format, va_list args)
{
    // A negative level passed by a caller turns into a huge unsigned number and is therefore
    // suppressed.
    if (level > static_cast<unsigned>(verbosity) || !stream)
        return 0;
    int n = vfprintf(stream, format, args);
    fflush(stream);
    return n < 0 ? 0 : n;
}

int PMBusLog(unsigned level, FILE *stream, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    int n = PMBusLogV(level, stream, format, args);
    va_end(args);
    return n;
}

int PMBusLogLevel(int level)
{
    if (level >= 0)
        verbosity = level;
    return verbosity;
}

char *PMBusTimestampAt(long long seconds, long microseconds)
{
    time_t t = static_cast<time_t>(seconds);
    struct tm utc;
    memset(&utc, 0, sizeof utc);
    gmtime_r(&t, &utc);
    // tm_year counts from 1900 and tm_mon from 0, hence the two corrections. Microseconds are cut,
    // not rounded, to milliseconds: 999999 gives 999.
    snprintf(timestamp_buffer, sizeof timestamp_buffer, "%04d-%02d-%02d %02d:%02d:%02d.%03ld", utc.tm_year + 1900,
             utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, microseconds / 1000);
    return timestamp_buffer;
}

char *PMBusTimestamp(void)
{
    struct timeval now;
    gettimeofday(&now, nullptr);
    return PMBusTimestampAt(static_cast<long long>(now.tv_sec), static_cast<long>(now.tv_usec));
}

void PMBusHexDump(FILE *stream, uint16_t count, const uint8_t *bytes)
{
    for (uint16_t i = 0; i < count; ++i)
        fprintf(stream, " 0x%02x", bytes[i]);
    fputc('\n', stream);
}

const uint8_t *PMBusHexDumpStderr(const char *prefix, int count, const uint8_t *bytes)
{
    if (count <= 0)
        return bytes;
    fputs(prefix ? prefix : "", stderr);
    for (int i = 0; i < count; ++i) {
        fprintf(stderr, " %02x", bytes[i]);
        fflush(stderr);
    }
    fputc('\n', stderr);
    fflush(stderr);
    return bytes;
}
