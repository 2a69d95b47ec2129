// The state files of every chip page kind, placed in the real main window from the simulator's
// default board (virtual port 0): a file loaded while the chip refuses every write is held to what
// a refused write is held to (the event log says so, the chip holds what it held, every control
// shows what it showed); a register the chip refuses is sent once; a file is judged against what
// the chip holds and saved from it, and not saved while a limit it keeps is unread.
#include "BaseDeviceStackedWidget.h"
#include "Dialog_coefficient.h"
#include "MainWindow.h"
#include "ModalAnswerer.h"
#include "RefusedWriteLines.h"
#include "ShellTreeSupport.h"
#include "WindowWritesBench.h"
#include "chipPages.h"
#include "hvn_1st_gen_common.h"
#include "hvn_2nd_gen_common.h"
#include "sim_launcher.h"

#include <PMBusLib.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include <cmath>
#include <vector>

using namespace writetest;

namespace {

// The element of a state file, as text; empty when the file or the element is missing.
QString stateElement(const QString &path, const QString &key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QString text = QString::fromUtf8(file.readAll());
    const QRegularExpression element(QStringLiteral("<%1>([^<]*)</%1>").arg(key));
    return element.match(text).captured(1);
}

} // namespace

class TestStateFilesE2e : public QObject, private WindowWritesBench
{
    Q_OBJECT

private slots:
    void initTestCase() { startBench(); }
    void cleanupTestCase() { stopBench(); }
    void cleanup() { endRow(); }

    void stateFileWithWritesRefused_data();
    void stateFileWithWritesRefused();
    void stateFileSendsARefusedRegisterOnce_data();
    void stateFileSendsARefusedRegisterOnce();
    void stateFileJudgedAgainstChip_data();
    void stateFileJudgedAgainstChip();
    void stateFileSavesWhatTheChipHolds_data();
    void stateFileSavesWhatTheChipHolds();
    void stateFileNotSavedWithAnUnreadLimit_data();
    void stateFileNotSavedWithAnUnreadLimit();
};

void TestStateFilesE2e::stateFileWithWritesRefused_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("element");   // a control the file holds
    QTest::addColumn<QString>("value");     // what the file is made to hold instead
    QTest::addColumn<QString>("reg");       // the register that value writes
    // How the chip refuses: every write at a data byte (command 0), or only that command's
    // accesses at the command byte, so that its read-back fails too.
    QTest::addColumn<int>("refusedCommand");
    QTest::addColumn<QString>("design");       // a design input no register holds, changed too
    QTest::addColumn<QString>("designValue");
    QTest::newRow("QP7140 current limit") << "QP7140" << "comboBox_currentLimitThreshold_deviceConfig" << "1"
                                          << "DEVICE_SETUP" << 0 << QString() << QString();
    QTest::newRow("QP7140 mask") << "QP7140" << "comboBox_maskPowerGood" << "1" << "ALERT_MASK" << 0 << QString()
                                 << QString();
    QTest::newRow("QP7310 current limit") << "QP7310" << "comboBox_currentLimitThreshold_deviceConfig" << "1"
                                          << "DEVICE_SETUP" << 0 << QString() << QString();
    QTest::newRow("QP7410 sample count") << "QP7410" << "comboBox_numOfSamples_deviceConfig" << "3"
                                         << "QP7410_SAMPLES_FOR_AVG" << 0 << QString() << QString();
    QTest::newRow("QP7410 mask") << "QP7410" << "comboBox_maskPowerGoodIndicator" << "1" << "ALERT_MASK" << 0
                                 << QString() << QString();
    QTest::newRow("QP7140 retries refused at the command byte, load capacitance changed")
        << "QP7140" << "comboBox_numRetries" << "1" << "DEVICE_SETUP" << 0xD9
        << "doubleSpinBox_outputLoadCap" << "333";
    QTest::newRow("QP7320 mask refused at the command byte, power-good pull-up changed")
        << "QP7320" << "comboBox_maskOverTemperatureWarn" << "1" << "ALERT_MASK" << 0xD8
        << "doubleSpinBox_pgdPullupVoltage" << "4.5";
    QTest::newRow("QP7410 sample count refused at the command byte, FET Rdson changed")
        << "QP7410" << "comboBox_numOfSamples_deviceConfig" << "3" << "QP7410_SAMPLES_FOR_AVG" << 0xDB
        << "doubleSpinBox_fetRdson" << "3.5";
    QTest::newRow("QP7420 mask refused at the command byte, load current changed")
        << "QP7420" << "comboBox_maskPowerGoodIndicator" << "1" << "ALERT_MASK" << 0xD8
        << "doubleSpinBox_maxLoadCurrent" << "7";
}

// Loading a state file writes what it holds as the user would set it: with every write refused,
// the event log says so and the page shows what the chip holds, the sense resistor and the
// coefficients included. A write refused at its command byte, whose read-back fails too, puts
// back only what that write moved, greyed as unread: a design input that no register holds keeps
// the file's value, with all the page computes from it.
void TestStateFilesE2e::stateFileWithWritesRefused()
{
    QFETCH(QString, model);
    QFETCH(QString, element);
    QFETCH(QString, value);
    QFETCH(QString, reg);
    QFETCH(int, refusedCommand);
    QFETCH(QString, design);
    QFETCH(QString, designValue);
    unplace();
    QVERIFY(place(model));
    // The masks are chosen in a box the user ticks first, after its caution.
    if (auto *masking = root(Dock)->findChild<QGroupBox *>(QStringLiteral("groupBox_faultMasking"))) {
        ModalAnswerer caution(QStringLiteral("OK"));
        masking->setChecked(true);
    }
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString saved = dir.filePath(QStringLiteral("saved.xml"));
    const QString changed = dir.filePath(QStringLiteral("changed.xml"));
    const QString designOnly = dir.filePath(QStringLiteral("design.xml"));
    QVERIFY(saveState(saved));

    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    file.close();
    const auto withValue = [](QString text, const QString &name, const QString &value) {
        const QRegularExpression held("<" + name + ">[^<]*</" + name + ">");
        if (!text.contains(held))
            return QString();
        return text.replace(held, "<" + name + ">" + value + "</" + name + ">");
    };
    const auto write = [](const QString &path, const QString &content) {
        QFile out(path);
        return !content.isEmpty() && out.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               out.write(content.toUtf8()) == content.toUtf8().size();
    };
    QString both = withValue(text, element, value);
    if (!design.isEmpty())
        both = withValue(both, design, designValue);
    QVERIFY2(write(changed, both), qPrintable(text.left(400)));
    if (!design.isEmpty())
        QVERIFY(write(designOnly, withValue(text, design, designValue)));

    // The changed file and then what the page should end with, both taken by the chip: from
    // here the page shows what its own slots make of the chip's values (and of the design value
    // the file brings).
    QVERIFY(loadState(changed));
    QVERIFY(loadState(design.isEmpty() ? saved : designOnly));
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    const QMap<QString, Shown> expected = pageState();
    if (!design.isEmpty()) {
        QVERIFY(loadState(saved));
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    QWidget *designInput = design.isEmpty() ? nullptr : root(Page)->findChild<QWidget *>(design);
    QVERIFY(design.isEmpty() || designInput);

    const QStringList chipBefore = chipState();
    w->textBrowser_log->clear();
    if (refusedCommand == 0)
        QVERIFY(sim.inject(QStringLiteral("nack_data addr=0x%1 count=-1").arg(chipAddress, 0, 16).toStdString()));
    else
        QVERIFY(sim.inject(QStringLiteral("nack_cmd addr=0x%1 cmd=0x%2 count=-1")
                               .arg(chipAddress, 0, 16)
                               .arg(refusedCommand, 0, 16)
                               .toStdString()));
    QVERIFY(loadState(changed));
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();

    QTRY_VERIFY2(eventLog().contains(refusedwrite::failed(reg)), qPrintable(eventLog()));
    if (refusedCommand == 0)
        QVERIFY2(!eventLog().contains(QStringLiteral(" is set to")), qPrintable(eventLog()));
    // Nothing of it reached the chip: the Open does not say the chip held the file already.
    QVERIFY2(!eventLog().contains(QStringLiteral("the chip holds its values already")), qPrintable(eventLog()));
    // The Open names the file and what of it the chip did not take.
    const QStringList notWritten = eventLog().split('\n').filter(
        QStringLiteral("! State file %1: not written, the chip holds what it held: ").arg(changed));
    QCOMPARE(notWritten.size(), 1);
    QVERIFY2(notWritten.first().contains(reg), qPrintable(notWritten.first()));
    QVERIFY(sim.clearInjections());
    QCOMPARE(chipState(), chipBefore);
    QStringList differing = differences(expected, pageState());
    // The Open reads the chip first: a current-limit setting it cannot read leaves the page no
    // scale for the current and power limits, whose boxes are held (shown, not enabled) until a
    // read of it comes through.
    if (refusedCommand == 0xD9 && qobject_cast<hvn_1st_gen_common *>(w->devicePage)) {
        const QStringList held = differing.filter(QRegularExpression(
            "groupBox_input(OverCurrent|OverPower)Warning/[^:]*: (.*) enabled -> \\2 disabled$"));
        QVERIFY2(!held.isEmpty(), qPrintable(differing.join('\n')));
        for (const QString &line : held)
            differing.removeOne(line);
    }
    QVERIFY2(differing.isEmpty(), qPrintable(differing.join('\n')));
    QWidget *refused = root(Dock)->findChild<QWidget *>(element);
    QVERIFY(refused);
    QCOMPARE(greyedText(refused), refusedCommand != 0);
    if (designInput)
        QVERIFY(!greyedText(designInput));
}

void TestStateFilesE2e::stateFileSendsARefusedRegisterOnce_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QStringList>("choices");  // dock choices the user changes before saving
    QTest::addColumn<int>("command");          // the register they all write
    QTest::addColumn<QString>("reg");
    // The current-limit choice has a twin on the design page, which follows it into the file.
    QTest::newRow("QP7140 DEVICE_SETUP")
        << "QP7140" << QStringList{"comboBox_currentLimitThreshold_deviceConfig", "comboBox_numRetries"} << 0xD9
        << "DEVICE_SETUP";
    QTest::newRow("QP7310 DEVICE_SETUP") << "QP7310" << QStringList{"comboBox_currentLimitThreshold_deviceConfig"}
                                         << 0xD9 << "DEVICE_SETUP";
    QTest::newRow("QP7410 DEVICE_SETUP") << "QP7410" << QStringList{"comboBox_currentLimitRange_RegD9hDeviceSetup"}
                                         << 0xD9 << "QP7410_DEVICE_SETUP";
    QTest::newRow("QP7140 ALERT_MASK") << "QP7140"
                                       << QStringList{"comboBox_maskPowerGood", "comboBox_maskOverTemperatureFault",
                                                      "comboBox_maskInputOverVoltageWarn"}
                                       << 0xD8 << "ALERT_MASK";
    QTest::newRow("QP7420 ALERT_MASK") << "QP7420"
                                       << QStringList{"comboBox_maskPowerGoodIndicator",
                                                      "comboBox_maskOverTemperatureWarn",
                                                      "comboBox_maskInputUnderVoltageWarn"}
                                       << 0xD8 << "ALERT_MASK";
}

// A state file whose settings the chip refuses, several of them in one register (a setting and
// its twin on the design page, or several fields): the Open tries each register once and tells
// its refusal once. The page then shows what the chip holds, the chip holds what it held, and
// the Open's account names the register as not written.
void TestStateFilesE2e::stateFileSendsARefusedRegisterOnce()
{
    QFETCH(QString, model);
    QFETCH(QStringList, choices);
    QFETCH(int, command);
    QFETCH(QString, reg);
    unplace();
    QVERIFY(place(model));
    if (auto *masking = root(Dock)->findChild<QGroupBox *>(QStringLiteral("groupBox_faultMasking"))) {
        ModalAnswerer caution(QStringLiteral("OK"));
        masking->setChecked(true);
    }
    // The choices on their first items, then each on its next one, the chip taking them; a file
    // saved before and one after.
    const auto choose = [this, &choices](int item) {
        ModalAnswerer boxes;
        for (const QString &name : choices) {
            auto *choice = root(Dock)->findChild<QComboBox *>(name);
            if (!choice || choice->count() <= item)
                return false;
            choice->setCurrentIndex(item);
            QCoreApplication::processEvents();
        }
        return true;
    };
    QVERIFY(choose(0));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString held = dir.filePath(QStringLiteral("held.xml"));
    const QString chosen = dir.filePath(QStringLiteral("chosen.xml"));
    QVERIFY(saveState(held));
    const uint registerBefore = chipCode(command);
    QVERIFY(choose(1));
    QVERIFY2(chipCode(command) != registerBefore, "the choices were not taken");
    QVERIFY(saveState(chosen));
    // Back to what the chip held, and the page with it.
    QVERIFY(loadState(held));
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    QCOMPARE(chipCode(command), registerBefore);

    const QMap<QString, Shown> before = pageState();
    const QStringList chipBefore = chipState();
    w->textBrowser_log->clear();
    QVERIFY(sim.clearLog());
    QVERIFY(sim.inject(QStringLiteral("nack_data addr=0x%1 count=-1").arg(chipAddress, 0, 16).toStdString()));
    QVERIFY(loadState(chosen));
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    QVERIFY(sim.clearInjections());
    const QString log = eventLog();

    // Each register the file writes is tried once, and its refusal told once.
    QMap<int, int> tries;
    for (const hvnsim::Transaction &t : sim.transactions())
        if (t.address == chipAddress && !t.read && t.written.size() > 1)
            ++tries[t.written[0]];
    QCOMPARE(tries.value(command), 1);
    for (auto it = tries.cbegin(); it != tries.cend(); ++it)
        QVERIFY2(it.value() == 1,
                 qPrintable(QStringLiteral("0x%1 tried %2 times\n").arg(it.key(), 2, 16).arg(it.value()) + log));
    QMap<QString, int> refusals;
    const QRegularExpression refusal(QLatin1Char('^') + refusedwrite::failed(QStringLiteral("(\\w+)")),
                                     QRegularExpression::MultilineOption);
    for (auto it = refusal.globalMatch(log); it.hasNext();)
        ++refusals[it.next().captured(1)];
    QCOMPARE(refusals.value(reg), 1);
    for (auto it = refusals.cbegin(); it != refusals.cend(); ++it)
        QVERIFY2(it.value() == 1,
                 qPrintable(it.key() + QStringLiteral(" told refused %1 times\n").arg(it.value()) + log));
    const QStringList notWritten = log.split('\n').filter(
        QStringLiteral("! State file %1: not written, the chip holds what it held: ").arg(chosen));
    QCOMPARE(notWritten.size(), 1);
    QVERIFY2(notWritten.first().contains(reg), qPrintable(notWritten.first()));
    QVERIFY2(!log.contains(QStringLiteral("the chip holds its values already")), qPrintable(log));

    QCOMPARE(chipState(), chipBefore);
    const QStringList differing = differences(before, pageState());
    QVERIFY2(differing.isEmpty(), qPrintable(differing.join('\n') + '\n' + log));
}

void TestStateFilesE2e::stateFileJudgedAgainstChip_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("set");     // a dock limit box the user sets before saving
    QTest::addColumn<int>("setCommand");
    QTest::addColumn<QString>("setReg");
    QTest::addColumn<QString>("behind");  // a dock limit box whose register is changed behind the page
    QTest::addColumn<int>("behindCommand");
    QTest::addColumn<QString>("behindReg");
    QTest::addColumn<QString>("twin");    // the design-page twin of set, if any
    QTest::newRow("QP7140") << "QP7140" << "groupBox_inputUnderVoltageWarning" << 0x58 << "VIN_UV_WARN_LIMIT"
                            << "groupBox_inputOverVoltageWarning" << 0x57 << "VIN_OV_WARN_LIMIT" << QString();
    QTest::newRow("QP7320") << "QP7320" << "groupBox_inputOverCurrentWarning" << 0xD3 << "MFR_IIN_OC_WARN_LIMIT"
                            << "groupBox_overTemperatureWarning" << 0x51 << "OT_WARN_LIMIT" << QString();
    QTest::newRow("QP7410") << "QP7410" << "groupBox_inputOverVoltageFault" << 0x55 << "VIN_OV_FAULT_LIMIT"
                            << "groupBox_inputUnderVoltageWarning" << 0x58 << "VIN_UV_WARN_LIMIT"
                            << "doubleSpinBox_ovloThreshold";
    QTest::newRow("QP7420") << "QP7420" << "groupBox_inputPgoodOn" << 0x5E << "POWER_GOOD_ON"
                            << "groupBox_overTemperatureFault" << 0x4F << "OT_FAULT_LIMIT" << QString();
}

// A state file is judged against what the chip holds when it is opened, not against what the page
// last showed: saved, then the board power-cycled while the page was idle (the chip back on its
// defaults) and one more register changed behind the page, the Open writes both back, the dock
// shows the chip's values, and the event log names the file and what it wrote. Opened again,
// it finds the chip holding it and writes nothing.
void TestStateFilesE2e::stateFileJudgedAgainstChip()
{
    QFETCH(QString, model);
    QFETCH(QString, set);
    QFETCH(int, setCommand);
    QFETCH(QString, setReg);
    QFETCH(QString, behind);
    QFETCH(int, behindCommand);
    QFETCH(QString, behindReg);
    QFETCH(QString, twin);
    unplace();
    QVERIFY(place(model));
    setLimit(set, 0.3);
    const uint setSaved = chipCode(setCommand), behindSaved = chipCode(behindCommand);
    QVERIFY(setSaved <= 0xFFFF && behindSaved <= 0xFFFF);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("saved.xml"));
    QVERIFY(saveState(path));

    const std::string address = QStringLiteral("0x%1").arg(chipAddress, 0, 16).toStdString();
    QVERIFY(sim.ok("RESET " + address));
    QVERIFY2(chipCode(setCommand) != setSaved, "the power-up value is the one saved");
    const uint changed = behindSaved >= 0x40 ? behindSaved - 0x20 : behindSaved + 0x20;
    QVERIFY(sim.ok(QStringLiteral("SET %1 0x%2 0x%3")
                       .arg(QString::fromStdString(address))
                       .arg(behindCommand, 0, 16)
                       .arg(changed, 0, 16)
                       .toStdString()));
    QCOMPARE(chipCode(behindCommand), changed);

    w->textBrowser_log->clear();
    QVERIFY(sim.clearLog());
    QVERIFY(loadState(path));
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    const QString log = eventLog();
    QCOMPARE(chipCode(setCommand), setSaved);
    QCOMPARE(chipCode(behindCommand), behindSaved);
    const QString setShown = boxAgainstChip(set, setCommand, twin.isEmpty() ? nullptr : qPrintable(twin));
    QVERIFY2(setShown.isEmpty(), qPrintable(setShown + '\n' + log));
    const QString behindShown = boxAgainstChip(behind, behindCommand, nullptr);
    QVERIFY2(behindShown.isEmpty(), qPrintable(behindShown + '\n' + log));
    const QStringList told = log.split('\n').filter(QStringLiteral(">> State file %1 opened: written to the chip: ").arg(path));
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().contains(setReg) && told.first().contains(behindReg), qPrintable(told.first()));
    QVERIFY2(!log.contains(QStringLiteral("! ")), qPrintable(log));

    // The chip holds the file now: a second Open reads it and writes nothing.
    w->textBrowser_log->clear();
    QVERIFY(sim.clearLog());
    QVERIFY(loadState(path));
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    QCOMPARE(shelltree::writesIn(sim.transactions()), QStringList());
    QVERIFY2(eventLog().contains(QStringLiteral(">> State file %1 opened: the chip holds its values already; nothing was"
                                                " written.")
                                     .arg(path)),
             qPrintable(eventLog()));
}

void TestStateFilesE2e::stateFileSavesWhatTheChipHolds_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("set");     // a dock limit box the user sets
    QTest::addColumn<int>("setCommand");
    QTest::addColumn<QString>("setKey");  // its element in the state file
    QTest::addColumn<QString>("behind");  // a dock limit box whose register is changed behind the page
    QTest::addColumn<int>("behindCommand");
    QTest::addColumn<QString>("behindKey");
    QTest::newRow("QP7410") << "QP7410" << "groupBox_inputPgoodOn" << 0x5E << "doubleSpinBox_inputPgoodOn"
                            << "groupBox_inputUnderVoltageWarning" << 0x58 << "doubleSpinBox_inputUnderVoltage";
    QTest::newRow("QP7420") << "QP7420" << "groupBox_inputOverVoltageWarning" << 0x57
                            << "doubleSpinBox_inputOverVoltage" << "groupBox_overTemperatureFault" << 0x4F
                            << "doubleSpinBox_overTemperatureFault";
    QTest::newRow("QP7140") << "QP7140" << "groupBox_inputUnderVoltageWarning" << 0x58
                            << "doubleSpinBox_inputUnderVoltage" << "groupBox_inputOverVoltageWarning" << 0x57
                            << "doubleSpinBox_inputOverVoltage";
}

// A limit set, then the board power-cycled while the page was idle and another limit changed
// behind the page: a save records the limits the chip holds, not the ones the boxes last showed,
// so that opening the file right after writes nothing.
void TestStateFilesE2e::stateFileSavesWhatTheChipHolds()
{
    QFETCH(QString, model);
    QFETCH(QString, set);
    QFETCH(int, setCommand);
    QFETCH(QString, setKey);
    QFETCH(QString, behind);
    QFETCH(int, behindCommand);
    QFETCH(QString, behindKey);
    unplace();
    QVERIFY(place(model));
    setLimit(set, 0.3);
    const uint setByUser = chipCode(setCommand);
    auto *setBox = root(Dock)->findChild<QWidget *>(set)->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox"));
    auto *behindBox =
        root(Dock)->findChild<QWidget *>(behind)->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox"));
    QVERIFY(setBox && behindBox);
    const double shownBefore = setBox->value(), behindBefore = behindBox->value();

    const std::string address = QStringLiteral("0x%1").arg(chipAddress, 0, 16).toStdString();
    QVERIFY(sim.ok("RESET " + address));
    QVERIFY2(chipCode(setCommand) != setByUser, "the power-up value is the one the user set");
    const uint held = chipCode(behindCommand);
    const uint changed = held >= 0x40 ? held - 0x20 : held + 0x20;
    QVERIFY(sim.ok(QStringLiteral("SET %1 0x%2 0x%3")
                       .arg(QString::fromStdString(address))
                       .arg(behindCommand, 0, 16)
                       .arg(changed, 0, 16)
                       .toStdString()));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("saved.xml"));
    w->textBrowser_log->clear();
    QVERIFY(sim.clearLog());
    QVERIFY(saveState(path));
    QCOMPARE(shelltree::writesIn(sim.transactions()), QStringList());
    const QString setShown = boxAgainstChip(set, setCommand, nullptr);
    QVERIFY2(setShown.isEmpty(), qPrintable(setShown));
    const QString behindShown = boxAgainstChip(behind, behindCommand, nullptr);
    QVERIFY2(behindShown.isEmpty(), qPrintable(behindShown));
    QVERIFY(setBox->value() != shownBefore && behindBox->value() != behindBefore);
    QCOMPARE(stateElement(path, setKey), QString::number(setBox->value(), 'g', 6));
    QCOMPARE(stateElement(path, behindKey), QString::number(behindBox->value(), 'g', 6));

    w->textBrowser_log->clear();
    QVERIFY(sim.clearLog());
    QVERIFY(loadState(path));
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    QCOMPARE(shelltree::writesIn(sim.transactions()), QStringList());
    QVERIFY2(eventLog().contains(QStringLiteral(">> State file %1 opened: the chip holds its values already; nothing was"
                                                " written.")
                                     .arg(path)),
             qPrintable(eventLog()));
}

void TestStateFilesE2e::stateFileNotSavedWithAnUnreadLimit_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("reg");
    QTest::newRow("QP7410") << "QP7410" << "groupBox_inputUnderVoltageWarning" << 0x58 << "VIN_UV_WARN_LIMIT";
    QTest::newRow("QP7420") << "QP7420" << "groupBox_overTemperatureFault" << 0x4F << "OT_FAULT_LIMIT";
    QTest::newRow("QP7140") << "QP7140" << "groupBox_inputOverVoltageWarning" << 0x57 << "VIN_OV_WARN_LIMIT";
}

// A limit register changed behind the page that does not answer the save's read: what its box
// shows is only what the chip held before, and no file is written with it; the event log and a
// box say which read failed. Once the chip answers, the save goes through with its value.
void TestStateFilesE2e::stateFileNotSavedWithAnUnreadLimit()
{
    QFETCH(QString, model);
    QFETCH(QString, box);
    QFETCH(int, command);
    QFETCH(QString, reg);
    unplace();
    QVERIFY(place(model));
    const uint held = chipCode(command);
    const uint changed = held >= 0x40 ? held - 0x20 : held + 0x20;
    QVERIFY(sim.ok(QStringLiteral("SET 0x%1 0x%2 0x%3")
                       .arg(chipAddress, 0, 16)
                       .arg(command, 0, 16)
                       .arg(changed, 0, 16)
                       .toStdString()));
    QVERIFY(sim.inject(
        QStringLiteral("nack_cmd addr=0x%1 cmd=0x%2 count=-1").arg(chipAddress, 0, 16).arg(command, 0, 16).toStdString()));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("saved.xml"));
    w->textBrowser_log->clear();
    QVERIFY(sim.clearLog());
    QVERIFY(!saveState(path));
    QCOMPARE(shelltree::writesIn(sim.transactions()), QStringList());
    const QStringList told = eventLog().split('\n').filter(QStringLiteral("! State file %1 not saved: ").arg(path));
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().contains(reg), qPrintable(told.first()));

    QVERIFY(sim.clearInjections());
    QVERIFY(saveState(path));
    const QString shown = boxAgainstChip(box, command, nullptr);
    QVERIFY2(shown.isEmpty(), qPrintable(shown));
}

QTEST_MAIN(TestStateFilesE2e)
#include "tst_state_files_e2e.moc"
