/*
 * Counts read ticks into timed windows and prints a line when their rate falls short of the one
 * asked, moves far while short, or recovers. start() sets the rate and begins a run; tick() counts
 * and hands a full window to endWindow(), which stores it in a ring, judges the newest ones
 * through last() and reports through tell(). Until start() gets a positive interval, ticks are
 * ignored.
 */
#include "readRateWatch.h"

#include <QElapsedTimer>
#include <QString>

#include <iostream>
#include <utility>

namespace {

ReadRateWatch::Clock monotonicClock()
{
    QElapsedTimer started;
    started.start();
    return [started] { return started.elapsed(); };
}

// "18.2mS (55 reads/s)": the interval in the read-rate line's own unit, and the reads it makes.
std::string reached(double perSecond)
{
    // The rate is above zero here, since tick() counts itself before it ends a window.
    return QStringLiteral("%1mS (%2 reads/s)")
        .arg(1000.0 / perSecond, 0, 'f', 1)
        .arg(perSecond, 0, 'g', 3)
        .toStdString();
}

} // namespace

ReadRateWatch::ReadRateWatch() : ReadRateWatch(monotonicClock()) {}

ReadRateWatch::ReadRateWatch(Clock clock) : clock(std::move(clock)) {}

void ReadRateWatch::start(int intervalMs)
{
    askedMs = intervalMs > 0 ? intervalMs : 0;
    windowStart = clock();
    windowTicks = 0;
    // This alone retires the old run's windows: last() checks the count before it reads the ring.
    endedCount = 0;
    isShort = false;
    toldPerSecond = 0;
}

void ReadRateWatch::tick()
{
    if (askedMs <= 0)
        return;
    ++windowTicks;
    const qint64 now = clock();
    if (now - windowStart >= windowMs)
        endWindow(now);
}

ReadRateWatch::Stretch ReadRateWatch::last(int windows) const
{
    Stretch s;
    if (endedCount < windows + 1)
        return s;
    // The window before the stretch counts in its lowest and highest only: the rate may have
    // changed inside it.
    long long ticks = 0;
    qint64 ms = 0;
    for (int i = 0; i <= windows; ++i) {
        // Adding the size keeps the index from going negative: with newest 1 and i 3, slot 5 of 7.
        const Window &w = ended[(newest - i + int(ended.size())) % int(ended.size())];
        const double perSecond = double(w.ticks) * 1000.0 / double(w.ms);
        s.lowest = i == 0 ? perSecond : qMin(s.lowest, perSecond);
        s.highest = i == 0 ? perSecond : qMax(s.highest, perSecond);
        if (i < windows) {
            ticks += w.ticks;
            ms += w.ms;
        }
    }
    s.valid = true;
    // Total ticks over total time, so a longer window weighs more: 100 ticks in 5 s and 100 in 10
    // s give 13.3, not 15.
    s.perSecond = double(ticks) * 1000.0 / double(ms);
    return s;
}

void ReadRateWatch::endWindow(qint64 now)
{
    // The ticks after the window's start, over its length: a tick ends each window, so none is
    // counted twice and none is lost between two windows.
    newest = (newest + 1) % int(ended.size());
    ended[newest] = {windowTicks, now - windowStart};
    ++endedCount;
    windowStart = now;
    windowTicks = 0;

    const double asked = 1000.0 / double(askedMs);
    if (!isShort) {
        const Stretch s = last(shortWindows);
        // At 10 ms asked, 100 reads/s, each of the four windows must be below 95 and the last
        // three together below 90.
        if (s.valid && s.highest < recoveredFrom * asked && s.perSecond < shortBelow * asked) {
            isShort = true;
            tell("reached", s.perSecond, false);
        }
        return;
    }
    const Stretch back = last(recoveredWindows);
    if (back.valid && back.lowest >= shortBelow * asked && back.perSecond >= recoveredFrom * asked) {
        isShort = false;
        tell("reached", back.perSecond, true);
        return;
    }
    const Stretch s = last(shortWindows);
    if (!s.valid || s.perSecond >= recoveredFrom * asked)
        return;
    // After 60 told, a fall needs every window at 48 or less and the rate at 40 or less; a rise
    // needs 75 and 90.
    const bool fell = s.highest <= toldPerSecond / windowMovedBy && s.perSecond <= toldPerSecond / movedBy;
    const bool rose = s.lowest >= toldPerSecond * windowMovedBy && s.perSecond >= toldPerSecond * movedBy;
    if (fell || rose)
        tell("now reached", s.perSecond, false);
}

void ReadRateWatch::tell(const char *how, double perSecond, bool asked)
{
    toldPerSecond = perSecond;
    std::cout << ">> Telemetry read rate " << how << ":  " << reached(perSecond) << (asked ? ", the " : ", not the ")
              << askedMs << "mS asked." << std::endl;
}
