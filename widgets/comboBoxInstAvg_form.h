// Form of the comboBoxInstAvg combo box: fills the box itself with its fixed choices.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtCore/QStringList>
#include <QtWidgets/QComboBox>

class Ui_comboBoxInstAvg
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
            << QCoreApplication::translate("comboBoxInstAvg", "Instantaneous", nullptr)
            << QCoreApplication::translate("comboBoxInstAvg", "Averaged", nullptr));
    }
};
