// The six outputs of a telemetry block read (diagnostic word, IIN, second voltage, VIN, PIN,
// TEMP), set to marks beforehand so that a read which must not write them shows if it did.
#pragma once

#include <QtTest/QtTest>

#include <cstdint>

struct BlockReadings
{
    uint16_t diag = 7;
    float iin = 1, vout = 2, vin = 3, pin = 4, temp = 5;

    // A failed or truncated read leaves every output as it was.
    void checkUntouched() const
    {
        QCOMPARE(int(diag), 7);
        QCOMPARE(iin, 1.0f);
        QCOMPARE(vout, 2.0f);
        QCOMPARE(vin, 3.0f);
        QCOMPARE(pin, 4.0f);
        QCOMPARE(temp, 5.0f);
    }
};
