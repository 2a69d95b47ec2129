// What the event log hears of the read rate the page really reaches.
//
// The read timer cannot tick faster than its ticks end: a tick that costs more than the
// interval asked (a slow adapter, a busy machine, a costly view) makes the next one late, and
// the page reads less often than the event log's ">> Telemetry read rate:  10mS." says, with
// nothing to tell the user that the samples are further apart than asked. The watch counts the
// ticks the page makes over a window of some seconds; when a window reaches less than 90 % of
// the rate asked, the event log hears once which rate is reached, and once more when a window
// reaches 95 % again (the gap keeps a rate that hovers at the edge from filling the log).
// Reading started again is a new run, watched afresh.
#pragma once

#include <QtGlobal>

#include <functional>

class ReadRateWatch
{
public:
    // Milliseconds since any fixed moment; never goes back.
    using Clock = std::function<qint64()>;

    // How long a window is, and the shares of the rate asked that end and begin a shortfall.
    static constexpr qint64 windowMs = 5000;
    static constexpr double shortBelow = 0.90;
    static constexpr double recoveredFrom = 0.95;

    // Its lines go to standard output, the event log.
    ReadRateWatch();  // on the monotonic clock
    explicit ReadRateWatch(Clock clock);

    // Reading starts with the read timer at intervalMs; 0 asks for no rate (as fast as the
    // ticks go), which is not watched.
    void start(int intervalMs);
    // One tick of the read timer.
    void tick();

    // The event log has heard that the rate asked is not reached, and not yet that it is again.
    bool belowRate() const { return isShort; }

private:
    void endWindow(qint64 now);

    Clock clock;
    int askedMs = 0;
    qint64 windowStart = 0;
    long long windowTicks = 0;
    bool isShort = false;
};
