// The first-generation common page inside a real main window: its wiring to the window's
// actions and docks, the page switching that stops the page timers, the register page's
// update buttons, the state load; and the fault and gate masks a hot-swap page writes to and
// reads from the simulated chip (virtual port 78; the monitor page uses port 79).
#include "Dialog_coefficient.h"
#include "MainWindow.h"
#include "PageBench.h"
#include "ModalAnswerer.h"
#include "StderrCapture.h"
#include "RecordingCommonPage.h"
#include "RecordingHotSwapPage.h"
#include "WidgetPinDemoPage.h"
#include "groupBoxAvgTelemetry.h"
#include "groupBoxBBTelemetry.h"
#include "groupBoxDiagnosticWord.h"
#include "groupBoxEinEout.h"
#include "groupBoxRegisterLimit.h"
#include "groupBoxStatusCML.h"
#include "groupBoxStatusInput.h"
#include "groupBoxStatusWord.h"
#include "groupBoxTelemetry.h"
#include "groupBoxVauxPeakPin.h"
#include "sim_launcher.h"
#include "widget_utils.h"

#include <PMBusLib.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest>

#include <functional>

namespace {

// Tests a device page inside a real main window against a simulator that answers for two chips.
// Each test opens a window, makePage opens a device from the chips table and builds the recording
// page, and the test then drives widgets or calls page methods. Results are read from three
// places: the list of slot calls the recording page keeps, the widgets themselves, and the
// simulator's registers and transaction log. The window is fresh for each row while the simulator
// process is shared, so cleanup resets it between rows. The enumerators here index the chips
// table, so the two must keep the same order.
enum PageKind { HotSwap, Common };

// Indexed by PageKind: HotSwap (0) gives QP7140 on port 78 at 0x40, Common (1) gives QP7310 on
// port 79 at 0x44. The chip list that initTestCase hands to the simulator has to name the same
// models, ports and addresses.
const pagetest::ChipOnBus chips[] = {{"QP7140", 78, 0x40}, {"QP7310", 79, 0x44}};

// Connections by name fail only at run time, with a warning; collect those.
QStringList connectWarnings;
// Set from the return value of qInstallMessageHandler before the page is built. The collecting
// handler calls it without a null check, so it has to be set whenever that handler is in place.
QtMessageHandler previousHandler = nullptr;
void collectConnectWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Keeps the texts that carry the prefix Qt puts on failed string-based connections; other
    // messages are not collected.
    if (text.contains(QLatin1String("QObject::connect")))
        connectWarnings << text;
    // Passing the message on keeps it in the normal test output, so a failing row also shows the
    // warning in its context.
    previousHandler(type, context, text);
}

// Reads the Active colour group on purpose: the result then does not depend on whether the widget
// is enabled or its window has the focus, and two labels in different states can be compared.
QColor textColour(const QWidget *widget)
{
    return widget->palette().color(QPalette::Active, QPalette::WindowText);
}

// Command codes of the transactions that wrote something (a read writes its command only).
QList<int> writtenCommands(const std::vector<hvnsim::Transaction> &log)
{
    // Codes are kept in bus order, so a test can check the order of writes as well as their
    // number. One mask update gives {0xD8, 0xD7}; an empty list proves that nothing was written.
    QList<int> codes;
    // The first written byte is the command code. Testing for an empty write first keeps front()
    // from being called on an empty container.
    for (const hvnsim::Transaction &t : log)
        if (!t.read && !t.written.empty())
            codes << t.written.front();
    return codes;
}

// Labels of the five faults whose boxes offer four choices: none, alert, gate, alert and gate.
// Their colour tells whether the gate is masked. Names do not all match their combo box: the box
// comboBox_maskInputPowerFault goes with label_maskInputCurrentAndPowerFault.
const char *const fourItemLabels[] = {"label_maskCircuitBreakerFault", "label_maskOverTemperatureFault",
                                      "label_maskInputCurrentAndPowerFault",
                                      "label_maskInputOverVoltageFault", "label_maskInputUnderVoltageFault"};

// Command codes of the two mask registers. The tests treat the alert mask as 16 bits and the gate
// mask as 8, and expect an update to write the alert mask first.
const int AlertMask = 0xD8;
const int GateMask = 0xD7;

} // namespace

// The test object. It inherits the bench privately for the window, page and simulator that the
// methods below share, so those members hold whatever the current test opened. Qt Test runs the
// private slots in the order they are declared and feeds a slot from its namesake ending in _data,
// row by row.
class TestCommonPage : public QObject, private pagetest::PageBench<hvn_1st_gen_common>
{
    Q_OBJECT

private slots:
    // Run once around the whole set, so the simulator is started a single time and its state
    // carries over from test to test unless cleanup undoes it.
    void initTestCase();
    void cleanupTestCase();
    // Run around each test function and, for data-driven ones, around each row, so no row sees the
    // widgets of the row before.
    void init();
    void cleanup();

    // Common page
    void everyConnectionFindsItsSignalAndSlot_data();
    void everyConnectionFindsItsSignalAndSlot();
    void pageSwitchStopsTheLeftPagesTimers_data();
    void pageSwitchStopsTheLeftPagesTimers();
    void homeViewOffersStartUnlessReading_data();
    void homeViewOffersStartUnlessReading();
    void configurationDockFollowsSidebarActionAndButton();
    void coefficientsActionShowsTheEditor();
    void senseResistorIsOneValueInThreePlaces_data();
    void senseResistorIsOneValueInThreePlaces();
    void designInputsReachThePage_data();
    void designInputsReachThePage();
    void registerPageUpdateButtonsFollowTheirBoxes_data();
    void registerPageUpdateButtonsFollowTheirBoxes();
    void averagingSettingIsSharedWithTheDock();
    void dockLimitsAndResetButtonReachThePage();
    void energyLoggingShowsItsWidgets();
    void loadStateFile();
    void unwritableStateFileIsReported();
    void pageWithoutCoefficientEditor();

    // Fault and gate masks
    void masksWrittenFromTheComboBoxes_data();
    void masksWrittenFromTheComboBoxes();
    void anyMaskComboChangeRewritesBothRegisters();
    void masksReadBackWithoutWriting();
    void failedMaskReadLeavesTheComboBoxes();
    void gateMaskingCaution_data();
    void gateMaskingCaution();
    void resetToDefaultWritesOnce();
    void maskingEnabledAndDisabled();
    void maskIndicator_data();
    void maskIndicator();

private:
    // Returns null when the device could not be opened. The flag placed chooses between a device
    // placed on the bus and the design tool without one.
    hvn_1st_gen_common *makePage(PageKind kind, bool placed);
    // The cast relies on constructTestPage(true) building a RecordingHotSwapPage; nothing checks
    // it at run time. A null from makePage comes through as null, which callers test with QVERIFY.
    RecordingHotSwapPage *placedHotSwap() { return static_cast<RecordingHotSwapPage *>(makePage(HotSwap, true)); }
    // The same, having read the mask registers as a placement does: the masks are composed and
    // written only once the page knows the words the chip holds.
    RecordingHotSwapPage *placedHotSwapMasksRead()
    {
        // The null check matters because the register read is a member call; a device that failed
        // to open is passed to the caller as null instead.
        RecordingHotSwapPage *p = placedHotSwap();
        if (p)
            p->readMaskingFromBoard();
        return p;
    }
    // The counterpart for the monitor chip: the cast relies on constructTestPage(false) building a
    // RecordingCommonPage.
    RecordingCommonPage *commonPage(bool placed) { return static_cast<RecordingCommonPage *>(makePage(Common, placed)); }
    // Sets every mask combo quietly: the named ones to their index, the rest to 0.
    void setMaskCombos(const QMap<QString, int> &indexes);
    QComboBox *maskCombo(const QString &name) const
    {
        return page->deviceConfigDock->findChild<QComboBox *>(name);
    }
    QList<QComboBox *> maskCombos() const;
    // Asks the simulator directly, past the page and the bus library, so a check does not depend
    // on the code under test. Gives -1 when the simulator refuses, a value no expected mask can
    // equal.
    int registerValue(int address, int command);
    // The whole event log as plain text. Tests remember its length before an action and compare
    // just the part added after it.
    QString eventLog();

};

void TestCommonPage::initTestCase()
{
    // Starts both chips at once, each on its own virtual port. The addresses repeat those in the
    // chips table, from which makePage later opens the devices.
    startSimulator({78, 79}, "QP7140@0x40,QP7310@0x44", 0);
}

void TestCommonPage::cleanupTestCase()
{
    sim.stop();
}

void TestCommonPage::init()
{
    // Nothing answers on port 0: the window's scan asks what to do.
    openWindow();
}

// The bench is closed first, so no page is left that could still talk to the chips while they are
// being reset. The simulator outlives the test, so changed registers and injected failures must be
// undone here or they would reach the next row.
void TestCommonPage::cleanup()
{
    closeBench();
    sim.command("RESET");
    sim.command("CLEARFAULTS");
    sim.command("CLEAR");
}

hvn_1st_gen_common *TestCommonPage::makePage(PageKind kind, bool placed)
{
    const pagetest::ChipOnBus &chip = chips[kind];
    // Leaves page untouched on failure, so a caller has to look at the returned pointer and not at
    // the member.
    if (!openDevice(QString::fromLatin1(chip.model), placed, chip.port, chip.address))
        return nullptr;
    // Stored in the bench's member as well as returned, because maskCombos, and through it
    // setMaskCombos, finds the dock by way of page.
    page = constructTestPage(kind == HotSwap);
    return page;
}

// Finds the mask boxes by the prefix of their object names, searching the dock at any depth. The
// prefix keeps out the dock's other combo boxes, such as comboBox_numOfSamples. A new mask box
// joins the tests simply by following the naming.
QList<QComboBox *> TestCommonPage::maskCombos() const
{
    QList<QComboBox *> list;
    for (QComboBox *combo : page->deviceConfigDock->findChildren<QComboBox *>())
        if (combo->objectName().startsWith(QLatin1String("comboBox_mask")))
            list << combo;
    return list;
}

void TestCommonPage::setMaskCombos(const QMap<QString, int> &indexes)
{
    // Signals are blocked because a change of a mask box makes the page write both registers,
    // which would disturb the transaction log and the simulated values. The earlier blocking state
    // is restored, not just cleared.
    for (QComboBox *combo : maskCombos()) {
        const bool was = combo->blockSignals(true);
        // A box missing from the map goes to index 0. A name in the map that matches no box is
        // passed over silently, so a misspelt name shows up later as a wrong mask.
        combo->setCurrentIndex(indexes.value(combo->objectName(), 0));
        combo->blockSignals(was);
    }
}

int TestCommonPage::registerValue(int address, int command)
{
    // Both numbers are formatted in hexadecimal: address 64 and command 216 become "GET 0x40
    // 0xd8".
    const std::string reply =
        sim.command(QStringLiteral("GET 0x%1 0x%2").arg(address, 0, 16).arg(command, 0, 16).toStdString());
    // rfind with position 0 matches at the very start of the reply and nowhere else, so it serves
    // as a starts-with test.
    if (reply.rfind("OK ", 0) != 0)
        return -1;
    // Skips the three characters of "OK " and parses the rest in base 16, which accepts the digits
    // with or without a 0x prefix: 0800 gives 2048.
    return int(std::stoul(reply.substr(3), nullptr, 16));
}

QString TestCommonPage::eventLog()
{
    // Lets pending events run first, so that log text still waiting in the event queue is in the
    // browser before it is read.
    QCoreApplication::processEvents();
    return w->textBrowser_log->toPlainText();
}

// ---- Common page -------------------------------------------------------------------------

void TestCommonPage::everyConnectionFindsItsSignalAndSlot_data()
{
    // Kinds travel as int because the enumeration is not registered as a Qt metatype; the test
    // casts them back to PageKind.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("placed");
    QTest::newRow("monitor, design tool") << int(Common) << false;
    QTest::newRow("monitor, placed") << int(Common) << true;
    QTest::newRow("hot-swap, design tool") << int(HotSwap) << false;
    QTest::newRow("hot-swap, placed") << int(HotSwap) << true;
}

// Every wiring operation a page runs, against the window's real actions: a misspelt signal or
// slot, or a widget of the wrong class, is only a warning at run time.
void TestCommonPage::everyConnectionFindsItsSignalAndSlot()
{
    QFETCH(int, kind);
    QFETCH(bool, placed);
    // The list is global and survives from row to row, so it is emptied before collecting.
    connectWarnings.clear();
    previousHandler = qInstallMessageHandler(collectConnectWarnings);
    // Building the page runs its connections, so the handler has to be installed before this call.
    hvn_1st_gen_common *p = makePage(PageKind(kind), placed);
    // Called while the handler is still in place, so that a warning from this step is collected
    // too.
    if (p)
        p->enableEinEoutLogging();
    // Restored before the first check: a failing QVERIFY returns from the function at once and
    // would otherwise leave the collecting handler installed for the tests that follow.
    qInstallMessageHandler(previousHandler);
    QVERIFY(p);
    QCOMPARE(connectWarnings, QStringList());
}

// The two flags say which timers still run after the switch. The rows show that the destination
// decides: going to the register page keeps its timer and stops the pin demo's, going to the pin
// demo does the reverse, and going home or to the design tool stops both.
void TestCommonPage::pageSwitchStopsTheLeftPagesTimers_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("registerTimerRuns");
    QTest::addColumn<bool>("pinDemoTimerRuns");
    // Stack indexes: 0 home, 1 design tool, 2 register page, 3 pin demo.
    QTest::newRow("register page to home") << 2 << 0 << false << false;
    QTest::newRow("register page to design tool") << 2 << 1 << false << false;
    QTest::newRow("home to register page") << 0 << 2 << true << false;
    QTest::newRow("home to pin demo") << 0 << 3 << false << true;
    QTest::newRow("pin demo to register page") << 3 << 2 << true << false;
    // A page the framework does not know (index 4, added by the test): reported, nothing stopped.
    QTest::newRow("home to an unknown page") << 0 << 4 << true << true;
}

void TestCommonPage::pageSwitchStopsTheLeftPagesTimers()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, registerTimerRuns);
    QFETCH(bool, pinDemoTimerRuns);
    RecordingCommonPage *p = commonPage(false);
    // The table speaks in stack indexes, so these two checks make a reordered stack fail here
    // rather than as a puzzling timer result.
    QCOMPARE(p->indexOf(p->registerPage), 2);
    QCOMPARE(p->indexOf(p->pinDemoPage), 3);
    // Appended behind the four known pages, this widget becomes index 4, the destination the page
    // has no case for.
    p->addWidget(new QWidget);
    // Done before the timers are started, because this switch would itself stop some of them.
    p->setCurrentIndex(from);
    // An interval of 100 seconds keeps the timers active without letting one fire during the test.
    p->registerPageTimer.start(100000);
    p->widgetPinDemoPage->timer.start(100000);
    p->readTimer.start(100000);
    // Capturing begins after the first switch, so the text holds what the switch under test
    // reports and nothing from the set-up.
    StderrCapture stderrText;
    p->setCurrentIndex(to);
    const std::string reported = stderrText.text();
    // Compared literally, number included; a change to the reported text has to be repeated here.
    const std::string invalid = "hvn_1st_gen_common[746] Programming error - invalid case.\n";
    // One check for both directions: the message must appear for index 4 and must be absent for
    // the known pages.
    QCOMPARE(reported.find(invalid) != std::string::npos, to == 4);
    QCOMPARE(p->registerPageTimer.isActive(), registerTimerRuns);
    QCOMPARE(p->widgetPinDemoPage->timer.isActive(), pinDemoTimerRuns);
    // Reading telemetry is no business of the page switch.
    QVERIFY(p->readTimer.isActive());
}

void TestCommonPage::homeViewOffersStartUnlessReading_data()
{
    QTest::addColumn<bool>("reading");
    QTest::newRow("stopped") << false;
    QTest::newRow("reading") << true;
}

void TestCommonPage::homeViewOffersStartUnlessReading()
{
    // The enabled Stop action is what stands for a running read here; no telemetry is started.
    QFETCH(bool, reading);
    RecordingCommonPage *p = commonPage(true);
    // Each thing the call should set is first put in the opposite or a foreign state: another page
    // in front, another title, both actions disabled. A call that did nothing would then fail.
    p->setCurrentWidget(p->registerPage);
    w->setWindowTitle(QStringLiteral("something else"));
    w->actionStop->setEnabled(reading);
    w->actionApplyConfig->setEnabled(false);
    w->actionReset_sampling->setEnabled(false);

    p->gotoSystemBlockView();
    QCOMPARE(p->currentWidget(), p->homePage);
    // While reading, the action must stay disabled as set above; when stopped, it must have been
    // enabled. Resetting the sampling is offered in both cases.
    QCOMPARE(w->actionApplyConfig->isEnabled(), !reading);
    QVERIFY(w->actionReset_sampling->isEnabled());
    QCOMPARE(w->windowTitle(), QStringLiteral("Dorvane Halvenor GUI"));
}

void TestCommonPage::configurationDockFollowsSidebarActionAndButton()
{
    RecordingCommonPage *p = commonPage(false);
    DockWidgetDeviceConfig *dock = p->deviceConfigDock;
    // Gives a known start, since the toggles below depend on the dock being shown.
    dock->setVisible(true);
    // The QTRY checks poll while the event loop runs, so a change that arrives by way of events
    // has time to happen. Once one control has followed, the other is checked without waiting.
    QTRY_VERIFY(w->actionDevice_Config_Sidebar->isChecked());
    QVERIFY(p->toolButton_deviceConfig->isChecked());

    // The menu's sidebar action hides and shows the dock.
    w->actionDevice_Config_Sidebar->trigger();
    QTRY_VERIFY(!dock->isVisible());
    QVERIFY(!p->toolButton_deviceConfig->isChecked());
    w->actionDevice_Config_Sidebar->trigger();
    QTRY_VERIFY(dock->isVisible());
    QVERIFY(p->toolButton_deviceConfig->isChecked());

    // So does the page's own button, and the action follows.
    p->toolButton_deviceConfig->click();
    QTRY_VERIFY(!dock->isVisible());
    QVERIFY(!w->actionDevice_Config_Sidebar->isChecked());
    p->toolButton_deviceConfig->click();
    QTRY_VERIFY(dock->isVisible());
    QVERIFY(w->actionDevice_Config_Sidebar->isChecked());

    // Closed by its own title bar: both controls say so.
    dock->close();
    QTRY_VERIFY(!w->actionDevice_Config_Sidebar->isChecked());
    QVERIFY(!p->toolButton_deviceConfig->isChecked());
}

void TestCommonPage::coefficientsActionShowsTheEditor()
{
    RecordingCommonPage *p = commonPage(false);
    QVERIFY(!p->coefficientEditor->isVisible());
    // Triggering a disabled action does nothing, so it is enabled here by hand.
    w->actionCoefficients->setEnabled(true);
    // The editor reports the coefficients it cannot find for a bus-less slot.
    ModalAnswerer answerer;
    // The answerer above must exist before this line, because a message box raised by the trigger
    // would otherwise wait for a user.
    w->actionCoefficients->trigger();
    QTRY_VERIFY(p->coefficientEditor->isVisible());
    p->coefficientEditor->hide();
}

void TestCommonPage::senseResistorIsOneValueInThreePlaces_data()
{
    QTest::addColumn<int>("source");  // 0 design page, 1 dock, 2 coefficient editor
    QTest::addColumn<double>("value");
    // The values also exercise the boxes' settings: a spin box rounds to its decimals and clamps
    // to its range, so 150.25 arrives intact only if the receiving boxes have two decimals and a
    // high enough maximum.
    QTest::newRow("design page") << 0 << 4.7;
    QTest::newRow("configuration dock") << 1 << 2.2;
    QTest::newRow("coefficient editor") << 2 << 150.25;
}

void TestCommonPage::senseResistorIsOneValueInThreePlaces()
{
    QFETCH(int, source);
    QFETCH(double, value);
    RecordingCommonPage *p = commonPage(false);
    QDoubleSpinBox *boxes[] = {p->doubleSpinBox_actualRs, p->deviceConfigDock->doubleSpinBox_actualRs_2,
                               p->coefficientEditor->doubleSpinBox_actualRs};
    // Set in one box; the other two must receive it through the page's connections.
    boxes[source]->setValue(value);
    for (QDoubleSpinBox *box : boxes)
        QCOMPARE(box->value(), value);
    // The design page's own slot heard it exactly once.
    QCOMPARE(p->calls.count(QStringLiteral("rsChanged")), 1);
}

// Pairs a widget's object name with the text the recording page stores for its slot. The last
// entry carries the argument too, the index the test selects.
void TestCommonPage::designInputsReachThePage_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("call");
    QTest::newRow("input voltage") << "doubleSpinBox_inputVoltage" << "inputVoltageChanged";
    QTest::newRow("aux voltage") << "doubleSpinBox_maxAuxVoltage" << "maxVauxChanged";
    QTest::newRow("load current") << "doubleSpinBox_maxLoadCurrent" << "maxLoadCurrentChanged";
    QTest::newRow("uvlo") << "doubleSpinBox_uvloThreshold" << "uvloThresholdChanged";
    QTest::newRow("uvlo hysteresis") << "doubleSpinBox_uvloHysteresis" << "uvlohysteresisChanged";
    QTest::newRow("ovlo") << "doubleSpinBox_ovloThreshold" << "ovloThresholdChanged";
    QTest::newRow("ovlo hysteresis") << "doubleSpinBox_ovloHysteresis" << "ovlohysteresisChanged";
    QTest::newRow("pgd") << "doubleSpinBox_pgdThreshold" << "pgdThresholdChanged";
    QTest::newRow("pgd hysteresis") << "doubleSpinBox_pgdHysteresis" << "pgdhysteresisChanged";
    QTest::newRow("fault timeout") << "doubleSpinBox_faultTimeoutPeriod" << "faultRetryDelayChanged";
    QTest::newRow("fault behaviour") << "comboBox_faultBehavior" << "faultBehaviorChanged(1)";
}

// The design page's inputs go to the page in both modes; each change is heard once.
void TestCommonPage::designInputsReachThePage()
{
    QFETCH(QString, widget);
    QFETCH(QString, call);
    RecordingCommonPage *p = commonPage(false);
    p->calls.clear();
    if (auto *spin = p->designPage->findChild<QDoubleSpinBox *>(widget)) {
        // Goes to the minimum, or to the maximum when it already stands there. Setting an
        // unchanged value emits no signal, so the target must differ from the present value.
        spin->setValue(spin->value() == spin->minimum() ? spin->maximum() : spin->minimum());
    } else {
        auto *combo = p->designPage->findChild<QComboBox *>(widget);
        QVERIFY2(combo, qPrintable(widget));
        // The box may have no choices without a device; two are needed so that moving from index 0
        // to 1 is a real change.
        if (combo->count() < 2)
            combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
        combo->setCurrentIndex(0);
        // Filling the box and selecting index 0 can already call the slot, so those calls are
        // dropped before the change that counts.
        p->calls.clear();
        combo->setCurrentIndex(1);
    }
    // Compares the whole list, so a slot called twice or another slot called along with it fails
    // as well.
    QCOMPARE(p->calls, QStringList{call});
}

// The averaged, immediate, and aux and peak boxes drive the telemetry button. The black box
// readings and the latched diagnostic word belong to the status button, although their names sound
// like telemetry. One checked box of its group is enough to enable a button.
void TestCommonPage::registerPageUpdateButtonsFollowTheirBoxes_data()
{
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<bool>("telemetryButton");
    QTest::addColumn<bool>("statusButton");
    QTest::newRow("none") << QStringList() << false << false;
    QTest::newRow("averaged only") << QStringList{"groupBox_registerPage_averagedTelemetry"} << true << false;
    QTest::newRow("aux and peak only") << QStringList{"groupBox_registerPage_immediateTelemetry_2"} << true
                                       << false;
    QTest::newRow("black box only") << QStringList{"groupBox_registerPage_immediateBlackBox"} << false << true;
    QTest::newRow("latched diagnostic only")
        << QStringList{"groupBox_registerPage_diagnosticWord_BBread"} << false << true;
    QTest::newRow("immediate and CML") << QStringList{"groupBox_registerPage_immediateTelemetry",
                                                      "groupBox_registerPage_statusCML"}
                                       << true << true;
}

void TestCommonPage::registerPageUpdateButtonsFollowTheirBoxes()
{
    QFETCH(QStringList, checked);
    QFETCH(bool, telemetryButton);
    QFETCH(bool, statusButton);
    RecordingCommonPage *p = commonPage(true);
    QGroupBox *const boxes[] = {p->groupBox_registerPage_averagedTelemetry,
                                p->groupBox_registerPage_immediateTelemetry,
                                p->groupBox_registerPage_immediateTelemetry_2,
                                p->groupBox_registerPage_immediateBlackBox,
                                p->groupBox_registerPage_statusWord,
                                p->groupBox_registerPage_statusInput,
                                p->groupBox_registerPage_statusCML,
                                p->groupBox_registerPage_diagnosticWord,
                                p->groupBox_registerPage_diagnosticWord_BBread};
    // From all checked, so that every box that ends unchecked has been toggled by the user.
    for (QGroupBox *box : boxes)
        box->setChecked(true);
    // Both buttons are put in the opposite of the expected state, so the check passes only if
    // unchecking boxes really recomputed them. A box that stays checked sends no signal, so the
    // result has to come from the toggles of the others.
    p->pushButton_registerPage_updateTelemetry->setEnabled(!telemetryButton);
    p->pushButton_registerPage_updateStatusRegisters->setEnabled(!statusButton);
    for (QGroupBox *box : boxes)
        box->setChecked(checked.contains(box->objectName()));
    QCOMPARE(p->pushButton_registerPage_updateTelemetry->isEnabled(), telemetryButton);
    QCOMPARE(p->pushButton_registerPage_updateStatusRegisters->isEnabled(), statusButton);
}

void TestCommonPage::averagingSettingIsSharedWithTheDock()
{
    RecordingCommonPage *p = commonPage(true);
    QComboBox *registerPage = p->groupBox_registerPage_averagedTelemetry->comboBox_SAMPLES_FOR_AVERAGE;
    QComboBox *dock = p->deviceConfigDock->comboBox_numOfSamples;
    // Index 3 is used below, so the list must reach that far.
    QVERIFY(registerPage->count() > 3);
    QCOMPARE(dock->count(), registerPage->count());
    // The two list the counts in opposite orders: they share the count, not the position.
    QCOMPARE(registerPage->currentText(), dock->currentText());
    registerPage->setCurrentIndex(3);
    QCOMPARE(registerPage->currentText(), QStringLiteral("512"));
    QCOMPARE(dock->currentText(), QStringLiteral("512"));
    // With reversed lists, one index is count - 1 minus the other. Position 3 here matching 9 in
    // the dock means 13 entries, and dock index 1 then lands on 11, which is the count - 2 checked
    // below.
    QCOMPARE(dock->currentIndex(), 9);
    dock->setCurrentIndex(1);
    QCOMPARE(registerPage->currentText(), QStringLiteral("2"));
    QCOMPARE(registerPage->currentIndex(), registerPage->count() - 2);
}

void TestCommonPage::dockLimitsAndResetButtonReachThePage()
{
    RecordingCommonPage *p = commonPage(true);
    DockWidgetDeviceConfig *dock = p->deviceConfigDock;
    p->calls.clear();
    dock->groupBox_inputOverPowerWarning->horizontalSlider->setValue(17);
    dock->groupBox_inputOverPowerWarning->doubleSpinBox->setValue(1.5);
    // The current-limit choice is the chip page's: its one handler writes DEVICE_SETUP first.
    if (dock->comboBox_currentLimitThreshold_deviceConfig->count() < 2)
        dock->comboBox_currentLimitThreshold_deviceConfig->addItems({QStringLiteral("a"), QStringLiteral("b")});
    dock->comboBox_currentLimitThreshold_deviceConfig->setCurrentIndex(1);
    // The full comparison also shows that the current-limit change recorded no call on this page.
    QCOMPARE(p->calls, (QStringList{"inputPowerSliderChanged(17)", "inputPowerChanged(1.5)"}));

    // The reset button: every box back to its default quietly, the masks written once, and
    // nothing left to reset.
    p->faultMaskDefaults.insert(dock->comboBox_maskPowerGood, 1);
    // Defaults are stored as a map from box to index. Two boxes with different defaults, 1 and 0,
    // tell a real lookup from a reset of everything to 0.
    p->faultMaskDefaults.insert(dock->comboBox_maskCircuitBreakerFault, 0);
    dock->comboBox_maskPowerGood->setCurrentIndex(0);
    dock->comboBox_maskCircuitBreakerFault->setCurrentIndex(3);
    dock->comboBox_maskCircuitBreakerFault->setEnabled(false);
    // The form builds the dock disabled until the device's set-up enables it, and the masks
    // are editable only while the Fault Masking box is on.
    dock->setEnabled(true);
    if (dock->groupBox_faultMasking->isCheckable())
        dock->groupBox_faultMasking->setChecked(true);
    // A click on a disabled button is ignored. The following check looks at the effective state,
    // which also needs the parents of the button to be enabled.
    dock->pushButton_faultMasking->setEnabled(true);
    QVERIFY(dock->pushButton_faultMasking->isEnabled());
    // Clears the calls caused by the set-up above, so that what remains is the work of the click.
    p->calls.clear();
    dock->pushButton_faultMasking->click();
    // Two boxes changed but one write is recorded: the boxes must be reset with their signals held
    // back, followed by a single explicit write.
    QCOMPARE(p->calls, QStringList{"set_masking_ToBoard"});
    QCOMPARE(dock->comboBox_maskPowerGood->currentIndex(), 1);
    QCOMPARE(dock->comboBox_maskCircuitBreakerFault->currentIndex(), 0);
    QVERIFY(dock->comboBox_maskCircuitBreakerFault->isEnabled());
    QVERIFY(!dock->pushButton_faultMasking->isEnabled());
}

void TestCommonPage::energyLoggingShowsItsWidgets()
{
    RecordingCommonPage *p = commonPage(false);
    DockWidgetDeviceConfig *dock = p->deviceConfigDock;
    QWidget *const widgets[] = {p->checkBox_ein, p->checkBox_einLogging, p->pushButton_registerPage_viewEIN,
                                dock->doubleSpinBox_einEoutSampleRate, dock->label_einEoutSampleRate,
                                dock->groupBox_EIN, p->groupBox_registerPage_EIN};
    for (QWidget *widget : widgets)
        widget->setVisible(false);
    p->enableEinEoutLogging();
    // Asks isHidden and not isVisible: a widget on a page that is not in front is never visible,
    // but it counts as hidden only while it was hidden itself.
    for (QWidget *widget : widgets)
        QVERIFY2(!widget->isHidden(), qPrintable(widget->objectName()));
}

// The file dialog, the whole file applied, the sense resistor applied last, and files that
// are not this page's.
void TestCommonPage::loadStateFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    RecordingCommonPage *p = commonPage(false);
    // The load finds its widgets by element name through this map. The test enters two, which are
    // enough to show the order in which values are applied.
    p->doubleSpinBoxMap.insert(QStringLiteral("doubleSpinBox_actualRs"), p->doubleSpinBox_actualRs);
    p->doubleSpinBoxMap.insert(QStringLiteral("doubleSpinBox_inputVoltage"), p->doubleSpinBox_inputVoltage);
    // A design chain as the chip pages have one: a new input voltage recomputes the resistor.
    connect(p->doubleSpinBox_inputVoltage, QOverload<double>::of(&QDoubleSpinBox::valueChanged), p,
            [p] { p->doubleSpinBox_actualRs->setValue(99.0); });

    // Writes a two-element state file. The root name tells which chip the state belongs to. A
    // QVERIFY that fails inside the lambda leaves just the lambda, though the test is still marked
    // as failed.
    auto writeState = [&](const QString &name, const QString &root, double rs, double vin) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
        // Element order as the writer sorts it: the resistor comes before the input voltage.
        file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<%1 version=\"1.0\">\n"
                                  "    <doubleSpinBox_actualRs>%2</doubleSpinBox_actualRs>\n"
                                  "    <doubleSpinBox_inputVoltage>%3</doubleSpinBox_inputVoltage>\n</%1>\n")
                       .arg(root)
                       .arg(rs)
                       .arg(vin)
                       .toUtf8());
    };
    // The page under test is the QP7310, so the first file is its own and the second is another
    // chip's.
    writeState(QStringLiteral("mine.xml"), QStringLiteral("QP7310_GUI"), 4.7, 24.0);
    writeState(QStringLiteral("other.xml"), QStringLiteral("QP7140_GUI"), 8.2, 5.0);

    // Read anew at each file dialog, which is why the test can steer later loads by assigning to
    // it. Empty means cancel. It is declared before the answerer and so outlives it.
    QString chosen;
    QStringList captions;
    QStringList filters;
    ModalAnswerer answerer;
    answerer.answerFileDialogs(chosen, [&](QFileDialog *d) {
        captions << d->windowTitle();
        filters << d->nameFilters();
    });

    // The voltage goes first, because the connection above sets the resistor to 99 when the
    // voltage changes; 1.0 then overrides that.
    p->doubleSpinBox_inputVoltage->setValue(12.0);
    p->doubleSpinBox_actualRs->setValue(1.0);

    // Cancelled: nothing changes.
    p->loadStateFile();
    QCOMPARE(captions, QStringList{"Load state"});
    QVERIFY(filters.contains(QStringLiteral("*.xml")));
    QVERIFY(p->stateFilePath.isEmpty());
    QCOMPARE(p->doubleSpinBox_actualRs->value(), 1.0);

    // This page's file, twice: the same values, and the resistor is the file's although the
    // input voltage's chain ran after it.
    for (int pass = 0; pass < 2; ++pass) {
        chosen = dir.filePath(QStringLiteral("mine.xml"));
        p->loadStateFile();
        QCOMPARE(p->stateFilePath, chosen);
        QCOMPARE(p->doubleSpinBox_inputVoltage->value(), 24.0);
        // In the first pass the file gives 4.7, the voltage moves from 12 to 24 and its connection
        // sets 99, and applying the resistor again brings 4.7 back. In the second pass the voltage
        // is already 24, so no signal is sent and the value simply stays.
        QCOMPARE(p->doubleSpinBox_actualRs->value(), 4.7);
    }

    // Another chip's file: nothing applied, the event log says why, and the page's file stays
    // the last one loaded.
    const QString mine = dir.filePath(QStringLiteral("mine.xml"));
    // The length of the old text marks where new entries begin.
    const QString logBefore = eventLog();
    chosen = dir.filePath(QStringLiteral("other.xml"));
    p->loadStateFile();
    QCOMPARE(p->stateFilePath, mine);
    QCOMPARE(p->doubleSpinBox_inputVoltage->value(), 24.0);
    QCOMPARE(p->doubleSpinBox_actualRs->value(), 4.7);
    // The message names both chips by the root element without its _GUI ending.
    QCOMPARE(eventLog().mid(logBefore.size()).trimmed(),
             "! State file " + chosen + " not loaded: it holds the state of QP7140, not of QP7310.");

    // Not a state file at all: nothing applied, not even the resistor's second pass.
    chosen = dir.filePath(QStringLiteral("notes.xml"));
    {
        QFile notes(chosen);
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("doubleSpinBox_actualRs 1.5\n");
    }
    QString logAt = eventLog();
    p->loadStateFile();
    QCOMPARE(p->stateFilePath, mine);
    QCOMPARE(p->doubleSpinBox_inputVoltage->value(), 24.0);
    QCOMPARE(p->doubleSpinBox_actualRs->value(), 4.7);
    QVERIFY2(eventLog().mid(logAt.size()).trimmed().startsWith("! State file " + chosen +
                                                               " not loaded: it is no state file ("),
             qPrintable(eventLog().mid(logAt.size())));

    // Broken after its first element: nothing of it is applied, the file is not taken, and the
    // user is told in a box as well.
    chosen = dir.filePath(QStringLiteral("cut.xml"));
    {
        QFile cut(chosen);
        QVERIFY(cut.open(QIODevice::WriteOnly));
        // The text breaks off inside the second tag, after a complete resistor element of 5.6. If
        // values were applied while reading, the resistor would change, so the file has to be
        // parsed to its end first.
        cut.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QP7310_GUI version=\"1.0\">\n"
                  "    <doubleSpinBox_actualRs>5.6</doubleSpinBox_actualRs>\n    <doubleSpinBox_inputV");
    }
    logAt = eventLog();
    // The answerer records file dialogs along with message boxes, so the count is taken relative
    // to this point.
    const int boxesBefore = answerer.texts.size();
    p->loadStateFile();
    QCOMPARE(p->stateFilePath, mine);
    QCOMPARE(p->doubleSpinBox_actualRs->value(), 4.7);
    const QString told = eventLog().mid(logAt.size()).trimmed();
    QVERIFY2(told.startsWith("! State file " + chosen + " not loaded: it is broken at line "), qPrintable(told));
    QVERIFY2(told.endsWith("; nothing was applied."), qPrintable(told));
    QTRY_COMPARE(answerer.texts.size(), boxesBefore + 2);  // the file dialog, then the box
    QCOMPARE(answerer.titles.last(), QStringLiteral("Warning"));
    // The box and the log carry the same sentence; the log puts "! " in front.
    QCOMPARE("! " + answerer.texts.last(), told);

    // Save goes to the page's own file: the refused ones keep their content.
    const QByteArray otherContent = [&] {
        QFile f(dir.filePath(QStringLiteral("other.xml")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // Writes to stateFilePath, which still names mine.xml because none of the refused files
    // replaced it.
    p->saveStateToFile();
    QFile other(dir.filePath(QStringLiteral("other.xml")));
    QVERIFY(other.open(QIODevice::ReadOnly));
    QCOMPARE(other.readAll(), otherContent);
    QFile saved(mine);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Shows that the save wrote the value now in the box and not the 5.6 of the broken file.
    QVERIFY(saved.readAll().contains("<doubleSpinBox_actualRs>4.7</doubleSpinBox_actualRs>"));
}

// A state file that cannot be written is reported in a message box, not passed over.
void TestCommonPage::unwritableStateFileIsReported()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    RecordingCommonPage *p = commonPage(false);
    p->doubleSpinBoxMap.insert(QStringLiteral("doubleSpinBox_inputVoltage"), p->doubleSpinBox_inputVoltage);
    // A folder where the file should be.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken.xml")));
    // Opening a folder for writing fails whatever rights the user has, which makes this a more
    // dependable failure than a write-protected file.
    p->stateFilePath = dir.filePath(QStringLiteral("taken.xml"));
    ModalAnswerer answerer;
    StderrCapture quiet;
    p->saveStateToFile();
    // Gives the answerer time to deal with a box that is shown through the event loop.
    QTest::qWait(20);
    QCOMPARE(answerer.titles, QStringList{"Save state"});
    // The text must go on after the colon with a reason, which depends on the platform and is not
    // compared.
    QVERIFY2(answerer.texts.value(0).startsWith("The state could not be saved to " + p->stateFilePath + ": "),
             qPrintable(answerer.texts.value(0)));
}

// The editor is the chip page's to build; without one the wiring leaves it out and the sense
// resistor is still shared between the design page and the dock.
void TestCommonPage::pageWithoutCoefficientEditor()
{
    RecordingCommonPage *p = commonPage(false);
    // Deleting the editor also removes its connections. The pointer is set to null because the
    // wiring below decides by it whether there is an editor.
    delete p->coefficientEditor;
    p->coefficientEditor = nullptr;
    // A second wiring on the same page, now without the editor.
    p->connectDockSignals();
    p->connectDesignInputSignals();
    p->calls.clear();
    p->deviceConfigDock->doubleSpinBox_actualRs_2->setValue(33.3);
    QCOMPARE(p->doubleSpinBox_actualRs->value(), 33.3);
    // Connections add up: the first wiring is still in place, so one change now reaches the slot
    // twice.
    QCOMPARE(p->calls.count(QStringLiteral("rsChanged")), 2);  // wired twice now
    w->actionCoefficients->setEnabled(true);
    w->actionCoefficients->trigger();
    // The trigger must have been harmless without an editor, with no box left waiting.
    QVERIFY(!QApplication::activeModalWidget());
}

// ---- Fault and gate masks ----------------------------------------------------------------

void TestCommonPage::masksWrittenFromTheComboBoxes_data()
{
    QTest::addColumn<QStringList>("settings");  // "comboBox_mask...=index"
    QTest::addColumn<int>("alertMask");
    QTest::addColumn<int>("gateMask");
    QTest::addColumn<QStringList>("redLabels");
    QTest::addColumn<bool>("resetOffered");

    // The default state: Power Good at index 1 gives alert bit 0x0800 and all else is off. It is
    // the one row in which no reset is offered.
    QTest::newRow("defaults") << QStringList{"comboBox_maskPowerGood=1"} << 0x0800 << 0x00 << QStringList()
                              << false;
    // Index 2 is gate without alert, so bit 0x20 appears in the gate mask alone. Power Good is not
    // named and falls to 0, which leaves the alert mask at 0x0000.
    QTest::newRow("gate on input under-voltage")
        << QStringList{"comboBox_maskInputUnderVoltageFault=2"} << 0x0000 << 0x20
        << QStringList{"label_maskInputUnderVoltageFault"} << true;
    // Index 3 sets the fault's bit in both registers: 0x0001 with Power Good's 0x0800 gives
    // 0x0801, and the gate mask gets 0x01.
    QTest::newRow("circuit breaker alert and gate, power good alert")
        << QStringList{"comboBox_maskCircuitBreakerFault=3", "comboBox_maskPowerGood=1"} << 0x0801 << 0x01
        << QStringList{"label_maskCircuitBreakerFault"} << true;
    QStringList allAlert;
    for (const char *name :
         {"comboBox_maskCircuitBreakerFault", "comboBox_maskCommunicationFault", "comboBox_maskOverTemperatureFault",
          "comboBox_maskInputPowerFault", "comboBox_maskInputOverVoltageFault",
          "comboBox_maskInputUnderVoltageFault", "comboBox_maskFETfailFault", "comboBox_maskOverPowerLimitWarn",
          "comboBox_maskOverTemperatureWarn", "comboBox_maskPowerGood", "comboBox_maskInputOverVoltageWarn",
          "comboBox_maskInputUnderVoltageWarn", "comboBox_maskInputCurrentLimitWarn",
          "comboBox_maskOutputUnderVoltageWarn", "comboBox_maskAuxUnderVoltageWarn",
          "comboBox_maskAuxOverVoltageWarn"})
        allAlert << QString::fromLatin1(name) + "=1";
    // All 16 boxes are set, but 0xFD7F has 14 bits: two boxes have no bit of their own in the
    // register, the aux under-voltage warning among them.
    QTest::newRow("every box alert") << allAlert << 0xFD7F << 0x00 << QStringList() << true;
    QTest::newRow("every fault gated")
        << QStringList{"comboBox_maskCircuitBreakerFault=2", "comboBox_maskOverTemperatureFault=2",
                       "comboBox_maskInputPowerFault=2", "comboBox_maskInputOverVoltageFault=2",
                       "comboBox_maskInputUnderVoltageFault=2", "comboBox_maskPowerGood=1"}
        << 0x0800 << 0x3D
        << QStringList{"label_maskCircuitBreakerFault", "label_maskOverTemperatureFault",
                       "label_maskInputCurrentAndPowerFault", "label_maskInputOverVoltageFault",
                       "label_maskInputUnderVoltageFault"}
        << true;
    // 0x0008 for the power fault, 0x0004 for over-temperature and 0x0800 for Power Good add up to
    // 0x080C. Just the first is gated, so the gate mask is 0x08 and a single label is red.
    QTest::newRow("FET power alert and gate, over-temperature alert")
        << QStringList{"comboBox_maskInputPowerFault=3", "comboBox_maskOverTemperatureFault=1",
                       "comboBox_maskPowerGood=1"}
        << 0x080C << 0x08 << QStringList{"label_maskInputCurrentAndPowerFault"} << true;
}

void TestCommonPage::masksWrittenFromTheComboBoxes()
{
    QFETCH(QStringList, settings);
    QFETCH(int, alertMask);
    QFETCH(int, gateMask);
    QFETCH(QStringList, redLabels);
    QFETCH(bool, resetOffered);
    RecordingHotSwapPage *p = placedHotSwapMasksRead();
    QVERIFY(p);
    DockWidgetDeviceConfig *dock = p->deviceConfigDock;
    // Values the write must replace.
    sim.command("SET 0x40 0xD8 0x0280");
    // These start values are the exact complements of the widest masks in the table: 0x0280 of
    // 0xFD7F, and 0xC2 of 0x3D. They set the bits no box stands for, so a write that merged with
    // the old contents instead of replacing them would be seen.
    sim.command("SET 0x40 0xD7 0xC2");

    QMap<QString, int> indexes;
    // Splits "name=index" at the equals sign: the part before is the box, the part after its
    // index.
    for (const QString &s : settings)
        indexes.insert(s.section('=', 0, 0), s.section('=', 1).toInt());
    setMaskCombos(indexes);
    // Every label starts red: the ones not gated must come back to the normal look.
    for (const char *name : fourItemLabels)
        setTextColorRed(dock->findChild<QLabel *>(name));
    // Starts in the opposite of the expected state, so the write has to update the button.
    dock->pushButton_faultMasking->setEnabled(!resetOffered);

    p->set_masking_ToBoard();
    QCOMPARE(registerValue(0x40, AlertMask), alertMask);
    QCOMPARE(registerValue(0x40, GateMask), gateMask);
    // The FET fail label has no gate choice and is not turned red above, so it serves as the
    // normal look. The next check makes sure that this look is not red itself, which would make
    // the comparisons meaningless.
    const QColor normal = textColour(dock->label_maskFETfailFault);
    QVERIFY(normal != QColor(255, 0, 0));
    for (const char *name : fourItemLabels) {
        const QColor expected = redLabels.contains(name) ? QColor(255, 0, 0) : normal;
        QVERIFY2(textColour(dock->findChild<QLabel *>(name)) == expected, name);
    }
    QCOMPARE(dock->pushButton_faultMasking->isEnabled(), resetOffered);
}

// The wiring: a user's change of any mask box, even one without a register bit, writes both
// registers again from all boxes.
void TestCommonPage::anyMaskComboChangeRewritesBothRegisters()
{
    RecordingHotSwapPage *p = placedHotSwapMasksRead();
    QVERIFY(p);
    DockWidgetDeviceConfig *dock = p->deviceConfigDock;
    setMaskCombos({{"comboBox_maskOverTemperatureFault", 3}, {"comboBox_maskPowerGood", 1}});
    // Sets the starting point explicitly, since setMaskCombos sends no signals: over-temperature
    // at 3 gives 0x0004 and gate 0x04, Power Good adds 0x0800.
    p->set_masking_ToBoard();
    QCOMPARE(registerValue(0x40, AlertMask), 0x0804);
    QCOMPARE(registerValue(0x40, GateMask), 0x04);

    sim.clearLog();
    dock->comboBox_maskAuxUnderVoltageWarn->setCurrentIndex(1);
    // Checked straight after the change, with no waiting, so the write has to happen within the
    // signal. Both registers are written although neither value changes.
    QCOMPARE(writtenCommands(sim.transactions()), (QList<int>{AlertMask, GateMask}));
    QCOMPARE(registerValue(0x40, AlertMask), 0x0804);
    QCOMPARE(registerValue(0x40, GateMask), 0x04);

    sim.clearLog();
    dock->comboBox_maskInputOverVoltageWarn->setCurrentIndex(1);
    QCOMPARE(writtenCommands(sim.transactions()), (QList<int>{AlertMask, GateMask}));
    // This box does have a bit, 0x1000, which joins the earlier 0x0804.
    QCOMPARE(registerValue(0x40, AlertMask), 0x1804);
}

void TestCommonPage::masksReadBackWithoutWriting()
{
    RecordingHotSwapPage *p = placedHotSwap();
    QVERIFY(p);
    DockWidgetDeviceConfig *dock = p->deviceConfigDock;
    setMaskCombos({{"comboBox_maskPowerGood", 1}, {"comboBox_maskInputUnderVoltageFault", 2}});
    p->set_masking_ToBoard();

    sim.command("SET 0x40 0xD8 0x8004");
    // Bit 0x0004 is now set in both registers, so over-temperature must read as alert and gate.
    // Bit 0x8000 stands for the output under-voltage warning. The bits of the other boxes are
    // clear.
    sim.command("SET 0x40 0xD7 0x04");
    sim.clearLog();
    p->readMaskingFromBoard();
    // Filling the boxes from the device must not set off their change signals, or reading would
    // write the masks back.
    QCOMPARE(writtenCommands(sim.transactions()), QList<int>());
    QCOMPARE(dock->comboBox_maskOverTemperatureFault->currentText(), QStringLiteral("Alert and Gate"));
    QCOMPARE(dock->comboBox_maskOutputUnderVoltageWarn->currentText(), QStringLiteral("Alert Mask"));
    QCOMPARE(dock->comboBox_maskInputUnderVoltageFault->currentIndex(), 0);
    QCOMPARE(dock->comboBox_maskPowerGood->currentIndex(), 0);
    QCOMPARE(textColour(dock->label_maskOverTemperatureFault), QColor(255, 0, 0));
    // The under-voltage label must have its normal look, since its gate bit is clear.
    QCOMPARE(textColour(dock->label_maskInputUnderVoltageFault), textColour(dock->label_maskFETfailFault));
    // Power Good is off its default.
    QVERIFY(dock->pushButton_faultMasking->isEnabled());

    // The device at the defaults: nothing to reset.
    sim.command("SET 0x40 0xD8 0x0800");
    sim.command("SET 0x40 0xD7 0x00");
    p->readMaskingFromBoard();
    QCOMPARE(dock->comboBox_maskPowerGood->currentIndex(), 1);
    QCOMPARE(dock->comboBox_maskOverTemperatureFault->currentIndex(), 0);
    QVERIFY(!dock->pushButton_faultMasking->isEnabled());
    // The label that was red a moment ago has to be put back by the read as well.
    QCOMPARE(textColour(dock->label_maskOverTemperatureFault), textColour(dock->label_maskFETfailFault));
}

// A register the device did not answer is no setting: the boxes that depend on it keep theirs.
void TestCommonPage::failedMaskReadLeavesTheComboBoxes()
{
    RecordingHotSwapPage *p = placedHotSwap();
    QVERIFY(p);
    DockWidgetDeviceConfig *dock = p->deviceConfigDock;
    // The combos have shown the chip's choices once (a combo never read shows none).
    p->readMaskingFromBoard();
    // Non-zero choices in the boxes against zero in both registers: if a failed read were taken as
    // a value, the boxes would drop to 0.
    setMaskCombos({{"comboBox_maskPowerGood", 1}, {"comboBox_maskCircuitBreakerFault", 3},
                   {"comboBox_maskFETfailFault", 1}});
    sim.command("SET 0x40 0xD8 0x0000");
    sim.command("SET 0x40 0xD7 0x00");

    sim.inject("nack_cmd addr=0x40 cmd=0xD8 count=-1");
    sim.clearLog();
    p->readMaskingFromBoard();
    QCOMPARE(writtenCommands(sim.transactions()), QList<int>());
    QCOMPARE(dock->comboBox_maskPowerGood->currentIndex(), 1);
    QCOMPARE(dock->comboBox_maskFETfailFault->currentIndex(), 1);
    // The gate register did answer here, but one of the two is not enough to tell the four choices
    // apart, so the box keeps 3.
    QCOMPARE(dock->comboBox_maskCircuitBreakerFault->currentIndex(), 3);
    // Lifts the refusal of 0xD8, so that the second half fails on 0xD7 alone.
    sim.command("CLEAR");

    sim.inject("nack_cmd addr=0x40 cmd=0xD7 count=-1");
    p->readMaskingFromBoard();
    // The alert-only boxes take the device's word; the four-item ones need both registers.
    QCOMPARE(dock->comboBox_maskPowerGood->currentIndex(), 0);
    QCOMPARE(dock->comboBox_maskFETfailFault->currentIndex(), 0);
    QCOMPARE(dock->comboBox_maskCircuitBreakerFault->currentIndex(), 3);
    sim.command("CLEAR");
}

void TestCommonPage::gateMaskingCaution_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("staysChecked");
    QTest::newRow("Cancel") << "Cancel" << false;
    QTest::newRow("OK") << "OK" << true;
}

void TestCommonPage::gateMaskingCaution()
{
    QFETCH(QString, answer);
    QFETCH(bool, staysChecked);
    RecordingHotSwapPage *p = placedHotSwap();
    QVERIFY(p);
    QGroupBox *box = p->deviceConfigDock->groupBox_faultMasking;
    {
        // Checks the box without its signal, so the caution does not already appear here and is
        // raised once by the direct call below.
        const QSignalBlocker quiet(box);
        box->setChecked(true);
    }
    sim.clearLog();
    ModalAnswerer answerer(answer);
    // The caution is modal: by the time the call returns it has been answered, and the box already
    // shows the outcome.
    p->faultMaskingToggled(true);
    QCOMPARE(answerer.titles, QStringList{"Warning"});
    QCOMPARE(answerer.texts, QStringList{"Caution: Enabling gate masking may result in pass FET damage during "
                                         "fault conditions. Gate masking should only be used during system "
                                         "debugging."});
    QCOMPARE(box->isChecked(), staysChecked);
    // Allowing gate masking changes no mask by itself, whichever answer is given.
    QCOMPARE(writtenCommands(sim.transactions()), QList<int>());

    // Unchecking asks nothing.
    p->faultMaskingToggled(false);
    // Still one title, so the second call raised no box.
    QCOMPARE(answerer.titles.size(), 1);
}

void TestCommonPage::resetToDefaultWritesOnce()
{
    RecordingHotSwapPage *p = placedHotSwap();
    QVERIFY(p);
    DockWidgetDeviceConfig *dock = p->deviceConfigDock;
    // Two boxes away from their defaults, one of them disabled next, so that the reset has both a
    // value and an enabled state to restore.
    setMaskCombos({{"comboBox_maskInputOverVoltageFault", 3}, {"comboBox_maskAuxOverVoltageWarn", 1}});
    dock->comboBox_maskInputOverVoltageFault->setEnabled(false);
    p->set_masking_ToBoard();
    QVERIFY(dock->pushButton_faultMasking->isEnabled());

    sim.clearLog();
    p->setFaultMaskingToDefault();
    // One pair of writes although several boxes change, unlike switching masking off, which writes
    // at each change.
    QCOMPARE(writtenCommands(sim.transactions()), (QList<int>{AlertMask, GateMask}));
    QCOMPARE(registerValue(0x40, AlertMask), 0x0800);
    QCOMPARE(registerValue(0x40, GateMask), 0x00);
    // Walks the page's own table of defaults, so a box added there is covered without touching the
    // test.
    for (auto it = p->faultMaskDefaults.constBegin(); it != p->faultMaskDefaults.constEnd(); ++it) {
        QCOMPARE(it.key()->currentIndex(), it.value());
        QVERIFY(it.key()->isEnabled());
    }
    QCOMPARE(textColour(dock->label_maskInputOverVoltageFault), textColour(dock->label_maskFETfailFault));
    QVERIFY(!dock->pushButton_faultMasking->isEnabled());
}

void TestCommonPage::maskingEnabledAndDisabled()
{
    RecordingHotSwapPage *p = placedHotSwapMasksRead();
    QVERIFY(p);
    DockWidgetDeviceConfig *dock = p->deviceConfigDock;
    // Both boxes are off their defaults, 2 instead of 0 and 0 instead of 1, so switching off has
    // to change two boxes.
    setMaskCombos({{"comboBox_maskCircuitBreakerFault", 2}, {"comboBox_maskPowerGood", 0}});
    p->set_masking_ToBoard();

    // Off: every box back to its default, each change written as it happens, all disabled.
    sim.clearLog();
    p->setFaultMaskingEnabled(0, true);
    // Two changed boxes write separately, hence at least two alert writes. The number is a lower
    // bound; the registers below show that the last write holds the defaults.
    QVERIFY(writtenCommands(sim.transactions()).count(AlertMask) >= 2);
    QCOMPARE(registerValue(0x40, AlertMask), 0x0800);
    QCOMPARE(registerValue(0x40, GateMask), 0x00);
    for (auto it = p->faultMaskDefaults.constBegin(); it != p->faultMaskDefaults.constEnd(); ++it) {
        QCOMPARE(it.key()->currentIndex(), it.value());
        QVERIFY(!it.key()->isEnabled());
    }

    // On without the caution, then with it.
    {
        ModalAnswerer answerer;
        p->setFaultMaskingEnabled(1, false);
        // Waits a little so that a box shown late would still be caught by the answerer before its
        // list is checked.
        QTest::qWait(30);
        QCOMPARE(answerer.titles, QStringList());
    }
    for (QComboBox *combo : p->faultMaskDefaults.keys())
        QVERIFY(combo->isEnabled());
    // Disabled again, so that the second switching-on has to enable them itself.
    for (QComboBox *combo : p->faultMaskDefaults.keys())
        combo->setEnabled(false);
    sim.clearLog();
    ModalAnswerer answerer;
    p->setFaultMaskingEnabled(1, true);
    QCOMPARE(answerer.titles, QStringList{"Warning"});
    // This caution is worded like the one in faultMaskingToggled but spaced differently, with a
    // run of blanks inside and two at the end; the comparison is literal.
    QCOMPARE(answerer.texts, QStringList{"Caution: Enabling gate masking may result in pass FET damage during "
                                         "fault conditions.               Gate masking should only be used "
                                         "during system debugging.  "});
    for (QComboBox *combo : p->faultMaskDefaults.keys())
        QVERIFY(combo->isEnabled());
    QCOMPARE(writtenCommands(sim.transactions()), QList<int>());
    Q_UNUSED(dock);
}

// The type is the index of a four-item box. Its low bit is the alert flag and its second bit the
// gate flag, so 3 gives 1 and 1. The look follows the gate flag alone. For an index outside 0 to 3
// nothing may be touched.
void TestCommonPage::maskIndicator_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("alert");
    QTest::addColumn<int>("gate");
    QTest::addColumn<int>("look");  // 0 the reference's, 1 red, 2 untouched
    QTest::newRow("no masking") << 0 << 0 << 0 << 0;
    QTest::newRow("alert mask") << 1 << 1 << 0 << 0;
    QTest::newRow("gate mask") << 2 << 0 << 1 << 1;
    QTest::newRow("alert and gate") << 3 << 1 << 1 << 1;
    QTest::newRow("beyond the items") << 4 << -7 << -7 << 2;
    QTest::newRow("no item") << -1 << -7 << -7 << 2;
}

void TestCommonPage::maskIndicator()
{
    QFETCH(int, type);
    QFETCH(int, alert);
    QFETCH(int, gate);
    QFETCH(int, look);
    RecordingCommonPage *p = commonPage(false);
    QLabel label;
    QLabel reference;
    setTextColorBlack(&reference);
    // Starts in a colour that is neither the reference's nor red.
    setTextColorOrange(&label);
    const QColor orange = textColour(&label);
    // A value the method does not produce, so flags left alone can be told from flags set to 0.
    int alertFlag = -7;
    int gateFlag = -7;
    p->setMaskIndicator(type, &alertFlag, &gateFlag, &label, &reference);
    QCOMPARE(alertFlag, alert);
    QCOMPARE(gateFlag, gate);
    // Indexed by the look column: the reference's colour, red, or the orange the label started
    // with.
    const QColor expected[] = {textColour(&reference), QColor(255, 0, 0), orange};
    QCOMPARE(textColour(&label), expected[look]);
    // Red in every colour group, so a disabled label still shows it.
    if (look == 1)
        QCOMPARE(label.palette().color(QPalette::Disabled, QPalette::WindowText), QColor(255, 0, 0));
}

// Creates the application object that widgets need and runs the private slots. The generated file
// is included after it because the class with Q_OBJECT is declared in a source file and not in a
// header.
QTEST_MAIN(TestCommonPage)
#include "tst_common_page.moc"
