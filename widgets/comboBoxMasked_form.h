// Form of the comboBoxMasked combo box: fills the box itself with its fixed choices.
#pragma once

#include "comboBoxForm.h"

class Ui_comboBoxMasked
{
public:
    void setupUi(QComboBox *comboBox)
    {
        comboBoxForm::setUp(*this, comboBox, "comboBox");
    }

    void retranslateUi(QComboBox *comboBox)
    {
        comboBoxForm::fillChoices(comboBox, "comboBoxMasked", {"Not Masked", "Masked"});
    }
};
