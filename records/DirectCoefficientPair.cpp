#include "DirectCoefficientPair.h"

#include <cmath>

namespace {

// PMBus DIRECT: X = (Y * 10^-R - b) / m, so one code step weighs 10^-R / m and the
// offset subtracted from code * lsb is b / m.
void derive(qint16 m, qint16 b, qint8 R, double &lsb, double &offset)
{
    const double inverseM = 1.0 / static_cast<double>(m);
    lsb = std::pow(10.0, -static_cast<double>(R)) * inverseM;
    offset = inverseM * static_cast<double>(b);
}

} // namespace

void DirectCoefficientPair::recompute()
{
    derive(m1, b1, R1, lsb1, offset1);
    derive(m2, b2, R2, lsb2, offset2);
}

void DirectCoefficientPair::set(qint16 m1, qint16 b1, qint8 R1, qint16 m2, qint16 b2, qint8 R2)
{
    this->m1 = m1;
    this->b1 = b1;
    this->R1 = R1;
    this->m2 = m2;
    this->b2 = b2;
    this->R2 = R2;
    recompute();
}

void DirectCoefficientPair::setBoth(qint16 m, qint16 b, qint8 R)
{
    set(m, b, R, m, b, R);
}
