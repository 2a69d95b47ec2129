// The I2C bus on an FT2232D's MPSSE pins, worked out from the command stream alone, from the
// MPSSE command set rather than from the driver: the levels SCL and SDA take at each command and
// clock edge, what a chip on the bus makes of them, and what the MPSSE clocks back in.
#pragma once

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace mpsse_bus {

// A chip on the bus, answering as an SMBus target does: it acknowledges its address and every
// byte written to it (but the one it is told to refuse), and sends its bytes when read.
struct Target {
    uint8_t address = 0x40;        // 7-bit
    bool present = true;           // an absent chip acknowledges nothing
    std::vector<uint8_t> toRead;   // sent in turn when read; 0xFF once they run out
    int refusedByte = -1;          // index of a written data byte it does not acknowledge
    uint8_t highPins = 0xFF;       // what the MPSSE reads on its high byte (the alert lines)
    std::vector<uint8_t> written;  // the data bytes it took, after its address
};

// The FT2232D's MPSSE on the board's I2C wiring: ADBUS0, the clock output, is SCL; ADBUS1 (data
// out) and ADBUS2 (data in) are both SDA. A line is low while its pin is an output at 0 and high
// (pulled up) while it is an input. The D clocks data two-phase only, from a clock that idles at
// the level the pins' value register gives it: a clock command's bit is a rising edge, then a
// falling one. It answers a command it does not know with 0xFA and that command.
class Ft2232dBus {
public:
    static const int NotSeen = INT_MAX;

    Target target;
    // The conversation: "S" start, "Sr" repeated start, "P" stop, each byte in hex followed by
    // the acknowledge that came with it ("A" or "N"), separated by spaces.
    std::string transcript;
    // What is not clean I2C, or not an FT2232D command, each with where it happened.
    std::vector<std::string> faults;
    // Fewest whole commands between SCL falling and the master next moving SDA (the data hold;
    // -1 when SDA moves at the falling edge itself), and between the master moving SDA and SCL
    // next rising (the set-up; 0 when a clock command puts the bit out itself, half a clock
    // period ahead of its rising edge). NotSeen while there was none.
    int fewestHoldCommands = NotSeen;
    int fewestSetupCommands = NotSeen;
    // Most bits a single clock command clocks (each is one pulse on SCL).
    int widestClockCommand = 0;
    // The clock divisor last set, -1 while none: SCL pulses at 12 MHz / ((1 + divisor) x 2).
    long divisor = -1;

    // Runs the commands of one USB write; returns what the MPSSE sends back for them.
    std::vector<uint8_t> play(const std::vector<uint8_t> &commands);

private:
    enum Phase { Idle, Address, Writing, Reading };

    int sclOut() const;
    int sdaOut() const;
    void drive();
    void rise();
    void fall();
    void start();
    void stop();
    void commit(int bit);
    void fault(const std::string &what);
    void word(const std::string &token);
    // One clock command of n pulses; out: the data shifted out, MSB first (null for none),
    // outFalling: it changes on the falling edge (else on the rising one); in: the bits sampled
    // are returned.
    std::vector<int> clock(int n, const uint8_t *out, bool outFalling, bool in);

    // The MPSSE's pins.
    uint8_t value_ = 0, direction_ = 0;
    int clockLevel_ = 0, dataOut_ = 0;
    // The lines and the chip's pull on SDA.
    int scl_ = 1, sda_ = 1, sdaMaster_ = 1, sdaTarget_ = 1;
    // Where things happened: commands are counted over the whole run.
    long command_ = 0, lastFall_ = -1, lastSdaMove_ = -1;
    bool sdaMovedSinceFall_ = false;
    int writeNumber_ = 0;
    size_t offset_ = 0;
    // The bit sampled at the last rising edge, taken at the falling one unless a start or stop
    // came in between.
    bool pending_ = false;
    int pendingBit_ = 1;
    // The conversation.
    bool inTransaction_ = false;
    Phase phase_ = Idle;
    int bits_ = 0;
    uint8_t byte_ = 0;
    bool selected_ = false, reading_ = false, sending_ = false;
    uint8_t sendingByte_ = 0xFF;
    size_t nextToRead_ = 0;
};

} // namespace mpsse_bus
