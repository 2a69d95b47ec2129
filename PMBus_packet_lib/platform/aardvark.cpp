// Loads Total Phase's Aardvark library at run time and forwards the aa_* calls to it.
#include "aardvark.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

#include "PMBus_status.h"

namespace {

struct AardvarkApi {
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
constexpr int not_tried = 1;
int load_status = not_tried;

// Looks up "c_aa_<name>" into *slot; false when the library lacks it.
template <typename F>
bool look_up(F *slot, const char *name)
{
    char symbol[64] = HVN_AARDVARK_FUNCTION_PREFIX;
    std::strncat(symbol, name, sizeof symbol - std::strlen(symbol) - 1);
    void *address = dlsym(library, symbol);
    if (!address) {
        PMBusLog(2, stderr, "Aardvark library: no function %s\n", symbol);
        return false;
    }
    *slot = reinterpret_cast<F>(address);
    return true;
}

int fail_load(int status)
{
    if (library)
        dlclose(library);
    library = nullptr;
    std::memset(&api, 0, sizeof api);
    load_status = status;
    return status;
}

int load()
{
    if (load_status != not_tried)
        return load_status;

    // A full path from the user, or the bare name through the system's library path; a relative
    // path would make the result depend on the working directory, so it is refused.
    const char *path = std::getenv(HVN_AARDVARK_LIB_ENV);
    const char *name = HVN_AARDVARK_LIB_NAME;
    if (path && *path) {
        if (path[0] != '/') {
            PMBusLog(2, stderr, "Aardvark library: %s must be a full path: %s\n", HVN_AARDVARK_LIB_ENV, path);
            return fail_load(AA_UNABLE_TO_LOAD_LIBRARY);
        }
        name = path;
    }
    library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        PMBusLog(2, stderr, "Aardvark library: %s\n", dlerror());
        return fail_load(AA_UNABLE_TO_LOAD_LIBRARY);
    }

    // The version is checked before anything else is looked up.
    auto version = reinterpret_cast<uint32_t (*)(void)>(dlsym(library, HVN_AARDVARK_VERSION_ENTRY));
    if (!version) {
        PMBusLog(2, stderr, "Aardvark library: no function %s\n", HVN_AARDVARK_VERSION_ENTRY);
        return fail_load(AA_UNABLE_TO_LOAD_FUNCTION);
    }
    const uint32_t v = version();
    const uint32_t software = v >> 16, wants_caller = v & 0xffffu;
    if (software < HVN_AARDVARK_REQ_SW_VERSION || wants_caller > HVN_AARDVARK_API_VERSION) {
        PMBusLog(2, stderr, "Aardvark library: incompatible version 0x%08x\n", v);
        return fail_load(AA_INCOMPATIBLE_LIBRARY);
    }

    const bool complete =
        look_up(&api.find_devices_ext, "aa_find_devices_ext") && look_up(&api.open, "aa_open") &&
        look_up(&api.close, "aa_close") && look_up(&api.port, "aa_port") &&
        look_up(&api.configure, "aa_configure") && look_up(&api.i2c_pullup, "aa_i2c_pullup") &&
        look_up(&api.gpio_pullup, "aa_gpio_pullup") && look_up(&api.target_power, "aa_target_power") &&
        look_up(&api.i2c_bitrate, "aa_i2c_bitrate") && look_up(&api.i2c_write_ext, "aa_i2c_write_ext") &&
        look_up(&api.i2c_read_ext, "aa_i2c_read_ext") && look_up(&api.i2c_write_read, "aa_i2c_write_read") &&
        look_up(&api.i2c_free_bus, "aa_i2c_free_bus") && look_up(&api.status_string, "aa_status_string") &&
        look_up(&api.gpio_get, "aa_gpio_get") && look_up(&api.gpio_direction, "aa_gpio_direction") &&
        look_up(&api.gpio_set, "aa_gpio_set") && look_up(&api.sleep_ms, "aa_sleep_ms");
    if (!complete)
        return fail_load(AA_UNABLE_TO_LOAD_FUNCTION);
    load_status = AA_OK;
    return AA_OK;
}

}  // namespace

int hvn_aardvark_load_status(void) { return load(); }

void hvn_aardvark_unload(void)
{
    if (library)
        dlclose(library);
    library = nullptr;
    std::memset(&api, 0, sizeof api);
    load_status = not_tried;
}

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
    if (num_written)
        *num_written = 0;
    if (num_read)
        *num_read = 0;
    FORWARD(i2c_write_read(aardvark, slave_addr, flags, out_num_bytes, out_data, num_written, in_num_bytes,
                           in_data, num_read));
}
int aa_i2c_free_bus(Aardvark aardvark) { FORWARD(i2c_free_bus(aardvark)); }
int aa_gpio_get(Aardvark aardvark) { FORWARD(gpio_get(aardvark)); }
int aa_gpio_direction(Aardvark aardvark, uint8_t direction_mask) { FORWARD(gpio_direction(aardvark, direction_mask)); }
int aa_gpio_set(Aardvark aardvark, uint8_t value) { FORWARD(gpio_set(aardvark, value)); }

const char *aa_status_string(int status)
{
    if (load() != AA_OK)
        return nullptr;
    return api.status_string(status);
}

uint32_t aa_sleep_ms(uint32_t milliseconds)
{
    if (load() != AA_OK)
        return 0;
    return api.sleep_ms(milliseconds);
}
