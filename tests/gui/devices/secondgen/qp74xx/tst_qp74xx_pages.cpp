// The QP7410 and QP7420 pages as the shell builds them: placed on a simulated chip and as the
// design tool alone. That each builds and goes cleanly (sanitizers; nothing left on the
// splitter or in the main window), that nothing is written to the chip while it is built and
// the page says it is not ready until the end, that the input-energy log's heading is the
// page's while it lives and the window's again afterwards, and the moves between the four
// pages with their timers, titles and actions. Simulator on virtual ports 92 and 93.
#include "AdditionalRegistersGrp2.h"
#include "AdditionalVoltageTelemetry.h"
#include "EinEoutDataView.h"
#include "SecondGenPageSupport.h"
#include "StderrCapture.h"
#include "WidgetPinDemoPage.h"
#include "graphicsItemGrp2.h"
#include "groupBoxDiagnosticWord.h"
#include "groupBoxEinEout.h"
#include "groupBoxStatusWord.h"
#include "telemetryDataLog.h"

#include <PMBusLib.h>

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QScrollArea>
#include <QSplitter>
#include <QToolButton>
#include <QtTest>

#include <functional>

namespace {

const int simPort = 92;

using g2test::chipAddress;

// Qt's own warnings while the page is built: a connection by name to a slot or signal that
// does not exist fails only with such a warning.
QStringList qtWarnings;
QtMessageHandler previousHandler = nullptr;

void collectWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        qtWarnings << message;
    if (previousHandler)
        previousHandler(type, context, message);
}

class WarningCapture
{
public:
    WarningCapture()
    {
        qtWarnings.clear();
        previousHandler = qInstallMessageHandler(collectWarnings);
    }
    ~WarningCapture() { qInstallMessageHandler(previousHandler); }
};

} // namespace

class TestQp74xxPages : public QObject, public pagetest::PageBench<hvn_2nd_gen_common>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void classShape();
    void buildsAndGoesCleanly_data();
    void buildsAndGoesCleanly();
    void notReadyWhileBuilding_data();
    void notReadyWhileBuilding();
    void placedConstructionOnlyReads_data();
    void placedConstructionOnlyReads();
    void einLogHeading_data();
    void einLogHeading();
    void pageMoves_data();
    void pageMoves();
    void blockViewOffersReadingBySleepMode_data();
    void blockViewOffersReadingBySleepMode();
    void designToolPageActions_data();
    void designToolPageActions();
    void modelNameFromTheChip();
    void configButtonAndDockFollowEachOther();
    void unknownPageIsReported();

private:
    hvn_2nd_gen_common *build(const QString &model, bool placed);
};

void TestQp74xxPages::initTestCase()
{
    startSimulator({simPort, 93}, "QP7410@0x46,QP7420@0x47", 0);
}

void TestQp74xxPages::cleanupTestCase()
{
    sim.stop();
}

void TestQp74xxPages::init()
{
    QVERIFY(sim.ok("RESET"));
    QVERIFY(sim.ok("CLEARFAULTS"));
    QVERIFY(sim.clearInjections());
    QVERIFY(sim.clearLog());

    openWindow();
}

void TestQp74xxPages::cleanup()
{
    closeBench();
}

// As the shell does it: a slot on the simulated chip for a placed page, a slot on the adapter
// without a bus for the design tool alone; the page class by model text.
hvn_2nd_gen_common *TestQp74xxPages::build(const QString &model, bool placed)
{
    page = g2test::placePage(w, record, handle, model,
                             placed ? g2test::chipOn(PMBusHostAdapter_VIRTUAL, simPort, chipAddress(model))
                                    : g2test::noBus(),
                             [this] { sim.clearLog(); });
    return page;
}

// ---- construction and destruction ------------------------------------------------------------

// The pages are wired by slot name, so a slot missing from the base, or one a chip class
// adds or hides, is no compile error; the meta-objects are where it shows.
void TestQp74xxPages::classShape()
{
    const QMetaObject &common = hvn_2nd_gen_common::staticMetaObject;
    QCOMPARE(QString::fromLatin1(common.superClass()->className()), QStringLiteral("QStackedWidget"));
    int slotCount = 0;
    for (int i = common.methodOffset(); i < common.methodCount(); ++i) {
        QCOMPARE(common.method(i).methodType(), QMetaMethod::Slot);
        ++slotCount;
    }
    QCOMPARE(slotCount, 123);
    for (const char *slot : {"gotoSystemBlockView()", "showTelemetryPage()", "gotoRegisterPage()",
                             "gotoPinDemoPage()", "set_masking_ToBoard()", "plotData()", "pltMonitor()",
                             "set_SAMPLES_FOR_AVG_ToBoard(int)", "rsChanged_deviceConfig(double)",
                             "loadStateFile()", "stopReadBoard()", "clearPinPeak()"})
        QVERIFY2(common.indexOfSlot(slot) >= 0, slot);

    for (const QMetaObject *chip : {&QP7410StackedWidget::staticMetaObject, &QP7420StackedWidget::staticMetaObject}) {
        QCOMPARE(chip->superClass(), &common);
        QCOMPARE(chip->methodCount(), common.methodCount());
    }
}

void TestQp74xxPages::buildsAndGoesCleanly_data()
{
    g2test::addModelAndPlacementRows();
}

void TestQp74xxPages::buildsAndGoesCleanly()
{
    QFETCH(QString, model);
    QFETCH(bool, placed);
    {
        WarningCapture warnings;
        QVERIFY(build(model, placed));
        QVERIFY2(qtWarnings.isEmpty(), qPrintable(qtWarnings.join(QLatin1Char('\n'))));
    }

    QCOMPARE(QString::fromLatin1(page->metaObject()->className()), model + QStringLiteral("StackedWidget"));
    QCOMPARE(QString::fromLatin1(page->metaObject()->superClass()->className()),
             QStringLiteral("hvn_2nd_gen_common"));
    QVERIFY(page->pageReady);
    QVERIFY(page->soaProfile);
    QVERIFY(page->blockScene);
    QCOMPARE(page->graphicsView->scene(), page->blockScene);
    QVERIFY(page->blockScene->items().contains(page->blockItemTop));
    QVERIFY(page->blockScene->items().contains(page->blockItemBottom));
    QCOMPARE(page->groupBox_registerPage_diagnosticWord->label_b14->text(), QStringLiteral("IIN/\nOP\nWARN"));
    QCOMPARE(page->groupBox_registerPage_diagnosticWord_BBread->label_b14->text(),
             QStringLiteral("IIN/\nOP\nWARN"));
    QVERIFY(page->groupBox_telemetryLogging->isHidden() != placed);

    // The kind of page is fixed by the placed flag: the dock, the dialogs, the energy meter,
    // the state maps and the plot selection belong to a placed page only.
    QCOMPARE(page->deviceConfigDock != nullptr, placed);
    QCOMPARE(page->einEoutDataView != nullptr, placed);
    QCOMPARE(page->additionalVoltages != nullptr, placed);
    QCOMPARE(page->additionalRegisters != nullptr, placed);
    QCOMPARE(page->energyMeter != nullptr, placed);
    QCOMPARE(page->telemetrySelection.size(), placed ? 11 : 0);
    QCOMPARE(page->labelMap.size() + page->checkBoxMap.size(), 0);
    if (!placed)
        QCOMPARE(page->doubleSpinBoxMap.size() + page->comboBoxMap.size() + page->sliderMap.size(), 0);
    if (placed) {
        QCOMPARE(page->groupBox_registerPage_statusWord->label_b8->text(), QStringLiteral("FET\nFAIL"));
        QVERIFY(page->einEoutDataView->label_scaleFactor->isVisibleTo(page->einEoutDataView));
        QCOMPARE(page->readIntervalMs, 500);
        QCOMPARE(page->plotDepth, -100);
        QCOMPARE(page->plotIntervalMs, 1000);
        QCOMPARE(w->dockWidgetArea(page->deviceConfigDock), w->dockWidgetArea(w->dockWidget));
    }

    // Nothing of the page stays behind: the dialogs hang on the splitter and the dock in the
    // window, so each placement would otherwise leave a set of them.
    QPointer<QDockWidget> dock(page->deviceConfigDock);
    QPointer<QDialog> dataView(page->einEoutDataView);
    QPointer<QDialog> voltages(page->additionalVoltages);
    QPointer<QDialog> registers(page->additionalRegisters);
    delete page;
    page = nullptr;
    QVERIFY(dock.isNull() && dataView.isNull() && voltages.isNull() && registers.isNull());
    QVERIFY(w->findChildren<hvn_2nd_gen_common *>().isEmpty());
    QVERIFY(w->centralWidgetSplitter->findChildren<QDialog *>().isEmpty());
}

// Slots that a value change runs while the page is filled must find the page not ready.
// Two moments the test can see from outside: the page syncs the device-tree dock with its
// menu action early on, and a placed page appends the energy log's heading late.
void TestQp74xxPages::notReadyWhileBuilding_data()
{
    g2test::addModelAndPlacementRows();
}

void TestQp74xxPages::notReadyWhileBuilding()
{
    QFETCH(QString, model);
    QFETCH(bool, placed);
    QVector<bool> seen;
    auto look = [this, &seen] {
        if (!w->centralWidgetSplitter)
            return;
        if (hvn_2nd_gen_common *building = w->centralWidgetSplitter->findChild<hvn_2nd_gen_common *>())
            seen << building->pageReady;
    };
    QVERIFY(w->dockWidget->isVisible());
    {
        // Quietly: the window itself would hide the dock at once.
        QSignalBlocker quiet(w->actionDevice_Sidebar);
        w->actionDevice_Sidebar->setChecked(false);
    }
    connect(w->dockWidget, &QDockWidget::visibilityChanged, this, look);
    connect(w->dockWidget_einDataLog->textEdit, &QPlainTextEdit::textChanged, this, look);

    QVERIFY(build(model, placed));
    disconnect(w->dockWidget, nullptr, this, nullptr);
    disconnect(w->dockWidget_einDataLog->textEdit, nullptr, this, nullptr);

    QVERIFY(seen.size() >= (placed ? 2 : 1));
    QVERIFY(!seen.contains(true));
    QVERIFY(page->pageReady);
    QVERIFY(!w->dockWidget->isVisible());
}

void TestQp74xxPages::placedConstructionOnlyReads_data()
{
    pagetest::addSecondGenerationRows();
}

// Building a placed page may ask the chip anything but changes nothing on it; of the timers
// only the energy sampler runs, and its rate boxes all show the 2 s the page starts with.
void TestQp74xxPages::placedConstructionOnlyReads()
{
    QFETCH(QString, model);
    QVERIFY(build(model, true));

    for (const hvnsim::Transaction &t : sim.transactions()) {
        QVERIFY2(t.read, qPrintable(QStringLiteral("write of 0x%1 to 0x%2")
                                        .arg(t.written.empty() ? -1 : t.written[0], 0, 16)
                                        .arg(t.address, 0, 16)));
        QCOMPARE(int(t.address), chipAddress(model));
    }

    QVERIFY(!page->readTimer.isActive());
    QVERIFY(!page->plotTimer.isActive());
    QVERIFY(!page->registerPageTimer.isActive());
    QVERIFY(!page->widgetPinDemoPage->timer.isActive());
    QVERIFY(page->einTimer.isActive());
    QCOMPARE(page->deviceConfigDock->doubleSpinBox_einEoutSampleRate->value(), 2.0);
    QCOMPARE(page->groupBox_registerPage_EIN->doubleSpinBox_einEoutSampleRate->value(), 2.0);
    QCOMPARE(page->einEoutDataView->doubleSpinBox_einEoutSampleRate->value(), 2.0);
}

// ---- input-energy log heading ----------------------------------------------------------------

void TestQp74xxPages::einLogHeading_data()
{
    g2test::addModelAndPlacementRows();
}

void TestQp74xxPages::einLogHeading()
{
    QFETCH(QString, model);
    QFETCH(bool, placed);
    const QString pageHeading = QStringLiteral(
        "Relative time (msec), Accum, Accum Rollover, Sample Count, Scale Factor, Avg Power Since Last Reading (W)");
    // Not the window's default, so the page must give back what it found.
    const QString before = QStringLiteral("heading set by an earlier page");
    telemetryDataLog *log = w->dockWidget_einDataLog;
    log->heading = before;
    log->textEdit->clear();

    QVERIFY(build(model, placed));
    QCOMPARE(log->heading, placed ? pageHeading : before);
    QCOMPARE(log->textEdit->toPlainText(), placed ? pageHeading : QString());
    if (placed) {
        QVERIFY(w->actionEIN_data->isEnabled());
        QVERIFY(log->isEnabled());
    }

    delete page;
    page = nullptr;
    QCOMPARE(log->heading, before);
}

// ---- moves between the pages ------------------------------------------------------------------

namespace {

enum Move { ToRegister, ToPinDemo, ToBlockView, ToDesignTool };

} // namespace

void TestQp74xxPages::pageMoves_data()
{
    QTest::addColumn<QList<int>>("moves");
    QTest::addColumn<int>("finalIndex");
    QTest::addColumn<bool>("registerTimer");
    QTest::addColumn<bool>("pinDemoTimer");
    QTest::addColumn<QString>("titleAfterModel");

    QTest::newRow("register page") << QList<int>{ToRegister} << 2 << true << false << " Register Page";
    // The virtual adapter has no burst of samples: the demo does not sample there.
    QTest::newRow("pin demo") << QList<int>{ToPinDemo} << 3 << false << false << " Time-Aligned Demo Page";
    QTest::newRow("register, then pin demo") << QList<int>{ToRegister, ToPinDemo} << 3 << false << false
                                             << " Time-Aligned Demo Page";
    QTest::newRow("pin demo, then register") << QList<int>{ToPinDemo, ToRegister} << 2 << true << false
                                             << " Register Page";
    QTest::newRow("register, then block view") << QList<int>{ToRegister, ToBlockView} << 0 << false << false
                                               << "";
    QTest::newRow("pin demo, then design tool") << QList<int>{ToPinDemo, ToDesignTool} << 1 << false << false
                                                << " Design Tool";
}

// At most one of the register-page and pin-demo timers runs, only on its own page; entering
// either page stops reading and greys out start and the telemetry page.
void TestQp74xxPages::pageMoves()
{
    QFETCH(QList<int>, moves);
    QFETCH(int, finalIndex);
    QFETCH(bool, registerTimer);
    QFETCH(bool, pinDemoTimer);
    QFETCH(QString, titleAfterModel);
    QVERIFY(build(QStringLiteral("QP7410"), true));

    page->deviceConfigDock->comboBox_sleepMode_RegE3hConversionMode->setCurrentIndex(0);
    page->groupBox_registerPage_EIN->setChecked(true);
    w->actionApplyConfig->setEnabled(true);
    w->actionReset_sampling->setEnabled(true);
    w->actionStop->setEnabled(false);
    for (int move : moves) {
        switch (move) {
        case ToRegister:
            page->gotoRegisterPage();
            break;
        case ToPinDemo:
            page->gotoPinDemoPage();
            break;
        case ToBlockView:
            page->gotoSystemBlockView();
            break;
        case ToDesignTool:
            page->showDesignToolPage();
            break;
        }
    }

    QCOMPARE(page->currentIndex(), finalIndex);
    QCOMPARE(page->registerPageTimer.isActive(), registerTimer);
    QCOMPARE(page->widgetPinDemoPage->timer.isActive(), pinDemoTimer);
    QCOMPARE(w->windowTitle(), titleAfterModel.isEmpty() ? QStringLiteral("Dorvane Halvenor GUI")
                                                         : QStringLiteral("QP7410") + titleAfterModel);
    // The last move decides the actions: only the block view and the design tool offer
    // reading again (the dock shows the chip converting).
    const bool offered = finalIndex <= 1;
    QCOMPARE(w->actionApplyConfig->isEnabled(), offered);
    QCOMPARE(w->actionReset_sampling->isEnabled(), offered);
    // Entering the pin demo switched input-energy sampling off.
    QCOMPARE(page->groupBox_registerPage_EIN->isChecked(), !moves.contains(ToPinDemo));
}

void TestQp74xxPages::blockViewOffersReadingBySleepMode_data()
{
    QTest::addColumn<bool>("placed");
    QTest::addColumn<int>("sleepMode");
    QTest::addColumn<bool>("written");  // the choice reaches the chip, as the user's does
    QTest::addColumn<bool>("reading");
    QTest::addColumn<bool>("start");
    QTest::addColumn<bool>("telemetryPage");

    QTest::newRow("converting, stopped") << true << 0 << true << false << true << true;
    // Start stays as it was while reading runs (here: greyed out by the start itself).
    QTest::newRow("converting, reading") << true << 0 << true << true << false << true;
    QTest::newRow("asleep") << true << 1 << true << false << false << false;
    // The chip converts: a sleep shown in the dock that it never took takes nothing away.
    QTest::newRow("asleep shown, not taken") << true << 1 << false << false << true << true;
    QTest::newRow("design tool") << false << 0 << true << false << false << false;
}

void TestQp74xxPages::blockViewOffersReadingBySleepMode()
{
    QFETCH(bool, placed);
    QFETCH(int, sleepMode);
    QFETCH(bool, written);
    QFETCH(bool, reading);
    QFETCH(bool, start);
    QFETCH(bool, telemetryPage);
    QVERIFY(build(QStringLiteral("QP7410"), placed));
    if (placed) {
        const bool ready = page->pageReady;
        page->pageReady = written;
        page->deviceConfigDock->comboBox_sleepMode_RegE3hConversionMode->setCurrentIndex(sleepMode);
        page->pageReady = ready;
    }
    page->setCurrentWidget(page->registerPage);
    w->actionStop->setEnabled(reading);
    w->actionApplyConfig->setEnabled(!reading);
    w->actionReset_sampling->setEnabled(!telemetryPage);
    page->toolButton_telemetry->setEnabled(!telemetryPage);

    page->gotoSystemBlockView();

    QCOMPARE(page->currentWidget(), page->homePage);
    QCOMPARE(w->windowTitle(), QStringLiteral("Dorvane Halvenor GUI"));
    QCOMPARE(w->actionApplyConfig->isEnabled(), start);
    QCOMPARE(w->actionReset_sampling->isEnabled(), telemetryPage);
    QCOMPARE(page->toolButton_telemetry->isEnabled(), telemetryPage);
}

void TestQp74xxPages::designToolPageActions_data()
{
    QTest::addColumn<bool>("placed");
    QTest::addColumn<int>("sleepMode");
    QTest::addColumn<bool>("reading");
    QTest::addColumn<bool>("startBefore");
    QTest::addColumn<bool>("start");
    QTest::addColumn<bool>("telemetryPage");

    QTest::newRow("converting, stopped") << true << 0 << false << false << true << true;
    QTest::newRow("converting, reading") << true << 0 << true << false << false << true;
    QTest::newRow("asleep") << true << 1 << false << true << false << false;
    // Without a dock the actions stay as they are, enabled or not.
    QTest::newRow("design tool, enabled") << false << 0 << false << true << true << true;
    QTest::newRow("design tool, disabled") << false << 0 << false << false << false << false;
}

void TestQp74xxPages::designToolPageActions()
{
    QFETCH(bool, placed);
    QFETCH(int, sleepMode);
    QFETCH(bool, reading);
    QFETCH(bool, startBefore);
    QFETCH(bool, start);
    QFETCH(bool, telemetryPage);
    QVERIFY(build(QStringLiteral("QP7410"), placed));
    if (placed)
        page->deviceConfigDock->comboBox_sleepMode_RegE3hConversionMode->setCurrentIndex(sleepMode);
    w->actionStop->setEnabled(reading);
    w->actionApplyConfig->setEnabled(startBefore);
    w->actionReset_sampling->setEnabled(startBefore);

    page->showDesignToolPage();

    QCOMPARE(page->currentWidget(), page->designPage);
    QCOMPARE(w->windowTitle(), QStringLiteral("QP7410 Design Tool"));
    QCOMPARE(w->actionApplyConfig->isEnabled(), start);
    QCOMPARE(w->actionReset_sampling->isEnabled(), telemetryPage);
}

// A page without a model name asks the chip for one, and tells a read that failed; where there
// is no chip to answer (the design tool's adapter without a bus) the design tool stays closed
// and the other pages open untitled.
void TestQp74xxPages::modelNameFromTheChip()
{
    QVERIFY(build(QStringLiteral("QP7420"), true));
    page->deviceName.clear();
    {
        // A chip that does not answer: the user hears it once for a run of such reads, and
        // again when the name comes.
        StderrCapture quiet;
        pagetest::CoutCapture out;
        QVERIFY(sim.inject("nack_cmd addr=0x47 cmd=0x9a count=-1"));
        page->gotoRegisterPage();
        page->gotoPinDemoPage();
        QVERIFY(page->deviceName.isEmpty());
        QVERIFY(sim.clearInjections());
        page->gotoRegisterPage();
        QCOMPARE(out.lines().filter(QStringLiteral("Identification")),
                 (QStringList{"! Identification read failed (MFR_MODEL); the texts it did not bring are greyed out, "
                              "or left out of the page's titles, until it succeeds again.",
                              ">> Identification read succeeds again."}));
    }
    QCOMPARE(page->deviceName, QStringLiteral("QP7420"));
    QCOMPARE(w->windowTitle(), QStringLiteral("QP7420 Register Page"));
    delete page;
    page = nullptr;
    PMBusClose(nullptr, handle);
    handle = -1;

    QVERIFY(build(QStringLiteral("QP7410"), false));
    page->deviceName.clear();
    w->setWindowTitle(QStringLiteral("before"));
    {
        StderrCapture quiet;
        page->showDesignToolPage();
        QCOMPARE(page->currentWidget(), page->homePage);
        QCOMPARE(w->windowTitle(), QStringLiteral("before"));
        page->gotoPinDemoPage();
    }
    QVERIFY(page->deviceName.isEmpty());
    QCOMPARE(page->currentWidget(), page->pinDemoPage);
    QCOMPARE(w->windowTitle(), QStringLiteral(" Time-Aligned Demo Page"));
}

void TestQp74xxPages::configButtonAndDockFollowEachOther()
{
    QVERIFY(build(QStringLiteral("QP7410"), true));
    DockWidgetDeviceConfigGrp2 *dock = page->deviceConfigDock;
    dock->hide();
    QVERIFY(!page->toolButton_deviceConfig->isChecked());
    page->toolButton_deviceConfig->click();
    QVERIFY(dock->isVisible());
    QVERIFY(page->toolButton_deviceConfig->isChecked());
    dock->hide();
    QVERIFY(!page->toolButton_deviceConfig->isChecked());
}

// The page switch stops the timers of the pages it left; a page it does not know is an error
// of ours, reported and otherwise ignored.
void TestQp74xxPages::unknownPageIsReported()
{
    QVERIFY(build(QStringLiteral("QP7410"), true));
    page->gotoRegisterPage();
    QVERIFY(page->registerPageTimer.isActive());
    QWidget *stray = new QWidget;
    page->addWidget(stray);
    StderrCapture err;
    page->setCurrentWidget(stray);
    const QString text = QString::fromStdString(err.text());
    QVERIFY2(text.contains(QStringLiteral("hvn_2nd_gen_common[")) &&
                 text.contains(QStringLiteral("] Programming error - invalid case.")),
             qPrintable(text));
    QVERIFY(page->registerPageTimer.isActive());
}

QTEST_MAIN(TestQp74xxPages)
#include "tst_qp74xx_pages.moc"
