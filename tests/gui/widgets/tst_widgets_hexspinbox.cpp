// Hexadecimal spin box: formatting, what the user may type, and how typed text becomes a value.
#include <QtTest/QtTest>

#include <QtWidgets/QLineEdit>

#include "HexSpinBox.h"

class TestWidgetsHexspinbox : public QObject
{
    Q_OBJECT

private slots:
    void shownInUpperCaseHex_data();
    void shownInUpperCaseHex();
    void typedText_data();
    void typedText();
    void valueShownBeforeTheBoxIs();
};

void TestWidgetsHexspinbox::shownInUpperCaseHex_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("255") << 255 << "FF";
    QTest::newRow("0") << 0 << "0";
    QTest::newRow("4096") << 4096 << "1000";
    QTest::newRow("0xABCDEF") << 0xABCDEF << "ABCDEF";
    QTest::newRow("int max") << 0x7FFFFFFF << "7FFFFFFF";
}

void TestWidgetsHexspinbox::shownInUpperCaseHex()
{
    QFETCH(int, value);
    QFETCH(QString, text);

    HexSpinBox box;
    box.setRange(0, 0x7FFFFFFF);
    box.setValue(value);
    QCOMPARE(box.text(), text);
    QCOMPARE(box.value(), value);
}

void TestWidgetsHexspinbox::typedText_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("value");

    QTest::newRow("lower case") << 0xFFFF << "ff" << "ff" << 255;
    QTest::newRow("upper case") << 0xFFFF << "FF" << "FF" << 255;
    QTest::newRow("prefix refused at the x") << 0xFFFF << "0x1F" << "01F" << 0x1F;
    QTest::newRow("sign refused") << 0xFFFF << "-5" << "5" << 5;
    QTest::newRow("blank refused") << 0xFFFF << "1 2" << "12" << 0x12;
    QTest::newRow("ninth digit refused") << 0x7FFFFFFF << "123456789" << "12345678" << 0x12345678;
    // A code beyond the range stays in the field as typed and is refused as a whole: the box
    // keeps its value (1), never the range's end nor a number read off part of the text.
    QTest::newRow("above maximum refused") << 0xFF << "1FF" << "1FF" << 1;
    QTest::newRow("beyond int refused") << 0x7FFFFFFF << "80000000" << "80000000" << 1;
}

void TestWidgetsHexspinbox::typedText()
{
    QFETCH(int, maximum);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(int, value);

    HexSpinBox box;
    box.setKeyboardTracking(false);  // as the limit boxes have it: the code is taken whole
    box.setRange(0, maximum);
    box.setValue(1);
    QLineEdit *edit = box.findChild<QLineEdit *>();
    QVERIFY(edit);
    edit->selectAll();
    edit->del();
    QTest::keyClicks(edit, keys);
    QCOMPARE(edit->text(), shown);

    box.interpretText();
    QCOMPARE(box.value(), value);
}

// A register read that gives the value a box starts from changes nothing; a box that was never
// shown (a closed dock) must still read back as that value, not as an empty field.
void TestWidgetsHexspinbox::valueShownBeforeTheBoxIs()
{
    QWidget closedDock;
    auto *box = new HexSpinBox(&closedDock);
    box->setRange(0, 0xFFF);
    QVERIFY(!box->isVisible());
    QCOMPARE(box->text(), QStringLiteral("0"));
    box->setValue(0);
    QCOMPARE(box->text(), QStringLiteral("0"));
    box->setValue(0x2A);
    QCOMPARE(box->text(), QStringLiteral("2A"));
}

QTEST_MAIN(TestWidgetsHexspinbox)
#include "tst_widgets_hexspinbox.moc"
