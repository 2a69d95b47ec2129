// Behavioural models of the PMBus chips the simulator and the stand-in Aardvark library serve.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace hvnsim {

// I2C status codes as the Aardvark API reports them; the virtual adapter passes them on unchanged.
enum I2cStatus : uint32_t {
    I2C_OK = 0,
    I2C_BUS_ERROR = 1,
    I2C_SLA_ACK = 2,
    I2C_SLA_NACK = 3,
    I2C_DATA_NACK = 4,
    I2C_ARB_LOST = 5,
    I2C_BUS_LOCKED = 6,
    I2C_LAST_DATA_ACK = 7,
};

// Measured quantities; each command that carries a DIRECT value names one.
enum class Quantity : uint8_t {
    None,
    Vin,
    Vout,
    Iin,
    Pin,
    Temp,
    Aux,
    Iout,
    Pout,
    Shunt,
    Gain,
    Count
};

// How a command moves on the bus.
enum class Access : uint8_t {
    Send,      // command byte alone
    ReadByte,
    RwByte,
    ReadWord,
    RwWord,
    BlockRead, // byte count first
    Process,   // block write then block read (COEFFICIENTS)
};

// Where a command's answer comes from.
enum class Source : uint8_t {
    Register,     // a stored register that keeps what is written
    Constant,     // a fixed value
    Telemetry,    // immediate reading of the command's quantity
    Average,      // averaged reading of the command's quantity
    PinPeak,
    Diagnostic,
    StatusByte,
    StatusWord,
    StatusVout,
    StatusIout,
    StatusInput,
    StatusTemp,
    StatusCml,
    StatusMfr,
    TelemetryBlock,
    AverageBlock,
    BlackBox,
    Ein,
    Eout,
    MfrId,
    MfrModel,
    MfrRevision,
    Coefficients,
    ClearFaults,
    ClearPinPeak,
    StoreUser,
    RestoreUser,
    StoreDefault,
    VoutMax,
    VoutMin,
};

struct CommandDef {
    uint8_t code;
    Access access;
    Source source;
    Quantity quantity;
    uint16_t initial; // power-up value of a register or the constant
};

// real = offset * f + lsb * f * code, where f is the sense factor for current and power
// of the first generation (their codes scale with the sense resistor) and 1 otherwise.
struct Scale {
    double offset = 0.0;
    double lsb = 1.0;
    bool bySense = false;
    int codeMin = 0;
    int codeMax = 4095;
};

// DIRECT coefficients a second-generation chip reports through COEFFICIENTS.
struct Direct {
    int16_t m = 0;
    int16_t b = 0;
    int8_t R = 0;
};

// Named fault and warning conditions a test can raise.
enum class Fault : uint8_t {
    CircuitBreaker,
    Communication,
    OtFault,
    IinOcFault,
    VinOvFault,
    VinUvFault,
    ConfigPreset,
    FetShort,
    TimerLatchOff,
    OtWarn,
    PgoodBar,
    VinOvWarn,
    VinUvWarn,
    IinOcWarn,
    PinOpWarn,
    VoutUvWarn,
    AuxOvWarn,
    AuxUvWarn,
    Count
};

const char *faultName(Fault f);
bool faultFromName(const std::string &name, Fault *out);

struct ChipProfile {
    const char *model;
    int generation;                   // 1 or 2
    std::vector<CommandDef> commands; // every command the chip answers; the rest is NACKed
    std::array<Scale, size_t(Quantity::Count)> lowRange{};  // first generation: current setting low
    std::array<Scale, size_t(Quantity::Count)> highRange{}; // and high; equal on the second generation
    std::array<Direct, size_t(Quantity::Count)> direct{};   // second generation only
    std::array<int8_t, size_t(Fault::Count)> diagBit{};     // diagnostic-word bit per fault, -1 none
    uint8_t blockSecond;              // quantity code of the block's second word (VOUT or AUX)
    uint8_t supportedInput, supportedTemp, supportedVout, supportedIout, supportedCml, supportedMfr;
    uint16_t supportedWord;
    double senseVolts;                // the sense-resistor drop the first-generation current scale stands for
    bool switchesOutput;              // OPERATION turns a pass FET off (not on the monitors)
    // How DEVICE_SETUP picks the first generation's current setting. Bits2And4: bit 2 hands the
    // choice to the register and bit 4 picks the upper setting; with bit 2 clear the board's
    // pin strap picks the lower one. Bit2AndBit4Clear: the same, but the upper setting is the
    // register's first choice (bit 4 clear), as on the chips that list it first. Bit4: bit 4
    // alone picks the upper setting.
    enum class CurrentSetting { Bits2And4, Bit2AndBit4Clear, Bit4 };
    CurrentSetting currentSetting = CurrentSetting::Bits2And4;
    // The evaluation board around the chip: the sense resistor its page proposes when the
    // chip is placed (so a load set here reads back as itself) and the auxiliary input's
    // voltage at the pin, inside the chip's own range.
    double boardRsense = 1.0;         // milliohm
    double boardVaux = 0.8;           // V
};

const std::vector<ChipProfile> &chipProfiles();
const ChipProfile *findProfile(const std::string &model);

struct OperatingPoint {
    double vin = 12.0;      // V
    double iload = 5.0;     // A, load current while the output is on
    double rsense = 1.0;    // milliohm
    double temp = 35.0;     // degree C
    double vaux = 0.8;      // V at the auxiliary pin
    double voutDrop = 0.0;  // V lost across the pass FET while on
    int noise = 1;          // codes of noise added to immediate readings (+-)
};

struct TelemetryCodes {
    uint16_t diag = 0;
    int iin = 0, second = 0, vin = 0, pin = 0, temp = 0;
};

// One chip on the bus: registers, faults, telemetry and the command interpreter.
class ChipModel {
public:
    ChipModel(const ChipProfile &profile, uint8_t address, bool reversedTexts, uint32_t seed);

    const ChipProfile &profile() const { return *m_profile; }
    uint8_t address() const { return m_address; }
    bool reversedTexts() const { return m_reversed; }

    // A write (readRequested false) or a write-then-read. Returns the packed status
    // (write phase bits 0-7, read phase bits 8-15) and fills reply for a read.
    uint32_t transfer(const uint8_t *w, size_t wlen, bool readRequested, std::vector<uint8_t> &reply,
                      double nowSeconds);

    // Test controls.
    OperatingPoint &op() { return m_op; }
    void opChanged(double nowSeconds);
    void setFault(Fault f, int mode, double nowSeconds); // 0 off, 1 active, 2 latch once
    void clearFaults();
    bool alertAsserted() const;   // SMBALERT pulled low
    bool powerGood() const;
    bool isOn() const;
    bool hasCommand(uint8_t code) const { return m_index[code] >= 0; }
    const CommandDef *command(uint8_t code) const;
    bool poke(uint8_t code, uint16_t value);
    bool peek(uint8_t code, uint16_t *value) const;
    void reset(double nowSeconds);
    // A power cycle: the power-up state, and the configuration preset a power-on reset latches
    // (diagnostic bit 7, until CLEAR_FAULTS), as the real chips report that they loaded their
    // defaults.
    void powerCycle(double nowSeconds);

    // Code a real value takes for the command's quantity (no noise), and the reverse;
    // tests use them to check the chip against the program's conversions.
    int codeFor(Quantity q, double real) const;
    double realFor(Quantity q, int code) const;
    double senseFactor() const;
    bool highCurrentRange() const;

    uint16_t diagnosticWord() const;
    uint8_t statusInput() const;
    uint8_t statusTemp() const;
    uint8_t statusVout() const;
    uint8_t statusIout() const;
    uint8_t statusCml() const;
    uint8_t statusMfr() const;
    uint16_t statusWord() const;
    TelemetryCodes sample(bool withNoise);

private:
    double realValue(Quantity q) const;
    int noisyCode(Quantity q);
    uint16_t registerValue(uint8_t code) const;
    void appendWord(std::vector<uint8_t> &out, int code) const;
    void appendBlock(std::vector<uint8_t> &out, const TelemetryCodes &t) const;
    void appendText(std::vector<uint8_t> &out, std::string text) const;
    void accumulate(double nowSeconds);
    uint32_t faultBits() const;

    const ChipProfile *m_profile;
    uint8_t m_address;
    bool m_reversed;
    std::array<int16_t, 256> m_index;
    std::array<uint16_t, 256> m_regs{};
    std::array<uint16_t, 256> m_userStore{};
    OperatingPoint m_op;
    uint32_t m_active = 0;   // conditions present now
    uint32_t m_latched = 0;  // conditions seen since the last CLEAR_FAULTS
    int m_pinPeak = 0;
    int m_voutMax = 0, m_voutMin = 0;
    TelemetryCodes m_blackBox;
    std::mt19937 m_rng;
    // Input energy: whole samples of the power code since power-up.
    double m_energyTime = 0.0;
    uint64_t m_energy = 0;
    uint64_t m_energyOut = 0;
    uint64_t m_samples = 0;
    double m_samplePeriod = 0.001;
};

} // namespace hvnsim
