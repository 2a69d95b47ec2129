// hvn_1st_gen_hotSwap: the alert and gate masks from and to the device, and the caution
// before masking is enabled.
#include "hvn_1st_gen_hotSwap.h"

#include "pageWrite.h"
#include "readFailures.h"
#include "shownValues.h"
#include "widget_utils.h"

#include <PMBusLib.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <initializer_list>
#include <iostream>
#include <vector>

namespace {

// Marks a flag the device did not report: the flag readers leave their outputs alone when the
// read fails.
const int NotRead = -1;

// A mask combo and its bits: ALERT_MASK bit and GATE_MASK bit (-1 where the chip has none).
struct MaskBits
{
    QComboBox *combo;
    int alertBit;
    int gateBit;
};

// A mask register's word from its bits, as the bus library packs them.
unsigned maskWord(std::initializer_list<int> bits)
{
    unsigned word = 0, bit = 0;
    for (int flag : bits)
        word |= unsigned(flag != 0) << bit++;
    return word;
}

// The mask combos of a hot-swap page and their bits.
std::vector<MaskBits> maskBits(DockWidgetDeviceConfig *dock)
{
    return {
        {dock->comboBox_maskCircuitBreakerFault, 0, 0},
        {dock->comboBox_maskCommunicationFault, 1, -1},
        {dock->comboBox_maskOverTemperatureFault, 2, 2},
        {dock->comboBox_maskInputPowerFault, 3, 3},
        {dock->comboBox_maskInputOverVoltageFault, 4, 4},
        {dock->comboBox_maskInputUnderVoltageFault, 5, 5},
        {dock->comboBox_maskFETfailFault, 6, -1},
        {dock->comboBox_maskOverPowerLimitWarn, 8, -1},
        {dock->comboBox_maskOverTemperatureWarn, 10, -1},
        {dock->comboBox_maskPowerGood, 11, -1},
        {dock->comboBox_maskInputOverVoltageWarn, 12, -1},
        {dock->comboBox_maskInputUnderVoltageWarn, 13, -1},
        {dock->comboBox_maskInputCurrentLimitWarn, 14, -1},
        {dock->comboBox_maskOutputUnderVoltageWarn, 15, -1},
    };
}

void reportUnsupportedCommandSet()
{
    std::cout << "Programming error -- unsupported Si Version" << std::endl;
}

} // namespace

void hvn_1st_gen_hotSwap::set_masking_ToBoard()
{
    DockWidgetDeviceConfig *dock = deviceConfigDock;
    QLabel *reference = dock->label_maskFETfailFault;
    const pageWrite::ReadBack readBack = [this] { readMaskingFromBoard(); };

    // Both words are composed from every combo: while the page's record has no value of a mask
    // register (never read), a word from them would write made-up bits over the chip's, whatever
    // the combos show meanwhile (no choice, or those a state file put there). Nothing is written;
    // the masks are read again, which shows the chip's choices once its registers answer. A
    // page without a chip (the design tool) has no record to ask, and no chip to spare.
    const auto unread = [this](uint8_t command) { return chipHolds.shown(command) == ChipHolds::Shown::Unread; };
    if (hasChip() && (unread(0xD8) || unread(0xD7))) {
        writes.refuseUnreadMask("ALERT_MASK", readBack, "GATE_MASK");
        return;
    }

    // Four-item boxes: alert and gate flags, their labels coloured on the way. A box without
    // a valid index masks nothing.
    int uvAlert = 0, uvGate = 0, ovAlert = 0, ovGate = 0, powerAlert = 0, powerGate = 0;
    int otAlert = 0, otGate = 0, cbAlert = 0, cbGate = 0;
    setMaskIndicator(dock->comboBox_maskInputUnderVoltageFault->currentIndex(), &uvAlert, &uvGate,
                     dock->label_maskInputUnderVoltageFault, reference);
    setMaskIndicator(dock->comboBox_maskInputOverVoltageFault->currentIndex(), &ovAlert, &ovGate,
                     dock->label_maskInputOverVoltageFault, reference);
    setMaskIndicator(dock->comboBox_maskInputPowerFault->currentIndex(), &powerAlert, &powerGate,
                     dock->label_maskInputCurrentAndPowerFault, reference);
    setMaskIndicator(dock->comboBox_maskOverTemperatureFault->currentIndex(), &otAlert, &otGate,
                     dock->label_maskOverTemperatureFault, reference);
    setMaskIndicator(dock->comboBox_maskCircuitBreakerFault->currentIndex(), &cbAlert, &cbGate,
                     dock->label_maskCircuitBreakerFault, reference);

    // Two-item boxes: "Alert Mask" is the only masking choice.
    auto alertOnly = [](QComboBox *combo) { return combo->currentIndex() > 0 ? 1 : 0; };
    const int fetFail = alertOnly(dock->comboBox_maskFETfailFault);
    const int communication = alertOnly(dock->comboBox_maskCommunicationFault);
    const int overPowerWarn = alertOnly(dock->comboBox_maskOverPowerLimitWarn);
    const int overTempWarn = alertOnly(dock->comboBox_maskOverTemperatureWarn);
    const int powerGood = alertOnly(dock->comboBox_maskPowerGood);
    const int vinOvWarn = alertOnly(dock->comboBox_maskInputOverVoltageWarn);
    const int vinUvWarn = alertOnly(dock->comboBox_maskInputUnderVoltageWarn);
    const int iinWarn = alertOnly(dock->comboBox_maskInputCurrentLimitWarn);
    const int voutUvWarn = alertOnly(dock->comboBox_maskOutputUnderVoltageWarn);

    // A refused write leaves the masks as the chip holds them: the combos and their labels show
    // them again, and the other register is not written from choices that were put back.
    const pageWrite::Writer::Together oneChange(writes);
    bool alertTaken = false;
    const int commandSet = PMBusGetQP7140_CommandSet();
    if (commandSet == 1) {
        const unsigned word = maskWord({cbAlert, communication, otAlert, powerAlert, ovAlert, uvAlert, fetFail, 0,
                                        overPowerWarn, 0, overTempWarn, powerGood, vinOvWarn, vinUvWarn, iinWarn,
                                        voutUvWarn});
        alertTaken = writes.send(
            "ALERT_MASK",
            [&](int *status) {
                int cleared = 0;
                PMBusSetQP7140_ALERT_MASK_Flags(&cleared, status, deviceHandle, cbAlert, communication, otAlert,
                                                powerAlert, ovAlert, uvAlert, fetFail, 0, overPowerWarn, 0,
                                                overTempWarn, powerGood, vinOvWarn, vinUvWarn, iinWarn, voutUvWarn);
            },
            readBack, pageWrite::WriteValue::word(word, 2, chipHolds, 0xD8));
        if (alertTaken)
            chipHolds.holds(0xD8, word);
    } else if (commandSet == 0) {
        // The older layout keeps the bits the boxes do not own as the device has them.
        int bit[16];
        std::fill(bit, bit + 16, NotRead);
        int unused = 0, readStatus = 0;
        PMBusGetQP7140_ALERT_MASK_Flags(&unused, &readStatus, deviceHandle, &bit[0], &bit[1], &bit[2], &bit[3],
                                        &bit[4], &bit[5], &bit[6], &bit[7], &bit[8], &bit[9], &bit[10],
                                        &bit[11], &bit[12], &bit[13], &bit[14], &bit[15]);
        // Without the device's own bits there is nothing sound to write back: the choice does
        // not reach the chip, which the event log says like any refused write.
        const unsigned word = maskWord({cbAlert, bit[1], otAlert, powerAlert, ovAlert, uvAlert, bit[6], bit[7],
                                        bit[8], bit[9], overTempWarn, powerGood, bit[12], vinUvWarn, bit[14],
                                        bit[15]});
        alertTaken = writes.sendAfterRead(
            "ALERT_MASK", readStatus,
            [&](int *status) {
                int cleared = 0;
                PMBusSetQP7140_ALERT_MASK_Flags(&cleared, status, deviceHandle, cbAlert, bit[1], otAlert,
                                                powerAlert, ovAlert, uvAlert, bit[6], bit[7], bit[8], bit[9],
                                                overTempWarn, powerGood, bit[12], vinUvWarn, bit[14], bit[15]);
            },
            readBack, nullptr, pageWrite::WriteValue::word(word, 2, chipHolds, 0xD8));
        if (alertTaken)
            chipHolds.holds(0xD8, word);
    } else {
        reportUnsupportedCommandSet();
        alertTaken = true;
    }

    const unsigned gateWord = maskWord({cbGate, 0, otGate, powerGate, ovGate, uvGate, 0, 0});
    if (alertTaken &&
        writes.send(
            "GATE_MASK",
            [&](int *status) {
                int cleared = 0;
                PMBusSetQP7140_GATE_MASK_Flags(&cleared, status, deviceHandle, cbGate, 0, otGate, powerGate, ovGate,
                                               uvGate, 0, 0);
            },
            readBack, pageWrite::WriteValue::word(gateWord, 1, chipHolds, 0xD7)))
        chipHolds.holds(0xD7, gateWord);

    dock->pushButton_faultMasking->setEnabled(!faultMaskCombosAtDefault());
}

void hvn_1st_gen_hotSwap::readMaskingFromBoard()
{
    DockWidgetDeviceConfig *dock = deviceConfigDock;
    // Each combo shows the register its choice comes from, the four-item ones both.
    for (const MaskBits &mask : maskBits(dock)) {
        heldControls.shows(0xD8, {mask.combo});
        if (mask.gateBit >= 0)
            heldControls.shows(0xD7, {mask.combo});
    }

    // The bus library prints a failed read on standard error; its flags stay unread (the boxes
    // keep what they show), and the read names itself to the tally of the reads it belongs
    // to, which tells the event log.
    int alert[16];
    std::fill(alert, alert + 16, NotRead);
    uint16_t alertWord = 0;
    const int commandSet = PMBusGetQP7140_CommandSet();
    if (commandSet == 1) {
        alertWord = PMBusGetQP7140_ALERT_MASK_Flags(nullptr, nullptr, deviceHandle, &alert[0], &alert[1], &alert[2],
                                        &alert[3], &alert[4], &alert[5], &alert[6], nullptr, &alert[8],
                                        nullptr, &alert[10], &alert[11], &alert[12], &alert[13], &alert[14],
                                        &alert[15]);
    } else if (commandSet == 0) {
        alertWord = PMBusGetQP7140_ALERT_MASK_Flags(nullptr, nullptr, deviceHandle, &alert[0], nullptr, &alert[2],
                                        &alert[3], &alert[4], &alert[5], nullptr, nullptr, nullptr, nullptr,
                                        &alert[10], &alert[11], &alert[12], &alert[13], nullptr, &alert[15]);
    } else {
        reportUnsupportedCommandSet();
    }
    if (commandSet == 0 || commandSet == 1) {
        if (alert[0] == NotRead) {
            readFailures::Tally::failed(QStringLiteral("ALERT_MASK"));
            chipHolds.lost(0xD8);
        } else {
            readFailures::Tally::succeeded(QStringLiteral("ALERT_MASK"));
            chipHolds.holds(0xD8, alertWord);
        }
    }
    int gate[8];
    std::fill(gate, gate + 8, NotRead);
    const uint8_t gateWord = PMBusGetQP7140_GATE_MASK_Flags(nullptr, nullptr, deviceHandle, &gate[0], nullptr,
                                                            &gate[2], &gate[3], &gate[4], &gate[5], nullptr, nullptr);
    if (gate[0] == NotRead) {
        readFailures::Tally::failed(QStringLiteral("GATE_MASK"));
        chipHolds.lost(0xD7);
    } else {
        readFailures::Tally::succeeded(QStringLiteral("GATE_MASK"));
        chipHolds.holds(0xD7, gateWord);
    }

    // Showing what the device holds must not write it back, hence the blocked signals. A box
    // whose register did not answer shows what the record holds of it (heldControls): no choice
    // while never read, the last one known, greyed, after; the form's item is no setting of the
    // chip's. A box whose bit this command set lacks keeps what it shows.
    const bool alertFailed = (commandSet == 0 || commandSet == 1) && alert[0] == NotRead;
    const bool gateFailed = gate[0] == NotRead;
    for (const MaskBits &mask : maskBits(dock)) {
        const bool unread = alertFailed || (mask.gateBit >= 0 && gateFailed);
        const int alertFlag = alert[mask.alertBit];
        const int gateFlag = mask.gateBit < 0 ? 0 : gate[mask.gateBit];
        if (unread || alertFlag == NotRead || gateFlag == NotRead)
            continue;
        shownValues::show(mask.combo, 2 * gateFlag + alertFlag);
    }

    dock->pushButton_faultMasking->setEnabled(!faultMaskCombosAtDefault());

    QLabel *reference = dock->label_maskFETfailFault;
    const struct
    {
        QComboBox *combo;
        QLabel *label;
    } gated[] = {
        {dock->comboBox_maskInputUnderVoltageFault, dock->label_maskInputUnderVoltageFault},
        {dock->comboBox_maskInputOverVoltageFault, dock->label_maskInputOverVoltageFault},
        {dock->comboBox_maskInputPowerFault, dock->label_maskInputCurrentAndPowerFault},
        {dock->comboBox_maskOverTemperatureFault, dock->label_maskOverTemperatureFault},
        {dock->comboBox_maskCircuitBreakerFault, dock->label_maskCircuitBreakerFault},
    };
    for (const auto &box : gated) {
        if (box.combo->currentText().contains(QStringLiteral("gate"), Qt::CaseInsensitive))
            setTextColorRed(box.label);
        else
            copyPalette(box.label, reference);
    }
}

void hvn_1st_gen_hotSwap::faultMaskingToggled(bool checked)
{
    if (!checked)
        return;
    const QMessageBox::StandardButton answer = QMessageBox::warning(
        this, QStringLiteral("Warning"),
        QStringLiteral("Caution: Enabling gate masking may result in pass FET damage during fault "
                       "conditions. Gate masking should only be used during system debugging."),
        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton);
    if (answer == QMessageBox::Ok)
        return;
    // Not confirmed: the box goes back to unchecked, which disables the mask controls again.
    QGroupBox *box = qobject_cast<QGroupBox *>(sender());
    if (!box)
        box = deviceConfigDock->groupBox_faultMasking;
    box->setChecked(false);
}
