// Block-diagram items painted onto an image and read back pixel by pixel: the item's origin
// sits at the centre of a square image, and what one colour covers is given in item
// coordinates.
#pragma once

#include <QColor>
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

} // namespace itempicture
