// Form of the comboBoxInstAvg combo box: fills the box itself with its fixed choices.
#pragma once

#include "comboBoxForm.h"

class Ui_comboBoxInstAvg
{
public:
    void setupUi(QComboBox *comboBox)
    {
        comboBoxForm::setUp(*this, comboBox, "comboBox");
    }

    void retranslateUi(QComboBox *comboBox)
    {
        comboBoxForm::fillChoices(comboBox, "comboBoxInstAvg", {"Instantaneous", "Averaged"});
    }
};
