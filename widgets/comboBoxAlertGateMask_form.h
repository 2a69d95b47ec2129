// Form of the comboBoxAlertGateMask combo box: fills the box itself with its fixed choices.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtCore/QStringList>
#include <QtWidgets/QComboBox>

class Ui_comboBoxAlertGateMask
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
            << QCoreApplication::translate("comboBoxAlertGateMask", "No Masking", nullptr)
            << QCoreApplication::translate("comboBoxAlertGateMask", "Alert Mask", nullptr)
            << QCoreApplication::translate("comboBoxAlertGateMask", "Gate Mask", nullptr)
            << QCoreApplication::translate("comboBoxAlertGateMask", "Alert and Gate", nullptr));
    }
};
