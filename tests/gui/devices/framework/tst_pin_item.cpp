// Block-diagram pin items: what each state and tag draws, painted onto an image and read back
// pixel by pixel.
#include <QtTest/QtTest>

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include "ItemPicture.h"
#include "PictureCompare.h"
#include "graphicsItem.h"
#include "StdoutCapture.h"

namespace {

// The item's origin sits at the image's centre.
const int kSize = 300;
const int kOrigin = kSize / 2;

using namespace itempicture;

QImage paintItem(graphicsItem &item)
{
    return paint(item, kSize);
}

const QRgb red = qRgb(255, 0, 0);
const QRgb blue = qRgb(0, 0, 255);
const QRgb black = qRgb(0, 0, 0);

} // namespace

class TestPinItem : public QObject
{
    Q_OBJECT

private slots:
    void newItem();
    void drawing_data();
    void drawing();
    void partialRepaintShowsTheWholeItem_data();
    void partialRepaintShowsTheWholeItem();
    void stateThatIsNoNumber();
    void sceneOwnsItsItems();
};

// A new item stands for an address pin strapped to the first picture; its bounds cover both
// pictures, hanging from its position.
void TestPinItem::newItem()
{
    graphicsItem item(solid(20, 10, Qt::red), solid(30, 16, Qt::blue));
    QCOMPARE(item.data(0).toString(), QStringLiteral("addr"));
    QCOMPARE(item.data(32).toInt(), 1);
    QCOMPARE(item.boundingRect(), QRectF(-15, 0, 30, 16));
    QCOMPARE(item.parentItem(), nullptr);
    QCOMPARE(item.scene(), nullptr);
}

void TestPinItem::drawing_data()
{
    QTest::addColumn<QVariant>("state");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("redPixels");   // first picture
    QTest::addColumn<QRect>("redBox");
    QTest::addColumn<int>("bluePixels");  // second picture
    QTest::addColumn<QRect>("blueBox");
    QTest::addColumn<QRect>("blackBox");  // wire and dot; empty: none

    const QRect none;
    // First picture: top edge on the origin, centred: x -10 .. 9, y 0 .. 9.
    const QRect below(-10, 0, 20, 10);
    // Second picture: hangs from the origin like the first, so the strap meets the same pin:
    // x -15 .. 14, y 0 .. 15.
    const QRect second(-15, 0, 30, 16);
    // A wire up to -L with a 5 x 5 dot centred on its end.
    auto wire = [](int length) { return QRect(-2, -length - 2, 5, length + 3); };

    QTest::newRow("new item") << QVariant(1) << "addr" << 200 << below << 0 << none << none;
    QTest::newRow("state 1 of a wire tag") << QVariant(1) << "retry" << 200 << below << 0 << none << none;
    QTest::newRow("address pin to supply") << QVariant(2) << "addr" << 0 << none << 480 << second << none;
    QTest::newRow("any other tag") << QVariant(2) << "range" << 0 << none << 480 << second << none;
    QTest::newRow("tags are case-sensitive") << QVariant(2) << "CL" << 0 << none << 480 << second << none;
    QTest::newRow("current limit") << QVariant(2) << "cl" << 0 << none << 0 << none << wire(28);
    QTest::newRow("circuit breaker") << QVariant(2) << "cb" << 0 << none << 0 << none << wire(67);
    QTest::newRow("retry") << QVariant(2) << "retry" << 0 << none << 0 << none << wire(105);
    QTest::newRow("state 0") << QVariant(0) << "addr" << 0 << none << 0 << none << none;
    QTest::newRow("state 3") << QVariant(3) << "cl" << 0 << none << 0 << none << none;
    QTest::newRow("negative state") << QVariant(-1) << "addr" << 0 << none << 0 << none << none;
    QTest::newRow("state as digits") << QVariant(QStringLiteral("2")) << "cb" << 0 << none << 0 << none << wire(67);
}

void TestPinItem::drawing()
{
    QFETCH(QVariant, state);
    QFETCH(QString, tag);
    QFETCH(int, redPixels);
    QFETCH(QRect, redBox);
    QFETCH(int, bluePixels);
    QFETCH(QRect, blueBox);
    QFETCH(QRect, blackBox);

    graphicsItem item(solid(20, 10, Qt::red), solid(30, 16, Qt::blue));
    item.setData(0, tag);
    item.setData(32, state);

    StdoutCapture out;
    const QImage image = paintItem(item);
    QCOMPARE(QString::fromStdString(out.text()), QString());

    const Area r = areaOf(image, red), b = areaOf(image, blue), k = areaOf(image, black);
    QCOMPARE(r.count, redPixels);
    QCOMPARE(r.box, redBox);
    QCOMPARE(b.count, bluePixels);
    QCOMPARE(b.box, blueBox);
    QCOMPARE(k.box, blackBox);
    if (!blackBox.isNull()) {
        // One pixel wide wire, then the dot: the column above the origin is black all the way.
        for (int y = blackBox.top(); y <= 0; ++y)
            QVERIFY2(image.pixel(kOrigin, kOrigin + y) == black, qPrintable(QString::number(y)));
        QVERIFY(image.pixel(kOrigin - 1, kOrigin - 10) != black);
    }
}

// A state the page did not set to a number is a slip in the page's code: reported each time
// the item is painted, and nothing is drawn.
void TestPinItem::stateThatIsNoNumber()
{
    graphicsItem item(solid(20, 10, Qt::red), solid(30, 16, Qt::blue));
    item.setData(32, QStringLiteral("two"));

    StdoutCapture out;
    QImage image = paintItem(item);
    image = paintItem(item);
    QCOMPARE(QString::fromStdString(out.text()),
             QStringLiteral("Programming error in paint()\nProgramming error in paint()\n"));
    QCOMPARE(areaOf(image, qRgb(255, 255, 255)).count, kSize * kSize);

    item.setData(32, QVariant());
    out.clear();
    paintItem(item);
    QCOMPARE(QString::fromStdString(out.text()), QStringLiteral("Programming error in paint()\n"));
}

// As the pages use it: items live in a scene, change state and the whole scene is drawn again;
// the scene deletes the items when it goes.
void TestPinItem::sceneOwnsItsItems()
{
    auto *scene = new QGraphicsScene(-150, -150, 300, 300);
    auto *pin = new graphicsItem(solid(20, 10, Qt::red), solid(30, 16, Qt::blue));
    pin->setZValue(1);
    pin->setPos(40, 0);
    scene->addItem(pin);

    auto render = [scene] {
        QImage image(kSize, kSize, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        scene->render(&painter, QRectF(0, 0, kSize, kSize), QRectF(-150, -150, 300, 300));
        return image;
    };
    QCOMPARE(areaOf(render(), red).box, QRect(30, 0, 20, 10));
    pin->setData(32, 2);
    scene->update();
    const QImage image = render();
    QCOMPARE(areaOf(image, red).count, 0);
    QCOMPARE(areaOf(image, blue).box, QRect(25, 0, 30, 16));
    delete scene;
}

void TestPinItem::partialRepaintShowsTheWholeItem_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("tag");
    QTest::newRow("ground strap") << 1 << "addr";
    QTest::newRow("supply strap") << 2 << "addr";
    QTest::newRow("current-limit wire") << 2 << "cl";
    QTest::newRow("circuit-breaker wire") << 2 << "cb";
    QTest::newRow("retry wire") << 2 << "retry";
    QTest::newRow("retry pin to ground") << 1 << "retry";
}

// Scrolling the design page or closing a dialog over it repaints only part of the scene; the
// item must come back whole, as it looks when painted at once.
void TestPinItem::partialRepaintShowsTheWholeItem()
{
    QFETCH(int, state);
    QFETCH(QString, tag);
    // Pictures wider and taller than the old fixed 50 x 50 bounds, on both sides of the origin.
    graphicsItem item(solid(70, 24, Qt::red), solid(90, 60, Qt::blue));
    item.setData(0, tag);
    item.setData(32, state);
    const QImage whole = paintItem(item);
    QVERIFY(areaOf(whole, qRgb(255, 255, 255)).count < kSize * kSize);
    for (int tile : {7, 16}) {
        const QImage pieced = repaintedTileByTile(item, kSize, tile);
        for (QRgb colour : {red, blue, black})
            QCOMPARE(areaOf(pieced, colour).box, areaOf(whole, colour).box);
        const QString difference = picturecompare::difference(pieced, whole);
        QVERIFY2(difference.isEmpty(), qPrintable(QString("tile %1: %2").arg(tile).arg(difference)));
    }
}

QTEST_MAIN(TestPinItem)
#include "tst_pin_item.moc"
