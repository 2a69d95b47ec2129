// Choice between an instantaneous and an averaged measurement.
// The choice is read and set by index; the entries carry no item data.
#pragma once

#include <QtWidgets/QComboBox>

#include "comboBoxInstAvg_form.h"

class comboBoxInstAvg : public QComboBox, public Ui_comboBoxInstAvg
{
public:
    explicit comboBoxInstAvg(QWidget *parent = nullptr);
};
