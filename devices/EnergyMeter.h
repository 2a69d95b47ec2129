// Sampler of the chip's input-energy block (READ_EIN): keeps the newest readings and
// gives the average accumulator increase per device sample between the two newest.
#pragma once

#include <PMBusLib.h>

#include <QtGlobal>

#include <cstdint>
#include <deque>

// One reading of the energy block.
struct EnergySample
{
    // The block as the bus library hands it over: accumulator, rollover count, sample
    // count and one byte nobody uses.
    PMBusEinBlock raw{};
    // Milliseconds from the meter's creation to this reading.
    qint64 relativeTimeMs = 0;
    // Average accumulator increase per device sample since the reading before, in raw
    // units; -1 while the meter held fewer than two readings, 0 for equal sample counts.
    double averagePower = -1.0;
};

class EnergyMeter
{
public:
    // readEout only chooses the recorded command code (READ_EOUT instead of READ_EIN);
    // every sample reads READ_EIN. sampleLimit: the most readings kept.
    EnergyMeter(bool readEout, PMBusDeviceHandle device, int sampleLimit);

    // Reads one block, keeps it as the newest reading and fills *sample with it.
    void addSample(EnergySample *sample);
    // Average between the two newest readings (see EnergySample::averagePower).
    long double averagePower();

    uint8_t command;
    PMBusDeviceHandle device;
    unsigned int sampleLimit;
    // Newest at the front. Pages clear it directly when sampling stops.
    std::deque<EnergySample> readings;
    // Milliseconds since the epoch at creation.
    qint64 startTimeMs;
};
