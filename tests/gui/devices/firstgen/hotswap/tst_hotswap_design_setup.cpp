// The hot-swap pages' design-tool set-up (chip constants, input ranges and defaults, combo
// items, the choices it wires), the DEVICE_SETUP byte the dock's choices write, and the
// display-options dialog. Pages placed on simulated chips (virtual ports 94 and 95) and
// built as the design tool alone.
#include "Dialog_coefficient.h"
#include "Dialog_displayOptions.h"
#include "MainWindow.h"
#include "PageBench.h"
#include "PictureCompare.h"
#include "ModalAnswerer.h"
#include "RefusedWriteLines.h"
#include "StderrCapture.h"
#include "ItemPicture.h"
#include "graphicsItem.h"
#include "CoeffRecordTexts.h"
#include "ComboTextRoom.h"
#include "comboBoxChipValue.h"
#include "groupBoxAvgTelemetry.h"
#include "hotswap/QP7140IStackedWidget.h"
#include "hotswap/QP7140StackedWidget.h"
#include "hotswap/QP7240StackedWidget.h"
#include "hotswap/QP7250StackedWidget.h"
#include "sim_launcher.h"

#include <PMBusLib.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

#include <cmath>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>

namespace {

const int simPort = 94;

constexpr auto chipAddress = pagetest::hotSwapChipAddress;
using pagetest::isQP714x;
using pagetest::CoutCapture;

QStringList itemTexts(QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// The "cb" pin of the block diagram (QP7140 and QP7140I only).
graphicsItem *circuitBreakerPin(hvn_1st_gen_hotSwap *page)
{
    if (auto *p = qobject_cast<QP7140StackedWidget *>(page))
        return p->circuitBreakerPinItem;
    if (auto *p = qobject_cast<QP7140IStackedWidget *>(page))
        return p->circuitBreakerPinItem;
    return nullptr;
}

std::vector<hvnsim::Transaction> deviceSetupTraffic(hvnsim::SimLauncher &sim)
{
    std::vector<hvnsim::Transaction> traffic;
    for (const hvnsim::Transaction &t : sim.transactions())
        if (!t.written.empty() && t.written[0] == 0xD9)
            traffic.push_back(t);
    return traffic;
}

int writesIn(const std::vector<hvnsim::Transaction> &log)
{
    int writes = 0;
    for (const hvnsim::Transaction &t : log)
        writes += t.read ? 0 : 1;
    return writes;
}

// Sets a combo without running its handlers, as a state the test starts from.
void setQuietly(QComboBox *combo, int index)
{
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(index);
}

// Marks every text of the pages' translation context, so a test sees which texts went
// through it.
class MarkingTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (QByteArray(context) != "MainWindow_Plenwich")
            return QString();
        return QStringLiteral("[") + QString::fromLatin1(source) + QStringLiteral("]");
    }
    bool isEmpty() const override { return false; }
};

} // namespace

class TestHotswapDesignSetup : public QObject, private pagetest::PageBench<hvn_1st_gen_hotSwap>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void setUpGivesChipDesign_data();
    void setUpGivesChipDesign();
    void circuitBreakerItemsFollowDockCurrentLimit_data();
    void circuitBreakerItemsFollowDockCurrentLimit();
    void placedPageOffersTheHeldSettingsBreakers_data();
    void placedPageOffersTheHeldSettingsBreakers();
    void onlyCurrentLimitItemsAreTranslated();
    void unlistedSampleCountShowsWhole_data();
    void unlistedSampleCountShowsWhole();
    void circuitBreakerChoiceReachesDockAndPin_data();
    void circuitBreakerChoiceReachesDockAndPin();
    void addressStrapSitsOnItsPin_data();
    void addressStrapSitsOnItsPin();
    void deviceSettingsByte_data();
    void deviceSettingsByte();
    void dockChoiceWritesOnce_data();
    void dockChoiceWritesOnce();
    void viewsFollowOnlyWhatTheChipTook_data();
    void viewsFollowOnlyWhatTheChipTook();
    void failedDeviceSetupReadWritesNothing();
    void emptyChoiceWritesNothing_data();
    void emptyChoiceWritesNothing();
    void designToolModeFollowsTheDockCurrentLimit_data();
    void designToolModeFollowsTheDockCurrentLimit();

    void displayOptionsOpensWithPageState_data();
    void displayOptionsOpensWithPageState();
    void displayOptionsOkWithoutChanges_data();
    void displayOptionsOkWithoutChanges();
    void displayOptionsClearedBoxHides_data();
    void displayOptionsClearedBoxHides();
    void displayOptionsCancelChangesNothing();
    void displayOptionsEnergyReadOut();

private:
    hvn_1st_gen_hotSwap *place(const QString &model);
    // Built as the shell builds the design tool alone; setUp: run initDesignTool as it does.
    hvn_1st_gen_hotSwap *designTool(const QString &model, bool setUp = true);
    // Runs the page's dialog; answer ticks or clears boxes and returns the button to press.
    QStringList runDisplayOptions(const std::function<QDialogButtonBox::StandardButton(QDialog *)> &answer);
    std::map<QString, bool> shown();

    QString constructionOutput;  // standard output while a placed page was built
};

void TestHotswapDesignSetup::initTestCase()
{
    startSimulator({simPort, 95}, pagetest::hotSwapBoard, 0);
}

void TestHotswapDesignSetup::cleanupTestCase()
{
    sim.stop();
}

void TestHotswapDesignSetup::init()
{
    resetHotSwapBench();
}

void TestHotswapDesignSetup::cleanup()
{
    closeBench();
}

hvn_1st_gen_hotSwap *TestHotswapDesignSetup::place(const QString &model)
{
    if (!openDevice(model, true, simPort, chipAddress(model)))
        return nullptr;
    sim.clearLog();
    CoutCapture output;
    page = construct();
    constructionOutput = QString::fromStdString(output.text());
    // On screen as the shell shows it: the display options go by what is visible.
    w->centralWidgetSplitter->show();
    page->show();
    return page;
}

hvn_1st_gen_hotSwap *TestHotswapDesignSetup::designTool(const QString &model, bool setUp)
{
    openDevice(model, false, 0, 0);
    page = construct();
    if (setUp)
        page->initDesignTool(model);
    return page;
}

// ---- initDesignTool --------------------------------------------------------------------------

void TestHotswapDesignSetup::setUpGivesChipDesign_data()
{
    pagetest::addHotSwapChipAndModeRows();
}

// Every constant the calculators read and every input the design starts from, worked out by
// hand from the chips' data; r1, r3, CT and the restart time show that the calculation ran on
// them. A placed page does all this while it is built, and writes nothing to its device.
void TestHotswapDesignSetup::setUpGivesChipDesign()
{
    QFETCH(QString, model);
    QFETCH(bool, placed);
    QVERIFY(placed ? place(model) : designTool(model));
    if (placed) {
        QCOMPARE(writesIn(sim.transactions()), 0);
        // The set-up itself logs nothing: the only line is the device's initial state.
        QCOMPARE(constructionOutput.count(QLatin1Char('\n')), 1);
        QVERIFY(constructionOutput.startsWith(QStringLiteral(">> Initial State, Device is turned ")));
    }

    const bool qp714x = isQP714x(model);
    const bool qp7250 = model == QLatin1String("QP7250");

    struct Expected
    {
        double gainMax, gainTyp, gainMin, vinGain, pgdReference;
        float senseMin, restart, insertion, capFactor;
        double timeoutStep, vinMin, vinMax, vinNominal, uvloCurrent, ovloCurrent, pgdCurrent, ovloReference;
        double uvloThreshold, uvloHysteresis, ovloHysteresis, maxLoadCurrent, auxMin, auxMax, auxValue;
        double loadCap, rdson, fetPower, timeout;
    };
    const Expected e = qp714x
        ? Expected{134408.60215053763, 166666.66666666663, 231481.48148148152, 0.0, 1.1645833333333335,
                   0.004f, 2.3f, 312.5f, 0.053f, 0.1886792475110316, 2.9, 17, 12, 2.3e-05, 2.3e-05, 2.4e-05,
                   1.16, 2.9, 0.23, 1.15, 45.0, 1, 16, 16, 660, 1.2, 100, 8.9}
        : qp7250
        ? Expected{145000 / (0.0295 * 48), 145000 / (0.0245 * 48), 145000 / (0.0195 * 48), 0.0, 3.0,
                   0.003f, 9.6f, 833.3333f, 0.019f, 0.5263158063974412, 9, 80, 48, 2e-05, 2.1e-05, 2e-05,
                   2.46, 36, 4, 4, 7.65, 3, 87, 87, 200, 2.7, 97, 8.2}
        : Expected{121000 / (0.021 * 48), 121000 / (0.018 * 48), 121000 / (0.015 * 48), 0.0015, 3.0,
                   0.003f, 9.5f, 833.3333f, 0.019f, 0.5263158063974412, 9, 80, 48, 2e-05, 2.1e-05, 2e-05,
                   2.46, 36, 4, 4, 7.65, 3, 87, 3, 200, 2.7, 70, 8.2};

    QVERIFY(qFuzzyCompare(page->powerLimitGainMax, e.gainMax));
    QVERIFY(qFuzzyCompare(page->powerLimitGainTyp, e.gainTyp));
    QVERIFY(qFuzzyCompare(page->powerLimitGainMin, e.gainMin));
    QCOMPARE(page->powerLimitVinGain, e.vinGain);
    QCOMPARE(page->pgdReferenceVoltage, e.pgdReference);
    QCOMPARE(page->powerLimitSenseMinimum, e.senseMin);
    QCOMPARE(page->restartTimeFactor, e.restart);
    QCOMPARE(page->insertionDelayFactor, e.insertion);
    QCOMPARE(page->faultTimerCapFactor, e.capFactor);
    QCOMPARE(page->vinMin, e.vinMin);
    QCOMPARE(page->vinMax, e.vinMax);
    QCOMPARE(page->vinNominal, e.vinNominal);
    QCOMPARE(page->uvloHysteresisCurrent, e.uvloCurrent);
    QCOMPARE(page->ovloHysteresisCurrent, e.ovloCurrent);
    QCOMPARE(page->pgdHysteresisCurrent, e.pgdCurrent);
    QCOMPARE(page->ovloReferenceVoltage, e.ovloReference);
    QCOMPARE(page->registerPageTimer.interval(), 100);
    QVERIFY(!page->registerPageTimer.isActive());
    if (auto *p = qobject_cast<QP7240StackedWidget *>(page))
        QCOMPARE(p->uvloThresholdReference, 2.48);
    if (auto *p = qobject_cast<QP7250StackedWidget *>(page))
        QCOMPARE(p->uvloThresholdReference, 2.48);

    // One step of the timeout is 10 nF of timer capacitor.
    QCOMPARE(page->doubleSpinBox_faultTimeoutPeriod->singleStep(), e.timeoutStep);
    QCOMPARE(page->doubleSpinBox_inputVoltage->minimum(), e.vinMin);
    QCOMPARE(page->doubleSpinBox_inputVoltage->maximum(), e.vinMax);
    QCOMPARE(page->doubleSpinBox_inputVoltage->value(), e.vinNominal);
    QCOMPARE(page->doubleSpinBox_uvloThreshold->value(), e.uvloThreshold);
    QCOMPARE(page->doubleSpinBox_uvloHysteresis->value(), e.uvloHysteresis);
    QCOMPARE(page->doubleSpinBox_ovloHysteresis->value(), e.ovloHysteresis);
    QCOMPARE(page->doubleSpinBox_ovloThreshold->value(), qp714x ? 15.2 : 60.0);
    QCOMPARE(page->doubleSpinBox_pgdThreshold->value(), qp714x ? 10.8 : 40.0);
    QCOMPARE(page->doubleSpinBox_pgdHysteresis->value(), qp714x ? 0.54 : 3.0);
    QCOMPARE(page->doubleSpinBox_maxLoadCurrent->value(), e.maxLoadCurrent);
    QCOMPARE(page->doubleSpinBox_outputLoadCap->value(), e.loadCap);
    QCOMPARE(page->doubleSpinBox_fetRdson->value(), e.rdson);
    QCOMPARE(page->doubleSpinBox_maxFetPowerLimit->value(), e.fetPower);
    if (!qp714x)
        QCOMPARE(page->doubleSpinBox_actualRs->value(), 3.0);

    QDoubleSpinBox *aux = page->doubleSpinBox_maxAuxVoltage;
    QCOMPARE(aux->minimum(), e.auxMin);
    QCOMPARE(aux->maximum(), e.auxMax);
    QCOMPARE(aux->value(), e.auxValue);
    QCOMPARE(aux->toolTip(), QStringLiteral("Min: >=%1, Max: <=%2").arg(e.auxMin).arg(e.auxMax));

    // The input-limit pass after the defaults caps the pull-up at the input voltage.
    QCOMPARE(page->doubleSpinBox_pgdPullupVoltage->maximum(), e.vinNominal);
    QCOMPARE(page->doubleSpinBox_pgdPullupVoltage->value(), 5.0);

    // R1 = UVLO hysteresis / current / 1000, R3 = OVLO hysteresis / (current x 1000) (kilohm).
    QVERIFY(qAbs(page->doubleSpinBox_r1->value() -
                 page->roundToStandardResistor(e.uvloHysteresis / e.uvloCurrent / 1000)) < 0.006);
    QVERIFY(qAbs(page->doubleSpinBox_r3->value() -
                 page->roundToStandardResistor(e.ovloHysteresis / (1000 * e.ovloCurrent))) < 0.006);
    // CT = timeout x factor x 1000 (one decimal); the timeout goes back to what CT gives.
    const double ct = std::round(e.timeout * double(e.capFactor) * 1000 * 10) / 10;
    QCOMPARE(page->doubleSpinBox_ct->value(), ct);
    QVERIFY(qAbs(page->doubleSpinBox_restartTime->value() - ct * double(e.restart) / 1000) < 0.01);

    // The chip's own picture in the block diagram.
    QVERIFY(page->chipPictureItem);
    QCOMPARE(page->chipPictureItem->scene(), page->designToolScene);
    QCOMPARE(page->chipPictureItem->zValue(), 0.0);
    COMPARE_PICTURES(page->chipPictureItem->pixmap().toImage(),
                     QPixmap(QStringLiteral(":/newPrefix/images/") + model + QStringLiteral(".png")).toImage());

    // The current-limit choice carries the chip's thresholds in all three places.
    const QStringList currentLimits = qp714x
        ? QStringList{"25", "46", "Pin Cfg. 25", "Pin Cfg. 46"}
        : QStringList{"50", "26", "Pin Cfg. 50", "Pin Cfg. 26"};
    QCOMPARE(itemTexts(page->comboBox_currentLimitThreshold), currentLimits);
    QCOMPARE(itemTexts(page->deviceConfigDock->comboBox_currentLimitThreshold_deviceConfig), currentLimits);
    QCOMPARE(itemTexts(page->coefficientEditor->comboBox_currentLimitThreshold), currentLimits);
}

void TestHotswapDesignSetup::circuitBreakerItemsFollowDockCurrentLimit_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("currentLimitIndex");
    QTest::addColumn<QStringList>("circuitBreakers");
    const QStringList even714{"45", "90", "Pin Cfg. 45", "Pin Cfg. 90"};
    const QStringList odd714{"83", "166", "Pin Cfg. 83", "Pin Cfg. 166"};
    for (const char *chip : {"QP7140", "QP7140I"}) {
        QTest::addRow("%s 0", chip) << QString::fromLatin1(chip) << 0 << even714;
        QTest::addRow("%s 1", chip) << QString::fromLatin1(chip) << 1 << odd714;
        QTest::addRow("%s 2", chip) << QString::fromLatin1(chip) << 2 << even714;
        QTest::addRow("%s 3", chip) << QString::fromLatin1(chip) << 3 << odd714;
    }
    // QP7240 and QP7250 list their upper setting ("50") first: "50" and "Pin Cfg. 50" offer
    // 97 and 194 mV, "26" and "Pin Cfg. 26" offer 50 and 99 mV.
    const QStringList upper72x0{"97", "194"};
    const QStringList lower72x0{"50", "99"};
    for (const char *chip : {"QP7240", "QP7250"}) {
        QTest::addRow("%s 0", chip) << QString::fromLatin1(chip) << 0 << upper72x0;
        QTest::addRow("%s 1", chip) << QString::fromLatin1(chip) << 1 << lower72x0;
        QTest::addRow("%s 2", chip) << QString::fromLatin1(chip) << 2 << upper72x0;
        QTest::addRow("%s 3", chip) << QString::fromLatin1(chip) << 3 << lower72x0;
    }
}

// The circuit-breaker thresholds the set-up offers depend on the current-limit setting the
// dock holds when it runs (on a placed device, the one the device reported).
void TestHotswapDesignSetup::circuitBreakerItemsFollowDockCurrentLimit()
{
    QFETCH(QString, model);
    QFETCH(int, currentLimitIndex);
    QFETCH(QStringList, circuitBreakers);
    QVERIFY(designTool(model, false));
    setQuietly(page->deviceConfigDock->comboBox_currentLimitThreshold_deviceConfig, currentLimitIndex);
    const int dockChoice = page->deviceConfigDock->comboBox_circuitBreakerThreshold_deviceConfig->currentIndex();
    const int designChoice = page->comboBox_circuitBreakerThreshold->currentIndex();

    page->initDesignTool(model);

    QCOMPARE(itemTexts(page->comboBox_circuitBreakerThreshold), circuitBreakers);
    QCOMPARE(itemTexts(page->deviceConfigDock->comboBox_circuitBreakerThreshold_deviceConfig), circuitBreakers);
    // Only the texts change.
    QCOMPARE(page->deviceConfigDock->comboBox_circuitBreakerThreshold_deviceConfig->currentIndex(), dockChoice);
    QCOMPARE(page->comboBox_circuitBreakerThreshold->currentIndex(), designChoice);
}

void TestHotswapDesignSetup::placedPageOffersTheHeldSettingsBreakers_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("held");  // DEVICE_SETUP on the chip when the page is placed
    QTest::addColumn<QString>("currentLimit");
    QTest::addColumn<QStringList>("circuitBreakers");
    QTest::addColumn<QString>("circuitBreaker");
    // Bit 1 CB by register, 2 CL by register, 3 CB choice, 4 CL choice. A chip just reset holds 0:
    // both settings are the pins' (the QP7240 has no breaker pin and keeps the register's).
    const QStringList lower714x{"45", "90", "Pin Cfg. 45", "Pin Cfg. 90"};
    const QStringList upper714x{"83", "166", "Pin Cfg. 83", "Pin Cfg. 166"};
    const QStringList lower72x0{"50", "99"};
    const QStringList upper72x0{"97", "194"};
    QTest::newRow("QP7240 reset") << "QP7240" << 0x00 << "Pin Cfg. 26" << lower72x0 << "50";
    QTest::newRow("QP7250 reset") << "QP7250" << 0x00 << "Pin Cfg. 26" << lower72x0 << "50";
    QTest::newRow("QP7240 26, CB 99") << "QP7240" << 0x1E << "26" << lower72x0 << "99";
    QTest::newRow("QP7250 50, CB 194") << "QP7250" << 0x0E << "50" << upper72x0 << "194";
    QTest::newRow("QP7240 pin CL, register choice set") << "QP7240" << 0x10 << "Pin Cfg. 26" << lower72x0 << "50";
    QTest::newRow("QP7140 reset") << "QP7140" << 0x00 << "Pin Cfg. 25" << lower714x << "Pin Cfg. 45";
    QTest::newRow("QP7140 46, pin CB") << "QP7140" << 0x14 << "46" << upper714x << "Pin Cfg. 83";
    QTest::newRow("QP7140I 46, CB 166") << "QP7140I" << 0x1E << "46" << upper714x << "166";
}

// A page placed on a chip offers, from its first read-back on, the circuit-breaker thresholds
// of the current-limit setting the chip holds, in the dock and in the design tool alike.
void TestHotswapDesignSetup::placedPageOffersTheHeldSettingsBreakers()
{
    QFETCH(QString, model);
    QFETCH(int, held);
    QFETCH(QString, currentLimit);
    QFETCH(QStringList, circuitBreakers);
    QFETCH(QString, circuitBreaker);
    QVERIFY(sim.ok(QStringLiteral("SET 0x%1 0xD9 0x%2").arg(chipAddress(model), 0, 16).arg(held, 0, 16).toStdString()));
    QVERIFY(place(model));

    DockWidgetDeviceConfig *dock = page->deviceConfigDock;
    QCOMPARE(dock->comboBox_currentLimitThreshold_deviceConfig->currentText(), currentLimit);
    QCOMPARE(page->comboBox_currentLimitThreshold->currentText(), currentLimit);
    QCOMPARE(itemTexts(dock->comboBox_circuitBreakerThreshold_deviceConfig), circuitBreakers);
    QCOMPARE(itemTexts(page->comboBox_circuitBreakerThreshold), circuitBreakers);
    QCOMPARE(dock->comboBox_circuitBreakerThreshold_deviceConfig->currentText(), circuitBreaker);
    QCOMPARE(page->comboBox_circuitBreakerThreshold->currentText(), circuitBreaker);
    // Showing what the chip holds writes nothing back to it.
    QCOMPARE(writesIn(sim.transactions()), 0);
}

void TestHotswapDesignSetup::unlistedSampleCountShowsWhole_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("code");  // SAMPLES_FOR_AVG on the chip; the lists end at code 12
    QTest::newRow("QP7140I code 15") << "QP7140I" << 15;
    QTest::newRow("QP7140 code 13") << "QP7140" << 13;
    QTest::newRow("QP7240 code 14") << "QP7240" << 14;
}

// A sample count the lists do not offer is shown as it is, in the dock and on the register
// page, and whole: the boxes, sized for counts of a few digits, make room for it.
void TestHotswapDesignSetup::unlistedSampleCountShowsWhole()
{
    QFETCH(QString, model);
    QFETCH(int, code);
    QVERIFY(sim.ok(QStringLiteral("SET 0x%1 0xDB %2").arg(chipAddress(model), 0, 16).arg(code).toStdString()));
    QVERIFY(place(model));
    const QString text = QStringLiteral("Code %1 (unlisted)").arg(code);
    for (QComboBox *box : {static_cast<QComboBox *>(page->deviceConfigDock->comboBox_numOfSamples),
                           static_cast<QComboBox *>(page->groupBox_registerPage_averagedTelemetry->comboBox_SAMPLES_FOR_AVERAGE)}) {
        QCOMPARE(comboBoxChipValue::shownText(box), text);
        combotext::bringIntoView(box);
        QVERIFY2(combotext::showsWhole(box, text),
                 qPrintable(QStringLiteral("%1: room %2, needs %3")
                                .arg(box->objectName())
                                .arg(combotext::room(box))
                                .arg(combotext::needs(box, text))));
    }
}

// The current-limit items are the pages' texts and go through the translation; the
// circuit-breaker thresholds are plain numbers and do not.
void TestHotswapDesignSetup::onlyCurrentLimitItemsAreTranslated()
{
    QVERIFY(designTool(QStringLiteral("QP7140"), false));
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    page->initDesignTool(QStringLiteral("QP7140"));
    QCoreApplication::removeTranslator(&translator);

    const QStringList currentLimits{"[25]", "[46]", "[Pin Cfg. 25]", "[Pin Cfg. 46]"};
    QCOMPARE(itemTexts(page->comboBox_currentLimitThreshold), currentLimits);
    QCOMPARE(itemTexts(page->deviceConfigDock->comboBox_currentLimitThreshold_deviceConfig), currentLimits);
    QCOMPARE(itemTexts(page->coefficientEditor->comboBox_currentLimitThreshold), currentLimits);
    QCOMPARE(itemTexts(page->comboBox_circuitBreakerThreshold), (QStringList{"45", "90", "Pin Cfg. 45", "Pin Cfg. 90"}));
}

void TestHotswapDesignSetup::circuitBreakerChoiceReachesDockAndPin_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("pinDrawing");
    QTest::newRow("QP7140 1") << "QP7140" << 1 << 2;
    QTest::newRow("QP7140 2") << "QP7140" << 2 << 1;
    QTest::newRow("QP7140 3") << "QP7140" << 3 << 2;
    QTest::newRow("QP7140I 3") << "QP7140I" << 3 << 2;
    QTest::newRow("QP7140 cleared") << "QP7140" << -1 << 0;
    QTest::newRow("QP7240 1") << "QP7240" << 1 << -1;
    QTest::newRow("QP7250 1") << "QP7250" << 1 << -1;
}

// The design tool's circuit-breaker choice moves the dock's and switches the "cb" pin; the
// wiring is the set-up's.
void TestHotswapDesignSetup::circuitBreakerChoiceReachesDockAndPin()
{
    QFETCH(QString, model);
    QFETCH(int, index);
    QFETCH(int, pinDrawing);
    QVERIFY(designTool(model));
    QComboBox *dock = page->deviceConfigDock->comboBox_circuitBreakerThreshold_deviceConfig;

    if (index >= 0)
        page->comboBox_circuitBreakerThreshold->setCurrentIndex(index);
    else
        QVERIFY(QMetaObject::invokeMethod(page, "circuitBreakerThresholdChanged", Q_ARG(int, index)));

    QCOMPARE(dock->currentIndex(), index);
    if (graphicsItem *pin = circuitBreakerPin(page))
        QCOMPARE(pin->data(graphicsItem::StateKey).toInt(), pinDrawing);
    else
        QCOMPARE(pinDrawing, -1);
}

void TestHotswapDesignSetup::addressStrapSitsOnItsPin_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("address");  // index of the address combo
    QTest::addColumn<int>("strap");    // what ADR0 is tied to: 1 ground, 2 supply
    QTest::newRow("QP7240 ADR0 to VDD") << "QP7240" << 8 << 2;
    QTest::newRow("QP7140 ADR0 to VDD") << "QP7140" << 26 << 2;
    QTest::newRow("QP7140 ADR0 to ground") << "QP7140" << 13 << 1;
}

// In the design tool's schematic the strap drawn for ADR0 meets the ADR0 pin of the chip
// picture: its lead and mark on the pin's row, whichever way the pin is tied.
void TestHotswapDesignSetup::addressStrapSitsOnItsPin()
{
    QFETCH(QString, model);
    QFETCH(int, address);
    QFETCH(int, strap);
    QVERIFY(designTool(model));
    page->comboBox_pmbusAddress->setCurrentIndex(address);
    QCOMPARE(page->adr0Item->data(graphicsItem::StateKey).toInt(), strap);

    QString where;
    QVERIFY2(itempicture::strapMeetsPin(page->designToolScene, page->adr0Item, &where), qPrintable(where));
}

// ---- set_deviceSettings ------------------------------------------------------------------------

void TestHotswapDesignSetup::deviceSettingsByte_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("held");  // DEVICE_SETUP before
    QTest::addColumn<int>("currentLimit");
    QTest::addColumn<int>("circuitBreaker");
    QTest::addColumn<int>("retries");
    QTest::addColumn<int>("written");
    // Bit 0 kept; 1 CB by register (index 0, 1); 2 CL by register (index 0, 1); 3 CB index not 0;
    // 4 CL index not 0; 5-7 the retry index. QP7240 and QP7250 set bit 1 always.
    QTest::newRow("QP7140 first items") << "QP7140" << 0x00 << 0 << 0 << 0 << 0x06;
    QTest::newRow("QP7140 second items, bit 0 kept") << "QP7140" << 0xE1 << 1 << 1 << 1 << 0x3F;
    QTest::newRow("QP7140 pin configured, infinite") << "QP7140" << 0x1F << 2 << 2 << 7 << 0xF9;
    QTest::newRow("QP7140I pin configured upper") << "QP7140I" << 0x01 << 3 << 3 << 4 << 0x99;
    QTest::newRow("QP7240 pin CL, CB 50") << "QP7240" << 0x00 << 2 << 0 << 3 << 0x72;
    QTest::newRow("QP7250 CL 50, CB 99, bit 0") << "QP7250" << 0x01 << 0 << 1 << 0 << 0x0F;
}

// The dock's three choices become one DEVICE_SETUP write after one read, and the design
// tool's choices follow the dock's.
void TestHotswapDesignSetup::deviceSettingsByte()
{
    QFETCH(QString, model);
    QFETCH(int, held);
    QFETCH(int, currentLimit);
    QFETCH(int, circuitBreaker);
    QFETCH(int, retries);
    QFETCH(int, written);
    QVERIFY(place(model));
    const int address = chipAddress(model);
    DockWidgetDeviceConfig *dock = page->deviceConfigDock;
    setQuietly(dock->comboBox_currentLimitThreshold_deviceConfig, currentLimit);
    setQuietly(dock->comboBox_circuitBreakerThreshold_deviceConfig, circuitBreaker);
    setQuietly(dock->comboBox_numRetries, retries);
    QVERIFY(sim.ok(QStringLiteral("SET 0x%1 0xD9 0x%2").arg(address, 0, 16).arg(held, 0, 16).toStdString()));
    QVERIFY(sim.clearLog());

    QVERIFY(QMetaObject::invokeMethod(page, "set_deviceSettings"));

    const std::vector<hvnsim::Transaction> traffic = deviceSetupTraffic(sim);
    QCOMPARE(int(traffic.size()), 2);
    QVERIFY(traffic[0].read);
    QVERIFY(!traffic[1].read);
    QCOMPARE(int(traffic[1].written.size()), 2);
    QCOMPARE(int(traffic[1].written[1]), written);
    QCOMPARE(writesIn(sim.transactions()), 1);

    QCOMPARE(page->comboBox_currentLimitThreshold->currentIndex(), currentLimit);
    QCOMPARE(page->coefficientEditor->comboBox_currentLimitThreshold->currentIndex(), currentLimit);
    QCOMPARE(page->comboBox_circuitBreakerThreshold->currentIndex(), circuitBreaker);
}

void TestHotswapDesignSetup::dockChoiceWritesOnce_data()
{
    pagetest::addHotSwapChipRows();
}

// A user's change of the retry or circuit-breaker choice writes the register exactly once,
// however the change travels between dock and design tool.
void TestHotswapDesignSetup::dockChoiceWritesOnce()
{
    QFETCH(QString, model);
    QVERIFY(place(model));
    DockWidgetDeviceConfig *dock = page->deviceConfigDock;

    QVERIFY(sim.clearLog());
    dock->comboBox_numRetries->setCurrentIndex((dock->comboBox_numRetries->currentIndex() + 1) % 8);
    QCOMPARE(writesIn(sim.transactions()), 1);

    QVERIFY(sim.clearLog());
    QComboBox *cb = dock->comboBox_circuitBreakerThreshold_deviceConfig;
    cb->setCurrentIndex(cb->currentIndex() == 0 ? 1 : 0);
    QCOMPARE(writesIn(sim.transactions()), 1);
    QCOMPARE(page->comboBox_circuitBreakerThreshold->currentIndex(), cb->currentIndex());
}

namespace {

// The state a pin of the block diagram is drawn in, by its tag ("cl", "cb"); -1: no such pin.
int pinDrawing(hvn_1st_gen_hotSwap *page, const QString &tag)
{
    for (QGraphicsItem *item : page->graphicsView->scene()->items())
        if (item->data(graphicsItem::TagKey).toString() == tag)
            return item->data(graphicsItem::StateKey).toInt();
    return -1;
}

// What the dock, the design tool and the coefficient editor make of the DEVICE_SETUP choices:
// the choices with their items, the block diagram's pins, the current limits and the
// coefficient records the design gave.
QStringList settingViews(hvn_1st_gen_hotSwap *page)
{
    DockWidgetDeviceConfig *dock = page->deviceConfigDock;
    const std::pair<const char *, QComboBox *> choices[] = {
        {"dock current limit", dock->comboBox_currentLimitThreshold_deviceConfig},
        {"dock circuit breaker", dock->comboBox_circuitBreakerThreshold_deviceConfig},
        {"design current limit", page->comboBox_currentLimitThreshold},
        {"design circuit breaker", page->comboBox_circuitBreakerThreshold},
        {"editor current limit", page->coefficientEditor->comboBox_currentLimitThreshold}};
    QStringList views;
    for (const auto &choice : choices)
        views << QStringLiteral("%1: %2 of %3")
                     .arg(QLatin1String(choice.first))
                     .arg(choice.second->currentIndex())
                     .arg(itemTexts(choice.second).join(QLatin1Char('|')));
    for (const char *tag : {"cl", "cb"})
        views << QStringLiteral("pin %1 drawn %2").arg(QLatin1String(tag)).arg(pinDrawing(page, QLatin1String(tag)));
    for (QDoubleSpinBox *box : {page->doubleSpinBox_minCurrentLimit, page->doubleSpinBox_typCurrentLimit,
                                page->doubleSpinBox_maxCurrentLimit})
        views << box->objectName() + QLatin1Char(' ') + QString::number(box->value());
    return views + coeffRecordTexts(page->deviceHandle);
}

} // namespace

void TestHotswapDesignSetup::viewsFollowOnlyWhatTheChipTook_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("where");  // the choice the user makes: dock, design or editor
    QTest::addColumn<bool>("breaker");   // the circuit-breaker choice, else the current limit
    QTest::addColumn<bool>("refused");
    const struct
    {
        const char *where;
        bool breaker;
    } choices[] = {{"dock", false}, {"dock", true}, {"design", false}, {"design", true}, {"editor", false}};
    for (const char *model : {"QP7140", "QP7240"})
        for (const auto &choice : choices)
            for (bool refused : {false, true})
                QTest::addRow("%s, %s %s, %s", model, choice.where, choice.breaker ? "circuit breaker" : "current limit",
                              refused ? "refused" : "taken")
                    << QString(model) << QString(choice.where) << choice.breaker << refused;
}

// A DEVICE_SETUP choice, wherever the user makes it, reaches the other views only once the chip
// took it: a refused one leaves the dock, the design tool (its choices, pins and limits) and
// the coefficient editor all on the chip's setting, as if nothing had been chosen.
void TestHotswapDesignSetup::viewsFollowOnlyWhatTheChipTook()
{
    QFETCH(QString, model);
    QFETCH(QString, where);
    QFETCH(bool, breaker);
    QFETCH(bool, refused);
    QVERIFY(place(model));
    DockWidgetDeviceConfig *dock = page->deviceConfigDock;
    QComboBox *choice = breaker ? page->comboBox_circuitBreakerThreshold : page->comboBox_currentLimitThreshold;
    if (where == QLatin1String("dock"))
        choice = breaker ? dock->comboBox_circuitBreakerThreshold_deviceConfig
                         : dock->comboBox_currentLimitThreshold_deviceConfig;
    else if (where == QLatin1String("editor"))
        choice = page->coefficientEditor->comboBox_currentLimitThreshold;
    const int index = (choice->currentIndex() + 1) % choice->count();
    QCoreApplication::processEvents();
    const QStringList before = settingViews(page);
    if (refused)
        QVERIFY(sim.inject(
            QStringLiteral("nack_data addr=0x%1 cmd=0xD9 count=-1").arg(chipAddress(model), 0, 16).toStdString()));

    CoutCapture out;
    choice->setCurrentIndex(index);
    QCoreApplication::processEvents();

    QCOMPARE(QString::fromStdString(out.text()).contains(refusedwrite::chipRefusedStart("DEVICE_SETUP")),
             refused);
    const QStringList after = settingViews(page);
    if (refused) {
        QCOMPARE(after, before);
        return;
    }
    // Taken: every view of the choice shows it.
    QList<QComboBox *> views{dock->comboBox_circuitBreakerThreshold_deviceConfig, page->comboBox_circuitBreakerThreshold};
    if (!breaker)
        views = {dock->comboBox_currentLimitThreshold_deviceConfig, page->comboBox_currentLimitThreshold,
                 page->coefficientEditor->comboBox_currentLimitThreshold};
    for (QComboBox *view : views)
        QCOMPARE(view->currentIndex(), index);
    // The QP7240 draws no "cb" pin.
    QCOMPARE(pinDrawing(page, QLatin1String(breaker ? "cb" : "cl")),
             breaker && !isQP714x(model) ? -1 : index % 2 + 1);
}

// Without the device's bit 0 there is no byte to write: a DEVICE_SETUP read that failed writes
// nothing and says so.
void TestHotswapDesignSetup::failedDeviceSetupReadWritesNothing()
{
    QVERIFY(place(QStringLiteral("QP7140")));
    QVERIFY(sim.inject("nack_cmd addr=0x40 cmd=0xD9 count=-1"));
    QVERIFY(sim.clearLog());

    CoutCapture out;
    StderrCapture err;
    QVERIFY(QMetaObject::invokeMethod(page, "set_deviceSettings"));
    const QString errors = QString::fromStdString(err.text());

    QCOMPARE(writesIn(sim.transactions()), 0);
    QVERIFY(QString::fromStdString(out.text()).contains(QStringLiteral("! Device operation failed.")));
    QVERIFY2(errors.contains(QStringLiteral("DEVICE_SETUP")), qPrintable(errors));
}

void TestHotswapDesignSetup::emptyChoiceWritesNothing_data()
{
    QTest::addColumn<QString>("combo");
    QTest::newRow("retries") << "comboBox_numRetries";
    QTest::newRow("current limit") << "comboBox_currentLimitThreshold_deviceConfig";
    QTest::newRow("circuit breaker") << "comboBox_circuitBreakerThreshold_deviceConfig";
}

// A dock choice with no selection is no setting: its low bits would read as a real choice
// ("Infinite" retries, a pin-strapped limit), so nothing is written.
void TestHotswapDesignSetup::emptyChoiceWritesNothing()
{
    QFETCH(QString, combo);
    QVERIFY(place(QStringLiteral("QP7140")));
    QComboBox *choice = page->deviceConfigDock->findChild<QComboBox *>(combo);
    QVERIFY(choice);
    setQuietly(choice, -1);
    QVERIFY(sim.clearLog());

    QVERIFY(QMetaObject::invokeMethod(page, "set_deviceSettings"));

    QCOMPARE(writesIn(sim.transactions()), 0);
}

void TestHotswapDesignSetup::designToolModeFollowsTheDockCurrentLimit_data()
{
    pagetest::addHotSwapChipRows();
}

// Without a device nothing is written, but the current-limit choice is one setting in all
// three places: the design page and the coefficient editor follow the dock. The breaker choice
// stays the dock's.
void TestHotswapDesignSetup::designToolModeFollowsTheDockCurrentLimit()
{
    QFETCH(QString, model);
    QVERIFY(designTool(model));
    DockWidgetDeviceConfig *dock = page->deviceConfigDock;
    const int designBreaker = page->comboBox_circuitBreakerThreshold->currentIndex();

    dock->comboBox_currentLimitThreshold_deviceConfig->setCurrentIndex(3);
    dock->comboBox_circuitBreakerThreshold_deviceConfig->setCurrentIndex(1);
    dock->comboBox_numRetries->setCurrentIndex(5);
    QVERIFY(QMetaObject::invokeMethod(page, "set_deviceSettings"));

    QCOMPARE(page->comboBox_currentLimitThreshold->currentIndex(), 3);
    QCOMPARE(page->comboBox_circuitBreakerThreshold->currentIndex(), designBreaker);
    QCOMPARE(page->coefficientEditor->comboBox_currentLimitThreshold->currentIndex(), 3);
}

// ---- showDisplayOptions ------------------------------------------------------------------------

namespace {

// The block view's read-outs and lamps, by the page's own members (some object names occur
// again inside the register page's widgets).
std::vector<std::pair<QString, QWidget *>> displayWidgets(hvn_1st_gen_hotSwap *p)
{
    std::vector<std::pair<QString, QWidget *>> widgets;
    for (QWidget *widget :
         std::initializer_list<QWidget *>{
             p->label_vin, p->label_iin, p->label_pin, p->label_peakPin, p->label_vaux, p->line_vaux, p->label_vout,
             p->label_temperature, p->toolButton_ov, p->label_ov, p->toolButton_ff, p->label_ff, p->toolButton_uv,
             p->label_uv, p->toolButton_smba, p->label_smba, p->line_SMBA, p->toolButton_uv_2, p->label_uv_2,
             p->toolButton_pgd, p->label_pgd, p->toolButton_oc, p->label_oc, p->toolButton_op, p->label_op,
             p->toolButton_ot, p->label_ot, p->toolButton_lo, p->label_lo, p->toolButton_aux_uv, p->label_vaux_uv,
             p->toolButton_aux_ov, p->label_vaux_ov, p->checkBox_ein})
        widgets.emplace_back(widget->objectName(), widget);
    return widgets;
}

QCheckBox *box(QDialog *dialog, const char *name)
{
    return dialog->findChild<QCheckBox *>(QString::fromLatin1(name));
}

} // namespace

std::map<QString, bool> TestHotswapDesignSetup::shown()
{
    std::map<QString, bool> state;
    for (const auto &entry : displayWidgets(page))
        state[entry.first] = !entry.second->isHidden();
    return state;
}

QStringList TestHotswapDesignSetup::runDisplayOptions(
    const std::function<QDialogButtonBox::StandardButton(QDialog *)> &answer)
{
    QStringList seen;  // "name:shown:ticked" of every box when the dialog opened
    ModalAnswerer answerer;
    answerer.inspect = [&](QWidget *modal) {
        auto *dialog = qobject_cast<QDialog *>(modal);
        if (!dialog || !dialog->findChild<QCheckBox *>(QStringLiteral("checkBox_vin")))
            return false;
        for (QCheckBox *b : dialog->findChildren<QCheckBox *>())
            seen << QStringLiteral("%1:%2:%3").arg(b->objectName()).arg(!b->isHidden()).arg(b->isChecked());
        const QDialogButtonBox::StandardButton button = answer(dialog);
        dialog->findChild<QDialogButtonBox *>()->button(button)->click();
        return true;
    };
    QMetaObject::invokeMethod(page, "showDisplayOptions");
    seen.sort();
    return seen;
}

void TestHotswapDesignSetup::displayOptionsOpensWithPageState_data()
{
    pagetest::addHotSwapChipRows();
}

// Each box opens ticked exactly when its read-out or lamp shows; the boxes of things a
// hot-swap chip lacks stay out of sight (input energy only on QP7140I).
void TestHotswapDesignSetup::displayOptionsOpensWithPageState()
{
    QFETCH(QString, model);
    QVERIFY(place(model));
    QVERIFY(page->label_vin->isVisible());
    page->label_pin->hide();
    page->toolButton_ot->hide();

    const QStringList seen = runDisplayOptions([](QDialog *) { return QDialogButtonBox::Cancel; });

    const bool energy = model == QLatin1String("QP7140I");
    QStringList expected{"checkBox_vin:1:1", "checkBox_iin:1:1", "checkBox_pin:1:0", "checkBox_peakPin:1:1",
                         "checkBox_vaux:1:1", "checkBox_vout:1:1", "checkBox_temperature:1:1",
                         "checkBox_ov:1:1", "checkBox_ff:1:1", "checkBox_uv:1:1", "checkBox_smba:1:1",
                         "checkBox_uv_2:1:1", "checkBox_pgd:1:1", "checkBox_oc:1:1", "checkBox_op:1:1",
                         "checkBox_ot:1:0", "checkBox_lo:1:1", "checkBox_aux_uv:0:0", "checkBox_aux_ov:0:0",
                         "checkBox_vaux1:0:1", "checkBox_vshunt:0:1", "checkBox_voutMax:0:1", "checkBox_voutMin:0:1",
                         energy ? "checkBox_ein:1:1" : "checkBox_ein:0:1"};
    expected.sort();
    QCOMPARE(seen, expected);
}

void TestHotswapDesignSetup::displayOptionsOkWithoutChanges_data()
{
    pagetest::addHotSwapChipRows();
}

// OK without a change keeps every read-out and lamp; a label or line that had gone apart
// from its row's first widget takes that widget's state (the VAUX line only where the chip
// draws it).
void TestHotswapDesignSetup::displayOptionsOkWithoutChanges()
{
    QFETCH(QString, model);
    QVERIFY(place(model));
    page->label_ov->hide();
    page->line_SMBA->hide();
    page->line_vaux->hide();
    page->toolButton_lo->hide();
    std::map<QString, bool> expected = shown();
    expected["label_ov"] = true;
    expected["line_SMBA"] = true;
    expected["line_vaux"] = isQP714x(model);
    expected["label_lo"] = false;

    runDisplayOptions([](QDialog *) { return QDialogButtonBox::Ok; });

    QCOMPARE(shown(), expected);
}

void TestHotswapDesignSetup::displayOptionsClearedBoxHides_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("cleared");
    QTest::addColumn<QStringList>("hidden");
    QTest::newRow("QP7140 VAUX") << "QP7140" << "checkBox_vaux" << QStringList{"label_vaux", "line_vaux"};
    QTest::newRow("QP7140I VAUX") << "QP7140I" << "checkBox_vaux" << QStringList{"label_vaux", "line_vaux"};
    QTest::newRow("QP7240 VAUX") << "QP7240" << "checkBox_vaux" << QStringList{"label_vaux"};
    QTest::newRow("QP7250 VAUX") << "QP7250" << "checkBox_vaux" << QStringList{"label_vaux"};
    QTest::newRow("QP7140 SMBA") << "QP7140" << "checkBox_smba"
                                 << QStringList{"toolButton_smba", "label_smba", "line_SMBA"};
    QTest::newRow("QP7240 output UV") << "QP7240" << "checkBox_uv_2" << QStringList{"toolButton_uv_2", "label_uv_2"};
    QTest::newRow("QP7140 peak PIN") << "QP7140" << "checkBox_peakPin" << QStringList{"label_peakPin"};
}

// Clearing one box hides the widgets of its row and nothing else; ticking it again shows
// them again.
void TestHotswapDesignSetup::displayOptionsClearedBoxHides()
{
    QFETCH(QString, model);
    QFETCH(QString, cleared);
    QFETCH(QStringList, hidden);
    QVERIFY(place(model));
    const std::map<QString, bool> before = shown();
    std::map<QString, bool> expected = before;
    for (const QString &name : hidden) {
        QVERIFY2(before.at(name), qPrintable(name));
        expected[name] = false;
    }

    const QByteArray name = cleared.toLatin1();
    runDisplayOptions([&name](QDialog *dialog) {
        box(dialog, name.constData())->setChecked(false);
        return QDialogButtonBox::Ok;
    });
    QCOMPARE(shown(), expected);

    const QStringList seen = runDisplayOptions([&name](QDialog *dialog) {
        box(dialog, name.constData())->setChecked(true);
        return QDialogButtonBox::Ok;
    });
    QVERIFY(seen.contains(cleared + QStringLiteral(":1:0")));
    QCOMPARE(shown(), before);
}

// Cancel keeps the page as it was, whatever was cleared.
void TestHotswapDesignSetup::displayOptionsCancelChangesNothing()
{
    QVERIFY(place(QStringLiteral("QP7140")));
    page->label_ov->hide();
    const std::map<QString, bool> before = shown();

    runDisplayOptions([](QDialog *dialog) {
        for (QCheckBox *b : dialog->findChildren<QCheckBox *>())
            b->setChecked(!b->isChecked());
        return QDialogButtonBox::Cancel;
    });

    QCOMPARE(shown(), before);
}

// On QP7140I the EIN box shows and hides the block view's input-energy read-out; sampling
// goes on either way.
void TestHotswapDesignSetup::displayOptionsEnergyReadOut()
{
    QVERIFY(place(QStringLiteral("QP7140I")));
    QVERIFY(page->checkBox_ein->isVisible());
    const bool sampling = page->checkBox_ein->isChecked();

    runDisplayOptions([](QDialog *dialog) {
        box(dialog, "checkBox_ein")->setChecked(false);
        return QDialogButtonBox::Ok;
    });
    QVERIFY(page->checkBox_ein->isHidden());
    QCOMPARE(page->checkBox_ein->isChecked(), sampling);

    const QStringList seen = runDisplayOptions([](QDialog *dialog) {
        box(dialog, "checkBox_ein")->setChecked(true);
        return QDialogButtonBox::Ok;
    });
    QVERIFY(seen.contains(QStringLiteral("checkBox_ein:1:0")));
    QVERIFY(page->checkBox_ein->isVisible());
}

QTEST_MAIN(TestHotswapDesignSetup)
#include "tst_hotswap_design_setup.moc"
