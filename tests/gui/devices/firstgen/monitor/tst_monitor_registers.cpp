// The system monitor pages (QP7310, QP7320) placed on the simulated chips: the register page's
// telemetry and status reads (which commands reach the chip, what the boxes show), the black-box
// printout in the event log, the alert mask written from the mask combos, and the coefficient
// store with the limit boxes loaded from it.
#include "MainWindow.h"
#include "PageBench.h"
#include "ModalAnswerer.h"
#include "StderrCapture.h"
#include "monitor/QP7310StackedWidget.h"
#include "monitor/QP7320StackedWidget.h"
#include "DockWidgetDeviceConfig.h"
#include "groupBoxAvgTelemetry.h"
#include "groupBoxBBTelemetry.h"
#include "groupBoxDiagnosticWord.h"
#include "groupBoxRegisterLimit.h"
#include "groupBoxSignedRegisterLimit.h"
#include "groupBoxStatusCML.h"
#include "groupBoxStatusInput.h"
#include "groupBoxStatusWord.h"
#include "groupBoxTelemetry.h"
#include "groupBoxVauxPeakPin.h"
#include "sim_launcher.h"
#include "Dialog_coefficient.h"

#include <PMBusLib.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QtTest>

#include <iostream>
#include <sstream>

namespace {

// The values index chips[], so their order must follow that table. Data rows carry them as int,
// because the "chip" column is declared with that type.
enum Chip { QP7310, QP7320 };

using pagetest::ChipOnBus;
// Model name, port and bus address of each simulated chip. The ports must be among those
// initTestCase starts the simulator on, and the addresses are the ones init and several tests
// write out as 0x44 and 0x45.
const ChipOnBus chips[] = {{"QP7310", 102, 0x44}, {"QP7320", 103, 0x45}};

// Command code of the mask register, as lastWordWritten compares it with the first byte of a
// write.
const int AlertMask = 0xD8;

// What the page prints on standard output while it runs, taken away from the event log.
using pagetest::CoutCapture;

// Commands of the log, as "R 0xdc" for a read and "W 0xd8" for a write.
QStringList traffic(const std::vector<hvnsim::Transaction> &log)
{
    // Only the command byte of a transaction is kept, in lower-case hex with two digits, so
    // expected lists must be spelled "R 0xdc" and not "R 0xDC". A transaction without written
    // bytes has no command to name and is left out.
    QStringList out;
    for (const hvnsim::Transaction &t : log)
        if (!t.written.empty())
            out << QStringLiteral("%1 0x%2").arg(t.read ? "R" : "W").arg(t.written[0], 2, 16, QLatin1Char('0'));
    return out;
}

// The word last written to a register (-1 when none was).
int lastWordWritten(const std::vector<hvnsim::Transaction> &log, int command)
{
    // An int holds -1 apart from each 16-bit word, 0xFFFF included. A word write is three bytes,
    // command, low byte, high byte: {0xD8, 0x06, 0xF7} gives 0x06 | 0xF7 << 8 = 0xF706. The loop
    // runs to the end of the log, so a later write replaces an earlier one.
    int word = -1;
    for (const hvnsim::Transaction &t : log)
        if (!t.read && t.written.size() == 3 && t.written[0] == command)
            word = t.written[1] | (t.written[2] << 8);
    return word;
}

// Puts a status word together again from the bit cells of its group box, found by the names
// spinBox_b0 to spinBox_b15. The result can be compared with the word the chip holds.
unsigned shownBits(QGroupBox *box)
{
    unsigned value = 0;
    for (int bit = 0; bit < 16; ++bit) {
        auto *cell = box->findChild<QSpinBox *>(QStringLiteral("spinBox_b%1").arg(bit));
        // A bit for which the box has no cell counts as 0, the same as a cell that shows 0.
        if (cell && cell->value())
            value |= 1u << bit;
    }
    return value;
}

// The chip operations, which the common base does not declare.
void updateTelemetry(hvn_1st_gen_common *page)
{
    // qobject_cast gives null for the other chip's page, so one branch at most runs. A page of
    // neither type does nothing here, and the test then sees it as missing traffic or values.
    if (auto *p = qobject_cast<QP7310StackedWidget *>(page))
        p->registerPageUpdateTelemetry();
    else if (auto *q = qobject_cast<QP7320StackedWidget *>(page))
        q->registerPageUpdateTelemetry();
}

// Prints the chip's black-box record on standard output, so callers wrap it in a CoutCapture to
// get at the lines.
void readBlackBox(hvn_1st_gen_common *page)
{
    if (auto *p = qobject_cast<QP7310StackedWidget *>(page))
        p->readBlackBox();
    else if (auto *q = qobject_cast<QP7320StackedWidget *>(page))
        q->readBlackBox();
}

// Stores the coefficient records from the design values the page shows at that moment. A test that
// sets those values with signals blocked has to call this afterwards, or the old scaling stays in
// force.
void updateCoeffStore(hvn_1st_gen_common *page)
{
    if (auto *p = qobject_cast<QP7310StackedWidget *>(page))
        p->updateCoeffStore();
    else if (auto *q = qobject_cast<QP7320StackedWidget *>(page))
        q->updateCoeffStore();
}

} // namespace

// Qt Test runs initTestCase and cleanupTestCase once, and init and cleanup around each data row,
// so each row gets its own window and page while the simulator runs on. A slot ending in _data
// fills the table for the slot of the same name. The simulator link, the page and the device
// handle come from the bench base.
class TestMonitorRegisters : public QObject, private pagetest::PageBench<hvn_1st_gen_common>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void telemetryReadsOnlyTheCheckedQuantities_data();
    void telemetryReadsOnlyTheCheckedQuantities();
    void telemetryBlocksScaleTheSecondValueByChip_data();
    void telemetryBlocksScaleTheSecondValueByChip();
    void statusReadsOnlyTheCheckedBoxes_data();
    void statusReadsOnlyTheCheckedBoxes();
    void blackBoxPrintout_data();
    void blackBoxPrintout();
    void blackBoxThatFailsPrintsNothing();
    void blackBoxValueWithoutCoefficients();
    void alertMaskWrittenFromTheCombos_data();
    void alertMaskWrittenFromTheCombos();
    void coefficientRecords_data();
    void coefficientRecords();
    void vauxAttenuatorPrintedWhenItChanges();
    void limitBoxesLoadWithoutWriting();
    void readBackShowsCrossedVoltageLimits_data();
    void readBackShowsCrossedVoltageLimits();
    void editorCommandGroups_data();
    void editorCommandGroups();

private:
    // Opens the chip in the window and places its page, which is also kept in the bench's page
    // member. Returns null when the device does not open, so callers check the result before they
    // touch the page.
    hvn_1st_gen_common *build(int chip);
    // Needs a page from build and changes both sides: R6 on the page, sense resistor and VAUX in
    // the simulator.
    void matchBoard();
    // Leaves no quantity and no status box of the register page selected, so that check can then
    // select just those a row names.
    void uncheckRegisterPage();
    void check(const QStringList &names);

    // Bus address of the chip under test, set by build and used to write simulator commands. It is
    // 0 until a page has been built.
    int address = 0;
};

void TestMonitorRegisters::initTestCase()
{
    // One simulator serves the whole run, with a port for each of the two chips.
    startSimulator({102, 103}, pagetest::monitorBoard);
}

void TestMonitorRegisters::cleanupTestCase()
{
    sim.stop();
}

void TestMonitorRegisters::init()
{
    // The simulator outlives a row, and rows latch faults, set registers and move the operating
    // point, so the board is given again before each one. Noise is turned off because the value
    // checks allow only small tolerances. Injections are cleared in case a test ended before it
    // removed its own.
    QVERIFY(sim.ok(std::string("BOARD ") + pagetest::monitorBoard));
    QVERIFY(sim.ok("OP 0x44 noise=0"));
    QVERIFY(sim.ok("OP 0x45 noise=0"));
    QVERIFY(sim.clearInjections());
    // These flags are static and outlive a page, and building a page clears them. Setting them
    // again makes each row's page go through the load that the program runs the first time.
    QP7310StackedWidget::coeffInfoFirstLoad = true;
    QP7320StackedWidget::coeffInfoFirstLoad = true;
    openWindow();
}

void TestMonitorRegisters::cleanup()
{
    closeBench();
}

hvn_1st_gen_common *TestMonitorRegisters::build(int chip)
{
    const ChipOnBus &c = chips[chip];
    // Stored before the device is opened, so that the simulator commands of matchBoard and of the
    // tests go to the same chip as the page.
    address = c.address;
    if (!openDevice(QString::fromLatin1(c.model), true, c.port, c.address))
        return nullptr;
    page = construct();
    return page;
}

// The simulated board as the page's design describes it: the chip's sense resistor is the
// page's, and no divider sits in front of VAUX (the simulated pin sees the voltage itself, and
// the QP7310's VAUX input spans 0.075 V without one: 50 mV at the pin).
void TestMonitorRegisters::matchBoard()
{
    {
        // With signals blocked, the change of R6 starts none of the page's own recalculation. The
        // explicit coefficient store below then takes the factor of 1 that an R6 of 0 stands for.
        const QSignalBlocker quiet(page->doubleSpinBox_r6);
        page->doubleSpinBox_r6->setValue(0.0);
    }
    // Storing a new divider factor on the QP7310 prints a line on standard output. The capture
    // keeps it out of the test's own output.
    CoutCapture attenuatorLine;
    updateCoeffStore(page);
    // The chip gets the resistor the page scales with. If the page reckoned with 1 mOhm and the
    // chip had 2 mOhm, 5 A would drop 10 mV and be shown as 10 A. A failed check here ends this
    // helper only; the calling test runs on, already marked as failed.
    const double rs = page->doubleSpinBox_actualRs->value();
    QVERIFY(sim.ok(QStringLiteral("OP 0x%1 rsense=%2").arg(address, 0, 16).arg(rs).toStdString() + " vaux=0.05"));
}

void TestMonitorRegisters::uncheckRegisterPage()
{
    const QList<QGroupBox *> telemetry = {page->groupBox_registerPage_averagedTelemetry,
                                          page->groupBox_registerPage_immediateTelemetry,
                                          page->groupBox_registerPage_immediateTelemetry_2};
    // The telemetry quantities are picked by the check boxes inside these groups, so each one is
    // cleared by itself, whatever its name.
    for (QGroupBox *box : telemetry)
        for (QCheckBox *c : box->findChildren<QCheckBox *>())
            c->setChecked(false);
    const QList<QGroupBox *> status = {page->groupBox_registerPage_statusWord,
                                       page->groupBox_registerPage_statusInput,
                                       page->groupBox_registerPage_statusCML,
                                       page->groupBox_registerPage_diagnosticWord,
                                       page->groupBox_registerPage_diagnosticWord_BBread,
                                       page->groupBox_registerPage_immediateBlackBox};
    for (QGroupBox *box : status) {
        // The order matters: making a group box checkable also checks it, and setChecked has no
        // effect on a box that is not checkable. After both calls the box is checkable and off,
        // which check relies on when it turns it on again.
        box->setCheckable(true);
        box->setChecked(false);
    }
}

// Check boxes by object name; group boxes of the register page by the tail of theirs.
void TestMonitorRegisters::check(const QStringList &names)
{
    for (const QString &name : names) {
        // A name is tried as a check box first, such as "checkBox_AVG_IIN". If there is none,
        // "statusWord" is looked up as "groupBox_registerPage_statusWord". A name that fits
        // neither fails with that name in the message.
        if (auto *box = page->findChild<QCheckBox *>(name)) {
            box->setChecked(true);
            continue;
        }
        auto *group = page->findChild<QGroupBox *>(QStringLiteral("groupBox_registerPage_") + name);
        QVERIFY2(group, qPrintable(name));
        // This takes effect because uncheckRegisterPage has made the status boxes checkable, so
        // that helper has to run before this one.
        group->setChecked(true);
    }
}

// ---- register page: telemetry --------------------------------------------------------------

void TestMonitorRegisters::telemetryReadsOnlyTheCheckedQuantities_data()
{
    QTest::addColumn<int>("chip");
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QStringList>("expected");

    // These lists are complete sets. Checking a whole set makes the page use one block read, while
    // leaving a quantity out makes it read the rest one by one.
    const QStringList allAveraged = {"checkBox_AVG_IIN", "checkBox_AVG_VOUT", "checkBox_AVG_VIN", "checkBox_AVG_PIN"};
    const QStringList allImmediate = {"checkBox_IIN", "checkBox_VOUT", "checkBox_VIN", "checkBox_PIN",
                                      "checkBox_TEMP_1"};
    // A current or a power is read after DEVICE_SETUP, whose sense range scales it.
    const QString setup = QStringLiteral("R 0xd9");
    for (int chip : {QP7310, QP7320}) {
        const char *m = chips[chip].model;
        QTest::addRow("%s nothing checked", m) << chip << QStringList() << QStringList();
        // The reads come in the page's order, not in the order of the names: 0xdc is the averaged
        // input voltage, 0xdf the averaged power, 0xdd the averaged second voltage. DEVICE_SETUP
        // comes first because power is among them.
        QTest::addRow("%s three averaged", m)
            << chip << QStringList{"checkBox_AVG_VOUT", "checkBox_AVG_VIN", "checkBox_AVG_PIN"}
            << QStringList{setup, "R 0xdc", "R 0xdf", "R 0xdd"};
        // Voltages do not depend on the sense range, so DEVICE_SETUP must not be read here.
        QTest::addRow("%s averaged voltages", m) << chip << QStringList{"checkBox_AVG_VOUT", "checkBox_AVG_VIN"}
                                                 << QStringList{"R 0xdc", "R 0xdd"};
        // All four averaged quantities come in the single block read 0xe2 instead of four separate
        // reads.
        QTest::addRow("%s all averaged", m) << chip << allAveraged << QStringList{setup, "R 0xe2"};
        // The five immediate quantities likewise share one block read, 0xda. The next row drops
        // the temperature, and the page must go back to single reads.
        QTest::addRow("%s all immediate", m) << chip << allImmediate << QStringList{setup, "R 0xda"};
        // The second quantity is where the chips part: VAUX by 0xd0 on the QP7310, VOUT by 0x8b on
        // the QP7320. DEVICE_SETUP is read once, though both current and power need it.
        QTest::addRow("%s immediate but temperature", m)
            << chip << QStringList{"checkBox_IIN", "checkBox_VOUT", "checkBox_VIN", "checkBox_PIN"}
            << QStringList{setup, "R 0xd1", chip == QP7310 ? "R 0xd0" : "R 0x8b", "R 0x88", "R 0xd2"};
    }
    // The QP7310's aux read-out on the aux/peak box is hidden: VAUX is its immediate second value.
    QTest::newRow("QP7310 aux and peak") << int(QP7310) << QStringList{"checkBox_VAUX", "checkBox_PEAK_PIN"}
                                         << QStringList{setup, "R 0xd5"};
    // On this chip the aux read-out is used, so the same two check boxes give one read more than
    // on the QP7310.
    QTest::newRow("QP7320 aux and peak") << int(QP7320) << QStringList{"checkBox_VAUX", "checkBox_PEAK_PIN"}
                                         << QStringList{setup, "R 0xd0", "R 0xd5"};
}

void TestMonitorRegisters::telemetryReadsOnlyTheCheckedQuantities()
{
    QFETCH(int, chip);
    QFETCH(QStringList, checked);
    QFETCH(QStringList, expected);
    QVERIFY(build(chip));
    uncheckRegisterPage();
    check(checked);

    // Building the page has already talked to the chip, so the log is emptied just before the
    // operation under test.
    QVERIFY(sim.clearLog());
    updateTelemetry(page);
    // The lists are compared whole, so a read too many, a read missing and a changed order all
    // fail.
    QCOMPARE(traffic(sim.transactions()), expected);
}

void TestMonitorRegisters::telemetryBlocksScaleTheSecondValueByChip_data()
{
    QTest::addColumn<int>("chip");
    // What the boxes named VOUT should show, in volts. The QP7310 page shows VAUX there.
    QTest::addColumn<double>("second");

    // Operating point: VIN 12 V, 5 A, 35 degrees, VAUX 50 mV at the pin, no drop.
    QTest::newRow("QP7310 VAUX") << int(QP7310) << 0.05;
    // With no drop across the board the output voltage equals the 12 V input.
    QTest::newRow("QP7320 VOUT") << int(QP7320) << 12.0;
}

void TestMonitorRegisters::telemetryBlocksScaleTheSecondValueByChip()
{
    QFETCH(int, chip);
    QFETCH(double, second);
    QVERIFY(build(chip));
    // Scale and board must agree before the reading is taken: the 5 A and 60 W expected below hold
    // only when page and chip share the sense resistor.
    matchBoard();
    uncheckRegisterPage();
    // Both sets are complete, so the values arrive through the block reads. This checks how the
    // words of a block are split and scaled, which the traffic test above does not look at.
    check({"checkBox_AVG_IIN", "checkBox_AVG_VOUT", "checkBox_AVG_VIN", "checkBox_AVG_PIN", "checkBox_IIN",
           "checkBox_VOUT", "checkBox_VIN", "checkBox_PIN", "checkBox_TEMP_1"});

    updateTelemetry(page);

    groupBoxTelemetry *now = page->groupBox_registerPage_immediateTelemetry;
    groupBoxAvgTelemetry *avg = page->groupBox_registerPage_averagedTelemetry;
    // Two percent of the expected value, since the two chips' values lie far apart: 0.001 V around
    // 0.05 V, and 0.24 V around 12 V.
    const double secondTolerance = second * 0.02;
    QVERIFY2(qAbs(now->doubleSpinBox_VOUT->value() - second) < secondTolerance,
             qPrintable(QString::number(now->doubleSpinBox_VOUT->value())));
    QVERIFY2(qAbs(avg->doubleSpinBox_AVG_VOUT->value() - second) < secondTolerance,
             qPrintable(QString::number(avg->doubleSpinBox_AVG_VOUT->value())));
    QVERIFY(qAbs(now->doubleSpinBox_VIN->value() - 12.0) < 0.1);
    QVERIFY(qAbs(now->doubleSpinBox_IIN->value() - 5.0) < 0.1);
    QVERIFY(qAbs(now->doubleSpinBox_TEMP_1->value() - 35.0) < 0.2);
    // 12 V x 5 A = 60 W.
    QVERIFY(qAbs(avg->doubleSpinBox_AVG_PIN->value() - 60.0) < 1.5);
}

// ---- register page: status -----------------------------------------------------------------

void TestMonitorRegisters::statusReadsOnlyTheCheckedBoxes_data()
{
    QTest::addColumn<int>("chip");
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("nothing") << int(QP7310) << QStringList() << QStringList();
    // Six boxes but five status reads: the diagnosticWord_BBread box adds no command of its own.
    // DEVICE_SETUP comes first because the black-box telemetry holds a current and a power to
    // scale.
    QTest::newRow("all") << int(QP7320)
                         << QStringList{"statusWord", "statusInput", "statusCML", "diagnosticWord",
                                        "diagnosticWord_BBread", "immediateBlackBox"}
                         << QStringList{"R 0xd9", "R 0x79", "R 0x7c", "R 0x7e", "R 0xe1", "R 0xe0"};
    // The record is read, yet the diagnosticWord_BBread box is not checked, so it must keep the
    // word it showed before.
    QTest::newRow("black-box telemetry alone") << int(QP7310) << QStringList{"immediateBlackBox"}
                                               << QStringList{"R 0xd9", "R 0xe0"};
    // Plain status words need no scaling, so DEVICE_SETUP is not read.
    QTest::newRow("status words alone") << int(QP7320) << QStringList{"statusWord", "statusInput"}
                                        << QStringList{"R 0x79", "R 0x7c"};
}

void TestMonitorRegisters::statusReadsOnlyTheCheckedBoxes()
{
    QFETCH(int, chip);
    QFETCH(QStringList, checked);
    QFETCH(QStringList, expected);
    QVERIFY(build(chip));
    matchBoard();
    // The latched warning sets bit 10 of the diagnostic word and fills the black-box record. It
    // comes after matchBoard so that the record is taken at the matched operating point.
    QVERIFY(sim.ok(QStringLiteral("FAULT 0x%1 ot_warn latch").arg(address, 0, 16).toStdString()));
    uncheckRegisterPage();
    check(checked);
    // Shown before the read: a box the operation must leave alone keeps it.
    page->groupBox_registerPage_diagnosticWord_BBread->setStatus(0x0001);

    QVERIFY(sim.clearLog());
    page->registerPageUpdateStatus();
    QCOMPARE(traffic(sim.transactions()), expected);

    // Bit 10 is the over-temperature warning, the same bit the black-box printout names. It
    // differs from the marker 0x0001 set above, so a refreshed box can be told from an untouched
    // one.
    const unsigned otWarning = 1u << 10;
    if (checked.contains("diagnosticWord")) {
        // Only the warning's bit is compared, so other bits the chip may report do not matter.
        QCOMPARE(shownBits(page->groupBox_registerPage_diagnosticWord) & otWarning, otWarning);
        QCOMPARE(shownBits(page->groupBox_registerPage_diagnosticWord_BBread) & otWarning, otWarning);
    } else {
        // Here the whole word is compared, because the box must still show the marker exactly.
        QCOMPARE(shownBits(page->groupBox_registerPage_diagnosticWord_BBread), 0x0001u);
    }
    if (checked.contains("immediateBlackBox"))
        QVERIFY(qAbs(page->groupBox_registerPage_immediateBlackBox->doubleSpinBox_VIN->value() - 12.0) < 0.1);
}

// ---- black box -----------------------------------------------------------------------------

void TestMonitorRegisters::blackBoxPrintout_data()
{
    QTest::addColumn<int>("chip");
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<QStringList>("head");   // the lines before the five value lines
    QTest::addColumn<QString>("secondLabel");

    // The opening line ends in a blank and the closing line does not. Both are compared exactly.
    const QString start = " ----- Black Box Read Section starts ----- ";
    // An empty record still prints its word, as 0x0 without padding, and its value lines, but no
    // fault line.
    QTest::newRow("QP7310 nothing latched") << int(QP7310) << QStringList()
                                            << QStringList{start, "BB_DIAGNOSTIC_WORD: 0x0"} << "BB_VAUX_BLOCK: ";
    // 0x4402 is bit 14 (0x4000), bit 10 (0x0400) and bit 1 (0x0002), with one line for each.
    QTest::newRow("QP7310 warnings and a communication fault")
        << int(QP7310) << QStringList{"comm_fault", "ot_warn", "iin_oc_warn"}
        << QStringList{start, "BB_DIAGNOSTIC_WORD: 0x4402",
                       "Communication Fault Detected - Diagnostic Word bit 1 set",
                       "Over Temperature Warning Detected - Diagnostic Word bit 10 set",
                       "Input Over Current/Over Power Warning Detected - Diagnostic Word bit 14 set"}
        << "BB_VAUX_BLOCK: ";
    // The faults are given out of order on purpose for the check: the lines follow the bit numbers
    // 2, 12, 13, and 0x3004 is 0x2000 + 0x1000 + 0x0004.
    QTest::newRow("QP7320 input voltage warnings, over-temperature fault")
        << int(QP7320) << QStringList{"vin_uv_warn", "ot_fault", "vin_ov_warn"}
        << QStringList{start, "BB_DIAGNOSTIC_WORD: 0x3004",
                       "Over Temperature Fault Detected - Diagnostic Word bit 2 set",
                       "Input Overvoltage Warning Detected - Diagnostic Word bit 12 set",
                       "Input Undervoltage Warning Detected - Diagnostic Word bit 13 set"}
        << "BB_VOUT_BLOCK: ";
    // Bit 15 alone gives 0x8000.
    QTest::newRow("QP7320 output under-voltage")
        << int(QP7320) << QStringList{"vout_uv_warn"}
        << QStringList{start, "BB_DIAGNOSTIC_WORD: 0x8000",
                       "Output Undervoltage Warning Detected - Diagnostic Word bit 15 set"}
        << "BB_VOUT_BLOCK: ";
    // The aux warnings have diagnostic bits the printout does not name.
    QTest::newRow("QP7310 aux warnings") << int(QP7310) << QStringList{"aux_uv_warn", "aux_ov_warn"}
                                         << QStringList{start, "BB_DIAGNOSTIC_WORD: 0x300"} << "BB_VAUX_BLOCK: ";
}

void TestMonitorRegisters::blackBoxPrintout()
{
    QFETCH(int, chip);
    QFETCH(QStringList, faults);
    QFETCH(QStringList, head);
    QFETCH(QString, secondLabel);
    QVERIFY(build(chip));
    // The board is matched before the faults are latched, because the record keeps the values of
    // that moment. Done the other way round, VAUX and the current would be latched at the old
    // operating point.
    matchBoard();
    for (const QString &fault : faults)
        QVERIFY(sim.ok(QStringLiteral("FAULT 0x%1 %2 latch").arg(address, 0, 16).arg(fault).toStdString()));

    QVERIFY(sim.clearLog());
    QStringList lines;
    {
        // The capture lives only in this block, so the checks after it write to the normal output.
        // The lines have to be fetched before the block ends.
        CoutCapture out;
        readBlackBox(page);
        lines = out.lines();
    }
    // The whole printout comes from one block read. Unlike the register page's update, it reads no
    // DEVICE_SETUP first.
    QCOMPARE(traffic(sim.transactions()), QStringList{"R 0xe0"});

    // After the head come five value lines and the closing line, six in all.
    QCOMPARE(lines.size(), head.size() + 6);
    QCOMPARE(lines.mid(0, head.size()), head);
    QCOMPARE(lines.last(), QStringLiteral(" ----- Black Box Read Section ends -----"));

    // The values as the chip latched them, scaled with the page's own coefficients.
    const struct
    {
        QString label;
        QString unit;
        double value;
        double tolerance;
    } values[5] = {{"BB_IIN_BLOCK: ", " Amps", faults.isEmpty() ? 0.0 : 5.0, 0.1},
                   {secondLabel, " Volts", faults.isEmpty() ? 0.0 : (chip == QP7310 ? 0.05 : 12.0), chip == QP7310 ? 0.001 : 0.3},
                   {"BB_VIN_BLOCK: ", " Volts", faults.isEmpty() ? 0.0 : 12.0, 0.15},
                   {"BB_PIN_BLOCK: ", " Watts", faults.isEmpty() ? 0.0 : 60.0, 1.5},
                   {"BB_TEMP_BLOCK: ", " C", faults.isEmpty() ? 0.0 : 35.0, 0.2}};
    for (int i = 0; i < 5; ++i) {
        const QString line = lines.at(head.size() + i);
        // Checked before the number is cut out, since the lengths of label and unit decide where
        // it starts and ends.
        QVERIFY2(line.startsWith(values[i].label) && line.endsWith(values[i].unit), qPrintable(line));
        if (faults.isEmpty())
            continue;   // an empty record's codes are 0, which is no round value on these scales
        bool ok = false;
        // The number is what stands between label and unit. In "BB_VIN_BLOCK: 12.01 Volts" the
        // label takes 14 characters and the unit 6 of the 25, which leaves the 5 of "12.01".
        const double value =
            line.mid(values[i].label.size(), line.size() - values[i].label.size() - values[i].unit.size())
                .toDouble(&ok);
        // The ok flag catches text that is no number, such as the "----" printed for a value
        // without coefficients.
        QVERIFY2(ok && qAbs(value - values[i].value) < values[i].tolerance, qPrintable(line));
    }
}

void TestMonitorRegisters::blackBoxThatFailsPrintsNothing()
{
    QVERIFY(build(QP7310));
    // A record is there to print, so an empty printout can come only from the refused read.
    QVERIFY(sim.ok("FAULT 0x44 ot_warn latch"));
    QVERIFY(sim.inject("nack_cmd addr=0x44 cmd=0xE0 count=-1"));
    QStringList lines;
    std::string errors;
    {
        // Error text written during the failed read is kept off the test's output. It is not
        // compared with anything.
        StderrCapture err;
        CoutCapture out;
        static_cast<QP7310StackedWidget *>(page)->readBlackBox();
        lines = out.lines();
        errors = err.text();
    }
    // Removed before the checks, so that a failing check cannot leave the injection in place for
    // what follows.
    QVERIFY(sim.clearInjections());
    // No record; the event log hears that the read failed.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.at(0).startsWith(QStringLiteral("! Black box read failed (BLACK_BOX_READ)")),
             qPrintable(lines.at(0)));
    Q_UNUSED(errors);
}

// ---- alert mask ----------------------------------------------------------------------------

// A value the library has no coefficients for is no reading: its line shows "----" where the
// number would stand, and every other line is as usual.
void TestMonitorRegisters::blackBoxValueWithoutCoefficients()
{
    QVERIFY(build(QP7310));
    matchBoard();
    QVERIFY(sim.ok("FAULT 0x44 ot_warn latch"));
    // The coefficients are taken away after the page has been placed and matchBoard has run its
    // store, just ahead of the read that should miss them.
    PMBusClearCoefficients(nullptr, handle, 0x8D);  // READ_TEMPERATURE_1 scales the record's TEMP
    QStringList lines;
    {
        CoutCapture out;
        readBlackBox(page);
        lines = out.lines();
    }
    // Opening line, diagnostic word, one line for the latched warning, five values and the closing
    // line make 9. The values therefore stand at 3 to 7, with the current first and the
    // temperature last.
    QCOMPARE(lines.size(), 9);
    QCOMPARE(lines.at(7), QStringLiteral("BB_TEMP_BLOCK: ---- C"));
    QVERIFY2(lines.at(3).startsWith("BB_IIN_BLOCK: ") && !lines.at(3).contains("----"), qPrintable(lines.at(3)));
}

void TestMonitorRegisters::alertMaskWrittenFromTheCombos_data()
{
    // Each row names the combos moved off their default, the mask word this must give, and whether
    // the reset button is then enabled.
    QTest::addColumn<int>("chip");
    QTest::addColumn<QStringList>("combos");   // set to index 1, or "name=index"
    QTest::addColumn<int>("word");
    QTest::addColumn<bool>("resetEnabled");

    const QStringList shownOnBoth = {"comboBox_maskCommunicationFault", "comboBox_maskOverTemperatureFault",
                                     "comboBox_maskOverPowerLimitWarn", "comboBox_maskOverTemperatureWarn",
                                     "comboBox_maskInputOverVoltageWarn", "comboBox_maskInputUnderVoltageWarn",
                                     "comboBox_maskInputCurrentLimitWarn"};
    // These entries carry their own index after "=", and not each of them uses index 1.
    const QStringList hiddenFaults = {"comboBox_maskInputUnderVoltageFault=3", "comboBox_maskInputOverVoltageFault=1",
                                      "comboBox_maskInputPowerFault=3", "comboBox_maskCircuitBreakerFault=1",
                                      "comboBox_maskFETfailFault=1"};

    // With each combo at its default the word is 0 and there is nothing to reset, so the button
    // stays disabled.
    QTest::newRow("QP7310 defaults") << int(QP7310) << QStringList() << 0x0000 << false;
    QTest::newRow("QP7320 defaults") << int(QP7320) << QStringList() << 0x0000 << false;
    QTest::newRow("over-temperature warning") << int(QP7310) << QStringList{"comboBox_maskOverTemperatureWarn"}
                                              << 0x0400 << true;
    QTest::newRow("communication fault") << int(QP7320) << QStringList{"comboBox_maskCommunicationFault"}
                                         << 0x0002 << true;
    // Bits 9 and 15 are where the chips differ.
    QTest::newRow("QP7310 aux over-voltage") << int(QP7310) << QStringList{"comboBox_maskAuxOverVoltageWarn"}
                                             << 0x0200 << true;
    QTest::newRow("QP7310 aux under-voltage") << int(QP7310) << QStringList{"comboBox_maskAuxUnderVoltageWarn"}
                                              << 0x8000 << true;
    QTest::newRow("QP7320 output under-voltage")
        << int(QP7320) << QStringList{"comboBox_maskOutputUnderVoltageWarn"} << 0x8000 << true;
    QTest::newRow("over-temperature fault") << int(QP7320) << QStringList{"comboBox_maskOverTemperatureFault"}
                                            << 0x0004 << true;
    // The seven shared combos give bits 1, 2, 8, 10, 12, 13 and 14, which is 0x7506. The two aux
    // combos add bits 9 and 15, 0x8200, and make it 0xF706.
    QTest::newRow("QP7310 every shown combo")
        << int(QP7310)
        << (shownOnBoth + QStringList{"comboBox_maskAuxOverVoltageWarn", "comboBox_maskAuxUnderVoltageWarn"})
        << 0xF706 << true;
    // The shared 0x7506 plus bit 15 for the output warning gives 0xF506. Bit 9 stays clear on this
    // chip.
    QTest::newRow("QP7320 every shown combo")
        << int(QP7320) << (shownOnBoth + QStringList{"comboBox_maskOutputUnderVoltageWarn"}) << 0xF506 << true;
    // Rows the QP7310 hides are not in its fault-mask map either.
    QTest::newRow("QP7310 hidden faults") << int(QP7310) << hiddenFaults << 0x0000 << false;
    // The word and the button follow different rules: these combos add no bit to the word, but on
    // the QP7320 they belong to the fault-mask map, so moving them off their defaults enables the
    // reset.
    QTest::newRow("QP7320 hidden faults") << int(QP7320) << hiddenFaults << 0x0000 << true;
    // The same holds for the aux combos on this chip: no bit in the word, yet a change that can be
    // reset.
    QTest::newRow("QP7320 the aux combos it hides")
        << int(QP7320) << QStringList{"comboBox_maskAuxOverVoltageWarn", "comboBox_maskAuxUnderVoltageWarn"}
        << 0x0000 << true;
    QTest::newRow("QP7310 output under-voltage it hides")
        << int(QP7310) << QStringList{"comboBox_maskOutputUnderVoltageWarn"} << 0x0000 << false;
}

void TestMonitorRegisters::alertMaskWrittenFromTheCombos()
{
    QFETCH(int, chip);
    QFETCH(QStringList, combos);
    QFETCH(int, word);
    QFETCH(bool, resetEnabled);
    QVERIFY(build(chip));
    DockWidgetDeviceConfig *dock = page->deviceConfigDock;
    // What the chip held before must not leak into the word written.
    QVERIFY(sim.ok(QStringLiteral("SET 0x%1 0xD8 0xFFFF").arg(address, 0, 16).toStdString()));
    // Every combo of the page's fault-mask map at its default first.
    for (auto it = page->faultMaskDefaults.constBegin(); it != page->faultMaskDefaults.constEnd(); ++it) {
        // Blocked signals keep the index change from running handlers. The mask is to be written
        // once, by the explicit call below.
        const QSignalBlocker quiet(it.key());
        it.key()->setCurrentIndex(it.value());
    }

    for (const QString &entry : combos) {
        const QStringList parts = entry.split(QLatin1Char('='));
        // Looked up by name in the dock and not in the page's map, so that a row can also move
        // combos the chip does not use.
        auto *combo = dock->findChild<QComboBox *>(parts.first());
        QVERIFY2(combo, qPrintable(entry));
        const QSignalBlocker quiet(combo);
        combo->setCurrentIndex(parts.size() > 1 ? parts.at(1).toInt() : 1);
    }

    QVERIFY(sim.clearLog());
    page->set_masking_ToBoard();
    const std::vector<hvnsim::Transaction> log = sim.transactions();
    // The register is read before it is written, but the exact word checked next shows that none
    // of the 0xFFFF held before is carried over.
    QCOMPARE(traffic(log), (QStringList{"R 0xd8", "W 0xd8"}));
    QCOMPARE(lastWordWritten(log, AlertMask), word);
    // The combos were moved with their signals blocked, so it is the write operation that has to
    // bring the button up to date.
    QCOMPARE(dock->pushButton_faultMasking->isEnabled(), resetEnabled);
}

// ---- coefficient store ---------------------------------------------------------------------

void TestMonitorRegisters::coefficientRecords_data()
{
    // Each row gives the design values and the record expected for one command: real range, code
    // range and stored name. The last column is the divider line printed along the way, empty when
    // there must be none.
    QTest::addColumn<int>("chip");
    QTest::addColumn<double>("rs");
    QTest::addColumn<double>("r5");
    QTest::addColumn<double>("r6");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("command");
    QTest::addColumn<double>("realMin");
    QTest::addColumn<double>("realMax");
    QTest::addColumn<int>("codeMin");
    QTest::addColumn<int>("codeMax");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("printed");

    // Worked by hand: real = offset + lsb x code over the codes 0 .. 4095 (temperature:
    // lsb x code - offset over -4096 .. 4095); current and power x 1 mV / Rs, VAUX x (R5/R6 + 1).
    QTest::newRow("QP7310 current, first setting, 1 mOhm")
        << int(QP7310) << 1.0 << 10.0 << 0.0 << "30" << 0xD1 << 0.13285584 << 0.13285584 + 0.007248 * 4095 << 0
        << 4095 << "MFR_READ_IIN" << "VAUX_ExtAttenuator1";
    // Doubling Rs halves the scale. The range becomes 0.5286 / 2 = 0.264 W up to (0.5286 +
    // 0.181785 x 4095) / 2 = 372.47 W.
    QTest::newRow("QP7310 pin-configured first setting, power, 2 mOhm")
        << int(QP7310) << 2.0 << 10.0 << 0.0 << "Pin Cfg. 25" << 0xD4 << 0.5286311579712779 / 2
        << (0.5286311579712779 + 0.18178512997636792 * 4095) / 2 << 0 << 4095 << "MFR_PIN_OP_WARN_LIMIT"
        << "VAUX_ExtAttenuator1";
    // The second range has an lsb of 0.014868 A where the first has 0.007248 A, so the top is
    // 0.0798 + 0.014868 x 4095 = 60.96 A.
    QTest::newRow("QP7310 second setting, averaged current")
        << int(QP7310) << 1.0 << 10.0 << 0.0 << "60" << 0xDE << 0.07984116 << 0.07984116 + 0.014868 * 4095 << 0
        << 4095 << "READ_AVG_IIN" << "VAUX_ExtAttenuator1";
    // Temperature codes are signed. With an lsb of 0.06329114 and 9.1772 added, code 4095 gives
    // 268.354 and code -4096 gives -250.063.
    QTest::newRow("QP7310 temperature") << int(QP7310) << 1.0 << 10.0 << 0.0 << "30" << 0x4F << -250.0633
                                        << 268.3544 << -4096 << 4095 << "OT_FAULT_LIMIT" << "VAUX_ExtAttenuator1";
    // R5 / R6 + 1 = 10 / 1 + 1 = 11, which scales both ends of the range: about 0.075 V at the pin
    // becomes 0.825 V before the divider. The same factor stands in the printed line.
    QTest::newRow("QP7310 averaged VAUX through a divider")
        << int(QP7310) << 1.0 << 10.0 << 1.0 << "30" << 0xDD << 11 * 7.318501170960187e-05
        << 11 * (7.318501170960187e-05 + 1.829625292740047e-05 * 4095) << 0 << 4095 << "READ_AVG_VAUX"
        << "VAUX_ExtAttenuator11";
    QTest::newRow("QP7310 VAUX under-voltage limit")
        << int(QP7310) << 1.0 << 10.0 << 0.0 << "30" << 0xE4 << 7.318501170960187e-05
        << 7.318501170960187e-05 + 1.829625292740047e-05 * 4095 << 0 << 4095 << "VAUX_UV_WARN_LIMIT"
        << "VAUX_ExtAttenuator1";
    QTest::newRow("QP7310 input voltage") << int(QP7310) << 1.0 << 10.0 << 0.0 << "30" << 0x57
                                          << -0.08241286205203731 << -0.08241286205203731 + 0.006136475208640157 * 4095
                                          << 0 << 4095 << "VIN_OV_WARN_LIMIT" << "VAUX_ExtAttenuator1";
    // The lsb is 1/16 degree without an offset: -4096 / 16 = -256 and 4095 / 16 = 255.9375. The
    // last column is empty because the QP7320 prints no divider line.
    QTest::newRow("QP7320 temperature") << int(QP7320) << 1.0 << 10.0 << 0.0 << "27" << 0x8D << -256.0
                                        << 255.9375 << -4096 << 4095 << "READ_TEMPERATURE_1" << "";
    QTest::newRow("QP7320 output voltage") << int(QP7320) << 1.0 << 10.0 << 0.0 << "27" << 0x43
                                           << -0.038853917950944214
                                           << -0.038853917950944214 + 0.021706099413935316 * 4095 << 0 << 4095
                                           << "VOUT_UV_WARN_LIMIT" << "";
    // Half a milliohm doubles the scale, offset included, so the top is (-0.2850 + 0.0066733 x
    // 4095) x 2 = 54.08 A.
    QTest::newRow("QP7320 pin-configured first setting, current")
        << int(QP7320) << 0.5 << 10.0 << 0.0 << "Pin Cfg. 27" << 0xD3 << -0.2850183516850184 * 2
        << (-0.2850183516850184 + 0.0066733400066733405 * 4095) * 2 << 0 << 4095 << "MFR_IIN_OC_WARN_LIMIT" << "";
    QTest::newRow("QP7320 second setting, peak power")
        << int(QP7320) << 1.0 << 10.0 << 0.0 << "54.4" << 0xD5 << -11.675939681425595
        << -11.675939681425595 + 1.1887537855249029 * 4095 << 0 << 4095 << "READ_PIN_PEAK" << "";
}

void TestMonitorRegisters::coefficientRecords()
{
    QFETCH(int, chip);
    QFETCH(double, rs);
    QFETCH(double, r5);
    QFETCH(double, r6);
    QFETCH(QString, setting);
    QFETCH(int, command);
    QFETCH(double, realMin);
    QFETCH(double, realMax);
    QFETCH(int, codeMin);
    QFETCH(int, codeMax);
    QFETCH(QString, name);
    QFETCH(QString, printed);
    // The chip holds the row's sense range (by register, or the pin on its first range), and the
    // page reads it as it is placed: the coefficients are stored for what the chip holds.
    const bool second = setting == QLatin1String("60") || setting == QLatin1String("54.4");
    QVERIFY(sim.ok(QStringLiteral("SET 0x%1 0xD9 %2")
                       .arg(chips[chip].address, 0, 16)
                       .arg(second ? 0x14 : 0x00)
                       .toStdString()));
    QVERIFY(build(chip));

    // The design values, set quietly: only the store is under test.
    QComboBox *threshold = page->deviceConfigDock->comboBox_currentLimitThreshold_deviceConfig;
    {
        // The blockers last to the end of this block, so none of the four changes starts a
        // recalculation that would alter the others.
        const QSignalBlocker a(threshold), b(page->doubleSpinBox_actualRs), c(page->doubleSpinBox_r5),
            d(page->doubleSpinBox_r6);
        // The setting under test becomes the only entry, and Qt makes the first item added to an
        // empty combo the current one. The text counts here, so it need not be among the page's
        // own choices.
        threshold->clear();
        threshold->addItem(setting);
        page->doubleSpinBox_actualRs->setValue(rs);
        page->doubleSpinBox_r5->setValue(r5);
        page->doubleSpinBox_r6->setValue(r6);
    }
    // A spin box rounds to its decimals and clamps to its range. The expected values hold only if
    // Rs was taken as given.
    QCOMPARE(page->doubleSpinBox_actualRs->value(), rs);
    // Placing the page has already stored records. They are dropped so that whatever is found
    // below was written by the store under test.
    PMBusClearAllCoeffInfo(nullptr, handle);

    QStringList lines;
    {
        CoutCapture out;
        updateCoeffStore(page);
        lines = out.lines();
    }
    QCOMPARE(lines.filter("VAUX_ExtAttenuator"), printed.isEmpty() ? QStringList() : QStringList{printed});

    float min = 0, max = 0;
    int16_t cMin = 0, cMax = 0, b = 0, m = 0;
    int8_t R = 0;
    char commandName[64] = {0}, storedName[64] = {0};
    // Starts at a value that means failure here, so a status that is never set cannot pass for
    // success.
    int status = -1;
    // The text lengths are given as 63 for buffers of 64 zeroed bytes, which leaves room for the
    // closing zero.
    PMBusGetCoeffInfo(&status, handle, uint8_t(command), &min, &max, &cMin, &cMax, &b, &m, &R, 63, commandName, 63,
                      storedName);
    QCOMPARE(status, 0);
    QCOMPARE(QString::fromLatin1(storedName), name);
    // The tolerance is relative above 1 and absolute below it: 0.037 at 372.47, but 0.0001 for an
    // offset near zero.
    QVERIFY2(qAbs(min - realMin) <= 1e-4 * qMax(1.0, qAbs(realMin)), qPrintable(QString::number(min, 'g', 9)));
    QVERIFY2(qAbs(max - realMax) <= 1e-4 * qMax(1.0, qAbs(realMax)), qPrintable(QString::number(max, 'g', 9)));
    QCOMPARE(int(cMin), codeMin);
    QCOMPARE(int(cMax), codeMax);
    // m is the slope of the conversion. A slope of 0 would give the same result for any code.
    QVERIFY(m != 0);

    // What each chip stores no record for.
    const QList<int> absent = chip == QP7310 ? QList<int>{0x8B, 0x43} : QList<int>{0xE3, 0xE4};
    // The QP7310 has no record for VOUT and its under-voltage limit, nor the QP7320 for the two
    // VAUX limits. Asking for one must fail.
    for (int none : absent) {
        // Reset before each query, so that the error seen belongs to this command and not to the
        // one before.
        status = 0;
        PMBusGetCoeffInfo(&status, handle, uint8_t(none), &min, &max, &cMin, &cMax, &b, &m, &R, 63, commandName, 63,
                          storedName);
        QVERIFY2(status != 0, qPrintable(QString::number(none, 16)));
    }
}

// The QP7310's VAUX divider factor goes to the event log when the coefficients are stored with
// a new one, not on every coefficient store that Rs or VAUX edits run. Placing stores first
// without a divider (factor 1: the design tool has not drawn one yet), then with the designed
// one; from then on a line comes only with an edit that changes the divider.
void TestMonitorRegisters::vauxAttenuatorPrintedWhenItChanges()
{
    const QString prefix = QStringLiteral("VAUX_ExtAttenuator");
    // Works out the line the page should print from the R5 and R6 it shows at the time of the
    // call, so it has to be called after an edit to give the new factor. An R6 of 0 means no
    // divider and avoids the division; 10 and 1 give "VAUX_ExtAttenuator11".
    const auto attenuator = [this, &prefix]() {
        const double r6 = page->doubleSpinBox_r6->value();
        const double k = r6 == 0.0 ? 1.0 : page->doubleSpinBox_r5->value() / r6 + 1.0;
        return prefix + QString::number(k, 'g', 6);
    };
    QStringList printed;
    {
        // The capture starts before the page is built, because both lines are printed while it is
        // being placed.
        CoutCapture out;
        QVERIFY(build(QP7310));
        printed = out.lines().filter(prefix);
    }
    // If the designed factor were 1 as well, the two lines expected next could not be told apart.
    QVERIFY(attenuator() != prefix + "1");
    QCOMPARE(printed, (QStringList{prefix + "1", attenuator()}));

    // Rs edits and a store of the same design leave the divider as it is.
    {
        CoutCapture out;
        // Signals are left on here, unlike in coefficientRecords, so each edit runs the page's own
        // handlers as a user's entry would.
        page->doubleSpinBox_actualRs->setValue(page->doubleSpinBox_actualRs->value() * 2);
        page->doubleSpinBox_actualRs->setValue(page->doubleSpinBox_actualRs->value() / 4);
        updateCoeffStore(page);
        QCOMPARE(out.lines().filter(prefix), QStringList{});
    }

    // A new VAUX maximum needs another divider: one line with its factor.
    QDoubleSpinBox *vaux = page->doubleSpinBox_maxAuxVoltage;
    const QString before = attenuator();
    {
        CoutCapture out;
        // The middle of the range is a valid entry whatever the limits of the box are. The check
        // below makes sure that it really leads to another divider.
        vaux->setValue((vaux->minimum() + vaux->maximum()) / 2);
        printed = out.lines().filter(prefix);
    }
    QVERIFY(attenuator() != before);
    QCOMPARE(printed, QStringList{attenuator()});

    // No divider at all (R6 of 0) is a factor of 1, printed once.
    {
        CoutCapture out;
        // One edit and two more stores of the same factor must still give a single line.
        page->doubleSpinBox_r6->setValue(0.0);
        updateCoeffStore(page);
        updateCoeffStore(page);
        printed = out.lines().filter(prefix);
    }
    QCOMPARE(printed, QStringList{prefix + "1"});
}

void TestMonitorRegisters::limitBoxesLoadWithoutWriting()
{
    QP7310StackedWidget::coeffInfoFirstLoad = true;
    QVERIFY(build(QP7310));
    auto *p = static_cast<QP7310StackedWidget *>(page);
    DockWidgetDeviceConfig *dock = p->deviceConfigDock;
    // Construction ran the program's first load: every value box is let through again.
    QVERIFY(!QP7310StackedWidget::coeffInfoFirstLoad);
    // The first load blocks the value boxes' signals. A box left blocked would ignore the user's
    // later entries, so each limit box is checked, and the over-temperature box by name as well.
    for (QGroupBox *box : dock->findChildren<QGroupBox *>())
        if (auto *limit = dynamic_cast<groupBoxRegisterLimit *>(box))
            QVERIFY2(!limit->doubleSpinBox->signalsBlocked(), qPrintable(box->objectName()));
    QVERIFY(!dock->groupBox_overTemperatureWarning->doubleSpinBox->signalsBlocked());

    // New limits in the chip, then a later load: the boxes show them, nothing is written back.
    // Codes worked by hand: OT_WARN 1000 -> 0.06329114 x 1000 + 9.1772152 = 72.47 C;
    // VIN_UV 1500 -> -0.0824129 + 0.0061365 x 1500 = 9.12 V.
    QVERIFY(sim.ok("SET 0x44 0x51 1000"));
    QVERIFY(sim.ok("SET 0x44 0x58 1500"));
    // A command without a record keeps its box as it is.
    const double overVoltageBefore = dock->groupBox_inputOverVoltageWarning->doubleSpinBox->value();
    // Code 4000 would be about 24.46 V. With its record removed the command cannot be converted,
    // so the box must keep its value and, as checked below, the register is not even read.
    QVERIFY(sim.ok("SET 0x44 0x57 4000"));
    PMBusClearCoeffInfo(nullptr, handle, 0x57);

    QVERIFY(sim.clearLog());
    p->loadCoeffInfo();
    const QStringList log = traffic(sim.transactions());
    // Filling the boxes must not count as user input, which would send the limits back to the
    // chip.
    QCOMPARE(log.filter(QStringLiteral("W ")), QStringList());
    QVERIFY(!log.contains(QStringLiteral("R 0x57")));
    // One temperature code is 0.063 degrees, so 0.1 allows for the rounding of the box and little
    // more.
    QVERIFY2(qAbs(dock->groupBox_overTemperatureWarning->doubleSpinBox->value() - 72.47) < 0.1,
             qPrintable(QString::number(dock->groupBox_overTemperatureWarning->doubleSpinBox->value())));
    QVERIFY2(qAbs(dock->groupBox_inputUnderVoltageWarning->doubleSpinBox->value() - 9.12) < 0.02,
             qPrintable(QString::number(dock->groupBox_inputUnderVoltageWarning->doubleSpinBox->value())));
    QCOMPARE(dock->groupBox_inputOverVoltageWarning->doubleSpinBox->value(), overVoltageBefore);
    QCOMPARE(dock->groupBox_overTemperatureWarning->labelUnits->text(), QString(QChar(0x00B0)) + "C");
}

void TestMonitorRegisters::readBackShowsCrossedVoltageLimits_data()
{
    // The command codes and the box names of one pair of limits, over-voltage first.
    QTest::addColumn<int>("chip");
    QTest::addColumn<int>("overCmd");
    QTest::addColumn<int>("underCmd");
    QTest::addColumn<QString>("overBox");
    QTest::addColumn<QString>("underBox");

    QTest::newRow("QP7310 input") << int(QP7310) << 0x57 << 0x58 << "groupBox_inputOverVoltageWarning"
                                  << "groupBox_inputUnderVoltageWarning";
    QTest::newRow("QP7320 input") << int(QP7320) << 0x57 << 0x58 << "groupBox_inputOverVoltageWarning"
                                  << "groupBox_inputUnderVoltageWarning";
    // Only the QP7310 has this pair; the QP7320 stores no records for 0xE3 and 0xE4.
    QTest::newRow("QP7310 auxiliary") << int(QP7310) << 0xE3 << 0xE4 << "groupBox_auxiliaryOverVoltage"
                                      << "groupBox_auxiliaryUnderVoltage";
}

// The chip may hold its under-voltage warning above its over-voltage warning. Reading the
// settings back shows both as they are; the page's order rule, which raises the over-voltage
// box to a typed under-voltage value, is for the user's entries and writes nothing here.
void TestMonitorRegisters::readBackShowsCrossedVoltageLimits()
{
    QFETCH(int, chip);
    QFETCH(int, overCmd);
    QFETCH(int, underCmd);
    QFETCH(QString, overBox);
    QFETCH(QString, underBox);
    QVERIFY(build(chip));
    const QString setFormat = QStringLiteral("SET 0x%1 0x%2 %3");
    // The over-voltage limit gets the smaller code. On the QP7310's input, 1000 is about 6.05 V
    // and 1500 about 9.12 V, so the limits are crossed.
    QVERIFY(sim.ok(setFormat.arg(address, 0, 16).arg(overCmd, 0, 16).arg(1000).toStdString()));
    QVERIFY(sim.ok(setFormat.arg(address, 0, 16).arg(underCmd, 0, 16).arg(1500).toStdString()));
    QVERIFY(sim.clearLog());
    {
        CoutCapture out;
        if (chip == QP7310)
            static_cast<QP7310StackedWidget *>(page)->readDeviceSettingsFromBoard(1);
        else
            static_cast<QP7320StackedWidget *>(page)->readDeviceSettingsFromBoard(1);
    }
    QCOMPARE(traffic(sim.transactions()).filter(QStringLiteral("W ")), QStringList());

    // What the chip holds, converted by the same records.
    const auto real = [this](int cmd) {
        // Reads the limit through the library, which converts it with the page's stored records.
        // 0xE3 and 0xE4 are manufacturer commands 19 and 20 counted from 0xD0. A failed read gives
        // -1, which is no plausible limit.
        int cleared = 0, status = 0;
        const long double value =
            cmd == 0x57   ? PMBusGetVIN_OV_WARN_LIMIT(&cleared, &status, handle)
            : cmd == 0x58 ? PMBusGetVIN_UV_WARN_LIMIT(&cleared, &status, handle)
            : cmd == 0xE3 ? PMBusGetQP7140_MFR_SPECIFIC_19(&cleared, &status, handle)
                          : PMBusGetQP7140_MFR_SPECIFIC_20(&cleared, &status, handle);
        return status == 0 ? double(value) : -1.0;
    };
    auto *over = page->deviceConfigDock->findChild<groupBoxRegisterLimit *>(overBox);
    auto *under = page->deviceConfigDock->findChild<groupBoxRegisterLimit *>(underBox);
    QVERIFY(over && under);
    const double step = over->doubleSpinBox->singleStep();
    // The limits must lie more than one step apart. Had the order rule raised the over-voltage box
    // to the under-voltage value, the box would then miss the half-step tolerance below.
    QVERIFY(real(underCmd) > real(overCmd) + step);
    // The box rounds to its step, so it can be off by half a step from the converted value.
    QVERIFY2(qAbs(over->doubleSpinBox->value() - real(overCmd)) <= step / 2,
             qPrintable(QString::number(over->doubleSpinBox->value())));
    QVERIFY2(qAbs(under->doubleSpinBox->value() - real(underCmd)) <= step / 2,
             qPrintable(QString::number(under->doubleSpinBox->value())));
    // The hex boxes hold the raw codes, which no rounding touches, so they are compared exactly.
    QCOMPARE(over->hexSpinBox->value(), 1000);
    QCOMPARE(under->hexSpinBox->value(), 1500);
}

void TestMonitorRegisters::editorCommandGroups_data()
{
    QTest::addColumn<int>("chip");
    QTest::addColumn<QList<QVector<quint8>>>("groups");

    // The last group is the chip's second voltage: VAUX with its limits on the QP7310, VOUT
    // on the QP7320.
    const QList<QVector<quint8>> common = {
        {0x4F, 0x51, 0x8D}, {0x57, 0x58, 0x88, 0xDC}, {0xD1, 0xD3, 0xDE}, {0xD2, 0xD4, 0xD5, 0xDF}};
    // In order the shared groups are temperature, input voltage, current and power. 0xDD belongs
    // to the last group on both chips, as the average of VAUX here and of VOUT on the QP7320.
    QTest::newRow("QP7310") << int(QP7310) << (common + QList<QVector<quint8>>{{0xD0, 0xDD, 0xE3, 0xE4}});
    QTest::newRow("QP7320") << int(QP7320) << (common + QList<QVector<quint8>>{{0x43, 0x8B, 0xDD}});
}

void TestMonitorRegisters::editorCommandGroups()
{
    // A command in the wrong group would take another quantity's coefficients in the editor.
    QFETCH(int, chip);
    QFETCH(QList<QVector<quint8>>, groups);
    QVERIFY(build(chip));
    QVERIFY(page->coefficientEditor);
    // Lists are compared element by element, so the order of the groups and of the commands within
    // them counts too.
    QCOMPARE(page->coefficientEditor->associatedCommands, groups);
}

// Supplies a main with a QApplication, which the widgets need. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestMonitorRegisters)
#include "tst_monitor_registers.moc"
