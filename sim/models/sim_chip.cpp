// Command interpreter and state of one simulated chip.
#include "sim_chip.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace hvnsim {
namespace {

// Looks up each command byte in the profile's table and answers from stored registers, simulated
// telemetry or fault state. transfer() handles process calls, then writes, then reads, where the
// command's Source picks the value. Faults live in an active and a latched bit set, whose union
// feeds the status bytes, the diagnostic word and the alert line. Energy is added up lazily at the
// present power, so accumulate() must run before a write changes the output state or energy
// scaling. Fault values index the effect table, so its rows must keep the enum's order.
struct FaultEffect {
    const char *name;
    uint8_t input, temp, vout, iout, cml, mfr;
    bool pgoodBar;
};

// Status-register bits each condition sets (standard PMBus positions; manufacturer bits
// 0 FET short, 1 timer latched off, 2 circuit breaker, 3 configuration preset, 4/5 AUX warnings).
const FaultEffect kFaults[size_t(Fault::Count)] = {
    {"cb_fault", 0, 0, 0, 0x80, 0, 0x04, false},
    {"comm_fault", 0, 0, 0, 0, 0x02, 0, false},
    {"ot_fault", 0, 0x80, 0, 0, 0, 0, false},
    {"iin_oc_fault", 0x04, 0, 0, 0, 0, 0, false},
    {"vin_ov_fault", 0x80, 0, 0, 0, 0, 0, false},
    {"vin_uv_fault", 0x10, 0, 0, 0, 0, 0, false},
    {"config_preset", 0, 0, 0, 0, 0, 0x08, false},
    {"fet_short", 0, 0, 0, 0, 0, 0x01, false},
    {"timer_latch_off", 0, 0, 0, 0, 0, 0x02, false},
    {"ot_warn", 0, 0x40, 0, 0, 0, 0, false},
    {"pgood_bar", 0, 0, 0, 0, 0, 0, true},
    {"vin_ov_warn", 0x40, 0, 0, 0, 0, 0, false},
    {"vin_uv_warn", 0x20, 0, 0, 0, 0, 0, false},
    {"iin_oc_warn", 0x02, 0, 0, 0x20, 0, 0, false},
    {"pin_op_warn", 0x01, 0, 0, 0, 0, 0, false},
    {"vout_uv_warn", 0, 0, 0x20, 0, 0, 0, false},
    {"aux_ov_warn", 0, 0, 0, 0, 0, 0x10, false},
    {"aux_uv_warn", 0, 0, 0, 0, 0, 0x20, false},
};

// Each fault takes one bit of a 32-bit set, so Fault::Count must not exceed 32.
constexpr uint32_t bit(Fault f) { return 1u << unsigned(f); }

// Puts the same status in the write-phase and read-phase bytes: 0x20 becomes 0x2020.
uint32_t both(uint32_t s) { return s | (s << 8); }

} // namespace

const char *faultName(Fault f) { return kFaults[size_t(f)].name; }

bool faultFromName(const std::string &name, Fault *out)
{
    for (size_t i = 0; i < size_t(Fault::Count); ++i)
        if (name == kFaults[i].name) {
            *out = Fault(i);
            return true;
        }
    return false;
}

ChipModel::ChipModel(const ChipProfile &profile, uint8_t address, bool reversedTexts, uint32_t seed)
    : m_profile(&profile), m_address(address), m_reversed(reversedTexts), m_rng(seed)
{
    m_op.rsense = profile.boardRsense;
    m_op.vaux = profile.boardVaux;
    // -1 marks a code the profile lacks, since 0 is a valid position. The index and the operating
    // point are set before reset(), which already samples telemetry.
    m_index.fill(-1);
    for (size_t i = 0; i < profile.commands.size(); ++i)
        m_index[profile.commands[i].code] = int16_t(i);
    reset(0.0);
}

// Registers and faults are restored before sampling, because the output state, the current range
// and the diagnostic word all depend on them. The user store returns to defaults too; the
// operating point is kept.
void ChipModel::reset(double nowSeconds)
{
    m_regs.fill(0);
    for (const CommandDef &d : m_profile->commands)
        m_regs[d.code] = d.initial;
    m_userStore = m_regs;
    m_active = m_latched = 0;
    m_energyTime = nowSeconds;
    m_energy = m_energyOut = m_samples = 0;
    const TelemetryCodes t = sample(false);
    m_pinPeak = t.pin;
    // The extremes start at the present output voltage; a minimum starting at 0 could not follow a
    // positive rail.
    m_voutMax = m_voutMin = codeFor(Quantity::Vout, realValue(Quantity::Vout));
    m_blackBox = t;
}

void ChipModel::powerCycle(double nowSeconds)
{
    reset(nowSeconds);
    // Latched after the reset, which clears the set, and not active, so clearFaults() removes it.
    // The black box taken inside reset() does not show it.
    m_latched |= bit(Fault::ConfigPreset);
}

const CommandDef *ChipModel::command(uint8_t code) const
{
    const int i = m_index[code];
    return i < 0 ? nullptr : &m_profile->commands[size_t(i)];
}

bool ChipModel::isOn() const
{
    // A monitor only watches its rail; OPERATION is a plain register there.
    return !m_profile->switchesOutput || (m_regs[0x01] & 0x80) != 0;
}

bool ChipModel::highCurrentRange() const
{
    // DEVICE_SETUP hands the current-limit choice to the register or leaves it to the board's
    // pin strap, which selects the lower setting; the chips differ in which bit does what.
    const uint16_t setup = m_regs[0xD9];
    if (m_profile->generation != 1)
        return false;
    // With setup 0x14, Bits2And4 and Bit4 select the high range; with 0x04, only Bit2AndBit4Clear
    // does.
    switch (m_profile->currentSetting) {
    case ChipProfile::CurrentSetting::Bits2And4: return (setup & 0x04) && (setup & 0x10);
    case ChipProfile::CurrentSetting::Bit2AndBit4Clear: return (setup & 0x04) && !(setup & 0x10);
    case ChipProfile::CurrentSetting::Bit4: return (setup & 0x10) != 0;
    }
    return false;
}

// The resistor is in milliohms, so 0.025 V across 1 mOhm gives a factor of 25. A zero or negative
// value on either side falls back to 1, which also avoids dividing by zero.
double ChipModel::senseFactor() const
{
    if (m_profile->senseVolts <= 0.0 || m_op.rsense <= 0.0)
        return 1.0;
    return m_profile->senseVolts / (m_op.rsense / 1000.0);
}

// Turns a real value into a register code, rounded and then clamped to the code range. With an LSB
// of 0.5 and an offset of 1, a value of 11 gives (11 - 1) / 0.5 = 20. Sense scaling applies to
// offset and LSB alike.
int ChipModel::codeFor(Quantity q, double real) const
{
    const Scale &s = (highCurrentRange() ? m_profile->highRange : m_profile->lowRange)[size_t(q)];
    const double f = s.bySense ? senseFactor() : 1.0;
    const double lsb = s.lsb * f;
    // A zero LSB or a value that is not finite gives code 0, ahead of the division and the
    // conversion to int.
    if (lsb == 0.0 || !std::isfinite(real))
        return 0;
    const double c = std::round((real - s.offset * f) / lsb);
    return int(std::max<double>(s.codeMin, std::min<double>(s.codeMax, c)));
}

// The inverse of codeFor() without its clamp: code 20 with LSB 0.5 and offset 1 gives 11 again.
double ChipModel::realFor(Quantity q, int code) const
{
    const Scale &s = (highCurrentRange() ? m_profile->highRange : m_profile->lowRange)[size_t(q)];
    const double f = s.bySense ? senseFactor() : 1.0;
    return s.offset * f + s.lsb * f * code;
}

// Derives each quantity from the operating point. At 48 V in, a 0.5 V drop and 10 A, Pin is 480
// and Pout 47.5 * 10 = 475. Switching off zeroes currents, powers and output voltage, while input
// voltage, temperature and AUX stay.
double ChipModel::realValue(Quantity q) const
{
    const bool on = isOn();
    const double iin = on ? m_op.iload : 0.0;
    const double vout = on ? std::max(0.0, m_op.vin - m_op.voutDrop) : 0.0;
    switch (q) {
    case Quantity::Vin: return m_op.vin;
    case Quantity::Vout: return vout;
    case Quantity::Iin:
    case Quantity::Iout: return iin;
    case Quantity::Pin: return m_op.vin * iin;
    case Quantity::Pout: return vout * iin;
    case Quantity::Temp: return m_op.temp;
    case Quantity::Aux: return m_op.vaux;
    case Quantity::Shunt: return iin * m_op.rsense / 1000.0;   // V across the sense resistor (mOhm)
    default: return 0.0;
    }
}

int ChipModel::noisyCode(Quantity q)
{
    int c = codeFor(q, realValue(q));
    // The offset is counted in codes, evenly spread over both signs. Zero noise draws nothing from
    // the generator, so its sequence does not move.
    if (m_op.noise > 0) {
        std::uniform_int_distribution<int> d(-m_op.noise, m_op.noise);
        const Scale &s = m_profile->lowRange[size_t(q)];
        c = std::max(s.codeMin, std::min(s.codeMax, c + d(m_rng)));
    }
    return c;
}

// A noisy sample also updates the power peak and, when the block's second value is Vout, its
// extremes. Without noise the call leaves the chip unchanged, so snapshots and averages can use it
// freely.
TelemetryCodes ChipModel::sample(bool withNoise)
{
    TelemetryCodes t;
    const Quantity second = Quantity(m_profile->blockSecond);
    auto code = [&](Quantity q) { return withNoise ? noisyCode(q) : codeFor(q, realValue(q)); };
    t.diag = diagnosticWord();
    t.iin = code(Quantity::Iin);
    t.second = code(second);
    t.vin = code(Quantity::Vin);
    t.pin = code(Quantity::Pin);
    t.temp = code(Quantity::Temp);
    if (withNoise) {
        m_pinPeak = std::max(m_pinPeak, t.pin);
        if (second == Quantity::Vout) {
            m_voutMax = std::max(m_voutMax, t.second);
            m_voutMin = std::min(m_voutMin, t.second);
        }
    }
    return t;
}

void ChipModel::accumulate(double nowSeconds)
{
    if (nowSeconds <= m_energyTime)
        return;
    // Only whole sample periods count. With a period of 0.5 s and 1.3 s elapsed, n is 2, the
    // energy time moves on by 1.0 s and the remaining 0.3 s waits for the next call.
    const uint64_t n = uint64_t((nowSeconds - m_energyTime) / m_samplePeriod);
    if (n == 0)
        return;
    m_energyTime += double(n) * m_samplePeriod;
    m_samples += n;
    // A second-generation chip divides each power sample by its energy scaling, 2 to the
    // SAMPLES_FOR_AVG bits 9:8 ("Direct", "Power / 2", "/ 4", "/ 8"), before adding it up;
    // the page multiplies the average back. The first generation adds the code as it is.
    const unsigned shift = m_profile->generation == 2 ? unsigned((m_regs[0xDB] >> 8) & 0x3) : 0u;
    // Negative codes are raised to 0 before the unsigned conversion, which would turn them into
    // huge values. A power code of 1000 with shift 2 adds 250 per sample.
    m_energy += n * (uint64_t(std::max(0, codeFor(Quantity::Pin, realValue(Quantity::Pin)))) >> shift);
    m_energyOut += n * (uint64_t(std::max(0, codeFor(Quantity::Pout, realValue(Quantity::Pout)))) >> shift);
}

void ChipModel::opChanged(double nowSeconds)
{
    // Energy up to now was taken at the old operating point.
    accumulate(nowSeconds);
    // Called for its effect on the peak and extremes; the returned values are not needed.
    sample(true);
}

uint32_t ChipModel::faultBits() const { return m_active | m_latched; }

// Mode 0 removes the fault from both sets. Mode 1 makes it active and latched, so it outlasts
// clearFaults(). Other modes only latch it, so clearFaults() ends it.
void ChipModel::setFault(Fault f, int mode, double nowSeconds)
{
    const uint32_t before = faultBits();
    if (mode == 0) {
        m_active &= ~bit(f);
        m_latched &= ~bit(f);
    } else if (mode == 1) {
        m_active |= bit(f);
        m_latched |= bit(f);
    } else {
        m_latched |= bit(f);
    }
    // True only when a bit appears that was in neither set: 0b01 before and 0b11 after leaves
    // 0b10. Raising a present fault again keeps the old snapshot. Sampling after the update puts
    // the new fault in the snapshot's diagnostic word.
    if (faultBits() & ~before) {
        // The black box keeps the telemetry of the moment the newest fault came.
        m_blackBox = sample(false);
    }
    (void)nowSeconds;
}

void ChipModel::clearFaults()
{
    // Faults still active keep showing through faultBits(), and the black box keeps its snapshot.
    m_latched = 0;
}

uint16_t ChipModel::diagnosticWord() const
{
    uint16_t w = 0;
    const uint32_t bits = faultBits();
    for (size_t i = 0; i < size_t(Fault::Count); ++i) {
        // The profile maps a fault to its bit in the word: a diagBit of 9 sets 0x0200. A negative
        // entry means this model does not report that fault here.
        const int b = m_profile->diagBit[i];
        if (b >= 0 && (bits & (1u << i)))
            w |= uint16_t(1u << b);
    }
    if (m_profile->switchesOutput && !isOn())
        w |= 1u << 6;
    return w;
}

bool ChipModel::alertAsserted() const
{
    // Every diagnostic condition pulls SMBALERT low unless ALERT_MASK masks its bit;
    // "device off" is a state, not an alert.
    uint16_t mask = 0;
    if (hasCommand(0xD8))
        mask = m_regs[0xD8];
    // A word of 0x0240 loses the off bit and leaves 0x0200, which asserts the alert unless the
    // mask has that bit too.
    const uint16_t w = diagnosticWord() & uint16_t(~(1u << 6));
    return (w & uint16_t(~mask)) != 0;
}

// Input voltage faults count only while active, so their latched traces do not hold the line low;
// a latched PgoodBar does, until it is cleared.
bool ChipModel::powerGood() const
{
    const uint32_t bad = bit(Fault::PgoodBar) | bit(Fault::VinUvFault) | bit(Fault::VinOvFault);
    return isOn() && (m_active & bad) == 0 && (m_latched & bit(Fault::PgoodBar)) == 0;
}

// Generates one getter per status byte: it ORs that byte's column of the fault table over all
// present faults, then drops bits the profile does not support. vin_uv_fault and vin_uv_warn
// together give 0x10 | 0x20 = 0x30 in statusInput().
#define HVNSIM_STATUS(fn, field, mask)                                        \
    uint8_t ChipModel::fn() const                                             \
    {                                                                         \
        uint8_t v = 0;                                                        \
        const uint32_t bits = faultBits();                                    \
        for (size_t i = 0; i < size_t(Fault::Count); ++i)                     \
            if (bits & (1u << i))                                             \
                v |= kFaults[i].field;                                        \
        return v & m_profile->mask;                                           \
    }
HVNSIM_STATUS(statusInput, input, supportedInput)
HVNSIM_STATUS(statusTemp, temp, supportedTemp)
HVNSIM_STATUS(statusVout, vout, supportedVout)
HVNSIM_STATUS(statusIout, iout, supportedIout)
HVNSIM_STATUS(statusCml, cml, supportedCml)
HVNSIM_STATUS(statusMfr, mfr, supportedMfr)
#undef HVNSIM_STATUS

uint16_t ChipModel::statusWord() const
{
    uint16_t w = 0;
    // The summary is built from the masked bytes, so a condition the model does not report in its
    // own byte does not show up through that byte here.
    const uint8_t in = statusInput(), tmp = statusTemp(), vo = statusVout(), io = statusIout(),
                  cml = statusCml(), mfr = statusMfr();
    if (!isOn()) w |= 0x0040;
    if (io & 0x80) w |= 0x0010;
    if (in & 0x10) w |= 0x0008;
    if (tmp) w |= 0x0004;
    if (cml) w |= 0x0002;
    if (vo) w |= 0x8000;
    if (io) w |= 0x4000;
    if (in) w |= 0x2000;
    if (mfr) w |= 0x1000;
    if (!powerGood()) w |= 0x0800;
    if (faultBits() & bit(Fault::FetShort)) w |= 0x0100;   // second generation: FET fail
    // Masking comes before the last test, so that test sees only supported bits. With vin_ov_warn
    // alone on a running chip, 0x2000 has no named lower bit and becomes 0x2001.
    w &= m_profile->supportedWord;
    // NONE_OF_THE_ABOVE: something in the upper byte that the lower byte does not name.
    if ((w & 0xFF00) && !(w & 0x00FE))
        w |= 0x0001;
    return w;
}

// Sets a register whatever its bus access, so it can also change what a Constant source returns. A
// code outside the profile is refused.
bool ChipModel::poke(uint8_t code, uint16_t value)
{
    if (!hasCommand(code))
        return false;
    m_regs[code] = value;
    return true;
}

// Gives the stored register, not the telemetry or status a bus read would compute. An unknown code
// leaves *value untouched.
bool ChipModel::peek(uint8_t code, uint16_t *value) const
{
    if (!hasCommand(code))
        return false;
    *value = registerValue(code);
    return true;
}

uint16_t ChipModel::registerValue(uint8_t code) const { return m_regs[code]; }

void ChipModel::appendWord(std::vector<uint8_t> &out, int code) const
{
    // The low byte goes first: -2 becomes 0xFFFE and is sent as FE FF.
    const uint16_t w = uint16_t(code);   // signed codes travel as two's complement
    out.push_back(uint8_t(w & 0xFF));
    out.push_back(uint8_t(w >> 8));
}

void ChipModel::appendBlock(std::vector<uint8_t> &out, const TelemetryCodes &t) const
{
    // The count covers the six words but not itself, so the reply is 13 bytes long.
    out.push_back(12);
    appendWord(out, t.diag);
    appendWord(out, t.iin);
    appendWord(out, t.second);
    appendWord(out, t.vin);
    appendWord(out, t.pin);
    appendWord(out, t.temp);
}

void ChipModel::appendText(std::vector<uint8_t> &out, std::string text) const
{
    // Some silicon revisions send their identification texts byte-reversed.
    if (m_reversed)
        std::reverse(text.begin(), text.end());
    // The length byte comes first in both orders: "A0" is sent as 2, '0', 'A' when reversed.
    out.push_back(uint8_t(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

uint32_t ChipModel::transfer(const uint8_t *w, size_t wlen, bool readRequested, std::vector<uint8_t> &reply,
                             double nowSeconds)
{
    reply.clear();
    if (wlen == 0) {
        // Address only: the probe, or a read without a command that this chip has no answer for.
        return readRequested ? (I2C_DATA_NACK << 8) : I2C_OK;
    }
    const CommandDef *d = command(w[0]);
    if (!d) {
        return readRequested ? both(I2C_DATA_NACK) : I2C_DATA_NACK;
    }
    const size_t data = wlen - 1;

    if (d->access == Access::Process) {
        // COEFFICIENTS: [count 2, command, read/write] then a 5-byte block back.
        if (wlen != 4 || w[1] != 2)
            return readRequested ? both(I2C_DATA_NACK) : I2C_DATA_NACK;
        // The target is checked before the direction, so a write alone also fails for a command
        // without coefficients; m of 0 marks a quantity that has none.
        const CommandDef *target = command(w[2]);
        if (!target || target->quantity == Quantity::None || m_profile->direct[size_t(target->quantity)].m == 0)
            return readRequested ? both(I2C_DATA_NACK) : I2C_DATA_NACK;
        if (!readRequested)
            return I2C_OK;
        const Direct c = m_profile->direct[size_t(target->quantity)];
        // Signed values are split low byte first in two's complement: b = -2 is sent as FE FF, and
        // R = -1 as FF.
        reply = {5, uint8_t(uint16_t(c.m) & 0xFF), uint8_t(uint16_t(c.m) >> 8), uint8_t(uint16_t(c.b) & 0xFF),
                 uint8_t(uint16_t(c.b) >> 8), uint8_t(c.R)};
        return I2C_OK;
    }

    if (!readRequested) {
        if (data == 0) {
            if (d->access != Access::Send)
                return I2C_OK;   // only sets the command pointer
            switch (d->source) {
            case Source::ClearFaults: clearFaults(); break;
            // The peak restarts from the present power without noise, not from 0.
            case Source::ClearPinPeak: m_pinPeak = sample(false).pin; break;
            case Source::StoreUser: m_userStore = m_regs; break;
            case Source::RestoreUser:
                // Restores just the writable registers; constants and read-only values keep what
                // they hold.
                for (const CommandDef &c : m_profile->commands)
                    if (c.source == Source::Register && (c.access == Access::RwByte || c.access == Access::RwWord))
                        m_regs[c.code] = m_userStore[c.code];
                break;
            default: break;
            }
            return I2C_OK;
        }
        // The length must fit exactly: one byte for a word register is refused and the register is
        // left alone. Commands that cannot be written get 0 and are refused too.
        const size_t want = d->access == Access::RwByte ? 1 : d->access == Access::RwWord ? 2 : 0;
        if (want == 0 || data != want)
            return I2C_DATA_NACK;
        uint16_t v = w[1];
        // The low byte arrives first: 34 12 gives 0x1234.
        if (want == 2)
            v = uint16_t(w[1] | (w[2] << 8));
        // XOR finds a change of the on bit, so rewriting the same state adds nothing up. This must
        // come before the store, because accumulate() reads the registers for output state and
        // scaling.
        if (d->code == 0x01 && ((v ^ m_regs[0x01]) & 0x80))
            accumulate(nowSeconds);   // energy so far was taken with the old output state
        if (d->code == 0xDB && m_profile->generation == 2 && ((v ^ m_regs[0xDB]) & 0x0300))
            accumulate(nowSeconds);   // and with the old energy scaling
        m_regs[d->code] = v;
        return I2C_OK;
    }

    // Data bytes ahead of a read fail both phases. A send command is accepted as a command, so
    // only the read address is refused.
    if (data != 0 || d->access == Access::Send)
        return data != 0 ? both(I2C_DATA_NACK) : (I2C_SLA_NACK << 8);

    switch (d->source) {
    case Source::Register:
    case Source::Constant:
        if (d->access == Access::ReadByte || d->access == Access::RwByte)
            reply.push_back(uint8_t(m_regs[d->code] & 0xFF));
        else
            appendWord(reply, m_regs[d->code]);
        break;
    // Each read draws fresh noise, whereas the Average source returns the same code while the
    // operating point, range and output state hold.
    case Source::Telemetry: appendWord(reply, noisyCode(d->quantity)); break;
    case Source::Average: appendWord(reply, codeFor(d->quantity, realValue(d->quantity))); break;
    case Source::PinPeak:
        // Sampling first lets the present value count towards the peak about to be returned; the
        // Vout extremes work the same way.
        sample(true);
        appendWord(reply, m_pinPeak);
        break;
    case Source::VoutMax:
        sample(true);
        appendWord(reply, m_voutMax);
        break;
    case Source::VoutMin:
        sample(true);
        appendWord(reply, m_voutMin);
        break;
    case Source::Diagnostic: appendWord(reply, diagnosticWord()); break;
    case Source::StatusByte: reply.push_back(uint8_t(statusWord() & 0xFF)); break;
    case Source::StatusWord: appendWord(reply, statusWord()); break;
    case Source::StatusVout: reply.push_back(statusVout()); break;
    case Source::StatusIout: reply.push_back(statusIout()); break;
    case Source::StatusInput: reply.push_back(statusInput()); break;
    case Source::StatusTemp: reply.push_back(statusTemp()); break;
    case Source::StatusCml: reply.push_back(statusCml()); break;
    case Source::StatusMfr: reply.push_back(statusMfr()); break;
    case Source::TelemetryBlock: appendBlock(reply, sample(true)); break;
    case Source::AverageBlock: appendBlock(reply, sample(false)); break;
    case Source::BlackBox: appendBlock(reply, m_blackBox); break;
    case Source::Ein:
    case Source::Eout: {
        accumulate(nowSeconds);
        // The accumulator rolls over after 0x7FFF, as PMBus defines READ_EIN; the rollover
        // count wraps after 255 and the sample count after 24 bits.
        const uint64_t e = d->source == Source::Ein ? m_energy : m_energyOut;
        // An energy of 0x12345 is sent as 45 23 02: the lower 15 bits are 0x2345 and the rollover
        // count is 2. Energy and sample count come from the same accumulate() call, so dividing
        // their differences gives a consistent average.
        reply = {6, uint8_t(e & 0xFF), uint8_t((e >> 8) & 0x7F), uint8_t((e >> 15) & 0xFF),
                 uint8_t(m_samples & 0xFF), uint8_t((m_samples >> 8) & 0xFF), uint8_t((m_samples >> 16) & 0xFF)};
        break;
    }
    case Source::MfrId: appendText(reply, "KRB"); break;
    case Source::MfrModel: appendText(reply, m_profile->model); break;
    case Source::MfrRevision: appendText(reply, "A0"); break;
    // Sources with no readable value, such as the clear and store actions, end here.
    default: return both(I2C_DATA_NACK);
    }
    return I2C_OK;
}

} // namespace hvnsim
