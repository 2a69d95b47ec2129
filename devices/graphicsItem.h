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
//   key 32 (int)  state: 0 nothing, 1 the first picture below the item's position, 2 the wire
//          or the second picture above it; any other number nothing.
// The bounding rectangle is fixed and does not cover what is drawn, so the page redraws the
// whole scene after changing a state.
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
};
