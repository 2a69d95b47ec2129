// The D2XX-shaped calls, forwarded to the back end in use.
#include "d2xx.h"

#include <time.h>

#include <cerrno>

// Turns USB release numbers into device types and types into names, and passes the FT_* calls to a
// table of functions, the back end. The table is chosen on first use, from what the build
// includes, and d2xx_set_backend() can replace it at run time. The FT_* wrappers add only argument
// checks and cleared outputs. A build without libftdi gets a table that reports no devices, so
// callers need no special case. In this function only an exact release matches: 0x0600 gives
// FT_DEVICE_232R, while 0x0601 gives FT_DEVICE_UNKNOWN.
uint32_t d2xx_type_of_release(uint16_t bcd_device)
{
    // FTDI gives each chip generation its own release number; those that share one with
    // another chip (the FT2232D with the FT2232C, the FT245 with the FT232 of its generation)
    // share the type too.
    static const struct {
        uint16_t release;
        uint32_t type;
    } releases[] = {
        {0x0200, FT_DEVICE_AM},    {0x0400, FT_DEVICE_BM},    {0x0500, FT_DEVICE_2232C},
        {0x0600, FT_DEVICE_232R},  {0x0700, FT_DEVICE_2232H}, {0x0800, FT_DEVICE_4232H},
        {0x0900, FT_DEVICE_232H},  {0x1000, FT_DEVICE_X_SERIES},
    };
    for (const auto &r : releases)
        if (r.release == bcd_device)
            return r.type;
    return FT_DEVICE_UNKNOWN;
}

// Returns null for a type without a name, so callers must check before printing. That covers type
// 3, a gap in the table, and every value from 16 up.
const char *d2xx_type_name(uint32_t type)
{
    // By device type; 10 to 13 are the FT4222H in its four chip modes.
    static const char *const names[] = {
        "FT232BM", "FT232AM", "FT100AX", nullptr, "FT2232C/D", "FT232R",  "FT2232H", "FT4232H", "FT232H",
        "FT-X series chip", "FT4222H", "FT4222H", "FT4222H", "FT4222H", "FT900", "FT930",
    };
    return type < sizeof names / sizeof names[0] ? names[type] : nullptr;
}

static void sleep_ms(uint32_t milliseconds)
{
    // Split because nanosleep rejects a nanosecond part of a full second or more: 1500 ms becomes
    // 1 s and 500000000 ns.
    timespec left = {static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
    // When a signal interrupts the sleep, nanosleep stores the time still to go in left, and the
    // loop sleeps just that. Any other error ends the wait.
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

// Without libftdi there is no way to reach an adapter: the list is empty and nothing opens.
static FT_STATUS none_list(uint32_t *count)
{
    // The call reports success, so the count must really be set for the caller to rely on it.
    if (count)
        *count = 0;
    return FT_OK;
}
// Leaves all outputs untouched; only the status tells the caller that there is nothing to read.
static FT_STATUS none_detail(uint32_t, uint32_t *, uint32_t *, uint32_t *, uint32_t *, char *, char *, FT_HANDLE *)
{
    return FT_DEVICE_NOT_FOUND;
}
static FT_STATUS none_library_version(uint32_t *version)
{
    if (version)
        *version = 0;
    return FT_OK;
}
static FT_STATUS none_open(int, FT_HANDLE *) { return FT_DEVICE_NOT_FOUND; }
// FT_* stops null handles itself, so this and the stubs below answer for non-null ones, such as a
// handle opened through another back end before d2xx_set_backend() switched to this table.
static FT_STATUS none_driver_version(FT_HANDLE, uint32_t *) { return FT_INVALID_HANDLE; }
static FT_STATUS none_device_info(FT_HANDLE, uint32_t *, uint32_t *, char *, char *) { return FT_INVALID_HANDLE; }
static FT_STATUS none_usb_parameters(FT_HANDLE, uint32_t, uint32_t) { return FT_INVALID_HANDLE; }
// Fits both calls that take nothing but a handle, reset and close, so the table lists it twice.
static FT_STATUS none_handle(FT_HANDLE) { return FT_INVALID_HANDLE; }
static FT_STATUS none_bit_mode(FT_HANDLE, uint8_t, uint8_t) { return FT_INVALID_HANDLE; }
static FT_STATUS none_timeouts(FT_HANDLE, uint32_t, uint32_t) { return FT_INVALID_HANDLE; }
static FT_STATUS none_latency(FT_HANDLE, uint8_t) { return FT_INVALID_HANDLE; }
static FT_STATUS none_purge(FT_HANDLE, uint32_t) { return FT_INVALID_HANDLE; }
static FT_STATUS none_write(FT_HANDLE, const void *, uint32_t, uint32_t *) { return FT_INVALID_HANDLE; }
static FT_STATUS none_queue(FT_HANDLE, uint32_t *) { return FT_INVALID_HANDLE; }
static FT_STATUS none_read(FT_HANDLE, void *, uint32_t, uint32_t *) { return FT_INVALID_HANDLE; }

// Filled by position, so the order must follow the members of D2xxBackend. Some entries share a
// signature, such as none_list and none_library_version, and swapping those would still compile.
// The last entry is a real sleep, so waiting works even without an adapter.
static const D2xxBackend none_backend = {
    none_list,     none_detail,  none_library_version, none_open,  none_driver_version, none_device_info,
    none_usb_parameters, none_handle, none_bit_mode, none_timeouts, none_latency,       none_purge,
    none_write,    none_queue,   none_read,            none_handle, sleep_ms,
};

const D2xxBackend *d2xx_none_backend(void) { return &none_backend; }

// Decided at compile time; d2xx_libftdi_backend() is referred to only when HVN_HAVE_LIBFTDI is
// defined.
static const D2xxBackend *builtin_backend()
{
#ifdef HVN_HAVE_LIBFTDI
    return d2xx_libftdi_backend();
#else
    return &none_backend;
#endif
}

// Null means that no back end has been chosen yet.
static const D2xxBackend *current_backend = nullptr;

const D2xxBackend *d2xx_backend(void)
{
    if (!current_backend)
        current_backend = builtin_backend();
    return current_backend;
}

// Null selects the built-in back end again. The table is kept by pointer and not copied, so it
// must live as long as it is in use. Handles already open are not closed or converted by the
// switch.
const D2xxBackend *d2xx_set_backend(const D2xxBackend *backend)
{
    // Goes through d2xx_backend() because current_backend may still be null; the caller thus gets
    // a table it can pass back later to restore the earlier state.
    const D2xxBackend *previous = d2xx_backend();
    current_backend = backend ? backend : builtin_backend();
    return previous;
}

FT_STATUS FT_CreateDeviceInfoList(uint32_t *count) { return d2xx_backend()->CreateDeviceInfoList(count); }

FT_STATUS FT_GetDeviceInfoDetail(uint32_t index, uint32_t *flags, uint32_t *type, uint32_t *id,
                                 uint32_t *location_id, char *serial_number, char *description, FT_HANDLE *handle)
{
    return d2xx_backend()->GetDeviceInfoDetail(index, flags, type, id, location_id, serial_number, description, handle);
}

FT_STATUS FT_GetLibraryVersion(uint32_t *version) { return d2xx_backend()->GetLibraryVersion(version); }

FT_STATUS FT_Open(int index, FT_HANDLE *handle)
{
    // Checked here because the next line writes through the pointer. Clearing the handle first
    // means that after a failed open it stays null unless the back end set it, and later calls
    // with it stop at NEED_HANDLE.
    if (!handle)
        return FT_INVALID_PARAMETER;
    *handle = nullptr;
    return d2xx_backend()->Open(index, handle);
}

// Calls on a handle that is not open never reach the back end.
#define NEED_HANDLE(h) \
    if (!(h))          \
    return FT_INVALID_HANDLE

FT_STATUS FT_GetDriverVersion(FT_HANDLE handle, uint32_t *version)
{
    // The macro contains a return, so with a null handle the function ends here and version is not
    // written.
    NEED_HANDLE(handle);
    return d2xx_backend()->GetDriverVersion(handle, version);
}

FT_STATUS FT_GetDeviceInfo(FT_HANDLE handle, uint32_t *type, uint32_t *id, char *serial_number, char *description)
{
    NEED_HANDLE(handle);
    return d2xx_backend()->GetDeviceInfo(handle, type, id, serial_number, description);
}

FT_STATUS FT_SetUSBParameters(FT_HANDLE handle, uint32_t in_transfer_size, uint32_t out_transfer_size)
{
    NEED_HANDLE(handle);
    return d2xx_backend()->SetUSBParameters(handle, in_transfer_size, out_transfer_size);
}

FT_STATUS FT_ResetDevice(FT_HANDLE handle)
{
    NEED_HANDLE(handle);
    return d2xx_backend()->ResetDevice(handle);
}

FT_STATUS FT_SetBitMode(FT_HANDLE handle, uint8_t mask, uint8_t mode)
{
    NEED_HANDLE(handle);
    return d2xx_backend()->SetBitMode(handle, mask, mode);
}

FT_STATUS FT_SetTimeouts(FT_HANDLE handle, uint32_t read_timeout_ms, uint32_t write_timeout_ms)
{
    NEED_HANDLE(handle);
    return d2xx_backend()->SetTimeouts(handle, read_timeout_ms, write_timeout_ms);
}

FT_STATUS FT_SetLatencyTimer(FT_HANDLE handle, uint8_t latency_ms)
{
    NEED_HANDLE(handle);
    return d2xx_backend()->SetLatencyTimer(handle, latency_ms);
}

FT_STATUS FT_Purge(FT_HANDLE handle, uint32_t mask)
{
    NEED_HANDLE(handle);
    return d2xx_backend()->Purge(handle, mask);
}

FT_STATUS FT_Write(FT_HANDLE handle, const void *buffer, uint32_t length, uint32_t *written)
{
    // Cleared before the handle check, so that a rejected call also reports 0 bytes written.
    if (written)
        *written = 0;
    NEED_HANDLE(handle);
    return d2xx_backend()->Write(handle, buffer, length, written);
}

FT_STATUS FT_GetQueueStatus(FT_HANDLE handle, uint32_t *rx_bytes)
{
    // Same order as in FT_Write: a caller polling with a null handle sees an empty queue, not a
    // leftover number.
    if (rx_bytes)
        *rx_bytes = 0;
    NEED_HANDLE(handle);
    return d2xx_backend()->GetQueueStatus(handle, rx_bytes);
}

FT_STATUS FT_Read(FT_HANDLE handle, void *buffer, uint32_t length, uint32_t *bytes_read)
{
    // A count of 0 on failure keeps the caller from taking old buffer contents for received data.
    if (bytes_read)
        *bytes_read = 0;
    NEED_HANDLE(handle);
    return d2xx_backend()->Read(handle, buffer, length, bytes_read);
}

// The handle is passed by value, so the caller's own variable keeps its value and must not be used
// again after a successful close.
FT_STATUS FT_Close(FT_HANDLE handle)
{
    NEED_HANDLE(handle);
    return d2xx_backend()->Close(handle);
}

// Needs no handle, but still goes through the back end, so a replacement table also decides how
// waiting is done.
void FT_SleepMs(uint32_t milliseconds) { d2xx_backend()->SleepMs(milliseconds); }
