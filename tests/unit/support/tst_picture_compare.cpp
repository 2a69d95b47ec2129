// The picture comparison the tests share: a picture that looks the same passes however its
// half-transparent pixels were rounded; another picture, or one of another size, fails.
#include <QtTest/QtTest>

#include <QImage>

#include "PictureCompare.h"

namespace {

// 8 x 8, straight alpha from fully transparent to nearly opaque, every colour different: the
// faint pixels lose most of their colour when premultiplied and made straight again.
QImage picture()
{
    QImage image(8, 8, QImage::Format_ARGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            image.setPixel(x, y, qRgba(x * 32, y * 32, 255 - x * 16, (x + 8 * y) * 4));
    return image;
}

// The picture with one pixel's channels moved by the given steps (premultiplied values).
QImage moved(int x, int y, int alpha, int red, int green, int blue)
{
    QImage image = picture().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRgb p = image.pixel(x, y);
    image.setPixel(x, y, qRgba(qRed(p) + red, qGreen(p) + green, qBlue(p) + blue, qAlpha(p) + alpha));
    return image;
}

} // namespace

class TestPictureCompare : public QObject
{
    Q_OBJECT

private slots:
    void difference_data();
    void difference();
};

void TestPictureCompare::difference_data()
{
    QTest::addColumn<QImage>("actual");
    QTest::addColumn<QImage>("expected");
    QTest::addColumn<QString>("found");  // the start of the message; empty: the pictures look the same

    const QImage straight = picture();
    const QImage premultiplied = straight.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage backToStraight = premultiplied.convertToFormat(QImage::Format_ARGB32);
    QVERIFY(backToStraight != straight);  // the round trip the comparison must see through

    QTest::newRow("same picture") << straight << straight << "";
    QTest::newRow("pixmap of the picture") << premultiplied << straight << "";
    QTest::newRow("round trip through premultiplied") << backToStraight << straight << "";
    QTest::newRow("one step in every channel") << moved(7, 7, 1, -1, 1, -1) << straight << "";

    QImage transparent = straight;
    transparent.setPixel(0, 0, qRgba(255, 255, 255, 0));  // another colour nobody sees
    QTest::newRow("colour of a transparent pixel") << transparent << straight << "";

    QTest::newRow("two steps of red") << moved(5, 6, 0, 2, 0, 0) << straight << "pixel (5, 6) is #";
    QTest::newRow("two steps of alpha") << moved(2, 7, -2, 0, 0, 0) << straight << "pixel (2, 7) is #";
    QTest::newRow("mirrored picture") << straight.mirrored(true, false) << straight << "pixel (0, 0) is #";
    QTest::newRow("another size") << straight.copy(0, 0, 8, 7) << straight << "size 8 x 7, expected 8 x 8";
    QTest::newRow("transposed size") << straight.copy(0, 0, 4, 2) << straight.copy(0, 0, 2, 4)
                                     << "size 4 x 2, expected 2 x 4";
    QTest::newRow("both empty") << QImage() << QImage() << "";
    QTest::newRow("one empty") << QImage() << straight << "one picture is empty";
}

void TestPictureCompare::difference()
{
    QFETCH(QImage, actual);
    QFETCH(QImage, expected);
    QFETCH(QString, found);

    const QString message = picturecompare::difference(actual, expected);
    QVERIFY2(found.isEmpty() ? message.isEmpty() : message.startsWith(found),
             qPrintable(message.isEmpty() ? QStringLiteral("taken for the same picture") : message));
    // Either way round.
    QCOMPARE(picturecompare::difference(expected, actual).isEmpty(), message.isEmpty());
}

QTEST_GUILESS_MAIN(TestPictureCompare)
#include "tst_picture_compare.moc"
