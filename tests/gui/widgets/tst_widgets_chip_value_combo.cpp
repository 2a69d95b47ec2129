// A combo box showing a field the chip holds: a value with a choice selects it; one without
// is shown as it is, with no choice current, instead of a blank box, and still gives its place
// in the choices' numbering to whatever composes the register from the box.
#include <QtTest/QtTest>

#include <QComboBox>
#include <QHBoxLayout>
#include <QImage>
#include <QWidget>

#include <memory>

#include "ComboTextRoom.h"
#include "comboBoxChipValue.h"

class TestWidgetsChipValueCombo : public QObject
{
    Q_OBJECT

private slots:
    void valueSelectsItsChoiceOrIsShownAsItIs_data();
    void valueSelectsItsChoiceOrIsShownAsItIs();
    void unlistedValueIsPaintedLikeAChoice();
    void choiceEndsTheUnlistedValue();
    void unlistedValuePutBackWithinAChoice();
    void mirrorShowsTheSameValue();
    void unlistedValueShowsWhole_data();
    void unlistedValueShowsWhole();
};

namespace {

std::unique_ptr<QComboBox> timerCombo()
{
    auto combo = std::make_unique<QComboBox>();
    combo->addItems({"1: 0.125ms", "2: 0.5ms", "3: 1ms"});
    combo->resize(220, 26);
    return combo;
}

} // namespace

void TestWidgetsChipValueCombo::valueSelectsItsChoiceOrIsShownAsItIs_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("shown");
    QTest::newRow("first choice") << 0 << 1 << 0 << "1: 0.125ms";
    QTest::newRow("last choice") << 2 << 3 << 2 << "3: 1ms";
    QTest::newRow("below the choices") << -1 << 0 << -1 << "Code 0 (unlisted)";
    QTest::newRow("above the choices") << 3 << 13 << -1 << "Code 13 (unlisted)";
}

void TestWidgetsChipValueCombo::valueSelectsItsChoiceOrIsShownAsItIs()
{
    QFETCH(int, index);
    QFETCH(int, code);
    QFETCH(int, current);
    QFETCH(QString, shown);
    auto combo = timerCombo();
    combo->setCurrentIndex(1);  // what it showed before the read
    comboBoxChipValue::show(combo.get(), index, code);
    QCOMPARE(combo->currentIndex(), current);
    QCOMPARE(comboBoxChipValue::shownText(combo.get()), shown);
    QCOMPARE(comboBoxChipValue::shownIndex(combo.get()), std::optional<int>(index));
    QCOMPARE(combo->count(), 3);  // no made-up choice to pick
}

// What the box paints for a value without a choice is what it paints for a choice of that
// text: the value is to be seen, and in the box's own look.
void TestWidgetsChipValueCombo::unlistedValueIsPaintedLikeAChoice()
{
    auto unlisted = timerCombo();
    comboBoxChipValue::show(unlisted.get(), -1, 0);
    auto listed = timerCombo();
    listed->addItem(QStringLiteral("Code 0 (unlisted)"));
    listed->setCurrentIndex(3);
    QCOMPARE(unlisted->grab().toImage(), listed->grab().toImage());
}

void TestWidgetsChipValueCombo::choiceEndsTheUnlistedValue()
{
    auto combo = timerCombo();
    comboBoxChipValue::show(combo.get(), -1, 0);
    combo->setCurrentIndex(2);  // the user's choice
    QCOMPARE(comboBoxChipValue::shownText(combo.get()), QStringLiteral("3: 1ms"));
    QCOMPARE(comboBoxChipValue::shownIndex(combo.get()), std::optional<int>(2));
    combo->setCurrentIndex(-1);  // emptied later by other means: no old chip value comes back
    QCOMPARE(comboBoxChipValue::shownText(combo.get()), QString());
    QCOMPARE(comboBoxChipValue::shownIndex(combo.get()), std::optional<int>());
    comboBoxChipValue::show(combo.get(), -1, 7);
    comboBoxChipValue::show(combo.get(), 0, 1);  // a later read with a choice
    combo->setCurrentIndex(-1);
    QCOMPARE(comboBoxChipValue::shownText(combo.get()), QString());
}

// A page's slot that hears a choice first may put the chip's value back at once (the chip
// refused the choice): the receivers after it still get the refused index, and must not take it
// for a choice that ended the unlisted value.
void TestWidgetsChipValueCombo::unlistedValuePutBackWithinAChoice()
{
    auto combo = timerCombo();
    bool refuse = false;
    QObject::connect(combo.get(), QOverload<int>::of(&QComboBox::currentIndexChanged), [&] {
        if (refuse && combo->currentIndex() >= 0) {
            refuse = false;
            comboBoxChipValue::show(combo.get(), -1, 0);
        }
    });
    comboBoxChipValue::show(combo.get(), -1, 0);
    refuse = true;
    combo->setCurrentIndex(2);
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(comboBoxChipValue::shownText(combo.get()), QStringLiteral("Code 0 (unlisted)"));
    QCOMPARE(comboBoxChipValue::shownIndex(combo.get()), std::optional<int>(-1));
}

void TestWidgetsChipValueCombo::mirrorShowsTheSameValue()
{
    auto source = timerCombo();
    auto mirror = timerCombo();
    mirror->setCurrentIndex(1);
    comboBoxChipValue::showSameAs(mirror.get(), source.get());  // nothing to show yet
    QCOMPARE(mirror->currentIndex(), 1);
    comboBoxChipValue::show(source.get(), -1, 0);
    comboBoxChipValue::showSameAs(mirror.get(), source.get());
    QCOMPARE(mirror->currentIndex(), -1);
    QCOMPARE(comboBoxChipValue::shownText(mirror.get()), QStringLiteral("Code 0 (unlisted)"));
    // A mirror may number its choices otherwise (the register page lists the sample counts the
    // other way round): it gives no value to compose from.
    QCOMPARE(comboBoxChipValue::shownIndex(mirror.get()), std::optional<int>());
}

void TestWidgetsChipValueCombo::unlistedValueShowsWhole_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("cap");  // the maximum width a form gave the box; 0 for none
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("mirror");  // shown as the mirror of a box that shows the value
    const QStringList counts{"1", "2", "4", "8", "16", "32", "64", "128"};
    QTest::newRow("short counts, capped") << counts << 92 << 15 << 15 << false;
    QTest::newRow("short counts, capped, mirrored") << counts << 92 << 13 << 13 << true;
    QTest::newRow("short counts, uncapped") << counts << 0 << 15 << 15 << false;
    QTest::newRow("one-letter choices") << QStringList{"0", "1"} << 0 << -1 << 0 << false;
    QTest::newRow("timer below its choices") << QStringList{"1: 0.125ms", "2: 0.5ms", "3: 1ms"} << 0 << -1 << 0
                                             << false;
}

// A box sized for its choices is given the room its chip's value needs when it shows one: in
// a row beside a stretch, laid out as a form lays it out, the whole "Code <n> (unlisted)" fits.
void TestWidgetsChipValueCombo::unlistedValueShowsWhole()
{
    QFETCH(QStringList, items);
    QFETCH(int, cap);
    QFETCH(int, index);
    QFETCH(int, code);
    QFETCH(bool, mirror);

    QWidget row;
    auto *layout = new QHBoxLayout(&row);
    auto *combo = new QComboBox(&row);
    combo->addItems(items);
    if (cap > 0)
        combo->setMaximumWidth(cap);
    layout->addWidget(combo);
    layout->addStretch(1);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    const int before = combo->width();

    QComboBox source;
    source.addItems(items);
    comboBoxChipValue::show(&source, index, code);
    if (mirror)
        comboBoxChipValue::showSameAs(combo, &source);
    else
        comboBoxChipValue::show(combo, index, code);
    QCoreApplication::processEvents();

    const QString text = comboBoxChipValue::shownText(combo);
    QCOMPARE(text, QStringLiteral("Code %1 (unlisted)").arg(code));
    QVERIFY2(combotext::showsWhole(combo, text),
             qPrintable(QStringLiteral("room %1 for %2").arg(combotext::room(combo)).arg(combotext::needs(combo, text))));
    // The choices show whole again afterwards; the box keeps its room, it does not jump back.
    combo->setCurrentIndex(0);
    QCoreApplication::processEvents();
    QVERIFY(combo->width() >= before);
    QVERIFY(combotext::showsWhole(combo, text));
}

QTEST_MAIN(TestWidgetsChipValueCombo)
#include "tst_widgets_chip_value_combo.moc"
