// The event log's lines of a write the chip's register did not take, worded as the page's writer
// words them: the refusal and who made it, what the chip still holds, a read-back that failed
// too. A register goes by the name PMBus gives it ("VIN_ON"); a value by the text its control
// writes it with ("10.000 V", "0x80").
#pragma once

#include <QString>

namespace refusedwrite {

// The start of every line of a failed write of the register.
inline QString failed(const QString &name)
{
    return QStringLiteral("! PMBus%1 write failed: ").arg(name);
}

// The start of the line of a write the chip itself refused, up to the value tried.
inline QString chipRefusedStart(const QString &name)
{
    return failed(name) + QStringLiteral("the chip refused ");
}

// "! PMBus<name> write failed: the chip refused <value>."; "it" for a command without a value.
inline QString chipRefused(const QString &name, const QString &value)
{
    return chipRefusedStart(name) + value + QLatin1Char('.');
}

// A write the adapter or the library failed before the chip had a say.
inline QString notReached(const QString &name, const QString &value)
{
    return failed(name) + value + QStringLiteral(" did not reach the chip.");
}

// A write never sent: the bits it keeps could not be read first.
inline QString notSent(const QString &name, const QString &value = QStringLiteral("it"))
{
    return failed(name) + value + QStringLiteral(" is not sent.");
}

// What the chip holds instead, read back after the refusal.
inline QString stillHolds(const QString &name, const QString &held)
{
    return QStringLiteral(">> PMBus%1 still holds %2.").arg(name, held);
}

// The read-back failed too, up to the full stop or the clause that follows (readBackFailedGreyed).
inline QString readBackFailedStart(const QString &name)
{
    return QStringLiteral("! What PMBus%1 holds could not be read back").arg(name);
}

// The read-back of a control's write failed: the control shows the last value known, greyed.
inline QString readBackFailedGreyed(const QString &name)
{
    return readBackFailedStart(name)
           + QStringLiteral(": the page shows the last value the chip was known to hold, greyed.");
}

} // namespace refusedwrite
