// Form of the comboBoxAlertMask combo box: fills the box itself with its fixed choices.
#pragma once

#include "comboBoxForm.h"

class Ui_comboBoxAlertMask
{
public:
    void setupUi(QComboBox *comboBox)
    {
        comboBoxForm::setUp(*this, comboBox, "comboBox");
    }

    void retranslateUi(QComboBox *comboBox)
    {
        comboBoxForm::fillChoices(comboBox, "comboBoxAlertMask", {"No Masking", "Alert Mask"});
    }
};
