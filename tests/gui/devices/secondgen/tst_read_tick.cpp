// The QP7410 page's telemetry heartbeat on a simulated chip: the read tick (what it asks the
// chip, what it stores, shows and colours, what it sends back, what it does when a read
// fails), the plot tick (curves, limit lines and where their values come from), start, pause
// and stop with the telemetry log, and the black-box readout when the alert line is low.
#include "AdditionalVoltageTelemetry.h"
#include "LampPixels.h"
#include "SecondGenPageSupport.h"
#include "StderrCapture.h"
#include "hvn_telemetry_plots.h"
#include "telemetryDataLog.h"
#include "telemetryReads.h"

#include <PMBusLib.h>

#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSplitter>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_text.h>

#include <cmath>
#include <sstream>

namespace {

const int chipAddress = 0x46;
const int simPort = 108;

const QString red = QStringLiteral("background-color: rgb(255, 0, 0);");
const QString orange = QStringLiteral("background-color: rgb(255, 164, 52);");
const QString green = QStringLiteral("background-color: rgb(85, 170, 0);");

// The codes whose coefficients the tick and the plot tick convert with.
const uint8_t convertedCodes[] = {0x88, 0x8B, 0x8D, 0xD0, 0xD1, 0xD2, 0xD5, 0xEA, 0xE5, 0xE6,
                                  0x43, 0x4F, 0x51, 0x57, 0x58, 0x5B, 0x5D, 0x68, 0xD4};

// The telemetry commands of a tick, in the order it sends them.
const QList<int> tickCommands = {0xE1, 0x7C, 0x7B, 0xD5, 0xDA, 0xE2, 0xD0, 0xEA, 0xE5, 0xE6};

// How the page keeps a reading (its own tests pin the rounding down).
using telemetryReads::stored;

QString f(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

using windowtest::eventLogLines;

using pagetest::BusUse;

// Telemetry commands (and CLEAR_FAULTS) in the order the chip saw them, and every command
// that wrote more than its command byte.
BusUse busUse(const std::vector<hvnsim::Transaction> &log)
{
    return pagetest::busUse(log, chipAddress, [](int command) {
        return tickCommands.contains(command) || command == 0x03;
    });
}

} // namespace

class TestReadTick : public QObject, public pagetest::PageBench<hvn_2nd_gen_common>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void tickReadsStoresAndShows();
    void roundingAndReadouts_data();
    void roundingAndReadouts();
    void shuntShowsTheDropAcrossTheSenseResistor_data();
    void shuntShowsTheDropAcrossTheSenseResistor();
    void lamps_data();
    void lamps();
    void failedReadIsNotShown_data();
    void failedReadIsNotShown();
    void readJoiningARunOfFailuresIsNamed_data();
    void readJoiningARunOfFailuresIsNamed();
    void logRowLayout();
    void fullSeriesDropTheirOldest();
    void sleepReadBackStopsWithoutARow();
    void startTicksStopAndStopAgain();
    void pauseKeepsTheSeries();
    void refusedStart();
    void plotTickDrawsCurvesAndLimits();
    void plotTickLimitSources_data();
    void plotTickLimitSources();
    void plotTickIdle();
    void limitLinesOutlastAnOutage_data();
    void limitLinesOutlastAnOutage();
    void alertLineReadsTheBlackBox();
    void failedBlackBoxReadPrintsNoRecord();

private:
    bool place(PMBusHostAdapterKind kind, int port);
    void installChipCoefficients();
    void fillSeries(int count);
    void checkOnly(std::initializer_list<QCheckBox *> boxes);
    QString logText() const { return w->dockWidget_telemetryDataLog->textEdit->toPlainText(); }

    pagetest::StandInAardvark aardvark;
};

void TestReadTick::initTestCase()
{
    startSimulator({simPort, 109}, "QP7410@0x46", 0);
}

void TestReadTick::cleanupTestCase()
{
    sim.stop();
}

void TestReadTick::init()
{
    QVERIFY(sim.clearInjections());
    QVERIFY(sim.ok("RESET"));
    QVERIFY(sim.ok("CLEARFAULTS"));
    QVERIFY(sim.setOperatingPoint(chipAddress, "vin=12 iload=5 temp=35 vaux=0.8 drop=0.1 noise=0"));
    openWindow();
}

void TestReadTick::cleanup()
{
    closeBench();
    aardvark.unload();
}

// The chip's own coefficients in the slot, as the device initialisation leaves them, so that
// these tests hold whatever stage that initialisation is at.
void TestReadTick::installChipCoefficients()
{
    for (uint8_t code : convertedCodes) {
        int status = -1;
        int16_t m = 0, b = 0;
        int8_t R = 0;
        PMBusReadCoefficients(&status, handle, code, 1, &m, &b, &R);
        if (status == 0 && m != 0)
            PMBusSetCoefficients(nullptr, handle, code, b, m, R);
    }
}

// A QP7410 page placed as the shell places it, shown on its block view with the telemetry
// plots visible, timers stopped and a stack of two plots.
bool TestReadTick::place(PMBusHostAdapterKind kind, int port)
{
    page = g2test::placePage(w, record, handle, QStringLiteral("QP7410"), g2test::chipOn(kind, port, chipAddress));
    if (!page)
        return false;
    installChipCoefficients();
    page->setCurrentWidget(page->homePage);
    page->scrollArea->setVisible(true);
    page->groupBox_telemetryLogging->setVisible(true);
    w->centralWidgetSplitter->show();
    delete page->telemetryPlots;
    page->telemetryPlots = new hvn_telemetry_plots(2, false, page->telemetryPlottingFrame);
    page->readTimer.stop();
    page->plotTimer.stop();
    page->series.clear();
    w->textBrowser_log->clear();
    if (kind == PMBusHostAdapter_VIRTUAL)
        sim.clearLog();
    return page->groupBox_telemetryLogging->isVisible();
}

void TestReadTick::fillSeries(int count)
{
    pagetest::fillSeries(page->series, count);
}

void TestReadTick::checkOnly(std::initializer_list<QCheckBox *> boxes)
{
    for (QCheckBox *box : {page->checkBox_plt_Vout, page->checkBox_plt_vin, page->checkBox_plt_iin,
                           page->checkBox_plt_pin, page->checkBox_plt_vaux, page->checkBox_plt_avevout,
                           page->checkBox_plt_avevin, page->checkBox_plt_aveiin, page->checkBox_plt_avepin,
                           page->checkBox_plt_temp, page->checkBox_plt_avevaux})
        box->setChecked(false);
    for (QCheckBox *box : boxes)
        box->setChecked(true);
}

// ---- read tick ---------------------------------------------------------------------------------

// One tick against a healthy chip: the telemetry reads in order, nothing written, nothing
// cleared or printed, the eleven values stored in the log's column order and every read-out.
void TestReadTick::tickReadsStoresAndShows()
{
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    sim.setOperatingPoint(chipAddress, "vin=12.3456 iload=2.345 temp=25.04 vaux=0.8123 drop=0.1");

    // What the chip answers, read on the same slot before the tick.
    uint16_t word = 0;
    float iin = 0, vout = 0, vin = 0, pin = 0, temp = 0;
    float aIin = 0, aVout = 0, aVin = 0, aPin = 0, aTemp = 0;
    PMBusGetQP7140_BLOCK_READ(nullptr, nullptr, handle, &word, &iin, &vout, &vin, &pin, &temp);
    PMBusGetQP7140_AVG_BLOCK_READ(nullptr, nullptr, handle, &word, &aIin, &aVout, &aVin, &aPin, &aTemp);
    const double vaux = double(PMBusGetQP7140_READ_VAUX(nullptr, nullptr, handle));
    const double peak = double(PMBusGetQP7140_READ_PIN_PEAK(nullptr, nullptr, handle));
    const double shunt = double(PMBusGetQP7410_MFR_READ_SHUNT(nullptr, handle));
    const double vmax = double(PMBusGetQP7410_READ_VOUT_MAX(nullptr, handle));
    const double vmin = double(PMBusGetQP7410_READ_VOUT_MIN(nullptr, handle));
    QVERIFY(vin > 12.0f && vout > 12.0f && temp > 24.0f && iin > 2.0f && vaux > 0.7 && shunt > 0);
    sim.clearLog();

    page->toolButton_smba->setStyleSheet(QStringLiteral("/* before */"));
    StderrCapture err;
    page->runDLL();
    const std::string errText = err.text();
    QVERIFY2(errText.find("Telemetry read failed") == std::string::npos, errText.c_str());
    QVERIFY(!eventLogLines(*w).join('\n').contains("read failed"));

    const BusUse use = busUse(sim.transactions());
    QCOMPARE(use.commands, tickCommands);
    QVERIFY(use.writes.isEmpty());
    // The virtual adapter cannot see the alert line: the lamp stays and nothing is printed.
    QCOMPARE(page->toolButton_smba->styleSheet(), QStringLiteral("/* before */"));
    QCOMPARE(eventLogLines(*w), QStringList());

    const double expected[PageTelemetrySeries::Count] = {
        stored(vout, 1000), stored(vin, 1000),   stored(vaux, 1000),  stored(temp, 10),
        stored(pin, 1000),  stored(iin, 1000),   stored(aVin, 1000),  stored(aVout, 1000),
        stored(aIin, 1000), stored(aPin, 1000),  stored(aTemp, 10)};
    for (int s = 0; s < PageTelemetrySeries::Count; ++s) {
        QCOMPARE(page->series[s].size(), size_t(1));
        QCOMPARE(page->series[s][0], expected[s]);
    }

    QCOMPARE(page->label_vout->text(), "VOUT: " + f(expected[0], 3) + "V");
    QCOMPARE(page->label_vin->text(), "VIN: " + f(expected[1], 3) + "V");
    QCOMPARE(page->label_vaux->text(), "VAUX: " + f(expected[2], 3) + "V");
    QCOMPARE(page->label_vaux1->text(), "VAUX1: " + f(16 * expected[2], 3) + "V");
    QCOMPARE(page->label_vshunt->text(), "VSHUNT: " + f(stored(shunt, 1000) * 1000, 1) + "mV");
    QCOMPARE(page->label_voutMax->text(), "VOUT MAX: " + f(stored(vmax, 1000), 3) + "V");
    QCOMPARE(page->label_voutMin->text(), "VOUT MIN: " + f(stored(vmin, 1000), 3) + "V");
    QCOMPARE(page->label_pin->text(), "PIN: " + f(expected[4], 3) + "W");
    QCOMPARE(page->label_peakPin->text(), "PEAK PIN: " + f(stored(peak, 1000), 3) + "W");
    QCOMPARE(page->label_iin->text(), "IIN: " + f(expected[5], 3) + "A");
    QCOMPARE(page->label_temperature->text(), "TEMP: " + f(expected[3], 1) + QChar(0x00B0) + "C");
    // The dialog's boxes hold three decimals.
    QCOMPARE(f(page->additionalVoltages->doubleSpinBox_readVoutMax->value(), 3), f(stored(vmax, 1000), 3));
    QCOMPARE(f(page->additionalVoltages->doubleSpinBox_readVoutMin->value(), 3), f(stored(vmin, 1000), 3));
    // The shunt box reads in millivolts, as its caption says.
    QCOMPARE(f(page->additionalVoltages->doubleSpinBox_readShunt->value(), 3), f(stored(shunt, 1000) * 1000, 3));

    // The series grow together, one value per tick.
    page->runDLL();
    for (int s = 0; s < PageTelemetrySeries::Count; ++s)
        QCOMPARE(page->series[s].size(), size_t(2));
}

// Readings made exact by the slot's own coefficients (code / m x 10^-R - b / m): the chip is
// set to send chosen codes and the page's rounding and read-outs are compared with
// hand-worked values. VOUT 17/16 = 1.0625, TEMP 101/4 = 25.25, VAUX 8/16 = 0.5,
// shunt 123e-4 = 0.0123, peak 2346e-4 + 1 = 1.2346.
void TestReadTick::roundingAndReadouts_data()
{
    QTest::addColumn<int>("voutM");
    QTest::addColumn<double>("storedVout");
    QTest::addColumn<QString>("voutText");
    QTest::newRow("positive") << 16 << 1.063 << "VOUT: 1.063V";
    QTest::newRow("negative") << -16 << -1.063 << "VOUT: -1.063V";
}

void TestReadTick::roundingAndReadouts()
{
    QFETCH(int, voutM);
    QFETCH(double, storedVout);
    QFETCH(QString, voutText);

    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    auto realFor = [this](const char *quantity, int code) {
        std::vector<std::string> data;
        const std::string reply = sim.command("REAL 0x46 " + std::string(quantity) + " " + std::to_string(code), &data);
        return std::atof(reply.substr(3).c_str());
    };
    const double iload = realFor("shunt", 123) * 1000;  // volts over 1 mOhm
    const double vin = realFor("pin", 2346) / iload;
    const double vout = realFor("vout", 17);
    QVERIFY(vin > vout);
    const QString op = QStringLiteral("vin=%1 iload=%2 rsense=1 drop=%3 temp=%4 vaux=%5")
                           .arg(vin, 0, 'g', 12)
                           .arg(iload, 0, 'g', 12)
                           .arg(vin - vout, 0, 'g', 12)
                           .arg(realFor("temp", 101), 0, 'g', 12)
                           .arg(realFor("aux", 8), 0, 'g', 12);
    QVERIFY(sim.setOperatingPoint(chipAddress, op.toStdString()));
    PMBusSendQP7140_CLEAR_PIN_PEAK(nullptr, handle);

    // The codes the chip now sends, read with unit coefficients.
    for (uint8_t code : {0x8B, 0x8D, 0xD0, 0xEA, 0xD5})
        PMBusSetCoefficients(nullptr, handle, code, 0, 1, 0);
    uint16_t word = 0;
    float iin = 0, codeVout = 0, codeVin = 0, pin = 0, codeTemp = 0;
    PMBusGetQP7140_BLOCK_READ(nullptr, nullptr, handle, &word, &iin, &codeVout, &codeVin, &pin, &codeTemp);
    QCOMPARE(codeVout, 17.0f);
    QCOMPARE(codeTemp, 101.0f);
    QCOMPARE(double(PMBusGetQP7140_READ_VAUX(nullptr, nullptr, handle)), 8.0);
    QCOMPARE(double(PMBusGetQP7410_MFR_READ_SHUNT(nullptr, handle)), 123.0);
    QCOMPARE(double(PMBusGetQP7140_READ_PIN_PEAK(nullptr, nullptr, handle)), 2346.0);

    PMBusSetCoefficients(nullptr, handle, 0x8B, 0, voutM, 0);
    PMBusSetCoefficients(nullptr, handle, 0x8D, 0, 4, 0);
    PMBusSetCoefficients(nullptr, handle, 0xD0, 0, 16, 0);
    PMBusSetCoefficients(nullptr, handle, 0xEA, 0, 1, 4);
    PMBusSetCoefficients(nullptr, handle, 0xD5, -1, 1, 4);
    page->runDLL();

    QCOMPARE(page->series[PageTelemetrySeries::Vout].back(), double(float(storedVout)));
    QCOMPARE(page->series[PageTelemetrySeries::AvgVout].back(), double(float(storedVout)));
    QCOMPARE(page->series[PageTelemetrySeries::Temp].back(), double(25.3f));
    QCOMPARE(page->series[PageTelemetrySeries::AvgTemp].back(), double(25.3f));
    QCOMPARE(page->series[PageTelemetrySeries::Vaux].back(), 0.5);
    QCOMPARE(page->label_vout->text(), voutText);
    QCOMPARE(page->label_temperature->text(), QStringLiteral("TEMP: 25.3") + QChar(0x00B0) + "C");
    QCOMPARE(page->label_vaux->text(), QStringLiteral("VAUX: 0.500V"));
    QCOMPARE(page->label_vaux1->text(), QStringLiteral("VAUX1: 8.000V"));
    QCOMPARE(page->label_vshunt->text(), QStringLiteral("VSHUNT: 12.0mV"));
    QCOMPARE(page->additionalVoltages->doubleSpinBox_readShunt->value(), 12.0);
    QCOMPARE(page->label_peakPin->text(), QStringLiteral("PEAK PIN: 1.235W"));
}

// The load through the board's sense resistor shows as its drop in millivolts, on the block
// view and in the additional-voltage window alike.
void TestReadTick::shuntShowsTheDropAcrossTheSenseResistor_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("millivolts");
    QTest::newRow("5 A through 1 mOhm") << "iload=5 rsense=1" << "VSHUNT: 5.0mV" << 5.0;
    QTest::newRow("3 A through 4 mOhm") << "iload=3 rsense=4" << "VSHUNT: 12.0mV" << 12.0;
    QTest::newRow("no load") << "iload=0 rsense=1" << "VSHUNT: 0.0mV" << 0.0;
}

void TestReadTick::shuntShowsTheDropAcrossTheSenseResistor()
{
    QFETCH(QString, op);
    QFETCH(QString, shown);
    QFETCH(double, millivolts);
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    QVERIFY(sim.setOperatingPoint(chipAddress, op.toStdString()));
    page->runDLL();
    QCOMPARE(page->label_vshunt->text(), shown);
    QCOMPARE(page->additionalVoltages->doubleSpinBox_readShunt->value(), millivolts);
}

// The lamps after one tick with the chip's conditions latched, and whether the tick cleared
// them. Lamps in the order ov, uv, uv_2, oc, op, ot, pgd, lo, ff.
void TestReadTick::lamps_data()
{
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("cleared");

    const QString G = "green", R = "red", O = "orange";
    auto row = [&](const char *name, QStringList faults, QStringList lampsOn, bool cleared) {
        QTest::newRow(name) << faults << lampsOn << cleared;
    };
    row("healthy chip", {}, {G, G, G, G, G, G, G, G, G}, false);
    row("input OV fault and warning", {"vin_ov_fault", "vin_ov_warn"}, {R, G, G, G, G, G, G, G, G}, true);
    row("input OV warning", {"vin_ov_warn"}, {O, G, G, G, G, G, G, G, G}, true);
    row("input UV fault", {"vin_uv_fault"}, {G, R, G, G, G, G, G, G, G}, true);
    row("input UV warning", {"vin_uv_warn"}, {G, O, G, G, G, G, G, G, G}, true);
    row("output UV warning", {"vout_uv_warn"}, {G, G, O, G, G, G, G, G, G}, true);
    row("OC fault", {"iin_oc_fault"}, {G, G, G, R, G, G, G, G, G}, true);
    row("OC warning", {"iin_oc_warn"}, {G, G, G, O, G, G, G, G, G}, true);
    row("OP warning", {"pin_op_warn"}, {G, G, G, G, O, G, G, G, G}, true);
    row("OT fault and warning", {"ot_fault", "ot_warn"}, {G, G, G, G, G, R, G, G, G}, true);
    row("OT warning", {"ot_warn"}, {G, G, G, G, G, O, G, G, G}, true);
    row("power good lost", {"pgood_bar"}, {G, G, G, G, G, G, R, G, G}, true);
    row("timer latched off", {"timer_latch_off"}, {G, G, G, G, G, G, G, R, G}, true);
    row("FET short", {"fet_short"}, {G, G, G, G, G, G, G, G, R}, true);
    row("circuit breaker: no lamp, still cleared", {"cb_fault"}, {G, G, G, G, G, G, G, G, G}, true);
}

void TestReadTick::lamps()
{
    QFETCH(QStringList, faults);
    QFETCH(QStringList, expected);
    QFETCH(bool, cleared);

    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    for (const QString &fault : faults)
        QVERIFY(sim.raiseFault(chipAddress, fault.toStdString(), "latch"));
    QToolButton *const lamps[] = {page->toolButton_ov, page->toolButton_uv, page->toolButton_uv_2,
                                  page->toolButton_oc, page->toolButton_op, page->toolButton_ot,
                                  page->toolButton_pgd, page->toolButton_lo, page->toolButton_ff};
    for (QToolButton *lamp : lamps)
        lamp->setStyleSheet(QStringLiteral("grey"));
    sim.clearLog();
    page->runDLL();

    const QMap<QString, QString> colour = {{"green", green}, {"red", red}, {"orange", orange}};
    for (int i = 0; i < 9; ++i)
        QVERIFY2(lamps[i]->styleSheet() == colour[expected[i]],
                 qPrintable(lamps[i]->objectName() + " is " + lamps[i]->styleSheet()));
    const BusUse use = busUse(sim.transactions());
    QCOMPARE(use.commands.contains(0x03), cleared);
    QCOMPARE(use.writes, cleared ? QList<int>{0x03} : QList<int>{});
    if (cleared)
        QCOMPARE(use.commands.last(), 0x03);  // after every read of the tick
}

// A read that fails feeds nothing: the series keep their length (all eleven), the read-outs it
// would set show their captions alone (never the last value), the lamps of a diagnostic word
// that did not arrive are grey and it clears nothing, and the event log names the failed read
// once.
void TestReadTick::failedReadIsNotShown_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("named");
    QTest::newRow("telemetry block") << 0xDA << "BLOCK_READ";
    QTest::newRow("averaged block") << 0xE2 << "AVG_BLOCK_READ";
    QTest::newRow("VAUX") << 0xD0 << "READ_VAUX";
    QTest::newRow("diagnostic word") << 0xE1 << "READ_DIAGNOSTIC_WORD";
    QTest::newRow("shunt") << 0xEA << "MFR_READ_SHUNT";
}

void TestReadTick::failedReadIsNotShown()
{
    QFETCH(int, command);
    QFETCH(QString, named);

    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    QVERIFY(sim.raiseFault(chipAddress, "vin_ov_warn", "latch"));
    QVERIFY(sim.inject(QStringLiteral("nack_cmd addr=0x46 cmd=%1 count=1").arg(command).toStdString()));
    QLabel *const labels[] = {page->label_vout, page->label_vin, page->label_vaux, page->label_vaux1,
                              page->label_pin, page->label_iin, page->label_temperature, page->label_vshunt};
    for (QLabel *label : labels)
        label->setText(QStringLiteral("before"));
    // The lamp's last colour before the tick: green, as if the chip had been quiet.
    page->toolButton_ov->setStyleSheet(green);
    sim.clearLog();

    const int logged = eventLogLines(*w).size();
    page->runDLL();
    const QStringList events = eventLogLines(*w).mid(logged);
    QCOMPARE(events.size(), 1);
    QVERIFY2(events.at(0).startsWith("! Telemetry read failed (") && events.at(0).contains(named),
             qPrintable(events.at(0)));
    // The line says what the read-outs below show.
    QVERIFY2(events.at(0).endsWith("; the read-outs and lamps those reads feed show no value or are greyed "
                                   "out until it succeeds again."),
             qPrintable(events.at(0)));

    const bool seriesRead = command == 0xDA || command == 0xE2 || command == 0xD0;
    for (int s = 0; s < PageTelemetrySeries::Count; ++s)
        QCOMPARE(page->series[s].size(), size_t(seriesRead ? 0 : 1));
    const bool blockLost = command == 0xDA;
    for (QLabel *label : labels)
        QVERIFY2(label->text() != "before", qPrintable(label->objectName()));
    QCOMPARE(page->label_vout->text() == "VOUT: ", blockLost);
    QCOMPARE(page->label_temperature->text() == "TEMP: ", blockLost);
    QCOMPARE(page->label_vaux->text() == "VAUX: ", command == 0xD0);
    QCOMPARE(page->label_vaux1->text() == "VAUX1: ", command == 0xD0);
    QCOMPARE(page->label_vshunt->text() == "VSHUNT: ", command == 0xEA);

    const bool wordLost = command == 0xE1;
    // A word that never came shows no warning, nor the old green as if current: the lamp is grey.
    if (wordLost)
        QVERIFY(lampPixels::looksGrey(page->toolButton_ov));
    else
        QCOMPARE(page->toolButton_ov->styleSheet(), orange);
    QCOMPARE(busUse(sim.transactions()).writes, wordLost ? QList<int>{} : QList<int>{0x03});

    // The next good tick says so once, and shows its values again.
    page->runDLL();
    QCOMPARE(eventLogLines(*w).mid(logged + 1), QStringList{">> Telemetry read succeeds again."});
    QVERIFY(page->label_vout->text().size() > 6);
}

// A read that starts failing while a run of failures goes on is named too, once: the run's first
// line named only the read failing then, and the event log would otherwise go on blaming it alone
// while more read-outs go stale. The run ends, once, only when every read comes through again.
// Each tick's failing reads are listed by their command codes.
void TestReadTick::readJoiningARunOfFailuresIsNamed_data()
{
    QTest::addColumn<QList<QList<int>>>("ticks");
    QTest::addColumn<QStringList>("named");  // the reads each "! Telemetry read failed" line names, in order

    QTest::newRow("the averaged block fails too")
        << QList<QList<int>>{{0xDA}, {0xDA}, {0xDA, 0xE2}, {0xDA, 0xE2}, {}}
        << QStringList{"BLOCK_READ", "AVG_BLOCK_READ"};
    QTest::newRow("the first comes back, the second still fails")
        << QList<QList<int>>{{0xDA}, {0xDA, 0xE2}, {0xE2}, {0xE2}, {}} << QStringList{"BLOCK_READ", "AVG_BLOCK_READ"};
    QTest::newRow("two start together, a third joins")
        << QList<QList<int>>{{0xDA, 0xE2}, {0xDA, 0xE2, 0xD0}, {}}
        << QStringList{"BLOCK_READ, AVG_BLOCK_READ", "READ_VAUX"};
    // A read named in the run that comes through and fails again is no news.
    QTest::newRow("the first fails again within the run")
        << QList<QList<int>>{{0xDA}, {0xE2}, {0xDA, 0xE2}, {}} << QStringList{"BLOCK_READ", "AVG_BLOCK_READ"};
}

void TestReadTick::readJoiningARunOfFailuresIsNamed()
{
    QFETCH(QList<QList<int>>, ticks);
    QFETCH(QStringList, named);

    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    page->runDLL();  // a good tick first
    const int logged = eventLogLines(*w).size();
    for (const QList<int> &failing : ticks) {
        for (int command : failing)
            QVERIFY(sim.inject(QStringLiteral("nack_cmd addr=0x46 cmd=%1 count=1").arg(command).toStdString()));
        page->runDLL();
    }

    const QString consequence = QStringLiteral(
        "; the read-outs and lamps those reads feed show no value or are greyed out until it succeeds again.");
    QStringList expected;
    for (int i = 0; i < named.size(); ++i)
        expected << QStringLiteral("! Telemetry read failed (") + named[i] + (i == 0 ? ")" : ") too") + consequence;
    expected << QStringLiteral(">> Telemetry read succeeds again.");
    QCOMPARE(eventLogLines(*w).mid(logged), expected);
}

// ---- telemetry log -----------------------------------------------------------------------------

// The row layout: a comma and a blank after VOUT and the first four averaged columns, a bare
// comma after the other immediate ones; the immediate TEMP with three decimals, the averaged
// one with one. A series shorter than VOUT leaves its column out.
void TestReadTick::logRowLayout()
{
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    const double row[PageTelemetrySeries::Count] = {12, 48, 3.3, 25.5, 100, 2.083, 48, 12, 2.083, 100, 25.5};
    for (int s = 0; s < PageTelemetrySeries::Count; ++s)
        page->series[s] = {row[s], row[s]};
    page->series[PageTelemetrySeries::AvgTemp].pop_back();
    page->series[PageTelemetrySeries::Vaux].pop_back();

    page->writeTelemetryLog();
    const QStringList lines = logText().split('\n');
    QCOMPARE(lines.size(), 9);
    QCOMPARE(lines[1], QStringLiteral("QP7410 device telemetry data:"));
    QCOMPARE(lines.mid(2, 2), QStringList({"", ""}));
    QCOMPARE(lines[4], QStringLiteral("VOUT, VIN, VAUX, TEMP, PIN, IIN, Averaged VIN, Averaged VOUT, Averaged IIN, "
                                      "Averaged PIN, Averaged TEMP"));
    QCOMPARE(lines[5], QString());
    QCOMPARE(lines[6], QStringLiteral("12.000, 48.000,3.300,25.500,100.000,2.083,48.000, 12.000, 2.083, 100.000, 25.5"));
    QCOMPARE(lines[7], QStringLiteral("12.000, 48.000,25.500,100.000,2.083,48.000, 12.000, 2.083, 100.000, "));
    QCOMPARE(lines[8], QStringLiteral(" ---------- End of the log --------------"));
    QVERIFY(w->actionTelemetry_data->isEnabled());
}

// Start, three ticks, stop: the printout, the actions, a log of three rows from the series,
// emptied series; a second stop keeps that log.
void TestReadTick::startTicksStopAndStopAgain()
{
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    w->actionTelemetry_data->setEnabled(false);
    page->startReadBoard();
    QVERIFY(page->readTimer.isActive() && page->plotTimer.isActive());
    QVERIFY(!w->actionApplyConfig->isEnabled() && w->actionPause->isEnabled() && w->actionStop->isEnabled());
    QCOMPARE(eventLogLines(*w).mid(0, 4),
             QStringList({">> Collecting telemetry...", ">> Telemetry read rate:  500mS.",
                          ">> Telemetry plot rate:  1000mS.", ">> Telemetry plot depth: 100"}));
    for (int i = 0; i < 3; ++i)
        page->runDLL();
    const PageTelemetrySeries before = page->series;
    page->telemetryPlots->xSamplesFirstRow = {1, 2};
    page->telemetryPlots->xSamplesOtherRows = {3};

    const QDateTime start = QDateTime::currentDateTime();
    page->stopReadBoard();
    QVERIFY(!page->readTimer.isActive() && !page->plotTimer.isActive());
    QVERIFY(w->actionApplyConfig->isEnabled() && !w->actionPause->isEnabled() && !w->actionStop->isEnabled());
    QVERIFY(w->actionTelemetry_data->isEnabled());
    QCOMPARE(eventLogLines(*w).last(), QStringLiteral(">> Reading data stopped."));
    for (int s = 0; s < PageTelemetrySeries::Count; ++s)
        QVERIFY(page->series[s].empty());
    QVERIFY(page->telemetryPlots->xSamplesFirstRow.empty() && page->telemetryPlots->xSamplesOtherRows.empty());

    QStringList lines = logText().split('\n');
    const QDateTime stamped = QDateTime::fromString(lines[0], Qt::TextDate);
    QVERIFY2(stamped.isValid() && std::abs(stamped.secsTo(start)) <= 2, qPrintable(lines[0]));
    QCOMPARE(lines.size(), 10);
    for (int i = 0; i < 3; ++i) {
        QStringList cells = lines[6 + i].split(',');
        QCOMPARE(cells.size(), 11);
        for (int s = 0; s < PageTelemetrySeries::Count; ++s)
            QCOMPARE(cells[s].trimmed(), f(before[s][size_t(i)], s == PageTelemetrySeries::AvgTemp ? 1 : 3));
    }
    QCOMPARE(lines.last(), QStringLiteral(" ---------- End of the log --------------"));

    // A second stop has no samples: the run's log stays in the dock.
    const QString log = logText();
    page->stopReadBoard();
    QCOMPARE(logText(), log);
    QCOMPARE(eventLogLines(*w).last(), QStringLiteral(">> Reading data stopped."));
}

// Pause keeps the series and writes no log; a new start prints again and continues them.
void TestReadTick::pauseKeepsTheSeries()
{
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    page->startReadBoard();
    page->runDLL();
    page->runDLL();
    w->dockWidget_telemetryDataLog->textEdit->setPlainText(QStringLiteral("earlier"));
    page->pauseReadBoard();
    QVERIFY(!page->readTimer.isActive() && !page->plotTimer.isActive());
    QVERIFY(w->actionApplyConfig->isEnabled() && !w->actionPause->isEnabled() && !w->actionStop->isEnabled());
    QCOMPARE(eventLogLines(*w).last(), QStringLiteral(">> Reading data paused. "));
    QCOMPARE(logText(), QStringLiteral("earlier"));

    w->textBrowser_log->clear();
    page->startReadBoard();
    QCOMPARE(eventLogLines(*w).size(), 4);
    page->runDLL();
    for (int s = 0; s < PageTelemetrySeries::Count; ++s)
        QCOMPARE(page->series[s].size(), size_t(3));
    page->stopReadBoard();
}

// A long run keeps the newest 100000 samples of every series, as the first generation does:
// the 100001st tick drops the oldest value of each.
void TestReadTick::fullSeriesDropTheirOldest()
{
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    const int max = int(PageTelemetrySeries::MaxSamples);
    fillSeries(max - 1);
    page->runDLL();  // the 100000th sample fills the series; nothing is dropped yet
    for (int s = 0; s < PageTelemetrySeries::Count; ++s) {
        QCOMPARE(page->series[s].size(), size_t(max));
        QCOMPARE(page->series[s].front(), s * 1000.0);
    }
    for (int tick = 1; tick <= 3; ++tick) {
        page->runDLL();
        for (int s = 0; s < PageTelemetrySeries::Count; ++s) {
            const SampleSeries &series = page->series[s];
            QCOMPARE(series.size(), size_t(max));
            QCOMPARE(series.front(), s * 1000.0 + tick);      // the oldest are gone
            QCOMPARE(series[size_t(max - 2 - tick)], s * 1000.0 + max - 2);  // the rest moved forward
            QVERIFY(series.back() < 1000.0);                   // the chip's newest reading
        }
    }
    // The plot tick shows the newest samples of the full series.
    checkOnly({page->checkBox_plt_vin});
    page->plotDepth = -max;
    page->plotData();
    QCOMPARE(page->telemetryPlots->curveVin->dataSize(), size_t(max));
    QCOMPARE(page->telemetryPlots->curveVin->sample(max - 1).y(), page->series[PageTelemetrySeries::Vin].back());
    QCOMPARE(page->telemetryPlots->curveVin->sample(0).y(), page->series[PageTelemetrySeries::Vin].front());
}

// A configuration preset makes the tick read the settings back; when the chip turns out to be
// asleep, the sleep-mode box follows it and reading stops. The stop writes the run's log and
// empties the series; the tick that found the chip asleep must not start the next run's
// series with a row of its own.
void TestReadTick::sleepReadBackStopsWithoutARow()
{
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    QCOMPARE(page->deviceConfigDock->comboBox_sleepMode_RegE3hConversionMode->currentIndex(), 0);
    seemReading();
    page->runDLL();
    QCOMPARE(page->series[PageTelemetrySeries::Vout].size(), size_t(1));

    QVERIFY(sim.ok("SET 0x46 0xE3 0x80"));  // CONVERSION_MODE: sleep
    QVERIFY(sim.raiseFault(chipAddress, "config_preset", "latch"));
    sim.clearLog();
    page->runDLL();

    QCOMPARE(page->deviceConfigDock->comboBox_sleepMode_RegE3hConversionMode->currentIndex(), 1);
    QVERIFY(!page->readTimer.isActive());
    QVERIFY(eventLogLines(*w).contains(QStringLiteral(">> Reading data stopped.")));
    for (int s = 0; s < PageTelemetrySeries::Count; ++s)
        QVERIFY2(page->series[s].empty(), qPrintable(QString::number(s)));
    // The run's log holds the one row read before the chip slept.
    QStringList rows = logText().split('\n').filter(QRegularExpression("^-?[0-9]+\\.[0-9]+,"));
    QCOMPARE(rows.size(), 1);
    // The read-back wrote nothing, and no telemetry was read after the stop.
    const BusUse use = busUse(sim.transactions());
    QVERIFY(use.writes.isEmpty());
    QVERIFY2(!use.commands.contains(0xDA) && !use.commands.contains(0xE2), "telemetry read after the stop");
}

// Before the block view is shown there is nothing to read: a message and a box, no change.
void TestReadTick::refusedStart()
{
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    page->scrollArea->hide();
    w->actionApplyConfig->setEnabled(true);
    w->actionPause->setEnabled(false);
    w->actionStop->setEnabled(false);
    ModalAnswerer ok(QStringLiteral("OK"));
    page->startReadBoard();
    QCOMPARE(ok.titles, QStringList({"Warning"}));
    QCOMPARE(ok.texts, QStringList({"Select a device first from device menu."}));
    QCOMPARE(eventLogLines(*w), QStringList({">> Place a device first."}));
    QVERIFY(!page->readTimer.isActive() && !page->plotTimer.isActive());
    QVERIFY(w->actionApplyConfig->isEnabled() && !w->actionPause->isEnabled() && !w->actionStop->isEnabled());
}

// ---- plot tick ---------------------------------------------------------------------------------

// VIN and TEMP checked with 30 samples and a depth of 100: VIN on plot 0, TEMP on plot 1 with
// the sample count under it; 30 points from x = -29 to 0, limit lines over the same range.
void TestReadTick::plotTickDrawsCurvesAndLimits()
{
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    fillSeries(30);
    checkOnly({page->checkBox_plt_vin, page->checkBox_plt_temp});
    w->actionWarning_bars_On->setChecked(true);
    page->plotTimer.start(100000);
    page->plotData();

    hvn_telemetry_plots *plots = page->telemetryPlots;
    QwtPlot *top = plots->plotAt(0), *bottom = plots->plotAt(1);
    QCOMPARE(plots->curveVin->plot(), top);
    QCOMPARE(plots->curveTemp->plot(), bottom);
    QCOMPARE(plots->curveVin->dataSize(), size_t(30));
    QCOMPARE(plots->curveVin->sample(0).x(), -29.0);
    QCOMPARE(plots->curveVin->sample(29), QPointF(0, 1029));
    QCOMPARE(plots->curveTemp->sample(29), QPointF(0, 3029));
    QCOMPARE(top->axisTitle(QwtPlot::yLeft).text(), QStringLiteral("V In (Volts)"));
    QCOMPARE(bottom->axisTitle(QwtPlot::yLeft).text(), QStringLiteral("Temperature (") + QChar(0x00B0) + "C)");
    QCOMPARE(bottom->axisTitle(QwtPlot::xBottom).text(), QStringLiteral("Last 30 of 30 samples"));
    QCOMPARE(plots->limitVinOvWarn->plot(), top);
    QCOMPARE(plots->limitVinOvWarn->sample(0).x(), -29.0);
    QCOMPARE(plots->limitVinOvWarn->sample(1).x(), 0.0);
    QCOMPARE(plots->limitTempOtFault->plot(), bottom);
    QCOMPARE(plots->limitTempOtFault->sample(0).x(), -29.0);
    QVERIFY(!plots->curveVout->plot() && !plots->curveIin->plot());
    // The plot tick after reading stopped ends the plot timer.
    QVERIFY(!page->plotTimer.isActive());

    // Without the warning bars the lines go; the curves stay.
    w->actionWarning_bars_On->setChecked(false);
    page->plotData();
    QVERIFY(!plots->limitVinOvWarn->plot() && !plots->limitVinUvFault->plot() && !plots->limitTempOtFault->plot());
    QCOMPARE(plots->curveVin->plot(), top);

    // Read from the device only for drawn quantities, only with the bars on: nothing here.
    sim.clearLog();
    page->plotData();
    QVERIFY(sim.transactions().empty());
}

// Where each limit line of a drawn quantity takes its value from: the limit register read at
// that tick, or the design page's threshold with its hysteresis.
void TestReadTick::plotTickLimitSources_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("limitRegister");  // -1: from the design page
    QTest::addColumn<double>("designValue");

    QTest::newRow("VOUT UV warn") << "checkBox_plt_Vout" << "limitVoutUvWarn" << 0x43 << 0.0;
    QTest::newRow("VIN UV warn") << "checkBox_plt_vin" << "limitVinUvWarn" << 0x58 << 0.0;
    QTest::newRow("VIN OV warn") << "checkBox_plt_vin" << "limitVinOvWarn" << 0x57 << 0.0;
    QTest::newRow("VIN OV fault") << "checkBox_plt_vin" << "limitVinOvFault" << -1 << 20.0;
    QTest::newRow("VIN OV fault (H)") << "checkBox_plt_vin" << "limitVinOvFaultH" << -1 << 20.0 - 0.5;
    QTest::newRow("VIN UV fault") << "checkBox_plt_vin" << "limitVinUvFault" << -1 << 8.0;
    QTest::newRow("VIN UV fault (H)") << "checkBox_plt_vin" << "limitVinUvFaultH" << -1 << 8.0 + 0.25;
    QTest::newRow("IIN OC warn") << "checkBox_plt_iin" << "limitIinOcWarn" << 0x5D << 0.0;
    QTest::newRow("IIN OC fault") << "checkBox_plt_iin" << "limitIinOcFault" << 0x5B << 0.0;
    QTest::newRow("PIN OP warn") << "checkBox_plt_pin" << "limitPinOpWarn" << 0xD4 << 0.0;
    QTest::newRow("PIN OP fault") << "checkBox_plt_pin" << "limitPinOpFault" << 0x68 << 0.0;
    QTest::newRow("avg VOUT UV warn") << "checkBox_plt_avevout" << "limitVoutAvgUvWarn" << 0x43 << 0.0;
    QTest::newRow("avg VIN OV fault (H)") << "checkBox_plt_avevin" << "limitVinAvgOvFaultH" << -1 << 20.0 - 0.5;
    QTest::newRow("avg IIN OC warn") << "checkBox_plt_aveiin" << "limitIinAvgOcWarn" << 0x5D << 0.0;
    QTest::newRow("avg PIN OP warn") << "checkBox_plt_avepin" << "limitPinAvgOpWarn" << 0xD4 << 0.0;
    QTest::newRow("OT warn") << "checkBox_plt_temp" << "limitTempOtWarn" << 0x51 << 0.0;
    QTest::newRow("OT fault") << "checkBox_plt_temp" << "limitTempOtFault" << 0x4F << 0.0;
}

void TestReadTick::plotTickLimitSources()
{
    QFETCH(QString, box);
    QFETCH(QString, line);
    QFETCH(int, limitRegister);
    QFETCH(double, designValue);

    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    fillSeries(5);
    auto *check = page->findChild<QCheckBox *>(box);
    QVERIFY(check);
    checkOnly({check});
    for (auto [spin, value] : {std::pair<QDoubleSpinBox *, double>{page->doubleSpinBox_ovloThreshold, 20.0},
                               {page->doubleSpinBox_ovloHysteresis, 0.5},
                               {page->doubleSpinBox_uvloThreshold, 8.0},
                               {page->doubleSpinBox_uvloHysteresis, 0.25}}) {
        const QSignalBlocker quiet(spin);
        spin->setRange(0, 100);
        spin->setValue(value);
    }
    w->actionWarning_bars_On->setChecked(true);

    // The register's value as the chip holds it now, set apart from anything read earlier.
    double expected = designValue;
    if (limitRegister >= 0) {
        PMBusSetCoefficients(nullptr, handle, uint8_t(limitRegister), 0, 1, 0);  // value = code
        QVERIFY(sim.ok("SET 0x46 " + std::to_string(limitRegister) + " 321"));
        expected = 321;
    }
    sim.clearLog();
    page->plotData();

    hvn_telemetry_plots *plots = page->telemetryPlots;
    QwtPlotCurve *limit = nullptr;
    const QMap<QString, QwtPlotCurve *> lines = {
        {"limitVoutUvWarn", plots->limitVoutUvWarn},       {"limitVinUvWarn", plots->limitVinUvWarn},
        {"limitVinOvWarn", plots->limitVinOvWarn},         {"limitVinOvFault", plots->limitVinOvFault},
        {"limitVinOvFaultH", plots->limitVinOvFaultH},     {"limitVinUvFault", plots->limitVinUvFault},
        {"limitVinUvFaultH", plots->limitVinUvFaultH},     {"limitIinOcWarn", plots->limitIinOcWarn},
        {"limitIinOcFault", plots->limitIinOcFault},       {"limitPinOpWarn", plots->limitPinOpWarn},
        {"limitPinOpFault", plots->limitPinOpFault},       {"limitVoutAvgUvWarn", plots->limitVoutAvgUvWarn},
        {"limitVinAvgOvFaultH", plots->limitVinAvgOvFaultH}, {"limitIinAvgOcWarn", plots->limitIinAvgOcWarn},
        {"limitPinAvgOpWarn", plots->limitPinAvgOpWarn},   {"limitTempOtWarn", plots->limitTempOtWarn},
        {"limitTempOtFault", plots->limitTempOtFault}};
    limit = lines.value(line);
    QVERIFY(limit);
    QCOMPARE(limit->plot(), plots->plotAt(0));
    QCOMPARE(limit->sample(0), QPointF(-4, expected));
    QCOMPARE(limit->sample(1), QPointF(0, expected));
    if (limitRegister >= 0) {
        bool readThisTick = false;
        for (const hvnsim::Transaction &t : sim.transactions())
            readThisTick |= t.read && !t.written.empty() && t.written[0] == limitRegister;
        QVERIFY(readThisTick);
    }
    QVERIFY(busUse(sim.transactions()).writes.isEmpty());
}

// The limit registers cannot be read for a while (the bus lost, say) while IIN, a few codes of
// noise around 5 A, is plotted: a line the chip gave a value before stays at it, and the axis
// keeps its scale instead of zooming onto the noise; a line never read stays off. The failure
// is told all the same.
void TestReadTick::limitLinesOutlastAnOutage_data()
{
    QTest::addColumn<bool>("readBefore");
    QTest::newRow("read before the outage") << true;
    QTest::newRow("never read") << false;
}

void TestReadTick::limitLinesOutlastAnOutage()
{
    QFETCH(bool, readBefore);

    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    fillSeries(30);
    SampleSeries &iin = page->series[PageTelemetrySeries::Iin];
    for (size_t i = 0; i < iin.size(); ++i)
        iin[i] = 5.0 + 0.008 * double(int(i % 3) - 1);
    // A box ticked draws at once, with the bars as they are.
    w->actionWarning_bars_On->setChecked(readBefore);
    checkOnly({page->checkBox_plt_iin});
    const int ocWarn = 0x5D, ocFault = 0x5B;
    for (auto [reg, value] : {std::pair<int, int>{ocWarn, 8}, {ocFault, 10}}) {
        PMBusSetCoefficients(nullptr, handle, uint8_t(reg), 0, 1, 0);  // value = code
        QVERIFY(sim.ok("SET 0x46 " + std::to_string(reg) + " " + std::to_string(value)));
    }
    hvn_telemetry_plots *plots = page->telemetryPlots;
    QwtPlot *plot = plots->plotAt(0);
    page->plotData();
    const QwtInterval scale = plot->axisInterval(QwtPlot::yLeft);

    for (int reg : {ocWarn, ocFault})
        QVERIFY(sim.inject(QStringLiteral("nack_cmd addr=0x46 cmd=%1 count=1").arg(reg).toStdString()));
    w->actionWarning_bars_On->setChecked(true);
    w->textBrowser_log->clear();
    page->plotData();

    for (auto [line, value] : {std::pair<QwtPlotCurve *, double>{plots->limitIinOcWarn, 8.0},
                               {plots->limitIinOcFault, 10.0}}) {
        if (!readBefore) {
            QVERIFY(!line->plot());
            continue;
        }
        QCOMPARE(line->plot(), plot);
        QCOMPARE(line->sample(0), QPointF(-29, value));
        QCOMPARE(line->sample(1), QPointF(0, value));
    }
    if (readBefore)
        QCOMPARE(plot->axisInterval(QwtPlot::yLeft), scale);
    const QStringList events = eventLogLines(*w);
    QVERIFY2(events.size() == 1 && events.at(0).startsWith("! Plot limit read failed (OC Warn, OC Fault)"),
             qPrintable(events.join('\n')));
}

// No plot box checked: the tick touches nothing, not even the grid; the plots hidden: same.
void TestReadTick::plotTickIdle()
{
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort));
    fillSeries(3);
    w->actionWarning_bars_On->setChecked(true);
    checkOnly({page->checkBox_plt_avevaux});  // never plotted, not counted
    page->plotTimer.start(100000);
    sim.clearLog();
    page->plotData();
    QVERIFY(page->plotTimer.isActive());  // the tick ended before its last step
    QVERIFY(!page->telemetryPlots->curveVauxAvg->plot());
    QVERIFY(sim.transactions().empty());

    // Hidden before the box is checked: checking it rebuilds the plots and runs a tick at once.
    page->groupBox_telemetryLogging->hide();
    checkOnly({page->checkBox_plt_Vout});
    sim.clearLog();
    page->plotData();
    QVERIFY(page->plotTimer.isActive());
    QVERIFY(!page->telemetryPlots->curveVout->plot());
    QVERIFY(sim.transactions().empty());
    page->plotTimer.stop();
}

// ---- alert line and black box ------------------------------------------------------------------

// Through the stand-in Aardvark, which shows the alert line: a line that cannot be read leaves
// the lamp stale; with bits 5 and 8 latched the lamp turns red, the line and the black-box
// block are printed, the faults cleared; a later number on standard output is decimal again.
void TestReadTick::alertLineReadsTheBlackBox()
{
    aardvark.load("QP7410@0x46");
    QVERIFY(place(PMBusHostAdapter_AARDVARK, 0));
    QVERIFY(hvnsim::aardvarkControl("OP 0x46 vin=12 iload=5 temp=25.5 noise=0").compare(0, 2, "OK") == 0);

    // Alert line high: normal colour, nothing printed, no black box.
    page->toolButton_smba->setStyleSheet(QStringLiteral("grey"));
    page->runDLL();
    QCOMPARE(page->toolButton_smba->styleSheet(), green);
    QCOMPARE(eventLogLines(*w), QStringList());

    // A tick that cannot read the line paints the lamp grey and greys out its caption; the
    // next one shows the line's level again.
    QVERIFY(hvnsim::aardvarkControl("INJECT line_read count=1").compare(0, 2, "OK") == 0);
    const QString problem = lampPixels::staleForOneTick(page->toolButton_smba, page->label_smba,
                                                        lampPixels::sheetColour(green), [this] { page->runDLL(); });
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // The event log hears of the line once when its read fails, and once when it is read again.
    QStringList told = eventLogLines(*w);
    QCOMPARE(told.size(), 2);
    QVERIFY2(told.at(0).startsWith(QStringLiteral("! SMBA line read failed (GPIO not available); ")),
             qPrintable(told.at(0)));
    QCOMPARE(told.at(1), QStringLiteral(">> SMBA line read succeeds again."));
    w->textBrowser_log->clear();

    QVERIFY(hvnsim::aardvarkControl("FAULT 0x46 vin_uv_fault latch").compare(0, 2, "OK") == 0);
    QVERIFY(hvnsim::aardvarkControl("FAULT 0x46 fet_short latch").compare(0, 2, "OK") == 0);
    uint16_t bbWord = 0;
    float bbIin = 0, bbVout = 0, bbVin = 0, bbPin = 0, bbTemp = 0;
    PMBusGetQP7140_BLACK_BOX_READ(nullptr, nullptr, handle, &bbWord, &bbIin, &bbVout, &bbVin, &bbPin, &bbTemp);
    QCOMPARE(bbWord, uint16_t(0x120));
    QCOMPARE(bbTemp, 25.5f);

    page->runDLL();
    QCOMPARE(page->toolButton_smba->styleSheet(), red);
    auto general = [](float v) {
        std::ostringstream out;
        out << double(v);
        return QString::fromStdString(out.str());
    };
    QCOMPARE(eventLogLines(*w), QStringList({">> SMBA BAR returned value: 0",
                                             " ----- Black Box Read Section starts ----- ",
                                             "BB_DIAGNOSTIC_WORD: 0x120",
                                             "Input Undervoltage Fault Detected - Diagnostic Word bit 5 set",
                                             "External FET Short Detected - Diagnostic Word bit 8 set",
                                             "BB_IIN_BLOCK: " + general(bbIin) + " Amps",
                                             "BB_VOUT_BLOCK: " + general(bbVout) + " Volts",
                                             "BB_VIN_BLOCK: " + general(bbVin) + " Volts",
                                             "BB_PIN_BLOCK: " + general(bbPin) + " Watts",
                                             "BB_TEMP_BLOCK: 25.5 C",
                                             " ----- Black Box Read Section ends -----"}));
    // The tick cleared the latched faults after the readout: the line is released again.
    std::vector<std::string> data;
    QVERIFY(hvnsim::aardvarkControl("LINES 0x46", &data).find("alert=high") != std::string::npos);

    w->textBrowser_log->clear();
    page->readIntervalMs = 250;
    page->startReadBoard();
    QCOMPARE(eventLogLines(*w).value(1), QStringLiteral(">> Telemetry read rate:  250mS."));
    page->stopReadBoard();
}

// A black-box read that fails prints no record (zeros would read as a genuine one); the line
// is still reported and the latched faults still cleared.
void TestReadTick::failedBlackBoxReadPrintsNoRecord()
{
    aardvark.load("QP7410@0x46");
    QVERIFY(place(PMBusHostAdapter_AARDVARK, 0));
    QVERIFY(hvnsim::aardvarkControl("FAULT 0x46 ot_warn latch").compare(0, 2, "OK") == 0);
    QVERIFY(hvnsim::aardvarkControl("INJECT nack_cmd addr=0x46 cmd=0xE0 count=1").compare(0, 2, "OK") == 0);

    page->runDLL();
    QCOMPARE(page->toolButton_smba->styleSheet(), red);
    const QStringList events = eventLogLines(*w);
    QCOMPARE(events.size(), 2);
    QCOMPARE(events.at(0), QString(">> SMBA BAR returned value: 0"));
    QVERIFY2(events.at(1).startsWith("! Black box read failed (BLACK_BOX_READ)"), qPrintable(events.at(1)));
    QVERIFY(hvnsim::aardvarkControl("LINES 0x46").find("alert=high") != std::string::npos);
}

QTEST_MAIN(TestReadTick)
#include "tst_read_tick.moc"
