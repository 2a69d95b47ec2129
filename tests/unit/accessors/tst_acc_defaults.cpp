// The QP7140 device open and its default coefficients, on the adapter kind without a bus, and the
// diagnostic-word bit order, which needs no device at all.
#include <QtTest>

#include <cstring>

#include "PMBusLib.h"

// Checks which conversion coefficients a QP7140 open installs and how a 16-bit word is spread over
// sixteen flag outputs. The coefficient tests open a device on the dummy adapter and query it by
// command: one compares the real and code ranges and the record name, another the m, b and R
// derived from such ranges. A failed open must leave the slot table empty, which works only
// because cleanup closes the handle of the test before. The flag tests call the unpacking function
// directly and open nothing.
class TestAccDefaults : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void defaultCoefficients_data();
    void defaultCoefficients();
    void defaultsAreFittedPerSlot();
    void failedOpenInstallsNothing();
    void unpackFlags16_data();
    void unpackFlags16();

private:
    PMBusDeviceHandle m_handle = -1;
};

void TestAccDefaults::cleanup()
{
    // failedOpenInstallsNothing requires every slot to be free, so a handle left open by an
    // earlier test would make it fail.
    if (m_handle >= 0)
        PMBusClose(nullptr, m_handle);
    m_handle = -1;
}

void TestAccDefaults::defaultCoefficients_data()
{
    QTest::addColumn<int>("cmd");
    QTest::addColumn<QString>("name");  // the name the coefficient editor shows
    QTest::addColumn<float>("realMin");
    QTest::addColumn<float>("realMax");
    QTest::addColumn<int>("codeMin");
    QTest::addColumn<int>("codeMax");

    // A row gives two points of a straight line: code 0 stands for 0.0634 and code 4095 for
    // 18.696733.
    QTest::newRow("VOUT_UV_WARN_LIMIT") << 0x43 << "VOUT_UV_WARN_LIMIT" << 0.0634f << 18.696733f << 0 << 4095;
    // Temperature codes are signed: -4096 to 4095 is 8191 steps over 511.9375 degrees, so one step
    // is 0.0625 degrees.
    QTest::newRow("OT_FAULT_LIMIT") << 0x4F << "OT_FAULT_LIMIT" << -256.0f << 255.9375f << -4096 << 4095;
    QTest::newRow("OT_WARN_LIMIT") << 0x51 << "OT_WARN_LIMIT" << -256.0f << 255.9375f << -4096 << 4095;
    QTest::newRow("VIN_OV_WARN_LIMIT") << 0x57 << "VIN_OV_WARN_LIMIT" << 0.0634f << 18.696733f << 0 << 4095;
    QTest::newRow("VIN_UV_WARN_LIMIT") << 0x58 << "VIN_UV_WARN_LIMIT" << 0.0634f << 18.696733f << 0 << 4095;
    QTest::newRow("MFR_IIN_OC_WARN_LIMIT") << 0xD3 << "MFR_IIN_OC_WARN_LIMIT" << 0.4255f << 62.08314f << 0 << 4095;
    // Same numbers as the VIN limit rows 0x57 and 0x58: a limit and the reading it guards share
    // one scale, so their codes can be compared directly.
    QTest::newRow("READ_VIN") << 0x88 << "READ_VIN" << 0.0634f << 18.696733f << 0 << 4095;
    QTest::newRow("MFR_READ_IIN") << 0xD1 << "MFR_READ_IIN" << 0.4255f << 62.08314f << 0 << 4095;
    QTest::newRow("READ_VOUT") << 0x8B << "READ_VOUT" << 0.0634f << 18.696733f << 0 << 4095;
    QTest::newRow("READ_TEMPERATURE_1") << 0x8D << "READ_TEMPERATURE_1" << -256.0f << 255.9375f << -4096 << 4095;
    QTest::newRow("MFR_READ_PIN") << 0xD2 << "MFR_READ_PIN" << 5.3799f << 1160.0905f << 0 << 4095;
    QTest::newRow("MFR_PIN_OP_WARN_LIMIT") << 0xD4 << "MFR_PIN_OP_WARN_LIMIT" << 5.3799f << 1160.0905f << 0 << 4095;
    QTest::newRow("READ_AUX") << 0xD0 << "READ_AUX" << 0.0204f << 18.620255f << 0 << 4095;
    QTest::newRow("READ_PIN_PEAK") << 0xD5 << "READ_PIN_PEAK" << 5.3799f << 1160.0905f << 0 << 4095;
    QTest::newRow("READ_AVG_VIN") << 0xDC << "READ_AVG_VIN" << 0.0634f << 18.696733f << 0 << 4095;
    QTest::newRow("READ_AVG_VOUT") << 0xDD << "READ_AVG_VOUT" << 0.0634f << 18.696733f << 0 << 4095;
    QTest::newRow("READ_AVG_IIN") << 0xDE << "READ_AVG_IIN" << 0.4255f << 62.08314f << 0 << 4095;
    QTest::newRow("READ_AVG_PIN") << 0xDF << "READ_AVG_PIN" << 5.3799f << 1160.0905f << 0 << 4095;
}

void TestAccDefaults::defaultCoefficients()
{
    QFETCH(int, cmd);
    QFETCH(QString, name);
    QFETCH(float, realMin);
    QFETCH(float, realMax);
    QFETCH(int, codeMin);
    QFETCH(int, codeMax);

    int status = 99;
    m_handle = PMBusOpenQP7140(&status, 2, PMBusHostAdapter_DUMMY, 0, 400000, uint8_t(0x40));
    QVERIFY(m_handle >= 0);
    QCOMPARE(status, 0);

    float rmin = 0, rmax = 0;
    int16_t cmin = 0, cmax = 0;
    // One byte longer than the size of 256 passed below and zeroed, so the names stay terminated
    // even if all 256 bytes are filled.
    char cmdName[257] = {}, recordName[257] = {};
    status = 99;
    PMBusGetCoeffInfo(&status, m_handle, uint8_t(cmd), &rmin, &rmax, &cmin, &cmax, nullptr, nullptr, nullptr, 256,
                      cmdName, 256, recordName);
    QCOMPARE(status, 0);
    // The range comes back as it was given, not recalculated from the rounded coefficients: for
    // READ_VIN those would turn code 0 into 1393 / 21977 = 0.06338, too far from 0.0634 for
    // QCOMPARE's float tolerance.
    QCOMPARE(rmin, realMin);
    QCOMPARE(rmax, realMax);
    QCOMPARE(int(cmin), codeMin);
    QCOMPARE(int(cmax), codeMax);
    QCOMPARE(QString::fromLatin1(recordName), name);
}

// Two evaluated examples: the conversions of temperature and input voltage rest on them.
void TestAccDefaults::defaultsAreFittedPerSlot()
{
    m_handle = PMBusOpenQP7140(nullptr, 2, PMBusHostAdapter_DUMMY, 0, 400000, 0x40);  // the int-address entry
    QVERIFY(m_handle >= 0);

    // The expected numbers follow from the ranges in the table above. Temperature: 8191 codes over
    // 511.9375 degrees is 16 per degree, kept as 16000 with R = -3. Voltage: 4095 codes over
    // 18.633333 V is about 219.767 per volt, kept as 21977 with R = -2, and b is -0.0634 * 21977,
    // about -1393.
    struct Expected
    {
        uint8_t cmd;
        int m, b, R;
    } const expected[] = {{0x8D, 16000, 0, -3}, {0x88, 21977, -1393, -2}};
    for (const Expected &e : expected) {
        int16_t b = 0, m = 0;
        int8_t R = 0;
        int status = 99;
        // b comes before m in this call. Both are int16_t pointers, so swapping them would still
        // compile.
        PMBusGetCoefficients(&status, m_handle, e.cmd, &b, &m, &R);
        QCOMPARE(status, 0);
        QCOMPARE(int(m), e.m);
        QCOMPARE(int(b), e.b);
        QCOMPARE(int(R), e.R);
    }

    // A command the defaults leave alone has no coefficients.
    int16_t b = 0, m = 0;
    int8_t R = 0;
    int status = 0;
    PMBusGetCoefficients(&status, m_handle, 0x35, &b, &m, &R);
    QCOMPARE(status, -1);
}

void TestAccDefaults::failedOpenInstallsNothing()
{
    // Kind 3 (Atmel) has no driver: the open fails and no slot may carry coefficients.
    int status = 99;
    PMBusDeviceHandle h = PMBusOpenQP7140(&status, 2, PMBusHostAdapter_ATMEL, 0, 400000, uint8_t(0x40));
    QVERIFY(h < 0);
    // A negative handle names no slot to look at, so the whole table is searched.
    for (int slot = 0; slot < PMBUS_MAX_DEVICES; ++slot)
        QVERIFY(!PMBusDeviceSlots[slot].allocated);
}

void TestAccDefaults::unpackFlags16_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QVector<int>>("flags");  // in argument order: bits 7..0, then 15..8

    QTest::newRow("bit 0 is the eighth") << 0x0001 << QVector<int>{0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("bit 15 is the ninth") << 0x8000 << QVector<int>{0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("bits 7 and 8") << 0x0180 << QVector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    // The low byte C3 is 11000011 and fills the first eight flags; the high byte 5A is 01011010
    // and fills the last eight.
    QTest::newRow("mixed") << 0x5AC3 << QVector<int>{1, 1, 0, 0, 0, 0, 1, 1, 0, 1, 0, 1, 1, 0, 1, 0};
}

void TestAccDefaults::unpackFlags16()
{
    QFETCH(int, value);
    QFETCH(QVector<int>, flags);

    int f[16];
    // -1 is neither of the two flag values, so an output that was never written fails the
    // comparison.
    for (int &x : f)
        x = -1;
    PMBusUnpackFlags16(uint16_t(value), &f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &f[6], &f[7], &f[8], &f[9], &f[10],
                       &f[11], &f[12], &f[13], &f[14], &f[15]);
    for (int i = 0; i < 16; ++i)
        QVERIFY2(f[i] == flags[i], qPrintable(QString("flag %1").arg(i)));

    // Null pointers are skipped.
    PMBusUnpackFlags16(uint16_t(value), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

QTEST_GUILESS_MAIN(TestAccDefaults)
#include "tst_acc_defaults.moc"
