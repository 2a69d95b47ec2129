// The I2C bus on an FT2232D's MPSSE pins, from the MPSSE command set.
#include "MpsseBus.h"

#include <cstdio>

namespace mpsse_bus {

namespace {

// Commands only the FT2232H has: the divide-by-5 switch, three-phase and adaptive clocking,
// clocks without data, drive-only-zero.
bool onlyOnTheH(uint8_t command)
{
    return (command >= 0x8A && command <= 0x8F) || (command >= 0x94 && command <= 0x97) ||
           (command >= 0x9C && command <= 0x9E);
}

std::string hex(unsigned value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02X", value & 0xFFu);
    return text;
}

} // namespace

int Ft2232dBus::sclOut() const { return (direction_ & 1) ? clockLevel_ : 1; }

int Ft2232dBus::sdaOut() const { return (direction_ & 2) ? dataOut_ : 1; }

void Ft2232dBus::fault(const std::string &what)
{
    faults.push_back("write " + std::to_string(writeNumber_) + ", byte " + std::to_string(offset_) + ": " + what);
}

void Ft2232dBus::word(const std::string &token)
{
    if (!transcript.empty())
        transcript += ' ';
    transcript += token;
}

// Brings the lines to what the pins now drive. SDA moving while SCL stays high is a start or a
// stop; SDA moving while SCL is low is data, timed against the clock edges around it.
void Ft2232dBus::drive()
{
    const int scl = sclOut();
    const int sdaMaster = sdaOut();
    const bool sclMoves = scl != scl_;
    if (sdaMaster != sdaMaster_) {
        if (sclMoves) {
            fault("SCL and SDA move at once");
        } else if (scl_ == 0 && lastFall_ >= 0) {
            const int hold = static_cast<int>(command_ - lastFall_ - 1);
            if (hold < fewestHoldCommands)
                fewestHoldCommands = hold;
            if (hold < 0)
                fault("SDA moves as SCL falls");
        }
        sdaMaster_ = sdaMaster;
        lastSdaMove_ = command_;
        sdaMovedSinceFall_ = true;
    }
    const int sda = sdaMaster_ & sdaTarget_;
    if (sda != sda_ && scl_ == 1 && !sclMoves) {
        sda_ = sda;
        if (sda)
            stop();
        else
            start();
    }
    sda_ = sda;
    if (sclMoves) {
        scl_ = scl;
        if (scl)
            rise();
        else
            fall();
    }
}

void Ft2232dBus::rise()
{
    if (sdaMovedSinceFall_) {
        const int setup = lastSdaMove_ == command_ ? 0 : static_cast<int>(command_ - lastSdaMove_ - 1);
        if (setup < fewestSetupCommands)
            fewestSetupCommands = setup;
    }
    sdaMovedSinceFall_ = false;
    pending_ = true;
    pendingBit_ = sda_;
}

void Ft2232dBus::fall()
{
    lastFall_ = command_;
    sdaMovedSinceFall_ = false;
    if (pending_) {
        pending_ = false;
        commit(pendingBit_);
    }
    // The chip answers while SCL is low.
    sda_ = sdaMaster_ & sdaTarget_;
}

void Ft2232dBus::start()
{
    if (inTransaction_ && bits_ != 0)
        fault("a start after " + std::to_string(bits_) + " bits of a byte");
    word(inTransaction_ ? "Sr" : "S");
    inTransaction_ = true;
    phase_ = Address;
    bits_ = 0;
    byte_ = 0;
    selected_ = reading_ = sending_ = false;
    sdaTarget_ = 1;
    pending_ = false;
}

void Ft2232dBus::stop()
{
    if (inTransaction_ && bits_ != 0)
        fault("a stop after " + std::to_string(bits_) + " bits of a byte");
    word("P");
    inTransaction_ = false;
    phase_ = Idle;
    bits_ = 0;
    selected_ = reading_ = sending_ = false;
    sdaTarget_ = 1;
    pending_ = false;
}

// A bit the bus has taken: SCL fell after it without a start or stop in between.
void Ft2232dBus::commit(int bit)
{
    if (!inTransaction_) {
        fault("a clock pulse outside a transaction");
        return;
    }
    if (bits_ < 8) {
        byte_ = static_cast<uint8_t>(byte_ << 1 | bit);
        ++bits_;
        if (bits_ < 8) {
            if (sending_)
                sdaTarget_ = (sendingByte_ >> (7 - bits_)) & 1;
            return;
        }
        // The byte is in: the chip acknowledges it, or lets go for the master's acknowledge.
        switch (phase_) {
        case Address:
            reading_ = byte_ & 1;
            selected_ = target.present && (byte_ >> 1) == target.address;
            sdaTarget_ = selected_ ? 0 : 1;
            break;
        case Writing:
            if (selected_) {
                const int index = static_cast<int>(target.written.size());
                target.written.push_back(byte_);
                sdaTarget_ = index == target.refusedByte ? 1 : 0;
            }
            break;
        case Reading:
        case Idle:
            sdaTarget_ = 1;
            break;
        }
        return;
    }
    // The acknowledge bit.
    word(hex(byte_));
    word(bit ? "N" : "A");
    bits_ = 0;
    byte_ = 0;
    sdaTarget_ = 1;
    if (phase_ == Address)
        phase_ = reading_ ? Reading : Writing;
    // After its read address, and after each byte the master acknowledges, the chip sends.
    sending_ = phase_ == Reading && selected_ && bit == 0;
    if (sending_) {
        sendingByte_ = nextToRead_ < target.toRead.size() ? target.toRead[nextToRead_++] : 0xFF;
        sdaTarget_ = (sendingByte_ >> 7) & 1;
    }
}

std::vector<int> Ft2232dBus::clock(int n, const uint8_t *out, bool outFalling, bool in)
{
    if (n > widestClockCommand)
        widestClockCommand = n;
    if (value_ & 1)
        fault("the clock idles high");
    if (!(direction_ & 1))
        fault("a clock command while SCL is not driven");
    const auto outBit = [out](int i) { return (out[i / 8] >> (7 - i % 8)) & 1; };
    std::vector<int> sampled;
    for (int i = 0; i < n; ++i) {
        // Data out on the falling edge: the first bit goes out as the command starts, half a
        // period ahead of the first rising edge; each next one at a falling edge.
        if (out && outFalling && i == 0) {
            dataOut_ = outBit(0);
            drive();
        }
        clockLevel_ = 1;
        if (out && !outFalling)
            dataOut_ = outBit(i);
        drive();
        // Nothing moves SDA between the two edges of one pulse here, so the bit is the same
        // whether sampled at the rising edge or at the falling one (before the chip sees it).
        const int sample = sda_;
        clockLevel_ = 0;
        drive();
        if (in)
            sampled.push_back(sample);
        if (out && outFalling && i + 1 < n) {
            dataOut_ = outBit(i + 1);
            drive();
        }
    }
    return sampled;
}

std::vector<uint8_t> Ft2232dBus::play(const std::vector<uint8_t> &commands)
{
    ++writeNumber_;
    std::vector<uint8_t> answer;
    size_t i = 0;
    const auto has = [&](size_t n) {
        if (i + n <= commands.size())
            return true;
        fault("a command cut short");
        return false;
    };
    const auto length = [&]() { return static_cast<size_t>(commands[i + 1] | commands[i + 2] << 8) + 1; };
    while (i < commands.size()) {
        offset_ = i;
        ++command_;
        const uint8_t op = commands[i];
        switch (op) {
        case 0x80:  // low byte: value, direction
            if (!has(3))
                return answer;
            value_ = commands[i + 1];
            direction_ = commands[i + 2];
            clockLevel_ = value_ & 1;
            dataOut_ = (value_ >> 1) & 1;
            drive();
            i += 3;
            break;
        case 0x82:  // high byte: no bus line on it
            if (!has(3))
                return answer;
            i += 3;
            break;
        case 0x81:  // read the low byte: SCL, and SDA on both data pins
            answer.push_back(static_cast<uint8_t>(0xF8 | scl_ | sda_ << 1 | sda_ << 2));
            i += 1;
            break;
        case 0x83:
            answer.push_back(target.highPins);
            i += 1;
            break;
        case 0x85:  // loopback off
        case 0x87:  // send immediate
            i += 1;
            break;
        case 0x86:
            if (!has(3))
                return answer;
            divisor = commands[i + 1] | commands[i + 2] << 8;
            i += 3;
            break;
        case 0x12:    // bits out, +ve edge
        case 0x13: {  // bits out, -ve edge
            if (!has(3))
                return answer;
            clock(commands[i + 1] % 8 + 1, &commands[i + 2], op == 0x13, false);
            i += 3;
            break;
        }
        case 0x10:    // bytes out, +ve edge
        case 0x11: {  // bytes out, -ve edge
            if (!has(3) || !has(3 + length()))
                return answer;
            clock(static_cast<int>(8 * length()), &commands[i + 3], op == 0x11, false);
            i += 3 + length();
            break;
        }
        case 0x22:    // bits in, +ve edge
        case 0x26: {  // bits in, -ve edge
            if (!has(2))
                return answer;
            uint8_t byte = 0;
            for (int bit : clock(commands[i + 1] % 8 + 1, nullptr, false, true))
                byte = static_cast<uint8_t>(byte << 1 | bit);
            answer.push_back(byte);
            i += 2;
            break;
        }
        case 0x20:    // bytes in, +ve edge
        case 0x24: {  // bytes in, -ve edge
            if (!has(3))
                return answer;
            const std::vector<int> bits = clock(static_cast<int>(8 * length()), nullptr, false, true);
            for (size_t b = 0; b + 8 <= bits.size(); b += 8) {
                uint8_t byte = 0;
                for (size_t k = 0; k < 8; ++k)
                    byte = static_cast<uint8_t>(byte << 1 | bits[b + k]);
                answer.push_back(byte);
            }
            i += 3;
            break;
        }
        default:
            if (onlyOnTheH(op)) {
                fault("0x" + hex(op) + " is not an FT2232D command");
                answer.push_back(0xFA);
                answer.push_back(op);
                i += 1;
                break;
            }
            fault("0x" + hex(op) + " is not modelled");
            return answer;
        }
    }
    return answer;
}

} // namespace mpsse_bus
