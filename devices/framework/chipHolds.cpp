#include "chipHolds.h"

#include <QElapsedTimer>

namespace {

qint64 nowMs()
{
    // When a setting was read, on a clock no wall-clock change moves.
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

} // namespace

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
