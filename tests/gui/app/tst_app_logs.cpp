// The log docks and the two text routes: the telemetry/EIN log dock's file, the
// traffic dock's limit, Clear and Save, standard output into the event log, and the
// trace pipe into the traffic view.
#include "NewestLineFollower.h"
#include "QDebugStream.h"
#include "modal_helper.h"
#include "pmbusTrafficLog.h"
#include "q_io_redirect.h"
#include "telemetryDataLog.h"

#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

bool writeAllFd(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

QStringList lines(const QPlainTextEdit *edit)
{
    return edit->toPlainText().split(QLatin1Char('\n'));
}

// Trace-like lines numbered from first to last - 1.
QStringList numbered(int first, int last)
{
    QStringList out;
    for (int i = first; i < last; ++i)
        out << QString("S 80W %1 R 81R 12 34 P").arg(i);
    return out;
}

QStringList paragraphs(const QTextEdit *edit)
{
    const QString text = edit->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

} // namespace

class TestAppLogs : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(dir.isValid());
    }

    void telemetryLogSave_data();
    void telemetryLogSave();
    void telemetryLogCancelledSaveWritesNothing();
    void telemetryLogMaximumBlockCount();

    void trafficLogLimitClearAndSave();
    void trafficLogHelpBox();
    void trafficLogSaveEmpty();
    void hiddenTrafficLogHoldsNewestLines_data();
    void hiddenTrafficLogHoldsNewestLines();
    void hiddenTrafficLogClearSaveAndLimit();
    void shownTrafficLogAddsAtReadingPace_data();
    void shownTrafficLogAddsAtReadingPace();

    void consoleRouteLines();
    void logFollowsItsNewestLine_data();
    void logFollowsItsNewestLine();
    void consoleRouteFlushesPartialLineAndRestores();

    void trafficPipeDeliversLines();
    void trafficPipeLongLineAndCrLf();
    void trafficPipeBurstKeepsEveryLineInOrder_data();
    void trafficPipeBurstKeepsEveryLineInOrder();
    void trafficReaderHandsOverInBatches();
    void trafficPipeStopsWithPendingData();
    void trafficPipeFailureLeavesNoDescriptor();
    void descriptorRedirectAndRestore();

private:
    QTemporaryDir dir;
};

void TestAppLogs::telemetryLogSave_data()
{
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");

    const QString h = "Relative time (msec), Accum";
    QTest::newRow("heading added") << h << "1,2\n3,4" << QByteArray("Relative time (msec), Accum\n1,2\n3,4\n");
    QTest::newRow("heading already first line") << h << h + "\n1,2" << QByteArray("Relative time (msec), Accum\n1,2\n");
    QTest::newRow("heading only a prefix of the first line")
        << h << h + ", Extra\n1,2" << QByteArray("Relative time (msec), Accum\nRelative time (msec), Accum, Extra\n1,2\n");
    QTest::newRow("heading on a later line only") << h << "1,2\n" + h << QByteArray("Relative time (msec), Accum\n1,2\nRelative time (msec), Accum\n");
    QTest::newRow("no heading") << QString() << "1,2" << QByteArray("1,2\n");
    QTest::newRow("empty log with heading") << h << QString() << QByteArray("Relative time (msec), Accum\n\n");
}

void TestAppLogs::telemetryLogSave()
{
    QFETCH(QString, heading);
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);

    telemetryDataLog dock;
    dock.heading = heading;
    dock.textEdit->setPlainText(text);
    const QString base = dir.filePath(QString("log_%1").arg(QTest::currentDataTag()).replace(' ', '_'));
    QString title;
    answerNextFileDialog(base, &title); // typed without a suffix
    dock.pushButton_saveFile->click();

    QCOMPARE(title, QString("Save File"));
    QCOMPARE(readAll(base + ".csv"), expected);
}

void TestAppLogs::telemetryLogCancelledSaveWritesNothing()
{
    telemetryDataLog dock;
    dock.textEdit->setPlainText("1,2");
    const QStringList before = QDir(dir.path()).entryList(QDir::Files);
    answerNextFileDialog(QString());
    dock.saveToFile();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), before);
}

void TestAppLogs::telemetryLogMaximumBlockCount()
{
    telemetryDataLog dock;
    QCOMPARE(dock.windowTitle(), QString("Telemetry Data Log"));
    QCOMPARE(dock.objectName(), QString("dockWidget"));
    QVERIFY(dock.textEdit->isReadOnly());
    QVERIFY(dock.setProperty("maximumBlockCount", 3));
    for (int i = 0; i < 5; ++i)
        dock.textEdit->appendPlainText(QString::number(i));
    QCOMPARE(dock.property("maximumBlockCount").toInt(), 3);
    QCOMPARE(lines(dock.textEdit), QStringList({"2", "3", "4"}));
    QVERIFY(dock.setProperty("heading", QString("a,b")));
    QCOMPARE(dock.heading, QString("a,b"));
}

void TestAppLogs::trafficLogLimitClearAndSave()
{
    pmbusTrafficLog dock;
    QCOMPARE(dock.windowTitle(), QString("PMBus Traffic Log"));
    QCOMPARE(dock.spinBox_maxLines->value(), 10000);
    QCOMPARE(dock.spinBox_maxLines->minimum(), 10);
    QCOMPARE(dock.spinBox_maxLines->maximum(), 100000);
    QCOMPARE(dock.textEdit->maximumBlockCount(), 10000);

    for (int i = 0; i < 30; ++i)
        dock.textEdit->appendPlainText(QString("line %1").arg(i));
    // Lowering the limit below what is shown drops the oldest lines at once.
    dock.spinBox_maxLines->setValue(12);
    QCOMPARE(dock.textEdit->blockCount(), 12);
    QCOMPARE(lines(dock.textEdit).first(), QString("line 18"));
    for (int i = 30; i < 40; ++i)
        dock.textEdit->appendPlainText(QString("line %1").arg(i));
    QCOMPARE(dock.textEdit->blockCount(), 12);
    QCOMPARE(lines(dock.textEdit).last(), QString("line 39"));

    const QString base = dir.filePath("traffic");
    answerNextFileDialog(base);
    dock.pushButton_saveFile->click();
    QByteArray expected;
    for (int i = 28; i < 40; ++i)
        expected += QString("line %1\n").arg(i).toLatin1();
    QCOMPARE(readAll(base + ".txt"), expected);

    dock.pushButton_clear->click();
    QCOMPARE(dock.textEdit->toPlainText(), QString());
    for (int i = 0; i < 20; ++i)
        dock.textEdit->appendPlainText(QString("again %1").arg(i));
    QCOMPARE(dock.textEdit->blockCount(), 12); // the limit survives Clear
}

void TestAppLogs::trafficLogHelpBox()
{
    pmbusTrafficLog dock;
    dock.show();
    QVERIFY(!dock.helpBox->isVisible());
    dock.pushButton_help->click();
    QVERIFY(dock.helpBox->isVisible());
    QVERIFY(!dock.helpBox->isModal());
    QCOMPARE(dock.helpBox->windowTitle(), QString("PMBus Traffic Help"));
    QVERIFY(dock.helpBox->text().startsWith("<h2>SMBus Transaction Type</h2><p>BW - Block Write</p>"));
    QVERIFY(dock.helpBox->text().endsWith("<p>P - Stop</p><p>* - NACK</p>"));
}

void TestAppLogs::trafficLogSaveEmpty()
{
    pmbusTrafficLog dock;
    const QString name = dir.filePath("empty.txt");
    answerNextFileDialog(name);
    dock.saveToFile();
    QCOMPARE(readAll(name), QByteArray("\n"));
}

// Lines that arrive while the traffic dock is hidden are not laid out: the view stays as it
// was, the dock holds only the newest lines up to its limit, and opening it shows exactly
// what the view would hold had every line been added to it at once.
void TestAppLogs::hiddenTrafficLogHoldsNewestLines_data()
{
    QTest::addColumn<int>("shownBefore");  // lines added while the dock was open
    QTest::addColumn<int>("whileHidden");  // lines that came while it was hidden
    QTest::addColumn<int>("batch");        // lines per hand-over from the pipe
    QTest::addColumn<int>("limit");        // "Max Log Lines"
    QTest::newRow("all fit") << 10 << 20 << 7 << 50;
    QTest::newRow("exactly the limit") << 0 << 50 << 50 << 50;
    QTest::newRow("more than the limit") << 10 << 500 << 13 << 50;
    QTest::newRow("one batch larger than the limit") << 5 << 300 << 300 << 50;
    QTest::newRow("old lines pushed out") << 40 << 30 << 4 << 50;
}

void TestAppLogs::hiddenTrafficLogHoldsNewestLines()
{
    QFETCH(int, shownBefore);
    QFETCH(int, whileHidden);
    QFETCH(int, batch);
    QFETCH(int, limit);

    qint64 now = 0;
    pmbusTrafficLog dock(nullptr, [&now] { return now; });
    dock.spinBox_maxLines->setValue(limit);
    dock.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dock));
    if (shownBefore > 0)
        dock.appendPlainText(numbered(0, shownBefore).join('\n'));
    const QString shown = dock.textEdit->toPlainText();
    dock.hide();
    now += 10 * pmbusTrafficLog::showEveryMs;

    const int total = shownBefore + whileHidden;
    for (int i = shownBefore; i < total; i += batch)
        dock.appendPlainText(numbered(i, std::min(i + batch, total)).join('\n'));
    QCOMPARE(dock.textEdit->toPlainText(), shown);  // nothing laid out while hidden
    QCOMPARE(dock.pendingLineCount(), std::min(whileHidden, limit));

    dock.show();
    QCOMPARE(dock.pendingLineCount(), 0);
    const QStringList all = numbered(0, total);
    QCOMPARE(lines(dock.textEdit), all.mid(std::max(0, total - limit)));

    // Open, the dock adds the lines that come at its own pace: those that come within a period
    // of the last addition wait for its end.
    now += pmbusTrafficLog::showEveryMs - 1;
    dock.appendPlainText(QStringLiteral("next"));
    QCOMPARE(dock.pendingLineCount(), 1);
    QCOMPARE(lines(dock.textEdit), all.mid(std::max(0, total - limit)));
    now += 1;
    dock.catchUp();
    QCOMPARE(dock.pendingLineCount(), 0);
    QCOMPARE(lines(dock.textEdit).last(), QString("next"));
    QCOMPARE(dock.textEdit->blockCount(), std::min(total + 1, limit));
}

// Clear and a lower limit act on pending lines too, and Save writes them.
void TestAppLogs::hiddenTrafficLogClearSaveAndLimit()
{
    pmbusTrafficLog dock;
    dock.appendPlainText(numbered(0, 40).join('\n'));
    QCOMPARE(dock.pendingLineCount(), 40);
    dock.spinBox_maxLines->setValue(15);
    QCOMPARE(dock.pendingLineCount(), 15);
    dock.spinBox_maxLines->setValue(30);  // lines once dropped stay dropped
    QCOMPARE(dock.pendingLineCount(), 15);

    const QString name = dir.filePath("pending.txt");
    answerNextFileDialog(name);
    dock.saveToFile();
    QCOMPARE(readAll(name), (numbered(25, 40).join('\n') + "\n").toLatin1());

    dock.textEdit->clear();
    dock.appendPlainText(numbered(0, 5).join('\n'));
    QCOMPARE(dock.pendingLineCount(), 5);
    dock.pushButton_clear->click();
    QCOMPARE(dock.pendingLineCount(), 0);
    QCOMPARE(dock.textEdit->toPlainText(), QString());
}

// Shown, the dock adds the trace to its view a few times a second however fast it comes:
// the lines that come within a period wait for its end and go in together, in one edit that
// also trims the view to its limit. Every line reaches the view once and in order, the view
// keeps the newest up to its limit, Save writes the lines still waiting too, and the dock's own
// timer adds them at the end of the period. The test moves the dock's clock itself.
void TestAppLogs::shownTrafficLogAddsAtReadingPace_data()
{
    QTest::addColumn<int>("batches");    // hand-overs from the pipe
    QTest::addColumn<int>("batchLines"); // lines in each
    QTest::addColumn<int>("everyMs");    // time between two hand-overs
    QTest::addColumn<int>("limit");      // "Max Log Lines"
    // The pipe's reader hands over about once a frame while the read loop runs at 10 ms.
    QTest::newRow("a frame's lines at a time") << 120 << 40 << 16 << 10000;
    QTest::newRow("more than the limit in a period") << 120 << 40 << 16 << 100;
    QTest::newRow("one line at a time") << 300 << 1 << 5 << 10000;
    QTest::newRow("slower than the pace") << 10 << 3 << 400 << 10000;
}

void TestAppLogs::shownTrafficLogAddsAtReadingPace()
{
    QFETCH(int, batches);
    QFETCH(int, batchLines);
    QFETCH(int, everyMs);
    QFETCH(int, limit);

    qint64 now = 1000;
    pmbusTrafficLog dock(nullptr, [&now] { return now; });
    dock.spinBox_maxLines->setValue(limit);
    dock.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dock));

    int edits = 0;
    connect(dock.textEdit, &QPlainTextEdit::textChanged, &dock, [&edits] { ++edits; });
    int additions = 0;
    QString last;
    const int total = batches * batchLines;
    for (int b = 0; b < batches; ++b) {
        dock.appendPlainText(numbered(b * batchLines, (b + 1) * batchLines).join('\n'));
        QVERIFY(dock.textEdit->blockCount() <= limit);
        QVERIFY(dock.pendingLineCount() <= limit);
        const QString shownLast = lines(dock.textEdit).last();
        if (shownLast != last)
            ++additions;
        last = shownLast;
        now += everyMs;
    }
    // At most one addition per period, the first at once.
    const int periods = int((qint64(batches) * everyMs) / pmbusTrafficLog::showEveryMs) + 1;
    QVERIFY2(additions <= std::min(periods, batches),
             qPrintable(QString("%1 additions in %2 periods").arg(additions).arg(periods)));
    QVERIFY2(edits <= 3 * additions, qPrintable(QString("%1 edits for %2 additions").arg(edits).arg(additions)));

    const QStringList all = numbered(0, total);
    const QStringList kept = all.mid(std::max(0, total - limit));
    // Save writes what the view holds and what waits for it.
    const QString name = dir.filePath(QString("paced_%1.txt").arg(QTest::currentDataTag()).replace(' ', '_'));
    answerNextFileDialog(name);
    dock.saveToFile();
    QCOMPARE(readAll(name), (kept.join('\n') + '\n').toLatin1());
    QCOMPARE(lines(dock.textEdit), kept);

    // Lines that come within a period of the last addition wait for its end, and the dock's
    // timer adds them.
    now += pmbusTrafficLog::showEveryMs;
    dock.appendPlainText(QStringLiteral("after the save"));
    QCOMPARE(lines(dock.textEdit).last(), QString("after the save"));
    dock.appendPlainText(QStringLiteral("one more"));
    QCOMPARE(dock.pendingLineCount(), 1);
    now += pmbusTrafficLog::showEveryMs;
    QTRY_COMPARE(dock.pendingLineCount(), 0);
    QCOMPARE(lines(dock.textEdit).last(), QString("one more"));
    QCOMPARE(dock.textEdit->blockCount(), std::min(total + 2, limit));
}

void TestAppLogs::consoleRouteLines()
{
    QTextEdit log;
    {
        QDebugStream route(std::cout, &log);
        std::cout << "first line" << std::endl;
        QCOMPARE(paragraphs(&log), QStringList({"first line"}));
        std::cout << "a\nb";
        QCOMPARE(paragraphs(&log), QStringList({"first line", "a"}));
        std::cout << "c\n";
        QCOMPARE(paragraphs(&log), QStringList({"first line", "a", "bc"}));
        // C stdio writes to the same log, interleaved in program order.
        std::printf(">> from printf %d\n", 42);
        std::cout << ">> from cout" << '\n';
        std::puts("puts line");
        QCOMPARE(paragraphs(&log), QStringList({"first line", "a", "bc", ">> from printf 42", ">> from cout", "puts line"}));
    }
}

// The event log (standard output into a text browser, as the window routes it) and the traffic
// log, in a window made narrower after a burst of long lines, as the docks are when the window
// around them changes: lines wrap further and the text grows above the view. A view that stood
// at its end shows the newest line, then and as more come; one the user scrolled up to read
// stays off the end, and follows again once scrolled back down.
void TestAppLogs::logFollowsItsNewestLine_data()
{
    QTest::addColumn<bool>("trafficLog");
    QTest::addColumn<bool>("scrolledUp");
    QTest::newRow("event log at its end") << false << false;
    QTest::newRow("event log scrolled up") << false << true;
    QTest::newRow("traffic log at its end") << true << false;
    QTest::newRow("traffic log scrolled up") << true << true;
}

void TestAppLogs::logFollowsItsNewestLine()
{
    QFETCH(bool, trafficLog);
    QFETCH(bool, scrolledUp);

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    QAbstractScrollArea *view = nullptr;
    pmbusTrafficLog *traffic = nullptr;
    std::unique_ptr<QDebugStream> route;
    qint64 now = 0;
    if (trafficLog) {
        traffic = new pmbusTrafficLog(&window, [&now] { return now; });
        layout->addWidget(traffic);
        view = traffic->textEdit;
    } else {
        auto *events = new QTextBrowser(&window);
        new NewestLineFollower(events);
        layout->addWidget(events);
        route = std::make_unique<QDebugStream>(std::cout, events);
        view = events;
    }
    auto add = [&](int first, int last) {
        for (int i = first; i < last; ++i) {
            const QString line = QStringLiteral("! Telemetry read failed (READ_VIN, READ_IIN, READ_VOUT, READ_PIN, "
                                                "READ_TEMPERATURE_1, READ_VAUX): line %1")
                                     .arg(i);
            if (traffic)
                traffic->appendPlainText(line);
            else
                std::cout << line.toStdString() << std::endl;
        }
        // The traffic dock adds what came at the end of its period.
        if (traffic) {
            now += pmbusTrafficLog::showEveryMs;
            traffic->catchUp();
        }
        QCoreApplication::processEvents();
    };
    window.resize(900, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QScrollBar *bar = view->verticalScrollBar();

    add(0, 100);
    QCOMPARE(bar->value(), bar->maximum());
    if (scrolledUp)
        bar->setValue(bar->maximum() / 2);
    window.resize(300, 300);
    QCoreApplication::processEvents();
    add(100, 105);

    if (scrolledUp) {
        QVERIFY(bar->value() < bar->maximum());
        bar->setValue(bar->maximum());
        window.resize(250, 300);
        QCoreApplication::processEvents();
        add(105, 110);
    }
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());
}

void TestAppLogs::consoleRouteFlushesPartialLineAndRestores()
{
    std::streambuf *const originalBuf = std::cout.rdbuf();
    FILE *const originalStdout = stdout;
    QTextEdit log;
    {
        QDebugStream route(std::cout, &log);
        QVERIFY(std::cout.rdbuf() != originalBuf);
        std::cout << "no newline yet";
        QCOMPARE(log.toPlainText(), QString());
    }
    QCOMPARE(log.toPlainText(), QString("no newline yet"));
    QCOMPARE(std::cout.rdbuf(), originalBuf);
    QCOMPARE(stdout, originalStdout);
}

void TestAppLogs::trafficPipeDeliversLines()
{
    QPlainTextEdit view;
    o_redirect redirect(&view);
    QVERIFY(redirect.writeFd() >= 0);
    QVERIFY(writeAllFd(redirect.writeFd(), "2026-12-14 05:00:00.000 S 80W 01 R 81R 80 P\nsecond\n"));
    QTRY_COMPARE(lines(&view), QStringList({"2026-12-14 05:00:00.000 S 80W 01 R 81R 80 P", "second"}));
    // A line without its terminator is held back until the terminator comes.
    QVERIFY(writeAllFd(redirect.writeFd(), "thi"));
    QTest::qWait(50);
    QCOMPARE(view.blockCount(), 2);
    QVERIFY(writeAllFd(redirect.writeFd(), "rd\n"));
    QTRY_COMPARE(lines(&view).value(2), QString("third"));
}

void TestAppLogs::trafficPipeLongLineAndCrLf()
{
    QPlainTextEdit view;
    o_redirect redirect(&view);
    // Longer than one read of the reader (64 kB): the line comes out of the pipe in several
    // pieces and still arrives whole, once.
    const QByteArray longLine(3 * 64 * 1024 + 17, 'x');
    QVERIFY(writeAllFd(redirect.writeFd(), longLine + "\n"));
    QTRY_COMPARE(view.blockCount(), 1);
    QTRY_COMPARE(view.toPlainText().size(), longLine.size());
    QVERIFY(writeAllFd(redirect.writeFd(), "crlf\r\n"));
    // A carriage return ends a line too, so CR LF gives the line and an empty one.
    QTRY_COMPARE(lines(&view), QStringList({QString(longLine), "crlf", ""}));
}

// A burst larger than the pipe: every line arrives once, whole and in order, however the
// reader cuts the bytes into reads and the lines into hand-overs, in the frames of a view that
// adds lines as they come and in the longer ones of a target that shows them at its own pace.
void TestAppLogs::trafficPipeBurstKeepsEveryLineInOrder_data()
{
    QTest::addColumn<bool>("pacedTarget");
    QTest::newRow("lines added as they come") << false;
    QTest::newRow("lines shown at the target's pace") << true;
}

void TestAppLogs::trafficPipeBurstKeepsEveryLineInOrder()
{
    QFETCH(bool, pacedTarget);
    QPlainTextEdit view;
    view.setMaximumBlockCount(0);
    o_redirect redirect(&view);
    redirect.setPacedTarget(pacedTarget);
    QStringList expected;
    QByteArray burst;
    for (int i = 0; i < 40000; ++i) {
        // Short and long lines, an empty one now and then, some ended by CR LF.
        QByteArray line = "2026-12-14 05:00:00.000 S 80W " + QByteArray::number(i);
        if (i % 97 == 0)
            line += QByteArray(1500 + i % 700, 'z');
        if (i % 53 == 0)
            line.clear();
        expected << QString::fromLatin1(line);
        if (i % 31 == 0) {
            burst += line + "\r\n";
            expected << QString();
        } else {
            burst += line + "\n";
        }
    }
    QVERIFY(writeAllFd(redirect.writeFd(), burst));
    QTRY_COMPARE_WITH_TIMEOUT(view.blockCount(), expected.size(), 20000);
    QCOMPARE(lines(&view), expected);
}

// Lines that wait for the reader go to the view together, not one hand-over (a queued event
// and a layout in the GUI thread) each: lines written while the reader is held, here all of
// them before it starts, arrive in a few hand-overs, each line once and in order, and the dock
// keeps its newest 10000. A regular file stands for the pipe: all it holds can be read at once
// and its end is the end of the data, so nothing here depends on timing.
void TestAppLogs::trafficReaderHandsOverInBatches()
{
    const int total = 12000;
    const QStringList written = numbered(0, total);
    const QString path = dir.filePath("trace.txt");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write((written.join('\n') + '\n').toLatin1()) > 0);
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    QVERIFY(fd >= 0);

    qint64 now = 0;
    pmbusTrafficLog dock(nullptr, [&now] { return now; });
    dock.show();
    QCOMPARE(dock.textEdit->maximumBlockCount(), 10000);
    ReaderThread reader(fd);
    int handOvers = 0;
    connect(&reader, &ReaderThread::dataAvailable, &dock, [&](const QString &lines) {
        ++handOvers;
        dock.appendPlainText(lines);
    });
    reader.start();
    QVERIFY(reader.wait(60000));  // it ends at the end of the data
    ::close(fd);
    QCoreApplication::sendPostedEvents();
    now += pmbusTrafficLog::showEveryMs;
    dock.catchUp();

    QVERIFY2(handOvers >= 1 && handOvers <= 8, qPrintable(QString::number(handOvers)));
    QCOMPARE(lines(dock.textEdit), written.mid(total - 10000));
}

void TestAppLogs::trafficPipeStopsWithPendingData()
{
    // Stopping must end the reader cleanly and promptly, also with unread bytes and a
    // partial line in the pipe, and give back both ends of the pipe.
    const int fdsBefore = QDir("/proc/self/fd").count();
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 20; ++i) {
        QPlainTextEdit view;
        auto redirect = new o_redirect(&view);
        QVERIFY(writeAllFd(redirect->writeFd(), QByteArray(600, 'y') + "\npartial"));
        delete redirect;
    }
    QVERIFY2(t.elapsed() < 5000, "stopping the reader took too long");
    QCOMPARE(QDir("/proc/self/fd").count(), fdsBefore);
}

void TestAppLogs::trafficPipeFailureLeavesNoDescriptor()
{
    // Use up every descriptor the process may have, so the pipe cannot be made.
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_NOFILE, &saved), 0);
    const int lowest = ::dup(0);
    QVERIFY(lowest >= 0);
    ::close(lowest);
    rlimit tight = saved;
    tight.rlim_cur = rlim_t(lowest);
    QCOMPARE(setrlimit(RLIMIT_NOFILE, &tight), 0);

    QPlainTextEdit view;
    auto redirect = new o_redirect(&view);
    const int fd = redirect->writeFd();
    QCOMPARE(setrlimit(RLIMIT_NOFILE, &saved), 0);

    QCOMPARE(fd, -1);
    delete redirect; // no reader was started; nothing to stop or close
}

void TestAppLogs::descriptorRedirectAndRestore()
{
    const QString path = dir.filePath("descriptor.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const int fd = file.handle();

    QPlainTextEdit view;
    {
        io_redirect redirect(fd, &view);
        QVERIFY(writeAllFd(fd, "into the view\n"));
        QTRY_COMPARE(view.toPlainText(), QString("into the view"));
        // Leaving the scope must not hang although fd itself is a write end of the pipe.
    }
    QVERIFY(writeAllFd(fd, "into the file\n"));
    file.close();
    QCOMPARE(readAll(path), QByteArray("into the file\n"));
}

QTEST_MAIN(TestAppLogs)
#include "tst_app_logs.moc"
