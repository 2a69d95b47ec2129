// Address-pin items of the second-generation block diagram: which picture each strapping
// draws and where, painted onto an image and read back pixel by pixel.
#include <QtTest/QtTest>

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <iostream>
#include <sstream>

#include "graphicsItemGrp2.h"

namespace {

// The item's origin sits at the image's centre.
const int kSize = 200;
const int kOrigin = kSize / 2;

const QRgb red = qRgb(255, 0, 0);
const QRgb green = qRgb(0, 255, 0);
const QRgb blue = qRgb(0, 0, 255);
const QRgb white = qRgb(255, 255, 255);

QPixmap solid(int width, int height, QRgb colour)
{
    QPixmap pixmap(width, height);
    pixmap.fill(QColor(colour));
    return pixmap;
}

// Where one colour was painted, in item coordinates; empty when nowhere.
QRect areaOf(const QImage &image, QRgb colour, int *count = nullptr)
{
    QRect box;
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour) {
                ++n;
                box |= QRect(x - kOrigin, y - kOrigin, 1, 1);
            }
    if (count)
        *count = n;
    return box;
}

QImage paintItem(graphicsItemGrp2 &item)
{
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(kOrigin, kOrigin);
    QStyleOptionGraphicsItem option;
    item.paint(&painter, &option, nullptr);
    painter.end();
    return image;
}

bool nothingDrawn(const QImage &image)
{
    int count = 0;
    areaOf(image, white, &count);
    return count == kSize * kSize;
}

// Collects what paint() tells the event log.
class StdoutCapture
{
public:
    StdoutCapture() : saved(std::cout.rdbuf(buffer.rdbuf())) {}
    ~StdoutCapture() { std::cout.rdbuf(saved); }
    std::string text() const { return buffer.str(); }

private:
    std::ostringstream buffer;
    std::streambuf *saved;
};

} // namespace

class TestPinItem : public QObject
{
    Q_OBJECT

private slots:
    void drawing_data();
    void drawing();
    void boundsDoNotFollowTheState();
    void stateThatIsNoNumber();
    void sceneOwnsItsItems();
};

void TestPinItem::drawing_data()
{
    QTest::addColumn<QVariant>("state");
    QTest::addColumn<QRgb>("colour");  // which picture; white for none
    QTest::addColumn<QRect>("where");  // in item coordinates

    // Three sizes and colours, so that a swapped picture, width or height shows.
    // Ground: 40 x 20, 1.8 V: 41 x 30, VDD: 40 x 20.
    QTest::newRow("new item") << QVariant() << white << QRect();
    QTest::newRow("0 hangs below the pin") << QVariant(0) << red << QRect(-20, 0, 40, 20);
    QTest::newRow("1 draws nothing") << QVariant(1) << white << QRect();
    QTest::newRow("2 odd width stands above") << QVariant(2) << green << QRect(-20, -30, 41, 30);
    QTest::newRow("3 stands above") << QVariant(3) << blue << QRect(-20, -20, 40, 20);
    QTest::newRow("4 draws nothing") << QVariant(4) << white << QRect();
    QTest::newRow("15 draws nothing") << QVariant(15) << white << QRect();
    QTest::newRow("-1 draws nothing") << QVariant(-1) << white << QRect();
}

void TestPinItem::drawing()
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
    int count = 0;
    QCOMPARE(areaOf(image, colour, &count), where);
    // The whole picture, and nothing of the other two.
    QCOMPARE(count, where.width() * where.height());
    int others = 0;
    areaOf(image, white, &others);
    QCOMPARE(others, kSize * kSize - count);
}

void TestPinItem::boundsDoNotFollowTheState()
{
    graphicsItemGrp2 item(solid(80, 80, red), solid(80, 80, green), solid(80, 80, blue));
    for (int state : {1, 0, 2, 3, 7}) {
        item.setData(32, state);
        QCOMPARE(item.boundingRect(), QRectF(-50, -50, 50, 50));
    }
    QVERIFY(!item.parentItem());
    QVERIFY(!item.scene());
}

void TestPinItem::stateThatIsNoNumber()
{
    graphicsItemGrp2 item(solid(40, 20, red), solid(40, 20, green), solid(40, 20, blue));
    item.setData(32, QStringLiteral("ground"));
    StdoutCapture log;
    const QImage image = paintItem(item);
    QCOMPARE(log.text(), std::string("Programming error in paint()\n"));
    QVERIFY(nothingDrawn(image));
}

void TestPinItem::sceneOwnsItsItems()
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
    QCOMPARE(areaOf(image, blue), QRect(-45, -10, 10, 10));
    QCOMPARE(areaOf(image, red), QRect(35, 0, 10, 10));
}

QTEST_MAIN(TestPinItem)
#include "tst_dock2_pinitem.moc"
