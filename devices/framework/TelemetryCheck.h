// One plot check box of the home page and whether its quantity is on the plots now.
#pragma once

class QCheckBox;

struct TelemetryCheck
{
    QCheckBox *box = nullptr;
    // One of the (at most two) quantities currently plotted; set by pltMonitor and by
    // the telemetry page, which disable every box that is not selected once two are.
    bool selected = false;
};
