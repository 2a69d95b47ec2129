// Libraries in the shape of the Aardvark vendor library, for the loader's tests. Built three
// ways: OLD reports a software version the loader refuses; PARTIAL has the right version but
// lacks most functions; COMPLETE has everything and answers with values that show which
// arguments arrived.
#include <cstdint>

#define EXPORT extern "C" __attribute__((visibility("default")))

#if defined(FAKE_AARDVARK_OLD)
EXPORT uint32_t c_version(void) { return 0x04000400u; }
#else
EXPORT uint32_t c_version(void) { return 0x05020500u; }
#endif

#if defined(FAKE_AARDVARK_PARTIAL) || defined(FAKE_AARDVARK_COMPLETE)
EXPORT int c_aa_open(int port) { return 100 + port; }
#endif

#if defined(FAKE_AARDVARK_COMPLETE)
EXPORT int c_aa_find_devices_ext(int n, uint16_t *ports, int n_ids, uint32_t *ids)
{
    for (int i = 0; i < n && i < 3; ++i)
        ports[i] = static_cast<uint16_t>(i);
    for (int i = 0; i < n_ids && i < 3; ++i)
        ids[i] = 1000u + static_cast<uint32_t>(i);
    return 3;
}
EXPORT int c_aa_close(int h) { return h == 104 ? 1 : -8; }
EXPORT int c_aa_port(int h) { return h - 100; }
EXPORT int c_aa_configure(int, int config) { return config; }
EXPORT int c_aa_i2c_pullup(int, uint8_t mask) { return mask; }
EXPORT int c_aa_gpio_pullup(int, uint8_t mask) { return mask; }
EXPORT int c_aa_target_power(int, uint8_t mask) { return mask; }
EXPORT int c_aa_i2c_bitrate(int, int khz) { return khz - 1; }
EXPORT int c_aa_i2c_write_ext(int, uint16_t address, int, uint16_t n, const uint8_t *, uint16_t *written)
{
    *written = n;
    return address == 0x40 ? 0 : 3;
}
EXPORT int c_aa_i2c_read_ext(int, uint16_t, int, uint16_t n, uint8_t *data, uint16_t *read)
{
    for (uint16_t i = 0; i < n; ++i)
        data[i] = static_cast<uint8_t>(0xA0 + i);
    *read = n;
    return 0;
}
EXPORT int c_aa_i2c_write_read(int, uint16_t, int flags, uint16_t out_n, const uint8_t *out, uint16_t *written,
                               uint16_t in_n, uint8_t *in, uint16_t *read)
{
    *written = out_n;
    for (uint16_t i = 0; i < in_n; ++i)
        in[i] = static_cast<uint8_t>(out[0] + i);
    *read = in_n;
    return flags == 0x10 ? 0x0300 : 0;
}
EXPORT int c_aa_i2c_free_bus(int) { return 0; }
EXPORT const char *c_aa_status_string(int status) { return status == -8 ? "AA_UNABLE_TO_CLOSE" : nullptr; }
EXPORT int c_aa_gpio_get(int) { return 0x14; }
EXPORT int c_aa_gpio_direction(int, uint8_t mask) { return mask; }
EXPORT int c_aa_gpio_set(int, uint8_t value) { return value; }
EXPORT uint32_t c_aa_sleep_ms(uint32_t ms) { return ms; }
#endif
