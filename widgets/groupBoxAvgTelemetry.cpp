#include "groupBoxAvgTelemetry.h"

groupBoxAvgTelemetry::groupBoxAvgTelemetry(QWidget *parent)
    : QGroupBox(parent), savedCheckStates{true, true, true, true}
{
    setupUi(this);
    QCheckBox *checks[] = {checkBox_AVG_IIN, checkBox_AVG_VOUT, checkBox_AVG_VIN, checkBox_AVG_PIN};
    QDoubleSpinBox *readOuts[] = {doubleSpinBox_AVG_IIN, doubleSpinBox_AVG_VOUT, doubleSpinBox_AVG_VIN,
                                  doubleSpinBox_AVG_PIN};
    for (int i = 0; i < 4; ++i) {
        // Only a user's click greys the read-out; state changes made by code leave it alone.
        connect(checks[i], &QCheckBox::clicked, readOuts[i], &QWidget::setEnabled);
        connect(checks[i], &QCheckBox::stateChanged, this, &groupBoxAvgTelemetry::set_IO_mode);
    }
    connect(this, &QGroupBox::toggled, this, &groupBoxAvgTelemetry::groupBoxToggle);
}

bool groupBoxAvgTelemetry::allChecked()
{
    return checkBox_AVG_IIN->isChecked() && checkBox_AVG_VOUT->isChecked() && checkBox_AVG_VIN->isChecked()
           && checkBox_AVG_PIN->isChecked();
}

void groupBoxAvgTelemetry::setValues(float *iin, float *vout, float *vin, float *pin)
{
    doubleSpinBox_AVG_IIN->setValue(static_cast<double>(*iin));
    doubleSpinBox_AVG_VOUT->setValue(static_cast<double>(*vout));
    doubleSpinBox_AVG_VIN->setValue(static_cast<double>(*vin));
    doubleSpinBox_AVG_PIN->setValue(static_cast<double>(*pin));
}

void groupBoxAvgTelemetry::set_IO_mode()
{
    const int checked = checkBox_AVG_IIN->isChecked() + checkBox_AVG_VOUT->isChecked()
                        + checkBox_AVG_VIN->isChecked() + checkBox_AVG_PIN->isChecked();
    QString suffix;
    if (checked == 0)
        suffix = QStringLiteral(" (IO Mode: disabled)");
    else if (checked == 4)
        suffix = QStringLiteral(" (IO Mode: AVG_BLOCK_READ -- time aligned)");
    else
        suffix = QStringLiteral(" (IO Mode: discrete -- not time aligned)");
    setTitle(QStringLiteral("Averaged") + suffix);
}

void groupBoxAvgTelemetry::groupBoxToggle(bool on)
{
    QCheckBox *checks[] = {checkBox_AVG_IIN, checkBox_AVG_VOUT, checkBox_AVG_VIN, checkBox_AVG_PIN};
    if (!on) {
        for (int i = 0; i < 4; ++i)
            savedCheckStates[i] = checks[i]->isChecked();
        for (QCheckBox *check : checks)
            check->setChecked(false);
    } else {
        for (int i = 0; i < 4; ++i)
            checks[i]->setChecked(savedCheckStates[i]);
    }
    set_IO_mode();
}
