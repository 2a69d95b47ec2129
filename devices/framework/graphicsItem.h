// One configuration pin on a page's block diagram: how the user strapped it, drawn beside
// the chip picture.
#pragma once

#include <QGraphicsItem>
#include <QPixmap>
#include <QRectF>

class QPainter;
class QStyleOptionGraphicsItem;
class QWidget;

// The page tells the item what to draw through its item data:
//   key 0  (text) tag: "cl", "cb" and "retry" are pins drawn as a wire in state 2; any other
//          tag ("addr" for the address pins) draws the second picture there.
//   key 32 (int)  state: 0 nothing, 1 the first picture, 2 the wire standing above the item's
//          position or the second picture; any other number nothing.
// Both pictures hang below the item's position, so a strap's lead (drawn half-way down the
// picture) meets its pin whichever way the pin is strapped. The bounding rectangle covers
// everything any state draws, so a partial repaint never tears an item; the tag must be set
// before the item joins a scene, since the wire length is part of that rectangle.
class graphicsItem : public QGraphicsItem
{
public:
    enum { TagKey = 0, StateKey = 32 };

    graphicsItem(const QPixmap &first, const QPixmap &second);
    ~graphicsItem() override;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QPixmap firstPicture;   // state 1 (the ground strap on the address pins)
    QPixmap secondPicture;  // state 2 of a non-wire tag (the supply strap)
    static QRectF hangingBelow(const QPixmap &picture);
};
