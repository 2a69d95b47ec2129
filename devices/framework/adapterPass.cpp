/*
 * Brackets the work on one adapter between the library's begin and end calls and turns changes of
 * its lost state into event-log lines. A Pass settles its Link when destroyed, and the Link prints
 * only when the state differs from the one last told. Reopening leaves the Link untouched, so a
 * later settle reports the recovery.
 */
#include "adapterPass.h"

#include "HostAdapterScan.h"

#include <PMBusLib.h>

#include <iostream>

namespace adapterPass {

namespace {

bool isVirtual(PMBusDeviceHandle handle)
{
    int status = 0;
    // A query that fails counts as not virtual; && reads status only after the call has set it.
    return PMBusHostAdapterHandle(&status, handle) == PMBusHostAdapter_VIRTUAL && status == 0;
}

} // namespace

QString adapterName(PMBusDeviceHandle handle)
{
    return adapterNameOf(handle);
}

void Link::settle(PMBusDeviceHandle handle)
{
    const bool lost = PMBusAdapterLost(handle) != 0;
    if (lost == told)
        return;
    // Stored before answersAgain runs: the pass around it settles this same link again, and the
    // old value would announce the recovery over and over.
    told = lost;
    const std::string name = adapterName(handle).toStdString();
    if (!lost) {
        std::cout << ">> The host adapter " << name << " answers again." << std::endl;
        if (answersAgain) {
            const Pass pass(*this, handle);
            answersAgain();
        }
        return;
    }
    std::cout << "! The host adapter " << name << " does not answer: the connection to it is lost.";
    if (isVirtual(handle))
        std::cout << " Once its server runs again, Stop and Run connect it again; or Unplace Device, Rescan Bus"
                     " and place the device again."
                  << std::endl;
    else
        std::cout << " Reading goes on by itself if it answers again; otherwise Unplace Device, Rescan Bus and"
                     " place the device again."
                  << std::endl;
}

Pass::Pass(Link &link, PMBusDeviceHandle handle) : link(link), handle(handle)
{
    PMBusBeginPass(handle);
}

Pass::~Pass()
{
    // Ended first, because settle may begin another pass on this handle.
    PMBusEndPass(handle);
    link.settle(handle);
}

void reopenIfLost(PMBusDeviceHandle handle)
{
    if (!PMBusAdapterLost(handle) || !isVirtual(handle))
        return;
    int status = 0;
    if (PMBusReopenAdapter(&status, handle) >= 1)
        return;
    // The user pressed Run to get the connection back: saying nothing would leave him waiting
    // for readings that cannot come.
    std::cout << "! The host adapter " << adapterName(handle).toStdString()
              << " still does not answer: its server cannot be reached. Once it runs again, press Run again."
              << std::endl;
}

} // namespace adapterPass
