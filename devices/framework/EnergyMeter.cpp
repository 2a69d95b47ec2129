#include "EnergyMeter.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <cstdio>

EnergyMeter::EnergyMeter(bool readEout, PMBusDeviceHandle device, int sampleLimit)
    : command(readEout ? 0x87 : 0x86),
      device(device),
      sampleLimit(sampleLimit > 0 ? unsigned(sampleLimit) : 0u),
      startTimeMs(QDateTime::currentMSecsSinceEpoch()),
      clock(&QDateTime::currentMSecsSinceEpoch)
{
}

void EnergyMeter::setClock(std::function<qint64()> milliseconds)
{
    clock = std::move(milliseconds);
    startTimeMs = clock();
}

double EnergyMeter::chipCountRate() const
{
    if (readings.size() < 2)
        return 0.0;
    const EnergySample &newest = readings.front();
    const EnergySample &oldest = readings.back();
    const qint64 took = newest.relativeTimeMs - oldest.relativeTimeMs;
    const uint32_t counted = (newest.raw.sampleCount() - oldest.raw.sampleCount()) & 0xFFFFFFu;
    return took > 0 && counted > 0 ? double(counted) / double(took) : 0.0;
}

// A read that fails gives no reading, and the caller's record comes back with a relative time
// of -1, which no real reading has, an all-zero block and no average. The readings before it
// stay: the chip kept counting, and the next good reading averages with the newest one over the
// samples the chip counted between them (the pages judge whether the rollover count can vouch
// for that many). Only a chip that counts afresh, or whose counters may have wrapped over the
// gap, starts the average afresh.
void EnergyMeter::addSample(EnergySample *sample)
{
    // A system clock set back must not make a real reading look like a missing one.
    const qint64 elapsed = clock() - startTimeMs;

    int status = 0;
    const PMBusEinBlock block = PMBusGetREAD_EIN(&status, device);
    if (status != 0) {
        // The page tells the event log when such reads start failing and when they end.
        gap = true;
        *sample = EnergySample();
        sample->relativeTimeMs = -1;
        return;
    }

    sample->relativeTimeMs = elapsed < 0 ? 0 : elapsed;
    sample->raw = block;
    spansGap = false;
    countsAfresh = false;
    // Compared with the newest reading, or, once the page started the average afresh, with the
    // last one it held then: the chip's sample count is the only sign of a restart this tick
    // sees, and emptying the readings must not take it away.
    const EnergySample *newest = !readings.empty() ? &readings.front() : lastBeforeRestart ? &*lastBeforeRestart : nullptr;
    if (newest != nullptr) {
        const bool wentBack = block.sampleCount() < newest->raw.sampleCount();
        if (gap) {
            if (continuesAcrossGap(*newest, block, sample->relativeTimeMs)) {
                spansGap = !readings.empty();
            } else {
                countsAfresh = wentBack;
                restart();
            }
        } else if (wentBack && !wrapsSince(*newest, block, sample->relativeTimeMs)) {
            // Taken for a wrap, the difference would be millions of samples in a few seconds, and
            // the interval told too long for the power.
            countsAfresh = true;
            restart();
        }
    }
    gap = false;
    readings.push_front(*sample);

    const double average = double(averagePower());
    readings.front().averagePower = average;
    sample->averagePower = average;
    if (readings.size() >= 2) {
        const qint64 took = readings[0].relativeTimeMs - readings[1].relativeTimeMs;
        const uint32_t counted = elapsedSamples();
        if (took > 0 && counted > 0 && !spansGap)
            countRate = double(counted) / double(took);
    }

    while (readings.size() > sampleLimit)
        readings.pop_back();
}

long double EnergyMeter::averagePower()
{
    if (readings.size() < 2)
        return -1.0L;

    const PMBusEinBlock &newest = readings[0].raw;
    const PMBusEinBlock &previous = readings[1].raw;

    uint32_t n1 = newest.sampleCount();
    const uint32_t n0 = previous.sampleCount();
    if (n1 == n0)
        return 0.0L;

    // The accumulator rolls over after 0x7FFF, so each rollover is worth 2^15, not 2^16.
    uint32_t e1 = uint32_t(newest.energyAccumulator()) + 32768u * uint32_t(newest.rolloverCount());
    const uint32_t e0 = uint32_t(previous.energyAccumulator()) + 32768u * uint32_t(previous.rolloverCount());

    // Between the two readings the 8-bit rollover count or the 24-bit sample count may have
    // wrapped; one wrap of each is undone before the differences are taken.
    if (e1 < e0)
        e1 += 0x800000u;
    if (n1 < n0)
        n1 += 0x1000000u;

    return (long double)(e1 - e0) / (long double)(n1 - n0);
}

uint32_t EnergyMeter::elapsedSamples() const
{
    if (readings.size() < 2)
        return 0;
    const uint32_t n1 = readings[0].raw.sampleCount();
    const uint32_t n0 = readings[1].raw.sampleCount();
    return (n1 - n0) & 0xFFFFFFu;
}

bool EnergyMeter::decodable(uint32_t samples, double largestIncrement)
{
    if (!(largestIncrement > 0.0))
        return true;
    return double(samples) * largestIncrement < decodableSpan;
}

uint32_t EnergyMeter::longestDecodable(double largestIncrement)
{
    if (!(largestIncrement > 0.0))
        return 0xFFFFFFu;
    // The largest whole count n with n x increment still below the span.
    const double n = std::ceil(decodableSpan / largestIncrement) - 1.0;
    return n <= 0.0 ? 0u : n >= double(0xFFFFFF) ? 0xFFFFFFu : uint32_t(n);
}

void EnergyMeter::noteInputPower(double watts)
{
    if (std::isfinite(watts) && !(watts <= highestInputPower))
        highestInputPower = watts;
}

void EnergyMeter::restart()
{
    // The newest reading stays as the one the next is compared with, and so does a gap since it:
    // a chip that restarted just before the page started afresh for a reason of its own (a new
    // interval, a setting the user chose) is still told by its count that went back.
    if (!readings.empty())
        lastBeforeRestart = readings.front();
    readings.clear();
    highestInputPower = NAN;
    tooLongReported = false;
    lateReported = false;
    spansGap = false;
    if (restarted)
        restarted();
}

void EnergyMeter::markGap()
{
    gap = true;
}

void EnergyMeter::dropNewest()
{
    if (!readings.empty())
        readings.pop_front();
    countsAfresh = false;
    spansGap = false;
    gap = true;
}

bool EnergyMeter::wrapsSince(const EnergySample &newest, const PMBusEinBlock &block, qint64 relativeTimeMs) const
{
    // Before the chip's rate is known a count that went back is taken for a restart: a wrap
    // comes once in millions of samples, a restart at any time.
    if (!(countRate > 0.0))
        return false;
    const double wrapped = double((block.sampleCount() - newest.raw.sampleCount()) & 0xFFFFFFu);
    const double took = double(relativeTimeMs - newest.relativeTimeMs);
    // Twice the rate, for the timer's lateness and the clock's steps.
    return wrapped <= 2.0 * countRate * std::max(took, 1.0);
}

void EnergyMeter::keepNewestOnly()
{
    while (readings.size() > 1)
        readings.pop_back();
    if (!readings.empty())
        readings.front().averagePower = -1.0;
    spansGap = false;
}

bool EnergyMeter::continuesAcrossGap(const EnergySample &newest, const PMBusEinBlock &block,
                                     qint64 relativeTimeMs) const
{
    // The 24-bit count only wraps forward after 2^24 samples; one below the newest reading's after
    // a gap is a chip that powered up again and counts from zero.
    if (block.sampleCount() < newest.raw.sampleCount())
        return false;
    // A gap long enough for the count to wrap once or more cannot be told from a short one: at
    // the rate the chip counted before the gap, the count must not reach a wrap within it.
    if (readings.size() < 2)
        return true;
    const EnergySample &before = readings[1];
    const qint64 counted = qint64((newest.raw.sampleCount() - before.raw.sampleCount()) & 0xFFFFFFu);
    const qint64 took = newest.relativeTimeMs - before.relativeTimeMs;
    if (counted <= 0 || took <= 0)
        return true;
    const double rate = double(counted) / double(took);
    return double(relativeTimeMs - newest.relativeTimeMs) * rate < double(0x1000000);
}
