// The hot-swap design tool and the configuration dock's limit controls, on the framework's
// test page (the QP7140's design constants, chip formulas that only record that they ran):
// - the component calculators against hand-worked values, with and without standard 1%
//   resistors, and the inputs that would divide by zero;
// - the chains: a result box's change runs the slots wired to it, and a chain ends where a
//   value stays the same;
// - the design check's caption colours and advice texts;
// - the design inputs' mutual ranges, the address pins and the address table;
// - on a device placed on the simulator: a limit register is written only from its slider,
//   once, with its line in the event log, and the under-voltage limits never end above the
//   over-voltage ones.
//
// The wiring of the design page and the dock belongs to the page's set-up; here every test
// first takes it all off and makes exactly the connections the page is built with, so that
// what a test sees is the calculators' own behaviour.
#include "Dialog_SOA_table.h"
#include "MainWindow.h"
#include "PageBench.h"
#include "RefusedWriteLines.h"
#include "StdoutCapture.h"
#include "ModalAnswerer.h"
#include "RecordingHotSwapPage.h"
#include "graphicsItem.h"
#include "groupBoxRegisterLimit.h"
#include "groupBoxSignedRegisterLimit.h"
#include "sim_launcher.h"

#include <PMBusLib.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSlider>
#include <QSplitter>
#include <QTableWidget>
#include <QtTest>

#include <iostream>
#include <memory>
#include <sstream>

namespace {

const int simPort = 86;
const int hotSwapAddress = 0x40;   // QP7140
const int standardIinAddress = 0x41;  // QP7140I: the standard IIN_OC_WARN_LIMIT

bool isRed(const QWidget *w)
{
    const QColor red(255, 0, 0);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        if (w->palette().color(g, QPalette::WindowText) != red)
            return false;
    return true;
}

bool isBlack(const QWidget *w)
{
    const QColor black(0, 0, 0);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        if (w->palette().color(g, QPalette::WindowText) != black)
            return false;
    return true;
}

// The page's design constants by name, so that a table row can change one.
void setConstant(RecordingHotSwapPage *page, const QString &name, double value)
{
    if (name == "uvloHysteresisCurrent") page->uvloHysteresisCurrent = value;
    else if (name == "ovloHysteresisCurrent") page->ovloHysteresisCurrent = value;
    else if (name == "pgdHysteresisCurrent") page->pgdHysteresisCurrent = value;
    else if (name == "ovloReferenceVoltage") page->ovloReferenceVoltage = value;
    else if (name == "pgdReferenceVoltage") page->pgdReferenceVoltage = value;
    else if (name == "auxReferenceVoltage") page->auxReferenceVoltage = float(value);
    else if (name == "faultTimerCapFactor") page->faultTimerCapFactor = float(value);
    else if (name == "powerLimitGainMax") page->powerLimitGainMax = value;
    else if (name == "powerLimitGainMin") page->powerLimitGainMin = value;
    else if (name == "powerLimitVinGain") page->powerLimitVinGain = value;
    else QFAIL(qPrintable("unknown constant " + name));
}

// "name=value;name=value": design-page boxes (doubleSpinBox_...) or design constants.
void apply(RecordingHotSwapPage *page, const QString &assignments)
{
    for (const QString &pair : assignments.split(';', Qt::SkipEmptyParts)) {
        const QString name = pair.section('=', 0, 0);
        const double value = pair.section('=', 1).toDouble();
        if (name.startsWith("doubleSpinBox_")) {
            auto *box = page->findChild<QDoubleSpinBox *>(name);
            QVERIFY2(box, qPrintable(name));
            box->setValue(value);
            QVERIFY2(qFuzzyCompare(box->value() + 1.0, value + 1.0), qPrintable(pair));
        } else {
            setConstant(page, name, value);
        }
    }
}

// Off with every connection from the design page's and the dock's widgets to the page.
void unwire(RecordingHotSwapPage *page)
{
    for (QObject *child : page->designPage->findChildren<QObject *>())
        QObject::disconnect(child, nullptr, page, nullptr);
    for (QObject *child : page->deviceConfigDock->findChildren<QObject *>())
        QObject::disconnect(child, nullptr, page, nullptr);
}

// The design page's connections the hot-swap pages are built with.
void wireDesign(RecordingHotSwapPage *p)
{
    unwire(p);
    const char *changed = SIGNAL(valueChanged(double));
    const struct { QObject *box; const char *slot; } links[] = {
        {p->doubleSpinBox_inputVoltage, SLOT(inputVoltageChanged())},
        {p->doubleSpinBox_maxAuxVoltage, SLOT(maxVauxChanged())},
        {p->doubleSpinBox_actualRs, SLOT(rsChanged())},
        {p->doubleSpinBox_uvloThreshold, SLOT(uvloThresholdChanged())},
        {p->doubleSpinBox_uvloHysteresis, SLOT(uvlohysteresisChanged())},
        {p->doubleSpinBox_ovloThreshold, SLOT(ovloThresholdChanged())},
        {p->doubleSpinBox_ovloHysteresis, SLOT(ovlohysteresisChanged())},
        {p->doubleSpinBox_pgdThreshold, SLOT(pgdThresholdChanged())},
        {p->doubleSpinBox_pgdHysteresis, SLOT(pgdhysteresisChanged())},
        {p->doubleSpinBox_faultTimeoutPeriod, SLOT(faultRetryDelayChanged())},
        {p->doubleSpinBox_pgdPullupVoltage, SLOT(pgdPullupVoltageChanged())},
        {p->doubleSpinBox_outputLoadCap, SLOT(outputLoadCapcitanceChanged())},
        {p->doubleSpinBox_fetRdson, SLOT(fetRdsonChanged())},
        {p->doubleSpinBox_maxFetPowerLimit, SLOT(maxFetPowerLimitChanged())},
        {p->doubleSpinBox_r1, SLOT(r1Changed())},
        {p->doubleSpinBox_r3, SLOT(r3Changed())},
        {p->doubleSpinBox_rfb1, SLOT(rfb1Changed())},
        {p->doubleSpinBox_minCurrentLimit, SLOT(minCurrentLimitChanged())},
        {p->doubleSpinBox_minPowerLimit, SLOT(minPowerLimitChanged())},
        {p->doubleSpinBox_maxCurrentLimit, SLOT(updateRsPowerDissipation())},
        {p->doubleSpinBox_maxCurrentLimit, SLOT(updateFETPowerDissipation())},
    };
    for (const auto &l : links)
        QVERIFY(QObject::connect(l.box, changed, p, l.slot));
    QVERIFY(QObject::connect(p->comboBox_faultBehavior, SIGNAL(currentIndexChanged(int)), p,
                             SLOT(faultBehaviorChanged(int))));
    QVERIFY(QObject::connect(p->comboBox_pmbusAddress, SIGNAL(currentIndexChanged(int)), p,
                             SLOT(pmbusAddressChanged(int))));
    QVERIFY(QObject::connect(p->checkBoxStandard1PercentResistors, SIGNAL(stateChanged(int)), p,
                             SLOT(recalculateResistorComponents())));
}

// The dock's limit boxes to their pairs of slots, as the common page connects them.
void wireLimits(RecordingHotSwapPage *p)
{
    unwire(p);
    DockWidgetDeviceConfig *d = p->deviceConfigDock;
    const struct { Ui_groupBoxRegisterLimit *box; const char *spin; const char *slider; } pairs[] = {
        {d->groupBox_inputUnderVoltageWarning, SLOT(inputUnderVoltageChanged(double)),
         SLOT(inputUnderVoltageSliderChanged(int))},
        {d->groupBox_inputOverVoltageWarning, SLOT(inputOverVoltageChanged(double)),
         SLOT(inputOverVoltageSliderChanged(int))},
        {d->groupBox_outputUnderVoltageWarning, SLOT(outputUnderVoltageChanged(double)),
         SLOT(outputUnderVoltageSliderChanged(int))},
        {d->groupBox_auxiliaryOverVoltage, SLOT(auxiliaryOverVoltageChanged(double)),
         SLOT(auxiliaryOverVoltageSliderChanged(int))},
        {d->groupBox_auxiliaryUnderVoltage, SLOT(auxiliaryUnderVoltageChanged(double)),
         SLOT(auxiliaryUnderVoltageSliderChanged(int))},
        {d->groupBox_inputOverCurrentWarning, SLOT(inputOverCurrentChanged(double)),
         SLOT(inputOverCurrentSliderChanged(int))},
        {d->groupBox_overTemperatureWarning, SLOT(overTemperatureWarningChanged(double)),
         SLOT(overTemperatureWarningSliderChanged(int))},
        {d->groupBox_overTemperatureFault, SLOT(overTemperatureFaultChanged(double)),
         SLOT(overTemperatureFaultSliderChanged(int))},
        {d->groupBox_inputOverPowerWarning, SLOT(inputPowerChanged(double)),
         SLOT(inputPowerSliderChanged(int))},
    };
    for (const auto &pr : pairs) {
        QVERIFY(QObject::connect(pr.box->doubleSpinBox, SIGNAL(valueChanged(double)), p, pr.spin));
        QVERIFY(QObject::connect(pr.box->horizontalSlider, SIGNAL(valueChanged(int)), p, pr.slider));
    }
}

// Coefficient records with round steps, so that codes can be worked out by hand: 0.01 V or A
// per code, 0.1 W per code, and 0.0625 °C per signed code from -256 °C.
void installRecords(PMBusDeviceHandle h)
{
    for (uint8_t cmd : {0x43, 0x57, 0x58, 0x5D, 0xD3, 0xE3, 0xE4})
        PMBusSetCoeffInfo(nullptr, h, cmd, 0.0f, 40.95f, 0, 4095, nullptr);
    PMBusSetCoeffInfo(nullptr, h, 0xD4, 0.0f, 409.5f, 0, 4095, nullptr);
    for (uint8_t cmd : {0x4F, 0x51})
        PMBusSetCoeffInfo(nullptr, h, cmd, -256.0f, 255.9375f, -4096, 4095, nullptr);
}

// Sets a limit box up from the slot's record, signals off, as the coefficient load does.
void setUpBox(PMBusDeviceHandle h, uint8_t cmd, QGroupBox *groupBox, double value)
{
    float realMin, realMax;
    int16_t codeMin, codeMax, b, m;
    int8_t R;
    char n1[257], n2[257];
    int status = 0;
    PMBusGetCoeffInfo(&status, h, cmd, &realMin, &realMax, &codeMin, &codeMax, &b, &m, &R, 256, n1,
                      256, n2);
    QCOMPARE(status, 0);
    const QString units("V");
    if (auto *s = dynamic_cast<groupBoxSignedRegisterLimit *>(groupBox))
        s->setLimitsFromDirect(value, 0, 0xFFFF, codeMin, codeMax, b, m, R, &units, 15);
    else if (auto *u = dynamic_cast<groupBoxRegisterLimit *>(groupBox))
        u->setLimitsFromDirect(value, quint16(codeMin), quint16(codeMax), b, m, R, &units);
    else
        QFAIL("not a limit box");
}

// Word writes the simulator saw, as "cmd:code" (code as the 16-bit word written).
QStringList wordWrites(const std::vector<hvnsim::Transaction> &log)
{
    QStringList writes;
    for (const hvnsim::Transaction &t : log) {
        if (t.read || t.written.size() != 3)
            continue;
        writes << QString("%1:%2")
                      .arg(t.written[0], 2, 16, QChar('0'))
                      .arg(t.written[1] | (t.written[2] << 8), 4, 16, QChar('0'));
    }
    writes.sort();
    return writes;
}

} // namespace

class TestHotswapDesign : public QObject, private pagetest::PageBench<RecordingHotSwapPage>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void calculators_data();
    void calculators();
    void standardResistorRounding_data();
    void standardResistorRounding();
    void uvloHysteresisChainEndsWhereR1StaysTheSame();
    void faultTimeoutFollowsTheRoundedCapacitor_data();
    void faultTimeoutFollowsTheRoundedCapacitor();
    void maxFetPowerLimitDesignsRpwrAndItsLimits();
    void fetRdsonChangesOnlyTheDissipation();
    void senseResistorChangeInDesignToolMode();
    void standardResistorBoxRecalculatesAndRestores();
    void inputVoltageNarrowsTheThresholdInputs();
    void faultBehaviourAndCircuitBreaker();
    void designCheck_data();
    void designCheck();
    void faultTimeoutCaptionKeepsBothVerdicts_data();
    void faultTimeoutCaptionKeepsBothVerdicts();
    void addressPins_data();
    void addressPins();
    void addressTablePicksTheRow();

    void limitPairsKeepUnderBelowOver_data();
    void limitPairsKeepUnderBelowOver();
    void overVoltageSliderPullsUnderVoltageDown();
    void singleLimitsWriteOnlyTheirRegister_data();
    void singleLimitsWriteOnlyTheirRegister();
    void temperatureSnapsToItsCode();
    void designToolWritesNoRegister();

private:
    RecordingHotSwapPage *designPage();
    RecordingHotSwapPage *placedPage(int address, bool standardIin);
};

void TestHotswapDesign::initTestCase()
{
    startSimulator({simPort, simPort + 1}, "QP7140@0x40,QP7140I@0x41", 0);

    // Nothing answers on port 0: the window's scan asks what to do.
    openWindow();
}

void TestHotswapDesign::cleanupTestCase()
{
    delete w;
    w = nullptr;
    sim.stop();
}

void TestHotswapDesign::cleanup()
{
    delete page;
    page = nullptr;
    if (handle >= 0)
        PMBusClose(nullptr, handle);
    handle = -1;
    w->devicePlaced = false;
}

// A design-tool page as the shell builds one: no bus, then the chip's design set-up.
RecordingHotSwapPage *TestHotswapDesign::designPage()
{
    if (!openDevice(QStringLiteral("QP7140"), false, 0, 0))
        return nullptr;
    page = new RecordingHotSwapPage(&record, w, w->centralWidgetSplitter);
    page->initDesignTool(record.model);
    unwire(page);
    page->calls.clear();
    return page;
}

RecordingHotSwapPage *TestHotswapDesign::placedPage(int address, bool standardIin)
{
    handle = PMBusOpen(nullptr, 2, PMBusHostAdapter_VIRTUAL, simPort, 400000, uint8_t(address));
    if (handle < 0)
        return nullptr;
    installRecords(handle);
    useSlot(handle, standardIin ? QStringLiteral("QP7140I") : QStringLiteral("QP7140"), true, address);
    page = new RecordingHotSwapPage(&record, w, w->centralWidgetSplitter, standardIin);
    unwire(page);
    page->calls.clear();
    return page;
}

// ---- Calculators -------------------------------------------------------------------------

void TestHotswapDesign::calculators_data()
{
    QTest::addColumn<QString>("calculator");
    QTest::addColumn<bool>("standard");
    QTest::addColumn<QString>("inputs");
    QTest::addColumn<QString>("results");  // box=value; the boxes start at 777

    // 0.5 V / 23 µA = 21.739 kΩ: the box keeps two decimals; E96 has 21.5 next to it (the
    // midpoint to 22.1 is 21.8). 0.25 V / 23 µA = 10.870 kΩ lies above 10.85, between 10.7
    // and 11.0.
    QTest::newRow("R1") << "R1" << false << "doubleSpinBox_uvloHysteresis=0.5"
                        << "doubleSpinBox_r1=21.74";
    QTest::newRow("R1 standard") << "R1" << true << "doubleSpinBox_uvloHysteresis=0.5"
                                 << "doubleSpinBox_r1=21.5";
    QTest::newRow("R1 without hysteresis current")
        << "R1" << true << "doubleSpinBox_uvloHysteresis=0.5;uvloHysteresisCurrent=0"
        << "doubleSpinBox_r1=0";
    QTest::newRow("R3") << "R3" << false << "doubleSpinBox_ovloHysteresis=0.25"
                        << "doubleSpinBox_r3=10.87";
    QTest::newRow("R3 standard") << "R3" << true << "doubleSpinBox_ovloHysteresis=0.25"
                                 << "doubleSpinBox_r3=11";
    // 1.16 × 21.74 / (13 − 1.16) = 2.1300; the E96 neighbours 2.10 and 2.15 meet at 2.125.
    QTest::newRow("R4") << "R4" << false << "doubleSpinBox_r3=21.74;doubleSpinBox_ovloThreshold=13"
                        << "doubleSpinBox_r4=2.13";
    QTest::newRow("R4 standard") << "R4" << true
                                 << "doubleSpinBox_r3=21.74;doubleSpinBox_ovloThreshold=13"
                                 << "doubleSpinBox_r4=2.15";
    QTest::newRow("R4 threshold on its reference")
        << "R4" << false << "doubleSpinBox_r3=21.74;doubleSpinBox_ovloThreshold=1.16"
        << "doubleSpinBox_r4=777";
    QTest::newRow("R6 R5 at the reference") << "R6R5" << false << "doubleSpinBox_maxAuxVoltage=1"
                                            << "doubleSpinBox_r6=10000;doubleSpinBox_r5=0";
    QTest::newRow("R6 R5 above the reference") << "R6R5" << false
                                               << "doubleSpinBox_maxAuxVoltage=5"
                                               << "doubleSpinBox_r6=10;doubleSpinBox_r5=40";
    QTest::newRow("R6 R5 standard") << "R6R5" << true << "doubleSpinBox_maxAuxVoltage=5"
                                    << "doubleSpinBox_r6=10;doubleSpinBox_r5=40.2";
    QTest::newRow("R6 R5 3 V reference")
        << "R6R5" << false << "doubleSpinBox_maxAuxVoltage=12;auxReferenceVoltage=3"
        << "doubleSpinBox_r6=10;doubleSpinBox_r5=30";
    // 0.1 V / 24 µA = 4.1667 kΩ (E96: 4.12 below the 4.17 midpoint); RFB2 then from the
    // RFB1 the box holds: 1.1645833 × 4.17 / (5 − 1.1645833) = 1.2662, or from 4.12: 1.2510,
    // whose E96 neighbours 1.24 and 1.27 meet at 1.255.
    QTest::newRow("RFB1 with RFB2")
        << "RFB1" << false << "doubleSpinBox_pgdHysteresis=0.1;doubleSpinBox_pgdThreshold=5"
        << "doubleSpinBox_rfb1=4.17;doubleSpinBox_rfb2=1.27";
    QTest::newRow("RFB1 with RFB2 standard")
        << "RFB1" << true << "doubleSpinBox_pgdHysteresis=0.1;doubleSpinBox_pgdThreshold=5"
        << "doubleSpinBox_rfb1=4.12;doubleSpinBox_rfb2=1.24";
    QTest::newRow("RFB2 threshold on its reference")
        << "RFB2" << false
        << "doubleSpinBox_rfb1=4.17;doubleSpinBox_pgdThreshold=1.16;pgdReferenceVoltage=1.16"
        << "doubleSpinBox_rfb2=777";
    QTest::newRow("RFB1 without hysteresis current")
        << "RFB1" << false
        << "doubleSpinBox_pgdHysteresis=0.1;doubleSpinBox_pgdThreshold=5;pgdHysteresisCurrent=0"
        << "doubleSpinBox_rfb1=777";
    QTest::newRow("Rs") << "Rs" << false << "doubleSpinBox_actualRs=1.234" << "doubleSpinBox_rs=1.234";
    QTest::newRow("Rs standard") << "Rs" << true << "doubleSpinBox_actualRs=1.234"
                                 << "doubleSpinBox_rs=1.24";
    // 12349 × 0.001 Ω × 1000 W / 1000 = 12.349, cut to 12.34 (E96: 12.4); the limits then
    // follow from the RPWR the box holds, with the QP7140's minimum and typical gains.
    QTest::newRow("RPWR")
        << "RPWR" << false
        << "doubleSpinBox_rs=1;doubleSpinBox_maxFetPowerLimit=1000;doubleSpinBox_inputVoltage=12;"
           "powerLimitGainMax=12349"
        << "doubleSpinBox_rpwr=12.34;doubleSpinBox_minPowerLimit=53.3;"
           "doubleSpinBox_typPowerLimit=74;doubleSpinBox_maxPowerLimit=999.3";
    QTest::newRow("RPWR standard")
        << "RPWR" << true
        << "doubleSpinBox_rs=1;doubleSpinBox_maxFetPowerLimit=1000;doubleSpinBox_inputVoltage=12;"
           "powerLimitGainMax=12349"
        << "doubleSpinBox_rpwr=12.4;doubleSpinBox_maxPowerLimit=1004.1";
    // With an input-voltage term: 12.349 × (1000 − 12 × 0.0001 / 0.001) / 1000 = 12.3342.
    QTest::newRow("RPWR input-voltage term")
        << "RPWR" << false
        << "doubleSpinBox_rs=1;doubleSpinBox_maxFetPowerLimit=1000;doubleSpinBox_inputVoltage=12;"
           "powerLimitGainMax=12349;powerLimitVinGain=0.0001"
        << "doubleSpinBox_rpwr=12.33;doubleSpinBox_maxPowerLimit=999.7";
    QTest::newRow("power limits without a gain")
        << "PowerLimits" << false
        << "doubleSpinBox_rs=1;doubleSpinBox_rpwr=10;doubleSpinBox_inputVoltage=12;"
           "powerLimitGainMin=0"
        << "doubleSpinBox_minPowerLimit=777;doubleSpinBox_maxPowerLimit=74.4";
    QTest::newRow("FET dissipation")
        << "FET" << false << "doubleSpinBox_maxLoadCurrent=10;doubleSpinBox_fetRdson=1.2"
        << "doubleSpinBox_fetPower=0.12";
}

void TestHotswapDesign::calculators()
{
    QFETCH(QString, calculator);
    QFETCH(bool, standard);
    QFETCH(QString, inputs);
    QFETCH(QString, results);
    RecordingHotSwapPage *p = designPage();
    QVERIFY(p);
    p->checkBoxStandard1PercentResistors->setChecked(standard);
    for (const QString &r : results.split(';'))
        p->findChild<QDoubleSpinBox *>(r.section('=', 0, 0))->setValue(777);
    apply(p, inputs);

    if (calculator == "R1") p->updateR1();
    else if (calculator == "R3") p->updateR3();
    else if (calculator == "R4") p->updateR4();
    else if (calculator == "R6R5") { p->updateR6(); p->updateR5(); }
    else if (calculator == "RFB1") p->updateRfb1();
    else if (calculator == "RFB2") p->updateRfb2();
    else if (calculator == "Rs") p->updateRs();
    else if (calculator == "RPWR") p->updateRpwr();
    else if (calculator == "PowerLimits") { p->updateMinPowerLimit(); p->updateMaxPowerLimit(); }
    else if (calculator == "FET") p->updateFETPowerDissipation();

    for (const QString &r : results.split(';')) {
        const QString name = r.section('=', 0, 0);
        const double expected = r.section('=', 1).toDouble();
        QCOMPARE(p->findChild<QDoubleSpinBox *>(name)->value(), expected);
    }
    // The chip's part of the chain runs where the calculator hands over to it.
    if (calculator == "Rs")
        QCOMPARE(p->calls, QStringList{"updateCoeffStore"});
    if (calculator == "RPWR")
        QCOMPARE(p->calls, (QStringList{"updateMinCurrentLimit", "updateTypCurrentLimit",
                                        "updateMaxCurrentLimit"}));
}

void TestHotswapDesign::standardResistorRounding_data()
{
    QTest::addColumn<bool>("standard");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    QTest::newRow("unchecked keeps the value") << false << 12.349 << 12.349;
    QTest::newRow("checked, nearest") << true << 12.34 << 12.4;
    QTest::newRow("checked, midpoint goes down") << true << 5.05 << 4.99;
    QTest::newRow("checked, next decade") << true << 9.9 << 10.0;
}

void TestHotswapDesign::standardResistorRounding()
{
    QFETCH(bool, standard);
    QFETCH(double, value);
    QFETCH(double, expected);
    RecordingHotSwapPage *p = designPage();
    QVERIFY(p);
    p->checkBoxStandard1PercentResistors->setChecked(standard);
    QCOMPARE(p->roundToStandardResistor(value), expected);
}

// ---- Chains --------------------------------------------------------------------------------

void TestHotswapDesign::uvloHysteresisChainEndsWhereR1StaysTheSame()
{
    RecordingHotSwapPage *p = designPage();
    QVERIFY(p);
    apply(p, "doubleSpinBox_inputVoltage=12;doubleSpinBox_uvloThreshold=9;"
             "doubleSpinBox_ovloThreshold=14;doubleSpinBox_r1=0");
    p->updateDesignInputLimits();
    p->checkBoxStandard1PercentResistors->setChecked(true);
    wireDesign(p);
    p->calls.clear();

    // A new R1 runs R2 from its box, then the slot runs R2 itself and ends with the check.
    p->doubleSpinBox_uvloHysteresis->setValue(0.5);
    QCOMPARE(p->doubleSpinBox_r1->value(), 21.5);
    QCOMPARE(p->calls, (QStringList{"updateR2", "updateR2", "updateNoLoadTurnOnTime"}));

    // 0.49 V gives 21.30 kΩ, whose nearest standard value is 21.5 again: R2 runs once.
    p->calls.clear();
    p->doubleSpinBox_uvloHysteresis->setValue(0.49);
    QCOMPARE(p->doubleSpinBox_r1->value(), 21.5);
    QCOMPARE(p->calls, (QStringList{"updateR2", "updateNoLoadTurnOnTime"}));
}

void TestHotswapDesign::faultTimeoutFollowsTheRoundedCapacitor_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("timeout");
    QTest::addColumn<double>("ct");
    QTest::addColumn<double>("timeoutShown");
    QTest::addColumn<int>("checks");
    QTest::addColumn<double>("restart");
    QTest::addColumn<double>("insertion");
    // 2 ms × 0.053 × 1000 = 106 nF exactly: the timeout stays, one check.
    QTest::newRow("exact") << 0.053 << 2.0 << 106.0 << 2.0 << 1 << 0.244 << 33.125;
    // 1 ms × 0.00123 × 1000 = 1.23 nF, shown as 1.2 nF, which gives 0.9756 ms: the timeout is
    // rewritten to 0.98 and the whole slot runs once more from it, then the chain ends.
    QTest::newRow("rounded") << 0.00123 << 1.0 << 1.2 << 0.98 << 2 << 0.003 << 0.375;
}

void TestHotswapDesign::faultTimeoutFollowsTheRoundedCapacitor()
{
    QFETCH(double, factor);
    QFETCH(double, timeout);
    QFETCH(double, ct);
    QFETCH(double, timeoutShown);
    QFETCH(int, checks);
    QFETCH(double, restart);
    QFETCH(double, insertion);
    RecordingHotSwapPage *p = designPage();
    QVERIFY(p);
    p->faultTimerCapFactor = float(factor);
    wireDesign(p);

    p->doubleSpinBox_faultTimeoutPeriod->setValue(timeout);
    QCOMPARE(p->doubleSpinBox_ct->value(), ct);
    QCOMPARE(p->doubleSpinBox_faultTimeoutPeriod->value(), timeoutShown);
    QCOMPARE(p->calls.count("updateNoLoadTurnOnTime"), checks);
    QCOMPARE(p->doubleSpinBox_restartTime->value(), restart);
    QCOMPARE(p->doubleSpinBox_insertionDelay->value(), insertion);
}

void TestHotswapDesign::maxFetPowerLimitDesignsRpwrAndItsLimits()
{
    RecordingHotSwapPage *p = designPage();
    QVERIFY(p);
    apply(p, "doubleSpinBox_inputVoltage=12;doubleSpinBox_rs=1;doubleSpinBox_maxFetPowerLimit=50");
    wireDesign(p);
    p->calls.clear();

    // 134408.6 × 0.001 Ω × 60 W / 1000 = 8.0645 → 8.06 kΩ; its maximum power limit, 59.97 W,
    // is the MOSFET limit entered.
    p->doubleSpinBox_maxFetPowerLimit->setValue(60);
    QCOMPARE(p->doubleSpinBox_rpwr->value(), 8.06);
    QCOMPARE(p->doubleSpinBox_minPowerLimit->value(), 34.8);
    QCOMPARE(p->doubleSpinBox_typPowerLimit->value(), 48.4);
    QCOMPARE(p->doubleSpinBox_maxPowerLimit->value(), 60.0);
    // The current limits, then the new minimum power limit's turn-on time, and the check; the
    // slot's second round of power limits changes nothing and so runs nothing.
    QCOMPARE(p->calls, (QStringList{"updateMinCurrentLimit", "updateTypCurrentLimit",
                                    "updateMaxCurrentLimit", "updateNoLoadTurnOnTime",
                                    "updateNoLoadTurnOnTime"}));
}

void TestHotswapDesign::fetRdsonChangesOnlyTheDissipation()
{
    RecordingHotSwapPage *p = designPage();
    QVERIFY(p);
    apply(p, "doubleSpinBox_maxLoadCurrent=20;doubleSpinBox_fetRdson=1.2");
    wireDesign(p);
    p->calls.clear();
    QMap<QString, double> before;
    for (QDoubleSpinBox *box : p->designPage->findChildren<QDoubleSpinBox *>())
        before[box->objectName()] = box->value();

    p->doubleSpinBox_fetRdson->setValue(2.5);

    QCOMPARE(p->doubleSpinBox_fetPower->value(), 1.0);  // 20² × 2.5 / 1000
    for (QDoubleSpinBox *box : p->designPage->findChildren<QDoubleSpinBox *>())
        if (box != p->doubleSpinBox_fetRdson && box != p->doubleSpinBox_fetPower)
            QCOMPARE(box->value(), before[box->objectName()]);
    QCOMPARE(p->calls, QStringList{"updateNoLoadTurnOnTime"});
}

void TestHotswapDesign::senseResistorChangeInDesignToolMode()
{
    RecordingHotSwapPage *p = designPage();
    QVERIFY(p);
    apply(p, "doubleSpinBox_inputVoltage=12;doubleSpinBox_maxFetPowerLimit=50;doubleSpinBox_actualRs=1");
    p->checkBoxStandard1PercentResistors->setChecked(true);
    wireDesign(p);
    p->calls.clear();
    QDoubleSpinBox *dockLimit = p->deviceConfigDock->groupBox_inputOverCurrentWarning->doubleSpinBox;
    const double dockStep = dockLimit->singleStep();
    const double dockMax = dockLimit->maximum();

    p->doubleSpinBox_actualRs->setValue(2.03);

    QCOMPARE(p->doubleSpinBox_rs->value(), 2.05);  // the standard value next to 2.03
    QVERIFY(p->doubleSpinBox_rpwr->value() > 0);
    // The coefficient store first, the Rs dissipation after RPWR and its limits, the check last.
    QVERIFY(!p->calls.isEmpty());
    QCOMPARE(p->calls.first(), QString("updateCoeffStore"));
    QCOMPARE(p->calls.count("updateCoeffStore"), 1);
    QCOMPARE(p->calls.count("updateRsPowerDissipation"), 1);
    QCOMPARE(p->calls.count("updateMinCurrentLimit"), 2);
    QVERIFY(p->calls.indexOf("updateRsPowerDissipation") > p->calls.indexOf("updateMaxCurrentLimit"));
    QCOMPARE(p->calls.last(), QString("updateNoLoadTurnOnTime"));
    // Without a placed device the dock's limit boxes are left as they are.
    QCOMPARE(dockLimit->singleStep(), dockStep);
    QCOMPARE(dockLimit->maximum(), dockMax);
}

void TestHotswapDesign::standardResistorBoxRecalculatesAndRestores()
{
    RecordingHotSwapPage *p = designPage();
    QVERIFY(p);
    apply(p, "doubleSpinBox_inputVoltage=12;doubleSpinBox_uvloThreshold=9;"
             "doubleSpinBox_ovloThreshold=14;doubleSpinBox_pgdThreshold=5;"
             "doubleSpinBox_uvloHysteresis=0.5;doubleSpinBox_ovloHysteresis=0.25;"
             "doubleSpinBox_pgdHysteresis=0.1;doubleSpinBox_maxAuxVoltage=5;"
             "doubleSpinBox_actualRs=1.234;doubleSpinBox_maxFetPowerLimit=50");
    p->updateDesignInputLimits();
    wireDesign(p);
    p->recalculateResistorComponents();
    const char *names[] = {"doubleSpinBox_r1", "doubleSpinBox_r3", "doubleSpinBox_r4",
                           "doubleSpinBox_r5", "doubleSpinBox_r6", "doubleSpinBox_rfb1",
                           "doubleSpinBox_rfb2", "doubleSpinBox_rs", "doubleSpinBox_rpwr"};
    QMap<QString, double> exact;
    for (const char *n : names)
        exact[n] = p->findChild<QDoubleSpinBox *>(n)->value();
    QCOMPARE(exact["doubleSpinBox_r1"], 21.74);
    QCOMPARE(exact["doubleSpinBox_r5"], 40.0);

    p->calls.clear();
    p->checkBoxStandard1PercentResistors->setChecked(true);
    QCOMPARE(p->doubleSpinBox_r1->value(), 21.5);
    QCOMPARE(p->doubleSpinBox_r3->value(), 11.0);
    QCOMPARE(p->doubleSpinBox_r5->value(), 40.2);
    QCOMPARE(p->doubleSpinBox_rfb1->value(), 4.12);
    QCOMPARE(p->doubleSpinBox_rs->value(), 1.24);
    QVERIFY(p->calls.contains("updateRpg"));
    QVERIFY(p->calls.contains("updateCoeffStore"));

    p->checkBoxStandard1PercentResistors->setChecked(false);
    for (const char *n : names)
        QCOMPARE(p->findChild<QDoubleSpinBox *>(n)->value(), exact[n]);
}

void TestHotswapDesign::inputVoltageNarrowsTheThresholdInputs()
{
    RecordingHotSwapPage *p = designPage();
    QVERIFY(p);
    apply(p, "doubleSpinBox_inputVoltage=12;doubleSpinBox_uvloThreshold=9;"
             "doubleSpinBox_uvloHysteresis=0.5;doubleSpinBox_ovloThreshold=14;"
             "doubleSpinBox_pgdPullupVoltage=10;doubleSpinBox_pgdThreshold=10");
    wireDesign(p);
    p->calls.clear();

    // Below the UVLO threshold: the threshold comes down to the input voltage (and runs its
    // own slot), which leaves the UVLO hysteresis no room at all.
    p->doubleSpinBox_inputVoltage->setValue(8);
    QCOMPARE(p->doubleSpinBox_uvloThreshold->maximum(), 8.0);
    QCOMPARE(p->doubleSpinBox_uvloThreshold->value(), 8.0);
    QCOMPARE(p->doubleSpinBox_uvloHysteresis->minimum(), 0.0);
    QCOMPARE(p->doubleSpinBox_uvloHysteresis->maximum(), 0.0);
    QCOMPARE(p->doubleSpinBox_uvloHysteresis->value(), 0.0);
    QCOMPARE(p->doubleSpinBox_ovloThreshold->minimum(), 8.0);
    QCOMPARE(p->doubleSpinBox_ovloHysteresis->maximum(), 14.0 - 8.0);
    QCOMPARE(p->doubleSpinBox_pgdPullupVoltage->value(), 8.0);
    QCOMPARE(p->doubleSpinBox_pgdThreshold->maximum(), 8.0);
    QCOMPARE(p->doubleSpinBox_pgdHysteresis->maximum(), 8.0);
    QCOMPARE(p->doubleSpinBox_uvloThreshold->toolTip(), QString("Min: 0, Max: 8"));
    QCOMPARE(p->doubleSpinBox_inputVoltage->toolTip(), QString("Min: 0, Max: 99.99"));
    QCOMPARE(p->doubleSpinBox_ovloThreshold->toolTip(), QString("Min: 8, Max: 99.99"));
    QVERIFY(p->calls.contains("updateR2"));   // from the clamped threshold and hysteresis
    QVERIFY(p->calls.contains("updateRpg"));  // from the clamped pull-up voltage
}

void TestHotswapDesign::faultBehaviourAndCircuitBreaker()
{
    RecordingHotSwapPage *p = designPage();
    QVERIFY(p);
    wireDesign(p);
    p->calls.clear();

    p->comboBox_faultBehavior->setCurrentIndex(1);  // "Latch Off"
    QCOMPARE(p->faultBehaviorItem->data(graphicsItem::StateKey).toInt(), 2);
    QCOMPARE(p->calls, QStringList{"updateNoLoadTurnOnTime"});
    p->faultBehaviorChanged(0);
    QCOMPARE(p->faultBehaviorItem->data(graphicsItem::StateKey).toInt(), 1);

    p->circuitBreakerThresholdChanged_deviceConfig(3);
    QCOMPARE(p->comboBox_circuitBreakerThreshold->currentIndex(), 3);
}

// ---- Design check ------------------------------------------------------------------------

namespace {
const QString senseTooHigh =
    "Maximum Load Current is greater than Minimum Current Limit\n\nAdjust Current Sense "
    "Resistor (Rs) by entering a smaller value standard\nresistor so that the Maximum Load "
    "Current< the Minimum Current Limit.";
const QString senseOk = "Sense Resistor (Rs) is an acceptable value.\nThe expected Maximum Load "
                        "Current is less than the Minimum Current Limit.";
const QString powerLow =
    "Current Sense Resistor (Rs) x Maximum MOSFET Power Limit / Input Voltage\nis less than "
    "0.004 V, which impacts the accuracy of the power limiting feature.\n\nIncrease the Maximum "
    "MOSFET Power Limit for improved power limiting accuracy.";
const QString powerOk =
    "Maximum MOSFET Power Limit is an acceptable value.\nCurrent Sense Resistor (Rs) x Maximum "
    "MOSFET Power Limit / Input Voltage\nis greater than 0.004 V, which improves the accuracy of "
    "the power limiting feature.";
} // namespace

void TestHotswapDesign::designCheck_data()
{
    QTest::addColumn<QString>("inputs");
    QTest::addColumn<bool>("timeoutRed");
    QTest::addColumn<bool>("senseRed");
    QTest::addColumn<bool>("powerRed");

    // Sound: 62.5 nF at 0.0625 gives 1 ms, above the 0.5 ms turn-on; 10 A under 20 A;
    // 50 W × 1 mΩ / 12 V = 4.17 mV.
    const QString sound = "faultTimerCapFactor=0.0625;doubleSpinBox_ct=62.5;"
                          "doubleSpinBox_faultTimeoutPeriod=1;doubleSpinBox_noLoadTurnOnTime=0.5;"
                          "doubleSpinBox_maxLoadCurrent=10;doubleSpinBox_minCurrentLimit=20;"
                          "doubleSpinBox_maxFetPowerLimit=50;doubleSpinBox_actualRs=1;"
                          "doubleSpinBox_rs=1;doubleSpinBox_inputVoltage=12;";
    QTest::newRow("sound") << sound << false << false << false;
    QTest::newRow("turn-on equal to the timeout")
        << sound + "doubleSpinBox_noLoadTurnOnTime=1" << true << false << false;
    QTest::newRow("timeout judged from the capacitor, not the box")
        << sound + "doubleSpinBox_faultTimeoutPeriod=900;doubleSpinBox_noLoadTurnOnTime=2" << true
        << false << false;
    QTest::newRow("load equal to the minimum current limit")
        << sound + "doubleSpinBox_maxLoadCurrent=20" << false << false << false;
    QTest::newRow("load above the minimum current limit")
        << sound + "doubleSpinBox_maxLoadCurrent=20.1" << false << true << false;
    QTest::newRow("40 W gives 3.3 mV") << sound + "doubleSpinBox_maxFetPowerLimit=40" << false
                                       << false << true;
    QTest::newRow("entered Rs, not the standard one")
        << sound + "doubleSpinBox_maxFetPowerLimit=40;doubleSpinBox_rs=10" << false << false
        << true;
    QTest::newRow("no input voltage") << sound + "doubleSpinBox_inputVoltage=0" << false << false
                                      << false;
}

void TestHotswapDesign::designCheck()
{
    QFETCH(QString, inputs);
    QFETCH(bool, timeoutRed);
    QFETCH(bool, senseRed);
    QFETCH(bool, powerRed);
    RecordingHotSwapPage *p = designPage();
    QVERIFY(p);
    apply(p, inputs);
    // Captions start in the colour opposite to the expected one, so a check that leaves one
    // alone shows up.
    for (QLabel *l : {p->label_faultTimeoutPeriod, p->label_maxLoadCurrent, p->label_actualRs,
                      p->label_minCurrentLimit, p->label_maxFetPowerLimit}) {
        QPalette palette = l->palette();
        palette.setBrush(QPalette::All, QPalette::WindowText, QBrush(QColor(0, 0, 255)));
        l->setPalette(palette);
    }
    const QString timeoutTip = p->label_faultTimeoutPeriod->toolTip();
    QMap<QString, double> before;
    for (QDoubleSpinBox *box : p->designPage->findChildren<QDoubleSpinBox *>())
        before[box->objectName()] = box->value();

    // The analyse button's slot runs the check and nothing else.
    p->updateDeviceConfigUsingDesignTool();

    QCOMPARE(p->calls, QStringList{"updateNoLoadTurnOnTime"});
    QVERIFY(timeoutRed ? isRed(p->label_faultTimeoutPeriod) : isBlack(p->label_faultTimeoutPeriod));
    QCOMPARE(p->label_faultTimeoutPeriod->toolTip(), timeoutTip);
    for (QLabel *l : {p->label_maxLoadCurrent, p->label_actualRs, p->label_minCurrentLimit}) {
        QVERIFY2(senseRed ? isRed(l) : isBlack(l), qPrintable(l->objectName()));
        QCOMPARE(l->toolTip(), senseRed ? senseTooHigh : senseOk);
    }
    QVERIFY(powerRed ? isRed(p->label_maxFetPowerLimit) : isBlack(p->label_maxFetPowerLimit));
    QCOMPARE(p->label_maxFetPowerLimit->toolTip(), powerRed ? powerLow : powerOk);
    // The check changes no value.
    for (QDoubleSpinBox *box : p->designPage->findChildren<QDoubleSpinBox *>())
        QCOMPARE(box->value(), before[box->objectName()]);
}

void TestHotswapDesign::faultTimeoutCaptionKeepsBothVerdicts_data()
{
    QTest::addColumn<int>("curve");  // SOA dataset: 0 none (the user's), 2 a 10 ms pulse, 3 a 1 ms pulse
    QTest::addColumn<double>("turnOn");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("warning");  // the SOA's tool tip; empty: the caption's own

    const QColor black(0, 0, 0), orange(238, 154, 0), red(255, 0, 0);
    const QString close = "Warning: Fault timeout period is close to the pulse width for the selected SOA curve.";
    const QString exceeded =
        "Warning: Fault timeout period has exceeded the pulse width for the selected SOA curve.";
    // The timeout is 1 ms (62.5 nF at 0.0625), past the curve 1.6 ms (100 nF).
    QTest::newRow("no curve, sound") << 0 << 0.5 << black << QString();
    QTest::newRow("no curve, turn-on reaches the timeout") << 0 << 1.0 << red << QString();
    QTest::newRow("far from the curve, turn-on reaches the timeout") << 2 << 1.0 << red << QString();
    QTest::newRow("close to the curve, sound") << 3 << 0.5 << orange << close;
    QTest::newRow("close to the curve, turn-on reaches the timeout") << 3 << 1.0 << red << close;
    QTest::newRow("past the curve, sound") << 3 << 0.5 << red << exceeded;
}

// The fault-timeout caption carries two verdicts: the design check's (the timeout ends before
// the load is charged: red) and the SOA check's against the chosen curve (orange close to its
// pulse, red past it). Whichever of the two runs last, neither paints over the other: red
// stands, and the SOA's warning stands while the design is sound.
void TestHotswapDesign::faultTimeoutCaptionKeepsBothVerdicts()
{
    QFETCH(int, curve);
    QFETCH(double, turnOn);
    QFETCH(QColor, colour);
    QFETCH(QString, warning);
    RecordingHotSwapPage *p = designPage();
    QVERIFY(p);
    const QString ownTip = p->label_faultTimeoutPeriod->toolTip();
    // "past the curve": 1.6 ms against the 1 ms curve.
    const double timeout = warning.contains("exceeded") ? 1.6 : 1.0;
    apply(p, "faultTimerCapFactor=0.0625;doubleSpinBox_faultTimeoutPeriod=5");
    apply(p, "doubleSpinBox_noLoadTurnOnTime=" + QString::number(turnOn));
    p->soaProfile->dialog->comboBoxSOA_dataset->setCurrentIndex(curve);
    wireDesign(p);

    // The user's edit: CT, the design check, then the SOA check.
    p->doubleSpinBox_faultTimeoutPeriod->setValue(timeout);
    QCOMPARE(p->doubleSpinBox_ct->value(), timeout * 62.5);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        QCOMPARE(p->label_faultTimeoutPeriod->palette().color(g, QPalette::WindowText), colour);
    QCOMPARE(p->label_faultTimeoutPeriod->toolTip(), warning.isEmpty() ? ownTip : warning);

    // The design check on its own (the analyse button) comes to the same caption.
    p->updateDeviceConfigUsingDesignTool();
    QCOMPARE(p->label_faultTimeoutPeriod->palette().color(QPalette::WindowText), colour);
    QCOMPARE(p->label_faultTimeoutPeriod->toolTip(), warning.isEmpty() ? ownTip : warning);

    // So does a redraw of the SOA plot, which ends with the SOA check.
    p->updateSOAprofile();
    QCOMPARE(p->label_faultTimeoutPeriod->palette().color(QPalette::WindowText), colour);
}

// ---- Address ---------------------------------------------------------------------------------

void TestHotswapDesign::addressPins_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("adr0");
    QTest::addColumn<int>("adr1");
    QTest::addColumn<int>("adr2");
    QTest::newRow("0x40: all open") << 0 << 0 << 0 << 0;
    QTest::newRow("0x10") << 8 << 2 << 2 << 0;
    QTest::newRow("0x15: all GND") << 13 << 1 << 1 << 1;
    QTest::newRow("0x5A: all VDD") << 26 << 2 << 2 << 2;
    QTest::newRow("emptied combo") << -1 << -1 << 0 << 0;
}

void TestHotswapDesign::addressPins()
{
    QFETCH(int, index);
    QFETCH(int, adr0);
    QFETCH(int, adr1);
    QFETCH(int, adr2);
    RecordingHotSwapPage *p = designPage();
    QVERIFY(p);
    for (graphicsItem *item : {p->adr0Item, p->adr1Item, p->adr2Item})
        item->setData(graphicsItem::StateKey, 7);

    p->pmbusAddressChanged(index);

    QCOMPARE(p->adr0Item->data(graphicsItem::StateKey).toInt(), adr0);
    QCOMPARE(p->adr1Item->data(graphicsItem::StateKey).toInt(), adr1);
    QCOMPARE(p->adr2Item->data(graphicsItem::StateKey).toInt(), adr2);
    QCOMPARE(p->calls, QStringList{"updateNoLoadTurnOnTime"});
}

void TestHotswapDesign::addressTablePicksTheRow()
{
    RecordingHotSwapPage *p = designPage();
    QVERIFY(p);
    wireDesign(p);
    QString title;
    int rows = 0;
    {
        ModalAnswerer pick;
        pick.inspect = [&](QWidget *modal) {
            auto *dialog = qobject_cast<QDialog *>(modal);
            auto *table = modal->findChild<QTableWidget *>();
            if (!dialog || !table)
                return false;
            title = dialog->windowTitle();
            rows = table->rowCount();
            table->selectRow(8);
            dialog->accept();
            return true;
        };
        p->showAddressTable();
    }
    QCOMPARE(title, QString("PMBUS Address Table"));
    QCOMPARE(rows, 27);
    QCOMPARE(p->comboBox_pmbusAddress->currentIndex(), 8);
    QCOMPARE(p->comboBox_pmbusAddress->currentText(), QString("0x10"));
    // The combo box's change reaches the block diagram's pins.
    QCOMPARE(p->adr0Item->data(graphicsItem::StateKey).toInt(), 2);
    QCOMPARE(p->adr1Item->data(graphicsItem::StateKey).toInt(), 2);
    QCOMPARE(p->adr2Item->data(graphicsItem::StateKey).toInt(), 0);

    // Cancel leaves the address as it was.
    {
        ModalAnswerer cancel;
        p->showAddressTable();
    }
    QCOMPARE(p->comboBox_pmbusAddress->currentIndex(), 8);
}

// ---- Limit controls on a placed device ------------------------------------------------------

void TestHotswapDesign::limitPairsKeepUnderBelowOver_data()
{
    QTest::addColumn<QString>("pair");
    QTest::addColumn<int>("underCmd");
    QTest::addColumn<int>("overCmd");
    QTest::addColumn<QString>("underName");
    QTest::addColumn<QString>("overName");
    // How the chip answers the under-voltage write: "" takes it, "nack_data" refuses its data
    // (the register still reads), "missing" has no such register (nor reads it).
    QTest::addColumn<QString>("refusal");
    QTest::newRow("input voltage") << "input" << 0x58 << 0x57 << "VIN_UV_WARN_LIMIT"
                                   << "VIN_OV_WARN_LIMIT" << "";
    QTest::newRow("input voltage, refused") << "input" << 0x58 << 0x57 << "VIN_UV_WARN_LIMIT"
                                            << "VIN_OV_WARN_LIMIT" << "nack_data";
    // The QP7140 has no auxiliary limit registers: it refuses both writes, and the event log
    // must not call them set.
    QTest::newRow("auxiliary voltage") << "aux" << 0xE4 << 0xE3 << "VAUX_UV_WARN_LIMIT"
                                       << "VAUX_OV_WARN_LIMIT" << "missing";
}

// Typing an under-voltage warning above the over-voltage one raises the over-voltage box to
// the same snapped value; both registers are written once, each with its log line. Refused,
// the event log names the value tried and what the chip still holds, or that it could not be
// read back.
void TestHotswapDesign::limitPairsKeepUnderBelowOver()
{
    QFETCH(QString, pair);
    QFETCH(int, underCmd);
    QFETCH(int, overCmd);
    QFETCH(QString, underName);
    QFETCH(QString, overName);
    QFETCH(QString, refusal);
    const bool taken = refusal.isEmpty();
    RecordingHotSwapPage *p = placedPage(hotSwapAddress, false);
    QVERIFY(p);
    DockWidgetDeviceConfig *d = p->deviceConfigDock;
    groupBoxRegisterLimit *under =
        pair == "input" ? d->groupBox_inputUnderVoltageWarning : d->groupBox_auxiliaryUnderVoltage;
    groupBoxRegisterLimit *over =
        pair == "input" ? d->groupBox_inputOverVoltageWarning : d->groupBox_auxiliaryOverVoltage;
    setUpBox(handle, uint8_t(underCmd), under, 10.0);
    setUpBox(handle, uint8_t(overCmd), over, 14.0);
    QCOMPARE(under->horizontalSlider->value(), 1000);
    QCOMPARE(over->horizontalSlider->value(), 1400);
    wireLimits(p);
    if (refusal == "nack_data") {
        QVERIFY(sim.ok(QString("SET 0x40 0x%1 0x03E8").arg(underCmd, 2, 16, QChar('0')).toStdString()));
        QVERIFY(sim.inject(
            QString("nack_data addr=0x40 cmd=0x%1 count=-1").arg(underCmd, 2, 16, QChar('0')).toStdString()));
    }
    QVERIFY(sim.clearLog());

    StdoutCapture out;
    under->doubleSpinBox->setValue(15.004);
    // A refused write is read back once the change has reached every receiver.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();

    // Refused, the box shows what the chip still holds, read back.
    if (refusal != "missing") {
        QCOMPARE(under->doubleSpinBox->value(), taken ? 15.0 : 10.0);
        QCOMPARE(under->horizontalSlider->value(), taken ? 1500 : 1000);
    }
    // The typed value snaps to its code, which is written first; once the chip took it, the
    // snapped value raises the over-voltage limit. Refused, the over-voltage limit stays.
    QCOMPARE(over->doubleSpinBox->value(), taken ? 15.0 : 14.0);
    QCOMPARE(over->horizontalSlider->value(), taken ? 1500 : 1400);
    QStringList expected{QString("%1:05dc").arg(underCmd, 2, 16, QChar('0')),
                         QString("%1:05dc").arg(overCmd, 2, 16, QChar('0'))};
    if (!taken)
        expected = QStringList{QString("%1:05dc").arg(underCmd, 2, 16, QChar('0'))};
    expected.sort();
    QCOMPARE(wordWrites(sim.transactions()), expected);
    const QString log = QString::fromStdString(out.text());
    if (taken) {
        QCOMPARE(log.count(">> PMBus" + underName + " is set to 15\n"), 1);
        // The over-voltage write is told once, as the move it is, after the write it moved with.
        QCOMPARE(log.count(">> PMBus" + overName + " is set to "), 0);
        QCOMPARE(log.count(">> PMBus"), 1);
        QCOMPARE(log.count(" goes up to 15"), 1);
        QVERIFY2(log.indexOf(" is set to 15") < log.indexOf(" goes up to 15"), qPrintable(log));
    } else {
        // The value tried, as its box writes it, though a box whose register the page could not
        // read echoes nothing in its field.
        QVERIFY2(log.count(refusedwrite::chipRefused(underName, "15.0000 V") + '\n') == 1,
                 qPrintable(log));
        if (refusal == "missing") {
            QVERIFY2(log.count(refusedwrite::readBackFailedStart(underName)) == 1, qPrintable(log));
            QCOMPARE(log.count(" still holds "), 0);
        } else {
            QVERIFY2(log.count(refusedwrite::stillHolds(underName, "10.0000 V") + '\n') == 1, qPrintable(log));
        }
        QCOMPARE(log.count(" stays at 14"), 1);
        QCOMPARE(log.count(" goes up to "), 0);
        QCOMPARE(log.count(" is set to "), 0);
    }

    // Lowering the under-voltage box again moves only its own register.
    QVERIFY(sim.clearInjections());
    QVERIFY(sim.clearLog());
    under->doubleSpinBox->setValue(12.5);
    QCOMPARE(over->doubleSpinBox->value(), taken ? 15.0 : 14.0);
    QCOMPARE(wordWrites(sim.transactions()),
             QStringList{QString("%1:04e2").arg(underCmd, 2, 16, QChar('0'))});
}

void TestHotswapDesign::overVoltageSliderPullsUnderVoltageDown()
{
    RecordingHotSwapPage *p = placedPage(hotSwapAddress, false);
    QVERIFY(p);
    DockWidgetDeviceConfig *d = p->deviceConfigDock;
    setUpBox(handle, 0x58, d->groupBox_inputUnderVoltageWarning, 10.0);
    setUpBox(handle, 0x57, d->groupBox_inputOverVoltageWarning, 14.0);
    wireLimits(p);
    QVERIFY(sim.clearLog());

    d->groupBox_inputOverVoltageWarning->horizontalSlider->setValue(900);

    QCOMPARE(d->groupBox_inputOverVoltageWarning->doubleSpinBox->value(), 9.0);
    QCOMPARE(d->groupBox_inputUnderVoltageWarning->doubleSpinBox->value(), 9.0);
    QCOMPARE(d->groupBox_inputUnderVoltageWarning->horizontalSlider->value(), 900);
    QCOMPARE(wordWrites(sim.transactions()), (QStringList{"57:0384", "58:0384"}));
    QCOMPARE(sim.command("GET 0x40 0x57"), std::string("OK 0x0384"));
    QCOMPARE(sim.command("GET 0x40 0x58"), std::string("OK 0x0384"));
}

void TestHotswapDesign::singleLimitsWriteOnlyTheirRegister_data()
{
    QTest::addColumn<QString>("limit");
    QTest::addColumn<bool>("standardIin");
    QTest::addColumn<int>("cmd");
    QTest::addColumn<int>("position");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("line");
    QTest::newRow("output under-voltage") << "vout" << false << 0x43 << 480 << 4.8
                                          << ">> PMBusVOUT_UV_WARN_LIMIT is set to 4.8\n";
    QTest::newRow("input current, chip's command")
        << "iin" << false << 0xD3 << 2000 << 20.0 << ">> PMBusMFR_IIN_OC_WARN_LIMIT is set to 20\n";
    QTest::newRow("input current, standard command")
        << "iin" << true << 0x5D << 2000 << 20.0 << ">> PMBusIIN_OC_WARN_LIMIT is set to 20\n";
    QTest::newRow("input power") << "pin" << false << 0xD4 << 1234 << 123.4
                                 << ">> PMBusMFR_PIN_OP_WARN_LIMIT is set to 123.4\n";
    QTest::newRow("over-temperature fault, lowest code")
        << "otf" << false << 0x4F << -4096 << -256.0 << ">> PMBusOT_FAULT_LIMIT is set to -256\n";
}

// Moving a slider shows its code's value, writes that register alone and logs it; typing the
// same value afterwards lands on the same code and writes nothing more.
void TestHotswapDesign::singleLimitsWriteOnlyTheirRegister()
{
    QFETCH(QString, limit);
    QFETCH(bool, standardIin);
    QFETCH(int, cmd);
    QFETCH(int, position);
    QFETCH(double, value);
    QFETCH(QString, line);
    RecordingHotSwapPage *p =
        placedPage(standardIin ? standardIinAddress : hotSwapAddress, standardIin);
    QVERIFY(p);
    DockWidgetDeviceConfig *d = p->deviceConfigDock;
    Ui_groupBoxRegisterLimit *box = nullptr;
    QGroupBox *group = nullptr;
    if (limit == "vout") { box = d->groupBox_outputUnderVoltageWarning; group = d->groupBox_outputUnderVoltageWarning; }
    if (limit == "iin") { box = d->groupBox_inputOverCurrentWarning; group = d->groupBox_inputOverCurrentWarning; }
    if (limit == "pin") { box = d->groupBox_inputOverPowerWarning; group = d->groupBox_inputOverPowerWarning; }
    if (limit == "otf") { box = d->groupBox_overTemperatureFault; group = d->groupBox_overTemperatureFault; }
    QVERIFY(box);
    // Every limit box set up, so that a stray write to another register would show.
    setUpBox(handle, 0x58, d->groupBox_inputUnderVoltageWarning, 10.0);
    setUpBox(handle, 0x57, d->groupBox_inputOverVoltageWarning, 14.0);
    setUpBox(handle, 0x43, d->groupBox_outputUnderVoltageWarning, 3.0);
    setUpBox(handle, uint8_t(cmd), group, limit == "otf" ? 100.0 : 10.0);
    wireLimits(p);
    QVERIFY(sim.clearLog());

    StdoutCapture out;
    box->horizontalSlider->setValue(position);
    QCOMPARE(box->doubleSpinBox->value(), value);
    box->doubleSpinBox->setValue(value);  // already there: nothing more

    const quint16 code = quint16(position);
    QCOMPARE(wordWrites(sim.transactions()),
             QStringList{QString("%1:%2").arg(cmd, 2, 16, QChar('0')).arg(code, 4, 16, QChar('0'))});
    QCOMPARE(QString::fromStdString(out.text()), line);
}

// The signed temperature boxes count their slider from code -4096: position 0 is 0 °C, and a
// typed value snaps to its code at once.
void TestHotswapDesign::temperatureSnapsToItsCode()
{
    RecordingHotSwapPage *p = placedPage(hotSwapAddress, false);
    QVERIFY(p);
    groupBoxSignedRegisterLimit *box = p->deviceConfigDock->groupBox_overTemperatureWarning;
    setUpBox(handle, 0x51, box, 100.0);
    wireLimits(p);
    QCOMPARE(box->doubleSpinBox->singleStep(), 0.0625);

    QVERIFY(sim.clearLog());
    StdoutCapture out;
    box->horizontalSlider->setValue(0);
    QCOMPARE(box->doubleSpinBox->value(), 0.0);
    box->doubleSpinBox->setValue(85.03);
    QCOMPARE(box->doubleSpinBox->value(), 85.0);
    QCOMPARE(box->horizontalSlider->value(), 1360);
    // 85.01 is the same code: the box snaps back to 85 and nothing is written.
    box->doubleSpinBox->setValue(85.01);
    QCOMPARE(box->doubleSpinBox->value(), 85.0);
    QCOMPARE(box->horizontalSlider->value(), 1360);

    QStringList writes;
    for (const hvnsim::Transaction &t : sim.transactions())
        if (!t.read)
            writes << QString("%1:%2").arg(t.written[0], 2, 16, QChar('0')).arg(t.written[1] | (t.written[2] << 8), 4, 16, QChar('0'));
    // Code 0 (0 °C), then code 1360 (85 °C).
    QCOMPARE(writes, (QStringList{"51:0000", "51:0550"}));
    QCOMPARE(QString::fromStdString(out.text()), QString(">> PMBusOT_WARN_LIMIT is set to 0\n"
                                 ">> PMBusOT_WARN_LIMIT is set to 85\n"));
}

// On a placed device the design calculators and their chains change the design page only:
// nothing of a whole redesign reaches the device as a write.
void TestHotswapDesign::designToolWritesNoRegister()
{
    RecordingHotSwapPage *p = placedPage(hotSwapAddress, false);
    QVERIFY(p);
    p->initDesignTool(record.model);
    wireDesign(p);
    QVERIFY(sim.clearLog());

    apply(p, "doubleSpinBox_inputVoltage=12;doubleSpinBox_uvloThreshold=9;"
             "doubleSpinBox_uvloHysteresis=0.5;doubleSpinBox_ovloThreshold=14;"
             "doubleSpinBox_ovloHysteresis=0.25;doubleSpinBox_pgdThreshold=5;"
             "doubleSpinBox_pgdHysteresis=0.1;doubleSpinBox_maxAuxVoltage=5;"
             "doubleSpinBox_actualRs=2;doubleSpinBox_maxFetPowerLimit=60;"
             "doubleSpinBox_faultTimeoutPeriod=2;doubleSpinBox_fetRdson=2");
    p->checkBoxStandard1PercentResistors->setChecked(true);
    p->comboBox_faultBehavior->setCurrentIndex(1);
    p->comboBox_pmbusAddress->setCurrentIndex(5);
    QCOMPARE(p->doubleSpinBox_rs->value(), 2.0);
    QCOMPARE(p->doubleSpinBox_ct->value(), 106.0);

    for (const hvnsim::Transaction &t : sim.transactions())
        QVERIFY2(t.read, "the design tool wrote to the device");
}

QTEST_MAIN(TestHotswapDesign)
#include "tst_hotswap_design.moc"
