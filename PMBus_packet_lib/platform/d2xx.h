// Our D2XX-shaped layer: the calls the FT2232 driver makes, forwarded to a back end chosen at
// run time (libftdi1 for real adapters, or a table a test installs).
#pragma once

#include <cstdint>

typedef void *FT_HANDLE;
typedef uint32_t FT_STATUS;

enum : FT_STATUS {
    FT_OK = 0,
    FT_INVALID_HANDLE = 1,
    FT_DEVICE_NOT_FOUND = 2,
    FT_DEVICE_NOT_OPENED = 3,
    FT_IO_ERROR = 4,
    FT_INSUFFICIENT_RESOURCES = 5,
    FT_INVALID_PARAMETER = 6,
    FT_INVALID_BAUD_RATE = 7,
    FT_DEVICE_NOT_OPENED_FOR_ERASE = 8,
    FT_DEVICE_NOT_OPENED_FOR_WRITE = 9,
    FT_FAILED_TO_WRITE_DEVICE = 10,
    FT_OTHER_ERROR = 18,
    FT_DEVICE_LIST_NOT_READY = 19
};

// FT_Purge masks.
#define FT_PURGE_RX 1u
#define FT_PURGE_TX 2u
// FT_SetBitMode modes used here.
#define FT_BITMODE_RESET 0x00u
#define FT_BITMODE_MPSSE 0x02u
// Device-list flags: bit 0 set while some program has the channel open.
#define FT_FLAGS_OPENED 1u
// Device types, as the list and an open device report them, in D2XX's numbering. The FT2232D
// (bcdDevice 0500h) shares the type of the FT2232C it replaces; the FT2232H is 0700h.
#define FT_DEVICE_BM 0u
#define FT_DEVICE_AM 1u
#define FT_DEVICE_100AX 2u
#define FT_DEVICE_UNKNOWN 3u
#define FT_DEVICE_2232C 4u
#define FT_DEVICE_232R 5u
#define FT_DEVICE_2232H 6u
#define FT_DEVICE_4232H 7u
#define FT_DEVICE_232H 8u
#define FT_DEVICE_X_SERIES 9u
// USB vendor and product of the FT2232 family, as the device list shows them (vid << 16 | pid).
#define FT_ID_FT2232 0x04036010u
// Sizes of the serial-number and description buffers FT_GetDeviceInfoDetail fills.
#define FT_SERIAL_NUMBER_SIZE 16
#define FT_DESCRIPTION_SIZE 64

// The device type of the chip whose USB device descriptor gives this release number
// (bcdDevice): the release is what tells the chips apart, whatever USB id their EEPROM sets.
// FT_DEVICE_UNKNOWN for a release not known here.
uint32_t d2xx_type_of_release(uint16_t bcd_device);
// The chip a device type stands for ("FT2232C/D", "FT232R", ...), to tell the user; null for
// FT_DEVICE_UNKNOWN and for a type not named here.
const char *d2xx_type_name(uint32_t type);

// One back end: every entry must be set. Channels are listed one per entry; an FT2232 gives two
// (A with an odd location id, B with the next even one).
struct D2xxBackend {
    FT_STATUS (*CreateDeviceInfoList)(uint32_t *count);
    FT_STATUS (*GetDeviceInfoDetail)(uint32_t index, uint32_t *flags, uint32_t *type, uint32_t *id,
                                     uint32_t *location_id, char *serial_number, char *description,
                                     FT_HANDLE *handle);
    FT_STATUS (*GetLibraryVersion)(uint32_t *version);
    FT_STATUS (*Open)(int index, FT_HANDLE *handle);
    FT_STATUS (*GetDriverVersion)(FT_HANDLE handle, uint32_t *version);
    // The open device's type, id (vid << 16 | pid), serial number and description; any of
    // them may be null.
    FT_STATUS (*GetDeviceInfo)(FT_HANDLE handle, uint32_t *type, uint32_t *id, char *serial_number,
                               char *description);
    FT_STATUS (*SetUSBParameters)(FT_HANDLE handle, uint32_t in_transfer_size, uint32_t out_transfer_size);
    FT_STATUS (*ResetDevice)(FT_HANDLE handle);
    FT_STATUS (*SetBitMode)(FT_HANDLE handle, uint8_t mask, uint8_t mode);
    FT_STATUS (*SetTimeouts)(FT_HANDLE handle, uint32_t read_timeout_ms, uint32_t write_timeout_ms);
    FT_STATUS (*SetLatencyTimer)(FT_HANDLE handle, uint8_t latency_ms);
    FT_STATUS (*Purge)(FT_HANDLE handle, uint32_t mask);
    FT_STATUS (*Write)(FT_HANDLE handle, const void *buffer, uint32_t length, uint32_t *written);
    // Bytes received and waiting to be read.
    FT_STATUS (*GetQueueStatus)(FT_HANDLE handle, uint32_t *rx_bytes);
    // Reads at most length bytes into buffer.
    FT_STATUS (*Read)(FT_HANDLE handle, void *buffer, uint32_t length, uint32_t *bytes_read);
    FT_STATUS (*Close)(FT_HANDLE handle);
    void (*SleepMs)(uint32_t milliseconds);
};

// The back end in use: libftdi1 when the program was built with it, else one that lists no
// device and refuses every call.
const D2xxBackend *d2xx_backend(void);
// Installs a back end (null restores the built-in one); returns the one it replaces.
const D2xxBackend *d2xx_set_backend(const D2xxBackend *backend);
// The built-in back ends.
const D2xxBackend *d2xx_none_backend(void);
#ifdef HVN_HAVE_LIBFTDI
const D2xxBackend *d2xx_libftdi_backend(void);
#endif

FT_STATUS FT_CreateDeviceInfoList(uint32_t *count);
FT_STATUS FT_GetDeviceInfoDetail(uint32_t index, uint32_t *flags, uint32_t *type, uint32_t *id,
                                 uint32_t *location_id, char *serial_number, char *description,
                                 FT_HANDLE *handle);
FT_STATUS FT_GetLibraryVersion(uint32_t *version);
FT_STATUS FT_Open(int index, FT_HANDLE *handle);
FT_STATUS FT_GetDriverVersion(FT_HANDLE handle, uint32_t *version);
FT_STATUS FT_GetDeviceInfo(FT_HANDLE handle, uint32_t *type, uint32_t *id, char *serial_number, char *description);
FT_STATUS FT_SetUSBParameters(FT_HANDLE handle, uint32_t in_transfer_size, uint32_t out_transfer_size);
FT_STATUS FT_ResetDevice(FT_HANDLE handle);
FT_STATUS FT_SetBitMode(FT_HANDLE handle, uint8_t mask, uint8_t mode);
FT_STATUS FT_SetTimeouts(FT_HANDLE handle, uint32_t read_timeout_ms, uint32_t write_timeout_ms);
FT_STATUS FT_SetLatencyTimer(FT_HANDLE handle, uint8_t latency_ms);
FT_STATUS FT_Purge(FT_HANDLE handle, uint32_t mask);
FT_STATUS FT_Write(FT_HANDLE handle, const void *buffer, uint32_t length, uint32_t *written);
FT_STATUS FT_GetQueueStatus(FT_HANDLE handle, uint32_t *rx_bytes);
FT_STATUS FT_Read(FT_HANDLE handle, void *buffer, uint32_t length, uint32_t *bytes_read);
FT_STATUS FT_Close(FT_HANDLE handle);
// The millisecond sleep of the bus-reset hold time.
void FT_SleepMs(uint32_t milliseconds);
