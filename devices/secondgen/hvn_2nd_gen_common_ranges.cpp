// hvn_2nd_gen_common: the command-range map from the chip's COEFFICIENTS replies, a limit
// register's read into its box (the placement sets the box's range up from the coefficients),
// and the energy conversion.
#include "hvn_2nd_gen_common.h"

#include "chipValueBox.h"
#include "groupBoxRegisterLimit.h"
#include "groupBoxSignedRegisterLimit.h"
#include "readFailures.h"
#include "recordedScale.h"
#include "widget_utils.h"

#include <PMBusLib.h>

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <iostream>

namespace {

// ---- coefficients ------------------------------------------------------------------------

// One command whose coefficients the page keeps. Most are asked of the chip; the ISENSE
// comparator limits are counted like READ_IIN and the energy accumulator like READ_PIN, so
// those take that command's coefficients instead of asking.
struct CoefficientSource
{
    uint8_t code;
    uint8_t copyOf;  // 0: ask the chip
    const char *name;
};

// In the order the chip is asked.
const CoefficientSource coefficientSources[] = {
    {0x35, 0, "VIN_ON"},
    {0x38, 0, "IOUT_CAL_GAIN"},
    {0x39, 0, "IOUT_CAL_OFFSET"},
    {0x43, 0, "VOUT_UV_WARN_LIMIT"},
    {0x46, 0, "IOUT_OC_FAULT_LIMIT"},
    {0x4F, 0, "OT_FAULT_LIMIT"},
    {0x51, 0, "OT_WARN_LIMIT"},
    {0x55, 0, "VIN_OV_FAULT_LIMIT"},
    {0x57, 0, "VIN_OV_WARN_LIMIT"},
    {0x58, 0, "VIN_UV_WARN_LIMIT"},
    {0x59, 0, "VIN_UV_FAULT_LIMIT"},
    {0x5B, 0, "IIN_OC_FAULT_LIMIT"},
    {0x5D, 0, "IIN_OC_WARN_LIMIT"},
    {0x5E, 0, "POWER_GOOD_ON"},
    {0x5F, 0, "POWER_GOOD_OFF"},
    {0x68, 0, "POUT_OP_FAULT_LIMIT"},
    {0x6A, 0, "POUT_OP_WARN_LIMIT"},
    {0x6B, 0, "PIN_OP_WARN_LIMIT"},
    {0x88, 0, "READ_VIN"},
    {0x89, 0, "READ_IIN"},
    {0xF2, 0x89, "ISENSE_HYSTERETIC_COMP_LOW_LIMIT"},
    {0xF3, 0x89, "ISENSE_HYSTERETIC_COMP_HIGH_LIMIT"},
    {0x8B, 0, "READ_VOUT"},
    {0x8C, 0, "READ_IOUT"},
    {0x8D, 0, "READ_TEMPERATURE_1"},
    {0x96, 0, "READ_POUT"},
    {0x97, 0, "READ_PIN"},
    {0x86, 0x97, "READ_EIN"},
    {0xD0, 0, "READ_AUX"},
    {0xD1, 0, "MFR_READ_IIN"},
    {0xD2, 0, "MFR_READ_PIN"},
    {0xD3, 0, "MFR_IIN_OC_WARN_LIMIT"},
    {0xD4, 0, "MFR_PIN_OP_WARN_LIMIT"},
    {0xD5, 0, "READ_PIN_PEAK"},
    {0xDC, 0, "READ_AVG_VIN"},
    {0xDD, 0, "READ_AVG_VOUT"},
    {0xDE, 0, "READ_AVG_IIN"},
    {0xDF, 0, "READ_AVG_PIN"},
    {0xE5, 0, "READ_VOUT_MAX"},
    {0xE6, 0, "READ_VOUT_MIN"},
    {0xEA, 0, "MFR_READ_SHUNT"},
    {0xEB, 0, "OP_OL"},
    {0xEC, 0, "OC_OL"},
    {0xF0, 0, "VIN_OV_FAULT_HYST"},
    {0xF1, 0, "VIN_UV_FAULT_HYST"},
};

QString hexCode(uint8_t code)
{
    return QString::asprintf("0x%02X", unsigned(code));
}

// A command as the dock's boxes name theirs: "VIN_ON (35h)".
QString commandTitle(const CoefficientSource &source)
{
    return QString::asprintf("%s (%02Xh)", source.name, unsigned(source.code));
}

} // namespace

void hvn_2nd_gen_common::buildCommandRangeMap()
{
    if (!commandRanges.isEmpty())
        return;

    readFailures::Tally tally(readRuns.coefficients);
    for (const CoefficientSource &source : coefficientSources) {
        int16_t m = 0;
        int16_t b = 0;
        int8_t R = 0;
        if (source.copyOf) {
            // Nothing to copy when the command it follows did not answer.
            const auto original = commandRanges.constFind(source.copyOf);
            if (original == commandRanges.constEnd()) {
                chipHolds.coefficients(source.code, false);
                continue;
            }
            m = original->m1;
            b = original->b1;
            R = original->R1;
        } else {
            int status = 0;
            PMBusReadCoefficients(&status, deviceHandle, source.code, 1, &m, &b, &R);
            // A command the chip gave no coefficients for gets none: taking another command's,
            // or made-up ones, would convert its values into plausible-looking nonsense.
            if (status != 0 || m == 0) {
                std::cerr << "Reading the coefficients of PMBus command " << qPrintable(hexCode(source.code))
                          << " failed (status " << status << "); its values are not converted." << std::endl;
                readFailures::Tally::failed(commandTitle(source));
                chipHolds.coefficients(source.code, false);
                continue;
            }
            readFailures::Tally::succeeded();
        }

        int storeStatus = 0;
        PMBusSetCoefficients(&storeStatus, deviceHandle, source.code, b, m, R);
        if (storeStatus != 0) {
            std::cerr << "Keeping the coefficients of PMBus command " << qPrintable(hexCode(source.code))
                      << " failed (status " << storeStatus << ")." << std::endl;
            chipHolds.coefficients(source.code, false);
            continue;
        }
        chipHolds.coefficients(source.code, true, QStringLiteral("%1,%2,%3").arg(m).arg(b).arg(int(R)));
        DirectCoefficientPair pair;
        pair.setBoth(m, b, R);
        commandRanges.insert(source.code, pair);
    }
}

bool hvn_2nd_gen_common::readLimitRegister(const LimitBox &limit, const char *name)
{
    Ui_groupBoxRegisterLimit *box = limitBoxOf(limit.command);
    QGroupBox *group = deviceConfigDock ? limit.box(*this) : nullptr;
    if (!box || !group)
        return false;
    const QString registerName = QString::fromLatin1(name);
    const bool placement = readingFor == registerTable::Placement;
    const auto entry = commandRanges.constFind(limit.key);
    if (placement && entry == commandRanges.constEnd()) {
        // The box's range and its value both need the coefficients: without them it shows no
        // value, as the chip's or any other, and takes no input (a write would need them too).
        recordedScale::holdWithoutCoefficients(group, box->doubleSpinBox, box->hexSpinBox, registerName);
        return true;
    }
    // Without valid coefficients the library would make a value up rather than convert one: the
    // register is not read.
    int coefficientStatus = 0;
    int16_t b = 0, m = 0;
    int8_t R = 0;
    PMBusGetCoefficients(&coefficientStatus, deviceHandle, limit.command, &b, &m, &R);
    const bool convertible = coefficientStatus == 0 && m != 0;

    // The record holds the word the chip answered; the box shows its value as the bus library
    // converts it (single precision, as its getters give it).
    int status = 0;
    const uint16_t word = convertible ? PMBusReadWord(&status, deviceHandle, limit.command) : 0;
    const bool read = convertible && status == 0;
    if (convertible && !read) {
        limitsUnread << registerName;
        readUnanswered(limit.command);
    }
    const double value =
        read ? double(static_cast<float>(valueOfLimitWord(deviceHandle, limit.command, word, limit.signedWord)))
             : box->doubleSpinBox->value();
    if (read && limit.command == 0xD4 && placement)
        std::cout << "PMBusGetQP7410_MFR_PIN_OP_WARN_LIMIT: " << static_cast<float>(value) << std::endl;

    if (placement) {
        // Without an answer the box still gets the chip's scale, around the value it shows; the
        // record has no value of it, so it is not shown, and the box stays disabled (its slider
        // would write it) until a read of the register comes through.
        if (auto *signedBox = dynamic_cast<groupBoxSignedRegisterLimit *>(group)) {
            // Two's-complement word: the hex box spans the whole word, the slider the chip's
            // 13-bit signed range, and bit 15 carries the sign.
            signedBox->setLimitsFromCoeff(value, 0x0000, 0xFFFF, -4096, 4095, &entry.value(), &limit.unit, 15);
        } else if (auto *unsignedBox = dynamic_cast<groupBoxRegisterLimit *>(group)) {
            unsignedBox->setLimitsFromCoeff(value, 0, limit.codeMax, &entry.value(), &limit.unit);
        }
        // A code beyond the box's (a 12-bit limit holding more) is said, not shown as the end.
        if (read)
            chipValueBox::tell(box->doubleSpinBox, value, registerName, limit.unit);
    } else if (read) {
        // Read on every telemetry tick, a limit rarely moves: the same value is not set again,
        // and one beyond the box is said once, not at every tick.
        chipValueBox::show(box->doubleSpinBox, value, registerName, limit.unit);
    }
    if (read)
        chipHolds.holds(limit.command, word);
    return read || !convertible;
}

double hvn_2nd_gen_common::einRawToReal(double raw)
{
    // The energy meter gives -1 until it has two samples to average.
    if (raw < -0.1)
        return -1.0;
    const auto entry = commandRanges.constFind(0x86);
    if (entry == commandRanges.constEnd() || entry->m2 == 0)
        return -1.0;
    // The chip scales the accumulator down by 2^n, n being the energy scaling it holds; one the
    // page does not know converts nothing.
    const std::optional<int> n = energyScaling();
    if (!n)
        return -1.0;
    return (raw * entry->lsb2 - entry->offset2) * std::ldexp(1.0, *n);
}

bool hvn_2nd_gen_common::energyScaleKnown() const
{
    return Base::energyScaleKnown() && energyScaling().has_value();
}

std::optional<int> hvn_2nd_gen_common::energyScaling() const
{
    if (!chipHolds.known(0xDB))
        return std::nullopt;
    return int((chipHolds.setting(0xDB).value >> 8) & 3u);
}
