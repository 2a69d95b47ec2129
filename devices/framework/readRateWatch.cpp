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
    isShort = false;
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

void ReadRateWatch::endWindow(qint64 now)
{
    // The ticks after the window's start, over its length: a tick ends each window, so none is
    // counted twice and none is lost between two windows.
    const double perSecond = double(windowTicks) * 1000.0 / double(now - windowStart);
    const double asked = 1000.0 / double(askedMs);
    windowStart = now;
    windowTicks = 0;
    if (!isShort && perSecond < shortBelow * asked) {
        isShort = true;
        std::cout << ">> Telemetry read rate reached:  " << reached(perSecond) << ", not the " << askedMs
                  << "mS asked." << std::endl;
    } else if (isShort && perSecond >= recoveredFrom * asked) {
        isShort = false;
        std::cout << ">> Telemetry read rate reached:  " << reached(perSecond) << ", the " << askedMs << "mS asked."
                  << std::endl;
    }
}
