// Two-way switch of one conversion-mode bit: "Disable" or "Enable".
// The choice is read and set by index; the entries carry no item data.
#pragma once

#include <QtWidgets/QComboBox>

#include "comboBoxDisableEnable_form.h"

class comboBoxDisableEnable : public QComboBox, public Ui_comboBoxDisableEnable
{
public:
    explicit comboBoxDisableEnable(QWidget *parent = nullptr);
};
