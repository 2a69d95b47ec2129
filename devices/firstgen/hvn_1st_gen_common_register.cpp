// hvn_1st_gen_common: the register page and the pin-demo page, the output on/off controls,
// the number of averaged samples and the peak input power.
#include "hvn_1st_gen_common.h"

#include "MainWindow.h"
#include "WidgetPinDemoPage.h"
#include "comboBoxChipValue.h"
#include "firstGenRegisterReads.h"
#include "groupBoxAvgTelemetry.h"
#include "groupBoxEinEout.h"
#include "groupBoxOutputControl.h"
#include "groupBoxSmbaPGoodInterrupts.h"
#include "groupBoxVauxPeakPin.h"
#include "outputSwitch.h"
#include "pageSteps.h"
#include "pageWrite.h"
#include "readFailures.h"
#include "shownValues.h"
#include "widget_utils.h"

#include <PMBusLib.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <iostream>
#include <optional>

namespace {

// Standard error hears the status; the read tally the read belongs to (the page's settings, or
// the read-back of a refused write) tells the event log, once for a run of failures.
void reportFailedRead(const char *what, int status)
{
    std::cerr << "Reading " << what << " failed (status " << status << "); nothing is shown." << std::endl;
    readFailures::Tally::failed(QString::fromLatin1(what));
}

// The page's name for its device: the placed model, or MFR_MODEL when the page has none yet.
// A failed read gives an empty text, so the name stays empty and the next call asks again.
void fillDeviceName(hvn_1st_gen_common *page)
{
    if (page->deviceName.isEmpty())
        page->deviceName = QString::fromLatin1(PMBusGetMFR_MODEL(nullptr, nullptr, page->deviceHandle));
}

// The widgets that show the output state.
OutputStateView outputView(hvn_1st_gen_common *page)
{
    return {page->label_deviceOff, page->groupBox_qp7140, page->toolButton_deviceOnOff,
            page->groupBox_registerPage_outputControl};
}

} // namespace

void hvn_1st_gen_common::followOutputState()
{
    showsOutput(chipHolds, heldControls, outputView(this));
}

void hvn_1st_gen_common::gotoRegisterPage()
{
    fillDeviceName(this);
    pageSteps::gotoRegisterPage(this);
}

void hvn_1st_gen_common::gotoPinDemoPage()
{
    fillDeviceName(this);
    pageSteps::gotoPinDemoPage(this);
}

void hvn_1st_gen_common::registerPageLoop()
{
    const adapterPass::Pass pass(adapterLink, deviceHandle, adapterPass::Tick);
    pageSteps::showInterruptLines(this);
}

void hvn_1st_gen_common::registerPageCLEAR_FAULTS()
{
    // One action of the user: a silent adapter costs it one time-out, told once.
    const adapterPass::Pass action(adapterLink, deviceHandle);
    // Taken, it cleared any configuration preset as well: the page checks that the chip still
    // holds the settings it computes with (sendClearFaults).
    pageWrite::sendCommand("CLEAR_FAULTS", [this](int *status) { sendClearFaults(status); });
    // Taken or not, the status boxes show what the chip holds now.
    registerPageUpdateStatus();
}

void hvn_1st_gen_common::registerPageCLEAR_PIN_PEAK()
{
    // One action of the user: a silent adapter costs it one time-out, told once.
    const adapterPass::Pass action(adapterLink, deviceHandle);
    if (pageWrite::sendCommand("CLEAR_PIN_PEAK",
                               [this](int *status) { PMBusSendQP7140_CLEAR_PIN_PEAK(status, deviceHandle); }))
        pageSteps::peakCleared(this);
    // Taken or not, the box shows the peak the chip holds now; read like the register page's
    // other read-outs, a peak that could not be read greys its box out (the old one may have
    // been cleared) and the event log hears of it with the page's telemetry reads.
    if (!groupBox_registerPage_immediateTelemetry_2->checkBox_PEAK_PIN->isChecked())
        return;
    readFailures::Tally tally(readRuns.registerTelemetry);
    QDoubleSpinBox *peak = groupBox_registerPage_immediateTelemetry_2->doubleSpinBox_PEAK_PIN;
    if (chipRecords.peakFromOldScale(chipHolds))
        recordedScale::showUnknown(peak);
    else
        firstGenRegisterReads::readReal(PMBusGetQP7140_READ_PIN_PEAK, "READ_PIN_PEAK", deviceHandle, peak);
}

void hvn_1st_gen_common::registerPage_OPERATIONbuttonChanged(bool checked)
{
    // One action of the user: a silent adapter costs it one time-out, told once.
    const adapterPass::Pass action(adapterLink, deviceHandle);
    operationButtonChanged(deviceHandle, chipHolds, outputView(this), checked, false);
    writes.oweIfSilent("OPERATION", [this] { showOutputOfChip(deviceHandle, chipHolds); });
}

void hvn_1st_gen_common::set_deviceOnOff()
{
    // One action of the user: a silent adapter costs it one time-out, told once.
    const adapterPass::Pass action(adapterLink, deviceHandle);
    {
        // While the page does not know the output state, the click's read of it is the settings'
        // read that tells whether OPERATION answers again.
        std::optional<readFailures::Tally> tally;
        if (!chipHolds.known(OperationCommand))
            tally.emplace(readRuns.settings);
        toggleOutput(deviceHandle, chipHolds, true);
    }
    // A switch the adapter failed may be carried out all the same once it answers again.
    writes.oweIfSilent("OPERATION", [this] { showOutputOfChip(deviceHandle, chipHolds); });
}

void hvn_1st_gen_common::set_SAMPLES_FOR_AVG_ToBoard()
{
    // The combo box's index is the base-2 logarithm of the number of samples; an empty combo
    // box (index -1) has nothing to write.
    const int index = deviceConfigDock->comboBox_numOfSamples->currentIndex();
    if (index < 0)
        return;
    // Not taken: the box shows again what the chip holds, without running this slot. The
    // register page's box shows the same setting; the two follow each other, and the refused
    // choice is still on its way to the other one when this slot returns: the chip's value
    // goes into both once that is done, so that neither sends the refused choice again.
    if (writeSamplesForAvg(writes, deviceHandle, index, writes.later(this, [this] { showSamplesForAvgOfDevice(); }),
                           deviceConfigDock->comboBox_numOfSamples))
        chipHolds.holds(0xDB, uint32_t(index));
}

void hvn_1st_gen_common::showSamplesForAvgOfDevice()
{
    showSettingsFromRecord();
    int writeStatus = 0, readStatus = 0;
    const uint8_t exponent = PMBusGetQP7140_SAMPLES_FOR_AVG(&writeStatus, &readStatus, deviceHandle);
    if (writeStatus != 0 || readStatus != 0) {
        reportFailedRead("SAMPLES_FOR_AVG", readStatus != 0 ? readStatus : writeStatus);
        // Read when the chip may hold another count (the page is set up, a state file is opened):
        // a count never read shows none, one read before the last one known, greyed.
        chipHolds.lost(0xDB);
        return;
    }
    readFailures::Tally::succeeded(QStringLiteral("SAMPLES_FOR_AVG"));
    chipHolds.holds(0xDB, exponent);
    // Only shown: the dock's change would write the register straight back. A code without
    // a count in the list leaves both boxes without a choice, showing the code.
    QComboBox *dockCombo = deviceConfigDock->comboBox_numOfSamples;
    QComboBox *pageCombo = groupBox_registerPage_averagedTelemetry->comboBox_SAMPLES_FOR_AVERAGE;
    shownValues::showOn({dockCombo, pageCombo}, [dockCombo, pageCombo, exponent] {
        comboBoxChipValue::show(dockCombo, int(exponent), long(exponent));
        matchSampleCount(pageCombo, dockCombo);
    });
}

void hvn_1st_gen_common::clearPinPeak()
{
    pageSteps::clearPinPeak(this);
}

void hvn_1st_gen_common::dockWidget_deviceConfigPageVisibilityChanged(bool visible)
{
    if (visible)
        deviceConfigDock->raise();
}

void hvn_1st_gen_common::updatePinPlots()
{
    const adapterPass::Pass pass(adapterLink, deviceHandle, adapterPass::Tick);
    pageSteps::samplePinDemo(this);
}
