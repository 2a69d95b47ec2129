#include "readOutPacing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QWidget>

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

Refresh::Refresh() : Refresh(monotonicClock()) {}

Refresh::Refresh(Clock clock) : clock(std::move(clock))
{
    // Never early: a pass a few milliseconds before the period is over would be one too many.
    heldTimer.setTimerType(Qt::PreciseTimer);
    heldTimer.setSingleShot(true);
    connect(&heldTimer, &QTimer::timeout, this, [this] { catchUp(); });
}

Refresh::~Refresh() = default;

void Refresh::setText(QLabel *label, const QString &text)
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
    if (text == label->text()) {
        e = Entry{};  // back to what is shown: an older reading kept aside must not follow
        return;
    }
    // A read-out's first reading shows at once. A pass opens when the last one is a period
    // old and stays open until control is back in the event loop: every read-out set by the
    // same reading joins it, and so do the readings kept aside until then.
    if (firstReading || passOpen) {
        e = Entry{};
        showNow(label, text);
        return;
    }
    const qint64 now = clock();
    if (now - lastPass >= refreshMs) {
        e = Entry{};
        showNow(label, text);
        return;
    }
    // Setting the label's text would ask for a repaint and a new layout of the page at every
    // tick; the reading waits for the pass instead.
    e.held = true;
    e.reading = text;
    e.shown = label->text();
    if (!heldWaiting) {
        heldWaiting = true;
        heldTimer.start(int(lastPass + refreshMs - now));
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

void Refresh::setLampStyle(QWidget *lamp, const char *sheet) const
{
    if (lamp && lamp->styleSheet() != QLatin1String(sheet))
        lamp->setStyleSheet(QLatin1String(sheet));
}

void Refresh::catchUp()
{
    if (!heldWaiting)
        return;
    const qint64 rest = lastPass + refreshMs - clock();
    if (rest <= 0)
        showHeld();
    else if (!heldTimer.isActive())
        heldTimer.start(int(rest));
}

qint64 Refresh::heldDueAt() const
{
    return heldWaiting ? lastPass + refreshMs : -1;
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
        showHeld();
    }
    label->setText(text);
}

void Refresh::showHeld()
{
    heldTimer.stop();
    heldWaiting = false;
    lastPass = clock();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        Entry &e = it.value();
        if (!e.held)
            continue;
        // A label given another text meanwhile, by anything but the refresh, keeps it.
        if (it.key()->text() == e.shown)
            it.key()->setText(e.reading);
        e = Entry{};
    }
}

} // namespace readOutPacing
