#include "readFailures.h"

#include <QSpinBox>
#include <QVariant>
#include <QWidget>

#include <iostream>

namespace readFailures {

namespace {

const char *const staleProperty = "hvnStaleReadOut";
const char *const enabledBeforeProperty = "hvnEnabledBeforeStale";
const char *const lampColourProperty = "hvnLampColourBeforeStale";

// The look of a lamp whose state is not known: the grey every lamp has before its first read.
const QString &unknownLampSheet()
{
    static const QString sheet = QStringLiteral("background-color: rgb(141,141,141);");
    return sheet;
}

// A disabled lamp still paints its background colour in full: greyed out by its enabled state
// alone, a green lamp kept reading as "all is well". A stale lamp is painted grey, and the
// colour it had is kept for a read that comes through but leaves that lamp's colour to stand
// (the shared over-current and over-power lamps, when only one of them is named).
void greyLamp(QWidget *lamp, bool stale)
{
    if (stale) {
        // Also a colour given to the lamp while it was stale is held back, and is the one kept.
        if (lamp->styleSheet() != unknownLampSheet()) {
            lamp->setProperty(lampColourProperty, lamp->styleSheet());
            lamp->setStyleSheet(unknownLampSheet());
        }
        return;
    }
    // A lamp greyed here was disabled here too (markStale): one that is not has nothing to
    // restore, and the property lookup by name is spared at every tick.
    if (!lamp->testAttribute(Qt::WA_ForceDisabled))
        return;
    const QVariant colour = lamp->property(lampColourProperty);
    if (!colour.isValid())
        return;
    lamp->setProperty(lampColourProperty, QVariant());
    // A colour the read gave the lamp meanwhile is the present one; otherwise the kept one is.
    if (lamp->styleSheet() == unknownLampSheet())
        lamp->setStyleSheet(colour.toString());
}

} // namespace

void Run::settle(const QStringList &failed, const QStringList &came)
{
    Watch::heard(failed);
    if (!failed.isEmpty() && !inRun) {
        inRun = true;
        told = failed;
        std::cout << "! " << what.toStdString() << " " << failedText << " ("
                  << failed.join(QStringLiteral(", ")).toStdString() << "); " << consequence << "." << std::endl;
    } else if (!failed.isEmpty()) {
        // A read that joins the run: without a line of its own the event log would go on
        // blaming the first read alone while more of the page's read-outs go stale. Each is
        // named once in the run; one that comes through and fails again within it is not news.
        QStringList joining;
        for (const QString &name : failed)
            if (!told.contains(name))
                joining << name;
        if (!joining.isEmpty()) {
            told << joining;
            std::cout << "! " << what.toStdString() << " " << failedText << " ("
                      << joining.join(QStringLiteral(", ")).toStdString() << ") too; " << consequence << "."
                      << std::endl;
        }
        if (came.isEmpty())
            return;
    }
    if (inRun && !came.isEmpty()) {
        // Per register: a failure ends with a read of its own register, whatever else answered.
        QStringList answered;
        for (const QString &name : came)
            if (told.contains(name) && !failed.contains(name) && !answered.contains(name))
                answered << name;
        if (answered.isEmpty())
            return;
        for (const QString &name : answered)
            told.removeAll(name);
        if (told.isEmpty()) {
            inRun = false;
            std::cout << ">> " << what.toStdString() << " " << againText << "." << std::endl;
        } else {
            std::cout << ">> " << what.toStdString() << " " << againText << " for "
                      << answered.join(QStringLiteral(", ")).toStdString() << "; not yet for "
                      << told.join(QStringLiteral(", ")).toStdString() << "." << std::endl;
        }
    } else if (inRun && failed.isEmpty()) {
        // The run ends only when every read of the round came through: one that still fails
        // keeps it going, whichever read opened it.
        inRun = false;
        told.clear();
        std::cout << ">> " << what.toStdString() << " " << againText << "." << std::endl;
    }
}

void Run::settleTick(const QStringList &failed, bool silenceFromWithin)
{
    Watch::heard(failed);
    if (waiting.isEmpty()) {
        if (!inRun && !failed.isEmpty() && silenceFromWithin) {
            waiting = failed;
            return;
        }
        settle(failed);
        return;
    }
    // The waiting line names what failed in both ticks, this one's reads first (in the order
    // the tick reads them).
    QStringList named = failed;
    for (const QString &name : waiting)
        if (!named.contains(name))
            named << name;
    waiting.clear();
    settle(named);
    if (failed.isEmpty())
        settle(failed);
}

void Run::tellWaiting()
{
    if (waiting.isEmpty())
        return;
    const QStringList named = waiting;
    waiting.clear();
    settle(named);
}

namespace {
Watch *innermostWatch = nullptr;
} // namespace

Watch::Watch() : outer(innermostWatch)
{
    innermostWatch = this;
}

Watch::~Watch()
{
    innermostWatch = outer;
}

void Watch::heard(const QStringList &failed)
{
    for (Watch *watch = innermostWatch; watch; watch = watch->outer)
        for (const QString &name : failed)
            if (!watch->names.contains(name))
                watch->names << name;
}

namespace {
Tally *innermost = nullptr;
} // namespace

Tally::Tally(Run &run) : run(run), outer(innermost)
{
    innermost = this;
}

Tally::~Tally()
{
    innermost = outer;
    if (readMade)
        run.settle(names, came);
}

void Tally::failed(const QString &what)
{
    if (!innermost)
        return;
    innermost->readMade = true;
    if (!innermost->names.contains(what))
        innermost->names << what;
}

void Tally::succeeded(const QString &what)
{
    if (!innermost)
        return;
    innermost->readMade = true;
    if (!what.isEmpty() && !innermost->came.contains(what))
        innermost->came << what;
}

void markStale(QWidget *readOut, bool stale)
{
    if (!readOut)
        return;
    // Every read tick calls this for each read-out and lamp, and a property looked up by name
    // is slow. A read-out greyed out here was disabled in its own right, so one that is not has
    // nothing to restore.
    if (!stale && !readOut->testAttribute(Qt::WA_ForceDisabled))
        return;
    const bool wasStale = readOut->property(staleProperty).toBool();
    if (stale) {
        // Its own state, not the one a disabled parent lends it.
        if (!wasStale)
            readOut->setProperty(enabledBeforeProperty, !readOut->testAttribute(Qt::WA_ForceDisabled));
        readOut->setProperty(staleProperty, true);
        readOut->setEnabled(false);
    } else if (wasStale) {
        readOut->setProperty(staleProperty, false);
        readOut->setEnabled(readOut->property(enabledBeforeProperty).toBool());
    }
}

void markLampStale(QWidget *lamp, QWidget *caption, bool stale)
{
    if (lamp)
        greyLamp(lamp, stale);
    markStale(lamp, stale);
    markStale(caption, stale);
}

void markStatusBoxStale(QWidget *statusBox, bool stale)
{
    if (!statusBox)
        return;
    // Each bit's indicator is a lamp of its own: white or orange, and grey while stale.
    for (QSpinBox *indicator : statusBox->findChildren<QSpinBox *>())
        markLampStale(indicator, nullptr, stale);
}

} // namespace readFailures
