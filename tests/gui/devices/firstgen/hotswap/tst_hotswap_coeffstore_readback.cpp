// The hot-swap pages' coefficient store and their read-back of the device's settings, on the
// real page classes: as the design tool alone (the store on a slot without a bus) and placed
// on simulated chips (virtual ports 98 and 99), where the stored coefficients must turn the
// chip's codes into the operating point in real units, and where a read-back must show what
// the device holds without writing anything to it.
#include "CoefficientCalculator.h"
#include "Dialog_coefficient.h"
#include "DockWidgetDeviceConfig.h"
#include "MainWindow.h"
#include "PageBench.h"
#include "ModalAnswerer.h"
#include "StderrCapture.h"
#include "groupBoxRegisterLimit.h"
#include "groupBoxSignedRegisterLimit.h"
#include "hotswap/QP7140IStackedWidget.h"
#include "hotswap/QP7140StackedWidget.h"
#include "hotswap/QP7240StackedWidget.h"
#include "hotswap/QP7250StackedWidget.h"
#include "sim_launcher.h"

#include <PMBusLib.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSignalSpy>
#include <QSplitter>
#include <QTableWidget>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

const int simPort = 98;

constexpr auto chipAddress = pagetest::hotSwapChipAddress;

// The current-limit items the design set-up gives the three current-limit selections.
QStringList currentLimitItems(const QString &model)
{
    if (model.startsWith(QLatin1String("QP7140")))
        return {"25", "46", "Pin Cfg. 25", "Pin Cfg. 46"};
    return {"50", "26", "Pin Cfg. 50", "Pin Cfg. 26"};
}

struct Coefficients
{
    int status = 1;
    float realMin = 0, realMax = 0;
    int16_t codeMin = 0, codeMax = 0, b = 0, m = 0;
    int8_t R = 0;
};

Coefficients coeffInfo(PMBusDeviceHandle handle, uint8_t cmd)
{
    Coefficients c;
    char table[257] = {0}, name[257] = {0};
    PMBusGetCoeffInfo(&c.status, handle, cmd, &c.realMin, &c.realMax, &c.codeMin, &c.codeMax, &c.b, &c.m, &c.R,
                      256, table, 256, name);
    return c;
}

// Connects a dock selection to set_deviceSettings() by name, as the design set-up does, unless
// it already is; returns whether it was.
bool ensureSettingsWriter(QComboBox *combo, QObject *page)
{
    const bool was = QObject::disconnect(combo, SIGNAL(currentIndexChanged(int)), page, SLOT(set_deviceSettings()));
    QObject::connect(combo, SIGNAL(currentIndexChanged(int)), page, SLOT(set_deviceSettings()));
    return was;
}

template <class F>
void forEachPageClass(hvn_1st_gen_hotSwap *page, F f)
{
    if (auto *p = qobject_cast<QP7140StackedWidget *>(page))
        f(p);
    else if (auto *p = qobject_cast<QP7140IStackedWidget *>(page))
        f(p);
    else if (auto *p = qobject_cast<QP7240StackedWidget *>(page))
        f(p);
    else if (auto *p = qobject_cast<QP7250StackedWidget *>(page))
        f(p);
}

} // namespace

class TestHotswapCoeffstoreReadback : public QObject, private pagetest::PageBench<hvn_1st_gen_hotSwap>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void storedCoefficients_data();
    void storedCoefficients();
    void auxDividerScalesTheAuxRange();
    void editorShowsExactlyTheStoredRows_data();
    void editorShowsExactlyTheStoredRows();
    void sharedCoefficientGroups_data();
    void sharedCoefficientGroups();
    void operatingPointInRealUnits_data();
    void operatingPointInRealUnits();

    void readBackSelections_data();
    void readBackSelections();
    void readBackWithoutPresetDoesNothing();
    void readTickFollowsConfigurationPreset();
    void readBackShowsLimitsAndWritesNothing();
    void readBackAtRestEmitsNothing();
    void crossedVoltageLimitsWriteNothing();
    void failedReadsAreNotShown();

private:
    hvn_1st_gen_hotSwap *designTool(const QString &model);
    hvn_1st_gen_hotSwap *place(const QString &model);
    // The design values the store reads, set without running the design slots behind them.
    void setDesign(const QString &dockText, double rs, double r5, double r6);
    std::vector<hvnsim::Transaction> writesSince();

};

void TestHotswapCoeffstoreReadback::initTestCase()
{
    startSimulator({simPort, 99}, pagetest::hotSwapBoard, 0);
}

void TestHotswapCoeffstoreReadback::cleanupTestCase()
{
    sim.stop();
}

void TestHotswapCoeffstoreReadback::init()
{
    resetHotSwapBench(false);
}

void TestHotswapCoeffstoreReadback::cleanup()
{
    closeBench();
}

hvn_1st_gen_hotSwap *TestHotswapCoeffstoreReadback::designTool(const QString &model)
{
    openDevice(model, false, 0, 0);
    page = construct();
    return page;
}

hvn_1st_gen_hotSwap *TestHotswapCoeffstoreReadback::place(const QString &model)
{
    if (!openDevice(model, true, simPort, chipAddress(model)))
        return nullptr;
    ModalAnswerer anyBox(QStringLiteral("Close"));
    page = construct();
    return page;
}

void TestHotswapCoeffstoreReadback::setDesign(const QString &dockText, double rs, double r5, double r6)
{
    QComboBox *dock = page->deviceConfigDock->comboBox_currentLimitThreshold_deviceConfig;
    const QSignalBlocker blockDock(dock);
    const QStringList items = currentLimitItems(record.model);
    for (int i = 0; i < items.size() && i < dock->count(); ++i)
        dock->setItemText(i, items[i]);
    // A text none of the items carries stands for a cleared or foreign selection.
    if (items.contains(dockText)) {
        dock->setCurrentIndex(items.indexOf(dockText));
    } else {
        dock->setItemText(3, dockText);
        dock->setCurrentIndex(3);
    }
    for (auto boxValue : {std::make_pair(page->doubleSpinBox_actualRs, rs), std::make_pair(page->doubleSpinBox_r5, r5),
                          std::make_pair(page->doubleSpinBox_r6, r6)}) {
        const QSignalBlocker blockBox(boxValue.first);
        boxValue.first->setValue(boxValue.second);
    }
}

std::vector<hvnsim::Transaction> TestHotswapCoeffstoreReadback::writesSince()
{
    std::vector<hvnsim::Transaction> writes;
    for (const hvnsim::Transaction &t : sim.transactions())
        if (!t.read)
            writes.push_back(t);
    return writes;
}

// ---- coefficient store -----------------------------------------------------------------------

void TestHotswapCoeffstoreReadback::storedCoefficients_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("dockText");
    QTest::addColumn<double>("rs");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("R");

    // m = 10^p x 4095 / (real range), b = 10^p x (0 - real minimum x that slope), for the
    // largest p (3 down to -4) at which both fit 16 bits; R = -p.
    // QP7140, Rs = 1 mOhm: s = 1. VIN 1 / 0.004531 = 220.70, offset 18 steps.
    QTest::newRow("QP7140 READ_VIN") << "QP7140" << "25" << 1.0 << 0x88 << 22070 << -1800 << -2;
    QTest::newRow("QP7140 READ_AVG_VIN") << "QP7140" << "25" << 1.0 << 0xDC << 22070 << -1800 << -2;
    QTest::newRow("QP7140 VOUT_UV_WARN_LIMIT") << "QP7140" << "25" << 1.0 << 0x43 << 22070 << -1800 << -2;
    // Lower setting: current 1 / 0.00732 = 136.61, offset 52 steps.
    QTest::newRow("QP7140 25 MFR_READ_IIN") << "QP7140" << "25" << 1.0 << 0xD1 << 13661 << -5200 << -2;
    QTest::newRow("QP7140 Pin Cfg. 25 MFR_READ_IIN") << "QP7140" << "Pin Cfg. 25" << 1.0 << 0xD1 << 13661 << -5200
                                                   << -2;
    // Upper setting: 1 / 0.014595 = 68.52, offset 31 steps; any text but the two lower ones.
    QTest::newRow("QP7140 46 MFR_READ_IIN") << "QP7140" << "46" << 1.0 << 0xD1 << 6852 << -3100 << -2;
    QTest::newRow("QP7140 Pin Cfg. 46 MFR_IIN_OC_WARN_LIMIT") << "QP7140" << "Pin Cfg. 46" << 1.0 << 0xD3 << 6852
                                                            << -3100 << -2;
    QTest::newRow("QP7140 empty text READ_AVG_IIN") << "QP7140" << "" << 1.0 << 0xDE << 6852 << -3100 << -2;
    // Power step 4096 x 0.004531 x 0.00732 = 0.13585: 7.361 per W; at p = 3 b = -33000 does
    // not fit, so p = 2.
    QTest::newRow("QP7140 MFR_READ_PIN") << "QP7140" << "25" << 1.0 << 0xD2 << 736 << -3300 << -2;
    QTest::newRow("QP7140 READ_PIN_PEAK") << "QP7140" << "25" << 1.0 << 0xD5 << 736 << -3300 << -2;
    // Temperature: 8191 codes over -256 .. 255.9375, 16 per degree.
    QTest::newRow("QP7140 READ_TEMPERATURE_1") << "QP7140" << "25" << 1.0 << 0x8D << 16000 << 0 << -3;
    QTest::newRow("QP7140 OT_FAULT_LIMIT") << "QP7140" << "25" << 1.0 << 0x4F << 16000 << 0 << -3;
    // Rs = 2 mOhm halves s: twice the codes per ampere, the offset still 52 steps.
    QTest::newRow("QP7140 Rs 2 MFR_READ_IIN") << "QP7140" << "25" << 2.0 << 0xD1 << 27322 << -5200 << -2;
    // QP7140I keeps the same scales and adds the standard commands.
    QTest::newRow("QP7140I READ_IIN") << "QP7140I" << "25" << 1.0 << 0x89 << 13661 << -5200 << -2;
    QTest::newRow("QP7140I IIN_OC_WARN_LIMIT") << "QP7140I" << "46" << 1.0 << 0x5D << 6852 << -3100 << -2;
    QTest::newRow("QP7140I READ_PIN") << "QP7140I" << "25" << 1.0 << 0x97 << 736 << -3300 << -2;
    QTest::newRow("QP7140I READ_EIN") << "QP7140I" << "25" << 1.0 << 0x86 << 736 << -3300 << -2;
    // QP7240, Rs = 3 mOhm: s = 0.003 / 0.003 = 1. "26" is the lower setting there:
    // 1 / 0.0031 = 322.58, offset 12 steps; "50" the upper: 1 / 0.0061667 = 162.16, 6 steps.
    QTest::newRow("QP7240 26 MFR_READ_IIN") << "QP7240" << "26" << 3.0 << 0xD1 << 32258 << -1200 << -2;
    QTest::newRow("QP7240 Pin Cfg. 26 MFR_READ_IIN") << "QP7240" << "Pin Cfg. 26" << 3.0 << 0xD1 << 32258 << -1200
                                                   << -2;
    QTest::newRow("QP7240 50 MFR_READ_IIN") << "QP7240" << "50" << 3.0 << 0xD1 << 16216 << -600 << -2;
    QTest::newRow("QP7240 25 is no lower setting") << "QP7240" << "25" << 3.0 << 0xD1 << 16216 << -600 << -2;
    // VIN 1 / 0.0218 = 45.87: 45872 at p = 3 does not fit.
    QTest::newRow("QP7240 READ_VIN") << "QP7240" << "26" << 3.0 << 0x88 << 4587 << -1800 << -2;
    // QP7250: code 0 lies below zero (offset -20 steps), VIN offset 5 steps.
    QTest::newRow("QP7250 26 MFR_READ_IIN") << "QP7250" << "26" << 3.0 << 0xD1 << 32258 << 2000 << -2;
    QTest::newRow("QP7250 READ_VOUT") << "QP7250" << "26" << 3.0 << 0x8B << 4587 << -500 << -2;
    QTest::newRow("QP7250 OT_WARN_LIMIT") << "QP7250" << "50" << 3.0 << 0x51 << 16000 << 0 << -3;
}

void TestHotswapCoeffstoreReadback::storedCoefficients()
{
    QFETCH(QString, model);
    QFETCH(QString, dockText);
    QFETCH(double, rs);
    QFETCH(int, command);
    QFETCH(int, m);
    QFETCH(int, b);
    QFETCH(int, R);

    QVERIFY(designTool(model));
    setDesign(dockText, rs, 0, 0);
    page->updateCoeffStore();

    const Coefficients c = coeffInfo(handle, uint8_t(command));
    QCOMPARE(c.status, 0);
    QCOMPARE(int(c.m), m);
    QCOMPARE(int(c.b), b);
    QCOMPARE(int(c.R), R);
}

// Without R6 there is no divider (k = 1, whatever R5 holds); R5 = 9 over R6 = 1 makes every
// AUX value ten times larger.
void TestHotswapCoeffstoreReadback::auxDividerScalesTheAuxRange()
{
    QVERIFY(designTool(QStringLiteral("QP7140")));

    setDesign(QStringLiteral("25"), 1.0, 9.0, 0.0);
    page->updateCoeffStore();
    Coefficients c = coeffInfo(handle, 0xD0);
    QCOMPARE(c.status, 0);
    QVERIFY(std::fabs(c.realMin - 0.000846f) < 1e-7f);
    QVERIFY(std::fabs(c.realMax - 1.155636f) < 1e-5f);
    QCOMPARE(int(c.m), 3546);
    QCOMPARE(int(c.b), -3);
    QCOMPARE(int(c.R), 0);

    setDesign(QStringLiteral("25"), 1.0, 9.0, 1.0);
    page->updateCoeffStore();
    c = coeffInfo(handle, 0xD0);
    QVERIFY(std::fabs(c.realMin - 0.00846f) < 1e-6f);
    QVERIFY(std::fabs(c.realMax - 11.55636f) < 1e-4f);
    QCOMPARE(int(c.m), 3546);
    QCOMPARE(int(c.b), -30);
    QCOMPARE(int(c.R), -1);
}

void TestHotswapCoeffstoreReadback::editorShowsExactlyTheStoredRows_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QStringList>("codes");
    const QStringList common = {"0x43", "0x4f", "0x51", "0x57", "0x58", "0x88", "0x8b", "0x8d", "0xd0",
                                "0xd1", "0xd2", "0xd3", "0xd4", "0xd5", "0xdc", "0xdd", "0xde", "0xdf"};
    QTest::newRow("QP7140") << "QP7140" << common;
    QStringList withStandard = common;
    withStandard << "0x5d" << "0x86" << "0x89" << "0x97";
    QTest::newRow("QP7140I") << "QP7140I" << withStandard;
    QTest::newRow("QP7240") << "QP7240" << common;
    QTest::newRow("QP7250") << "QP7250" << common;
}

// A fresh page's slot holds no coefficients; one run leaves exactly the chip's rows, and a
// second run the very same table.
void TestHotswapCoeffstoreReadback::editorShowsExactlyTheStoredRows()
{
    QFETCH(QString, model);
    QFETCH(QStringList, codes);

    QVERIFY(designTool(model));
    setDesign(currentLimitItems(model).at(1), 2.5, 0, 0);
    QSignalSpy updated(page->coefficientEditor, SIGNAL(updated()));
    page->updateCoeffStore();
    QCOMPARE(updated.count(), 1);

    QTableWidget *table = page->coefficientEditor->tableCoefficient;
    auto snapshot = [table] {
        QStringList cells;
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column)
                cells << (table->item(row, column) ? table->item(row, column)->text() : QString());
        return cells;
    };
    QStringList shown;
    for (int row = 0; row < table->rowCount(); ++row)
        shown << table->item(row, Dialog_coefficient::ColCode)->text();
    std::sort(shown.begin(), shown.end());
    std::sort(codes.begin(), codes.end());
    QCOMPARE(shown, codes);

    const QStringList first = snapshot();
    page->updateCoeffStore();
    QCOMPARE(snapshot(), first);
}

void TestHotswapCoeffstoreReadback::sharedCoefficientGroups_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("command");
    QTest::addColumn<QList<int>>("partners");
    QTest::addColumn<bool>("sampled");

    QTest::newRow("QP7140I READ_IIN") << "QP7140I" << 0x89 << QList<int>{0xD1, 0xD3, 0xDE} << true;
    QTest::newRow("QP7140I READ_AUX") << "QP7140I" << 0xD0 << QList<int>{} << true;
    QTest::newRow("QP7140I IIN_OC_WARN_LIMIT") << "QP7140I" << 0x5D << QList<int>{} << false;
    QTest::newRow("QP7140I READ_EIN") << "QP7140I" << 0x86 << QList<int>{0x97, 0xD2, 0xD4, 0xD5, 0xDF} << false;
    QTest::newRow("QP7140 READ_TEMPERATURE_1") << "QP7140" << 0x8D << QList<int>{0x4F, 0x51} << true;
    QTest::newRow("QP7140 READ_IIN is no command") << "QP7140" << 0x89 << QList<int>{} << false;
    QTest::newRow("QP7240 VIN_UV_WARN_LIMIT") << "QP7240" << 0x58 << QList<int>{0x57, 0x88, 0xDC} << false;
    QTest::newRow("QP7240 READ_VOUT") << "QP7240" << 0x8B << QList<int>{0x43, 0xDD} << true;
    QTest::newRow("QP7250 READ_VOUT not sampled") << "QP7250" << 0x8B << QList<int>{0x43, 0xDD} << false;
    QTest::newRow("QP7250 READ_IIN sampled") << "QP7250" << 0x89 << QList<int>{} << true;
}

// What the calculator offers a command's coefficients to, and whether it may sample it from
// the placed device.
void TestHotswapCoeffstoreReadback::sharedCoefficientGroups()
{
    QFETCH(QString, model);
    QFETCH(int, command);
    QFETCH(QList<int>, partners);
    QFETCH(bool, sampled);

    QVERIFY(place(model));
    QList<int> offered;
    for (const QVector<quint8> &group : page->coefficientEditor->associatedCommands)
        if (group.contains(quint8(command)))
            for (quint8 other : group)
                if (other != command && !offered.contains(other))
                    offered << other;
    std::sort(offered.begin(), offered.end());
    QCOMPARE(offered, partners);
    // The calculator offers sampling from the device only for the listed commands.
    CoefficientCalculator *calculator = page->coefficientEditor->calculator;
    calculator->setCommand(quint8(command));
    QCOMPARE(!calculator->pushButton_collectSamples1->isHidden(), sampled);
}

void TestHotswapCoeffstoreReadback::operatingPointInRealUnits_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("dockText");
    QTest::addColumn<int>("deviceSetup");
    QTest::addColumn<double>("rsense");
    QTest::addColumn<int>("currentCommand");

    // DEVICE_SETUP bit 2 with the choice bit 4 puts the chip on its upper current-limit setting
    // (bit 4 set on QP7140; clear on QP7250, whose first register choice is the upper "50");
    // the page stores its coefficients for the setting the chip holds.
    QTest::newRow("QP7140 lower") << "QP7140" << "25" << 0x00 << 1.0 << 0xD1;
    QTest::newRow("QP7140 upper") << "QP7140" << "46" << 0x14 << 2.0 << 0xD1;
    QTest::newRow("QP7140I lower READ_IIN") << "QP7140I" << "Pin Cfg. 25" << 0x00 << 1.0 << 0x89;
    QTest::newRow("QP7240 lower") << "QP7240" << "26" << 0x00 << 3.0 << 0xD1;
    QTest::newRow("QP7250 upper") << "QP7250" << "50" << 0x04 << 5.0 << 0xD1;
    // A dock that names another setting than the chip holds (a choice not taken) stores nothing
    // for it: the chip's codes read right only with the setting it holds.
    QTest::newRow("QP7140 upper, the dock on the lower") << "QP7140" << "25" << 0x14 << 2.0 << 0xD1;
    QTest::newRow("QP7250 lower, the dock on the upper") << "QP7250" << "50" << 0x14 << 5.0 << 0xD1;
}

// The simulated chip codes its operating point with the chip's own scales; through the stored
// coefficients the library must give the operating point back in volts, amperes, watts and
// degrees, to within one code step.
void TestHotswapCoeffstoreReadback::operatingPointInRealUnits()
{
    QFETCH(QString, model);
    QFETCH(QString, dockText);
    QFETCH(int, deviceSetup);
    QFETCH(double, rsense);
    QFETCH(int, currentCommand);

    // The chip holds the setting before the page is placed, and the page reads it there: the
    // coefficients are stored for what the chip holds.
    const int address = chipAddress(model);
    QVERIFY(sim.ok(QStringLiteral("SET 0x%1 0xD9 %2").arg(address, 0, 16).arg(deviceSetup).toStdString()));
    QVERIFY(place(model));
    QVERIFY(sim.setOperatingPoint(address, QStringLiteral("vin=12 iload=4 rsense=%1 temp=41.5 drop=0.25")
                                               .arg(rsense)
                                               .toStdString()));
    setDesign(dockText, rsense, 0, 0);
    page->updateCoeffStore();

    auto step = [this](uint8_t cmd) {
        const Coefficients c = coeffInfo(handle, cmd);
        return double(c.realMax - c.realMin) / double(c.codeMax - c.codeMin);
    };
    int cleared = 0, status = 0;
    QVERIFY(std::fabs(double(PMBusGetREAD_VIN(&cleared, &status, handle)) - 12.0) <= step(0x88));
    QCOMPARE(status, 0);
    QVERIFY(std::fabs(double(PMBusGetREAD_VOUT(&cleared, &status, handle)) - 11.75) <= step(0x8B));
    QVERIFY(std::fabs(double(PMBusGetREAD_TEMPERATURE_1(&cleared, &status, handle)) - 41.5) <= step(0x8D));
    const double current = currentCommand == 0x89 ? double(PMBusGetREAD_IIN(&cleared, &status, handle))
                                                  : double(PMBusGetQP7140_MFR_READ_IIN(&cleared, &status, handle));
    QVERIFY2(std::fabs(current - 4.0) <= step(uint8_t(currentCommand)), qPrintable(QString::number(current)));
    const double power = double(PMBusGetQP7140_MFR_READ_PIN(&cleared, &status, handle));
    QVERIFY2(std::fabs(power - 48.0) <= step(0xD2), qPrintable(QString::number(power)));
    QCOMPARE(status, 0);
}

// ---- read-back -------------------------------------------------------------------------------

void TestHotswapCoeffstoreReadback::readBackSelections_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("deviceSetup");
    QTest::addColumn<int>("circuitBreaker");
    QTest::addColumn<int>("currentLimit");
    QTest::addColumn<int>("retry");

    // Bits 1 and 2: by register (else by pin); bits 3 and 4: the register choice; 5 to 7 retry.
    QTest::newRow("QP7140 1E") << "QP7140" << 0x1E << 1 << 1 << 0;
    QTest::newRow("QP7140 00") << "QP7140" << 0x00 << 2 << 2 << 0;
    QTest::newRow("QP7140 58") << "QP7140" << 0x58 << 2 << 2 << 2;
    QTest::newRow("QP7140 retry 7") << "QP7140" << 0xE6 << 0 << 0 << 7;
    QTest::newRow("QP7140I C6") << "QP7140I" << 0xC6 << 0 << 0 << 6;
    QTest::newRow("QP7240 00") << "QP7240" << 0x00 << 0 << 3 << 0;
    QTest::newRow("QP7240 choice without register bit") << "QP7240" << 0x08 << 1 << 3 << 0;
    QTest::newRow("QP7240 34") << "QP7240" << 0x34 << 0 << 1 << 1;
    QTest::newRow("QP7250 00") << "QP7250" << 0x00 << 0 << 3 << 0;
    QTest::newRow("QP7250 choice without register bit") << "QP7250" << 0x08 << 0 << 3 << 0;
    QTest::newRow("QP7250 0A") << "QP7250" << 0x0A << 1 << 3 << 0;
}

// The six selections take the device's DEVICE_SETUP, and showing them writes nothing back,
// although the dock's selections are wired to the settings writer.
void TestHotswapCoeffstoreReadback::readBackSelections()
{
    QFETCH(QString, model);
    QFETCH(int, deviceSetup);
    QFETCH(int, circuitBreaker);
    QFETCH(int, currentLimit);
    QFETCH(int, retry);

    const int address = chipAddress(model);
    QVERIFY(place(model));
    DockWidgetDeviceConfig *dock = page->deviceConfigDock;
    QComboBox *const dockCombos[] = {dock->comboBox_circuitBreakerThreshold_deviceConfig,
                                     dock->comboBox_currentLimitThreshold_deviceConfig, dock->comboBox_numRetries};
    bool wasWired[3];
    for (int i = 0; i < 3; ++i)
        wasWired[i] = ensureSettingsWriter(dockCombos[i], page);

    QVERIFY(sim.ok(QStringLiteral("SET 0x%1 0xD9 %2").arg(address, 0, 16).arg(deviceSetup).toStdString()));
    QVERIFY(sim.clearLog());
    page->readDeviceSettingsFromBoard(1);

    QCOMPARE(dock->comboBox_circuitBreakerThreshold_deviceConfig->currentIndex(), circuitBreaker);
    QCOMPARE(page->comboBox_circuitBreakerThreshold->currentIndex(), circuitBreaker);
    QCOMPARE(dock->comboBox_currentLimitThreshold_deviceConfig->currentIndex(), currentLimit);
    QCOMPARE(page->comboBox_currentLimitThreshold->currentIndex(), currentLimit);
    QCOMPARE(page->coefficientEditor->comboBox_currentLimitThreshold->currentIndex(), currentLimit);
    QCOMPARE(dock->comboBox_numRetries->currentIndex(), retry);

    QVERIFY(writesSince().empty());
    std::vector<std::string> data;
    QCOMPARE(sim.command(QStringLiteral("GET 0x%1 0xD9").arg(address, 0, 16).toStdString(), &data),
             QStringLiteral("OK 0x%1").arg(deviceSetup, 4, 16, QLatin1Char('0')).toStdString());

    // The writer is still wired afterwards: the user's own choices reach the device.
    for (int i = 0; i < 3; ++i) {
        QVERIFY(QObject::disconnect(dockCombos[i], SIGNAL(currentIndexChanged(int)), page,
                                    SLOT(set_deviceSettings())));
        if (wasWired[i])
            QObject::connect(dockCombos[i], SIGNAL(currentIndexChanged(int)), page, SLOT(set_deviceSettings()));
    }
}

// A tick without Configuration Preset reads nothing and changes nothing.
void TestHotswapCoeffstoreReadback::readBackWithoutPresetDoesNothing()
{
    QVERIFY(place(QStringLiteral("QP7140")));
    QVERIFY(sim.ok("SET 0x40 0xD9 0x1E"));
    QVERIFY(sim.ok("SET 0x40 0x57 0x0A00"));
    QVERIFY(sim.clearLog());
    DockWidgetDeviceConfig *dock = page->deviceConfigDock;
    const int currentLimit = dock->comboBox_currentLimitThreshold_deviceConfig->currentIndex();
    const double overVoltage = dock->groupBox_inputOverVoltageWarning->doubleSpinBox->value();

    page->readDeviceSettingsFromBoard(0);

    QVERIFY(sim.transactions().empty());
    QCOMPARE(dock->comboBox_currentLimitThreshold_deviceConfig->currentIndex(), currentLimit);
    QCOMPARE(dock->groupBox_inputOverVoltageWarning->doubleSpinBox->value(), overVoltage);
}

// On a read tick the diagnostic word's Configuration Preset decides: while it is set the dock
// follows DEVICE_SETUP, while it is clear DEVICE_SETUP is not even read. The tick's own
// CLEAR_FAULTS is the only thing sent to the device.
void TestHotswapCoeffstoreReadback::readTickFollowsConfigurationPreset()
{
    QVERIFY(place(QStringLiteral("QP7140")));
    QComboBox *dockCurrentLimit = page->deviceConfigDock->comboBox_currentLimitThreshold_deviceConfig;
    QVERIFY(sim.ok("SET 0x40 0xD9 0x1E"));
    QVERIFY(sim.clearLog());
    const int before = dockCurrentLimit->currentIndex();
    QVERIFY(before != 1);

    page->runDLL();
    QCOMPARE(dockCurrentLimit->currentIndex(), before);
    for (const hvnsim::Transaction &t : sim.transactions())
        QVERIFY(t.written.empty() || t.written[0] != 0xD9);

    QVERIFY(sim.raiseFault(0x40, "config_preset", "on"));
    QVERIFY(sim.clearLog());
    page->runDLL();
    QCOMPARE(dockCurrentLimit->currentIndex(), 1);
    QCOMPARE(page->deviceConfigDock->comboBox_circuitBreakerThreshold_deviceConfig->currentIndex(), 1);
    for (const hvnsim::Transaction &t : writesSince())
        QCOMPARE(int(t.written.at(0)), 0x03);
    std::vector<std::string> data;
    QCOMPARE(sim.command("GET 0x40 0xD9", &data), std::string("OK 0x001e"));
}

// Limits changed on the device show in the dock in real units; the limit boxes' sliders,
// which write their registers, stay silent.
void TestHotswapCoeffstoreReadback::readBackShowsLimitsAndWritesNothing()
{
    QVERIFY(place(QStringLiteral("QP7140")));
    setDesign(QStringLiteral("25"), 1.0, 0, 0);
    page->updateCoeffStore();
    DockWidgetDeviceConfig *dock = page->deviceConfigDock;

    // VIN 0.081558 + 0.004531 x code; current 0.38064 + 0.00732 x code; temperature code / 16.
    QVERIFY(sim.ok("SET 0x40 0x57 2560"));   // 11.6809 V
    QVERIFY(sim.ok("SET 0x40 0x58 1024"));   // 4.7213 V
    QVERIFY(sim.ok("SET 0x40 0xD3 1000"));   // 7.70064 A
    QVERIFY(sim.ok("SET 0x40 0x51 1360"));   // 85 C
    QVERIFY(sim.clearLog());
    QSignalSpy overVoltageSlider(dock->groupBox_inputOverVoltageWarning->horizontalSlider,
                                 SIGNAL(valueChanged(int)));

    page->readDeviceSettingsFromBoard(1);

    QVERIFY(writesSince().empty());
    QVERIFY(overVoltageSlider.isEmpty());
    const struct
    {
        QDoubleSpinBox *box;
        double expected;
        double step;
    } shown[] = {
        {dock->groupBox_inputOverVoltageWarning->doubleSpinBox, 11.681118, 0.004531},
        {dock->groupBox_inputUnderVoltageWarning->doubleSpinBox, 4.721302, 0.004531},
        {dock->groupBox_inputOverCurrentWarning->doubleSpinBox, 7.70064, 0.00732},
        {dock->groupBox_overTemperatureWarning->doubleSpinBox, 85.0, 0.0625},
    };
    for (const auto &s : shown)
        QVERIFY2(std::fabs(s.box->value() - s.expected) < s.step / 2,
                 qPrintable(s.box->parentWidget()->objectName() + QStringLiteral(": ") +
                            QString::number(s.box->value())));
    // The slider and the hexadecimal code show the register's code.
    QCOMPARE(dock->groupBox_inputOverVoltageWarning->horizontalSlider->value(), 2560);
    QCOMPARE(dock->groupBox_inputOverVoltageWarning->hexSpinBox->value(), 2560);
}

// A device whose under-voltage warning lies above its over-voltage warning: showing the
// under-voltage limit lifts the over-voltage box, and setting that box back to the device's
// value moves its slider, which must not write the register.
void TestHotswapCoeffstoreReadback::crossedVoltageLimitsWriteNothing()
{
    QVERIFY(place(QStringLiteral("QP7140")));
    setDesign(QStringLiteral("25"), 1.0, 0, 0);
    page->updateCoeffStore();
    QVERIFY(sim.ok("SET 0x40 0x57 1000"));   // 4.612558 V
    QVERIFY(sim.ok("SET 0x40 0x58 2000"));   // 9.143558 V
    QVERIFY(sim.clearLog());

    page->readDeviceSettingsFromBoard(1);

    QVERIFY(writesSince().empty());
    std::vector<std::string> data;
    QCOMPARE(sim.command("GET 0x40 0x57", &data), std::string("OK 0x03e8"));
    DockWidgetDeviceConfig *dock = page->deviceConfigDock;
    QVERIFY(std::fabs(dock->groupBox_inputOverVoltageWarning->doubleSpinBox->value() - 4.612558) < 0.0023);
    QVERIFY(std::fabs(dock->groupBox_inputUnderVoltageWarning->doubleSpinBox->value() - 9.143558) < 0.0023);
}

// Reading back what the page already shows sets off nothing.
void TestHotswapCoeffstoreReadback::readBackAtRestEmitsNothing()
{
    QVERIFY(place(QStringLiteral("QP7240")));
    setDesign(QStringLiteral("26"), 3.0, 0, 0);
    page->updateCoeffStore();
    QVERIFY(sim.ok("SET 0x42 0xD9 0x5E"));
    page->readDeviceSettingsFromBoard(1);

    DockWidgetDeviceConfig *dock = page->deviceConfigDock;
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (QComboBox *combo : {dock->comboBox_circuitBreakerThreshold_deviceConfig,
                             dock->comboBox_currentLimitThreshold_deviceConfig, dock->comboBox_numRetries,
                             page->coefficientEditor->comboBox_currentLimitThreshold,
                             page->comboBox_circuitBreakerThreshold, page->comboBox_currentLimitThreshold})
        spies.emplace_back(new QSignalSpy(combo, SIGNAL(currentIndexChanged(int))));
    for (QDoubleSpinBox *box :
         {dock->groupBox_inputOverVoltageWarning->doubleSpinBox, dock->groupBox_inputUnderVoltageWarning->doubleSpinBox,
          dock->groupBox_outputUnderVoltageWarning->doubleSpinBox,
          dock->groupBox_inputOverCurrentWarning->doubleSpinBox, dock->groupBox_overTemperatureWarning->doubleSpinBox,
          dock->groupBox_overTemperatureFault->doubleSpinBox, dock->groupBox_inputOverPowerWarning->doubleSpinBox})
        spies.emplace_back(new QSignalSpy(box, SIGNAL(valueChanged(double))));

    page->readDeviceSettingsFromBoard(1);

    for (const auto &spy : spies)
        QVERIFY2(spy->isEmpty(), qPrintable(spy->signal()));
}

// A DEVICE_SETUP or limit read that fails is no setting of the device: the selections and the
// box keep what they showed, and standard error says why.
void TestHotswapCoeffstoreReadback::failedReadsAreNotShown()
{
    QVERIFY(place(QStringLiteral("QP7140")));
    setDesign(QStringLiteral("25"), 1.0, 0, 0);
    page->updateCoeffStore();
    DockWidgetDeviceConfig *dock = page->deviceConfigDock;
    QVERIFY(sim.ok("SET 0x40 0xD9 0x1E"));
    page->readDeviceSettingsFromBoard(1);
    QCOMPARE(dock->comboBox_currentLimitThreshold_deviceConfig->currentIndex(), 1);
    const double overVoltage = dock->groupBox_inputOverVoltageWarning->doubleSpinBox->value();

    QVERIFY(sim.ok("SET 0x40 0xD9 0x00"));
    QVERIFY(sim.ok("SET 0x40 0x57 100"));
    QVERIFY(sim.inject("nack_cmd addr=0x40 cmd=0xD9 count=-1"));
    QVERIFY(sim.inject("nack_cmd addr=0x40 cmd=0x57 count=-1"));
    StderrCapture err;
    page->readDeviceSettingsFromBoard(1);
    const QString text = QString::fromStdString(err.text());
    QVERIFY(sim.clearInjections());

    QCOMPARE(dock->comboBox_circuitBreakerThreshold_deviceConfig->currentIndex(), 1);
    QCOMPARE(dock->comboBox_currentLimitThreshold_deviceConfig->currentIndex(), 1);
    QCOMPARE(page->comboBox_currentLimitThreshold->currentIndex(), 1);
    QCOMPARE(dock->groupBox_inputOverVoltageWarning->doubleSpinBox->value(), overVoltage);
    QVERIFY2(text.contains(QLatin1String("DEVICE_SETUP")), qPrintable(text));
    QVERIFY2(text.contains(QLatin1String("0x57")), qPrintable(text));
}

QTEST_MAIN(TestHotswapCoeffstoreReadback)
#include "tst_hotswap_coeffstore_readback.moc"
