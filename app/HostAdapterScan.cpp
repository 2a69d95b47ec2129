#include "HostAdapterScan.h"

#include "adapterPass.h"

#include <PMBusLib.h>
#include <aardvark.h>

#include <QMessageBox>
#include <QStringList>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <vector>

namespace {

// The FTDI driver refuses to run over a D2XX library or kernel driver it does not know.
const int OpenIncompatibleLibrary = -5;
const int OpenIncompatibleDriver = -4;
// The scan's own traffic goes to standard error, not into the traffic log.
const int ScanTraceFd = 2;
const int ScanBitRate = 400000;

QString hexAddress(int address)
{
    return QString::number(address, 16);
}

// MFR_IC_DEVICE_REV answers three bytes; with the third one 0 the first two are the
// revision, minor byte first.
QString icDeviceRevision(const char *text)
{
    if (std::strlen(text) != 2)
        return QString();
    const auto b0 = static_cast<unsigned char>(text[0]);
    const auto b1 = static_cast<unsigned char>(text[1]);
    return QStringLiteral("%1%2").arg(b1, 2, 16, QLatin1Char('0')).arg(b0, 2, 16, QLatin1Char('0')).toUpper();
}

// One identification text: what the chip answered, or that the read failed (a refusal, a
// block shorter than its own count), which no text stands for.
struct IdText
{
    const char *read = nullptr;  // the text's name in the event log
    QString text;
    bool ok = false;
};

IdText readIdText(const char *(*get)(int *, int *, PMBusDeviceHandle), const char *name, PMBusDeviceHandle handle)
{
    IdText id;
    id.read = name;
    int writeStatus = 0;
    int readStatus = 0;
    const char *text = get(&writeStatus, &readStatus, handle);
    id.ok = writeStatus == 0 && readStatus == 0 && text;
    if (id.ok)
        id.text = QString::fromLatin1(text);
    return id;
}

// Reads the device's identity into the record. Returns why it did not identify itself (the
// reads that failed, or the empty model), or an empty text when it did: every text it was asked
// for came through and its model is not empty. A device whose texts did not all come through is
// not listed: a text it did not send would stand in the tree and the placed page as its own.
QString identify(PMBusDeviceHandle handle, int identificationFlags, DetectedDevice &device)
{
    QStringList unread;
    QString emptyModel;
    if (identificationFlags & HostAdapterScan::IdentifyMfrIcDevice) {
        const IdText model = readIdText(PMBusGetMFR_IC_DEVICE, "MFR_IC_DEVICE", handle);
        if (model.ok && !model.text.isEmpty()) {
            const IdText revision = readIdText(PMBusGetMFR_IC_DEVICE_REV, "MFR_IC_DEVICE_REV", handle);
            if (!revision.ok)
                unread << QString::fromLatin1(revision.read);
            device.model = model.text;
            device.revision = icDeviceRevision(revision.text.toLatin1().constData());
            device.display = device.model + "-" + device.revision;
        } else if (!(identificationFlags & HostAdapterScan::IdentifyMfrTexts)) {
            // Without the manufacturer texts to fall back on, this was the identity.
            if (model.ok)
                emptyModel = QString::fromLatin1(model.read);
            else
                unread << QString::fromLatin1(model.read);
        }
    }
    if (device.model.isEmpty() && (identificationFlags & HostAdapterScan::IdentifyMfrTexts)) {
        const IdText model = readIdText(PMBusGetMFR_MODEL, "MFR_MODEL", handle);
        const IdText revision = readIdText(PMBusGetMFR_REVISION, "MFR_REVISION", handle);
        const IdText manufacturer = readIdText(PMBusGetMFR_ID, "MFR_ID", handle);
        for (const IdText &id : {model, revision, manufacturer})
            if (!id.ok)
                unread << QString::fromLatin1(id.read);
        if (model.ok && model.text.isEmpty())
            emptyModel = QString::fromLatin1(model.read);
        device.model = model.text;
        device.revision = revision.text;
        device.manufacturer = manufacturer.text;
        device.display = device.manufacturer + "-" + device.model + "-" + device.revision;
    }
    if (!unread.isEmpty()) {
        const QString last = unread.takeLast();
        return QStringLiteral("its ") + (unread.isEmpty() ? last : unread.join(QStringLiteral(", ")) + " and " + last)
               + QStringLiteral(" could not be read");
    }
    if (device.model.isEmpty())
        return QStringLiteral("its ") + (emptyModel.isEmpty() ? QStringLiteral("model") : emptyModel)
               + QStringLiteral(" is empty");
    return QString();
}

// A device that acknowledged its address but is not listed is named in the event log, so that
// it does not vanish from the tree in silence.
void tellUnidentified(int address, const QString &adapterName, const QString &why)
{
    std::cout << "! A device answers at address: " << hexAddress(address).toStdString() << " ("
              << adapterName.toStdString() << ") but did not identify itself: " << why.toStdString()
              << ", so it is not listed." << std::endl;
}

// The Aardvark's library is loaded at run time; without one that fits, no Aardvark is listed,
// and the event log says why, once: the library the user named, or one found on the system
// that does not fit, is a problem to mend; no library on the system at all is ordinary for
// whoever has no Aardvark.
void tellWhyNoAardvark()
{
    const char *why = hvn_aardvark_take_load_failure();
    if (!why)
        return;
    const char *named = std::getenv(HVN_AARDVARK_LIB_ENV);
    const bool noneInstalled = hvn_aardvark_load_status() == AA_UNABLE_TO_LOAD_LIBRARY && !(named && *named);
    std::cout << (noneInstalled ? ">> " : "! ") << "No Aardvark adapter can be listed: " << why << "." << std::endl;
}

// An FTDI device on the FT2232's USB id that is neither an FT2232D nor an FT2232H is refused at
// open, before anything is sent to it. Without a word its adapter would stand in the tree with
// nothing under it, as if no chip were on its bus; the event log names what it is instead.
void tellRefusedKind(int port, const QString &adapterName)
{
    uint32_t type = 0;
    if (!dv_ftd2xx_take_refused_kind(port, &type))
        return;
    std::cout << "! The host adapter " << adapterName.toStdString();
    if (type == DV_FTD2XX_KIND_NOT_TOLD) {
        std::cout << " did not tell what kind of FTDI device it is";
    } else {
        std::cout << " is ";
        if (const char *kind = d2xx_type_name(type))
            std::cout << "an " << kind;
        else
            std::cout << "an FTDI device of unknown kind (device type " << type << ")";
        std::cout << ", not an FT2232D or FT2232H";
    }
    std::cout << ", so it was not opened." << std::endl;
}

} // namespace

HostAdapterScan::HostAdapterScan(const QString &version, const QString &appName, int identificationFlags,
                                 bool probeFlag)
    : versionText(version), applicationName(appName), probe(probeFlag)
{
    std::vector<PMBusAdapterInfo> list(MAXCOUNT);
    std::memset(list.data(), 0, list.size() * sizeof(PMBusAdapterInfo));
    adapterCount = PMBusFindDevices(nullptr, MAXCOUNT, list.data());
    if (adapterCount > MAXCOUNT) {
        std::cout << "There are more Adapters then space allocated. Please change the MAXCOUNT value" << std::endl;
        std::exit(1);
    }
    tellWhyNoAardvark();
    scanDevices(list.data(), identificationFlags);
}

void HostAdapterScan::scanDevices(const PMBusAdapterInfo *adapterList, int identificationFlags)
{
    adapters.clear();
    bool driverWarningShown = false;

    for (int i = 0; i < adapterCount && i < MAXCOUNT; ++i) {
        const int kind = int(adapterList[i].kind);
        const int port = adapterList[i].port;

        int status = 0;
        const PMBusDeviceHandle adapterHandle =
            PMBusOpenQP7140(&status, ScanTraceFd, kind, port, ScanBitRate, uint8_t(AdapterSlotAddress));
        if (status != 0)
            continue;

        DetectedAdapter adapter;
        adapter.kind = kind;
        adapter.port = port;
        adapter.typeName = adapterPass::typeName(kind);
        adapter.displayName = adapter.typeName + "-" + QString::number(port);
        if (adapterHandle == OpenIncompatibleLibrary || adapterHandle == OpenIncompatibleDriver) {
            adapter.displayName += QStringLiteral(" - (incompatible device drivers detected)");
            if (!driverWarningShown) {
                driverWarningShown = true;
                QMessageBox::warning(
                    nullptr, QObject::tr("Warning"),
                    QObject::tr("Incompatible FTDI device drivers have been detected.  To resolve this issue, please "
                                "exit the program and install compatible drivers which are bundled with this "
                                "application.  The driver installer is accessible from the ")
                        + "\"" + applicationName + "-" + versionText + "\"" + QObject::tr(" system menu.Acknowledge"),
                    QMessageBox::Ok);
            }
        }
        adapters.append(adapter);
        if (adapterHandle < 0) {
            if (kind == PMBusHostAdapter_FT2232)
                tellRefusedKind(port, adapter.displayName);
            continue;
        }
        DetectedAdapter &record = adapters.last();

        // The adapter's probes and each device's identification run as passes: once the adapter
        // fails to answer (it waits out its time-out for that), the rest of its bus is left
        // unscanned instead of costing a time-out per address, the pass says so, and the scan goes
        // on with the next adapter.
        const char *const unscanned = "the rest of its bus is not scanned. Rescan Bus once it answers again";
        {
            adapterPass::Pass probes(adapterHandle, unscanned);
            for (int address = FirstProbeAddress; probe && address <= LastProbeAddress; ++address) {
                const int acknowledged = PMBusProbeAddress(nullptr, adapterHandle, uint8_t(address));
                if (PMBusAdapterLost(adapterHandle))
                    break;
                if (acknowledged == 0)
                    continue;
                int deviceStatus = 0;
                const PMBusDeviceHandle handle =
                    PMBusOpenQP7140(&deviceStatus, ScanTraceFd, kind, port, ScanBitRate, uint8_t(address));
                if (deviceStatus != 0 || handle < 0) {
                    tellUnidentified(address, record.displayName,
                                     QStringLiteral("no device slot could be opened to read it"));
                    continue;
                }

                adapterPass::Pass identification(handle, unscanned);
                DetectedDevice device;
                device.isConnected = true;
                device.PMBusDeviceHandle = -1;
                device.slaveAddress = quint16(address);
                const QString unidentified = identify(handle, identificationFlags, device);
                // Texts the adapter did not bring are no identification; the pass names the adapter.
                const bool silent = identification.end();
                PMBusClose(nullptr, handle);
                if (silent)
                    break;
                if (!unidentified.isEmpty()) {
                    tellUnidentified(address, record.displayName, unidentified);
                    continue;
                }
                device.description = hexAddress(address) + ":" + device.manufacturer + "(" + record.typeName + "-" +
                                     QString::number(port) + ")-" + device.model + "-" + device.revision;
                record.devices.append(device);
                std::cout << device.display.toLocal8Bit().constData()
                          << " detected at address: " << hexAddress(address).toLatin1().constData() << std::endl;
            }
        }
        PMBusClose(nullptr, adapterHandle);
    }
}
