#include "graphicsItemGrp2.h"

#include <QPainter>
#include <QVariant>

#include <iostream>

graphicsItemGrp2::graphicsItemGrp2(const QPixmap &state0, const QPixmap &state2, const QPixmap &state3)
    : QGraphicsItem(nullptr)
{
    // Nothing is drawn until the page knows how the pin is strapped.
    setData(StateKey, 1);
    pixmapState0 = state0;
    pixmapState2 = state2;
    pixmapState3 = state3;
}

graphicsItemGrp2::~graphicsItemGrp2() = default;

namespace {

QRectF hangingBelow(const QPixmap &picture)
{
    return QRectF(-(picture.width() / 2), 0, picture.width(), picture.height());
}

} // namespace

QRectF graphicsItemGrp2::boundingRect() const
{
    return hangingBelow(pixmapState0) | hangingBelow(pixmapState2) | hangingBelow(pixmapState3);
}

void graphicsItemGrp2::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    bool isInt = false;
    const int state = data(StateKey).toInt(&isInt);
    if (!isInt) {
        std::cout << "Programming error in paint()" << std::endl;
        return;
    }
    if (!painter)
        return;

    // Every strap hangs from the item's origin, centred on it: its lead, half-way down the
    // picture, then lies on the pin whether the pin goes to ground, 1.8 V or VDD.
    switch (state) {
    case 0:
        painter->drawPixmap(-(pixmapState0.width() / 2), 0, pixmapState0);
        break;
    case 2:
        painter->drawPixmap(-(pixmapState2.width() / 2), 0, pixmapState2);
        break;
    case 3:
        painter->drawPixmap(-(pixmapState3.width() / 2), 0, pixmapState3);
        break;
    default:
        break;
    }
}
