// The bench of the tests that run a chip page's ticks themselves.
#include "TickBench.h"

#include "BaseDeviceStackedWidget.h"
#include "StderrCapture.h"
#include "WidgetPinDemoPage.h"
#include "hvn_1st_gen_common.h"
#include "hvn_2nd_gen_common.h"

#include <QMetaObject>
#include <QScrollArea>
#include <QSplitter>
#include <QTextBrowser>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

namespace pagetest {

void TickBench::openTrace()
{
    // The descriptor is handed to the device open in place(), so this has to run before the first
    // placement.
    traceFd = open("/dev/null", O_WRONLY);
    QVERIFY(traceFd >= 0);
}

void TickBench::closeTrace()
{
    if (traceFd >= 0)
        close(traceFd);
    // With -1 back in place a second call closes nothing, not even another file that has since
    // been given the same number.
    traceFd = -1;
}

bool TickBench::place(PMBusHostAdapterKind kind, int port, const QString &model, bool keepLog)
{
    const int address = allChipsAddress(model);
    StderrCapture quiet;
    // A failed open or slot ends the placement before any page is constructed.
    if (!useSlot(PMBusOpenQP7140(nullptr, traceFd, kind, port, 400000, uint8_t(address)), model, true, address))
        return false;
    page = construct();
    if (!page)
        return false;
    // The cast is to a reference, so a page of another class throws std::bad_cast here instead of
    // going on with a null pointer.
    dynamic_cast<BaseDeviceStackedWidget &>(*page).gotoSystemBlockView();
    w->centralWidgetSplitter->show();
    onPage(page, [](auto *p) { p->scrollArea->setVisible(true); });
    stopTimers();
    quiet.text();
    if (!keepLog)
        w->textBrowser_log->clear();
    return true;
}

void TickBench::stopTimers()
{
    // The generic lambda is compiled for each page class that onPage handles, so each of them
    // needs timers of these names.
    onPage(page, [](auto *p) {
        p->readTimer.stop();
        p->plotTimer.stop();
        p->registerPageTimer.stop();
        p->einTimer.stop();
        p->widgetPinDemoPage->timer.stop();
    });
}

bool TickBench::tick(const QString &slot)
{
    // The direct connection runs the slot to its end before this returns. False means that the
    // page has no slot of that name callable without arguments.
    return QMetaObject::invokeMethod(page, slot.toLatin1().constData(), Qt::DirectConnection);
}

QStringList TickBench::eventLog() const
{
    return windowtest::eventLogLines(w);
}

int TickBench::count(const QStringList &lines, const QString &start)
{
    int n = 0;
    for (const QString &line : lines)
        n += line.startsWith(start) ? 1 : 0;
    return n;
}

} // namespace pagetest
