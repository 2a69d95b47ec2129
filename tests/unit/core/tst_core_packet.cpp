// Packets, PEC, the command table and the DIRECT coefficient fit.
#include <QtTest>

#include <cmath>
#include <vector>

#include "PMBus_packet_lib.h"
#include "StderrCapture.h"

// Checks the calculations of the packet library on plain buffers, without opening a device.
// Expected values are worked out by hand or by a second route: the PEC of a buffer is recomputed
// byte by byte, and the fitted coefficients are used to encode values that the packet decoder must
// turn back. Slots ending in _data supply rows whose columns the partner slot fetches by name.
// PMBusPecStep keeps a running checksum between calls, so the order of its calls matters and a
// sequence has to begin with a start step.
class TestCorePacket : public QObject
{
    Q_OBJECT

private slots:
    void pecStepMatchesCrc8();
    void pecComputeKnownVectors_data();
    void pecComputeKnownVectors();
    void pecComputeBufferSpace();
    void packetInitLimits();
    void packetValues();
    void commandTableRows_data();
    void commandTableRows();
    void commandTableIndexing();
    void calcCoefficients_data();
    void calcCoefficients();
    void directRoundTrip_data();
    void directRoundTrip();
};

void TestCorePacket::pecStepMatchesCrc8()
{
    QCOMPARE(int(PMBusPecStep(0x00, 1)), 0x00);
    QCOMPARE(int(PMBusPecStep(0x01, 1)), 0x07);
    // Continues from the 0x07 of the line above: 0x07 xor 0x02 is 0x05, whose CRC-8 is 0x1B.
    QCOMPARE(int(PMBusPecStep(0x02, 0)), 0x1B);
    // A start step forgets whatever ran before.
    PMBusPecStep(0x55, 1);
    PMBusPecStep(0xAA, 0);
    QCOMPARE(int(PMBusPecStep(0x01, 1)), 0x07);
}

void TestCorePacket::pecComputeKnownVectors_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("address");
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("pec");

    // CRC-8, polynomial 0x07, initial 0: the usual check string "123456789" gives 0xF4. The first
    // byte stands in the address position.
    QTest::newRow("check string") << QByteArray("23456789") << int('1') << false << 0xF4;
    QTest::newRow("address alone") << QByteArray() << 0x00 << false << 0x00;
    // The address goes in as the complete first byte, unshifted. Address 0x00 with the read flag
    // becomes 0x01, so this row and the next, which passes 0x01 as a write, give the same PEC.
    QTest::newRow("read flag sets bit 0") << QByteArray("\x02", 1) << 0x00 << true << 0x1B;
    QTest::newRow("two bytes") << QByteArray("\x02", 1) << 0x01 << false << 0x1B;
}

void TestCorePacket::pecComputeKnownVectors()
{
    QFETCH(QByteArray, data);
    QFETCH(int, address);
    QFETCH(bool, read);
    QFETCH(int, pec);

    std::vector<uint8_t> buffer(data.begin(), data.end());
    // One spare byte behind the data, where the PEC is to be inserted. The marker 0xEE shows
    // whether it was written, and the size passed below does not count it.
    buffer.push_back(0xEE);
    uint8_t out = 0;
    QCOMPARE(PMBusPecCompute(buffer.data(), uint8_t(data.size()), uint8_t(buffer.size()), uint8_t(address), read, 1,
                             &out),
             0);
    QCOMPARE(int(out), pec);
    QCOMPARE(int(buffer.back()), pec);
    // Inserting the PEC must leave the bytes in front of it as they were.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(buffer.data()), data.size()), data);
}

void TestCorePacket::pecComputeBufferSpace()
{
    uint8_t data[3] = {0x10, 0x20, 0x30};
    StderrCapture err;
    // Three data bytes fill the capacity of three, so inserting a fourth must be refused.
    QCOMPARE(PMBusPecCompute(data, 3, 3, 0xB0, 0, 1, nullptr), -1);
    QCOMPARE(err.text(), std::string("ERROR, not enough buffer space for requested insertion of CRC\n"));
    QCOMPARE(int(data[2]), 0x30);

    // Without insertion the capacity does not matter, and no byte is written.
    uint8_t out = 0;
    QCOMPARE(PMBusPecCompute(data, 3, 3, 0xB0, 0, 0, &out), 0);
    QCOMPARE(int(data[2]), 0x30);
    // The same checksum by single steps: the start step takes the address byte 0xB0, and the data
    // bytes continue from it.
    uint8_t expected = PMBusPecStep(0xB0, 1);
    for (uint8_t b : data)
        expected = PMBusPecStep(b, 0);
    QCOMPARE(out, expected);
}

void TestCorePacket::packetInitLimits()
{
    PMBusPacket empty = PMBusPacketInit(0);
    QCOMPARE(int(empty.size), 0);
    PMBusPacket negative = PMBusPacketInit(-1, 0x12);
    // A negative count gives an empty packet, and the value that follows is ignored.
    QCOMPARE(int(negative.size), 0);
    QCOMPARE(int(negative.data[0]), 0);

    // Values are cut to their low byte: 0x1FF and -1 both become 0xFF. The byte behind the last
    // value stays 0.
    PMBusPacket three = PMBusPacketInit(3, 0x21, 0x1FF, -1);
    QCOMPARE(int(three.size), 3);
    QCOMPARE(int(three.data[0]), 0x21);
    QCOMPARE(int(three.data[1]), 0xFF);
    QCOMPARE(int(three.data[2]), 0xFF);
    QCOMPARE(int(three.data[3]), 0);

    // 256 values fill the packet exactly; 257 do not fit and give an empty packet.
#define V16(b) b, b + 1, b + 2, b + 3, b + 4, b + 5, b + 6, b + 7, b + 8, b + 9, b + 10, b + 11, b + 12, b + 13, b + 14, b + 15
// Expands to the arguments 0 to 255, each equal to its index, so data[255] == 255 shows that none
// was lost or shifted.
#define V256                                                                                                       \
    V16(0), V16(16), V16(32), V16(48), V16(64), V16(80), V16(96), V16(112), V16(128), V16(144), V16(160), V16(176), \
        V16(192), V16(208), V16(224), V16(240)
    PMBusPacket full = PMBusPacketInit(256, V256);
    QCOMPARE(int(full.size), 256);
    QCOMPARE(int(full.data[0]), 0);
    QCOMPARE(int(full.data[255]), 255);
    PMBusPacket over = PMBusPacketInit(257, V256, 0);
    QCOMPARE(int(over.size), 0);
    QCOMPARE(int(over.data[0]), 0);
#undef V256
#undef V16
}

void TestCorePacket::packetValues()
{
    PMBusPacket answer = PMBusPacketInit(2, 0x34, 0x12);
    QCOMPARE(int(PMBusPacketByte(answer)), 0x34);
    // The low byte comes first on the bus: 0x34, 0x12 is 0x1234.
    QCOMPARE(int(PMBusPacketWord(answer)), 0x1234);
    const uint8_t odd[] = {0x00, 0xCD, 0xAB};
    QCOMPARE(int(PMBusWordAt(odd + 1)), 0xABCD);  // unaligned
    QCOMPARE(int(PMBusByteAt(odd + 2)), 0xAB);

    // The word is a signed code: 0xFFF6 is -10, not 65526.
    PMBusPacket negative = PMBusPacketInit(2, 0xF6, 0xFF);
    QCOMPARE(PMBusPacketWordToReal(negative, 1, 0, 0), -10.0f);
    // Arguments are m, b, R in X = (Y * 10^-R - b) / m, so here (-10 * 10 + 4) / 2 = -48.
    QCOMPARE(PMBusPacketWordToReal(negative, 2, -4, -1), float((1.0 / 2) * (-100.0 + 4)));
    // With m = 0 the formula would divide by zero; the decoder answers 32767 instead.
    QCOMPARE(PMBusPacketWordToReal(answer, 0, 5, 2), 32767.0f);

    // Fixed scale m = 218, R = -3, truncated toward zero: 4660 / 0.218 = 21376.1..., -10 / 0.218 = -45.8...
    QCOMPARE(int(PMBusPacketWordScaled(answer)), 21376);
    QCOMPARE(int(PMBusPacketWordScaled(negative)), -45);
}

void TestCorePacket::commandTableRows_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    // The rows show how the numbers combine: 1 is send, 2 read and 4 write, so read/write is 6,
    // while 8 marks a block and 0 a command without a described access.
    QTest::addColumn<int>("access");
    QTest::addColumn<int>("size");

    QTest::newRow("read/write byte") << 0x00 << "PAGE" << 6 << 1;
    QTest::newRow("read/write word") << 0x21 << "VOUT_COMMAND" << 6 << 2;
    QTest::newRow("send byte") << 0x03 << "CLEAR_FAULTS" << 1 << 0;
    QTest::newRow("write byte") << 0x18 << "RESTORE_USER_CODE" << 4 << 1;
    QTest::newRow("read byte") << 0x7C << "STATUS_INPUT" << 2 << 1;
    QTest::newRow("read word") << 0x79 << "STATUS_WORD" << 2 << 2;
    QTest::newRow("read word telemetry") << 0x97 << "READ_PIN" << 2 << 2;
    QTest::newRow("block") << 0x9A << "MFR_MODEL" << 8 << 255;
    QTest::newRow("user data block") << 0xBF << "USER_DATA_15" << 8 << 255;
    QTest::newRow("manufacturer, undescribed") << 0xD0 << "MFR_SPECIFIC_00" << 0 << 255;
    QTest::newRow("manufacturer, last sized") << 0xE2 << "MFR_SPECIFIC_18" << 0 << 255;
    QTest::newRow("manufacturer, plain") << 0xE3 << "MFR_SPECIFIC_19" << 0 << 0;
    QTest::newRow("block of size 0") << 0xF3 << "MFR_SPECIFIC_35" << 8 << 0;
    QTest::newRow("write 4 bytes") << 0xF4 << "MFR_SPECIFIC_36" << 4 << 4;
    QTest::newRow("last manufacturer") << 0xFD << "MFR_SPECIFIC_45" << 0 << 0;
    QTest::newRow("reserved low") << 0x06 << "RESERVED_06" << 0 << 0;
    QTest::newRow("reserved high") << 0xCF << "RESERVED_CF" << 0 << 0;
    QTest::newRow("built without table") << 0x30 << "COEFFICIENTS" << 0 << 0;
    QTest::newRow("energy") << 0x86 << "READ_EIN" << 0 << 0;
    QTest::newRow("last row") << 0xFF << "PMBUS_COMMAND_EXT" << 0 << 0;
}

void TestCorePacket::commandTableRows()
{
    QFETCH(int, code);
    QFETCH(QString, name);
    QFETCH(int, access);
    QFETCH(int, size);
    const PMBusCommandInfo &row = PMBusCommandTable[code];
    QCOMPARE(QString(row.name), name);
    QCOMPARE(int(row.access), access);
    QCOMPARE(int(row.size), size);
}

void TestCorePacket::commandTableIndexing()
{
    for (int i = 0; i < 256; ++i) {
        // The table is indexed directly by command code, as commandTableRows() does, so a row out
        // of place would describe the wrong command.
        QCOMPARE(int(PMBusCommandTable[i].code), i);
        QVERIFY(PMBusCommandTable[i].name && *PMBusCommandTable[i].name);
    }
}

void TestCorePacket::calcCoefficients_data()
{
    QTest::addColumn<float>("realMin");
    QTest::addColumn<float>("realMax");
    QTest::addColumn<int>("codeMin");
    QTest::addColumn<int>("codeMax");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("R");

    // The slope is 4095 / 100 = 40.95 codes per volt. Scaled by 100 it gives m = 4095 with R = -2;
    // scaled by 1000 it would be 40950, beyond 16 bits.
    QTest::newRow("0..100 V") << 0.0f << 100.0f << 0 << 4095 << 4095 << 0 << -2;
    QTest::newRow("0..25 A") << 0.0f << 25.0f << 0 << 4095 << 16380 << 0 << -2;
    // The slope 24.818 could be scaled by 1000, but b = 40 * 24.818 = 992.7 could not. At a scale
    // of 10 it is 9927; at 100 it would be 99273.
    QTest::newRow("-40..125 C, b decides") << -40.0f << 125.0f << 0 << 4095 << 248 << 9927 << -1;
    QTest::newRow("m rounded up") << 0.0f << 11.0f << 0 << 4095 << 3723 << 0 << -1;
    // The slope 409.5 rounds to 410. A scale of 10 would keep m exact at 4095, but b would become
    // -40950 and no longer fit.
    QTest::newRow("half away from zero, negative b") << 10.0f << 20.0f << 0 << 4095 << 410 << -4095 << 0;
    QTest::newRow("32767 per unit") << 0.0f << 1.0f << 0 << 32767 << 32767 << 0 << 0;
    // From here on no usable line exists, and the fit reports that by setting all three outputs to
    // zero.
    QTest::newRow("equal codes") << 0.0f << 100.0f << 100 << 100 << 0 << 0 << 0;
    QTest::newRow("codes reversed") << 0.0f << 100.0f << 4095 << 0 << 0 << 0 << 0;
    QTest::newRow("equal reals") << 5.0f << 5.0f << 0 << 4095 << 0 << 0 << 0;
    QTest::newRow("not a number") << 0.0f << std::nanf("") << 0 << 4095 << 0 << 0 << 0;
    // The slope is about 655 million codes per unit. R = 4 still leaves 65534; R = 5 would give
    // 6553, but the fit gives up before that.
    QTest::newRow("too steep for any R") << 0.0f << 0.00005f << 0 << 32767 << 0 << 0 << 0;
}

void TestCorePacket::calcCoefficients()
{
    QFETCH(float, realMin);
    QFETCH(float, realMax);
    QFETCH(int, codeMin);
    QFETCH(int, codeMax);
    QFETCH(int, m);
    QFETCH(int, b);
    QFETCH(int, R);

    // Outputs start dirty so that every stored zero is seen.
    int16_t gotB = 111, gotM = 222;
    int8_t gotR = 33;
    PMBusCalcCoefficients(realMin, realMax, codeMin, codeMax, &gotB, &gotM, &gotR);
    QCOMPARE(int(gotM), m);
    QCOMPARE(int(gotB), b);
    QCOMPARE(int(gotR), R);

    // Any output may be left out.
    int16_t onlyM = 222;
    PMBusCalcCoefficients(realMin, realMax, codeMin, codeMax, nullptr, &onlyM, nullptr);
    QCOMPARE(int(onlyM), m);
}

void TestCorePacket::directRoundTrip_data()
{
    QTest::addColumn<float>("realMin");
    QTest::addColumn<float>("realMax");
    QTest::addColumn<int>("codeMax");

    QTest::newRow("input voltage") << 0.0f << 100.0f << 4095;
    QTest::newRow("temperature") << -40.0f << 125.0f << 4095;
    QTest::newRow("small current") << 0.0f << 0.5f << 4095;
    // Integer division: the highest code is 32767, the largest a signed word can hold.
    QTest::newRow("power") << 0.0f << 3000.0f << 65535 / 2;
}

void TestCorePacket::directRoundTrip()
{
    QFETCH(float, realMin);
    QFETCH(float, realMax);
    QFETCH(int, codeMax);

    int16_t b, m;
    int8_t R;
    PMBusCalcCoefficients(realMin, realMax, 0, codeMax, &b, &m, &R);
    // m = 0 is the sign of a failed fit, and the step below divides by it.
    QVERIFY(m != 0);

    // real -> code by the DIRECT rule, code -> real through the packet decoder: back within half a
    // code step, and the range's ends land near the ends of the code range.
    const double step = std::pow(10.0, -R) / m;
    for (int i = 0; i <= 20; ++i) {
        const double x = realMin + (realMax - realMin) * i / 20.0;
        // For 0..100 V, m = 4095, b = 0 and R = -2, so 50 V gives 2047.5, rounded to 2048. That
        // decodes to 50.0122 V, just half a step of 0.0244 V away.
        const long y = std::lround((m * x + b) * std::pow(10.0, R));
        QVERIFY(y >= -32768 && y <= 32767);
        // Shifting and masking split a negative code into its two's complement bytes, low byte
        // first.
        PMBusPacket packet = PMBusPacketInit(2, int(y & 0xFF), int((y >> 8) & 0xFF));
        const float back = PMBusPacketWordToReal(packet, m, b, R);
        // Half a step is the rounding of the code; the two small terms leave room for the float
        // arithmetic of the decoder.
        QVERIFY2(std::fabs(back - x) <= step / 2 + 1e-4 * std::fabs(x) + 1e-6,
                 qPrintable(QString("x %1 code %2 back %3").arg(x).arg(y).arg(back)));
        if (i == 0)
            QVERIFY(std::labs(y) <= codeMax / 100 + 1);
        // m and b are rounded, so the ends may miss slightly. At 125 °C, (248 * 125 + 9927) / 10 =
        // 4092.7 gives 4093 instead of 4095; the limit allows 41 codes.
        if (i == 20)
            QVERIFY(std::labs(y - codeMax) <= codeMax / 100 + 1);
    }
}

QTEST_GUILESS_MAIN(TestCorePacket)
#include "tst_core_packet.moc"
