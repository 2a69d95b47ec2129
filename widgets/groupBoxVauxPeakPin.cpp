#include "groupBoxVauxPeakPin.h"

groupBoxVauxPeakPin::groupBoxVauxPeakPin(QWidget *parent)
    : QGroupBox(parent), savedCheckStates{true, true}
{
    setupUi(this);
    // Only a user's click greys the read-out; state changes made by code leave it alone.
    connect(checkBox_VAUX, &QCheckBox::clicked, doubleSpinBox_VAUX, &QWidget::setEnabled);
    connect(checkBox_PEAK_PIN, &QCheckBox::clicked, doubleSpinBox_PEAK_PIN, &QWidget::setEnabled);
    connect(checkBox_VAUX, &QCheckBox::stateChanged, this, &groupBoxVauxPeakPin::set_IO_mode);
    connect(checkBox_PEAK_PIN, &QCheckBox::stateChanged, this, &groupBoxVauxPeakPin::set_IO_mode);
    connect(this, &QGroupBox::toggled, this, &groupBoxVauxPeakPin::groupBoxToggle);
}

void groupBoxVauxPeakPin::set_IO_mode()
{
    // There is no block read for these two: any selection is read discretely.
    if (!checkBox_VAUX->isChecked() && !checkBox_PEAK_PIN->isChecked())
        setTitle(QStringLiteral("Immediate") + QStringLiteral(" (IO Mode: disabled)"));
    else
        setTitle(QStringLiteral("Immediate") + QStringLiteral(" (IO Mode: discrete)"));
}

void groupBoxVauxPeakPin::groupBoxToggle(bool on)
{
    if (!on) {
        savedCheckStates[0] = checkBox_VAUX->isChecked();
        savedCheckStates[1] = checkBox_PEAK_PIN->isChecked();
        checkBox_VAUX->setChecked(false);
        checkBox_PEAK_PIN->setChecked(false);
    } else {
        checkBox_VAUX->setChecked(savedCheckStates[0]);
        checkBox_PEAK_PIN->setChecked(savedCheckStates[1]);
    }
    set_IO_mode();
}
