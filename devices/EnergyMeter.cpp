/*
 * Sets up an energy meter's state: command code 0x87 or 0x86, creation time, and a sample limit in
 * which zero or negative input becomes 0 instead of wrapping to a huge unsigned count.
 */
#include "EnergyMeter.h"

#include <QDateTime>

EnergyMeter::EnergyMeter(bool readEout, PMBusDeviceHandle device, int sampleLimit)
    : command(readEout ? 0x87 : 0x86),
      device(device),
      sampleLimit(sampleLimit > 0 ? unsigned(sampleLimit) : 0u),
      startTimeMs(QDateTime::currentMSecsSinceEpoch())
{
}

void EnergyMeter::addSample(EnergySample *sample)
{
    Q_UNUSED(sample);
}

long double EnergyMeter::averagePower()
{
    return -1.0L;
}
