// The current setting of the placed first-generation pages (all six chips of the simulator's
// board, virtual ports 126 and 127): whatever DEVICE_SETUP the chip holds when it is placed, or
// takes with a configuration preset, the page shows the item that stands for it, keeps the
// board's sense resistor, and reads the load the simulator draws; a "Pin Cfg." item the user
// chose survives a preset; a change of item is told as a change of scale only when the scale
// changes; and a state file saved on a pin setting puts the pin setting back.
#include "Dialog_coefficient.h"
#include "DockWidgetDeviceConfig.h"
#include "MainWindow.h"
#include "ModalAnswerer.h"
#include "PageBench.h"
#include "sim_launcher.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

const int simPort = 126;
const char *const board = "QP7140@0x40,QP7140I@0x41,QP7240@0x42,QP7250@0x43,QP7310@0x44,QP7320@0x45";

using pagetest::allChipsAddress;

// The sense resistor on each chip's evaluation board (the simulator's, in mOhm).
double boardRs(const QString &model)
{
    if (model.startsWith(QLatin1String("QP714")))
        return 0.5;
    if (model.startsWith(QLatin1String("QP72")))
        return 3.0;
    return 4.0;
}

// The number a read-out label shows after its caption ("IIN: 5.000A").
double shownValue(const QLabel *label)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral(":\\s*(-?[0-9.]+)")).match(label->text());
    return m.hasMatch() ? m.captured(1).toDouble() : NAN;
}

} // namespace

class TestCurrentSettingPlaced : public QObject, private pagetest::PageBench<hvn_1st_gen_common>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void everySetting_data();
    void everySetting();
    void pinChoiceSurvivesAPreset_data();
    void pinChoiceSurvivesAPreset();
    void scaleChangeIsTheScales_data();
    void scaleChangeIsTheScales();
    void presetJudgedByTheScale_data();
    void presetJudgedByTheScale();
    void stateFileKeepsThePin();
    void pinChoiceToldOnceWhenPicked_data();
    void pinChoiceToldOnceWhenPicked();

private:
    void place(const QString &model);
    void tick();
    QString deviceSetup();
    QStringList eventLogSince(int lines) const;
    QList<int> setupWrites();

    int address = 0;
};

void TestCurrentSettingPlaced::initTestCase()
{
    startSimulator({simPort, simPort + 1}, board, 0);
}

void TestCurrentSettingPlaced::cleanupTestCase()
{
    sim.stop();
}

void TestCurrentSettingPlaced::init()
{
    resetHotSwapBench(true);
}

void TestCurrentSettingPlaced::cleanup()
{
    closeBench();
}

void TestCurrentSettingPlaced::place(const QString &model)
{
    address = allChipsAddress(model);
    QVERIFY(sim.setOperatingPoint(address, "vin=12 iload=5 noise=0"));
    QVERIFY(openDevice(model, true, simPort, address));
    ModalAnswerer anyBox(QStringLiteral("Close"));
    page = construct();
    QVERIFY(page);
}

// One read tick, as the read timer runs it.
void TestCurrentSettingPlaced::tick()
{
    QVERIFY(QMetaObject::invokeMethod(page, "runDLL", Qt::DirectConnection));
}

QString TestCurrentSettingPlaced::deviceSetup()
{
    return QString::fromStdString(sim.command(QStringLiteral("GET 0x%1 0xd9").arg(address, 0, 16).toStdString()));
}

QStringList TestCurrentSettingPlaced::eventLogSince(int lines) const
{
    return w->textBrowser_log->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(lines);
}

// The bytes written to DEVICE_SETUP since the log was last cleared.
QList<int> TestCurrentSettingPlaced::setupWrites()
{
    QList<int> bytes;
    for (const hvnsim::Transaction &t : sim.transactions())
        if (!t.read && t.address == address && t.written.size() == 2 && t.written[0] == 0xD9)
            bytes << t.written[1];
    return bytes;
}

// Every DEVICE_SETUP the page writes for an item (and the power-up 00h), held by the chip when it
// is placed or taken with a configuration preset: the item that stands for it, the board's Rs,
// the load the simulator draws, and nothing written to the chip.
void TestCurrentSettingPlaced::everySetting_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("byte");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("preset");

    const struct
    {
        const char *model;
        int byte;
        const char *item;
    } settings[] = {
        {"QP7140", 0x06, "25"},           {"QP7140", 0x16, "46"},          {"QP7140", 0x12, "Pin Cfg. 25"},
        {"QP7140", 0x00, "Pin Cfg. 25"},  {"QP7140", 0x1C, "46"},          {"QP7140I", 0x06, "25"},
        {"QP7140I", 0x16, "46"},          {"QP7140I", 0x18, "Pin Cfg. 25"}, {"QP7240", 0x06, "50"},
        {"QP7240", 0x16, "26"},           {"QP7240", 0x12, "Pin Cfg. 26"}, {"QP7240", 0x00, "Pin Cfg. 26"},
        {"QP7250", 0x06, "50"},           {"QP7250", 0x16, "26"},          {"QP7250", 0x12, "Pin Cfg. 26"},
        {"QP7310", 0x00, "30"},           {"QP7310", 0x10, "60"},          {"QP7320", 0x04, "27"},
        {"QP7320", 0x14, "54.4"},         {"QP7320", 0x10, "Pin Cfg. 27"}, {"QP7320", 0x00, "Pin Cfg. 27"},
    };
    for (const auto &s : settings)
        for (bool preset : {false, true})
            QTest::addRow("%s on %02X, %s", s.model, s.byte, preset ? "preset" : "placed")
                << QString(s.model) << s.byte << QString(s.item) << preset;
}

void TestCurrentSettingPlaced::everySetting()
{
    QFETCH(QString, model);
    QFETCH(int, byte);
    QFETCH(QString, item);
    QFETCH(bool, preset);
    const QString setByte = QStringLiteral("SET 0x%1 0xD9 %2").arg(allChipsAddress(model), 0, 16).arg(byte);
    if (!preset)
        QVERIFY(sim.ok(setByte.toStdString()));
    place(model);
    if (preset) {
        QVERIFY(sim.ok(setByte.toStdString()));
        QVERIFY(sim.raiseFault(address, "config_preset", "latch"));
    }
    QVERIFY(sim.clearLog());
    tick();

    DockWidgetDeviceConfig *dock = page->deviceConfigDock;
    QCOMPARE(dock->comboBox_currentLimitThreshold_deviceConfig->currentText(), item);
    QCOMPARE(page->comboBox_currentLimitThreshold->currentText(), item);
    QCOMPARE(page->coefficientEditor->comboBox_currentLimitThreshold->currentText(), item);
    QCOMPARE(page->doubleSpinBox_actualRs->value(), boardRs(model));
    QCOMPARE(dock->doubleSpinBox_actualRs_2->value(), boardRs(model));
    const double iin = shownValue(page->label_iin);
    const double pin = shownValue(page->label_pin);
    QVERIFY2(std::fabs(iin - 5.0) <= 0.1, qPrintable(page->label_iin->text()));
    QVERIFY2(std::fabs(pin - 60.0) <= 1.8, qPrintable(page->label_pin->text()));
    QCOMPARE(setupWrites(), QList<int>());
    QCOMPARE(deviceSetup(), QStringLiteral("OK 0x%1").arg(byte, 4, 16, QLatin1Char('0')));
}

// The chip cannot say where the board's pin stands: a "Pin Cfg." item the user chose stays
// through a configuration preset that leaves the setting to the pin.
void TestCurrentSettingPlaced::pinChoiceSurvivesAPreset_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("placedOn");  // DEVICE_SETUP when the chip is placed
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("byte");      // what the chip takes for it
    QTest::addColumn<bool>("theLoad");  // the simulated board's pin gives that setting

    QTest::newRow("QP7320 Pin Cfg. 27") << "QP7320" << 0x14 << "Pin Cfg. 27" << 0x10 << true;
    QTest::newRow("QP7320 Pin Cfg. 54.4") << "QP7320" << 0x00 << "Pin Cfg. 54.4" << 0x10 << false;
    QTest::newRow("QP7240 Pin Cfg. 50") << "QP7240" << 0x00 << "Pin Cfg. 50" << 0x12 << false;
    QTest::newRow("QP7140 Pin Cfg. 46") << "QP7140" << 0x00 << "Pin Cfg. 46" << 0x18 << false;
}

void TestCurrentSettingPlaced::pinChoiceSurvivesAPreset()
{
    QFETCH(QString, model);
    QFETCH(int, placedOn);
    QFETCH(QString, item);
    QFETCH(int, byte);
    QFETCH(bool, theLoad);
    QVERIFY(sim.ok(QStringLiteral("SET 0x%1 0xD9 %2").arg(allChipsAddress(model), 0, 16).arg(placedOn).toStdString()));
    place(model);
    QComboBox *dockChoice = page->deviceConfigDock->comboBox_currentLimitThreshold_deviceConfig;
    const int index = dockChoice->findText(item);
    QVERIFY(index >= 0);
    dockChoice->setCurrentIndex(index);
    QCOMPARE(deviceSetup(), QStringLiteral("OK 0x%1").arg(byte, 4, 16, QLatin1Char('0')));

    QVERIFY(sim.raiseFault(address, "config_preset", "latch"));
    QVERIFY(sim.clearLog());
    tick();

    QCOMPARE(dockChoice->currentText(), item);
    QCOMPARE(page->comboBox_currentLimitThreshold->currentText(), item);
    QCOMPARE(page->coefficientEditor->comboBox_currentLimitThreshold->currentText(), item);
    QCOMPARE(setupWrites(), QList<int>());
    if (theLoad)
        QVERIFY2(std::fabs(shownValue(page->label_iin) - 5.0) <= 0.1, qPrintable(page->label_iin->text()));
}

// What the chip recorded under one table reads right under another only when the table did not
// change: "Pin Cfg. 26" and "26" are one table, "Pin Cfg. 26" and "50" are two.
void TestCurrentSettingPlaced::scaleChangeIsTheScales_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("changed");

    QTest::newRow("QP7240 Pin Cfg. 26 to 26") << "QP7240" << "26" << false;
    QTest::newRow("QP7240 Pin Cfg. 26 to 50") << "QP7240" << "50" << true;
    QTest::newRow("QP7240 Pin Cfg. 26 to Pin Cfg. 50") << "QP7240" << "Pin Cfg. 50" << false;
    QTest::newRow("QP7140 Pin Cfg. 25 to 25") << "QP7140" << "25" << false;
    QTest::newRow("QP7140 Pin Cfg. 25 to 46") << "QP7140" << "46" << true;
    QTest::newRow("QP7320 Pin Cfg. 27 to 27") << "QP7320" << "27" << false;
    QTest::newRow("QP7320 Pin Cfg. 27 to 54.4") << "QP7320" << "54.4" << true;
    QTest::newRow("QP7310 30 to 60") << "QP7310" << "60" << true;
}

void TestCurrentSettingPlaced::scaleChangeIsTheScales()
{
    QFETCH(QString, model);
    QFETCH(QString, item);
    QFETCH(bool, changed);
    place(model);
    QVERIFY(!page->chipRecords.peakFromOldScale(page->chipHolds));
    const int logAt = eventLogSince(0).size();
    QComboBox *dockChoice = page->deviceConfigDock->comboBox_currentLimitThreshold_deviceConfig;
    dockChoice->setCurrentIndex(dockChoice->findText(item));
    QCOMPARE(dockChoice->currentText(), item);

    QCOMPARE(page->chipRecords.peakFromOldScale(page->chipHolds), changed);
    const QStringList told = eventLogSince(logAt).filter(QStringLiteral("changed the scale"));
    QCOMPARE(told.size(), changed ? 1 : 0);
}

// A configuration preset that brings the chip another DEVICE_SETUP, with no change of the setting
// since the last word without one: the page follows the new byte and says so only when it stands
// for another table. The preset tells a power-on reset, which starts the chip's peak afresh under
// the byte it loaded: the peak is a reading either way, and the event log tells it is shown again
// where the new table had made it unknown.
void TestCurrentSettingPlaced::presetJudgedByTheScale_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("byte");  // what the chip holds after the preset (placed on 00h)
    QTest::addColumn<bool>("changed");

    QTest::newRow("QP7140 Pin Cfg. 25 to 25") << "QP7140" << 0x06 << false;
    QTest::newRow("QP7140 Pin Cfg. 25 to 46") << "QP7140" << 0x1C << true;
    QTest::newRow("QP7240 Pin Cfg. 26 to 26") << "QP7240" << 0x16 << false;
    QTest::newRow("QP7240 Pin Cfg. 26 to 50") << "QP7240" << 0x06 << true;
    QTest::newRow("QP7320 Pin Cfg. 27 to 27") << "QP7320" << 0x04 << false;
    QTest::newRow("QP7320 Pin Cfg. 27 to 54.4") << "QP7320" << 0x14 << true;
    QTest::newRow("QP7310 30 to 60") << "QP7310" << 0x10 << true;
}

void TestCurrentSettingPlaced::presetJudgedByTheScale()
{
    QFETCH(QString, model);
    QFETCH(int, byte);
    QFETCH(bool, changed);
    QVERIFY(sim.ok(QStringLiteral("SET 0x%1 0xD9 0").arg(allChipsAddress(model), 0, 16).toStdString()));
    place(model);
    tick();
    QVERIFY(!page->chipRecords.peakFromOldScale(page->chipHolds));
    const int logAt = eventLogSince(0).size();

    QVERIFY(sim.ok(QStringLiteral("SET 0x%1 0xD9 %2").arg(address, 0, 16).arg(byte).toStdString()));
    QVERIFY(sim.raiseFault(address, "config_preset", "latch"));
    QVERIFY(sim.clearLog());
    tick();

    // The read-back reads each limit register once, whatever the setting brings to the design
    // page (every value it fills in stores the coefficients anew): on an FT2232 or an Aardvark each
    // read is a USB round trip.
    QMap<int, int> reads;
    for (const hvnsim::Transaction &t : sim.transactions())
        if (t.address == address && t.read && !t.written.empty())
            ++reads[t.written.front()];
    QCOMPARE(reads.value(0x57), 1);
    for (int limit : {0x58, 0x43, 0x51, 0x4F, 0xD3, 0xD4, 0xE3, 0xE4})
        QVERIFY2(reads.value(limit) <= 1, qPrintable(QStringLiteral("%1h read %2 times").arg(limit, 2, 16).arg(reads.value(limit))));
    QVERIFY(!page->chipRecords.peakFromOldScale(page->chipHolds));
    QCOMPARE(eventLogSince(logAt).filter(QStringLiteral(">> The chip restarted after the last change")).size(),
             changed ? 1 : 0);
    const QStringList told = eventLogSince(logAt).filter(
        QStringLiteral("! The chip holds another setting than the page showed (it reports a configuration preset"));
    QCOMPARE(told.size(), changed ? 1 : 0);
    QCOMPARE(setupWrites(), QList<int>());
    QVERIFY2(std::fabs(shownValue(page->label_iin) - 5.0) <= 0.1, qPrintable(page->label_iin->text()));
}

// A state file saved on a chip whose range the board's pin makes holds the pin's item, and
// loading it gives the range back to the pin (bit 2 clear) rather than to a register choice.
void TestCurrentSettingPlaced::stateFileKeepsThePin()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    place(QStringLiteral("QP7320"));
    QComboBox *dockChoice = page->deviceConfigDock->comboBox_currentLimitThreshold_deviceConfig;
    QCOMPARE(dockChoice->currentText(), QStringLiteral("Pin Cfg. 27"));
    const QString path = dir.filePath(QStringLiteral("pin.xml"));
    page->stateFilePath = path;
    page->saveStateToFile();

    dockChoice->setCurrentIndex(dockChoice->findText(QStringLiteral("54.4")));
    QCOMPARE(deviceSetup(), QStringLiteral("OK 0x0014"));

    QString chosen = path;
    ModalAnswerer answerer(QStringLiteral("OK"));
    answerer.answerFileDialogs(chosen);
    page->loadStateFile();
    QCOMPARE(dockChoice->currentText(), QStringLiteral("Pin Cfg. 27"));
    QCOMPARE(deviceSetup(), QStringLiteral("OK 0x0010"));
    QCOMPARE(page->doubleSpinBox_actualRs->value(), 4.0);
}

// A "Pin Cfg." item is the user's word on where the board's pin is strapped, which the chip cannot
// report, and it chooses the table every current and power is computed with: picked in any of the
// three choices, the event log says once which table that is and that it must match the board.
// Placing a chip whose setting the pin makes, a read after a configuration preset and another
// write of DEVICE_SETUP say nothing; nor does a register item.
void TestCurrentSettingPlaced::pinChoiceToldOnceWhenPicked_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("placedOn");
    QTest::addColumn<QString>("pickedIn");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("told");  // empty: nothing

    const QString line = QStringLiteral(">> %1 \"%2\" stands for the board's pin, which the chip cannot report: the "
                                        "page now computes current and power with the table of %3 mV. It must match "
                                        "where the board's pin is strapped.");
    const QString currentLimit = QStringLiteral("The current-limit setting");
    QTest::newRow("QP7240 on its pin, Pin Cfg. 50 in the dock")
        << "QP7240" << 0x00 << "dock" << "Pin Cfg. 50" << line.arg(currentLimit, "Pin Cfg. 50", "50");
    QTest::newRow("QP7240 on 50, Pin Cfg. 26 in the design tool")
        << "QP7240" << 0x06 << "design" << "Pin Cfg. 26" << line.arg(currentLimit, "Pin Cfg. 26", "26");
    QTest::newRow("QP7140 on 25, Pin Cfg. 46 in the coefficient editor")
        << "QP7140" << 0x06 << "editor" << "Pin Cfg. 46" << line.arg(currentLimit, "Pin Cfg. 46", "46");
    QTest::newRow("QP7320 on 27, Pin Cfg. 54.4 in the dock")
        << "QP7320" << 0x04 << "dock" << "Pin Cfg. 54.4"
        << line.arg(QStringLiteral("The current sense range"), "Pin Cfg. 54.4", "54.4");
    QTest::newRow("QP7240 on its pin, 26 in the dock") << "QP7240" << 0x00 << "dock" << "26" << QString();
}

void TestCurrentSettingPlaced::pinChoiceToldOnceWhenPicked()
{
    QFETCH(QString, model);
    QFETCH(int, placedOn);
    QFETCH(QString, pickedIn);
    QFETCH(QString, item);
    QFETCH(QString, told);
    const auto toldLines = [this] { return eventLogSince(0).filter(QStringLiteral("the board's pin")); };

    QVERIFY(sim.ok(QStringLiteral("SET 0x%1 0xD9 %2").arg(allChipsAddress(model), 0, 16).arg(placedOn).toStdString()));
    place(model);
    QCOMPARE(toldLines(), QStringList());

    DockWidgetDeviceConfig *dock = page->deviceConfigDock;
    QComboBox *choice = pickedIn == QLatin1String("dock")     ? dock->comboBox_currentLimitThreshold_deviceConfig
                        : pickedIn == QLatin1String("design") ? page->comboBox_currentLimitThreshold
                                                              : page->coefficientEditor->comboBox_currentLimitThreshold;
    choice->setCurrentIndex(choice->findText(item));
    QCOMPARE(dock->comboBox_currentLimitThreshold_deviceConfig->currentText(), item);
    const QStringList expected = told.isEmpty() ? QStringList() : QStringList{told};
    QCOMPARE(toldLines(), expected);

    // DEVICE_SETUP written again for the retries, and read again after a preset.
    QComboBox *retries = dock->comboBox_numRetries;
    retries->setCurrentIndex(retries->currentIndex() == 1 ? 2 : 1);
    QVERIFY(sim.raiseFault(address, "config_preset", "latch"));
    tick();
    QCOMPARE(dock->comboBox_currentLimitThreshold_deviceConfig->currentText(), item);
    QCOMPARE(toldLines(), expected);
}

QTEST_MAIN(TestCurrentSettingPlaced)
#include "tst_current_setting_placed.moc"
