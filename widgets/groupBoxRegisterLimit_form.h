// Form shared by the register-limit boxes: real value with min/max read-outs and units,
// a slider over the code range, and the raw code in hexadecimal.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtGui/QFont>
#include <QtGui/QPalette>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpacerItem>

#include "HexSpinBox.h"

class Ui_groupBoxRegisterLimit
{
public:
    QGridLayout *gridLayout;
    QDoubleSpinBox *labelMin;
    QSpacerItem *horizontalSpacer;
    QDoubleSpinBox *doubleSpinBox;
    QSlider *horizontalSlider;
    HexSpinBox *hexSpinBox;
    QLabel *labelUnits;
    QLabel *labelHex;
    QDoubleSpinBox *labelMax;

    void setupUi(QGroupBox *groupBoxRegisterLimit)
    {
        if (groupBoxRegisterLimit->objectName().isEmpty())
            groupBoxRegisterLimit->setObjectName(QString::fromUtf8("groupBox"));
        QFont font;
        font.setPointSize(8);
        font.setBold(false);
        font.setWeight(QFont::Normal);
        groupBoxRegisterLimit->setFont(font);

        gridLayout = new QGridLayout(groupBoxRegisterLimit);
        gridLayout->setObjectName(QString::fromUtf8("gridLayout"));

        labelMin = makeReadOut(groupBoxRegisterLimit, "labelMin");
        gridLayout->addWidget(labelMin, 0, 0, 1, 1);

        horizontalSpacer = new QSpacerItem(70, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
        gridLayout->addItem(horizontalSpacer, 0, 1, 1, 1);

        doubleSpinBox = new QDoubleSpinBox(groupBoxRegisterLimit);
        doubleSpinBox->setObjectName(QString::fromUtf8("doubleSpinBox"));
        doubleSpinBox->setMinimumSize(QSize(73, 5));
        doubleSpinBox->setDecimals(5);
        // The page snaps the value to a register code and writes it on every change: take a
        // typed number only once it is complete (Enter, leaving the field, or the arrows),
        // never a half-typed one such as the "1" of "15.5".
        doubleSpinBox->setKeyboardTracking(false);

        horizontalSlider = new QSlider(groupBoxRegisterLimit);
        horizontalSlider->setObjectName(QString::fromUtf8("horizontalSlider"));
        QSizePolicy fixed(QSizePolicy::Fixed, QSizePolicy::Fixed);
        fixed.setHeightForWidth(horizontalSlider->sizePolicy().hasHeightForWidth());
        horizontalSlider->setSizePolicy(fixed);
        horizontalSlider->setMinimumSize(QSize(132, 0));
        horizontalSlider->setMinimum(0);
        horizontalSlider->setMaximum(4095);
        horizontalSlider->setPageStep(8);
        horizontalSlider->setValue(0);
        horizontalSlider->setOrientation(Qt::Horizontal);
        horizontalSlider->setTickPosition(QSlider::NoTicks);

        hexSpinBox = new HexSpinBox(groupBoxRegisterLimit);
        hexSpinBox->setObjectName(QString::fromUtf8("hexSpinBox"));
        // The code is taken on Enter, on leaving the field or on the arrows, not per key.
        hexSpinBox->setKeyboardTracking(false);

        labelUnits = new QLabel(groupBoxRegisterLimit);
        labelUnits->setObjectName(QString::fromUtf8("labelUnits"));

        labelHex = new QLabel(groupBoxRegisterLimit);
        labelHex->setObjectName(QString::fromUtf8("labelHex"));

        labelMax = makeReadOut(groupBoxRegisterLimit, "labelMax");

        gridLayout->addWidget(labelMax, 0, 2, 1, 1);
        gridLayout->addWidget(doubleSpinBox, 0, 3, 1, 1);
        gridLayout->addWidget(labelUnits, 0, 4, 1, 1);
        gridLayout->addWidget(horizontalSlider, 1, 0, 1, 3);
        gridLayout->addWidget(hexSpinBox, 1, 3, 1, 1);
        gridLayout->addWidget(labelHex, 1, 4, 1, 1);

        retranslateUi(groupBoxRegisterLimit);
        QMetaObject::connectSlotsByName(groupBoxRegisterLimit);
    }

    void retranslateUi(QGroupBox *groupBoxRegisterLimit)
    {
        groupBoxRegisterLimit->setTitle(QCoreApplication::translate("groupBoxRegisterLimit", "Uninitialized", nullptr));
        labelMin->setToolTip(QCoreApplication::translate("groupBoxRegisterLimit", "Minimum Possible Value", nullptr));
        labelUnits->setText(QCoreApplication::translate("groupBoxRegisterLimit", "V", nullptr));
        labelHex->setText(QCoreApplication::translate("groupBoxRegisterLimit", "h", nullptr));
        labelMax->setToolTip(QCoreApplication::translate("groupBoxRegisterLimit", "Maximum Possible Value", nullptr));
    }

private:
    static QDoubleSpinBox *makeReadOut(QWidget *parent, const char *name)
    {
        QDoubleSpinBox *readOut = new QDoubleSpinBox(parent);
        readOut->setObjectName(QString::fromUtf8(name));
        readOut->setReadOnly(true);
        readOut->setButtonSymbols(QAbstractSpinBox::NoButtons);
        readOut->setDecimals(3);
        return readOut;
    }
};

// Both boxes grey their min/max read-outs so they do not look editable.
inline void shadeRegisterLimitReadOuts(Ui_groupBoxRegisterLimit *form)
{
    QPalette palette = form->labelMin->palette();
    palette.setBrush(QPalette::Active, QPalette::Base, QBrush(QColor(235, 235, 235, 255), Qt::SolidPattern));
    form->labelMin->setPalette(palette);
    form->labelMax->setPalette(palette);
}
