// Accessors of the QP7630 point-of-load regulator (single-byte manufacturer registers) and the
// paged wrappers that select one of its output pages with PAGE before the access.
#pragma once

#include <cstdint>

#include "PMBus_commands.h"

// X(name, code, members), every name prefixed with QP7630_:
//   BYTE_RW  uint8_t PMBusGetQP7630_<name>(int *status_p, PMBusDeviceHandle handle);
//            void PMBusSetQP7630_<name>(int *status_p, PMBusDeviceHandle handle, uint8_t value);
//   SEND     void PMBusSendQP7630_<name>(int *status_p, PMBusDeviceHandle handle);
//   WORD_RO  uint16_t PMBusGetQP7630_<name>(int *status_p, PMBusDeviceHandle handle);
#define PMBUS_QP7630_COMMANDS(X)                \
    X(USER_DATA_BYTE_00, 0xD0, BYTE_RW)         \
    X(USER_DATA_BYTE_01, 0xD1, BYTE_RW)         \
    X(PIN_CONFIG_00, 0xD2, BYTE_RW)             \
    X(PIN_CONFIG_01, 0xD3, BYTE_RW)             \
    X(SEQUENCE_CONFIG, 0xD4, BYTE_RW)           \
    X(SEQUENCE_ORDER, 0xD5, BYTE_RW)            \
    X(IOUT_MODE, 0xD6, BYTE_RW)                 \
    X(FREQUENCY_PHASE, 0xD7, BYTE_RW)           \
    X(VREF_COMMAND, 0xD8, BYTE_RW)              \
    X(IOUT_MAX, 0xD9, BYTE_RW)                  \
    X(USER_RAM_00, 0xDA, BYTE_RW)               \
    X(SOFT_RESET, 0xDB, SEND)                   \
    X(RESET_DELAY, 0xDC, BYTE_RW)               \
    X(TON_TOFF_DELAY, 0xDD, BYTE_RW)            \
    X(TON_TRANSITION_RATE, 0xDE, BYTE_RW)       \
    X(VREF_TRANSITION_RATE, 0xDF, BYTE_RW)      \
    X(SLOPE_COMPENSATION, 0xF0, BYTE_RW)        \
    X(ISENSE_GAIN, 0xF1, BYTE_RW)               \
    X(DEVICE_CODE, 0xFC, WORD_RO)

#define PMBUS_DECLARE_QP7630_BYTE_RW(name)                                    \
    uint8_t PMBusGetQP7630_##name(int *status_p, PMBusDeviceHandle handle);   \
    void PMBusSetQP7630_##name(int *status_p, PMBusDeviceHandle handle, uint8_t value);
#define PMBUS_DECLARE_QP7630_SEND(name) void PMBusSendQP7630_##name(int *status_p, PMBusDeviceHandle handle);
#define PMBUS_DECLARE_QP7630_WORD_RO(name) uint16_t PMBusGetQP7630_##name(int *status_p, PMBusDeviceHandle handle);
#define PMBUS_DECLARE_QP7630_COMMAND(name, code, members) PMBUS_DECLARE_QP7630_##members(name)

PMBUS_QP7630_COMMANDS(PMBUS_DECLARE_QP7630_COMMAND)

// Status of a page number above the device's highest page.
enum { PMBusStatus_PAGE_OUT_OF_RANGE = 15 };

// Selects a page with PAGE (0x00). A page above highest_page is refused: 15 is stored and
// returned and nothing is sent. Otherwise PAGE is written (its own failure is neither stored
// nor printed) and 0 is stored and returned.
int PMBusSetQP7630_PAGE(int *status_p, PMBusDeviceHandle handle, uint8_t highest_page, uint8_t page);

// Paged wrappers: select the page, then the plain access with the caller's status pointer.
// A refused page: a read returns 0, a write or send returns 15, and nothing else is sent.
// Otherwise a write or send returns 0.
uint8_t PMBusGetPagedOPERATION(int *status_p, PMBusDeviceHandle handle, uint8_t page);
int PMBusSetPagedOPERATION(int *status_p, PMBusDeviceHandle handle, uint8_t page, uint8_t value);
int PMBusSendPagedCLEAR_FAULTS(int *status_p, PMBusDeviceHandle handle, uint8_t page);

// The QP7630 has four output pages (0 to 3). X(name), the plain accessor's register:
//   uint8_t PMBusGetQP7630Paged_<name>(int *status_p, PMBusDeviceHandle handle, uint8_t page);
//   int PMBusSetQP7630Paged_<name>(int *status_p, PMBusDeviceHandle handle, uint8_t page, uint8_t value);
#define PMBUS_QP7630_PAGED_COMMANDS(X) \
    X(PIN_CONFIG_01)                   \
    X(SEQUENCE_ORDER)                  \
    X(IOUT_MODE)                       \
    X(FREQUENCY_PHASE)                 \
    X(VREF_COMMAND)                    \
    X(IOUT_MAX)                        \
    X(TON_TOFF_DELAY)                  \
    X(TON_TRANSITION_RATE)             \
    X(VREF_TRANSITION_RATE)            \
    X(SLOPE_COMPENSATION)              \
    X(ISENSE_GAIN)

#define PMBUS_DECLARE_QP7630_PAGED(name)                                                        \
    uint8_t PMBusGetQP7630Paged_##name(int *status_p, PMBusDeviceHandle handle, uint8_t page);  \
    int PMBusSetQP7630Paged_##name(int *status_p, PMBusDeviceHandle handle, uint8_t page, uint8_t value);

PMBUS_QP7630_PAGED_COMMANDS(PMBUS_DECLARE_QP7630_PAGED)
