// Every register a page reads, refused by the chip from before the page is placed, on each chip
// kind: every control that shows it (the dock's box or choice, its twin on the design page, the
// coefficient editor's copy, the register page's field, a design value derived from it) shows no
// value and takes no input, and the event log names the register; the settings read again while
// it still refuses tell no read as come through again, and once it answers they say so and the
// controls show a value; placed again, they show the chip's. A state file opened while a setting
// refuses every access says that it could not be read first, and nothing came through again. A
// write refused and not read back leaves the register's controls, and what is derived from it,
// in doubt, and no other register. Built twice, as tst_unread_registers_grp1 and tst_unread_registers_grp2, each with the rows of
// one generation's chips (UNREAD_REGISTERS_GENERATION), so that the two halves run side by side.
#include "AllChipsBench.h"
#include "ShownFields.h"
#include "Dialog_coefficient.h"
#include "comboBoxChipValue.h"
#include "RefusedWriteLines.h"
#include "groupBoxAvgTelemetry.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <string>
#include <vector>

#ifndef UNREAD_REGISTERS_GENERATION
#error "UNREAD_REGISTERS_GENERATION (1 or 2) chooses the generation whose rows this program runs"
#endif

namespace {

const int simPort = 96;

// The rows of this program: those of one generation's chips.
bool inThisProgram(const QString &model)
{
    return (pagetest::secondGeneration(model) ? 2 : 1) == UNREAD_REGISTERS_GENERATION;
}

using pagetest::CoutCapture;
using pagetest::onPage;

// Where a control sits: the configuration dock, the page's own form (design and register pages),
// or the coefficient editor.
enum Where { Dock, Page, Editor };

// How the chip's value shows in a control once it is read: a field of the register (the combo's
// index, or the number box's value), the register's code in a limit box's code field, or any
// value (a value the page derives, or a choice several fields make).
enum Kind { Field, Code, Any };

struct Control
{
    const char *name;
    Where where = Dock;
    Kind kind = Any;
    int shift = 0;
    int mask = 0;
    // Enabled once read only as the page's own rules say (a ratio not in force, a retry count
    // another register overrides): its enabled state is not checked then.
    bool pageDecidesEnabled = false;
};

Control field(const char *name, int shift, int mask, Where where = Dock)
{
    return Control{name, where, Field, shift, mask, false};
}

Control code(const char *name)
{
    return Control{name, Dock, Code, 0, 0, false};
}

Control any(const char *name, Where where = Dock, bool pageDecidesEnabled = false)
{
    return Control{name, where, Any, 0, 0, pageDecidesEnabled};
}

struct Register
{
    QStringList models;
    int command;
    const char *name;  // as the event log names it
    std::vector<Control> controls;
};

const QStringList hotSwaps = {"QP7140", "QP7140I", "QP7240", "QP7250"};
const QStringList monitors = {"QP7310", "QP7320"};
const QStringList firstGeneration = hotSwaps + monitors;
const QStringList secondGenerationModels = {"QP7410", "QP7420"};

// The registers a first-generation page reads, and the controls that show each.
std::vector<Register> firstGenerationRegisters()
{
    const QStringList hotSwapsButI = {"QP7140", "QP7240", "QP7250"};
    const std::vector<Control> deviceSetup = {
        any("comboBox_circuitBreakerThreshold_deviceConfig"), any("comboBox_currentLimitThreshold_deviceConfig"),
        field("comboBox_numRetries", 5, 7), any("comboBox_circuitBreakerThreshold", Page),
        any("comboBox_currentLimitThreshold", Page), any("comboBox_currentLimitThreshold", Editor),
        any("doubleSpinBox_minCurrentLimit", Page), any("doubleSpinBox_typCurrentLimit", Page),
        any("doubleSpinBox_maxCurrentLimit", Page)};
    const std::vector<Control> sampleCount = {field("comboBox_numOfSamples", 0, 0xF),
                                              field("comboBox_SAMPLES_FOR_AVERAGE", 0, 0xF, Page)};
    return {
        {firstGeneration, 0x57, "VIN_OV_WARN_LIMIT", {code("groupBox_inputOverVoltageWarning")}},
        {firstGeneration, 0x58, "VIN_UV_WARN_LIMIT", {code("groupBox_inputUnderVoltageWarning")}},
        {hotSwaps + QStringList{"QP7320"}, 0x43, "VOUT_UV_WARN_LIMIT", {code("groupBox_outputUnderVoltageWarning")}},
        {hotSwapsButI + monitors, 0xD3, "MFR_IIN_OC_WARN_LIMIT", {code("groupBox_inputOverCurrentWarning")}},
        {{"QP7140I"}, 0x5D, "IIN_OC_WARN_LIMIT", {code("groupBox_inputOverCurrentWarning")}},
        {firstGeneration, 0x51, "OT_WARN_LIMIT", {code("groupBox_overTemperatureWarning")}},
        {firstGeneration, 0x4F, "OT_FAULT_LIMIT", {code("groupBox_overTemperatureFault")}},
        {firstGeneration, 0xD4, "MFR_PIN_OP_WARN_LIMIT", {code("groupBox_inputOverPowerWarning")}},
        {{"QP7310"}, 0xE3, "VAUX_OV_WARN_LIMIT", {code("groupBox_auxiliaryOverVoltage")}},
        {{"QP7310"}, 0xE4, "VAUX_UV_WARN_LIMIT", {code("groupBox_auxiliaryUnderVoltage")}},
        // The hot-swap pages take mask choices only once the user ticks Fault Masking.
        {hotSwaps, 0xD8, "ALERT_MASK",
         {Control{"comboBox_maskPowerGood", Dock, Field, 11, 1, true},
          Control{"comboBox_maskOverTemperatureWarn", Dock, Field, 10, 1, true},
          any("comboBox_maskCircuitBreakerFault", Dock, true)}},
        {monitors, 0xD8, "ALERT_MASK",
         {field("comboBox_maskOverTemperatureWarn", 10, 1), field("comboBox_maskInputOverVoltageWarn", 12, 1)}},
        {hotSwaps, 0xD7, "GATE_MASK",
         {any("comboBox_maskCircuitBreakerFault", Dock, true), any("comboBox_maskInputPowerFault", Dock, true)}},
        {firstGeneration, 0xD9, "DEVICE_SETUP", deviceSetup},
        {firstGeneration, 0xDB, "SAMPLES_FOR_AVG", sampleCount},
    };
}

// The registers a second-generation page reads, and the controls that show each.
std::vector<Register> secondGenerationRegisters()
{
    const QStringList both = secondGenerationModels;
    return {
        {both, 0x5E, "POWER_GOOD_ON", {code("groupBox_inputPgoodOn")}},
        {both, 0x5F, "POWER_GOOD_OFF", {code("groupBox_inputPgoodOff")}},
        {both, 0x57, "VIN_OV_WARN_LIMIT", {code("groupBox_inputOverVoltageWarning")}},
        {both, 0x58, "VIN_UV_WARN_LIMIT", {code("groupBox_inputUnderVoltageWarning")}},
        {both, 0x43, "VOUT_UV_WARN_LIMIT", {code("groupBox_outputUnderVoltageWarning")}},
        {both, 0x5D, "IIN_OC_WARN_LIMIT", {code("groupBox_inputOverCurrentWarning")}},
        {both, 0xD4, "MFR_PIN_OP_WARN_LIMIT", {code("groupBox_inputOverPowerWarning")}},
        {both, 0x51, "OT_WARN_LIMIT", {code("groupBox_overTemperatureWarning")}},
        {both, 0x4F, "OT_FAULT_LIMIT", {code("groupBox_overTemperatureFault"), any("doubleSpinBox_OT_Threshold", Page)}},
        {both, 0x35, "VIN_ON", {code("groupBox_inputVinOn"), any("doubleSpinBox_VinOnThreshold", Page)}},
        {both, 0x59, "VIN_UV_FAULT_LIMIT",
         {code("groupBox_inputUnderVoltageFault"), any("doubleSpinBox_uvloThreshold", Page)}},
        {both, 0xF1, "VIN_UV_FAULT_HYST",
         {code("groupBox_inputUnderVoltageFaultHysteresis"), any("doubleSpinBox_uvloHysteresis", Page)}},
        {both, 0x55, "VIN_OV_FAULT_LIMIT",
         {code("groupBox_inputOverVoltageFault"), any("doubleSpinBox_ovloThreshold", Page)}},
        {both, 0xF0, "VIN_OV_FAULT_HYST",
         {code("groupBox_inputOverVoltageFaultHysteresis"), any("doubleSpinBox_ovloHysteresis", Page)}},
        {both, 0x5B, "IIN_OC_FAULT_LIMIT",
         {code("groupBox_inputOutputOverCurrentFault"), any("doubleSpinBox_IinIoutThreshold", Page),
          any("doubleSpinBox_currentLimitThreshold", Page), any("doubleSpinBox_circuitBreakerThreshold", Page),
          any("doubleSpinBox_minCurrentLimit", Page), any("doubleSpinBox_typCurrentLimit", Page),
          any("doubleSpinBox_maxCurrentLimit", Page)}},
        {both, 0x68, "POUT_OP_FAULT_LIMIT", {code("groupBox_outputOverPowerFault"), any("doubleSpinBox_PoutThreshold", Page)}},
        {both, 0xEB, "OP_OL", {code("groupBox_OP_OL")}},
        // Taken only while WARN_OL_DATA_CONFIG chooses the overload limit.
        {both, 0xEC, "OC_OL", {Control{"groupBox_OC_OL", Dock, Code, 0, 0, true}}},
        {both, 0xF2, "ISENSE_HYSTERETIC_COMP_LOW_LIMIT", {code("groupBox_ISenseHystLow")}},
        {both, 0xF3, "ISENSE_HYSTERETIC_COMP_HIGH_LIMIT", {code("groupBox_ISenseHystHigh")}},
        {both, 0xD8, "ALERT_MASK",
         {field("comboBox_maskCircuitBreakerFault", 0, 1), field("comboBox_maskOutputUnderVoltageWarn", 15, 1)}},
        {both, 0xE7, "GPIO_MASK",
         {field("comboBox_GPIOmaskCircuitBreakerFault", 0, 1), field("comboBox_GPIOmaskOutputUnderVoltageWarn", 15, 1)}},
        {both, 0xD9, "DEVICE_SETUP",
         {field("comboBox_CBConfiguration_RegD9hDeviceSetup", 1, 1),
          Control{"comboBox_CB_CLratio_RegD9hDeviceSetup", Dock, Field, 3, 1, true},
          field("comboBox_currentLimitRange_RegD9hDeviceSetup", 4, 1),
          field("comboBox_numRetries_RegD9hDeviceSetup", 5, 7), field("comboBox_currentLimitRange", 4, 1, Page),
          any("comboBox_circuitBreakerCurrentLimitRatio", Page, true),
          any("doubleSpinBox_circuitBreakerThreshold", Page)}},
        {both, 0x47, "IOUT_OC_FAULT_RESPONSE",
         {Control{"comboBox_numRetries_Reg47hIout_OC_FaultResponse", Dock, Field, 3, 7, true},
          any("comboBox_faultTimer_Reg47hIout_OC_FaultResponse"), any("comboBox_faultTimer", Page)}},
        {both, 0xDB, "SAMPLES_FOR_AVG",
         {field("comboBox_numOfSamples_deviceConfig", 0, 0xF), field("comboBox_scalingEIN_EOUT", 8, 3),
          any("comboBox_SAMPLES_FOR_AVERAGE", Page)}},
        {both, 0xE3, "CONVERSION_MODE",
         {field("comboBox_sleepMode_RegE3hConversionMode", 7, 1),
          field("comboBox_PrecisionCurrentLimit_RegE3hConversionMode", 0, 1)}},
        {both, 0xE4, "MFR_SPECIFIC_PWR_CONFIG",
         {Control{"comboBox_cb_clRatio_RegE4hMfrSpecificPwrConfig", Dock, Field, 7, 1, true},
          any("doubleSpinBox_MOSFET_Dissipation_RegE4hMfrSpecificPwrConfig"),
          any("doubleSpinBox_maxFetPowerLimit", Page), any("doubleSpinBox_typPowerLimit", Page),
          any("comboBox_circuitBreakerCurrentLimitRatio", Page, true)}},
        {both, 0xE8, "GPIO_CONFIG",
         {field("comboBox_GPIOconfigFunctionGPIO0", 0, 3),
          Control{"comboBox_GPIOconfigWatchdogLatchGPIO1", Dock, Field, 5, 1, true}}},
        {both, 0xE9, "WARN_OL_DATA_CONFIG", {field("comboBox_OP_OL", 7, 1), field("comboBox_IOUT_OC_WARN", 4, 1)}},
        {both, 0xED, "VIN_UV_OV_FAULT_RESPONSE", {any("comboBox_response_RegEDhMfrSpecificPwrConfig")}},
        {both, 0xEE, "AUX_SERIAL_ENABLE",
         {field("spinBox_addressAUXdevice", 9, 0x7F), field("comboBox_TelemetryTypeOut", 0, 0xF)}},
        {both, 0xEF, "MFR_NON_VOLATILE_WRITE_PROTECT", {field("comboBox_writeProtect_RegEFh", 0, 1)}},
        // The design values the page derives from the sense resistor: the current limits, the
        // thresholds across it and the power it dissipates.
        {both, 0x38, "IOUT_CAL_GAIN",
         {any("doubleSpinBox_actualRs_IoutCalGain"), any("doubleSpinBox_IOUT_CAL_GAIN"),
          any("doubleSpinBox_actualRs", Page), any("doubleSpinBox_rsPower", Page),
          any("doubleSpinBox_currentLimitThreshold", Page), any("doubleSpinBox_circuitBreakerThreshold", Page),
          any("doubleSpinBox_minCurrentLimit", Page), any("doubleSpinBox_typCurrentLimit", Page),
          any("doubleSpinBox_maxCurrentLimit", Page)}},
        {both, 0x39, "IOUT_CAL_OFFSET", {any("doubleSpinBox_IOUT_CAL_OFFSET")}},
    };
}

std::vector<Register> allRegisters()
{
    std::vector<Register> rows = firstGenerationRegisters();
    for (const Register &row : secondGenerationRegisters())
        rows.push_back(row);
    return rows;
}

using shownfields::displayed;
using shownfields::valueFields;

// Why the control passes for showing a value, or takes input; empty when it shows none and takes
// none. A limit box shows its range all the same: the coefficients that give it were read.
QString whyNotEmpty(QWidget *control)
{
    if (control->isEnabled())
        return QStringLiteral("enabled");
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return combo->currentIndex() < 0 && comboBoxChipValue::shownText(combo).isEmpty()
                   ? QString()
                   : comboBoxChipValue::shownText(combo);
    for (QAbstractSpinBox *field : valueFields(control))
        if (!displayed(field).isEmpty())
            return field->objectName() + QStringLiteral(" shows ") + displayed(field);
    auto *low = control->findChild<QDoubleSpinBox *>(QStringLiteral("labelMin"));
    auto *high = control->findChild<QDoubleSpinBox *>(QStringLiteral("labelMax"));
    if (low && high && !(high->value() > low->value()))
        return QStringLiteral("range ") + low->text() + QStringLiteral(" to ") + high->text();
    return QString();
}

// What the control shows once read; empty when it shows a value, the chip's where the row says
// which (held: the register's value on the chip).
QString whyNotShown(QWidget *control, const Control &row, int held)
{
    if (!row.pageDecidesEnabled && !control->isEnabled())
        return QStringLiteral("disabled");
    if (auto *combo = qobject_cast<QComboBox *>(control)) {
        if (comboBoxChipValue::shownText(combo).isEmpty())
            return QStringLiteral("no value");
        if (row.kind == Field && held >= 0 && combo->currentIndex() != ((held >> row.shift) & row.mask))
            return QStringLiteral("choice %1, the chip holds %2").arg(combo->currentIndex()).arg(held, 0, 16);
        return QString();
    }
    const QList<QAbstractSpinBox *> fields = valueFields(control);
    if (fields.isEmpty())
        return QStringLiteral("no value field");
    for (QAbstractSpinBox *field : fields)
        if (displayed(field).isEmpty())
            return field->objectName() + QStringLiteral(" shows nothing");
    if (held < 0)
        return QString();
    if (row.kind == Field) {
        auto *number = qobject_cast<QSpinBox *>(fields.first());
        if (number && number->value() != ((held >> row.shift) & row.mask))
            return QStringLiteral("%1, the chip holds %2").arg(number->value()).arg(held, 0, 16);
    } else if (row.kind == Code) {
        auto *hex = control->findChild<QSpinBox *>(QStringLiteral("hexSpinBox"));
        if (!hex || hex->value() != held)
            return QStringLiteral("code %1, the chip holds %2").arg(hex ? hex->text() : QString()).arg(held, 0, 16);
    }
    return QString();
}

} // namespace

class TestUnreadRegisters : public QObject, private pagetest::AllChipsBench
{
    Q_OBJECT

private slots:
    void initTestCase() { startBoard(simPort); }
    void cleanupTestCase() { sim.stop(); }
    void init() { resetBoard(); }
    void cleanup() { closeBoard(); }

    void refusedAtPlacement_data();
    void refusedAtPlacement();
    void stateFileTellsWhatCouldNotBeReadFirst_data();
    void stateFileTellsWhatCouldNotBeReadFirst();
#if UNREAD_REGISTERS_GENERATION == 2
    // The design values a second-generation page derives from its registers.
    void refusedWriteUnreadLeavesItInDoubt_data();
    void refusedWriteUnreadLeavesItInDoubt();
#endif

private:
    QWidget *controlOf(const Control &row) const;
    // The register on the chip, read through the simulator's control port; -1 when it says none.
    int held(const QString &model, int command);
    // Every setting a state file keeps, read again as before one is opened or saved.
    void readSettingsAgain();
};

QWidget *TestUnreadRegisters::controlOf(const Control &row) const
{
    QWidget *found = nullptr;
    onPage(page, [&](auto *p) {
        QWidget *root = row.where == Dock ? static_cast<QWidget *>(p->deviceConfigDock) : static_cast<QWidget *>(p);
        if (row.where == Editor) {
            if (auto *first = dynamic_cast<hvn_1st_gen_common *>(page))
                root = first->coefficientEditor;
        }
        if (root)
            found = root->findChild<QWidget *>(QString::fromLatin1(row.name));
    });
    return found;
}

int TestUnreadRegisters::held(const QString &model, int command)
{
    const std::string reply =
        sim.command("GET " + std::to_string(pagetest::allChipsAddress(model)) + " " + std::to_string(command));
    if (reply.compare(0, 3, "OK ") != 0)
        return -1;
    return std::stoi(reply.substr(3), nullptr, 16);
}

void TestUnreadRegisters::readSettingsAgain()
{
    StderrCapture quiet;
    onPage(page, [](auto *p) { p->readStateSettingsOfChip(recordedScale::WhyRead::StateSaved); });
    QCoreApplication::processEvents();
}

void TestUnreadRegisters::refusedAtPlacement_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("row");
    const std::vector<Register> rows = allRegisters();
    for (const char *model : pagetest::allChipModels)
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].models.contains(QLatin1String(model)) && inThisProgram(QLatin1String(model)))
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(model), QLatin1String(rows[i].name))))
                    << QString::fromLatin1(model) << int(i);
}

void TestUnreadRegisters::refusedAtPlacement()
{
    QFETCH(QString, model);
    QFETCH(int, row);
    const Register reg = allRegisters()[std::size_t(row)];
    const int address = pagetest::allChipsAddress(model);
    const auto everyControl = [&](const std::function<QString(QWidget *, const Control &)> &why) {
        QStringList wrong;
        for (const Control &shown : reg.controls) {
            QWidget *control = controlOf(shown);
            if (!control) {
                wrong << QStringLiteral("%1: no such control").arg(QLatin1String(shown.name));
                continue;
            }
            const QString fault = why(control, shown);
            if (!fault.isEmpty())
                wrong << QLatin1String(shown.name) + QStringLiteral(": ") + fault;
        }
        return wrong.join(QLatin1Char('\n'));
    };
    const QRegularExpression again(QStringLiteral("^>> .* succeeds again"));

    QVERIFY(sim.inject("nack_cmd addr=" + std::to_string(address) + " cmd=" + std::to_string(reg.command) +
                       " count=-1"));
    CoutCapture told;
    QVERIFY(place(model));
    QString wrong = everyControl([](QWidget *control, const Control &) { return whyNotEmpty(control); });
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    const QStringList failures = told.lines().filter(QRegularExpression(QStringLiteral("^! .*\\b%1\\b").arg(reg.name)));
    QVERIFY2(!failures.isEmpty(), qPrintable(told.lines().join('\n')));
    QVERIFY2(told.lines().filter(again).isEmpty(), qPrintable(told.lines().join('\n')));

    // The settings are read again, the others come through, this one still does not: no read is
    // told as come through again, and its controls still show nothing.
    told.clear();
    readSettingsAgain();
    QVERIFY2(told.lines().filter(again).isEmpty(), qPrintable(told.lines().join('\n')));
    wrong = everyControl([](QWidget *control, const Control &) { return whyNotEmpty(control); });
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    // It answers: the event log says so, and its controls show a value.
    QVERIFY(sim.clearInjections());
    told.clear();
    readSettingsAgain();
    QVERIFY2(!told.lines().filter(again).isEmpty(), qPrintable(told.lines().join('\n')));
    wrong = everyControl([](QWidget *control, const Control &shown) { return whyNotShown(control, shown, -1); });
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    // Placed again, they show what the chip holds.
    QVERIFY(placeAgain(model));
    const int value = held(model, reg.command);
    QVERIFY(value >= 0);
    wrong = everyControl([value](QWidget *control, const Control &shown) { return whyNotShown(control, shown, value); });
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

// A state file opened while a setting refuses every access: the page could not read it first,
// and says so; nothing is told as come through again, though the file's other settings were read.
// A read that failed before, and that the file does not need, is no setting left unread.
void TestUnreadRegisters::stateFileTellsWhatCouldNotBeReadFirst_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("fromPlacement");  // refused from before the page is placed
    QTest::addColumn<int>("unread");          // "could not be read first" lines
    const auto row = [](const char *name, const char *model, int command, bool fromPlacement, int unread) {
        if (inThisProgram(QLatin1String(model)))
            QTest::newRow(name) << QString::fromLatin1(model) << command << fromPlacement << unread;
    };
    row("QP7140 DEVICE_SETUP", "QP7140", 0xD9, false, 1);
    row("QP7140 GATE_MASK", "QP7140", 0xD7, false, 1);
    row("QP7250 SAMPLES_FOR_AVG", "QP7250", 0xDB, false, 1);
    row("QP7310 DEVICE_SETUP", "QP7310", 0xD9, false, 1);
    row("QP7320 a limit", "QP7320", 0x57, false, 1);
    row("QP7410 DEVICE_SETUP", "QP7410", 0xD9, false, 1);
    row("QP7420 IOUT_OC_FAULT_RESPONSE", "QP7420", 0x47, false, 1);
    row("QP7410 a limit", "QP7410", 0x35, false, 1);
    // The output switch is read as the page is placed, and is no setting a state file keeps.
    row("QP7140 OPERATION refused since placement", "QP7140", 0x01, true, 0);
}

void TestUnreadRegisters::stateFileTellsWhatCouldNotBeReadFirst()
{
    QFETCH(QString, model);
    QFETCH(int, command);
    QFETCH(bool, fromPlacement);
    QFETCH(int, unread);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("state.xml"));
    const std::string refused =
        "nack_cmd addr=" + std::to_string(pagetest::allChipsAddress(model)) + " cmd=" + std::to_string(command) +
        " count=-1";
    if (fromPlacement)
        QVERIFY(sim.inject(refused));
    QVERIFY(place(model));
    {
        CoutCapture quiet;
        StderrCapture quieter;
        bool saved = false;
        onPage(page, [&](auto *p) { saved = p->writeStateFile(file); });
        QVERIFY(saved);
    }

    if (!fromPlacement)
        QVERIFY(sim.inject(refused));
    CoutCapture told;
    {
        StderrCapture quiet;
        ModalAnswerer boxes;
        onPage(page, [&](auto *p) { p->openStateFile(file, !pagetest::secondGeneration(model)); });
    }
    const QStringList lines = told.lines();
    QVERIFY2(lines.filter(QStringLiteral("could not be read first")).size() == unread, qPrintable(lines.join('\n')));
    QVERIFY2(lines.filter(QRegularExpression(QStringLiteral("^>> .* succeeds again"))).isEmpty(),
             qPrintable(lines.join('\n')));
}

#if UNREAD_REGISTERS_GENERATION == 2
// A write the chip refuses, and whose read-back it refuses too (every access of the register
// refused once the page is placed): every control of the register, every value the page derives
// from it and every value converted through it (a current limit's amperes through the sense
// resistor) shows the last value the chip was known to hold, greyed, as in doubt; the controls of
// the other registers a derived value follows are in no doubt (the chip was asked nothing of
// them). Once a read of the register comes through, none is greyed.
void TestUnreadRegisters::refusedWriteUnreadLeavesItInDoubt_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("control");  // the control the user changes, of the register's row
    QTest::addColumn<double>("amount");
    QTest::addColumn<QStringList>("converted");  // controls of registers converted through it
    QTest::addColumn<QStringList>("others");  // controls of other registers a derived value follows
    const auto row = [](const char *name, const char *model, int command, const char *control, double amount,
                        const QStringList &converted, const QStringList &others) {
        QTest::newRow(name) << QString::fromLatin1(model) << command << QString::fromLatin1(control) << amount
                            << converted << others;
    };
    const QStringList currentLimit = {"groupBox_inputOutputOverCurrentFault", "doubleSpinBox_IinIoutThreshold"};
    // The circuit breaker's threshold follows the current limit and the ratio in force.
    const QStringList ratio = {"comboBox_circuitBreakerCurrentLimitRatio", "comboBox_currentLimitRange"};
    row("QP7410 IOUT_CAL_GAIN from the dock", "QP7410", 0x38, "doubleSpinBox_actualRs_IoutCalGain", -0.1, currentLimit,
        ratio);
    row("QP7410 IOUT_CAL_GAIN from the design tool", "QP7410", 0x38, "doubleSpinBox_actualRs", -0.1, currentLimit, ratio);
    row("QP7420 IOUT_CAL_GAIN from the design tool", "QP7420", 0x38, "doubleSpinBox_actualRs", -0.1, currentLimit, ratio);
}

void TestUnreadRegisters::refusedWriteUnreadLeavesItInDoubt()
{
    QFETCH(QString, model);
    QFETCH(int, command);
    QFETCH(QString, control);
    QFETCH(double, amount);
    QFETCH(QStringList, converted);
    QFETCH(QStringList, others);
    Register reg{};
    for (const Register &candidate : allRegisters())
        if (candidate.command == command && candidate.models.contains(model))
            reg = candidate;
    QVERIFY(!reg.controls.empty());
    QVERIFY(place(model));
    const auto findControl = [this, &reg](const QString &name) -> QWidget * {
        for (const Control &shown : reg.controls)
            if (QLatin1String(shown.name) == name)
                return controlOf(shown);
        QWidget *found = controlOf(Control{name.toLatin1().constData(), Dock});
        return found ? found : controlOf(Control{name.toLatin1().constData(), Page});
    };
    const auto greyed = [&](const QStringList &names) {
        QStringList found;
        for (const QString &name : names) {
            QWidget *shown = findControl(name);
            if (!shown)
                found << name + QStringLiteral(": no such control");
            else if (pagetest::greyedText(shown))
                found << name;
        }
        return found;
    };
    QStringList ofRegister;
    for (const Control &shown : reg.controls)
        ofRegister << QLatin1String(shown.name);
    QCOMPARE(greyed(ofRegister + converted + others), QStringList());
    auto *box = qobject_cast<QDoubleSpinBox *>(findControl(control));
    QVERIFY(box && box->isEnabled());

    QVERIFY(sim.inject("nack_cmd addr=" + std::to_string(pagetest::allChipsAddress(model)) + " cmd=" +
                       std::to_string(command) + " count=-1"));
    {
        StderrCapture quiet;
        CoutCapture told;
        box->setValue(box->value() + amount);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        QVERIFY2(!told.lines().filter(refusedwrite::readBackFailedGreyed(QLatin1String(reg.name))).isEmpty(),
                 qPrintable(told.lines().join('\n')));
    }
    QCOMPARE(greyed(ofRegister), ofRegister);
    QCOMPARE(greyed(converted), converted);
    QCOMPARE(greyed(others), QStringList());

    // The chip answers again: a read of the register confirms what the controls show.
    QVERIFY(sim.clearInjections());
    readSettingsAgain();
    QCOMPARE(greyed(ofRegister + converted + others), QStringList());
}
#endif

QTEST_MAIN(TestUnreadRegisters)
#include "tst_unread_registers.moc"
