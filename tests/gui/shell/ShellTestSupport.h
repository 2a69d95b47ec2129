// What the shell tests share: the count of device slots the bus library holds open (a test
// leaves none behind), and closing a main window together with the devices it holds.
#pragma once

#include "MainWindow.h"

#include <PMBusLib.h>

inline int openSlots()
{
    int n = 0;
    for (const PMBusDeviceSlot &slot : PMBusDeviceSlots)
        n += slot.allocated ? 1 : 0;
    return n;
}

// Unplaces the placed device and closes the design tool's, then deletes the window; the
// pointer is left null for the next test. A null window is left alone.
inline void closeWindow(MainWindow *&w)
{
    if (!w)
        return;
    w->unplaceDevice();
    if (w->designToolDevice && w->designToolDevice->PMBusDeviceHandle >= 0)
        PMBusClose(nullptr, w->designToolDevice->PMBusDeviceHandle);
    delete w->designToolDevice;
    w->designToolDevice = nullptr;
    delete w;
    w = nullptr;
}
