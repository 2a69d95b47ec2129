// The hot-swap pages' current-limit choice and their own component calculators, on the four
// page classes placed on a simulated chip and as the design tool alone: which table each of
// the three current-limit boxes selects, the sense resistor the design proposes, the current
// limits, the circuit-breaker texts, the pin drawing, how the page, dock and coefficient-editor
// boxes follow each other, and the hand-worked results of R2, the power-good pull-up, the
// sense-resistor dissipation and the no-load turn-on time. Simulator on virtual ports 96, 97.
#include "Dialog_coefficient.h"
#include "MainWindow.h"
#include "PageBench.h"
#include "ModalAnswerer.h"
#include "StderrCapture.h"
#include "groupBoxBBTelemetry.h"
#include "groupBoxVauxPeakPin.h"
#include "graphicsItem.h"
#include "hotswap/QP7140IStackedWidget.h"
#include "hotswap/QP7140StackedWidget.h"
#include "hotswap/QP7240StackedWidget.h"
#include "hotswap/QP7250StackedWidget.h"
#include "sim_launcher.h"

#include <PMBusLib.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSignalBlocker>
#include <QSplitter>
#include <QtTest>

#include <cmath>

#include <iostream>
#include <sstream>

namespace {

const int simPort = 96;

constexpr auto chipAddress = pagetest::hotSwapChipAddress;
using pagetest::isQP714x;
using pagetest::CoutCapture;

// The current-limit items as the design tool lists them, in index order.
QStringList currentLimitItems(const QString &model)
{
    return isQP714x(model) ? QStringList{"25", "46", "Pin Cfg. 25", "Pin Cfg. 46"}
                           : QStringList{"50", "26", "Pin Cfg. 50", "Pin Cfg. 26"};
}

graphicsItem *currentLimitPin(hvn_1st_gen_hotSwap *page)
{
    if (auto *p = qobject_cast<QP7140StackedWidget *>(page))
        return p->currentLimitPinItem;
    if (auto *p = qobject_cast<QP7140IStackedWidget *>(page))
        return p->currentLimitPinItem;
    if (auto *p = qobject_cast<QP7240StackedWidget *>(page))
        return p->currentLimitPinItem;
    if (auto *p = qobject_cast<QP7250StackedWidget *>(page))
        return p->currentLimitPinItem;
    return nullptr;
}

// The reference voltage of the chip's R2 formula (set by the design-tool set-up).
void setR2Reference(hvn_1st_gen_hotSwap *page, double volts)
{
    if (auto *p = qobject_cast<QP7240StackedWidget *>(page))
        p->uvloThresholdReference = volts;
    else if (auto *p = qobject_cast<QP7250StackedWidget *>(page))
        p->uvloThresholdReference = volts;
    else
        page->pgdReferenceVoltage = volts;
}

QStringList itemTexts(QComboBox *combo, int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << combo->itemText(i);
    return texts;
}

// Marks the circuit-breaker items so that a relabelling shows.
void markBreakerItems(QComboBox *combo, int count)
{
    while (combo->count() < count)
        combo->addItem(QString());
    for (int i = 0; i < count; ++i)
        combo->setItemText(i, QStringLiteral("?"));
}

void setQuietly(QDoubleSpinBox *box, double value)
{
    const QSignalBlocker blocker(box);
    box->setValue(value);
}

} // namespace

class TestHotSwapDesignCalc : public QObject, private pagetest::PageBench<hvn_1st_gen_hotSwap>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void currentLimitChoice_data();
    void currentLimitChoice();
    void dockChoiceMovesThePage_data();
    void dockChoiceMovesThePage();
    void editorChoice_data();
    void editorChoice();
    void maxLoadCurrentProposal_data();
    void maxLoadCurrentProposal();
    void resistorsAndDissipation_data();
    void resistorsAndDissipation();
    void noLoadTurnOnTime_data();
    void noLoadTurnOnTime();
    void inputVoltageMovesRpwrAndPowerLimits_data();
    void inputVoltageMovesRpwrAndPowerLimits();
    void valuesOfTheOldSettingAreUnknown_data();
    void valuesOfTheOldSettingAreUnknown();

private:
    hvn_1st_gen_hotSwap *build(const QString &model, bool placed);
    void prepareDesign(const QString &model);
    bool noWriteSinceLogCleared();

};

void TestHotSwapDesignCalc::initTestCase()
{
    startSimulator({simPort, 97}, pagetest::hotSwapBoard, 0);
}

void TestHotSwapDesignCalc::cleanupTestCase()
{
    sim.stop();
}

void TestHotSwapDesignCalc::init()
{
    resetHotSwapBench();
}

void TestHotSwapDesignCalc::cleanup()
{
    closeBench();
}

// As the shell builds a page: on an open device with devicePlaced set, or on the adapter
// without a bus followed by the design-tool set-up.
hvn_1st_gen_hotSwap *TestHotSwapDesignCalc::build(const QString &model, bool placed)
{
    if (!openDevice(model, placed, simPort, chipAddress(model)))
        return nullptr;
    page = construct();
    if (!placed)
        page->initDesignTool(model);
    return page;
}

// Puts the three current-limit boxes on the chip's items at index 0, connected as the
// design-tool set-up connects them (where the set-up has not done so itself), and a design
// with the standard-value rounding off and a maximum load current of 10 A.
void TestHotSwapDesignCalc::prepareDesign(const QString &model)
{
    QComboBox *pageBox = page->comboBox_currentLimitThreshold;
    QComboBox *dockBox = page->deviceConfigDock->comboBox_currentLimitThreshold_deviceConfig;
    QComboBox *editorBox = page->coefficientEditor->comboBox_currentLimitThreshold;
    if (pageBox->count() == 0) {
        for (QComboBox *box : {pageBox, dockBox, editorBox}) {
            const QSignalBlocker blocker(box);
            box->clear();
            box->addItems(currentLimitItems(model));
        }
        connect(pageBox, SIGNAL(currentIndexChanged(int)), page, SLOT(currentLimitThresholdChanged(int)));
        connect(editorBox, SIGNAL(currentIndexChanged(int)), page, SLOT(currentLimitThresholdChanged(int)));
    }
    QCOMPARE(itemTexts(pageBox, 4), currentLimitItems(model));
    for (QComboBox *box : {pageBox, dockBox, editorBox}) {
        const QSignalBlocker blocker(box);
        box->setCurrentIndex(0);
    }
    page->checkBoxStandard1PercentResistors->setChecked(false);
    page->doubleSpinBox_maxLoadCurrent->setMaximum(1000);
    page->doubleSpinBox_maxLoadCurrent->setValue(10);
}

bool TestHotSwapDesignCalc::noWriteSinceLogCleared()
{
    for (const hvnsim::Transaction &t : sim.transactions())
        if (!t.read)
            return false;
    return true;
}

// ---- the current-limit choice on the design page -------------------------------------------

void TestHotSwapDesignCalc::currentLimitChoice_data()
{
    pagetest::addHotSwapChipAndModeRows();
}

// Every item of the design page's box, in an order that changes the setting at each step:
// the dock follows, the breaker items take the setting's texts, the pin is drawn for the
// item's parity, and Rs is proposed so that the minimum current limit is the 10 A load. With a
// device placed Rs is the board's: no setting proposes another, and the current limits are
// the setting's thresholds over it.
void TestHotSwapDesignCalc::currentLimitChoice()
{
    QFETCH(QString, model);
    QFETCH(bool, placed);
    QVERIFY(build(model, placed));
    prepareDesign(model);

    struct Expected
    {
        int index;
        double rs;
        double minimum, typical, maximum;
        QStringList breakerTexts;
        int pinState;
    };
    const QStringList low714x{"45", "90", "Pin Cfg. 45", "Pin Cfg. 90"};
    const QStringList high714x{"83", "166", "Pin Cfg. 83", "Pin Cfg. 166"};
    const QStringList low72x0{"50", "99"};
    const QStringList high72x0{"97", "194"};
    const double lowMax72x0 = model == QLatin1String("QP7250") ? 13.0 : 12.6;  // 30 or 29 mV / 2.3
    const QVector<Expected> steps = isQP714x(model)
        ? QVector<Expected>{{1, 4.230, 10.0, 10.9, 11.7, high714x, 2},
                            {2, 2.250, 10.0, 11.1, 12.0, low714x, 1},
                            {3, 4.230, 10.0, 10.9, 11.7, high714x, 2},
                            {0, 2.250, 10.0, 11.1, 12.0, low714x, 1}}
        : QVector<Expected>{{1, 2.300, 10.0, 11.3, lowMax72x0, low72x0, 2},
                            {2, 4.700, 10.0, 10.6, 11.3, high72x0, 1},
                            {3, 2.300, 10.0, 11.3, lowMax72x0, low72x0, 2},
                            {0, 4.700, 10.0, 10.6, 11.3, high72x0, 1}};
    const int breakerCount = isQP714x(model) ? 4 : 2;

    QComboBox *dockBreaker = page->deviceConfigDock->comboBox_circuitBreakerThreshold_deviceConfig;
    const double boardRs = page->doubleSpinBox_actualRs->value();
    auto oneDecimal = [](double x) { return std::round(x * 10.0) / 10.0; };
    CoutCapture out;
    StderrCapture err;
    for (const Expected &step : steps) {
        markBreakerItems(page->comboBox_circuitBreakerThreshold, breakerCount);
        markBreakerItems(dockBreaker, breakerCount);
        const int breakerIndex = page->comboBox_circuitBreakerThreshold->currentIndex();
        const QString at = QStringLiteral("at index %1").arg(step.index);

        page->comboBox_currentLimitThreshold->setCurrentIndex(step.index);

        QVERIFY2(page->deviceConfigDock->comboBox_currentLimitThreshold_deviceConfig->currentIndex() == step.index,
                 qPrintable(at));
        QCOMPARE(page->comboBox_currentLimitThreshold->currentIndex(), step.index);
        QCOMPARE(itemTexts(page->comboBox_circuitBreakerThreshold, breakerCount), step.breakerTexts);
        QCOMPARE(page->comboBox_circuitBreakerThreshold->currentIndex(), breakerIndex);
        // The dock's breaker box follows through the dock's own handler, on the design tool
        // alone as with a device placed; so does the coefficient editor's choice.
        QCOMPARE(itemTexts(dockBreaker, breakerCount), step.breakerTexts);
        QCOMPARE(page->coefficientEditor->comboBox_currentLimitThreshold->currentIndex(), step.index);
        QCOMPARE(currentLimitPin(page)->data(graphicsItem::StateKey).toInt(), step.pinState);
        if (!placed) {
            QCOMPARE(page->doubleSpinBox_actualRs->value(), step.rs);
            QCOMPARE(page->doubleSpinBox_rs->value(), step.rs);
            QCOMPARE(page->doubleSpinBox_minCurrentLimit->value(), step.minimum);
            QCOMPARE(page->doubleSpinBox_typCurrentLimit->value(), step.typical);
            QCOMPARE(page->doubleSpinBox_maxCurrentLimit->value(), step.maximum);
            continue;
        }
        // The setting's minimum, typical and maximum thresholds, mV.
        const bool lower = step.breakerTexts == low714x || step.breakerTexts == low72x0;
        const std::vector<double> table = isQP714x(model)
            ? (lower ? std::vector<double>{22.5, 25, 27} : std::vector<double>{42.3, 46, 49.7})
            : (lower ? std::vector<double>{23, 26, lowMax72x0 * 2.3} : std::vector<double>{47, 50, 53});
        QCOMPARE(page->doubleSpinBox_actualRs->value(), boardRs);
        QCOMPARE(page->doubleSpinBox_rs->value(), boardRs);
        QCOMPARE(page->doubleSpinBox_minCurrentLimit->value(), oneDecimal(table[0] / boardRs));
        QCOMPARE(page->doubleSpinBox_typCurrentLimit->value(), oneDecimal(table[1] / boardRs));
        QCOMPARE(page->doubleSpinBox_maxCurrentLimit->value(), oneDecimal(table[2] / boardRs));
    }
    // Without a device the design has nothing to report or trace. (With one, the bus
    // library traces the reads that bring the limit boxes up to date.)
    if (!placed) {
        QCOMPARE(QString::fromStdString(err.text()), QString());
        QCOMPARE(QString::fromStdString(out.text()), QString());
    }
}

// ---- the dock's box ----------------------------------------------------------------------

void TestHotSwapDesignCalc::dockChoiceMovesThePage_data()
{
    pagetest::addHotSwapChipAndModeRows();
}

// The dock's choice moves the design page's box and the coefficient editor's (and with them
// the whole design) and relabels both breaker boxes, with a device placed and on the design
// tool alone: the Rs proposal and the current limits come from one table. With a device
// placed Rs stays the board's and the limits are the new table over it.
void TestHotSwapDesignCalc::dockChoiceMovesThePage()
{
    QFETCH(QString, model);
    QFETCH(bool, placed);
    QVERIFY(build(model, placed));
    prepareDesign(model);
    const int breakerCount = isQP714x(model) ? 4 : 2;
    QComboBox *dockBreaker = page->deviceConfigDock->comboBox_circuitBreakerThreshold_deviceConfig;
    markBreakerItems(page->comboBox_circuitBreakerThreshold, breakerCount);
    markBreakerItems(dockBreaker, breakerCount);
    const double boardRs = page->doubleSpinBox_actualRs->value();

    page->deviceConfigDock->comboBox_currentLimitThreshold_deviceConfig->setCurrentIndex(1);

    // Index 1 is "46" (upper) on QP7140/QP7140I and "26" (lower) on QP7240/QP7250.
    const QStringList expected = isQP714x(model) ? QStringList{"83", "166", "Pin Cfg. 83", "Pin Cfg. 166"}
                                                 : QStringList{"50", "99"};
    QCOMPARE(page->deviceConfigDock->comboBox_currentLimitThreshold_deviceConfig->currentIndex(), 1);
    QCOMPARE(page->comboBox_currentLimitThreshold->currentIndex(), 1);
    QCOMPARE(page->coefficientEditor->comboBox_currentLimitThreshold->currentIndex(), 1);
    QCOMPARE(itemTexts(page->comboBox_circuitBreakerThreshold, breakerCount), expected);
    QCOMPARE(itemTexts(dockBreaker, breakerCount), expected);
    if (placed) {
        // QP7140: "46" at 42.3 / 46 / 49.7 mV; QP7240/50: "26" at 23 / 26 / 29 (QP7250 30) mV.
        const double maximum = isQP714x(model) ? 49.7 : (model == QLatin1String("QP7250") ? 30.0 : 29.0);
        auto oneDecimal = [boardRs](double mV) { return std::round(mV / boardRs * 10.0) / 10.0; };
        QCOMPARE(page->doubleSpinBox_actualRs->value(), boardRs);
        QCOMPARE(page->doubleSpinBox_minCurrentLimit->value(), oneDecimal(isQP714x(model) ? 42.3 : 23.0));
        QCOMPARE(page->doubleSpinBox_typCurrentLimit->value(), oneDecimal(isQP714x(model) ? 46.0 : 26.0));
        QCOMPARE(page->doubleSpinBox_maxCurrentLimit->value(), oneDecimal(maximum));
        return;
    }
    // QP7140: "46" proposes 42.3 / 10 and limits at 100 / 109 / 117 mV; QP7240/50: "26"
    // proposes 23 / 10 and limits at 23 / 26 / 29 (QP7250 30) mV.
    QCOMPARE(page->doubleSpinBox_actualRs->value(), isQP714x(model) ? 4.23 : 2.3);
    QCOMPARE(page->doubleSpinBox_minCurrentLimit->value(), 10.0);
    QCOMPARE(page->doubleSpinBox_typCurrentLimit->value(), isQP714x(model) ? 10.9 : 11.3);
    QCOMPARE(page->doubleSpinBox_maxCurrentLimit->value(),
             isQP714x(model) ? 11.7 : (model == QLatin1String("QP7250") ? 13.0 : 12.6));
}

// ---- the coefficient editor's box --------------------------------------------------------

void TestHotSwapDesignCalc::editorChoice_data()
{
    pagetest::addHotSwapChipAndModeRows();
}

// The editor's choice runs the design with the editor's index and moves the dock and the
// design page, with a device placed and on the design tool alone. Without a device Rs is
// proposed from the setting the current limits and the breaker texts are computed from; with
// one Rs is the board's.
void TestHotSwapDesignCalc::editorChoice()
{
    QFETCH(QString, model);
    QFETCH(bool, placed);
    QVERIFY(build(model, placed));
    prepareDesign(model);
    const int breakerCount = isQP714x(model) ? 4 : 2;
    markBreakerItems(page->comboBox_circuitBreakerThreshold, breakerCount);
    const double boardRs = page->doubleSpinBox_actualRs->value();

    page->coefficientEditor->comboBox_currentLimitThreshold->setCurrentIndex(1);

    QCOMPARE(page->coefficientEditor->comboBox_currentLimitThreshold->currentIndex(), 1);
    QCOMPARE(page->deviceConfigDock->comboBox_currentLimitThreshold_deviceConfig->currentIndex(), 1);
    QCOMPARE(page->comboBox_currentLimitThreshold->currentIndex(), 1);

    // QP7140: "46" proposes 42.3 / 10; QP7240/50: "26" proposes 23 / 10. With a device placed
    // Rs stays the board's.
    const double rs = isQP714x(model) ? 4.23 : 2.3;

    struct Limits
    {
        double minimum, typical, maximum;
        QStringList breakerTexts;
    };
    // The setting of index 1 throughout.
    const Limits expected =
        isQP714x(model) ? Limits{10.0, 10.9, 11.7, {"83", "166", "Pin Cfg. 83", "Pin Cfg. 166"}}
                        : Limits{10.0, 11.3, model == QLatin1String("QP7250") ? 13.0 : 12.6, {"50", "99"}};
    QCOMPARE(itemTexts(page->comboBox_circuitBreakerThreshold, breakerCount), expected.breakerTexts);
    if (placed) {
        QCOMPARE(page->doubleSpinBox_actualRs->value(), boardRs);
        return;
    }
    QCOMPARE(page->doubleSpinBox_actualRs->value(), rs);
    QCOMPARE(page->doubleSpinBox_minCurrentLimit->value(), expected.minimum);
    QCOMPARE(page->doubleSpinBox_typCurrentLimit->value(), expected.typical);
    QCOMPARE(page->doubleSpinBox_maxCurrentLimit->value(), expected.maximum);
    QCOMPARE(itemTexts(page->comboBox_circuitBreakerThreshold, breakerCount), expected.breakerTexts);
}

// ---- the maximum load current ------------------------------------------------------------

void TestHotSwapDesignCalc::maxLoadCurrentProposal_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("clIndex");
    QTest::addColumn<bool>("standard");
    QTest::addColumn<double>("loadCurrent");
    QTest::addColumn<double>("actualRs");
    QTest::addColumn<double>("rs");
    QTest::addColumn<double>("minimumLimit");
    QTest::addColumn<double>("maximumLimit");

    QTest::addColumn<bool>("placed");

    struct Row
    {
        const char *name;
        const char *model;
        int clIndex;
        bool standard;
        double loadCurrent, actualRs, rs, minimumLimit, maximumLimit;
    };
    const Row rows[] = {
        {"QP7140 25 at 10 A", "QP7140", 0, false, 10.0, 2.25, 2.25, 10.0, 12.0},
        {"QP7140 Pin Cfg. 46 at 10 A", "QP7140", 3, false, 10.0, 4.23, 4.23, 10.0, 11.7},
        // The limits take the standard resistor, not the proposal: 27 mV / 2.26 mOhm = 11.9 A.
        {"QP7140 25 at 10 A, standard", "QP7140", 0, true, 10.0, 2.25, 2.26, 10.0, 11.9},
        // 22.5 mV / 500 A is below the box's 0.1 mOhm; the limits follow the clamped value.
        {"QP7140 25 at 500 A", "QP7140", 0, false, 500.0, 0.1, 0.1, 225.0, 270.0},
        {"QP7140I 46 at 7.5 A", "QP7140I", 1, false, 7.5, 5.64, 5.64, 7.5, 8.8},
        {"QP7240 50 at 10 A", "QP7240", 0, false, 10.0, 4.7, 4.7, 10.0, 11.3},
        {"QP7250 26 at 4 A", "QP7250", 1, false, 4.0, 5.75, 5.75, 4.0, 5.2},
    };
    for (const Row &r : rows)
        for (bool placed : {false, true})
            QTest::addRow("%s, %s", r.name, placed ? "placed" : "design tool")
                << QString(r.model) << r.clIndex << r.standard << r.loadCurrent << r.actualRs << r.rs
                << r.minimumLimit << r.maximumLimit << placed;
}

// On the design tool alone the proposal follows the load current through the framework's Rs
// chain. On a placed device Rs is the board's: the load current moves neither Rs nor the
// current limits, and redesigning writes nothing to the chip.
void TestHotSwapDesignCalc::maxLoadCurrentProposal()
{
    QFETCH(QString, model);
    QFETCH(int, clIndex);
    QFETCH(bool, standard);
    QFETCH(double, loadCurrent);
    QFETCH(double, actualRs);
    QFETCH(double, rs);
    QFETCH(double, minimumLimit);
    QFETCH(double, maximumLimit);
    QFETCH(bool, placed);
    QVERIFY(build(model, placed));
    prepareDesign(model);
    page->comboBox_currentLimitThreshold->setCurrentIndex(clIndex);
    QCOMPARE(page->deviceConfigDock->comboBox_currentLimitThreshold_deviceConfig->currentIndex(), clIndex);
    page->checkBoxStandard1PercentResistors->setChecked(standard);
    page->doubleSpinBox_maxLoadCurrent->setValue(1.0);
    const double boardRs = page->doubleSpinBox_actualRs->value();
    const double minimumBefore = page->doubleSpinBox_minCurrentLimit->value();
    const double maximumBefore = page->doubleSpinBox_maxCurrentLimit->value();

    QVERIFY(sim.clearLog());
    page->doubleSpinBox_maxLoadCurrent->setValue(loadCurrent);

    if (placed) {
        QCOMPARE(page->doubleSpinBox_actualRs->value(), boardRs);
        QCOMPARE(page->doubleSpinBox_minCurrentLimit->value(), minimumBefore);
        QCOMPARE(page->doubleSpinBox_maxCurrentLimit->value(), maximumBefore);
        QVERIFY2(noWriteSinceLogCleared(), "the design wrote to the device");
        return;
    }
    QCOMPARE(page->doubleSpinBox_actualRs->value(), actualRs);
    QCOMPARE(page->doubleSpinBox_rs->value(), rs);
    QCOMPARE(page->doubleSpinBox_minCurrentLimit->value(), minimumLimit);
    QCOMPARE(page->doubleSpinBox_maxCurrentLimit->value(), maximumLimit);
    QVERIFY2(noWriteSinceLogCleared(), "the design wrote to the device");
}

// ---- R2, the power-good pull-up and the sense-resistor dissipation -----------------------

void TestHotSwapDesignCalc::resistorsAndDissipation_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<double>("reference");
    QTest::addColumn<double>("uvloThreshold");
    QTest::addColumn<double>("r1");
    QTest::addColumn<double>("r2");
    QTest::addColumn<double>("pullupVoltage");
    QTest::addColumn<double>("rpg");

    const double pgdReference = 1.1645833333333335;
    // 10 x 1.16458 / (2.9 - 1.16458) = 6.7107; 5 V / 0.5 mA = 10 kOhm, 3.3 V gives 6.6.
    QTest::newRow("QP7140") << "QP7140" << pgdReference << 2.9 << 10.0 << 6.71 << 5.0 << 10.0;
    QTest::newRow("QP7140I") << "QP7140I" << pgdReference << 2.9 << 10.0 << 6.71 << 3.3 << 6.6;
    // 10 x 2.48 / (2.9 - 2.48) = 59.048; 20 x 2.48 / (12 - 2.48) = 5.2101.
    QTest::newRow("QP7240") << "QP7240" << 2.48 << 2.9 << 10.0 << 59.05 << 3.3 << 6.6;
    QTest::newRow("QP7240 12 V") << "QP7240" << 2.48 << 12.0 << 20.0 << 5.21 << 5.0 << 10.0;
    // QP7250's pull-up is 10 kOhm whatever the voltage.
    QTest::newRow("QP7250") << "QP7250" << 2.48 << 2.9 << 10.0 << 59.05 << 3.3 << 10.0;
    // A threshold on the reference has no divider: the box shows its maximum.
    QTest::newRow("QP7140 zero divisor") << "QP7140" << 2.9 << 2.9 << 10.0 << 1e9 << 5.0 << 10.0;
    QTest::newRow("QP7250 zero divisor") << "QP7250" << 2.9 << 2.9 << 10.0 << 1e9 << 12.0 << 10.0;
}

void TestHotSwapDesignCalc::resistorsAndDissipation()
{
    QFETCH(QString, model);
    QFETCH(double, reference);
    QFETCH(double, uvloThreshold);
    QFETCH(double, r1);
    QFETCH(double, r2);
    QFETCH(double, pullupVoltage);
    QFETCH(double, rpg);
    QVERIFY(build(model, false));
    prepareDesign(model);

    setR2Reference(page, reference);
    // The chip's own threshold range may not reach the example's value.
    page->doubleSpinBox_uvloThreshold->setRange(0, 99.99);
    setQuietly(page->doubleSpinBox_uvloThreshold, uvloThreshold);
    setQuietly(page->doubleSpinBox_r1, r1);
    setQuietly(page->doubleSpinBox_r2, -1);
    page->updateR2();
    QCOMPARE(page->doubleSpinBox_r2->value(), r2);

    setQuietly(page->doubleSpinBox_pgdPullupVoltage, pullupVoltage);
    setQuietly(page->doubleSpinBox_rpg, -1);
    page->updateRpg();
    QCOMPARE(page->doubleSpinBox_rpg->value(), rpg);

    // 20 A through 2.5 mOhm dissipates 1 W; the current limits do not enter it.
    page->doubleSpinBox_maxLoadCurrent->setValue(20);
    page->doubleSpinBox_actualRs->setValue(2.5);
    QCOMPARE(page->doubleSpinBox_rs->value(), 2.5);
    QCOMPARE(page->doubleSpinBox_rsPower->value(), 1.0);
    setQuietly(page->doubleSpinBox_rsPower, -1);
    page->doubleSpinBox_maxCurrentLimit->setValue(page->doubleSpinBox_maxCurrentLimit->value() + 7);
    QCOMPARE(page->doubleSpinBox_rsPower->value(), 1.0);
}

// ---- the no-load turn-on time ------------------------------------------------------------

void TestHotSwapDesignCalc::noLoadTurnOnTime_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<double>("minPower");
    QTest::addColumn<double>("minCurrent");
    QTest::addColumn<double>("typPower");
    QTest::addColumn<double>("typCurrent");
    QTest::addColumn<double>("faultTimeout");
    QTest::addColumn<double>("expectedTimeout");
    QTest::addColumn<double>("expectedTime");

    // 12 V, 660 uF: 144 x 660 x 0.5 / 20 / 1000 + 20 x 660 x 0.5 / 45^2 / 1000 = 2.3793 ms.
    // A 2 ms timeout is raised to 2.3793 + 0.5 x 0.18868 = 2.4736, kept as 2.47.
    QTest::newRow("QP7140 raises") << "QP7140" << 20.0 << 45.0 << 0.0 << 0.0 << 2.0 << 2.47 << 2.379;
    QTest::newRow("QP7140I raises") << "QP7140I" << 20.0 << 45.0 << 0.0 << 0.0 << 2.0 << 2.47 << 2.379;
    QTest::newRow("QP7140 long enough") << "QP7140" << 20.0 << 45.0 << 0.0 << 0.0 << 2.38 << 2.38 << 2.379;
    QTest::newRow("QP7140 never lowers") << "QP7140" << 20.0 << 45.0 << 0.0 << 0.0 << 500.0 << 500.0 << 2.379;
    // The typical limits on the second pair of chips; the minimum ones must not be read.
    QTest::newRow("QP7240 raises") << "QP7240" << 0.0 << 0.0 << 20.0 << 45.0 << 2.0 << 2.47 << 2.379;
    QTest::newRow("QP7250 raises") << "QP7250" << 0.0 << 0.0 << 20.0 << 45.0 << 2.0 << 2.47 << 2.379;
    // No current or no power limit: no time, and the timeout stays.
    QTest::newRow("QP7140 no current limit") << "QP7140" << 20.0 << 0.0 << 20.0 << 45.0 << 1.0 << 1.0 << 1e9;
    QTest::newRow("QP7140 no power limit") << "QP7140" << 0.0 << 45.0 << 20.0 << 45.0 << 1.0 << 1.0 << 1e9;
    QTest::newRow("QP7240 no current limit") << "QP7240" << 20.0 << 45.0 << 20.0 << 0.0 << 1.0 << 1.0 << 1e9;
    QTest::newRow("QP7250 no power limit") << "QP7250" << 20.0 << 45.0 << 0.0 << 45.0 << 1.0 << 1.0 << 1e9;
}

void TestHotSwapDesignCalc::noLoadTurnOnTime()
{
    QFETCH(QString, model);
    QFETCH(double, minPower);
    QFETCH(double, minCurrent);
    QFETCH(double, typPower);
    QFETCH(double, typCurrent);
    QFETCH(double, faultTimeout);
    QFETCH(double, expectedTimeout);
    QFETCH(double, expectedTime);
    QVERIFY(build(model, false));
    prepareDesign(model);

    setQuietly(page->doubleSpinBox_inputVoltage, 12);
    setQuietly(page->doubleSpinBox_outputLoadCap, 660);
    setQuietly(page->doubleSpinBox_minPowerLimit, minPower);
    setQuietly(page->doubleSpinBox_minCurrentLimit, minCurrent);
    setQuietly(page->doubleSpinBox_typPowerLimit, typPower);
    setQuietly(page->doubleSpinBox_typCurrentLimit, typCurrent);
    page->doubleSpinBox_faultTimeoutPeriod->setSingleStep(0.1886792475110316);
    setQuietly(page->doubleSpinBox_faultTimeoutPeriod, faultTimeout);
    setQuietly(page->doubleSpinBox_noLoadTurnOnTime, -1);

    page->updateNoLoadTurnOnTime();

    QCOMPARE(page->doubleSpinBox_faultTimeoutPeriod->value(), expectedTimeout);
    QCOMPARE(page->doubleSpinBox_noLoadTurnOnTime->value(), expectedTime);
}

// ---- the input voltage -------------------------------------------------------------------

void TestHotSwapDesignCalc::inputVoltageMovesRpwrAndPowerLimits_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<double>("vin");
    QTest::addColumn<double>("rpwrAt48");
    QTest::addColumn<double>("rpwr");

    // Rs 3 mOhm, Pmax 70 W, standard values off. QP7240: gain 121000 / (0.021 x 48), Vin
    // term 0.0015; RPWR = gain x 0.003 x (70 - Vin x 0.0015 / 0.003) / 1000, cut to 0.01:
    // 16.56 at 48 V, 23.04 at 12 V, 10.80 at 80 V.
    QTest::newRow("QP7240 48 V to 12 V") << "QP7240" << 12.0 << 16.56 << 23.04;
    QTest::newRow("QP7240 48 V to 80 V") << "QP7240" << 80.0 << 16.56 << 10.80;
    // QP7250: no Vin term (gain 145000 / (0.0295 x 48)); RPWR stays 21.50.
    QTest::newRow("QP7250 48 V to 12 V") << "QP7250" << 12.0 << 21.50 << 21.50;
}

// A new input voltage gives the RPWR whose maximum power limit is the MOSFET's limit at that
// voltage, and the power limits the board then has; a design kept at the old RPWR would
// limit at another power (on the QP7240 about 52 W at 12 V with the 48 V RPWR).
void TestHotSwapDesignCalc::inputVoltageMovesRpwrAndPowerLimits()
{
    QFETCH(QString, model);
    QFETCH(double, vin);
    QFETCH(double, rpwrAt48);
    QFETCH(double, rpwr);
    QVERIFY(build(model, false));
    page->checkBoxStandard1PercentResistors->setChecked(false);
    page->doubleSpinBox_inputVoltage->setValue(48);
    page->doubleSpinBox_actualRs->setValue(3);
    page->doubleSpinBox_maxFetPowerLimit->setValue(70);
    QCOMPARE(page->doubleSpinBox_rs->value(), 3.0);
    QCOMPARE(page->doubleSpinBox_rpwr->value(), rpwrAt48);
    QCOMPARE(qRound(page->doubleSpinBox_maxPowerLimit->value()), 70);

    setQuietly(page->doubleSpinBox_minPowerLimit, -1);
    setQuietly(page->doubleSpinBox_typPowerLimit, -1);
    setQuietly(page->doubleSpinBox_maxPowerLimit, -1);
    page->doubleSpinBox_inputVoltage->setValue(vin);

    QCOMPARE(page->doubleSpinBox_rpwr->value(), rpwr);
    // (rpwr x 1000 / gain + Vin x Vin term) / Rs for each gain, from the new RPWR.
    const double rs = 0.003;
    const double term = vin * page->powerLimitVinGain;
    const struct
    {
        QDoubleSpinBox *box;
        double gain;
    } limits[] = {{page->doubleSpinBox_minPowerLimit, page->powerLimitGainMin},
                  {page->doubleSpinBox_typPowerLimit, page->powerLimitGainTyp},
                  {page->doubleSpinBox_maxPowerLimit, page->powerLimitGainMax}};
    for (const auto &limit : limits) {
        const double expected = (rpwr * 1000.0 / limit.gain + term) / rs;
        QVERIFY2(qAbs(limit.box->value() - expected) <= 0.051,
                 qPrintable(limit.box->objectName() + ": " + QString::number(limit.box->value())));
    }
    // The maximum power limit stays at the MOSFET's 70 W (RPWR is cut, so just below).
    QCOMPARE(qRound(page->doubleSpinBox_maxPowerLimit->value()), 70);
}

QTEST_MAIN(TestHotSwapDesignCalc)
#include "tst_hotswap_design_calc.moc"

// ---- what the chip recorded under the old setting ------------------------------------------

void TestHotSwapDesignCalc::valuesOfTheOldSettingAreUnknown_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("otherSetting");  // a dock item in the other current range
    QTest::newRow("QP7140, 46") << "QP7140" << 1;
    QTest::newRow("QP7140I, 46") << "QP7140I" << 1;
    QTest::newRow("QP7240, 50") << "QP7240" << 0;
}

// After a current-limit setting the chip took, its peak input power and its black box's current
// and power are codes of the other range: shown as "-----", with the event log saying why and
// what clears them, until they are measured anew. Nothing is cleared for the user.
void TestHotSwapDesignCalc::valuesOfTheOldSettingAreUnknown()
{
    QFETCH(QString, model);
    QFETCH(int, otherSetting);
    const int address = chipAddress(model);
    QVERIFY(sim.setOperatingPoint(address, "vin=12 iload=5"));
    QVERIFY(build(model, true));
    QComboBox *dock = page->deviceConfigDock->comboBox_currentLimitThreshold_deviceConfig;
    QVERIFY(dock->currentIndex() != otherSetting);
    groupBoxVauxPeakPin *peakBox = page->groupBox_registerPage_immediateTelemetry_2;
    groupBoxBBTelemetry *blackBox = page->groupBox_registerPage_immediateBlackBox;
    peakBox->setChecked(true);
    peakBox->checkBox_PEAK_PIN->setChecked(true);
    blackBox->setChecked(true);
    page->registerPageUpdateStatus();
    const QString blackBoxVin = blackBox->doubleSpinBox_VIN->text();

    CoutCapture out;
    sim.clearLog();
    dock->setCurrentIndex(otherSetting);
    QCOMPARE(dock->currentIndex(), otherSetting);
    const QString log = QString::fromStdString(out.text());
    QCOMPARE(log.count(QStringLiteral("changed the scale of the chip's current and power readings")), 1);
    QVERIFY2(log.contains(QStringLiteral("Clear PEAK PIN clears the peak")), qPrintable(log));

    page->runDLL();
    QTRY_COMPARE(page->label_peakPin->text(), QStringLiteral("PEAK PIN: -----"));
    page->registerPageUpdateTelemetry();
    QCOMPARE(peakBox->doubleSpinBox_PEAK_PIN->text(), QStringLiteral("-----"));
    page->registerPageUpdateStatus();
    QCOMPARE(blackBox->doubleSpinBox_IIN->text(), QStringLiteral("-----"));
    QCOMPARE(blackBox->doubleSpinBox_PIN->text(), QStringLiteral("-----"));
    QCOMPARE(blackBox->doubleSpinBox_VIN->text(), blackBoxVin);  // no current setting scales it
    for (const hvnsim::Transaction &t : sim.transactions())
        QVERIFY2(t.read || t.written.empty() || t.written[0] != 0xD6, "CLEAR_PIN_PEAK sent unasked");

    // The user clears the peak: what the chip holds now is measured in the new range.
    page->clearPinPeak();
    page->runDLL();
    QTRY_VERIFY(page->label_peakPin->text() != QStringLiteral("PEAK PIN: -----"));
    const double peak = page->label_peakPin->text().mid(10).chopped(1).toDouble();
    QVERIFY2(qAbs(peak - 60.0) < 2.0, qPrintable(page->label_peakPin->text()));
    page->registerPageUpdateTelemetry();
    QVERIFY(qAbs(peakBox->doubleSpinBox_PEAK_PIN->value() - 60.0) < 2.0);

    // A new black box, latched in the new range, shows its current and power.
    QVERIFY(sim.ok("FAULT " + std::to_string(address) + " iin_oc_warn latch"));
    page->registerPageUpdateStatus();
    QVERIFY2(qAbs(blackBox->doubleSpinBox_IIN->value() - 5.0) < 0.5, qPrintable(blackBox->doubleSpinBox_IIN->text()));
    QVERIFY2(qAbs(blackBox->doubleSpinBox_PIN->value() - 60.0) < 2.0, qPrintable(blackBox->doubleSpinBox_PIN->text()));
}
