// Which of a fault's actions are masked: the SMBus alert, the gate shut-off, both or neither.
// The choice is read and set by index; the entries carry no item data.
#pragma once

#include <QtWidgets/QComboBox>

#include "comboBoxAlertGateMask_form.h"

class comboBoxAlertGateMask : public QComboBox, public Ui_comboBoxAlertGateMask
{
    Q_OBJECT

public:
    explicit comboBoxAlertGateMask(QWidget *parent = nullptr);
};
