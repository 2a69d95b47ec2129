#include "readOutPacing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace readOutPacing {
namespace {

// The read-outs repainted lately, and the one timer that repaints those held back. It lives
// as long as the application, so a page that goes away leaves nothing behind but the entries
// of its labels, which their destruction removes.
class Pacer : public QObject
{
public:
    static Pacer &instance()
    {
        static QPointer<Pacer> pacer;
        if (!pacer)
            pacer = new Pacer(QCoreApplication::instance());
        return *pacer;
    }

    void setText(QLabel *label, const QString &text)
    {
        if (label->text() == text)
            return;
        auto it = entries.find(label);
        if (it == entries.end()) {
            it = entries.insert(label, Entry{QPointer<QLabel>(label), 0, false});
            connect(label, &QObject::destroyed, this, [this, label] { entries.remove(label); });
            it->repaintedAt = clock.elapsed() - refreshMs;
        }
        const qint64 now = clock.elapsed();
        if (!it->held && now - it->repaintedAt >= refreshMs) {
            label->setText(text);
            it->repaintedAt = now;
            return;
        }
        // The label itself keeps the new text; only the repaint that setText asks for is
        // left out. A label whose updates are off for a reason of its own is left as it is.
        if (label->updatesEnabled()) {
            label->setAttribute(Qt::WA_UpdatesDisabled, true);
            label->setText(text);
            label->setAttribute(Qt::WA_UpdatesDisabled, false);
        } else {
            label->setText(text);
        }
        if (!it->held) {
            it->held = true;
            const qint64 due = it->repaintedAt + refreshMs - now;
            if (!timer.isActive() || timer.remainingTime() > due)
                timer.start(int(std::max<qint64>(0, due)));
        }
    }

private:
    struct Entry
    {
        QPointer<QLabel> label;
        qint64 repaintedAt;
        bool held;
    };

    explicit Pacer(QObject *parent) : QObject(parent)
    {
        clock.start();
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, this, &Pacer::repaintHeld);
    }

    void repaintHeld()
    {
        const qint64 now = clock.elapsed();
        qint64 next = -1;
        for (Entry &e : entries) {
            if (!e.held)
                continue;
            const qint64 due = e.repaintedAt + refreshMs - now;
            if (due > 0) {
                next = next < 0 ? due : std::min(next, due);
                continue;
            }
            e.held = false;
            e.repaintedAt = now;
            if (e.label)
                e.label->update();
        }
        if (next >= 0)
            timer.start(int(next));
    }

    QHash<const QLabel *, Entry> entries;
    QElapsedTimer clock;
    QTimer timer;
};

} // namespace

void setText(QLabel *readOut, const QString &text)
{
    if (readOut)
        Pacer::instance().setText(readOut, text);
}

} // namespace readOutPacing
