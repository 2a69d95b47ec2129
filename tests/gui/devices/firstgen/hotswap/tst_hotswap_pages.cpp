// The four hot-swap chip pages as the shell builds them: placed on a simulated chip and as
// the design tool alone. What each construction leaves behind (class shape, item texts and
// current-limit tables, hidden widgets, block diagram, state-file keys, fault-mask defaults,
// energy meter), that it connects every slot it names, that a placed page only reads from
// its device while it is built, and that the page goes again without leaks or double frees
// (sanitizers). Simulator on virtual ports 88 and 89.
#include "Dialog_coefficient.h"
#include "EinEoutDataView.h"
#include "MainWindow.h"
#include "PageBench.h"
#include "PictureCompare.h"
#include "ModalAnswerer.h"
#include "WidgetPinDemoPage.h"
#include "graphicsItem.h"
#include "groupBoxEinEout.h"
#include "groupBoxRegisterLimit.h"
#include "groupBoxSignedRegisterLimit.h"
#include "hotswap/QP7140IStackedWidget.h"
#include "hotswap/QP7140StackedWidget.h"
#include "hotswap/QP7240StackedWidget.h"
#include "hotswap/QP7250StackedWidget.h"
#include "sim_launcher.h"

#include <PMBusLib.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QMetaMethod>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <iostream>
#include <sstream>

namespace {

const int simPort = 88;

constexpr auto chipAddress = pagetest::hotSwapChipAddress;
using pagetest::isQP714x;
using pagetest::CoutCapture;

// Qt's own warnings while the page is built.
using WarningCapture = pagetest::QtWarningCapture;
const QStringList &qtWarnings = WarningCapture::collected();

// The chip pages' own members, read the same way whatever the class.
struct OwnMembers
{
    QStringList itemTexts;
    std::vector<double> low;
    std::vector<double> high;
    float maxAuxVoltageLimit = 0;
    graphicsItem *currentLimitPin = nullptr;
    graphicsItem *circuitBreakerPin = nullptr;
    QVBoxLayout *soaPlotLayout = nullptr;
};

OwnMembers ownMembers(hvn_1st_gen_hotSwap *page)
{
    OwnMembers m;
    auto take = [&m](auto *p) {
        m.itemTexts = p->itemTexts;
        m.low = p->lowRangeCurrentLimits;
        m.high = p->highRangeCurrentLimits;
        m.maxAuxVoltageLimit = p->maxAuxVoltageLimit;
        m.currentLimitPin = p->currentLimitPinItem;
        m.soaPlotLayout = p->soaPlotLayout;
    };
    if (auto *p = qobject_cast<QP7140StackedWidget *>(page)) {
        take(p);
        m.circuitBreakerPin = p->circuitBreakerPinItem;
    } else if (auto *p = qobject_cast<QP7140IStackedWidget *>(page)) {
        take(p);
        m.circuitBreakerPin = p->circuitBreakerPinItem;
    } else if (auto *p = qobject_cast<QP7240StackedWidget *>(page)) {
        take(p);
    } else if (auto *p = qobject_cast<QP7250StackedWidget *>(page)) {
        take(p);
    }
    return m;
}

QStringList objectNames(const QList<QWidget *> &widgets)
{
    QStringList names;
    for (QWidget *widget : widgets)
        names << widget->objectName();
    return names;
}

} // namespace

class TestHotSwapPages : public QObject, private pagetest::PageBench<hvn_1st_gen_hotSwap>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void classShape_data();
    void classShape();
    void buildsAndGoesCleanly_data();
    void buildsAndGoesCleanly();
    void itemTextsAndCurrentLimitTables_data();
    void itemTextsAndCurrentLimitTables();
    void hiddenWidgets_data();
    void hiddenWidgets();
    void blockDiagram_data();
    void blockDiagram();
    void plotSelection_data();
    void plotSelection();
    void stateMapsAndMaskDefaults_data();
    void stateMapsAndMaskDefaults();
    void placedConstructionOnlyReads_data();
    void placedConstructionOnlyReads();
    void readTimerReachesTheDevice();
    void samplesForAverageByCount_data();
    void samplesForAverageByCount();
    void energyMeterOnlyOnPlacedQP7140I_data();
    void energyMeterOnlyOnPlacedQP7140I();
    void coefficientTablesStartEmpty_data();
    void coefficientTablesStartEmpty();

private:
    hvn_1st_gen_hotSwap *place(const QString &model, QStringList *output = nullptr);
    hvn_1st_gen_hotSwap *designTool(const QString &model);
    hvn_1st_gen_hotSwap *build(const QString &model, bool placed);
};

void TestHotSwapPages::initTestCase()
{
    startSimulator({simPort, 89}, pagetest::hotSwapBoard, 0);
}

void TestHotSwapPages::cleanupTestCase()
{
    sim.stop();
}

void TestHotSwapPages::init()
{
    resetHotSwapBench();
}

void TestHotSwapPages::cleanup()
{
    closeBench();
}

hvn_1st_gen_hotSwap *TestHotSwapPages::place(const QString &model, QStringList *output)
{
    if (!openDevice(model, true, simPort, chipAddress(model)))
        return nullptr;
    sim.clearLog();
    CoutCapture out;
    WarningCapture warnings;
    page = construct();
    if (output)
        *output = out.lines();
    return page;
}

hvn_1st_gen_hotSwap *TestHotSwapPages::designTool(const QString &model)
{
    // A slot the test opened already is the one the page reads.
    useSlot(handle >= 0 ? handle : pagetest::openSlot(false, 0, 0), model, false, 0);
    WarningCapture warnings;
    page = construct();
    return page;
}

hvn_1st_gen_hotSwap *TestHotSwapPages::build(const QString &model, bool placed)
{
    return placed ? place(model) : designTool(model);
}

// ---- class shape ---------------------------------------------------------------------------

void TestHotSwapPages::classShape_data()
{
    pagetest::addHotSwapChipRows();
}

// The framework wires the chip slots by name, so a slot missing or misspelt in a class is
// no compile error; the meta-object is where it shows.
void TestHotSwapPages::classShape()
{
    QFETCH(QString, model);
    QVERIFY(designTool(model));

    const QMetaObject *meta = page->metaObject();
    QCOMPARE(QString::fromLatin1(meta->className()), model + QStringLiteral("StackedWidget"));
    QCOMPARE(QString::fromLatin1(meta->superClass()->className()), QStringLiteral("hvn_1st_gen_hotSwap"));

    QStringList own;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        QCOMPARE(method.methodType(), QMetaMethod::Slot);
        own << QString::fromLatin1(method.methodSignature());
    }
    const QStringList expected = {
        "showDisplayOptions()",
        "maxLoadCurrentChanged()",
        "currentLimitThresholdChanged(int)",
        "circuitBreakerThresholdChanged(int)",
        "updateRsPowerDissipation()",
        "currentLimitThresholdChanged_deviceConfig(int)",
        "set_deviceSettings()",
        "updateCoeffStore()",
    };
    QCOMPARE(own, expected);
}

// ---- construction and destruction ----------------------------------------------------------

void TestHotSwapPages::buildsAndGoesCleanly_data()
{
    pagetest::addHotSwapChipAndModeRows();
}

void TestHotSwapPages::buildsAndGoesCleanly()
{
    QFETCH(QString, model);
    QFETCH(bool, placed);

    QStringList output;
    if (placed)
        QVERIFY(place(model, &output));
    else
        QVERIFY(designTool(model));
    // Every connection the construction makes finds its signal and slot.
    QVERIFY2(qtWarnings.isEmpty(), qPrintable(qtWarnings.join(QLatin1Char('\n'))));

    // A placed page reports the device's on/off state and nothing else; the design tool
    // reports nothing.
    if (placed) {
        QCOMPARE(output.size(), 1);
        QVERIFY2(output.first().startsWith(QLatin1String(">> Initial State, Device is turned ")),
                 qPrintable(output.first()));
    }

    // The design tool alone: the shell runs the chip's set-up after construction.
    if (!placed) {
        WarningCapture warnings;
        page->initDesignTool(model);
        QVERIFY2(qtWarnings.isEmpty(), qPrintable(qtWarnings.join(QLatin1Char('\n'))));
    }

    // The configuration dock shares the device tree's place in the window.
    QVERIFY(w->tabifiedDockWidgets(w->dockWidget).contains(page->deviceConfigDock));
    QVERIFY(page->coefficientEditor);
    QVERIFY(ownMembers(page).soaPlotLayout);
    QCOMPARE(ownMembers(page).soaPlotLayout->parentWidget(), page->widget_soa);
    QCOMPARE(page->plotLayout != nullptr, placed);

    // The page takes its dock and its coefficient editor with it.
    QPointer<QWidget> dock = page->deviceConfigDock;
    QPointer<QWidget> editor = page->coefficientEditor;
    delete page;
    page = nullptr;
    QVERIFY(!dock);
    QVERIFY(!editor);
    QVERIFY(w->findChildren<QDockWidget *>().contains(w->dockWidget));
}

// ---- own members ---------------------------------------------------------------------------

void TestHotSwapPages::itemTextsAndCurrentLimitTables_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QStringList>("itemTexts");
    QTest::addColumn<std::vector<double>>("low");
    QTest::addColumn<std::vector<double>>("high");
    QTest::addColumn<float>("maxAux");
    QTest::addColumn<float>("auxFullScale");

    const QStringList texts7140 = {"25", "Pin Cfg. 25", "46", "45", "83", "90", "166", "Pin Cfg. 46",
                                   "Pin Cfg. 45", "Pin Cfg. 83", "Pin Cfg. 90", "Pin Cfg. 166"};
    const QStringList texts7240 = {"50", "Pin Cfg. 50", "26", "50", "97", "99", "194", "Pin Cfg. 26"};
    QTest::newRow("QP7140") << "QP7140" << texts7140 << std::vector<double>{22.5, 25, 27}
                            << std::vector<double>{42.3, 46, 49.7} << 16.0f << 1.0f;
    QTest::newRow("QP7140I") << "QP7140I" << texts7140 << std::vector<double>{22.5, 25, 27}
                             << std::vector<double>{42.3, 46, 49.7} << 16.0f << 1.0f;
    QTest::newRow("QP7240") << "QP7240" << texts7240 << std::vector<double>{23, 26, 29}
                            << std::vector<double>{47, 50, 53} << 87.0f << 3.0f;
    QTest::newRow("QP7250") << "QP7250" << texts7240 << std::vector<double>{23, 26, 30}
                            << std::vector<double>{47, 50, 53} << 87.0f << 3.0f;
}

// The texts decide by exact comparison which current-limit table applies, so each must sit
// at its role's index; the tables are read by index, minimum first.
void TestHotSwapPages::itemTextsAndCurrentLimitTables()
{
    QFETCH(QString, model);
    QFETCH(QStringList, itemTexts);
    QFETCH(std::vector<double>, low);
    QFETCH(std::vector<double>, high);
    QFETCH(float, maxAux);
    QFETCH(float, auxFullScale);

    QVERIFY(designTool(model));
    const OwnMembers m = ownMembers(page);
    QCOMPARE(m.itemTexts, itemTexts);
    QCOMPARE(m.low, low);
    QCOMPARE(m.high, high);
    QCOMPARE(m.maxAuxVoltageLimit, maxAux);
    QCOMPARE(page->auxReferenceVoltage, auxFullScale);
    QCOMPARE(page->temperatureUnit, 'C');
    // The plotting-speed form's first values.
    QCOMPARE(page->readIntervalMs, 500);
    QCOMPARE(page->plotDepth, -100);
    QCOMPARE(page->plotIntervalMs, 1000);
}

// ---- hidden widgets ------------------------------------------------------------------------

void TestHotSwapPages::hiddenWidgets_data()
{
    pagetest::addHotSwapChipAndModeRows();
}

void TestHotSwapPages::hiddenWidgets()
{
    QFETCH(QString, model);
    QFETCH(bool, placed);
    QVERIFY(build(model, placed));
    DockWidgetDeviceConfig *dock = page->deviceConfigDock;

    // Never shown on a hot-swap chip.
    for (QWidget *widget :
         {static_cast<QWidget *>(page->checkBox_plt_avevaux), static_cast<QWidget *>(page->label_vaux_uv),
          static_cast<QWidget *>(page->toolButton_aux_uv), static_cast<QWidget *>(page->label_vaux_ov),
          static_cast<QWidget *>(page->toolButton_aux_ov), static_cast<QWidget *>(page->pushButton_updateDeviceConfig),
          static_cast<QWidget *>(dock->groupBox_auxiliaryUnderVoltage),
          static_cast<QWidget *>(dock->groupBox_auxiliaryOverVoltage),
          static_cast<QWidget *>(dock->label_maskAuxOverVoltageWarn),
          static_cast<QWidget *>(dock->comboBox_maskAuxOverVoltageWarn),
          static_cast<QWidget *>(dock->label_maskAuxUnderVoltageWarn),
          static_cast<QWidget *>(dock->comboBox_maskAuxUnderVoltageWarn)})
        QVERIFY2(widget->isHidden(), qPrintable(widget->objectName()));

    // The telemetry view comes back with a placed device only.
    for (QWidget *widget : {static_cast<QWidget *>(page->scrollArea), static_cast<QWidget *>(page->line_out),
                            static_cast<QWidget *>(page->label_vout)})
        QVERIFY2(widget->isHidden() != placed, qPrintable(widget->objectName()));

    // Circuit-breaker thresholds: four on QP7140 and QP7140I, two on QP7240 and QP7250.
    const int breakerItems = isQP714x(model) ? 4 : 2;
    for (QComboBox *combo : {page->comboBox_circuitBreakerThreshold, dock->comboBox_circuitBreakerThreshold_deviceConfig}) {
        QCOMPARE(combo->count(), breakerItems);
        if (!isQP714x(model))
            QCOMPARE(combo->maxVisibleItems(), 2);
    }

    const QList<QWidget *> powerGood = {
        page->label_pgdPullupVoltage, page->doubleSpinBox_pgdPullupVoltage, page->label_pgdPullupVoltageUnit,
        page->label_pgdThreshold,     page->doubleSpinBox_pgdThreshold,     page->label_pgdThresholdUnit,
        page->label_pgdHysteresis,    page->doubleSpinBox_pgdHysteresis,    page->label_pgdHysteresisUnit,
        page->label_rfb1,             page->doubleSpinBox_rfb1,             page->label_rfb1Unit,
        page->label_rfb2,             page->doubleSpinBox_rfb2,             page->label_rfb2Unit,
        page->label_rpg,              page->doubleSpinBox_rpg,              page->label_rpgUnit};
    const bool noPowerGood = model == QLatin1String("QP7250");
    for (QWidget *widget : powerGood)
        QVERIFY2(widget->isHidden() == noPowerGood, qPrintable(widget->objectName()));

    if (model == QLatin1String("QP7240")) {
        QCOMPARE(page->label_rfb1->text(), QStringLiteral("R7"));
        QCOMPARE(page->label_rfb2->text(), QStringLiteral("R8"));
    } else {
        QVERIFY(page->label_rfb1->text() != QLatin1String("R7"));
    }
}

// ---- block diagram -------------------------------------------------------------------------

void TestHotSwapPages::blockDiagram_data()
{
    pagetest::addHotSwapChipRows();
}

void TestHotSwapPages::blockDiagram()
{
    QFETCH(QString, model);
    QVERIFY(designTool(model));
    const OwnMembers m = ownMembers(page);

    QGraphicsScene *scene = page->designToolScene;
    QVERIFY(scene);
    QCOMPARE(page->graphicsView->scene(), scene);

    // The chip's own picture, compiled in.
    const QPixmap picture(QStringLiteral(":/newPrefix/images/") + model + QStringLiteral(".png"));
    QVERIFY(!picture.isNull());
    QVERIFY(page->chipPictureItem);
    COMPARE_PICTURES(page->chipPictureItem->pixmap().toImage(), picture.toImage());
    QCOMPARE(page->chipPictureItem->zValue(), 0.0);

    // QP7250's picture sits one unit further right and down.
    const QPointF shift = model == QLatin1String("QP7250") ? QPointF(1, 1) : QPointF(0, 0);
    struct Pin
    {
        graphicsItem *item;
        QPointF place;
        QString tag;
    };
    QVector<Pin> pins = {{page->adr0Item, QPointF(215, 146), "addr"},
                         {page->adr1Item, QPointF(215, 193), "addr"},
                         {page->adr2Item, QPointF(215, 241), "addr"},
                         {m.currentLimitPin, QPointF(512, 231), "cl"},
                         {page->faultBehaviorItem, QPointF(531, 308), "retry"}};
    if (isQP714x(model))
        pins << Pin{m.circuitBreakerPin, QPointF(522, 270), "cb"};
    else
        QVERIFY(!m.circuitBreakerPin);

    for (const Pin &pin : pins) {
        QVERIFY2(pin.item, qPrintable(pin.tag));
        QCOMPARE(pin.item->scene(), scene);
        QCOMPARE(pin.item->pos(), pin.place + shift);
        QCOMPARE(pin.item->data(graphicsItem::TagKey).toString(), pin.tag);
        QCOMPARE(pin.item->data(graphicsItem::StateKey).toInt(), 1);  // ground strap drawn
        QCOMPARE(pin.item->zValue(), 1.0);
    }
    // Nothing else in the scene: the picture and the pins.
    QCOMPARE(scene->items().size(), pins.size() + 1);
}

// ---- plot selection ------------------------------------------------------------------------

void TestHotSwapPages::plotSelection_data()
{
    pagetest::addHotSwapChipAndModeRows();
}

void TestHotSwapPages::plotSelection()
{
    QFETCH(QString, model);
    QFETCH(bool, placed);
    QVERIFY(build(model, placed));

    QList<QWidget *> boxes;
    QStringList plotted;
    for (const TelemetryCheck &check : page->telemetrySelection) {
        boxes << check.box;
        if (check.selected)
            plotted << check.box->objectName();
    }
    const QStringList order = isQP714x(model)
        ? QStringList{"checkBox_plt_Vout", "checkBox_plt_vin", "checkBox_plt_iin", "checkBox_plt_pin",
                      "checkBox_plt_vaux", "checkBox_plt_avevout", "checkBox_plt_avevin",
                      "checkBox_plt_aveiin", "checkBox_plt_avepin", "checkBox_plt_temp"}
        : QStringList{"checkBox_plt_Vout", "checkBox_plt_vaux", "checkBox_plt_temp", "checkBox_plt_iin",
                      "checkBox_plt_pin", "checkBox_plt_vin", "checkBox_plt_avevin", "checkBox_plt_avevout",
                      "checkBox_plt_aveiin", "checkBox_plt_avevaux", "checkBox_plt_avepin"};
    QCOMPARE(objectNames(boxes), order);

    // A placed page starts plotting input current and input power; the design tool plots nothing.
    const QStringList firstPlots = {"checkBox_plt_iin", "checkBox_plt_pin"};
    QCOMPARE(plotted, placed ? firstPlots : QStringList());
    QCOMPARE(page->checkBox_plt_iin->isChecked(), placed);
    QCOMPARE(page->checkBox_plt_pin->isChecked(), placed);
    QVERIFY(page->checkBox_plt_avevaux->isHidden());
}

// ---- state maps and fault-mask defaults ----------------------------------------------------

void TestHotSwapPages::stateMapsAndMaskDefaults_data()
{
    pagetest::addHotSwapChipAndModeRows();
}

// The map keys are the element names of the page's state files: a wrong key loses that
// widget's state, a key on the wrong widget loads it into another.
void TestHotSwapPages::stateMapsAndMaskDefaults()
{
    QFETCH(QString, model);
    QFETCH(bool, placed);
    QVERIFY(build(model, placed));
    DockWidgetDeviceConfig *dock = page->deviceConfigDock;

    QMap<QString, QDoubleSpinBox *> spinBoxes;
    QMap<QString, QComboBox *> combos;
    QMap<QString, QSlider *> sliders;
    QMap<QComboBox *, int> maskDefaults;
    if (placed) {
        auto limit = [&](const QString &stem, auto *box, const char *slider) {
            spinBoxes.insert("label_" + stem + "_min", box->labelMin);
            spinBoxes.insert("doubleSpinBox_" + stem, box->doubleSpinBox);
            spinBoxes.insert("label_" + stem + "_max", box->labelMax);
            if (slider)
                sliders.insert(QString::fromLatin1(slider), box->horizontalSlider);
        };
        limit("inputUnderVoltage", dock->groupBox_inputUnderVoltageWarning, "horizontalSlider_inputUnderVoltage");
        limit("inputOverVoltage", dock->groupBox_inputOverVoltageWarning, "horizontalSlider_inputOverVoltage");
        limit("outputUnderVoltage", dock->groupBox_outputUnderVoltageWarning, "horizontalSlider_outputUnderVoltage");
        limit("inputOverCurrent", dock->groupBox_inputOverCurrentWarning, "horizontalSlider_inputOverCurrent");
        limit("overTemperatureWarning", dock->groupBox_overTemperatureWarning, nullptr);
        limit("overTemperatureFault", dock->groupBox_overTemperatureFault, nullptr);
        spinBoxes.insert("doubleSpinBox_inputPower", dock->groupBox_inputOverPowerWarning->doubleSpinBox);
        for (QDoubleSpinBox *box :
             {page->doubleSpinBox_inputVoltage, page->doubleSpinBox_pgdPullupVoltage, page->doubleSpinBox_maxAuxVoltage,
              page->doubleSpinBox_maxLoadCurrent, page->doubleSpinBox_outputLoadCap, page->doubleSpinBox_actualRs,
              page->doubleSpinBox_fetRdson, page->doubleSpinBox_maxFetPowerLimit, page->doubleSpinBox_uvloThreshold,
              page->doubleSpinBox_uvloHysteresis, page->doubleSpinBox_ovloThreshold,
              page->doubleSpinBox_ovloHysteresis, page->doubleSpinBox_pgdThreshold,
              page->doubleSpinBox_pgdHysteresis, page->doubleSpinBox_faultTimeoutPeriod})
            spinBoxes.insert(box->objectName(), box);
        for (QComboBox *combo :
             {dock->comboBox_numRetries, dock->comboBox_currentLimitThreshold_deviceConfig,
              static_cast<QComboBox *>(dock->comboBox_maskFETfailFault),
              static_cast<QComboBox *>(dock->comboBox_maskInputUnderVoltageFault),
              static_cast<QComboBox *>(dock->comboBox_maskInputOverVoltageFault),
              static_cast<QComboBox *>(dock->comboBox_maskInputPowerFault),
              static_cast<QComboBox *>(dock->comboBox_maskOverTemperatureFault),
              static_cast<QComboBox *>(dock->comboBox_maskCommunicationFault),
              static_cast<QComboBox *>(dock->comboBox_maskCircuitBreakerFault),
              static_cast<QComboBox *>(dock->comboBox_maskInputUnderVoltageWarn),
              static_cast<QComboBox *>(dock->comboBox_maskInputOverVoltageWarn),
              static_cast<QComboBox *>(dock->comboBox_maskPowerGood),
              static_cast<QComboBox *>(dock->comboBox_maskOverTemperatureWarn),
              static_cast<QComboBox *>(dock->comboBox_maskOverPowerLimitWarn),
              static_cast<QComboBox *>(dock->comboBox_maskOutputUnderVoltageWarn),
              static_cast<QComboBox *>(dock->comboBox_maskInputCurrentLimitWarn), dock->comboBox_numOfSamples,
              page->comboBox_currentLimitThreshold, page->comboBox_circuitBreakerThreshold,
              page->comboBox_faultBehavior, page->comboBox_pmbusAddress})
            combos.insert(combo->objectName(), combo);

        // Power Good is masked by default, nothing else; the hidden auxiliary masks are
        // reset with the others.
        for (QComboBox *combo : dock->findChildren<QComboBox *>())
            if (combo->objectName().startsWith(QLatin1String("comboBox_mask")))
                maskDefaults.insert(combo, combo == dock->comboBox_maskPowerGood ? 1 : 0);
        QCOMPARE(maskDefaults.size(), 16);
        QVERIFY(maskDefaults.contains(dock->comboBox_maskAuxOverVoltageWarn));
        QVERIFY(maskDefaults.contains(dock->comboBox_maskAuxUnderVoltageWarn));
    }

    QCOMPARE(page->doubleSpinBoxMap.keys(), spinBoxes.keys());
    QCOMPARE(page->doubleSpinBoxMap, spinBoxes);
    QCOMPARE(page->comboBoxMap.keys(), combos.keys());
    QCOMPARE(page->comboBoxMap, combos);
    QCOMPARE(page->sliderMap, sliders);
    QVERIFY(page->labelMap.isEmpty());
    QVERIFY(page->checkBoxMap.isEmpty());
    QCOMPARE(page->faultMaskDefaults, maskDefaults);
    if (placed)
        QCOMPARE(page->doubleSpinBoxMap.size(), 34);
}

// ---- what a placed construction does on the bus --------------------------------------------

void TestHotSwapPages::placedConstructionOnlyReads_data()
{
    pagetest::addHotSwapChipRows();
}

// Building the page reads the device's state; it must not change it. The timers the page
// connects stay stopped until the user starts reading.
void TestHotSwapPages::placedConstructionOnlyReads()
{
    QFETCH(QString, model);
    const int address = chipAddress(model);
    QVERIFY(place(model));

    const std::vector<hvnsim::Transaction> log = sim.transactions();
    int operationReads = 0;
    for (const hvnsim::Transaction &t : log) {
        QVERIFY2(t.read, qPrintable(QStringLiteral("write of 0x%1 to 0x%2")
                                        .arg(t.written.empty() ? -1 : t.written[0], 0, 16)
                                        .arg(t.address, 0, 16)));
        QCOMPARE(int(t.address), address);
        operationReads += (!t.written.empty() && t.written[0] == 0x01) ? 1 : 0;
    }
    // It did talk to the device: the on/off state comes from OPERATION.
    QVERIFY(operationReads >= 1);

    QVERIFY(!page->readTimer.isActive());
    QVERIFY(!page->plotTimer.isActive());
    QVERIFY(!page->registerPageTimer.isActive());
    QVERIFY(!page->widgetPinDemoPage->timer.isActive());
}

void TestHotSwapPages::samplesForAverageByCount_data()
{
    pagetest::addHotSwapChipRows();
}

// The register page lists the counts from 4096 down, the dock from 1 up: they are one setting
// all the same, shown as the chip holds it and written as the count chosen.
void TestHotSwapPages::samplesForAverageByCount()
{
    QFETCH(QString, model);
    QVERIFY(place(model));
    pagetest::checkSampleCountsReachTheChip(page, sim, chipAddress(model));
}

// The read timer runs the framework's read tick on the placed device.
void TestHotSwapPages::readTimerReachesTheDevice()
{
    QVERIFY(place(QStringLiteral("QP7240")));
    QVERIFY(sim.clearLog());
    page->readTimer.setInterval(10);
    page->readTimer.start();
    QTRY_VERIFY_WITH_TIMEOUT(
        [this] {
            for (const hvnsim::Transaction &t : sim.transactions())
                if (t.read && !t.written.empty() && t.written[0] == 0xE1)  // diagnostic word
                    return true;
            return false;
        }(),
        5000);
    page->readTimer.stop();
}

// ---- input energy --------------------------------------------------------------------------

void TestHotSwapPages::energyMeterOnlyOnPlacedQP7140I_data()
{
    pagetest::addHotSwapChipAndModeRows();
}

void TestHotSwapPages::energyMeterOnlyOnPlacedQP7140I()
{
    QFETCH(QString, model);
    QFETCH(bool, placed);
    QVERIFY(build(model, placed));
    const bool energy = model == QLatin1String("QP7140I");
    DockWidgetDeviceConfig *dock = page->deviceConfigDock;

    QCOMPARE(page->energyMeter != nullptr, energy && placed);
    QCOMPARE(page->einEoutDataView != nullptr, energy && placed);
    QCOMPARE(page->einTimer.isActive(), energy && placed);
    // The energy widgets show on QP7140I also without a device.
    QCOMPARE(!page->checkBox_ein->isHidden(), energy);
    QCOMPARE(!dock->groupBox_EIN->isHidden(), energy);

    if (energy && placed) {
        QCOMPARE(page->einEoutDataView->windowTitle(), QStringLiteral("EIN Data"));
        QCOMPARE(page->einTimer.interval(), 2000);
        QCOMPARE(dock->doubleSpinBox_einEoutSampleRate->value(), 2.0);
        QCOMPARE(page->groupBox_registerPage_EIN->doubleSpinBox_einEoutSampleRate->value(), 2.0);
        QCOMPARE(page->einEoutDataView->doubleSpinBox_einEoutSampleRate->value(), 2.0);

        // The page owns the data view (its parent is the splitter, which outlives the page);
        // the energy meter going with it is for the leak checker to see.
        QPointer<EinEoutDataView> view = page->einEoutDataView;
        delete page;
        page = nullptr;
        QVERIFY(!view);
    }
}

// ---- coefficient tables ---------------------------------------------------------------------

void TestHotSwapPages::coefficientTablesStartEmpty_data()
{
    pagetest::addHotSwapChipRows();
}

// Rows left in the device slot from before (another page, a loaded file) would be shown and
// used as if the new page had made them.
void TestHotSwapPages::coefficientTablesStartEmpty()
{
    QFETCH(QString, model);
    handle = PMBusOpen(nullptr, 2, PMBusHostAdapter_DUMMY, 0, 400000, 0);
    QVERIFY(handle >= 0);
    // Status of the slot's coefficient info for cmd (0 when it holds some); a held record
    // leaves its real minimum in *realMin.
    auto infoStatus = [this](uint8_t cmd, float *realMin) {
        float realMax = 0;
        int16_t codeMin = 0, codeMax = 0, b = 0, m = 0;
        int8_t R = 0;
        int status = 1;
        PMBusGetCoeffInfo(&status, handle, cmd, realMin, &realMax, &codeMin, &codeMax, &b, &m, &R, 0, nullptr, 0,
                          nullptr);
        return status;
    };

    // A command the coefficient store writes and one it never touches.
    const uint8_t commands[] = {0x88, 0x20};
    for (uint8_t cmd : commands) {
        int status = -1;
        PMBusSetCoeffInfo(&status, handle, cmd, 1.0f, 40.95f, 0, 4095, "x");
        QCOMPARE(status, 0);
        float realMin = 0;
        QCOMPARE(infoStatus(cmd, &realMin), 0);
        QCOMPARE(realMin, 1.0f);
        QVERIFY(PMBusDirectToReal(handle, cmd, 100) != 2147483648.0f);
    }

    QVERIFY(designTool(model));

    for (uint8_t cmd : commands) {
        float realMin = 7;
        QCOMPARE(infoStatus(cmd, &realMin), -1);
        QCOMPARE(realMin, 7.0f);
        // Nor do the fitted coefficients survive: without them a code has no real value.
        QCOMPARE(PMBusDirectToReal(handle, cmd, 100), 2147483648.0f);
    }
}

QTEST_MAIN(TestHotSwapPages)
#include "tst_hotswap_pages.moc"
