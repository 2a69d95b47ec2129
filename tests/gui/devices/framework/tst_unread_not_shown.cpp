// What the pages of every chip show and tell of values the chip did not answer, placed on the
// simulator: the register page's read-outs and status bits show no value until they are read;
// placing a chip reads each limit register once; a change of the setting that scales current and
// power hides the peak at once; the event log speaks of the input-energy average only on chips that meter it;
// a COEFFICIENTS reply cut short is told by the box it leaves unknown and is no other setting;
// a failed IOUT_CAL_OFFSET read greys its box; the windows beside the register page (the extra
// voltages, the EIN data) show no value until a read brings one.
#include "AdditionalVoltageTelemetry.h"
#include "EinEoutDataView.h"
#include "HexSpinBox.h"
#include "AllChipsBench.h"
#include "StderrCapture.h"
#include "WidgetPinDemoPage.h"
#include "groupBoxAvgTelemetry.h"
#include "groupBoxBBTelemetry.h"
#include "groupBoxEinEout.h"
#include "groupBoxTelemetry.h"
#include "groupBoxVauxPeakPin.h"
#include "hvn_1st_gen_common.h"
#include "hvn_1st_gen_hotSwap.h"
#include "hvn_2nd_gen_common.h"
#include "monitor/QP7310StackedWidget.h"
#include "monitor/QP7320StackedWidget.h"
#include "sim_launcher.h"

#include <PMBusLib.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

const int simPort = 100;

using pagetest::addAllChipRows;
using pagetest::addSecondGenerationRows;
using pagetest::allChipModels;
using pagetest::allChipsAddress;
using pagetest::CoutCapture;
using pagetest::onPage;
using pagetest::settingCombo;

} // namespace

class TestUnreadNotShown : public QObject, private pagetest::AllChipsBench
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void registerPageBeforeARead_data() { addAllChipRows(); }
    void registerPageBeforeARead();
    void placementReadsEachLimitOnce_data();
    void placementReadsEachLimitOnce();
    void settingChangedWhileIdleHidesThePeak_data() { addAllChipRows(); }
    void settingChangedWhileIdleHidesThePeak();
    void energyAverageToldOnlyWhereMetered_data();
    void energyAverageToldOnlyWhereMetered();
    void coefficientsCutShortAreNoOtherSetting_data() { addSecondGenerationRows(); }
    void coefficientsCutShortAreNoOtherSetting();
    void failedOffsetReadGreysItsBox();
    void sideWindowsShowNoValueUntilRead_data();
    void sideWindowsShowNoValueUntilRead();
    void unreadSenseResistorShowsNoValue_data() { addSecondGenerationRows(); }
    void unreadSenseResistorShowsNoValue();
    void unreadMaskShowsNoChoice_data();
    void unreadMaskShowsNoChoice();
    void unreadSettingShowsNoValue_data();
    void unreadSettingShowsNoValue();
    void stateFileComposesNoUnreadMask_data();
    void stateFileComposesNoUnreadMask();
    void droppedEnergyAverageIsShownNowhere_data();
    void droppedEnergyAverageIsShownNowhere();
    void clearedPeakIsShownNowhere_data();
    void clearedPeakIsShownNowhere();

private:
    void tick() { QVERIFY(QMetaObject::invokeMethod(page, "runDLL", Qt::DirectConnection)); }
    QString peakShown() const { return pagetest::peakShown(page); }
    QComboBox *combo(const QString &name) const { return pagetest::dockCombo(page, name); }
    // Chooses the first other item of the setting that scales current and power otherwise (some
    // items of the first generation's setting share a scale): true once the event log says so.
    static bool chooseAnotherScale(QComboBox *setting, CoutCapture &told);
    // Reads from now on are counted per command code of the chip.
    QMap<int, int> readsSince();
};

void TestUnreadNotShown::initTestCase()
{
    startBoard(simPort);
}

void TestUnreadNotShown::cleanupTestCase()
{
    sim.stop();
}

void TestUnreadNotShown::init()
{
    resetBoard();
}

void TestUnreadNotShown::cleanup()
{
    sim.clearInjections();
    closeBench();
}

bool TestUnreadNotShown::chooseAnotherScale(QComboBox *setting, CoutCapture &told)
{
    const int first = setting->currentIndex();
    for (int i = 1; i < setting->count(); ++i) {
        told.clear();
        setting->setCurrentIndex((first + i) % setting->count());
        QCoreApplication::processEvents();
        if (!told.lines().filter(QStringLiteral("shown as -----")).isEmpty())
            return true;
    }
    return false;
}

QMap<int, int> TestUnreadNotShown::readsSince()
{
    QMap<int, int> reads;
    for (const hvnsim::Transaction &t : sim.transactions())
        if (t.read && !t.written.empty())
            ++reads[t.written.front()];
    return reads;
}

// Nothing on the register page was read when it opens: its read-outs show no value and its status
// bits no bit, where a 0.000 or a "0" would pass for the chip's answer (a latched over-temperature
// warning shown as none). Once read, they show what the chip answered.
void TestUnreadNotShown::registerPageBeforeARead()
{
    QFETCH(QString, model);
    QVERIFY(sim.ok("FAULT " + std::to_string(allChipsAddress(model)) + " ot_warn latch"));
    QVERIFY(place(model));
    QWidget *registerPage = nullptr;
    onPage(page, [&](auto *p) {
        p->gotoRegisterPage();
        p->registerPageTimer.stop();
        registerPage = p->registerPage;
    });
    QVERIFY(registerPage);

    QList<QDoubleSpinBox *> readOuts;
    onPage(page, [&](auto *p) {
        for (QGroupBox *box : {static_cast<QGroupBox *>(p->groupBox_registerPage_averagedTelemetry),
                               static_cast<QGroupBox *>(p->groupBox_registerPage_immediateTelemetry),
                               static_cast<QGroupBox *>(p->groupBox_registerPage_immediateTelemetry_2),
                               static_cast<QGroupBox *>(p->groupBox_registerPage_immediateBlackBox)})
            readOuts << box->findChildren<QDoubleSpinBox *>();
    });
    QVERIFY(readOuts.size() >= 16);
    for (QDoubleSpinBox *readOut : readOuts)
        QVERIFY2(readOut->text() == QLatin1String("-----"),
                 qPrintable(readOut->objectName() + QStringLiteral(": ") + readOut->text()));
    QList<QSpinBox *> bits;
    for (QSpinBox *bit : registerPage->findChildren<QSpinBox *>())
        if (bit->objectName().startsWith(QLatin1String("spinBox_b")) ||
            bit->objectName().startsWith(QLatin1String("spinBox_GPIO")))
            bits << bit;
    QVERIFY(bits.size() >= 40);
    for (QSpinBox *bit : bits)
        QVERIFY2(bit->text() == QLatin1String("-"), qPrintable(bit->objectName() + QStringLiteral(": ") + bit->text()));

    {
        StderrCapture quiet;
        CoutCapture told;
        // The chip pages declare these slots; no base does.
        QVERIFY(QMetaObject::invokeMethod(page, "registerPageUpdateTelemetry", Qt::DirectConnection));
        QVERIFY(QMetaObject::invokeMethod(page, "registerPageUpdateStatus", Qt::DirectConnection));
    }
    double vin = 0.0;
    onPage(page, [&](auto *p) { vin = p->groupBox_registerPage_immediateTelemetry->doubleSpinBox_VIN->value(); });
    QVERIFY2(qAbs(vin - 12.0) < 0.1, qPrintable(QString::number(vin)));
    for (QSpinBox *bit : bits)
        if (bit->parentWidget()->isEnabled() && bit->isEnabled() &&
            bit->parentWidget()->objectName() != QLatin1String("groupBox_registerPage_GPIO_status"))
            QVERIFY2(bit->text() == QLatin1String("0") || bit->text() == QLatin1String("1"),
                     qPrintable(bit->objectName() + QStringLiteral(": ") + bit->text()));
}

// Placing a chip reads each of its limit registers once, not once for every coefficient store the
// set-up makes (on an FT2232 or Aardvark each read is a USB round trip); so does a page built
// after another chip's page was unplaced.
void TestUnreadNotShown::placementReadsEachLimitOnce_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("before");  // a chip placed and unplaced first
    for (const char *model : allChipModels)
        QTest::newRow(model) << model << QString();
    QTest::newRow("QP7140 after a QP7310") << "QP7140" << "QP7310";
}

void TestUnreadNotShown::placementReadsEachLimitOnce()
{
    QFETCH(QString, model);
    QFETCH(QString, before);
    if (!before.isEmpty()) {
        QVERIFY(place(before));
        delete page;
        page = nullptr;
        PMBusClose(nullptr, handle);
        handle = -1;
    }
    // The plots' warning bars read their limits at every plot tick, the first one as the page is
    // placed: a read of the plot's, not of the set-up's.
    w->actionWarning_bars_On->setChecked(false);
    QVERIFY(sim.clearLog());
    QVERIFY(place(model));
    const QMap<int, int> reads = readsSince();
    // The warning and fault limits every chip has, whatever its page calls them.
    const QList<int> limits = {0x57, 0x58, 0x43, 0x51, 0x4F, 0xD4, 0xD3, 0x5D, 0xE3, 0xE4};
    QCOMPARE(reads.value(0x57), 1);
    for (int code : limits)
        QVERIFY2(reads.value(code) <= 1,
                 qPrintable(QStringLiteral("%1h read %2 times").arg(code, 2, 16, QLatin1Char('0')).arg(reads.value(code))));
}

// The user changes the setting that scales current and power while nothing reads: the event log
// says the peak is shown as -----, and so it is at once, on the block view and the register page,
// not the old scale's number until the next Run.
void TestUnreadNotShown::settingChangedWhileIdleHidesThePeak()
{
    QFETCH(QString, model);
    QVERIFY(place(model));
    QComboBox *setting = combo(settingCombo(model));
    QVERIFY(setting && setting->count() >= 2);
    StderrCapture quiet;
    CoutCapture told;
    onPage(page, [](auto *p) { p->clearPinPeak(); });
    tick();
    QVERIFY2(QRegularExpression(QStringLiteral("^PEAK PIN: [0-9.]+W$")).match(peakShown()).hasMatch(),
             qPrintable(peakShown()));
    QDoubleSpinBox *registerPeak = nullptr;
    onPage(page, [&](auto *p) { registerPeak = p->groupBox_registerPage_immediateTelemetry_2->doubleSpinBox_PEAK_PIN; });
    QVERIFY(QMetaObject::invokeMethod(page, "registerPageUpdateTelemetry", Qt::DirectConnection));
    QVERIFY(registerPeak->text() != QLatin1String("-----"));

    QVERIFY(sim.clearLog());
    QVERIFY(chooseAnotherScale(setting, told));
    QCOMPARE(peakShown(), QStringLiteral("PEAK PIN: -----"));
    QCOMPARE(registerPeak->text(), QStringLiteral("-----"));
    // Nothing was read for it.
    QCOMPARE(readsSince().value(0xD5), 0);
}

// "The input-energy average starts afresh" only where the chip meters its input energy.
void TestUnreadNotShown::energyAverageToldOnlyWhereMetered_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("meters");
    QTest::newRow("QP7140, no meter") << "QP7140" << false;
    QTest::newRow("QP7240, no meter") << "QP7240" << false;
    QTest::newRow("QP7310, no meter") << "QP7310" << false;
    QTest::newRow("QP7140I") << "QP7140I" << true;
    QTest::newRow("QP7410") << "QP7410" << true;
}

void TestUnreadNotShown::energyAverageToldOnlyWhereMetered()
{
    QFETCH(QString, model);
    QFETCH(bool, meters);
    QVERIFY(place(model));
    QComboBox *setting = combo(settingCombo(model));
    QVERIFY(setting && setting->count() >= 2);
    StderrCapture quiet;
    CoutCapture told;
    QVERIFY(chooseAnotherScale(setting, told));
    const QStringList lines = told.lines();
    QCOMPARE(lines.filter(QStringLiteral("input-energy average")).size(), meters ? 1 : 0);
}

// The chip cuts its first COEFFICIENTS reply short (VIN_ON's): the event log names the box as the
// dock does and says that placing again reads it anew. No setting of the chip changed, so nothing
// is told as another setting, neither at this placement nor at the next, and the peak stays a
// measurement.
void TestUnreadNotShown::coefficientsCutShortAreNoOtherSetting()
{
    QFETCH(QString, model);
    const std::string chip = std::to_string(allChipsAddress(model));
    StderrCapture quiet;
    CoutCapture told;
    QVERIFY(place(model));
    onPage(page, [](auto *p) { p->clearPinPeak(); });
    tick();

    QVERIFY(sim.inject("short addr=" + chip + " cmd=0x30 value=3"));
    told.clear();
    QVERIFY(placeAgain(model));
    QStringList lines = told.lines();
    const QStringList failed = lines.filter(QStringLiteral("! Coefficients read failed"));
    QVERIFY2(failed.size() == 1, qPrintable(lines.join('\n')));
    QVERIFY2(failed.first().startsWith(QStringLiteral("! Coefficients read failed (VIN_ON (35h));")),
             qPrintable(failed.first()));
    QVERIFY2(failed.first().contains(QStringLiteral("placing the device again reads them anew")),
             qPrintable(failed.first()));
    QVERIFY2(lines.filter(QStringLiteral("another setting")).isEmpty(), qPrintable(lines.join('\n')));
    tick();
    QVERIFY2(QRegularExpression(QStringLiteral("^PEAK PIN: [0-9.]+W$")).match(peakShown()).hasMatch(),
             qPrintable(peakShown()));

    told.clear();
    QVERIFY(placeAgain(model));
    lines = told.lines();
    QVERIFY2(lines.filter(QStringLiteral("another setting")).isEmpty(), qPrintable(lines.join('\n')));
    QVERIFY2(lines.filter(QStringLiteral("Coefficients read failed")).isEmpty(), qPrintable(lines.join('\n')));
}

// IOUT_CAL_OFFSET not answered: never read, its box shows no value and takes no input; read
// before, it keeps the chip's last value greyed as unread, until a read comes through.
void TestUnreadNotShown::failedOffsetReadGreysItsBox()
{
    StderrCapture quiet;
    CoutCapture told;
    QVERIFY(sim.inject("nack_cmd addr=0x46 cmd=0x39"));
    QVERIFY(place(QStringLiteral("QP7410")));
    auto *second = dynamic_cast<hvn_2nd_gen_common *>(page);
    QVERIFY(second);
    QDoubleSpinBox *offset = second->deviceConfigDock->doubleSpinBox_IOUT_CAL_OFFSET;
    QVERIFY(!offset->isEnabled());
    QVERIFY2(offset->findChild<QLineEdit *>()->displayText().isEmpty(), qPrintable(offset->findChild<QLineEdit *>()->displayText()));

    second->reloadConfigurationToGui();
    QVERIFY(offset->isEnabled());
    QVERIFY(!pagetest::greyedText(offset));
    const QString shown = offset->findChild<QLineEdit *>()->displayText();
    QVERIFY(!shown.isEmpty());

    QVERIFY(sim.inject("nack_cmd addr=0x46 cmd=0x39"));
    second->reloadConfigurationToGui();
    QVERIFY(pagetest::greyedText(offset));
    QCOMPARE(offset->findChild<QLineEdit *>()->displayText(), shown);

    second->reloadConfigurationToGui();
    QVERIFY(!pagetest::greyedText(offset));
}

namespace {

// The windows a placed page fills by its own reads, and the register page's box that shows what
// the same read brings.
enum class SideWindow { Voltages, EnergyData };

struct SideField
{
    QAbstractSpinBox *box;
    int command;  // the chip's command whose reading it shows
};

QList<SideField> sideFields(QWidget *page, SideWindow window)
{
    QList<SideField> fields;
    onPage(page, [&](auto *p) {
        if (window == SideWindow::EnergyData) {
            EinEoutDataView *view = p->einEoutDataView;
            if (!view)
                return;
            for (QAbstractSpinBox *box :
                 {static_cast<QAbstractSpinBox *>(view->hexSpinBox_accum),
                  static_cast<QAbstractSpinBox *>(view->hexSpinBox_accum_rollover),
                  static_cast<QAbstractSpinBox *>(view->hexSpinBox_sampleCount),
                  static_cast<QAbstractSpinBox *>(view->doubleSpinBox_einEoutAvgPower),
                  static_cast<QAbstractSpinBox *>(p->groupBox_registerPage_EIN->doubleSpinBox_einEoutAvgPower)})
                fields << SideField{box, 0x86};
        }
    });
    if (window == SideWindow::Voltages) {
        if (auto *second = dynamic_cast<hvn_2nd_gen_common *>(page)) {
            if (AdditionalVoltageTelemetry *extra = second->additionalVoltages)
                fields << SideField{extra->doubleSpinBox_readVoutMax, 0xE5}
                       << SideField{extra->doubleSpinBox_readVoutMin, 0xE6}
                       << SideField{extra->doubleSpinBox_readShunt, 0xEA};
        }
    }
    return fields;
}

// The reply bytes of the last read of command that came through, in the simulator's log.
std::vector<uint8_t> lastReply(hvnsim::SimLauncher &sim, int command)
{
    std::vector<uint8_t> reply;
    for (const hvnsim::Transaction &t : sim.transactions())
        if (t.read && !t.written.empty() && t.written.front() == command && t.status == 0)
            reply = t.reply;
    return reply;
}

} // namespace

// The page builds these windows when it is placed, long before it reads what they show: each
// field shows "-----" until then, not a 0 the chip never gave (an output voltage, a shunt, an
// accumulator count of 0). A read the chip refuses brings no value either; the read that comes
// through shows the chip's answer.
void TestUnreadNotShown::sideWindowsShowNoValueUntilRead_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("read");  // the page's slot that reads what the window shows
    QTest::newRow("extra voltages, QP7410") << "QP7410" << int(SideWindow::Voltages) << "runDLL";
    QTest::newRow("extra voltages, QP7420") << "QP7420" << int(SideWindow::Voltages) << "runDLL";
    QTest::newRow("EIN data, QP7140I") << "QP7140I" << int(SideWindow::EnergyData) << "readEinEoutData";
    QTest::newRow("EIN data, QP7410") << "QP7410" << int(SideWindow::EnergyData) << "readEinEoutData";
    QTest::newRow("EIN data, QP7420") << "QP7420" << int(SideWindow::EnergyData) << "readEinEoutData";
}

void TestUnreadNotShown::sideWindowsShowNoValueUntilRead()
{
    QFETCH(QString, model);
    QFETCH(int, window);
    QFETCH(QString, read);
    const auto kind = SideWindow(window);
    const std::string chip = std::to_string(allChipsAddress(model));
    QVERIFY(place(model));
    const QList<SideField> fields = sideFields(page, kind);
    QVERIFY(fields.size() >= 3);
    const auto readNow = [&] {
        StderrCapture quiet;
        CoutCapture told;
        QVERIFY(QMetaObject::invokeMethod(page, read.toLatin1().constData(), Qt::DirectConnection));
    };

    for (const SideField &field : fields)
        QVERIFY2(field.box->text() == QLatin1String("-----"),
                 qPrintable(field.box->objectName() + QStringLiteral(" before a read: ") + field.box->text()));

    QList<int> refused;
    for (const SideField &field : fields)
        if (!refused.contains(field.command))
            refused << field.command;
    for (int command : refused)
        QVERIFY(sim.inject("nack_cmd addr=" + chip + " cmd=" + std::to_string(command) + " count=-1"));
    readNow();
    for (const SideField &field : fields)
        QVERIFY2(field.box->text() == QLatin1String("-----"),
                 qPrintable(field.box->objectName() + QStringLiteral(" after a refused read: ") + field.box->text()));

    QVERIFY(sim.clearInjections());
    QVERIFY(sim.clearLog());
    readNow();
    if (kind == SideWindow::Voltages) {
        const char *const quantities[] = {"vout", "vout", "shunt"};
        const double scale[] = {1.0, 1.0, 1000.0};  // the shunt box reads in millivolts
        for (int i = 0; i < 3; ++i) {
            auto *box = qobject_cast<QDoubleSpinBox *>(fields[i].box);
            QVERIFY(box);
            // A reading is measured as it is read: what the chip answered is in the simulator's log.
            const std::vector<uint8_t> reply = lastReply(sim, fields[i].command);
            QVERIFY(reply.size() == 2);
            const int code = reply[0] | (reply[1] << 8);
            const std::string real = sim.command("REAL " + chip + " " + quantities[i] + " " + std::to_string(code));
            QVERIFY2(real.compare(0, 3, "OK ") == 0, real.c_str());
            // The tick keeps each in volts to 3 decimals (the shunt in whole millivolts, then).
            const double expected = std::round(std::stod(real.substr(3)) * 1000.0) / 1000.0 * scale[i];
            QVERIFY2(qAbs(box->value() - expected) < 0.002 && box->text() != QLatin1String("-----"),
                     qPrintable(box->objectName() + QStringLiteral(": ") + box->text() + QStringLiteral(", chip ") +
                                QString::number(expected)));
            QVERIFY(box->isEnabled());
        }
    } else {
        // The block READ_EIN answered: byte count, accumulator, rollover count, sample count.
        const std::vector<uint8_t> reply = lastReply(sim, 0x86);
        QVERIFY(reply.size() >= 7);
        const int accumulator = reply[1] | (reply[2] << 8);
        const int rollover = reply[3];
        const int samples = reply[4] | (reply[5] << 8) | (reply[6] << 16);
        const int expected[] = {accumulator, rollover, samples};
        for (int i = 0; i < 3; ++i) {
            auto *box = qobject_cast<HexSpinBox *>(fields[i].box);
            QVERIFY(box);
            QCOMPARE(box->value(), expected[i]);
            QCOMPARE(box->text(), QString::number(expected[i], 16).toUpper());
            QVERIFY(box->isEnabled());
        }
        // One sample holds no average yet.
        QCOMPARE(fields[3].box->text(), QStringLiteral("-----"));
    }
}

// IOUT_CAL_GAIN not answered when the chip is placed: the dock's sense-resistor box and the code
// box beside it show no value and take no input, where the form's 5000 and 0.1 mΩ would pass
// for the chip's resistor. The read that comes through shows the chip's.
void TestUnreadNotShown::unreadSenseResistorShowsNoValue()
{
    QFETCH(QString, model);
    const std::string chip = std::to_string(allChipsAddress(model));
    StderrCapture quiet;
    CoutCapture told;
    QVERIFY(sim.inject("nack_cmd addr=" + chip + " cmd=0x38 count=-1"));
    QVERIFY(place(model));
    auto *second = dynamic_cast<hvn_2nd_gen_common *>(page);
    QVERIFY(second);
    const QList<QDoubleSpinBox *> boxes = {second->deviceConfigDock->doubleSpinBox_actualRs_IoutCalGain,
                                           second->deviceConfigDock->doubleSpinBox_IOUT_CAL_GAIN};
    for (QDoubleSpinBox *box : boxes) {
        QVERIFY2(!box->isEnabled(), qPrintable(box->objectName()));
        QVERIFY2(box->findChild<QLineEdit *>()->displayText().isEmpty(),
                 qPrintable(box->objectName() + QStringLiteral(": ") + box->findChild<QLineEdit *>()->displayText()));
    }

    QVERIFY(sim.clearInjections());
    second->reloadConfigurationToGui();
    const std::string held = sim.command("GET " + chip + " 0x38");
    QVERIFY2(held.compare(0, 3, "OK ") == 0, held.c_str());
    const int code = std::stoi(held.substr(3), nullptr, 16);
    const std::string ohms = sim.command("REAL " + chip + " gain " + std::to_string(code));
    QVERIFY2(ohms.compare(0, 3, "OK ") == 0, ohms.c_str());
    const double milliohms = std::stod(ohms.substr(3)) * 1000.0;
    for (QDoubleSpinBox *box : boxes) {
        QVERIFY2(box->isEnabled(), qPrintable(box->objectName()));
        QVERIFY(!box->findChild<QLineEdit *>()->displayText().isEmpty());
    }
    QVERIFY2(qAbs(boxes[0]->value() - milliohms) < 0.001, qPrintable(QString::number(boxes[0]->value())));
    QVERIFY2(qAbs(boxes[1]->value() - milliohms / 1000.0 / 2e-8) < 1.0, qPrintable(QString::number(boxes[1]->value())));
}

// A configuration register or mask not answered when the chip is placed: the dock's controls of
// it show no choice and no number, and take no input, where the form's first item or 0 would pass
// for the chip's setting (and be written back with the next change of a field beside it). The
// read that comes through shows the chip's setting.
void TestUnreadNotShown::unreadSettingShowsNoValue_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("shift");  // where the control's field sits in the register
    QTest::addColumn<int>("mask");
    struct Row
    {
        int command;
        const char *control;
        int shift;
        int mask;
    };
    const Row rows[] = {
        {0xEE, "spinBox_addressAUXdevice", 9, 0x7F},          // a number
        {0xEE, "comboBox_TelemetryTypeOut", 0, 0xF},          // a choice
        {0xE3, "comboBox_sleepMode_RegE3hConversionMode", 7, 1},
        {0xD8, "comboBox_maskCircuitBreakerFault", 0, 1},      // a mask
    };
    for (const char *model : {"QP7410", "QP7420"})
        for (const Row &row : rows)
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(model), QLatin1String(row.control))))
                << model << row.command << row.control << row.shift << row.mask;
}

void TestUnreadNotShown::unreadSettingShowsNoValue()
{
    QFETCH(QString, model);
    QFETCH(int, command);
    QFETCH(QString, control);
    QFETCH(int, shift);
    QFETCH(int, mask);
    const std::string chip = std::to_string(allChipsAddress(model));
    StderrCapture quiet;
    CoutCapture told;
    QVERIFY(sim.inject("nack_cmd addr=" + chip + " cmd=" + std::to_string(command) + " count=-1"));
    QVERIFY(place(model));
    auto *second = dynamic_cast<hvn_2nd_gen_common *>(page);
    QVERIFY(second);
    QWidget *shown = second->deviceConfigDock->findChild<QWidget *>(control);
    QVERIFY(shown);
    auto *combo = qobject_cast<QComboBox *>(shown);
    auto *number = qobject_cast<QSpinBox *>(shown);
    QVERIFY(combo || number);
    QVERIFY(!shown->isEnabled());
    if (combo)
        QVERIFY2(combo->currentIndex() < 0 && combo->currentText().isEmpty(), qPrintable(combo->currentText()));
    else
        QVERIFY2(number->findChild<QLineEdit *>()->displayText().isEmpty(),
                 qPrintable(number->findChild<QLineEdit *>()->displayText()));

    QVERIFY(sim.clearInjections());
    second->reloadConfigurationToGui();
    const std::string held = sim.command("GET " + chip + " " + std::to_string(command));
    QVERIFY2(held.compare(0, 3, "OK ") == 0, held.c_str());
    const int field = (std::stoi(held.substr(3), nullptr, 16) >> shift) & mask;
    QVERIFY(shown->isEnabled());
    if (combo) {
        QCOMPARE(combo->currentIndex(), field);
    } else {
        QCOMPARE(number->value(), field);
        QVERIFY(!number->findChild<QLineEdit *>()->displayText().isEmpty());
    }
}

// A first-generation mask register that did not answer at placement leaves its combos without a
// choice, disabled: the form's item is no setting of the chip's. Both mask words are composed from
// every combo, so a change of a combo that was read, while another shows no choice, writes
// nothing (one line tells why) and reads the masks again; a read that comes through shows the
// chip's choices.
void TestUnreadNotShown::unreadMaskShowsNoChoice_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("command");     // the mask register the chip refuses at placement
    QTest::addColumn<QString>("held");    // a combo it leaves without a choice
    QTest::addColumn<int>("alertBit");    // that combo's bits in ALERT_MASK and GATE_MASK
    QTest::addColumn<int>("gateBit");     // (-1: none)
    QTest::addColumn<QString>("changed"); // a combo read all the same, which the user changes
    QTest::newRow("QP7140, ALERT_MASK") << "QP7140" << 0xD8 << "comboBox_maskOverTemperatureWarn" << 10 << -1
                                        << QString();
    QTest::newRow("QP7140, GATE_MASK") << "QP7140" << 0xD7 << "comboBox_maskInputPowerFault" << 3 << 3
                                       << "comboBox_maskOverTemperatureWarn";
    QTest::newRow("QP7250, GATE_MASK") << "QP7250" << 0xD7 << "comboBox_maskCircuitBreakerFault" << 0 << 0
                                       << "comboBox_maskPowerGood";
    QTest::newRow("QP7310, ALERT_MASK") << "QP7310" << 0xD8 << "comboBox_maskInputOverVoltageWarn" << 12 << -1
                                        << QString();
}

void TestUnreadNotShown::unreadMaskShowsNoChoice()
{
    QFETCH(QString, model);
    QFETCH(int, command);
    QFETCH(QString, held);
    QFETCH(int, alertBit);
    QFETCH(int, gateBit);
    QFETCH(QString, changed);
    const std::string chip = std::to_string(allChipsAddress(model));
    StderrCapture quiet;
    CoutCapture told;
    QVERIFY(sim.inject("nack_cmd addr=" + chip + " cmd=" + std::to_string(command) + " count=-1"));
    QVERIFY(place(model));
    auto *first = dynamic_cast<hvn_1st_gen_common *>(page);
    QVERIFY(first);
    auto *combo = first->deviceConfigDock->findChild<QComboBox *>(held);
    QVERIFY(combo);
    QVERIFY(!combo->isEnabled());
    QVERIFY2(combo->currentIndex() < 0 && combo->currentText().isEmpty(), qPrintable(combo->currentText()));

    QVERIFY(sim.clearInjections());
    QVERIFY(sim.clearLog());
    if (!changed.isEmpty()) {
        auto *other = first->deviceConfigDock->findChild<QComboBox *>(changed);
        QVERIFY(other && other->currentIndex() >= 0);
        told.text();
        other->setCurrentIndex(other->currentIndex() == 0 ? 1 : 0);
        QCoreApplication::processEvents();
        for (const hvnsim::Transaction &t : sim.transactions())
            QVERIFY2(t.read || t.written.empty() || (t.written.front() != 0xD8 && t.written.front() != 0xD7),
                     qPrintable(QString::number(t.written.front(), 16)));
        QCOMPARE(QString::fromStdString(told.text())
                     .split(QLatin1Char('\n'))
                     .filter(QStringLiteral("! ALERT_MASK and GATE_MASK not written"))
                     .size(),
                 1);
    } else if (auto *hotSwap = dynamic_cast<hvn_1st_gen_hotSwap *>(page)) {
        hotSwap->readMaskingFromBoard();
    } else if (auto *monitor = dynamic_cast<QP7310StackedWidget *>(page)) {
        monitor->readMaskingFromBoard();
    }
    const auto bitOf = [&](int code, int bit) {
        const std::string word = sim.command("GET " + chip + " " + std::to_string(code));
        return bit < 0 || word.compare(0, 3, "OK ") != 0 ? 0 : (std::stoi(word.substr(3), nullptr, 16) >> bit) & 1;
    };
    QVERIFY(combo->isEnabled());
    QCOMPARE(combo->currentIndex(), 2 * bitOf(0xD7, gateBit) + bitOf(0xD8, alertBit));
}

// The time-aligned demo switches input-energy sampling off and empties the meter: the average the
// register page's energy reads showed is gone with it. Back on the block view the EIN caption
// shows no number, and a Run, which reads no READ_EIN, gives it none. Switched on again, the
// average boxes keep the dropped average greyed out until the meter has a new one.
void TestUnreadNotShown::droppedEnergyAverageIsShownNowhere_data()
{
    QTest::addColumn<QString>("model");
    for (const char *model : {"QP7140I", "QP7410", "QP7420"})
        QTest::newRow(model) << model;
}

void TestUnreadNotShown::droppedEnergyAverageIsShownNowhere()
{
    QFETCH(QString, model);
    const std::string chip = std::to_string(allChipsAddress(model));
    QVERIFY(loadChip(model));
    QVERIFY(place(model));
    QCheckBox *caption = nullptr;
    QList<QDoubleSpinBox *> averages;
    StderrCapture quiet;
    onPage(page, [&](auto *p) {
        caption = p->checkBox_ein;
        averages << p->groupBox_registerPage_EIN->doubleSpinBox_einEoutAvgPower;
        if (p->einEoutDataView)
            averages << p->einEoutDataView->doubleSpinBox_einEoutAvgPower;
        p->gotoRegisterPage();
        p->registerPageTimer.stop();
        p->einTimer.stop();
        QVERIFY(p->checkBox_ein->isChecked());
        for (int i = 0; i < 3; ++i) {
            QVERIFY(sim.ok("ADVANCE 1"));
            p->readEinEoutData();
        }
    });
    QVERIFY2(QRegularExpression(QStringLiteral("^EIN: [0-9.]+W$")).match(caption->text()).hasMatch(),
             qPrintable(caption->text()));
    QCOMPARE(averages.size(), 2);
    for (QDoubleSpinBox *average : averages)
        QVERIFY2(average->text() != QLatin1String("-----"), qPrintable(average->objectName()));

    onPage(page, [&](auto *p) {
        p->gotoPinDemoPage();
        p->widgetPinDemoPage->timer.stop();
        QVERIFY(!p->checkBox_ein->isChecked());
        p->gotoSystemBlockView();
    });
    QCOMPARE(caption->text(), QStringLiteral("EIN: "));

    QVERIFY(sim.ok("OP " + chip + " vin=12 iload=2"));
    QVERIFY(sim.clearLog());
    onPage(page, [&](auto *p) {
        p->startReadBoard();
        p->readTimer.stop();
        p->plotTimer.stop();
    });
    tick();
    tick();
    quiet.text();
    QCOMPARE(readsSince().value(0x86), 0);
    QCOMPARE(caption->text(), QStringLiteral("EIN: "));

    onPage(page, [&](auto *p) {
        p->checkBox_ein->setChecked(true);
        p->einTimer.stop();
        QVERIFY(sim.ok("ADVANCE 1"));
        p->readEinEoutData();
    });
    QCOMPARE(caption->text(), QStringLiteral("EIN: "));
    for (QDoubleSpinBox *average : averages)
        QVERIFY2(!average->isEnabled() || average->text() == QLatin1String("-----"),
                 qPrintable(average->objectName() + ": " + average->text()));
    onPage(page, [&](auto *p) {
        QVERIFY(sim.ok("ADVANCE 1"));
        p->readEinEoutData();
    });
    for (QDoubleSpinBox *average : averages)
        QVERIFY2(average->isEnabled() && qAbs(average->value() - 24.0) < 1.0,
                 qPrintable(average->objectName() + ": " + average->text()));
}

// The chip took CLEAR_PIN_PEAK, from the block view's button or the register page's (whose box is
// not read then, its check box cleared): the peak the read-outs showed is gone, and none passes it
// for the present one. The block view's PEAK PIN shows no number and the register page's box keeps
// it greyed out, until the next read shows the peak the chip measured since.
void TestUnreadNotShown::clearedPeakIsShownNowhere_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("button");
    for (const char *model : {"QP7140", "QP7310", "QP7410"})
        for (const char *button : {"clearPinPeak", "registerPageCLEAR_PIN_PEAK"})
            QTest::addRow("%s, %s", model, button) << model << button;
}

void TestUnreadNotShown::clearedPeakIsShownNowhere()
{
    QFETCH(QString, model);
    QFETCH(QString, button);
    QVERIFY(loadChip(model));
    QVERIFY(place(model));
    StderrCapture quiet;
    const QRegularExpression measured(QStringLiteral("^PEAK PIN: [0-9.]+W$"));
    tick();
    QVERIFY2(measured.match(peakShown()).hasMatch(), qPrintable(peakShown()));
    QDoubleSpinBox *box = nullptr;
    onPage(page, [&](auto *p) {
        box = p->groupBox_registerPage_immediateTelemetry_2->doubleSpinBox_PEAK_PIN;
        QVERIFY(QMetaObject::invokeMethod(p, "registerPageUpdateTelemetry", Qt::DirectConnection));
        p->groupBox_registerPage_immediateTelemetry_2->checkBox_PEAK_PIN->setChecked(false);
    });
    QVERIFY(box);
    QVERIFY2(box->text() != QLatin1String("-----"), qPrintable(box->text()));

    QVERIFY(sim.clearLog());
    QVERIFY(QMetaObject::invokeMethod(page, button.toLatin1().constData(), Qt::DirectConnection));
    const std::vector<hvnsim::Transaction> log = sim.transactions();
    QVERIFY(std::any_of(log.begin(), log.end(), [](const hvnsim::Transaction &t) {
        return !t.read && t.written == std::vector<uint8_t>{0xD6};
    }));
    QCOMPARE(peakShown(), QStringLiteral("PEAK PIN: "));
    QVERIFY(!box->isEnabled());

    tick();
    QVERIFY2(measured.match(peakShown()).hasMatch(), qPrintable(peakShown()));
    onPage(page, [&](auto *p) {
        p->groupBox_registerPage_immediateTelemetry_2->checkBox_PEAK_PIN->setChecked(true);
        QVERIFY(QMetaObject::invokeMethod(p, "registerPageUpdateTelemetry", Qt::DirectConnection));
    });
    QVERIFY(box->isEnabled());
}

// A mask register that never answered leaves its combos without a choice, and a state file opened
// then puts the file's choices into them one by one, each of which composes the whole mask word:
// from the others, which show none, it would be a made-up word. While the register still refuses,
// no mask is written at all, and its combos still show no choice once the file is applied.
void TestUnreadNotShown::stateFileComposesNoUnreadMask_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("command");  // the mask register the chip refuses from placement on
    QTest::addColumn<QString>("held"); // a combo it leaves without a choice
    QTest::newRow("QP7310, ALERT_MASK") << "QP7310" << 0xD8 << "comboBox_maskInputOverVoltageWarn";
    QTest::newRow("QP7140, ALERT_MASK") << "QP7140" << 0xD8 << "comboBox_maskInputOverVoltageWarn";
    QTest::newRow("QP7140, GATE_MASK") << "QP7140" << 0xD7 << "comboBox_maskInputPowerFault";
}

void TestUnreadNotShown::stateFileComposesNoUnreadMask()
{
    QFETCH(QString, model);
    QFETCH(int, command);
    QFETCH(QString, held);
    const int address = allChipsAddress(model);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("masks.xml"));
    StderrCapture quiet;
    CoutCapture told;
    QVERIFY(place(model));
    onPage(page, [&](auto *p) {
        p->stateFilePath = path;
        p->saveStateToFile();
    });
    QVERIFY(QFile::exists(path));

    QVERIFY(sim.inject("nack_cmd addr=" + std::to_string(address) + " cmd=" + std::to_string(command) + " count=-1"));
    QVERIFY(placeAgain(model));
    QComboBox *unread = combo(held);
    QVERIFY(unread);
    QCOMPARE(unread->currentIndex(), -1);
    QVERIFY(sim.clearLog());
    onPage(page, [&](auto *p) { p->openStateFile(path, true); });
    told.text();

    for (const hvnsim::Transaction &t : sim.transactions()) {
        const bool maskWrite = t.address == address && !t.read && !t.written.empty() &&
                               (t.written.front() == 0xD8 || t.written.front() == 0xD7);
        QVERIFY2(!maskWrite, qPrintable(QString::number(t.written.front(), 16)));
    }
    QCOMPARE(unread->currentIndex(), -1);
    QVERIFY(!unread->isEnabled());
}

QTEST_MAIN(TestUnreadNotShown)
#include "tst_unread_not_shown.moc"
