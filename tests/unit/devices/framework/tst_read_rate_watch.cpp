// The read rate the page really reaches, against the rate asked: the event log hears of a
// shortfall once it lasts, with the rate it holds, again only when that rate moves a lot, once
// when the rate asked lasts again, and nothing while the rate holds or comes and goes. The ticks
// come on a clock the test moves, so every figure is exact however busy the machine is.
#include "readRateWatch.h"

#include <QtTest>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What goes to standard output, the event log, while it lives: one entry per line.
class EventLogCapture
{
public:
    EventLogCapture() : saved(std::cout.rdbuf(text.rdbuf())) {}
    ~EventLogCapture() { std::cout.rdbuf(saved); }
    QStringList lines() const
    {
        return QString::fromStdString(text.str()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    std::ostringstream text;
    std::streambuf *saved;
};

// A stretch of reading: ticks that many milliseconds apart, for that long.
struct Stretch
{
    double tickMs;
    qint64 forMs;
};

// The same stretches one after the other, that many times, after the first ones.
std::vector<Stretch> byTurns(const std::vector<Stretch> &turn, int times, std::vector<Stretch> first = {})
{
    for (int i = 0; i < times; ++i)
        first.insert(first.end(), turn.begin(), turn.end());
    return first;
}

// Ticks apart for a rate asked of 10 ms: that many reads a second, that share of the rate asked.
double perSecond(double reads) { return 1000.0 / reads; }
double share(double ofAsked) { return 10.0 / ofAsked; }

// What the event log hears of a run read with the timer at askedMs, and whether the watch
// holds the rate short at its end.
struct Heard
{
    QStringList lines;
    bool belowRate;
};

Heard read(int askedMs, const std::vector<Stretch> &reading)
{
    double now = 1000;
    EventLogCapture log;
    ReadRateWatch watch([&now] { return qint64(now); });
    watch.start(askedMs);
    for (const Stretch &s : reading) {
        const double end = now + double(s.forMs);
        while (now + s.tickMs <= end + 1e-9) {
            now += s.tickMs;
            watch.tick();
        }
        now = end;
    }
    return {log.lines(), watch.belowRate()};
}

} // namespace

Q_DECLARE_METATYPE(std::vector<Stretch>)

class TestReadRateWatch : public QObject
{
    Q_OBJECT

private slots:
    void toldWhenItLasts_data();
    void toldWhenItLasts();
    void wobbleToldAtMostOnce_data();
    void wobbleToldAtMostOnce();
    void startWatchesAfresh();
};

void TestReadRateWatch::toldWhenItLasts_data()
{
    QTest::addColumn<int>("askedMs");
    QTest::addColumn<std::vector<Stretch>>("reading");
    QTest::addColumn<QStringList>("told");

    const QString slow = ">> Telemetry read rate reached:  18.2mS (55 reads/s), not the 10mS asked.";
    const QString back = ">> Telemetry read rate reached:  10.0mS (100 reads/s), the 10mS asked.";
    const QString at51 = ">> Telemetry read rate reached:  19.4mS (51.5 reads/s), not the 10mS asked.";
    const QString at16 = ">> Telemetry read rate reached:  60.2mS (16.6 reads/s), not the 10mS asked.";
    const QString nowAt16 = ">> Telemetry read rate now reached:  60.2mS (16.6 reads/s), not the 10mS asked.";
    const QString nowAt51 = ">> Telemetry read rate now reached:  19.4mS (51.5 reads/s), not the 10mS asked.";
    QTest::newRow("rate asked") << 10 << std::vector<Stretch>{{10, 60000}} << QStringList();
    QTest::newRow("just above 90 %") << 10 << std::vector<Stretch>{{11, 30000}} << QStringList();
    QTest::newRow("55 reads a second, told once") << 10 << std::vector<Stretch>{{perSecond(55), 60000}}
                                                  << QStringList{slow};
    QTest::newRow("a lasting shortfall, then the rate asked lasting")
        << 10 << std::vector<Stretch>{{perSecond(55), 30000}, {10, 60000}} << QStringList{slow, back};
    // A moment at the rate asked inside the shortfall, and a dip inside the recovery, are
    // neither an end nor a new shortfall.
    QTest::newRow("a lasting shortfall, then a lasting recovery, each with a moment of the other")
        << 10
        << std::vector<Stretch>{{perSecond(55), 30000}, {10, 5000}, {perSecond(55), 30000},
                                {10, 30000}, {share(0.80), 3000}, {10, 60000}}
        << QStringList{slow, back};
    QTest::newRow("slow twice") << 10
                                << std::vector<Stretch>{{perSecond(55), 30000}, {10, 60000}, {perSecond(55), 30000}}
                                << QStringList{slow, back, slow};
    // Told with the rate the shortfall holds, not its first window's, and again when that rate
    // moves a lot either way.
    QTest::newRow("first window at 80 %, then 55 reads a second")
        << 10 << std::vector<Stretch>{{share(0.80), 5000}, {perSecond(55), 60000}} << QStringList{slow};
    QTest::newRow("a shortfall that deepens") << 10
                                              << std::vector<Stretch>{{perSecond(51.5), 32500}, {perSecond(16.6), 30000}}
                                              << QStringList{at51, nowAt16};
    QTest::newRow("a shortfall that eases") << 10
                                            << std::vector<Stretch>{{perSecond(16.6), 32500}, {perSecond(51.5), 30000}}
                                            << QStringList{at16, nowAt51};
    QTest::newRow("a small drift is not told again")
        << 10 << std::vector<Stretch>{{perSecond(51.5), 30000}, {perSecond(45), 30000}, {perSecond(40), 60000}}
        << QStringList{at51};
    // Between the two marks a shortfall neither starts nor ends, but one told at 55 reads a
    // second now holds 92.
    QTest::newRow("slow, then 92 %")
        << 10 << std::vector<Stretch>{{perSecond(55), 30000}, {share(0.92), 30000}}
        << QStringList{slow, ">> Telemetry read rate now reached:  10.9mS (92 reads/s), not the 10mS asked."};
    // A stall is over before it lasts.
    QTest::newRow("reading stalls for a second")
        << 500 << std::vector<Stretch>{{500, 10000}, {1500, 1500}, {500, 20000}} << QStringList();
    QTest::newRow("reading at a third of 500 mS")
        << 500 << std::vector<Stretch>{{500, 10000}, {1500, 30000}, {500, 60000}}
        << QStringList{">> Telemetry read rate reached:  1500.0mS (0.667 reads/s), not the 500mS asked.",
                       ">> Telemetry read rate reached:  500.0mS (2 reads/s), the 500mS asked."};
    // The read timer at 0 ms asks for no rate: whatever the ticks reach is what was asked.
    QTest::newRow("no rate asked") << 0 << std::vector<Stretch>{{50, 30000}} << QStringList();
}

void TestReadRateWatch::toldWhenItLasts()
{
    QFETCH(int, askedMs);
    QFETCH(std::vector<Stretch>, reading);
    QFETCH(QStringList, told);

    const Heard heard = read(askedMs, reading);
    QCOMPARE(heard.lines, told);
    QCOMPARE(heard.belowRate, !told.isEmpty() && told.last().contains(QStringLiteral("not the")));
}

// A rate that comes and goes about the marks for ten minutes is told at most once, when its
// shortfall lasted, and never as a pair of lines.
void TestReadRateWatch::wobbleToldAtMostOnce_data()
{
    QTest::addColumn<std::vector<Stretch>>("reading");
    QTest::addColumn<int>("lines");

    QTest::newRow("85 % and 97 % by turns every 5 s")
        << byTurns({{share(0.85), 5000}, {share(0.97), 5000}}, 60) << 0;
    QTest::newRow("80 % for 4 s in every 10") << byTurns({{share(0.80), 4000}, {10, 6000}}, 60) << 0;
    QTest::newRow("80 % for 10 s in every 40") << byTurns({{10, 30000}, {share(0.80), 10000}}, 15) << 0;
    // Never at the rate asked, and short of it over any 15 s: a shortfall that lasts.
    QTest::newRow("86 % and 93 % by turns every 5 s")
        << byTurns({{share(0.86), 5000}, {share(0.93), 5000}}, 60) << 1;
    QTest::newRow("80 % and the rate asked by turns every 25 s")
        << byTurns({{share(0.80), 25000}, {10, 25000}}, 12) << 1;
    // A shortfall told, then a rate that never stays at the rate asked long enough to end it.
    QTest::newRow("a lasting shortfall, then 85 % and 97 % by turns")
        << byTurns({{share(0.85), 5000}, {share(0.97), 5000}}, 60, {{share(0.80), 30000}}) << 1;
    QTest::newRow("a lasting shortfall, then 88 % for 5 s in every 25")
        << byTurns({{10, 20000}, {share(0.88), 5000}}, 24, {{share(0.80), 30000}}) << 1;
}

void TestReadRateWatch::wobbleToldAtMostOnce()
{
    QFETCH(std::vector<Stretch>, reading);
    QFETCH(int, lines);

    const Heard heard = read(10, reading);
    QCOMPARE(heard.lines.size(), lines);
    for (const QString &line : heard.lines) {
        QVERIFY2(line.startsWith(QStringLiteral(">> Telemetry read rate reached:  "))
                     && line.endsWith(QStringLiteral(", not the 10mS asked.")),
                 qPrintable(line));
    }
    QCOMPARE(heard.belowRate, lines == 1);
}

// Started again (after a pause or a stop, or with another interval), the watch measures the new
// run from its start: a run that was short is watched afresh, and the time between the runs is
// no shortfall.
void TestReadRateWatch::startWatchesAfresh()
{
    qint64 now = 0;
    EventLogCapture log;
    ReadRateWatch watch([&now] { return now; });
    watch.start(10);
    // Half the rate asked, for 30 s.
    for (int i = 0; i < 1500; ++i) {
        now += 20;
        watch.tick();
    }
    QCOMPARE(log.lines().size(), 1);
    QVERIFY(watch.belowRate());

    now += 60000;  // paused for a minute
    watch.start(20);
    QVERIFY(!watch.belowRate());
    for (int i = 0; i < 1500; ++i) {
        now += 20;
        watch.tick();
    }
    QCOMPARE(log.lines().size(), 1);

    watch.start(10);
    for (int i = 0; i < 1500; ++i) {
        now += 20;
        watch.tick();
    }
    const QStringList heard = log.lines();
    QCOMPARE(heard, QStringList({heard.first(), heard.first()}));
}

QTEST_GUILESS_MAIN(TestReadRateWatch)
#include "tst_read_rate_watch.moc"
