// The QP7410 and QP7420 pages' wiring and state maps, on a simulated chip and as the design tool
// alone: which widgets the state files store under which names, that the design tool alone
// carries no device wiring, that the two-way links between the design page, the dock and the
// register page settle on one value, that a design-page change reaches the chip through its
// dock twin once the page is ready, and the dock, dialog and timer connections.
// Simulator on virtual ports 118 and 119.
#include "AdditionalRegistersGrp2.h"
#include "AdditionalVoltageTelemetry.h"
#include "SecondGenPageSupport.h"
#include "WidgetPinDemoPage.h"
#include "groupBoxAvgTelemetry.h"
#include "groupBoxStatusWord.h"
#include "groupBoxRegisterLimit.h"
#include "groupBoxSignedRegisterLimit.h"

#include <PMBusLib.h>

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QtTest>

#include <functional>
#include <vector>

namespace {

const int simPort = 118;

struct Sender
{
    const QObject *object;
    const char *signal;
};

using g2test::chipAddress;

} // namespace

class TestPageWiring : public QObject, public pagetest::PageBench<hvn_2nd_gen_common>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void stateMaps_data();
    void stateMaps();
    void designToolAloneHasNoDeviceWiring_data();
    void designToolAloneHasNoDeviceWiring();
    void twoWayLinksSettle_data();
    void twoWayLinksSettle();
    void twoWayCombosSettle_data();
    void twoWayCombosSettle();
    void fetPowerLimitCopiesOneWay();
    void designTwinReachesTheChip();
    void dockAndSidebarActionFollowEachOther();
    void everyDockSettingReachesThePage();
    void registerPageButtonsShowTheDialogs();

private:
    hvn_2nd_gen_common *build(const QString &model, bool placed);
    QList<int> writtenCommands(int address);
};

void TestPageWiring::initTestCase()
{
    startSimulator({simPort, 119}, "QP7410@0x46,QP7420@0x47", 0);
}

void TestPageWiring::cleanupTestCase()
{
    sim.stop();
}

void TestPageWiring::init()
{
    QVERIFY(sim.ok("RESET"));
    QVERIFY(sim.ok("CLEARFAULTS"));
    QVERIFY(sim.clearLog());
    openWindow();
}

void TestPageWiring::cleanup()
{
    closeBench();
}

hvn_2nd_gen_common *TestPageWiring::build(const QString &model, bool placed)
{
    page = g2test::placePage(w, record, handle, model,
                             placed ? g2test::chipOn(PMBusHostAdapter_VIRTUAL, simPort, chipAddress(model))
                                    : g2test::noBus());
    return page;
}

QList<int> TestPageWiring::writtenCommands(int address)
{
    QList<int> codes;
    for (const hvnsim::Transaction &t : sim.transactions())
        if (t.address == address && !t.read && !t.written.empty())
            codes << t.written[0];
    return codes;
}

// ---- state maps ------------------------------------------------------------------------------

void TestPageWiring::stateMaps_data()
{
    pagetest::addSecondGenerationRows();
}

// Every element name must lead to the widget it stands for: a name bound to the wrong widget
// loads one setting into another, and a missing one is silently not saved.
void TestPageWiring::stateMaps()
{
    QFETCH(QString, model);
    QVERIFY(build(model, true));
    DockWidgetDeviceConfigGrp2 *d = page->deviceConfigDock;

    QMap<QString, QDoubleSpinBox *> spins;
    QMap<QString, QSlider *> sliders;
    auto addBox = [&](Ui_groupBoxRegisterLimit *box, const char *stem, const char *slider) {
        spins.insert(QStringLiteral("label_%1_min").arg(QLatin1String(stem)), box->labelMin);
        spins.insert(QStringLiteral("doubleSpinBox_%1").arg(QLatin1String(stem)), box->doubleSpinBox);
        spins.insert(QStringLiteral("label_%1_max").arg(QLatin1String(stem)), box->labelMax);
        if (slider)
            sliders.insert(QString::fromLatin1(slider), box->horizontalSlider);
    };
    addBox(d->groupBox_inputPgoodOn, "inputPgoodOn", "horizontalSlider_inputPgoodOn");
    addBox(d->groupBox_inputPgoodOff, "inputPgoodOff", "horizontalSlider_inputPgoodOff");
    addBox(d->groupBox_inputUnderVoltageWarning, "inputUnderVoltage", "horizontalSlider_inputUnderVoltageWarning");
    addBox(d->groupBox_inputOverVoltageWarning, "inputOverVoltage", "horizontalSlider_inputOverVoltageWarning");
    addBox(d->groupBox_outputUnderVoltageWarning, "outputUnderVoltage", "horizontalSlider_outputUnderVoltageWarning");
    addBox(d->groupBox_inputOverCurrentWarning, "inputOutputOverCurrent",
           "horizontalSlider_inputOutputOverCurrentWarning");
    addBox(d->groupBox_overTemperatureWarning, "overTemperatureWarning", nullptr);
    addBox(d->groupBox_overTemperatureFault, "overTemperatureFault", nullptr);
    spins.insert("doubleSpinBox_inputOutputPowerWarning", d->groupBox_inputOverPowerWarning->doubleSpinBox);
    spins.insert("doubleSpinBox_inputVoltage", page->doubleSpinBox_inputVoltage);
    spins.insert("doubleSpinBox_maxLoadCurrent", page->doubleSpinBox_maxLoadCurrent);
    spins.insert("doubleSpinBox_actualRs", page->doubleSpinBox_actualRs);
    spins.insert("doubleSpinBox_fetRdson", page->doubleSpinBox_fetRdson);
    spins.insert("doubleSpinBox_maxFetPowerLimit", page->doubleSpinBox_maxFetPowerLimit);
    spins.insert("doubleSpinBox_uvloThreshold", page->doubleSpinBox_uvloThreshold);
    spins.insert("doubleSpinBox_uvloHysteresis", page->doubleSpinBox_uvloHysteresis);
    spins.insert("doubleSpinBox_ovloThreshold", page->doubleSpinBox_ovloThreshold);
    spins.insert("doubleSpinBox_ovloHysteresis", page->doubleSpinBox_ovloHysteresis);
    spins.insert("doubleSpinBox_faultTimeDelay", page->doubleSpinBox_faultTimeDelay);

    const QMap<QString, QComboBox *> combos = {
        {"comboBox_numRetries_Reg47hIout_OC_FaultResponse", d->comboBox_numRetries_Reg47hIout_OC_FaultResponse},
        {"comboBox_currentLimitRange_RegD9hDeviceSetup", d->comboBox_currentLimitRange_RegD9hDeviceSetup},
        {"comboBox_maskOutputPowerFault", d->comboBox_maskOutputPowerFault},
        {"comboBox_maskOutputCurrentFault", d->comboBox_maskOutputCurrentFault},
        {"comboBox_maskFETShortedFault", d->comboBox_maskFETShortedFault},
        {"comboBox_maskInputUnderVoltageFault", d->comboBox_maskInputUnderVoltageFault},
        {"comboBox_maskInputOverVoltageFault", d->comboBox_maskInputOverVoltageFault},
        {"comboBox_maskMOSFETDissipationFault", d->comboBox_maskMOSFETDissipationFault},
        {"comboBox_maskOverTemperatureFault", d->comboBox_maskOverTemperatureFault},
        {"comboBox_maskCommunicationFault", d->comboBox_maskCommunicationFault},
        {"comboBox_maskCircuitBreakerFault", d->comboBox_maskCircuitBreakerFault},
        {"comboBox_maskInputUnderVoltageWarn", d->comboBox_maskInputUnderVoltageWarn},
        {"comboBox_maskInputOverVoltageWarn", d->comboBox_maskInputOverVoltageWarn},
        {"comboBox_maskPowerGoodIndicator", d->comboBox_maskPowerGoodIndicator},
        {"comboBox_maskOverTemperatureWarn", d->comboBox_maskOverTemperatureWarn},
        {"comboBox_maskOverPowerWarn", d->comboBox_maskOverPowerWarn},
        {"comboBox_maskOutputUnderVoltageWarn", d->comboBox_maskOutputUnderVoltageWarn},
        {"comboBox_maskInputOutputCurrentWarn", d->comboBox_maskInputOutputCurrentWarn},
        {"comboBox_numOfSamples_deviceConfig", d->comboBox_numOfSamples_deviceConfig},
        {"comboBox_currentLimitRange", page->comboBox_currentLimitRange},
        {"comboBox_circuitBreakerCurrentLimitRatio", page->comboBox_circuitBreakerCurrentLimitRatio},
        {"comboBox_pmbusAddress", page->comboBox_pmbusAddress},
    };

    QCOMPARE(spins.size(), 35);
    QCOMPARE(combos.size(), 22);
    QCOMPARE(sliders.size(), 6);
    QCOMPARE(page->doubleSpinBoxMap, spins);
    QCOMPARE(page->comboBoxMap, combos);
    QCOMPARE(page->sliderMap, sliders);
    QVERIFY(page->labelMap.isEmpty());
    QVERIFY(page->checkBoxMap.isEmpty());
}

// ---- the design tool alone -------------------------------------------------------------------

void TestPageWiring::designToolAloneHasNoDeviceWiring_data()
{
    QTest::addColumn<bool>("placed");
    QTest::newRow("placed") << true;
    QTest::newRow("design tool") << false;
}

// Without a chip there is nothing for the timers or the register page to talk to, and nothing
// to store in a state file; the design page itself still works.
void TestPageWiring::designToolAloneHasNoDeviceWiring()
{
    QFETCH(bool, placed);
    QVERIFY(build(QStringLiteral("QP7410"), placed));

    const std::vector<Sender> deviceSenders = {
        {&page->readTimer, SIGNAL(timeout())},
        {&page->plotTimer, SIGNAL(timeout())},
        {&page->registerPageTimer, SIGNAL(timeout())},
        {&page->widgetPinDemoPage->timer, SIGNAL(timeout())},
        {page->pushButton_CLEAR_FAULTS, SIGNAL(clicked())},
        {page->checkBox_plt_Vout, SIGNAL(stateChanged(int))},
        {page->groupBox_registerPage_statusWord, SIGNAL(toggled(bool))},
        {page->toolButton_deviceOnOff, SIGNAL(clicked())},
        {w->actionPinDemoPage, SIGNAL(triggered(bool))},
        {w->actionRegisterPage, SIGNAL(triggered(bool))},
    };
    for (const auto &sender : deviceSenders) {
        // A disconnect succeeds exactly when there was a connection to the page.
        const bool wasConnected = QObject::disconnect(sender.object, sender.signal, page, nullptr);
        QVERIFY2(wasConnected == placed, sender.signal);
    }

    const bool mapsEmpty = page->doubleSpinBoxMap.isEmpty() && page->comboBoxMap.isEmpty()
                           && page->sliderMap.isEmpty() && page->labelMap.isEmpty() && page->checkBoxMap.isEmpty();
    QCOMPARE(mapsEmpty, !placed);

    // The design page's own connections are there in both modes.
    const std::vector<Sender> designSenders = {
        {page->doubleSpinBox_inputVoltage, SIGNAL(valueChanged(double))},
        {page->toolButton_addressInfo, SIGNAL(clicked())},
        {page->comboBox_currentLimitRange, SIGNAL(currentIndexChanged(int))},
        {page->comboBox_faultTimer, SIGNAL(currentIndexChanged(int))},
    };
    for (const auto &sender : designSenders)
        QVERIFY2(QObject::disconnect(sender.object, sender.signal, page, nullptr), sender.signal);
}

// ---- two-way links ---------------------------------------------------------------------------

typedef std::function<QDoubleSpinBox *(hvn_2nd_gen_common *)> SpinOf;
Q_DECLARE_METATYPE(SpinOf)
typedef std::function<QComboBox *(hvn_2nd_gen_common *)> ComboOf;
Q_DECLARE_METATYPE(ComboOf)

void TestPageWiring::twoWayLinksSettle_data()
{
    QTest::addColumn<SpinOf>("design");
    QTest::addColumn<SpinOf>("dock");
    auto row = [](const char *name, SpinOf design, SpinOf dock) { QTest::newRow(name) << design << dock; };
    row("VIN_ON", [](hvn_2nd_gen_common *p) { return p->doubleSpinBox_VinOnThreshold; },
        [](hvn_2nd_gen_common *p) { return p->deviceConfigDock->groupBox_inputVinOn->doubleSpinBox; });
    row("UV fault", [](hvn_2nd_gen_common *p) { return p->doubleSpinBox_uvloThreshold; },
        [](hvn_2nd_gen_common *p) { return p->deviceConfigDock->groupBox_inputUnderVoltageFault->doubleSpinBox; });
    row("UV hysteresis", [](hvn_2nd_gen_common *p) { return p->doubleSpinBox_uvloHysteresis; },
        [](hvn_2nd_gen_common *p) {
            return p->deviceConfigDock->groupBox_inputUnderVoltageFaultHysteresis->doubleSpinBox;
        });
    row("OV fault", [](hvn_2nd_gen_common *p) { return p->doubleSpinBox_ovloThreshold; },
        [](hvn_2nd_gen_common *p) { return p->deviceConfigDock->groupBox_inputOverVoltageFault->doubleSpinBox; });
    row("OV hysteresis", [](hvn_2nd_gen_common *p) { return p->doubleSpinBox_ovloHysteresis; },
        [](hvn_2nd_gen_common *p) {
            return p->deviceConfigDock->groupBox_inputOverVoltageFaultHysteresis->doubleSpinBox;
        });
    row("OC fault", [](hvn_2nd_gen_common *p) { return p->doubleSpinBox_IinIoutThreshold; },
        [](hvn_2nd_gen_common *p) { return p->deviceConfigDock->groupBox_inputOutputOverCurrentFault->doubleSpinBox; });
    row("OP fault", [](hvn_2nd_gen_common *p) { return p->doubleSpinBox_PoutThreshold; },
        [](hvn_2nd_gen_common *p) { return p->deviceConfigDock->groupBox_outputOverPowerFault->doubleSpinBox; });
    row("OT fault", [](hvn_2nd_gen_common *p) { return p->doubleSpinBox_OT_Threshold; },
        [](hvn_2nd_gen_common *p) { return p->deviceConfigDock->groupBox_overTemperatureFault->doubleSpinBox; });
    row("sense resistor", [](hvn_2nd_gen_common *p) { return p->doubleSpinBox_actualRs; },
        [](hvn_2nd_gen_common *p) { return p->deviceConfigDock->doubleSpinBox_actualRs_IoutCalGain; });
}

// A change on either side ends with both boxes on one value, whatever the slots in between
// snap it to; the other side moves with it.
void TestPageWiring::twoWayLinksSettle()
{
    QFETCH(SpinOf, design);
    QFETCH(SpinOf, dock);
    QVERIFY(build(QStringLiteral("QP7410"), true));
    page->pageReady = false; // the links alone, nothing written to the chip
    QDoubleSpinBox *a = design(page);
    QDoubleSpinBox *b = dock(page);

    for (QDoubleSpinBox *changed : {a, b}) {
        QDoubleSpinBox *other = changed == a ? b : a;
        const double low = qMax(a->minimum(), b->minimum());
        const double high = qMin(a->maximum(), b->maximum());
        QVERIFY2(high > low, "the two boxes share no range");
        // A point of the shared range well away from where the box is now.
        const double target = changed->value() < (low + high) / 2 ? low + 0.7 * (high - low) : low + 0.3 * (high - low);
        const double before = other->value();
        changed->setValue(target);
        QCOMPARE(other->value(), changed->value());
        QVERIFY2(!qFuzzyCompare(other->value() + 1.0, before + 1.0),
                 qPrintable(QStringLiteral("%1 did not follow %2").arg(other->objectName(), changed->objectName())));
    }
}

void TestPageWiring::twoWayCombosSettle_data()
{
    QTest::addColumn<ComboOf>("first");
    QTest::addColumn<ComboOf>("second");
    QTest::addColumn<bool>("byCount");  // the pair lists its items in opposite orders
    QTest::newRow("fault timer") << ComboOf([](hvn_2nd_gen_common *p) { return p->comboBox_faultTimer; })
                                 << ComboOf([](hvn_2nd_gen_common *p) {
                                        return p->deviceConfigDock->comboBox_faultTimer_Reg47hIout_OC_FaultResponse;
                                    }) << false;
    QTest::newRow("current-limit range")
        << ComboOf([](hvn_2nd_gen_common *p) { return p->comboBox_currentLimitRange; })
        << ComboOf([](hvn_2nd_gen_common *p) { return p->deviceConfigDock->comboBox_currentLimitRange_RegD9hDeviceSetup; })
        << false;
    QTest::newRow("samples for average")
        << ComboOf([](hvn_2nd_gen_common *p) {
               return p->groupBox_registerPage_averagedTelemetry->comboBox_SAMPLES_FOR_AVERAGE;
           })
        << ComboOf([](hvn_2nd_gen_common *p) { return p->deviceConfigDock->comboBox_numOfSamples_deviceConfig; })
        << true;
}

void TestPageWiring::twoWayCombosSettle()
{
    QFETCH(ComboOf, first);
    QFETCH(ComboOf, second);
    QFETCH(bool, byCount);
    QVERIFY(build(QStringLiteral("QP7410"), true));
    page->pageReady = false;
    QComboBox *a = first(page);
    QComboBox *b = second(page);
    QVERIFY(a->count() > 1);
    QCOMPARE(a->count(), b->count());

    // A pair shows one setting: the averaging pair settles on the same count, the others on
    // the same position.
    for (QComboBox *changed : {a, b, a}) {
        QComboBox *other = changed == a ? b : a;
        const int target = (qMax(changed->currentIndex(), 0) + 1) % changed->count();
        changed->setCurrentIndex(target);
        QCOMPARE(changed->currentIndex(), target);
        if (byCount)
            QCOMPARE(other->currentText(), changed->currentText());
        else
            QCOMPARE(other->currentIndex(), target);
    }
}

// The design page's FET power limit is copied into the dock, but the dock's box does not copy
// back by itself: only its slot (which sets the design box) leads there.
void TestPageWiring::fetPowerLimitCopiesOneWay()
{
    QVERIFY(build(QStringLiteral("QP7410"), true));
    page->pageReady = false;
    QDoubleSpinBox *design = page->doubleSpinBox_maxFetPowerLimit;
    QDoubleSpinBox *dock = page->deviceConfigDock->doubleSpinBox_MOSFET_Dissipation_RegE4hMfrSpecificPwrConfig;

    const double target = design->value() < (design->minimum() + design->maximum()) / 2
                              ? design->minimum() + 0.7 * (design->maximum() - design->minimum())
                              : design->minimum() + 0.3 * (design->maximum() - design->minimum());
    QSignalSpy dockChanged(dock, SIGNAL(valueChanged(double)));
    design->setValue(target);
    QVERIFY(dockChanged.count() >= 1);
    QCOMPARE(dockChanged.first().first().toDouble(), design->value());

    QVERIFY(!QObject::disconnect(dock, SIGNAL(valueChanged(double)), design, SLOT(setValue(double))));
    QVERIFY(QObject::disconnect(dock, SIGNAL(valueChanged(double)), page,
                                SLOT(doubleSpinBox_MOSFET_Dissipation_RegE4hChanged(double))));
}

// On a ready page a change of the design page's under-voltage threshold moves its dock twin,
// whose slots write VIN_UV_FAULT_LIMIT; on a page that is not ready the same change writes
// nothing.
void TestPageWiring::designTwinReachesTheChip()
{
    QVERIFY(build(QStringLiteral("QP7410"), true));
    QVERIFY(page->pageReady);
    QDoubleSpinBox *design = page->doubleSpinBox_uvloThreshold;
    QDoubleSpinBox *twin = page->deviceConfigDock->groupBox_inputUnderVoltageFault->doubleSpinBox;
    const double low = qMax(design->minimum(), twin->minimum());
    const double high = qMin(design->maximum(), twin->maximum());

    page->pageReady = false;
    QVERIFY(sim.clearLog());
    design->setValue(design->value() < (low + high) / 2 ? low + 0.6 * (high - low) : low + 0.4 * (high - low));
    QVERIFY(writtenCommands(0x46).isEmpty());

    page->pageReady = true;
    QVERIFY(sim.clearLog());
    const double before = twin->value();
    design->setValue(design->value() < (low + high) / 2 ? low + 0.75 * (high - low) : low + 0.25 * (high - low));
    QVERIFY(twin->value() != before);
    QCOMPARE(twin->value(), design->value());
    QVERIFY2(writtenCommands(0x46).contains(0x59), "no VIN_UV_FAULT_LIMIT write");
}

// ---- dock, sidebar action and dialogs --------------------------------------------------------

void TestPageWiring::dockAndSidebarActionFollowEachOther()
{
    QVERIFY(build(QStringLiteral("QP7420"), true));
    QAction *sidebar = w->actionDevice_Config_Sidebar;
    DockWidgetDeviceConfigGrp2 *dock = page->deviceConfigDock;

    w->enableDeviceActions(); // as the window does once a device is placed
    // Tabified with the device tree, the dock counts as shown only while its tab is in front;
    // the action follows that.
    sidebar->setChecked(false);
    dock->show();
    dock->raise();
    QTRY_VERIFY(sidebar->isChecked());

    sidebar->trigger(); // unchecks: the dock goes
    QVERIFY(!sidebar->isChecked());
    QTRY_VERIFY(!dock->isVisible());

    sidebar->trigger(); // checks: the dock comes back
    QVERIFY(sidebar->isChecked());
    QTRY_VERIFY(dock->isVisible());

    // Closing the dock itself unchecks the action.
    dock->close();
    QTRY_VERIFY(!sidebar->isChecked());
}

// Each setting the dock offers must reach the page, or the user changes it and nothing happens.
// Left out: read-outs, the limit boxes' code displays, Qt's own title and tab-bar buttons, and
// the few dock controls the page has no slot for.
void TestPageWiring::everyDockSettingReachesThePage()
{
    QVERIFY(build(QStringLiteral("QP7420"), true));
    const QStringList withoutSlot = {"comboBox_isenseCalDisable", "doubleSpinBox_IOUT_CAL_GAIN"};
    const QStringList boxesWithoutSlots = {"groupBox_ISenseHystLow", "groupBox_ISenseHystHigh"};
    QStringList unconnected;
    int checked = 0;
    for (QWidget *control : page->deviceConfigDock->findChildren<QWidget *>()) {
        const QString name = control->objectName();
        if (control->inherits("HexSpinBox") || name == QLatin1String("labelMin") || name == QLatin1String("labelMax")
            || name.startsWith(QLatin1String("qt_")) || withoutSlot.contains(name)
            || boxesWithoutSlots.contains(control->parent()->objectName()))
            continue;
        const char *signal = nullptr;
        if (qobject_cast<QComboBox *>(control))
            signal = SIGNAL(currentIndexChanged(int));
        else if (qobject_cast<QDoubleSpinBox *>(control))
            signal = SIGNAL(valueChanged(double));
        else if (qobject_cast<QSpinBox *>(control) || qobject_cast<QSlider *>(control))
            signal = SIGNAL(valueChanged(int));
        else
            continue;
        ++checked;
        // A disconnect succeeds exactly when there was a connection to the page.
        if (!QObject::disconnect(control, signal, page, nullptr))
            unconnected << control->parent()->objectName() + QLatin1Char('/') + name;
    }
    QVERIFY2(checked > 100, qPrintable(QString::number(checked)));
    QVERIFY2(unconnected.isEmpty(), qPrintable(unconnected.join(QLatin1String(", "))));
}

void TestPageWiring::registerPageButtonsShowTheDialogs()
{

    QVERIFY(build(QStringLiteral("QP7410"), true));
    QVERIFY(!page->additionalVoltages->isVisible());
    QVERIFY(!page->additionalRegisters->isVisible());

    page->pushButton_registerPage_additionalVoltageTelemetry->click();
    QVERIFY(page->additionalVoltages->isVisible());
    page->pushButton_gotoAdditionalRegisters->click();
    QVERIFY(page->additionalRegisters->isVisible());
}

QTEST_MAIN(TestPageWiring)
#include "tst_page_wiring.moc"
