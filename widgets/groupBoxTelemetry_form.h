// Form of the immediate-telemetry box: a check box over a read-out for IIN, VOUT, VIN, PIN, TEMP_1.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtGui/QFont>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>

#include "telemetryReadOut.h"

// Builds the widgets of the immediate-telemetry box and keeps plain pointers to them for the class
// that inherits it. The pointers are unset until setupUi has run, and the Qt parent owns the
// widgets, so nothing here deletes them. Meant to run once per box, as a widget takes only one
// layout.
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
        // A name given by the creator before this call is kept.
        if (groupBoxTelemetry->objectName().isEmpty())
            groupBoxTelemetry->setObjectName(QString::fromUtf8("groupBox_Telemetry"));
        gridLayout = new QGridLayout(groupBoxTelemetry);
        gridLayout->setObjectName(QString::fromUtf8("gridLayout"));

        checkBox_IIN = telemetryReadOut::makeCheckBox(groupBoxTelemetry, "checkBox_IIN");
        checkBox_VOUT = telemetryReadOut::makeCheckBox(groupBoxTelemetry, "checkBox_VOUT");
        checkBox_VIN = telemetryReadOut::makeCheckBox(groupBoxTelemetry, "checkBox_VIN");
        checkBox_PIN = telemetryReadOut::makeCheckBox(groupBoxTelemetry, "checkBox_PIN");
        checkBox_TEMP_1 = telemetryReadOut::makeCheckBox(groupBoxTelemetry, "checkBox_TEMP_1");
        QFont font;
        font.setPointSize(8);
        checkBox_TEMP_1->setFont(font);

        // Has to precede placeColumns, which is given the read-out pointers by value.
        telemetryReadOut::makeImmediateReadOuts(*this, groupBoxTelemetry);

        // The two lists pair up by position: the third check box, VIN, goes with the third
        // read-out, VIN. Change both together.
        telemetryReadOut::placeColumns(gridLayout,
                                       {checkBox_IIN, checkBox_VOUT, checkBox_VIN, checkBox_PIN, checkBox_TEMP_1},
                                       {doubleSpinBox_IIN, doubleSpinBox_VOUT, doubleSpinBox_VIN,
                                        doubleSpinBox_PIN, doubleSpinBox_TEMP_1});

        retranslateUi(groupBoxTelemetry);
        // Qt matches slots to children by object name, so this comes after the widgets have been
        // created and named.
        QMetaObject::connectSlotsByName(groupBoxTelemetry);
    }

    // Sets texts only, so it can run again after a language change without rebuilding the form.
    void retranslateUi(QGroupBox *)
    {
        checkBox_IIN->setText(QCoreApplication::translate("groupBoxTelemetry", "IIN (A)", nullptr));
        checkBox_VOUT->setText(QCoreApplication::translate("groupBoxTelemetry", "VOUT (V)", nullptr));
        checkBox_VIN->setText(QCoreApplication::translate("groupBoxTelemetry", "VIN (V)", nullptr));
        checkBox_PIN->setText(QCoreApplication::translate("groupBoxTelemetry", "PIN (W)", nullptr));
        // The two octal escapes are the UTF-8 bytes of the degree sign. An octal escape ends after
        // three digits, so the C that follows stays a letter.
        checkBox_TEMP_1->setText(QCoreApplication::translate("groupBoxTelemetry", "TEMP_1 (\302\260C)", nullptr));
    }
};
