#include "groupBoxRegisterLimit.h"

#include <cmath>

#include "DirectCoefficientPair.h"
#include "registerLimitScaling.h"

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
    labelMin->setRange(*realMin, *realMax);
    labelMax->setRange(*realMin, *realMax);
    labelMin->setValue(*realMin);
    labelMax->setValue(*realMax);
    horizontalSlider->setRange(codeMin, codeMax);
    hexSpinBox->setRange(codeMin, codeMax);
    doubleSpinBox->setRange(*realMin, *realMax);
    labelUnits->setText(*units);
    const unsigned span = static_cast<unsigned>(codeMax - codeMin);
    doubleSpinBox->setSingleStep((*realMax - *realMin) / span);
}

void groupBoxRegisterLimit::setLimitsScaled(double value, quint16 codeMin, quint16 codeMax,
                                            const double *lsb, const double *offset,
                                            const QString *units)
{
    namespace rls = registerLimitScaling;
    // Without a usable weight there is no range to show; keep the last good one rather
    // than fill the box with infinities.
    if (!rls::usable(*lsb, *offset))
        return;

    const double realMin = codeMin * *lsb - *offset;
    const double realMax = codeMax * *lsb - *offset;
    const int decimals = rls::decimalsOf(*lsb) + 2;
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
    hexSpinBox->setRange(codeMin, codeMax);

    doubleSpinBox->blockSignals(false);
    doubleSpinBox->setValue(value);

    horizontalSlider->setValue(code);

    labelMin->setValue(realMin);
    labelMax->setValue(realMax);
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
    if (m == 0)
        return;
    const double inverseM = 1.0 / m;
    const double lsb = std::pow(10.0, -R) * inverseM;
    const double offset = b * inverseM;
    setLimitsScaled(value, codeMin, codeMax, &lsb, &offset, units);
}
