// The QP7410/QP7420 page set up at placement against the simulated chips: which coefficients
// it asks the chip for and keeps, how the dock's limit boxes are scaled and filled by them,
// what a failed answer leaves behind, that reading the chip back writes nothing to it, the
// energy conversion, and what the initialisation shows and wires. Expected values are worked
// by hand from the chips' DIRECT coefficients and power-up registers. Simulator on virtual
// ports 106 and 107.
#include "DockWidgetDeviceConfigGrp2.h"
#include "SecondGenPageSupport.h"
#include "StderrCapture.h"
#include "groupBoxRegisterLimit.h"
#include "groupBoxSignedRegisterLimit.h"
#include "pmbusTrafficLog.h"

#include <PMBusLib.h>

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QScrollArea>
#include <QSlider>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <cmath>

namespace {

const int simPort = 106;

using g2test::printed;
using pagetest::CoutCapture;

struct Direct
{
    int m, b, R;
};

// The simulated chips' coefficients per quantity; only the current's m differs between them
// (25.6 A and 12.8 A full scale).
Direct chipCoefficients(uint8_t code, const QString &model)
{
    const int currentM = model == QLatin1String("QP7410") ? 1600 : 3200;
    switch (code) {
    case 0x35: case 0x55: case 0x57: case 0x58: case 0x59: case 0x5E: case 0x5F: case 0x88: case 0xDC:
    case 0xF0: case 0xF1:
        return {4640, 0, -2};  // input voltage
    case 0x43: case 0x8B: case 0xDD: case 0xE5: case 0xE6:
        return {4640, 0, -2};  // output voltage
    case 0x39: case 0x5B: case 0x5D: case 0x89: case 0xD1: case 0xD3: case 0xDE: case 0xF2: case 0xF3:
    case 0x46: case 0x8C: case 0xEC:
        return {currentM, 0, -1};
    case 0x6B: case 0x86: case 0x97: case 0xD2: case 0xD4: case 0xD5: case 0xDF:
    case 0x68: case 0x6A: case 0x96: case 0xEB:
        return {6123, 0, -2};  // power
    case 0x4F: case 0x51: case 0x8D:
        return {16, 800, 0};   // temperature
    case 0xD0:
        return {3000, 0, 0};
    case 0xEA:  // MFR_READ_SHUNT in volts
        return {16000, 0, 1};
    case 0x38:  // the sense resistance in ohms, 20 nOhm a code
        return {5, 0, 7};
    }
    return {0, 0, 0};
}

// The codes whose coefficients the chip is asked for, in the order it is asked.
const QList<int> askedCodes = {0x35, 0x38, 0x39, 0x43, 0x46, 0x4F, 0x51, 0x55, 0x57, 0x58, 0x59,
                               0x5B, 0x5D, 0x5E, 0x5F, 0x68, 0x6A, 0x6B, 0x88, 0x89, 0x8B, 0x8C,
                               0x8D, 0x96, 0x97, 0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xDC, 0xDD,
                               0xDE, 0xDF, 0xE5, 0xE6, 0xEA, 0xEB, 0xEC, 0xF0, 0xF1};
// Counted like another command: they take its coefficients without asking.
const QList<int> copiedCodes = {0xF2, 0xF3, 0x86};

QList<int> coefficientRequests(const std::vector<hvnsim::Transaction> &log)
{
    QList<int> codes;
    for (const hvnsim::Transaction &t : log)
        if (!t.written.empty() && t.written[0] == 0x30)
            codes << (t.written.size() == 4 && t.written[1] == 2 && t.written[3] == 1 ? t.written[2] : -1);
    return codes;
}

QList<int> writes(const std::vector<hvnsim::Transaction> &log)
{
    QList<int> codes;
    for (const hvnsim::Transaction &t : log)
        if (!t.read)
            codes << (t.written.empty() ? -1 : t.written[0]);
    return codes;
}

int readsOf(const std::vector<hvnsim::Transaction> &log, int code)
{
    int n = 0;
    for (const hvnsim::Transaction &t : log)
        n += t.read && t.written.size() == 1 && t.written[0] == code;
    return n;
}

Ui_groupBoxRegisterLimit *limitBox(QWidget *dock, const QString &name)
{
    QGroupBox *box = dock->findChild<QGroupBox *>(name);
    if (auto *plain = dynamic_cast<groupBoxRegisterLimit *>(box))
        return plain;
    return dynamic_cast<groupBoxSignedRegisterLimit *>(box);
}

bool near(double a, double b, double tolerance)
{
    return std::fabs(a - b) <= tolerance;
}

} // namespace

class TestInitRanges : public QObject, public pagetest::PageBench<hvn_2nd_gen_common>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void coefficientsAskedOnceAndKept_data();
    void coefficientsAskedOnceAndKept();
    void limitBoxesScaledByTheChip_data();
    void limitBoxesScaledByTheChip();
    void boxScaleComesFromItsMapEntry_data();
    void boxScaleComesFromItsMapEntry();
    void unansweredCoefficientsAreNotInvented();
    void failedCoefficientsLeaveValuesUnknown_data();
    void failedCoefficientsLeaveValuesUnknown();
    void unansweredLimitIsNotShown();
    void readBackWritesNothing();
    void readBackShowsCrossedLimits_data();
    void readBackShowsCrossedLimits();
    void restoreReadBackWritesNothing();
    void reloadCopiesTheChipsStepsToTheDesignPage();
    void energyConversion_data();
    void energyConversion();
    void initialisationShowsAndWires();
    void addressSelection_data();
    void addressSelection();
    void ratioTextsAndRatioRegisterFollowTheChip_data();
    void ratioTextsAndRatioRegisterFollowTheChip();

private:
    hvn_2nd_gen_common *build(const QString &model, int address);

    std::vector<hvnsim::Transaction> buildLog;
};

void TestInitRanges::initTestCase()
{
    // 0x21 is an address the design tool's address list does not offer.
    startSimulator({simPort, 107}, "QP7410@0x46,QP7420@0x47,QP7410@0x21", 0);
}

void TestInitRanges::cleanupTestCase()
{
    sim.stop();
}

void TestInitRanges::init()
{
    QVERIFY(sim.ok("RESET"));
    QVERIFY(sim.ok("CLEARFAULTS"));
    QVERIFY(sim.clearInjections());
    QVERIFY(sim.clearLog());
    w = windowtest::newMainWindow(false);
}

void TestInitRanges::cleanup()
{
    closeBench();
    sim.clearInjections();
}

// Placed as the shell places a device; the transactions of the construction are kept.
hvn_2nd_gen_common *TestInitRanges::build(const QString &model, int address)
{
    page = g2test::placePage(w, record, handle, model, g2test::chipOn(PMBusHostAdapter_VIRTUAL, simPort, address),
                             [this] { sim.clearLog(); });
    if (!page)
        return nullptr;
    buildLog = sim.transactions();
    sim.clearLog();
    return page;
}

// ---- coefficients --------------------------------------------------------------------------

void TestInitRanges::coefficientsAskedOnceAndKept_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("address");
    QTest::newRow("QP7410") << QStringLiteral("QP7410") << 0x46;
    QTest::newRow("QP7420") << QStringLiteral("QP7420") << 0x47;
}

// Every conversion of the slot afterwards uses the chip's own coefficients, and the page's
// map holds the same; the commands counted like another take that one's without asking.
void TestInitRanges::coefficientsAskedOnceAndKept()
{
    QFETCH(QString, model);
    QFETCH(int, address);
    QVERIFY(build(model, address));

    QCOMPARE(coefficientRequests(buildLog), askedCodes);
    QCOMPARE(page->commandRanges.size(), askedCodes.size() + copiedCodes.size());
    for (int code : askedCodes + copiedCodes) {
        const Direct expected = chipCoefficients(uint8_t(code), model);
        QVERIFY2(page->commandRanges.contains(uchar(code)), qPrintable(QString::number(code, 16)));
        const DirectCoefficientPair pair = page->commandRanges.value(uchar(code));
        QCOMPARE(int(pair.m1), expected.m);
        QCOMPARE(int(pair.b1), expected.b);
        QCOMPARE(int(pair.R1), expected.R);
        QCOMPARE(int(pair.m2), expected.m);
        QCOMPARE(int(pair.b2), expected.b);
        QCOMPARE(int(pair.R2), expected.R);

        int status = -5;
        int16_t b = 0, m = 0;
        int8_t R = 0;
        PMBusGetCoefficients(&status, handle, uint8_t(code), &b, &m, &R);
        QCOMPARE(status, 0);
        QCOMPARE(int(m), expected.m);
        QCOMPARE(int(b), expected.b);
        QCOMPARE(int(R), expected.R);
    }

    // A second initialisation keeps the map and asks the chip for nothing again.
    const QMap<unsigned char, DirectCoefficientPair> before = page->commandRanges;
    page->pageReady = false;
    page->initDeviceGui(model);
    page->pageReady = true;
    QVERIFY(coefficientRequests(sim.transactions()).isEmpty());
    QCOMPARE(page->commandRanges.keys(), before.keys());
}

// ---- limit boxes ----------------------------------------------------------------------------

void TestInitRanges::limitBoxesScaledByTheChip_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("box");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("sliderMinimum");
    QTest::addColumn<int>("sliderMaximum");
    QTest::addColumn<int>("hexMaximum");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("unit");

    const QString degC = QString(QChar(0x00B0)) + QStringLiteral("C");
    // Input voltage: lsb 100/4640 V, -log10 1.67 -> 2, +2 decimals; POWER_GOOD_ON 0x1D0.
    QTest::newRow("power good on") << "QP7410" << "groupBox_inputPgoodOn" << 100.0 / 4640 << 4 << 0.0
                                   << 4095 * 100.0 / 4640 << 10.0 << 0 << 4095 << 4095 << 0x1D0 << "V";
    // VIN_OV_FAULT_HYST 0x2E counted in VIN_OV_FAULT_LIMIT's steps.
    QTest::newRow("OV fault hysteresis") << "QP7410" << "groupBox_inputOverVoltageFaultHysteresis"
                                         << 100.0 / 4640 << 4 << 0.0 << 4095 * 100.0 / 4640 << 46 * 100.0 / 4640
                                         << 0 << 4095 << 4095 << 0x2E << "V";
    // Current: QP7410 lsb 10/1600 = 0.00625 A (-log10 2.2 -> 2), codes up to 0x7FFF; 0x960.
    QTest::newRow("IIN OC warning, QP7410") << "QP7410" << "groupBox_inputOverCurrentWarning" << 0.00625 << 4
                                            << 0.0 << 32767 * 0.00625 << 15.0 << 0 << 32767 << 32767 << 0x960
                                            << "A";
    // QP7420: lsb 0.003125 A, -log10 2.505 rounds up to 3.
    QTest::newRow("IIN OC warning, QP7420") << "QP7420" << "groupBox_inputOverCurrentWarning" << 0.003125 << 5
                                            << 0.0 << 32767 * 0.003125 << 7.5 << 0 << 32767 << 32767 << 0x960
                                            << "A";
    // ISENSE low limit takes READ_IIN's coefficients; 0x100.
    QTest::newRow("ISENSE low") << "QP7410" << "groupBox_ISenseHystLow" << 0.00625 << 4 << 0.0 << 32767 * 0.00625
                                << 1.6 << 0 << 32767 << 32767 << 0x100 << "A";
    // Power: lsb 100/6123 W, full 16-bit codes; MFR_PIN_OP_WARN_LIMIT 0xD743 = 900 W.
    QTest::newRow("PIN OP warning") << "QP7410" << "groupBox_inputOverPowerWarning" << 100.0 / 6123 << 4 << 0.0
                                    << 65535 * 100.0 / 6123 << 900.0 << 0 << 65535 << 65535 << 0xD743 << "W";
    // Temperature: lsb 1/16, offset 50, one extra decimal; signed slider, whole-word hex box.
    QTest::newRow("OT warning") << "QP7410" << "groupBox_overTemperatureWarning" << 0.0625 << 2
                                << -4096 / 16.0 - 50 << 4095 / 16.0 - 50 << 100.0 << -4096 << 4095 << 0xFFFF << 0x960
                                << degC;
    QTest::newRow("OT fault") << "QP7410" << "groupBox_overTemperatureFault" << 0.0625 << 2 << -4096 / 16.0 - 50
                              << 4095 / 16.0 - 50 << 125.0 << -4096 << 4095 << 0xFFFF << 0xAF0 << degC;
}

void TestInitRanges::limitBoxesScaledByTheChip()
{
    QFETCH(QString, model);
    QFETCH(QString, box);
    QFETCH(double, step);
    QFETCH(int, decimals);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, value);
    QFETCH(int, sliderMinimum);
    QFETCH(int, sliderMaximum);
    QFETCH(int, hexMaximum);
    QFETCH(int, code);
    QFETCH(QString, unit);

    CoutCapture out;
    QVERIFY(build(model, model == QLatin1String("QP7410") ? 0x46 : 0x47));
    Ui_groupBoxRegisterLimit *limit = limitBox(page->deviceConfigDock, box);
    QVERIFY(limit);

    const double shown = 0.5 * std::pow(10.0, -decimals);  // the box rounds to its decimals
    QVERIFY2(near(limit->doubleSpinBox->singleStep(), step, 1e-12), qPrintable(QString::number(limit->doubleSpinBox->singleStep(), 'g', 12)));
    QCOMPARE(limit->doubleSpinBox->decimals(), decimals);
    QVERIFY2(near(limit->doubleSpinBox->minimum(), minimum, shown), qPrintable(QString::number(limit->doubleSpinBox->minimum())));
    QVERIFY2(near(limit->doubleSpinBox->maximum(), maximum, shown), qPrintable(QString::number(limit->doubleSpinBox->maximum())));
    QVERIFY2(near(limit->doubleSpinBox->value(), value, shown), qPrintable(QString::number(limit->doubleSpinBox->value(), 'g', 10)));
    QCOMPARE(limit->horizontalSlider->minimum(), sliderMinimum);
    QCOMPARE(limit->horizontalSlider->maximum(), sliderMaximum);
    QCOMPARE(limit->hexSpinBox->minimum(), 0);
    QCOMPARE(limit->hexSpinBox->maximum(), hexMaximum);
    QCOMPARE(limit->hexSpinBox->value(), code);
    QCOMPARE(limit->labelUnits->text(), unit);

    // The power warning limit is the one the event log shows as it is read.
    QCOMPARE(printed(out).count(QStringLiteral("PMBusGetQP7410_MFR_PIN_OP_WARN_LIMIT: 900\n")), 1);
}

void TestInitRanges::boxScaleComesFromItsMapEntry_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("key");       // the entry the box must follow
    QTest::addColumn<int>("registerCode");  // the register its value is read from
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("value");

    // m = 8, R = 2: lsb 0.00125 (-log10 2.9 -> 3, +2); POWER_GOOD_ON 0x1D0 -> 0.58 V.
    QTest::newRow("power good on") << "groupBox_inputPgoodOn" << 0x5E << 0x5E << 0.00125 << 5 << 5.11875 << 0.58;
    // The hysteresis box counts in VIN_OV_FAULT_LIMIT's steps whatever the chip says for
    // VIN_OV_FAULT_HYST; 0x2E -> 0.0575 V.
    QTest::newRow("OV fault hysteresis") << "groupBox_inputOverVoltageFaultHysteresis" << 0x55 << 0xF0 << 0.00125 << 5
                                         << 5.11875 << 0.0575;
}

// The map decides a box's scale; m = 1, b = 0, R = 0 (a step of 1 V) is put under the keys
// that must not be used.
void TestInitRanges::boxScaleComesFromItsMapEntry()
{
    QFETCH(QString, box);
    QFETCH(int, key);
    QFETCH(int, registerCode);
    QFETCH(double, step);
    QFETCH(int, decimals);
    QFETCH(double, maximum);
    QFETCH(double, value);
    QVERIFY(build(QStringLiteral("QP7410"), 0x46));

    for (auto it = page->commandRanges.begin(); it != page->commandRanges.end(); ++it)
        it->setBoth(1, 0, 0);
    page->commandRanges[uchar(key)].setBoth(8, 0, 2);
    PMBusSetCoefficients(nullptr, handle, uint8_t(registerCode), 0, 8, 2);
    // POWER_GOOD_OFF is read in the chip's volts but shown on a 1 V grid here; at 0 it stays
    // below POWER_GOOD_ON, so the order rule between the two leaves the value under test alone.
    QVERIFY(sim.ok("SET 0x46 0x5F 0x0000"));

    page->pageReady = false;
    page->readRegisters(registerTable::Placement);
    page->pageReady = true;

    Ui_groupBoxRegisterLimit *limit = limitBox(page->deviceConfigDock, box);
    QVERIFY(limit);
    QCOMPARE(limit->doubleSpinBox->singleStep(), step);
    QCOMPARE(limit->doubleSpinBox->decimals(), decimals);
    QCOMPARE(limit->doubleSpinBox->maximum(), maximum);
    QVERIFY(near(limit->doubleSpinBox->value(), value, 1e-9));
    QVERIFY(writes(sim.transactions()).isEmpty());
}

// The chip does not answer the first twenty COEFFICIENTS requests: those commands get no
// coefficients at all (none of a neighbour's, none made up), their boxes are left alone and
// their registers unread, and what the chip did answer is kept as usual.
void TestInitRanges::unansweredCoefficientsAreNotInvented()
{
    QVERIFY(sim.inject("nack_cmd addr=0x46 cmd=0x30 count=20"));
    DockWidgetDeviceConfigGrp2 pristine;
    CoutCapture out;
    StderrCapture err;
    QVERIFY(build(QStringLiteral("QP7410"), 0x46));
    const QString errors = QString::fromStdString(err.text());

    const QList<int> unanswered = askedCodes.mid(0, 20);
    QCOMPARE(coefficientRequests(buildLog), askedCodes);
    for (int code : unanswered + QList<int>{0xF2, 0xF3}) {
        QVERIFY2(!page->commandRanges.contains(uchar(code)), qPrintable(QString::number(code, 16)));
        int status = 0;
        int16_t b = 0, m = 0;
        int8_t R = 0;
        PMBusGetCoefficients(&status, handle, uint8_t(code), &b, &m, &R);
        QVERIFY(status != 0);
    }
    QCOMPARE(page->commandRanges.size(), 45 - 22);
    QVERIFY(page->commandRanges.contains(0x86));  // READ_PIN did answer
    QVERIFY(errors.contains(QStringLiteral("0x35")));

    // VIN_ON's box as the form made it, and VIN_ON never read.
    for (const char *name : {"groupBox_inputVinOn", "groupBox_inputPgoodOn", "groupBox_ISenseHystLow"}) {
        Ui_groupBoxRegisterLimit *limit = limitBox(page->deviceConfigDock, QString::fromLatin1(name));
        Ui_groupBoxRegisterLimit *fresh = limitBox(&pristine, QString::fromLatin1(name));
        QCOMPARE(limit->doubleSpinBox->singleStep(), fresh->doubleSpinBox->singleStep());
        QCOMPARE(limit->doubleSpinBox->maximum(), fresh->doubleSpinBox->maximum());
        QCOMPARE(limit->hexSpinBox->maximum(), fresh->hexSpinBox->maximum());
    }
    QCOMPARE(readsOf(buildLog, 0x35), 0);
    QCOMPARE(readsOf(buildLog, 0x5E), 0);

    // The power warning limit's coefficients came: its box and log line as usual.
    QVERIFY(printed(out).contains(QStringLiteral("PMBusGetQP7410_MFR_PIN_OP_WARN_LIMIT: 900\n")));
}

// The chip answers COEFFICIENTS with a reply that cannot be used (the process call cut short, or
// a byte count the reply does not have): the failure is told, and every value that needs the
// coefficients is unknown. The sense resistor and IOUT_CAL_OFFSET are neither read as numbers nor
// told as the chip's, and their boxes, like the limit boxes, show no value, take no input and say
// why in their tool tips. A key pressed on VIN_ON's box sends nothing.
void TestInitRanges::failedCoefficientsLeaveValuesUnknown_data()
{
    QTest::addColumn<QString>("injection");
    QTest::newRow("process call cut to 3 bytes") << "short addr=0x46 cmd=0x30 value=3 count=-1";
    QTest::newRow("a count of 9") << "bad_count addr=0x46 cmd=0x30 value=9 count=-1";
}

void TestInitRanges::failedCoefficientsLeaveValuesUnknown()
{
    QFETCH(QString, injection);
    QVERIFY(sim.inject(injection.toStdString()));
    CoutCapture out;
    StderrCapture err;
    QVERIFY(build(QStringLiteral("QP7410"), 0x46));
    err.text();
    const QString told = printed(out);
    QVERIFY2(told.contains(QStringLiteral("! Coefficients read failed (")), qPrintable(told));
    QVERIFY2(!told.contains(QStringLiteral("2147483648")), qPrintable(told));
    QVERIFY2(!told.contains(QStringLiteral("IOUT_CAL_GAIN (the sense resistor) on the chip is")), qPrintable(told));
    QVERIFY2(!told.contains(QStringLiteral("IOUT_CAL_OFFSET on the chip is")), qPrintable(told));
    QCOMPARE(readsOf(buildLog, 0x38), 0);
    QCOMPARE(readsOf(buildLog, 0x39), 0);

    DockWidgetDeviceConfigGrp2 *d = page->deviceConfigDock;
    const QList<QWidget *> unknown = {d->doubleSpinBox_IOUT_CAL_GAIN, d->doubleSpinBox_actualRs_IoutCalGain,
                                      d->doubleSpinBox_IOUT_CAL_OFFSET, d->groupBox_inputVinOn,
                                      d->groupBox_inputOverPowerWarning, d->groupBox_inputOutputOverCurrentFault};
    for (QWidget *box : unknown) {
        QVERIFY2(!box->isEnabled(), qPrintable(box->objectName()));
        QVERIFY2(box->toolTip().contains(QStringLiteral("no valid coefficients")), qPrintable(box->objectName()));
    }

    sim.clearLog();
    out.clear();
    Ui_groupBoxRegisterLimit *vinOn = limitBox(d, QStringLiteral("groupBox_inputVinOn"));
    QTest::keyClick(vinOn->doubleSpinBox, Qt::Key_Up);
    QTest::keyClick(vinOn->horizontalSlider, Qt::Key_Right);
    QCoreApplication::processEvents();
    QVERIFY2(writes(sim.transactions()).isEmpty(), "nothing is written");
    QVERIFY2(!printed(out).contains(QStringLiteral("write failed")), qPrintable(printed(out)));
}

// A limit register that does not answer is not shown, and no value of it is logged: the box
// gets the chip's scale but not a value, the event log says once that it could not be read,
// and the next read-back fills it and says so.
void TestInitRanges::unansweredLimitIsNotShown()
{
    QVERIFY(sim.inject("nack_cmd addr=0x46 cmd=0xD4 count=1"));
    CoutCapture out;
    StderrCapture err;
    QVERIFY(build(QStringLiteral("QP7410"), 0x46));

    QVERIFY(!printed(out).contains(QStringLiteral("MFR_PIN_OP_WARN_LIMIT:")));
    Ui_groupBoxRegisterLimit *limit = limitBox(page->deviceConfigDock, QStringLiteral("groupBox_inputOverPowerWarning"));
    QVERIFY(near(limit->doubleSpinBox->maximum(), 65535 * 100.0 / 6123, 1e-4));
    QVERIFY(!near(limit->doubleSpinBox->value(), 900.0, 0.01));
    QCOMPARE(printed(out).count(QStringLiteral("! Limit register read failed (MFR_PIN_OP_WARN_LIMIT); a box whose "
                                               "register was never read shows no value and is disabled until it "
                                               "succeeds again.\n")),
             1);

    out.clear();
    page->readLimitRegistersToGui();
    QVERIFY(near(limit->doubleSpinBox->value(), 900.0, 1e-4));
    QCOMPARE(printed(out), QStringLiteral(">> Limit register read succeeds again.\n"));
}

// The read tick's refresh puts new chip values into the boxes with their change slots
// running, but the page is not ready while they run, so nothing goes back to the chip; a
// register that does not answer keeps its box's value.
void TestInitRanges::readBackWritesNothing()
{
    QVERIFY(build(QStringLiteral("QP7410"), 0x46));
    QVERIFY(page->pageReady);
    DockWidgetDeviceConfigGrp2 *dock = page->deviceConfigDock;
    QDoubleSpinBox *pgoodOn = dock->groupBox_inputPgoodOn->doubleSpinBox;
    QDoubleSpinBox *pgoodOff = dock->groupBox_inputPgoodOff->doubleSpinBox;
    QDoubleSpinBox *otWarn = dock->groupBox_overTemperatureWarning->doubleSpinBox;
    const double offBefore = pgoodOff->value();

    QVector<bool> readyInSlots;
    QObject watching;
    for (QDoubleSpinBox *box : {pgoodOn, pgoodOff, otWarn})
        connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), &watching,
                [&] { readyInSlots << page->pageReady; });

    QVERIFY(sim.ok("SET 0x46 0x5E 0x0200"));  // 512 x 100/4640 V
    QVERIFY(sim.ok("SET 0x46 0x5F 0x0180"));
    QVERIFY(sim.ok("SET 0x46 0x51 0x0A00"));  // 2560/16 - 50 = 110 C
    QVERIFY(sim.inject("nack_cmd addr=0x46 cmd=0x5F count=1"));
    sim.clearLog();
    CoutCapture out;
    StderrCapture err;
    page->readLimitRegistersToGui();

    QVERIFY(near(pgoodOn->value(), 512 * 100.0 / 4640, 1e-4));
    QCOMPARE(pgoodOff->value(), offBefore);
    QCOMPARE(otWarn->value(), 110.0);
    QVERIFY(readyInSlots.size() >= 2);
    QVERIFY(!readyInSlots.contains(true));
    QVERIFY(page->pageReady);
    const std::vector<hvnsim::Transaction> log = sim.transactions();
    QVERIFY(writes(log).isEmpty());
    QCOMPARE(readsOf(log, 0x5E), 1);
    QCOMPARE(readsOf(log, 0xF3), 1);
    // No value is logged; only the register that did not answer is named.
    QVERIFY2(printed(out).startsWith(QStringLiteral("! Limit register read failed (POWER_GOOD_OFF)")),
             qPrintable(printed(out)));
    QCOMPARE(printed(out).count('\n'), 1);
}

// A chip may hold a pair of limits the other way round from the order the page keeps for the
// user's entries. The read-back shows both as the chip holds them: no partner is pushed along.
void TestInitRanges::readBackShowsCrossedLimits_data()
{
    QTest::addColumn<int>("lowCode");   // register that should be the lower one
    QTest::addColumn<QString>("lowBox");
    QTest::addColumn<int>("lowValue");  // register contents, above highValue
    QTest::addColumn<int>("highCode");
    QTest::addColumn<QString>("highBox");
    QTest::addColumn<int>("highValue");

    QTest::newRow("power good off above on") << 0x5F << "groupBox_inputPgoodOff" << 0x0200 << 0x5E
                                             << "groupBox_inputPgoodOn" << 0x0180;
    QTest::newRow("UV warning above OV warning") << 0x58 << "groupBox_inputUnderVoltageWarning" << 0x0700 << 0x57
                                                 << "groupBox_inputOverVoltageWarning" << 0x0600;
    QTest::newRow("OV warning above OV fault") << 0x57 << "groupBox_inputOverVoltageWarning" << 0x0700 << 0x55
                                               << "groupBox_inputOverVoltageFault" << 0x0600;
    QTest::newRow("OC warning above OC fault") << 0x5D << "groupBox_inputOverCurrentWarning" << 0x0300 << 0x5B
                                               << "groupBox_inputOutputOverCurrentFault" << 0x0200;
    QTest::newRow("OT warning above OT fault") << 0x51 << "groupBox_overTemperatureWarning" << 0x0A00 << 0x4F
                                               << "groupBox_overTemperatureFault" << 0x0900;
}

void TestInitRanges::readBackShowsCrossedLimits()
{
    QFETCH(int, lowCode);
    QFETCH(QString, lowBox);
    QFETCH(int, lowValue);
    QFETCH(int, highCode);
    QFETCH(QString, highBox);
    QFETCH(int, highValue);

    QVERIFY(build(QStringLiteral("QP7410"), 0x46));
    QVERIFY(page->pageReady);
    QVERIFY(sim.ok(QStringLiteral("SET 0x46 0x%1 %2").arg(lowCode, 0, 16).arg(lowValue).toStdString()));
    QVERIFY(sim.ok(QStringLiteral("SET 0x46 0x%1 %2").arg(highCode, 0, 16).arg(highValue).toStdString()));
    sim.clearLog();
    {
        CoutCapture out;
        page->readLimitRegistersToGui();
    }

    const auto real = [](int code, int value) {
        const Direct c = chipCoefficients(uint8_t(code), QStringLiteral("QP7410"));
        return (value * std::pow(10.0, -c.R) - c.b) / c.m;
    };
    Ui_groupBoxRegisterLimit *low = limitBox(page->deviceConfigDock, lowBox);
    Ui_groupBoxRegisterLimit *high = limitBox(page->deviceConfigDock, highBox);
    QVERIFY(low && high);
    const double step = low->doubleSpinBox->singleStep();
    QVERIFY2(near(low->doubleSpinBox->value(), real(lowCode, lowValue), step / 2),
             qPrintable(QString::number(low->doubleSpinBox->value())));
    QVERIFY2(near(high->doubleSpinBox->value(), real(highCode, highValue), step / 2),
             qPrintable(QString::number(high->doubleSpinBox->value())));
    QVERIFY(low->doubleSpinBox->value() > high->doubleSpinBox->value());
    QVERIFY(writes(sim.transactions()).isEmpty());

    // What the user sets is kept in order all the same: moving the upper one down a step now
    // pulls its partner down with it, and both go to the chip.
    sim.clearLog();
    {
        CoutCapture out;
        high->horizontalSlider->setValue(high->horizontalSlider->value() - 1);
    }
    QCOMPARE(low->doubleSpinBox->value(), high->doubleSpinBox->value());
    const QList<int> written = writes(sim.transactions());
    QVERIFY2(written.contains(lowCode) && written.contains(highCode), qPrintable(QString::number(written.size())));
}

// After RESTORE_USER_ALL the page shows what the chip restored; controls that move on the way
// must not send their half-read registers back over it.
void TestInitRanges::restoreReadBackWritesNothing()
{
    QVERIFY(build(QStringLiteral("QP7410"), 0x46));
    DockWidgetDeviceConfigGrp2 *dock = page->deviceConfigDock;
    QComboBox *retries = dock->comboBox_numRetries_RegD9hDeviceSetup;
    QComboBox *samples = dock->comboBox_numOfSamples_deviceConfig;
    QComboBox *alertMask = dock->comboBox_maskOverTemperatureWarn;
    const int chipRetries = retries->currentIndex();
    const int chipSamples = samples->currentIndex();
    const int chipMask = alertMask->currentIndex();
    QVERIFY(chipRetries >= 0 && chipSamples >= 0 && chipMask >= 0);

    // The page shows other settings than the chip holds (changed without writing).
    page->pageReady = false;
    retries->setCurrentIndex((chipRetries + 1) % 8);
    samples->setCurrentIndex((chipSamples + 1) % samples->count());
    alertMask->setCurrentIndex(1 - chipMask);
    page->pageReady = true;

    sim.clearLog();
    page->registerPageRESTORE_USER_ALL();
    QCOMPARE(retries->currentIndex(), chipRetries);
    QCOMPARE(samples->currentIndex(), chipSamples);
    QCOMPARE(alertMask->currentIndex(), chipMask);
    QCOMPARE(writes(sim.transactions()), QList<int>({0x16}));
    QVERIFY(page->pageReady);
}

// The design page's thresholds take the dock's steps, ranges and values; without the full
// read-back nothing is read or changed.
void TestInitRanges::reloadCopiesTheChipsStepsToTheDesignPage()
{
    QVERIFY(build(QStringLiteral("QP7410"), 0x46));
    DockWidgetDeviceConfigGrp2 *dock = page->deviceConfigDock;
    const QList<QPair<QDoubleSpinBox *, QDoubleSpinBox *>> pairs = {
        {page->doubleSpinBox_VinOnThreshold, dock->groupBox_inputVinOn->doubleSpinBox},
        {page->doubleSpinBox_uvloThreshold, dock->groupBox_inputUnderVoltageFault->doubleSpinBox},
        {page->doubleSpinBox_uvloHysteresis, dock->groupBox_inputUnderVoltageFaultHysteresis->doubleSpinBox},
        {page->doubleSpinBox_ovloThreshold, dock->groupBox_inputOverVoltageFault->doubleSpinBox},
        {page->doubleSpinBox_ovloHysteresis, dock->groupBox_inputOverVoltageFaultHysteresis->doubleSpinBox},
        {page->doubleSpinBox_IinIoutThreshold, dock->groupBox_inputOutputOverCurrentFault->doubleSpinBox},
        {page->doubleSpinBox_PoutThreshold, dock->groupBox_outputOverPowerFault->doubleSpinBox},
        {page->doubleSpinBox_OT_Threshold, dock->groupBox_overTemperatureFault->doubleSpinBox},
    };
    for (const auto &pair : pairs) {
        pair.first->setDecimals(0);
        pair.first->setRange(-1, 1);
        pair.first->setSingleStep(1);
        pair.first->setValue(1);
    }

    // While the chip's settings are shown, a DEVICE_SETUP combo that moves must not write the
    // register back; afterwards the user's changes do again. The chip holds other retries than
    // the combo shows, so the read-back moves it.
    QComboBox *retries = dock->comboBox_numRetries_RegD9hDeviceSetup;
    const int shownRetries = retries->currentIndex();
    QVERIFY(shownRetries >= 0);
    const int chipRetries = (shownRetries + 1) % 8;
    QVERIFY(sim.ok("SET 0x46 0xD9 " + std::to_string(chipRetries << 5)));
    sim.clearLog();
    page->reloadConfigurationToGui();
    QCOMPARE(retries->currentIndex(), chipRetries);
    QVERIFY(writes(sim.transactions()).isEmpty());
    QVERIFY(page->pageReady);
    for (const auto &pair : pairs) {
        const QString name = pair.first->objectName();
        QVERIFY2(pair.first->decimals() == pair.second->decimals(), qPrintable(name));
        QVERIFY2(pair.first->singleStep() == pair.second->singleStep(), qPrintable(name));
        QVERIFY2(pair.first->minimum() == pair.second->minimum(), qPrintable(name));
        QVERIFY2(pair.first->maximum() == pair.second->maximum(), qPrintable(name));
        QVERIFY2(pair.first->value() == pair.second->value(), qPrintable(name));
        QVERIFY2(pair.first->decimals() >= 2, qPrintable(name));  // the chip's scale, not the form's
    }

    sim.clearLog();
    retries->setCurrentIndex(shownRetries);
    QCOMPARE(writes(sim.transactions()), QList<int>({0xD9}));
}

// ---- energy ---------------------------------------------------------------------------------

void TestInitRanges::energyConversion_data()
{
    QTest::addColumn<bool>("entry");
    QTest::addColumn<double>("raw");
    QTest::addColumn<int>("m2");
    QTest::addColumn<int>("b2");
    QTest::addColumn<int>("R2");
    QTest::addColumn<int>("scaling");  // the energy scaling the chip holds; -1: the page does not know it
    QTest::addColumn<int>("shown");    // the dock's scaling choice
    QTest::addColumn<double>("expected");

    QTest::newRow("no average yet") << true << -1.0 << 6123 << 0 << -2 << 0 << 0 << -1.0;
    QTest::newRow("just above the no-average mark") << true << -0.05 << 1 << 0 << 0 << 0 << 0 << -0.05;
    QTest::newRow("READ_PIN scale") << true << 1000.0 << 6123 << 0 << -2 << 0 << 0 << 1000 * 100.0 / 6123;
    QTest::newRow("scaled down by 2^3 on the chip") << true << 1000.0 << 6123 << 0 << -2 << 3 << 3
                                                    << 8 * 1000 * 100.0 / 6123;
    QTest::newRow("zero with an offset") << true << 0.0 << 4 << 10 << 0 << 2 << 2 << -10.0;
    QTest::newRow("no READ_EIN entry") << false << 1000.0 << 6123 << 0 << -2 << 0 << 0 << -1.0;
    // The dock's choice is the user's, not yet the chip's: the chip's scaling converts.
    QTest::newRow("the dock shows another scaling") << true << 1000.0 << 6123 << 0 << -2 << 1 << 3
                                                    << 2 * 1000 * 100.0 / 6123;
    // A scaling the page does not know converts nothing, whatever the dock shows.
    QTest::newRow("scaling unknown") << true << 1000.0 << 6123 << 0 << -2 << -1 << 0 << -1.0;
}

// Watts from the meter's raw average with the second coefficient set of READ_EIN's entry
// (the first set is made different here to tell them apart) and the energy scaling the chip
// holds, as the page's record has it (SAMPLES_FOR_AVG bits 9:8), whatever the dock shows.
void TestInitRanges::energyConversion()
{
    QFETCH(bool, entry);
    QFETCH(double, raw);
    QFETCH(int, m2);
    QFETCH(int, b2);
    QFETCH(int, R2);
    QFETCH(int, scaling);
    QFETCH(int, shown);
    QFETCH(double, expected);
    QVERIFY(build(QStringLiteral("QP7410"), 0x46));

    page->commandRanges.remove(0x86);
    if (entry)
        page->commandRanges[0x86].set(1, 5, 1, qint16(m2), qint16(b2), qint8(R2));
    QComboBox *scalingCombo = page->deviceConfigDock->comboBox_scalingEIN_EOUT;
    QVERIFY(scalingCombo->count() > shown);
    page->pageReady = false;
    scalingCombo->setCurrentIndex(shown);
    page->pageReady = true;
    if (scaling >= 0)
        page->chipHolds.holds(0xDB, unsigned(scaling) << 8);
    else
        page->chipHolds.lost(0xDB);

    const double real = page->einRawToReal(raw);
    QVERIFY2(near(real, expected, 1e-9), qPrintable(QString::number(real, 'g', 12)));
}

// ---- what the initialisation shows and wires --------------------------------------------------

void TestInitRanges::initialisationShowsAndWires()
{
    QVERIFY(build(QStringLiteral("QP7410"), 0x46));
    DockWidgetDeviceConfigGrp2 *dock = page->deviceConfigDock;

    QCOMPARE(page->label_model->text(), QStringLiteral("QP7410 (addr:46)"));
    QVERIFY(!page->scrollArea->isHidden());
    QVERIFY(!page->line_out->isHidden());
    QVERIFY(!page->label_vout->isHidden());
    QVERIFY(w->actionReset_sampling->isEnabled());
    QVERIFY(page->toolButton_telemetry->isEnabled());
    QVERIFY(dock->isEnabled());
    QVERIFY(dock->comboBox_numOfSamples_deviceConfig->isEnabled());
    QCOMPARE(page->registerPageTimer.interval(), 100);
    QCOMPARE(dock->comboBox_currentLimitRange_RegD9hDeviceSetup->itemText(0), QStringLiteral("25.6"));
    QCOMPARE(dock->comboBox_currentLimitRange_RegD9hDeviceSetup->itemText(1), QStringLiteral("12.8"));

    const QList<QAction *> tools = w->dockWidget_pmbusTrafficLog->toolBar->actions();
    const QList<QAction *> reading = {w->actionApplyConfig, w->actionStop, w->actionPause, w->actionReset_sampling};
    int last = -1;
    for (QAction *action : reading) {
        QCOMPARE(tools.count(action), 1);
        QVERIFY(tools.indexOf(action) > last);
        last = tools.indexOf(action);
    }

    // The four DEVICE_SETUP combos write the register when the user changes them.
    for (QComboBox *combo : {dock->comboBox_numRetries_RegD9hDeviceSetup, dock->comboBox_currentLimitRange_RegD9hDeviceSetup,
                             dock->comboBox_CB_CLratio_RegD9hDeviceSetup, dock->comboBox_CBConfiguration_RegD9hDeviceSetup})
        QVERIFY2(QObject::disconnect(combo, SIGNAL(currentIndexChanged(int)), page, SLOT(set_deviceSettings())),
                 qPrintable(combo->objectName()));

    // Without a placed device there is no chip to bring the page into line with.
    w->devicePlaced = false;
    sim.clearLog();
    page->initDeviceGui(QStringLiteral("QP7410"));
    w->devicePlaced = true;
    QVERIFY(sim.transactions().empty());
    for (QComboBox *combo : {dock->comboBox_numRetries_RegD9hDeviceSetup, dock->comboBox_currentLimitRange_RegD9hDeviceSetup})
        QVERIFY(!QObject::disconnect(combo, SIGNAL(currentIndexChanged(int)), page, SLOT(set_deviceSettings())));
}

void TestInitRanges::addressSelection_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<QStringList>("items");  // empty: the form's own
    QTest::addColumn<int>("startIndex");
    QTest::addColumn<int>("expectedIndex");
    QTest::addColumn<QString>("message");

    QTest::newRow("the chip's address") << 0x46 << QStringList() << 0 << 6 << QString();
    QTest::newRow("an address the list lacks") << 0x21 << QStringList() << 0 << 0 << QString();
    QTest::newRow("upper-case and plain digits") << 0x46 << QStringList{"0X40", "46"} << 0 << 1 << QString();
    QTest::newRow("a broken item ends the search") << 0x46 << QStringList{"0x40", "zz", "0x46"} << 0 << 0
                                                   << "Programming error in comboBox_pmbusAddress->itemText() -- "
                                                      "unable to interpret \"zz\" as hexidecimal address.\n";
    QTest::newRow("a match before a broken item") << 0x46 << QStringList{"0x41", "0x46", "zz"} << 0 << 1 << QString();
}

// The design tool's address list shows the device's own address where it lists it; the label
// shows the real address always.
void TestInitRanges::addressSelection()
{
    QFETCH(int, address);
    QFETCH(QStringList, items);
    QFETCH(int, startIndex);
    QFETCH(int, expectedIndex);
    QFETCH(QString, message);
    QVERIFY(build(QStringLiteral("QP7410"), address));
    QCOMPARE(page->label_model->text(), QStringLiteral("QP7410 (addr:%1)").arg(address, 0, 16));

    if (!items.isEmpty()) {
        page->comboBox_pmbusAddress->clear();
        page->comboBox_pmbusAddress->addItems(items);
    }
    page->comboBox_pmbusAddress->setCurrentIndex(startIndex);
    CoutCapture out;
    page->pageReady = false;
    page->initializeDeviceAndGUI();
    page->pageReady = true;

    QCOMPARE(page->comboBox_pmbusAddress->currentIndex(), expectedIndex);
    const QString logged = printed(out);
    if (message.isEmpty())
        QVERIFY(!logged.contains(QStringLiteral("Programming error")));
    else
        QCOMPARE(logged.count(message), 1);
}

void TestInitRanges::ratioTextsAndRatioRegisterFollowTheChip_data()
{
    QTest::addColumn<int>("deviceSetup");  // DEVICE_SETUP on the chip: range bit 4, configuration bit 1
    QTest::addColumn<QString>("ratio0");
    QTest::addColumn<QString>("ratio1");
    QTest::addColumn<bool>("ratioInDeviceSetup");

    QTest::newRow("higher range, ratio in E4h") << 0x00 << "H0" << "H1" << false;
    QTest::newRow("lower range, ratio in E4h") << 0x10 << "L0" << "L1" << false;
    QTest::newRow("higher range, ratio in D9h") << 0x02 << "H0" << "H1" << true;
    QTest::newRow("lower range, ratio in D9h") << 0x12 << "L0" << "L1" << true;
}

// The ratio items name the ratios of the range the chip is set to, on the dock and on the
// design page, and only the register the chip takes the ratio from can be changed. The
// initialisation is run again on a built page with the chip set up as in the row; the
// DEVICE_SETUP fields come into the dock by the register read-back, which this test stands in
// for where the read-back leaves them as they were.
void TestInitRanges::ratioTextsAndRatioRegisterFollowTheChip()
{
    QFETCH(int, deviceSetup);
    QFETCH(QString, ratio0);
    QFETCH(QString, ratio1);
    QFETCH(bool, ratioInDeviceSetup);
    QVERIFY(build(QStringLiteral("QP7410"), 0x46));
    DockWidgetDeviceConfigGrp2 *dock = page->deviceConfigDock;
    QComboBox *range = dock->comboBox_currentLimitRange_RegD9hDeviceSetup;
    QComboBox *configuration = dock->comboBox_CBConfiguration_RegD9hDeviceSetup;

    // The user's changes of these combos write DEVICE_SETUP; here the chip's value is set
    // up, not changed by the user. The initialisation connects them again.
    for (QComboBox *combo : {dock->comboBox_numRetries_RegD9hDeviceSetup, range,
                             dock->comboBox_CB_CLratio_RegD9hDeviceSetup, configuration})
        QObject::disconnect(combo, SIGNAL(currentIndexChanged(int)), page, SLOT(set_deviceSettings()));

    page->cbRatioLowText = QStringLiteral("L0");
    page->cbRatioHighText = QStringLiteral("L1");
    page->cbRatioLowText2 = QStringLiteral("H0");
    page->cbRatioHighText2 = QStringLiteral("H1");
    const int chipRange = (deviceSetup >> 4) & 1;
    page->pageReady = false;
    configuration->setCurrentIndex((deviceSetup >> 1) & 1);
    range->setCurrentIndex(1);
    QVERIFY(sim.ok(QStringLiteral("SET 0x46 0xD9 0x%1").arg(deviceSetup, 2, 16, QLatin1Char('0')).toStdString()));
    {
        // The initialisation first puts the range to its first item (a change from the
        // second), then reads the chip's.
        QObject standIn;
        connect(range, QOverload<int>::of(&QComboBox::currentIndexChanged), &standIn, [&](int index) {
            if (index != chipRange)
                range->setCurrentIndex(chipRange);
        });
        page->initDeviceGui(QStringLiteral("QP7410"));
    }
    page->pageReady = true;

    QCOMPARE(range->currentIndex(), chipRange);
    for (QComboBox *ratio : {dock->comboBox_CB_CLratio_RegD9hDeviceSetup, page->comboBox_circuitBreakerCurrentLimitRatio}) {
        QCOMPARE(ratio->itemText(0), ratio0);
        QCOMPARE(ratio->itemText(1), ratio1);
    }
    QCOMPARE(dock->comboBox_CB_CLratio_RegD9hDeviceSetup->isEnabled(), ratioInDeviceSetup);
    QCOMPARE(dock->comboBox_cb_clRatio_RegE4hMfrSpecificPwrConfig->isEnabled(), !ratioInDeviceSetup);
}

QTEST_MAIN(TestInitRanges)
#include "tst_init_ranges.moc"
