// The design tool of the system monitor pages (QP7310, QP7320): the chip's defaults and the
// first pass of every calculator, the calculators driven through their input boxes, the
// no-load turn-on time against the fault timeout, the fault-timeout label, the current-sense
// range kept alike in the design page, the dock and the coefficient editor with its DEVICE_SETUP
// write, the display options and the input over-power warning limit. Expected values are worked
// out by hand from the design formulas (volts, mA, mOhm, kOhm, nF, ms).
#include "CoeffRecordTexts.h"
#include "Dialog_coefficient.h"
#include "MainWindow.h"
#include "PageBench.h"
#include "ModalAnswerer.h"
#include "graphicsItem.h"
#include "groupBoxRegisterLimit.h"
#include "groupBoxVauxPeakPin.h"
#include "monitor/QP7310StackedWidget.h"
#include "monitor/QP7320StackedWidget.h"
#include "RefusedWriteLines.h"
#include "sim_launcher.h"

#include <PMBusLib.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest>

#include <cmath>
#include <string>

namespace {

enum Chip { QP7310, QP7320 };

using pagetest::ChipOnBus;
const ChipOnBus chips[] = {{"QP7310", 104, 0x44}, {"QP7320", 105, 0x45}};

const uint8_t DEVICE_SETUP = 0xD9;

// "name=value" pairs: a spin box of the page and the value it must show.
typedef QStringList Expected;

} // namespace

class TestMonitorDesign : public QObject, private pagetest::PageBench<hvn_1st_gen_common>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void designToolOpensWithChipDefaults_data();
    void designToolOpensWithChipDefaults();
    void designInputRunsItsCalculators_data();
    void designInputRunsItsCalculators();
    void turnOnTimeSetsFaultTimeout_data();
    void turnOnTimeSetsFaultTimeout();
    void faultTimeoutLabelColour_data();
    void faultTimeoutLabelColour();
    void senseRangeFollowsInAllThreePlaces_data();
    void senseRangeFollowsInAllThreePlaces();
    void designToolRangeFollowsInAllThreePlaces_data();
    void designToolRangeFollowsInAllThreePlaces();
    void failedSetupReadWritesNothing();
    void refusedRangeMovesNoView_data();
    void refusedRangeMovesNoView();
    void displayOptions_data();
    void displayOptions();
    void inputPowerLimitOnlyTheSliderWrites();

private:
    bool build(int chip, bool placed);
    QDoubleSpinBox *box(const QString &name) const;
    void verifyValues(const Expected &expected);
    QList<hvnsim::Transaction> writesTo(uint8_t command);
    QStringList writtenCommands();
    QComboBox *designCombo() const { return page->comboBox_currentLimitThreshold; }
    QComboBox *dockCombo() const { return page->deviceConfigDock->comboBox_currentLimitThreshold_deviceConfig; }
    QComboBox *coefficientCombo() const { return page->coefficientEditor->comboBox_currentLimitThreshold; }
    QStringList rangeViews() const;

};

void TestMonitorDesign::initTestCase()
{
    startSimulator({104, 105}, pagetest::monitorBoard, 0);
}

void TestMonitorDesign::cleanupTestCase()
{
    sim.stop();
}

void TestMonitorDesign::init()
{
    QVERIFY(sim.ok(std::string("BOARD ") + pagetest::monitorBoard));
    QVERIFY(sim.command("CLEAR").compare(0, 2, "OK") == 0);
    openWindow();
}

void TestMonitorDesign::cleanup()
{
    closeBench();
}

// A placed page is built on an open slot of its chip; the design tool alone on the adapter
// without a bus, after which the shell sets it up with the chip's name.
bool TestMonitorDesign::build(int chip, bool placed)
{
    const ChipOnBus &c = chips[chip];
    if (!useSlot(handle >= 0 ? handle : pagetest::openSlot(placed, c.port, c.address), QString::fromLatin1(c.model),
                 placed, c.address))
        return false;
    page = construct();
    if (!placed)
        page->initDesignTool(record.model);
    return true;
}

QDoubleSpinBox *TestMonitorDesign::box(const QString &name) const
{
    QDoubleSpinBox *found = page->findChild<QDoubleSpinBox *>(name);
    if (!found)
        found = page->deviceConfigDock->findChild<QDoubleSpinBox *>(name);
    return found;
}

void TestMonitorDesign::verifyValues(const Expected &expected)
{
    for (const QString &pair : expected) {
        const QString name = pair.section('=', 0, 0);
        const double value = pair.section('=', 1).toDouble();
        QDoubleSpinBox *b = box(name);
        QVERIFY2(b, qPrintable(name));
        // The boxes hold values rounded to their decimals; compare to well below one step.
        const double tolerance = 0.4 * std::pow(10.0, -b->decimals());
        QVERIFY2(std::fabs(b->value() - value) <= tolerance,
                 qPrintable(QStringLiteral("%1 is %2, expected %3").arg(name).arg(b->value(), 0, 'g', 10).arg(value)));
    }
}

QList<hvnsim::Transaction> TestMonitorDesign::writesTo(uint8_t command)
{
    QList<hvnsim::Transaction> out;
    for (const hvnsim::Transaction &t : sim.transactions())
        if (!t.read && !t.written.empty() && t.written[0] == command)
            out << t;
    return out;
}

// Command codes of every write since the log was last cleared.
QStringList TestMonitorDesign::writtenCommands()
{
    QStringList out;
    for (const hvnsim::Transaction &t : sim.transactions())
        if (!t.read || t.written.size() != 1)
            out << QString::number(t.written.empty() ? -1 : t.written[0], 16).rightJustified(2, '0');
    return out;
}

// The design tool alone, right after the shell set it up: ranges, defaults, captions and the
// first pass of every calculator. No "Std. 1% Resistors": the raw formula values.
void TestMonitorDesign::designToolOpensWithChipDefaults_data()
{
    QTest::addColumn<int>("chip");
    QTest::addColumn<QList<double>>("vinRange");  // minimum, maximum
    QTest::addColumn<double>("pgdHysteresisMaximum");
    QTest::addColumn<QString>("auxToolTip");
    QTest::addColumn<Expected>("expected");

    // QP7310: R2 = 10 x 1.19898 / (3 - 1.19898) = 6.657; R4 = 50 x 1.16 / (15.2 - 1.16) = 4.131;
    // RFB2 = 22.5 x 1.19898 / (10.8 - 1.19898) = 2.810. RS = 30 mV / 7.5 A = 4 mOhm;
    // RPWR = floor(100 x 4 x 1.71 x 50 / 1.24 / 10) / 100 = 27.58; power limits 40.32, 30.64,
    // 49.999. Turn-on time 144 x 660 x 0.5 / 30.6 / 1000 + 30.6 x 330 / 7.5^2 / 1000 = 1.7325 ms,
    // above the form's 0 ms timeout: timeout 1.7325 + 0.0943 = 1.83 ms, CT = 97.0 nF, which
    // gives back 1.83 ms; restart 97 x 2.3 / 1000 = 0.223 s.
    QTest::newRow("QP7310") << int(QP7310) << QList<double>{3, 17} << 9.0 << "Min: >=1, Max: <=16"
                            << Expected{"doubleSpinBox_inputVoltage=12", "doubleSpinBox_uvloThreshold=3",
                                        "doubleSpinBox_uvloHysteresis=0.23", "doubleSpinBox_ovloThreshold=15.2",
                                        "doubleSpinBox_ovloHysteresis=1.15", "doubleSpinBox_pgdThreshold=10.8",
                                        "doubleSpinBox_pgdHysteresis=0.54", "doubleSpinBox_pgdPullupVoltage=5",
                                        "doubleSpinBox_maxAuxVoltage=16", "doubleSpinBox_maxLoadCurrent=7.5",
                                        "doubleSpinBox_outputLoadCap=660", "doubleSpinBox_fetRdson=1.2",
                                        "doubleSpinBox_r1=10", "doubleSpinBox_r2=6.66", "doubleSpinBox_r3=50",
                                        "doubleSpinBox_r4=4.13", "doubleSpinBox_rfb1=22.5", "doubleSpinBox_rfb2=2.81",
                                        "doubleSpinBox_rpg=10", "doubleSpinBox_r6=10", "doubleSpinBox_r5=150",
                                        "doubleSpinBox_actualRs=4", "doubleSpinBox_rs=4", "doubleSpinBox_rpwr=27.58",
                                        "doubleSpinBox_minCurrentLimit=7.5", "doubleSpinBox_typCurrentLimit=7.5",
                                        "doubleSpinBox_maxCurrentLimit=7.5", "doubleSpinBox_typPowerLimit=40.3",
                                        "doubleSpinBox_minPowerLimit=30.6", "doubleSpinBox_maxPowerLimit=50.0",
                                        "doubleSpinBox_rsPower=0.23", "doubleSpinBox_fetPower=0.07",
                                        "doubleSpinBox_noLoadTurnOnTime=1.732", "doubleSpinBox_faultTimeoutPeriod=1.83",
                                        "doubleSpinBox_ct=97", "doubleSpinBox_restartTime=0.223"};
    // QP7320: R1 = 0.23 / 2e-5 / 1000 = 11.5; R2 = 11.5 x 1.19898 / (9 - 1.19898) = 1.767;
    // R3 = 1.15 / 0.021 = 54.76; R4 = 54.76 x 2.46 / (48 - 2.46) = 2.958 (OVLO clamped to 48);
    // RFB1 = 27, RFB2 = 27 x 1.19898 / 9.60102 = 3.372; R5 = 10 x (90 - 3) / 3 = 290. Turn-on
    // time at 48 V: 2304 x 330 / 30.6 / 1000 + 0.1795 = 25.027 ms; timeout 25.12 ms, CT 1331.4.
    QTest::newRow("QP7320") << int(QP7320) << QList<double>{9, 80} << 39.0 << "Min: >=3, Max: <=90"
                            << Expected{"doubleSpinBox_inputVoltage=48", "doubleSpinBox_uvloThreshold=9",
                                        "doubleSpinBox_ovloThreshold=48", "doubleSpinBox_pgdThreshold=10.8",
                                        "doubleSpinBox_maxAuxVoltage=90", "doubleSpinBox_r1=11.5",
                                        "doubleSpinBox_r2=1.77", "doubleSpinBox_r3=54.76", "doubleSpinBox_r4=2.96",
                                        "doubleSpinBox_rfb1=27", "doubleSpinBox_rfb2=3.37", "doubleSpinBox_r6=10",
                                        "doubleSpinBox_r5=290", "doubleSpinBox_rs=4", "doubleSpinBox_rpwr=27.58",
                                        "doubleSpinBox_typCurrentLimit=7.5", "doubleSpinBox_minPowerLimit=30.6",
                                        "doubleSpinBox_noLoadTurnOnTime=25.027",
                                        "doubleSpinBox_faultTimeoutPeriod=25.12", "doubleSpinBox_ct=1331.4"};
}

void TestMonitorDesign::designToolOpensWithChipDefaults()
{
    QFETCH(int, chip);
    QFETCH(QList<double>, vinRange);
    QFETCH(double, pgdHysteresisMaximum);
    QFETCH(QString, auxToolTip);
    QFETCH(Expected, expected);
    QVERIFY(build(chip, false));

    QCOMPARE(page->doubleSpinBox_inputVoltage->minimum(), vinRange[0]);
    QCOMPARE(page->doubleSpinBox_inputVoltage->maximum(), vinRange[1]);
    QCOMPARE(page->doubleSpinBox_pgdHysteresis->maximum(), pgdHysteresisMaximum);
    QCOMPARE(page->doubleSpinBox_maxAuxVoltage->toolTip(), auxToolTip);
    QCOMPARE(page->registerPageTimer.interval(), 100);
    QCOMPARE(page->groupBox_step1->title(), QStringLiteral("General Inputs"));
    QCOMPARE(page->groupBox_step2->title(), QStringLiteral("Current Sense Resistor"));
    QCOMPARE(page->groupBox_step6->title(), QStringLiteral("Communications"));
    QCOMPARE(page->label_r5->text(), QStringLiteral("R1"));
    QCOMPARE(page->label_r6->text(), QStringLiteral("R2"));
    // One step of the fault timeout is 10 nF of timer capacitor.
    QCOMPARE(page->doubleSpinBox_faultTimeoutPeriod->singleStep(), 0.01 / double(0.053f));
    const QStringList items = chip == QP7310 ? QStringList{"30", "60"} : QStringList{"27", "54.4", "Pin Cfg. 27",
                                                                                    "Pin Cfg. 54.4"};
    for (QComboBox *combo : {designCombo(), dockCombo()}) {
        QCOMPARE(combo->count(), items.size());
        for (int i = 0; i < items.size(); ++i)
            QCOMPARE(combo->itemText(i), items[i]);
    }
    verifyValues(expected);
    // The turn-on time fits the fault timeout the capacitor gives.
    QCOMPARE(page->label_faultTimeoutPeriod->palette().color(QPalette::WindowText), QColor(0, 0, 0));
}

// One design input changed as the user would; its slot runs the calculators that depend on it
// (and, through the boxes they write, the further ones), and only those.
void TestMonitorDesign::designInputRunsItsCalculators_data()
{
    QTest::addColumn<int>("chip");
    QTest::addColumn<QString>("input");  // spin box, check box (1/0) or combo box (index)
    QTest::addColumn<double>("value");
    QTest::addColumn<Expected>("expected");

    QTest::newRow("VAUX within full scale needs no divider")
        << int(QP7310) << "doubleSpinBox_maxAuxVoltage" << 1.0
        << Expected{"doubleSpinBox_r6=10000", "doubleSpinBox_r5=0"};
    QTest::newRow("QP7320 VAUX 30 V") << int(QP7320) << "doubleSpinBox_maxAuxVoltage" << 30.0
                                      << Expected{"doubleSpinBox_r6=10", "doubleSpinBox_r5=90"};
    // 30 mV / 5 A = 6 mOhm; the limits 30 / 6 = 5 A; RS loss 5^2 x 6 / 1000 = 0.15 W.
    QTest::newRow("load current proposes RS")
        << int(QP7310) << "doubleSpinBox_maxLoadCurrent" << 5.0
        << Expected{"doubleSpinBox_actualRs=6", "doubleSpinBox_rs=6", "doubleSpinBox_minCurrentLimit=5",
                    "doubleSpinBox_typCurrentLimit=5", "doubleSpinBox_maxCurrentLimit=5", "doubleSpinBox_rsPower=0.15"};
    // The upper range: 60 mV / 7.5 A = 8 mOhm and again 7.5 A; RPWR = floor(2758.06 x 2) / 100.
    QTest::newRow("upper sense range") << int(QP7310) << "comboBox_currentLimitThreshold" << 1.0
                                       << Expected{"doubleSpinBox_actualRs=8", "doubleSpinBox_rs=8",
                                                   "doubleSpinBox_maxCurrentLimit=7.5", "doubleSpinBox_rpwr=55.16",
                                                   "doubleSpinBox_rsPower=0.45"};
    // E96: 4 mOhm becomes 4.02; 150 kOhm is a series value.
    QTest::newRow("standard resistors") << int(QP7310) << "checkBoxStandard1PercentResistors" << 1.0
                                        << Expected{"doubleSpinBox_rs=4.02", "doubleSpinBox_r5=150",
                                                    "doubleSpinBox_actualRs=4"};
    // R2 = 10 x 1.19898 / (6 - 1.19898) = 2.497.
    QTest::newRow("UVLO threshold") << int(QP7310) << "doubleSpinBox_uvloThreshold" << 6.0
                                    << Expected{"doubleSpinBox_r2=2.50", "doubleSpinBox_r1=10"};
    // R1 = 0.46 / 2.3e-5 / 1000 = 20; R2 = 20 x 1.19898 / 1.80102 = 13.31.
    QTest::newRow("UVLO hysteresis") << int(QP7310) << "doubleSpinBox_uvloHysteresis" << 0.46
                                     << Expected{"doubleSpinBox_r1=20", "doubleSpinBox_r2=13.31"};
    // R4 = 50 x 1.16 / (12 - 1.16) = 5.35.
    QTest::newRow("OVLO threshold") << int(QP7310) << "doubleSpinBox_ovloThreshold" << 12.0
                                    << Expected{"doubleSpinBox_r4=5.35"};
    // R3 = 2.3 / 0.023 = 100; R4 is left as it was.
    QTest::newRow("OVLO hysteresis") << int(QP7310) << "doubleSpinBox_ovloHysteresis" << 2.3
                                     << Expected{"doubleSpinBox_r3=100", "doubleSpinBox_r4=4.13"};
    // RFB1 = 1 / 2.4e-5 / 1000 = 41.67; RFB2 = 41.67 x 1.19898 / 9.60102 = 5.204.
    QTest::newRow("power-good hysteresis") << int(QP7310) << "doubleSpinBox_pgdHysteresis" << 1.0
                                           << Expected{"doubleSpinBox_rfb1=41.67", "doubleSpinBox_rfb2=5.20"};
    // RFB2 = 22.5 x 1.19898 / (6 - 1.19898) = 5.619.
    QTest::newRow("power-good threshold") << int(QP7310) << "doubleSpinBox_pgdThreshold" << 6.0
                                          << Expected{"doubleSpinBox_rfb2=5.62"};
    // 1 ms gives 52.99999937 nF, kept as 53.0, which gives back 1.00 ms; restart
    // 53 x 2.3 / 1000 = 0.1219 s, insertion 53 x 312.5 / 1000 = 16.5625 ms.
    QTest::newRow("fault timeout") << int(QP7310) << "doubleSpinBox_faultTimeoutPeriod" << 1.0
                                   << Expected{"doubleSpinBox_ct=53", "doubleSpinBox_faultTimeoutPeriod=1",
                                               "doubleSpinBox_restartTime=0.122"};
    // 225 x 330 / 30.6 / 1000 + 0.1795 = 2.606 ms, beyond 1.83 ms: timeout 2.606 + 0.0943 =
    // 2.70 ms, CT 143.1 nF.
    QTest::newRow("input voltage") << int(QP7310) << "doubleSpinBox_inputVoltage" << 15.0
                                   << Expected{"doubleSpinBox_noLoadTurnOnTime=2.606",
                                               "doubleSpinBox_faultTimeoutPeriod=2.70", "doubleSpinBox_ct=143.1"};
}

void TestMonitorDesign::designInputRunsItsCalculators()
{
    QFETCH(int, chip);
    QFETCH(QString, input);
    QFETCH(double, value);
    QFETCH(Expected, expected);
    QVERIFY(build(chip, false));

    if (QDoubleSpinBox *spin = page->findChild<QDoubleSpinBox *>(input))
        spin->setValue(value);
    else if (QCheckBox *check = page->findChild<QCheckBox *>(input))
        check->setChecked(value != 0.0);
    else if (QComboBox *combo = page->findChild<QComboBox *>(input))
        combo->setCurrentIndex(int(value));
    else
        QFAIL(qPrintable(input));
    verifyValues(expected);
}

// The no-load turn-on time at C = 660 uF, 12 V, Pmin 10 W and Imin 7.5 A is
// 4.752 + 0.0587 = 4.8107 ms. A longer time moves the fault timeout to 4.8107 + 0.0943 = 4.91
// ms (CT 260.2 nF); the QP7320 always does so. Without a current limit there is no time.
void TestMonitorDesign::turnOnTimeSetsFaultTimeout_data()
{
    QTest::addColumn<int>("chip");
    QTest::addColumn<double>("timeout");
    QTest::addColumn<double>("minCurrent");
    QTest::addColumn<Expected>("expected");
    QTest::newRow("QP7310 too short") << int(QP7310) << 4.0 << 7.5
                                      << Expected{"doubleSpinBox_noLoadTurnOnTime=4.811",
                                                  "doubleSpinBox_faultTimeoutPeriod=4.91", "doubleSpinBox_ct=260.2"};
    QTest::newRow("QP7310 long enough") << int(QP7310) << 10.0 << 7.5
                                        << Expected{"doubleSpinBox_noLoadTurnOnTime=4.811",
                                                    "doubleSpinBox_faultTimeoutPeriod=10", "doubleSpinBox_ct=530"};
    QTest::newRow("QP7320 always") << int(QP7320) << 10.0 << 7.5
                                   << Expected{"doubleSpinBox_noLoadTurnOnTime=4.811",
                                               "doubleSpinBox_faultTimeoutPeriod=4.91", "doubleSpinBox_ct=260.2"};
    QTest::newRow("no current limit") << int(QP7320) << 10.0 << 0.0
                                      << Expected{"doubleSpinBox_noLoadTurnOnTime=1e9",
                                                  "doubleSpinBox_faultTimeoutPeriod=10", "doubleSpinBox_ct=530"};
}

void TestMonitorDesign::turnOnTimeSetsFaultTimeout()
{
    QFETCH(int, chip);
    QFETCH(double, timeout);
    QFETCH(double, minCurrent);
    QFETCH(Expected, expected);
    QVERIFY(build(chip, false));

    page->doubleSpinBox_inputVoltage->setValue(12.0);
    page->doubleSpinBox_outputLoadCap->setValue(660.0);
    page->doubleSpinBox_minPowerLimit->setValue(10.0);
    page->doubleSpinBox_minCurrentLimit->setValue(minCurrent);
    page->doubleSpinBox_faultTimeoutPeriod->setValue(timeout);
    if (chip == QP7310)
        static_cast<QP7310StackedWidget *>(page)->updateNoLoadTurnOnTime();
    else
        static_cast<QP7320StackedWidget *>(page)->updateNoLoadTurnOnTime();
    verifyValues(expected);
}

// Red when the turn-on time reaches the fault timeout that CT gives with the chip's factor in
// single precision: 53.0 nF gives 1.0000000118 ms, so 1.000 ms still fits.
void TestMonitorDesign::faultTimeoutLabelColour_data()
{
    QTest::addColumn<double>("ct");
    QTest::addColumn<double>("turnOn");
    QTest::addColumn<bool>("red");
    QTest::newRow("just fits") << 53.0 << 1.000 << false;
    QTest::newRow("reaches it") << 53.0 << 1.001 << true;
    QTest::newRow("well beyond") << 260.2 << 25.0 << true;
    QTest::newRow("no time") << 260.2 << 0.0 << false;
}

void TestMonitorDesign::faultTimeoutLabelColour()
{
    QFETCH(double, ct);
    QFETCH(double, turnOn);
    QFETCH(bool, red);
    QVERIFY(build(QP7310, false));
    const QString before = page->label_faultTimeoutPeriod->text();
    page->doubleSpinBox_ct->setValue(ct);
    page->doubleSpinBox_noLoadTurnOnTime->setValue(turnOn);
    page->checkDesignValues();
    const QPalette palette = page->label_faultTimeoutPeriod->palette();
    const QColor expected = red ? QColor(255, 0, 0) : QColor(0, 0, 0);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        QCOMPARE(palette.color(group, QPalette::WindowText), expected);
    QCOMPARE(page->label_faultTimeoutPeriod->text(), before);
}

// On a placed page a new sense range in any of the three combos brings the other two along,
// relabels both circuit-breaker combos and writes DEVICE_SETUP once: the range bits from the
// choice, bits 0 to 3 and the retry field as the device held them. RS stays the board's (4 mOhm
// on both boards), whatever range the device held when the page was placed. The peak and the
// black box recorded before turn unknown when the range changes, not when only the bits do.
void TestMonitorDesign::senseRangeFollowsInAllThreePlaces_data()
{
    QTest::addColumn<int>("chip");
    QTest::addColumn<int>("startByte");   // DEVICE_SETUP before the page is placed
    QTest::addColumn<int>("startIndex");  // the item that shows it
    QTest::addColumn<QString>("driven");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("writtenByte");
    QTest::addColumn<QStringList>("breakerTexts");
    QTest::addColumn<bool>("rangeChanged");

    const QStringList lower{"45", "90", "Pin Cfg. 45", "Pin Cfg. 90"};
    const QStringList upper{"83", "166", "Pin Cfg. 83", "Pin Cfg. 166"};
    // 0x6D: bits 0, 2, 3 set, range bit 4 clear, retry field 3.
    QTest::newRow("QP7310 design page to 60") << int(QP7310) << 0x6D << 0 << "design" << 1 << 0x7D << upper << true;
    QTest::newRow("QP7310 dock to 60") << int(QP7310) << 0x6D << 0 << "dock" << 1 << 0x7D << upper << true;
    QTest::newRow("QP7310 coefficient editor to 60")
        << int(QP7310) << 0x6D << 0 << "coefficient" << 1 << 0x7D << upper << true;
    QTest::newRow("QP7310 dock back to 30") << int(QP7310) << 0x72 << 1 << "dock" << 0 << 0x62 << lower << true;
    // QP7320: bit 2 is set for the register-set ranges (items 0 and 1), bit 4 for every item
    // but the first. With bit 2 clear the board's pin sets the range (bit 4 says nothing of it),
    // shown as the lower range's pin item.
    QTest::newRow("QP7320 54.4") << int(QP7320) << 0x69 << 2 << "design" << 1 << 0x7D << upper << true;
    QTest::newRow("QP7320 Pin Cfg. 27") << int(QP7320) << 0x6D << 0 << "dock" << 2 << 0x79 << lower << false;
    QTest::newRow("QP7320 Pin Cfg. 54.4")
        << int(QP7320) << 0x6D << 0 << "coefficient" << 3 << 0x79 << upper << true;
    QTest::newRow("QP7320 back to 27") << int(QP7320) << 0x78 << 2 << "dock" << 0 << 0x6C << lower << false;
}

void TestMonitorDesign::senseRangeFollowsInAllThreePlaces()
{
    QFETCH(int, chip);
    QFETCH(int, startByte);
    QFETCH(int, startIndex);
    QFETCH(QString, driven);
    QFETCH(int, index);
    QFETCH(int, writtenByte);
    QFETCH(QStringList, breakerTexts);
    QFETCH(bool, rangeChanged);
    const double actualRs = 4.0;

    const ChipOnBus &c = chips[chip];
    handle = PMBusOpen(nullptr, 2, PMBusHostAdapter_VIRTUAL, c.port, 400000, uint8_t(c.address));
    QVERIFY(handle >= 0);
    int status = -1;
    PMBusSetQP7140_DEVICE_SETUP_Fields(&status, nullptr, handle, startByte & 1, (startByte >> 1) & 1,
                                       (startByte >> 2) & 1, (startByte >> 3) & 1, (startByte >> 4) & 1,
                                       (startByte >> 5) & 7);
    QCOMPARE(status, 0);
    QCOMPARE(int(PMBusGetQP7140_DEVICE_SETUP_Fields(nullptr, nullptr, handle, nullptr, nullptr, nullptr, nullptr,
                                                     nullptr, nullptr)),
             startByte);
    QVERIFY(sim.clearLog());
    QVERIFY(build(chip, true));
    // Placing reads the device's settings and writes nothing.
    QCOMPARE(writtenCommands(), QStringList{});
    QCOMPARE(dockCombo()->currentIndex(), startIndex);
    QCOMPARE(designCombo()->currentIndex(), startIndex);
    QCOMPARE(page->doubleSpinBox_actualRs->value(), actualRs);
    // Both breaker boxes offer the held range's thresholds from the start (the even items are
    // the lower range on both chips).
    const QStringList heldTexts = startIndex % 2 == 0 ? QStringList{"45", "90", "Pin Cfg. 45", "Pin Cfg. 90"}
                                                      : QStringList{"83", "166", "Pin Cfg. 83", "Pin Cfg. 166"};
    for (QComboBox *breaker : {page->comboBox_circuitBreakerThreshold,
                               page->deviceConfigDock->comboBox_circuitBreakerThreshold_deviceConfig})
        for (int i = 0; i < heldTexts.size(); ++i)
            QCOMPARE(breaker->itemText(i), heldTexts[i]);

    QVERIFY(sim.clearLog());
    QComboBox *combo = driven == "design" ? designCombo() : driven == "dock" ? dockCombo() : coefficientCombo();
    pagetest::CoutCapture out;
    combo->setCurrentIndex(index);
    const QString log = QString::fromStdString(out.text());

    QCOMPARE(designCombo()->currentIndex(), index);
    QCOMPARE(dockCombo()->currentIndex(), index);
    QCOMPARE(coefficientCombo()->currentIndex(), index);
    QCOMPARE(page->doubleSpinBox_actualRs->value(), actualRs);
    for (QComboBox *breaker : {page->comboBox_circuitBreakerThreshold,
                               page->deviceConfigDock->comboBox_circuitBreakerThreshold_deviceConfig})
        for (int i = 0; i < breakerTexts.size(); ++i)
            QCOMPARE(breaker->itemText(i), breakerTexts[i]);

    const QList<hvnsim::Transaction> written = writesTo(DEVICE_SETUP);
    QCOMPARE(written.size(), 1);
    QCOMPARE(written[0].written.size(), size_t(2));
    QCOMPARE(int(written[0].written[1]), writtenByte);
    QCOMPARE(writtenCommands(), QStringList{"d9"});
    if (chip == QP7320)
        QCOMPARE(static_cast<QP7320StackedWidget *>(page)->rangeItem->data(graphicsItem::StateKey).toInt(), index % 2 + 1);

    // The peak the chip recorded in the old range is in no scale the page knows: the event log
    // says so once, and the register page shows it as unknown rather than decoding its code
    // in the new range. Nothing is cleared for the user. In the same range it is still a value.
    QCOMPARE(log.count(QStringLiteral("changed the scale of the chip's current and power readings")),
             rangeChanged ? 1 : 0);
    QDoubleSpinBox *peak = page->groupBox_registerPage_immediateTelemetry_2->doubleSpinBox_PEAK_PIN;
    page->groupBox_registerPage_immediateTelemetry_2->setChecked(true);
    QVERIFY(QMetaObject::invokeMethod(page, "registerPageUpdateTelemetry"));
    QCOMPARE(peak->text() == QStringLiteral("-----"), rangeChanged);
    QCOMPARE(writtenCommands(), QStringList{"d9"});
}

void TestMonitorDesign::designToolRangeFollowsInAllThreePlaces_data()
{
    QTest::addColumn<QString>("driven");
    QTest::newRow("design page") << "design";
    QTest::newRow("dock") << "dock";
    QTest::newRow("coefficient editor") << "coefficient";
}

// Without a device a choice in any of the three places moves the other two and relabels both
// breaker boxes, as on a placed device: the Rs proposal and the current limits come from one
// table. Nothing is written.
void TestMonitorDesign::designToolRangeFollowsInAllThreePlaces()
{
    QFETCH(QString, driven);
    QVERIFY(build(QP7310, false));
    QComboBox *dockBreaker = page->deviceConfigDock->comboBox_circuitBreakerThreshold_deviceConfig;
    QCOMPARE(designCombo()->currentIndex(), 0);
    QVERIFY(sim.clearLog());

    QComboBox *combo = driven == "design" ? designCombo() : driven == "dock" ? dockCombo() : coefficientCombo();
    combo->setCurrentIndex(1);

    QCOMPARE(designCombo()->currentIndex(), 1);
    QCOMPARE(dockCombo()->currentIndex(), 1);
    QCOMPARE(coefficientCombo()->currentIndex(), 1);
    QCOMPARE(page->comboBox_circuitBreakerThreshold->itemText(0), QStringLiteral("83"));
    QCOMPARE(dockBreaker->itemText(0), QStringLiteral("83"));
    QCOMPARE(page->doubleSpinBox_actualRs->value(), 8.0);
    // The upper range's 60 mV over the standard Rs the proposal gives.
    const double limit = 60.0 / page->doubleSpinBox_rs->value();
    QVERIFY2(qAbs(page->doubleSpinBox_typCurrentLimit->value() - limit) < 0.06,
             qPrintable(QString::number(page->doubleSpinBox_typCurrentLimit->value())));
    QCOMPARE(writtenCommands(), QStringList{});
}

// DEVICE_SETUP is written from the bits the device gave; when it gave none, a byte made up of
// zeros would change settings nobody chose, so nothing is written. The choice did not reach the
// chip: the combos show the chip's setting again, and the design keeps computing with it.
void TestMonitorDesign::failedSetupReadWritesNothing()
{
    QVERIFY(build(QP7310, true));
    QCOMPARE(dockCombo()->currentIndex(), 0);
    QVERIFY(sim.clearLog());
    QVERIFY(sim.inject("nack_cmd addr=0x44 cmd=0xD9 count=1"));
    w->textBrowser_log->clear();

    dockCombo()->setCurrentIndex(1);

    QCOMPARE(dockCombo()->currentIndex(), 0);
    QCOMPARE(designCombo()->currentIndex(), 0);
    QCOMPARE(coefficientCombo()->currentIndex(), 0);
    QCOMPARE(writesTo(DEVICE_SETUP).size(), 0);
    // The user learns that the choice did not reach the chip.
    QTRY_VERIFY2(w->textBrowser_log->toPlainText().contains("! Device operation failed."),
                 qPrintable(w->textBrowser_log->toPlainText()));
    QVERIFY2(w->textBrowser_log->toPlainText().contains(refusedwrite::notSent("DEVICE_SETUP")),
             qPrintable(w->textBrowser_log->toPlainText()));

    // The next choice reads and writes as usual.
    dockCombo()->setCurrentIndex(1);
    QCOMPARE(writesTo(DEVICE_SETUP).size(), 1);
    QCOMPARE(designCombo()->currentIndex(), 1);
}

// What the dock, the design tool and the coefficient editor make of the sense range: the
// choices with the breaker items, the range drawn on the QP7320's diagram, the current limits
// and the coefficient records the design gave.
QStringList TestMonitorDesign::rangeViews() const
{
    QStringList views;
    for (QComboBox *combo : {designCombo(), dockCombo(), coefficientCombo(), page->comboBox_circuitBreakerThreshold,
                             page->deviceConfigDock->comboBox_circuitBreakerThreshold_deviceConfig}) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        views << QStringLiteral("%1 %2 of %3").arg(combo->objectName()).arg(combo->currentIndex()).arg(items.join('|'));
    }
    if (auto *qp7320 = qobject_cast<QP7320StackedWidget *>(page))
        views << QStringLiteral("range drawn %1").arg(qp7320->rangeItem->data(graphicsItem::StateKey).toInt());
    for (QDoubleSpinBox *box : {page->doubleSpinBox_minCurrentLimit, page->doubleSpinBox_typCurrentLimit,
                                page->doubleSpinBox_maxCurrentLimit, page->doubleSpinBox_actualRs})
        views << box->objectName() + QLatin1Char(' ') + QString::number(box->value());
    return views + coeffRecordTexts(page->deviceHandle);
}

void TestMonitorDesign::refusedRangeMovesNoView_data()
{
    QTest::addColumn<int>("chip");
    QTest::addColumn<QString>("driven");
    for (int chip : {int(QP7310), int(QP7320)})
        for (const char *driven : {"design", "dock", "coefficient"})
            QTest::addRow("%s, %s", chips[chip].model, driven) << chip << QString(driven);
}

// A sense range the chip refuses, chosen in any of the three places, reaches none of the
// others: every view stays on the range the chip holds, and the design keeps computing with it.
void TestMonitorDesign::refusedRangeMovesNoView()
{
    QFETCH(int, chip);
    QFETCH(QString, driven);
    QVERIFY(build(chip, true));
    QComboBox *combo = driven == "design" ? designCombo() : driven == "dock" ? dockCombo() : coefficientCombo();
    const int index = (combo->currentIndex() + 1) % combo->count();
    QCoreApplication::processEvents();
    const QStringList before = rangeViews();
    QVERIFY(sim.inject(QStringLiteral("nack_data addr=0x%1 cmd=0xD9 count=-1")
                           .arg(chips[chip].address, 0, 16)
                           .toStdString()));

    pagetest::CoutCapture out;
    combo->setCurrentIndex(index);
    QCoreApplication::processEvents();

    QVERIFY(QString::fromStdString(out.text()).contains(refusedwrite::chipRefusedStart("DEVICE_SETUP")));
    QCOMPARE(rangeViews(), before);
}

// The dialog offers the chip's own read-outs and lamps, ticked as they are shown; OK applies
// the ticks (a lamp with its caption and line), Cancel changes nothing.
void TestMonitorDesign::displayOptions_data()
{
    QTest::addColumn<int>("chip");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QStringList>("notOffered");
    const QStringList common{"checkBox_vin", "checkBox_iin", "checkBox_pin", "checkBox_peakPin",
                             "checkBox_temperature", "checkBox_ov", "checkBox_uv", "checkBox_smba",
                             "checkBox_oc", "checkBox_op", "checkBox_ot"};
    const QStringList neither{"checkBox_ein", "checkBox_vaux1", "checkBox_vshunt", "checkBox_voutMax",
                              "checkBox_voutMin", "checkBox_ff", "checkBox_pgd", "checkBox_lo"};
    const QStringList qp7310 = common + QStringList{"checkBox_vaux", "checkBox_aux_uv", "checkBox_aux_ov"};
    const QStringList qp7320 = common + QStringList{"checkBox_vout", "checkBox_uv_2"};
    const QStringList not7310 = neither + QStringList{"checkBox_vout", "checkBox_uv_2"};
    const QStringList not7320 = neither + QStringList{"checkBox_vaux", "checkBox_aux_uv", "checkBox_aux_ov"};
    QTest::newRow("QP7310 OK") << int(QP7310) << true << qp7310 << not7310;
    QTest::newRow("QP7310 Cancel") << int(QP7310) << false << qp7310 << not7310;
    QTest::newRow("QP7320 OK") << int(QP7320) << true << qp7320 << not7320;
}

void TestMonitorDesign::displayOptions()
{
    QFETCH(int, chip);
    QFETCH(bool, accept);
    QFETCH(QStringList, offered);
    QFETCH(QStringList, notOffered);
    QVERIFY(build(chip, true));
    // The shell shows the page it placed, and the splitter that holds it.
    w->centralWidgetSplitter->show();
    page->show();
    page->gotoSystemBlockView();
    QVERIFY(page->toolButton_smba->isVisible());

    const QList<QWidget *> others{page->label_vin, page->label_iin, page->toolButton_ov, page->label_ov,
                                  page->toolButton_ot, page->label_vout, page->toolButton_pgd, page->label_pgd};
    QList<bool> shownBefore;
    for (QWidget *widget : others)
        shownBefore << widget->isVisible();

    QStringList shown, hidden;
    bool sawDialog = false;
    ModalAnswerer answerer;
    answerer.inspect = [&](QWidget *modal) {
        auto *dialog = qobject_cast<QDialog *>(modal);
        if (!dialog)
            return false;
        sawDialog = true;
        for (QCheckBox *box : dialog->findChildren<QCheckBox *>())
            (box->isHidden() ? hidden : shown) << box->objectName();
        dialog->findChild<QCheckBox *>(QStringLiteral("checkBox_smba"))->setChecked(false);
        accept ? dialog->accept() : dialog->reject();
        return true;
    };
    QVERIFY(QMetaObject::invokeMethod(page, "showDisplayOptions", Qt::DirectConnection));
    QVERIFY(sawDialog);

    for (const QString &name : offered)
        QVERIFY2(shown.contains(name), qPrintable(name));
    for (const QString &name : notOffered)
        QVERIFY2(hidden.contains(name), qPrintable(name));
    for (QWidget *widget : {static_cast<QWidget *>(page->toolButton_smba), static_cast<QWidget *>(page->label_smba),
                            static_cast<QWidget *>(page->line_SMBA)})
        QCOMPARE(widget->isVisible(), !accept);
    for (int i = 0; i < others.size(); ++i)
        QVERIFY2(others[i]->isVisible() == shownBefore[i], qPrintable(others[i]->objectName()));
}

// The slider position p stands for p steps above the coefficient record's real minimum; only
// the slider writes MFR_PIN_OP_WARN_LIMIT (and logs it). A typed value that keeps the slider
// where it is writes nothing and is not snapped.
void TestMonitorDesign::inputPowerLimitOnlyTheSliderWrites()
{
    QVERIFY(build(QP7310, true));
    // Half a watt a code, the box's step below.
    PMBusSetCoeffInfo(nullptr, handle, 0xD4, 2.0f, 2049.5f, 0, 4095, "");
    groupBoxRegisterLimit *group = page->deviceConfigDock->groupBox_inputOverPowerWarning;
    {
        const QSignalBlocker quietBox(group->doubleSpinBox);
        const QSignalBlocker quietSlider(group->horizontalSlider);
        // From the record's real minimum, in its steps, as the set-up from the record gives it.
        group->doubleSpinBox->setRange(2.0, 1000.0);
        group->doubleSpinBox->setDecimals(2);
        group->doubleSpinBox->setSingleStep(0.5);
        group->horizontalSlider->setRange(0, 1000);
        group->horizontalSlider->setValue(0);
    }
    w->textBrowser_log->clear();
    QVERIFY(sim.clearLog());

    group->horizontalSlider->setValue(10);
    QCOMPARE(group->doubleSpinBox->value(), 7.0);
    QCOMPARE(writtenCommands(), QStringList{"d4"});
    QTRY_VERIFY(w->textBrowser_log->toPlainText().contains(">> PMBusMFR_PIN_OP_WARN_LIMIT is set to 7"));

    QVERIFY(sim.clearLog());
    group->doubleSpinBox->setValue(7.2);  // 10.4 steps: still position 10, the code the chip holds
    QCOMPARE(group->horizontalSlider->value(), 10);
    QCOMPARE(group->doubleSpinBox->value(), 7.0);
    QCOMPARE(writtenCommands(), QStringList{});

    group->doubleSpinBox->setValue(7.3);  // 10.6 steps: position 11, snapped to 7.5
    QCOMPARE(group->horizontalSlider->value(), 11);
    QCOMPARE(group->doubleSpinBox->value(), 7.5);
    QCOMPARE(writtenCommands(), QStringList{"d4"});
}

QTEST_MAIN(TestMonitorDesign)
#include "tst_monitor_design.moc"
