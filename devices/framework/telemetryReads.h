// The reads of a telemetry tick both page generations take alike, and the forms their values
// are kept and shown in.
#pragma once

#include "adapterPass.h"
#include "readFailures.h"

#include <QString>
#include <QStringList>

#include <cstdint>

typedef int PMBusDeviceHandle;

namespace telemetryReads {

// The library converts a code without coefficients to 2^31: that is no reading either.
bool isReading(double value);

// The stored form of a reading: rounded (halves away from zero) to 1/scale, kept in single
// precision as the chip's own values are. A rounded -0 is stored as 0, so that no read-out or
// log row shows "-0.000".
double stored(double value, double scale);

// Whether the device's adapter can see the SMBus alert and power-good lines: the Aardvark and
// the FT2232 can; the virtual adapter cannot by design, and the design tool's has no bus. A
// line the adapter cannot see has no state to show, so a lamp that never lit is not stale; a
// line it sees but could not read leaves its lamp stale.
bool adapterSeesLines(PMBusDeviceHandle handle);

// The SMBus alert line as a read tick reads it. Known: the adapter sees the line and read its
// level. Unread: the adapter sees the line but the read failed. A line the adapter answers for
// but cannot read has a run of its own (run), told with the adapter's reason: only the SMBA lamp
// and the black box depend on it, and the tick's other reads go on. A line lost with the adapter
// itself is named in failed instead, with the tick's other reads, which fail with it. An adapter
// that cannot see the line (the virtual one) leaves it neither known nor unread, and its run
// untouched.
struct AlertLine
{
    bool known = false;
    bool asserted = false;
    bool unread = false;
};
AlertLine readAlertLine(PMBusDeviceHandle handle, readFailures::Run &run, QStringList &failed);

// Why the last read of the slot's alert and power-good lines failed, in the adapter's words.
QString lineReadFailure(PMBusDeviceHandle handle);

// "<prefix><value with decimals><unit>", the text of a read-out label.
QString readout(const char *prefix, double value, int decimals, const QString &unit);

// The configuration preset in a diagnostic word (bit 7): the chip powered up, or was reset, and
// loaded its default settings, which need not scale its current and power as the page held them.
constexpr uint16_t configurationPreset = 0x0080;

// The peak input power, the immediate and averaged telemetry blocks with their own diagnostic
// words, and VAUX. A part is ok when its read came through and every value in it is a reading.
struct TelemetryBlocks
{
    float iin, vout, vin, pin, temp;
    bool blockOk;
    float avgIin, avgVout, avgVin, avgPin, avgTemp;
    bool avgOk;
    double vaux;
    bool vauxOk;
    double peak;
    bool peakOk;
    uint16_t blockWord, avgWord;
    // A block that came through says, in its own word, that the chip was preset.
    bool presetSeen() const
    {
        return (blockOk && (blockWord & configurationPreset)) || (avgOk && (avgWord & configurationPreset));
    }
};

// Reads the four parts: the peak first, as it has no diagnostic word of its own (a block read
// after it that shows the configuration preset covers it), then the blocks and VAUX. Each part
// that is not ok is named in failed.
TelemetryBlocks readTelemetryBlocks(PMBusDeviceHandle handle, QStringList &failed);

// Whether a tick met its device or the device's adapter not answering: from the moment it is
// made, the chip refused its address in a transaction (as a chip that stopped answering does)
// or the adapter failed one. A refused command or a reply that cannot be used is neither: the
// chip answered.
class TickAnswers
{
public:
    explicit TickAnswers(PMBusDeviceHandle handle);
    bool metSilence() const;

    // The tick has decided the scale it decodes the chip's current and power in (its settings
    // step): the reads that follow are decoded in it.
    void settingsTaken();
    // Whether the chip came back since the settings step (adapterPass::chipReturnSince): what the
    // tick read after it may be in a scale the chip no longer holds. A query.
    adapterPass::ChipReturn chipReturnSinceSettings() const;

private:
    PMBusDeviceHandle handle;
    adapterPass::AnswerCount atStart;
    adapterPass::AnswerCount atSettings;
};

} // namespace telemetryReads
