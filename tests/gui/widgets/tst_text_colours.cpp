// The text colours the pages use to mark values against their limits.
#include "textColours.h"

#include <QtTest>
#include <QLabel>

using ColourFunction = void (*)(QWidget *);
// QVariant carries the test data, so the function pointer type must be a known metatype for
// addColumn and QFETCH; the macro also needs it under a single name, hence the alias.
Q_DECLARE_METATYPE(ColourFunction)

class TestTextColours : public QObject
{
    Q_OBJECT

private slots:
    void textColour_data();
    void textColour();
};

void TestTextColours::textColour_data()
{
    QTest::addColumn<ColourFunction>("apply");
    QTest::addColumn<QColor>("colour");
    // The cast gives the cell exactly the column's type, which QtTest checks when a row is filled.
    QTest::newRow("red") << ColourFunction(setTextColorRed) << QColor(255, 0, 0, 255);
    QTest::newRow("black") << ColourFunction(setTextColorBlack) << QColor(0, 0, 0, 255);
    QTest::newRow("orange") << ColourFunction(setTextColorOrange) << QColor(238, 154, 0, 255);
}

void TestTextColours::textColour()
{
    QFETCH(ColourFunction, apply);
    QFETCH(QColor, colour);

    QLabel label("12.0 ms");
    // Start from a colour none of the functions sets, with a background of its own.
    QPalette start = label.palette();
    start.setColor(QPalette::WindowText, QColor(1, 2, 3));
    start.setColor(QPalette::Window, QColor(10, 20, 30));
    // Set for one group and another role, so a palette rebuilt from scratch or flattened across
    // groups shows up in the last check.
    start.setColor(QPalette::Disabled, QPalette::Text, QColor(40, 50, 60));
    label.setPalette(start);

    apply(&label);

    const QPalette after = label.palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        QCOMPARE(after.brush(group, QPalette::WindowText).color(), colour);
        // Colour alone is not enough: a default QBrush reports black yet has style NoBrush, so it
        // would pass the "black" row's colour check.
        QCOMPARE(after.brush(group, QPalette::WindowText).style(), Qt::SolidPattern);
        QCOMPARE(after.color(group, QPalette::Window), QColor(10, 20, 30));
    }
    QCOMPARE(after.color(QPalette::Disabled, QPalette::Text), QColor(40, 50, 60));
}

QTEST_MAIN(TestTextColours)
#include "tst_text_colours.moc"
