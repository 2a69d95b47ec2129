// Group box for one PMBus limit register with a two's-complement code (OT_WARN_LIMIT,
// OT_FAULT_LIMIT): real value, slider over the signed range, raw 16-bit code in hex.
#pragma once

#include <QtCore/QString>
#include <QtCore/QVector>
#include <QtWidgets/QGroupBox>

#include "groupBoxRegisterLimit_form.h"

struct DirectCoefficientPair;

class groupBoxSignedRegisterLimit : public QGroupBox, public Ui_groupBoxRegisterLimit
{
    Q_OBJECT

public:
    explicit groupBoxSignedRegisterLimit(QWidget *parent = nullptr);

    void setLimits(int hexMin, int hexMax, qint16 sliderMin, qint16 sliderMax, const double *realMin,
                   const double *realMax, const QString *units, quint16 signWrapFactor);
    // real = code * lsb - offset. A zero or non-finite lsb or offset leaves the box as it was.
    void setLimitsScaled(double value, int hexMin, int hexMax, qint16 codeMin, qint16 codeMax,
                         const double *lsb, const double *offset, const QString *units,
                         quint16 signWrapFactor);
    // Uses the first coefficient set of the pair.
    void setLimitsFromCoeff(double value, int hexMin, int hexMax, qint16 codeMin, qint16 codeMax,
                            const DirectCoefficientPair *coeff, const QString *units,
                            quint16 signWrapFactor);
    // DIRECT coefficients: lsb = 10^-R / m, offset = b / m. With m = 0 the box is left as it was.
    void setLimitsFromDirect(double value, int hexMin, int hexMax, qint16 codeMin, qint16 codeMax,
                             qint16 b, qint16 m, qint8 R, const QString *units,
                             quint16 signWrapFactor);

    // How a negative slider position becomes its register code in the hex box:
    // position - slider minimum + (slider maximum + 1) * signWrapFactor. With the range
    // -4096..4095 the register holds a 13-bit value sign-extended to 16 bits, hence 15.
    quint16 signWrapFactor;

public slots:
    void code2slider(int code);
    void slider2code(int position);

private:
    // Codes the hex box has taken during the current hex -> slider -> hex exchange, and how
    // deep code2slider is nested in it. With a code range that is not a power of two the two
    // mappings are not each other's inverse and can chase each other round a circle.
    QVector<int> codesInExchange;
    int exchangeDepth = 0;
};
