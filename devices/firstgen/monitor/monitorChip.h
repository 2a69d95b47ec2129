// What the monitor pages' bodies ask about the page they run on. Both chips run the same
// templates over the page class; where the QP7320 differs they ask isQP7320<P>().
#pragma once

#include "MainWindow.h"

#include <QComboBox>
#include <QString>

#include <type_traits>
#include <vector>

class QP7320StackedWidget;

namespace monitorChip {

template <class P>
constexpr bool isQP7320()
{
    return std::is_same<P, QP7320StackedWidget>::value;
}

// The lower current-sense range is named by its plain and its pin-configured item; any other
// text (an empty one too) is the upper range.
template <class P>
const std::vector<double> &currentLimitTable(const P *page, const QComboBox *combo)
{
    const QString text = combo->currentText();
    const int pinCfgLow = isQP7320<P>() ? 2 : 1;
    if (text == page->itemTexts[0] || text == page->itemTexts[pinCfgLow])
        return page->lowRangeCurrentLimits;
    return page->highRangeCurrentLimits;
}

// The range the design proposes a sense resistor for. The design tool alone proposes it for the
// range the dock shows. With a device placed Rs is the resistor on the board, which no range the
// chip holds changes: the page is set up with the one proposed for the lower range, the one the
// evaluation board's pin gives, and from then on (senseResistorFromBoard) nothing is proposed.
template <class P>
const std::vector<double> &proposalTable(const P *page)
{
    if (page->hasChip())
        return page->lowRangeCurrentLimits;
    return currentLimitTable(page, page->deviceConfigDock->comboBox_currentLimitThreshold_deviceConfig);
}

} // namespace monitorChip
