// The system monitor pages (QP7310StackedWidget, QP7320StackedWidget): the alert mask written from
// the mask combos.
//
// A monitor has no pass FET, so a mask combo only decides whether the SMBus alert is raised for
// its event: the pages write ALERT_MASK (0xD8) alone, never a gate mask.
#include "QP7310StackedWidget.h"
#include "QP7320StackedWidget.h"

#include "DockWidgetDeviceConfig.h"
#include "pageWrite.h"

#include <PMBusLib.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

// The fault combos' labels follow their combos (red while a gate choice shows).
template <class P>
void colourFaultLabels(P *page)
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
    page->setMaskIndicator(dock->comboBox_maskOverTemperatureFault->currentIndex(), &alert, &gate,
                           dock->label_maskOverTemperatureFault, reference);
    page->setMaskIndicator(dock->comboBox_maskCircuitBreakerFault->currentIndex(), &alert, &gate,
                           dock->label_maskCircuitBreakerFault, reference);
}

// ALERT_MASK from the choices the chip's table gives its bits (the other fault rows are hidden
// on these chips and mask nothing, whatever they show).
template <class P>
void writeAlertMask(P *page)
{
    DockWidgetDeviceConfig *dock = page->deviceConfigDock;
    colourFaultLabels(page);

    // The word is composed from every combo: while the page's record has no value of ALERT_MASK
    // (never read), it would write made-up bits over the chip's, whatever the combos show
    // meanwhile (no choice, or those a state file put there). Nothing is written; the mask is read
    // again, which shows the chip's choices once it answers. A page without a chip (the design
    // tool) has no record to ask.
    if (page->hasChip() && page->chipHolds.shown(0xD8) == ChipHolds::Shown::Unread) {
        page->writes.refuseUnreadMask("ALERT_MASK", [page] { page->readMaskingFromBoard(); });
        return;
    }

    // The register is read once before it is written, as the chip's tools always have; what it
    // held does not enter the word, which is built from the combos alone, so a failed read
    // (reported by the bus library) does not hold the write back.
    PMBusGetQP7140_ALERT_MASK(nullptr, nullptr, page->deviceHandle);

    const uint32_t word = page->maskWordOfChoices(0xD8);
    if (page->writes.send(
            "ALERT_MASK",
            [&](int *status) {
                int cleared = 0;
                PMBusSetQP7140_ALERT_MASK(&cleared, status, page->deviceHandle, uint16_t(word));
            },
            [page] { page->readMaskingFromBoard(); }, pageWrite::WriteValue::word(word, 2, page->chipHolds, 0xD8)))
        page->chipHolds.holds(0xD8, word);

    dock->pushButton_faultMasking->setEnabled(!page->faultMaskCombosAtDefault());
}

} // namespace

void QP7310StackedWidget::set_masking_ToBoard()
{
    writeAlertMask(this);
}

void QP7310StackedWidget::maskChoicesShown()
{
    colourFaultLabels(this);
}

void QP7320StackedWidget::set_masking_ToBoard()
{
    writeAlertMask(this);
}

void QP7320StackedWidget::maskChoicesShown()
{
    colourFaultLabels(this);
}
