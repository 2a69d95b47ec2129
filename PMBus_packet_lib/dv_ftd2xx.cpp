// Driver of the FTDI FT2232 as an I2C master in MPSSE mode: entry points and the I2C
// transactions. The MPSSE command encoding lives in dv_ftd2xx_mpsse.cpp.
#include "dv_ftd2xx.h"

#include <chrono>
#include <cstdio>
#include <cstring>

#include "PMBus_status.h"

// D2XX handles by driver handle (port + 1), and the chip each one is.
static FT_HANDLE ft_handles[DV_FTD2XX_MAX_HANDLES];
static const dv_ftd2xx_chip *ft_chips[DV_FTD2XX_MAX_HANDLES];
// A device refused at open for its kind, until the caller has been told: its type by driver
// handle, DV_FTD2XX_KIND_NOT_TOLD when it gave none.
static bool kind_refused[DV_FTD2XX_MAX_HANDLES];
static uint32_t refused_kinds[DV_FTD2XX_MAX_HANDLES];

static int64_t steady_ms(void)
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

static int64_t (*clock_ms)(void) = steady_ms;

void dv_ftd2xx_set_clock(int64_t (*now_ms)(void))
{
    clock_ms = now_ms ? now_ms : steady_ms;
}

static FT_HANDLE handle_of(int handle)
{
    if (handle < 0 || handle >= DV_FTD2XX_MAX_HANDLES)
        return nullptr;
    return ft_handles[handle];
}

// A handle with no chip recorded has had no open reach the chip's kind (the callers use no
// handle whose open failed); its transfers are built as for the H.
static const dv_ftd2xx_chip &chip_of(int handle)
{
    if (handle < 0 || handle >= DV_FTD2XX_MAX_HANDLES || !ft_chips[handle])
        return dv_ftd2xx_ft2232h;
    return *ft_chips[handle];
}

static int translate(FT_STATUS status)
{
    switch (status) {
    case FT_OK: return DV_FTD2XX_OK;
    case FT_INVALID_HANDLE: return DV_FTD2XX_INVALID_HANDLE;
    case FT_DEVICE_NOT_FOUND: return DV_FTD2XX_UNABLE_TO_OPEN;
    case FT_DEVICE_NOT_OPENED: return DV_FTD2XX_UNABLE_TO_OPEN;
    case FT_IO_ERROR: return DV_FTD2XX_COMMUNICATION_ERROR;
    case FT_INSUFFICIENT_RESOURCES: return DV_FTD2XX_UNABLE_TO_LOAD_FUNCTION;
    case FT_INVALID_PARAMETER: return DV_FTD2XX_INVALID_HANDLE;
    default: return DV_FTD2XX_UNKNOWN_STATUS;
    }
}

static void clear_counts(dv_ftd2xx_ioctl &ioctl)
{
    ioctl.cmd.count = 0;
    ioctl.cmd.input_count = 0;
    ioctl.cmd.answers = 0;
    ioctl.result.count = 0;
}

// Joins the one-bit answers of a chip that clocks each bit in on its own into the answer
// bytes they make, MSB first (a one-bit read returns its bit in bit 0). Bytes past the answers
// the record expects are kept as they came.
static void join_answer_bits(dv_ftd2xx_ioctl *ioctl)
{
    const int got = ioctl->result.count;
    uint8_t *payload = ioctl->result.payload;
    int in = 0, out = 0;
    for (int a = 0; a < ioctl->cmd.answers && in + ioctl->cmd.answer_bits[a] <= got; ++a) {
        uint8_t byte = 0;
        for (int bit = 0; bit < ioctl->cmd.answer_bits[a]; ++bit)
            byte = static_cast<uint8_t>(byte << 1 | (payload[in++] & 1));
        payload[out++] = byte;
    }
    while (in < got)
        payload[out++] = payload[in++];
    ioctl->result.count = out;
}

int DV_FTD2XXFTD_Write(dv_ftd2xx_ioctl *ioctl, int handle, int *bytes_read, int wait)
{
    FT_HANDLE ft = handle_of(handle);
    FT_STATUS status = FT_Purge(ft, FT_PURGE_RX | FT_PURGE_TX);
    if (status != FT_OK) {
        std::fprintf(stderr, "dv_ftd2xx:1434:E: FT_Purge() -- error: %ld\n", static_cast<long>(status));
        return static_cast<int>(status);
    }

    uint32_t written = 0;
    status = FT_Write(ft, ioctl->cmd.buffer, static_cast<uint32_t>(ioctl->cmd.count), &written);
    if (status != FT_OK || written < static_cast<uint32_t>(ioctl->cmd.count)) {
        std::fprintf(stderr, "dv_ftd2xx:1451:I: FT_Write() -- error: %ld, bytes written: %ld\n",
                     static_cast<long>(status), static_cast<long>(written));
        // A transaction only partly sent leaves the bus in an unknown state: never a success.
        return status != FT_OK ? static_cast<int>(status) : DV_FTD2XX_COMMUNICATION_ERROR;
    }
    if (wait != 1)
        return 0;

    // The latency timer is 1 ms, so the answer comes quickly; poll without sleeping. A poll may
    // itself block (on libftdi each one is a USB read of about 1 ms), so the wait is bounded by
    // the read time-out as well as by the number of polls: a silent adapter must not freeze the
    // program.
    const int64_t deadline = clock_ms() + DV_FTD2XX_TIMEOUT_MS;
    uint32_t queued = 0;
    int polls = 0;
    for (;;) {
        status = FT_GetQueueStatus(ft, &queued);
        if (status != FT_OK) {
            std::fprintf(stderr, "dv_ftd2xx:1467:E: FT_GetQueueStatus() -- error: %ld\n", static_cast<long>(status));
            return static_cast<int>(status);
        }
        if (queued >= static_cast<uint32_t>(ioctl->cmd.input_count))
            break;
        if (++polls >= 30000 || clock_ms() >= deadline) {
            std::fprintf(stderr, "dv_ftd2xx:1472:E: DV_FTD2XXFTD_Write -- timeout error (loop iterations): %d\n",
                         polls + 1);
            return -1;
        }
    }

    // Never more than the answer buffer holds, however much the device has queued.
    const uint32_t requested = queued < sizeof ioctl->result.payload ? queued : sizeof ioctl->result.payload;
    uint32_t got = 0;
    status = FT_Read(ft, ioctl->result.payload, requested, &got);
    if (status != FT_OK) {
        std::fprintf(stderr, "dv_ftd2xx:1484:E: FT_Read() -- error: %ld\n", static_cast<long>(status));
        return static_cast<int>(status);
    }
    if (got > requested)
        got = requested;
    ioctl->result.count = static_cast<int>(got);
    if (bytes_read)
        *bytes_read = static_cast<int>(got);
    if (got < requested) {
        std::fprintf(stderr, "dv_ftd2xx:1501:E: DV_FTD2XXFTD_Write -- I/O error -- bytes requested/read: %lu/%ld\n",
                     static_cast<unsigned long>(requested), static_cast<long>(got));
        return -2;
    }
    if (ioctl->cmd.answers > 0) {
        join_answer_bits(ioctl);
        if (bytes_read)
            *bytes_read = ioctl->result.count;
    }
    return 0;
}

void DV_FTD2XXFTD_SetBitRate(int *status_p, int handle, int bitrate_hz)
{
    if (bitrate_hz <= 0) {
        // The divisor below would divide by zero; nothing is sent.
        PMBusStatusReport(status_p, -1,
                          "dv_ftd2xx:741:GENERIC_FACILITY-E--1(%d): DV_FTD2XXFTD_SetBitRate() - invalid bit rate: %d Hz.\n",
                          -1, bitrate_hz);
        return;
    }
    dv_ftd2xx_ioctl ioctl;
    clear_counts(ioctl);
    chip_of(handle).bit_clock(&ioctl, bitrate_hz);

    uint32_t written = 0;
    FT_STATUS status = FT_Write(handle_of(handle), ioctl.cmd.buffer, static_cast<uint32_t>(ioctl.cmd.count), &written);
    if (status != FT_OK) {
        PMBusStatusReport(status_p, static_cast<int>(status),
                          "dv_ftd2xx:783:GENERIC_FACILITY-E-ftStatus(%d): DV_FTD2XXFTD_SetBitRate() - i/o error (ftStatus: %ld).\n",
                          static_cast<int>(status), static_cast<long>(status));
        return;
    }
    if (written != static_cast<uint32_t>(ioctl.cmd.count)) {
        PMBusStatusReport(status_p, -1,
                          "dv_ftd2xx:768:GENERIC_FACILITY-E--1(%d): DV_FTD2XXFTD_SetBitRate() - i/o error (bytes written/to-be-written %lu/%lu.\n",
                          -1, static_cast<unsigned long>(written), static_cast<unsigned long>(ioctl.cmd.count));
        return;
    }
    if (status_p)
        *status_p = 0;
}

int dv_ftd2xx_open(int port)
{
    if (port < 0 || port + 1 >= DV_FTD2XX_MAX_HANDLES) {
        std::fprintf(stderr, "dv_ftd2xx:1952:F: Programming error -- port out of range: %d\n", port);
        return DV_FTD2XX_UNABLE_TO_OPEN;
    }
    FT_HANDLE &entry = ft_handles[port + 1];
    if (entry) {
        FT_Close(entry);
        entry = nullptr;
    }
    ft_chips[port + 1] = nullptr;
    kind_refused[port + 1] = false;

    uint32_t version = 0;
    if (FT_GetLibraryVersion(&version) != FT_OK)
        return DV_FTD2XX_UNABLE_TO_OPEN;
    if (version == DV_FTD2XX_BAD_LIBRARY_VERSION)
        return DV_FTD2XX_INCOMPATIBLE_LIBRARY;

    FT_HANDLE opened = nullptr;
    if (FT_Open(port, &opened) != FT_OK)
        return DV_FTD2XX_UNABLE_TO_OPEN;
    entry = opened;
    if (FT_GetDriverVersion(entry, &version) != FT_OK)
        return DV_FTD2XX_UNABLE_TO_OPEN;
    // Left open in its entry: the next open of this port closes it.
    if (version == DV_FTD2XX_BAD_DRIVER_VERSION)
        return DV_FTD2XX_INCOMPATIBLE_DEVICE;
    // The chip decides how the bus is clocked: the D has no three-phase clocking and another
    // master clock. A device whose kind is not known is closed again, so that nothing is ever
    // sent to it as if it were one of these.
    uint32_t type = FT_DEVICE_UNKNOWN;
    const bool told = FT_GetDeviceInfo(entry, &type, nullptr, nullptr, nullptr) == FT_OK;
    const dv_ftd2xx_chip *chip = told ? dv_ftd2xx_chip_of_type(type) : nullptr;
    if (!chip) {
        if (told)
            std::fprintf(stderr, "dv_ftd2xx:1991:E: FT_Open(%d) -- device type %lu is neither an FT2232D nor an FT2232H\n",
                         port, static_cast<unsigned long>(type));
        FT_Close(entry);
        entry = nullptr;
        kind_refused[port + 1] = true;
        refused_kinds[port + 1] = told ? type : DV_FTD2XX_KIND_NOT_TOLD;
        return DV_FTD2XX_UNABLE_TO_OPEN;
    }
    ft_chips[port + 1] = chip;

    if (FT_SetUSBParameters(entry, 65536, 65535) != FT_OK || FT_ResetDevice(entry) != FT_OK ||
        FT_SetBitMode(entry, 0, FT_BITMODE_RESET) != FT_OK ||
        FT_SetTimeouts(entry, DV_FTD2XX_TIMEOUT_MS, DV_FTD2XX_TIMEOUT_MS) != FT_OK ||
        FT_SetLatencyTimer(entry, 1) != FT_OK || FT_SetBitMode(entry, 0, FT_BITMODE_MPSSE) != FT_OK ||
        FT_Purge(entry, FT_PURGE_RX | FT_PURGE_TX) != FT_OK)
        return DV_FTD2XX_UNABLE_TO_OPEN;
    return port + 1;
}

bool dv_ftd2xx_take_refused_kind(int port, uint32_t *ft_type)
{
    if (port < 0 || port + 1 >= DV_FTD2XX_MAX_HANDLES || !kind_refused[port + 1])
        return false;
    kind_refused[port + 1] = false;
    if (ft_type)
        *ft_type = refused_kinds[port + 1];
    return true;
}

int dv_ftd2xx_close(int handle)
{
    FT_STATUS status = FT_Close(handle_of(handle));
    if (handle >= 0 && handle < DV_FTD2XX_MAX_HANDLES) {
        ft_handles[handle] = nullptr;
        ft_chips[handle] = nullptr;
    }
    return translate(status);
}

int dv_ftd2xx_find_devices_ext(int count, uint16_t *ports, int id_count, uint32_t *unique_ids)
{
    uint32_t listed = 0;
    FT_STATUS status = FT_CreateDeviceInfoList(&listed);
    if (status != FT_OK)
        return translate(status);
    if (listed == 0)
        return DV_FTD2XX_UNABLE_TO_OPEN;

    int found = 0;
    for (uint32_t i = 0; i < listed; ++i) {
        uint32_t flags = 0, type = 0, id = 0, location = 0;
        char serial[FT_SERIAL_NUMBER_SIZE] = {0};
        char description[FT_DESCRIPTION_SIZE] = {0};
        FT_HANDLE handle = nullptr;
        if (FT_GetDeviceInfoDetail(i, &flags, &type, &id, &location, serial, description, &handle) != FT_OK)
            return DV_FTD2XX_UNKNOWN_STATUS;
        serial[sizeof serial - 1] = 0;
        // Channel A of an FT2232 (odd location id) is the I2C master; B is left alone.
        if (id != FT_ID_FT2232 || (location & 1) == 0)
            continue;
        if (ports && found < count)
            ports[found] = static_cast<uint16_t>(i | ((flags & FT_FLAGS_OPENED) ? 0x8000u : 0));
        if (unique_ids && found < id_count) {
            const size_t length = std::strlen(serial);
            uint32_t unique = 0;
            if (length >= 4) {
                const unsigned char *tail = reinterpret_cast<const unsigned char *>(serial + length - 4);
                unique = uint32_t(tail[0]) | uint32_t(tail[1]) << 8 | uint32_t(tail[2]) << 16 | uint32_t(tail[3]) << 24;
            }
            unique_ids[found] = unique;
        }
        ++found;
    }
    return found;
}

int dv_ftd2xx_find_devices(int count, uint16_t *ports) { return dv_ftd2xx_find_devices_ext(count, ports, 0, nullptr); }

int dv_ftd2xx_i2c_bitrate(int handle, int bitrate_khz)
{
    int status = 0;
    DV_FTD2XXFTD_SetBitRate(&status, handle, bitrate_khz * 1000);
    return status == 0 ? bitrate_khz : 0;
}

int dv_ftd2xx_i2c_bus_timeout(int handle, uint16_t timeout_ms)
{
    std::fprintf(stderr, "dv_ftd2xx:2353:I: dv_ftd2xx_i2c_bus_timeout(%d, %hd): %d -- Function not yet implemented.\n",
                 handle, static_cast<short>(timeout_ms), -1);
    return DV_FTD2XX_UNKNOWN_STATUS;
}

int dv_ftd2xx_i2c_free_bus(int handle)
{
    dv_ftd2xx_ioctl ioctl;
    clear_counts(ioctl);
    dv_ftd2xx_stop(&ioctl);
    return translate(static_cast<FT_STATUS>(DV_FTD2XXFTD_Write(&ioctl, handle, nullptr, 1)));
}

const char *dv_ftd2xx_status_string(int status)
{
    static const char *const names[] = {
        "DV_FTD2XX_OK",
        "DV_FTD2XX_UNABLE_TO_LOAD_LIBRARY",
        "DV_FTD2XX_UNABLE_TO_LOAD_DRIVER",
        "DV_FTD2XX_UNABLE_TO_LOAD_FUNCTION",
        "DV_FTD2XX_INCOMPATIBLE_LIBRARY",
        "DV_FTD2XX_INCOMPATIBLE_DEVICE",
        "DV_FTD2XX_COMMUNICATION_ERROR",
        "DV_FTD2XX_UNABLE_TO_OPEN",
        "DV_FTD2XX_UNABLE_TO_CLOSE",
        "DV_FTD2XX_INVALID_HANDLE",
        "DV_FTD2XX_CONFIG_ERROR",
        "DV_FTD2XX_I2C_NOT_AVAILABLE",
        "DV_FTD2XX_I2C_NOT_ENABLED",
        "DV_FTD2XX_I2C_READ_ERROR",
        "DV_FTD2XX_I2C_WRITE_ERROR",
        "DV_FTD2XX_I2C_SLAVE_BAD_CONFIG",
        "DV_FTD2XX_I2C_SLAVE_READ_ERROR",
        "DV_FTD2XX_I2C_SLAVE_TIMEOUT",
        "DV_FTD2XX_I2C_DROPPED_EXCESS_BYTES",
        "DV_FTD2XX_I2C_BUS_ALREADY_FREE",
        "DV_FTD2XX_SPI_NOT_AVAILABLE",
        "DV_FTD2XX_SPI_NOT_ENABLED",
        "DV_FTD2XX_SPI_WRITE_ERROR",
        "DV_FTD2XX_SPI_SLAVE_READ_ERROR",
        "DV_FTD2XX_SPI_SLAVE_TIMEOUT",
        "DV_FTD2XX_SPI_DROPPED_EXCESS_BYTES",
        "DV_FTD2XX_GPIO_NOT_AVAILABLE",
        "DV_FTD2XX_I2C_MONITOR_NOT_AVAILABLE",
        "DV_FTD2XX_I2C_MONITOR_NOT_ENABLED",
    };
    const int count = static_cast<int>(sizeof names / sizeof names[0]);
    if (status > 0 || status <= -count)
        return "UNKNOWN STATUS VALUE";
    return names[-status];
}

// A transfer's own failure as a driver code: D2XX statuses (positive) are translated, so that
// an unplugged adapter (FT_IO_ERROR) is never taken for an I2C status such as DATA_NACK; the
// time-out (-1) and the short read (-2) are already negative.
static int transfer_failure(int result)
{
    return result > 0 ? translate(static_cast<FT_STATUS>(result)) : result;
}

// Whether the acknowledge bit clocked in at position index of the answer is a NACK (bit 0 set:
// the slave left the data line high). A bit that never came back is no acknowledge either.
static bool nacked(const dv_ftd2xx_ioctl &ioctl, int index)
{
    return index >= ioctl.result.count || (ioctl.result.payload[index] & 1);
}

// The I2C status of the write part of a transaction whose answer starts with the address
// acknowledge followed by the acknowledges of data_bytes bytes: SLA_NACK when the address was
// refused, DATA_NACK when any command or data byte was, else 0.
static int write_phase_status(const dv_ftd2xx_ioctl &ioctl, int first, int data_bytes)
{
    if (nacked(ioctl, first))
        return DV_FTD2XX_I2C_STATUS_SLA_NACK;
    for (int i = 1; i <= data_bytes; ++i)
        if (nacked(ioctl, first + i))
            return DV_FTD2XX_I2C_STATUS_DATA_NACK;
    return 0;
}

void DV_FTD2XX_i2c_write(int *status_p, int handle, uint16_t slave_address, int flags,
                         uint16_t length, const uint8_t *data, uint16_t *written)
{
    if (written)
        *written = 0;
    const dv_ftd2xx_chip &chip = chip_of(handle);
    dv_ftd2xx_ioctl ioctl;
    clear_counts(ioctl);
    dv_ftd2xx_start(&ioctl);
    chip.write_byte(&ioctl, static_cast<uint8_t>(slave_address << 1));
    for (uint16_t i = 0; i < length; ++i)
        chip.write_byte(&ioctl, data[i]);
    if (!(flags & DV_FTD2XX_I2C_NO_STOP))
        dv_ftd2xx_stop(&ioctl);

    int got = 0;
    const int result = DV_FTD2XXFTD_Write(&ioctl, handle, &got, 1);
    const int status = result != 0 ? transfer_failure(result) : write_phase_status(ioctl, 0, length);
    if (written && status == 0)
        *written = length;
    if (status_p)
        *status_p = status;
}

void DV_FTD2XX_i2c_read(int *status_p, int handle, uint16_t slave_address, int flags,
                        uint16_t length, uint8_t *buffer, uint16_t *read_count)
{
    const dv_ftd2xx_chip &chip = chip_of(handle);
    dv_ftd2xx_ioctl ioctl;
    clear_counts(ioctl);
    dv_ftd2xx_start(&ioctl);
    chip.write_byte(&ioctl, static_cast<uint8_t>((slave_address << 1) | 1));
    for (uint16_t i = 0; i < length; ++i)
        chip.read_byte(&ioctl, i + 1 < length);
    if (!(flags & DV_FTD2XX_I2C_NO_STOP))
        dv_ftd2xx_stop(&ioctl);

    int got = 0;
    const int result = DV_FTD2XXFTD_Write(&ioctl, handle, &got, 1);
    const int status = result != 0 ? transfer_failure(result) : write_phase_status(ioctl, 0, 0);
    // Bytes clocked in after a refused address are the idle bus (0xFF), not data.
    if (status == 0 && got >= length && buffer)
        std::memcpy(buffer, ioctl.result.payload + got - length, length);
    if (read_count)
        *read_count = status == 0 ? length : 0;
    if (status_p)
        *status_p = status;
}

int dv_ftd2xx_read_limit(int handle, uint16_t write_length)
{
    const dv_ftd2xx_chip &chip = chip_of(handle);
    // The acknowledges of the address, of each byte written and of the address again after the
    // repeated start, then the bytes read.
    const int room = chip.answer_buffer - (int(write_length) + 2);
    return room > 0 ? room / chip.answer_per_byte_read : 0;
}

void DV_FTD2XX_i2c_write_read(int *status_p, int handle, uint16_t slave_address, int flags,
                              uint16_t write_length, const uint8_t *write_data, uint16_t *written,
                              uint16_t read_length, uint8_t *read_buffer, uint16_t *read_count)
{
    if (written)
        *written = 0;
    if (read_count)
        *read_count = 0;
    const int m = read_length + ((flags & DV_FTD2XX_I2C_SIZED_READ_EXTRA1) ? 1 : 0);

    const dv_ftd2xx_chip &chip = chip_of(handle);
    dv_ftd2xx_ioctl ioctl;
    clear_counts(ioctl);
    dv_ftd2xx_start(&ioctl);
    chip.write_byte(&ioctl, static_cast<uint8_t>(slave_address << 1));
    for (uint16_t i = 0; i < write_length; ++i)
        chip.write_byte(&ioctl, write_data[i]);
    dv_ftd2xx_repeated_start(&ioctl);
    chip.write_byte(&ioctl, static_cast<uint8_t>((slave_address << 1) | 1));
    for (int i = 0; i < m; ++i)
        chip.read_byte(&ioctl, i + 1 < m);
    if (!(flags & DV_FTD2XX_I2C_NO_STOP))
        dv_ftd2xx_stop(&ioctl);

    int got = 0;
    const int result = DV_FTD2XXFTD_Write(&ioctl, handle, &got, 1);
    const uint8_t *data = ioctl.result.payload + (got >= m ? got - m : 0);
    // The caller's buffer holds read_length bytes: the extra byte of 0x20 must not land past it.
    const int kept = m < read_length ? m : read_length;
    // The answer: the address acknowledge, one per write byte, the repeated-start address
    // acknowledge, then the data. Each phase reports its own refusal; when the write phase
    // failed the read never reached the slave's data, so it fails with the same status (as the
    // Aardvark reports it).
    int status;
    if (result != 0) {
        status = transfer_failure(result);
    } else {
        const int write_status = write_phase_status(ioctl, 0, write_length);
        int read_status = write_status;
        if (write_status == 0 && nacked(ioctl, 1 + write_length))
            read_status = DV_FTD2XX_I2C_STATUS_SLA_NACK;
        status = write_status | read_status << 8;
    }
    // Bytes clocked in from a slave that refused any part are the idle bus (0xFF), not data.
    if (status == 0 && got >= m && read_buffer && kept > 0)
        std::memcpy(read_buffer, data, static_cast<size_t>(kept));
    if (status == 0) {
        if (written)
            *written = write_length;
        if (read_count) {
            int count = m;
            if (flags & DV_FTD2XX_I2C_SIZED_READ_EXTRA1)
                count = m > 0 ? data[0] + 2 : 0;
            else if (flags & DV_FTD2XX_I2C_SIZED_READ)
                count = m > 0 ? data[0] + 1 : 0;
            // The count byte comes from the slave: never claim more bytes than the buffer got.
            *read_count = static_cast<uint16_t>(count < kept ? count : kept);
        }
    }
    if (status_p)
        *status_p = status;
}

int dv_ftd2xx_i2c_write_ext(int handle, uint16_t slave_address, int flags, uint16_t length,
                            const uint8_t *data, uint16_t *written)
{
    int status = 0;
    DV_FTD2XX_i2c_write(&status, handle, slave_address, flags, length, data, written);
    return status;
}

int dv_ftd2xx_i2c_write(int handle, uint16_t slave_address, int flags, uint16_t length, const uint8_t *data)
{
    return dv_ftd2xx_i2c_write_ext(handle, slave_address, flags, length, data, nullptr);
}

int dv_ftd2xx_i2c_read_ext(int handle, uint16_t slave_address, int flags, uint16_t length,
                           uint8_t *buffer, uint16_t *read_count)
{
    int status = 0;
    DV_FTD2XX_i2c_read(&status, handle, slave_address, flags, length, buffer, read_count);
    return status;
}

int dv_ftd2xx_i2c_read(int handle, uint16_t slave_address, int flags, uint16_t length, uint8_t *buffer)
{
    return dv_ftd2xx_i2c_read_ext(handle, slave_address, flags, length, buffer, nullptr);
}

int dv_ftd2xx_i2c_write_read(int handle, uint16_t slave_address, int flags, uint16_t write_length,
                             const uint8_t *write_data, uint16_t *written, uint16_t read_length,
                             uint8_t *read_buffer, uint16_t *read_count)
{
    int status = 0;
    DV_FTD2XX_i2c_write_read(&status, handle, slave_address, flags, write_length, write_data, written,
                             read_length, read_buffer, read_count);
    return status;
}

int dv_ftd2xx_gpio_get(int handle, int which, uint8_t *value)
{
    if (which != 0 && which != 1) {
        std::fprintf(stderr, "dv_ftd2xx:2597:F: Programming error: Invalid byte requested: %d\n", which);
        return 0;
    }
    dv_ftd2xx_ioctl ioctl;
    clear_counts(ioctl);
    dv_ftd2xx_set_pins(&ioctl, 0, 1);
    dv_ftd2xx_mpsse_cmd(&ioctl, which == 0 ? 0x81 : 0x83, 0, 0);
    int got = 0;
    const int result = DV_FTD2XXFTD_Write(&ioctl, handle, &got, 1);
    if (!value) {
        std::fprintf(stderr, "dv_ftd2xx:2603:F: Programming error: Invalid function argument passed for byte address: 0x%p\n",
                     static_cast<void *>(value));
        return translate(static_cast<FT_STATUS>(result));
    }
    if (result == 0 && got > 0)
        *value = ioctl.result.payload[got - 1];
    return translate(static_cast<FT_STATUS>(result));
}

int dv_ftd2xx_reset(int handle, float seconds)
{
    if (seconds > 10.0f) {
        std::fprintf(stderr, "dv_ftd2xx:2617:I: PMBusReset(): Excessively long delay (%.2fs) programmed, reset request ignored.\n",
                     static_cast<double>(seconds));
        return DV_FTD2XX_UNKNOWN_STATUS;
    }
    // Holding the clock low long enough makes every slave drop a half-finished transfer.
    dv_ftd2xx_ioctl ioctl;
    clear_counts(ioctl);
    dv_ftd2xx_set_pins(&ioctl, 1, 1);
    DV_FTD2XXFTD_Write(&ioctl, handle, nullptr, 0);
    // A negative or not-a-number time would become a hold of weeks once made unsigned: it holds
    // for no time at all.
    if (!(seconds >= 0.0f))
        seconds = 0.0f;
    FT_SleepMs(static_cast<uint32_t>(seconds * 1000.0f));
    clear_counts(ioctl);
    dv_ftd2xx_set_pins(&ioctl, 0, 1);
    return translate(static_cast<FT_STATUS>(DV_FTD2XXFTD_Write(&ioctl, handle, nullptr, 0)));
}

void dv_ftd2xx_burst_block_read(uint16_t words[3], int *status_p, int handle, uint16_t slave_address)
{
    static bool first_call = true;
    words[0] = words[1] = words[2] = 0;

    const dv_ftd2xx_chip &chip = chip_of(handle);
    enum { BLOCKS = 6, DATA_BYTES = 14, ACK_BYTES = 3, BLOCK_COUNT = 12, BLOCK_ANSWER = ACK_BYTES + DATA_BYTES };

    // The blocks go out in as few writes as the chip's buffer towards the host lets them: all
    // six in one on the H. The D clocks each bit in with a command of its own, whose answer
    // byte holds that bit, so a block asks 115 answer bytes, six would ask 690, and its buffer
    // holds 384. What the D does with an answer that outgrows its buffer while the commands run
    // on is not documented, so no write asks more than it holds: a block that would take a
    // write's answer past the buffer starts the next write (three blocks to a write on the D).
    // The answers, joined in order, read as one burst's. The blocks of one write are taken back
    // to back; between writes lies one USB round trip.
    dv_ftd2xx_ioctl ioctl;
    uint8_t answer[BLOCKS * BLOCK_ANSWER];
    int got = 0;
    int result = 0;
    for (int block = 0; result == 0 && block < BLOCKS;) {
        clear_counts(ioctl);
        const int first = block;
        for (; block < BLOCKS; ++block) {
            const int count = ioctl.cmd.count, input_count = ioctl.cmd.input_count, answers = ioctl.cmd.answers;
            dv_ftd2xx_start(&ioctl);
            chip.write_byte(&ioctl, static_cast<uint8_t>(slave_address << 1));
            chip.write_byte(&ioctl, 0xDA);
            dv_ftd2xx_repeated_start(&ioctl);
            chip.write_byte(&ioctl, static_cast<uint8_t>((slave_address << 1) | 1));
            for (int i = 0; i < DATA_BYTES; ++i)
                chip.read_byte(&ioctl, i + 1 < DATA_BYTES);
            dv_ftd2xx_stop(&ioctl);
            if (block > first && ioctl.cmd.input_count > chip.answer_buffer) {
                ioctl.cmd.count = count;
                ioctl.cmd.input_count = input_count;
                ioctl.cmd.answers = answers;
                break;
            }
        }
        if (first_call) {
            first_call = false;
            std::fprintf(stderr, "ioctl.cmd.input_count: %lu\n", static_cast<unsigned long>(ioctl.cmd.input_count));
            std::fprintf(stderr, "ioctl.cmd.count: %lu\n", static_cast<unsigned long>(ioctl.cmd.count));
        }

        int write_got = 0;
        result = DV_FTD2XXFTD_Write(&ioctl, handle, &write_got, 1);
        if (result != 0)
            break;
        // Bytes past the blocks of this write are none of theirs. A write that brought fewer
        // ends the burst there: the blocks after it would be read at the wrong places.
        const int expected = (block - first) * BLOCK_ANSWER;
        const int kept = write_got < expected ? write_got : expected;
        std::memcpy(answer + got, ioctl.result.payload, static_cast<size_t>(kept));
        got += kept;
        if (kept < expected)
            break;
    }
    std::memcpy(ioctl.result.payload, answer, static_cast<size_t>(got));
    ioctl.result.count = got;

    // Every block must have been acknowledged at all three places (address, command, address
    // after the repeated start): with the chip absent the data read back are the idle bus,
    // 0xFFFF words that must not be drawn as samples. Any refusal fails the whole sample.
    int status = transfer_failure(result);
    for (int block = 0; status == 0 && block < BLOCKS; ++block) {
        const int first = block * (ACK_BYTES + DATA_BYTES);
        status = write_phase_status(ioctl, first, 1);
        if (status == 0 && nacked(ioctl, first + 2))
            status = DV_FTD2XX_I2C_STATUS_SLA_NACK;
    }
    // The master clocks in all 14 bytes whatever the chip sends; only each block's count byte
    // tells whether the chip sent its 12 data bytes. A block that says fewer (or more) is not the
    // answer the words are taken from, and fails the sample as a block read cut short does.
    for (int block = 0; status == 0 && block < BLOCKS; ++block) {
        const int count_at = block * (ACK_BYTES + DATA_BYTES) + ACK_BYTES;
        if (got < BLOCKS * (ACK_BYTES + DATA_BYTES) || ioctl.result.payload[count_at] != BLOCK_COUNT)
            status = PMBusLibStatus_READ_TRUNCATED;
    }
    if (status == 0 && got >= BLOCKS * (ACK_BYTES + DATA_BYTES)) {
        // Each block answers three acknowledge bits, then its 14 data bytes.
        const uint8_t *first = ioctl.result.payload + ACK_BYTES;
        const uint8_t *sixth = ioctl.result.payload + 5 * (ACK_BYTES + DATA_BYTES) + ACK_BYTES;
        words[0] = static_cast<uint16_t>(first[8] << 8 | first[7]);
        words[1] = static_cast<uint16_t>(first[4] << 8 | first[3]);
        words[2] = static_cast<uint16_t>(sixth[4] << 8 | sixth[3]);
    }
    if (status_p)
        *status_p = status;
}
