// Form of the comboBoxDisableEnable combo box: fills the box itself with its fixed choices.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtCore/QStringList>
#include <QtGui/QFont>
#include <QtWidgets/QComboBox>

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
        comboBox->clear();
        comboBox->insertItems(0, QStringList()
            << QCoreApplication::translate("comboBoxDisableEnable", "Disable", nullptr)
            << QCoreApplication::translate("comboBoxDisableEnable", "Enable", nullptr));
    }
};
