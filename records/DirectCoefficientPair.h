// The two PMBus DIRECT coefficient sets (m, b, R) of one command, with the lsb and offset
// each implies: real = lsb * code - offset, code = (real + offset) / lsb.
#pragma once

#include <QtCore/QtGlobal>

// Plain value record, kept by value in the pages' command-code maps. The derived doubles
// are only meaningful after set() or setBoth(); m = 0 is not refused here and yields an
// infinite lsb (users of the record check before converting).
struct DirectCoefficientPair
{
    qint16 m1;
    qint16 b1;
    qint16 m2;
    qint16 b2;
    qint8 R1;
    qint8 R2;
    double lsb1;
    double offset1;
    double lsb2;
    double offset2;

    void recompute();
    void set(qint16 m1, qint16 b1, qint8 R1, qint16 m2, qint16 b2, qint8 R2);
    void setBoth(qint16 m, qint16 b, qint8 R);
};
