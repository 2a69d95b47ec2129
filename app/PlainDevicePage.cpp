/*
 * Builds its two pages once, in the constructor, and afterwards only switches between them. The
 * home page takes its rows from the device record and, for a placed device with a usable handle,
 * three more texts from the chip; the design page holds a single label. The show and goto methods
 * that do something read the record again when they are called, so the record has to outlive the
 * page. The main window may be null, in which case the title changes are left out.
 */
#include "PlainDevicePage.h"

#include "DetectedDevice.h"
#include "MainWindow.h"
#include "adapterPass.h"

#include <PMBusLib.h>

#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>


namespace {

// The label starts without a parent; adding the row hands it to the widget that carries the form,
// which then deletes it. The object name makes it findable with findChild.
QLabel *addRow(QFormLayout *form, const QString &caption, const QString &value, const QString &objectName)
{
    auto label = new QLabel(value);
    label->setObjectName(objectName);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(caption, label);
    return label;
}

} // namespace

PlainDevicePage::PlainDevicePage(DetectedDevice *device, MainWindow *window, QWidget *parent)
    : BaseDeviceStackedWidget(parent), deviceRecord(device), mainWindow(window)
{
    homePage = new QWidget(this);
    homePage->setObjectName(QStringLiteral("homePage"));
    auto form = new QFormLayout(homePage);
    addRow(form, tr("Model"), device->model, QStringLiteral("label_model"));
    addRow(form, tr("Revision"), device->revision, QStringLiteral("label_revision"));
    addRow(form, tr("Manufacturer"), device->manufacturer, QStringLiteral("label_manufacturer"));
    // Shown in base 16 without a prefix, so address 64 reads "40".
    addRow(form, tr("Address"), QString::number(device->slaveAddress, 16), QStringLiteral("label_address"));
    addRow(form, tr("Description"), device->description, QStringLiteral("label_description"));

    if (window && window->devicePlaced && device->PMBusDeviceHandle >= 0) {
        // One pass of identification reads: the chip's answers next to what the scan
        // found, and a first look at the traffic log. A silent adapter costs the pass one
        // time-out and is named once; a text that did not come through is left empty.
        const PMBusDeviceHandle handle = device->PMBusDeviceHandle;
        // A null text stands for failure: both status words must be 0 and the pointer set.
        // fromLatin1 copies the bytes, so the result does not depend on the library's buffer.
        const auto readText = [handle](const char *(*get)(int *, int *, PMBusDeviceHandle)) {
            int writeStatus = 0;
            int readStatus = 0;
            const char *text = get(&writeStatus, &readStatus, handle);
            return writeStatus == 0 && readStatus == 0 && text ? QString::fromLatin1(text) : QString();
        };
        {
            // The inner block bounds the pass: it begins before the first read and ends after the
            // third, before any row is built.
            const adapterPass::Pass pass(handle, "the device's identification could not be read");
            readManufacturer = readText(PMBusGetMFR_ID);
            readModel = readText(PMBusGetMFR_MODEL);
            readRevision = readText(PMBusGetMFR_REVISION);
        }
        addRow(form, tr("MFR_ID"), readManufacturer, QStringLiteral("label_readManufacturer"));
        addRow(form, tr("MFR_MODEL"), readModel, QStringLiteral("label_readModel"));
        addRow(form, tr("MFR_REVISION"), readRevision, QStringLiteral("label_readRevision"));
    }
    addWidget(homePage);

    designPage = new QWidget(this);
    designPage->setObjectName(QStringLiteral("designPage"));
    auto designLayout = new QVBoxLayout(designPage);
    // Stays empty until initDesignTool is called; showDesignToolPage sets only the window title.
    label_designTool = new QLabel(designPage);
    label_designTool->setObjectName(QStringLiteral("label_designTool"));
    designLayout->addWidget(label_designTool);
    designLayout->addStretch();
    addWidget(designPage);
}

void PlainDevicePage::gotoSystemBlockView()
{
    if (mainWindow)
        mainWindow->setWindowTitle(QStringLiteral("Dorvane Halvenor GUI"));
    setCurrentWidget(homePage);
}

void PlainDevicePage::showDesignToolPage()
{
    if (mainWindow)
        mainWindow->setWindowTitle(deviceRecord->model + QStringLiteral(" Design Tool"));
    setCurrentWidget(designPage);
}

void PlainDevicePage::showDeviceInfoBox()
{
    // Uses the record as it is now, while the rows of the home page keep the texts they were built
    // with.
    QMessageBox::about(mainWindow, tr("Device Info"),
                       deviceRecord->model + "\n" + tr("Revision: ") + deviceRecord->revision);
}

void PlainDevicePage::showDeviceConfigDock()
{
    // No configuration dock on this page.
}

void PlainDevicePage::showTelemetryPage()
{
    // Nothing is read periodically on this page.
}

void PlainDevicePage::gotoRegisterPage()
{
    if (mainWindow)
        mainWindow->setWindowTitle(deviceRecord->model + QStringLiteral(" Register Page"));
    // Registers have no page of their own here: the home page is shown under another title.
    setCurrentWidget(homePage);
}

void PlainDevicePage::gotoPinDemoPage()
{
}

void PlainDevicePage::updateSOAplot(SOAprofile *)
{
}

void PlainDevicePage::initDesignTool(const QString &model)
{
    label_designTool->setText(model + QStringLiteral(" Design Tool"));
}
