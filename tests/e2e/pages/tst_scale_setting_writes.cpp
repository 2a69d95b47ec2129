// The settings that scale a chip's current and power, changed on every chip page kind placed in the
// real main window from the simulator's default board (virtual port 0): with a device placed the
// current reading agrees with the simulator's load after a current-limit change, taken or
// refused; a range change leaves the limits the chip holds, also through a state file; and a
// scale setting writes its own register alone.
#include "BaseDeviceStackedWidget.h"
#include "Dialog_coefficient.h"
#include "MainWindow.h"
#include "ModalAnswerer.h"
#include "RefusedWriteLines.h"
#include "ShellTreeSupport.h"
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
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include <cmath>
#include <vector>

using namespace writetest;

namespace {

bool near(double value, double expected, double relative)
{
    return std::isfinite(value) && std::abs(value - expected) <= relative * std::abs(expected);
}

} // namespace

class TestScaleSettingWrites : public QObject, private WindowWritesBench
{
    Q_OBJECT

private slots:
    void initTestCase() { startBench(); }
    void cleanupTestCase() { stopBench(); }
    void cleanup() { endRow(); }

    void currentReadingFollowsTheLoad_data();
    void currentReadingFollowsTheLoad();
    void rangeChangeLeavesTheLimits_data();
    void rangeChangeLeavesTheLimits();
    void stateFileRangeKeepsTheLimits_data();
    void stateFileRangeKeepsTheLimits();
    void scaleSettingWritesOnlyItsRegister_data();
    void scaleSettingWritesOnlyItsRegister();
};

void TestScaleSettingWrites::currentReadingFollowsTheLoad_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("from");  // the current-limit choice the chip holds first
    QTest::addColumn<int>("to");    // the one then made in the dock
    QTest::addColumn<QString>("refusal");  // how the chip refuses DEVICE_SETUP; empty: it takes it
    // The simulated board straps the current-limit pin to the lower setting, so the choices
    // the chip can hold are the two register settings and the lower setting's pin item.
    const struct
    {
        const char *model;
        QList<int> choices;  // the pin item (the power-up choice) first
    } chips[] = {{"QP7140", {2, 1, 0}}, {"QP7140I", {2, 1, 0}}, {"QP7240", {3, 0, 1}},
                 {"QP7250", {3, 0, 1}}, {"QP7310", {0, 1}},     {"QP7320", {0, 1}}};
    for (const auto &chip : chips) {
        const QList<int> &c = chip.choices;
        for (int i = 0; i < c.size(); ++i)
            QTest::addRow("%s: %d to %d", chip.model, c[i], c[(i + 1) % c.size()])
                << QString(chip.model) << c[i] << c[(i + 1) % c.size()] << QString();
        QTest::addRow("%s: %d to %d refused", chip.model, c[0], c[1])
            << QString(chip.model) << c[0] << c[1] << QStringLiteral("nack_data");
        // Every access refused at the command byte: the write and its read-back fail alike.
        for (int i = 0; i < c.size(); ++i)
            QTest::addRow("%s: %d to %d, command refused", chip.model, c[i], c[(i + 1) % c.size()])
                << QString(chip.model) << c[i] << c[(i + 1) % c.size()] << QStringLiteral("nack_cmd");
    }
}

// IIN and PIN as the page converts the chip's telemetry block, against the simulator's load:
// a current-limit change the chip took switches the page's scales with the chip's, and one it
// refused switches nothing. Rs is the board's throughout.
void TestScaleSettingWrites::currentReadingFollowsTheLoad()
{
    QFETCH(QString, model);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, refusal);
    const bool refused = !refusal.isEmpty();
    unplace();
    QVERIFY(place(model));
    const double vin = 12.0, load = 5.0;
    QVERIFY(sim.setOperatingPoint(chipAddress, "vin=12 iload=5 noise=0"));
    auto *rs = w->devicePage->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox_actualRs"));
    QVERIFY(rs);
    const double boardRs = rs->value();
    auto *dock = root(Dock)->findChild<QComboBox *>(QStringLiteral("comboBox_currentLimitThreshold_deviceConfig"));
    QVERIFY(dock);
    dock->setCurrentIndex(from);
    QCOMPARE(dock->currentIndex(), from);
    QCoreApplication::processEvents();

    if (refused)
        QVERIFY(sim.inject(
            QStringLiteral("%1 addr=0x%2 cmd=0xd9 count=-1").arg(refusal).arg(chipAddress, 0, 16).toStdString()));
    w->textBrowser_log->clear();
    dock->setCurrentIndex(to);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    QVERIFY(sim.clearInjections());

    QCOMPARE(dock->currentIndex(), refused ? from : to);
    QCOMPARE(eventLog().contains(refusedwrite::failed("DEVICE_SETUP")), refused);
    // Without a read-back the choice the chip was last known to hold is shown greyed as unread.
    QCOMPARE(greyedText(dock), refusal == QLatin1String("nack_cmd"));
    QCOMPARE(rs->value(), boardRs);
    int ws = 0, rsStatus = 0;
    float iin = 0, vout = 0, vinRead = 0, pin = 0, temp = 0;
    uint16_t diag = 0;
    PMBusGetQP7140_BLOCK_READ(&ws, &rsStatus, w->placedDeviceHandle, &diag, &iin, &vout, &vinRead, &pin, &temp);
    QCOMPARE(ws, 0);
    QCOMPARE(rsStatus, 0);
    const QString shown = QStringLiteral("IIN %1 A, PIN %2 W with Rs %3 mOhm on choice %4")
                              .arg(iin).arg(pin).arg(rs->value()).arg(dock->currentText());
    QVERIFY2(near(iin, load, 0.02), qPrintable(shown));
    QVERIFY2(near(pin, vin * load, 0.03), qPrintable(shown));
}

void TestScaleSettingWrites::rangeChangeLeavesTheLimits_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("where");
    QTest::addColumn<QString>("control");
    QTest::addColumn<double>("rs");  // the sense resistor set first, in milliohms; 0: the chip's
    QTest::addColumn<int>("from");   // the range held before: 0 for 25.6 mV, 1 for 12.8 mV
    for (const char *model : {"QP7410", "QP7420"}) {
        QTest::addRow("%s dock range, narrowed", model)
            << QString(model) << int(Dock) << "comboBox_currentLimitRange_RegD9hDeviceSetup" << 0.0 << 0;
        QTest::addRow("%s design range, narrowed", model)
            << QString(model) << int(Page) << "comboBox_currentLimitRange" << 0.0 << 0;
    }
    QTest::newRow("QP7410 design range, widened, Rs 0.999") << "QP7410" << int(Page) << "comboBox_currentLimitRange"
                                                            << 0.999 << 1;
    QTest::newRow("QP7410 dock range, widened, Rs 0.999")
        << "QP7410" << int(Dock) << "comboBox_currentLimitRange_RegD9hDeviceSetup" << 0.999 << 1;
}

// The user picks the lower current-limit range with the IIN / IOUT over-current threshold above
// that range's top: the chip takes the range, and nothing else. The threshold and the warning
// below it keep what the chip holds, their boxes show it, and the event log says the threshold
// lies beyond the range; neither limit is written (brought down to the top, the threshold and
// the warning the order rules pulled with it were limits the user never set).
void TestScaleSettingWrites::rangeChangeLeavesTheLimits()
{
    QFETCH(QString, model);
    QFETCH(int, where);
    QFETCH(QString, control);
    QFETCH(double, rs);
    QFETCH(int, from);
    unplace();
    QVERIFY(place(model));
    auto *range = root(Root(where))->findChild<QComboBox *>(control);
    QVERIFY(range);
    QCOMPARE(range->currentIndex(), 0);
    auto *resistor = w->devicePage->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox_actualRs"));
    QVERIFY(resistor);
    if (rs > 0.0)
        resistor->setValue(rs);
    range->setCurrentIndex(from);
    QCoreApplication::processEvents();
    QCOMPARE(range->currentIndex(), from);
    auto *limit = root(Dock)->findChild<QWidget *>(QStringLiteral("groupBox_inputOutputOverCurrentFault"));
    auto *warning = root(Dock)->findChild<QWidget *>(QStringLiteral("groupBox_inputOverCurrentWarning"));
    QVERIFY(limit && warning);
    auto *limitValue = limit->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox"));
    auto *warningValue = warning->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox"));
    QVERIFY(limitValue && warningValue);
    // The lower range ends at 12.8 mV across the sense resistor.
    const double top = 12.8 / resistor->value();
    limitValue->setValue(1.6 * top);
    QCoreApplication::processEvents();
    warningValue->setValue(1.3 * top);
    QCoreApplication::processEvents();
    QVERIFY2(limitValue->value() > 1.5 * top && warningValue->value() > 1.2 * top,
             qPrintable(QStringLiteral("limit %1, warning %2").arg(limitValue->value()).arg(warningValue->value())));
    const uint limitBefore = chipCode(0x5B), warningBefore = chipCode(0x5D);

    w->textBrowser_log->clear();
    QVERIFY(sim.clearLog());
    {
        ModalAnswerer boxes;
        range->setCurrentIndex(1 - from);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    const QString log = eventLog();

    // The chip took the range, and that is all it was sent.
    QCOMPARE(range->currentIndex(), 1 - from);
    QCOMPARE(bool(chipCode(0xD9) & 0x10u), from == 0);
    const QStringList writes = shelltree::writesIn(sim.transactions());
    QCOMPARE(writes.size(), 1);
    QVERIFY2(writes.first().contains(QStringLiteral(": D9")), qPrintable(writes.join(' ')));
    QCOMPARE(chipCode(0x5B), limitBefore);
    QCOMPARE(chipCode(0x5D), warningBefore);
    const QString limitShown = boxAgainstChip(QStringLiteral("groupBox_inputOutputOverCurrentFault"), 0x5B,
                                              "doubleSpinBox_IinIoutThreshold");
    QVERIFY2(limitShown.isEmpty(), qPrintable(limitShown + '\n' + log));
    QVERIFY2(limitValue->value() > 1.5 * top, qPrintable(QString::number(limitValue->value())));
    const QString warningShown = boxAgainstChip(QStringLiteral("groupBox_inputOverCurrentWarning"), 0x5D, nullptr);
    QVERIFY2(warningShown.isEmpty(), qPrintable(warningShown + '\n' + log));
    QVERIFY2(!log.contains(QStringLiteral("IIN_OC_FAULT_LIMIT is set to")), qPrintable(log));
    QVERIFY2(!log.contains(QStringLiteral("IIN_OC_WARN_LIMIT is set to")), qPrintable(log));
    // Narrowed, the range no longer reaches the threshold, and the event log says so.
    QCOMPARE(log.count(QStringLiteral("lies beyond the 12.8 mV current-limit range")), from == 0 ? 1 : 0);
}

void TestScaleSettingWrites::scaleSettingWritesOnlyItsRegister_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("where");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("command");
    const auto row = [](const char *model, Root where, const char *control, int command) {
        QTest::addRow("%s %s", model, control) << QString(model) << int(where) << QString(control) << command;
    };
    for (const char *model : {"QP7140", "QP7240", "QP7310", "QP7320"}) {
        row(model, Dock, "comboBox_currentLimitThreshold_deviceConfig", 0xD9);
        row(model, Page, "comboBox_currentLimitThreshold", 0xD9);
    }
    row("QP7140", Dock, "comboBox_circuitBreakerThreshold_deviceConfig", 0xD9);
    row("QP7140", Editor, "comboBox_currentLimitThreshold", 0xD9);
    for (const char *model : {"QP7410", "QP7420"}) {
        row(model, Dock, "comboBox_currentLimitRange_RegD9hDeviceSetup", 0xD9);
        row(model, Page, "comboBox_currentLimitRange", 0xD9);
        row(model, Dock, "comboBox_cb_clRatio_RegE4hMfrSpecificPwrConfig", 0xE4);
        row(model, Page, "comboBox_circuitBreakerCurrentLimitRatio", 0xE4);
        row(model, Dock, "comboBox_scalingEIN_EOUT", 0xDB);
        row(model, Page, "doubleSpinBox_actualRs", 0x38);
        row(model, Dock, "doubleSpinBox_actualRs_IoutCalGain", 0x38);
        row(model, Page, "doubleSpinBox_maxFetPowerLimit", 0xE4);
    }
}

// A setting that gives other values their scale (a current-limit range or threshold, a
// circuit-breaker ratio, the energy scaling, the sense resistor, the FET power limit), moved
// through each of its choices and back, or a step down and up again: the chip hears its own
// register and no other, whatever the other limits hold; boxes whose range changes keep what
// the chip holds.
void TestScaleSettingWrites::scaleSettingWritesOnlyItsRegister()
{
    QFETCH(QString, model);
    QFETCH(int, where);
    QFETCH(QString, control);
    QFETCH(int, command);
    unplace();
    QVERIFY(place(model));
    QWidget *widget = root(Root(where))->findChild<QWidget *>(control);
    QVERIFY2(widget && widget->isEnabled(), qPrintable(control));
    QCoreApplication::processEvents();
    QVERIFY(sim.clearLog());
    w->textBrowser_log->clear();
    int changes = 0;
    {
        ModalAnswerer boxes;
        if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            const int start = combo->currentIndex();
            for (int i = 1; i <= combo->count(); ++i) {
                combo->setCurrentIndex((qMax(start, 0) + i) % combo->count());
                for (int k = 0; k < 3; ++k)
                    QCoreApplication::processEvents();
                ++changes;
            }
        } else if (auto *spin = qobject_cast<QDoubleSpinBox *>(widget)) {
            const double start = spin->value();
            for (double to : {start - 10 * spin->singleStep(), start + 10 * spin->singleStep(), start}) {
                spin->setValue(qBound(spin->minimum(), to, spin->maximum()));
                for (int k = 0; k < 3; ++k)
                    QCoreApplication::processEvents();
                ++changes;
            }
        }
    }
    QVERIFY(changes > 1);
    QStringList others;
    bool own = false;
    for (const hvnsim::Transaction &t : sim.transactions()) {
        if (t.address != chipAddress || t.read || t.written.empty())
            continue;
        if (t.written[0] == command)
            own = true;
        else
            others << QStringLiteral("%1h").arg(int(t.written[0]), 2, 16, QLatin1Char('0'));
    }
    QVERIFY2(own, qPrintable(eventLog()));
    QVERIFY2(others.isEmpty(), qPrintable(others.join(' ') + '\n' + eventLog()));
}

void TestScaleSettingWrites::stateFileRangeKeepsTheLimits_data()
{
    QTest::addColumn<QString>("model");
    QTest::newRow("QP7410") << QStringLiteral("QP7410");
    QTest::newRow("QP7420") << QStringLiteral("QP7420");
}

// A state file saved on the 25.6 mV range, with the over-current threshold and its warning above
// the 12.8 mV range's top, opened once the chip is on 12.8 mV: the range comes back, and so do
// the limits as they were, the threshold above its warning. (Cut to the lower range's top when
// it was picked, the threshold was pulled up with the file's warning onto the warning's code.)
void TestScaleSettingWrites::stateFileRangeKeepsTheLimits()
{
    QFETCH(QString, model);
    unplace();
    QVERIFY(place(model));
    auto *range = root(Dock)->findChild<QComboBox *>(QStringLiteral("comboBox_currentLimitRange_RegD9hDeviceSetup"));
    auto *rs = w->devicePage->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox_actualRs"));
    auto *limit = root(Dock)->findChild<QWidget *>(QStringLiteral("groupBox_inputOutputOverCurrentFault"));
    auto *warning = root(Dock)->findChild<QWidget *>(QStringLiteral("groupBox_inputOverCurrentWarning"));
    QVERIFY(range && rs && limit && warning);
    auto *limitValue = limit->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox"));
    auto *warningValue = warning->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox"));
    QVERIFY(limitValue && warningValue);
    QCOMPARE(range->currentIndex(), 0);
    const double top = 12.8 / rs->value();
    limitValue->setValue(1.6 * top);
    QCoreApplication::processEvents();
    warningValue->setValue(1.3 * top);
    QCoreApplication::processEvents();
    const uint limitSaved = chipCode(0x5B), warningSaved = chipCode(0x5D);
    QVERIFY(limitSaved != warningSaved);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString saved = dir.filePath(QStringLiteral("saved.xml"));
    QVERIFY(saveState(saved));

    // The chip on the lower range: its limits stay as they are.
    range->setCurrentIndex(1);
    QCoreApplication::processEvents();
    QVERIFY(chipCode(0xD9) & 0x10u);
    QCOMPARE(chipCode(0x5B), limitSaved);

    w->textBrowser_log->clear();
    QVERIFY(loadState(saved));
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    const QString log = eventLog();
    QVERIFY2(!(chipCode(0xD9) & 0x10u), qPrintable(log));
    QVERIFY2(chipCode(0x5B) == limitSaved,
             qPrintable(QStringLiteral("%1h, not %2h\n").arg(chipCode(0x5B), 0, 16).arg(limitSaved, 0, 16) + log));
    QCOMPARE(QString::number(chipCode(0x5D), 16), QString::number(warningSaved, 16));
    const QString limitShown = boxAgainstChip(QStringLiteral("groupBox_inputOutputOverCurrentFault"), 0x5B,
                                              "doubleSpinBox_IinIoutThreshold");
    QVERIFY2(limitShown.isEmpty(), qPrintable(limitShown + '\n' + log));
}

QTEST_MAIN(TestScaleSettingWrites)
#include "tst_scale_setting_writes.moc"
