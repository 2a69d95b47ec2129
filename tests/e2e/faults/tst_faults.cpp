// The program against a misbehaving device and a server that goes away: the real main
// window in this process, the chip simulator on virtual port 0 with its fault injections.
// In every case the program keeps running, says what failed, frees what it opened, shows no
// data it did not get, and scans and places normally once the fault is gone. Placing builds
// the real chip pages, as the program does.
#include "fault_harness.h"
#include "LampPixels.h"

#include <QAction>
#include <QSlider>
#include <QPushButton>
#include <QGroupBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QtTest>

#include <cmath>

using namespace faults;

namespace {
// The default board: one chip of each model at 0x40 to 0x47.
const QStringList AllAddresses = {"40", "41", "42", "43", "44", "45", "46", "47"};
const char *const Models[] = {"QP7140", "QP7140I", "QP7240", "QP7250", "QP7310", "QP7320", "QP7410", "QP7420"};
}  // namespace

class TestFaults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void scanSurvivesFaults_data();
    void scanSurvivesFaults();
    void placementSurvivesFaults_data();
    void placementSurvivesFaults();
    void placedDeviceReadsUnderFaults_data();
    void placedDeviceReadsUnderFaults();
    void serverGoneAtStart();
    void serverGoneAfterPlacing();
    void readingSurvivesFaults_data();
    void readingSurvivesFaults();
    void readFailuresAreToldOnce_data();
    void readFailuresAreToldOnce();
    void lampsLookStaleWhileTheWordFails_data();
    void lampsLookStaleWhileTheWordFails();
    void unreadLimitStaysEmptyAndDisabled_data();
    void unreadLimitStaysEmptyAndDisabled();
    void placeAndUnplaceRepeatedly();

private:
    bool restartSimulator();
    void startReading(const QString &address);
    QStringList readouts() const;
    QStringList eventLog() const;
    void checkEverythingFreed();
    void checkRecovered();

    hvnsim::SimLauncher sim;
    MainWindow *w = nullptr;
    int baselineSockets = 0;
};

void TestFaults::initTestCase()
{
    MainWindow::setDevicePageLookup(&chipPageClassFor);
    sim.options().ports = {0};
    std::string error;
    QVERIFY2(sim.start(&error), error.c_str());
}

void TestFaults::cleanupTestCase()
{
    destroyWindow(w);
    sim.stop();
}

void TestFaults::init()
{
    if (!sim.isRunning())
        QVERIFY(restartSimulator());
    QVERIFY(sim.clearInjections());
    QVERIFY(sim.clearLog());
    QCOMPARE(openSlots(), 0);
    w = buildWindow();
    QCOMPARE(listedAddresses(w), AllAddresses);
    baselineSockets = openSockets();
}

void TestFaults::cleanup()
{
    destroyWindow(w);
    QCOMPARE(openSlots(), 0);
    QCOMPARE(openVirtualPorts(), 0);
}

bool TestFaults::restartSimulator()
{
    std::string error;
    if (!sim.start(&error)) {
        qWarning("%s", error.c_str());
        return false;
    }
    return true;
}

// No device slot, adapter connection or descriptor left behind by what went wrong.
void TestFaults::checkEverythingFreed()
{
    QCOMPARE(openSlots(), w->devicePlaced ? 1 : 0);
    QCOMPARE(openVirtualPorts(), w->devicePlaced ? 1 : 0);
    if (!w->devicePlaced)
        QCOMPARE(openSockets(), baselineSockets);
}

// With the fault gone a rescan lists every device again, one of them places, and neither
// the scan nor the placement wrote anything to a device.
void TestFaults::checkRecovered()
{
    QVERIFY(sim.clearInjections());
    QVERIFY(sim.clearLog());
    w->rescanBus();
    QCOMPARE(listedAddresses(w), AllAddresses);
    {
        // A healthy chip places without a single box.
        BoxAnswerer answerer;
        w->placeDevices(deviceRow(w, "41"));
        QCOMPARE(answerer.texts, QStringList());
    }
    const QString problem = placedPageProblem(w, "QP7140I", "41");
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    w->unplaceDevice();
    QCOMPARE(writesIn(sim.transactions()), QStringList());
    checkEverythingFreed();
}

void TestFaults::scanSurvivesFaults_data()
{
    QTest::addColumn<QString>("injection");
    QTest::addColumn<QStringList>("listed");      // what the faulty scan still lists
    QTest::addColumn<bool>("reported");           // must leave a failure line on standard error
    QTest::addColumn<QString>("unidentified");    // the address the event log names as not identified

    auto without = [](const QString &address) {
        QStringList out = AllAddresses;
        out.removeAll(address);
        return out;
    };

    // A device that does not answer its address is simply not there: nothing to report.
    QTest::newRow("NACK storm on an address") << "nack_addr addr=0x40 count=-1" << without("40") << false << "";
    // One that answers but whose identity cannot be read is named, not listed.
    QTest::newRow("NACK storm on every command") << "nack_cmd addr=0x41 count=-1" << without("41") << false << "41";
    QTest::newRow("NACK storm on the model") << "nack_cmd addr=0x41 cmd=0x9A count=-1" << without("41") << false
                                             << "41";
    // A text shorter than its own count byte is no text, not even the part that arrived.
    QTest::newRow("block count larger than the data") << "bad_count addr=0x42 cmd=0x9A value=40 count=-1"
                                                      << without("42") << false << "42";
    QTest::newRow("block count of zero") << "bad_count addr=0x42 cmd=0x9A value=0 count=-1" << without("42")
                                         << false << "42";
    QTest::newRow("short reply") << "short addr=0x44 cmd=0x9A value=1 count=-1" << without("44") << false << "44";
    QTest::newRow("read refused") << "status addr=0x46 cmd=0x9A value=0x400 count=-1" << without("46") << false
                                  << "46";
    // The command byte not taken: whatever comes back is no answer to it.
    QTest::newRow("command refused") << "status addr=0x46 cmd=0x9A value=4 count=-1" << without("46") << false
                                     << "46";
    // Past the end of the caller's buffer, or cut off mid-reply: the connection cannot be
    // trusted any more, so the rest of this adapter's scan finds nothing.
    QTest::newRow("reply announcing more than asked") << "excess addr=0x43 cmd=0x9A value=300 count=-1"
                                                       << QStringList{"40", "41", "42"} << true << "";
    QTest::newRow("server closes mid-reply") << "close addr=0x45 cmd=0x9A value=3 count=-1"
                                              << QStringList{"40", "41", "42", "43", "44"} << true << "";
}

void TestFaults::scanSurvivesFaults()
{
    QFETCH(QString, injection);
    QFETCH(QStringList, listed);
    QFETCH(bool, reported);
    QFETCH(QString, unidentified);

    QVERIFY(sim.inject(injection.toStdString()));
    QVERIFY(sim.clearLog());
    w->textBrowser_log->clear();
    std::string errors;
    {
        StderrCapture capture;
        BoxAnswerer answerer(QStringLiteral("Ignore"));
        w->rescanBus();
        errors = capture.text();
    }
    QCOMPARE(listedAddresses(w), listed);
    for (QTreeWidgetItem *row : w->detectedDeviceItems)
        QVERIFY2(row->text(0).startsWith("KRB-QP7") && row->text(0).endsWith("-A0"), qPrintable(row->text(0)));
    if (reported)
        QVERIFY2(reportsFailure(errors), errors.c_str());
    // One line for the device that answered without identifying itself, none for anything else.
    const QStringList told = eventLog().filter(QStringLiteral("but did not identify itself"));
    QCOMPARE(told.size(), unidentified.isEmpty() ? 0 : 1);
    if (!unidentified.isEmpty())
        QVERIFY2(told.first().startsWith("! A device answers at address: " + unidentified + " (virtual-0) but did not "
                                         "identify itself: its MFR_"),
                 qPrintable(told.first()));
    // The scan only probes and reads, whatever the device answers.
    QCOMPARE(writesIn(sim.transactions()), QStringList());
    checkEverythingFreed();
    checkRecovered();
}

void TestFaults::placementSurvivesFaults_data()
{
    // Every injection here lasts (count=-1): a one-shot one could be spent on another
    // program's scan of the same simulator before the page's first read.
    QTest::addColumn<QString>("injection");
    QTest::addColumn<bool>("reported");
    QTest::newRow("NACK storm") << "nack_cmd addr=0x40 count=-1" << true;
    // The page's first reads of the chip's settings and coefficients, whatever command they use.
    QTest::newRow("wrong block count") << "bad_count addr=0x40 value=200 count=-1" << false;
    QTest::newRow("short reply") << "short addr=0x40 count=-1 value=1" << false;
    QTest::newRow("more than asked") << "excess addr=0x40 value=400 count=-1" << true;
    QTest::newRow("server closes mid-reply") << "close addr=0x40 value=2 count=-1" << true;
}

// The page reads the chip's settings when it is placed; whatever failed, it is built, names
// the chip, and writes nothing.
void TestFaults::placementSurvivesFaults()
{
    QFETCH(QString, injection);
    QFETCH(bool, reported);
    QVERIFY(sim.inject(injection.toStdString()));
    QVERIFY(sim.clearLog());
    std::string errors;
    {
        StderrCapture capture;
        BoxAnswerer answerer;
        w->placeDevices(deviceRow(w, "40"));
        errors = capture.text();
    }
    // The page is built whatever its first reads got, and names the chip the scan found.
    const QString problem = placedPageProblem(w, "QP7140", "40");
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    if (reported)
        QVERIFY2(reportsFailure(errors), errors.c_str());
    QCOMPARE(writesIn(sim.transactions()), QStringList());
    w->unplaceDevice();
    checkEverythingFreed();
    checkRecovered();
}

void TestFaults::placedDeviceReadsUnderFaults_data()
{
    QTest::addColumn<QString>("injection");
    QTest::addColumn<bool>("transferFails");  // the adapter transfer itself fails
    // The page's telemetry read: the 12-byte block of QP7140 (0xDA) and READ_EIN (0x86).
    QTest::newRow("block count too small") << "bad_count addr=0x40 cmd=0xDA value=11 count=-1" << false;
    QTest::newRow("block count too large") << "bad_count addr=0x40 cmd=0xDA value=200 count=-1" << false;
    QTest::newRow("short block") << "short addr=0x40 cmd=0xDA value=5 count=-1" << false;
    QTest::newRow("block longer than asked") << "excess addr=0x40 cmd=0xDA value=3" << true;
    QTest::newRow("block cut off by hang-up") << "close addr=0x40 cmd=0xDA value=8" << true;
    QTest::newRow("block read refused") << "status addr=0x40 cmd=0xDA value=0x400 count=-1" << true;
    QTest::newRow("block command refused") << "status addr=0x40 cmd=0xDA value=4 count=-1" << true;
    QTest::newRow("NACK storm") << "nack_cmd addr=0x40 count=-1" << true;
}

// Reads a page makes on the placed device, without status pointers as the pages make them:
// a broken answer never comes back as a reading, and it is reported.
void TestFaults::placedDeviceReadsUnderFaults()
{
    QFETCH(QString, injection);
    QFETCH(bool, transferFails);
    {
        BoxAnswerer answerer;
        w->placeDevices(deviceRow(w, "40"));
    }
    QVERIFY(w->devicePlaced);
    // Open, the traffic dock shows every line as it comes.
    w->dockWidget_pmbusTrafficLog->show();
    w->dockWidget_pmbusTrafficLog->raise();
    QPlainTextEdit *traffic = w->dockWidget_pmbusTrafficLog->textEdit;
    traffic->clear();
    QVERIFY(sim.inject(injection.toStdString()));
    QVERIFY(sim.clearLog());
    const PMBusDeviceHandle h = w->placedDeviceHandle;
    {
        StderrCapture capture;
        const float untouched = -12345.5f;
        uint16_t diag = 0xBEEF;
        float iin = untouched, vout = untouched, vin = untouched, pin = untouched, temp = untouched;
        PMBusGetQP7140_BLOCK_READ(nullptr, nullptr, h, &diag, &iin, &vout, &vin, &pin, &temp);
        for (float v : {iin, vout, vin, pin, temp})
            QCOMPARE(v, untouched);
        QCOMPARE(diag, uint16_t(0xBEEF));
        QVERIFY(reportsFailure(capture.text()));
    }
    // The traffic log shows the request; a transfer that failed shows no bytes as read.
    // Lines come through the traffic pipe's reader thread: wait for the request and its data line.
    QStringList lines;
    int request = -1;
    auto blockReadTraced = [&] {
        lines = traffic->toPlainText().split('\n', Qt::SkipEmptyParts);
        request = lines.lastIndexOf(QRegularExpression(".*\\{DA:.*BLOCK_READ\\}.*"));
        return request >= 0 && request + 1 < lines.size();
    };
    QTRY_VERIFY_WITH_TIMEOUT(blockReadTraced(), 5000);
    QVERIFY2(lines.at(request + 1).contains("[R] <40:R> BR"), qPrintable(lines.at(request + 1)));
    if (transferFails)
        QVERIFY2(!lines.at(request + 1).contains(QRegularExpression("\\{[0-9A-F]{2}")), qPrintable(lines.at(request + 1)));
    // Whatever the fault did to the connection, the next reads fail cleanly or succeed; none
    // hands back bytes that were not a whole answer.
    PMBusGetREAD_EIN(nullptr, h);
    PMBusGetMFR_MODEL(nullptr, nullptr, h);
    QCOMPARE(writesIn(sim.transactions()), QStringList());
    w->unplaceDevice();
    checkEverythingFreed();
    checkRecovered();
}

void TestFaults::serverGoneAtStart()
{
    destroyWindow(w);
    QVERIFY(sim.stop());
    QStringList boxes;
    w = buildWindow(&boxes);
    QCOMPARE(boxes, QStringList{"PMBus host adapter(s) and/or slave device(s) not detected."});
    QCOMPARE(listedAddresses(w), QStringList());
    QCOMPARE(openSlots(), 0);
    QCOMPARE(openVirtualPorts(), 0);

    QVERIFY(restartSimulator());
    baselineSockets = openSockets();
    checkRecovered();
}

void TestFaults::serverGoneAfterPlacing()
{
    {
        BoxAnswerer answerer;
        w->placeDevices(deviceRow(w, "40"));
    }
    QVERIFY(w->devicePlaced);
    QVERIFY(sim.stop());

    // What the page's reads get from a server that is gone: a failure, reported, no data.
    {
        StderrCapture capture;
        int ws = 0, rs = 0;
        const char *model = PMBusGetMFR_MODEL(&ws, &rs, w->placedDeviceHandle);
        QCOMPARE(QString(model), QString());
        QVERIFY(ws != 0 || rs != 0);
        uint16_t diag = 0xBEEF;
        float iin = -1, vout = -1, vin = -1, pin = -1, temp = -1;
        PMBusGetQP7140_BLOCK_READ(nullptr, nullptr, w->placedDeviceHandle, &diag, &iin, &vout, &vin, &pin, &temp);
        QCOMPARE(diag, uint16_t(0xBEEF));
        QCOMPARE(vin, -1.0f);
        QVERIFY(reportsFailure(capture.text()));
    }
    w->unplaceDevice();
    checkEverythingFreed();

    // Placing from the old scan with the server still gone is refused, and nothing stays open.
    {
        StderrCapture capture;
        BoxAnswerer answerer;
        w->placeDevices(deviceRow(w, "41"));
        QCOMPARE(answerer.texts, QStringList{"Unable to open the device."});
    }
    QVERIFY(!w->devicePlaced);
    checkEverythingFreed();

    QVERIFY(restartSimulator());
    checkRecovered();
}

// Places the chip at that address and starts reading, as the tool bar does; returns once the
// page shows the simulator's input voltage (12 V by default).
void TestFaults::startReading(const QString &address)
{
    {
        BoxAnswerer answerer;
        w->placeDevices(deviceRow(w, address));
    }
    QVERIFY(w->devicePlaced);
    QVERIFY(w->actionApplyConfig->isEnabled());
    w->actionApplyConfig->trigger();
    QVERIFY(w->actionStop->isEnabled());
    auto vin = w->devicePage->findChild<QLabel *>(QStringLiteral("label_vin"));
    QVERIFY(vin);
    const QRegularExpression twelveVolts("^VIN: 1[12]\\.[0-9]{3}V$");
    QTRY_VERIFY2_WITH_TIMEOUT(vin->text().contains(twelveVolts), qPrintable(vin->text()), 5000);
}

QStringList TestFaults::eventLog() const
{
    const QString text = w->textBrowser_log->toPlainText();
    return text.isEmpty() ? QStringList() : text.split('\n');
}

// The home page's telemetry read-outs.
QStringList TestFaults::readouts() const
{
    QStringList out;
    for (const char *name : {"label_vin", "label_iin", "label_pin", "label_temperature", "label_vout"})
        if (auto label = w->devicePage->findChild<QLabel *>(QLatin1String(name)))
            out << label->text();
    return out;
}

void TestFaults::readingSurvivesFaults_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("injection");  // empty: the server goes away
    QTest::newRow("QP7140 NACK storm") << "40" << "nack_cmd addr=0x40 count=-1";
    QTest::newRow("QP7310 NACK storm") << "44" << "nack_cmd addr=0x44 count=-1";
    QTest::newRow("QP7410 NACK storm") << "46" << "nack_cmd addr=0x46 count=-1";
    QTest::newRow("QP7240 reads refused") << "42" << "status addr=0x42 value=0x400 count=-1";
    QTest::newRow("QP7420 reads refused") << "47" << "status addr=0x47 value=0x400 count=-1";
    QTest::newRow("QP7140I server gone") << "41" << "";
    QTest::newRow("QP7320 server gone") << "45" << "";
}

// A page that is reading when the chip stops answering, or the server goes away, keeps its
// last good read-outs, says what failed, writes nothing, and stores no row for the reads that
// failed; once the fault is gone it reads on (or, with the server back, places again).
void TestFaults::readingSurvivesFaults()
{
    QFETCH(QString, address);
    QFETCH(QString, injection);
    startReading(address);
    if (QTest::currentTestFailed())
        return;
    QTest::qWait(700);

    std::string errors;
    QStringList before, during;
    const int logged = eventLog().size();
    {
        StderrCapture capture;
        BoxAnswerer answerer;
        before = readouts();
        if (injection.isEmpty())
            QVERIFY(sim.stop());
        else
            QVERIFY(sim.inject(injection.toStdString()));
        QTest::qWait(1600);  // several read ticks and a plot tick
        during = readouts();
        errors = capture.text();
    }
    // The read-outs no longer show the last good values as if they were current: each keeps
    // its caption alone.
    QCOMPARE(during.size(), before.size());
    for (const QString &text : during)
        QVERIFY2(!text.contains(QRegularExpression("[0-9]")), qPrintable(during.join(" | ")));
    // The event log says so once, however many ticks failed.
    QCOMPARE(eventLog().mid(logged).filter(QRegularExpression("^! Telemetry read failed \\(")).size(), 1);
    QVERIFY(w->actionStop->isEnabled());

    if (injection.isEmpty()) {
        w->actionStop->trigger();
    } else {
        QCOMPARE(writesIn(sim.transactions()), QStringList());
        // Reading goes on by itself once the chip answers again, and shows what it reads now.
        const int chip = address.toInt(nullptr, 16);
        QVERIFY(sim.setOperatingPoint(chip, "vin=13"));
        QVERIFY(sim.clearInjections());
        auto vin = w->devicePage->findChild<QLabel *>(QStringLiteral("label_vin"));
        QTRY_VERIFY2_WITH_TIMEOUT(vin->text().contains(QRegularExpression("^VIN: 1[23]\\.[0-9]{3}V$"))
                                      && std::abs(vin->text().mid(5).chopped(1).toDouble() - 13.0) < 0.15,
                                  qPrintable(vin->text()), 5000);
        QVERIFY(sim.setOperatingPoint(chip, "vin=12"));
        QCOMPARE(eventLog().mid(logged).count(">> Telemetry read succeeds again."), 1);
        w->actionStop->trigger();
        QCOMPARE(writesIn(sim.transactions()), QStringList());
    }
    QVERIFY(!w->actionStop->isEnabled());
    const QString log = w->dockWidget_telemetryDataLog->textEdit->toPlainText();
    QVERIFY2(log.contains(QRegularExpression("^-?[0-9]+\\.[0-9]+,", QRegularExpression::MultilineOption)),
             qPrintable(log.left(400)));
    QVERIFY2(!log.contains(QRegularExpression("nan|inf", QRegularExpression::CaseInsensitiveOption)),
             qPrintable(log.left(400)));

    w->unplaceDevice();
    checkEverythingFreed();
    if (injection.isEmpty())
        QVERIFY(restartSimulator());
    checkRecovered();
}

namespace {
// The read paths of a placed page, each driven as the user drives it.
enum ReadPath { TelemetryTick, PlotLimits, RegisterTelemetry, RegisterStatus, Identification, InputEnergy };
}  // namespace

void TestFaults::readFailuresAreToldOnce_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("path");
    QTest::addColumn<int>("command");     // the read made to fail, for ever, until the fault is gone
    QTest::addColumn<QString>("what");    // the path's name in the event log
    QTest::addColumn<QString>("readOut"); // a read-out it feeds: "label=caption" or "box/field"
    QTest::newRow("QP7140 telemetry tick") << "40" << int(TelemetryTick) << 0xDA << "Telemetry" << "label_vin=VIN: ";
    QTest::newRow("QP7310 telemetry tick") << "44" << int(TelemetryTick) << 0xDA << "Telemetry" << "label_iin=IIN: ";
    QTest::newRow("QP7410 telemetry tick") << "46" << int(TelemetryTick) << 0xEA << "Telemetry"
                                           << "label_vshunt=VSHUNT: ";
    QTest::newRow("QP7140 plot limits") << "40" << int(PlotLimits) << 0xD3 << "Plot limit" << "";
    QTest::newRow("QP7140I register-page telemetry")
        << "41" << int(RegisterTelemetry) << 0xDA << "Register page telemetry"
        << "groupBox_registerPage_immediateTelemetry/doubleSpinBox_VIN";
    QTest::newRow("QP7410 register-page telemetry")
        << "46" << int(RegisterTelemetry) << 0xDA << "Register page telemetry"
        << "groupBox_registerPage_immediateTelemetry/doubleSpinBox_VIN";
    QTest::newRow("QP7320 register-page status") << "45" << int(RegisterStatus) << 0x79 << "Register page status"
                                                 << "groupBox_registerPage_statusWord/spinBox_b0";
    QTest::newRow("QP7420 register-page black box")
        << "47" << int(RegisterStatus) << 0xE0 << "Register page status"
        << "groupBox_registerPage_immediateBlackBox/doubleSpinBox_VIN";
    QTest::newRow("QP7240 identification") << "42" << int(Identification) << 0x9A << "Identification"
                                           << "groupBox_registerPage_identificationInformation/"
                                              "lineEdit_manufacturerModel";
    QTest::newRow("QP7140I input energy") << "41" << int(InputEnergy) << 0x86 << "Input energy (READ_EIN)" << "";
}

// Whatever the read path, a run of failing reads is told in the event log once when it starts
// and once when reads come through again, never per tick or per click; meanwhile the read-outs
// it feeds look stale (caption alone, or greyed out) and are current again afterwards. None of
// these reads writes anything to the chip.
void TestFaults::readFailuresAreToldOnce()
{
    QFETCH(QString, address);
    QFETCH(int, path);
    QFETCH(int, command);
    QFETCH(QString, what);
    QFETCH(QString, readOut);
    const int chip = address.toInt(nullptr, 16);

    if (path == TelemetryTick || path == PlotLimits) {
        w->actionWarning_bars_On->setChecked(path == PlotLimits);
        startReading(address);
        if (QTest::currentTestFailed())
            return;
    } else {
        BoxAnswerer answerer;
        w->placeDevices(deviceRow(w, address));
    }
    QVERIFY(w->devicePlaced);
    BaseDeviceStackedWidget *page = w->devicePage;
    if (path == RegisterTelemetry || path == RegisterStatus || path == Identification)
        page->gotoRegisterPage();
    if (path == RegisterStatus)
        for (const char *box : {"groupBox_registerPage_statusWord", "groupBox_registerPage_immediateBlackBox"})
            page->findChild<QGroupBox *>(QLatin1String(box))->setChecked(true);
    if (path == Identification)
        page->findChild<QCheckBox *>(QStringLiteral("checkBox_manufacturerModel"))->setChecked(true);
    if (path == InputEnergy) {
        auto rate = w->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox_einEoutSampleRate"));
        QVERIFY(rate);
        rate->setValue(rate->minimum());
        page->findChild<QCheckBox *>(QStringLiteral("checkBox_ein"))->setChecked(true);
    }

    // One pass of the path: a few ticks of the timers, or a click.
    auto pass = [&] {
        switch (path) {
        case TelemetryTick:
        case PlotLimits:
            QTest::qWait(1300);
            break;
        case InputEnergy:
            QTest::qWait(1200);
            break;
        case RegisterTelemetry:
            QVERIFY(QMetaObject::invokeMethod(page, "registerPageUpdateTelemetry"));
            break;
        case RegisterStatus:
            QVERIFY(QMetaObject::invokeMethod(page, "registerPageUpdateStatus"));
            break;
        case Identification:
            page->findChild<QPushButton *>(QStringLiteral("pushButton_updateIdInformation"))->click();
            break;
        }
    };
    // The read-out of the row, stale or current.
    auto stale = [&]() -> bool {
        if (readOut.isEmpty())
            return false;
        if (readOut.contains('=')) {
            auto label = page->findChild<QLabel *>(readOut.section('=', 0, 0));
            return label && label->text() == readOut.section('=', 1);
        }
        auto box = page->findChild<QWidget *>(readOut.section('/', 0, 0));
        auto field = box ? box->findChild<QWidget *>(readOut.section('/', 1)) : nullptr;
        return field && !field->isEnabled();
    };

    pass();  // a good pass first
    QVERIFY(!stale());
    const QRegularExpression failedLine("^! " + QRegularExpression::escape(what) + " read failed \\(");
    const QString recoveredLine = ">> " + what + " read succeeds again.";
    const int logged = eventLog().size();
    QCOMPARE(eventLog().filter(failedLine).size(), 0);
    QVERIFY(sim.clearLog());
    QVERIFY(sim.inject(QStringLiteral("nack_cmd addr=0x%1 cmd=%2 count=-1").arg(address).arg(command).toStdString()));
    pass();
    pass();
    QStringList events = eventLog().mid(logged);
    QCOMPARE(events.filter(failedLine).size(), 1);
    QVERIFY2(events.filter(failedLine).at(0).contains(QRegularExpression("\\(.+\\)")), qPrintable(events.join(" | ")));
    QCOMPARE(events.count(recoveredLine), 0);
    if (!readOut.isEmpty())
        QVERIFY2(stale(), qPrintable(readOut));

    QVERIFY(sim.clearInjections());
    pass();
    pass();
    events = eventLog().mid(logged);
    QCOMPARE(events.filter(failedLine).size(), 1);
    QCOMPARE(events.count(recoveredLine), 1);
    QVERIFY2(events.indexOf(recoveredLine) > events.indexOf(events.filter(failedLine).at(0)),
             qPrintable(events.join(" | ")));
    QVERIFY(!stale());
    // Reading, failing or not, wrote nothing to the chip.
    QCOMPARE(writesIn(sim.transactions()), QStringList());

    if (w->actionStop->isEnabled())
        w->actionStop->trigger();
    Q_UNUSED(chip);
    w->unplaceDevice();
    checkEverythingFreed();
}

void TestFaults::lampsLookStaleWhileTheWordFails_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QStringList>("fedByWord"); // "lamp=caption", stale while the word fails
    QTest::addColumn<QStringList>("fedOtherwise"); // lamps of other registers, current throughout
    QTest::newRow("QP7140 hot-swap") << "40"
                                     << QStringList{"toolButton_ov=label_ov", "toolButton_uv=label_uv",
                                                    "toolButton_uv_2=label_uv_2", "toolButton_ot=label_ot",
                                                    "toolButton_pgd=label_pgd", "toolButton_lo=label_lo",
                                                    "toolButton_ff=label_ff", "toolButton_oc=label_oc",
                                                    "toolButton_op=label_op"}
                                     << QStringList{};
    QTest::newRow("QP7310 monitor") << "44"
                                    << QStringList{"toolButton_ov=label_ov", "toolButton_uv=label_uv",
                                                   "toolButton_aux_ov=label_vaux_ov",
                                                   "toolButton_aux_uv=label_vaux_uv", "toolButton_ot=label_ot",
                                                   "toolButton_oc=label_oc", "toolButton_op=label_op"}
                                    << QStringList{};
    // The second generation tells over-current and over-power from STATUS_INPUT and STATUS_IOUT.
    QTest::newRow("QP7410 second generation")
        << "46"
        << QStringList{"toolButton_ov=label_ov", "toolButton_uv=label_uv", "toolButton_uv_2=label_uv_2",
                       "toolButton_ot=label_ot", "toolButton_pgd=label_pgd", "toolButton_lo=label_lo",
                       "toolButton_ff=label_ff"}
        << QStringList{"toolButton_oc=label_oc", "toolButton_op=label_op"};
}

// While READ_DIAGNOSTIC_WORD fails, the lamps it feeds are painted grey, with no colour left,
// and greyed out with their captions, so a green or red lamp does not pass for the chip's
// present state; the next word that arrives paints them in their colours again. The lamps fed
// by other registers stay current throughout, and no read writes to the chip.
void TestFaults::lampsLookStaleWhileTheWordFails()
{
    QFETCH(QString, address);
    QFETCH(QStringList, fedByWord);
    QFETCH(QStringList, fedOtherwise);

    w->actionWarning_bars_On->setChecked(false);
    startReading(address);
    if (QTest::currentTestFailed())
        return;
    BaseDeviceStackedWidget *page = w->devicePage;
    auto widget = [page](const QString &pair, int side) {
        QWidget *found = page->findChild<QWidget *>(pair.section('=', side, side));
        if (!found)
            qWarning("no %s on the page", qPrintable(pair.section('=', side, side)));
        return found;
    };
    // A lamp is current when it and its caption are enabled and it is painted in the colour the
    // tick gave it (for a healthy chip: green).
    QHash<QString, QColor> colours;
    auto current = [&](const QString &pair) {
        QWidget *lamp = widget(pair, 0);
        QWidget *caption = widget(pair, 1);
        if (!lamp || !caption || !lamp->isEnabled() || !caption->isEnabled())
            return false;
        const QColor colour = lampPixels::sheetColour(lamp->styleSheet());
        return colour.isValid() && !lampPixels::isGrey(colour) && lampPixels::looksLike(lamp, colour)
               && (!colours.contains(pair) || colours.value(pair) == colour);
    };
    // Stale: greyed out with its caption, and painted grey, no lamp colour left to be seen.
    auto stale = [&](const QString &pair) {
        QWidget *lamp = widget(pair, 0);
        QWidget *caption = widget(pair, 1);
        return lamp && caption && !lamp->isEnabled() && !caption->isEnabled() && lampPixels::looksGrey(lamp);
    };
    const QStringList every = fedByWord + fedOtherwise;
    for (const QString &pair : every)
        QTRY_VERIFY2_WITH_TIMEOUT(current(pair), qPrintable(pair), 3000);
    for (const QString &pair : every)
        colours.insert(pair, lampPixels::sheetColour(widget(pair, 0)->styleSheet()));

    QVERIFY(sim.clearLog());
    QVERIFY(sim.inject(QStringLiteral("nack_cmd addr=0x%1 cmd=%2 count=-1").arg(address).arg(0xE1).toStdString()));
    for (const QString &pair : fedByWord)
        QTRY_VERIFY2_WITH_TIMEOUT(stale(pair), qPrintable(pair), 3000);
    // Two more ticks with the word failing change nothing.
    const int wordsAsked = askedFor(sim, address.toInt(nullptr, 16), 0xE1);
    QTRY_VERIFY_WITH_TIMEOUT(askedFor(sim, address.toInt(nullptr, 16), 0xE1) >= wordsAsked + 2, 5000);
    for (const QString &pair : fedByWord)
        QVERIFY2(stale(pair), qPrintable(pair));
    for (const QString &pair : fedOtherwise)
        QVERIFY2(current(pair), qPrintable(pair));

    // The word comes through again: every lamp shows its own colour again.
    QVERIFY(sim.clearInjections());
    for (const QString &pair : every)
        QTRY_VERIFY2_WITH_TIMEOUT(current(pair), qPrintable(pair), 3000);
    // Reading, failing or not, wrote nothing to the chip.
    QCOMPARE(writesIn(sim.transactions()), QStringList());

    w->actionStop->trigger();
    w->unplaceDevice();
    checkEverythingFreed();
}

void TestFaults::unreadLimitStaysEmptyAndDisabled_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("name");
    QTest::newRow("QP7140 input over-voltage warning")
        << "40" << "groupBox_inputOverVoltageWarning" << 0x57 << "VIN_OV_WARN_LIMIT";
    QTest::newRow("QP7310 over-temperature warning")
        << "44" << "groupBox_overTemperatureWarning" << 0x51 << "OT_WARN_LIMIT";
    QTest::newRow("QP7320 input over-power warning")
        << "45" << "groupBox_inputOverPowerWarning" << 0xD4 << "MFR_PIN_OP_WARN_LIMIT";
    QTest::newRow("QP7410 input over-voltage warning")
        << "46" << "groupBox_inputOverVoltageWarning" << 0x57 << "VIN_OV_WARN_LIMIT";
}

// A limit whose register cannot be read when the device is placed shows no value (the form's
// default is no limit of this chip) and stays disabled, so its slider cannot write that value;
// the event log says once that it could not be read. The first tick of the telemetry loop that
// reaches the chip reads it again: the box shows the chip's value and is enabled, and the event
// log says so once. Nothing is written to the chip.
void TestFaults::unreadLimitStaysEmptyAndDisabled()
{
    QFETCH(QString, address);
    QFETCH(QString, box);
    QFETCH(int, command);
    QFETCH(QString, name);

    QVERIFY(sim.inject(QStringLiteral("nack_cmd addr=0x%1 cmd=%2 count=-1").arg(address).arg(command).toStdString()));
    QVERIFY(sim.clearLog());
    const int logged = eventLog().size();
    {
        BoxAnswerer answerer;
        w->placeDevices(deviceRow(w, address));
    }
    QVERIFY(w->devicePlaced);
    auto limit = w->findChild<QGroupBox *>(box);
    QVERIFY(limit);
    auto value = limit->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox"));
    auto slider = limit->findChild<QSlider *>(QStringLiteral("horizontalSlider"));
    auto hex = limit->findChild<QSpinBox *>(QStringLiteral("hexSpinBox"));
    QVERIFY(value && slider && hex);
    QVERIFY(!limit->isEnabled());
    QVERIFY(!slider->isEnabled());
    // No value to be seen, although the page's set-up gave the fields their ranges and values:
    // the text a spin box shows is its line edit's.
    QVERIFY2(value->text().isEmpty(), qPrintable(value->text()));
    QVERIFY2(hex->text().isEmpty(), qPrintable(hex->text()));
    QCOMPARE(writesIn(sim.transactions()), QStringList());
    const QString failedLine = QStringLiteral("! Limit register read failed (%1); a box whose register was never "
                                              "read shows no value and is disabled until it succeeds again.")
                                   .arg(name);
    const QString recoveredLine = QStringLiteral(">> Limit register read succeeds again.");
    QCOMPARE(eventLog().mid(logged).count(failedLine), 1);

    // Reading while the register still does not answer: the box stays empty, nothing more is told.
    const int chip = address.toInt(nullptr, 16);
    const int askedBefore = askedFor(sim, chip, command);
    w->actionApplyConfig->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(askedFor(sim, chip, command) >= askedBefore + 2, 5000);  // two ticks
    QVERIFY(!limit->isEnabled());
    QCOMPARE(eventLog().mid(logged).count(failedLine), 1);
    QCOMPARE(eventLog().mid(logged).count(recoveredLine), 0);

    // The register answers again: a plain tick of the telemetry loop reads it.
    QVERIFY(sim.clearInjections());
    QTRY_VERIFY_WITH_TIMEOUT(limit->isEnabled(), 5000);
    QVERIFY(slider->isEnabled());
    QVERIFY2(!value->text().isEmpty(), qPrintable(value->text()));
    QVERIFY2(!hex->text().isEmpty(), qPrintable(hex->text()));
    QTRY_COMPARE_WITH_TIMEOUT(eventLog().mid(logged).count(recoveredLine), 1, 3000);
    w->actionStop->trigger();
    QCOMPARE(eventLog().mid(logged).count(failedLine), 1);
    QCOMPARE(eventLog().mid(logged).count(recoveredLine), 1);
    // Reading, failing or not, wrote nothing to the chip.
    QCOMPARE(writesIn(sim.transactions()), QStringList());
    w->unplaceDevice();
    checkEverythingFreed();
}

// Place and unplace every model in turn, 50 times, under the sanitizers (once each while
// reading): nothing leaks, every placement builds that chip's page without a box, and
// nothing is written to a device.
void TestFaults::placeAndUnplaceRepeatedly()
{
    QVERIFY(sim.clearLog());
    for (int i = 0; i < 50; ++i) {
        const QString address = AllAddresses.at(i % AllAddresses.size());
        {
            BoxAnswerer answerer;
            w->placeDevices(deviceRow(w, address));
            QVERIFY2(answerer.texts.isEmpty(), qPrintable(answerer.texts.join(" | ")));
        }
        const QString problem = placedPageProblem(w, Models[i % 8], address);
        QVERIFY2(problem.isEmpty(), qPrintable(QString("round %1: %2").arg(i).arg(problem)));
        QCOMPARE(openSlots(), 1);
        QCOMPARE(openSockets(), 1);
        // In the second round of models the user unplaces while the page is still reading.
        if (i >= 8 && i < 16) {
            w->actionApplyConfig->trigger();
            QVERIFY(w->actionStop->isEnabled());
            QTest::qWait(550);
        }
        w->unplaceDevice();
        QCOMPARE(openSlots(), 0);
        QCOMPARE(openVirtualPorts(), 0);
    }
    QVERIFY(!w->actionStop->isEnabled());
    QCOMPARE(openSockets(), baselineSockets);
    QCOMPARE(writesIn(sim.transactions()), QStringList());
}

QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
