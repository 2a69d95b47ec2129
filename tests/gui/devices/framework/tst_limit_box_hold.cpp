// A limit box whose register the page's record has not read: its fields show nothing, however
// the page's set-up goes on to fill them (range, value, decimals, a style sheet of its own),
// holding and releasing it moves nothing that would write the register, and once the record
// holds the register the fields show their values again.
#include <QtTest/QtTest>

#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>

#include "PictureCompare.h"
#include "chipHolds.h"
#include "groupBoxRegisterLimit.h"
#include "heldControls.h"

namespace {

enum PageStep { Nothing, RangeAndValue, Value, Range, Decimals, StyleSheetAndValue };

// What the page's set-up may do to a limit box after it was held.
void applyStep(groupBoxRegisterLimit &box, int step)
{
    switch (step) {
    case RangeAndValue: {
        const double lsb = 0.025, offset = 0;
        const QString units = QStringLiteral("V");
        box.setLimitsScaled(12.5, 0, 0x3FF, &lsb, &offset, &units);
        break;
    }
    case Value:
        box.doubleSpinBox->setValue(7.25);
        box.hexSpinBox->setValue(0x122);
        break;
    case Range:
        box.doubleSpinBox->setRange(-5, 500);
        box.hexSpinBox->setRange(0x10, 0x7FF);
        break;
    case Decimals:
        box.doubleSpinBox->setDecimals(3);
        break;
    case StyleSheetAndValue:
        // As a page marks a value against its limit: a style sheet set anew replaces whatever
        // sheet the field had, and the value comes after it.
        box.doubleSpinBox->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
        box.hexSpinBox->setStyleSheet(QStringLiteral("color: rgb(0, 0, 0);"));
        box.doubleSpinBox->setValue(9.75);
        box.hexSpinBox->setValue(0x186);
        break;
    }
}

QString shownText(QAbstractSpinBox *field)
{
    auto *edit = field->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
    return edit ? edit->displayText() : QStringLiteral("<no line edit>");
}

} // namespace

class TestLimitBoxHold : public QObject
{
    Q_OBJECT

private slots:
    void heldFieldsShowNothingUntilRead_data();
    void heldFieldsShowNothingUntilRead();
};

void TestLimitBoxHold::heldFieldsShowNothingUntilRead_data()
{
    QTest::addColumn<int>("step");
    QTest::newRow("nothing more") << int(Nothing);
    QTest::newRow("range and value") << int(RangeAndValue);
    QTest::newRow("value") << int(Value);
    QTest::newRow("range") << int(Range);
    QTest::newRow("decimals") << int(Decimals);
    QTest::newRow("style sheet, then a value") << int(StyleSheetAndValue);
}

void TestLimitBoxHold::heldFieldsShowNothingUntilRead()
{
    QFETCH(int, step);

    // The box as the page's set-up leaves it, and a twin given the same steps whose fields are
    // plainly empty: what the held box should look like.
    groupBoxRegisterLimit box, twin;
    for (groupBoxRegisterLimit *b : {&box, &twin}) {
        b->resize(320, 90);
        b->doubleSpinBox->setRange(0, 25);
        b->doubleSpinBox->setValue(3.5);
        b->hexSpinBox->setRange(0, 0x3FF);
        b->hexSpinBox->setValue(0x8C);
        b->show();
        QVERIFY(QTest::qWaitForWindowExposed(b));
    }
    const double valueBefore = box.doubleSpinBox->value();
    const int codeBefore = box.hexSpinBox->value();
    const int positionBefore = box.horizontalSlider->value();
    QSignalSpy valueMoves(box.doubleSpinBox, QOverload<double>::of(&QDoubleSpinBox::valueChanged));
    QSignalSpy codeMoves(box.hexSpinBox, QOverload<int>::of(&QSpinBox::valueChanged));
    QSignalSpy sliderMoves(box.horizontalSlider, &QSlider::valueChanged);

    ChipHolds record;
    HeldControls held(record);
    held.shows(0x57, {&box});
    QVERIFY(!box.isEnabled());
    QCOMPARE(held.state(&box), ChipHolds::Shown::Unread);
    // Holding changes no value, so nothing is written.
    QCOMPARE(box.doubleSpinBox->value(), valueBefore);
    QCOMPARE(box.hexSpinBox->value(), codeBefore);
    QCOMPARE(box.horizontalSlider->value(), positionBefore);
    QCOMPARE(valueMoves.count() + codeMoves.count() + sliderMoves.count(), 0);

    applyStep(box, step);
    applyStep(twin, step);
    twin.setEnabled(false);
    twin.doubleSpinBox->clear();
    twin.hexSpinBox->clear();
    QCOMPARE(box.doubleSpinBox->text(), QString());
    QCOMPARE(shownText(box.doubleSpinBox), QString());
    QCOMPARE(shownText(box.hexSpinBox), QString());
    COMPARE_PICTURES(box.doubleSpinBox->grab().toImage(), twin.doubleSpinBox->grab().toImage());
    COMPARE_PICTURES(box.hexSpinBox->grab().toImage(), twin.hexSpinBox->grab().toImage());

    // The register is read: the fields show the values they hold, which are the chip's now.
    valueMoves.clear();
    codeMoves.clear();
    sliderMoves.clear();
    const double value = box.doubleSpinBox->value();
    const int code = box.hexSpinBox->value();
    record.holds(0x57, uint32_t(code));
    QVERIFY(box.isEnabled());
    QCOMPARE(held.state(&box), ChipHolds::Shown::Known);
    QCOMPARE(box.doubleSpinBox->value(), value);
    QCOMPARE(box.hexSpinBox->value(), code);
    QCOMPARE(valueMoves.count() + codeMoves.count() + sliderMoves.count(), 0);
    QCOMPARE(shownText(box.doubleSpinBox), box.doubleSpinBox->textFromValue(value));
    QCOMPARE(shownText(box.hexSpinBox), QString::number(code, 16).toUpper());
    QVERIFY(!shownText(box.doubleSpinBox).isEmpty());
}

QTEST_MAIN(TestLimitBoxHold)
#include "tst_limit_box_hold.moc"
