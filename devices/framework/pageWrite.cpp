#include "pageWrite.h"

#include "readFailures.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <iostream>

namespace pageWrite {

namespace {

// The reads that show a refused write's register as the chip holds it.
readFailures::Run &heldReads()
{
    static readFailures::Run run("Read-back of a refused setting", "failed",
                                 "its controls keep the refused value until a read succeeds again", "succeeds again");
    return run;
}

void showHeldValue(const ShowHeld &showHeld)
{
    readFailures::Pass pass(heldReads());
    showHeld();
}

} // namespace

void nothingToShow() {}

bool send(const char *name, const std::function<void(int *status)> &write, const ShowHeld &showHeld)
{
    int status = 0;
    write(&status);
    if (status == 0)
        return true;
    std::cout << "! PMBus" << name << " write failed." << std::endl;
    std::cerr << "Writing PMBus" << name << " failed (status " << status << ")." << std::endl;
    if (showHeld)
        showHeldValue(showHeld);
    return false;
}

bool sendAfterRead(const char *name, int readStatus, const std::function<void(int *status)> &write,
                   const ShowHeld &showHeld, const char *readFailedLine)
{
    if (readStatus != 0 && readFailedLine)
        std::cout << readFailedLine << std::endl;
    return send(
        name,
        [&](int *status) {
            if (readStatus == 0) {
                write(status);
                return;
            }
            std::cerr << "Reading " << name << " failed (status " << readStatus << "); " << name
                      << " is not written." << std::endl;
            *status = readStatus;
        },
        showHeld);
}

ShowHeld later(QObject *context, ShowHeld showHeld)
{
    QPointer<QObject> guard(context);
    return [guard, showHeld] {
        if (guard)
            QTimer::singleShot(0, guard.data(), [showHeld] { showHeldValue(showHeld); });
    };
}

} // namespace pageWrite
