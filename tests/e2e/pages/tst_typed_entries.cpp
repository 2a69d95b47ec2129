// What the user types into the number boxes of every chip page kind, placed in the real main window
// from the simulator's default board (virtual port 0): an entry that is not a number in the box's
// notation and range, typed whole, or that the user left without confirming it, reaches nothing,
// changes no control and gets one line in the event log, and every number box names itself and its
// unit in that line.
#include "BaseDeviceStackedWidget.h"
#include "Dialog_coefficient.h"
#include "MainWindow.h"
#include "ModalAnswerer.h"
#include "NumberBoxGestures.h"
#include "ShellTreeSupport.h"
#include "WindowMouse.h"
#include "WindowWritesBench.h"
#include "chipPages.h"
#include "hvn_1st_gen_common.h"
#include "hvn_2nd_gen_common.h"
#include "sim_launcher.h"

#include <PMBusLib.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtTest>

#include <cmath>
#include <map>
#include <vector>

using namespace writetest;

namespace {

// What a refusal's line says of a number beyond the box's range.
const char *const outsideWord = "is outside the range";

} // namespace

class TestTypedEntries : public QObject, private WindowWritesBench
{
    Q_OBJECT

private slots:
    void initTestCase() { startBench(); }
    void cleanupTestCase() { stopBench(); }
    void cleanup() { endRow(); }

    void typedEntryTakenOnlyWhole_data();
    void typedEntryTakenOnlyWhole();
    void everyNumberBoxNamesItself_data();
    void everyNumberBoxNamesItself();

private:
    // A click on the device tree's empty area, below its rows, as the window system hands it on.
    void clickTreeSpot();
};

void TestTypedEntries::clickTreeSpot()
{
    QTreeWidget *tree = w->treeWidget;
    QVERIFY(tree->isVisible());
    QWidget *viewport = tree->viewport();
    const QPoint spot(viewport->width() / 2, viewport->height() - 4);
    QVERIFY2(!tree->itemAt(spot), "the tree has no empty area");
    QCOMPARE(w->childAt(viewport->mapTo(w, spot)), viewport);
    WindowMouse mouse(w);
    mouse.click(viewport->mapTo(w, spot));
    QCoreApplication::processEvents();
    QVERIFY(tree->hasFocus());
}

void TestTypedEntries::typedEntryTakenOnlyWhole_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("where");
    QTest::addColumn<QString>("control");  // a limit box (its number or code field), or a number box
    QTest::addColumn<QString>("field");    // "value", "code", or empty for a number box
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("way");      // how the entry ends: "return", "tab", "click" (on another
                                           // control), "wheel" (a notch over the box), "arrow button",
                                           // "step up" (the box's context menu), "other window",
                                           // "message box", "popup", "dock closed", or a click on what
                                           // takes no input: "tab <its text>" (a tab of the box's tab
                                           // widget), "title <group box>", "spot <label>", "read-out
                                           // <name>" (a read-only box of the limit box); or a click on
                                           // a control of another dock or page: "dock tab <title>" (a
                                           // tab of the window's dock area, which puts the box's dock
                                           // behind, then a click on the device tree), "tree" (the
                                           // device tree's empty area)
    QTest::addColumn<QString>("word");     // what the event log's line says of it
    const auto row = [](const char *name, const char *model, Root where, const char *control, const char *field,
                        const char *keys, const char *way, const char *word) {
        QTest::newRow(name) << QString(model) << int(where) << QString(control) << QString(field) << QString(keys)
                            << QString(way) << QString(word);
    };
    const char *outside = outsideWord;
    const char *notANumber = "is not a number this box takes";
    const char *unconfirmed = "was left unconfirmed";
    // Beyond the range.
    row("QP7420 dock limit", "QP7420", Dock, "groupBox_inputOverVoltageFault", "value", "90", "return", outside);
    row("QP7420 dock limit code", "QP7420", Dock, "groupBox_inputOverVoltageFault", "code", "1000", "return", outside);
    row("QP7420 design tool twin", "QP7420", Page, "doubleSpinBox_ovloThreshold", "", "90", "return", outside);
    row("QP7420 SOA limit", "QP7420", Page, "doubleSpinBox_maxFetPowerLimit", "", "250", "return", outside);
    row("QP7410 sense resistor", "QP7410", Page, "doubleSpinBox_actualRs", "", "9999", "return", outside);
    row("QP7410 dock sense resistor", "QP7410", Dock, "doubleSpinBox_actualRs_IoutCalGain", "", "9999", "return",
        outside);
    row("QP7140 dock limit", "QP7140", Dock, "groupBox_inputUnderVoltageWarning", "value", "99", "return", outside);
    row("QP7140 dock limit code", "QP7140", Dock, "groupBox_inputUnderVoltageWarning", "code", "FFFFF", "return",
        outside);
    row("QP7140 dock sense resistor", "QP7140", Dock, "doubleSpinBox_actualRs_2", "", "999", "return", outside);
    row("QP7310 dock limit", "QP7310", Dock, "groupBox_inputOverVoltageWarning", "value", "30", "return", outside);
    row("QP7320 dock limit", "QP7320", Dock, "groupBox_inputOverCurrentWarning", "value", "20", "return", outside);
    // Keys the box would drop as they are typed, leaving another number in its range.
    row("QP7140 limit, exponent", "QP7140", Dock, "groupBox_inputUnderVoltageWarning", "value", "1e3", "return",
        notANumber);
    row("QP7140 limit, minus", "QP7140", Dock, "groupBox_inputUnderVoltageWarning", "value", "-5", "return", outside);
    row("QP7140 limit, minus and comma", "QP7140", Dock, "groupBox_inputUnderVoltageWarning", "value", "-12,5", "tab",
        outside);
    row("QP7140 limit, second point", "QP7140", Dock, "groupBox_inputUnderVoltageWarning", "value", "1.5.5", "click",
        notANumber);
    row("QP7140 limit code, minus", "QP7140", Dock, "groupBox_inputUnderVoltageWarning", "code", "-1", "return",
        notANumber);
    row("QP7140 limit code, not a hex digit", "QP7140", Dock, "groupBox_inputUnderVoltageWarning", "code", "G0",
        "tab", notANumber);
    row("QP7140 signed limit, double minus", "QP7140", Dock, "groupBox_overTemperatureWarning", "value", "--5",
        "return", notANumber);
    row("QP7140 design sense resistor, exponent", "QP7140", Page, "doubleSpinBox_actualRs", "", "1e1", "return",
        notANumber);
    row("QP7140 SOA limit, letter", "QP7140", Page, "doubleSpinBox_maxFetPowerLimit", "", "5x", "return", notANumber);
    row("QP7310 limit, letter", "QP7310", Dock, "groupBox_inputOverVoltageWarning", "value", "1a", "return",
        notANumber);
    row("QP7410 limit, exponent", "QP7410", Dock, "groupBox_inputOverVoltageFault", "value", "1e1", "return",
        notANumber);
    row("QP7410 signed limit, minus after", "QP7410", Dock, "groupBox_overTemperatureFault", "value", "5-", "click",
        notANumber);
    row("QP7410 sense resistor, minus", "QP7410", Page, "doubleSpinBox_actualRs", "", "-0.5", "return", outside);
    row("QP7410 current offset, double minus", "QP7410", Dock, "doubleSpinBox_IOUT_CAL_OFFSET", "", "--5", "return",
        notANumber);
    row("QP7410 limit code, prefix", "QP7410", Dock, "groupBox_inputOverVoltageFault", "code", "0x1F", "return",
        notANumber);
    row("QP7420 design tool twin, exponent", "QP7420", Page, "doubleSpinBox_ovloThreshold", "", "1e1", "return",
        notANumber);
    row("QP7420 SOA limit, exponent", "QP7420", Page, "doubleSpinBox_maxFetPowerLimit", "", "2e2", "return",
        notANumber);
    // A number in range, half typed, that the user never confirmed.
    row("QP7410 limit, another window", "QP7410", Dock, "groupBox_inputOverVoltageFault", "value", "8",
        "other window", unconfirmed);
    row("QP7410 limit, message box", "QP7410", Dock, "groupBox_inputOverVoltageFault", "value", "8", "message box",
        unconfirmed);
    row("QP7410 limit, dock closed", "QP7410", Dock, "groupBox_inputOverVoltageFault", "value", "8", "dock closed",
        unconfirmed);
    row("QP7410 signed limit, popup", "QP7410", Dock, "groupBox_overTemperatureWarning", "value", "8", "popup",
        unconfirmed);
    row("QP7140 limit code, dock closed", "QP7140", Dock, "groupBox_inputUnderVoltageWarning", "code", "8",
        "dock closed", unconfirmed);
    row("QP7140 signed limit, another window", "QP7140", Dock, "groupBox_overTemperatureWarning", "value", "8",
        "other window", unconfirmed);
    row("QP7420 design tool twin, another window", "QP7420", Page, "doubleSpinBox_ovloThreshold", "", "8",
        "other window", unconfirmed);
    // A refused entry stays refused whatever takes it: the wheel, the arrow button or the context
    // menu's step steps from nothing, and the partner an order rule would move stays.
    row("QP7140 limit, exponent, wheel", "QP7140", Dock, "groupBox_inputUnderVoltageWarning", "value", "1e3", "wheel",
        notANumber);
    row("QP7140 limit with an order rule, wheel", "QP7140", Dock, "groupBox_inputUnderVoltageWarning", "value", "99",
        "wheel", outside);
    row("QP7140 limit, exponent, arrow button", "QP7140", Dock, "groupBox_inputUnderVoltageWarning", "value", "1e3",
        "arrow button", notANumber);
    row("QP7140 limit with an order rule, arrow button", "QP7140", Dock, "groupBox_inputUnderVoltageWarning", "value",
        "99", "arrow button", outside);
    row("QP7140 limit, exponent, context menu step", "QP7140", Dock, "groupBox_inputUnderVoltageWarning", "value",
        "1e3", "step up", notANumber);
    row("QP7310 limit, letter, wheel", "QP7310", Dock, "groupBox_inputOverVoltageWarning", "value", "1a", "wheel",
        notANumber);
    row("QP7410 limit, exponent, wheel", "QP7410", Dock, "groupBox_inputUnderVoltageWarning", "value", "1e3", "wheel",
        notANumber);
    row("QP7410 limit with an order rule, wheel", "QP7410", Dock, "groupBox_inputUnderVoltageWarning", "value", "99",
        "wheel", outside);
    row("QP7420 limit, exponent, arrow button", "QP7420", Dock, "groupBox_inputOverVoltageFault", "value", "1e3",
        "arrow button", notANumber);
    row("QP7420 limit with an order rule, arrow button", "QP7420", Dock, "groupBox_inputOverVoltageFault", "value",
        "90", "arrow button", outside);
    row("QP7420 limit with an order rule, context menu step", "QP7420", Dock, "groupBox_inputOverVoltageFault",
        "value", "90", "step up", outside);
    row("QP7420 design tool twin, exponent, wheel", "QP7420", Page, "doubleSpinBox_ovloThreshold", "", "1e1", "wheel",
        notANumber);
    // The line quotes what was typed: a comma in a box that takes no fraction stays a comma.
    row("QP7140 limit code, comma", "QP7140", Dock, "groupBox_inputUnderVoltageWarning", "code", "9,5", "return",
        notANumber);
    row("QP7410 limit code, comma, wheel", "QP7410", Dock, "groupBox_inputOverVoltageFault", "code", "9,5", "wheel",
        notANumber);
    row("QP7410 design sense resistor, second comma", "QP7410", Page, "doubleSpinBox_actualRs", "", "1,5,5", "return",
        notANumber);
    // A half-typed number left by a click on what takes no input: a tab, a group's title, an
    // empty spot of the dock or the design tool. The focus goes to the scroll area around.
    row("QP7420 limit, another tab", "QP7420", Dock, "groupBox_inputOverVoltageFault", "value", "8",
        "tab Warn Thresholds", unconfirmed);
    row("QP7140 limit, another tab", "QP7140", Dock, "groupBox_inputUnderVoltageWarning", "value", "1",
        "tab Fault Behavior", unconfirmed);
    row("QP7140 limit with an order rule, another tab", "QP7140", Dock, "groupBox_inputOverVoltageWarning", "value",
        "1", "tab Fault Behavior", unconfirmed);
    row("QP7140 limit, a group's title", "QP7140", Dock, "groupBox_inputUnderVoltageWarning", "value", "1",
        "title groupBox_inputOverVoltageWarning", unconfirmed);
    row("QP7410 limit, a group's title", "QP7410", Dock, "groupBox_inputOverVoltageFault", "value", "8",
        "title groupBox_inputUnderVoltageFault", unconfirmed);
    row("QP7410 current offset, an empty spot of the dock", "QP7410", Dock, "doubleSpinBox_IOUT_CAL_OFFSET", "", "1",
        "spot label_IOUT_CAL_OFFSET", unconfirmed);
    row("QP7420 design tool twin, an empty spot of the design tool", "QP7420", Page, "doubleSpinBox_ovloThreshold", "",
        "8", "spot label_ovloThreshold", unconfirmed);
    row("QP7140 design sense resistor, an empty spot of the design tool", "QP7140", Page, "doubleSpinBox_actualRs", "",
        "1", "spot label_actualRs", unconfirmed);
    // A limit box's minimum and maximum are read-outs: a click on one takes no entry.
    row("QP7410 limit, its minimum read-out", "QP7410", Dock, "groupBox_inputVinOn", "value", "1", "read-out labelMin",
        unconfirmed);
    row("QP7140 limit, its maximum read-out", "QP7140", Dock, "groupBox_inputUnderVoltageWarning", "value", "1",
        "read-out labelMax", unconfirmed);
    // A control of another dock or of the page takes no entry: the dock the box is in goes behind
    // the Device Menu (told then), and the click on the tree that follows writes nothing; a click
    // on the tree beside the page the box is on writes nothing either.
    row("QP7140 limit, another dock", "QP7140", Dock, "groupBox_inputUnderVoltageWarning", "value", "1",
        "dock tab Device Menu", unconfirmed);
    row("QP7410 limit, another dock", "QP7410", Dock, "groupBox_inputVinOn", "value", "1", "dock tab Device Menu",
        unconfirmed);
    row("QP7410 dock sense resistor, another dock", "QP7410", Dock, "doubleSpinBox_actualRs_IoutCalGain", "", "1",
        "dock tab Device Menu", unconfirmed);
    row("QP7140 design sense resistor, the tree", "QP7140", Page, "doubleSpinBox_actualRs", "", "1", "tree",
        unconfirmed);
    row("QP7410 design VIN ON threshold, the tree", "QP7410", Page, "doubleSpinBox_VinOnThreshold", "", "1", "tree",
        unconfirmed);
}

// An entry that is not a number in the box's notation and range, typed whole, or that the user
// left without confirming it: nothing reaches the chip, the box and every other control show
// what they showed (what the chip holds), and the event log gets one line that quotes it.
void TestTypedEntries::typedEntryTakenOnlyWhole()
{
    QFETCH(QString, model);
    QFETCH(int, where);
    QFETCH(QString, control);
    QFETCH(QString, field);
    QFETCH(QString, keys);
    QFETCH(QString, way);
    QFETCH(QString, word);
    QVERIFY(place(model));
    // The Device Menu shown in the dock area, tabbed with the page's dock; the box's dock in front
    // of it, or the Device Menu in front beside the page.
    w->dockWidget->show();
    if (where == Dock)
        w->devicePage->showDeviceConfigDock();
    else
        w->dockWidget->raise();
    QCoreApplication::processEvents();
    QWidget *found = root(Root(where))->findChild<QWidget *>(control);
    QVERIFY2(found, qPrintable(control));
    QAbstractSpinBox *box = qobject_cast<QAbstractSpinBox *>(found);
    if (field == QLatin1String("value"))
        box = found->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox"));
    else if (field == QLatin1String("code"))
        box = found->findChild<QSpinBox *>(QStringLiteral("hexSpinBox"));
    QVERIFY(box && box->isEnabled());
    // The user brings the box into view: its page of the stack, its tab.
    // A tab widget's pages lie in a stack of its own, which follows its tabs.
    for (QWidget *p = box; p && p->parentWidget(); p = p->parentWidget()) {
        auto *tabs = qobject_cast<QTabWidget *>(p->parentWidget()->parentWidget());
        if (tabs && tabs->indexOf(p) >= 0)
            tabs->setCurrentWidget(p);
        else if (auto *stack = qobject_cast<QStackedWidget *>(p->parentWidget()))
            stack->setCurrentWidget(p);
    }
    QCoreApplication::processEvents();
    QVERIFY2(box->isVisible(), qPrintable(control));
    const QMap<QString, Shown> before = pageState();
    const QStringList chipBefore = chipState();
    w->textBrowser_log->clear();
    QVERIFY(sim.clearLog());
    QApplication::setActiveWindow(w);
    QWidget otherWindow;
    QMenu menu;
    menu.addAction(QStringLiteral("Item"));
    {
        ModalAnswerer boxes;
        box->setFocus(Qt::TabFocusReason);
        QVERIFY(box->hasFocus());
        QLineEdit *edit = box->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(edit);
        edit->selectAll();
        QTest::keyClicks(box, keys);
        // Every key stays as typed; a comma is the decimal point of a box that takes a fraction.
        const auto *real = qobject_cast<QDoubleSpinBox *>(box);
        QCOMPARE(edit->text(),
                 real && real->decimals() > 0 ? QString(keys).replace(QLatin1Char(','), QLatin1Char('.')) : keys);
        if (way == QLatin1String("return")) {
            QTest::keyClick(box, Qt::Key_Return);
        } else if (way == QLatin1String("tab")) {
            QTest::keyClick(box, Qt::Key_Tab);
        } else if (way == QLatin1String("click")) {
            // Another control of the same dock or page, one that takes the focus from a click
            // and input from the user (not a read-out).
            QWidget *other = nullptr;
            for (auto *candidate : root(Root(where))->findChildren<QAbstractSpinBox *>())
                if (candidate != box && candidate->isVisible() && candidate->isEnabled() && !candidate->isReadOnly()
                    && candidate->window() == box->window()) {
                    other = candidate;
                    break;
                }
            QVERIFY(other);
            QTest::mouseClick(other, Qt::LeftButton, Qt::NoModifier, QPoint(2, other->height() / 2));
            QVERIFY(!box->hasFocus());
        } else if (way == QLatin1String("other window")) {
            otherWindow.show();
            QApplication::setActiveWindow(&otherWindow);
        } else if (way == QLatin1String("message box")) {
            QMessageBox::warning(w, QStringLiteral("Warning"), QStringLiteral("A warning"));
        } else if (way == QLatin1String("popup")) {
            menu.popup(w->mapToGlobal(QPoint(10, 10)));
            QCoreApplication::processEvents();
            menu.close();
        } else if (way == QLatin1String("dock closed")) {
            auto *dock = qobject_cast<QDockWidget *>(root(Dock));
            QVERIFY(dock);
            dock->close();
        } else if (way == QLatin1String("wheel")) {
            numberBoxGestures::turnWheelOver(box);
        } else if (way == QLatin1String("arrow button")) {
            numberBoxGestures::clickUpArrow(box);
        } else if (way == QLatin1String("step up")) {
            numberBoxGestures::stepUpFromOwnMenu(box);
        } else if (way.startsWith(QLatin1String("tab "))) {
            QTabWidget *tabs = nullptr;
            for (QWidget *p = box->parentWidget(); p && !tabs; p = p->parentWidget())
                tabs = qobject_cast<QTabWidget *>(p);
            QVERIFY(tabs);
            int index = -1;
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->tabText(i) == way.mid(4))
                    index = i;
            QVERIFY2(index >= 0 && index != tabs->currentIndex(), qPrintable(way));
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, tabs->tabBar()->tabRect(index).center());
            QCOMPARE(tabs->currentIndex(), index);
            QVERIFY(!box->hasFocus());
        } else if (way.startsWith(QLatin1String("title "))) {
            auto *group = root(Root(where))->findChild<QGroupBox *>(way.mid(6));
            QVERIFY2(group && group->isVisible(), qPrintable(way));
            numberBoxGestures::clickTitleOf(group);
            QVERIFY(!box->hasFocus());
        } else if (way.startsWith(QLatin1String("read-out "))) {
            auto *readOut = found->findChild<QAbstractSpinBox *>(way.mid(9));
            QVERIFY2(readOut && readOut->isVisible() && readOut->isReadOnly(), qPrintable(way));
            QTest::mouseClick(readOut, Qt::LeftButton, Qt::NoModifier, readOut->rect().center());
            QCOMPARE(QApplication::focusWidget(), readOut);
        } else if (way.startsWith(QLatin1String("dock tab "))) {
            QTabBar *bar = nullptr;
            int index = -1;
            for (QTabBar *candidate : w->findChildren<QTabBar *>(QString(), Qt::FindDirectChildrenOnly))
                for (int i = 0; i < candidate->count() && candidate->isVisible(); ++i)
                    if (candidate->tabText(i) == way.mid(9) && i != candidate->currentIndex()) {
                        bar = candidate;
                        index = i;
                    }
            QVERIFY2(bar, qPrintable(way));
            {
                WindowMouse mouse(w);
                mouse.click(bar->mapTo(w, bar->tabRect(index).center()));
            }
            QCoreApplication::processEvents();
            QCOMPARE(bar->currentIndex(), index);
            QVERIFY(w->treeWidget->isVisible());
            // Told as the dock goes behind, and no key reaches the box out of sight.
            QCOMPARE(eventLog().split('\n').filter(QStringLiteral("nothing is written")).size(), 1);
            QVERIFY(!box->hasFocus());
            clickTreeSpot();
        } else if (way == QLatin1String("tree")) {
            clickTreeSpot();
        } else if (way.startsWith(QLatin1String("spot "))) {
            auto *label = root(Root(where))->findChild<QLabel *>(way.mid(5));
            QVERIFY2(label && label->isVisible(), qPrintable(way));
            QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(label->width() / 2, label->height() / 2));
            QVERIFY(!box->hasFocus());
        } else {
            QFAIL(qPrintable(way));
        }
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    QApplication::setActiveWindow(w);
    // The dock back in front, and the button that shows it checked again.
    if (way == QLatin1String("dock closed") || way.startsWith(QLatin1String("dock tab ")))
        w->devicePage->showDeviceConfigDock();
    QCoreApplication::processEvents();
    QCOMPARE(shelltree::writesIn(sim.transactions()), QStringList());
    QCOMPARE(chipState(), chipBefore);
    const QStringList changed = differences(before, pageState());
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join('\n')));
    const QStringList lines = eventLog().split('\n').filter(QStringLiteral("nothing is written"));
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(word), qPrintable(lines.first()));
    // A text is quoted as typed; a number beyond the range is given in the box's notation.
    if (word == QLatin1String(outsideWord))
        QVERIFY2(lines.first().contains(QString(keys).replace(QLatin1Char(','), QLatin1Char('.')), Qt::CaseInsensitive),
                 qPrintable(lines.first()));
    else
        QVERIFY2(lines.first().contains(QLatin1Char('"') + keys + QLatin1Char('"')), qPrintable(lines.first()));
    QVERIFY2(!eventLog().contains(QStringLiteral(" is set to")), qPrintable(eventLog()));
}

void TestTypedEntries::everyNumberBoxNamesItself_data()
{
    QTest::addColumn<QString>("model");
    for (const char *model : {"QP7140", "QP7140I", "QP7240", "QP7250", "QP7310", "QP7320", "QP7410", "QP7420"})
        QTest::newRow(model) << QString(model);
}

// Every number box a user can type into, on the page and its dock, refuses a text that is no
// number with one line that names the box itself: the caption on its row of the form (or its
// limit box's title), never the group around it nor its object name, so that no two boxes of
// the page, or of the dock, go by the same name. Nothing is written.
void TestTypedEntries::everyNumberBoxNamesItself()
{
    // Boxes that share a group with others, or stand in a column of a form, as the line names
    // them and the unit it gives.
    static const std::map<std::pair<QString, QString>, std::pair<QString, QString>> known = {
        {{"QP7410", "doubleSpinBox_actualRs_IoutCalGain"},
         {"Current Sense Resistor (Rshunt)", QStringLiteral("m\u03A9")}},
        {{"QP7410", "doubleSpinBox_IOUT_CAL_OFFSET"}, {"IOUT_CAL_OFFSET", "A"}},
        {{"QP7140", "doubleSpinBox_actualRs_2"}, {"Current Sense Resistor (Rs)", QStringLiteral("m\u03A9")}},
        {{"QP7310", "doubleSpinBox_actualRs_2"}, {"Current Sense Resistor (Rs)", QStringLiteral("m\u03A9")}},
        {{"QP7140", "doubleSpinBox_faultTimeoutPeriod"}, {"Fault Timeout Period", "ms"}},
        {{"QP7420", "doubleSpinBox_ovloThreshold"}, {"Vin OVLO Threshold", "V"}},
    };
    QFETCH(QString, model);
    QVERIFY(place(model));
    w->devicePage->showDeviceConfigDock();
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(w);
    QVERIFY(sim.clearLog());
    int boxes = 0;
    for (Root where : {Page, Dock}) {
        QMap<QString, QString> named;  // the name a line gives, and the box it named
        for (QAbstractSpinBox *box : root(where)->findChildren<QAbstractSpinBox *>()) {
            if ((!qobject_cast<QSpinBox *>(box) && !qobject_cast<QDoubleSpinBox *>(box)) || box->isReadOnly())
                continue;
            // The user brings the box into view: its page of the stack, its tab.
            for (QWidget *p = box; p && p->parentWidget(); p = p->parentWidget()) {
                auto *tabs = qobject_cast<QTabWidget *>(p->parentWidget()->parentWidget());
                if (tabs && tabs->indexOf(p) >= 0)
                    tabs->setCurrentWidget(p);
                else if (auto *stack = qobject_cast<QStackedWidget *>(p->parentWidget()))
                    stack->setCurrentWidget(p);
            }
            QCoreApplication::processEvents();
            // A box of a feature the chip lacks is not shown.
            if (!box->isVisible() || !box->isEnabled())
                continue;
            const QString which = box->parentWidget()->objectName() + QLatin1Char('/') + box->objectName();
            w->textBrowser_log->clear();
            {
                ModalAnswerer answerer;
                box->setFocus(Qt::TabFocusReason);
                box->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly)->selectAll();
                QTest::keyClicks(box, QStringLiteral("x"));
                QTest::keyClick(box, Qt::Key_Return);
                QCoreApplication::processEvents();
            }
            const QStringList lines = eventLog().split('\n', Qt::SkipEmptyParts);
            QVERIFY2(lines.size() == 1, qPrintable(which + QStringLiteral(": ") + eventLog()));
            const QString &line = lines.first();
            QVERIFY2(line.startsWith(QStringLiteral("! ")) && line.contains(QStringLiteral(": \"x\" is not a number")),
                     qPrintable(which + QStringLiteral(": ") + line));
            const QString name = line.mid(2, line.indexOf(QStringLiteral(": \"x\"")) - 2);
            QVERIFY2(!name.contains(box->objectName()), qPrintable(which + QStringLiteral(": ") + line));
            QVERIFY2(!named.contains(name), qPrintable(QStringLiteral("%1 and %2 are both \"%3\"")
                                                           .arg(named.value(name), which, name)));
            const auto expected = known.find({model, box->objectName()});
            if (expected != known.end()) {
                QCOMPARE(name, expected->second.first);
                QVERIFY2(line.endsWith(QLatin1Char(' ') + expected->second.second + QStringLiteral(" again.")),
                         qPrintable(line));
            }
            named.insert(name, which);
            ++boxes;
        }
    }
    QVERIFY(boxes > 20);
    QCOMPARE(shelltree::writesIn(sim.transactions()), QStringList());
}

QTEST_MAIN(TestTypedEntries)
#include "tst_typed_entries.moc"
