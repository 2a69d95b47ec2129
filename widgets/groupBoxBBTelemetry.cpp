/*
 * Shows one set of black-box readings and changes the title when the box is switched on or off.
 */
#include "groupBoxBBTelemetry.h"

#include "checkableTitle.h"

groupBoxBBTelemetry::groupBoxBBTelemetry(QWidget *parent)
    : QGroupBox(parent), enabledTitle()
{
    // Creates the spin boxes that setValues() later reaches through *this.
    setupUi(this);
    connect(this, &QGroupBox::toggled, this, &groupBoxBBTelemetry::updateTitle);
}

void groupBoxBBTelemetry::setValues(float *iin, float *vout, float *vin, float *pin, float *temp1)
{
    telemetryReadOut::showImmediateValues(*this, iin, vout, vin, pin, temp1);
}

void groupBoxBBTelemetry::updateTitle(bool on)
{
    switchCheckableTitle(this, on, enabledTitle, QStringLiteral("Immediate (IO Mode: disabled)"));
}
