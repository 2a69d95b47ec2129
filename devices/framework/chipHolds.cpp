/*
 * Keeps a value and its state flags for each register, tells listeners about changes, and names
 * the scale readings are decoded in. Reads and writes report through the state methods, which call
 * changed() except when holds, doubt or confirm has nothing to alter. Keys for the current scale
 * are rebuilt from the entries at each call, not stored. A fresh read has to be compared with
 * lastKnownScale() before settled() is called, because settled() clears the pre-loss values that
 * comparison rests on.
 */
#include "chipHolds.h"

#include <QMap>
#include <QStringList>

#include <utility>

void ChipHolds::scalesWith(uint8_t command, uint32_t bits, bool converted)
{
    // With bits 0x0C, the values 0x1D and 0x2E both give "c", so they count as the same scale
    // although the registers differ.
    scalesWith(command, [bits](uint32_t value) { return QString::number(value & bits, 16); }, converted);
}

void ChipHolds::scalesWith(uint8_t command, ScaleOf scaleOf, bool converted)
{
    // Naming a register again replaces its rule but keeps its first place, so scaleCommands()
    // lists it once.
    if (!scaling.contains(command))
        scalingOrder << command;
    scaling.insert(command, Scaling{std::move(scaleOf), converted});
}

QList<uint8_t> ChipHolds::scaleCommands() const
{
    QList<uint8_t> commands;
    // Walks scalingOrder because the map would give the registers sorted by code.
    for (uint8_t command : scalingOrder)
        if (counts(command, scaling.value(command)))
            commands << command;
    return commands;
}

namespace {

// Whether a part both keys hold differs.
bool partsDiffer(const QMap<uint8_t, QString> &before, const QMap<uint8_t, QString> &now)
{
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        // A part only one key holds is skipped, so walking one map is enough: {1: "a"} against {1:
        // "a", 2: "b"} is no difference.
        const auto then = before.constFind(it.key());
        if (then != before.cend() && *then != it.value())
            return true;
    }
    return false;
}

} // namespace

bool ChipHolds::keysDiffer(const ScaleKey &before, const ScaleKey &now)
{
    return partsDiffer(before.settings, now.settings) || partsDiffer(before.coefficients, now.coefficients);
}

void ChipHolds::onChange(const void *owner, Listener listener)
{
    listeners << qMakePair(owner, std::move(listener));
}

void ChipHolds::dropListener(const void *owner)
{
    // Runs backwards so that a removal does not shift entries still to be visited.
    for (int i = listeners.size() - 1; i >= 0; --i)
        if (listeners[i].first == owner)
            listeners.removeAt(i);
}

// Goes one level deep: registers converted through a dependent register are not told in turn.
void ChipHolds::changed(uint8_t command) const
{
    // A copy: a listener may drop itself.
    const QList<QPair<const void *, Listener>> told = listeners;
    for (const auto &listener : told)
        listener.second(command);
    // What is converted through the register changes with it.
    for (auto it = through.cbegin(); it != through.cend(); ++it)
        if (it.value().contains(command))
            for (const auto &listener : told)
                listener.second(it.key());
}

void ChipHolds::convertedThrough(uint8_t command, const QList<uint8_t> &settings)
{
    QList<uint8_t> &conversion = through[command];
    // Repeated calls add to the list. The register itself is left out, or changed() would tell it
    // twice and a lost value would show as Unread, not Stale.
    for (uint8_t setting : settings)
        if (setting != command && !conversion.contains(setting))
            conversion << setting;
    changed(command);
}

bool ChipHolds::convertible(uint8_t command) const
{
    for (uint8_t setting : through.value(command))
        if (!known(setting))
            return false;
    return true;
}

void ChipHolds::named(uint8_t command, const QString &name)
{
    names.insert(command, name);
}

QString ChipHolds::nameOf(uint8_t command) const
{
    // Code 10 becomes "a", "A", "0A" and then "0x0A".
    return names.value(command,
                       QStringLiteral("0x") + QString::number(command, 16).toUpper().rightJustified(2, QLatin1Char('0')));
}

void ChipHolds::keptInOrder(uint8_t lower, uint8_t upper)
{
    if (!above[lower].contains(upper))
        above[lower] << upper;
    if (!below[upper].contains(lower))
        below[upper] << lower;
}

void ChipHolds::holds(uint8_t command, uint32_t value)
{
    // A register read at every tick mostly holds what it held: its controls stay as they are.
    const auto held = settings.constFind(command);
    // An equal value that was lost or doubted still goes on, so its flags are reset and its
    // controls told.
    if (held != settings.constEnd() && held->known && !held->doubted && held->value == value)
        return;
    // heldBeforeLoss stays untouched here, so the change can still be noticed until settled().
    settings.insert(command, Setting{value, true, true, false});
    changed(command);
}

void ChipHolds::lost(uint8_t command)
{
    const auto setting = settings.find(command);
    if (setting == settings.end()) {
        // A register never read has no last value to keep; its controls show it has none.
        changed(command);
        return;
    }
    // The first loss counts: held 5, lost, read 7, lost again keeps 5 until settled().
    if (setting->known && !heldBeforeLoss.contains(command))
        heldBeforeLoss.insert(command, setting->value);
    setting->known = false;
    setting->doubted = false;
    changed(command);
}

void ChipHolds::doubt(uint8_t command)
{
    setDoubted(command, true);
}

void ChipHolds::confirm(uint8_t command)
{
    setDoubted(command, false);
}

void ChipHolds::setDoubted(uint8_t command, bool doubted)
{
    // A register without an entry yields the defaults, so both doubt and confirm return below
    // without creating one.
    Setting setting = settings.value(command);
    // Only a value the page has can be doubted; confirming one not in doubt changes nothing.
    if (setting.doubted == doubted || (doubted && !setting.known))
        return;
    setting.doubted = doubted;
    settings.insert(command, setting);
    changed(command);
}

void ChipHolds::forget(uint8_t command)
{
    Setting setting = settings.value(command);
    if (setting.known && !heldBeforeLoss.contains(command))
        heldBeforeLoss.insert(command, setting.value);
    setting.known = false;
    setting.shown = false;
    setting.doubted = false;
    settings.insert(command, setting);
    changed(command);
}

void ChipHolds::unanswered(uint8_t command)
{
    changed(command);
}

ChipHolds::Shown ChipHolds::shown(uint8_t command) const
{
    const Setting setting = settings.value(command);
    // Past this check every setting used for conversion is known, so only doubt is left to look
    // for.
    if (!setting.shown || !convertible(command))
        return Shown::Unread;
    bool doubtedConversion = false;
    for (uint8_t used : through.value(command))
        doubtedConversion = doubtedConversion || settings.value(used).doubted;
    return setting.known && !setting.doubted && !doubtedConversion ? Shown::Known : Shown::Stale;
}

bool ChipHolds::same(uint8_t command, uint32_t value) const
{
    const Setting setting = settings.value(command);
    // Compares the whole value, not just its scaling part; a doubted value still counts as known.
    return setting.known && setting.value == value;
}

void ChipHolds::coefficients(uint8_t command, bool valid, const QString &text)
{
    validCoefficients.insert(command, valid);
    // Dropping the text leaves the part out of later keys, so keysDiffer() does not take missing
    // coefficients for changed ones. Listeners are not told here.
    if (valid)
        coefficientTexts.insert(command, text);
    else
        coefficientTexts.remove(command);
}

bool ChipHolds::scaleKnown() const
{
    for (uint8_t command : scaleCommands())
        if (!known(command))
            return false;
    return true;
}

ChipHolds::ScaleKey ChipHolds::scaleKey() const
{
    return scaleKnown() ? knownScale() : ScaleKey();
}

ChipHolds::ScaleKey ChipHolds::knownScale() const
{
    ScaleKey key;
    for (auto it = scaling.cbegin(); it != scaling.cend(); ++it) {
        const Setting setting = settings.value(it.key());
        if (setting.known)
            key.settings.insert(it.key(), it.value().scaleOf(setting.value));
    }
    key.coefficients = coefficientTexts;
    return key;
}

ChipHolds::ScaleKey ChipHolds::lastKnownScale() const
{
    // Starts from the earlier page's parts and overwrites those this page has its own value for.
    ScaleKey key = earlierPage;
    for (auto it = scaling.cbegin(); it != scaling.cend(); ++it) {
        const auto setting = settings.constFind(it.key());
        // The pre-loss value goes first: after 5, a loss and a read of 7, this key is built from 5
        // and knownScale() from 7, so the two can be compared.
        if (heldBeforeLoss.contains(it.key()))
            key.settings.insert(it.key(), it.value().scaleOf(heldBeforeLoss.value(it.key())));
        // An entry the page never had a value of (a read that failed before any came through)
        // is no setting it knew.
        else if (setting != settings.cend() && (setting->known || setting->shown))
            key.settings.insert(it.key(), it.value().scaleOf(setting->value));
    }
    for (auto it = coefficientTexts.cbegin(); it != coefficientTexts.cend(); ++it)
        key.coefficients.insert(it.key(), it.value());
    return key;
}
