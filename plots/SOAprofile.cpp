// The SOA profile and its fault-timeout check.
#include "SOAprofile.h"

#include "Dialog_SOA_table.h"
#include "soa_plot.h"
#include "textColours.h"

#include <QDoubleSpinBox>

#include <utility>

namespace {

const char *const closeToPulseWidth =
    "Warning: Fault timeout period is close to the pulse width for the selected SOA curve.";
const char *const exceedsPulseWidth =
    "Warning: Fault timeout period has exceeded the pulse width for the selected SOA curve.";

} // namespace

SOAprofile::SOAprofile(QWidget *page, std::function<void()> redrawPlot, QWidget **warningWidget,
                       QDoubleSpinBox **faultTimeoutSpinBox)
    : warningWidget(warningWidget)
    , faultTimeoutSpinBox(faultTimeoutSpinBox)
{
    plot = new soa_plot(page);
    dialog = new Dialog_SOA_table(page, std::move(redrawPlot));
}

SOAprofile::~SOAprofile()
{
    delete plot;
    delete dialog;
}

double SOAprofile::selectedPulseWidth()
{
    if (!dialog)
        return -1.0;
    const int index = dialog->comboBoxSOA_dataset->currentIndex();
    if (index <= 0)
        return -1.0;
    return dialog->comboBoxSOA_dataset->itemData(index, Qt::UserRole).toDouble();
}

void SOAprofile::checkFaultTimeout()
{
    if (!faultTimeoutSpinBox || !warningWidget || !*faultTimeoutSpinBox || !*warningWidget)
        return;
    QWidget *widget = *warningWidget;

    const QString toolTip = widget->toolTip();
    if (savedToolTip.isEmpty() && toolTip != QLatin1String(closeToPulseWidth)
        && toolTip != QLatin1String(exceedsPulseWidth))
        savedToolTip = toolTip;

    const double pulseWidth = selectedPulseWidth();
    const double timeout = (*faultTimeoutSpinBox)->value();

    if (pulseWidth < 0) {
        setTextColorBlack(widget);
        widget->setToolTip(savedToolTip);
    } else if (timeout > pulseWidth) {
        setTextColorRed(widget);
        widget->setToolTip(exceedsPulseWidth);
    } else if (pulseWidth - timeout < 0.2 * pulseWidth) {
        // The MOSFET sees nearly its rated pulse before the controller shuts it off.
        setTextColorOrange(widget);
        widget->setToolTip(closeToPulseWidth);
    } else {
        setTextColorBlack(widget);
        widget->setToolTip(savedToolTip);
    }
    // A timeout that ends the start-up before the load is charged is the worse fault: the
    // curve's verdict may not paint over it.
    if (timeoutTooShort)
        setTextColorRed(widget);
}
