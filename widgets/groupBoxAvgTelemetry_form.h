// Form of the averaged-telemetry box: IIN, VOUT, VIN, PIN and the number of samples averaged.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>

#include "telemetryReadOut.h"

// Creates the widgets as children of the group box, which deletes them; the pointers here only
// refer to them and hold nothing usable until setupUi() has run.
class Ui_groupBoxAvgTelemetry
{
public:
    QGridLayout *gridLayout;
    QCheckBox *checkBox_AVG_IIN;
    QCheckBox *checkBox_AVG_VOUT;
    QCheckBox *checkBox_AVG_VIN;
    QCheckBox *checkBox_AVG_PIN;
    QLabel *label_SAMPLES_FOR_AVERAGE;
    QDoubleSpinBox *doubleSpinBox_AVG_IIN;
    QDoubleSpinBox *doubleSpinBox_AVG_VOUT;
    QDoubleSpinBox *doubleSpinBox_AVG_VIN;
    QDoubleSpinBox *doubleSpinBox_AVG_PIN;
    QComboBox *comboBox_SAMPLES_FOR_AVERAGE;

    // Widgets are created first, then placed, then given their texts, because each later step uses
    // the pointers set by the earlier ones.
    void setupUi(QGroupBox *groupBoxAvgTelemetry)
    {
        if (groupBoxAvgTelemetry->objectName().isEmpty())
            groupBoxAvgTelemetry->setObjectName(QString::fromUtf8("groupBox_averagedTelemetry"));
        // Passing the box as parent also installs the grid as the box's layout.
        gridLayout = new QGridLayout(groupBoxAvgTelemetry);
        gridLayout->setObjectName(QString::fromUtf8("gridLayout"));

        checkBox_AVG_IIN = telemetryReadOut::makeCheckBox(groupBoxAvgTelemetry, "checkBox_AVG_IIN");
        checkBox_AVG_VOUT = telemetryReadOut::makeCheckBox(groupBoxAvgTelemetry, "checkBox_AVG_VOUT");
        checkBox_AVG_VIN = telemetryReadOut::makeCheckBox(groupBoxAvgTelemetry, "checkBox_AVG_VIN");
        checkBox_AVG_PIN = telemetryReadOut::makeCheckBox(groupBoxAvgTelemetry, "checkBox_AVG_PIN");

        label_SAMPLES_FOR_AVERAGE = new QLabel(groupBoxAvgTelemetry);
        label_SAMPLES_FOR_AVERAGE->setObjectName(QString::fromUtf8("label_SAMPLES_FOR_AVERAGE"));
        label_SAMPLES_FOR_AVERAGE->setWordWrap(true);

        // The four read-outs share one way of being made; only PIN differs, with limits about ten
        // times as wide as the others (9999.99 against 999.999).
        doubleSpinBox_AVG_IIN = telemetryReadOut::makeUnread(groupBoxAvgTelemetry, "doubleSpinBox_AVG_IIN", 3, -999.999, 999.999);
        doubleSpinBox_AVG_VOUT = telemetryReadOut::makeUnread(groupBoxAvgTelemetry, "doubleSpinBox_AVG_VOUT", 3, -999.999, 999.999);
        doubleSpinBox_AVG_VIN = telemetryReadOut::makeUnread(groupBoxAvgTelemetry, "doubleSpinBox_AVG_VIN", 3, -999.999, 999.999);
        doubleSpinBox_AVG_PIN = telemetryReadOut::makeUnread(groupBoxAvgTelemetry, "doubleSpinBox_AVG_PIN", 3, -9999.99, 9999.99);

        comboBox_SAMPLES_FOR_AVERAGE = new QComboBox(groupBoxAvgTelemetry);
        comboBox_SAMPLES_FOR_AVERAGE->setObjectName(QString::fromUtf8("comboBox_SAMPLES_FOR_AVERAGE"));
        // Limits the width only: QWIDGETSIZE_MAX is Qt's value for no limit, so the height stays
        // free.
        comboBox_SAMPLES_FOR_AVERAGE->setMaximumSize(QSize(92, QWIDGETSIZE_MAX));
        comboBox_SAMPLES_FOR_AVERAGE->setLayoutDirection(Qt::LeftToRight);

        // The two lists are matched by position, so a new reading needs its check box and its spin
        // box at the same place in both.
        telemetryReadOut::placeColumns(gridLayout,
                                       {checkBox_AVG_IIN, checkBox_AVG_VOUT, checkBox_AVG_VIN, checkBox_AVG_PIN},
                                       {doubleSpinBox_AVG_IIN, doubleSpinBox_AVG_VOUT, doubleSpinBox_AVG_VIN,
                                        doubleSpinBox_AVG_PIN});
        // Column 4 follows the four reading columns 0 to 3; a fifth reading would need this label
        // and its list moved along.
        gridLayout->addWidget(label_SAMPLES_FOR_AVERAGE, 0, 4, 1, 1);
        gridLayout->addWidget(comboBox_SAMPLES_FOR_AVERAGE, 1, 4, 1, 1);

        retranslateUi(groupBoxAvgTelemetry);
        // Comes after retranslateUi(), because the list has no items before that; index 0 is
        // "4096".
        comboBox_SAMPLES_FOR_AVERAGE->setCurrentIndex(0);
        // Qt matches slots named on_<object name>_<signal>, so it runs once the children exist and
        // have their names.
        QMetaObject::connectSlotsByName(groupBoxAvgTelemetry);
    }

    void retranslateUi(QGroupBox *groupBoxAvgTelemetry)
    {
        groupBoxAvgTelemetry->setTitle(QCoreApplication::translate("groupBoxAvgTelemetry", "Averaged", nullptr));
        checkBox_AVG_IIN->setText(QCoreApplication::translate("groupBoxAvgTelemetry", "IIN (A)", nullptr));
        checkBox_AVG_VOUT->setText(QCoreApplication::translate("groupBoxAvgTelemetry", "VOUT (V)", nullptr));
        checkBox_AVG_VIN->setText(QCoreApplication::translate("groupBoxAvgTelemetry", "VIN (V)", nullptr));
        checkBox_AVG_PIN->setText(QCoreApplication::translate("groupBoxAvgTelemetry", "PIN (W)", nullptr));
        label_SAMPLES_FOR_AVERAGE->setText(QCoreApplication::translate("groupBoxAvgTelemetry", "SAMPLES FOR AVERAGE", nullptr));
        // The chip averages over a power of two samples, 4096 down to 1.
        static const char *const sampleCounts[] = {"4096", "2048", "1024", "512", "256", "128", "64",
                                                   "32", "16", "8", "4", "2", "1"};
        // Without this a second call would append the 13 counts again. The order fixes what an
        // index means: index i stands for 2 to the power 12 - i samples, so index 3 is 512 and
        // index 12 is 1.
        comboBox_SAMPLES_FOR_AVERAGE->clear();
        for (const char *count : sampleCounts)
            comboBox_SAMPLES_FOR_AVERAGE->addItem(QCoreApplication::translate("groupBoxAvgTelemetry", count, nullptr));
    }
};
