// The system monitor pages (QP7310StackedWidget, QP7320StackedWidget): the alert mask written from
// the mask combos.
//
// A monitor has no pass FET, so a mask combo only decides whether the SMBus alert is raised for
// its event: the pages write ALERT_MASK (0xD8) alone, never a gate mask.
#include "QP7310StackedWidget.h"
#include "QP7320StackedWidget.h"

#include "DockWidgetDeviceConfig.h"
#include "pageWrite.h"
#include "readFailures.h"
#include "shownValues.h"

#include <PMBusLib.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <array>
#include <iostream>

namespace {

// Index of "Alert Mask" in the two-item mask combos.
const int AlertMaskIndex = 1;

// The combos of bits 9 and 15, the only bits the two chips use differently. Null: written 0.
struct MonitorMaskChip
{
    QComboBox *bit9;
    QComboBox *bit15;
};

// The combos of the alert mask's bits on a monitor, by bit; null where no combo shows the bit
// (written 0). The over-temperature fault's combo carries the alert flag of bit 2.
template <class P>
std::array<QComboBox *, 16> alertMaskCombos(P *page, const MonitorMaskChip &chip)
{
    DockWidgetDeviceConfig *dock = page->deviceConfigDock;
    std::array<QComboBox *, 16> combos{};
    combos[1] = dock->comboBox_maskCommunicationFault;
    combos[2] = dock->comboBox_maskOverTemperatureFault;
    combos[8] = dock->comboBox_maskOverPowerLimitWarn;
    combos[9] = chip.bit9;
    combos[10] = dock->comboBox_maskOverTemperatureWarn;
    combos[12] = dock->comboBox_maskInputOverVoltageWarn;
    combos[13] = dock->comboBox_maskInputUnderVoltageWarn;
    combos[14] = dock->comboBox_maskInputCurrentLimitWarn;
    combos[15] = chip.bit15;
    return combos;
}

// The fault combos' labels follow their combos (red while a gate choice shows); flags of the
// over-temperature fault's combo come back through otAlert.
template <class P>
void colourFaultLabels(P *page, int *otAlert)
{
    DockWidgetDeviceConfig *dock = page->deviceConfigDock;
    QLabel *reference = dock->label_maskCommunicationFault;
    int alert = 0, gate = 0;
    page->setMaskIndicator(dock->comboBox_maskInputUnderVoltageFault->currentIndex(), &alert, &gate,
                           dock->label_maskInputUnderVoltageFault, reference);
    page->setMaskIndicator(dock->comboBox_maskInputOverVoltageFault->currentIndex(), &alert, &gate,
                           dock->label_maskInputOverVoltageFault, reference);
    page->setMaskIndicator(dock->comboBox_maskInputPowerFault->currentIndex(), &alert, &gate,
                           dock->label_maskInputCurrentAndPowerFault, reference);
    page->setMaskIndicator(dock->comboBox_maskOverTemperatureFault->currentIndex(), otAlert, &gate,
                           dock->label_maskOverTemperatureFault, reference);
    page->setMaskIndicator(dock->comboBox_maskCircuitBreakerFault->currentIndex(), &alert, &gate,
                           dock->label_maskCircuitBreakerFault, reference);
}

// ALERT_MASK as the chip holds it, in the combos that show its bits (they show the page's record
// of it). Their signals are held: each would write the register straight back. After a failed
// read the page's writer puts them back on what they showed before the change; the record keeps
// what it last knew, greyed, or nothing when it never read the mask.
template <class P>
void readBackAlertMask(P *page, const MonitorMaskChip &chip)
{
    for (QComboBox *combo : alertMaskCombos(page, chip))
        if (combo)
            page->heldControls.shows(0xD8, {combo});
    int unused = 0, status = 0;
    const uint16_t held = PMBusGetQP7140_ALERT_MASK_Flags(&unused, &status, page->deviceHandle, nullptr, nullptr,
                                                          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                          nullptr, nullptr);
    if (status != 0) {
        // The write's read tally tells the event log; the page's writer puts the choices back.
        std::cerr << "Reading ALERT_MASK back failed (status " << status << ")." << std::endl;
        readFailures::Tally::failed(QStringLiteral("ALERT_MASK"));
        page->chipHolds.lost(0xD8);
        return;
    }
    readFailures::Tally::succeeded(QStringLiteral("ALERT_MASK"));
    page->chipHolds.holds(0xD8, held);
    const std::array<QComboBox *, 16> combos = alertMaskCombos(page, chip);
    for (int bit = 0; bit < 16; ++bit) {
        if (combos[bit])
            shownValues::show(combos[bit], int((held >> bit) & 1u));
    }
    int otAlert = 0;
    colourFaultLabels(page, &otAlert);
    page->deviceConfigDock->pushButton_faultMasking->setEnabled(!page->faultMaskCombosAtDefault());
}

template <class P>
void writeAlertMask(P *page, const MonitorMaskChip &chip)
{
    DockWidgetDeviceConfig *dock = page->deviceConfigDock;

    // Of the fault combos' flags only the over-temperature fault's alert flag reaches the word:
    // the other fault rows are hidden on these chips and must not mask anything, whatever they
    // show.
    int otAlert = 0;
    colourFaultLabels(page, &otAlert);

    // The word is composed from every combo: while the page's record has no value of ALERT_MASK
    // (never read), it would write made-up bits over the chip's, whatever the combos show
    // meanwhile (no choice, or those a state file put there). Nothing is written; the mask is read
    // again, which shows the chip's choices once it answers. A page without a chip (the design
    // tool) has no record to ask.
    if (page->hasChip() && page->chipHolds.shown(0xD8) == ChipHolds::Shown::Unread) {
        page->writes.refuseUnreadMask("ALERT_MASK", [page, chip] { readBackAlertMask(page, chip); });
        return;
    }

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

    const int bits[16] = {0, communication, otAlert ? 1 : 0, 0, 0, 0, 0, 0, overPowerWarn, bit9, overTempWarn, 0,
                          vinOvWarn, vinUvWarn, iinWarn, bit15};
    unsigned word = 0;
    for (int bit = 0; bit < 16; ++bit)
        word |= unsigned(bits[bit] != 0) << bit;
    if (page->writes.send(
            "ALERT_MASK",
            [&](int *status) {
                int cleared = 0;
                PMBusSetQP7140_ALERT_MASK_Flags(&cleared, status, page->deviceHandle, bits[0], bits[1], bits[2],
                                                bits[3], bits[4], bits[5], bits[6], bits[7], bits[8], bits[9],
                                                bits[10], bits[11], bits[12], bits[13], bits[14], bits[15]);
            },
            [page, chip] { readBackAlertMask(page, chip); },
            pageWrite::WriteValue::word(word, 2, page->chipHolds, 0xD8)))
        page->chipHolds.holds(0xD8, word);

    dock->pushButton_faultMasking->setEnabled(!page->faultMaskCombosAtDefault());
}

} // namespace

void QP7310StackedWidget::set_masking_ToBoard()
{
    writeAlertMask(this, MonitorMaskChip{deviceConfigDock->comboBox_maskAuxOverVoltageWarn,
                                         deviceConfigDock->comboBox_maskAuxUnderVoltageWarn});
}

void QP7320StackedWidget::readMaskingFromBoard()
{
    readBackAlertMask(this, MonitorMaskChip{nullptr, deviceConfigDock->comboBox_maskOutputUnderVoltageWarn});
}

void QP7320StackedWidget::set_masking_ToBoard()
{
    writeAlertMask(this, MonitorMaskChip{nullptr, deviceConfigDock->comboBox_maskOutputUnderVoltageWarn});
}
