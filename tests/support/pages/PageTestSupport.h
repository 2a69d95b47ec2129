// Fixture pieces the device-page tests share: the main window they place pages in, the
// capture of what a page prints on standard output (the event log), and the four hot-swap
// chips of the simulated board with their addresses.
#pragma once

#include "MainWindow.h"
#include "inputRules.h"
#include "ModalAnswerer.h"
#include "StdoutCapture.h"
#include "heldControls.h"
#include "hvn_1st_gen_common.h"
#include "hvn_2nd_gen_common.h"

#include <PMBusLib.h>

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QtTest>

#include <iostream>
#include <sstream>
#include <string>

namespace pagetest {

// A main window as the program builds it. Nothing answers on the default adapter, so the
// window's first scan asks what to do; "Ignore" is answered until the window is up. With
// shown, the window gets the size the pages are laid out for and is shown; the caller
// still checks that it was exposed.
inline MainWindow *newMainWindow(bool shown = true)
{
    ModalAnswerer noAdapter(QStringLiteral("Ignore"));
    MainWindow *window = new MainWindow(qApp, nullptr, QStringLiteral("0.9.41"), QStringLiteral("HVN_GUI"));
    installInputRules(window);  // as the program does, for as long as the window lives
    if (shown) {
        window->resize(1200, 900);
        window->show();
        // The caller checks exposure itself; waiting here keeps the answerer alive until then.
        (void)QTest::qWaitForWindowExposed(window);
    }
    return window;
}

// The end of a test that placed a page: the page goes first, while the device it reads is
// still open; then the device is closed and the window, no longer holding a placed device,
// is deleted. Each is left empty for the next test, which starts as a run of the program of
// its own: the records a page held as from another setting are not handed to its pages (the
// program keeps them for the rest of its run), as its chips power up afresh.
template <class Page>
void closePage(Page *&page, PMBusDeviceHandle &handle, MainWindow *&window)
{
    if (auto *first = dynamic_cast<hvn_1st_gen_common *>(page))
        first->chipRecords = RecordedScale();
    else if (auto *second = dynamic_cast<hvn_2nd_gen_common *>(page))
        second->chipRecords = RecordedScale();
    delete page;
    page = nullptr;
    if (handle >= 0)
        PMBusClose(nullptr, handle);
    handle = -1;
    window->devicePlaced = false;
    delete window;
    window = nullptr;
}

// The page's record has no value of the register the control shows (none ever came through, or
// it cannot be converted now): the control shows none and takes no input.
inline bool recordHasNoValue(const QWidget *control)
{
    const HeldControls *held = HeldControls::of(control);
    return held && held->showsRegister(control) && held->state(control) == ChipHolds::Shown::Unread;
}

// What a page writes to standard output while the capture lives.
class CoutCapture : public StdoutCapture
{
public:
    // One entry a line; the last line's newline ends it rather than opening another line,
    // while a blank line printed on its own still counts as one.
    QStringList lines() const
    {
        QStringList out = QString::fromStdString(text()).split(QLatin1Char('\n'));
        if (!out.isEmpty() && out.last().isEmpty())
            out.removeLast();
        return out;
    }
};

// Qt's own warnings while the capture lives (debug and info messages are not collected),
// passed on to the handler before it as well: a connection by name to a slot a page lacks
// fails only with such a warning.
class QtWarningCapture
{
public:
    QtWarningCapture()
    {
        collected().clear();
        previous() = qInstallMessageHandler(collect);
    }
    ~QtWarningCapture() { qInstallMessageHandler(previous()); }
    QtWarningCapture(const QtWarningCapture &) = delete;
    QtWarningCapture &operator=(const QtWarningCapture &) = delete;

    // What the latest capture collected; it stays after the capture ends.
    static QStringList &collected()
    {
        static QStringList warnings;
        return warnings;
    }

private:
    static QtMessageHandler &previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }

    static void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            collected() << message;
        if (previous())
            previous()(type, context, message);
    }
};

// The first-generation hot-swap chips, each at its own address on the test board.
const char *const hotSwapChips[] = {"QP7140", "QP7140I", "QP7240", "QP7250"};
const char *const hotSwapBoard = "QP7140@0x40,QP7140I@0x41,QP7240@0x42,QP7250@0x43";

inline int hotSwapChipAddress(const QString &model)
{
    return model == QLatin1String("QP7140") ? 0x40 : model == QLatin1String("QP7140I") ? 0x41
         : model == QLatin1String("QP7240") ? 0x42 : 0x43;
}

// The data rows of a test run on every hot-swap chip: column "model".
inline void addHotSwapChipRows()
{
    QTest::addColumn<QString>("model");
    for (const char *chip : hotSwapChips)
        QTest::newRow(chip) << QString::fromLatin1(chip);
}

// The same, each chip once placed and once as the design tool alone: columns "model" and
// "placed".
inline void addHotSwapChipAndModeRows()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("placed");
    for (const char *chip : hotSwapChips) {
        QTest::addRow("%s placed", chip) << QString::fromLatin1(chip) << true;
        QTest::addRow("%s design tool", chip) << QString::fromLatin1(chip) << false;
    }
}

// QP7140 and QP7140I: four circuit-breaker thresholds, pin-strapped ones among them.
inline bool isQP714x(const QString &model)
{
    return model.startsWith(QLatin1String("QP7140"));
}

} // namespace pagetest
