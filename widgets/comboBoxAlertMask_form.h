// Form of the comboBoxAlertMask combo box: fills the box itself with its fixed choices.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtCore/QStringList>
#include <QtWidgets/QComboBox>

class Ui_comboBoxAlertMask
{
public:
    void setupUi(QComboBox *comboBox)
    {
        if (comboBox->objectName().isEmpty())
            comboBox->setObjectName(QString::fromUtf8("comboBox"));

        retranslateUi(comboBox);
        QMetaObject::connectSlotsByName(comboBox);
    }

    void retranslateUi(QComboBox *comboBox)
    {
        comboBox->clear();
        comboBox->insertItems(0, QStringList()
            << QCoreApplication::translate("comboBoxAlertMask", "No Masking", nullptr)
            << QCoreApplication::translate("comboBoxAlertMask", "Alert Mask", nullptr));
    }
};
