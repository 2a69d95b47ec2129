// hvn_2nd_gen_common: the alert and GPIO masks, one bit per fault or warning condition, set to
// mask that condition from the chip's alert line or from its GPIO output. Their bits and controls
// are the table's rows (registers()); a mask is composed from all of its choices, shown in binary
// and, once the page is ready, written.
//
// While the page's record has no value of a mask (never read), a word from the controls would
// write made-up bits over the chip's, whatever they show meanwhile (no choice, or those a state
// file put there): nothing is written, and the mask is read again, which shows the chip's
// choices once it answers. (A page without a chip has no dock.)
#include "hvn_2nd_gen_common.h"

#include "pageWrite.h"

#include <PMBusLib.h>

#include <QLineEdit>

#include <array>

namespace {

QString binaryText(unsigned value)
{
    return QStringLiteral("0b") + QString::number(value, 2).rightJustified(8, QLatin1Char('0'));
}

void showWord(QLineEdit *high, QLineEdit *low, unsigned value)
{
    high->setText(binaryText((value >> 8) & 0xFF));
    low->setText(binaryText(value & 0xFF));
}

} // namespace

void hvn_2nd_gen_common::set_masking_ToBoard()
{
    DockWidgetDeviceConfigGrp2 *d = deviceConfigDock;
    if (!d)
        return;
    if (pageReady && chipHolds.shown(0xD8) == ChipHolds::Shown::Unread) {
        writes.refuseUnreadMask("ALERT_MASK", [this] { showConfigRegisterRead(0xD8); });
        return;
    }
    const std::optional<uint32_t> composed = composedFields(0xD8);
    if (!composed)
        return;
    const unsigned word = *composed & 0xFFFFu;
    std::array<int, 16> f{};
    for (int bit = 0; bit < 16; ++bit)
        f[bit] = int((word >> bit) & 1u);
    if (pageReady &&
        writes.send(
            "ALERT_MASK",
            [&](int *status) {
                int cleared = 0;
                PMBusSetQP7140_ALERT_MASK_Flags(&cleared, status, deviceHandle, f[0], f[1], f[2], f[3], f[4], f[5],
                                                f[6], f[7], f[8], f[9], f[10], f[11], f[12], f[13], f[14], f[15]);
            },
            [this] { showConfigRegisterRead(0xD8); }, pageWrite::WriteValue::word(word, 2, chipHolds, 0xD8)))
        chipHolds.holds(0xD8, word);
    // What the controls show: the chip's word, once a refused one was put back.
    if (const std::optional<uint32_t> shown = composedFields(0xD8))
        showWord(d->lineEdit_highByteValueD8h, d->lineEdit_lowByteValueD8h, *shown);
}

void hvn_2nd_gen_common::set_GPIOmasking_ToBoard()
{
    DockWidgetDeviceConfigGrp2 *d = deviceConfigDock;
    if (!d)
        return;
    // As for ALERT_MASK; bit 7 has no control and is written as 0.
    if (pageReady && chipHolds.shown(0xE7) == ChipHolds::Shown::Unread) {
        writes.refuseUnreadMask("GPIO_MASK", [this] { showConfigRegisterRead(0xE7); });
        return;
    }
    const std::optional<uint32_t> composed = composedFields(0xE7);
    if (!composed)
        return;
    const unsigned word = *composed & 0xFFFFu;
    showWord(d->lineEdit_highByteValueE7h, d->lineEdit_lowByteValueE7h, word);
    if (pageReady &&
        writes.send("GPIO_MASK", [&](int *status) { PMBusSetQP7410_GPIO_MASK(status, deviceHandle, uint16_t(word)); },
                    [this] { showConfigRegisterRead(0xE7); }, pageWrite::WriteValue::word(word, 2, chipHolds, 0xE7)))
        chipHolds.holds(0xE7, word);
}
