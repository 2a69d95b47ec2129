// Builder for the read-only number fields of the telemetry boxes.
#pragma once

#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QDoubleSpinBox>

namespace telemetryReadOut {

// Read-only, no step buttons, right-aligned; the range clamps what the page hands over.
inline QDoubleSpinBox *make(QWidget *parent, const char *name, int decimals, double minimum, double maximum)
{
    QDoubleSpinBox *readOut = new QDoubleSpinBox(parent);
    readOut->setObjectName(QString::fromUtf8(name));
    readOut->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
    readOut->setReadOnly(true);
    readOut->setButtonSymbols(QAbstractSpinBox::NoButtons);
    readOut->setDecimals(decimals);
    readOut->setMinimum(minimum);
    readOut->setMaximum(maximum);
    return readOut;
}

} // namespace telemetryReadOut
