// The system monitor pages (QP7310StackedWidget, QP7320StackedWidget): the alert mask written from
// the mask combos.
//
// A monitor has no pass FET, so a mask combo only decides whether the SMBus alert is raised for
// its event: the pages write ALERT_MASK (0xD8) alone, never a gate mask.
#include "QP7310StackedWidget.h"
#include "QP7320StackedWidget.h"

#include "DockWidgetDeviceConfig.h"

#include <PMBusLib.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Index of "Alert Mask" in the two-item mask combos.
const int AlertMaskIndex = 1;

// The combos of bits 9 and 15, the only bits the two chips use differently. Null: written 0.
struct MonitorMaskChip
{
    QComboBox *bit9;
    QComboBox *bit15;
};

template <class P>
void writeAlertMask(P *page, const MonitorMaskChip &chip)
{
    DockWidgetDeviceConfig *dock = page->deviceConfigDock;
    QLabel *reference = dock->label_maskCommunicationFault;

    // The fault combos' labels follow their combos (red while a gate choice shows). Of their
    // flags only the over-temperature fault's alert flag reaches the word: the other fault rows
    // are hidden on these chips and must not mask anything, whatever they show.
    int uvAlert = 0, uvGate = 0, ovAlert = 0, ovGate = 0, powerAlert = 0, powerGate = 0;
    int otAlert = 0, otGate = 0, cbAlert = 0, cbGate = 0;
    page->setMaskIndicator(dock->comboBox_maskInputUnderVoltageFault->currentIndex(), &uvAlert, &uvGate,
                           dock->label_maskInputUnderVoltageFault, reference);
    page->setMaskIndicator(dock->comboBox_maskInputOverVoltageFault->currentIndex(), &ovAlert, &ovGate,
                           dock->label_maskInputOverVoltageFault, reference);
    page->setMaskIndicator(dock->comboBox_maskInputPowerFault->currentIndex(), &powerAlert, &powerGate,
                           dock->label_maskInputCurrentAndPowerFault, reference);
    page->setMaskIndicator(dock->comboBox_maskOverTemperatureFault->currentIndex(), &otAlert, &otGate,
                           dock->label_maskOverTemperatureFault, reference);
    page->setMaskIndicator(dock->comboBox_maskCircuitBreakerFault->currentIndex(), &cbAlert, &cbGate,
                           dock->label_maskCircuitBreakerFault, reference);

    auto alertMasked = [](QComboBox *combo) { return combo && combo->currentIndex() == AlertMaskIndex ? 1 : 0; };
    const int communication = alertMasked(dock->comboBox_maskCommunicationFault);
    const int overPowerWarn = alertMasked(dock->comboBox_maskOverPowerLimitWarn);
    const int bit9 = alertMasked(chip.bit9);
    const int overTempWarn = alertMasked(dock->comboBox_maskOverTemperatureWarn);
    const int vinOvWarn = alertMasked(dock->comboBox_maskInputOverVoltageWarn);
    const int vinUvWarn = alertMasked(dock->comboBox_maskInputUnderVoltageWarn);
    const int iinWarn = alertMasked(dock->comboBox_maskInputCurrentLimitWarn);
    const int bit15 = alertMasked(chip.bit15);

    // The register is read once before it is written, as the chip's tools always have; what it
    // held does not enter the word, which is built from the combos alone, so a failed read
    // (reported by the bus library) does not hold the write back.
    PMBusGetQP7140_ALERT_MASK_Flags(nullptr, nullptr, page->deviceHandle, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, nullptr);

    PMBusSetQP7140_ALERT_MASK_Flags(nullptr, nullptr, page->deviceHandle, 0, communication, otAlert ? 1 : 0, 0,
                                    0, 0, 0, 0, overPowerWarn, bit9, overTempWarn, 0, vinOvWarn, vinUvWarn,
                                    iinWarn, bit15);

    dock->pushButton_faultMasking->setEnabled(!page->faultMaskCombosAtDefault());
}

} // namespace

void QP7310StackedWidget::set_masking_ToBoard()
{
    writeAlertMask(this, MonitorMaskChip{deviceConfigDock->comboBox_maskAuxOverVoltageWarn,
                                         deviceConfigDock->comboBox_maskAuxUnderVoltageWarn});
}

void QP7320StackedWidget::set_masking_ToBoard()
{
    writeAlertMask(this, MonitorMaskChip{nullptr, deviceConfigDock->comboBox_maskOutputUnderVoltageWarn});
}
