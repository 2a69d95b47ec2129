// hvn_1st_gen_hotSwap: the design-tool and configuration wiring, the set-up when a device
// is placed, the initial on/off state and the limit boxes from the coefficient records.
#include "hvn_1st_gen_hotSwap.h"

#include "MainWindow.h"

bool hvn_1st_gen_hotSwap::coeffInfoFirstLoad = true;

void hvn_1st_gen_hotSwap::connectDesignToolSignals()
{
}

void hvn_1st_gen_hotSwap::connectDeviceConfigSignals()
{
}

void hvn_1st_gen_hotSwap::initializeDeviceAndGUI()
{
}

void hvn_1st_gen_hotSwap::readInitialDeviceState()
{
}

void hvn_1st_gen_hotSwap::loadCoeffInfo()
{
}
