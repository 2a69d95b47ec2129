// Keeps a log view on its newest line while the user has not scrolled up to read.
#pragma once

#include <QObject>

class QAbstractScrollArea;

// A text view follows its newest line only as long as the new line lands while the view is at
// its end, and a view laid out again (narrower, so that lines wrap; shown again after it was
// behind another dock) ends lower than it stood: it stopped at an older line and never came
// back. This follows the view's range instead: while the view stands at its end, it stays at
// its end whatever makes the text longer. Once the user scrolls up it stays where the user
// put it, and follows again from when the user scrolls back to the end.
class NewestLineFollower : public QObject
{
public:
    // Lives as long as the view.
    explicit NewestLineFollower(QAbstractScrollArea *view);

    // Whether the view is kept at its end.
    bool following() const { return atEnd; }

private:
    bool atEnd = true;
};
