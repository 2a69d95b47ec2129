// Averaged-telemetry box: IIN, VOUT, VIN and PIN averaged by the chip, with the number of
// samples it averages over; the title shows the resulting IO mode.
#pragma once

#include <QtWidgets/QGroupBox>

#include "groupBoxAvgTelemetry_form.h"

class groupBoxAvgTelemetry : public QGroupBox, public Ui_groupBoxAvgTelemetry
{
    Q_OBJECT

public:
    explicit groupBoxAvgTelemetry(QWidget *parent = nullptr);

    // All four checked: the page reads them with one time-aligned block read.
    bool allChecked();
    void setValues(float *iin, float *vout, float *vin, float *pin);

    // Check states saved when the box is switched off, restored when it is switched on.
    bool savedCheckStates[4];

public slots:
    void set_IO_mode();
    void groupBoxToggle(bool on);
};
