// Form of the immediate-telemetry box: a check box over a read-out for IIN, VOUT, VIN, PIN, TEMP_1.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtGui/QFont>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>

#include "telemetryReadOut.h"

class Ui_groupBoxTelemetry
{
public:
    QGridLayout *gridLayout;
    QCheckBox *checkBox_IIN;
    QCheckBox *checkBox_VOUT;
    QCheckBox *checkBox_VIN;
    QCheckBox *checkBox_PIN;
    QCheckBox *checkBox_TEMP_1;
    QDoubleSpinBox *doubleSpinBox_IIN;
    QDoubleSpinBox *doubleSpinBox_VOUT;
    QDoubleSpinBox *doubleSpinBox_VIN;
    QDoubleSpinBox *doubleSpinBox_PIN;
    QDoubleSpinBox *doubleSpinBox_TEMP_1;

    void setupUi(QGroupBox *groupBoxTelemetry)
    {
        if (groupBoxTelemetry->objectName().isEmpty())
            groupBoxTelemetry->setObjectName(QString::fromUtf8("groupBox_Telemetry"));
        gridLayout = new QGridLayout(groupBoxTelemetry);
        gridLayout->setObjectName(QString::fromUtf8("gridLayout"));

        checkBox_IIN = makeCheckBox(groupBoxTelemetry, "checkBox_IIN");
        checkBox_VOUT = makeCheckBox(groupBoxTelemetry, "checkBox_VOUT");
        checkBox_VIN = makeCheckBox(groupBoxTelemetry, "checkBox_VIN");
        checkBox_PIN = makeCheckBox(groupBoxTelemetry, "checkBox_PIN");
        checkBox_TEMP_1 = makeCheckBox(groupBoxTelemetry, "checkBox_TEMP_1");
        QFont font;
        font.setPointSize(8);
        checkBox_TEMP_1->setFont(font);

        doubleSpinBox_IIN = telemetryReadOut::make(groupBoxTelemetry, "doubleSpinBox_IIN", 3, -999.999, 999.999);
        doubleSpinBox_VOUT = telemetryReadOut::make(groupBoxTelemetry, "doubleSpinBox_VOUT", 3, -999.999, 999.999);
        doubleSpinBox_VIN = telemetryReadOut::make(groupBoxTelemetry, "doubleSpinBox_VIN", 3, -999.999, 999.999);
        doubleSpinBox_PIN = telemetryReadOut::make(groupBoxTelemetry, "doubleSpinBox_PIN", 3, -10000, 10000);
        doubleSpinBox_TEMP_1 = telemetryReadOut::make(groupBoxTelemetry, "doubleSpinBox_TEMP_1", 1, -999.9, 999.9);

        QCheckBox *checks[] = {checkBox_IIN, checkBox_VOUT, checkBox_VIN, checkBox_PIN, checkBox_TEMP_1};
        QDoubleSpinBox *readOuts[] = {doubleSpinBox_IIN, doubleSpinBox_VOUT, doubleSpinBox_VIN,
                                      doubleSpinBox_PIN, doubleSpinBox_TEMP_1};
        for (int column = 0; column < 5; ++column) {
            gridLayout->addWidget(checks[column], 0, column, 1, 1);
            gridLayout->addWidget(readOuts[column], 1, column, 1, 1);
        }

        retranslateUi(groupBoxTelemetry);
        QMetaObject::connectSlotsByName(groupBoxTelemetry);
    }

    void retranslateUi(QGroupBox *)
    {
        checkBox_IIN->setText(QCoreApplication::translate("groupBoxTelemetry", "IIN (A)", nullptr));
        checkBox_VOUT->setText(QCoreApplication::translate("groupBoxTelemetry", "VOUT (V)", nullptr));
        checkBox_VIN->setText(QCoreApplication::translate("groupBoxTelemetry", "VIN (V)", nullptr));
        checkBox_PIN->setText(QCoreApplication::translate("groupBoxTelemetry", "PIN (W)", nullptr));
        checkBox_TEMP_1->setText(QCoreApplication::translate("groupBoxTelemetry", "TEMP_1 (\302\260C)", nullptr));
    }

private:
    static QCheckBox *makeCheckBox(QWidget *parent, const char *name)
    {
        QCheckBox *checkBox = new QCheckBox(parent);
        checkBox->setObjectName(QString::fromUtf8(name));
        checkBox->setChecked(true);
        return checkBox;
    }
};
