#include "CoeffStoreRecords.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "PMBusLib.h"

namespace {

const int kSignedCodeMin = -4096;
const int kSignedCodeMax = 4095;
const int kUnsignedCodeMin = 0;
const int kUnsignedCodeMax = 4095;

// Same length and every element equal; NaN never equals anything, so a table holding one
// matches no table at all.
bool sameTable(const std::vector<double> &a, const std::vector<double> &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!(a[i] == b[i]))
            return false;
    }
    return true;
}

double valueAt(const CodeScale &scale, int code) { return scale.offset + scale.lsb * code; }

// Voltages and current: the smaller end first, judged by the sign of the slope. A slope of
// 0 (or a NaN one) takes the code-4095 end as minimum, which for lsb 0 is the offset again.
void orderedRange(const CodeScale &scale, double &minimum, double &maximum)
{
    const double atZero = valueAt(scale, kUnsignedCodeMin);
    const double atFull = valueAt(scale, kUnsignedCodeMax);
    if (scale.lsb > 0) {
        minimum = atZero;
        maximum = atFull;
    } else {
        minimum = atFull;
        maximum = atZero;
    }
}

// A range past what a float holds becomes an infinity rather than an undefined conversion;
// the library then fits no coefficients and keeps the record invalid.
float toFloat(double value)
{
    if (value > FLT_MAX)
        return INFINITY;
    if (value < -FLT_MAX)
        return -INFINITY;
    return static_cast<float>(value);
}

enum class Codes { Signed, Unsigned };

void store(const CoeffRangeSet &ranges, int *status_p, PMBusDeviceHandle handle, uint8_t cmd, const char *name,
           double realMin, double realMax, Codes codes)
{
    // A page without an open slot (design tool alone) stores nothing and says nothing.
    if (handle < 0)
        return;
    const int codeMin = codes == Codes::Signed ? ranges.signedCodeMin : ranges.unsignedCodeMin;
    const int codeMax = codes == Codes::Signed ? ranges.signedCodeMax : ranges.unsignedCodeMax;
    PMBusSetCoeffInfo(status_p, handle, cmd, toFloat(realMin), toFloat(realMax), static_cast<int16_t>(codeMin),
                      static_cast<int16_t>(codeMax), name);
}

} // namespace

CoeffRangeSet setCoeffRanges(const CodeScale scales[CodeScale_Count], const std::vector<double> &selectedTable,
                             const std::vector<double> &tableA, const std::vector<double> &tableB)
{
    CoeffRangeSet r{};

    const CodeScale *current = nullptr;
    const CodeScale *power = nullptr;
    if (sameTable(selectedTable, tableA)) {
        current = &scales[CodeScale_IIN_TableA];
        power = &scales[CodeScale_PIN_TableA];
    } else if (sameTable(selectedTable, tableB)) {
        current = &scales[CodeScale_IIN_TableB];
        power = &scales[CodeScale_PIN_TableB];
    }

    r.signedCodeMin = kSignedCodeMin;
    r.signedCodeMax = kSignedCodeMax;
    r.unsignedCodeMin = kUnsignedCodeMin;
    r.unsignedCodeMax = kUnsignedCodeMax;

    orderedRange(scales[CodeScale_VOUT], r.voutMin, r.voutMax);
    orderedRange(scales[CodeScale_VIN], r.vinMin, r.vinMax);
    orderedRange(scales[CodeScale_AUX], r.auxMin, r.auxMax);

    if (current && power) {
        orderedRange(*current, r.iinMin, r.iinMax);
        // Power keeps code 0 as its minimum whatever the slope; a reversed range is passed
        // on as it is and the library refuses to fit it.
        r.pinMin = valueAt(*power, kUnsignedCodeMin);
        r.pinMax = valueAt(*power, kUnsignedCodeMax);
    } else {
        r.iinMin = r.iinMax = 0.0;
        r.pinMin = r.pinMax = 0.0;
    }

    const CodeScale &temperature = scales[CodeScale_TEMPERATURE];
    r.temperatureMin = temperature.lsb * kSignedCodeMin - temperature.offset;
    r.temperatureMax = temperature.lsb * kSignedCodeMax - temperature.offset;

    r.peakPinMin = r.pinMin;
    r.peakPinMax = r.pinMax;
    r.avgVinMin = r.vinMin;
    r.avgVinMax = r.vinMax;
    r.avgVoutMin = r.voutMin;
    r.avgVoutMax = r.voutMax;
    r.avgIinMin = r.iinMin;
    r.avgIinMax = r.iinMax;
    r.avgPinMin = r.pinMin;
    r.avgPinMax = r.pinMax;
    return r;
}

void setCoeffRanges(CoeffRangeSet &ranges, const CodeScale scales[CodeScale_Count],
                    const std::vector<double> &selectedTable, const std::vector<double> &tableA,
                    const std::vector<double> &tableB)
{
    ranges = setCoeffRanges(scales, selectedTable, tableA, tableB);
}

#define HVN_COEFF_WRITER(COMMAND, CODE, MIN, MAX, CODES)                                                  \
    void setCoeffInfo_##COMMAND(const CoeffRangeSet &ranges, int *status_p, PMBusDeviceHandle handle)     \
    {                                                                                                     \
        store(ranges, status_p, handle, CODE, #COMMAND, ranges.MIN, ranges.MAX, Codes::CODES);            \
    }

HVN_COEFF_WRITER(VOUT_UV_WARN_LIMIT, 0x43, voutMin, voutMax, Unsigned)
HVN_COEFF_WRITER(OT_FAULT_LIMIT, 0x4F, temperatureMin, temperatureMax, Signed)
HVN_COEFF_WRITER(OT_WARN_LIMIT, 0x51, temperatureMin, temperatureMax, Signed)
HVN_COEFF_WRITER(VIN_OV_WARN_LIMIT, 0x57, vinMin, vinMax, Unsigned)
HVN_COEFF_WRITER(VIN_UV_WARN_LIMIT, 0x58, vinMin, vinMax, Unsigned)
HVN_COEFF_WRITER(IIN_OC_WARN_LIMIT, 0x5D, iinMin, iinMax, Unsigned)
HVN_COEFF_WRITER(READ_EIN, 0x86, pinMin, pinMax, Unsigned)
HVN_COEFF_WRITER(MFR_IIN_OC_WARN_LIMIT, 0xD3, iinMin, iinMax, Unsigned)
HVN_COEFF_WRITER(READ_VIN, 0x88, vinMin, vinMax, Unsigned)
HVN_COEFF_WRITER(READ_IIN, 0x89, iinMin, iinMax, Unsigned)
HVN_COEFF_WRITER(MFR_READ_IIN, 0xD1, iinMin, iinMax, Unsigned)
HVN_COEFF_WRITER(READ_VOUT, 0x8B, voutMin, voutMax, Unsigned)
HVN_COEFF_WRITER(READ_TEMPERATURE_1, 0x8D, temperatureMin, temperatureMax, Signed)
HVN_COEFF_WRITER(READ_PIN, 0x97, pinMin, pinMax, Unsigned)
HVN_COEFF_WRITER(MFR_READ_PIN, 0xD2, pinMin, pinMax, Unsigned)
HVN_COEFF_WRITER(MFR_PIN_OP_WARN_LIMIT, 0xD4, pinMin, pinMax, Unsigned)
HVN_COEFF_WRITER(READ_AUX, 0xD0, auxMin, auxMax, Unsigned)
HVN_COEFF_WRITER(READ_PIN_PEAK, 0xD5, peakPinMin, peakPinMax, Unsigned)
HVN_COEFF_WRITER(READ_AVG_VIN, 0xDC, avgVinMin, avgVinMax, Unsigned)
HVN_COEFF_WRITER(READ_AVG_VOUT, 0xDD, avgVoutMin, avgVoutMax, Unsigned)
HVN_COEFF_WRITER(READ_AVG_IIN, 0xDE, avgIinMin, avgIinMax, Unsigned)
HVN_COEFF_WRITER(READ_AVG_PIN, 0xDF, avgPinMin, avgPinMax, Unsigned)

#undef HVN_COEFF_WRITER
