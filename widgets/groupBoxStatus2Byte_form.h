// Form of the two-byte status-register box: an MSB box (b15..b8) beside an LSB box (b7..b0).
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtWidgets/QGroupBox>

#include "statusBitCells.h"

// Arranges sixteen bit cells as two titled boxes side by side, each with its own grid, inside one
// outer grid. The high half is filled from explicit arrays of member addresses, while the low half
// goes through the helper shared with the one-byte form. setupUi must finish before the cells are
// used, and the Qt parent chain then owns every widget it made.
class Ui_groupBoxStatus2Byte
{
public:
    QGridLayout *gridLayout_all;
    QGroupBox *groupBox_msb;
    QGridLayout *gridLayout_msb;
    QLabel *label_b15;
    QLabel *label_b14;
    QLabel *label_b13;
    QLabel *label_b12;
    QLabel *label_b11;
    QLabel *label_b10;
    QLabel *label_b9;
    QLabel *label_b8;
    QSpinBox *spinBox_b15;
    QSpinBox *spinBox_b14;
    QSpinBox *spinBox_b13;
    QSpinBox *spinBox_b12;
    QSpinBox *spinBox_b11;
    QSpinBox *spinBox_b10;
    QSpinBox *spinBox_b9;
    QSpinBox *spinBox_b8;
    QGroupBox *groupBox_lsb;
    QGridLayout *gridLayout_lsb;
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

    void setupUi(QGroupBox *groupBoxStatus2Byte)
    {
        // Leaves a name the caller has already set and names only an unnamed box.
        if (groupBoxStatus2Byte->objectName().isEmpty())
            groupBoxStatus2Byte->setObjectName(QString::fromUtf8("groupBox_status2Byte"));
        gridLayout_all = new QGridLayout(groupBoxStatus2Byte);
        gridLayout_all->setObjectName(QString::fromUtf8("gridLayout_all"));

        groupBox_msb = new QGroupBox(groupBoxStatus2Byte);
        groupBox_msb->setObjectName(QString::fromUtf8("groupBox_msb"));
        // The grid's parent is the nested box, not the outer one, so the high cells are laid out
        // inside the MSB frame.
        gridLayout_msb = new QGridLayout(groupBox_msb);
        gridLayout_msb->setObjectName(QString::fromUtf8("gridLayout_msb"));
        // These are addresses of the member pointers, not the pointers themselves, which are still
        // unset; the helper can thus store each new widget straight into its member.
        QLabel **msbCaptions[8] = {&label_b15, &label_b14, &label_b13, &label_b12,
                                   &label_b11, &label_b10, &label_b9, &label_b8};
        QSpinBox **msbIndicators[8] = {&spinBox_b15, &spinBox_b14, &spinBox_b13, &spinBox_b12,
                                       &spinBox_b11, &spinBox_b10, &spinBox_b9, &spinBox_b8};
        // 15 is the bit number of the first array entry, and the entries count down from it to b8.
        // The number and the order of both arrays have to change together.
        statusBitCells::fillByteGrid(gridLayout_msb, groupBox_msb, 15, msbCaptions, msbIndicators);
        gridLayout_all->addWidget(groupBox_msb, 0, 0, 1, 1);

        groupBox_lsb = new QGroupBox(groupBoxStatus2Byte);
        groupBox_lsb->setObjectName(QString::fromUtf8("groupBox_lsb"));
        gridLayout_lsb = new QGridLayout(groupBox_lsb);
        gridLayout_lsb->setObjectName(QString::fromUtf8("gridLayout_lsb"));
        // The low half needs no arrays: the form itself is passed, with the same b7 to b0 members
        // as the one-byte form.
        statusBitCells::fillLowByteGrid(*this, gridLayout_lsb, groupBox_lsb);
        // Column 1 puts this half to the right of the MSB box, so the bits read from b15 to b0
        // across the whole register.
        gridLayout_all->addWidget(groupBox_lsb, 0, 1, 1, 1);

        // Comes after both nested boxes are made, because it sets their titles as well as the
        // outer one.
        retranslateUi(groupBoxStatus2Byte);
        QMetaObject::connectSlotsByName(groupBoxStatus2Byte);
    }

    void retranslateUi(QGroupBox *groupBoxStatus2Byte)
    {
        // Running this again restores the placeholder, so an owner that has set a register title
        // must set it once more afterwards.
        groupBoxStatus2Byte->setTitle(QCoreApplication::translate("groupBoxStatus2Byte", "Uninitialized", nullptr));
        groupBox_msb->setTitle(QCoreApplication::translate("groupBoxStatus2Byte", "MSB (msb - lsb)", nullptr));
        groupBox_lsb->setTitle(QCoreApplication::translate("groupBoxStatus2Byte", "LSB (msb - lsb)", nullptr));
    }
};
