// Form of the auxiliary-voltage and peak-input-power box.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>

#include "telemetryReadOut.h"

// Builds two check boxes with a read-out under each and leaves pointers to them for the inheriting
// class, which may use them only after setupUi. The group box passed in becomes the Qt parent and
// so deletes the check boxes and the layout with itself.
class Ui_groupBoxVauxPeakPin
{
public:
    QGridLayout *gridLayout;
    QCheckBox *checkBox_VAUX;
    QCheckBox *checkBox_PEAK_PIN;
    QDoubleSpinBox *doubleSpinBox_VAUX;
    QDoubleSpinBox *doubleSpinBox_PEAK_PIN;

    void setupUi(QGroupBox *groupBoxVauxPeakPin)
    {
        // Applies only when the creator has given no name of its own.
        if (groupBoxVauxPeakPin->objectName().isEmpty())
            groupBoxVauxPeakPin->setObjectName(QString::fromUtf8("groupBox_registerPage_immediateTelemetry_2"));
        gridLayout = new QGridLayout(groupBoxVauxPeakPin);
        gridLayout->setObjectName(QString::fromUtf8("gridLayout"));

        checkBox_VAUX = new QCheckBox(groupBoxVauxPeakPin);
        checkBox_VAUX->setObjectName(QString::fromUtf8("checkBox_VAUX"));
        // Checked from the start, in agreement with the initial saved states in
        // groupBoxVauxPeakPin.
        checkBox_VAUX->setChecked(true);
        checkBox_PEAK_PIN = new QCheckBox(groupBoxVauxPeakPin);
        checkBox_PEAK_PIN->setObjectName(QString::fromUtf8("checkBox_PEAK_PIN"));
        checkBox_PEAK_PIN->setChecked(true);

        doubleSpinBox_VAUX = telemetryReadOut::makeUnread(groupBoxVauxPeakPin, "doubleSpinBox_VAUX", 3, -999.999, 999.999);
        doubleSpinBox_PEAK_PIN = telemetryReadOut::makeUnread(groupBoxVauxPeakPin, "doubleSpinBox_PEAK_PIN", 3, -10000, 10000);

        // The column ties a check box to its read-out: column 0 is VAUX, column 1 is PEAK_PIN,
        // with the check boxes in row 0 and the read-outs in row 1.
        gridLayout->addWidget(checkBox_VAUX, 0, 0, 1, 1);
        gridLayout->addWidget(checkBox_PEAK_PIN, 0, 1, 1, 1);
        gridLayout->addWidget(doubleSpinBox_VAUX, 1, 0, 1, 1);
        gridLayout->addWidget(doubleSpinBox_PEAK_PIN, 1, 1, 1, 1);

        retranslateUi(groupBoxVauxPeakPin);
        // Matching is by object name, so the children must be named by now.
        QMetaObject::connectSlotsByName(groupBoxVauxPeakPin);
    }

    void retranslateUi(QGroupBox *)
    {
        checkBox_VAUX->setText(QCoreApplication::translate("groupBoxVauxPeakPin", "VAUX (V)", nullptr));
        checkBox_PEAK_PIN->setText(QCoreApplication::translate("groupBoxVauxPeakPin", "PEAK PIN (W)", nullptr));
    }
};
