// Form of the comboBoxDisableEnable combo box: fills the box itself with its fixed choices.
#pragma once

#include <QtCore/QMetaObject>
#include <QtGui/QFont>

#include "comboBoxForm.h"

class Ui_comboBoxDisableEnable
{
public:
    void setupUi(QComboBox *comboBox)
    {
        if (comboBox->objectName().isEmpty())
            comboBox->setObjectName(QString::fromUtf8("comboBox_sleepMode_RegE3hConversionMode"));
        QFont font;
        font.setBold(false);
        font.setWeight(QFont::Normal);
        comboBox->setFont(font);

        retranslateUi(comboBox);
        QMetaObject::connectSlotsByName(comboBox);
    }

    void retranslateUi(QComboBox *comboBox)
    {
        comboBoxForm::fillChoices(comboBox, "comboBoxDisableEnable", {"Disable", "Enable"});
    }
};
