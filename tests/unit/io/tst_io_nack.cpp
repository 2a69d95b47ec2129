// A refused transfer on every adapter: wherever the chip leaves a byte unacknowledged (its
// address, the command, a data byte, the address after the repeated start), the transaction
// reports it in the right phase, hands back no answer and is marked in the traffic log, the same
// on the FT2232 (scripted D2XX stand-in), the virtual adapter (the simulator) and the Aardvark
// (the stand-in library on the simulator's chips).
#include <QtTest>

#include <cstdlib>

#include "PMBus_packet_lib_IO.h"
#include "ScriptedD2xx.h"
#include "aardvark.h"
#include "io_peer.h"
#include "sim_launcher.h"

namespace {

const int kPort = 15;  // virtual adapter port of this test
const uint8_t kAddress = 0x40;

using Bytes = std::vector<uint8_t>;

// Where the chip refuses the transaction.
enum Place { None, Address, Command, Data, ReadAddress };

// A word write of 0x0ABC to VIN_OV_WARN_LIMIT, a word read of READ_VIN, or CLEAR_FAULTS sent
// as a byte of its own.
enum Operation { WordWrite, WordRead, SendByte };

// What the FT2232 clocks back in for the transaction: one acknowledge bit per byte sent (0 is
// an acknowledge), then the data bytes. A refused slave leaves the bus idle (0xFF).
Bytes ft2232Answer(Operation op, Place place)
{
    if (op == SendByte) {  // address, command
        switch (place) {
        case Address: return {1, 1};
        case Command: return {0, 1};
        default: return {0, 0};
        }
    }
    if (op == WordWrite) {  // address, command, low byte, high byte
        switch (place) {
        case Address: return {1, 1, 1, 1};
        case Data: return {0, 0, 0, 1};
        default: return {0, 0, 0, 0};
        }
    }
    switch (place) {  // address, command, address after the repeated start, two data bytes
    case Address: return {1, 1, 1, 0xFF, 0xFF};
    case Command: return {0, 1, 0, 0x34, 0x12};
    case ReadAddress: return {0, 0, 1, 0xFF, 0xFF};
    default: return {0, 0, 0, 0x34, 0x12};
    }
}

// The simulator's injection that refuses the same place.
const char *injection(Place place)
{
    switch (place) {
    case Address: return "nack_addr";
    case Command: return "nack_cmd";
    case Data: return "nack_data";
    case ReadAddress: return "nack_read";
    default: return nullptr;
    }
}

} // namespace

Q_DECLARE_METATYPE(PMBusHostAdapterKind)

class TestIoNack : public QObject
{
    Q_OBJECT

    hvnsim::SimLauncher sim;
    std::unique_ptr<scripted_d2xx::SlotBench> standIn;
    int handle = -1;

    // Arms the refusal for the next transaction on the adapter.
    void arm(PMBusHostAdapterKind kind, Operation op, Place place)
    {
        if (kind == PMBusHostAdapter_FT2232) {
            scripted_d2xx::state().answers.push_back(ft2232Answer(op, place));
            return;
        }
        if (!injection(place))
            return;
        const std::string line = std::string(injection(place)) + " addr=0x40 count=1";
        if (kind == PMBusHostAdapter_VIRTUAL)
            QVERIFY(sim.inject(line));
        else
            QVERIFY(hvnsim::aardvarkControl("INJECT " + line).compare(0, 2, "OK") == 0);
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
        sim.options().ports = {kPort};
        sim.options().board = "QP7140@0x40";
        std::string error;
        QVERIFY2(sim.start(&error), error.c_str());
    }

    void init()
    {
        standIn.reset(new scripted_d2xx::SlotBench);
        QVERIFY(standIn->tracing());
    }
    void cleanup()
    {
        standIn.reset();
        sim.clearInjections();
        hvnsim::aardvarkControl("CLEAR");
    }

    void refusedTransactions_data()
    {
        QTest::addColumn<PMBusHostAdapterKind>("kind");
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("place");
        QTest::addColumn<int>("writeStatus");
        QTest::addColumn<int>("readStatus");
        QTest::addColumn<int>("oneStatus");  // both phases through one pointer, as the read primitives do
        QTest::addColumn<int>("answerSize");
        QTest::addColumn<QString>("traceLine");  // pattern of the line that carries the data

        struct Case {
            const char *name;
            Operation op;
            Place place;
            int write, read, one, size;
            const char *line;
        };
        const Case cases[] = {
            {"word write", WordWrite, None, 0, 0, 0, 0, R"(WW \{57:VIN_OV_WARN_LIMIT\} \{BC 0A\}:ABC:2748 \[P\])"},
            {"word write, address refused", WordWrite, Address, 3, 3, 3, 0,
             R"(WW \{57:VIN_OV_WARN_LIMIT\} \{BC 0A\*\}:ABC:2748 \[P\])"},
            {"word write, data byte refused", WordWrite, Data, 4, 4, 4, 0,
             R"(WW \{57:VIN_OV_WARN_LIMIT\} \{BC 0A\*\}:ABC:2748 \[P\])"},
            {"word read", WordRead, None, 0, 0, 0, 2, R"(  2 \[R\] <40:R> RW \{[0-9A-F]{2} [0-9A-F]{2}\*\}:)"},
            {"word read, address refused", WordRead, Address, 3, 3, 3, 0, R"(  0 \[R\] <40:R> RW \{\*\} \[P\])"},
            {"word read, command refused", WordRead, Command, 4, 4, 4, 0, R"(  0 \[R\] <40:R> RW \{\*\} \[P\])"},
            {"word read, read address refused", WordRead, ReadAddress, 0, 3, 3, 0,
             R"(  0 \[R\] <40:R> RW \{\*\} \[P\])"},
            {"send byte", SendByte, None, 0, 0, 0, 0, R"(  1 \[S\] <40:W> SB \{03:CLEAR_FAULTS\} \[P\])"},
            {"send byte, address refused", SendByte, Address, 3, 3, 3, 0,
             R"(  1 \[S\] <40:W> SB \{03:CLEAR_FAULTS\*\} \[P\])"},
            {"send byte, command refused", SendByte, Command, 4, 4, 4, 0,
             R"(  1 \[S\] <40:W> SB \{03:CLEAR_FAULTS\*\} \[P\])"},
        };
        const struct {
            const char *name;
            PMBusHostAdapterKind kind;
        } adapters[] = {{"FT2232", PMBusHostAdapter_FT2232},
                        {"virtual", PMBusHostAdapter_VIRTUAL},
                        {"Aardvark", PMBusHostAdapter_AARDVARK}};
        for (const auto &adapter : adapters)
            for (const Case &c : cases)
                QTest::addRow("%s: %s", adapter.name, c.name)
                    << adapter.kind << int(c.op) << int(c.place) << c.write << c.read << c.one << c.size
                    << QString(c.line);
    }
    void refusedTransactions()
    {
        QFETCH(PMBusHostAdapterKind, kind);
        QFETCH(int, operation);
        QFETCH(int, place);
        QFETCH(int, writeStatus);
        QFETCH(int, readStatus);
        QFETCH(int, oneStatus);
        QFETCH(int, answerSize);
        QFETCH(QString, traceLine);
        const Operation op = Operation(operation);

        StderrCapture err;  // the failure lines and the adapters' notices
        int status = -99;
        handle = PMBusOpen(&status, standIn->trace[1], kind, kind == PMBusHostAdapter_VIRTUAL ? kPort : 0, 400000,
                           kAddress);
        QCOMPARE(handle, 0);
        scripted_d2xx::state().answers.clear();
        drainPipe(standIn->trace[0]);

        if (op == WordWrite) {
            arm(kind, op, Place(place));
            int one = -99;
            PMBusWriteWord(&one, handle, 0x57, 0x0ABC);
            QCOMPARE(one, oneStatus);
        } else if (op == SendByte) {
            arm(kind, op, Place(place));
            int one = -99;
            PMBusSendByte(&one, handle, 0x03);
            QCOMPARE(one, oneStatus);
        } else {
            arm(kind, op, Place(place));
            int ws = -99, rs = -99;
            PMBusPacket answer = PMBusRW_ext(&ws, &rs, handle, PMBusPacketInit(1, 0x88), 2, 0);
            QCOMPARE(ws, writeStatus);
            QCOMPARE(rs, readStatus);
            QCOMPARE(int(answer.size), answerSize);
            for (int i = answerSize; i < 256; ++i)
                QCOMPARE(int(answer.data[i]), 0);

            arm(kind, op, Place(place));
            int one = -99;
            const uint16_t word = PMBusReadWord(&one, handle, 0x88);
            QCOMPARE(one, oneStatus);
            if (oneStatus != 0)
                QCOMPARE(int(word), 0);
        }
        err.text();
        const QString lines = QString::fromStdString(drainPipe(standIn->trace[0]));
        QVERIFY2(lines.contains(QRegularExpression(traceLine)), qPrintable(lines));
    }
};

QTEST_GUILESS_MAIN(TestIoNack)
#include "tst_io_nack.moc"
