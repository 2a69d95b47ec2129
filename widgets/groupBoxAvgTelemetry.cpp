/*
 * Connects the averaged read-outs with their check boxes and keeps the IO mode in the title.
 * Switching the box on or off goes through the saved check states first, and the title is then
 * rebuilt from the checks.
 */
#include "groupBoxAvgTelemetry.h"

#include "telemetryChecks.h"

namespace {

// Same order as the spin boxes handed to wire(), so each check stands beside its own reading.
QList<QCheckBox *> checksOf(Ui_groupBoxAvgTelemetry &form)
{
    return {form.checkBox_AVG_IIN, form.checkBox_AVG_VOUT, form.checkBox_AVG_VIN, form.checkBox_AVG_PIN};
}

} // namespace

groupBoxAvgTelemetry::groupBoxAvgTelemetry(QWidget *parent)
    : QGroupBox(parent), savedCheckStates{true, true, true, true}
{
    // Has to come first: checksOf() reads the pointers that the form sets here.
    setupUi(this);
    telemetryChecks::wire(this, checksOf(*this),
                          {doubleSpinBox_AVG_IIN, doubleSpinBox_AVG_VOUT, doubleSpinBox_AVG_VIN,
                           doubleSpinBox_AVG_PIN});
    connect(this, &QGroupBox::toggled, this, &groupBoxAvgTelemetry::groupBoxToggle);
}

bool groupBoxAvgTelemetry::allChecked()
{
    // The 4 is the length of the checksOf() list and has to change with it.
    return telemetryChecks::countChecked(checksOf(*this)) == 4;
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
    setTitle(telemetryChecks::ioModeTitle(QStringLiteral("Averaged"), checksOf(*this),
                                          QStringLiteral(" (IO Mode: AVG_BLOCK_READ -- time aligned)")));
}

void groupBoxAvgTelemetry::groupBoxToggle(bool on)
{
    telemetryChecks::switchAll(on, checksOf(*this), savedCheckStates);
    set_IO_mode();
}
