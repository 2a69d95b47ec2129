#include "groupBoxSignedRegisterLimit.h"

#include <cmath>

#include "DirectCoefficientPair.h"
#include "registerLimitScaling.h"

groupBoxSignedRegisterLimit::groupBoxSignedRegisterLimit(QWidget *parent)
    : QGroupBox(parent), signWrapFactor(1)
{
    setupUi(this);
    shadeRegisterLimitReadOuts(this);
    connect(hexSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &groupBoxSignedRegisterLimit::code2slider);
    connect(horizontalSlider, &QSlider::valueChanged, this, &groupBoxSignedRegisterLimit::slider2code);
}

void groupBoxSignedRegisterLimit::code2slider(int code)
{
    // A code the hex box already held in this exchange means the links go round in a
    // circle (possible when the code range is not a power of two): stop there, with the hex
    // box showing the code of the slider's position, instead of recursing until the stack
    // runs out.
    if (exchangeDepth == 0)
        codesInExchange.clear();
    else if (codesInExchange.contains(code))
        return;
    codesInExchange.append(code);
    ++exchangeDepth;

    // A code above the slider's top is a sign-extended negative number: keep its low bits
    // and count them up from the slider's minimum.
    if (horizontalSlider->maximum() < code)
        horizontalSlider->setValue(horizontalSlider->minimum() + (code & horizontalSlider->maximum()));
    else
        horizontalSlider->setValue(code);

    --exchangeDepth;
}

void groupBoxSignedRegisterLimit::slider2code(int position)
{
    if (position < 0)
        hexSpinBox->setValue(position - horizontalSlider->minimum()
                             + (horizontalSlider->maximum() + 1) * signWrapFactor);
    else
        hexSpinBox->setValue(position);
}

void groupBoxSignedRegisterLimit::setLimits(int hexMin, int hexMax, qint16 sliderMin, qint16 sliderMax,
                                            const double *realMin, const double *realMax,
                                            const QString *units, quint16 signWrapFactor)
{
    this->signWrapFactor = signWrapFactor;
    labelMin->setRange(*realMin, *realMax);
    labelMax->setRange(*realMin, *realMax);
    labelMin->setValue(*realMin);
    labelMax->setValue(*realMax);
    horizontalSlider->setRange(sliderMin, sliderMax);
    hexSpinBox->setRange(hexMin, hexMax);
    doubleSpinBox->setRange(*realMin, *realMax);
    labelUnits->setText(*units);
    doubleSpinBox->setSingleStep((*realMax - *realMin) / (sliderMax - sliderMin));
}

void groupBoxSignedRegisterLimit::setLimitsScaled(double value, int hexMin, int hexMax, qint16 codeMin,
                                                  qint16 codeMax, const double *lsb,
                                                  const double *offset, const QString *units,
                                                  quint16 signWrapFactor)
{
    namespace rls = registerLimitScaling;
    // Without a usable weight there is no range to show; keep the last good one rather
    // than fill the box with infinities.
    if (!rls::usable(*lsb, *offset))
        return;

    this->signWrapFactor = signWrapFactor;
    const double realMin = codeMin * *lsb - *offset;
    const double realMax = codeMax * *lsb - *offset;
    const int decimals = rls::decimalsOf(*lsb) + 1;
    const double scale = std::pow(10.0, decimals);
    const int code = rls::codeOf(value, *lsb, *offset);

    doubleSpinBox->blockSignals(true);
    doubleSpinBox->setDecimals(decimals);
    doubleSpinBox->setSingleStep(*lsb);
    doubleSpinBox->setMinimum(realMin);
    doubleSpinBox->setMaximum(realMax);

    const double roundedMin = rls::roundScaled(realMin, scale);
    const double roundedMax = rls::roundScaled(realMax, scale);
    labelMin->setRange(roundedMin, roundedMax);
    labelMax->setRange(roundedMin, roundedMax);

    horizontalSlider->setRange(codeMin, codeMax);
    hexSpinBox->setRange(hexMin, hexMax);

    labelMin->setValue(roundedMin);
    labelMax->setValue(roundedMax);
    labelUnits->setText(*units);

    // Released even when the caller had blocked them: the page must hear the new value.
    doubleSpinBox->blockSignals(false);
    doubleSpinBox->setValue(value);

    // The hex box holds the register's raw 16-bit code; code2slider brings the slider
    // back to the signed position, and slider2code then finds the same code and stops.
    if (code < 0)
        hexSpinBox->setValue(code - codeMin + (codeMax + 1) * signWrapFactor);
    else
        hexSpinBox->setValue(code);
}

void groupBoxSignedRegisterLimit::setLimitsFromCoeff(double value, int hexMin, int hexMax, qint16 codeMin,
                                                     qint16 codeMax, const DirectCoefficientPair *coeff,
                                                     const QString *units, quint16 signWrapFactor)
{
    if (!coeff)
        return;
    setLimitsScaled(value, hexMin, hexMax, codeMin, codeMax, &coeff->lsb1, &coeff->offset1, units,
                    signWrapFactor);
}

void groupBoxSignedRegisterLimit::setLimitsFromDirect(double value, int hexMin, int hexMax, qint16 codeMin,
                                                      qint16 codeMax, qint16 b, qint16 m, qint8 R,
                                                      const QString *units, quint16 signWrapFactor)
{
    if (m == 0)
        return;
    const double inverseM = 1.0 / m;
    const double lsb = std::pow(10.0, -R) * inverseM;
    const double offset = b * inverseM;
    setLimitsScaled(value, hexMin, hexMax, codeMin, codeMax, &lsb, &offset, units, signWrapFactor);
}
