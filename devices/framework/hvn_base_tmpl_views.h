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
    QMessageBox::about(mainWindow, hvnViewsText("Device Info"),
                       QStringLiteral("Model:  ") + deviceModel + QStringLiteral("\n")
                           + QStringLiteral("Hardware Revision: AA\nPMBUS Version: 1.1")
                           + QStringLiteral("\nFor additional information visit\n")
                           + QString::fromLatin1(hvnMakerWebAddress));
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::showInfoOfDevice()
{
    QMessageBox::about(mainWindow, hvnViewsText("Device Info"),
                       QStringLiteral("Model:  ") + deviceName
                           + QStringLiteral("\nHardware Revision: AA  \nPMBUS Version: 1.1\n"
                                            "For additional information visit\n")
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
