// What an adapter scan found: one DetectedAdapter per opened host-adapter port, with
// the PMBus devices that answered on its bus. The placed device's record is handed
// to its page, which takes the model, the address and the device slot from it.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

struct DetectedDevice
{
    QString model;        // MFR_MODEL (or MFR_IC_DEVICE) text; selects the page class
    QString revision;     // MFR_REVISION text (or the MFR_IC_DEVICE_REV code)
    QString manufacturer; // MFR_ID text
    bool isConnected = false;
    QString display;      // the tree's text: manufacturer-model-revision
    QString description;  // address:manufacturer(adapter-port)-model-revision
    quint16 slaveAddress = 0; // 7-bit address
    // Device slot of the bus library while the device is placed; -1 otherwise.
    int PMBusDeviceHandle = -1;
};

struct DetectedAdapter
{
    int kind = 0;         // PMBusHostAdapterKind
    int port = 0;         // as enumerated; bit 15 set when another program holds it
    QString typeName;     // adapter type name, e.g. "FT2232"
    QString displayName;  // type name, "-", port (and the incompatible-driver note)
    QList<DetectedDevice> devices;
};
