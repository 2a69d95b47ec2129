// The controls of a register show what the page's record holds of it: no value and no input
// while it has none, the value once read, the last value greyed once the chip may hold another
// or a write of it is in doubt, and as the page's own rules enable them once they show a value,
// whatever those rules said meanwhile. A control derived from several registers shows a value
// only while all of them have one.
#include "chipHolds.h"
#include "heldControls.h"
#include "registerTable.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QWidget>
#include <QtTest>

namespace {

// What happens to the register (through the record) or to its controls (the page's own rules).
enum Step { Holds, Lost, Doubt, Confirm, Forget, Unanswered, PageEnables, PageDisables, ParentEnables };

const uint8_t shown = 0xDB;

bool greyed(const QWidget *control)
{
    const QPalette palette = control->palette();
    return palette.color(QPalette::Active, QPalette::Text) == palette.color(QPalette::Disabled, QPalette::Text);
}

QString displayed(QDoubleSpinBox *box)
{
    return box->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly)->displayText();
}

} // namespace

Q_DECLARE_METATYPE(QList<Step>)
Q_DECLARE_METATYPE(ChipHolds::Shown)

class TestHeldControls : public QObject
{
    Q_OBJECT

private slots:
    void controlsShowTheRecord_data();
    void controlsShowTheRecord();
    void derivedValueNeedsEveryRegister();
    void valueThroughAnUnknownSettingHasNone_data();
    void valueThroughAnUnknownSettingHasNone();
    void tableBindsAndReadsEachRowOnce();
    void derivedValueLeavesNoOtherRegisterInDoubt();
};

void TestHeldControls::controlsShowTheRecord_data()
{
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<ChipHolds::Shown>("state");
    QTest::addColumn<bool>("known");    // the page computes with the value
    QTest::addColumn<bool>("enabled");
    using S = ChipHolds::Shown;
    QTest::newRow("never read") << QList<Step>{} << S::Unread << false << false;
    QTest::newRow("read") << QList<Step>{Holds} << S::Known << true << true;
    QTest::newRow("never read, a read fails") << QList<Step>{Lost} << S::Unread << false << false;
    QTest::newRow("read, then lost") << QList<Step>{Holds, Lost} << S::Stale << false << true;
    QTest::newRow("lost, read again") << QList<Step>{Holds, Lost, Holds} << S::Known << true << true;
    QTest::newRow("read, a write in doubt") << QList<Step>{Holds, Doubt} << S::Stale << true << true;
    QTest::newRow("in doubt, read back") << QList<Step>{Holds, Doubt, Confirm} << S::Known << true << true;
    QTest::newRow("lost, a read back confirms no doubt") << QList<Step>{Holds, Lost, Confirm} << S::Stale << false
                                                         << true;
    QTest::newRow("never read, a write in doubt") << QList<Step>{Doubt} << S::Unread << false << false;
    QTest::newRow("read, then forgotten") << QList<Step>{Holds, Forget} << S::Unread << false << false;
    QTest::newRow("read, a read fails unasked") << QList<Step>{Holds, Unanswered} << S::Known << true << true;
    QTest::newRow("page enables it unread") << QList<Step>{PageEnables} << S::Unread << false << false;
    QTest::newRow("page enables it unread, then read") << QList<Step>{PageEnables, Holds} << S::Known << true << true;
    QTest::newRow("page disables it unread, then read") << QList<Step>{PageDisables, Holds} << S::Known << true
                                                        << false;
    QTest::newRow("page disables, enables it unread, then read")
        << QList<Step>{PageDisables, PageEnables, Holds} << S::Known << true << true;
    QTest::newRow("parent enabled while unread") << QList<Step>{ParentEnables} << S::Unread << false << false;
    QTest::newRow("parent enabled while unread, then read") << QList<Step>{ParentEnables, Holds} << S::Known << true
                                                            << true;
}

void TestHeldControls::controlsShowTheRecord()
{
    QFETCH(QList<Step>, steps);
    QFETCH(ChipHolds::Shown, state);
    QFETCH(bool, known);
    QFETCH(bool, enabled);

    QWidget parent;
    auto *choice = new QComboBox(&parent);
    choice->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")});
    choice->setCurrentIndex(0);
    auto *number = new QDoubleSpinBox(&parent);
    number->setValue(3.5);
    parent.setEnabled(false);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    parent.setEnabled(true);

    ChipHolds record;
    HeldControls held(record);
    held.shows(shown, {choice, number});
    // Holding a choice without a value, or showing it again, says nothing to the slots that compose
    // a register from it: only the page's own choice is heard.
    bool pageChooses = false;
    int heldChanges = 0;
    connect(choice, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [&] { heldChanges += !pageChooses; });
    for (Step step : steps) {
        switch (step) {
        case Holds:
            record.holds(shown, 2);
            // The page shows what was read.
            pageChooses = true;
            choice->setCurrentIndex(2);
            pageChooses = false;
            break;
        case Lost: record.lost(shown); break;
        case Doubt: record.doubt(shown); break;
        case Confirm: record.confirm(shown); break;
        case Forget: record.forget(shown); break;
        case Unanswered: record.unanswered(shown); break;
        case PageEnables:
            choice->setEnabled(true);
            number->setEnabled(true);
            break;
        case PageDisables:
            choice->setEnabled(false);
            number->setEnabled(false);
            break;
        case ParentEnables:
            parent.setEnabled(false);
            parent.setEnabled(true);
            break;
        }
    }

    QCOMPARE(record.shown(shown), state);
    QCOMPARE(record.known(shown), known);
    for (QWidget *control : {static_cast<QWidget *>(choice), static_cast<QWidget *>(number)}) {
        QCOMPARE(held.state(control), state);
        QCOMPARE(control->isEnabled(), enabled);
        QCOMPARE(greyed(control), state == ChipHolds::Shown::Stale);
    }
    if (state == ChipHolds::Shown::Unread) {
        QCOMPARE(choice->currentIndex(), -1);
        QCOMPARE(displayed(number), QString());
    } else {
        QCOMPARE(choice->currentText(), QStringLiteral("4"));
        QCOMPARE(displayed(number), number->textFromValue(3.5));
    }
    QCOMPARE(heldChanges, 0);
}

void TestHeldControls::derivedValueNeedsEveryRegister()
{
    QDoubleSpinBox derived;
    derived.setValue(12.0);
    ChipHolds record;
    HeldControls held(record);
    held.derives(&derived, {0x38, 0xD9});
    record.holds(0x38, 50000);
    QCOMPARE(held.state(&derived), ChipHolds::Shown::Unread);
    QVERIFY(!derived.isEnabled());
    record.holds(0xD9, 0x10);
    QCOMPARE(held.state(&derived), ChipHolds::Shown::Known);
    QVERIFY(derived.isEnabled());
    record.lost(0xD9);
    QCOMPARE(held.state(&derived), ChipHolds::Shown::Stale);
    record.forget(0x38);
    QCOMPARE(held.state(&derived), ChipHolds::Shown::Unread);
    QVERIFY(!derived.isEnabled());
}

namespace {

// What happens to the setting a limit is converted through.
enum SettingStep { SettingHolds, SettingLost, SettingDoubted, SettingForgotten, SettingNeverRead };

} // namespace

Q_DECLARE_METATYPE(SettingStep)

// A limit read and known whose real value is converted through a setting: while the page does not
// know the setting, the limit has no value (no text, no input) and is not convertible; while the
// setting is in doubt, the limit's value is too; a change of the setting is told as a change of
// the limit, so that its controls follow at once.
void TestHeldControls::valueThroughAnUnknownSettingHasNone_data()
{
    QTest::addColumn<SettingStep>("step");
    QTest::addColumn<ChipHolds::Shown>("limitShown");
    QTest::addColumn<bool>("convertible");
    QTest::newRow("setting read") << SettingHolds << ChipHolds::Shown::Known << true;
    QTest::newRow("setting never read") << SettingNeverRead << ChipHolds::Shown::Unread << false;
    QTest::newRow("setting lost after a restart") << SettingLost << ChipHolds::Shown::Unread << false;
    QTest::newRow("setting without coefficients") << SettingForgotten << ChipHolds::Shown::Unread << false;
    QTest::newRow("setting's write in doubt") << SettingDoubted << ChipHolds::Shown::Stale << true;
}

void TestHeldControls::valueThroughAnUnknownSettingHasNone()
{
    QFETCH(SettingStep, step);
    QFETCH(ChipHolds::Shown, limitShown);
    QFETCH(bool, convertible);
    const uint8_t setting = 0xD9, limit = 0xD3;
    ChipHolds record;
    HeldControls held(record);
    QDoubleSpinBox box;
    box.setValue(59.77);
    record.convertedThrough(limit, {setting});
    held.shows(limit, {&box});
    record.holds(limit, 0x0096);
    if (step != SettingNeverRead)
        record.holds(setting, 0x1C);
    QList<uint8_t> told;
    record.onChange(this, [&told](uint8_t command) { told << command; });
    switch (step) {
    case SettingLost: record.lost(setting); break;
    case SettingDoubted: record.doubt(setting); break;
    case SettingForgotten: record.forget(setting); break;
    case SettingHolds:
    case SettingNeverRead: break;
    }
    record.dropListener(this);
    QCOMPARE(record.shown(limit), limitShown);
    QCOMPARE(record.convertible(limit), convertible);
    QCOMPARE(held.state(&box), limitShown);
    QCOMPARE(box.isEnabled(), limitShown != ChipHolds::Shown::Unread);
    QCOMPARE(displayed(&box).isEmpty(), limitShown == ChipHolds::Shown::Unread);
    if (step != SettingHolds && step != SettingNeverRead)
        QVERIFY2(told.contains(limit), "a change of the setting is a change of what is converted through it");
    // Read again, the setting gives the limit its value back.
    record.holds(setting, 0x0C);
    QCOMPARE(held.state(&box), ChipHolds::Shown::Known);
    QVERIFY(box.isEnabled());
}

// A page's table binds each row's controls and derived values to the record, says what each is
// converted through, reads on each path the rows that path reads, in the table's order, and names
// the order partners of a limit from both rows of a pair.
void TestHeldControls::tableBindsAndReadsEachRowOnce()
{
    struct Page
    {
        QDoubleSpinBox limit, twin, derived;
        QComboBox choice;
        QList<uint8_t> reads;
        QList<uint8_t> refusing;
    };
    using Row = registerTable::Row<Page>;
    const auto reader = [](uint8_t command) {
        return [command](Page &page) {
            page.reads << command;
            return !page.refusing.contains(command);
        };
    };
    Row setup;
    setup.command = 0xD9;
    setup.name = "DEVICE_SETUP";
    setup.paths = registerTable::settingPaths;
    setup.controls = [](Page &page) { return QList<QWidget *>{&page.choice}; };
    setup.read = reader(0xD9);
    Row current;
    current.command = 0xD3;
    current.name = "MFR_IIN_OC_WARN_LIMIT";
    current.paths = registerTable::settingPaths | registerTable::Tick;
    current.through = {0xD9};
    current.controls = [](Page &page) { return QList<QWidget *>{&page.limit, &page.twin}; };
    current.derived = [](Page &page) { return QList<QWidget *>{&page.derived}; };
    current.read = reader(0xD3);
    Row over, under;
    over.command = 0x57;
    over.name = "VIN_OV_WARN_LIMIT";
    over.paths = registerTable::Placement;
    over.read = reader(0x57);
    under.command = 0x58;
    under.name = "VIN_UV_WARN_LIMIT";
    under.paths = registerTable::Placement;
    under.keptBelow = {0x57};
    under.read = reader(0x58);
    const registerTable::Table<Page> table{setup, current, over, under};

    Page page;
    ChipHolds record;
    HeldControls held(record);
    table.bind(page, record, held);
    for (QWidget *control : {static_cast<QWidget *>(&page.limit), static_cast<QWidget *>(&page.twin),
                             static_cast<QWidget *>(&page.derived), static_cast<QWidget *>(&page.choice)})
        QCOMPARE(held.state(control), ChipHolds::Shown::Unread);
    record.holds(0xD3, 0x96);
    QCOMPARE(held.state(&page.twin), ChipHolds::Shown::Unread);
    record.holds(0xD9, 0x1C);
    for (QWidget *control : {static_cast<QWidget *>(&page.limit), static_cast<QWidget *>(&page.twin),
                             static_cast<QWidget *>(&page.derived)})
        QCOMPARE(held.state(control), ChipHolds::Shown::Known);
    // A derived value is no control of its register: a write that moved it and was not read back
    // leaves the register it is derived from in no doubt.
    held.doubt({&page.derived});
    QCOMPARE(held.state(&page.limit), ChipHolds::Shown::Known);

    QCOMPARE(table.commands(registerTable::Restart), (QList<uint8_t>{0xD9, 0xD3}));
    QCOMPARE(table.commands(registerTable::Tick), (QList<uint8_t>{0xD3}));
    QCOMPARE(table.convertedThrough(0xD9), (QList<uint8_t>{0xD3}));
    page.refusing = {0xD9};
    QCOMPARE(table.read(page, registerTable::File), QStringList{QStringLiteral("DEVICE_SETUP")});
    QCOMPARE(page.reads, (QList<uint8_t>{0xD9, 0xD3}));
    QCOMPARE(table.limitsAbove(0x58), QList<uint8_t>{0x57});
    QCOMPARE(table.limitsBelow(0x57), QList<uint8_t>{0x58});
    QVERIFY(table.limitsAbove(0x57).isEmpty());
    QCOMPARE(table.nameOf(0xD3), QStringLiteral("MFR_IIN_OC_WARN_LIMIT"));
    QVERIFY(!table.row(0x43));

    Row word;
    word.fields = {{{0x1, 4}, nullptr}, {{0x7, 5}, nullptr}};
    QCOMPARE(registerTable::Table<Page>::decode(word, 0xB0), (QList<uint32_t>{1, 5}));
    QCOMPARE(registerTable::Table<Page>::encode(word, 0x0C, {0, 2}), uint32_t(0x4C));
}

// A write of the sense resistor refused, its read-back failed: what its change moved is put back
// and left in doubt, the design value derived from the resistor and the current limit among it.
// The current limit was not asked of the chip: its own box is in no doubt; nor does a read of the
// resistor confirm a current limit in doubt for another reason.
void TestHeldControls::derivedValueLeavesNoOtherRegisterInDoubt()
{
    QDoubleSpinBox resistor, limit, derived;
    ChipHolds record;
    HeldControls held(record);
    held.shows(0x38, {&resistor});
    held.shows(0x5B, {&limit});
    held.derives(&derived, {0x5B, 0x38});
    record.holds(0x38, 50000);
    record.holds(0x5B, 0x120);
    held.doubt({&resistor, &derived});
    QCOMPARE(held.state(&resistor), ChipHolds::Shown::Stale);
    QCOMPARE(held.state(&derived), ChipHolds::Shown::Stale);
    QCOMPARE(held.state(&limit), ChipHolds::Shown::Known);
    QVERIFY(greyed(&derived) && !greyed(&limit));
    record.lost(0x5B);
    held.confirm({&resistor, &derived});
    QCOMPARE(held.state(&resistor), ChipHolds::Shown::Known);
    QCOMPARE(held.state(&limit), ChipHolds::Shown::Stale);
    QCOMPARE(held.state(&derived), ChipHolds::Shown::Stale);
}

QTEST_MAIN(TestHeldControls)
#include "tst_held_controls.moc"
