// Whether the SMBus alert of a fault is masked.
// The choice is read and set by index; the entries carry no item data.
#pragma once

#include <QtWidgets/QComboBox>

#include "comboBoxAlertMask_form.h"

class comboBoxAlertMask : public QComboBox, public Ui_comboBoxAlertMask
{
public:
    explicit comboBoxAlertMask(QWidget *parent = nullptr);
};
