// Per-slot DIRECT coefficient store and the code <-> real-value conversions built on it.
#pragma once

#include <cstdint>

// A PMBusDeviceHandle is the index (0 to 7) of an open device slot; open calls return a
// negative value on failure.
typedef int PMBusDeviceHandle;

// One record per device slot and command code. "valid" is the only flag: the coefficients
// and the coefficient info they were fitted from are used or ignored together.
struct PMBusCoeffRecord
{
    uint8_t valid;
    char name[33];  // display name, at most 32 characters, empty when none was given
    int16_t m;
    int16_t b;
    int8_t R;
    float real_min;
    float real_max;
    int16_t code_min;  // code at real_min
    int16_t code_max;  // code at real_max
};

// Optional per-command calibration hook: raw code (16 bits sign-extended) to real value.
typedef long double (*PMBusUserCalFunction)(int raw);

// Coefficients. Every operation takes the status pointer first (null: failures are printed
// on standard error), then the device handle and the command code.
int PMBusClearCoefficients(int *status_p, PMBusDeviceHandle handle, uint8_t cmd);
void PMBusClearAllCoefficients(int *status_p, PMBusDeviceHandle handle);
void PMBusSetCoefficients(int *status_p, PMBusDeviceHandle handle, uint8_t cmd, int b, int m, int R);
void PMBusGetCoefficients(int *status_p, PMBusDeviceHandle handle, uint8_t cmd,
                          int16_t *b_p, int16_t *m_p, int8_t *R_p);

// Coefficient info: the real and code ranges the coefficients are fitted from, and a name.
int PMBusClearCoeffInfo(int *status_p, PMBusDeviceHandle handle, uint8_t cmd);
void PMBusClearAllCoeffInfo(int *status_p, PMBusDeviceHandle handle);
void PMBusSetCoeffInfo(int *status_p, PMBusDeviceHandle handle, uint8_t cmd,
                       float real_min, float real_max, int code_min, int code_max, const char *name);
// cmd_name receives the command table's name, name the record's name (the command table's
// name when the record has none); each buffer must hold its length plus one byte.
void PMBusGetCoeffInfo(int *status_p, PMBusDeviceHandle handle, uint8_t cmd,
                       float *real_min_p, float *real_max_p, int16_t *code_min_p, int16_t *code_max_p,
                       int16_t *b_p, int16_t *m_p, int8_t *R_p,
                       int cmd_name_length, char *cmd_name, int name_length, char *name);

// A command's coefficient record read into one value. ok is false when the slot is not open or
// holds no valid record for the command; every other field then keeps its start value (zero,
// empty names) and is no data. The failure is not printed: the caller decides what it means.
struct PMBusCoeffInfoRead
{
    bool ok = false;
    float real_min = 0.0f;
    float real_max = 0.0f;
    int16_t code_min = 0;
    int16_t code_max = 0;
    int16_t b = 0;
    int16_t m = 0;
    int8_t R = 0;
    char cmd_name[257] = {0};  // the command table's name
    char name[257] = {0};      // the record's name, or the command table's when it has none
};
PMBusCoeffInfoRead PMBusReadCoeffInfo(PMBusDeviceHandle handle, uint8_t cmd);

// User calibration hooks (no status pointer).
void PMBusSetUserCalOutput(PMBusDeviceHandle handle, uint8_t cmd, PMBusUserCalFunction function);
long double PMBusCallUserCalOutput(PMBusDeviceHandle handle, uint8_t cmd, int raw);

// DIRECT conversions with the slot's coefficients for the command. raw is the 16-bit code
// widened by the caller: zero-extended for unsigned registers, sign-extended for signed ones.
// Without valid coefficients a read converts to 2147483648.0 and a write gives code 0.
float PMBusDirectToReal(PMBusDeviceHandle handle, uint8_t cmd, int raw);
// The code is saturated to -32768 .. 65535, so a value past either end of a 16-bit register
// never wraps round to a small code; use PMBusRealToDirectWord for the register's exact range.
int PMBusRealToDirect(PMBusDeviceHandle handle, uint8_t cmd, float X);
// The 16-bit register value for X: saturated to -32768 .. 32767 for a signed register
// (is_signed non-zero) or 0 .. 65535 for an unsigned one. This is what a real-value setter writes.
// Without valid coefficients it gives 0 like PMBusRealToDirect; a setter checks the record first.
uint16_t PMBusRealToDirectWord(PMBusDeviceHandle handle, uint8_t cmd, float X, int is_signed);
