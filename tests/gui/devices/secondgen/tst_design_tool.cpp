// The QP7410/QP7420 design tool: the defaults the set-up loads and what the calculators make
// of them, the current, power and timer calculators with hand-worked values, the address
// pins, the design check's colours and advice, and, with a chip placed, the sense resistor
// reaching IOUT_CAL_GAIN only once the page is ready and the dock's range and ratio choices
// following the design page. Simulator on virtual ports 114 and 115.
#include "DockWidgetDeviceConfigGrp2.h"
#include "RefusedWriteLines.h"
#include "SecondGenPageSupport.h"
#include "ItemPicture.h"
#include "ModalAnswerer.h"
#include "SOAprofile.h"
#include "comboBoxChipValue.h"
#include "soa_plot.h"
#include "graphicsItemGrp2.h"

#include <PMBusLib.h>

#include <QCheckBox>
#include <QComboBox>
#include <QScopedValueRollback>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QLabel>
#include <QSplitter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

const int simPort = 114;
const int chipAddress = 0x46;  // the simulated QP7410 (the QP7420 is at 0x47)

// A result box shows the value rounded to its own decimals.
bool shows(const QDoubleSpinBox *box, double expected)
{
    const double scale = std::pow(10.0, box->decimals());
    return std::fabs(box->value() - std::round(expected * scale) / scale) < 0.5 / scale;
}

#define QVERIFY_SHOWS(box, expected)                                                                 \
    QVERIFY2(shows(box, expected), qPrintable(QStringLiteral(#box " shows %1, expected %2")          \
                                                  .arg((box)->value(), 0, 'g', 10)                   \
                                                  .arg(double(expected), 0, 'g', 10)))

int pictureCount(QGraphicsScene *scene)
{
    int count = 0;
    for (QGraphicsItem *item : scene->items())
        if (dynamic_cast<QGraphicsPixmapItem *>(item))
            ++count;
    return count;
}

QColor textColour(const QLabel *label)
{
    return label->palette().brush(QPalette::Active, QPalette::WindowText).color();
}

} // namespace

class TestDesignTool : public QObject, public pagetest::PageBench<hvn_2nd_gen_common>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void setUpLoadsDefaultsAndCalculates_data();
    void setUpLoadsDefaultsAndCalculates();
    void setUpTwiceKeepsOnePicture();
    void auxDivider_data();
    void auxDivider();
    void currentLimits_data();
    void currentLimits();
    void circuitBreakerAndPowerLimits();
    void faultTimerTimes_data();
    void faultTimerTimes();
    void addressPins();
    void addressStrapSitsOnItsPin();
    void addressTablePicksAddress_data();
    void addressTablePicksAddress();
    void designCheck_data();
    void designCheck();
    void qp7420CheckLeavesRsAlone();
    void senseResistorReachesChipOnlyWhenReady();
    void dockChoicesFollowDesignPage();
    void placedDesignFollowsTheChip_data();
    void placedDesignFollowsTheChip();
    void lowerRangeLeavesTheOverCurrentLimit_data();
    void lowerRangeLeavesTheOverCurrentLimit();
    void soaPlotFollowsTheLimits_data();
    void soaPlotFollowsTheLimits();
    void faultTimerWithoutChoiceGivesNoTimes_data();
    void faultTimerWithoutChoiceGivesNoTimes();

private:
    hvn_2nd_gen_common *build(const QString &model, bool placed);
};

void TestDesignTool::initTestCase()
{
    startSimulator({simPort, 115}, "QP7410@0x46,QP7420@0x47", 0);
}

void TestDesignTool::cleanupTestCase()
{
    sim.stop();
}

void TestDesignTool::init()
{
    QVERIFY(sim.ok("RESET"));
    QVERIFY(sim.ok("CLEARFAULTS"));
    QVERIFY(sim.clearLog());
    openWindow();
}

void TestDesignTool::cleanup()
{
    closeBench();
}

hvn_2nd_gen_common *TestDesignTool::build(const QString &model, bool placed)
{
    page = g2test::placePage(w, record, handle, model,
                             placed ? g2test::chipOn(PMBusHostAdapter_VIRTUAL, simPort, g2test::chipAddress(model))
                                    : g2test::noBus());
    return page;
}

// ---- set-up ----------------------------------------------------------------------------------

void TestDesignTool::setUpLoadsDefaultsAndCalculates_data()
{
    pagetest::addSecondGenerationRows();
}

// The defaults and what the calculators make of them: R1 = 10 kΩ × (13.12 − 0.82) / 0.82 =
// 150 kΩ (multiplier 16), power limits 100 W ∓ 30 %, FET dissipation 50² × 1.2 mΩ = 3 W, and
// the current limits from whatever sense resistor and threshold the form starts with.
void TestDesignTool::setUpLoadsDefaultsAndCalculates()
{
    QFETCH(QString, model);
    QVERIFY(build(model, false));

    QCOMPARE(page->vinMin, 2.9);
    QCOMPARE(page->vinMax, 20.0);
    QCOMPARE(page->vinNominal, 12.0);
    QCOMPARE(page->doubleSpinBox_inputVoltage->minimum(), 2.9);
    QCOMPARE(page->doubleSpinBox_inputVoltage->maximum(), 20.0);
    QCOMPARE(page->doubleSpinBox_inputVoltage->value(), 12.0);
    QCOMPARE(page->doubleSpinBox_uvloThreshold->minimum(), 2.9);
    QCOMPARE(page->doubleSpinBox_uvloThreshold->value(), 2.9);
    QCOMPARE(page->doubleSpinBox_uvloHysteresis->value(), 0.23);
    QCOMPARE(page->doubleSpinBox_ovloThreshold->value(), 15.2);
    QCOMPARE(page->doubleSpinBox_ovloHysteresis->value(), 1.15);
    QCOMPARE(page->doubleSpinBox_inputVoltage->toolTip(), QStringLiteral("Min: 2.9, Max: 20"));

    QCOMPARE(page->comboBox_currentLimitRange->itemText(0), QStringLiteral("25.6"));
    QCOMPARE(page->comboBox_currentLimitRange->itemText(1), QStringLiteral("12.8"));
    QCOMPARE(page->comboBox_circuitBreakerCurrentLimitRatio->itemText(0), QStringLiteral("1.25"));
    QCOMPARE(page->comboBox_circuitBreakerCurrentLimitRatio->itemText(1), QStringLiteral("1.5"));

    QVERIFY_SHOWS(page->doubleSpinBox_r1, 150.0);
    QVERIFY_SHOWS(page->doubleSpinBox_vauxMultiplier, 16.0);
    QVERIFY_SHOWS(page->doubleSpinBox_minPowerLimit, 70.0);
    QVERIFY_SHOWS(page->doubleSpinBox_typPowerLimit, 100.0);
    QVERIFY_SHOWS(page->doubleSpinBox_maxPowerLimit, 130.0);
    QVERIFY_SHOWS(page->doubleSpinBox_fetPower, 3.0);

    const double rs = page->doubleSpinBox_actualRs->value();
    const double clt = page->doubleSpinBox_currentLimitThreshold->value();
    QVERIFY(rs > 0.0);
    QVERIFY_SHOWS(page->doubleSpinBox_rsPower, 50.0 * 50.0 * rs / 1000.0);
    QVERIFY_SHOWS(page->doubleSpinBox_typCurrentLimit, clt / rs);
    QVERIFY_SHOWS(page->doubleSpinBox_minCurrentLimit, std::max(0.0, clt / rs * (1 - 0.016) - 1.0 / rs));
    QVERIFY_SHOWS(page->doubleSpinBox_maxCurrentLimit, clt / rs * (1 + 0.016) + 1.0 / rs);

    QVERIFY(page->chipPictureItem);
    QVERIFY(!page->chipPictureItem->pixmap().isNull());
    QCOMPARE(page->chipPictureItem->scene(), page->blockScene);
    QCOMPARE(page->chipPictureItem->pos(), QPointF(0, 0));
}

// The shell runs the set-up once more after building the design tool; the scene keeps one
// chip picture, and a model without a picture leaves an empty one rather than failing.
void TestDesignTool::setUpTwiceKeepsOnePicture()
{
    QVERIFY(build(QStringLiteral("QP7410"), false));
    QCOMPARE(pictureCount(page->blockScene), 1);
    page->initDesignTool(QStringLiteral("QP7410"));
    QCOMPARE(pictureCount(page->blockScene), 1);
    page->initDesignTool(QStringLiteral("NoSuchChip"));
    QCOMPARE(pictureCount(page->blockScene), 1);
    QVERIFY(page->chipPictureItem->pixmap().isNull());
    QVERIFY(page->blockScene->items().contains(page->blockItemTop));
}

// ---- calculators -------------------------------------------------------------------------------

void TestDesignTool::auxDivider_data()
{
    QTest::addColumn<double>("vaux1");
    QTest::addColumn<bool>("e96");
    QTest::addColumn<double>("r1");
    QTest::addColumn<double>("multiplier");
    QTest::newRow("at the reference") << 0.82 << false << 0.0 << 1.0;
    QTest::newRow("twice the reference") << 1.64 << false << 10.0 << 2.0;
    QTest::newRow("design default, E96") << 13.12 << true << 150.0 << 16.0;
    // 10 kΩ × (5 − 0.82) / 0.82 = 50.976 kΩ; the nearest E96 value is 51.1 kΩ.
    QTest::newRow("5 V plain") << 5.0 << false << 50.9756 << (50.9756 + 10.0) / 10.0;
    QTest::newRow("5 V E96") << 5.0 << true << 51.1 << 6.11;
}

void TestDesignTool::auxDivider()
{
    QFETCH(double, vaux1);
    QFETCH(bool, e96);
    QFETCH(double, r1);
    QFETCH(double, multiplier);
    QVERIFY(build(QStringLiteral("QP7410"), false));

    page->checkBoxStandard1PercentResistors->setChecked(e96);
    page->doubleSpinBox_maxVaux1->setValue(vaux1);
    page->updateR1();
    QVERIFY_SHOWS(page->doubleSpinBox_r1, r1);
    // The multiplier follows R1 as its box holds it.
    QVERIFY_SHOWS(page->doubleSpinBox_vauxMultiplier,
                  (page->doubleSpinBox_r1->value() + 10.0) / 10.0);
    QVERIFY(std::fabs(page->doubleSpinBox_vauxMultiplier->value() - multiplier) < 0.01);
}

void TestDesignTool::currentLimits_data()
{
    QTest::addColumn<int>("range");
    QTest::addColumn<double>("rs");
    QTest::addColumn<double>("iinIout");
    QTest::addColumn<double>("threshold");  // IIN / IOUT threshold after the range change
    QTest::addColumn<double>("clt");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("typical");
    QTest::addColumn<double>("maximum");
    // 25 mV over 1 mΩ: 25 A ∓ 1.6 % ∓ 1 mV / 1 mΩ.
    QTest::newRow("25.6 mV range, 1 mΩ") << 0 << 1.0 << 25.0 << 25.0 << 25.0 << 23.6 << 25.0 << 26.4;
    // 5 mV over 0.5 mΩ: 10 A − 0.16 A − 2 A, 10 A + 0.16 A + 2 A.
    QTest::newRow("25.6 mV range, 0.5 mΩ") << 0 << 0.5 << 10.0 << 10.0 << 5.0 << 7.84 << 10.0 << 12.16;
    // The 12.8 mV range brings a 25 A threshold over 1 mΩ down to 12.8 A.
    QTest::newRow("12.8 mV range clamps") << 1 << 1.0 << 25.0 << 12.8 << 12.8 << 12.8 * 0.984 - 1.0 << 12.8
                                          << 12.8 * 1.016 + 1.0;
    // Below the range's top nothing is clamped.
    QTest::newRow("12.8 mV range within") << 1 << 0.5 << 20.0 << 20.0 << 10.0 << 20.0 * 0.984 - 2.0 << 20.0
                                          << 20.0 * 1.016 + 2.0;
}

void TestDesignTool::currentLimits()
{
    QFETCH(int, range);
    QFETCH(double, rs);
    QFETCH(double, iinIout);
    QFETCH(double, threshold);
    QFETCH(double, clt);
    QFETCH(double, minimum);
    QFETCH(double, typical);
    QFETCH(double, maximum);
    QVERIFY(build(QStringLiteral("QP7410"), false));

    page->comboBox_currentLimitRange->setCurrentIndex(0);
    page->doubleSpinBox_actualRs->setValue(rs);
    page->doubleSpinBox_IinIoutThreshold->setValue(iinIout);
    page->comboBox_currentLimitRange->setCurrentIndex(range);

    QCOMPARE(page->doubleSpinBox_currentLimitThreshold->maximum(), range == 0 ? 25.6 : 12.8);
    QVERIFY_SHOWS(page->doubleSpinBox_IinIoutThreshold, threshold);
    QVERIFY_SHOWS(page->doubleSpinBox_currentLimitThreshold, clt);
    QVERIFY_SHOWS(page->doubleSpinBox_minCurrentLimit, minimum);
    QVERIFY_SHOWS(page->doubleSpinBox_typCurrentLimit, typical);
    QVERIFY_SHOWS(page->doubleSpinBox_maxCurrentLimit, maximum);
    // The ratio items keep their texts in either range.
    QCOMPARE(page->comboBox_circuitBreakerCurrentLimitRatio->itemText(0), QStringLiteral("1.25"));
    QCOMPARE(page->comboBox_circuitBreakerCurrentLimitRatio->itemText(1), QStringLiteral("1.5"));
}

// CB threshold 1.25 or 1.5 times the current-limit threshold; power limits ∓ 30 %; sense
// resistor dissipation I² × Rs.
void TestDesignTool::circuitBreakerAndPowerLimits()
{
    QVERIFY(build(QStringLiteral("QP7410"), false));
    page->comboBox_currentLimitRange->setCurrentIndex(0);
    page->doubleSpinBox_actualRs->setValue(1.0);
    page->doubleSpinBox_IinIoutThreshold->setValue(20.0);
    QVERIFY_SHOWS(page->doubleSpinBox_currentLimitThreshold, 20.0);

    page->comboBox_circuitBreakerCurrentLimitRatio->setCurrentIndex(1);
    QVERIFY_SHOWS(page->doubleSpinBox_circuitBreakerThreshold, 30.0);
    page->comboBox_circuitBreakerCurrentLimitRatio->setCurrentIndex(0);
    QVERIFY_SHOWS(page->doubleSpinBox_circuitBreakerThreshold, 25.0);

    page->doubleSpinBox_maxFetPowerLimit->setValue(10.0);
    QVERIFY_SHOWS(page->doubleSpinBox_minPowerLimit, 7.0);
    QVERIFY_SHOWS(page->doubleSpinBox_typPowerLimit, 10.0);
    QVERIFY_SHOWS(page->doubleSpinBox_maxPowerLimit, 13.0);

    page->doubleSpinBox_maxLoadCurrent->setValue(10.0);
    QVERIFY_SHOWS(page->doubleSpinBox_rsPower, 0.1);
    QVERIFY_SHOWS(page->doubleSpinBox_fetPower, 10.0 * 10.0 * page->doubleSpinBox_fetRdson->value() / 1000.0);

    // A new current-limit threshold (here from a new Rs) moves the breaker with it.
    page->doubleSpinBox_actualRs->setValue(0.5);
    QVERIFY_SHOWS(page->doubleSpinBox_currentLimitThreshold, 10.0);
    QVERIFY_SHOWS(page->doubleSpinBox_circuitBreakerThreshold, 12.5);
}

void TestDesignTool::faultTimerTimes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("fault");
    QTest::addColumn<double>("insertion");
    QTest::addColumn<double>("retry");
    QTest::newRow("first") << 0 << 0.25 << 4.0 << 32.0;
    QTest::newRow("fourth") << 3 << 2.0 << 32.0 << 256.0;
    QTest::newRow("last") << 6 << 16.0 << 256.0 << 2048.0;
}

void TestDesignTool::faultTimerTimes()
{
    QFETCH(int, index);
    QFETCH(double, fault);
    QFETCH(double, insertion);
    QFETCH(double, retry);
    QVERIFY(build(QStringLiteral("QP7410"), false));
    page->comboBox_faultTimer->setCurrentIndex(index == 0 ? 1 : 0);
    page->comboBox_faultTimer->setCurrentIndex(index);
    QVERIFY_SHOWS(page->doubleSpinBox_faultTimeDelay, fault);
    QVERIFY_SHOWS(page->doubleSpinBox_insertionDelay, insertion);
    QVERIFY_SHOWS(page->doubleSpinBox_retryCycleTime, retry);
}

// The address combo's index is ADR1 × 4 + ADR0: the top pin draws index mod 4, the bottom
// pin index div 4.
void TestDesignTool::addressPins()
{
    QVERIFY(build(QStringLiteral("QP7410"), false));
    const struct {
        int index, top, bottom;
    } rows[] = {{13, 1, 3}, {0, 0, 0}, {6, 2, 1}, {15, 3, 3}};
    for (const auto &row : rows) {
        page->comboBox_pmbusAddress->setCurrentIndex(row.index);
        QCOMPARE(page->blockItemTop->data(32).toInt(), row.top);
        QCOMPARE(page->blockItemBottom->data(32).toInt(), row.bottom);
    }
}

// In the design schematic the strap drawn for ADR0 (the top pin) meets the chip picture's
// ADR0 pin, whether it goes to ground, 1.8 V or VDD.
void TestDesignTool::addressStrapSitsOnItsPin()
{
    QVERIFY(build(QStringLiteral("QP7410"), false));
    for (int index : {2, 3, 0}) {
        page->comboBox_pmbusAddress->setCurrentIndex(index);
        QCOMPARE(page->blockItemTop->data(32).toInt(), index);
        QString where;
        QVERIFY2(itempicture::strapMeetsPin(page->blockScene, page->blockItemTop, &where),
                 qPrintable(QString("ADR0 state %1: %2").arg(index).arg(where)));
    }
}

void TestDesignTool::addressTablePicksAddress_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("index");
    QTest::newRow("accepted") << QStringLiteral("OK") << 13;
    QTest::newRow("cancelled") << QStringLiteral("Cancel") << 2;
}

// A row picked in the address table becomes the address, and its pins are drawn; a
// cancelled table changes nothing.
void TestDesignTool::addressTablePicksAddress()
{
    QFETCH(QString, button);
    QFETCH(int, index);
    QVERIFY(build(QStringLiteral("QP7410"), false));
    page->comboBox_pmbusAddress->setCurrentIndex(2);

    int rows = 0;
    ModalAnswerer answerer(button);
    answerer.inspect = [&rows, button](QWidget *dialog) {
        QTableWidget *table = dialog->findChild<QTableWidget *>();
        if (table) {
            rows = table->rowCount();
            table->selectRow(13);
        }
        QDialog *box = qobject_cast<QDialog *>(dialog);
        if (!box)
            return false;
        if (button == QLatin1String("OK"))
            box->accept();
        else
            box->reject();
        return true;
    };
    page->showAddressTable();

    QCOMPARE(rows, 16);
    QCOMPARE(page->comboBox_pmbusAddress->currentIndex(), index);
    QCOMPARE(page->blockItemTop->data(32).toInt(), index % 4);
    QCOMPARE(page->blockItemBottom->data(32).toInt(), index / 4);
}

// ---- design check ------------------------------------------------------------------------------

void TestDesignTool::designCheck_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<double>("load");      // the minimum current limit is 23.6 A
    QTest::addColumn<bool>("tooMuch");
    QTest::newRow("QP7410 over") << QStringLiteral("QP7410") << 30.0 << true;
    QTest::newRow("QP7410 equal") << QStringLiteral("QP7410") << 23.6 << false;
    QTest::newRow("QP7410 under") << QStringLiteral("QP7410") << 10.0 << false;
    QTest::newRow("QP7420 over") << QStringLiteral("QP7420") << 30.0 << true;
    QTest::newRow("QP7420 equal") << QStringLiteral("QP7420") << 23.6 << false;
}

void TestDesignTool::designCheck()
{
    QFETCH(QString, model);
    QFETCH(double, load);
    QFETCH(bool, tooMuch);
    QVERIFY(build(model, false));
    page->comboBox_currentLimitRange->setCurrentIndex(0);
    page->doubleSpinBox_actualRs->setValue(1.0);
    page->doubleSpinBox_IinIoutThreshold->setValue(25.0);
    QCOMPARE(page->doubleSpinBox_minCurrentLimit->value(), 23.6);
    // From an acceptable design to the one under test, so that the check really ran.
    page->doubleSpinBox_maxLoadCurrent->setValue(1.0);
    page->doubleSpinBox_maxLoadCurrent->setValue(load);

    const QString loadText = page->label_maxLoadCurrent->text();
    const QString limitText = page->label_minCurrentLimit->text();
    QCOMPARE(loadText, QStringLiteral("Maximum Load Current"));
    QCOMPARE(limitText, QStringLiteral("Minimum Current Limit"));
    const bool qp7410 = model == QLatin1String("QP7410");
    QString tip;
    if (tooMuch && qp7410)
        tip = QStringLiteral("Maximum Load Current is greater than Minimum Current Limit\n\nAdjust Current Sense "
                             "Resistor (Rs) by entering a smaller value standard\nresistor so that the Maximum "
                             "Load Current< the Minimum Current Limit.");
    else if (tooMuch)
        tip = QStringLiteral("Maximum Load Current is greater than Minimum Current Limit.");
    else if (qp7410)
        tip = QStringLiteral("Sense Resistor (Rs) is an acceptable value.\nThe expected Maximum Load Current is "
                             "less than the Minimum Current Limit.");

    const QColor colour = tooMuch ? QColor(255, 0, 0) : QColor(0, 0, 0);
    QList<QLabel *> labels{page->label_maxLoadCurrent, page->label_minCurrentLimit};
    if (qp7410)
        labels << page->label_actualRs;
    for (QLabel *label : labels) {
        QCOMPARE(label->toolTip(), tip);
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            QCOMPARE(label->palette().brush(group, QPalette::WindowText).color(), colour);
    }
}

// The QP7420's advice is about the two currents only; the sense resistor's label keeps
// whatever it had.
void TestDesignTool::qp7420CheckLeavesRsAlone()
{
    QVERIFY(build(QStringLiteral("QP7420"), false));
    QPalette marked = page->label_actualRs->palette();
    marked.setBrush(QPalette::WindowText, QBrush(QColor(0, 0, 255)));
    page->label_actualRs->setPalette(marked);
    page->label_actualRs->setToolTip(QStringLiteral("kept"));
    page->doubleSpinBox_maxLoadCurrent->setValue(1.0);
    page->doubleSpinBox_maxLoadCurrent->setValue(50.0);
    QCOMPARE(textColour(page->label_actualRs), QColor(0, 0, 255));
    QCOMPARE(page->label_actualRs->toolTip(), QStringLiteral("kept"));
}

// ---- with a chip placed ------------------------------------------------------------------------

namespace {

bool wroteCommand(const std::vector<hvnsim::Transaction> &log, uint8_t command)
{
    for (const hvnsim::Transaction &t : log)
        if (!t.read && !t.written.empty() && t.written[0] == command)
            return true;
    return false;
}

// Where the first write of the command is in the log; -1 when there is none.
int firstWriteOf(const std::vector<hvnsim::Transaction> &log, uint8_t command)
{
    for (size_t i = 0; i < log.size(); ++i)
        if (!log[i].read && !log[i].written.empty() && log[i].written[0] == command && log[i].status == 0)
            return int(i);
    return -1;
}

// The number in a control answer "OK <n>" (decimal or 0x hexadecimal); -1 for an error.
long answerNumber(const std::string &answer)
{
    if (answer.compare(0, 3, "OK ") != 0)
        return -1;
    return std::stol(answer.substr(3), nullptr, 0);
}

} // namespace

// The dock's IOUT_CAL_GAIN box counts 20 nΩ steps; the chip gets the resistance only once the
// page is ready, never while it is being built and filled.
void TestDesignTool::senseResistorReachesChipOnlyWhenReady()
{
    QVERIFY(build(QStringLiteral("QP7410"), true));
    QVERIFY(page->pageReady);
    QVERIFY(page->deviceConfigDock);

    page->pageReady = false;
    sim.clearLog();
    page->rsChanged_deviceConfig(0.4);
    QVERIFY_SHOWS(page->deviceConfigDock->doubleSpinBox_IOUT_CAL_GAIN, 0.4 * 50000.0);
    QVERIFY(!wroteCommand(sim.transactions(), 0x38));

    page->pageReady = true;
    sim.clearLog();
    page->rsChanged_deviceConfig(0.5);
    QVERIFY_SHOWS(page->deviceConfigDock->doubleSpinBox_IOUT_CAL_GAIN, 25000.0);
    QVERIFY(wroteCommand(sim.transactions(), 0x38));
    // The register holds the chip's own code for 0.5 mΩ given in ohms.
    QCOMPARE(answerNumber(sim.command("GET 0x46 0x38")), answerNumber(sim.command("CODE 0x46 gain 0.0005")));
    QVERIFY(answerNumber(sim.command("GET 0x46 0x38")) >= 0);
}

// The dock's range choice moves the design page's range (and its ratio items keep their
// texts); the design page's ratio goes to the register in use, and only that one is editable.
void TestDesignTool::dockChoicesFollowDesignPage()
{
    QVERIFY(build(QStringLiteral("QP7410"), true));
    DockWidgetDeviceConfigGrp2 *dock = page->deviceConfigDock;
    QVERIFY(dock);
    page->pageReady = false;  // the dock's register slots write nothing meanwhile

    page->currentLimitRangeChanged_deviceConfig(1);
    QCOMPARE(page->comboBox_currentLimitRange->currentIndex(), 1);
    QCOMPARE(page->doubleSpinBox_currentLimitThreshold->maximum(), 12.8);
    QCOMPARE(dock->comboBox_CB_CLratio_RegD9hDeviceSetup->itemText(0), QStringLiteral("1.25"));
    QCOMPARE(dock->comboBox_CB_CLratio_RegD9hDeviceSetup->itemText(1), QStringLiteral("1.5"));

    page->circuitBreakerThresholdChanged_deviceConfig(1);
    QCOMPARE(page->comboBox_circuitBreakerCurrentLimitRatio->currentIndex(), 1);

    for (int cbConfiguration : {1, 0}) {
        {
            // Which register holds the ratio in force is the chip's: the configuration goes to it
            // as the user's choice does.
            const QScopedValueRollback<bool> ready(page->pageReady, true);
            dock->comboBox_CBConfiguration_RegD9hDeviceSetup->setCurrentIndex(cbConfiguration);
        }
        const int ratio = cbConfiguration;  // a different choice each round
        page->circuitBreakerThresholdChanged(ratio);
        QComboBox *inUse = cbConfiguration == 1 ? dock->comboBox_CB_CLratio_RegD9hDeviceSetup
                                                : dock->comboBox_cb_clRatio_RegE4hMfrSpecificPwrConfig;
        QComboBox *other = cbConfiguration == 1 ? dock->comboBox_cb_clRatio_RegE4hMfrSpecificPwrConfig
                                                : dock->comboBox_CB_CLratio_RegD9hDeviceSetup;
        QVERIFY(inUse->isEnabled());
        QVERIFY(!other->isEnabled());
        QCOMPARE(inUse->currentIndex(), ratio);
    }

    // A configuration shown but never written decides nothing: the design page's ratio goes to
    // the register the chip has in force (MFR_SPECIFIC_PWR_CONFIG, as the loop left it).
    dock->comboBox_CBConfiguration_RegD9hDeviceSetup->setCurrentIndex(1);
    page->circuitBreakerThresholdChanged(1);
    QVERIFY(dock->comboBox_cb_clRatio_RegE4hMfrSpecificPwrConfig->isEnabled());
    QVERIFY(!dock->comboBox_CB_CLratio_RegD9hDeviceSetup->isEnabled());
    QCOMPARE(dock->comboBox_cb_clRatio_RegE4hMfrSpecificPwrConfig->currentIndex(), 1);
}

void TestDesignTool::placedDesignFollowsTheChip_data()
{
    QTest::addColumn<int>("pwrConfig");  // MFR_SPECIFIC_PWR_CONFIG as the chip holds it at placement
    QTest::addColumn<int>("response");   // IOUT_OC_FAULT_RESPONSE
    // Codes the dock's boxes start from (MOSFET limit 0 W, the first timer), and others.
    QTest::newRow("as the form starts") << 0x00 << 0x81;
    QTest::newRow("ratio 1.5, 93 W, 8 ms") << 0x9F << 0x86;
}

// A freshly placed page's design tool shows what follows from the chip's settings: the
// circuit-breaker threshold of the current-limit threshold read, the MOSFET power limit and
// the fault timer of the dock, also where the chip holds the value a dock box started from.
void TestDesignTool::placedDesignFollowsTheChip()
{
    QFETCH(int, pwrConfig);
    QFETCH(int, response);
    QVERIFY(sim.ok("SET 0x46 0xe4 " + std::to_string(pwrConfig)));
    QVERIFY(sim.ok("SET 0x46 0x47 " + std::to_string(response)));
    QVERIFY(build(QStringLiteral("QP7410"), true));
    DockWidgetDeviceConfigGrp2 *dock = page->deviceConfigDock;
    QVERIFY(dock);
    const double ratio = (pwrConfig & 0x80) ? 1.5 : 1.25;
    QCOMPARE(page->comboBox_circuitBreakerCurrentLimitRatio->currentIndex(), (pwrConfig & 0x80) ? 1 : 0);
    QVERIFY(page->doubleSpinBox_currentLimitThreshold->value() > 0.0);
    QVERIFY_SHOWS(page->doubleSpinBox_circuitBreakerThreshold, page->doubleSpinBox_currentLimitThreshold->value() * ratio);
    QCOMPARE(dock->doubleSpinBox_MOSFET_Dissipation_RegE4hMfrSpecificPwrConfig->value(), (pwrConfig & 0x3F) * 3.0);
    QCOMPARE(page->doubleSpinBox_maxFetPowerLimit->value(), (pwrConfig & 0x3F) * 3.0);
    QVERIFY_SHOWS(page->doubleSpinBox_typPowerLimit, (pwrConfig & 0x3F) * 3.0);
    QCOMPARE(dock->comboBox_faultTimer_Reg47hIout_OC_FaultResponse->currentIndex(), (response & 7) - 1);
    QCOMPARE(page->comboBox_faultTimer->currentIndex(), (response & 7) - 1);
}

void TestDesignTool::lowerRangeLeavesTheOverCurrentLimit_data()
{
    QTest::addColumn<bool>("fromDock");  // the range chosen in the dock, or on the design page
    QTest::addColumn<bool>("refused");   // the chip refuses DEVICE_SETUP
    for (bool fromDock : {true, false})
        for (bool refused : {false, true})
            QTest::addRow("%s, %s", fromDock ? "dock" : "design page", refused ? "refused" : "taken")
                << fromDock << refused;
}

// The 12.8 mV range, with the chip's IIN / IOUT threshold above its top: the chip takes the
// range and nothing else. The threshold stays what the chip holds (IIN_OC_FAULT_LIMIT is not
// written), and the event log says it lies beyond the range. A refused range changes no
// register; the event log says so and the page shows the chip's range and limit.
void TestDesignTool::lowerRangeLeavesTheOverCurrentLimit()
{
    QFETCH(bool, fromDock);
    QFETCH(bool, refused);
    QVERIFY(build(QStringLiteral("QP7410"), true));
    DockWidgetDeviceConfigGrp2 *dock = page->deviceConfigDock;
    QVERIFY(dock);
    QCOMPARE(dock->comboBox_currentLimitRange_RegD9hDeviceSetup->currentIndex(), 0);
    const double rs = page->doubleSpinBox_actualRs->value();
    const double threshold = page->doubleSpinBox_IinIoutThreshold->value();
    QVERIFY2(threshold > 12.8 / rs, "the chip's limit must lie above the lower range for the clamp to act");
    const long setupBefore = answerNumber(sim.command("GET 0x46 0xd9"));
    const long limitBefore = answerNumber(sim.command("GET 0x46 0x5b"));
    QVERIFY(sim.clearLog());
    if (refused)
        QVERIFY(sim.inject("nack_data addr=0x46 cmd=0xd9 count=-1"));

    pagetest::CoutCapture out;
    QComboBox *range = fromDock ? dock->comboBox_currentLimitRange_RegD9hDeviceSetup : page->comboBox_currentLimitRange;
    range->setCurrentIndex(1);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    QVERIFY(sim.clearInjections());

    const std::vector<hvnsim::Transaction> log = sim.transactions();
    QCOMPARE(g2test::printed(out).contains(refusedwrite::chipRefusedStart("QP7410_DEVICE_SETUP")), refused);
    if (refused) {
        QCOMPARE(answerNumber(sim.command("GET 0x46 0xd9")), setupBefore);
        QCOMPARE(answerNumber(sim.command("GET 0x46 0x5b")), limitBefore);
        QVERIFY(!wroteCommand(log, 0x5B));
        QCOMPARE(dock->comboBox_currentLimitRange_RegD9hDeviceSetup->currentIndex(), 0);
        QCOMPARE(page->comboBox_currentLimitRange->currentIndex(), 0);
        QCOMPARE(page->doubleSpinBox_IinIoutThreshold->value(), threshold);
        QCOMPARE(page->doubleSpinBox_currentLimitThreshold->maximum(), 25.6);
        return;
    }
    QCOMPARE(answerNumber(sim.command("GET 0x46 0xd9")) & 0x10, 0x10L);
    QCOMPARE(answerNumber(sim.command("GET 0x46 0x5b")), limitBefore);
    QVERIFY(firstWriteOf(log, 0xD9) >= 0);
    QVERIFY(!wroteCommand(log, 0x5B));
    QCOMPARE(page->doubleSpinBox_IinIoutThreshold->value(), threshold);
    QCOMPARE(g2test::printed(out).count(QStringLiteral("lies beyond the 12.8 mV current-limit range")), 1);
}

// ---- SOA plot and fault timer -------------------------------------------------------------------

namespace {

// Where the plot's curves disagree with the design's current and power limits at their first
// and third points (the current limit at the lowest voltage, the power limit at the input
// voltage), or whether the plot says it has no power limit; empty when they agree.
QString soaPlotAgainstDesign(hvn_2nd_gen_common *page)
{
    soa_plot *plot = page->soaProfile->plot;
    const double vin = page->doubleSpinBox_inputVoltage->value();
    const QString title = plot->title().text();
    const bool noPower = page->doubleSpinBox_typPowerLimit->value() == 0.0;
    if (title.endsWith(QStringLiteral("No power limit set")) != noPower)
        return QStringLiteral("title \"%1\" with a power limit of %2 W")
            .arg(title)
            .arg(page->doubleSpinBox_typPowerLimit->value());
    if (noPower)
        return QString();
    const struct {
        const char *name;
        const QwtPlotCurve &curve;
        const QDoubleSpinBox *power;
        const QDoubleSpinBox *current;
    } levels[] = {{"Min", plot->curveMin, page->doubleSpinBox_minPowerLimit, page->doubleSpinBox_minCurrentLimit},
                  {"Typ", plot->curveTyp, page->doubleSpinBox_typPowerLimit, page->doubleSpinBox_typCurrentLimit},
                  {"Max", plot->curveMax, page->doubleSpinBox_maxPowerLimit, page->doubleSpinBox_maxCurrentLimit}};
    for (const auto &level : levels) {
        const double power = level.power->value();
        const double current = level.current->value();
        if (level.curve.plot() != plot || level.curve.dataSize() != 4)
            return QStringLiteral("no %1 curve drawn").arg(level.name);
        const double first = level.curve.sample(0).y();
        const double third = level.curve.sample(2).y();
        const double atVin = std::min(power / vin, current);
        if (std::fabs(first - current) > 1e-9 * current || std::fabs(third - atVin) > 1e-9 * atVin)
            return QStringLiteral("%1 curve at %2 A and %3 A, the design at %4 A and %5 A (%6 W, %7 V)")
                .arg(level.name)
                .arg(first)
                .arg(third)
                .arg(current)
                .arg(atVin)
                .arg(power)
                .arg(vin);
    }
    return QString();
}

} // namespace

void TestDesignTool::soaPlotFollowsTheLimits_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("way");
    for (const char *model : {"QP7410", "QP7420"})
        for (const char *way : {"design tool alone", "design page", "dock", "state file", "RESTORE_USER_ALL",
                                "sense resistor", "IIN / IOUT threshold"})
            QTest::addRow("%s, %s", model, way) << QString::fromLatin1(model) << QString::fromLatin1(way);
}

// The SOA plot draws the design's current and power limits: it follows every change of them,
// whichever way it comes. A placed chip starts with no MOSFET power limit (0 W), which the plot
// says; 60 W from the design page, from the dock or from a state file draws the curves, and
// RESTORE_USER_ALL, bringing the chip's stored 0 W back, takes them away again. A new sense
// resistor or IIN / IOUT threshold moves the current limits the curves start from.
void TestDesignTool::soaPlotFollowsTheLimits()
{
    QFETCH(QString, model);
    QFETCH(QString, way);
    const bool placed = way != QLatin1String("design tool alone");
    QVERIFY(build(model, placed));
    QDoubleSpinBox *design = page->doubleSpinBox_maxFetPowerLimit;
    if (!placed)
        design->setValue(0.0);
    QCOMPARE(design->value(), 0.0);
    QCOMPARE(soaPlotAgainstDesign(page), QString());

    pagetest::CoutCapture out;
    QTemporaryDir dir;
    QString chosen;
    ModalAnswerer answerer;
    if (way == QLatin1String("dock") || way == QLatin1String("RESTORE_USER_ALL")) {
        page->deviceConfigDock->doubleSpinBox_MOSFET_Dissipation_RegE4hMfrSpecificPwrConfig->setValue(60.0);
        QCOMPARE(answerNumber(sim.command("GET " + std::to_string(g2test::chipAddress(model)) + " 0xe4")) & 0x3F,
                 20L);
    } else if (way == QLatin1String("state file")) {
        QVERIFY(dir.isValid());
        chosen = dir.filePath(QStringLiteral("limit.xml"));
        QFile file(chosen);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<%1_GUI version=\"1.0\">\n"
                                  "    <doubleSpinBox_maxFetPowerLimit>60</doubleSpinBox_maxFetPowerLimit>\n</%1_GUI>\n")
                       .arg(page->deviceName)
                       .toUtf8());
        file.close();
        answerer.answerFileDialogs(chosen);
        page->loadStateFile();
    } else {
        design->setValue(60.0);
    }
    QCOMPARE(design->value(), 60.0);
    QCOMPARE(soaPlotAgainstDesign(page), QString());

    if (way == QLatin1String("RESTORE_USER_ALL")) {
        page->registerPageRESTORE_USER_ALL();
        QCOMPARE(design->value(), 0.0);
        QCOMPARE(soaPlotAgainstDesign(page), QString());
    } else if (way == QLatin1String("sense resistor")) {
        page->doubleSpinBox_actualRs->setValue(page->doubleSpinBox_actualRs->value() == 0.5 ? 0.8 : 0.5);
        QCOMPARE(soaPlotAgainstDesign(page), QString());
    } else if (way == QLatin1String("IIN / IOUT threshold")) {
        page->doubleSpinBox_IinIoutThreshold->setValue(page->doubleSpinBox_IinIoutThreshold->value() / 2.0);
        QCOMPARE(soaPlotAgainstDesign(page), QString());
    }
}

void TestDesignTool::faultTimerWithoutChoiceGivesNoTimes_data()
{
    g2test::addModelAndPlacementRows();
}

// A fault timer with no choice (the chip's code 0, which none stands for) has no fault time,
// insertion delay or retry cycle: the results show none, not the times of a made-up code; a
// choice brings them back.
void TestDesignTool::faultTimerWithoutChoiceGivesNoTimes()
{
    QFETCH(QString, model);
    QFETCH(bool, placed);
    if (placed)
        QVERIFY(sim.ok("SET " + std::to_string(g2test::chipAddress(model)) + " 0x47 128"));  // retries 0, timer 0
    QVERIFY(build(model, placed));
    if (!placed)
        comboBoxChipValue::show(page->comboBox_faultTimer, -1, 0);
    QCOMPARE(page->comboBox_faultTimer->currentIndex(), -1);
    QCOMPARE(comboBoxChipValue::shownText(page->comboBox_faultTimer), QStringLiteral("Code 0 (unlisted)"));
    for (QDoubleSpinBox *time :
         {page->doubleSpinBox_faultTimeDelay, page->doubleSpinBox_insertionDelay, page->doubleSpinBox_retryCycleTime})
        QCOMPARE(time->text(), QStringLiteral("-----"));

    page->comboBox_faultTimer->setCurrentIndex(3);
    QVERIFY_SHOWS(page->doubleSpinBox_faultTimeDelay, 2.0);
    QVERIFY_SHOWS(page->doubleSpinBox_insertionDelay, 32.0);
    QVERIFY_SHOWS(page->doubleSpinBox_retryCycleTime, 256.0);
}

QTEST_MAIN(TestDesignTool)
#include "tst_design_tool.moc"
