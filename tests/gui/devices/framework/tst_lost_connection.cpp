// A device page whose adapter's connection is lost, or whose adapter stops answering while the
// page reads, on real chip pages of both generations: a virtual adapter's connection that its
// server closed is made again by the next tick or by Run, a Run on an adapter that does not
// answer is told so, and reading goes on by itself once a halted server runs again; a reconnect
// that fails is told for each press of Run, which stays offered. A write or a command carried out
// by a halted server once it runs again is read back and shown, and a user's write that finds the
// adapter answering again carries the user's value.
#include "HexSpinBox.h"
#include "ModalAnswerer.h"
#include "OutageBench.h"
#include "QP7310StackedWidget.h"
#include "StderrCapture.h"
#include "TCPClientSocketIO.h"
#include "WidgetPinDemoPage.h"
#include "groupBoxBBTelemetry.h"
#include "groupBoxOutputControl.h"
#include "groupBoxRegisterLimit.h"
#include "groupBoxTelemetry.h"
#include "hvn_1st_gen_common.h"
#include "hvn_1st_gen_hotSwap.h"
#include "hvn_2nd_gen_common.h"
#include "sim_launcher.h"
#include "telemetryDataLog.h"
#include "watchedControls.h"
#include "writeRefusal.h"

#include <PMBusLib.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include <algorithm>
#include <string>

#include <signal.h>

using pagetest::greyedText;
using pagetest::onPage;

class TestLostConnection : public QObject, private pagetest::OutageBench
{
    Q_OBJECT

private slots:
    void initTestCase() { startBench(); }
    void cleanupTestCase() { stopBench(); }
    void init() { resetBench(); }
    void cleanup() { closeOutageBench(); }

    void lostVirtualConnectionIsMadeAgainByRun_data();
    void lostVirtualConnectionIsMadeAgainByRun();
    void connectionTheServerEndedIsMadeAgainByTheNextTick_data();
    void connectionTheServerEndedIsMadeAgainByTheNextTick();
    void writeOnAConnectionTheServerClosed_data();
    void writeOnAConnectionTheServerClosed();
    void typedWriteWhoseConnectionEndsIsOneWrite_data();
    void typedWriteWhoseConnectionEndsIsOneWrite();
    void putBackEmitsNothingAWriteHears_data();
    void putBackEmitsNothingAWriteHears();
    void runOnASilentAdapterIsTold_data();
    void runOnASilentAdapterIsTold();
    void writeCarriedOutLateIsShown_data();
    void writeCarriedOutLateIsShown();
    void usersWriteFindsTheAdapterAnswering_data();
    void usersWriteFindsTheAdapterAnswering();
    void commandCarriedOutLateIsShown_data();
    void commandCarriedOutLateIsShown();
    void failedReconnectIsToldOncePerRun();
    void failedReconnectLeavesRunOffered();
};

// The simulator closes the connection, and the next tick's new connection fails too: the server
// has ended, or it closes every connection. The close is told once, the failed new connection
// once, later ticks neither connect again nor tell anything new, and Run connects again once the
// server answers, after which the page reads as before.
void TestLostConnection::lostVirtualConnectionIsMadeAgainByRun_data()
{
    QTest::addColumn<bool>("serverEnds");  // else it closes every connection
    QTest::addColumn<QString>("newConnection");
    QTest::newRow("server ended")
        << true
        << QStringLiteral("! The host adapter virtual-%1 still does not answer: its server cannot be reached. Once it "
                          "runs again, Stop and Run connect it again")
               .arg(simPort);
    QTest::newRow("server closes every connection")
        << false
        << QStringLiteral("! The host adapter virtual-%1 failed on the new connection too (its server closed it). Once "
                          "its server answers, Stop and Run connect it again")
               .arg(simPort);
}

void TestLostConnection::lostVirtualConnectionIsMadeAgainByRun()
{
    QFETCH(bool, serverEnds);
    QFETCH(QString, newConnection);
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort, QStringLiteral("QP7140")));
    StderrCapture err;
    QVERIFY(tick("runDLL"));
    QVERIFY(sim.inject(serverEnds ? "close addr=0x40 count=1 value=0" : "close addr=0x40 count=-1 value=0"));
    QVERIFY(tick("runDLL"));
    if (serverEnds)
        QVERIFY(sim.stop());
    QVERIFY(tick("runDLL"));
    if (!serverEnds)
        QVERIFY(sim.clearLog());
    QVERIFY(tick("runDLL"));
    QVERIFY(tick("runDLL"));
    if (!serverEnds)
        QCOMPARE(int(sim.transactions().size()), 0);
    QStringList told = eventLog();
    const QString closed =
        QStringLiteral("! The host adapter virtual-%1 lost its connection, which its server closed.").arg(simPort);
    QCOMPARE(count(told, closed), 1);
    QCOMPARE(count(told, newConnection), 1);
    QCOMPARE(count(told, QStringLiteral("! The host adapter")), 2);

    if (serverEnds)
        startSimulator({simPort}, board, 0);
    else
        QVERIFY(sim.clearInjections());
    QVERIFY(QMetaObject::invokeMethod(page, "stopReadBoard", Qt::DirectConnection));
    w->actionApplyConfig->trigger();
    stopTimers();
    QVERIFY(tick("runDLL"));
    err.text();
    QVERIFY(!sim.transactions().empty());
    told = eventLog();
    QCOMPARE(count(told, QStringLiteral(">> The host adapter virtual-%1 answers again.").arg(simPort)), 1);
    QCOMPARE(count(told, QStringLiteral(">> Telemetry read succeeds again.")), 1);
    QCOMPARE(count(told, QStringLiteral("! The host adapter")), 2);
}

// While the page reads, the simulator sends a telemetry block two bytes longer than the read asks
// for, or closes the connection, once; it takes a new connection at once. The event log tells what
// happened, not that the adapter does not answer; nothing of the long reply is taken as a
// reading; the next tick connects again by itself, says so once, and reads as before, and the
// ticks after it tell nothing more.
void TestLostConnection::connectionTheServerEndedIsMadeAgainByTheNextTick_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("told");
    const QString longer = QStringLiteral("excess addr=%1 cmd=0xda value=2 count=1");
    const QString closes = QStringLiteral("close addr=%1 count=1 value=0");
    const QString wrongLength = QStringLiteral("! The host adapter virtual-%1 sent a reply of the wrong length (15 "
                                               "data bytes where the request asked for 13). Nothing of it is taken, "
                                               "and the connection is dropped: the replies after it could not be told "
                                               "apart. The next read or write connects to its server again.")
                                    .arg(simPort);
    const QString closed = QStringLiteral("! The host adapter virtual-%1 lost its connection, which its server closed. "
                                          "The next read or write connects to its server again.")
                               .arg(simPort);
    for (const char *model : {"QP7140", "QP7310", "QP7410"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, a reply two bytes long").arg(QLatin1String(model))))
            << QString::fromLatin1(model) << longer << wrongLength;
        QTest::newRow(qPrintable(QStringLiteral("%1, connection closed").arg(QLatin1String(model))))
            << QString::fromLatin1(model) << closes << closed;
    }
}

void TestLostConnection::connectionTheServerEndedIsMadeAgainByTheNextTick()
{
    QFETCH(QString, model);
    QFETCH(QString, fault);
    QFETCH(QString, told);
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort, model));
    StderrCapture err;
    QVERIFY(tick("runDLL"));
    const std::size_t rows = iinRows(page);
    const double iin = iinSeries(page)->back();

    QVERIFY(sim.inject(fault.arg(addressOf(model)).toStdString()));
    QVERIFY(tick("runDLL"));
    QStringList log = eventLog();
    QCOMPARE(count(log, told), 1);
    QCOMPARE(count(log, QStringLiteral("! The host adapter")), 1);
    QVERIFY2(log.filter(QStringLiteral("does not answer")).isEmpty(), qPrintable(log.join('\n')));
    QCOMPARE(iinRows(page), rows);

    int mark = eventLog().size();
    QVERIFY(sim.clearLog());
    QVERIFY(tick("runDLL"));
    log = logSince(mark);
    const QString again =
        QStringLiteral(">> The host adapter virtual-%1 answers again on a new connection.").arg(simPort);
    QCOMPARE(count(log, again), 1);
    QCOMPARE(count(log, QStringLiteral(">> The host adapter")), 1);
    QCOMPARE(count(log, QStringLiteral("! The host adapter")), 0);
    // A block cut short by the wrong length in the middle of the tick before is named with this
    // tick, whose reads came through: that run has ended.
    bool readsFailing = true;
    onPage(page, [&](auto *p) { readsFailing = p->readRuns.telemetry.failing(); });
    QVERIFY(!readsFailing);
    QVERIFY(!sim.transactions().empty());
    QCOMPARE(iinRows(page), rows + 1);
    QVERIFY(qAbs(iinSeries(page)->back() - iin) < 0.5);

    mark = eventLog().size();
    QVERIFY(tick("runDLL"));
    log = logSince(mark);
    QVERIFY2(count(log, QStringLiteral(">> The host adapter")) == 0 && count(log, QStringLiteral("! ")) == 0,
             qPrintable(eventLog().join('\n')));
    QCOMPARE(iinRows(page), rows + 2);
    err.text();
}

// A limit written from the dock whose request the server takes and then closes the connection on,
// before it replies: the write is told as failed for what happened, and so is the adapter, never
// as an adapter that did not answer. The next tick connects again by itself and reads the limit
// back: the server carried the write out before it closed.
void TestLostConnection::writeOnAConnectionTheServerClosed_data()
{
    QTest::addColumn<QString>("model");
    QTest::newRow("first generation") << "QP7140";
    QTest::newRow("second generation") << "QP7410";
}

void TestLostConnection::writeOnAConnectionTheServerClosed()
{
    QFETCH(QString, model);
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort, model));
    QWidget *dock = nullptr;
    onPage(page, [&](auto *p) { dock = p->deviceConfigDock; });
    auto *slider = dock->findChild<QWidget *>(QStringLiteral("groupBox_inputOverVoltageWarning"))
                       ->findChild<QSlider *>(QStringLiteral("horizontalSlider"));
    QVERIFY(slider);
    QCoreApplication::processEvents();
    w->textBrowser_log->clear();
    StderrCapture err;
    QVERIFY(sim.inject("close addr=" + std::to_string(addressOf(model)) + " cmd=0x57 count=1 value=0"));
    slider->setValue(slider->value() < slider->maximum() ? slider->value() + 1 : slider->value() - 1);
    QCoreApplication::processEvents();
    QStringList told = eventLog();
    QVERIFY2(count(told, QStringLiteral("! PMBusVIN_OV_WARN_LIMIT write failed: the adapter lost its connection, which "
                                        "its server closed, so ")) == 1,
             qPrintable(told.join('\n')));
    QCOMPARE(count(told, QStringLiteral("! The host adapter virtual-%1 lost its connection, which its server closed.")
                             .arg(simPort)),
             1);
    QVERIFY2(told.filter(QStringLiteral("not answer")).isEmpty(), qPrintable(told.join('\n')));

    const int code = chipRegister(sim, addressOf(model), 0x57);
    QVERIFY(tick("runDLL"));
    err.text();
    told = eventLog();
    const QString again =
        QStringLiteral(">> The host adapter virtual-%1 answers again on a new connection.").arg(simPort);
    QCOMPARE(count(told, again), 1);
    QVERIFY2(count(told, QStringLiteral(">> Read back what the writes that failed while the adapter did not answer "
                                        "touched: PMBusVIN_OV_WARN_LIMIT (carried out after all)")) == 1,
             qPrintable(told.join('\n')));
    int shown = -1;
    onPage(page, [&](auto *p) { shown = p->deviceConfigDock->groupBox_inputOverVoltageWarning->hexSpinBox->value(); });
    QCOMPARE(shown, code);
}

// A value typed into a box, ended with Return, whose write the server takes and then closes the
// connection on, on each generation and each kind of box that writes: a limit box, its code field,
// a dock box's twin on the design page, the sense resistor. One write reaches the chip and the
// event log tells its failure once: the controls go back on what the chip was last known to hold
// only once the typed value has reached every receiver of it (a twin hands it back to its box),
// and going back writes nothing. The next tick connects again by itself, reads the register back
// and reads as before.
void TestLostConnection::typedWriteWhoseConnectionEndsIsOneWrite_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("inDock");    // else on the design page
    QTest::addColumn<QString>("group");  // the limit box the field sits in; empty for a box of its own
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("name");
    // Of the box; an under limit goes down, an over limit up, so that no order rule moves another.
    QTest::addColumn<int>("steps");
    const QString value = QStringLiteral("doubleSpinBox"), code = QStringLiteral("hexSpinBox");
    const QString ovWarn = QStringLiteral("groupBox_inputOverVoltageWarning"),
                  uvFault = QStringLiteral("groupBox_inputUnderVoltageFault");
    for (const char *model : {"QP7140", "QP7310"}) {
        QTest::addRow("%s, limit box", model) << model << true << ovWarn << value << 0x57 << "VIN_OV_WARN_LIMIT" << 3;
        QTest::addRow("%s, its code", model) << model << true << ovWarn << code << 0x57 << "VIN_OV_WARN_LIMIT" << 3;
    }
    const char *qp7410 = "QP7410";
    QTest::newRow("QP7410, limit box with a twin")
        << qp7410 << true << uvFault << value << 0x59 << "VIN_UV_FAULT_LIMIT" << -5;
    QTest::newRow("QP7410, its code") << qp7410 << true << uvFault << code << 0x59 << "VIN_UV_FAULT_LIMIT" << -5;
    QTest::newRow("QP7410, the twin") << qp7410 << false << QString() << "doubleSpinBox_uvloThreshold" << 0x59
                                      << "VIN_UV_FAULT_LIMIT" << -5;
    QTest::newRow("QP7410, limit box without a twin")
        << qp7410 << true << ovWarn << value << 0x57 << "VIN_OV_WARN_LIMIT" << 3;
    QTest::newRow("QP7410, sense resistor in the dock") << qp7410 << true << QString()
                                                       << "doubleSpinBox_actualRs_IoutCalGain" << 0x38
                                                       << "IOUT_CAL_GAIN" << -1;
    QTest::newRow("QP7410, sense resistor on the design page")
        << qp7410 << false << QString() << "doubleSpinBox_actualRs" << 0x38 << "IOUT_CAL_GAIN" << -1;
}

void TestLostConnection::typedWriteWhoseConnectionEndsIsOneWrite()
{
    QFETCH(QString, model);
    QFETCH(bool, inDock);
    QFETCH(QString, group);
    QFETCH(QString, field);
    QFETCH(int, command);
    QFETCH(QString, name);
    QFETCH(int, steps);
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort, model));
    QWidget *root = page;
    onPage(page, [&](auto *p) {
        if (inDock)
            root = p->deviceConfigDock;
        else
            p->setCurrentWidget(p->designPage);
    });
    if (!group.isEmpty())
        root = root->findChild<QWidget *>(group);
    QVERIFY(root);
    auto *box = root->findChild<QAbstractSpinBox *>(field);
    QVERIFY2(box, qPrintable(field));
    QString typed;
    if (auto *real = qobject_cast<QDoubleSpinBox *>(box)) {
        const double to = real->value() + steps * real->singleStep();
        QVERIFY(to >= real->minimum() && to <= real->maximum());
        typed = QString::number(to, 'f', real->decimals());
    } else {
        auto *whole = qobject_cast<QSpinBox *>(box);
        QVERIFY(whole);
        const int to = whole->value() + steps;
        QVERIFY(to >= whole->minimum() && to <= whole->maximum());
        typed = qobject_cast<HexSpinBox *>(whole) ? QString::number(to, 16).toUpper() : QString::number(to);
    }
    const int address = addressOf(model);
    const int held = chipRegister(sim, address, command);
    QCoreApplication::processEvents();
    const QString shownBefore = box->text();
    w->textBrowser_log->clear();
    QVERIFY(sim.clearLog());
    StderrCapture err;
    QVERIFY(sim.inject("close addr=" + std::to_string(address) + " cmd=" + std::to_string(command) +
                       " count=1 value=0"));
    box->setFocus(Qt::TabFocusReason);
    box->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly)->selectAll();
    QTest::keyClicks(box, typed);
    QTest::keyClick(box, Qt::Key_Return);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();

    const auto writesOf = [&](const std::vector<hvnsim::Transaction> &log) {
        int writes = 0;
        for (const hvnsim::Transaction &t : log)
            writes += t.address == address && !t.read && t.written.size() > 1 && t.written.front() == command;
        return writes;
    };
    QCOMPARE(writesOf(sim.transactions()), 1);
    QStringList told = eventLog();
    QVERIFY2(count(told, QStringLiteral("! PMBus%1 write failed: the adapter lost its connection, which its server "
                                        "closed, so ")
                             .arg(name)) == 1,
             qPrintable(told.join('\n')));
    QVERIFY2(told.filter(QStringLiteral("write failed")).size() == 1, qPrintable(told.join('\n')));
    QCOMPARE(count(told, QStringLiteral("! The host adapter virtual-%1 lost its connection, which its server closed.")
                             .arg(simPort)),
             1);
    const QString failures = QString::fromStdString(err.text());
    QVERIFY2(failures.count(QStringLiteral("Writing PMBus")) == 1, qPrintable(failures.left(2000)));
    // Until the chip answers again the box shows what the chip was last known to hold, greyed.
    QCOMPARE(box->text(), shownBefore);
    QVERIFY(greyedText(box));
    // The server carried the write out before it closed.
    QVERIFY(chipRegister(sim, address, command) != held);

    QVERIFY(sim.clearLog());
    QVERIFY(tick("runDLL"));
    err.text();
    told = eventLog();
    QCOMPARE(count(told, QStringLiteral(">> The host adapter virtual-%1 answers again on a new connection.")
                             .arg(simPort)),
             1);
    QVERIFY2(count(told, QStringLiteral(">> Read back what the writes that failed while the adapter did not answer "
                                        "touched: PMBus%1 (carried out after all)")
                             .arg(name)) == 1,
             qPrintable(told.join('\n')));
    const std::vector<hvnsim::Transaction> reads = sim.transactions();
    QVERIFY(!reads.empty());
    QCOMPARE(writesOf(reads), 0);
    QVERIFY2(told.filter(QStringLiteral("write failed")).size() == 1, qPrintable(told.join('\n')));
}

namespace {

// Every control of a setting on the page and its dock, heard whenever it emits the change a
// write listens to. An emission that sets a control back on what it showed before the user's
// change is a put-back's (a user's change moves controls away from it); once the user's change
// has returned, every emission is one.
class PutBackEmissions : public QObject
{
public:
    explicit PutBackEmissions(std::initializer_list<QWidget *> roots)
    {
        for (QWidget *root : roots)
            for (QWidget *widget : root->findChildren<QWidget *>()) {
                const QVariant value = pageWrite::valueOf(widget);
                if (!value.isValid())
                    continue;
                before.insert(widget, value);
                enabledBefore.insert(widget, widget->isEnabled());
                if (auto *combo = qobject_cast<QComboBox *>(widget))
                    captionBefore.insert(widget, combo->currentText());
                // Told with the value it carries: a receiver before this one may have moved the
                // control on already.
                const auto heard = [this, widget](const QVariant &carried) { this->heard(widget, carried); };
                if (auto *combo = qobject_cast<QComboBox *>(widget))
                    connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                            [heard](int index) { heard(index); });
                else if (auto *spin = qobject_cast<QDoubleSpinBox *>(widget))
                    connect(spin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                            [heard](double value) { heard(value); });
                else if (auto *whole = qobject_cast<QSpinBox *>(widget))
                    connect(whole, QOverload<int>::of(&QSpinBox::valueChanged), this,
                            [heard](int value) { heard(value); });
                else if (auto *slider = qobject_cast<QAbstractSlider *>(widget))
                    connect(slider, &QAbstractSlider::valueChanged, this, [heard](int value) { heard(value); });
                else if (auto *box = qobject_cast<QGroupBox *>(widget))
                    connect(box, &QGroupBox::toggled, this, [heard](bool on) { heard(on); });
                else if (auto *button = qobject_cast<QAbstractButton *>(widget))
                    connect(button, &QAbstractButton::toggled, this, [heard](bool on) { heard(on); });
                else if (auto *edit = qobject_cast<QLineEdit *>(widget))
                    connect(edit, &QLineEdit::textChanged, this, [heard](const QString &text) { heard(text); });
            }
    }

    // The user's change has returned: whatever emits from now on is no choice of the user's.
    void changeReturned() { returned = true; }
    const QStringList &putBackEmissions() const { return emitted; }

    // The controls that do not show what they showed before the change, with what differs.
    QStringList notAsBefore() const
    {
        QStringList differ;
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            QWidget *widget = it.key();
            if (pageWrite::valueOf(widget) != it.value())
                differ << widget->objectName() + QStringLiteral(": ") + pageWrite::valueOf(widget).toString() +
                              QStringLiteral(" where it showed ") + it.value().toString();
            if (widget->isEnabled() != enabledBefore.value(widget))
                differ << widget->objectName() + QStringLiteral(": enabled ") +
                              QString::number(widget->isEnabled());
            if (auto *combo = qobject_cast<QComboBox *>(widget))
                if (combo->currentText() != captionBefore.value(widget))
                    differ << widget->objectName() + QStringLiteral(": \"") + combo->currentText() +
                                  QStringLiteral("\" where it showed \"") + captionBefore.value(widget) +
                                  QStringLiteral("\"");
        }
        return differ;
    }

private:
    void heard(QWidget *widget, const QVariant &carried)
    {
        if (returned || carried == before.value(widget))
            emitted << widget->objectName() + QStringLiteral(" = ") + carried.toString();
    }

    QHash<QWidget *, QVariant> before;
    QHash<QWidget *, bool> enabledBefore;
    QHash<QWidget *, QString> captionBefore;
    QStringList emitted;
    bool returned = false;
};

} // namespace

// A write the chip refuses, and whose read-back it refuses too, or whose connection the server
// closes: the controls its change moved go back on what the chip was last known to hold, and no
// control of the page or its dock emits the change a write listens to as they do. What the page
// derives from them besides their values (the ratio's captions of the range, the fields a
// register offers, the design values, the reset of the masks) follows them back all the same,
// and nothing is written while the page shows values. On each generation, for a limit box's
// slider, a value typed into a box with a twin, and a setting's choice.
void TestLostConnection::putBackEmitsNothingAWriteHears_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("group");    // the limit box the control sits in; empty for a control of its own
    QTest::addColumn<QString>("control");  // a slider moves one step, a number box is typed into, a choice moves on
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("closed");  // else the chip refuses the command, its reads too
    const QString ovWarn = QStringLiteral("groupBox_inputOverVoltageWarning");
    const QString slider = QStringLiteral("horizontalSlider");
    struct Row
    {
        const char *name;
        const char *model;
        QString group;
        QString control;
        int command;
        int steps;
    };
    const Row rows[] = {
        {"QP7140, limit slider", "QP7140", ovWarn, slider, 0x57, 1},
        {"QP7140, mask choice", "QP7140", QString(), QStringLiteral("comboBox_maskOverTemperatureWarn"), 0xD8, 1},
        {"QP7310, limit slider", "QP7310", ovWarn, slider, 0x57, 1},
        {"QP7410, limit slider", "QP7410", ovWarn, slider, 0x57, 1},
        {"QP7410, typed into a box with a twin", "QP7410", QStringLiteral("groupBox_inputUnderVoltageFault"),
         QStringLiteral("doubleSpinBox"), 0x59, -5},
        {"QP7410, current-limit range", "QP7410", QString(),
         QStringLiteral("comboBox_currentLimitRange_RegD9hDeviceSetup"), 0xD9, 1},
        {"QP7410, GPIO1 function", "QP7410", QString(), QStringLiteral("comboBox_GPIOconfigFunctionGPIO1"), 0xE8, 2},
        {"QP7410, precision current limit", "QP7410", QString(),
         QStringLiteral("comboBox_PrecisionCurrentLimit_RegE3hConversionMode"), 0xE3, 1},
    };
    for (const Row &row : rows)
        for (const bool closed : {false, true})
            QTest::addRow("%s, %s", row.name, closed ? "connection closed" : "refused")
                << QString::fromLatin1(row.model) << row.group << row.control << row.command << row.steps << closed;
}

void TestLostConnection::putBackEmitsNothingAWriteHears()
{
    QFETCH(QString, model);
    QFETCH(QString, group);
    QFETCH(QString, control);
    QFETCH(int, command);
    QFETCH(int, steps);
    QFETCH(bool, closed);
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort, model));
    QWidget *dock = nullptr;
    onPage(page, [&](auto *p) { dock = p->deviceConfigDock; });
    QWidget *root = group.isEmpty() ? dock : dock->findChild<QWidget *>(group);
    QVERIFY(root);
    QWidget *target = root->findChild<QWidget *>(control);
    QVERIFY2(target, qPrintable(control));
    QCoreApplication::processEvents();
    w->textBrowser_log->clear();
    const std::string address = std::to_string(addressOf(model));
    const int writesWhileShowing = pageWrite::writesWhileShowing();
    StderrCapture err;
    QVERIFY(sim.inject(closed ? "close addr=" + address + " cmd=" + std::to_string(command) + " count=1 value=0"
                              : "nack_cmd addr=" + address + " cmd=" + std::to_string(command) + " count=-1"));
    PutBackEmissions emissions{page, dock};
    if (auto *choice = qobject_cast<QComboBox *>(target)) {
        choice->setCurrentIndex((choice->currentIndex() + steps) % choice->count());
    } else if (auto *position = qobject_cast<QSlider *>(target)) {
        position->setValue(position->value() + (position->value() + steps <= position->maximum() ? steps : -steps));
    } else {
        auto *box = qobject_cast<QDoubleSpinBox *>(target);
        QVERIFY(box);
        box->setFocus(Qt::TabFocusReason);
        box->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly)->selectAll();
        QTest::keyClicks(box, QString::number(box->value() + steps * box->singleStep(), 'f', box->decimals()));
        QTest::keyClick(box, Qt::Key_Return);
    }
    emissions.changeReturned();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    QVERIFY(sim.ok("CLEAR"));
    err.text();

    const QStringList told = eventLog();
    QVERIFY2(told.filter(QStringLiteral("write failed")).size() == 1, qPrintable(told.join('\n')));
    QVERIFY2(emissions.putBackEmissions().isEmpty(), qPrintable(emissions.putBackEmissions().join('\n')));
    QVERIFY2(emissions.notAsBefore().isEmpty(), qPrintable(emissions.notAsBefore().join('\n')));
    QCOMPARE(pageWrite::writesWhileShowing(), writesWhileShowing);
}

// The adapter stops answering while the page reads, without going away: the virtual adapter's
// server is halted (it keeps its connection and the request it took), the stand-in Aardvark
// falls silent. The tick that meets it waits out at most one time-out, the loss is told once
// with what brings reading back, and later ticks send nothing to a halted server. A Run
// meanwhile is told that the adapter does not answer and starts reading all the same; once the
// adapter answers again (the halted server's answer to the request it took is in), the next
// tick reads as before.
void TestLostConnection::runOnASilentAdapterIsTold_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("silentLine");
    QTest::addColumn<QString>("bringsBack");
    QTest::newRow("virtual, server halted")
        << int(PMBusHostAdapter_VIRTUAL)
        << QStringLiteral("! The host adapter virtual-%1 does not answer: its server took a request and has not replied")
               .arg(simPort)
        << QStringLiteral("Reading goes on by itself once it answers again");
    QTest::newRow("Aardvark, silent")
        << int(PMBusHostAdapter_AARDVARK)
        << QStringLiteral("! The host adapter Aardvark-0 does not answer: the connection to it is lost.")
        << QStringLiteral("Reading goes on by itself if it answers again");
}

void TestLostConnection::runOnASilentAdapterIsTold()
{
    QFETCH(int, kind);
    QFETCH(QString, silentLine);
    QFETCH(QString, bringsBack);
    const bool virtualAdapter = kind == PMBusHostAdapter_VIRTUAL;
    QVERIFY(place(PMBusHostAdapterKind(kind), virtualAdapter ? simPort : 0, QStringLiteral("QP7140")));
    StderrCapture err;
    QVERIFY(tick("runDLL"));
    // A halted server runs again however the test ends: the next test talks to it.
    struct Resume
    {
        hvnsim::SimLauncher &sim;
        bool halted = false;
        void operator()(bool halt)
        {
            sim.signal(halt ? SIGSTOP : SIGCONT);
            halted = halt;
        }
        ~Resume()
        {
            if (halted)
                sim.signal(SIGCONT);
        }
    } server{sim};
    auto silence = [&](bool silent) {
        if (virtualAdapter)
            server(silent);
        else
            QCOMPARE(aardvark(silent ? "SILENT on" : "SILENT off"), std::string("OK"));
    };

    silence(true);
    QVERIFY(tick("runDLL"));  // the virtual adapter waits out its time-out here, once
    QVERIFY(tick("runDLL"));
    QCOMPARE(count(eventLog(), silentLine), 1);
    QVERIFY2(eventLog().filter(silentLine).value(0).contains(bringsBack), qPrintable(eventLog().join('\n')));
    // The user's Run comes in a turn of the event loop of its own.
    QCoreApplication::processEvents();

    int mark = eventLog().size();
    QVERIFY(QMetaObject::invokeMethod(page, "stopReadBoard", Qt::DirectConnection));
    w->actionApplyConfig->trigger();
    bool reading = false;
    onPage(page, [&](auto *p) { reading = p->readTimer.isActive(); });
    stopTimers();
    QVERIFY(reading);
    QStringList told = logSince(mark);
    QCOMPARE(count(told, QStringLiteral(">> Collecting telemetry...")), 1);
    QCOMPARE(count(told, silentLine), 1);

    silence(false);
    mark = eventLog().size();
    const QString again = QStringLiteral(">> The host adapter %1-%2 answers again.")
                              .arg(virtualAdapter ? QStringLiteral("virtual") : QStringLiteral("Aardvark"))
                              .arg(virtualAdapter ? simPort : 0);
    // A server that runs again first answers the request it took; the next tick goes on.
    if (virtualAdapter)
        QCOMPARE(TCPClientWaitReadable(PMBusRawAdapterHandle(nullptr, handle), 10000), 1);
    const std::size_t rows = iinRows(page);
    QVERIFY(tick("runDLL"));
    told = logSince(mark);
    QCOMPARE(count(told, again), 1);
    QCOMPARE(count(told, QStringLiteral(">> Telemetry read succeeds again.")), 1);
    QCOMPARE(count(told, QStringLiteral("! ")), 0);
    QCOMPARE(iinRows(page), rows + 1);  // the tick that found it answering took its sample
    // A halted server is sent nothing: no failed sends fill standard error.
    const std::string errors = err.text();
    QVERIFY2(errors.find("socket_write() failed") == std::string::npos, errors.c_str());
}

// A limit written while the server is halted: the write waits out its time-out and is told
// failed, the box goes back greyed as unread, yet the server carries the write out once it runs
// again. Once it answers, the idle page (no Run, no tick) reads the limit back without writing:
// the box shows what the chip holds, no longer greyed, and the event log says what became of the
// write: carried out after all; not carried out (the chip refused it once the server ran again);
// or the chip holds another value than before or asked (it was set otherwise meanwhile). A write
// the chip refuses while the server answers is read back at once, as before, and owes nothing
// later.
void TestLostConnection::writeCarriedOutLateIsShown_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("timedOut");  // else the chip refuses the write's data
    QTest::addColumn<QString>("late");   // what the server does with the write it took: carried, refused, other
    for (const char *model : {"QP7140", "QP7310", "QP7410"}) {
        QTest::addRow("%s, server halted", model) << model << true << "carried";
        QTest::addRow("%s, server halted, refused once it runs", model) << model << true << "refused";
        QTest::addRow("%s, server halted, another value meanwhile", model) << model << true << "other";
        QTest::addRow("%s, refused by the chip", model) << model << false << "";
    }
}

void TestLostConnection::writeCarriedOutLateIsShown()
{
    QFETCH(QString, model);
    QFETCH(bool, timedOut);
    QFETCH(QString, late);
    const std::string chip = std::to_string(addressOf(model));
    const int command = 0x57;  // VIN_OV_WARN_LIMIT
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort, model));
    QWidget *dock = nullptr;
    onPage(page, [&](auto *p) { dock = p->deviceConfigDock; });
    QWidget *box = dock->findChild<QWidget *>(QStringLiteral("groupBox_inputOverVoltageWarning"));
    QVERIFY(box);
    auto *slider = box->findChild<QSlider *>(QStringLiteral("horizontalSlider"));
    auto *value = box->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox"));
    auto *hex = box->findChild<QSpinBox *>(QStringLiteral("hexSpinBox"));
    QVERIFY(slider && value && hex);
    const auto chipCode = [&] { return chipRegister(sim, addressOf(model), command); };
    const int before = chipCode();
    QCOMPARE(hex->value(), before);
    const double shownBefore = value->value();
    HaltedServer halt{sim};
    StderrCapture err;
    // Armed before the halt: the chip refuses the write's data when the server takes it.
    if (!timedOut || late == QLatin1String("refused"))
        QVERIFY(sim.inject("nack_data addr=" + chip + " cmd=" + std::to_string(command) + " count=1"));
    if (timedOut)
        halt(true);
    {
        ModalAnswerer boxes;
        slider->setValue(slider->value() < slider->maximum() ? slider->value() + 1 : slider->value() - 1);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    QCOMPARE(count(eventLog(), QStringLiteral("! PMBusVIN_OV_WARN_LIMIT write failed: ")), 1);
    QCOMPARE(value->value(), shownBefore);
    QCOMPARE(greyedText(value), timedOut);
    const QString readBack = QStringLiteral(">> Read back what the writes that failed while the adapter did not answer "
                                            "touched: ");
    const auto owesReadBacks = [&] {
        bool owes = false;
        onPage(page, [&](auto *p) { owes = p->writes.owesReadBacks(); });
        return owes;
    };
    QCOMPARE(owesReadBacks(), timedOut);
    if (!timedOut) {
        // Read back at once: nothing is owed to a later answer.
        err.text();
        QCOMPARE(hex->value(), before);
        QCOMPARE(chipCode(), before);
        QCOMPARE(count(eventLog(), readBack), 0);
        return;
    }

    halt(false);
    // The server's late reply: it has carried out the write it took, or the chip refused it.
    QCOMPARE(TCPClientWaitReadable(PMBusRawAdapterHandle(nullptr, handle), 10000), 1);
    int after = chipCode();
    if (late == QLatin1String("refused")) {
        QCOMPARE(after, before);
    } else {
        QVERIFY2(after != before && qAbs(after - before) == 1,
                 qPrintable(QStringLiteral("%1 %2").arg(before).arg(after)));
    }
    if (late == QLatin1String("other")) {
        // Set otherwise before the page reads it back: neither what it held nor what was asked.
        const int other = before + 3 * (after - before);
        QVERIFY(sim.ok("SET " + chip + " " + std::to_string(command) + " " + std::to_string(other)));
        after = other;
    }
    QVERIFY(sim.clearLog());
    QTRY_VERIFY_WITH_TIMEOUT(hex->value() == after && !greyedText(value), 5000);
    QCOMPARE(value->value() != shownBefore, late != QLatin1String("refused"));
    err.text();
    const QStringList told = eventLog();
    QCOMPARE(count(told, QStringLiteral(">> The host adapter virtual-%1 answers again.").arg(simPort)), 1);
    const QStringList readBackLines = told.filter(readBack);
    QVERIFY2(readBackLines.size() == 1, qPrintable(told.join('\n')));
    const QString verdict = late == QLatin1String("carried")   ? QStringLiteral("(carried out after all)")
                            : late == QLatin1String("refused") ? QStringLiteral("(not carried out)")
                                                               : QStringLiteral("(holds another value than before or asked)");
    QVERIFY2(readBackLines.first().contains(QStringLiteral("PMBusVIN_OV_WARN_LIMIT ") + verdict),
             qPrintable(readBackLines.first()));
    // Read back: nothing written once the server ran again (a probe of the address writes no byte).
    for (const hvnsim::Transaction &t : sim.transactions())
        QVERIFY2(t.read || t.written.empty(), qPrintable(QString::number(t.read || t.written.empty() ? 0 : t.written.front(), 16)));
    // Nothing more is owed.
    QVERIFY(!owesReadBacks());
    QCOMPARE(eventLog().filter(readBack).size(), 1);
}

// The user's own write is the pass that finds a silent adapter answering again: the page reads
// the chip's settings first, compares them with what it showed before the user's change, and the
// write then carries the user's value. The control shows what the chip took, not what it held
// before the write, and the event log tells the user's change, not one of the chip's.
void TestLostConnection::usersWriteFindsTheAdapterAnswering_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("control");  // a limit box's group, or a dock combo
    QTest::addColumn<int>("command");      // the register it writes
    for (const char *model : {"QP7140", "QP7310", "QP7410"})
        QTest::addRow("%s, VIN_OV_WARN_LIMIT", model) << model << "groupBox_inputOverVoltageWarning" << 0x57;
    QTest::newRow("QP7140, current-limit setting") << "QP7140" << "comboBox_currentLimitThreshold_deviceConfig" << 0xD9;
    QTest::newRow("QP7410, current-sense range") << "QP7410" << "comboBox_currentLimitRange_RegD9hDeviceSetup" << 0xD9;
}

void TestLostConnection::usersWriteFindsTheAdapterAnswering()
{
    QFETCH(QString, model);
    QFETCH(QString, control);
    QFETCH(int, command);
    const std::string get = "GET " + std::to_string(addressOf(model)) + " " + std::to_string(command);
    const auto chipCode = [&] {
        const std::string reply = aardvark(get.c_str());
        return reply.compare(0, 3, "OK ") == 0 ? int(std::stoul(reply.substr(3), nullptr, 16)) : -1;
    };
    QVERIFY(place(PMBusHostAdapter_AARDVARK, 0, model));
    QWidget *dock = nullptr;
    onPage(page, [&](auto *p) { dock = p->deviceConfigDock; });
    QWidget *box = dock->findChild<QWidget *>(control);
    QVERIFY(box);
    auto *combo = qobject_cast<QComboBox *>(box);
    auto *slider = box->findChild<QSlider *>(QStringLiteral("horizontalSlider"));
    auto *value = box->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox"));
    auto *hex = box->findChild<QSpinBox *>(QStringLiteral("hexSpinBox"));
    QVERIFY(combo || (slider && value && hex));
    const int before = chipCode();
    if (!combo)
        QCOMPARE(hex->value(), before);
    StderrCapture err;
    QVERIFY(tick("runDLL"));
    QCOMPARE(aardvark("SILENT on"), std::string("OK"));
    QVERIFY(tick("runDLL"));
    QCOMPARE(count(eventLog(), QStringLiteral("! The host adapter Aardvark-0 does not answer: the connection to it is lost.")),
             1);
    QCOMPARE(aardvark("SILENT off"), std::string("OK"));
    // The tick's action is over before the user acts.
    QCoreApplication::processEvents();

    const double shownBefore = combo ? combo->currentIndex() : value->value();
    const int chosen = combo ? (combo->currentIndex() == 1 ? 0 : 1) : -1;
    {
        ModalAnswerer boxes;
        if (combo)
            combo->setCurrentIndex(chosen);
        else
            slider->setValue(slider->value() < slider->maximum() ? slider->value() + 1 : slider->value() - 1);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    err.text();
    QVERIFY2(count(eventLog(), QStringLiteral(">> The host adapter Aardvark-0 answers again.")) == 1,
             qPrintable(eventLog().join('\n')));
    QVERIFY2(eventLog().filter(QStringLiteral("write failed.")).isEmpty(), qPrintable(eventLog().join('\n')));
    const int after = chipCode();
    QVERIFY2(after != before, qPrintable(QStringLiteral("%1 %2").arg(before).arg(after)));
    // The chip held what the page showed before the user's change: no change of the chip's.
    QVERIFY2(eventLog().filter(QStringLiteral("now that its adapter answers again")).isEmpty(),
             qPrintable(eventLog().join('\n')));
    if (combo) {
        QCOMPARE(combo->currentIndex(), chosen);
    } else {
        QCOMPARE(qAbs(after - before), 1);
        QCOMPARE(hex->value(), after);
        QVERIFY(value->value() != shownBefore);
        QVERIFY(!greyedText(value));
    }
}

// Commands outside a register's own write, sent while the server is halted and carried out
// once it runs again: the register page's OPERATION switch (the chip's output goes off) and
// RESTORE_USER_ALL (the chip takes its stored limit back). Once the server answers, the idle
// page reads what the command changes, without writing, and shows what the chip holds.
void TestLostConnection::commandCarriedOutLateIsShown_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("command");
    QTest::newRow("QP7140, OPERATION off") << "QP7140" << "OPERATION";
    QTest::newRow("QP7410, OPERATION off") << "QP7410" << "OPERATION";
    QTest::newRow("QP7410, RESTORE_USER_ALL") << "QP7410" << "RESTORE_USER_ALL";
}

void TestLostConnection::commandCarriedOutLateIsShown()
{
    QFETCH(QString, model);
    QFETCH(QString, command);
    const int address = addressOf(model);
    const bool restore = command == QLatin1String("RESTORE_USER_ALL");
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort, model));
    QLabel *off = nullptr;
    QLineEdit *state = nullptr;
    QSpinBox *limit = nullptr;
    onPage(page, [&](auto *p) {
        off = p->label_deviceOff;
        state = p->groupBox_registerPage_outputControl->lineEdit_OPERATION;
        limit = p->deviceConfigDock->groupBox_inputOverVoltageWarning->hexSpinBox;
    });
    StderrCapture err;
    const int stored = chipRegister(sim, address, 0x57);
    if (restore) {
        // The chip holds another limit than its stored copy, and the page shows it.
        QVERIFY(sim.ok("SET " + std::to_string(address) + " 0x57 " + std::to_string(stored + 4)));
        QVERIFY(tick("runDLL"));
        QCOMPARE(limit->value(), stored + 4);
    } else {
        QCOMPARE(chipRegister(sim, address, 0x01), 0x80);
        QVERIFY(off->isHidden());
    }
    HaltedServer halt{sim};
    halt(true);
    if (restore)
        QVERIFY(tick("registerPageRESTORE_USER_ALL"));
    else
        QVERIFY(QMetaObject::invokeMethod(page, "registerPage_OPERATIONbuttonChanged", Qt::DirectConnection,
                                          Q_ARG(bool, false)));
    QCoreApplication::processEvents();
    // The switch names the byte it carried; the send-byte command carries none.
    QCOMPARE(count(eventLog(), QStringLiteral("! PMBus%1 write failed: %2 did not reach the chip.")
                                   .arg(command, restore ? QStringLiteral("it") : QStringLiteral("0x00"))),
             1);
    // As far as the page knows, nothing changed.
    if (restore) {
        QCOMPARE(limit->value(), stored + 4);
    } else {
        QVERIFY(off->isHidden());
        QCOMPARE(state->text(), QStringLiteral("On"));
    }

    halt(false);
    QCOMPARE(TCPClientWaitReadable(PMBusRawAdapterHandle(nullptr, handle), 10000), 1);
    if (restore) {
        QCOMPARE(chipRegister(sim, address, 0x57), stored);
        QTRY_COMPARE_WITH_TIMEOUT(limit->value(), stored, 5000);
    } else {
        QCOMPARE(chipRegister(sim, address, 0x01), 0x00);
        QTRY_VERIFY_WITH_TIMEOUT(!off->isHidden(), 5000);
        QCOMPARE(state->text(), QStringLiteral("Off"));
    }
    err.text();
    const QStringList readBack =
        eventLog().filter(QStringLiteral(">> Read back what the writes that failed while the adapter did not answer"));
    QVERIFY2(readBack.size() == 1 && readBack.first().contains(QStringLiteral("PMBus") + command),
             qPrintable(eventLog().join('\n')));
}

// Run makes a lost virtual connection again; while the server is still down, each press tells
// that the adapter still does not answer.
void TestLostConnection::failedReconnectIsToldOncePerRun()
{
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort, QStringLiteral("QP7140")));
    StderrCapture err;
    QVERIFY(sim.inject("close addr=0x40 count=1 value=0"));
    QVERIFY(tick("runDLL"));
    QVERIFY(sim.stop());
    const QString still =
        QStringLiteral("! The host adapter virtual-%1 still does not answer: its server cannot be reached.").arg(simPort);
    for (int press = 1; press <= 2; ++press) {
        QVERIFY(QMetaObject::invokeMethod(page, "stopReadBoard", Qt::DirectConnection));
        w->actionApplyConfig->trigger();
        stopTimers();
        QVERIFY(tick("runDLL"));
        QCOMPARE(count(eventLog(), still), press);
    }
    err.text();
    startSimulator({simPort}, board, 0);
}

// A reconnect that fails leaves reading where Run starts it: Run is offered, Stop and Pause are
// not, and no timer runs; once the server runs again, Run alone connects and reads.
void TestLostConnection::failedReconnectLeavesRunOffered()
{
    QVERIFY(place(PMBusHostAdapter_VIRTUAL, simPort, QStringLiteral("QP7140")));
    StderrCapture err;
    QVERIFY(sim.inject("close addr=0x40 count=1 value=0"));
    QVERIFY(tick("runDLL"));
    QVERIFY(sim.stop());
    stopAndRun();
    const QString still =
        QStringLiteral("! The host adapter virtual-%1 still does not answer: its server cannot be reached. Once it runs "
                       "again, press Run again.")
            .arg(simPort);
    QCOMPARE(count(eventLog(), still), 1);
    QVERIFY(w->actionApplyConfig->isEnabled());
    QVERIFY(!w->actionStop->isEnabled());
    QVERIFY(!w->actionPause->isEnabled());
    onPage(page, [](auto *p) {
        QVERIFY(!p->readTimer.isActive());
        QVERIFY(!p->plotTimer.isActive());
    });

    startSimulator({simPort}, board, 0);
    w->actionApplyConfig->trigger();
    QVERIFY(!w->actionApplyConfig->isEnabled());
    QVERIFY(w->actionStop->isEnabled());
    onPage(page, [](auto *p) { QVERIFY(p->readTimer.isActive()); });
    stopTimers();
    QVERIFY(tick("runDLL"));
    err.text();
    QCOMPARE(count(eventLog(), QStringLiteral(">> The host adapter virtual-%1 answers again.").arg(simPort)), 1);
    QCOMPARE(count(eventLog(), still), 1);
}

QTEST_MAIN(TestLostConnection)
#include "tst_lost_connection.moc"
