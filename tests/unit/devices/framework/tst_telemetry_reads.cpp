// The form a reading is kept and shown in: whole steps of 1/scale, halves away from zero, as the
// single-precision value the chip's own readings are; never "-0".
#include "telemetryReads.h"

#include <QtTest>

#include <cmath>
#include <cstring>

class TestTelemetryReads : public QObject
{
    Q_OBJECT

private slots:
    void storedForm_data();
    void storedForm();
    void neighbouringReadingsStayNarrowed();
};

void TestTelemetryReads::storedForm_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("scale");
    QTest::addColumn<float>("expected");
    QTest::newRow("mV steps") << 2.0514 << 1000.0 << 2.051f;
    QTest::newRow("rounded up") << 12.3456 << 1000.0 << 12.346f;
    QTest::newRow("half away from zero") << 0.0005 << 1000.0 << 0.001f;
    QTest::newRow("negative half away from zero") << -0.0005 << 1000.0 << -0.001f;
    QTest::newRow("tenths") << 25.04 << 10.0 << 25.0f;
    QTest::newRow("tenths, half") << 25.05 << 10.0 << 25.1f;
    QTest::newRow("negative rounds to zero") << -0.0004 << 1000.0 << 0.0f;
    QTest::newRow("past the float's whole numbers") << 16777.217 << 1000.0 << 16777.217f;
}

void TestTelemetryReads::storedForm()
{
    QFETCH(double, value);
    QFETCH(double, scale);
    QFETCH(float, expected);
    const double kept = telemetryReads::stored(value, scale);
    // Bit for bit: a double quotient that missed the narrowing differs only in the last digits,
    // which a fuzzy comparison would let through.
    const double wanted = double(expected);
    QVERIFY2(std::memcmp(&kept, &wanted, sizeof kept) == 0,
             qPrintable(QString::number(kept, 'g', 17) + " is not " + QString::number(wanted, 'g', 17)));
}

// Several readings stored next to each other, as a tick stores its block: an optimiser that
// merges neighbouring roundings must still narrow each of them.
void TestTelemetryReads::neighbouringReadingsStayNarrowed()
{
    volatile float chip[4] = {1.5f, 2.051f, 12.3456f, 0.8123f};
    const float a = chip[0], b = chip[1], c = chip[2], d = chip[3];
    const double kept[4] = {telemetryReads::stored(a, 1000), telemetryReads::stored(b, 1000),
                            telemetryReads::stored(c, 1000), telemetryReads::stored(d, 1000)};
    const float wanted[4] = {1.5f, 2.051f, 12.346f, 0.812f};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(kept[i], double(wanted[i]));
}

QTEST_APPLESS_MAIN(TestTelemetryReads)
#include "tst_telemetry_reads.moc"
