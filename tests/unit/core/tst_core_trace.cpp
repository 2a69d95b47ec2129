// The traffic trace decoder: golden lines, chip tables, and transactions of any length.
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>
#include <vector>

#include "PMBus_trace.h"

namespace {

// Feeds recorded bytes straight to the trace decoder, without any bus, and compares the text it
// produces. A TracePipe gives the decoder the write end of a pipe; after PMBusTraceWrite or
// PMBusTraceRead, take() collects what arrived at the other end. The label is passed in by the
// caller, so lines can be compared whole. A decoder numbers its transactions with a counter and
// holds its own command table, which a chip name fills with names and printers for manufacturer
// codes. Tests set the counter first where the line number matters.
const char *const kLabel = "2013-05-07 14:03:21.250";

// A decoder writing into a pipe, read back after each call.
class TracePipe
{
public:
    // Without a device name no chip table is chosen, and manufacturer codes keep their general
    // names.
    explicit TracePipe(const char *device = nullptr)
    {
        if (pipe(fds_) != 0)
            qFatal("pipe");
        // The write end stays open while the decoder lives, so a blocking read on an empty pipe
        // would wait forever instead of ending the loop in take().
        fcntl(fds_[0], F_SETFL, O_NONBLOCK);
        decoder = PMBusTraceCreate(1, device, fds_[1]);
    }
    ~TracePipe()
    {
        PMBusTraceClose(decoder, 0);  // closes the write end
        close(fds_[0]);
    }
    // Returns the text written since the last call. It is called after the decoder has returned,
    // so the output in between has to fit into the pipe's buffer, or the decoder's write would
    // block with nobody reading.
    QString take()
    {
        QByteArray out;
        char buffer[4096];
        // Ends when read() returns -1 because the pipe is empty for now, or 0 at its end.
        for (ssize_t n; (n = read(fds_[0], buffer, sizeof buffer)) > 0;)
            out.append(buffer, int(n));
        return QString::fromLatin1(out);
    }
    // Public, because tests set the counter and look into the name and the command table.
    PMBusTrafficDecoder *decoder;

private:
    // Index 0 is the read end, which this class closes; index 1 is the write end, which the
    // decoder closes.
    int fds_[2];
};

// Heap copies of exactly the given length, so any read past the end is caught.
std::vector<uint8_t> bytesOf(const QByteArray &hex)
{
    QByteArray raw = QByteArray::fromHex(hex);
    return std::vector<uint8_t>(raw.begin(), raw.end());
}

}  // namespace

class TestCoreTrace : public QObject
{
    Q_OBJECT

private slots:
    void writeLines_data();
    void writeLines();
    void readLines_data();
    void readLines();
    void chipSelection_data();
    void chipSelection();
    void deviceNameOnlyOnce();
    void emptyTransactions();
    void longBlocksAreCut_data();
    void longBlocksAreCut();
    void closeKeepsOrClosesDescriptor();
};

void TestCoreTrace::writeLines_data()
{
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<bool>("acknowledged");
    QTest::addColumn<bool>("pec");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("expected");

    // The transaction counter in a three-character field, followed by the label. It must match the
    // counter set in writeLines().
    const QString head = "  6 2013-05-07 14:03:21.250 ";
    // The 3 is the number of bytes in the packet including the command. The data BC 0A is shown as
    // sent and then as a value, low byte first: ABC, decimal 2748.
    QTest::newRow("write word") << QByteArray("42BC0A") << true << false << 0
                                << head + "  3 [S] <40:W> WW {42:VOUT_OV_WARN_LIMIT} {BC 0A}:ABC:2748 [P]\n";
    // A missing acknowledge is marked by a star behind the last data byte, or behind the command
    // name if there is no data.
    QTest::newRow("write word, address not acknowledged")
        << QByteArray("42BC0A") << false << false << 0
        << head + "  3 [S] <40:W> WW {42:VOUT_OV_WARN_LIMIT} {BC 0A*}:ABC:2748 [P]\n";
    // The PEC byte counts in the length, 4 instead of 3, but is kept out of the data and its
    // value.
    QTest::newRow("write word with PEC") << QByteArray("42BC0A5D") << true << true << 0
                                         << head + "  4 [S] <40:W> WW {42:VOUT_OV_WARN_LIMIT} {BC 0A}:ABC:2748 PEC=5D[P]\n";
    // A word needs two data bytes. With one, the line stops after the command: no data, no value
    // and no stop mark.
    QTest::newRow("write word cut short") << QByteArray("42BC") << true << false << 0
                                          << head + "  2 [S] <40:W> WW {42:VOUT_OV_WARN_LIMIT}\n";
    QTest::newRow("write byte") << QByteArray("0180") << true << false << 0
                                << head + "  2 [S] <40:W> WB {01:OPERATION} {80}:80:128 [P]\n";
    QTest::newRow("write byte with PEC") << QByteArray("0180A1") << true << true << 0
                                         << head + "  3 [S] <40:W> WB {01:OPERATION} {80}:80:128 PEC=A1 [P]\n";
    QTest::newRow("write byte of one byte") << QByteArray("01") << true << false << 0
                                            << head + "  1 [S] <40:W> WB {01:OPERATION}\n";
    QTest::newRow("send byte") << QByteArray("03") << true << false << 0
                               << head + "  1 [S] <40:W> SB {03:CLEAR_FAULTS} [P]\n";
    QTest::newRow("send byte, not acknowledged") << QByteArray("03") << false << false << 0
                                                 << head + "  1 [S] <40:W> SB {03:CLEAR_FAULTS*} [P]\n";
    // The count byte 03 belongs to the dump and the text. Bytes that are not printable, here 03
    // and FF, appear as dots.
    QTest::newRow("block write") << QByteArray("99034142FF") << true << false << 0
                                 << head + "  5 [S] <40:W> BW {99:MFR_ID} {03 41 42 FF}:\".AB.\" [P]\n";
    QTest::newRow("reserved code") << QByteArray("0712") << true << false << -1
                                   << head + "  2 [S] <40:W> ?? {07:Reserved} [P]\n";
    QTest::newRow("reserved code, not acknowledged") << QByteArray("0712") << false << false << -1
                                                     << head + "  2 [S] <40:W> ?? {07:Reserved*} [P]\n";
    // The same packet as in the first QP7140 row of chipSelection_data(), where the chip's table
    // turns it into a named word write.
    QTest::newRow("manufacturer code without chip") << QByteArray("D3BC0A") << true << false << -1
                                                    << head + "  3 [S] <40:W> ?? {D3:MFR_SPECIFIC_03} [P]\n";
}

void TestCoreTrace::writeLines()
{
    QFETCH(QByteArray, packet);
    QFETCH(bool, acknowledged);
    QFETCH(bool, pec);
    QFETCH(int, result);
    QFETCH(QString, expected);

    TracePipe trace;
    trace.decoder->counter = 6;
    // Exactly as long as the packet, so the length passed below is also the limit of the memory.
    std::vector<uint8_t> bytes = bytesOf(packet);
    QCOMPARE(PMBusTraceWrite(trace.decoder, 0x40, int(bytes.size()), bytes.data(), kLabel, nullptr, acknowledged, 1,
                             pec),
             result);
    QCOMPARE(trace.take(), expected);
    // The transaction is counted even in the rows where the call returns -1.
    QCOMPARE(trace.decoder->counter, 7);
}

void TestCoreTrace::readLines_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("pec");
    QTest::addColumn<QString>("expected");

    const QString head = "  7 2013-05-07 14:03:21.250 ";
    // A read gives two lines with the same number and label. The request has no stop mark, since
    // the read goes on with a repeated start, shown as [R]. The star follows the last data byte.
    QTest::newRow("read word") << QByteArray("88") << QByteArray("3412") << false
                               << head + "  1 [S] <40:W> SB {88:READ_VIN}\n" + head +
                                      "  2 [R] <40:R> RW {34 12*}:1234:4660 [P]\n";
    // The PEC counts in the length of 3, but the star stays behind the last data byte, 12.
    QTest::newRow("read word with PEC") << QByteArray("88") << QByteArray("3412C7") << true
                                        << head + "  1 [S] <40:W> SB {88:READ_VIN}\n" + head +
                                               "  3 [R] <40:R> RW {34 12*}:1234:4660 PEC=C7 [P]\n";
    // A read that did not bring its bytes failed: the data line shows what came, marked.
    QTest::newRow("read word, one byte came") << QByteArray("88") << QByteArray("34") << false
                                              << head + "  1 [S] <40:W> SB {88:READ_VIN}\n" + head +
                                                     "  1 [R] <40:R> RW {34*} [P]\n";
    QTest::newRow("read byte") << QByteArray("7C") << QByteArray("10") << false
                               << head + "  1 [S] <40:W> SB {7C:STATUS_INPUT}\n" + head +
                                      "  1 [R] <40:R> RB {10*}:10:16 [P]\n";
    QTest::newRow("read byte, nothing came") << QByteArray("7C") << QByteArray() << false
                                             << head + "  1 [S] <40:W> SB {7C:STATUS_INPUT}\n" + head +
                                                    "  0 [R] <40:R> RB {*} [P]\n";
    QTest::newRow("read word, nothing came") << QByteArray("88") << QByteArray() << false
                                             << head + "  1 [S] <40:W> SB {88:READ_VIN}\n" + head +
                                                    "  0 [R] <40:R> RW {*} [P]\n";
    // An answer without any bytes still gets its data line: a lone star in the braces and an empty
    // text.
    QTest::newRow("block read, nothing came") << QByteArray("9A") << QByteArray() << false
                                              << head + "  1 [S] <40:W> SB {9A:MFR_MODEL}\n" + head +
                                                     "  0 [R] <40:R> BR {*}:\"\" [P]\n";
    QTest::newRow("block read") << QByteArray("9A") << QByteArray("054142434445") << false
                                << head + "  1 [S] <40:W> SB {9A:MFR_MODEL}\n" + head +
                                       "  6 [R] <40:R> BR {05 41 42 43 44 45*}:\".ABCDE\" [P]\n";
    // The four bytes are the count, two letters and the PEC, which is left out of the dump and the
    // quoted text.
    QTest::newRow("block read with PEC") << QByteArray("9A") << QByteArray("024142E0") << true
                                         << head + "  1 [S] <40:W> SB {9A:MFR_MODEL}\n" + head +
                                                "  4 [R] <40:R> BR {02 41 42*}:\".AB\" PEC=E0 [P]\n";
    // The count byte promises 255 bytes; only the three that came are shown.
    QTest::newRow("block count larger than data") << QByteArray("9A") << QByteArray("FF5150") << false
                                                  << head + "  1 [S] <40:W> SB {9A:MFR_MODEL}\n" + head +
                                                         "  3 [R] <40:R> BR {FF 51 50*}:\".QP\" [P]\n";
    // The request carries two argument bytes behind the command, so it is shown as a block write
    // of three bytes with its own dump instead of a send byte.
    QTest::newRow("query with its argument") << QByteArray("1A0188") << QByteArray("01B0") << false
                                             << head + "  3 [S] <40:W> BW {1A:QUERY} {01 88*}:\"..\" \n" + head +
                                                    "  2 [R] <40:R> BR {01 B0*}:\"..\" [P]\n";
    // No data line follows for a reserved code, although two bytes came. Unlike the write of such
    // a code, the call still returns 0.
    QTest::newRow("reserved code: request only") << QByteArray("07") << QByteArray("0102") << false
                                                 << head + "  1 [S] <40:W> SB {07:Reserved}\n";
}

void TestCoreTrace::readLines()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, answer);
    QFETCH(bool, pec);
    QFETCH(QString, expected);

    TracePipe trace;
    trace.decoder->counter = 7;
    std::vector<uint8_t> w = bytesOf(request), r = bytesOf(answer);
    // An empty answer is passed as a null pointer explicitly, since data() of an empty vector may
    // or may not be null.
    QCOMPARE(PMBusTraceRead(trace.decoder, 0x40, int(w.size()), w.data(), int(r.size()), r.empty() ? nullptr : r.data(),
                            kLabel, nullptr, 0, 1, pec),
             0);
    QCOMPARE(trace.take(), expected);
    // Request and data line together are one transaction, so the counter moves by one.
    QCOMPARE(trace.decoder->counter, 8);
}

void TestCoreTrace::chipSelection_data()
{
    QTest::addColumn<QString>("model");
    // The result of choosing the chip, not of the write: known models give 0 even where the
    // command that follows is unknown to their table.
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<QString>("command");

    // The command part of a write line tells which table was chosen and which printer it has.
    QTest::newRow("QP7140 word") << "QP7140" << 0 << QByteArray("D3BC0A")
                                 << "WW {D3:MFR_SPECIFIC_03 QP7140-MFR_IIN_OC_WARN_LIMIT}";
    // The name has to match exactly. With a trailing blank no table is chosen, and D3 keeps its
    // general name.
    QTest::newRow("QP7140 trailing blank") << "QP7140 " << -1 << QByteArray("D3BC0A") << "?? {D3:MFR_SPECIFIC_03}";
    QTest::newRow("QP7140I aux") << "QP7140I" << 0 << QByteArray("D0") << "?? {D0:MFR_SPECIFIC_00 QP7140I-READ_AUX}";
    // The same code 0xDB is a byte on this chip and a word on the next, so the width must come
    // from the chosen table.
    QTest::newRow("QP7240 samples byte") << "QP7240" << 0 << QByteArray("DB07")
                                         << "WB {DB:MFR_SPECIFIC_11 QP7240-SAMPLES_FOR_AVG}";
    QTest::newRow("QP7410 samples word") << "QP7410" << 0 << QByteArray("DB0700")
                                         << "WW {DB:MFR_SPECIFIC_11 QP7410-SAMPLES_FOR_AVG}";
    QTest::newRow("QP7420 last entry") << "QP7420" << 0 << QByteArray("F4")
                                       << "?? {F4:MFR_SPECIFIC_36 QP7420-ISENSE_HYSTERETIC_COMP_STATUS}";
    // One code past the end of this chip's table, so the general name must remain.
    QTest::newRow("QP7420 beyond its table") << "QP7420" << 0 << QByteArray("F5") << "?? {F5:MFR_SPECIFIC_37}";
    QTest::newRow("QP7310 gap at D7") << "QP7310" << 0 << QByteArray("D701") << "?? {D7:MFR_SPECIFIC_07}";
    QTest::newRow("QP7310 own names") << "QP7310" << 0 << QByteArray("E4BC0A")
                                      << "WW {E4:MFR_SPECIFIC_20 QP7310-MFR_VAUX_UV_WARN_LIMIT}";
    QTest::newRow("QP7320 send byte") << "QP7320" << 0 << QByteArray("D6") << "SB {D6:MFR_SPECIFIC_06 QP7320-CLEAR_PIN_PEAK}";
    QTest::newRow("QP7250 diagnostic") << "QP7250" << 0 << QByteArray("E1")
                                       << "?? {E1:MFR_SPECIFIC_17 QP7250-DIAGNOSTIC_WORD_READ}";
    QTest::newRow("QP7630 soft reset") << "QP7630" << 0 << QByteArray("DB") << "SB {DB:MFR_SPECIFIC_11 QP7630-SOFT_RESET}";
    QTest::newRow("QP7630 unnamed") << "QP7630" << 0 << QByteArray("E512") << "?? {E5:MFR_SPECIFIC_21}";
    QTest::newRow("unknown model") << "QP9999" << -1 << QByteArray("D9") << "?? {D9:MFR_SPECIFIC_09}";
}

void TestCoreTrace::chipSelection()
{
    QFETCH(QString, model);
    QFETCH(int, result);
    QFETCH(QByteArray, packet);
    QFETCH(QString, command);

    TracePipe trace;
    QCOMPARE(PMBusTraceSetDevice(trace.decoder, model.toLatin1().constData()), result);
    QCOMPARE(QString(trace.decoder->device_name), model);  // kept even when no table matched
    std::vector<uint8_t> bytes = bytesOf(packet);
    PMBusTraceWrite(trace.decoder, 0x10, int(bytes.size()), bytes.data(), kLabel, nullptr, 1, 1, 0);
    QString line = trace.take();
    // The rest of the line is covered by writeLines(), so only the part after the address is
    // looked for.
    QVERIFY2(line.contains("<10:W> " + command), qPrintable(line));
}

void TestCoreTrace::deviceNameOnlyOnce()
{
    TracePipe trace;
    QCOMPARE(PMBusTraceSetDevice(nullptr, "QP7140"), -1);
    QCOMPARE(PMBusTraceSetDevice(trace.decoder, nullptr), -1);
    // The two refused calls above must not use up the one chance to name the device.
    QCOMPARE(PMBusTraceSetDevice(trace.decoder, "QP7140"), 0);
    // A second name is refused with -2, and the checks below show that name and table stay with
    // the first chip.
    QCOMPARE(PMBusTraceSetDevice(trace.decoder, "QP7410"), -2);
    QCOMPARE(QString(trace.decoder->device_name), QString("QP7140"));
    QCOMPARE(QString(trace.decoder->table[0xDB].name), QString("MFR_SPECIFIC_11 QP7140-SAMPLES_FOR_AVG"));
    // 0xE3 has a name on the QP7410, as shown further down; a leftover here would mean that the
    // refused call had touched the table.
    QVERIFY(trace.decoder->table[0xE3].write_printer == nullptr);

    // A name given at creation selects the chip at once, and the tables of two decoders are their own.
    TracePipe other("QP7410");
    QCOMPARE(QString(other.decoder->table[0xE3].name), QString("MFR_SPECIFIC_19 QP7410-CONVERSION_MODE"));
    QCOMPARE(PMBusTraceSetDevice(other.decoder, "QP7140"), -2);
    // Still the general name after another decoder was set up for the QP7410, which a shared table
    // would have changed.
    QCOMPARE(QString(trace.decoder->table[0xE3].name), QString("MFR_SPECIFIC_19"));
    QCOMPARE(PMBusTraceSelectChip(nullptr, "QP7140"), -1);
    QCOMPARE(PMBusTraceSelectChip(other.decoder->table, nullptr), -1);
}

void TestCoreTrace::emptyTransactions()
{
    TracePipe trace;
    uint8_t *none = nullptr;
    // A transaction without bytes succeeds and prints nothing, yet it is counted: the two calls
    // bring a new decoder's counter to 2.
    QCOMPARE(PMBusTraceWrite(trace.decoder, 0x40, 0, none, kLabel, nullptr, 1, 1, 0), 0);
    QCOMPARE(PMBusTraceRead(trace.decoder, 0x40, 0, none, 0, none, kLabel, nullptr, 0, 1, 0), 0);
    QCOMPARE(trace.take(), QString());
    QCOMPARE(trace.decoder->counter, 2);
    QCOMPARE(PMBusTraceWrite(nullptr, 0x40, 0, none, kLabel, nullptr, 1, 1, 0), -1);

    // Without a label the line carries dashes in its place.
    const uint8_t clear = 0x03;
    PMBusTraceWrite(trace.decoder, 0x40, 1, &clear, nullptr, nullptr, 1, 1, 0);
    QCOMPARE(trace.take(), QString("  2 -------------   1 [S] <40:W> SB {03:CLEAR_FAULTS} [P]\n"));
}

void TestCoreTrace::longBlocksAreCut_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("complete");

    // A byte costs three characters in the dump and one in the text, so 256 bytes need 1024 plus
    // the head, just inside the 1150 checked below. At 400 bytes the dump alone would take 1200.
    QTest::newRow("full packet") << 256 << true;
    QTest::newRow("400 bytes") << 400 << false;
    QTest::newRow("4000 bytes") << 4000 << false;
}

void TestCoreTrace::longBlocksAreCut()
{
    QFETCH(int, length);
    QFETCH(bool, complete);

    std::vector<uint8_t> data(static_cast<size_t>(length));
    // Letters only, so the quoted text equals the data and no dots replace anything.
    for (int i = 0; i < length; ++i)
        data[size_t(i)] = uint8_t('A' + i % 26);
    const uint8_t request = 0x9E;  // MFR_SERIAL: block read and block write
    std::vector<uint8_t> write(data);
    // The command byte goes in front, so the write passes one byte more than the read while both
    // lines dump the same data.
    write.insert(write.begin(), 0x99);

    TracePipe trace;
    PMBusTraceRead(trace.decoder, 0x40, 1, &request, length, data.data(), kLabel, nullptr, 0, 1, 0);
    PMBusTraceWrite(trace.decoder, 0x40, int(write.size()), write.data(), kLabel, nullptr, 1, 1, 0);
    QStringList lines = trace.take().split('\n');
    // Four parts also mean that a cut line still ends in its newline and does not run into the
    // next.
    QCOMPARE(lines.size(), 4);  // request, data, write, and the empty rest after the last newline
    QVERIFY(lines[3].isEmpty());
    for (int i = 1; i <= 2; ++i) {
        const QString &line = lines[i];
        QVERIFY2(line.size() < 1150, qPrintable(QString::number(line.size())));
        // the data line has no command part; the write line's dump follows its command
        const int open = line.indexOf(" {", i == 1 ? line.indexOf(" BR") : line.indexOf('}'));
        // indexOf() gives -1 if the dump is missing, and the position is used for the slicing
        // below.
        QVERIFY(open > 0);
        // Takes the text between the opening brace and the end of the dump. If a cut line has no
        // quote, indexOf() gives -1, the length becomes negative and mid() returns the rest of the
        // line.
        const QString hex = line.mid(open + 2, line.indexOf(complete ? "}:" : "\"", open) - open - 2);
        // Counts the groups between blanks. A star sticks to its byte and adds no group.
        const int shown = hex.split(' ', Qt::SkipEmptyParts).size();
        if (complete) {
            QCOMPARE(shown, length);
            QVERIFY(line.endsWith(QString("\"") + QString(QLatin1String(reinterpret_cast<const char *>(data.data()),
                                                                         length)) +
                                  "\" [P]"));
        } else {
            // At three characters a byte, a line under 1150 has room for at most 383. The lower
            // bound makes sure that the line is filled before it is cut.
            QVERIFY2(shown > 300 && shown < 400, qPrintable(QString::number(shown)));
            QVERIFY(!line.endsWith("[P]"));
        }
    }
}

void TestCoreTrace::closeKeepsOrClosesDescriptor()
{
    int fds[2];
    QCOMPARE(pipe(fds), 0);
    // With 1 as second argument the descriptor stays open for its owner; F_GETFD probes that
    // without changing anything.
    PMBusTraceClose(PMBusTraceCreate(1, "QP7140", fds[1]), 1);
    QVERIFY(fcntl(fds[1], F_GETFD) != -1);
    // A second decoder on the same descriptor, closed with 0, must take the descriptor with it.
    PMBusTraceClose(PMBusTraceCreate(1, nullptr, fds[1]), 0);
    QVERIFY(fcntl(fds[1], F_GETFD) == -1);
    // Only the read end is left to close, since the decoder has already closed the write end.
    close(fds[0]);
    // Closing a null decoder must be accepted; there is no result to compare, the call just has to
    // return.
    PMBusTraceClose(nullptr, 0);
}

QTEST_GUILESS_MAIN(TestCoreTrace)
#include "tst_core_trace.moc"
