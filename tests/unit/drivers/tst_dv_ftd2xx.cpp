// The FT2232 MPSSE I2C driver against a scripted D2XX stand-in: the exact command streams, the
// clock divisors, the open sequence and its refusals, and the transfer failures; on an FT2232D,
// the bus its commands make, worked out pin by pin.
#include <QtTest>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "MpsseBus.h"
#include "ScriptedD2xx.h"
#include "StderrCapture.h"
#include "dv_ftd2xx.h"

typedef std::vector<uint8_t> Bytes;
typedef std::vector<std::string> Calls;
Q_DECLARE_METATYPE(Bytes)

namespace {

using scripted_d2xx::state;

// The I2C bus conditions as the FT2232's pins see them. The driver never drives a line high:
// 0x80 0x00 d makes the lines in d outputs at 0 (bit 0 clock, bit 1 data) and releases the rest.
struct Stream {
    Bytes bytes;
    Stream &pins(uint8_t direction, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            bytes.insert(bytes.end(), {0x80, 0x00, direction});
        return *this;
    }
    Stream &start() { return pins(2, 8).pins(3, 5); }
    Stream &stop() { return pins(3, 5).pins(2, 8).pins(0, 5); }
    Stream &repeated_start() { return pins(1, 8).pins(0, 5).start(); }
    Stream &write(uint8_t byte)
    {
        pins(3);
        bytes.insert(bytes.end(), {0x13, 0x07, byte});  // 8 bits out, falling edge, MSB first
        pins(1);
        bytes.insert(bytes.end(), {0x22, 0x00});        // the acknowledge bit in
        return pins(3);
    }
    Stream &read(bool ack)
    {
        pins(1);
        bytes.insert(bytes.end(), {0x22, 0x07});        // 8 bits in, rising edge
        pins(3);
        bytes.insert(bytes.end(), {0x13, 0x00, uint8_t(ack ? 0x00 : 0xFF)});
        return *this;
    }
};

// What a chip answers to the six block reads of a burst: per block the three acknowledge bits,
// then 14 data bytes: the count byte 12, and data byte i of block b is 16 b + i.
Bytes burstAnswer()
{
    Bytes answer;
    for (int block = 0; block < 6; ++block) {
        answer.insert(answer.end(), {0, 0, 0, 12});
        for (int i = 1; i < 14; ++i)
            answer.push_back(uint8_t(16 * block + i));
    }
    return answer;
}

// Opens port 0 on a fresh stand-in and forgets the open's own calls.
int open_port0()
{
    const int handle = dv_ftd2xx_open(0);
    state().calls.clear();
    state().writes.clear();
    return handle;
}

// The same with the chip the stand-in plays: FT_DEVICE_2232H, or FT_DEVICE_2232C for an FT2232D.
int open_port0_as(uint32_t type)
{
    state().devices.at(0).type = type;
    return open_port0();
}

}  // namespace

class TestDvFtd2xx : public QObject {
    Q_OBJECT
private slots:
    void init() { stand_in.reset(new scripted_d2xx::Installed); }
    void cleanup()
    {
        dv_ftd2xx_close(1);
        stand_in.reset();
    }

    void openSetsUpMpsse();
    void incompatibleDriversAreRefused();
    void portOutsideTableIsRefusedUntouched_data();
    void portOutsideTableIsRefusedUntouched();
    void writeStream();
    void readStream();
    void writeReadStream_data();
    void writeReadStream();
    void busReset();
    void bitRateDivisors_data();
    void bitRateDivisors();
    void shortWriteIsAFailure();
    void answerNeverComes();
    void readNeverExceedsBuffer();
    void extraByteStaysInsideCallersBuffer();
    void gpioGetOfHighByte();
    void burstBlockRead();
    // (After burstBlockRead, which sees the burst's first-call lines.)
    void chipKindComesFromTheDevice_data();
    void chipKindComesFromTheDevice();
    void chipKindOfRelease_data();
    void chipKindOfRelease();
    void refusedKindIsToldOnce_data();
    void refusedKindIsToldOnce();
    void twoPhaseClockDivisor_data();
    void twoPhaseClockDivisor();
    void twoPhaseBusIsCleanI2c_data();
    void twoPhaseBusIsCleanI2c();
    void threePhaseStreamOnATwoPhaseChipIsCaught();
    void twoPhaseBurstFitsTheAnswerBuffer_data();
    void twoPhaseBurstFitsTheAnswerBuffer();
    void acknowledgeBits_data();
    void acknowledgeBits();
    void burstFailsOnAnyBadBlock_data();
    void burstFailsOnAnyBadBlock();
    void d2xxStatusesAreTranslated_data();
    void d2xxStatusesAreTranslated();
    void commandThatDoesNotFitIsNotAppended();
    void listingFindsChannelA();
    void statusStrings_data();
    void statusStrings();

private:
    std::unique_ptr<scripted_d2xx::Installed> stand_in;
};

void TestDvFtd2xx::openSetsUpMpsse()
{
    QCOMPARE(dv_ftd2xx_open(0), 1);
    QCOMPARE(state().calls, (Calls{"GetLibraryVersion", "Open(0)", "GetDriverVersion", "SetUSBParameters(65536,65535)",
                                   "ResetDevice", "SetBitMode(0,0)", "SetTimeouts(500,500)", "SetLatencyTimer(1)",
                                   "SetBitMode(0,2)", "Purge(3)"}));
    // Opening again closes the earlier handle first.
    state().calls.clear();
    QCOMPARE(dv_ftd2xx_open(0), 1);
    QCOMPARE(state().calls.front(), std::string("Close"));
    QCOMPARE(state().open_handles, 1);
}

void TestDvFtd2xx::incompatibleDriversAreRefused()
{
    state().library_version = DV_FTD2XX_BAD_LIBRARY_VERSION;
    QCOMPARE(dv_ftd2xx_open(0), DV_FTD2XX_INCOMPATIBLE_LIBRARY);
    QCOMPARE(state().calls, (Calls{"GetLibraryVersion"}));  // nothing opened

    state().library_version = 0x30215;
    state().driver_version = DV_FTD2XX_BAD_DRIVER_VERSION;
    state().calls.clear();
    QCOMPARE(dv_ftd2xx_open(0), DV_FTD2XX_INCOMPATIBLE_DEVICE);
    QCOMPARE(state().calls, (Calls{"GetLibraryVersion", "Open(0)", "GetDriverVersion"}));
    QCOMPARE(state().open_handles, 1);

    // The device left open is closed by the next open of the port.
    state().driver_version = 0x20A1C;
    QCOMPARE(dv_ftd2xx_open(0), 1);
    QCOMPARE(state().open_handles, 1);

    // A failing set-up step gives "unable to open".
    state().failing["SetLatencyTimer"] = FT_IO_ERROR;
    QCOMPARE(dv_ftd2xx_open(0), DV_FTD2XX_UNABLE_TO_OPEN);
}

void TestDvFtd2xx::portOutsideTableIsRefusedUntouched_data()
{
    QTest::addColumn<int>("port");
    QTest::newRow("negative") << -1;
    QTest::newRow("just past the table") << 23;
    QTest::newRow("far past") << 100000;
}

void TestDvFtd2xx::portOutsideTableIsRefusedUntouched()
{
    QFETCH(int, port);
    StderrCapture capture;
    QCOMPARE(dv_ftd2xx_open(port), DV_FTD2XX_UNABLE_TO_OPEN);
    capture.text();
    QVERIFY(state().calls.empty());
    // Handles outside the table reach no device either.
    QCOMPARE(dv_ftd2xx_close(port + 1), DV_FTD2XX_INVALID_HANDLE);
    QVERIFY(state().calls.empty());
}

void TestDvFtd2xx::writeStream()
{
    QCOMPARE(open_port0(), 1);
    const uint8_t data[2] = {0x01, 0x02};
    state().answers.push_back({0x00, 0x00, 0x00});
    uint16_t written = 0;
    QCOMPARE(dv_ftd2xx_i2c_write_ext(1, 0x40, 0, 2, data, &written), 0);
    QCOMPARE(int(written), 2);
    QCOMPARE(state().writes.size(), size_t(1));
    QCOMPARE(state().writes[0], Stream().start().write(0x80).write(0x01).write(0x02).stop().bytes);
    QCOMPARE(state().calls, (Calls{"Purge(3)", "Write", "Read"}));
    QCOMPARE(state().reads_asked, (std::vector<uint32_t>{3}));

    // Address not acknowledged: 18, even though the data bytes were.
    state().answers.push_back({0x01, 0x00, 0x00});
    QCOMPARE(dv_ftd2xx_i2c_write_ext(1, 0x40, 0, 2, data, &written), DV_FTD2XX_I2C_STATUS_SLA_NACK);
    QCOMPARE(int(written), 0);

    // Without the stop condition.
    state().answers.push_back({0x00, 0x00});
    QCOMPARE(dv_ftd2xx_i2c_write(1, 0x40, DV_FTD2XX_I2C_NO_STOP, 1, data), 0);
    QCOMPARE(state().writes.back(), Stream().start().write(0x80).write(0x01).bytes);
}

void TestDvFtd2xx::readStream()
{
    QCOMPARE(open_port0(), 1);
    state().answers.push_back({0x00, 0x12, 0x34});
    uint8_t buffer[3] = {0xEE, 0xEE, 0xEE};
    uint16_t count = 0;
    QCOMPARE(dv_ftd2xx_i2c_read_ext(1, 0x40, 0, 2, buffer, &count), 0);
    QCOMPARE(state().writes.at(0), Stream().start().write(0x81).read(true).read(false).stop().bytes);
    QCOMPARE(Bytes(buffer, buffer + 3), (Bytes{0x12, 0x34, 0xEE}));
    QCOMPARE(int(count), 2);
}

void TestDvFtd2xx::writeReadStream_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("readLength");
    QTest::addColumn<Bytes>("answer");
    QTest::addColumn<int>("status");
    QTest::addColumn<Bytes>("data");
    QTest::addColumn<int>("readCount");
    QTest::addColumn<int>("writtenCount");

    // Answers: the three acknowledge bits (address, command, address again), then the data.
    QTest::newRow("word read") << 0 << 2 << Bytes{0, 0, 0, 0x34, 0x12} << 0 << Bytes{0x34, 0x12} << 2 << 1;
    QTest::newRow("sized read") << DV_FTD2XX_I2C_SIZED_READ << 6 << Bytes{0, 0, 0, 5, 'Q', 'P', '7', '1', '4'} << 0
                                << Bytes{5, 'Q', 'P', '7', '1', '4'} << 6 << 1;
    // A count byte larger than the bytes clocked in is the slave's claim, not data that arrived.
    QTest::newRow("sized read, count past the read") << DV_FTD2XX_I2C_SIZED_READ << 6
                                                      << Bytes{0, 0, 0, 200, 'Q', 'P', '7', '1', '4'} << 0
                                                      << Bytes{200, 'Q', 'P', '7', '1', '4'} << 6 << 1;
    // Both phases refused; the idle bus clocked in is not handed over.
    QTest::newRow("address not acknowledged") << 0 << 2 << Bytes{1, 1, 1, 0xFF, 0xFF} << 0x0303
                                              << Bytes{0xEE, 0xEE} << 0 << 0;
}

void TestDvFtd2xx::writeReadStream()
{
    QFETCH(int, flags);
    QFETCH(int, readLength);
    QFETCH(Bytes, answer);
    QFETCH(int, status);
    QFETCH(Bytes, data);
    QFETCH(int, readCount);
    QFETCH(int, writtenCount);

    QCOMPARE(open_port0(), 1);
    state().answers.push_back(answer);
    const uint8_t command = 0x8B;
    Bytes buffer(readLength, 0xEE);
    uint16_t written = 0xFFFF, read = 0xFFFF;
    QCOMPARE(dv_ftd2xx_i2c_write_read(1, 0x40, flags, 1, &command, &written, static_cast<uint16_t>(readLength),
                                      buffer.data(), &read),
             status);
    Stream expected;
    expected.start().write(0x80).write(0x8B).repeated_start().write(0x81);
    for (int i = 0; i < readLength; ++i)
        expected.read(i + 1 < readLength);
    expected.stop();
    QCOMPARE(state().writes.at(0), expected.bytes);
    QCOMPARE(buffer, data);
    QCOMPARE(int(read), readCount);
    QCOMPARE(int(written), writtenCount);
}

// Every acknowledge bit the transaction clocks in counts, each failure in its own phase as the
// Aardvark reports it: address refused SLA_NACK (3), command or data byte refused DATA_NACK (4);
// a write-then-read packs the write phase in bits 0-7 and the read phase in bits 8-15.
void TestDvFtd2xx::acknowledgeBits_data()
{
    QTest::addColumn<QString>("transaction");
    QTest::addColumn<Bytes>("answer");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("count");  // written count of a write, read count of a read

    // A write of [0x42, 0xBC, 0x0A]: acknowledges of the address and the three bytes.
    QTest::newRow("write, all acknowledged") << "write" << Bytes{0, 0, 0, 0} << 0 << 3;
    QTest::newRow("write, address") << "write" << Bytes{1, 1, 1, 1} << 3 << 0;
    QTest::newRow("write, command byte") << "write" << Bytes{0, 1, 0, 0} << 4 << 0;
    QTest::newRow("write, last data byte") << "write" << Bytes{0, 0, 0, 1} << 4 << 0;
    // A word read of READ_VIN: address, command, address after the repeated start, two bytes.
    QTest::newRow("write-read, all acknowledged") << "write-read" << Bytes{0, 0, 0, 0x34, 0x12} << 0 << 2;
    QTest::newRow("write-read, address") << "write-read" << Bytes{1, 1, 1, 0xFF, 0xFF} << 0x0303 << 0;
    QTest::newRow("write-read, command byte") << "write-read" << Bytes{0, 1, 0, 0x34, 0x12} << 0x0404 << 0;
    QTest::newRow("write-read, address after the repeated start")
        << "write-read" << Bytes{0, 0, 1, 0xFF, 0xFF} << 0x0300 << 0;
    // A plain read of two bytes: the address acknowledge, then the data.
    QTest::newRow("read, all acknowledged") << "read" << Bytes{0, 0x34, 0x12} << 0 << 2;
    QTest::newRow("read, address") << "read" << Bytes{1, 0xFF, 0xFF} << 3 << 0;
}

void TestDvFtd2xx::acknowledgeBits()
{
    QFETCH(QString, transaction);
    QFETCH(Bytes, answer);
    QFETCH(int, status);
    QFETCH(int, count);
    QCOMPARE(open_port0(), 1);
    state().answers.push_back(answer);
    const uint8_t packet[3] = {0x42, 0xBC, 0x0A};
    const uint8_t command = 0x88;
    uint8_t buffer[2] = {0xEE, 0xEE};
    uint16_t counted = 0xFFFF;
    if (transaction == "write") {
        QCOMPARE(dv_ftd2xx_i2c_write_ext(1, 0x40, 0, 3, packet, &counted), status);
    } else if (transaction == "write-read") {
        QCOMPARE(dv_ftd2xx_i2c_write_read(1, 0x40, 0, 1, &command, nullptr, 2, buffer, &counted), status);
    } else {
        QCOMPARE(dv_ftd2xx_i2c_read_ext(1, 0x40, 0, 2, buffer, &counted), status);
    }
    QCOMPARE(int(counted), count);
    // A refused transaction hands back nothing of what was clocked in.
    if (transaction != "write")
        QCOMPARE(Bytes(buffer, buffer + 2), status == 0 ? (Bytes{0x34, 0x12}) : (Bytes{0xEE, 0xEE}));
}

// A refusal in any of the six blocks, or a block whose count byte says it is not the 12 bytes
// of the answer, fails the whole sample: no half-valid set of words.
void TestDvFtd2xx::burstFailsOnAnyBadBlock_data()
{
    QTest::addColumn<int>("at");     // the byte of the answer changed: block * 17 + place
    QTest::addColumn<int>("value");  // places 0 address, 1 command, 2 address after the repeated start, 3 count
    QTest::addColumn<int>("status");
    QTest::newRow("first block, address refused") << 0 * 17 + 0 << 1 << 3;
    QTest::newRow("fourth block, command refused") << 3 * 17 + 1 << 1 << 4;
    QTest::newRow("last block, read address refused") << 5 * 17 + 2 << 1 << 3;
    QTest::newRow("first block counts 4 bytes") << 0 * 17 + 3 << 4 << 11;
    QTest::newRow("third block counts 13 bytes") << 2 * 17 + 3 << 13 << 11;
}

void TestDvFtd2xx::burstFailsOnAnyBadBlock()
{
    QFETCH(int, at);
    QFETCH(int, value);
    QFETCH(int, status);
    QCOMPARE(open_port0(), 1);
    Bytes answer = burstAnswer();
    answer[size_t(at)] = uint8_t(value);
    state().answers.push_back(answer);
    uint16_t words[3] = {1, 1, 1};
    int result = 99;
    StderrCapture capture;
    dv_ftd2xx_burst_block_read(words, &result, 1, 0x40);
    capture.text();
    QCOMPARE(result, status);
    QCOMPARE(int(words[0]) + int(words[1]) + int(words[2]), 0);
}

// D2XX statuses are the adapter's failures and come back as the driver's negative codes, never
// as numbers the transaction layer would read as I2C statuses (FT_IO_ERROR is 4, DATA_NACK's value).
void TestDvFtd2xx::d2xxStatusesAreTranslated_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<uint32_t>("d2xxStatus");
    QTest::addColumn<int>("status");
    QTest::newRow("invalid handle") << "Write" << uint32_t(FT_INVALID_HANDLE) << -9;
    QTest::newRow("device not found") << "Purge" << uint32_t(FT_DEVICE_NOT_FOUND) << -7;
    QTest::newRow("device not opened") << "GetQueueStatus" << uint32_t(FT_DEVICE_NOT_OPENED) << -7;
    QTest::newRow("I/O error") << "Write" << uint32_t(FT_IO_ERROR) << -6;
    QTest::newRow("insufficient resources") << "Read" << uint32_t(FT_INSUFFICIENT_RESOURCES) << -3;
    QTest::newRow("invalid parameter") << "Read" << uint32_t(FT_INVALID_PARAMETER) << -9;
    QTest::newRow("beyond the table") << "Write" << uint32_t(FT_OTHER_ERROR) << -65536;
}

void TestDvFtd2xx::d2xxStatusesAreTranslated()
{
    QFETCH(QString, call);
    QFETCH(uint32_t, d2xxStatus);
    QFETCH(int, status);
    QCOMPARE(open_port0(), 1);
    state().failing[call.toStdString()] = d2xxStatus;
    const uint8_t data[2] = {0x42, 0x01};
    uint8_t buffer[2] = {0xEE, 0xEE};
    uint16_t written = 0xFFFF, read = 0xFFFF;
    StderrCapture capture;
    state().answers.push_back({0, 0, 0});
    QCOMPARE(dv_ftd2xx_i2c_write_ext(1, 0x40, 0, 2, data, &written), status);
    state().answers.push_back({0, 0, 0, 0x34, 0x12});
    QCOMPARE(dv_ftd2xx_i2c_write_read(1, 0x40, 0, 1, data, nullptr, 2, buffer, &read), status);
    state().answers.push_back({0, 0x34, 0x12});
    QCOMPARE(dv_ftd2xx_i2c_read_ext(1, 0x40, 0, 2, buffer, nullptr), status);
    state().answers.push_back(Bytes(6 * 17, 0));
    uint16_t words[3] = {1, 1, 1};
    int burst = 0;
    dv_ftd2xx_burst_block_read(words, &burst, 1, 0x40);
    QCOMPARE(burst, status);
    capture.text();
    QCOMPARE(int(written), 0);
    QCOMPARE(int(read), 0);
    QCOMPARE(Bytes(buffer, buffer + 2), (Bytes{0xEE, 0xEE}));
}

void TestDvFtd2xx::busReset()
{
    QCOMPARE(open_port0(), 1);
    QCOMPARE(dv_ftd2xx_reset(1, 0.25f), 0);
    // The clock is held low for the time, then both lines are let go; nothing is read back.
    QCOMPARE(state().writes, (std::vector<Bytes>{{0x80, 0x00, 0x01}, {0x80, 0x00, 0x00}}));
    QCOMPARE(state().sleeps, (std::vector<uint32_t>{250}));
    QVERIFY(std::find(state().calls.begin(), state().calls.end(), "Read") == state().calls.end());

    QCOMPARE(dv_ftd2xx_reset(1, 10.0f), 0);
    QCOMPARE(state().sleeps.back(), uint32_t(10000));

    // A negative or undefined time holds the clock for no time, not for weeks.
    QCOMPARE(dv_ftd2xx_reset(1, -1.0f), 0);
    QCOMPARE(state().sleeps.back(), uint32_t(0));
    QCOMPARE(dv_ftd2xx_reset(1, std::nanf("")), 0);
    QCOMPARE(state().sleeps.back(), uint32_t(0));

    state().writes.clear();
    StderrCapture capture;
    QCOMPARE(dv_ftd2xx_reset(1, 10.01f), DV_FTD2XX_UNKNOWN_STATUS);
    QCOMPARE(capture.text(),
             std::string("dv_ftd2xx:2617:I: PMBusReset(): Excessively long delay (10.01s) programmed, reset request ignored.\n"));
    QVERIFY(state().writes.empty());

    // Freeing the bus is a stop condition alone.
    state().writes.clear();
    QCOMPARE(dv_ftd2xx_i2c_free_bus(1), 0);
    QCOMPARE(state().writes.at(0), Stream().stop().bytes);
}

void TestDvFtd2xx::bitRateDivisors_data()
{
    QTest::addColumn<int>("hz");
    QTest::addColumn<Bytes>("stream");
    // 0x8C three-phase clocking; 0x8A 60 MHz master clock (20 MHz bit clock), 0x8B 12 MHz
    // (4 MHz); 0x86 divisor low, high.
    QTest::newRow("400 kHz") << 400000 << Bytes{0x8C, 0x8A, 0x86, 49, 0};
    QTest::newRow("100 kHz") << 100000 << Bytes{0x8C, 0x8A, 0x86, 199, 0};
    QTest::newRow("1 kHz") << 1000 << Bytes{0x8C, 0x8A, 0x86, 0x1F, 0x4E};
    // Too slow for a 16-bit divisor of 20 MHz: the 4 MHz clock is exact.
    QTest::newRow("200 Hz") << 200 << Bytes{0x8C, 0x8B, 0x86, 0x1F, 0x4E};
}

void TestDvFtd2xx::bitRateDivisors()
{
    QFETCH(int, hz);
    QFETCH(Bytes, stream);
    QCOMPARE(open_port0(), 1);
    int status = 99;
    DV_FTD2XXFTD_SetBitRate(&status, 1, hz);
    QCOMPARE(status, 0);
    QCOMPARE(state().writes.at(0), stream);
    QCOMPARE(state().calls, (Calls{"Write"}));  // no purge, no read-back
}

void TestDvFtd2xx::shortWriteIsAFailure()
{
    QCOMPARE(open_port0(), 1);
    state().short_write = 3;
    state().answers.push_back({0x00, 0x00});
    const uint8_t data = 0x03;
    uint16_t written = 0xFFFF;
    StderrCapture capture;
    const int status = dv_ftd2xx_i2c_write_ext(1, 0x40, 0, 1, &data, &written);
    const std::string text = capture.text();
    QVERIFY(status != 0);
    QCOMPARE(int(written), 0);
    QCOMPARE(text, std::string("dv_ftd2xx:1451:I: FT_Write() -- error: 0, bytes written: 3\n"));

    // The bit rate, too, reports a short write.
    int rate_status = 0;
    DV_FTD2XXFTD_SetBitRate(&rate_status, 1, 400000);
    QCOMPARE(rate_status, -1);
    QCOMPARE(dv_ftd2xx_i2c_bitrate(1, 400), 0);
}

void TestDvFtd2xx::answerNeverComes()
{
    QCOMPARE(open_port0(), 1);
    const uint8_t data = 0x03;
    StderrCapture capture;
    QCOMPARE(dv_ftd2xx_i2c_write_ext(1, 0x40, 0, 1, &data, nullptr), -1);
    QCOMPARE(capture.text(), std::string("dv_ftd2xx:1472:E: DV_FTD2XXFTD_Write -- timeout error (loop iterations): 30001\n"));
    QCOMPARE(state().queue_polls, 30000);
}

void TestDvFtd2xx::readNeverExceedsBuffer()
{
    QCOMPARE(open_port0(), 1);
    // A device that has queued more than the answer buffer holds.
    state().answers.push_back(Bytes(70000, 0x55));
    uint8_t value = 0;
    QCOMPARE(dv_ftd2xx_gpio_get(1, 1, &value), 0);
    QCOMPARE(state().reads_asked, (std::vector<uint32_t>{DV_FTD2XX_BUFFER_SIZE}));
}

void TestDvFtd2xx::extraByteStaysInsideCallersBuffer()
{
    QCOMPARE(open_port0(), 1);
    // Flag 0x20 clocks in one byte more than asked for: count 1, one data byte, then the extra.
    state().answers.push_back({0, 0, 0, 1, 0xAA, 0xBB});
    const uint8_t command = 0xDA;
    uint8_t buffer[3] = {0xEE, 0xEE, 0xEE};  // the caller asked for 2; the third is not its
    uint16_t read = 0xFFFF;
    QCOMPARE(dv_ftd2xx_i2c_write_read(1, 0x40, DV_FTD2XX_I2C_SIZED_READ_EXTRA1, 1, &command, nullptr, 2, buffer,
                                      &read),
             0);
    QCOMPARE(Bytes(buffer, buffer + 3), (Bytes{1, 0xAA, 0xEE}));
    QCOMPARE(int(read), 2);
}

void TestDvFtd2xx::gpioGetOfHighByte()
{
    QCOMPARE(open_port0(), 1);
    state().answers.push_back({0xC0});
    uint8_t value = 0;
    QCOMPARE(dv_ftd2xx_gpio_get(1, 1, &value), 0);
    QCOMPARE(int(value), 0xC0);
    QCOMPARE(state().writes.at(0), (Bytes{0x80, 0x00, 0x00, 0x83}));

    state().writes.clear();
    StderrCapture capture;
    QCOMPARE(dv_ftd2xx_gpio_get(1, 2, &value), 0);
    QCOMPARE(capture.text(), std::string("dv_ftd2xx:2597:F: Programming error: Invalid byte requested: 2\n"));
    QVERIFY(state().writes.empty());
}

void TestDvFtd2xx::burstBlockRead()
{
    QCOMPARE(open_port0(), 1);
    state().answers.push_back(burstAnswer());
    uint16_t words[3] = {1, 1, 1};
    int status = 99;
    StderrCapture capture;
    dv_ftd2xx_burst_block_read(words, &status, 1, 0x40);
    QCOMPARE(capture.text(), std::string("ioctl.cmd.input_count: 102\nioctl.cmd.count: 2202\n"));
    QCOMPARE(status, 0);
    QCOMPARE(int(words[0]), 0x0807);
    QCOMPARE(int(words[1]), 0x0403);
    QCOMPARE(int(words[2]), 0x5453);

    Stream block;
    block.start().write(0x80).write(0xDA).repeated_start().write(0x81);
    for (int i = 0; i < 14; ++i)
        block.read(i + 1 < 14);
    block.stop();
    Bytes six;
    for (int i = 0; i < 6; ++i)
        six.insert(six.end(), block.bytes.begin(), block.bytes.end());
    QCOMPARE(state().writes.at(0), six);

    // A failed transfer leaves the words at 0.
    dv_ftd2xx_burst_block_read(words, &status, 1, 0x40);
    QCOMPARE(status, -1);
    QCOMPARE(int(words[0]) + int(words[1]) + int(words[2]), 0);
}

// The chip an open device reports decides how it is driven; one that is neither an FT2232D nor
// an FT2232H is not driven at all.
void TestDvFtd2xx::chipKindComesFromTheDevice_data()
{
    QTest::addColumn<uint32_t>("type");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<int>("handle");
    QTest::addColumn<Bytes>("clock");  // what setting 400 kHz sends
    QTest::newRow("FT2232H") << uint32_t(FT_DEVICE_2232H) << true << 1 << Bytes{0x8C, 0x8A, 0x86, 49, 0};
    QTest::newRow("FT2232D") << uint32_t(FT_DEVICE_2232C) << true << 1 << Bytes{0x86, 14, 0};
    QTest::newRow("an FT232R") << uint32_t(5) << true << int(DV_FTD2XX_UNABLE_TO_OPEN) << Bytes();
    QTest::newRow("type not told") << uint32_t(FT_DEVICE_2232C) << false << int(DV_FTD2XX_UNABLE_TO_OPEN) << Bytes();
}

void TestDvFtd2xx::chipKindComesFromTheDevice()
{
    QFETCH(uint32_t, type);
    QFETCH(bool, answered);
    QFETCH(int, handle);
    QFETCH(Bytes, clock);
    state().devices.at(0).type = type;
    if (!answered)
        state().failing["GetDeviceInfo"] = FT_IO_ERROR;
    StderrCapture capture;
    QCOMPARE(dv_ftd2xx_open(0), handle);
    const std::string told = capture.text();
    if (handle < 0) {
        // Closed again before it is set up: nothing is ever sent to it.
        QCOMPARE(state().calls, (Calls{"GetLibraryVersion", "Open(0)", "GetDriverVersion", "Close"}));
        QCOMPARE(state().open_handles, 0);
        QCOMPARE(told, answered ? std::string("dv_ftd2xx:1991:E: FT_Open(0) -- device type 5 is neither an FT2232D "
                                              "nor an FT2232H\n")
                                : std::string());
        QCOMPARE(dv_ftd2xx_i2c_bitrate(1, 400), 0);
        QVERIFY(state().writes.empty());
        return;
    }
    // Both chips are set up alike; only their clocking differs.
    QCOMPARE(state().calls, (Calls{"GetLibraryVersion", "Open(0)", "GetDriverVersion", "SetUSBParameters(65536,65535)",
                                   "ResetDevice", "SetBitMode(0,0)", "SetTimeouts(500,500)", "SetLatencyTimer(1)",
                                   "SetBitMode(0,2)", "Purge(3)"}));
    QCOMPARE(dv_ftd2xx_i2c_bitrate(1, 400), 400);
    QCOMPARE(state().writes, (std::vector<Bytes>{clock}));
}

// The release number of a chip's USB descriptor (bcdDevice) decides its device type, and so
// how the driver drives it: a D read as an H would be sent three-phase clocking it does not
// have, and another chip on the FT2232's id must not be taken for either.
void TestDvFtd2xx::chipKindOfRelease_data()
{
    QTest::addColumn<int>("release");
    QTest::addColumn<uint32_t>("type");
    QTest::addColumn<QString>("name");     // empty: no name, told by its number
    QTest::addColumn<QString>("drivenAs"); // empty: refused
    QTest::newRow("0500h FT2232D") << 0x0500 << uint32_t(FT_DEVICE_2232C) << "FT2232C/D" << "D";
    QTest::newRow("0700h FT2232H") << 0x0700 << uint32_t(FT_DEVICE_2232H) << "FT2232H" << "H";
    QTest::newRow("0200h FT232AM") << 0x0200 << uint32_t(FT_DEVICE_AM) << "FT232AM" << "";
    QTest::newRow("0400h FT232BM") << 0x0400 << uint32_t(FT_DEVICE_BM) << "FT232BM" << "";
    QTest::newRow("0600h FT232R") << 0x0600 << uint32_t(FT_DEVICE_232R) << "FT232R" << "";
    QTest::newRow("0800h FT4232H") << 0x0800 << uint32_t(FT_DEVICE_4232H) << "FT4232H" << "";
    QTest::newRow("0900h FT232H") << 0x0900 << uint32_t(FT_DEVICE_232H) << "FT232H" << "";
    QTest::newRow("1000h FT-X") << 0x1000 << uint32_t(FT_DEVICE_X_SERIES) << "FT-X series chip" << "";
    QTest::newRow("0501h, next to the D's") << 0x0501 << uint32_t(FT_DEVICE_UNKNOWN) << "" << "";
    QTest::newRow("0007h, the H's bytes swapped") << 0x0007 << uint32_t(FT_DEVICE_UNKNOWN) << "" << "";
    QTest::newRow("2800h, a chip not known here") << 0x2800 << uint32_t(FT_DEVICE_UNKNOWN) << "" << "";
    QTest::newRow("0000h") << 0x0000 << uint32_t(FT_DEVICE_UNKNOWN) << "" << "";
}

void TestDvFtd2xx::chipKindOfRelease()
{
    QFETCH(int, release);
    QFETCH(uint32_t, type);
    QFETCH(QString, name);
    QFETCH(QString, drivenAs);
    QCOMPARE(d2xx_type_of_release(uint16_t(release)), type);
    const char *named = d2xx_type_name(type);
    QCOMPARE(named ? QString(named) : QString(), name);
    const dv_ftd2xx_chip *chip = dv_ftd2xx_chip_of_type(type);
    QCOMPARE(chip == &dv_ftd2xx_ft2232d ? QString("D") : chip == &dv_ftd2xx_ft2232h ? QString("H") : QString(),
             drivenAs);
}

// A device refused for its kind leaves its type for the scan to tell, once; a device that
// opens, or an open refused for another reason, leaves none.
void TestDvFtd2xx::refusedKindIsToldOnce_data()
{
    QTest::addColumn<uint32_t>("type");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<uint32_t>("told");
    QTest::newRow("an FT232R") << uint32_t(FT_DEVICE_232R) << true << true << uint32_t(FT_DEVICE_232R);
    QTest::newRow("unknown") << uint32_t(FT_DEVICE_UNKNOWN) << true << true << uint32_t(FT_DEVICE_UNKNOWN);
    QTest::newRow("type not told") << uint32_t(FT_DEVICE_2232H) << false << true << DV_FTD2XX_KIND_NOT_TOLD;
    QTest::newRow("an FT2232D opens") << uint32_t(FT_DEVICE_2232C) << true << false << uint32_t(0);
}

void TestDvFtd2xx::refusedKindIsToldOnce()
{
    QFETCH(uint32_t, type);
    QFETCH(bool, answered);
    QFETCH(bool, refused);
    QFETCH(uint32_t, told);
    state().devices.at(0).type = type;
    if (!answered)
        state().failing["GetDeviceInfo"] = FT_IO_ERROR;
    StderrCapture capture;
    dv_ftd2xx_open(0);
    capture.text();
    uint32_t kind = 0;
    QCOMPARE(dv_ftd2xx_take_refused_kind(1, &kind), false);  // another port
    QCOMPARE(dv_ftd2xx_take_refused_kind(0, &kind), refused);
    QCOMPARE(kind, told);
    QCOMPARE(dv_ftd2xx_take_refused_kind(0, &kind), false);

    // A refusal not taken is forgotten by the port's next open, whatever it finds.
    if (refused) {
        dv_ftd2xx_open(0);
        state().devices.at(0).type = FT_DEVICE_2232H;
        state().failing.clear();
        capture.text();
        QCOMPARE(dv_ftd2xx_open(0), 1);
        QCOMPARE(dv_ftd2xx_take_refused_kind(0, &kind), false);
    }
    // The library version refused before anything is opened: no kind to tell either.
    state().library_version = DV_FTD2XX_BAD_LIBRARY_VERSION;
    QCOMPARE(dv_ftd2xx_open(0), DV_FTD2XX_INCOMPATIBLE_LIBRARY);
    QCOMPARE(dv_ftd2xx_take_refused_kind(0, &kind), false);
    QCOMPARE(dv_ftd2xx_take_refused_kind(-1, &kind), false);
    QCOMPARE(dv_ftd2xx_take_refused_kind(DV_FTD2XX_MAX_HANDLES, &kind), false);
}

// The FT2232D's clock is 12 MHz / ((1 + divisor) x 2); the divisor is the smallest one whose
// clock is not faster than the rate asked.
void TestDvFtd2xx::twoPhaseClockDivisor_data()
{
    QTest::addColumn<int>("hz");
    QTest::addColumn<int>("divisor");
    QTest::newRow("400 kHz: 400 kHz") << 400000 << 14;
    QTest::newRow("100 kHz: 100 kHz") << 100000 << 59;
    // 6 MHz / 17.14: 17 would be 352.9 kHz, above the rate asked.
    QTest::newRow("350 kHz: 333.3 kHz") << 350000 << 17;
    QTest::newRow("1 kHz") << 1000 << 5999;
    QTest::newRow("above 6 MHz: the fastest") << 10000000 << 0;
}

void TestDvFtd2xx::twoPhaseClockDivisor()
{
    QFETCH(int, hz);
    QFETCH(int, divisor);
    QCOMPARE(open_port0_as(FT_DEVICE_2232C), 1);
    mpsse_bus::Ft2232dBus bus;
    state().pins = [&bus](const Bytes &written) { return bus.play(written); };
    int status = 99;
    DV_FTD2XXFTD_SetBitRate(&status, 1, hz);
    state().pins = nullptr;
    QCOMPARE(status, 0);
    QCOMPARE(state().writes, (std::vector<Bytes>{{0x86, uint8_t(divisor), uint8_t(divisor >> 8)}}));
    QCOMPARE(bus.divisor, long(divisor));
    QVERIFY(bus.faults.empty());
    QVERIFY(state().rx.empty());  // no command answered as a bad one
    if (hz <= 6000000)
        QVERIFY(6000000.0 / (divisor + 1) <= hz);
}

// What an FT2232D's pins make of the driver's transactions: a chip on the bus takes exactly the
// bytes written and sends its own, SDA moves only while SCL is low and never at a clock edge
// (but for start and stop), and what the chip answered comes back out of the driver.
void TestDvFtd2xx::twoPhaseBusIsCleanI2c_data()
{
    QTest::addColumn<QString>("transaction");
    QTest::addColumn<bool>("present");
    QTest::addColumn<int>("refusedByte");
    QTest::addColumn<QString>("bus");
    QTest::addColumn<int>("status");
    QTest::addColumn<Bytes>("data");  // the read buffer afterwards (two bytes, 0xEE untouched)
    QTest::addColumn<int>("count");   // written count of a write, read count of a read

    // A write of [0x01, 0x02], a read of two bytes and a write-read of command 0x8B and two
    // bytes, to 0x40; the chip has 0x34 and 0x12 to send.
    QTest::newRow("write") << "write" << true << -1 << "S 80 A 01 A 02 A P" << 0 << Bytes{0xEE, 0xEE} << 2;
    QTest::newRow("write, address refused") << "write" << false << -1 << "S 80 N 01 N 02 N P" << 3
                                            << Bytes{0xEE, 0xEE} << 0;
    QTest::newRow("write, last byte refused") << "write" << true << 1 << "S 80 A 01 A 02 N P" << 4
                                              << Bytes{0xEE, 0xEE} << 0;
    QTest::newRow("read") << "read" << true << -1 << "S 81 A 34 A 12 N P" << 0 << Bytes{0x34, 0x12} << 2;
    QTest::newRow("read, address refused") << "read" << false << -1 << "S 81 N FF A FF N P" << 3
                                           << Bytes{0xEE, 0xEE} << 0;
    QTest::newRow("write-read") << "write-read" << true << -1 << "S 80 A 8B A Sr 81 A 34 A 12 N P" << 0
                                << Bytes{0x34, 0x12} << 2;
    QTest::newRow("write-read, address refused") << "write-read" << false << -1
                                                 << "S 80 N 8B N Sr 81 N FF A FF N P" << 0x0303
                                                 << Bytes{0xEE, 0xEE} << 0;
    QTest::newRow("write-read, command refused") << "write-read" << true << 0 << "S 80 A 8B N Sr 81 A 34 A 12 N P"
                                                 << 0x0404 << Bytes{0xEE, 0xEE} << 0;
}

void TestDvFtd2xx::twoPhaseBusIsCleanI2c()
{
    QFETCH(QString, transaction);
    QFETCH(bool, present);
    QFETCH(int, refusedByte);
    QFETCH(QString, bus);
    QFETCH(int, status);
    QFETCH(Bytes, data);
    QFETCH(int, count);
    QCOMPARE(open_port0_as(FT_DEVICE_2232C), 1);
    mpsse_bus::Ft2232dBus pins;
    pins.target.present = present;
    pins.target.refusedByte = refusedByte;
    pins.target.toRead = {0x34, 0x12};
    state().pins = [&pins](const Bytes &written) { return pins.play(written); };

    const uint8_t packet[2] = {0x01, 0x02};
    const uint8_t command = 0x8B;
    Bytes buffer(2, 0xEE);
    uint16_t counted = 0xFFFF;
    int result = 99;
    if (transaction == "write")
        result = dv_ftd2xx_i2c_write_ext(1, 0x40, 0, 2, packet, &counted);
    else if (transaction == "read")
        result = dv_ftd2xx_i2c_read_ext(1, 0x40, 0, 2, buffer.data(), &counted);
    else
        result = dv_ftd2xx_i2c_write_read(1, 0x40, 0, 1, &command, nullptr, 2, buffer.data(), &counted);
    state().pins = nullptr;

    QCOMPARE(QString::fromStdString(pins.transcript), bus);
    std::string faults;
    for (const std::string &fault : pins.faults)
        faults += fault + '\n';
    QCOMPARE(faults, std::string());
    // Each bit is one clock pulse of its own, SDA moved by set-pins commands only, at least one
    // whole command after SCL fell and at least one before it rises.
    QCOMPARE(pins.widestClockCommand, 1);
    QVERIFY2(pins.fewestHoldCommands >= 1 && pins.fewestHoldCommands != pins.NotSeen,
             qPrintable(QString::number(pins.fewestHoldCommands)));
    QVERIFY2(pins.fewestSetupCommands >= 1 && pins.fewestSetupCommands != pins.NotSeen,
             qPrintable(QString::number(pins.fewestSetupCommands)));
    QCOMPARE(result, status);
    QCOMPARE(buffer, data);
    QCOMPARE(int(counted), count);
    QCOMPARE(int(state().writes.size()), 1);
}

// The checks above would catch the fault of driving a D as an H: its three-phase and clock
// commands come back as bad commands, and the data its byte commands put out changes as SCL
// falls.
void TestDvFtd2xx::threePhaseStreamOnATwoPhaseChipIsCaught()
{
    QCOMPARE(open_port0_as(FT_DEVICE_2232H), 1);
    mpsse_bus::Ft2232dBus pins;
    state().pins = [&pins](const Bytes &written) { return pins.play(written); };
    QCOMPARE(dv_ftd2xx_i2c_bitrate(1, 400), 400);
    const uint8_t packet[2] = {0x01, 0x02};
    QCOMPARE(dv_ftd2xx_i2c_write_ext(1, 0x40, 0, 2, packet, nullptr), 0);
    state().pins = nullptr;
    QCOMPARE(pins.faults.at(0), std::string("write 1, byte 0: 0x8C is not an FT2232D command"));
    QCOMPARE(pins.faults.at(1), std::string("write 1, byte 1: 0x8A is not an FT2232D command"));
    QCOMPARE(pins.fewestHoldCommands, -1);
    QVERIFY(std::find(pins.faults.begin(), pins.faults.end(), "write 2, byte 42: SDA moves as SCL falls") !=
            pins.faults.end());
}

// The fast sample on an FT2232D: each bit it clocks in answers a byte, so the six block reads
// ask 690 answer bytes, and its buffer towards the host holds 384. No write asks more; the
// sample, and any refusal or failure in it, comes out as from one burst (the H's, checked
// above and in burstFailsOnAnyBadBlock).
void TestDvFtd2xx::twoPhaseBurstFitsTheAnswerBuffer_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<int>("refusedByte");  // which 0xDA, counting every block's
    QTest::addColumn<int>("countByte");    // the sixth block's count byte
    QTest::addColumn<int>("silentWrite");  // the write that is never answered, 0 for none
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("blocksSent");
    QTest::newRow("every block answered") << true << -1 << 12 << 0 << 0 << 6;
    QTest::newRow("chip absent") << false << -1 << 12 << 0 << 3 << 6;
    QTest::newRow("sixth block's command refused") << true << 5 << 12 << 0 << 4 << 6;
    QTest::newRow("sixth block counts 4 bytes") << true << -1 << 4 << 0 << 11 << 6;
    QTest::newRow("second write never answered") << true << -1 << 12 << 2 << -1 << 6;
    // A failed transfer ends the burst: the adapter is not asked again within it.
    QTest::newRow("first write never answered") << true << -1 << 12 << 1 << -1 << 3;
}

void TestDvFtd2xx::twoPhaseBurstFitsTheAnswerBuffer()
{
    QFETCH(bool, present);
    QFETCH(int, refusedByte);
    QFETCH(int, countByte);
    QFETCH(int, silentWrite);
    QFETCH(int, status);
    QFETCH(int, blocksSent);
    QCOMPARE(open_port0_as(FT_DEVICE_2232C), 1);
    mpsse_bus::Ft2232dBus pins;
    pins.target.present = present;
    pins.target.refusedByte = refusedByte;
    // The chip's six answers, as burstAnswer() gives the H's: count byte, then 16 b + i.
    for (int block = 0; block < 6; ++block)
        for (int i = 0; i < 14; ++i)
            pins.target.toRead.push_back(uint8_t(i > 0 ? 16 * block + i : block == 5 ? countByte : 12));
    std::vector<size_t> asked;  // answer bytes each write's commands clock in
    state().pins = [&](const Bytes &written) {
        Bytes answer = pins.play(written);
        asked.push_back(answer.size());
        if (int(asked.size()) == silentWrite)
            answer.clear();
        return answer;
    };
    uint16_t words[3] = {1, 1, 1};
    int result = 99;
    StderrCapture capture;
    dv_ftd2xx_burst_block_read(words, &result, 1, 0x40);
    capture.text();
    state().pins = nullptr;

    QCOMPARE(result, status);
    QCOMPARE(int(words[0]), status == 0 ? 0x0807 : 0);
    QCOMPARE(int(words[1]), status == 0 ? 0x0403 : 0);
    QCOMPARE(int(words[2]), status == 0 ? 0x5453 : 0);
    // Three blocks to a write: 3 x (3 acknowledges + 14 bytes of 8 bits) = 345 answer bytes.
    QCOMPARE(asked, std::vector<size_t>(size_t(blocksSent / 3), 345));
    for (size_t bytes : asked)
        QVERIFY(bytes <= 384);
    // The blocks sent reached the bus whole, on a clean bus.
    QCOMPARE(int(QString::fromStdString(pins.transcript).count(QStringLiteral(" P"))), blocksSent);
    std::string faults;
    for (const std::string &fault : pins.faults)
        faults += fault + '\n';
    QCOMPARE(faults, std::string());
}

void TestDvFtd2xx::commandThatDoesNotFitIsNotAppended()
{
    std::unique_ptr<dv_ftd2xx_ioctl> ioctl(new dv_ftd2xx_ioctl);
    ioctl->cmd.count = DV_FTD2XX_BUFFER_SIZE - 2;
    ioctl->cmd.input_count = 0;
    ioctl->cmd.buffer[DV_FTD2XX_BUFFER_SIZE - 2] = 0xAB;
    StderrCapture capture;
    QCOMPARE(dv_ftd2xx_mpsse_cmd(ioctl.get(), 0x86, 49, 0), 0);
    QCOMPARE(dv_ftd2xx_mpsse_cmd(ioctl.get(), 0x80, 0, 3), 0);
    QCOMPARE(dv_ftd2xx_mpsse_cmd(ioctl.get(), 0x99, 0, 0), 0);
    QCOMPARE(capture.text(), std::string("dv_ftd2xx:550:F: buffer overflow...\n"
                                         "dv_ftd2xx:654:F: buffer overflow...\n"
                                         "dv_ftd2xx:707:F: Programming error -- unknown MPSSE command: 0x99\n"));
    QCOMPARE(ioctl->cmd.count, DV_FTD2XX_BUFFER_SIZE - 2);
    QCOMPARE(int(ioctl->cmd.buffer[DV_FTD2XX_BUFFER_SIZE - 2]), 0xAB);
    // What still fits goes in.
    QCOMPARE(dv_ftd2xx_mpsse_cmd(ioctl.get(), 0x83, 0, 0), 1);
    QCOMPARE(ioctl->cmd.input_count, 1);
}

void TestDvFtd2xx::listingFindsChannelA()
{
    scripted_d2xx::ListedDevice a, b, other, busy;
    a.location_id = 0x2131;
    a.serial = "FTX7Q2A";
    b.location_id = 0x2132;
    b.serial = "FTX7Q2B";
    other.id = 0x04036001;  // an FT232, not ours
    other.location_id = 0x2141;
    busy.location_id = 0x2151;
    busy.flags = FT_FLAGS_OPENED;
    busy.serial = "AB";
    state().devices = {a, b, other, busy};

    uint16_t ports[4] = {0xEEEE, 0xEEEE, 0xEEEE, 0xEEEE};
    uint32_t ids[4] = {0, 0, 0, 0};
    QCOMPARE(dv_ftd2xx_find_devices_ext(4, ports, 4, ids), 2);
    QCOMPARE(int(ports[0]), 0);
    QCOMPARE(int(ports[1]), 0x8000 | 3);
    QCOMPARE(int(ports[2]), 0xEEEE);
    QCOMPARE(ids[0], uint32_t('7') | uint32_t('Q') << 8 | uint32_t('2') << 16 | uint32_t('A') << 24);
    QCOMPARE(ids[1], uint32_t(0));  // serial number too short

    // Room for one port only: still counts both.
    QCOMPARE(dv_ftd2xx_find_devices(1, ports), 2);

    state().devices.clear();
    QCOMPARE(dv_ftd2xx_find_devices_ext(4, ports, 4, ids), DV_FTD2XX_UNABLE_TO_OPEN);
}

void TestDvFtd2xx::statusStrings_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("name");
    QTest::newRow("ok") << 0 << "DV_FTD2XX_OK";
    QTest::newRow("-5") << -5 << "DV_FTD2XX_INCOMPATIBLE_DEVICE";
    QTest::newRow("last") << -28 << "DV_FTD2XX_I2C_MONITOR_NOT_ENABLED";
    QTest::newRow("past last") << -29 << "UNKNOWN STATUS VALUE";
    QTest::newRow("positive") << 1 << "UNKNOWN STATUS VALUE";
    QTest::newRow("untranslated") << -65536 << "UNKNOWN STATUS VALUE";
}

void TestDvFtd2xx::statusStrings()
{
    QFETCH(int, status);
    QFETCH(QString, name);
    QCOMPARE(QString(dv_ftd2xx_status_string(status)), name);
}

QTEST_GUILESS_MAIN(TestDvFtd2xx)
#include "tst_dv_ftd2xx.moc"
