// The pages' telemetry history: a full series keeps exactly its newest values, oldest first
// and contiguous (the plots take the address of the newest ones), however long the run.
#include "PageTelemetrySeries.h"

#include <QtTest>

#include <cstddef>

class TestTelemetrySeries : public QObject
{
    Q_OBJECT

private slots:
    void longRunKeepsTheNewest_data();
    void longRunKeepsTheNewest();
    void clearStartsAfresh();
    void fullSeriesStorageStaysBounded();
};

// Reads counted past the cap, across the points where the kept values move to the front.
void TestTelemetrySeries::longRunKeepsTheNewest_data()
{
    const qulonglong max = PageTelemetrySeries::MaxSamples;
    QTest::addColumn<qulonglong>("reads");
    QTest::newRow("below the cap") << qulonglong(1234);
    QTest::newRow("at the cap") << max;
    QTest::newRow("one past the cap") << max + 1;
    QTest::newRow("just before the first move") << max + max / 8 - 1;
    QTest::newRow("at the first move") << max + max / 8;
    QTest::newRow("just after the first move") << max + max / 8 + 1;
    QTest::newRow("twice the cap") << 2 * max;
    QTest::newRow("several moves on") << 5 * max + 777;
}

void TestTelemetrySeries::longRunKeepsTheNewest()
{
    QFETCH(qulonglong, reads);
    const std::size_t max = PageTelemetrySeries::MaxSamples;
    SampleSeries series;
    for (std::size_t i = 0; i < reads; ++i)
        PageTelemetrySeries::append(series, double(i));

    const std::size_t kept = std::min<std::size_t>(reads, max);
    QCOMPARE(series.size(), kept);
    const double oldest = double(reads - kept);
    QCOMPARE(series.front(), oldest);
    QCOMPARE(series.back(), double(reads - 1));
    const double *values = series.data();
    for (std::size_t k = 0; k < kept; ++k) {
        if (values[k] != oldest + double(k) || series[k] != values[k])
            QFAIL(qPrintable(QString("value %1 is %2").arg(k).arg(values[k])));
    }
    QCOMPARE(series.end() - series.begin(), std::ptrdiff_t(kept));
}

void TestTelemetrySeries::clearStartsAfresh()
{
    PageTelemetrySeries all;
    for (std::size_t i = 0; i < PageTelemetrySeries::MaxSamples + 10; ++i)
        for (int s = 0; s < PageTelemetrySeries::Count; ++s)
            PageTelemetrySeries::append(all[s], double(i));
    all.clear();
    for (int s = 0; s < PageTelemetrySeries::Count; ++s) {
        QVERIFY(all[s].empty());
        PageTelemetrySeries::append(all[s], 42.0);
        QCOMPARE(all[s].size(), std::size_t(1));
        QCOMPARE(all[s].front(), 42.0);
        QCOMPARE(all[s].data()[0], 42.0);
    }
}

// A run at the fastest interval goes on for hours: once full, a series' storage must stop
// growing, or memory climbs by the series' size again before the kept values move.
void TestTelemetrySeries::fullSeriesStorageStaysBounded()
{
    const std::size_t max = PageTelemetrySeries::MaxSamples;
    SampleSeries series;
    std::size_t mostStored = 0;
    for (std::size_t i = 0; i < 3 * max; ++i) {
        PageTelemetrySeries::append(series, double(i));
        mostStored = std::max(mostStored, series.stored());
    }
    QCOMPARE(series.size(), max);
    QVERIFY2(mostStored <= max + max / 8, qPrintable(QString::number(mostStored)));
}

QTEST_MAIN(TestTelemetrySeries)
#include "tst_telemetry_series.moc"
