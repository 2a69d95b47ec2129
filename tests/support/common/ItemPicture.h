// Block-diagram items painted onto an image and read back pixel by pixel: the item's origin
// sits at the centre of a square image, and what one colour covers is given in item
// coordinates.
#pragma once

#include <QColor>
#include <QGraphicsScene>
#include <QGraphicsItem>
#include <QImage>
#include <QString>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QStyleOptionGraphicsItem>

namespace itempicture {

// Distinct sizes and colours, so that a swapped picture, width or height shows.
inline QPixmap solid(int width, int height, const QColor &colour)
{
    QPixmap pixmap(width, height);
    pixmap.fill(colour);
    return pixmap;
}

// Where one colour was painted: its pixel count and bounding box (empty when nowhere).
struct Area
{
    int count = 0;
    QRect box;
};

inline Area areaOf(const QImage &image, QRgb colour)
{
    const int originX = image.width() / 2, originY = image.height() / 2;
    Area area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour) {
                ++area.count;
                area.box |= QRect(x - originX, y - originY, 1, 1);
            }
    return area;
}

// The item painted on white, as a scene would ask it to.
template <class Item>
QImage paint(Item &item, int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(size / 2, size / 2);
    QStyleOptionGraphicsItem option;
    item.paint(&painter, &option, nullptr);
    painter.end();
    return image;
}

// What a view shows of an item after a series of partial repaints that together cover its
// whole drawing: the scene is exposed tile by tile, and each time it draws only the items whose
// bounding rectangles meet that tile, clipped to it (as a view does when part of it is
// uncovered or scrolled in). The item sits at the scene's origin, the image's centre.
template <class Item>
QImage repaintedTileByTile(Item &item, int size, int tile)
{
    QGraphicsScene scene(-size / 2, -size / 2, size, size);
    scene.addItem(&item);
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        for (int y = 0; y < size; y += tile)
            for (int x = 0; x < size; x += tile) {
                const QRectF target(x, y, tile, tile);
                scene.render(&painter, target, target.translated(-size / 2, -size / 2));
            }
    }
    scene.removeItem(&item);
    return image;
}

// Whether the strap an address-pin item draws in its scene meets the chip picture's pin: the
// strap's dark lead (left of the item's position) lies on the row of the first grey pin stub
// right of it and below it, within a few pixels. `where` says both rows.
inline bool strapMeetsPin(QGraphicsScene *scene, const QGraphicsItem *item, QString *where)
{
    const QRectF area = scene->itemsBoundingRect();
    QImage image(area.size().toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        scene->render(&painter, QRectF(QPointF(0, 0), area.size()), area);
    }
    auto near = [](QRgb c, int r, int g, int b) {
        return qAbs(qRed(c) - r) < 25 && qAbs(qGreen(c) - g) < 25 && qAbs(qBlue(c) - b) < 25;
    };
    auto meanRow = [&](int x0, int x1, int y0, int y1, int r, int g, int b) {
        double rows = 0;
        int pixels = 0;
        for (int y = qMax(0, y0); y < qMin(image.height(), y1); ++y)
            for (int x = qMax(0, x0); x < qMin(image.width(), x1); ++x)
                if (near(image.pixel(x, y), r, g, b)) {
                    rows += y;
                    ++pixels;
                }
        return pixels ? rows / pixels : -1.0;
    };
    const QPoint at = (item->scenePos() - area.topLeft()).toPoint();
    const double pin = meanRow(at.x() + 21, at.x() + 35, at.y(), at.y() + 30, 110, 110, 115);
    const double lead = meanRow(at.x() - 19, at.x() - 6, at.y() - 40, at.y() + 40, 30, 30, 30);
    *where = QString("strap at row %1, pin at row %2").arg(lead).arg(pin);
    return pin >= 0 && lead >= 0 && qAbs(pin - lead) <= 3;
}

} // namespace itempicture
