// Request framing of the server, in-process: how much of a byte stream each request takes,
// what is refused, and that no input makes it read past what it was given.
#include "vi2c_server.h"

#include <QtTest>

#include <random>

class TestSimFrames : public QObject {
    Q_OBJECT
private slots:
    void framing_data();
    void framing();
    void largestPayloadIsServed();
    void randomBytesAreSafe();
};

void TestSimFrames::framing_data()
{
    // bytes in, bytes consumed (0: wait for more, -1: refused), bytes of reply out.
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<int>("consumed");
    QTest::addColumn<int>("out");
    QTest::newRow("nothing yet") << QByteArray("") << 0 << 0;
    QTest::newRow("two bytes") << QByteArray("0004") << 0 << 0;
    QTest::newRow("header without payload yet") << QByteArray("0004000083") << 0 << 0;
    QTest::newRow("probe") << QByteArray("0003000080") << 5 << 6;
    QTest::newRow("word read") << QByteArray("000400008388") << 6 << 8;
    QTest::newRow("word read and the next request's start") << QByteArray("00040000838800") << 6 << 8;
    QTest::newRow("size 2") << QByteArray("000200") << -1 << 0;
    QTest::newRow("size 0") << QByteArray("000000") << -1 << 0;
    QTest::newRow("size 260") << QByteArray("010400") << -1 << 0;
    QTest::newRow("plain read of 3") << QByteArray("000340") << 3 << 3;
    QTest::newRow("plain read of 0") << QByteArray("000040") << 3 << 0;
    QTest::newRow("plain read of 255") << QByteArray("00ff40") << 3 << 255;
}

void TestSimFrames::framing()
{
    QFETCH(QByteArray, in);
    QFETCH(int, consumed);
    QFETCH(int, out);
    hvnsim::Board board;
    const QByteArray bytes = QByteArray::fromHex(in);
    std::string reply;
    hvnsim::WireEffects wire;
    const long used = hvnsim::processRequest(board, 0, reinterpret_cast<const uint8_t *>(bytes.constData()),
                                             size_t(bytes.size()), reply, &wire);
    QCOMPARE(int(used), consumed);
    QCOMPARE(int(reply.size()), out);
    if (out >= 6 && consumed > 3) {
        const int size = uint8_t(reply[0]) << 8 | uint8_t(reply[1]);
        QCOMPARE(size, out - 2);
    }
}

void TestSimFrames::largestPayloadIsServed()
{
    // 256 payload bytes (size 259) are a whole request; the chip refuses the write itself.
    hvnsim::Board board;
    std::vector<uint8_t> req = {0x01, 0x03, 0x00, 0x00, 0x41 << 1};
    req.resize(5 + 256, 0x57);
    std::string reply;
    QCOMPARE(hvnsim::processRequest(board, 0, req.data(), req.size() - 1, reply, nullptr), 0L);
    QCOMPARE(hvnsim::processRequest(board, 0, req.data(), req.size(), reply, nullptr), long(req.size()));
    QCOMPARE(int(reply.size()), 6);
    QCOMPARE(int(uint8_t(reply[5])), int(hvnsim::I2C_DATA_NACK));
}

void TestSimFrames::randomBytesAreSafe()
{
    // Each input is copied into a buffer of exactly its length, so a read past it is caught
    // by the address sanitizer.
    std::mt19937 rng(7);
    hvnsim::Board board;
    board.setLogLimit(64);
    for (int i = 0; i < 20000; ++i) {
        const size_t n = rng() % 24;
        std::unique_ptr<uint8_t[]> buf(new uint8_t[n ? n : 1]);
        for (size_t k = 0; k < n; ++k)
            buf[k] = uint8_t(rng());
        if (n > 1 && (rng() & 1))
            buf[0] = 0;   // mostly plausible sizes
        if (n > 4 && (rng() & 1))
            buf[2] = 0;
        std::string reply;
        hvnsim::WireEffects wire;
        const long used = hvnsim::processRequest(board, 0, buf.get(), n, reply, &wire);
        QVERIFY(used >= -1 && used <= long(n));
        if (used <= 0)
            QVERIFY(reply.empty());
    }
}

QTEST_GUILESS_MAIN(TestSimFrames)
#include "tst_sim_frames.moc"
