// The chip page of each supported model, as the main window builds it when a device is placed
// or the design tool opens without hardware.
#pragma once

#include "DevicePageClass.h"

#include <QString>

// The page class of an exact model text (MFR_MODEL as the scan read it), or null.
const DevicePageClass *chipPageClassFor(const QString &model);
