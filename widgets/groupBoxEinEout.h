// Input-energy box: how often the page samples READ_EIN, and the average power from it.
#pragma once

#include <QtCore/QString>
#include <QtWidgets/QGroupBox>

#include "groupBoxEinEout_form.h"

class groupBoxEinEout : public QGroupBox, public Ui_groupBoxEinEout
{
    Q_OBJECT

public:
    explicit groupBoxEinEout(QWidget *parent = nullptr);

    void setValue(float *sampleInterval);

    // Title shown while switched on; captured from the title at the first toggle.
    QString enabledTitle;

public slots:
    void groupBoxToggle(bool on);
};
