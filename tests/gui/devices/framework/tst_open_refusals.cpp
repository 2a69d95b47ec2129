// A state file Open where the chip refuses a register or the page could not read one, on the
// pages placed on the simulator: the chip never holds a pair of limits crossed, at any moment on
// the bus; a current or power limit is never written in a scale the chip does not hold; every
// register the file sets is written or named; two limits at one value moved to one value go as
// their pair says; a limit whose partner the file does not carry stays in order with what the
// chip holds of it. The pairs, the settings a limit is converted through and the registers' names
// come from each page kind's table of registers; which limits a file carries, from the page.
// Built twice, as tst_open_refusals_grp1 and tst_open_refusals_grp2, each with the rows of one
// generation's chips (OPEN_REFUSALS_GENERATION).
#include "AllChipsBench.h"
#include "ShownFields.h"
#include "ModalAnswerer.h"
#include "firstGenRegisters.h"

#include <PMBus_coeff.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdint>
#include <string>

#ifndef OPEN_REFUSALS_GENERATION
#error "OPEN_REFUSALS_GENERATION (1 or 2) chooses the generation whose rows this program runs"
#endif

namespace {

const int simPort = 90;

using pagetest::CoutCapture;
using pagetest::onPage;

// The chips whose rows this program runs: the six of the first generation (each page kind's table
// is built from its chip's description), or the two of the second.
QList<QString> chipsOfThisProgram()
{
#if OPEN_REFUSALS_GENERATION == 1
    return {"QP7140", "QP7140I", "QP7240", "QP7250", "QP7310", "QP7320"};
#else
    return {"QP7410", "QP7420"};
#endif
}

// The page kind's table of registers, handed to f.
template <class F>
auto withTable(const QString &model, F f)
{
    if (pagetest::secondGeneration(model))
        return f(hvn_2nd_gen_common::registers());
    const firstGenRegisters::Chip chip = model == QLatin1String("QP7310")   ? firstGenRegisters::qp7310()
                                         : model == QLatin1String("QP7320") ? firstGenRegisters::qp7320()
                                                                            : firstGenRegisters::hotSwap(model == QLatin1String("QP7140I"));
    return f(firstGenRegisters::table(chip));
}

struct Pair
{
    uint8_t lower;
    uint8_t upper;
};

// Every pair of limits the table keeps in order, once each.
QList<Pair> pairsOf(const QString &model)
{
    return withTable(model, [](const auto &table) {
        QList<Pair> pairs;
        for (const auto &row : table.rows())
            for (uint8_t upper : table.limitsAbove(row.command))
                pairs << Pair{row.command, upper};
        return pairs;
    });
}

QList<uint8_t> partnersOf(const QString &model, uint8_t command, bool above)
{
    return withTable(model, [command, above](const auto &table) {
        return above ? table.limitsAbove(command) : table.limitsBelow(command);
    });
}

QString nameOf(const QString &model, uint8_t command)
{
    return withTable(model, [command](const auto &table) { return table.nameOf(command); });
}

QList<uint8_t> commandsOf(const QString &model)
{
    return withTable(model, [](const auto &table) { return table.commands(); });
}

QList<uint8_t> convertedThrough(const QString &model, uint8_t setting)
{
    return withTable(model, [setting](const auto &table) { return table.convertedThrough(setting); });
}

// The settings some limit of the table is converted through.
QList<uint8_t> scaleSettings(const QString &model)
{
    return withTable(model, [](const auto &table) {
        QList<uint8_t> settings;
        for (const auto &row : table.rows())
            for (uint8_t setting : row.through)
                if (!settings.contains(setting))
                    settings << setting;
        return settings;
    });
}

// The limits kept between lower and upper through other pairs (lower <= each <= upper).
QList<uint8_t> keptBetween(const QString &model, uint8_t lower, uint8_t upper)
{
    return withTable(model, [lower, upper](const auto &table) {
        const auto reach = [&table](uint8_t from, bool up) {
            QList<uint8_t> found{from};
            for (int i = 0; i < found.size(); ++i)
                for (uint8_t next : up ? table.limitsAbove(found[i]) : table.limitsBelow(found[i]))
                    if (!found.contains(next))
                        found << next;
            return found;
        };
        const QList<uint8_t> above = reach(lower, true);
        QList<uint8_t> between;
        for (uint8_t each : reach(upper, false))
            if (each != lower && each != upper && above.contains(each))
                between << each;
        // Lowest first: the one with the most of the others above it.
        const auto aboveIt = [&](uint8_t each) {
            int count = 0;
            for (uint8_t other : reach(each, true))
                count += between.contains(other) && other != each;
            return count;
        };
        std::stable_sort(between.begin(), between.end(),
                         [&](uint8_t a, uint8_t b) { return aboveIt(a) > aboveIt(b); });
        return between;
    });
}

// The composed registers whose refusal a row tries (each page composes its word from several of
// the file's values, or from a choice with others of the same word).
QList<uint8_t> composedRegisters(const QString &model)
{
    if (pagetest::secondGeneration(model))
        return {0xD9, 0xE4, 0xD8, 0xDB, 0x47};
    return {0xD9, 0xD8, 0xDB};
}

// The control that changes a setting a limit is converted through, and whether it is a number.
QString settingControl(const QString &model, uint8_t setting)
{
    if (setting == 0x38)
        return QStringLiteral("doubleSpinBox_actualRs_IoutCalGain");
    return pagetest::settingCombo(model);
}

// A line of the event log names the register (a second-generation register of the chip's own
// goes by the chip's name too: QP7410_DEVICE_SETUP).
bool names(const QString &line, const QString &model, const QString &name)
{
    return line.contains(QRegularExpression(
        QStringLiteral("(^|[^A-Z0-9_])(%1_)?%2([^A-Z0-9_]|$)").arg(model, QRegularExpression::escape(name))));
}

} // namespace

class TestOpenRefusals : public QObject, private pagetest::AllChipsBench
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { sim.stop(); }
    void init() { resetBoard(); }
    void cleanup() { closeBoard(); }

    void refusedLimitLeavesNoPairCrossed_data();
    void refusedLimitLeavesNoPairCrossed();
    void unreadLimitHoldsItsPartnerBack_data();
    void unreadLimitHoldsItsPartnerBack();
    void refusedComposedLeavesNothingUntold_data();
    void refusedComposedLeavesNothingUntold();
    void noLimitInAnotherScale_data();
    void noLimitInAnotherScale();
    void limitsAtOneValueGoAsTheirPairSays_data();
    void limitsAtOneValueGoAsTheirPairSays();
    void crossedPairInFileTold_data();
    void crossedPairInFileTold();
    void limitPastPartnerTheFileLacks_data();
    void limitPastPartnerTheFileLacks();

private:
    // The pairs of the model's table whose two limits the state file carries (both), or one of
    // them only (one).
    QList<Pair> pairsCarried(const QString &model, bool both) const;
    bool set(int address, int command, int word);
    // The register holds a two's-complement word.
    bool signedWord(uint8_t command) const;
    double realOf(uint8_t command, int word) const;
    int wordOf(uint8_t command, double real) const;
    // What the chip holds of every register of the model's table.
    QMap<uint8_t, int> snapshot(const QString &model);
    // Replays the writes the chip took since the log was cleared from what it held (start), and
    // says the first moment a pair of the table stood crossed (empty: none did).
    QString crossedOnTheBus(const QString &model, QMap<uint8_t, int> start);
    // The state file's element of the limit register: the first of its controls the file carries
    // (its dock box's value, or its design-page twin); empty when the file carries none of them.
    QString elementOf(uint8_t command) const;
    // The limits each chip's state file carries, by model: learned with the chip placed.
    QMap<QString, QList<uint8_t>> carried;
    // The chip's transfers since the log was cleared, for a failure's message.
    QString busOf(int address);
};

void TestOpenRefusals::initTestCase()
{
    startBoard(simPort);
    for (const QString &model : chipsOfThisProgram()) {
        resetBoard();
        QVERIFY(place(model));
        for (const Pair &pair : pairsOf(model))
            for (uint8_t command : {pair.lower, pair.upper})
                if (!carried[model].contains(command) && !elementOf(command).isEmpty())
                    carried[model] << command;
        closeBoard();
    }
}

QList<Pair> TestOpenRefusals::pairsCarried(const QString &model, bool both) const
{
    QList<Pair> pairs;
    for (const Pair &pair : pairsOf(model)) {
        const QList<uint8_t> given = carried.value(model);
        const int count = int(given.contains(pair.lower)) + int(given.contains(pair.upper));
        if (count == (both ? 2 : 1))
            pairs << pair;
    }
    return pairs;
}

QString TestOpenRefusals::elementOf(uint8_t command) const
{
    QString element;
    onPage(page, [&](auto *p) {
        const auto *row = p->registers().row(command);
        if (!row || !row->controls)
            return;
        for (QWidget *control : row->controls(*p)) {
            auto *box = qobject_cast<QDoubleSpinBox *>(control);
            if (!box && control)
                box = control->template findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox"));
            if (box && !p->doubleSpinBoxMap.key(box).isEmpty()) {
                element = p->doubleSpinBoxMap.key(box);
                return;
            }
        }
    });
    return element;
}

QString TestOpenRefusals::busOf(int address)
{
    QStringList bus;
    for (const hvnsim::Transaction &t : sim.transactions()) {
        if (t.address != address || t.written.empty())
            continue;
        QString bytes;
        for (uint8_t b : t.written)
            bytes += QString::number(b, 16).rightJustified(2, QLatin1Char('0'));
        bus << QStringLiteral("%1 %2 %3").arg(t.read ? "R" : "W", bytes).arg(t.status, 4, 16, QLatin1Char('0'));
    }
    return bus.join(QLatin1Char(' '));
}

bool TestOpenRefusals::set(int address, int command, int word)
{
    return sim.command("SET " + std::to_string(address) + " " + std::to_string(command) + " " + std::to_string(word))
               .rfind("OK", 0) == 0;
}

bool TestOpenRefusals::signedWord(uint8_t command) const
{
    bool isSigned = false;
    if (auto *second = dynamic_cast<hvn_2nd_gen_common *>(page)) {
        (void)second;
        const hvn_2nd_gen_common::LimitBox *limit = hvn_2nd_gen_common::limitBox(command);
        isSigned = limit && limit->signedWord;
    } else if (auto *first = dynamic_cast<hvn_1st_gen_common *>(page)) {
        for (const firstGenLimitBoxes::LimitRow &row : first->limitBoxes.limitRows())
            if (row.command == command)
                isSigned = row.signedBox != nullptr;
    }
    return isSigned;
}

double TestOpenRefusals::realOf(uint8_t command, int word) const
{
    return double(PMBusDirectToReal(handle, command, signedWord(command) ? int(int16_t(word)) : word));
}

int TestOpenRefusals::wordOf(uint8_t command, double real) const
{
    return PMBusRealToDirectWord(handle, command, float(real), signedWord(command) ? 1 : 0);
}

QMap<uint8_t, int> TestOpenRefusals::snapshot(const QString &model)
{
    QMap<uint8_t, int> words;
    const int address = pagetest::allChipsAddress(model);
    for (uint8_t command : commandsOf(model))
        words.insert(command, held(address, command));
    return words;
}

QString TestOpenRefusals::crossedOnTheBus(const QString &model, QMap<uint8_t, int> start)
{
    const int address = pagetest::allChipsAddress(model);
    const QList<Pair> pairs = pairsOf(model);
    const auto crossed = [&](const QString &when) {
        for (const Pair &pair : pairs)
            if (realOf(pair.lower, start.value(pair.lower)) > realOf(pair.upper, start.value(pair.upper)))
                return QStringLiteral("%1 above %2 %3").arg(nameOf(model, pair.lower), nameOf(model, pair.upper), when);
        return QString();
    };
    if (const QString before = crossed(QStringLiteral("before the Open")); !before.isEmpty())
        return before;
    for (const hvnsim::Transaction &t : sim.transactions()) {
        if (t.address != address || t.read || t.written.size() != 3 || t.status != 0 || !start.contains(t.written[0]))
            continue;
        start.insert(t.written[0], t.written[1] | (t.written[2] << 8));
        if (const QString after = crossed(QStringLiteral("after a write of %1").arg(nameOf(model, t.written[0])));
            !after.isEmpty())
            return after;
    }
    // The replay holds what the chip ends with.
    for (auto it = start.cbegin(); it != start.cend(); ++it)
        if (held(address, it.key()) != it.value())
            return QStringLiteral("the replay of %1 is not what the chip holds").arg(nameOf(model, it.key()));
    return QString();
}

void TestOpenRefusals::refusedLimitLeavesNoPairCrossed_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    QTest::addColumn<bool>("upperRefused");
    QTest::addColumn<bool>("up"); // the file moves both up, the lower past where the upper stands
    for (const QString &model : chipsOfThisProgram())
        for (const Pair &pair : pairsCarried(model, true))
            for (bool upperRefused : {true, false})
                for (bool up : {true, false})
                    QTest::addRow("%s %s/%s, %s refused, %s", qPrintable(model), qPrintable(nameOf(model, pair.lower)),
                                  qPrintable(nameOf(model, pair.upper)), upperRefused ? "upper" : "lower",
                                  up ? "up" : "down")
                        << model << int(pair.lower) << int(pair.upper) << upperRefused << up;
}

// A file that moves a pair past each other's place (both up, or both down) while the chip refuses
// one of the two: the one that goes first refused, its partner would pass what the chip still
// holds of it, and is not written but named; the one that goes second refused, the chip holds the
// partner's new value and the refused one's old, in order. No pair of the table stands crossed
// at any moment on the bus.
void TestOpenRefusals::refusedLimitLeavesNoPairCrossed()
{
    QFETCH(QString, model);
    QFETCH(int, lower);
    QFETCH(int, upper);
    QFETCH(bool, upperRefused);
    QFETCH(bool, up);
    const int address = pagetest::allChipsAddress(model);
    QVERIFY(place(model));
    const double low = realOf(uint8_t(lower), held(address, lower));
    const double high = realOf(uint8_t(upper), held(address, upper));
    QVERIFY2(low < high, qPrintable(QStringLiteral("%1 and %2 at power-up").arg(low).arg(high)));
    // Four places a < b < c < d between the two: one pair stands on a and b, the other on c and d;
    // the limits kept between the two (a chain of pairs) stand in between.
    const QList<uint8_t> between = keptBetween(model, uint8_t(lower), uint8_t(upper));
    const auto stand = [&](double from, double to) {
        QVERIFY(set(address, lower, wordOf(uint8_t(lower), from)));
        for (int i = 0; i < between.size(); ++i)
            QVERIFY(set(address, between[i],
                        wordOf(between[i], from + (to - from) * (i + 1) / (between.size() + 1))));
        QVERIFY(set(address, upper, wordOf(uint8_t(upper), to)));
    };
    const double span = high - low;
    const double a = low + 0.05 * span, b = low + 0.4 * span, c = low + 0.6 * span, d = low + 0.95 * span;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("moved.xml"));
    stand(up ? c : a, up ? d : b);
    QVERIFY(save(file));
    stand(up ? a : c, up ? b : d);
    const QMap<uint8_t, int> before = snapshot(model);

    const int refused = upperRefused ? upper : lower;
    const int partner = upperRefused ? lower : upper;
    QVERIFY(sim.ok("INJECT nack_data addr=" + std::to_string(address) + " cmd=" + std::to_string(refused) +
                   " count=-1"));
    QVERIFY(sim.clearLog());
    const QStringList lines = open(file, model);
    QVERIFY(sim.clearInjections());
    const QString all = lines.join('\n');

    const QString crossed = crossedOnTheBus(model, before);
    QVERIFY2(crossed.isEmpty(), qPrintable(crossed + '\n' + all));
    QCOMPARE(held(address, refused), before.value(uint8_t(refused)));
    const QString file_ = QStringLiteral("! State file %1: ").arg(file);
    const QString refusedName = nameOf(model, uint8_t(refused));
    const QString partnerName = nameOf(model, uint8_t(partner));
    const QStringList account = lines.filter(file_ + QStringLiteral("not written, the chip holds what it held: "));
    QVERIFY2(account.size() == 1 && names(account.first(), model, refusedName), qPrintable(all));
    // The one that goes first: the upper going up, the lower coming down. The partner would pass
    // it, or (a chain) the limit kept between them next to it, itself held back.
    if (upperRefused == up) {
        QStringList passed{refusedName};
        for (uint8_t each : between)
            passed << nameOf(model, each);
        const QStringList heldBack = lines.filter(QRegularExpression(
            QStringLiteral("^%1%2 not written: it would pass (%3), which the chip holds at ")
                .arg(QRegularExpression::escape(file_), partnerName, passed.join(QLatin1Char('|')))));
        QVERIFY2(heldBack.size() == 1, qPrintable(all));
        QVERIFY2(names(account.first(), model, partnerName), qPrintable(all));
        QCOMPARE(held(address, partner), before.value(uint8_t(partner)));
    } else {
        QVERIFY2(held(address, partner) != before.value(uint8_t(partner)), qPrintable(all));
        QVERIFY2(!names(account.first(), model, partnerName), qPrintable(all));
    }
}

void TestOpenRefusals::unreadLimitHoldsItsPartnerBack_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("unread");
    QTest::addColumn<int>("partner");
    // The partner is one the file carries: a file that does not set it has nothing to hold back.
    for (const QString &model : chipsOfThisProgram())
        for (const Pair &pair : pairsOf(model)) {
            if (carried.value(model).contains(pair.lower))
                QTest::addRow("%s %s unread", qPrintable(model), qPrintable(nameOf(model, pair.upper)))
                    << model << int(pair.upper) << int(pair.lower);
            if (carried.value(model).contains(pair.upper))
                QTest::addRow("%s %s unread", qPrintable(model), qPrintable(nameOf(model, pair.lower)))
                    << model << int(pair.lower) << int(pair.upper);
        }
}

// A limit the chip has refused from before placement, so never read: the page does not know
// where it stands, and a file's value of its partner is not written (it might pass it), but
// named with the reason.
void TestOpenRefusals::unreadLimitHoldsItsPartnerBack()
{
    QFETCH(QString, model);
    QFETCH(int, unread);
    QFETCH(int, partner);
    const int address = pagetest::allChipsAddress(model);
    QVERIFY(place(model));
    const int partnerWas = held(address, partner);
    // The file moves the partner a tenth of the way towards the nearest of its partners on the
    // unread one's side, staying in order with every one.
    const double from = realOf(uint8_t(partner), partnerWas);
    const bool towardsAbove = partnersOf(model, uint8_t(partner), true).contains(uint8_t(unread));
    double nearest = realOf(uint8_t(unread), held(address, unread));
    for (uint8_t other : partnersOf(model, uint8_t(partner), towardsAbove)) {
        const double at = realOf(other, held(address, other));
        nearest = towardsAbove ? std::min(nearest, at) : std::max(nearest, at);
    }
    QVERIFY(set(address, partner, wordOf(uint8_t(partner), from + 0.1 * (nearest - from))));
    QVERIFY(held(address, partner) != partnerWas);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("moved.xml"));
    QVERIFY(save(file));
    QVERIFY(set(address, partner, partnerWas));
    QVERIFY(sim.ok("INJECT nack_cmd addr=" + std::to_string(address) + " cmd=" + std::to_string(unread) +
                   " count=-1"));
    QVERIFY(placeAgain(model));

    QVERIFY(sim.clearLog());
    const QStringList lines = open(file, model);
    QVERIFY(sim.clearInjections());
    const QString all = lines.join('\n');
    for (const hvnsim::Transaction &t : sim.transactions())
        QVERIFY2(t.address != address || t.read || t.written.size() < 2 || t.written[0] != partner, qPrintable(all));
    QCOMPARE(held(address, partner), partnerWas);
    const QString partnerName = nameOf(model, uint8_t(partner));
    const QStringList heldBack =
        lines.filter(QStringLiteral("! State file %1: %2 not written: it is kept ").arg(file, partnerName));
    QVERIFY2(heldBack.size() == 1 && heldBack.first().contains(
                                         QStringLiteral("%1, whose value the page does not know").arg(nameOf(model, uint8_t(unread)))),
             qPrintable(all));
}

void TestOpenRefusals::refusedComposedLeavesNothingUntold_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("refused");
    // On a hot-swap chip, GATE_MASK goes with ALERT_MASK: written after it, or named with it.
    for (const QString &model : chipsOfThisProgram())
        for (uint8_t command : composedRegisters(model))
            QTest::addRow("%s %s refused", qPrintable(model), qPrintable(nameOf(model, command))) << model << int(command);
}

// A file that sets many registers (every setting choice and mask) while the chip refuses one of
// the registers the page composes: each other register the file sets is written or named in
// the event log, and so is the refused one.
void TestOpenRefusals::refusedComposedLeavesNothingUntold()
{
    QFETCH(QString, model);
    QFETCH(int, refused);
    const int address = pagetest::allChipsAddress(model);
    QVERIFY(place(model));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("chosen.xml"));
    const QMap<uint8_t, int> unchanged = snapshot(model);
    changeChoices(pagetest::settingChoices(model));
    // A limit the file moves too: the output's under-voltage warning, kept in order with no other,
    // or the input's over-voltage warning raised a little.
    const bool outputWarning = commandsOf(model).contains(0x43);
    const int limit = outputWarning ? 0x43 : 0x57;
    QVERIFY(set(address, limit, held(address, limit) + (outputWarning ? -8 : 8)));
    const QMap<uint8_t, int> saved = snapshot(model);
    QVERIFY(saved.value(uint8_t(refused)) != unchanged.value(uint8_t(refused)));
    QVERIFY(save(file));
    for (auto it = unchanged.cbegin(); it != unchanged.cend(); ++it)
        if (it.value() >= 0 && saved.value(it.key()) != it.value())
            QVERIFY(set(address, it.key(), it.value()));

    QVERIFY(sim.ok("INJECT nack_data addr=" + std::to_string(address) + " cmd=" + std::to_string(refused) +
                   " count=-1"));
    const QStringList lines = open(file, model);
    QVERIFY(sim.clearInjections());
    const QString all = lines.join('\n');
    const QStringList notWritten = lines.filter(QStringLiteral("not written"));
    const auto named = [&](uint8_t command) {
        for (const QString &line : notWritten)
            if (names(line, model, nameOf(model, command)))
                return true;
        return false;
    };
    QVERIFY2(named(uint8_t(refused)), qPrintable(all));
    QCOMPARE(held(address, refused), unchanged.value(uint8_t(refused)));
    int changed = 0;
    for (auto it = saved.cbegin(); it != saved.cend(); ++it) {
        if (it.value() == unchanged.value(it.key()))
            continue;
        ++changed;
        QVERIFY2(held(address, it.key()) == it.value() || named(it.key()),
                 qPrintable(nameOf(model, it.key()) + QStringLiteral(" neither written nor named\n") + all));
    }
    QVERIFY(changed >= 3);
}

void TestOpenRefusals::noLimitInAnotherScale_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("setting");
    QTest::addColumn<bool>("unread"); // refused from before placement; else refused in the Open
    for (const QString &model : chipsOfThisProgram())
        for (uint8_t setting : scaleSettings(model))
            for (bool unread : {true, false})
                QTest::addRow("%s %s %s", qPrintable(model), qPrintable(nameOf(model, setting)),
                              unread ? "unread" : "refused")
                    << model << int(setting) << unread;
}

// A file saved under another setting than the chip holds, a setting the current and power limits
// are converted through, which the page could not read or the chip refuses in the Open: no limit
// converted through it is written (its word would count in a scale the chip does not hold), and
// each is named with the reason.
void TestOpenRefusals::noLimitInAnotherScale()
{
    QFETCH(QString, model);
    QFETCH(int, setting);
    QFETCH(bool, unread);
    const int address = pagetest::allChipsAddress(model);
    QVERIFY(place(model));
    const int settingWas = held(address, setting);
    {
        CoutCapture quiet;
        StderrCapture quieter;
        ModalAnswerer boxes(QStringLiteral("OK"));
        QWidget *changes = control(settingControl(model, uint8_t(setting)));
        if (auto *choice = qobject_cast<QComboBox *>(changes)) {
            // On the first generation a register item of the other scale: the pin's items differ
            // only in the user's word on the board's pin, which the chip does not hold.
            if (pagetest::secondGeneration(model))
                choice->setCurrentIndex((choice->currentIndex() + 1) % choice->count());
            else
                pagetest::switchSetting(choice);
        } else if (auto *number = qobject_cast<QDoubleSpinBox *>(changes)) {
            // Half or half again, whichever the box's range leaves room for.
            const double now = number->value();
            number->setValue(now * 1.5 <= number->maximum() ? now * 1.5 : std::max(number->minimum(), now * 0.5));
        } else {
            QFAIL("no control of the setting");
        }
        QCoreApplication::processEvents();
    }
    QVERIFY(held(address, setting) != settingWas);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("other scale.xml"));
    QVERIFY(save(file));
    QVERIFY(set(address, setting, settingWas));
    // The chip moved each limit the file carries a little since (a chip whose scale the setting
    // does not change would hold the file's values again): the file has a value to write for each.
    const QList<uint8_t> converted = convertedThrough(model, uint8_t(setting));
    QVERIFY(!converted.isEmpty());
    for (uint8_t command : converted)
        if (const int word = held(address, command); !elementOf(command).isEmpty() && word >= 64)
            QVERIFY(set(address, command, word - word / 32));
    const std::string refuse = std::string(unread ? "INJECT nack_cmd" : "INJECT nack_data") +
                               " addr=" + std::to_string(address) + " cmd=" + std::to_string(setting) + " count=-1";
    QVERIFY(sim.ok(refuse));
    if (unread)
        QVERIFY(placeAgain(model));

    QVERIFY(sim.clearLog());
    const QStringList lines = open(file, model);
    QVERIFY(sim.clearInjections());
    const QString all = lines.join('\n');
    for (const hvnsim::Transaction &t : sim.transactions())
        QVERIFY2(t.address != address || t.read || t.written.size() < 2 || !converted.contains(t.written[0]),
                 qPrintable(QStringLiteral("%1 written\n").arg(nameOf(model, t.written[0])) + all));
    const QString reason = unread ? QStringLiteral("which the page could not read") : QStringLiteral("which the chip did not take");
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(saved.readAll());
    for (uint8_t command : converted) {
        // A limit whose value in the file the chip holds already (a page that keeps a limit's
        // amperes across a change of scale) has nothing to be written or named.
        const QString element = elementOf(command);
        const QRegularExpressionMatch given =
            QRegularExpression(QStringLiteral("<%1>([^<]*)</%1>").arg(element)).match(xml);
        // A limit the file gives through no box of its own (the second generation's IIN_OC_FAULT_LIMIT,
        // set through the design page's threshold) is judged by the bus alone, above.
        if (!given.hasMatch())
            continue;
        bool holdsIt = false;
        onPage(page, [&](auto *p) {
            QDoubleSpinBox *box = p->doubleSpinBoxMap.value(element);
            holdsIt = box && given.hasMatch() && !shownfields::displayed(box).isEmpty() &&
                      box->textFromValue(given.captured(1).toDouble()) == shownfields::displayed(box);
        });
        if (holdsIt)
            continue;
        const QString name = nameOf(model, command);
        const QStringList told = lines.filter(
            QStringLiteral("! State file %1: %2 not written: its value counts in the scale").arg(file, name));
        // Unread, the limit has no value on the page either: the Open's line of registers it has
        // no value of names it as well.
        const bool namedWithoutValue =
            unread && !lines.filter(QRegularExpression(QStringLiteral("not written, the page has no value of .*\\b%1\\b")
                                                           .arg(name)))
                           .isEmpty();
        QVERIFY2(namedWithoutValue || (told.size() == 1 && told.first().contains(reason) &&
                                       told.first().contains(nameOf(model, uint8_t(setting)))),
                 qPrintable(name + QStringLiteral(" not named\n") + all + '\n' + busOf(address)));
    }
}

void TestOpenRefusals::limitsAtOneValueGoAsTheirPairSays_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    QTest::addColumn<bool>("up");
    // Pairs of one conversion, so that the two stand at one value.
    for (const QString &model : chipsOfThisProgram())
        for (bool up : {true, false}) {
            QTest::addRow("%s input warnings %s", qPrintable(model), up ? "up" : "down")
                << model << 0x58 << 0x57 << up;
            if (pagetest::secondGeneration(model))
                QTest::addRow("%s power good %s", qPrintable(model), up ? "up" : "down")
                    << model << 0x5F << 0x5E << up;
        }
}

// A pair standing at one value that the file moves to one value: the upper goes first going up,
// the lower first coming down, so that neither passes the other on the way and both are written.
void TestOpenRefusals::limitsAtOneValueGoAsTheirPairSays()
{
    QFETCH(QString, model);
    QFETCH(int, lower);
    QFETCH(int, upper);
    QFETCH(bool, up);
    const int address = pagetest::allChipsAddress(model);
    QVERIFY(place(model));
    const double low = realOf(uint8_t(lower), held(address, lower));
    const double high = realOf(uint8_t(upper), held(address, upper));
    QVERIFY(low < high);
    const double now = low + (up ? 0.3 : 0.7) * (high - low);
    const double then = low + (up ? 0.7 : 0.3) * (high - low);
    const auto stand = [&](double at) {
        QVERIFY(set(address, lower, wordOf(uint8_t(lower), at)));
        QVERIFY(set(address, upper, wordOf(uint8_t(upper), at)));
    };
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("together.xml"));
    stand(then);
    QVERIFY(save(file));
    // The two at one value in the file, as a rule of the page's leaves them: the lower's element
    // given the upper's text (their conversions need not give one word the same value).
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QString xml = QString::fromUtf8(saved.readAll());
    saved.close();
    const QRegularExpression upperElement(QStringLiteral("<%1>([^<]*)</%1>").arg(elementOf(uint8_t(upper))));
    const QRegularExpressionMatch upperText = upperElement.match(xml);
    QVERIFY(upperText.hasMatch());
    const QRegularExpression lowerElement(QStringLiteral("<%1>[^<]*</%1>").arg(elementOf(uint8_t(lower))));
    QVERIFY(xml.contains(lowerElement));
    xml.replace(lowerElement, QStringLiteral("<%1>%2</%1>").arg(elementOf(uint8_t(lower)), upperText.captured(1)));
    QVERIFY(saved.open(QIODevice::WriteOnly | QIODevice::Truncate));
    saved.write(xml.toUtf8());
    saved.close();
    stand(now);
    const QMap<uint8_t, int> before = snapshot(model);
    QCOMPARE(realOf(uint8_t(lower), before.value(uint8_t(lower))), realOf(uint8_t(upper), before.value(uint8_t(upper))));

    QVERIFY(sim.clearLog());
    const QStringList lines = open(file, model);
    const QString all = lines.join('\n');
    QList<int> written;
    for (const hvnsim::Transaction &t : sim.transactions())
        if (t.address == address && !t.read && t.written.size() == 3 && (t.written[0] == lower || t.written[0] == upper))
            written << t.written[0];
    QVERIFY2(written == (up ? QList<int>{upper, lower} : QList<int>{lower, upper}), qPrintable(all));
    QVERIFY2(lines.filter(QStringLiteral("not written")).isEmpty(), qPrintable(all));
    const QString crossed = crossedOnTheBus(model, before);
    QVERIFY2(crossed.isEmpty(), qPrintable(crossed + '\n' + all));
}

void TestOpenRefusals::crossedPairInFileTold_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    for (const QString &model : chipsOfThisProgram())
        for (const Pair &pair : pairsCarried(model, true))
            QTest::addRow("%s %s/%s", qPrintable(model), qPrintable(nameOf(model, pair.lower)),
                          qPrintable(nameOf(model, pair.upper)))
                << model << int(pair.lower) << int(pair.upper);
}

// A file that holds a pair crossed (edited by hand, or saved from a chip that held it so): the
// Open does not land it crossed on the chip, and tells which limit it did not write.
void TestOpenRefusals::crossedPairInFileTold()
{
    QFETCH(QString, model);
    QFETCH(int, lower);
    QFETCH(int, upper);
    const int address = pagetest::allChipsAddress(model);
    QVERIFY(place(model));
    const int lowerWas = held(address, lower), upperWas = held(address, upper);
    const double low = realOf(uint8_t(lower), lowerWas);
    const double high = realOf(uint8_t(upper), upperWas);
    QVERIFY(low < high);
    const double lowerThen = low + 0.7 * (high - low), upperThen = low + 0.3 * (high - low);
    QVERIFY(set(address, lower, wordOf(uint8_t(lower), lowerThen)));
    QVERIFY(set(address, upper, wordOf(uint8_t(upper), upperThen)));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("crossed.xml"));
    QVERIFY(save(file));
    QVERIFY(set(address, lower, lowerWas));
    QVERIFY(set(address, upper, upperWas));
    const QMap<uint8_t, int> before = snapshot(model);

    QVERIFY(sim.clearLog());
    const QStringList lines = open(file, model);
    const QString all = lines.join('\n');
    const QString crossed = crossedOnTheBus(model, before);
    QVERIFY2(crossed.isEmpty(), qPrintable(crossed + '\n' + all));
    const QStringList told = lines.filter(QRegularExpression(
        QStringLiteral("^! State file .*: (%1|%2) not written: it would pass ")
            .arg(nameOf(model, uint8_t(lower)), nameOf(model, uint8_t(upper)))));
    // A pair of its own: one of the two is told. A chain, the limits kept between the two
    // standing where the chip holds them: each end is told that passes the one next to it.
    const QList<uint8_t> between = keptBetween(model, uint8_t(lower), uint8_t(upper));
    const int ends = between.isEmpty()
                         ? 1
                         : int(lowerThen > realOf(between.first(), before.value(between.first()))) +
                               int(upperThen < realOf(between.last(), before.value(between.last())));
    QVERIFY2(ends >= 1 && told.size() == ends, qPrintable(all));
}

void TestOpenRefusals::limitPastPartnerTheFileLacks_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("given");  // the limit the file carries
    QTest::addColumn<int>("lacked"); // its partner, which the file does not carry
    QTest::addColumn<bool>("past");  // the file's value would pass where the chip holds the partner
    for (const QString &model : chipsOfThisProgram())
        for (const Pair &pair : pairsCarried(model, false)) {
            const bool lowerGiven = carried.value(model).contains(pair.lower);
            const uint8_t given = lowerGiven ? pair.lower : pair.upper;
            const uint8_t lacked = lowerGiven ? pair.upper : pair.lower;
            for (bool past : {true, false})
                QTest::addRow("%s %s %s %s", qPrintable(model), qPrintable(nameOf(model, given)),
                              past ? "past" : "short of", qPrintable(nameOf(model, lacked)))
                    << model << int(given) << int(lacked) << past;
        }
    // The first generation's files carry both limits of every pair: a row that says so.
    bool any = false;
    for (const QString &model : chipsOfThisProgram())
        any = any || !pairsCarried(model, false).isEmpty();
    if (!any)
        QTest::newRow("no such pair") << QString() << 0 << 0 << false;
}

// A file that sets one limit of a pair and not the other (the file carries no box of it), while
// the chip has moved the other since the save: the file's limit is written while it stays in
// order with what the chip holds of its partner, and otherwise is not written but named.
void TestOpenRefusals::limitPastPartnerTheFileLacks()
{
    QFETCH(QString, model);
    QFETCH(int, given);
    QFETCH(int, lacked);
    QFETCH(bool, past);
    if (model.isEmpty())
        QSKIP("the state files of these chips carry both limits of every pair");
    const int address = pagetest::allChipsAddress(model);
    QVERIFY(place(model));
    const bool givenLower = partnersOf(model, uint8_t(given), true).contains(uint8_t(lacked));
    const int givenWas = held(address, given);
    const double low = realOf(uint8_t(givenLower ? given : lacked), held(address, givenLower ? given : lacked));
    const double high = realOf(uint8_t(givenLower ? lacked : given), held(address, givenLower ? lacked : given));
    QVERIFY(low < high);
    const auto at = [&](double share) { return low + share * (high - low); };
    QVERIFY(set(address, given, wordOf(uint8_t(given), at(givenLower ? 0.8 : 0.2))));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("one of two.xml"));
    QVERIFY(save(file));
    QVERIFY(set(address, given, givenWas));
    // The partner moved behind the page, past the file's value or short of it.
    const double partnerAt = givenLower ? at(past ? 0.5 : 0.9) : at(past ? 0.5 : 0.1);
    QVERIFY(set(address, lacked, wordOf(uint8_t(lacked), partnerAt)));
    const QMap<uint8_t, int> before = snapshot(model);

    QVERIFY(sim.clearLog());
    const QStringList lines = open(file, model);
    const QString all = lines.join('\n');
    const QString crossed = crossedOnTheBus(model, before);
    QVERIFY2(crossed.isEmpty(), qPrintable(crossed + '\n' + all));
    QCOMPARE(held(address, lacked), before.value(uint8_t(lacked)));
    const QString givenName = nameOf(model, uint8_t(given));
    const QStringList heldBack =
        lines.filter(QStringLiteral("! State file %1: %2 not written: it would pass %3, which the chip holds at ")
                         .arg(file, givenName, nameOf(model, uint8_t(lacked))));
    if (past) {
        QVERIFY2(heldBack.size() == 1, qPrintable(all));
        QCOMPARE(held(address, given), givenWas);
    } else {
        QVERIFY2(heldBack.isEmpty(), qPrintable(all));
        QVERIFY2(held(address, given) != givenWas, qPrintable(all));
    }
}

QTEST_MAIN(TestOpenRefusals)
#include "tst_open_refusals.moc"
