// The page template's shared behaviour, seen through the test pages: which telemetry plots a
// selection of check boxes gives, starting and pausing the read and plot timers, the state
// file's name and contents, the design-tool page, the information boxes, the telemetry page
// with its plotting-speed dialog, the input-energy log, the identification read-out against
// the simulated chips and the MOSFET operating area on the SOA plot.
#include "Dialog_SOA_table.h"
#include "MainWindow.h"
#include "PageBench.h"
#include "ModalAnswerer.h"
#include "FileSizeLimit.h"
#include "SOAprofile.h"
#include "StderrCapture.h"
#include "RecordingCommonPage.h"
#include "RecordingHotSwapPage.h"
#include "groupBoxIdInfo.h"
#include "hvn_telemetry_plots.h"
#include "sim_launcher.h"
#include "soa_plot.h"
#include "telemetryDataLog.h"

#include <PMBusLib.h>

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QXmlStreamReader>
#include <QtTest>

#include <qwt_plot_curve.h>
#include <qwt_text_label.h>

#include <cmath>
#include <optional>

namespace {

// The hot-swap chip is reached on port 76, the monitor on port 77 (both ports carry one bus).
const int hotSwapPort = 76;
const int commonPort = 77;
const int hotSwapAddress = 0x40;
const int commonAddress = 0x44;

const QString exceededWarning =
    QStringLiteral("Warning: Fault timeout period has exceeded the pulse width for the selected SOA curve.");

QStringList eventLogLines(MainWindow *w)
{
    return w->textBrowser_log->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QVector<QPointF> curvePoints(const QwtPlotCurve &curve)
{
    QVector<QPointF> points;
    for (size_t i = 0; i < curve.dataSize(); ++i)
        points << curve.sample(int(i));
    return points;
}

bool samePoints(const QVector<QPointF> &actual, const QVector<QPointF> &expected, QString *why)
{
    auto close = [](double a, double b) { return std::fabs(a - b) <= 1e-4 * std::max(1.0, std::fabs(b)); };
    bool same = actual.size() == expected.size();
    for (int i = 0; same && i < actual.size(); ++i)
        same = close(actual[i].x(), expected[i].x()) && close(actual[i].y(), expected[i].y());
    if (!same) {
        QStringList a, e;
        for (const QPointF &p : actual)
            a << QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
        for (const QPointF &p : expected)
            e << QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
        *why = QStringLiteral("got %1, expected %2").arg(a.join(' '), e.join(' '));
    }
    return same;
}

typedef QVector<QPointF> Points;

} // namespace

class TestPageTemplate : public QObject, private pagetest::PageBench<hvn_1st_gen_common>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void plotSelection_data();
    void plotSelection();
    void defaultSelection_data();
    void defaultSelection();
    void startPauseAndRestart();
    void readRateReachedIsTold();
    void startWithoutDevice();
    void stateFileName_data();
    void stateFileName();
    void saveAsDialog();
    void failedStateSaveKeepsThePagesFile_data();
    void failedStateSaveKeepsThePagesFile();
    void menuActions();
    void telemetryPageDialog_data();
    void telemetryPageDialog();
    void emptiedSampleIntervalKeepsTheRate();
    void designToolPage_data();
    void designToolPage();
    void informationBoxes_data();
    void informationBoxes();
    void configDockAndEnergyLog();
    void identification_data();
    void identification();
    void identificationReadFails();
    void soaPlot_data();
    void soaPlot();
    void soaPlotWithoutCurrentLimits();
    void soaPlotWithoutPowerLimit_data();
    void soaPlotWithoutPowerLimit();
    void soaTitleFitsThePlot();
    void soaPlotBeforeTheChipIsKnown();

private:
    RecordingCommonPage *commonPage(bool placed);
    RecordingHotSwapPage *hotSwapPage(bool placed, const QString &model = QStringLiteral("QP7140"));
    void open(bool placed, int port, int address, const QString &model);
};

void TestPageTemplate::initTestCase()
{
    // The Qt file dialog, so a test can fill it in.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    startSimulator({hotSwapPort, commonPort}, "QP7140@0x40,QP7310@0x44", 0);
}

void TestPageTemplate::cleanupTestCase()
{
    sim.stop();
}

void TestPageTemplate::init()
{
    // Nothing answers on port 0: the window's scan asks what to do.
    openWindow();
}

void TestPageTemplate::cleanup()
{
    sim.command("CLEAR");
    closeBench();
}

void TestPageTemplate::open(bool placed, int port, int address, const QString &model)
{
    QVERIFY(openDevice(model, placed, port, address));
}

RecordingCommonPage *TestPageTemplate::commonPage(bool placed)
{
    open(placed, commonPort, commonAddress, QStringLiteral("QP7310"));
    auto *p = new RecordingCommonPage(&record, w, w->centralWidgetSplitter);
    page = p;
    w->textBrowser_log->clear();
    sim.clearLog();
    return p;
}

RecordingHotSwapPage *TestPageTemplate::hotSwapPage(bool placed, const QString &model)
{
    open(placed, hotSwapPort, hotSwapAddress, model);
    auto *p = new RecordingHotSwapPage(&record, w, w->centralWidgetSplitter);
    page = p;
    w->textBrowser_log->clear();
    sim.clearLog();
    return p;
}

// ---- plots -------------------------------------------------------------------------------

void TestPageTemplate::plotSelection_data()
{
    // Indexes into the page's eleven plot boxes: 0 VOUT, 1 VIN, 2 IIN, 3 PIN, ..., 10 TEMP.
    QTest::addColumn<QList<int>>("checked");
    QTest::addColumn<QList<int>>("plotted");
    QTest::addColumn<bool>("restart");
    QTest::newRow("none checked") << QList<int>{} << QList<int>{} << true;
    QTest::newRow("one checked") << QList<int>{3} << QList<int>{3} << false;
    QTest::newRow("two checked") << QList<int>{1, 3} << QList<int>{1, 3} << true;
    // As a loaded state file can leave them: the first two in the page's order win.
    QTest::newRow("three checked") << QList<int>{10, 1, 3} << QList<int>{1, 3} << false;
    QTest::newRow("all checked") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << QList<int>{0, 1} << true;
}

void TestPageTemplate::plotSelection()
{
    QFETCH(QList<int>, checked);
    QFETCH(QList<int>, plotted);
    QFETCH(bool, restart);

    RecordingCommonPage *p = commonPage(true);
    QCOMPARE(p->telemetrySelection.size(), 11);
    // Stale marks and greyed-out boxes from an earlier selection must not survive.
    for (int i = 0; i < p->telemetrySelection.size(); ++i) {
        TelemetryCheck &check = p->telemetrySelection[i];
        QSignalBlocker block(check.box);
        check.box->setChecked(checked.contains(i));
        check.box->setEnabled(false);
        check.selected = true;
    }
    QPointer<hvn_telemetry_plots> oldPlots = p->telemetryPlots;
    QVERIFY(oldPlots);
    p->plotTimer.start(60000);
    p->calls.clear();

    p->pltMonitor(restart);

    for (int i = 0; i < p->telemetrySelection.size(); ++i) {
        const TelemetryCheck &check = p->telemetrySelection[i];
        QCOMPARE(check.selected, plotted.contains(i));
        QCOMPARE(check.box->isEnabled(), plotted.size() < 2 || plotted.contains(i));
    }
    QVERIFY(oldPlots.isNull());
    QVERIFY(p->telemetryPlots != nullptr);
    QCOMPARE(p->telemetryPlots->plotCount(), plotted.size());
    QCOMPARE(p->telemetryPlots->parentWidget(), static_cast<QWidget *>(p->telemetryPlottingFrame));
    QVERIFY(p->plotLayout->indexOf(p->telemetryPlots) >= 0);
    if (!plotted.isEmpty()) {
        QVERIFY(!p->telemetryPlots->axisShown(QwtPlot::yRight));
        QVERIFY(p->telemetryPlots->axisShown(QwtPlot::yLeft));
        QVERIFY(p->telemetryPlots->axisShown(QwtPlot::xBottom));
        QVERIFY(!p->telemetryPlots->axisShown(QwtPlot::xTop));
    }
    // One plot tick draws the new plots at once; the timer runs on only when asked to.
    QCOMPARE(p->calls.count(QStringLiteral("plotData")), 1);
    QCOMPARE(p->plotTimer.isActive(), restart);
}

void TestPageTemplate::defaultSelection_data()
{
    QTest::addColumn<bool>("iinHidden");
    QTest::addColumn<bool>("pinHidden");
    QTest::newRow("both shown") << false << false;
    QTest::newRow("IIN hidden") << true << false;
    QTest::newRow("PIN hidden") << false << true;
}

void TestPageTemplate::defaultSelection()
{
    QFETCH(bool, iinHidden);
    QFETCH(bool, pinHidden);

    RecordingCommonPage *p = commonPage(false);
    for (TelemetryCheck &check : p->telemetrySelection) {
        check.box->setChecked(false);
        check.box->setEnabled(false);
    }
    p->checkBox_plt_iin->setHidden(iinHidden);
    p->checkBox_plt_pin->setHidden(pinHidden);
    p->groupBox_telemetryLogging->hide();

    p->selectDefaultTelemetry();

    for (const TelemetryCheck &check : p->telemetrySelection) {
        QVERIFY(check.box->isEnabled());
        const bool expected = (check.box == p->checkBox_plt_iin && !iinHidden)
                              || (check.box == p->checkBox_plt_pin && !pinHidden);
        QCOMPARE(check.box->isChecked(), expected);
    }
    QVERIFY(!p->groupBox_telemetryLogging->isHidden());
}

// ---- reading ----------------------------------------------------------------------------

void TestPageTemplate::startPauseAndRestart()
{
    RecordingCommonPage *p = commonPage(true);
    w->actionApplyConfig->setEnabled(true);
    w->actionPause->setEnabled(false);
    w->actionStop->setEnabled(false);
    const QStringList defaultRates = {">> Telemetry read rate:  500mS.", ">> Telemetry plot rate:  1000mS.",
                                      ">> Telemetry plot depth: 100"};

    p->Base::startReadBoard();
    QCOMPARE(eventLogLines(w), QStringList{">> Collecting telemetry..."} + defaultRates);
    QVERIFY(!w->actionApplyConfig->isEnabled());
    QVERIFY(w->actionPause->isEnabled());
    QVERIFY(w->actionStop->isEnabled());
    QVERIFY(p->readTimer.isActive());
    QVERIFY(p->plotTimer.isActive());
    QCOMPARE(p->readTimer.interval(), 500);
    QCOMPARE(p->plotTimer.interval(), 1000);
    QTRY_VERIFY(p->calls.contains(QStringLiteral("runDLL")));

    w->textBrowser_log->clear();
    p->Base::pauseReadBoard();
    QCOMPARE(eventLogLines(w), QStringList{">> Reading data paused. "});
    QVERIFY(!p->readTimer.isActive());
    QVERIFY(!p->plotTimer.isActive());
    QVERIFY(w->actionApplyConfig->isEnabled());
    QVERIFY(!w->actionPause->isEnabled());
    QVERIFY(!w->actionStop->isEnabled());
    // Pausing is no stop: no log is written.
    QVERIFY(!p->calls.contains(QStringLiteral("stopReadBoard")));

    // New settings take effect at the next start.
    p->readIntervalMs = 250;
    p->plotIntervalMs = 700;
    p->plotDepth = -40;
    w->textBrowser_log->clear();
    p->Base::startReadBoard();
    QCOMPARE(eventLogLines(w), (QStringList{">> Collecting telemetry...", ">> Telemetry read rate:  250mS.",
                                            ">> Telemetry plot rate:  700mS.", ">> Telemetry plot depth: 40"}));
    QCOMPARE(p->readTimer.interval(), 250);
    QCOMPARE(p->plotTimer.interval(), 700);
    QVERIFY(p->readTimer.isActive() && p->plotTimer.isActive());
}

// The read timer's ticks are counted from each start against the interval asked: a run whose
// ticks keep coming further apart than asked is told in the event log once, with the rate
// reached, and a new start watches afresh. The page's watch looks at a clock that moves 100 ms
// at each look, so its ticks seem ten times further apart than the 10 ms asked, whatever the
// machine does.
void TestPageTemplate::readRateReachedIsTold()
{
    RecordingCommonPage *p = commonPage(true);
    p->readRate = ReadRateWatch([now = qint64(0)]() mutable { return now += 100; });
    p->readIntervalMs = 10;
    const QString told = ">> Telemetry read rate reached:  100.0mS (10 reads/s), not the 10mS asked.";
    auto ticks = [p] { return p->calls.count(QStringLiteral("runDLL")); };

    w->textBrowser_log->clear();
    p->Base::startReadBoard();
    // A window of five seconds on the watch's clock is 50 ticks; the shortfall is told once it
    // has lasted four windows, 200 ticks.
    QTRY_VERIFY_WITH_TIMEOUT(eventLogLines(w).contains(told), 30000);
    const int toldAt = ticks();
    QTRY_VERIFY_WITH_TIMEOUT(ticks() >= toldAt + 120, 30000);
    p->Base::pauseReadBoard();
    QCOMPARE(eventLogLines(w).count(told), 1);

    w->textBrowser_log->clear();
    p->Base::startReadBoard();
    QTRY_VERIFY_WITH_TIMEOUT(eventLogLines(w).contains(told), 30000);
    p->Base::pauseReadBoard();
    QCOMPARE(eventLogLines(w).count(told), 1);
}

void TestPageTemplate::startWithoutDevice()
{
    RecordingCommonPage *p = commonPage(false);
    w->actionApplyConfig->setEnabled(true);
    w->actionPause->setEnabled(false);
    w->actionStop->setEnabled(false);

    ModalAnswerer answer(QStringLiteral("OK"));
    p->Base::startReadBoard();

    QCOMPARE(answer.titles, QStringList{"Warning"});
    QCOMPARE(answer.texts, QStringList{"Select a device first from device menu."});
    QCOMPARE(eventLogLines(w), QStringList{">> Place a device first."});
    QVERIFY(!p->readTimer.isActive());
    QVERIFY(!p->plotTimer.isActive());
    QVERIFY(w->actionApplyConfig->isEnabled());
    QVERIFY(!w->actionPause->isEnabled());
    QVERIFY(!w->actionStop->isEnabled());
}

// ---- state file -------------------------------------------------------------------------

void TestPageTemplate::stateFileName_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "state" << "state.xml";
    QTest::newRow("xml extension") << "state.xml" << "state.xml";
    // The loader only knows ".xml"; an upper-case extension gets one more.
    QTest::newRow("upper-case extension") << "state.XML" << "state.XML.xml";
}

void TestPageTemplate::stateFileName()
{
    QFETCH(QString, given);
    QFETCH(QString, written);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    RecordingCommonPage *p = commonPage(false);
    p->doubleSpinBox_inputVoltage->setValue(12.5);
    p->doubleSpinBoxMap.insert(QStringLiteral("doubleSpinBox_inputVoltage"), p->doubleSpinBox_inputVoltage);
    p->stateFilePath = dir.filePath(given);

    p->Base::saveStateToFile();

    QCOMPARE(p->stateFilePath, dir.filePath(written));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
    QFile file(dir.filePath(written));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.name().toString(), QStringLiteral("QP7310_GUI"));
    QCOMPARE(xml.attributes().value("version").toString(), QStringLiteral("1.0"));
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.name().toString(), QStringLiteral("doubleSpinBox_inputVoltage"));
    QCOMPARE(xml.readElementText(), QStringLiteral("12.5"));
}

void TestPageTemplate::saveAsDialog()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    RecordingCommonPage *p = commonPage(false);
    p->doubleSpinBoxMap.insert(QStringLiteral("doubleSpinBox_inputVoltage"), p->doubleSpinBox_inputVoltage);

    // Without a file yet, saving asks for one; cancelling saves and says nothing.
    QString caption, directory, suffix;
    QStringList filters;
    bool saveMode = false;
    {
        ModalAnswerer answer;
        answer.inspect = [&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            if (!dialog)
                return false;
            caption = dialog->windowTitle();
            directory = dialog->directory().absolutePath();
            filters = dialog->nameFilters();
            suffix = dialog->defaultSuffix();
            saveMode = dialog->acceptMode() == QFileDialog::AcceptSave;
            dialog->reject();
            return true;
        };
        p->Base::saveStateToFile();
        QCOMPARE(answer.titles.size(), 1);
    }
    QCOMPARE(caption, QStringLiteral("Save state"));
    QCOMPARE(directory, QDir::homePath());
    QCOMPARE(filters, QStringList{"*.xml"});
    QCOMPARE(suffix, QStringLiteral("xml"));
    QVERIFY(saveMode);
    QVERIFY(p->stateFilePath.isEmpty());
    QVERIFY(eventLogLines(w).isEmpty());
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    // A name typed without extension gets the dialog's suffix and becomes the page's file.
    {
        ModalAnswerer answer;
        answer.inspect = [&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            if (!dialog)
                return false;
            dialog->setDirectory(dir.path());
            // Typed, as a user would: selectFile() leaves a name box that has the focus alone.
            dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("bench"));
            static_cast<QDialog *>(dialog)->accept();
            return true;
        };
        p->Base::saveAsStateToFile();
        QCOMPARE(answer.titles.size(), 1);
    }
    QCOMPARE(p->stateFilePath, dir.filePath(QStringLiteral("bench.xml")));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"bench.xml"});
}

// A state file that cannot be written is reported, in a box and in the event log, and a failed
// Save As leaves the page's file where it was: the next Save must still reach it.
void TestPageTemplate::failedStateSaveKeepsThePagesFile_data()
{
    QTest::addColumn<bool>("saveAs");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("reason");
    for (bool saveAs : {false, true}) {
        const char *how = saveAs ? "Save As" : "Save";
        QTest::newRow(qPrintable(QStringLiteral("%1, missing folder").arg(how)))
            << saveAs << "missing folder" << "No such file or directory";
        QTest::newRow(qPrintable(QStringLiteral("%1, under a regular file").arg(how)))
            << saveAs << "under a regular file" << "Not a directory";
        QTest::newRow(qPrintable(QStringLiteral("%1, full disk").arg(how)))
            << saveAs << "full disk" << "No space left on device";
        // Over a state file saved before, on a disk that fills as the new one is written.
        QTest::newRow(qPrintable(QStringLiteral("%1, earlier file, full half-way").arg(how)))
            << saveAs << "earlier file, full half-way" << "File too large";
    }
}

void TestPageTemplate::failedStateSaveKeepsThePagesFile()
{
    QFETCH(bool, saveAs);
    QFETCH(QString, place);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    RecordingCommonPage *p = commonPage(false);
    p->doubleSpinBoxMap.insert(QStringLiteral("doubleSpinBox_inputVoltage"), p->doubleSpinBox_inputVoltage);

    QString bad;
    if (place == "missing folder") {
        bad = dir.filePath(QStringLiteral("no/such/folder/state.xml"));
    } else if (place == "under a regular file") {
        QFile plain(dir.filePath(QStringLiteral("plain")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        bad = dir.filePath(QStringLiteral("plain/state.xml"));
    } else if (place == "full disk") {
        bad = dir.filePath(QStringLiteral("full.xml"));
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), bad));
    } else {
        bad = dir.filePath(QStringLiteral("earlier.xml"));
        p->stateFilePath = bad;
        p->Base::saveStateToFile();
        QCOMPARE(p->stateFilePath, bad);
    }
    QFile badFile(bad);
    QByteArray earlier;
    if (place == "earlier file, full half-way") {
        QVERIFY(badFile.open(QIODevice::ReadOnly));
        earlier = badFile.readAll();
        badFile.close();
    }

    // Save As starts from a page file that was written; Save aims at the bad place itself.
    const QString kept = dir.filePath(QStringLiteral("kept.xml"));
    p->stateFilePath = saveAs ? kept : bad;
    if (saveAs) {
        p->Base::saveStateToFile();
        QCOMPARE(p->stateFilePath, kept);
    }
    QFile keptFile(kept);
    const QByteArray keptContent = keptFile.open(QIODevice::ReadOnly) ? keptFile.readAll() : QByteArray();
    keptFile.close();
    p->doubleSpinBox_inputVoltage->setValue(p->doubleSpinBox_inputVoltage->value() + 1.0);

    // "Yes" to the file dialog's question whether to replace a file that is there.
    ModalAnswerer answerer(QStringLiteral("Yes"));
    answerer.answerFileDialogs(bad);
    StderrCapture quiet;
    const int before = eventLogLines(w).size();
    const QString text = "The state could not be saved to " + bad + ": " + reason;
    const QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    {
        // Not one byte of the new file fits.
        std::optional<FileSizeLimit> full;
        if (place == "earlier file, full half-way")
            full.emplace(0);
        if (saveAs)
            p->Base::saveAsStateToFile();
        else
            p->Base::saveStateToFile();
        QTRY_VERIFY(answerer.texts.contains(text));
    }
    QCOMPARE(answerer.titles.at(answerer.texts.indexOf(text)), QStringLiteral("Save state"));
    QCOMPARE(eventLogLines(w).mid(before), QStringList{"! " + text + "."});
    QCOMPARE(p->stateFilePath, saveAs ? kept : bad);
    if (saveAs) {
        QVERIFY(keptFile.open(QIODevice::ReadOnly));
        QCOMPARE(keptFile.readAll(), keptContent);
    }
    // A file saved there before is as it was, with nothing of the failed save beside it.
    if (!earlier.isEmpty()) {
        QVERIFY(badFile.open(QIODevice::ReadOnly));
        QCOMPARE(badFile.readAll(), earlier);
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), entries);
}

// ---- menu wiring ------------------------------------------------------------------------

void TestPageTemplate::menuActions()
{
    RecordingCommonPage *p = commonPage(true);
    struct Link
    {
        QObject *sender;
        const char *signal;
        const char *slot;
    };
    const Link links[] = {
        {w->actionHome, SIGNAL(triggered(bool)), SLOT(gotoSystemBlockView())},
        {w->actionSave, SIGNAL(triggered(bool)), SLOT(saveStateToFile())},
        {w->actionSave_As, SIGNAL(triggered(bool)), SLOT(saveAsStateToFile())},
        {w->actionOpen, SIGNAL(triggered(bool)), SLOT(loadStateFile())},
        {p->pushButton_clearPinPeak, SIGNAL(released()), SLOT(clearPinPeak())},
        {w->actionApplyConfig, SIGNAL(triggered(bool)), SLOT(startReadBoard())},
        {w->actionStop, SIGNAL(triggered(bool)), SLOT(stopReadBoard())},
        {w->actionPause, SIGNAL(triggered(bool)), SLOT(pauseReadBoard())},
    };
    // Whatever the page's other wiring made, these connections must come from here.
    for (const Link &link : links)
        QObject::disconnect(link.sender, link.signal, p, link.slot);

    p->connectMenuActions();

    for (const Link &link : links)
        QVERIFY2(QObject::disconnect(link.sender, link.signal, p, link.slot), link.slot);

    // The page's own implementation answers, once per trigger.
    p->connectMenuActions();
    p->calls.clear();
    w->actionStop->setEnabled(true);
    w->actionStop->trigger();
    QCOMPARE(p->calls.count(QStringLiteral("stopReadBoard")), 1);
}

// ---- telemetry page ---------------------------------------------------------------------

void TestPageTemplate::telemetryPageDialog_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("accepted") << true;
    QTest::newRow("cancelled") << false;
}

void TestPageTemplate::telemetryPageDialog()
{
    QFETCH(bool, accept);

    RecordingCommonPage *p = commonPage(true);
    // The default plots (IIN, PIN) are marked; a third box checked behind the page's back
    // must be greyed out with the rest.
    {
        QSignalBlocker block(p->checkBox_plt_temp);
        p->checkBox_plt_temp->setChecked(true);
    }
    for (TelemetryCheck &check : p->telemetrySelection)
        check.box->setEnabled(true);
    p->groupBox_telemetryLogging->hide();

    bool readingWhileOpen = false;
    QList<int> shown;
    QStringList logWhileOpen;
    ModalAnswerer answer;
    answer.inspect = [&](QWidget *modal) {
        if (modal != &p->plottingDialog)
            return false;
        readingWhileOpen = p->readTimer.isActive() && p->plotTimer.isActive();
        logWhileOpen = eventLogLines(w);
        shown = {p->plottingForm.spinBox_samplingRate->value(), p->plottingForm.spinBox_plotRate->value(),
                 p->plottingForm.spinBox_numSamplesPlotted->value()};
        p->plottingForm.spinBox_samplingRate->setValue(250);
        p->plottingForm.spinBox_plotRate->setValue(600);
        p->plottingForm.spinBox_numSamplesPlotted->setValue(40);
        if (accept)
            p->plottingDialog.accept();
        else
            QTest::keyClick(&p->plottingDialog, Qt::Key_Escape);
        return true;
    };
    p->Base::showTelemetryPage();

    const QStringList started = {">> Collecting telemetry...", ">> Telemetry read rate:  500mS.",
                                 ">> Telemetry plot rate:  1000mS.", ">> Telemetry plot depth: 100"};
    QCOMPARE(shown, (QList<int>{500, 1000, 100}));
    QVERIFY(readingWhileOpen);
    QCOMPARE(logWhileOpen, started);
    if (accept) {
        QCOMPARE(eventLogLines(w),
                 (started + QStringList{">> Reading data paused. ", ">> Collecting telemetry...",
                                        ">> Telemetry read rate:  250mS.", ">> Telemetry plot rate:  600mS.",
                                        ">> Telemetry plot depth: 40"}));
        QCOMPARE(p->readIntervalMs, 250);
        QCOMPARE(p->plotIntervalMs, 600);
        QCOMPARE(p->plotDepth, -40);
    } else {
        QCOMPARE(eventLogLines(w), (started + QStringList{">> Operation canceled."}));
        QCOMPARE(p->readIntervalMs, 500);
        QCOMPARE(p->plotIntervalMs, 1000);
        QCOMPARE(p->plotDepth, -100);
    }
    QVERIFY(p->readTimer.isActive());
    QVERIFY(p->plotTimer.isActive());
    QCOMPARE(p->readTimer.interval(), p->readIntervalMs);
    QCOMPARE(p->plotTimer.interval(), p->plotIntervalMs);
    QVERIFY(!p->groupBox_telemetryLogging->isHidden());
    for (const TelemetryCheck &check : p->telemetrySelection) {
        const bool plottedBox = check.box == p->checkBox_plt_iin || check.box == p->checkBox_plt_pin;
        QCOMPARE(check.selected, plottedBox);
        QCOMPARE(check.box->isEnabled(), plottedBox);
    }
    // Opened again, the dialog shows what is in force: what was accepted, or what a cancelled
    // entry left as it was.
    shown.clear();
    ModalAnswerer again;  // the same dialog again: a fresh answerer takes it
    again.inspect = [&](QWidget *modal) {
        if (modal != &p->plottingDialog)
            return false;
        shown = {p->plottingForm.spinBox_samplingRate->value(), p->plottingForm.spinBox_plotRate->value(),
                 p->plottingForm.spinBox_numSamplesPlotted->value()};
        p->plottingDialog.reject();
        return true;
    };
    p->Base::showTelemetryPage();
    QCOMPARE(shown, accept ? (QList<int>{250, 600, 40}) : (QList<int>{500, 1000, 100}));
}

// The user deletes the Sample Interval and presses Return: the dialog is accepted (Return is
// its OK) and the page reads at the interval it had, not at 10 ms, the lowest the box allows;
// the dialog shows that interval next time.
void TestPageTemplate::emptiedSampleIntervalKeepsTheRate()
{
    RecordingCommonPage *p = commonPage(true);
    p->groupBox_telemetryLogging->hide();
    QSpinBox *interval = p->plottingForm.spinBox_samplingRate;
    int result = -1;
    ModalAnswerer answer;
    answer.inspect = [&](QWidget *modal) {
        if (modal != &p->plottingDialog)
            return false;
        // Answered from the event loop, with the dialog shown and its OK the default button.
        QTimer::singleShot(0, modal, [&] {
            interval->setFocus();
            interval->selectAll();
            QTest::keyClick(interval, Qt::Key_Delete);
            QTest::keyClick(interval, Qt::Key_Return);
            result = p->plottingDialog.result();
            if (p->plottingDialog.isVisible())
                p->plottingDialog.reject();
        });
        return true;
    };
    p->Base::showTelemetryPage();

    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(p->readIntervalMs, 500);
    QCOMPARE(p->readTimer.interval(), 500);
    QCOMPARE(eventLogLines(w).filter(QStringLiteral("read rate")).last(),
             QStringLiteral(">> Telemetry read rate:  500mS."));
    QCOMPARE(interval->value(), 500);
}

// ---- design-tool page and information boxes ---------------------------------------------

void TestPageTemplate::designToolPage_data()
{
    QTest::addColumn<bool>("placed");
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("chipAnswers");
    QTest::addColumn<bool>("reading");
    QTest::addColumn<QString>("expectedName");
    QTest::newRow("design tool with its model") << false << "QP7140" << false << false << "QP7140";
    QTest::newRow("placed, model read from the chip") << true << "" << true << false << "QP7140";
    QTest::newRow("placed while reading") << true << "QP7140" << true << true << "QP7140";
    QTest::newRow("no model, chip silent") << true << "" << false << false << "";
}

void TestPageTemplate::designToolPage()
{
    QFETCH(bool, placed);
    QFETCH(QString, model);
    QFETCH(bool, chipAnswers);
    QFETCH(bool, reading);
    QFETCH(QString, expectedName);

    RecordingHotSwapPage *p = hotSwapPage(placed, model);
    if (!chipAnswers)
        sim.inject("nack_addr addr=0x40 count=-1");
    w->setWindowTitle(QStringLiteral("before"));
    p->setCurrentIndex(0);
    w->actionStop->setEnabled(reading);
    w->actionApplyConfig->setEnabled(false);
    w->actionReset_sampling->setEnabled(false);

    p->showDesignToolPage();

    QCOMPARE(p->deviceName, expectedName);
    if (expectedName.isEmpty()) {
        // Nothing to name the page with: nothing changes at all.
        QCOMPARE(w->windowTitle(), QStringLiteral("before"));
        QCOMPARE(p->currentIndex(), 0);
        QVERIFY(!w->actionReset_sampling->isEnabled());
    } else {
        QCOMPARE(w->windowTitle(), expectedName + QStringLiteral(" Design Tool"));
        QCOMPARE(p->currentWidget(), p->designPage);
        QVERIFY(w->actionReset_sampling->isEnabled());
    }
    // Start is offered only while no reading runs.
    QCOMPARE(w->actionApplyConfig->isEnabled(), !expectedName.isEmpty() && !reading);
    // Asking the chip for its model writes nothing to it.
    for (const hvnsim::Transaction &t : sim.transactions()) {
        QVERIFY(t.read);
        QCOMPARE(t.written, std::vector<uint8_t>{0x9A});
    }
}

void TestPageTemplate::informationBoxes_data()
{
    QTest::addColumn<bool>("fromTree");
    QTest::addColumn<bool>("placed");
    QTest::addColumn<QString>("scanned");    // the MFR_REVISION the scan read
    QTest::addColumn<int>("pmbusRevision");  // what the chip holds; -1: it refuses the read
    QTest::addColumn<QString>("revisions");  // the box's two revision lines

    // The tree's box names the model the page was built for, the home page's button the
    // name the page goes by now (and keeps its two blanks after the revision).
    QTest::newRow("tree item") << true << true << "A0" << 0x22 << "Hardware Revision: A0\nPMBUS Version: 1.2";
    QTest::newRow("home page button") << false << true << "A0" << 0x22
                                      << "Hardware Revision: A0  \nPMBUS Version: 1.2";
    QTest::newRow("another chip") << true << true << "B1" << 0x33 << "Hardware Revision: B1\nPMBUS Version: 1.3";
    QTest::newRow("parts of two revisions")
        << true << true << "A0" << 0x12 << "Hardware Revision: A0\nPMBUS Version: 1.1 (Part I), 1.2 (Part II)";
    // What the chip did not tell is not made up.
    QTest::newRow("PMBUS_REVISION refused") << true << true << "A0" << -1
                                            << "Hardware Revision: A0\nPMBUS Version: unknown";
    // An all-ones byte is what an undriven bus reads, not PMBus 1.15.
    QTest::newRow("PMBUS_REVISION all ones") << true << true << "A0" << 0xFF
                                             << "Hardware Revision: A0\nPMBUS Version: unknown";
    QTest::newRow("no revision from the scan") << false << true << "" << 0x22
                                               << "Hardware Revision: unknown  \nPMBUS Version: 1.2";
    QTest::newRow("design tool") << true << false << "" << 0x22
                                 << "Hardware Revision: unknown\nPMBUS Version: unknown";
}

void TestPageTemplate::informationBoxes()
{
    QFETCH(bool, fromTree);
    QFETCH(bool, placed);
    QFETCH(QString, scanned);
    QFETCH(int, pmbusRevision);
    QFETCH(QString, revisions);

    const std::string chipRevision = "SET 0x44 0x98 ";
    QVERIFY(sim.ok(chipRevision + std::to_string(pmbusRevision < 0 ? 0x22 : pmbusRevision)));
    if (pmbusRevision < 0)
        QVERIFY(sim.inject("nack_cmd addr=0x44 cmd=0x98 count=1"));
    RecordingCommonPage *p = commonPage(placed);
    record.revision = scanned;
    p->deviceName = QStringLiteral("Renamed");
    ModalAnswerer answer;
    {
        StderrCapture quiet;
        if (fromTree)
            p->showDeviceInfoBox();
        else
            p->Base::showInfoOfDevice();
    }
    const std::vector<hvnsim::Transaction> asked = sim.transactions();
    QVERIFY(sim.ok(chipRevision + "0x22"));

    QCOMPARE(answer.titles, QStringList{"Device Info"});
    const QString model = fromTree ? QStringLiteral("QP7310") : QStringLiteral("Renamed");
    QCOMPARE(answer.texts, QStringList{QStringLiteral("Model:  ") + model + QLatin1Char('\n') + revisions +
                                       QStringLiteral("\nFor additional information visit\nhttp://www.halvenor.com")});
    // A placed chip is asked its PMBUS_REVISION, once, and nothing is written; the design tool
    // asks nothing.
    QCOMPARE(int(asked.size()), placed ? 1 : 0);
    for (const hvnsim::Transaction &t : asked) {
        QVERIFY(t.read);
        QCOMPARE(t.written, std::vector<uint8_t>{0x98});
    }
}

void TestPageTemplate::configDockAndEnergyLog()
{
    RecordingCommonPage *p = commonPage(true);
    p->deviceConfigDock->hide();
    p->showDeviceConfigDock();
    QVERIFY(p->deviceConfigDock->isVisible());

    telemetryDataLog *log = w->dockWidget_einDataLog;
    log->textEdit->clear();
    log->setEnabled(false);
    w->actionEIN_data->setVisible(false);
    w->actionEIN_data->setEnabled(false);

    p->Base::enableEinDataLog();

    QVERIFY(w->actionEIN_data->isVisible());
    QVERIFY(w->actionEIN_data->isEnabled());
    QVERIFY(log->isEnabled());
    QCOMPARE(log->maximumBlockCount(), 100000);
    QCOMPARE(log->textEdit->toPlainText(),
             QStringLiteral("Relative time (msec), Accum, Accum Rollover, Sample Count, Avg Power Since Last Reading"));
}

// ---- identification read-out ------------------------------------------------------------

namespace {
enum IdItem { Id = 1, Model = 2, Revision = 4, Capability = 8 };
}

void TestPageTemplate::identification_data()
{
    QTest::addColumn<int>("items");
    QTest::newRow("none") << 0;
    QTest::newRow("all four") << (Id | Model | Revision | Capability);
    QTest::newRow("model and capability") << (Model | Capability);
    QTest::newRow("revision only") << int(Revision);
}

void TestPageTemplate::identification()
{
    QFETCH(int, items);

    std::vector<std::string> lines;
    const std::string reply = sim.command("GET 0x44 0x19");
    QVERIFY2(reply.rfind("OK ", 0) == 0, reply.c_str());
    const int capability = std::stoi(reply.substr(3), nullptr, 0);

    RecordingCommonPage *p = commonPage(true);
    groupBoxIdInfo *box = p->groupBox_registerPage_identificationInformation;
    struct Row
    {
        int item;
        QCheckBox *check;
        QLineEdit *edit;
        uint8_t command;
        QString text;
    };
    const Row rows[] = {
        {Id, box->checkBox_manufacturerID, box->lineEdit_manufacturerID, 0x99, "KRB"},
        {Model, box->checkBox_manufacturerModel, box->lineEdit_manufacturerModel, 0x9A, "QP7310"},
        {Revision, box->checkBox_manufacturerRevision, box->lineEdit_manufacturerRevision, 0x9B, "A0"},
        {Capability, box->checkBox_CAPABILITY, box->lineEdit_CAPABILITY, 0x19,
         "0b" + QString::number(capability, 2)},
    };
    std::vector<uint8_t> expectedReads;
    for (const Row &row : rows) {
        row.check->setChecked(items & row.item);
        row.edit->setText(QStringLiteral("untouched"));
        if (items & row.item)
            expectedReads.push_back(row.command);
    }
    sim.clearLog();

    p->Base::registerPageUpdateIdInformation();

    for (const Row &row : rows)
        QCOMPARE(row.edit->text(), (items & row.item) ? row.text : QStringLiteral("untouched"));
    // One read per checked item, in the box's order, and nothing written.
    std::vector<uint8_t> reads;
    for (const hvnsim::Transaction &t : sim.transactions()) {
        QVERIFY(t.read);
        QCOMPARE(t.written.size(), size_t(1));
        QCOMPARE(int(t.address), commonAddress);
        reads.push_back(t.written[0]);
    }
    QCOMPARE(reads, expectedReads);
}

void TestPageTemplate::identificationReadFails()
{
    RecordingCommonPage *p = commonPage(true);
    groupBoxIdInfo *box = p->groupBox_registerPage_identificationInformation;
    for (QCheckBox *check : {box->checkBox_manufacturerID, box->checkBox_manufacturerModel,
                             box->checkBox_manufacturerRevision, box->checkBox_CAPABILITY})
        check->setChecked(true);
    for (QLineEdit *edit : {box->lineEdit_manufacturerID, box->lineEdit_manufacturerModel,
                            box->lineEdit_manufacturerRevision, box->lineEdit_CAPABILITY})
        edit->setText(QStringLiteral("untouched"));
    sim.inject("nack_cmd addr=0x44 cmd=0x9A count=-1");
    sim.inject("nack_cmd addr=0x44 cmd=0x19 count=-1");

    pagetest::CoutCapture out;
    p->Base::registerPageUpdateIdInformation();
    p->Base::registerPageUpdateIdInformation();  // still failing: nothing more is said

    // A failed read shows neither an empty text nor a zero byte as the chip's answer, and the
    // text it showed before is greyed out: it is no answer of the chip either.
    QCOMPARE(box->lineEdit_manufacturerModel->text(), QStringLiteral("untouched"));
    QCOMPARE(box->lineEdit_CAPABILITY->text(), QStringLiteral("untouched"));
    QVERIFY(!box->lineEdit_manufacturerModel->isEnabled());
    QVERIFY(!box->lineEdit_CAPABILITY->isEnabled());
    QCOMPARE(box->lineEdit_manufacturerID->text(), QStringLiteral("KRB"));
    QCOMPARE(box->lineEdit_manufacturerRevision->text(), QStringLiteral("A0"));
    QVERIFY(box->lineEdit_manufacturerID->isEnabled());
    const QStringList told = out.lines();
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.at(0).startsWith("! Identification read failed (MFR_MODEL, CAPABILITY)"), qPrintable(told.at(0)));

    // The chip answers again: the texts are its own and current, and the end is told once.
    sim.command("CLEAR");
    out.clear();
    p->Base::registerPageUpdateIdInformation();
    QCOMPARE(box->lineEdit_manufacturerModel->text(), QStringLiteral("QP7310"));
    QVERIFY(box->lineEdit_manufacturerModel->isEnabled());
    QVERIFY(box->lineEdit_CAPABILITY->isEnabled());
    QCOMPARE(out.lines(), QStringList{">> Identification read succeeds again."});
}

// ---- SOA power plot ---------------------------------------------------------------------

void TestPageTemplate::soaPlot_data()
{
    QTest::addColumn<QVector<double>>("power");    // min, typ, max (W)
    QTest::addColumn<QVector<double>>("current");  // min, typ, max (A)
    QTest::addColumn<double>("vin");                // the input-voltage box; 0 for the chip's default
    QTest::addColumn<QVector<double>>("vds");
    QTest::addColumn<QVector<double>>("id");
    QTest::addColumn<Points>("max");
    QTest::addColumn<Points>("typ");
    QTest::addColumn<Points>("min");
    QTest::addColumn<Points>("y");
    QTest::addColumn<Points>("b");
    QTest::addColumn<Points>("g");
    QTest::addColumn<Points>("soa");

    const double third = 20.0 / 12.0, beyond = 20.0 / 17.0;
    const Points op = {{0.1, 5}, {4, 5}, {12, third}, {12, third}};
    const Points cont = {{12, third}, {12, third}, {17, beyond}, {17, beyond}};
    QTest::newRow("same limits, no SOA curve")
        << QVector<double>{20, 20, 20} << QVector<double>{5, 5, 5} << 12.0 << QVector<double>{}
        << QVector<double>{} << op << op << Points{{0.1, 5}, {4, 5}, {12, third}, {12, 1}} << cont << cont
        << Points{{12, third}, {12, third}, {17, beyond}, {17, 1}} << Points{};

    // Knees below the lowest voltage, at the input voltage and beyond the highest one.
    const double low = 0.2 / 12.0, lowEnd = 0.2 / 17.0;
    QTest::newRow("knees held in range")
        << QVector<double>{0.2, 20, 100} << QVector<double>{5, 5, 5} << 12.0 << QVector<double>{}
        << QVector<double>{} << Points{{0.1, 5}, {12, 5}, {12, 5}, {12, third}}
        << Points{{0.1, 5}, {4, 5}, {12, third}, {12, low}} << Points{{0.1, 2}, {0.1, 2}, {12, low}, {12, low}}
        << Points{{12, 5}, {17, 5}, {17, 5}, {17, beyond}}
        << Points{{12, third}, {12, third}, {17, beyond}, {17, lowEnd}}
        << Points{{12, low}, {12, low}, {17, lowEnd}, {17, low}} << Points{};

    // The operating area starts at the SOA curve's lowest voltage and closes on its lowest
    // current; an input-voltage box at 0 stands for the chip's default of 12 V.
    const Points opSoa = {{0.5, 5}, {4, 5}, {12, third}, {12, third}};
    QTest::newRow("with SOA curve, default input voltage")
        << QVector<double>{20, 20, 20} << QVector<double>{5, 5, 5} << 0.0 << QVector<double>{0.5, 2, 10}
        << QVector<double>{20, 8, 1.5} << opSoa << opSoa << Points{{0.5, 5}, {4, 5}, {12, third}, {12, 1.5}}
        << cont << cont << Points{{12, third}, {12, third}, {17, beyond}, {17, 1.5}}
        << Points{{0.5, 20}, {2, 8}, {10, 1.5}};

    // A table with fewer currents than voltages is drawn as far as both go. Its lowest
    // current lies above the curves, so "Min" and "g:" close at the third point's current.
    QTest::newRow("SOA curve with a missing current")
        << QVector<double>{20, 20, 20} << QVector<double>{5, 5, 5} << 12.0 << QVector<double>{0.5, 2, 10}
        << QVector<double>{20, 8} << opSoa << opSoa << opSoa << cont << cont
        << Points{{12, third}, {12, third}, {17, beyond}, {17, third}} << Points{{0.5, 20}, {2, 8}};
}

void TestPageTemplate::soaPlot()
{
    QFETCH(QVector<double>, power);
    QFETCH(QVector<double>, current);
    QFETCH(double, vin);
    QFETCH(QVector<double>, vds);
    QFETCH(QVector<double>, id);
    QFETCH(Points, max);
    QFETCH(Points, typ);
    QFETCH(Points, min);
    QFETCH(Points, y);
    QFETCH(Points, b);
    QFETCH(Points, g);
    QFETCH(Points, soa);

    RecordingHotSwapPage *p = hotSwapPage(false);
    p->initDesignTool(QStringLiteral("QP7140"));  // 2.9 V to 17 V, 12 V by default
    QDoubleSpinBox *boxes[] = {p->doubleSpinBox_minPowerLimit, p->doubleSpinBox_typPowerLimit,
                               p->doubleSpinBox_maxPowerLimit, p->doubleSpinBox_minCurrentLimit,
                               p->doubleSpinBox_typCurrentLimit, p->doubleSpinBox_maxCurrentLimit,
                               p->doubleSpinBox_inputVoltage};
    const double values[] = {power[0], power[1], power[2], current[0], current[1], current[2], vin};
    for (int i = 0; i < 7; ++i) {
        // Only the plot is under test, not the design chains behind these boxes.
        QSignalBlocker block(boxes[i]);
        boxes[i]->setValue(values[i]);
        QCOMPARE(boxes[i]->value(), values[i]);
    }
    Dialog_SOA_table *dialog = p->soaProfile->dialog;
    dialog->soaVds = std::vector<double>(vds.begin(), vds.end());
    dialog->soaId = std::vector<double>(id.begin(), id.end());
    dialog->soaDataSetName = QStringLiteral("MyFET");

    p->updateSOAprofile();

    soa_plot *plot = p->soaProfile->plot;
    const struct
    {
        const char *name;
        const QwtPlotCurve &curve;
        const Points &expected;
    } curves[] = {{"Max", plot->curveMax, max}, {"Typ", plot->curveTyp, typ}, {"Min", plot->curveMin, min},
                  {"y:", plot->curveY, y},      {"b:", plot->curveB, b},     {"g:", plot->curveG, g}};
    for (const auto &c : curves) {
        QString why;
        QVERIFY2(samePoints(curvePoints(c.curve), c.expected, &why), qPrintable(QString(c.name) + ": " + why));
        QVERIFY2(c.curve.plot() == plot, c.name);
    }
    QwtText title = plot->title();
    if (soa.isEmpty()) {
        QVERIFY(plot->curveSOA.plot() == nullptr);
        QCOMPARE(title.text(), QStringLiteral("FET Power - Operational Area"));
    } else {
        QString why;
        QVERIFY2(samePoints(curvePoints(plot->curveSOA), soa, &why), qPrintable("SOA: " + why));
        QVERIFY(plot->curveSOA.plot() == plot);
        QCOMPARE(title.text(), QStringLiteral("FET Power - Operational Area with SOA for\nMyFET"));
    }
    QCOMPARE(title.font().family(), QStringLiteral("Courier"));
    QCOMPARE(title.font().pointSize(), 10);
    QVERIFY(title.font().bold());
    QVERIFY(plot->QwtPlot::legend() == &plot->legend);
}

void TestPageTemplate::soaPlotWithoutCurrentLimits()
{
    RecordingHotSwapPage *p = hotSwapPage(false);
    p->initDesignTool(QStringLiteral("QP7140"));
    for (QDoubleSpinBox *box : {p->doubleSpinBox_minPowerLimit, p->doubleSpinBox_typPowerLimit,
                                p->doubleSpinBox_maxPowerLimit}) {
        QSignalBlocker block(box);
        box->setValue(20);
    }
    for (QDoubleSpinBox *box : {p->doubleSpinBox_minCurrentLimit, p->doubleSpinBox_typCurrentLimit,
                                p->doubleSpinBox_maxCurrentLimit}) {
        QSignalBlocker block(box);
        box->setValue(5);
    }
    p->updateSOAprofile();
    soa_plot *plot = p->soaProfile->plot;
    const Points before = curvePoints(plot->curveMax);
    QCOMPARE(before.size(), 4);

    // A design not calculated yet: a current limit at 0 leaves the plot as it was, even with
    // a new SOA curve chosen, but the fault-timeout warning is still brought up to date.
    {
        QSignalBlocker block(p->doubleSpinBox_typCurrentLimit);
        p->doubleSpinBox_typCurrentLimit->setValue(0);
    }
    p->soaProfile->dialog->soaVds = {0.5, 2};
    p->soaProfile->dialog->soaId = {20, 8};
    p->soaProfile->savedToolTip = QStringLiteral("design tip");
    p->label_faultTimeoutPeriod->setToolTip(exceededWarning);

    p->updateSOAprofile();

    QString why;
    QVERIFY2(samePoints(curvePoints(plot->curveMax), before, &why), qPrintable(why));
    QVERIFY(plot->curveSOA.plot() == nullptr);
    QCOMPARE(plot->title().text(), QStringLiteral("FET Power - Operational Area"));
    QCOMPARE(p->label_faultTimeoutPeriod->toolTip(), QStringLiteral("design tip"));
}

void TestPageTemplate::soaPlotWithoutPowerLimit_data()
{
    QTest::addColumn<QVector<double>>("vds");
    QTest::addColumn<QVector<double>>("id");
    QTest::addColumn<QPointF>("xRange");  // the axes' bounds, V and A
    QTest::addColumn<QPointF>("yRange");
    QTest::addColumn<QString>("title");
    // 0.1 V up to the QP7140's 17 V, 1 A up to the 5 A current limit, in whole decades.
    QTest::newRow("no SOA curve") << QVector<double>{} << QVector<double>{} << QPointF(0.1, 100) << QPointF(1, 10)
                                  << "FET Power - Operational Area\nNo power limit set";
    // The MOSFET curve still shows, and the axes take it in.
    QTest::newRow("with SOA curve") << QVector<double>{0.5, 2, 150} << QVector<double>{20, 8, 0.15}
                                    << QPointF(0.1, 1000) << QPointF(0.1, 100)
                                    << "FET Power - Operational Area with SOA for\nMyFET\nNo power limit set";
}

// A MOSFET power limit of 0 W allows no current a log axis can show: the plot draws no
// power-limit curve and says so, on axes of the usual decades (not 1e-100 A). A power limit
// set again brings the curves and the plot's own scaling back.
void TestPageTemplate::soaPlotWithoutPowerLimit()
{
    QFETCH(QVector<double>, vds);
    QFETCH(QVector<double>, id);
    QFETCH(QPointF, xRange);
    QFETCH(QPointF, yRange);
    QFETCH(QString, title);

    RecordingHotSwapPage *p = hotSwapPage(false);
    p->initDesignTool(QStringLiteral("QP7140"));  // 2.9 V to 17 V, 12 V by default
    auto setLimits = [p](double power) {
        for (QDoubleSpinBox *box : {p->doubleSpinBox_minPowerLimit, p->doubleSpinBox_typPowerLimit,
                                    p->doubleSpinBox_maxPowerLimit}) {
            QSignalBlocker block(box);
            box->setValue(power);
        }
        for (QDoubleSpinBox *box : {p->doubleSpinBox_minCurrentLimit, p->doubleSpinBox_typCurrentLimit,
                                    p->doubleSpinBox_maxCurrentLimit}) {
            QSignalBlocker block(box);
            box->setValue(5);
        }
    };
    p->soaProfile->dialog->soaVds = std::vector<double>(vds.begin(), vds.end());
    p->soaProfile->dialog->soaId = std::vector<double>(id.begin(), id.end());
    p->soaProfile->dialog->soaDataSetName = QStringLiteral("MyFET");
    soa_plot *plot = p->soaProfile->plot;
    QwtPlotCurve *const powerCurves[] = {&plot->curveMax, &plot->curveTyp, &plot->curveMin,
                                         &plot->curveY,   &plot->curveB,   &plot->curveG};
    auto axis = [plot](int which) {
        const QwtInterval range = plot->axisInterval(which);
        return QPointF(range.minValue(), range.maxValue());
    };
    auto near = [](const QPointF &a, const QPointF &b) {
        return std::fabs(a.x() - b.x()) <= 1e-9 * b.x() && std::fabs(a.y() - b.y()) <= 1e-9 * b.y();
    };

    // Drawn with a power limit first: the curves a 0 W limit has to take away.
    setLimits(20);
    p->updateSOAprofile();
    for (const QwtPlotCurve *curve : powerCurves)
        QVERIFY2(curve->plot() == plot, qPrintable(curve->title().text()));

    setLimits(0);
    p->updateSOAprofile();

    for (const QwtPlotCurve *curve : powerCurves)
        QVERIFY2(curve->plot() == nullptr, qPrintable(curve->title().text()));
    QCOMPARE(plot->curveSOA.plot() == plot, !vds.isEmpty());
    QCOMPARE(plot->title().text(), title);
    QVERIFY2(near(axis(QwtPlot::xBottom), xRange), qPrintable(QStringLiteral("x %1 to %2").arg(axis(QwtPlot::xBottom).x()).arg(axis(QwtPlot::xBottom).y())));
    QVERIFY2(near(axis(QwtPlot::yLeft), yRange), qPrintable(QStringLiteral("y %1 to %2").arg(axis(QwtPlot::yLeft).x()).arg(axis(QwtPlot::yLeft).y())));

    setLimits(20);
    p->updateSOAprofile();

    for (const QwtPlotCurve *curve : powerCurves)
        QVERIFY2(curve->plot() == plot, qPrintable(curve->title().text()));
    QVERIFY(!plot->title().text().contains(QStringLiteral("No power limit")));
    QVERIFY(plot->axisAutoScale(QwtPlot::xBottom));
    QVERIFY(plot->axisAutoScale(QwtPlot::yLeft));
    // The lowest current drawn is the 20 W limit at 17 V.
    QVERIFY(plot->axisInterval(QwtPlot::yLeft).minValue() >= 0.1);
}

// The title with a chosen SOA curve is wider than the plot on a design page; it must show
// whole, wrapped onto as many lines as it needs, not cut at both ends.
void TestPageTemplate::soaTitleFitsThePlot()
{
    RecordingHotSwapPage *p = hotSwapPage(false);
    p->initDesignTool(QStringLiteral("QP7140"));
    QDoubleSpinBox *boxes[] = {p->doubleSpinBox_minPowerLimit, p->doubleSpinBox_typPowerLimit,
                               p->doubleSpinBox_maxPowerLimit, p->doubleSpinBox_minCurrentLimit,
                               p->doubleSpinBox_typCurrentLimit, p->doubleSpinBox_maxCurrentLimit};
    const double values[] = {20, 25, 30, 10, 12, 14};
    for (int i = 0; i < 6; ++i) {
        QSignalBlocker block(boxes[i]);
        boxes[i]->setValue(values[i]);
    }
    p->soaProfile->dialog->soaVds = {0.5, 2, 20};
    p->soaProfile->dialog->soaId = {40, 20, 2};
    p->soaProfile->dialog->soaDataSetName = QStringLiteral("IPB017N10N5 at 25 C");
    p->updateSOAprofile();

    soa_plot *plot = p->soaProfile->plot;
    QVERIFY(plot->title().text().contains(QStringLiteral("IPB017N10N5")));
    plot->setParent(nullptr);
    plot->resize(300, 320);
    plot->show();
    QVERIFY(QTest::qWaitForWindowExposed(plot));
    QApplication::processEvents();

    const QwtTextLabel *label = plot->titleLabel();
    const QRect room = label->contentsRect();
    const QwtText title = plot->title();
    const QFontMetrics metrics(title.font());
    const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 10000), title.renderFlags(), title.text());
    QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
             qPrintable(QStringLiteral("needs %1x%2, has %3x%4")
                            .arg(needed.width()).arg(needed.height()).arg(room.width()).arg(room.height())));
    // Each line of the title fits on its own, not only the box around them.
    for (const QString &line : title.text().split(QLatin1Char('\n')))
        for (const QString &word : line.split(QLatin1Char(' ')))
            QVERIFY(metrics.horizontalAdvance(word) <= room.width());
    plot->hide();
    plot->setParent(p);
}

// Before the chip's design set-up has run, the default and highest input voltages are 0 and
// a design may show no power limit yet: the curves then touch 0 V, where the power limit
// allows any current. No point may come out as NaN, which would spoil the plot's scales.
void TestPageTemplate::soaPlotBeforeTheChipIsKnown()
{
    RecordingHotSwapPage *p = hotSwapPage(false);
    QCOMPARE(p->vinNominal, 0.0);
    for (QDoubleSpinBox *box : {p->doubleSpinBox_minPowerLimit, p->doubleSpinBox_typPowerLimit,
                                p->doubleSpinBox_maxPowerLimit, p->doubleSpinBox_inputVoltage}) {
        QSignalBlocker block(box);
        box->setValue(0);
    }
    for (QDoubleSpinBox *box : {p->doubleSpinBox_minCurrentLimit, p->doubleSpinBox_typCurrentLimit,
                                p->doubleSpinBox_maxCurrentLimit}) {
        QSignalBlocker block(box);
        box->setValue(5);
    }

    p->updateSOAprofile();

    soa_plot *plot = p->soaProfile->plot;
    for (const QwtPlotCurve *curve : {&plot->curveMax, &plot->curveTyp, &plot->curveMin, &plot->curveY,
                                      &plot->curveB, &plot->curveG}) {
        QCOMPARE(int(curve->dataSize()), 4);
        for (const QPointF &point : curvePoints(*curve))
            QVERIFY2(std::isfinite(point.x()) && std::isfinite(point.y()),
                     qPrintable(curve->title().text()));
    }
    // At 0 V the current limit holds.
    QCOMPARE(curvePoints(plot->curveMax)[2], QPointF(0, 5));
}

QTEST_MAIN(TestPageTemplate)
#include "tst_page_template.moc"
