// The D2XX-shaped layer on libftdi1, where it decides what chip a device is: linked as the
// program links it, with libftdi's and libusb's calls answered by a stand-in USB bus in this
// file (the test program's own definitions take the place of the libraries'). The chip's kind
// comes from its descriptor's release number (bcdDevice) in the list and at open, and the FT2232
// driver drives it as that kind: an FT2232D taken for an H would be sent three-phase clocking and
// the H's clock divisor, and another chip with the FT2232's USB id must not be driven at all.
#include <QtTest>

#include <ftdi.h>
#include <libusb.h>

#include <cstring>
#include <string>
#include <vector>

#include "StderrCapture.h"
#include "d2xx.h"
#include "dv_ftd2xx.h"

using Bytes = std::vector<uint8_t>;

namespace {

// One FT2232 on the stand-in bus, as libusb would show it.
struct UsbDevice {
    uint8_t bus = 1;
    uint8_t address = 7;
    uint16_t release = 0x0700;       // bcdDevice
    bool descriptorReadable = true;  // false: the descriptor read fails, as for a device gone
    std::string description = "Dual RS232-HS";
    std::string serial = "FT5ABCDE";
};

std::vector<UsbDevice> usbDevices;
std::vector<Bytes> usbWrites;  // every ftdi_write_data, in order

libusb_device *asUsb(UsbDevice *d) { return reinterpret_cast<libusb_device *>(d); }
UsbDevice *ofUsb(libusb_device *d) { return reinterpret_cast<UsbDevice *>(d); }

} // namespace

// The stand-in's libusb and libftdi calls: only those the layer makes.
extern "C" {

int libusb_get_device_descriptor(libusb_device *dev, struct libusb_device_descriptor *desc)
{
    const UsbDevice *d = ofUsb(dev);
    if (!d->descriptorReadable)
        return LIBUSB_ERROR_IO;
    std::memset(desc, 0, sizeof *desc);
    desc->idVendor = 0x0403;
    desc->idProduct = 0x6010;
    desc->bcdDevice = d->release;
    return 0;
}
uint8_t libusb_get_bus_number(libusb_device *dev) { return ofUsb(dev)->bus; }
uint8_t libusb_get_device_address(libusb_device *dev) { return ofUsb(dev)->address; }
libusb_device *libusb_get_device(libusb_device_handle *handle) { return reinterpret_cast<libusb_device *>(handle); }
const struct libusb_version *libusb_get_version(void)
{
    static const libusb_version version = {1, 0, 26, 11724, "", "stand-in"};
    return &version;
}

struct ftdi_context *ftdi_new(void) { return new ftdi_context(); }
void ftdi_free(struct ftdi_context *ftdi) { delete ftdi; }
struct ftdi_version_info ftdi_get_library_version(void) { return {1, 5, 0, "1.5", "stand-in"}; }
int ftdi_usb_find_all(struct ftdi_context *, struct ftdi_device_list **devlist, int vendor, int product)
{
    *devlist = nullptr;
    if (vendor != 0x0403 || product != 0x6010)
        return 0;
    for (auto d = usbDevices.rbegin(); d != usbDevices.rend(); ++d)
        *devlist = new ftdi_device_list{*devlist, asUsb(&*d)};
    return int(usbDevices.size());
}
void ftdi_list_free(struct ftdi_device_list **devlist)
{
    while (*devlist) {
        ftdi_device_list *next = (*devlist)->next;
        delete *devlist;
        *devlist = next;
    }
}
int ftdi_usb_get_strings(struct ftdi_context *, struct libusb_device *dev, char *manufacturer, int mnf_len,
                         char *description, int desc_len, char *serial, int serial_len)
{
    const UsbDevice *d = ofUsb(dev);
    std::snprintf(manufacturer, size_t(mnf_len), "FTDI");
    std::snprintf(description, size_t(desc_len), "%s", d->description.c_str());
    std::snprintf(serial, size_t(serial_len), "%s", d->serial.c_str());
    return 0;
}
int ftdi_set_interface(struct ftdi_context *, enum ftdi_interface) { return 0; }
int ftdi_usb_open_bus_addr(struct ftdi_context *ftdi, uint8_t bus, uint8_t addr)
{
    for (UsbDevice &d : usbDevices)
        if (d.bus == bus && d.address == addr) {
            ftdi->usb_dev = reinterpret_cast<libusb_device_handle *>(&d);
            return 0;
        }
    return -3;
}
int ftdi_usb_close(struct ftdi_context *ftdi)
{
    ftdi->usb_dev = nullptr;
    return 0;
}
int ftdi_usb_reset(struct ftdi_context *) { return 0; }
int ftdi_tciflush(struct ftdi_context *) { return 0; }
int ftdi_tcoflush(struct ftdi_context *) { return 0; }
int ftdi_read_data_set_chunksize(struct ftdi_context *, unsigned int) { return 0; }
int ftdi_write_data_set_chunksize(struct ftdi_context *, unsigned int) { return 0; }
int ftdi_set_bitmode(struct ftdi_context *, unsigned char, unsigned char) { return 0; }
int ftdi_set_latency_timer(struct ftdi_context *, unsigned char) { return 0; }
int ftdi_write_data(struct ftdi_context *, const unsigned char *buf, int size)
{
    usbWrites.emplace_back(buf, buf + size);
    return size;
}
int ftdi_read_data(struct ftdi_context *, unsigned char *, int) { return 0; }

} // extern "C"

class TestD2xxLibftdi : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        usbDevices.clear();
        usbWrites.clear();
        // The layer the program uses when it is built with libftdi.
        d2xx_set_backend(nullptr);
        QVERIFY(d2xx_backend() != d2xx_none_backend());
    }
    void cleanup() { dv_ftd2xx_close(1); }

    void chipKindOfTheDevice_data();
    void chipKindOfTheDevice();
};

void TestD2xxLibftdi::chipKindOfTheDevice_data()
{
    QTest::addColumn<int>("release");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<uint32_t>("type");  // as the list and the open device give it
    QTest::addColumn<Bytes>("clock");    // what setting 400 kHz sends; empty: refused at open
    QTest::newRow("0500h FT2232D") << 0x0500 << true << uint32_t(FT_DEVICE_2232C) << Bytes{0x86, 14, 0};
    QTest::newRow("0700h FT2232H") << 0x0700 << true << uint32_t(FT_DEVICE_2232H) << Bytes{0x8C, 0x8A, 0x86, 49, 0};
    QTest::newRow("0600h, an FT232R on the FT2232's id") << 0x0600 << true << uint32_t(FT_DEVICE_232R) << Bytes();
    QTest::newRow("0800h, an FT4232H on the FT2232's id") << 0x0800 << true << uint32_t(FT_DEVICE_4232H) << Bytes();
    QTest::newRow("0501h, a release not known") << 0x0501 << true << uint32_t(FT_DEVICE_UNKNOWN) << Bytes();
    QTest::newRow("descriptor not readable") << 0x0700 << false << uint32_t(FT_DEVICE_UNKNOWN) << Bytes();
}

void TestD2xxLibftdi::chipKindOfTheDevice()
{
    QFETCH(int, release);
    QFETCH(bool, readable);
    QFETCH(uint32_t, type);
    QFETCH(Bytes, clock);
    UsbDevice device;
    device.release = uint16_t(release);
    device.descriptorReadable = readable;
    usbDevices = {device};
    StderrCapture err;

    // Listed as two channels, both of the chip's type; the driver lists channel A.
    uint32_t listed = 0;
    QCOMPARE(FT_CreateDeviceInfoList(&listed), FT_OK);
    QCOMPARE(listed, 2u);
    for (uint32_t channel = 0; channel < 2; ++channel) {
        uint32_t flags = 9, channelType = 99, id = 0, location = 0;
        char serial[FT_SERIAL_NUMBER_SIZE] = {0}, description[FT_DESCRIPTION_SIZE] = {0};
        FT_HANDLE handle = nullptr;
        QCOMPARE(FT_GetDeviceInfoDetail(channel, &flags, &channelType, &id, &location, serial, description, &handle),
                 FT_OK);
        QCOMPARE(channelType, type);
        QCOMPARE(id, FT_ID_FT2232);
        QCOMPARE(location % 2, channel == 0 ? 1u : 0u);
        QCOMPARE(QString(serial), QString("FT5ABCDE") + QChar('A' + channel));
    }
    uint16_t ports[4] = {};
    QCOMPARE(dv_ftd2xx_find_devices(4, ports), 1);
    QCOMPARE(int(ports[0]), 0);

    // The open reads the kind again, from the device it opened, and drives it as that kind.
    const int handle = dv_ftd2xx_open(0);
    uint32_t refused = 0;
    if (clock.empty()) {
        QCOMPARE(handle, int(DV_FTD2XX_UNABLE_TO_OPEN));
        QVERIFY(dv_ftd2xx_take_refused_kind(0, &refused));
        QCOMPARE(refused, type);
        QVERIFY(usbWrites.empty());
    } else {
        QCOMPARE(handle, 1);
        QVERIFY(!dv_ftd2xx_take_refused_kind(0, &refused));
        QCOMPARE(dv_ftd2xx_i2c_bitrate(1, 400), 400);
        QCOMPARE(usbWrites, std::vector<Bytes>{clock});
    }
    err.text();
}

QTEST_GUILESS_MAIN(TestD2xxLibftdi)
#include "tst_d2xx_libftdi.moc"
