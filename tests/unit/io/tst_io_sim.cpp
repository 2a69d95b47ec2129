// Slots and transactions against the chip simulator over the virtual adapter: the probe, reads
// and writes as the chips see them, and replies the simulator is told to spoil.
#include <QtTest>

#include <cstring>

#include "PMBus_packet_lib_IO.h"
#include "PMBus_status.h"
#include "io_peer.h"
#include "sim_launcher.h"

namespace {

const int kPort = 14;
const uint8_t kMonitor = 0x55;  // QP7310: sends its texts in order

} // namespace

class TestIoSim : public QObject
{
    Q_OBJECT

    hvnsim::SimLauncher *sim = nullptr;
    int h = -1;
    int traceFd = -1;  // the traffic trace goes nowhere; other tests read it

private slots:
    void initTestCase()
    {
        traceFd = open("/dev/null", O_WRONLY);
        hvnsim::LaunchOptions options;
        options.ports = {kPort};
        options.board = "QP7140@0x40:rev,QP7310@0x55,QP7420@0x12";
        sim = new hvnsim::SimLauncher(options);
        std::string error;
        QVERIFY2(sim->start(&error), error.c_str());
        // First uses of the virtual adapter's unsupported calls print a notice; not here.
        QVERIFY(sim->inject("nack_addr count=1"));
        StderrCapture err;
        h = PMBusOpen(nullptr, traceFd, PMBusHostAdapter_VIRTUAL, kPort, 400000, kMonitor);
        QCOMPARE(h, 0);
        int status;
        PMBusReadWord(&status, h, 0x88);
        PMBusClose(nullptr, h);
        err.text();
    }
    void cleanupTestCase()
    {
        delete sim;
        close(traceFd);
    }

    void init()
    {
        QVERIFY(sim->clearInjections());
        QVERIFY(sim->clearLog());
        h = PMBusOpen(nullptr, traceFd, PMBusHostAdapter_VIRTUAL, kPort, 400000, kMonitor);
        QCOMPARE(h, 0);
    }
    void cleanup()
    {
        closeAllSlots();
    }

    void probeFindsExactlyTheBoard()
    {
        QList<int> found;
        for (int address = 0x0D; address <= 0x7E; ++address)
            if (PMBusProbeAddress(nullptr, h, static_cast<uint8_t>(address)))
                found << address;
        QCOMPARE(found, (QList<int>{0x12, 0x40, 0x55}));
        // Probing wrote nothing to any chip.
        for (const hvnsim::Transaction &t : sim->transactions())
            QVERIFY(t.written.empty());
    }

    void readsAndWritesReachTheChip()
    {
        int status = -99;
        PMBusPacket model = PMBusBlockRead(&status, h, 0x9A);  // MFR_MODEL
        QCOMPARE(status, 0);
        QVERIFY(model.size >= 1);
        QCOMPARE(int(model.size), model.data[0] + 1);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(model.data + 1), model.data[0]), QByteArray("QP7310"));

        const uint16_t before = PMBusReadWord(&status, h, 0xD8);  // ALERT_MASK
        QCOMPARE(status, 0);
        const uint16_t changed = before ^ 0x0005;
        PMBusWriteWord(&status, h, 0xD8, changed);
        QCOMPARE(status, 0);
        QCOMPARE(PMBusReadWord(&status, h, 0xD8), changed);
        PMBusWriteWord(&status, h, 0xD8, before);

        PMBusSendByte(&status, h, 0x03);  // CLEAR_FAULTS
        QCOMPARE(status, 0);
        const uint8_t operation = PMBusReadByte(&status, h, 0x01);
        QCOMPARE(status, 0);
        PMBusWriteByte(&status, h, 0x01, operation);
        QCOMPARE(status, 0);

        const auto log = sim->transactions();
        QCOMPARE(int(log.size()), 8);
        QCOMPARE(log[0].written, (std::vector<uint8_t>{0x9A}));
        QVERIFY(log[0].read);
        QCOMPARE(log[2].written, (std::vector<uint8_t>{0xD8, uint8_t(changed), uint8_t(changed >> 8)}));
        QVERIFY(!log[2].read);
        QCOMPARE(log[5].written, (std::vector<uint8_t>{0x03}));
        for (const hvnsim::Transaction &t : log)
            QCOMPARE(int(t.address), int(kMonitor));

        const PMBusIOStatistics &stats = PMBusDeviceSlots[h].device_stats;
        QCOMPARE(stats.output_calls, 8u);
        QCOMPARE(stats.input_calls, 4u);
        QCOMPARE(stats.input_bytes, unsigned(model.size) + 2u + 2u + 1u);
    }

    void unansweredAddressIsReportedForBothPhases()
    {
        QVERIFY(sim->inject("nack_addr addr=0x55 count=1"));
        StderrCapture err;
        QCOMPARE(int(PMBusReadWord(nullptr, h, 0x88)), 0);
        QCOMPARE(QString::fromStdString(err.text()),
                 QString("../PMBus_packet_lib/PMBus_packet_lib_IO:3070:GENERIC_FACILITY-E-PMBusLibStatus_SLA_NACK(3): \n"
                         "../PMBus_packet_lib/PMBus_packet_lib_IO:3128:GENERIC_FACILITY-E-PMBusLibStatus_SLA_NACK(3): \n"));
        // The injection is spent: the next read succeeds.
        int status = -99;
        PMBusReadWord(&status, h, 0x88);
        QCOMPARE(status, 0);
    }

    void spoiledReplies_data()
    {
        QTest::addColumn<QString>("injection");
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("readStatus");
        QTest::newRow("word cut to one byte") << "short cmd=0x88 value=1" << 0x88 << 11;
        QTest::newRow("word with no bytes") << "short cmd=0x88 value=0" << 0x88 << 11;
        QTest::newRow("command not acknowledged") << "nack_cmd cmd=0x88" << 0x88 << 4;
        QTest::newRow("connection drops mid-reply") << "close cmd=0x88 value=3" << 0x88 << 16;
        QTest::newRow("foreign status") << "status cmd=0x88 value=0x1200" << 0x88 << 16;
    }
    void spoiledReplies()
    {
        QFETCH(QString, injection);
        QFETCH(int, command);
        QFETCH(int, readStatus);
        QVERIFY(sim->inject(injection.toStdString()));
        int status = -99;
        StderrCapture err;
        const uint16_t value = PMBusReadWord(&status, h, static_cast<uint8_t>(command));
        err.text();
        QCOMPARE(status, readStatus);
        QCOMPARE(int(value), 0);  // nothing of a failed read comes back as a value
        QCOMPARE(PMBusDeviceSlots[h].device_stats.input_bytes, 0u);
    }

    // The count byte of a block answer is the chip's claim, not a length to copy by: a count
    // larger than what came makes the block a failed read; a smaller one leaves the bytes that
    // came in the answer.
    void blockWithWrongCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("readStatus");
        QTest::newRow("count too large") << 40 << 11;
        QTest::newRow("count 255") << 255 << 11;
        QTest::newRow("count 0") << 0 << 0;
    }
    void blockWithWrongCount()
    {
        QFETCH(int, count);
        QFETCH(int, readStatus);
        QVERIFY(sim->inject(QString("bad_count cmd=0x9A value=%1").arg(count).toStdString()));
        int status = -99;
        StderrCapture err;
        PMBusPacket p = PMBusBlockRead(&status, h, 0x9A);
        err.text();
        QCOMPARE(status, readStatus);
        QVERIFY(p.size <= 256);
        if (status == 0) {
            QCOMPARE(int(p.data[0]), count);
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(p.data + 1), 6), QByteArray("QP7310"));
        } else {
            QCOMPARE(int(p.size), 0);
        }
    }

    // A connection the server dropped stays lost: every later transaction fails without
    // reaching the server. Running the port's open sequence again connects anew.
    void lostConnectionIsOpenedAgain()
    {
        QVERIFY(sim->inject("close cmd=0x88 value=3"));
        int status = -99;
        StderrCapture err;
        PMBusReadWord(&status, h, 0x88);
        QCOMPARE(PMBusAdapterLost(h), 1);
        QVERIFY(sim->clearLog());
        PMBusReadWord(&status, h, 0x88);
        err.text();
        QCOMPARE(status, 16);
        QVERIFY(sim->transactions().empty());
        QCOMPARE(PMBusAdapterLost(h), 1);

        QVERIFY(PMBusReopenAdapter(&status, h) >= 1);
        QCOMPARE(status, 0);
        // Lost until a transaction comes through on the new connection.
        QCOMPARE(PMBusAdapterLost(h), 1);
        PMBusReadWord(&status, h, 0x88);
        QCOMPARE(status, 0);
        QCOMPARE(PMBusAdapterLost(h), 0);
        QCOMPARE(int(sim->transactions().size()), 1);
    }

    // What the device did with its address in each transaction: a chip without power refuses
    // it in every one while the adapter answers; one that took the address and refused what
    // followed still answered. A transaction the connection did not carry counts in neither.
    void addressAnswersAreCounted_data()
    {
        QTest::addColumn<QString>("injection");
        QTest::addColumn<bool>("write");  // else a word read
        QTest::addColumn<int>("acknowledged");
        QTest::addColumn<int>("refused");
        QTest::newRow("read answered") << "" << false << 1 << 0;
        QTest::newRow("write answered") << "" << true << 1 << 0;
        QTest::newRow("read, address refused") << "nack_addr addr=0x55" << false << 0 << 1;
        QTest::newRow("write, address refused") << "nack_addr addr=0x55" << true << 0 << 1;
        QTest::newRow("read, command refused") << "nack_cmd cmd=0x88" << false << 1 << 0;
        QTest::newRow("write, data refused") << "nack_data cmd=0xD8" << true << 1 << 0;
        QTest::newRow("read, repeated start refused") << "nack_read cmd=0x88" << false << 1 << 0;
        QTest::newRow("connection drops") << "close value=0" << false << 0 << 0;
    }
    void addressAnswersAreCounted()
    {
        QFETCH(QString, injection);
        QFETCH(bool, write);
        QFETCH(int, acknowledged);
        QFETCH(int, refused);
        if (!injection.isEmpty())
            QVERIFY(sim->inject(injection.toStdString()));
        uint32_t acksBefore = 99, refusalsBefore = 99;
        PMBusAddressAnswers(h, &acksBefore, &refusalsBefore);
        int status = -99;
        StderrCapture err;
        if (write)
            PMBusWriteWord(&status, h, 0xD8, 0);
        else
            PMBusReadWord(&status, h, 0x88);
        err.text();
        uint32_t acks = 0, refusals = 0;
        PMBusAddressAnswers(h, &acks, &refusals);
        QCOMPARE(int(acks - acksBefore), acknowledged);
        QCOMPARE(int(refusals - refusalsBefore), refused);
        if (PMBusAdapterLost(h))
            QVERIFY(PMBusReopenAdapter(&status, h) >= 1);
    }

    // The slot's own device answers a probe of its address, and refuses it while it has no
    // power; only its own address counts.
    void deviceProbeCountsItsAnswer()
    {
        QCOMPARE(PMBusProbeDevice(h), 1);
        QVERIFY(sim->inject("nack_addr addr=0x55"));
        QCOMPARE(PMBusProbeDevice(h), 0);
        uint32_t acks = 0, refusals = 0;
        PMBusAddressAnswers(h, &acks, &refusals);
        QCOMPARE(int(acks), 1);
        QCOMPARE(int(refusals), 1);
        QCOMPARE(PMBusProbeAddress(nullptr, h, 0x40), 1);
        PMBusAddressAnswers(h, &acks, &refusals);
        QCOMPARE(int(acks), 1);
        const auto log = sim->transactions();
        QCOMPARE(int(log.size()), 3);
        for (const hvnsim::Transaction &t : log)
            QVERIFY(t.written.empty());
    }

    // How many transfers in a row the device refused at its address, the newest last: what
    // tells a chip that answers nothing from one that refused a transfer once. An address the
    // device took ends the run, whatever it refused after it.
    void refusalsInARowEndWithAnAcknowledgedAddress()
    {
        int status = 0;
        StderrCapture err;
        PMBusReadWord(&status, h, 0x88);
        QCOMPARE(PMBusAddressRefusedInARow(h), 0u);
        QVERIFY(sim->inject("nack_addr addr=0x55 count=2"));
        PMBusReadWord(&status, h, 0x88);
        QCOMPARE(PMBusAddressRefusedInARow(h), 1u);
        PMBusWriteWord(&status, h, 0xD8, 0);
        QCOMPARE(PMBusAddressRefusedInARow(h), 2u);
        // Another address refused is no answer of the slot's device.
        QCOMPARE(PMBusProbeAddress(nullptr, h, 0x41), 0);
        QCOMPARE(PMBusAddressRefusedInARow(h), 2u);
        QVERIFY(sim->inject("nack_cmd addr=0x55 cmd=0x88"));
        PMBusReadWord(&status, h, 0x88);
        QVERIFY(status != 0);
        QCOMPARE(PMBusAddressRefusedInARow(h), 0u);
        QVERIFY(sim->inject("nack_addr addr=0x55"));
        QCOMPARE(PMBusProbeDevice(h), 0);
        QCOMPARE(PMBusAddressRefusedInARow(h), 1u);
        err.text();
    }

    // A stopped pass sends nothing more, as one the adapter failed; the next pass sends again.
    void stoppedPassSendsNothing()
    {
        int status = -99;
        PMBusBeginPass(h);
        PMBusStopPass(h);
        StderrCapture err;
        PMBusReadWord(&status, h, 0x88);
        err.text();
        QCOMPARE(status, int(PMBusLibStatus_UNKNOWN));
        QCOMPARE(PMBusEndPass(h), -1);
        QVERIFY(sim->transactions().empty());
        PMBusBeginPass(h);
        PMBusReadWord(&status, h, 0x88);
        QCOMPARE(status, 0);
        QCOMPARE(PMBusEndPass(h), 0);
        QCOMPARE(int(sim->transactions().size()), 1);
        // Outside any pass there is nothing to stop.
        PMBusStopPass(h);
        PMBusReadWord(&status, h, 0x88);
        QCOMPARE(status, 0);
    }

    void excessBytesStayOutOfThePacket()
    {
        QVERIFY(sim->inject("excess cmd=0x9A value=300"));
        int status = -99;
        StderrCapture err;
        PMBusPacket p = PMBusBlockRead(&status, h, 0x9A);
        err.text();
        QVERIFY(p.size <= 256);
    }
};

QTEST_GUILESS_MAIN(TestIoSim)
#include "tst_io_sim.moc"
