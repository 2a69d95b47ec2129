// The chip table: which commands each model answers and how its codes scale.
#include "sim_chip.h"

#include <cmath>

namespace hvnsim {
namespace {

using A = Access;
using S = Source;
using Q = Quantity;

// Builds the constant table from which a simulated chip takes its commands, code scales,
// diagnostic bits and board values. buildProfiles starts each model from a generation-wide
// constructor, hotSwap or secondGen, feeds it a command list and its scales, and then overrides
// what differs on that model. The monitors are made as hot-swap chips first and lose the switching
// parts afterwards. The table is built on the first call of chipProfiles and is read-only from
// then on, so pointers from findProfile stay valid. Scales and command lists are indexed through
// the enums, so both must agree on Quantity.
constexpr size_t qi(Q q) { return size_t(q); }
constexpr size_t fi(Fault f) { return size_t(f); }

// Commands every chip of both generations answers.
std::vector<CommandDef> commonCommands()
{
    // Limits are stored as raw codes, so the same initial value means a different voltage on each
    // scale: 0x0E00 is 3584 codes, about 16.3 V on the QP7140 and 78.5 V on the QP7240. Lists
    // built on this one append to it, so a code that stands here must be changed in place and not
    // added again.
    return {
        {0x01, A::RwByte, S::Register, Q::None, 0x80},        // OPERATION, on
        {0x03, A::Send, S::ClearFaults, Q::None, 0},
        {0x19, A::ReadByte, S::Constant, Q::None, 0x30},      // CAPABILITY: 400 kHz, SMBALERT
        {0x4F, A::RwWord, S::Register, Q::Temp, 0},           // OT_FAULT_LIMIT (initial set per chip)
        {0x51, A::RwWord, S::Register, Q::Temp, 0},           // OT_WARN_LIMIT
        {0x57, A::RwWord, S::Register, Q::Vin, 0x0E00},       // VIN_OV_WARN_LIMIT
        {0x58, A::RwWord, S::Register, Q::Vin, 0x0200},       // VIN_UV_WARN_LIMIT
        {0x78, A::ReadByte, S::StatusByte, Q::None, 0},
        {0x79, A::ReadWord, S::StatusWord, Q::None, 0},
        {0x7C, A::ReadByte, S::StatusInput, Q::None, 0},
        {0x7D, A::ReadByte, S::StatusTemp, Q::None, 0},
        {0x7E, A::ReadByte, S::StatusCml, Q::None, 0},
        {0x80, A::ReadByte, S::StatusMfr, Q::None, 0},
        {0x88, A::ReadWord, S::Telemetry, Q::Vin, 0},
        {0x8D, A::ReadWord, S::Telemetry, Q::Temp, 0},
        {0x98, A::ReadByte, S::Constant, Q::None, 0x22},      // PMBUS_REVISION 1.2
        {0x99, A::BlockRead, S::MfrId, Q::None, 0},
        {0x9A, A::BlockRead, S::MfrModel, Q::None, 0},
        {0x9B, A::BlockRead, S::MfrRevision, Q::None, 0},
        {0xD0, A::ReadWord, S::Telemetry, Q::Aux, 0},         // READ_AUX
        {0xD1, A::ReadWord, S::Telemetry, Q::Iin, 0},         // MFR_READ_IIN
        {0xD2, A::ReadWord, S::Telemetry, Q::Pin, 0},         // MFR_READ_PIN
        {0xD3, A::RwWord, S::Register, Q::Iin, 0x0FFF},       // MFR_IIN_OC_WARN_LIMIT
        {0xD5, A::ReadWord, S::PinPeak, Q::Pin, 0},           // READ_PIN_PEAK
        {0xD6, A::Send, S::ClearPinPeak, Q::None, 0},         // CLEAR_PIN_PEAK
        {0xD8, A::RwWord, S::Register, Q::None, 0x0000},      // ALERT_MASK
        {0xD9, A::RwByte, S::Register, Q::None, 0x00},        // DEVICE_SETUP
        {0xDA, A::BlockRead, S::TelemetryBlock, Q::None, 0},  // BLOCK_READ
        {0xDC, A::ReadWord, S::Average, Q::Vin, 0},           // READ_AVG_VIN
        {0xDE, A::ReadWord, S::Average, Q::Iin, 0},           // READ_AVG_IIN
        {0xDF, A::ReadWord, S::Average, Q::Pin, 0},           // READ_AVG_PIN
        {0xE0, A::BlockRead, S::BlackBox, Q::None, 0},        // BLACK_BOX_READ
        {0xE1, A::ReadWord, S::Diagnostic, Q::None, 0},       // READ_DIAGNOSTIC_WORD
        {0xE2, A::BlockRead, S::AverageBlock, Q::None, 0},    // AVG_BLOCK_READ
    };
}

// The two flags exclude each other in practice: each adds command 0xDD, once as average output
// voltage and once as average auxiliary voltage, and a code should appear once in a list. A chip
// with hasVout false has no output-voltage commands at all and NACKs them.
std::vector<CommandDef> firstGenCommands(bool hasVout, bool monitorAux)
{
    std::vector<CommandDef> c = commonCommands();
    // Changed in place, because the common list leaves both temperature limits at 0 and the two
    // generations code temperature differently.
    for (CommandDef &d : c) {
        if (d.code == 0x4F) d.initial = 0x07D0;   // 125 C at 1/16 C
        if (d.code == 0x51) d.initial = 0x0640;   // 100 C
    }
    c.push_back({0xD4, A::RwWord, S::Register, Q::Pin, 0x0FFF});   // MFR_PIN_OP_WARN_LIMIT
    c.push_back({0xD7, A::RwByte, S::Register, Q::None, 0x00});    // GATE_MASK
    // One byte here but a word on the second generation, which is why this command is not in the
    // common list.
    c.push_back({0xDB, A::RwByte, S::Register, Q::None, 0x06});    // SAMPLES_FOR_AVG
    if (hasVout) {
        c.push_back({0x43, A::RwWord, S::Register, Q::Vout, 0x0200}); // VOUT_UV_WARN_LIMIT
        c.push_back({0x7A, A::ReadByte, S::StatusVout, Q::None, 0});
        c.push_back({0x8B, A::ReadWord, S::Telemetry, Q::Vout, 0});
        c.push_back({0xDD, A::ReadWord, S::Average, Q::Vout, 0});
    }
    if (monitorAux) {
        // The monitor's second channel is the auxiliary input, with its own warning limits.
        c.push_back({0xDD, A::ReadWord, S::Average, Q::Aux, 0});
        // On the second generation the codes 0xE3 and 0xE4 are byte-wide configuration registers.
        // The initial values are the two ends of the 12-bit range, so neither limit cuts into it
        // at power-up.
        c.push_back({0xE3, A::RwWord, S::Register, Q::Aux, 0x0FFF});
        c.push_back({0xE4, A::RwWord, S::Register, Q::Aux, 0x0000});
    }
    return c;
}

// The command set is the same for both second-generation models. Its volt, watt and temperature
// values hold for both, because their coefficients are shared; the current codes depend on the
// model's m. The ampere figures belong to m = 1600, or 160 codes per ampere: 15 A is 2400, or
// 0x0960.
std::vector<CommandDef> secondGenCommands()
{
    std::vector<CommandDef> c = commonCommands();
    // Replaces first-generation starting values by codes on the DIRECT scales. For voltage that is
    // 46.4 codes per volt: 55 x 46.4 = 2552, or 0x09F8, and 9 x 46.4 = 417.6, rounded to 418, or
    // 0x01A2.
    for (CommandDef &d : c) {
        if (d.code == 0x4F) d.initial = 0x0AF0;   // 125 C: 16 x 125 + 800
        if (d.code == 0x51) d.initial = 0x0960;   // 100 C
        if (d.code == 0x57) d.initial = 0x09F8;   // 55 V
        if (d.code == 0x58) d.initial = 0x01A2;   // 9 V
        if (d.code == 0xD3) d.initial = 0x0960;   // 15 A
    }
    // Power limits use 61.23 codes per watt, so 0xEF2E (61230) is 1000 W and 0xD743 (55107) is 900
    // W. These codes need the full unsigned 16 bits and would turn negative if read as signed
    // words.
    const std::vector<CommandDef> more = {
        {0x02, A::RwByte, S::Register, Q::None, 0x1F},        // ON_OFF_CONFIG
        {0x10, A::RwByte, S::Register, Q::None, 0x00},        // WRITE_PROTECT
        {0x11, A::Send, S::StoreDefault, Q::None, 0},
        {0x15, A::Send, S::StoreUser, Q::None, 0},
        {0x16, A::Send, S::RestoreUser, Q::None, 0},
        {0x30, A::Process, S::Coefficients, Q::None, 0},
        {0x35, A::RwWord, S::Register, Q::Vin, 0x01D0},       // VIN_ON 10 V
        {0x38, A::RwWord, S::Register, Q::Gain, 0x0000},      // IOUT_CAL_GAIN: the board's Rs (secondGen)
        {0x39, A::RwWord, S::Register, Q::Iin, 0x0000},       // IOUT_CAL_OFFSET
        {0x43, A::RwWord, S::Register, Q::Vout, 0x01A2},      // VOUT_UV_WARN_LIMIT
        {0x46, A::RwWord, S::Register, Q::Iout, 0x0C80},      // IOUT_OC_FAULT_LIMIT
        {0x47, A::RwByte, S::Register, Q::None, 0x00},        // IOUT_OC_FAULT_RESPONSE
        {0x55, A::RwWord, S::Register, Q::Vin, 0x0AE0},       // VIN_OV_FAULT_LIMIT 60 V
        {0x59, A::RwWord, S::Register, Q::Vin, 0x0173},       // VIN_UV_FAULT_LIMIT 8 V
        {0x5B, A::RwWord, S::Register, Q::Iin, 0x0C80},       // IIN_OC_FAULT_LIMIT 20 A
        {0x5D, A::RwWord, S::Register, Q::Iin, 0x0960},       // IIN_OC_WARN_LIMIT 15 A
        {0x5E, A::RwWord, S::Register, Q::Vin, 0x01D0},       // POWER_GOOD_ON
        {0x5F, A::RwWord, S::Register, Q::Vin, 0x01A2},       // POWER_GOOD_OFF
        {0x68, A::RwWord, S::Register, Q::Pout, 0xEF2E},      // POUT_OP_FAULT_LIMIT
        {0x6A, A::RwWord, S::Register, Q::Pout, 0xD743},      // POUT_OP_WARN_LIMIT
        {0x6B, A::RwWord, S::Register, Q::Pin, 0xD743},       // PIN_OP_WARN_LIMIT
        {0x7A, A::ReadByte, S::StatusVout, Q::None, 0},
        {0x7B, A::ReadByte, S::StatusIout, Q::None, 0},
        {0x86, A::BlockRead, S::Ein, Q::Pin, 0},
        {0x87, A::BlockRead, S::Eout, Q::Pout, 0},
        {0x89, A::ReadWord, S::Telemetry, Q::Iin, 0},
        {0x8B, A::ReadWord, S::Telemetry, Q::Vout, 0},
        {0x8C, A::ReadWord, S::Telemetry, Q::Iout, 0},
        {0x96, A::ReadWord, S::Telemetry, Q::Pout, 0},
        {0x97, A::ReadWord, S::Telemetry, Q::Pin, 0},
        {0xD4, A::RwWord, S::Register, Q::Pin, 0xD743},       // MFR_PIN_OP_WARN_LIMIT
        {0xDB, A::RwWord, S::Register, Q::None, 0x0006},      // SAMPLES_FOR_AVG
        {0xDD, A::ReadWord, S::Average, Q::Vout, 0},
        {0xE3, A::RwByte, S::Register, Q::None, 0x00},        // CONVERSION_MODE
        {0xE4, A::RwByte, S::Register, Q::None, 0x00},        // MFR_SPECIFIC_PWR_CONFIG
        {0xE5, A::ReadWord, S::VoutMax, Q::Vout, 0},
        {0xE6, A::ReadWord, S::VoutMin, Q::Vout, 0},
        {0xE7, A::RwWord, S::Register, Q::None, 0x0000},      // GPIO_MASK
        {0xE8, A::RwByte, S::Register, Q::None, 0x00},        // GPIO_CONFIG
        {0xE9, A::RwByte, S::Register, Q::None, 0x00},        // WARN_OL_DATA_CONFIG
        {0xEA, A::RwWord, S::Telemetry, Q::Shunt, 0},         // MFR_READ_SHUNT
        // OP_OL 60 W: the program's box for it spans the codes 0 to 0FFFh (66.9 W).
        {0xEB, A::RwWord, S::Register, Q::Pout, 0x0E5A},      // OP_OL 60 W
        {0xEC, A::RwWord, S::Register, Q::Iout, 0x0C80},      // OC_OL
        {0xED, A::RwByte, S::Register, Q::None, 0x00},        // VIN_UV_OV_FAULT_RESPONSE
        {0xEE, A::RwWord, S::Register, Q::None, 0x0000},      // AUX_SERIAL_ENABLE
        {0xEF, A::RwByte, S::Register, Q::None, 0x00},        // MFR_NON_VOLATILE_WRITE_PROTECT
        {0xF0, A::RwWord, S::Register, Q::Vin, 0x002E},       // VIN_OV_FAULT_HYST 1 V
        {0xF1, A::RwWord, S::Register, Q::Vin, 0x002E},       // VIN_UV_FAULT_HYST
        {0xF2, A::RwWord, S::Register, Q::Iin, 0x0100},       // ISENSE_HYSTERETIC_COMP_LOW_LIMIT
        {0xF3, A::RwWord, S::Register, Q::Iin, 0x0200},       // ISENSE_HYSTERETIC_COMP_HIGH_LIMIT
        {0xF4, A::ReadByte, S::Register, Q::None, 0x00},      // ISENSE_HYSTERETIC_COMP_STATUS
    };
    c.insert(c.end(), more.begin(), more.end());
    return c;
}

using ScaleSet = std::array<Scale, size_t(Quantity::Count)>;

// First-generation scales: real = offset + lsb x code; current and power scale with 1/Rs.
ScaleSet firstGenScales(double iOff, double iLsb, double pOff, double pLsb, double vinOff, double vinLsb,
                        double voutOff, double voutLsb, double auxOff, double auxLsb, double tOff, double tLsb)
{
    // Quantities not set below keep the default scale, one unit per code without offset. Iin and
    // Pin are marked bySense, so both their offset and their step are multiplied by the sense
    // factor; voltages and temperature do not depend on the resistor.
    ScaleSet s{};
    s[qi(Q::Iin)] = {iOff, iLsb, true, 0, 4095};
    s[qi(Q::Pin)] = {pOff, pLsb, true, 0, 4095};
    s[qi(Q::Vin)] = {vinOff, vinLsb, false, 0, 4095};
    s[qi(Q::Vout)] = {voutOff, voutLsb, false, 0, 4095};
    s[qi(Q::Aux)] = {auxOff, auxLsb, false, 0, 4095};
    // Temperature is the one signed code here: at 0.0625 degrees a code, -40 C is -640. A codeMin
    // of 0 would leave no code for readings below zero on such a scale.
    s[qi(Q::Temp)] = {tOff, tLsb, false, -4096, 4095};
    return s;
}

std::array<int8_t, size_t(Fault::Count)> hotSwapDiag()
{
    std::array<int8_t, size_t(Fault::Count)> d{};
    // Value initialisation gives 0, which is a real bit number, so the array must be filled with
    // -1 first. Without it the faults left out below, such as the auxiliary warnings, would all
    // show up as bit 0.
    d.fill(-1);
    d[fi(Fault::CircuitBreaker)] = 0;
    d[fi(Fault::Communication)] = 1;
    d[fi(Fault::OtFault)] = 2;
    d[fi(Fault::IinOcFault)] = 3;
    d[fi(Fault::VinOvFault)] = 4;
    d[fi(Fault::VinUvFault)] = 5;
    d[fi(Fault::ConfigPreset)] = 7;
    d[fi(Fault::FetShort)] = 8;
    d[fi(Fault::TimerLatchOff)] = 9;
    d[fi(Fault::OtWarn)] = 10;
    d[fi(Fault::PgoodBar)] = 11;
    d[fi(Fault::VinOvWarn)] = 12;
    d[fi(Fault::VinUvWarn)] = 13;
    d[fi(Fault::IinOcWarn)] = 14;
    // Shares bit 14 with the input-current warning, so the diagnostic word alone cannot tell which
    // of the two was raised.
    d[fi(Fault::PinOpWarn)] = 14;
    d[fi(Fault::VoutUvWarn)] = 15;
    return d;
}

// The monitors report warnings only, plus over-temperature and communication faults.
std::array<int8_t, size_t(Fault::Count)> monitorDiag(bool aux)
{
    // Starts from the hot-swap map and takes away what needs a pass FET or a fault limit.
    // Communication, over-temperature, the configuration preset and the input and temperature
    // warnings keep their bit positions.
    std::array<int8_t, size_t(Fault::Count)> d = hotSwapDiag();
    for (Fault f : {Fault::CircuitBreaker, Fault::IinOcFault, Fault::VinOvFault, Fault::VinUvFault, Fault::FetShort,
                    Fault::TimerLatchOff, Fault::PgoodBar})
        d[fi(f)] = -1;
    // The auxiliary warnings take over bits 8 and 9, which the loop above has just freed from
    // FetShort and TimerLatchOff. The output undervoltage warning goes away because this monitor
    // measures no output.
    if (aux) {
        d[fi(Fault::VoutUvWarn)] = -1;
        d[fi(Fault::AuxOvWarn)] = 8;
        d[fi(Fault::AuxUvWarn)] = 9;
    }
    return d;
}

// Common part of the first-generation profiles. The caller passes one scale set per current
// setting and corrects the returned profile where the model differs, as the monitors do for the
// masks, the diagnostic map and switchesOutput. The DIRECT coefficients stay zero, since these
// chips do not answer COEFFICIENTS.
ChipProfile hotSwap(const char *model, std::vector<CommandDef> cmds, ScaleSet low, ScaleSet high, double senseVolts)
{
    // The members not assigned here keep their defaults from the struct: Bits2And4 for the current
    // setting, 1 mOhm for the board's resistor and 0.8 V at the auxiliary pin.
    ChipProfile p{};
    p.model = model;
    p.generation = 1;
    p.commands = std::move(cmds);
    p.lowRange = low;
    p.highRange = high;
    p.diagBit = hotSwapDiag();
    p.blockSecond = uint8_t(Q::Vout);
    p.supportedInput = 0xF7;
    p.supportedTemp = 0xC0;
    p.supportedVout = 0x20;
    // Zero goes with the command list: first-generation chips do not answer STATUS_IOUT (0x7B).
    p.supportedIout = 0x00;
    p.supportedCml = 0x82;
    p.supportedMfr = 0x0F;
    p.supportedWord = 0xB847;
    p.senseVolts = senseVolts;
    p.switchesOutput = true;
    return p;
}

// Turns the DIRECT form, code = (m x real + b) x 10^R, around into offset and step, so that both
// generations share one conversion. For temperature, m = 16, b = 800 and R = 0 give a step of
// 0.0625 and an offset of -50; code 2400 is then 150 - 50 = 100 C.
ScaleSet secondGenScales(const std::array<Direct, size_t(Quantity::Count)> &d)
{
    ScaleSet s{};
    for (size_t i = 0; i < s.size(); ++i) {
        // A quantity without coefficients, such as None, keeps the default scale; going on would
        // divide by zero.
        if (d[i].m == 0)
            continue;
        double p = 1.0;
        for (int k = 0; k < (d[i].R < 0 ? -d[i].R : d[i].R); ++k)
            p *= 10.0;
        // The loop builds 10^|R|, and the sign of R decides which way it is used. Voltage with R =
        // -2 gives 100 / 4640, about 21.55 mV a code; the gain with R = 7 gives 10^-7 / 5, or 20
        // nOhm.
        const double tenMinusR = d[i].R < 0 ? p : 1.0 / p;
        s[i].lsb = tenMinusR / d[i].m;
        s[i].offset = -double(d[i].b) / d[i].m;
        s[i].bySense = false;
    }
    // The code ranges differ by quantity, not by coefficient. Voltages stay within 12 bits,
    // current may use the positive half of a signed word, and power and gain use the whole
    // unsigned word.
    s[qi(Q::Vin)].codeMax = 0x0FFF;
    s[qi(Q::Vout)].codeMax = 0x0FFF;
    s[qi(Q::Aux)].codeMax = 0x0FFF;
    s[qi(Q::Shunt)].codeMax = 0x0FFF;
    s[qi(Q::Iin)].codeMax = 0x7FFF;
    s[qi(Q::Iout)].codeMax = 0x7FFF;
    s[qi(Q::Pin)].codeMax = 0xFFFF;
    s[qi(Q::Pout)].codeMax = 0xFFFF;
    s[qi(Q::Gain)].codeMax = 0xFFFF;
    s[qi(Q::Temp)].codeMin = -4096;
    s[qi(Q::Temp)].codeMax = 4095;
    return s;
}

// Only the current coefficient m differs between the second-generation models. The coefficients
// must be filled in before the scales are derived from them, and the gain register is computed
// from boardRsense as it stands inside this function, so changing boardRsense on the returned
// profile would leave the register behind. The result has to fit 16 bits: at 20 nOhm a code that
// allows about 1.31 mOhm. Rounding keeps 1 mOhm at exactly 50000 even if the division lands just
// below it.
ChipProfile secondGen(const char *model, int16_t currentM)
{
    ChipProfile p{};
    p.model = model;
    p.generation = 2;
    p.commands = secondGenCommands();
    p.direct[qi(Q::Vin)] = {4640, 0, -2};
    p.direct[qi(Q::Vout)] = {4640, 0, -2};
    p.direct[qi(Q::Iin)] = {currentM, 0, -1};
    p.direct[qi(Q::Iout)] = {currentM, 0, -1};
    p.direct[qi(Q::Pin)] = {6123, 0, -2};
    p.direct[qi(Q::Pout)] = {6123, 0, -2};
    p.direct[qi(Q::Temp)] = {16, 800, 0};
    p.direct[qi(Q::Aux)] = {3000, 0, 0};
    // MFR_READ_SHUNT in volts: 6.25 uV a code, 25.6 mV full scale.
    p.direct[qi(Q::Shunt)] = {16000, 0, 1};
    // IOUT_CAL_GAIN is the sense resistance in ohms, 20 nOhm a code: 10^-7 / 5.
    p.direct[qi(Q::Gain)] = {5, 0, 7};
    p.lowRange = secondGenScales(p.direct);
    // The current setting does not change the code scale on this generation, so both ranges hold
    // the same values and either one can be used.
    p.highRange = p.lowRange;
    p.diagBit = hotSwapDiag();
    p.blockSecond = uint8_t(Q::Vout);
    p.supportedInput = 0xF7;
    p.supportedTemp = 0xC0;
    p.supportedVout = 0x20;
    p.supportedIout = 0xA0;
    p.supportedCml = 0x82;
    p.supportedMfr = 0x0F;
    p.supportedWord = 0xF9DF;
    // No scale of this generation is marked bySense, so there is no reference drop to divide by
    // the resistor.
    p.senseVolts = 0.0;
    p.switchesOutput = true;
    // The chip powers up computing with the sense resistor its board carries (1 mOhm: 50000
    // steps of 20 nOhm), so the page shows that resistor when it is placed.
    for (CommandDef &d : p.commands)
        if (d.code == 0x38)
            d.initial = uint16_t(std::lround(p.boardRsense / 1000.0 / 2e-8));
    return p;
}

std::vector<ChipProfile> buildProfiles()
{
    std::vector<ChipProfile> v;

    // QP7140 and QP7140I: 1 mV full-scale steps over Rs; two current-limit settings.
    const double vl = 0.004531, il = 0.00732, ih = 0.014595;
    // The power step is 4096 x voltage step x current step, as if the chip kept the upper 12 bits
    // of a 24-bit product of two codes: 4096 x 0.004531 x 0.00732 is about 0.1359 W, before the
    // sense factor. Offsets are whole numbers of steps: 52 x 0.00732 = 0.38064 A, 18 x 0.004531 =
    // 0.081558 V, and 33 steps for power.
    const ScaleSet q7140Low = firstGenScales(0.38064, il, 33 * (4096 * vl * il), 4096 * vl * il, 0.081558, vl,
                                             0.081558, vl, 0.000846, 0.000282, 0.0, 0.0625);
    // The upper setting roughly doubles the current step, and the power step with it. The voltage,
    // auxiliary and temperature scales must stay equal to the lower setting, as only current and
    // power depend on it.
    const ScaleSet q7140High = firstGenScales(0.452445, ih, 19 * (4096 * vl * ih), 4096 * vl * ih, 0.081558, vl,
                                              0.081558, vl, 0.000846, 0.000282, 0.0, 0.0625);
    // The QP7140 pages propose 0.5 mOhm: 25 mV at the 50 A load they design for.
    ChipProfile q7140 = hotSwap("QP7140", firstGenCommands(true, false), q7140Low, q7140High, 0.001);
    q7140.boardRsense = 0.5;
    // The vector stores a copy, so changes to a profile have to be made before it is pushed.
    v.push_back(q7140);

    // Same scales as the QP7140, with four more commands. They go into the list before hotSwap
    // takes it over.
    std::vector<CommandDef> c7140i = firstGenCommands(true, false);
    c7140i.push_back({0x5D, A::RwWord, S::Register, Q::Iin, 0x0FFF});   // IIN_OC_WARN_LIMIT
    c7140i.push_back({0x86, A::BlockRead, S::Ein, Q::Pin, 0});          // READ_EIN
    c7140i.push_back({0x89, A::ReadWord, S::Telemetry, Q::Iin, 0});
    c7140i.push_back({0x97, A::ReadWord, S::Telemetry, Q::Pin, 0});
    ChipProfile q7140i = hotSwap("QP7140I", c7140i, q7140Low, q7140High, 0.001);
    q7140i.boardRsense = 0.5;
    v.push_back(q7140i);

    // QP7240 and QP7250 boards carry the 3 mOhm their pages start from.
    const double v2 = 0.0218;
    // The first scale set is the lower current setting, the second the upper one. Both use the
    // same voltage step of 21.8 mV, so code 4095 stands for about 89.7 V.
    ChipProfile q7240 = hotSwap("QP7240", firstGenCommands(true, false),
                        firstGenScales(0.0372, 0.0031, 6 * (4096 * v2 * 0.0031), 4096 * v2 * 0.0031, 0.3924, v2,
                                       0.3924, v2, 0.0, 0.000725, 0.0, 0.0625),
                        firstGenScales(0.0370002, 0.0061667, 8 * (4096 * v2 * 0.0061667), 4096 * v2 * 0.0061667,
                                       0.3924, v2, 0.3924, v2, 0.0, 0.000725, 0.0, 0.0625),
                        0.003);
    q7240.boardRsense = 3.0;
    // "50" (the upper setting) is the first register choice of QP7240 and QP7250.
    q7240.currentSetting = ChipProfile::CurrentSetting::Bit2AndBit4Clear;
    v.push_back(q7240);

    std::vector<CommandDef> c7250 = firstGenCommands(true, false);
    c7250.push_back({0x89, A::ReadWord, S::Telemetry, Q::Iin, 0});
    // Current and power offsets are negative here, so zero current is not code 0: it falls on code
    // 20 in the lower setting (20 x 0.0031 = 0.062) and on code 16 in the upper one (16 x 0.00611
    // = 0.09776).
    ChipProfile q7250 = hotSwap("QP7250", c7250,
                        firstGenScales(-0.062, 0.0031, -10 * (4096 * v2 * 0.0031), 4096 * v2 * 0.0031, 0.109, v2,
                                       0.109, v2, 0.0, 0.0007242, 0.0, 0.0625),
                        firstGenScales(-0.09776, 0.00611, -8 * (4096 * v2 * 0.00611), 4096 * v2 * 0.00611, 0.109,
                                       v2, 0.109, v2, 0.0, 0.0007242, 0.0, 0.0625),
                        0.003);
    q7250.boardRsense = 3.0;
    q7250.currentSetting = ChipProfile::CurrentSetting::Bit2AndBit4Clear;
    v.push_back(q7250);

    // QP7310: monitor whose second channel is the auxiliary input; no output voltage.
    ChipProfile m7310 = hotSwap(
        "QP7310", firstGenCommands(false, true),
        firstGenScales(0.13285584, 0.007248, 0.5286311579712779, 0.18178512997636792, -0.08241286205203731,
                       0.006136475208640157, -0.079768, 0.006136, 7.318501170960187e-05, 1.829625292740047e-05,
                       9.177215189873419, 0.06329113924050633),
        firstGenScales(0.07984116, 0.014868, 0.21002901569823673, 0.3719961312402351, -0.08241286205203731,
                       0.006136475208640157, -0.079768, 0.006136, 7.318501170960187e-05, 1.829625292740047e-05,
                       9.177215189873419, 0.06329113924050633),
        0.001);
    m7310.diagBit = monitorDiag(true);
    // The block's second word has to follow the chip's second channel, otherwise block reads would
    // carry an output voltage that this model does not measure.
    m7310.blockSecond = uint8_t(Q::Aux);
    m7310.supportedInput = 0x63;
    // Matches the command list, which leaves out STATUS_VOUT (0x7A) for this chip.
    m7310.supportedVout = 0x00;
    m7310.supportedMfr = 0x38;
    m7310.supportedWord = 0x3003;
    // The QP7310's sense range has no pin strap: bit 4 alone picks it.
    m7310.currentSetting = ChipProfile::CurrentSetting::Bit4;
    // The monitors have no pass FET, so OPERATION must not turn the load off.
    m7310.switchesOutput = false;
    // The monitors' pages propose 4 mOhm (30 mV at 7.5 A). The QP7310's auxiliary input spans
    // 75 mV at the pin; 50 mV is 0.8 V on the rail behind the page's 150k/10k divider.
    m7310.boardRsense = 4.0;
    // The default of 0.8 V would lie far beyond the top of this scale, about 75 mV at code 4095;
    // 50 mV falls near code 2729.
    m7310.boardVaux = 0.05;
    v.push_back(m7310);

    std::vector<CommandDef> c7320 = firstGenCommands(true, false);
    c7320.push_back({0x89, A::ReadWord, S::Telemetry, Q::Iin, 0});
    // Zero current lies near code 43 in the lower setting, 0.285 / 0.00667. The output voltage
    // stays the second channel, so blockSecond and supportedVout keep the values from hotSwap.
    ChipProfile m7320 = hotSwap(
        "QP7320", c7320,
        firstGenScales(-0.2850183516850184, 0.0066733400066733405, -13.242647678033627, 0.5926713067505204,
                       0.12272333044232438, 0.02168256721595837, -0.038853917950944214, 0.021706099413935316,
                       -0.010270460133473831, 0.0007024938531787847, 0.0, 0.0625),
        firstGenScales(-0.26087538482130906, 0.013385089010841924, -11.675939681425595, 1.1887537855249029,
                       0.12272333044232438, 0.02168256721595837, -0.038853917950944214, 0.021706099413935316,
                       -0.010270460133473831, 0.0007024938531787847, 0.0, 0.0625),
        0.001);
    // Without the auxiliary channel the output undervoltage warning keeps bit 15, and bits 8 and 9
    // stay unused.
    m7320.diagBit = monitorDiag(false);
    m7320.supportedInput = 0x63;
    m7320.supportedMfr = 0x08;
    m7320.supportedWord = 0xB00F;
    m7320.switchesOutput = false;
    m7320.boardRsense = 4.0;
    v.push_back(m7320);

    // Full scale here means 4096 codes: 4096 / 160 codes per ampere is 25.6 A. Doubling m halves
    // both the step and that range.
    v.push_back(secondGen("QP7410", 1600));   // 25.6 A full scale
    v.push_back(secondGen("QP7420", 3200));   // 12.8 A full scale
    return v;
}

} // namespace

const std::vector<ChipProfile> &chipProfiles()
{
    // Built on first use, which avoids depending on the order in which static objects of different
    // source files are set up; the language makes this first call thread-safe. Each ChipModel
    // keeps a pointer to its profile, so the vector must not change afterwards.
    static const std::vector<ChipProfile> profiles = buildProfiles();
    return profiles;
}

const ChipProfile *findProfile(const std::string &model)
{
    // Compares the text, not the pointers, and case counts. The match must be complete, so
    // "QP7140" does not find the QP7140I.
    for (const ChipProfile &p : chipProfiles())
        if (model == p.model)
            return &p;
    return nullptr;
}

} // namespace hvnsim
