// Device tree, placing and unplacing, and the design-tool selector of the main window.
#include "MainWindow.h"

#include "BaseDeviceStackedWidget.h"
#include "DetectedDevice.h"
#include "DevicePageClass.h"
#include "HostAdapterScan.h"
#include "PlainDevicePage.h"
#include "q_io_redirect.h"

#include <PMBusLib.h>

#include <QAbstractButton>
#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidgetItem>

#include <cstdlib>
#include <iostream>

namespace {

// Both opens use this rate: the placed device's on the real adapter and the design tool's on the
// dummy one.
const int PlacementBitRate = 400000;
const char *const TitleText = "Dorvane Halvenor GUI";

using PageClass = DevicePageClass;

// One instance per page type gives every row of the class table the same function pointer
// signature. The page is built with the given parent, which is the central splitter.
template <class Page>
BaseDeviceStackedWidget *buildPage(DetectedDevice *device, MainWindow *window, QWidget *parent)
{
    return new Page(device, window, parent);
}

// The cast is unchecked, so the page must come from buildPage with the same Page. A table row
// therefore has to name the same type in both of its function pointers.
template <class Page>
void runDesignToolSetUp(BaseDeviceStackedWidget *page, const QString &model)
{
    static_cast<Page *>(page)->initDesignTool(model);
}

// The chip pages the program was given (null: none in this build).
DevicePageLookup chipPageLookup = nullptr;

// In the order placement tests the models. Models whose chip page is not part of this
// build get the plain page.
const PageClass placementClasses[] = {
    {"QP7310", "PlainDevicePage", &buildPage<PlainDevicePage>, &runDesignToolSetUp<PlainDevicePage>},
    {"QP7410", "PlainDevicePage", &buildPage<PlainDevicePage>, &runDesignToolSetUp<PlainDevicePage>},
    {"QP7420", "PlainDevicePage", &buildPage<PlainDevicePage>, &runDesignToolSetUp<PlainDevicePage>},
    {"QP7140I", "PlainDevicePage", &buildPage<PlainDevicePage>, &runDesignToolSetUp<PlainDevicePage>},
    {"QP7140", "PlainDevicePage", &buildPage<PlainDevicePage>, &runDesignToolSetUp<PlainDevicePage>},
    {"QP7320", "PlainDevicePage", &buildPage<PlainDevicePage>, &runDesignToolSetUp<PlainDevicePage>},
    {"QP7250", "PlainDevicePage", &buildPage<PlainDevicePage>, &runDesignToolSetUp<PlainDevicePage>},
    {"QP7240", "PlainDevicePage", &buildPage<PlainDevicePage>, &runDesignToolSetUp<PlainDevicePage>},
};

// The design tool has no QP7420 page and tests the others in its own order.
const char *const designToolOrder[] = {"QP7310", "QP7410", "QP7140", "QP7140I", "QP7320", "QP7250", "QP7240"};

// The selector's items, first one preselected.
const char *const selectorItems[] = {"QP7410", "QP7140", "QP7140I", "QP7310", "QP7320", "QP7250", "QP7240"};

// The program's chip pages win over the built-in table, so a model known to both gets its chip
// page. Models compare whole and case-sensitively, so "QP7140I" does not match the "QP7140" row.
// Null means no page can be built and the caller has to undo what it began.
const PageClass *placementClassFor(const QString &model)
{
    if (chipPageLookup)
        if (const PageClass *chipPage = chipPageLookup(model))
            return chipPage;
    for (const PageClass &c : placementClasses)
        if (model == QLatin1String(c.model))
            return &c;
    return nullptr;
}

// The order list only decides whether a model has a design tool; the page itself comes from
// placementClassFor. QP7420 therefore gives null here although it can be placed.
const PageClass *designToolClassFor(const QString &model)
{
    for (const char *name : designToolOrder)
        if (model == QLatin1String(name))
            return placementClassFor(model);
    return nullptr;
}

// The texts are both the rows under the placed device and the keys placeDevices dispatches on.
// "Unplace Device" has no comparison of its own there but falls into the final else, so a new
// command needs its own branch or it would unplace the device.
const QString placedCommands[] = {QStringLiteral("Information"),   QStringLiteral("Design Tool"),
                                  QStringLiteral("Configuration"), QStringLiteral("Telemetry"),
                                  QStringLiteral("Register Page"), QStringLiteral("Unplace Device")};

// After "Unplace Device" the tree is rebuilt under the pointer; the second click of a
// double click must not place whatever device row now lies there. Clicks that would
// place a device are ignored while this timer runs.
QTimer *unplaceClickGuard(MainWindow *window)
{
    // The timer is made on first use and found again by its object name. It is a child of the
    // window, which deletes it.
    auto guard = window->findChild<QTimer *>(QStringLiteral("unplaceClickGuard"), Qt::FindDirectChildrenOnly);
    if (!guard) {
        guard = new QTimer(window);
        guard->setObjectName(QStringLiteral("unplaceClickGuard"));
        guard->setSingleShot(true);
    }
    return guard;
}

// The page form's design page, found by its object name through the base type.
QWidget *designPageOf(BaseDeviceStackedWidget *page)
{
    return page->findChild<QWidget *>(QStringLiteral("designPage"));
}

} // namespace

void MainWindow::setDevicePageLookup(DevicePageLookup lookup)
{
    chipPageLookup = lookup;
}

// Scans until at least one adapter is found or the user chooses Ignore, which leaves a scan with
// an empty adapter list rather than a null pointer. The old scan is deleted first, so pointers
// into its records and tree rows holding its indexes are stale afterwards.
void MainWindow::detect()
{
    delete hostAdapterScan;
    hostAdapterScan = nullptr;

    for (;;) {
        delete hostAdapterScan;
        hostAdapterScan = new HostAdapterScan(versionText, applicationName, HostAdapterScan::IdentifyMfrTexts, true);
        if (hostAdapterScan->adapterCount != 0)
            return;

        QMessageBox box(QMessageBox::Warning, tr("Warning"),
                        tr("PMBus host adapter(s) and/or slave device(s) not detected."), QMessageBox::NoButton, this);
        QPushButton *rescan = box.addButton(tr("Rescan"), QMessageBox::ActionRole);
        QPushButton *ignore = box.addButton(tr("Ignore"), QMessageBox::ActionRole);
        QPushButton *exitButton = box.addButton(tr("Exit"), QMessageBox::ActionRole);
        box.setDefaultButton(rescan);
        // None of the three buttons has a reject role and no escape button is set, so Escape or
        // closing the box gives no answer; one of the buttons has to be clicked.
        box.setEscapeButton(static_cast<QAbstractButton *>(nullptr));
        box.exec();

        QAbstractButton *answer = box.clickedButton();
        if (answer == rescan)
            continue;
        if (answer == ignore)
            return;
        if (answer == exitButton)
            std::exit(0);
        std::cout << "Programming Error in detect()." << std::endl;
    }
}

// The tree has to be refilled straight after the scan, because its rows find their devices by
// index in the scan's lists.
void MainWindow::rescanBus()
{
    detect();
    fillDeviceTree();
}

// Rebuilds both branches of the tree from the current scan and resets the data logs. It also runs
// with no scan at all, leaving two empty roots.
void MainWindow::fillDeviceTree()
{
    // These pointers belong to rows that go with the old root, so the list is emptied before they
    // can dangle.
    detectedDeviceItems.clear();

    delete detectedDevicesRoot;
    detectedDevicesRoot = new QTreeWidgetItem(treeWidget, QStringList(QStringLiteral("Detected Devices")));
    delete placedDeviceRoot;
    placedDeviceRoot = new QTreeWidgetItem(treeWidget, QStringList(QStringLiteral("Placed Device")));

    if (hostAdapterScan) {
        for (int a = 0; a < hostAdapterScan->adapters.size(); ++a) {
            const DetectedAdapter &adapter = hostAdapterScan->adapters.at(a);
            auto adapterRow = new QTreeWidgetItem(detectedDevicesRoot);
            adapterRow->setText(0, adapter.displayName);
            // Column 2 holds the index in the scan's list, here for the adapter and below for the
            // device. placeDevices reads both back: a device row with "1" under an adapter row
            // with "0" means adapters[0].devices[1].
            adapterRow->setText(2, QString::number(a));
            for (int d = 0; d < adapter.devices.size(); ++d) {
                const DetectedDevice &device = adapter.devices.at(d);
                auto deviceRow = new QTreeWidgetItem(adapterRow);
                deviceRow->setText(0, device.display);
                // Shown in hexadecimal without a prefix, so address 0x30 reads "30".
                deviceRow->setText(1, QString::number(device.slaveAddress, 16));
                deviceRow->setText(2, QString::number(d));
                deviceRow->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
                detectedDeviceItems.append(deviceRow);
                treeWidget->resizeColumnToContents(0);
            }
        }
    }
    treeWidget->expandAll();
    treeWidget->resizeColumnToContents(0);

    // Whatever is placed next starts with both data logs hidden, empty and disabled.
    dockWidget_telemetryDataLog->hide();
    dockWidget_telemetryDataLog->textEdit->clear();
    actionTelemetry_data->setEnabled(false);
    dockWidget_einDataLog->hide();
    dockWidget_einDataLog->textEdit->clear();
    actionEIN_data->setEnabled(false);
    // Only a page that meters input energy offers its log; the next one shows the entry again.
    actionEIN_data->setVisible(false);

    if (!detectedDeviceItems.isEmpty())
        statusBar()->showMessage(tr("Click device to place"));
}

// Handles every click in the tree. Root and adapter rows do nothing, command rows act on the
// current page, and a device row opens the device, builds its page and adds the command rows. A
// failed open or an unknown model ends with nothing placed.
void MainWindow::placeDevices(QTreeWidgetItem *item)
{
    // Qt 5 reports clicks on disabled rows too; a greyed-out row must stay inert.
    if (!item || !(item->flags() & Qt::ItemIsEnabled))
        return;
    const QString text = item->text(0);
    if (text == QLatin1String("Detected Devices") || text == QLatin1String("Placed Device"))
        return;
    // Adapter rows are recognised by their parent, since their own text varies with the adapter.
    QTreeWidgetItem *parent = item->parent();
    if (parent && parent->text(0) == QLatin1String("Detected Devices"))
        return;

    for (const QString &command : placedCommands) {
        if (text != command)
            continue;
        if (!devicePage)
            return;
        if (text == QLatin1String("Information")) {
            devicePage->showDeviceInfoBox();
        } else if (text == QLatin1String("Design Tool")) {
            devicePage->showDesignToolPage();
        } else if (text == QLatin1String("Configuration")) {
            devicePage->showDeviceConfigDock();
        } else if (text == QLatin1String("Telemetry")) {
            devicePage->gotoSystemBlockView();
            devicePage->showTelemetryPage();
            if (!actionStop->isEnabled())
                actionApplyConfig->setEnabled(true);
        } else if (text == QLatin1String("Register Page")) {
            devicePage->gotoRegisterPage();
        } else {
            // This clears the tree and deletes the clicked item, so neither item nor parent may be
            // used after it. The guard starts only afterwards and runs for one double-click
            // interval.
            unplaceDevice();
            unplaceClickGuard(this)->start(QApplication::doubleClickInterval());
        }
        return;
    }

    // A device to place: a device row, or the placed device's own item.
    if (devicePlaced) {
        QMessageBox::about(this, tr("Error!!"),
                           tr("Device already placed. This GUI Version limits placement to only one device."));
        return;
    }
    if (unplaceClickGuard(this)->isActive())
        return;
    if (!hostAdapterScan || !parent)
        return;
    bool okDevice = false;
    bool okAdapter = false;
    // A row without a number in column 2 fails the conversion and is ignored. The range checks
    // below keep the indexes inside the current scan.
    const int d = item->text(2).toInt(&okDevice, 10);
    const int a = parent->text(2).toInt(&okAdapter, 10);
    if (!okDevice || !okAdapter || a < 0 || a >= hostAdapterScan->adapters.size())
        return;
    DetectedAdapter &adapter = hostAdapterScan->adapters[a];
    if (d < 0 || d >= adapter.devices.size())
        return;
    // Points into the scan's own list, so the scan must not be replaced while a page uses the
    // record.
    DetectedDevice *device = &adapter.devices[d];

    // Without a redirect the trace goes to descriptor 2, standard error.
    const PMBusDeviceHandle handle =
        PMBusOpenQP7140(nullptr, trafficRedirect ? trafficRedirect->writeFd() : 2, adapter.kind, adapter.port,
                        PlacementBitRate, uint8_t(device->slaveAddress));
    if (handle < 0) {
        // All device slots taken or the adapter gone: the bus library has said why on
        // standard error; nothing is placed and the window stays as it was.
        QMessageBox::about(this, tr("Error!!"), tr("Unable to open the device."));
        return;
    }
    placedDeviceHandle = handle;
    device->PMBusDeviceHandle = handle;
    PMBusSetTraceDevice(nullptr, handle, device->model.toLatin1().constData());

    // A design tool page may still be open. It is deleted here, before the splitter it was built
    // in is replaced, so that devicePage cannot be left dangling.
    delete devicePage;
    devicePage = nullptr;

    // Has to be set before the page is built, because page constructors read it to choose between
    // the full page and the design tool alone.
    devicePlaced = true;
    // A rescan would delete the record the page works on, so it stays disabled until the device is
    // unplaced.
    actionRescanBus->setEnabled(false);

    const PageClass *pageClass = placementClassFor(device->model);
    // Undoes the steps above. With devicePlaced cleared, neither unplaceDevice nor the destructor
    // closes this handle a second time.
    if (!pageClass) {
        PMBusClose(nullptr, handle);
        device->PMBusDeviceHandle = -1;
        QMessageBox::about(this, tr("Error!!"), tr("Unsupported device."));
        actionRescanBus->setEnabled(true);
        devicePlaced = false;
        return;
    }

    recreateCentralSplitter();
    devicePage = pageClass->build(device, this, centralWidgetSplitter);
    devicePage->setObjectName(QLatin1String(pageClass->className));

    setWindowTitle(QLatin1String(TitleText));
    statusBar()->clearMessage();

    // Dropping the enabled flag greys the rows out, and placeDevices ignores disabled rows. The
    // rows become clickable again when fillDeviceTree makes new ones.
    for (QTreeWidgetItem *row : detectedDeviceItems)
        row->setFlags(Qt::ItemIsDropEnabled);

    item->setBackground(0, QBrush(QColor(162, 205, 90)));

    auto placed = new QTreeWidgetItem(placedDeviceRoot);
    placed->setText(0, item->text(0));
    placed->setText(1, item->text(1));
    for (const QString &command : placedCommands)
        new QTreeWidgetItem(placed, QStringList(command));
    treeWidget->expandAll();
    treeWidget->resizeColumnToContents(0);

    enableDeviceActions();
    // Only the pages that keep their coefficients in an editor offer it (the second generation
    // reads them from the chip).
    actionCoefficients->setEnabled(devicePage->offersCoefficientEditor());
    devicePage->gotoSystemBlockView();
}

// Returns the window to the state with no device. It also runs on closing the window, possibly
// with only a design tool page or no page open; the bus handle is then left alone.
void MainWindow::unplaceDevice()
{
    if (devicePlaced) {
        PMBusClose(nullptr, placedDeviceHandle);
        // The record stays in the scan result; its slot is gone.
        if (hostAdapterScan)
            for (DetectedAdapter &adapter : hostAdapterScan->adapters)
                for (DetectedDevice &device : adapter.devices)
                    if (device.PMBusDeviceHandle == placedDeviceHandle)
                        device.PMBusDeviceHandle = -1;
    }
    delete devicePage;
    devicePage = nullptr;

    devicePlaced = false;
    // Clearing the tree deletes both root items. Their pointers must be null before
    // fillDeviceTree, which would otherwise delete them again.
    treeWidget->clear();
    detectedDevicesRoot = nullptr;
    placedDeviceRoot = nullptr;

    fillDeviceTree();

    setWindowTitle(QLatin1String(TitleText));
    actionRescanBus->setEnabled(true);
    disableDeviceActions();
}

// Gives the next page a fresh splitter in the same grid cell. Deleting the old one also deletes
// its child widgets, so callers delete devicePage and set it to null first.
void MainWindow::recreateCentralSplitter()
{
    centralWidgetGridLayout->removeWidget(centralWidgetSplitter);
    centralWidgetSplitter->close();
    delete centralWidgetSplitter;
    centralWidgetSplitter = new QSplitter(centralwidget);
    centralWidgetSplitter->setObjectName(QStringLiteral("centralWidgetSplitter"));
    centralWidgetSplitter->setFrameShape(QFrame::NoFrame);
    centralWidgetSplitter->setOrientation(Qt::Horizontal);
    centralWidgetSplitter->setHandleWidth(6);
    centralWidgetGridLayout->addWidget(centralWidgetSplitter, 0, 0, 1, 1);
}

// With a device placed, its own page shows the design tool. Otherwise the user picks a model and a
// page is built on a dummy device that the window owns.
void MainWindow::gotoDesignTool()
{
    if (devicePlaced) {
        if (devicePage)
            devicePage->showDesignToolPage();
        return;
    }
    // An earlier design tool page was built on designToolDevice, which may be replaced below, so
    // the page goes first.
    delete devicePage;
    devicePage = nullptr;

    auto dialog = new QDialog;
    dialog->setObjectName(QStringLiteral("Dialog_deviceSelector"));
    dialog->resize(400, 101);
    dialog->setWindowTitle(QApplication::translate("Dialog_deviceSelector", "Device Selector"));
    auto combo = new QComboBox(dialog);
    combo->setObjectName(QStringLiteral("comboBox_deviceSelector"));
    combo->setGeometry(QRect(20, 20, 251, 22));
    for (const char *model : selectorItems)
        combo->addItem(QApplication::translate("Dialog_deviceSelector", model));
    combo->setCurrentIndex(0);
    auto buttons = new QDialogButtonBox(dialog);
    buttons->setObjectName(QStringLiteral("buttonBox_deviceSelector"));
    buttons->setGeometry(QRect(290, 20, 81, 61));
    buttons->setOrientation(Qt::Vertical);
    buttons->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    QMetaObject::connectSlotsByName(dialog);
    // Qt calls slots in connection order. On OK, accept() runs first and emits finished, which
    // clears selectorAccepted; only then does this slot set it. Connected ahead of accept(), it
    // would have its result wiped and OK would do nothing.
    connect(buttons, &QDialogButtonBox::accepted, this, &MainWindow::deviceSelectorAccepted);
    connect(buttons, &QDialogButtonBox::rejected, this, &MainWindow::deviceSelectorRejected);
    connect(dialog, &QDialog::finished, this, &MainWindow::deviceSelectorFinished);
    dialog->exec();

    if (selectorAccepted) {
        const QString model = combo->currentText();
        if (designToolDevice) {
            if (designToolDevice->PMBusDeviceHandle >= 0)
                PMBusClose(nullptr, designToolDevice->PMBusDeviceHandle);
            delete designToolDevice;
            designToolDevice = nullptr;
        }
        // The design tool runs on the adapter kind without a bus; its trace goes to
        // standard error, not into the traffic log.
        const PMBusDeviceHandle handle = PMBusOpenQP7140(nullptr, 2, PMBusHostAdapter_DUMMY, 0, PlacementBitRate, 0);
        if (handle < 0) {
            QMessageBox::about(this, tr("Error!!"), tr("Unable to open the device."));
        } else {
            // devicePlaced is false on this path, so the page constructor builds the design tool
            // alone.
            designToolDevice = new DetectedDevice;
            designToolDevice->model = model;
            designToolDevice->isConnected = false;
            designToolDevice->slaveAddress = 0;
            designToolDevice->PMBusDeviceHandle = handle;

            if (const PageClass *pageClass = designToolClassFor(model)) {
                recreateCentralSplitter();
                devicePage = pageClass->build(designToolDevice, this, centralWidgetSplitter);
                devicePage->setObjectName(QLatin1String(pageClass->className));
                // A page class may leave this pointer null when it needs no set-up for the design
                // tool.
                if (pageClass->initDesignTool)
                    pageClass->initDesignTool(devicePage, model);
                setWindowTitle(model + QStringLiteral(" Design Tool"));
                if (QWidget *designPage = designPageOf(devicePage))
                    devicePage->setCurrentWidget(designPage);
            }
        }
        // Null when the dummy device could not be opened; the actions then stay as they were.
        if (devicePage) {
            enableDesignToolActions();
            actionCoefficients->setEnabled(devicePage->offersCoefficientEditor());
        }
    }
    // The combo box and buttons are children of the dialog and go with it, which is why the model
    // text was copied out earlier.
    delete dialog;
}

void MainWindow::deviceSelectorAccepted()
{
    selectorAccepted = true;
}

void MainWindow::deviceSelectorRejected()
{
    selectorAccepted = false;
}

// Runs however the dialog closes, including by Escape, so a true value left from an earlier OK
// cannot count for this dialog.
void MainWindow::deviceSelectorFinished()
{
    selectorAccepted = false;
}
