#include "readFailures.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QLineEdit>
#include <QSpinBox>
#include <QVariant>
#include <QWidget>

#include <iostream>

namespace readFailures {

namespace {

const char *const staleProperty = "hvnStaleReadOut";
const char *const enabledBeforeProperty = "hvnEnabledBeforeStale";
const char *const unreadProperty = "hvnLimitUnread";
const char *const readOnceProperty = "hvnLimitReadOnce";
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

// A spin box's text is shown by its line edit, which QAbstractSpinBox keeps to itself.
QLineEdit *editOf(QAbstractSpinBox *field)
{
    return field ? field->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

void Run::settle(const QStringList &failed)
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
        if (joining.isEmpty())
            return;
        told << joining;
        std::cout << "! " << what.toStdString() << " " << failedText << " ("
                  << joining.join(QStringLiteral(", ")).toStdString() << ") too; " << consequence << "."
                  << std::endl;
    } else if (inRun) {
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
        run.settle(names);
}

void Tally::failed(const QString &what)
{
    if (!innermost)
        return;
    innermost->readMade = true;
    if (!innermost->names.contains(what))
        innermost->names << what;
}

void Tally::succeeded()
{
    if (innermost)
        innermost->readMade = true;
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

void holdLimitBox(QWidget *box, QAbstractSpinBox *value, QAbstractSpinBox *hex, bool unread)
{
    if (!box)
        return;
    if (unread) {
        // A box that once showed the chip's value keeps it through a later failed read.
        if (box->property(readOnceProperty).toBool())
            return;
        if (!box->property(unreadProperty).toBool())
            box->setProperty(enabledBeforeProperty, !box->testAttribute(Qt::WA_ForceDisabled));
        box->setProperty(unreadProperty, true);
        box->setEnabled(false);
        // The fields show nothing; the value behind them is never shown as the chip's, and is
        // left alone, so that no signal moves the slider, which would write the register. The
        // page's set-up may still give a field its range, value or style sheet afterwards: a
        // field that echoes nothing stays empty through all of them until the register is read.
        for (QAbstractSpinBox *field : {value, hex})
            if (QLineEdit *edit = editOf(field))
                edit->setEchoMode(QLineEdit::NoEcho);
        return;
    }
    box->setProperty(readOnceProperty, true);
    if (box->property(unreadProperty).toBool()) {
        box->setProperty(unreadProperty, false);
        box->setEnabled(box->property(enabledBeforeProperty).toBool());
        // The fields show their values again; those are the chip's now.
        for (QAbstractSpinBox *field : {value, hex})
            if (QLineEdit *edit = editOf(field))
                edit->setEchoMode(QLineEdit::Normal);
    }
}

void holdLimitBoxUnscaled(QWidget *box, QAbstractSpinBox *value, QAbstractSpinBox *hex)
{
    if (!box)
        return;
    box->setProperty(readOnceProperty, false);
    holdLimitBox(box, value, hex, true);
}

void holdSettingUnread(QWidget *control, bool unread)
{
    if (!control)
        return;
    auto *number = qobject_cast<QAbstractSpinBox *>(control);
    if (unread && !control->property(readOnceProperty).toBool()) {
        // The form's first item is no choice the chip made; without a signal, no slot composes
        // a register from it.
        if (auto *combo = qobject_cast<QComboBox *>(control)) {
            const QSignalBlocker quiet(combo);
            combo->setCurrentIndex(-1);
        }
    }
    holdLimitBox(control, number, nullptr, unread);
}

bool limitBoxUnread(const QWidget *box)
{
    return box && box->property(unreadProperty).toBool();
}

bool inUnreadLimitBox(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (limitBoxUnread(w))
            return true;
    return false;
}

} // namespace readFailures
