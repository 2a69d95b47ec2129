// The Aardvark loader: without a library every call fails cleanly; a library is used only when
// its version fits and every function is there.
#include <QtTest>

#include <cstdlib>
#include <string>

#include "aardvark.h"

namespace {

// The unload drops the library and the outcome of the last search, so the next call searches again
// under the new setting. Without it a test would go on seeing the library of the test before. A
// null path removes the variable altogether.
void use_library(const char *path)
{
    // Through Qt's lock (qputenv, qunsetenv): QTest's watchdog thread reads the environment
    // as a test function starts, and a bare setenv may move it under that read.
    if (path)
        qputenv(HVN_AARDVARK_LIB_ENV, path);
    else
        qunsetenv(HVN_AARDVARK_LIB_ENV);
    hvn_aardvark_unload();
}

// Returns a temporary: fake(...).c_str() holds only until the end of the full expression it is
// passed in, so callers use it at once or copy it into a QString.
std::string fake(const char *name) { return std::string(FAKE_AARDVARK_DIR) + "/" + name; }

}  // namespace

// The setting and the loaded library belong to the whole process, so each test first calls
// use_library and then checks what the calls return.
class TestAardvarkLoader : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after every data row, failed ones included, so no setting leaks into the
    // next.
    void cleanup() { use_library(nullptr); }

    void everyCallFailsWithoutLibrary_data();
    void everyCallFailsWithoutLibrary();
    void unsuitableLibraryIsRefused_data();
    void unsuitableLibraryIsRefused();
    void refusalIsToldOnceWithItsReason_data();
    void refusalIsToldOnceWithItsReason();
    void callsReachTheLibrary();
    void simulatorStandInLoads();
};

void TestAardvarkLoader::everyCallFailsWithoutLibrary_data()
{
    QTest::addColumn<QString>("setting");
    QTest::newRow("path to nowhere") << "/nonexistent/hvn/libaardvark.so";
    // A path that exists but is no library must fail just like a missing one.
    QTest::newRow("directory") << "/tmp";
    // A relative path would load whatever the working directory holds.
    QTest::newRow("relative path") << (QString("../") + QFileInfo(fake(FAKE_AARDVARK_COMPLETE).c_str()).dir().dirName() +
                                       "/" + FAKE_AARDVARK_COMPLETE);
}

// The relative row leaves the fakes' directory and comes back into it, so it names the complete
// library. Only the refusal of relative paths can make that row fail.
void TestAardvarkLoader::everyCallFailsWithoutLibrary()
{
    QFETCH(QString, setting);
    if (setting.startsWith("../"))
        QVERIFY(QDir::setCurrent(FAKE_AARDVARK_DIR));  // so the relative path would resolve
    use_library(setting.toLocal8Bit().constData());

    // Recognisable filler: a failed search must leave the caller's arrays as they were.
    uint16_t ports[4] = {0xEEEE, 0xEEEE, 0xEEEE, 0xEEEE};
    uint32_t ids[4] = {7, 7, 7, 7};
    // The first call after the unload, so it must cope with the failed load by itself, before any
    // status was asked for.
    QVERIFY(aa_find_devices_ext(4, ports, 4, ids) < 1);
    QCOMPARE(int(ports[0]), 0xEEEE);
    QCOMPARE(ids[0], uint32_t(7));

    QCOMPARE(hvn_aardvark_load_status(), int(AA_UNABLE_TO_LOAD_LIBRARY));
    QCOMPARE(aa_open(0), int(AA_UNABLE_TO_LOAD_LIBRARY));
    QCOMPARE(aa_close(1), int(AA_UNABLE_TO_LOAD_LIBRARY));
    QCOMPARE(aa_configure(1, AA_CONFIG_GPIO_I2C), int(AA_UNABLE_TO_LOAD_LIBRARY));
    QCOMPARE(aa_i2c_bitrate(1, 400), int(AA_UNABLE_TO_LOAD_LIBRARY));
    uint8_t data[2] = {0x8B, 0};
    // Unlike the port array, the byte counts must be written on failure: they go from 0xFFFF to 0,
    // so a caller never takes a stale count for bytes moved.
    uint16_t written = 0xFFFF, read = 0xFFFF;
    QCOMPARE(aa_i2c_write_ext(1, 0x40, 0, 1, data, &written), int(AA_UNABLE_TO_LOAD_LIBRARY));
    QCOMPARE(int(written), 0);
    QCOMPARE(aa_i2c_write_read(1, 0x40, 0, 1, data, &written, 1, data + 1, &read), int(AA_UNABLE_TO_LOAD_LIBRARY));
    QCOMPARE(int(read), 0);
    QCOMPARE(aa_gpio_get(1), int(AA_UNABLE_TO_LOAD_LIBRARY));
    // The names come from the library, so without one there is no text and callers must expect
    // null.
    QVERIFY(aa_status_string(AA_UNABLE_TO_CLOSE) == nullptr);
    // The result is unsigned milliseconds, so failure shows as 0 and not as a negative status.
    QCOMPARE(aa_sleep_ms(5), uint32_t(0));
}

void TestAardvarkLoader::unsuitableLibraryIsRefused_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<int>("status");
    QTest::newRow("too old") << QString(fake(FAKE_AARDVARK_OLD).c_str()) << int(AA_INCOMPATIBLE_LIBRARY);
    QTest::newRow("functions missing") << QString(fake(FAKE_AARDVARK_PARTIAL).c_str()) << int(AA_UNABLE_TO_LOAD_FUNCTION);
}

void TestAardvarkLoader::unsuitableLibraryIsRefused()
{
    QFETCH(QString, library);
    QFETCH(int, status);
    use_library(library.toLocal8Bit().constData());
    QCOMPARE(hvn_aardvark_load_status(), status);
    // aa_open exists in the partial library, but nothing of it is used.
    QCOMPARE(aa_open(0), status);
    uint16_t ports[2] = {0xEEEE, 0xEEEE};
    // The refusal's own status comes back here too, and an id array of length 0 may be null.
    QCOMPARE(aa_find_devices_ext(2, ports, 0, nullptr), status);
    QCOMPARE(int(ports[0]), 0xEEEE);
}

// Why no Aardvark can be used is told once: where the library was looked for, or what the one
// found lacks. Every function it lacks is named, not only the first.
void TestAardvarkLoader::refusalIsToldOnceWithItsReason_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<QStringList>("unsaid");
    const QString nowhere = "/nonexistent/hvn/libaardvark.so";
    // The expected fragment ends with the path, leaving the rest of the message open.
    QTest::newRow("path to nowhere") << nowhere << QStringList{"the library HVN_AARDVARK_LIB names cannot be loaded (" + nowhere}
                                     << QStringList();
    QTest::newRow("relative path") << "lib/libaardvark.so"
                                   << QStringList{"HVN_AARDVARK_LIB names a relative path, lib/libaardvark.so"}
                                   << QStringList();
    const QString old = fake(FAKE_AARDVARK_OLD).c_str();
    QTest::newRow("too old") << old << QStringList{old + " is version 4.00; this program needs version 5.00 or later"}
                             << QStringList();
    const QString partial = fake(FAKE_AARDVARK_PARTIAL).c_str();
    // Two fragments, so what stands between them in the message is not fixed. c_aa_open is in this
    // library and must not be listed as lacking.
    QTest::newRow("functions missing")
        << partial
        << QStringList{partial + " lacks c_aa_find_devices_ext, c_aa_close, c_aa_port, c_aa_configure,",
                       "c_aa_gpio_set, c_aa_sleep_ms"}
        << QStringList{"c_aa_open"};
}

void TestAardvarkLoader::refusalIsToldOnceWithItsReason()
{
    QFETCH(QString, setting);
    QFETCH(QStringList, said);
    QFETCH(QStringList, unsaid);
    use_library(setting.toLocal8Bit().constData());
    QVERIFY(hvn_aardvark_load_status() != AA_OK);

    const char *reason = hvn_aardvark_take_load_failure();
    QVERIFY(reason != nullptr);
    // Copied, so the comparison after the reload does not depend on what the first pointer then
    // points to.
    const QString text = QString::fromLocal8Bit(reason);
    for (const QString &part : said)
        QVERIFY2(text.contains(part), qPrintable(text));
    for (const QString &part : unsaid)
        QVERIFY2(!text.contains(part), qPrintable(text));

    // Told: every later call, and the calls that fail meanwhile, leave nothing more to tell.
    uint16_t ports[2] = {0, 0};
    QVERIFY(aa_find_devices_ext(2, ports, 0, nullptr) < 1);
    QVERIFY(hvn_aardvark_take_load_failure() == nullptr);

    // A library looked for afresh is told again.
    use_library(setting.toLocal8Bit().constData());
    // Nothing else is called between the unload and this, so asking for the reason must not need a
    // status query first.
    reason = hvn_aardvark_take_load_failure();
    QVERIFY(reason != nullptr);
    QCOMPARE(QString::fromLocal8Bit(reason), text);
}

// The expected numbers are the fake library's own answers, many of them different from call to
// call, so a wrapper bound to the wrong function or passing arguments in the wrong order tends to
// show.
void TestAardvarkLoader::callsReachTheLibrary()
{
    use_library(fake(FAKE_AARDVARK_COMPLETE).c_str());
    QCOMPARE(hvn_aardvark_load_status(), int(AA_OK));
    QVERIFY(hvn_aardvark_take_load_failure() == nullptr);

    uint16_t ports[2] = {0xEEEE, 0xEEEE};
    uint32_t ids[2] = {0, 0};
    // The result counts the devices found, not those stored: 3 with room for two ports. The id
    // array has room for one, so ids[1] stays 0.
    QCOMPARE(aa_find_devices_ext(2, ports, 1, ids), 3);
    QCOMPARE(int(ports[1]), 1);
    QCOMPARE(ids[0], uint32_t(1000));
    QCOMPARE(ids[1], uint32_t(0));

    const int handle = aa_open(4);
    QCOMPARE(handle, 104);
    QCOMPARE(aa_port(handle), 4);
    QCOMPARE(aa_configure(handle, AA_CONFIG_GPIO_I2C), 2);
    QCOMPARE(aa_i2c_pullup(handle, AA_I2C_PULLUP_BOTH), 3);
    QCOMPARE(aa_gpio_pullup(handle, AA_GPIO_MISO | AA_GPIO_MOSI), 0x14);
    QCOMPARE(aa_target_power(handle, AA_TARGET_POWER_NONE), 0);
    QCOMPARE(aa_i2c_bitrate(handle, 400), 399);
    const uint8_t out[2] = {0x20, 0x21};
    uint16_t written = 0, read = 0;
    // A nonzero status and a count of 2 together: the wrapper must hand on both and not clear the
    // count because the status is not 0.
    QCOMPARE(aa_i2c_write_ext(handle, 0x41, 0, 2, out, &written), 3);
    QCOMPARE(int(written), 2);
    uint8_t in[3] = {0, 0, 0};
    QCOMPARE(aa_i2c_read_ext(handle, 0x40, 0, 3, in, &read), 0);
    QCOMPARE(int(in[2]), 0xA2);
    // Two statuses in one number: the write phase in the low byte (0), the read phase in the high
    // byte (3). The data still reaches the buffer.
    QCOMPARE(aa_i2c_write_read(handle, 0x40, AA_I2C_SIZED_READ, 1, out, &written, 2, in, &read), 0x0300);
    QCOMPARE(int(in[1]), 0x21);
    QCOMPARE(aa_i2c_free_bus(handle), 0);
    QCOMPARE(aa_gpio_get(handle), 0x14);
    QCOMPARE(aa_gpio_direction(handle, 1), 1);
    QCOMPARE(aa_gpio_set(handle, 0xFE), 0xFE);
    QCOMPARE(aa_sleep_ms(12), uint32_t(12));
    QCOMPARE(QString(aa_status_string(AA_UNABLE_TO_CLOSE)), QString("AA_UNABLE_TO_CLOSE"));
    QCOMPARE(aa_close(handle), 1);
}

void TestAardvarkLoader::simulatorStandInLoads()
{
#ifdef AARDVARK_STANDIN
    use_library(AARDVARK_STANDIN);
    QCOMPARE(hvn_aardvark_load_status(), int(AA_OK));
    uint16_t ports[1] = {0xEEEE};
    QVERIFY(aa_find_devices_ext(1, ports, 0, nullptr) >= 1);
    // The top bit marks a port in use, so 0x0000 and 0x8000 both pass as port 0, while an
    // untouched 0xEEEE would leave 0x6EEE and fail.
    QCOMPARE(int(ports[0]) & 0x7FFF, 0);
#else
    // Reported as skipped, so a build without the simulator does not count as having tested it.
    QSKIP("the simulator is not part of this build");
#endif
}

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestAardvarkLoader)
#include "tst_aardvark_loader.moc"
