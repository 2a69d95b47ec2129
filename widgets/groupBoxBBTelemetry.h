// Box for the readings of the chip's black-box record: IIN, VOUT, VIN, PIN and TEMP_1.
#pragma once

#include <QtCore/QString>
#include <QtWidgets/QGroupBox>

#include "groupBoxBBTelemetry_form.h"

class groupBoxBBTelemetry : public QGroupBox, public Ui_groupBoxBBTelemetry
{
    Q_OBJECT

public:
    explicit groupBoxBBTelemetry(QWidget *parent = nullptr);

    void setValues(float *iin, float *vout, float *vin, float *pin, float *temp1);

    // Title shown while switched on; captured from the title at the first switch-off.
    QString enabledTitle;

public slots:
    void updateTitle(bool on);
};
