// Sampler of the chip's input-energy block (READ_EIN): keeps the newest readings and
// gives the average accumulator increase per device sample between the two newest.
#pragma once

#include <PMBusLib.h>

#include <QtGlobal>

#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <utility>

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

    // Accumulator units the chip's counters can tell apart between two readings: the
    // accumulator rolls over after 0x7FFF and the 8-bit rollover count after 256 of those.
    static constexpr double decodableSpan = 256.0 * 32768.0;
    // Device samples between the two newest readings, a wrap of the 24-bit sample count
    // undone; 0 while fewer than two readings are kept.
    uint32_t elapsedSamples() const;
    // Whether `samples` device samples, each adding at most `largestIncrement` to the
    // accumulator, stay within what the rollover count can tell apart. Beyond that the count
    // may have wrapped, once or more, and the difference of two readings no longer says how
    // much energy came in between.
    static bool decodable(uint32_t samples, double largestIncrement);
    // The most device samples that still decode at that increment per sample.
    static uint32_t longestDecodable(double largestIncrement);

    uint8_t command;
    PMBusDeviceHandle device;
    unsigned int sampleLimit;
    // Newest at the front. Pages empty it through restart(), which keeps what the next reading
    // is compared with.
    std::deque<EnergySample> readings;
    // Milliseconds since the epoch at creation (or when a clock was set).
    qint64 startTimeMs;
    // Times the readings by another clock than the system's (milliseconds), from its present
    // time on: a test's own, which it moves as it moves the chip's.
    void setClock(std::function<qint64()> milliseconds);
    // Device samples the chip counts per millisecond, from the oldest reading kept to the newest:
    // the chip's own rate, which a reading taken late does not change (it finds more samples
    // counted, over more time). The longer the span, the less the moment each reading was taken
    // at moves it. 0 while the readings kept span no time or no samples.
    double chipCountRate() const;
    // The highest input power, in watts, that the page read since the newest reading (its
    // telemetry ticks read it); NAN while it read none. The chip's own peak is no help here: it
    // holds the highest power since it was last cleared, an inrush long past included.
    double highestInputPower = NAN;
    // One input-power reading of the page's, for the interval now running.
    void noteInputPower(double watts);

    // Starts the average afresh: the next two readings make the next one, and whether it
    // decodes is worth saying again. The newest reading is still what the next one is compared
    // with for a restart of the chip (newestCountsAfresh), and a gap since it still counts: the
    // page restarts the meter for reasons of its own, and a chip that restarted just before
    // would otherwise go unseen on a page whose read tick is not running.
    void restart();
    // What the page shows of the average goes with the readings it came from: dropShown runs on
    // every restart, so that no caption or box passes an average the meter no longer holds for
    // the present one.
    void whenRestarted(std::function<void()> dropShown) { restarted = std::move(dropShown); }

    // The chip may have counted afresh since the newest reading: it answered nothing for a while
    // (a read failed, or the page found it away) and may have powered up again meanwhile. The
    // next reading averages with the newest one as any other does, unless the chip's own sample
    // count went back, which only a restarted chip does: then it starts the average afresh.
    void markGap();
    // The newest average spans reads that did not come (markGap): its interval is not the one
    // the user set.
    bool newestSpansGap() const { return spansGap; }
    // The newest reading starts the average afresh: an average across a gap that cannot be
    // decoded is none, and the next reading averages with this one.
    void keepNewestOnly();

    // Set once the event log has been told that the sample interval is too long for the
    // power; the pages clear it when sampling starts again or the interval changes.
    bool tooLongReported = false;
    // Set once the event log has been told of a reading that came late, too late to decode
    // although the interval set decodes; cleared as tooLongReported is, but not by an average
    // that decodes: late readings come and go while the program is held up now and then, and
    // are told once for the run.
    bool lateReported = false;

    // The newest reading's sample count went back, and not by the wrap of the 24-bit count: the
    // chip restarted and counts afresh since the reading before (a power-on reset, which loaded
    // its default settings). The average starts afresh with the newest reading.
    bool newestCountsAfresh() const { return countsAfresh; }
    // Takes the newest reading back, as one that was not read: the next reading averages with
    // the one before it, across a gap.
    void dropNewest();

private:
    // After a good reading across a gap: whether the newest reading still averages with the one
    // before it, or the chip's counters show that it counted afresh, or may have wrapped.
    bool continuesAcrossGap(const EnergySample &newest, const PMBusEinBlock &block, qint64 relativeTimeMs) const;
    // Without a gap: whether a sample count below the newest reading's is the 24-bit count's
    // wrap, which the time since that reading must let the chip count to.
    bool wrapsSince(const EnergySample &newest, const PMBusEinBlock &block, qint64 relativeTimeMs) const;

    std::function<qint64()> clock;
    std::function<void()> restarted;
    bool gap = false;       // reads failed, or the chip was away, since the newest reading
    bool spansGap = false;  // the newest average spans such a gap
    bool countsAfresh = false;
    // The newest reading when the readings were last emptied (restart): the next reading, the
    // first of a new average, is compared with it.
    std::optional<EnergySample> lastBeforeRestart;
    // Device samples the chip counts per millisecond, as the newest pair of readings that
    // showed it measured; 0 until one did. The chip's own rate: a restart keeps it.
    double countRate = 0.0;
};
