// Counts the events of one type an object gets once it is installed as the object's event
// filter: update requests are a window's repaint passes, style changes a lamp's re-polishes.
#pragma once

#include <QEvent>
#include <QObject>

class EventCounter : public QObject
{
public:
    explicit EventCounter(QEvent::Type type) : type(type) {}
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == type)
            ++count;
        return false;
    }

private:
    QEvent::Type type;
};
