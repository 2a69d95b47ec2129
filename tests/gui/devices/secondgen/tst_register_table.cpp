// Every register a second-generation page reads, a row of the page's own table
// (hvn_2nd_gen_common::registers()), on a QP7410 or a QP7420 page placed on the simulated chip:
//   - changed behind the page after a restart, every control that shows it follows once the page
//     has seen the restart (a read tick, as a user who presses Run would have it read);
//   - refused by the chip from before the page is placed, every control that shows it, every
//     value derived from it and every value converted through it shows nothing and takes none;
//   - refused while a state file that sets it is opened, nothing of the file shows on its
//     controls, nothing is written, and the Open names it as not written;
//   - the placement, the read tick, the read after a restart, the read before a save and the
//     register page's RESTORE_USER_ALL each read every register the table gives them, and a
//     restart every register the placement reads; the register page's own reads follow a restart;
//   - the plot tick and the design page's operating area draw nothing of a limit the page has no
//     value of.
// Built twice, as tst_register_table_qp7410 and tst_register_table_qp7420, one for each chip, so
// that the two halves run side by side.
#include "ModalAnswerer.h"
#include "ShownFields.h"
#include "PageBench.h"
#include "SOAprofile.h"
#include "StderrCapture.h"
#include "comboBoxChipValue.h"
#include "groupBoxDiagnosticWord.h"
#include "groupBoxOutputControl.h"
#include "groupBoxRegisterLimit.h"
#include "hvn_2nd_gen_common.h"
#include "hvn_telemetry_plots.h"
#include "soa_plot.h"

#include <qwt_plot_curve.h>

#include <PMBusLib.h>

#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <string>

#ifndef REGISTER_TABLE_CHIP
#error "REGISTER_TABLE_CHIP (\"QP7410\" or \"QP7420\") chooses the chip whose page this program places"
#endif

namespace {

const int simPort = 120;
const char *const chip = REGISTER_TABLE_CHIP;
const int address = QLatin1String(REGISTER_TABLE_CHIP) == QLatin1String("QP7410") ? 0x46 : 0x47;

using Page = hvn_2nd_gen_common;
using Row = Page::Register;
using Choice = Row::Choice;
using Registers = Page::Registers;
using pagetest::CoutCapture;

std::string hex(int value)
{
    return "0x" + QString::number(value, 16).toStdString();
}

QString name(const Row &row)
{
    return QString::fromLatin1(row.name);
}

using shownfields::displayed;
using shownfields::valueFields;

// Why the control passes for showing a value, or for taking input; empty when it does neither.
QString whyNotEmpty(QWidget *control)
{
    if (control->isEnabled())
        return QStringLiteral("enabled");
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return comboBoxChipValue::shownText(combo);
    if (auto *line = qobject_cast<QLineEdit *>(control))
        return line->text();
    for (QAbstractSpinBox *field : valueFields(control))
        if (!displayed(field).isEmpty())
            return field->objectName() + QStringLiteral(" shows ") + displayed(field);
    return QString();
}

// Every control of the row, and the values derived from it.
QList<QWidget *> controlsOf(const Row &row, Page &page)
{
    QList<QWidget *> controls;
    if (row.controls)
        controls << row.controls(page);
    if (row.derived)
        controls << row.derived(page);
    controls.removeAll(nullptr);
    return controls;
}

// The real value of a limit's word, as the bus library converts it.
double limitValue(PMBusDeviceHandle handle, const Page::LimitBox &limit, uint32_t word)
{
    return double(float(PMBusDirectToReal(handle, limit.command,
                                          limit.signedWord ? int(int16_t(word)) : int(word & 0xFFFFu))));
}

// The box shows value, to its decimals.
bool shows(const QDoubleSpinBox *box, double value)
{
    return box->textFromValue(box->value()) == box->textFromValue(value);
}

} // namespace

class TestRegisterTable : public QObject, private pagetest::PageBench<hvn_2nd_gen_common>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { sim.stop(); }
    void init();
    void cleanup() { closeBench(); }

    void restartShowsWhatTheChipHoldsNow_data() { addRegisterRows(); }
    void restartShowsWhatTheChipHoldsNow();
    void refusedAtPlacementShowsNothing_data() { addRegisterRows(); }
    void refusedAtPlacementShowsNothing();
    void stateFileLeavesAnUnreadRegisterAlone_data() { addRegisterRows(); }
    void stateFileLeavesAnUnreadRegisterAlone();
    void everyReadCoversTheTable();
    void currentAndPowerLimitsAreConvertedThroughTheScale();
    void noLimitLineOfAnUnreadLimit_data();
    void noLimitLineOfAnUnreadLimit();
    void noOperatingAreaFromAnUnreadLimit_data();
    void noOperatingAreaFromAnUnreadLimit();
    void registerPageFollowsARestart_data();
    void registerPageFollowsARestart();

private:
    // The rows of a test: one per register of the table, named after it.
    static void addRegisterRows();
    bool place();
    int held(int command);
    // Another value for the register than held, one every control can show: each field on its
    // next choice, a limit some codes away.
    uint32_t otherWord(const Row &row, uint32_t held);
    // Why the controls do not show word as the register's value; empty when all do.
    QString whyNotShowing(const Row &row, uint32_t word);
    // The commands the chip was asked to read since the log was last cleared.
    QSet<int> commandsRead();
    QString notReadOf(registerTable::Path path);
};

void TestRegisterTable::initTestCase()
{
    startSimulator({simPort}, std::string(chip) + "@" + hex(address), 0);
}

void TestRegisterTable::init()
{
    QVERIFY(sim.ok("BOARD " + std::string(chip) + "@" + hex(address)));
    QVERIFY(sim.clearInjections());
    openWindow();
}

void TestRegisterTable::addRegisterRows()
{
    QTest::addColumn<int>("command");
    for (const Row &row : Page::registers().rows())
        QTest::newRow(row.name) << int(row.command);
}

bool TestRegisterTable::place()
{
    StderrCapture quiet;
    if (!openDevice(QString::fromLatin1(chip), true, simPort, address))
        return false;
    page = construct();
    if (!page)
        return false;
    page->readTimer.stop();
    page->plotTimer.stop();
    page->registerPageTimer.stop();
    return true;
}

int TestRegisterTable::held(int command)
{
    const std::string reply = sim.command("GET " + hex(address) + " " + hex(command));
    if (reply.compare(0, 3, "OK ") != 0)
        return -1;
    return std::stoi(reply.substr(3), nullptr, 16);
}

uint32_t TestRegisterTable::otherWord(const Row &row, uint32_t held)
{
    if (const Page::LimitBox *limit = Page::limitBox(row.command)) {
        // Some codes up, or down where that would leave the box's codes.
        if (limit->codeMax == 0)
            return uint16_t(int16_t(held) + 16);
        return held + 16 <= limit->codeMax ? held + 16 : held - 16;
    }
    switch (row.command) {
    case 0x01:
        return held == 0x80 ? 0x00 : 0x80;
    case 0x38:
        return held / 2;  // half the board's sense resistor
    case 0x39:
        return uint16_t(int16_t(held) + 16);
    default:
        break;
    }
    uint32_t word = held;
    for (const Choice &choice : row.fields) {
        QWidget *control = choice.control(*page);
        if (choice.mirror || !control)
            continue;
        const uint32_t value = choice.field.from(held);
        uint32_t next = value;
        if (auto *combo = qobject_cast<QComboBox *>(control)) {
            const int shown = Registers::choiceOf(choice, value).value_or(-1);
            next = Registers::valueOf(choice, (shown + 1) % combo->count()).value_or(value);
        } else if (auto *number = qobject_cast<QSpinBox *>(control)) {
            next = (value + 1) % (std::min<uint32_t>(uint32_t(number->maximum()), choice.field.mask) + 1);
        } else if (auto *real = qobject_cast<QDoubleSpinBox *>(control)) {
            const uint32_t steps = uint32_t(std::lround(real->maximum() / real->singleStep()));
            next = (value + 1) % (std::min(steps, choice.field.mask) + 1);
        }
        word = choice.field.into(word, next);
    }
    return word;
}

QString TestRegisterTable::whyNotShowing(const Row &row, uint32_t word)
{
    QStringList wrong;
    if (page->chipHolds.shown(row.command) != ChipHolds::Shown::Known)
        wrong << QStringLiteral("the record does not know it");
    const uint32_t recorded = page->chipHolds.setting(row.command).value;
    QList<QWidget *> checked;
    if (const Page::LimitBox *limit = Page::limitBox(row.command)) {
        if (recorded != word)
            wrong << QStringLiteral("the record holds %1").arg(recorded, 0, 16);
        Ui_groupBoxRegisterLimit *box = page->limitBoxOf(row.command);
        const double value = limitValue(handle, *limit, word);
        if (!shows(box->doubleSpinBox, value))
            wrong << QStringLiteral("the box shows %1, not %2").arg(box->doubleSpinBox->value()).arg(value);
        for (QWidget *control : row.controls(*page))
            if (auto *twin = qobject_cast<QDoubleSpinBox *>(control))
                if (!shows(twin, box->doubleSpinBox->value()))
                    wrong << twin->objectName() + QStringLiteral(" shows %1").arg(twin->value());
        checked << row.controls(*page);
    }
    for (const Choice &choice : row.fields) {
        QWidget *control = choice.control(*page);
        const uint32_t value = choice.field.from(word);
        checked << control;
        if (auto *combo = qobject_cast<QComboBox *>(control)) {
            const std::optional<int> shown = comboBoxChipValue::shownIndex(combo);
            if (shown != Registers::choiceOf(choice, value))
                wrong << combo->objectName() + QStringLiteral(" shows \"%1\" for %2")
                                                   .arg(comboBoxChipValue::shownText(combo))
                                                   .arg(value);
        } else if (auto *number = qobject_cast<QSpinBox *>(control)) {
            if (uint32_t(number->value()) != value)
                wrong << number->objectName() + QStringLiteral(" shows %1 for %2").arg(number->value()).arg(value);
        } else if (auto *real = qobject_cast<QDoubleSpinBox *>(control)) {
            if (!shows(real, value * real->singleStep()))
                wrong << real->objectName() + QStringLiteral(" shows %1 for %2").arg(real->value()).arg(value);
        }
    }
    if (!row.fields.isEmpty() && recorded != word)
        wrong << QStringLiteral("the record holds %1").arg(recorded, 0, 16);
    switch (row.command) {
    case 0x01:
        if (recorded != word)
            wrong << QStringLiteral("the record holds %1").arg(recorded, 0, 16);
        if (page->groupBox_registerPage_outputControl->lineEdit_OPERATION->text() !=
            (word == 0x80 ? QStringLiteral("On") : QStringLiteral("Off")))
            wrong << QStringLiteral("the register page shows ") +
                         page->groupBox_registerPage_outputControl->lineEdit_OPERATION->text();
        break;
    case 0x38: {
        const double ohms = double(PMBusDirectToReal(handle, 0x38, int(word)));
        if (!shows(page->deviceConfigDock->doubleSpinBox_IOUT_CAL_GAIN, ohms / 2e-8) ||
            !shows(page->doubleSpinBox_actualRs, ohms * 1000.0))
            wrong << QStringLiteral("the sense resistor shows %1 mΩ, not %2")
                         .arg(page->doubleSpinBox_actualRs->value())
                         .arg(ohms * 1000.0);
        break;
    }
    case 0x39: {
        const double amperes = double(float(PMBusDirectToReal(handle, 0x39, int(int16_t(word)))));
        if (!shows(page->deviceConfigDock->doubleSpinBox_IOUT_CAL_OFFSET, amperes))
            wrong << QStringLiteral("the offset shows %1, not %2")
                         .arg(page->deviceConfigDock->doubleSpinBox_IOUT_CAL_OFFSET->value())
                         .arg(amperes);
        break;
    }
    default:
        break;
    }
    // The other controls (a copy on another page with its own rules) show a value.
    for (QWidget *control : row.controls(*page)) {
        if (checked.contains(control))
            continue;
        if (auto *combo = qobject_cast<QComboBox *>(control)) {
            if (comboBoxChipValue::shownText(combo).isEmpty())
                wrong << combo->objectName() + QStringLiteral(" shows nothing");
            continue;
        }
        for (QAbstractSpinBox *field : valueFields(control))
            if (displayed(field).isEmpty())
                wrong << field->objectName() + QStringLiteral(" shows nothing");
    }
    return wrong.join(QStringLiteral("; "));
}

QSet<int> TestRegisterTable::commandsRead()
{
    QSet<int> read;
    for (const hvnsim::Transaction &t : sim.transactions())
        if (t.address == address && t.read && t.status == 0 && !t.written.empty())
            read << t.written.front();
    return read;
}

QString TestRegisterTable::notReadOf(registerTable::Path path)
{
    const QSet<int> read = commandsRead();
    QStringList missed;
    for (uint8_t command : Page::registers().commands(path))
        if (!read.contains(command))
            missed << Page::registers().nameOf(command);
    return missed.join(QStringLiteral(", "));
}

// The chip restarts behind the page and one register comes up holding another value; the next
// read tick sees the restart and reads the page's registers again: every control of that one
// shows its new value, and nothing was written but the tick's CLEAR_FAULTS.
void TestRegisterTable::restartShowsWhatTheChipHoldsNow()
{
    QFETCH(int, command);
    const Row &row = *Page::registers().row(uint8_t(command));
    QVERIFY(place());
    const int before = held(command);
    QVERIFY(before >= 0);
    const uint32_t word = otherWord(row, uint32_t(before));
    QVERIFY2(word != uint32_t(before), qPrintable(QStringLiteral("%1 has no other value").arg(name(row))));

    QVERIFY(sim.ok("RESET " + hex(address)));
    QVERIFY(sim.ok("SET " + hex(address) + " " + hex(command) + " " + hex(int(word))));
    QVERIFY(sim.clearLog());
    {
        CoutCapture quiet;
        StderrCapture quieter;
        page->runDLL();
        QCoreApplication::processEvents();
    }
    const QString wrong = whyNotShowing(row, word);
    QVERIFY2(wrong.isEmpty(), qPrintable(name(row) + QStringLiteral(": ") + wrong));
    for (const hvnsim::Transaction &t : sim.transactions())
        if (t.address == address && !t.read && !t.written.empty())
            QVERIFY2(t.written.front() == 0x03, qPrintable(QStringLiteral("wrote %1").arg(t.written.front(), 0, 16)));
}

// The chip refuses the register from before the page is placed: every control that shows it,
// every value derived from it and every value converted through it (every current and power
// limit, for the range and the sense resistor) shows nothing and takes no input.
void TestRegisterTable::refusedAtPlacementShowsNothing()
{
    QFETCH(int, command);
    const Registers &table = Page::registers();
    const Row &row = *table.row(uint8_t(command));
    QVERIFY(sim.inject("nack_cmd addr=" + hex(address) + " cmd=" + hex(command) + " count=-1"));
    {
        CoutCapture quiet;
        QVERIFY(place());
    }

    QList<QWidget *> controls = controlsOf(row, *page);
    for (uint8_t converted : table.convertedThrough(uint8_t(command)))
        controls << controlsOf(*table.row(converted), *page);
    if (command == 0xD9 || command == 0x38) {
        // Whatever the table says: a box that counts in amperes or watts is in the chip's scale.
        for (QGroupBox *group : page->deviceConfigDock->findChildren<QGroupBox *>())
            if (auto *limit = dynamic_cast<groupBoxRegisterLimit *>(group))
                if (limit->labelUnits->text() == QLatin1String("A") || limit->labelUnits->text() == QLatin1String("W"))
                    controls << limit;
    }
    if (command == 0xD9 || command == 0xE4) {
        // Whatever the table says: the design page's ratio is the one in force, of either
        // register, and its MOSFET power limits come from MFR_SPECIFIC_PWR_CONFIG.
        controls << page->comboBox_circuitBreakerCurrentLimitRatio;
        if (command == 0xE4)
            controls << page->doubleSpinBox_maxFetPowerLimit << page->doubleSpinBox_minPowerLimit
                     << page->doubleSpinBox_typPowerLimit << page->doubleSpinBox_maxPowerLimit;
    }
    QVERIFY(!controls.isEmpty());
    const auto emptyOnes = [&] {
        QStringList wrong;
        for (QWidget *control : controls) {
            const QString fault = whyNotEmpty(control);
            if (!fault.isEmpty())
                wrong << control->objectName() + QStringLiteral(": ") + fault;
        }
        return wrong.join('\n');
    };
    QString wrong = emptyOnes();
    QVERIFY2(wrong.isEmpty(), qPrintable(name(row) + QStringLiteral(" refused:\n") + wrong));

    // The settings read again (the chip still refusing it): they show no more of it.
    {
        CoutCapture quiet;
        StderrCapture quieter;
        page->reloadConfigurationToGui();
    }
    wrong = emptyOnes();
    QVERIFY2(wrong.isEmpty(), qPrintable(name(row) + QStringLiteral(" refused, read again:\n") + wrong));
}

// A state file saved while the chip held another value of the register is opened while the
// chip refuses it: the file's value shows on none of its controls, the register is not written,
// and the Open names it as not written where the file sets it.
void TestRegisterTable::stateFileLeavesAnUnreadRegisterAlone()
{
    QFETCH(int, command);
    const Row &row = *Page::registers().row(uint8_t(command));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("state.xml"));
    QVERIFY(place());
    const int before = held(command);
    QVERIFY(before >= 0);
    QVERIFY(sim.ok("SET " + hex(address) + " " + hex(command) + " " + hex(int(otherWord(row, uint32_t(before))))));
    {
        CoutCapture quiet;
        StderrCapture quieter;
        QVERIFY(page->writeStateFile(file));
    }
    QVERIFY(sim.ok("SET " + hex(address) + " " + hex(command) + " " + hex(before)));

    // Placed again while the chip refuses the register.
    QVERIFY(sim.inject("nack_cmd addr=" + hex(address) + " cmd=" + hex(command) + " count=-1"));
    delete page;
    page = nullptr;
    PMBusClose(nullptr, handle);
    handle = -1;
    {
        CoutCapture quiet;
        QVERIFY(place());
    }
    // The file sets the register where one of the state maps' widgets is a control of it.
    bool fileSetsIt = false;
    const QList<QWidget *> controls = row.controls ? row.controls(*page) : QList<QWidget *>();
    const auto isControl = [&](QWidget *widget) {
        for (QWidget *w = widget; w; w = w->parentWidget())
            if (controls.contains(w))
                return true;
        return false;
    };
    for (QWidget *widget : page->stateFileInputs())
        fileSetsIt = fileSetsIt || isControl(widget);
    for (QWidget *widget : page->comboBoxMap)
        fileSetsIt = fileSetsIt || isControl(widget);
    for (QWidget *widget : page->sliderMap)
        fileSetsIt = fileSetsIt || isControl(widget);

    QVERIFY(sim.clearLog());
    CoutCapture told;
    {
        StderrCapture quiet;
        ModalAnswerer boxes;
        page->openStateFile(file, false);
        QTest::qWait(50);
    }
    const QStringList lines = told.lines();
    // Named as its writes name it (QP7410_DEVICE_SETUP for DEVICE_SETUP).
    const QRegularExpression named(QStringLiteral("(?<![A-Z0-9])%1(?![A-Z0-9_])").arg(name(row)));
    const QStringList notWritten = lines.filter(QStringLiteral("not written, the chip holds what it held")).filter(named);
    const QStringList written = lines.filter(QStringLiteral("opened: written to the chip")).filter(named);
    QVERIFY2(written.isEmpty(), qPrintable(lines.join('\n')));
    QVERIFY2(notWritten.isEmpty() != fileSetsIt, qPrintable(lines.join('\n')));
    for (const hvnsim::Transaction &t : sim.transactions())
        QVERIFY2(t.read || t.written.empty() || t.written.front() != command,
                 qPrintable(name(row) + QStringLiteral(" was written")));

    QStringList wrong;
    for (QWidget *control : controlsOf(row, *page)) {
        const QString fault = whyNotEmpty(control);
        if (!fault.isEmpty())
            wrong << control->objectName() + QStringLiteral(": ") + fault;
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(name(row) + QStringLiteral(" after the Open:\n") + wrong.join('\n')));
}

// Each read of the page covers what the table gives it; a restart reads every register the
// placement reads, and the read tick every limit.
void TestRegisterTable::everyReadCoversTheTable()
{
    const Registers &table = Page::registers();
    for (const Row &row : table.rows()) {
        if (row.readOn(registerTable::Placement))
            QVERIFY2(row.readOn(registerTable::Restart), row.name);
        if (Page::limitBox(row.command))
            QVERIFY2(row.readOn(registerTable::Tick), row.name);
        QVERIFY2(row.read, row.name);
    }

    QVERIFY(sim.clearLog());
    {
        CoutCapture quiet;
        QVERIFY(place());
    }
    QString missed = notReadOf(registerTable::Placement);
    QVERIFY2(missed.isEmpty(), qPrintable(QStringLiteral("placement: ") + missed));

    QVERIFY(sim.clearLog());
    {
        CoutCapture quiet;
        page->runDLL();
    }
    missed = notReadOf(registerTable::Tick);
    QVERIFY2(missed.isEmpty(), qPrintable(QStringLiteral("read tick: ") + missed));

    // The restart seen by the register page's Update Status, whose own reads are no tick's (a
    // tick would read the limits anyway).
    page->groupBox_registerPage_diagnosticWord->setChecked(true);
    QVERIFY(sim.ok("RESET " + hex(address)));
    QVERIFY(sim.clearLog());
    {
        CoutCapture quiet;
        StderrCapture quieter;
        page->registerPageUpdateStatus();
    }
    missed = notReadOf(registerTable::Restart);
    QVERIFY2(missed.isEmpty(), qPrintable(QStringLiteral("restart: ") + missed));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(sim.clearLog());
    {
        CoutCapture quiet;
        QVERIFY(page->writeStateFile(dir.filePath(QStringLiteral("state.xml"))));
    }
    missed = notReadOf(registerTable::File);
    QVERIFY2(missed.isEmpty(), qPrintable(QStringLiteral("save: ") + missed));

    QVERIFY(sim.clearLog());
    {
        CoutCapture quiet;
        page->registerPageRESTORE_USER_ALL();
    }
    missed = notReadOf(registerTable::Restart);
    QVERIFY2(missed.isEmpty(), qPrintable(QStringLiteral("RESTORE_USER_ALL: ") + missed));
}

// The chip scales its current and power by its current-limit range and its sense resistor: every
// limit whose box counts in amperes or watts is converted through both, and no other limit.
void TestRegisterTable::currentAndPowerLimitsAreConvertedThroughTheScale()
{
    QVERIFY(place());
    for (const Row &row : Page::registers().rows()) {
        Ui_groupBoxRegisterLimit *box = page->limitBoxOf(row.command);
        if (!box)
            continue;
        const QString unit = box->labelUnits->text();
        const bool scaled = unit == QLatin1String("A") || unit == QLatin1String("W");
        QVERIFY2(scaled == (row.through.contains(0xD9) && row.through.contains(0x38)),
                 qPrintable(name(row) + QStringLiteral(" in ") + unit));
    }
}

// The plot tick draws no limit line of a limit the page has no value of: one the chip refused,
// a design-page threshold whose register it refused, or a current limit while the range is
// unread.
void TestRegisterTable::noLimitLineOfAnUnreadLimit_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("plot");
    QTest::addColumn<QString>("line");
    QTest::newRow("VIN_UV_WARN_LIMIT") << 0x58 << "checkBox_plt_vin" << "limitVinUvWarn";
    QTest::newRow("VIN_OV_FAULT_LIMIT, the design page's threshold") << 0x55 << "checkBox_plt_vin"
                                                                     << "limitVinOvFault";
    QTest::newRow("VIN_UV_FAULT_HYST, the design page's hysteresis") << 0xF1 << "checkBox_plt_vin"
                                                                     << "limitVinUvFaultH";
    QTest::newRow("IIN_OC_WARN_LIMIT while DEVICE_SETUP is unread") << 0xD9 << "checkBox_plt_iin"
                                                                    << "limitIinOcWarn";
}

void TestRegisterTable::noLimitLineOfAnUnreadLimit()
{
    QFETCH(int, command);
    QFETCH(QString, plot);
    QFETCH(QString, line);
    for (bool refused : {false, true}) {
        if (refused)
            QVERIFY(sim.inject("nack_cmd addr=" + hex(address) + " cmd=" + hex(command) + " count=-1"));
        CoutCapture quiet;
        StderrCapture quieter;
        if (page) {
            delete page;
            page = nullptr;
            PMBusClose(nullptr, handle);
            handle = -1;
        }
        QVERIFY(place());
        // The block view with its plots on screen, the warning bars on and one quantity checked.
        page->setCurrentWidget(page->homePage);
        page->groupBox_telemetryLogging->setVisible(true);
        w->centralWidgetSplitter->show();
        w->actionWarning_bars_On->setChecked(true);
        for (QCheckBox *box : page->findChildren<QCheckBox *>(QRegularExpression(QStringLiteral("^checkBox_plt_"))))
            box->setChecked(box->objectName() == plot);
        delete page->telemetryPlots;
        page->telemetryPlots = new hvn_telemetry_plots(1, false, page->telemetryPlottingFrame);
        QVERIFY(page->groupBox_telemetryLogging->isVisible());
        page->runDLL();
        page->plotData();
        hvn_telemetry_plots *plots = page->telemetryPlots;
        QwtPlotCurve *curve = line == QLatin1String("limitVinUvWarn")    ? plots->limitVinUvWarn
                              : line == QLatin1String("limitVinOvFault") ? plots->limitVinOvFault
                              : line == QLatin1String("limitVinUvFaultH") ? plots->limitVinUvFaultH
                                                                          : plots->limitIinOcWarn;
        QVERIFY2((curve->plot() == nullptr) == refused,
                 qPrintable(line + (refused ? QStringLiteral(" drawn") : QStringLiteral(" not drawn"))));
    }
}

// The design page's operating area of the MOSFET is drawn from the power limit the chip holds
// (MFR_SPECIFIC_PWR_CONFIG) and the current limit (IIN_OC_FAULT_LIMIT over the sense resistor):
// while the page has no value of one, no curve of it is drawn.
void TestRegisterTable::noOperatingAreaFromAnUnreadLimit_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("told");
    QTest::newRow("MFR_SPECIFIC_PWR_CONFIG") << 0xE4 << "Power limit not read from the chip";
    QTest::newRow("IIN_OC_FAULT_LIMIT") << 0x5B << "Current limit not read from the chip";
    QTest::newRow("DEVICE_SETUP") << 0xD9 << "Current limit not read from the chip";
}

void TestRegisterTable::noOperatingAreaFromAnUnreadLimit()
{
    QFETCH(int, command);
    QFETCH(QString, told);
    // A MOSFET power limit of 48 W, which the area bends at once known.
    QVERIFY(sim.ok("SET " + hex(address) + " 0xE4 0x10"));
    QVERIFY(sim.inject("nack_cmd addr=" + hex(address) + " cmd=" + hex(command) + " count=-1"));
    {
        CoutCapture quiet;
        QVERIFY(place());
    }
    soa_plot *plot = page->soaProfile ? page->soaProfile->plot : nullptr;
    QVERIFY(plot);
    for (QwtPlotCurve *curve : {&plot->curveMin, &plot->curveTyp, &plot->curveMax, &plot->curveG, &plot->curveB,
                                &plot->curveY})
        QVERIFY2(curve->plot() == nullptr, qPrintable(curve->title().text()));
    QVERIFY2(plot->title().text().contains(told), qPrintable(plot->title().text()));

    // It answers again: the next read of the settings draws the area.
    QVERIFY(sim.clearInjections());
    {
        CoutCapture quiet;
        page->reloadConfigurationToGui();
    }
    QVERIFY(plot->curveTyp.plot() != nullptr);
    QVERIFY2(!plot->title().text().contains(QStringLiteral("not read from the chip")), qPrintable(plot->title().text()));
}

// The chip restarts while the register page is shown (reading stopped) and comes up with its
// output off: the register page's Update Status, which sees the configuration preset, and its
// CLEAR_FAULTS, which would clear it, have every register of a restart read again, OPERATION
// among them.
void TestRegisterTable::registerPageFollowsARestart_data()
{
    QTest::addColumn<QString>("slot");
    QTest::newRow("Update Status") << "registerPageUpdateStatus";
    QTest::newRow("CLEAR_FAULTS") << "registerPageCLEAR_FAULTS";
}

void TestRegisterTable::registerPageFollowsARestart()
{
    QFETCH(QString, slot);
    QVERIFY(place());
    QCOMPARE(page->groupBox_registerPage_outputControl->lineEdit_OPERATION->text(), QStringLiteral("On"));
    page->groupBox_registerPage_diagnosticWord->setChecked(true);
    QVERIFY(sim.ok("RESET " + hex(address)));
    QVERIFY(sim.ok("SET " + hex(address) + " 0x01 0x00"));
    {
        CoutCapture quiet;
        StderrCapture quieter;
        QVERIFY(QMetaObject::invokeMethod(page, slot.toLatin1().constData()));
    }
    QCOMPARE(page->chipHolds.setting(0x01).value, 0u);
    QCOMPARE(page->groupBox_registerPage_outputControl->lineEdit_OPERATION->text(), QStringLiteral("Off"));
}

QTEST_MAIN(TestRegisterTable)
#include "tst_register_table.moc"
