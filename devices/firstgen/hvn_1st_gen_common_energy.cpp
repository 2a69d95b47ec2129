// hvn_1st_gen_common: the input-energy tick, the energy timer and the raw-to-watts
// conversion.
#include "hvn_1st_gen_common.h"

#include "EinEoutDataView.h"
#include "EnergyMeter.h"
#include "HexSpinBox.h"
#include "MainWindow.h"
#include "groupBoxEinEout.h"
#include "pageSteps.h"
#include "readFailures.h"
#include "telemetryDataLog.h"

#include <PMBusLib.h>

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QPlainTextEdit>
#include <QString>

#include <cmath>

namespace {

const uint8_t READ_EIN = 0x86;

using pageSteps::energyTimerIntervalMs;

// The DIRECT coefficients the bus library holds for READ_EIN on the slot; m stays 0 without them
// (the library reports that on standard error).
struct EinCoefficients
{
    int16_t b = 0, m = 0;
    int8_t R = 0;
};

EinCoefficients einCoefficients(PMBusDeviceHandle handle)
{
    EinCoefficients c;
    float realMin = 0, realMax = 0;
    int16_t codeMin = 0, codeMax = 0;
    char commandName[257] = {0};
    char name[257] = {0};
    PMBusGetCoeffInfo(nullptr, handle, READ_EIN, &realMin, &realMax, &codeMin, &codeMax, &c.b, &c.m, &c.R, 256,
                      commandName, 256, name);
    return c;
}

// A raw average of the energy meter in watts. Without coefficients there is nothing to convert
// with, and false comes back with *watts untouched.
bool einRawToWatts(PMBusDeviceHandle handle, double raw, double *watts)
{
    const EinCoefficients c = einCoefficients(handle);
    if (c.m == 0)
        return false;
    *watts = (raw * std::pow(10.0, -double(c.R)) - double(c.b)) * (1.0 / double(c.m));
    return true;
}

// Watts in the accumulator's units: the inverse of einRawToWatts. NAN without coefficients.
double einWattsToRaw(PMBusDeviceHandle handle, double watts)
{
    const EinCoefficients c = einCoefficients(handle);
    if (c.m == 0)
        return NAN;
    return (watts * double(c.m) + double(c.b)) * std::pow(10.0, double(c.R));
}

// The highest code one sample of the chip's input power can add to the accumulator: the top
// of READ_EIN's code range (12-bit codes, 4095, when the library holds no record).
double fullScaleEinCode(PMBusDeviceHandle handle)
{
    const PMBusCoeffInfoRead info = PMBusReadCoeffInfo(handle, READ_EIN);
    return info.ok && info.code_max > 0 ? double(info.code_max) : 4095.0;
}

} // namespace

void hvn_1st_gen_common::readEinEoutData()
{
    adapterPass::Pass pass(adapterLink, deviceHandle, adapterPass::Tick);
    EnergySample sample;
    if (!pageSteps::readEnergySample(this, pass, &sample))
        return;

    const uint32_t accumulator = sample.raw.energyAccumulator();
    const uint32_t rollover = sample.raw.rolloverCount();
    const uint32_t sampleCount = sample.raw.sampleCount();
    QString line = QStringLiteral("%1,%2,%3,%4")
                       .arg(sample.relativeTimeMs)
                       .arg(accumulator)
                       .arg(rollover)
                       .arg(sampleCount);

    // Until the meter holds two readings the average is the raw -1, which the data view shows
    // as "-----"; an average that cannot be converted leaves every power field as it was.
    bool havePower = false;
    bool showPower = true;
    double power = sample.averagePower;
    // An average the rollover count cannot vouch for is no average: shown as none ("-----").
    const PMBusDeviceHandle handle = deviceHandle;
    const bool decodes = pageSteps::readPowerIfEnergyAverageMayWrap(this, sample, fullScaleEinCode(deviceHandle), 1.0,
                                                         [handle](double watts) { return einWattsToRaw(handle, watts); });
    if (!decodes) {
        power = -1.0;
        pageSteps::showNoAverage(this);
    }
    if (sample.averagePower > -0.1 && decodes) {
        double watts = 0;
        if (einRawToWatts(deviceHandle, sample.averagePower, &watts)) {
            havePower = true;
            power = watts;
            groupBox_registerPage_EIN->doubleSpinBox_einEoutAvgPower->setValue(watts);
            readFailures::markStale(groupBox_registerPage_EIN->doubleSpinBox_einEoutAvgPower, false);
            line += QLatin1Char(',') + QString::number(watts, 'g', 6);
        } else {
            showPower = false;
        }
    }

    auto *view = pageSteps::showEnergyReading(this, line, sample, havePower, power);
    if (view != nullptr && showPower) {
        view->doubleSpinBox_einEoutAvgPower->setValue(power);
        // This reading's: an average greyed out after a failed read is current again.
        readFailures::markStale(view->doubleSpinBox_einEoutAvgPower, false);
    }
}

void hvn_1st_gen_common::einEoutRead_TimerOnOff(int state)
{
    pageSteps::switchEnergyTimer(this, state);
}

void hvn_1st_gen_common::doubleSpinBox_einEoutSampleRateChanged(double seconds)
{
    // QTimer restarts a running timer with the new interval and leaves a stopped one stopped.
    einTimer.setInterval(energyTimerIntervalMs(seconds));
    pageSteps::restartEnergyAverage(this);
}

double hvn_1st_gen_common::einRawToReal(double raw)
{
    if (raw < -0.1)
        return -1.0;
    double watts = -1.0;
    einRawToWatts(deviceHandle, raw, &watts);
    return watts;
}
