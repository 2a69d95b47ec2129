// MPSSE command encoding of the FT2232 I2C master, and the I2C bus conditions built from it.
#include <cstdio>
#include <cstring>

#include "dv_ftd2xx.h"

// Appends bytes when they fit; otherwise leaves the record as it was and says which command row
// overflowed.
static int append(dv_ftd2xx_ioctl *ioctl, int overflow_line, const uint8_t *bytes, int n,
                  const uint8_t *data, int data_n, int input)
{
    if (ioctl->cmd.count < 0 || ioctl->cmd.count + n + data_n > DV_FTD2XX_BUFFER_SIZE) {
        std::fprintf(stderr, "dv_ftd2xx:%d:F: buffer overflow...\n", overflow_line);
        return 0;
    }
    std::memcpy(ioctl->cmd.buffer + ioctl->cmd.count, bytes, static_cast<size_t>(n));
    ioctl->cmd.count += n;
    if (data_n > 0) {
        if (!data)
            std::memset(ioctl->cmd.buffer + ioctl->cmd.count, 0, static_cast<size_t>(data_n));
        else
            std::memcpy(ioctl->cmd.buffer + ioctl->cmd.count, data, static_cast<size_t>(data_n));
        ioctl->cmd.count += data_n;
    }
    ioctl->cmd.input_count += input;
    return n + data_n;
}

int dv_ftd2xx_mpsse_cmd(dv_ftd2xx_ioctl *ioctl, int command, unsigned operand, uintptr_t third)
{
    const uint8_t op_low = static_cast<uint8_t>(operand);
    const uint8_t op_high = static_cast<uint8_t>(operand >> 8);
    const uint8_t third_byte = static_cast<uint8_t>(third);
    switch (command) {
    // Byte transfers with data out: length - 1 in the operand, then the data.
    case 0x10: case 0x11: case 0x12: case 0x18: case 0x19: case 0x1A: case 0x1B:
    case 0x28: case 0x2A: case 0x2C: case 0x2E:
    case 0x30: case 0x31: case 0x34: case 0x35:
    case 0x38: case 0x39: case 0x3A: case 0x3B: case 0x3C: case 0x3D: case 0x3E: case 0x3F: {
        const int n = static_cast<uint16_t>(operand) + 1;
        const bool clocks_in = command == 0x30 || command == 0x31 || command == 0x34 || command == 0x35;
        const uint8_t bytes[3] = {static_cast<uint8_t>(command), op_low, op_high};
        return append(ioctl, 612, bytes, 3, reinterpret_cast<const uint8_t *>(third), n, clocks_in ? n : 0);
    }
    // Bit transfers in: length - 1 in the operand.
    case 0x20: case 0x22: case 0x24: case 0x26: {
        const bool bytes_in = command == 0x20 || command == 0x24;
        const uint8_t bytes[2] = {static_cast<uint8_t>(command), op_low};
        return append(ioctl, 504, bytes, 2, nullptr, 0, bytes_in ? op_low + 1 : 1);
    }
    // Bit transfers out (and out plus in): bit count - 1, then the data byte.
    case 0x13: case 0x32: case 0x33: case 0x36: case 0x37: {
        const uint8_t bytes[3] = {static_cast<uint8_t>(command), op_low, third_byte};
        return append(ioctl, 473, bytes, 3, nullptr, 0, command == 0x13 ? 0 : 1);
    }
    // Pin value and direction.
    case 0x7F: case 0x80: case 0x82: {
        const uint8_t bytes[3] = {static_cast<uint8_t>(command), op_low, third_byte};
        return append(ioctl, 654, bytes, 3, nullptr, 0, 0);
    }
    // Single-byte commands; 0x81 and 0x83 read the low and high pin bytes.
    case 0x81: case 0x83:
    case 0x84: case 0x85: case 0x87: case 0x88: case 0x89: case 0x8A: case 0x8B: case 0x8C: case 0x8D: {
        const uint8_t bytes[1] = {static_cast<uint8_t>(command)};
        return append(ioctl, 691, bytes, 1, nullptr, 0, (command == 0x81 || command == 0x83) ? 1 : 0);
    }
    // Clock divisor.
    case 0x86: {
        const uint8_t bytes[3] = {static_cast<uint8_t>(command), op_low, op_high};
        return append(ioctl, 550, bytes, 3, nullptr, 0, 0);
    }
    default:
        std::fprintf(stderr, "dv_ftd2xx:707:F: Programming error -- unknown MPSSE command: 0x%02x\n", command);
        return 0;
    }
}

// Pin values are always written 0: a line is pulled low by making its pin an output and let go
// (the bus pull-up raises it) by making it an input, as open-drain I2C needs.
int dv_ftd2xx_set_pins(dv_ftd2xx_ioctl *ioctl, int direction, int n)
{
    int appended = 0;
    for (int i = 0; i < n; ++i)
        appended += dv_ftd2xx_mpsse_cmd(ioctl, 0x80, 0x00, static_cast<uintptr_t>(direction));
    return appended;
}

// The repeats stretch each bus state to meet the I2C set-up and hold times at 400 kHz.
int dv_ftd2xx_start(dv_ftd2xx_ioctl *ioctl)
{
    return dv_ftd2xx_set_pins(ioctl, 2, 8) + dv_ftd2xx_set_pins(ioctl, 3, 5);
}

int dv_ftd2xx_stop(dv_ftd2xx_ioctl *ioctl)
{
    return dv_ftd2xx_set_pins(ioctl, 3, 5) + dv_ftd2xx_set_pins(ioctl, 2, 8) + dv_ftd2xx_set_pins(ioctl, 0, 5);
}

int dv_ftd2xx_repeated_start(dv_ftd2xx_ioctl *ioctl)
{
    return dv_ftd2xx_set_pins(ioctl, 1, 8) + dv_ftd2xx_set_pins(ioctl, 0, 5) + dv_ftd2xx_start(ioctl);
}

// Eight bits out on the falling clock edge, MSB first, then the acknowledge bit in.
int dv_ftd2xx_write_byte(dv_ftd2xx_ioctl *ioctl, uint8_t byte)
{
    int n = dv_ftd2xx_set_pins(ioctl, 3, 1);
    n += dv_ftd2xx_mpsse_cmd(ioctl, 0x13, 0x07, byte);
    n += dv_ftd2xx_set_pins(ioctl, 1, 1);
    n += dv_ftd2xx_mpsse_cmd(ioctl, 0x22, 0x00, 0);
    n += dv_ftd2xx_set_pins(ioctl, 3, 1);
    return n;
}

// Eight bits in on the rising clock edge, then our acknowledge: 0 to ask for more, 1 to end.
int dv_ftd2xx_read_byte(dv_ftd2xx_ioctl *ioctl, bool ack)
{
    int n = dv_ftd2xx_set_pins(ioctl, 1, 1);
    n += dv_ftd2xx_mpsse_cmd(ioctl, 0x22, 0x07, 0);
    n += dv_ftd2xx_set_pins(ioctl, 3, 1);
    n += dv_ftd2xx_mpsse_cmd(ioctl, 0x13, 0x00, ack ? 0x00 : 0xFF);
    return n;
}

// The FT2232H's bit clock: three-phase data clocking, which gives data a hold time past the
// falling clock edge, then the clock divisor.
static int ft2232h_bit_clock(dv_ftd2xx_ioctl *ioctl, long rate)
{
    int n = dv_ftd2xx_mpsse_cmd(ioctl, 0x8C, 0, 0);  // three-phase data clocking, as I2C needs

    // With three-phase clocking the bit clock is 4 MHz (12 MHz master clock, divide by 5 on) or
    // 20 MHz (60 MHz master clock, FT2232H only); take the divisor that comes closer.
    const uint16_t d1 = static_cast<uint16_t>(4000000L / rate - 1);
    const long r1 = 4000000L / (long(d1) + 1);
    const uint16_t d2 = static_cast<uint16_t>(20000000L / rate - 1);
    const long r2 = 20000000L / (long(d2) + 1);
    const long e1 = rate > r1 ? rate - r1 : r1 - rate;
    const long e2 = rate > r2 ? rate - r2 : r2 - rate;
    if (e2 > e1) {
        n += dv_ftd2xx_mpsse_cmd(ioctl, 0x8B, 0, 0);
        n += dv_ftd2xx_mpsse_cmd(ioctl, 0x86, d1, 0);
    } else {
        n += dv_ftd2xx_mpsse_cmd(ioctl, 0x8A, 0, 0);
        n += dv_ftd2xx_mpsse_cmd(ioctl, 0x86, d2, 0);
    }
    return n;
}

// The FT2232D knows only the divisor of its 12 MHz master clock: TCK = 12 MHz / ((1 + d) x 2).
// The smallest divisor whose clock is not faster than the rate asked; a clock pulse then lasts
// at least the high time the bus's speed grade asks for (0.6 us at 400 kHz, 4 us at 100 kHz).
static int ft2232d_bit_clock(dv_ftd2xx_ioctl *ioctl, long rate)
{
    const long half_master_clock = 6000000L;
    long divisor = (half_master_clock + rate - 1) / rate - 1;
    if (divisor > 0xFFFF)
        divisor = 0xFFFF;  // about 92 Hz, the slowest clock the D makes
    return dv_ftd2xx_mpsse_cmd(ioctl, 0x86, static_cast<unsigned>(divisor), 0);
}

// Set-pins commands that keep SDA still on either side of a clock pulse on the D: after SCL
// falls (the data hold time; SMBus asks for 300 ns) and before it rises (the set-up time, 250 ns
// at 100 kHz). The H's start and stop make their 600 ns from five of these commands, so three
// make 360 ns at the H's pace; the D's MPSSE, running from a master clock five times slower, is
// no quicker.
enum { FT2232D_HOLD = 3, FT2232D_SETUP = 3 };

// The next answer byte of the transfer is made of this many one-bit answers.
static void expect_answer(dv_ftd2xx_ioctl *ioctl, int bits)
{
    if (ioctl->cmd.answers >= 0 && ioctl->cmd.answers < DV_FTD2XX_MAX_ANSWERS)
        ioctl->cmd.answer_bits[ioctl->cmd.answers++] = static_cast<uint8_t>(bits);
}

// One bit on the D: SDA set by the pins' direction while SCL is low, one clock pulse, SDA kept
// until the hold is over. The clock command shifts out a 0, the level the pins' value register
// already holds, so only the direction ever moves SDA, and never at a clock edge. A bit clocked
// in is sampled as SCL falls, at the end of its high time, when the slave's data has long been
// on the line.
static int ft2232d_bit(dv_ftd2xx_ioctl *ioctl, int direction, bool clock_in)
{
    int n = dv_ftd2xx_set_pins(ioctl, direction, FT2232D_SETUP);
    n += clock_in ? dv_ftd2xx_mpsse_cmd(ioctl, 0x26, 0x00, 0) : dv_ftd2xx_mpsse_cmd(ioctl, 0x13, 0x00, 0x00);
    return n + dv_ftd2xx_set_pins(ioctl, direction, FT2232D_HOLD);
}

// Eight bits out, MSB first (1 lets SDA go, 0 pulls it low), then the acknowledge bit in.
static int ft2232d_write_byte(dv_ftd2xx_ioctl *ioctl, uint8_t byte)
{
    int n = 0;
    for (int bit = 7; bit >= 0; --bit)
        n += ft2232d_bit(ioctl, ((byte >> bit) & 1) ? 1 : 3, false);
    n += ft2232d_bit(ioctl, 1, true);
    expect_answer(ioctl, 1);
    return n;
}

// Eight bits in with SDA let go, then our acknowledge: SDA low to ask for more, let go to end.
static int ft2232d_read_byte(dv_ftd2xx_ioctl *ioctl, bool ack)
{
    int n = 0;
    for (int bit = 0; bit < 8; ++bit)
        n += ft2232d_bit(ioctl, 1, true);
    expect_answer(ioctl, 8);
    return n + ft2232d_bit(ioctl, ack ? 3 : 1, false);
}

// The H has 4 KiB of buffer each way; the D's buffer towards the host holds 384 bytes, and
// every bit it clocks in takes a byte of it.
const dv_ftd2xx_chip dv_ftd2xx_ft2232h = {FT_DEVICE_2232H, dv_ftd2xx_write_byte, dv_ftd2xx_read_byte,
                                          ft2232h_bit_clock, 4096, 1};
const dv_ftd2xx_chip dv_ftd2xx_ft2232d = {FT_DEVICE_2232C, ft2232d_write_byte, ft2232d_read_byte,
                                          ft2232d_bit_clock, 384, 8};

const dv_ftd2xx_chip *dv_ftd2xx_chip_of_type(uint32_t ft_type)
{
    static const dv_ftd2xx_chip *const chips[] = {&dv_ftd2xx_ft2232h, &dv_ftd2xx_ft2232d};
    for (const dv_ftd2xx_chip *chip : chips)
        if (chip->ft_type == ft_type)
            return chip;
    return nullptr;
}
