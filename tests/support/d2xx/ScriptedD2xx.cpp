// A stand-in FT2232 behind the D2XX-shaped layer.
#include "ScriptedD2xx.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <cstring>

#include "PMBus_packet_lib_IO.h"
#include "dv_ftd2xx.h"

namespace scripted_d2xx {

namespace {

// The backend's functions are plain function pointers with no context argument, so the script and
// the record live in this one object at file scope. A test changes it through state(), and a new
// Installed replaces it whole.
State the_state;
// Only its address is used: it gives open a non-null handle to hand out, and the functions taking
// a handle ignore it, so two opened channels cannot be told apart by handle.
int device_token;  // what our handles point at

// Looks the call up by name and sets *status only on a hit. The entry is not used up, so the call
// keeps failing until the test erases it from failing.
bool fails(const char *call, FT_STATUS *status)
{
    auto it = the_state.failing.find(call);
    if (it == the_state.failing.end())
        return false;
    *status = it->second;
    return true;
}

// The return leaves the function that uses the macro. Placed after the call is recorded and before
// outputs are set, it leaves a failed call in calls and the caller's variables untouched.
#define MAYBE_FAIL(name)              \
    do {                              \
        FT_STATUS injected;           \
        if (fails(name, &injected))   \
            return injected;          \
    } while (0)

FT_STATUS create_list(uint32_t *count)
{
    the_state.calls.push_back("CreateDeviceInfoList");
    MAYBE_FAIL("CreateDeviceInfoList");
    *count = static_cast<uint32_t>(the_state.devices.size());
    return FT_OK;
}

FT_STATUS detail(uint32_t index, uint32_t *flags, uint32_t *type, uint32_t *id, uint32_t *location_id,
                 char *serial, char *description, FT_HANDLE *handle)
{
    MAYBE_FAIL("GetDeviceInfoDetail");
    // With the one default device, index 0 is answered and index 1 is FT_DEVICE_NOT_FOUND.
    if (index >= the_state.devices.size())
        return FT_DEVICE_NOT_FOUND;
    const ListedDevice &d = the_state.devices[index];
    *flags = d.flags;
    *type = d.type;
    *id = d.id;
    *location_id = d.location_id;
    std::strncpy(serial, d.serial.c_str(), FT_SERIAL_NUMBER_SIZE - 1);
    std::strncpy(description, d.description.c_str(), FT_DESCRIPTION_SIZE - 1);
    *handle = nullptr;
    return FT_OK;
}

FT_STATUS library_version(uint32_t *version)
{
    the_state.calls.push_back("GetLibraryVersion");
    MAYBE_FAIL("GetLibraryVersion");
    *version = the_state.library_version;
    return FT_OK;
}

FT_STATUS open(int index, FT_HANDLE *handle)
{
    the_state.calls.push_back("Open(" + std::to_string(index) + ")");
    MAYBE_FAIL("Open");
    *handle = &device_token;
    ++the_state.open_handles;
    // The index is not checked against the list here: an unlisted one still opens, and device_info
    // then refuses it. Close leaves this value as it is.
    the_state.opened = index;
    return FT_OK;
}

FT_STATUS driver_version(FT_HANDLE, uint32_t *version)
{
    the_state.calls.push_back("GetDriverVersion");
    MAYBE_FAIL("GetDriverVersion");
    *version = the_state.driver_version;
    return FT_OK;
}

// A query, like the list's detail: not among the calls recorded. It answers for the listed
// channel opened last; one that is not listed is no device.
FT_STATUS device_info(FT_HANDLE, uint32_t *type, uint32_t *id, char *serial, char *description)
{
    MAYBE_FAIL("GetDeviceInfo");
    if (the_state.opened < 0 || static_cast<size_t>(the_state.opened) >= the_state.devices.size())
        return FT_DEVICE_NOT_FOUND;
    const ListedDevice &d = the_state.devices[static_cast<size_t>(the_state.opened)];
    // Each output may be null here, and is then skipped, unlike in detail, which writes through
    // all of its pointers.
    if (type)
        *type = d.type;
    if (id)
        *id = d.id;
    if (serial)
        std::strncpy(serial, d.serial.c_str(), FT_SERIAL_NUMBER_SIZE - 1);
    if (description)
        std::strncpy(description, d.description.c_str(), FT_DESCRIPTION_SIZE - 1);
    return FT_OK;
}

FT_STATUS usb_parameters(FT_HANDLE, uint32_t in, uint32_t out)
{
    the_state.calls.push_back("SetUSBParameters(" + std::to_string(in) + "," + std::to_string(out) + ")");
    MAYBE_FAIL("SetUSBParameters");
    return FT_OK;
}

FT_STATUS reset(FT_HANDLE)
{
    the_state.calls.push_back("ResetDevice");
    MAYBE_FAIL("ResetDevice");
    return FT_OK;
}

FT_STATUS bit_mode(FT_HANDLE, uint8_t mask, uint8_t mode)
{
    the_state.calls.push_back("SetBitMode(" + std::to_string(mask) + "," + std::to_string(mode) + ")");
    MAYBE_FAIL("SetBitMode");
    return FT_OK;
}

FT_STATUS timeouts(FT_HANDLE, uint32_t read_ms, uint32_t write_ms)
{
    the_state.calls.push_back("SetTimeouts(" + std::to_string(read_ms) + "," + std::to_string(write_ms) + ")");
    MAYBE_FAIL("SetTimeouts");
    return FT_OK;
}

FT_STATUS latency(FT_HANDLE, uint8_t ms)
{
    the_state.calls.push_back("SetLatencyTimer(" + std::to_string(ms) + ")");
    MAYBE_FAIL("SetLatencyTimer");
    return FT_OK;
}

FT_STATUS purge(FT_HANDLE, uint32_t mask)
{
    the_state.calls.push_back("Purge(" + std::to_string(mask) + ")");
    MAYBE_FAIL("Purge");
    // Only the receive side has a queue to empty. A mask without FT_PURGE_RX changes nothing, and
    // scripted answers not yet taken by a write stay in either case.
    if (mask & FT_PURGE_RX)
        the_state.rx.clear();
    return FT_OK;
}

// The bytes an MPSSE command stream clocks in: one per bit-read command and per pin-byte read,
// as the driver builds its streams.
size_t clockedIn(const uint8_t *bytes, uint32_t length)
{
    size_t in = 0;
    // Each step must skip a command's operands as well, or an operand would be taken for a
    // command. For 80 00 03 22 00 81, i goes 0, 3, 5, 6 and the result is 2.
    for (uint32_t i = 0; i < length;) {
        switch (bytes[i]) {
        case 0x80: case 0x82: case 0x13: case 0x86: i += 3; break;
        case 0x22: case 0x26: in += 1; i += 2; break;
        case 0x81: case 0x83: in += 1; i += 1; break;
        default: i += 1; break;  // one-byte set-up commands (0x8A, 0x8B, 0x8C)
        }
    }
    return in;
}

FT_STATUS write(FT_HANDLE, const void *buffer, uint32_t length, uint32_t *written)
{
    the_state.calls.push_back("Write");
    MAYBE_FAIL("Write");
    const uint8_t *bytes = static_cast<const uint8_t *>(buffer);
    // The whole buffer is recorded even when short_write makes the call report fewer bytes, and
    // the answer below is also worked out from the whole buffer.
    the_state.writes.emplace_back(bytes, bytes + length);
    *written = the_state.short_write >= 0 ? static_cast<uint32_t>(the_state.short_write) : length;
    // The sources exclude each other: pins comes first, then the next scripted answer, then the
    // zeros of answer_all. While pins is set, the scripted answers are not used up.
    if (!the_state.never_answers && the_state.pins) {
        const std::vector<uint8_t> answer = the_state.pins(the_state.writes.back());
        the_state.rx.insert(the_state.rx.end(), answer.begin(), answer.end());
    } else if (!the_state.never_answers && !the_state.answers.empty()) {
        const std::vector<uint8_t> &answer = the_state.answers.front();
        // Answers are appended, so bytes left unread from an earlier write are read first.
        the_state.rx.insert(the_state.rx.end(), answer.begin(), answer.end());
        the_state.answers.pop_front();
    } else if (!the_state.never_answers && the_state.answer_all) {
        the_state.rx.insert(the_state.rx.end(), clockedIn(bytes, length), uint8_t(0));
    }
    return FT_OK;
}

FT_STATUS queue_status(FT_HANDLE, uint32_t *rx_bytes)
{
    ++the_state.queue_polls;
    MAYBE_FAIL("GetQueueStatus");
    // Time moves on with each poll, so a wait measured on now_ms can run out without any real time
    // passing.
    if (the_state.never_answers)
        ++the_state.clock_ms;
    *rx_bytes = static_cast<uint32_t>(the_state.rx.size());
    return FT_OK;
}

FT_STATUS read(FT_HANDLE, void *buffer, uint32_t length, uint32_t *bytes_read)
{
    the_state.calls.push_back("Read");
    the_state.reads_asked.push_back(length);
    MAYBE_FAIL("Read");
    // A read never waits: asked for 5 bytes with 3 queued, it hands over 3, reports 3 and still
    // returns FT_OK.
    const uint32_t n = length < the_state.rx.size() ? length : static_cast<uint32_t>(the_state.rx.size());
    if (n)
        std::memcpy(buffer, the_state.rx.data(), n);
    the_state.rx.erase(the_state.rx.begin(), the_state.rx.begin() + n);
    *bytes_read = n;
    return FT_OK;
}

FT_STATUS close(FT_HANDLE)
{
    the_state.calls.push_back("Close");
    // A Close made to fail returns before the count goes down, so the handle still counts as open.
    MAYBE_FAIL("Close");
    --the_state.open_handles;
    return FT_OK;
}

void sleep_ms(uint32_t ms)
{
    the_state.sleeps.push_back(ms);
    the_state.clock_ms += ms;
}

int64_t now_ms() { return the_state.clock_ms; }

// The entries are matched to D2xxBackend's members by position, so their order must follow that
// struct. now_ms is not among them: Installed hands it to dv_ftd2xx_set_clock.
const D2xxBackend the_backend = {
    create_list, detail,  library_version, open,         driver_version, device_info, usb_parameters, reset,
    bit_mode,    timeouts, latency,        purge,        write,          queue_status, read,          close,
    sleep_ms,
};

}  // namespace

State &state() { return the_state; }

int transactionsTo(uint8_t address)
{
    // The last byte is the address with the write bit, so 0x40 is looked for as 0x80. A read
    // address, 0x81, does not match.
    const uint8_t addressByte[] = {0x13, 0x07, uint8_t(address << 1)};
    int count = 0;
    // A write counts once however often the sequence occurs in it, so a burst of three
    // transactions in one write adds 1.
    for (const std::vector<uint8_t> &w : the_state.writes)
        if (std::search(w.begin(), w.end(), std::begin(addressByte), std::end(addressByte)) != w.end())
            ++count;
    return count;
}
const D2xxBackend *backend() { return &the_backend; }

Installed::Installed() : previous_(nullptr)
{
    // The state is replaced before the backend goes in, so no call through it can meet a script
    // left by an earlier test.
    the_state = State();
    previous_ = d2xx_set_backend(&the_backend);
    dv_ftd2xx_set_clock(now_ms);
}

Installed::~Installed()
{
    // the_state is not cleared here, so what was recorded can still be looked at until the next
    // Installed.
    dv_ftd2xx_set_clock(nullptr);
    d2xx_set_backend(previous_);
}

SlotBench::SlotBench() : installed_(new Installed)
{
    tracing_ = ::pipe(trace) == 0;
    // With an ordinary read end, reading an empty pipe would block the test for as long as the
    // write end is open.
    if (tracing_)
        ::fcntl(trace[0], F_SETFL, O_NONBLOCK);
}

SlotBench::~SlotBench()
{
    for (int slot = 0; slot < PMBUS_MAX_DEVICES; ++slot)
        if (PMBusDeviceSlots[slot].allocated)
            PMBusClose(nullptr, slot);
    // Reset by hand because members are destroyed only after the destructor's body, which would
    // close the pipe before the previous layer is back.
    installed_.reset();
    ::close(trace[0]);
    ::close(trace[1]);
}

}  // namespace scripted_d2xx
