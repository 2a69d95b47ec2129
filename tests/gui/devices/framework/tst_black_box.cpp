// The black box on the page of every chip, placed on its simulated chip: the printout writes the
// word as the chip's page writes it, names the bits that page names and labels the second value
// as the chip records it, with the values the chip latched and nothing written to the chip; a read
// that fails prints no record and is told once, and the record that comes through again is
// printed; the register page's two black-box boxes show the same record from one read, grey out
// when it fails, and a value without coefficients greys its own read-out.
#include "AllChipsBench.h"
#include "BlackBoxBitLines.h"
#include "StderrCapture.h"
#include "groupBoxBBTelemetry.h"
#include "groupBoxDiagnosticWord.h"
#include "hvn_1st_gen_common.h"
#include "hvn_1st_gen_hotSwap.h"
#include "hvn_2nd_gen_common.h"
#include "monitor/QP7310StackedWidget.h"
#include "monitor/QP7320StackedWidget.h"
#include "sim_launcher.h"

#include <PMBusLib.h>

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QRegularExpression>
#include <QSpinBox>
#include <QtTest>

#include <cmath>

namespace {

const int simPort = 126;

using pagetest::CoutCapture;

std::string hex(int address)
{
    return "0x" + QString::number(address, 16).toStdString();
}

const QString recordStart = QStringLiteral(" ----- Black Box Read Section starts ----- ");
const QString recordEnd = QStringLiteral(" ----- Black Box Read Section ends -----");

using blackboxtest::bitLines;

// The record as the bus library hands it over, read apart from the page. The QP7310 records its
// auxiliary voltage as the second value, which only READ_VAUX's coefficients convert.
struct Latched
{
    uint16_t word = 0;
    float values[5] = {NAN, NAN, NAN, NAN, NAN};
};

bool readLatched(PMBusDeviceHandle handle, const QString &model, Latched *latched)
{
    const auto read = model == QLatin1String("QP7310") ? PMBusGetMfrScaled_BLACK_BOX_READ
                                                       : PMBusGetQP7140_BLACK_BOX_READ;
    int writeStatus = 0, readStatus = 0;
    float *v = latched->values;
    read(&writeStatus, &readStatus, handle, &latched->word, &v[0], &v[1], &v[2], &v[3], &v[4]);
    return writeStatus == 0 && readStatus == 0;
}

bool isNumber(float value)
{
    return std::isfinite(value) && value != 2147483648.0f;
}

// The reads and writes a chip saw: its read commands, and every command that wrote more than its
// command byte.
struct Traffic
{
    QList<int> reads;
    int writes = 0;
};

Traffic trafficOf(const std::vector<hvnsim::Transaction> &log, int address)
{
    Traffic traffic;
    for (const hvnsim::Transaction &t : log) {
        if (t.address != address || t.written.empty())
            continue;
        if (t.read)
            traffic.reads << t.written[0];
        else
            ++traffic.writes;
    }
    return traffic;
}

} // namespace

class TestBlackBox : public QObject, private pagetest::AllChipsBench
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void printout_data();
    void printout();
    void failedReadPrintsNoRecord_data();
    void failedReadPrintsNoRecord();
    void registerPageBoxes_data();
    void registerPageBoxes();
    void valueWithoutCoefficients_data();
    void valueWithoutCoefficients();

private:
    bool place(const QString &model);
    void readBlackBox();
    void updateStatus();
    // Only the register page's two black-box boxes checked.
    void checkOnlyBlackBoxBoxes();
    groupBoxDiagnosticWord *wordBox() const;
    groupBoxBBTelemetry *valuesBox() const;
    QList<QDoubleSpinBox *> readOuts() const;

    int address = 0;
};

void TestBlackBox::initTestCase()
{
    startBoard(simPort);
}

void TestBlackBox::cleanupTestCase()
{
    sim.stop();
}

void TestBlackBox::init()
{
    resetBoard();
}

void TestBlackBox::cleanup()
{
    sim.clearInjections();
    closeBench();
}

// The model's page as the shell places it on its chip.
bool TestBlackBox::place(const QString &model)
{
    address = pagetest::allChipsAddress(model);
    StderrCapture quiet;
    CoutCapture told;
    if (address < 0 || !openDevice(model, true, simPort, address))
        return false;
    page = construct();
    return page != nullptr;
}

// The pages print their black box through the member each of them has; no base declares it.
void TestBlackBox::readBlackBox()
{
    if (auto *hotSwap = dynamic_cast<hvn_1st_gen_hotSwap *>(page))
        hotSwap->readBlackBox();
    else if (auto *qp7310 = dynamic_cast<QP7310StackedWidget *>(page))
        qp7310->readBlackBox();
    else if (auto *qp7320 = dynamic_cast<QP7320StackedWidget *>(page))
        qp7320->readBlackBox();
    else if (auto *second = dynamic_cast<hvn_2nd_gen_common *>(page))
        second->readBlackBox();
    else
        QFAIL("no page with a black box");
}

void TestBlackBox::updateStatus()
{
    if (!pagetest::onPage(page, [](auto *p) { p->registerPageUpdateStatus(); }))
        QFAIL("no page with a register page");
}

void TestBlackBox::checkOnlyBlackBoxBoxes()
{
    for (QGroupBox *box : page->findChildren<QGroupBox *>())
        if (box->objectName().startsWith(QStringLiteral("groupBox_registerPage_")) && box->isCheckable())
            box->setChecked(false);
    wordBox()->setChecked(true);
    valuesBox()->setChecked(true);
}

groupBoxDiagnosticWord *TestBlackBox::wordBox() const
{
    return page->findChild<groupBoxDiagnosticWord *>(QStringLiteral("groupBox_registerPage_diagnosticWord_BBread"));
}

groupBoxBBTelemetry *TestBlackBox::valuesBox() const
{
    return page->findChild<groupBoxBBTelemetry *>(QStringLiteral("groupBox_registerPage_immediateBlackBox"));
}

QList<QDoubleSpinBox *> TestBlackBox::readOuts() const
{
    groupBoxBBTelemetry *box = valuesBox();
    return {box->doubleSpinBox_IIN, box->doubleSpinBox_VOUT, box->doubleSpinBox_VIN, box->doubleSpinBox_PIN,
            box->doubleSpinBox_TEMP_1};
}

// ---- printout ----------------------------------------------------------------------------------

void TestBlackBox::printout_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<QString>("wordLine");
    QTest::addColumn<QList<int>>("namedBits");
    QTest::addColumn<QString>("secondLabel");

    // The first generation's hot-swap chips write the word bare and name every bit.
    QTest::newRow("QP7140") << "QP7140" << QStringList{"comm_fault", "fet_short", "vout_uv_warn"}
                            << "BB_DIAGNOSTIC_WORD: 8102" << QList<int>{1, 8, 15} << "BB_VOUT_BLOCK: ";
    QTest::newRow("QP7140I") << "QP7140I" << QStringList{"ot_fault", "vin_ov_warn"} << "BB_DIAGNOSTIC_WORD: 1004"
                             << QList<int>{2, 12} << "BB_VOUT_BLOCK: ";
    QTest::newRow("QP7240") << "QP7240" << QStringList{"cb_fault", "iin_oc_warn"} << "BB_DIAGNOSTIC_WORD: 4001"
                            << QList<int>{0, 14} << "BB_VOUT_BLOCK: ";
    QTest::newRow("QP7250") << "QP7250" << QStringList{"timer_latch_off", "ot_warn", "vin_uv_warn"}
                            << "BB_DIAGNOSTIC_WORD: 2600" << QList<int>{9, 10, 13} << "BB_VOUT_BLOCK: ";
    // The monitors write "0x" and name the warnings, the communication and the over-temperature
    // fault; the QP7310's auxiliary warnings (bits 8 and 9) print no line of their own.
    QTest::newRow("QP7310") << "QP7310" << QStringList{"comm_fault", "ot_warn", "iin_oc_warn", "aux_uv_warn"}
                            << "BB_DIAGNOSTIC_WORD: 0x4602" << QList<int>{1, 10, 14} << "BB_VAUX_BLOCK: ";
    QTest::newRow("QP7320") << "QP7320" << QStringList{"vout_uv_warn", "ot_fault", "vin_uv_warn"}
                            << "BB_DIAGNOSTIC_WORD: 0xa004" << QList<int>{2, 13, 15} << "BB_VOUT_BLOCK: ";
    // The second generation writes "0x" and names every bit.
    QTest::newRow("QP7410") << "QP7410" << QStringList{"config_preset", "pgood_bar"} << "BB_DIAGNOSTIC_WORD: 0x880"
                            << QList<int>{7, 11} << "BB_VOUT_BLOCK: ";
    QTest::newRow("QP7420") << "QP7420" << QStringList{"vin_ov_fault", "vin_uv_fault", "iin_oc_fault"}
                            << "BB_DIAGNOSTIC_WORD: 0x38" << QList<int>{3, 4, 5} << "BB_VOUT_BLOCK: ";
}

void TestBlackBox::printout()
{
    QFETCH(QString, model);
    QFETCH(QStringList, faults);
    QFETCH(QString, wordLine);
    QFETCH(QList<int>, namedBits);
    QFETCH(QString, secondLabel);

    QVERIFY(place(model));
    for (const QString &fault : faults)
        QVERIFY(sim.raiseFault(address, fault.toStdString(), "latch"));
    Latched latched;
    QVERIFY(readLatched(handle, model, &latched));
    for (float value : latched.values)
        QVERIFY2(isNumber(value), "the page's coefficients convert every value of the record");

    QVERIFY(sim.clearLog());
    QStringList lines;
    {
        CoutCapture out;
        readBlackBox();
        lines = out.lines();
    }

    QStringList expected{recordStart, wordLine};
    for (int bit : namedBits)
        expected << QString::fromLatin1(bitLines[bit]);
    const QString labels[5] = {"BB_IIN_BLOCK: ", secondLabel, "BB_VIN_BLOCK: ", "BB_PIN_BLOCK: ", "BB_TEMP_BLOCK: "};
    const QString units[5] = {" Amps", " Volts", " Volts", " Watts", " C"};
    for (int i = 0; i < 5; ++i)
        expected << labels[i] + QString::number(double(latched.values[i]), 'g', 6) + units[i];
    expected << recordEnd;
    QCOMPARE(lines, expected);

    // One read of the record, and nothing written to the chip.
    const Traffic traffic = trafficOf(sim.transactions(), address);
    QCOMPARE(traffic.reads, QList<int>{0xE0});
    QCOMPARE(traffic.writes, 0);
}

// ---- a read that fails ---------------------------------------------------------------------------

void TestBlackBox::failedReadPrintsNoRecord_data()
{
    QTest::addColumn<QString>("model");
    for (const char *model : {"QP7140", "QP7140I", "QP7240", "QP7250", "QP7310", "QP7320", "QP7410", "QP7420"})
        QTest::newRow(model) << QString::fromLatin1(model);
}

void TestBlackBox::failedReadPrintsNoRecord()
{
    QFETCH(QString, model);
    QVERIFY(place(model));
    QVERIFY(sim.raiseFault(address, "ot_warn", "latch"));

    // Refused, then short: no record from either, and the event log hears of the first only.
    QStringList lines;
    {
        StderrCapture libraryReports;
        CoutCapture out;
        QVERIFY(sim.inject("nack_cmd addr=" + hex(address) + " cmd=0xE0 count=1"));
        readBlackBox();
        QVERIFY(sim.inject("short addr=" + hex(address) + " cmd=0xE0 value=5"));
        readBlackBox();
        lines = out.lines();
    }
    QVERIFY(sim.clearInjections());
    QCOMPARE(lines, QStringList{QStringLiteral(
                        "! Black box read failed (BLACK_BOX_READ); no record is printed until it succeeds again.")});

    // The next record that comes through is printed, and the end of the failures told once.
    {
        CoutCapture out;
        readBlackBox();
        readBlackBox();
        lines = out.lines();
    }
    const int recordLines = lines.indexOf(recordEnd) + 1;
    QVERIFY2(recordLines > 2, qPrintable(lines.join(QLatin1Char('\n'))));
    QCOMPARE(lines.first(), recordStart);
    QCOMPARE(lines.at(recordLines), QStringLiteral(">> Black box read succeeds again."));
    QCOMPARE(lines.mid(recordLines + 1), lines.mid(0, recordLines));
}

// ---- the register page's boxes -------------------------------------------------------------------

void TestBlackBox::registerPageBoxes_data()
{
    failedReadPrintsNoRecord_data();
}

void TestBlackBox::registerPageBoxes()
{
    QFETCH(QString, model);
    QVERIFY(place(model));
    QVERIFY(sim.raiseFault(address, "ot_warn", "latch"));
    Latched latched;
    QVERIFY(readLatched(handle, model, &latched));
    QVERIFY(latched.word & (1u << 10));
    checkOnlyBlackBoxBoxes();

    QVERIFY(sim.clearLog());
    {
        CoutCapture quiet;
        updateStatus();
    }
    // The record's current and power are read after the registers that scale them.
    const QList<int> scale = model.startsWith(QLatin1String("QP74")) ? QList<int>{0xD9, 0x38} : QList<int>{0xD9};
    const Traffic traffic = trafficOf(sim.transactions(), address);
    QCOMPARE(traffic.reads, scale + QList<int>{0xE0});
    QCOMPARE(traffic.writes, 0);
    for (int bit = 0; bit < 16; ++bit) {
        auto *indicator = wordBox()->findChild<QSpinBox *>(QStringLiteral("spinBox_b%1").arg(bit));
        QVERIFY(indicator);
        QCOMPARE(indicator->value(), (latched.word >> bit) & 1);
    }
    const QList<QDoubleSpinBox *> boxes = readOuts();
    for (int i = 0; i < 5; ++i) {
        const double step = std::pow(10.0, -boxes[i]->decimals());
        QVERIFY2(qAbs(boxes[i]->value() - double(latched.values[i])) <= step, qPrintable(boxes[i]->objectName()));
        QVERIFY(boxes[i]->isEnabled());
    }
    QSpinBox *otWarning = wordBox()->findChild<QSpinBox *>(QStringLiteral("spinBox_b10"));
    QVERIFY(otWarning->isEnabled());

    // A read that fails greys both boxes out; they keep what they showed.
    QList<double> shown;
    for (QDoubleSpinBox *box : boxes)
        shown << box->value();
    QStringList lines;
    QVERIFY(sim.inject("nack_cmd addr=" + hex(address) + " cmd=0xE0 count=-1"));
    {
        StderrCapture libraryReports;
        CoutCapture out;
        updateStatus();
        lines = out.lines();
    }
    QVERIFY(sim.clearInjections());
    QVERIFY2(lines.contains(QStringLiteral("! Register page status read failed (BLACK_BOX_READ); its read-outs are "
                                           "greyed out until it succeeds again.")),
             qPrintable(lines.join(QLatin1Char('\n'))));
    for (int i = 0; i < 5; ++i) {
        QVERIFY(!boxes[i]->isEnabled());
        QCOMPARE(boxes[i]->value(), shown[i]);
    }
    QVERIFY(!otWarning->isEnabled());

    {
        CoutCapture out;
        updateStatus();
        lines = out.lines();
    }
    QVERIFY2(lines.contains(QStringLiteral(">> Register page status read succeeds again.")),
             qPrintable(lines.join(QLatin1Char('\n'))));
    for (QDoubleSpinBox *box : boxes)
        QVERIFY(box->isEnabled());
    QVERIFY(otWarning->isEnabled());
}

// A value the library has no coefficients for is no reading: the printout writes "----" in its
// place, and its read-out on the register page keeps what it showed, greyed out, while the
// others show the record.
void TestBlackBox::valueWithoutCoefficients_data()
{
    QTest::addColumn<QString>("model");
    for (const char *model : {"QP7140", "QP7310", "QP7410"})
        QTest::newRow(model) << QString::fromLatin1(model);
}

void TestBlackBox::valueWithoutCoefficients()
{
    QFETCH(QString, model);
    QVERIFY(place(model));
    QVERIFY(sim.raiseFault(address, "ot_warn", "latch"));
    checkOnlyBlackBoxBoxes();
    PMBusClearCoefficients(nullptr, handle, 0x8D);  // READ_TEMPERATURE_1 scales the record's TEMP

    QStringList lines;
    {
        CoutCapture out;
        readBlackBox();
        lines = out.lines();
    }
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^BB_\\w+: ----"))),
             QStringList{QStringLiteral("BB_TEMP_BLOCK: ---- C")});

    const QList<QDoubleSpinBox *> boxes = readOuts();
    const double temperatureBefore = boxes[4]->value();
    {
        CoutCapture quiet;
        updateStatus();
    }
    QVERIFY(!boxes[4]->isEnabled());
    QCOMPARE(boxes[4]->value(), temperatureBefore);
    for (int i = 0; i < 4; ++i)
        QVERIFY2(boxes[i]->isEnabled() && boxes[i]->value() != 0.0, qPrintable(boxes[i]->objectName()));
}

QTEST_MAIN(TestBlackBox)
#include "tst_black_box.moc"
