// Device slots, host-adapter ports, raw I2C transfers and the SMBus/PMBus transactions on a slot.
#pragma once

#include <cstdint>

#include "PMBus_coeff.h"
#include "PMBus_packet_lib.h"  // PMBusPacket
#include "PMBus_trace.h"       // PMBusTrafficDecoder

// Host adapter kinds. Only Aardvark, virtual, FT2232 and the bus-less design-tool kind have a
// driver; the others are names in the shell's adapter list and are refused by PMBusOpen.
typedef int PMBusHostAdapterKind;
enum {
    PMBusHostAdapter_AARDVARK = 0,
    PMBusHostAdapter_FTDI = 1,
    PMBusHostAdapter_KRB_FTDI = 2,
    PMBusHostAdapter_ATMEL = 3,
    PMBusHostAdapter_VX4 = 4,
    PMBusHostAdapter_VIRTUAL = 5,
    PMBusHostAdapter_FT2232 = 6,
    PMBusHostAdapter_ft2232 = 7,
    PMBusHostAdapter_RQS_MUXLINK = 8,
    PMBusHostAdapter_DUMMY = 9
};

enum {
    PMBUS_MAX_DEVICES = 8,        // device slots, handles 0 to 7
    // Rows of each adapter kind's port table. Real benches have a few adapters of a kind, but
    // several virtual I2C servers may run side by side (one per test bench) on higher ports.
    PMBUS_MAX_ADAPTER_PORTS = 128,
    PMBUS_PORT_IN_USE = 0x8000    // bit of PMBusAdapterInfo::port: another program holds the port
};

// One enumerated adapter port.
struct PMBusAdapterInfo
{
    uint32_t kind;       // PMBusHostAdapterKind 0, 5 or 6
    uint16_t port;       // port number, PMBUS_PORT_IN_USE set when another program holds it
    uint32_t unique_id;  // as the adapter's driver reports it
};

// I/O counters of a slot; the transaction layer updates the adapter set and the device set alike.
struct PMBusIOStatistics
{
    char name[256];  // the adapter name: "Aardvark", "vI2C", "DV_FTD2XX" or "dummy"
    uint32_t input_calls;
    uint32_t output_calls;
    uint32_t input_bytes;
    uint32_t output_bytes;
};

struct PMBusDeviceSlot
{
    int allocated;  // 1 while open
    PMBusCoeffRecord coeff[256];
    PMBusUserCalFunction user_cal[256];
    uint8_t slave_address;  // 7-bit
    PMBusIOStatistics device_stats;
    PMBusTrafficDecoder *decoder;
    PMBusHostAdapterKind adapter_kind;
    int adapter_port;
    PMBusIOStatistics adapter_stats;
    int pass_depth;  // passes open on the slot (PMBusBeginPass)
    int pass_stop;   // the adapter result that ended the pass's use of the bus; 0 while none did
    uint32_t address_acks;       // transactions whose address the device acknowledged
    uint32_t address_refusals;   // transactions the device refused at its address
    uint32_t address_refusals_in_a_row;  // refused since the device last acknowledged its address
};

// One row of an adapter kind's port table. Slots on the same port share the adapter:
// the first opener opens and configures it, the last closer closes it.
struct PMBusAdapterPort
{
    int open_count;
    int raw_handle;  // the driver's handle (1 for the dummy kind); the failing result after a failed open
    int bit_rate;    // Hz, as given by the slot that opened the port
    int lost;        // 1 while the adapter's last transaction failed on the adapter itself
};

// Port tables, one per kind with a driver, in this order.
enum { PMBusPortTable_AARDVARK = 0, PMBusPortTable_VI2C = 1, PMBusPortTable_DV_FTD2XX = 2, PMBusPortTable_DUMMY = 3 };

extern PMBusDeviceSlot PMBusDeviceSlots[PMBUS_MAX_DEVICES];
extern PMBusAdapterPort PMBusAdapterPorts[4][PMBUS_MAX_ADAPTER_PORTS];

// Slots and ports.
PMBusDeviceHandle PMBusOpen(int *status_p, int trace_fd, PMBusHostAdapterKind kind, int port,
                            int bitrate_hz, uint8_t slave_address);
void PMBusClose(int *status_p, PMBusDeviceHandle handle);
int PMBusSetTraceDevice(int *status_p, PMBusDeviceHandle handle, const char *model);
// Returns the number of ports found, which may exceed max_count; at most max_count entries are written.
uint16_t PMBusFindDevices(int *status_p, uint16_t max_count, PMBusAdapterInfo *adapters);
// 1 when a zero-length write to the 7-bit address is acknowledged, else 0.
int PMBusProbeAddress(int *status_p, PMBusDeviceHandle handle, uint8_t address);
int PMBusHostAdapterHandle(int *status_p, PMBusDeviceHandle handle);
int PMBusRawAdapterHandle(int *status_p, PMBusDeviceHandle handle);

// Passes. The transactions of one timer tick run as one pass on the slot. Once the adapter
// itself fails one of them (it did not answer within its time-out, or the connection to it is
// gone; not a chip's refusal) or reports the bus stuck, every later transaction of the pass
// fails at once without reaching the adapter, so a silent adapter costs the tick one time-out
// instead of one per transaction. Such a skipped transaction reports PMBusLibStatus_UNKNOWN and
// is not traced. Passes nest; the outermost begin starts with the bus in use again.
void PMBusBeginPass(PMBusDeviceHandle handle);
// Ends a pass; returns the adapter result that stopped it, 0 when none did.
int PMBusEndPass(PMBusDeviceHandle handle);
// Stops the open pass as the adapter's own failure would (with the result -1): for a pass that
// carries on an action whose earlier transactions, outside it, already found the adapter silent.
void PMBusStopPass(PMBusDeviceHandle handle);
// 1 while the connection to the slot's adapter is lost: its last transaction failed on the
// adapter itself and none has come through since; else 0 (also for a slot that is not open).
int PMBusAdapterLost(PMBusDeviceHandle handle);
// 1 while the slot's adapter holds a request it took and has not answered within its time-out,
// on a connection that stands: a virtual adapter's server that has stopped (not gone). Its
// transactions fail at once meanwhile and go on by themselves once it answers; a new connection
// would only wait for it the same way. 0 otherwise (also for a slot that is not open).
int PMBusAdapterAwaitsReply(PMBusDeviceHandle handle);
// Why the connection to the slot's adapter counts as lost (PMBusAdapterLost), as far as its
// driver can tell:
enum {
    PMBusAdapterLoss_NONE = 0,              // it does not count as lost
    PMBusAdapterLoss_NO_ANSWER = 1,         // the adapter failed a transfer itself: no answer within its
                                            // time-out, its link gone (all the FT2232 and the Aardvark tell)
    PMBusAdapterLoss_AWAITS_REPLY = 2,      // PMBusAdapterAwaitsReply: a stopped server, the connection standing
    PMBusAdapterLoss_CLOSED_BY_SERVER = 3,  // the virtual adapter's server closed the connection
    PMBusAdapterLoss_WRONG_LENGTH = 4       // the virtual adapter's server sent a reply of another length
                                            // than the request asked for: nothing of it was taken, and
                                            // the connection was dropped, its replies out of step
};
struct PMBusAdapterLossCause
{
    int cause;        // PMBusAdapterLoss_*
    int dataBytes;    // PMBusAdapterLoss_WRONG_LENGTH: the data bytes the reply announced (-1 for a
                      // size too short to hold even its status); else -1
    int bytesAsked;   // PMBusAdapterLoss_WRONG_LENGTH: the data bytes the request asked for; else -1
};
PMBusAdapterLossCause PMBusAdapterLostBecause(PMBusDeviceHandle handle);
// What the slot's device did with its address in the slot's transactions so far: how many it
// acknowledged (whatever followed) and how many it refused (its address not acknowledged in the
// first phase, as a chip without power refuses every one while its adapter answers). A
// transaction the adapter itself failed, or one a stopped pass kept off the bus, counts in
// neither. Both 0 for a slot that is not open.
void PMBusAddressAnswers(PMBusDeviceHandle handle, uint32_t *acknowledged, uint32_t *refused);
// How many of the slot's transactions in a row, the newest last, the device refused at its address:
// 0 once it acknowledged it (whatever followed). Counted as PMBusAddressAnswers counts; 0 for a
// slot that is not open.
uint32_t PMBusAddressRefusedInARow(PMBusDeviceHandle handle);
// PMBusProbeAddress with the slot's own device address.
int PMBusProbeDevice(PMBusDeviceHandle handle);
// Runs the open sequence of the slot's adapter port again: the old connection is closed, the
// port opened and set up as its first opener did. Returns the new driver handle, or the
// failing result (the port then stays without a connection; another reopen may follow). The
// connection counts as lost until a transaction comes through on it.
int PMBusReopenAdapter(int *status_p, PMBusDeviceHandle handle);

// Raw I2C transfers on the slot's adapter port; flags 1 leaves the stop condition off.
int KRB_I2C_written(int *status_p, PMBusDeviceHandle handle, int flags, uint16_t slave_address,
                    uint16_t buffer_size, uint8_t *buffer_pointer);
int KRB_I2C_read(int *status_p, PMBusDeviceHandle handle, int flags, uint16_t slave_address,
                 uint16_t buffer_size, uint8_t *buffer_pointer);
// Bytes written in the upper 16 bits, bytes read in the lower 16 bits.
int KRB_I2C_write_read(int *status_p, PMBusDeviceHandle handle, int flags, uint16_t slave_address,
                       uint16_t buffer_size, uint8_t *buffer_pointer,
                       uint16_t input_buffer_size, uint8_t *input_buffer_pointer);

// Transactions. A null status pointer prints failures on standard error.
void PMBusWritePacket(int *status_p, PMBusDeviceHandle handle, PMBusPacket packet);
// read_mode 0: read_length bytes; 1: sized read, the first byte read counts the bytes that follow,
// and read_length is the most the block can be, its count byte included: a count beyond it fails
// with PMBusLibStatus_READ_TRUNCATED, on the FT2232 before the block itself is asked for.
// An answer shorter than asked (fewer than read_length bytes; a block that ends before its count
// byte says, or brings not even the count) fails with PMBusLibStatus_READ_TRUNCATED. A failed
// read hands back an empty answer. When one status pointer is null it takes the other's value.
PMBusPacket PMBusRW_ext(int *write_status_p, int *read_status_p, PMBusDeviceHandle handle,
                        PMBusPacket packet, uint16_t read_length, int read_mode);
PMBusPacket PMBusRW(int *write_status_p, int *read_status_p, PMBusDeviceHandle handle,
                    PMBusPacket packet, uint16_t read_length);
PMBusPacket PMBusRW_sized(int *write_status_p, int *read_status_p, PMBusDeviceHandle handle,
                          PMBusPacket packet, uint16_t read_length);

// SMBus primitives.
void PMBusSendByte(int *status_p, PMBusDeviceHandle handle, uint8_t cmd);
uint8_t PMBusReadByte(int *status_p, PMBusDeviceHandle handle, uint8_t cmd);
void PMBusWriteByte(int *status_p, PMBusDeviceHandle handle, uint8_t cmd, uint8_t value);
void PMBusWriteSignedByte(int *status_p, PMBusDeviceHandle handle, uint8_t cmd, int8_t value);
uint16_t PMBusReadWord(int *status_p, PMBusDeviceHandle handle, uint8_t cmd);
uint16_t PMBusReadSignedWord(int *status_p, PMBusDeviceHandle handle, uint8_t cmd);
void PMBusWriteWord(int *status_p, PMBusDeviceHandle handle, uint8_t cmd, uint16_t value);
// data[0] of the answer is the byte count, the bytes follow (all of them, or the read failed).
PMBusPacket PMBusBlockRead(int *status_p, PMBusDeviceHandle handle, uint8_t cmd);
void PMBusBlockWrite(int *status_p, PMBusDeviceHandle handle, uint8_t cmd, int count, const uint8_t *bytes);

// Alert-line pin bits (alert inputs in bits 2 and 4).
int PMBusGetInterruptStatus(int *status_p, PMBusDeviceHandle handle);
// Why the slot's last PMBusGetInterruptStatus gave no pin bits: the adapter's own text for its
// result (an Aardvark without GPIO says "GPIO not available"), or the library's when the query
// was not sent; null after a query that gave them, and for a slot that is not open.
const char *PMBusInterruptStatusFailure(PMBusDeviceHandle handle);
// Holds the clock low for the given time (at most 10 s) to free a stuck slave.
void PMBusReset(int *status_p, PMBusDeviceHandle handle, float seconds);

// One burst of back-to-back block reads on an FT2232 adapter.
struct PMBusVinIinSample
{
    float vin;        // READ_VIN of the first block
    float iin_first;  // input current of the first block
    float iin_last;   // input current of the last block
};
PMBusVinIinSample PMBusFastSampleVinIin(int *status_p, PMBusDeviceHandle handle);

// Generic one-command transactions on packets.
uint8_t PMBusPacketReadByte(int *write_status_p, int *read_status_p, PMBusDeviceHandle handle, uint8_t cmd);
void PMBusPacketWriteByte(int *status_p, PMBusDeviceHandle handle, uint8_t cmd, uint8_t value);
uint16_t PMBusPacketReadWord(int *write_status_p, int *read_status_p, PMBusDeviceHandle handle, uint8_t cmd);
void PMBusPacketWriteWord(int *status_p, PMBusDeviceHandle handle, uint8_t cmd, uint16_t value);
float PMBusPacketReadFixed(int *write_status_p, int *read_status_p, PMBusDeviceHandle handle, uint8_t cmd);
void PMBusPacketWriteFixed(int *status_p, PMBusDeviceHandle handle, uint8_t cmd, float value);
PMBusPacket PMBusPacketSetPAGE(int unused, uint8_t value);
PMBusPacket PMBusPacketSetOPERATION(int unused, uint8_t value);
PMBusPacket PMBusPacketSetON_OFF_CONFIG(int unused, uint8_t value);
