// The order rules between a chip's limits, on every chip page kind placed in the real main window
// from the simulator's default board (virtual port 0): the user moves a limit past its partner by
// its slider or its number field, the chip taking both writes or refusing either. Built twice, as
// tst_limit_pairs_grp1 and tst_limit_pairs_grp2, each with the rows of one generation's chips
// (LIMIT_PAIRS_GENERATION), so that the two halves run side by side.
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

#ifndef LIMIT_PAIRS_GENERATION
#error "LIMIT_PAIRS_GENERATION (1 or 2) chooses the generation whose rows this program runs"
#endif

using namespace writetest;

namespace {

// Which write of a pair the chip refuses: none, the first the page makes or the second.
enum PairRefusal { NoneRefused, FirstRefused, SecondRefused };

// How the user sets the limit: drags its slider, or types a value into its number field, either
// between two of the register's codes (the box puts it on the nearer one before it is written)
// or onto one, as the box shows it (nothing is put on a code, and the write comes first).
enum PairEntry { Dragged, Typed, TypedOnCode };

struct LimitPair
{
    const char *model;
    const char *moved;  // the dock box the user moves
    const char *movedReg;
    int movedCommand;
    const char *movedTwin;  // its design-page twin, if any
    const char *partner;    // the box the page moves along, so that the two do not cross
    const char *partnerReg;
    int partnerCommand;
    const char *partnerTwin;
    int side;  // -1: the moved limit goes below its partner; +1: above
    PairEntry entry;
};

// Every order rule of both generations, each on a chip that has it, and every chip once at
// least.
const std::vector<LimitPair> &pairTable()
{
    const char *ov = "groupBox_inputOverVoltageWarning", *uv = "groupBox_inputUnderVoltageWarning";
    const char *auxOv = "groupBox_auxiliaryOverVoltage", *auxUv = "groupBox_auxiliaryUnderVoltage";
    const char *ocFault = "groupBox_inputOutputOverCurrentFault", *ocWarn = "groupBox_inputOverCurrentWarning";
    const char *otFault = "groupBox_overTemperatureFault", *otWarn = "groupBox_overTemperatureWarning";
    const char *ovFault = "groupBox_inputOverVoltageFault", *uvFault = "groupBox_inputUnderVoltageFault";
    const char *opFault = "groupBox_outputOverPowerFault", *opWarn = "groupBox_inputOverPowerWarning";
    const char *pgOn = "groupBox_inputPgoodOn", *pgOff = "groupBox_inputPgoodOff";
    const char *ovTwin = "doubleSpinBox_ovloThreshold", *uvTwin = "doubleSpinBox_uvloThreshold";
    const char *ocTwin = "doubleSpinBox_IinIoutThreshold", *opTwin = "doubleSpinBox_PoutThreshold";
    const char *otTwin = "doubleSpinBox_OT_Threshold";
    static const std::vector<LimitPair> pairs = {
        // First generation: the over-voltage warning pulls the under-voltage one down, the under-
        // voltage warning pushes the over-voltage one up; the same for the auxiliary voltage.
        {"QP7140", ov, "VIN_OV_WARN_LIMIT", 0x57, nullptr, uv, "VIN_UV_WARN_LIMIT", 0x58, nullptr, -1, Dragged},
        {"QP7140", ov, "VIN_OV_WARN_LIMIT", 0x57, nullptr, uv, "VIN_UV_WARN_LIMIT", 0x58, nullptr, -1, Typed},
        {"QP7140", uv, "VIN_UV_WARN_LIMIT", 0x58, nullptr, ov, "VIN_OV_WARN_LIMIT", 0x57, nullptr, +1, Dragged},
        {"QP7140", uv, "VIN_UV_WARN_LIMIT", 0x58, nullptr, ov, "VIN_OV_WARN_LIMIT", 0x57, nullptr, +1, Typed},
        {"QP7140", uv, "VIN_UV_WARN_LIMIT", 0x58, nullptr, ov, "VIN_OV_WARN_LIMIT", 0x57, nullptr, +1, TypedOnCode},
        {"QP7140I", uv, "VIN_UV_WARN_LIMIT", 0x58, nullptr, ov, "VIN_OV_WARN_LIMIT", 0x57, nullptr, +1, TypedOnCode},
        {"QP7240", ov, "VIN_OV_WARN_LIMIT", 0x57, nullptr, uv, "VIN_UV_WARN_LIMIT", 0x58, nullptr, -1, Typed},
        {"QP7250", uv, "VIN_UV_WARN_LIMIT", 0x58, nullptr, ov, "VIN_OV_WARN_LIMIT", 0x57, nullptr, +1, Dragged},
        {"QP7320", ov, "VIN_OV_WARN_LIMIT", 0x57, nullptr, uv, "VIN_UV_WARN_LIMIT", 0x58, nullptr, -1, Dragged},
        {"QP7320", uv, "VIN_UV_WARN_LIMIT", 0x58, nullptr, ov, "VIN_OV_WARN_LIMIT", 0x57, nullptr, +1, TypedOnCode},
        {"QP7310", ov, "VIN_OV_WARN_LIMIT", 0x57, nullptr, uv, "VIN_UV_WARN_LIMIT", 0x58, nullptr, -1, TypedOnCode},
        {"QP7310", auxOv, "VAUX_OV_WARN_LIMIT", 0xE3, nullptr, auxUv, "VAUX_UV_WARN_LIMIT", 0xE4, nullptr, -1, Dragged},
        {"QP7310", auxUv, "VAUX_UV_WARN_LIMIT", 0xE4, nullptr, auxOv, "VAUX_OV_WARN_LIMIT", 0xE3, nullptr, +1, Typed},
        {"QP7310", auxUv, "VAUX_UV_WARN_LIMIT", 0xE4, nullptr, auxOv, "VAUX_OV_WARN_LIMIT", 0xE3, nullptr, +1,
         TypedOnCode},
        // Second generation: each rule of the power-good levels, the input-voltage window, the
        // current, power and temperature limits.
        {"QP7410", pgOn, "POWER_GOOD_ON", 0x5E, nullptr, pgOff, "POWER_GOOD_OFF", 0x5F, nullptr, -1, Dragged},
        {"QP7410", pgOff, "POWER_GOOD_OFF", 0x5F, nullptr, pgOn, "POWER_GOOD_ON", 0x5E, nullptr, +1, Dragged},
        {"QP7410", uv, "VIN_UV_WARN_LIMIT", 0x58, nullptr, ov, "VIN_OV_WARN_LIMIT", 0x57, nullptr, +1, TypedOnCode},
        {"QP7420", uv, "VIN_UV_WARN_LIMIT", 0x58, nullptr, uvFault, "VIN_UV_FAULT_LIMIT", 0x59, uvTwin, -1, Typed},
        {"QP7410", ov, "VIN_OV_WARN_LIMIT", 0x57, nullptr, uv, "VIN_UV_WARN_LIMIT", 0x58, nullptr, -1, Dragged},
        {"QP7410", ov, "VIN_OV_WARN_LIMIT", 0x57, nullptr, ovFault, "VIN_OV_FAULT_LIMIT", 0x55, ovTwin, +1, Dragged},
        {"QP7410", ocWarn, "IIN_OC_WARN_LIMIT", 0x5D, nullptr, ocFault, "IIN_OC_FAULT_LIMIT", 0x5B, ocTwin, +1,
         Dragged},
        {"QP7410", opWarn, "MFR_PIN_OP_WARN_LIMIT", 0xD4, nullptr, opFault, "POUT_OP_FAULT_LIMIT", 0x68, opTwin, +1,
         Dragged},
        {"QP7410", uvFault, "VIN_UV_FAULT_LIMIT", 0x59, uvTwin, uv, "VIN_UV_WARN_LIMIT", 0x58, nullptr, +1, Typed},
        {"QP7420", uvFault, "VIN_UV_FAULT_LIMIT", 0x59, uvTwin, ovFault, "VIN_OV_FAULT_LIMIT", 0x55, ovTwin, +1,
         TypedOnCode},
        {"QP7410", ovFault, "VIN_OV_FAULT_LIMIT", 0x55, ovTwin, ov, "VIN_OV_WARN_LIMIT", 0x57, nullptr, -1, Dragged},
        {"QP7410", ovFault, "VIN_OV_FAULT_LIMIT", 0x55, ovTwin, uvFault, "VIN_UV_FAULT_LIMIT", 0x59, uvTwin, -1,
         TypedOnCode},
        {"QP7410", ocFault, "IIN_OC_FAULT_LIMIT", 0x5B, ocTwin, ocWarn, "IIN_OC_WARN_LIMIT", 0x5D, nullptr, -1,
         Dragged},
        {"QP7410", ocFault, "IIN_OC_FAULT_LIMIT", 0x5B, ocTwin, ocWarn, "IIN_OC_WARN_LIMIT", 0x5D, nullptr, -1, Typed},
        {"QP7420", ocFault, "IIN_OC_FAULT_LIMIT", 0x5B, ocTwin, ocWarn, "IIN_OC_WARN_LIMIT", 0x5D, nullptr, -1,
         Dragged},
        {"QP7420", opFault, "POUT_OP_FAULT_LIMIT", 0x68, opTwin, opWarn, "MFR_PIN_OP_WARN_LIMIT", 0xD4, nullptr, -1,
         Dragged},
        {"QP7410", otFault, "OT_FAULT_LIMIT", 0x4F, otTwin, otWarn, "OT_WARN_LIMIT", 0x51, nullptr, -1, Dragged},
        {"QP7410", otFault, "OT_FAULT_LIMIT", 0x4F, otTwin, otWarn, "OT_WARN_LIMIT", 0x51, nullptr, -1, Typed},
        {"QP7410", otFault, "OT_FAULT_LIMIT", 0x4F, otTwin, otWarn, "OT_WARN_LIMIT", 0x51, nullptr, -1, TypedOnCode},
        {"QP7420", otFault, "OT_FAULT_LIMIT", 0x4F, otTwin, otWarn, "OT_WARN_LIMIT", 0x51, nullptr, -1, TypedOnCode},
    };
    return pairs;
}

// The generation of the chip's pages: 1 or 2.
int generationOf(const char *model)
{
    return QLatin1String(model).startsWith(QLatin1String("QP74")) ? 2 : 1;
}

} // namespace

class TestLimitPairs : public QObject, private WindowWritesBench
{
    Q_OBJECT

private slots:
    void initTestCase() { startBench(); }
    void cleanupTestCase() { stopBench(); }
    void cleanup() { endRow(); }

    void limitPairs_data();
    void limitPairs();
};

void TestLimitPairs::limitPairs_data()
{
    QTest::addColumn<int>("pair");
    QTest::addColumn<int>("refused");
    QTest::addColumn<QString>("refusal");
    for (size_t i = 0; i < pairTable().size(); ++i) {
        const LimitPair &p = pairTable()[i];
        if (generationOf(p.model) != LIMIT_PAIRS_GENERATION)
            continue;
        const char *entry = p.entry == Dragged ? "dragged" : p.entry == Typed ? "typed" : "typed on a code";
        const QString name = QStringLiteral("%1 %2 %3 %4 %5")
                                 .arg(p.model, p.movedReg, entry,
                                      p.side < 0 ? QStringLiteral("below") : QStringLiteral("above"), p.partnerReg);
        QTest::newRow(qPrintable(name + QStringLiteral(", both taken"))) << int(i) << int(NoneRefused) << QString();
        for (const char *refusal : {"nack_data", "nack_cmd"}) {
            QTest::newRow(qPrintable(name + QStringLiteral(", first refused by ") + refusal))
                << int(i) << int(FirstRefused) << QString(refusal);
            QTest::newRow(qPrintable(name + QStringLiteral(", second refused by ") + refusal))
                << int(i) << int(SecondRefused) << QString(refusal);
        }
    }
}

// The user moves a limit past its partner: the page writes the limit the user set, and once the
// chip took it, moves the partner onto it and writes that. When the chip refuses the user's limit,
// the partner is neither moved nor written (it would stay moved for a value the chip does not
// hold), the page shows both as before, and the event log says the partner stays; when it takes
// the user's limit and refuses the partner, each box shows what the chip now holds, the taken one
// at its new value and the refused one at its old, greyed as unread where the refused register
// could not be read back. A typed value lies off the register's grid, so that it is snapped
// before it is written, or on it, so that the write comes before the limit's own rules run. The
// event log tells each write once, in the order the bus has them: the partner's move is its
// write's line, after the line of the limit the user set, and a move the chip refused is told
// by its refusal alone.
void TestLimitPairs::limitPairs()
{
    QFETCH(int, pair);
    QFETCH(int, refused);
    QFETCH(QString, refusal);
    const LimitPair &p = pairTable()[size_t(pair)];
    unplace();
    QVERIFY(place(p.model));
    QWidget *moved = root(Dock)->findChild<QWidget *>(QString::fromLatin1(p.moved));
    QWidget *partner = root(Dock)->findChild<QWidget *>(QString::fromLatin1(p.partner));
    QVERIFY(moved && partner);
    auto *movedValue = moved->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox"));
    auto *movedSlider = moved->findChild<QSlider *>(QStringLiteral("horizontalSlider"));
    auto *partnerValue = partner->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox"));
    QVERIFY(movedValue && movedSlider && partnerValue);
    // The partner in the middle of its range and the moved limit on its own side of it, the
    // chip taking both; then the moved limit two of its steps past the partner.
    setLimit(QString::fromLatin1(p.partner), 0.5);
    setLimit(QString::fromLatin1(p.moved), p.side < 0 ? 0.75 : 0.25);
    QVERIFY2(p.side < 0 ? movedValue->value() > partnerValue->value() : movedValue->value() < partnerValue->value(),
             "the pair is not apart before the change");
    const double target = partnerValue->value() + p.side * 2.0 * movedValue->singleStep();
    const int position =
        movedSlider->value() + int(std::lround((target - movedValue->value()) / movedValue->singleStep()));
    // The value of the code at that position, as the box shows it.
    const double onCode = movedValue->minimum() + (position - movedSlider->minimum()) * movedValue->singleStep();
    const double typed = p.entry == TypedOnCode ? onCode : target + 0.4 * movedValue->singleStep();
    const int first = p.movedCommand;
    const int second = p.partnerCommand;
    const char *firstReg = p.movedReg;
    const char *secondReg = p.partnerReg;
    QWidget *firstBox = moved;
    QWidget *secondBox = partner;

    const QMap<QString, Shown> before = pageState();
    const QStringList chipBefore = chipState();
    const uint firstBefore = chipCode(first), secondBefore = chipCode(second);
    w->textBrowser_log->clear();
    QVERIFY(sim.clearLog());
    if (refused != NoneRefused)
        QVERIFY(sim.inject(QStringLiteral("%1 addr=0x%2 cmd=0x%3 count=-1")
                               .arg(refusal)
                               .arg(chipAddress, 0, 16)
                               .arg(refused == FirstRefused ? first : second, 0, 16)
                               .toStdString()));
    const double valueBefore = movedValue->value();
    QSignalSpy numbers(movedValue, QOverload<double>::of(&QDoubleSpinBox::valueChanged));
    {
        ModalAnswerer boxes;
        if (p.entry == Dragged)
            movedSlider->setValue(position);
        else
            movedValue->setValue(typed);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // A value typed between two codes is put on the nearer one, the box's second number; one
    // typed onto a code stays as typed until the box shows what the chip holds again.
    if (p.entry != Dragged)
        QCOMPARE(numbers.count() > 1 && numbers.at(1).at(0).toDouble() != valueBefore, p.entry == Typed);
    // The writes of the two registers that reached the chip, in their order.
    QList<int> writes;
    for (const hvnsim::Transaction &t : sim.transactions())
        if (t.address == chipAddress && !t.read && !t.written.empty() &&
            (t.written[0] == p.movedCommand || t.written[0] == p.partnerCommand))
            writes << t.written[0];
    QVERIFY(sim.clearInjections());
    const QString log = eventLog();

    // Each box shows what the chip holds, and a twin on the design page its box's value.
    const QString movedShown = boxAgainstChip(QString::fromLatin1(p.moved), p.movedCommand, p.movedTwin);
    const QString partnerShown = boxAgainstChip(QString::fromLatin1(p.partner), p.partnerCommand, p.partnerTwin);
    QVERIFY2(movedShown.isEmpty(), qPrintable(movedShown + '\n' + log));
    QVERIFY2(partnerShown.isEmpty(), qPrintable(partnerShown + '\n' + log));
    switch (refused) {
    case NoneRefused: {
        QVERIFY2(!log.contains(QStringLiteral("write failed")) && !log.contains(QStringLiteral("not written")),
                 qPrintable(log));
        // The event log names the limit the rule moved, where to, and the limit it moved with.
        const QString movedTitle = qobject_cast<QGroupBox *>(moved)->title();
        const QString partnerTitle = qobject_cast<QGroupBox *>(partner)->title();
        const QString rule = QStringLiteral(">> %1 %2 %3").arg(partnerTitle, p.side < 0 ? "comes down to" : "goes up to",
                                                                partnerValue->textFromValue(partnerValue->value()));
        const QStringList all = log.split('\n');
        const QStringList lines = all.filter(rule);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().contains(QStringLiteral(" with ") + movedTitle), qPrintable(lines.first()));
        QCOMPARE(writes, (QList<int>{first, second}));
        // One line a write, as the bus has them: the move is the partner's only line, and the
        // user's limit, where it has a line of its own, is told first.
        QVERIFY2(all.filter(QStringLiteral(">> PMBus%1 is set to ").arg(secondReg)).isEmpty(), qPrintable(log));
        const int setAt = all.indexOf(QRegularExpression(QStringLiteral("^>> PMBus%1 is set to ").arg(firstReg)));
        QVERIFY2(setAt < all.indexOf(lines.first()), qPrintable(log));
        QVERIFY(chipCode(first) != firstBefore);
        QVERIFY(chipCode(second) != secondBefore);
        QVERIFY(!greyedText(moved) && !greyedText(partner));
        break;
    }
    case FirstRefused: {
        QVERIFY2(log.contains(refusedwrite::failed(firstReg)), qPrintable(log));
        QVERIFY2(!writes.contains(second), qPrintable(log));
        QVERIFY2(!log.contains(QStringLiteral(" is set to")), qPrintable(log));
        // No line says the partner moved; one says it stays, and with which limit it would have moved.
        const QString partnerTitle = qobject_cast<QGroupBox *>(partner)->title();
        QVERIFY2(!log.contains(QStringLiteral(" goes up to ")) && !log.contains(QStringLiteral(" comes down to ")),
                 qPrintable(log));
        const QStringList stays = log.split('\n').filter(QStringLiteral(">> %1 stays at ").arg(partnerTitle));
        QCOMPARE(stays.size(), 1);
        QVERIFY2(stays.first().contains(qobject_cast<QGroupBox *>(moved)->title()), qPrintable(stays.first()));
        QCOMPARE(chipState(), chipBefore);
        const QStringList changed = differences(before, pageState());
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join('\n')));
        QCOMPARE(greyedText(firstBox), refusal == QLatin1String("nack_cmd"));
        QVERIFY(!greyedText(secondBox));
        break;
    }
    case SecondRefused:
        QVERIFY2(log.contains(refusedwrite::failed(secondReg)), qPrintable(log));
        QVERIFY2(!log.contains(refusedwrite::failed(firstReg)), qPrintable(log));
        // The refused move is told by its refusal: no line says the partner moved (the limit the
        // user set may move another, whose write the chip took).
        QVERIFY2(!log.contains(QRegularExpression(
                     QStringLiteral("^>> %1 (goes up|comes down) to ")
                         .arg(QRegularExpression::escape(qobject_cast<QGroupBox *>(partner)->title())),
                     QRegularExpression::MultilineOption)),
                 qPrintable(log));
        QVERIFY2(!log.contains(QStringLiteral("PMBus%1 is set to").arg(secondReg)), qPrintable(log));
        QCOMPARE(writes.value(0), first);
        QVERIFY(chipCode(first) != firstBefore);
        QCOMPARE(chipCode(second), secondBefore);
        QCOMPARE(greyedText(secondBox), refusal == QLatin1String("nack_cmd"));
        QVERIFY(!greyedText(firstBox));
        break;
    }
    // A limit said to stay would have moved: to another value than the one it stays at.
    const QRegularExpression stays(
        QStringLiteral("^>> .* stays at (.*): it would have (gone up|come down) to (.*) with "),
        QRegularExpression::MultilineOption);
    for (auto it = stays.globalMatch(log); it.hasNext();) {
        const QRegularExpressionMatch said = it.next();
        QVERIFY2(said.captured(1) != said.captured(3), qPrintable(said.captured(0)));
    }
}

QTEST_MAIN(TestLimitPairs)
#include "tst_limit_pairs.moc"
