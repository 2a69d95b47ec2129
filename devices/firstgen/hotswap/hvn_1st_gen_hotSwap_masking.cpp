// hvn_1st_gen_hotSwap: the alert and gate masks from and to the device, and the caution
// before masking is enabled.
#include "hvn_1st_gen_hotSwap.h"

#include "pageWrite.h"
#include "readFailures.h"
#include "widget_utils.h"

#include <PMBusLib.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace {

// The fault choices whose gate flag keeps the pass FET on, and their labels.
struct GatedLabel
{
    QComboBox *combo;
    QLabel *label;
};

std::vector<GatedLabel> gatedLabels(DockWidgetDeviceConfig *dock)
{
    return {
        {dock->comboBox_maskInputUnderVoltageFault, dock->label_maskInputUnderVoltageFault},
        {dock->comboBox_maskInputOverVoltageFault, dock->label_maskInputOverVoltageFault},
        {dock->comboBox_maskInputPowerFault, dock->label_maskInputCurrentAndPowerFault},
        {dock->comboBox_maskOverTemperatureFault, dock->label_maskOverTemperatureFault},
        {dock->comboBox_maskCircuitBreakerFault, dock->label_maskCircuitBreakerFault},
    };
}

} // namespace

void hvn_1st_gen_hotSwap::set_masking_ToBoard()
{
    DockWidgetDeviceConfig *dock = deviceConfigDock;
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
    maskChoicesShown();

    // A refused write leaves the masks as the chip holds them: the combos and their labels show
    // them again, and the other register is not written from choices that were put back.
    const pageWrite::Writer::Together oneChange(writes);
    const uint32_t alertWord = maskWordOfChoices(0xD8);
    // Composed before the alert mask's write, whose refusal puts the choices back.
    const uint32_t gateWord = maskWordOfChoices(0xD7);
    const bool alertTaken = writes.send(
        "ALERT_MASK",
        [&](int *status) {
            int cleared = 0;
            PMBusSetQP7140_ALERT_MASK(&cleared, status, deviceHandle, uint16_t(alertWord));
        },
        readBack, pageWrite::WriteValue::word(alertWord, 2, chipHolds, 0xD8));
    if (alertTaken)
        chipHolds.holds(0xD8, alertWord);

    // A gate word the chip does not hold, left unwritten with the alert mask refused, is named.
    if (!alertTaken && !chipHolds.same(0xD7, gateWord))
        writes.notWrittenWith("GATE_MASK", "ALERT_MASK");
    if (alertTaken &&
        writes.send(
            "GATE_MASK",
            [&](int *status) {
                int cleared = 0;
                PMBusSetQP7140_GATE_MASK(&cleared, status, deviceHandle, uint8_t(gateWord));
            },
            readBack, pageWrite::WriteValue::word(gateWord, 1, chipHolds, 0xD7)))
        chipHolds.holds(0xD7, gateWord);

    dock->pushButton_faultMasking->setEnabled(!faultMaskCombosAtDefault());
}

void hvn_1st_gen_hotSwap::maskChoicesShown()
{
    DockWidgetDeviceConfig *dock = deviceConfigDock;
    QLabel *reference = dock->label_maskFETfailFault;
    int alert = 0, gate = 0;
    for (const GatedLabel &gated : gatedLabels(dock))
        setMaskIndicator(gated.combo->currentIndex(), &alert, &gate, gated.label, reference);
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
