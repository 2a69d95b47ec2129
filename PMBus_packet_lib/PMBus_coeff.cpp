// Per-slot DIRECT coefficient store and conversions.
#include "PMBus_coeff.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "PMBus_packet_lib.h"
#include "PMBus_packet_lib_IO.h"
#include "PMBus_status.h"

namespace {

// Keeps DIRECT-format coefficients per device slot and command code, and converts between raw
// register codes and real values with them. Records live in the shared PMBusDeviceSlots table; a
// setter fills one either directly or by fitting m, b and R to a range, and marks it valid. The
// conversions fetch the record through PMBusGetCoefficients, so the slot must be open and the
// record set beforehand. A failed fetch leaves their zeroed locals alone, and m == 0 then stands
// for "no coefficients". Separately, a calibration hook per command can turn a raw code into a
// real value without using the record.
#define COEFF_SRC "../PMBus_packet_lib/PMBus_packet_lib_IO"

// Handles above 7 are treated like free slots; negative ones too, so they never index the table.
bool slotOpen(PMBusDeviceHandle handle)
{
    // The range tests come first because && stops at the first false one, so the table is read
    // only with a valid index.
    return handle >= 0 && handle < PMBUS_MAX_DEVICES && PMBusDeviceSlots[handle].allocated;
}

// Shared failure path for a handle that is not open. The line number is a fixed value chosen by
// the caller, and the int-returning clear functions pass this result on in place of the handle.
int reportUnallocated(int *status_p, int line, const char *operation, PMBusDeviceHandle handle)
{
    return PMBusStatusReport(status_p, -1,
                             COEFF_SRC ":%d:GENERIC_FACILITY-E--1(%d): %s(): Unallocated Device Handle (%d) passed -- "
                                       "call unsuccessful.\n",
                             line, -1, operation, handle);
}

// Copies at most length characters and puts the NUL at index length (the buffer holds length + 1).
void copyName(char *buffer, int length, const char *text)
{
    // A null buffer or negative length makes the copy a no-op, which lets callers leave out a text
    // they do not want. text itself must not be null.
    if (!buffer || length < 0)
        return;
    size_t n = std::strlen(text);
    if (n > static_cast<size_t>(length))
        n = static_cast<size_t>(length);
    std::memcpy(buffer, text, n);
    buffer[n] = '\0';
}

// Rounds half away from zero; a value that is not a number gives 0 rather than undefined behaviour.
double saturatedRound(double t, double low, double high)
{
    // Must precede the clamps: NaN compares false with both limits and would pass through to the
    // callers' integer casts.
    if (std::isnan(t))
        return 0.0;
    // Rounding here means the later integer casts drop no fraction: 2.5 gives 3 and -2.5 gives -3.
    // Infinities pass through and are caught by the limits.
    t = std::round(t);
    if (t < low)
        return low;
    if (t > high)
        return high;
    return t;
}

// The DIRECT rule Y = (m X + b) 10^R in double precision, before rounding.
double directCode(int16_t m, int16_t b, int8_t R, float X)
{
    // Worked example: m = 2, b = 10, R = 1 and X = 10 give (2 * 10 + 10) * 10 = 300. The int16_t
    // operands are widened first, so the product cannot overflow an integer.
    double t = static_cast<double>(m) * static_cast<double>(X) + b;
    t = t * std::pow(10.0, static_cast<double>(R));
    return t;
}

} // namespace

int PMBusClearCoefficients(int *status_p, PMBusDeviceHandle handle, uint8_t cmd)
{
    if (!slotOpen(handle))
        return reportUnallocated(status_p, 6793, "PMBusClearCoefficients", handle);
    // Only the flag is dropped. The numbers, range and name stay in the record but are not handed
    // out while valid is 0.
    PMBusDeviceSlots[handle].coeff[cmd].valid = 0;
    if (status_p)
        *status_p = 0;
    return handle;
}

void PMBusClearAllCoefficients(int *status_p, PMBusDeviceHandle handle)
{
    // Takes the status of the single calls, which is not passed on: the caller's status ends as 0
    // whatever they reported.
    int local = 0;
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never
    // end.
    for (int code = 0; code < 256; ++code)
        PMBusClearCoefficients(&local, handle, static_cast<uint8_t>(code));
    if (status_p)
        *status_p = 0;
}

void PMBusSetCoefficients(int *status_p, PMBusDeviceHandle handle, uint8_t cmd, int b, int m, int R)
{
    if (!slotOpen(handle)) {
        reportUnallocated(status_p, 6812, "PMBusSetCoefficients", handle);
        return;
    }
    // A zero slope would turn every conversion into a division by zero; such a record is never
    // marked usable, and the record keeps what it held.
    if (static_cast<int16_t>(m) == 0) {
        PMBusStatusReport(status_p, -1,
                          COEFF_SRC ":6817:GENERIC_FACILITY-E--1(%d): PMBusSetCoefficients(): Zero slope (m) for PMBus "
                                    "CMD: 0x%02x -- call unsuccessful.\n",
                          -1, cmd);
        return;
    }
    // Only b, m, R and the flag change below; a range and name stored earlier by PMBusSetCoeffInfo
    // stay in the record.
    PMBusCoeffRecord &rec = PMBusDeviceSlots[handle].coeff[cmd];
    rec.b = static_cast<int16_t>(b);
    rec.m = static_cast<int16_t>(m);
    rec.R = static_cast<int8_t>(R);
    rec.valid = 1;
    if (status_p)
        *status_p = 0;
}

void PMBusGetCoefficients(int *status_p, PMBusDeviceHandle handle, uint8_t cmd, int16_t *b_p, int16_t *m_p,
                          int8_t *R_p)
{
    if (!slotOpen(handle)) {
        PMBusStatusReport(status_p, -1,
                          COEFF_SRC ":6850:GENERIC_FACILITY-E--1(%d): PMBusGetCoefficients(): Unallocated Device Handle "
                                    "(%d) passed -- call unsuccessful.\n",
                          -1, handle);
        return;
    }
    const PMBusCoeffRecord &rec = PMBusDeviceSlots[handle].coeff[cmd];
    if (!rec.valid) {
        PMBusStatusReport(status_p, -1,
                          COEFF_SRC ":6842:GENERIC_FACILITY-E--1(%d): PMBusGetCoefficients(): Uninitialized coefficients "
                                    "for PMBus CMD: 0x%02x -- call unsuccessful.\n",
                          -1, cmd);
        return;
    }
    // All three pointers are required and checked before the first store, so a failing call leaves
    // every output untouched. The conversions rely on that for their zero defaults.
    if (!b_p || !m_p || !R_p) {
        PMBusStatusReport(status_p, -1,
                          COEFF_SRC ":6831:GENERIC_FACILITY-E--1(%d): PMBusGetCoefficients(): One or more null pointers "
                                    "passed for b, m or R -- call unsuccessful.\n",
                          -1);
        return;
    }
    *b_p = rec.b;
    *m_p = rec.m;
    *R_p = rec.R;
    if (status_p)
        *status_p = 0;
}

// Clears the same flag as PMBusClearCoefficients, so either call disables both the coefficients
// and the range info.
int PMBusClearCoeffInfo(int *status_p, PMBusDeviceHandle handle, uint8_t cmd)
{
    if (!slotOpen(handle))
        return reportUnallocated(status_p, 6879, "PMBusClearCoeffInfo", handle);
    PMBusDeviceSlots[handle].coeff[cmd].valid = 0;
    if (status_p)
        *status_p = 0;
    return handle;
}

void PMBusClearAllCoeffInfo(int *status_p, PMBusDeviceHandle handle)
{
    int local = 0;
    for (int code = 0; code < 256; ++code)
        PMBusClearCoeffInfo(&local, handle, static_cast<uint8_t>(code));
    if (status_p)
        *status_p = 0;
}

void PMBusSetCoeffInfo(int *status_p, PMBusDeviceHandle handle, uint8_t cmd, float real_min, float real_max,
                       int code_min, int code_max, const char *name)
{
    if (!slotOpen(handle)) {
        reportUnallocated(status_p, 6914, "PMBusSetCoeffInfo", handle);
        return;
    }
    PMBusCoeffRecord &rec = PMBusDeviceSlots[handle].coeff[cmd];
    rec.real_min = real_min;
    rec.real_max = real_max;
    rec.code_min = static_cast<int16_t>(code_min);
    rec.code_max = static_cast<int16_t>(code_max);
    int16_t b = 0, m = 0;
    int8_t R = 0;
    // The fit gets the narrowed codes from the record rather than the int arguments, so
    // coefficients and stored range agree.
    PMBusCalcCoefficients(real_min, real_max, rec.code_min, rec.code_max, &b, &m, &R);
    rec.b = b;
    rec.m = m;
    rec.R = R;
    // 32 characters plus the NUL fill name[33] exactly. A null name is stored as empty, which
    // makes PMBusGetCoeffInfo fall back to the command table's name.
    copyName(rec.name, 32, name ? name : "");
    // An empty or reversed range fits no coefficients (m stays 0): the record is kept for the
    // editor to show, but conversions must not use it.
    if (m == 0) {
        // Unlike a refused PMBusSetCoefficients, this failure has already overwritten the record,
        // so earlier coefficients are gone.
        rec.valid = 0;
        PMBusStatusReport(status_p, -1,
                          COEFF_SRC ":6927:GENERIC_FACILITY-E--1(%d): PMBusSetCoeffInfo(): No coefficients fit the "
                                    "range for PMBus CMD: 0x%02x -- call unsuccessful.\n",
                          -1, cmd);
        return;
    }
    rec.valid = 1;
    if (status_p)
        *status_p = 0;
}

void PMBusGetCoeffInfo(int *status_p, PMBusDeviceHandle handle, uint8_t cmd, float *real_min_p, float *real_max_p,
                       int16_t *code_min_p, int16_t *code_max_p, int16_t *b_p, int16_t *m_p, int8_t *R_p,
                       int cmd_name_length, char *cmd_name, int name_length, char *name)
{
    if (!slotOpen(handle)) {
        reportUnallocated(status_p, 6969, "PMBusGetCoeffInfo", handle);
        return;
    }
    const PMBusCoeffRecord &rec = PMBusDeviceSlots[handle].coeff[cmd];
    if (!rec.valid) {
        PMBusStatusReport(status_p, -1,
                          COEFF_SRC ":6964:GENERIC_FACILITY-E--1(%d): PMBusGetCoeffInfo(): Uninitialized coefficients for "
                                    "PMBus CMD: 0x%02x -- call unsuccessful.\n",
                          -1, cmd);
        return;
    }
    // Only the four range pointers are mandatory; b, m, R and both text buffers may be null and
    // are then skipped.
    if (!real_min_p || !real_max_p || !code_min_p || !code_max_p) {
        PMBusStatusReport(status_p, -1,
                          COEFF_SRC ":6954:GENERIC_FACILITY-E--1(%d): PMBusGetCoeffInfo(): One or more null pointers passed "
                                    "for real_min_p, real_max_p, code_min_p, code_max_p -- call unsuccessful.\n",
                          -1);
        return;
    }
    *real_min_p = rec.real_min;
    *real_max_p = rec.real_max;
    *code_min_p = rec.code_min;
    *code_max_p = rec.code_max;
    if (b_p)
        *b_p = rec.b;
    if (m_p)
        *m_p = rec.m;
    if (R_p)
        *R_p = rec.R;
    const char *table_name = PMBusCommandTable[cmd].name ? PMBusCommandTable[cmd].name : "";
    copyName(cmd_name, cmd_name_length, table_name);
    copyName(name, name_length, rec.name[0] ? rec.name : table_name);
    if (status_p)
        *status_p = 0;
}

PMBusCoeffInfoRead PMBusReadCoeffInfo(PMBusDeviceHandle handle, uint8_t cmd)
{
    PMBusCoeffInfoRead info;
    int status = 0;
    // Passing a real status pointer keeps a failure from being printed. The lengths of 256 match
    // the 257-byte buffers, leaving room for the NUL.
    PMBusGetCoeffInfo(&status, handle, cmd, &info.real_min, &info.real_max, &info.code_min, &info.code_max, &info.b,
                      &info.m, &info.R, 256, info.cmd_name, 256, info.name);
    if (status != 0)
        return PMBusCoeffInfoRead();  // nothing of a failed read is handed on
    info.ok = true;
    return info;
}

void PMBusSetUserCalOutput(PMBusDeviceHandle handle, uint8_t cmd, PMBusUserCalFunction function)
{
    // Checks only the index, not whether the slot is open. A null function removes the hook.
    if (handle < 0 || handle >= PMBUS_MAX_DEVICES)
        return;
    PMBusDeviceSlots[handle].user_cal[cmd] = function;
}

long double PMBusCallUserCalOutput(PMBusDeviceHandle handle, uint8_t cmd, int raw)
{
    if (!slotOpen(handle)) {
        reportUnallocated(nullptr, 7007, "PMBusCallUserCalOutput", handle);
        return static_cast<long double>(raw);
    }
    PMBusUserCalFunction function = PMBusDeviceSlots[handle].user_cal[cmd];
    // Without a hook the raw code is returned unscaled; the coefficients are not applied as a
    // substitute.
    if (!function) {
        PMBusStatusReport(nullptr, -1,
                          COEFF_SRC ":6997:GENERIC_FACILITY-E--1(%d): PMBusCallUserCalOutput(): Uninitialized function "
                                    "pointer for PMBusCMD: 0x%02x -- output un-calibrated.\n",
                          -1, cmd);
        return static_cast<long double>(raw);
    }
    // The hook gets the low 16 bits sign-extended, so a raw 65535 arrives as -1, whereas the
    // fallbacks above return it as 65535.
    return function(static_cast<int16_t>(raw));
}

float PMBusDirectToReal(PMBusDeviceHandle handle, uint8_t cmd, int raw)
{
    int16_t m = 0, b = 0;
    int8_t R = 0;
    PMBusGetCoefficients(nullptr, handle, cmd, &b, &m, &R);
    PMBusLog(2, stderr, "PMBusCMD: 0x%2x -- m: %d, b: %d, R: %d\n", cmd, m, b, R);
    // Neither setter marks a record with m = 0 valid, so zero here means the lookup failed.
    // Returning now also avoids the division below.
    if (m == 0)
        return 2147483648.0f;
    // Inverse of directCode, X = (Y * 10^-R - b) / m. With m = 2, b = 10 and R = 1, raw 300 gives
    // (30 - 10) / 2 = 10.
    long double value = (1.0L / m) * (static_cast<long double>(raw) * std::pow(10.0L, static_cast<long double>(-R)) - b);
    return static_cast<float>(value);
}

int PMBusRealToDirect(PMBusDeviceHandle handle, uint8_t cmd, float X)
{
    int16_t m = 0, b = 0;
    int8_t R = 0;
    // If the lookup fails, m and b stay 0 and the result is code 0. Even an infinite X ends there,
    // because 0 times infinity is NaN, which saturatedRound turns into 0.
    PMBusGetCoefficients(nullptr, handle, cmd, &b, &m, &R);
    // The caller writes the low 16 bits; saturating first keeps a value beyond the register from
    // wrapping round to a small (or opposite-signed) limit.
    return static_cast<int>(saturatedRound(directCode(m, b, R, X), -32768.0, 65535.0));
}

uint16_t PMBusRealToDirectWord(PMBusDeviceHandle handle, uint8_t cmd, float X, int is_signed)
{
    int16_t m = 0, b = 0;
    int8_t R = 0;
    PMBusGetCoefficients(nullptr, handle, cmd, &b, &m, &R);
    const double t = directCode(m, b, R, X);
    // The step through int16_t is needed because converting a negative double straight to an
    // unsigned type is undefined. For example, -5 becomes 0xFFFB, and 40000 saturates to 0x7FFF.
    if (is_signed)
        return static_cast<uint16_t>(static_cast<int16_t>(saturatedRound(t, -32768.0, 32767.0)));
    // An unsigned register has no negative codes, so -5 is written as 0 and 70000 as 65535.
    return static_cast<uint16_t>(saturatedRound(t, 0.0, 65535.0));
}
