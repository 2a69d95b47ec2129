// Every coefficient record of a device slot as text, one line a record with its range, codes,
// coefficients and name: what a test compares to tell that the records were put back exactly.
#pragma once

#include <PMBusLib.h>

#include <QString>
#include <QStringList>

inline QStringList coeffRecordTexts(PMBusDeviceHandle handle)
{
    QStringList all;
    for (int c = 0; c < 256; ++c) {
        const PMBusCoeffInfoRead r = PMBusReadCoeffInfo(handle, quint8(c));
        if (r.ok)
            all << QStringLiteral("%1: %2 %3 %4 %5 b %6 m %7 R %8 %9")
                       .arg(c, 2, 16)
                       .arg(double(r.real_min), 0, 'g', 9)
                       .arg(double(r.real_max), 0, 'g', 9)
                       .arg(r.code_min)
                       .arg(r.code_max)
                       .arg(r.b)
                       .arg(r.m)
                       .arg(r.R)
                       .arg(QString::fromLatin1(r.name));
    }
    return all;
}
