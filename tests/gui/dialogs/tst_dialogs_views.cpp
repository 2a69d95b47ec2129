// The non-modal windows the pages keep: the energy data view and the additional status
// register and voltage windows. What a page writes must show as the device meant it, and
// "Close" must only hide the window the page will open again.
#include <QtTest/QtTest>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <memory>

#include "AdditionalRegistersGrp2.h"
#include "AdditionalVoltageTelemetry.h"
#include "EinEoutDataView.h"
#include "HexSpinBox.h"
#include "groupBoxStatusISenseHystComp.h"
#include "groupBoxStatusIout.h"
#include "groupBoxStatusMfrSpecific7410.h"
#include "groupBoxStatusTemperature.h"
#include "groupBoxStatusVout.h"
#include "telemetryReadOut.h"

namespace {

// Reads the text as it is displayed, through the line edit that a spin box keeps as its child.
// Taking the common base class lets one helper serve hexadecimal and decimal boxes alike.
QString shown(QAbstractSpinBox *box) { return box->findChild<QLineEdit *>()->text(); }

// Show, press Close, and check the window is hidden but still there with its values.
void closeAndReopen(QDialog *window, QPushButton *close)
{
    // A QPointer turns null when its object is destroyed, so it can tell a hidden window from one
    // that was deleted on closing.
    QPointer<QDialog> alive(window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    close->click();
    // deleteLater() only posts an event. Delivering the deferred deletions here makes a window
    // that schedules its own deletion on close really disappear before the next check; without
    // this, it would still look alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Has to come before isVisible(), because the raw window pointer would dangle if the window
    // had been deleted.
    QVERIFY(alive);
    QVERIFY(!window->isVisible());
    window->show();
    QVERIFY(window->isVisible());
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row. Each test builds its own window, so no state passes
// from one to the next.
class TestDialogsViews : public QObject
{
    Q_OBJECT

private slots:
    void einViewStartsEmptyAndUpdating();
    void einViewShowsWhatThePageWrites_data();
    void einViewShowsWhatThePageWrites();
    void einViewCloseOnlyHides();
    void einViewEnterTakesTheInterval();
    void registersWindowBoxes_data();
    void registersWindowBoxes();
    void registersWindowCloseOnlyHides();
    void voltageWindowShowsClamped_data();
    void voltageWindowShowsClamped();
    void voltageWindowCloseOnlyHides();
};

void TestDialogsViews::einViewStartsEmptyAndUpdating()
{
    QWidget parent;
    // The parent on the stack owns the view, so it is also destroyed when a failed check returns
    // early from the test.
    EinEoutDataView *view = new EinEoutDataView("EIN Data", &parent);
    QCOMPARE(view->windowTitle(), QStringLiteral("EIN Data"));
    QCOMPARE(view->objectName(), QStringLiteral("EinEoutDataView"));
    QCOMPARE(view->parentWidget(), &parent);
    QVERIFY(view->checkBox_continualUpdate->isChecked());
    QCOMPARE(view->checkBox_continualUpdate->text(), QStringLiteral("Continually Update"));
    for (HexSpinBox *hex : {view->hexSpinBox_accum, view->hexSpinBox_accum_rollover, view->hexSpinBox_sampleCount}) {
        // No READ_EIN yet: no count, where a 0 would pass for one.
        QCOMPARE(hex->text(), QStringLiteral("-----"));
        // The three counters are output only: no typing and no arrows, so a value can only come
        // from a setValue() call.
        QVERIFY(hex->isReadOnly());
        QCOMPARE(hex->buttonSymbols(), QAbstractSpinBox::NoButtons);
    }
    QVERIFY(view->doubleSpinBox_einEoutAvgPower->isReadOnly());
    QCOMPARE(view->doubleSpinBox_einEoutAvgPower->text(), QStringLiteral("-----"));
    QVERIFY(!view->doubleSpinBox_einEoutSampleRate->isReadOnly());
    // With one decimal, the minimum 0.1 is also the smallest step the field can show.
    QCOMPARE(view->doubleSpinBox_einEoutSampleRate->minimum(), 0.1);
    QCOMPARE(view->doubleSpinBox_einEoutSampleRate->maximum(), 6.0);
    QCOMPARE(view->doubleSpinBox_einEoutSampleRate->decimals(), 1);
    // isVisible() is false for every child of a window that was not shown, so the view must be on
    // screen before the next checks mean anything. The visible sample count proves that the scale
    // factor fields are hidden one by one.
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QVERIFY(!view->doubleSpinBox_scaleFactor->isVisible());
    QVERIFY(!view->label_scaleFactor->isVisible());
    QVERIFY(view->hexSpinBox_sampleCount->isVisible());
}

// The first column is an object name, used to find the widget. The value column is a double so
// that counts and watts fit one table; the largest count, 16777215, is exact in a double.
void TestDialogsViews::einViewShowsWhatThePageWrites_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("written");
    QTest::addColumn<QString>("text");

    QTest::newRow("accumulator full") << "hexSpinBox_accum" << 65535.0 << "FFFF";
    // 70000 is 11170 in hexadecimal. The field must stop at its maximum FFFF; cutting off the
    // upper bits would show a believable but wrong 1170.
    QTest::newRow("accumulator past 16 bits") << "hexSpinBox_accum" << 70000.0 << "FFFF";
    QTest::newRow("rollover full") << "hexSpinBox_accum_rollover" << 255.0 << "FF";
    QTest::newRow("sample count full") << "hexSpinBox_sampleCount" << 16777215.0 << "FFFFFF";
    // 703710 is ABCDE: five digits in a field that can hold six, shown without a leading zero.
    QTest::newRow("sample count mid") << "hexSpinBox_sampleCount" << 703710.0 << "ABCDE";
    // A negative average stands for "none" and shows as dashes. Zero therefore remains a real
    // reading, as the last row checks.
    QTest::newRow("no average yet") << "doubleSpinBox_einEoutAvgPower" << -1.0 << "-----";
    QTest::newRow("average in watts") << "doubleSpinBox_einEoutAvgPower" << 12.3456 << "12.346";
    QTest::newRow("zero watts is a number") << "doubleSpinBox_einEoutAvgPower" << 0.0 << "0.000";
}

void TestDialogsViews::einViewShowsWhatThePageWrites()
{
    QFETCH(QString, field);
    QFETCH(double, written);
    QFETCH(QString, text);

    EinEoutDataView view("EIN Data", nullptr);
    // findChild() matches type and name together, so it returns null for the decimal field and the
    // else branch handles that one. The names in the table must equal the object names set in the
    // view.
    if (auto hex = view.findChild<HexSpinBox *>(field))
        hex->setValue(int(written));
    else
        view.findChild<QDoubleSpinBox *>(field)->setValue(written);
    QCOMPARE(shown(view.findChild<QAbstractSpinBox *>(field)), text);
}

void TestDialogsViews::einViewCloseOnlyHides()
{
    QWidget parent;
    EinEoutDataView *view = new EinEoutDataView("EIN Data", &parent);
    // Written before closing, so that the check at the end shows the value survived hiding and
    // reopening.
    view->hexSpinBox_accum->setValue(0x1234);
    closeAndReopen(view, view->pushButton_closeView);
    QCOMPARE(view->pushButton_closeView->text(), QStringLiteral("Close"));
    QCOMPARE(view->hexSpinBox_accum->value(), 0x1234);
}

// Enter in the interval field takes the typed value and leaves the window open.
void TestDialogsViews::einViewEnterTakesTheInterval()
{
    QWidget parent;
    EinEoutDataView *view = new EinEoutDataView("EIN Data", &parent);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QDoubleSpinBox *interval = view->doubleSpinBox_einEoutSampleRate;
    // Set before the spies exist, so this change is not counted, and different from the value
    // typed below, so that taking the typed one must emit a signal.
    interval->setValue(2.0);
    QSignalSpy taken(interval, SIGNAL(valueChanged(double)));
    // A QDialog emits finished() when it is accepted, rejected or closed, so a count of zero shows
    // that neither key ended the dialog.
    QSignalSpy finished(view, SIGNAL(finished(int)));

    view->activateWindow();
    interval->setFocus();
    // With the old text selected, the first key replaces it instead of adding to it.
    interval->selectAll();
    QTest::keyClicks(interval, QStringLiteral("1.5"));
    QTest::keyClick(interval, Qt::Key_Return);
    // Return and the keypad's Enter are separate key codes, and a dialog may press its default
    // button on either. The value is already 1.5 by now, so this second key must not emit another
    // change.
    QTest::keyClick(interval, Qt::Key_Enter);
    QApplication::processEvents();

    QCOMPARE(interval->value(), 1.5);
    // One signal for three typed characters: the value is taken on Enter, not per key. Otherwise
    // "1" would already have reported 1.0 and "1.5" a second change.
    QCOMPARE(taken.count(), 1);
    QCOMPARE(finished.count(), 0);
    QVERIFY(view->isVisible());
}

void TestDialogsViews::registersWindowBoxes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("disabledTitle");

    QTest::newRow("VOUT") << "groupBox_statusVout" << "STATUS_VOUT (7Ah) (msb - lsb)" << "STATUS_VOUT (disabled)";
    QTest::newRow("IOUT") << "groupBox_statusIout" << "STATUS_IOUT (7Bh) (msb - lsb)" << "STATUS_IOUT (disabled)";
    QTest::newRow("TEMPERATURE") << "groupBox_statusTemperature" << "STATUS_TEMPERATURE (7Dh) (msb - lsb)"
                                 << "STATUS_TEMPERATURE (disabled)";
    QTest::newRow("MFR_SPECIFIC") << "groupBox_statusMfrSpecific" << "STATUS_MFR_SPECIFIC (80h) (msb - lsb)"
                                  << "STATUS_MFR_SPECIFIC (disabled)";
    QTest::newRow("ISENSE") << "groupBox_statusISenseHystComp"
                            << "ISENSE_HYSTERETIC_COMP_STATUS (F4h) (msb - lsb)"
                            << "ISENSE_HYSTERETIC_COMP_STATUS (disabled)";
}

void TestDialogsViews::registersWindowBoxes()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QString, disabledTitle);

    AdditionalRegistersGrp2 window(nullptr);
    QCOMPARE(window.windowTitle(), QStringLiteral("Detailed Status Registers"));
    // The boxes are found through their shared base class, so one test body covers all rows. The
    // exact class is checked at the end.
    groupBoxStatus1Byte *box = window.findChild<groupBoxStatus1Byte *>(name);
    QVERIFY(box);
    QVERIFY(box->isCheckable());
    QVERIFY(box->isChecked());
    QCOMPARE(box->title(), title);
    // Switched off the box shows its own "disabled" title, switched on again the form's.
    box->setChecked(false);
    QCOMPARE(box->title(), disabledTitle);
    box->setChecked(true);
    QCOMPARE(box->title(), title);

    // Each box is the register's own class, so it shows that register's bit captions.
    const bool rightClass = (name == "groupBox_statusVout" && dynamic_cast<groupBoxStatusVout *>(box))
        || (name == "groupBox_statusIout" && dynamic_cast<groupBoxStatusIout *>(box))
        || (name == "groupBox_statusTemperature" && dynamic_cast<groupBoxStatusTemperature *>(box))
        || (name == "groupBox_statusMfrSpecific" && dynamic_cast<groupBoxStatusMfrSpecific7410 *>(box))
        || (name == "groupBox_statusISenseHystComp" && dynamic_cast<groupBoxStatusISenseHystComp *>(box));
    // Each row can satisfy only the alternative with its own name; a name that is not listed
    // leaves the result false and fails here.
    QVERIFY(rightClass);
}

void TestDialogsViews::registersWindowCloseOnlyHides()
{
    QWidget parent;
    AdditionalRegistersGrp2 *window = new AdditionalRegistersGrp2(&parent);
    QCOMPARE(window->pushButton_updateStatusRegisters->text(), QStringLiteral("Update Status"));
    QCOMPARE(window->pushButton_closeAdditionalRegisters->text(), QStringLiteral("Close"));
    // "Update Status" belongs to the page: pressing it must not close the window.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // No page is connected in this test, so whatever the click does comes from the window itself.
    window->pushButton_updateStatusRegisters->click();
    QVERIFY(window->isVisible());
    // A5h is 1010 0101 in binary, so bit 7 is 1 and bit 6 is 0. Two neighbouring bits that differ
    // would expose a register that was cleared or filled on closing.
    window->groupBox_statusVout->setStatus(0xA5);
    closeAndReopen(window, window->pushButton_closeAdditionalRegisters);
    QCOMPARE(window->groupBox_statusVout->spinBox_b7->value(), 1);
    QCOMPARE(window->groupBox_statusVout->spinBox_b6->value(), 0);
}

void TestDialogsViews::voltageWindowShowsClamped_data()
{
    QTest::addColumn<double>("written");
    QTest::addColumn<QString>("text");
    // 0.0 is a marker here: the test skips the write for it and looks at the untouched field. It
    // does not say how a written zero is shown.
    QTest::newRow("new, nothing read") << 0.0 << "-----";
    QTest::newRow("three decimals") << 12.3456 << "12.346";
    // Readings outside 0 to 10000 appear as the nearest limit, not as dashes, which are kept for a
    // field without a reading.
    QTest::newRow("below 0") << -5.0 << "0.000";
    QTest::newRow("above 10000") << 12345.0 << "10000.000";
}

void TestDialogsViews::voltageWindowShowsClamped()
{
    QFETCH(double, written);
    QFETCH(QString, text);

    AdditionalVoltageTelemetry window("Additional Voltage Telemetry", nullptr);
    QCOMPARE(window.windowTitle(), QStringLiteral("Additional Voltage Telemetry"));
    for (QDoubleSpinBox *field :
         {window.doubleSpinBox_readVoutMax, window.doubleSpinBox_readVoutMin, window.doubleSpinBox_readShunt}) {
        QVERIFY(field->isReadOnly());
        // As the page hands over a reading.
        if (written != 0.0)
            telemetryReadOut::setReading(field, written);
        QCOMPARE(shown(field), text);
    }
    QCOMPARE(window.label_readShunt->text(), QStringLiteral("READ_SHUNT (mV)"));
}

void TestDialogsViews::voltageWindowCloseOnlyHides()
{
    QWidget parent;
    AdditionalVoltageTelemetry *window = new AdditionalVoltageTelemetry("Additional Voltage Telemetry", &parent);
    window->doubleSpinBox_readShunt->setValue(42.5);
    closeAndReopen(window, window->pushButton_closeView);
    // Checks the displayed text and not just the value, so a field that fell back to dashes after
    // reopening would fail.
    QCOMPARE(shown(window->doubleSpinBox_readShunt), QStringLiteral("42.500"));
}

// Creates the QApplication that widgets need and runs the slots. The moc include has to follow,
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestDialogsViews)
#include "tst_dialogs_views.moc"
