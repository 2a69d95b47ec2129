#include "chipHolds.h"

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

void ChipHolds::holds(uint8_t command, uint32_t value)
{
    settings.insert(command, Setting{value, true});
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
