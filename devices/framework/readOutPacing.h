// Telemetry read-outs at read intervals shorter than the eye can follow.
//
// A page's read-outs are repainted together, at most once per refreshMs. At the fastest read
// interval (10 ms) every tick would otherwise set and repaint every read-out, faster than the
// screen refreshes and far faster than a number can be read, at several times the CPU of the
// tick's bus transactions. A reading that comes less than refreshMs after the last repaint is
// kept aside, and the read-out shows it (its text and its pixels alike, so a print shows what
// the screen shows) at the end of that period, unless a newer reading replaced it meanwhile. A
// read-out's first reading, and every reading at read intervals of refreshMs and above, is
// shown at once. A reading is made into text only when it is shown: at the fastest interval
// nineteen readings in twenty are replaced before that.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class QEvent;
class QLabel;
class QWidget;

namespace readOutPacing {

// Five repaints a second, as a meter's display: a number that changes faster cannot be read,
// and each pass costs the tick that makes it about as much as its bus transactions.
constexpr int refreshMs = 200;

// What a read-out shows: a caption, a value with so many decimals and a unit ("VIN: 12.000 V",
// as telemetryReads::readout writes it), or a text given whole.
class Reading
{
public:
    Reading() = default;
    Reading(const char *caption, double value, int decimals, const QString &unit);
    explicit Reading(const QString &text);

    QString text() const;
    // Readings that are equal show the same text.
    bool operator==(const Reading &other) const;

private:
    const char *caption = nullptr;  // none: a text given whole, in unitOrText
    double value = 0.0;
    int decimals = 0;
    QString unitOrText;
};

// The repaint passes of one page's read-outs, and the readings kept aside for them. All of
// the page's read-outs are repainted in one pass: a pass costs about the same for one label as
// for all of them (the page behind them is painted too), so a read-out whose reading changes
// now and then must not bring a pass of its own between two of the others'.
class Refresh : public QObject
{
public:
    // Milliseconds since any fixed moment; never goes back.
    using Clock = std::function<qint64()>;

    Refresh();  // on the monotonic clock
    explicit Refresh(Clock clock);
    ~Refresh() override;
    Refresh(const Refresh &) = delete;
    Refresh &operator=(const Refresh &) = delete;

    // Shows the reading now, or at the end of the refresh period.
    void setReading(QLabel *readOut, const Reading &reading);
    void setText(QLabel *readOut, const QString &text) { setReading(readOut, Reading(text)); }

    // A read-out whose read failed keeps its caption only (e.g. "VIN: "): an old number would
    // pass for the chip's present value. A reading kept aside for it is dropped, so that it
    // does not replace the caption at the end of the period.
    void showCaption(QLabel *readOut, const char *caption);

    // Gives a status lamp its colour's style sheet, only when the colour changes: a style sheet
    // set again re-polishes the lamp even when nothing changed, which at the fastest read
    // interval costs the tick more than its bus transactions. The sheet a lamp was given here
    // is remembered until anything restyles the lamp, so that a lamp keeping its colour is not
    // even asked for its sheet. Sheets are compared by their text, wherever the caller keeps it.
    void setLampStyle(QWidget *lamp, const char *sheet);

    // What the refresh's timer runs: the pass that shows the readings kept aside is made once
    // a period has gone by since the last one; before that the timer is set for the rest of
    // the period.
    void catchUp();
    // When that pass is due on the clock; -1 when none is waiting.
    qint64 asideDueAt() const;

protected:
    // A pass ends once control is back in the event loop.
    void customEvent(QEvent *event) override;
    // A lamp restyled by anything but setLampStyle is no longer known to have its sheet.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry
    {
        bool aside = false;
        Reading reading;  // the reading kept aside
        QString shown;    // the label's text when the first reading of the period was kept aside
        // The last reading this refresh showed, and its text; it still stands while the label
        // shows that text.
        bool known = false;
        Reading knownReading;
        QString knownText;

        void dropAside()
        {
            aside = false;
            reading = Reading();
            shown.clear();
        }
        void remember(const Reading &r, const QString &text)
        {
            known = true;
            knownReading = r;
            knownText = text;
        }
    };

    void showNow(QLabel *label, const QString &text);
    // The pass for the readings kept aside; with opening false (the timer's pass) it counts as
    // a pass only when it changed a read-out.
    void showKeptAside(bool opening);

    Clock clock;
    QHash<QLabel *, Entry> entries;
    // Every lamp styled here, for its whole life, with the sheet it was given here; an empty
    // sheet once anything else restyled it. A lamp is watched from its first colour on: one
    // that goes stale and comes back keeps its one entry, filter and connection.
    QHash<QObject *, QByteArray> lampSheets;
    bool styling = false;  // setLampStyle is restyling a lamp
    qint64 lastPass = -refreshMs;
    // From the first reading shown in a pass until control is back in the event loop, every
    // read-out set by the same tick joins the pass.
    bool passOpen = false;
    bool asideWaiting = false;  // a pass for readings kept aside is due at lastPass + refreshMs
    QTimer asideTimer;  // shows the readings kept aside a period after the last pass
};

} // namespace readOutPacing
