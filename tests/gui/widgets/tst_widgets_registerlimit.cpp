// Register-limit boxes: ranges from DIRECT coefficients, value, slider and hex code in step,
// the sign wrap of two's-complement limits, and coefficients that give no usable range.
#include <QtTest/QtTest>

#include <cmath>
#include <limits>

#include "DirectCoefficientPair.h"
#include "groupBoxRegisterLimit.h"
#include "groupBoxSignedRegisterLimit.h"

namespace {

// What a box shows, so a test can assert that a refused set-up changed nothing.
struct Shown
{
    // The members are filled by position in of(), so their order here and the order of the values
    // there must change together. A new member also has to be added to operator==, or a change in
    // it goes unnoticed.
    int decimals;
    double step, minimum, maximum, value;
    int sliderMin, sliderMax, slider, hexMin, hexMax, hex;
    QString lowText, highText, units;

    // A template because the signed and the unsigned box are both read through the same member
    // names. The signed box's signWrapFactor has no counterpart in the other one, so it is not
    // captured and has to be checked separately.
    template <class Box>
    static Shown of(const Box &box)
    {
        return {box.doubleSpinBox->decimals(), box.doubleSpinBox->singleStep(),
                box.doubleSpinBox->minimum(), box.doubleSpinBox->maximum(), box.doubleSpinBox->value(),
                box.horizontalSlider->minimum(), box.horizontalSlider->maximum(),
                box.horizontalSlider->value(), box.hexSpinBox->minimum(), box.hexSpinBox->maximum(),
                box.hexSpinBox->value(), box.labelMin->text(), box.labelMax->text(),
                box.labelUnits->text()};
    }
    // The doubles are compared exactly on purpose: a refused set-up should write nothing, so even
    // a tiny difference counts. A NaN that got into a field would also make the comparison fail,
    // since NaN is unequal to itself.
    bool operator==(const Shown &o) const
    {
        return decimals == o.decimals && step == o.step && minimum == o.minimum && maximum == o.maximum
               && value == o.value && sliderMin == o.sliderMin && sliderMax == o.sliderMax
               && slider == o.slider && hexMin == o.hexMin && hexMax == o.hexMax && hex == o.hex
               && lowText == o.lowText && highText == o.highText && units == o.units;
    }
};

// The set-up methods take the units by address, so the tests need a named string rather than a
// temporary.
const QString celsius = QStringLiteral("C");

} // namespace

class TestWidgetsRegisterlimit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void uninitialisedLook();
    void signedTemperatureExample();
    void unsignedTemperatureExample();
    void offsetIsSubtracted();
    void codeRoundsHalfAwayFromZero_data();
    void codeRoundsHalfAwayFromZero();
    void signedValueBeyondRangeHoldsAtTheEnd_data();
    void signedValueBeyondRangeHoldsAtTheEnd();
    void decimalsFollowLsb_data();
    void decimalsFollowLsb();
    void signedSlotsWrap_data();
    void signedSlotsWrap();
    void signedUserMovesStayInStep();
    void signedLinksSettleForAnyCodeRange_data();
    void signedLinksSettleForAnyCodeRange();
    void signedLinksStopWhereTheyCircle();
    void unsignedSliderAndHexInStep();
    void valueSignalsReleasedAfterSetUp();
    void coefficientPairUsesFirstSet();
    void unusableCoefficientsKeepBox_data();
    void unusableCoefficientsKeepBox();
    void setLimitsFromRealRange();
};

// Qt Test runs this once before the other tests. Spin boxes format numbers with the default
// locale, so without the C locale expected texts such as "255.940" could come out with a decimal
// comma on some machines.
void TestWidgetsRegisterlimit::initTestCase()
{
    QLocale::setDefault(QLocale::c());
}

void TestWidgetsRegisterlimit::uninitialisedLook()
{
    groupBoxRegisterLimit box;
    groupBoxSignedRegisterLimit signedBox;
    QCOMPARE(box.title(), QStringLiteral("Uninitialized"));
    QCOMPARE(box.objectName(), QStringLiteral("groupBox"));
    QCOMPARE(box.doubleSpinBox->decimals(), 5);
    QCOMPARE(box.horizontalSlider->minimum(), 0);
    QCOMPARE(box.horizontalSlider->maximum(), 4095);
    QCOMPARE(box.horizontalSlider->pageStep(), 8);
    QCOMPARE(box.labelUnits->text(), QStringLiteral("V"));
    QCOMPARE(box.labelHex->text(), QStringLiteral("h"));
    QCOMPARE(box.labelMin->toolTip(), QStringLiteral("Minimum Possible Value"));
    QCOMPARE(box.labelMax->toolTip(), QStringLiteral("Maximum Possible Value"));
    QVERIFY(box.labelMin->isReadOnly());
    // With keyboard tracking off, a half-typed code does not emit valueChanged, so the slider does
    // not jump about while the user is still typing.
    QVERIFY(!box.hexSpinBox->keyboardTracking());
    QCOMPARE(box.labelMax->palette().color(QPalette::Active, QPalette::Base), QColor(235, 235, 235));
    QCOMPARE(signedBox.signWrapFactor, quint16(1));
    QCOMPARE(box.font().pointSize(), 8);
}

void TestWidgetsRegisterlimit::signedTemperatureExample()
{
    // OT_WARN_LIMIT as the pages set it up: 0.0625 degC per code, 13-bit signed code.
    groupBoxSignedRegisterLimit box;
    // The order is value, hex range, slider range, b, m, a further coefficient, units and wrap
    // factor; b comes before m. With m = 16 and b = 0 a real value is code / 16, so the slider
    // range -4096..4095 gives -256 to 255.9375.
    box.setLimitsFromDirect(85.0, 0, 0xFFFF, -4096, 4095, 0, 16, 0, &celsius, 15);

    QCOMPARE(box.signWrapFactor, quint16(15));
    QCOMPARE(box.doubleSpinBox->decimals(), 2);
    QCOMPARE(box.doubleSpinBox->singleStep(), 0.0625);
    QCOMPARE(box.doubleSpinBox->minimum(), -256.0);
    QCOMPARE(box.doubleSpinBox->value(), 85.0);
    QCOMPARE(box.labelMin->text(), QStringLiteral("-256.000"));
    // The top of the range is 255.9375. The expected text is that number rounded to the box's two
    // decimals, 255.94, and then written with three.
    QCOMPARE(box.labelMax->text(), QStringLiteral("255.940"));
    QCOMPARE(box.labelUnits->text(), celsius);
    QCOMPARE(box.horizontalSlider->minimum(), -4096);
    QCOMPARE(box.horizontalSlider->maximum(), 4095);
    QCOMPARE(box.hexSpinBox->maximum(), 0xFFFF);
    // 85 * 16 = 1360, which is 550h. A positive value has the same number in the slider and in the
    // hex box.
    QCOMPARE(box.horizontalSlider->value(), 1360);
    QCOMPARE(box.hexSpinBox->value(), 0x550);

    // A second set-up on the same box must replace the first one completely. Here -10 * 16 = -160,
    // and the register code is -160 + 4096 + 4096 * 15 = 65376, or FF60h: the 13-bit value
    // sign-extended to 16 bits.
    box.setLimitsFromDirect(-10.0, 0, 0xFFFF, -4096, 4095, 0, 16, 0, &celsius, 15);
    QCOMPARE(box.hexSpinBox->value(), 0xFF60);
    QCOMPARE(box.hexSpinBox->text(), QStringLiteral("FF60"));
    QCOMPARE(box.horizontalSlider->value(), -160);
    QCOMPARE(box.doubleSpinBox->value(), -10.0);
}

// The unsigned box takes a single code range, used for the slider and the hex box alike, and no
// wrap factor. It shows one decimal more than the signed box for the same step, so its top label
// reads 255.938 instead of 255.940.
void TestWidgetsRegisterlimit::unsignedTemperatureExample()
{
    groupBoxRegisterLimit box;
    box.setLimitsFromDirect(85.0, 0, 4095, 0, 16, 0, &celsius);

    QCOMPARE(box.doubleSpinBox->decimals(), 3);
    QCOMPARE(box.doubleSpinBox->singleStep(), 0.0625);
    QCOMPARE(box.labelMin->text(), QStringLiteral("0.000"));
    QCOMPARE(box.labelMax->text(), QStringLiteral("255.938"));
    QCOMPARE(box.horizontalSlider->value(), 1360);
    QCOMPARE(box.hexSpinBox->value(), 1360);
    QCOMPARE(box.hexSpinBox->maximum(), 4095);
    QCOMPARE(box.labelUnits->text(), celsius);
}

void TestWidgetsRegisterlimit::offsetIsSubtracted()
{
    // m = 2, b = 10: real = code / 2 - 5, so code 0 is -5 and a real 0 is code 10.
    groupBoxRegisterLimit box;
    const QString volts = QStringLiteral("V");
    box.setLimitsFromDirect(0.0, 0, 100, 10, 2, 0, &volts);
    // Code 0 gives 0 / 2 - 5 = -5 and code 100 gives 100 / 2 - 5 = 45. The start value 0 becomes
    // (0 + 5) * 2 = 10.
    QCOMPARE(box.doubleSpinBox->minimum(), -5.0);
    QCOMPARE(box.doubleSpinBox->maximum(), 45.0);
    QCOMPARE(box.horizontalSlider->value(), 10);
    QCOMPARE(box.hexSpinBox->value(), 10);

    groupBoxSignedRegisterLimit signedBox;
    signedBox.setLimitsFromDirect(-7.5, 0, 0xFFFF, -4096, 4095, 10, 2, 0, &volts, 15);
    // (-7.5 + 5) * 2 = -5
    QCOMPARE(signedBox.horizontalSlider->value(), -5);
    // Position -5 wraps to -5 + 4096 + 4096 * 15 = 65531, or FFFBh.
    QCOMPARE(signedBox.hexSpinBox->value(), 0xFFFB);
}

void TestWidgetsRegisterlimit::codeRoundsHalfAwayFromZero_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("code");

    // 0.0625 per code
    QTest::newRow("85.04 rounds up") << 85.04 << 1361;
    // 85.02 * 16 = 1360.32 and 85.04 * 16 = 1360.64, so these two rows lie on either side of the
    // half step.
    QTest::newRow("85.02 rounds down") << 85.02 << 1360;
    // The exact halves tell the rounding modes apart. 0.03125 * 16 = 0.5 must give 1, where
    // rounding to even would give 0; -0.09375 * 16 = -1.5 must give -2, where rounding halves
    // upwards would give -1.
    QTest::newRow("half a step up") << 0.03125 << 1;
    QTest::newRow("half a step down") << -0.03125 << -1;
    QTest::newRow("one and a half steps down") << -0.09375 << -2;
}

void TestWidgetsRegisterlimit::codeRoundsHalfAwayFromZero()
{
    QFETCH(double, value);
    QFETCH(int, code);

    groupBoxSignedRegisterLimit signedBox;
    signedBox.setLimitsFromDirect(value, 0, 0xFFFF, -4096, 4095, 0, 16, 0, &celsius, 15);
    QCOMPARE(signedBox.horizontalSlider->value(), code);
    // For the range -4096..4095 with factor 15 the wrap adds 4096 + 4096 * 15 = 65536, so the
    // expected code is simply the 16-bit two's complement of a negative code.
    QCOMPARE(signedBox.hexSpinBox->value(), code < 0 ? code + 0x10000 : code);

    // The unsigned range starts at 0, so the rows with a negative code apply to the signed box
    // alone.
    if (code >= 0) {
        groupBoxRegisterLimit box;
        box.setLimitsFromDirect(value, 0, 4095, 0, 16, 0, &celsius);
        QCOMPARE(box.horizontalSlider->value(), code);
    }
}

void TestWidgetsRegisterlimit::signedValueBeyondRangeHoldsAtTheEnd_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("hex");
    QTest::addColumn<double>("shown");

    // 0.0625 per code over -4096..4095: -256 to 255.9375. 300 would be code 4800 (12C0h),
    // whose bit 12 reads as a negative position.
    QTest::newRow("300 above the top") << 300.0 << 4095 << 0x0FFF << 255.94;
    // 256 * 16 = 4096 is just one code too many. Unclamped it would read back as -4096, the
    // opposite end of the range.
    QTest::newRow("just above the top") << 256.0 << 4095 << 0x0FFF << 255.94;
    // -300 * 16 = -4800 stops at -4096, whose register code is -4096 + 4096 + 4096 * 15 = 61440,
    // or F000h.
    QTest::newRow("-300 below the bottom") << -300.0 << -4096 << 0xF000 << -256.0;
    QTest::newRow("-1000 below the bottom") << -1000.0 << -4096 << 0xF000 << -256.0;
}

// A value the register cannot hold stops at the end of the range in all three forms, the
// way the number field clamps it, instead of wrapping round to the other sign.
void TestWidgetsRegisterlimit::signedValueBeyondRangeHoldsAtTheEnd()
{
    QFETCH(double, value);
    QFETCH(int, position);
    QFETCH(int, hex);
    QFETCH(double, shown);

    groupBoxSignedRegisterLimit box;
    box.setLimitsFromDirect(value, 0, 0xFFFF, -4096, 4095, 0, 16, 0, &celsius, 15);
    QCOMPARE(box.horizontalSlider->value(), position);
    QCOMPARE(box.hexSpinBox->value(), hex);
    // Reads the number as the user sees it, with two decimals, which is why the row expects 255.94
    // and not 255.9375.
    QCOMPARE(box.doubleSpinBox->text().toDouble(), shown);
}

// The expected counts fit -log10 of the step's magnitude, rounded, plus 1 for the signed box and
// plus 2 for the unsigned one. For 0.0625 that is 1.204, rounded to 1, so 2 and 3 decimals; for 10
// it is -1, so 0 and 1. The negative step must give the same counts as the positive one.
void TestWidgetsRegisterlimit::decimalsFollowLsb_data()
{
    QTest::addColumn<double>("lsb");
    QTest::addColumn<int>("signedDecimals");
    QTest::addColumn<int>("unsignedDecimals");

    QTest::newRow("0.1") << 0.1 << 2 << 3;
    QTest::newRow("0.001") << 0.001 << 4 << 5;
    QTest::newRow("10") << 10.0 << 0 << 1;
    QTest::newRow("negative 0.1") << -0.1 << 2 << 3;
    QTest::newRow("0.0625") << 0.0625 << 2 << 3;
    // -log10(0.0316) = 1.5003..., which rounds up
    QTest::newRow("0.0316") << 0.0316 << 3 << 4;
}

void TestWidgetsRegisterlimit::decimalsFollowLsb()
{
    QFETCH(double, lsb);
    QFETCH(int, signedDecimals);
    QFETCH(int, unsignedDecimals);
    const double offset = 0.0;

    groupBoxSignedRegisterLimit signedBox;
    // setLimitsScaled() takes the step and the offset directly, by address, instead of deriving
    // them from m and b, so a row can try a step that no whole-number m would give.
    signedBox.setLimitsScaled(0.0, 0, 0xFFFF, -4096, 4095, &lsb, &offset, &celsius, 15);
    QCOMPARE(signedBox.doubleSpinBox->decimals(), signedDecimals);
    if (lsb > 0) // QDoubleSpinBox ignores a negative step
        QCOMPARE(signedBox.doubleSpinBox->singleStep(), lsb);

    groupBoxRegisterLimit box;
    box.setLimitsScaled(0.0, 0, 4095, &lsb, &offset, &celsius);
    QCOMPARE(box.doubleSpinBox->decimals(), unsignedDecimals);
}

// The wrap factor says how many times the positive half of the code range is added on top of it to
// fill 16 bits: 4096 * (15 + 1) = 65536 and 32768 * (1 + 1) = 65536. A negative position becomes
// position - sliderMin + (sliderMax + 1) * factor, for example -1 + 32768 + 32768 * 1 = 65535, or
// FFFFh.
void TestWidgetsRegisterlimit::signedSlotsWrap_data()
{
    QTest::addColumn<int>("sliderMin");
    QTest::addColumn<int>("sliderMax");
    QTest::addColumn<int>("factor");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("code");

    QTest::newRow("-1, 13 bit") << -4096 << 4095 << 15 << -1 << 0xFFFF;
    QTest::newRow("minimum, 13 bit") << -4096 << 4095 << 15 << -4096 << 0xF000;
    QTest::newRow("-160, 13 bit") << -4096 << 4095 << 15 << -160 << 0xFF60;
    QTest::newRow("maximum, 13 bit") << -4096 << 4095 << 15 << 4095 << 4095;
    QTest::newRow("zero, 13 bit") << -4096 << 4095 << 15 << 0 << 0;
    QTest::newRow("-1, 16 bit, factor 1") << -32768 << 32767 << 1 << -1 << 0xFFFF;
    QTest::newRow("minimum, 16 bit, factor 1") << -32768 << 32767 << 1 << -32768 << 0x8000;
}

void TestWidgetsRegisterlimit::signedSlotsWrap()
{
    QFETCH(int, sliderMin);
    QFETCH(int, sliderMax);
    QFETCH(int, factor);
    QFETCH(int, position);
    QFETCH(int, code);

    groupBoxSignedRegisterLimit box;
    // This test drives the slider and hex box links without a set-up call, so it has to provide
    // the factor and both ranges itself. They must be in place before the first move: the links
    // use the factor, and Qt clamps a value that lies outside a widget's range.
    box.signWrapFactor = quint16(factor);
    box.horizontalSlider->setRange(sliderMin, sliderMax);
    box.hexSpinBox->setRange(0, 0xFFFF);

    // Slider to code.
    box.horizontalSlider->setValue(position);
    QCOMPARE(box.hexSpinBox->value(), code);

    // Code back to slider, starting from somewhere else.
    box.horizontalSlider->setValue(position == 1 ? 2 : 1);
    box.hexSpinBox->setValue(code);
    QCOMPARE(box.horizontalSlider->value(), position);
}

void TestWidgetsRegisterlimit::signedUserMovesStayInStep()
{
    groupBoxSignedRegisterLimit box;
    box.setLimitsFromDirect(25.0, 0, 0xFFFF, -4096, 4095, 0, 16, 0, &celsius, 15);

    // A code one above the slider's top is a sign-extended -4096.
    box.hexSpinBox->setValue(4096);
    QCOMPARE(box.horizontalSlider->value(), -4096);

    // The spies are created after the first code change, so they count later moves alone. One
    // signal from each widget per move shows that the answer from the other side does not come
    // back as a second change.
    QSignalSpy sliderMoves(box.horizontalSlider, &QSlider::valueChanged);
    QSignalSpy codeChanges(box.hexSpinBox, QOverload<int>::of(&QSpinBox::valueChanged));
    box.horizontalSlider->setValue(-1);
    QCOMPARE(sliderMoves.count(), 1);
    QCOMPARE(codeChanges.count(), 1);
    QCOMPARE(box.hexSpinBox->value(), 0xFFFF);

    // Clearing both spies lets the opposite direction, from code to slider, be counted from zero.
    // 0x0123 is 291, inside the positive half, so the position equals the code.
    sliderMoves.clear();
    codeChanges.clear();
    box.hexSpinBox->setValue(0x0123);
    QCOMPARE(sliderMoves.count(), 1);
    QCOMPARE(codeChanges.count(), 1);
    QCOMPARE(box.horizontalSlider->value(), 0x0123);
}

// Besides ranges that are not powers of two, the rows include one that is not symmetrical about
// zero, and the usual 13-bit range as a case where the two mappings do undo each other.
void TestWidgetsRegisterlimit::signedLinksSettleForAnyCodeRange_data()
{
    QTest::addColumn<int>("codeMin");
    QTest::addColumn<int>("codeMax");
    QTest::addColumn<int>("factor");

    // A code range can come from a loaded coefficient file, so it need not be a power of
    // two; there the two mappings are not each other's inverse and could chase each other.
    QTest::newRow("-100..100, factor 1") << -100 << 100 << 1;
    QTest::newRow("-100..100, factor 15") << -100 << 100 << 15;
    QTest::newRow("-1000..1000, factor 15") << -1000 << 1000 << 15;
    QTest::newRow("-200..300, factor 15") << -200 << 300 << 15;
    QTest::newRow("-4096..4095, factor 15") << -4096 << 4095 << 15;
}

void TestWidgetsRegisterlimit::signedLinksSettleForAnyCodeRange()
{
    QFETCH(int, codeMin);
    QFETCH(int, codeMax);
    QFETCH(int, factor);
    // The real limits keep 0.0625 per code in each row, so the rows differ in their code range and
    // factor alone.
    const double low = codeMin * 0.0625, high = codeMax * 0.0625;

    groupBoxSignedRegisterLimit box;
    box.setLimits(0, 0xFFFF, qint16(codeMin), qint16(codeMax), &low, &high, &celsius, quint16(factor));

    // Whatever code is typed, the exchange between hex box and slider ends.
    for (int code = 0; code <= 0xFFFF; code += 3)
        box.hexSpinBox->setValue(code);

    // Wherever the slider is moved, the exchange ends with the hex box showing the register
    // code of the slider's position.
    auto codeOfPosition = [&](int position) {
        // This is the slider-to-code mapping written out independently of the box. For -100..100
        // with factor 1, position -1 is -1 + 100 + 101 = 200; with factor 15 it is -1 + 100 + 1515
        // = 1614.
        return position < 0 ? position - codeMin + (codeMax + 1) * factor : position;
    };
    // The expected code is worked out from where the slider ended, not from where it was put,
    // because on such ranges the exchange may move it on. What must hold is that the two widgets
    // agree once it is over. The bounds mirror the hex box's own range of 0 to FFFFh.
    for (int position = codeMin; position <= codeMax; ++position) {
        box.horizontalSlider->setValue(position);
        QCOMPARE(box.hexSpinBox->value(), qBound(0, codeOfPosition(box.horizontalSlider->value()), 0xFFFF));
    }
}

// The positions named here fit codeMin + (code & codeMax). 0x69 is 105, and 105 & 100 = 96 gives
// -4; position -4 is code -4 + 100 + 101 = 197, and 197 & 100 = 68 gives -32. As 100 is not one
// less than a power of two, the masking loses bits and the way back does not return to the
// starting code.
void TestWidgetsRegisterlimit::signedLinksStopWhereTheyCircle()
{
    // Range -100..100, factor 1: code 0x69 goes to position -4, which is code 197, and on
    // through -32, 169, -68, 133 and -96 back to 0x69.
    const double low = -6.25, high = 6.25;
    groupBoxSignedRegisterLimit box;
    box.setLimits(0, 0xFFFF, -100, 100, &low, &high, &celsius, 1);

    // The exchange runs once round the circle and stops when it meets the typed code again. The
    // final pair agrees, since position -96 is code -96 + 100 + 101 = 105, or 69h. Stopping at the
    // first hop would have left position -4 beside code 69h, which do not belong together.
    box.hexSpinBox->setValue(0x69);
    QCOMPARE(box.horizontalSlider->value(), -96);
    QCOMPARE(box.hexSpinBox->value(), 0x69);

    // Moved by the user onto that circle, the slider stays where it was put.
    box.horizontalSlider->setValue(0);
    // The slider already stands at -96 from the first part, so it is moved to 0 beforehand;
    // otherwise this call would emit no signal. The code it produces, 69h, maps on to -4, and the
    // slider must not follow it there.
    box.horizontalSlider->setValue(-96);
    QCOMPARE(box.horizontalSlider->value(), -96);
    QCOMPARE(box.hexSpinBox->value(), 0x69);
}

void TestWidgetsRegisterlimit::unsignedSliderAndHexInStep()
{
    groupBoxRegisterLimit box;
    const QString volts = QStringLiteral("V");
    // With m = 100 and b = 0 the value 12 becomes code 1200. No sign wrap is involved, so slider
    // and hex box hold the same number throughout.
    box.setLimitsFromDirect(12.0, 0, 0xFFF, 0, 100, 0, &volts);
    QCOMPARE(box.horizontalSlider->value(), 1200);
    QCOMPARE(box.hexSpinBox->value(), 1200);

    QSignalSpy sliderMoves(box.horizontalSlider, &QSlider::valueChanged);
    QSignalSpy codeChanges(box.hexSpinBox, QOverload<int>::of(&QSpinBox::valueChanged));
    box.horizontalSlider->setValue(0x7FF);
    QCOMPARE(box.hexSpinBox->value(), 0x7FF);
    box.hexSpinBox->setValue(0x100);
    QCOMPARE(box.horizontalSlider->value(), 0x100);
    // Two changes were made, one from each side, and each widget reports both exactly once. A
    // higher count would mean that the widgets answer each other's signals with further changes.
    QCOMPARE(sliderMoves.count(), 2);
    QCOMPARE(codeChanges.count(), 2);

    // The hex box is limited to the code range like the slider.
    box.hexSpinBox->setValue(0x1000);
    QCOMPARE(box.hexSpinBox->value(), 0xFFF);
    // QSpinBox clamps 1000h to FFFh before it emits, so the slider receives a code inside its own
    // range.
    QCOMPARE(box.horizontalSlider->value(), 0xFFF);
}

void TestWidgetsRegisterlimit::valueSignalsReleasedAfterSetUp()
{
    groupBoxSignedRegisterLimit signedBox;
    // The number field is blocked beforehand to show that the set-up releases it whatever state it
    // finds. A field left blocked would stop passing the user's edits on to the page.
    signedBox.doubleSpinBox->blockSignals(true);
    QSignalSpy signedValues(signedBox.doubleSpinBox, QOverload<double>::of(&QDoubleSpinBox::valueChanged));
    signedBox.setLimitsFromDirect(40.0, 0, 0xFFFF, -4096, 4095, 0, 16, 0, &celsius, 15);
    QVERIFY(!signedBox.doubleSpinBox->signalsBlocked());
    // The range change itself is silent; only the new value reaches the page.
    QCOMPARE(signedValues.count(), 1);
    QCOMPARE(signedValues.at(0).at(0).toDouble(), 40.0);

    groupBoxRegisterLimit box;
    box.doubleSpinBox->blockSignals(true);
    QSignalSpy values(box.doubleSpinBox, QOverload<double>::of(&QDoubleSpinBox::valueChanged));
    box.setLimitsFromDirect(40.0, 0, 4095, 0, 16, 0, &celsius);
    QVERIFY(!box.doubleSpinBox->signalsBlocked());
    QCOMPARE(values.count(), 1);
    QCOMPARE(values.at(0).at(0).toDouble(), 40.0);
}

void TestWidgetsRegisterlimit::coefficientPairUsesFirstSet()
{
    DirectCoefficientPair pair;
    // The first three numbers are m = 16, b = 0 and a zero, the same coefficients the DIRECT
    // examples use. The expected step 1 / 16 = 0.0625 and code 85 * 16 = 1360 follow from them;
    // the different second three must leave no trace. Note that m comes before b here, unlike in
    // setLimitsFromDirect().
    pair.set(16, 0, 0, 1000, 50, -1);

    groupBoxSignedRegisterLimit signedBox;
    signedBox.setLimitsFromCoeff(85.0, 0, 0xFFFF, -4096, 4095, &pair, &celsius, 15);
    QCOMPARE(signedBox.doubleSpinBox->singleStep(), 0.0625);
    QCOMPARE(signedBox.horizontalSlider->value(), 1360);

    groupBoxRegisterLimit box;
    box.setLimitsFromCoeff(85.0, 0, 4095, &pair, &celsius);
    QCOMPARE(box.doubleSpinBox->singleStep(), 0.0625);
    QCOMPARE(box.hexSpinBox->value(), 1360);
}

// With m = 0 there is no finite step per code. The offset b / m is NaN for 0 / 0 and infinite for
// 5 / 0; both are tried because NaN fails ordinary range comparisons in a way infinity does not.
// The last column picks which of the two set-up calls receives the coefficients.
void TestWidgetsRegisterlimit::unusableCoefficientsKeepBox_data()
{
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("b");
    QTest::addColumn<bool>("viaPair");

    QTest::newRow("m = 0, direct") << 0 << 0 << false;
    QTest::newRow("m = 0, b = 5, direct") << 0 << 5 << false;
    QTest::newRow("m = 0, pair (NaN offset)") << 0 << 0 << true;
    QTest::newRow("m = 0, b = 5, pair (infinite offset)") << 0 << 5 << true;
}

void TestWidgetsRegisterlimit::unusableCoefficientsKeepBox()
{
    QFETCH(int, m);
    QFETCH(int, b);
    QFETCH(bool, viaPair);
    const QString amps = QStringLiteral("A");
    DirectCoefficientPair pair;
    pair.setBoth(qint16(m), qint16(b), 0);

    groupBoxSignedRegisterLimit signedBox;
    // A good set-up comes first so that there is a state worth keeping. The refused call then
    // differs in value, ranges, units and factor, so a field written before the coefficients are
    // found unusable would show up in the comparison.
    signedBox.setLimitsFromDirect(85.0, 0, 0xFFFF, -4096, 4095, 0, 16, 0, &celsius, 15);
    const Shown signedBefore = Shown::of(signedBox);
    // The spy is attached after the good set-up, whose own signal must not count.
    QSignalSpy signedValues(signedBox.doubleSpinBox, QOverload<double>::of(&QDoubleSpinBox::valueChanged));
    if (viaPair)
        signedBox.setLimitsFromCoeff(3.0, 0, 0x7FFF, -100, 100, &pair, &amps, 7);
    else
        signedBox.setLimitsFromDirect(3.0, 0, 0x7FFF, -100, 100, qint16(b), qint16(m), 0, &amps, 7);
    QVERIFY(Shown::of(signedBox) == signedBefore);
    // Shown does not include the wrap factor, so it needs its own check. A factor of 7 beside the
    // old range would turn negative positions into wrong register codes.
    QCOMPARE(signedBox.signWrapFactor, quint16(15));
    QCOMPARE(signedValues.count(), 0);

    groupBoxRegisterLimit box;
    box.setLimitsFromDirect(85.0, 0, 4095, 0, 16, 0, &celsius);
    // The unsigned box goes through the same sequence: good set-up, snapshot, refused call,
    // comparison.
    const Shown before = Shown::of(box);
    QSignalSpy values(box.doubleSpinBox, QOverload<double>::of(&QDoubleSpinBox::valueChanged));
    if (viaPair)
        box.setLimitsFromCoeff(3.0, 0, 100, &pair, &amps);
    else
        box.setLimitsFromDirect(3.0, 0, 100, qint16(b), qint16(m), 0, &amps);
    QVERIFY(Shown::of(box) == before);
    QCOMPARE(values.count(), 0);
}

void TestWidgetsRegisterlimit::setLimitsFromRealRange()
{
    const double low = -256.0, high = 255.9375;
    groupBoxSignedRegisterLimit signedBox;
    signedBox.setLimits(0, 0xFFFF, -4096, 4095, &low, &high, &celsius, 15);
    QCOMPARE(signedBox.signWrapFactor, quint16(15));
    // The step is the real span divided by the number of steps between the codes, 4095 + 4096 =
    // 8191, not by the 8192 codes. Here 511.9375 / 8191 = 0.0625.
    QCOMPARE(signedBox.doubleSpinBox->singleStep(), (high - low) / 8191.0);
    QCOMPARE(signedBox.horizontalSlider->minimum(), -4096);
    QCOMPARE(signedBox.hexSpinBox->maximum(), 0xFFFF);
    QCOMPARE(signedBox.labelMin->value(), -256.0);
    QCOMPARE(signedBox.labelUnits->text(), celsius);

    // The limits are passed by address, so they need variables of their own. 40.95 / 4095 gives
    // the step 0.01; QCOMPARE allows doubles a small relative error, so the division need not be
    // exact to the last bit.
    const double zero = 0.0, full = 40.95;
    groupBoxRegisterLimit box;
    box.setLimits(0, 4095, &zero, &full, &celsius);
    QCOMPARE(box.doubleSpinBox->singleStep(), 0.01);
    QCOMPARE(box.hexSpinBox->maximum(), 4095);
    QCOMPARE(box.labelMax->value(), 40.95);
}

QTEST_MAIN(TestWidgetsRegisterlimit)
#include "tst_widgets_registerlimit.moc"
