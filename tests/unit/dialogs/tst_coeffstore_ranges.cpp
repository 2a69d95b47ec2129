// The real ranges a page's eight code scales span, and which current-limit table's current
// and power scales they use.
#include <QtTest/QtTest>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "CoeffStoreRecords.h"

using Table = std::vector<double>;
// The data rows carry whole tables through Qt's meta-type system, so addColumn and QFETCH need
// this type to be known there.
Q_DECLARE_METATYPE(Table)

namespace {

// Every entry distinct, so a range taken from the wrong entry shows.
void defaultScales(CodeScale scales[CodeScale_Count])
{
    // Each entry is an offset, a step per code and a flag. The real value of a code is offset +
    // code * step, so this one spans 0.5 to 0.5 + 4095 * 0.001 = 4.595.
    scales[CodeScale_IIN_TableA] = {0.5, 0.001, true};
    scales[CodeScale_IIN_TableB] = {0.25, 0.002, true};
    scales[CodeScale_PIN_TableA] = {1.0, 0.01, true};
    scales[CodeScale_PIN_TableB] = {2.0, 0.02, true};
    scales[CodeScale_VIN] = {0.081558, 0.004531, true};
    scales[CodeScale_VOUT] = {0.1, 0.005, true};
    scales[CodeScale_AUX] = {0.0, 0.0025, true};
    scales[CodeScale_TEMPERATURE] = {0.0, 0.0625, true};
}

// The two tables share no value, so a row that selects one of them cannot match the other by
// accident.
const Table kTableA{22.5, 25.0, 27.0};
const Table kTableB{42.3, 46.0, 49.7};

} // namespace

// Qt Test runs each private slot as a test of its own; a slot with a _data partner runs once for
// each row that partner adds.
class TestCoeffstoreRanges : public QObject
{
    Q_OBJECT

private slots:
    void tableChoice_data();
    void tableChoice();
    void rangeEnds_data();
    void rangeEnds();
    void codeRangesAndKnownValues();
    void outParameterFormFillsTheSameSet();
};

void TestCoeffstoreRanges::tableChoice_data()
{
    QTest::addColumn<Table>("selected");
    QTest::addColumn<Table>("tableA");
    QTest::addColumn<Table>("tableB");
    QTest::addColumn<int>("chosen"); // 0 table A's entries, 1 table B's, -1 none

    // NaN compares unequal even to itself, which the last row uses to make three identical-looking
    // tables match nothing.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("equals A") << kTableA << kTableA << kTableB << 0;
    QTest::newRow("equals B") << kTableB << kTableA << kTableB << 1;
    QTest::newRow("equals neither") << Table{22.5, 25.0, 27.5} << kTableA << kTableB << -1;
    // Both tables match here, so the row fixes the order of the choice: A is tried before B, and
    // swapping the two checks would give 1.
    QTest::newRow("A and B alike: A wins") << kTableB << kTableB << kTableB << 0;
    // A comparison that walks only table A's three entries would accept this four-entry selection;
    // the lengths have to agree as well.
    QTest::newRow("A's values plus one") << Table{22.5, 25.0, 27.0, 30.0} << kTableA << kTableB << -1;
    // The same near miss on A, but now B is an exact match: failing on A must not end the search
    // before B is tried.
    QTest::newRow("A's values plus one, equal to B") << Table{22.5, 25.0, 27.0, 30.0} << kTableA
                                                       << Table{22.5, 25.0, 27.0, 30.0} << 1;
    // The opposite case: a comparison that walks only the selection's two entries would accept
    // table A.
    QTest::newRow("A prefix of selected is not A") << Table{22.5, 25.0} << kTableA << kTableB << -1;
    // Empty tables are equal to each other, so an empty selection still counts as a match and
    // takes A's entries.
    QTest::newRow("three empty tables") << Table{} << Table{} << Table{} << 0;
    QTest::newRow("NaN matches nothing") << Table{nan, 25.0, 27.0} << Table{nan, 25.0, 27.0}
                                         << Table{nan, 25.0, 27.0} << -1;
}

void TestCoeffstoreRanges::tableChoice()
{
    QFETCH(Table, selected);
    QFETCH(Table, tableA);
    QFETCH(Table, tableB);
    QFETCH(int, chosen);

    CodeScale scales[CodeScale_Count];
    defaultScales(scales);
    const CoeffRangeSet r = setCoeffRanges(scales, selected, tableA, tableB);

    // With no matching table, both ends of the current and power ranges are expected to be zero,
    // so -1 simply leaves these as they are.
    double iinMin = 0, iinMax = 0, pinMin = 0, pinMax = 0;
    if (chosen == 0) {
        iinMin = 0.5;
        iinMax = 0.5 + 4095 * 0.001;
        pinMin = 1.0;
        pinMax = 1.0 + 4095 * 0.01;
    } else if (chosen == 1) {
        iinMin = 0.25;
        iinMax = 0.25 + 4095 * 0.002;
        pinMin = 2.0;
        pinMax = 2.0 + 4095 * 0.02;
    }
    // QCOMPARE on doubles allows a tiny relative error, but that margin vanishes at zero, so the
    // rows with no match accept nothing but a true zero.
    QCOMPARE(r.iinMin, iinMin);
    QCOMPARE(r.iinMax, iinMax);
    QCOMPARE(r.pinMin, pinMin);
    QCOMPARE(r.pinMax, pinMax);
    // Everything derived from current and power follows the choice.
    QCOMPARE(r.peakPinMin, pinMin);
    QCOMPARE(r.peakPinMax, pinMax);
    QCOMPARE(r.avgPinMin, pinMin);
    QCOMPARE(r.avgPinMax, pinMax);
    QCOMPARE(r.avgIinMin, iinMin);
    QCOMPARE(r.avgIinMax, iinMax);
    // The voltages do not depend on it.
    QCOMPARE(r.vinMin, 0.081558);
    // The averaged voltage is compared with the plain one rather than a number: it has no scale of
    // its own and must follow it.
    QCOMPARE(r.avgVinMax, r.vinMax);
    QCOMPARE(r.voutMin, 0.1);
    QCOMPARE(r.avgVoutMax, r.voutMax);
    QCOMPARE(r.auxMax, 4095 * 0.0025);
}

void TestCoeffstoreRanges::rangeEnds_data()
{
    // The enum value travels as an int and serves twice in rangeEnds: as the index of the scale to
    // replace and as the switch key for the fields to read.
    QTest::addColumn<int>("entry");
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("lsb");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");

    // Voltages and current: the smaller end first, whatever the slope's sign.
    QTest::newRow("VOUT falling") << int(CodeScale_VOUT) << 10.0 << -0.002 << 10.0 - 4095 * 0.002 << 10.0;
    QTest::newRow("VIN falling") << int(CodeScale_VIN) << 5.0 << -0.001 << 5.0 - 4095 * 0.001 << 5.0;
    QTest::newRow("AUX falling") << int(CodeScale_AUX) << 1.0 << -0.0001 << 1.0 - 4095 * 0.0001 << 1.0;
    QTest::newRow("current falling") << int(CodeScale_IIN_TableA) << 3.0 << -0.0005 << 3.0 - 4095 * 0.0005 << 3.0;
    // With a zero step every code gives the offset, so both ends meet at 2.5.
    QTest::newRow("VIN flat") << int(CodeScale_VIN) << 2.5 << 0.0 << 2.5 << 2.5;
    // Power keeps code 0 as its minimum, so a falling slope gives a reversed range.
    QTest::newRow("power falling") << int(CodeScale_PIN_TableA) << 50.0 << -0.01 << 50.0 << 50.0 - 4095 * 0.01;
    // Temperature runs over the signed codes and subtracts its offset.
    QTest::newRow("temperature") << int(CodeScale_TEMPERATURE) << 0.0 << 0.0625 << -256.0 << 255.9375;
    // Subtracting an offset of -10 shifts both ends up: -4096 * 0.0625 + 10 = -246 and 4095 *
    // 0.0625 + 10 = 265.9375.
    QTest::newRow("temperature, offset -10") << int(CodeScale_TEMPERATURE) << -10.0 << 0.0625 << -246.0 << 265.9375;
    // Temperature ends are not sorted either: code -4096 gives 256 as the minimum and code 4095
    // gives -255.9375 as the maximum.
    QTest::newRow("temperature falling") << int(CodeScale_TEMPERATURE) << 0.0 << -0.0625 << 256.0 << -255.9375;
}

void TestCoeffstoreRanges::rangeEnds()
{
    QFETCH(int, entry);
    QFETCH(double, offset);
    QFETCH(double, lsb);
    QFETCH(double, minimum);
    QFETCH(double, maximum);

    CodeScale scales[CodeScale_Count];
    defaultScales(scales);
    // Only the entry under test changes; the others keep their rising defaults.
    scales[entry] = {offset, lsb, true};
    // Table A is selected so that the TableA current and power entries are the ones that reach the
    // result. A row for a TableB entry would need table B selected here and a case of its own
    // below.
    const CoeffRangeSet r = setCoeffRanges(scales, kTableA, kTableA, kTableB);

    double gotMin = 0, gotMax = 0;
    switch (entry) {
    case CodeScale_VOUT: gotMin = r.voutMin; gotMax = r.voutMax; break;
    case CodeScale_VIN: gotMin = r.vinMin; gotMax = r.vinMax; break;
    case CodeScale_AUX: gotMin = r.auxMin; gotMax = r.auxMax; break;
    case CodeScale_IIN_TableA: gotMin = r.iinMin; gotMax = r.iinMax; break;
    case CodeScale_PIN_TableA: gotMin = r.pinMin; gotMax = r.pinMax; break;
    case CodeScale_TEMPERATURE: gotMin = r.temperatureMin; gotMax = r.temperatureMax; break;
    default: QFAIL("no such entry in this table");
    }
    QCOMPARE(gotMin, minimum);
    QCOMPARE(gotMax, maximum);
}

void TestCoeffstoreRanges::codeRangesAndKnownValues()
{
    CodeScale scales[CodeScale_Count];
    defaultScales(scales);
    // Selecting table B makes no difference to the values checked here, as neither code ranges,
    // VIN nor temperature depend on the table.
    const CoeffRangeSet r = setCoeffRanges(scales, kTableB, kTableA, kTableB);
    QCOMPARE(r.signedCodeMin, -4096);
    QCOMPARE(r.signedCodeMax, 4095);
    QCOMPARE(r.unsignedCodeMin, 0);
    QCOMPARE(r.unsignedCodeMax, 4095);
    // A QP7140-like VIN divider.
    QVERIFY(std::fabs(r.vinMax - 18.636003) < 1e-9);
    QCOMPARE(r.temperatureMin, -256.0);
    QCOMPARE(r.temperatureMax, 255.9375);
}

void TestCoeffstoreRanges::outParameterFormFillsTheSameSet()
{
    CodeScale scales[CodeScale_Count];
    defaultScales(scales);
    CoeffRangeSet filled;
    // The fill pattern goes in before the call, so a field that the out-parameter form forgot to
    // set would keep these bytes and show up in the comparison.
    std::memset(&filled, 0xA5, sizeof filled);
    setCoeffRanges(filled, scales, kTableB, kTableA, kTableB);
    const CoeffRangeSet returned = setCoeffRanges(scales, kTableB, kTableA, kTableB);
    // Comparing bytes covers the whole struct, so a field added later is checked without a change
    // here.
    QCOMPARE(std::memcmp(&filled, &returned, sizeof filled), 0);
}

QTEST_APPLESS_MAIN(TestCoeffstoreRanges)
#include "tst_coeffstore_ranges.moc"
