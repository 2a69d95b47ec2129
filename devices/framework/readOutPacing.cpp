#include "readOutPacing.h"

#include "telemetryReads.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QWidget>

#include <cstring>
#include <utility>

namespace readOutPacing {
namespace {

QEvent::Type passEndType()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

Refresh::Clock monotonicClock()
{
    QElapsedTimer started;
    started.start();
    return [started] { return started.elapsed(); };
}

} // namespace

Reading::Reading(const char *caption, double value, int decimals, const QString &unit)
    : caption(caption), value(value), decimals(decimals), unitOrText(unit)
{
}

Reading::Reading(const QString &text) : unitOrText(text) {}

QString Reading::text() const
{
    return caption ? telemetryReads::readout(caption, value, decimals, unitOrText) : unitOrText;
}

bool Reading::operator==(const Reading &other) const
{
    if (!caption || !other.caption)
        return !caption && !other.caption && unitOrText == other.unitOrText;
    return value == other.value && decimals == other.decimals && std::strcmp(caption, other.caption) == 0
           && unitOrText == other.unitOrText;
}

Refresh::Refresh() : Refresh(monotonicClock()) {}

Refresh::Refresh(Clock clock) : clock(std::move(clock))
{
    // Never early: a pass a few milliseconds before the period is over would be one too many.
    asideTimer.setTimerType(Qt::PreciseTimer);
    asideTimer.setSingleShot(true);
    connect(&asideTimer, &QTimer::timeout, this, [this] { catchUp(); });
}

Refresh::~Refresh() = default;

void Refresh::setReading(QLabel *label, const Reading &reading)
{
    if (!label)
        return;
    auto it = entries.find(label);
    const bool firstReading = it == entries.end();
    if (firstReading) {
        it = entries.insert(label, Entry{});
        // A page's read-outs live as long as the page; one removed earlier takes its entry along.
        connect(label, &QObject::destroyed, this, [this, label] { entries.remove(label); });
    }
    Entry &e = *it;
    // The reading shown already: an older reading kept aside must not follow it.
    if (e.known && e.knownReading == reading && label->text() == e.knownText) {
        e.dropAside();
        return;
    }
    // A read-out's first reading shows at once. A pass opens when the last one is a period
    // old and stays open until control is back in the event loop: every read-out set by the
    // same reading joins it, and so do the readings kept aside until then.
    if (firstReading || passOpen || clock() - lastPass >= refreshMs) {
        const QString text = reading.text();
        e.dropAside();
        if (text != label->text())
            showNow(label, text);
        e.remember(reading, text);
        return;
    }
    // Setting the label's text would ask for a repaint and a new layout of the page at every
    // tick; the reading waits for the pass instead, as a number: most are replaced before.
    if (!e.aside)
        e.shown = label->text();
    e.aside = true;
    e.reading = reading;
    if (!asideWaiting) {
        asideWaiting = true;
        asideTimer.start(int(lastPass + refreshMs - clock()));
    }
}

void Refresh::showCaption(QLabel *label, const char *caption)
{
    if (!label)
        return;
    auto it = entries.find(label);
    if (it != entries.end())
        *it = Entry{};
    label->setText(QString::fromLatin1(caption));
}

void Refresh::setLampStyle(QWidget *lamp, const char *sheet)
{
    if (!lamp || !sheet)
        return;
    auto known = lampSheets.find(lamp);
    if (known != lampSheets.end() && !known->isEmpty() && *known == sheet)
        return;
    if (known == lampSheets.end()) {
        lamp->installEventFilter(this);
        connect(lamp, &QObject::destroyed, this, [this, lamp] { lampSheets.remove(lamp); });
        known = lampSheets.insert(lamp, QByteArray());
    }
    if (lamp->styleSheet() != QLatin1String(sheet)) {
        styling = true;
        lamp->setStyleSheet(QLatin1String(sheet));
        styling = false;
    }
    *known = sheet;
}

bool Refresh::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::StyleChange && !styling) {
        auto known = lampSheets.find(watched);
        if (known != lampSheets.end())
            known->clear();
    }
    return false;
}

void Refresh::catchUp()
{
    if (!asideWaiting)
        return;
    const qint64 rest = lastPass + refreshMs - clock();
    if (rest <= 0)
        showKeptAside(false);
    else if (!asideTimer.isActive())
        asideTimer.start(int(rest));
}

qint64 Refresh::asideDueAt() const
{
    return asideWaiting ? lastPass + refreshMs : -1;
}

void Refresh::customEvent(QEvent *event)
{
    if (event->type() == passEndType())
        passOpen = false;
}

void Refresh::showNow(QLabel *label, const QString &text)
{
    if (!passOpen) {
        passOpen = true;
        QCoreApplication::postEvent(this, new QEvent(passEndType()));
        showKeptAside(true);
    }
    label->setText(text);
}

void Refresh::showKeptAside(bool opening)
{
    asideTimer.stop();
    asideWaiting = false;
    bool changed = false;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        Entry &e = it.value();
        if (!e.aside)
            continue;
        QLabel *label = it.key();
        // A label given another text meanwhile, by anything but the refresh, keeps it.
        if (label->text() == e.shown) {
            const QString text = e.reading.text();
            if (text != e.shown) {
                label->setText(text);
                changed = true;
            }
            e.remember(e.reading, text);
        }
        e.dropAside();
    }
    // Readings that all came back to what their read-outs show made no pass: the next reading
    // after the period still shows at once.
    if (opening || changed)
        lastPass = clock();
}

} // namespace readOutPacing
