// The adapter scan and the device tree against the chip simulator on virtual port 0:
// what the scan finds and what it sends, the tree, placing, the placed device's
// commands, refusals, unplacing and the design-tool selector.
#include "HostAdapterScan.h"
#include "MainWindow.h"
#include "MainWindowSupport.h"
#include "PlainDevicePage.h"
#include "ShellTreeSupport.h"
#include "ModalAnswerer.h"
#include "sim_launcher.h"

#include <PMBusLib.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <iostream>
#include <set>
#include <sstream>

namespace {

using windowtest::closeWindow;
using windowtest::openSlots;

// A small board: the lowest address scanned, two pages' chips and one chip that names
// itself byte-reversed, which no page class knows.
const char *const Board = "QP7310@0x0D,QP7320@0x12,QP7140@0x40:rev,QP7250@0x50:rev";

// Collects what goes to std::cout while the object lives by swapping the stream's buffer. Captures
// may nest as long as they end in reverse order, which block scope gives; text that bypasses
// std::cout is not caught.
class StdoutCapture
{
public:
    // rdbuf(new) installs the new buffer and returns the previous one, which is kept for the
    // destructor. buffer is declared before old, so it is already constructed when its buffer is
    // handed to cout; swapping the two members would break that.
    StdoutCapture() : old(std::cout.rdbuf(buffer.rdbuf())) {}
    // The destructor body runs before the members are destroyed, so cout is back on its own buffer
    // before the string buffer goes away.
    ~StdoutCapture() { std::cout.rdbuf(old); }
    // Skipping empty parts drops the empty entry that the final line end would otherwise leave, so
    // the list can be compared entry by entry.
    QStringList lines() const { return QString::fromStdString(buffer.str()).split('\n', Qt::SkipEmptyParts); }

private:
    std::ostringstream buffer;
    std::streambuf *old;
};

// OK of the device selector, as the user presses it.
bool pressSelectorOk(QWidget *dialog)
{
    // A dialog without this button box, such as an error box, gives false and nothing is pressed.
    auto box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox_deviceSelector"));
    if (!box)
        return false;
    box->button(QDialogButtonBox::Ok)->click();
    return true;
}

} // namespace

// One simulator serves the whole run, while the window belongs to a single test. Qt Test calls
// init() and cleanup() around each test function and each data row, so a row starts with the
// standard board and no open slot, and has to end that way too.
class TestShellDevices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void scanFindsAndNamesDevices();
    void scanOnlyProbesAndReads();
    void deviceThatDoesNotIdentifyItselfIsNamed_data();
    void deviceThatDoesNotIdentifyItselfIsNamed();
    void treeShowsScanResult();
    void rescanRebuildsTree();
    void nonDeviceRowsDoNothing();
    void placeAndUnplace();
    void placedItemClickIsRefused();
    void commandsReachThePage();
    void unsupportedModelIsRefused();
    void failedOpenPlacesNothing();
    void doubleClickOnDevicePlacesOnce();
    void doubleClickOnUnplacePlacesNothing();
    void selectorBuildsDesignToolPage();
    void selectorCancelLeavesNoPage();
    void selectorKeepsOneSlot();
    void designActionWithDevicePlaced();

private:
    // Returns null when the window does not get exposed, but w is set in that case as well so that
    // cleanup() can close it.
    MainWindow *buildWindow();
    QTreeWidgetItem *deviceRow(const QString &address) const { return shelltree::deviceRow(w, address); }
    QTreeWidgetItem *placedCommand(const QString &text) const { return shelltree::placedCommand(w, text); }
    // Presses a tree row the way a user does, through a mouse event. The QVERIFY inside returns
    // from this helper alone, so after a null item the calling test goes on, already marked as
    // failed.
    void click(QTreeWidgetItem *item);

    hvnsim::SimLauncher sim;
    MainWindow *w = nullptr;
};

void TestShellDevices::initTestCase()
{
    // Port 0 is the one the scan tests expect: the adapter they check has port 0 and the name
    // virtual-0.
    sim.options().ports = {0};
    sim.options().board = Board;
    std::string error;
    // start() fills error when it fails, and the text becomes the failure message.
    QVERIFY2(sim.start(&error), error.c_str());
}

void TestShellDevices::cleanupTestCase()
{
    sim.stop();
}

void TestShellDevices::init()
{
    // rescanRebuildsTree() swaps the board for a single QP7410, and the data rows of
    // deviceThatDoesNotIdentifyItselfIsNamed() leave injections behind; both are undone here, so
    // the order of the tests does not matter.
    QVERIFY(sim.ok(std::string("BOARD ") + Board));
    QVERIFY(sim.clearInjections());
    // Starting from zero lets the tests compare openSlots() with absolute numbers.
    QCOMPARE(openSlots(), 0);
}

void TestShellDevices::cleanup()
{
    // Several tests end with a device placed or a design-tool page open. Closing the window has to
    // give back their slots, which is why the count is taken after it.
    closeWindow(w);
    QCOMPARE(openSlots(), 0);
}

MainWindow *TestShellDevices::buildWindow()
{
    // The member is assigned before the wait, so a window that fails to show is still known to
    // cleanup().
    w = windowtest::newMainWindow();
    return QTest::qWaitForWindowExposed(w) ? w : nullptr;
}

void TestShellDevices::click(QTreeWidgetItem *item)
{
    QVERIFY(item);
    // visualItemRect() gives viewport coordinates that depend on the scroll position, so the row
    // is scrolled into view before its rectangle is read.
    w->treeWidget->scrollToItem(item);
    const QRect r = w->treeWidget->visualItemRect(item);
    // An item view gets its mouse events on the viewport, and the rectangle is in the viewport's
    // coordinates; sending the click to the tree itself would miss the row.
    QTest::mouseClick(w->treeWidget->viewport(), Qt::LeftButton, {}, r.center());
}

void TestShellDevices::scanFindsAndNamesDevices()
{
    // The capture has to be in place before the scan is built, because the constructor does the
    // scanning and the printing.
    StdoutCapture out;
    HostAdapterScan scan(QStringLiteral("0.9.41"), QStringLiteral("HVN_GUI"), 1, true);
    // The chips were opened to be identified, and the slots are closed again by the time the
    // constructor returns.
    QCOMPARE(openSlots(), 0);
    // Other adapters may be present on the test machine, so the count has just a lower bound; the
    // virtual adapter is expected first.
    QVERIFY(scan.adapterCount >= 1);
    QCOMPARE(scan.adapters.size(), scan.adapterCount);
    const DetectedAdapter &adapter = scan.adapters.first();
    QCOMPARE(adapter.kind, int(PMBusHostAdapter_VIRTUAL));
    QCOMPARE(adapter.port, 0);
    QCOMPARE(adapter.typeName, QString("virtual"));
    QCOMPARE(adapter.displayName, QString("virtual-0"));

    // In address order; the byte-reversed QP7140 is named as meant, the other reversed
    // chip keeps its reversed name.
    QStringList models;
    QList<int> addresses;
    for (const DetectedDevice &d : adapter.devices) {
        models << d.model;
        addresses << d.slaveAddress;
        QVERIFY(d.isConnected);
        // -1 stands for a device without an open slot. Placing it later stores the real handle
        // here, and unplacing puts -1 back.
        QCOMPARE(d.PMBusDeviceHandle, -1);
        QCOMPARE(d.display, d.manufacturer + "-" + d.model + "-" + d.revision);
        // Addresses are printed in lower-case hexadecimal without prefix or padding, so the chip
        // at 0x40 reads "40:KRB(virtual-0)-QP7140-" followed by its revision.
        QCOMPARE(d.description, QString::number(d.slaveAddress, 16) + ":" + d.manufacturer + "(virtual-0)-" + d.model
                                    + "-" + d.revision);
    }
    // The chip at 0x50 is QP7250 read backwards, which gives 0527PQ. The one at 0x40 is reversed
    // on the bus too, yet is listed as QP7140.
    QCOMPARE(models, QStringList({"QP7310", "QP7320", "QP7140", "0527PQ"}));
    QCOMPARE(addresses, QList<int>({0x0D, 0x12, 0x40, 0x50}));
    QCOMPARE(adapter.devices.at(2).manufacturer, QString("KRB"));
    // Address 0x0D shows as "d" and not "0d"; deviceRow() lookups in the other tests rely on the
    // same form.
    QCOMPARE(adapter.devices.at(0).description.left(3), QString("d:K"));

    // One line is expected for each listed device, in the order of the list. The filter's negative
    // lookahead removes lines holding the Aardvark notice, and whatever else was printed makes the
    // comparison fail.
    QStringList expected;
    for (const DetectedDevice &d : adapter.devices)
        expected << d.display + " detected at address: " + QString::number(d.slaveAddress, 16);
    // A machine without an Aardvark library also hears why no Aardvark is listed.
    QCOMPARE(out.lines().filter(QRegularExpression(QStringLiteral("^(?!.*No Aardvark adapter can be listed)"))),
             expected);
}

void TestShellDevices::scanOnlyProbesAndReads()
{
    // The log is emptied first so that the transactions read below belong to this scan alone.
    QVERIFY(sim.clearLog());
    {
        // The inner block swallows the scan's output and destroys the scan before the log is read,
        // so traffic caused by its destruction would be counted as well.
        StdoutCapture out;
        HostAdapterScan scan(QStringLiteral("0.9.41"), QStringLiteral("HVN_GUI"), 1, true);
    }
    std::set<int> probed;
    for (const hvnsim::Transaction &t : sim.transactions()) {
        // Nothing written and nothing read is a bare address probe. insert().second is false when
        // the address is already in the set, which is how a second probe shows.
        if (t.written.empty() && !t.read) {
            QVERIFY2(probed.insert(t.address).second, "an address was probed twice");
            continue;
        }
        // Anything else is an identification read: one command code, data back.
        QVERIFY2(t.read, "the scan wrote to a chip");
        QCOMPARE(t.written.size(), size_t(1));
        const int cmd = t.written.front();
        // These are the PMBus codes of MFR_ID, MFR_MODEL and MFR_REVISION, the three values a
        // device's display name is built from.
        QVERIFY2(cmd == 0x99 || cmd == 0x9A || cmd == 0x9B, "not an identification read");
    }
    std::set<int> expected;
    // Both ends are included, so 0x0D to 0x7E makes 114 addresses. Comparing whole sets finds a
    // skipped address as well as one outside the range.
    for (int a = 0x0D; a <= 0x7E; ++a)
        expected.insert(a);
    QVERIFY(probed == expected);
}

// A chip that answers its address but whose identity does not come through whole (a read
// refused, a block shorter than its own count, an empty model) is not listed, and a rescan
// says so in one line instead of dropping it from the tree in silence; its slot is closed.
void TestShellDevices::deviceThatDoesNotIdentifyItselfIsNamed_data()
{
    // Each row disturbs one identification read of the QP7320 at 0x12 and leaves the other three
    // chips alone. The second column is the reason as it appears inside the log line.
    QTest::addColumn<QString>("injection");
    QTest::addColumn<QString>("why");
    QTest::newRow("MFR_MODEL refused") << "nack_cmd addr=0x12 cmd=0x9a count=-1" << "its MFR_MODEL could not be read";
    QTest::newRow("MFR_MODEL two bytes of six")
        << "short addr=0x12 cmd=0x9a value=2 count=-1" << "its MFR_MODEL could not be read";
    QTest::newRow("MFR_MODEL count of nine over six bytes")
        << "bad_count addr=0x12 cmd=0x9a value=9 count=-1" << "its MFR_MODEL could not be read";
    QTest::newRow("MFR_ID cut short") << "short addr=0x12 cmd=0x99 value=2 count=-1" << "its MFR_ID could not be read";
    QTest::newRow("MFR_REVISION refused")
        << "nack_cmd addr=0x12 cmd=0x9b count=-1" << "its MFR_REVISION could not be read";
    // A count of zero is a complete read of an empty block, so the reason differs from the rows
    // where the read itself fails.
    QTest::newRow("MFR_MODEL empty") << "bad_count addr=0x12 cmd=0x9a value=0 count=-1" << "its MFR_MODEL is empty";
}

void TestShellDevices::deviceThatDoesNotIdentifyItselfIsNamed()
{
    QFETCH(QString, injection);
    QFETCH(QString, why);
    QVERIFY(buildWindow());
    // The first scan runs without the injection and finds all four chips, so the rescan has a row
    // to lose.
    QCOMPARE(w->detectedDeviceItems.size(), 4);
    QVERIFY(sim.inject(injection.toStdString()));
    // The first scan has logged its own detected lines, which would spoil the count of three
    // further down.
    w->textBrowser_log->clear();

    // trigger() runs the rescan before it returns, so the results can be checked at once. No slot
    // may stay open, not even that of the chip whose identity failed.
    w->actionRescanBus->trigger();
    QCOMPARE(openSlots(), 0);
    QStringList addresses;
    for (QTreeWidgetItem *row : w->detectedDeviceItems)
        addresses << row->text(1);
    QCOMPARE(addresses, QStringList({"d", "40", "50"}));
    QStringList models;
    // The scan's own list has to leave the chip out as well as the tree, since tree rows and list
    // entries are matched by position.
    for (const DetectedDevice &d : w->hostAdapterScan->adapters.first().devices)
        models << d.model;
    QCOMPARE(models, QStringList({"QP7310", "QP7140", "0527PQ"}));

    const QStringList log = w->textBrowser_log->toPlainText().split('\n', Qt::SkipEmptyParts);
    const QString told = "! A device answers at address: 12 (virtual-0) but did not identify itself: " + why
                         + ", so it is not listed.";
    QCOMPARE(log.filter(QStringLiteral("address: 12")), QStringList({told}));
    // The three remaining chips are reported as detected. The chip at 12 has no such line, because
    // the comparison above allows one line with its address.
    QCOMPARE(log.filter(QStringLiteral(" detected at address: ")).size(), 3);
}

void TestShellDevices::treeShowsScanResult()
{
    QVERIFY(buildWindow());
    QTreeWidget *tree = w->treeWidget;
    QCOMPARE(tree->columnCount(), 2);
    QCOMPARE(tree->topLevelItemCount(), 2);
    QCOMPARE(tree->topLevelItem(0)->text(0), QString("Detected Devices"));
    QCOMPARE(tree->topLevelItem(1)->text(0), QString("Placed Device"));
    QCOMPARE(tree->topLevelItem(1)->childCount(), 0);
    // Device rows hang below a row for their adapter, not directly below the heading.
    QTreeWidgetItem *adapterRow = tree->topLevelItem(0)->child(0);
    QCOMPARE(adapterRow->text(0), QString("virtual-0"));
    QCOMPARE(adapterRow->childCount(), 4);
    QStringList addresses;
    for (int i = 0; i < adapterRow->childCount(); ++i) {
        QTreeWidgetItem *row = adapterRow->child(i);
        addresses << row->text(1);
        // Row i shows entry i of the scan's list, so the two have to keep the same order.
        QCOMPARE(row->text(0), w->hostAdapterScan->adapters.first().devices.at(i).display);
        // A free device row is selectable and enabled. Placing a device replaces these flags,
        // which is what stops further clicks.
        QCOMPARE(row->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        QVERIFY(row->isExpanded() || row->childCount() == 0);
    }
    QCOMPARE(addresses, QStringList({"d", "12", "40", "50"}));
    QCOMPARE(w->detectedDeviceItems.size(), 4);
    QVERIFY(adapterRow->isExpanded());
    QCOMPARE(w->statusBar()->currentMessage(), QString("Click device to place"));
}

void TestShellDevices::rescanRebuildsTree()
{
    QVERIFY(buildWindow());
    QVERIFY(sim.ok("BOARD QP7410@0x30"));
    w->actionRescanBus->trigger();
    // Four rows were listed before. A rescan that added to the list without emptying it would give
    // five here.
    QCOMPARE(w->detectedDeviceItems.size(), 1);
    QCOMPARE(w->detectedDeviceItems.first()->text(1), QString("30"));
    QCOMPARE(w->treeWidget->topLevelItemCount(), 2);
    // The adapter row must be replaced and not added a second time below the heading.
    QCOMPARE(w->detectedDevicesRoot->childCount(), 1);
    QCOMPARE(w->hostAdapterScan->adapters.first().devices.first().model, QString("QP7410"));
    // The rebuilt row has to work and not just show: a click on it places the new chip, and
    // rescanning is switched off from then on.
    click(w->detectedDeviceItems.first());
    QVERIFY(w->devicePlaced);
    QVERIFY(!w->actionRescanBus->isEnabled());
}

void TestShellDevices::nonDeviceRowsDoNothing()
{
    QVERIFY(buildWindow());
    ModalAnswerer boxes;
    // The two headings and the adapter row stand for no device, so clicking them may neither place
    // anything nor raise a box.
    for (QTreeWidgetItem *item : {w->detectedDevicesRoot, w->detectedDevicesRoot->child(0), w->placedDeviceRoot})
        click(item);
    // Processing events for a moment gives work that a click may have queued the chance to run
    // before its absence is checked.
    QTest::qWait(20);
    QVERIFY(!w->devicePlaced);
    QVERIFY(!w->devicePage);
    QVERIFY(boxes.titles.isEmpty());
    QCOMPARE(openSlots(), 0);
}

void TestShellDevices::placeAndUnplace()
{
    QVERIFY(buildWindow());
    QTreeWidgetItem *row = deviceRow("40");
    const QString rowText = row->text(0);
    click(row);

    QVERIFY(w->devicePlaced);
    QVERIFY(w->devicePage);
    QCOMPARE(w->devicePage->objectName(), QString("PlainDevicePage"));
    QCOMPARE(w->devicePage->parentWidget(), static_cast<QWidget *>(w->centralWidgetSplitter));
    QCOMPARE(w->windowTitle(), QString("Dorvane Halvenor GUI"));
    QCOMPARE(w->statusBar()->currentMessage(), QString());
    QCOMPARE(openSlots(), 1);
    // Index 2 is the chip at 0x40 in address order. The handle sits both in the scan's entry and
    // in the window, and the two must agree.
    QCOMPARE(w->hostAdapterScan->adapters.first().devices.at(2).PMBusDeviceHandle, w->placedDeviceHandle);
    // With drop-enabled as the sole flag a row is neither selectable nor enabled, so the tree
    // ignores clicks on it. This goes for all rows, the placed one included.
    for (QTreeWidgetItem *r : w->detectedDeviceItems)
        QCOMPARE(r->flags(), Qt::ItemIsDropEnabled);
    // The flags are the same on all rows now, so the background colour is what marks the placed
    // one.
    QCOMPARE(row->background(0).color(), QColor(162, 205, 90));
    QCOMPARE(w->placedDeviceRoot->childCount(), 1);
    QTreeWidgetItem *placed = w->placedDeviceRoot->child(0);
    QCOMPARE(placed->text(0), rowText);
    QCOMPARE(placed->text(1), QString("40"));
    QStringList commands;
    for (int i = 0; i < placed->childCount(); ++i)
        commands << placed->child(i)->text(0);
    QCOMPARE(commands, QStringList({"Information", "Design Tool", "Configuration", "Telemetry", "Register Page",
                                    "Unplace Device"}));
    QVERIFY(!w->actionRescanBus->isEnabled());
    QVERIFY(w->actionHome->isEnabled());
    QVERIFY(w->actionApplyConfig->isEnabled());
    QVERIFY(!w->actionStop->isEnabled());
    // The plain page read the chip's identification through the placed slot.
    auto page = static_cast<PlainDevicePage *>(w->devicePage);
    QCOMPARE(page->readModel, QString("QP7140"));
    QCOMPARE(page->currentWidget(), page->homePage);

    // Unplacing rebuilds the tree, so row and placed must not be used after this click; the checks
    // below fetch the rows again from the window.
    click(placedCommand("Unplace Device"));
    QVERIFY(!w->devicePlaced);
    QVERIFY(!w->devicePage);
    QCOMPARE(openSlots(), 0);
    QCOMPARE(w->hostAdapterScan->adapters.first().devices.at(2).PMBusDeviceHandle, -1);
    QCOMPARE(w->placedDeviceRoot->childCount(), 0);
    QCOMPARE(w->detectedDeviceItems.size(), 4);
    for (QTreeWidgetItem *r : w->detectedDeviceItems) {
        QCOMPARE(r->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        // NoBrush means the background was cleared altogether, and not painted over in some other
        // colour.
        QCOMPARE(r->background(0).style(), Qt::NoBrush);
    }
    QVERIFY(w->actionRescanBus->isEnabled());
    QVERIFY(!w->actionHome->isEnabled());
    QVERIFY(!w->actionApplyConfig->isEnabled());
    QVERIFY(w->actionDesign->isEnabled());
}

void TestShellDevices::placedItemClickIsRefused()
{
    QVERIFY(buildWindow());
    click(deviceRow("12"));
    QVERIFY(w->devicePlaced);
    // Kept to show that a refused click leaves the same page object in place and does not build a
    // new one.
    BaseDeviceStackedWidget *page = w->devicePage;
    // The answerer must exist before the click: the box is modal and would otherwise hold the test
    // inside the click.
    ModalAnswerer boxes;
    click(w->placedDeviceRoot->child(0));
    QCOMPARE(boxes.titles, QStringList("Error!!"));
    QCOMPARE(boxes.texts, QStringList("Device already placed. This GUI Version limits placement to only one device."));
    QCOMPARE(w->devicePage, page);
    QCOMPARE(openSlots(), 1);
    // A greyed-out row cannot be clicked at all.
    click(deviceRow("d"));
    QCOMPARE(boxes.titles.size(), 1);
    QCOMPARE(w->devicePage, page);
}

void TestShellDevices::commandsReachThePage()
{
    QVERIFY(buildWindow());
    click(deviceRow("d"));
    // The cast is unchecked and relies on a QP7310 getting the plain page. A null page stays null
    // through it, so the QVERIFY below still catches a failed placement.
    auto page = static_cast<PlainDevicePage *>(w->devicePage);
    QVERIFY(page);

    click(placedCommand("Design Tool"));
    QCOMPARE(page->currentWidget(), page->designPage);
    QCOMPARE(w->windowTitle(), QString("QP7310 Design Tool"));

    click(placedCommand("Register Page"));
    QCOMPARE(w->windowTitle(), QString("QP7310 Register Page"));

    // Telemetry with reading stopped: home page, and the run action on.
    w->actionApplyConfig->setEnabled(false);
    click(placedCommand("Telemetry"));
    QCOMPARE(page->currentWidget(), page->homePage);
    QCOMPARE(w->windowTitle(), QString("Dorvane Halvenor GUI"));
    QVERIFY(w->actionApplyConfig->isEnabled());
    // With reading running the run action is left as the page has it.
    w->actionApplyConfig->setEnabled(false);
    w->actionStop->setEnabled(true);
    click(placedCommand("Telemetry"));
    QVERIFY(!w->actionApplyConfig->isEnabled());

    // From here a box is expected, because Information opens a modal one. The commands before it
    // ran without an answerer.
    ModalAnswerer boxes;
    click(placedCommand("Information"));
    QCOMPARE(boxes.titles, QStringList("Device Info"));
}

void TestShellDevices::unsupportedModelIsRefused()
{
    QVERIFY(buildWindow());
    // A design-tool page first: the refused placement takes it away.
    {
        // The block ends this answerer before the next one is made, so the selector's title does
        // not get into the list of boxes checked below.
        ModalAnswerer selector;
        selector.inspect = pressSelectorOk;
        w->gotoDesignTool();
    }
    QVERIFY(w->devicePage);
    const QString title = w->windowTitle();

    ModalAnswerer boxes;
    // Address 50 holds the chip that calls itself 0527PQ, a model no page is built for.
    click(deviceRow("50"));
    QCOMPARE(boxes.titles, QStringList("Error!!"));
    QCOMPARE(boxes.texts, QStringList("Unsupported device."));
    QVERIFY(!w->devicePlaced);
    QVERIFY(!w->devicePage);
    QVERIFY(w->actionRescanBus->isEnabled());
    QCOMPARE(w->windowTitle(), title);
    QCOMPARE(w->placedDeviceRoot->childCount(), 0);
    QCOMPARE(deviceRow("50")->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    QCOMPARE(openSlots(), 1); // the design tool's own slot only
}

void TestShellDevices::failedOpenPlacesNothing()
{
    QVERIFY(buildWindow());
    // Every device slot taken: the open fails with a negative handle.
    QList<int> held;
    // The dummy adapter reaches no chip, so opening it uses up slots and nothing else. The
    // addresses start at 0x10 and differ from slot to slot.
    for (int i = 0; i < PMBUS_MAX_DEVICES; ++i)
        held << PMBusOpen(nullptr, 2, PMBusHostAdapter_DUMMY, 0, 400000, uint8_t(0x10 + i));
    // All opens have to succeed, which also shows that the window held no slot of its own at this
    // point.
    QVERIFY(!held.contains(-1));
    {
        ModalAnswerer boxes;
        click(deviceRow("40"));
        QCOMPARE(boxes.titles, QStringList("Error!!"));
        QCOMPARE(boxes.texts, QStringList("Unable to open the device."));
    }
    QVERIFY(!w->devicePlaced);
    QVERIFY(!w->devicePage);
    QVERIFY(w->actionRescanBus->isEnabled());
    QCOMPARE(w->placedDeviceRoot->childCount(), 0);
    QCOMPARE(deviceRow("40")->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    QCOMPARE(w->hostAdapterScan->adapters.first().devices.at(2).PMBusDeviceHandle, -1);
    // The design tool's own slot cannot be had either: no page is built on it.
    {
        ModalAnswerer boxes;
        boxes.inspect = pressSelectorOk;
        w->gotoDesignTool();
        // The selector is shown and accepted first, and the error box follows when the slot cannot
        // be opened; hence two titles in this order.
        QCOMPARE(boxes.titles, QStringList({"Device Selector", "Error!!"}));
        QCOMPARE(boxes.texts.last(), QString("Unable to open the device."));
    }
    QVERIFY(!w->devicePage);
    QVERIFY(!w->designToolDevice);
    QVERIFY(!w->actionPrint->isEnabled());
    // The slots were opened by the test and not by the window, so closing the window would not
    // free them and cleanup() would find them open.
    for (int h : held)
        PMBusClose(nullptr, h);

    // With a slot free again the same row places.
    click(deviceRow("40"));
    QVERIFY(w->devicePlaced);
}

void TestShellDevices::doubleClickOnDevicePlacesOnce()
{
    QVERIFY(buildWindow());
    ModalAnswerer boxes;
    QTreeWidgetItem *row = deviceRow("12");
    const QRect r = w->treeWidget->visualItemRect(row);
    QTest::mouseDClick(w->treeWidget->viewport(), Qt::LeftButton, {}, r.center());
    // Item views report a click on release, so the release is needed to complete the second click.
    QTest::mouseRelease(w->treeWidget->viewport(), Qt::LeftButton, {}, r.center());
    // A second placement that was merely queued would show up during this wait, as a box or as a
    // second slot.
    QTest::qWait(20);
    QVERIFY(w->devicePlaced);
    QVERIFY(boxes.titles.isEmpty());
    QCOMPARE(openSlots(), 1);
}

void TestShellDevices::doubleClickOnUnplacePlacesNothing()
{
    QVERIFY(buildWindow());
    click(deviceRow("40"));
    QVERIFY(w->devicePlaced);

    // The first click unplaces and rebuilds the tree; the second click of the double
    // click lands on whatever row is now under the pointer (here a device row).
    QTreeWidgetItem *unplace = placedCommand("Unplace Device");
    QTest::mouseClick(w->treeWidget->viewport(), Qt::LeftButton, {}, w->treeWidget->visualItemRect(unplace).center());
    QVERIFY(!w->devicePlaced);
    // The position is worked out from the rebuilt tree, since the row clicked before no longer
    // exists.
    const QPoint underPointer = w->treeWidget->visualItemRect(deviceRow("12")).center();
    QTest::mouseDClick(w->treeWidget->viewport(), Qt::LeftButton, {}, underPointer);
    QTest::mouseRelease(w->treeWidget->viewport(), Qt::LeftButton, {}, underPointer);
    QVERIFY(!w->devicePlaced);
    QCOMPARE(openSlots(), 0);

    // The guard lasts the double-click time. Its end is brought forward rather than waited
    // for: restarted at zero, it runs out the next time events are processed.
    auto guard = w->findChild<QTimer *>(QStringLiteral("unplaceClickGuard"));
    QVERIFY(guard);
    QVERIFY(guard->isActive());
    // The interval has to be compared before start(0), which overwrites it.
    QCOMPARE(guard->interval(), QApplication::doubleClickInterval());
    guard->start(0);
    QTRY_VERIFY(!guard->isActive());
    // Once the double-click time is over, a click places again.
    click(deviceRow("12"));
    QVERIFY(w->devicePlaced);
}

void TestShellDevices::selectorBuildsDesignToolPage()
{
    QVERIFY(buildWindow());
    QStringList items;
    QString dialogName, dialogTitle;
    QSize dialogSize;
    ModalAnswerer selector;
    // Runs while the dialog is open, inside the trigger() call below. What the test wants to know
    // is copied into local variables, so the dialog need not outlive the call.
    selector.inspect = [&](QWidget *d) {
        dialogName = d->objectName();
        dialogTitle = d->windowTitle();
        dialogSize = d->size();
        // A missing combo box leaves items empty, so the test fails at the list comparison and not
        // on a null pointer.
        auto combo = d->findChild<QComboBox *>("comboBox_deviceSelector");
        for (int i = 0; combo && i < combo->count(); ++i)
            items << combo->itemText(i);
        if (combo)
            combo->setCurrentText("QP7320");
        auto box = d->findChild<QDialogButtonBox *>("buttonBox_deviceSelector");
        box->button(QDialogButtonBox::Ok)->click();
        return true;
    };
    w->actionDesign->trigger();

    QCOMPARE(dialogName, QString("Dialog_deviceSelector"));
    QCOMPARE(dialogTitle, QString("Device Selector"));
    QCOMPARE(dialogSize, QSize(400, 101));
    QCOMPARE(items, QStringList({"QP7410", "QP7140", "QP7140I", "QP7310", "QP7320", "QP7250", "QP7240"}));
    QVERIFY(!w->devicePlaced);
    auto page = dynamic_cast<PlainDevicePage *>(w->devicePage);
    QVERIFY(page);
    QCOMPARE(page->parentWidget(), static_cast<QWidget *>(w->centralWidgetSplitter));
    QCOMPARE(page->currentWidget(), page->designPage);
    QCOMPARE(page->label_designTool->text(), QString("QP7320 Design Tool"));
    QVERIFY(page->readModel.isEmpty()); // no device traffic in design-tool mode
    QCOMPARE(w->windowTitle(), QString("QP7320 Design Tool"));
    QVERIFY(w->designToolDevice);
    QCOMPARE(w->designToolDevice->model, QString("QP7320"));
    QCOMPARE(w->designToolDevice->slaveAddress, quint16(0));
    QVERIFY(!w->designToolDevice->isConnected);
    // The design tool has an open slot although it is not connected: the slot belongs to the dummy
    // adapter, so no chip is behind it.
    QVERIFY(w->designToolDevice->PMBusDeviceHandle >= 0);
    QCOMPARE(PMBusDeviceSlots[w->designToolDevice->PMBusDeviceHandle].adapter_kind, int(PMBusHostAdapter_DUMMY));
    QVERIFY(w->actionPrint->isEnabled());
    // The plain page has no coefficient editor to show.
    QVERIFY(!w->actionCoefficients->isEnabled());
    QVERIFY(!w->actionHome->isEnabled());

    // Placing a device replaces the design-tool page.
    click(deviceRow("d"));
    QVERIFY(w->devicePlaced);
    // The old pointer is compared and not followed, because the page it pointed to has been
    // replaced.
    QVERIFY(w->devicePage != page);
    QCOMPARE(w->windowTitle(), QString("Dorvane Halvenor GUI"));
}

void TestShellDevices::selectorCancelLeavesNoPage()
{
    QVERIFY(buildWindow());
    {
        ModalAnswerer accept;
        accept.inspect = pressSelectorOk;
        w->gotoDesignTool();
    }
    QVERIFY(w->devicePage);
    ModalAnswerer cancel; // rejects the dialog
    // The earlier page goes away although the dialog is cancelled, and selectorAccepted from the
    // first round must not survive.
    w->gotoDesignTool();
    QVERIFY(!w->devicePage);
    QVERIFY(!w->selectorAccepted);
}

void TestShellDevices::selectorKeepsOneSlot()
{
    QVERIFY(buildWindow());
    ModalAnswerer accept;
    accept.inspect = pressSelectorOk;
    // Each round replaces the page of the round before. If the old page kept its slot, the count
    // would be 2 in the second round.
    for (int i = 0; i < 10; ++i) {
        w->gotoDesignTool();
        QVERIFY(w->devicePage);
        QCOMPARE(openSlots(), 1);
    }
}

void TestShellDevices::designActionWithDevicePlaced()
{
    QVERIFY(buildWindow());
    click(deviceRow("12"));
    auto page = static_cast<PlainDevicePage *>(w->devicePage);
    ModalAnswerer boxes;
    // With a device placed the action switches the existing page to its design view. A selector
    // would have left its title in boxes.
    w->actionDesign->trigger();
    QTest::qWait(20);
    QVERIFY(boxes.titles.isEmpty());
    QCOMPARE(w->devicePage, static_cast<BaseDeviceStackedWidget *>(page));
    QCOMPARE(page->currentWidget(), page->designPage);
    QCOMPARE(w->windowTitle(), QString("QP7320 Design Tool"));
}

QTEST_MAIN(TestShellDevices)
#include "tst_shell_devices.moc"
