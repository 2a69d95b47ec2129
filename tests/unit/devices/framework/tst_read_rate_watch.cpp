// The read rate the page really reaches, against the rate asked: the event log hears once that
// a rate is not reached and once that it is again, and nothing while the rate holds. The ticks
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

} // namespace

Q_DECLARE_METATYPE(std::vector<Stretch>)

class TestReadRateWatch : public QObject
{
    Q_OBJECT

private slots:
    void toldOnceEachWay_data();
    void toldOnceEachWay();
    void startWatchesAfresh();
};

void TestReadRateWatch::toldOnceEachWay_data()
{
    QTest::addColumn<int>("askedMs");
    QTest::addColumn<std::vector<Stretch>>("reading");
    QTest::addColumn<QStringList>("told");

    const QString slow = ">> Telemetry read rate reached:  18.2mS (55 reads/s), not the 10mS asked.";
    const QString back = ">> Telemetry read rate reached:  10.0mS (100 reads/s), the 10mS asked.";
    QTest::newRow("rate asked") << 10 << std::vector<Stretch>{{10, 60000}} << QStringList();
    QTest::newRow("just above 90 %") << 10 << std::vector<Stretch>{{11, 30000}} << QStringList();
    QTest::newRow("55 reads a second, told once") << 10 << std::vector<Stretch>{{1000.0 / 55, 60000}}
                                                  << QStringList{slow};
    QTest::newRow("slow, then the rate asked again")
        << 10 << std::vector<Stretch>{{1000.0 / 55, 20000}, {10, 20000}} << QStringList{slow, back};
    QTest::newRow("slow twice") << 10
                                << std::vector<Stretch>{{1000.0 / 55, 10000}, {10, 10000}, {1000.0 / 55, 10000}}
                                << QStringList{slow, back, slow};
    // A rate between the two marks is no news either way.
    QTest::newRow("slow, then 92 %") << 10 << std::vector<Stretch>{{1000.0 / 55, 10000}, {10.0 / 0.92, 30000}}
                                     << QStringList{slow};
    QTest::newRow("reading stalls for a second")
        << 500 << std::vector<Stretch>{{500, 10000}, {1500, 1500}, {500, 20000}}
        << QStringList{">> Telemetry read rate reached:  625.0mS (1.6 reads/s), not the 500mS asked.",
                       ">> Telemetry read rate reached:  500.0mS (2 reads/s), the 500mS asked."};
    // The read timer at 0 ms asks for no rate: whatever the ticks reach is what was asked.
    QTest::newRow("no rate asked") << 0 << std::vector<Stretch>{{50, 30000}} << QStringList();
}

void TestReadRateWatch::toldOnceEachWay()
{
    QFETCH(int, askedMs);
    QFETCH(std::vector<Stretch>, reading);
    QFETCH(QStringList, told);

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
    QCOMPARE(log.lines(), told);
    QCOMPARE(watch.belowRate(), told.size() % 2 == 1);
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
    for (int i = 0; i < 600; ++i) {
        now += 20;
        watch.tick();
    }
    QCOMPARE(log.lines().size(), 1);
    QVERIFY(watch.belowRate());

    now += 60000;  // paused for a minute
    watch.start(20);
    QVERIFY(!watch.belowRate());
    for (int i = 0; i < 600; ++i) {
        now += 20;
        watch.tick();
    }
    QCOMPARE(log.lines().size(), 1);

    watch.start(10);
    for (int i = 0; i < 600; ++i) {
        now += 20;
        watch.tick();
    }
    const QStringList heard = log.lines();
    QCOMPARE(heard, QStringList({heard.first(), heard.first()}));
}

QTEST_GUILESS_MAIN(TestReadRateWatch)
#include "tst_read_rate_watch.moc"
