// What a device page needs for its MOSFET safe-operating-area check: the SOA plot,
// the dialog that chooses the SOA curve, and the check of the fault timeout against
// the chosen curve's pulse width.
#pragma once

#include <QString>

#include <functional>

class Dialog_SOA_table;
class QDoubleSpinBox;
class QWidget;
class soa_plot;

class SOAprofile
{
public:
    // page is the device page, which parents the plot and the dialog; redrawPlot is the
    // page's redraw of its SOA plot, which the dialog asks for after plotting or clearing a
    // table. warningWidget and faultTimeoutSpinBox are the addresses of the page's form
    // members; they are read through at every check, so the form may be built later.
    SOAprofile(QWidget *page, std::function<void()> redrawPlot, QWidget **warningWidget,
               QDoubleSpinBox **faultTimeoutSpinBox);
    ~SOAprofile();

    SOAprofile(const SOAprofile &) = delete;
    SOAprofile &operator=(const SOAprofile &) = delete;

    // Pulse width in ms of the SOA curve chosen in the dialog; -1.0 for none.
    double selectedPulseWidth();
    // Colours the warning widget and sets its tool tip from the fault timeout.
    void checkFaultTimeout();

    soa_plot *plot = nullptr;
    Dialog_SOA_table *dialog = nullptr;
    QWidget **warningWidget = nullptr;
    QDoubleSpinBox **faultTimeoutSpinBox = nullptr;
    // The widget's own tool tip, put back whenever no warning stands.
    QString savedToolTip;
    // The page's own verdict on the same widget: the fault timeout ends before the load is
    // charged. While it stands the widget stays red whatever the SOA curve says.
    bool timeoutTooShort = false;
};
