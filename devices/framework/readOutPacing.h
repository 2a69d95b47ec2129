// Telemetry read-outs at read intervals shorter than the eye can follow.
//
// A read-out's text is always the latest reading: whatever asks the label for its text, prints
// or renders the page, gets that reading. What is paced is only the repaint on screen: the
// read-outs are repainted together, at most once per refreshMs; one set less than refreshMs
// after the last repaint holds its pixels, and is repainted with its newest text when that
// time is up. At the fastest read interval (10 ms) every tick would
// otherwise repaint every read-out, faster than the screen refreshes and far faster than a
// number can be read, at several times the CPU of the tick's bus transactions. At read
// intervals of refreshMs and above each reading is repainted at once, as before.
#pragma once

class QLabel;
class QString;

namespace readOutPacing {

constexpr int refreshMs = 100;

// Sets the read-out's text; repaints it now, or at the end of its refresh period.
void setText(QLabel *readOut, const QString &text);

} // namespace readOutPacing
