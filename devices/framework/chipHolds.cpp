#include "chipHolds.h"

#include <QElapsedTimer>
#include <QMap>
#include <QStringList>

namespace {

qint64 nowMs()
{
    // When a setting was read, on a clock no wall-clock change moves.
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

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

void ChipHolds::holds(uint8_t command, uint32_t value)
{
    settings.insert(command, Setting{value, true, nowMs()});
}

void ChipHolds::lost(uint8_t command)
{
    Setting setting = settings.value(command);
    setting.known = false;
    settings.insert(command, setting);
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

QString ChipHolds::scaleKey() const
{
    QString key;
    for (auto it = scaleBits.cbegin(); it != scaleBits.cend(); ++it) {
        const Setting setting = settings.value(it.key());
        key += QStringLiteral("%1=").arg(it.key(), 2, 16, QLatin1Char('0'));
        if (setting.known)
            key += QString::number(setting.value & it.value(), 16);
        key += QLatin1Char(';');
    }
    for (auto it = coefficientTexts.cbegin(); it != coefficientTexts.cend(); ++it)
        key += QStringLiteral("%1:%2;").arg(it.key(), 2, 16, QLatin1Char('0')).arg(it.value());
    return key;
}
