// The user's own actions on a chip page whose adapter has fallen silent, on real chip pages of both
// generations: placing the device, a register-page button, a state file being loaded, a write from
// the dock, the coefficient calculator's samples cost a silent adapter one transfer, however many
// registers they read and write, and the adapter is named for each of them. Once the adapter
// answers again after an outage the page reads the chip's settings again. A state file meets a
// lost adapter with a try and, failing that, with a plain refusal.
#include "CoefficientCalculator.h"
#include "Dialog_coefficient.h"
#include "ModalAnswerer.h"
#include "OutageBench.h"
#include "QP7310StackedWidget.h"
#include "ScriptedD2xx.h"
#include "StderrCapture.h"
#include "WidgetPinDemoPage.h"
#include "groupBoxBBTelemetry.h"
#include "groupBoxOutputControl.h"
#include "groupBoxRegisterLimit.h"
#include "groupBoxTelemetry.h"
#include "hvn_1st_gen_common.h"
#include "hvn_1st_gen_hotSwap.h"
#include "hvn_2nd_gen_common.h"
#include "sim_launcher.h"
#include "telemetryDataLog.h"

#include <PMBusLib.h>

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include <algorithm>
#include <string>

using pagetest::greyedText;
using pagetest::onPage;

class TestSilentAdapterActions : public QObject, private pagetest::OutageBench
{
    Q_OBJECT

private slots:
    void initTestCase() { startBench(); }
    void cleanupTestCase() { stopBench(); }
    void init() { resetBench(); }
    void cleanup() { closeOutageBench(); }

    void silentAdapterCostsAPlacementOneTransfer_data();
    void silentAdapterCostsAPlacementOneTransfer();
    void silentAdapterCostsAnActionOneCall_data();
    void silentAdapterCostsAnActionOneCall();
    void silentAdapterCostsAWriteOneCall_data();
    void silentAdapterCostsAWriteOneCall();
    void settingsAreReadAgainWhenTheAdapterAnswersAgain_data();
    void settingsAreReadAgainWhenTheAdapterAnswersAgain();
    void silentAdapterIsNamedForEachAction_data();
    void silentAdapterIsNamedForEachAction();
    void actionOfManyTransfersCostsOneCall_data();
    void actionOfManyTransfersCostsOneCall();
    void stateFileOnALostAdapter_data();
    void stateFileOnALostAdapter();
};

// Placing a device reads dozens of its settings: on an adapter that has fallen silent the first
// read that goes unanswered is the last one sent, and the event log names the adapter once for
// the placement; the page's first tick does not tell it again.
void TestSilentAdapterActions::silentAdapterCostsAPlacementOneTransfer_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("model");
    QTest::newRow("Aardvark, hot-swap page") << int(PMBusHostAdapter_AARDVARK) << "QP7140";
    QTest::newRow("Aardvark, monitor page") << int(PMBusHostAdapter_AARDVARK) << "QP7310";
    QTest::newRow("Aardvark, second generation") << int(PMBusHostAdapter_AARDVARK) << "QP7410";
    QTest::newRow("FT2232, hot-swap page") << int(PMBusHostAdapter_FT2232) << "QP7140";
    QTest::newRow("FT2232, second generation") << int(PMBusHostAdapter_FT2232) << "QP7410";
}

void TestSilentAdapterActions::silentAdapterCostsAPlacementOneTransfer()
{
    QFETCH(int, kind);
    QFETCH(QString, model);
    const bool ft2232 = kind == PMBusHostAdapter_FT2232;
    const int address = addressOf(model);
    if (ft2232) {
        d2xx.reset(new scripted_d2xx::SlotBench);
        scripted_d2xx::state().answer_all = true;
    }
    StderrCapture err;
    QVERIFY(useSlot(PMBusOpenQP7140(nullptr, traceFd, PMBusHostAdapterKind(kind), 0, 400000, uint8_t(address)), model,
                    true, address));
    w->textBrowser_log->clear();
    const auto sent = [&] {
        if (ft2232)
            return scripted_d2xx::transactionsTo(uint8_t(address));
        const std::string reply = aardvark("SILENT");
        return reply.compare(0, 3, "OK ") == 0 ? std::stoi(reply.substr(3)) : -1;
    };
    if (ft2232)
        scripted_d2xx::state().never_answers = true;
    else
        QCOMPARE(aardvark("SILENT on"), std::string("OK"));
    const int before = ft2232 ? sent() : 0;

    page = construct();
    QVERIFY(page);
    stopTimers();
    QCOMPARE(sent() - before, 1);
    const QString lost = QStringLiteral("! The host adapter %1-0 does not answer: the connection to it is lost.")
                             .arg(ft2232 ? "FT2232" : "Aardvark");
    QCOMPARE(count(eventLog(), lost), 1);

    onPage(page, [](auto *p) { p->scrollArea->setVisible(true); });
    QVERIFY(tick("runDLL"));
    err.text();
    QCOMPARE(sent() - before, 2);
    QCOMPARE(count(eventLog(), lost), 1);
}

// A register-page button or a state file being loaded reads and writes several registers: on a
// silent Aardvark the first call that goes unanswered is the last one made, and the event log
// names the adapter once for the action.
void TestSilentAdapterActions::silentAdapterCostsAnActionOneCall_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("slot");
    QTest::newRow("QP7140 CLEAR_FAULTS") << "QP7140" << "registerPageCLEAR_FAULTS";
    QTest::newRow("QP7140 CLEAR_PIN_PEAK") << "QP7140" << "registerPageCLEAR_PIN_PEAK";
    QTest::newRow("QP7410 CLEAR_FAULTS") << "QP7410" << "registerPageCLEAR_FAULTS";
    QTest::newRow("QP7410 RESTORE_USER_ALL") << "QP7410" << "registerPageRESTORE_USER_ALL";
    QTest::newRow("QP7140 home page Clear Peak") << "QP7140" << "clearPinPeak";
    QTest::newRow("QP7410 home page Clear Peak") << "QP7410" << "clearPinPeak";
    QTest::newRow("QP7410 state file") << "QP7410" << "loadStateFile";
    QTest::newRow("QP7140 update status") << "QP7140" << "registerPageUpdateStatus";
    QTest::newRow("QP7140 update telemetry") << "QP7140" << "registerPageUpdateTelemetry";
    QTest::newRow("QP7310 update status") << "QP7310" << "registerPageUpdateStatus";
    QTest::newRow("QP7310 update identification") << "QP7310" << "registerPageUpdateIdInformation";
    QTest::newRow("QP7410 update telemetry") << "QP7410" << "registerPageUpdateTelemetry";
    QTest::newRow("QP7410 update status") << "QP7410" << "registerPageUpdateStatus";
}

void TestSilentAdapterActions::silentAdapterCostsAnActionOneCall()
{
    QFETCH(QString, model);
    QFETCH(QString, slot);
    QVERIFY(place(PMBusHostAdapter_AARDVARK, 0, model));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString chosen;
    if (slot == QLatin1String("loadStateFile")) {
        // Three masks and the sample count the chip does not hold: each would be written.
        chosen = dir.filePath(QStringLiteral("state.xml"));
        QFile file(chosen);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
        file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QP7410_GUI version=\"1.0\">\n"
                   "    <comboBox_maskCommunicationFault>1</comboBox_maskCommunicationFault>\n"
                   "    <comboBox_maskInputOverVoltageWarn>1</comboBox_maskInputOverVoltageWarn>\n"
                   "    <comboBox_maskOverTemperatureWarn>1</comboBox_maskOverTemperatureWarn>\n"
                   "    <comboBox_numOfSamples_deviceConfig>3</comboBox_numOfSamples_deviceConfig>\n"
                   "</QP7410_GUI>\n");
    }
    ModalAnswerer answerer;
    answerer.answerFileDialogs(chosen);
    StderrCapture err;
    QCOMPARE(aardvark("SILENT on"), std::string("OK"));
    QVERIFY(tick(slot));
    err.text();
    QCOMPARE(aardvark("SILENT"), std::string("OK 1"));
    QCOMPARE(count(eventLog(), QStringLiteral("! The host adapter Aardvark-0 does not answer: the connection to it is lost.")),
             1);
}

// A write from the dock, and the samples the coefficient calculator takes, on a silent
// Aardvark: the write is the only call made (no read-back waits out the time-out again), the
// controls it moved go back greyed as unread, and the event log names the adapter once. A chip
// that refuses a write is no silent adapter: what it holds is read back and shown as read, and
// no adapter is named.
void TestSilentAdapterActions::silentAdapterCostsAWriteOneCall_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("control");  // in the dock; "calculator": the wizard's first sample button
    QTest::addColumn<int>("command");      // the register the control writes
    QTest::addColumn<bool>("silent");      // else the chip refuses the write's data
    QTest::newRow("QP7140 dock limit") << "QP7140" << "groupBox_inputOverVoltageWarning" << 0x57 << true;
    QTest::newRow("QP7310 dock limit") << "QP7310" << "groupBox_inputOverVoltageWarning" << 0x57 << true;
    QTest::newRow("QP7410 dock limit") << "QP7410" << "groupBox_inputOverVoltageWarning" << 0x57 << true;
    QTest::newRow("QP7410 dock sample count") << "QP7410" << "comboBox_numOfSamples_deviceConfig" << 0xDB << true;
    QTest::newRow("QP7410 dock write protection") << "QP7410" << "comboBox_writeProtect_RegEFh" << 0xEF << true;
    QTest::newRow("QP7140 calculator samples") << "QP7140" << "calculator" << 0x88 << true;
    QTest::newRow("QP7310 calculator samples") << "QP7310" << "calculator" << 0x88 << true;
    QTest::newRow("QP7140 dock limit, refused by the chip")
        << "QP7140" << "groupBox_inputOverVoltageWarning" << 0x57 << false;
    QTest::newRow("QP7410 dock sample count, refused by the chip")
        << "QP7410" << "comboBox_numOfSamples_deviceConfig" << 0xDB << false;
}

void TestSilentAdapterActions::silentAdapterCostsAWriteOneCall()
{
    QFETCH(QString, model);
    QFETCH(QString, control);
    QFETCH(int, command);
    QFETCH(bool, silent);
    const int address = addressOf(model);
    QVERIFY(place(PMBusHostAdapter_AARDVARK, 0, model));
    QWidget *dock = nullptr;
    CoefficientCalculator *calculator = nullptr;
    onPage(page, [&](auto *p) { dock = p->deviceConfigDock; });
    if (auto *first = dynamic_cast<hvn_1st_gen_common *>(page))
        calculator = first->coefficientEditor ? first->coefficientEditor->calculator : nullptr;
    const bool sampling = control == QLatin1String("calculator");
    QWidget *widget = sampling ? nullptr : dock->findChild<QWidget *>(control);
    if (sampling) {
        QVERIFY(calculator);
        calculator->setCommand(quint8(command));  // READ_VIN
        calculator->spinBox_numSamples->setValue(8);
    } else {
        QVERIFY(widget);
    }
    // The change the user makes: one step of the limit's slider, the next choice of a combo.
    const auto change = [&] {
        if (sampling) {
            calculator->pushButton_collectSamples1->click();
        } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            combo->setCurrentIndex((combo->currentIndex() + 1) % combo->count());
        } else {
            auto *slider = widget->findChild<QSlider *>(QStringLiteral("horizontalSlider"));
            QVERIFY(slider);
            slider->setValue(slider->value() < slider->maximum() ? slider->value() + 1 : slider->value() - 1);
        }
    };
    const auto greyed = [](QWidget *control) {
        QList<QWidget *> parts = control->findChildren<QWidget *>();
        parts.prepend(control);
        for (QWidget *part : parts) {
            const QPalette palette = part->palette();
            if (part->isEnabled() && palette.color(QPalette::Active, QPalette::Text) ==
                                         palette.color(QPalette::Disabled, QPalette::Text))
                return true;
        }
        return false;
    };
    QCoreApplication::processEvents();
    const int codeBefore = sampling ? calculator->hexSpinBox_avgSampleCode1->value() : 0;
    w->textBrowser_log->clear();
    const QString lost = QStringLiteral("! The host adapter Aardvark-0 does not answer: the connection to it is lost.");
    StderrCapture err;
    if (silent) {
        QCOMPARE(aardvark("SILENT on"), std::string("OK"));
    } else {
        QVERIFY(aardvark("LOG clear").compare(0, 2, "OK") == 0);
        const QString refusal =
            QStringLiteral("INJECT nack_data addr=%1 cmd=0x%2 count=-1").arg(address).arg(command, 0, 16);
        QVERIFY(aardvark(refusal.toLatin1().constData()).compare(0, 2, "OK") == 0);
    }
    {
        ModalAnswerer boxes;
        change();
        // The read-back of a refused limit comes in a turn of its own.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    err.text();
    if (!silent)
        QVERIFY(aardvark("CLEAR").compare(0, 2, "OK") == 0);
    if (silent) {
        QCOMPARE(aardvark("SILENT"), std::string("OK 1"));
        QCOMPARE(count(eventLog(), lost), 1);
        if (sampling)
            QCOMPARE(calculator->hexSpinBox_avgSampleCode1->value(), codeBefore);
        else
            QVERIFY(greyed(widget));
        return;
    }
    // The refused write, then a read of the same register that shows what the chip holds.
    std::vector<std::string> lines;
    QVERIFY(hvnsim::aardvarkControl("LOG", &lines).compare(0, 2, "OK") == 0);
    bool refused = false, readBack = false;
    for (const std::string &line : lines) {
        hvnsim::Transaction t;
        if (!hvnsim::parseTransaction(line, &t) || t.address != address || t.written.empty() ||
            t.written[0] != command)
            continue;
        refused = refused || (!t.read && t.status != 0);
        readBack = readBack || (refused && t.read && t.status == 0);
    }
    QVERIFY(refused);
    QVERIFY(readBack);
    QCOMPARE(count(eventLog(), QStringLiteral("! The host adapter")), 0);
    QVERIFY(!greyed(widget));
}

// A chip restarted while its adapter did not answer holds its defaults again. Once the
// connection is back, the dock shows what the chip holds, read without writing anything: a
// limit's code on the first generation's pages, the non-volatile write protection on the second.
void TestSilentAdapterActions::settingsAreReadAgainWhenTheAdapterAnswersAgain_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("command");
    QTest::newRow("hot-swap page, VIN_OV_WARN_LIMIT") << "QP7140" << 0x57;
    QTest::newRow("monitor page, VIN_OV_WARN_LIMIT") << "QP7310" << 0x57;
    QTest::newRow("second generation, MFR_NON_VOLATILE_WRITE_PROTECT") << "QP7410" << 0xEF;
}

void TestSilentAdapterActions::settingsAreReadAgainWhenTheAdapterAnswersAgain()
{
    QFETCH(QString, model);
    QFETCH(int, command);
    const int address = addressOf(model);
    const std::string chipRegister = std::to_string(address) + " " + std::to_string(command);
    const auto held = [&] {
        const std::string reply = sim.command("GET " + chipRegister);
        return reply.compare(0, 3, "OK ") == 0 ? std::stoi(reply.substr(3), nullptr, 0) : -1;
    };
    const int poweredUp = held();
    QVERIFY(poweredUp >= 0);
    const int set = command == 0xEF ? 1 : (poweredUp >= 0x20 ? poweredUp - 0x20 : poweredUp + 0x20);
    QVERIFY(sim.ok("SET " + chipRegister + " " + std::to_string(set)));
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort, model));
    const auto shown = [&] {
        int value = -1;
        if (auto *first = dynamic_cast<hvn_1st_gen_common *>(page))
            value = first->deviceConfigDock->groupBox_inputOverVoltageWarning->hexSpinBox->value();
        else if (auto *second = dynamic_cast<hvn_2nd_gen_common *>(page))
            value = second->deviceConfigDock->comboBox_writeProtect_RegEFh->currentIndex();
        return value;
    };
    QCOMPARE(shown(), set);

    StderrCapture err;
    QVERIFY(sim.inject("close addr=" + std::to_string(address) + " count=1 value=0"));
    QVERIFY(tick("runDLL"));
    QVERIFY(sim.ok("RESET"));
    QVERIFY(QMetaObject::invokeMethod(page, "stopReadBoard", Qt::DirectConnection));
    w->actionApplyConfig->trigger();
    stopTimers();
    QVERIFY(sim.clearLog());
    QVERIFY(tick("runDLL"));
    err.text();
    QCOMPARE(count(eventLog(), QStringLiteral(">> The host adapter virtual-%1 answers again.").arg(simPort)), 1);
    QCOMPARE(shown(), poweredUp);
    QCOMPARE(held(), poweredUp);
    const std::vector<hvnsim::Transaction> log = sim.transactions();
    QVERIFY(!log.empty());
    for (const hvnsim::Transaction &t : log)
        QVERIFY2(t.read || t.written.empty() || t.written.front() == 0x03,
                 qPrintable(QStringLiteral("wrote command 0x%1").arg(t.written.empty() ? 0 : t.written.front(), 2, 16, QLatin1Char('0'))));
}

// Each action of the user in one outage waits for the silent adapter once and hears of it; the
// timer's ticks in between are told once for the whole outage.
void TestSilentAdapterActions::silentAdapterIsNamedForEachAction_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("action");
    QTest::newRow("QP7140 update telemetry") << "QP7140" << "registerPageUpdateTelemetry";
    QTest::newRow("QP7140 home page Clear Peak") << "QP7140" << "clearPinPeak";
    QTest::newRow("QP7310 update status") << "QP7310" << "registerPageUpdateStatus";
    QTest::newRow("QP7410 update telemetry") << "QP7410" << "registerPageUpdateTelemetry";
    QTest::newRow("QP7410 register page Clear Peak") << "QP7410" << "registerPageCLEAR_PIN_PEAK";
    QTest::newRow("QP7410 dock sample count") << "QP7410" << "dock:comboBox_numOfSamples_deviceConfig";
}

void TestSilentAdapterActions::silentAdapterIsNamedForEachAction()
{
    QFETCH(QString, model);
    QFETCH(QString, action);
    QVERIFY(place(PMBusHostAdapter_AARDVARK, 0, model));
    const QString lost = QStringLiteral("! The host adapter Aardvark-0 does not answer: the connection to it is lost.");
    StderrCapture err;
    ModalAnswerer boxes;
    QCOMPARE(aardvark("SILENT on"), std::string("OK"));
    for (int i = 1; i <= 2; ++i) {
        QVERIFY(act(action));
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
        QCOMPARE(aardvark("SILENT"), "OK " + std::to_string(i));
        QCOMPARE(count(eventLog(), lost), i);
    }
    for (int i = 1; i <= 2; ++i) {
        QVERIFY(tick("runDLL"));
        QCoreApplication::processEvents();
    }
    QCOMPARE(aardvark("SILENT"), std::string("OK 4"));
    QCOMPARE(count(eventLog(), lost), 2);

    QCOMPARE(aardvark("SILENT off"), std::string("OK"));
    QVERIFY(tick("runDLL"));
    err.text();
    QCOMPARE(count(eventLog(), QStringLiteral(">> The host adapter Aardvark-0 answers again.")), 1);
}

// An action that reads a register before it writes one, writes several, or reads several:
// once the adapter went silent on the first transfer, the others are not sent, and it is named
// once.
void TestSilentAdapterActions::actionOfManyTransfersCostsOneCall_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("refused");  // the writes the event log names as failed
    QTest::newRow("QP7410 current-limit range: a read, then the write")
        << "QP7410" << "dock:comboBox_currentLimitRange_RegD9hDeviceSetup" << QStringList{"QP7410_DEVICE_SETUP"};
    QTest::newRow("QP7310 fault mask: a read, then the write")
        << "QP7310" << "dock:comboBox_maskInputOverVoltageWarn" << QStringList{"ALERT_MASK"};
    QTest::newRow("QP7410 two settings in one turn")
        << "QP7410" << "dock:comboBox_numOfSamples_deviceConfig+comboBox_writeProtect_RegEFh"
        << QStringList{"QP7410_SAMPLES_FOR_AVG", "MFR_NON_VOLATILE_WRITE_PROTECT"};
    QTest::newRow("QP7140 two settings in one turn")
        << "QP7140" << "dock:comboBox_numOfSamples+comboBox_maskInputOverVoltageWarn"
        << QStringList{"SAMPLES_FOR_AVG", "ALERT_MASK"};
    // A design value that scales the limits: the dock reads every limit register again.
    QTest::newRow("QP7140 sense resistor: the limits read again") << "QP7140" << "design:doubleSpinBox_actualRs"
                                                                  << QStringList();
    QTest::newRow("QP7310 sense resistor: the limits read again") << "QP7310" << "design:doubleSpinBox_actualRs"
                                                                  << QStringList();
    QTest::newRow("QP7310 auxiliary maximum: the limits read again")
        << "QP7310" << "design:doubleSpinBox_maxAuxVoltage" << QStringList();
}

void TestSilentAdapterActions::actionOfManyTransfersCostsOneCall()
{
    QFETCH(QString, model);
    QFETCH(QString, action);
    QFETCH(QStringList, refused);
    QVERIFY(place(PMBusHostAdapter_AARDVARK, 0, model));
    StderrCapture err;
    ModalAnswerer boxes;
    QCOMPARE(aardvark("SILENT on"), std::string("OK"));
    QVERIFY(act(action));
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
    err.text();
    QCOMPARE(aardvark("SILENT"), std::string("OK 1"));
    const QStringList told = eventLog();
    QCOMPARE(count(told, QStringLiteral("! The host adapter Aardvark-0 does not answer")), 1);
    for (const QString &name : refused)
        QVERIFY2(count(told, QStringLiteral("! PMBus%1 ").arg(name)) == 1, qPrintable(told.join('\n')));
}

// Opening a state file while the adapter is marked lost: the adapter is tried again first.
// One that answers again gets the file; one that still does not gets nothing of it, and the
// event log says so plainly, with what the adapter did, and no write named as failed.
void TestSilentAdapterActions::stateFileOnALostAdapter_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("answersAgain");
    QTest::addColumn<QString>("failure");  // a virtual server that answers closes every connection
    const QString silent = QStringLiteral("does not answer");
    const int virtualAdapter = PMBusHostAdapter_VIRTUAL, aardvark = PMBusHostAdapter_AARDVARK;
    QTest::newRow("QP7410, virtual adapter, server down") << "QP7410" << virtualAdapter << false << silent;
    QTest::newRow("QP7140, virtual adapter, server down") << "QP7140" << virtualAdapter << false << silent;
    QTest::newRow("QP7410, Aardvark still silent") << "QP7410" << aardvark << false << silent;
    QTest::newRow("QP7410, virtual adapter, server back") << "QP7410" << virtualAdapter << true << silent;
    QTest::newRow("QP7140, Aardvark answers again") << "QP7140" << aardvark << true << silent;
    QTest::newRow("QP7140, virtual adapter, server closes every connection")
        << "QP7140" << virtualAdapter << false << QStringLiteral("lost its connection, which its server closed");
}

void TestSilentAdapterActions::stateFileOnALostAdapter()
{
    QFETCH(QString, model);
    QFETCH(int, kind);
    QFETCH(bool, answersAgain);
    QFETCH(QString, failure);
    const bool serverDown = kind == PMBusHostAdapter_VIRTUAL && !answersAgain && failure.startsWith("does not");
    const bool virtualAdapter = kind == PMBusHostAdapter_VIRTUAL;
    const int address = addressOf(model);
    QVERIFY(place(PMBusHostAdapterKind(kind), virtualAdapter ? simPort : 0, model));
    QComboBox *samples = nullptr;
    onPage(page, [&](auto *p) {
        samples = p->deviceConfigDock->template findChild<QComboBox *>(
            model == QLatin1String("QP7410") ? QStringLiteral("comboBox_numOfSamples_deviceConfig")
                                             : QStringLiteral("comboBox_numOfSamples"));
    });
    QVERIFY(samples);
    const int shown = samples->currentIndex();
    const int saved = shown == 3 ? 4 : 3;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString chosen = dir.filePath(QStringLiteral("state.xml"));
    {
        QFile file(chosen);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
        file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<%1_GUI version=\"1.0\">\n"
                                  "    <%2>%3</%2>\n</%1_GUI>\n")
                       .arg(model, samples->objectName())
                       .arg(saved)
                       .toUtf8());
    }

    StderrCapture err;
    // The adapter is marked lost, and told so, by a tick.
    if (virtualAdapter) {
        const char *const closes = serverDown || answersAgain ? " count=1" : " count=-1";  // once, or every time
        QVERIFY(sim.inject("close addr=" + std::to_string(address) + closes + " value=0"));
        QVERIFY(tick("runDLL"));
        if (serverDown)
            QVERIFY(sim.stop());
    } else {
        QCOMPARE(aardvark("SILENT on"), std::string("OK"));
        QVERIFY(tick("runDLL"));
        if (answersAgain)
            QCOMPARE(aardvark("SILENT off"), std::string("OK"));
    }
    QCoreApplication::processEvents();
    QVERIFY(PMBusAdapterLost(handle));
    const int mark = eventLog().size();
    {
        ModalAnswerer answerer;
        answerer.answerFileDialogs(chosen);
        QVERIFY(tick("loadStateFile"));
    }
    err.text();
    const QStringList told = logSince(mark);
    const QString notApplied = QStringLiteral("! State file %1 not applied: the host adapter %2-%3 %4, and nothing")
                                   .arg(chosen, virtualAdapter ? "virtual" : "Aardvark")
                                   .arg(virtualAdapter ? simPort : 0)
                                   .arg(failure);
    if (answersAgain) {
        QCOMPARE(count(told, notApplied), 0);
        QCOMPARE(samples->currentIndex(), saved);
        QVERIFY2(count(told, QStringLiteral(">> The host adapter")) == 1, qPrintable(told.join('\n')));
        QCOMPARE(told.filter(QStringLiteral("write failed")), QStringList());
    } else {
        QVERIFY2(count(told, notApplied) == 1, qPrintable(told.join('\n')));
        QCOMPARE(samples->currentIndex(), shown);
        QCOMPARE(told.filter(QStringLiteral("write failed")), QStringList());
        // Nothing changed on the page, so nothing was put back either.
        QCOMPARE(told.filter(QStringLiteral("is not written")), QStringList());
    }
    if (serverDown)
        startSimulator({simPort}, board, 0);
}

QTEST_MAIN(TestSilentAdapterActions)
#include "tst_silent_adapter_actions.moc"
