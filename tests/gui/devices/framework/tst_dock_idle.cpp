// Both generations' configuration docks in a main window, doing nothing: once the dock has
// fitted itself, an idle event loop lays nothing out again, on any tab and with the dock
// behind another one. A box that needs more room is fitted once and the dock is quiet again.
// Idle time is counted in passes of the event loop, not in milliseconds, so the counts hold
// however fast the machine is.
#include <QtTest/QtTest>

#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QTabWidget>

#include <functional>

#include "DockWidgetDeviceConfig.h"
#include "DockWidgetDeviceConfigGrp2.h"
#include "FormChecks.h"

namespace {

// Counts the layout requests any object of the program gets.
class LayoutRequests : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            ++count;
        return false;
    }
};

struct DockInWindow
{
    QDockWidget *dock = nullptr;
    QTabWidget *tabs = nullptr;
};

using DockMaker = std::function<DockInWindow(QMainWindow *)>;

template <class Dock>
DockInWindow makeDock(QMainWindow *window)
{
    auto *dock = new Dock(window);
    dock->setEnabled(true);
    window->addDockWidget(Qt::RightDockWidgetArea, dock);
    return {dock, dock->tabWidget_deviceConfig};
}

} // namespace

Q_DECLARE_METATYPE(DockMaker)

class TestDockIdle : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void idleDockLaysNothingOut_data();
    void idleDockLaysNothingOut();
    void boxNeedingMoreRoomIsFittedOnce_data();
    void boxNeedingMoreRoomIsFittedOnce();

private:
    // Runs the event loop until a pass brings no layout request, at most `passes` times;
    // true when it came to rest.
    bool settle(int passes = 200);
    // The layout requests of `passes` passes of the event loop with nothing happening.
    int requestsWhileIdle(int passes = 100);
    void makeWindow(const DockMaker &make, bool behindAnother);

    LayoutRequests requests;
    QMainWindow *window = nullptr;
    DockInWindow shown;
};

void TestDockIdle::init()
{
    window = new QMainWindow;
    window->setCentralWidget(new QWidget(window));
    window->resize(1000, 800);
    qApp->installEventFilter(&requests);
}

void TestDockIdle::cleanup()
{
    qApp->removeEventFilter(&requests);
    delete window;
    window = nullptr;
}

bool TestDockIdle::settle(int passes)
{
    for (int i = 0; i < passes; ++i) {
        const int before = requests.count;
        QCoreApplication::processEvents();
        if (requests.count == before)
            return true;
    }
    return false;
}

int TestDockIdle::requestsWhileIdle(int passes)
{
    const int before = requests.count;
    for (int i = 0; i < passes; ++i)
        QCoreApplication::processEvents();
    return requests.count - before;
}

void TestDockIdle::makeWindow(const DockMaker &make, bool behindAnother)
{
    shown = make(window);
    QDockWidget *other = nullptr;
    if (behindAnother) {
        other = new QDockWidget(QStringLiteral("Other"), window);
        other->setWidget(new QWidget(other));
        window->addDockWidget(Qt::RightDockWidgetArea, other);
        window->tabifyDockWidget(shown.dock, other);
    }
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    if (other) {
        other->raise();
        QCoreApplication::processEvents();
    }
}

void TestDockIdle::idleDockLaysNothingOut_data()
{
    QTest::addColumn<DockMaker>("make");
    QTest::addColumn<bool>("behindAnother");
    QTest::newRow("first generation (QP7140, QP7310)") << DockMaker(&makeDock<DockWidgetDeviceConfig>) << false;
    QTest::newRow("first generation, behind another dock")
        << DockMaker(&makeDock<DockWidgetDeviceConfig>) << true;
    QTest::newRow("second generation (QP7410)") << DockMaker(&makeDock<DockWidgetDeviceConfigGrp2>) << false;
    QTest::newRow("second generation, behind another dock")
        << DockMaker(&makeDock<DockWidgetDeviceConfigGrp2>) << true;
}

void TestDockIdle::idleDockLaysNothingOut()
{
    QFETCH(DockMaker, make);
    QFETCH(bool, behindAnother);
    makeWindow(make, behindAnother);
    // A dock behind another stays visible to Qt, only moved out of the window.
    QCOMPARE(shown.dock->visibleRegion().isEmpty(), behindAnother);

    for (int i = 0; i < shown.tabs->count(); ++i) {
        shown.tabs->setCurrentIndex(i);
        QVERIFY2(settle(), qPrintable(shown.tabs->tabText(i) + " never comes to rest"));
        QCOMPARE(requestsWhileIdle(), 0);
    }
}

void TestDockIdle::boxNeedingMoreRoomIsFittedOnce_data()
{
    QTest::addColumn<DockMaker>("make");
    QTest::newRow("first generation") << DockMaker(&makeDock<DockWidgetDeviceConfig>);
    QTest::newRow("second generation") << DockMaker(&makeDock<DockWidgetDeviceConfigGrp2>);
}

// A page gives a box a range that needs a wider field (as it does from the chip's
// coefficients): the dock makes room for it, and then lays nothing out while idle.
void TestDockIdle::boxNeedingMoreRoomIsFittedOnce()
{
    QFETCH(DockMaker, make);
    makeWindow(make, false);
    QVERIFY(settle());

    QWidget *page = formcheck::pageAt(shown.tabs, shown.tabs->currentIndex());
    QDoubleSpinBox *box = nullptr;
    for (QDoubleSpinBox *candidate : page->findChildren<QDoubleSpinBox *>())
        if (candidate->isVisible()) {
            box = candidate;
            break;
        }
    QVERIFY(box);
    const int dockWidth = shown.dock->minimumWidth();
    box->setDecimals(6);
    box->setRange(-1e15, 1e15);
    box->setSuffix(QStringLiteral(" units as wide as no row of the form has"));

    QVERIFY(settle());
    QVERIFY2(box->width() >= box->minimumSizeHint().width(), qPrintable(box->objectName()));
    QVERIFY(shown.dock->minimumWidth() > dockWidth);
    QCOMPARE(requestsWhileIdle(), 0);
}

QTEST_MAIN(TestDockIdle)
#include "tst_dock_idle.moc"
