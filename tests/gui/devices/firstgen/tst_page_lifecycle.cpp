// Building and destroying first-generation pages: a hot-swap page and a page on the common
// base, each in design-tool mode and for a device placed on the simulator, inside a real main
// window. What every page must get right before any of its behaviour matters: what the
// constructors copy and create, the forms set up on the page, and a destruction that leaves
// nothing of the page in the window.
#include "MainWindow.h"
#include "PageBench.h"
#include "ModalAnswerer.h"
#include "RecordingCommonPage.h"
#include "RecordingHotSwapPage.h"
#include "graphicsItem.h"
#include "sim_launcher.h"

#include <PMBusLib.h>

#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QGraphicsScene>
#include <QGroupBox>
#include <QMetaMethod>
#include <QPointer>
#include <QSplitter>
#include <QtTest>

namespace {

enum PageKind { HotSwap, Common };

// The hot-swap chip answers on port 70, the monitor on port 71 (both ports carry one bus).
const pagetest::ChipOnBus chips[] = {{"QP7140", 70, 0x40}, {"QP7310", 71, 0x44}};

QStringList slotSignatures(const QMetaObject *meta)
{
    QStringList list;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
        if (meta->method(i).methodType() == QMetaMethod::Slot)
            list << QString::fromLatin1(meta->method(i).methodSignature());
    return list;
}

// The dock class has no meta-object of its own, so it is told apart by its C++ type.
int configDocksIn(MainWindow *window)
{
    int n = 0;
    for (QDockWidget *dock : window->findChildren<QDockWidget *>())
        n += dynamic_cast<DockWidgetDeviceConfig *>(dock) ? 1 : 0;
    return n;
}

} // namespace

class TestPageLifecycle : public QObject, private pagetest::PageBench<hvn_1st_gen_common>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void slotsInTheirIndexOrder();
    void buildAndDestroy_data();
    void buildAndDestroy();
};

void TestPageLifecycle::initTestCase()
{
    startSimulator({70, 71}, "QP7140@0x40,QP7310@0x44");
}

void TestPageLifecycle::cleanupTestCase()
{
    sim.stop();
}

void TestPageLifecycle::init()
{
    // Nothing answers on port 0: the window's scan asks what to do.
    openWindow();
}

void TestPageLifecycle::cleanup()
{
    closeBench();
}

// Signals are connected by name and the chip pages rely on the slot order of the two bases.
void TestPageLifecycle::slotsInTheirIndexOrder()
{
    QCOMPARE(QString(hvn_1st_gen_common::staticMetaObject.superClass()->className()),
             QString("QStackedWidget"));
    QCOMPARE(QString(hvn_1st_gen_hotSwap::staticMetaObject.superClass()->className()),
             QString("hvn_1st_gen_common"));

    const QStringList common = {
        "showInfoOfDevice()", "stackedWidgetIndexChanged()", "gotoSystemBlockView()",
        "updateDeviceConfigUsingDesignTool()", "showTelemetryPage()", "pmbusAddressChanged(int)",
        "showAddressTable()", "set_SAMPLES_FOR_AVG_ToBoard()",
        "doubleSpinBox_einEoutSampleRateChanged(double)", "inputUnderVoltageChanged(double)",
        "inputUnderVoltageSliderChanged(int)", "inputOverVoltageSliderChanged(int)",
        "inputOverVoltageChanged(double)", "outputUnderVoltageSliderChanged(int)",
        "outputUnderVoltageChanged(double)", "auxiliaryOverVoltageSliderChanged(int)",
        "auxiliaryOverVoltageChanged(double)", "auxiliaryUnderVoltageSliderChanged(int)",
        "auxiliaryUnderVoltageChanged(double)", "inputOverCurrentSliderChanged(int)",
        "inputOverCurrentChanged(double)", "overTemperatureWarningSliderChanged(int)",
        "overTemperatureWarningChanged(double)", "overTemperatureFaultSliderChanged(int)",
        "overTemperatureFaultChanged(double)", "setFaultMaskingToDefault()", "set_deviceOnOff()",
        "startReadBoard()", "pauseReadBoard()", "clearPinPeak()", "gotoRegisterPage()",
        "registerPageCLEAR_FAULTS()", "registerPageUpdateIdInformation()",
        "registerPageCLEAR_PIN_PEAK()", "registerPage_OPERATIONbuttonChanged(bool)",
        "registerPageLoop()", "pltMonitor()", "dockWidget_deviceConfigPageVisibilityChanged(bool)",
        "gotoPinDemoPage()", "updatePinPlots()", "readEinEoutData()", "einEoutRead_TimerOnOff(int)",
        "saveStateToFile()", "saveAsStateToFile()", "loadStateFile()", "checkUpdateTelemetryButton()",
        "checkUpdateStatusButton()", "restoreDesignCoefficients()", "loadCoeffInfo()",
        "registerPageUpdateStatus()", "stopReadBoard()", "plotData()"};
    QCOMPARE(slotSignatures(&hvn_1st_gen_common::staticMetaObject), common);

    const QStringList hotSwap = {
        "initializeDeviceAndGUI()", "updateFETPowerDissipation()", "stopReadBoard()",
        "recalculateResistorComponents()", "inputVoltageChanged()", "pgdPullupVoltageChanged()",
        "maxVauxChanged()", "outputLoadCapcitanceChanged()", "rsChanged()", "fetRdsonChanged()",
        "maxFetPowerLimitChanged()", "uvloThresholdChanged()", "uvlohysteresisChanged()",
        "ovloThresholdChanged()", "ovlohysteresisChanged()", "pgdThresholdChanged()",
        "pgdhysteresisChanged()", "faultRetryDelayChanged()", "faultBehaviorChanged(int)",
        "r1Changed()", "r3Changed()", "rfb1Changed()", "minPowerLimitChanged()",
        "minCurrentLimitChanged()", "inputPowerSliderChanged(int)", "inputPowerChanged(double)",
        "circuitBreakerThresholdChanged_deviceConfig(int)", "faultMaskingToggled(bool)",
        "registerPageUpdateStatus()", "registerPageUpdateTelemetry()", "set_masking_ToBoard()",
        "runDLL()", "plotData()"};
    QCOMPARE(slotSignatures(&hvn_1st_gen_hotSwap::staticMetaObject), hotSwap);
}

void TestPageLifecycle::buildAndDestroy_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("placed");
    QTest::newRow("hot-swap, design tool") << int(HotSwap) << false;
    QTest::newRow("hot-swap, placed") << int(HotSwap) << true;
    QTest::newRow("common, design tool") << int(Common) << false;
    QTest::newRow("common, placed") << int(Common) << true;
}

void TestPageLifecycle::buildAndDestroy()
{
    QFETCH(int, kind);
    QFETCH(bool, placed);
    const pagetest::ChipOnBus &chip = chips[kind];

    // As the shell does: a placed device's slot on its adapter, the design tool's on the
    // adapter without a bus at address 0.
    QVERIFY(openDevice(QString::fromLatin1(chip.model), placed, chip.port, chip.address));
    page = constructTestPage(kind == HotSwap);

    // What the template and the common base copy from the record and the window.
    QCOMPARE(page->mainWindow, w);
    QCOMPARE(page->deviceRecord, &record);
    QCOMPARE(page->deviceName, record.model);
    QCOMPARE(page->deviceModel, record.model);
    QCOMPARE(page->deviceHandle, handle);
    QCOMPARE(page->slaveAddress, record.slaveAddress);
    QCOMPARE(page->standardIinCommands, false);
    QVERIFY(page->einEoutDataView == nullptr);
    QVERIFY(page->energyMeter == nullptr);
    QVERIFY(page->stateFilePath.isEmpty());

    // The form is set up on the page itself, the plotting-speed form on the page's dialog.
    QCOMPARE(page->count(), 4);
    QCOMPARE(page->indexOf(page->designPage), 1);
    QCOMPARE(page->readIntervalMs, 500);
    QCOMPARE(page->plotDepth, -100);
    QCOMPARE(page->plotIntervalMs, 1000);

    // The dock exists in both modes and sits in the window.
    QPointer<DockWidgetDeviceConfig> dock = page->deviceConfigDock;
    QVERIFY(dock);
    QCOMPARE(w->dockWidgetArea(dock), Qt::RightDockWidgetArea);
    QCOMPARE(configDocksIn(w), 1);
    QVERIFY(page->coefficientEditor != nullptr);

    if (kind == HotSwap) {
        auto *hotSwap = static_cast<RecordingHotSwapPage *>(page);
        // The SOA profile reads the form's fault-timeout members through their addresses,
        // which the form filled after the profile was made.
        QVERIFY(hotSwap->soaProfile != nullptr);
        QVERIFY(dock->groupBox_faultMasking->isCheckable());
        QVERIFY(!dock->groupBox_faultMasking->isChecked());
        QCOMPARE(hotSwap->temperatureUnit, 'C');
        for (int i = 0; i < PageTelemetrySeries::Count; ++i)
            QVERIFY(hotSwap->telemetrySeries[i].empty());
        QVERIFY(hotSwap->faultBehaviorItem != nullptr);
        QCOMPARE(hotSwap->faultBehaviorItem->scene(), hotSwap->designToolScene);
    } else {
        // Monitor pages have no SOA profile; every SOA operation is then a no-op.
        QVERIFY(page->soaProfile == nullptr);
        QCOMPARE(page->getSOApulseWidth(), -1.0);
    }
    QCOMPARE(page->plotLayout != nullptr, placed);

    // Destroying the page takes its dock out of the window with it.
    delete page;
    page = nullptr;
    QVERIFY(dock.isNull());
    QCOMPARE(configDocksIn(w), 0);
    // The sidebar action no longer reaches a dock.
    w->actionDevice_Config_Sidebar->trigger();
}

QTEST_MAIN(TestPageLifecycle)
#include "tst_page_lifecycle.moc"
