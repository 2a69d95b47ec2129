// A block answer on every adapter: one whose count byte promises more bytes than arrived is a
// failed read (READ_TRUNCATED), handed back empty and traced without bytes, the same on the
// virtual adapter (a scripted server), the FT2232 (scripted D2XX stand-in) and the Aardvark (the
// stand-in library on the simulator's chips).
#include <QtTest>

#include <cstdlib>
#include <memory>

#include "PMBus_packet_lib_IO.h"
#include "PMBus_status.h"
#include "ScriptedD2xx.h"
#include "ScriptedTcpPeer.h"
#include "aardvark.h"
#include "io_peer.h"
#include "sim_launcher.h"

namespace {

const int kPort = 33;  // virtual adapter port of this test
const uint8_t kAddress = 0x40;

using Bytes = std::vector<uint8_t>;

// MFR_MODEL of the stand-in Aardvark's QP7140, as the chip sends it.
const Bytes kModelBlock = {6, 'Q', 'P', '7', '1', '4', '0'};

// The virtual adapter's reply frame: size, status 0, the data.
Bytes frame(const Bytes &data)
{
    const size_t size = 4 + data.size();
    Bytes bytes = {uint8_t(size >> 8), uint8_t(size), 0, 0, 0, 0};
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

} // namespace

Q_DECLARE_METATYPE(PMBusHostAdapterKind)
Q_DECLARE_METATYPE(Bytes)

class TestIoBlocks : public QObject
{
    Q_OBJECT

    std::unique_ptr<scripted_d2xx::SlotBench> standIn;
    std::unique_ptr<ScriptedTcpPeer> server;

    // Makes the adapter hand the library `block` as the answer to each of the next `reads`
    // block reads.
    void arm(PMBusHostAdapterKind kind, const Bytes &block, int reads)
    {
        if (kind == PMBusHostAdapter_VIRTUAL) {
            // Each block read's request: size, type, address, the command.
            for (int i = 0; i < reads; ++i)
                server->expect(6).reply(frame(block));
            server->start();
        } else if (kind == PMBusHostAdapter_FT2232) {
            // The MPSSE driver reads the count byte first, then as many bytes as it promised:
            // the chip promised what came, and then sent a count that promises more.
            Bytes whole = {0, 0, 0};
            whole.insert(whole.end(), block.begin(), block.end());
            for (int i = 0; i < reads; ++i) {
                scripted_d2xx::state().answers.push_back({0, 0, 0, uint8_t(block.size() - 1)});
                scripted_d2xx::state().answers.push_back(whole);
            }
        } else {
            // The chip's own block, with its count byte replaced and cut where the row says.
            const std::string times = " count=" + std::to_string(reads);
            if (!block.empty() && block[0] != kModelBlock[0])
                QVERIFY(hvnsim::aardvarkControl("INJECT bad_count addr=0x40 cmd=0x9a value=" +
                                                std::to_string(block[0]) + times)
                            .compare(0, 2, "OK") == 0);
            if (block.size() < kModelBlock.size())
                QVERIFY(hvnsim::aardvarkControl("INJECT short addr=0x40 cmd=0x9a value=" +
                                                std::to_string(block.size()) + times)
                            .compare(0, 2, "OK") == 0);
        }
    }

private slots:
    void initTestCase()
    {
        // Through Qt's lock (qputenv, qunsetenv): QTest's watchdog thread reads the environment
        // as a test function starts, and a bare setenv may move it under that read.
        qputenv(HVN_AARDVARK_LIB_ENV, hvnsim::SimLauncher::aardvarkStandinPath().c_str());
        qputenv("HVN_SIM_AA_BOARD", "QP7140@0x40");
        hvn_aardvark_unload();
        QCOMPARE(hvn_aardvark_load_status(), int(AA_OK));
    }

    void init()
    {
        standIn.reset(new scripted_d2xx::SlotBench);
        QVERIFY(standIn->tracing());
        server.reset(new ScriptedTcpPeer(uint16_t(vI2C_base_port() + kPort)));
        QVERIFY(server->listening());
    }
    void cleanup()
    {
        standIn.reset();
        server.reset();
        hvnsim::aardvarkControl("CLEAR");
    }

    void countPromisesMoreThanArrived_data()
    {
        QTest::addColumn<PMBusHostAdapterKind>("kind");
        QTest::addColumn<Bytes>("block");    // the answer as it reaches the library
        QTest::addColumn<int>("status");

        struct Case {
            const char *name;
            Bytes block;
            int status;
            bool ft2232;  // the FT2232 always clocks in the count byte: it never reads nothing
        };
        const int truncated = PMBusLibStatus_READ_TRUNCATED;
        const Case cases[] = {
            {"whole block", kModelBlock, 0, true},
            {"empty block", {0}, 0, true},
            {"two bytes of six", {6, 'Q', 'P'}, truncated, true},
            {"count byte alone", {6}, truncated, true},
            {"count of nine over six bytes", {9, 'Q', 'P', '7', '1', '4', '0'}, truncated, true},
            {"not even the count byte", {}, truncated, false},
        };
        const struct {
            const char *name;
            PMBusHostAdapterKind kind;
        } adapters[] = {{"virtual", PMBusHostAdapter_VIRTUAL},
                        {"FT2232", PMBusHostAdapter_FT2232},
                        {"Aardvark", PMBusHostAdapter_AARDVARK}};
        for (const auto &adapter : adapters)
            for (const Case &c : cases)
                if (c.ft2232 || adapter.kind != PMBusHostAdapter_FT2232)
                    QTest::addRow("%s: %s", adapter.name, c.name) << adapter.kind << c.block << c.status;
    }
    void countPromisesMoreThanArrived()
    {
        QFETCH(PMBusHostAdapterKind, kind);
        QFETCH(Bytes, block);
        QFETCH(int, status);

        StderrCapture err;  // the adapters' notices
        int opened = -99;
        const int h = PMBusOpen(&opened, standIn->trace[1], kind, kind == PMBusHostAdapter_VIRTUAL ? kPort : 0,
                                400000, kAddress);
        QCOMPARE(h, 0);
        scripted_d2xx::state().answers.clear();
        drainPipe(standIn->trace[0]);

        arm(kind, block, status == 0 ? 1 : 2);
        int got = -99;
        const PMBusPacket answer = PMBusBlockRead(&got, h, 0x9A);
        QCOMPARE(got, status);
        if (status == 0) {
            QCOMPARE(Bytes(answer.data, answer.data + answer.size), block);
            QCOMPARE(PMBusDeviceSlots[h].device_stats.input_bytes, uint32_t(block.size()));
        } else {
            // Nothing of it is data: no bytes handed back, counted or traced.
            QCOMPARE(int(answer.size), 0);
            for (int i = 0; i < 256; ++i)
                QCOMPARE(int(answer.data[i]), 0);
            QCOMPARE(PMBusDeviceSlots[h].device_stats.input_bytes, 0u);
            const QString lines = QString::fromStdString(drainPipe(standIn->trace[0]));
            QVERIFY2(lines.contains(QStringLiteral("  0 [R] <40:R> BR {*}:\"\" [P]\n")), qPrintable(lines));

            // Without a status pointer the failure is printed, with what came and what was promised.
            PMBusBlockRead(nullptr, h, 0x9A);
            const int promised = block.empty() ? 1 : block[0] + 1;
            QVERIFY2(QString::fromStdString(err.text())
                         .contains(QString("GENERIC_FACILITY-E-PMBusLibStatus_READ_TRUNCATED(11): %1 of %2 bytes read\n")
                                       .arg(block.size())
                                       .arg(promised)),
                     "no READ_TRUNCATED line");
        }
        err.text();
    }
};

QTEST_GUILESS_MAIN(TestIoBlocks)
#include "tst_io_blocks.moc"
