// The accessors against answers scripted byte for byte: what they decode from good answers, and
// that malformed or failed answers are reported and never turned into values.
#include <QtTest>

#include <cstring>

#include "PMBusLib.h"
#include "block_readings.h"
#include "scripted_peer.h"

namespace {

// Checks the library's PMBus accessors from both ends: a scripted peer supplies the raw answer and
// its status, and the tests compare the decoded outputs, the reported statuses and the request
// bytes. init makes a new peer and opens a handle to it through the virtual adapter before a test
// or data row runs, and cleanup takes both down. takeWrites returns the requests logged since its
// previous call, so a test can prove what was sent, or that nothing was. Outputs are often
// preloaded with values such as 99 or 9, so that one left alone differs from one set to zero.
const int kPort = 21;          // virtual adapter port of this test
const uint8_t kAddress = 0x46;

typedef std::vector<uint8_t> Bytes;

}  // namespace

// Stands outside the unnamed namespace because the macro specialises a Qt template, which has to
// happen at global scope. Without it Bytes could not be a column type for QFETCH.
Q_DECLARE_METATYPE(Bytes)

class TestAccAnswers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void coefficients_data();
    void coefficients();
    void mfrTexts_data();
    void mfrTexts();
    void mfrTextOfFailedReadIsEmpty();
    void telemetryBlock();
    void telemetryBlockRefused_data();
    void telemetryBlockRefused();
    void readEin_data();
    void readEin();
    void failedRealReadGivesNoValue();
    void realWrites_data();
    void realWrites();
    void realWriteWithoutCoefficientsSendsNothing();
    void flagPackers();
    void flagReads();
    void diagnosticWord();
    void virtualAdapterHasNoAlertLines();
    void statusRegisters();
    void pagedAccess();

private:
    // Payloads of the requests the peer received since the last call, as written on the bus.
    QList<Bytes> takeWrites();

    // Owned by the test object: made in init, deleted in cleanup.
    ScriptedPeer *m_peer = nullptr;
    // Negative while no device is open; cleanup relies on that to know whether there is something
    // to close.
    PMBusDeviceHandle m_handle = -1;
    // Index of the first logged request that takeWrites has not returned yet. It belongs to the
    // log of the current peer, so it must go back to 0 with each new one, or early requests would
    // be skipped.
    size_t m_seen = 0;
};

void TestAccAnswers::initTestCase()
{
    qRegisterMetaType<Bytes>();
}

void TestAccAnswers::init()
{
    // The peer comes before the open, because the virtual adapter is opened on the port this peer
    // serves.
    m_peer = new ScriptedPeer(kPort);
    QVERIFY(m_peer->listening());
    int status = 99;
    m_handle = PMBusOpen(&status, 2, PMBusHostAdapter_VIRTUAL, kPort, 400000, kAddress);
    QVERIFY(m_handle >= 0);
    QCOMPARE(status, 0);
    m_seen = 0;
}

void TestAccAnswers::cleanup()
{
    // Close first, delete the peer second, so that the handle never outlives the other end of its
    // port.
    if (m_handle >= 0)
        PMBusClose(nullptr, m_handle);
    m_handle = -1;
    delete m_peer;
    m_peer = nullptr;
}

QList<Bytes> TestAccAnswers::takeWrites()
{
    // The peer hands out its whole log, and the part from m_seen on is copied. With m_seen at 2
    // and five requests logged, this returns entries 2, 3 and 4 and moves m_seen to 5; a second
    // call then returns an empty list.
    QList<Bytes> out;
    std::vector<ScriptedPeer::Request> all = m_peer->requests();
    for (size_t i = m_seen; i < all.size(); ++i)
        out.append(all[i].payload);
    m_seen = all.size();
    return out;
}

// ---- COEFFICIENTS ----

void TestAccAnswers::coefficients_data()
{
    QTest::addColumn<Bytes>("answer");
    QTest::addColumn<int>("readStatus");  // the adapter's status for the read phase
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("stored");

    // Count 5, then m, b and R with the low byte first: 34 12 is 0x1234, FE FF is -2, and FD as a
    // signed byte is -3.
    QTest::newRow("good") << Bytes{0x05, 0x34, 0x12, 0xFE, 0xFF, 0xFD} << 0 << 0 << true;
    QTest::newRow("count too big") << Bytes{0x06, 0x34, 0x12, 0xFE, 0xFF, 0xFD} << 0
                                   << int(PMBusLibStatus_READ_TRUNCATED) << false;
    // Count and data agree with each other here, but four bytes cannot hold m, b and R, so the
    // answer is refused all the same.
    QTest::newRow("count too small") << Bytes{0x04, 0x34, 0x12, 0xFE, 0xFF} << 0
                                     << int(PMBusLibStatus_READ_TRUNCATED) << false;
    QTest::newRow("count without the bytes") << Bytes{0x05, 0x34, 0x12} << 0 << int(PMBusLibStatus_READ_TRUNCATED)
                                             << false;
    // Well formed and still refused: converting a code to a real value divides by m. The status is
    // -1, which sets it apart from the truncated rows.
    QTest::newRow("m = 0") << Bytes{0x05, 0x00, 0x00, 0x10, 0x00, 0xFE} << 0 << -1 << false;
    // The peer is given the status of the read phase shifted up by one byte; the accessor has to
    // report it unshifted.
    QTest::newRow("not acknowledged") << Bytes{} << (PMBusLibStatus_DATA_NACK << 8)
                                      << int(PMBusLibStatus_DATA_NACK) << false;
}

void TestAccAnswers::coefficients()
{
    QFETCH(Bytes, answer);
    QFETCH(int, readStatus);
    QFETCH(int, status);
    QFETCH(bool, stored);

    m_peer->answer(answer, uint32_t(readStatus));
    // Values that no row's answer contains, so a refused answer that still wrote an output would
    // show.
    int16_t m = 111, b = 222;
    int8_t R = 33;
    int st = 99;
    // The outputs are in the order m, b, R here, while PMBusSetCoefficients takes b, m, R.
    PMBusReadCoefficients(&st, m_handle, 0x88, 1, &m, &b, &R);
    QCOMPARE(st, status);
    if (stored) {
        QCOMPARE(int(m), 0x1234);
        QCOMPARE(int(b), -2);
        QCOMPARE(int(R), -3);
    } else {
        QCOMPARE(int(m), 111);
        QCOMPARE(int(b), 222);
        QCOMPARE(int(R), 33);
    }
    // A block process call: count 2, the command asked about, the read/write byte.
    QList<Bytes> writes = takeWrites();
    QCOMPARE(writes.size(), 1);
    QCOMPARE(writes[0], (Bytes{0x30, 0x02, 0x88, 0x01}));
}

// ---- Manufacturer texts ----

void TestAccAnswers::mfrTexts_data()
{
    QTest::addColumn<int>("cmd");
    QTest::addColumn<Bytes>("answer");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("status");  // of the read phase

    // Builds a well-formed block: the count byte, then the characters without the terminating
    // zero. "0A" becomes 02 30 41.
    auto block = [](const char *s) {
        Bytes b{uint8_t(std::strlen(s))};
        b.insert(b.end(), s, s + std::strlen(s));
        return b;
    };
    const int truncated = PMBusLibStatus_READ_TRUNCATED;
    QTest::newRow("model") << 0x9A << block("QP7140I") << "QP7140I" << 0;
    // Text that arrives back to front is turned round, but the command matters: "0A" becomes "A0"
    // when read as a revision (0x9B) and stays "0A" when read as an ID (0x99).
    QTest::newRow("model reversed") << 0x9A << block("0417PQ") << "QP7140" << 0;
    QTest::newRow("id reversed") << 0x99 << block("BRK") << "KRB" << 0;
    QTest::newRow("revision reversed") << 0x9B << block("0A") << "A0" << 0;
    QTest::newRow("id not corrected as a revision") << 0x99 << block("0A") << "0A" << 0;
    QTest::newRow("ic device not corrected") << 0xAD << block("0417PQ") << "0417PQ" << 0;
    // The count decides the length, so 2 keeps "KR" and drops the third character that also came.
    QTest::newRow("count shorter than the data") << 0x99 << Bytes{2, 'K', 'R', 'B'} << "KR" << 0;
    // A count of zero is a valid empty text with status 0. The truncated rows below give an empty
    // text too, so only the status tells the two cases apart.
    QTest::newRow("empty text") << 0x9B << Bytes{0} << "" << 0;
    // A block shorter than its own count byte is no text, not even the part of it that came.
    QTest::newRow("count larger than the data") << 0x9A << Bytes{200, 'Q', 'P', '7'} << "" << truncated;
    QTest::newRow("two bytes of six") << 0x9A << Bytes{6, 'Q', 'P'} << "" << truncated;
    QTest::newRow("count 255, three bytes") << 0xAE << Bytes{255, 'R', 'e', 'v'} << "" << truncated;
    QTest::newRow("count only") << 0x9B << Bytes{4} << "" << truncated;
    QTest::newRow("not even the count") << 0x99 << Bytes{} << "" << truncated;
}

void TestAccAnswers::mfrTexts()
{
    QFETCH(int, cmd);
    QFETCH(Bytes, answer);
    QFETCH(QString, text);
    QFETCH(int, status);

    typedef const char *(*Reader)(int *, int *, PMBusDeviceHandle);
    // All five readers share one signature, so the command byte can select one. A command not
    // named here falls through to the last reader, and the comparison of the request byte at the
    // end would then fail.
    Reader reader = cmd == 0x99   ? PMBusGetMFR_ID
                    : cmd == 0x9A ? PMBusGetMFR_MODEL
                    : cmd == 0x9B ? PMBusGetMFR_REVISION
                    : cmd == 0xAD ? PMBusGetMFR_IC_DEVICE
                                  : PMBusGetMFR_IC_DEVICE_REV;

    // A longer text first, so that bytes left in the reader's buffer would show.
    m_peer->answer(Bytes{10, 'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X'});
    QCOMPARE(QString::fromLatin1(reader(nullptr, nullptr, m_handle)), QString("XXXXXXXXXX"));

    m_peer->answer(answer);
    int ws = 99, rs = 99;
    const char *got = reader(&ws, &rs, m_handle);
    QCOMPARE(QString::fromLatin1(got), text);
    QCOMPARE(ws, 0);
    QCOMPARE(rs, status);
    QList<Bytes> writes = takeWrites();
    // Two requests are expected because the priming read was logged as well; index 1 is the read
    // under test.
    QCOMPARE(writes.size(), 2);
    QCOMPARE(writes[1], (Bytes{uint8_t(cmd)}));
}

void TestAccAnswers::mfrTextOfFailedReadIsEmpty()
{
    // A successful read first, so that "QP7410" is there to be returned by mistake when the next
    // read fails.
    m_peer->answer(Bytes{6, 'Q', 'P', '7', '4', '1', '0'});
    QCOMPARE(QString::fromLatin1(PMBusGetMFR_MODEL(nullptr, nullptr, m_handle)), QString("QP7410"));

    m_peer->answer(Bytes{}, PMBusLibStatus_SLA_NACK << 8);
    int rs = 0;
    QCOMPARE(QString::fromLatin1(PMBusGetMFR_MODEL(nullptr, &rs, m_handle)), QString());
    QCOMPARE(rs, int(PMBusLibStatus_SLA_NACK));
}

// ---- Telemetry blocks ----

namespace {

// Coefficients that turn a code into code / m, so each value shows which command converted it.
void setUnitCoefficients(PMBusDeviceHandle h, const std::vector<std::pair<uint8_t, int>> &cmdAndM)
{
    // The arguments after the command are b, m and R. With b = 0 and R = 0 the direct format X =
    // (Y * 10^-R - b) / m shrinks to Y / m.
    for (const auto &c : cmdAndM)
        PMBusSetCoefficients(nullptr, h, c.first, 0, c.second, 0);
}

Bytes telemetryAnswer()
{
    // count, diagnostic word, then IIN (signed), VOUT, VIN, PIN, temperature (signed)
    return Bytes{12, 0x81, 0x40, 0x38, 0xFF, 0x00, 0x10, 0x00, 0x20, 0x00, 0xD0, 0x40, 0xFF};
}

}  // namespace

void TestAccAnswers::telemetryBlock()
{
    // Five different divisors, so that using the wrong command's coefficients gives a wrong
    // number. The VOUT code 0x1000 gives 2048 with the 2 of command 0x8B, but would give 1024 with
    // the 4 of 0x88.
    setUnitCoefficients(m_handle, {{0xD1, 1}, {0x8B, 2}, {0x88, 4}, {0xD2, 8}, {0x8D, 16}});
    m_peer->answer(telemetryAnswer());

    uint16_t diag = 0;
    float iin = 0, vout = 0, vin = 0, pin = 0, temp = 0;
    int ws = 99, rs = 99;
    uint16_t size = PMBusGetQP7140_BLOCK_READ(&ws, &rs, m_handle, &diag, &iin, &vout, &vin, &pin, &temp);
    QCOMPARE(ws, 0);
    QCOMPARE(rs, 0);
    // The size includes the count byte: 1 + 12. The diagnostic word comes low byte first, so 81 40
    // reads as 0x4081.
    QCOMPARE(int(size), 13);
    QCOMPARE(int(diag), 0x4081);
    QCOMPARE(iin, -200.0f);          // 0xFF38 sign-extended
    QCOMPARE(vout, 4096.0f / 2);     // 0x1000 with READ_VOUT's m
    QCOMPARE(vin, 8192.0f / 4);      // 0x2000 with READ_VIN's m
    QCOMPARE(pin, 53248.0f / 8);     // 0xD000 stays unsigned
    QCOMPARE(temp, -192.0f / 16);    // the last word, 0xFF40, sign-extended
    QCOMPARE(takeWrites(), (QList<Bytes>{Bytes{0xDA}}));
}

void TestAccAnswers::telemetryBlockRefused_data()
{
    QTest::addColumn<Bytes>("answer");

    // Refused are 11 bytes behind a count of 12, a count with nothing behind it, and a count of 10
    // in front of all 12 bytes. Enough data does not make up for a wrong count.
    Bytes full = telemetryAnswer();
    QTest::newRow("last byte missing") << Bytes(full.begin(), full.end() - 1);
    QTest::newRow("count only") << Bytes{12};
    Bytes ten = full;
    ten[0] = 10;
    QTest::newRow("count 10") << ten;
}

void TestAccAnswers::telemetryBlockRefused()
{
    QFETCH(Bytes, answer);

    // Coefficients are in place for the conversions, so the refusal must come from the length of
    // the block. This is the QP7410 reader, hence 0x89 and 0x97 where the QP7140 test above sets
    // 0xD1 and 0xD2.
    setUnitCoefficients(m_handle, {{0x89, 1}, {0x8B, 1}, {0x88, 1}, {0x97, 1}, {0x8D, 1}});
    m_peer->answer(answer);
    BlockReadings r;
    int st = 99;
    PMBusGetQP7410_BLOCK_READ(&st, m_handle, &r.diag, &r.iin, &r.vout, &r.vin, &r.pin, &r.temp);
    QCOMPARE(st, int(PMBusLibStatus_READ_TRUNCATED));
    r.checkUntouched();
}

// ---- READ_EIN ----

void TestAccAnswers::readEin_data()
{
    QTest::addColumn<Bytes>("answer");
    QTest::addColumn<int>("readStatus");
    QTest::addColumn<int>("status");
    QTest::addColumn<Bytes>("block");  // the seven bytes expected

    // The result has one byte more than this answer, and that seventh byte must read as zero. The
    // next row sends seven bytes and fills it with 0x99.
    QTest::newRow("six bytes") << Bytes{6, 0x34, 0x72, 0x05, 0x01, 0x02, 0x03} << 0 << 0
                               << Bytes{0x34, 0x72, 0x05, 0x01, 0x02, 0x03, 0x00};
    QTest::newRow("a byte more") << Bytes{7, 0x34, 0x72, 0x05, 0x01, 0x02, 0x03, 0x99} << 0 << 0
                                 << Bytes{0x34, 0x72, 0x05, 0x01, 0x02, 0x03, 0x99};
    // A refused block comes back as zeros throughout, not partly filled with the three bytes that
    // did arrive.
    QTest::newRow("short") << Bytes{6, 0x34, 0x72, 0x05} << 0 << int(PMBusLibStatus_READ_TRUNCATED)
                           << Bytes(7, 0);
    QTest::newRow("count too small") << Bytes{3, 0x34, 0x72, 0x05, 0x01, 0x02, 0x03} << 0
                                     << int(PMBusLibStatus_READ_TRUNCATED) << Bytes(7, 0);
    QTest::newRow("not acknowledged") << Bytes{} << (PMBusLibStatus_SLA_NACK << 8) << int(PMBusLibStatus_SLA_NACK)
                                      << Bytes(7, 0);
}

void TestAccAnswers::readEin()
{
    QFETCH(Bytes, answer);
    QFETCH(int, readStatus);
    QFETCH(int, status);
    QFETCH(Bytes, block);

    m_peer->answer(answer, uint32_t(readStatus));
    int st = 99;
    PMBusEinBlock ein = PMBusGetREAD_EIN(&st, m_handle);
    QCOMPARE(st, status);
    // The byte-by-byte comparison below needs a struct of exactly seven bytes, with no padding
    // between or after its fields.
    QCOMPARE(int(sizeof ein), 7);
    Bytes got(reinterpret_cast<const uint8_t *>(&ein), reinterpret_cast<const uint8_t *>(&ein) + sizeof ein);
    QCOMPARE(got, block);
    if (status == 0) {
        // The fields are stored low byte first: 34 72 gives 0x7234, then 05, and 01 02 03 gives
        // 0x030201. Both good rows begin with the same six bytes, so one set of expected values
        // serves them.
        QCOMPARE(int(ein.energyAccumulator()), 0x7234);
        QCOMPARE(int(ein.rolloverCount()), 5);
        QCOMPARE(int(ein.sampleCount()), 0x030201);
    }
    QCOMPARE(takeWrites(), (QList<Bytes>{Bytes{0x86}}));
}

// ---- Real values ----

void TestAccAnswers::failedRealReadGivesNoValue()
{
    // With b = -1393 an empty answer would convert to a believable 0.0634 V.
    PMBusSetCoefficients(nullptr, m_handle, 0x88, -1393, 21977, -2);

    m_peer->answer(Bytes{0x00, 0x08});
    int first = 99, io = 99;
    long double v = PMBusGetREAD_VIN(&first, &io, m_handle);
    QCOMPARE(first, 0);
    QCOMPARE(io, 0);
    // Code 0x0800 is 2048, and (2048 * 100 + 1393) / 21977 is about 9.38 V. The reading must match
    // the library's own conversion of the same code.
    QCOMPARE(float(v), PMBusDirectToReal(m_handle, 0x88, 0x0800));

    m_peer->answer(Bytes{}, PMBusLibStatus_SLA_NACK << 8);
    first = 99;
    io = 99;
    v = PMBusGetREAD_VIN(&first, &io, m_handle);
    QCOMPARE(first, 0);  // cleared whatever the read did
    QCOMPARE(io, int(PMBusLibStatus_SLA_NACK));
    // QCOMPARE judges doubles relative to the smaller operand, so against 0.0 nothing but an exact
    // zero passes; the 0.0634 of an empty answer would fail.
    QCOMPARE(double(v), 0.0);

    // One byte of a word is no reading either.
    m_peer->answer(Bytes{0x12});
    int st = 99;
    v = PMBusGetQP7410_READ_VOUT_MAX(&st, m_handle);
    QCOMPARE(double(v), 0.0);
}

void TestAccAnswers::realWrites_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<float>("value");
    QTest::addColumn<Bytes>("written");

    // m = 1, b = 0, R = 0: the code is the value itself, limited to the register's range.
    QTest::newRow("signed in range") << 0 << -20.0f << Bytes{0x51, 0xEC, 0xFF};
    // A signed register ends at 32767, so the code stops at 0x7FFF and goes out as FF 7F. Merely
    // cutting 40000 to 16 bits would give 0x9C40, which a signed register holds as -25536.
    QTest::newRow("signed above") << 0 << 40000.0f << Bytes{0x51, 0xFF, 0x7F};
    QTest::newRow("signed below") << 0 << -40000.0f << Bytes{0x51, 0x00, 0x80};
    // The same 40000 fits an unsigned register unchanged: 0x9C40, sent as 40 9C. The limits belong
    // to the command, not to the value.
    QTest::newRow("unsigned in range") << 1 << 40000.0f << Bytes{0x35, 0x40, 0x9C};
    QTest::newRow("unsigned above") << 1 << 70000.0f << Bytes{0x35, 0xFF, 0xFF};
    QTest::newRow("unsigned below") << 1 << -5.0f << Bytes{0x35, 0x00, 0x00};
    QTest::newRow("chip signed above") << 2 << 1.0e6f << Bytes{0xE3, 0xFF, 0x7F};
    QTest::newRow("chip unsigned below") << 3 << -1.0f << Bytes{0xD4, 0x00, 0x00};
}

void TestAccAnswers::realWrites()
{
    QFETCH(int, which);
    QFETCH(float, value);
    QFETCH(Bytes, written);

    // Every command in the table gets coefficients, whichever row runs, because a real write
    // without them is refused before it reaches the bus.
    for (uint8_t cmd : {0x51, 0x35, 0xE3, 0xD4})
        PMBusSetCoefficients(nullptr, m_handle, cmd, 0, 1, 0);
    int st = 99;
    switch (which) {
    case 0: PMBusSetOT_WARN_LIMIT(&st, m_handle, value); break;
    case 1: PMBusSetVIN_ON(&st, m_handle, value); break;
    case 2: PMBusSetQP7140_MFR_SPECIFIC_19(&st, m_handle, value); break;
    default: PMBusSetQP7410_MFR_PIN_OP_WARN_LIMIT(&st, m_handle, value); break;
    }
    QCOMPARE(st, 0);
    QCOMPARE(takeWrites(), (QList<Bytes>{written}));
}

void TestAccAnswers::realWriteWithoutCoefficientsSendsNothing()
{
    int st = 99;
    // This test sets no coefficients for the command, so 11.5 cannot be turned into a code. The
    // empty request list matters as much as the status: a made-up limit must not reach the chip.
    PMBusSetPOWER_GOOD_ON(&st, m_handle, 11.5f);
    QCOMPARE(st, -1);
    QVERIFY(takeWrites().isEmpty());
}

// ---- Flags ----

void TestAccAnswers::flagPackers()
{
    int cleared = 99, st = 99;
    // The flags run from bit 0 upwards: ones at positions 0, 2 and 7 give 0x85.
    PMBusSetQP7140_GATE_MASK_Flags(&cleared, &st, m_handle, 1, 0, 1, 0, 0, 0, 0, 1);
    QCOMPARE(cleared, 0);
    QCOMPARE(st, 0);
    // Five single flags fill bits 0 to 4, and the last argument fills the three bits above them: 1
    // + 2 + (5 << 5) = 0xA3.
    PMBusSetQP7140_DEVICE_SETUP_Fields(&st, &cleared, m_handle, 1, 1, 0, 0, 0, 5);
    // Any nonzero argument counts as one: the 7 sets just bit 3 and the -1 just bit 15, giving
    // 0x8009, sent as 09 80. Shifted in as it is, the 7 would spill into bits 4 and 5.
    PMBusSetQP7140_ALERT_MASK_Flags(nullptr, &st, m_handle, 1, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1);
    QCOMPARE(takeWrites(), (QList<Bytes>{Bytes{0xD7, 0x85}, Bytes{0xD9, 0xA3}, Bytes{0xD8, 0x09, 0x80}}));
}

void TestAccAnswers::flagReads()
{
    int f[16];
    for (int &x : f)
        x = 9;
    // 0xC0 has bits 6 and 7 set. The outputs run from bit 0 upwards, so the ones land in the last
    // two.
    m_peer->answer(Bytes{0xC0});
    uint8_t gate =
        PMBusGetQP7140_GATE_MASK_Flags(nullptr, nullptr, m_handle, &f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &f[6], &f[7]);
    QCOMPARE(int(gate), 0xC0);
    QCOMPARE(QVector<int>(f, f + 8), (QVector<int>{0, 0, 0, 0, 0, 0, 1, 1}));

    // 0xB5 is 101 10101 in binary: the low five bits become the flags, starting at bit 0, and the
    // upper three become the field, 5.
    m_peer->answer(Bytes{0xB5});
    int field = 9;
    PMBusGetQP7140_DEVICE_SETUP_Fields(nullptr, nullptr, m_handle, &f[0], &f[1], &f[2], &f[3], &f[4], &field);
    QCOMPARE(QVector<int>(f, f + 5), (QVector<int>{1, 0, 1, 0, 1}));
    QCOMPARE(field, 5);

    // A failed read writes no flag.
    for (int &x : f)
        x = 9;
    m_peer->answer(Bytes{}, PMBusLibStatus_DATA_NACK << 8);
    int st = 0;
    uint16_t alert = PMBusGetQP7140_ALERT_MASK_Flags(nullptr, &st, m_handle, &f[0], &f[1], &f[2], &f[3], &f[4], &f[5],
                                                     &f[6], &f[7], &f[8], &f[9], &f[10], &f[11], &f[12], &f[13], &f[14],
                                                     &f[15]);
    QCOMPARE(st, int(PMBusLibStatus_DATA_NACK));
    QCOMPARE(int(alert), 0);
    QCOMPARE(QVector<int>(f, f + 16), QVector<int>(16, 9));
}

void TestAccAnswers::diagnosticWord()
{
    int f[16];
    for (int &x : f)
        x = 9;
    // The word is 0x8001. Its outputs run from bit 7 down to 0 and then from 15 down to 8, unlike
    // the masks, so bit 0 lands in f[7] and bit 15 in f[8].
    m_peer->answer(Bytes{0x01, 0x80});
    int st = 99, st2 = 99;
    uint16_t word = PMBusGetQP7140_READ_DIAGNOSTIC_WORD_Flags(&st, &st2, m_handle, &f[0], &f[1], &f[2], &f[3], &f[4],
                                                              &f[5], &f[6], &f[7], &f[8], &f[9], &f[10], &f[11], &f[12],
                                                              &f[13], &f[14], &f[15]);
    QCOMPARE(int(word), 0x8001);
    QCOMPARE(st, 0);
    QCOMPARE(st2, 0);
    QCOMPARE(QVector<int>(f, f + 16), (QVector<int>{0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(takeWrites(), (QList<Bytes>{Bytes{0xE1}}));

    for (int &x : f)
        x = 9;
    // st and st2 still hold 0 from the good read, so the failing call has to set both: the bus
    // error in the first, the missing data in the second.
    m_peer->answer(Bytes{}, PMBusLibStatus_SLA_NACK << 8);
    word = PMBusGetQP7140_READ_DIAGNOSTIC_WORD_Flags(&st, &st2, m_handle, &f[0], &f[1], &f[2], &f[3], &f[4], &f[5],
                                                     &f[6], &f[7], &f[8], &f[9], &f[10], &f[11], &f[12], &f[13], &f[14],
                                                     &f[15]);
    QCOMPARE(int(word), 0);
    QCOMPARE(st, int(PMBusLibStatus_SLA_NACK));
    QCOMPARE(st2, int(PMBusLibStatus_READ_TRUNCATED));
    QCOMPARE(QVector<int>(f, f + 16), QVector<int>(16, 9));
}

void TestAccAnswers::virtualAdapterHasNoAlertLines()
{
    // The virtual adapter answers the line query as unsupported; that is no reading of the lines.
    int alert = 9, pgood = 9;
    // No status pointer is passed, so the negative return value alone tells the caller that the
    // outputs hold no reading.
    int pins = PMBusGetQP7140_AlertFlags(nullptr, m_handle, &alert, &pgood);
    QVERIFY(pins < 0);
    QCOMPARE(alert, 9);
    QCOMPARE(pgood, 9);
}

void TestAccAnswers::statusRegisters()
{
    // STATUS_WORD is the one two-byte status register.
    m_peer->answer(Bytes{0x34, 0x12});
    int ws = 99, rs = 99;
    QCOMPARE(int(PMBusGetSTATUS_WORD(&ws, &rs, m_handle)), 0x1234);
    QCOMPARE(ws, 0);
    QCOMPARE(rs, 0);
    m_peer->answer(Bytes{0x82});
    QCOMPARE(int(PMBusGetSTATUS_CML(&ws, &rs, m_handle)), 0x82);
    QCOMPARE(takeWrites(), (QList<Bytes>{Bytes{0x79}, Bytes{0x7E}}));

    // A failed read shows no status bits.
    m_peer->answer(Bytes{0xFF}, PMBusLibStatus_BUS_ERROR << 8);
    // A byte 0xFF came along with the error, but the status outranks it; otherwise all eight
    // status bits would appear to be set.
    QCOMPARE(int(PMBusGetSTATUS_INPUT(nullptr, &rs, m_handle)), 0);
    QCOMPARE(rs, int(PMBusLibStatus_BUS_ERROR));
}

// ---- Pages ----

void TestAccAnswers::pagedAccess()
{
    // A page past the regulator's four is refused before anything is sent.
    int st = 0;
    // Pages count from 0, so 4 is the first one refused. The setter below returns the same code
    // that it stores in st.
    QCOMPARE(int(PMBusGetQP7630Paged_IOUT_MODE(&st, m_handle, 4)), 0);
    QCOMPARE(st, 15);
    st = 0;
    QCOMPARE(PMBusSetQP7630Paged_VREF_COMMAND(&st, m_handle, 4, 0x55), 15);
    QCOMPARE(st, 15);
    QVERIFY(takeWrites().isEmpty());

    m_peer->answer(Bytes{0x2A});
    st = 99;
    QCOMPARE(int(PMBusGetQP7630Paged_IOUT_MODE(&st, m_handle, 3)), 0x2A);
    QCOMPARE(st, 0);
    QCOMPARE(PMBusSetQP7630Paged_VREF_COMMAND(&st, m_handle, 0, 0x55), 0);
    // The page is written first, as command 0x00 with the page number, and the command itself
    // follows: 00 03 then D6, 00 00 then D8 55. Page 0 is written out as well, since page 3 was
    // selected just before.
    QCOMPARE(takeWrites(), (QList<Bytes>{Bytes{0x00, 0x03}, Bytes{0xD6}, Bytes{0x00, 0x00}, Bytes{0xD8, 0x55}}));

    // OPERATION and CLEAR_FAULTS take any page, 255 included.
    QCOMPARE(PMBusSetPagedOPERATION(&st, m_handle, 255, 0x80), 0);
    QCOMPARE(st, 0);
    QCOMPARE(PMBusSendPagedCLEAR_FAULTS(&st, m_handle, 7), 0);
    // Page 255 travels as the byte FF, and CLEAR_FAULTS is a bare command byte without data.
    QCOMPARE(takeWrites(), (QList<Bytes>{Bytes{0x00, 0xFF}, Bytes{0x01, 0x80}, Bytes{0x00, 0x07}, Bytes{0x03}}));
}

QTEST_GUILESS_MAIN(TestAccAnswers)
#include "tst_acc_answers.moc"
