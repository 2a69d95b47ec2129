// hvn_2nd_gen_common: the second-generation design tool: its slots and calculators.
//
// Every calculator reads its inputs back from the widgets at the moment it runs, so it works
// with the value as the spin box rounded and clamped it. Writing a result into a spin box
// fires that box's signal, so the connected slots cascade; that is intended (the IIN / IOUT
// threshold clamp moves the dock's over-current limit with it, for instance).
#include "hvn_2nd_gen_common.h"

#include "Dialog_addressTable_7410.h"
#include "MainWindow.h"
#include "graphicsItemGrp2.h"
#include "recordedScale.h"
#include "pageWrite.h"
#include "readFailures.h"
#include "widget_utils.h"

#include <PMBusLib.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QGraphicsScene>
#include <QTableWidget>
#include <QTimer>

#include <cmath>
#include <iostream>

namespace {

// Item data key the address-pin items draw their pin state from.
const int pinStateKey = 32;

// IOUT_CAL_GAIN counts in steps of 20 nΩ of sense resistance.
const double ioutCalGainLsbOhm = 2e-08;

// The CB/CL ratio items keep "1.25" and "1.5" in either current-limit range; the texts come
// from the chip page so that a chip with other ratios per range only has to change them.
void relabelRatioItems(QComboBox *ratio, bool lowRange, const QString &low, const QString &high,
                       const QString &low2, const QString &high2)
{
    if (!ratio)
        return;
    ratio->setItemData(0, lowRange ? low : low2, Qt::EditRole);
    ratio->setItemData(1, lowRange ? high : high2, Qt::EditRole);
}

// The address pins of the block diagram by the address combo's index. An empty combo (index -1)
// has no pin combination to draw; the pins stay as they are.
void showAddressPins(hvn_2nd_gen_common *page, int index)
{
    if (index >= 0) {
        if (page->blockItemTop)
            page->blockItemTop->setData(pinStateKey, index % 4);
        if (page->blockItemBottom)
            page->blockItemBottom->setData(pinStateKey, index / 4);
    }
    if (page->blockScene)
        page->blockScene->update();
}

} // namespace

void hvn_2nd_gen_common::updateDeviceConfigUsingDesignTool()
{
    checkDesignValues();
}

void hvn_2nd_gen_common::pmbusAddressChanged(int index)
{
    showAddressPins(this, index);
    checkDesignValues();
}

void hvn_2nd_gen_common::followShownControls()
{
    // The ratio's captions and the current-limit threshold's reach follow the range.
    const bool lowRange = comboBox_currentLimitRange->currentText() == currentLimitRangeLowText;
    relabelRatioItems(comboBox_circuitBreakerCurrentLimitRatio, lowRange, cbRatioLowText, cbRatioHighText,
                      cbRatioLowText2, cbRatioHighText2);
    if (deviceConfigDock)
        relabelRatioItems(deviceConfigDock->comboBox_CB_CLratio_RegD9hDeviceSetup, lowRange, cbRatioLowText,
                          cbRatioHighText, cbRatioLowText2, cbRatioHighText2);
    updateCurrentLimitMaximum();
    showFieldsOffered();
    showAddressPins(this, comboBox_pmbusAddress->currentIndex());
    updateDesignInputLimits();
    // The design values computed from the limits, the sense resistor and the MOSFET: a put-back
    // within a limit puts back that limit's own controls alone, and a range narrowed for the
    // refused choice may have held the current-limit threshold at its end. Each calculator
    // draws the SOA plot and checks the design as it goes.
    updateR1();
    updateRsPowerDissipation();
    updateFETPowerDissipation();
    updateCurrentLimitFromRs();
    updateMinPowerLimit();
    updateTypPowerLimit();
    updateMaxPowerLimit();
    updateSOAprofile();
    checkDesignValues();
}

void hvn_2nd_gen_common::showAddressTable()
{
    QDialog dialog;
    Ui_Dialog_addressTable_7410 form;
    form.setupUi(&dialog);
    pickFromTableDialog(&dialog, form.tableWidget, comboBox_pmbusAddress);
}

void hvn_2nd_gen_common::inputVoltageChanged()
{
    updateDesignInputLimits();
    checkDesignValues();
    updateSOAprofile();
}

void hvn_2nd_gen_common::updateR1()
{
    const double vaux1 = doubleSpinBox_maxVaux1->value();
    const double r2 = doubleSpinBox_r2->value();
    // At or below the reference no divider is needed; without R2 there is none to size.
    if (vaux1 <= vauxReference || r2 <= 0.0) {
        doubleSpinBox_r1->setValue(0.0);
        doubleSpinBox_vauxMultiplier->setValue(1.0);
        return;
    }
    double r1 = r2 * (vaux1 - vauxReference) / vauxReference;
    if (checkBoxStandard1PercentResistors->isChecked())
        r1 = nearestE96Value(r1);
    doubleSpinBox_r1->setValue(r1);
    // The multiplier follows the resistors as the boxes hold them, not the unrounded R1.
    const double r1Shown = doubleSpinBox_r1->value();
    const double r2Shown = doubleSpinBox_r2->value();
    doubleSpinBox_vauxMultiplier->setValue((r1Shown + r2Shown) / r2Shown);
}

void hvn_2nd_gen_common::maxLoadCurrentChanged()
{
    updateRsPowerDissipation();
    updateFETPowerDissipation();
    checkDesignValues();
}

void hvn_2nd_gen_common::currentLimitRangeChanged(int index)
{
    (void)index;
    relabelRatioItems(comboBox_circuitBreakerCurrentLimitRatio,
                      comboBox_currentLimitRange->currentText() == currentLimitRangeLowText,
                      cbRatioLowText, cbRatioHighText, cbRatioLowText2, cbRatioHighText2);
    updateCurrentLimitMaximum();
    // With a device the threshold stays what the chip holds, and is told once the chip has taken
    // the range (set_deviceSettings). Without one the design's threshold comes within the range.
    if (!(hasChip() && deviceConfigDock))
        clampIinIoutThresholdToCurrentLimit();
    updateCurrentLimitFromRs();
    updateMinCurrentLimit();
    updateTypCurrentLimit();
    updateMaxCurrentLimit();
    updateSOAprofile();
    checkDesignValues();
}

void hvn_2nd_gen_common::currentLimitRangeChanged_deviceConfig(int index)
{
    comboBox_currentLimitRange->setCurrentIndex(index);
    if (deviceConfigDock)
        relabelRatioItems(deviceConfigDock->comboBox_CB_CLratio_RegD9hDeviceSetup,
                          comboBox_currentLimitRange->currentText() == currentLimitRangeLowText,
                          cbRatioLowText, cbRatioHighText, cbRatioLowText2, cbRatioHighText2);
}

void hvn_2nd_gen_common::circuitBreakerThresholdChanged(int index)
{
    // With a device the ratio lives in DEVICE_SETUP when the circuit breaker is configured
    // there, in MFR_SPECIFIC_PWR_CONFIG otherwise; only the register in use may be edited.
    // Which register that is, the page's record of DEVICE_SETUP says; one it does not know leaves
    // both as they are.
    const std::optional<bool> inSetup = ratioInDeviceSetup();
    if (hasChip() && deviceConfigDock && inSetup) {
        QComboBox *setupRatio = deviceConfigDock->comboBox_CB_CLratio_RegD9hDeviceSetup;
        QComboBox *pwrConfigRatio = deviceConfigDock->comboBox_cb_clRatio_RegE4hMfrSpecificPwrConfig;
        if (*inSetup) {
            setupRatio->setEnabled(true);
            setupRatio->setCurrentIndex(index);
            pwrConfigRatio->setEnabled(false);
        } else {
            pwrConfigRatio->setEnabled(true);
            pwrConfigRatio->setCurrentIndex(index);
            setupRatio->setEnabled(false);
        }
    }
    if (blockScene)
        blockScene->update();
    updateCircuitBreakerCurrent();
    checkDesignValues();
}

void hvn_2nd_gen_common::circuitBreakerThresholdChanged_deviceConfig(int index)
{
    comboBox_circuitBreakerCurrentLimitRatio->setCurrentIndex(index);
}

void hvn_2nd_gen_common::rsChanged()
{
    updateRsPowerDissipation();
    updateCurrentLimitFromRs();
    updateMinCurrentLimit();
    updateTypCurrentLimit();
    updateMaxCurrentLimit();
    checkDesignValues();
}

void hvn_2nd_gen_common::rsChanged_deviceConfig(double value)
{
    if (!deviceConfigDock)
        return;
    const double ohms = value / 1000.0;
    deviceConfigDock->doubleSpinBox_IOUT_CAL_GAIN->setValue(ohms / ioutCalGainLsbOhm);
    // Nothing goes to the chip while the page is still being built and filled from it, nor while
    // the page has not read the resistor the chip holds.
    if (!pageReady || refusesUnread(0x38, "IOUT_CAL_GAIN"))
        return;
    // Refused, the dock's and the design page's Rs show the chip's again, once the refused value
    // has gone round the two (each hands its value to the other after this slot).
    const bool taken = writes.send(
        "IOUT_CAL_GAIN",
        [&](int *status) { PMBusSetQP7410_IOUT_CAL_GAIN(status, deviceHandle, static_cast<float>(ohms)); },
        writes.later(this, [this] {
            int status = 0;
            const long double gain = PMBusGetQP7410_IOUT_CAL_GAIN(&status, deviceHandle);
            if (status != 0) {
                readFailures::Tally::failed(QStringLiteral("IOUT_CAL_GAIN"));
                return;
            }
            readFailures::Tally::succeeded();
            chipHolds.holds(0x38, senseResistorCode(gain));
            const ShowingChip shows(*this);
            showSenseResistor(gain);
        }),
        // The resistance as the dock's box shows it, its unit beside it.
        pageWrite::WriteValue(deviceConfigDock->doubleSpinBox_actualRs_IoutCalGain, QStringLiteral("mΩ")));
    if (!taken)
        return;
    // The register holds the code nearest the resistance, in the chip's own steps: the boxes show
    // that code's resistance. Shown once the value written has gone round the two boxes (each
    // hands its value to the other after this slot): shown at once, the value written would come
    // back after it and be written again.
    const double held = valueOfWrittenCode(deviceHandle, 0x38, ohms);
    chipHolds.holds(0x38, senseResistorCode(std::isfinite(held) ? held : ohms));
    if (std::isfinite(held)) {
        QTimer::singleShot(0, this, [this, held] {
            QDoubleSpinBox *rs = deviceConfigDock ? deviceConfigDock->doubleSpinBox_actualRs_IoutCalGain : nullptr;
            if (!rs || rs->text() == rs->textFromValue(held * 1000.0))
                return;
            const ShowingChip shows(*this);
            showSenseResistor(held);
        });
    }
    // The chip computes its currents and powers with the sense resistance it holds.
    recordedScale::chipTookSetting(this, "The sense resistor (IOUT_CAL_GAIN)");
}

void hvn_2nd_gen_common::fetRdsonChanged()
{
    updateFETPowerDissipation();
    checkDesignValues();
}

void hvn_2nd_gen_common::maxFetPowerLimitChanged(double value)
{
    (void)value;
    updateMinPowerLimit();
    updateTypPowerLimit();
    updateMaxPowerLimit();
    checkDesignValues();
    // The plot draws the power limits: a new MOSFET limit from anywhere (the dock, this box, a
    // read-back of the chip, a state file) redraws it.
    updateSOAprofile();
}

void hvn_2nd_gen_common::uvloThresholdChanged(double value)
{
    (void)value;
    updateDesignInputLimits();
    checkDesignValues();
}

void hvn_2nd_gen_common::uvlohysteresisChanged()
{
    updateDesignInputLimits();
    checkDesignValues();
}

void hvn_2nd_gen_common::ovloThresholdChanged()
{
    updateDesignInputLimits();
    checkDesignValues();
}

void hvn_2nd_gen_common::ovlohysteresisChanged()
{
    updateDesignInputLimits();
    checkDesignValues();
}

void hvn_2nd_gen_common::doubleSpinBox_IinIoutThresholdChanged()
{
    updateCurrentLimitFromRs();
}

void hvn_2nd_gen_common::faultBehaviorChanged()
{
    if (blockScene)
        blockScene->update();
    checkDesignValues();
}

void hvn_2nd_gen_common::updateRsPowerDissipation()
{
    const double current = doubleSpinBox_maxLoadCurrent->value();
    doubleSpinBox_rsPower->setValue(current * current * doubleSpinBox_actualRs->value() / 1000.0);
}

void hvn_2nd_gen_common::updateFETPowerDissipation()
{
    const double current = doubleSpinBox_maxLoadCurrent->value();
    doubleSpinBox_fetPower->setValue(current * current * doubleSpinBox_fetRdson->value() / 1000.0);
}

void hvn_2nd_gen_common::updateRestartTime()
{
    const int index = comboBox_faultTimer->currentIndex();
    if (index < 0) {
        // No choice: the chip holds a timer code none of them stands for (code 0), or none was
        // read. Its times are not known, and a time computed for no choice would be made up.
        for (QDoubleSpinBox *time : {doubleSpinBox_faultTimeDelay, doubleSpinBox_insertionDelay,
                                     doubleSpinBox_retryCycleTime})
            recordedScale::showUnknown(time);
    } else {
        const double t = std::pow(2.0, index + 1) * 0.125;
        doubleSpinBox_faultTimeDelay->setValue(t);
        doubleSpinBox_insertionDelay->setValue(16.0 * t);
        doubleSpinBox_retryCycleTime->setValue(128.0 * t);
    }
    checkSOAfaultTimeout();
}

void hvn_2nd_gen_common::updateDesignInputLimits()
{
    setMinMaxToolTip(doubleSpinBox_inputVoltage);
    setMinMaxToolTip(doubleSpinBox_uvloThreshold);
    setMinMaxToolTip(doubleSpinBox_uvloHysteresis);
    setMinMaxToolTip(doubleSpinBox_ovloThreshold);
    setMinMaxToolTip(doubleSpinBox_ovloHysteresis);
}

void hvn_2nd_gen_common::updateCircuitBreakerCurrent()
{
    const double ratio = comboBox_circuitBreakerCurrentLimitRatio->currentIndex() == 0 ? 1.25 : 1.5;
    doubleSpinBox_circuitBreakerThreshold->setValue(doubleSpinBox_currentLimitThreshold->value() * ratio);
}

void hvn_2nd_gen_common::updateCurrentLimitMaximum()
{
    doubleSpinBox_currentLimitThreshold->setMaximum(comboBox_currentLimitRange->currentIndex() == 0 ? 25.6 : 12.8);
}

void hvn_2nd_gen_common::clampIinIoutThresholdToCurrentLimit()
{
    // Without a sense resistor every current fits the range: nothing to clamp.
    const double rs = doubleSpinBox_actualRs->value();
    if (rs <= 0.0)
        return;
    const double highest = doubleSpinBox_currentLimitThreshold->maximum() / rs;
    if (!(doubleSpinBox_IinIoutThreshold->value() > highest)) {
        iinIoutBeyondRangeTold.clear();
        return;
    }
    // With a device the threshold is the chip's IIN_OC_FAULT_LIMIT, linked to the dock's limit
    // box. A range that no longer reaches it is no choice of a new limit: brought down to the
    // range's top, the threshold (and the warning the order rules pull down with it) was
    // written, a limit the user never set. The chip keeps its limit, the boxes show it, and the
    // event log says it lies beyond the range, once for as long as it does.
    if (hasChip() && deviceConfigDock) {
        const QString held = doubleSpinBox_IinIoutThreshold->textFromValue(doubleSpinBox_IinIoutThreshold->value());
        const QString told = held + QLatin1Char('/') + comboBox_currentLimitRange->currentText();
        if (iinIoutBeyondRangeTold == told)
            return;
        iinIoutBeyondRangeTold = told;
        std::cout << "! The IIN / IOUT threshold on the chip, " << held.toStdString() << " A, lies beyond the "
                  << comboBox_currentLimitRange->currentText().toStdString() << " mV current-limit range, whose top is "
                  << doubleSpinBox_IinIoutThreshold->textFromValue(highest).toStdString() << " A with Rs "
                  << doubleSpinBox_actualRs->textFromValue(rs).toStdString()
                  << " mOhm: IIN_OC_FAULT_LIMIT is left as it is; a value set in its box is written." << std::endl;
        return;
    }
    doubleSpinBox_IinIoutThreshold->setValue(highest);
}

void hvn_2nd_gen_common::updateMinCurrentLimit()
{
    const double rs = doubleSpinBox_actualRs->value();
    double limit = 0.0;
    if (rs != 0.0) {
        const double typical = doubleSpinBox_currentLimitThreshold->value() / rs;
        limit = typical - typical * currentLimitTolerance / 100.0 - currentLimitOffset / rs;
        if (limit < 0.0)
            limit = 0.0;
    }
    doubleSpinBox_minCurrentLimit->setValue(limit);
}

void hvn_2nd_gen_common::updateTypCurrentLimit()
{
    const double rs = doubleSpinBox_actualRs->value();
    doubleSpinBox_typCurrentLimit->setValue(rs != 0.0 ? doubleSpinBox_currentLimitThreshold->value() / rs : 0.0);
}

void hvn_2nd_gen_common::updateMaxCurrentLimit()
{
    const double rs = doubleSpinBox_actualRs->value();
    double limit = 0.0;
    if (rs != 0.0) {
        const double typical = doubleSpinBox_currentLimitThreshold->value() / rs;
        limit = typical + typical * currentLimitTolerance / 100.0 + currentLimitOffset / rs;
    }
    doubleSpinBox_maxCurrentLimit->setValue(limit);
}

void hvn_2nd_gen_common::updateCurrentLimitFromRs()
{
    doubleSpinBox_currentLimitThreshold->setValue(doubleSpinBox_IinIoutThreshold->value()
                                                  * doubleSpinBox_actualRs->value());
    // The circuit-breaker threshold is the current-limit threshold times the ratio: it moves
    // with every new current-limit threshold (a new Rs, a limit read from the chip), not only
    // with a new ratio, or the page shows the breaker of a threshold it no longer has.
    updateCircuitBreakerCurrent();
    updateMinCurrentLimit();
    updateTypCurrentLimit();
    updateMaxCurrentLimit();
    checkDesignValues();
    // Every new current limit comes through here (a new Rs, IIN / IOUT threshold or range): the
    // plot draws them, so it follows.
    updateSOAprofile();
}

void hvn_2nd_gen_common::updateMinPowerLimit()
{
    double limit = doubleSpinBox_maxFetPowerLimit->value() * (1.0 - powerLimitTolerance / 100.0);
    if (limit < 0.0)
        limit = 0.0;
    doubleSpinBox_minPowerLimit->setValue(limit);
}

void hvn_2nd_gen_common::updateTypPowerLimit()
{
    doubleSpinBox_typPowerLimit->setValue(doubleSpinBox_maxFetPowerLimit->value());
}

void hvn_2nd_gen_common::updateMaxPowerLimit()
{
    doubleSpinBox_maxPowerLimit->setValue(doubleSpinBox_maxFetPowerLimit->value() * (1.0 + powerLimitTolerance / 100.0));
}
