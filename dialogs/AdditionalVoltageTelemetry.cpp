#include "AdditionalVoltageTelemetry.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtGui/QFont>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include "telemetryReadOut.h"

namespace {

QLabel *makeLabel(QDialog *dialog, const char *name)
{
    QLabel *label = new QLabel(dialog);
    label->setObjectName(QString::fromUtf8(name));
    QFont font;
    font.setBold(false);
    font.setWeight(50);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

// Read-only, 3 decimals, 0 to 10000: what the page hands over outside that is shown clamped.
QDoubleSpinBox *makeReadOut(QDialog *dialog, const char *name)
{
    QDoubleSpinBox *field = telemetryReadOut::make(dialog, name, 3, 0.0, 10000.0);
    field->setKeyboardTracking(false);
    return field;
}

} // namespace

void Ui_AdditionalVoltageTelemetry::setupUi(QDialog *AdditionalVoltageTelemetry)
{
    if (AdditionalVoltageTelemetry->objectName().isEmpty())
        AdditionalVoltageTelemetry->setObjectName(QString::fromUtf8("AdditionalVoltageTelemetry"));
    QFont font;
    font.setPointSize(8);
    AdditionalVoltageTelemetry->setFont(font);
    AdditionalVoltageTelemetry->setMinimumSize(QSize(300, 100));

    gridLayout = new QGridLayout(AdditionalVoltageTelemetry);
    gridLayout->setObjectName(QString::fromUtf8("gridLayout"));

    label_readVoutMax = makeLabel(AdditionalVoltageTelemetry, "label_readVoutMax");
    gridLayout->addWidget(label_readVoutMax, 0, 0, 1, 1);
    doubleSpinBox_readVoutMax = makeReadOut(AdditionalVoltageTelemetry, "doubleSpinBox_readVoutMax");
    gridLayout->addWidget(doubleSpinBox_readVoutMax, 0, 1, 1, 1);

    label_readVoutMin = makeLabel(AdditionalVoltageTelemetry, "label_readVoutMin");
    gridLayout->addWidget(label_readVoutMin, 1, 0, 1, 1);
    doubleSpinBox_readVoutMin = makeReadOut(AdditionalVoltageTelemetry, "doubleSpinBox_readVoutMin");
    gridLayout->addWidget(doubleSpinBox_readVoutMin, 1, 1, 1, 1);

    label_readShunt = makeLabel(AdditionalVoltageTelemetry, "label_readShunt");
    gridLayout->addWidget(label_readShunt, 2, 0, 1, 1);
    doubleSpinBox_readShunt = makeReadOut(AdditionalVoltageTelemetry, "doubleSpinBox_readShunt");
    gridLayout->addWidget(doubleSpinBox_readShunt, 2, 1, 1, 1);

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
