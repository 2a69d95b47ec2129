// The main window a test works in, built as the program builds it and closed with the devices
// it holds, the event log it shows, and the device slots the bus library holds open (a test
// leaves none behind). Tests including this header link hvn_app.
#pragma once

#include "DetectedDevice.h"
#include "MainWindow.h"
#include "ModalAnswerer.h"
#include "inputRules.h"

#include <PMBusLib.h>

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QTextBrowser>
#include <QtTest>

namespace windowtest {

// The window as main builds it, with the application's input rules watching it for as long as
// it lives, so that a test meets the program's own rules and no press or wheel of an earlier
// test is remembered. Its constructor scans the adapters: where none answers it asks what to
// do, which the caller answers (newMainWindow below answers "Ignore").
inline MainWindow *buildMainWindow(const QString &version = QStringLiteral("0.9.41"))
{
    auto *window = new MainWindow(qApp, nullptr, version, QStringLiteral("HVN_GUI"));
    installInputRules(window);
    return window;
}

// A main window as the program builds it. Nothing may answer on the default adapter, so the
// window's first scan may ask what to do; "Ignore" is answered until the window is up. With
// shown, the window gets the size the pages are laid out for and is shown; the caller still
// checks that it was exposed.
inline MainWindow *newMainWindow(bool shown = true)
{
    ModalAnswerer noAdapter(QStringLiteral("Ignore"));
    MainWindow *window = buildMainWindow();
    if (shown) {
        window->resize(1200, 900);
        window->show();
        // The caller checks exposure itself; waiting here keeps the answerer alive until then.
        (void)QTest::qWaitForWindowExposed(window);
    }
    return window;
}

// The event log's lines, oldest first; none while it is empty.
inline QStringList eventLogLines(const MainWindow *window)
{
    const QString text = window->textBrowser_log->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

inline QStringList eventLogLines(const MainWindow &window)
{
    return eventLogLines(&window);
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

// The device slots the bus library holds open.
inline int openSlots()
{
    int n = 0;
    for (const PMBusDeviceSlot &slot : PMBusDeviceSlots)
        n += slot.allocated ? 1 : 0;
    return n;
}

} // namespace windowtest
