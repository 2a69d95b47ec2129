// The one way a device page writes its chip for the user: every register write and send-byte
// command that a control, a button or a state file being loaded sets off goes through send().
//
// A chip refuses a write for its own reasons (write protection, a value it does not take, a
// busy bus), and a refusal the user never hears of leaves the page showing, and computing
// with, a setting the chip does not have. send() hands the bus call its status variable, so a
// write is never made with a null status (which would only reach standard error), tells the
// event log when the chip refused it, and makes the page show again what the chip holds.
#pragma once

#include <functional>

class QObject;

namespace pageWrite {

// Makes the controls of a refused write show what the chip holds: it reads the register back
// and shows it without writing anything (signals held, or the page's writes held). Where the
// chip has nothing to read back, it puts the controls back on what they showed before. It runs
// within a read pass (readFailures::Pass) of its own: a read back that fails names itself there
// (Pass::failed), and the event log hears that the controls keep the refused value, once for a
// run of such failures.
using ShowHeld = std::function<void()>;

// For a send-byte command from a button: no control took a value, so nothing is shown again.
void nothingToShow();

// Runs write with a status variable. When the chip took the write, returns true and prints
// nothing (the callers keep their own ">> ... is set to" lines). Otherwise the event log reads
// "! PMBus<name> write failed.", standard error gets the status, showHeld runs, and the result
// is false.
bool send(const char *name, const std::function<void(int *status)> &write, const ShowHeld &showHeld);

// send() for a write whose value keeps bits the page read from the chip just before: when that
// read failed (readStatus not 0) the kept bits would be made up and change settings nobody
// chose, so the write is not made and counts as refused, with the read's status; the event
// log gets readFailedLine first, when one is given.
bool sendAfterRead(const char *name, int readStatus, const std::function<void(int *status)> &write,
                   const ShowHeld &showHeld, const char *readFailedLine = nullptr);

// A ShowHeld that runs once the change that was refused has reached every receiver of its
// signal. Controls linked to each other (a dock box and its design-page twin) pass the value
// on after the slot that wrote it; putting the chip's value back at once would be undone by
// those later receivers, which still hand on the refused one. Dropped if context goes first.
ShowHeld later(QObject *context, ShowHeld showHeld);

} // namespace pageWrite
