#include "pageWrite.h"

#include "chipHolds.h"
#include "chipValueBox.h"
#include "heldControls.h"

#include <PMBusLib.h>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPalette>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <iostream>
#include <optional>

namespace pageWrite {

namespace {

// The value a control shows, as it would be put back; invalid for a widget that is no control
// of a setting.
QVariant valueOf(const QWidget *widget)
{
    if (auto *combo = qobject_cast<const QComboBox *>(widget))
        return combo->currentIndex();
    if (auto *spin = qobject_cast<const QDoubleSpinBox *>(widget))
        return spin->value();
    if (auto *spin = qobject_cast<const QSpinBox *>(widget))
        return spin->value();
    // A scroll bar is where a view stands, not a setting.
    if (qobject_cast<const QScrollBar *>(widget))
        return QVariant();
    if (auto *slider = qobject_cast<const QAbstractSlider *>(widget))
        return slider->value();
    if (auto *box = qobject_cast<const QGroupBox *>(widget))
        return box->isCheckable() ? QVariant(box->isChecked()) : QVariant();
    if (auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->isCheckable() ? QVariant(button->isChecked()) : QVariant();
    if (auto *edit = qobject_cast<const QLineEdit *>(widget)) {
        // A spin box's or a combo's own line edit is part of it, not a control of its own.
        const QWidget *up = edit->parentWidget();
        if (qobject_cast<const QAbstractSpinBox *>(up) || qobject_cast<const QComboBox *>(up))
            return QVariant();
        return edit->text();
    }
    return QVariant();
}

void putValueNow(QWidget *widget, const QVariant &value)
{
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        combo->setCurrentIndex(value.toInt());
    else if (auto *spin = qobject_cast<QDoubleSpinBox *>(widget))
        spin->setValue(value.toDouble());
    else if (auto *spin = qobject_cast<QSpinBox *>(widget))
        spin->setValue(value.toInt());
    else if (auto *slider = qobject_cast<QAbstractSlider *>(widget))
        slider->setValue(value.toInt());
    else if (auto *box = qobject_cast<QGroupBox *>(widget))
        box->setChecked(value.toBool());
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        button->setChecked(value.toBool());
    else if (auto *edit = qobject_cast<QLineEdit *>(widget))
        edit->setText(value.toString());
}

// Shows value again; quiet, without a signal, so that nothing that follows the control takes it
// for a choice of the user's (which would write it).
void putValue(QWidget *widget, const QVariant &value, bool quiet)
{
    const bool wasBlocked = widget->signalsBlocked();
    if (quiet)
        widget->blockSignals(true);
    putValueNow(widget, value);
    widget->blockSignals(wasBlocked);
}

void connectChange(QWidget *widget, const std::function<void()> &changed, QObject *context)
{
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        QObject::connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), context, changed);
    else if (auto *spin = qobject_cast<QDoubleSpinBox *>(widget))
        QObject::connect(spin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), context, changed);
    else if (auto *spin = qobject_cast<QSpinBox *>(widget))
        QObject::connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), context, changed);
    else if (auto *slider = qobject_cast<QAbstractSlider *>(widget))
        QObject::connect(slider, &QAbstractSlider::valueChanged, context, changed);
    else if (auto *box = qobject_cast<QGroupBox *>(widget))
        QObject::connect(box, &QGroupBox::toggled, context, changed);
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        QObject::connect(button, &QAbstractButton::toggled, context, changed);
    else if (auto *edit = qobject_cast<QLineEdit *>(widget))
        QObject::connect(edit, &QLineEdit::textChanged, context, changed);
}

} // namespace

namespace {

// The widget is one of the limit's controls, or sits inside one (a limit box's fields).
template <typename Scope>
bool within(const QWidget *widget, const Scope &limit)
{
    for (const auto &owner : limit)
        if (owner && (owner == widget || owner->isAncestorOf(widget)))
            return true;
    return false;
}

// A value as the control that shows it gives it: a number with its unit, a choice by its caption,
// a register word by its bits. Empty for no control.
QString shownText(const QWidget *widget, const QString &unitBeside = QString())
{
    if (!widget)
        return QString();
    if (auto *spin = qobject_cast<const QDoubleSpinBox *>(widget)) {
        // The number the box holds, as the box writes it: a limit box whose register the page
        // could not read echoes nothing in its field, yet a write from it carries this number.
        const double value = spin->value();
        const QString number = value == spin->minimum() && !spin->specialValueText().isEmpty()
                                   ? spin->specialValueText()
                                   : spin->prefix() + spin->textFromValue(value) + spin->suffix();
        // A limit's number carries the unit its limit box shows beside it.
        QString unit = unitBeside;
        if (unit.isEmpty() && spin->suffix().isEmpty())
            unit = chipValueBox::unitOf(spin);
        return number.trimmed() + (unit.isEmpty() ? QString() : QLatin1Char(' ') + unit);
    }
    if (auto *spin = qobject_cast<const QAbstractSpinBox *>(widget))
        return spin->text().trimmed();
    if (auto *combo = qobject_cast<const QComboBox *>(widget))
        return combo->currentIndex() < 0 ? QString() : QLatin1Char('"') + combo->currentText() + QLatin1Char('"');
    if (auto *edit = qobject_cast<const QLineEdit *>(widget))
        return edit->text().trimmed();
    if (auto *button = qobject_cast<const QAbstractButton *>(widget))
        return QLatin1Char('"') + button->text() + QLatin1Char('"') +
               (button->isChecked() ? QStringLiteral(" on") : QStringLiteral(" off"));
    return QString();
}

} // namespace

WriteValue::WriteValue(const QWidget *control, const QString &unit)
{
    if (!control)
        return;
    const QPointer<const QWidget> shown(control);
    triedText = [shown, unit] { return shownText(shown, unit); };
    heldText = triedText;
}

WriteValue WriteValue::word(unsigned tried, int bytes, std::function<std::optional<unsigned>()> held)
{
    return WriteValue([tried, bytes] { return registerWord(tried, bytes); },
                      [held, bytes] {
                          const std::optional<unsigned> value = held ? held() : std::nullopt;
                          return value ? registerWord(*value, bytes) : QString();
                      });
}

WriteValue WriteValue::word(unsigned tried, int bytes, const ChipHolds &record, uint8_t command)
{
    const ChipHolds *held = &record;
    return word(tried, bytes, [held, command]() -> std::optional<unsigned> {
        if (!held->known(command))
            return std::nullopt;
        return held->setting(command).value;
    });
}

QString registerWord(unsigned value, int bytes)
{
    const unsigned mask = bytes >= 4 ? 0xFFFFFFFFu : (1u << (8 * bytes)) - 1u;
    const QString digits = QString::number(value & mask, 16).toUpper();
    return QStringLiteral("0x") + digits.rightJustified(2 * bytes, QLatin1Char('0'));
}

namespace {

// What was tried, and whether the chip had a say: an adapter that did not answer refused
// nothing, and a write whose kept bits could not be read was never sent.
void tellRefused(const char *name, int status, const QString &tried, Writer::Refusal why,
                 const QString &adapterDid = QStringLiteral("did not answer"))
{
    std::cout << "! PMBus" << name << " write failed: ";
    const std::string value = tried.isEmpty() ? std::string("it") : tried.toStdString();
    // The chip refuses by not acknowledging a byte; any other status is the adapter's or the
    // library's (a value without coefficients to convert it never leaves the page).
    if (why == Writer::Refusal::ByChip && status != PMBusLibStatus_DATA_NACK && status != PMBusLibStatus_SLA_NACK)
        why = Writer::Refusal::NotReached;
    switch (why) {
    case Writer::Refusal::ByChip:
        std::cout << "the chip refused " << value << ".";
        break;
    case Writer::Refusal::NotReached:
        std::cout << value << " did not reach the chip.";
        break;
    case Writer::Refusal::AdapterSilent:
        std::cout << "the adapter " << adapterDid.toStdString() << ", so " << value
                  << " may not have reached the chip.";
        break;
    case Writer::Refusal::NotSent:
        std::cout << value << " is not sent.";
        break;
    }
    std::cout << std::endl;
    std::cerr << "Writing PMBus" << name << " failed (status " << status << ")." << std::endl;
}

// What the chip still holds after a refused write, or that it holds the value all the same.
void tellHeld(const QString &name, const QString &tried, const QString &held)
{
    std::cout << ">> PMBus" << qPrintable(name) << (held == tried ? " holds " : " still holds ") << qPrintable(held)
              << (held == tried ? " all the same." : ".") << std::endl;
}

} // namespace

bool sendCommand(const char *name, const std::function<void(int *status)> &write, const WriteValue &value)
{
    int status = 0;
    write(&status);
    if (status == 0)
        return true;
    const QString tried = value.tried();
    tellRefused(name, status, tried, Writer::Refusal::ByChip);
    // Only a chip that answered can be asked what it holds: an adapter that failed the write would
    // make the read wait out the same time-out again.
    if (tried.isNull() || (status != PMBusLibStatus_DATA_NACK && status != PMBusLibStatus_SLA_NACK))
        return false;
    const QString held = value.held();
    if (held.isEmpty())
        std::cout << "! What PMBus" << name << " holds could not be read back." << std::endl;
    else
        tellHeld(QString::fromLatin1(name), tried, held);
    return false;
}

Writer::Writer()
    : reads("Read-back of a refused setting", "failed",
            "its controls show the last value the chip was known to hold, greyed, until a read succeeds again",
            "succeeds again")
{
    // Half a second: a server that runs again is noticed about as soon as the user looks back at
    // the page, and asking a stopped one costs no transfer.
    answerWatch.setInterval(500);
    QObject::connect(&answerWatch, &QTimer::timeout, this, [this] { lookForAnswer(); });
}

Writer::~Writer()
{
    if (adapterLink != &ownLink)
        adapterLink->readBacksOwed = nullptr;
}

void Writer::onAdapter(adapterPass::Link &link, PMBusDeviceHandle handle)
{
    adapterLink = &link;
    adapterHandle = handle;
    link.readBacksOwed = [this] { readBackOwed(); };
}

void Writer::watch(std::initializer_list<QWidget *> roots, std::initializer_list<QWidget *> readOutPages)
{
    // On the read-out pages only the user's choices count; their numbers and texts are
    // readings, set by every read.
    auto readingOnly = [&readOutPages](const QWidget *widget) {
        if (qobject_cast<const QComboBox *>(widget) || qobject_cast<const QAbstractButton *>(widget) ||
            qobject_cast<const QGroupBox *>(widget))
            return false;
        for (QWidget *page : readOutPages)
            if (page && page->isAncestorOf(widget))
                return true;
        return false;
    };
    for (QWidget *root : roots) {
        if (!root)
            continue;
        for (QWidget *widget : root->findChildren<QWidget *>()) {
            if (controls.contains(widget) || readingOnly(widget))
                continue;
            const QVariant value = valueOf(widget);
            if (!value.isValid())
                continue;
            controls.insert(widget, Control{widget, value});
            connectChange(widget, [this, widget] { changed(widget); }, this);
            QObject::connect(widget, &QObject::destroyed, this, [this, widget] {
                controls.remove(widget);
                pending.remove(widget);
            });
        }
    }
}

void Writer::changed(QWidget *widget)
{
    if (puttingBack)
        return;
    pending.insert(widget);
    settleLater();
    settleIfOver();
}

void Writer::changing(QWidget *control)
{
    if (!control || puttingBack)
        return;
    pending.insert(control);
    settleLater();
}

void Writer::settlePending(const Scope &keep)
{
    // Every control, not only those heard of: the receivers of a change hear of it in the
    // order they were connected, so this one may hear of a control after the write it set off,
    // and a read-back shows the chip's values without a signal. Those in keep are not settled yet,
    // nor are those a refused write moved whose read-back is still to come.
    for (auto it = controls.begin(); it != controls.end(); ++it) {
        if (!it->widget || within(it->widget, keep) || awaitingReadBack(it.key()))
            continue;
        it->settled = valueOf(it->widget);
    }
    pending.clear();
}

void Writer::settleLater()
{
    if (settleQueued)
        return;
    settleQueued = true;
    QTimer::singleShot(0, this, [this] {
        settleQueued = false;
        // A limit left unwritten is shown again from the values before the change.
        if (showsWaiting > 0) {
            settleLater();
            return;
        }
        // A refused write whose read-back is still to come keeps what its change moved (all
        // that moved, when the change was never seen to end) on the values from before it.
        claimMoved();
        settlePending();
    });
}

bool Writer::awaitingReadBack(QWidget *widget) const
{
    for (const Waiting &refused : waiting)
        if (refused.moved.contains(widget))
            return true;
    return false;
}

void Writer::claimMoved()
{
    QSet<QWidget *> moved;
    bool unclaimed = false;
    for (const Waiting &refused : qAsConst(waiting))
        unclaimed = unclaimed || !refused.claimed;
    if (!unclaimed)
        return;
    for (auto it = controls.cbegin(); it != controls.cend(); ++it)
        if (it->widget && !awaitingReadBack(it.key()) && valueOf(it->widget) != it->settled)
            moved.insert(it.key());
    for (Waiting &refused : waiting) {
        if (refused.claimed)
            continue;
        refused.moved = moved;
        refused.claimed = true;
    }
}

void Writer::settleIfOver()
{
    // Within writes that count together, or limits kept in order, the scopes decide what is settled;
    // a limit left unwritten is shown again from the values before the change.
    if (together > 0 || !inOrder.isEmpty() || showsWaiting > 0)
        return;
    // A control that moved but has not been heard of is still on its way here: this writer hears
    // of a change after every other receiver of it, so the change that moved that control, and
    // any write it sets off, is not over yet.
    for (auto it = controls.cbegin(); it != controls.cend(); ++it)
        if (it->widget && !pending.contains(it.key()) && !awaitingReadBack(it.key()) &&
            valueOf(it->widget) != it->settled)
            return;
    // Every change heard of has run its course. One that set off no write (a design input that
    // no register holds) or only writes the chip took is settled from now on, so that a write
    // refused later in the same action does not take it back; one whose write was refused keeps
    // what it moved for that write's read-back.
    claimMoved();
    settlePending();
}

QHash<QWidget *, QVariant> Writer::putBack(const Scope &scope, const QSet<QWidget *> *only)
{
    pending.clear();
    // What the refused write's change moved: every control that moved since a change last ran
    // its course, also one whose change this writer has not heard of yet (its receivers after
    // the one that wrote), but none that another refused write waits to read back; for a
    // read-back that waited for its turn, what its change moved; within a limit kept in order,
    // those of the refused limit alone.
    QHash<QWidget *, QVariant> moved;
    for (auto it = controls.cbegin(); it != controls.cend(); ++it)
        if (refusedMoved(it.key(), scope, only))
            moved.insert(it.key(), valueOf(it->widget));
    putBackValues(scope, only);
    // What they show now is the last value the chip was known to hold, which no read confirmed:
    // the record shows it greyed until one does.
    if (held)
        held->doubt(moved.keys());
    return moved;
}

bool Writer::refusedMoved(QWidget *key, const Scope &scope, const QSet<QWidget *> *only) const
{
    const Control &control = controls[key];
    if (!control.widget || (!scope.isEmpty() && !within(control.widget, scope)))
        return false;
    if (only ? !only->contains(key) : awaitingReadBack(key))
        return false;
    return valueOf(control.widget) != control.settled;
}

void Writer::putBackValues(const Scope &scope, const QSet<QWidget *> *only)
{
    puttingBack = true;
    if (holdWrites) {
        // A control put back may move others through the page's slots (a range its twin's
        // value must fit): a second round puts those back too.
        holdWrites([this, &scope, only] {
            putBackOnce(false, scope, only);
            putBackOnce(false, scope, only);
        });
    } else {
        putBackOnce(true, scope, only);
    }
    puttingBack = false;
}

void Writer::putBackOnce(bool quiet, const Scope &scope, const QSet<QWidget *> *only)
{
    for (auto it = controls.begin(); it != controls.end(); ++it)
        if (refusedMoved(it.key(), scope, only))
            putValue(it->widget, it->settled, quiet);
}

void Writer::putBackUnwritten(const char *name)
{
    std::cout << "! PMBus" << name << " is not written: it moves with PMBus" << qPrintable(refusedInOrder)
              << ", which the chip refused." << std::endl;
    const Scope limit = inOrder.isEmpty() ? Scope() : inOrder.last();
    if (limit.isEmpty())
        return;
    // What its controls showed before is what the chip still holds: shown again, not greyed,
    // once the change has reached every receiver (as later() does for a read-back).
    ++showsWaiting;
    QTimer::singleShot(0, this, [this, limit] {
        --showsWaiting;
        putBackValues(limit);
    });
}

Writer::Scope Writer::stillToWrite() const
{
    // The scope innermost is the limit being written; those further out that name another
    // limit are written after it.
    Scope waiting;
    if (inOrder.isEmpty())
        return waiting;
    for (int i = 0; i + 1 < inOrder.size(); ++i)
        if (inOrder[i] != inOrder.last())
            waiting << inOrder[i];
    return waiting;
}

bool Writer::adapterSilent() const
{
    return PMBusAdapterLost(adapterHandle) != 0;
}

void Writer::runReadBack(const QString &name, const ReadBack &readBack, const Scope &scope,
                         const QSet<QWidget *> *only, const Told &told)
{
    if (adapterSilent()) {
        owe(name, readBack, putBack(scope, only));
        return;
    }
    // What the refused change moved: the controls the read back is to show the chip's value on.
    QList<QWidget *> moved;
    for (auto it = controls.cbegin(); it != controls.cend(); ++it)
        if (refusedMoved(it.key(), scope, only))
            moved << it.key();
    bool failed = false, read = false;
    {
        // A read-back of several registers is one pass: an adapter that falls silent during it
        // costs it one time-out.
        const adapterPass::Pass onAdapter(*adapterLink, adapterHandle);
        readFailures::Tally tally(reads);
        const Scope outer = showing;
        const QString outerName = writing;
        const Told outerTold = telling;
        showing = scope;  // for a later() that readBack hands the read-back to
        writing = name;
        telling = told;
        readBack();
        showing = outer;
        writing = outerName;
        telling = outerTold;
        failed = tally.anyFailed();
        read = tally.anyRead();
    }
    if (failed) {
        const QHash<QWidget *, QVariant> shown = putBack(scope, only);
        // The adapter fell silent within the read-back: it is owed once it answers again.
        if (adapterSilent()) {
            owe(name, readBack, shown);
            return;
        }
        if (!told.tried.isNull())
            std::cout << "! What PMBus" << qPrintable(name)
                      << " holds could not be read back: the page shows the last value the chip was known to"
                         " hold, greyed."
                      << std::endl;
    } else if (read) {
        // What they show is what the chip holds, no longer in doubt.
        if (held)
            held->confirm(moved);
        // Read back, the control shows what the chip holds; one handed to a later read-back
        // (nothing read yet) tells it then.
        const QString held = told.shows.held();
        if (!held.isEmpty())
            tellHeld(name, told.tried, held);
    }
}

void Writer::owe(const QString &name, const ReadBack &readBack, const QHash<QWidget *, QVariant> &asked)
{
    if (!readBack)
        return;
    Owed *entry = nullptr;
    for (Owed &write : owed)
        if (write.name == name)
            entry = &write;
    if (!entry) {
        owed.append(Owed{name, readBack, {}});
        entry = &owed.last();
    }
    // The same register failed again: the newest read-back reads it, and each control keeps the
    // value it was first put back on, the last one the chip was known to hold, with the newest
    // value asked for.
    entry->readBack = readBack;
    for (auto it = asked.cbegin(); it != asked.cend(); ++it) {
        const QVariant before =
            entry->shown.contains(it.key()) ? entry->shown[it.key()].before : controls.value(it.key()).settled;
        entry->shown.insert(it.key(), Owed::Values{before, it.value()});
    }
    if (!answerWatch.isActive())
        answerWatch.start();
}

void Writer::oweIfSilent(const char *name, ReadBack show)
{
    if (adapterSilent())
        owe(QString::fromLatin1(name), show, {});
}

void Writer::lookForAnswer()
{
    // Only a stopped server can be asked without a transfer that waits out a time-out: its
    // connection sends nothing until the late reply is in. Any other silent adapter is found
    // answering by the page's next pass (a tick, Run, the user's next action).
    if (owed.isEmpty() || !PMBusAdapterAwaitsReply(adapterHandle)) {
        answerWatch.stop();
        return;
    }
    // Not within an action under way (a modal box of its): its own pass asks the adapter.
    if (adapterLink->passOpen())
        return;
    // A timer's pass, as a tick's: it tells nothing while the adapter stays silent, and finds it
    // answering (which runs the owed read-backs) once the reply is in.
    const adapterPass::Pass look(*adapterLink, adapterHandle, adapterPass::Tick);
}

void Writer::dropOwedMovedAgain()
{
    for (auto write = owed.begin(); write != owed.end();) {
        bool moved = false;
        for (auto it = write->shown.cbegin(); it != write->shown.cend() && !moved; ++it) {
            const auto control = controls.constFind(it.key());
            moved = control != controls.constEnd() && control->widget && valueOf(control->widget) != it->before;
        }
        write = moved ? owed.erase(write) : write + 1;
    }
}

void Writer::readBackOwed()
{
    if (owed.isEmpty() || readingOwed)
        return;
    QList<Owed> due;
    due.swap(owed);
    // One line for them all: a state file cut short by the adapter owes a read-back per register.
    QStringList shown;
    for (const Owed &write : qAsConst(due)) {
        // Fallen silent again: the rest wait for the next time it answers.
        if (adapterSilent()) {
            owed << write;
            continue;
        }
        bool failed = false, read = false;
        {
            readFailures::Tally tally(reads);
            readingOwed = true;
            write.readBack();
            readingOwed = false;
            failed = tally.anyFailed();
            read = tally.anyRead();
        }
        if (adapterSilent()) {
            owed << write;
            continue;
        }
        // A read the chip refused keeps the controls greyed; the read tally told it. A
        // command's read-back (no controls of its own) tells its failures in its own read paths.
        if (failed || (!read && !write.shown.isEmpty()))
            continue;
        bool changed = false, asked = false;
        QList<QWidget *> readBack;
        for (auto it = write.shown.cbegin(); it != write.shown.cend(); ++it) {
            const auto control = controls.find(it.key());
            if (control == controls.end() || !control->widget)
                continue;
            // What the read-back showed is what the chip holds: settled, no longer in doubt.
            control->settled = valueOf(control->widget);
            changed = changed || control->settled != it->before;
            asked = asked || control->settled == it->asked;
            readBack << control->widget;
        }
        if (held)
            held->confirm(readBack);
        // A chip that powered up meanwhile may hold neither what it held nor what was asked.
        QString item = QStringLiteral("PMBus") + write.name;
        if (!write.shown.isEmpty())
            item += !changed ? QStringLiteral(" (not carried out)")
                    : asked  ? QStringLiteral(" (carried out after all)")
                             : QStringLiteral(" (holds another value than before or asked)");
        shown << item;
    }
    if (!shown.isEmpty())
        std::cout << ">> Read back what the writes that failed while the adapter did not answer touched: "
                  << qPrintable(shown.join(QStringLiteral(", "))) << "; the page shows what the chip holds."
                  << std::endl;
    if (owed.isEmpty())
        answerWatch.stop();
}

QHash<QWidget *, QVariant> Writer::movedNow() const
{
    QHash<QWidget *, QVariant> moved;
    for (auto it = controls.cbegin(); it != controls.cend(); ++it) {
        if (!it->widget)
            continue;
        const QVariant value = valueOf(it->widget);
        if (value != it->settled)
            moved.insert(it.key(), value);
    }
    return moved;
}

void Writer::showValues(const QHash<QWidget *, QVariant> &shown)
{
    QHash<QWidget *, QVariant> overwritten;
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        const auto control = controls.constFind(it.key());
        if (control == controls.constEnd() || !control->widget)
            continue;
        if (valueOf(control->widget) != it.value())
            overwritten.insert(it.key(), it.value());
    }
    if (overwritten.isEmpty())
        return;
    // What follows the controls (ranges, twins, register words) follows them, with the page's
    // writes held.
    puttingBack = true;
    const auto showAll = [this, &overwritten](bool quiet) {
        for (auto it = overwritten.cbegin(); it != overwritten.cend(); ++it)
            if (QWidget *widget = controls.value(it.key()).widget)
                putValue(widget, it.value(), quiet);
    };
    if (holdWrites)
        holdWrites([&showAll] { showAll(false); });
    else
        showAll(true);
    puttingBack = false;
}

void Writer::account(const char *name, bool taken)
{
    for (Account *open : accounts)
        open->add(QString::fromLatin1(name), taken);
    if (taken)
        return;
    for (InOrderState &state : inOrderStates)
        state.refused = true;
}

bool Writer::send(const char *name, const std::function<void(int *status)> &write, const ReadBack &readBack,
                  const WriteValue &shows)
{
    return sendAs(name, write, readBack, shows, false);
}

bool Writer::sendAs(const char *name, const std::function<void(int *status)> &write, const ReadBack &readBack,
                    const WriteValue &shows, bool notSent)
{
    if (!refusedInOrder.isEmpty()) {
        account(name, false);
        putBackUnwritten(name);
        return false;
    }
    // Before the pass, which may find the adapter answering again and run the read-backs owed.
    dropOwedMovedAgain();
    // What the user's change moved, as it asks the chip for it: a pass that finds the adapter
    // or the chip answering again reads the chip's settings first and shows them, and so shows
    // what the chip held before this write over the user's choice. (What the chip holds is the
    // page's record, which a change of the user's does not touch: the settings read are compared
    // with it, not with the controls.)
    const QHash<QWidget *, QVariant> asked = movedNow();
    // Ends after the lines below, so that the event log hears that the write failed before it
    // hears why. Once this one found the adapter silent, the writes that follow in the same
    // action are not sent (adapterPass.h).
    const adapterPass::Pass onAdapter(*adapterLink, adapterHandle);
    // The write still to come carries the user's choice.
    showValues(asked);
    // Within an action of many writes, a register the chip refused is sent once: its controls
    // that the action moves again show what the chip holds, without a second try or a second
    // word of it.
    const bool refusedBefore = refusedInAction(name);
    int status = 0;
    if (!refusedBefore)
        write(&status);
    if (!refusedBefore && status == 0) {
        account(name, true);
        // The chip took what the change moved: no control of it shows a value in doubt.
        if (held)
            held->confirm(asked.keys());
        // What the controls show now is what the chip holds, but for the limits still to be
        // written.
        if (together == 0)
            settlePending(stillToWrite());
        return true;
    }
    account(name, false);
    if (together > 0)
        refusedTogether = true;
    if (!inOrder.isEmpty()) {
        refusedInOrder = QString::fromLatin1(name);
        refusedLimits << inOrder.last();
    }
    const bool silent = adapterSilent();
    // The value tried, as the page shows it now, before a read-back shows the chip's.
    const QString tried = shows.tried();
    if (!refusedBefore)
        tellRefused(name, status, tried,
                    notSent ? Refusal::NotSent : silent ? Refusal::AdapterSilent : Refusal::ByChip,
                    adapterPass::failure(adapterHandle, adapterPass::Told::AsPast));
    if (readBack)
        runReadBack(QString::fromLatin1(name), readBack, inOrder.isEmpty() ? Scope() : inOrder.last(), nullptr,
                    refusedBefore ? Told() : Told{shows, tried});
    // Cleared after the read-back that waits for its turn (later()), queued before this.
    if (!refusedLimits.isEmpty())
        QTimer::singleShot(0, this, [this] {
            refusedLimits.clear();
            staysTold.clear();
        });
    return false;
}

bool Writer::sendAfterRead(const char *name, int readStatus, const std::function<void(int *status)> &write,
                           const ReadBack &readBack, const char *readFailedLine, const WriteValue &shows)
{
    if (readStatus != 0 && readFailedLine && !refusedInAction(name))
        std::cout << readFailedLine << std::endl;
    return sendAs(
        name,
        [&](int *status) {
            if (readStatus == 0) {
                write(status);
                return;
            }
            std::cerr << "Reading " << name << " failed (status " << readStatus << "); " << name
                      << " is not written." << std::endl;
            *status = readStatus;
        },
        // Without the bits the read should have given, the value was made up, not tried.
        readBack, readStatus == 0 ? shows : shows.heldOnly(), readStatus != 0);
}

Writer::Together::~Together()
{
    if (--writer.together > 0)
        return;
    if (!writer.refusedTogether)
        writer.settlePending();
    writer.refusedTogether = false;
}

ReadBack Writer::later(QObject *context, ReadBack readBack)
{
    QPointer<QObject> guard(context);
    QPointer<Writer> self(this);
    return [guard, self, readBack] {
        if (!guard || !self)
            return;
        // Owed since the adapter failed the write, and run once it answers again: no change is
        // on its way any more.
        if (self->readingOwed) {
            readBack();
            return;
        }
        // What the change moved is known once it has run its course (claimMoved()); until the
        // read-back, those controls keep the values from before it.
        const int id = ++self->lastWaiting;
        self->waiting.append(Waiting{id, false, {}});
        const Scope scope = self->showing;
        const QString name = self->writing;
        const Told told = self->telling;
        QTimer::singleShot(0, self.data(), [self, guard, readBack, scope, name, id, told] {
            self->claimMoved();
            QSet<QWidget *> moved;
            for (int i = 0; i < self->waiting.size(); ++i) {
                if (self->waiting[i].id == id) {
                    moved = self->waiting.takeAt(i).moved;
                    break;
                }
            }
            if (guard)
                self->runReadBack(name, readBack, scope, &moved, told);
            // What the read-back showed is what the chip holds.
            self->settleLater();
        });
    };
}

Writer::InOrder::InOrder(Writer &writer, std::initializer_list<QWidget *> limit) : writer(writer)
{
    Scope controls;
    for (QWidget *widget : limit)
        if (widget)
            controls << widget;
    writer.inOrder << controls;
    writer.inOrderStates << InOrderState();
}

Writer::InOrder::~InOrder()
{
    const Scope limit = writer.inOrder.takeLast();
    const InOrderState state = writer.inOrderStates.takeLast();
    if (writer.inOrder.isEmpty())
        writer.refusedInOrder.clear();
    // The scope is closed first: a move runs its partner's slots, which open scopes of their own
    // and may come back to this limit, which is set by now.
    for (const Deferred &deferred : state.moves) {
        if (!deferred.key)
            continue;
        if (state.refused)
            writer.tellStays(limit.value(0), deferred);
        else
            deferred.move();
    }
}

void Writer::tellStays(QWidget *limit, const Deferred &deferred)
{
    // Once a turn for a limit and its partner: the refused limit's rules may run again in it (a
    // twin hands the refused value back), and each would find the partner staying.
    if (!deferred.key)
        return;
    const QPair<QWidget *, QWidget *> told(limit, deferred.key);
    if (staysTold.contains(told))
        return;
    staysTold << told;
    deferred.dropped();
}

bool Writer::afterWrite(QWidget *limit, QWidget *key, std::function<void()> move, std::function<void()> dropped)
{
    // A move for a value the chip refused: the partner stays, told as when the move waited for
    // the write (a value typed onto one of the limit's codes reaches the rules after the write,
    // one between two codes before it).
    for (const Scope &refused : qAsConst(refusedLimits)) {
        if (refused.contains(limit)) {
            tellStays(refused.value(0), Deferred{key, std::move(move), std::move(dropped)});
            return true;
        }
    }
    for (int i = 0; i < inOrder.size(); ++i) {
        if (!inOrder[i].contains(limit))
            continue;
        QList<Deferred> &moves = inOrderStates[i].moves;
        for (int j = 0; j < moves.size(); ++j)
            if (moves[j].key == key)
                moves.removeAt(j--);
        moves << Deferred{key, std::move(move), std::move(dropped)};
        return true;
    }
    return false;
}

Writer::Account::Account(Writer &writer) : writer(writer)
{
    writer.accounts << this;
}

Writer::Account::~Account()
{
    writer.accounts.removeOne(this);
}

bool Writer::refusedInAction(const char *name) const
{
    const QString named = QString::fromLatin1(name);
    for (const Account *open : accounts)
        if (open->refusedNames.contains(named))
            return true;
    return false;
}

void Writer::Account::add(const QString &name, bool wasTaken)
{
    // The last write of a register tells what the chip holds of it.
    (wasTaken ? refusedNames : takenNames).removeAll(name);
    QStringList &names = wasTaken ? takenNames : refusedNames;
    if (!names.contains(name))
        names << name;
}

} // namespace pageWrite
