// The two-point calibration wizard: the fit itself, and the wizard as its coefficient editor
// builds it, on a bus-less device slot that carries the QP7140 default coefficients.
#include <QtTest>

#include <QtWidgets/QMessageBox>

#include <cmath>

#include "CoefficientCalculator.h"
#include "CoefficientTarget.h"
#include "DetectedDevice.h"
#include "Dialog_coefficient.h"
#include "ModalAnswerer.h"
#include "PMBusLib.h"

namespace {

const quint8 kReadVin = 0x88;         // unsigned codes 0 .. 4095
const quint8 kVinOvWarn = 0x57;       // shares READ_VIN's coefficients
const quint8 kVinUvWarn = 0x58;
const quint8 kReadTemperature = 0x8D; // signed codes -4096 .. 4095

struct Coefficients
{
    int m = 0;
    int b = 0;
    int R = 0;
    bool operator==(const Coefficients &o) const { return m == o.m && b == o.b && R == o.R; }
};

char *toString(const Coefficients &c)
{
    return QTest::toString(QString("m %1 b %2 R %3").arg(c.m).arg(c.b).arg(c.R));
}

Coefficients stored(PMBusDeviceHandle handle, quint8 command)
{
    float realMin, realMax;
    qint16 codeMin, codeMax, b = 0, m = 0;
    qint8 R = 0;
    char name[257], stored[257];
    int status = 0;
    PMBusGetCoeffInfo(&status, handle, command, &realMin, &realMax, &codeMin, &codeMax, &b, &m, &R, 256, name, 256,
                      stored);
    return status == 0 ? Coefficients{m, b, R} : Coefficients{-1, -1, -1};
}

Coefficients calculated(const CoefficientCalculator *calc)
{
    return {calc->spinBox_mCalculated->value(), calc->spinBox_bCalculated->value(),
            calc->spinBox_RCalculated->value()};
}

Coefficients present(const CoefficientCalculator *calc)
{
    return {calc->spinBox_mPresent->value(), calc->spinBox_bPresent->value(), calc->spinBox_RPresent->value()};
}

// Stands in for the coefficient editor: the window the wizard sits in, and a record of what the
// wizard hands back.
class RecordingTarget : public CoefficientTarget
{
public:
    QWidget window;
    bool acceptsRow = true;
    int associatedAnswer = 0;
    QList<QVector<int>> rows;
    QList<QVector<int>> associated;

    QWidget *targetWindow() override { return &window; }
    bool setCoefficientsForCommand(quint8 command, qint16 m, qint16 b, qint8 R) override
    {
        rows.append({command, m, b, R});
        return acceptsRow;
    }
    int applyToAssociatedCommands(quint8 command, qint16 m, qint16 b, qint8 R) override
    {
        associated.append({command, m, b, R});
        return associatedAnswer;
    }
};

bool atNotSet(const QAbstractSpinBox *box)
{
    return box->text() == QLatin1String("-----");
}

}  // namespace

Q_DECLARE_METATYPE(CoefficientCalculator::Fit::Outcome)

class TestCoefficientCalculator : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fit_data();
    void fit();

    void loadCommand();
    void loadCommandWithoutCoefficients();
    void applyWithoutSingleRow_data();
    void applyWithoutSingleRow();
    void noSamplingWithoutBus();
    void calculateRefused_data();
    void calculateRefused();
    void calculateSignedCodes();
    void calculateThenApply();
    void applyBeforeCalculating();
    void userEntries();
    void typedZeroSlopeNeverApplied();
    void changeAgainstZeroOffset_data();
    void changeAgainstZeroOffset();
    void resultsGoWhenTheRecordChanges_data();
    void resultsGoWhenTheRecordChanges();
    void applyToAssociated_data();
    void applyToAssociated();
    void okAppliesAndHides();
    void cancelHidesWithHelp();
    void resultsGoToAnyTarget_data();
    void resultsGoToAnyTarget();

private:
    // Enters the worked example of the two points: 5.0 at code 1105 and 12.0 at code 2650.
    void enterExample();

    PMBusDeviceHandle handle = -1;
    DetectedDevice device;
    Dialog_coefficient *editor = nullptr;
    CoefficientCalculator *calc = nullptr;
};

void TestCoefficientCalculator::init()
{
    handle = PMBusOpenQP7140(nullptr, 2, PMBusHostAdapter_DUMMY, 0, 400000, uint8_t(0x40));
    QVERIFY(handle >= 0);
    device = DetectedDevice();
    device.model = "QP7140";
    device.slaveAddress = 0x40;
    device.PMBusDeviceHandle = handle;
    editor = new Dialog_coefficient(&device, nullptr);
    editor->getCoeffInfoFromHWtoGUI();  // the rows the wizard's results go into
    editor->addAssociatedCommands({kReadVin, kVinOvWarn, kVinUvWarn});
    calc = editor->calculator;
    QVERIFY(calc);
    calc->setCommand(kReadVin);
}

void TestCoefficientCalculator::cleanup()
{
    delete editor;
    editor = nullptr;
    calc = nullptr;
    PMBusClose(nullptr, handle);
    handle = -1;
}

void TestCoefficientCalculator::enterExample()
{
    calc->doubleSpinBox_measuredValue1->setValue(5.0);
    calc->hexSpinBox_avgSampleCode1->setValue(1105);
    calc->doubleSpinBox_measuredValue2->setValue(12.0);
    calc->hexSpinBox_avgSampleCode2->setValue(2650);
}

// ---- The fit ----

void TestCoefficientCalculator::fit_data()
{
    using F = CoefficientCalculator::Fit;
    QTest::addColumn<double>("value1");
    QTest::addColumn<int>("code1");
    QTest::addColumn<double>("value2");
    QTest::addColumn<int>("code2");
    QTest::addColumn<F::Outcome>("outcome");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("R");

    // lsb 7/1545 = 0.0045307, m 220.714, b 1.4285: two steps up.
    QTest::newRow("worked example") << 5.0 << 1105 << 12.0 << 2650 << F::Ok << 22071 << 143 << -2;
    // b is taken at the first point; it differs in its fifth digit only.
    QTest::newRow("points swapped") << 12.0 << 2650 << 5.0 << 1105 << F::Ok << 22071 << 143 << -2;
    QTest::newRow("signed codes") << -5.0 << -80 << 25.0 << 400 << F::Ok << 16000 << 0 << -3;
    // m 10^6 codes per unit: two steps down.
    QTest::newRow("steep, scaled down") << 0.0 << 0 << 0.001 << 1000 << F::Ok << 10000 << 0 << 2;
    QTest::newRow("offset below zero") << 10.0 << 0 << 20.0 << 1000 << F::Ok << 1000 << -10000 << -1;
    QTest::newRow("codes exactly 100 apart") << 0.0 << 0 << 1.0 << 100 << F::Ok << 10000 << 0 << -2;
    // b -3276.9 would step up to -32769, past 16 bits: the step is taken back.
    QTest::newRow("b just under the last step") << 32.769 << 0 << 42.769 << 1000 << F::Ok << 100 << -3277 << 0;
    // m 3276.9 likewise would become 32769.
    QTest::newRow("m just under the last step") << 0.0 << 0 << 1000.0 / 3276.9 << 1000 << F::Ok << 3277 << 0 << 0;

    QTest::newRow("codes 99 apart") << 0.0 << 0 << 1.0 << 99 << F::CodesTooClose << 0 << 0 << 0;
    QTest::newRow("codes 99 apart, falling") << 0.0 << 199 << 1.0 << 100 << F::CodesTooClose << 0 << 0 << 0;
    QTest::newRow("value falls as code rises") << 12.0 << 1105 << 5.0 << 2650 << F::NegativeLsb << 0 << 0 << 0;
    QTest::newRow("equal values") << 5.0 << 1105 << 5.0 << 2650 << F::NoSlope << 0 << 0 << 0;
    QTest::newRow("value not a number") << qQNaN() << 1105 << 12.0 << 2650 << F::NoSlope << 0 << 0 << 0;
    QTest::newRow("value infinite") << 5.0 << 1105 << qInf() << 2650 << F::NoSlope << 0 << 0 << 0;
    // m 0.33 codes per unit with an offset of 32768 codes: m would round to 0 at any R
    // that keeps b within 16 bits.
    QTest::newRow("no 16-bit fit") << -100000.0 << 0 << 99999.0 << 65535 << F::OutOfRange << 0 << 0 << 0;
}

void TestCoefficientCalculator::fit()
{
    QFETCH(double, value1);
    QFETCH(int, code1);
    QFETCH(double, value2);
    QFETCH(int, code2);
    QFETCH(CoefficientCalculator::Fit::Outcome, outcome);

    const CoefficientCalculator::Fit fit = CoefficientCalculator::fitTwoPoints(value1, code1, value2, code2);
    QCOMPARE(fit.outcome, outcome);
    if (outcome != CoefficientCalculator::Fit::Ok)
        return;
    QFETCH(int, m);
    QFETCH(int, b);
    QFETCH(int, R);
    QCOMPARE(fit.m, m);
    QCOMPARE(fit.b, b);
    QCOMPARE(fit.R, R);

    // Whatever the numbers, the line must run through both points: code = (m * value + b) * 10^R,
    // off by no more than the rounding of m and b to integers.
    const double scale = std::pow(10.0, fit.R);
    for (auto point : {std::make_pair(value1, code1), std::make_pair(value2, code2)}) {
        const double code = (fit.m * point.first + fit.b) * scale;
        const double slack = (0.5 * std::fabs(point.first) + 0.5) * scale + 1e-6;
        QVERIFY2(std::fabs(code - point.second) <= slack,
                 qPrintable(QString("code %1 for %2, expected %3").arg(code).arg(point.first).arg(point.second)));
    }
}

// ---- Loading a command ----

void TestCoefficientCalculator::loadCommand()
{
    // Leave a calculation and user entries behind, then load another command.
    calc->checkBox_editable->setChecked(true);
    enterExample();
    calc->calculate();
    calc->apply();
    QVERIFY(calc->pushButton_ApplyAssociated->isEnabled());

    calc->setCommand(kReadTemperature);
    QCOMPARE(calc->label_commandInfo->text(), QString("READ_TEMPERATURE_1 (8Dh)"));
    // 8191 codes over 511.9375 degrees: 16 codes per degree.
    QCOMPARE(present(calc), (Coefficients{16000, 0, -3}));
    QCOMPARE(calc->doubleSpinBox_lsbPresent->value(), 0.0625);
    QCOMPARE(calc->doubleSpinBox_offsetPresent->value(), 0.0);
    QVERIFY(atNotSet(calc->doubleSpinBox_measuredValue1));
    QVERIFY(atNotSet(calc->doubleSpinBox_measuredValue2));
    // No samples collected: no code, where a 0 would pass for one the register gave.
    QVERIFY(atNotSet(calc->hexSpinBox_avgSampleCode1));
    QVERIFY(atNotSet(calc->hexSpinBox_avgSampleCode2));
    for (QAbstractSpinBox *box : {static_cast<QAbstractSpinBox *>(calc->spinBox_mCalculated),
                                  static_cast<QAbstractSpinBox *>(calc->spinBox_bCalculated),
                                  static_cast<QAbstractSpinBox *>(calc->spinBox_RCalculated),
                                  static_cast<QAbstractSpinBox *>(calc->doubleSpinBox_lsbCalculated),
                                  static_cast<QAbstractSpinBox *>(calc->doubleSpinBox_offsetCalculated),
                                  static_cast<QAbstractSpinBox *>(calc->doubleSpinBox_lsbChange),
                                  static_cast<QAbstractSpinBox *>(calc->doubleSpinBox_offsetChange)})
        QVERIFY2(atNotSet(box), qPrintable(box->objectName()));
    QVERIFY(!calc->pushButton_ApplyAssociated->isEnabled());

    // Back on READ_VIN, the present row is what the library now holds: the applied fit.
    calc->setCommand(kReadVin);
    QCOMPARE(calc->label_commandInfo->text(), QString("READ_VIN (88h)"));
    QCOMPARE(present(calc), (Coefficients{22071, 143, -2}));
    QCOMPARE(calc->doubleSpinBox_lsbPresent->value(), 0.0045);
    QCOMPARE(calc->doubleSpinBox_offsetPresent->value(), 0.006);
}

void TestCoefficientCalculator::loadCommandWithoutCoefficients()
{
    // As loaded in init: 4095 codes over 0.0634 .. 18.696733 V, 219.77 codes per volt, fitted
    // by the library at R = -2.
    QCOMPARE(present(calc), (Coefficients{21977, -1393, -2}));
    QCOMPARE(calc->doubleSpinBox_lsbPresent->value(), 0.0046);
    QCOMPARE(calc->doubleSpinBox_offsetPresent->value(), -0.063);

    // The slot holds nothing for command 0x01: the wizard keeps showing READ_VIN and the
    // library prints nothing (the wizard asks with a status).
    const Coefficients before = present(calc);
    calc->setCommand(0x01);
    QCOMPARE(calc->label_commandInfo->text(), QString("READ_VIN (88h)"));
    QCOMPARE(present(calc), before);

    // The command did change: an apply now goes to 0x01, which has no row, so READ_VIN's
    // coefficients stay as they are, and the wizard says so instead of showing them as present.
    calc->checkBox_editable->setChecked(true);
    enterExample();
    calc->calculate();
    ModalAnswerer answerer;
    calc->apply();
    QCOMPARE(answerer.titles, QStringList{"Warning"});
    QCOMPARE(stored(handle, kReadVin), before);
    QCOMPARE(present(calc), before);
}

void TestCoefficientCalculator::applyWithoutSingleRow_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<bool>("applied");

    const QByteArray vin = ", READ_VIN, READ_VIN, 0, 10, 0, 4095, 0, 4095, -1\n";
    QTest::newRow("row as the editor writes it") << QByteArray("0x88") + vin << true;
    // The editor looks for the text "0x88" and finds it nowhere, or twice.
    QTest::newRow("code without 0x") << QByteArray("88") + vin << false;
    QTest::newRow("code in capitals") << QByteArray("0X88") + vin << false;
    QTest::newRow("command twice") << QByteArray("0x88") + vin + "0x88" + vin << false;
}

// Apply and OK must not show coefficients as present that never reached the table's row or
// the library.
void TestCoefficientCalculator::applyWithoutSingleRow()
{
    QFETCH(QByteArray, lines);
    QFETCH(bool, applied);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("table.txt");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(lines);
    }
    {
        // The file names none of the chip's other commands: the editor says they are kept.
        ModalAnswerer kept(QStringLiteral("Close"));
        editor->readCoeffFile(path);
        QCOMPARE(kept.titles, QStringList{"Warning"});
    }
    calc->setCommand(kReadVin);
    // 0 .. 10 V over 4095 codes, as the file's range gives it.
    const Coefficients loaded{4095, 0, -1};
    QCOMPARE(present(calc), loaded);
    QCOMPARE(stored(handle, kReadVin), loaded);

    calc->show();
    enterExample();
    calc->calculate();
    ModalAnswerer answerer;
    QTest::mouseClick(calc->pushButton_OK, Qt::LeftButton);
    QVERIFY(!calc->isVisible());

    const Coefficients expected = applied ? Coefficients{22071, 143, -2} : loaded;
    QCOMPARE(answerer.titles, applied ? QStringList() : QStringList{"Warning"});
    if (!applied)
        QCOMPARE(answerer.texts, QStringList{"The Coefficient Editor has no single row for command 88h; the "
                                             "coefficients were not applied."});
    QCOMPARE(stored(handle, kReadVin), expected);
    QCOMPARE(present(calc), expected);
}

void TestCoefficientCalculator::noSamplingWithoutBus()
{
    // The design tool's slot has no bus: even a telemetry command offers no sampling.
    editor->setTelemetryCommands({kReadVin});
    calc->setCommand(kReadVin);
    QVERIFY(!calc->pushButton_collectSamples1->isVisibleTo(calc));
    QVERIFY(!calc->pushButton_collectSamples2->isVisibleTo(calc));
    QVERIFY(!calc->label_numSamples->isVisibleTo(calc));
    QVERIFY(!calc->spinBox_numSamples->isVisibleTo(calc));
    QVERIFY(calc->pushButton_Calculate->isVisibleTo(calc));
}

// ---- Calculating ----

void TestCoefficientCalculator::calculateRefused_data()
{
    const double notSet = -100000.0;
    QTest::addColumn<double>("value1");
    QTest::addColumn<int>("code1");
    QTest::addColumn<double>("value2");
    QTest::addColumn<int>("code2");
    QTest::addColumn<QString>("warning");

    QTest::newRow("codes 99 apart") << 5.0 << 1105 << 12.0 << 1204 << "Codes must be at least 100 apart.";
    QTest::newRow("codes 99 apart, values unset") << notSet << 1105 << notSet << 1006
                                                  << "Codes must be at least 100 apart.";
    QTest::newRow("value 1 unset") << notSet << 1105 << 12.0 << 2650 << "Measured values required to calculate.";
    QTest::newRow("value 2 unset") << 5.0 << 1105 << notSet << 2650 << "Measured values required to calculate.";
    QTest::newRow("code 1 not collected") << 5.0 << -1 << 12.0 << 2650 << "Average sample codes required to calculate.";
    QTest::newRow("code 2 not collected") << 5.0 << 1105 << 12.0 << -1 << "Average sample codes required to calculate.";
    QTest::newRow("falling") << 12.0 << 1105 << 5.0 << 2650 << "Calculated LSB < 0.";
    QTest::newRow("equal values") << 5.0 << 1105 << 5.0 << 2650 << "Measured values must differ.";
    QTest::newRow("no 16-bit fit") << -99999.0 << 0 << 99999.0 << 0xFFFF
                                   << "No m, b and R within 16 bits fit these points.";
}

void TestCoefficientCalculator::calculateRefused()
{
    QFETCH(double, value1);
    QFETCH(int, code1);
    QFETCH(double, value2);
    QFETCH(int, code2);
    QFETCH(QString, warning);

    // A result from before belongs to other points: a refused calculation clears it, and Apply
    // then has nothing to apply, to the command or to its group.
    enterExample();
    calc->calculate();
    QCOMPARE(calculated(calc), (Coefficients{22071, 143, -2}));
    calc->apply();
    QVERIFY(calc->pushButton_ApplyAssociated->isEnabled());
    const Coefficients applied = stored(handle, kReadVin);

    calc->doubleSpinBox_measuredValue1->setValue(value1);
    calc->hexSpinBox_avgSampleCode1->setValue(code1);
    calc->doubleSpinBox_measuredValue2->setValue(value2);
    calc->hexSpinBox_avgSampleCode2->setValue(code2);
    ModalAnswerer answerer;
    calc->calculate();
    QCOMPARE(answerer.titles, QStringList{"Warning"});
    QCOMPARE(answerer.texts, QStringList{warning});
    QCOMPARE(calculated(calc), (Coefficients{-32769, -32769, -129}));
    QVERIFY(atNotSet(calc->doubleSpinBox_lsbCalculated));
    QVERIFY(!calc->pushButton_ApplyAssociated->isEnabled());
    QCOMPARE(present(calc), (Coefficients{22071, 143, -2}));

    QSignalSpy updated(editor, SIGNAL(updated()));
    calc->apply();
    calc->applyAssociatedCommands();
    QCOMPARE(updated.count(), 0);
    QCOMPARE(stored(handle, kReadVin), applied);
    QCOMPARE(stored(handle, kVinOvWarn), (Coefficients{21977, -1393, -2}));
    QCOMPARE(answerer.titles, QStringList{"Warning"});
}

void TestCoefficientCalculator::calculateSignedCodes()
{
    // READ_TEMPERATURE_1 tops out at 4095: FFB0 stands for -80, 0190 is 400.
    calc->setCommand(kReadTemperature);
    calc->doubleSpinBox_measuredValue1->setValue(-5.0);
    calc->hexSpinBox_avgSampleCode1->setValue(0xFFB0);
    calc->doubleSpinBox_measuredValue2->setValue(25.0);
    calc->hexSpinBox_avgSampleCode2->setValue(0x0190);
    ModalAnswerer answerer;
    calc->calculate();
    QCOMPARE(answerer.texts, QStringList());
    QCOMPARE(calculated(calc), (Coefficients{16000, 0, -3}));
    QCOMPARE(calc->doubleSpinBox_lsbCalculated->value(), 0.0625);
    QCOMPARE(calc->doubleSpinBox_offsetCalculated->value(), 0.0);

    // The same box codes on an unsigned command are 65456 and 400: the value falls as the
    // code rises.
    calc->setCommand(kReadVin);
    calc->doubleSpinBox_measuredValue1->setValue(-5.0);
    calc->hexSpinBox_avgSampleCode1->setValue(0xFFB0);
    calc->doubleSpinBox_measuredValue2->setValue(25.0);
    calc->hexSpinBox_avgSampleCode2->setValue(0x0190);
    calc->calculate();
    QCOMPARE(answerer.texts, QStringList{"Calculated LSB < 0."});
}

void TestCoefficientCalculator::calculateThenApply()
{
    QSignalSpy updated(editor, SIGNAL(updated()));
    enterExample();
    calc->checkBox_editable->setChecked(true);
    calc->calculate();
    QCOMPARE(calculated(calc), (Coefficients{22071, 143, -2}));
    QCOMPARE(calc->doubleSpinBox_lsbCalculated->value(), 0.0045);   // 0.0045308
    QCOMPARE(calc->doubleSpinBox_offsetCalculated->value(), 0.006); // 0.006479
    // Against the exact present line (LSB 0.0045502, offset -0.063384), not its rounded read-out.
    QCOMPARE(calc->doubleSpinBox_lsbChange->value(), -0.426);
    QCOMPARE(calc->doubleSpinBox_offsetChange->value(), -110.222);
    // Calculating is no apply.
    QCOMPARE(present(calc), (Coefficients{21977, -1393, -2}));
    QCOMPARE(stored(handle, kReadVin), (Coefficients{21977, -1393, -2}));
    QCOMPARE(updated.count(), 0);

    // A second calculation replaces the first.
    calc->doubleSpinBox_measuredValue2->setValue(10.0);
    calc->calculate();
    QVERIFY(!(calculated(calc) == (Coefficients{22071, 143, -2})));
    calc->doubleSpinBox_measuredValue2->setValue(12.0);
    calc->calculate();

    QTest::mouseClick(calc->pushButton_Apply, Qt::LeftButton);
    QCOMPARE(stored(handle, kReadVin), (Coefficients{22071, 143, -2}));
    QVERIFY(updated.count() > 0);
    QCOMPARE(present(calc), (Coefficients{22071, 143, -2}));
    QCOMPARE(calc->doubleSpinBox_lsbPresent->value(), 0.0045);
    QCOMPARE(calc->doubleSpinBox_offsetPresent->value(), 0.006);
    QVERIFY(atNotSet(calc->doubleSpinBox_lsbChange));
    QVERIFY(atNotSet(calc->doubleSpinBox_offsetChange));
    QVERIFY(calc->pushButton_ApplyAssociated->isEnabled());
    // Its associated commands are not touched by Apply.
    QCOMPARE(stored(handle, kVinOvWarn), (Coefficients{21977, -1393, -2}));
}

void TestCoefficientCalculator::applyBeforeCalculating()
{
    QSignalSpy updated(editor, SIGNAL(updated()));
    QTest::mouseClick(calc->pushButton_Apply, Qt::LeftButton);
    QCOMPARE(updated.count(), 0);
    QCOMPARE(stored(handle, kReadVin), (Coefficients{21977, -1393, -2}));
    QCOMPARE(present(calc), (Coefficients{21977, -1393, -2}));
    // No calculation, nothing for the group either: the present coefficients are no result.
    QVERIFY(!calc->pushButton_ApplyAssociated->isEnabled());
}

void TestCoefficientCalculator::userEntries()
{
    QList<QAbstractSpinBox *> editable{calc->hexSpinBox_avgSampleCode1, calc->hexSpinBox_avgSampleCode2,
                                       calc->spinBox_mCalculated, calc->spinBox_bCalculated,
                                       calc->spinBox_RCalculated};
    for (bool allow : {false, true, false}) {
        calc->checkBox_editable->setChecked(allow);
        for (QAbstractSpinBox *box : editable) {
            QCOMPARE(box->isReadOnly(), !allow);
            QCOMPARE(box->keyboardTracking(), allow);
            QCOMPARE(box->buttonSymbols(), allow ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons);
        }
        QCOMPARE(calc->label_percentChange->isVisibleTo(calc), allow);
        QCOMPARE(calc->doubleSpinBox_lsbChange->isVisibleTo(calc), allow);
        QCOMPARE(calc->doubleSpinBox_offsetChange->isVisibleTo(calc), allow);
        QVERIFY(calc->spinBox_mPresent->isReadOnly());
    }

    // Typed coefficients: the LSB follows every keystroke once m, b and R all hold values.
    calc->checkBox_editable->setChecked(true);
    calc->show();
    calc->spinBox_bCalculated->setValue(0);
    calc->spinBox_RCalculated->setValue(-2);
    QVERIFY(atNotSet(calc->doubleSpinBox_lsbCalculated));
    calc->spinBox_mCalculated->selectAll();
    QTest::keyClicks(calc->spinBox_mCalculated, "2");
    QCOMPARE(calc->doubleSpinBox_lsbCalculated->value(), 50.0);
    QTest::keyClicks(calc->spinBox_mCalculated, "0");
    QCOMPARE(calc->doubleSpinBox_lsbCalculated->value(), 5.0);
    QTest::keyClicks(calc->spinBox_mCalculated, "000");
    QCOMPARE(calc->spinBox_mCalculated->value(), 20000);
    QCOMPARE(calc->doubleSpinBox_lsbCalculated->value(), 0.005);
    calc->hide();
}

void TestCoefficientCalculator::typedZeroSlopeNeverApplied()
{
    QSignalSpy updated(editor, SIGNAL(updated()));
    calc->checkBox_editable->setChecked(true);
    calc->spinBox_mCalculated->setValue(0);
    calc->spinBox_bCalculated->setValue(100);
    calc->spinBox_RCalculated->setValue(0);
    // No line: no LSB, offset or change instead of infinities.
    QVERIFY(atNotSet(calc->doubleSpinBox_lsbCalculated));
    QVERIFY(atNotSet(calc->doubleSpinBox_offsetCalculated));
    QVERIFY(atNotSet(calc->doubleSpinBox_lsbChange));

    ModalAnswerer answerer;
    QTest::mouseClick(calc->pushButton_Apply, Qt::LeftButton);
    QCOMPARE(answerer.titles, QStringList{"Warning"});
    QCOMPARE(updated.count(), 0);
    QCOMPARE(stored(handle, kReadVin), (Coefficients{21977, -1393, -2}));
    QCOMPARE(present(calc), (Coefficients{21977, -1393, -2}));
    QVERIFY(!calc->pushButton_ApplyAssociated->isEnabled());
}

void TestCoefficientCalculator::changeAgainstZeroOffset_data()
{
    QTest::addColumn<int>("b");
    QTest::addColumn<double>("offsetChange");

    // READ_TEMPERATURE_1's present offset is 0.
    QTest::newRow("offset now non-zero") << 160 << 100.0;
    QTest::newRow("offset still zero") << 0 << 0.0;
    QTest::newRow("offset now negative") << -160 << 100.0;
}

void TestCoefficientCalculator::changeAgainstZeroOffset()
{
    QFETCH(int, b);
    QFETCH(double, offsetChange);

    calc->setCommand(kReadTemperature);
    calc->checkBox_editable->setChecked(true);
    calc->spinBox_mCalculated->setValue(8000);
    calc->spinBox_bCalculated->setValue(b);
    calc->spinBox_RCalculated->setValue(-3);
    QCOMPARE(calc->doubleSpinBox_lsbChange->value(), 100.0);  // 0.125 against 0.0625
    QCOMPARE(calc->doubleSpinBox_offsetChange->value(), offsetChange);
}

// Results worked out for a record belong to it: when the record is replaced under the wizard
// (Default Values refills the editor, an edit, a file), they are cleared, the present row shows
// the new record, and neither Apply nor "Apply to Associated Commands" carries the old
// calibration anywhere. Another command's record leaves them alone.
void TestCoefficientCalculator::resultsGoWhenTheRecordChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("the editor refilled with new records") << "refill" << true;
    QTest::newRow("the command's row edited") << "edit" << true;
    QTest::newRow("a file loaded") << "file" << true;
    QTest::newRow("another command's row edited") << "other" << false;
}

void TestCoefficientCalculator::resultsGoWhenTheRecordChanges()
{
    QFETCH(QString, change);
    QFETCH(bool, cleared);

    enterExample();
    calc->calculate();
    calc->apply();
    const Coefficients calibrated{22071, 143, -2};
    QCOMPARE(stored(handle, kReadVin), calibrated);
    QVERIFY(calc->pushButton_ApplyAssociated->isEnabled());

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (change == "refill") {
        // What Default Values does on a page: new records, then the editor filled from them.
        PMBusSetCoeffInfo(nullptr, handle, kReadVin, 0.0f, 10.0f, 0, 4095, "READ_VIN");
        editor->getCoeffInfoFromHWtoGUI();
    } else if (change == "edit" || change == "other") {
        const QString code = change == "edit" ? "0x88" : "0x8d";
        for (int row = 0; row < editor->tableCoefficient->rowCount(); ++row)
            if (editor->tableCoefficient->item(row, 0)->text() == code)
                editor->tableCoefficient->item(row, 4)->setText("10");
    } else {
        const QString path = dir.filePath("vin.txt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("0x88, READ_VIN, READ_VIN, 0, 10, 0, 4095, 0, 4095, -1\n");
        file.close();
        ModalAnswerer kept(QStringLiteral("Close"));  // the commands the file leaves out
        editor->readCoeffFile(path);
    }
    const Coefficients now = stored(handle, kReadVin);
    QCOMPARE(now == calibrated, !cleared);

    QCOMPARE(calc->pushButton_ApplyAssociated->isEnabled(), !cleared);
    QCOMPARE(present(calc), cleared ? now : calibrated);
    QCOMPARE(calculated(calc), cleared ? (Coefficients{-32769, -32769, -129}) : calibrated);

    ModalAnswerer answerer(QStringLiteral("OK"));
    calc->apply();
    calc->applyAssociatedCommands();
    QTest::qWait(20);
    QCOMPARE(stored(handle, kReadVin), now);
    if (cleared) {
        QCOMPARE(answerer.titles, QStringList());
        QCOMPARE(stored(handle, kVinOvWarn), (Coefficients{21977, -1393, -2}));
    } else {
        QCOMPARE(answerer.titles, QStringList{"Associated Commands"});
        QCOMPARE(stored(handle, kVinOvWarn), calibrated);
    }
}

void TestCoefficientCalculator::applyToAssociated_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("applied");

    QTest::newRow("OK") << "OK" << true;
    QTest::newRow("Cancel") << "Cancel" << false;
}

void TestCoefficientCalculator::applyToAssociated()
{
    QFETCH(QString, answer);
    QFETCH(bool, applied);

    enterExample();
    calc->calculate();
    calc->apply();
    QVERIFY(calc->pushButton_ApplyAssociated->isEnabled());

    ModalAnswerer answerer(answer);
    QTest::mouseClick(calc->pushButton_ApplyAssociated, Qt::LeftButton);
    QCOMPARE(answerer.titles, QStringList{"Associated Commands"});
    const Coefficients expected = applied ? Coefficients{22071, 143, -2} : Coefficients{21977, -1393, -2};
    QCOMPARE(stored(handle, kVinOvWarn), expected);
    QCOMPARE(stored(handle, kVinUvWarn), expected);
    // Done once it went through; offered again after a refusal.
    QCOMPARE(calc->pushButton_ApplyAssociated->isEnabled(), !applied);
}

void TestCoefficientCalculator::okAppliesAndHides()
{
    QPointer<CoefficientCalculator> guard(calc);
    calc->show();
    QVERIFY(QTest::qWaitForWindowExposed(calc));
    enterExample();
    calc->calculate();
    QTest::mouseClick(calc->pushButton_OK, Qt::LeftButton);
    QVERIFY(guard);  // hidden, not destroyed
    QVERIFY(!calc->isVisible());
    QCOMPARE(stored(handle, kReadVin), (Coefficients{22071, 143, -2}));
}

void TestCoefficientCalculator::cancelHidesWithHelp()
{
    calc->show();
    QVERIFY(QTest::qWaitForWindowExposed(calc));
    QTest::mouseClick(calc->pushButton_Help, Qt::LeftButton);
    QMessageBox *help = calc->findChild<QMessageBox *>();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QCOMPARE(help->windowTitle(), QString("Coefficient Calculator Help"));
    QCOMPARE(help->windowModality(), Qt::NonModal);

    enterExample();
    calc->calculate();
    QTest::mouseClick(calc->pushButton_Cancel, Qt::LeftButton);
    QVERIFY(!calc->isVisible());
    QVERIFY(!help->isVisible());
    QCOMPARE(stored(handle, kReadVin), (Coefficients{21977, -1393, -2}));
}

// ---- The wizard against the narrow editor interface alone ----

void TestCoefficientCalculator::resultsGoToAnyTarget_data()
{
    QTest::addColumn<bool>("acceptsRow");
    QTest::addColumn<int>("associatedAnswer");

    QTest::newRow("row taken, group applied") << true << 0;
    QTest::newRow("row taken, group refused") << true << 1;
    QTest::newRow("no row") << false << 0;
}

void TestCoefficientCalculator::resultsGoToAnyTarget()
{
    QFETCH(bool, acceptsRow);
    QFETCH(int, associatedAnswer);

    RecordingTarget target;
    target.acceptsRow = acceptsRow;
    target.associatedAnswer = associatedAnswer;
    // Owned by the target's window, like the editor's own wizard.
    auto *wizard = new CoefficientCalculator(handle, &target);
    QCOMPARE(wizard->parentWidget(), &target.window);
    wizard->setCommand(kReadVin);
    const Coefficients before{21977, -1393, -2};
    QCOMPARE(present(wizard), before);

    wizard->doubleSpinBox_measuredValue1->setValue(5.0);
    wizard->hexSpinBox_avgSampleCode1->setValue(1105);
    wizard->doubleSpinBox_measuredValue2->setValue(12.0);
    wizard->hexSpinBox_avgSampleCode2->setValue(2650);
    wizard->calculate();
    {
        ModalAnswerer answerer;
        wizard->apply();
        QCOMPARE(answerer.titles, acceptsRow ? QStringList() : QStringList{"Warning"});
    }
    QCOMPARE(target.rows, (QList<QVector<int>>{{kReadVin, 22071, 143, -2}}));
    // The wizard only shows as present what the target took; it never stores on its own.
    const Coefficients shown = acceptsRow ? Coefficients{22071, 143, -2} : before;
    QCOMPARE(present(wizard), shown);
    QCOMPARE(stored(handle, kReadVin), before);

    // The group gets the applied coefficients; the button stays offered until they went through.
    // A result that reached no row is none to hand on.
    QCOMPARE(wizard->pushButton_ApplyAssociated->isEnabled(), acceptsRow);
    wizard->applyAssociatedCommands();
    QCOMPARE(target.associated,
             acceptsRow ? (QList<QVector<int>>{{kReadVin, shown.m, shown.b, shown.R}}) : QList<QVector<int>>());
    QCOMPARE(wizard->pushButton_ApplyAssociated->isEnabled(), acceptsRow && associatedAnswer != 0);
}

QTEST_MAIN(TestCoefficientCalculator)
#include "tst_coefficient_calculator.moc"
