// A write that did not reach the chip's register, as the event log tells it: who refused it, what
// the chip holds instead, and the send-byte commands, which tell their refusals themselves.
#pragma once

#include "writeValue.h"

#include <QString>

#include <functional>

namespace pageWrite {

// Why a write did not reach the chip's register.
enum class Refusal { ByChip, AdapterSilent, NotSent, NotReached };

// Whether status is the chip's own refusal: it refuses by not acknowledging a byte. Any other
// status is the adapter's or the library's (a value without coefficients to convert it never
// leaves the page), and only a chip that answered can be asked what it holds: a read after an
// adapter that failed would wait out the same time-out again.
bool chipRefused(int status);

// "! PMBus<name> write failed: the chip refused <tried>." (the adapter, when it did not answer:
// adapterDid says what it did), and the status on standard error. A ByChip whose status is no
// refusal of the chip's is told as a write that did not reach it. tried empty: "it".
void tellRefused(const char *name, int status, const QString &tried, Refusal why,
                 const QString &adapterDid = QStringLiteral("did not answer"));

// What the chip still holds after a refused write, or that it holds the value all the same.
void tellHeld(const QString &name, const QString &tried, const QString &held);

// The read-back of a refused write failed too; greyed: the page shows the last value the chip was
// known to hold, greyed, and says so.
void tellReadBackFailed(const QString &name, bool greyed);

// A limit left unwritten because the limit it moves with was refused in the same change.
void tellNotWritten(const char *name, const QString &movesWith);

// A write whose value keeps bits the page could not read first is not made.
void tellKeptBitsUnread(const char *name, int readStatus);

// A write attempted while the page shows values (shownValues::Showing: a read, a put-back, a
// value derived from others): showing never writes, so it is not sent. It is a fault of the
// program, never of the chip or the user (a slot took a shown value for a choice): standard error
// names it and writesWhileShowing() counts it, for the tests. True when the write is not to be
// sent.
bool heldWhileShowing(const char *name);
// How many writes were attempted while the page showed values since the program started.
int writesWhileShowing();

// A send-byte command from a button, or a switch whose control puts itself back: no control
// took a value that the chip could be asked for again, so no control is put back. The event log
// hears of a refusal as from Writer::send(). A switch names its value: the value tried, and,
// once the chip itself refused it, what the chip still holds (value's held text, which reads the
// register without writing it; empty when that read failed).
bool sendCommand(const char *name, const std::function<void(int *status)> &write,
                 const WriteValue &value = WriteValue());

} // namespace pageWrite
