// Building and destroying the system monitor pages (QP7310, QP7320), for a device placed on
// the simulator and for the design tool alone, inside a real main window: what the chip has
// and lacks on the page, the captions and status bits of its register page, the element names
// of its state file, its fault-mask defaults, and that building the page only reads the device.
#include "MainWindow.h"
#include "PageBench.h"
#include "ModalAnswerer.h"
#include "monitor/QP7310StackedWidget.h"
#include "monitor/QP7320StackedWidget.h"
#include "graphicsItem.h"
#include "groupBoxAvgTelemetry.h"
#include "groupBoxBBTelemetry.h"
#include "groupBoxDiagnosticWord.h"
#include "groupBoxRegisterLimit.h"
#include "groupBoxSignedRegisterLimit.h"
#include "groupBoxStatusCML.h"
#include "groupBoxStatusInput.h"
#include "groupBoxStatusWord.h"
#include "groupBoxTelemetry.h"
#include "groupBoxVauxPeakPin.h"
#include "Dialog_coefficient.h"
#include "sim_launcher.h"

#include <PMBusLib.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QToolButton>
#include <QtTest>


namespace {

enum Chip { QP7310, QP7320 };

// Both ports carry one bus; each chip is reached through its own port.
using pagetest::ChipOnBus;
const ChipOnBus chips[] = {{"QP7310", 90, 0x44}, {"QP7320", 91, 0x45}};

// Hidden by the program itself (not merely inside a page the stack does not show).
bool explicitlyHidden(const QWidget *widget)
{
    return widget->testAttribute(Qt::WA_WState_ExplicitShowHide) && widget->testAttribute(Qt::WA_WState_Hidden);
}

// Bits whose indicator the box disables as not supported by the chip.
unsigned unsupportedMask(QGroupBox *box, int bits)
{
    unsigned mask = 0;
    for (int bit = 0; bit < bits; ++bit) {
        auto *indicator = box->findChild<QSpinBox *>(QStringLiteral("spinBox_b%1").arg(bit));
        if (!indicator)
            return 0xFFFFFFFFu;
        if (!indicator->isEnabled())
            mask |= 1u << bit;
    }
    return mask;
}

QString bitCaption(QGroupBox *box, int bit)
{
    auto *label = box->findChild<QLabel *>(QStringLiteral("label_b%1").arg(bit));
    return label ? label->text() : QStringLiteral("<no label_b%1>").arg(bit);
}

// Qt's warnings while a page is built.
QStringList warnings;

void collectWarning(QtMsgType, const QMessageLogContext &, const QString &message)
{
    warnings << message;
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// The element names of a monitor page's state file, the same on both chips.
QStringList expectedDoubleSpinBoxKeys()
{
    QStringList keys;
    for (const char *stem : {"inputUnderVoltage", "inputOverVoltage", "outputUnderVoltage", "auxiliaryUnderVoltage",
                             "auxiliaryOverVoltage", "inputOverCurrent", "overTemperatureWarning",
                             "overTemperatureFault"})
        keys << QStringLiteral("label_%1_min").arg(stem) << QStringLiteral("doubleSpinBox_%1").arg(stem)
             << QStringLiteral("label_%1_max").arg(stem);
    keys << "doubleSpinBox_inputPower"
         << "doubleSpinBox_inputVoltage" << "doubleSpinBox_pgdPullupVoltage" << "doubleSpinBox_maxAuxVoltage"
         << "doubleSpinBox_maxLoadCurrent" << "doubleSpinBox_outputLoadCap" << "doubleSpinBox_actualRs"
         << "doubleSpinBox_fetRdson" << "doubleSpinBox_maxFetPowerLimit" << "doubleSpinBox_uvloThreshold"
         << "doubleSpinBox_uvloHysteresis" << "doubleSpinBox_ovloThreshold" << "doubleSpinBox_ovloHysteresis"
         << "doubleSpinBox_pgdThreshold" << "doubleSpinBox_pgdHysteresis" << "doubleSpinBox_faultTimeoutPeriod";
    return keys;
}

const QStringList expectedComboKeys = {
    "comboBox_numRetries", "comboBox_currentLimitThreshold_deviceConfig", "comboBox_maskFETfailFault",
    "comboBox_maskInputUnderVoltageFault", "comboBox_maskInputOverVoltageFault", "comboBox_maskInputPowerFault",
    "comboBox_maskOverTemperatureFault", "comboBox_maskCommunicationFault", "comboBox_maskCircuitBreakerFault",
    "comboBox_maskInputUnderVoltageWarn", "comboBox_maskInputOverVoltageWarn", "comboBox_maskPowerGood",
    "comboBox_maskOverTemperatureWarn", "comboBox_maskOverPowerLimitWarn", "comboBox_maskOutputUnderVoltageWarn",
    "comboBox_maskInputCurrentLimitWarn", "comboBox_numOfSamples", "comboBox_currentLimitThreshold",
    "comboBox_circuitBreakerThreshold", "comboBox_faultBehavior", "comboBox_pmbusAddress"};

const QStringList expectedSliderKeys = {"horizontalSlider_inputUnderVoltage", "horizontalSlider_inputOverVoltage",
                                        "horizontalSlider_outputUnderVoltage", "horizontalSlider_inputOverCurrent"};

} // namespace

class TestMonitorPages : public QObject, private pagetest::PageBench<hvn_1st_gen_common>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void slotsAndBase_data();
    void slotsAndBase();
    void buildAndDestroy_data();
    void buildAndDestroy();
    void visibilityFollowsTheChip_data();
    void visibilityFollowsTheChip();
    void registerPageStatusBits_data();
    void registerPageStatusBits();
    void coefficientsOfAnEarlierPageAreGone_data();
    void coefficientsOfAnEarlierPageAreGone();
    void samplesForAverageByCount_data();
    void samplesForAverageByCount();

private:
    // openHandle: a slot the test opened already, or -1 to open one here.
    hvn_1st_gen_common *build(int chip, bool placed, PMBusDeviceHandle openHandle = -1);
    void unbuild();

};

void TestMonitorPages::initTestCase()
{
    startSimulator({90, 91}, pagetest::monitorBoard);
}

void TestMonitorPages::cleanupTestCase()
{
    sim.stop();
}

void TestMonitorPages::init()
{
    // Nothing answers on port 0: the window's scan asks what to do.
    openWindow();
}

void TestMonitorPages::cleanup()
{
    closeBench();
}

// As the shell does: a placed device's slot on its adapter, the design tool's on the adapter
// without a bus at address 0.
hvn_1st_gen_common *TestMonitorPages::build(int chip, bool placed, PMBusDeviceHandle openHandle)
{
    const ChipOnBus &c = chips[chip];
    if (!useSlot(openHandle >= 0 ? openHandle : pagetest::openSlot(placed, c.port, c.address),
                 QString::fromLatin1(c.model), placed, c.address))
        return nullptr;

    // A slot the framework's wiring names but the page lacks is only told as a Qt warning.
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectWarning);
    page = construct();
    qInstallMessageHandler(previous);
    return page;
}

void TestMonitorPages::unbuild()
{
    delete page;
    page = nullptr;
    if (handle >= 0)
        PMBusClose(nullptr, handle);
    handle = -1;
    if (w)
        w->devicePlaced = false;
}

// The pages stand on the common base directly; their slots are their own 29, in the chip's
// order.
void TestMonitorPages::slotsAndBase_data()
{
    pagetest::addMonitorChipRows();
}

void TestMonitorPages::slotsAndBase()
{
    QFETCH(int, chip);
    const QMetaObject *meta =
        chip == QP7310 ? &QP7310StackedWidget::staticMetaObject : &QP7320StackedWidget::staticMetaObject;
    QCOMPARE(QString(meta->superClass()->className()), QString("hvn_1st_gen_common"));

    int own = 0;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        QCOMPARE(int(meta->method(i).methodType()), int(QMetaMethod::Slot));
        ++own;
    }
    // The limit boxes' load (loadCoeffInfo) is the common base's slot.
    QCOMPARE(own, 28);
    // The coefficient store is the QP7320's second slot, the QP7310's last.
    const int store = meta->indexOfSlot("updateCoeffStore()") - meta->methodOffset();
    QCOMPARE(store, chip == QP7310 ? 27 : 1);
}

void TestMonitorPages::buildAndDestroy_data()
{
    QTest::addColumn<int>("chip");
    QTest::addColumn<bool>("placed");
    QTest::addColumn<bool>("firstLoad");
    QTest::newRow("QP7310, design tool") << int(QP7310) << false << true;
    QTest::newRow("QP7310, placed") << int(QP7310) << true << true;
    // A page built again after an unplace no longer blocks the limit boxes while it loads them.
    QTest::newRow("QP7310, placed again") << int(QP7310) << true << false;
    QTest::newRow("QP7320, design tool") << int(QP7320) << false << true;
    QTest::newRow("QP7320, placed") << int(QP7320) << true << true;
    QTest::newRow("QP7320, placed again") << int(QP7320) << true << false;
}

void TestMonitorPages::buildAndDestroy()
{
    QFETCH(int, chip);
    QFETCH(bool, placed);
    QFETCH(bool, firstLoad);
    QP7310StackedWidget::coeffInfoFirstLoad = firstLoad;
    QP7320StackedWidget::coeffInfoFirstLoad = firstLoad;

    QVERIFY(sim.clearLog());
    QVERIFY(build(chip, placed));
    QVERIFY2(!warnings.join('\n').contains("QObject::connect"), qPrintable(warnings.join('\n')));

    // Building the page reads the device and writes nothing to it: a read sends only its
    // command byte.
    for (const hvnsim::Transaction &t : sim.transactions()) {
        QVERIFY2(t.read && t.written.size() == 1,
                 qPrintable(QStringLiteral("write of command 0x%1 while building the page")
                                .arg(t.written.empty() ? -1 : t.written[0], 2, 16, QLatin1Char('0'))));
    }

    DockWidgetDeviceConfig *dock = page->deviceConfigDock;
    QPointer<DockWidgetDeviceConfig> dockAlive = dock;
    QVERIFY(page->coefficientEditor != nullptr);

    // Captions of both chips, in both modes.
    QCOMPARE(page->label_currentLimitThreshold->text(), QString("Current Sense Range"));
    QCOMPARE(dock->label_112->text(), QString("Current Sense Range"));
    QCOMPARE(page->label_maxAuxVoltage->text(), QString("Maximum VAUX1"));
    QCOMPARE(dock->label_maskInputCurrentLimitWarn->text(), QString("Input Over\nCurrent Warn"));
    QCOMPARE(page->coefficientEditor->label_currentLimitThreshold->text() == QString("Current Sense Range"), placed);

    // The QP7310 offers its two current-sense ranges only; the QP7320 keeps every item.
    for (QComboBox *combo : {page->comboBox_currentLimitThreshold, dock->comboBox_currentLimitThreshold_deviceConfig})
        QCOMPARE(combo->count(), chip == QP7310 ? 2 : 4);
    QCOMPARE(page->coefficientEditor->comboBox_currentLimitThreshold->count(), chip == QP7310 && placed ? 2 : 4);
    QCOMPARE(dock->comboBox_maskOverTemperatureFault->count(), 2);

    // Eleven plot boxes, none plotted before the first rebuild.
    QCOMPARE(page->telemetrySelection.size(), 11);
    QCOMPARE(page->telemetrySelection[0].box, page->checkBox_plt_Vout);
    QCOMPARE(page->telemetrySelection[10].box, page->checkBox_plt_temp);

    // Block diagram: chip picture and three address pins; the QP7320 adds its range item.
    QVERIFY(page->designToolScene != nullptr);
    QCOMPARE(page->graphicsView->scene(), page->designToolScene);
    QCOMPARE(page->designToolScene->items().size(), chip == QP7310 ? 4 : 5);
    for (graphicsItem *pin : {page->adr0Item, page->adr1Item, page->adr2Item})
        QCOMPARE(pin->scene(), page->designToolScene);
    QCOMPARE(page->adr1Item->pos(), QPointF(215, 193));
    if (chip == QP7320) {
        graphicsItem *range = static_cast<QP7320StackedWidget *>(page)->rangeItem;
        QVERIFY(range != nullptr);
        QCOMPARE(range->scene(), page->designToolScene);
        QCOMPARE(range->pos(), QPointF(512, 231));
        QCOMPARE(range->zValue(), 1.0);
    }

    // No timer runs after construction.
    QVERIFY(!page->readTimer.isActive());
    QVERIFY(!page->plotTimer.isActive());
    QVERIFY(!page->registerPageTimer.isActive());

    if (!placed) {
        // The design tool alone keeps no state and resets no mask.
        QVERIFY(page->doubleSpinBoxMap.isEmpty());
        QVERIFY(page->comboBoxMap.isEmpty());
        QVERIFY(page->labelMap.isEmpty());
        QVERIFY(page->checkBoxMap.isEmpty());
        QVERIFY(page->sliderMap.isEmpty());
        QVERIFY(page->faultMaskDefaults.isEmpty());
        QVERIFY(page->plotLayout == nullptr);
        QVERIFY(explicitlyHidden(page->scrollArea));
        // The shell then sets the design tool up itself, on the page as built.
        warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(collectWarning);
        page->initDesignTool(record.model);
        qInstallMessageHandler(previous);
        QVERIFY2(!warnings.join('\n').contains("QObject::connect"), qPrintable(warnings.join('\n')));
    } else {
        // State file: 65 elements, each the widget its name says.
        QCOMPARE(sorted(page->doubleSpinBoxMap.keys()), sorted(expectedDoubleSpinBoxKeys()));
        QCOMPARE(sorted(page->comboBoxMap.keys()), sorted(expectedComboKeys));
        QCOMPARE(sorted(page->sliderMap.keys()), sorted(expectedSliderKeys));
        QVERIFY(page->labelMap.isEmpty());
        QVERIFY(page->checkBoxMap.isEmpty());
        for (auto it = page->comboBoxMap.cbegin(); it != page->comboBoxMap.cend(); ++it)
            QCOMPARE(it.value()->objectName(), it.key());
        QCOMPARE(page->doubleSpinBoxMap.value("doubleSpinBox_auxiliaryOverVoltage"),
                 dock->groupBox_auxiliaryOverVoltage->doubleSpinBox);
        QCOMPARE(page->doubleSpinBoxMap.value("label_overTemperatureFault_max"),
                 dock->groupBox_overTemperatureFault->labelMax);
        QCOMPARE(page->doubleSpinBoxMap.value("doubleSpinBox_inputPower"),
                 dock->groupBox_inputOverPowerWarning->doubleSpinBox);
        QCOMPARE(page->doubleSpinBoxMap.value("doubleSpinBox_faultTimeoutPeriod"),
                 page->doubleSpinBox_faultTimeoutPeriod);
        QCOMPARE(page->sliderMap.value("horizontalSlider_inputOverCurrent"),
                 dock->groupBox_inputOverCurrentWarning->horizontalSlider);

        // Fault-mask defaults: the QP7310's nine shown masks all clear; every QP7320 mask,
        // power good masked.
        QMap<QString, int> masks;
        for (auto it = page->faultMaskDefaults.cbegin(); it != page->faultMaskDefaults.cend(); ++it)
            masks.insert(it.key()->objectName(), it.value());
        QMap<QString, int> expected;
        if (chip == QP7310) {
            for (const char *name : {"comboBox_maskOverTemperatureFault", "comboBox_maskCommunicationFault",
                                     "comboBox_maskInputUnderVoltageWarn", "comboBox_maskInputOverVoltageWarn",
                                     "comboBox_maskOverTemperatureWarn", "comboBox_maskOverPowerLimitWarn",
                                     "comboBox_maskInputCurrentLimitWarn", "comboBox_maskAuxOverVoltageWarn",
                                     "comboBox_maskAuxUnderVoltageWarn"})
                expected.insert(name, 0);
        } else {
            for (const QString &name : expectedComboKeys)
                if (name.startsWith("comboBox_mask"))
                    expected.insert(name, name == "comboBox_maskPowerGood" ? 1 : 0);
            expected.insert("comboBox_maskAuxOverVoltageWarn", 0);
            expected.insert("comboBox_maskAuxUnderVoltageWarn", 0);
        }
        QCOMPARE(masks, expected);

        // The home page shows the device and its address; the design tool selects it.
        QCOMPARE(page->label_model->text(), QString("%1 (addr:%2)").arg(chips[chip].model).arg(chips[chip].address, 0, 16));
        QVERIFY(!explicitlyHidden(page->scrollArea));
        QCOMPARE(page->comboBox_pmbusAddress->currentText(), QString("0x%1").arg(chips[chip].address, 0, 16));
        QVERIFY(w->actionCoefficients->isEnabled());
        QVERIFY(page->toolButton_telemetry->isEnabled());

        // Input current and input power are plotted to begin with.
        QVERIFY(page->plotLayout != nullptr);
        QVERIFY(page->checkBox_plt_iin->isChecked());
        QVERIFY(page->checkBox_plt_pin->isChecked());
        QVERIFY(!page->checkBox_plt_vin->isChecked());
    }

    // Destroying the page takes its dock out of the window with it.
    unbuild();
    QVERIFY(dockAlive.isNull());
    w->actionDevice_Config_Sidebar->trigger();
}

// What each chip shows and hides; each row names a widget of the page or of the dock.
void TestMonitorPages::visibilityFollowsTheChip_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("hiddenOnQP7310");
    QTest::addColumn<bool>("hiddenOnQP7320");
    const struct
    {
        const char *name;
        bool qp7310;
        bool qp7320;
    } rows[] = {
        // System block view: the QP7310 has no output voltage, the QP7320 no VAUX warnings.
        {"label_vout", true, false},
        {"checkBox_plt_Vout", true, false},
        {"checkBox_plt_avevout", true, false},
        {"toolButton_uv_2", true, false},
        {"label_uv_2", true, false},
        {"toolButton_aux_uv", false, true},
        {"label_vaux_ov", false, true},
        {"toolButton_aux_ov", false, true},
        {"checkBox_plt_avevaux", false, false},
        {"checkBox_plt_vaux", false, false},
        {"toolButton_deviceOnOff", true, true},
        {"toolButton_pgd", true, true},
        {"toolButton_lo", true, true},
        {"label_ff", true, true},
        {"toolButton_ot", false, false},
        // Design page: only the monitor's inputs and results stay.
        {"groupBox_startupChar", true, true},
        {"groupBox_defPwrUpFlt", true, true},
        {"doubleSpinBox_pgdPullupVoltage", true, true},
        {"label_outputLoadCapUnit", true, true},
        {"comboBox_circuitBreakerThreshold", true, true},
        {"label_circuitBreakerThresholdUnit", true, true},
        {"toolButtonSOA", true, true},
        {"doubleSpinBox_fetRdson", true, true},
        {"label_maxPowerLimit", true, true},
        {"doubleSpinBox_ct", true, true},
        {"label_r1Unit", true, true},
        {"doubleSpinBox_rpwr", true, true},
        {"pushButton_updateDeviceConfig", true, true},
        {"doubleSpinBox_inputVoltage", false, false},
        {"doubleSpinBox_maxAuxVoltage", false, false},
        {"doubleSpinBox_actualRs", false, false},
        {"doubleSpinBox_r5", false, false},
        {"doubleSpinBox_r6", false, false},
        {"doubleSpinBox_rs", false, false},
        {"doubleSpinBox_rsPower", false, false},
        // Register page.
        {"groupBox_registerPage_outputControl", true, true},
        {"checkBox_VAUX", true, false},
        {"doubleSpinBox_VAUX", true, false},
        {"groupBox_telemetryLogging", false, false},
        {"label_deviceOff", true, true},
        // Configuration dock.
        {"groupBox_outputUnderVoltageWarning", true, false},
        {"comboBox_maskOutputUnderVoltageWarn", true, false},
        {"label_maskOutputUnderVoltageWarn", true, false},
        {"groupBox_auxiliaryUnderVoltage", false, true},
        {"groupBox_auxiliaryOverVoltage", false, true},
        {"comboBox_maskAuxOverVoltageWarn", false, true},
        {"label_maskAuxUnderVoltageWarn", false, true},
        {"comboBox_numRetries", true, true},
        {"label_111", true, true},
        {"comboBox_circuitBreakerThreshold_deviceConfig", true, true},
        {"label_135", true, true},
        {"comboBox_maskFETfailFault", true, true},
        {"label_maskInputCurrentAndPowerFault", true, true},
        {"comboBox_maskPowerGood", true, true},
        {"comboBox_maskCircuitBreakerFault", true, true},
        {"comboBox_maskOverTemperatureFault", false, false},
        {"comboBox_maskCommunicationFault", false, false},
        {"comboBox_maskInputCurrentLimitWarn", false, false},
        {"groupBox_inputOverPowerWarning", false, false},
    };
    for (const auto &row : rows)
        QTest::newRow(row.name) << QString::fromLatin1(row.name) << row.qp7310 << row.qp7320;
}

void TestMonitorPages::visibilityFollowsTheChip()
{
    QFETCH(QString, name);
    QFETCH(bool, hiddenOnQP7310);
    QFETCH(bool, hiddenOnQP7320);

    for (int chip : {int(QP7310), int(QP7320)}) {
        QVERIFY(build(chip, true));
        QWidget *widget = page->findChild<QWidget *>(name);
        if (!widget)
            widget = page->deviceConfigDock->findChild<QWidget *>(name);
        QVERIFY2(widget, qPrintable(name));
        QCOMPARE(explicitlyHidden(widget), chip == QP7310 ? hiddenOnQP7310 : hiddenOnQP7320);
        unbuild();
    }
}

// The register page marks the bits a chip never sets and names the diagnostic word's bits
// after the chip's events; the QP7310 reads VAUX where the others read VOUT.
void TestMonitorPages::registerPageStatusBits_data()
{
    QTest::addColumn<int>("chip");
    QTest::addColumn<bool>("placed");
    QTest::newRow("QP7310, placed") << int(QP7310) << true;
    QTest::newRow("QP7310, design tool") << int(QP7310) << false;
    QTest::newRow("QP7320, placed") << int(QP7320) << true;
    QTest::newRow("QP7320, design tool") << int(QP7320) << false;
}

void TestMonitorPages::registerPageStatusBits()
{
    QFETCH(int, chip);
    QFETCH(bool, placed);
    QVERIFY(build(chip, placed));

    QCOMPARE(unsupportedMask(page->groupBox_registerPage_statusWord, 16), chip == QP7310 ? 0xCFFCu : 0x4FF0u);
    QCOMPARE(unsupportedMask(page->groupBox_registerPage_statusInput, 8), 0x9Cu);
    QCOMPARE(unsupportedMask(page->groupBox_registerPage_statusCML, 8), 0x1Du);
    for (QGroupBox *box : {static_cast<QGroupBox *>(page->groupBox_registerPage_diagnosticWord),
                           static_cast<QGroupBox *>(page->groupBox_registerPage_diagnosticWord_BBread)}) {
        QCOMPARE(unsupportedMask(box, 16), chip == QP7310 ? 0x8879u : 0x0B79u);
        if (chip == QP7310) {
            QCOMPARE(bitCaption(box, 9), QString("VAUX\n UV\n WARN"));
            QCOMPARE(bitCaption(box, 8), QString("VAUX\n OV\n WARN"));
            for (int bit : {15, 11, 6, 5, 4, 3, 0})
                QCOMPARE(bitCaption(box, bit), QString("RSRVD"));
        } else {
            QCOMPARE(bitCaption(box, 15), QString("VOUT\n UV\n WARN"));
            QCOMPARE(bitCaption(box, 14), QString("IIN\n OC/OP\n WARN"));
            QCOMPARE(bitCaption(box, 2), QString("OT\n FAULT"));
            for (int bit : {11, 9, 8, 6, 5, 4, 3, 0})
                QCOMPARE(bitCaption(box, bit), QString("RSRVD"));
        }
    }

    const QString second = chip == QP7310 ? QString("VAUX (V)") : QString("VOUT (V)");
    QCOMPARE(page->groupBox_registerPage_averagedTelemetry->checkBox_AVG_VOUT->text(), second);
    QCOMPARE(page->groupBox_registerPage_immediateTelemetry->checkBox_VOUT->text(), second);
    QCOMPARE(page->groupBox_registerPage_immediateBlackBox->label_status_VOUT->text(), second);
}

// A page built on a device slot starts from no coefficients at all, whatever a page before it
// stored there.
void TestMonitorPages::coefficientsOfAnEarlierPageAreGone_data()
{
    pagetest::addMonitorChipRows();
}

void TestMonitorPages::coefficientsOfAnEarlierPageAreGone()
{
    QFETCH(int, chip);
    // A record left in the design tool's slot, as an editor or an earlier page leaves it.
    const PMBusDeviceHandle slot = PMBusOpen(nullptr, 2, PMBusHostAdapter_DUMMY, 0, 400000, 0);
    QVERIFY(slot >= 0);
    float realMin = 0, realMax = 0;
    int16_t codeMin = 0, codeMax = 0, b = 0, m = 0;
    int8_t R = 0;
    auto coeffInfoStatus = [&](uint8_t command) {
        int s = 0;
        PMBusGetCoeffInfo(&s, slot, command, &realMin, &realMax, &codeMin, &codeMax, &b, &m, &R, 0, nullptr, 0,
                          nullptr);
        return s;
    };
    int status = -1;
    PMBusSetCoeffInfo(&status, slot, 0x88, 0.0f, 20.0f, 0, 4095, "READ_VIN");
    QCOMPARE(status, 0);
    PMBusSetCoeffInfo(&status, slot, 0xD0, 0.0f, 2.0f, 0, 4095, "READ_VAUX");
    QCOMPARE(status, 0);
    QCOMPARE(coeffInfoStatus(0x88), 0);

    QVERIFY(build(chip, false, slot));
    QCOMPARE(coeffInfoStatus(0x88), -1);
    QCOMPARE(coeffInfoStatus(0xD0), -1);
}

void TestMonitorPages::samplesForAverageByCount_data()
{
    pagetest::addMonitorChipRows();
}

// As on the hot-swap pages: one averaging setting in two boxes that list the counts in
// opposite orders, shown as the chip holds it and written as the count chosen.
void TestMonitorPages::samplesForAverageByCount()
{
    QFETCH(int, chip);
    QVERIFY(build(chip, true));
    pagetest::checkSampleCountsReachTheChip(page, sim, chips[chip].address);
}

QTEST_MAIN(TestMonitorPages)
#include "tst_monitor_pages.moc"
