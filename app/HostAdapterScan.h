// The adapter scan: every host adapter the bus library can reach, the PMBus devices
// that answer on its bus and their identification texts.
#pragma once

#include "DetectedDevice.h"

#include <QList>
#include <QString>

struct PMBusAdapterInfo;

class HostAdapterScan
{
public:
    enum {
        MAXCOUNT = 20,
        IdentifyMfrTexts = 1,    // MFR_MODEL, MFR_REVISION and MFR_ID
        IdentifyMfrIcDevice = 2, // MFR_IC_DEVICE and MFR_IC_DEVICE_REV first
        FirstProbeAddress = 0x0D,
        LastProbeAddress = 0x7E,
        AdapterSlotAddress = 0x30
    };

    // Enumerates the adapters and scans them; the shell passes flags 1 and probe true.
    // More than MAXCOUNT adapters end the program with status 1.
    HostAdapterScan(const QString &version, const QString &appName, int identificationFlags, bool probe);

    // Forgets the previous result, then opens, probes and identifies every listed adapter. A
    // device that answers its address but does not identify itself (an identification text that
    // could not be read, an empty model) is not listed, and the event log says so.
    void scanDevices(const PMBusAdapterInfo *adapterList, int identificationFlags);

    QList<DetectedAdapter> adapters;
    int adapterCount = 0;
    QString versionText;
    QString applicationName;
    bool probe = true;
};
