// DEVICE_SETUP of the first-generation chips through their tables: which items a byte shows (a
// setting the board's pin makes keeps the "Pin Cfg." item shown, else the lower setting's), the
// scale each item stands for, and that every byte the page writes from its items reads back as
// those items, with every bit the page does not choose left as the chip held it.
#include "firstGenDeviceSetup.h"

#include <QtTest>

using firstGenDeviceSetup::Items;
using firstGenDeviceSetup::Layout;
using firstGenDeviceSetup::Scale;

namespace {

const Layout *layoutOf(const QString &chip)
{
    if (chip == QLatin1String("QP7140"))
        return &firstGenDeviceSetup::qp7140;
    if (chip == QLatin1String("QP7240"))
        return &firstGenDeviceSetup::qp7240;
    if (chip == QLatin1String("QP7250"))
        return &firstGenDeviceSetup::qp7250;
    if (chip == QLatin1String("QP7310"))
        return &firstGenDeviceSetup::qp7310;
    return &firstGenDeviceSetup::qp7320;
}

Items items(int circuitBreaker, int currentLimit, int retry)
{
    Items i;
    i.circuitBreaker = circuitBreaker;
    i.currentLimit = currentLimit;
    i.retry = retry;
    return i;
}

} // namespace

Q_DECLARE_METATYPE(firstGenDeviceSetup::Scale)

class TestDeviceSetupTable : public QObject
{
    Q_OBJECT

private slots:
    void readBack_data();
    void readBack();
    void written_data();
    void written();
    void everyWrittenByteReadsBack_data();
    void everyWrittenByteReadsBack();
    void noSelectionNoByte();
};

void TestDeviceSetupTable::readBack_data()
{
    QTest::addColumn<QString>("chip");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("shownBreaker");
    QTest::addColumn<int>("shownLimit");
    QTest::addColumn<int>("breaker");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("retry");
    QTest::addColumn<Scale>("scale");

    // Bits 1 and 2 hand the breaker and the current limit to the register (clear: the pin), bits
    // 3 and 4 are the register's choices, bits 5 to 7 the retry setting.
    QTest::newRow("QP7140 1E") << "QP7140" << 0x1E << 0 << 0 << 1 << 1 << 0 << Scale::Upper;
    QTest::newRow("QP7140 1C: breaker on the pin") << "QP7140" << 0x1C << 0 << 0 << 2 << 1 << 0 << Scale::Upper;
    QTest::newRow("QP7140 00") << "QP7140" << 0x00 << 0 << 0 << 2 << 2 << 0 << Scale::Lower;
    QTest::newRow("QP7140 58") << "QP7140" << 0x58 << 0 << 1 << 2 << 2 << 2 << Scale::Lower;
    QTest::newRow("QP7140 E6") << "QP7140" << 0xE6 << 2 << 3 << 0 << 0 << 7 << Scale::Lower;
    QTest::newRow("QP7140 pin items shown stay") << "QP7140" << 0x18 << 3 << 3 << 3 << 3 << 0 << Scale::Upper;
    // The upper setting "50" is the register's first choice.
    QTest::newRow("QP7240 06") << "QP7240" << 0x06 << 0 << 3 << 0 << 0 << 0 << Scale::Upper;
    QTest::newRow("QP7240 16") << "QP7240" << 0x16 << 0 << 3 << 0 << 1 << 0 << Scale::Lower;
    QTest::newRow("QP7240 00") << "QP7240" << 0x00 << 0 << 0 << 0 << 3 << 0 << Scale::Lower;
    QTest::newRow("QP7240 08: breaker choice without its bit") << "QP7240" << 0x08 << 0 << 0 << 1 << 3 << 0
                                                               << Scale::Lower;
    QTest::newRow("QP7240 12, Pin Cfg. 50 shown") << "QP7240" << 0x12 << 0 << 2 << 0 << 2 << 0 << Scale::Upper;
    QTest::newRow("QP7240 00, Pin Cfg. 50 shown") << "QP7240" << 0x00 << 0 << 2 << 0 << 2 << 0 << Scale::Upper;
    QTest::newRow("QP7240 12, 50 shown") << "QP7240" << 0x12 << 0 << 0 << 0 << 3 << 0 << Scale::Lower;
    QTest::newRow("QP7250 00") << "QP7250" << 0x00 << 1 << 0 << 0 << 3 << 0 << Scale::Lower;
    QTest::newRow("QP7250 08") << "QP7250" << 0x08 << 1 << 0 << 0 << 3 << 0 << Scale::Lower;
    QTest::newRow("QP7250 0A") << "QP7250" << 0x0A << 0 << 0 << 1 << 3 << 0 << Scale::Lower;
    // No pin strap: bit 4 alone.
    QTest::newRow("QP7310 00") << "QP7310" << 0x00 << 0 << 1 << 0 << 0 << 0 << Scale::Lower;
    QTest::newRow("QP7310 10") << "QP7310" << 0x10 << 0 << 0 << 0 << 1 << 0 << Scale::Upper;
    QTest::newRow("QP7310 0C") << "QP7310" << 0x0C << 0 << 1 << 1 << 0 << 0 << Scale::Lower;
    // Bit 2 clear: the pin, whatever bit 4 says.
    QTest::newRow("QP7320 04") << "QP7320" << 0x04 << 0 << 2 << 0 << 0 << 0 << Scale::Lower;
    QTest::newRow("QP7320 14") << "QP7320" << 0x14 << 0 << 2 << 0 << 1 << 0 << Scale::Upper;
    QTest::newRow("QP7320 00") << "QP7320" << 0x00 << 0 << 0 << 0 << 2 << 0 << Scale::Lower;
    QTest::newRow("QP7320 10, 54.4 shown") << "QP7320" << 0x10 << 0 << 1 << 0 << 2 << 0 << Scale::Lower;
    QTest::newRow("QP7320 10, Pin Cfg. 27 shown") << "QP7320" << 0x10 << 0 << 2 << 0 << 2 << 0 << Scale::Lower;
    QTest::newRow("QP7320 10, Pin Cfg. 54.4 shown") << "QP7320" << 0x10 << 0 << 3 << 0 << 3 << 0 << Scale::Upper;
}

void TestDeviceSetupTable::readBack()
{
    QFETCH(QString, chip);
    QFETCH(int, byte);
    QFETCH(int, shownBreaker);
    QFETCH(int, shownLimit);
    QFETCH(int, breaker);
    QFETCH(int, limit);
    QFETCH(int, retry);
    QFETCH(Scale, scale);
    const Layout &layout = *layoutOf(chip);
    const Items shown = firstGenDeviceSetup::decode(layout, uint8_t(byte), items(shownBreaker, shownLimit, 0));
    QCOMPARE(shown.circuitBreaker, breaker);
    QCOMPARE(shown.currentLimit, limit);
    QCOMPARE(shown.retry, retry);
    QCOMPARE(firstGenDeviceSetup::scaleOf(layout, shown.currentLimit), scale);
}

void TestDeviceSetupTable::written_data()
{
    QTest::addColumn<QString>("chip");
    QTest::addColumn<int>("held");
    QTest::addColumn<int>("breaker");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("retry");
    QTest::addColumn<int>("byte");

    QTest::newRow("QP7140 25 on 00") << "QP7140" << 0x00 << 0 << 0 << 0 << 0x06;
    QTest::newRow("QP7140 pin items, bit 0 kept") << "QP7140" << 0x01 << 2 << 3 << 2 << 0x59;
    QTest::newRow("QP7140 46, 90") << "QP7140" << 0xFF << 1 << 1 << 0 << 0x1F;
    QTest::newRow("QP7240 50 on 00") << "QP7240" << 0x00 << 0 << 0 << 0 << 0x06;
    QTest::newRow("QP7240 Pin Cfg. 26 on 00") << "QP7240" << 0x00 << 0 << 3 << 0 << 0x12;
    QTest::newRow("QP7250 26, 99") << "QP7250" << 0x00 << 1 << 1 << 1 << 0x3E;
    // The QP7310 takes bit 4 and the retry setting; bits 0 to 3 stay as the chip holds them.
    QTest::newRow("QP7310 60 on 05") << "QP7310" << 0x05 << 0 << 1 << 0 << 0x15;
    QTest::newRow("QP7310 30 on 1F") << "QP7310" << 0x1F << 1 << 0 << 0 << 0x0F;
    // The QP7320 takes bits 2 and 4; bits 0, 1 and 3 stay.
    QTest::newRow("QP7320 27 on 00") << "QP7320" << 0x00 << 0 << 0 << 0 << 0x04;
    QTest::newRow("QP7320 Pin Cfg. 27 on 00") << "QP7320" << 0x00 << 0 << 2 << 0 << 0x10;
    QTest::newRow("QP7320 54.4 on 0B") << "QP7320" << 0x0B << 0 << 1 << 0 << 0x1F;
}

void TestDeviceSetupTable::written()
{
    QFETCH(QString, chip);
    QFETCH(int, held);
    QFETCH(int, breaker);
    QFETCH(int, limit);
    QFETCH(int, retry);
    QFETCH(int, byte);
    QCOMPARE(int(firstGenDeviceSetup::encode(*layoutOf(chip), uint8_t(held), items(breaker, limit, retry))), byte);
}

void TestDeviceSetupTable::everyWrittenByteReadsBack_data()
{
    QTest::addColumn<QString>("chip");
    QTest::addColumn<int>("breakerItems");
    QTest::addColumn<int>("limitItems");
    QTest::addColumn<bool>("breakerWritten");
    QTest::newRow("QP7140") << "QP7140" << 4 << 4 << true;
    QTest::newRow("QP7240") << "QP7240" << 2 << 4 << true;
    QTest::newRow("QP7250") << "QP7250" << 2 << 4 << true;
    QTest::newRow("QP7310") << "QP7310" << 4 << 2 << false;
    QTest::newRow("QP7320") << "QP7320" << 4 << 4 << false;
}

// Whatever the chip held, the byte written for the items shown reads back as those items (the
// pin's item being the page's word), and a bit the items do not choose is the one held.
void TestDeviceSetupTable::everyWrittenByteReadsBack()
{
    QFETCH(QString, chip);
    QFETCH(int, breakerItems);
    QFETCH(int, limitItems);
    QFETCH(bool, breakerWritten);
    const Layout &layout = *layoutOf(chip);
    for (int held = 0; held < 256; ++held)
        for (int breaker = 0; breaker < breakerItems; ++breaker)
            for (int limit = 0; limit < limitItems; ++limit)
                for (int retry = 0; retry < 8; ++retry) {
                    const Items chosen = items(breaker, limit, retry);
                    const uint8_t byte = firstGenDeviceSetup::encode(layout, uint8_t(held), chosen);
                    const Items shown = firstGenDeviceSetup::decode(layout, byte, chosen);
                    const QByteArray where = QStringLiteral("held %1, items %2 %3 %4, byte %5")
                                                 .arg(held, 2, 16)
                                                 .arg(breaker)
                                                 .arg(limit)
                                                 .arg(retry)
                                                 .arg(byte, 2, 16)
                                                 .toLatin1();
                    QVERIFY2(shown.currentLimit == limit, where.constData());
                    QVERIFY2(shown.retry == retry, where.constData());
                    QVERIFY2(!breakerWritten || shown.circuitBreaker == breaker, where.constData());
                    QVERIFY2((byte & 0x01) == (held & 0x01), where.constData());
                    if (!breakerWritten)
                        QVERIFY2((byte & 0x0A) == (held & 0x0A), where.constData());
                }
}

// A choice without a selection makes no byte, and leaves its bits as the chip holds them.
void TestDeviceSetupTable::noSelectionNoByte()
{
    QVERIFY(!firstGenDeviceSetup::complete(firstGenDeviceSetup::qp7140, items(-1, 0, 0)));
    QVERIFY(!firstGenDeviceSetup::complete(firstGenDeviceSetup::qp7320, items(0, -1, 0)));
    QVERIFY(firstGenDeviceSetup::complete(firstGenDeviceSetup::qp7320, items(-1, 2, 0)));
    QCOMPARE(int(firstGenDeviceSetup::encode(firstGenDeviceSetup::qp7320, 0x14, items(0, -1, 0))), 0x14);
}

QTEST_APPLESS_MAIN(TestDeviceSetupTable)
#include "tst_device_setup_table.moc"
