// What the event log hears of the read rate the page really reaches.
//
// The read timer cannot tick faster than its ticks end: a tick that costs more than the
// interval asked (a slow adapter, a busy machine, a costly view) makes the next one late, and
// the page reads less often than the event log's ">> Telemetry read rate:  10mS." says, with
// nothing to tell the user that the samples are further apart than asked. The watch counts the
// ticks the page makes over windows of five seconds (a window ends at the first tick after its
// five seconds) and looks at the last few together:
//
// - a shortfall is told once none of the last four windows (20 s) reached 95 % of the rate
//   asked and the last three (15 s) together reached less than 90 %, with their rate;
// - it is told again, with the rate of the last three windows, once that rate is two thirds or
//   less of the rate told before, or half as much again or more, and none of the last four
//   came within a quarter of it (51.5 reads a second that fall to 16.6 are told again, 51.5
//   that drift to 40 are not); a rate of 95 % or more is not told again, it waits for the end;
// - its end is told once none of the last seven windows (35 s) fell below 90 % and the last
//   six (30 s) together reached 95 %, with their rate.
//
// On a loaded machine the rate comes and goes from one window to the next. A single window
// says nothing, so a rate that wobbles about the marks leaves the log as it was; the gap
// between the marks, and the longer wait for the end, keep a shortfall that lasted from being
// told as a pair of lines each time the load lets go for a moment. The oldest of the windows
// looked at must be past the mark too but is not in the rate told: the rate may have changed
// inside it, and the line tells the new rate alone. Reading started again is a new run,
// watched afresh.
#pragma once

#include <QtGlobal>

#include <array>
#include <functional>

class ReadRateWatch
{
public:
    // Milliseconds since any fixed moment; never goes back.
    using Clock = std::function<qint64()>;

    // How long a window is, and the shares of the rate asked that begin and end a shortfall.
    static constexpr qint64 windowMs = 5000;
    static constexpr double shortBelow = 0.90;
    static constexpr double recoveredFrom = 0.95;
    // The windows a shortfall, or a change of its rate, must last (15 s), and the windows the
    // rate asked must last to end it (30 s); each after the window the rate changed in.
    static constexpr int shortWindows = 3;
    static constexpr int recoveredWindows = 6;
    // How far the rate of a shortfall must move to be told again, and how far every window of
    // the stretch must stay from the rate told before.
    static constexpr double movedBy = 1.5;
    static constexpr double windowMovedBy = 1.25;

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
    struct Window
    {
        long long ticks = 0;
        qint64 ms = 0;
    };
    // The newest windows together, and the lowest and highest rate among them and the window
    // before; valid once that many windows and one more have ended since the start.
    struct Stretch
    {
        bool valid = false;
        double perSecond = 0;
        double lowest = 0;
        double highest = 0;
    };

    void endWindow(qint64 now);
    Stretch last(int windows) const;
    void tell(const char *how, double perSecond, bool asked);

    Clock clock;
    int askedMs = 0;
    qint64 windowStart = 0;
    long long windowTicks = 0;
    // The last windows that ended since the start, the newest at newest; endedCount counts all.
    std::array<Window, recoveredWindows + 1> ended{};
    int newest = 0;
    long long endedCount = 0;
    bool isShort = false;
    double toldPerSecond = 0;  // the rate the last line told
};
