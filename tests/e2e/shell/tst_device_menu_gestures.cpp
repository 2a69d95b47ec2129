// Double clicks on the Device Menu as the window system hands them to the program, against
// the simulator: the first click runs the item, the window lays out what it opened, and the
// second press reaches whatever widget is under the pointer by then (Qt itself tells a double
// click from two clicks by the time stamps). The chip hears nothing but reads.
#include "BaseDeviceStackedWidget.h"
#include "DetectedDevice.h"
#include "MainWindow.h"
#include "MainWindowSupport.h"
#include "ModalAnswerer.h"
#include "ShellTreeSupport.h"
#include "WindowMouse.h"
#include "chipPages.h"
#include "sim_launcher.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QAbstractItemView>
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

using windowtest::closeWindow;
using windowtest::openSlots;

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
    void slowSecondPressWritesNothing_data();
    void slowSecondPressWritesNothing();
    void wheelAfterDockOpensWritesNothing_data();
    void wheelAfterDockOpensWritesNothing();
    void keysOverClosedComboWriteTheSettledItem_data();
    void keysOverClosedComboWriteTheSettledItem();
    void comboWithFocusUnderTheWheelWritesNothing_data();
    void comboWithFocusUnderTheWheelWritesNothing();
    void letterOnClosedComboWritesNothing_data();
    void letterOnClosedComboWritesNothing();
    void wheelGestureOnTheDockScrollsPastAFocusedBox_data();
    void wheelGestureOnTheDockScrollsPastAFocusedBox();

private:
    QTreeWidgetItem *deviceRow(const QString &address) const { return shelltree::deviceRow(w, address); }
    QTreeWidgetItem *placedCommand(const QString &text) const { return shelltree::placedCommand(w, text); }
    QPoint rowCentre(QTreeWidgetItem *item) const;
    void multiClick(QPoint windowPos, int clicks, QPointer<QWidget> *reached);
    void place(const QString &model);
    void aimAt(const QList<QWidget *> &candidates, QTreeWidgetItem *item, QPoint *at, QWidget **chosen);
    // The model placed in a short window with the Configuration row standing high, and a dock
    // control of kind and name brought under that row: the row, the point and the control.
    void configurationOver(const QString &model, const QString &kind, const QString &name, QTreeWidgetItem **item,
                           QPoint *at, QWidget **target);
    // The model placed, its dock shown, and the dock's combo of that name enabled, shown and given
    // the focus as a click would.
    QComboBox *focusedCombo(const QString &model, const QString &name);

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
    w = windowtest::newMainWindow();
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

void TestDeviceMenuGestures::configurationOver(const QString &model, const QString &kind, const QString &name,
                                               QTreeWidgetItem **item, QPoint *at, QWidget **target)
{
    *target = nullptr;
    w->resize(1200, 600);
    place(model);
    w->treeWidget->collapseItem(w->detectedDevicesRoot);
    QApplication::processEvents();
    *item = placedCommand(QStringLiteral("Configuration"));
    QVERIFY(*item);
    QDockWidget *dock = w->findChild<QDockWidget *>(QStringLiteral("dockWidgetDeviceConfigPage"));
    QVERIFY(dock);
    QList<QWidget *> candidates;
    for (QWidget *c : dock->findChildren<QWidget *>(name))
        if (c->inherits(kind.toLatin1().constData()))
            candidates << c;
    QVERIFY(!candidates.isEmpty());
    aimAt(candidates, *item, at, target);
    QVERIFY2(*target, "no such control can be brought under the row");
}

// The hand comes back to the same spot, or near it, later than Qt's double-click time or a few
// pixels beyond its distance, after a click on "Configuration" opened the dock there: the press
// stays with the menu while the pointer has not left where it clicked. Once it has moved away
// and come back, a press reaches the dock's control as any click does.
void TestDeviceMenuGestures::slowSecondPressWritesNothing_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("pause");     // ms between the click and the next press, on the event clock
    QTest::addColumn<int>("offset");    // pixels the next press lands from the click
    QTest::addColumn<bool>("leftSpot"); // the pointer moved away from the row and back in between
    for (const char *model : {"QP7140", "QP7310", "QP7410"}) {
        QTest::addRow("%s 403 ms later", model) << model << 403 << 0 << false;
        QTest::addRow("%s 900 ms later", model) << model << 900 << 0 << false;
        QTest::addRow("%s 6 px off at 150 ms", model) << model << 150 << 6 << false;
    }
    QTest::newRow("QP7410 5 s later, three presses") << "QP7410" << 5000 << 0 << false;
    QTest::newRow("QP7410 after the pointer left the row") << "QP7410" << 900 << 0 << true;
}

void TestDeviceMenuGestures::slowSecondPressWritesNothing()
{
    QFETCH(QString, model);
    QFETCH(int, pause);
    QFETCH(int, offset);
    QFETCH(bool, leftSpot);

    QTreeWidgetItem *item = nullptr;
    QPoint at;
    QWidget *target = nullptr;
    configurationOver(model, QStringLiteral("QSlider"), QStringLiteral("horizontalSlider"), &item, &at, &target);
    QVERIFY(target);
    auto *slider = qobject_cast<QSlider *>(target);
    const int before = slider->value();
    QVERIFY(sim.clearLog());

    WindowMouse mouse(w);
    {
        ModalAnswerer boxes;
        mouse.click(at);
        QApplication::processEvents();
    }
    QDockWidget *dock = w->findChild<QDockWidget *>(QStringLiteral("dockWidgetDeviceConfigPage"));
    QVERIFY(dock && dock->isVisible());
    QCOMPARE(w->childAt(at), target);
    if (leftSpot) {
        mouse.move(at + QPoint(0, 80));
        mouse.move(at);
    }
    const int presses = pause >= 5000 ? 3 : 1;
    for (int i = 0; i < presses; ++i) {
        mouse.pause(ulong(pause));
        mouse.click(at + QPoint(offset, 0));
        QApplication::processEvents();
    }
    if (leftSpot) {
        // The press is the user's own: the slider pages, and the chip hears of it.
        QVERIFY(slider->value() != before);
        QVERIFY(!shelltree::writesIn(sim.transactions()).isEmpty());
        return;
    }
    QCOMPARE(slider->value(), before);
    QCOMPARE(shelltree::writesIn(sim.transactions()), QStringList());
}

// The wheel the user was scrolling the Device Menu with goes on turning once a click on
// "Configuration" has opened the dock under the pointer: a number box, its code box or a
// slider there does not take it (the dock scrolls), until the user gives the control the focus.
void TestDeviceMenuGestures::wheelAfterDockOpensWritesNothing_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("focused");  // the user gave the control the focus before the wheel
    for (const char *model : {"QP7140", "QP7310", "QP7410"}) {
        QTest::addRow("%s number box", model) << model << "QDoubleSpinBox" << "doubleSpinBox" << false;
        QTest::addRow("%s code box", model) << model << "HexSpinBox" << "hexSpinBox" << false;
        QTest::addRow("%s slider", model) << model << "QSlider" << "horizontalSlider" << false;
    }
    QTest::newRow("QP7140 number box with the focus") << "QP7140" << "QDoubleSpinBox" << "doubleSpinBox" << true;
    QTest::newRow("QP7410 slider with the focus") << "QP7410" << "QSlider" << "horizontalSlider" << true;
}

void TestDeviceMenuGestures::wheelAfterDockOpensWritesNothing()
{
    QFETCH(QString, model);
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(bool, focused);

    QTreeWidgetItem *item = nullptr;
    QPoint at;
    QWidget *target = nullptr;
    configurationOver(model, QStringLiteral("QSlider"), QStringLiteral("horizontalSlider"), &item, &at, &target);
    QVERIFY(target);
    QVERIFY(sim.clearLog());

    WindowMouse mouse(w);
    {
        ModalAnswerer boxes;
        mouse.click(at);
        QApplication::processEvents();
    }
    QDockWidget *dock = w->findChild<QDockWidget *>(QStringLiteral("dockWidgetDeviceConfigPage"));
    QVERIFY(dock && dock->isVisible());
    // The control under the pointer: the slider the row lay over, or the first control of the
    // kind shown in the dock, to which the pointer moves without a click.
    if (!target->inherits(kind.toLatin1().constData()) || target->objectName() != name) {
        target = nullptr;
        for (QWidget *c : dock->findChildren<QWidget *>(name))
            if (c->inherits(kind.toLatin1().constData()) && c->isVisible() && c->isEnabled()
                && w->childAt(c->mapTo(w, c->rect().center())) != nullptr
                && c->isAncestorOf(w->childAt(c->mapTo(w, c->rect().center())))) {
                target = c;
                break;
            }
        if (!target)
            for (QWidget *c : dock->findChildren<QWidget *>(name))
                if (c->inherits(kind.toLatin1().constData()) && c->isVisible() && c->isEnabled()
                    && w->childAt(c->mapTo(w, c->rect().center())) == c) {
                    target = c;
                    break;
                }
        QVERIFY2(target, "no such control is shown");
        at = target->mapTo(w, target->rect().center());
        mouse.move(at);
    }
    QScrollArea *area = nullptr;
    for (QWidget *p = target->parentWidget(); p && !area; p = p->parentWidget())
        area = qobject_cast<QScrollArea *>(p);
    QVERIFY(area);
    if (focused) {
        target->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QVERIFY(target->hasFocus());
    }
    const int scrolled = area->verticalScrollBar()->value();
    // Scrolling the menu down turns the wheel toward the user.
    mouse.wheel(at, -3);
    QApplication::processEvents();
    const QStringList writes = shelltree::writesIn(sim.transactions());
    if (focused) {
        // The control the user chose takes the wheel, and writes.
        QVERIFY(!writes.isEmpty());
        return;
    }
    QCOMPARE(writes, QStringList());
    // The notches went on to the dock, which scrolls when it can.
    QVERIFY(area->verticalScrollBar()->value() != scrolled || area->verticalScrollBar()->maximum() == scrolled);
}

// The arrow keys on a closed combo box that writes to the chip open its list: the items the
// keys pass over are not chosen, and the one the user settles on with Return is written, once.
void TestDeviceMenuGestures::keysOverClosedComboWriteTheSettledItem_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QString>("written");  // the register the settled item is written to
    QTest::newRow("QP7410 EIN/EOUT scaling, three Down") << "QP7410" << "comboBox_scalingEIN_EOUT" << int(Qt::Key_Down)
                                                         << 3 << "db";
    QTest::newRow("QP7410 current-limit range, two Down") << "QP7410" << "comboBox_currentLimitRange_RegD9hDeviceSetup"
                                                          << int(Qt::Key_Down) << 2 << "d9";
    QTest::newRow("QP7310 current limit, two End") << "QP7310" << "comboBox_currentLimitThreshold_deviceConfig"
                                                   << int(Qt::Key_End) << 2 << "d9";
    QTest::newRow("QP7140 current limit, two Down") << "QP7140" << "comboBox_currentLimitThreshold_deviceConfig"
                                                    << int(Qt::Key_Down) << 2 << "d9";
}

void TestDeviceMenuGestures::keysOverClosedComboWriteTheSettledItem()
{
    QFETCH(QString, model);
    QFETCH(QString, name);
    QFETCH(int, key);
    QFETCH(int, presses);
    QFETCH(QString, written);

    place(model);
    w->devicePage->showDeviceConfigDock();
    QApplication::processEvents();
    QDockWidget *dock = w->findChild<QDockWidget *>(QStringLiteral("dockWidgetDeviceConfigPage"));
    QVERIFY(dock);
    auto *combo = dock->findChild<QComboBox *>(name);
    QVERIFY(combo);
    for (QWidget *p = combo; p; p = p->parentWidget())
        if (auto *box = qobject_cast<QGroupBox *>(p))
            if (box->isCheckable() && !box->isChecked()) {
                ModalAnswerer caution(QStringLiteral("OK"));
                box->setChecked(true);
            }
    QApplication::processEvents();
    QVERIFY(combo->isEnabled());
    const int before = combo->currentIndex();
    combo->setFocus(Qt::TabFocusReason);
    QVERIFY(sim.clearLog());

    QTest::keyClick(combo, Qt::Key(key));
    QApplication::processEvents();
    // The list is open on the item shown; nothing is chosen yet.
    QTRY_VERIFY(combo->view()->isVisible());
    for (int i = 1; i < presses; ++i)
        QTest::keyClick(combo->view(), Qt::Key(key));
    QApplication::processEvents();
    QCOMPARE(combo->currentIndex(), before);
    QCOMPARE(shelltree::writesIn(sim.transactions()), QStringList());

    // Return chooses the item the keys came to: one write of it.
    const int settled = combo->view()->currentIndex().row();
    QVERIFY(settled != before);
    {
        ModalAnswerer boxes;
        QTest::keyClick(combo->view(), Qt::Key_Return);
        QApplication::processEvents();
    }
    QTRY_VERIFY(!combo->view()->isVisible());
    QCOMPARE(combo->currentIndex(), settled);
    const QStringList writes = shelltree::writesIn(sim.transactions());
    QCOMPARE(writes.size(), 1);
    QVERIFY2(writes.first().contains(QStringLiteral(": ") + written.toUpper()),
             qPrintable(writes.join(QLatin1Char(' '))));
}

QComboBox *TestDeviceMenuGestures::focusedCombo(const QString &model, const QString &name)
{
    place(model);
    w->devicePage->showDeviceConfigDock();
    QApplication::processEvents();
    QDockWidget *dock = w->findChild<QDockWidget *>(QStringLiteral("dockWidgetDeviceConfigPage"));
    auto *combo = dock ? dock->findChild<QComboBox *>(name) : nullptr;
    if (!combo)
        return nullptr;
    for (QWidget *p = combo; p && p->parentWidget(); p = p->parentWidget()) {
        if (auto *box = qobject_cast<QGroupBox *>(p))
            if (box->isCheckable() && !box->isChecked()) {
                ModalAnswerer caution(QStringLiteral("OK"));
                box->setChecked(true);
            }
        if (auto *tabs = qobject_cast<QTabWidget *>(p->parentWidget()->parentWidget()))
            if (tabs->indexOf(p) >= 0)
                tabs->setCurrentWidget(p);
    }
    QScrollArea *area = nullptr;
    for (QWidget *p = combo->parentWidget(); p && !area; p = p->parentWidget())
        area = qobject_cast<QScrollArea *>(p);
    if (area)
        area->ensureWidgetVisible(combo);
    QApplication::processEvents();
    if (!combo->isVisible() || !combo->isEnabled())
        return nullptr;
    combo->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    return combo->hasFocus() ? combo : nullptr;
}

// Combos that write the chip, in both generations.
static void addWritingCombos()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("name");
    QTest::newRow("QP7140 retries") << "QP7140" << "comboBox_numRetries";
    QTest::newRow("QP7310 current limit") << "QP7310" << "comboBox_currentLimitThreshold_deviceConfig";
    QTest::newRow("QP7410 EIN/EOUT scaling") << "QP7410" << "comboBox_scalingEIN_EOUT";
    QTest::newRow("QP7410 current-limit range") << "QP7410" << "comboBox_currentLimitRange_RegD9hDeviceSetup";
}

// A combo box never takes the wheel, not even with the focus: each notch would choose the next
// item and write it. The notches go on to the dock.
void TestDeviceMenuGestures::comboWithFocusUnderTheWheelWritesNothing_data()
{
    addWritingCombos();
}

void TestDeviceMenuGestures::comboWithFocusUnderTheWheelWritesNothing()
{
    QFETCH(QString, model);
    QFETCH(QString, name);

    QComboBox *combo = focusedCombo(model, name);
    QVERIFY2(combo, "the combo cannot be given the focus");
    const int before = combo->currentIndex();
    const QPoint at = combo->mapTo(w, combo->rect().center());
    QCOMPARE(w->childAt(at), combo);
    QVERIFY(sim.clearLog());

    WindowMouse mouse(w);
    // Both ways: one of them has items to pass over, whatever item is shown.
    mouse.wheel(at, -3);
    QApplication::processEvents();
    mouse.pause(5000);
    mouse.wheel(combo->mapTo(w, combo->rect().center()), 3);
    QApplication::processEvents();
    QCOMPARE(combo->currentIndex(), before);
    QCOMPARE(shelltree::writesIn(sim.transactions()), QStringList());
}

// A letter on a closed combo box would choose the next item that begins with it, and write it:
// it opens the list on that item instead, and nothing is chosen until the user settles.
void TestDeviceMenuGestures::letterOnClosedComboWritesNothing_data()
{
    addWritingCombos();
}

void TestDeviceMenuGestures::letterOnClosedComboWritesNothing()
{
    QFETCH(QString, model);
    QFETCH(QString, name);

    QComboBox *combo = focusedCombo(model, name);
    QVERIFY2(combo, "the combo cannot be given the focus");
    const int before = combo->currentIndex();
    // The first character of an item other than the one shown; a letter where there is one.
    QChar key;
    for (int i = 0; i < combo->count(); ++i) {
        const QString text = combo->itemText(i).trimmed();
        if (i == before || text.isEmpty() || text.at(0).toLower() == combo->currentText().trimmed().at(0).toLower())
            continue;
        if (key.isNull() || (!key.isLetter() && text.at(0).isLetter()))
            key = text.at(0);
    }
    QVERIFY2(!key.isNull(), "no item begins with another character");
    QVERIFY(sim.clearLog());

    QTest::keyClick(combo, key.toLatin1());
    QApplication::processEvents();
    QCOMPARE(combo->currentIndex(), before);
    QTRY_VERIFY(combo->view()->isVisible());
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    QApplication::processEvents();
    QTRY_VERIFY(!combo->view()->isVisible());
    QCOMPARE(combo->currentIndex(), before);
    QCOMPARE(shelltree::writesIn(sim.transactions()), QStringList());
}

// The user clicked a box of the dock (it has the focus), then scrolls the dock from a spot
// beside the controls with the pointer held still: the scrolling brings the box under the
// pointer, and the notches still turning must go on scrolling the dock to its end, not step the
// box and write its register with each.
void TestDeviceMenuGestures::wheelGestureOnTheDockScrollsPastAFocusedBox_data()
{
    QTest::addColumn<QString>("model");
    QTest::newRow("QP7140") << "QP7140";
    QTest::newRow("QP7410") << "QP7410";
}

void TestDeviceMenuGestures::wheelGestureOnTheDockScrollsPastAFocusedBox()
{
    QFETCH(QString, model);

    w->resize(1200, 600);
    place(model);
    w->devicePage->showDeviceConfigDock();
    QApplication::processEvents();
    QDockWidget *dock = w->findChild<QDockWidget *>(QStringLiteral("dockWidgetDeviceConfigPage"));
    QVERIFY(dock);
    // The scroll area the limit boxes lie in.
    QScrollArea *area = nullptr;
    for (QDoubleSpinBox *b : dock->findChildren<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox")))
        if (b->isVisible())
            for (QWidget *p = b->parentWidget(); p && !area; p = p->parentWidget())
                area = qobject_cast<QScrollArea *>(p);
    QVERIFY(area);
    QScrollBar *bar = area->verticalScrollBar();
    QVERIFY2(bar->maximum() > 0, "the dock does not scroll");
    QWidget *viewport = area->viewport();
    const auto controlAt = [&](QPoint inViewport) -> QWidget * {
        for (QWidget *c = w->childAt(viewport->mapTo(w, inViewport)); c && c != viewport; c = c->parentWidget())
            if (qobject_cast<QAbstractSpinBox *>(c) || qobject_cast<QAbstractSlider *>(c) || qobject_cast<QComboBox *>(c))
                return c;
        return nullptr;
    };

    // How far one notch scrolls the dock, from a spot of its own and in a gesture of its own.
    WindowMouse mouse(w);
    bar->setValue(0);
    QApplication::processEvents();
    QPoint spot;
    for (int y = 4; y < viewport->height() && spot.isNull(); y += 4)
        if (!controlAt(QPoint(4, y)) && w->childAt(viewport->mapTo(w, QPoint(4, y))))
            spot = QPoint(4, y);
    QVERIFY2(!spot.isNull(), "no spot of the dock beside its controls");
    mouse.wheel(viewport->mapTo(w, spot), -1);
    QApplication::processEvents();
    const int notch = bar->value();
    QVERIFY(notch > 0);
    bar->setValue(0);
    QApplication::processEvents();

    // A number box that some notch brings under a spot where the pointer rests beside it at first.
    QDoubleSpinBox *box = nullptr;
    QPoint pointer;
    for (QDoubleSpinBox *candidate : dock->findChildren<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox"))) {
        if (!candidate->isVisible() || !candidate->isEnabled() || candidate->isReadOnly())
            continue;
        const QPoint centre = candidate->mapTo(viewport, candidate->rect().center());
        for (int k = 1; k * notch <= bar->maximum() && !box; ++k) {
            const QPoint p(centre.x(), centre.y() - k * notch);
            if (p.y() < 4 || p.y() >= viewport->height() - 4 || controlAt(p) == candidate)
                continue;
            box = candidate;
            pointer = p;
        }
        if (box)
            break;
    }
    QVERIFY2(box, "no number box comes under a resting pointer");
    box->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    QVERIFY(box->hasFocus());
    const double held = box->value();
    QVERIFY(sim.clearLog());

    mouse.pause(5000);
    const QPoint at = viewport->mapTo(w, pointer);
    mouse.move(at);
    bool cameUnder = false;
    const int notches = bar->maximum() / notch + 3;
    for (int i = 0; i < notches; ++i) {
        if (i > 0 && box->isAncestorOf(w->childAt(at)))
            cameUnder = true;
        mouse.wheel(at, -1);
        QApplication::processEvents();
    }
    QVERIFY2(cameUnder, "the box never came under the pointer");
    QCOMPARE(bar->value(), bar->maximum());
    QCOMPARE(box->value(), held);
    QCOMPARE(shelltree::writesIn(sim.transactions()), QStringList());
}

QTEST_MAIN(TestDeviceMenuGestures)
#include "tst_device_menu_gestures.moc"
