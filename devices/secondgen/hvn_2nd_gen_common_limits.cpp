// hvn_2nd_gen_common: the warning and fault limit boxes of the configuration dock, one value
// slot and one slider slot per box.
//
// A box's slider counts code steps: position p of an unsigned box is the value
// minimum + p x step, position p of a temperature box is the signed code itself, so its value
// is minimum + (p - the slider's lowest code) x step. Counting from the lowest code keeps the
// chip's offset in (the temperature limits have one: code 0960h is 100 degrees, not 150).
// The value slot moves the slider; the slider slot puts the grid value into the spin box,
// keeps the related limits in order and, once the page is ready, writes the register. Moving
// a partner box goes through that box's own slots, so it is snapped, ordered and written
// within the same change. Every slot that may move a partner opens the page writer's InOrder
// scope for its own limit (box and design-page twin) first: a partner moves only once the
// limit it moves with was written and taken, so that a refused value leaves no partner moved
// for it, and a partner the chip refused leaves the rest of the change unwritten.
#include "hvn_2nd_gen_common.h"

#include "groupBoxRegisterLimit.h"
#include "groupBoxSignedRegisterLimit.h"
#include "widget_utils.h"

#include <PMBusLib.h>

#include <QDoubleSpinBox>
#include <QPointer>
#include <QSlider>
#include <QTimer>

#include <functional>

#include <climits>
#include <cmath>

namespace {

// The code the spin box's minimum stands for: the lowest signed code of a temperature box,
// 0 for the unsigned boxes.
double lowestCode(Ui_groupBoxRegisterLimit *box, bool isSigned)
{
    return isSigned ? double(box->horizontalSlider->minimum()) : 0.0;
}

// The slider position nearest value, halves away from zero. False when the box has no usable
// step (its coefficients are not in yet): there is no grid to put the value on.
bool positionOf(Ui_groupBoxRegisterLimit *box, bool isSigned, double value, int *position)
{
    const double step = box->doubleSpinBox->singleStep();
    if (!(step > 0.0) || !std::isfinite(step) || !std::isfinite(value))
        return false;
    double p = std::round((value - box->doubleSpinBox->minimum()) / step + lowestCode(box, isSigned));
    // The slider clamps to its own range anyway; keep the conversion to int defined.
    if (p > INT_MAX)
        p = INT_MAX;
    if (p < INT_MIN)
        p = INT_MIN;
    *position = int(p);
    return true;
}

// The grid value of slider position p.
double valueOf(Ui_groupBoxRegisterLimit *box, bool isSigned, int position)
{
    return box->doubleSpinBox->minimum() + (position - lowestCode(box, isSigned)) * box->doubleSpinBox->singleStep();
}

// The slider goes to position, and its slot writes the register. A slider that stays writes
// nothing: the chip still holds the code of its position, and the spin box shows that code's
// value (the grid value is the value the code decodes to), not a typed value between two codes
// that the chip cannot hold. Shown once the typed value has reached every receiver of the spin
// box's signal: a design-page twin still to hear of it would hand it back, and the two would
// pass the typed and the grid value to each other without end.
void moveSlider(Ui_groupBoxRegisterLimit *box, bool isSigned, int position)
{
    const int before = box->horizontalSlider->value();
    box->horizontalSlider->setValue(position);
    if (box->horizontalSlider->value() != before)
        return;
    QDoubleSpinBox *spin = box->doubleSpinBox;
    QSlider *slider = box->horizontalSlider;
    QTimer::singleShot(0, spin, [box, spin, slider, isSigned] {
        const double held = valueOf(box, isSigned, slider->value());
        if (spin->text() != spin->textFromValue(held))
            spin->setValue(held);
    });
}

// The plain value slot: the slider follows the value.
void followValue(Ui_groupBoxRegisterLimit *box, bool isSigned, double value)
{
    int position = 0;
    if (positionOf(box, isSigned, value, &position))
        moveSlider(box, isSigned, position);
}

// The snapping value slot: the slider follows and the grid value is returned for the order
// rules. False when there is no grid.
bool snapValue(Ui_groupBoxRegisterLimit *box, bool isSigned, double value, double *snapped)
{
    int position = 0;
    if (!positionOf(box, isSigned, value, &position))
        return false;
    *snapped = valueOf(box, isSigned, position);
    moveSlider(box, isSigned, position);
    return true;
}

// The first half of every slider slot: the spin box shows the position's grid value.
double showPosition(Ui_groupBoxRegisterLimit *box, bool isSigned, int position)
{
    const double value = valueOf(box, isSigned, position);
    box->doubleSpinBox->setValue(value);
    return value;
}

// Order rules, from the limit's row of the page's table (registers()): each limit the row says
// it stays at or below is raised onto the new value, then each it stays at or above is lowered
// onto it, in the order the row names them; a partner that does not cross the value (equal
// included) is left alone. They keep what the user sets in order. While the page is not ready
// the boxes show what the chip holds, crossed or not, and no partner moves. A partner moves once
// the limit it moves with was written and taken (moveByOrderRule), and the event log names each
// limit moved, and the limit it moved with.
void keepInOrder(hvn_2nd_gen_common *page, uint8_t command, double value)
{
    const hvn_2nd_gen_common::Register *row = hvn_2nd_gen_common::registers().row(command);
    Ui_groupBoxRegisterLimit *set = page->limitBoxOf(command);
    if (!page->pageReady || !row || !set)
        return;
    for (uint8_t above : row->keptBelow)
        if (Ui_groupBoxRegisterLimit *partner = page->limitBoxOf(above))
            moveByOrderRule(page->writes, set->doubleSpinBox, partner->doubleSpinBox, value, false);
    for (uint8_t below : row->keptAbove)
        if (Ui_groupBoxRegisterLimit *partner = page->limitBoxOf(below))
            moveByOrderRule(page->writes, set->doubleSpinBox, partner->doubleSpinBox, value, true);
}

// Writes the limit through write (its register's writer), unless the page's record has no value
// of it (never read, or converted through a setting the page does not know: refusesUnread). A
// write the chip took is what the chip holds: the record keeps the word written.
void writeLimit(hvn_2nd_gen_common *page, uint8_t command, const char *name, const std::function<bool()> &write)
{
    if (page->refusesUnread(command, name) || !write())
        return;
    const hvn_2nd_gen_common::LimitBox *limit = hvn_2nd_gen_common::limitBox(command);
    Ui_groupBoxRegisterLimit *box = page->limitBoxOf(command);
    if (!limit || !box)
        return;
    page->chipHolds.holds(command, PMBusRealToDirectWord(page->deviceHandle, command,
                                                         float(box->doubleSpinBox->value()), limit->signedWord ? 1 : 0));
}

// A limit register whose box has a twin on the design page (the two are linked and show one
// value). When the chip refused the write, the box shows the chip's value again once the
// refused change has gone round both; then, with the page's writes held, the twin takes it
// (and hands it back to the box, which has it already) and the box's own value slot runs for
// it, so that what the page derives from either follows. log: the event log says "is set to"
// when taken.
using Page = hvn_2nd_gen_common;

void writeTwinnedLimit(Page *page, Ui_groupBoxRegisterLimit *box, void (Page::*valueSlot)(double), QDoubleSpinBox *twin,
                       uint8_t command, const RealSetter &write, const RealReader &read, const char *name, bool log)
{
    const QPointer<QDoubleSpinBox> shown(box->doubleSpinBox), follower(twin);
    const auto follow = [page, shown, follower, valueSlot] {
        if (!shown || !follower)
            return;
        const hvn_2nd_gen_common::ShowingChip shows(*page);
        follower->setValue(shown->value());
        (page->*valueSlot)(shown->value());
    };
    writeLimit(page, command, name, [&] {
        return writeLimitValue(page->writes, page->deviceHandle, box->doubleSpinBox, command, write, read, name, log,
                               follow);
    });
}

// OT_FAULT_LIMIT's read reports the transfer through its second pointer.
long double readOtFault(int *status, PMBusDeviceHandle handle)
{
    int cleared = 0;
    return PMBusGetOT_FAULT_LIMIT(&cleared, status, handle);
}

} // namespace

bool hvn_2nd_gen_common::writesScaledLimit()
{
    if (!pageReady)
        return false;
    readScaleBeforeScaledWrite();
    return true;
}

// ---- Warn Thresholds --------------------------------------------------------------------------

void hvn_2nd_gen_common::inputPgoodOnChanged(double value)
{
    followValue(deviceConfigDock->groupBox_inputPgoodOn, false, value);
}

void hvn_2nd_gen_common::inputPgoodOnSliderChanged(int position)
{
    const pageWrite::Writer::InOrder order(writes, {deviceConfigDock->groupBox_inputPgoodOn});
    const double value = showPosition(deviceConfigDock->groupBox_inputPgoodOn, false, position);
    keepInOrder(this, 0x5E, value);
    if (pageReady)
        writeLimit(this, 0x5E, "POWER_GOOD_ON", [this] {
            return writePowerGoodOn(writes, deviceHandle, deviceConfigDock->groupBox_inputPgoodOn->doubleSpinBox);
        });
}

void hvn_2nd_gen_common::inputPgoodOffChanged(double value)
{
    followValue(deviceConfigDock->groupBox_inputPgoodOff, false, value);
}

void hvn_2nd_gen_common::inputPgoodOffSliderChanged(int position)
{
    const pageWrite::Writer::InOrder order(writes, {deviceConfigDock->groupBox_inputPgoodOff});
    const double value = showPosition(deviceConfigDock->groupBox_inputPgoodOff, false, position);
    keepInOrder(this, 0x5F, value);
    if (pageReady)
        writeLimit(this, 0x5F, "POWER_GOOD_OFF", [this] {
            return writePowerGoodOff(writes, deviceHandle, deviceConfigDock->groupBox_inputPgoodOff->doubleSpinBox);
        });
}

void hvn_2nd_gen_common::inputUnderVoltageWarningChanged(double value)
{
    const pageWrite::Writer::InOrder order(writes, {deviceConfigDock->groupBox_inputUnderVoltageWarning});
    double snapped = 0.0;
    if (!snapValue(deviceConfigDock->groupBox_inputUnderVoltageWarning, false, value, &snapped))
        return;
    keepInOrder(this, 0x58, snapped);
}

void hvn_2nd_gen_common::inputUnderVoltageWarningSliderChanged(int position)
{
    const pageWrite::Writer::InOrder order(writes, {deviceConfigDock->groupBox_inputUnderVoltageWarning});
    showPosition(deviceConfigDock->groupBox_inputUnderVoltageWarning, false, position);
    if (pageReady)
        writeLimit(this, 0x58, "VIN_UV_WARN_LIMIT", [this] {
            return writeVinUvWarnLimit(writes, deviceHandle,
                                       deviceConfigDock->groupBox_inputUnderVoltageWarning->doubleSpinBox);
        });
}

void hvn_2nd_gen_common::inputOverVoltageWarningChanged(double value)
{
    followValue(deviceConfigDock->groupBox_inputOverVoltageWarning, false, value);
}

void hvn_2nd_gen_common::inputOverVoltageWarningSliderChanged(int position)
{
    const pageWrite::Writer::InOrder order(writes, {deviceConfigDock->groupBox_inputOverVoltageWarning});
    const double value = showPosition(deviceConfigDock->groupBox_inputOverVoltageWarning, false, position);
    keepInOrder(this, 0x57, value);
    if (pageReady)
        writeLimit(this, 0x57, "VIN_OV_WARN_LIMIT", [this] {
            return writeVinOvWarnLimit(writes, deviceHandle,
                                       deviceConfigDock->groupBox_inputOverVoltageWarning->doubleSpinBox);
        });
}

void hvn_2nd_gen_common::outputUnderVoltageWarningChanged(double value)
{
    followValue(deviceConfigDock->groupBox_outputUnderVoltageWarning, false, value);
}

void hvn_2nd_gen_common::outputUnderVoltageWarningSliderChanged(int position)
{
    const pageWrite::Writer::InOrder order(writes, {deviceConfigDock->groupBox_outputUnderVoltageWarning});
    showPosition(deviceConfigDock->groupBox_outputUnderVoltageWarning, false, position);
    if (pageReady)
        writeLimit(this, 0x43, "VOUT_UV_WARN_LIMIT", [this] {
            return writeVoutUvWarnLimit(writes, deviceHandle,
                                        deviceConfigDock->groupBox_outputUnderVoltageWarning->doubleSpinBox);
        });
}

void hvn_2nd_gen_common::inputOutputOverCurrentWarningChanged(double value)
{
    followValue(deviceConfigDock->groupBox_inputOverCurrentWarning, false, value);
}

void hvn_2nd_gen_common::inputOutputOverCurrentWarningSliderChanged(int position)
{
    const pageWrite::Writer::InOrder order(writes, {deviceConfigDock->groupBox_inputOverCurrentWarning});
    const double value = showPosition(deviceConfigDock->groupBox_inputOverCurrentWarning, false, position);
    keepInOrder(this, 0x5D, value);
    // The box's title names the output current warning too, but the chip takes the input one.
    if (writesScaledLimit())
        writeLimit(this, 0x5D, "IIN_OC_WARN_LIMIT", [this] {
            return writeIinOcWarnLimit(writes, deviceHandle,
                                       deviceConfigDock->groupBox_inputOverCurrentWarning->doubleSpinBox);
        });
}

void hvn_2nd_gen_common::inputOutputPowerWarningChanged(double value)
{
    followValue(deviceConfigDock->groupBox_inputOverPowerWarning, false, value);
}

void hvn_2nd_gen_common::inputOutputPowerWarningSliderChanged(int position)
{
    const pageWrite::Writer::InOrder order(writes, {deviceConfigDock->groupBox_inputOverPowerWarning});
    const double value = showPosition(deviceConfigDock->groupBox_inputOverPowerWarning, false, position);
    keepInOrder(this, 0xD4, value);
    if (writesScaledLimit())
        writeLimit(this, 0xD4, "MFR_PIN_OP_WARN_LIMIT", [this] {
            return writeLimitValue(writes, deviceHandle, deviceConfigDock->groupBox_inputOverPowerWarning->doubleSpinBox,
                                   0xD4, PMBusSetQP7410_MFR_PIN_OP_WARN_LIMIT, PMBusGetQP7410_MFR_PIN_OP_WARN_LIMIT,
                                   "MFR_PIN_OP_WARN_LIMIT", false);
        });
}

void hvn_2nd_gen_common::overTemperatureWarningChanged(double value)
{
    followValue(deviceConfigDock->groupBox_overTemperatureWarning, true, value);
}

void hvn_2nd_gen_common::overTemperatureWarningSliderChanged(int position)
{
    const pageWrite::Writer::InOrder order(writes, {deviceConfigDock->groupBox_overTemperatureWarning});
    // No order rule here: the warning may be set above the fault; only a change of the fault
    // limit pulls the warning down.
    showPosition(deviceConfigDock->groupBox_overTemperatureWarning, true, position);
    if (pageReady)
        writeLimit(this, 0x51, "OT_WARN_LIMIT", [this] {
            return writeOtWarnLimit(writes, deviceHandle, deviceConfigDock->groupBox_overTemperatureWarning->doubleSpinBox);
        });
}

// ---- Fault Thresholds -------------------------------------------------------------------------

void hvn_2nd_gen_common::inputVinOnChanged(double value)
{
    followValue(deviceConfigDock->groupBox_inputVinOn, false, value);
}

void hvn_2nd_gen_common::inputVinOnSliderChanged(int position)
{
    const pageWrite::Writer::InOrder order(writes, {deviceConfigDock->groupBox_inputVinOn,
                                                    doubleSpinBox_VinOnThreshold});
    showPosition(deviceConfigDock->groupBox_inputVinOn, false, position);
    if (pageReady)
        writeTwinnedLimit(this, deviceConfigDock->groupBox_inputVinOn, &Page::inputVinOnChanged,
                          doubleSpinBox_VinOnThreshold, 0x35, PMBusSetVIN_ON, PMBusGetVIN_ON, "VIN_ON", true);
}

void hvn_2nd_gen_common::inputUnderVoltageFaultChanged(double value)
{
    const pageWrite::Writer::InOrder order(writes, {deviceConfigDock->groupBox_inputUnderVoltageFault,
                                                    doubleSpinBox_uvloThreshold});
    double snapped = 0.0;
    if (!snapValue(deviceConfigDock->groupBox_inputUnderVoltageFault, false, value, &snapped))
        return;
    keepInOrder(this, 0x59, snapped);
}

void hvn_2nd_gen_common::inputUnderVoltageFaultSliderChanged(int position)
{
    const pageWrite::Writer::InOrder order(writes, {deviceConfigDock->groupBox_inputUnderVoltageFault,
                                                    doubleSpinBox_uvloThreshold});
    showPosition(deviceConfigDock->groupBox_inputUnderVoltageFault, false, position);
    if (pageReady)
        writeTwinnedLimit(this, deviceConfigDock->groupBox_inputUnderVoltageFault,
                          &Page::inputUnderVoltageFaultChanged,
                          doubleSpinBox_uvloThreshold, 0x59, PMBusSetVIN_UV_FAULT_LIMIT, PMBusGetVIN_UV_FAULT_LIMIT,
                          "VIN_UV_FAULT_LIMIT", false);
}

void hvn_2nd_gen_common::inputUnderVoltageFaultHysteresisChanged(double value)
{
    followValue(deviceConfigDock->groupBox_inputUnderVoltageFaultHysteresis, false, value);
}

void hvn_2nd_gen_common::inputUnderVoltageFaultHysteresisSliderChanged(int position)
{
    const pageWrite::Writer::InOrder order(writes, {deviceConfigDock->groupBox_inputUnderVoltageFaultHysteresis,
                                                    doubleSpinBox_uvloHysteresis});
    showPosition(deviceConfigDock->groupBox_inputUnderVoltageFaultHysteresis, false, position);
    if (pageReady)
        writeTwinnedLimit(this, deviceConfigDock->groupBox_inputUnderVoltageFaultHysteresis,
                          &Page::inputUnderVoltageFaultHysteresisChanged,
                          doubleSpinBox_uvloHysteresis, 0xF1, PMBusSetQP7410_VIN_UV_FAULT_HYST,
                          PMBusGetQP7410_VIN_UV_FAULT_HYST, "VIN_UV_FAULT_HYST", false);
}

void hvn_2nd_gen_common::inputOverVoltageFaultChanged(double value)
{
    const pageWrite::Writer::InOrder order(writes, {deviceConfigDock->groupBox_inputOverVoltageFault,
                                                    doubleSpinBox_ovloThreshold});
    double snapped = 0.0;
    if (!snapValue(deviceConfigDock->groupBox_inputOverVoltageFault, false, value, &snapped))
        return;
    keepInOrder(this, 0x55, snapped);
}

void hvn_2nd_gen_common::inputOverVoltageFaultSliderChanged(int position)
{
    const pageWrite::Writer::InOrder order(writes, {deviceConfigDock->groupBox_inputOverVoltageFault,
                                                    doubleSpinBox_ovloThreshold});
    showPosition(deviceConfigDock->groupBox_inputOverVoltageFault, false, position);
    if (pageReady)
        writeTwinnedLimit(this, deviceConfigDock->groupBox_inputOverVoltageFault, &Page::inputOverVoltageFaultChanged,
                          doubleSpinBox_ovloThreshold, 0x55, PMBusSetVIN_OV_FAULT_LIMIT, PMBusGetVIN_OV_FAULT_LIMIT,
                          "VIN_OV_FAULT_LIMIT", false);
}

void hvn_2nd_gen_common::inputOverVoltageFaultHysteresisChanged(double value)
{
    followValue(deviceConfigDock->groupBox_inputOverVoltageFaultHysteresis, false, value);
}

void hvn_2nd_gen_common::inputOverVoltageFaultHysteresisSliderChanged(int position)
{
    const pageWrite::Writer::InOrder order(writes, {deviceConfigDock->groupBox_inputOverVoltageFaultHysteresis,
                                                    doubleSpinBox_ovloHysteresis});
    showPosition(deviceConfigDock->groupBox_inputOverVoltageFaultHysteresis, false, position);
    if (pageReady)
        writeTwinnedLimit(this, deviceConfigDock->groupBox_inputOverVoltageFaultHysteresis,
                          &Page::inputOverVoltageFaultHysteresisChanged,
                          doubleSpinBox_ovloHysteresis, 0xF0, PMBusSetQP7410_VIN_OV_FAULT_HYST,
                          PMBusGetQP7410_VIN_OV_FAULT_HYST, "VIN_OV_FAULT_HYST", false);
}

void hvn_2nd_gen_common::inputOutputOverCurrentFaultChanged(double value)
{
    followValue(deviceConfigDock->groupBox_inputOutputOverCurrentFault, false, value);
    // The design page's circuit-breaker threshold follows the current-limit threshold.
    updateCircuitBreakerCurrent();
}

void hvn_2nd_gen_common::inputOutputOverCurrentFaultSliderChanged(int position)
{
    const pageWrite::Writer::InOrder order(writes, {deviceConfigDock->groupBox_inputOutputOverCurrentFault,
                                                    doubleSpinBox_IinIoutThreshold});
    const double value = showPosition(deviceConfigDock->groupBox_inputOutputOverCurrentFault, false, position);
    keepInOrder(this, 0x5B, value);
    if (writesScaledLimit())
        writeTwinnedLimit(this, deviceConfigDock->groupBox_inputOutputOverCurrentFault,
                          &Page::inputOutputOverCurrentFaultChanged,
                          doubleSpinBox_IinIoutThreshold, 0x5B, PMBusSetIIN_OC_FAULT_LIMIT,
                          PMBusGetIIN_OC_FAULT_LIMIT, "IIN_OC_FAULT_LIMIT", false);
}

void hvn_2nd_gen_common::inputOutputPowerFaultChanged(double value)
{
    followValue(deviceConfigDock->groupBox_outputOverPowerFault, false, value);
}

void hvn_2nd_gen_common::inputOutputPowerFaultSliderChanged(int position)
{
    const pageWrite::Writer::InOrder order(writes, {deviceConfigDock->groupBox_outputOverPowerFault,
                                                    doubleSpinBox_PoutThreshold});
    const double value = showPosition(deviceConfigDock->groupBox_outputOverPowerFault, false, position);
    keepInOrder(this, 0x68, value);
    if (writesScaledLimit())
        writeTwinnedLimit(this, deviceConfigDock->groupBox_outputOverPowerFault, &Page::inputOutputPowerFaultChanged,
                          doubleSpinBox_PoutThreshold, 0x68, PMBusSetPOUT_OP_FAULT_LIMIT, PMBusGetPOUT_OP_FAULT_LIMIT,
                          "POUT_OP_FAULT_LIMIT", false);
}

void hvn_2nd_gen_common::overTemperatureFaultChanged(double value)
{
    const pageWrite::Writer::InOrder order(writes, {deviceConfigDock->groupBox_overTemperatureFault,
                                                    doubleSpinBox_OT_Threshold});
    double snapped = 0.0;
    if (!snapValue(deviceConfigDock->groupBox_overTemperatureFault, true, value, &snapped))
        return;
    keepInOrder(this, 0x4F, snapped);
}

void hvn_2nd_gen_common::overTemperatureFaultSliderChanged(int position)
{
    const pageWrite::Writer::InOrder order(writes, {deviceConfigDock->groupBox_overTemperatureFault,
                                                    doubleSpinBox_OT_Threshold});
    showPosition(deviceConfigDock->groupBox_overTemperatureFault, true, position);
    if (pageReady)
        writeTwinnedLimit(this, deviceConfigDock->groupBox_overTemperatureFault, &Page::overTemperatureFaultChanged,
                          doubleSpinBox_OT_Threshold, 0x4F, PMBusSetOT_FAULT_LIMIT, readOtFault, "OT_FAULT_LIMIT",
                          true);
}

// ---- IOUT / OP / ISENSE -----------------------------------------------------------------------

void hvn_2nd_gen_common::OP_OLChanged(double value)
{
    Ui_groupBoxRegisterLimit *box = deviceConfigDock->groupBox_OP_OL;
    int position = 0;
    if (!positionOf(box, false, value, &position))
        return;
    // A typed value lands on the grid at once, before the slider moves.
    box->doubleSpinBox->setValue(valueOf(box, false, position));
    box->horizontalSlider->setValue(position);
}

void hvn_2nd_gen_common::OP_OLSliderChanged(int position)
{
    const pageWrite::Writer::InOrder order(writes, {deviceConfigDock->groupBox_OP_OL});
    showPosition(deviceConfigDock->groupBox_OP_OL, false, position);
    if (writesScaledLimit())
        writeLimit(this, 0xEB, "OP_OL", [this] {
            return writeLimitValue(writes, deviceHandle, deviceConfigDock->groupBox_OP_OL->doubleSpinBox, 0xEB,
                                   PMBusSetQP7410_OP_OL, PMBusGetQP7410_OP_OL, "OP_OL");
        });
}

void hvn_2nd_gen_common::OC_OLChanged(double value)
{
    followValue(deviceConfigDock->groupBox_OC_OL, false, value);
}

void hvn_2nd_gen_common::OC_OLSliderChanged(int position)
{
    const pageWrite::Writer::InOrder order(writes, {deviceConfigDock->groupBox_OC_OL});
    showPosition(deviceConfigDock->groupBox_OC_OL, false, position);
    if (writesScaledLimit())
        writeLimit(this, 0xEC, "OC_OL", [this] {
            return writeLimitValue(writes, deviceHandle, deviceConfigDock->groupBox_OC_OL->doubleSpinBox, 0xEC,
                                   PMBusSetQP7410_OC_OL, PMBusGetQP7410_OC_OL, "OC_OL");
        });
}
