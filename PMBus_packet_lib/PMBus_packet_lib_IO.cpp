// Device slots, adapter ports and the transactions on them.
#include "PMBus_packet_lib_IO.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "PMBus_status.h"
#include "aardvark.h"
#include "dv_ftd2xx.h"
#include "vI2C.h"

PMBusDeviceSlot PMBusDeviceSlots[PMBUS_MAX_DEVICES];
PMBusAdapterPort PMBusAdapterPorts[4][PMBUS_MAX_ADAPTER_PORTS];

namespace {

#define IO_SRC "../PMBus_packet_lib/PMBus_packet_lib_IO"

const uint8_t kNoBytes[1] = {0};

// Row of the port tables for an adapter kind, -1 for a kind without a driver.
int portTable(PMBusHostAdapterKind kind)
{
    switch (kind) {
    case PMBusHostAdapter_AARDVARK: return PMBusPortTable_AARDVARK;
    case PMBusHostAdapter_VIRTUAL: return PMBusPortTable_VI2C;
    case PMBusHostAdapter_FT2232: return PMBusPortTable_DV_FTD2XX;
    case PMBusHostAdapter_DUMMY: return PMBusPortTable_DUMMY;
    default: return -1;
    }
}

bool busKind(PMBusHostAdapterKind kind)
{
    return kind == PMBusHostAdapter_AARDVARK || kind == PMBusHostAdapter_VIRTUAL || kind == PMBusHostAdapter_FT2232;
}

bool validHandle(PMBusDeviceHandle handle)
{
    return handle >= 0 && handle < PMBUS_MAX_DEVICES;
}

bool openSlot(PMBusDeviceHandle handle)
{
    return validHandle(handle) && PMBusDeviceSlots[handle].allocated;
}

// Only called for an open slot, whose kind and port were checked when it was opened.
PMBusAdapterPort &slotPort(const PMBusDeviceSlot &slot)
{
    const int table = portTable(slot.adapter_kind);  // never -1: PMBusOpen refuses such kinds
    return PMBusAdapterPorts[table < 0 ? int(PMBusPortTable_DUMMY) : table][slot.adapter_port];
}

int slotRawHandle(const PMBusDeviceSlot &slot)
{
    return slotPort(slot).raw_handle;
}

void logInvalidHandle(int line)
{
    PMBusLog(0, stderr, IO_SRC ":%d: Programming error, invalid handle identifier.\n", line);
}

void logUnallocatedHandle(int line)
{
    PMBusLog(0, stderr, IO_SRC ":%d: Programming error, unallocated handle.\n", line);
}

// The programming-error lines for a handle outside 0..7 or a free slot; true when usable.
bool checkHandle(PMBusDeviceHandle handle, int invalid_line, int unallocated_line)
{
    if (!validHandle(handle)) {
        logInvalidHandle(invalid_line);
        return false;
    }
    if (!PMBusDeviceSlots[handle].allocated) {
        logUnallocatedHandle(unallocated_line);
        return false;
    }
    return true;
}

void logUnsupported(int line, int kind)
{
    PMBusLog(0, stderr, "%s[%d]: Unsupported host adapter: unknown{%d}\n", IO_SRC, line, kind);
}

void logUnsupportedNoBlank(int line, int kind)
{
    PMBusLog(0, stderr, "%s[%d]:Unsupported host adapter: unknown{%d}\n", IO_SRC, line, kind);
}

const char *statusName(int code)
{
    switch (code) {
    case PMBusLibStatus_BUS_ERROR: return "PMBusLibStatus_BUS_ERROR";
    case PMBusLibStatus_SLA_ACK: return "PMBusLibStatus_SLA_ACK";
    case PMBusLibStatus_SLA_NACK: return "PMBusLibStatus_SLA_NACK";
    case PMBusLibStatus_DATA_NACK: return "PMBusLibStatus_DATA_NACK";
    case PMBusLibStatus_ARB_LOST: return "PMBusLibStatus_ARB_LOST";
    case PMBusLibStatus_BUS_LOCKED: return "PMBusLibStatus_BUS_LOCKED";
    case PMBusLibStatus_LAST_DATA_ACK: return "PMBusLibStatus_LAST_DATA_ACK";
    case PMBusLibStatus_UNABLE_TO_OPEN: return "PMBusLibStatus_UNABLE_TO_OPEN";
    case PMBusLibStatus_UNABLE_TO_CLOSE: return "PMBusLibStatus_UNABLE_TO_CLOSE";
    default: return "PMBusLibStatus_UNKNOWN";
    }
}

// One phase's I2C status onto the library's codes. phase is the adapter's status byte (0 to
// 255), or -1 when the driver failed as a whole (a negative result); whole is the raw result
// printed with a foreign code. base is the site's line for code 1.
void reportPhase(int *status_p, int base, int phase, int whole)
{
    if (phase == 0) {
        if (status_p)
            *status_p = 0;
    } else if (phase >= 1 && phase <= 7) {
        PMBusStatusReport(status_p, phase, IO_SRC ":%d:GENERIC_FACILITY-E-%s(%d): ", base + 4 * (phase - 1),
                          statusName(phase), phase);
    } else {
        PMBusStatusReport(status_p, PMBusLibStatus_UNKNOWN,
                          IO_SRC ":%d:GENERIC_FACILITY-E-PMBusLibStatus_UNKNOWN(%d): foreign exception code: %d\n",
                          base + 29, PMBusLibStatus_UNKNOWN, whole);
    }
}

void countOutput(PMBusDeviceSlot &slot, unsigned bytes)
{
    slot.adapter_stats.output_calls++;
    slot.device_stats.output_calls++;
    slot.adapter_stats.output_bytes += bytes;
    slot.device_stats.output_bytes += bytes;
}

void countInput(PMBusDeviceSlot &slot, unsigned bytes)
{
    slot.adapter_stats.input_calls++;
    slot.device_stats.input_calls++;
    slot.adapter_stats.input_bytes += bytes;
    slot.device_stats.input_bytes += bytes;
}

void freeBus(PMBusHostAdapterKind kind, int raw)
{
    switch (kind) {
    case PMBusHostAdapter_AARDVARK: aa_i2c_free_bus(raw); break;
    case PMBusHostAdapter_VIRTUAL: vI2C_free_bus(raw); break;
    case PMBusHostAdapter_FT2232: dv_ftd2xx_i2c_free_bus(raw); break;
    default: break;
    }
}

// A port whose reopen failed holds no connection (its handle is the failing result): a transfer
// on it fails as on a lost connection, without the driver being handed a handle it never gave.
const int kNoConnection = -1;

int adapterWrite(PMBusHostAdapterKind kind, int raw, uint16_t address, int flags, uint16_t length,
                 const uint8_t *data, uint16_t *written)
{
    if (raw < 1) {
        if (written)
            *written = 0;
        return kNoConnection;
    }
    switch (kind) {
    case PMBusHostAdapter_AARDVARK: return aa_i2c_write_ext(raw, address, flags, length, data, written);
    case PMBusHostAdapter_VIRTUAL: return vI2C_write_ext(raw, address, flags, length, data, written);
    default: return dv_ftd2xx_i2c_write_ext(raw, address, flags, length, data, written);
    }
}

int adapterWriteRead(PMBusHostAdapterKind kind, int raw, uint16_t address, int flags, uint16_t out_length,
                     const uint8_t *out, uint16_t *written, uint16_t in_length, uint8_t *in, uint16_t *read)
{
    if (raw < 1) {
        if (written)
            *written = 0;
        if (read)
            *read = 0;
        return kNoConnection;
    }
    switch (kind) {
    case PMBusHostAdapter_AARDVARK:
        return aa_i2c_write_read(raw, address, flags, out_length, out, written, in_length, in, read);
    case PMBusHostAdapter_VIRTUAL:
        return vI2C_write_read(raw, address, flags, out_length, out, written, in_length, in, read);
    default:
        return dv_ftd2xx_i2c_write_read(raw, address, flags, out_length, out, written, in_length, in, read);
    }
}

const char *adapterStatusText(PMBusHostAdapterKind kind, int status)
{
    switch (kind) {
    case PMBusHostAdapter_AARDVARK: return aa_status_string(status);
    case PMBusHostAdapter_VIRTUAL: return vI2C_status_string(status);
    default: return dv_ftd2xx_status_string(status);
    }
}

int adapterClose(PMBusHostAdapterKind kind, int raw)
{
    switch (kind) {
    case PMBusHostAdapter_AARDVARK: return aa_close(raw);
    case PMBusHostAdapter_VIRTUAL: return vI2C_close(raw);
    default: return dv_ftd2xx_close(raw);
    }
}

// The failure of PMBusOpen: the status pointer gets 0 (the result carries the failure), else
// the UNABLE_TO_OPEN line is printed.
int openFailed(int *status_p, int result)
{
    if (status_p)
        *status_p = 0;
    else
        PMBusStatusReport(nullptr, PMBusLibStatus_UNABLE_TO_OPEN,
                          PMBusStatusMessage(IO_SRC, 5476, "PMBusLibStatus_UNABLE_TO_OPEN") "%s",
                          PMBusLibStatus_UNABLE_TO_OPEN, "");
    return result;
}

// Opens and configures a bus adapter's port; returns the driver's handle or its failing result.
int openAdapterPort(PMBusHostAdapterKind kind, int port, int bitrate_hz)
{
    int handle;
    const char *what;
    switch (kind) {
    case PMBusHostAdapter_AARDVARK: handle = aa_open(port); what = "Aardvark"; break;
    case PMBusHostAdapter_VIRTUAL: handle = vI2C_open(port); what = "virtual"; break;
    default: handle = dv_ftd2xx_open(port); what = "FTDI"; break;
    }
    if (handle < 1) {
        PMBusLog(0, stderr, "Unable to open %s device on port %d\n", what, port);
        PMBusLog(0, stderr, "Error code = %d\n", handle);
        return handle;
    }
    int rate = 0;
    switch (kind) {
    case PMBusHostAdapter_AARDVARK:
        // I2C plus GPIO: the two alert inputs are read as GPIO pins with their pull-ups on.
        aa_configure(handle, AA_CONFIG_GPIO_I2C);
        aa_i2c_pullup(handle, AA_I2C_PULLUP_BOTH);
        aa_gpio_pullup(handle, AA_GPIO_MISO | AA_GPIO_MOSI);
        aa_target_power(handle, AA_TARGET_POWER_NONE);
        rate = aa_i2c_bitrate(handle, bitrate_hz / 1000);
        break;
    case PMBusHostAdapter_VIRTUAL:
        vI2C_configure(handle, AA_CONFIG_GPIO_I2C);
        vI2C_pullup(handle, AA_I2C_PULLUP_BOTH);
        vI2C_gpio_pullup(handle, AA_GPIO_MISO | AA_GPIO_MOSI);
        vI2C_target_power(handle, AA_TARGET_POWER_NONE);
        rate = vI2C_bitrate(handle, bitrate_hz / 1000);
        break;
    default:
        rate = dv_ftd2xx_i2c_bitrate(handle, bitrate_hz / 1000);
        break;
    }
    PMBusLog(2, stderr, "Bitrate set to %d kHz\n", rate);
    return handle;
}

const char *adapterName(PMBusHostAdapterKind kind)
{
    switch (kind) {
    case PMBusHostAdapter_AARDVARK: return "Aardvark";
    case PMBusHostAdapter_VIRTUAL: return "vI2C";
    case PMBusHostAdapter_FT2232: return "DV_FTD2XX";
    default: return "dummy";
    }
}

// After a transfer whose result is the adapter's own failure (negative: the driver's, such as
// no answer within the time-out or the connection or USB link gone; never a chip's I2C status)
// the connection counts as lost until a transfer comes through again. Such a failure, and a
// bus the adapter found held low (BUS_LOCKED, which it reports only after waiting out its bus
// time-out), end an open pass's use of the bus: every later transaction of the pass would wait
// out the same time-out.
void noteAdapterResult(PMBusDeviceSlot &slot, int status)
{
    slotPort(slot).lost = status < 0 ? 1 : 0;
    if (slot.pass_depth <= 0 || slot.pass_stop != 0)
        return;
    const bool foreign = status >= 0 && (static_cast<unsigned>(status) & ~0xFFFFu) != 0;
    const bool busLocked = !foreign && status > 0
                           && ((status & 0xFF) == PMBusLibStatus_BUS_LOCKED
                               || ((status >> 8) & 0xFF) == PMBusLibStatus_BUS_LOCKED);
    if (status < 0 || busLocked)
        slot.pass_stop = status;
}

// A transaction's first phase, an I2C status the adapter reported for it: the device took its
// address or it did not. A status past the I2C ones, or the adapter's own failure, tells neither.
void noteAddressResult(PMBusDeviceSlot &slot, int status)
{
    if (status < 0 || (static_cast<unsigned>(status) & ~0xFFFFu) != 0)
        return;
    const int first = status & 0xFF;
    if (first == PMBusLibStatus_SLA_NACK) {
        slot.address_refusals++;
        slot.address_refusals_in_a_row++;
    } else if (first == 0 || first == PMBusLibStatus_DATA_NACK) {
        slot.address_acks++;
        slot.address_refusals_in_a_row = 0;
    }
}

bool passStopped(const PMBusDeviceSlot &slot)
{
    return slot.pass_depth > 0 && slot.pass_stop != 0;
}

// A transaction a stopped pass keeps off the bus: it fails as a foreign failure would, at the
// site's line for one.
void reportSkipped(int *status_p, int base, const PMBusDeviceSlot &slot)
{
    PMBusStatusReport(status_p, PMBusLibStatus_UNKNOWN,
                      IO_SRC ":%d:GENERIC_FACILITY-E-PMBusLibStatus_UNKNOWN(%d): not sent, the adapter failed earlier "
                             "in this pass: %d\n",
                      base + 29, PMBusLibStatus_UNKNOWN, slot.pass_stop);
}

void resetStatistics(PMBusIOStatistics &stats, const char *name)
{
    std::memset(&stats, 0, sizeof stats);
    std::snprintf(stats.name, sizeof stats.name, "%s", name);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Slots and ports

PMBusDeviceHandle PMBusOpen(int *status_p, int trace_fd, PMBusHostAdapterKind kind, int port, int bitrate_hz,
                            uint8_t slave_address)
{
    int handle = 0;
    while (handle < PMBUS_MAX_DEVICES && PMBusDeviceSlots[handle].allocated)
        ++handle;
    if (handle == PMBUS_MAX_DEVICES) {
        PMBusLog(2, stderr, "PMBusOpen() -- PMBusDevice: %d\n", PMBUS_MAX_DEVICES);
        return openFailed(status_p, -1);
    }
    PMBusLog(2, stderr, "PMBusOpen() -- PMBusDevice: %d\n", handle);

    const int table = portTable(kind);
    if (table < 0) {
        logUnsupportedNoBlank(5455, kind);
        return openFailed(status_p, -1);
    }
    // A port beyond the table (such as one the enumeration flagged with bit 15 as held by
    // another program) has no row and is refused before any lookup.
    if (port < 0 || port >= PMBUS_MAX_ADAPTER_PORTS) {
        if (busKind(kind))
            PMBusLog(0, stderr, "Unable to open %s device on port %d\n",
                     kind == PMBusHostAdapter_AARDVARK ? "Aardvark"
                                                       : (kind == PMBusHostAdapter_VIRTUAL ? "virtual" : "FTDI"),
                     port);
        return openFailed(status_p, -1);
    }

    PMBusDeviceSlot &slot = PMBusDeviceSlots[handle];
    slot.adapter_port = port;
    PMBusAdapterPort &row = PMBusAdapterPorts[table][port];
    if (busKind(kind)) {
        if (row.open_count == 0) {
            row.bit_rate = bitrate_hz;
            row.lost = 0;
            int raw = openAdapterPort(kind, port, bitrate_hz);
            row.raw_handle = raw;
            if (raw < 1) {
                // A result of 0 is not a handle either: the slot stays free and the caller gets -1.
                return openFailed(status_p, raw < 0 ? raw : -1);
            }
        }
    } else if (row.open_count == 0) {
        row.raw_handle = 1;  // the design tool's kind has no bus behind it
    }

    slot.slave_address = slave_address;
    resetStatistics(slot.device_stats, adapterName(kind));
    resetStatistics(slot.adapter_stats, adapterName(kind));
    slot.adapter_kind = kind;
    slot.pass_depth = 0;
    slot.pass_stop = 0;
    slot.address_acks = 0;
    slot.address_refusals = 0;
    slot.address_refusals_in_a_row = 0;
    slot.allocated = 1;
    row.open_count++;
    PMBusLog(2, stderr, "PMBusOpen() -- raw device handle: %d\n", row.raw_handle);

    int local = 0;
    for (int code = 0; code < 256; ++code)
        PMBusClearCoefficients(&local, handle, static_cast<uint8_t>(code));
    if (status_p)
        *status_p = 0;
    slot.decoder = PMBusTraceCreate(1, nullptr, trace_fd);
    return handle;
}

void PMBusClose(int *status_p, PMBusDeviceHandle handle)
{
    if (!validHandle(handle)) {
        logInvalidHandle(5793);
        return;
    }
    PMBusDeviceSlot &slot = PMBusDeviceSlots[handle];
    if (!slot.allocated) {
        logUnallocatedHandle(5787);
        return;
    }
    const int table = portTable(slot.adapter_kind);
    if (table >= 0) {
        PMBusLog(2, stderr, "host adapter I/O calls -- input: %lu, output: %lu\n",
                 static_cast<unsigned long>(slot.adapter_stats.input_calls),
                 static_cast<unsigned long>(slot.adapter_stats.output_calls));
        PMBusLog(2, stderr, "slave device I/O calls -- input: %lu, output: %lu\n",
                 static_cast<unsigned long>(slot.device_stats.input_calls),
                 static_cast<unsigned long>(slot.device_stats.output_calls));
        PMBusLog(2, stderr, "host adapter byte counts -- input: %lu, output: %lu\n",
                 static_cast<unsigned long>(slot.adapter_stats.input_bytes),
                 static_cast<unsigned long>(slot.adapter_stats.output_bytes));
        PMBusLog(2, stderr, "slave device byte counts -- input: %lu, output: %lu\n",
                 static_cast<unsigned long>(slot.device_stats.input_bytes),
                 static_cast<unsigned long>(slot.device_stats.output_bytes));
        PMBusAdapterPort &row = PMBusAdapterPorts[table][slot.adapter_port];
        row.open_count--;
        // A port whose reopen failed holds no connection to close.
        if (busKind(slot.adapter_kind) && row.open_count == 0 && row.raw_handle >= 1) {
            int result = adapterClose(slot.adapter_kind, row.raw_handle);
            if (result == -8) {
                int line = slot.adapter_kind == PMBusHostAdapter_AARDVARK
                               ? 5535
                               : (slot.adapter_kind == PMBusHostAdapter_VIRTUAL ? 5570 : 5673);
                PMBusStatusReport(status_p, PMBusLibStatus_UNABLE_TO_CLOSE,
                                  IO_SRC ":%d:GENERIC_FACILITY-E-PMBusLibStatus_UNABLE_TO_CLOSE(%d): ", line,
                                  PMBusLibStatus_UNABLE_TO_CLOSE);
            }
        }
    } else {
        logUnsupportedNoBlank(5773, slot.adapter_kind);
    }
    slot.allocated = 0;
    // The descriptor (the traffic pipe or standard error) is shared with later slots.
    PMBusTraceClose(slot.decoder, 1);
    slot.decoder = nullptr;
}

int PMBusSetTraceDevice(int *status_p, PMBusDeviceHandle handle, const char *model)
{
    // A free slot has no decoder, which the decoder reports as a missing argument (-1).
    int result = validHandle(handle) ? PMBusTraceSetDevice(PMBusDeviceSlots[handle].decoder, model) : -1;
    if (status_p)
        *status_p = result;
    return result;
}

uint16_t PMBusFindDevices(int *, uint16_t max_count, PMBusAdapterInfo *adapters)
{
    // One spare entry keeps the scratch pointers valid when max_count is 0.
    std::vector<uint32_t> kinds(max_count + 1u, 0);
    std::vector<uint16_t> ports(max_count + 1u, 0);
    std::vector<uint32_t> ids(max_count + 1u, 0);
    const int max = max_count;

    int count = 0;
    int n = aa_find_devices_ext(max, ports.data(), max, ids.data());
    if (n >= 1) {
        for (int i = 0; i < n && i < max; ++i)
            kinds[i] = PMBusHostAdapter_AARDVARK;
        count = n;
    }
    // A driver may report more ports than it was given room for; the next driver then gets no
    // room and a pointer at the end of the scratch arrays, never one past them.
    struct Lister {
        int (*find)(int, uint16_t *, int, uint32_t *);
        PMBusHostAdapterKind kind;
    };
    const Lister listers[] = {{vI2C_find_devices_ext, PMBusHostAdapter_VIRTUAL},
                              {dv_ftd2xx_find_devices_ext, PMBusHostAdapter_FT2232}};
    for (const Lister &lister : listers) {
        const int start = count < max ? count : max;
        const int room = max - start;
        n = lister.find(room, ports.data() + start, room, ids.data() + start);
        if (n > 0) {
            for (int i = count; i < count + n && i < max; ++i)
                kinds[i] = static_cast<uint32_t>(lister.kind);
            count += n;
        }
    }
    for (int i = 0; i < count && i < max && adapters; ++i) {
        adapters[i].kind = kinds[i];
        adapters[i].port = ports[i];
        adapters[i].unique_id = ids[i];
    }
    return static_cast<uint16_t>(count);
}

int PMBusProbeAddress(int *, PMBusDeviceHandle handle, uint8_t address)
{
    // A free slot's port row may hold a handle the driver has long closed (for the virtual
    // adapter a socket number the system may since have reused), so only open slots probe.
    if (!openSlot(handle))
        return 0;
    PMBusDeviceSlot &slot = PMBusDeviceSlots[handle];
    if (!busKind(slot.adapter_kind)) {
        logUnsupported(2147, slot.adapter_kind);
        return 0;
    }
    // A scan probes a hundred addresses; once the adapter has failed one of them, the others
    // would each wait out the same time-out. An address nobody acknowledges is no such failure.
    if (passStopped(slot))
        return 0;
    uint16_t written = 0;
    int status = adapterWrite(slot.adapter_kind, slotRawHandle(slot), address, AA_I2C_NO_FLAGS, 0, kNoBytes, &written);
    noteAdapterResult(slot, status);
    if (address == slot.slave_address)
        noteAddressResult(slot, status);
    return status == 0 ? 1 : 0;
}

int PMBusProbeDevice(PMBusDeviceHandle handle)
{
    return openSlot(handle) ? PMBusProbeAddress(nullptr, handle, PMBusDeviceSlots[handle].slave_address) : 0;
}

void PMBusAddressAnswers(PMBusDeviceHandle handle, uint32_t *acknowledged, uint32_t *refused)
{
    const bool open = openSlot(handle);
    if (acknowledged)
        *acknowledged = open ? PMBusDeviceSlots[handle].address_acks : 0;
    if (refused)
        *refused = open ? PMBusDeviceSlots[handle].address_refusals : 0;
}

uint32_t PMBusAddressRefusedInARow(PMBusDeviceHandle handle)
{
    return openSlot(handle) ? PMBusDeviceSlots[handle].address_refusals_in_a_row : 0;
}

int PMBusHostAdapterHandle(int *status_p, PMBusDeviceHandle handle)
{
    if (!openSlot(handle)) {
        PMBusStatusReport(status_p, -1,
                          IO_SRC ":7032:GENERIC_FACILITY-E--1(%d): PMBusHostAdapterHandle(status_p = %p, "
                                 "PMBusDeviceHandle = %d): Programming error, unallocated device handle.\n",
                          -1, static_cast<void *>(status_p), handle);
        return -1;
    }
    if (status_p)
        *status_p = 0;
    return PMBusDeviceSlots[handle].adapter_kind;
}

int PMBusRawAdapterHandle(int *status_p, PMBusDeviceHandle handle)
{
    int kind = PMBusHostAdapterHandle(status_p, handle);
    if (!busKind(kind)) {
        logUnsupported(7087, kind);
        return -1;
    }
    return slotRawHandle(PMBusDeviceSlots[handle]);
}

void PMBusBeginPass(PMBusDeviceHandle handle)
{
    if (!openSlot(handle))
        return;
    PMBusDeviceSlot &slot = PMBusDeviceSlots[handle];
    if (slot.pass_depth++ == 0)
        slot.pass_stop = 0;
}

int PMBusEndPass(PMBusDeviceHandle handle)
{
    if (!openSlot(handle))
        return 0;
    PMBusDeviceSlot &slot = PMBusDeviceSlots[handle];
    if (slot.pass_depth <= 0)
        return 0;
    const int stop = slot.pass_stop;
    if (--slot.pass_depth == 0)
        slot.pass_stop = 0;
    return stop;
}

void PMBusStopPass(PMBusDeviceHandle handle)
{
    if (!openSlot(handle))
        return;
    PMBusDeviceSlot &slot = PMBusDeviceSlots[handle];
    if (slot.pass_depth > 0 && slot.pass_stop == 0)
        slot.pass_stop = -1;
}

int PMBusAdapterLost(PMBusDeviceHandle handle)
{
    if (!openSlot(handle) || !busKind(PMBusDeviceSlots[handle].adapter_kind))
        return 0;
    return slotPort(PMBusDeviceSlots[handle]).lost;
}

int PMBusAdapterAwaitsReply(PMBusDeviceHandle handle)
{
    if (!openSlot(handle) || PMBusDeviceSlots[handle].adapter_kind != PMBusHostAdapter_VIRTUAL)
        return 0;
    const int raw = slotRawHandle(PMBusDeviceSlots[handle]);
    return raw >= 1 ? vI2C_awaiting_reply(raw) : 0;
}

PMBusAdapterLossCause PMBusAdapterLostBecause(PMBusDeviceHandle handle)
{
    PMBusAdapterLossCause why = {PMBusAdapterLoss_NONE, -1, -1};
    if (!PMBusAdapterLost(handle))
        return why;
    why.cause = PMBusAdapterLoss_NO_ANSWER;
    const PMBusDeviceSlot &slot = PMBusDeviceSlots[handle];
    const int raw = slotRawHandle(slot);
    if (slot.adapter_kind != PMBusHostAdapter_VIRTUAL || raw < 1)
        return why;
    if (vI2C_awaiting_reply(raw)) {
        why.cause = PMBusAdapterLoss_AWAITS_REPLY;
        return why;
    }
    int reply_size = -1, read_length = -1;
    switch (vI2C_connection_end(raw, &reply_size, &read_length)) {
    case DV_VI2C_CLOSED_BY_SERVER:
        why.cause = PMBusAdapterLoss_CLOSED_BY_SERVER;
        break;
    case DV_VI2C_REPLY_OF_WRONG_LENGTH:
        why.cause = PMBusAdapterLoss_WRONG_LENGTH;
        why.dataBytes = reply_size >= int(sizeof(vI2C_reply_header)) ? reply_size - int(sizeof(vI2C_reply_header)) : -1;
        why.bytesAsked = read_length;
        break;
    default:
        break;
    }
    return why;
}

int PMBusReopenAdapter(int *status_p, PMBusDeviceHandle handle)
{
    if (!openSlot(handle) || !busKind(PMBusDeviceSlots[handle].adapter_kind)) {
        PMBusStatusReport(status_p, -1,
                          IO_SRC ":%d:GENERIC_FACILITY-E--1(%d): PMBusReopenAdapter(): no adapter port open on handle %d\n",
                          5477, -1, handle);
        return -1;
    }
    const PMBusDeviceSlot &slot = PMBusDeviceSlots[handle];
    PMBusAdapterPort &row = slotPort(slot);
    if (row.raw_handle >= 1)
        adapterClose(slot.adapter_kind, row.raw_handle);
    const int raw = openAdapterPort(slot.adapter_kind, slot.adapter_port, row.bit_rate);
    row.raw_handle = raw;
    // Lost stays set until a transaction comes through on the new connection.
    if (raw < 1)
        return openFailed(status_p, raw < 0 ? raw : -1);
    if (status_p)
        *status_p = 0;
    return raw;
}

// ---------------------------------------------------------------------------------------------
// Raw transfers

namespace {

enum RawOp { RAW_WRITE, RAW_READ, RAW_WRITE_READ };

struct RawSite {
    int unsupported_line;
    int io_line[3];  // kinds 0, 6, 5
};

const RawSite kRawSites[] = {
    {1038, {627, 883, 691}},
    {1494, {1148, 1398, 1210}},
    {2025, {1631, 1913, 1707}},
};

int rawIoLine(RawOp op, PMBusHostAdapterKind kind)
{
    const RawSite &site = kRawSites[op];
    return kind == PMBusHostAdapter_AARDVARK ? site.io_line[0]
                                             : (kind == PMBusHostAdapter_FT2232 ? site.io_line[1] : site.io_line[2]);
}

int rawTransfer(RawOp op, int *status_p, PMBusDeviceHandle handle, int flags, uint16_t slave_address,
                uint16_t buffer_size, uint8_t *buffer_pointer, uint16_t input_buffer_size, uint8_t *input_buffer_pointer)
{
    if (!validHandle(handle)) {
        logInvalidHandle(kRawSites[op].unsupported_line);
        return 0;
    }
    PMBusDeviceSlot &slot = PMBusDeviceSlots[handle];
    if (!slot.allocated) {
        logUnallocatedHandle(kRawSites[op].unsupported_line);
        return 0;
    }
    if (!busKind(slot.adapter_kind)) {
        logUnsupported(kRawSites[op].unsupported_line, slot.adapter_kind);
        return 0;
    }
    const long adapter_flags = flags == 1 ? AA_I2C_NO_STOP : AA_I2C_NO_FLAGS;
    const int raw = slotRawHandle(slot);
    PMBusLog(2, stderr, "slave_address: %d, flags: %ld, buffer_size: %d, buffer_pointer: %p\n", slave_address,
             adapter_flags, buffer_size, static_cast<void *>(buffer_pointer));

    uint16_t written = 0, read = 0;
    int status = 0;
    int result = 0;
    switch (op) {
    case RAW_WRITE:
        status = adapterWrite(slot.adapter_kind, raw, slave_address, static_cast<int>(adapter_flags), buffer_size,
                              buffer_pointer, &written);
        result = written;
        break;
    case RAW_READ:
        switch (slot.adapter_kind) {
        case PMBusHostAdapter_AARDVARK:
            status = aa_i2c_read_ext(raw, slave_address, static_cast<int>(adapter_flags), buffer_size, buffer_pointer,
                                     &read);
            break;
        case PMBusHostAdapter_VIRTUAL:
            status = vI2C_read_ext(raw, slave_address, static_cast<int>(adapter_flags), buffer_size, buffer_pointer,
                                   &read);
            break;
        default:
            status = dv_ftd2xx_i2c_read_ext(raw, slave_address, static_cast<int>(adapter_flags), buffer_size,
                                            buffer_pointer, &read);
            break;
        }
        result = read;
        break;
    case RAW_WRITE_READ:
        status = adapterWriteRead(slot.adapter_kind, raw, slave_address, static_cast<int>(adapter_flags), buffer_size,
                                  buffer_pointer, &written, input_buffer_size, input_buffer_pointer, &read);
        PMBusLog(2, stderr, "slave_address: %d, flags: %ld, input_buffer_size: %d, input_buffer_pointer: %p\n",
                 slave_address, adapter_flags, input_buffer_size, static_cast<void *>(input_buffer_pointer));
        result = (written << 16) | read;
        break;
    }
    freeBus(slot.adapter_kind, raw);

    if (status_p) {
        *status_p = status;
    } else if (status != 0) {
        const int line = rawIoLine(op, slot.adapter_kind);
        const char *text = adapterStatusText(slot.adapter_kind, status);
        if (!text)
            text = op == RAW_WRITE ? "Unknown Error" : "Unknown";
        PMBusLog(0, stderr, IO_SRC "{%d}: I/O error[0x%0x]: %s\n", line, static_cast<unsigned>(status), text);
        if (op == RAW_WRITE) {
            PMBusLog(2, stderr, IO_SRC "{%d}: function arguments:\n", line + 1);
            PMBusLog(2, stderr, IO_SRC "{%d}:\thandle: %d\n", line + 2, raw);
            PMBusLog(2, stderr, IO_SRC "{%d}:\tslave_address: 0x%02x {0x%02x}\n", line + 3, slave_address,
                     slave_address * 2);  // 7-bit form and the address byte on the wire
            PMBusLog(2, stderr, IO_SRC "{%d}:\tflags: %d\n", line + 4, static_cast<int>(adapter_flags));
            PMBusLog(2, stderr, IO_SRC "{%d}:\tbuffer_size: %d\n", line + 5, buffer_size);
            PMBusLog(2, stderr, IO_SRC "{%d}:\tbuffer_poiner %p:\n", line + 6, static_cast<void *>(buffer_pointer));
            PMBusLog(2, stderr, IO_SRC "{%d}:\tbytes_written: %d\n", line + 7, written);
        }
    }
    if (op == RAW_WRITE) {
        PMBusHexDumpStderr("KRB_I2C_written(): ", written, buffer_pointer);
        // Any refused or failed write is marked, whichever adapter reported it.
        PMBusTraceWrite(slot.decoder, static_cast<uint8_t>(slave_address), buffer_size, buffer_pointer,
                        PMBusTimestamp(), "", status == 0, 1, 0);
    } else if (op == RAW_READ) {
        PMBusHexDumpStderr("KRB_I2C_read(): ", read, buffer_pointer);
    }
    return result;
}

} // namespace

int KRB_I2C_written(int *status_p, PMBusDeviceHandle handle, int flags, uint16_t slave_address, uint16_t buffer_size,
                    uint8_t *buffer_pointer)
{
    return rawTransfer(RAW_WRITE, status_p, handle, flags, slave_address, buffer_size, buffer_pointer, 0, nullptr);
}

int KRB_I2C_read(int *status_p, PMBusDeviceHandle handle, int flags, uint16_t slave_address, uint16_t buffer_size,
                 uint8_t *buffer_pointer)
{
    return rawTransfer(RAW_READ, status_p, handle, flags, slave_address, buffer_size, buffer_pointer, 0, nullptr);
}

int KRB_I2C_write_read(int *status_p, PMBusDeviceHandle handle, int flags, uint16_t slave_address,
                       uint16_t buffer_size, uint8_t *buffer_pointer, uint16_t input_buffer_size,
                       uint8_t *input_buffer_pointer)
{
    return rawTransfer(RAW_WRITE_READ, status_p, handle, flags, slave_address, buffer_size, buffer_pointer,
                       input_buffer_size, input_buffer_pointer);
}

// ---------------------------------------------------------------------------------------------
// Transactions

void PMBusWritePacket(int *status_p, PMBusDeviceHandle handle, PMBusPacket packet)
{
    if (!checkHandle(handle, 2730, 2723))
        return;
    PMBusDeviceSlot &slot = PMBusDeviceSlots[handle];
    int base;
    switch (slot.adapter_kind) {
    case PMBusHostAdapter_AARDVARK: base = 2210; break;
    case PMBusHostAdapter_VIRTUAL: base = 2286; break;
    case PMBusHostAdapter_FT2232: base = 2508; break;
    default: logUnsupported(2701, slot.adapter_kind); return;
    }
    if (passStopped(slot)) {
        reportSkipped(status_p, base, slot);
        return;
    }
    if (packet.size > PMBusPacketCapacity)
        packet.size = PMBusPacketCapacity;
    uint16_t written = 0;
    int status = adapterWrite(slot.adapter_kind, slotRawHandle(slot), slot.slave_address, AA_I2C_NO_FLAGS,
                              packet.size, packet.data, &written);
    noteAdapterResult(slot, status);
    noteAddressResult(slot, status);
    // A driver's own failure (negative) is foreign as a whole, whatever its low byte holds.
    const int phase = status < 0 ? -1 : (status == 0 ? 0 : (status <= 7 ? status : -1));
    countOutput(slot, phase == 0 ? written : 0);
    reportPhase(status_p, base, phase, status);
    // The traffic log marks every write the device refused (SLA_NACK, DATA_NACK) or that failed
    // on the adapter, on every adapter kind.
    PMBusTraceWrite(slot.decoder, slot.slave_address, packet.size, packet.data, PMBusTimestamp(), "", phase == 0,
                    1, 0);
}

PMBusPacket PMBusRW_ext(int *write_status_p, int *read_status_p, PMBusDeviceHandle handle, PMBusPacket packet,
                        uint16_t read_length, int read_mode)
{
    PMBusPacket answer;
    std::memset(&answer, 0, sizeof answer);
    if (!write_status_p)
        write_status_p = read_status_p;
    else if (!read_status_p)
        read_status_p = write_status_p;

    if (!checkHandle(handle, 4145, 4138))
        return answer;
    PMBusDeviceSlot &slot = PMBusDeviceSlots[handle];
    if (packet.size > PMBusPacketCapacity)
        packet.size = PMBusPacketCapacity;
    // The answer holds at most 256 bytes, whatever length the caller asks for.
    if (read_length > PMBusPacketCapacity)
        read_length = PMBusPacketCapacity;

    int write_base = 0, read_base = 0;
    int traced_length = 0;
    switch (slot.adapter_kind) {
    case PMBusHostAdapter_AARDVARK: write_base = 2861; read_base = 2919; break;
    case PMBusHostAdapter_VIRTUAL: write_base = 3062; read_base = 3120; break;
    case PMBusHostAdapter_FT2232: write_base = 3664; read_base = 3722; break;
    default: break;
    }

    if (write_base != 0 && passStopped(slot)) {
        reportSkipped(write_status_p, write_base, slot);
        if (read_status_p != write_status_p)
            reportSkipped(read_status_p, read_base, slot);
        return answer;
    }
    if (write_base != 0) {
        const int raw = slotRawHandle(slot);
        uint16_t written = 0, read = 0;
        int status;
        // A block's count byte comes from the chip. One that counts more than the block the
        // caller reads can hold is no such block, whatever follows it: a chip that over-counts
        // (or an idle bus read as 0xFF) must not make the adapter clock in up to 256 bytes. On
        // the FT2232 the block must also fit what one transfer of its chip can take in.
        int block_room = int(read_length) - 1;
        if (read_mode == 1 && slot.adapter_kind == PMBusHostAdapter_FT2232) {
            const int transfer_room = dv_ftd2xx_read_limit(raw, packet.size) - 1;
            if (transfer_room < block_room)
                block_room = transfer_room;
        }
        bool over_counted = false;
        if (read_mode == 0 || (read_mode == 1 && slot.adapter_kind != PMBusHostAdapter_FT2232)) {
            status = adapterWriteRead(slot.adapter_kind, raw, slot.slave_address,
                                      read_mode == 0 ? AA_I2C_NO_FLAGS : AA_I2C_SIZED_READ, packet.size, packet.data,
                                      &written, read_length, answer.data, &read);
            over_counted = read_mode == 1 && status == 0 && read >= 1 && answer.data[0] > block_room;
        } else if (read_mode == 1) {
            // The MPSSE driver cannot stop mid-read at a count it has not seen yet: read the
            // count byte first, then run the whole transaction again for count + 1 bytes. The
            // count is judged before the block is asked for: on an FT2232D every bit read takes a
            // byte of its 384-byte buffer towards the host, so a count of 255 would ask 2,051
            // answer bytes of one write.
            status = adapterWriteRead(slot.adapter_kind, raw, slot.slave_address, AA_I2C_NO_FLAGS, packet.size,
                                      packet.data, &written, 1, answer.data, &read);
            over_counted = status == 0 && read >= 1 && answer.data[0] > block_room;
            if (status == 0 && !over_counted) {
                const uint16_t length = static_cast<uint16_t>(answer.data[0] + 1);  // at most read_length
                written = read = 0;
                status = adapterWriteRead(slot.adapter_kind, raw, slot.slave_address, DV_FTD2XX_I2C_SIZED_READ,
                                          packet.size, packet.data, &written, length, answer.data, &read);
            }
        } else {
            PMBusLog(0, stderr, "Illegal read mode argument passed to PMBusRW_ext(): %d", read_mode);
            status = -1;
        }
        if (read_mode == 0 || read_mode == 1) {
            noteAdapterResult(slot, status);
            noteAddressResult(slot, status);
        }
        answer.size = read > PMBusPacketCapacity ? static_cast<uint16_t>(PMBusPacketCapacity) : read;
        if (status != 0)
            freeBus(slot.adapter_kind, raw);

        // Bits 0-7 carry the write phase, bits 8-15 the read phase; a negative result is the
        // driver's own failure and fails both phases, and so does a status with any bit above
        // 15 set, which no adapter defines (a server's reply could carry one).
        const bool foreign = (static_cast<unsigned>(status) & ~0xFFFFu) != 0;
        const int write_phase = foreign ? -1 : (status & 0xFF);
        int read_phase = foreign ? -1 : ((status >> 8) & 0xFF);
        countOutput(slot, write_phase == 0 ? written : 0);
        reportPhase(write_status_p, write_base, write_phase, status);
        // The length the answer must have: a fixed-length read's, or the block's own count byte
        // and the bytes it promises (at least the count byte itself).
        const int expected = read_mode == 0 ? int(read_length) : (answer.size == 0 ? 1 : answer.data[0] + 1);
        if (write_phase == 0 && read_phase == 0 && over_counted) {
            countInput(slot, 0);
            read_phase = PMBusLibStatus_READ_TRUNCATED;
            PMBusStatusReport(read_status_p, PMBusLibStatus_READ_TRUNCATED,
                              IO_SRC ":%d:GENERIC_FACILITY-E-PMBusLibStatus_READ_TRUNCATED(%d): block count %d, more "
                                     "than the %d bytes the read takes\n",
                              read_base + 34, PMBusLibStatus_READ_TRUNCATED, answer.data[0], block_room < 0 ? 0 : block_room);
        } else if (write_phase == 0 && read_phase == 0 && answer.size < expected) {
            // A fixed-length read that came back short would hand the caller a value half made
            // of zeros, and a block that ends before its count says would hand it part of a text
            // or of a set of readings as if it were the whole: either is a failed read, whichever
            // adapter brought it. (After a refused write the write's failure says it.)
            countInput(slot, 0);
            read_phase = PMBusLibStatus_READ_TRUNCATED;
            PMBusStatusReport(read_status_p, PMBusLibStatus_READ_TRUNCATED,
                              IO_SRC ":%d:GENERIC_FACILITY-E-PMBusLibStatus_READ_TRUNCATED(%d): %d of %d bytes read\n",
                              read_base + 33, PMBusLibStatus_READ_TRUNCATED, answer.size, expected);
        } else {
            countInput(slot, read_phase == 0 ? answer.size : 0);
            // Every read primitive gives one pointer for both phases: a read phase that reports
            // success must not erase the failure of the write phase before it.
            if (read_phase != 0 || write_phase == 0 || read_status_p != write_status_p)
                reportPhase(read_status_p, read_base, read_phase, status);
        }
        if (read_phase != 0 || write_phase != 0) {
            // Whatever arrived before the failure is not data. The answer comes back empty, so
            // a caller that passed no status pointer cannot mistake it for a reading, and the
            // traffic log shows the request without any bytes. Bytes that follow a command the
            // device did not take answer nothing either.
            std::memset(answer.data, 0, sizeof answer.data);
            answer.size = 0;
            traced_length = 0;
        } else {
            traced_length = answer.size;
        }
    } else {
        logUnsupported(4114, slot.adapter_kind);
    }
    PMBusTraceRead(slot.decoder, slot.slave_address, packet.size, packet.data, traced_length, answer.data,
                   PMBusTimestamp(), "", 0, 1, 0);
    return answer;
}

PMBusPacket PMBusRW(int *write_status_p, int *read_status_p, PMBusDeviceHandle handle, PMBusPacket packet,
                    uint16_t read_length)
{
    return PMBusRW_ext(write_status_p, read_status_p, handle, packet, read_length, 0);
}

PMBusPacket PMBusRW_sized(int *write_status_p, int *read_status_p, PMBusDeviceHandle handle, PMBusPacket packet,
                          uint16_t read_length)
{
    return PMBusRW_ext(write_status_p, read_status_p, handle, packet, read_length, 1);
}

void PMBusSendByte(int *status_p, PMBusDeviceHandle handle, uint8_t cmd)
{
    PMBusWritePacket(status_p, handle, PMBusPacketInit(1, cmd));
}

uint8_t PMBusReadByte(int *status_p, PMBusDeviceHandle handle, uint8_t cmd)
{
    PMBusPacket answer = PMBusRW_ext(nullptr, status_p, handle, PMBusPacketInit(1, cmd), 1, 0);
    return answer.data[0];
}

void PMBusWriteByte(int *status_p, PMBusDeviceHandle handle, uint8_t cmd, uint8_t value)
{
    PMBusWritePacket(status_p, handle, PMBusPacketInit(2, cmd, value));
}

void PMBusWriteSignedByte(int *status_p, PMBusDeviceHandle handle, uint8_t cmd, int8_t value)
{
    PMBusWritePacket(status_p, handle, PMBusPacketInit(2, cmd, static_cast<uint8_t>(value)));
}

uint16_t PMBusReadWord(int *status_p, PMBusDeviceHandle handle, uint8_t cmd)
{
    PMBusPacket answer = PMBusRW_ext(nullptr, status_p, handle, PMBusPacketInit(1, cmd), 2, 0);
    return static_cast<uint16_t>(answer.data[0] + 256 * answer.data[1]);
}

uint16_t PMBusReadSignedWord(int *status_p, PMBusDeviceHandle handle, uint8_t cmd)
{
    return PMBusReadWord(status_p, handle, cmd);
}

void PMBusWriteWord(int *status_p, PMBusDeviceHandle handle, uint8_t cmd, uint16_t value)
{
    PMBusWritePacket(status_p, handle, PMBusPacketInit(3, cmd, value & 0xFF, value >> 8));
}

PMBusPacket PMBusBlockRead(int *status_p, PMBusDeviceHandle handle, uint8_t cmd)
{
    return PMBusRW_ext(nullptr, status_p, handle, PMBusPacketInit(1, cmd), 255, 1);
}

void PMBusBlockWrite(int *status_p, PMBusDeviceHandle handle, uint8_t cmd, int count, const uint8_t *bytes)
{
    // Command and count byte leave room for 254 data bytes in one packet.
    if (count < 0 || count > PMBusPacketCapacity - 2 || (count > 0 && !bytes)) {
        PMBusStatusReport(status_p, -1,
                          IO_SRC ":%d:GENERIC_FACILITY-E--1(%d): PMBusBlockWrite(): Block of %d bytes does not fit a "
                                 "packet -- call unsuccessful.\n",
                          2660, -1, count);
        return;
    }
    PMBusPacket packet;
    std::memset(&packet, 0, sizeof packet);
    packet.data[0] = cmd;
    packet.data[1] = static_cast<uint8_t>(count);
    if (count > 0)
        std::memcpy(packet.data + 2, bytes, static_cast<size_t>(count));
    packet.size = static_cast<uint16_t>(count + 2);
    PMBusWritePacket(status_p, handle, packet);
}

namespace {

// Why each slot's last line query gave no pin bits; empty after one that gave them.
char lineQueryFailure[PMBUS_MAX_DEVICES][96];

void noteLineQueryFailure(PMBusDeviceHandle handle, const char *text, int result)
{
    char *const into = lineQueryFailure[handle];
    if (text && *text)
        std::snprintf(into, sizeof lineQueryFailure[handle], "%s", text);
    else
        std::snprintf(into, sizeof lineQueryFailure[handle], "adapter status %d", result);
}

} // namespace

int PMBusGetInterruptStatus(int *, PMBusDeviceHandle handle)
{
    int result = 0;
    if (openSlot(handle)) {
        PMBusDeviceSlot &slot = PMBusDeviceSlots[handle];
        lineQueryFailure[handle][0] = '\0';
        // A stopped pass keeps the query off the adapter too; a negative result says the
        // lines' state is unknown.
        if (busKind(slot.adapter_kind) && passStopped(slot)) {
            noteLineQueryFailure(handle, "not sent, the adapter failed earlier in this pass", -1);
            return -1;
        }
        switch (slot.adapter_kind) {
        case PMBusHostAdapter_AARDVARK:
            result = aa_gpio_get(slotRawHandle(slot));
            // An adapter without GPIO is no failure of the connection.
            if (result != AA_GPIO_NOT_AVAILABLE)
                noteAdapterResult(slot, result < 0 ? result : 0);
            if (result < 0)
                noteLineQueryFailure(handle, aa_status_string(result), result);
            break;
        // The virtual adapter has no lines to read and asks its server nothing (nor for the
        // text of its refusal, which is itself a call it does not support).
        case PMBusHostAdapter_VIRTUAL:
            result = vI2C_gpio_get(slotRawHandle(slot));
            if (result < 0)
                noteLineQueryFailure(handle, "the virtual adapter has no GPIO", result);
            break;
        case PMBusHostAdapter_FT2232: {
            // On the FT2232 board the alert inputs sit on ACBUS6 and ACBUS7; move them to the
            // Aardvark's MOSI (bit 4) and MISO (bit 2) positions the pages read.
            uint8_t pins = 0;
            const int status = dv_ftd2xx_gpio_get(slotRawHandle(slot), 1, &pins);
            noteAdapterResult(slot, status);
            // A failed read is no level at all: 0 would read as an asserted alert and a
            // power-good line gone low.
            result = status == 0 ? (((pins >> 6) & 1) << 4) | (((pins >> 7) & 1) << 2) : (status < 0 ? status : -1);
            if (status != 0)
                noteLineQueryFailure(handle, dv_ftd2xx_status_string(status), status);
            break;
        }
        default:
            PMBusLog(0, stderr, "%s[%d] -- PMBusGetInterruptStatus():Unsupported host adapter: unknown{%d}\n", IO_SRC,
                     6089, slot.adapter_kind);
            break;
        }
    }
    PMBusLog(2, stderr, "PMBusGetInterruptStatus() -- result: 0x%02x\n", static_cast<unsigned>(result));
    return result;
}

const char *PMBusInterruptStatusFailure(PMBusDeviceHandle handle)
{
    if (!openSlot(handle) || lineQueryFailure[handle][0] == '\0')
        return nullptr;
    return lineQueryFailure[handle];
}

void PMBusReset(int *, PMBusDeviceHandle handle, float seconds)
{
    if (seconds > 10.0f) {
        PMBusLog(0, stderr, "PMBusReset(): Excessively long delay (%.2fs) programmed, reset request ignored.\n",
                 static_cast<double>(seconds));
        return;
    }
    if (!openSlot(handle))
        return;
    // A negative or not-a-number time would become a sleep of weeks once made unsigned.
    if (!(seconds >= 0.0f))
        seconds = 0.0f;
    const uint32_t ms = static_cast<uint32_t>(seconds * 1000.0f);
    PMBusDeviceSlot &slot = PMBusDeviceSlots[handle];
    PMBusAdapterPort &row = slotPort(slot);
    switch (slot.adapter_kind) {
    case PMBusHostAdapter_AARDVARK: {
        int port = aa_port(row.raw_handle);
        aa_close(row.raw_handle);
        row.raw_handle = aa_open(port);
        aa_configure(row.raw_handle, AA_CONFIG_GPIO_ONLY);
        aa_gpio_direction(row.raw_handle, AA_GPIO_SCL);
        aa_gpio_set(row.raw_handle, 0xFE);  // clock held low
        aa_sleep_ms(ms);
        aa_gpio_set(row.raw_handle, AA_GPIO_SCL);
        port = aa_port(row.raw_handle);
        aa_close(row.raw_handle);
        row.raw_handle = aa_open(port);
        aa_configure(row.raw_handle, AA_CONFIG_GPIO_I2C);
        aa_i2c_pullup(row.raw_handle, AA_I2C_PULLUP_BOTH);
        aa_gpio_pullup(row.raw_handle, AA_GPIO_MISO | AA_GPIO_MOSI);
        aa_target_power(row.raw_handle, AA_TARGET_POWER_NONE);
        break;
    }
    case PMBusHostAdapter_VIRTUAL: {
        // The virtual adapter cannot tell its port; the slot's own port is the one to reopen.
        vI2C_port(row.raw_handle);
        vI2C_close(row.raw_handle);
        row.raw_handle = vI2C_open(slot.adapter_port);
        vI2C_configure(row.raw_handle, AA_CONFIG_GPIO_ONLY);
        vI2C_gpio_direction(row.raw_handle, AA_GPIO_SCL);
        vI2C_gpio_set(row.raw_handle, 0xFE);
        vI2C_sleep_ms(ms);
        vI2C_gpio_set(row.raw_handle, AA_GPIO_SCL);
        vI2C_port(row.raw_handle);
        vI2C_close(row.raw_handle);
        row.raw_handle = vI2C_open(slot.adapter_port);
        vI2C_configure(row.raw_handle, AA_CONFIG_GPIO_I2C);
        vI2C_pullup(row.raw_handle, AA_I2C_PULLUP_BOTH);
        vI2C_gpio_pullup(row.raw_handle, AA_GPIO_MISO | AA_GPIO_MOSI);
        vI2C_target_power(row.raw_handle, AA_TARGET_POWER_NONE);
        break;
    }
    case PMBusHostAdapter_FT2232:
        dv_ftd2xx_reset(row.raw_handle, seconds);
        break;
    default:
        logUnsupportedNoBlank(6328, slot.adapter_kind);
        break;
    }
}

PMBusVinIinSample PMBusFastSampleVinIin(int *status_p, PMBusDeviceHandle handle)
{
    PMBusVinIinSample sample = {0.0f, 0.0f, 0.0f};
    const int kind = openSlot(handle) ? PMBusDeviceSlots[handle].adapter_kind : -1;
    if (kind != PMBusHostAdapter_FT2232) {
        PMBusStatusReport(status_p, -1,
                          IO_SRC ":6399:GENERIC_FACILITY-E--1(%d): Unsupported host adapter: unknown{%d}\n", -1, kind);
        return sample;
    }
    PMBusDeviceSlot &slot = PMBusDeviceSlots[handle];
    if (passStopped(slot)) {
        reportSkipped(status_p, 6357 - 29, slot);  // the site's I/O error line
        return sample;
    }
    uint16_t words[3] = {0, 0, 0};
    int i2c_status = 0;
    dv_ftd2xx_burst_block_read(words, &i2c_status, slotRawHandle(slot), slot.slave_address);
    noteAdapterResult(slot, i2c_status);
    if (status_p)
        *status_p = i2c_status;
    if (i2c_status != 0) {
        PMBusStatusReport(status_p, i2c_status,
                          IO_SRC ":6357:GENERIC_FACILITY-E-i2c_status(%d): I/O Error encountered.", i2c_status);
        return sample;
    }
    sample.vin = PMBusDirectToReal(handle, 0x88, words[0]);   // READ_VIN
    sample.iin_first = PMBusDirectToReal(handle, 0xD1, words[1]);  // MFR_READ_IIN
    sample.iin_last = PMBusDirectToReal(handle, 0xD1, words[2]);
    return sample;
}

// ---------------------------------------------------------------------------------------------
// Generic one-command transactions

uint8_t PMBusPacketReadByte(int *write_status_p, int *read_status_p, PMBusDeviceHandle handle, uint8_t cmd)
{
    return PMBusPacketByte(PMBusRW(write_status_p, read_status_p, handle, PMBusPacketInit(1, cmd), 1));
}

void PMBusPacketWriteByte(int *status_p, PMBusDeviceHandle handle, uint8_t cmd, uint8_t value)
{
    PMBusWritePacket(status_p, handle, PMBusPacketInit(2, cmd, value));
}

uint16_t PMBusPacketReadWord(int *write_status_p, int *read_status_p, PMBusDeviceHandle handle, uint8_t cmd)
{
    return PMBusPacketWord(PMBusRW(write_status_p, read_status_p, handle, PMBusPacketInit(1, cmd), 2));
}

void PMBusPacketWriteWord(int *status_p, PMBusDeviceHandle handle, uint8_t cmd, uint16_t value)
{
    PMBusWritePacket(status_p, handle, PMBusPacketInit(3, cmd, value & 0xFF, value >> 8));
}

float PMBusPacketReadFixed(int *write_status_p, int *read_status_p, PMBusDeviceHandle handle, uint8_t cmd)
{
    PMBusPacket answer =
        PMBusRW(write_status_p, read_status_p, handle, PMBusPacketInit(1, cmd), PMBusCommandTable[cmd].size);
    return static_cast<float>(PMBusPacketWordScaled(answer)) / 1000.0f;
}

void PMBusPacketWriteFixed(int *status_p, PMBusDeviceHandle handle, uint8_t cmd, float value)
{
    const double scaled = static_cast<double>(value) * 218.34;
    const long long truncated = std::fabs(scaled) < 9.0e18 ? static_cast<long long>(scaled) : 0;
    const uint16_t code = static_cast<uint16_t>(truncated & 0xFFFF);
    PMBusPacket packet;
    std::memset(&packet, 0, sizeof packet);
    packet.data[0] = static_cast<uint8_t>(PMBusCommandTable[cmd].code);
    packet.data[1] = static_cast<uint8_t>(code & 0xFF);
    packet.data[2] = static_cast<uint8_t>(code >> 8);
    int size = PMBusCommandTable[cmd].size + 1;
    packet.size = static_cast<uint16_t>(size > PMBusPacketCapacity ? PMBusPacketCapacity : size);
    PMBusWritePacket(status_p, handle, packet);
}

PMBusPacket PMBusPacketSetPAGE(int, uint8_t value)
{
    return PMBusPacketInit(2, 0x00, value);
}

PMBusPacket PMBusPacketSetOPERATION(int, uint8_t value)
{
    return PMBusPacketInit(2, 0x01, value);
}

PMBusPacket PMBusPacketSetON_OFF_CONFIG(int, uint8_t value)
{
    return PMBusPacketInit(2, 0x02, value);
}
