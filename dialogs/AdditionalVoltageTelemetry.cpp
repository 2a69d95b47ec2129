#include "AdditionalVoltageTelemetry.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include "sideWindowForm.h"
#include "telemetryReadOut.h"

namespace {

// Read-only, 3 decimals, 0 to 10000: what the page hands over outside that is shown clamped.
// The window is built when the page is placed, long before the first read: until then a field
// shows no value, where a 0.000 would pass for an output voltage or shunt the chip reported.
QDoubleSpinBox *makeReadOut(QDialog *dialog, const char *name)
{
    QDoubleSpinBox *field = telemetryReadOut::make(dialog, name, 3, 0.0, 10000.0);
    field->setKeyboardTracking(false);
    telemetryReadOut::startUnreadBelow(field);
    return field;
}

} // namespace

void Ui_AdditionalVoltageTelemetry::setupUi(QDialog *AdditionalVoltageTelemetry)
{
    using namespace sideWindowForm;
    setUpFrame(AdditionalVoltageTelemetry, "AdditionalVoltageTelemetry");

    gridLayout = new QGridLayout(AdditionalVoltageTelemetry);
    gridLayout->setObjectName(QString::fromUtf8("gridLayout"));

    label_readVoutMax = addCaption(gridLayout, 0, "label_readVoutMax");
    doubleSpinBox_readVoutMax =
        addField(gridLayout, 0, makeReadOut(AdditionalVoltageTelemetry, "doubleSpinBox_readVoutMax"));
    label_readVoutMin = addCaption(gridLayout, 1, "label_readVoutMin");
    doubleSpinBox_readVoutMin =
        addField(gridLayout, 1, makeReadOut(AdditionalVoltageTelemetry, "doubleSpinBox_readVoutMin"));
    label_readShunt = addCaption(gridLayout, 2, "label_readShunt");
    doubleSpinBox_readShunt =
        addField(gridLayout, 2, makeReadOut(AdditionalVoltageTelemetry, "doubleSpinBox_readShunt"));

    pushButton_closeView = new QPushButton(AdditionalVoltageTelemetry);
    pushButton_closeView->setObjectName(QString::fromUtf8("pushButton_closeView"));
    gridLayout->addWidget(pushButton_closeView, 3, 1, 1, 1);

    retranslateUi(AdditionalVoltageTelemetry);
    QMetaObject::connectSlotsByName(AdditionalVoltageTelemetry);
}

void Ui_AdditionalVoltageTelemetry::retranslateUi(QDialog *)
{
    const char *const context = "AdditionalVoltageTelemetry";
    label_readVoutMax->setText(QCoreApplication::translate(context, "READ_VOUT_MAX (V)", nullptr));
    label_readVoutMin->setText(QCoreApplication::translate(context, "READ_VOUT_MIN (V)", nullptr));
    label_readShunt->setText(QCoreApplication::translate(context, "READ_SHUNT (mV)", nullptr));
    pushButton_closeView->setText(QCoreApplication::translate(context, "Close", nullptr));
}

AdditionalVoltageTelemetry::AdditionalVoltageTelemetry(const QString &title, QWidget *parent) : QDialog(parent)
{
    setupUi(this);
    // Closing only hides the window; the read-outs keep their last values.
    connect(pushButton_closeView, SIGNAL(clicked()), this, SLOT(close()));
    setWindowTitle(title);
}

AdditionalVoltageTelemetry::~AdditionalVoltageTelemetry() = default;
