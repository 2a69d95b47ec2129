// hvn_2nd_gen_common: the page's reads of the chip, each a walk of the table of its registers
// (registers()): the placement, the read again after a restart or a preset, the read before a
// state file is saved or opened, and the read tick's refresh; and the record's bindings of the
// controls, from the same rows.
//
// A read takes only what the chip answered: a failed read leaves its controls as they were (the
// record's last value, greyed once the chip may have changed it, or none when it never gave
// one), so no made-up value reaches the dock or, through the controls' own slots, the chip. The
// page's writes are held while the reads put values on the controls: their slots run (what
// follows a control follows it) but nothing is sent back to the chip the values came from.
#include "hvn_2nd_gen_common.h"

#include "groupBoxRegisterLimit.h"
#include "readFailures.h"
#include "widget_utils.h"

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QScopedValueRollback>

#include <iostream>

bool hvn_2nd_gen_common::readCame(int status, const char *name)
{
    if (status == 0) {
        readFailures::Tally::succeeded(QString::fromLatin1(name));
        return true;
    }
    std::cerr << "Reading " << name << " failed (status " << status << "); its controls are left as they were."
              << std::endl;
    readFailures::Tally::failed(QString::fromLatin1(name));
    return false;
}

void hvn_2nd_gen_common::readUnanswered(uint8_t command)
{
    if (!readingFor) {
        // The read back of a refused write: the page's writer says what the controls show; one
        // never read shows nothing again, whatever the write's change put there.
        chipHolds.unanswered(command);
        return;
    }
    switch (*readingFor) {
    case registerTable::Placement:
        // Shown as the record says (nothing), over whatever the set-up gave the controls.
        chipHolds.unanswered(command);
        break;
    case registerTable::Restart:
    case registerTable::File:
        // The chip may hold another value now: the last one known is shown greyed.
        chipHolds.lost(command);
        break;
    case registerTable::Tick:
        // Nothing says the chip changed it: the value shown stays as it was.
        break;
    }
}

QStringList hvn_2nd_gen_common::readRegisters(registerTable::Path path, QStringList *tickFailed)
{
    if (!deviceConfigDock)
        return {};
    const Registers &table = registers();
    const QScopedValueRollback<std::optional<registerTable::Path>> why(readingFor, path);
    const ShowingChip shows(*this);
    const QScopedValueRollback<QStringList> limitsOfOuterRead(limitsUnread, QStringList());
    // A state file's read follows the read of a restart, which read most of what it needs.
    const unsigned readAlready = path == registerTable::File ? unsigned(registerTable::Restart) : 0u;

    bool readsLimits = false, readsScale = false;
    for (const Register &row : table.rows()) {
        if (!row.readOn(path) || (row.paths & readAlready) != 0)
            continue;
        readsLimits = readsLimits || limitBox(row.command) != nullptr;
        readsScale = readsScale || row.command == 0xD9 || row.command == 0x38;
    }

    QStringList failed;
    {
        // Each setting names itself to the settings' run (the limits keep theirs below); the
        // tick's refresh reads limits alone.
        std::optional<readFailures::Tally> settings;
        if (path != registerTable::Tick)
            settings.emplace(readRuns.settings);
        failed = table.read(*this, path, readAlready);
    }

    if (readsLimits) {
        if (tickFailed) {
            // The read tick tells its failures, these among them, in its own run; here a run the
            // set-up began ends once every limit came through.
            *tickFailed << limitsUnread;
            if (limitsUnread.isEmpty())
                readRuns.limits.settle(limitsUnread);
        } else {
            readRuns.limits.settle(limitsUnread);
        }
    }
    if (readsScale) {
        // These reads run when the chip may hold other settings than the page shows (it reloaded
        // them, was preset, or the page is being set up): a range or sense resistor that did not
        // come back is no scale to go on with.
        QStringList scaleNotRead;
        if (failed.contains(QString::fromLatin1(table.row(0xD9)->name)))
            scaleNotRead << QString::fromLatin1(ownRegisterName("DEVICE_SETUP"));
        if (failed.contains(QString::fromLatin1(table.row(0x38)->name)))
            scaleNotRead << QStringLiteral("IOUT_CAL_GAIN");
        showScaleRead(scaleNotRead);
    }
    if (path != registerTable::Tick) {
        // The design page's ratio is the one in force: a read of the ratio's register that failed
        // leaves it as the register read last, or none.
        showRatioInForce();
        // The design page's twins of the limit boxes count in the chip's own steps and stay
        // within its ranges.
        for (const Register &row : table.rows()) {
            Ui_groupBoxRegisterLimit *box = limitBoxOf(row.command);
            if (!box || !row.controls)
                continue;
            for (QWidget *control : row.controls(*this))
                if (auto *twin = qobject_cast<QDoubleSpinBox *>(control))
                    copySpinBoxSettings(twin, box->doubleSpinBox);
        }
    }
    return failed;
}

void hvn_2nd_gen_common::readLimitRegistersToGui(QStringList *failed)
{
    readRegisters(registerTable::Tick, failed);
}

void hvn_2nd_gen_common::reloadConfigurationToGui()
{
    readRegisters(registerTable::Restart);
}

void hvn_2nd_gen_common::readStateSettingsBesides()
{
    readRegisters(registerTable::File);
}

bool hvn_2nd_gen_common::readSetting(uint8_t command, unsigned (*read)(int *status, PMBusDeviceHandle handle))
{
    const Register *row = registers().row(command);
    if (!row || !deviceConfigDock)
        return false;
    int status = 0;
    const unsigned value = read(&status, deviceHandle);
    if (!readCame(status, row->name)) {
        readUnanswered(command);
        return false;
    }
    chipHolds.holds(command, value);
    showConfigRegister(command, value);
    return true;
}

void hvn_2nd_gen_common::showRegistersFromRecord()
{
    if (!deviceConfigDock || !hasChip())
        return;
    // The block view follows the record of OPERATION as well (outputSwitch).
    showOutputState();
    registers().bind(*this, chipHolds, heldControls);
    // The SOA plot draws the design's current and power limits only while the record has values
    // of them (hvn_base_tmpl::updateSOAplot): it is drawn again whenever that changes, whether or
    // not a box's value moved.
    chipHolds.onChange(this, [this](uint8_t) {
        int known = 0;
        for (QWidget *box : {doubleSpinBox_minCurrentLimit, doubleSpinBox_typCurrentLimit, doubleSpinBox_maxCurrentLimit,
                             doubleSpinBox_minPowerLimit, doubleSpinBox_typPowerLimit, doubleSpinBox_maxPowerLimit})
            known = known * 2 + (heldControls.state(box) == ChipHolds::Shown::Unread ? 0 : 1);
        if (known == soaLimitsKnown)
            return;
        soaLimitsKnown = known;
        updateSOAprofile();
    });
}
