// The main window as the program builds it: start state of docks and actions, the
// View actions, the event-log route and file, the version box, the close question,
// and printing to PDF.
#include "BaseDeviceStackedWidget.h"
#include "DetectedDevice.h"
#include "FileSizeLimit.h"
#include "MainWindow.h"
#include "MainWindowSupport.h"
#include "ModalAnswerer.h"
#include "PrintAnswers.h"
#include "PrintThePage.h"
#include "modal_helper.h"
#include "q_io_redirect.h"

#include <QComboBox>
#include <QDockWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include <cstdio>
#include <iostream>
#include <optional>
#include <unistd.h>

namespace {

// A page that draws something recognisable and does nothing else.
class StubPage : public BaseDeviceStackedWidget
{
public:
    explicit StubPage(QWidget *parent) : BaseDeviceStackedWidget(parent)
    {
        auto label = new QLabel(QStringLiteral("stub device page"), this);
        addWidget(label);
    }
    void gotoSystemBlockView() override {}
    void showDesignToolPage() override {}
    void showDeviceInfoBox() override {}
    void showDeviceConfigDock() override {}
    void showTelemetryPage() override {}
    void gotoRegisterPage() override {}
    void gotoPinDemoPage() override {}
    void updateSOAplot(SOAprofile *) override {}
};

// Goes the way a chip page goes: it takes its configuration dock out of the window
// and lets go of the window's action in its destructor.
class DockedPage : public StubPage
{
public:
    DockedPage(MainWindow *window, bool *gone)
        : StubPage(window->centralWidgetSplitter), mainWindow(window), gone(gone)
    {
        dock = new QDockWidget(QStringLiteral("Device Configuration"), window);
        window->addDockWidget(Qt::LeftDockWidgetArea, dock);
        QObject::connect(window->actionDevice_Config_Sidebar, &QAction::triggered, dock, &QDockWidget::setVisible);
    }
    ~DockedPage() override
    {
        QObject::disconnect(mainWindow->actionDevice_Config_Sidebar, &QAction::triggered, dock,
                            &QDockWidget::setVisible);
        mainWindow->removeDockWidget(dock);
        delete dock;
        *gone = true;
    }

private:
    MainWindow *mainWindow;
    QDockWidget *dock;
    bool *gone;
};

// When no adapter is found the constructor asks Rescan / Ignore / Exit; a test goes on
// without hardware.
class IgnoreNoAdapterQuestion
{
public:
    IgnoreNoAdapterQuestion()
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [] {
            auto box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || box->windowTitle() != QLatin1String("Warning"))
                return;
            for (QAbstractButton *b : box->buttons())
                if (b->text() == QLatin1String("Ignore"))
                    b->click();
        });
        timer.start();
    }

private:
    QTimer timer;
};

using windowtest::eventLogLines;

} // namespace

class TestAppMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startState_data();
    void startState();
    void startDocks();
    void actionStateHelpers_data();
    void actionStateHelpers();
    void viewActionShowsAndClosingUnticks();
    void viewActionBringsTabToFront_data();
    void viewActionBringsTabToFront();
    void windowSizeIsThreeQuartersOfScreen();
    void standardOutputGoesToEventLog();
    void eventLogFollowsItsNewestLine();
    void saveEventLog();
    void trafficTraceReachesDock();
    void softwareVersionBox();
    void closeQuestion_data();
    void closeQuestion();
    void printSlotsWithoutPageDoNothing();
    void fitScale_data();
    void fitScale();
    void saveToPdf();
    void pdfIsSharpOnPaper_data();
    void pdfIsSharpOnPaper();
    void failedSavesAreReported_data();
    void failedSavesAreReported();
    void failedPrintIsReported();
    void destroyingWindowReleasesPageAndSlots_data();
    void destroyingWindowReleasesPageAndSlots();

private:
    QTemporaryDir dir;
    MainWindow *w = nullptr;
};

void TestAppMainWindow::init()
{
    QVERIFY(dir.isValid());
    IgnoreNoAdapterQuestion ignore;
    w = windowtest::buildMainWindow(QStringLiteral("9.8.7-test"));
    resizeMainWindowToScreen(w);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
}

void TestAppMainWindow::cleanup()
{
    delete w;
    w = nullptr;
}

void TestAppMainWindow::startState_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("enabled");
    for (const char *name : {"actionPrint", "actionPrint_Preview", "actionSave_to_PDF", "actionOpen", "actionSave",
                             "actionSave_As", "actionHome", "actionRegisterPage", "actionApplyConfig", "actionStop",
                             "actionPause", "actionCoefficients", "actionTelemetry_data", "actionPinDemoPage",
                             "actionReset_sampling", "actionDevice_Config_Sidebar"})
        QTest::newRow(name) << QString(name) << false;
    for (const char *name : {"actionDesign", "actionRescanBus", "actionSave_Event_Log", "actionSoftware_Version",
                             "actionExit", "actionPMBusTraffic", "actionHistory", "actionDevice_Sidebar"})
        QTest::newRow(name) << QString(name) << true;
}

void TestAppMainWindow::startState()
{
    QFETCH(QString, action);
    QFETCH(bool, enabled);
    auto a = w->findChild<QAction *>(action);
    QVERIFY(a);
    QCOMPARE(a->isEnabled(), enabled);
    QVERIFY(!w->devicePlaced);
    QVERIFY(!w->devicePage);
    QCOMPARE(w->windowTitle(), QString("Dorvane Halvenor GUI"));
}

void TestAppMainWindow::actionStateHelpers_data()
{
    // Per helper, the actions it switches on ("+") or off ("-"); it leaves every
    // other action of the window as it found it.
    QTest::addColumn<int>("helper");
    QTest::addColumn<QStringList>("switched");
    QTest::newRow("disableDeviceActions")
        << 0
        << QStringList{"-actionHome", "-actionRegisterPage", "-actionOpen", "-actionSave", "-actionSave_As",
                       "-actionPrint", "-actionPrint_Preview", "-actionSave_to_PDF", "-actionTelemetry_data",
                       "-actionPinDemoPage", "-actionApplyConfig", "-actionStop", "-actionPause",
                       "-actionReset_sampling", "-actionDevice_Config_Sidebar", "-actionCoefficients"};
    QTest::newRow("enableDeviceActions")
        << 1
        << QStringList{"+actionHome", "+actionRegisterPage", "+actionOpen", "+actionSave", "+actionSave_As",
                       "+actionPrint", "+actionPrint_Preview", "+actionSave_to_PDF", "+actionPinDemoPage",
                       "+actionApplyConfig", "+actionReset_sampling", "+actionDevice_Config_Sidebar",
                       "+actionCoefficients", "+actionDesign"};
    QTest::newRow("enableDesignToolActions")
        << 2
        << QStringList{"+actionPrint", "+actionPrint_Preview", "+actionSave_to_PDF", "+actionCoefficients",
                       "+actionDesign"};
}

void TestAppMainWindow::actionStateHelpers()
{
    QFETCH(int, helper);
    QFETCH(QStringList, switched);
    const QList<QAction *> all = w->findChildren<QAction *>(QRegularExpression("^action"), Qt::FindDirectChildrenOnly);
    QCOMPARE(all.size(), 45);
    for (bool before : {false, true}) {
        for (QAction *a : all) {
            a->setVisible(true); // a hidden action always reads as disabled
            a->setEnabled(before);
        }
        switch (helper) {
        case 0: w->disableDeviceActions(); break;
        case 1: w->enableDeviceActions(); break;
        default: w->enableDesignToolActions(); break;
        }
        for (QAction *a : all) {
            bool expected = before;
            if (switched.contains("+" + a->objectName()))
                expected = true;
            else if (switched.contains("-" + a->objectName()))
                expected = false;
            QVERIFY2(a->isEnabled() == expected,
                     qPrintable(QString("%1 starting %2").arg(a->objectName()).arg(before ? "on" : "off")));
        }
    }
}

void TestAppMainWindow::startDocks()
{
    QVERIFY(w->dockWidget->isVisible());
    QVERIFY(!w->dockWidget_historylog->isVisible());
    QVERIFY(!w->dockWidget_pmbusTrafficLog->isVisible());
    QVERIFY(!w->dockWidget_telemetryDataLog->isVisible());
    QVERIFY(!w->dockWidget_einDataLog->isVisible());
    QVERIFY(w->dockWidget_pmbusTrafficLog->isEnabled());
    QVERIFY(w->dockWidget_telemetryDataLog->isEnabled());
    QVERIFY(!w->dockWidget_einDataLog->isEnabled());
    // The log docks share the device menu's place as tabs.
    const QList<QDockWidget *> tabs = w->tabifiedDockWidgets(w->dockWidget);
    for (QDockWidget *d : {static_cast<QDockWidget *>(w->dockWidget_pmbusTrafficLog),
                           static_cast<QDockWidget *>(w->dockWidget_telemetryDataLog),
                           static_cast<QDockWidget *>(w->dockWidget_einDataLog), w->dockWidget_historylog})
        QVERIFY2(tabs.contains(d), qPrintable(d->objectName()));
}

void TestAppMainWindow::viewActionShowsAndClosingUnticks()
{
    w->actionPMBusTraffic->trigger();
    QTRY_VERIFY(w->dockWidget_pmbusTrafficLog->isVisible());
    QVERIFY(w->actionPMBusTraffic->isChecked());
    // The closed dock unticks its View action.
    w->dockWidget_pmbusTrafficLog->close();
    QTRY_VERIFY(!w->actionPMBusTraffic->isChecked());
    QVERIFY(!w->dockWidget_pmbusTrafficLog->isVisible());

    w->actionHistory->trigger();
    QTRY_VERIFY(w->dockWidget_historylog->isVisible());
    QVERIFY(w->actionHistory->isChecked());
    w->actionHistory->trigger();
    QTRY_VERIFY(!w->dockWidget_historylog->isVisible());
}

void TestAppMainWindow::viewActionBringsTabToFront_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("title");
    QTest::newRow("traffic log") << "actionPMBusTraffic" << "PMBus Traffic Log";
    QTest::newRow("telemetry log") << "actionTelemetry_data" << "Telemetry Data Log";
    QTest::newRow("ein log") << "actionEIN_data" << "EIN Data Log";
    QTest::newRow("event log") << "actionHistory" << "Event Log";
    QTest::newRow("device menu") << "actionDevice_Sidebar" << "Device Menu";
}

void TestAppMainWindow::viewActionBringsTabToFront()
{
    QFETCH(QString, action);
    QFETCH(QString, title);
    // Every log dock shown, so that all five share one tab group; the last one shown
    // is in front.
    const QList<QAction *> viewActions{w->actionPMBusTraffic, w->actionTelemetry_data, w->actionEIN_data,
                                       w->actionHistory, w->actionDevice_Sidebar};
    for (QAction *a : viewActions) {
        a->setVisible(true);
        a->setEnabled(true);
        if (!a->isChecked())
            a->trigger();
    }
    QAction *const target = w->findChild<QAction *>(action);
    QVERIFY(target);
    // Another tab in front first, then the action under test: hide and show again.
    (target == w->actionHistory ? w->actionPMBusTraffic : w->actionHistory)->trigger();
    (target == w->actionHistory ? w->actionPMBusTraffic : w->actionHistory)->trigger();
    if (target->isChecked())
        target->trigger();
    target->trigger();

    QTabBar *bar = nullptr;
    for (QTabBar *b : w->findChildren<QTabBar *>())
        for (int i = 0; i < b->count(); ++i)
            if (b->isVisible() && b->tabText(i) == title)
                bar = b;
    QVERIFY2(bar, qPrintable(title));
    QTRY_COMPARE(bar->tabText(bar->currentIndex()), title);
    QVERIFY(target->isChecked());
}

void TestAppMainWindow::windowSizeIsThreeQuartersOfScreen()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(w->size(), QSize(int(screen.width() * 0.75), int(screen.height() * 0.75)));
}

void TestAppMainWindow::standardOutputGoesToEventLog()
{
    const int before = eventLogLines(w).size();
    std::cout << ">> Device is turned on" << std::endl;
    std::printf(">> printf line %s\n", "ok");
    QCOMPARE(eventLogLines(w).mid(before), QStringList({">> Device is turned on", ">> printf line ok"}));
}

// The event log, shown, gets a burst of long lines and is then made narrower, as when the
// window around it changes (its lines wrap further): it still shows its newest line, then and
// as more come.
void TestAppMainWindow::eventLogFollowsItsNewestLine()
{
    QDockWidget *dock = w->dockWidget_historylog;
    dock->show();
    dock->raise();
    w->resizeDocks({dock}, {600}, Qt::Horizontal);
    QCoreApplication::processEvents();
    QTextBrowser *log = w->textBrowser_log;
    QScrollBar *bar = log->verticalScrollBar();
    auto print = [](int first, int last) {
        for (int i = first; i < last; ++i)
            std::cout << "! Telemetry read failed (READ_VIN, READ_IIN, READ_VOUT, READ_PIN, READ_TEMPERATURE_1, "
                         "READ_VAUX): line "
                      << i << std::endl;
        QCoreApplication::processEvents();
    };
    print(0, 100);
    QCOMPARE(bar->value(), bar->maximum());

    const int width = log->viewport()->width();
    w->resizeDocks({dock}, {300}, Qt::Horizontal);
    QCoreApplication::processEvents();
    QVERIFY2(log->viewport()->width() < width, "the dock did not get narrower");
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());
    print(100, 105);
    QCOMPARE(bar->value(), bar->maximum());
}

void TestAppMainWindow::saveEventLog()
{
    std::cout << "first event" << std::endl << "second event" << std::endl;
    const QString base = dir.filePath("events");
    QString title;
    answerNextFileDialog(base, &title);
    w->actionSave_Event_Log->trigger();
    QCOMPARE(title, QString("Save Event Log"));
    QFile f(base + ".txt");
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromLocal8Bit(f.readAll()), w->textBrowser_log->toPlainText());
    QVERIFY(w->textBrowser_log->toPlainText().endsWith("first event\nsecond event"));
}

void TestAppMainWindow::trafficTraceReachesDock()
{
    const int fd = w->trafficRedirect->writeFd();
    QVERIFY(fd >= 0);
    const char line[] = "2026-12-14 05:00:00.000 S 80W 88 R 81R 12 34 P\n";
    QCOMPARE(::write(fd, line, sizeof line - 1), ssize_t(sizeof line - 1));
    // The dock is closed: it holds the line without laying it out, and shows it when opened.
    QVERIFY(!w->dockWidget_pmbusTrafficLog->isVisible());
    QTRY_COMPARE(w->dockWidget_pmbusTrafficLog->pendingLineCount(), 1);
    QCOMPARE(w->dockWidget_pmbusTrafficLog->textEdit->toPlainText(), QString());
    w->actionPMBusTraffic->trigger();
    QTRY_VERIFY(w->dockWidget_pmbusTrafficLog->isVisible());
    QCOMPARE(w->dockWidget_pmbusTrafficLog->textEdit->toPlainText(),
             QString("2026-12-14 05:00:00.000 S 80W 88 R 81R 12 34 P"));
    // Standard output stays out of the traffic log.
    std::cout << "not traffic" << std::endl;
    QCOMPARE(w->dockWidget_pmbusTrafficLog->textEdit->blockCount(), 1);
}

void TestAppMainWindow::softwareVersionBox()
{
    QString title, text;
    answerNextMessageBox(QMessageBox::Ok, &title, &text);
    w->actionSoftware_Version->trigger();
    QCOMPARE(title, QString("Software Version"));
    QCOMPARE(text, QString(" Halvenor GUI \n Version 9.8.7-test\n\n"));
}

void TestAppMainWindow::closeQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Yes") << int(QMessageBox::Yes) << true;
    QTest::newRow("No") << int(QMessageBox::No) << false;
}

void TestAppMainWindow::closeQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QString title, text;
    answerNextMessageBox(QMessageBox::StandardButton(answer), &title, &text);
    w->actionExit->trigger();
    QCOMPARE(title, QString("Message"));
    QCOMPARE(text, QString("Exit Halvenor GUI?"));
    QCOMPARE(w->isVisible(), !closes);
}

void TestAppMainWindow::printSlotsWithoutPageDoNothing()
{
    // Any dialog these open would be recorded and closed by the watcher.
    bool dialogShown = false;
    QTimer watcher;
    watcher.setInterval(10);
    connect(&watcher, &QTimer::timeout, [&] {
        if (QWidget *m = QApplication::activeModalWidget()) {
            dialogShown = true;
            m->close();
        }
    });
    watcher.start();
    w->printWindow_preview();
    w->printWindow();
    w->saveToPDF();
    QTest::qWait(50);
    QVERIFY(!dialogShown);
}

void TestAppMainWindow::fitScale_data()
{
    QTest::addColumn<QSize>("page");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<double>("scale");
    QTest::newRow("width limits") << QSize(1000, 700) << QSize(1440, 810) << 1000.0 / 1440.0;
    QTest::newRow("height limits") << QSize(1200, 600) << QSize(1440, 810) << 600.0 / 810.0;
    QTest::newRow("enlarges a small window") << QSize(1000, 700) << QSize(500, 200) << 2.0;
}

void TestAppMainWindow::fitScale()
{
    QFETCH(QSize, page);
    QFETCH(QSize, window);
    QFETCH(double, scale);
    QCOMPARE(PrintThePage::fitScale(page, window), scale);
}

void TestAppMainWindow::saveToPdf()
{
    w->recreateCentralSplitter();
    w->devicePage = new StubPage(w->centralWidgetSplitter);
    w->enableDesignToolActions();
    QVERIFY(w->actionSave_to_PDF->isEnabled());

    const QString base = dir.filePath("window");
    QString title;
    answerNextFileDialog(base, &title); // no suffix typed
    w->actionSave_to_PDF->trigger();
    QCOMPARE(title, QString("Export File Name"));

    const QString pdf = base + ".pdf";
    QVERIFY(QFile::exists(pdf));
    QProcess info;
    info.start("pdfinfo", {pdf});
    QVERIFY(info.waitForFinished(30000));
    QCOMPARE(info.exitCode(), 0);
    const QString out = QString::fromLocal8Bit(info.readAllStandardOutput());
    const QRegularExpressionMatch pages = QRegularExpression("Pages:\\s+(\\d+)").match(out);
    QVERIFY2(pages.hasMatch(), qPrintable(out));
    QVERIFY(pages.captured(1).toInt() >= 1);
    // Landscape: the page is wider than high.
    const QRegularExpressionMatch size = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+)").match(out);
    QVERIFY2(size.hasMatch(), qPrintable(out));
    QVERIFY(size.captured(1).toDouble() > size.captured(2).toDouble());
    // The window itself was drawn: raster the page and look for ink.
    QProcess raster;
    raster.start("pdftoppm", {"-gray", "-r", "20", "-singlefile", pdf});
    QVERIFY(raster.waitForFinished(30000));
    QImage image;
    QVERIFY(image.loadFromData(raster.readAllStandardOutput(), "PGM"));
    image = image.convertToFormat(QImage::Format_Grayscale8);
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                ++ink;
    QVERIFY2(ink > image.width() * image.height() / 100, qPrintable(QString::number(ink)));

    delete w->devicePage;
    w->devicePage = nullptr;
}

void TestAppMainWindow::pdfIsSharpOnPaper_data()
{
    QTest::addColumn<bool>("printIntoFile");
    QTest::newRow("Save to PDF") << false;
    QTest::newRow("print into a file") << true;
}

// The window on the page is a picture of at least twice the window's pixels, stored without
// loss: the screen's own pixels, about 140 to the inch on an A4 page and stored as a JPEG, put
// blurred letters with compression marks around them on paper.
void TestAppMainWindow::pdfIsSharpOnPaper()
{
    QFETCH(bool, printIntoFile);
    w->recreateCentralSplitter();
    w->devicePage = new StubPage(w->centralWidgetSplitter);
    w->enableDesignToolActions();
    w->resize(1200, 700);
    const QSize window = w->size();

    const QString pdf = dir.filePath(QStringLiteral("sharp-%1.pdf").arg(printIntoFile));
    if (printIntoFile) {
        PrintThePage page(w);
        page.printer.setOutputFileName(pdf);
        page.print(&page.printer);
    } else {
        answerNextFileDialog(pdf, nullptr);
        w->actionSave_to_PDF->trigger();
    }
    QVERIFY(QFile::exists(pdf));

    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    QProcess images;
    images.start("pdfimages", {"-list", pdf});
    QVERIFY(images.waitForFinished(30000));
    QCOMPARE(images.exitCode(), 0);
    const QStringList lines = QString::fromLocal8Bit(images.readAllStandardOutput()).split('\n');
    QStringList pictures;
    QSize largest;
    QString encoding;
    for (const QString &line : lines.mid(2)) {
        const QStringList field = line.simplified().split(' ');
        if (field.size() < 9)
            continue;
        pictures << line.simplified();
        const QSize size(field.at(3).toInt(), field.at(4).toInt());
        if (size.width() * size.height() > largest.width() * largest.height()) {
            largest = size;
            encoding = field.at(8);
        }
    }
    QVERIFY2(largest.width() >= 2 * window.width() && largest.height() >= 2 * window.height(),
             qPrintable(pictures.join('\n')));
    QVERIFY2(encoding != QLatin1String("jpeg") && encoding != QLatin1String("jpx"), qPrintable(pictures.join('\n')));

    delete w->devicePage;
    w->devicePage = nullptr;
}

// Every file the window saves, into places that cannot take it: the user is told which file
// and why, in a box and in the event log, and nothing is left where the file could not go.
void TestAppMainWindow::failedSavesAreReported_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("reason");
    const QList<QPair<QString, QString>> places = {
        {"missing folder", "No such file or directory"},
        {"under a regular file", "Not a directory"},
        // Every write to it fails as on a full disk.
        {"full disk", "No space left on device"},
        // A file saved before, and a disk that fills as the new one is written.
        {"earlier file, full half-way", "File too large"},
    };
    for (const char *writer :
         {"event log", "traffic log", "telemetry log", "EIN log", "PDF", "print to file", "preview's print to file"})
        for (const auto &place : places)
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(writer, place.first)))
                << QString(writer) << place.first << place.second;
}

void TestAppMainWindow::failedSavesAreReported()
{
    QFETCH(QString, writer);
    QFETCH(QString, place);
    QFETCH(QString, reason);

    struct Writer
    {
        QString what;
        QString suffix;
        std::function<void()> save;
    };
    w->recreateCentralSplitter();
    w->devicePage = new StubPage(w->centralWidgetSplitter);
    // Something to write in every log: an empty one fits even on a full disk.
    std::cout << "an event" << std::endl;
    w->dockWidget_telemetryDataLog->textEdit->setPlainText(QStringLiteral("1,2"));
    w->dockWidget_einDataLog->setEnabled(true);  // as a page with an energy meter leaves it
    const QMap<QString, Writer> writers = {
        {"event log", {"The event log", "txt", [this] { w->actionSave_Event_Log->trigger(); }}},
        {"traffic log", {"The PMBus traffic log", "txt", [this] { w->dockWidget_pmbusTrafficLog->saveToFile(); }}},
        {"telemetry log",
         {"The Telemetry Data Log", "csv", [this] { w->dockWidget_telemetryDataLog->pushButton_saveFile->click(); }}},
        {"EIN log", {"The EIN Data Log", "csv", [this] { w->dockWidget_einDataLog->pushButton_saveFile->click(); }}},
        {"PDF", {"The PDF file", "pdf", [this] { w->actionSave_to_PDF->trigger(); }}},
        {"print to file", {"The PDF file", "pdf", [this] { w->actionPrint->trigger(); }}},
        {"preview's print to file", {"The PDF file", "pdf", [this] { w->actionPrint_Preview->trigger(); }}},
    };
    const Writer &under = writers[writer];

    QString chosen;
    if (place == "missing folder") {
        chosen = dir.filePath("no/such/folder/saved." + under.suffix);
    } else if (place == "under a regular file") {
        QFile plain(dir.filePath("plain"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        chosen = dir.filePath("plain/saved." + under.suffix);
    } else if (place == "full disk") {
        chosen = dir.filePath("full." + under.suffix);
        QFile::remove(chosen);
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), chosen));
    } else {
        chosen = dir.filePath("earlier." + under.suffix);
        QFile file(chosen);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (int i = 0; i < 200; ++i)
            file.write("saved before, line " + QByteArray::number(i) + "\n");
    }
    QFile earlierFile(chosen);
    QByteArray earlier;
    if (place == "earlier file, full half-way") {
        QVERIFY(earlierFile.open(QIODevice::ReadOnly));
        earlier = earlierFile.readAll();
        earlierFile.close();
    }
    const QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);

    // "Yes" to the file dialog's question whether to replace the existing file; the error box
    // has no such button and is closed.
    ModalAnswerer answerer(QStringLiteral("Yes"));
    answerPrintsToFile(answerer, chosen);
    const int before = eventLogLines(w).size();
    {
        // No byte of the new file fits: every writer's content fails at its first write.
        std::optional<FileSizeLimit> full;
        if (place == "earlier file, full half-way")
            full.emplace(0);
        under.save();
        QTRY_VERIFY(answerer.titles.contains(QStringLiteral("Error!!")));
    }

    const QString text = under.what + " could not be saved to " + chosen + ": " + reason;
    QCOMPARE(answerer.titles.count(QStringLiteral("Error!!")), 1);
    QCOMPARE(answerer.texts.last(), text);
    QCOMPARE(eventLogLines(w).mid(before), QStringList{"! " + text + "."});
    if (place == "missing folder" || place == "under a regular file")
        QVERIFY(!QFileInfo::exists(chosen));
    // The file saved before is there as it was, and nothing of the failed save beside it.
    if (place == "earlier file, full half-way") {
        QVERIFY(earlierFile.open(QIODevice::ReadOnly));
        QCOMPARE(earlierFile.readAll(), earlier);
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), entries);

    delete w->devicePage;
    w->devicePage = nullptr;
}

// A printer that cannot be printed on (here one with no printer and no file behind it, on any
// machine) is told, as a file that cannot be written is.
void TestAppMainWindow::failedPrintIsReported()
{
    w->recreateCentralSplitter();
    w->devicePage = new StubPage(w->centralWidgetSplitter);
    PrintThePage page(w);
    page.printer.setOutputFormat(QPrinter::PdfFormat);
    page.printer.setOutputFileName(QString());
    const int before = eventLogLines(w).size();
    {
        ModalAnswerer answerer;
        page.print(&page.printer);
        QCOMPARE(answerer.titles, QStringList("Error!!"));
        QCOMPARE(answerer.texts, QStringList("The window could not be printed on the printer"));
    }
    QCOMPARE(eventLogLines(w).mid(before), QStringList("! The window could not be printed on the printer."));
    delete w->devicePage;
    w->devicePage = nullptr;
}

void TestAppMainWindow::destroyingWindowReleasesPageAndSlots_data()
{
    QTest::addColumn<bool>("placed");
    QTest::newRow("placed device") << true;
    QTest::newRow("design tool") << false;
}

void TestAppMainWindow::destroyingWindowReleasesPageAndSlots()
{
    // The window goes with a page still in it (no close question answered): the page
    // must go while the window it uses is still whole, and the bus slots the window
    // holds are given back.
    QFETCH(bool, placed);
    const PMBusDeviceHandle handle = PMBusOpenQP7140(nullptr, 2, PMBusHostAdapter_DUMMY, 0, 400000, 0);
    QVERIFY(handle >= 0);
    if (placed) {
        w->devicePlaced = true;
        w->placedDeviceHandle = handle;
    } else {
        w->designToolDevice = new DetectedDevice;
        w->designToolDevice->model = QStringLiteral("QP7310");
        w->designToolDevice->PMBusDeviceHandle = handle;
    }
    bool pageGone = false;
    w->recreateCentralSplitter();
    w->devicePage = new DockedPage(w, &pageGone);

    delete w;
    w = nullptr;

    QVERIFY(pageGone);
    int status = 0;
    PMBusHostAdapterHandle(&status, handle);
    QCOMPARE(status, -1); // the slot is closed
}

QTEST_MAIN(TestAppMainWindow)
#include "tst_app_mainwindow.moc"
