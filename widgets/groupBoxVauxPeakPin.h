// Box for the auxiliary voltage VAUX and the peak input power, each read on its own.
#pragma once

#include <QtWidgets/QGroupBox>

#include "groupBoxVauxPeakPin_form.h"

class groupBoxVauxPeakPin : public QGroupBox, public Ui_groupBoxVauxPeakPin
{
    Q_OBJECT

public:
    explicit groupBoxVauxPeakPin(QWidget *parent = nullptr);

    // Check states saved when the box is switched off, restored when it is switched on.
    bool savedCheckStates[2];

public slots:
    void set_IO_mode();
    void groupBoxToggle(bool on);
};
