// Reads a fuzz input piece by piece; once the bytes run out every read gives 0, so a harness
// never has to check lengths before it asks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#ifndef HVN_FUZZ_ENTRY
#define HVN_FUZZ_ENTRY LLVMFuzzerTestOneInput
#endif

class FuzzInput {
public:
    FuzzInput(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}

    size_t left() const { return m_size - m_pos; }
    bool empty() const { return m_pos >= m_size; }

    uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    uint16_t word() { return uint16_t(byte() | byte() << 8); }
    uint32_t u32() { return uint32_t(word()) | uint32_t(word()) << 16; }
    float real()
    {
        uint32_t bits = u32();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    // Up to n bytes, taken from the input as they are; *got tells how many there were.
    const uint8_t *take(size_t n, size_t *got)
    {
        const size_t have = left() < n ? left() : n;
        const uint8_t *p = m_data + m_pos;
        m_pos += have;
        *got = have;
        return p;
    }
    const uint8_t *rest(size_t *got) { return take(left(), got); }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};
