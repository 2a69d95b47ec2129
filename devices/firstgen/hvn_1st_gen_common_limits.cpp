// hvn_1st_gen_common: the limit controls of the configuration dock (a spin-box slot that
// moves the slider, a slider slot that writes the register) and the small design operations
// both families share: standard resistors, input ranges, restart and insertion times, the
// address pins and the address table; and what the page shows while it cannot read the
// current setting the chip holds.
//
// A limit register is written only from its slider. Typing a value moves the slider to the
// nearest code; the slider's change then shows that code's value and writes it, with a line
// in the event log. Typing a value that lands on the slider's current code writes nothing, and
// the box shows that code's value, which the chip still holds.
#include "hvn_1st_gen_common.h"

#include "Dialog_addressTable.h"
#include "Dialog_coefficient.h"
#include "MainWindow.h"
#include "graphicsItem.h"
#include "recordedScale.h"
#include "groupBoxRegisterLimit.h"
#include "groupBoxSignedRegisterLimit.h"
#include "shownValues.h"
#include "widget_utils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QSlider>

#include <algorithm>

namespace {

// Command codes of the dock's limit registers.
enum : uint8_t {
    VOUT_UV_WARN_LIMIT = 0x43,
    OT_FAULT_LIMIT = 0x4F,
    OT_WARN_LIMIT = 0x51,
    VIN_OV_WARN_LIMIT = 0x57,
    VIN_UV_WARN_LIMIT = 0x58,
    IIN_OC_WARN_LIMIT = 0x5D,
    MFR_IIN_OC_WARN_LIMIT = 0xD3,
    VAUX_OV_WARN_LIMIT = 0xE3,
    VAUX_UV_WARN_LIMIT = 0xE4,
};

} // namespace

// The over-voltage box an under-voltage value may raise; none while the boxes show what the
// device holds (a device may well hold an under-voltage limit above its over-voltage one).
QDoubleSpinBox *hvn_1st_gen_common::overLimitToKeepAbove(QDoubleSpinBox *overLimit) const
{
    return limitsFromDevice ? nullptr : overLimit;
}

// ---- Input under-voltage warning (never above the over-voltage warning) -------------------

void hvn_1st_gen_common::inputUnderVoltageChanged(double value)
{
    raiseOverFromValue(writes, VIN_UV_WARN_LIMIT, deviceHandle,
                       deviceConfigDock->groupBox_inputUnderVoltageWarning, value,
                       overLimitToKeepAbove(deviceConfigDock->groupBox_inputOverVoltageWarning->doubleSpinBox));
}

void hvn_1st_gen_common::inputUnderVoltageSliderChanged(int position)
{
    writeFromSlider(writes, VIN_UV_WARN_LIMIT, deviceHandle,
                    deviceConfigDock->groupBox_inputUnderVoltageWarning, position,
                    writeVinUvWarnLimit);
}

// ---- Input over-voltage warning ------------------------------------------------------------

void hvn_1st_gen_common::inputOverVoltageSliderChanged(int position)
{
    writeFromSlider(writes, VIN_OV_WARN_LIMIT, deviceHandle,
                    deviceConfigDock->groupBox_inputOverVoltageWarning, position,
                    writeVinOvWarnLimit,
                    deviceConfigDock->groupBox_inputUnderVoltageWarning->doubleSpinBox);
}

void hvn_1st_gen_common::inputOverVoltageChanged(double value)
{
    setSliderFromValue(VIN_OV_WARN_LIMIT, deviceHandle,
                       deviceConfigDock->groupBox_inputOverVoltageWarning, value);
}

// ---- Output under-voltage warning ----------------------------------------------------------

void hvn_1st_gen_common::outputUnderVoltageSliderChanged(int position)
{
    writeFromSlider(writes, VOUT_UV_WARN_LIMIT, deviceHandle,
                    deviceConfigDock->groupBox_outputUnderVoltageWarning, position,
                    writeVoutUvWarnLimit);
}

void hvn_1st_gen_common::outputUnderVoltageChanged(double value)
{
    setSliderFromValue(VOUT_UV_WARN_LIMIT, deviceHandle,
                       deviceConfigDock->groupBox_outputUnderVoltageWarning, value);
}

// ---- Auxiliary over- and under-voltage warnings (under never above over) -------------------

void hvn_1st_gen_common::auxiliaryOverVoltageSliderChanged(int position)
{
    writeFromSlider(writes, VAUX_OV_WARN_LIMIT, deviceHandle,
                    deviceConfigDock->groupBox_auxiliaryOverVoltage, position,
                    writeVauxOvWarnLimit,
                    deviceConfigDock->groupBox_auxiliaryUnderVoltage->doubleSpinBox);
}

void hvn_1st_gen_common::auxiliaryOverVoltageChanged(double value)
{
    setSliderFromValue(VAUX_OV_WARN_LIMIT, deviceHandle,
                       deviceConfigDock->groupBox_auxiliaryOverVoltage, value);
}

void hvn_1st_gen_common::auxiliaryUnderVoltageSliderChanged(int position)
{
    writeFromSlider(writes, VAUX_UV_WARN_LIMIT, deviceHandle,
                    deviceConfigDock->groupBox_auxiliaryUnderVoltage, position,
                    writeVauxUvWarnLimit);
}

void hvn_1st_gen_common::auxiliaryUnderVoltageChanged(double value)
{
    raiseOverFromValue(writes, VAUX_UV_WARN_LIMIT, deviceHandle,
                       deviceConfigDock->groupBox_auxiliaryUnderVoltage, value,
                       overLimitToKeepAbove(deviceConfigDock->groupBox_auxiliaryOverVoltage->doubleSpinBox));
}

// ---- Input over-current warning: the standard command on the QP7140I, the chip's own on
// the others ----------------------------------------------------------------------------------

void hvn_1st_gen_common::inputOverCurrentSliderChanged(int position)
{
    readScaleBeforeLimitWrite(deviceConfigDock->groupBox_inputOverCurrentWarning->horizontalSlider, position);
    writeFromSlider(writes, standardIinCommands ? IIN_OC_WARN_LIMIT : MFR_IIN_OC_WARN_LIMIT,
                    deviceHandle, deviceConfigDock->groupBox_inputOverCurrentWarning, position,
                    standardIinCommands ? writeIinOcWarnLimit : writeMfrIinOcWarnLimit);
}

void hvn_1st_gen_common::inputOverCurrentChanged(double value)
{
    readScaleBeforeLimitWrite();
    setSliderFromValue(standardIinCommands ? IIN_OC_WARN_LIMIT : MFR_IIN_OC_WARN_LIMIT,
                       deviceHandle, deviceConfigDock->groupBox_inputOverCurrentWarning, value);
}

// ---- Over-temperature warning and fault (signed) -------------------------------------------

void hvn_1st_gen_common::overTemperatureWarningSliderChanged(int position)
{
    groupBoxSignedRegisterLimit *box = deviceConfigDock->groupBox_overTemperatureWarning;
    setSignedSpinBoxFromSlider(OT_WARN_LIMIT, deviceHandle, box, position);
    writeOtWarnLimit(writes, deviceHandle, box->doubleSpinBox);
}

void hvn_1st_gen_common::overTemperatureWarningChanged(double value)
{
    setSignedSliderFromValue(OT_WARN_LIMIT, deviceHandle,
                             deviceConfigDock->groupBox_overTemperatureWarning, value);
}

void hvn_1st_gen_common::overTemperatureFaultSliderChanged(int position)
{
    groupBoxSignedRegisterLimit *box = deviceConfigDock->groupBox_overTemperatureFault;
    setSignedSpinBoxFromSlider(OT_FAULT_LIMIT, deviceHandle, box, position);
    writeOtFaultLimit(writes, deviceHandle, box->doubleSpinBox);
}

void hvn_1st_gen_common::overTemperatureFaultChanged(double value)
{
    setSignedSliderFromValue(OT_FAULT_LIMIT, deviceHandle,
                             deviceConfigDock->groupBox_overTemperatureFault, value);
}

// ---- Shared design operations --------------------------------------------------------------

double hvn_1st_gen_common::roundToStandardResistor(double value)
{
    if (checkBoxStandard1PercentResistors->isChecked())
        return nearestE96Value(value);
    return value;
}

// Each range is read after the earlier ones: a new maximum clamps its box, and the clamped
// box runs its own design slot at once.
void hvn_1st_gen_common::updateDesignInputLimits()
{
    const double vin = doubleSpinBox_inputVoltage->value();
    doubleSpinBox_uvloThreshold->setMaximum(vin);
    doubleSpinBox_uvloHysteresis->setMaximum(vin - doubleSpinBox_uvloThreshold->value());
    doubleSpinBox_ovloThreshold->setMinimum(vin);
    // An OVLO threshold inside the UVLO window leaves no room for hysteresis. A negative
    // maximum would drag the box's minimum below 0 with it for good, so the room is 0.
    doubleSpinBox_ovloHysteresis->setMaximum(
        std::max(0.0, doubleSpinBox_ovloThreshold->value() -
                          (doubleSpinBox_uvloThreshold->value() +
                           doubleSpinBox_uvloHysteresis->value())));
    doubleSpinBox_pgdPullupVoltage->setMaximum(vin);
    doubleSpinBox_pgdThreshold->setMaximum(vin);
    doubleSpinBox_pgdHysteresis->setMaximum(doubleSpinBox_pgdThreshold->maximum() -
                                            doubleSpinBox_pgdThreshold->minimum());

    for (QDoubleSpinBox *box :
         {doubleSpinBox_inputVoltage, doubleSpinBox_pgdPullupVoltage, doubleSpinBox_uvloThreshold,
          doubleSpinBox_uvloHysteresis, doubleSpinBox_ovloThreshold, doubleSpinBox_ovloHysteresis,
          doubleSpinBox_pgdThreshold, doubleSpinBox_pgdHysteresis})
        setMinMaxToolTip(box);
}

void hvn_1st_gen_common::updateRestartTimeAndInsertionDelay()
{
    const double ct = doubleSpinBox_ct->value();  // nF
    doubleSpinBox_restartTime->setValue(ct * restartTimeFactor / 1000.0);       // s
    doubleSpinBox_insertionDelay->setValue(ct * insertionDelayFactor / 1000.0); // ms
}

// The combo index is the address table's row: ADR0 changes fastest (0 open, 1 GND, 2 VDD).
void hvn_1st_gen_common::pmbusAddressChanged(int index)
{
    if (adr0Item)
        adr0Item->setData(graphicsItem::StateKey, index % 3);
    if (adr1Item)
        adr1Item->setData(graphicsItem::StateKey, (index / 3) % 3);
    if (adr2Item)
        adr2Item->setData(graphicsItem::StateKey, index / 9);
    // A new state in the item data schedules no repaint of its own: redraw the scene.
    if (graphicsView->scene())
        graphicsView->scene()->update();
    checkDesignValues();
}

void hvn_1st_gen_common::showAddressTable()
{
    QDialog dialog;
    Ui_Dialog_addressTable form;
    form.setupUi(&dialog);
    // A row picked there changes the combo box, which runs pmbusAddressChanged.
    pickFromTableDialog(&dialog, form.tableWidget, comboBox_pmbusAddress);
}

void hvn_1st_gen_common::updateDeviceConfigUsingDesignTool()
{
    checkDesignValues();
}

void hvn_1st_gen_common::readScaleBeforeLimitWrite(QSlider *slider, int position)
{
    // Not while the page shows what the chip holds: nothing is written then.
    if (limitsFromDevice || settingsFromDevice)
        return;
    readScaleBeforeScaledWrite();
    // Shown again without its signal: the position is being written already, and the slider's
    // signal would write it once more.
    if (slider && slider->value() != position)
        shownValues::show(slider, position);
}

bool hvn_1st_gen_common::readScaleRegister(uint8_t command, uint32_t *value)
{
    // The whole byte: the dock shows the circuit-breaker and retry choices of it too.
    uint8_t byte = 0;
    int status = 0;
    if (command != 0xD9 || !setupLayout || !readSetupByte(&byte, &status))
        return false;
    *value = byte;
    return true;
}

void hvn_1st_gen_common::showScaleRead(const char *setting, bool read)
{
    // The choices show what the record holds of DEVICE_SETUP: the setting read, or the last one
    // the chip was known to hold, greyed, which is no scale to compute with.
    if (read) {
        recordedScale::scaleReadAgain(this, setting, false);
        return;
    }
    recordedScale::scaleUnread(this, setting, {QStringLiteral("DEVICE_SETUP")},
                               chipHolds.shown(0xD9) != ChipHolds::Shown::Unread);
}
