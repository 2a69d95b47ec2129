// Slots on the FT2232 adapter, through a scripted stand-in behind the D2XX layer: refused driver
// versions, the address NACK status, the two-step block read, the alert lines and the fast sample;
// a slot on an FT2232D, on a bus worked out pin by pin.
#include <QtTest>

#include <algorithm>

#include "MpsseBus.h"
#include "PMBusLib_QP7140.h"
#include "PMBus_packet_lib_IO.h"
#include "ScriptedD2xx.h"
#include "dv_ftd2xx.h"
#include "io_peer.h"

using Bytes = std::vector<uint8_t>;

class TestIoFt2232 : public QObject
{
    Q_OBJECT

    std::unique_ptr<scripted_d2xx::SlotBench> standIn;

    int openSlot()
    {
        int status = -99;
        const int h = PMBusOpen(&status, standIn->trace[1], PMBusHostAdapter_FT2232, 0, 400000, 0x40);
        scripted_d2xx::state().writes.clear();
        scripted_d2xx::state().answers.clear();
        return h;
    }

private slots:
    void init()
    {
        standIn.reset(new scripted_d2xx::SlotBench);
        QVERIFY(standIn->tracing());
    }
    void cleanup()
    {
        standIn.reset();
    }

    // The scan tells incompatible drivers by these results; the slot is not taken and the
    // status stays 0 (the result carries the failure).
    void incompatibleDrivers_data()
    {
        QTest::addColumn<uint32_t>("library");
        QTest::addColumn<uint32_t>("driver");
        QTest::addColumn<int>("result");
        QTest::newRow("library") << 0x30204u << 0x20A1Cu << -4;
        QTest::newRow("driver") << 0x30215u << 0x20814u << -5;
    }
    void incompatibleDrivers()
    {
        QFETCH(uint32_t, library);
        QFETCH(uint32_t, driver);
        QFETCH(int, result);
        scripted_d2xx::state().library_version = library;
        scripted_d2xx::state().driver_version = driver;
        int status = -99;
        StderrCapture quiet;
        QCOMPARE(PMBusOpen(&status, standIn->trace[1], PMBusHostAdapter_FT2232, 0, 400000, 0x40), result);
        QCOMPARE(status, 0);
        quiet.text();
        StderrCapture err;
        QCOMPARE(PMBusOpen(nullptr, standIn->trace[1], PMBusHostAdapter_FT2232, 0, 400000, 0x40), result);
        QCOMPARE(QString::fromStdString(err.text()),
                 QString("Unable to open FTDI device on port 0\nError code = %1\n"
                         "../PMBus_packet_lib/PMBus_packet_lib_IO:5476:GENERIC_FACILITY-E-"
                         "PMBusLibStatus_UNABLE_TO_OPEN(8): \n")
                     .arg(result));
        for (const PMBusDeviceSlot &slot : PMBusDeviceSlots)
            QCOMPARE(slot.allocated, 0);
        QCOMPARE(PMBusAdapterPorts[PMBusPortTable_DV_FTD2XX][0].open_count, 0);
    }

    void unacknowledgedAddressOnWrite()
    {
        const int h = openSlot();
        QVERIFY(h >= 0);
        drainPipe(standIn->trace[0]);
        scripted_d2xx::state().answers.push_back({0x01, 0x00, 0x00, 0x00});  // address bit not acknowledged
        StderrCapture err;
        PMBusWriteWord(nullptr, h, 0x42, 0x0ABC);
        // Reported as the other adapters report it.
        QCOMPARE(QString::fromStdString(err.text()),
                 QString("../PMBus_packet_lib/PMBus_packet_lib_IO:2516:GENERIC_FACILITY-E-PMBusLibStatus_SLA_NACK(3): \n"));
        // The traffic log marks the missing acknowledge.
        QVERIFY(QString::fromStdString(drainPipe(standIn->trace[0])).contains("{BC 0A*}"));
        QCOMPARE(PMBusDeviceSlots[h].device_stats.output_bytes, 0u);
    }

    // A D2XX failure is the adapter's (the cable, the USB link), never an I2C condition of the
    // chip: both phases report the foreign code with the driver's own negative status.
    void adapterFailureIsNotAnI2cStatus_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<uint32_t>("d2xxStatus");
        QTest::addColumn<int>("driverStatus");
        QTest::newRow("unplugged during the write") << "Write" << uint32_t(FT_IO_ERROR) << -6;
        QTest::newRow("handle gone on purge") << "Purge" << uint32_t(FT_INVALID_HANDLE) << -9;
        QTest::newRow("device lost while waiting") << "GetQueueStatus" << uint32_t(FT_DEVICE_NOT_OPENED) << -7;
        QTest::newRow("read refused") << "Read" << uint32_t(FT_INSUFFICIENT_RESOURCES) << -3;
        QTest::newRow("no translation") << "Write" << uint32_t(FT_OTHER_ERROR) << -65536;
    }
    void adapterFailureIsNotAnI2cStatus()
    {
        QFETCH(QString, call);
        QFETCH(uint32_t, d2xxStatus);
        QFETCH(int, driverStatus);
        const int h = openSlot();
        drainPipe(standIn->trace[0]);
        scripted_d2xx::state().answers.push_back({0, 0, 0, 0x34, 0x12});
        scripted_d2xx::state().failing[call.toStdString()] = d2xxStatus;
        StderrCapture err;
        int ws = -99, rs = -99;
        PMBusPacket p = PMBusRW_ext(&ws, &rs, h, PMBusPacketInit(1, 0x88), 2, 0);
        scripted_d2xx::state().answers.push_back({0, 0, 0, 0});
        PMBusWriteWord(nullptr, h, 0x42, 0x0ABC);
        const QString printed = QString::fromStdString(err.text());
        QCOMPARE(ws, 16);
        QCOMPARE(rs, 16);
        QCOMPARE(int(p.size), 0);
        QVERIFY2(printed.contains(QString("../PMBus_packet_lib/PMBus_packet_lib_IO:2537:GENERIC_FACILITY-E-"
                                          "PMBusLibStatus_UNKNOWN(16): foreign exception code: %1\n")
                                      .arg(driverStatus)),
                 qPrintable(printed));
        QVERIFY2(!printed.contains("NACK"), qPrintable(printed));
        // The failed write is marked in the traffic log.
        QVERIFY(QString::fromStdString(drainPipe(standIn->trace[0])).contains("{BC 0A*}"));
    }

    // A chip that never answers on libftdi costs a blocking USB read per queue poll; the
    // transaction still gives up once the read time-out set at open has passed, on the
    // stand-in's clock (a millisecond per poll), neither sooner nor later.
    void silentAdapterFailsWithinTheReadTimeout()
    {
        const int h = openSlot();
        scripted_d2xx::State &adapter = scripted_d2xx::state();
        adapter.never_answers = true;
        const int64_t start = adapter.clock_ms;
        StderrCapture err;
        int status = -99;
        const uint16_t word = PMBusReadWord(&status, h, 0x88);
        err.text();
        QCOMPARE(status, 16);
        QCOMPARE(int(word), 0);
        // The read's wait, then the one poll of the stop that frees the bus after the failure.
        QCOMPARE(adapter.clock_ms - start, int64_t(DV_FTD2XX_TIMEOUT_MS) + 1);
    }

    // The MPSSE driver reads a block in two goes: the count byte, then the whole block.
    void blockReadInTwoSteps()
    {
        const int h = openSlot();
        scripted_d2xx::state().answers.push_back({0, 0, 0, 6});
        scripted_d2xx::state().answers.push_back({0, 0, 0, 6, 'Q', 'P', '7', '1', '4', '0'});
        int status = -99;
        PMBusPacket p = PMBusBlockRead(&status, h, 0x9A);
        QCOMPARE(status, 0);
        QCOMPARE(Bytes(p.data, p.data + p.size), (Bytes{6, 'Q', 'P', '7', '1', '4', '0'}));
        QCOMPARE(int(scripted_d2xx::state().writes.size()), 2);
    }

    // The board wires the two alert inputs to ACBUS6 and ACBUS7; the pages read them at the
    // Aardvark's positions, bits 4 and 2.
    void alertLines_data()
    {
        QTest::addColumn<int>("highByte");
        QTest::addColumn<int>("result");
        QTest::newRow("both high") << 0xC0 << 0x14;
        QTest::newRow("ACBUS6 only") << 0x40 << 0x10;
        QTest::newRow("ACBUS7 only") << 0x80 << 0x04;
        QTest::newRow("other pins ignored") << 0x3F << 0x00;
    }
    void alertLines()
    {
        QFETCH(int, highByte);
        QFETCH(int, result);
        const int h = openSlot();
        scripted_d2xx::state().answers.push_back({uint8_t(highByte)});
        QCOMPARE(PMBusGetInterruptStatus(nullptr, h), result);
    }

    void fastSample()
    {
        const int h = openSlot();
        PMBusSetCoefficients(nullptr, h, 0x88, 0, 1, 0);  // READ_VIN, one count per volt
        PMBusSetCoefficients(nullptr, h, 0xD1, 0, 2, 0);  // MFR_READ_IIN, two counts per ampere
        // Six blocks: three acknowledge bits, the count byte 12, then data byte i of block b is 16 b + i.
        Bytes answer;
        for (int block = 0; block < 6; ++block) {
            answer.insert(answer.end(), {0, 0, 0, 12});
            for (int i = 1; i < 14; ++i)
                answer.push_back(uint8_t(16 * block + i));
        }
        scripted_d2xx::state().answers.push_back(answer);
        int status = -99;
        StderrCapture err;
        PMBusVinIinSample s = PMBusFastSampleVinIin(&status, h);
        err.text();
        QCOMPARE(status, 0);
        QCOMPARE(s.vin, float(0x0807));
        QCOMPARE(s.iin_first, float(0x0403) / 2);
        QCOMPARE(s.iin_last, float(0x5453) / 2);

        // No answer: an I/O error, and three zeros.
        StderrCapture failed;
        s = PMBusFastSampleVinIin(nullptr, h);
        // (The driver names the time-out first.)
        const QString printed = QString::fromStdString(failed.text());
        QVERIFY2(printed.endsWith("\n../PMBus_packet_lib/PMBus_packet_lib_IO:6357:GENERIC_FACILITY-E-i2c_status(-1): "
                                  "I/O Error encountered.\n"),
                 qPrintable(printed));
        QCOMPARE(s.vin, 0.0f);
        QCOMPARE(s.iin_first, 0.0f);
        QCOMPARE(s.iin_last, 0.0f);

        // The chip absent: every acknowledge bit is a NACK and the data read back are the idle
        // bus. No 0xFFFF sample is drawn.
        scripted_d2xx::state().answers.push_back(Bytes(answer.size(), 0xFF));
        int absent = -99;
        StderrCapture missing;
        s = PMBusFastSampleVinIin(&absent, h);
        missing.text();
        QCOMPARE(absent, 3);
        QCOMPARE(s.vin, 0.0f);
        QCOMPARE(s.iin_first, 0.0f);
        QCOMPARE(s.iin_last, 0.0f);
    }

    // A line query the adapter does not answer reads no level: 0 would be an asserted alert
    // and power-good gone low.
    void failedAlertLineQueryIsNoLevel()
    {
        const int h = openSlot();
        scripted_d2xx::state().failing["Write"] = FT_IO_ERROR;
        StderrCapture err;
        const int pins = PMBusGetInterruptStatus(nullptr, h);
        int alert = 7, powerGood = 7;
        PMBusGetQP7140_AlertFlags(nullptr, h, &alert, &powerGood);
        err.text();
        QVERIFY2(pins < 0, qPrintable(QString::number(pins)));
        QCOMPARE(alert, 7);
        QCOMPARE(powerGood, 7);
    }

    // Within a pass, the first transaction the adapter itself fails keeps the pass's later ones
    // (reads, writes, the line query, the burst) off the adapter; a chip's refusal does not.
    // After the pass the bus is tried again.
    void passStopsAtTheAdapterFailure_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("sent");
        QTest::addColumn<int>("lost");
        QTest::newRow("no answer within the time-out") << "silent" << 1 << 1;
        QTest::newRow("unplugged") << "unplugged" << 1 << 1;
        // The read, the write and the burst; the line query addresses no chip.
        QTest::newRow("chip absent, address not acknowledged") << "nack" << 3 << 0;
    }
    void passStopsAtTheAdapterFailure()
    {
        QFETCH(QString, how);
        QFETCH(int, sent);
        QFETCH(int, lost);
        const int h = openSlot();
        scripted_d2xx::State &d2xx = scripted_d2xx::state();
        if (how == "silent")
            d2xx.never_answers = true;
        else if (how == "unplugged")
            d2xx.failing["GetQueueStatus"] = FT_IO_ERROR;
        else
            for (int i = 0; i < 8; ++i)
                d2xx.answers.push_back(Bytes(120, 0x01));  // every acknowledge bit high

        StderrCapture err;
        PMBusBeginPass(h);
        int read = -99, write = -99, burst = -99;
        PMBusReadWord(&read, h, 0x88);
        PMBusWriteWord(&write, h, 0x42, 0x1234);
        const int pins = PMBusGetInterruptStatus(nullptr, h);
        PMBusFastSampleVinIin(&burst, h);
        const int stop = PMBusEndPass(h);
        err.text();

        QCOMPARE(scripted_d2xx::transactionsTo(0x40), sent);
        QVERIFY(read != 0 && write != 0 && burst != 0);
        QCOMPARE(pins < 0, how != "nack");
        QCOMPARE(stop != 0, lost == 1);
        QCOMPARE(PMBusAdapterLost(h), lost);

        // The next pass tries the adapter again.
        d2xx.never_answers = false;
        d2xx.failing.clear();
        d2xx.answers.clear();
        d2xx.answer_all = true;
        PMBusBeginPass(h);
        int again = -99;
        const uint16_t word = PMBusReadWord(&again, h, 0x88);
        QCOMPARE(PMBusEndPass(h), 0);
        QCOMPARE(again, 0);
        QCOMPARE(int(word), 0);
        QCOMPARE(PMBusAdapterLost(h), 0);
    }

    // A slot on an FT2232D: its open sets the D's clock divisor alone, for a clock not faster
    // than the rate asked, and a word read then comes off the chip on a clean bus.
    void twoPhaseChipSlot_data()
    {
        QTest::addColumn<int>("hz");
        QTest::addColumn<int>("divisor");
        QTest::newRow("400 kHz") << 400000 << 14;
        QTest::newRow("100 kHz") << 100000 << 59;
    }
    void twoPhaseChipSlot()
    {
        QFETCH(int, hz);
        QFETCH(int, divisor);
        scripted_d2xx::State &d2xx = scripted_d2xx::state();
        d2xx.devices.at(0).type = FT_DEVICE_2232C;
        mpsse_bus::Ft2232dBus bus;
        bus.target.toRead = {0x34, 0x12};
        d2xx.pins = [&bus](const Bytes &written) { return bus.play(written); };
        int status = -99;
        const int h = PMBusOpen(&status, standIn->trace[1], PMBusHostAdapter_FT2232, 0, hz, 0x40);
        QVERIFY(h >= 0);
        QCOMPARE(status, 0);
        QCOMPARE(d2xx.writes, (std::vector<Bytes>{{0x86, uint8_t(divisor), 0}}));
        QCOMPARE(bus.divisor, long(divisor));
        QVERIFY(6000000.0 / (divisor + 1) <= hz);

        const uint16_t word = PMBusReadWord(&status, h, 0x88);
        d2xx.pins = nullptr;
        QCOMPARE(status, 0);
        QCOMPARE(int(word), 0x1234);
        QCOMPARE(QString::fromStdString(bus.transcript), QString("S 80 A 88 A Sr 81 A 34 A 12 N P"));
        QVERIFY(bus.faults.empty());
    }

    // The fast sample on an FT2232D: six block reads, each byte read bit by bit and put
    // together again, in writes whose answers each fit the D's 384-byte buffer towards the
    // host, with the sample one burst would give.
    void twoPhaseChipFastSample()
    {
        scripted_d2xx::State &d2xx = scripted_d2xx::state();
        d2xx.devices.at(0).type = FT_DEVICE_2232C;
        const int h = openSlot();
        PMBusSetCoefficients(nullptr, h, 0x88, 0, 1, 0);  // READ_VIN, one count per volt
        PMBusSetCoefficients(nullptr, h, 0xD1, 0, 2, 0);  // MFR_READ_IIN, two counts per ampere
        mpsse_bus::Ft2232dBus bus;
        QString blocks;
        for (int block = 0; block < 6; ++block) {
            blocks += QStringLiteral(" S 80 A DA A Sr 81 A");
            // Byte 0 is the block's count byte, 12; data byte i of block b is 16 b + i.
            for (int i = 0; i < 14; ++i) {
                const int value = i == 0 ? 12 : 16 * block + i;
                bus.target.toRead.push_back(uint8_t(value));
                blocks += QStringLiteral(" %1 %2")
                              .arg(QString::number(value, 16).toUpper().rightJustified(2, '0'))
                              .arg(i < 13 ? "A" : "N");
            }
            blocks += QStringLiteral(" P");
        }
        std::vector<size_t> asked;  // answer bytes each write's commands clock in
        d2xx.pins = [&bus, &asked](const Bytes &written) {
            const Bytes answer = bus.play(written);
            asked.push_back(answer.size());
            return answer;
        };
        int status = -99;
        StderrCapture err;
        const PMBusVinIinSample s = PMBusFastSampleVinIin(&status, h);
        err.text();
        d2xx.pins = nullptr;
        QCOMPARE(status, 0);
        QCOMPARE(s.vin, float(0x0807));
        QCOMPARE(s.iin_first, float(0x0403) / 2);
        QCOMPARE(s.iin_last, float(0x5453) / 2);
        QCOMPARE(int(d2xx.writes.size()), 2);
        size_t total = 0;
        for (size_t bytes : asked) {
            QVERIFY2(bytes <= 384, qPrintable(QString::number(bytes)));
            total += bytes;
        }
        QCOMPARE(total, size_t(6 * (3 + 14 * 8)));
        QCOMPARE(QString::fromStdString(bus.transcript), blocks.trimmed());
        QVERIFY(bus.faults.empty());
    }

    // A block whose count byte says more than the block can be is a failed read, told before the
    // block is asked for: one transaction, never a second one clocking in up to 256 bytes (on a D,
    // 2,051 answer bytes of a 384-byte buffer). Where the size is known it bounds the count (the
    // telemetry blocks, COEFFICIENTS, READ_EIN and the byte it keeps after its six); a block of
    // any length (MFR_MODEL) is bounded by SMBus's count and by what one transfer of the chip
    // takes in, 47 bytes on a D.
    void blockCountBeyondItsSize_data()
    {
        QTest::addColumn<uint32_t>("chip");
        QTest::addColumn<QString>("block");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("read");
        const struct {
            const char *block;
            int count;
            bool read;
            bool onD;  // the same on the D
        } cases[] = {
            {"telemetry", 12, true, true},       {"telemetry", 13, false, true},
            {"telemetry", 255, false, true},     {"COEFFICIENTS", 5, true, true},
            {"COEFFICIENTS", 6, false, true},    {"COEFFICIENTS", 255, false, true},
            {"READ_EIN", 6, true, true},         {"READ_EIN", 7, true, true},
            {"READ_EIN", 8, false, true},        {"READ_EIN", 255, false, true},
            {"MFR_MODEL", 6, true, true},        {"MFR_MODEL", 46, true, true},
            {"MFR_MODEL", 254, true, false},     {"MFR_MODEL", 255, false, true},
        };
        for (const auto &c : cases) {
            QTest::addRow("H: %s, count %d", c.block, c.count)
                << uint32_t(FT_DEVICE_2232H) << QString(c.block) << c.count << c.read;
            QTest::addRow("D: %s, count %d", c.block, c.count)
                << uint32_t(FT_DEVICE_2232C) << QString(c.block) << c.count << (c.read && c.onD);
        }
        // One byte past what a D's transfer takes in; the H reads it.
        QTest::newRow("H: MFR_MODEL, count 47") << uint32_t(FT_DEVICE_2232H) << QString("MFR_MODEL") << 47 << true;
        QTest::newRow("D: MFR_MODEL, count 47") << uint32_t(FT_DEVICE_2232C) << QString("MFR_MODEL") << 47 << false;
    }
    void blockCountBeyondItsSize()
    {
        QFETCH(uint32_t, chip);
        QFETCH(QString, block);
        QFETCH(int, count);
        QFETCH(bool, read);
        scripted_d2xx::State &d2xx = scripted_d2xx::state();
        d2xx.devices.at(0).type = chip;
        const int h = openSlot();
        QVERIFY(h >= 0);

        // The chip's answer: its count byte, then as many bytes as it counts (data byte i is
        // 0x10 + i), each time it is read.
        Bytes answer{uint8_t(count)};
        for (int i = 0; i < count; ++i)
            answer.push_back(uint8_t(0x10 + i));
        const int written = block == "COEFFICIENTS" ? 4 : 1;
        mpsse_bus::Ft2232dBus bus;
        size_t largestAnswer = 0;
        if (chip == FT_DEVICE_2232C) {
            bus.target.toRead = {uint8_t(count)};
            bus.target.toRead.insert(bus.target.toRead.end(), answer.begin(), answer.end());
            d2xx.pins = [&bus, &largestAnswer](const Bytes &commands) {
                const Bytes back = bus.play(commands);
                largestAnswer = std::max(largestAnswer, back.size());
                return back;
            };
        } else {
            // The H answers the acknowledges (address, bytes written, address again), then the data.
            Bytes first(size_t(2 + written), 0), whole(size_t(2 + written), 0);
            first.push_back(uint8_t(count));
            whole.insert(whole.end(), answer.begin(), answer.end());
            d2xx.answers = {first, whole};
        }

        StderrCapture err;
        int status = -99;
        bool gotData = false;
        if (block == "telemetry") {
            uint16_t diagnostic = 0xBEEF;
            int writeStatus = -99;
            PMBusBlockReadTelemetry(&writeStatus, &status, h, &diagnostic, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    0xDA, 0x89, 0x8B, 0x88, 0x97, 0x8D);
            gotData = diagnostic == 0x1110;
        } else if (block == "COEFFICIENTS") {
            int16_t m = 7, b = 7;
            int8_t R = 7;
            PMBusReadCoefficients(&status, h, 0x88, 1, &m, &b, &R);
            gotData = m == 0x1110 && b == 0x1312 && R == 0x14;
        } else if (block == "READ_EIN") {
            const PMBusEinBlock ein = PMBusGetREAD_EIN(&status, h);
            gotData = ein.energyAccumulator() == 0x1110 && ein.sampleCount() == 0x151413 &&
                      ein.extra == (count > 6 ? 0x16 : 0);
        } else {
            const PMBusPacket got = PMBusBlockRead(&status, h, 0x9A);
            gotData = Bytes(got.data, got.data + got.size) == answer;
        }
        d2xx.pins = nullptr;
        err.text();
        // The count's own transaction, and the block's only when the count fits.
        QCOMPARE(int(d2xx.writes.size()), read ? 2 : 1);
        if (chip == FT_DEVICE_2232C) {
            QVERIFY2(largestAnswer <= 384, qPrintable(QString::number(largestAnswer)));
            QVERIFY(bus.faults.empty());
        }
        if (read) {
            QCOMPARE(status, 0);
            QVERIFY(gotData);
        } else {
            QCOMPARE(status, int(PMBusLibStatus_READ_TRUNCATED));
            QVERIFY(!gotData);
        }
    }
};

QTEST_GUILESS_MAIN(TestIoFt2232)
#include "tst_io_ft2232.moc"
