// Form of the one-byte status-register box: eight captions over eight 0/1 indicators, b7 left.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtWidgets/QGroupBox>

#include "statusBitCells.h"

// Lays out one row of bit cells by passing itself and its grid to a helper that the two-byte form
// also uses for its low half. Both forms therefore declare the same b7 to b0 member names, and a
// rename has to be made in both. Captions are not set here; they arrive later through setBitTexts.
class Ui_groupBoxStatus1Byte
{
public:
    QGridLayout *gridLayout;
    QLabel *label_b7;
    QLabel *label_b6;
    QLabel *label_b5;
    QLabel *label_b4;
    QLabel *label_b3;
    QLabel *label_b2;
    QLabel *label_b1;
    QLabel *label_b0;
    QSpinBox *spinBox_b7;
    QSpinBox *spinBox_b6;
    QSpinBox *spinBox_b5;
    QSpinBox *spinBox_b4;
    QSpinBox *spinBox_b3;
    QSpinBox *spinBox_b2;
    QSpinBox *spinBox_b1;
    QSpinBox *spinBox_b0;

    void setupUi(QGroupBox *groupBoxStatus1Byte)
    {
        if (groupBoxStatus1Byte->objectName().isEmpty())
            groupBoxStatus1Byte->setObjectName(QString::fromUtf8("groupBox_status1Byte"));
        gridLayout = new QGridLayout(groupBoxStatus1Byte);
        gridLayout->setObjectName(QString::fromUtf8("gridLayout"));

        // The cell pointers are unset before this call, and bitsOf in the box's code reads them
        // all.
        statusBitCells::fillLowByteGrid(*this, gridLayout, groupBoxStatus1Byte);

        retranslateUi(groupBoxStatus1Byte);
        QMetaObject::connectSlotsByName(groupBoxStatus1Byte);
    }

    void retranslateUi(QGroupBox *groupBoxStatus1Byte)
    {
        // A placeholder until the owner names the register; calling retranslateUi again puts it
        // back over that name.
        groupBoxStatus1Byte->setTitle(QCoreApplication::translate("groupBoxStatus1Byte", "Uninitialized", nullptr));
    }
};
