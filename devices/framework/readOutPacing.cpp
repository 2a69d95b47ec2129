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

// The readings kept aside, and the time of the last repaint pass. All read-outs are repainted
// in one pass: a pass costs about the same for one label as for all of them (the page behind
// them is painted too), so a read-out whose reading changes now and then must not bring a pass
// of its own between two of the others'. The pacer lives as long as the application, so a page
// that goes away leaves nothing behind but the entries of its labels, which their destruction
// removes.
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
        auto it = entries.find(label);
        const bool firstReading = it == entries.end();
        if (firstReading) {
            it = entries.insert(label, Entry{});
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
        if (firstReading || passOpen || clock.elapsed() - lastPass >= refreshMs) {
            e = Entry{};
            showNow(label, text);
            return;
        }
        // Setting the label's text would ask for a repaint and a new layout of the page at
        // every tick; the reading waits for the pass instead.
        e.held = true;
        e.reading = text;
        e.shown = label->text();
        if (!heldTimer.isActive())
            heldTimer.start(int(std::max<qint64>(0, lastPass + refreshMs - clock.elapsed())));
    }

    void discardHeld(QLabel *label)
    {
        auto it = entries.find(label);
        if (it != entries.end())
            *it = Entry{};
    }

private:
    struct Entry
    {
        bool held = false;
        QString reading;  // the reading kept aside
        QString shown;    // the label's text when it was kept aside
    };

    explicit Pacer(QObject *parent) : QObject(parent)
    {
        clock.start();
        lastPass = -refreshMs;
        heldTimer.setSingleShot(true);
        connect(&heldTimer, &QTimer::timeout, this, [this] { showHeld(); });
        passCloser.setSingleShot(true);
        connect(&passCloser, &QTimer::timeout, this, [this] { passOpen = false; });
    }

    void showNow(QLabel *label, const QString &text)
    {
        if (!passOpen) {
            passOpen = true;
            passCloser.start(0);
            showHeld();
        }
        label->setText(text);
    }

    void showHeld()
    {
        heldTimer.stop();
        lastPass = clock.elapsed();
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            Entry &e = it.value();
            if (!e.held)
                continue;
            // A label given another text meanwhile, by anything but the pacer, keeps it.
            if (it.key()->text() == e.shown)
                it.key()->setText(e.reading);
            e = Entry{};
        }
    }

    QHash<QLabel *, Entry> entries;
    QElapsedTimer clock;
    qint64 lastPass;
    bool passOpen = false;
    QTimer heldTimer;   // shows the readings kept aside a period after the last pass
    QTimer passCloser;  // ends the open pass once control is back in the event loop
};

} // namespace

void setText(QLabel *readOut, const QString &text)
{
    if (readOut)
        Pacer::instance().setText(readOut, text);
}

void setLampStyle(QWidget *lamp, const char *sheet)
{
    if (lamp && lamp->styleSheet() != QLatin1String(sheet))
        lamp->setStyleSheet(QLatin1String(sheet));
}

void discardHeld(QLabel *readOut)
{
    if (readOut)
        Pacer::instance().discardHeld(readOut);
}

} // namespace readOutPacing
