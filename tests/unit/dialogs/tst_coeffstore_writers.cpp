// The per-command writers: what each one stores in the bus library (read back through
// PMBusGetCoeffInfo), and that a page without a device slot stores and prints nothing.
#include <QtTest/QtTest>

#include <cstring>

#include "CoeffStoreRecords.h"
#include "PMBusLib.h"
#include "StderrCapture.h"

namespace {

using Writer = void (*)(const CoeffRangeSet &, int *, PMBusDeviceHandle);
using RangeField = double CoeffRangeSet::*;

// One row of expectations for a writer. The name is both the test row's label and the name the
// library must hand back, and the two member pointers say which fields of the range set the writer
// should have used.
struct WriterCase
{
    const char *name;
    Writer writer;
    int code;
    RangeField minimum;
    RangeField maximum;
    bool signedCodes;
};

// The string and the function name both come from NAME, so a row cannot pair one command's name
// with another command's writer.
#define W(NAME, CODE, MIN, MAX, SIGNED) {#NAME, setCoeffInfo_##NAME, CODE, &CoeffRangeSet::MIN, &CoeffRangeSet::MAX, SIGNED}

// Command code, stored name, quantity and code range of every writer.
const WriterCase kWriters[] = {
    W(VOUT_UV_WARN_LIMIT, 0x43, voutMin, voutMax, false),
    W(OT_FAULT_LIMIT, 0x4F, temperatureMin, temperatureMax, true),
    W(OT_WARN_LIMIT, 0x51, temperatureMin, temperatureMax, true),
    W(VIN_OV_WARN_LIMIT, 0x57, vinMin, vinMax, false),
    W(VIN_UV_WARN_LIMIT, 0x58, vinMin, vinMax, false),
    W(IIN_OC_WARN_LIMIT, 0x5D, iinMin, iinMax, false),
    W(READ_EIN, 0x86, pinMin, pinMax, false),
    W(MFR_IIN_OC_WARN_LIMIT, 0xD3, iinMin, iinMax, false),
    W(READ_VIN, 0x88, vinMin, vinMax, false),
    W(READ_IIN, 0x89, iinMin, iinMax, false),
    W(MFR_READ_IIN, 0xD1, iinMin, iinMax, false),
    W(READ_VOUT, 0x8B, voutMin, voutMax, false),
    W(READ_TEMPERATURE_1, 0x8D, temperatureMin, temperatureMax, true),
    W(READ_PIN, 0x97, pinMin, pinMax, false),
    W(MFR_READ_PIN, 0xD2, pinMin, pinMax, false),
    W(MFR_PIN_OP_WARN_LIMIT, 0xD4, pinMin, pinMax, false),
    W(READ_AUX, 0xD0, auxMin, auxMax, false),
    W(READ_PIN_PEAK, 0xD5, peakPinMin, peakPinMax, false),
    W(READ_AVG_VIN, 0xDC, avgVinMin, avgVinMax, false),
    W(READ_AVG_VOUT, 0xDD, avgVoutMin, avgVoutMax, false),
    W(READ_AVG_IIN, 0xDE, avgIinMin, avgIinMax, false),
    W(READ_AVG_PIN, 0xDF, avgPinMin, avgPinMax, false),
};

#undef W

// Every quantity, and every copy, with a range of its own: a writer that takes the wrong
// field stores the wrong range. The copies would be equal after setCoeffRanges; here they
// are not, on purpose.
CoeffRangeSet distinctRanges()
{
    // The empty braces zero every field first, so one missed below would be 0 rather than an
    // indeterminate value.
    CoeffRangeSet r{};
    r.signedCodeMin = -4096;
    r.signedCodeMax = 4095;
    r.unsignedCodeMin = 0;
    r.unsignedCodeMax = 4095;
    r.voutMin = 0.1;        r.voutMax = 20.575;
    r.temperatureMin = -256; r.temperatureMax = 255.9375;
    r.iinMin = 0.5;         r.iinMax = 4.595;
    r.vinMin = 0.081558;    r.vinMax = 18.636003;
    r.pinMin = 1.0;         r.pinMax = 41.95;
    r.auxMin = 0.0;         r.auxMax = 10.2375;
    // A peak writer that took the plain power fields would store 1.0 to 41.95 instead of 2.0 to
    // 83.9, and storesItsCommand would catch it.
    r.peakPinMin = 2.0;     r.peakPinMax = 83.9;
    r.avgVinMin = 0.2;      r.avgVinMax = 30.0;
    r.avgVoutMin = 0.3;     r.avgVoutMax = 25.0;
    r.avgIinMin = 0.05;     r.avgIinMax = 9.0;
    r.avgPinMin = 3.0;      r.avgPinMax = 120.0;
    return r;
}

// True if the library reports status 0 for this command's record. The fit results are not wanted,
// so null is passed for them.
bool recordValid(PMBusDeviceHandle handle, int code)
{
    float realMin = 0, realMax = 0;
    int16_t codeMin = 0, codeMax = 0;
    char cmdName[257] = {}, name[257] = {};
    // 1234 is a marker that the checks treat as "not written": if the call left the status alone,
    // the record would count as not valid instead of passing on a stale 0.
    int status = 1234;
    PMBusGetCoeffInfo(&status, handle, uint8_t(code), &realMin, &realMax, &codeMin, &codeMax, nullptr, nullptr,
                      nullptr, 256, cmdName, 256, name);
    return status == 0;
}

} // namespace

class TestCoeffstoreWriters : public QObject
{
    Q_OBJECT

    PMBusDeviceHandle handle = -1;

private slots:
    // Qt Test calls init and cleanup around every data row as well as every test, so each writer
    // starts on a newly opened device. The check that no other record was touched relies on this.
    void init();
    void cleanup();
    void storesItsCommand_data();
    void storesItsCommand();
    void negativeHandleStoresAndPrintsNothing();
    void closedSlotIsRefusedByTheLibrary();
    void reversedPowerRangeIsNotStoredAsValid();
};

void TestCoeffstoreWriters::init()
{
    int status = 1234;
    handle = PMBusOpen(&status, 2, PMBusHostAdapter_DUMMY, 0, 400000, 0);
    QVERIFY(handle >= 0);
    QCOMPARE(status, 0);
}

void TestCoeffstoreWriters::cleanup()
{
    // After closedSlotIsRefusedByTheLibrary the handle is already -1, so this call must also be
    // harmless without an open slot.
    PMBusClose(nullptr, handle);
    handle = -1;
}

void TestCoeffstoreWriters::storesItsCommand_data()
{
    // The rows carry an index into kWriters, which spares registering the struct and its pointers
    // as a Qt meta-type.
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(sizeof kWriters / sizeof kWriters[0]); ++i)
        QTest::newRow(kWriters[i].name) << i;
}

void TestCoeffstoreWriters::storesItsCommand()
{
    QFETCH(int, index);
    const WriterCase &c = kWriters[index];
    const CoeffRangeSet ranges = distinctRanges();

    int status = 1234;
    c.writer(ranges, &status, handle);
    QCOMPARE(status, 0);

    float realMin = 0, realMax = 0;
    int16_t codeMin = 0, codeMax = 0, b = 0, m = 0;
    int8_t R = 0;
    char cmdName[257] = {}, name[257] = {};
    // The marker is set again so that the 0 left by the writer cannot pass for a successful read.
    status = 1234;
    PMBusGetCoeffInfo(&status, handle, uint8_t(c.code), &realMin, &realMax, &codeMin, &codeMax, &b, &m, &R, 256,
                      cmdName, 256, name);
    QCOMPARE(status, 0);

    // The real ends reach the library narrowed to float, exactly.
    QVERIFY2(realMin == float(ranges.*c.minimum), qPrintable(QString::number(double(realMin), 'g', 12)));
    // The expected end is narrowed the same way as the stored one, so the two can be compared
    // exactly; the double 18.636003 itself would not equal its float.
    QVERIFY2(realMax == float(ranges.*c.maximum), qPrintable(QString::number(double(realMax), 'g', 12)));
    QCOMPARE(int(codeMin), c.signedCodes ? -4096 : 0);
    QCOMPARE(int(codeMax), 4095);
    QCOMPARE(QByteArray(name), QByteArray(c.name));

    // The library fitted m, b and R from exactly that range.
    int16_t fitB = 0, fitM = 0;
    int8_t fitR = 0;
    // The reference fit starts from the values just read back, not from the doubles in ranges, so
    // both fits have the same input.
    PMBusCalcCoefficients(realMin, realMax, codeMin, codeMax, &fitB, &fitM, &fitR);
    // Without this, a fit that failed and left zeros on both sides would pass the three
    // comparisons below.
    QVERIFY(fitM != 0);
    QCOMPARE(m, fitM);
    QCOMPARE(b, fitB);
    QCOMPARE(R, fitR);

    // One writer, one command: no other record was touched.
    for (int code = 0; code < 256; ++code) {
        // The scan covers all 256 command codes, not just those in kWriters, so a record stored
        // under a code no writer owns is found too.
        if (code != c.code)
            QVERIFY2(!recordValid(handle, code), qPrintable(QString::number(code, 16)));
    }
}

void TestCoeffstoreWriters::negativeHandleStoresAndPrintsNothing()
{
    const CoeffRangeSet ranges = distinctRanges();
    // Two different values show that the writers turn away negative handles in general, not just
    // the -1 that marks an unopened one.
    for (const PMBusDeviceHandle negative : {-1, -8}) {
        StderrCapture capture;
        for (const WriterCase &c : kWriters) {
            int status = 1234;
            c.writer(ranges, &status, negative);
            // The marker survives, which shows that the writer returned without reporting a status
            // at all.
            QCOMPARE(status, 1234);
            // A null status is the case in which the library prints its errors, as
            // closedSlotIsRefusedByTheLibrary shows, so this call is the one that tests for
            // silence.
            c.writer(ranges, nullptr, negative);
        }
        QCOMPARE(QString::fromStdString(capture.text()), QString());
    }
    // The device opened by init must have stayed empty too: a negative handle may not end up in
    // another slot.
    for (const WriterCase &c : kWriters)
        QVERIFY(!recordValid(handle, c.code));
}

void TestCoeffstoreWriters::closedSlotIsRefusedByTheLibrary()
{
    const CoeffRangeSet ranges = distinctRanges();
    // The number is kept from before the close: it is not negative, so the writer passes it on and
    // the refusal comes from the library. Setting handle to -1 stops cleanup from closing the same
    // slot twice.
    const PMBusDeviceHandle closed = handle;
    PMBusClose(nullptr, handle);
    handle = -1;

    int status = 1234;
    setCoeffInfo_READ_VIN(ranges, &status, closed);
    QCOMPARE(status, -1);

    StderrCapture capture;
    // Without a status to fill in, the library's error goes to standard error, so the capture has
    // to be in place before this call.
    setCoeffInfo_READ_VIN(ranges, nullptr, closed);
    QVERIFY(QString::fromStdString(capture.text()).contains("Unallocated Device Handle"));
}

void TestCoeffstoreWriters::reversedPowerRangeIsNotStoredAsValid()
{
    // A falling power scale keeps code 0 as its minimum, so the range reaches the library
    // reversed; no coefficients fit it and conversions must not use the record.
    CodeScale scales[CodeScale_Count] = {};
    for (CodeScale &s : scales)
        s = {0.0, 0.01, true};
    // Code 0 gives 50.0 and code 4095 gives 50.0 - 40.95 = 9.05, so pinMin ends up above pinMax.
    // The other scales rise from 0 to 40.95.
    scales[CodeScale_PIN_TableA] = {50.0, -0.01, true};
    const std::vector<double> table{22.5, 25.0, 27.0};
    // The selection equals table A, which brings the falling power entry into the result; the
    // empty table B is never a match.
    const CoeffRangeSet ranges = setCoeffRanges(scales, table, table, std::vector<double>{});

    int status = 1234;
    StderrCapture capture;
    setCoeffInfo_READ_PIN(ranges, &status, handle);
    // The rising VIN range is the control: it is stored through the same handle, so a missing
    // power record must be due to its range and not to the device.
    setCoeffInfo_READ_VIN(ranges, &status, handle);
    // The text is dropped; the call is there to give standard error back before the checks.
    capture.text();
    QVERIFY(!recordValid(handle, 0x97));
    QVERIFY(recordValid(handle, 0x88));
}

QTEST_APPLESS_MAIN(TestCoeffstoreWriters)
#include "tst_coeffstore_writers.moc"
