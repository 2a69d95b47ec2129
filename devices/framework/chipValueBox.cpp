#include "chipValueBox.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QVariant>

#include <cmath>
#include <iostream>

namespace chipValueBox {

namespace {

// The chip's value the event log last heard of as beyond the box's range; none while the box
// shows what the chip holds.
const char *const toldProperty = "chipValueBeyondRange";

// What the box makes of value: rounded to its decimals, as it rounds, and held in its range.
double shownFor(const QDoubleSpinBox *box, double value)
{
    const double rounded = QString::number(value, 'f', box->decimals()).toDouble();
    return qBound(box->minimum(), rounded, box->maximum());
}

QString withUnit(const QString &number, const QString &unit)
{
    return unit.isEmpty() ? number : number + QLatin1Char(' ') + unit;
}

} // namespace

bool tell(QDoubleSpinBox *box, double value, const QString &what, const QString &unit)
{
    if (box == nullptr || !std::isfinite(value))
        return true;
    // Told by the text the box would show: a value that rounds onto an end of the range is
    // that end, not one beyond it.
    const double rounded = QString::number(value, 'f', box->decimals()).toDouble();
    const bool beyond = box->textFromValue(rounded) != box->textFromValue(shownFor(box, value));
    if (!beyond) {
        box->setProperty(toldProperty, QVariant());
        return true;
    }
    // The chip's value as the box writes its own: in its unit and to its decimals, beside the
    // range and the shown value it is compared with ("0.000 mΩ", not "2e-05 mΩ"). A value
    // rounding to zero from below is written 0, as the box would.
    const QString held = box->textFromValue(rounded + 0.0);
    if (box->property(toldProperty).toString() == held)
        return false;
    box->setProperty(toldProperty, held);
    std::cout << "! " << what.toStdString() << " on the chip is " << withUnit(held, unit).toStdString()
              << ", beyond the range of its box, " << box->textFromValue(box->minimum()).toStdString() << " to "
              << withUnit(box->textFromValue(box->maximum()), unit).toStdString() << ": the box shows "
              << withUnit(box->textFromValue(box->value()), unit).toStdString()
              << ", not the chip's value; a value set in the box is written to the chip." << std::endl;
    return false;
}

bool show(QDoubleSpinBox *box, double value, const QString &what, const QString &unit)
{
    if (box == nullptr)
        return true;
    if (!std::isfinite(value)) {
        box->setValue(value);
        return true;
    }
    // Set again, an unchanged value would still re-format and re-lay out the field.
    if (box->value() != shownFor(box, value))
        box->setValue(value);
    return tell(box, value, what, unit);
}

QString unitOf(const QDoubleSpinBox *box)
{
    const QWidget *limitBox = box ? box->parentWidget() : nullptr;
    const QLabel *units = limitBox ? limitBox->findChild<QLabel *>(QStringLiteral("labelUnits")) : nullptr;
    return units ? units->text() : QString();
}

} // namespace chipValueBox
