// Form of the black-box telemetry box: captions over the read-outs of a black-box record.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>

#include "telemetryReadOut.h"

// Keeps the captions and read-outs of one record. The helpers in telemetryReadOut take the form
// itself as an argument, so renaming a spin box here has to be checked against them.
class Ui_groupBoxBBTelemetry
{
public:
    QGridLayout *gridLayout;
    QLabel *label_status_IIN;
    QLabel *label_status_VOUT;
    QLabel *label_status_VIN;
    QLabel *label_status_PIN;
    QLabel *label_status_TEMP;
    QDoubleSpinBox *doubleSpinBox_IIN;
    QDoubleSpinBox *doubleSpinBox_VOUT;
    QDoubleSpinBox *doubleSpinBox_VIN;
    QDoubleSpinBox *doubleSpinBox_PIN;
    QDoubleSpinBox *doubleSpinBox_TEMP_1;

    // Captions and read-outs have to exist before placeColumns() takes their pointers, and the
    // texts come last because retranslateUi() writes through the caption pointers.
    void setupUi(QGroupBox *groupBoxBBTelemetry)
    {
        if (groupBoxBBTelemetry->objectName().isEmpty())
            groupBoxBBTelemetry->setObjectName(QString::fromUtf8("groupBox_immediateBlackBox"));
        gridLayout = new QGridLayout(groupBoxBBTelemetry);
        gridLayout->setObjectName(QString::fromUtf8("gridLayout"));

        label_status_IIN = makeCaption(groupBoxBBTelemetry, "label_status_IIN");
        label_status_VOUT = makeCaption(groupBoxBBTelemetry, "label_status_VOUT");
        label_status_VIN = makeCaption(groupBoxBBTelemetry, "label_status_VIN");
        label_status_PIN = makeCaption(groupBoxBBTelemetry, "label_status_PIN");
        label_status_TEMP = makeCaption(groupBoxBBTelemetry, "label_status_TEMP");

        // Supplies all five spin boxes; nothing else in this form sets their pointers, so it has
        // to stay ahead of placeColumns().
        telemetryReadOut::makeImmediateReadOuts(*this, groupBoxBBTelemetry);

        // Position pairs a caption with its read-out: the fifth entries, label_status_TEMP and
        // doubleSpinBox_TEMP_1, belong together.
        telemetryReadOut::placeColumns(gridLayout,
                                       {label_status_IIN, label_status_VOUT, label_status_VIN, label_status_PIN,
                                        label_status_TEMP},
                                       {doubleSpinBox_IIN, doubleSpinBox_VOUT, doubleSpinBox_VIN,
                                        doubleSpinBox_PIN, doubleSpinBox_TEMP_1});

        retranslateUi(groupBoxBBTelemetry);
        QMetaObject::connectSlotsByName(groupBoxBBTelemetry);
    }

    void retranslateUi(QGroupBox *groupBoxBBTelemetry)
    {
        // Wording for the switched-on state; updateTitle() passes the wording for the other state.
        groupBoxBBTelemetry->setTitle(QCoreApplication::translate("groupBoxBBTelemetry", "Immediate (IO Mode: BLACK_BOX_READ -- time aligned)", nullptr));
        label_status_IIN->setText(QCoreApplication::translate("groupBoxBBTelemetry", "IIN (A)", nullptr));
        label_status_VOUT->setText(QCoreApplication::translate("groupBoxBBTelemetry", "VOUT (V)", nullptr));
        label_status_VIN->setText(QCoreApplication::translate("groupBoxBBTelemetry", "VIN (V)", nullptr));
        label_status_PIN->setText(QCoreApplication::translate("groupBoxBBTelemetry", "PIN (W)", nullptr));
        // The octal bytes 302 260 are the degree sign in UTF-8, which translate() expects. An
        // octal escape ends after three digits, so the C that follows stays a letter; a
        // hexadecimal escape would take it in as another digit.
        label_status_TEMP->setText(QCoreApplication::translate("groupBoxBBTelemetry", "TEMP_1 (\302\260C)", nullptr));
    }

private:
    // Makes a centred caption without text, since retranslateUi() fills it in. The parent owns the
    // label, so the caller only keeps the pointer.
    static QLabel *makeCaption(QWidget *parent, const char *name)
    {
        QLabel *label = new QLabel(parent);
        label->setObjectName(QString::fromUtf8(name));
        label->setAlignment(Qt::AlignCenter);
        return label;
    }
};
