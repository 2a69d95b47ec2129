// The calibration wizard sampling raw codes from a simulated QP7140: the average it shows is
// checked against the codes the chip actually answered, as the simulator logged them.
#include <QtTest>

#include <iostream>
#include <sstream>

#include "CoefficientCalculator.h"
#include "DetectedDevice.h"
#include "Dialog_coefficient.h"
#include "ModalAnswerer.h"
#include "PMBusLib.h"
#include "StderrCapture.h"
#include "sim_launcher.h"

namespace {

const int kPort = 61;  // virtual adapter port of this test
const uint8_t kAddress = 0x40;
const quint8 kReadVin = 0x88;
const quint8 kReadTemperature = 0x8D;  // signed codes
const quint8 kVinOvWarn = 0x57;        // a limit: not sampled

}  // namespace

class TestCoefficientCalculatorSampling : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void samplingOffered_data();
    void samplingOffered();
    void average_data();
    void average();
    void failedReadTakesNoAverage();
    void silentAdapterIsNamedOnce();
    void onlyTheButtonsSample();
    void sampledPointsFit();
    void returnTakesTheNumberOnly_data();
    void returnTakesTheNumberOnly();

private:
    // The codes the chip answered to reads of command since the log was last cleared; false
    // when anything else reached the chip (a write, or a read of another command).
    bool answeredCodes(quint8 command, bool isSigned, QList<int> *codes);

    hvnsim::SimLauncher sim;
    PMBusDeviceHandle handle = -1;
    DetectedDevice device;
    Dialog_coefficient *editor = nullptr;
    CoefficientCalculator *calc = nullptr;
};

void TestCoefficientCalculatorSampling::initTestCase()
{
    sim.options().ports = {kPort};
    sim.options().board = "QP7140@0x40";
    sim.options().noise = 3;
    std::string error;
    QVERIFY2(sim.start(&error), error.c_str());
}

void TestCoefficientCalculatorSampling::cleanupTestCase()
{
    sim.stop();
}

void TestCoefficientCalculatorSampling::init()
{
    QVERIFY(sim.reset());
    handle = PMBusOpenQP7140(nullptr, 2, PMBusHostAdapter_VIRTUAL, kPort, 400000, kAddress);
    QVERIFY(handle >= 0);
    device = DetectedDevice();
    device.model = "QP7140";
    device.slaveAddress = kAddress;
    device.PMBusDeviceHandle = handle;
    editor = new Dialog_coefficient(&device, nullptr);
    editor->setTelemetryCommands({kReadVin, kReadTemperature});
    calc = editor->calculator;
    QVERIFY(calc);
    QVERIFY(sim.clearLog());
}

void TestCoefficientCalculatorSampling::cleanup()
{
    delete editor;
    editor = nullptr;
    calc = nullptr;
    PMBusClose(nullptr, handle);
    handle = -1;
}

bool TestCoefficientCalculatorSampling::answeredCodes(quint8 command, bool isSigned, QList<int> *codes)
{
    for (const hvnsim::Transaction &t : sim.transactionsTo(kAddress)) {
        if (!t.read || t.written != std::vector<uint8_t>{command} || t.reply.size() != 2)
            return false;
        const int word = t.reply[0] | (t.reply[1] << 8);
        codes->append(isSigned ? int(qint16(word)) : word);
    }
    return true;
}

void TestCoefficientCalculatorSampling::samplingOffered_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("offered");

    QTest::newRow("READ_VIN") << int(kReadVin) << true;
    QTest::newRow("READ_TEMPERATURE_1") << int(kReadTemperature) << true;
    QTest::newRow("VIN_OV_WARN_LIMIT") << int(kVinOvWarn) << false;
}

void TestCoefficientCalculatorSampling::samplingOffered()
{
    QFETCH(int, command);
    QFETCH(bool, offered);

    calc->setCommand(quint8(command));
    QCOMPARE(calc->pushButton_collectSamples1->isVisibleTo(calc), offered);
    QCOMPARE(calc->pushButton_collectSamples2->isVisibleTo(calc), offered);
    QCOMPARE(calc->label_numSamples->isVisibleTo(calc), offered);
    QCOMPARE(calc->spinBox_numSamples->isVisibleTo(calc), offered);
    // Loading a command reads its coefficients, not the chip.
    QCOMPARE(sim.transactions().size(), size_t(0));
}

void TestCoefficientCalculatorSampling::average_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("operatingPoint");
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("button");

    QTest::newRow("READ_VIN, 10 samples") << int(kReadVin) << "vin=12" << 10 << 1;
    QTest::newRow("READ_VIN, 1 sample, point 2") << int(kReadVin) << "vin=5" << 1 << 2;
    QTest::newRow("READ_VIN, near zero") << int(kReadVin) << "vin=0.07" << 7 << 2;
    // Codes around -320: a signed sum, truncated toward zero, shown as its 16-bit pattern.
    QTest::newRow("temperature below zero") << int(kReadTemperature) << "temp=-20" << 9 << 1;
    QTest::newRow("temperature near zero") << int(kReadTemperature) << "temp=0" << 13 << 2;
    QTest::newRow("temperature, 500 samples") << int(kReadTemperature) << "temp=85" << 500 << 1;
}

void TestCoefficientCalculatorSampling::average()
{
    QFETCH(int, command);
    QFETCH(QString, operatingPoint);
    QFETCH(int, samples);
    QFETCH(int, button);

    QVERIFY(sim.setOperatingPoint(kAddress, operatingPoint.toStdString()));
    calc->setCommand(quint8(command));
    calc->spinBox_numSamples->setValue(samples);
    HexSpinBox *target = button == 1 ? calc->hexSpinBox_avgSampleCode1 : calc->hexSpinBox_avgSampleCode2;
    HexSpinBox *other = button == 1 ? calc->hexSpinBox_avgSampleCode2 : calc->hexSpinBox_avgSampleCode1;
    other->setValue(0x123);
    QVERIFY(sim.clearLog());

    ModalAnswerer answerer;
    QTest::mouseClick(button == 1 ? calc->pushButton_collectSamples1 : calc->pushButton_collectSamples2,
                      Qt::LeftButton);
    QCOMPARE(answerer.texts, QStringList());

    const bool isSigned = command == kReadTemperature;
    QList<int> codes;
    QVERIFY2(answeredCodes(quint8(command), isSigned, &codes), "the wizard did more than read the command");
    QCOMPARE(codes.size(), samples);
    qint64 sum = 0;
    for (int code : codes)
        sum += code;
    // C++ division truncates toward zero: -641 / 2 is -320.
    int expected = int(sum / samples);
    if (expected < 0)
        expected += 0x10000;
    QCOMPARE(target->value(), expected);
    QCOMPARE(other->value(), 0x123);
}

void TestCoefficientCalculatorSampling::failedReadTakesNoAverage()
{
    calc->setCommand(kReadVin);
    calc->spinBox_numSamples->setValue(5);
    calc->hexSpinBox_avgSampleCode1->setValue(0x321);
    QVERIFY(sim.inject("nack_cmd addr=0x40 cmd=0x88 count=1"));

    ModalAnswerer answerer;
    StderrCapture err;
    QTest::mouseClick(calc->pushButton_collectSamples1, Qt::LeftButton);
    const QString printed = QString::fromStdString(err.text());
    QCOMPARE(answerer.titles, QStringList{"Warning"});
    QVERIFY2(printed.contains("0x88"), qPrintable(printed));
    QCOMPARE(calc->hexSpinBox_avgSampleCode1->value(), 0x321);

    // Once the bus answers again, sampling works as before.
    QVERIFY(sim.clearLog());
    QTest::mouseClick(calc->pushButton_collectSamples1, Qt::LeftButton);
    QList<int> codes;
    QVERIFY(answeredCodes(kReadVin, false, &codes));
    QCOMPARE(codes.size(), 5);
    QVERIFY(calc->hexSpinBox_avgSampleCode1->value() != 0x321);
}

// Without a page's link the press is still one pass: the adapter that fails it (here its server
// closes the connection) costs it one transfer, and the event log hears once what happened and
// what the press did not get.
void TestCoefficientCalculatorSampling::silentAdapterIsNamedOnce()
{
    calc->setCommand(kReadVin);
    calc->spinBox_numSamples->setValue(5);
    calc->hexSpinBox_avgSampleCode1->setValue(0x321);
    QVERIFY(sim.inject("close addr=0x40 count=1 value=0"));

    ModalAnswerer answerer;
    StderrCapture err;
    std::ostringstream told;
    std::streambuf *const console = std::cout.rdbuf(told.rdbuf());
    QTest::mouseClick(calc->pushButton_collectSamples1, Qt::LeftButton);
    std::cout.rdbuf(console);
    err.text();

    // Told as it happened: the server closed the connection, it did not fall silent.
    const QString lines = QString::fromStdString(told.str());
    QCOMPARE(lines.count(QStringLiteral("! The host adapter")), 1);
    QCOMPARE(lines.count(QStringLiteral("does not answer")), 0);
    QVERIFY2(lines.contains(QStringLiteral("! The host adapter virtual-%1 lost its connection, which its server "
                                           "closed: the samples could not be read.")
                                .arg(kPort)),
             qPrintable(lines));
    QVERIFY(sim.transactionsTo(kAddress).size() <= 1);
    QCOMPARE(calc->hexSpinBox_avgSampleCode1->value(), 0x321);
}

void TestCoefficientCalculatorSampling::onlyTheButtonsSample()
{
    calc->setCommand(kReadVin);
    calc->collectSamples();  // not from a Collect Samples button
    QCOMPARE(sim.transactions().size(), size_t(0));
    QCOMPARE(calc->hexSpinBox_avgSampleCode1->text(), QStringLiteral("-----"));
    QCOMPARE(calc->hexSpinBox_avgSampleCode2->text(), QStringLiteral("-----"));
}

void TestCoefficientCalculatorSampling::sampledPointsFit()
{
    // Without noise the chip's temperature codes are exact: 16 per degree, so -20 and 30 degrees
    // fit the chip's own READ_TEMPERATURE_1 scale, the first point through its negative code.
    QVERIFY(sim.setOperatingPoint(kAddress, "noise=0 temp=-20"));
    calc->setCommand(kReadTemperature);
    calc->doubleSpinBox_measuredValue1->setValue(-20.0);
    QTest::mouseClick(calc->pushButton_collectSamples1, Qt::LeftButton);
    QVERIFY(sim.setOperatingPoint(kAddress, "noise=0 temp=30"));
    calc->doubleSpinBox_measuredValue2->setValue(30.0);
    QTest::mouseClick(calc->pushButton_collectSamples2, Qt::LeftButton);
    QCOMPARE(calc->hexSpinBox_avgSampleCode1->value(), 0x10000 - 320);
    QCOMPARE(calc->hexSpinBox_avgSampleCode2->value(), 480);

    ModalAnswerer answerer;
    QTest::mouseClick(calc->pushButton_Calculate, Qt::LeftButton);
    QCOMPARE(answerer.texts, QStringList());
    QCOMPARE(calc->spinBox_mCalculated->value(), 16000);
    QCOMPARE(calc->spinBox_bCalculated->value(), 0);
    QCOMPARE(calc->spinBox_RCalculated->value(), -3);
}

// Row 1 sampled at 2 V, the input moved to 6 V, "6" typed into a measured value box and Return
// (or the keypad's Enter) pressed, as a user ends a number: the box takes the number and that is
// all. No button of the shown wizard is a default one, so the key samples neither row anew
// (row 1 would otherwise hold the 6 V code beside its measured 2) and writes nothing.
void TestCoefficientCalculatorSampling::returnTakesTheNumberOnly_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("row 2, Return") << 2 << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("row 2, keypad Enter") << 2 << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("row 1, Return") << 1 << int(Qt::Key_Return) << int(Qt::NoModifier);
}

void TestCoefficientCalculatorSampling::returnTakesTheNumberOnly()
{
    QFETCH(int, row);
    QFETCH(int, key);
    QFETCH(int, modifiers);

    QVERIFY(sim.setOperatingPoint(kAddress, "noise=0 vin=2"));
    calc->setCommand(kReadVin);
    calc->show();
    QApplication::setActiveWindow(calc);
    QVERIFY(QTest::qWaitForWindowExposed(calc));

    calc->doubleSpinBox_measuredValue1->setValue(2.0);
    QTest::mouseClick(calc->pushButton_collectSamples1, Qt::LeftButton);
    const int code1 = calc->hexSpinBox_avgSampleCode1->value();
    QVERIFY(code1 > 0);
    QVERIFY(sim.setOperatingPoint(kAddress, "noise=0 vin=6"));
    QVERIFY(sim.clearLog());

    QDoubleSpinBox *measured = row == 1 ? calc->doubleSpinBox_measuredValue1 : calc->doubleSpinBox_measuredValue2;
    measured->setFocus();
    measured->selectAll();
    ModalAnswerer answerer;
    QTest::keyClicks(measured, QStringLiteral("6"));
    QTest::keyClick(measured, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QApplication::processEvents();

    QCOMPARE(measured->value(), 6.0);
    QCOMPARE(answerer.texts, QStringList());
    // Nothing reached the chip, and neither row's code moved.
    QCOMPARE(sim.transactionsTo(kAddress).size(), size_t(0));
    QCOMPARE(calc->hexSpinBox_avgSampleCode1->value(), code1);
    QCOMPARE(calc->hexSpinBox_avgSampleCode2->text(), QStringLiteral("-----"));
    QVERIFY(calc->isVisible());
    // Nor would Return press a button after the user moved the focus on from the box.
    for (QPushButton *button : calc->findChildren<QPushButton *>()) {
        if (button->window() != calc)
            continue;  // the help box's own
        QVERIFY2(!button->isDefault() && !button->autoDefault(), qPrintable(button->objectName()));
    }
}

QTEST_MAIN(TestCoefficientCalculatorSampling)
#include "tst_coefficient_calculator_sampling.moc"
