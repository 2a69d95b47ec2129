// Bodies of hvn_base_tmpl: the design-tool page, the two device information boxes, the
// telemetry page with its plotting-speed dialog, the input-energy log and the register
// page's identification read-out.
#pragma once

#include "hvn_base_tmpl.h"
#include "hvn_base_tmpl_impl.h"

#include "MainWindow.h"
#include "groupBoxIdInfo.h"
#include "telemetryDataLog.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QWidget>

#include <cstdio>
#include <iostream>

// The pages' own texts are translated in the main window's page context.
static inline QString hvnViewsText(const char *text)
{
    return QCoreApplication::translate("MainWindow_Plenwich", text);
}

// Where both information boxes send the user for more.
static const char hvnMakerWebAddress[] = "http://www.halvenor.com";

// What the information boxes say of a revision the chip did not tell.
static const char hvnUnknownRevision[] = "unknown";

// PMBUS_REVISION as the PMBus documents count it: bits 7:4 the revision of Part I, bits 3:0 that
// of Part II, 0 standing for 1.0, 1 for 1.1 and so on. A chip of one revision in both parts (22h
// on ours) shows the one number. An all-ones byte is what a bus that nothing drives reads (a
// register the chip leaves unanswered), no revision: it is shown unknown, as a failed read is.
static inline QString hvnPmbusVersionText(uint8_t code)
{
    if (code == 0xFF)
        return QString::fromLatin1(hvnUnknownRevision);
    const QString partI = QStringLiteral("1.%1").arg(code >> 4);
    const QString partII = QStringLiteral("1.%1").arg(code & 0x0F);
    if (partI == partII)
        return partI;
    return QStringLiteral("%1 (Part I), %2 (Part II)").arg(partI, partII);
}

// The hardware revision and the PMBus version the information boxes show: what the chip answered,
// never a fixed text, which would contradict a chip of another revision. The scan read MFR_REVISION
// when it found the chip; PMBUS_REVISION is read now (a read, nothing written), as one action of
// the user on the adapter. The design tool's page has no chip to ask, and a chip that does not
// answer tells nothing: the revision is then shown unknown.
template <class Page>
static void hvnChipRevisions(Page *page, QString *hardware, QString *pmbus)
{
    *hardware = QString::fromLatin1(hvnUnknownRevision);
    *pmbus = *hardware;
    int kindStatus = 0;
    const int kind = PMBusHostAdapterHandle(&kindStatus, page->deviceHandle);
    if (kindStatus != 0 || kind == PMBusHostAdapter_DUMMY)
        return;
    if (page->deviceRecord && !page->deviceRecord->revision.trimmed().isEmpty())
        *hardware = page->deviceRecord->revision.trimmed();
    const adapterPass::Pass action(page->adapterLink, page->deviceHandle);
    int status = 0;
    const uint8_t revision = PMBusGetPMBUS_REVISION(&status, page->deviceHandle);
    if (status == 0)
        *pmbus = hvnPmbusVersionText(revision);
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::showDesignToolPage()
{
    // A design-tool page opened from the selector already knows its model; a page whose
    // record came without one asks the chip.
    if (deviceName.isEmpty())
        deviceName = QString::fromLatin1(PMBusGetMFR_MODEL(nullptr, nullptr, deviceHandle));
    if (deviceName.isEmpty())
        return;
    mainWindow->setWindowTitle(deviceName + QStringLiteral(" Design Tool"));
    setCurrentWidget(this->designPage);
    // Start stays greyed out while reading runs; stop is enabled exactly then.
    if (!mainWindow->actionStop->isEnabled())
        mainWindow->actionApplyConfig->setEnabled(true);
    mainWindow->actionReset_sampling->setEnabled(true);
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::showDeviceInfoBox()
{
    QString hardware;
    QString pmbus;
    hvnChipRevisions(this, &hardware, &pmbus);
    QMessageBox::about(mainWindow, hvnViewsText("Device Info"),
                       QStringLiteral("Model:  ") + deviceModel + QStringLiteral("\n")
                           + QStringLiteral("Hardware Revision: ") + hardware + QStringLiteral("\nPMBUS Version: ")
                           + pmbus + QStringLiteral("\nFor additional information visit\n")
                           + QString::fromLatin1(hvnMakerWebAddress));
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::showInfoOfDevice()
{
    QString hardware;
    QString pmbus;
    hvnChipRevisions(this, &hardware, &pmbus);
    QMessageBox::about(mainWindow, hvnViewsText("Device Info"),
                       QStringLiteral("Model:  ") + deviceName + QStringLiteral("\nHardware Revision: ") + hardware
                           + QStringLiteral("  \nPMBUS Version: ") + pmbus
                           + QStringLiteral("\nFor additional information visit\n")
                           + QString::fromLatin1(hvnMakerWebAddress));
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::showTelemetryPage()
{
    // Reading starts at once (or the page says there is no device) and goes on while the
    // user decides on new rates.
    startReadBoard();

    // The marks left by the last plot rebuild stand; only the greying out is renewed.
    markFirstTwoChecked(telemetrySelection);

    if (this->groupBox_telemetryLogging)
        this->groupBox_telemetryLogging->show();

    // The dialog opens on what is in force: a cancelled entry from last time is no setting.
    if (plottingForm.spinBox_samplingRate) {
        plottingForm.spinBox_samplingRate->setValue(readIntervalMs);
        plottingForm.spinBox_plotRate->setValue(plotIntervalMs);
        plottingForm.spinBox_numSamplesPlotted->setValue(-plotDepth);
    }
    if (plottingDialog.exec() != QDialog::Accepted || !plottingForm.spinBox_samplingRate) {
        std::cout << ">> Operation canceled." << std::endl;
        return;
    }
    readIntervalMs = plottingForm.spinBox_samplingRate->value();
    plotDepth = -plottingForm.spinBox_numSamplesPlotted->value();
    plotIntervalMs = plottingForm.spinBox_plotRate->value();
    // Pause and start rather than stop: the new rates apply and the series go on.
    pauseReadBoard();
    startReadBoard();
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::enableEinDataLog()
{
    mainWindow->actionEIN_data->setVisible(true);
    mainWindow->actionEIN_data->setEnabled(true);
    telemetryDataLog *log = mainWindow->dockWidget_einDataLog;
    log->setEnabled(true);
    log->setMaximumBlockCount(100000);
    // Run once at set-up, so the heading becomes the log's first line.
    log->textEdit->appendPlainText(log->heading);
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::registerPageUpdateIdInformation()
{
    groupBoxIdInfo *box = this->groupBox_registerPage_identificationInformation;
    if (!box)
        return;

    // A read that fails greys out its line edit: an empty text or a zero byte from a failed
    // transfer is not what the chip holds, and the old text may no longer be either.
    readFailures::Tally tally(readRuns.identification);
    typedef const char *(*TextRead)(int *, int *, PMBusDeviceHandle);
    struct TextItem
    {
        QCheckBox *check;
        TextRead read;
        QLineEdit *edit;
        const char *name;
    };
    const TextItem texts[] = {
        {box->checkBox_manufacturerID, PMBusGetMFR_ID, box->lineEdit_manufacturerID, "MFR_ID"},
        {box->checkBox_manufacturerModel, PMBusGetMFR_MODEL, box->lineEdit_manufacturerModel, "MFR_MODEL"},
        {box->checkBox_manufacturerRevision, PMBusGetMFR_REVISION, box->lineEdit_manufacturerRevision,
         "MFR_REVISION"},
    };
    for (const TextItem &item : texts) {
        if (!item.check->isChecked())
            continue;
        int writeStatus = 0;
        int readStatus = 0;
        const char *text = item.read(&writeStatus, &readStatus, deviceHandle);
        if (writeStatus != 0 || readStatus != 0 || !text) {
            readFailures::Tally::failed(QString::fromLatin1(item.name));
            readFailures::markStale(item.edit, true);
            continue;
        }
        item.edit->setText(QString::fromLatin1(text));
        readFailures::markStale(item.edit, false);
        readFailures::Tally::succeeded();
    }

    if (box->checkBox_CAPABILITY->isChecked()) {
        int status = 0;
        const uint8_t capability = PMBusGetCAPABILITY(&status, deviceHandle);
        if (status != 0) {
            readFailures::Tally::failed(QStringLiteral("CAPABILITY"));
        } else {
            box->lineEdit_CAPABILITY->setText(QStringLiteral("0b") + QString::number(capability, 2));
            readFailures::Tally::succeeded();
        }
        readFailures::markStale(box->lineEdit_CAPABILITY, status != 0);
    }
}
