#include "groupBoxTelemetry.h"

groupBoxTelemetry::groupBoxTelemetry(QWidget *parent)
    : QGroupBox(parent), savedCheckStates{true, true, true, true, true}
{
    setupUi(this);
    QCheckBox *checks[] = {checkBox_IIN, checkBox_VOUT, checkBox_VIN, checkBox_PIN, checkBox_TEMP_1};
    QDoubleSpinBox *readOuts[] = {doubleSpinBox_IIN, doubleSpinBox_VOUT, doubleSpinBox_VIN, doubleSpinBox_PIN,
                                  doubleSpinBox_TEMP_1};
    for (int i = 0; i < 5; ++i) {
        // Only a user's click greys the read-out; state changes made by code leave it alone.
        connect(checks[i], &QCheckBox::clicked, readOuts[i], &QWidget::setEnabled);
        connect(checks[i], &QCheckBox::stateChanged, this, &groupBoxTelemetry::set_IO_mode);
    }
    connect(this, &QGroupBox::toggled, this, &groupBoxTelemetry::groupBoxToggle);
}

bool groupBoxTelemetry::allChecked()
{
    return checkBox_IIN->isChecked() && checkBox_VOUT->isChecked() && checkBox_VIN->isChecked()
           && checkBox_PIN->isChecked() && checkBox_TEMP_1->isChecked();
}

void groupBoxTelemetry::setValues(float *iin, float *vout, float *vin, float *pin, float *temp1)
{
    doubleSpinBox_IIN->setValue(static_cast<double>(*iin));
    doubleSpinBox_VOUT->setValue(static_cast<double>(*vout));
    doubleSpinBox_VIN->setValue(static_cast<double>(*vin));
    doubleSpinBox_PIN->setValue(static_cast<double>(*pin));
    doubleSpinBox_TEMP_1->setValue(static_cast<double>(*temp1));
}

void groupBoxTelemetry::set_IO_mode()
{
    const int checked = checkBox_IIN->isChecked() + checkBox_VOUT->isChecked() + checkBox_VIN->isChecked()
                        + checkBox_PIN->isChecked() + checkBox_TEMP_1->isChecked();
    QString suffix;
    if (checked == 0)
        suffix = QStringLiteral(" (IO Mode: disabled)");
    else if (checked == 5)
        suffix = QStringLiteral(" (IO Mode: BLOCK_READ -- time aligned)");
    else
        suffix = QStringLiteral(" (IO Mode: discrete -- not time aligned)");
    setTitle(QStringLiteral("Immediate") + suffix);
}

void groupBoxTelemetry::groupBoxToggle(bool on)
{
    QCheckBox *checks[] = {checkBox_IIN, checkBox_VOUT, checkBox_VIN, checkBox_PIN, checkBox_TEMP_1};
    if (!on) {
        for (int i = 0; i < 5; ++i)
            savedCheckStates[i] = checks[i]->isChecked();
        for (QCheckBox *check : checks)
            check->setChecked(false);
    } else {
        for (int i = 0; i < 5; ++i)
            checks[i]->setChecked(savedCheckStates[i]);
    }
    set_IO_mode();
}
