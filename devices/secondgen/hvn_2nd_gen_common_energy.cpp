// hvn_2nd_gen_common: input-energy sampling, its timer and the input-energy log.
#include "hvn_2nd_gen_common.h"

#include "EinEoutDataView.h"
#include "EnergyMeter.h"
#include "HexSpinBox.h"
#include "MainWindow.h"
#include "groupBoxEinEout.h"
#include "pageSteps.h"
#include "readFailures.h"
#include "telemetryDataLog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPlainTextEdit>
#include <QString>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const unsigned char READ_EIN = 0x86;

using pageSteps::energyTimerIntervalMs;

} // namespace

void hvn_2nd_gen_common::doubleSpinBox_einEoutSampleRateChanged(double seconds)
{
    // QTimer restarts a running timer with the new interval and leaves a stopped one stopped.
    einTimer.setInterval(energyTimerIntervalMs(seconds));
    pageSteps::restartEnergyAverage(this);
}

void hvn_2nd_gen_common::einEoutRead_TimerOnOff(int state)
{
    pageSteps::switchEnergyTimer(this, state);
}

void hvn_2nd_gen_common::readEinEoutData()
{
    adapterPass::Pass pass(adapterLink, deviceHandle, adapterPass::Tick);
    EnergySample sample;
    if (!pageSteps::readEnergySample(this, pass, &sample))
        return;

    const uint32_t accumulator = sample.raw.energyAccumulator();
    const uint32_t rollover = sample.raw.rolloverCount();
    const uint32_t sampleCount = sample.raw.sampleCount();
    // The chip divides its accumulated power by 2^n, n being the energy scaling it holds, which the
    // sample was taken only knowing (readEnergySample).
    const std::optional<int> n = energyScaling();
    if (!n)
        return;
    const double scale = std::ldexp(1.0, *n);
    QString line = QString::number(sample.relativeTimeMs) + QStringLiteral(", ") + QString::number(accumulator) +
                   QStringLiteral(", ") + QString::number(rollover) + QStringLiteral(", ") +
                   QString::number(sampleCount) + QStringLiteral(", ") + QString::number(scale, 'g', 6);

    // Until the meter holds two readings the average is -1. Coefficients with m = 0 (or none
    // read from the chip) convert nothing: the power fields then keep what they showed.
    // The chip adds its power code divided by the scale factor per sample; its power codes
    // end at FFFFh. An average the rollover count cannot vouch for is no average.
    // Watts back in accumulator units, the inverse of the conversion below.
    const auto toIncrement = [this, scale](double watts) {
        const auto entry = commandRanges.constFind(READ_EIN);
        if (entry == commandRanges.constEnd() || entry->m2 == 0 || entry->lsb2 == 0)
            return double(NAN);
        return (watts / scale + entry->offset2) / entry->lsb2;
    };
    // The larger scalings the dock offers, by their names there, each dividing what the chip adds per
    // sample further than the one it holds.
    std::vector<pageSteps::EnergyScaling> larger;
    const QComboBox *scaling = deviceConfigDock->comboBox_scalingEIN_EOUT;
    for (int i = *n + 1; i < scaling->count(); ++i)
        larger.push_back({scaling->itemText(i), std::ldexp(1.0, i) / scale});
    const bool decodes = pageSteps::readPowerIfEnergyAverageMayWrap(this, sample, 65535.0 / scale, scale, toIncrement, larger);
    const bool haveAverage = sample.averagePower > -0.1 && decodes;
    if (!decodes)
        pageSteps::showNoAverage(this);
    bool converted = false;
    double watts = 0.0;
    if (haveAverage) {
        const auto entry = commandRanges.constFind(READ_EIN);
        if (entry != commandRanges.constEnd() && entry->m2 != 0) {
            watts = (sample.averagePower * entry->lsb2 - entry->offset2) * scale;
            converted = std::isfinite(watts);
        }
    }
    if (converted) {
        groupBox_registerPage_EIN->doubleSpinBox_einEoutAvgPower->setValue(watts);
        readFailures::markStale(groupBox_registerPage_EIN->doubleSpinBox_einEoutAvgPower, false);
        line += QStringLiteral(", ") + QString::number(watts, 'g', 6);
    }

    auto *view = pageSteps::showEnergyReading(this, line, sample, converted, watts);
    if (view != nullptr) {
        // Before the second reading the box goes below its minimum and shows dashes.
        // Any of these is this reading's: an average greyed out after a failed read is current again.
        // An average that cannot be converted leaves the box as it was, greyed out or not.
        const bool shown = converted || !decodes || !haveAverage;
        if (converted)
            view->doubleSpinBox_einEoutAvgPower->setValue(watts);
        else if (!decodes)
            view->doubleSpinBox_einEoutAvgPower->setValue(-1.0);
        else if (!haveAverage)
            view->doubleSpinBox_einEoutAvgPower->setValue(scale * sample.averagePower);
        if (shown)
            readFailures::markStale(view->doubleSpinBox_einEoutAvgPower, false);
        view->doubleSpinBox_scaleFactor->setValue(scale);
    }
}

void hvn_2nd_gen_common::comboBox_scalingEIN_EOUTChanged(int index)
{
    if (einTimer.isActive()) {
        einTimer.stop();
        // Readings taken under the old scaling do not average with the new ones.
        pageSteps::restartEnergyAverage(this);
        if (pageReady)
            set_SAMPLES_FOR_AVG_ToBoard(index);
        einTimer.start();
        return;
    }
    if (pageReady)
        set_SAMPLES_FOR_AVG_ToBoard(index);
}
