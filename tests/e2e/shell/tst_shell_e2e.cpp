// The program against the simulator's default board on virtual port 0: start, event
// log and tree, placing with its traffic, unplacing; without any adapter the Rescan /
// Ignore / Exit question; and the design tool from the Device Selector.
#include "HostAdapterScan.h"
#include "MainWindow.h"
#include "MainWindowSupport.h"
#include "PlainDevicePage.h"
#include "pmbusTrafficLog.h"
#include "sim_launcher.h"
#include "ModalAnswerer.h"

#include <PMBusLib.h>

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtTest>

namespace {

using windowtest::closeWindow;
using windowtest::openSlots;

// The default board: every model at its own address, the QP7140 with byte-reversed texts.
const QStringList DefaultModels{"QP7140", "QP7140I", "QP7240", "QP7250", "QP7310", "QP7320", "QP7410", "QP7420"};

QMap<QString, bool> actionStates(MainWindow *w)
{
    QMap<QString, bool> states;
    for (QAction *a : w->findChildren<QAction *>())
        if (!a->objectName().isEmpty())
            states.insert(a->objectName(), a->isEnabled());
    return states;
}

QStringList treeTexts(QTreeWidget *tree)
{
    QStringList texts;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        texts << (*it)->text(0) + "|" + (*it)->text(1) + "|" + QString::number(int((*it)->flags()));
    return texts;
}

} // namespace

class TestShellE2E : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void startPlaceUnplace();
    void noAdapterIgnore();
    void noAdapterRescan();
    void noAdapterExitEndsProgram();
    void deviceSelectorOpensDesignTool();

private:
    MainWindow *buildWindow(ModalAnswerer *answerer);
    void startOnDefaultBoard(ModalAnswerer *noBoxes);
    hvnsim::SimLauncher sim;
    MainWindow *w = nullptr;
};

MainWindow *TestShellE2E::buildWindow(ModalAnswerer *answerer)
{
    w = windowtest::buildMainWindow();
    Q_UNUSED(answerer);
    resizeMainWindowToScreen(w);
    w->show();
    return QTest::qWaitForWindowExposed(w) ? w : nullptr;
}

// The default board on virtual port 0 and the window built against it, asking nothing. The
// caller's answerer outlives this, so the caller decides how long a box would still be caught.
void TestShellE2E::startOnDefaultBoard(ModalAnswerer *noBoxes)
{
    sim.options().ports = {0};
    sim.options().board.clear();
    std::string error;
    QVERIFY2(sim.start(&error), error.c_str());
    QVERIFY(buildWindow(noBoxes));
    QVERIFY(noBoxes->titles.isEmpty());
}

void TestShellE2E::cleanup()
{
    closeWindow(w);
    sim.stop();
    QCOMPARE(openSlots(), 0);
}

void TestShellE2E::startPlaceUnplace()
{
    ModalAnswerer noBoxes;
    startOnDefaultBoard(&noBoxes);
    if (QTest::currentTestFailed())
        return;

    // Every chip of the board is reported in the event log, in address order.
    const QStringList log = w->textBrowser_log->toPlainText().split('\n', Qt::SkipEmptyParts);
    QStringList detected;
    for (const QString &line : log)
        if (line.contains(" detected at address: "))
            detected << line;
    QCOMPARE(detected.size(), DefaultModels.size());
    for (int i = 0; i < DefaultModels.size(); ++i) {
        QVERIFY2(detected.at(i).contains("-" + DefaultModels.at(i) + "-"), qPrintable(detected.at(i)));
        QVERIFY2(detected.at(i).endsWith(" detected at address: " + QString::number(0x40 + i, 16)),
                 qPrintable(detected.at(i)));
    }

    // The tree holds the same devices.
    QCOMPARE(w->detectedDeviceItems.size(), DefaultModels.size());
    for (int i = 0; i < DefaultModels.size(); ++i) {
        QVERIFY(detected.at(i).startsWith(w->detectedDeviceItems.at(i)->text(0) + " detected"));
        QCOMPARE(w->detectedDeviceItems.at(i)->text(1), QString::number(0x40 + i, 16));
    }
    QCOMPARE(w->statusBar()->currentMessage(), QString("Click device to place"));

    const QMap<QString, bool> startActions = actionStates(w);
    const QStringList startTree = treeTexts(w->treeWidget);
    const QString startTitle = w->windowTitle();

    // Placing the QP7140: its page reads the chip, and the reads show in the traffic log.
    QTreeWidgetItem *row = w->detectedDeviceItems.first();
    w->treeWidget->scrollToItem(row);
    QTest::mouseClick(w->treeWidget->viewport(), Qt::LeftButton, {}, w->treeWidget->visualItemRect(row).center());
    QVERIFY(w->devicePlaced);
    QVERIFY(w->devicePage);
    QCOMPARE(openSlots(), 1);
    QTRY_VERIFY(w->devicePage->isVisible());
    // Opened, the traffic dock shows what it held while closed and every line after.
    w->dockWidget_pmbusTrafficLog->show();
    w->dockWidget_pmbusTrafficLog->raise();
    QPlainTextEdit *traffic = w->dockWidget_pmbusTrafficLog->textEdit;
    QTRY_VERIFY_WITH_TIMEOUT(traffic->toPlainText().contains("MFR_MODEL"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(traffic->toPlainText().contains("MFR_ID"), 5000);
    // Two lines per read: the request and the data.
    QTRY_VERIFY_WITH_TIMEOUT(traffic->toPlainText().split('\n', Qt::SkipEmptyParts).size() >= 6, 5000);
    QVERIFY(!w->textBrowser_log->toPlainText().contains("MFR_MODEL"));

    // Unplacing gives back the start state.
    w->treeWidget->expandAll();
    QTreeWidgetItem *unplace = w->placedDeviceRoot->child(0)->child(5);
    QCOMPARE(unplace->text(0), QString("Unplace Device"));
    w->treeWidget->scrollToItem(unplace);
    QTest::mouseClick(w->treeWidget->viewport(), Qt::LeftButton, {}, w->treeWidget->visualItemRect(unplace).center());
    QVERIFY(!w->devicePlaced);
    QVERIFY(!w->devicePage);
    QCOMPARE(openSlots(), 0);
    QCOMPARE(actionStates(w), startActions);
    QCOMPARE(treeTexts(w->treeWidget), startTree);
    QCOMPARE(w->windowTitle(), startTitle);
}

void TestShellE2E::noAdapterIgnore()
{
    QString defaultButton;
    QStringList buttons;
    bool hasEscape = true;
    ModalAnswerer ignore(QStringLiteral("Ignore"));
    ignore.inspect = [&](QWidget *modal) {
        auto box = qobject_cast<QMessageBox *>(modal);
        if (!box)
            return false;
        for (QAbstractButton *b : box->buttons())
            buttons << b->text();
        defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        hasEscape = box->escapeButton() != nullptr;
        return false;
    };
    QVERIFY(buildWindow(&ignore));
    QCOMPARE(ignore.titles, QStringList("Warning"));
    QCOMPARE(ignore.texts, QStringList("PMBus host adapter(s) and/or slave device(s) not detected."));
    QCOMPARE(buttons, QStringList({"Rescan", "Ignore", "Exit"}));
    QCOMPARE(defaultButton, QString("Rescan"));
    QVERIFY(!hasEscape);

    QCOMPARE(w->hostAdapterScan->adapterCount, 0);
    QCOMPARE(w->treeWidget->topLevelItemCount(), 2);
    QCOMPARE(w->detectedDevicesRoot->childCount(), 0);
    QVERIFY(w->detectedDeviceItems.isEmpty());
    QCOMPARE(w->statusBar()->currentMessage(), QString());
    QVERIFY(w->actionRescanBus->isEnabled());
}

void TestShellE2E::noAdapterRescan()
{
    // The simulator comes up while the question is open; Rescan then finds its chips.
    sim.options().ports = {0};
    sim.options().board = "QP7320@0x12";
    bool started = false;
    ModalAnswerer rescan(QStringLiteral("Rescan"));
    rescan.inspect = [&](QWidget *) {
        if (!started)
            started = sim.start();
        return false;
    };
    QVERIFY(buildWindow(&rescan));
    QVERIFY(started);
    QCOMPARE(rescan.titles, QStringList("Warning"));
    QCOMPARE(w->hostAdapterScan->adapterCount, 1);
    QCOMPARE(w->detectedDeviceItems.size(), 1);
    QCOMPARE(w->detectedDeviceItems.first()->text(1), QString("12"));
    QVERIFY(w->textBrowser_log->toPlainText().contains("QP7320-A0 detected at address: 12"));
}

void TestShellE2E::noAdapterExitEndsProgram()
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HVN_TEST_ANSWER", "Exit");
    env.insert("LD_PRELOAD", QStringLiteral(HVN_ANSWER_PRELOAD));
    // The helper comes ahead of the sanitizer runtime in the library list.
    env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(HVN_GUI_PATH), QStringList());
    QVERIFY(program.waitForFinished(60000));
    const QByteArray err = program.readAllStandardError();
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(err.contains("MODAL: Warning | PMBus host adapter(s) and/or slave device(s) not detected."),
             err.right(2000).constData());
    QCOMPARE(err.count("MODAL: "), 1);
    QCOMPARE(program.exitCode(), 0);
}

void TestShellE2E::deviceSelectorOpensDesignTool()
{
    {
        ModalAnswerer noBoxes;
        startOnDefaultBoard(&noBoxes);
    }
    if (QTest::currentTestFailed())
        return;

    ModalAnswerer selector;
    QString dialogTitle;
    selector.inspect = [&](QWidget *d) {
        dialogTitle = d->windowTitle();
        auto box = d->findChild<QDialogButtonBox *>("buttonBox_deviceSelector");
        if (!box)
            return false;
        box->button(QDialogButtonBox::Ok)->click();
        return true;
    };
    w->actionDesign->trigger();
    QCOMPARE(dialogTitle, QString("Device Selector"));
    auto page = dynamic_cast<PlainDevicePage *>(w->devicePage);
    QVERIFY(page);
    QCOMPARE(page->currentWidget(), page->designPage);
    QCOMPARE(w->windowTitle(), QString("QP7410 Design Tool"));
    QTRY_VERIFY(page->isVisible()); // the fresh splitter is shown from the event loop
    QCOMPARE(w->designToolDevice->model, QString("QP7410"));
    // The design tool sends nothing into the traffic log.
    QTest::qWait(50);
    QCOMPARE(w->dockWidget_pmbusTrafficLog->textEdit->toPlainText(), QString());
    QCOMPARE(w->dockWidget_pmbusTrafficLog->pendingLineCount(), 0);
}

QTEST_MAIN(TestShellE2E)
#include "tst_shell_e2e.moc"
