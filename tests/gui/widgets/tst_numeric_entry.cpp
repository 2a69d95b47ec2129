// A comma typed or pasted into any kind of number box of the program: taken as the decimal
// point where the box takes fractions, refused as a whole where it takes whole numbers; never
// dropped so that the digits on both sides run together ("8,5" becoming 85).
#include <QtTest/QtTest>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QSignalSpy>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

#include "DetectedDevice.h"
#include "Dialog_SOA_table.h"
#include "Dialog_coefficient.h"
#include "Dialog_plotting.h"
#include "HexSpinBox.h"
#include "ModalAnswerer.h"
#include "StdoutCapture.h"
#include "PMBusLib.h"
#include "groupBoxRegisterLimit.h"
#include "numericEntry.h"

namespace {

// Types keys into a field (or pastes them) and takes the entry with Return.
void enter(QWidget *field, QLineEdit *edit, const QString &keys, bool paste)
{
    edit->selectAll();
    if (paste) {
        QApplication::clipboard()->setText(keys);
        QTest::keySequence(field, QKeySequence::Paste);
    } else {
        QTest::keyClicks(field, keys);
    }
    QTest::keyClick(field, Qt::Key_Return);
}

QLineEdit *editOf(QAbstractSpinBox *box)
{
    return box->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
}

// Opens the cell's editor, as a double-click does, and enters keys in it.
void enterInCell(QTableWidget *table, int row, int column, const QString &keys, bool paste)
{
    table->setCurrentCell(row, column);
    table->editItem(table->item(row, column));
    QApplication::processEvents();
    QLineEdit *editor = table->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    enter(editor, editor, keys, paste);
    QApplication::processEvents();
}

} // namespace

class TestNumericEntry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void commaInEveryKindOfBox_data();
    void commaInEveryKindOfBox();
    void numberBeyondRangeRefused_data();
    void numberBeyondRangeRefused();
};

void TestNumericEntry::initTestCase()
{
    // As the program does at its start.
    numericEntry::install(qApp);
}

void TestNumericEntry::commaInEveryKindOfBox_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("result");

    // A real box of a range below 1000 refuses a group separator key by key; one above takes it.
    QTest::newRow("real box, range below 1000") << "real 88" << "8,5" << false << "8.5";
    QTest::newRow("real box, range past 1000") << "real 5000" << "8,5" << false << "8.5";
    QTest::newRow("real box, pasted") << "real 88" << "8,5" << true << "8.5";
    QTest::newRow("real box, negative") << "real signed" << "-0,25" << false << "-0.25";
    QTest::newRow("limit box") << "limit" << "8,5" << false << "8.5";
    // A whole-number box goes back to its value (500, 16h) rather than take 85 (85h).
    QTest::newRow("whole-number box") << "whole" << "8,5" << false << "500";
    QTest::newRow("whole-number box, pasted") << "whole" << "8,5" << true << "500";
    QTest::newRow("real box without decimals") << "real whole" << "8,5" << false << "500";
    QTest::newRow("hexadecimal box") << "hex" << "8,5" << false << "16";
    QTest::newRow("plotting dialog") << "plotting" << "8,5" << false << "500";
    QTest::newRow("coefficient editor cell") << "coefficient cell" << "20,5" << false << "20.5";
    QTest::newRow("coefficient editor cell, pasted") << "coefficient cell" << "20,5" << true << "20.5";
    QTest::newRow("SOA table cell") << "SOA cell" << "8,5" << false << "8.5";
}

void TestNumericEntry::commaInEveryKindOfBox()
{
    QFETCH(QString, kind);
    QFETCH(QString, keys);
    QFETCH(bool, paste);
    QFETCH(QString, result);

    QString shown;
    if (kind.startsWith(QLatin1String("real"))) {
        const bool whole = kind == QLatin1String("real whole");
        QDoubleSpinBox box;
        box.setKeyboardTracking(false);
        box.setDecimals(whole ? 0 : 3);
        box.setRange(kind == QLatin1String("real signed") ? -88.0 : 0.0,
                     kind == QLatin1String("real 5000") || whole ? 5000.0 : 88.0);
        box.setValue(whole ? 500.0 : 3.0);
        box.show();
        enter(&box, editOf(&box), keys, paste);
        shown = QString::number(box.value());
    } else if (kind == QLatin1String("limit")) {
        groupBoxRegisterLimit box;
        const double lsb = 1.0 / 46.4, offset = 0.0;
        const QString volts = QStringLiteral("V");
        box.setLimitsScaled(3.0, 0, 0x0FFF, &lsb, &offset, &volts);
        box.show();
        enter(box.doubleSpinBox, editOf(box.doubleSpinBox), keys, paste);
        shown = QString::number(box.doubleSpinBox->value());
    } else if (kind == QLatin1String("whole")) {
        QSpinBox box;
        box.setKeyboardTracking(false);
        box.setRange(10, 50000);
        box.setValue(500);
        box.show();
        enter(&box, editOf(&box), keys, paste);
        shown = QString::number(box.value());
    } else if (kind == QLatin1String("hex")) {
        HexSpinBox box;
        box.setKeyboardTracking(false);  // as the limit boxes have it
        box.setRange(0, 0xFFF);
        box.setValue(0x16);
        box.show();
        enter(&box, editOf(&box), keys, paste);
        shown = QString::number(box.value(), 16);
    } else if (kind == QLatin1String("plotting")) {
        QDialog dialog;
        Ui_Dialog_plotting form;
        form.setupUi(&dialog);
        dialog.show();
        enter(form.spinBox_samplingRate, editOf(form.spinBox_samplingRate), keys, paste);
        shown = QString::number(form.spinBox_samplingRate->value());
    } else if (kind == QLatin1String("coefficient cell")) {
        const PMBusDeviceHandle handle = PMBusOpen(nullptr, 2, PMBusHostAdapter_DUMMY, 0, 400000, 0);
        QVERIFY(handle >= 0);
        const std::shared_ptr<void> closeSlot(nullptr, [handle](void *) { PMBusClose(nullptr, handle); });
        PMBusClearAllCoeffInfo(nullptr, handle);
        PMBusSetCoeffInfo(nullptr, handle, 0x88, 0.0f, 20.48f, 0, 4095, nullptr);
        DetectedDevice device;
        device.model = QStringLiteral("QP7140");
        device.PMBusDeviceHandle = handle;
        Dialog_coefficient editor(&device);
        ModalAnswerer refusals(QStringLiteral("Close"));
        editor.show();
        enterInCell(editor.tableCoefficient, 0, 4, keys, paste);
        // What the library now converts with.
        shown = QString::number(double(PMBusReadCoeffInfo(handle, 0x88).real_max));
        QCOMPARE(editor.tableCoefficient->item(0, 4)->text(), result);
    } else if (kind == QLatin1String("SOA cell")) {
        QWidget page;
        Dialog_SOA_table dialog(&page, [] {});
        ModalAnswerer nonNumeric(QStringLiteral("Ok"));
        dialog.SOAtableAddRow();
        dialog.tableSOA->setItem(0, 0, new QTableWidgetItem(QStringLiteral("1")));
        dialog.show();
        enterInCell(dialog.tableSOA, 0, 0, keys, paste);
        shown = dialog.tableSOA->item(0, 0)->text();
    } else {
        QFAIL(qPrintable("no such kind: " + kind));
    }
    QCOMPARE(shown, result);
}

// A number beyond a box's range stays in the field as typed (no key of it dropped) and is
// refused as a whole when it is taken: the box keeps its value and emits nothing, and the event
// log gets one line with the number and the range. Never the range's end, never the first
// digits: "90" in a box that ends at 88.254 was taken as 9.
void TestNumericEntry::numberBeyondRangeRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("taken");  // how the entry is taken: "return", "leave", "up" (the arrow key)
    QTest::addColumn<QString>("shown");  // the field's text before it is taken
    QTest::addColumn<QString>("range");  // as the event log gives it

    QTest::newRow("limit box, above") << "limit" << "90" << "return" << "90" << "0.00 to 88.25 V";
    QTest::newRow("limit box, far above") << "limit" << "900" << "return" << "900" << "0.00 to 88.25 V";
    QTest::newRow("limit box, comma") << "limit" << "90,5" << "return" << "90.5" << "0.00 to 88.25 V";
    QTest::newRow("limit box, left") << "limit" << "99" << "leave" << "99" << "0.00 to 88.25 V";
    QTest::newRow("limit box, arrow key") << "limit" << "99" << "up" << "99" << "0.00 to 88.25 V";
    QTest::newRow("limit code box") << "hex" << "1000" << "return" << "1000" << "0h to FFFh";
    QTest::newRow("limit code box, arrow key") << "hex" << "1000" << "up" << "1000" << "0h to FFFh";
    QTest::newRow("real box, below") << "real" << "0.01" << "return" << "0.01" << "0.100 to 200.000";
    QTest::newRow("real box, above") << "real" << "250" << "return" << "250" << "0.100 to 200.000";
    QTest::newRow("whole-number box") << "whole" << "99999" << "return" << "99999" << "10 to 50000";
}

void TestNumericEntry::numberBeyondRangeRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, keys);
    QFETCH(QString, taken);
    QFETCH(QString, shown);
    QFETCH(QString, range);

    QWidget window;
    auto *other = new QLineEdit(&window);
    QAbstractSpinBox *field = nullptr;
    groupBoxRegisterLimit *limit = nullptr;
    if (kind == QLatin1String("limit") || kind == QLatin1String("hex")) {
        limit = new groupBoxRegisterLimit(&window);
        limit->setTitle(QStringLiteral("Input Over Voltage Fault"));
        // A 12-bit limit of 21.55 mV per code: it ends at 88.25 V.
        const double lsb = 0.02155, offset = 0.0;
        const QString volts = QStringLiteral("V");
        limit->setLimitsScaled(15.0, 0, 0x0FFF, &lsb, &offset, &volts);
        limit->doubleSpinBox->setDecimals(2);
        field = kind == QLatin1String("hex") ? static_cast<QAbstractSpinBox *>(limit->hexSpinBox)
                                             : static_cast<QAbstractSpinBox *>(limit->doubleSpinBox);
    } else if (kind == QLatin1String("real")) {
        auto *box = new QDoubleSpinBox(&window);
        box->setKeyboardTracking(false);
        box->setDecimals(3);
        box->setRange(0.1, 200.0);
        box->setValue(1.0);
        field = box;
    } else {
        auto *box = new QSpinBox(&window);
        box->setKeyboardTracking(false);
        box->setRange(10, 50000);
        box->setValue(500);
        field = box;
    }
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(limit ? static_cast<QWidget *>(limit) : field);
    layout->addWidget(other);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    field->setFocus();
    const QString before = field->text();
    QSignalSpy changed(field, kind == QLatin1String("real") || kind == QLatin1String("limit")
                                  ? SIGNAL(valueChanged(double))
                                  : SIGNAL(valueChanged(int)));
    std::unique_ptr<QSignalSpy> slider;
    if (limit)
        slider.reset(new QSignalSpy(limit->horizontalSlider, SIGNAL(valueChanged(int))));

    StdoutCapture out;
    QLineEdit *edit = editOf(field);
    edit->selectAll();
    QTest::keyClicks(field, keys);
    QCOMPARE(edit->text(), shown);
    if (taken == QLatin1String("leave"))
        other->setFocus();
    else
        QTest::keyClick(field, taken == QLatin1String("up") ? Qt::Key_Up : Qt::Key_Return);
    QApplication::processEvents();

    QCOMPARE(field->text(), before);
    QCOMPARE(changed.count(), 0);
    if (slider)
        QCOMPARE(slider->count(), 0);
    const QStringList lines = QString::fromStdString(out.text()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith(QStringLiteral("! ")), qPrintable(lines.first()));
    QVERIFY2(lines.first().contains(shown), qPrintable(lines.first()));
    QVERIFY2(lines.first().contains(range), qPrintable(lines.first()));
    if (limit)
        QVERIFY2(lines.first().contains(QStringLiteral("Input Over Voltage Fault")), qPrintable(lines.first()));
}

QTEST_MAIN(TestNumericEntry)
#include "tst_numeric_entry.moc"
