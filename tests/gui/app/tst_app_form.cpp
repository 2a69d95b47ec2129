// The main window's form as set up, before the window's own wiring: actions, menus,
// tool bar, docks and the device tree's header.
#include "pmbusTrafficLog.h"
#include "telemetryDataLog.h"
#include "MainWindow.h" // brings the generated form class
#include "PictureCompare.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QtTest>

namespace {

// Flattens a menu's or tool bar's actions into their texts, with a separator as "|", so that one
// list comparison checks labels, order and grouping together. Rescan Bus, a separator and Home
// give {"Rescan Bus", "|", "Home"}. Hidden actions are listed too, since nothing here looks at
// visibility.
QStringList entries(const QList<QAction *> &actions)
{
    QStringList out;
    for (const QAction *a : actions)
        out << (a->isSeparator() ? QStringLiteral("|") : a->text());
    return out;
}

} // namespace

// Qt Test runs init() and cleanup() around every test function and, for those with a _data()
// partner, around every row. So each row gets a freshly set up form, and no test can rely on what
// another one changed.
class TestAppForm : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // A plain QMainWindow rather than the program's own window class: what the tests read then
        // comes from setupUi() alone. It is never shown, so checks must not depend on anything
        // that happens on showing.
        window = new QMainWindow;
        form.setupUi(window);
    }
    void cleanup()
    {
        // Deleting the window also deletes the widgets and actions it owns, so the pointers in
        // form dangle until the next init() fills them again. Nothing may use form after this
        // point.
        delete window;
        window = nullptr;
    }

    // The trailing underscore keeps the function apart from the member window; a class cannot have
    // a function and a data member of the same name.
    void window_();
    void actions_data();
    void actions();
    void actionCountAndOwner();
    void actionsOutsideMenusAndToolBar();
    void menus();
    void toolBar();
    void docks_data();
    void docks();
    void einLogHeading();
    void treeHeader();
    void centralSplitter();
    void pictures_data();
    void pictures();

private:
    QMainWindow *window = nullptr;
    // Held by value and reused for all tests: setupUi() overwrites its pointers each time. They
    // point at children of window and own nothing.
    Ui_MainWindow_Plenwick form;
};

void TestAppForm::window_()
{
    QCOMPARE(window->objectName(), QString("MainWindow_Plenwick"));
    QCOMPARE(window->windowTitle(), QString("Dorvane Halvenor GUI"));
    QCOMPARE(window->whatsThis(), QString("Over Temperature"));
    QCOMPARE(window->size(), QSize(1235, 955));
    QCOMPARE(window->font().pointSize(), 9);
    QVERIFY(!window->windowIcon().isNull());
    QVERIFY(window->dockOptions().testFlag(QMainWindow::AllowTabbedDocks));
    QVERIFY(window->dockOptions().testFlag(QMainWindow::AllowNestedDocks));
    QVERIFY(window->dockOptions().testFlag(QMainWindow::AnimatedDocks));
    // Searched for with findChild() because QMainWindow::statusBar() creates a status bar when
    // there is none, so asking through it could never show that the form has none. The cast gives
    // both sides of QCOMPARE the same type.
    QCOMPARE(window->findChild<QStatusBar *>(), static_cast<QStatusBar *>(nullptr));
}

// One row per action, looked up by object name in actions(). The rows number 45, the same count
// actionCountAndOwner() expects, so adding or removing an action means changing both places.
void TestAppForm::actions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<int>("checkState"); // -1 not checkable, 0 unchecked, 1 checked
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("visible");

    // Object names and texts disagree on purpose in several rows. An empty tool tip
    // means none is set (the tool kit then shows the text). A hidden action also
    // reads as disabled.
    QTest::newRow("quit") << "action_Quit" << "&Quit" << "" << "" << -1 << true << true;
    QTest::newRow("display") << "action_Display" << "Display" << "" << "" << -1 << true << true;
    QTest::newRow("open") << "actionOpen" << "Open" << "" << "open_document_64.PNG" << -1 << true << true;
    QTest::newRow("save") << "actionSave" << "Save" << "" << "save_green_64.PNG" << -1 << true << true;
    QTest::newRow("save as") << "actionSave_As" << "Save As ..." << "" << "" << -1 << true << true;
    QTest::newRow("pdf") << "actionSave_to_PDF" << "Save to PDF" << "" << "pdf.jpg" << -1 << true << true;
    QTest::newRow("print preview") << "actionPrint_Preview" << "Print Preview" << "" << "" << -1 << true << true;
    QTest::newRow("print") << "actionPrint" << "Print" << "" << "printer.png" << -1 << true << true;
    QTest::newRow("exit") << "actionExit" << "Exit" << "" << "" << -1 << true << true;
    QTest::newRow("device menu") << "actionDevice_Sidebar" << "Device Menu" << "" << "" << 1 << true << true;
    QTest::newRow("getting started") << "actionGetting_Started" << "Getting Started" << "" << "" << -1 << false << false;
    QTest::newRow("contact") << "actionContact_us" << "Contact Us" << "" << "" << -1 << false << false;
    QTest::newRow("software version") << "actionSoftware_Version" << "Software Version" << "" << "" << -1 << true
                                      << true;
    QTest::newRow("rescan") << "actionRescanBus" << "Rescan Bus" << "" << "icon-m-toolbar-refresh1.png" << -1 << true << true;
    QTest::newRow("home") << "actionHome" << "Home" << "" << "home.png" << -1 << true << true;
    QTest::newRow("design") << "actionDesign" << "Design" << "" << "tool.png" << -1 << true << true;
    QTest::newRow("run") << "actionApplyConfig" << "ApplyConfig" << "Run" << "start1.png" << -1 << true << true;
    // Disabled but visible: the two states are separate columns because a visible action may be
    // either, while a hidden one is always disabled.
    QTest::newRow("stop") << "actionStop" << "stop" << "Stop" << "stop1.png" << -1 << false << true;
    QTest::newRow("config dock") << "actionDevice_Config_Sidebar" << "Device Configuration" << "" << "" << 0 << true << true;
    QTest::newRow("telemetry log") << "actionTelemetry_data" << "Telemetry Data Log" << "" << "log.png" << 0 << false << true;
    QTest::newRow("clear warnings") << "actionClear_warning_labels_and_plot" << "Clear warning labels and plot"
                                    << "Clear warning labels and plot" << "eraser.png" << 0 << false << false;
    QTest::newRow("ein log") << "actionEIN_data" << "EIN Data Log" << "" << "" << 0 << false << false;
    QTest::newRow("pin demo") << "actionPinDemoPage" << "Time-Aligned Demo" << "" << "" << -1 << true << true;
    QTest::newRow("traffic log") << "actionPMBusTraffic" << "PMBus Traffic Log" << "" << "" << 0 << true << true;
    QTest::newRow("event log") << "actionHistory" << "Event Log" << "" << "" << 0 << true << true;
    QTest::newRow("autoscale") << "actionAutoScaleOn" << "AutoScale On" << "" << "" << -1 << true << true;
    QTest::newRow("grid") << "actionGridOn" << "Grid On" << "" << "" << 1 << true << true;
    QTest::newRow("warning bars") << "actionWarning_bars_On" << "Warning bars On" << "" << "" << 1 << true << true;
    // The tip differs from the text by its capital alone. The tool kit's fallback tip would be
    // "Pause", so this row does tell a tip that was set from one that was not.
    QTest::newRow("pause") << "actionPause" << "Pause" << "pause" << "pause1.png" << -1 << false << true;
    QTest::newRow("select all") << "actionSelect_All" << "Select All" << "" << "" << 0 << true << true;
    // The object names of the rate and sample actions are no guide to their values: action0_5s
    // reads 100 ms, action0_1s reads 10 ms and actionLast_200_samples reads 500. Take the value
    // from the text column when changing these rows.
    QTest::newRow("1000 ms") << "action1s" << "1000 ms" << "" << "" << 0 << true << true;
    QTest::newRow("100 ms") << "action0_5s" << "100 ms" << "" << "" << 0 << true << true;
    QTest::newRow("10 ms") << "action0_1s" << "10 ms" << "" << "" << 0 << true << true;
    QTest::newRow("all") << "actionAll" << "All" << "" << "" << -1 << true << true;
    QTest::newRow("100 samples") << "actionLast_100_samples" << "Last 100 samples" << "" << "" << 0 << true << true;
    QTest::newRow("500 samples") << "actionLast_200_samples" << "Last 500 samples" << "" << "" << 0 << true << true;
    QTest::newRow("1000 samples") << "actionLast_1000_samples" << "Last 1000 samples" << "" << "" << 0 << true << true;
    QTest::newRow("10000 samples") << "actionLast_10000_samples" << "Last 10000 samples" << "" << "" << 0 << true
                                   << true;
    // Not checkable, like "All" above, while the other sample ranges are checkable and start
    // unchecked.
    QTest::newRow("50 samples") << "actionLast_50_samples" << "Last 50 samples" << "" << "" << -1 << true << true;
    QTest::newRow("speed") << "actionSpeed_Data_control" << "Speed & Data control" << "" << "" << -1 << true << true;
    QTest::newRow("reset sampling") << "actionReset_sampling" << "Reset_sampling" << ""
                                    << "32px-Nuvola_apps_kmplot.png" << -1 << false << true;
    QTest::newRow("demo mode") << "actionDemo_mode_on" << "Demo Mode On" << "" << "" << 1 << true << true;
    QTest::newRow("save event log") << "actionSave_Event_Log" << "Save Event Log" << "" << "" << -1 << true << true;
    QTest::newRow("coefficients") << "actionCoefficients" << "PMBus Coefficient Editor" << "" << "" << -1 << true << true;
    QTest::newRow("register page") << "actionRegisterPage" << "Register Page" << "PMBus Register Page" << "chip.png" << -1 << true << true;
}

void TestAppForm::actions()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, toolTip);
    QFETCH(QString, icon);
    QFETCH(int, checkState);
    QFETCH(bool, enabled);
    QFETCH(bool, visible);

    // Found by name instead of through form, so the object name itself is under test. A wrong name
    // gives null, and the check below ends the row before the pointer is used.
    auto a = window->findChild<QAction *>(name);
    QVERIFY2(a, qPrintable(name));
    QCOMPARE(a->text(), text);
    // A row with an empty tip compares nothing here; to pin down an action's tip, fill in its
    // column.
    if (!toolTip.isEmpty())
        QCOMPARE(a->toolTip(), toolTip);
    // One number carries two facts: -1 expects a plain action and skips the next check, 0 expects
    // checkable and unchecked, 1 expects checkable and checked.
    QCOMPARE(a->isCheckable(), checkState >= 0);
    if (checkState >= 0)
        QCOMPARE(a->isChecked(), checkState == 1);
    QCOMPARE(a->isEnabled(), enabled);
    QCOMPARE(a->isVisible(), visible);
    // Holds for every row, so giving any action a shortcut or status tip in the form fails here.
    // The "&" in "&Quit" marks a menu mnemonic and does not count as a shortcut.
    QVERIFY(a->shortcut().isEmpty());
    QVERIFY(a->statusTip().isEmpty());
    if (icon.isEmpty()) {
        QVERIFY(a->icon().isNull());
    } else {
        // The icon is the compiled-in picture of that name, at its natural size.
        const QImage expected(":/newPrefix/images/" + icon);
        // Checked first because a missing picture has size 0x0, and the comparison below would
        // then ask the icon for an empty pixmap and say nothing about the real cause.
        QVERIFY2(!expected.isNull(), qPrintable(icon));
        COMPARE_PICTURES(a->icon().pixmap(expected.size()).toImage(), expected);
    }
}

void TestAppForm::actionCountAndOwner()
{
    // Direct children leave out actions owned further down, such as the ones menus and docks
    // create for themselves.
    const QList<QAction *> all = window->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly);
    int named = 0;
    for (QAction *a : all)
        if (a->objectName().startsWith("action"))
            ++named;
    QCOMPARE(named, 45);
    QCOMPARE(form.action_Quit->parent(), window);
    QCOMPARE(form.actionRegisterPage->parent(), window);
    QVERIFY(form.actionSelect_All->font().bold());
}

// Completes the count of 45: the menus hold 21 actions, the tool bar adds 9 that are in no menu,
// and the 15 listed here are in neither. Putting one of them into a menu or tool bar means moving
// it out of this list.
void TestAppForm::actionsOutsideMenusAndToolBar()
{
    for (QAction *a : {form.action_Quit, form.action_Display, form.actionAutoScaleOn, form.actionSelect_All,
                       form.action1s, form.action0_5s, form.action0_1s, form.actionAll,
                       form.actionLast_100_samples, form.actionLast_200_samples, form.actionLast_1000_samples,
                       form.actionLast_10000_samples, form.actionLast_50_samples,
                       form.actionSpeed_Data_control, form.actionDemo_mode_on})
        QVERIFY2(a->associatedWidgets().isEmpty(), qPrintable(a->objectName()));
}

void TestAppForm::menus()
{
    QCOMPARE(entries(form.menuBar->actions()), QStringList({"File", "View", "Plot", "Help"}));
    QCOMPARE(entries(form.menuFile->actions()),
             QStringList({"Open", "Save", "Save As ...", "Save Event Log", "Save to PDF", "Print Preview", "Print", "Exit"}));
    // EIN Data Log is expected here although its action is hidden, because actions() returns
    // hidden entries as well.
    QCOMPARE(entries(form.menuView->actions()),
             QStringList({"Device Menu", "Device Configuration", "Telemetry Data Log", "Event Log", "EIN Data Log",
                          "Time-Aligned Demo", "PMBus Traffic Log", "|", "PMBus Coefficient Editor"}));
    QCOMPARE(entries(form.menuPlot->actions()), QStringList({"Grid On", "Warning bars On"}));

    // The Help menu shows one entry: the first two are hidden.
    QStringList shownHelp;
    // QAction::isVisible() reads the action's own setting, so it works although neither the menu
    // nor the window was ever shown; a widget's isVisible() would be false here.
    for (QAction *a : form.menuHelp->actions())
        if (a->isVisible())
            shownHelp << a->text();
    QCOMPARE(shownHelp, QStringList({"Software Version"}));
    QCOMPARE(form.menuHelp->actions().size(), 3);
}

void TestAppForm::toolBar()
{
    QCOMPARE(form.toolBar->windowTitle(), QString("toolBar"));
    QCOMPARE(window->toolBarArea(form.toolBar), Qt::TopToolBarArea);
    // Texts are compared, not tips: the button whose tip is "Run" appears as "ApplyConfig". The
    // hidden "Clear warning labels and plot" keeps its place in the order.
    QCOMPARE(entries(form.toolBar->actions()),
             QStringList({"Rescan Bus", "|", "Home", "Design", "Register Page", "Open", "Save", "Print", "|",
                          "Telemetry Data Log", "Clear warning labels and plot", "|", "ApplyConfig", "stop", "Pause",
                          "|", "Reset_sampling"}));
}

void TestAppForm::docks_data()
{
    QTest::addColumn<QString>("name");
    // The exact class is a column because two kinds of log dock stand in for the plain
    // QDockWidget, and one of them, telemetryDataLog, serves two docks.
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("device menu") << "dockWidget" << "QDockWidget" << "Device Menu" << true;
    QTest::newRow("ein log") << "dockWidget_einDataLog" << "telemetryDataLog" << "EIN Data Log" << false;
    QTest::newRow("traffic log") << "dockWidget_pmbusTrafficLog" << "pmbusTrafficLog" << "PMBus Traffic Log" << false;
    QTest::newRow("telemetry log") << "dockWidget_telemetryDataLog" << "telemetryDataLog" << "Telemetry Data Log" << false;
    QTest::newRow("event log") << "dockWidget_historylog" << "QDockWidget" << "Event Log" << true;
}

void TestAppForm::docks()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, title);
    QFETCH(bool, enabled);

    auto dock = window->findChild<QDockWidget *>(name, Qt::FindDirectChildrenOnly);
    QVERIFY2(dock, qPrintable(name));
    // The meta object names the object's real class, so a form that fell back to a plain
    // QDockWidget fails here, which the pointer type found above would not reveal.
    QCOMPARE(QString(dock->metaObject()->className()), className);
    QCOMPARE(dock->windowTitle(), title);
    QCOMPARE(dock->isEnabled(), enabled);
    QCOMPARE(window->dockWidgetArea(dock), Qt::LeftDockWidgetArea);
    QVERIFY(!dock->isFloating());
    // Tested one flag at a time so that a failure names the feature that is missing.
    QVERIFY(dock->features().testFlag(QDockWidget::DockWidgetClosable));
    QVERIFY(dock->features().testFlag(QDockWidget::DockWidgetMovable));
    QVERIFY(dock->features().testFlag(QDockWidget::DockWidgetFloatable));
}

void TestAppForm::einLogHeading()
{
    // A telemetryDataLog writes its heading as the first line of a saved file unless the text
    // already starts with that line, so this string is the column row of the saved EIN log. With
    // an empty heading, as in the next check, the text is saved without one.
    QCOMPARE(form.dockWidget_einDataLog->heading,
             QString("Relative time (msec), Accum, Accum Rollover, Sample Count, Avg Power Since Last Reading"));
    QVERIFY(form.dockWidget_telemetryDataLog->heading.isEmpty());
    QCOMPARE(form.dockWidget->minimumSize(), QSize(316, 107));
    QVERIFY(form.dockWidget->font().bold());
    QCOMPARE(form.dockWidget_historylog->minimumSize(), QSize(80, 38));
    QVERIFY(form.textBrowser_log->isReadOnly());
}

void TestAppForm::treeHeader()
{
    QTreeWidgetItem *header = form.treeWidget->headerItem();
    QCOMPARE(form.treeWidget->columnCount(), 2);
    QCOMPARE(header->text(0), QString("Name"));
    QCOMPARE(header->text(1), QString("Addr"));
    QVERIFY(!header->icon(0).isNull());
    // The mask keeps just the two centring bits, 0x04 and 0x80, and both must be set; other
    // alignment flags in the value are ignored.
    QCOMPARE(Qt::Alignment(header->textAlignment(0)) & (Qt::AlignHCenter | Qt::AlignVCenter),
             Qt::Alignment(Qt::AlignHCenter | Qt::AlignVCenter));
    QVERIFY(!header->font(0).kerning());
    QCOMPARE(form.treeWidget->header()->defaultSectionSize(), 200);
    QCOMPARE(form.treeWidget->header()->minimumSectionSize(), 100);
    // With the last section stretched, the Addr column takes whatever width the Name column
    // leaves, whatever the default section size says.
    QVERIFY(form.treeWidget->header()->stretchLastSection());
    QVERIFY(form.treeWidget->alternatingRowColors());
    QVERIFY(form.treeWidget->dragEnabled());
    // The form brings no rows; the top-level items seen in the running program are added after
    // setupUi().
    QCOMPARE(form.treeWidget->topLevelItemCount(), 0);
}

void TestAppForm::centralSplitter()
{
    QCOMPARE(form.centralWidgetSplitter->parentWidget(), form.centralwidget);
    QCOMPARE(form.centralWidgetSplitter->orientation(), Qt::Horizontal);
    QCOMPARE(form.centralWidgetSplitter->handleWidth(), 6);
    QCOMPARE(form.centralWidgetSplitter->frameShape(), QFrame::NoFrame);
    // The splitter starts without panes, so everything shown in the centre is put there by code
    // that runs later.
    QCOMPARE(form.centralWidgetSplitter->count(), 0);
    QCOMPARE(form.centralWidgetGridLayout->itemAtPosition(0, 0)->widget(), form.centralWidgetSplitter);
}

// Resource paths are case-sensitive, so "open_document_64.PNG" and "open_document_64.png" are
// different names. A picture newly loaded by a page needs its name added to this list.
void TestAppForm::pictures_data()
{
    QTest::addColumn<QString>("name");
    // Every picture the window and the pages load, with the exact case of its name.
    for (const char *name :
         {"dv_LOGO.png", "chip.png", "open_document_64.PNG", "save_green_64.PNG", "pdf.jpg", "printer.png",
          "icon-m-toolbar-refresh1.png", "home.png", "tool.png", "start1.png", "stop1.png", "pause1.png", "log.png",
          "eraser.png", "32px-Nuvola_apps_kmplot.png", "sin.PNG", "Fairytale_messagebox_info.png", "display.png",
          "config.png", "configuration-icon.png", "on1.png", "off.png", "GND.png", "VDD.png", "V1_8.png",
          "QP7140.png", "QP7140I.png", "QP7240.png", "QP7250.png", "QP7310.png", "QP7320.png", "QP7410.png",
          "QP7420.png"})
        QTest::newRow(name) << QString(name);
}

void TestAppForm::pictures()
{
    QFETCH(QString, name);
    const QImage image(":/newPrefix/images/" + name);
    // The image is null when the name is not compiled in, and also when its format cannot be
    // decoded: Qt reads JPEG through an image plugin, so pdf.jpg can fail where the PNG files
    // load.
    QVERIFY2(!image.isNull(), qPrintable(name));
    // Both sides must reach 16 pixels: 16x16 passes, 15x40 does not.
    QVERIFY(image.width() >= 16 && image.height() >= 16);
}

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the class with Q_OBJECT is defined in a source file, not in a header.
QTEST_MAIN(TestAppForm)
#include "tst_app_form.moc"
