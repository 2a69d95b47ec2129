// The telemetry of the system monitor pages (QP7310, QP7320), placed on the simulated chips:
// one read tick (what it reads, shows, stores and sends), a tick whose reads fail, the
// read-back of the device settings after a power-on reset, the alert line through the
// stand-in Aardvark adapter, the sample cap, the plot tick, and stop with its telemetry log.
#include "Dialog_coefficient.h"
#include "LampPixels.h"
#include "MainWindow.h"
#include "ModalAnswerer.h"
#include "PageBench.h"
#include "StderrCapture.h"
#include "aardvark.h"
#include "groupBoxRegisterLimit.h"
#include "hvn_telemetry_plots.h"
#include "monitor/QP7310StackedWidget.h"
#include "monitor/QP7320StackedWidget.h"
#include "sim_launcher.h"
#include "telemetryDataLog.h"
#include "telemetryReads.h"

#include <PMBusLib.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QToolButton>
#include <QtTest>

#include <algorithm>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

enum Chip { QP7310, QP7320 };

// The values the series hold, oldest first.
std::vector<std::vector<double>> values(std::initializer_list<const SampleSeries *> series)
{
    std::vector<std::vector<double>> out;
    for (const SampleSeries *s : series)
        out.emplace_back(s->begin(), s->end());
    return out;
}

using pagetest::ChipOnBus;
const ChipOnBus chips[] = {{"QP7310", 100, 0x44}, {"QP7320", 101, 0x45}};

const QString red = QStringLiteral("background-color: rgb(255, 0, 0);");
const QString orange = QStringLiteral("background-color: rgb(255, 164, 52);");
const QString green = QStringLiteral("background-color: rgb(85, 170, 0);");

// The event log's lines: what the program writes on standard output.
using windowtest::eventLogLines;

// How the page keeps a reading (its own tests pin the rounding down).
using telemetryReads::stored;

// Commands whose DIRECT coefficients the tick and the read-back convert with.
const uint8_t directCommands[] = {0xD1, 0xD2, 0x88, 0x8B, 0x8D, 0xD0, 0xDD, 0xD5, 0xD3, 0xD4, 0xE3, 0xE4, 0x57, 0x58, 0x43, 0x51, 0x4F};

} // namespace

class TestMonitorTelemetry : public QObject, private pagetest::PageBench<hvn_1st_gen_common>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void tickShowsStoresAndClears_data();
    void tickShowsStoresAndClears();
    void failedReadIsNeitherShownNorStored_data();
    void failedReadIsNeitherShownNorStored();
    void presetReadsSettingsBackWithoutWriting_data();
    void presetReadsSettingsBackWithoutWriting();
    void alertLine_data();
    void alertLine();
    void seriesAreCapped_data();
    void seriesAreCapped();
    void plotRowsAndLimitLines_data();
    void plotRowsAndLimitLines();
    void plotTickWithoutBoxesChangesNothing();
    void stopWritesTheLog_data();
    void stopWritesTheLog();

private:
    bool build(int chip, bool placed, PMBusHostAdapterKind kind = PMBusHostAdapter_VIRTUAL, int port = -1);
    // Gives every command the tick converts coefficients, where the page left none.
    void ensureCoefficients();
    int replyWord(int command, int index);
    void check(const std::vector<QString> &boxes);
    QStringList writes();
    // One read tick of the page.
    void tick() { QVERIFY(QMetaObject::invokeMethod(page, "runDLL", Qt::DirectConnection)); }
    // A member both monitor classes have under one name.
    template <class T>
    T &seriesOf(T QP7310StackedWidget::*a, T QP7320StackedWidget::*b)
    {
        if (auto *p = qobject_cast<QP7310StackedWidget *>(page))
            return p->*a;
        return static_cast<QP7320StackedWidget *>(page)->*b;
    }
    // Every series of the page, in the order of the telemetry log's columns.
    std::vector<SampleSeries *> allSeries()
    {
        if (auto *p = qobject_cast<QP7310StackedWidget *>(page))
            return {&p->vinSeries,    &p->vauxSeries,    &p->tempSeries,   &p->pinSeries,
                    &p->iinSeries,    &p->avgVinSeries,  &p->avgVauxSeries, &p->avgIinSeries,
                    &p->avgPinSeries, &p->avgTempSeries};
        auto *p = static_cast<QP7320StackedWidget *>(page);
        return {&p->vinSeries,    &p->voutSeries,    &p->vauxSeries,    &p->tempSeries,
                &p->pinSeries,    &p->iinSeries,     &p->avgVinSeries,  &p->avgVoutSeries,
                &p->avgIinSeries, &p->avgPinSeries,  &p->avgTempSeries};
    }
    double (*xRanges())[2]
    {
        if (auto *p = qobject_cast<QP7310StackedWidget *>(page))
            return p->limitXRanges;
        return static_cast<QP7320StackedWidget *>(page)->limitXRanges;
    }

    pagetest::StandInAardvark aardvark;
};

void TestMonitorTelemetry::initTestCase()
{
    startSimulator({100, 101}, pagetest::monitorBoard, 0);
}

void TestMonitorTelemetry::cleanupTestCase()
{
    sim.stop();
}

void TestMonitorTelemetry::init()
{
    QVERIFY(sim.ok(std::string("BOARD ") + pagetest::monitorBoard));
    for (int address : {0x44, 0x45}) {
        sim.setOperatingPoint(address, "vin=12 iload=5 rsense=1 temp=35 vaux=0.5 noise=0");
        sim.command("CLEARFAULTS " + std::to_string(address));
    }
    QVERIFY(sim.command("CLEAR").compare(0, 2, "OK") == 0);
    openWindow();
}

void TestMonitorTelemetry::cleanup()
{
    closeBench();
    aardvark.unload();
}

bool TestMonitorTelemetry::build(int chip, bool placed, PMBusHostAdapterKind kind, int port)
{
    const ChipOnBus &c = chips[chip];
    if (!openDevice(QString::fromLatin1(c.model), placed, port < 0 ? c.port : port, c.address, kind))
        return false;
    page = construct();
    if (placed)
        ensureCoefficients();
    return true;
}

void TestMonitorTelemetry::ensureCoefficients()
{
    for (uint8_t cmd : directCommands)
        if (double(PMBusDirectToReal(handle, cmd, 0)) == 2147483648.0)
            PMBusSetCoeffInfo(nullptr, handle, cmd, 0.0f, 40.95f, 0, 4095, "");
}

// Word `index` of the device's last answer to a read of `command` in the simulator's log: a
// block answer counts its words after the byte count, a word answer is word 0.
int TestMonitorTelemetry::replyWord(int command, int index)
{
    const std::vector<hvnsim::Transaction> log = sim.transactions();
    for (auto t = log.rbegin(); t != log.rend(); ++t) {
        if (!t->read || t->written.empty() || t->written[0] != command)
            continue;
        const size_t at = (t->reply.size() % 2 == 1 ? 1 : 0) + 2 * size_t(index);
        if (t->reply.size() < at + 2)
            return -1;
        return t->reply[at] | (t->reply[at + 1] << 8);
    }
    return -1;
}

// Checks exactly the given plot boxes, then lets the page rebuild its plots once.
void TestMonitorTelemetry::check(const std::vector<QString> &boxes)
{
    for (const TelemetryCheck &c : page->telemetrySelection) {
        const QSignalBlocker quiet(c.box);
        c.box->setChecked(std::find(boxes.begin(), boxes.end(), c.box->objectName()) != boxes.end());
    }
    page->pltMonitor(false);
}

// The commands written to the device since the log was last cleared ("03" for CLEAR_FAULTS).
QStringList TestMonitorTelemetry::writes()
{
    QStringList out;
    for (const hvnsim::Transaction &t : sim.transactions())
        if (!t.read || t.written.size() != 1)
            out << QString::number(t.written.empty() ? -1 : t.written[0], 16).rightJustified(2, '0');
    return out;
}

// One tick on a quiet chip and on chips with warnings and faults: the read-outs of the chip's
// own readings, one value in every series, the lamps, and CLEAR_FAULTS exactly when the chip
// reported something; nothing else is written.
void TestMonitorTelemetry::tickShowsStoresAndClears_data()
{
    QTest::addColumn<int>("chip");
    QTest::addColumn<QStringList>("faults");
    // Lamp colours: ov, uv, aux_ov (QP7310) or uv_2 (QP7320), aux_uv (QP7310), oc, op, ot.
    QTest::addColumn<QStringList>("lamps");
    const QString g = green, o = orange, r = red;
    QTest::newRow("QP7310 quiet") << int(QP7310) << QStringList{} << QStringList{g, g, g, g, g, g, g};
    QTest::newRow("QP7310 VIN OV and VAUX UV warnings")
        << int(QP7310) << QStringList{"vin_ov_warn", "aux_uv_warn"} << QStringList{o, g, g, o, g, g, g};
    QTest::newRow("QP7310 VIN UV and VAUX OV warnings")
        << int(QP7310) << QStringList{"vin_uv_warn", "aux_ov_warn"} << QStringList{g, o, o, g, g, g, g};
    QTest::newRow("QP7310 current warning") << int(QP7310) << QStringList{"iin_oc_warn"}
                                            << QStringList{g, g, g, g, o, g, g};
    QTest::newRow("QP7310 OT warning") << int(QP7310) << QStringList{"ot_warn"} << QStringList{g, g, g, g, g, g, o};
    QTest::newRow("QP7310 OT fault over warning")
        << int(QP7310) << QStringList{"ot_warn", "ot_fault"} << QStringList{g, g, g, g, g, g, r};
    QTest::newRow("QP7320 quiet") << int(QP7320) << QStringList{} << QStringList{g, g, g, "", g, g, g};
    QTest::newRow("QP7320 VOUT UV warning") << int(QP7320) << QStringList{"vout_uv_warn"}
                                            << QStringList{g, g, o, "", g, g, g};
    QTest::newRow("QP7320 power warning") << int(QP7320) << QStringList{"pin_op_warn"}
                                          << QStringList{g, g, g, "", g, o, g};
}

void TestMonitorTelemetry::tickShowsStoresAndClears()
{
    QFETCH(int, chip);
    QFETCH(QStringList, faults);
    QFETCH(QStringList, lamps);
    const int address = chips[chip].address;
    QVERIFY(build(chip, true));
    for (const QString &fault : faults)
        QVERIFY(sim.raiseFault(address, fault.toStdString(), "latch"));
    QVERIFY(sim.clearLog());

    tick();

    // The codes the chip answered, converted with the slot's coefficients, rounded. Blocks:
    // diagnostic word, IIN, VAUX (QP7310) or VOUT (QP7320), VIN, PIN, TEMP.
    auto reading = [this](int command, int index, int coefficients, double scale) {
        return stored(double(PMBusDirectToReal(handle, uint8_t(coefficients), replyWord(command, index))), scale);
    };
    const double vin = reading(0xDA, 3, 0x88, 1000);
    const double iin = reading(0xDA, 1, 0xD1, 1000);
    const double pin = reading(0xDA, 4, 0xD2, 1000);
    const double temp = reading(0xDA, 5, 0x8D, 10);
    const double vaux = reading(0xD0, 0, 0xD0, 1000);
    const double peak = reading(0xD5, 0, 0xD5, 1000);
    QVERIFY(vin > 0 && iin > 0 && pin > 0 && temp > 0 && vaux > 0);

    QCOMPARE(page->label_vin->text(), "VIN: " + QString::number(vin, 'f', 3) + "V");
    QCOMPARE(page->label_vaux->text(), "VAUX1: " + QString::number(vaux, 'f', 3) + "V");
    QCOMPARE(page->label_pin->text(), "PIN: " + QString::number(pin, 'f', 3) + "W");
    QCOMPARE(page->label_peakPin->text(), "PEAK PIN: " + QString::number(peak, 'f', 3) + "W");
    QCOMPARE(page->label_iin->text(), "IIN: " + QString::number(iin, 'f', 3) + "A");
    QCOMPARE(page->label_temperature->text(), "TEMP: " + QString::number(temp, 'f', 1) + QChar(0x00B0) + "C");

    // Averages carry no noise and equal the immediate values here.
    if (chip == QP7310) {
        auto *p = static_cast<QP7310StackedWidget *>(page);
        const double avgVaux = reading(0xDD, 0, 0xDD, 1000);
        const std::vector<std::vector<double>> expected = {{vin}, {vaux}, {temp}, {pin}, {iin}, {vin},
                                                           {avgVaux}, {iin}, {pin}, {temp}};
        const std::vector<std::vector<double>> actual =
            values({&p->vinSeries, &p->vauxSeries, &p->tempSeries, &p->pinSeries, &p->iinSeries, &p->avgVinSeries,
                    &p->avgVauxSeries, &p->avgIinSeries, &p->avgPinSeries, &p->avgTempSeries});
        QCOMPARE(actual, expected);
        QCOMPARE(p->toolButton_aux_ov->styleSheet(), lamps[2]);
        QCOMPARE(p->toolButton_aux_uv->styleSheet(), lamps[3]);
    } else {
        auto *p = static_cast<QP7320StackedWidget *>(page);
        const double vout = reading(0xDA, 2, 0x8B, 1000);
        QCOMPARE(page->label_vout->text(), "VOUT: " + QString::number(vout, 'f', 3) + "V");
        const std::vector<std::vector<double>> expected = {{vin}, {vout}, {vaux}, {temp}, {pin}, {iin},
                                                           {vin}, {vout}, {iin}, {pin}, {temp}};
        const std::vector<std::vector<double>> actual =
            values({&p->vinSeries, &p->voutSeries, &p->vauxSeries, &p->tempSeries, &p->pinSeries, &p->iinSeries,
                    &p->avgVinSeries, &p->avgVoutSeries, &p->avgIinSeries, &p->avgPinSeries, &p->avgTempSeries});
        QCOMPARE(actual, expected);
        QCOMPARE(p->toolButton_uv_2->styleSheet(), lamps[2]);
    }
    QCOMPARE(page->toolButton_ov->styleSheet(), lamps[0]);
    QCOMPARE(page->toolButton_uv->styleSheet(), lamps[1]);
    QCOMPARE(page->toolButton_oc->styleSheet(), lamps[4]);
    QCOMPARE(page->toolButton_op->styleSheet(), lamps[5]);
    QCOMPARE(page->toolButton_ot->styleSheet(), lamps[6]);

    const std::vector<hvnsim::Transaction> log = sim.transactions();
    QCOMPARE(writes(), faults.isEmpty() ? QStringList{} : QStringList{"03"});
    if (!faults.isEmpty()) {
        // After every read of the tick; then only the read of DEVICE_SETUP that checks the chip
        // still holds the setting the page computes with (the command clears a restart's preset).
        const auto clear = std::find_if(log.begin(), log.end(), [](const hvnsim::Transaction &t) {
            return !t.read && !t.written.empty() && t.written[0] == 0x03;
        });
        QVERIFY(clear != log.end());
        for (auto t = clear + 1; t != log.end(); ++t)
            QVERIFY2(t->read && !t->written.empty() && t->written[0] == 0xD9,
                     qPrintable(QString::number(t->written.empty() ? -1 : t->written[0], 16)));
    }
}

// A read that fails is not shown, stored or acted on: the series do not grow, the read-outs it
// feeds show their captions alone while those of the reads that arrived show their values, the
// lamps of a word that never came are grey (no colour left from before), such a word neither
// sends CLEAR_FAULTS nor counts as a configuration preset (no settings re-read), and the event
// log tells the start of the failures once and their end once.
void TestMonitorTelemetry::failedReadIsNeitherShownNorStored_data()
{
    QTest::addColumn<int>("chip");
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("rowStored");
    QTest::addColumn<bool>("lampsSet");
    QTest::addColumn<bool>("blockShown");  // VIN, IIN and TEMP come from the immediate block
    QTest::addColumn<bool>("vauxShown");
    const int diagnosticWord = int(PMBusQP7140_Code(PMBusQP7140_READ_DIAGNOSTIC_WORD));
    QTest::newRow("QP7310 telemetry block") << int(QP7310) << 0xDA << false << true << false << true;
    QTest::newRow("QP7310 averaged block") << int(QP7310) << 0xE2 << false << true << true << true;
    QTest::newRow("QP7310 READ_VAUX") << int(QP7310) << 0xD0 << false << true << true << false;
    QTest::newRow("QP7310 averaged VAUX") << int(QP7310) << 0xDD << false << true << true << true;
    QTest::newRow("QP7310 diagnostic word") << int(QP7310) << diagnosticWord << true << false << true << true;
    QTest::newRow("QP7320 telemetry block") << int(QP7320) << 0xDA << false << true << false << true;
    QTest::newRow("QP7320 averaged block") << int(QP7320) << 0xE2 << false << true << true << true;
    QTest::newRow("QP7320 diagnostic word") << int(QP7320) << diagnosticWord << true << false << true << true;
}

void TestMonitorTelemetry::failedReadIsNeitherShownNorStored()
{
    QFETCH(int, chip);
    QFETCH(int, command);
    QFETCH(bool, rowStored);
    QFETCH(bool, lampsSet);
    QFETCH(bool, blockShown);
    QFETCH(bool, vauxShown);
    const int address = chips[chip].address;
    QVERIFY(build(chip, true));
    QVERIFY(sim.raiseFault(address, "vin_ov_warn", "latch"));
    QVERIFY(sim.inject("nack_cmd addr=" + std::to_string(address) + " cmd=" + std::to_string(command) + " count=-1"));
    for (QLabel *label : {page->label_vin, page->label_iin, page->label_temperature, page->label_vaux})
        label->setText("before");
    // The lamp's last colour before the tick: green, as if the chip had been quiet.
    page->toolButton_ov->setStyleSheet(green);
    QVERIFY(sim.clearLog());

    pagetest::CoutCapture out;
    tick();
    const std::vector<hvnsim::Transaction> tickLog = sim.transactions();
    const QString ovLamp = page->toolButton_ov->styleSheet();
    const bool ovGrey = lampPixels::looksGrey(page->toolButton_ov);
    const QStringList tickWrites = writes();
    tick();  // the same failure again: nothing more in the event log
    const QStringList failing = out.lines();
    QVERIFY(sim.command("CLEAR").compare(0, 2, "OK") == 0);

    QCOMPARE(seriesOf(&QP7310StackedWidget::vinSeries, &QP7320StackedWidget::vinSeries).size(), size_t(rowStored ? 2 : 0));
    QCOMPARE(seriesOf(&QP7310StackedWidget::avgTempSeries, &QP7320StackedWidget::avgTempSeries).size(), seriesOf(&QP7310StackedWidget::vinSeries, &QP7320StackedWidget::vinSeries).size());
    // What arrived is shown; a read-out whose read failed keeps its caption only.
    auto check = [](QLabel *label, const char *caption, bool shown) {
        const QString text = label->text();
        if (shown)
            QVERIFY2(text.startsWith(caption) && text.size() > int(qstrlen(caption)), qPrintable(text));
        else
            QCOMPARE(text, QString::fromLatin1(caption));
    };
    check(page->label_vin, "VIN: ", blockShown);
    check(page->label_iin, "IIN: ", blockShown);
    check(page->label_temperature, "TEMP: ", blockShown);
    check(page->label_vaux, "VAUX1: ", vauxShown);
    // A word that never came shows no warning, nor the old green as if current: the lamp is grey.
    if (lampsSet)
        QCOMPARE(ovLamp, orange);
    else
        QVERIFY(ovGrey);
    QCOMPARE(tickWrites, lampsSet ? QStringList{"03"} : QStringList{});
    // A word that never came is no configuration preset: no settings are read back.
    if (!lampsSet)
        for (const hvnsim::Transaction &t : tickLog)
            QVERIFY2(t.written.empty() || (t.written[0] != 0xD9 && t.written[0] != 0x57 && t.written[0] != 0xD8),
                     qPrintable(QString::number(t.written.empty() ? 0 : t.written[0], 16)));
    QCOMPARE(failing.size(), 1);
    QVERIFY2(failing.at(0).startsWith("! Telemetry read failed ("), qPrintable(failing.at(0)));

    // Reads come through again: one line says so.
    pagetest::CoutCapture recovered;
    tick();
    QCOMPARE(recovered.lines(), QStringList{">> Telemetry read succeeds again."});
    check(page->label_vin, "VIN: ", true);
}

// After a power-on reset (configuration preset) the tick reads the set-up, the alert mask and
// the limits back into the dock; showing them writes none of them back.
void TestMonitorTelemetry::presetReadsSettingsBackWithoutWriting_data()
{
    pagetest::addMonitorChipRows();
}

void TestMonitorTelemetry::presetReadsSettingsBackWithoutWriting()
{
    QFETCH(int, chip);
    const int address = chips[chip].address;
    QVERIFY(build(chip, true));
    DockWidgetDeviceConfig *dock = page->deviceConfigDock;

    struct Limit
    {
        int command;
        int code;
        Ui_groupBoxRegisterLimit *box;
    };
    std::vector<Limit> limits = {{0x57, 1500, dock->groupBox_inputOverVoltageWarning},
                                 {0x58, 900, dock->groupBox_inputUnderVoltageWarning},
                                 {0xD3, 700, dock->groupBox_inputOverCurrentWarning},
                                 {0x51, 850, dock->groupBox_overTemperatureWarning},
                                 {0x4F, 1200, dock->groupBox_overTemperatureFault},
                                 {0xD4, 2100, dock->groupBox_inputOverPowerWarning}};
    if (chip == QP7310) {
        limits.push_back({0xE3, 600, dock->groupBox_auxiliaryOverVoltage});
        limits.push_back({0xE4, 200, dock->groupBox_auxiliaryUnderVoltage});
    } else {
        limits.push_back({0x43, 1000, dock->groupBox_outputUnderVoltageWarning});
    }
    const std::string at = "SET " + std::to_string(address) + " ";
    for (const Limit &l : limits)
        QVERIFY(sim.command(at + std::to_string(l.command) + " " + std::to_string(l.code)).compare(0, 2, "OK") == 0);
    // DEVICE_SETUP: upper current-sense setting (bit 4, by register: bit 2), retry setting 5.
    QVERIFY(sim.command(at + "0xD9 0xB4").compare(0, 2, "OK") == 0);
    // ALERT_MASK: communication fault (1), VAUX OV (9), input current (14).
    QVERIFY(sim.command(at + "0xD8 0x4202").compare(0, 2, "OK") == 0);
    QVERIFY(sim.raiseFault(address, "config_preset", "latch"));
    QVERIFY(sim.clearLog());

    tick();

    QCOMPARE(writes(), QStringList{"03"});
    for (const Limit &l : limits) {
        const double expected = double(PMBusDirectToReal(handle, uint8_t(l.command), l.code));
        const double step = std::pow(10.0, -l.box->doubleSpinBox->decimals());
        QVERIFY2(std::fabs(l.box->doubleSpinBox->value() - expected) <= step / 2 + 1e-9,
                 qPrintable(QString("0x%1: %2 shown, %3 held").arg(l.command, 0, 16)
                                .arg(l.box->doubleSpinBox->value()).arg(expected)));
    }
    QCOMPARE(dock->comboBox_currentLimitThreshold_deviceConfig->currentIndex(), 1);
    QCOMPARE(page->coefficientEditor->comboBox_currentLimitThreshold->currentIndex(), 1);
    QCOMPARE(dock->comboBox_numRetries->currentIndex(), 5);
    if (chip == QP7310) {
        QCOMPARE(dock->comboBox_maskCommunicationFault->currentIndex(), 1);
        QCOMPARE(dock->comboBox_maskAuxOverVoltageWarn->currentIndex(), 1);
        QCOMPARE(dock->comboBox_maskInputCurrentLimitWarn->currentIndex(), 1);
        QCOMPARE(dock->comboBox_maskOverTemperatureFault->currentIndex(), 0);
        QCOMPARE(dock->comboBox_maskAuxUnderVoltageWarn->currentIndex(), 0);
        // The defaults are all unmasked: the button offers to go back to them.
        QVERIFY(dock->pushButton_faultMasking->isEnabled());
    } else {
        // The QP7320 never reads the mask back: its button offers the defaults exactly when some
        // mask combo has left them, kept in step as the combos move (each writes ALERT_MASK), not
        // by the read tick.
        for (auto it = page->faultMaskDefaults.begin(); it != page->faultMaskDefaults.end(); ++it) {
            const QSignalBlocker quiet(it.key());
            it.key()->setCurrentIndex(it.value());
        }
        const int powerGoodDefault = page->faultMaskDefaults.value(dock->comboBox_maskPowerGood);
        dock->comboBox_maskPowerGood->setCurrentIndex(powerGoodDefault == 0 ? 1 : 0);
        QVERIFY(dock->pushButton_faultMasking->isEnabled());
        dock->comboBox_maskPowerGood->setCurrentIndex(powerGoodDefault);
        QVERIFY(!dock->pushButton_faultMasking->isEnabled());
        tick();
        QVERIFY(!dock->pushButton_faultMasking->isEnabled());
        QCOMPARE(dock->comboBox_maskCommunicationFault->currentIndex(), 0);
    }

    // Without a preset the QP7310 reads no settings.
    if (chip == QP7310) {
        QVERIFY(sim.clearLog());
        tick();
        for (const hvnsim::Transaction &t : sim.transactions())
            QVERIFY(t.written.empty() || (t.written[0] != 0xD9 && t.written[0] != 0xD8 && t.written[0] != 0x57));
    }
}

// The alert line is read through an adapter that has it: released, the lamp is green and
// nothing is told; pulled low, the lamp is red and the event log gets the line's value. A line
// that cannot be read leaves the lamp stale.
void TestMonitorTelemetry::alertLine_data()
{
    QTest::addColumn<int>("chip");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("released");
    QTest::newRow("QP7310 quiet") << int(QP7310) << QString() << true;
    QTest::newRow("QP7310 warning pulls the line") << int(QP7310) << QString("ot_warn") << false;
    QTest::newRow("QP7320 warning pulls the line") << int(QP7320) << QString("vin_uv_warn") << false;
}

void TestMonitorTelemetry::alertLine()
{
    QFETCH(int, chip);
    QFETCH(QString, fault);
    QFETCH(bool, released);
    aardvark.load(chip == QP7310 ? "QP7310@0x44" : "QP7320@0x45", true);
    QVERIFY(build(chip, true, PMBusHostAdapter_AARDVARK, 0));
    const std::string address = std::to_string(chips[chip].address);
    QVERIFY(hvnsim::aardvarkControl("CLEARFAULTS " + address).compare(0, 2, "OK") == 0);
    if (!fault.isEmpty())
        QVERIFY(hvnsim::aardvarkControl("FAULT " + address + " " + fault.toStdString() + " on").compare(0, 2, "OK") == 0);
    page->toolButton_smba->setStyleSheet("before");

    const int before = eventLogLines(w).size();
    tick();
    const QString told = eventLogLines(w).mid(before).join('\n') + '\n';

    QCOMPARE(page->toolButton_smba->styleSheet(), released ? green : red);
    QCOMPARE(told.contains(">> SMBA BAR returned value: 0\n"), !released);
    QVERIFY(!told.contains(">> SMBA BAR returned value: 1"));

    // A tick that cannot read the line paints the lamp grey and greys out its caption; the
    // next one shows the line's level again.
    QVERIFY(hvnsim::aardvarkControl("INJECT line_read count=1").compare(0, 2, "OK") == 0);
    const QString problem = lampPixels::staleForOneTick(page->toolButton_smba, page->label_smba,
                                                        lampPixels::sheetColour(released ? green : red),
                                                        [this] { tick(); });
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

// The 100000th value is kept with all before it; the next one pushes the oldest out. A full
// series drops its oldest value without moving the others: its storage holds at most an eighth
// more than it keeps, however long the run.
void TestMonitorTelemetry::seriesAreCapped_data()
{
    pagetest::addMonitorChipRows();
}

void TestMonitorTelemetry::seriesAreCapped()
{
    QFETCH(int, chip);
    QVERIFY(build(chip, false));
    SampleSeries series;
    auto append = [this, chip, &series](double v) {
        if (chip == QP7310)
            static_cast<QP7310StackedWidget *>(page)->appendSample(series, v);
        else
            static_cast<QP7320StackedWidget *>(page)->appendSample(series, v);
    };
    for (int i = 0; i < 100000; ++i)
        append(i);
    QCOMPARE(series.size(), size_t(100000));
    QCOMPARE(series.front(), 0.0);
    append(100000);
    append(100001);
    QCOMPARE(series.size(), size_t(100000));
    QCOMPARE(series.front(), 2.0);
    QCOMPARE(series[1], 3.0);
    QCOMPARE(series.back(), 100001.0);
    size_t mostStored = 0;
    for (int i = 100002; i < 300000; ++i) {
        append(i);
        mostStored = std::max(mostStored, series.stored());
    }
    QCOMPARE(series.size(), size_t(100000));
    QCOMPARE(series.front(), 200000.0);
    QVERIFY2(mostStored <= 100000 + 100000 / 8 + 1, qPrintable(QString::number(mostStored)));
}

// Which quantity lands on which row, with which axis title and limit lines; what is not
// plotted is taken off the plots; the limit lines stand at what the device holds and span the
// plotted samples; without warning bars no limit is read.
void TestMonitorTelemetry::plotRowsAndLimitLines_data()
{
    QTest::addColumn<int>("chip");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("bars");
    QTest::addColumn<int>("samples");
    QTest::addColumn<QStringList>("rowCurves");       // data curve titles of rows 0 and 1
    QTest::addColumn<QStringList>("rowTitles");       // left-axis titles
    QTest::addColumn<QList<int>>("row0Limits");       // limit registers drawn on row 0
    QTest::addColumn<QStringList>("detached");        // data curves off every plot
    const QString deg = QString(QChar(0x00B0));
    QTest::newRow("QP7310 VIN and PIN, TEMP left out")
        << int(QP7310) << QStringList{"checkBox_plt_vin", "checkBox_plt_pin", "checkBox_plt_temp"} << true << 5
        << QStringList{"Vin", "PIN"} << QStringList{"V In (Volts)", "P In (Watts)"} << QList<int>{0x58, 0x57}
        << QStringList{"TEMP", "IIN", "Vaux"};
    QTest::newRow("QP7310 IIN and VAUX without VIN")
        << int(QP7310) << QStringList{"checkBox_plt_iin", "checkBox_plt_vaux"} << true << 2
        << QStringList{"IIN", "Vaux"} << QStringList{"I In (Amps)", "V Aux (Volts)"} << QList<int>{0xD3}
        << QStringList{"Vin", "PIN"};
    QTest::newRow("QP7310 averaged VAUX and TEMP")
        << int(QP7310) << QStringList{"checkBox_plt_avevaux", "checkBox_plt_temp"} << true << 5
        << QStringList{"VAUX_avg", "TEMP"} << QStringList{"V Aux (Volts) (Avg)", "Temperature (" + deg + "C)"}
        << QList<int>{0xE4, 0xE3} << QStringList{"Vin"};
    QTest::newRow("QP7310 VIN without warning bars")
        << int(QP7310) << QStringList{"checkBox_plt_vin"} << false << 5 << QStringList{"Vin"}
        << QStringList{"V In (Volts)"} << QList<int>{} << QStringList{"IIN", "PIN"};
    QTest::newRow("QP7310 VIN with no samples yet")
        << int(QP7310) << QStringList{"checkBox_plt_vin"} << true << 0 << QStringList{""}
        << QStringList{"V In (Volts)"} << QList<int>{0x58, 0x57} << QStringList{"IIN", "PIN"};
    QTest::newRow("QP7320 VOUT before IIN")
        << int(QP7320) << QStringList{"checkBox_plt_iin", "checkBox_plt_Vout"} << true << 5
        << QStringList{"Vout", "IIN"} << QStringList{"V Out (Volts)", "I In (Amps)"} << QList<int>{0x43}
        << QStringList{"Vin", "PIN"};
    // The QP7320 has no VAUX limits: its VAUX row has no lines and E3h/E4h are not read.
    QTest::newRow("QP7320 VAUX without limit lines")
        << int(QP7320) << QStringList{"checkBox_plt_vaux"} << true << 5 << QStringList{"Vaux"}
        << QStringList{"V Aux (Volts)"} << QList<int>{} << QStringList{"Vout", "Vin", "IIN"};
    QTest::newRow("QP7320 averaged VOUT and PIN")
        << int(QP7320) << QStringList{"checkBox_plt_avevout", "checkBox_plt_avepin"} << true << 5
        << QStringList{"PIN_avg", "VOUT_avg"} << QStringList{"P In (Watts) (Avg)", "V Out (Volts) (Avg)"}
        << QList<int>{0xD4} << QStringList{"Vout", "IIN"};
}

void TestMonitorTelemetry::plotRowsAndLimitLines()
{
    QFETCH(int, chip);
    QFETCH(QStringList, boxes);
    QFETCH(bool, bars);
    QFETCH(int, samples);
    QFETCH(QStringList, rowCurves);
    QFETCH(QStringList, rowTitles);
    QFETCH(QList<int>, row0Limits);
    QFETCH(QStringList, detached);
    QVERIFY(build(chip, true));
    w->actionWarning_bars_On->setChecked(bars);
    check(std::vector<QString>(boxes.begin(), boxes.end()));

    // Every series holds `samples` values 1, 2, ...; three are plotted.
    const std::vector<SampleSeries *> all = allSeries();
    for (SampleSeries *s : all)
        for (int i = 1; i <= samples; ++i)
            s->push_back(i);
    page->plotDepth = -3;
    const int plotted = std::min(samples, 3);

    const std::string at = "SET " + std::to_string(chips[chip].address) + " ";
    for (int command : {0x57, 0x58, 0xD3, 0xD4, 0xE3, 0xE4, 0x43, 0x51, 0x4F})
        sim.command(at + std::to_string(command) + " " + std::to_string(1000 + command));
    QVERIFY(sim.clearLog());
    page->plotTimer.start(100000);

    page->plotData();

    hvn_telemetry_plots *plots = page->telemetryPlots;
    QVERIFY(plots);
    const QList<QwtPlotCurve *> curves = {plots->curveVin,    plots->curveVout,    plots->curveVaux,
                                          plots->curveIin,    plots->curvePin,     plots->curveTemp,
                                          plots->curveVinAvg, plots->curveVoutAvg, plots->curveVauxAvg,
                                          plots->curveIinAvg, plots->curvePinAvg};
    auto curve = [&curves](const QString &title) -> QwtPlotCurve * {
        for (QwtPlotCurve *c : curves)
            if (c->title().text() == title)
                return c;
        return nullptr;
    };
    for (int row = 0; row < rowTitles.size(); ++row) {
        QwtPlot *plot = plots->plotAt(row);
        QVERIFY(plot);
        QCOMPARE(plot->axisTitle(QwtPlot::yLeft).text(), rowTitles[row]);
        QCOMPARE(xRanges()[row][0], double(1 - plotted));
        QCOMPARE(xRanges()[row][1], 0.0);
        if (!rowCurves[row].isEmpty()) {
            QwtPlotCurve *c = curve(rowCurves[row]);
            QVERIFY2(c, qPrintable(rowCurves[row]));
            QCOMPARE(c->plot(), plot);
            QCOMPARE(int(c->dataSize()), plotted);
        }
    }
    for (const QString &title : detached) {
        QwtPlotCurve *c = curve(title);
        QVERIFY2(c && !c->plot(), qPrintable(title));
    }

    // Limit lines of row 0: on its plot at the register's value, and read only with the bars.
    const QwtPlotItemList onRow0 = plots->plotAt(0)->itemList(QwtPlotItem::Rtti_PlotCurve);
    QList<double> levels;
    for (QwtPlotItem *item : onRow0) {
        auto *c = static_cast<QwtPlotCurve *>(item);
        if (curves.contains(c) || c->dataSize() == 0)
            continue;
        levels << c->sample(0).y();
        QCOMPARE(c->sample(0).x(), double(1 - plotted));
    }
    QList<double> expected;
    for (int command : row0Limits)
        expected << double(float(PMBusDirectToReal(handle, uint8_t(command), 1000 + command)));
    std::sort(levels.begin(), levels.end());
    std::sort(expected.begin(), expected.end());
    QCOMPARE(levels.size(), expected.size());
    for (int i = 0; i < levels.size(); ++i)
        QVERIFY(std::fabs(levels[i] - expected[i]) < 1e-3);
    if (!bars)
        QVERIFY(sim.transactions().empty());
    QVERIFY(writes().isEmpty());
    // A limit register the chip does not have is never read.
    if (chip == QP7320)
        for (const hvnsim::Transaction &t : sim.transactions())
            QVERIFY2(t.written.empty() || (t.written[0] != 0xE3 && t.written[0] != 0xE4),
                     qPrintable(QString::number(t.written[0], 16)));

    // Not reading: the plot timer ends with this tick.
    QVERIFY(!page->plotTimer.isActive());
}

// With no plot box checked, the tick leaves everything as it was, its timer included.
void TestMonitorTelemetry::plotTickWithoutBoxesChangesNothing()
{
    QVERIFY(build(QP7310, true));
    check({});
    page->plotTimer.start(100000);
    QVERIFY(sim.clearLog());
    page->plotData();
    QVERIFY(page->plotTimer.isActive());
    QVERIFY(sim.transactions().empty());
    page->plotTimer.stop();
}

// Stop: timers off, start offered again, the log in the dock, the series emptied; a second
// stop logs no rows.
void TestMonitorTelemetry::stopWritesTheLog_data()
{
    QTest::addColumn<int>("chip");
    // One list per series, in the class's order (see below).
    QTest::addColumn<QList<QList<double>>>("series");
    QTest::addColumn<QString>("body");  // everything after the date line
    const QString title7310 = "QP7310 device telemetry data:\n\n\nVIN, VAUX, IIN, PIN, TEMP, Averaged VIN, "
                              "Averaged VAUX, Averaged IIN, Averaged PIN, Averaged TEMP\n\n";
    const QString title7320 = "QP7320 device telemetry data:\n\n\nVOUT, VIN, VAUX, IIN, PIN, TEMP, Averaged VIN, "
                              "Averaged VOUT, Averaged IIN, Averaged PIN, Averaged TEMP\n\n";
    const QString end = " ---------- End of the log --------------";
    // QP7310 order: vin, vaux, temp, pin, iin, avgVin, avgVaux, avgIin, avgPin, avgTemp.
    // Nothing read: the log in the dock (here an earlier run's) stays.
    QTest::newRow("QP7310 empty") << int(QP7310) << QList<QList<double>>{{}, {}, {}, {}, {}, {}, {}, {}, {}, {}}
                                  << QString();
    QTest::newRow("QP7310 one row")
        << int(QP7310)
        << QList<QList<double>>{{12}, {3.3}, {25.3}, {6}, {0.5}, {12}, {3.3}, {0.5}, {6}, {25.3}}
        << title7310 + "12.000, 3.300,0.500,6.000,25.300,12.000, 3.300, 0.500, 6.000, 25.3\n" + end;
    QTest::newRow("QP7310 short and long series")
        << int(QP7310)
        << QList<QList<double>>{{1, 2}, {3, 4, 9}, {5, 6}, {7, 8}, {0.25, 0.125}, {1, 2}, {3}, {4, 5}, {6, 7},
                                {35.26}}
        << title7310 + "1.000, 3.000,0.250,7.000,5.000,1.000, 3.000, 4.000, 6.000, 35.3\n"
                       "2.000, 4.000,0.125,8.000,6.000,2.000, 5.000, 7.000, \n" + end;
    // QP7320 order: vin, vout, vaux, temp, pin, iin, avgVin, avgVout, avgIin, avgPin, avgTemp.
    QTest::newRow("QP7320 two rows")
        << int(QP7320)
        << QList<QList<double>>{{12, 11}, {11.5, 10.5}, {0.5, 0.6}, {30, -0.3}, {60, 55}, {5, 5},
                                {12, 11}, {11.5, 10.5}, {5, 5}, {60, 55}, {30, -0.3}}
        << title7320 + "11.500,12.000, 0.500,5.000,60.000,30.000,12.000, 11.500, 5.000, 60.000, 30.0\n"
                       "10.500,11.000, 0.600,5.000,55.000,-0.300,11.000, 10.500, 5.000, 55.000, -0.3\n" + end;
}

void TestMonitorTelemetry::stopWritesTheLog()
{
    QFETCH(int, chip);
    QFETCH(QList<QList<double>>, series);
    QFETCH(QString, body);
    QVERIFY(build(chip, true));
    const std::vector<SampleSeries *> all = allSeries();
    QCOMPARE(int(all.size()), series.size());
    for (size_t i = 0; i < all.size(); ++i) {
        all[i]->clear();
        for (double value : series[int(i)])
            all[i]->push_back(value);
    }
    seemReading();
    QVERIFY(sim.clearLog());

    const QString earlier = QStringLiteral("an earlier run's log");
    w->dockWidget_telemetryDataLog->textEdit->setPlainText(earlier);
    QString firstLog = earlier;
    for (int stop = 0; stop < 2; ++stop) {
        const int before = eventLogLines(w).size();
        page->stopReadBoard();
        QCOMPARE(eventLogLines(w).mid(before), QStringList{">> Reading data stopped."});

        const QString log = w->dockWidget_telemetryDataLog->textEdit->toPlainText();
        const int firstLine = log.indexOf('\n');
        if (body.isEmpty()) {
            QCOMPARE(log, earlier);
        } else if (stop == 0) {
            QVERIFY(QDateTime::fromString(log.left(firstLine), Qt::TextDate).isValid());
            QCOMPARE(log.mid(firstLine + 1), body);
            firstLog = log;
        } else {
            // Nothing left to log: the run's log stays in the dock.
            QCOMPARE(log, firstLog);
        }
        QVERIFY(!page->readTimer.isActive());
        QVERIFY(!page->plotTimer.isActive());
        QVERIFY(w->actionApplyConfig->isEnabled());
        QVERIFY(!w->actionPause->isEnabled());
        QVERIFY(!w->actionStop->isEnabled());
        if (!body.isEmpty())
            QVERIFY(w->actionTelemetry_data->isEnabled());
        for (SampleSeries *s : all)
            QVERIFY(s->empty());
    }
    QVERIFY(sim.transactions().empty());
}

QTEST_MAIN(TestMonitorTelemetry)
#include "tst_monitor_telemetry.moc"
