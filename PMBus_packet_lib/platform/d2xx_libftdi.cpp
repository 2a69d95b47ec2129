// The D2XX-shaped layer on libftdi1, so that a real FT2232H or FT2232D works on Linux.
#ifdef HVN_HAVE_LIBFTDI

#include <ftdi.h>
#include <libusb.h>
#include <time.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "d2xx.h"

namespace {

// One channel of the device list. D2XX lists each channel of an FT2232 on its own, with the
// channel letter appended to the serial number and description, and a location id that is odd
// for channel A and even for channel B; the driver relies on that to pick channel A.
struct Channel {
    uint8_t bus;
    uint8_t address;
    ftdi_interface interface;
    uint32_t type;
    uint32_t location_id;
    char serial[FT_SERIAL_NUMBER_SIZE];
    char description[FT_DESCRIPTION_SIZE];
};

std::vector<Channel> channel_list;

// An open channel. libftdi has no receive-queue query, so bytes read from USB wait in `queue`
// until FT_Read takes them.
struct Device {
    ftdi_context *ctx;
    std::vector<uint8_t> queue;
    uint32_t read_timeout_ms;
    Channel channel;
};

constexpr size_t queue_limit = 65536;

// The device type of a USB device, from the release number of its device descriptor, which is
// what tells an FT2232D (0500h) from an FT2232H (0700h) and both from another chip an EEPROM has
// given the FT2232's USB id. The list and an open device both take it from here. libftdi's own
// reading of it (the context's type) is not used: a release it does not know leaves the context
// with the FT232BM type every new one starts with, so that a newer chip on the FT2232's id would
// be named an FT232BM. A descriptor that cannot be read says nothing: FT_DEVICE_UNKNOWN.
uint32_t type_of_usb_device(libusb_device *usb)
{
    libusb_device_descriptor descriptor;
    if (!usb || libusb_get_device_descriptor(usb, &descriptor) != 0)
        return FT_DEVICE_UNKNOWN;
    return d2xx_type_of_release(descriptor.bcdDevice);
}

FT_STATUS enumerate()
{
    channel_list.clear();
    ftdi_context *ctx = ftdi_new();
    if (!ctx)
        return FT_INSUFFICIENT_RESOURCES;
    ftdi_device_list *devices = nullptr;
    int found = ftdi_usb_find_all(ctx, &devices, 0x0403, 0x6010);
    if (found < 0) {
        ftdi_free(ctx);
        return FT_OTHER_ERROR;
    }
    for (ftdi_device_list *d = devices; d; d = d->next) {
        const uint32_t type = type_of_usb_device(d->dev);
        char manufacturer[64] = {0}, description[FT_DESCRIPTION_SIZE] = {0}, serial[FT_SERIAL_NUMBER_SIZE] = {0};
        // Fails when the device is busy or not ours to open; it is still listed, without texts.
        if (ftdi_usb_get_strings(ctx, d->dev, manufacturer, sizeof manufacturer, description,
                                 sizeof description - 2, serial, sizeof serial - 1) < 0) {
            description[0] = 0;
            serial[0] = 0;
        }
        const uint8_t bus = libusb_get_bus_number(d->dev);
        const uint8_t address = libusb_get_device_address(d->dev);
        for (int channel = 0; channel < 2; ++channel) {
            Channel c;
            c.bus = bus;
            c.address = address;
            c.interface = channel == 0 ? INTERFACE_A : INTERFACE_B;
            c.type = type;
            c.location_id = ((uint32_t(bus) << 8 | address) << 4) + 1 + channel;
            std::snprintf(c.serial, sizeof c.serial, "%.*s%c", int(sizeof c.serial) - 2, serial, 'A' + channel);
            std::snprintf(c.description, sizeof c.description, "%.*s %c", int(sizeof c.description) - 3,
                          description, 'A' + channel);
            channel_list.push_back(c);
        }
    }
    ftdi_list_free(&devices);
    ftdi_free(ctx);
    return FT_OK;
}

Device *device_of(FT_HANDLE handle) { return static_cast<Device *>(handle); }

FT_STATUS create_device_info_list(uint32_t *count)
{
    FT_STATUS status = enumerate();
    if (count)
        *count = status == FT_OK ? static_cast<uint32_t>(channel_list.size()) : 0;
    return status;
}

FT_STATUS get_device_info_detail(uint32_t index, uint32_t *flags, uint32_t *type, uint32_t *id,
                                 uint32_t *location_id, char *serial_number, char *description, FT_HANDLE *handle)
{
    if (index >= channel_list.size())
        return FT_DEVICE_NOT_FOUND;
    const Channel &c = channel_list[index];
    // Whether another program holds the channel cannot be seen without opening it.
    if (flags)
        *flags = 0;
    if (type)
        *type = c.type;
    if (id)
        *id = FT_ID_FT2232;
    if (location_id)
        *location_id = c.location_id;
    if (serial_number)
        std::memcpy(serial_number, c.serial, sizeof c.serial);
    if (description)
        std::memcpy(description, c.description, sizeof c.description);
    if (handle)
        *handle = nullptr;
    return FT_OK;
}

FT_STATUS get_library_version(uint32_t *version)
{
    const ftdi_version_info info = ftdi_get_library_version();
    if (version)
        *version = uint32_t(info.major & 0xff) << 16 | uint32_t(info.minor & 0xff) << 8 | uint32_t(info.micro & 0xff);
    return FT_OK;
}

FT_STATUS open_device(int index, FT_HANDLE *handle)
{
    // Open by position in the list, as D2XX does; the list is read afresh.
    FT_STATUS status = enumerate();
    if (status != FT_OK)
        return status;
    if (index < 0 || static_cast<size_t>(index) >= channel_list.size())
        return FT_DEVICE_NOT_FOUND;
    const Channel &c = channel_list[static_cast<size_t>(index)];
    ftdi_context *ctx = ftdi_new();
    if (!ctx)
        return FT_INSUFFICIENT_RESOURCES;
    if (ftdi_set_interface(ctx, c.interface) < 0 || ftdi_usb_open_bus_addr(ctx, c.bus, c.address) < 0) {
        ftdi_free(ctx);
        return FT_DEVICE_NOT_OPENED;
    }
    *handle = new Device{ctx, {}, 500, c};
    return FT_OK;
}

FT_STATUS get_driver_version(FT_HANDLE, uint32_t *version)
{
    const libusb_version *v = libusb_get_version();
    if (version)
        *version = uint32_t(v->major & 0xff) << 16 | uint32_t(v->minor & 0xff) << 8 | uint32_t(v->micro & 0xff);
    return FT_OK;
}

// The type is read from the device just opened, as the list's is.
FT_STATUS get_device_info(FT_HANDLE handle, uint32_t *type, uint32_t *id, char *serial_number, char *description)
{
    const Device *device = device_of(handle);
    if (type)
        *type = type_of_usb_device(device->ctx->usb_dev ? libusb_get_device(device->ctx->usb_dev) : nullptr);
    if (id)
        *id = FT_ID_FT2232;
    if (serial_number)
        std::memcpy(serial_number, device->channel.serial, sizeof device->channel.serial);
    if (description)
        std::memcpy(description, device->channel.description, sizeof device->channel.description);
    return FT_OK;
}

FT_STATUS set_usb_parameters(FT_HANDLE handle, uint32_t in_size, uint32_t out_size)
{
    ftdi_context *ctx = device_of(handle)->ctx;
    if (ftdi_read_data_set_chunksize(ctx, in_size) < 0 || ftdi_write_data_set_chunksize(ctx, out_size) < 0)
        return FT_IO_ERROR;
    return FT_OK;
}

FT_STATUS reset_device(FT_HANDLE handle)
{
    Device *device = device_of(handle);
    device->queue.clear();
    return ftdi_usb_reset(device->ctx) < 0 ? FT_IO_ERROR : FT_OK;
}

FT_STATUS set_bit_mode(FT_HANDLE handle, uint8_t mask, uint8_t mode)
{
    return ftdi_set_bitmode(device_of(handle)->ctx, mask, mode) < 0 ? FT_IO_ERROR : FT_OK;
}

FT_STATUS set_timeouts(FT_HANDLE handle, uint32_t read_ms, uint32_t write_ms)
{
    Device *device = device_of(handle);
    device->read_timeout_ms = read_ms;
    device->ctx->usb_read_timeout = static_cast<int>(read_ms);
    device->ctx->usb_write_timeout = static_cast<int>(write_ms);
    return FT_OK;
}

FT_STATUS set_latency_timer(FT_HANDLE handle, uint8_t ms)
{
    return ftdi_set_latency_timer(device_of(handle)->ctx, ms) < 0 ? FT_IO_ERROR : FT_OK;
}

FT_STATUS purge(FT_HANDLE handle, uint32_t mask)
{
    Device *device = device_of(handle);
    if (mask & FT_PURGE_RX) {
        device->queue.clear();
        if (ftdi_tciflush(device->ctx) < 0)
            return FT_IO_ERROR;
    }
    if ((mask & FT_PURGE_TX) && ftdi_tcoflush(device->ctx) < 0)
        return FT_IO_ERROR;
    return FT_OK;
}

FT_STATUS write_data(FT_HANDLE handle, const void *buffer, uint32_t length, uint32_t *written)
{
    int n = ftdi_write_data(device_of(handle)->ctx, static_cast<const unsigned char *>(buffer), static_cast<int>(length));
    if (n < 0)
        return FT_IO_ERROR;
    if (written)
        *written = static_cast<uint32_t>(n);
    return FT_OK;
}

// Moves whatever the device has sent into the queue. ftdi_read_data returns as soon as a USB
// transfer carries no data, which with a 1 ms latency timer is about a millisecond.
FT_STATUS fill_queue(Device *device)
{
    if (device->queue.size() >= queue_limit)
        return FT_OK;
    unsigned char chunk[4096];
    const size_t room = queue_limit - device->queue.size();
    const int want = static_cast<int>(room < sizeof chunk ? room : sizeof chunk);
    int n = ftdi_read_data(device->ctx, chunk, want);
    if (n == LIBUSB_ERROR_TIMEOUT)
        return FT_OK;
    if (n < 0)
        return FT_IO_ERROR;
    device->queue.insert(device->queue.end(), chunk, chunk + n);
    return FT_OK;
}

FT_STATUS get_queue_status(FT_HANDLE handle, uint32_t *rx_bytes)
{
    Device *device = device_of(handle);
    FT_STATUS status = fill_queue(device);
    if (rx_bytes)
        *rx_bytes = static_cast<uint32_t>(device->queue.size());
    return status;
}

long now_ms()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long>(t.tv_sec) * 1000L + t.tv_nsec / 1000000L;
}

// Blocks until length bytes have come or the read time-out has passed, like D2XX.
FT_STATUS read_data(FT_HANDLE handle, void *buffer, uint32_t length, uint32_t *bytes_read)
{
    Device *device = device_of(handle);
    const long deadline = now_ms() + static_cast<long>(device->read_timeout_ms);
    while (device->queue.size() < length && now_ms() < deadline) {
        const size_t before = device->queue.size();
        FT_STATUS status = fill_queue(device);
        if (status != FT_OK)
            return status;
        if (device->queue.size() == before && before >= queue_limit)
            break;
    }
    const size_t n = device->queue.size() < length ? device->queue.size() : length;
    if (n)
        std::memcpy(buffer, device->queue.data(), n);
    device->queue.erase(device->queue.begin(), device->queue.begin() + static_cast<long>(n));
    if (bytes_read)
        *bytes_read = static_cast<uint32_t>(n);
    return FT_OK;
}

FT_STATUS close_device(FT_HANDLE handle)
{
    Device *device = device_of(handle);
    int result = ftdi_usb_close(device->ctx);
    ftdi_free(device->ctx);
    delete device;
    return result < 0 ? FT_IO_ERROR : FT_OK;
}

}  // namespace

const D2xxBackend *d2xx_libftdi_backend(void)
{
    static const D2xxBackend backend = {
        create_device_info_list, get_device_info_detail, get_library_version, open_device,
        get_driver_version,      get_device_info,        set_usb_parameters,  reset_device,
        set_bit_mode,            set_timeouts,           set_latency_timer,   purge,
        write_data,              get_queue_status,       read_data,           close_device,
        d2xx_none_backend()->SleepMs,
    };
    return &backend;
}

#endif  // HVN_HAVE_LIBFTDI
