// The QP7410 page's configuration dock against a simulated chip: what each register's field
// controls compose, show and write, the rules between controls, the read-back of the chip's
// settings into the controls (and what a ready page sends back), and that neither a failed
// read nor a chip value that matches no choice turns into a write.
#include "RefusedWriteLines.h"
#include "SecondGenPageSupport.h"
#include "StderrCapture.h"
#include "ComboTextRoom.h"
#include "comboBoxChipValue.h"

#include <PMBusLib.h>

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <QtTest>

#include <cmath>
#include <functional>

namespace {

const int chipAddress = 0x46;
const int simPort = 112;

using g2test::printed;
using pagetest::CoutCapture;

// One register row: the field changes a user makes, then the register's code, the value the
// chip must end up holding and what the binary display(s) show.
struct ComposeRow
{
    const char *name;
    std::function<void(DockWidgetDeviceConfigGrp2 *)> choose;
    int code;
    unsigned chipValue;
    std::function<QString(DockWidgetDeviceConfigGrp2 *)> shown;
    const char *expectedShown;
};

QString pair(QLineEdit *high, QLineEdit *low)
{
    return high->text() + QLatin1Char(' ') + low->text();
}

const std::vector<ComposeRow> &composeRows()
{
    using D = DockWidgetDeviceConfigGrp2;
    static const std::vector<ComposeRow> rows = {
        {"GPIO_CONFIG: latched Warn back to High",
         [](D *d) {
             d->comboBox_GPIOconfigFunctionGPIO1->setCurrentIndex(2);
             d->comboBox_GPIOconfigWatchdogLatchGPIO1->setCurrentIndex(1);
             d->comboBox_GPIOconfigFunctionGPIO1->setCurrentIndex(1);
         },
         0xE8, 0x08, [](D *d) { return d->lineEdit_registerValueE8h->text(); }, "0b00001000"},
        {"WARN_OL_DATA_CONFIG: OP_WARN and IOUT_OC_WARN averaged",
         [](D *d) {
             d->comboBox_OP_WARN->setCurrentIndex(1);
             d->comboBox_IOUT_OC_WARN->setCurrentIndex(1);
         },
         0xE9, 0x50, [](D *d) { return d->lineEdit_registerValueE9h->text(); }, "0b01010000"},
        {"IOUT_OC_FAULT_RESPONSE: first choices",
         [](D *d) {
             d->comboBox_faultTimer_Reg47hIout_OC_FaultResponse->setCurrentIndex(3);
             d->comboBox_numRetries_Reg47hIout_OC_FaultResponse->setCurrentIndex(1);
             d->comboBox_numRetries_Reg47hIout_OC_FaultResponse->setCurrentIndex(0);
             d->comboBox_faultTimer_Reg47hIout_OC_FaultResponse->setCurrentIndex(0);
         },
         0x47, 0x81, [](D *d) { return d->lineEdit_registerValue47h->text(); }, "0b10000001"},
        {"IOUT_OC_FAULT_RESPONSE: Infinite, 16 ms",
         [](D *d) {
             d->comboBox_numRetries_Reg47hIout_OC_FaultResponse->setCurrentIndex(7);
             d->comboBox_faultTimer_Reg47hIout_OC_FaultResponse->setCurrentIndex(6);
         },
         0x47, 0xBF, [](D *d) { return d->lineEdit_registerValue47h->text(); }, "0b10111111"},
        {"AUX_SERIAL_ENABLE: address 127, no error check, READ_AVG_PIN",
         [](D *d) {
             d->spinBox_addressAUXdevice->setValue(127);
             d->comboBox_AUXErrorCheckByte->setCurrentIndex(1);
             d->comboBox_AUXAddressByte->setCurrentIndex(0);
             d->comboBox_TelemetryTypeOut->setCurrentIndex(8);
         },
         0xEE, 0xFE28, [](D *d) { return pair(d->lineEdit_highByteValueEEh, d->lineEdit_lowByteValueEEh); },
         "0b11111110 0b00101000"},
        {"MFR_SPECIFIC_PWR_CONFIG: 94 W rounds to code 31, ratio 1.5",
         [](D *d) {
             d->doubleSpinBox_MOSFET_Dissipation_RegE4hMfrSpecificPwrConfig->setValue(94);
             d->comboBox_cb_clRatio_RegE4hMfrSpecificPwrConfig->setCurrentIndex(1);
         },
         0xE4, 0x9F, [](D *d) { return d->lineEdit_registerValueE4h->text(); }, "0b10011111"},
        {"VIN_UV_OV_FAULT_RESPONSE: Latch Off fills both bits",
         [](D *d) { d->comboBox_response_RegEDhMfrSpecificPwrConfig->setCurrentIndex(1); }, 0xED, 0xC0,
         [](D *) { return QString(); }, ""},
        {"ALERT_MASK: Power Good alone",
         [](D *d) { d->comboBox_maskPowerGoodIndicator->setCurrentIndex(1); }, 0xD8, 0x0800,
         [](D *d) { return pair(d->lineEdit_highByteValueD8h, d->lineEdit_lowByteValueD8h); },
         "0b00001000 0b00000000"},
        {"ALERT_MASK: lowest and highest bit",
         [](D *d) {
             d->comboBox_maskCircuitBreakerFault->setCurrentIndex(1);
             d->comboBox_maskOutputUnderVoltageWarn->setCurrentIndex(1);
         },
         0xD8, 0x8001, [](D *d) { return pair(d->lineEdit_highByteValueD8h, d->lineEdit_lowByteValueD8h); },
         "0b10000000 0b00000001"},
        {"GPIO_MASK: OC_OL alone, then FET shorted",
         [](D *d) {
             d->comboBox_GPIOmaskOC_OL->setCurrentIndex(1);
             d->comboBox_GPIOmaskFETShortedFault->setCurrentIndex(1);
         },
         0xE7, 0x0240, [](D *d) { return pair(d->lineEdit_highByteValueE7h, d->lineEdit_lowByteValueE7h); },
         "0b00000010 0b01000000"},
        {"SAMPLES_FOR_AVG: 4096 samples, VIN filter off, Power / 8",
         [](D *d) {
             d->comboBox_numOfSamples_deviceConfig->setCurrentIndex(12);
             d->comboBox_vinADC_IIR_Filter->setCurrentIndex(1);
             d->comboBox_scalingEIN_EOUT->setCurrentIndex(3);
             d->comboBox_readEinDiode->setCurrentIndex(1);
         },
         0xDB, 0x0B2C, [](D *d) { return pair(d->lineEdit_highByteValueDBh, d->lineEdit_lowByteValueDBh); },
         "0b00001011 0b00101100"},
        {"DEVICE_SETUP: E4h ratio 1.5 while E4h is in force",
         [](D *d) {
             d->comboBox_cb_clRatio_RegE4hMfrSpecificPwrConfig->setCurrentIndex(1);
             d->comboBox_numRetries_RegD9hDeviceSetup->setCurrentIndex(1);
             d->comboBox_numRetries_RegD9hDeviceSetup->setCurrentIndex(0);
         },
         0xD9, 0x08, [](D *d) { return d->lineEdit_registerValueD9h->text(); }, "0b00001000"},
        {"DEVICE_SETUP: switched to the CB/CL ratio above (1.25), range 10, retries 16",
         [](D *d) {
             d->comboBox_cb_clRatio_RegE4hMfrSpecificPwrConfig->setCurrentIndex(1);
             d->comboBox_CBConfiguration_RegD9hDeviceSetup->setCurrentIndex(1);
             d->comboBox_currentLimitRange_RegD9hDeviceSetup->setCurrentIndex(1);
             d->comboBox_numRetries_RegD9hDeviceSetup->setCurrentIndex(6);
         },
         0xD9, 0xD2, [](D *d) { return d->lineEdit_registerValueD9h->text(); }, "0b11010010"},
    };
    return rows;
}

} // namespace

class TestConfigRegisters : public QObject, public pagetest::PageBench<hvn_2nd_gen_common>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void composersShowAndWrite_data();
    void composersShowAndWrite();
    void conversionModeLogAndHints();
    void controlRules();
    void sleepModeStopsTelemetry();
    void writeProtectRulesTheStoreButton();
    void readBackShowsTheChipWithoutWriting();
    void readBackOnReadyPageWritesNothing();
    void failedReadsLeaveTheControls();
    void chipValueWithoutChoiceIsNotWrittenBack();
    void placedPageShowsWhatTheChipHolds_data();
    void placedPageShowsWhatTheChipHolds();
    void fieldWithoutChoiceKeptByAnotherField_data();
    void fieldWithoutChoiceKeptByAnotherField();
    void designToolPageBuildsWithoutDock();
    void senseResistorAsTheChipHoldsIt_data();
    void senseResistorAsTheChipHoldsIt();
    void limitBeyondItsBoxIsToldOnce();
    void boxesShowTheCodeTheChipHolds_data();
    void boxesShowTheCodeTheChipHolds();

private:
    bool place();
    QList<unsigned> writesTo(int code);
    unsigned chipRegister(int code);
    void poke(int code, unsigned value);

    DockWidgetDeviceConfigGrp2 *dock = nullptr;
};

void TestConfigRegisters::initTestCase()
{
    startSimulator({simPort, 113}, "QP7410@0x46", 0);
}

void TestConfigRegisters::cleanupTestCase()
{
    sim.stop();
}

void TestConfigRegisters::init()
{
    QVERIFY(sim.clearInjections());
    QVERIFY(sim.ok("RESET"));
    QVERIFY(sim.ok("CLEARFAULTS"));
    openWindow();
}

void TestConfigRegisters::cleanup()
{
    dock = nullptr;
    closeBench();
}

// A QP7410 page placed as the shell places it, timers stopped, the bus log emptied.
bool TestConfigRegisters::place()
{
    page = g2test::placePage(w, record, handle, QStringLiteral("QP7410"),
                             g2test::chipOn(PMBusHostAdapter_VIRTUAL, simPort, chipAddress));
    if (!page)
        return false;
    dock = page->deviceConfigDock;
    page->readTimer.stop();
    page->plotTimer.stop();
    page->einTimer.stop();
    sim.clearLog();
    return dock != nullptr && page->pageReady;
}

// Values written to one register, in order (a word low byte first on the wire).
QList<unsigned> TestConfigRegisters::writesTo(int code)
{
    QList<unsigned> values;
    for (const hvnsim::Transaction &t : sim.transactions()) {
        if (t.address != chipAddress || t.read || t.written.empty() || t.written[0] != code)
            continue;
        unsigned value = 0;
        for (size_t i = 1; i < t.written.size(); ++i)
            value |= unsigned(t.written[i]) << (8 * (i - 1));
        values << value;
    }
    return values;
}

unsigned TestConfigRegisters::chipRegister(int code)
{
    std::vector<std::string> data;
    const std::string reply = sim.command("GET 0x46 " + std::to_string(code), &data);
    return unsigned(std::stoul(reply.substr(3), nullptr, 16));
}

void TestConfigRegisters::poke(int code, unsigned value)
{
    QVERIFY(sim.ok("SET 0x46 " + std::to_string(code) + " " + std::to_string(value)));
}

void TestConfigRegisters::composersShowAndWrite_data()
{
    QTest::addColumn<int>("row");
    for (size_t i = 0; i < composeRows().size(); ++i)
        QTest::newRow(composeRows()[i].name) << int(i);
}

// The whole register from all its fields: the chip holds it, the display shows it, and the
// last write is the composed value (other registers' bits never leak in).
void TestConfigRegisters::composersShowAndWrite()
{
    QFETCH(int, row);
    const ComposeRow &r = composeRows()[size_t(row)];
    QVERIFY(place());

    r.choose(dock);

    const QList<unsigned> writes = writesTo(r.code);
    QVERIFY2(!writes.isEmpty(), r.name);
    QCOMPARE(writes.last(), r.chipValue);
    QCOMPARE(chipRegister(r.code), r.chipValue);
    QCOMPARE(r.shown(dock), QString::fromLatin1(r.expectedShown));
}

// CONVERSION_MODE alone logs its writes; the GPIO1 trigger and the analog output ask for the
// matching GPIO setting in the status bar.
void TestConfigRegisters::conversionModeLogAndHints()
{
    QVERIFY(place());
    CoutCapture out;
    dock->comboBox_triggeredAnalogMode_RegE3hConversionMode->setCurrentIndex(4); // GPIO1 Trig'd Conversion
    QCOMPARE(dock->lineEdit_registerValueE3h->text(), QStringLiteral("0b00011100"));
    QCOMPARE(chipRegister(0xE3), 0x1Cu);
    QCOMPARE(printed(out), QStringLiteral("Setting CONVERSION_MODE (E3h) to 1c\n"));
    QCOMPARE(w->statusBar()->currentMessage(),
             QStringLiteral("For GPIO1 trigger, be sure to set GPIO -> GPIO_CONFIG (E8h) -> GPIO1 Config to High"));

    dock->comboBox_triggeredAnalogMode_RegE3hConversionMode->setCurrentIndex(1); // Bus Trig'd Capture
    QCOMPARE(chipRegister(0xE3), 0x04u);
    dock->comboBox_AnalogOutputMode_RegE3hConversionMode->setCurrentIndex(1);
    QCOMPARE(chipRegister(0xE3), 0x06u);
    QCOMPARE(w->statusBar()->currentMessage(),
             QStringLiteral("For Analog Output Mode, be sure to set GPIO -> GPIO_CONFIG (E8h) -> GPIO0 Config to VIN"));
    QVERIFY(printed(out).endsWith(QStringLiteral("to 4\nSetting CONVERSION_MODE (E3h) to 6\n")));

    w->statusBar()->clearMessage();
    dock->comboBox_GPIOconfigFunctionGPIO0->setCurrentIndex(2); // VIN
    QCOMPARE(w->statusBar()->currentMessage(),
             QStringLiteral("Be sure to enable Analog Output Mode in Device Setup -> CONVERSION_MODE (E3h)"));
}

// Fields that make others meaningless switch them off; settings shared with the design page
// follow there.
void TestConfigRegisters::controlRules()
{
    QVERIFY(place());
    DockWidgetDeviceConfigGrp2 *d = dock;

    d->comboBox_GPIOconfigFunctionGPIO0->setCurrentIndex(3); // GPIO0 Overlimit
    QVERIFY(d->comboBox_GPIOconfigWatchdogLatchGPIO0->isEnabled());
    d->comboBox_GPIOconfigWatchdogLatchGPIO0->setCurrentIndex(1);
    QCOMPARE(chipRegister(0xE8), 0x07u);
    sim.clearLog();
    d->comboBox_GPIOconfigFunctionGPIO0->setCurrentIndex(1); // High: no latch
    QVERIFY(!d->comboBox_GPIOconfigWatchdogLatchGPIO0->isEnabled());
    QCOMPARE(d->comboBox_GPIOconfigWatchdogLatchGPIO0->currentIndex(), 0);
    // The latch's own slot writes first, then the function's: the same value twice, never
    // a latched "High".
    QCOMPARE(writesTo(0xE8), (QList<unsigned>{0x01, 0x01}));

    d->comboBox_numRetries_RegD9hDeviceSetup->setCurrentIndex(3);
    QVERIFY(!d->comboBox_numRetries_Reg47hIout_OC_FaultResponse->isEnabled());
    d->comboBox_numRetries_RegD9hDeviceSetup->setCurrentIndex(0);
    QVERIFY(d->comboBox_numRetries_Reg47hIout_OC_FaultResponse->isEnabled());

    d->comboBox_CB_CLratio_RegD9hDeviceSetup->setCurrentIndex(1);
    d->comboBox_cb_clRatio_RegE4hMfrSpecificPwrConfig->setCurrentIndex(0);
    d->comboBox_CBConfiguration_RegD9hDeviceSetup->setCurrentIndex(1);
    QVERIFY(d->comboBox_CB_CLratio_RegD9hDeviceSetup->isEnabled());
    QVERIFY(!d->comboBox_cb_clRatio_RegE4hMfrSpecificPwrConfig->isEnabled());
    QCOMPARE(page->comboBox_circuitBreakerCurrentLimitRatio->currentIndex(), 1);
    d->comboBox_CBConfiguration_RegD9hDeviceSetup->setCurrentIndex(0);
    QVERIFY(!d->comboBox_CB_CLratio_RegD9hDeviceSetup->isEnabled());
    QVERIFY(d->comboBox_cb_clRatio_RegE4hMfrSpecificPwrConfig->isEnabled());
    QCOMPARE(page->comboBox_circuitBreakerCurrentLimitRatio->currentIndex(), 0);
    d->comboBox_cb_clRatio_RegE4hMfrSpecificPwrConfig->setCurrentIndex(1);
    QCOMPARE(page->comboBox_circuitBreakerCurrentLimitRatio->currentIndex(), 1);

    d->comboBox_PrecisionCurrentLimit_RegE3hConversionMode->setCurrentIndex(1);
    QVERIFY(d->groupBox_OC_OL->isEnabled());
    d->comboBox_PrecisionCurrentLimit_RegE3hConversionMode->setCurrentIndex(0);
    QVERIFY(!d->groupBox_OC_OL->isEnabled());

    d->doubleSpinBox_MOSFET_Dissipation_RegE4hMfrSpecificPwrConfig->setValue(60);
    QCOMPARE(page->doubleSpinBox_maxFetPowerLimit->value(), 60.0);

    // Changing only the calibration choice writes nothing; the next averaging write carries it.
    sim.clearLog();
    d->comboBox_isenseCalDisable->setCurrentIndex(1);
    QVERIFY(writesTo(0xDB).isEmpty());
    d->comboBox_numOfSamples_deviceConfig->setCurrentIndex(0);
    QCOMPARE(writesTo(0xDB), QList<unsigned>{0x0010});
}

void TestConfigRegisters::sleepModeStopsTelemetry()
{
    QVERIFY(place());
    page->setCurrentWidget(page->homePage);
    page->readTimer.start(10000);
    CoutCapture out;

    dock->comboBox_sleepMode_RegE3hConversionMode->setCurrentIndex(1);
    QVERIFY(!page->readTimer.isActive());
    QVERIFY(!w->actionApplyConfig->isEnabled());
    QVERIFY(!w->actionReset_sampling->isEnabled());
    QVERIFY(!page->toolButton_telemetry->isEnabled());
    QCOMPARE(chipRegister(0xE3), 0x80u);
    QVERIFY(printed(out).contains(QStringLiteral("Setting CONVERSION_MODE (E3h) to 80\n")));

    // Waking up while the register page is shown leaves them off.
    page->setCurrentWidget(page->registerPage);
    dock->comboBox_sleepMode_RegE3hConversionMode->setCurrentIndex(0);
    QVERIFY(!w->actionApplyConfig->isEnabled());
    QVERIFY(!page->toolButton_telemetry->isEnabled());
    QCOMPARE(chipRegister(0xE3), 0x00u);

    page->setCurrentWidget(page->homePage);
    dock->comboBox_sleepMode_RegE3hConversionMode->setCurrentIndex(1);
    dock->comboBox_sleepMode_RegE3hConversionMode->setCurrentIndex(0);
    QVERIFY(w->actionApplyConfig->isEnabled());
    QVERIFY(w->actionReset_sampling->isEnabled());
    QVERIFY(page->toolButton_telemetry->isEnabled());
}

void TestConfigRegisters::writeProtectRulesTheStoreButton()
{
    QVERIFY(place());
    dock->comboBox_writeProtect_RegEFh->setCurrentIndex(1);
    QVERIFY(page->pushButton_registerPage_STORE_USER_ALL->isEnabled());
    QCOMPARE(writesTo(0xEF), QList<unsigned>{1});

    // Not ready: the chip hears nothing, and the button follows what the chip holds, not the choice.
    page->pageReady = false;
    sim.clearLog();
    dock->comboBox_writeProtect_RegEFh->setCurrentIndex(0);
    QVERIFY(page->pushButton_registerPage_STORE_USER_ALL->isEnabled());
    QVERIFY(writesTo(0xEF).isEmpty());
    page->pageReady = true;

    // Set by another tool: a read of the chip brings the choice and the button along.
    dock->comboBox_writeProtect_RegEFh->setCurrentIndex(1);
    QCOMPARE(writesTo(0xEF), QList<unsigned>{1});
    QVERIFY(sim.ok("SET 0x46 0xEF 0"));
    page->reloadConfigurationToGui();
    QCOMPARE(dock->comboBox_writeProtect_RegEFh->currentIndex(), 0);
    QVERIFY(!page->pushButton_registerPage_STORE_USER_ALL->isEnabled());
}

// Chip values spread over the controls by their bit fields; the read-back the page does on
// its own (not ready meanwhile, DEVICE_SETUP unhooked) only reads.
void TestConfigRegisters::readBackShowsTheChipWithoutWriting()
{
    QVERIFY(place());
    poke(0xD8, 0x0800);
    poke(0xE7, 0x0280); // bit 7 has no control
    poke(0xD9, 0xB8);   // retries 5 ("8"), range 1, ratio 1, E4h in force
    poke(0x47, 0xBA);   // retries 7, timer code 2
    poke(0xDB, 0x4AF5); // VAUX filter off, VIN off, Power / 4, 32 samples, bits 7:4 set
    poke(0xE3, 0x4D);   // short cycle, GPIO1 Trig'd Capture (011), precision limit
    poke(0xE4, 0x5F);   // glitch filter, code 31
    poke(0xE8, 0x3E);   // GPIO1 latched Fault; GPIO0 VIN with the latch bit set
    poke(0xE9, 0xA0);
    poke(0xED, 0x40);
    poke(0xEE, 0xFE28);
    poke(0xEF, 0x01);
    const QString gain = QString::fromStdString(sim.command("CODE 0x46 gain 0.0001"));
    poke(0x38, gain.mid(3).toUInt(nullptr, 0));
    sim.clearLog();

    page->reloadConfigurationToGui();
    QVERIFY(page->pageReady);

    for (const hvnsim::Transaction &t : sim.transactions())
        QVERIFY2(t.read, qPrintable(QStringLiteral("a read-back wrote command %1").arg(t.written.at(0), 0, 16)));

    DockWidgetDeviceConfigGrp2 *d = dock;
    QCOMPARE(d->comboBox_maskPowerGoodIndicator->currentIndex(), 1);
    QCOMPARE(d->comboBox_maskOverTemperatureWarn->currentIndex(), 0);
    QCOMPARE(d->comboBox_GPIOmaskOC_OL->currentIndex(), 1);
    QCOMPARE(d->comboBox_GPIOmaskFETShortedFault->currentIndex(), 0);

    QCOMPARE(d->comboBox_numRetries_RegD9hDeviceSetup->currentIndex(), 5);
    QCOMPARE(d->comboBox_currentLimitRange_RegD9hDeviceSetup->currentIndex(), 1);
    QCOMPARE(d->comboBox_CB_CLratio_RegD9hDeviceSetup->currentIndex(), 1);
    QCOMPARE(d->comboBox_CBConfiguration_RegD9hDeviceSetup->currentIndex(), 0);
    QCOMPARE(page->comboBox_currentLimitRange->currentIndex(), 1);
    QCOMPARE(d->lineEdit_registerValueD9h->text(), QStringLiteral("0b10111000"));

    QCOMPARE(d->comboBox_numRetries_Reg47hIout_OC_FaultResponse->currentIndex(), 7);
    QCOMPARE(d->comboBox_faultTimer_Reg47hIout_OC_FaultResponse->currentIndex(), 1);

    QCOMPARE(d->comboBox_vauxADC_IIR_Filter->currentIndex(), 1);
    QCOMPARE(d->comboBox_voutADC_IIR_Filter->currentIndex(), 0);
    QCOMPARE(d->comboBox_vinADC_IIR_Filter->currentIndex(), 1);
    QCOMPARE(d->comboBox_scalingEIN_EOUT->currentIndex(), 2);
    QCOMPARE(d->comboBox_numOfSamples_deviceConfig->currentIndex(), 5);
    // Bits 7:4, all set, as the chip holds them.
    for (QComboBox *bit : {static_cast<QComboBox *>(d->comboBox_isenseCalDisable),
                           static_cast<QComboBox *>(d->comboBox_readEinDiode),
                           static_cast<QComboBox *>(d->comboBox_powerReadMode),
                           static_cast<QComboBox *>(d->comboBox_modeEIN_EOUT)})
        QCOMPARE(bit->currentIndex(), 1);
    QCOMPARE(pair(d->lineEdit_highByteValueDBh, d->lineEdit_lowByteValueDBh), QStringLiteral("0b01001010 0b11110101"));

    QCOMPARE(d->comboBox_sleepMode_RegE3hConversionMode->currentIndex(), 0);
    QCOMPARE(d->comboBox_shortCycleMode_RegE3hConversionMode->currentIndex(), 1);
    QCOMPARE(d->comboBox_triggeredAnalogMode_RegE3hConversionMode->currentIndex(), 2);
    QCOMPARE(d->comboBox_AnalogOutputMode_RegE3hConversionMode->currentIndex(), 0);
    QCOMPARE(d->comboBox_PrecisionCurrentLimit_RegE3hConversionMode->currentIndex(), 1);
    QCOMPARE(d->lineEdit_registerValueE3h->text(), QStringLiteral("0b01001101"));

    QCOMPARE(d->comboBox_cb_clRatio_RegE4hMfrSpecificPwrConfig->currentIndex(), 0);
    QCOMPARE(d->comboBox_cbGlitchFilter_RegE4hMfrSpecificPwrConfig->currentIndex(), 1);
    QCOMPARE(d->doubleSpinBox_MOSFET_Dissipation_RegE4hMfrSpecificPwrConfig->value(), 93.0);

    QCOMPARE(d->comboBox_GPIOconfigWatchdogLatchGPIO1->currentIndex(), 1);
    QCOMPARE(d->comboBox_GPIOconfigFunctionGPIO1->currentIndex(), 3);
    // VIN cannot latch, so the box is off; it still shows the bit the chip holds.
    QCOMPARE(d->comboBox_GPIOconfigWatchdogLatchGPIO0->currentIndex(), 1);
    QVERIFY(!d->comboBox_GPIOconfigWatchdogLatchGPIO0->isEnabled());
    QCOMPARE(d->comboBox_GPIOconfigFunctionGPIO0->currentIndex(), 2);

    QCOMPARE(d->comboBox_OP_OL->currentIndex(), 1);
    QCOMPARE(d->comboBox_OP_WARN->currentIndex(), 0);
    QCOMPARE(d->comboBox_IOUT_OC_OL->currentIndex(), 1);
    QCOMPARE(d->comboBox_IOUT_OC_WARN->currentIndex(), 0);
    QCOMPARE(d->comboBox_response_RegEDhMfrSpecificPwrConfig->currentIndex(), 1);

    QCOMPARE(d->spinBox_addressAUXdevice->value(), 127);
    QCOMPARE(d->comboBox_AUXErrorCheckByte->currentIndex(), 1);
    QCOMPARE(d->comboBox_AUXAddressByte->currentIndex(), 0);
    QCOMPARE(d->comboBox_TelemetryTypeOut->currentText(), QStringLiteral("READ_AVG_PIN"));
    QCOMPARE(d->comboBox_writeProtect_RegEFh->currentIndex(), 1);

    QCOMPARE(d->doubleSpinBox_IOUT_CAL_GAIN->value(), 5000.0);
    QCOMPARE(page->doubleSpinBox_actualRs->value(), 0.1);
    QCOMPARE(d->doubleSpinBox_actualRs_IoutCalGain->value(), 0.1);
}

// A read-back, called on a ready page, only reads: the chip keeps every register as it was,
// even those whose controls pass through values another control forces on the way (a latch
// bit beside a GPIO function that cannot latch); the diode latching bit the user set comes
// back as the chip holds it.
void TestConfigRegisters::readBackOnReadyPageWritesNothing()
{
    QVERIFY(place());
    dock->comboBox_readEinDiode->setCurrentIndex(1);
    QCOMPARE(chipRegister(0xDB) & 0x20u, 0x20u);
    const unsigned samples = chipRegister(0xDB);
    poke(0xE8, 0x24);  // latch bits of both GPIOs set, both functions unable to latch
    poke(0xD9, 0xB8);
    poke(0xE3, 0x4D);
    sim.clearLog();

    page->reloadConfigurationToGui();
    QVERIFY(page->pageReady);

    QVERIFY(!sim.transactions().empty());
    for (const hvnsim::Transaction &t : sim.transactions())
        QVERIFY2(t.read, qPrintable(QStringLiteral("a read-back wrote command %1").arg(t.written.at(0), 0, 16)));
    QCOMPARE(chipRegister(0xDB), samples);
    QCOMPARE(chipRegister(0xE8), 0x24u);
    QCOMPARE(chipRegister(0xD9), 0xB8u);
    QCOMPARE(chipRegister(0xE3), 0x4Du);

    QCOMPARE(dock->comboBox_readEinDiode->currentIndex(), 1);
    QCOMPARE(dock->comboBox_GPIOconfigWatchdogLatchGPIO1->currentIndex(), 1);
    QCOMPARE(dock->comboBox_GPIOconfigWatchdogLatchGPIO0->currentIndex(), 1);
    QCOMPARE(dock->lineEdit_registerValueE8h->text(), QStringLiteral("0b00100100"));

    // The page is ready again: a user's change still goes to the chip, and a function that
    // cannot latch now takes its latch back to "Transparent".
    sim.clearLog();
    dock->comboBox_GPIOconfigFunctionGPIO0->setCurrentIndex(1);
    QCOMPARE(dock->comboBox_GPIOconfigWatchdogLatchGPIO0->currentIndex(), 0);
    QVERIFY(!writesTo(0xE8).isEmpty());
    QCOMPARE(chipRegister(0xE8), 0x21u);
}

// A register whose read fails keeps its controls; nothing made up reaches the chip.
void TestConfigRegisters::failedReadsLeaveTheControls()
{
    QVERIFY(place());
    dock->spinBox_addressAUXdevice->setValue(5);
    dock->comboBox_maskOverPowerWarn->setCurrentIndex(1);
    dock->comboBox_GPIOmaskOP_OL->setCurrentIndex(1);
    poke(0xEE, 0);
    poke(0xD8, 0);
    poke(0xE7, 0);
    sim.clearLog();
    QVERIFY(sim.inject("nack_cmd addr=0x46 cmd=0xEE count=-1"));
    QVERIFY(sim.inject("nack_cmd addr=0x46 cmd=0xD8 count=-1"));
    QVERIFY(sim.inject("nack_cmd addr=0x46 cmd=0xE7 count=-1"));

    {
        StderrCapture err;
        page->reloadConfigurationToGui();
    }

    QCOMPARE(dock->spinBox_addressAUXdevice->value(), 5);
    QCOMPARE(dock->comboBox_maskOverPowerWarn->currentIndex(), 1);
    QCOMPARE(dock->comboBox_GPIOmaskOP_OL->currentIndex(), 1);
    QVERIFY(writesTo(0xEE).isEmpty());
    QVERIFY(writesTo(0xD8).isEmpty());
    QVERIFY(writesTo(0xE7).isEmpty());
}

// A fault-timer code 0 and a telemetry code 15 match no choice: no choice of the controls is
// current (they show the code as unlisted), and the registers are not recomposed from an index
// of -1.
void TestConfigRegisters::chipValueWithoutChoiceIsNotWrittenBack()
{
    QVERIFY(place());
    dock->comboBox_TelemetryTypeOut->setCurrentIndex(2);
    poke(0x47, 0x98); // retries 3, timer code 0
    poke(0xEE, 0x000F);
    poke(0xDB, 0x000D); // 8192 samples: no such choice
    sim.clearLog();

    page->reloadConfigurationToGui();

    QCOMPARE(dock->comboBox_faultTimer_Reg47hIout_OC_FaultResponse->currentIndex(), -1);
    QCOMPARE(dock->comboBox_TelemetryTypeOut->currentIndex(), -1);
    QCOMPARE(dock->comboBox_numOfSamples_deviceConfig->currentIndex(), -1);
    QVERIFY(writesTo(0x47).isEmpty());
    QVERIFY(writesTo(0xEE).isEmpty());
    QVERIFY(writesTo(0xDB).isEmpty());
    QCOMPARE(chipRegister(0x47), 0x98u);
    QCOMPARE(chipRegister(0xEE), 0x000Fu);
    QCOMPARE(chipRegister(0xDB), 0x000Du);
}

void TestConfigRegisters::placedPageShowsWhatTheChipHolds_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<unsigned>("value");       // what the chip holds when the page is placed
    QTest::addColumn<QStringList>("displays"); // the register's binary display(s), high byte first
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("combos");   // "objectName=what it shows"
    QTest::newRow("IOUT_OC_FAULT_RESPONSE 00: a timer code without a choice")
        << 0x47 << 0x00u << QStringList{"lineEdit_registerValue47h"} << "0b00000000"
        << QStringList{"comboBox_numRetries_Reg47hIout_OC_FaultResponse=0: Latch Off",
                       "comboBox_faultTimer_Reg47hIout_OC_FaultResponse=Code 0 (unlisted)",
                       "comboBox_faultTimer=Code 0 (unlisted)"};
    QTest::newRow("SAMPLES_FOR_AVG: 64 samples")
        << 0xDB << 0x0006u << QStringList{"lineEdit_highByteValueDBh", "lineEdit_lowByteValueDBh"}
        << "0b00000000 0b00000110" << QStringList{"comboBox_numOfSamples_deviceConfig=64"};
    QTest::newRow("SAMPLES_FOR_AVG: 8192 samples, not a choice")
        << 0xDB << 0x000Du << QStringList{"lineEdit_highByteValueDBh", "lineEdit_lowByteValueDBh"}
        << "0b00000000 0b00001101"
        << QStringList{"comboBox_numOfSamples_deviceConfig=Code 13 (unlisted)",
                       "comboBox_SAMPLES_FOR_AVERAGE=Code 13 (unlisted)"};
    QTest::newRow("AUX_SERIAL_ENABLE: a telemetry code without a choice")
        << 0xEE << 0x000Fu << QStringList{"lineEdit_highByteValueEEh", "lineEdit_lowByteValueEEh"}
        << "0b00000000 0b00001111" << QStringList{"comboBox_TelemetryTypeOut=Code 15 (unlisted)"};
    QTest::newRow("ALERT_MASK") << 0xD8 << 0x0800u
                                << QStringList{"lineEdit_highByteValueD8h", "lineEdit_lowByteValueD8h"}
                                << "0b00001000 0b00000000" << QStringList{};
    QTest::newRow("GPIO_MASK with its bit 7") << 0xE7 << 0x0280u
                                              << QStringList{"lineEdit_highByteValueE7h", "lineEdit_lowByteValueE7h"}
                                              << "0b00000010 0b10000000" << QStringList{};
    QTest::newRow("CONVERSION_MODE with mode bits the choices cannot show")
        << 0xE3 << 0x18u << QStringList{"lineEdit_registerValueE3h"} << "0b00011000"
        << QStringList{"comboBox_triggeredAnalogMode_RegE3hConversionMode=Normal"};
    QTest::newRow("GPIO_CONFIG") << 0xE8 << 0x3Eu << QStringList{"lineEdit_registerValueE8h"} << "0b00111110"
                                 << QStringList{};
    QTest::newRow("WARN_OL_DATA_CONFIG") << 0xE9 << 0xA0u << QStringList{"lineEdit_registerValueE9h"}
                                         << "0b10100000" << QStringList{};
    QTest::newRow("MFR_SPECIFIC_PWR_CONFIG") << 0xE4 << 0x5Fu << QStringList{"lineEdit_registerValueE4h"}
                                             << "0b01011111" << QStringList{};
}

// Placing the page reads every configuration register: each binary display shows the value
// read, and each field the chip's value, a value without a choice as it is, in the dock and
// in the boxes that follow it; none is left blank.
void TestConfigRegisters::placedPageShowsWhatTheChipHolds()
{
    QFETCH(int, code);
    QFETCH(unsigned, value);
    QFETCH(QStringList, displays);
    QFETCH(QString, shown);
    QFETCH(QStringList, combos);
    poke(code, value);
    QVERIFY(place());

    QStringList texts;
    for (const QString &name : displays) {
        auto display = dock->findChild<QLineEdit *>(name);
        QVERIFY2(display, qPrintable(name));
        texts << display->text();
    }
    QCOMPARE(texts.join(QLatin1Char(' ')), shown);
    for (const QString &combo : combos) {
        const QString name = combo.section('=', 0, 0);
        QComboBox *box = dock->findChild<QComboBox *>(name);
        if (!box)
            box = page->findChild<QComboBox *>(name);
        QVERIFY2(box, qPrintable(name));
        const QString text = combo.section('=', 1);
        QCOMPARE(comboBoxChipValue::shownText(box), text);
        // Whole, not cut at the box's edge, where the box stands on its page.
        combotext::bringIntoView(box);
        QVERIFY2(combotext::showsWhole(box, text), qPrintable(QStringLiteral("%1: room %2 for \"%3\", needs %4")
                                                                  .arg(name)
                                                                  .arg(combotext::room(box))
                                                                  .arg(text)
                                                                  .arg(combotext::needs(box, text))));
    }
    QCOMPARE(chipRegister(code), value);
    QVERIFY(sim.transactions().empty() || writesTo(code).isEmpty());
}

void TestConfigRegisters::fieldWithoutChoiceKeptByAnotherField_data()
{
    QTest::addColumn<QString>("reg");           // as the event log names it
    QTest::addColumn<int>("code");
    QTest::addColumn<unsigned>("value");        // what the chip holds when the page is placed
    QTest::addColumn<QString>("control");       // the other field the user changes
    QTest::addColumn<int>("index");             // to this choice
    QTest::addColumn<unsigned>("composed");     // what that write holds
    QTest::addColumn<QStringList>("displays");  // the register's binary display(s), high byte first
    QTest::addColumn<QStringList>("unlisted");  // "objectName=what it shows", before and after
    QTest::addColumn<bool>("refused");
    const struct
    {
        const char *name;
        const char *reg;
        int code;
        unsigned value;
        const char *control;
        int index;
        unsigned composed;
        QStringList displays;
        QStringList unlisted;
        bool refusedOnly = false;  // a choice made on the unlisted field itself ends its unlisted value
    } rows[] = {
        // Response bits 7:6 are always written as 10.
        {"IOUT_OC_FAULT_RESPONSE 00, retries changed", "IOUT_OC_FAULT_RESPONSE", 0x47, 0x00,
         "comboBox_numRetries_Reg47hIout_OC_FaultResponse", 1, 0x88, {"lineEdit_registerValue47h"},
         {"comboBox_faultTimer_Reg47hIout_OC_FaultResponse=Code 0 (unlisted)", "comboBox_faultTimer=Code 0 (unlisted)"}},
        {"IOUT_OC_FAULT_RESPONSE 00, fault timer chosen", "IOUT_OC_FAULT_RESPONSE", 0x47, 0x00,
         "comboBox_faultTimer_Reg47hIout_OC_FaultResponse", 2, 0x83, {"lineEdit_registerValue47h"},
         {"comboBox_faultTimer_Reg47hIout_OC_FaultResponse=Code 0 (unlisted)", "comboBox_faultTimer=Code 0 (unlisted)"},
         true},
        {"AUX_SERIAL_ENABLE with telemetry code 15, error check changed", "AUX_SERIAL_ENABLE", 0xEE, 0x000F,
         "comboBox_AUXErrorCheckByte", 1, 0x002F, {"lineEdit_highByteValueEEh", "lineEdit_lowByteValueEEh"},
         {"comboBox_TelemetryTypeOut=Code 15 (unlisted)"}},
        {"SAMPLES_FOR_AVG with 8192 samples, VIN filter changed", "QP7410_SAMPLES_FOR_AVG", 0xDB, 0x000D,
         "comboBox_vinADC_IIR_Filter", 1, 0x080D, {"lineEdit_highByteValueDBh", "lineEdit_lowByteValueDBh"},
         {"comboBox_numOfSamples_deviceConfig=Code 13 (unlisted)", "comboBox_SAMPLES_FOR_AVERAGE=Code 13 (unlisted)"}},
    };
    for (const auto &r : rows)
        for (bool refused : {false, true})
            if (refused || !r.refusedOnly)
                QTest::addRow("%s%s", r.name, refused ? ", refused" : "")
                << QString(r.reg) << r.code << r.value << QString(r.control) << r.index << r.composed << r.displays
                << r.unlisted << refused;
}

// A field whose chip value no choice stands for does not stop the register's other fields:
// changing one of them writes the register with that field as the chip holds it. Refused, the
// write is told and the register is shown again as the read-back shows it, the value without
// a choice included (in the dock and in the boxes that follow it).
void TestConfigRegisters::fieldWithoutChoiceKeptByAnotherField()
{
    QFETCH(QString, reg);
    QFETCH(int, code);
    QFETCH(unsigned, value);
    QFETCH(QString, control);
    QFETCH(int, index);
    QFETCH(unsigned, composed);
    QFETCH(QStringList, displays);
    QFETCH(QStringList, unlisted);
    QFETCH(bool, refused);
    poke(code, value);
    QVERIFY(place());
    auto shownIn = [this](const QStringList &names) {
        QStringList texts;
        for (const QString &name : names) {
            QComboBox *box = dock->findChild<QComboBox *>(name.section('=', 0, 0));
            if (!box)
                box = page->findChild<QComboBox *>(name.section('=', 0, 0));
            texts << name.section('=', 0, 0) + QLatin1Char('=') + (box ? comboBoxChipValue::shownText(box) : QString());
        }
        return texts;
    };
    auto displayed = [this, &displays] {
        QStringList texts;
        for (const QString &name : displays)
            texts << dock->findChild<QLineEdit *>(name)->text();
        return texts.join(QLatin1Char(' '));
    };
    QCOMPARE(shownIn(unlisted), unlisted);
    const QString before = displayed();
    auto *choice = dock->findChild<QComboBox *>(control);
    QVERIFY(choice);
    const int held = choice->currentIndex();
    QCOMPARE(comboBoxChipValue::shownIndex(choice) == index, false);

    if (refused)
        QVERIFY(sim.inject(QStringLiteral("nack_data addr=0x46 cmd=0x%1 count=-1").arg(code, 0, 16).toStdString()));
    CoutCapture out;
    choice->setCurrentIndex(index);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    QVERIFY(sim.clearInjections());

    QCOMPARE(writesTo(code), QList<unsigned>{composed});
    QCOMPARE(printed(out).contains(refusedwrite::chipRefusedStart(reg)), refused);
    QCOMPARE(chipRegister(code), refused ? value : composed);
    QCOMPARE(choice->currentIndex(), refused ? held : index);
    QCOMPARE(shownIn(unlisted), unlisted);
    if (refused)
        QCOMPARE(displayed(), before);
}

// The design tool alone has no dock: the composers and read-backs must not touch one.
void TestConfigRegisters::designToolPageBuildsWithoutDock()
{
    handle = PMBusOpen(nullptr, 2, PMBusHostAdapter_DUMMY, 0, 400000, 0);
    QVERIFY(handle >= 0);
    record = DetectedDevice();
    record.model = QStringLiteral("QP7410");
    record.PMBusDeviceHandle = handle;
    w->devicePlaced = false;
    page = new QP7410StackedWidget(&record, w, w);
    QVERIFY(page->deviceConfigDock == nullptr);
    page->writeConversionMode();
    page->set_masking_ToBoard();
    page->set_deviceSettings();
    page->reloadConfigurationToGui();
    page->sleepMode_RegE3hChanged(1);
}

void TestConfigRegisters::senseResistorAsTheChipHoldsIt_data()
{
    QTest::addColumn<int>("code");     // IOUT_CAL_GAIN when the page is placed; -1: as the chip powers up
    QTest::addColumn<double>("rs");    // what both sense-resistor boxes show, mOhm
    QTest::addColumn<double>("gain");  // what the gain box shows, in 20 nOhm steps
    QTest::addColumn<QString>("told"); // the event log's line; empty: none
    const QString beyond = QStringLiteral("! IOUT_CAL_GAIN (the sense resistor) on the chip is %1 mΩ, beyond the "
                                          "range of its box, 0.100 to 1.000 mΩ: the box shows %2 mΩ, not the chip's "
                                          "value; a value set in the box is written to the chip.");
    // The board carries 1 mOhm, and the chip powers up computing with it.
    QTest::newRow("as the chip powers up") << -1 << 1.0 << 50000.0 << QString();
    QTest::newRow("0.5 mOhm") << 25000 << 0.5 << 25000.0 << QString();
    QTest::newRow("0.1 mOhm, the lowest the boxes show") << 5000 << 0.1 << 5000.0 << QString();
    QTest::newRow("20 nOhm") << 1 << 0.1 << 1.0 << beyond.arg(QStringLiteral("0.000"), QStringLiteral("0.100"));
    QTest::newRow("1.3107 mOhm") << 0xFFFF << 1.0 << 50000.0
                                 << beyond.arg(QStringLiteral("1.311"), QStringLiteral("1.000"));
}

// IOUT_CAL_GAIN is the sense resistance in ohms, 20 nOhm a code: the page shows the resistor
// the chip computes with, and one its boxes cannot show is said in the event log (once, not at
// every read-back), not shown as the nearest end without a word. The gain box shows the
// chip's register all the same. A resistor set on the page reaches the chip in those steps.
void TestConfigRegisters::senseResistorAsTheChipHoldsIt()
{
    QFETCH(int, code);
    QFETCH(double, rs);
    QFETCH(double, gain);
    QFETCH(QString, told);
    if (code >= 0)
        poke(0x38, unsigned(code));
    QVERIFY(place());

    QCOMPARE(page->doubleSpinBox_actualRs->value(), rs);
    QCOMPARE(dock->doubleSpinBox_actualRs_IoutCalGain->value(), rs);
    QCOMPARE(dock->doubleSpinBox_IOUT_CAL_GAIN->value(), gain);
    const QStringList lines = windowtest::eventLogLines(*w).filter(QStringLiteral("IOUT_CAL_GAIN"));
    QCOMPARE(lines, told.isEmpty() ? QStringList() : QStringList{told});
    QVERIFY(writesTo(0x38).isEmpty());

    page->reloadConfigurationToGui();
    QCOMPARE(windowtest::eventLogLines(*w).filter(QStringLiteral("IOUT_CAL_GAIN")), lines);

    // 0.5 mOhm is 25000 steps of 20 nOhm (61A8h).
    const double other = rs == 0.5 ? 0.4 : 0.5;
    dock->doubleSpinBox_actualRs_IoutCalGain->setValue(other);
    QCOMPARE(chipRegister(0x38), unsigned(std::lround(other / 1000.0 / 2e-8)));
    QCOMPARE(page->doubleSpinBox_actualRs->value(), other);
}

// A limit register holding a code beyond its box (POWER_GOOD_ON is 12 bits wide on the
// chip's scale, the register 16) is said in the event log when it is read, once for as long as
// the chip holds it, however many ticks read it again; a value in range again ends that.
void TestConfigRegisters::limitBeyondItsBoxIsToldOnce()
{
    poke(0x5E, 0x1FFF);
    QVERIFY(place());
    QDoubleSpinBox *box = dock->groupBox_inputPgoodOn->doubleSpinBox;
    QCOMPARE(box->value(), box->maximum());
    const auto toldLines = [this] {
        return windowtest::eventLogLines(*w).filter(QStringLiteral("POWER_GOOD_ON on the chip is"));
    };
    QCOMPARE(toldLines().size(), 1);
    const QString line = toldLines().first();
    // The chip's value with the box's four decimals.
    QVERIFY2(line.startsWith(
                 QStringLiteral("! POWER_GOOD_ON on the chip is 176.5302 V, beyond the range of its box, ")),
             qPrintable(line));
    QVERIFY2(line.contains(QStringLiteral(": the box shows %1 V, not the chip's value")
                               .arg(box->textFromValue(box->maximum()))),
             qPrintable(line));

    page->readLimitRegistersToGui();
    page->readLimitRegistersToGui();
    QCOMPARE(toldLines().size(), 1);

    poke(0x5E, 0x0200);  // 11 V, above POWER_GOOD_OFF
    page->readLimitRegistersToGui();
    QCOMPARE(toldLines().size(), 1);
    QVERIFY(box->value() < box->maximum());
    poke(0x5E, 0x1FFF);
    page->readLimitRegistersToGui();
    QCOMPARE(toldLines().size(), 2);
    QVERIFY(writesTo(0x5E).isEmpty());
}

// A value typed between two of a register's codes: the register takes the nearest code, or keeps
// its own when the value rounds to it (nothing is written then), and every box that shows the
// register shows the value of the code the chip holds, not the typed one. The MOSFET SOA limit
// counts in 3 W, the limits in their coefficients' steps, all coarser than the boxes' decimals.
void TestConfigRegisters::boxesShowTheCodeTheChipHolds_data()
{
    QTest::addColumn<QString>("typedInto");
    QTest::addColumn<double>("typed");
    QTest::addColumn<int>("code");       // the register
    QTest::addColumn<int>("writes");     // how many writes reach it
    QTest::addColumn<QStringList>("shownIn");
    QTest::addColumn<int>("m");  // not 0: the coefficients the page writes the register with
    QTest::addColumn<int>("R");

    const QStringList soa{"dock SOA limit", "design MOSFET limit"};
    QTest::newRow("SOA limit, 25 W") << "dock SOA limit" << 25.0 << 0xE4 << 1 << soa << 0 << 0;
    QTest::newRow("design MOSFET power limit, 25 W") << "design MOSFET limit" << 25.0 << 0xE4 << 1 << soa << 0 << 0;
    // The chip holds VIN_ON 10 V (code 1D0h, 46.4 codes a volt): 10.005 V is the same code.
    const QStringList vinOn{"dock VIN_ON", "design VIN_ON"};
    QTest::newRow("VIN_ON, same code") << "dock VIN_ON" << 10.005 << 0x35 << 0 << vinOn << 0 << 0;
    QTest::newRow("design VIN_ON, same code") << "design VIN_ON" << 10.005 << 0x35 << 0 << vinOn << 0 << 0;
    // VIN_UV_FAULT_HYST holds code 2Eh, 0.9914 V: 1 V is that code.
    QTest::newRow("UV fault hysteresis, same code") << "dock UV hysteresis" << 1.0 << 0xF1 << 0
                                                    << QStringList{"dock UV hysteresis", "design UV hysteresis"} << 0 << 0;
    // OT_FAULT_LIMIT holds 125 C (signed, 16 codes a degree).
    QTest::newRow("OT fault, same code") << "dock OT fault" << 125.02 << 0x4F << 0
                                         << QStringList{"dock OT fault", "design OT fault"} << 0 << 0;
    // The chip gives the page the coefficients it writes IOUT_CAL_OFFSET and IOUT_CAL_GAIN with;
    // those of the simulated chip count finer than the boxes' decimals. With 0.1 A a code the
    // offset 0.23 A is code 2, 0.2 A; with 0.2 mOhm a code the sense resistor 0.55 mOhm is 2.75
    // codes, code 3, 0.6 mOhm.
    QTest::newRow("IOUT_CAL_OFFSET, 0.1 A a code") << "dock IOUT_CAL_OFFSET" << 0.23 << 0x39 << 1
                                                   << QStringList{"dock IOUT_CAL_OFFSET"} << 10 << 0;
    QTest::newRow("sense resistor, 0.2 mOhm a code")
        << "dock sense resistor" << 0.55 << 0x38 << 1 << QStringList{"dock sense resistor", "design sense resistor"} << 5
        << 3;
}

void TestConfigRegisters::boxesShowTheCodeTheChipHolds()
{
    QFETCH(QString, typedInto);
    QFETCH(double, typed);
    QFETCH(int, code);
    QFETCH(int, writes);
    QFETCH(QStringList, shownIn);
    QFETCH(int, m);
    QFETCH(int, R);

    QVERIFY(place());
    if (m != 0)
        PMBusSetCoefficients(nullptr, handle, uint8_t(code), 0, m, R);
    const QMap<QString, QDoubleSpinBox *> boxes{
        {"dock SOA limit", dock->doubleSpinBox_MOSFET_Dissipation_RegE4hMfrSpecificPwrConfig},
        {"design MOSFET limit", page->doubleSpinBox_maxFetPowerLimit},
        {"dock VIN_ON", dock->groupBox_inputVinOn->doubleSpinBox},
        {"design VIN_ON", page->doubleSpinBox_VinOnThreshold},
        {"dock UV hysteresis", dock->groupBox_inputUnderVoltageFaultHysteresis->doubleSpinBox},
        {"design UV hysteresis", page->doubleSpinBox_uvloHysteresis},
        {"dock OT fault", dock->groupBox_overTemperatureFault->doubleSpinBox},
        {"design OT fault", page->doubleSpinBox_OT_Threshold},
        {"dock IOUT_CAL_OFFSET", dock->doubleSpinBox_IOUT_CAL_OFFSET},
        {"dock sense resistor", dock->doubleSpinBox_actualRs_IoutCalGain},
        {"design sense resistor", page->doubleSpinBox_actualRs},
    };

    boxes.value(typedInto)->setValue(typed);
    // As the entry is taken in the event loop, which goes on afterwards.
    QTest::qWait(10);

    QCOMPARE(writesTo(code).size(), writes);
    const unsigned held = chipRegister(code);
    double value = 0.0;
    if (code == 0xE4)
        value = (held & 0x3Fu) * 3.0;
    else
        value = PMBusDirectToReal(handle, uint8_t(code), code == 0x4F || code == 0x39 ? int(int16_t(held)) : int(held));
    if (code == 0x38)
        value *= 1000.0;  // the boxes show milliohms
    for (const QString &name : shownIn) {
        QDoubleSpinBox *box = boxes.value(name);
        QVERIFY2(box->text() == box->textFromValue(value),
                 qPrintable(QStringLiteral("%1 shows %2, the chip holds %3").arg(name, box->text()).arg(value)));
    }
}

QTEST_MAIN(TestConfigRegisters)
#include "tst_config_registers.moc"
