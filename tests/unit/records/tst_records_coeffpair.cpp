// DIRECT coefficient pair: the lsb and offset derived from m, b and R of each set.
#include <QtTest/QtTest>

#include <cmath>

#include "DirectCoefficientPair.h"

// Runs a coefficient pair through setBoth() with a table of integers and worked results, through
// set() and recompute() with two differing sets, and through a slope of zero. Qt Test calls
// derivedFromBoth() once for each row of derivedFromBoth_data(). Every test builds its own pair,
// so no state passes between them.
class TestRecordsCoeffpair : public QObject
{
    Q_OBJECT

private slots:
    void derivedFromBoth_data();
    void derivedFromBoth();
    void setsAreIndependent();
    void zeroSlopeIsNotRefused();
};

void TestRecordsCoeffpair::derivedFromBoth_data()
{
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("R");
    QTest::addColumn<double>("lsb");
    QTest::addColumn<double>("offset");

    // The exponent is negated: lsb = 10^-R / m, here 100 / 20000 = 0.005.
    QTest::newRow("m 20000, R -2") << 20000 << 0 << -2 << 0.005 << 0.0;
    QTest::newRow("m 5000") << 5000 << 0 << 0 << 0.0002 << 0.0;
    QTest::newRow("temperature, m 16") << 16 << 0 << 0 << 0.0625 << 0.0;
    QTest::newRow("negative b") << 100 << -200 << 0 << 0.01 << -2.0;
    // R scales the lsb but not the offset: 10^-1 / 4 = 0.025, while b / m = 10 / 4 = 2.5.
    QTest::newRow("positive b, R 1") << 4 << 10 << 1 << 0.025 << 2.5;
    QTest::newRow("negative m") << -16 << 32 << 0 << -0.0625 << -2.0;
}

void TestRecordsCoeffpair::derivedFromBoth()
{
    QFETCH(int, m);
    QFETCH(int, b);
    QFETCH(int, R);
    QFETCH(double, lsb);
    QFETCH(double, offset);

    DirectCoefficientPair pair;
    pair.setBoth(qint16(m), qint16(b), qint8(R));
    QCOMPARE(pair.m1, qint16(m));
    QCOMPARE(pair.m2, qint16(m));
    QCOMPARE(pair.b1, qint16(b));
    QCOMPARE(pair.R2, qint8(R));
    QCOMPARE(pair.lsb1, lsb);
    QCOMPARE(pair.lsb2, lsb);
    QCOMPARE(pair.offset1 + 1.0, offset + 1.0); // fuzzy compare that copes with 0
    QCOMPARE(pair.offset2 + 1.0, offset + 1.0);
    // The DIRECT conversion the widgets rely on: real = (code * 10^-R - b) / m.
    const int code = 1234;
    // For m 4, b 10, R 1 both sides give 28.35 before the shift by 1: 1234 * 0.025 - 2.5 and
    // (123.4 - 10) / 4.
    QCOMPARE(code * pair.lsb1 - pair.offset1 + 1.0, (code * std::pow(10.0, -R) - b) / m + 1.0);
}

void TestRecordsCoeffpair::setsAreIndependent()
{
    DirectCoefficientPair pair;
    pair.set(16, 0, 0, 1000, 50, -1);
    QCOMPARE(pair.lsb1, 0.0625);
    QCOMPARE(pair.offset1 + 1.0, 1.0);
    QCOMPARE(pair.lsb2, 0.01);
    QCOMPARE(pair.offset2, 0.05);

    // Changing the integers and recomputing follows them.
    pair.m1 = 32;
    // m1 was assigned directly, so the derived values are read only after this call: 1 / 32 =
    // 0.03125, with the second set unchanged.
    pair.recompute();
    QCOMPARE(pair.lsb1, 0.03125);
    QCOMPARE(pair.lsb2, 0.01);
}

void TestRecordsCoeffpair::zeroSlopeIsNotRefused()
{
    DirectCoefficientPair pair;
    pair.setBoth(0, 5, 0);
    QVERIFY(std::isinf(pair.lsb1));
    QVERIFY(std::isinf(pair.offset1));
    pair.setBoth(0, 0, 0);
    QVERIFY(std::isinf(pair.lsb2));
    // 0 / 0 is NaN, whereas b 5 above gave 5 / 0, an infinity.
    QVERIFY(std::isnan(pair.offset2));
}

QTEST_GUILESS_MAIN(TestRecordsCoeffpair)
#include "tst_records_coeffpair.moc"
