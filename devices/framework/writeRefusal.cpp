/*
 * Failed writes become lines on standard output, which is the event log, and status details on
 * standard error. sendCommand ties the pieces together: it asks heldWhileShowing first, runs the
 * write, and on a non-zero status calls tellRefused. Only after the chip's own refusal does it ask
 * for the held text, which ends in tellHeld or tellReadBackFailed. The one piece of shared state
 * is a program-wide count of the writes stopped while values were being shown.
 */
#include "writeRefusal.h"

#include "shownValues.h"

#include <PMBusLib.h>

#include <QtGlobal>

#include <iostream>

namespace pageWrite {

bool chipRefused(int status)
{
    return status == PMBusLibStatus_DATA_NACK || status == PMBusLibStatus_SLA_NACK;
}

// What was tried, and whether the chip had a say: an adapter that did not answer refused
// nothing, and a write whose kept bits could not be read was never sent.
void tellRefused(const char *name, int status, const QString &tried, Refusal why, const QString &adapterDid)
{
    std::cout << "! PMBus" << name << " write failed: ";
    const std::string value = tried.isEmpty() ? std::string("it") : tried.toStdString();
    // A caller may pass ByChip for whatever failure it got, as sendCommand does; the status then
    // decides. The other reasons stand whatever the status is.
    if (why == Refusal::ByChip && !chipRefused(status))
        why = Refusal::NotReached;
    switch (why) {
    case Refusal::ByChip:
        std::cout << "the chip refused " << value << ".";
        break;
    case Refusal::NotReached:
        std::cout << value << " did not reach the chip.";
        break;
    case Refusal::AdapterSilent:
        std::cout << "the adapter " << adapterDid.toStdString() << ", so " << value
                  << " may not have reached the chip.";
        break;
    case Refusal::NotSent:
        std::cout << value << " is not sent.";
        break;
    }
    std::cout << std::endl;
    std::cerr << "Writing PMBus" << name << " failed (status " << status << ")." << std::endl;
}

void tellHeld(const QString &name, const QString &tried, const QString &held)
{
    // The texts are compared, not the numbers, so two values that are written alike count as the
    // same.
    std::cout << ">> PMBus" << qPrintable(name) << (held == tried ? " holds " : " still holds ") << qPrintable(held)
              << (held == tried ? " all the same." : ".") << std::endl;
}

void tellReadBackFailed(const QString &name, bool greyed)
{
    std::cout << "! What PMBus" << qPrintable(name) << " holds could not be read back";
    if (greyed)
        std::cout << ": the page shows the last value the chip was known to hold, greyed";
    std::cout << "." << std::endl;
}

void tellNotWritten(const char *name, const QString &movesWith)
{
    std::cout << "! PMBus" << name << " is not written: it moves with PMBus" << qPrintable(movesWith)
              << ", which the chip refused." << std::endl;
}

void tellKeptBitsUnread(const char *name, int readStatus)
{
    std::cerr << "Reading " << name << " failed (status " << readStatus << "); " << name << " is not written."
              << std::endl;
}

namespace {

int attemptedWhileShowing = 0;

} // namespace

bool heldWhileShowing(const char *name)
{
    if (!shownValues::showing())
        return false;
    ++attemptedWhileShowing;
    qCritical("PMBus%s is not written: the page is showing values, and showing a value never writes.", name);
    return true;
}

int writesWhileShowing()
{
    return attemptedWhileShowing;
}

bool sendCommand(const char *name, const std::function<void(int *status)> &write, const WriteValue &value)
{
    if (heldWhileShowing(name))
        return false;
    // Starting from 0 means a write that leaves the status untouched counts as taken.
    int status = 0;
    write(&status);
    if (status == 0)
        return true;
    const QString tried = value.tried();
    tellRefused(name, status, tried, Refusal::ByChip);
    // A default WriteValue gives a null text, so there is nothing to set against a held value and
    // the refusal line is the last one.
    if (tried.isNull() || !chipRefused(status))
        return false;
    const QString held = value.held();
    // No control took the value, so nothing on the page is greyed and the flag is false.
    if (held.isEmpty())
        tellReadBackFailed(QString::fromLatin1(name), false);
    else
        tellHeld(QString::fromLatin1(name), tried, held);
    return false;
}

} // namespace pageWrite
