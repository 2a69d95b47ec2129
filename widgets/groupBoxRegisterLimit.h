// Group box for one PMBus limit register with an unsigned code: real value, slider, hex code.
#pragma once

#include <QtCore/QString>
#include <QtWidgets/QGroupBox>

#include "groupBoxRegisterLimit_form.h"

struct DirectCoefficientPair;

// Slider position and hexadecimal code are the same number and are linked directly. The
// box never converts between the real value and the code by itself: the owning page does,
// reading doubleSpinBox's single step as the weight of one code.
class groupBoxRegisterLimit : public QGroupBox, public Ui_groupBoxRegisterLimit
{
public:
    explicit groupBoxRegisterLimit(QWidget *parent = nullptr);

    void setLimits(quint16 codeMin, quint16 codeMax, const double *realMin, const double *realMax,
                   const QString *units);
    // real = code * lsb - offset. A zero or non-finite lsb or offset leaves the box as it was.
    void setLimitsScaled(double value, quint16 codeMin, quint16 codeMax, const double *lsb,
                         const double *offset, const QString *units);
    // Uses the first coefficient set of the pair.
    void setLimitsFromCoeff(double value, quint16 codeMin, quint16 codeMax,
                            const DirectCoefficientPair *coeff, const QString *units);
    // DIRECT coefficients: lsb = 10^-R / m, offset = b / m. With m = 0 the box is left as it was.
    void setLimitsFromDirect(double value, quint16 codeMin, quint16 codeMax, qint16 b, qint16 m,
                             qint8 R, const QString *units);
};
