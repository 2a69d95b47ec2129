// The pages' widget helpers: palette and spin-box copies, the range tool tip, the limit box's
// slider arithmetic against the bus library's coefficient records, and the address pick.
#include <QtTest/QtTest>

#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ModalAnswerer.h"
#include "PMBusLib.h"
#include "StderrCapture.h"
#include "StdoutCapture.h"
#include "chipValueBox.h"
#include "groupBoxRegisterLimit.h"
#include "widget_utils.h"

namespace {

// Commands given coefficient records on the bus-less slot: real 1.5 .. 26.5 over codes 0 .. 100.
const uint8_t kWithRecord = 0x57;
const uint8_t kWithoutRecord = 0x58;

} // namespace

class TestWidgetUtils : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void copyPaletteUndoesColour();
    void copySpinBoxSettingsSetsValueLast();
    void minMaxToolTip_data();
    void minMaxToolTip();

    void sliderFromValue_data();
    void sliderFromValue();
    void spinBoxFromSlider_data();
    void spinBoxFromSlider();
    void sliderThatStaysShowsItsCode_data();
    void sliderThatStaysShowsItsCode();
    void noRecordLeavesBoxAlone();
    void zeroStepLeavesSliderAlone();

    void pickFromTable_data();
    void pickFromTable();

    void chipValueInBox_data();
    void chipValueInBox();
    void chipValueBeyondToldOnce();

private:
    PMBusDeviceHandle handle = -1;
};

void TestWidgetUtils::initTestCase()
{
    handle = PMBusOpen(nullptr, 2, PMBusHostAdapter_DUMMY, 0, 400000, 0);
    QVERIFY(handle >= 0);
    int status = -7;
    PMBusSetCoeffInfo(&status, handle, kWithRecord, 1.5f, 26.5f, 0, 100, "test");
    QCOMPARE(status, 0);
}

void TestWidgetUtils::cleanupTestCase()
{
    PMBusClose(nullptr, handle);
}

void TestWidgetUtils::copyPaletteUndoesColour()
{
    QLabel reference, label;
    const QPalette normal = label.palette();
    setTextColorRed(&label);
    QVERIFY(label.palette() != normal);
    copyPalette(&label, &reference);
    QCOMPARE(label.palette(), reference.palette());
    QCOMPARE(label.palette().color(QPalette::Disabled, QPalette::WindowText),
             normal.color(QPalette::Disabled, QPalette::WindowText));
}

// The target's old range (0 .. 10) would clamp the value if the value came before the range.
void TestWidgetUtils::copySpinBoxSettingsSetsValueLast()
{
    QDoubleSpinBox source, target;
    source.setDecimals(3);
    source.setRange(12.5, 60.25);
    source.setSingleStep(0.125);
    source.setSuffix(QStringLiteral(" V"));
    source.setPrefix(QStringLiteral("~"));
    source.setValue(48.375);
    target.setRange(0, 10);
    target.setValue(5);

    copySpinBoxSettings(&target, &source);
    QCOMPARE(target.minimum(), 12.5);
    QCOMPARE(target.maximum(), 60.25);
    QCOMPARE(target.singleStep(), 0.125);
    QCOMPARE(target.decimals(), 3);
    QCOMPARE(target.suffix(), QStringLiteral(" V"));
    QCOMPARE(target.prefix(), QStringLiteral("~"));
    QCOMPARE(target.value(), 48.375);
}

void TestWidgetUtils::minMaxToolTip_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<QString>("toolTip");

    QTest::newRow("volts") << 1 << 0.0 << 38.5 << "Min: 0, Max: 38.5";
    QTest::newRow("large and small") << 4 << 0.0001 << 2000000.0 << "Min: 0.0001, Max: 2e+06";
    QTest::newRow("six digits at most") << 6 << -256.0 << 123.456789 << "Min: -256, Max: 123.457";
    QTest::newRow("no decimals") << 0 << 3.0 << 1500.0 << "Min: 3, Max: 1500";
}

void TestWidgetUtils::minMaxToolTip()
{
    QFETCH(int, decimals);
    QFETCH(double, minimum);
    QFETCH(double, maximum);

    QDoubleSpinBox box;
    box.setDecimals(decimals);
    box.setRange(minimum, maximum);
    setMinMaxToolTip(&box);
    QTEST(box.toolTip(), "toolTip");
}

void TestWidgetUtils::sliderFromValue_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("slider");
    QTest::addColumn<double>("returned");

    // Steps of 0.25 from the record's real minimum 1.5.
    QTest::newRow("on a step") << 2.0 << 2 << 2.0;
    QTest::newRow("nearest step below") << 2.1 << 2 << 2.0;
    QTest::newRow("half a step rounds up") << 2.125 << 3 << 2.25;
    QTest::newRow("top") << 26.5 << 100 << 26.5;
    // The slider stops at its end; the returned value is the step the value asked for.
    QTest::newRow("below the range") << 1.0 << 0 << 1.0;
    QTest::newRow("above the range") << 30.0 << 100 << 30.0;
    QTest::newRow("far off") << 1e300 << 100 << 1e300;
}

// The slider moves to the step nearest the value, counted from the record's real minimum, not
// from the spin box's minimum; a slider that moves leaves the spin box to the slider's slot.
void TestWidgetUtils::sliderFromValue()
{
    QFETCH(double, value);

    groupBoxRegisterLimit box;
    box.doubleSpinBox->setRange(0.0, 30.0);  // deliberately not the record's minimum
    box.doubleSpinBox->setSingleStep(0.25);
    box.doubleSpinBox->setValue(7.0);
    box.hexSpinBox->setRange(0, 100);  // the slider follows the code box's range
    box.horizontalSlider->setRange(0, 100);
    box.horizontalSlider->setValue(50);

    QTEST(setSliderFromValue(kWithRecord, handle, &box, value), "returned");
    QTEST(box.horizontalSlider->value(), "slider");
    QCOMPARE(box.doubleSpinBox->value(), 7.0);
}

void TestWidgetUtils::spinBoxFromSlider_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<double>("step");
    QTest::addColumn<float>("returned");
    QTest::addColumn<double>("shown");

    QTest::newRow("bottom") << 0 << 0.25 << 1.5f << 1.5;
    QTest::newRow("third step") << 3 << 0.25 << 2.25f << 2.25;
    QTest::newRow("top") << 100 << 0.25 << 26.5f << 26.5;
    // The box shows two decimals; the returned value keeps the float.
    QTest::newRow("finer than shown") << 7 << 0.013 << 1.591f << 1.59;
}

void TestWidgetUtils::spinBoxFromSlider()
{
    QFETCH(int, position);
    QFETCH(double, step);

    groupBoxRegisterLimit box;
    box.doubleSpinBox->setDecimals(2);
    box.doubleSpinBox->setRange(0.0, 30.0);
    box.doubleSpinBox->setSingleStep(step);
    box.horizontalSlider->setRange(0, 100);

    QTEST(setSpinBoxFromSlider(kWithRecord, handle, &box, position), "returned");
    QTEST(box.doubleSpinBox->value(), "shown");
}

// A typed value that rounds to the code the slider already stands on writes nothing, and the
// chip keeps that code: the number shows the code's value, not the typed one (which no code
// holds), and without a signal, which would reach the page as a new value.
void TestWidgetUtils::sliderThatStaysShowsItsCode_data()
{
    QTest::addColumn<double>("typed");
    QTest::addColumn<int>("slider");
    QTest::addColumn<double>("shown");

    // Steps of 0.25 from 1.5; the slider stands on step 2 (2.0).
    QTest::newRow("just above the code") << 2.1 << 2 << 2.0;
    QTest::newRow("just below the code") << 1.9 << 2 << 2.0;
    // Past the top, the slider stays at its end: the top code's value.
    QTest::newRow("past the top") << 29.0 << 100 << 26.5;
}

void TestWidgetUtils::sliderThatStaysShowsItsCode()
{
    QFETCH(double, typed);
    QFETCH(int, slider);
    QFETCH(double, shown);

    groupBoxRegisterLimit box;
    box.doubleSpinBox->setDecimals(4);
    box.doubleSpinBox->setRange(0.0, 30.0);
    box.doubleSpinBox->setSingleStep(0.25);
    box.hexSpinBox->setRange(0, 100);  // the slider follows the code box's range
    box.horizontalSlider->setRange(0, 100);
    box.horizontalSlider->setValue(slider);
    box.doubleSpinBox->setValue(typed);
    QSignalSpy sliderMoves(box.horizontalSlider, &QSlider::valueChanged);
    QSignalSpy valueChanges(box.doubleSpinBox, QOverload<double>::of(&QDoubleSpinBox::valueChanged));

    setSliderFromValue(kWithRecord, handle, &box, typed);

    QCOMPARE(box.horizontalSlider->value(), slider);
    QCOMPARE(sliderMoves.count(), 0);
    QCOMPARE(box.doubleSpinBox->value(), shown);
    QCOMPARE(valueChanges.count(), 0);
}

// Before the page has stored coefficients for a command there is no real minimum to count
// from: neither conversion moves anything, and the bus library stays quiet about it.
void TestWidgetUtils::noRecordLeavesBoxAlone()
{
    groupBoxRegisterLimit box;
    box.doubleSpinBox->setRange(0.0, 30.0);
    box.doubleSpinBox->setSingleStep(0.25);
    box.doubleSpinBox->setValue(7.0);
    box.horizontalSlider->setRange(0, 100);
    box.horizontalSlider->setValue(50);

    StderrCapture err;
    QCOMPARE(setSliderFromValue(kWithoutRecord, handle, &box, 12.0), 12.0);
    QCOMPARE(setSpinBoxFromSlider(kWithoutRecord, handle, &box, 20), 7.0f);
    QCOMPARE(setSliderFromValue(kWithRecord, -1, &box, 12.0), 12.0);
    QCOMPARE(box.horizontalSlider->value(), 50);
    QCOMPARE(box.doubleSpinBox->value(), 7.0);
    QCOMPARE(QString::fromStdString(err.text()), QString());
}

// A box whose step is 0 has no steps to count: no division by zero, the slider stays.
void TestWidgetUtils::zeroStepLeavesSliderAlone()
{
    groupBoxRegisterLimit box;
    box.doubleSpinBox->setSingleStep(0.0);
    box.horizontalSlider->setRange(0, 100);
    box.horizontalSlider->setValue(50);
    QCOMPARE(setSliderFromValue(kWithRecord, handle, &box, 12.0), 12.0);
    QCOMPARE(box.horizontalSlider->value(), 50);
}

void TestWidgetUtils::pickFromTable_data()
{
    QTest::addColumn<int>("selectedRow");  // -1: nothing selected
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("comboIndex");

    QTest::newRow("accepted row 2") << 2 << true << 2;
    QTest::newRow("accepted row 0") << 0 << true << 0;
    QTest::newRow("accepted without selection") << -1 << true << 1;
    QTest::newRow("rejected") << 3 << false << 1;
}

// Runs a small address table as the pages do; the answerer plays the user.
void TestWidgetUtils::pickFromTable()
{
    QFETCH(int, selectedRow);
    QFETCH(bool, accept);

    QDialog dialog;
    auto *table = new QTableWidget(4, 3, &dialog);
    (new QVBoxLayout(&dialog))->addWidget(table);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column)
            if (!(row == 1 && column == 1))  // a cell without an item
                table->setItem(row, column, new QTableWidgetItem(QStringLiteral("%1/%2").arg(row).arg(column)));
    QComboBox combo;
    for (int i = 0; i < 4; ++i)
        combo.addItem(QString::number(0x40 + i, 16));
    combo.setCurrentIndex(1);

    ModalAnswerer answerer;
    bool ran = false;
    answerer.inspect = [&](QWidget *modal) {
        if (modal != &dialog)
            return false;
        ran = true;
        if (selectedRow >= 0)
            table->selectRow(selectedRow);
        if (accept)
            dialog.accept();
        else
            dialog.reject();
        return true;
    };
    pickFromTableDialog(&dialog, table, &combo);
    QVERIFY(ran);
    QTEST(combo.currentIndex(), "comboIndex");

    // Whatever the answer: every cell centred, the last column in solid blue, the others not.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column) {
            QTableWidgetItem *item = table->item(row, column);
            if (!item)
                continue;
            QCOMPARE(item->textAlignment(), int(Qt::AlignHCenter | Qt::AlignVCenter));
            const QBrush foreground = item->foreground();
            if (column == 2) {
                QCOMPARE(foreground.style(), Qt::SolidPattern);
                QCOMPARE(foreground.color(), QColor(0, 0, 255));
            } else {
                QCOMPARE(foreground.style(), Qt::NoBrush);
            }
        }
}

// ---- Chip values in their boxes ----

namespace {

// A box as the sense resistor's: 0.1 to 1 mOhm in three decimals.
void senseResistorBox(QDoubleSpinBox &box)
{
    box.setDecimals(3);
    box.setRange(0.1, 1.0);
    box.setValue(0.5);
}

const QString beyondLine = QStringLiteral("! IOUT_CAL_GAIN on the chip is %1 mΩ, beyond the range of its box, 0.100 to "
                                          "1.000 mΩ: the box shows %2 mΩ, not the chip's value; a value set in the "
                                          "box is written to the chip.\n");

} // namespace

void TestWidgetUtils::chipValueInBox_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("shown");
    QTest::addColumn<QString>("told");
    QTest::newRow("within") << 0.25 << 0.25 << QString();
    QTest::newRow("on an end") << 1.0 << 1.0 << QString();
    QTest::newRow("rounding onto an end") << 1.0004 << 1.0 << QString();
    // The chip's value is written as the box writes its numbers: its unit, its decimals.
    QTest::newRow("below") << 2e-05 << 0.1 << beyondLine.arg(QStringLiteral("0.000"), QStringLiteral("0.100"));
    QTest::newRow("below zero, rounding to it") << -2e-05 << 0.1
                                                << beyondLine.arg(QStringLiteral("0.000"), QStringLiteral("0.100"));
    QTest::newRow("below zero") << -0.25 << 0.1 << beyondLine.arg(QStringLiteral("-0.250"), QStringLiteral("0.100"));
    QTest::newRow("above") << 1.3107 << 1.0 << beyondLine.arg(QStringLiteral("1.311"), QStringLiteral("1.000"));
    QTest::newRow("rounding beyond an end") << 1.0006 << 1.0
                                            << beyondLine.arg(QStringLiteral("1.001"), QStringLiteral("1.000"));
}

// A chip value goes into its box as any value does; one the box cannot show, as it rounds it,
// is said in the event log with the box's range and what it shows instead.
void TestWidgetUtils::chipValueInBox()
{
    QFETCH(double, value);
    QFETCH(double, shown);
    QFETCH(QString, told);
    QDoubleSpinBox box;
    senseResistorBox(box);
    QSignalSpy changes(&box, QOverload<double>::of(&QDoubleSpinBox::valueChanged));
    StdoutCapture out;
    QCOMPARE(chipValueBox::show(&box, value, QStringLiteral("IOUT_CAL_GAIN"), QStringLiteral("mΩ")), told.isEmpty());
    QCOMPARE(box.value(), shown);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(QString::fromStdString(out.text()), told);
}

// Read over and over (the limits are, at every tick), a value beyond the box is said once for
// as long as the chip holds it: again only for another value beyond, or for the same one after
// the box could show the chip's value in between. The same value is not set again. Two values
// that the box's decimals write alike would make the same line twice: it is said once.
void TestWidgetUtils::chipValueBeyondToldOnce()
{
    QDoubleSpinBox box;
    senseResistorBox(box);
    QSignalSpy changes(&box, QOverload<double>::of(&QDoubleSpinBox::valueChanged));
    StdoutCapture out;
    const auto told = [&out] {
        const QString text = QString::fromStdString(out.text());
        out.clear();
        return text;
    };
    const QString unit = QStringLiteral("mΩ");
    chipValueBox::show(&box, 2e-05, QStringLiteral("IOUT_CAL_GAIN"), unit);
    QCOMPARE(told(), beyondLine.arg(QStringLiteral("0.000"), QStringLiteral("0.100")));
    chipValueBox::show(&box, 2e-05, QStringLiteral("IOUT_CAL_GAIN"), unit);
    QCOMPARE(told(), QString());
    QCOMPARE(changes.size(), 1);
    chipValueBox::show(&box, 4e-05, QStringLiteral("IOUT_CAL_GAIN"), unit);
    QCOMPARE(told(), QString());
    chipValueBox::show(&box, 0.05, QStringLiteral("IOUT_CAL_GAIN"), unit);
    QCOMPARE(told(), beyondLine.arg(QStringLiteral("0.050"), QStringLiteral("0.100")));
    chipValueBox::show(&box, 0.2, QStringLiteral("IOUT_CAL_GAIN"), unit);
    QCOMPARE(told(), QString());
    chipValueBox::show(&box, 0.05, QStringLiteral("IOUT_CAL_GAIN"), unit);
    QCOMPARE(told(), beyondLine.arg(QStringLiteral("0.050"), QStringLiteral("0.100")));
    QCOMPARE(changes.size(), 3);
}

QTEST_MAIN(TestWidgetUtils)
#include "tst_widget_utils.moc"
