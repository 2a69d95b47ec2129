#include "writeValue.h"

#include "chipHolds.h"
#include "chipValueBox.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

namespace pageWrite {

namespace {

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

} // namespace pageWrite
