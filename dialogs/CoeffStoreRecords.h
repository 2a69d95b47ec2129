// The records a first-generation page fills to store its DIRECT coefficients: one straight
// line from the chip's 12-bit code to the real value per quantity (CodeScale), the real range
// that the code range spans for each quantity (CoeffRangeSet), and one writer per PMBus
// command that hands its range to the bus library, which fits m, b and R from it.
#pragma once

#include <vector>

#include "PMBus_coeff.h"

// real = offset + lsb * code; the temperature entry alone reads real = lsb * code - offset.
struct CodeScale
{
    double offset;
    double lsb;
    bool flag;  // every page sets it; the range builder does not look at it
};

// Where each quantity sits in the eight entries a page hands to setCoeffRanges.
enum CodeScaleIndex {
    CodeScale_IIN_TableA = 0,
    CodeScale_IIN_TableB = 1,
    CodeScale_PIN_TableA = 2,
    CodeScale_PIN_TableB = 3,
    CodeScale_VIN = 4,
    CodeScale_VOUT = 5,
    CodeScale_AUX = 6,
    CodeScale_TEMPERATURE = 7,
    CodeScale_Count = 8
};

// Code ranges and the real (minimum, maximum) of every quantity, as setCoeffRanges leaves them.
struct CoeffRangeSet
{
    int signedCodeMin;    // -4096
    int signedCodeMax;    // 4095
    int unsignedCodeMin;  // 0
    int unsignedCodeMax;  // 4095
    double voutMin, voutMax;
    double temperatureMin, temperatureMax;
    double iinMin, iinMax;
    double vinMin, vinMax;
    double pinMin, pinMax;
    double auxMin, auxMax;
    double peakPinMin, peakPinMax;
    double avgVinMin, avgVinMax;
    double avgVoutMin, avgVoutMax;
    double avgIinMin, avgIinMax;
    double avgPinMin, avgPinMax;
};

// Builds the ranges from the eight scales. The current and power entries are taken for
// the table that equals the selected one (table A first); when neither does, the current
// and power ranges, and everything copied from them, are 0 to 0.
CoeffRangeSet setCoeffRanges(const CodeScale scales[CodeScale_Count], const std::vector<double> &selectedTable,
                             const std::vector<double> &tableA, const std::vector<double> &tableB);
// The same, for callers that keep the set as a local they fill.
void setCoeffRanges(CoeffRangeSet &ranges, const CodeScale scales[CodeScale_Count],
                    const std::vector<double> &selectedTable, const std::vector<double> &tableA,
                    const std::vector<double> &tableB);

// One writer per command: with a negative handle nothing happens; otherwise exactly one
// PMBusSetCoeffInfo with the command's real range (as floats), its code range and its name.
// The library's verdict goes to status_p (or standard error) and is not looked at here.
void setCoeffInfo_VOUT_UV_WARN_LIMIT(const CoeffRangeSet &ranges, int *status_p, PMBusDeviceHandle handle);
void setCoeffInfo_OT_FAULT_LIMIT(const CoeffRangeSet &ranges, int *status_p, PMBusDeviceHandle handle);
void setCoeffInfo_OT_WARN_LIMIT(const CoeffRangeSet &ranges, int *status_p, PMBusDeviceHandle handle);
void setCoeffInfo_VIN_OV_WARN_LIMIT(const CoeffRangeSet &ranges, int *status_p, PMBusDeviceHandle handle);
void setCoeffInfo_VIN_UV_WARN_LIMIT(const CoeffRangeSet &ranges, int *status_p, PMBusDeviceHandle handle);
void setCoeffInfo_IIN_OC_WARN_LIMIT(const CoeffRangeSet &ranges, int *status_p, PMBusDeviceHandle handle);
void setCoeffInfo_READ_EIN(const CoeffRangeSet &ranges, int *status_p, PMBusDeviceHandle handle);
void setCoeffInfo_MFR_IIN_OC_WARN_LIMIT(const CoeffRangeSet &ranges, int *status_p, PMBusDeviceHandle handle);
void setCoeffInfo_READ_VIN(const CoeffRangeSet &ranges, int *status_p, PMBusDeviceHandle handle);
void setCoeffInfo_READ_IIN(const CoeffRangeSet &ranges, int *status_p, PMBusDeviceHandle handle);
void setCoeffInfo_MFR_READ_IIN(const CoeffRangeSet &ranges, int *status_p, PMBusDeviceHandle handle);
void setCoeffInfo_READ_VOUT(const CoeffRangeSet &ranges, int *status_p, PMBusDeviceHandle handle);
void setCoeffInfo_READ_TEMPERATURE_1(const CoeffRangeSet &ranges, int *status_p, PMBusDeviceHandle handle);
void setCoeffInfo_READ_PIN(const CoeffRangeSet &ranges, int *status_p, PMBusDeviceHandle handle);
void setCoeffInfo_MFR_READ_PIN(const CoeffRangeSet &ranges, int *status_p, PMBusDeviceHandle handle);
void setCoeffInfo_MFR_PIN_OP_WARN_LIMIT(const CoeffRangeSet &ranges, int *status_p, PMBusDeviceHandle handle);
void setCoeffInfo_READ_AUX(const CoeffRangeSet &ranges, int *status_p, PMBusDeviceHandle handle);
void setCoeffInfo_READ_PIN_PEAK(const CoeffRangeSet &ranges, int *status_p, PMBusDeviceHandle handle);
void setCoeffInfo_READ_AVG_VIN(const CoeffRangeSet &ranges, int *status_p, PMBusDeviceHandle handle);
void setCoeffInfo_READ_AVG_VOUT(const CoeffRangeSet &ranges, int *status_p, PMBusDeviceHandle handle);
void setCoeffInfo_READ_AVG_IIN(const CoeffRangeSet &ranges, int *status_p, PMBusDeviceHandle handle);
void setCoeffInfo_READ_AVG_PIN(const CoeffRangeSet &ranges, int *status_p, PMBusDeviceHandle handle);
