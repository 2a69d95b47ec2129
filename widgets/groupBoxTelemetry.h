// Immediate-telemetry box: IIN, VOUT, VIN, PIN and TEMP_1, each with a check box saying
// whether the page reads it; the title shows the resulting IO mode.
#pragma once

#include <QtWidgets/QGroupBox>

#include "groupBoxTelemetry_form.h"

class groupBoxTelemetry : public QGroupBox, public Ui_groupBoxTelemetry
{
    Q_OBJECT

public:
    explicit groupBoxTelemetry(QWidget *parent = nullptr);

    // All five checked: the page reads them with one time-aligned block read.
    bool allChecked();
    void setValues(float *iin, float *vout, float *vin, float *pin, float *temp1);

    // Check states saved when the box is switched off, restored when it is switched on.
    bool savedCheckStates[5];

public slots:
    void set_IO_mode();
    void groupBoxToggle(bool on);
};
