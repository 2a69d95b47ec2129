#include "NewestLineFollower.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

NewestLineFollower::NewestLineFollower(QAbstractScrollArea *view) : QObject(view)
{
    QScrollBar *bar = view->verticalScrollBar();
    atEnd = bar->value() >= bar->maximum();
    // A longer text widens the range first and leaves the value alone; a shorter one pulls the
    // value down with the range, which still leaves the view at its end.
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int maximum) {
        if (atEnd && bar->value() != maximum)
            bar->setValue(maximum);
    });
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) { atEnd = value >= bar->maximum(); });
}
