#include "chipHolds.h"

#include <QMap>
#include <QStringList>

#include <utility>

void ChipHolds::scalesWith(uint8_t command, uint32_t bits, bool converted)
{
    scalesWith(command, [bits](uint32_t value) { return QString::number(value & bits, 16); }, converted);
}

void ChipHolds::scalesWith(uint8_t command, ScaleOf scaleOf, bool converted)
{
    if (!scaling.contains(command))
        scalingOrder << command;
    scaling.insert(command, Scaling{std::move(scaleOf), converted});
}

QList<uint8_t> ChipHolds::scaleCommands() const
{
    QList<uint8_t> commands;
    for (uint8_t command : scalingOrder)
        if (counts(command, scaling.value(command)))
            commands << command;
    return commands;
}

namespace {

// The parts of a key, by what each names ("d9=", "35:"; nothing for a key of one part), with the
// value the page knew; a part it did not know (empty, or left out) is not there.
QMap<QString, QString> knownParts(const QString &key)
{
    QMap<QString, QString> parts;
    for (const QString &part : key.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        int split = part.indexOf(QLatin1Char('='));
        const int colon = part.indexOf(QLatin1Char(':'));
        if (split < 0 || (colon >= 0 && colon < split))
            split = colon;
        const QString value = part.mid(split + 1);
        if (!value.isEmpty())
            parts.insert(part.left(split + 1), value);
    }
    return parts;
}

} // namespace

bool ChipHolds::keysDiffer(const QString &before, const QString &now)
{
    const QMap<QString, QString> then = knownParts(before);
    const QMap<QString, QString> known = knownParts(now);
    for (auto it = known.cbegin(); it != known.cend(); ++it)
        if (then.contains(it.key()) && then.value(it.key()) != it.value())
            return true;
    return false;
}

void ChipHolds::onChange(const void *owner, Listener listener)
{
    listeners << qMakePair(owner, std::move(listener));
}

void ChipHolds::dropListener(const void *owner)
{
    for (int i = listeners.size() - 1; i >= 0; --i)
        if (listeners[i].first == owner)
            listeners.removeAt(i);
}

void ChipHolds::changed(uint8_t command) const
{
    // A copy: a listener may drop itself.
    const QList<QPair<const void *, Listener>> told = listeners;
    for (const auto &listener : told)
        listener.second(command);
}

void ChipHolds::holds(uint8_t command, uint32_t value)
{
    // A register read at every tick mostly holds what it held: its controls stay as they are.
    const auto held = settings.constFind(command);
    if (held != settings.constEnd() && held->known && !held->doubted && held->value == value)
        return;
    settings.insert(command, Setting{value, true, true, false});
    changed(command);
}

void ChipHolds::lost(uint8_t command)
{
    Setting setting = settings.value(command);
    setting.known = false;
    setting.doubted = false;
    settings.insert(command, setting);
    changed(command);
}

void ChipHolds::doubt(uint8_t command)
{
    Setting setting = settings.value(command);
    if (!setting.known || setting.doubted)
        return;
    setting.doubted = true;
    settings.insert(command, setting);
    changed(command);
}

void ChipHolds::confirm(uint8_t command)
{
    Setting setting = settings.value(command);
    if (!setting.doubted)
        return;
    setting.doubted = false;
    settings.insert(command, setting);
    changed(command);
}

void ChipHolds::forget(uint8_t command)
{
    Setting setting = settings.value(command);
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
    if (!setting.shown)
        return Shown::Unread;
    return setting.known && !setting.doubted ? Shown::Known : Shown::Stale;
}

bool ChipHolds::same(uint8_t command, uint32_t value) const
{
    const Setting setting = settings.value(command);
    return setting.known && setting.value == value;
}

void ChipHolds::coefficients(uint8_t command, bool valid, const QString &text)
{
    validCoefficients.insert(command, valid);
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

QString ChipHolds::scaleKey() const
{
    if (!scaleKnown())
        return QString();
    QString key;
    for (auto it = scaling.cbegin(); it != scaling.cend(); ++it) {
        const Setting setting = settings.value(it.key());
        key += QStringLiteral("%1=").arg(it.key(), 2, 16, QLatin1Char('0'));
        if (setting.known)
            key += it.value().scaleOf(setting.value);
        key += QLatin1Char(';');
    }
    for (auto it = coefficientTexts.cbegin(); it != coefficientTexts.cend(); ++it)
        key += QStringLiteral("%1:%2;").arg(it.key(), 2, 16, QLatin1Char('0')).arg(it.value());
    return key;
}
