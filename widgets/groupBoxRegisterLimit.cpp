#include "groupBoxRegisterLimit.h"

#include "DirectCoefficientPair.h"
#include "registerLimitRange.h"
#include "registerLimitScaling.h"
#include "shownValues.h"

groupBoxRegisterLimit::groupBoxRegisterLimit(QWidget *parent)
    : QGroupBox(parent)
{
    setupUi(this);
    shadeRegisterLimitReadOuts(this);
    connect(hexSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), horizontalSlider, &QSlider::setValue);
    connect(horizontalSlider, &QSlider::valueChanged, hexSpinBox, &QSpinBox::setValue);
}

void groupBoxRegisterLimit::setLimits(quint16 codeMin, quint16 codeMax, const double *realMin,
                                      const double *realMax, const QString *units)
{
    registerLimitRange::show(*this, codeMin, codeMax, codeMin, codeMax, *realMin, *realMax, *units);
    const unsigned span = static_cast<unsigned>(codeMax - codeMin);
    doubleSpinBox->setSingleStep((*realMax - *realMin) / span);
}

void groupBoxRegisterLimit::setLimitsScaled(double value, quint16 codeMin, quint16 codeMax,
                                            const double *lsb, const double *offset,
                                            const QString *units)
{
    // Without a usable weight there is no range to show; keep the last good one rather
    // than fill the box with infinities.
    if (!registerLimitScaling::usable(*lsb, *offset))
        return;
    // A range set up afresh shows the chip's value in it: its page hears the value through the
    // box's signals (a twin follows), and nothing of it is written (shownValues).
    const shownValues::Showing showing;

    const registerLimitRange::Scaled range =
        registerLimitRange::setUp(*this, value, codeMin, codeMax, codeMin, codeMax, *lsb, *offset, 2);

    doubleSpinBox->blockSignals(false);
    doubleSpinBox->setValue(value);

    horizontalSlider->setValue(range.code);

    labelMin->setValue(range.realMin);
    labelMax->setValue(range.realMax);
    labelUnits->setText(*units);
}

void groupBoxRegisterLimit::setLimitsFromCoeff(double value, quint16 codeMin, quint16 codeMax,
                                               const DirectCoefficientPair *coeff,
                                               const QString *units)
{
    if (!coeff)
        return;
    setLimitsScaled(value, codeMin, codeMax, &coeff->lsb1, &coeff->offset1, units);
}

void groupBoxRegisterLimit::setLimitsFromDirect(double value, quint16 codeMin, quint16 codeMax,
                                                qint16 b, qint16 m, qint8 R, const QString *units)
{
    double lsb, offset;
    if (!registerLimitScaling::directWeight(b, m, R, &lsb, &offset))
        return;
    setLimitsScaled(value, codeMin, codeMax, &lsb, &offset, units);
}
