// Status-register boxes: bit display, unsupported bits, title switching and every
// register's captions and tool tips.
#include <QtTest/QtTest>

#include <functional>
#include <memory>

#include "groupBoxDiagnosticWord.h"
#include "groupBoxStatus1Byte.h"
#include "groupBoxStatus2Byte.h"
#include "groupBoxStatusCML.h"
#include "groupBoxStatusISenseHystComp.h"
#include "groupBoxStatusInput.h"
#include "groupBoxStatusIout.h"
#include "groupBoxStatusMfrSpecific7410.h"
#include "groupBoxStatusTemperature.h"
#include "groupBoxStatusVout.h"
#include "groupBoxStatusWord.h"

namespace {

// These strings are compared character for character with the widget's style sheet, so even a
// changed space in the widget fails setStatusShowsEachBit. White stands for a bit that was read as
// 0 and orange for one read as 1.
const QString white = QStringLiteral("QSpinBox { background-color: white; }");
const QString orange = QStringLiteral("QSpinBox { background-color: orange; }");
// This text doubles as the marker of an unsupported bit: the tests compare tool tips with it to
// tell marked bits from the rest.
const QString notSupported = QStringLiteral("Not supported -- always 0.");

// Finds a bit's label by object name, for example label_b15 for bit 15. findChild searches all
// descendants, so it also reaches labels nested in the MSB and LSB boxes, and it returns null when
// no such bit exists. Most callers dereference the result directly, so they must stay within the
// box's width.
QLabel *caption(QWidget *box, int bit)
{
    return box->findChild<QLabel *>(QStringLiteral("label_b%1").arg(bit));
}

// Works like caption() for the spin box that shows the bit. Its null result is used on purpose in
// registerTables to prove that a box has no bit beyond its width.
QSpinBox *indicator(QWidget *box, int bit)
{
    return box->findChild<QSpinBox *>(QStringLiteral("spinBox_b%1").arg(bit));
}

using BoxFactory = std::function<QGroupBox *()>;

} // namespace

// Makes the factory type known to Qt's meta-type system, which addColumn and QFETCH need to carry
// it through a data row. The macro has to stand outside any namespace, hence its place after the
// unnamed one closes.
Q_DECLARE_METATYPE(BoxFactory)

class TestWidgetsStatus : public QObject
{
    Q_OBJECT

private slots:
    void newBoxShowsNoBitsWithoutLook();
    void bitsLaidOutMostSignificantLeft();
    // Qt Test runs each slot as a test, except that one ending in _data supplies the rows for the
    // slot of the same name without that ending. The two names must therefore be changed together.
    void setStatusShowsEachBit_data();
    void setStatusShowsEachBit();
    void unsupportedBitsAddUpAndStillShowValues();
    void unsupportedBitsOfTwoByteBox();
    void titleSwitchesWithCheckMark();
    void titleCapturedOnlyAtFirstSwitchOff();
    void registerTables_data();
    void registerTables();
};

void TestWidgetsStatus::newBoxShowsNoBitsWithoutLook()
{
    // The constructor text is not the starting title: both boxes read "Uninitialized" until a
    // title is set or the box is switched.
    groupBoxStatus1Byte one(QStringLiteral("X (disabled)"));
    groupBoxStatus2Byte two(QStringLiteral("Y (disabled)"));
    QCOMPARE(one.title(), QStringLiteral("Uninitialized"));
    QCOMPARE(two.title(), QStringLiteral("Uninitialized"));
    QCOMPARE(two.groupBox_msb->title(), QStringLiteral("MSB (msb - lsb)"));
    QCOMPARE(two.groupBox_lsb->title(), QStringLiteral("LSB (msb - lsb)"));
    QCOMPARE(one.objectName(), QStringLiteral("groupBox_status1Byte"));
    QCOMPARE(two.objectName(), QStringLiteral("groupBox_status2Byte"));
    for (int bit = 0; bit < 16; ++bit) {
        QSpinBox *s = indicator(&two, bit);
        QVERIFY(s);
        // Not read yet: no bit, not a 0 the chip never reported.
        QCOMPARE(s->text(), QStringLiteral("-"));
        // An empty style sheet tells an unread bit apart from a read 0, which turns white.
        QVERIFY(s->styleSheet().isEmpty());
        QVERIFY(s->isReadOnly());
        QCOMPARE(s->buttonSymbols(), QAbstractSpinBox::NoButtons);
        QCOMPARE(s->maximum(), 1);
    }
}

void TestWidgetsStatus::bitsLaidOutMostSignificantLeft()
{
    groupBoxStatus2Byte two(QStringLiteral("Y (disabled)"));
    // getItemPosition reports row before column, while QPoint takes x first, so the lambda swaps
    // them: QPoint(3, 1) means column 3 of row 1. The widget must be a direct item of the given
    // grid, because indexOf does not look into nested layouts.
    auto position = [](QGridLayout *grid, QWidget *w) {
        int row, column, rowSpan, columnSpan;
        grid->getItemPosition(grid->indexOf(w), &row, &column, &rowSpan, &columnSpan);
        return QPoint(column, row);
    };
    for (int bit = 0; bit < 16; ++bit) {
        QGridLayout *grid = bit >= 8 ? two.gridLayout_msb : two.gridLayout_lsb;
        // Both bytes use columns 0 to 7, counted from the right. Bit 15 gives 7 - 7 = 0 in the MSB
        // grid, bit 8 gives 7 - 0 = 7, and bit 7 starts again at column 0 in the LSB grid.
        const int column = 7 - (bit % 8);
        QCOMPARE(position(grid, caption(&two, bit)), QPoint(column, 0));
        QCOMPARE(position(grid, indicator(&two, bit)), QPoint(column, 1));
        QCOMPARE(caption(&two, bit)->alignment(), Qt::AlignCenter);
    }
    QCOMPARE(position(two.gridLayout_all, two.groupBox_msb), QPoint(0, 0));
    QCOMPARE(position(two.gridLayout_all, two.groupBox_lsb), QPoint(1, 0));
}

void TestWidgetsStatus::setStatusShowsEachBit_data()
{
    // The width picks the box class, and the two values are written one after the other. Only the
    // second is checked, so a bit left over from the first shows up as a failure.
    QTest::addColumn<int>("width");
    QTest::addColumn<quint16>("first");
    QTest::addColumn<quint16>("second");

    // 0xA5 is 1010 0101, so bits 7, 5, 2 and 0 must light up and the other four must turn white.
    QTest::newRow("byte 0xA5") << 8 << quint16(0x00) << quint16(0xA5);
    QTest::newRow("byte 0xFF then 0") << 8 << quint16(0xFF) << quint16(0x00);
    QTest::newRow("word 0x8001") << 16 << quint16(0x0000) << quint16(0x8001);
    // Each bit that is set in 0x5AA5 must be cleared here, while bit 8, which was 0, must turn on.
    // This catches a box that adds new bits to the old ones instead of replacing them.
    QTest::newRow("word 0x5AA5 then 0x0100") << 16 << quint16(0x5AA5) << quint16(0x0100);
    QTest::newRow("word 0xFFFF then 0") << 16 << quint16(0xFFFF) << quint16(0x0000);
}

void TestWidgetsStatus::setStatusShowsEachBit()
{
    QFETCH(int, width);
    QFETCH(quint16, first);
    QFETCH(quint16, second);

    // Holds either box through the common Qt base and deletes it at the end. setStatus is not part
    // of QGroupBox, so each branch makes its calls through the concrete pointer before handing it
    // over.
    std::unique_ptr<QGroupBox> box;
    if (width == 8) {
        auto *one = new groupBoxStatus1Byte(QStringLiteral("X (disabled)"));
        // The cast to quint8 loses nothing because the rows of width 8 stay at or below 0xFF.
        one->setStatus(quint8(first));
        one->setStatus(quint8(second));
        box.reset(one);
    } else {
        auto *two = new groupBoxStatus2Byte(QStringLiteral("Y (disabled)"));
        two->setStatus(first);
        two->setStatus(second);
        box.reset(two);
    }
    for (int bit = 0; bit < width; ++bit) {
        // Shifts the wanted bit down to position 0. For 0xA5 and bit 5 this is 0xA5 >> 5 = 5, and
        // 5 & 1 = 1, so the box must show 1 on orange.
        const int expected = (second >> bit) & 1;
        QSpinBox *s = indicator(box.get(), bit);
        QCOMPARE(s->value(), expected);
        QCOMPARE(s->styleSheet(), expected ? orange : white);
    }
}

void TestWidgetsStatus::unsupportedBitsAddUpAndStillShowValues()
{
    groupBoxStatusCML box; // real tool tips, so we can see which ones are replaced
    // Saved before any marking, so the later comparison proves that bit 2 kept its own text.
    const QString b2Tip = indicator(&box, 2)->toolTip();

    // 0x08 has only bit 3 set, so one indicator is marked and its seven neighbours act as the
    // control group.
    box.setUnsupportedBits(0x08);
    for (int bit = 0; bit < 8; ++bit) {
        const bool marked = bit == 3;
        QCOMPARE(indicator(&box, bit)->isEnabled(), !marked);
        // Only the spin box is disabled for an unsupported bit. The caption stays enabled,
        // although its tool tip is replaced along with the indicator's.
        QCOMPARE(caption(&box, bit)->isEnabled(), true);
        QCOMPARE(indicator(&box, bit)->toolTip() == notSupported, marked);
        QCOMPARE(caption(&box, bit)->toolTip() == notSupported, marked);
    }

    // The mask does not hide what the chip reports.
    box.setStatus(0x08);
    QCOMPARE(indicator(&box, 3)->value(), 1);
    QCOMPARE(indicator(&box, 3)->styleSheet(), orange);

    // A mask of 0 adds no bit. It does not reset the earlier mask either, which the 0xF9 check
    // further down relies on.
    box.setUnsupportedBits(0);
    QCOMPARE(indicator(&box, 2)->toolTip(), b2Tip);

    box.setUnsupportedBits(0xF0);
    box.setUnsupportedBits(0x01);
    for (int bit = 0; bit < 8; ++bit) {
        // 0xF9 is the union of all masks so far: 0x08 | 0x00 | 0xF0 | 0x01. Bit 3 comes from the
        // very first call, so a box that kept only the latest mask would fail here; bits 1 and 2
        // are the ones left enabled.
        const bool marked = (0xF9 >> bit) & 1;
        QCOMPARE(indicator(&box, bit)->isEnabled(), !marked);
    }

    // Switching the box off and on again must not revive a marked indicator.
    box.setCheckable(true);
    // A checkable QGroupBox disables its children when unchecked and enables them when checked
    // again. Bit 3 must come through that round trip disabled, while bit 2, disabled only by the
    // switch, must come back.
    box.setChecked(false);
    box.setChecked(true);
    QVERIFY(!indicator(&box, 3)->isEnabled());
    QVERIFY(indicator(&box, 2)->isEnabled());
}

void TestWidgetsStatus::unsupportedBitsOfTwoByteBox()
{
    groupBoxStatus2Byte box(QStringLiteral("Y (disabled)"));
    // Marks bits 15 and 8, the two ends of the upper byte. Bits 7 and 0 hold the same places in
    // the lower byte and must stay enabled, which shows that the mask is not applied to both bytes
    // alike.
    box.setUnsupportedBits(0x8100);
    for (int bit = 0; bit < 16; ++bit) {
        const bool marked = bit == 15 || bit == 8;
        QCOMPARE(indicator(&box, bit)->isEnabled(), !marked);
        QCOMPARE(caption(&box, bit)->toolTip() == notSupported, marked);
    }
}

void TestWidgetsStatus::titleSwitchesWithCheckMark()
{
    groupBoxStatusWord word;
    word.setCheckable(true);
    // Must be set before the first switch-off, since that is when the box remembers the title it
    // will return to.
    word.setTitle(QStringLiteral("STATUS_WORD (IO Mode: discrete)"));
    word.setChecked(false);
    QCOMPARE(word.title(), QStringLiteral("STATUS_WORD (disabled)"));
    word.setChecked(true);
    QCOMPARE(word.title(), QStringLiteral("STATUS_WORD (IO Mode: discrete)"));

    // A box no form gave a title returns to its form title.
    groupBoxStatusCML cml;
    cml.setCheckable(true);
    cml.setChecked(false);
    QCOMPARE(cml.title(), QStringLiteral("STATUS_CML (disabled)"));
    cml.setChecked(true);
    QCOMPARE(cml.title(), QStringLiteral("Uninitialized"));
}

void TestWidgetsStatus::titleCapturedOnlyAtFirstSwitchOff()
{
    groupBoxDiagnosticWord word;
    groupBoxStatusInput byte;
    // Pairs a two-byte and a one-byte box with their disabled titles, so that both kinds go
    // through the same steps.
    const QList<QPair<QGroupBox *, QString>> boxes{{&word, QStringLiteral("DIAGNOSTIC_WORD (disabled)")},
                                                   {&byte, QStringLiteral("STATUS_INPUT (disabled)")}};
    for (const auto &entry : boxes) {
        QGroupBox *box = entry.first;
        box->setCheckable(true);
        box->setTitle(QStringLiteral("first title"));
        box->setChecked(false);
        box->setChecked(true);
        // This title is shown only until the next switch-off. The box goes back to the text
        // remembered the first time, so a title set after that moment does not survive the next
        // off and on.
        box->setTitle(QStringLiteral("changed later"));
        box->setChecked(false);
        QCOMPARE(box->title(), entry.second);
        box->setChecked(true);
        QCOMPARE(box->title(), QStringLiteral("first title"));
    }
}

void TestWidgetsStatus::registerTables_data()
{
    // Each register: its disabled title, the bits its box marks unsupported on its own,
    // and a few bits (first, a middle one, last) whose caption and tool tip are checked
    // word for word; every other bit is checked for consistency below.
    QTest::addColumn<BoxFactory>("make");
    // The width must match the class made by the factory, because registerTables derives the
    // highest bit and its loop limit from it.
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("disabledTitle");
    QTest::addColumn<int>("unsupportedMask");
    // The bits, captions and tool tips are parallel lists: entry i of each describes the same bit.
    // They must have equal lengths, because registerTables loops over the bits and indexes the
    // other two without a check.
    QTest::addColumn<QList<int>>("bits");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("toolTips");

    // Each factory returns a new box on every call, and the test that calls it takes ownership. In
    // this row bit 11 is the second entry, so it pairs with the caption "POWER\nGOOD #" and the
    // second tool tip.
    QTest::newRow("STATUS_WORD")
        << BoxFactory([] { return new groupBoxStatusWord; }) << 16
        << "STATUS_WORD (disabled)" << 0 << QList<int>{15, 11, 8, 0}
        << QStringList{"VOUT", "POWER\nGOOD #", "UNKNOWN", "NONE\nOF\nABOVE"}
        << QStringList{"This bit set to 1\nindicates that an\noutput voltage fault\nor warning has\noccurred.",
                       "This bit set to 1\nindicates that the\nPower Good signal has\nbeen negated, signaling\nthat the output power\nis not good.",
                       "This bit set to 1\nindicates that a\nfault type not given\nin bits [15:1] of the\nSTATUS_WORD has been\ndetected.",
                       "This bit set to 1\nindicates that a\nfault or warning not\nlisted in bits [7:1]\nhas occurred."};
    QTest::newRow("DIAGNOSTIC_WORD")
        << BoxFactory([] { return new groupBoxDiagnosticWord; }) << 16
        << "DIAGNOSTIC_WORD (disabled)" << 0 << QList<int>{15, 10, 7, 0}
        << QStringList{"VOUT\nUV\nWARN", "OVER\nTEMP\nWARN", "CFG\nPRESET", "CB\nFAULT"}
        << QStringList{"This bit set to 1\nindicates that an\noutput under voltage\nwarning has occurred.",
                       "This bit set to 1\nindicates that an over\ntemperature warning\nhas occurred",
                       "This bit set to 1 indicates that\nthe part has experienced a\npower on reset and default\nvalues have been loaded.",
                       "This bit set to 1\nindicates that a\ncircuit breaker fault\nhas occurred."};
    QTest::newRow("STATUS_CML")
        << BoxFactory([] { return new groupBoxStatusCML; }) << 8
        << "STATUS_CML (disabled)" << 0 << QList<int>{7, 5, 2, 0}
        << QStringList{"INV\nCMD", "PEC\nFAILED", "RSRVD", "OTHER"}
        << QStringList{"This bit set to 1\nindicates that an\ninvalid or unsupported\ncommand was received.",
                       "This bit set to 1\nindicates that Packet\nError Check has failed.",
                       "This bit is reserved.",
                       "This bit set to 1\nindicates that some\nother memory or logic\nfault has occurred."};
    QTest::newRow("STATUS_INPUT")
        << BoxFactory([] { return new groupBoxStatusInput; }) << 8
        << "STATUS_INPUT (disabled)" << 0 << QList<int>{7, 3, 0}
        << QStringList{"VIN\nOV\nFAULT", "UNIT\nOFF\nLOW VIN", "PIN\nOP\nWARN"}
        << QStringList{"This bit set to 1\nindicates that an\ninput over voltage\nfault has occurred.",
                       "This bit set to 1\nindicates that the\nunit is off for low\ninput voltage.",
                       "This bit set to 1\nindicates that an input\nover power warning\nhas occurred."};
    QTest::newRow("STATUS_VOUT")
        << BoxFactory([] { return new groupBoxStatusVout; }) << 8
        << "STATUS_VOUT (disabled)" << 0 << QList<int>{7, 3, 1, 0}
        << QStringList{"VOUT\nOV\nFAULT", "VOUT\nMAX", "TOFF\nMAX\nWARN", "VOUT\nTRACKING\nERR"}
        << QStringList{"This bit set to 1\nindicates that an\noutput over voltage\nfault has occurred.",
                       "This bit set to 1\nindicates that\n??? has occurred.",
                       "This bit set to 1\nindicates that a ???\nwarning has occurred.",
                       "This bit set to 1\nindicates that an output\nvoltage tracking error\nhas occurred."};
    QTest::newRow("STATUS_IOUT")
        << BoxFactory([] { return new groupBoxStatusIout; }) << 8
        << "STATUS_IOUT (disabled)" << 0 << QList<int>{7, 6, 0}
        << QStringList{"IOUT\nOC\nFAULT", "IOUT\nOC\nLV\nFAULT", "POUT\nOP\nWARN"}
        << QStringList{"This bit set to 1\nindicates that an\noutput over current\nfault has occurred.",
                       "This bit set to 1\nindicates that an output\nover current LV fault\nhas occurred.",
                       "This bit set to 1\nindicates that an output\nover power warning\nhas occurred."};
    // Bits 3 and 0 carry the same reserved text. Such repeats lower the number of distinct tool
    // tips, which the count in registerTables allows for by this row's title.
    QTest::newRow("STATUS_TEMPERATURE")
        << BoxFactory([] { return new groupBoxStatusTemperature; }) << 8
        << "STATUS_TEMPERATURE (disabled)" << 0 << QList<int>{7, 4, 3, 0}
        << QStringList{"OT\nFAULT", "UT\nFAULT", "RSVD", "RSVD"}
        << QStringList{"This bit set to 1\nindicates that an\nover temperature\nfault has occurred.",
                       "This bit set to 1\nindicates that an\nunder temperature\nfault has occurred.",
                       "Reserved.", "Reserved."};
    QTest::newRow("STATUS_MFR_SPECIFIC")
        << BoxFactory([] { return new groupBoxStatusMfrSpecific7410; }) << 8
        << "STATUS_MFR_SPECIFIC (disabled)" << 0 << QList<int>{7, 3, 0}
        << QStringList{"CB\nFAULT", "EEPROM\nPGM'NG\nDONE", "OC_OL"}
        << QStringList{"This bit set to 1\nindicates that a\ncircuit breaker\nfault has occurred.",
                       "This bit set to 1\nindicates that\nprogramming of the\nEEPROM is complete.",
                       "This bit set to 1\nindicates that an\nOC_OL fault has\noccurred."};
    // The only row with a mask: 0xF0 covers bits 7 to 4, which the box marks itself in its
    // constructor. Their tool tips are therefore the not-supported text and their indicators start
    // disabled.
    QTest::newRow("ISENSE_HYSTERETIC_COMP_STATUS")
        << BoxFactory([] { return new groupBoxStatusISenseHystComp; }) << 8
        << "ISENSE_HYSTERETIC_COMP_STATUS (disabled)" << 0xF0 << QList<int>{7, 4, 3, 0}
        << QStringList{"NOT\nUSED", "NOT\nUSED", "OC\nWARN", "HYST\nLOW LIM"}
        << QStringList{"Not supported -- always 0.", "Not supported -- always 0.",
                       "This bit set to 1\nindicates that the\ncurrent exceeds the\nISense OC Warn Limit.",
                       "This bit set to 1\nindicates that ISense\nis less than the Hyst\nComp Low Limit."};
}

void TestWidgetsStatus::registerTables()
{
    QFETCH(BoxFactory, make);
    QFETCH(int, width);
    QFETCH(QString, disabledTitle);
    QFETCH(int, unsupportedMask);
    QFETCH(QList<int>, bits);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, toolTips);

    std::unique_ptr<QGroupBox> box(make());
    // Together these two checks pin the width: for 8, spinBox_b7 must exist and spinBox_b8 must
    // not.
    QVERIFY(indicator(box.get(), width - 1) != nullptr);
    QVERIFY(indicator(box.get(), width) == nullptr);

    for (int i = 0; i < bits.size(); ++i) {
        QCOMPARE(caption(box.get(), bits[i])->text(), captions[i]);
        QCOMPARE(indicator(box.get(), bits[i])->toolTip(), toolTips[i]);
    }

    QSet<QString> distinctTips;
    for (int bit = 0; bit < width; ++bit) {
        QLabel *c = caption(box.get(), bit);
        QSpinBox *s = indicator(box.get(), bit);
        QVERIFY2(!c->text().isEmpty(), qPrintable(QStringLiteral("bit %1 has no caption").arg(bit)));
        QVERIFY2(!s->toolTip().isEmpty(), qPrintable(QStringLiteral("bit %1 has no tool tip").arg(bit)));
        // The caption and the indicator must give the same help, including on unsupported bits,
        // where both are replaced.
        QCOMPARE(c->toolTip(), s->toolTip());
        const bool marked = (unsupportedMask >> bit) & 1;
        QCOMPARE(s->isEnabled(), !marked);
        // Checks both directions: a masked bit must have the not-supported text, and an unmasked
        // bit must not have it.
        QCOMPARE(s->toolTip() == notSupported, marked);
        distinctTips.insert(s->toolTip());
    }
    // A table shifted by a row or copied from a neighbour would repeat its tips; only
    // the reserved and unused bits legitimately share one.
    const int shared = width == 8 && (disabledTitle.startsWith("STATUS_TEMPERATURE")
                                      || disabledTitle.startsWith("ISENSE")) ? 3 : 0;
    // Four bits with one common text count once in the set, so three are lost: STATUS_TEMPERATURE
    // and the ISENSE register must give 8 - 3 = 5 tips. A word register must give 16.
    QCOMPARE(distinctTips.size(), width - shared);

    // Unchecking shows the register's disabled title.
    box->setCheckable(true);
    // Set before the first uncheck so that it is the title the box remembers and restores.
    box->setTitle(QStringLiteral("placed"));
    box->setChecked(false);
    QCOMPARE(box->title(), disabledTitle);
    box->setChecked(true);
    QCOMPARE(box->title(), QStringLiteral("placed"));
}

// QTEST_MAIN supplies the main function and the application object that widgets need. The moc file
// is included after it because the Q_OBJECT class is defined in a .cpp file and its generated code
// needs the full class.
QTEST_MAIN(TestWidgetsStatus)
#include "tst_widgets_status.moc"
