#include "groupBoxBBTelemetry.h"

groupBoxBBTelemetry::groupBoxBBTelemetry(QWidget *parent)
    : QGroupBox(parent), enabledTitle()
{
    setupUi(this);
    connect(this, &QGroupBox::toggled, this, &groupBoxBBTelemetry::updateTitle);
}

void groupBoxBBTelemetry::setValues(float *iin, float *vout, float *vin, float *pin, float *temp1)
{
    doubleSpinBox_IIN->setValue(static_cast<double>(*iin));
    doubleSpinBox_VOUT->setValue(static_cast<double>(*vout));
    doubleSpinBox_VIN->setValue(static_cast<double>(*vin));
    doubleSpinBox_PIN->setValue(static_cast<double>(*pin));
    doubleSpinBox_TEMP_1->setValue(static_cast<double>(*temp1));
}

void groupBoxBBTelemetry::updateTitle(bool on)
{
    if (on) {
        setTitle(enabledTitle);
        return;
    }
    if (enabledTitle.isEmpty())
        enabledTitle = title();
    setTitle(QStringLiteral("Immediate (IO Mode: disabled)"));
}
