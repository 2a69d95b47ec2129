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
#include <QTableWidget>

#include <memory>

#include "DetectedDevice.h"
#include "Dialog_SOA_table.h"
#include "Dialog_coefficient.h"
#include "Dialog_plotting.h"
#include "HexSpinBox.h"
#include "ModalAnswerer.h"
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

QTEST_MAIN(TestNumericEntry)
#include "tst_numeric_entry.moc"
