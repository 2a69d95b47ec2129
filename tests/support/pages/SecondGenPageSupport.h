// Fixture pieces the QP7410/QP7420 page tests share: a page placed the way the shell places it
// (or built as the design tool alone), the rows of their data tables with each chip placed and
// as the design tool alone, and the printed text as one string. The bench (simulator, window,
// device slot, record, page, clean-up) and the stand-in Aardvark come from PageBench.h, the rows
// of both chips from PageTestSupport.h.
#pragma once

#include "PageBench.h"
#include "PageTestSupport.h"
#include "qp74xx/QP7410StackedWidget.h"
#include "qp74xx/QP7420StackedWidget.h"

#include <PMBusLib.h>

#include <QSplitter>
#include <QString>
#include <QStringList>
#include <QTextBrowser>
#include <QtTest>

#include <functional>

namespace g2test {

// The boards with both chips put the QP7410 at 0x46 and the QP7420 at 0x47.
inline int chipAddress(const QString &model)
{
    return model == QLatin1String("QP7410") ? 0x46 : 0x47;
}

// Where the page's device is: a chip on an adapter's bus, or (the design tool alone) the
// adapter without a bus, on which nothing is placed.
struct DeviceSlot
{
    PMBusHostAdapterKind kind;
    int port;
    int address;
};

inline DeviceSlot chipOn(PMBusHostAdapterKind kind, int port, int address)
{
    return {kind, port, address};
}

inline DeviceSlot noBus()
{
    return {PMBusHostAdapter_DUMMY, 0, 0};
}

// The page class the model names, built as the shell builds it: the device opened, its
// record filled as the scan fills it, the window told whether a device is placed and given a
// fresh splitter to hold the page. justBeforeBuild runs right before the page is constructed
// (to empty the chip's log, so that it holds the construction's traffic alone). Without a
// device slot there is no page: nullptr, with the handle left negative.
inline hvn_2nd_gen_common *placePage(MainWindow *window, DetectedDevice &record, PMBusDeviceHandle &handle,
                                    const QString &model, const DeviceSlot &slot,
                                    const std::function<void()> &justBeforeBuild = nullptr)
{
    record = DetectedDevice();
    record.model = model;
    handle = PMBusOpen(nullptr, 2, slot.kind, slot.port, 400000, uint8_t(slot.address));
    if (handle < 0)
        return nullptr;
    record.slaveAddress = quint16(slot.address);
    record.PMBusDeviceHandle = handle;
    window->devicePlaced = slot.kind != PMBusHostAdapter_DUMMY;
    window->recreateCentralSplitter();
    if (justBeforeBuild)
        justBeforeBuild();
    if (model == QLatin1String("QP7410"))
        return new QP7410StackedWidget(&record, window, window->centralWidgetSplitter);
    return new QP7420StackedWidget(&record, window, window->centralWidgetSplitter);
}

// A data table's "model" and "placed" columns: each chip placed on the simulator and as the
// design tool alone.
inline void addModelAndPlacementRows()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("placed");
    for (const char *chip : {"QP7410", "QP7420"}) {
        QTest::addRow("%s placed", chip) << QString::fromLatin1(chip) << true;
        QTest::addRow("%s design tool", chip) << QString::fromLatin1(chip) << false;
    }
}

// What the page printed on standard output (the event log) while the capture lived, as text.
inline QString printed(const pagetest::CoutCapture &out)
{
    return QString::fromStdString(out.text());
}

} // namespace g2test
