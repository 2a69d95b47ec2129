#include "graphicsItem.h"

#include <QPainter>
#include <QPen>
#include <QString>
#include <QVariant>

#include <iostream>

namespace {

QPen blackPen(int width)
{
    return QPen(QBrush(Qt::black), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// Length of the wire each wire tag stands for, 0 for a tag that is not a wire.
int wireLength(const QString &tag)
{
    if (tag == QLatin1String("cl"))
        return 28;
    if (tag == QLatin1String("cb"))
        return 67;
    if (tag == QLatin1String("retry"))
        return 105;
    return 0;
}

}  // namespace

graphicsItem::graphicsItem(const QPixmap &first, const QPixmap &second)
    : QGraphicsItem(nullptr)
{
    setData(StateKey, 1);
    setData(TagKey, QStringLiteral("addr"));
    firstPicture = first;
    secondPicture = second;
}

graphicsItem::~graphicsItem() = default;

// Where a picture is drawn: centred on the item's position, its top edge there.
QRectF graphicsItem::hangingBelow(const QPixmap &picture)
{
    return QRectF(-(picture.width() / 2), 0, picture.width(), picture.height());
}

QRectF graphicsItem::boundingRect() const
{
    QRectF covered = hangingBelow(firstPicture) | hangingBelow(secondPicture);
    const int length = wireLength(data(TagKey).toString());
    if (length > 0) {
        // The wire and the 5-unit dot centred on its end, with a unit for the pen's rounding.
        covered |= QRectF(-3.5, -length - 3.5, 7, length + 7);
    }
    return covered;
}

void graphicsItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!painter)
        return;
    painter->setPen(blackPen(1));

    bool isInt = false;
    const int state = data(StateKey).toInt(&isInt);
    if (!isInt) {
        std::cout << "Programming error in paint()" << std::endl;
        return;
    }

    if (state == 1) {
        painter->drawPixmap(-(firstPicture.width() / 2), 0, firstPicture);
    } else if (state == 2) {
        const int length = wireLength(data(TagKey).toString());
        if (length > 0) {
            painter->drawLine(0, 0, 0, -length);
            painter->setPen(blackPen(5));
            painter->drawPoint(0, -length);
        } else {
            painter->drawPixmap(-(secondPicture.width() / 2), 0, secondPicture);
        }
    }
}
