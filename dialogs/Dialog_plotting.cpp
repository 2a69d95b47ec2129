#include "Dialog_plotting.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtGui/QIcon>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QSpinBox>

namespace {

QLabel *makeLabel(QDialog *dialog, const char *name)
{
    QLabel *label = new QLabel(dialog);
    label->setObjectName(QString::fromUtf8(name));
    return label;
}

// A number typed outside the range is taken as the nearest end, not thrown away; a box left
// empty, or holding a number with a fraction (a comma or a point is a decimal point in every
// number box), is no whole number at all, and keeps the value it had. Taken as the nearest end
// too, an emptied Sample Interval would read the chip at 10 ms, the heaviest rate, without a word.
class RateSpinBox : public QSpinBox
{
public:
    using QSpinBox::QSpinBox;

    void fixup(QString &input) const override
    {
        bool whole = false;
        input.trimmed().toInt(&whole);
        if (!whole)
            input = textFromValue(value());
        else
            QSpinBox::fixup(input);
    }
};

QSpinBox *makeSpinBox(QDialog *dialog, const char *name, int minimum, int maximum, int value)
{
    QSpinBox *spinBox = new RateSpinBox(dialog);
    spinBox->setObjectName(QString::fromUtf8(name));
    spinBox->setMinimum(minimum);
    spinBox->setMaximum(maximum);
    spinBox->setSingleStep(10);
    spinBox->setValue(value);
    spinBox->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    // The value changes only when the entry is taken (Return, leaving the box, the arrows), not
    // at each key: erasing "500" passes through "50", which is no value the user chose and is
    // not the one an emptied box keeps.
    spinBox->setKeyboardTracking(false);
    return spinBox;
}

} // namespace

void Ui_Dialog_plotting::setupUi(QDialog *Dialog_plotting)
{
    if (Dialog_plotting->objectName().isEmpty())
        Dialog_plotting->setObjectName(QString::fromUtf8("Dialog_plotting"));
    Dialog_plotting->resize(309, 127);
    QIcon icon;
    icon.addFile(QString::fromUtf8(":/newPrefix/images/dv_LOGO.png"), QSize(), QIcon::Normal, QIcon::Off);
    Dialog_plotting->setWindowIcon(icon);

    gridLayout = new QGridLayout(Dialog_plotting);
    gridLayout->setObjectName(QString::fromUtf8("gridLayout"));

    label_20 = makeLabel(Dialog_plotting, "label_20");
    gridLayout->addWidget(label_20, 0, 0, 1, 1);
    label_25 = makeLabel(Dialog_plotting, "label_25");
    gridLayout->addWidget(label_25, 2, 0, 1, 1);
    spinBox_numSamplesPlotted = makeSpinBox(Dialog_plotting, "spinBox_numSamplesPlotted", 10, 500000, 100);
    gridLayout->addWidget(spinBox_numSamplesPlotted, 2, 2, 1, 1);
    label_2 = makeLabel(Dialog_plotting, "label_2");
    gridLayout->addWidget(label_2, 2, 3, 1, 1);

    buttonBox = new QDialogButtonBox(Dialog_plotting);
    buttonBox->setObjectName(QString::fromUtf8("buttonBox"));
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Cancel | QDialogButtonBox::Ok);
    gridLayout->addWidget(buttonBox, 4, 2, 1, 2);

    verticalSpacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    gridLayout->addItem(verticalSpacer, 3, 2, 1, 1);

    label = makeLabel(Dialog_plotting, "label");
    gridLayout->addWidget(label, 0, 3, 1, 1);
    spinBox_samplingRate = makeSpinBox(Dialog_plotting, "spinBox_samplingRate", 10, 50000, 500);
    gridLayout->addWidget(spinBox_samplingRate, 0, 2, 1, 1);
    label_3 = makeLabel(Dialog_plotting, "label_3");
    gridLayout->addWidget(label_3, 1, 0, 1, 1);
    label_4 = makeLabel(Dialog_plotting, "label_4");
    gridLayout->addWidget(label_4, 1, 3, 1, 1);
    spinBox_plotRate = makeSpinBox(Dialog_plotting, "spinBox_plotRate", 100, 10000, 1000);
    gridLayout->addWidget(spinBox_plotRate, 1, 2, 1, 1);

    retranslateUi(Dialog_plotting);
    QObject::connect(buttonBox, SIGNAL(accepted()), Dialog_plotting, SLOT(accept()));
    QObject::connect(buttonBox, SIGNAL(rejected()), Dialog_plotting, SLOT(reject()));
    QMetaObject::connectSlotsByName(Dialog_plotting);
}

void Ui_Dialog_plotting::retranslateUi(QDialog *Dialog_plotting)
{
    const char *const context = "Dialog_plotting";
    Dialog_plotting->setWindowTitle(QCoreApplication::translate(context, "Plotting speed options", nullptr));
    label_20->setText(QCoreApplication::translate(context, "Sample Interval", nullptr));
    label_25->setText(QCoreApplication::translate(context, "Plot Depth", nullptr));
    label_2->setText(QCoreApplication::translate(context, "samples", nullptr));
    label->setText(QCoreApplication::translate(context, "ms", nullptr));
    label_3->setText(QCoreApplication::translate(context, "Plot Interval", nullptr));
    label_4->setText(QCoreApplication::translate(context, "ms", nullptr));
}
