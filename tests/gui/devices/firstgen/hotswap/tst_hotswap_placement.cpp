// The hot-swap page when a device is placed: the wiring it makes, the set-up at placement
// (on/off state, model label, address, actions, unsupported status bits), the nine limit
// boxes loaded from the coefficient records and the device's registers, and the black-box
// printout. Test pages on a real main window against the simulator (virtual ports 80, 81).
#include "Dialog_coefficient.h"
#include "MainWindow.h"
#include "BlackBoxBitLines.h"
#include "PageBench.h"
#include "ModalAnswerer.h"
#include "StderrCapture.h"
#include "RecordingHotSwapPage.h"
#include "graphicsItem.h"
#include "groupBoxRegisterLimit.h"
#include "groupBoxSignedRegisterLimit.h"
#include "groupBoxStatusCML.h"
#include "groupBoxStatusInput.h"
#include "groupBoxStatusWord.h"
#include "pmbusTrafficLog.h"
#include "sim_launcher.h"

#include <PMBusLib.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSlider>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <iostream>
#include <sstream>

namespace {

const int simPort = 80;

using pagetest::CoutCapture;

// Simple records for the nine limit commands (and 0x5D): the unsigned ones count 0.01 per
// code from 0, the temperatures 1/16 degree per code around 0.
void installLimitRecords(PMBusDeviceHandle handle)
{
    for (uint8_t cmd : {0x57, 0x58, 0x43, 0x5D, 0xD3, 0xD4, 0xE3, 0xE4})
        PMBusSetCoeffInfo(nullptr, handle, cmd, 0.0f, 40.95f, 0, 4095, nullptr);
    for (uint8_t cmd : {0x51, 0x4F})
        PMBusSetCoeffInfo(nullptr, handle, cmd, -256.0f, 255.9375f, -4096, 4095, nullptr);
}

int writesIn(const std::vector<hvnsim::Transaction> &log)
{
    int n = 0;
    for (const hvnsim::Transaction &t : log)
        n += t.read ? 0 : 1;
    return n;
}

int readsOf(const std::vector<hvnsim::Transaction> &log, int address, uint8_t cmd)
{
    int n = 0;
    for (const hvnsim::Transaction &t : log)
        n += (t.read && t.address == address && !t.written.empty() && t.written[0] == cmd) ? 1 : 0;
    return n;
}

int unsupportedMarks(QWidget *box)
{
    int n = 0;
    for (QWidget *child : box->findChildren<QWidget *>())
        n += child->toolTip() == QLatin1String("Not supported -- always 0.") ? 1 : 0;
    return n;
}

} // namespace

class TestHotswapPlacement : public QObject, private pagetest::PageBench<RecordingHotSwapPage>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void initialOnOffState_data();
    void initialOnOffState();
    void setUpAtPlacement_data();
    void setUpAtPlacement();
    void addressItemThatIsNoNumber();
    void limitBoxesShowTheDeviceRegisters();
    void inputCurrentLimitCommandFollowsTheFlag_data();
    void inputCurrentLimitCommandFollowsTheFlag();
    void reloadFollowsTheDeviceAndWritesNothing_data();
    void reloadFollowsTheDeviceAndWritesNothing();
    void boxWithoutRecordOrReadStaysAsItWas_data();
    void boxWithoutRecordOrReadStaysAsItWas();
    void firstLoadReleasesTheSpinBoxes();
    void wiringDependsOnPlacement();
    void blackBoxPrintout_data();
    void blackBoxPrintout();
    void failedBlackBoxReadPrintsNoRecord();
    void pageWithoutFaultBehaviorItem();

private:
    // Opens the chip at address on the simulator, installs the test records and builds the
    // page, recording what the construction wrote to standard output.
    RecordingHotSwapPage *place(int address, bool standardIin = false, QStringList *output = nullptr);
    RecordingHotSwapPage *designTool();
    groupBoxRegisterLimit *unsignedBox(const char *name);
    groupBoxSignedRegisterLimit *signedBox(const char *name);
    void poke(int address, int cmd, int value);

};

void TestHotswapPlacement::initTestCase()
{
    startSimulator({simPort, 81}, "QP7140@0x40,QP7140I@0x41,QP7140@0x5A,QP7140@0x30", 0);
}

void TestHotswapPlacement::cleanupTestCase()
{
    sim.stop();
}

void TestHotswapPlacement::init()
{
    resetHotSwapBench();
}

void TestHotswapPlacement::cleanup()
{
    closeBench();
    sim.clearInjections();
}

RecordingHotSwapPage *TestHotswapPlacement::place(int address, bool standardIin, QStringList *output)
{
    handle = PMBusOpenQP7140(nullptr, 2, PMBusHostAdapter_VIRTUAL, simPort, 400000, uint8_t(address));
    if (handle < 0)
        return nullptr;
    installLimitRecords(handle);
    useSlot(handle, standardIin ? QStringLiteral("QP7140I") : QStringLiteral("QP7140"), true, address);
    CoutCapture out;
    page = new RecordingHotSwapPage(&record, w, w->centralWidgetSplitter, standardIin);
    if (output)
        *output = out.lines();
    return page;
}

RecordingHotSwapPage *TestHotswapPlacement::designTool()
{
    openDevice(QStringLiteral("QP7140"), false, 0, 0);
    page = new RecordingHotSwapPage(&record, w, w->centralWidgetSplitter);
    return page;
}

groupBoxRegisterLimit *TestHotswapPlacement::unsignedBox(const char *name)
{
    return page->deviceConfigDock->findChild<groupBoxRegisterLimit *>(QString::fromLatin1(name));
}

groupBoxSignedRegisterLimit *TestHotswapPlacement::signedBox(const char *name)
{
    return page->deviceConfigDock->findChild<groupBoxSignedRegisterLimit *>(QString::fromLatin1(name));
}

void TestHotswapPlacement::poke(int address, int cmd, int value)
{
    QVERIFY(sim.ok(QStringLiteral("SET 0x%1 0x%2 %3").arg(address, 0, 16).arg(cmd, 0, 16).arg(value).toStdString()));
}

// ---- initial on/off state -------------------------------------------------------------------

void TestHotswapPlacement::initialOnOffState_data()
{
    QTest::addColumn<QString>("setUp");  // OPERATION value to poke, or an injection
    QTest::addColumn<bool>("offLabelShown");
    QTest::addColumn<QString>("styleSheet");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("logLine");

    QTest::newRow("on") << "0x80" << false << "background-color:rgb(219, 230, 255)" << "Turn off device"
                        << ">> Initial State, Device is turned on:0x80";
    QTest::newRow("off") << "0x00" << true << "background-color:rgb(141,141,141);" << "Turn on device"
                         << ">> Initial State, Device is turned off:0x0";
    // Neither on nor off: the page shows neither (no tint, no "OFF", a button that names no
    // state), and nothing is logged.
    QTest::newRow("other value") << "0x40" << false << "" << "The output is neither on nor off (OPERATION 0x40): the"
                                                             " button does not switch it" << "";
    // No answer is no state: it must pass neither for "off" nor for the form's "on", nor reach
    // the log.
    QTest::newRow("read fails") << "nack_cmd addr=0x40 cmd=0x01 count=-1" << false << ""
                                << "The output state is not known: a click reads it first" << "";
}

void TestHotswapPlacement::initialOnOffState()
{
    QFETCH(QString, setUp);
    QFETCH(bool, offLabelShown);
    QFETCH(QString, styleSheet);
    QFETCH(QString, toolTip);
    QFETCH(QString, logLine);

    if (setUp.startsWith(QLatin1String("0x")))
        poke(0x40, 0x01, setUp.toInt(nullptr, 16));
    else
        QVERIFY(sim.inject(setUp.toStdString()));

    QStringList output;
    StderrCapture errors;
    QVERIFY(place(0x40, false, &output));
    const QString errorText = QString::fromStdString(errors.text());

    QCOMPARE(page->label_deviceOff->isVisibleTo(page), offLabelShown);
    QCOMPARE(page->groupBox_qp7140->styleSheet(), styleSheet);
    QCOMPARE(page->toolButton_deviceOnOff->toolTip(), toolTip);
    const QStringList stateLines = output.filter(QStringLiteral("Initial State"));
    QCOMPARE(stateLines, logLine.isEmpty() ? QStringList() : QStringList{logLine});
    if (!setUp.startsWith(QLatin1String("0x")))
        QVERIFY2(errorText.contains(QLatin1String("OPERATION")), qPrintable(errorText));
}

// ---- set-up at placement ---------------------------------------------------------------------

void TestHotswapPlacement::setUpAtPlacement_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("selectedAddress");

    QTest::newRow("0x40") << 0x40 << "QP7140 (addr: 40)" << "0x40";
    // Hexadecimal both ways: in the label without prefix, the item found by its number.
    QTest::newRow("0x5A") << 0x5A << "QP7140 (addr: 5a)" << "0x5A";
    // No item for the address: the selection stays where the form left it.
    QTest::newRow("not listed") << 0x30 << "QP7140 (addr: 30)" << "0x40";
}

void TestHotswapPlacement::setUpAtPlacement()
{
    QFETCH(int, address);
    QFETCH(QString, label);
    QFETCH(QString, selectedAddress);

    w->actionCoefficients->setEnabled(false);
    w->actionReset_sampling->setEnabled(false);
    QStringList output;
    QVERIFY(place(address, false, &output));

    QCOMPARE(page->label_model->text(), label);
    QCOMPARE(page->comboBox_pmbusAddress->currentText(), selectedAddress);
    QVERIFY(output.filter(QStringLiteral("Programming error")).isEmpty());

    // The chip's coefficients are stored after the limits were read, and the design tool is
    // set up for the placed model.
    const int store = page->calls.indexOf(QStringLiteral("updateCoeffStore"));
    const int design = page->calls.indexOf(QStringLiteral("initDesignTool(QP7140)"));
    QVERIFY2(store >= 0 && design > store, qPrintable(page->calls.join(", ")));
    QCOMPARE(page->calls.count(QStringLiteral("initDesignTool(QP7140)")), 1);

    QVERIFY(w->actionCoefficients->isEnabled());
    QVERIFY(w->actionReset_sampling->isEnabled());
    QVERIFY(page->toolButton_telemetry->isEnabled());
    QVERIFY(page->deviceConfigDock->isEnabled());
    QVERIFY(page->deviceConfigDock->comboBox_numOfSamples->isEnabled());
    QVERIFY(page->scrollArea->isVisibleTo(page));
    QVERIFY(page->line_out->isVisibleTo(page));
    QVERIFY(page->label_vout->isVisibleTo(page));

    // Caption and indicator of every bit the chips never set.
    QCOMPARE(unsupportedMarks(page->groupBox_registerPage_statusWord), 2 * 8);   // 0x47B8
    QCOMPARE(unsupportedMarks(page->groupBox_registerPage_statusInput), 2 * 1);  // 0x08
    QCOMPARE(unsupportedMarks(page->groupBox_registerPage_statusCML), 2 * 4);    // 0x1D

    const QList<QAction *> tools = w->dockWidget_pmbusTrafficLog->toolBar->actions();
    QVERIFY(tools.size() >= 4);
    QCOMPARE(tools.mid(tools.size() - 4),
             (QList<QAction *>{w->actionApplyConfig, w->actionStop, w->actionPause, w->actionReset_sampling}));
}

void TestHotswapPlacement::addressItemThatIsNoNumber()
{
    QVERIFY(place(0x40));
    // A broken item ahead of the device's own ends the walk: nothing is selected by guess,
    // the mistake is reported, and the set-up goes on.
    page->comboBox_pmbusAddress->insertItem(0, QStringLiteral("0xZZ"));
    page->comboBox_pmbusAddress->setCurrentIndex(5);
    page->calls.clear();

    CoutCapture out;
    page->initializeDeviceAndGUI();
    const QStringList lines = out.lines();

    QCOMPARE(lines.filter(QStringLiteral("Programming error")),
             QStringList{"Programming error in comboBox_pmbusAddress->itemText() -- unable to interpret \"0xZZ\" "
                         "as hexidecimal address."});
    QCOMPARE(page->comboBox_pmbusAddress->currentIndex(), 5);
    QVERIFY(page->calls.contains(QStringLiteral("initDesignTool(QP7140)")));
}

// ---- limit boxes ------------------------------------------------------------------------------

void TestHotswapPlacement::limitBoxesShowTheDeviceRegisters()
{
    const QString degrees = QString(QChar(0x00B0)) + QStringLiteral("C");
    const struct
    {
        const char *box;
        int cmd;
        int code;       // register value poked into the chip
        double value;   // what the box must show
        int position;   // slider position
        int hex;        // hexadecimal box
        QString unit;
    } rows[] = {
        {"groupBox_inputOverVoltageWarning", 0x57, 1500, 15.0, 1500, 1500, "V"},
        {"groupBox_inputUnderVoltageWarning", 0x58, 1000, 10.0, 1000, 1000, "V"},
        {"groupBox_outputUnderVoltageWarning", 0x43, 900, 9.0, 900, 900, "V"},
        {"groupBox_inputOverCurrentWarning", 0xD3, 700, 7.0, 700, 700, "A"},
        {"groupBox_overTemperatureWarning", 0x51, 1360, 85.0, 1360, 0x550, degrees},
        // A negative code: the slider goes below 0, the hexadecimal box shows the raw word.
        {"groupBox_overTemperatureFault", 0x4F, 0xFF60, -10.0, -160, 0xFF60, degrees},
        {"groupBox_inputOverPowerWarning", 0xD4, 2000, 20.0, 2000, 2000, "W"},
    };
    for (const auto &row : rows)
        poke(0x40, row.cmd, row.code);

    StderrCapture errors;
    QVERIFY(place(0x40));
    const QString errorText = QString::fromStdString(errors.text());

    // The hot-swap chips have no auxiliary limits (0xE3, 0xE4): their table has no row of them,
    // so the page neither reads them nor sets up their (hidden) boxes.
    for (const char *name : {"groupBox_auxiliaryUnderVoltage", "groupBox_auxiliaryOverVoltage"}) {
        QCOMPARE(unsignedBox(name)->doubleSpinBox->value(), 0.0);
        QCOMPARE(unsignedBox(name)->horizontalSlider->value(), 0);
        QCOMPARE(unsignedBox(name)->horizontalSlider->maximum(), 4095);
    }
    QVERIFY2(!errorText.contains(QLatin1String("0xe3")) && !errorText.contains(QLatin1String("0xe4")),
             qPrintable(errorText));

    for (const auto &row : rows) {
        QGroupBox *box = page->deviceConfigDock->findChild<QGroupBox *>(QString::fromLatin1(row.box));
        QVERIFY2(box, row.box);
        auto *plain = dynamic_cast<groupBoxRegisterLimit *>(box);
        auto *withSign = dynamic_cast<groupBoxSignedRegisterLimit *>(box);
        QVERIFY2(plain || withSign, row.box);
        QDoubleSpinBox *spin = plain ? plain->doubleSpinBox : withSign->doubleSpinBox;
        QSlider *slider = plain ? plain->horizontalSlider : withSign->horizontalSlider;
        QSpinBox *hex = plain ? static_cast<QSpinBox *>(plain->hexSpinBox)
                              : static_cast<QSpinBox *>(withSign->hexSpinBox);
        QLabel *unit = plain ? plain->labelUnits : withSign->labelUnits;

        QVERIFY2(qAbs(spin->value() - row.value) < 1e-6,
                 qPrintable(QStringLiteral("%1: %2").arg(row.box).arg(spin->value())));
        QVERIFY2(qAbs(spin->singleStep() - (plain ? 0.01 : 0.0625)) < 1e-9, row.box);
        QCOMPARE(slider->value(), row.position);
        QCOMPARE(hex->value(), row.hex);
        QCOMPARE(unit->text(), row.unit);
    }
}

void TestHotswapPlacement::inputCurrentLimitCommandFollowsTheFlag_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<bool>("standardIin");
    QTest::addColumn<int>("expectedCmd");
    QTest::addColumn<int>("otherCmd");
    QTest::addColumn<double>("value");

    // Both chips hold both registers with different values; the box shows the one its page
    // is meant to read.
    QTest::newRow("QP7140: MFR_IIN_OC_WARN_LIMIT") << 0x40 << false << 0xD3 << 0x5D << 7.0;
    QTest::newRow("QP7140I: IIN_OC_WARN_LIMIT") << 0x41 << true << 0x5D << 0xD3 << 15.0;
}

void TestHotswapPlacement::inputCurrentLimitCommandFollowsTheFlag()
{
    QFETCH(int, address);
    QFETCH(bool, standardIin);
    QFETCH(int, expectedCmd);
    QFETCH(int, otherCmd);
    QFETCH(double, value);

    sim.command(QStringLiteral("SET 0x%1 0xD3 700").arg(address, 0, 16).toStdString());
    sim.command(QStringLiteral("SET 0x%1 0x5D 1500").arg(address, 0, 16).toStdString());
    QVERIFY(sim.clearLog());

    QVERIFY(place(address, standardIin));
    const std::vector<hvnsim::Transaction> log = sim.transactions();

    QCOMPARE(page->standardIinCommands, standardIin);
    QCOMPARE(readsOf(log, address, uint8_t(expectedCmd)), 1);
    QCOMPARE(readsOf(log, address, uint8_t(otherCmd)), 0);
    QVERIFY(qAbs(unsignedBox("groupBox_inputOverCurrentWarning")->doubleSpinBox->value() - value) < 1e-6);
}

void TestHotswapPlacement::reloadFollowsTheDeviceAndWritesNothing_data()
{
    QTest::addColumn<int>("overVoltage");
    QTest::addColumn<int>("underVoltage");

    QTest::newRow("ordinary limits") << 1500 << 1000;
    // The page keeps under-voltage below over-voltage by raising the other box; even then
    // showing what the chip holds must not write to it.
    QTest::newRow("under-voltage above over-voltage") << 1000 << 1500;
}

void TestHotswapPlacement::reloadFollowsTheDeviceAndWritesNothing()
{
    QFETCH(int, overVoltage);
    QFETCH(int, underVoltage);
    poke(0x40, 0x57, overVoltage);
    poke(0x40, 0x58, underVoltage);
    QVERIFY(sim.clearLog());
    QStringList output;
    QVERIFY(place(0x40, false, &output));
    // Setting the page up reads the device; it must not write anything back.
    QCOMPARE(writesIn(sim.transactions()), 0);
    QVERIFY(output.filter(QStringLiteral("is set to")).isEmpty());
    // Nor does it show anything but what the device holds, crossed or not.
    groupBoxRegisterLimit *ov = unsignedBox("groupBox_inputOverVoltageWarning");
    groupBoxRegisterLimit *uv = unsignedBox("groupBox_inputUnderVoltageWarning");
    QVERIFY2(qAbs(ov->doubleSpinBox->value() - overVoltage / 100.0) < 1e-6,
             qPrintable(QString::number(ov->doubleSpinBox->value())));
    QVERIFY(qAbs(uv->doubleSpinBox->value() - underVoltage / 100.0) < 1e-6);
    QCOMPARE(ov->hexSpinBox->value(), overVoltage);

    // A later load, with the boxes' signals live, shows crossed limits just as well.
    poke(0x40, 0x58, 1700);
    {
        CoutCapture quiet;
        page->loadCoeffInfo();
    }
    QVERIFY(qAbs(ov->doubleSpinBox->value() - overVoltage / 100.0) < 1e-6);
    QVERIFY(qAbs(uv->doubleSpinBox->value() - 17.0) < 1e-6);
    QCOMPARE(writesIn(sim.transactions()), 0);

    // The register changed on the chip; the coefficient editor's update reloads the boxes.
    poke(0x40, 0x57, 1600);
    poke(0x40, 0x58, underVoltage);
    QSignalSpy sliderMoves(ov->horizontalSlider, &QSlider::valueChanged);
    QVERIFY(sim.clearLog());
    CoutCapture out;
    emit page->coefficientEditor->updated();

    QVERIFY(qAbs(ov->doubleSpinBox->value() - 16.0) < 1e-6);
    QCOMPARE(ov->horizontalSlider->value(), 1600);
    QCOMPARE(ov->hexSpinBox->value(), 1600);
    // The slider, which writes its register when it moves, was kept quiet while it was set.
    QCOMPARE(sliderMoves.count(), 0);
    QCOMPARE(writesIn(sim.transactions()), 0);
    QVERIFY(out.lines().filter(QStringLiteral("is set to")).isEmpty());
    QCOMPARE(readsOf(sim.transactions(), 0x40, 0x57), 1);

    // ... and afterwards it speaks again, so the user's moves still reach the page.
    const char *boxes[] = {"groupBox_inputOverVoltageWarning", "groupBox_inputUnderVoltageWarning",
                           "groupBox_outputUnderVoltageWarning", "groupBox_inputOverCurrentWarning",
                           "groupBox_inputOverPowerWarning", "groupBox_auxiliaryUnderVoltage",
                           "groupBox_auxiliaryOverVoltage"};
    for (const char *name : boxes) {
        QVERIFY2(!unsignedBox(name)->horizontalSlider->signalsBlocked(), name);
        QVERIFY2(!unsignedBox(name)->doubleSpinBox->signalsBlocked(), name);
    }
    for (const char *name : {"groupBox_overTemperatureWarning", "groupBox_overTemperatureFault"}) {
        QVERIFY2(!signedBox(name)->horizontalSlider->signalsBlocked(), name);
        QVERIFY2(!signedBox(name)->doubleSpinBox->signalsBlocked(), name);
    }
    ov->horizontalSlider->setValue(1234);
    QCOMPARE(sliderMoves.count(), 1);
    QCOMPARE(ov->hexSpinBox->value(), 1234);
}

void TestHotswapPlacement::boxWithoutRecordOrReadStaysAsItWas_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("registerRead");
    QTest::addColumn<bool>("reported");

    // No coefficients: the register is not even read.
    QTest::newRow("no record") << "record" << false << false;
    QTest::newRow("command not acknowledged") << "nack_cmd addr=0x40 cmd=0x58 count=-1" << true << true;
    QTest::newRow("address not acknowledged") << "nack_addr addr=0x40 cmd=0x58 count=-1" << true << true;
}

void TestHotswapPlacement::boxWithoutRecordOrReadStaysAsItWas()
{
    QFETCH(QString, fault);
    QFETCH(bool, registerRead);
    QFETCH(bool, reported);

    poke(0x40, 0x57, 1500);
    poke(0x40, 0x58, 1000);
    QVERIFY(place(0x40));
    groupBoxRegisterLimit *uv = unsignedBox("groupBox_inputUnderVoltageWarning");
    groupBoxRegisterLimit *ov = unsignedBox("groupBox_inputOverVoltageWarning");
    QVERIFY(qAbs(uv->doubleSpinBox->value() - 10.0) < 1e-6);

    // The chip now holds other values; one of the two boxes cannot get its new one.
    poke(0x40, 0x58, 1200);
    poke(0x40, 0x57, 1700);
    if (fault == QLatin1String("record"))
        QCOMPARE(PMBusClearCoeffInfo(nullptr, handle, 0x58), 0);
    else
        QVERIFY(sim.inject(fault.toStdString()));
    QVERIFY(sim.clearLog());

    CoutCapture out;
    StderrCapture errors;
    page->loadCoeffInfo();
    const QString errorText = QString::fromStdString(errors.text());
    sim.clearInjections();

    QVERIFY2(qAbs(uv->doubleSpinBox->value() - 10.0) < 1e-6, qPrintable(QString::number(uv->doubleSpinBox->value())));
    QCOMPARE(uv->horizontalSlider->value(), 1000);
    QCOMPARE(uv->labelUnits->text(), QStringLiteral("V"));
    // The other boxes are still set up.
    QVERIFY(qAbs(ov->doubleSpinBox->value() - 17.0) < 1e-6);
    QCOMPARE(readsOf(sim.transactions(), 0x40, 0x58) > 0, registerRead);
    QCOMPARE(errorText.contains(QLatin1String("0x58")), reported);
    // The limit read that failed is named once in the event log, as the run of failed limit reads
    // it starts (the page reads no limit the chip does not have).
    const QStringList told =
        registerRead ? QStringList{QStringLiteral("! Limit register read failed (VIN_UV_WARN_LIMIT); a box whose "
                                                  "register was never read shows no value and is disabled until it "
                                                  "succeeds again.")}
                     : QStringList{};
    QCOMPARE(out.lines(), told);
}

void TestHotswapPlacement::firstLoadReleasesTheSpinBoxes()
{
    QVERIFY(place(0x40));
    QCOMPARE(hvn_1st_gen_hotSwap::coeffInfoFirstLoad, false);
    // Even a box that was not set up (no record) must not stay deaf after the first load.
    QCOMPARE(PMBusClearCoeffInfo(nullptr, handle, 0x43), 0);
    hvn_1st_gen_hotSwap::coeffInfoFirstLoad = true;
    page->loadCoeffInfo();
    QCOMPARE(hvn_1st_gen_hotSwap::coeffInfoFirstLoad, false);
    QVERIFY(!unsignedBox("groupBox_outputUnderVoltageWarning")->doubleSpinBox->signalsBlocked());
    QVERIFY(!signedBox("groupBox_overTemperatureFault")->doubleSpinBox->signalsBlocked());

    // Later loads leave the flag alone.
    page->loadCoeffInfo();
    QCOMPARE(hvn_1st_gen_hotSwap::coeffInfoFirstLoad, false);
}

// ---- wiring --------------------------------------------------------------------------------

void TestHotswapPlacement::wiringDependsOnPlacement()
{
    for (bool placed : {false, true}) {
        QVERIFY(placed ? place(0x40) != nullptr : designTool() != nullptr);
        page->calls.clear();

        // The maximum current limit feeds the chip's sense-resistor dissipation (by name: it
        // is the chip page's slot).
        page->doubleSpinBox_maxCurrentLimit->setValue(page->doubleSpinBox_maxCurrentLimit->value() + 1.0);
        QVERIFY2(page->calls.contains(QStringLiteral("updateRsPowerDissipation")), qPrintable(page->calls.join(", ")));

        // The editor's Default Values button recomputes the chip's records only with a device.
        page->calls.clear();
        page->coefficientEditor->pushButtonDefaultValues->click();
        QCOMPARE(page->calls.count(QStringLiteral("updateCoeffStore")), placed ? 1 : 0);

        // Nothing of the set-up at placement runs for the design tool alone.
        QCOMPARE(hvn_1st_gen_hotSwap::coeffInfoFirstLoad, !placed);

        delete page;
        page = nullptr;
        PMBusClose(nullptr, handle);
        handle = -1;
    }
}

// ---- black box ------------------------------------------------------------------------------

void TestHotswapPlacement::blackBoxPrintout_data()
{
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<bool>("outputOff");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QList<int>>("bits");
    QTest::addColumn<bool>("latchedNow");  // a fault latched the record at this operating point
    QTest::addColumn<QList<int>>("uncoefficiented");  // commands whose coefficients are cleared

    QTest::newRow("no fault") << QStringList() << false << "0" << QList<int>() << false << QList<int>();
    QTest::newRow("bits 0 and 15") << QStringList{"vout_uv_warn", "cb_fault"} << false << "8001"
                                   << QList<int>{0, 15} << true << QList<int>();
    QTest::newRow("every bit") << QStringList{"cb_fault", "comm_fault", "ot_fault", "iin_oc_fault", "vin_ov_fault",
                                              "vin_uv_fault", "config_preset", "fet_short", "timer_latch_off",
                                              "ot_warn", "pgood_bar", "vin_ov_warn", "vin_uv_warn", "iin_oc_warn",
                                              "vout_uv_warn"}
                               << true << "ffff"
                               << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15} << true
                               << QList<int>();
    // READ_VOUT (8Bh) and READ_TEMPERATURE_1 (8Dh) scale the record's VOUT and TEMP.
    QTest::newRow("VOUT and TEMP without coefficients")
        << QStringList{"ot_warn"} << false << "400" << QList<int>{10} << true << QList<int>{0x8B, 0x8D};
}

void TestHotswapPlacement::blackBoxPrintout()
{
    QFETCH(QStringList, faults);
    QFETCH(bool, outputOff);
    QFETCH(QString, word);
    QFETCH(QList<int>, bits);
    QFETCH(bool, latchedNow);
    QFETCH(QList<int>, uncoefficiented);

    using blackboxtest::bitLines;

    QVERIFY(place(0x40));
    QVERIFY(sim.setOperatingPoint(0x40, "vin=12 iload=5 temp=25"));
    if (outputOff)
        poke(0x40, 0x01, 0x00);
    for (const QString &fault : faults)
        QVERIFY(sim.raiseFault(0x40, fault.toStdString(), "latch"));
    for (int command : uncoefficiented)
        PMBusClearCoefficients(nullptr, handle, uint8_t(command));

    // The record as the library hands it over, read independently of the page.
    uint16_t diag = 0xDEAD;
    float iin = -1, vout = -1, vin = -1, pin = -1, temp = -1;
    int ws = 0, rs = 0;
    PMBusGetQP7140_BLACK_BOX_READ(&ws, &rs, handle, &diag, &iin, &vout, &vin, &pin, &temp);
    QCOMPARE(ws, 0);
    QCOMPARE(rs, 0);
    QCOMPARE(QString::number(diag, 16), word);
    QVERIFY(sim.clearLog());

    CoutCapture out;
    page->readBlackBox();
    const QStringList lines = out.lines();

    QStringList expected{" ----- Black Box Read Section starts ----- ", "BB_DIAGNOSTIC_WORD: " + word};
    for (int bit : bits)
        expected << QString::fromLatin1(bitLines[bit]);
    // A value the library could not convert is no reading: "----" stands in its place.
    const float noCoefficients = 2147483648.0f;
    QCOMPARE(vout == noCoefficients, uncoefficiented.contains(0x8B));
    QCOMPARE(temp == noCoefficients, uncoefficiented.contains(0x8D));
    auto number = [noCoefficients](float v) {
        return v == noCoefficients ? QStringLiteral("----") : QString::number(double(v), 'g', 6);
    };
    expected << "BB_IIN_BLOCK: " + number(iin) + " Amps" << "BB_VOUT_BLOCK: " + number(vout) + " Volts"
             << "BB_VIN_BLOCK: " + number(vin) + " Volts" << "BB_PIN_BLOCK: " + number(pin) + " Watts"
             << "BB_TEMP_BLOCK: " + number(temp) + " C" << " ----- Black Box Read Section ends -----";
    QCOMPARE(lines, expected);
    if (latchedNow && !uncoefficiented.contains(0x8D))
        QVERIFY(lines.contains(QStringLiteral("BB_TEMP_BLOCK: 25 C")));
    // Reading the black box is a read: nothing went to the chip but the command byte.
    QCOMPARE(writesIn(sim.transactions()), 0);
    QCOMPARE(readsOf(sim.transactions(), 0x40, 0xE0), 1);
}

void TestHotswapPlacement::failedBlackBoxReadPrintsNoRecord()
{
    QVERIFY(place(0x40));
    QVERIFY(sim.raiseFault(0x40, "ot_warn", "latch"));
    const std::string injections[] = {"nack_cmd addr=0x40 cmd=0xE0 count=1", "bad_count addr=0x40 cmd=0xE0 value=4",
                                      "short addr=0x40 cmd=0xE0 value=5"};
    // No record from any of them; the event log hears of the first failure only.
    bool first = true;
    for (const std::string &injection : injections) {
        QVERIFY(sim.inject(injection));
        CoutCapture out;
        page->readBlackBox();
        sim.clearInjections();
        const QStringList lines = out.lines();
        if (first)
            QVERIFY2(lines.size() == 1 && lines.at(0).startsWith("! Black box read failed (BLACK_BOX_READ)"),
                     qPrintable(lines.join(" | ")));
        else
            QVERIFY2(lines.isEmpty(), injection.c_str());
        first = false;
    }
    // The next record that arrives is printed, and the end of the failures is told once.
    CoutCapture out;
    page->readBlackBox();
    const QStringList lines = out.lines();
    QVERIFY2(lines.size() > 2, qPrintable(lines.join(" | ")));
    QCOMPARE(lines.first(), QString(" ----- Black Box Read Section starts ----- "));
    QCOMPARE(lines.last(), QString(">> Black box read succeeds again."));
}

// ---- page class ------------------------------------------------------------------------------

void TestHotswapPlacement::pageWithoutFaultBehaviorItem()
{
    QVERIFY(designTool());
    // A chip page that never made the item: destruction must not touch a pointer it lacks.
    delete page->faultBehaviorItem;
    page->faultBehaviorItem = nullptr;
    delete page;
    page = nullptr;
}

QTEST_MAIN(TestHotswapPlacement)
#include "tst_hotswap_placement.moc"
