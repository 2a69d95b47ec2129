// Builders for the telemetry boxes: the read-only number fields, the check boxes above them
// and the two-row grid that holds both.
#pragma once

#include <QtCore/QList>
#include <QtCore/QtMath>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QSpinBox>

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

// A read-out the page reads on demand (the register page's): until the first read it shows no
// value, as the block view's read-outs show their captions alone before the first tick, never a
// 0 the chip did not answer. Its minimum, far below anything the chips measure, stands for none.
inline QDoubleSpinBox *makeUnread(QWidget *parent, const char *name, int decimals, double minimum, double maximum)
{
    QDoubleSpinBox *readOut = make(parent, name, decimals, minimum, maximum);
    readOut->setSpecialValueText(QStringLiteral("-----"));
    readOut->setValue(minimum);
    return readOut;
}

// A read-out whose range starts at a value the chip can well give (0 V, a count of 0): one step
// below the range stands for none, and the box starts there, showing "-----" rather than a 0
// the chip never answered. Readings are handed over with setReading, which keeps them off that
// step.
inline void startUnreadBelow(QDoubleSpinBox *readOut)
{
    readOut->setMinimum(readOut->minimum() - qPow(10.0, -readOut->decimals()));
    readOut->setSpecialValueText(QStringLiteral("-----"));
    readOut->setValue(readOut->minimum());
}

// The same for a count or a code (the hexadecimal boxes too): -1 below a range from 0.
inline void startUnreadBelow(QSpinBox *readOut)
{
    readOut->setMinimum(readOut->minimum() - 1);
    readOut->setSpecialValueText(QStringLiteral("-----"));
    readOut->setValue(readOut->minimum());
}

// True while the box shows no value: never read, or put back to none.
inline bool showsNone(const QAbstractSpinBox *readOut)
{
    if (readOut->specialValueText().isEmpty())
        return false;
    if (auto *number = qobject_cast<const QDoubleSpinBox *>(readOut))
        return number->value() == number->minimum();
    if (auto *count = qobject_cast<const QSpinBox *>(readOut))
        return count->value() == count->minimum();
    return false;
}

// A reading of the chip's, shown clamped to the box's range as every read-out clamps it, but
// never on the step that stands for none: a reading below the range is still a reading.
inline void setReading(QDoubleSpinBox *readOut, double value)
{
    if (!readOut->specialValueText().isEmpty())
        value = qMax(value, readOut->minimum() + qPow(10.0, -readOut->decimals()));
    readOut->setValue(value);
}

// Checked from the start: the page reads every value until the user says otherwise.
inline QCheckBox *makeCheckBox(QWidget *parent, const char *name)
{
    QCheckBox *checkBox = new QCheckBox(parent);
    checkBox->setObjectName(QString::fromUtf8(name));
    checkBox->setChecked(true);
    return checkBox;
}

// Column i holds caption i (a check box or a label) on row 0 and read-out i below it on row 1.
inline void placeColumns(QGridLayout *grid, const QList<QWidget *> &captions,
                         const QList<QDoubleSpinBox *> &readOuts)
{
    for (int column = 0; column < captions.size(); ++column) {
        grid->addWidget(captions[column], 0, column, 1, 1);
        grid->addWidget(readOuts[column], 1, column, 1, 1);
    }
}

// The immediate-telemetry box and the black-box box show the same five values, in fields of
// the same names and ranges.
template <class Form>
void makeImmediateReadOuts(Form &form, QWidget *parent)
{
    form.doubleSpinBox_IIN = makeUnread(parent, "doubleSpinBox_IIN", 3, -999.999, 999.999);
    form.doubleSpinBox_VOUT = makeUnread(parent, "doubleSpinBox_VOUT", 3, -999.999, 999.999);
    form.doubleSpinBox_VIN = makeUnread(parent, "doubleSpinBox_VIN", 3, -999.999, 999.999);
    form.doubleSpinBox_PIN = makeUnread(parent, "doubleSpinBox_PIN", 3, -10000, 10000);
    form.doubleSpinBox_TEMP_1 = makeUnread(parent, "doubleSpinBox_TEMP_1", 1, -999.9, 999.9);
}

template <class Form>
void showImmediateValues(Form &form, const float *iin, const float *vout, const float *vin, const float *pin,
                         const float *temp1)
{
    form.doubleSpinBox_IIN->setValue(static_cast<double>(*iin));
    form.doubleSpinBox_VOUT->setValue(static_cast<double>(*vout));
    form.doubleSpinBox_VIN->setValue(static_cast<double>(*vin));
    form.doubleSpinBox_PIN->setValue(static_cast<double>(*pin));
    form.doubleSpinBox_TEMP_1->setValue(static_cast<double>(*temp1));
}

} // namespace telemetryReadOut
