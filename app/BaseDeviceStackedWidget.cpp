// The abstract device page and its SOA glue.
#include "BaseDeviceStackedWidget.h"

#include "Dialog_SOA_table.h"
#include "soa_plot.h"

#include <QBoxLayout>

BaseDeviceStackedWidget::BaseDeviceStackedWidget(QWidget *parent)
    : QStackedWidget(parent)
{
}

BaseDeviceStackedWidget::~BaseDeviceStackedWidget()
{
    // Null on a page that never called createSOAprofile; delete then does nothing.
    delete soaProfile;
}

void BaseDeviceStackedWidget::createSOAprofile(QWidget **warningWidget,
                                               QDoubleSpinBox **faultTimeoutSpinBox)
{
    // The callback captures this page, so the profile must not outlive it. On a first call
    // soaProfile stays null until the constructor returns, so a callback made during construction
    // draws nothing.
    soaProfile = new SOAprofile(this, [this] { updateSOAprofile(); }, warningWidget,
                                faultTimeoutSpinBox);
}

double BaseDeviceStackedWidget::getSOApulseWidth()
{
    // A negative width means there is no profile; callers must check for it before calculating
    // with the result.
    if (!soaProfile)
        return -1.0;
    return soaProfile->selectedPulseWidth();
}

void BaseDeviceStackedWidget::checkSOAfaultTimeout()
{
    if (soaProfile)
        soaProfile->checkFaultTimeout();
}

void BaseDeviceStackedWidget::addSOAplotToLayout(QBoxLayout *layout)
{
    if (layout && soaProfile)
        layout->addWidget(soaProfile->plot, 0);
}

// Call after createSOAprofile, or the button stays unconnected without a message. The signature is
// matched at run time, so an object lacking clicked() still compiles.
void BaseDeviceStackedWidget::connectSOAtableButton(QObject *button)
{
    if (!button || !soaProfile)
        return;
    // Any button kind the form uses; the connection is made by signature.
    connect(button, SIGNAL(clicked()), soaProfile->dialog, SLOT(show()));
}
