#include "groupBoxSignedRegisterLimit.h"

#include "DirectCoefficientPair.h"
#include "registerLimitRange.h"
#include "registerLimitScaling.h"
#include "shownValues.h"

#include <algorithm>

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
    registerLimitRange::show(*this, sliderMin, sliderMax, hexMin, hexMax, *realMin, *realMax, *units);
    doubleSpinBox->setSingleStep((*realMax - *realMin) / (sliderMax - sliderMin));
}

void groupBoxSignedRegisterLimit::setLimitsScaled(double value, int hexMin, int hexMax, qint16 codeMin,
                                                  qint16 codeMax, const double *lsb,
                                                  const double *offset, const QString *units,
                                                  quint16 signWrapFactor)
{
    // Without a usable weight there is no range to show; keep the last good one rather
    // than fill the box with infinities.
    if (!registerLimitScaling::usable(*lsb, *offset))
        return;
    // A range set up afresh shows the chip's value in it: its page hears the value through the
    // box's signals (a twin follows), and nothing of it is written (shownValues).
    const shownValues::Showing showing;

    this->signWrapFactor = signWrapFactor;
    const registerLimitRange::Scaled range =
        registerLimitRange::setUp(*this, value, codeMin, codeMax, hexMin, hexMax, *lsb, *offset, 1);

    labelMin->setValue(range.roundedMin);
    labelMax->setValue(range.roundedMax);
    labelUnits->setText(*units);

    // Released even when the caller had blocked them: the page must hear the new value.
    doubleSpinBox->blockSignals(false);
    doubleSpinBox->setValue(value);

    // A value beyond the register's reach (300 degrees on a limit that ends at 255.94) is
    // held at the nearest end of the code range, as the real value is. Unclamped, its code
    // would land in the hex box's sign bits and come back through code2slider as a negative
    // position (4800 as -3392).
    const int code = std::clamp(range.code, int(codeMin), int(codeMax));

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
    double lsb, offset;
    if (!registerLimitScaling::directWeight(b, m, R, &lsb, &offset))
        return;
    setLimitsScaled(value, hexMin, hexMax, codeMin, codeMax, &lsb, &offset, units, signWrapFactor);
}
