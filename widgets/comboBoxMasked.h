// Whether a fault, warning or GPIO source is masked.
// The choice is read and set by index; the entries carry no item data.
#pragma once

#include <QtWidgets/QComboBox>

#include "comboBoxMasked_form.h"

class comboBoxMasked : public QComboBox, public Ui_comboBoxMasked
{
public:
    explicit comboBoxMasked(QWidget *parent = nullptr);
};
