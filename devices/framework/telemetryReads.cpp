#include "telemetryReads.h"

#include "adapterPass.h"

#include <PMBusLib.h>

#include <cmath>
#include <cstdint>

namespace telemetryReads {

bool isReading(double value)
{
    return std::isfinite(value) && value != 2147483648.0;
}

double stored(double value, double scale)
{
    // Whole steps of 1/scale, then one division in single precision: the float nearest to the
    // rounded reading, as the chip's own values are kept. Adding +0 turns a rounded -0 into 0.
    const float steps = float(std::round(value * scale));
    return double(steps / float(scale) + 0.0f);
}

QString readout(const char *prefix, double value, int decimals, const QString &unit)
{
    return QString::fromLatin1(prefix) + QString::number(value, 'f', decimals) + unit;
}

bool adapterSeesLines(PMBusDeviceHandle handle)
{
    int status = 0;
    const int kind = PMBusHostAdapterHandle(&status, handle);
    return status == 0 && (kind == PMBusHostAdapter_AARDVARK || kind == PMBusHostAdapter_FT2232);
}

QString lineReadFailure(PMBusDeviceHandle handle)
{
    const char *reason = PMBusInterruptStatusFailure(handle);
    return reason ? QString::fromLocal8Bit(reason) : QStringLiteral("no reason given");
}

AlertLine readAlertLine(PMBusDeviceHandle handle, readFailures::Run &run, QStringList &failed)
{
    // An adapter that cannot see the line leaves the flag alone and answers a negative value;
    // one without the line at all (the design tool's) or a slot that is not open answers 0,
    // which would read as an asserted alert. In all of these the line's state is unknown.
    int flag = -1;
    const int pins = PMBusGetQP7140_AlertFlags(nullptr, handle, &flag, nullptr);
    const bool sees = adapterSeesLines(handle);
    AlertLine line;
    line.known = sees && pins >= 0 && (flag == 0 || flag == 1);
    line.asserted = line.known && flag == 0;
    line.unread = sees && !line.known;
    if (line.unread && PMBusAdapterLost(handle))
        failed << QStringLiteral("SMBA line");
    else if (sees)
        run.settle(line.unread ? QStringList{lineReadFailure(handle)} : QStringList());
    return line;
}

TelemetryBlocks readTelemetryBlocks(PMBusDeviceHandle handle, QStringList &failed)
{
    TelemetryBlocks t{NAN, NAN, NAN, NAN, NAN, false, NAN, NAN, NAN, NAN, NAN, false, 0.0, false, 0.0, false, 0, 0};

    // The peak has no diagnostic word of its own: read before the blocks, it is answered by a chip
    // that restarted no later than they were, so a block whose own word shows the preset speaks
    // for the peak as well, and the tick reads both again once it has the settings.
    int peakStatus = 0;
    t.peak = double(PMBusGetQP7140_READ_PIN_PEAK(nullptr, &peakStatus, handle));
    t.peakOk = peakStatus == 0 && isReading(t.peak);
    if (!t.peakOk)
        failed << QStringLiteral("READ_PIN_PEAK");

    int blockWrite = 0, blockRead = 0;
    PMBusGetQP7140_BLOCK_READ(&blockWrite, &blockRead, handle, &t.blockWord, &t.iin, &t.vout, &t.vin, &t.pin,
                              &t.temp);
    t.blockOk = blockWrite == 0 && blockRead == 0 && isReading(t.iin) && isReading(t.vout) && isReading(t.vin)
                && isReading(t.pin) && isReading(t.temp);
    if (!t.blockOk)
        failed << QStringLiteral("BLOCK_READ");

    int avgWrite = 0, avgRead = 0;
    PMBusGetQP7140_AVG_BLOCK_READ(&avgWrite, &avgRead, handle, &t.avgWord, &t.avgIin, &t.avgVout, &t.avgVin,
                                  &t.avgPin, &t.avgTemp);
    t.avgOk = avgWrite == 0 && avgRead == 0 && isReading(t.avgIin) && isReading(t.avgVout)
              && isReading(t.avgVin) && isReading(t.avgPin) && isReading(t.avgTemp);
    if (!t.avgOk)
        failed << QStringLiteral("AVG_BLOCK_READ");

    int vauxStatus = 0;
    t.vaux = double(PMBusGetQP7140_READ_VAUX(nullptr, &vauxStatus, handle));
    t.vauxOk = vauxStatus == 0 && isReading(t.vaux);
    if (!t.vauxOk)
        failed << QStringLiteral("READ_VAUX");

    return t;
}

TickAnswers::TickAnswers(PMBusDeviceHandle handle) : handle(handle), atStart(adapterPass::AnswerCount::of(handle))
{
    settingsTaken();
}

bool TickAnswers::metSilence() const
{
    return adapterPass::AnswerCount::of(handle).refused != atStart.refused || PMBusAdapterLost(handle) != 0;
}

void TickAnswers::settingsTaken()
{
    atSettings = adapterPass::AnswerCount::of(handle);
}

adapterPass::ChipReturn TickAnswers::chipReturnSinceSettings() const
{
    return adapterPass::chipReturnSince(atSettings, adapterPass::AnswerCount::of(handle), false);
}

} // namespace telemetryReads
