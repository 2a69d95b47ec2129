// Telemetry read-outs at read intervals shorter than the eye can follow.
//
// The read-outs are repainted together, at most once per refreshMs. At the fastest read
// interval (10 ms) every tick would otherwise set and repaint every read-out, faster than the
// screen refreshes and far faster than a number can be read, at several times the CPU of the
// tick's bus transactions. A reading that comes less than refreshMs after the last repaint is
// kept aside, and the read-out shows it (its text and its pixels alike, so a print shows what
// the screen shows) at the end of that period, unless a newer reading replaced it meanwhile. A
// read-out's first reading, and every reading at read intervals of refreshMs and above, is
// shown at once.
#pragma once

class QLabel;
class QString;
class QWidget;

namespace readOutPacing {

constexpr int refreshMs = 100;

// Shows the reading now, or at the end of the refresh period.
void setText(QLabel *readOut, const QString &text);

// Drops the reading kept aside for the read-out, if any: whatever the read-out is given next
// (the caption alone, after a failed read) must not be replaced by an older reading.
void discardHeld(QLabel *readOut);

// Gives a status lamp its colour's style sheet, only when the colour changes: a style sheet set
// again re-polishes the lamp even when nothing changed, which at the fastest read interval
// costs the tick more than its bus transactions.
void setLampStyle(QWidget *lamp, const char *sheet);

} // namespace readOutPacing
