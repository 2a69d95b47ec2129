// hvn_2nd_gen_common: the register page, device on/off, the one-shot commands and the
// pin-demo sampling.
//
// Every read passes a status variable: a value the chip did not send greys out its read-out and
// is named to the update's read tally (the event log hears when such reads start failing and
// when they come through again), and a DIRECT reading the library could not convert (no valid
// coefficients, 2^31) is no reading either.
#include "hvn_2nd_gen_common.h"

#include "AdditionalRegistersGrp2.h"
#include "AdditionalVoltageTelemetry.h"
#include "MainWindow.h"
#include "WidgetPinDemoPage.h"
#include "groupBoxAvgTelemetry.h"
#include "groupBoxBBTelemetry.h"
#include "groupBoxDiagnosticWord.h"
#include "groupBoxOutputControl.h"
#include "groupBoxSmbaPGoodInterrupts.h"
#include "groupBoxStatusCML.h"
#include "groupBoxStatusISenseHystComp.h"
#include "groupBoxStatusInput.h"
#include "groupBoxStatusIout.h"
#include "groupBoxStatusMfrSpecific7410.h"
#include "groupBoxStatusTemperature.h"
#include "groupBoxStatusVout.h"
#include "groupBoxStatusWord.h"
#include "groupBoxTelemetry.h"
#include "groupBoxVauxPeakPin.h"
#include "comboBoxChipValue.h"
#include "recordedScale.h"
#include "outputSwitch.h"
#include "pageSteps.h"
#include "pageWrite.h"
#include "readFailures.h"
#include "telemetryReadOut.h"
#include "telemetryReads.h"

#include <PMBusLib.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QWidget>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <utility>
#include <iostream>
#include <optional>

namespace {

using telemetryReads::isReading;

void reportFailedRead(const char *what)
{
    readFailures::Tally::failed(QString::fromLatin1(what));
}

// One DIRECT reading into its read-out; a failed or unconvertible read leaves the box's value
// as it was and greys the box out as stale.
void showReading(QDoubleSpinBox *box, const char *what, const std::function<long double(int *)> &read)
{
    int status = 0;
    const long double value = read(&status);
    if (status != 0) {
        reportFailedRead(what);
        readFailures::markStale(box, true);
        return;
    }
    if (isReading(value))
        telemetryReadOut::setReading(box, double(value));
    readFailures::markStale(box, !isReading(value));
    readFailures::Tally::succeeded();
}

// The chip's peak input power into its read-out; "-----" while the chip holds it from an older
// range or sense resistor.
void showPeak(hvn_2nd_gen_common *page, QDoubleSpinBox *box)
{
    if (page->chipRecords.peakFromOldScale(page->chipHolds)) {
        recordedScale::showUnknown(box);
        return;
    }
    const PMBusDeviceHandle handle = page->deviceHandle;
    showReading(box, "READ_PIN_PEAK", [handle](int *s) { return PMBusGetQP7140_READ_PIN_PEAK(s, s, handle); });
}

// The widgets that show the output state.
OutputStateView outputView(hvn_2nd_gen_common *page)
{
    return {page->label_deviceOff, page->groupBox_qp7410, page->toolButton_deviceOnOff,
            page->groupBox_registerPage_outputControl};
}

// One status register into its box when the read came through.
template <typename Box, typename Value>
void showStatus(Box *box, const char *what, int writeStatus, int readStatus, Value value)
{
    if (writeStatus != 0 || readStatus != 0) {
        reportFailedRead(what);
        readFailures::markStatusBoxStale(box, true);
        return;
    }
    box->setStatus(value);
    readFailures::markStatusBoxStale(box, false);
    readFailures::Tally::succeeded();
}

void markStale(std::initializer_list<QWidget *> readOuts, bool stale)
{
    for (QWidget *readOut : readOuts)
        readFailures::markStale(readOut, stale);
}

} // namespace

void hvn_2nd_gen_common::set_deviceOnOff()
{
    // One action of the user: a silent adapter costs it one time-out, told once.
    const adapterPass::Pass action(adapterLink, deviceHandle);
    {
        // While the page does not know the output state, the click's read of it is the settings'
        // read that tells whether OPERATION answers again.
        std::optional<readFailures::Tally> tally;
        if (!chipHolds.known(OperationCommand))
            tally.emplace(readRuns.settings);
        toggleOutput(deviceHandle, chipHolds, false);
    }
    // A switch the adapter failed may be carried out all the same once it answers again.
    writes.oweIfSilent("OPERATION", [this] { showOutputOfChip(deviceHandle, chipHolds); });
}

void hvn_2nd_gen_common::registerPage_OPERATIONbuttonChanged(bool checked)
{
    // One action of the user: a silent adapter costs it one time-out, told once.
    const adapterPass::Pass action(adapterLink, deviceHandle);
    operationButtonChanged(deviceHandle, chipHolds, outputView(this), checked, true);
    writes.oweIfSilent("OPERATION", [this] { showOutputOfChip(deviceHandle, chipHolds); });
}

void hvn_2nd_gen_common::showOutputState()
{
    // The block view and the register page show an output state only once the chip gave it.
    showsOutput(chipHolds, heldControls, outputView(this));
}

bool hvn_2nd_gen_common::readOutputState()
{
    // Read (nothing written) with the other settings, and told with them when it fails.
    if (readOutputOfChip(deviceHandle, chipHolds))
        return true;
    readUnanswered(OperationCommand);
    return false;
}

void hvn_2nd_gen_common::followPreset(bool wordRead, bool preset)
{
    if (!wordRead)
        return;
    if (!preset) {
        chipRecords.presetClear();
        return;
    }
    readAndFollowChipSetting(recordedScale::WhyRead::ConfigurationPreset);
}

void hvn_2nd_gen_common::clearPinPeak()
{
    pageSteps::clearPinPeak(this);
}

void hvn_2nd_gen_common::registerPageLoop()
{
    const adapterPass::Pass pass(adapterLink, deviceHandle, adapterPass::Tick);
    pageSteps::showInterruptLines(this);
}

void hvn_2nd_gen_common::registerPageCLEAR_FAULTS()
{
    // One action of the user: a silent adapter costs it one time-out, told once.
    const adapterPass::Pass action(adapterLink, deviceHandle);
    // The command clears a configuration preset with the faults: a chip that restarted since the
    // page last looked says so only until then. Its word is read first, and a chip that loaded its
    // defaults has every setting read again (nothing written), as a read tick does.
    {
        int w = 0, r = 0;
        int bit[16] = {0};
        PMBusGetQP7140_READ_DIAGNOSTIC_WORD_Flags(&w, &r, deviceHandle, &bit[7], &bit[6], &bit[5], &bit[4], &bit[3],
                                                  &bit[2], &bit[1], &bit[0], &bit[15], &bit[14], &bit[13], &bit[12],
                                                  &bit[11], &bit[10], &bit[9], &bit[8]);
        followPreset(w == 0 && r == 0, bit[7] != 0);
    }
    // Taken, it cleared any configuration preset as well: the page checks that the chip still
    // holds the settings it computes with (sendClearFaults).
    pageWrite::sendCommand("CLEAR_FAULTS", [this](int *status) { sendClearFaults(status); });
    // Taken or not, the status boxes show what the chip holds now.
    registerPageUpdateStatus();
}

void hvn_2nd_gen_common::registerPageSTORE_USER_ALL()
{
    // One action of the user: a silent adapter costs it one time-out, told once.
    const adapterPass::Pass action(adapterLink, deviceHandle);
    // A write-protected chip refuses the store: its settings would be gone at the next
    // power-down, which the event log must say.
    pageWrite::sendCommand("STORE_USER_ALL", [this](int *status) { PMBusSendSTORE_USER_ALL(status, deviceHandle); });
}

void hvn_2nd_gen_common::registerPageRESTORE_USER_ALL()
{
    // One action of the user: a silent adapter costs it one time-out, told once.
    const adapterPass::Pass action(adapterLink, deviceHandle);
    // The chip reloaded every setting from its stored copy: show what it now holds. The
    // read-backs write nothing back over what the chip restored. A stored current-limit range or
    // sense resistor other than the one in force changes the scale of what the chip recorded
    // before, as the user's own change of them does.
    const auto showRestored = [this] {
        const ChipHolds::ScaleKey scaleBefore = chipHolds.lastKnownScale();
        // Every register the chip may have reloaded, as after a restart.
        readRegisters(registerTable::Restart);
        // A scale that did not come back may be the restored one: no scale to go on with.
        if (!chipHolds.scaleKnown() || ChipHolds::keysDiffer(scaleBefore, chipHolds.scaleKey()))
            recordedScale::chipTookSetting(this, "RESTORE_USER_ALL");
        else
            chipHolds.settled();
    };
    // Refused, the chip reloaded nothing: the page already shows what it holds. Failed by the
    // adapter, it may be carried out all the same once the adapter answers again.
    if (!pageWrite::sendCommand("RESTORE_USER_ALL",
                         [this](int *status) { PMBusSendRESTORE_USER_ALL(status, deviceHandle); })) {
        writes.oweIfSilent("RESTORE_USER_ALL", showRestored);
        return;
    }
    showRestored();
    registerPageUpdateStatus();
}

void hvn_2nd_gen_common::registerPageUpdateIdInformation()
{
    // One action of the user: a silent adapter costs it one time-out, told once.
    const adapterPass::Pass action(adapterLink, deviceHandle);
    Base::registerPageUpdateIdInformation();
}

void hvn_2nd_gen_common::registerPageCLEAR_PIN_PEAK()
{
    // One action of the user: a silent adapter costs it one time-out, told once.
    const adapterPass::Pass action(adapterLink, deviceHandle);
    if (pageWrite::sendCommand("CLEAR_PIN_PEAK",
                               [this](int *status) { PMBusSendQP7140_CLEAR_PIN_PEAK(status, deviceHandle); }))
        pageSteps::peakCleared(this);
    // Taken or not, the box shows the peak the chip holds now.
    readFailures::Tally tally(readRuns.registerTelemetry);
    groupBoxVauxPeakPin *box = groupBox_registerPage_immediateTelemetry_2;
    if (box->checkBox_PEAK_PIN->isChecked())
        showPeak(this, box->doubleSpinBox_PEAK_PIN);
}

void hvn_2nd_gen_common::registerPageUpdateStatus()
{
    // One action of the user: a silent adapter costs it one time-out, told once.
    const adapterPass::Pass action(adapterLink, deviceHandle);
    readScaleBeforeRegisterReads(true);
    readFailures::Tally tally(readRuns.registerStatus);
    if (groupBox_registerPage_GPIO_status->isChecked()) {
        // The pins' levels are GPIO_CONFIG's bits 7:6: the register as the chip holds it now,
        // into the page's record and the dock's controls, as any read of it. One of the status
        // reads: like them it ends a run of failures only when every read of the round came
        // through, whichever read opened it.
        int status = 0;
        const unsigned gpio = PMBusGetQP7410_GPIO_CONFIG(&status, deviceHandle);
        const bool read = status == 0;
        if (read) {
            readFailures::Tally::succeeded();
            chipHolds.holds(0xE8, gpio);
            {
                const ShowingChip shows(*this);
                showConfigRegister(0xE8, gpio);
            }
            spinBox_GPIO0->setValue(int((gpio >> 6) & 1u));
            spinBox_GPIO1->setValue(int((gpio >> 7) & 1u));
        } else {
            reportFailedRead("GPIO_CONFIG");
        }
        markStale({spinBox_GPIO0, spinBox_GPIO1}, !read);
    }
    if (groupBox_registerPage_statusWord->isChecked()) {
        int w = 0, r = 0;
        const uint16_t value = PMBusGetSTATUS_WORD(&w, &r, deviceHandle);
        showStatus(groupBox_registerPage_statusWord, "STATUS_WORD", w, r, quint16(value));
    }
    if (groupBox_registerPage_statusInput->isChecked()) {
        int w = 0, r = 0;
        const uint8_t value = PMBusGetSTATUS_INPUT(&w, &r, deviceHandle);
        showStatus(groupBox_registerPage_statusInput, "STATUS_INPUT", w, r, quint8(value));
    }
    if (groupBox_registerPage_statusCML->isChecked()) {
        int w = 0, r = 0;
        const uint8_t value = PMBusGetSTATUS_CML(&w, &r, deviceHandle);
        showStatus(groupBox_registerPage_statusCML, "STATUS_CML", w, r, quint8(value));
    }
    if (groupBox_registerPage_diagnosticWord->isChecked()) {
        int w = 0, r = 0;
        int bit[16] = {0};
        const uint16_t value = PMBusGetQP7140_READ_DIAGNOSTIC_WORD_Flags(
            &w, &r, deviceHandle, &bit[7], &bit[6], &bit[5], &bit[4], &bit[3], &bit[2], &bit[1], &bit[0], &bit[15],
            &bit[14], &bit[13], &bit[12], &bit[11], &bit[10], &bit[9], &bit[8]);
        showStatus(groupBox_registerPage_diagnosticWord, "READ_DIAGNOSTIC_WORD", w, r, quint16(value));
        followPreset(w == 0 && r == 0, bit[7] != 0);
    }
    showBlackBoxBoxes(groupBox_registerPage_diagnosticWord_BBread, groupBox_registerPage_immediateBlackBox,
                      deviceHandle, blackBoxChip, chipHolds, chipRecords);

    if (additionalRegisters == nullptr || !additionalRegisters->isVisible())
        return;
    AdditionalRegistersGrp2 *d = additionalRegisters;
    if (d->groupBox_statusVout->isChecked()) {
        int w = 0, r = 0;
        const uint8_t value = PMBusGetSTATUS_VOUT(&w, &r, deviceHandle);
        showStatus(d->groupBox_statusVout, "STATUS_VOUT", w, r, quint8(value));
    }
    if (d->groupBox_statusIout->isChecked()) {
        int w = 0, r = 0;
        const uint8_t value = PMBusGetSTATUS_IOUT(&w, &r, deviceHandle);
        showStatus(d->groupBox_statusIout, "STATUS_IOUT", w, r, quint8(value));
    }
    if (d->groupBox_statusTemperature->isChecked()) {
        int w = 0, r = 0;
        const uint8_t value = PMBusGetSTATUS_TEMPERATURE(&w, &r, deviceHandle);
        showStatus(d->groupBox_statusTemperature, "STATUS_TEMPERATURE", w, r, quint8(value));
    }
    if (d->groupBox_statusMfrSpecific->isChecked()) {
        int w = 0, r = 0;
        const uint8_t value = PMBusGetSTATUS_MFR_SPECIFIC(&w, &r, deviceHandle);
        showStatus(d->groupBox_statusMfrSpecific, "STATUS_MFR_SPECIFIC", w, r, quint8(value));
    }
    if (d->groupBox_statusISenseHystComp->isChecked()) {
        int status = 0;
        const uint8_t value = PMBusGetQP7410_ISENSE_HYSTERETIC_COMP_STATUS(&status, deviceHandle);
        showStatus(d->groupBox_statusISenseHystComp, "ISENSE_HYSTERETIC_COMP_STATUS", status, 0,
                   quint8(value & 0xFF));
    }
}

void hvn_2nd_gen_common::registerPageUpdateTelemetry()
{
    // One action of the user: a silent adapter costs it one time-out, told once.
    const adapterPass::Pass action(adapterLink, deviceHandle);
    readScaleBeforeRegisterReads(false);
    readFailures::Tally tally(readRuns.registerTelemetry);
    groupBoxAvgTelemetry *avg = groupBox_registerPage_averagedTelemetry;
    if (avg->allChecked()) {
        int w = 0, r = 0;
        uint16_t word = 0;
        float iin = NAN, vout = NAN, vin = NAN, pin = NAN, temp = NAN;
        PMBusGetQP7140_AVG_BLOCK_READ(&w, &r, deviceHandle, &word, &iin, &vout, &vin, &pin, &temp);
        const bool failed =
            w != 0 || r != 0 || !isReading(iin) || !isReading(vout) || !isReading(vin) || !isReading(pin);
        if (failed) {
            reportFailedRead("AVG_BLOCK_READ");
        } else {
            avg->setValues(&iin, &vout, &vin, &pin);
            readFailures::Tally::succeeded();
        }
        markStale({avg->doubleSpinBox_AVG_IIN, avg->doubleSpinBox_AVG_VOUT, avg->doubleSpinBox_AVG_VIN,
                   avg->doubleSpinBox_AVG_PIN},
                  failed);
    } else {
        if (avg->checkBox_AVG_VIN->isChecked())
            showReading(avg->doubleSpinBox_AVG_VIN, "READ_AVG_VIN",
                        [this](int *s) { return PMBusGetQP7140_READ_AVG_VIN(s, s, deviceHandle); });
        if (avg->checkBox_AVG_IIN->isChecked())
            showReading(avg->doubleSpinBox_AVG_IIN, "READ_AVG_IIN",
                        [this](int *s) { return PMBusGetQP7140_READ_AVG_IIN(s, s, deviceHandle); });
        if (avg->checkBox_AVG_PIN->isChecked())
            showReading(avg->doubleSpinBox_AVG_PIN, "READ_AVG_PIN",
                        [this](int *s) { return PMBusGetQP7140_READ_AVG_PIN(s, s, deviceHandle); });
        if (avg->checkBox_AVG_VOUT->isChecked())
            showReading(avg->doubleSpinBox_AVG_VOUT, "READ_AVG_VOUT",
                        [this](int *s) { return PMBusGetQP7140_READ_AVG_VOUT(s, s, deviceHandle); });
    }

    groupBoxTelemetry *now = groupBox_registerPage_immediateTelemetry;
    if (now->allChecked()) {
        int w = 0, r = 0;
        uint16_t word = 0;
        float iin = NAN, vout = NAN, vin = NAN, pin = NAN, temp = NAN;
        PMBusGetQP7140_BLOCK_READ(&w, &r, deviceHandle, &word, &iin, &vout, &vin, &pin, &temp);
        const bool failed = w != 0 || r != 0 || !isReading(iin) || !isReading(vout) || !isReading(vin) ||
                            !isReading(pin) || !isReading(temp);
        if (failed) {
            reportFailedRead("BLOCK_READ");
        } else {
            now->setValues(&iin, &vout, &vin, &pin, &temp);
            readFailures::Tally::succeeded();
        }
        markStale({now->doubleSpinBox_IIN, now->doubleSpinBox_VOUT, now->doubleSpinBox_VIN, now->doubleSpinBox_PIN,
                   now->doubleSpinBox_TEMP_1},
                  failed);
    } else {
        if (now->checkBox_IIN->isChecked())
            showReading(now->doubleSpinBox_IIN, "READ_IIN",
                        [this](int *s) { return PMBusGetREAD_IIN(s, s, deviceHandle); });
        if (now->checkBox_VOUT->isChecked())
            showReading(now->doubleSpinBox_VOUT, "READ_VOUT",
                        [this](int *s) { return PMBusGetREAD_VOUT(s, s, deviceHandle); });
        if (now->checkBox_VIN->isChecked())
            showReading(now->doubleSpinBox_VIN, "READ_VIN",
                        [this](int *s) { return PMBusGetREAD_VIN(s, s, deviceHandle); });
        if (now->checkBox_PIN->isChecked())
            showReading(now->doubleSpinBox_PIN, "READ_PIN",
                        [this](int *s) { return PMBusGetREAD_PIN(s, s, deviceHandle); });
        if (now->checkBox_TEMP_1->isChecked())
            showReading(now->doubleSpinBox_TEMP_1, "READ_TEMPERATURE_1",
                        [this](int *s) { return PMBusGetREAD_TEMPERATURE_1(s, s, deviceHandle); });
    }

    groupBoxVauxPeakPin *vp = groupBox_registerPage_immediateTelemetry_2;
    if (vp->checkBox_VAUX->isChecked())
        showReading(vp->doubleSpinBox_VAUX, "READ_VAUX",
                    [this](int *s) { return PMBusGetQP7140_READ_VAUX(s, s, deviceHandle); });
    if (vp->checkBox_PEAK_PIN->isChecked())
        showPeak(this, vp->doubleSpinBox_PEAK_PIN);

    if (additionalVoltages != nullptr && additionalVoltages->isVisible()) {
        // The chip reports volts across the sense resistor; the box reads in millivolts.
        showReading(additionalVoltages->doubleSpinBox_readShunt, "MFR_READ_SHUNT",
                    [this](int *s) { return PMBusGetQP7410_MFR_READ_SHUNT(s, deviceHandle) * 1000; });
        showReading(additionalVoltages->doubleSpinBox_readVoutMax, "READ_VOUT_MAX",
                    [this](int *s) { return PMBusGetQP7410_READ_VOUT_MAX(s, deviceHandle); });
        showReading(additionalVoltages->doubleSpinBox_readVoutMin, "READ_VOUT_MIN",
                    [this](int *s) { return PMBusGetQP7410_READ_VOUT_MIN(s, deviceHandle); });
    }
}

void hvn_2nd_gen_common::updatePinPlots()
{
    const adapterPass::Pass pass(adapterLink, deviceHandle, adapterPass::Tick);
    pageSteps::samplePinDemo(this);
}

void hvn_2nd_gen_common::checkUpdateTelemetryButton()
{
    pushButton_registerPage_updateTelemetry->setEnabled(
        groupBox_registerPage_averagedTelemetry->isChecked() || groupBox_registerPage_immediateTelemetry->isChecked() ||
        groupBox_registerPage_immediateTelemetry_2->isChecked());
}

void hvn_2nd_gen_common::checkUpdateStatusButton()
{
    bool enabled = groupBox_registerPage_immediateBlackBox->isChecked() ||
                   groupBox_registerPage_GPIO_status->isChecked() || groupBox_registerPage_statusWord->isChecked() ||
                   groupBox_registerPage_statusInput->isChecked() || groupBox_registerPage_statusCML->isChecked() ||
                   groupBox_registerPage_diagnosticWord->isChecked() ||
                   groupBox_registerPage_diagnosticWord_BBread->isChecked();
    AdditionalRegistersGrp2 *d = additionalRegisters;
    if (!enabled && d != nullptr && d->isVisible())
        enabled = d->groupBox_statusVout->isChecked() || d->groupBox_statusIout->isChecked() ||
                  d->groupBox_statusTemperature->isChecked() || d->groupBox_statusMfrSpecific->isChecked() ||
                  d->groupBox_statusISenseHystComp->isChecked();
    pushButton_registerPage_updateStatusRegisters->setEnabled(enabled);
    if (d != nullptr)
        d->pushButton_updateStatusRegisters->setEnabled(enabled);
}
