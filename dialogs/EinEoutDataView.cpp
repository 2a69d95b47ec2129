#include "EinEoutDataView.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include "HexSpinBox.h"
#include "sideWindowForm.h"
#include "telemetryReadOut.h"

namespace {

// The read-outs show what the device answered; the user cannot change them.
void makeReadOnly(QAbstractSpinBox *field, const char *name)
{
    field->setObjectName(QString::fromUtf8(name));
    field->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
    field->setReadOnly(true);
    field->setButtonSymbols(QAbstractSpinBox::NoButtons);
    field->setKeyboardTracking(false);
}

// A count of 0 is one the chip gives (no rollover yet): until the first READ_EIN the field
// shows no value instead.
HexSpinBox *makeHex(QDialog *dialog, const char *name, int maximum)
{
    HexSpinBox *field = new HexSpinBox(dialog);
    makeReadOnly(field, name);
    field->setMaximum(maximum);
    telemetryReadOut::startUnreadBelow(field);
    return field;
}

} // namespace

void Ui_EinEoutDataView::setupUi(QDialog *EinEoutDataView)
{
    using namespace sideWindowForm;
    setUpFrame(EinEoutDataView, "EinEoutDataView");

    gridLayout = new QGridLayout(EinEoutDataView);
    gridLayout->setObjectName(QString::fromUtf8("gridLayout"));

    label_einEoutSampleRate = addCaption(gridLayout, 0, "label_einEoutSampleRate");
    // The one field the user edits: the page keeps it in step with the dock's interval.
    doubleSpinBox_einEoutSampleRate = new QDoubleSpinBox(EinEoutDataView);
    doubleSpinBox_einEoutSampleRate->setObjectName(QString::fromUtf8("doubleSpinBox_einEoutSampleRate"));
    doubleSpinBox_einEoutSampleRate->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
    doubleSpinBox_einEoutSampleRate->setKeyboardTracking(false);
    doubleSpinBox_einEoutSampleRate->setDecimals(1);
    doubleSpinBox_einEoutSampleRate->setMinimum(0.1);
    doubleSpinBox_einEoutSampleRate->setMaximum(6.0);
    doubleSpinBox_einEoutSampleRate->setSingleStep(0.1);
    addField(gridLayout, 0, doubleSpinBox_einEoutSampleRate);

    label_accum = addCaption(gridLayout, 1, "label_accum");
    hexSpinBox_accum = addField(gridLayout, 1, makeHex(EinEoutDataView, "hexSpinBox_accum", 65535));
    label_accum_rollover = addCaption(gridLayout, 2, "label_accum_rollover");
    hexSpinBox_accum_rollover = addField(gridLayout, 2, makeHex(EinEoutDataView, "hexSpinBox_accum_rollover", 255));
    label_sampleCount = addCaption(gridLayout, 3, "label_sampleCount");
    hexSpinBox_sampleCount = addField(gridLayout, 3, makeHex(EinEoutDataView, "hexSpinBox_sampleCount", 16777215));

    label_avgPower = addCaption(gridLayout, 4, "label_avgPower");
    // Until the page holds two samples it hands over a negative power; the field stops at
    // its minimum and shows dashes instead of a number, as it does before the first sample.
    doubleSpinBox_einEoutAvgPower = new QDoubleSpinBox(EinEoutDataView);
    makeReadOnly(doubleSpinBox_einEoutAvgPower, "doubleSpinBox_einEoutAvgPower");
    doubleSpinBox_einEoutAvgPower->setDecimals(3);
    doubleSpinBox_einEoutAvgPower->setMinimum(-0.1);
    doubleSpinBox_einEoutAvgPower->setMaximum(10000.0);
    doubleSpinBox_einEoutAvgPower->setValue(doubleSpinBox_einEoutAvgPower->minimum());
    addField(gridLayout, 4, doubleSpinBox_einEoutAvgPower);

    label_scaleFactor = addCaption(gridLayout, 5, "label_scaleFactor");
    label_scaleFactor->setVisible(false);
    doubleSpinBox_scaleFactor = new QDoubleSpinBox(EinEoutDataView);
    makeReadOnly(doubleSpinBox_scaleFactor, "doubleSpinBox_scaleFactor");
    doubleSpinBox_scaleFactor->setVisible(false);
    doubleSpinBox_scaleFactor->setDecimals(0);
    doubleSpinBox_scaleFactor->setMinimum(0.0);
    doubleSpinBox_scaleFactor->setMaximum(10.0);
    addField(gridLayout, 5, doubleSpinBox_scaleFactor);

    checkBox_continualUpdate = new QCheckBox(EinEoutDataView);
    checkBox_continualUpdate->setObjectName(QString::fromUtf8("checkBox_continualUpdate"));
    gridLayout->addWidget(checkBox_continualUpdate, 6, 0, 1, 1);
    pushButton_closeView = new QPushButton(EinEoutDataView);
    pushButton_closeView->setObjectName(QString::fromUtf8("pushButton_closeView"));
    // Enter in the interval field only takes the value: no button of this window may be the
    // one a dialog presses on Enter, or typing an interval would close it.
    pushButton_closeView->setAutoDefault(false);
    pushButton_closeView->setDefault(false);
    gridLayout->addWidget(pushButton_closeView, 6, 1, 1, 1);

    retranslateUi(EinEoutDataView);
    QMetaObject::connectSlotsByName(EinEoutDataView);
}

void Ui_EinEoutDataView::retranslateUi(QDialog *)
{
    const char *const context = "EinEoutDataView";
    label_einEoutSampleRate->setText(QCoreApplication::translate(context, "GUI Sample\nInterval (sec)", nullptr));
    label_accum->setText(QCoreApplication::translate(context, "Accumulator", nullptr));
    label_accum_rollover->setText(QCoreApplication::translate(context, "Accumulator Rollover", nullptr));
    label_sampleCount->setText(QCoreApplication::translate(context, "Sample Count", nullptr));
    label_avgPower->setText(QCoreApplication::translate(context, "Average Power (W)", nullptr));
    doubleSpinBox_einEoutAvgPower->setSpecialValueText(QCoreApplication::translate(context, "-----", nullptr));
    label_scaleFactor->setText(QCoreApplication::translate(context, "Scale Factor", nullptr));
    checkBox_continualUpdate->setText(QCoreApplication::translate(context, "Continually Update", nullptr));
    pushButton_closeView->setText(QCoreApplication::translate(context, "Close", nullptr));
}

EinEoutDataView::EinEoutDataView(const QString &title, QWidget *parent) : QDialog(parent)
{
    setupUi(this);
    // Closing hides the window; the page keeps it for the next time it is opened.
    connect(pushButton_closeView, SIGNAL(clicked()), this, SLOT(close()));
    checkBox_continualUpdate->setChecked(true);
    setWindowTitle(title);
}

EinEoutDataView::~EinEoutDataView() = default;
