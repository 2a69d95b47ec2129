// E96 rounding of resistor values and the DIRECT coefficients fitted through two points.
#include <QtTest/QtTest>

#include <cmath>
#include <limits>

#include "widget_utils.h"

namespace {

// IEC 60063, E96: the 96 values of one decade.
const int e96[96] = {100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143,
                     147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210,
                     215, 221, 226, 232, 237, 243, 249, 255, 261, 267, 274, 280, 287, 294, 301, 309,
                     316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412, 422, 432, 442, 453,
                     464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
                     681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};

// A series integer (100 ... 1000) in the decade 10^exponent * 100.
double inDecade(int integer, int exponent)
{
    return exponent >= 0 ? integer * std::pow(10.0, exponent) : integer / std::pow(10.0, -exponent);
}

} // namespace

class TestE96AndFit : public QObject
{
    Q_OBJECT

private slots:
    void e96SeriesValuesStay_data();
    void e96SeriesValuesStay();
    void e96ArithmeticMidpointDecides_data();
    void e96ArithmeticMidpointDecides();
    void e96Examples_data();
    void e96Examples();
    void e96WithoutSeriesValue_data();
    void e96WithoutSeriesValue();

    void directFit_data();
    void directFit();
};

void TestE96AndFit::e96SeriesValuesStay_data()
{
    QTest::addColumn<int>("exponent");
    for (int exponent = -4; exponent <= 5; ++exponent)
        QTest::newRow(qPrintable(QStringLiteral("x 10^%1").arg(exponent))) << exponent;
}

// Every value of the series, in decades from milliohms to megohms, is its own nearest value.
void TestE96AndFit::e96SeriesValuesStay()
{
    QFETCH(int, exponent);
    for (int integer : e96) {
        const double value = inDecade(integer, exponent);
        QCOMPARE(nearestE96Value(value), value);
    }
}

void TestE96AndFit::e96ArithmeticMidpointDecides_data()
{
    QTest::addColumn<int>("exponent");
    QTest::newRow("x 10^-3") << -3;
    QTest::newRow("x 10^-2 (ohms)") << -2;
    QTest::newRow("x 10^1") << 1;
    QTest::newRow("x 10^4") << 4;
}

// Between two neighbours (the last of a decade and the first of the next included) the plain
// midpoint splits: on it and below gives the lower value, above it the higher. Splitting at the
// geometric mean would move values just below the midpoint up.
void TestE96AndFit::e96ArithmeticMidpointDecides()
{
    QFETCH(int, exponent);
    for (int i = 0; i < 96; ++i) {
        const double lo = inDecade(e96[i], exponent);
        const double hi = inDecade(i < 95 ? e96[i + 1] : 1000, exponent);
        const double mid = (lo + hi) / 2.0;
        const QByteArray where = QByteArray::number(lo) + " .. " + QByteArray::number(hi);
        QVERIFY2(nearestE96Value(mid) == lo, where.constData());
        QVERIFY2(nearestE96Value(mid * (1.0 - 1e-9)) == lo, where.constData());
        QVERIFY2(nearestE96Value(mid * (1.0 + 1e-9)) == hi, where.constData());
    }
}

void TestE96AndFit::e96Examples_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    QTest::newRow("midpoint goes down") << 5.05 << 4.99;
    QTest::newRow("just above goes up") << 5.06 << 5.11;
    QTest::newRow("into the next decade") << 9.9 << 10.0;
    QTest::newRow("kilohms") << 1234.0 << 1240.0;
    QTest::newRow("below one") << 0.5 << 0.499;
    QTest::newRow("three digits below one too") << 0.05 << 0.0499;
    QTest::newRow("decade start") << 1000.0 << 1000.0;
    QTest::newRow("just under a decade") << 0.0999 << 0.1;
}

void TestE96AndFit::e96Examples()
{
    QFETCH(double, value);
    QFETCH(double, expected);
    QCOMPARE(nearestE96Value(value), expected);
}

void TestE96AndFit::e96WithoutSeriesValue_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("zero") << 0.0;
    QTest::newRow("negative") << -4.7;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
}

// A design input that makes a resistor zero or negative must not crash the calculator (the
// logarithm has no value there); the value passes through for the design check to flag.
void TestE96AndFit::e96WithoutSeriesValue()
{
    QFETCH(double, value);
    QCOMPARE(nearestE96Value(value), value);
    QVERIFY(std::isnan(nearestE96Value(std::numeric_limits<double>::quiet_NaN())));
}

void TestE96AndFit::directFit_data()
{
    QTest::addColumn<float>("real1");
    QTest::addColumn<float>("real2");
    QTest::addColumn<float>("code1");
    QTest::addColumn<float>("code2");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("R");

    // code = (m * real + b) * 10^R. Untouched outputs keep the sentinels 777 and -555.
    QTest::newRow("through zero") << 0.0f << 10.0f << 0.0f << 4000.0f << 0 << 4000 << 0 << -1;
    QTest::newRow("falling") << 0.0f << -10.0f << 0.0f << 4000.0f << 0 << -4000 << 0 << -1;
    QTest::newRow("points in either order") << 10.0f << 0.0f << 4000.0f << 0.0f << 0 << 4000 << 0 << -1;
    QTest::newRow("most digits first") << 1.0f << 2.0f << 100.0f << 300.0f << 0 << 20000 << -10000 << -2;
    // m would fit at 10^3 already; b only at 10^1.
    QTest::newRow("offset decides the exponent") << 100.0f << 101.0f << 0.0f << 10.0f << 0 << 100 << -10000 << -1;
    QTest::newRow("b half rounds away from zero") << 1.0f << 2.0f << 4093.5f << 8189.5f << 0 << 4096 << -3 << 0;
    QTest::newRow("largest m") << 0.0f << 1.0f << 0.0f << 32767.0f << 0 << 32767 << 0 << 0;
    QTest::newRow("smallest m") << 0.0f << 1.0f << 0.0f << -32768.0f << 0 << -32768 << 0 << 0;
    QTest::newRow("steepest that fits") << 0.0f << 1.0f << 0.0f << 327660000.0f << 0 << 32766 << 0 << 4;
    QTest::newRow("too steep") << 0.0f << 1e-6f << 0.0f << 4000.0f << 1 << 777 << -555 << 5;
    QTest::newRow("same real twice") << 3.0f << 3.0f << 10.0f << 20.0f << 1 << 777 << -555 << 5;
    QTest::newRow("same point twice") << 3.0f << 3.0f << 10.0f << 10.0f << 1 << 777 << -555 << 5;
    // A flat line has m = 0: no code would ever convert back to a real value.
    QTest::newRow("flat") << 0.0f << 10.0f << 100.0f << 100.0f << 1 << 777 << -555 << 5;
    QTest::newRow("too flat for one digit") << 0.0f << 10000.0f << 0.0f << 1.0f << 1 << 777 << -555 << 5;
}

void TestE96AndFit::directFit()
{
    QFETCH(float, real1);
    QFETCH(float, real2);
    QFETCH(float, code1);
    QFETCH(float, code2);
    QFETCH(int, result);

    int16_t m = 777, b = -555;
    int8_t R = 99;
    QCOMPARE(directCoefficientsFromPoints(real1, real2, code1, code2, m, b, R), result);
    QTEST(int(m), "m");
    QTEST(int(b), "b");
    QTEST(int(R), "R");
}

QTEST_GUILESS_MAIN(TestE96AndFit)
#include "tst_e96_and_fit.moc"
