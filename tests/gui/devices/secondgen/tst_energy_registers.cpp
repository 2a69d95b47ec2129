// The QP7410 page's input-energy sampling and log, and its register page and device control,
// on a simulated chip: what reaches the chip (the simulator's log), what the page shows, what
// goes to the event log, and what a failed read leaves behind.
#include "AdditionalRegistersGrp2.h"
#include "AdditionalVoltageTelemetry.h"
#include "EinEoutDataView.h"
#include "EnergyMeter.h"
#include "HexSpinBox.h"
#include "RefusedWriteLines.h"
#include "SecondGenPageSupport.h"
#include "StderrCapture.h"
#include "groupBoxAvgTelemetry.h"
#include "groupBoxBBTelemetry.h"
#include "groupBoxDiagnosticWord.h"
#include "groupBoxEinEout.h"
#include "groupBoxIdInfo.h"
#include "groupBoxOutputControl.h"
#include "groupBoxSmbaPGoodInterrupts.h"
#include "groupBoxStatusCML.h"
#include "groupBoxStatusISenseHystComp.h"
#include "groupBoxStatusInput.h"
#include "groupBoxStatusIout.h"
#include "groupBoxStatusMfrSpecific7410.h"
#include "groupBoxStatusTemperature.h"
#include "groupBoxStatusVout.h"
#include "groupBoxStatusWord.h"
#include "groupBoxTelemetry.h"
#include "groupBoxVauxPeakPin.h"
#include "telemetryDataLog.h"

#include <PMBusLib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

namespace {

const int chipAddress = 0x46;
const int simPort = 116;

using windowtest::eventLogLines;
using pagetest::greyedText;

// Command codes the chip saw, and the commands that wrote more than their command byte (or a
// send-byte command: a write with no data).
struct BusUse
{
    QList<int> commands;
    QList<int> writes;
    QList<QByteArray> writeBytes;
};

BusUse busUse(const std::vector<hvnsim::Transaction> &log)
{
    BusUse use;
    for (const hvnsim::Transaction &t : log) {
        if (t.address != chipAddress || t.written.empty())
            continue;
        use.commands << t.written[0];
        if (!t.read) {
            use.writes << t.written[0];
            use.writeBytes << QByteArray(reinterpret_cast<const char *>(t.written.data()), int(t.written.size()));
        }
    }
    return use;
}

// What a status box shows, one cell per bit.
QList<int> bitCells(QWidget *box)
{
    QList<int> cells;
    for (QSpinBox *cell : box->findChildren<QSpinBox *>())
        cells << cell->value();
    return cells;
}

QStringList energyLog(const MainWindow &w)
{
    return w.dockWidget_einDataLog->textEdit->toPlainText().split('\n');
}

} // namespace

class TestEnergyRegisters : public QObject, public pagetest::PageBench<hvn_2nd_gen_common>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // energy
    void energyLinesAndPower_data();
    void energyLinesAndPower();
    void energyLoggingOffStillUpdatesReadouts();
    void energyWithoutCoefficientsLogsNoPower();
    void energyFailedReadIsNotLogged();
    void energyAverageOnlyWhenDecodable_data();
    void energyAverageOnlyWhenDecodable();
    void energyScalingNamedWhenNoIntervalDecodes_data();
    void energyScalingNamedWhenNoIntervalDecodes();
    void energyLateReadingIsNoTooLongInterval_data();
    void energyLateReadingIsNoTooLongInterval();
    void energyFailedReadGreysTheAverage_data();
    void energyFailedReadGreysTheAverage();
    void sampleIntervalSetsTimer_data();
    void sampleIntervalSetsTimer();
    void uncheckingOneSwitchStopsSampling();
    void scalingChangeRestartsTheAverage();
    void scalingChangeWritesNothingBeforeReady();
    void scalingUnreadAfterARestartConvertsNothing();

    // register page and device control
    void blockDiagramOnOff_data();
    void blockDiagramOnOff();
    void registerPageOperationIgnoresState();
    void registerPageOperationRefusedWrite();
    void averagedTelemetryReads_data();
    void averagedTelemetryReads();
    void immediateTelemetryAndDialog();
    void failedTelemetryReadKeepsReadout();
    void shortIdentificationShowsNoText_data();
    void shortIdentificationShowsNoText();
    void statusRefresh();
    void commandsFollowedByStatusRefresh_data();
    void commandsFollowedByStatusRefresh();
    void refreshButtons();
    void clearPinPeakMessage();
    void valuesOfTheOldRangeAreUnknown();
    void scaleChangeMakesRecordedValuesUnknown_data();
    void scaleChangeMakesRecordedValuesUnknown();
    void reloadedScaleUnread_data();
    void reloadedScaleUnread();
    void presetJudgedByTheScale_data();
    void presetJudgedByTheScale();
    void registerLoopAlertLamps();

private:
    bool place(PMBusHostAdapterKind kind, int port);
    void setEinCoefficients();
    void startSampling();
    // Moves the chips' clock and the energy meter's on together: the meter times its readings by
    // the test's clock (startSampling gives it), never by the wall clock.
    bool advance(double seconds);
    void uncheckAllTelemetry();
    void uncheckAllStatus();
    void chooseScaling(int index);
    void pressOperation(bool checked);

    pagetest::StandInAardvark aardvark;
    qint64 clockMs = 0;
};

void TestEnergyRegisters::initTestCase()
{
    startSimulator({simPort, 117}, "QP7410@0x46", 0);
}

void TestEnergyRegisters::cleanupTestCase()
{
    sim.stop();
}

void TestEnergyRegisters::init()
{
    QVERIFY(sim.clearInjections());
    QVERIFY(sim.ok("RESET"));
    QVERIFY(sim.ok("CLEARFAULTS"));
    QVERIFY(sim.setOperatingPoint(chipAddress, "vin=12 iload=5 temp=35 vaux=0.8 drop=0.1 noise=0"));
    openWindow();
}

void TestEnergyRegisters::cleanup()
{
    closeBench();
    aardvark.unload();
}

// A QP7410 page placed as the shell places it, on its block view, with the page's timers
// stopped, the logs empty and the chip's log cleared.
bool TestEnergyRegisters::place(PMBusHostAdapterKind kind, int port)
{
    page = g2test::placePage(w, record, handle, QStringLiteral("QP7410"), g2test::chipOn(kind, port, chipAddress));
    if (!page)
        return false;
    page->setCurrentWidget(page->homePage);
    w->centralWidgetSplitter->show();
    page->readTimer.stop();
    page->plotTimer.stop();
    page->registerPageTimer.stop();
    page->einTimer.stop();
    w->textBrowser_log->clear();
    w->dockWidget_einDataLog->textEdit->clear();
    if (kind == PMBusHostAdapter_VIRTUAL)
        sim.clearLog();
    return page->pageReady;
}

// READ_EIN's coefficients as a chip could report them: the second set m = 2, b = 3, R = 2
// (lsb 10^-2 / 2 = 0.005 W per raw unit, offset 3 / 2 = 1.5 W). The first set differs, so a
// conversion with the wrong set shows.
void TestEnergyRegisters::setEinCoefficients()
{
    DirectCoefficientPair pair;
    pair.set(1, 0, 0, 2, 3, 2);
    page->commandRanges[0x86] = pair;
}

// The block diagram's EIN switch on and logging on; the timer is stopped again so that the
// test ticks.
void TestEnergyRegisters::startSampling()
{
    // The switch starts checked; off and on again is what a user does to start sampling.
    page->checkBox_ein->setChecked(false);
    QVERIFY(!page->einTimer.isActive());
    page->checkBox_ein->setChecked(true);
    QVERIFY(page->einTimer.isActive());
    page->einTimer.stop();
    page->energyMeter->readings.clear();
    clockMs = 0;
    page->energyMeter->setClock([this] { return clockMs; });
    page->checkBox_einLogging->setChecked(true);
    w->dockWidget_einDataLog->textEdit->clear();
    sim.clearLog();
}

bool TestEnergyRegisters::advance(double seconds)
{
    clockMs += qRound64(seconds * 1000.0);
    return sim.ok("ADVANCE " + std::to_string(seconds));
}

void TestEnergyRegisters::uncheckAllTelemetry()
{
    for (QGroupBox *box : {static_cast<QGroupBox *>(page->groupBox_registerPage_averagedTelemetry),
                           static_cast<QGroupBox *>(page->groupBox_registerPage_immediateTelemetry),
                           static_cast<QGroupBox *>(page->groupBox_registerPage_immediateTelemetry_2)})
        box->setChecked(false);
}

void TestEnergyRegisters::uncheckAllStatus()
{
    for (QGroupBox *box : {static_cast<QGroupBox *>(page->groupBox_registerPage_immediateBlackBox),
                           page->groupBox_registerPage_GPIO_status,
                           static_cast<QGroupBox *>(page->groupBox_registerPage_statusWord),
                           static_cast<QGroupBox *>(page->groupBox_registerPage_statusInput),
                           static_cast<QGroupBox *>(page->groupBox_registerPage_statusCML),
                           static_cast<QGroupBox *>(page->groupBox_registerPage_diagnosticWord),
                           static_cast<QGroupBox *>(page->groupBox_registerPage_diagnosticWord_BBread)})
        box->setChecked(false);
    AdditionalRegistersGrp2 *d = page->additionalRegisters;
    for (QGroupBox *box : {static_cast<QGroupBox *>(d->groupBox_statusVout),
                           static_cast<QGroupBox *>(d->groupBox_statusIout),
                           static_cast<QGroupBox *>(d->groupBox_statusTemperature),
                           static_cast<QGroupBox *>(d->groupBox_statusMfrSpecific),
                           static_cast<QGroupBox *>(d->groupBox_statusISenseHystComp)})
        box->setChecked(false);
}

// A new choice in the dock's scaling box, handed to the page as the box's signal would.
void TestEnergyRegisters::chooseScaling(int index)
{
    QComboBox *scaling = page->deviceConfigDock->comboBox_scalingEIN_EOUT;
    {
        const QSignalBlocker quiet(scaling);
        scaling->setCurrentIndex(index);
    }
    page->comboBox_scalingEIN_EOUTChanged(index);
}

// A click on the register page's output button: it toggles, then hands its new state on.
void TestEnergyRegisters::pressOperation(bool checked)
{
    QPushButton *button = page->groupBox_registerPage_outputControl->pushButton_OPERATION;
    {
        const QSignalBlocker quiet(button);
        button->setChecked(checked);
    }
    page->registerPage_OPERATIONbuttonChanged(checked);
}

// ---- energy ------------------------------------------------------------------------------------

// Two ticks a simulated 0.1 s apart: the first line ends with the scale factor, the second
// carries the power (average x 0.005 - 1.5) x scale, hand-worked from the two lines' own
// fields (the accumulator counts to 0x7FFF before the 8-bit rollover count steps).
// The read-outs, the caption (start action disabled, as while the telemetry loop runs) and
// the raw-data dialog follow; the chip sees nothing but READ_EIN.
void TestEnergyRegisters::energyLinesAndPower_data()
{
    QTest::addColumn<int>("scaling");
    QTest::addColumn<bool>("written");  // the choice is written to the chip, as the user's choice is
    QTest::addColumn<QString>("scaleText");
    QTest::newRow("direct") << 0 << true << "1";
    QTest::newRow("power / 4") << 2 << true << "4";
    // The dock showing a choice the chip never took: the chip counts, and the page converts, as
    // the chip holds it.
    QTest::newRow("power / 4 shown, not written") << 2 << false << "1";
}

void TestEnergyRegisters::energyLinesAndPower()
{
    QFETCH(int, scaling);
    QFETCH(bool, written);
    QFETCH(QString, scaleText);
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    setEinCoefficients();
    if (written) {
        chooseScaling(scaling);
        sim.clearLog();
    } else {
        // The scaling choice alone, without its register write.
        const QSignalBlocker quiet(page->deviceConfigDock->comboBox_scalingEIN_EOUT);
        page->deviceConfigDock->comboBox_scalingEIN_EOUT->setCurrentIndex(scaling);
    }
    startSampling();
    w->actionApplyConfig->setEnabled(false);
    page->checkBox_ein->setText(QStringLiteral("EIN"));
    page->groupBox_registerPage_EIN->doubleSpinBox_einEoutAvgPower->setValue(0.25);

    page->readEinEoutData();
    QStringList lines = energyLog(*w);
    QCOMPARE(lines.size(), 1);
    const QStringList first = lines[0].split(QStringLiteral(", "));
    QCOMPARE(first.size(), 5);
    QCOMPARE(first[4], scaleText);
    // Fewer than two samples: no caption, the register-page read-out keeps its value, the
    // dialog shows the dashes.
    QCOMPARE(page->checkBox_ein->text(), QStringLiteral("EIN"));
    QCOMPARE(page->groupBox_registerPage_EIN->doubleSpinBox_einEoutAvgPower->value(), 0.25);
    QCOMPARE(page->einEoutDataView->doubleSpinBox_einEoutAvgPower->text(), QStringLiteral("-----"));

    QVERIFY(advance(0.1));
    page->readEinEoutData();
    lines = energyLog(*w);
    QCOMPARE(lines.size(), 2);
    const QStringList second = lines[1].split(QStringLiteral(", "));
    QCOMPARE(second.size(), 6);
    QCOMPARE(second[4], scaleText);
    const double scale = scaleText.toDouble();
    const int rollovers = (second[2].toInt() - first[2].toInt()) & 0xFF;
    const double energy = 32768.0 * rollovers + second[1].toDouble() - first[1].toDouble();
    const double n = second[3].toDouble() - first[3].toDouble();
    QVERIFY2(n > 0 && energy > 0, qPrintable(lines.join(" | ")));
    const double watts = (energy / n * 0.005 - 1.5) * scale;
    QVERIFY2(watts > 1.0 && watts < 999.0, qPrintable(lines.join(" | ")));
    QCOMPARE(second[5], QString::number(watts, 'g', 6));
    QVERIFY(second[0].toLongLong() >= first[0].toLongLong());

    QCOMPARE(page->checkBox_ein->text(), "EIN: " + QString::number(watts, 'f', 3) + "W");
    QCOMPARE(page->groupBox_registerPage_EIN->doubleSpinBox_einEoutAvgPower->value(),
             QString::number(watts, 'f', page->groupBox_registerPage_EIN->doubleSpinBox_einEoutAvgPower->decimals())
                 .toDouble());
    EinEoutDataView *view = page->einEoutDataView;
    QCOMPARE(view->hexSpinBox_accum->value(), second[1].toInt());
    QCOMPARE(view->hexSpinBox_accum_rollover->value(), second[2].toInt());
    QCOMPARE(view->hexSpinBox_sampleCount->value(), second[3].toInt());
    QCOMPARE(view->doubleSpinBox_scaleFactor->value(), scale);
    QCOMPARE(view->doubleSpinBox_einEoutAvgPower->value(),
             QString::number(watts, 'f', view->doubleSpinBox_einEoutAvgPower->decimals()).toDouble());

    const BusUse use = busUse(sim.transactions());
    QCOMPARE(use.commands, QList<int>({0x86, 0x86}));
    QVERIFY(use.writes.isEmpty());
}

// Logging off: nothing appended, the read-outs still follow. Start action enabled (telemetry
// stopped on the block view): the caption keeps its text.
void TestEnergyRegisters::energyLoggingOffStillUpdatesReadouts()
{
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    setEinCoefficients();
    startSampling();
    page->checkBox_einLogging->setChecked(false);
    w->actionApplyConfig->setEnabled(true);
    page->checkBox_ein->setText(QStringLiteral("EIN"));
    page->groupBox_registerPage_EIN->doubleSpinBox_einEoutAvgPower->setValue(0.25);

    page->readEinEoutData();
    QVERIFY(advance(1));
    page->readEinEoutData();
    QCOMPARE(w->dockWidget_einDataLog->textEdit->toPlainText(), QString());
    QCOMPARE(page->checkBox_ein->text(), QStringLiteral("EIN"));
    QVERIFY(page->groupBox_registerPage_EIN->doubleSpinBox_einEoutAvgPower->value() != 0.25);
    QVERIFY(page->einEoutDataView->hexSpinBox_sampleCount->value() > 0);
}

// A READ_EIN entry with m = 0 (or none) converts nothing: no power field, no caption, the
// register-page read-out and the dialog's power keep what they showed.
void TestEnergyRegisters::energyWithoutCoefficientsLogsNoPower()
{
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    for (bool present : {true, false}) {
        page->commandRanges.remove(0x86);
        if (present) {
            DirectCoefficientPair zero;
            zero.set(1, 0, 0, 0, 0, 0);
            page->commandRanges[0x86] = zero;
        }
        startSampling();
        w->actionApplyConfig->setEnabled(false);
        page->checkBox_ein->setText(QStringLiteral("EIN"));
        page->groupBox_registerPage_EIN->doubleSpinBox_einEoutAvgPower->setValue(0.25);
        page->readEinEoutData();
        page->einEoutDataView->doubleSpinBox_einEoutAvgPower->setValue(0.5);
        QVERIFY(advance(1));
        page->readEinEoutData();
        const QStringList lines = energyLog(*w);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[1].split(QStringLiteral(", ")).size(), 5);
        QCOMPARE(page->checkBox_ein->text(), QStringLiteral("EIN"));
        QCOMPARE(page->groupBox_registerPage_EIN->doubleSpinBox_einEoutAvgPower->value(), 0.25);
        QCOMPARE(page->einEoutDataView->doubleSpinBox_einEoutAvgPower->value(), 0.5);
    }
}

// READ_EIN not answered: no line, no dialog value; the next good reading starts afresh.
void TestEnergyRegisters::energyFailedReadIsNotLogged()
{
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    setEinCoefficients();
    startSampling();
    page->einEoutDataView->hexSpinBox_sampleCount->setValue(7);
    QVERIFY(sim.inject("nack_cmd addr=0x46 cmd=0x86 count=1"));
    page->readEinEoutData();
    QCOMPARE(w->dockWidget_einDataLog->textEdit->toPlainText(), QString());
    QCOMPARE(page->einEoutDataView->hexSpinBox_sampleCount->value(), 7);
    page->readEinEoutData();
    QCOMPARE(energyLog(*w).size(), 1);
    QCOMPARE(energyLog(*w)[0].split(QStringLiteral(", ")).size(), 5);
}

void TestEnergyRegisters::energyAverageOnlyWhenDecodable_data()
{
    QTest::addColumn<QString>("operatingPoint");
    QTest::addColumn<double>("watts");
    QTest::addColumn<int>("scaling");   // dock index: 0 direct, 2 "Power / 4"
    QTest::addColumn<double>("seconds");
    QTest::addColumn<bool>("decodes");

    // 144 W is power code 8817: the 2^23 accumulator units the rollover count spans last 951
    // samples (0.95 s at 1000 per second). 60 W (code 3674) lasts 2283 samples; 144 W scaled
    // by 4 (2204 per sample) 3806.
    QTest::newRow("144 W, 0.8 s") << "vin=48 iload=3" << 144.0 << 0 << 0.8 << true;
    QTest::newRow("144 W, 1.1 s") << "vin=48 iload=3" << 144.0 << 0 << 1.1 << false;
    QTest::newRow("144 W, 2.0 s") << "vin=48 iload=3" << 144.0 << 0 << 2.0 << false;
    QTest::newRow("60 W, 2.0 s") << "vin=12 iload=5" << 60.0 << 0 << 2.0 << true;
    QTest::newRow("60 W, 2.5 s") << "vin=12 iload=5" << 60.0 << 0 << 2.5 << false;
    QTest::newRow("144 W / 4, 3.5 s") << "vin=48 iload=3" << 144.0 << 2 << 3.5 << true;
    QTest::newRow("144 W / 4, 4.0 s") << "vin=48 iload=3" << 144.0 << 2 << 4.0 << false;
}

// The average of two energy readings is shown only when the chip's 8-bit rollover count
// cannot have wrapped between them; otherwise the line carries no power, the read-outs show
// none, and the event log says once that the interval is too long, naming the longest that
// decodes at this power. Nothing is written to the chip on the way.
void TestEnergyRegisters::energyAverageOnlyWhenDecodable()
{
    QFETCH(QString, operatingPoint);
    QFETCH(double, watts);
    QFETCH(int, scaling);
    QFETCH(double, seconds);
    QFETCH(bool, decodes);
    QVERIFY(sim.setOperatingPoint(chipAddress, operatingPoint.toStdString()));
    // The chip's peak input power is this load's: a chip reset takes it from the load present.
    QVERIFY(sim.ok("RESET " + std::to_string(chipAddress)));
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    if (scaling != 0) {
        // Chosen as a user does, so the chip divides its samples as the page multiplies them.
        chooseScaling(scaling);
        QCOMPARE(busUse(sim.transactions()).writes, QList<int>({0xDB}));
    }
    page->deviceConfigDock->doubleSpinBox_einEoutSampleRate->setValue(seconds);
    startSampling();
    w->actionApplyConfig->setEnabled(false);
    page->checkBox_ein->setText(QStringLiteral("EIN"));
    QDoubleSpinBox *registerPower = page->groupBox_registerPage_EIN->doubleSpinBox_einEoutAvgPower;
    registerPower->setValue(0.25);
    const int eventMark = int(windowtest::eventLogLines(*w).size());

    page->readEinEoutData();
    QVERIFY(advance(seconds));
    page->readEinEoutData();
    QVERIFY(advance(seconds));
    page->readEinEoutData();

    const QStringList lines = energyLog(*w);
    QCOMPARE(lines.size(), 3);
    const QStringList first = lines[1].split(QStringLiteral(", "));
    const QStringList second = lines[2].split(QStringLiteral(", "));
    const QStringList tooLong =
        windowtest::eventLogLines(*w).mid(eventMark).filter(QStringLiteral("is too long for this input power"));
    if (decodes) {
        QCOMPARE(second.size(), 6);
        QVERIFY2(qAbs(second[5].toDouble() - watts) < 0.01 * watts, qPrintable(lines[2]));
        QVERIFY(qAbs(registerPower->value() - watts) < 0.01 * watts);
        const QString caption = page->checkBox_ein->text();
        QVERIFY2(caption.startsWith(QStringLiteral("EIN: ")) && caption.endsWith(QLatin1Char('W')) &&
                     qAbs(caption.mid(5).chopped(1).toDouble() - watts) < 0.01 * watts,
                 qPrintable(caption));
        QCOMPARE(tooLong, QStringList());
    } else {
        QCOMPARE(first.size(), 5);
        QCOMPARE(second.size(), 5);
        // No average anywhere, and not the last one decoded either.
        QCOMPARE(registerPower->text(), QStringLiteral("-----"));
        QCOMPARE(page->checkBox_ein->text(), QStringLiteral("EIN: -----"));
        QCOMPARE(page->einEoutDataView->doubleSpinBox_einEoutAvgPower->text(), QStringLiteral("-----"));
        // Once per run, naming the longest interval: the samples that still decode at this
        // power, at the rate the chip counts them (the log's sample counts against its times,
        // up to the reading that was told), rounded down to a tenth of a second.
        QCOMPARE(tooLong.size(), 1);
        const std::string code = sim.command("CODE " + std::to_string(chipAddress) + " pin " + std::to_string(watts));
        QVERIFY(code.compare(0, 3, "OK ") == 0);
        const double increment = double(std::strtol(code.c_str() + 3, nullptr, 0) >> scaling);
        const QStringList zeroth = lines[0].split(QStringLiteral(", "));
        const double perMs =
            (first[3].toDouble() - zeroth[3].toDouble()) / (first[0].toDouble() - zeroth[0].toDouble());
        const double longestSamples = std::ceil(8388608.0 / increment) - 1.0;
        const double longest = std::floor(longestSamples / perMs / 1000.0 * 10.0) / 10.0;
        QVERIFY2(tooLong[0].contains(QStringLiteral("sample interval of %1 s").arg(seconds, 0, 'f', 1)),
                 qPrintable(tooLong[0]));
        QVERIFY2(tooLong[0].contains(QStringLiteral("longest interval that decodes at this power is %1 s.")
                                         .arg(longest, 0, 'f', 1)),
                 qPrintable(tooLong[0]));
        QVERIFY(longest < seconds);
    }
    QVERIFY(busUse(sim.transactions()).writes.isEmpty());
    w->actionApplyConfig->setEnabled(true);
}

void TestEnergyRegisters::energyScalingNamedWhenNoIntervalDecodes_data()
{
    QTest::addColumn<QString>("operatingPoint");
    QTest::addColumn<double>("watts");
    QTest::addColumn<int>("scaling");     // dock index in force: 0 direct, 1 "Power / 2"
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("named");       // dock index of the scaling the event log names
    QTest::addColumn<double>("upTo");     // the longest interval it names for that scaling

    // 384 W is power code 23512: the rollover count spans 356 samples of it (0.3 s at 1000 per
    // second), below the box's 0.5 s. Divided by 2, 4 or 8 it spans 713, 1427 or 2854 samples.
    QTest::newRow("384 W, 2.0 s") << "vin=48 iload=8" << 384.0 << 0 << 2.0 << 3 << 2.8;
    QTest::newRow("384 W, 0.5 s") << "vin=48 iload=8" << 384.0 << 0 << 0.5 << 1 << 0.7;
    // 1000 W (code 61230): even "Power / 8" spans only 1.0 s; "Power / 4" is the first that
    // spans the box's shortest interval (548 samples), also from "Power / 2" (274).
    QTest::newRow("1000 W, 2.0 s") << "vin=50 iload=20" << 1000.0 << 0 << 2.0 << 2 << 0.5;
    QTest::newRow("1000 W, 2.0 s, Power / 2 in force") << "vin=50 iload=20" << 1000.0 << 1 << 2.0 << 2 << 0.5;
}

// When not even the box's shortest interval decodes at the input power, naming the longest
// interval that does would name no step the user can take: the event log names the chip's
// energy scaling instead, the first at which the interval set decodes (else the first at which
// one the box allows does), with the longest interval that then decodes. Taking that advice
// brings the average back.
void TestEnergyRegisters::energyScalingNamedWhenNoIntervalDecodes()
{
    QFETCH(QString, operatingPoint);
    QFETCH(double, watts);
    QFETCH(int, scaling);
    QFETCH(double, seconds);
    QFETCH(int, named);
    QFETCH(double, upTo);
    QVERIFY(sim.setOperatingPoint(chipAddress, operatingPoint.toStdString() + " noise=0"));
    QVERIFY(sim.ok("RESET " + std::to_string(chipAddress)));
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    if (scaling != 0)
        chooseScaling(scaling);
    QComboBox *scalings = page->deviceConfigDock->comboBox_scalingEIN_EOUT;
    page->deviceConfigDock->doubleSpinBox_einEoutSampleRate->setValue(seconds);
    startSampling();
    const auto readThrice = [&](double interval) {
        page->readEinEoutData();
        QVERIFY(advance(interval));
        page->readEinEoutData();
        QVERIFY(advance(interval));
        page->readEinEoutData();
    };
    const int eventMark = int(eventLogLines(*w).size());
    readThrice(seconds);

    const QStringList tooLong = eventLogLines(*w).mid(eventMark).filter(QStringLiteral("is too long"));
    QCOMPARE(tooLong,
             QStringList{QStringLiteral("! EIN: a sample interval of %1 s is too long for this input power: the chip's "
                                        "rollover count can wrap between two readings, so no average power is shown. "
                                        "No interval the box allows (0.5 s at least) decodes at this power; with "
                                        "EIN/EOUT Scaling \"%2\" (Averaging / AUX in the configuration dock) "
                                        "intervals up to %3 s decode.")
                             .arg(seconds, 0, 'f', 1)
                             .arg(scalings->itemText(named))
                             .arg(upTo, 0, 'f', 1)});
    QVERIFY(busUse(sim.transactions()).writes.isEmpty());

    // As advised: that scaling, and the interval no longer than named.
    chooseScaling(named);
    const double interval = std::min(seconds, upTo);
    page->deviceConfigDock->doubleSpinBox_einEoutSampleRate->setValue(interval);
    startSampling();
    readThrice(interval);
    const QStringList last = energyLog(*w).last().split(QStringLiteral(", "));
    QCOMPARE(last.size(), 6);
    QVERIFY2(qAbs(last[5].toDouble() - watts) < 0.01 * watts, qPrintable(energyLog(*w).last()));
}

void TestEnergyRegisters::energyLateReadingIsNoTooLongInterval_data()
{
    QTest::addColumn<QString>("operatingPoint");
    QTest::addColumn<double>("seconds");         // the interval set
    QTest::addColumn<QList<double>>("readings");  // the times between the readings taken, in s
    QTest::addColumn<QList<bool>>("averages");   // whether each reading after the first shows one
    QTest::addColumn<int>("late");               // "came late" lines
    QTest::addColumn<QString>("tooLong");        // the too-long line's longest interval; empty: none

    // 60 W (code 3674): the rollover count spans 2283 samples, 2.28 s at the chip's 1000 per
    // second. 2.0 s decodes, 2.5 s does not; readings taken 2.6 or 3.5 s apart do not either.
    QTest::newRow("60 W, 2.0 s, two late readings")
        << "vin=12 iload=5" << 2.0 << QList<double>{2.0, 2.6, 2.0, 3.5, 2.0, 2.0}
        << QList<bool>{true, false, true, false, true, true} << 1 << "";
    // 144 W (code 8817): 951 samples, 0.95 s.
    QTest::newRow("144 W, 0.8 s, one late reading")
        << "vin=48 iload=3" << 0.8 << QList<double>{0.8, 1.2, 0.8} << QList<bool>{true, false, true} << 1 << "";
    // A setting too long at this power is told once, with one longest interval, the chip's, late
    // readings or not.
    QTest::newRow("60 W, 2.5 s, on time and late")
        << "vin=12 iload=5" << 2.5 << QList<double>{2.5, 3.1, 2.5, 6.0} << QList<bool>{false, false, false, false}
        << 0 << "2.2";
    // The first reading that tells the setting too long comes late itself: the figure is still
    // the chip's (its samples at the rate it counts), not the interval set scaled by the samples
    // the late reading spans (1.8 s).
    QTest::newRow("60 W, 2.5 s, the first reading late")
        << "vin=12 iload=5" << 2.5 << QList<double>{3.1, 2.5, 2.5} << QList<bool>{false, false, false} << 0 << "2.2";
}

// On a busy computer the energy timer's ticks come late, and a reading taken late spans more
// samples than the interval set: those may not decode where the interval set does. The chip's
// counters tell the two apart. A late reading shows no average and is told as late, once in the
// run (not each time); the readings on time around it show theirs. Only an interval set that
// does not decode at this power is called too long, once, naming the longest interval that
// decodes, a figure that late readings do not move. The page's clock is the test's.
void TestEnergyRegisters::energyLateReadingIsNoTooLongInterval()
{
    QFETCH(QString, operatingPoint);
    QFETCH(double, seconds);
    QFETCH(QList<double>, readings);
    QFETCH(QList<bool>, averages);
    QFETCH(int, late);
    QFETCH(QString, tooLong);
    QVERIFY(sim.setOperatingPoint(chipAddress, operatingPoint.toStdString()));
    QVERIFY(sim.ok("RESET " + std::to_string(chipAddress)));
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    page->deviceConfigDock->doubleSpinBox_einEoutSampleRate->setValue(seconds);
    startSampling();
    w->actionApplyConfig->setEnabled(false);
    QDoubleSpinBox *registerPower = page->groupBox_registerPage_EIN->doubleSpinBox_einEoutAvgPower;
    const int eventMark = int(eventLogLines(*w).size());

    page->readEinEoutData();
    for (int i = 0; i < readings.size(); ++i) {
        QVERIFY(advance(readings[i]));
        page->readEinEoutData();
        const QString line = energyLog(*w).last();
        QCOMPARE(line.split(QStringLiteral(", ")).size(), averages[i] ? 6 : 5);
        // The read-outs follow the reading: its average, or none, never the one before.
        QCOMPARE(registerPower->text() == QStringLiteral("-----"), !averages[i]);
        QCOMPARE(page->checkBox_ein->text() == QStringLiteral("EIN: -----"), !averages[i]);
    }

    const QStringList events = eventLogLines(*w).mid(eventMark);
    const QStringList lateLines = events.filter(QStringLiteral("came late"));
    // The event log and the EIN log, for a count that does not match.
    QVERIFY2(lateLines.size() == late,
             qPrintable((events + energyLog(*w)).join(QLatin1Char('\n'))));
    if (late > 0) {
        // The first late reading, as far apart from the one before as the chip counted.
        const int first = int(std::find(averages.begin(), averages.end(), false) - averages.begin());
        QCOMPARE(lateLines[0], QStringLiteral("! EIN: a reading came late, %1 s after the one before for a sample "
                                              "interval of %2 s (the program was held up): the chip's rollover "
                                              "count can wrap over that long, so no average power is shown for it. "
                                              "The interval set decodes at this power; a later late reading of "
                                              "this run shows no average either, without a further line.")
                                   .arg(readings[first], 0, 'f', 1)
                                   .arg(seconds, 0, 'f', 1));
    }
    const QStringList tooLongLines = events.filter(QStringLiteral("is too long for this input power"));
    QCOMPARE(tooLongLines.size(), tooLong.isEmpty() ? 0 : 1);
    if (!tooLong.isEmpty())
        QVERIFY2(tooLongLines[0].endsWith(QStringLiteral("The longest interval that decodes at this power is %1 s.")
                                              .arg(tooLong)),
                 qPrintable(tooLongLines[0]));
    QVERIFY(busUse(sim.transactions()).writes.isEmpty());
    w->actionApplyConfig->setEnabled(true);
}

void TestEnergyRegisters::energyFailedReadGreysTheAverage_data()
{
    QTest::addColumn<QString>("injection");
    QTest::newRow("reply cut to four bytes") << "short addr=0x46 cmd=0x86 value=4";
    QTest::newRow("count byte of 20") << "bad_count addr=0x46 cmd=0x86 value=20";
    QTest::newRow("command refused") << "nack_cmd addr=0x46 cmd=0x86";
}

// At 60 W the average shows; the load drops to 24 W and READ_EIN fails: the average power on the
// register page and in the EIN Data window no longer passes for the chip's, greyed out with the
// three counters, and stays so through a reading that brings no average. The first average
// after it, the chip's 24 W, shows as current again.
void TestEnergyRegisters::energyFailedReadGreysTheAverage()
{
    QFETCH(QString, injection);
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    startSampling();
    QDoubleSpinBox *registerPower = page->groupBox_registerPage_EIN->doubleSpinBox_einEoutAvgPower;
    QDoubleSpinBox *viewPower = page->einEoutDataView->doubleSpinBox_einEoutAvgPower;
    page->readEinEoutData();
    QVERIFY(advance(1));
    page->readEinEoutData();
    for (QDoubleSpinBox *power : {registerPower, viewPower}) {
        QVERIFY2(qAbs(power->value() - 60.0) < 1.0, qPrintable(power->objectName() + ": " + power->text()));
        QVERIFY(power->isEnabled());
    }

    QVERIFY(sim.setOperatingPoint(chipAddress, "vin=12 iload=2"));
    QVERIFY(sim.inject(injection.toStdString()));
    QVERIFY(advance(1));
    const int eventMark = int(eventLogLines(*w).size());
    {
        StderrCapture quiet;
        page->readEinEoutData();
    }
    QCOMPARE(eventLogLines(*w).mid(eventMark).filter(QStringLiteral("Input energy (READ_EIN) read failed")).size(), 1);
    for (QWidget *stale : {static_cast<QWidget *>(registerPower), static_cast<QWidget *>(viewPower),
                           static_cast<QWidget *>(page->einEoutDataView->hexSpinBox_sampleCount)})
        QVERIFY2(!stale->isEnabled(), qPrintable(stale->objectName()));

    // Sampling switched off and on: the first reading brings no average, and the old one stays
    // greyed out on the register page.
    page->checkBox_ein->setChecked(false);
    page->checkBox_ein->setChecked(true);
    page->einTimer.stop();
    page->readEinEoutData();
    QVERIFY(page->einEoutDataView->hexSpinBox_sampleCount->isEnabled());
    QVERIFY(!registerPower->isEnabled());
    QVERIFY(qAbs(registerPower->value() - 60.0) < 1.0);

    QVERIFY(advance(1));
    page->readEinEoutData();
    for (QDoubleSpinBox *power : {registerPower, viewPower}) {
        QVERIFY2(qAbs(power->value() - 24.0) < 1.0, qPrintable(power->objectName() + ": " + power->text()));
        QVERIFY2(power->isEnabled(), qPrintable(power->objectName()));
    }
}

void TestEnergyRegisters::sampleIntervalSetsTimer_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("ms");
    QTest::newRow("0.5 s") << 0.5 << 500;
    QTest::newRow("6.0 s") << 6.0 << 6000;
}

// The dock's interval reaches the timer (running or not) and the two other interval boxes;
// switching on uses it too.
void TestEnergyRegisters::sampleIntervalSetsTimer()
{
    QFETCH(double, seconds);
    QFETCH(int, ms);
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    page->deviceConfigDock->doubleSpinBox_einEoutSampleRate->setValue(seconds);
    QCOMPARE(page->einTimer.interval(), ms);
    QCOMPARE(page->groupBox_registerPage_EIN->doubleSpinBox_einEoutSampleRate->value(), seconds);
    page->checkBox_ein->setChecked(false);
    page->einTimer.setInterval(1);
    page->checkBox_ein->setChecked(true);
    QVERIFY(page->einTimer.isActive());
    QCOMPARE(page->einTimer.interval(), ms);
}

// Unchecking the register page's EIN box unchecks the two others, stops the timer and empties
// the meter; checking the dock's box starts it again.
void TestEnergyRegisters::uncheckingOneSwitchStopsSampling()
{
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    startSampling();
    page->readEinEoutData();
    QCOMPARE(int(page->energyMeter->readings.size()), 1);
    page->einTimer.start();
    QVERIFY(page->einTimer.isActive());

    page->groupBox_registerPage_EIN->setChecked(false);
    QVERIFY(!page->checkBox_ein->isChecked());
    QVERIFY(!page->deviceConfigDock->groupBox_EIN->isChecked());
    QVERIFY(!page->einTimer.isActive());
    QVERIFY(page->energyMeter->readings.empty());
    // Switched off, a tick reads nothing.
    sim.clearLog();
    page->readEinEoutData();
    QVERIFY(busUse(sim.transactions()).commands.isEmpty());

    page->deviceConfigDock->groupBox_EIN->setChecked(true);
    QVERIFY(page->checkBox_ein->isChecked());
    QVERIFY(page->groupBox_registerPage_EIN->isChecked());
    QVERIFY(page->einTimer.isActive());
}

// A new scaling while sampling: the queue is emptied (the next tick logs no power), the
// scaling goes to SAMPLES_FOR_AVG, and the timer runs on.
void TestEnergyRegisters::scalingChangeRestartsTheAverage()
{
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    setEinCoefficients();
    startSampling();
    page->einTimer.start();
    page->readEinEoutData();
    QVERIFY(advance(1));
    page->readEinEoutData();
    QCOMPARE(int(page->energyMeter->readings.size()), 2);
    sim.clearLog();
    w->dockWidget_einDataLog->textEdit->clear();

    QComboBox *scaling = page->deviceConfigDock->comboBox_scalingEIN_EOUT;
    chooseScaling(scaling->currentIndex() == 1 ? 2 : 1);
    QVERIFY(page->einTimer.isActive());
    QVERIFY(page->energyMeter->readings.empty());
    const BusUse use = busUse(sim.transactions());
    QVERIFY2(use.writes.contains(0xDB), qPrintable(QString::number(use.writes.size())));

    QVERIFY(advance(1));
    page->readEinEoutData();
    QCOMPARE(energyLog(*w).size(), 1);
    QCOMPARE(energyLog(*w)[0].split(QStringLiteral(", ")).size(), 5);
}

// Before the page is ready the scaling choice writes nothing, running timer or not.
void TestEnergyRegisters::scalingChangeWritesNothingBeforeReady()
{
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    page->pageReady = false;
    QComboBox *scaling = page->deviceConfigDock->comboBox_scalingEIN_EOUT;
    for (bool running : {false, true}) {
        if (running)
            page->einTimer.start();
        chooseScaling(scaling->currentIndex() == 1 ? 2 : 1);
        QCOMPARE(page->einTimer.isActive(), running);
    }
    QVERIFY(busUse(sim.transactions()).writes.isEmpty());
    page->pageReady = true;
}

// The chip restarts between two energy readings (its sample count goes back) and powers up with
// its direct energy scaling, where it held "Power / 4"; the page reads its settings, but the
// scaling's register (SAMPLES_FOR_AVG) is refused. The page does not know the scaling the chip
// divides by: no reading after the restart is logged or converted with the one it read before.
void TestEnergyRegisters::scalingUnreadAfterARestartConvertsNothing()
{
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    setEinCoefficients();
    chooseScaling(2);
    startSampling();
    page->readEinEoutData();
    QVERIFY(advance(0.5));
    page->readEinEoutData();
    QCOMPARE(energyLog(*w).size(), 2);
    QCOMPARE(energyLog(*w).last().split(QStringLiteral(", ")).size(), 6);
    const QStringList before = energyLog(*w);

    QVERIFY(sim.ok("RESET " + std::to_string(chipAddress)));
    QVERIFY(sim.inject("nack_cmd addr=0x46 cmd=0xDB count=-1"));
    StderrCapture err;
    for (int i = 0; i < 3; ++i) {
        QVERIFY(advance(0.5));
        page->readEinEoutData();
    }
    err.text();
    QVERIFY(sim.clearInjections());

    const QStringList after = energyLog(*w).mid(before.size());
    QVERIFY2(after.isEmpty(), qPrintable(after.join(QLatin1Char('\n'))));
}

// ---- register page and device control ---------------------------------------------------------

// The block diagram's button reads OPERATION and toggles between 0x00 and 0x80; any other
// value is left alone, and shown as neither.
void TestEnergyRegisters::blockDiagramOnOff_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("written");  // -1: nothing written
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("tint");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<bool>("offMarker");
    QTest::newRow("off -> on") << 0x00 << 0x80 << ">> Device is turned on:80"
                               << "background-color:rgb(219, 230, 255)" << "Turn off device" << false;
    QTest::newRow("on -> off") << 0x80 << 0x00 << ">> Device is turned off:0"
                               << "background-color:rgb(141,141,141);" << "Turn on device" << true;
    QTest::newRow("margin") << 0x40 << -1 << "! Device operation failed." << ""
                            << "The output is neither on nor off (OPERATION 0x40): the button does not switch it"
                            << false;
}

void TestEnergyRegisters::blockDiagramOnOff()
{
    QFETCH(int, before);
    QFETCH(int, written);
    QFETCH(QString, message);
    QFETCH(QString, tint);
    QFETCH(QString, toolTip);
    QFETCH(bool, offMarker);
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    QVERIFY(sim.ok(QStringLiteral("SET 0x46 0x01 0x%1").arg(before, 2, 16, QChar('0')).toStdString()));
    page->groupBox_qp7410->setStyleSheet(QStringLiteral("unchanged"));
    page->toolButton_deviceOnOff->setToolTip(QStringLiteral("unchanged"));
    page->label_deviceOff->setVisible(false);
    sim.clearLog();

    page->set_deviceOnOff();

    QCOMPARE(eventLogLines(*w), QStringList({message}));
    const BusUse use = busUse(sim.transactions());
    if (written < 0) {
        QVERIFY(use.writes.isEmpty());
    } else {
        QCOMPARE(use.writeBytes, QList<QByteArray>({QByteArray("\x01", 1) + char(written)}));
        const QString reply = QString::fromStdString(sim.command("GET 0x46 0x01"));
        QCOMPARE(reply.section(' ', 1).toInt(nullptr, 16), written);
    }
    QCOMPARE(page->groupBox_qp7410->styleSheet(), tint);
    QCOMPARE(page->toolButton_deviceOnOff->toolTip(), toolTip);
    QCOMPARE(page->label_deviceOff->isVisibleTo(page), offMarker);
    // The register page's text shows the state the page read, whichever control switched it.
    const int shown = written < 0 ? before : written;
    QCOMPARE(page->groupBox_registerPage_outputControl->lineEdit_OPERATION->text(),
             shown == 0x80 ? QStringLiteral("On") : shown == 0 ? QStringLiteral("Off") : QStringLiteral("0x40"));
}

// The register page's button writes what it says without reading first: off while already
// off still writes 0x00, and the read-back is logged with "0x".
void TestEnergyRegisters::registerPageOperationIgnoresState()
{
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    QVERIFY(sim.ok("SET 0x46 0x01 0x00"));
    sim.clearLog();
    QPushButton *button = page->groupBox_registerPage_outputControl->pushButton_OPERATION;
    QVERIFY(button->isChecked());
    pressOperation(false);
    QCOMPARE(page->groupBox_registerPage_outputControl->lineEdit_OPERATION->text(), QStringLiteral("Off"));
    QCOMPARE(eventLogLines(*w), QStringList({">> Device is turned off:0x0"}));
    BusUse use = busUse(sim.transactions());
    QCOMPARE(use.writeBytes, QList<QByteArray>({QByteArray("\x01\x00", 2)}));
    QCOMPARE(use.commands, QList<int>({0x01, 0x01}));  // the write, then its read-back
    QCOMPARE(page->groupBox_qp7410->styleSheet(), QStringLiteral("background-color:rgb(141,141,141);"));
    QVERIFY(page->label_deviceOff->isVisibleTo(page));

    w->textBrowser_log->clear();
    sim.clearLog();
    pressOperation(true);
    QCOMPARE(page->groupBox_registerPage_outputControl->lineEdit_OPERATION->text(), QStringLiteral("On"));
    QCOMPARE(eventLogLines(*w), QStringList({">> Device is turned on:0x80"}));
    use = busUse(sim.transactions());
    QCOMPARE(use.writeBytes, QList<QByteArray>({QByteArray("\x01\x80", 2)}));
    QVERIFY(!page->label_deviceOff->isVisibleTo(page));
}

// A write the chip refuses is not reported as done: the button, its text and the block
// diagram show the state the chip still holds, and the event log names the byte tried and that
// one.
void TestEnergyRegisters::registerPageOperationRefusedWrite()
{
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    page->groupBox_qp7410->setStyleSheet(QStringLiteral("unchanged"));
    QVERIFY(sim.inject("nack_cmd addr=0x46 cmd=0x01 count=1"));
    QPushButton *button = page->groupBox_registerPage_outputControl->pushButton_OPERATION;
    pressOperation(false);
    QCOMPARE(eventLogLines(*w), QStringList({refusedwrite::chipRefused("OPERATION", "0x00"),
                                             refusedwrite::stillHolds("OPERATION", "0x80"),
                                             "! Device operation failed."}));
    QVERIFY(button->isChecked());
    QCOMPARE(page->groupBox_registerPage_outputControl->lineEdit_OPERATION->text(), QStringLiteral("On"));
    QCOMPARE(page->groupBox_qp7410->styleSheet(), QStringLiteral("background-color:rgb(219, 230, 255)"));
}

// All four averaged boxes: one block read. Three: single reads in the order VIN, IIN, PIN,
// VOUT, skipping the unchecked one.
void TestEnergyRegisters::averagedTelemetryReads_data()
{
    QTest::addColumn<int>("unchecked");  // -1: none
    QTest::addColumn<QList<int>>("reads");
    // A current or a power is read after DEVICE_SETUP and IOUT_CAL_GAIN, which scale it.
    QTest::newRow("all four") << -1 << QList<int>({0xD9, 0x38, 0xE2});
    QTest::newRow("no VOUT") << 0xDD << QList<int>({0xD9, 0x38, 0xDC, 0xDE, 0xDF});
    QTest::newRow("no VIN") << 0xDC << QList<int>({0xD9, 0x38, 0xDE, 0xDF, 0xDD});
}

void TestEnergyRegisters::averagedTelemetryReads()
{
    QFETCH(int, unchecked);
    QFETCH(QList<int>, reads);
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    uncheckAllTelemetry();
    groupBoxAvgTelemetry *avg = page->groupBox_registerPage_averagedTelemetry;
    avg->setChecked(true);
    const QMap<int, QCheckBox *> boxes = {{0xDC, avg->checkBox_AVG_VIN},
                                          {0xDD, avg->checkBox_AVG_VOUT},
                                          {0xDE, avg->checkBox_AVG_IIN},
                                          {0xDF, avg->checkBox_AVG_PIN}};
    for (auto it = boxes.begin(); it != boxes.end(); ++it)
        it.value()->setChecked(it.key() != unchecked);
    for (QDoubleSpinBox *box : {avg->doubleSpinBox_AVG_VIN, avg->doubleSpinBox_AVG_VOUT, avg->doubleSpinBox_AVG_IIN,
                                avg->doubleSpinBox_AVG_PIN})
        box->setValue(0);
    sim.clearLog();

    page->registerPageUpdateTelemetry();

    const BusUse use = busUse(sim.transactions());
    QCOMPARE(use.commands, reads);
    QVERIFY(use.writes.isEmpty());
    // At 12 V, 5 A (the operating point) the read-outs show the chip's values.
    QVERIFY(avg->doubleSpinBox_AVG_VOUT->value() > 11.0 || unchecked == 0xDD);
    QVERIFY(avg->doubleSpinBox_AVG_VIN->value() > 11.0 || unchecked == 0xDC);
    QVERIFY(avg->doubleSpinBox_AVG_IIN->value() > 4.0);
    QCOMPARE(unchecked == 0xDD ? avg->doubleSpinBox_AVG_VOUT->value() : 0.0, 0.0);
}

// The immediate box with two of five checked reads those two standard commands; VAUX and
// peak; the Additional Voltage Telemetry dialog only while it is shown.
void TestEnergyRegisters::immediateTelemetryAndDialog()
{
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    uncheckAllTelemetry();
    groupBoxTelemetry *now = page->groupBox_registerPage_immediateTelemetry;
    now->setChecked(true);
    for (QCheckBox *box : {now->checkBox_IIN, now->checkBox_VOUT, now->checkBox_VIN, now->checkBox_PIN,
                           now->checkBox_TEMP_1})
        box->setChecked(box == now->checkBox_VIN || box == now->checkBox_TEMP_1);
    groupBoxVauxPeakPin *vp = page->groupBox_registerPage_immediateTelemetry_2;
    vp->setChecked(true);
    vp->checkBox_VAUX->setChecked(true);
    vp->checkBox_PEAK_PIN->setChecked(true);
    page->additionalVoltages->hide();
    sim.clearLog();

    page->registerPageUpdateTelemetry();
    // The peak is read after the registers that scale it.
    QCOMPARE(busUse(sim.transactions()).commands, QList<int>({0xD9, 0x38, 0x88, 0x8D, 0xD0, 0xD5}));
    QVERIFY(now->doubleSpinBox_VIN->value() > 11.0);
    QVERIFY(now->doubleSpinBox_TEMP_1->value() > 30.0);

    page->additionalVoltages->show();
    sim.clearLog();
    page->registerPageUpdateTelemetry();
    QCOMPARE(busUse(sim.transactions()).commands,
             QList<int>({0xD9, 0x38, 0x88, 0x8D, 0xD0, 0xD5, 0xEA, 0xE5, 0xE6}));
    QVERIFY(busUse(sim.transactions()).writes.isEmpty());
    page->additionalVoltages->hide();
}

// A read the chip does not answer leaves its read-out's value as it was (greyed out as stale);
// the others still update.
void TestEnergyRegisters::failedTelemetryReadKeepsReadout()
{
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    uncheckAllTelemetry();
    groupBoxTelemetry *now = page->groupBox_registerPage_immediateTelemetry;
    now->setChecked(true);
    now->checkBox_IIN->setChecked(false);
    now->doubleSpinBox_VIN->setValue(3.0);
    now->doubleSpinBox_VOUT->setValue(3.0);
    QVERIFY(sim.inject("nack_cmd addr=0x46 cmd=0x88 count=1"));
    page->registerPageUpdateTelemetry();
    QCOMPARE(now->doubleSpinBox_VIN->value(), 3.0);
    QVERIFY(now->doubleSpinBox_VOUT->value() > 11.0);

    // The block read fails as a whole: none of its five read-outs changes.
    now->checkBox_IIN->setChecked(true);
    now->doubleSpinBox_VOUT->setValue(3.0);
    QVERIFY(sim.inject("nack_cmd addr=0x46 cmd=0xDA count=1"));
    page->registerPageUpdateTelemetry();
    QCOMPARE(now->doubleSpinBox_VIN->value(), 3.0);
    QCOMPARE(now->doubleSpinBox_VOUT->value(), 3.0);
}

// An identification text whose block is shorter than its own count byte is no text of the
// chip: the model box shows nothing of it, and the event log hears that the read failed.
void TestEnergyRegisters::shortIdentificationShowsNoText_data()
{
    QTest::addColumn<QString>("injection");
    QTest::newRow("two bytes of six") << "short addr=0x46 cmd=0x9a value=3 count=-1";
    QTest::newRow("count of nine over six bytes") << "bad_count addr=0x46 cmd=0x9a value=9 count=-1";
}

void TestEnergyRegisters::shortIdentificationShowsNoText()
{
    QFETCH(QString, injection);
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    groupBoxIdInfo *box = page->groupBox_registerPage_identificationInformation;
    for (QCheckBox *check : {box->checkBox_manufacturerID, box->checkBox_manufacturerModel,
                             box->checkBox_manufacturerRevision})
        check->setChecked(true);
    QVERIFY(sim.inject(injection.toStdString()));
    page->gotoRegisterPage();
    page->registerPageTimer.stop();
    w->textBrowser_log->clear();

    box->pushButton_updateIdInformation->click();
    QCOMPARE(box->lineEdit_manufacturerModel->text(), QString());
    QCOMPARE(box->lineEdit_manufacturerID->text(), QStringLiteral("KRB"));
    QCOMPARE(box->lineEdit_manufacturerRevision->text(), QStringLiteral("A0"));
    const QStringList told = eventLogLines(*w);
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.at(0).startsWith(QStringLiteral("! Identification read failed (MFR_MODEL)")), qPrintable(told.at(0)));
}

// Each status box is read only when checked; the black-box box alone gives one black-box
// read and leaves the black-box diagnostic word alone; the detailed dialog's boxes only while
// the dialog is shown; GPIO_CONFIG bits 6 and 7.
void TestEnergyRegisters::statusRefresh()
{
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    uncheckAllStatus();
    page->groupBox_registerPage_immediateBlackBox->setChecked(true);
    page->groupBox_registerPage_GPIO_status->setChecked(true);
    QVERIFY(sim.ok("SET 0x46 0xE8 0x80"));
    page->spinBox_GPIO0->setValue(1);
    page->spinBox_GPIO1->setValue(0);
    AdditionalRegistersGrp2 *d = page->additionalRegisters;
    d->groupBox_statusVout->setChecked(true);
    d->groupBox_statusISenseHystComp->setChecked(true);
    d->hide();
    page->groupBox_registerPage_diagnosticWord_BBread->setStatus(0xFFFF);
    const QList<int> bbWordBefore = bitCells(page->groupBox_registerPage_diagnosticWord_BBread);
    QVERIFY(bbWordBefore.contains(1));
    sim.clearLog();

    page->registerPageUpdateStatus();
    BusUse use = busUse(sim.transactions());
    // The black box's current and power are read after the registers that scale them.
    QCOMPARE(use.commands, QList<int>({0xD9, 0x38, 0xE8, 0xE0}));
    QVERIFY(use.writes.isEmpty());
    QCOMPARE(page->spinBox_GPIO0->value(), 0);
    QCOMPARE(page->spinBox_GPIO1->value(), 1);
    QCOMPARE(bitCells(page->groupBox_registerPage_diagnosticWord_BBread), bbWordBefore);

    page->groupBox_registerPage_GPIO_status->setChecked(false);
    page->groupBox_registerPage_immediateBlackBox->setChecked(false);
    page->groupBox_registerPage_statusWord->setChecked(true);
    page->groupBox_registerPage_statusCML->setChecked(true);
    d->show();
    sim.clearLog();
    page->registerPageUpdateStatus();
    QCOMPARE(busUse(sim.transactions()).commands, QList<int>({0x79, 0x7E, 0x7A, 0xF4}));
    d->hide();
}

// CLEAR_FAULTS and RESTORE_USER_ALL are followed by a status refresh (RESTORE also by the
// settings' read-back); STORE_USER_ALL and CLEAR_PIN_PEAK are not. Only STATUS_WORD is
// checked, so the refresh shows as one read of 0x79. CLEAR_FAULTS reads the diagnostic word
// first: the command would clear a preset that tells of a restart.
void TestEnergyRegisters::commandsFollowedByStatusRefresh_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<int>("command");
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<bool>("refresh");
    QTest::newRow("CLEAR_FAULTS") << "registerPageCLEAR_FAULTS" << 0x03 << QList<int>{0xE1} << true;
    QTest::newRow("RESTORE_USER_ALL") << "registerPageRESTORE_USER_ALL" << 0x16 << QList<int>() << true;
    QTest::newRow("STORE_USER_ALL") << "registerPageSTORE_USER_ALL" << 0x15 << QList<int>() << false;
    QTest::newRow("CLEAR_PIN_PEAK") << "registerPageCLEAR_PIN_PEAK" << 0xD6 << QList<int>() << false;
}

void TestEnergyRegisters::commandsFollowedByStatusRefresh()
{
    QFETCH(QString, slot);
    QFETCH(int, command);
    QFETCH(QList<int>, before);
    QFETCH(bool, refresh);
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    uncheckAllStatus();
    page->groupBox_registerPage_statusWord->setChecked(true);
    page->groupBox_registerPage_immediateTelemetry_2->checkBox_PEAK_PIN->setChecked(false);
    sim.clearLog();
    QVERIFY(QMetaObject::invokeMethod(page, slot.toLatin1().constData()));
    const BusUse use = busUse(sim.transactions());
    QCOMPARE(use.writes, QList<int>({command}));
    QCOMPARE(use.commands.mid(0, before.size() + 1), before + QList<int>{command});
    QCOMPARE(use.commands.contains(0x79), refresh);
    if (refresh)
        QCOMPARE(use.commands.last(), 0x79);
    QCOMPARE(eventLogLines(*w), QStringList());
}

// The refresh buttons follow their group boxes; a hidden detailed dialog counts for nothing.
void TestEnergyRegisters::refreshButtons()
{
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    uncheckAllTelemetry();
    page->checkUpdateTelemetryButton();
    QVERIFY(!page->pushButton_registerPage_updateTelemetry->isEnabled());
    for (QGroupBox *box : {static_cast<QGroupBox *>(page->groupBox_registerPage_averagedTelemetry),
                           static_cast<QGroupBox *>(page->groupBox_registerPage_immediateTelemetry),
                           static_cast<QGroupBox *>(page->groupBox_registerPage_immediateTelemetry_2)}) {
        uncheckAllTelemetry();
        box->setChecked(true);
        page->checkUpdateTelemetryButton();
        QVERIFY(page->pushButton_registerPage_updateTelemetry->isEnabled());
    }

    AdditionalRegistersGrp2 *d = page->additionalRegisters;
    uncheckAllStatus();
    d->groupBox_statusIout->setChecked(true);
    d->hide();
    page->checkUpdateStatusButton();
    QVERIFY(!page->pushButton_registerPage_updateStatusRegisters->isEnabled());
    QVERIFY(!d->pushButton_updateStatusRegisters->isEnabled());
    d->show();
    page->checkUpdateStatusButton();
    QVERIFY(page->pushButton_registerPage_updateStatusRegisters->isEnabled());
    QVERIFY(d->pushButton_updateStatusRegisters->isEnabled());
    d->hide();
    d->groupBox_statusIout->setChecked(false);
    page->groupBox_registerPage_diagnosticWord_BBread->setChecked(true);
    page->checkUpdateStatusButton();
    QVERIFY(page->pushButton_registerPage_updateStatusRegisters->isEnabled());
    QVERIFY(d->pushButton_updateStatusRegisters->isEnabled());
}

// The block diagram's clear button sends CLEAR_PIN_PEAK and says so; refused, it says that.
void TestEnergyRegisters::clearPinPeakMessage()
{
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    page->clearPinPeak();
    QCOMPARE(eventLogLines(*w), QStringList({">> Peak Pin is cleared."}));
    QCOMPARE(busUse(sim.transactions()).writes, QList<int>({0xD6}));
    w->textBrowser_log->clear();
    QVERIFY(sim.inject("nack_cmd addr=0x46 cmd=0xD6 count=1"));
    page->clearPinPeak();
    QVERIFY(!eventLogLines(*w).contains(">> Peak Pin is cleared."));
}

// Once the chip took the other current-limit range, what it recorded in the old one is in no
// scale the page knows: the peak input power shows "-----" until the user clears it, the
// input-energy average starts afresh, and the event log says why, once. Nothing is cleared for
// the user.
void TestEnergyRegisters::valuesOfTheOldRangeAreUnknown()
{
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    setEinCoefficients();
    startSampling();
    page->readEinEoutData();
    QVERIFY(advance(1));
    page->readEinEoutData();
    QCOMPARE(int(page->energyMeter->readings.size()), 2);
    uncheckAllTelemetry();
    groupBoxVauxPeakPin *peakBox = page->groupBox_registerPage_immediateTelemetry_2;
    peakBox->setChecked(true);
    peakBox->checkBox_PEAK_PIN->setChecked(true);
    QDoubleSpinBox *peak = peakBox->doubleSpinBox_PEAK_PIN;
    page->registerPageUpdateTelemetry();
    QVERIFY2(qAbs(peak->value() - 60.0) < 2.0, qPrintable(peak->text()));
    w->textBrowser_log->clear();
    sim.clearLog();

    QComboBox *range = page->deviceConfigDock->comboBox_currentLimitRange_RegD9hDeviceSetup;
    const int other = range->currentIndex() == 0 ? 1 : 0;
    range->setCurrentIndex(other);
    QCOMPARE(busUse(sim.transactions()).writes.count(0xD9), 1);
    QCOMPARE(eventLogLines(*w).filter(QStringLiteral("changed the scale of the chip's current and power readings")).size(),
             1);
    QVERIFY(page->energyMeter->readings.empty());
    page->registerPageUpdateTelemetry();
    QCOMPARE(peak->text(), QStringLiteral("-----"));
    QVERIFY(!busUse(sim.transactions()).writes.contains(0xD6));

    // Going back is a change as well, and still nothing new to tell while all is unknown.
    range->setCurrentIndex(range->currentIndex() == 0 ? 1 : 0);
    QCOMPARE(eventLogLines(*w).filter(QStringLiteral("changed the scale")).size(), 1);

    page->registerPageCLEAR_PIN_PEAK();
    QVERIFY2(qAbs(peak->value() - 60.0) < 2.0, qPrintable(peak->text()));
    QCOMPARE(busUse(sim.transactions()).writes.count(0xD6), 1);

    // The chip's stored copy holds the range it powered up with: RESTORE_USER_ALL from the
    // other range changes the scale too, though no control of the page wrote it.
    range->setCurrentIndex(other);
    QCOMPARE(eventLogLines(*w).filter(QStringLiteral("changed the scale")).size(), 2);
    page->registerPageCLEAR_PIN_PEAK();
    QVERIFY2(qAbs(peak->value() - 60.0) < 2.0, qPrintable(peak->text()));
    page->registerPageRESTORE_USER_ALL();
    QCOMPARE(range->currentIndex(), other == 0 ? 1 : 0);
    QCOMPARE(eventLogLines(*w).filter(QStringLiteral("RESTORE_USER_ALL changed the scale")).size(), 1);
    page->registerPageUpdateTelemetry();
    QCOMPARE(peak->text(), QStringLiteral("-----"));
    QCOMPARE(busUse(sim.transactions()).writes.count(0xD6), 2);
}

// A current-limit range or sense resistor the chip took, from the dock or the design page, makes
// what the chip recorded before unknown: the peak input power on the register page and on the
// block view, and the black box's current and power (its voltages and temperature are in no
// current scale and stay). The event log says why, once.
void TestEnergyRegisters::scaleChangeMakesRecordedValuesUnknown_data()
{
    QTest::addColumn<bool>("onDock");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("told");
    const QString range = QStringLiteral("The current-limit range"), gain = QStringLiteral("The sense resistor (IOUT_CAL_GAIN)");
    QTest::newRow("range on the dock") << true << "comboBox_currentLimitRange_RegD9hDeviceSetup" << range;
    QTest::newRow("range on the design page") << false << "comboBox_currentLimitRange" << range;
    QTest::newRow("sense resistor on the dock") << true << "doubleSpinBox_actualRs_IoutCalGain" << gain;
    QTest::newRow("sense resistor on the design page") << false << "doubleSpinBox_actualRs" << gain;
}

void TestEnergyRegisters::scaleChangeMakesRecordedValuesUnknown()
{
    QFETCH(bool, onDock);
    QFETCH(QString, setting);
    QFETCH(QString, told);
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    QVERIFY(sim.raiseFault(chipAddress, "ot_warn", "latch"));
    uncheckAllTelemetry();
    uncheckAllStatus();
    groupBoxVauxPeakPin *peakBox = page->groupBox_registerPage_immediateTelemetry_2;
    peakBox->setChecked(true);
    peakBox->checkBox_PEAK_PIN->setChecked(true);
    groupBoxBBTelemetry *record = page->groupBox_registerPage_immediateBlackBox;
    record->setChecked(true);
    const auto readAll = [this] {
        page->registerPageUpdateTelemetry();
        page->registerPageUpdateStatus();
        page->runDLL();
    };
    readAll();
    QVERIFY2(qAbs(peakBox->doubleSpinBox_PEAK_PIN->value() - 60.0) < 2.0, qPrintable(peakBox->doubleSpinBox_PEAK_PIN->text()));
    QVERIFY2(qAbs(record->doubleSpinBox_IIN->value() - 5.0) < 0.2, qPrintable(record->doubleSpinBox_IIN->text()));
    QVERIFY2(qAbs(record->doubleSpinBox_PIN->value() - 60.0) < 2.0, qPrintable(record->doubleSpinBox_PIN->text()));
    QTRY_VERIFY2(page->label_peakPin->text().startsWith(QStringLiteral("PEAK PIN: 6")), qPrintable(page->label_peakPin->text()));
    w->textBrowser_log->clear();

    QWidget *root = onDock ? static_cast<QWidget *>(page->deviceConfigDock) : static_cast<QWidget *>(page);
    if (auto *combo = root->findChild<QComboBox *>(setting)) {
        combo->setCurrentIndex(combo->currentIndex() == 0 ? 1 : 0);
    } else {
        auto *rs = root->findChild<QDoubleSpinBox *>(setting);
        QVERIFY2(rs, qPrintable(setting));
        rs->setValue(rs->value() - 0.1);
    }
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    QCOMPARE(eventLogLines(*w).filter(told + QStringLiteral(" changed the scale of the chip's current and power readings")).size(),
             1);

    readAll();
    QCOMPARE(peakBox->doubleSpinBox_PEAK_PIN->text(), QStringLiteral("-----"));
    QTRY_COMPARE(page->label_peakPin->text(), QStringLiteral("PEAK PIN: -----"));
    QCOMPARE(record->doubleSpinBox_IIN->text(), QStringLiteral("-----"));
    QCOMPARE(record->doubleSpinBox_PIN->text(), QStringLiteral("-----"));
    QVERIFY2(qAbs(record->doubleSpinBox_VIN->value() - 12.0) < 0.2, qPrintable(record->doubleSpinBox_VIN->text()));
}

// The chip holds another current-limit range than the page shows, brought back by a
// RESTORE_USER_ALL it took or preset behind the page, and the page cannot read it: the page does
// not go on with the range it showed. The range and the sense resistor whose reads failed are
// greyed as unread, the peak the chip recorded before is unknown, and the event log says so
// once. A read tick asks for them again; once the reads come through, the page shows the range
// the chip holds, no longer greyed, and the event log says that too. Nothing is written.
void TestEnergyRegisters::reloadedScaleUnread_data()
{
    QTest::addColumn<bool>("restore");  // else a configuration preset the read tick finds
    QTest::newRow("RESTORE_USER_ALL") << true;
    QTest::newRow("configuration preset") << false;
}

void TestEnergyRegisters::reloadedScaleUnread()
{
    QFETCH(bool, restore);
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    uncheckAllTelemetry();
    uncheckAllStatus();
    groupBoxVauxPeakPin *peakBox = page->groupBox_registerPage_immediateTelemetry_2;
    peakBox->setChecked(true);
    peakBox->checkBox_PEAK_PIN->setChecked(true);
    QComboBox *range = page->deviceConfigDock->comboBox_currentLimitRange_RegD9hDeviceSetup;
    // The chip's stored copy holds the range it powered up with; the page takes the other one
    // and a clear makes the peak one of that range.
    const int stored = range->currentIndex();
    range->setCurrentIndex(stored == 0 ? 1 : 0);
    page->registerPageCLEAR_PIN_PEAK();
    QVERIFY2(qAbs(peakBox->doubleSpinBox_PEAK_PIN->value() - 60.0) < 2.0, qPrintable(peakBox->doubleSpinBox_PEAK_PIN->text()));
    QCoreApplication::processEvents();
    w->textBrowser_log->clear();
    sim.clearLog();

    const QString unknown = QStringLiteral("! The current-limit range and the sense resistor the chip holds could not "
                                           "be read (QP7410_DEVICE_SETUP, IOUT_CAL_GAIN)");
    QVERIFY(sim.inject("nack_cmd addr=0x46 cmd=0xD9 count=-1"));
    QVERIFY(sim.inject("nack_cmd addr=0x46 cmd=0x38 count=-1"));
    if (restore) {
        page->registerPageRESTORE_USER_ALL();
    } else {
        QVERIFY(sim.ok("SET 0x46 0xD9 0x00"));
        QVERIFY(sim.raiseFault(chipAddress, "config_preset", "on"));
        page->runDLL();
    }
    QCoreApplication::processEvents();
    QCOMPARE(eventLogLines(*w).filter(unknown).size(), 1);
    const std::initializer_list<QWidget *> scale = {range, page->comboBox_currentLimitRange,
                                                    page->deviceConfigDock->doubleSpinBox_actualRs_IoutCalGain,
                                                    page->doubleSpinBox_actualRs};
    for (QWidget *shown : scale)
        QVERIFY2(greyedText(shown), qPrintable(shown->objectName()));
    page->registerPageUpdateTelemetry();
    page->runDLL();
    QCOMPARE(peakBox->doubleSpinBox_PEAK_PIN->text(), QStringLiteral("-----"));
    QTRY_COMPARE(page->label_peakPin->text(), QStringLiteral("PEAK PIN: -----"));
    // A tick whose reads of them fail too tells nothing new.
    QCOMPARE(eventLogLines(*w).filter(unknown).size(), 1);
    QVERIFY(greyedText(range));

    QVERIFY(sim.clearInjections());
    page->runDLL();
    QCOMPARE(range->currentIndex(), stored);
    QCOMPARE(page->comboBox_currentLimitRange->currentIndex(), stored);
    for (QWidget *shown : scale)
        QVERIFY2(!greyedText(shown), qPrintable(shown->objectName()));
    QCOMPARE(eventLogLines(*w).filter(QStringLiteral(">> The current-limit range and the sense resistor are read again")).size(),
             1);
    QVERIFY(!busUse(sim.transactions()).writes.contains(0xD9));
    if (!restore)
        QVERIFY(sim.raiseFault(chipAddress, "config_preset", "off"));
}

// A configuration preset the read tick finds, after a placement and a Clear PEAK PIN with no change
// of the range between: the chip restarted after every change, and its peak started afresh under
// the range it holds now, whichever that is. The page follows another range and says so, and the
// peak is a reading in both cases: the event log tells it is shown again only where the new range
// had made it unknown.
void TestEnergyRegisters::presetJudgedByTheScale_data()
{
    QTest::addColumn<bool>("otherRange");
    QTest::newRow("same range") << false;
    QTest::newRow("other range") << true;
}

void TestEnergyRegisters::presetJudgedByTheScale()
{
    QFETCH(bool, otherRange);
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    page->registerPageCLEAR_PIN_PEAK();
    QVERIFY(!page->chipRecords.peakFromOldScale(page->chipHolds));
    const QString held = QString::fromStdString(sim.command("GET 0x46 0xD9"));
    QVERIFY2(held.startsWith(QLatin1String("OK 0x")), qPrintable(held));
    const int byte = held.mid(3).toInt(nullptr, 16);
    QComboBox *range = page->deviceConfigDock->comboBox_currentLimitRange_RegD9hDeviceSetup;
    const int shown = range->currentIndex();
    QCoreApplication::processEvents();
    w->textBrowser_log->clear();
    sim.clearLog();

    QVERIFY(sim.ok(QStringLiteral("SET 0x46 0xD9 %1").arg(otherRange ? byte ^ 0x10 : byte).toStdString()));
    QVERIFY(sim.raiseFault(chipAddress, "config_preset", "latch"));
    page->runDLL();
    QCoreApplication::processEvents();

    QCOMPARE(range->currentIndex() != shown, otherRange);
    QVERIFY(!page->chipRecords.peakFromOldScale(page->chipHolds));
    QTRY_VERIFY2(QRegularExpression(QStringLiteral("^PEAK PIN: [0-9.]+W$")).match(page->label_peakPin->text()).hasMatch(),
                 qPrintable(page->label_peakPin->text()));
    QCOMPARE(eventLogLines(*w).filter(QStringLiteral(">> The chip restarted after the last change")).size(),
             otherRange ? 1 : 0);
    QCOMPARE(eventLogLines(*w)
                 .filter(QStringLiteral(
                     "! The chip holds another setting than the page showed (it reports a configuration preset"))
                 .size(),
             otherRange ? 1 : 0);
    QVERIFY(!busUse(sim.transactions()).writes.contains(0xD9));
}

// The register page's loop: through the stand-in Aardvark the lamps follow the alert line;
// the virtual adapter cannot see the line and the lamps keep what they showed.
void TestEnergyRegisters::registerLoopAlertLamps()
{
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    groupBoxSmbaPGoodInterrupts *lamps = page->groupBox_interrupts;
    lamps->setInterruptStatus(0, 0);
    const QString smbaBefore = lamps->label_smba->styleSheet();
    const QString pgoodBefore = lamps->label_powerGood->styleSheet();
    sim.clearLog();
    page->registerPageLoop();
    QCOMPARE(lamps->label_smba->styleSheet(), smbaBefore);
    QCOMPARE(lamps->label_powerGood->styleSheet(), pgoodBefore);
    QVERIFY(busUse(sim.transactions()).commands.isEmpty());
    delete page;
    page = nullptr;
    PMBusClose(nullptr, handle);
    handle = -1;

    aardvark.load("QP7410@0x46");
    QVERIFY(place(PMBusHostAdapter_AARDVARK, 0));
    lamps = page->groupBox_interrupts;
    // Reference looks of the two levels, from the lamp box itself.
    lamps->setInterruptStatus(0, 0);
    const QString low = lamps->label_smba->styleSheet();
    lamps->setInterruptStatus(1, 1);
    const QString high = lamps->label_smba->styleSheet();
    QVERIFY(low != high);
    lamps->setInterruptStatus(0, 0);

    page->registerPageLoop();  // line released, power good
    QCOMPARE(lamps->label_smba->styleSheet(), high);
    QCOMPARE(lamps->label_powerGood->styleSheet(), high);
    QVERIFY(hvnsim::aardvarkControl("FAULT 0x46 ot_warn latch").compare(0, 2, "OK") == 0);
    std::vector<std::string> data;
    QVERIFY(hvnsim::aardvarkControl("LINES 0x46", &data).find("alert=low") != std::string::npos);
    page->registerPageLoop();
    QCOMPARE(lamps->label_smba->styleSheet(), low);
    QCOMPARE(lamps->label_powerGood->styleSheet(), high);
    QCOMPARE(eventLogLines(*w), QStringList());
}

QTEST_MAIN(TestEnergyRegisters)
#include "tst_energy_registers.moc"
