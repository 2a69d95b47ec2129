// The QP7410 page's limit boxes on a simulated chip: snapping to the code grid, the order the
// page keeps between warning and fault limits, what reaches the chip (and in which order),
// what the event log says, and that nothing is written while the page is being built. Then its
// state files and the display-options dialog.
//
// The boxes get a known grid here (minimum 0, step 0.25; the temperature boxes count signed
// codes) and are connected to their slots as the chip page does, so the expected values can be
// worked out by hand.
#include "RefusedWriteLines.h"
#include "SecondGenPageSupport.h"
#include "groupBoxAvgTelemetry.h"
#include "groupBoxRegisterLimit.h"
#include "groupBoxSignedRegisterLimit.h"
#include "recordedScale.h"

#include <PMBusLib.h>

#include <QCheckBox>
#include <QComboBox>
#include <QSignalSpy>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

const int chipAddress = 0x46;
const int simPort = 110;

typedef void (hvn_2nd_gen_common::*ValueSlot)(double);
typedef void (hvn_2nd_gen_common::*SliderSlot)(int);

// One limit box: its name in the tables below, its register, the name its log line uses
// (empty: the page logs nothing for it) and its two slots.
struct Box
{
    QString name;
    uint8_t code;
    QString logName;
    bool isSigned;
    groupBoxRegisterLimit *plain;
    groupBoxSignedRegisterLimit *signedBox;
    ValueSlot valueSlot;
    SliderSlot sliderSlot;

    Ui_groupBoxRegisterLimit *ui() const
    {
        return plain ? static_cast<Ui_groupBoxRegisterLimit *>(plain) : static_cast<Ui_groupBoxRegisterLimit *>(signedBox);
    }
    QDoubleSpinBox *spin() const { return ui()->doubleSpinBox; }
    QSlider *slider() const { return ui()->horizontalSlider; }
};

// The starting point of every change: each limit on the grid and in order.
const QList<QPair<QString, double>> startValues = {
    {"pgoodOn", 10},  {"pgoodOff", 8},   {"uvWarn", 10}, {"ovWarn", 14},  {"voutUvWarn", 11},
    {"ocWarn", 5},    {"opWarn", 50},    {"otWarn", 90}, {"vinOn", 9},    {"uvFault", 8},
    {"uvHyst", 0.5},  {"ovFault", 20},   {"ovHyst", 0.5}, {"ocFault", 8}, {"opFault", 60},
    {"otFault", 100}, {"opOl", 40},      {"ocOl", 10},
};

using windowtest::eventLogLines;

} // namespace

class TestLimitBoxes : public QObject, public pagetest::PageBench<hvn_2nd_gen_common>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void placingWritesNoLimit();
    void valueLandsOnTheGrid_data();
    void valueLandsOnTheGrid();
    void orderRules_data();
    void orderRules();
    void noGridNoWrite();
    void refusedWriteShowsTheChip_data();
    void refusedWriteShowsTheChip();
    void refusedSettingShowsTheChip_data();
    void refusedSettingShowsTheChip();
    void stateFileSaveLoadSave();
    void stateFileLeavesOutABoxWithoutValue();
    void displayOptions();

private:
    void place();
    void prepareBoxes(double signedMinimum, double signedDisplayedMinimum);
    Box &box(const QString &name);
    QList<int> writtenCommands();
    void checkHeld(const Box &b, double value);

    QList<Box> boxes;
};

void TestLimitBoxes::initTestCase()
{
    startSimulator({simPort, 111}, "QP7410@0x46", 0);
}

void TestLimitBoxes::cleanupTestCase()
{
    sim.stop();
}

void TestLimitBoxes::init()
{
    QVERIFY(sim.ok("RESET"));
    QVERIFY(sim.ok("CLEARFAULTS"));
    openWindow();
    QVERIFY(sim.clearLog());
    place();
}

void TestLimitBoxes::cleanup()
{
    boxes.clear();
    closeBench();
}

void TestLimitBoxes::place()
{
    page = g2test::placePage(w, record, handle, QStringLiteral("QP7410"),
                             g2test::chipOn(PMBusHostAdapter_VIRTUAL, simPort, chipAddress));
    QVERIFY(page);
    QVERIFY(page->pageReady);

    DockWidgetDeviceConfigGrp2 *d = page->deviceConfigDock;
    typedef hvn_2nd_gen_common P;
    boxes = {
        {"pgoodOn", 0x5E, "POWER_GOOD_ON", false, d->groupBox_inputPgoodOn, nullptr, &P::inputPgoodOnChanged, &P::inputPgoodOnSliderChanged},
        {"pgoodOff", 0x5F, "POWER_GOOD_OFF", false, d->groupBox_inputPgoodOff, nullptr, &P::inputPgoodOffChanged, &P::inputPgoodOffSliderChanged},
        {"uvWarn", 0x58, "VIN_UV_WARN_LIMIT", false, d->groupBox_inputUnderVoltageWarning, nullptr, &P::inputUnderVoltageWarningChanged, &P::inputUnderVoltageWarningSliderChanged},
        {"ovWarn", 0x57, "VIN_OV_WARN_LIMIT", false, d->groupBox_inputOverVoltageWarning, nullptr, &P::inputOverVoltageWarningChanged, &P::inputOverVoltageWarningSliderChanged},
        {"voutUvWarn", 0x43, "VOUT_UV_WARN_LIMIT", false, d->groupBox_outputUnderVoltageWarning, nullptr, &P::outputUnderVoltageWarningChanged, &P::outputUnderVoltageWarningSliderChanged},
        {"ocWarn", 0x5D, "IIN_OC_WARN_LIMIT", false, d->groupBox_inputOverCurrentWarning, nullptr, &P::inputOutputOverCurrentWarningChanged, &P::inputOutputOverCurrentWarningSliderChanged},
        {"opWarn", 0xD4, "", false, d->groupBox_inputOverPowerWarning, nullptr, &P::inputOutputPowerWarningChanged, &P::inputOutputPowerWarningSliderChanged},
        {"otWarn", 0x51, "OT_WARN_LIMIT", true, nullptr, d->groupBox_overTemperatureWarning, &P::overTemperatureWarningChanged, &P::overTemperatureWarningSliderChanged},
        {"vinOn", 0x35, "VIN_ON", false, d->groupBox_inputVinOn, nullptr, &P::inputVinOnChanged, &P::inputVinOnSliderChanged},
        {"uvFault", 0x59, "", false, d->groupBox_inputUnderVoltageFault, nullptr, &P::inputUnderVoltageFaultChanged, &P::inputUnderVoltageFaultSliderChanged},
        {"uvHyst", 0xF1, "", false, d->groupBox_inputUnderVoltageFaultHysteresis, nullptr, &P::inputUnderVoltageFaultHysteresisChanged, &P::inputUnderVoltageFaultHysteresisSliderChanged},
        {"ovFault", 0x55, "", false, d->groupBox_inputOverVoltageFault, nullptr, &P::inputOverVoltageFaultChanged, &P::inputOverVoltageFaultSliderChanged},
        {"ovHyst", 0xF0, "", false, d->groupBox_inputOverVoltageFaultHysteresis, nullptr, &P::inputOverVoltageFaultHysteresisChanged, &P::inputOverVoltageFaultHysteresisSliderChanged},
        {"ocFault", 0x5B, "", false, d->groupBox_inputOutputOverCurrentFault, nullptr, &P::inputOutputOverCurrentFaultChanged, &P::inputOutputOverCurrentFaultSliderChanged},
        {"opFault", 0x68, "", false, d->groupBox_outputOverPowerFault, nullptr, &P::inputOutputPowerFaultChanged, &P::inputOutputPowerFaultSliderChanged},
        {"otFault", 0x4F, "OT_FAULT_LIMIT", true, nullptr, d->groupBox_overTemperatureFault, &P::overTemperatureFaultChanged, &P::overTemperatureFaultSliderChanged},
        {"opOl", 0xEB, "OP_OL", false, d->groupBox_OP_OL, nullptr, &P::OP_OLChanged, &P::OP_OLSliderChanged},
        {"ocOl", 0xEC, "OC_OL", false, d->groupBox_OC_OL, nullptr, &P::OC_OLChanged, &P::OC_OLSliderChanged},
    };
}

// Gives every box the hand-workable grid and connects it to its slots alone (dropping whatever
// else the page wired to it, e.g. the design page's mirrors), with the page not ready so that
// the starting values are not written. The signed boxes take their own minimum and displayed
// minimum. The page's coefficients take the same grid (4 codes a unit; a signed box's code p
// stands for its minimum plus (p + 4096) steps), so that the codes the chip holds are the
// boxes' steps and a box shows the value of the code written as the grid value.
void TestLimitBoxes::prepareBoxes(double signedMinimum, double signedDisplayedMinimum)
{
    page->pageReady = false;
    for (const Box &b : boxes) {
        const double offset = b.isSigned ? signedMinimum + 4096 * 0.25 : 0.0;
        PMBusSetCoefficients(nullptr, handle, b.code, int(std::lround(-4 * offset)), 4, 0);
        QObject::disconnect(b.spin(), nullptr, nullptr, nullptr);
        QObject::disconnect(b.slider(), nullptr, page, nullptr);
        b.spin()->setDecimals(5);
        b.spin()->setSingleStep(0.25);
        if (b.isSigned) {
            b.spin()->setRange(signedMinimum, 1023.75);
            b.ui()->labelMin->setDecimals(0);
            b.ui()->labelMin->setRange(-100000, 100000);
            b.ui()->labelMin->setValue(signedDisplayedMinimum);
            b.slider()->setRange(-4096, 4095);
        } else {
            b.spin()->setRange(0.0, 1023.75);
            b.slider()->setRange(0, 4095);
        }
        // From the bottom, so that every starting value below is a change that runs the slots.
        b.spin()->setValue(b.spin()->minimum());
        b.slider()->setValue(b.slider()->minimum());
        connect(b.spin(), QOverload<double>::of(&QDoubleSpinBox::valueChanged), page, b.valueSlot);
        connect(b.slider(), &QSlider::valueChanged, page, b.sliderSlot);
    }
    for (const auto &start : startValues)
        box(start.first).spin()->setValue(start.second);
    page->pageReady = true;
    sim.clearLog();
    w->textBrowser_log->clear();
}

Box &TestLimitBoxes::box(const QString &name)
{
    for (Box &b : boxes)
        if (b.name == name)
            return b;
    qFatal("no box %s", qPrintable(name));
    return boxes.first();
}

// The commands the chip received a value for, in order.
QList<int> TestLimitBoxes::writtenCommands()
{
    QList<int> codes;
    for (const hvnsim::Transaction &t : sim.transactions())
        if (t.address == chipAddress && !t.read && t.written.size() > 1)
            codes << t.written[0];
    return codes;
}

// Whether the register holds value as the chip sees it: its code decoded with the coefficients
// the page writes with, within one code.
bool holds(const Box &b, double value, PMBusDeviceHandle handle, hvnsim::SimLauncher &sim, QString *held)
{
    const std::string reply = sim.command("GET 0x46 " + std::to_string(b.code));
    if (reply.compare(0, 3, "OK ") != 0) {
        *held = QString::fromStdString(reply);
        return false;
    }
    const int raw = int(std::stoul(reply.substr(3), nullptr, 16));
    const int code = b.isSigned ? int(int16_t(uint16_t(raw))) : raw;
    int16_t coefB = 0, m = 0;
    int8_t R = 0;
    PMBusGetCoefficients(nullptr, handle, b.code, &coefB, &m, &R);
    if (m == 0) {
        *held = QStringLiteral("no coefficients");
        return false;
    }
    const double real = (code * std::pow(10.0, -R) - coefB) / m;
    const double oneCode = std::pow(10.0, -R) / std::abs(m);
    *held = QString::number(real);
    return std::fabs(real - value) <= oneCode + 1e-9;
}

void TestLimitBoxes::checkHeld(const Box &b, double value)
{
    QString held;
    QVERIFY2(holds(b, value, handle, sim, &held),
             qPrintable(QStringLiteral("%1 holds %2, expected %3").arg(b.name, held).arg(value)));
}

// Building the page reads every limit back into its box, which runs the boxes' slots; none of
// that may reach the chip or the event log as a write.
void TestLimitBoxes::placingWritesNoLimit()
{
    QCOMPARE(writtenCommands(), QList<int>());
    for (const QString &line : eventLogLines(*w))
        QVERIFY2(!line.startsWith(QStringLiteral(">> PMBus")), qPrintable(line));
}

// ---- grid ---------------------------------------------------------------------------------------

void TestLimitBoxes::valueLandsOnTheGrid_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("typed");
    QTest::addColumn<int>("position");
    QTest::addColumn<double>("shown");
    QTest::addColumn<bool>("written");

    // 10.125 is half-way between codes 40 and 41: halves go away from zero.
    QTest::newRow("plain box, half step up") << "pgoodOn" << 10.125 << 41 << 10.25 << true;
    // Rounds to the slider's own position: no change, no write, and the box shows the value of
    // that position's code (which the chip keeps), not the typed one.
    QTest::newRow("plain box, same code") << "pgoodOn" << 10.1 << 40 << 10.0 << false;
    QTest::newRow("snapping box, half step up") << "uvWarn" << 10.125 << 41 << 10.25 << true;
    QTest::newRow("snapping box, same code") << "uvWarn" << 10.1 << 40 << 10.0 << false;
    // Signed boxes: minimum -1023.5 shown as -1024, so code p stands for p x 0.25 + 0.5.
    // (-10.125 + 1023.5 - 1024) / 0.25 = -42.5: half-way, away from zero to -43, i.e. -10.25.
    QTest::newRow("temperature warning, negative half") << "otWarn" << -10.125 << -43 << -10.25 << true;
    QTest::newRow("temperature fault, negative half") << "otFault" << -10.125 << -43 << -10.25 << true;
    // (10.1 - 0.5) / 0.25 = 38.4 gives 38, i.e. 10.0.
    QTest::newRow("temperature fault, positive") << "otFault" << 10.1 << 38 << 10.0 << true;
    // OP_OL snaps its own spin box before the slider moves, also when the code is the same.
    QTest::newRow("OP_OL, half step up") << "opOl" << 40.125 << 161 << 40.25 << true;
    QTest::newRow("OP_OL, same code") << "opOl" << 40.1 << 160 << 40.0 << false;
    QTest::newRow("hysteresis") << "uvHyst" << 1.3 << 5 << 1.25 << true;
}

void TestLimitBoxes::valueLandsOnTheGrid()
{
    QFETCH(QString, name);
    QFETCH(double, typed);
    QFETCH(int, position);
    QFETCH(double, shown);
    QFETCH(bool, written);

    prepareBoxes(-1023.5, -1024.0);
    Box &b = box(name);
    // Both temperature limits start low enough that no order rule moves the other.
    if (b.isSigned) {
        page->pageReady = false;
        box("otWarn").spin()->setValue(-50.0);
        box("otFault").spin()->setValue(-30.0);
        page->pageReady = true;
        sim.clearLog();
        w->textBrowser_log->clear();
    }

    b.spin()->setValue(typed);
    // A value the slider does not move to is put on its code once the entry has been handed on.
    QCoreApplication::processEvents();

    QCOMPARE(b.slider()->value(), position);
    QCOMPARE(b.spin()->value(), shown);
    QCOMPARE(writtenCommands(), written ? QList<int>{b.code} : QList<int>());
    QStringList expectedLog;
    if (written && !b.logName.isEmpty())
        expectedLog << QStringLiteral(">> PMBus%1 is set to %2").arg(b.logName).arg(shown);
    QCOMPARE(eventLogLines(*w), expectedLog);
    if (written)
        checkHeld(b, shown);
}

// ---- order rules -------------------------------------------------------------------------------

void TestLimitBoxes::orderRules_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("viaSlider");
    QTest::addColumn<bool>("ready");
    QTest::addColumn<QStringList>("after");   // "box=value" of every box that moves
    QTest::addColumn<QList<int>>("writes");

    // Start: pgoodOn 10, pgoodOff 8, uvFault 8 <= uvWarn 10 <= ovWarn 14 <= ovFault 20,
    // ocWarn 5 <= ocFault 8, opWarn 50 <= opFault 60, otWarn 90 <= otFault 100.
    QTest::newRow("power good on below off") << "pgoodOn" << 7.0 << false << true
                                             << QStringList{"pgoodOn=7", "pgoodOff=7"} << QList<int>{0x5E, 0x5F};
    QTest::newRow("power good off above on") << "pgoodOff" << 12.0 << false << true
                                             << QStringList{"pgoodOn=12", "pgoodOff=12"} << QList<int>{0x5F, 0x5E};
    QTest::newRow("equal partner left alone") << "pgoodOff" << 10.0 << false << true
                                              << QStringList{"pgoodOff=10"} << QList<int>{0x5F};
    // The edited register goes first, its partner once the chip took it: typed on the grid or
    // off it, or from the slider.
    QTest::newRow("uv warning above ov warning") << "uvWarn" << 15.0 << false << true
                                                 << QStringList{"uvWarn=15", "ovWarn=15"} << QList<int>{0x58, 0x57};
    QTest::newRow("uv warning off the grid") << "uvWarn" << 15.1 << false << true
                                             << QStringList{"uvWarn=15", "ovWarn=15"} << QList<int>{0x58, 0x57};
    QTest::newRow("uv warning by slider") << "uvWarn" << 15.0 << true << true
                                          << QStringList{"uvWarn=15", "ovWarn=15"} << QList<int>{0x58, 0x57};
    QTest::newRow("uv warning below uv fault") << "uvWarn" << 7.0 << false << true
                                               << QStringList{"uvWarn=7", "uvFault=7"} << QList<int>{0x58, 0x59};
    QTest::newRow("ov warning below uv warning, above ov fault")
        << "ovWarn" << 25.0 << false << true << QStringList{"ovWarn=25", "ovFault=25"} << QList<int>{0x57, 0x55};
    QTest::newRow("ov warning below uv warning") << "ovWarn" << 9.0 << false << true
                                                 << QStringList{"ovWarn=9", "uvWarn=9"} << QList<int>{0x57, 0x58};
    // A chain: the uv fault raises the ov fault and the uv warning, which raises the ov warning.
    QTest::newRow("uv fault above everything")
        << "uvFault" << 21.0 << false << true
        << QStringList{"uvFault=21", "ovFault=21", "uvWarn=21", "ovWarn=21"} << QList<int>{0x59, 0x55, 0x58, 0x57};
    // While the page is not ready the boxes show what the chip holds, crossed or not: no
    // partner moves and nothing is written.
    QTest::newRow("uv fault above everything, page not ready")
        << "uvFault" << 21.0 << false << false
        << QStringList{"uvFault=21"} << QList<int>();
    QTest::newRow("ov fault below everything")
        << "ovFault" << 6.0 << false << true
        << QStringList{"ovFault=6", "uvFault=6", "ovWarn=6", "uvWarn=6"} << QList<int>{0x55, 0x59, 0x57, 0x58};
    QTest::newRow("current warning above fault") << "ocWarn" << 9.0 << false << true
                                                 << QStringList{"ocWarn=9", "ocFault=9"} << QList<int>{0x5D, 0x5B};
    QTest::newRow("current fault below warning") << "ocFault" << 4.0 << false << true
                                                 << QStringList{"ocFault=4", "ocWarn=4"} << QList<int>{0x5B, 0x5D};
    QTest::newRow("power warning above fault") << "opWarn" << 70.0 << false << true
                                               << QStringList{"opWarn=70", "opFault=70"} << QList<int>{0xD4, 0x68};
    QTest::newRow("power fault below warning") << "opFault" << 40.0 << false << true
                                               << QStringList{"opFault=40", "opWarn=40"} << QList<int>{0x68, 0xD4};
    QTest::newRow("temperature warning above fault stays") << "otWarn" << 110.0 << false << true
                                                           << QStringList{"otWarn=110"} << QList<int>{0x51};
    QTest::newRow("temperature fault below warning") << "otFault" << 80.0 << false << true
                                                     << QStringList{"otFault=80", "otWarn=80"} << QList<int>{0x4F, 0x51};
    QTest::newRow("VIN_ON in no rule") << "vinOn" << 30.0 << false << true << QStringList{"vinOn=30"} << QList<int>{0x35};
    QTest::newRow("OC_OL by slider") << "ocOl" << 3.0 << true << true << QStringList{"ocOl=3"} << QList<int>{0xEC};
}

void TestLimitBoxes::orderRules()
{
    QFETCH(QString, name);
    QFETCH(double, value);
    QFETCH(bool, viaSlider);
    QFETCH(bool, ready);
    QFETCH(QStringList, after);
    QFETCH(QList<int>, writes);

    prepareBoxes(-1024.0, -1024.0);
    page->pageReady = ready;
    Box &b = box(name);
    if (viaSlider)
        b.slider()->setValue(int(std::lround(value / 0.25)));
    else
        b.spin()->setValue(value);

    QMap<QString, double> expected;
    for (const auto &start : startValues)
        expected[start.first] = start.second;
    for (const QString &entry : after)
        expected[entry.section('=', 0, 0)] = entry.section('=', 1).toDouble();
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(box(it.key()).spin()->value() == it.value(),
                 qPrintable(QStringLiteral("%1 is %2, expected %3").arg(it.key()).arg(box(it.key()).spin()->value()).arg(it.value())));

    QCOMPARE(writtenCommands(), writes);
    // Every register written got its box's final value, and the event log tells each write once,
    // in the order of the writes: the register set with its own line (where it has one), each
    // limit a rule moved with where it went and why, the user set another.
    const QStringList lines = eventLogLines(*w);
    int line = 0;
    for (int code : writes) {
        for (const Box &written : boxes) {
            if (written.code != code)
                continue;
            checkHeld(written, written.spin()->value());
            if (written.name == name) {
                if (!written.logName.isEmpty())
                    QCOMPARE(lines.value(line++), QStringLiteral(">> PMBus%1 is set to %2")
                                                      .arg(written.logName)
                                                      .arg(written.spin()->value()));
                continue;
            }
            const auto *limit = qobject_cast<QGroupBox *>(written.spin()->parentWidget());
            QVERIFY(limit);
            const QString said = lines.value(line++);
            QVERIFY2(said.startsWith(QStringLiteral(">> ") + limit->title() + QLatin1Char(' ')), qPrintable(said));
            const bool rule =
                said.contains(QStringLiteral(" comes down to ")) || said.contains(QStringLiteral(" goes up to "));
            QVERIFY2(rule, qPrintable(said));
            QVERIFY2(said.contains(QStringLiteral(" with ")), qPrintable(said));
        }
    }
    QCOMPARE(lines.mid(line), QStringList());
}

// Before the coefficients give a box its grid (single step 0), a typed value has no code to go
// to: the slider stays, nothing is written and nothing divides by zero.
void TestLimitBoxes::noGridNoWrite()
{
    prepareBoxes(-1024.0, -1024.0);
    for (const QString &name : {QStringLiteral("pgoodOn"), QStringLiteral("uvFault"), QStringLiteral("otFault"),
                                QStringLiteral("opOl")}) {
        Box &b = box(name);
        b.spin()->setSingleStep(0.0);
        const int before = b.slider()->value();
        b.spin()->setValue(b.spin()->value() + 3.0);
        QCOMPARE(b.slider()->value(), before);
    }
    QCOMPARE(writtenCommands(), QList<int>());
    QCOMPARE(eventLogLines(*w), QStringList());
}

// ---- state files ---------------------------------------------------------------------------------

// Save with no file yet asks for one (cancel: still none); a name without extension is saved
// with ".xml"; loading it puts the values back through the boxes' slots, so the chip gets them;
// Save afterwards writes to the loaded file without asking. The slider's maximum is what is kept.
void TestLimitBoxes::refusedWriteShowsTheChip_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("taken");    // written first, and held by the chip
    QTest::addColumn<double>("refused");  // the chip refuses this one
    // Every box whose write the event log reports; each step stays clear of the order rules.
    QTest::newRow("POWER_GOOD_ON") << "pgoodOn" << 10.5 << 11.0;
    QTest::newRow("POWER_GOOD_OFF") << "pgoodOff" << 8.5 << 9.0;
    QTest::newRow("VIN_UV_WARN_LIMIT") << "uvWarn" << 10.5 << 11.0;
    QTest::newRow("VIN_OV_WARN_LIMIT") << "ovWarn" << 14.5 << 15.0;
    QTest::newRow("VOUT_UV_WARN_LIMIT") << "voutUvWarn" << 11.5 << 12.0;
    QTest::newRow("IIN_OC_WARN_LIMIT") << "ocWarn" << 5.5 << 6.0;
    QTest::newRow("OT_WARN_LIMIT") << "otWarn" << 90.5 << 91.0;
    QTest::newRow("VIN_ON") << "vinOn" << 9.5 << 10.0;
    QTest::newRow("OT_FAULT_LIMIT") << "otFault" << 100.5 << 101.0;
    QTest::newRow("OP_OL") << "opOl" << 40.5 << 41.0;
    QTest::newRow("OC_OL") << "ocOl" << 10.5 << 11.0;
}

// A write the chip refuses is not reported as set: the event log says it failed, and the box
// shows again what the chip holds, read back without anything written.
void TestLimitBoxes::refusedWriteShowsTheChip()
{
    QFETCH(QString, name);
    QFETCH(double, taken);
    QFETCH(double, refused);

    prepareBoxes(-1023.5, -1024.0);
    Box &b = box(name);
    b.spin()->setValue(taken);
    checkHeld(b, taken);
    QCOMPARE(eventLogLines(*w).last(), QStringLiteral(">> PMBus%1 is set to %2").arg(b.logName).arg(taken));
    const int takenPosition = b.slider()->value();

    QVERIFY(sim.inject(QStringLiteral("nack_cmd addr=0x46 cmd=0x%1").arg(b.code, 0, 16).toStdString()));
    QVERIFY(sim.clearLog());
    w->textBrowser_log->clear();
    QSignalSpy sliderSignals(b.slider(), SIGNAL(valueChanged(int)));
    b.spin()->setValue(refused);
    // The box shows the chip's value once the refused change has reached every receiver.
    QCoreApplication::processEvents();

    // The value tried, that the chip refused it, and what it still holds, each with the box's unit.
    const QStringList told = eventLogLines(*w);
    QCOMPARE(told.size(), 2);
    const QString unit = QLatin1Char(' ') + b.ui()->labelUnits->text();
    QVERIFY2(told[0] == refusedwrite::chipRefused(b.logName, b.spin()->textFromValue(refused) + unit),
             qPrintable(told[0]));
    QVERIFY2(told[1] == refusedwrite::stillHolds(b.logName, b.spin()->textFromValue(taken) + unit),
             qPrintable(told[1]));
    checkHeld(b, taken);
    // The refused write, then one read of the register; nothing else went to the chip.
    const std::vector<hvnsim::Transaction> log = sim.transactions();
    QCOMPARE(log.size(), size_t(2));
    QVERIFY(!log[0].read && log[0].status != 0 && log[0].written[0] == b.code);
    QVERIFY(log[1].read);
    QCOMPARE(log[1].written, std::vector<uint8_t>{b.code});
    // Box and slider back on the chip's value; the slider moved once, for the refused value.
    QVERIFY2(std::fabs(b.spin()->value() - taken) < 0.01, qPrintable(QString::number(b.spin()->value())));
    QCOMPARE(b.slider()->value(), takenPosition);
    QCOMPARE(sliderSignals.count(), 1);
}

void TestLimitBoxes::refusedSettingShowsTheChip_data()
{
    QTest::addColumn<QString>("reg");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("taken");
    QTest::addColumn<int>("refused");
    QTest::newRow("SAMPLES_FOR_AVG") << "QP7410_SAMPLES_FOR_AVG" << 0xDB << "comboBox_numOfSamples_deviceConfig" << 5 << 7;
    QTest::newRow("CONVERSION_MODE") << "QP7410_CONVERSION_MODE" << 0xE3 << "comboBox_shortCycleMode_RegE3hConversionMode"
                                     << 1 << 0;
}

// The dock's register settings the event log reports follow the same rule as the limits.
void TestLimitBoxes::refusedSettingShowsTheChip()
{
    QFETCH(QString, reg);
    QFETCH(int, code);
    QFETCH(QString, control);
    QFETCH(int, taken);
    QFETCH(int, refused);

    auto *combo = page->deviceConfigDock->findChild<QComboBox *>(control);
    QVERIFY(combo);
    combo->setCurrentIndex(taken);
    const std::string held = sim.command(QStringLiteral("GET 0x46 0x%1").arg(code, 0, 16).toStdString());

    QVERIFY(sim.inject(QStringLiteral("nack_cmd addr=0x46 cmd=0x%1").arg(code, 0, 16).toStdString()));
    QVERIFY(sim.clearLog());
    w->textBrowser_log->clear();
    QSignalSpy comboSignals(combo, SIGNAL(currentIndexChanged(int)));
    combo->setCurrentIndex(refused);
    QTRY_COMPARE(combo->currentIndex(), taken);
    QCoreApplication::processEvents();

    QVERIFY2(!eventLogLines(*w).filter(refusedwrite::chipRefusedStart(reg)).isEmpty(),
             qPrintable(eventLogLines(*w).join('\n')));
    for (const QString &line : eventLogLines(*w))
        QVERIFY2(!line.contains("is set to"), qPrintable(line));
    QCOMPARE(combo->currentIndex(), taken);
    if (code == 0xDB)  // the register page's copy of the sample count follows the chip too
        QCOMPARE(page->groupBox_registerPage_averagedTelemetry->comboBox_SAMPLES_FOR_AVERAGE->currentText(),
                 combo->currentText());
    // The user's change and the chip's value, put back as the read-back shows it: through the
    // control's own slots, so that what hangs on the choice follows it back, and nothing writes
    // it back.
    QList<int> shown;
    for (const QList<QVariant> &signal : comboSignals)
        shown << signal.at(0).toInt();
    std::sort(shown.begin(), shown.end());
    QCOMPARE(shown, (QList<int>{std::min(taken, refused), std::max(taken, refused)}));
    QCOMPARE(sim.command(QStringLiteral("GET 0x46 0x%1").arg(code, 0, 16).toStdString()), held);
    const std::vector<hvnsim::Transaction> log = sim.transactions();
    QCOMPARE(log.size(), size_t(2));
    QVERIFY(!log[0].read && log[0].status != 0);
    QVERIFY(log[1].read);
    QCOMPARE(log[1].written, std::vector<uint8_t>{uint8_t(code)});
}

void TestLimitBoxes::stateFileSaveLoadSave()
{
    prepareBoxes(-1024.0, -1024.0);
    Box &on = box("pgoodOn");
    Box &off = box("pgoodOff");
    page->doubleSpinBoxMap[QStringLiteral("doubleSpinBox_inputPgoodOn")] = on.spin();
    page->doubleSpinBoxMap[QStringLiteral("doubleSpinBox_inputPgoodOff")] = off.spin();
    page->sliderMap[QStringLiteral("horizontalSlider_inputPgoodOn")] = on.slider();
    // The boxes were given their starting values without a write; a save records what the chip
    // holds, so the chip is given them too (a code counts a quarter volt here).
    for (const Box *b : {&on, &off})
        QVERIFY(sim.ok(QStringLiteral("SET 0x46 %1 %2").arg(int(b->code)).arg(std::lround(b->spin()->value() * 4)).toStdString()));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString chosen;
    QStringList captions;
    ModalAnswerer answerer;
    answerer.answerFileDialogs(chosen, [&](QFileDialog *d) { captions << d->windowTitle(); });

    page->stateFilePath.clear();
    page->saveStateToFile();
    QCOMPARE(captions, QStringList{"Save state"});
    QVERIFY(page->stateFilePath.isEmpty());

    on.slider()->setMaximum(3000);
    chosen = dir.filePath(QStringLiteral("bench"));
    page->saveStateToFile();
    const QString saved = dir.filePath(QStringLiteral("bench.xml"));
    QCOMPARE(page->stateFilePath, saved);
    QVERIFY(QFile::exists(saved));
    QVERIFY(writtenCommands().isEmpty());

    // Change everything saved; loading brings the file's values back and writes them.
    on.slider()->setMaximum(4095);
    on.spin()->setValue(20.0);
    off.spin()->setValue(15.0);
    sim.clearLog();
    w->textBrowser_log->clear();

    chosen.clear();
    page->loadStateFile();  // cancelled
    QCOMPARE(captions.last(), QStringLiteral("Load state"));
    QCOMPARE(page->stateFilePath, saved);
    QCOMPARE(on.spin()->value(), 20.0);
    QVERIFY(writtenCommands().isEmpty());

    chosen = saved;
    page->stateFilePath = dir.filePath(QStringLiteral("elsewhere.xml"));
    page->loadStateFile();
    QCOMPARE(page->stateFilePath, saved);
    QCOMPARE(on.spin()->value(), 10.0);
    QCOMPARE(off.spin()->value(), 8.0);
    QCOMPARE(on.slider()->maximum(), 3000);
    QCOMPARE(on.slider()->value(), 40);
    const QList<int> writes = writtenCommands();
    QVERIFY(writes.contains(0x5E) && writes.contains(0x5F));
    QVERIFY(eventLogLines(*w).contains(QStringLiteral(">> PMBusPOWER_GOOD_ON is set to 10")));
    checkHeld(on, 10.0);

    // Save now goes to the loaded file, without a dialog.
    const int dialogs = captions.size();
    on.spin()->setValue(12.0);
    page->saveStateToFile();
    QCOMPARE(captions.size(), dialogs);
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY2(text.contains(QStringLiteral("<doubleSpinBox_inputPgoodOn>12</doubleSpinBox_inputPgoodOn>")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("QP7410_GUI")), qPrintable(text));
}

// A box the chip has given no value for (no coefficients came for its register, so it cannot be
// read) shows none: what its fields hold is the form's. A save leaves them out of the file and
// says so; the other boxes are saved with what the chip holds.
void TestLimitBoxes::stateFileLeavesOutABoxWithoutValue()
{
    prepareBoxes(-1024.0, -1024.0);
    Box &off = box("pgoodOff");
    PMBusClearCoefficients(nullptr, handle, off.code);
    recordedScale::holdWithoutCoefficients(off.plain, off.spin(), off.ui()->hexSpinBox,
                                           QStringLiteral("POWER_GOOD_OFF"));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString saved = dir.filePath(QStringLiteral("bench.xml"));
    page->stateFilePath = saved;
    w->textBrowser_log->clear();
    page->saveStateToFile();
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY2(text.contains(QStringLiteral("<doubleSpinBox_inputPgoodOn>")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("inputPgoodOff")), qPrintable(text));
    QVERIFY2(eventLogLines(*w).contains(QStringLiteral("! State file %1 saved without doubleSpinBox_inputPgoodOff,"
                                                       " label_inputPgoodOff_max, label_inputPgoodOff_min,"
                                                       " horizontalSlider_inputPgoodOff: the chip has given no value for their boxes.")
                                            .arg(saved)),
             qPrintable(eventLogLines(*w).join('\n')));
}

// ---- display options ------------------------------------------------------------------------------

// The dialog starts from what the block view shows, hides the auxiliary boxes, and OK applies
// every row to all its widgets; Cancel changes nothing.
void TestLimitBoxes::displayOptions()
{
    page->setCurrentWidget(page->homePage);
    page->label_vaux1->setVisible(false);

    QMap<QString, bool> seen;
    QMap<QString, bool> hiddenBoxes;
    QStringList untick;
    bool accept = true;
    ModalAnswerer answerer;
    answerer.inspect = [&](QWidget *modal) {
        auto *dialog = qobject_cast<QDialog *>(modal);
        if (!dialog || qobject_cast<QFileDialog *>(modal))
            return false;
        seen.clear();
        for (QCheckBox *box : dialog->findChildren<QCheckBox *>()) {
            seen[box->objectName()] = box->isChecked();
            hiddenBoxes[box->objectName()] = box->isHidden();
            if (untick.contains(box->objectName()))
                box->setChecked(false);
        }
        if (accept)
            dialog->accept();
        else
            dialog->reject();
        return true;
    };

    untick = QStringList{"checkBox_smba", "checkBox_ein"};
    page->showDisplayOptions();
    QVERIFY(seen.value("checkBox_smba"));
    QVERIFY(seen.value("checkBox_ein"));
    QVERIFY(seen.value("checkBox_vin"));
    QVERIFY(!seen.value("checkBox_vaux1"));
    QVERIFY(hiddenBoxes.value("checkBox_aux_uv") && hiddenBoxes.value("checkBox_aux_ov"));
    QVERIFY(!hiddenBoxes.value("checkBox_smba"));

    for (QWidget *gone : std::initializer_list<QWidget *>{page->toolButton_smba, page->label_smba, page->line_SMBA,
                                                          page->checkBox_ein, page->checkBox_einLogging,
                                                          page->label_vaux1})
        QVERIFY2(gone->isHidden(), qPrintable(gone->objectName()));
    for (QWidget *kept : std::initializer_list<QWidget *>{page->label_vin, page->toolButton_ov, page->label_ov,
                                                          page->toolButton_lo, page->label_lo, page->label_temperature})
        QVERIFY2(!kept->isHidden(), qPrintable(kept->objectName()));

    // Again: SMBA now starts unticked. Ticking nothing off and cancelling keeps everything.
    untick = QStringList{"checkBox_vin"};
    accept = false;
    page->showDisplayOptions();
    QVERIFY(!seen.value("checkBox_smba"));
    QVERIFY(!seen.value("checkBox_ein"));
    QVERIFY(!page->label_vin->isHidden());
    QVERIFY(page->toolButton_smba->isHidden());
}

QTEST_MAIN(TestLimitBoxes)
#include "tst_limit_boxes.moc"
