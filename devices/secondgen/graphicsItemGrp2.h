// One address pin of a second-generation chip on the page's block diagram: how the user
// strapped it (to ground, to 1.8 V or to VDD), drawn beside the chip picture.
#pragma once

#include <QGraphicsItem>
#include <QPixmap>
#include <QRectF>

class QPainter;
class QStyleOptionGraphicsItem;
class QWidget;

// The page sets the strapping through the item data under StateKey (an int):
//   0 the ground picture, 2 the 1.8 V picture and 3 the VDD picture, each hanging below the
//   item's position so that the strap's lead meets the pin;
//   1 or any other number: nothing (a new item draws nothing).
// The bounding rectangle covers every picture, so a partial repaint never tears an item.
class graphicsItemGrp2 : public QGraphicsItem
{
public:
    enum { StateKey = 32 };

    graphicsItemGrp2(const QPixmap &state0, const QPixmap &state2, const QPixmap &state3);
    ~graphicsItemGrp2() override;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QPixmap pixmapState0;  // pin to ground
    QPixmap pixmapState2;  // pin to 1.8 V
    QPixmap pixmapState3;  // pin to VDD
};
