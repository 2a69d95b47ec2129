// A comma typed or pasted into any kind of number box of the program: taken as the decimal
// point where the box takes fractions, refused as a whole where it takes whole numbers; never
// dropped so that the digits on both sides run together ("8,5" becoming 85).
// An entry in any kind of number box is the text typed, whole: no key of it is dropped, one
// that is no number in the box's notation and range is refused with a word, and one the user
// never confirmed (the window deactivated, a popup, the box hidden) is not taken.
#include <QtTest/QtTest>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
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
#include "groupBoxSignedRegisterLimit.h"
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
    void everyKeyKeptAndJudgedWhole_data();
    void everyKeyKeptAndJudgedWhole();
    void entryTakenOnlyByTheUser_data();
    void entryTakenOnlyByTheUser();
};

namespace {

// A window with one number box of a kind the pages use, as the pages set it up, and a line edit
// beside it for the focus to go to.
struct BoxBench
{
    explicit BoxBench(const QString &kind)
    {
        holder = new QWidget(&window);
        auto *inner = new QVBoxLayout(holder);
        if (kind == QLatin1String("value") || kind == QLatin1String("code")) {
            // A 12-bit limit of 21.55 mV per code: 0 to 88.25 V.
            auto *limit = new groupBoxRegisterLimit(holder);
            limit->setTitle(QStringLiteral("Input Under Voltage Warning"));
            const double lsb = 0.02155, offset = 0.0;
            const QString volts = QStringLiteral("V");
            limit->setLimitsScaled(15.0, 0, 0x0FFF, &lsb, &offset, &volts);
            box = kind == QLatin1String("code") ? static_cast<QAbstractSpinBox *>(limit->hexSpinBox)
                                                : static_cast<QAbstractSpinBox *>(limit->doubleSpinBox);
            inner->addWidget(limit);
        } else if (kind == QLatin1String("signed")) {
            // A temperature limit: 0.0625 C per code, -256 to 255.9375 C.
            auto *limit = new groupBoxSignedRegisterLimit(holder);
            limit->setTitle(QStringLiteral("Over Temperature Warning"));
            const double lsb = 0.0625, offset = 0.0;
            const QString celsius = QStringLiteral("C");
            limit->setLimitsScaled(85.0, 0, 0xFFFF, -4096, 4095, &lsb, &offset, &celsius, 15);
            box = limit->doubleSpinBox;
            inner->addWidget(limit);
        } else if (kind == QLatin1String("design")) {
            // A design input as the design tool and the SOA limit build theirs.
            auto *real = new QDoubleSpinBox(holder);
            real->setObjectName(QStringLiteral("doubleSpinBox_maxFetPowerLimit"));
            real->setKeyboardTracking(false);
            real->setDecimals(2);
            real->setRange(0.0, 99.99);
            real->setValue(15.0);
            box = real;
            inner->addWidget(real);
        } else {
            auto *whole = new QSpinBox(holder);
            whole->setKeyboardTracking(false);
            whole->setRange(10, 50000);
            whole->setValue(500);
            box = whole;
            inner->addWidget(whole);
        }
        other = new QLineEdit(&window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(holder);
        layout->addWidget(other);
        window.show();
        QApplication::setActiveWindow(&window);
    }

    QSignalSpy *changes()
    {
        if (qobject_cast<QDoubleSpinBox *>(box))
            return new QSignalSpy(box, SIGNAL(valueChanged(double)));
        return new QSignalSpy(box, SIGNAL(valueChanged(int)));
    }

    double value() const
    {
        if (auto *real = qobject_cast<QDoubleSpinBox *>(box))
            return real->value();
        return qobject_cast<QSpinBox *>(box)->value();
    }

    QWidget window;
    QWidget *holder = nullptr;
    QAbstractSpinBox *box = nullptr;
    QLineEdit *other = nullptr;
};

} // namespace

// A key the box refuses as it is typed is not dropped: what is left would be another number
// ("1e3" becoming 13, "-5" becoming 5, "1.5.5" becoming 1.55, "G0" becoming 0), which Return
// then took. The text stays as typed, and taken it is refused whole, quoted in the event log:
// the box keeps its value and emits nothing.
void TestNumericEntry::everyKeyKeptAndJudgedWhole_data()
{
    QTest::addColumn<QString>("kind");  // "value" or "code" of a limit box, "signed", "design", "whole"
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("taken"); // "return", or a key that steps from the entry

    QTest::newRow("limit, exponent") << "value" << "1e3" << "return";
    QTest::newRow("limit, small exponent") << "value" << "1e-3" << "return";
    QTest::newRow("limit, minus where the range starts at 0") << "value" << "-5" << "return";
    QTest::newRow("limit, minus and a fraction") << "value" << "-12.5" << "return";
    QTest::newRow("limit, second decimal point") << "value" << "1.5.5" << "return";
    QTest::newRow("limit, letter") << "value" << "5a" << "return";
    QTest::newRow("limit, more decimals than it shows") << "value" << "1.1234567" << "return";
    QTest::newRow("limit, arrow key") << "value" << "1e3" << "up";
    QTest::newRow("limit code, minus") << "code" << "-1" << "return";
    QTest::newRow("limit code, not a hex digit") << "code" << "G0" << "return";
    QTest::newRow("limit code, decimal point") << "code" << "1.5" << "return";
    QTest::newRow("limit code, prefix") << "code" << "0x1F" << "pagedown";
    QTest::newRow("signed limit, double minus") << "signed" << "--5" << "return";
    QTest::newRow("signed limit, exponent") << "signed" << "1e1" << "return";
    QTest::newRow("signed limit, minus after") << "signed" << "5-" << "return";
    QTest::newRow("design input, exponent") << "design" << "1e1" << "return";
    QTest::newRow("design input, minus") << "design" << "-0.5" << "return";
    QTest::newRow("design input, second decimal point") << "design" << "1.5.5" << "return";
    QTest::newRow("whole-number box, exponent") << "whole" << "1e3" << "return";
}

void TestNumericEntry::everyKeyKeptAndJudgedWhole()
{
    QFETCH(QString, kind);
    QFETCH(QString, keys);
    QFETCH(QString, taken);

    BoxBench bench(kind);
    QVERIFY(QTest::qWaitForWindowExposed(&bench.window));
    bench.box->setFocus(Qt::MouseFocusReason);
    const QString before = bench.box->text();
    const double held = bench.value();
    std::unique_ptr<QSignalSpy> changed(bench.changes());

    StdoutCapture out;
    QLineEdit *edit = editOf(bench.box);
    edit->selectAll();
    QTest::keyClicks(bench.box, keys);
    // Every key is in the field, as typed.
    QCOMPARE(edit->text(), keys);
    QTest::keyClick(bench.box, taken == QLatin1String("up")         ? Qt::Key_Up
                               : taken == QLatin1String("pagedown") ? Qt::Key_PageDown
                                                                    : Qt::Key_Return);
    QApplication::processEvents();

    QCOMPARE(bench.value(), held);
    QCOMPARE(bench.box->text(), before);
    QCOMPARE(changed->count(), 0);
    const QStringList lines = QString::fromStdString(out.text()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith(QStringLiteral("! ")), qPrintable(lines.first()));
    QVERIFY2(lines.first().contains(keys.toUpper()) || lines.first().contains(keys), qPrintable(lines.first()));
    QVERIFY2(lines.first().contains(QStringLiteral("nothing is written")), qPrintable(lines.first()));
}

// "8" typed on the way to "85" is the user's entry only once the user takes it: Return, Tab or
// a click on another control. The window losing its activation, a popup or a message box
// coming up, or the box hidden with its dock leave it untaken: the box shows its value again,
// emits nothing, and the event log says so.
void TestNumericEntry::entryTakenOnlyByTheUser_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("taken");

    for (const char *kind : {"value", "code", "signed", "design"}) {
        for (const char *way : {"return", "tab", "click"})
            QTest::addRow("%s, %s", kind, way) << kind << way << true;
        for (const char *way : {"other window active", "popup", "message box", "hidden"})
            QTest::addRow("%s, %s", kind, way) << kind << way << false;
    }
}

void TestNumericEntry::entryTakenOnlyByTheUser()
{
    QFETCH(QString, kind);
    QFETCH(QString, way);
    QFETCH(bool, taken);

    BoxBench bench(kind);
    QVERIFY(QTest::qWaitForWindowExposed(&bench.window));
    bench.box->setFocus(Qt::MouseFocusReason);
    QVERIFY(bench.box->hasFocus());
    const QString before = bench.box->text();
    const double held = bench.value();
    std::unique_ptr<QSignalSpy> changed(bench.changes());

    StdoutCapture out;
    editOf(bench.box)->selectAll();
    QTest::keyClicks(bench.box, QStringLiteral("8"));
    QWidget otherWindow;
    QMenu menu;
    menu.addAction(QStringLiteral("Item"));
    QMessageBox message(QMessageBox::Warning, QStringLiteral("Warning"), QStringLiteral("A warning"));
    if (way == QLatin1String("return")) {
        QTest::keyClick(bench.box, Qt::Key_Return);
    } else if (way == QLatin1String("tab")) {
        QTest::keyClick(bench.box, Qt::Key_Tab);
    } else if (way == QLatin1String("click")) {
        QTest::mouseClick(bench.other, Qt::LeftButton);
    } else if (way == QLatin1String("other window active")) {
        otherWindow.show();
        QApplication::setActiveWindow(&otherWindow);
    } else if (way == QLatin1String("popup")) {
        menu.popup(bench.window.mapToGlobal(QPoint(0, 0)));
        QApplication::processEvents();
        menu.close();
    } else if (way == QLatin1String("message box")) {
        message.show();
        QApplication::setActiveWindow(&message);
        QApplication::processEvents();
        message.close();
    } else if (way == QLatin1String("hidden")) {
        bench.holder->hide();
    }
    QApplication::processEvents();

    const QString said = QString::fromStdString(out.text());
    if (taken) {
        QCOMPARE(bench.value(), 8.0);
        QCOMPARE(changed->count(), 1);
        QVERIFY2(said.isEmpty(), qPrintable(said));
        return;
    }
    QCOMPARE(bench.value(), held);
    QCOMPARE(bench.box->text(), before);
    QCOMPARE(changed->count(), 0);
    const QStringList lines = said.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(QStringLiteral("\"8\"")), qPrintable(lines.first()));
    QVERIFY2(lines.first().contains(QStringLiteral("nothing is written")), qPrintable(lines.first()));
}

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
    QTest::addColumn<QString>("taken");  // how the entry is taken: "return", "leave" (a click on another
                                         // field), or the key that steps from it: "up", "pageup", "pagedown"
    QTest::addColumn<QString>("shown");  // the field's text before it is taken
    QTest::addColumn<QString>("range");  // as the event log gives it

    QTest::newRow("limit box, above") << "limit" << "90" << "return" << "90" << "0.00 to 88.25 V";
    QTest::newRow("limit box, far above") << "limit" << "900" << "return" << "900" << "0.00 to 88.25 V";
    QTest::newRow("limit box, comma") << "limit" << "90,5" << "return" << "90.5" << "0.00 to 88.25 V";
    QTest::newRow("limit box, left") << "limit" << "99" << "leave" << "99" << "0.00 to 88.25 V";
    QTest::newRow("limit box, arrow key") << "limit" << "99" << "up" << "99" << "0.00 to 88.25 V";
    QTest::newRow("limit code box") << "hex" << "1000" << "return" << "1000" << "0h to FFFh";
    QTest::newRow("limit box, page up") << "limit" << "99" << "pageup" << "99" << "0.00 to 88.25 V";
    QTest::newRow("limit box, page down") << "limit" << "99" << "pagedown" << "99" << "0.00 to 88.25 V";
    QTest::newRow("limit code box, arrow key") << "hex" << "1000" << "up" << "1000" << "0h to FFFh";
    QTest::newRow("limit code box, page down") << "hex" << "1000" << "pagedown" << "1000" << "0h to FFFh";
    QTest::newRow("real box, page up") << "real" << "250" << "pageup" << "250" << "0.100 to 200.000";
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
        QTest::mouseClick(other, Qt::LeftButton);
    else
        QTest::keyClick(field, taken == QLatin1String("up")         ? Qt::Key_Up
                               : taken == QLatin1String("pageup")   ? Qt::Key_PageUp
                               : taken == QLatin1String("pagedown") ? Qt::Key_PageDown
                                                                    : Qt::Key_Return);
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
