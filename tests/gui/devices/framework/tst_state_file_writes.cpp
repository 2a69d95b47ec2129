// What a state file Open writes, on the page of every chip placed on the simulator: each register
// once, the word the file makes (never one composed from some of its values and not yet others),
// whatever number of the file's values it holds; a register the chip refuses is tried and told
// once; a mask the page could not read is written by no Open, whatever the file holds, and said
// so once; a mask choice on the design tool's page, which has no chip, says nothing of a mask
// not written.
#include "AllChipsBench.h"
#include "ModalAnswerer.h"
#include "RefusedWriteLines.h"

#include <QComboBox>
#include <QFile>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <string>
#include <vector>

namespace {

const int simPort = 96;

using pagetest::CoutCapture;
using pagetest::onPage;

// Number boxes the user changes as well: the second generation's MOSFET power limit shares
// MFR_SPECIFIC_PWR_CONFIG with the ratio when DEVICE_SETUP does not hold it.
QStringList settingNumbers(const QString &model)
{
    if (pagetest::secondGeneration(model))
        return {"doubleSpinBox_MOSFET_Dissipation_RegE4hMfrSpecificPwrConfig"};
    return {};
}

// The registers those choices write, by command code.
std::vector<int> settingRegisters(const QString &model)
{
    if (pagetest::secondGeneration(model))
        return {0xD9, 0xE4, 0xDB, 0x47, 0xD8};
    if (model.startsWith(QLatin1String("QP73")))
        return {0xD9, 0xDB, 0xD8};
    return {0xD9, 0xDB, 0xD8, 0xD7};
}

} // namespace

class TestStateFileWrites : public QObject, private pagetest::AllChipsBench
{
    Q_OBJECT

private slots:
    void initTestCase() { startBoard(simPort); }
    void cleanupTestCase() { sim.stop(); }
    void init() { resetBoard(); }
    void cleanup() { closeBoard(); }

    void eachRegisterWrittenOnce_data();
    void eachRegisterWrittenOnce();
    void pairOfLimitsWrittenOnce_data();
    void pairOfLimitsWrittenOnce();
    void maskRefusedToldOnce_data();
    void maskRefusedToldOnce();
    void noMaskWordWithoutAChip_data();
    void noMaskWordWithoutAChip();
    void fileOfOtherHandsWritesOnce_data();
    void fileOfOtherHandsWritesOnce();
    void valueGivenTwiceRefusedOnce_data();
    void valueGivenTwiceRefusedOnce();

private:
    // Each number box of names half-way up to its maximum, the chip taking it.
    void changeNumbers(const QStringList &names);
    // The number field of a dock limit box.
    QDoubleSpinBox *limitField(const QString &box) const;
    // The writes that reached the chip's address since the log was cleared, per command.
    QMap<int, int> writesPerRegister(int address);
};

void TestStateFileWrites::changeNumbers(const QStringList &names)
{
    CoutCapture quiet;
    StderrCapture quieter;
    for (const QString &name : names) {
        auto *box = qobject_cast<QDoubleSpinBox *>(control(name));
        QVERIFY(box);
        box->setValue(box->value() + 0.5 * (box->maximum() - box->value()));
        QCoreApplication::processEvents();
    }
}

QDoubleSpinBox *TestStateFileWrites::limitField(const QString &box) const
{
    QWidget *limit = control(box);
    return limit ? limit->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox")) : nullptr;
}

QMap<int, int> TestStateFileWrites::writesPerRegister(int address)
{
    QMap<int, int> writes;
    for (const hvnsim::Transaction &t : sim.transactions())
        if (t.address == address && !t.read && t.written.size() > 1)
            ++writes[t.written[0]];
    return writes;
}

void TestStateFileWrites::eachRegisterWrittenOnce_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("ratioInSetup"); // the second generation: DEVICE_SETUP holds the ratio
    for (const char *model : pagetest::allChipModels) {
        QTest::newRow(model) << model << false;
        // The ratio, a field of DEVICE_SETUP with the range, or of MFR_SPECIFIC_PWR_CONFIG with
        // the MOSFET limit: either register has two of the file's fields that differ.
        if (pagetest::secondGeneration(model))
            QTest::addRow("%s, ratio in DEVICE_SETUP", model) << model << true;
    }
}

// A file that differs from what the chip holds in every mask choice and in several fields of
// DEVICE_SETUP (and of the second generation's MFR_SPECIFIC_PWR_CONFIG, through the design
// page's ratio): the Open writes each register it changes once, with the word the file makes,
// and one it does not change not at all; the chip ends holding what it held when the file was
// saved.
void TestStateFileWrites::eachRegisterWrittenOnce()
{
    QFETCH(QString, model);
    QFETCH(bool, ratioInSetup);
    const int address = pagetest::allChipsAddress(model);
    if (pagetest::secondGeneration(model)) {
        const int setup = held(address, 0xD9);
        QVERIFY(setup >= 0);
        const int chosenSetup = ratioInSetup ? (setup | 0x02) : (setup & ~0x02);
        QVERIFY(sim.command("SET " + std::to_string(address) + " 217 " + std::to_string(chosenSetup)).rfind("OK", 0) == 0);
    }
    QVERIFY(place(model));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString before = dir.filePath(QStringLiteral("before.xml"));
    const QString chosen = dir.filePath(QStringLiteral("chosen.xml"));
    QVERIFY(save(before));
    QMap<int, int> unchanged;
    for (int command : settingRegisters(model))
        unchanged.insert(command, held(address, command));
    changeChoices(pagetest::settingChoices(model));
    changeNumbers(settingNumbers(model));
    QMap<int, int> saved;
    for (int command : settingRegisters(model))
        saved.insert(command, held(address, command));
    QVERIFY(save(chosen));
    open(before, model);
    QCOMPARE(held(address, 0xD8), unchanged.value(0xD8));
    QVERIFY(saved.value(0xD8) != unchanged.value(0xD8));

    QVERIFY(sim.clearLog());
    const QStringList lines = open(chosen, model);
    const QMap<int, int> writes = writesPerRegister(address);
    const auto told = [&lines](int command, int times) {
        return QStringLiteral("%1h written %2 times\n").arg(command, 2, 16).arg(times) + lines.join('\n');
    };
    for (auto it = saved.cbegin(); it != saved.cend(); ++it) {
        const int expected = it.value() != unchanged.value(it.key()) ? 1 : 0;
        QVERIFY2(writes.value(it.key()) == expected, qPrintable(told(it.key(), writes.value(it.key()))));
        QCOMPARE(held(address, it.key()), it.value());
    }
    for (auto it = writes.cbegin(); it != writes.cend(); ++it)
        QVERIFY2(it.value() == 1, qPrintable(told(it.key(), it.value())));
    QVERIFY2(lines.filter(QStringLiteral("opened: written to the chip: ")).size() == 1, qPrintable(lines.join('\n')));
    QVERIFY2(lines.filter(QRegularExpression(QStringLiteral("write failed|not written"))).isEmpty(),
             qPrintable(lines.join('\n')));
}

void TestStateFileWrites::pairOfLimitsWrittenOnce_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("lower");  // the limit that may not stand above the other
    QTest::addColumn<int>("lowerCommand");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<int>("upperCommand");
    QTest::addColumn<bool>("up");  // the file moves both up, the lower one past where the upper stood
    QTest::newRow("QP7140 input warnings up") << "QP7140" << "groupBox_inputUnderVoltageWarning" << 0x58
                                              << "groupBox_inputOverVoltageWarning" << 0x57 << true;
    QTest::newRow("QP7140 input warnings down") << "QP7140" << "groupBox_inputUnderVoltageWarning" << 0x58
                                                << "groupBox_inputOverVoltageWarning" << 0x57 << false;
    QTest::newRow("QP7310 input warnings down") << "QP7310" << "groupBox_inputUnderVoltageWarning" << 0x58
                                                << "groupBox_inputOverVoltageWarning" << 0x57 << false;
    QTest::newRow("QP7410 power good up") << "QP7410" << "groupBox_inputPgoodOff" << 0x5F << "groupBox_inputPgoodOn"
                                          << 0x5E << true;
    QTest::newRow("QP7420 temperatures down") << "QP7420" << "groupBox_overTemperatureWarning" << 0x51
                                              << "groupBox_overTemperatureFault" << 0x4F << false;
    QTest::newRow("QP7410 input faults down") << "QP7410" << "groupBox_inputUnderVoltageFault" << 0x59
                                              << "groupBox_inputOverVoltageFault" << 0x55 << false;
}

// A file that moves a pair of limits kept in order past each other's place: the Open writes each
// once, in the order that never has the chip hold them crossed (the upper first when both go
// up, the lower first when both come down), so that no order rule moves a partner the file sets
// anyway.
void TestStateFileWrites::pairOfLimitsWrittenOnce()
{
    QFETCH(QString, model);
    QFETCH(QString, lower);
    QFETCH(int, lowerCommand);
    QFETCH(QString, upper);
    QFETCH(int, upperCommand);
    QFETCH(bool, up);
    const int address = pagetest::allChipsAddress(model);
    QVERIFY(place(model));
    QDoubleSpinBox *low = limitField(lower);
    QDoubleSpinBox *high = limitField(upper);
    QVERIFY(low && high);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString before = dir.filePath(QStringLiteral("before.xml"));
    const QString chosen = dir.filePath(QStringLiteral("chosen.xml"));
    QVERIFY(save(before));
    const int lowBefore = held(address, lowerCommand);
    const int highBefore = held(address, upperCommand);
    {
        // As the user would, the chip taking each, no rule moving the other.
        CoutCapture quiet;
        StderrCapture quieter;
        const double lowWas = low->value(), highWas = high->value();
        if (up) {
            high->setValue(highWas + 0.5 * (high->maximum() - highWas));
            QCoreApplication::processEvents();
            low->setValue(highWas + 0.25 * (high->value() - highWas));
        } else {
            low->setValue(low->minimum() + 0.25 * (lowWas - low->minimum()));
            QCoreApplication::processEvents();
            high->setValue(low->value() + 0.5 * (lowWas - low->value()));
        }
        QCoreApplication::processEvents();
        // Each moved past where the other stood.
        QVERIFY(up ? low->value() > highWas : high->value() < lowWas);
    }
    const int lowSaved = held(address, lowerCommand);
    const int highSaved = held(address, upperCommand);
    QVERIFY(lowSaved != lowBefore && highSaved != highBefore);
    QVERIFY(save(chosen));
    open(before, model);
    QCOMPARE(held(address, lowerCommand), lowBefore);
    QCOMPARE(held(address, upperCommand), highBefore);

    QVERIFY(sim.clearLog());
    const QStringList lines = open(chosen, model);
    const QMap<int, int> writes = writesPerRegister(address);
    QVERIFY2(writes.value(lowerCommand) == 1 && writes.value(upperCommand) == 1,
             qPrintable(QStringLiteral("%1 and %2 writes\n").arg(writes.value(lowerCommand)).arg(writes.value(upperCommand)) +
                        lines.join('\n')));
    QCOMPARE(held(address, lowerCommand), lowSaved);
    QCOMPARE(held(address, upperCommand), highSaved);
    QVERIFY2(lines.filter(QRegularExpression(QStringLiteral("goes up to|comes down to"))).isEmpty(),
             qPrintable(lines.join('\n')));
}

void TestStateFileWrites::maskRefusedToldOnce_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("refusal");       // the simulator's injection, for ALERT_MASK
    QTest::addColumn<bool>("fromPlacement");    // refused from before the page is placed
    QTest::addColumn<QString>("notWritten");    // the composer's word on a mask it could not read
    const QString hotSwap = QStringLiteral("! ALERT_MASK and GATE_MASK not written: ");
    const QString alone = QStringLiteral("! ALERT_MASK not written: ");
    for (const char *model : {"QP7140", "QP7310", "QP7320", "QP7410"}) {
        const QString unread = QString::fromLatin1(model).startsWith(QLatin1String("QP714")) ? hotSwap : alone;
        QTest::addRow("%s, refused since placement", model) << model << "nack_cmd" << true << unread;
        // Its writes would be taken: the page has no word of the chip's to keep its bits.
        QTest::addRow("%s, reads refused since placement", model) << model << "nack_read" << true << unread;
        // Read before: the chip refuses the file's word, once.
        QTest::addRow("%s, refused after placement", model) << model << "nack_cmd" << false << QString();
    }
}

// A file whose masks the chip does not take: the Open sends no mask word more than once, tells a
// refusal once, and names the mask once in its account; a mask the page never read is not sent
// at all, its writes taken or not, and the page says once why.
void TestStateFileWrites::maskRefusedToldOnce()
{
    QFETCH(QString, model);
    QFETCH(QString, refusal);
    QFETCH(bool, fromPlacement);
    QFETCH(QString, notWritten);
    const int address = pagetest::allChipsAddress(model);
    QVERIFY(place(model));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString chosen = dir.filePath(QStringLiteral("chosen.xml"));
    const QString before = dir.filePath(QStringLiteral("before.xml"));
    QVERIFY(save(before));
    changeChoices({});
    QVERIFY(save(chosen));
    open(before, model);
    const int mask = held(address, 0xD8);

    const std::string refused = refusal.toStdString() + " addr=" + std::to_string(address) + " cmd=216 count=-1";
    if (fromPlacement) {
        QVERIFY(sim.inject(refused));
        QVERIFY(placeAgain(model));
        tickFaultMasking();
    } else {
        QVERIFY(sim.inject(refused));
    }
    QVERIFY(sim.clearLog());
    const QStringList lines = open(chosen, model);
    QVERIFY(sim.clearInjections());

    QCOMPARE(writesPerRegister(address).value(0xD8), fromPlacement ? 0 : 1);
    QCOMPARE(held(address, 0xD8), mask);
    const auto count = [&lines](const QString &text) { return lines.filter(text).size(); };
    QVERIFY2(count(refusedwrite::failed("ALERT_MASK")) == 1, qPrintable(lines.join('\n')));
    if (!notWritten.isEmpty())
        QVERIFY2(count(notWritten) == 1, qPrintable(lines.join('\n')));
    const QStringList account = lines.filter(QStringLiteral(": not written, the chip holds what it held: "));
    QVERIFY2(account.size() == 1 && account.first().contains(QStringLiteral("ALERT_MASK")), qPrintable(lines.join('\n')));
}

void TestStateFileWrites::noMaskWordWithoutAChip_data()
{
    QTest::addColumn<QString>("model");
    // The second generation's design tool has no dock.
    for (const char *model : {"QP7140", "QP7240", "QP7310", "QP7320"})
        QTest::newRow(model) << model;
}

// The design tool's page has no chip and so no record of one: a mask choice there is no mask
// the page failed to read.
void TestStateFileWrites::noMaskWordWithoutAChip()
{
    QFETCH(QString, model);
    {
        StderrCapture quiet;
        QVERIFY(openDevice(model, false, simPort, 0));
        page = construct();
        QVERIFY(page);
    }
    // The design tool's page keeps no state maps: its dock's mask choices by name.
    QList<QComboBox *> masks;
    onPage(page, [&](auto *p) {
        for (QComboBox *combo : p->deviceConfigDock->template findChildren<QComboBox *>())
            if (combo->objectName().startsWith(QLatin1String("comboBox_mask")))
                masks << combo;
    });
    QVERIFY(masks.size() >= 9);
    CoutCapture told;
    {
        StderrCapture quiet;
        for (QComboBox *mask : masks) {
            mask->setCurrentIndex((mask->currentIndex() + 1) % mask->count());
            QCoreApplication::processEvents();
        }
    }
    QVERIFY2(told.lines().filter(QStringLiteral("not written")).isEmpty(), qPrintable(told.lines().join('\n')));
}

void TestStateFileWrites::fileOfOtherHandsWritesOnce_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("dock");   // the dock's element, set one item on, or empty
    QTest::addColumn<QString>("design"); // its design-page twin: a number, or two items on
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("twinAsChip"); // the twin keeps the chip's choice, as saved
    // A design page's MOSFET power limit between the register's steps (typed on the design tool,
    // or by hand): the register's word is the step the value comes to, written once.
    QTest::newRow("QP7410 MOSFET limit between steps")
        << "QP7410" << "" << "doubleSpinBox_maxFetPowerLimit" << "56.7" << 0xE4 << false;
    QTest::newRow("QP7420 MOSFET limit between steps")
        << "QP7420" << "" << "doubleSpinBox_maxFetPowerLimit" << "56.7" << 0xE4 << false;
    // A dock choice and its design-page twin that disagree: one word, not one per twin, and one
    // line of which was taken; also when the twin holds what the chip holds, where the chip would
    // otherwise take the dock's choice and then the twin's.
    QTest::newRow("QP7140 current-limit twins disagree") << "QP7140" << "comboBox_currentLimitThreshold_deviceConfig"
                                                         << "comboBox_currentLimitThreshold" << "" << 0xD9 << false;
    QTest::newRow("QP7320 sense-range twins disagree") << "QP7320" << "comboBox_currentLimitThreshold_deviceConfig"
                                                       << "comboBox_currentLimitThreshold" << "" << 0xD9 << false;
    QTest::newRow("QP7250 current-limit twins disagree") << "QP7250" << "comboBox_currentLimitThreshold_deviceConfig"
                                                         << "comboBox_currentLimitThreshold" << "" << 0xD9 << false;
    QTest::newRow("QP7140 current-limit twin on the chip's") << "QP7140" << "comboBox_currentLimitThreshold_deviceConfig"
                                                             << "comboBox_currentLimitThreshold" << "" << 0xD9 << true;
    QTest::newRow("QP7310 sense-range twin on the chip's") << "QP7310" << "comboBox_currentLimitThreshold_deviceConfig"
                                                           << "comboBox_currentLimitThreshold" << "" << 0xD9 << true;
    QTest::newRow("QP7410 range twin on the chip's") << "QP7410" << "comboBox_currentLimitRange_RegD9hDeviceSetup"
                                                     << "comboBox_currentLimitRange" << "" << 0xD9 << true;
}

// A file the page did not save as it stands (edited by hand, or holding values its controls
// would not have shown): the Open still writes each register once, and tells nothing refused.
void TestStateFileWrites::fileOfOtherHandsWritesOnce()
{
    QFETCH(QString, model);
    QFETCH(QString, dock);
    QFETCH(QString, design);
    QFETCH(QString, number);
    QFETCH(int, command);
    QFETCH(bool, twinAsChip);
    const int address = pagetest::allChipsAddress(model);
    QVERIFY(place(model));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("edited.xml"));
    QVERIFY(save(file));
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QString xml = QString::fromUtf8(saved.readAll());
    saved.close();
    const auto edit = [&xml](const QString &name, const QString &text) {
        const QRegularExpression element(QStringLiteral("<%1>[^<]*</%1>").arg(name));
        QVERIFY2(xml.contains(element), qPrintable(name));
        xml.replace(element, QStringLiteral("<%1>%2</%1>").arg(name, text));
    };
    const auto itemsOn = [this](const QString &name, int on) {
        auto *combo = qobject_cast<QComboBox *>(control(name));
        return combo ? QString::number((combo->currentIndex() + on) % combo->count()) : QString();
    };
    if (!dock.isEmpty())
        edit(dock, itemsOn(dock, 1));
    if (!twinAsChip)
        edit(design, number.isEmpty() ? itemsOn(design, 2) : number);
    QVERIFY(saved.open(QIODevice::WriteOnly | QIODevice::Truncate));
    saved.write(xml.toUtf8());
    saved.close();

    QVERIFY(sim.clearLog());
    const QStringList lines = open(file, model);
    const QMap<int, int> writes = writesPerRegister(address);
    QVERIFY2(writes.value(command) == 1,
             qPrintable(QStringLiteral("%1 writes\n").arg(writes.value(command)) + lines.join('\n')));
    QVERIFY2(lines.filter(QRegularExpression(QStringLiteral("write failed|not written"))).isEmpty(),
             qPrintable(lines.join('\n')));
    if (!dock.isEmpty()) {
        const QStringList disagree = lines.filter(QStringLiteral(" disagree ("));
        QVERIFY2(disagree.size() == 1, qPrintable(lines.join('\n')));
        QVERIFY2(disagree.first().contains(dock + QStringLiteral("'s was taken.")), qPrintable(disagree.first()));
    }
}

void TestStateFileWrites::valueGivenTwiceRefusedOnce_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<int>("command");
    QTest::newRow("QP7140 power warning") << "QP7140" << "groupBox_inputOverPowerWarning" << 0xD4;
    QTest::newRow("QP7310 power warning") << "QP7310" << "groupBox_inputOverPowerWarning" << 0xD4;
    QTest::newRow("QP7410 power warning") << "QP7410" << "groupBox_inputOverPowerWarning" << 0xD4;
}

// A file edited by hand that gives one limit twice, with two values, while the chip refuses the
// register: the Open tries it once and tells the refusal once. The second value is no second
// choice the chip has not answered yet.
void TestStateFileWrites::valueGivenTwiceRefusedOnce()
{
    QFETCH(QString, model);
    QFETCH(QString, limit);
    QFETCH(int, command);
    const int address = pagetest::allChipsAddress(model);
    QVERIFY(place(model));
    QDoubleSpinBox *box = limitField(limit);
    QVERIFY(box);
    QString element;
    onPage(page, [&](auto *p) { element = p->doubleSpinBoxMap.key(box); });
    QVERIFY(!element.isEmpty());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("twice.xml"));
    QVERIFY(save(file));
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QString xml = QString::fromUtf8(saved.readAll());
    saved.close();
    const QRegularExpression given(QStringLiteral("<%1>[^<]*</%1>").arg(element));
    QVERIFY(xml.contains(given));
    const auto valued = [&](double fraction) {
        return QStringLiteral("<%1>%2</%1>")
            .arg(element, box->textFromValue(box->minimum() + fraction * (box->value() - box->minimum())));
    };
    xml.replace(given, valued(0.5) + QLatin1Char('\n') + valued(0.25));
    QVERIFY(saved.open(QIODevice::WriteOnly | QIODevice::Truncate));
    saved.write(xml.toUtf8());
    saved.close();

    const std::string refuse = "INJECT nack_data addr=" + std::to_string(address) + " cmd=" + std::to_string(command) +
                               " count=-1";
    QVERIFY(sim.ok(refuse));
    QVERIFY(sim.clearLog());
    const QStringList lines = open(file, model);
    QVERIFY(sim.clearInjections());
    const QMap<int, int> writes = writesPerRegister(address);
    QVERIFY2(writes.value(command) == 1,
             qPrintable(QStringLiteral("%1 writes\n").arg(writes.value(command)) + lines.join('\n')));
    QVERIFY2(lines.filter(QStringLiteral(" write failed: ")).size() == 1, qPrintable(lines.join('\n')));
}

QTEST_MAIN(TestStateFileWrites)
#include "tst_state_file_writes.moc"
