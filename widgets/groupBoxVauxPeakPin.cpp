/*
 * Lets the user choose between VAUX and peak input power and shows the choice in the title: one or
 * both checked gives discrete, none gives disabled.
 */
#include "groupBoxVauxPeakPin.h"

#include "telemetryChecks.h"

groupBoxVauxPeakPin::groupBoxVauxPeakPin(QWidget *parent)
    : QGroupBox(parent), savedCheckStates{true, true}
{
    setupUi(this);
    telemetryChecks::wire(this, {checkBox_VAUX, checkBox_PEAK_PIN}, {doubleSpinBox_VAUX, doubleSpinBox_PEAK_PIN});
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
    // The saved states use the order of this list: index 0 is VAUX, index 1 is PEAK_PIN. The title
    // is set afterwards because it reads the new check states.
    telemetryChecks::switchAll(on, {checkBox_VAUX, checkBox_PEAK_PIN}, savedCheckStates);
    set_IO_mode();
}
