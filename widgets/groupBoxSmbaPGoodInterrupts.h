// Lamp box for the levels of the SMBus alert line (/SMBA) and the power-good line (PGOOD).
#pragma once

#include <QtWidgets/QGroupBox>

#include "groupBoxSmbaPGoodInterrupts_form.h"

class groupBoxSmbaPGoodInterrupts : public QGroupBox, public Ui_groupBoxSmbaPGoodInterrupts
{
    Q_OBJECT

public:
    explicit groupBoxSmbaPGoodInterrupts(QWidget *parent = nullptr);

    // Non-zero means the line is high (green), zero that it is low (red).
    void setInterruptStatus(int smba, int pgood);
};
