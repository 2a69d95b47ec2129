#include "pageWrite.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <iostream>

namespace pageWrite {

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
        showHeld();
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
            QTimer::singleShot(0, guard.data(), showHeld);
    };
}

} // namespace pageWrite
