// hvn_2nd_gen_common: the command-range map from the chip's COEFFICIENTS replies, the limit
// boxes' ranges and values read back from the chip, and the energy conversion.
#include "hvn_2nd_gen_common.h"

#include "chipValueBox.h"
#include "groupBoxRegisterLimit.h"
#include "groupBoxSignedRegisterLimit.h"
#include "readFailures.h"
#include "recordedScale.h"
#include "widget_utils.h"

#include <PMBusLib.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QList>
#include <QGroupBox>
#include <QSlider>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <iostream>
#include <vector>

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

// ---- limit registers ---------------------------------------------------------------------

typedef long double (*LimitGetter)(int *status, PMBusDeviceHandle handle);

// The signed limit getters take a second status pointer ahead of the transfer's; that one
// only ever comes back cleared.
template <long double (*Get)(int *, int *, PMBusDeviceHandle)>
long double signedLimit(int *status, PMBusDeviceHandle handle)
{
    int cleared = 0;
    return Get(&cleared, status, handle);
}

// One limit register of the dock and its box. The box takes its scale from the entry under
// key, which is the register's own code except for VIN_OV_FAULT_HYST: its box counts in the
// steps of VIN_OV_FAULT_LIMIT, the threshold it is a hysteresis of.
struct LimitBox
{
    uint8_t command;  // register read
    uint8_t key;      // commandRanges entry that scales the box
    const char *name;
    LimitGetter read;
    quint16 codeMax;  // codes 0 .. codeMax (unsigned boxes)
    QString unit;
    groupBoxRegisterLimit *box;              // one of these two
    groupBoxSignedRegisterLimit *signedBox;

    QDoubleSpinBox *spinBox() const { return box ? box->doubleSpinBox : signedBox->doubleSpinBox; }
    QGroupBox *groupBox() const { return box ? static_cast<QGroupBox *>(box) : signedBox; }
    QAbstractSpinBox *hexBox() const { return box ? box->hexSpinBox : signedBox->hexSpinBox; }
    QSlider *slider() const { return box ? box->horizontalSlider : signedBox->horizontalSlider; }
};

// The twenty boxes in the order their ranges are set up.
std::vector<LimitBox> limitBoxes(DockWidgetDeviceConfigGrp2 *d)
{
    const QString volt = QStringLiteral("V");
    const QString amp = QStringLiteral("A");
    const QString watt = QStringLiteral("W");
    const QString celsius = QString(QChar(0x00B0)) + QStringLiteral("C");
    return {
        {0x5E, 0x5E, "POWER_GOOD_ON", PMBusGetPOWER_GOOD_ON, 0x0FFF, volt, d->groupBox_inputPgoodOn, nullptr},
        {0x5F, 0x5F, "POWER_GOOD_OFF", PMBusGetPOWER_GOOD_OFF, 0x0FFF, volt, d->groupBox_inputPgoodOff, nullptr},
        {0x57, 0x57, "VIN_OV_WARN_LIMIT", signedLimit<PMBusGetVIN_OV_WARN_LIMIT>, 0x0FFF, volt,
         d->groupBox_inputOverVoltageWarning, nullptr},
        {0x58, 0x58, "VIN_UV_WARN_LIMIT", signedLimit<PMBusGetVIN_UV_WARN_LIMIT>, 0x0FFF, volt,
         d->groupBox_inputUnderVoltageWarning, nullptr},
        {0x43, 0x43, "VOUT_UV_WARN_LIMIT", signedLimit<PMBusGetVOUT_UV_WARN_LIMIT>, 0x0FFF, volt,
         d->groupBox_outputUnderVoltageWarning, nullptr},
        {0x5D, 0x5D, "IIN_OC_WARN_LIMIT", signedLimit<PMBusGetIIN_OC_WARN_LIMIT>, 0x7FFF, amp,
         d->groupBox_inputOverCurrentWarning, nullptr},
        {0xD4, 0xD4, "MFR_PIN_OP_WARN_LIMIT", PMBusGetQP7410_MFR_PIN_OP_WARN_LIMIT, 0xFFFF, watt,
         d->groupBox_inputOverPowerWarning, nullptr},
        {0x51, 0x51, "OT_WARN_LIMIT", signedLimit<PMBusGetOT_WARN_LIMIT>, 0, celsius, nullptr,
         d->groupBox_overTemperatureWarning},
        {0x4F, 0x4F, "OT_FAULT_LIMIT", signedLimit<PMBusGetOT_FAULT_LIMIT>, 0, celsius, nullptr,
         d->groupBox_overTemperatureFault},
        {0x35, 0x35, "VIN_ON", PMBusGetVIN_ON, 0x0FFF, volt, d->groupBox_inputVinOn, nullptr},
        {0x59, 0x59, "VIN_UV_FAULT_LIMIT", PMBusGetVIN_UV_FAULT_LIMIT, 0x0FFF, volt,
         d->groupBox_inputUnderVoltageFault, nullptr},
        {0xF1, 0xF1, "VIN_UV_FAULT_HYST", PMBusGetQP7410_VIN_UV_FAULT_HYST, 0x0FFF, volt,
         d->groupBox_inputUnderVoltageFaultHysteresis, nullptr},
        {0x55, 0x55, "VIN_OV_FAULT_LIMIT", PMBusGetVIN_OV_FAULT_LIMIT, 0x0FFF, volt,
         d->groupBox_inputOverVoltageFault, nullptr},
        {0xF0, 0x55, "VIN_OV_FAULT_HYST", PMBusGetQP7410_VIN_OV_FAULT_HYST, 0x0FFF, volt,
         d->groupBox_inputOverVoltageFaultHysteresis, nullptr},
        {0x5B, 0x5B, "IIN_OC_FAULT_LIMIT", PMBusGetIIN_OC_FAULT_LIMIT, 0x7FFF, amp,
         d->groupBox_inputOutputOverCurrentFault, nullptr},
        {0x68, 0x68, "POUT_OP_FAULT_LIMIT", PMBusGetPOUT_OP_FAULT_LIMIT, 0xFFFF, watt,
         d->groupBox_outputOverPowerFault, nullptr},
        {0xEB, 0xEB, "OP_OL", PMBusGetQP7410_OP_OL, 0x0FFF, watt, d->groupBox_OP_OL, nullptr},
        {0xEC, 0xEC, "OC_OL", PMBusGetQP7410_OC_OL, 0x7FFF, amp, d->groupBox_OC_OL, nullptr},
        {0xF2, 0xF2, "ISENSE_HYSTERETIC_COMP_LOW_LIMIT", PMBusGetQP7410_ISENSE_HYSTERETIC_COMP_LOW_LIMIT, 0x7FFF,
         amp, d->groupBox_ISenseHystLow, nullptr},
        {0xF3, 0xF3, "ISENSE_HYSTERETIC_COMP_HIGH_LIMIT", PMBusGetQP7410_ISENSE_HYSTERETIC_COMP_HIGH_LIMIT, 0x7FFF,
         amp, d->groupBox_ISenseHystHigh, nullptr},
    };
}

// The order the read tick refreshes the values in.
const uint8_t refreshOrder[] = {0x5E, 0x5F, 0x57, 0x58, 0x43, 0x5D, 0xD4, 0x51, 0x35, 0xF0,
                                0x55, 0xF1, 0x59, 0x5B, 0x68, 0x4F, 0xEB, 0xEC, 0xF2, 0xF3};

// Reads one limit register. False when the slot has no coefficients for it (the library
// would make up a value rather than convert one) or when the chip did not answer; value is
// then untouched and the caller leaves its box as it was. A register that did not answer is
// named in failed.
bool readLimit(PMBusDeviceHandle handle, const LimitBox &row, double &value, QStringList &failed)
{
    int coefficientStatus = 0;
    int16_t b = 0;
    int16_t m = 0;
    int8_t R = 0;
    PMBusGetCoefficients(&coefficientStatus, handle, row.command, &b, &m, &R);
    if (coefficientStatus != 0 || m == 0)
        return false;

    int status = 0;
    const long double real = row.read(&status, handle);
    if (status != 0) {
        failed << QString::fromLatin1(row.name);
        return false;
    }
    // The chip's getters are single precision; the box shows what a float holds.
    value = static_cast<float>(real);
    return true;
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

void hvn_2nd_gen_common::readAllDeviceSettings()
{
    if (!deviceConfigDock)
        return;
    const ShowingChip shows(*this);

    QStringList unread;
    for (const LimitBox &row : limitBoxes(deviceConfigDock)) {
        heldControls.shows(row.command, {row.groupBox()});
        const auto entry = commandRanges.constFind(row.key);
        if (entry == commandRanges.constEnd()) {
            // The box's range and its value both need the coefficients: without them it shows no
            // value, as the chip's or any other, and takes no input (a write would need them too).
            recordedScale::holdWithoutCoefficients(row.groupBox(), row.spinBox(), row.hexBox(),
                                                   QString::fromLatin1(row.name));
            continue;
        }

        // Without an answer the box still gets the chip's scale, around the value it shows.
        double value = row.spinBox()->value();
        const bool read = readLimit(deviceHandle, row, value, unread);
        if (read && row.command == 0xD4)
            std::cout << "PMBusGetQP7410_MFR_PIN_OP_WARN_LIMIT: " << static_cast<float>(value) << std::endl;

        const DirectCoefficientPair &pair = entry.value();
        if (row.box) {
            row.box->setLimitsFromCoeff(value, 0, row.codeMax, &pair, &row.unit);
        } else {
            // Two's-complement word: the hex box spans the whole word, the slider the chip's
            // 13-bit signed range, and bit 15 carries the sign.
            row.signedBox->setLimitsFromCoeff(value, 0x0000, 0xFFFF, -4096, 4095, &pair, &row.unit, 15);
        }
        // A code beyond the box's (a 12-bit limit holding more) is said, not shown as the end.
        if (read)
            chipValueBox::tell(row.spinBox(), value, QString::fromLatin1(row.name), row.unit);
        // The value around which the scale was set is the form's, not the chip's: the record
        // has none, so it is not shown, and the box stays disabled (its slider would write it)
        // until a read of the register comes through.
        if (read)
            chipHolds.holds(row.command, uint32_t(row.slider()->value()));
        else
            chipHolds.unanswered(row.command);
    }
    // The event log hears of limits the chip did not answer for; the read tick reads them again.
    readRuns.limits.settle(unread);
}

void hvn_2nd_gen_common::readLimitRegistersToGui(QStringList *failed)
{
    if (!deviceConfigDock)
        return;
    const ShowingChip shows(*this);

    const std::vector<LimitBox> rows = limitBoxes(deviceConfigDock);
    QStringList unread;
    for (uint8_t command : refreshOrder) {
        for (const LimitBox &row : rows) {
            if (row.command != command)
                continue;
            double value = 0.0;
            if (readLimit(deviceHandle, row, value, unread)) {
                // Read on every telemetry tick, a limit rarely moves: the same value is not set
                // again, and one beyond the box is said once, not at every tick.
                chipValueBox::show(row.spinBox(), value, QString::fromLatin1(row.name), row.unit);
                chipHolds.holds(row.command, uint32_t(row.slider()->value()));
            }
            break;
        }
    }
    if (failed) {
        // The read tick tells its failures, these among them, in its own run; here a run the
        // set-up began ends once every limit came through.
        *failed << unread;
        if (unread.isEmpty())
            readRuns.limits.settle(unread);
    } else {
        readRuns.limits.settle(unread);
    }
}

void hvn_2nd_gen_common::reloadConfigurationToGui()
{
    const ShowingChip shows(*this);

    {
        readFailures::Tally tally(readRuns.settings);
        readMasksToGui();
        readConfigRegistersToGui();
    }

    if (DockWidgetDeviceConfigGrp2 *d = deviceConfigDock) {
        // The design page's thresholds count in the chip's own steps and stay within its ranges.
        copySpinBoxSettings(doubleSpinBox_VinOnThreshold, d->groupBox_inputVinOn->doubleSpinBox);
        copySpinBoxSettings(doubleSpinBox_uvloThreshold, d->groupBox_inputUnderVoltageFault->doubleSpinBox);
        copySpinBoxSettings(doubleSpinBox_uvloHysteresis, d->groupBox_inputUnderVoltageFaultHysteresis->doubleSpinBox);
        copySpinBoxSettings(doubleSpinBox_ovloThreshold, d->groupBox_inputOverVoltageFault->doubleSpinBox);
        copySpinBoxSettings(doubleSpinBox_ovloHysteresis, d->groupBox_inputOverVoltageFaultHysteresis->doubleSpinBox);
        copySpinBoxSettings(doubleSpinBox_IinIoutThreshold, d->groupBox_inputOutputOverCurrentFault->doubleSpinBox);
        copySpinBoxSettings(doubleSpinBox_PoutThreshold, d->groupBox_outputOverPowerFault->doubleSpinBox);
        copySpinBoxSettings(doubleSpinBox_OT_Threshold, d->groupBox_overTemperatureFault->doubleSpinBox);
    }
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
