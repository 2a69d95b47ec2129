// Block-diagram items painted onto an image and read back pixel by pixel: the item's origin
// sits at the centre of a square image, and what one colour covers is given in item
// coordinates.
#pragma once

#include <QColor>
#include <QGraphicsScene>
#include <QImage>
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

} // namespace itempicture
