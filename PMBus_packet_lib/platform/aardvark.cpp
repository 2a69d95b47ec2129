// Loads Total Phase's Aardvark library at run time and forwards the aa_* calls to it.
#include "aardvark.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "PMBus_status.h"

namespace {

// Lets the program use the adapter without linking to the vendor's library: load() opens it on
// first use, checks its version and fills one table of function pointers, and each aa_* function
// then calls through that table. The table, the library handle, the cached status and the failure
// text are shared by the whole process and change together. Once load() has succeeded or failed,
// its result stands until hvn_aardvark_unload() resets it. A failed load leaves the table zeroed,
// so every wrapper asks load() before it touches a pointer.
struct AardvarkApi {
    // Each pointer type must match the exported function exactly: look_up casts a bare address to
    // it, and neither compiler nor linker can check the pairing.
    int (*find_devices_ext)(int, uint16_t *, int, uint32_t *);
    Aardvark (*open)(int);
    int (*close)(Aardvark);
    int (*port)(Aardvark);
    int (*configure)(Aardvark, int);
    int (*i2c_pullup)(Aardvark, uint8_t);
    int (*gpio_pullup)(Aardvark, uint8_t);
    int (*target_power)(Aardvark, uint8_t);
    int (*i2c_bitrate)(Aardvark, int);
    int (*i2c_write_ext)(Aardvark, uint16_t, int, uint16_t, const uint8_t *, uint16_t *);
    int (*i2c_read_ext)(Aardvark, uint16_t, int, uint16_t, uint8_t *, uint16_t *);
    int (*i2c_write_read)(Aardvark, uint16_t, int, uint16_t, const uint8_t *, uint16_t *, uint16_t, uint8_t *, uint16_t *);
    int (*i2c_free_bus)(Aardvark);
    const char *(*status_string)(int);
    int (*gpio_get)(Aardvark);
    int (*gpio_direction)(Aardvark, uint8_t);
    int (*gpio_set)(Aardvark, uint8_t);
    uint32_t (*sleep_ms)(uint32_t);
};

AardvarkApi api;
void *library = nullptr;
// Positive, so it can be confused neither with AA_OK (0) nor with the negative codes a failed load
// stores.
constexpr int not_tried = 1;
int load_status = not_tried;
// Why the library is not in use, for the one report of it; empty once that was taken.
std::string failure;

// Looks up "c_aa_<name>" into *slot; false when the library lacks it, whose name is then
// added to missing.
template <typename F>
bool look_up(F *slot, const char *name, std::string &missing)
{
    // The prefix is joined to the name, so "aa_open" becomes "c_aa_open". The bound given to
    // strncat is the room left after the prefix and the closing zero, here 64 - 2 - 1 = 61
    // characters.
    char symbol[64] = HVN_AARDVARK_FUNCTION_PREFIX;
    std::strncat(symbol, name, sizeof symbol - std::strlen(symbol) - 1);
    void *address = dlsym(library, symbol);
    if (!address) {
        PMBusLog(2, stderr, "Aardvark library: no function %s\n", symbol);
        // The separator goes in only before the second and later names, giving "c_aa_open,
        // c_aa_port".
        missing += missing.empty() ? "" : ", ";
        missing += symbol;
        return false;
    }
    *slot = reinterpret_cast<F>(address);
    return true;
}

// Common exit of every failed load. It undoes whatever load() had reached, keeps the status so
// that later calls answer it without a retry, and hands the same status back so that load() can
// return it directly. The text in why waits in failure until hvn_aardvark_take_load_failure()
// collects it.
int fail_load(int status, const std::string &why)
{
    if (library)
        dlclose(library);
    library = nullptr;
    // Pointers that look_up already found lead into the library just closed and must not outlive
    // it.
    std::memset(&api, 0, sizeof api);
    load_status = status;
    failure = why;
    return status;
}

// A version as the vendor writes it: 0x0500 is 5.00.
std::string version_text(uint32_t version)
{
    char text[16];
    // Each byte is printed in decimal, the low one with at least two digits: 0x050a gives "5.10".
    std::snprintf(text, sizeof text, "%u.%02u", unsigned(version >> 8) & 0xffu, unsigned(version) & 0xffu);
    return text;
}

// Runs the whole load once and afterwards answers from load_status. The steps go from path to
// dlopen to version to functions, and each failure leaves through fail_load, so no caller sees a
// half-filled table.
int load()
{
    if (load_status != not_tried)
        return load_status;

    // A full path from the user, or the bare name through the system's library path; a relative
    // path would make the result depend on the working directory, so it is refused.
    const char *path = std::getenv(HVN_AARDVARK_LIB_ENV);
    const char *name = HVN_AARDVARK_LIB_NAME;
    // A variable that is set but empty counts as unset, and the bare library name is used.
    if (path && *path) {
        if (path[0] != '/') {
            PMBusLog(2, stderr, "Aardvark library: %s must be a full path: %s\n", HVN_AARDVARK_LIB_ENV, path);
            return fail_load(AA_UNABLE_TO_LOAD_LIBRARY, std::string(HVN_AARDVARK_LIB_ENV " names a relative path, ") +
                                                            path + ", and only a full path is used");
        }
        name = path;
    }
    // RTLD_NOW makes unresolved symbols fail here, where the failure can be reported, and not at
    // some later call. RTLD_LOCAL keeps the library's symbols from resolving references in
    // libraries loaded afterwards.
    library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char *error = dlerror();
        // Copied at once, because dlerror's text may be overwritten by a later dl* call, and
        // dlerror itself may return null.
        const std::string reason = error ? error : "not found";
        PMBusLog(2, stderr, "Aardvark library: %s\n", reason.c_str());
        // Compares the pointers, not the text: they are equal only when name was taken from the
        // variable above, which selects the message that blames the variable.
        if (name == path)
            return fail_load(AA_UNABLE_TO_LOAD_LIBRARY,
                             "the library " HVN_AARDVARK_LIB_ENV " names cannot be loaded (" + reason + ")");
        return fail_load(AA_UNABLE_TO_LOAD_LIBRARY,
                         "no " HVN_AARDVARK_LIB_NAME " on the system library path (" + reason + "); " HVN_AARDVARK_LIB_ENV
                         " may give the library's full path");
    }

    // The version is checked before anything else is looked up.
    auto version = reinterpret_cast<uint32_t (*)(void)>(dlsym(library, HVN_AARDVARK_VERSION_ENTRY));
    if (!version) {
        PMBusLog(2, stderr, "Aardvark library: no function %s\n", HVN_AARDVARK_VERSION_ENTRY);
        return fail_load(AA_UNABLE_TO_LOAD_FUNCTION,
                         std::string(name) + " lacks " HVN_AARDVARK_VERSION_ENTRY ", the version every Aardvark library has");
    }
    const uint32_t v = version();
    // For example, 0x05010500 splits into software version 0x0501 (5.01) and lowest caller version
    // 0x0500 (5.00). Both tests below pass: 0x0501 is not under the required 0x0500, and 0x0500 is
    // not above this program's 0x0500.
    const uint32_t software = v >> 16, wants_caller = v & 0xffffu;
    if (software < HVN_AARDVARK_REQ_SW_VERSION) {
        PMBusLog(2, stderr, "Aardvark library: incompatible version 0x%08x\n", v);
        return fail_load(AA_INCOMPATIBLE_LIBRARY, std::string(name) + " is version " + version_text(software) +
                                                      "; this program needs version " +
                                                      version_text(HVN_AARDVARK_REQ_SW_VERSION) + " or later");
    }
    // The opposite check to the one above: the library is new enough, but may have dropped support
    // for callers as old as this one.
    if (wants_caller > HVN_AARDVARK_API_VERSION) {
        PMBusLog(2, stderr, "Aardvark library: incompatible version 0x%08x\n", v);
        return fail_load(AA_INCOMPATIBLE_LIBRARY, std::string(name) + " (version " + version_text(software) +
                                                      ") serves programs of API version " +
                                                      version_text(wants_caller) + " or later; this one has " +
                                                      version_text(HVN_AARDVARK_API_VERSION));
    }

    // Every function is looked up, so that the report names all that are missing.
    std::string missing;
    // The &= operator evaluates its right side even when complete is already false, whereas &&
    // would stop at the first gap and leave the later names out of missing.
    bool complete = true;
    complete &= look_up(&api.find_devices_ext, "aa_find_devices_ext", missing);
    complete &= look_up(&api.open, "aa_open", missing);
    complete &= look_up(&api.close, "aa_close", missing);
    complete &= look_up(&api.port, "aa_port", missing);
    complete &= look_up(&api.configure, "aa_configure", missing);
    complete &= look_up(&api.i2c_pullup, "aa_i2c_pullup", missing);
    complete &= look_up(&api.gpio_pullup, "aa_gpio_pullup", missing);
    complete &= look_up(&api.target_power, "aa_target_power", missing);
    complete &= look_up(&api.i2c_bitrate, "aa_i2c_bitrate", missing);
    complete &= look_up(&api.i2c_write_ext, "aa_i2c_write_ext", missing);
    complete &= look_up(&api.i2c_read_ext, "aa_i2c_read_ext", missing);
    complete &= look_up(&api.i2c_write_read, "aa_i2c_write_read", missing);
    complete &= look_up(&api.i2c_free_bus, "aa_i2c_free_bus", missing);
    complete &= look_up(&api.status_string, "aa_status_string", missing);
    complete &= look_up(&api.gpio_get, "aa_gpio_get", missing);
    complete &= look_up(&api.gpio_direction, "aa_gpio_direction", missing);
    complete &= look_up(&api.gpio_set, "aa_gpio_set", missing);
    complete &= look_up(&api.sleep_ms, "aa_sleep_ms", missing);
    if (!complete)
        return fail_load(AA_UNABLE_TO_LOAD_FUNCTION, std::string(name) + " lacks " + missing);
    // Set only after every lookup succeeded, since this value is what lets the wrappers use the
    // table.
    load_status = AA_OK;
    failure.clear();
    return AA_OK;
}

}  // namespace

// Asking for the status is itself enough to trigger the first load.
int hvn_aardvark_load_status(void) { return load(); }

const char *hvn_aardvark_take_load_failure(void)
{
    // Static, so the pointer returned below still has its text after the function ends.
    static std::string taken;
    // load() comes first, so a caller may ask for the reason before making any aa_* call.
    if (load() == AA_OK || failure.empty())
        return nullptr;
    taken.swap(failure);
    // The swap left the previously taken text in failure. Without this, a second failure after an
    // unload would be followed by a repeat of the first reason.
    failure.clear();
    return taken.c_str();
}

// Also useful after a failed load: resetting the status is the only way to have another attempt
// made, for instance with a changed path variable.
void hvn_aardvark_unload(void)
{
    if (library)
        dlclose(library);
    library = nullptr;
    std::memset(&api, 0, sizeof api);
    load_status = not_tried;
    failure.clear();
}

// Must be the last statement of a function returning int, since it returns on both paths. The
// argument is pasted after "api.", so open(port_number) becomes api.open(port_number).
#define FORWARD(call)              \
    do {                           \
        const int status = load(); \
        if (status != AA_OK)       \
            return status;         \
        return api.call;           \
    } while (0)

int aa_find_devices_ext(int num_devices, uint16_t *devices, int num_ids, uint32_t *unique_ids)
{
    FORWARD(find_devices_ext(num_devices, devices, num_ids, unique_ids));
}
// A failed load comes back as a negative number in place of a handle, so callers test the sign
// before using the result.
Aardvark aa_open(int port_number) { FORWARD(open(port_number)); }
int aa_close(Aardvark aardvark) { FORWARD(close(aardvark)); }
int aa_port(Aardvark aardvark) { FORWARD(port(aardvark)); }
int aa_configure(Aardvark aardvark, int config) { FORWARD(configure(aardvark, config)); }
int aa_i2c_pullup(Aardvark aardvark, uint8_t pullup_mask) { FORWARD(i2c_pullup(aardvark, pullup_mask)); }
int aa_gpio_pullup(Aardvark aardvark, uint8_t pullup_mask) { FORWARD(gpio_pullup(aardvark, pullup_mask)); }
int aa_target_power(Aardvark aardvark, uint8_t power_mask) { FORWARD(target_power(aardvark, power_mask)); }
int aa_i2c_bitrate(Aardvark aardvark, int bitrate_khz) { FORWARD(i2c_bitrate(aardvark, bitrate_khz)); }
int aa_i2c_write_ext(Aardvark aardvark, uint16_t slave_addr, int flags, uint16_t num_bytes,
                     const uint8_t *data_out, uint16_t *num_written)
{
    // Cleared before FORWARD, which may return early; the caller then reads a count of 0 and not
    // an old value.
    if (num_written)
        *num_written = 0;
    FORWARD(i2c_write_ext(aardvark, slave_addr, flags, num_bytes, data_out, num_written));
}
int aa_i2c_read_ext(Aardvark aardvark, uint16_t slave_addr, int flags, uint16_t num_bytes,
                    uint8_t *data_in, uint16_t *num_read)
{
    if (num_read)
        *num_read = 0;
    FORWARD(i2c_read_ext(aardvark, slave_addr, flags, num_bytes, data_in, num_read));
}
int aa_i2c_write_read(Aardvark aardvark, uint16_t slave_addr, int flags, uint16_t out_num_bytes,
                      const uint8_t *out_data, uint16_t *num_written, uint16_t in_num_bytes,
                      uint8_t *in_data, uint16_t *num_read)
{
    // Both counts are cleared for the same reason as in the single transfers, so neither phase
    // seems to have moved data when the load failed.
    if (num_written)
        *num_written = 0;
    if (num_read)
        *num_read = 0;
    FORWARD(i2c_write_read(aardvark, slave_addr, flags, out_num_bytes, out_data, num_written, in_num_bytes,
                           in_data, num_read));
}
int aa_i2c_free_bus(Aardvark aardvark) { FORWARD(i2c_free_bus(aardvark)); }
// A negative result is a status and not a set of pin bits.
int aa_gpio_get(Aardvark aardvark) { FORWARD(gpio_get(aardvark)); }
int aa_gpio_direction(Aardvark aardvark, uint8_t direction_mask) { FORWARD(gpio_direction(aardvark, direction_mask)); }
int aa_gpio_set(Aardvark aardvark, uint8_t value) { FORWARD(gpio_set(aardvark, value)); }

// Cannot use FORWARD, because an integer status does not fit a pointer result; null stands for the
// failed load.
const char *aa_status_string(int status)
{
    if (load() != AA_OK)
        return nullptr;
    return api.status_string(status);
}

uint32_t aa_sleep_ms(uint32_t milliseconds)
{
    // The unsigned result has no room for a negative status, so a failed load gives 0, and no time
    // has been waited.
    if (load() != AA_OK)
        return 0;
    return api.sleep_ms(milliseconds);
}
