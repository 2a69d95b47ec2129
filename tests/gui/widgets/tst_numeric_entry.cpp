// A comma typed or pasted into any kind of number box of the program: taken as the decimal
// point where the box takes fractions, refused as a whole where it takes whole numbers; never
// dropped so that the digits on both sides run together ("8,5" becoming 85).
// An entry in any kind of number box is the text typed, whole: no key of it is dropped, one
// that is no number in the box's notation and range is refused with a word that names the box
// and quotes the entry, however it is taken, and one the user never confirmed (the window
// deactivated, a popup, the box hidden, a click on no control) is not taken.
#include <QtTest/QtTest>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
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
#include "NumberBoxGestures.h"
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
    void spacesAroundTheNumberAreNoPartOfIt_data();
    void spacesAroundTheNumberAreNoPartOfIt();
    void refusalNamesTheBoxAndItsUnit_data();
    void refusalNamesTheBoxAndItsUnit();
};

namespace {

// A window with one number box of a kind the pages use, as the pages set it up, in a group on a
// tab of a scrolled form as the configuration dock has them, and beside the tabs a line edit
// and a button for the focus to go to.
struct BoxBench
{
    explicit BoxBench(const QString &kind)
    {
        auto *scroll = new QScrollArea(&window);
        scroll->setWidgetResizable(true);
        auto *form = new QWidget;
        auto *formLayout = new QVBoxLayout(form);
        tabs = new QTabWidget(form);
        auto *thresholds = new QWidget;
        group = new QGroupBox(QStringLiteral("Input Thresholds"), thresholds);
        auto *groupLayout = new QVBoxLayout(group);
        (new QVBoxLayout(thresholds))->addWidget(group);
        tabs->addTab(thresholds, QStringLiteral("Thresholds"));
        tabs->addTab(new QLabel(QStringLiteral("Retries")), QStringLiteral("Fault Behavior"));
        holder = new QWidget(group);
        groupLayout->addWidget(holder);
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
        other = new QLineEdit(form);
        button = new QPushButton(QStringLiteral("Apply"), form);
        blank = new QLabel(QStringLiteral("Limits"), form);
        blank->setMinimumHeight(40);
        formLayout->addWidget(tabs);
        formLayout->addWidget(other);
        formLayout->addWidget(button);
        formLayout->addWidget(blank);
        scroll->setWidget(form);
        (new QVBoxLayout(&window))->addWidget(scroll);
        window.resize(420, 480);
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

    // Ends the entry in box as the user does: "return", "tab", "up", "pageup", "pagedown" (a key),
    // "wheel" (a notch over the box), "arrow button" (a click on its up arrow), "step up" (its
    // context menu's item), "click" (on the line edit), "button" (on the push button), "tab
    // switch" (a click on the other tab), "group title" (a click on the title of the box's
    // group), "empty spot" (a click on the form where there is no control); or leaves it:
    // "other window active", "popup" (a menu comes up and goes), "message box" (likewise),
    // "hidden" (the box's holder hidden, as a dock closed over it).
    void end(const QString &way)
    {
        if (way == QLatin1String("other window active")) {
            otherWindow.show();
            QApplication::setActiveWindow(&otherWindow);
            return;
        }
        if (way == QLatin1String("popup")) {
            QMenu menu;
            menu.addAction(QStringLiteral("Item"));
            menu.popup(window.mapToGlobal(QPoint(0, 0)));
            QApplication::processEvents();
            menu.close();
            return;
        }
        if (way == QLatin1String("message box")) {
            QMessageBox message(QMessageBox::Warning, QStringLiteral("Warning"), QStringLiteral("A warning"));
            message.show();
            QApplication::setActiveWindow(&message);
            QApplication::processEvents();
            message.close();
            return;
        }
        if (way == QLatin1String("hidden")) {
            holder->hide();
            return;
        }
        static const QMap<QString, Qt::Key> keys = {{"return", Qt::Key_Return}, {"tab", Qt::Key_Tab},
                                                    {"up", Qt::Key_Up},         {"pageup", Qt::Key_PageUp},
                                                    {"pagedown", Qt::Key_PageDown}};
        if (keys.contains(way)) {
            QTest::keyClick(box, keys.value(way));
        } else if (way == QLatin1String("wheel")) {
            numberBoxGestures::turnWheelOver(box);
        } else if (way == QLatin1String("arrow button")) {
            numberBoxGestures::clickUpArrow(box);
        } else if (way == QLatin1String("step up")) {
            numberBoxGestures::stepUpFromOwnMenu(box);
        } else if (way == QLatin1String("click")) {
            QTest::mouseClick(other, Qt::LeftButton);
        } else if (way == QLatin1String("button")) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else if (way == QLatin1String("tab switch")) {
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, tabs->tabBar()->tabRect(1).center());
            QCOMPARE(tabs->currentIndex(), 1);
        } else if (way == QLatin1String("group title")) {
            numberBoxGestures::clickTitleOf(group);
        } else if (way == QLatin1String("empty spot")) {
            QTest::mouseClick(blank, Qt::LeftButton, Qt::NoModifier, QPoint(blank->width() - 3, blank->height() / 2));
        } else {
            QFAIL(qPrintable("no such way: " + way));
        }
    }

    QWidget window;
    QWidget otherWindow;
    QTabWidget *tabs = nullptr;
    QGroupBox *group = nullptr;
    QWidget *holder = nullptr;
    QAbstractSpinBox *box = nullptr;
    QLineEdit *other = nullptr;
    QPushButton *button = nullptr;
    QLabel *blank = nullptr;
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
    QTest::addColumn<QString>("taken"); // how the entry is taken (BoxBench::end)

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
    // Every other gesture that takes an entry refuses it alike, and steps from nothing.
    QTest::newRow("limit, exponent, wheel") << "value" << "1e3" << "wheel";
    QTest::newRow("limit, exponent, arrow button") << "value" << "1e3" << "arrow button";
    QTest::newRow("limit, exponent, context menu step") << "value" << "1e3" << "step up";
    QTest::newRow("limit, exponent, tab") << "value" << "1e3" << "tab";
    QTest::newRow("limit, exponent, click on a control") << "value" << "1e3" << "click";
    QTest::newRow("limit, exponent, page up") << "value" << "1e3" << "pageup";
    QTest::newRow("limit code, prefix, wheel") << "code" << "0x1F" << "wheel";
    QTest::newRow("limit code, prefix, context menu step") << "code" << "0x1F" << "step up";
    QTest::newRow("signed limit, double minus, arrow button") << "signed" << "--5" << "arrow button";
    QTest::newRow("signed limit, double minus, wheel") << "signed" << "--5" << "wheel";
    QTest::newRow("design input, exponent, wheel") << "design" << "1e1" << "wheel";
    QTest::newRow("design input, exponent, context menu step") << "design" << "1e1" << "step up";
    QTest::newRow("whole-number box, exponent, arrow button") << "whole" << "1e3" << "arrow button";
    QTest::newRow("whole-number box, exponent, wheel") << "whole" << "1e3" << "wheel";
    // The line quotes what was typed, a comma where one was typed.
    QTest::newRow("limit code, comma") << "code" << "9,5" << "return";
    QTest::newRow("limit code, comma, wheel") << "code" << "9,5" << "wheel";
    QTest::newRow("whole-number box, comma, context menu step") << "whole" << "8,5" << "step up";
    QTest::newRow("design input, second comma") << "design" << "1,5,5" << "return";
    QTest::newRow("limit, comma and a letter, tab") << "value" << "2,5x" << "tab";
    // A comma typed last, which the field shows as the point: still the user's entry.
    QTest::newRow("limit, space within") << "value" << "1 5" << "return";
    QTest::newRow("whole-number box, space within") << "whole" << "1 5" << "return";
    QTest::newRow("limit code, space within") << "code" << "1 5" << "return";
    QTest::newRow("limit, exponent and a comma last") << "value" << "1e3," << "return";
    QTest::newRow("limit, exponent and a comma last, wheel") << "value" << "1e3," << "wheel";
    // Every kind of box, every gesture that takes an entry or leaves it: a text that is no
    // number writes nothing and gets one line that quotes it.
    const QMap<QString, QString> noNumber = {{"value", "2e1"}, {"code", "x9"}, {"signed", "-"}, {"design", "1,2,3"},
                                             {"whole", "4,0"}};
    for (auto kind = noNumber.cbegin(); kind != noNumber.cend(); ++kind)
        for (const char *way : {"return", "tab", "up", "pageup", "pagedown", "wheel", "arrow button", "step up",
                                "click", "button", "tab switch", "group title", "empty spot", "other window active",
                                "popup", "message box", "hidden"})
            QTest::addRow("%s, %s, %s", qPrintable(kind.key()), qPrintable(kind.value()), way)
                << kind.key() << kind.value() << QString(way);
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
    // Every key is in the field, as typed; a comma shows as the decimal point of a box that
    // takes a fraction.
    const auto *real = qobject_cast<QDoubleSpinBox *>(bench.box);
    QCOMPARE(edit->text(), real && real->decimals() > 0 ? QString(keys).replace(',', '.') : keys);
    bench.end(taken);
    QApplication::processEvents();

    QCOMPARE(bench.value(), held);
    QCOMPARE(bench.box->text(), before);
    QCOMPARE(changed->count(), 0);
    const QStringList lines = QString::fromStdString(out.text()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith(QStringLiteral("! ")), qPrintable(lines.first()));
    // A number beyond the range is given in the box's notation; any other text is quoted as typed.
    if (lines.first().contains(QStringLiteral("is outside the range")))
        QVERIFY2(lines.first().contains(keys.toUpper()) || lines.first().contains(keys), qPrintable(lines.first()));
    else
        QVERIFY2(lines.first().contains('"' + keys + '"'), qPrintable(lines.first()));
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
        for (const char *way : {"return", "tab", "click", "button"})
            QTest::addRow("%s, %s", kind, way) << kind << way << true;
        for (const char *way : {"other window active", "popup", "message box", "hidden", "tab switch", "group title",
                                "empty spot"})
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
    bench.end(way);
    // A click moves the focus off the box, to the control or to the scroll area around it.
    static const QStringList clicks = {"click", "button", "tab switch", "group title", "empty spot"};
    if (clicks.contains(way))
        QVERIFY(!bench.box->hasFocus());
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
    QVERIFY2(lines.first().contains(QStringLiteral("\"8\" was left unconfirmed")), qPrintable(lines.first()));
    QVERIFY2(lines.first().contains(QStringLiteral("nothing is written")), qPrintable(lines.first()));
}

// Spaces around a number in the box's range are no part of it: the box takes the number, as
// Qt's own boxes read it, where a code box's own rule would refuse it, and the event log says
// nothing. Never is such a code told as outside the range.
void TestNumericEntry::spacesAroundTheNumberAreNoPartOfIt_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("way");
    QTest::addColumn<double>("taken");

    QTest::newRow("limit code, return") << "code" << " 300 " << "return" << double(0x300);
    QTest::newRow("limit code, tab") << "code" << " 300 " << "tab" << double(0x300);
    QTest::newRow("limit code, leading space, arrow key") << "code" << " 2FF" << "up" << double(0x300);
    QTest::newRow("limit value, comma") << "value" << " 8,5 " << "return" << 8.5;
    QTest::newRow("design input, click on a control") << "design" << " 12.5 " << "click" << 12.5;
    QTest::newRow("whole-number box") << "whole" << " 42 " << "return" << 42.0;
}

void TestNumericEntry::spacesAroundTheNumberAreNoPartOfIt()
{
    QFETCH(QString, kind);
    QFETCH(QString, keys);
    QFETCH(QString, way);
    QFETCH(double, taken);

    BoxBench bench(kind);
    QVERIFY(QTest::qWaitForWindowExposed(&bench.window));
    bench.box->setFocus(Qt::MouseFocusReason);
    std::unique_ptr<QSignalSpy> changed(bench.changes());

    StdoutCapture out;
    QLineEdit *edit = editOf(bench.box);
    edit->selectAll();
    QTest::keyClicks(bench.box, keys);
    const auto *real = qobject_cast<QDoubleSpinBox *>(bench.box);
    QCOMPARE(edit->text(), real && real->decimals() > 0 ? QString(keys).replace(',', '.') : keys);
    bench.end(way);
    QApplication::processEvents();

    const QString said = QString::fromStdString(out.text());
    QVERIFY2(said.isEmpty(), qPrintable(said));
    QCOMPARE(bench.value(), taken);
    QVERIFY(changed->count() >= 1);
    QCOMPARE(bench.box->text(), bench.box->text().trimmed());
}

// A refusal names the box itself and gives its unit: the title of the limit box it belongs to,
// else the caption on its row of the form and the unit after it. A group that holds several
// boxes names none of them: the second generation's sense resistor and current offset share
// "IOUT_CAL_GAIN (38h) / OFFSET (39h)", the first generation's sense resistor sits with combos
// in "Fault Configuration".
void TestNumericEntry::refusalNamesTheBoxAndItsUnit_data()
{
    QTest::addColumn<QString>("group");    // the title of the group the box sits in
    QTest::addColumn<QString>("caption");  // on the box's row of the group's grid; none when empty
    QTest::addColumn<QString>("unit");     // after the box on its row, as rich text; none when empty
    QTest::addColumn<bool>("alone");       // the box is the only number box of its group
    QTest::addColumn<QString>("name");     // as the event log's line gives it
    QTest::addColumn<QString>("shown");    // the value and unit the line says the box shows again

    const QString milliohms = QStringLiteral("<html><head/><body><p><span style=\" font-size:8pt;\">m\u03A9"
                                             "</span></p></body></html>");
    const QString amperes = QStringLiteral("<html><head/><body><p><span style=\" font-size:8pt;\">A"
                                           "</span></p></body></html>");
    QTest::newRow("sense resistor beside the current offset")
        << "IOUT_CAL_GAIN (38h) / OFFSET (39h)" << "Current Sense Resistor (Rshunt)" << milliohms << false
        << "Current Sense Resistor (Rshunt)" << QStringLiteral("0.500 m\u03A9");
    QTest::newRow("current offset beside the sense resistor")
        << "IOUT_CAL_GAIN (38h) / OFFSET (39h)" << "IOUT_CAL_OFFSET" << amperes << false << "IOUT_CAL_OFFSET"
        << "0.500 A";
    QTest::newRow("first-generation sense resistor") << "Fault Configuration" << "Current Sense Resistor (Rs)"
                                                     << milliohms << true << "Current Sense Resistor (Rs)"
                                                     << QStringLiteral("0.500 m\u03A9");
    QTest::newRow("plain unit") << "Energy" << "Sample Rate" << "sec" << false << "Sample Rate" << "0.500 sec";
    QTest::newRow("alone in its group, no caption") << "Fault Timer" << "" << "ms" << true << "Fault Timer"
                                                    << "0.500 ms";
}

void TestNumericEntry::refusalNamesTheBoxAndItsUnit()
{
    QFETCH(QString, group);
    QFETCH(QString, caption);
    QFETCH(QString, unit);
    QFETCH(bool, alone);
    QFETCH(QString, name);
    QFETCH(QString, shown);

    QWidget window;
    auto *box = new QGroupBox(group, &window);
    auto *grid = new QGridLayout(box);
    if (!caption.isEmpty())
        grid->addWidget(new QLabel(caption, box), 0, 0);
    auto *field = new QDoubleSpinBox(box);
    field->setKeyboardTracking(false);
    field->setDecimals(3);
    field->setRange(0.1, 1.0);
    field->setValue(0.5);
    grid->addWidget(field, 0, 1);
    if (!unit.isEmpty())
        grid->addWidget(new QLabel(unit, box), 0, 2);
    if (!alone) {
        grid->addWidget(new QLabel(QStringLiteral("IOUT_CAL_GAIN"), box), 1, 0);
        grid->addWidget(new QDoubleSpinBox(box), 1, 1);
    } else {
        grid->addWidget(new QComboBox(box), 1, 1);
    }
    (new QVBoxLayout(&window))->addWidget(box);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    field->setFocus(Qt::MouseFocusReason);

    for (const QString &keys : {QStringLiteral("x"), QStringLiteral("9999")}) {
        StdoutCapture out;
        editOf(field)->selectAll();
        QTest::keyClicks(field, keys);
        QTest::keyClick(field, Qt::Key_Return);
        const QStringList lines = QString::fromStdString(out.text()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1);
        const QString &line = lines.first();
        QVERIFY2(line.startsWith(QStringLiteral("! ") + name + QStringLiteral(": ")), qPrintable(line));
        QVERIFY2(line.endsWith(QStringLiteral("the box shows ") + shown + QStringLiteral(" again.")), qPrintable(line));
        if (keys == QLatin1String("9999")) {
            const QString unitText = shown.section(' ', 1);
            QVERIFY2(line.contains(QStringLiteral("9999 %1 is outside the range 0.100 to 1.000 %1").arg(unitText)),
                     qPrintable(line));
        }
    }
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
