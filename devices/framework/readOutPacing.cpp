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

// The read-outs whose repaint is held back, and the time of the last repaint pass. All
// read-outs are repainted in one pass: a pass costs about the same for one label as for all of
// them (the page behind them is painted too), so a read-out whose text changes now and then
// must not bring a pass of its own between two of the others'. The pacer lives as long as the
// application, so a page that goes away leaves nothing behind but the entries of its labels,
// which their destruction removes.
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
        auto it = held.find(label);
        if (it == held.end()) {
            it = held.insert(label, false);
            connect(label, &QObject::destroyed, this, [this, label] { held.remove(label); });
        }
        // A pass opens when the last one is a period old and stays open until control is back
        // in the event loop: every read-out set by the same reading joins it, and so do the
        // ones held until then.
        if (passOpen || clock.elapsed() - lastPass >= refreshMs) {
            if (!passOpen)
                openPass();
            *it = false;
            label->setText(text);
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
        *it = true;
        if (!heldTimer.isActive())
            heldTimer.start(int(std::max<qint64>(0, lastPass + refreshMs - clock.elapsed())));
    }

private:
    explicit Pacer(QObject *parent) : QObject(parent)
    {
        clock.start();
        lastPass = -refreshMs;
        heldTimer.setSingleShot(true);
        connect(&heldTimer, &QTimer::timeout, this, [this] { repaintHeld(); });
        passCloser.setSingleShot(true);
        connect(&passCloser, &QTimer::timeout, this, [this] { passOpen = false; });
    }

    void openPass()
    {
        passOpen = true;
        passCloser.start(0);
        repaintHeld();
    }

    void repaintHeld()
    {
        heldTimer.stop();
        lastPass = clock.elapsed();
        for (auto it = held.begin(); it != held.end(); ++it) {
            if (!it.value())
                continue;
            it.value() = false;
            it.key()->update();
        }
    }

    QHash<QLabel *, bool> held;  // true while the label's repaint is held back
    QElapsedTimer clock;
    qint64 lastPass;
    bool passOpen = false;
    QTimer heldTimer;   // repaints the held read-outs a period after the last pass
    QTimer passCloser;  // ends the open pass once control is back in the event loop
};

} // namespace

void setText(QLabel *readOut, const QString &text)
{
    if (readOut)
        Pacer::instance().setText(readOut, text);
}

} // namespace readOutPacing
