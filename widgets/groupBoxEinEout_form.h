// Form of the input-energy box: the GUI's energy sampling interval and the average power.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>

#include "telemetryReadOut.h"

// Two columns, each with a label in row 0 over its spin box in row 1: the interval the user sets
// on the left, the average power on the right.
class Ui_groupBoxEinEout
{
public:
    QGridLayout *gridLayout;
    QLabel *label_einEoutSampleRate;
    QDoubleSpinBox *doubleSpinBox_einEoutSampleRate;
    QLabel *label_AvgPower;
    QDoubleSpinBox *doubleSpinBox_einEoutAvgPower;

    void setupUi(QGroupBox *groupBoxEinEout)
    {
        if (groupBoxEinEout->objectName().isEmpty())
            groupBoxEinEout->setObjectName(QString::fromUtf8("groupBox_EinEout"));
        gridLayout = new QGridLayout(groupBoxEinEout);
        gridLayout->setObjectName(QString::fromUtf8("gridLayout"));

        label_einEoutSampleRate = new QLabel(groupBoxEinEout);
        label_einEoutSampleRate->setObjectName(QString::fromUtf8("label_einEoutSampleRate"));
        label_einEoutSampleRate->setWordWrap(true);
        gridLayout->addWidget(label_einEoutSampleRate, 0, 0, 1, 1);

        // Editable: the user picks how often the page samples READ_EIN.
        doubleSpinBox_einEoutSampleRate = new QDoubleSpinBox(groupBoxEinEout);
        doubleSpinBox_einEoutSampleRate->setObjectName(QString::fromUtf8("doubleSpinBox_einEoutSampleRate"));
        doubleSpinBox_einEoutSampleRate->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
        // Typing reports a value only when the entry is finished, by Enter or by leaving the box,
        // so entering 2.5 does not first report 2.
        doubleSpinBox_einEoutSampleRate->setKeyboardTracking(false);
        // Set before the limits, because QDoubleSpinBox rounds its limits to the decimals in
        // force; one decimal is enough for the 0.1 step.
        doubleSpinBox_einEoutSampleRate->setDecimals(1);
        // A new spin box stands at 0, so this limit also lifts the starting value to 0.5. Later
        // values are held to the range: setValue(0.2) shows 0.5 and setValue(8) shows 6.0.
        doubleSpinBox_einEoutSampleRate->setMinimum(0.5);
        doubleSpinBox_einEoutSampleRate->setMaximum(6.0);
        doubleSpinBox_einEoutSampleRate->setSingleStep(0.1);
        gridLayout->addWidget(doubleSpinBox_einEoutSampleRate, 1, 0, 1, 1);

        label_AvgPower = new QLabel(groupBoxEinEout);
        label_AvgPower->setObjectName(QString::fromUtf8("label_AvgPower"));
        label_AvgPower->setWordWrap(true);
        gridLayout->addWidget(label_AvgPower, 0, 1, 1, 1);

        // At its minimum the box shows no average, as the EIN window does: so it starts.
        doubleSpinBox_einEoutAvgPower =
            telemetryReadOut::makeUnread(groupBoxEinEout, "doubleSpinBox_einEoutAvgPower", 3, -999.999, 999.999);
        gridLayout->addWidget(doubleSpinBox_einEoutAvgPower, 1, 1, 1, 1);

        // Needs both labels and the interval box, as it writes to all three.
        retranslateUi(groupBoxEinEout);
        QMetaObject::connectSlotsByName(groupBoxEinEout);
    }

    // The parameter has no name because the title is not set here; groupBoxToggle() captures
    // whatever title the box has at its first toggle.
    void retranslateUi(QGroupBox *)
    {
        label_einEoutSampleRate->setText(QCoreApplication::translate("groupBoxEinEout", "GUI Sample\nInterval (sec)", nullptr));
        // Repeats the limits as text, so a change to setMinimum() or setMaximum() has to be made
        // here too.
        doubleSpinBox_einEoutSampleRate->setToolTip(QCoreApplication::translate("groupBoxEinEout", "Min: 0.5, Max: 6.0", nullptr));
        label_AvgPower->setText(QCoreApplication::translate("groupBoxEinEout", "Average Power (W)", nullptr));
    }
};
