// Double clicks on the Device Menu as the window system hands them to the program, against
// the simulator: the first click runs the item, the window lays out what it opened, and the
// second press reaches whatever widget is under the pointer by then (Qt itself tells a double
// click from two clicks by the time stamps). The chip hears nothing but reads.
#include "BaseDeviceStackedWidget.h"
#include "DetectedDevice.h"
#include "MainWindow.h"
#include "ModalAnswerer.h"
#include "ShellTestSupport.h"
#include "ShellTreeSupport.h"
#include "WindowMouse.h"
#include "chipPages.h"
#include "sim_launcher.h"

#include <QComboBox>
#include <QDockWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

// Two generations, and a system monitor, whose configuration dock holds a mask reset button.
const char *const Board = "QP7140@0x40,QP7310@0x44,QP7410@0x46";

QString addressOf(const QString &model)
{
    return model == QLatin1String("QP7140") ? "40" : model == QLatin1String("QP7310") ? "44" : "46";
}

// The first widget a press (or a double-click press) is handed to while it lives, whether or
// not the program lets that widget have it: it is installed after the window, so it sees the
// event first.
class PressWitness : public QObject
{
public:
    PressWitness() { qApp->installEventFilter(this); }
    ~PressWitness() override { qApp->removeEventFilter(this); }
    QPointer<QWidget> reached;
    bool seen = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!seen && watched->isWidgetType()
            && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
            seen = true;
            reached = static_cast<QWidget *>(watched);
        }
        return false;
    }
};

// Where a press on a control changes what it holds: a slider's groove away from its handle
// (the slider moves a page toward the press), a button's face. In the control's coordinates.
QRect pressablePart(QWidget *control)
{
    auto *slider = qobject_cast<QSlider *>(control);
    if (!slider)
        return control->rect();
    QStyleOptionSlider opt;
    opt.initFrom(slider);
    opt.orientation = slider->orientation();
    if (opt.orientation == Qt::Horizontal)
        opt.state |= QStyle::State_Horizontal;
    opt.minimum = slider->minimum();
    opt.maximum = slider->maximum();
    opt.sliderPosition = slider->sliderPosition();
    opt.sliderValue = slider->value();
    opt.singleStep = slider->singleStep();
    opt.pageStep = slider->pageStep();
    opt.tickPosition = slider->tickPosition();
    opt.tickInterval = slider->tickInterval();
    opt.upsideDown = opt.orientation == Qt::Horizontal
                         ? slider->invertedAppearance() != (opt.direction == Qt::RightToLeft)
                         : !slider->invertedAppearance();
    opt.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    QStyle *style = slider->style();
    const QRect groove = style->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, slider);
    const QRect handle = style->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, slider);
    const QRect before(QPoint(groove.left(), groove.top()), QPoint(handle.left() - 2, groove.bottom()));
    const QRect after(QPoint(handle.right() + 2, groove.top()), QPoint(groove.right(), groove.bottom()));
    return before.width() >= after.width() ? before : after;
}

// Overlap of two ranges [a1, a2] and [b1, b2]; empty when b < a.
QPair<int, int> overlap(int a1, int a2, int b1, int b2)
{
    return {qMax(a1, b1), qMin(a2, b2)};
}

} // namespace

class TestDeviceMenuGestures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void multiClickOnMenuItemWritesNothing_data();
    void multiClickOnMenuItemWritesNothing();
    void secondClickOnDockControlWritesNothing_data();
    void secondClickOnDockControlWritesNothing();

private:
    QTreeWidgetItem *deviceRow(const QString &address) const { return shelltree::deviceRow(w, address); }
    QTreeWidgetItem *placedCommand(const QString &text) const { return shelltree::placedCommand(w, text); }
    QPoint rowCentre(QTreeWidgetItem *item) const;
    void multiClick(QPoint windowPos, int clicks, QPointer<QWidget> *reached);
    void place(const QString &model);
    void aimAt(const QList<QWidget *> &candidates, QTreeWidgetItem *item, QPoint *at, QWidget **chosen);

    hvnsim::SimLauncher sim;
    MainWindow *w = nullptr;
};

void TestDeviceMenuGestures::initTestCase()
{
    MainWindow::setDevicePageLookup(&chipPageClassFor);
    sim.options().ports = {0};
    sim.options().board = Board;
    sim.options().noise = 0;
    std::string error;
    QVERIFY2(sim.start(&error), error.c_str());
}

void TestDeviceMenuGestures::cleanupTestCase()
{
    sim.stop();
}

void TestDeviceMenuGestures::init()
{
    QVERIFY(sim.ok(std::string("BOARD ") + Board));
    ModalAnswerer noAdapter(QStringLiteral("Ignore"));
    w = new MainWindow(qApp, nullptr, QStringLiteral("0.9.41"), QStringLiteral("HVN_GUI"));
    w->resize(1200, 900);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->detectedDeviceItems.size(), 3);
}

void TestDeviceMenuGestures::cleanup()
{
    if (w && w->actionStop->isEnabled())
        w->actionStop->trigger();
    closeWindow(w);
    QCOMPARE(openSlots(), 0);
}

// The centre of a tree row in the window's coordinates.
QPoint TestDeviceMenuGestures::rowCentre(QTreeWidgetItem *item) const
{
    w->treeWidget->scrollToItem(item);
    const QRect r = w->treeWidget->visualItemRect(item);
    return w->treeWidget->viewport()->mapTo(w, r.center());
}

// Clicks at one point of the window within the double-click time. Between the first click and
// the next the window does what it would before a user's second press arrives: it lays out
// what the click opened, and a box the click opened is up. reached: the widget the second
// press was handed to.
void TestDeviceMenuGestures::multiClick(QPoint windowPos, int clicks, QPointer<QWidget> *reached)
{
    WindowMouse mouse(w);
    std::unique_ptr<PressWitness> witness;
    // Runs from the event loop after the first click: the window's own, or a box's.
    QTimer follow;
    follow.setSingleShot(true);
    connect(&follow, &QTimer::timeout, [&] {
        QCoreApplication::sendPostedEvents();
        witness.reset(new PressWitness);
        for (int i = 1; i < clicks; ++i)
            mouse.clickOnTop(windowPos);
    });
    follow.start(0);
    ModalAnswerer boxes;
    mouse.click(windowPos);
    QTRY_VERIFY_WITH_TIMEOUT(witness, 5000);
    QApplication::processEvents();
    *reached = witness->reached;
}

void TestDeviceMenuGestures::place(const QString &model)
{
    QTreeWidgetItem *row = deviceRow(addressOf(model));
    QVERIFY(row);
    WindowMouse mouse(w);
    mouse.click(rowCentre(row));
    QVERIFY(w->devicePlaced);
    QApplication::processEvents();
}

void TestDeviceMenuGestures::multiClickOnMenuItemWritesNothing_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("item");  // empty: the device row, placing it
    for (const char *model : {"QP7140", "QP7310", "QP7410"}) {
        QTest::addRow("%s placing", model) << model << QString();
        for (const char *item : {"Information", "Design Tool", "Configuration", "Telemetry", "Register Page"})
            QTest::addRow("%s %s", model, item) << model << item;
    }
}

void TestDeviceMenuGestures::multiClickOnMenuItemWritesNothing()
{
    QFETCH(QString, model);
    QFETCH(QString, item);

    QPoint at;
    if (item.isEmpty()) {
        at = rowCentre(deviceRow(addressOf(model)));
    } else {
        place(model);
        QVERIFY(placedCommand(item));
        at = rowCentre(placedCommand(item));
    }
    QVERIFY(sim.clearLog());

    QPointer<QWidget> reached;
    multiClick(at, 2, &reached);
    QVERIFY(w->devicePlaced);
    QApplication::processEvents();
    // The dock opens in the tree's place: the rest of the double click reaches it.
    if (item == QLatin1String("Configuration")) {
        QDockWidget *dock = w->findChild<QDockWidget *>(QStringLiteral("dockWidgetDeviceConfigPage"));
        QVERIFY(dock && reached && dock->isAncestorOf(reached));
    }
    QCOMPARE(shelltree::writesIn(sim.transactions()), QStringList());
}

// Finds a point of the Configuration row under which, once the dock is open, the pressable
// part of one of the candidates lies: any point of the row runs the item, and the dock, which
// opens where the tree is, shows the tab and the scroll position the user left it at. at: the
// point, in the window's coordinates; chosen: that candidate (null when none can be brought
// there).
void TestDeviceMenuGestures::aimAt(const QList<QWidget *> &candidates, QTreeWidgetItem *item, QPoint *at,
                                   QWidget **chosen)
{
    *chosen = nullptr;
    QWidget *viewport = w->treeWidget->viewport();
    const QRect shown = w->treeWidget->visualItemRect(item).intersected(viewport->rect());
    const QRect row(viewport->mapTo(w, shown.topLeft()), shown.size());

    w->devicePage->showDeviceConfigDock();
    QApplication::processEvents();
    for (QWidget *control : candidates) {
        for (QWidget *p = control; p && p->parentWidget(); p = p->parentWidget())
            if (auto *tabs = qobject_cast<QTabWidget *>(p->parentWidget()->parentWidget()))
                if (tabs->indexOf(p) >= 0)
                    tabs->setCurrentWidget(p);
        QApplication::processEvents();
        QScrollArea *area = nullptr;
        for (QWidget *p = control->parentWidget(); p && !area; p = p->parentWidget())
            area = qobject_cast<QScrollArea *>(p);
        if (!area || !control->isVisible() || !control->isEnabled())
            continue;
        const QRect part = pressablePart(control);
        QScrollBar *bar = area->verticalScrollBar();
        bar->setValue(bar->value() + control->mapTo(w, part.center()).y() - row.center().y());
        QApplication::processEvents();
        const QRect target(control->mapTo(w, part.topLeft()), part.size());
        const QPair<int, int> ys = overlap(row.top(), row.bottom(), target.top(), target.bottom());
        const QPair<int, int> xs = overlap(row.left(), row.right(), target.left(), target.right());
        if (ys.first > ys.second || xs.first > xs.second)
            continue;
        const QPoint point((xs.first + xs.second) / 2, (ys.first + ys.second) / 2);
        if (w->childAt(point) != control)
            continue;
        *at = point;
        *chosen = control;
        break;
    }

    // Back to the tree, as the user left it.
    w->dockWidget->raise();
    QApplication::processEvents();
    if (*chosen)
        QCOMPARE(w->treeWidget->itemAt(w->treeWidget->viewport()->mapFrom(w, *at)), item);
}

void TestDeviceMenuGestures::secondClickOnDockControlWritesNothing_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("kind");     // the controls' class
    QTest::addColumn<QString>("name");     // their object name
    QTest::addColumn<QString>("prepare");  // a mask choice that makes the control act, taken first
    QTest::addColumn<int>("clicks");
    for (const char *model : {"QP7140", "QP7310", "QP7410"})
        QTest::addRow("%s slider groove", model) << model << "QSlider" << "horizontalSlider" << "" << 2;
    // Qt makes the third press a plain one again; it still belongs to the hand's gesture.
    QTest::newRow("QP7140 slider groove, triple click") << "QP7140" << "QSlider" << "horizontalSlider" << "" << 3;
    QTest::newRow("QP7310 button") << "QP7310" << "QPushButton" << "pushButton_faultMasking"
                                   << "comboBox_maskOverTemperatureWarn" << 2;
}

void TestDeviceMenuGestures::secondClickOnDockControlWritesNothing()
{
    QFETCH(QString, model);
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QString, prepare);
    QFETCH(int, clicks);

    // A short window, so that the dock's tabs scroll, and the scan's branch folded away, so that
    // the row stands high: most controls can then come to lie under the row.
    w->resize(1200, 600);
    place(model);
    w->treeWidget->collapseItem(w->detectedDevicesRoot);
    QApplication::processEvents();
    QTreeWidgetItem *item = placedCommand(QStringLiteral("Configuration"));
    QVERIFY(item);
    QDockWidget *dock = w->findChild<QDockWidget *>(QStringLiteral("dockWidgetDeviceConfigPage"));
    QVERIFY(dock);
    if (!prepare.isEmpty()) {
        auto *choice = dock->findChild<QComboBox *>(prepare);
        QVERIFY(choice);
        choice->setCurrentIndex(1);
    }
    QList<QWidget *> candidates;
    for (QWidget *c : dock->findChildren<QWidget *>(name))
        if (c->inherits(kind.toLatin1().constData()))
            candidates << c;
    QVERIFY(!candidates.isEmpty());
    QPoint at;
    QWidget *target = nullptr;
    aimAt(candidates, item, &at, &target);
    QVERIFY2(target, "no such control can be brought under the row");
    QVERIFY(sim.clearLog());

    QPointer<QWidget> reached;
    multiClick(at, clicks, &reached);
    QCOMPARE(reached.data(), target);
    QCOMPARE(shelltree::writesIn(sim.transactions()), QStringList());
}

QTEST_MAIN(TestDeviceMenuGestures)
#include "tst_device_menu_gestures.moc"
