// Every register of the first generation's pages, row by row of each chip's table of registers
// (firstGenRegisters), on the six chips of the simulated board: a register the chip holds
// otherwise after a restart is shown as it holds it on every control of its row once the page sees
// the restart; one the chip refuses from before placement shows no value on any of its controls,
// nor on any value converted through it, and takes no input; a state file opened while it is
// unread leaves it unshown and names it as not written; the placement, a restart, a state file's
// save and the read tick read exactly the rows their path names. The rows come from the table
// itself, so a row added to it is tried here without a line of this file.
// Built three times, each with the rows of two chips: tst_firstgen_registers_grp1 (QP7140,
// QP7140I), _grp2 (QP7240, QP7250) and _grp3 (the system monitors), so that the three run side by
// side.
#include "AllChipsBench.h"
#include "ShownFields.h"
#include "Dialog_coefficient.h"
#include "comboBoxChipValue.h"
#include "firstGenRegisters.h"
#include "groupBoxRegisterLimit.h"
#include "hvn_telemetry_plots.h"

#include <QAbstractButton>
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
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <qwt_plot_curve.h>

#include <string>
#include <vector>

#ifndef FIRSTGEN_REGISTERS_GROUP
#error "FIRSTGEN_REGISTERS_GROUP (1: QP7140 and QP7140I, 2: QP7240 and QP7250, 3: the monitors) chooses the chips"
#endif

namespace {

const int simPort = 62;

using pagetest::CoutCapture;
using pagetest::onPage;
using firstGenRegisters::Row;
using firstGenRegisters::Table;

QStringList models()
{
    switch (FIRSTGEN_REGISTERS_GROUP) {
    case 1: return {"QP7140", "QP7140I"};
    case 2: return {"QP7240", "QP7250"};
    default: return {"QP7310", "QP7320"};
    }
}

// The table of the chip, as its page takes it (the placed page's own is compared with it).
Table tableOf(const QString &model)
{
    if (model == QLatin1String("QP7310"))
        return firstGenRegisters::table(firstGenRegisters::qp7310());
    if (model == QLatin1String("QP7320"))
        return firstGenRegisters::table(firstGenRegisters::qp7320());
    return firstGenRegisters::table(firstGenRegisters::hotSwap(model == QLatin1String("QP7140I")));
}

QString hex(int value)
{
    return QStringLiteral("0x") + QString::number(value, 16);
}

using shownfields::displayed;
using shownfields::valueFields;

// What a control shows, as one text: two controls that show the same value give the same text.
QString shownBy(QWidget *control)
{
    QStringList parts;
    parts << (control->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"))
          << (pagetest::greyedText(control) ? QStringLiteral("greyed") : QString());
    if (auto *combo = qobject_cast<QComboBox *>(control))
        parts << QString::number(combo->currentIndex()) << comboBoxChipValue::shownText(combo);
    for (QAbstractSpinBox *field : valueFields(control))
        parts << displayed(field);
    if (auto *slider = control->findChild<QSlider *>())
        parts << QString::number(slider->value());
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        parts << edit->text();
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        parts << button->text() << QString::number(button->isChecked()) << button->toolTip()
              << QString::number(button->icon().isNull());
    if (auto *label = qobject_cast<QLabel *>(control))
        parts << label->text() << (label->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown"));
    if (auto *group = qobject_cast<QGroupBox *>(control))
        parts << group->styleSheet();
    return parts.join(QLatin1Char('|'));
}

// Why the control passes for showing a value, or takes input; empty when it shows none and takes
// none. A limit box shows its range all the same: the coefficients that give it were stored.
QString whyNotEmpty(QWidget *control)
{
    if (control->isEnabled())
        return QStringLiteral("enabled");
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return combo->currentIndex() < 0 && comboBoxChipValue::shownText(combo).isEmpty()
                   ? QString()
                   : QStringLiteral("choice ") + comboBoxChipValue::shownText(combo);
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit->text().isEmpty() ? QString() : QStringLiteral("text ") + edit->text();
    for (QAbstractSpinBox *field : valueFields(control))
        if (!displayed(field).isEmpty())
            return field->objectName() + QStringLiteral(" shows ") + displayed(field);
    return QString();
}

// Why a control that follows a register on its own (the block view's output state) passes for
// showing a state; empty when it shows none.
QString whyShowsState(QWidget *control)
{
    if (auto *label = qobject_cast<QLabel *>(control))
        return label->isHidden() ? QString() : QStringLiteral("shown");
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        return button->icon().isNull() ? QString() : QStringLiteral("a state's icon");
    if (auto *group = qobject_cast<QGroupBox *>(control))
        return group->styleSheet().isEmpty() ? QString() : QStringLiteral("tinted");
    return QString();
}

// The commands the chip at address saw: read (only those of the table), and written.
struct Seen
{
    QList<int> read;
    QSet<int> written;
};

Seen seenOn(const std::vector<hvnsim::Transaction> &log, int address, const Table &table)
{
    Seen seen;
    for (const hvnsim::Transaction &t : log) {
        if (t.address != address || t.written.empty())
            continue;
        if (!t.read)
            seen.written.insert(t.written[0]);
        else if (table.row(uint8_t(t.written[0])))
            seen.read << t.written[0];
    }
    return seen;
}

// The commands in the order they were first read.
QList<int> firstReads(const QList<int> &read)
{
    QList<int> order;
    for (int command : read)
        if (!order.contains(command))
            order << command;
    return order;
}

// The registers converted through the register: those the table says, and, through DEVICE_SETUP,
// the current and power limits, which count in the scale of its current-limit setting (the sense
// range on the monitors) whatever the table says.
QList<uint8_t> convertedThrough(const Table &table, uint8_t command)
{
    QList<uint8_t> converted = table.convertedThrough(command);
    if (command == 0xD9)
        for (const Row &row : table.rows())
            if ((qstrcmp(row.unit, "A") == 0 || qstrcmp(row.unit, "W") == 0) && !converted.contains(row.command))
                converted << row.command;
    return converted;
}

// A data row for every row of each chip's table that the path reads: the chip and the command.
void addRowsOn(registerTable::Path path)
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("command");
    for (const QString &model : models()) {
        const Table table = tableOf(model);
        for (const Row &row : table.rows())
            if (row.readOn(path))
                QTest::newRow(qPrintable(model + QLatin1Char(' ') + QLatin1String(row.name))) << model << int(row.command);
    }
}

QList<int> commandsOf(const Table &table, registerTable::Path path)
{
    QList<int> commands;
    for (uint8_t command : table.commands(path))
        commands << command;
    return commands;
}

} // namespace

class TestFirstGenRegisters : public QObject, private pagetest::AllChipsBench
{
    Q_OBJECT

private slots:
    void initTestCase() { startBoard(simPort); }
    void cleanupTestCase() { sim.stop(); }
    void init() { resetBoard(); }
    void cleanup() { closeBoard(); }

    void restartIsFollowedOnEveryControl_data();
    void restartIsFollowedOnEveryControl();
    void refusedAtPlacementShowsNoValue_data();
    void refusedAtPlacementShowsNoValue();
    void stateFileLeavesAnUnreadRegisterUnshown_data();
    void stateFileLeavesAnUnreadRegisterUnshown();
    void everyPathReadsItsRows_data();
    void everyPathReadsItsRows();
    void unreadSettingWritesNoConvertedLimit_data();
    void unreadSettingWritesNoConvertedLimit();

private:
    hvn_1st_gen_common *placed() const { return dynamic_cast<hvn_1st_gen_common *>(page); }
    // Every control the row names: those that show it and the values derived from it, and those
    // that follow it on their own.
    QList<QWidget *> controlsOf(const Row &row) const
    {
        hvn_1st_gen_common *p = placed();
        QList<QWidget *> all;
        if (row.controls)
            all << row.controls(*p);
        if (row.derived)
            all << row.derived(*p);
        return all;
    }
    // Whether a state file keeps the control's value (or one of its fields).
    bool keptInStateFile(QWidget *control) const
    {
        bool kept = false;
        QList<QWidget *> widgets = control->findChildren<QWidget *>();
        widgets << control;
        onPage(page, [&](auto *p) {
            for (QWidget *widget : widgets)
                kept = kept || p->doubleSpinBoxMap.key(qobject_cast<QDoubleSpinBox *>(widget)).size() > 0 ||
                       p->comboBoxMap.key(qobject_cast<QComboBox *>(widget)).size() > 0 ||
                       p->sliderMap.key(qobject_cast<QSlider *>(widget)).size() > 0;
        });
        return kept;
    }
    QList<QWidget *> followersOf(const Row &row) const
    {
        return row.listeners ? row.listeners(*placed()) : QList<QWidget *>();
    }
    QStringList shownByEach(const QList<QWidget *> &controls) const;
    int held(const QString &model, int command);
    // One read tick, as the read timer runs it.
    void tick();
    // Every control of the row (and, refused, of every row converted through it) shows no value
    // and takes no input; the derived values beyond widgets (plot limit lines, coefficient-editor
    // rows) show none.
    QString everyControlEmpty(const Table &table, const Row &row) const;
    // Drives a value into every control of the row as a state file or the program would.
    void driveEveryControl(const Table &table, const Row &row);
};

QStringList TestFirstGenRegisters::shownByEach(const QList<QWidget *> &controls) const
{
    QStringList texts;
    for (QWidget *control : controls)
        texts << control->objectName() + QStringLiteral(": ") + shownBy(control);
    return texts;
}

int TestFirstGenRegisters::held(const QString &model, int command)
{
    const std::string reply =
        sim.command("GET " + std::to_string(pagetest::allChipsAddress(model)) + " " + std::to_string(command));
    if (reply.compare(0, 3, "OK ") != 0)
        return -1;
    return std::stoi(reply.substr(3), nullptr, 16);
}

void TestFirstGenRegisters::tick()
{
    CoutCapture quiet;
    StderrCapture quieter;
    QMetaObject::invokeMethod(page, "runDLL", Qt::DirectConnection);
    QCoreApplication::processEvents();
}

QString TestFirstGenRegisters::everyControlEmpty(const Table &table, const Row &row) const
{
    QStringList wrong;
    QList<const Row *> rows{&row};
    for (uint8_t converted : convertedThrough(table, row.command))
        rows << table.row(converted);
    for (const Row *each : rows) {
        for (QWidget *control : controlsOf(*each)) {
            const QString why = whyNotEmpty(control);
            if (!why.isEmpty())
                wrong << QStringLiteral("%1 of %2: %3").arg(control->objectName(), QLatin1String(each->name), why);
        }
        for (QWidget *control : followersOf(*each)) {
            const QString why = whyShowsState(control);
            if (!why.isEmpty())
                wrong << QStringLiteral("%1 of %2: %3").arg(control->objectName(), QLatin1String(each->name), why);
        }
    }
    hvn_1st_gen_common *p = placed();
    // The coefficient editor's rows of what is converted through it (and the commands sharing
    // their coefficients) are not shown.
    QTableWidget *records = p->coefficientEditor->tableCoefficient;
    for (int r = 0; r < records->rowCount(); ++r) {
        bool ok = false;
        const int code = records->item(r, Dialog_coefficient::ColCode)->text().mid(2).toInt(&ok, 16);
        if (!ok)
            continue;
        for (uint8_t converted : convertedThrough(table, row.command)) {
            bool shares = code == converted;
            for (const QVector<quint8> &group : p->coefficientEditor->associatedCommands)
                shares = shares || (group.contains(quint8(code)) && group.contains(converted));
            if (shares && !records->isRowHidden(r))
                wrong << QStringLiteral("coefficient row %1 shown").arg(hex(code));
        }
    }
    return wrong.join(QLatin1Char('\n'));
}

void TestFirstGenRegisters::driveEveryControl(const Table &table, const Row &row)
{
    QList<const Row *> rows{&row};
    for (uint8_t converted : convertedThrough(table, row.command))
        rows << table.row(converted);
    for (const Row *each : rows) {
        if (!each->controls)
            continue;
        for (QWidget *control : each->controls(*placed())) {
            if (auto *combo = qobject_cast<QComboBox *>(control)) {
                combo->setCurrentIndex(combo->count() > 1 ? 1 : 0);
            } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
                button->click();
            } else if (auto *box = dynamic_cast<Ui_groupBoxRegisterLimit *>(control)) {
                box->doubleSpinBox->setValue((box->doubleSpinBox->minimum() + box->doubleSpinBox->maximum()) / 2);
                box->horizontalSlider->setValue((box->horizontalSlider->minimum() + box->horizontalSlider->maximum()) / 3);
            }
        }
    }
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// ---- a restart -------------------------------------------------------------------------------

void TestFirstGenRegisters::restartIsFollowedOnEveryControl_data()
{
    // Every register the placement reads is read again after a restart.
    addRowsOn(registerTable::Placement);
}

// The chip restarts (a power cycle) and holds another value of the register than the page shows:
// once the page sees the restart, as a read tick does, every control of the row shows what a page
// placed afresh on the chip shows.
void TestFirstGenRegisters::restartIsFollowedOnEveryControl()
{
    QFETCH(QString, model);
    QFETCH(int, command);
    const int address = pagetest::allChipsAddress(model);
    QVERIFY(loadChip(model));
    QVERIFY(place(model));
    const Table &table = placed()->registers();
    QCOMPARE(table.commands(), tableOf(model).commands());
    const Row &row = *table.row(uint8_t(command));
    QVERIFY(!row.fields.isEmpty());
    QList<QWidget *> controls = controlsOf(row) + followersOf(row);
    const QStringList before = shownByEach(controls);

    // The last field of the row, changed by one.
    QVERIFY(sim.ok("RESET " + std::to_string(address)));
    const int value = held(model, command);
    QVERIFY(value >= 0);
    const registerTable::Field field = row.fields.last().field;
    const int changed = int(field.into(uint32_t(value), field.from(uint32_t(value)) ^ 1u));
    QVERIFY(sim.ok("SET " + std::to_string(address) + " " + std::to_string(command) + " " +
                   std::to_string(changed)));

    tick();
    const QStringList after = shownByEach(controls);
    QVERIFY2(after != before, qPrintable(QStringLiteral("no control shows %1 after %2:\n").arg(hex(changed), hex(value)) +
                                         after.join(QLatin1Char('\n'))));

    QVERIFY(placeAgain(model));
    controls = controlsOf(*placed()->registers().row(uint8_t(command))) +
               followersOf(*placed()->registers().row(uint8_t(command)));
    const QStringList fresh = shownByEach(controls);
    for (int i = 0; i < fresh.size(); ++i)
        QVERIFY2(after.value(i) == fresh[i],
                 qPrintable(QStringLiteral("after the restart: %1\nplaced afresh:     %2").arg(after.value(i), fresh[i])));
}

// ---- refused at placement -------------------------------------------------------------------

void TestFirstGenRegisters::refusedAtPlacementShowsNoValue_data()
{
    addRowsOn(registerTable::Placement);
}

// The register refused from before placement: every control of its row, and of every register
// converted through it, shows no value and takes no input; the values derived from it beyond
// the controls (a plot's limit line, a coefficient-editor row) show none; nothing driven into its
// controls reaches the chip.
void TestFirstGenRegisters::refusedAtPlacementShowsNoValue()
{
    QFETCH(QString, model);
    QFETCH(int, command);
    const int address = pagetest::allChipsAddress(model);
    QVERIFY(sim.inject("nack_cmd addr=" + std::to_string(address) + " cmd=" + std::to_string(command) +
                       " count=-1"));
    QVERIFY(place(model));
    const Table &table = placed()->registers();
    const Row &row = *table.row(uint8_t(command));
    QString wrong = everyControlEmpty(table, row);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    // The plots of current and power with their limit lines: none for a limit without a value.
    hvn_1st_gen_common *p = placed();
    w->actionWarning_bars_On->setChecked(true);
    p->groupBox_telemetryLogging->setVisible(true);
    for (QCheckBox *box : {p->checkBox_plt_iin, p->checkBox_plt_pin})
        box->setChecked(true);
    {
        StderrCapture quiet;
        p->pltMonitor(false);
    }
    QList<uint8_t> noValue = convertedThrough(table, row.command);
    noValue << row.command;
    const QList<QPair<QwtPlotCurve *, uint8_t>> lines = {{p->telemetryPlots->limitIinOcWarn, uint8_t(p->standardIinCommands ? 0x5D : 0xD3)},
                                                         {p->telemetryPlots->limitPinOpWarn, uint8_t(0xD4)}};
    for (const auto &line : lines)
        if (noValue.contains(line.second))
            QVERIFY2(!line.first->plot(), qPrintable(QStringLiteral("a line of %1 is drawn").arg(hex(line.second))));

    QVERIFY(sim.clearLog());
    {
        CoutCapture told;
        StderrCapture quiet;
        ModalAnswerer boxes;
        driveEveryControl(table, row);
    }
    const Seen seen = seenOn(sim.transactions(), address, table);
    for (uint8_t each : noValue)
        QVERIFY2(!seen.written.contains(each), qPrintable(QStringLiteral("%1 written").arg(hex(each))));
    wrong = everyControlEmpty(table, row);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

// ---- a state file ---------------------------------------------------------------------------

void TestFirstGenRegisters::stateFileLeavesAnUnreadRegisterUnshown_data()
{
    addRowsOn(registerTable::File);
}

// A state file saved from the chip, opened on a page that never read the register (the chip
// refuses it from before placement): nothing of the file's value shows on its controls, nothing
// of it reaches the chip, and the Open's account names it as not written.
void TestFirstGenRegisters::stateFileLeavesAnUnreadRegisterUnshown()
{
    QFETCH(QString, model);
    QFETCH(int, command);
    const int address = pagetest::allChipsAddress(model);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("state.xml"));
    QVERIFY(place(model));
    {
        CoutCapture quiet;
        StderrCapture quieter;
        bool saved = false;
        onPage(page, [&](auto *p) { saved = p->writeStateFile(file); });
        QVERIFY(saved);
    }

    QVERIFY(sim.inject("nack_cmd addr=" + std::to_string(address) + " cmd=" + std::to_string(command) +
                       " count=-1"));
    QVERIFY(placeAgain(model));
    const Table &table = placed()->registers();
    const Row &row = *table.row(uint8_t(command));
    QVERIFY(sim.clearLog());
    CoutCapture told;
    {
        StderrCapture quiet;
        ModalAnswerer boxes;
        placed()->openStateFile(file, true);
        QCoreApplication::processEvents();
    }
    const QStringList lines = told.lines();
    const QString wrong = everyControlEmpty(table, row);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong + QLatin1Char('\n') + lines.join(QLatin1Char('\n'))));
    const Seen seen = seenOn(sim.transactions(), address, table);
    QVERIFY2(!seen.written.contains(command), qPrintable(lines.join(QLatin1Char('\n'))));
    const QRegularExpression named(
        QStringLiteral("^! State file .*: not written, .*\\b%1\\b").arg(QLatin1String(row.name)));
    QVERIFY2(!lines.filter(named).isEmpty(), qPrintable(lines.join(QLatin1Char('\n'))));
}

// ---- the paths ------------------------------------------------------------------------------

void TestFirstGenRegisters::everyPathReadsItsRows_data()
{
    QTest::addColumn<QString>("model");
    for (const QString &model : models())
        QTest::newRow(qPrintable(model)) << model;
}

// The placement, a restart and a state file's save read the rows of their path, each once at
// least, in the table's order, and no other row; the read tick reads every row of its path whose
// last read did not come through.
void TestFirstGenRegisters::everyPathReadsItsRows()
{
    QFETCH(QString, model);
    const int address = pagetest::allChipsAddress(model);
    const Table table = tableOf(model);
    // The tick's rows refused at placement, so that the tick owes each a read.
    for (uint8_t command : table.commands(registerTable::Tick))
        QVERIFY(sim.inject("nack_cmd addr=" + std::to_string(address) + " cmd=" + std::to_string(command) +
                           " count=-1"));
    QVERIFY(sim.clearLog());
    QVERIFY(place(model));
    Seen seen = seenOn(sim.transactions(), address, table);
    QCOMPARE(firstReads(seen.read), commandsOf(table, registerTable::Placement));

    QVERIFY(sim.clearInjections());
    QVERIFY(sim.clearLog());
    tick();
    seen = seenOn(sim.transactions(), address, table);
    for (int command : commandsOf(table, registerTable::Tick))
        QVERIFY2(seen.read.contains(command), qPrintable(hex(command) + QStringLiteral(" not read by the tick")));

    QVERIFY(sim.clearLog());
    {
        StderrCapture quiet;
        CoutCapture quieter;
        placed()->readDeviceSettingsFromBoard(1);
    }
    seen = seenOn(sim.transactions(), address, table);
    QCOMPARE(firstReads(seen.read), commandsOf(table, registerTable::Restart));
    // A restart reads again every register the placement reads (OPERATION and the sample count
    // among them): the chip may hold another value of any.
    QCOMPARE(commandsOf(table, registerTable::Restart), commandsOf(table, registerTable::Placement));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(sim.clearLog());
    {
        StderrCapture quiet;
        CoutCapture quieter;
        QVERIFY(placed()->writeStateFile(dir.filePath(QStringLiteral("state.xml"))));
    }
    seen = seenOn(sim.transactions(), address, table);
    QCOMPARE(firstReads(seen.read), commandsOf(table, registerTable::File));
    QVERIFY(seen.written.isEmpty());
    // Before a save, every register a control of which the file keeps: the file records what the
    // chip holds.
    QList<int> kept;
    for (const Row &row : table.rows())
        for (QWidget *control : controlsOf(row))
            if (!kept.contains(row.command) && keptInStateFile(control))
                kept << row.command;
    QCOMPARE(commandsOf(table, registerTable::File), kept);
}

// ---- a value converted through a setting never read -----------------------------------------

void TestFirstGenRegisters::unreadSettingWritesNoConvertedLimit_data()
{
    QTest::addColumn<QString>("model");
    for (const QString &model : models())
        QTest::newRow(qPrintable(model)) << model;
}

// The chip on its lower current-limit setting, DEVICE_SETUP refused from before placement: every
// limit converted through it shows no value and takes none, whether typed, opened from a state
// file or set by the program; nothing reaches the chip, and the event log says why, once a value.
void TestFirstGenRegisters::unreadSettingWritesNoConvertedLimit()
{
    QFETCH(QString, model);
    const int address = pagetest::allChipsAddress(model);
    QVERIFY(sim.ok("SET " + std::to_string(address) + " 0xd9 0x20"));
    QVERIFY(sim.inject("nack_cmd addr=" + std::to_string(address) + " cmd=0xd9 count=-1"));
    QVERIFY(place(model));
    const Table &table = placed()->registers();
    // The current and power limits count in the scale of the current-limit setting (the sense
    // range on the monitors).
    const QList<uint8_t> converted = convertedThrough(table, 0xD9);
    QCOMPARE(converted.size(), 2);
    for (uint8_t command : converted) {
        const Row &row = *table.row(command);
        auto *box = dynamic_cast<groupBoxRegisterLimit *>(row.controls(*placed()).value(0));
        QVERIFY(box);
        QVERIFY(!box->isEnabled());
        QVERIFY2(displayed(box->doubleSpinBox).isEmpty(), qPrintable(displayed(box->doubleSpinBox)));

        QVERIFY(sim.clearLog());
        CoutCapture told;
        {
            StderrCapture quiet;
            // Halfway through their ranges: the value the page holds hidden stands at one end.
            box->doubleSpinBox->setValue((box->doubleSpinBox->minimum() + box->doubleSpinBox->maximum()) / 2);
            box->horizontalSlider->setValue((box->horizontalSlider->minimum() + box->horizontalSlider->maximum()) / 2);
            QCoreApplication::processEvents();
        }
        const Seen seen = seenOn(sim.transactions(), address, table);
        QVERIFY2(!seen.written.contains(command), qPrintable(told.lines().join(QLatin1Char('\n'))));
        const QString why = QStringLiteral("! PMBus%1 is not written: its value is converted through DEVICE_SETUP, "
                                           "which the page has not read, so no code the chip would hold follows "
                                           "from it.")
                                .arg(QLatin1String(row.name));
        QCOMPARE(told.lines(), (QStringList{why, why}));
        QVERIFY(displayed(box->doubleSpinBox).isEmpty());
    }
    QVERIFY(displayed(placed()->doubleSpinBox_noLoadTurnOnTime).isEmpty());
}

QTEST_MAIN(TestFirstGenRegisters)
#include "tst_firstgen_registers.moc"
