/*
 * Ties five check boxes to their read-outs and keeps the box's title in step with the selection.
 * One fixed order, IIN, VOUT, VIN, PIN, TEMP_1, links the check boxes, the read-outs and the saved
 * states by index.
 */
#include "groupBoxTelemetry.h"

#include "telemetryChecks.h"

namespace {

QList<QCheckBox *> checksOf(Ui_groupBoxTelemetry &form)
{
    return {form.checkBox_IIN, form.checkBox_VOUT, form.checkBox_VIN, form.checkBox_PIN, form.checkBox_TEMP_1};
}

} // namespace

groupBoxTelemetry::groupBoxTelemetry(QWidget *parent)
    : QGroupBox(parent), savedCheckStates{true, true, true, true, true}
{
    // Must come first: the widget pointers used below have no value until the form is built.
    setupUi(this);
    telemetryChecks::wire(this, checksOf(*this),
                          {doubleSpinBox_IIN, doubleSpinBox_VOUT, doubleSpinBox_VIN, doubleSpinBox_PIN,
                           doubleSpinBox_TEMP_1});
    connect(this, &QGroupBox::toggled, this, &groupBoxTelemetry::groupBoxToggle);
}

bool groupBoxTelemetry::allChecked()
{
    // The 5 is the length of the list from checksOf and must change with it.
    return telemetryChecks::countChecked(checksOf(*this)) == 5;
}

void groupBoxTelemetry::setValues(float *iin, float *vout, float *vin, float *pin, float *temp1)
{
    telemetryReadOut::showImmediateValues(*this, iin, vout, vin, pin, temp1);
}

void groupBoxTelemetry::set_IO_mode()
{
    setTitle(telemetryChecks::ioModeTitle(QStringLiteral("Immediate"), checksOf(*this),
                                          QStringLiteral(" (IO Mode: BLOCK_READ -- time aligned)")));
}

void groupBoxTelemetry::groupBoxToggle(bool on)
{
    // Switch the check boxes before the title is set, since the title is worked out from their
    // states.
    telemetryChecks::switchAll(on, checksOf(*this), savedCheckStates);
    set_IO_mode();
}
