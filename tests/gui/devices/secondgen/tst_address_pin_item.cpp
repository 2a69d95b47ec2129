// Address-pin items of the second-generation block diagram: which picture each strapping
// draws and where, painted onto an image and read back pixel by pixel.
#include <QtTest/QtTest>

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include "ItemPicture.h"
#include "PictureCompare.h"
#include "StdoutCapture.h"
#include "graphicsItemGrp2.h"

namespace {

// The item's origin sits at the image's centre.
const int kSize = 200;
const int kOrigin = kSize / 2;

const QRgb red = qRgb(255, 0, 0);
const QRgb green = qRgb(0, 255, 0);
const QRgb blue = qRgb(0, 0, 255);
const QRgb white = qRgb(255, 255, 255);

using namespace itempicture;

QImage paintItem(graphicsItemGrp2 &item)
{
    return paint(item, kSize);
}

bool nothingDrawn(const QImage &image)
{
    return areaOf(image, white).count == kSize * kSize;
}

} // namespace

class TestAddressPinItem : public QObject
{
    Q_OBJECT

private slots:
    void drawing_data();
    void drawing();
    void boundsCoverEveryState();
    void partialRepaintShowsTheWholeItem_data();
    void partialRepaintShowsTheWholeItem();
    void stateThatIsNoNumber();
    void sceneOwnsItsItems();
};

void TestAddressPinItem::drawing_data()
{
    QTest::addColumn<QVariant>("state");
    QTest::addColumn<QRgb>("colour");  // which picture; white for none
    QTest::addColumn<QRect>("where");  // in item coordinates

    // Three sizes and colours, so that a swapped picture, width or height shows.
    // Ground: 40 x 20, 1.8 V: 41 x 30, VDD: 40 x 20.
    QTest::newRow("new item") << QVariant() << white << QRect();
    QTest::newRow("0 hangs below the pin") << QVariant(0) << red << QRect(-20, 0, 40, 20);
    QTest::newRow("1 draws nothing") << QVariant(1) << white << QRect();
    // The supply straps hang from the pin like the ground one, so every lead meets the pin.
    QTest::newRow("2 odd width hangs below") << QVariant(2) << green << QRect(-20, 0, 41, 30);
    QTest::newRow("3 hangs below") << QVariant(3) << blue << QRect(-20, 0, 40, 20);
    QTest::newRow("4 draws nothing") << QVariant(4) << white << QRect();
    QTest::newRow("15 draws nothing") << QVariant(15) << white << QRect();
    QTest::newRow("-1 draws nothing") << QVariant(-1) << white << QRect();
}

void TestAddressPinItem::drawing()
{
    QFETCH(QVariant, state);
    QFETCH(QRgb, colour);
    QFETCH(QRect, where);

    graphicsItemGrp2 item(solid(40, 20, red), solid(41, 30, green), solid(40, 20, blue));
    QCOMPARE(item.data(32).toInt(), 1);
    if (state.isValid())
        item.setData(32, state);

    StdoutCapture log;
    const QImage image = paintItem(item);
    QCOMPARE(log.text(), std::string());

    if (colour == white) {
        QVERIFY(nothingDrawn(image));
        return;
    }
    const Area drawn = areaOf(image, colour);
    QCOMPARE(drawn.box, where);
    // The whole picture, and nothing of the other two.
    QCOMPARE(drawn.count, where.width() * where.height());
    QCOMPARE(areaOf(image, white).count, kSize * kSize - drawn.count);
}

// The bounds are those of the largest picture whatever the state, so a change of strapping
// never leaves part of the old picture outside them.
void TestAddressPinItem::boundsCoverEveryState()
{
    graphicsItemGrp2 item(solid(80, 30, red), solid(61, 90, green), solid(40, 20, blue));
    for (int state : {1, 0, 2, 3, 7}) {
        item.setData(32, state);
        QCOMPARE(item.boundingRect(), QRectF(-40, 0, 80, 90));
    }
    QVERIFY(!item.parentItem());
    QVERIFY(!item.scene());
}

void TestAddressPinItem::partialRepaintShowsTheWholeItem_data()
{
    QTest::addColumn<int>("state");
    QTest::newRow("ground") << 0;
    QTest::newRow("1.8 V") << 2;
    QTest::newRow("VDD") << 3;
}

// Scrolling the block view or closing a dialog over it repaints only part of the scene; the
// pin's picture must come back whole, as it looks when painted at once.
void TestAddressPinItem::partialRepaintShowsTheWholeItem()
{
    QFETCH(int, state);
    graphicsItemGrp2 item(solid(90, 24, red), solid(61, 70, green), solid(76, 40, blue));
    item.setData(32, state);
    const QImage whole = paintItem(item);
    QVERIFY(!nothingDrawn(whole));
    for (int tile : {7, 16}) {
        const QImage pieced = repaintedTileByTile(item, kSize, tile);
        const QString difference = picturecompare::difference(pieced, whole);
        QVERIFY2(difference.isEmpty(), qPrintable(QString("tile %1: %2").arg(tile).arg(difference)));
    }
}

void TestAddressPinItem::stateThatIsNoNumber()
{
    graphicsItemGrp2 item(solid(40, 20, red), solid(40, 20, green), solid(40, 20, blue));
    item.setData(32, QStringLiteral("ground"));
    StdoutCapture log;
    const QImage image = paintItem(item);
    QCOMPARE(log.text(), std::string("Programming error in paint()\n"));
    QVERIFY(nothingDrawn(image));
}

void TestAddressPinItem::sceneOwnsItsItems()
{
    // The page adds its two pin items to the block scene and never deletes them itself; the
    // scene must render them and take them with it (the sanitizer reports a leak otherwise).
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QGraphicsScene scene(-kOrigin, -kOrigin, kSize, kSize);
        auto *top = new graphicsItemGrp2(solid(10, 10, red), solid(10, 10, green), solid(10, 10, blue));
        auto *bottom = new graphicsItemGrp2(solid(10, 10, red), solid(10, 10, green), solid(10, 10, blue));
        scene.addItem(top);
        scene.addItem(bottom);
        top->setPos(-40, 0);
        bottom->setPos(40, 0);
        top->setData(32, 3);
        bottom->setData(32, 0);
        QPainter painter(&image);
        scene.render(&painter, QRectF(0, 0, kSize, kSize), scene.sceneRect());
    }
    QCOMPARE(areaOf(image, blue).box, QRect(-45, 0, 10, 10));
    QCOMPARE(areaOf(image, red).box, QRect(35, 0, 10, 10));
}

QTEST_MAIN(TestAddressPinItem)
#include "tst_address_pin_item.moc"
