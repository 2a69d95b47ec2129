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
