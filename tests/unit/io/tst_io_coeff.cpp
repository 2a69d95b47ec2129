// The per-slot coefficient store and the DIRECT conversions, on a slot without a bus.
#include <QtTest>

#include <cstring>

#include "PMBus_packet_lib_IO.h"
#include "PMBus_status.h"
#include "io_peer.h"

namespace {

const uint8_t READ_VIN = 0x88;

// Builds the exact stderr line expected when a command has no valid coefficients. The path and the
// 6842 belong to the compared text, so a changed message in the library must be changed here too.
// The command is padded to two lower-case hex digits.
QString uninitialized(int cmd)
{
    return QString("../PMBus_packet_lib/PMBus_packet_lib_IO:6842:GENERIC_FACILITY-E--1(-1): PMBusGetCoefficients(): "
                   "Uninitialized coefficients for PMBus CMD: 0x%1 -- call unsuccessful.\n")
        .arg(cmd, 2, 16, QChar('0'));
}

// User calibration function for userCalibration(). Doubling makes the received argument visible in
// the result: -2 means it was given -1, while an unextended 0xFFFF would give 131070.
long double twice(int raw)
{
    return 2.0L * raw;
}

} // namespace

// The tests share nothing but the slot handle `h`. QtTest runs init() and cleanup() around each
// data row as well as each plain test, so every row starts on a newly opened slot and sets the
// coefficients it needs itself.
class TestIoCoeff : public QObject
{
    Q_OBJECT

    int h = -1;

private slots:
    void init()
    {
        // The handle must be 0, which holds only while no earlier slot is still open; cleanup()
        // sees to that.
        h = PMBusOpen(nullptr, 2, PMBusHostAdapter_DUMMY, 0, 400000, 0);
        QCOMPARE(h, 0);
    }
    // Runs even when a test returned early at a failed QCOMPARE, so slots are closed here and not
    // at the end of the tests.
    void cleanup()
    {
        closeAllSlots();
    }

    // DIRECT decoding is real = (raw * 10^-R - b) / m. First row: 1000 * 100 / 16380 = 6.105006.
    // Zero code: (0 * 10 - 9927) / 248 = -40.028225. Positive exponent: (1000 / 10 - 10) / 5 = 18.
    void directToReal_data()
    {
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("R");
        QTest::addColumn<int>("raw");
        QTest::addColumn<float>("real");
        QTest::newRow("0..25 over 12 bits") << 16380 << 0 << -2 << 1000 << 6.105006f;
        QTest::newRow("0..100 over 12 bits, full scale") << 4095 << 0 << -2 << 4095 << 100.0f;
        QTest::newRow("-40..125 over 12 bits, zero code") << 248 << 9927 << -1 << 0 << -40.028225f;
        QTest::newRow("sign-extended code") << 1 << 0 << 0 << -100 << -100.0f;
        QTest::newRow("positive exponent") << 5 << 10 << 1 << 1000 << 18.0f;
    }
    void directToReal()
    {
        QFETCH(int, m);
        QFETCH(int, b);
        QFETCH(int, R);
        QFETCH(int, raw);
        QFETCH(float, real);
        // The setter takes b before m, while the table's columns run m, b, R. Swapped arguments
        // would still compile, as all three are plain ints here.
        PMBusSetCoefficients(nullptr, h, READ_VIN, b, m, R);
        QCOMPARE(PMBusDirectToReal(h, READ_VIN, raw), real);
    }

    // With no coefficients set, the result is 2^31 whatever the raw code, so a caller can't take
    // the code itself for a reading. There is no status argument; the stderr line is the only
    // other sign.
    void missingCoefficientsReadAsTwoToThe31()
    {
        for (int raw : {0, 1, 4095, -1}) {
            StderrCapture err;
            QCOMPARE(PMBusDirectToReal(h, READ_VIN, raw), 2147483648.0f);
            QCOMPARE(QString::fromStdString(err.text()), uninitialized(READ_VIN));
        }
        // The other direction fails with the same message but gives code 0, which is also a legal
        // code, so the return value alone doesn't tell the failure.
        StderrCapture err;
        QCOMPARE(PMBusRealToDirect(h, READ_VIN, 12.0f), 0);
        QCOMPARE(QString::fromStdString(err.text()), uninitialized(READ_VIN));
    }

    // The inverse, code = (m * real + b) * 10^R, rounded to the nearest integer with halves going
    // away from zero. First row: 16380 * 6.105 / 100 = 999.999, so 1000.
    void realToDirect_data()
    {
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("R");
        QTest::addColumn<float>("real");
        QTest::addColumn<int>("code");
        QTest::newRow("0..25 over 12 bits") << 16380 << 0 << -2 << 6.105f << 1000;
        QTest::newRow("half rounds up") << 1 << 0 << 0 << 0.5f << 1;
        QTest::newRow("minus half rounds down") << 1 << 0 << 0 << -0.5f << -1;
        // Together with the next row this pins the rounding: half-to-even would give 2 here, and
        // adding 0.5 and taking the floor would give -2 for -2.5.
        QTest::newRow("2.5") << 1 << 0 << 0 << 2.5f << 3;
        QTest::newRow("-2.5") << 1 << 0 << 0 << -2.5f << -3;
        // 248 * -40 + 9927 = 7, times 10^-1 is 0.7, which rounds to 1.
        QTest::newRow("offset and exponent") << 248 << 9927 << -1 << -40.0f << 1;
        // Past the register: the code stops at the end of the 16-bit range instead of wrapping
        // round to 4464 (70000 - 65536) or to a positive code.
        QTest::newRow("above 16 bits") << 1 << 0 << 0 << 70000.0f << 65535;
        // The int result spans -32768 to 65535, so signed and unsigned codes both fit. Wrapped,
        // -40000 would come out as 25536.
        QTest::newRow("below 16 bits") << 1 << 0 << 0 << -40000.0f << -32768;
    }
    void realToDirect()
    {
        QFETCH(int, m);
        QFETCH(int, b);
        QFETCH(int, R);
        QFETCH(float, real);
        QFETCH(int, code);
        PMBusSetCoefficients(nullptr, h, READ_VIN, b, m, R);
        QCOMPARE(PMBusRealToDirect(h, READ_VIN, real), code);
    }

    // The value a setter writes into a 16-bit register saturates to that register's range.
    void registerWord_data()
    {
        QTest::addColumn<float>("real");
        QTest::addColumn<bool>("isSigned");
        QTest::addColumn<int>("word");
        // The word is the two's complement bit pattern, so -1 is 0xFFFF.
        QTest::newRow("signed, in range") << -1.0f << true << 0xFFFF;
        // 40000 would fit an unsigned register; the signed flag is what stops it at 32767.
        QTest::newRow("signed, too high") << 40000.0f << true << 0x7FFF;
        QTest::newRow("signed, too low") << -40000.0f << true << 0x8000;
        QTest::newRow("unsigned, in range") << 1000.0f << false << 1000;
        // Unsigned registers stop at 0 for negative values; the bit pattern of -5, 0xFFFB, would
        // be a command close to full scale.
        QTest::newRow("unsigned, negative") << -5.0f << false << 0;
        QTest::newRow("unsigned, too high") << 70000.0f << false << 0xFFFF;
        // NaN compares false with both limits, so it needs a defined result of its own: 0.
        QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << false << 0;
    }
    void registerWord()
    {
        QFETCH(float, real);
        QFETCH(bool, isSigned);
        QFETCH(int, word);
        // With b = 0, m = 1 and R = 0 the code equals the real value, so the rows show the
        // saturation alone.
        PMBusSetCoefficients(nullptr, h, READ_VIN, 0, 1, 0);
        QCOMPARE(int(PMBusRealToDirectWord(h, READ_VIN, real, isSigned ? 1 : 0)), word);
    }

    // Setting a range also derives the coefficients, with the slope scaled by powers of ten as far
    // as 16 bits allow. 4095 codes over 25 V are 163.8 per volt; times 100 that is m = 16380 with
    // R = -2, and another ten would give 163800, past 32767.
    void coeffInfoFitsAndNames()
    {
        int status = -99;
        PMBusSetCoeffInfo(&status, h, READ_VIN, 0.0f, 25.0f, 0, 4095, "Input voltage with a much too long name");
        QCOMPARE(status, 0);
        // Start values differ from the expected ones, so a getter that reports success without
        // writing is caught.
        int16_t b = 1, m = 1;
        int8_t R = 1;
        PMBusGetCoefficients(&status, h, READ_VIN, &b, &m, &R);
        QCOMPARE(status, 0);
        QCOMPARE(int(b), 0);
        QCOMPARE(int(m), 16380);
        QCOMPARE(int(R), -2);

        float lo = -1, hi = -1;
        int16_t cmin = -1, cmax = -1;
        // The lengths passed below don't count the terminating zero, so each buffer is one byte
        // longer than its length.
        char cmd_name[257], name[257];
        // The coefficient outputs may be null here, unlike in PMBusGetCoefficients().
        PMBusGetCoeffInfo(&status, h, READ_VIN, &lo, &hi, &cmin, &cmax, nullptr, nullptr, nullptr, 256, cmd_name, 256,
                          name);
        QCOMPARE(status, 0);
        QCOMPARE(lo, 0.0f);
        QCOMPARE(hi, 25.0f);
        QCOMPARE(int(cmin), 0);
        QCOMPARE(int(cmax), 4095);
        QCOMPARE(QString(cmd_name), QString("READ_VIN"));
        QCOMPARE(QString(name), QString("Input voltage with a much too lo"));  // 32 characters

        // A record without a name shows the command's; short buffers are cut at their length.
        PMBusSetCoeffInfo(&status, h, 0x89, 0.0f, 10.0f, 0, 4095, nullptr);
        char small[5];
        // Wipes the previous name and leaves no zero byte behind, so the getter has to write the
        // terminator itself.
        std::memset(name, 'x', sizeof name);
        PMBusGetCoeffInfo(&status, h, 0x89, &lo, &hi, &cmin, &cmax, &b, &m, &R, 4, small, 256, name);
        QCOMPARE(QString(small), QString("READ"));
        QCOMPARE(QString(name), QString("READ_IIN"));
        // 4095 / 10 is 409.5; scaled by ten it is 4095, and a further ten, 40950, would not fit 16
        // bits.
        QCOMPARE(int(m), 4095);
    }

    // The record read as one value: every field of a valid record, names included; without one
    // (cleared, though the slot still holds its old contents, or no open slot) ok is false, every
    // field keeps its start value and nothing is printed.
    void coeffInfoReadAsOneValue_data()
    {
        QTest::addColumn<int>("handle");  // -1: the open slot
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<bool>("ok");
        QTest::newRow("valid record") << -1 << false << true;
        QTest::newRow("cleared record") << -1 << true << false;
        // Only slot 0 is open during a test, so 5 is within the table but unallocated.
        QTest::newRow("free slot") << 5 << false << false;
        QTest::newRow("negative handle") << -3 << false << false;
    }
    void coeffInfoReadAsOneValue()
    {
        QFETCH(int, handle);
        QFETCH(bool, cleared);
        QFETCH(bool, ok);
        PMBusSetCoeffInfo(nullptr, h, READ_VIN, -2.5f, 25.0f, -100, 4095, "VIN sense");
        // Replaces the slope fitted by the call above but keeps its ranges and name. The order
        // matters: the other way round, the fit would overwrite these three values.
        PMBusSetCoefficients(nullptr, h, READ_VIN, -3, 7, -1);
        if (cleared)
            PMBusClearCoeffInfo(nullptr, h, READ_VIN);

        StderrCapture err;
        const PMBusCoeffInfoRead info = PMBusReadCoeffInfo(handle == -1 ? h : handle, READ_VIN);
        QCOMPARE(QString::fromStdString(err.text()), QString());
        QCOMPARE(info.ok, ok);
        QCOMPARE(info.real_min, ok ? -2.5f : 0.0f);
        QCOMPARE(info.real_max, ok ? 25.0f : 0.0f);
        QCOMPARE(int(info.code_min), ok ? -100 : 0);
        QCOMPARE(int(info.code_max), ok ? 4095 : 0);
        QCOMPARE(int(info.b), ok ? -3 : 0);
        QCOMPARE(int(info.m), ok ? 7 : 0);
        QCOMPARE(int(info.R), ok ? -1 : 0);
        QCOMPARE(QString(info.cmd_name), ok ? QString("READ_VIN") : QString());
        QCOMPARE(QString(info.name), ok ? QString("VIN sense") : QString());
    }

    // Valid coefficients and coefficient info share one flag; clearing keeps the contents, so
    // new coefficients revive the old name and ranges.
    void clearingKeepsTheRecord()
    {
        PMBusSetCoeffInfo(nullptr, h, READ_VIN, 0.0f, 25.0f, 0, 4095, "VIN");
        int status = -99;
        QCOMPARE(PMBusClearCoeffInfo(&status, h, READ_VIN), h);
        QCOMPARE(status, 0);
        int16_t b = 5, m = 5;
        int8_t R = 5;
        PMBusGetCoefficients(&status, h, READ_VIN, &b, &m, &R);
        QCOMPARE(status, -1);
        // A caller that ignores the status goes on with whatever its variables held before.
        QCOMPARE(int(m), 5);  // outputs untouched on failure

        PMBusSetCoefficients(&status, h, READ_VIN, 3, 7, -1);
        float lo, hi;
        int16_t cmin, cmax;
        char name[257];
        PMBusGetCoeffInfo(&status, h, READ_VIN, &lo, &hi, &cmin, &cmax, &b, &m, &R, 0, nullptr, 256, name);
        QCOMPARE(status, 0);
        QCOMPARE(QString(name), QString("VIN"));
        // The range is still the old 0..25 although the slope is now 7: setting coefficients
        // doesn't recompute the range, so the two can disagree.
        QCOMPARE(hi, 25.0f);
        QCOMPARE(int(m), 7);
        QCOMPARE(int(b), 3);
    }

    // A zero slope (given, or left by a range nothing fits) never makes a usable record.
    void zeroSlopeIsNeverValid_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("m = 0") << 0;
        QTest::newRow("m truncating to 0") << 1;
        QTest::newRow("empty code range") << 2;
        QTest::newRow("reversed real range") << 3;
    }
    void zeroSlopeIsNeverValid()
    {
        QFETCH(int, how);
        int status = -99;
        switch (how) {
        case 0: PMBusSetCoefficients(&status, h, READ_VIN, 0, 0, 0); break;
        // The slope is stored in 16 bits, and the low 16 bits of 65536 are all zero. The check
        // therefore has to be made on the stored value, not on the argument.
        case 1: PMBusSetCoefficients(&status, h, READ_VIN, 0, 65536, 0); break;
        case 2: PMBusSetCoeffInfo(&status, h, READ_VIN, 0.0f, 25.0f, 100, 100, "VIN"); break;
        // The real span is -25, which would give a negative slope; the record is refused instead
        // of being stored that way.
        case 3: PMBusSetCoeffInfo(&status, h, READ_VIN, 25.0f, 0.0f, 0, 4095, "VIN"); break;
        }
        QCOMPARE(status, -1);
        QCOMPARE(int(PMBusDeviceSlots[h].coeff[READ_VIN].valid), 0);
        StderrCapture err;
        // An invalid record must take the missing-coefficients path, since converting with it
        // would divide by zero.
        QCOMPARE(PMBusDirectToReal(h, READ_VIN, 100), 2147483648.0f);
        QCOMPARE(QString::fromStdString(err.text()), uninitialized(READ_VIN));
    }

    void nullOutputsAreRefused()
    {
        // A valid record is stored first, so the failures below can come only from the null
        // pointers.
        PMBusSetCoefficients(nullptr, h, READ_VIN, 0, 1, 0);
        int status = -99;
        int16_t b = 0, m = 0;
        PMBusGetCoefficients(&status, h, READ_VIN, &b, &m, nullptr);
        QCOMPARE(status, -1);
        StderrCapture err;
        float lo = 0;
        int16_t c = 0;
        // Only real_max is null among the four required outputs, yet the message lists them all.
        // The null coefficient and name pointers are allowed. With no status pointer the error
        // goes to stderr.
        PMBusGetCoeffInfo(nullptr, h, READ_VIN, &lo, nullptr, &c, &c, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr);
        QCOMPARE(QString::fromStdString(err.text()),
                 QString("../PMBus_packet_lib/PMBus_packet_lib_IO:6954:GENERIC_FACILITY-E--1(-1): PMBusGetCoeffInfo(): "
                         "One or more null pointers passed for real_min_p, real_max_p, code_min_p, code_max_p -- call "
                         "unsuccessful.\n"));
    }

    // The reopened slot gets the same handle, so coefficients left valid would silently scale the
    // next device's readings.
    void openingASlotForgetsTheLastDevice()
    {
        PMBusSetCoefficients(nullptr, h, READ_VIN, 0, 1, 0);
        PMBusClose(nullptr, h);
        QCOMPARE(PMBusOpen(nullptr, 2, PMBusHostAdapter_DUMMY, 0, 400000, 0), h);
        int status = -99;
        int16_t b, m;
        int8_t R;
        PMBusGetCoefficients(&status, h, READ_VIN, &b, &m, &R);
        QCOMPARE(status, -1);
    }

    // Clearing is no error on a slot that isn't open. The second call passes no status pointer,
    // which is where a failure would be printed.
    void clearAllOnAFreeSlotIsQuiet()
    {
        int status = -99;
        StderrCapture err;
        PMBusClearAllCoefficients(&status, 6);
        QCOMPARE(status, 0);
        PMBusClearAllCoeffInfo(nullptr, 6);
        QCOMPARE(QString::fromStdString(err.text()), QString());
    }

    void userCalibration()
    {
        StderrCapture err;
        // Without a calibration function the code comes back unchanged and a notice is printed, so
        // callers still get a usable number.
        QCOMPARE(double(PMBusCallUserCalOutput(h, READ_VIN, 1234)), 1234.0);
        QCOMPARE(QString::fromStdString(err.text()),
                 QString("../PMBus_packet_lib/PMBus_packet_lib_IO:6997:GENERIC_FACILITY-E--1(-1): "
                         "PMBusCallUserCalOutput(): Uninitialized function pointer for PMBusCMD: 0x88 -- output "
                         "un-calibrated.\n"));
        PMBusSetUserCalOutput(h, READ_VIN, twice);
        // 0xFFFF reaches the function as -1, and twice() makes it -2.
        QCOMPARE(double(PMBusCallUserCalOutput(h, READ_VIN, 0xFFFF)), -2.0);  // the code is sign-extended
        PMBusSetUserCalOutput(h, READ_VIN, nullptr);
    }
};

QTEST_GUILESS_MAIN(TestIoCoeff)
#include "tst_io_coeff.moc"
