// Form of the comboBoxAlertGateMask combo box: fills the box itself with its fixed choices.
#pragma once

#include "comboBoxForm.h"

class Ui_comboBoxAlertGateMask
{
public:
    void setupUi(QComboBox *comboBox)
    {
        comboBoxForm::setUp(*this, comboBox, "comboBox");
    }

    void retranslateUi(QComboBox *comboBox)
    {
        comboBoxForm::fillChoices(comboBox, "comboBoxAlertGateMask",
                                  {"No Masking", "Alert Mask", "Gate Mask", "Alert and Gate"});
    }
};
