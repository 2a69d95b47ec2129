// hvn_1st_gen_common: the chip's registers as its table describes them (firstGenRegisters): the
// bindings of their controls to the page's record, the reads of the placement, of a restart, of
// a state file and of the read tick, the mask choices, and what a value the page has none of
// takes from its box (nothing).
#include "hvn_1st_gen_common.h"

#include "Dialog_coefficient.h"
#include "groupBoxRegisterLimit.h"
#include "groupBoxSignedRegisterLimit.h"
#include "outputSwitch.h"
#include "readFailures.h"
#include "shownValues.h"

#include <PMBusLib.h>

#include <QComboBox>
#include <QHash>
#include <QPushButton>
#include <QSet>
#include <QString>

#include <cstdio>
#include <iostream>
#include <optional>

using firstGenRegisters::Row;

void hvn_1st_gen_common::takeRegisters(const firstGenRegisters::Chip &chip, bool skipZeroM, bool *firstLoad)
{
    registerRows = firstGenRegisters::table(chip);
    std::vector<firstGenLimitBoxes::LimitRow> limits;
    for (const Row &row : registerRows.rows()) {
        if (!row.isReal())
            continue;
        QWidget *box = row.controls(*this).value(0);
        limits.push_back({row.command, QString::fromLatin1(row.name), dynamic_cast<groupBoxRegisterLimit *>(box),
                          dynamic_cast<groupBoxSignedRegisterLimit *>(box), QString::fromUtf8(row.unit)});
    }
    limitBoxes.setRows(std::move(limits), skipZeroM, firstLoad);
}

void hvn_1st_gen_common::bindRegisters()
{
    if (!hasChip())
        return;
    // A page without DEVICE_SETUP's table (a framework test page) reads no DEVICE_SETUP, and
    // converts nothing through it.
    if (!setupLayout) {
        QList<Row> rows;
        for (Row row : registerRows.rows()) {
            if (row.command == 0xD9)
                continue;
            row.through.removeAll(0xD9);
            rows << row;
        }
        registerRows = firstGenRegisters::Table(rows);
    }
    registerRows.bind(*this, chipHolds, heldControls);
    if (registerRows.row(OperationCommand))
        followOutputState();
    if (!coefficientEditor)
        return;
    // The coefficient editor's records of a register the page cannot convert now (and of the
    // commands that share its coefficients) are computed in a scale the page does not know: their
    // rows are not shown, and take no input, until it knows it.
    coefficientEditor->withoutValue = [this](quint8 command) {
        for (const Row &row : registerRows.rows()) {
            if (row.through.isEmpty() || chipHolds.convertible(row.command))
                continue;
            if (row.command == command)
                return true;
            for (const QVector<quint8> &group : coefficientEditor->associatedCommands)
                if (group.contains(row.command) && group.contains(command))
                    return true;
        }
        return false;
    };
    chipHolds.onChange(this, [this](uint8_t command) {
        const Row *row = registerRows.row(command);
        if (row && !row->through.isEmpty() && coefficientEditor)
            coefficientEditor->showRowsAgain();
    });
    coefficientEditor->showRowsAgain();
}

void hvn_1st_gen_common::readRegisters(registerTable::Path path)
{
    QStringList failed;
    {
        // The limits are read as this scope ends, once, in the scale the settings read here give:
        // every design value DEVICE_SETUP brings stores the coefficients again, and every store
        // asks for the limit boxes. On an FT2232 or an Aardvark each read is a USB round trip.
        const firstGenLimitBoxes::LimitBoxes::OneLoad oneRound(limitBoxes);
        // A read that fails reaches the event log once for a run of such failures.
        readFailures::Tally tally(readRuns.settings);
        failed = registerRows.read(*this, path);
        // A choice spread over two masks is shown once both were read (or not).
        showMaskChoices();
    }
    if (!failed.isEmpty()) {
        std::fprintf(stderr, "Reading the device settings failed; these are left as they were shown (%s)\n",
                     failed.join(QStringLiteral(", ")).toLatin1().constData());
        std::fflush(stderr);
    }
    // The chip may hold another current-limit setting than the page shows: one that did not come
    // back is no scale to go on with.
    if (setupLayout && registerRows.row(0xD9) && registerRows.row(0xD9)->readOn(path))
        showScaleRead(setupLayout->settingName, !failed.contains(QStringLiteral("DEVICE_SETUP")));
}

void hvn_1st_gen_common::readDeviceSettingsFromBoard(int configPreset)
{
    // Asked for when the chip may hold other settings than the page shows (a configuration
    // preset, a chip or an adapter that answers again, a setting that did not come back the last
    // time, the set-up, a state file); 0 asks for nothing.
    if (configPreset == 0)
        return;
    readRegisters(readingStateSettings ? registerTable::File
                  : placementDone      ? registerTable::Restart
                                       : registerTable::Placement);
}

void hvn_1st_gen_common::readRegistersOnTick()
{
    // One round: a silent chip costs the tick one line, not one per register. Standard error heard
    // the status when the read first failed; a line per tick would add nothing.
    const firstGenLimitBoxes::LimitBoxes::OneLoad oneRound(limitBoxes, false);
    for (const Row &row : registerRows.rows()) {
        if (!row.readOn(registerTable::Tick) || !row.read)
            continue;
        const bool owed = row.isReal() ? limitBoxes.unread(row.command)
                                       : chipHolds.shown(row.command) == ChipHolds::Shown::Unread;
        if (owed)
            row.read(*this);
    }
}

bool hvn_1st_gen_common::readOutputState()
{
    const std::optional<uint8_t> operation = readOutputOfChip(deviceHandle, chipHolds);
    if (!operation) {
        // The chip may hold another state now (a restart turns the output on again): the one the
        // page knew is shown greyed, none while it never was read.
        chipHolds.lost(OperationCommand);
        return false;
    }
    // The event log hears the state the chip is placed in; later reads show it alone.
    if (!placementDone && (*operation == 0x80 || *operation == 0x00))
        std::cout << (*operation == 0x80 ? ">> Initial State, Device is turned on:0x"
                                         : ">> Initial State, Device is turned off:0x")
                  << std::hex << unsigned(*operation) << std::dec << "\n"
                  << std::flush;
    return true;
}

bool hvn_1st_gen_common::readMask(uint8_t command)
{
    const Row *row = registerRows.row(command);
    if (!row)
        return false;
    // Without a status pointer the bus library prints a failed read on standard error, with its
    // status; a read that failed writes no flag, which tells the failure here. The read names
    // itself to the tally of the reads it belongs to, which tells the event log.
    const int notRead = -1;
    int bit0 = notRead;
    const uint32_t word =
        command == 0xD7
            ? PMBusGetQP7140_GATE_MASK_Flags(nullptr, nullptr, deviceHandle, &bit0, nullptr, nullptr, nullptr, nullptr,
                                             nullptr, nullptr, nullptr)
            : PMBusGetQP7140_ALERT_MASK_Flags(nullptr, nullptr, deviceHandle, &bit0, nullptr, nullptr, nullptr, nullptr,
                                              nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                              nullptr, nullptr, nullptr);
    const QString name = QString::fromLatin1(row->name);
    if (bit0 == notRead) {
        readFailures::Tally::failed(name);
        // Mask choices set from a word that never came would be a lie: they show what the record
        // holds, no choice while the mask was never read, the last one known, greyed, after.
        chipHolds.lost(command);
        return false;
    }
    readFailures::Tally::succeeded(name);
    chipHolds.holds(command, word);
    return true;
}

void hvn_1st_gen_common::showMaskChoices()
{
    // Each choice's item: one bit from each mask register that has a field of it, the first
    // register's the lowest (a hot-swap fault's alert flag, then its gate flag).
    const QList<uint8_t> masks = firstGenRegisters::maskCommands(registerRows);
    QHash<QWidget *, int> items;
    QSet<QWidget *> unknown;
    for (int position = 0; position < masks.size(); ++position) {
        const Row *row = registerRows.row(masks[position]);
        const bool known = chipHolds.known(row->command);
        const uint32_t word = chipHolds.setting(row->command).value;
        for (const Row::Choice &choice : row->fields) {
            QWidget *combo = choice.control(*this);
            if (!known)
                unknown.insert(combo);
            items[combo] |= int(choice.field.from(word)) << position;
        }
    }
    // Showing what the device holds must not write it back, hence the held signals. A choice
    // whose register did not answer shows what the record holds of it (heldControls).
    for (auto it = items.cbegin(); it != items.cend(); ++it) {
        auto *combo = qobject_cast<QComboBox *>(it.key());
        if (!combo || unknown.contains(combo) || it.value() >= combo->count())
            continue;
        shownValues::show(combo, it.value());
    }
    deviceConfigDock->pushButton_faultMasking->setEnabled(!faultMaskCombosAtDefault());
    maskChoicesShown();
}

uint32_t hvn_1st_gen_common::maskWordOfChoices(uint8_t command)
{
    const QList<uint8_t> masks = firstGenRegisters::maskCommands(registerRows);
    const int position = masks.indexOf(command);
    const Row *row = registerRows.row(command);
    if (position < 0 || !row)
        return 0;
    // The bits no choice takes are 0; a choice without a selection masks nothing.
    QList<uint32_t> values;
    for (const Row::Choice &choice : row->fields) {
        const auto *combo = qobject_cast<const QComboBox *>(choice.control(*this));
        const int item = combo ? combo->currentIndex() : -1;
        values << (item < 0 ? 0u : uint32_t(item >> position) & 1u);
    }
    return firstGenRegisters::Table::encode(*row, 0, values);
}

void hvn_1st_gen_common::readMaskingFromBoard()
{
    for (uint8_t command : firstGenRegisters::maskCommands(registerRows))
        readMask(command);
    showMaskChoices();
}

bool hvn_1st_gen_common::readDeviceSetup()
{
    if (!setupLayout)
        return true;
    // The fields of a failed read are no settings of the device.
    int status = 0;
    if (showDeviceSetupOfChip(&status)) {
        readFailures::Tally::succeeded(QStringLiteral("DEVICE_SETUP"));
        return true;
    }
    std::fprintf(stderr,
                 "Reading DEVICE_SETUP failed (status %d): the current-limit, circuit-breaker and retry selections "
                 "are left unchanged.\n",
                 status);
    std::fflush(stderr);
    readFailures::Tally::failed(QStringLiteral("DEVICE_SETUP"));
    return false;
}

bool hvn_1st_gen_common::limitWithoutValue(uint8_t command)
{
    // The design tool has no chip and no record; a box set from the chip shows what it holds.
    if (!hasChip() || limitsFromDevice || settingsFromDevice)
        return false;
    if (chipHolds.shown(command) != ChipHolds::Shown::Unread)
        return false;
    const Row *row = registerRows.row(command);
    if (!row) {
        // A box of the form's that this chip has no register for (hidden on its page).
        const char *name = PMBusCommandTable[command].name;
        std::cout << "! PMBus" << (name ? name : qPrintable(QString::number(command, 16)))
                  << " is not written: this chip has no such register." << std::endl;
        return true;
    }
    const QString name = QString::fromLatin1(row->name);
    QStringList unknownSettings;
    for (uint8_t setting : row->through)
        if (!chipHolds.known(setting))
            unknownSettings << registerRows.nameOf(setting);
    if (!unknownSettings.isEmpty())
        std::cout << "! PMBus" << qPrintable(name) << " is not written: its value is converted through "
                  << qPrintable(unknownSettings.join(QStringLiteral(", ")))
                  << ", which the page has not read, so no code the chip would hold follows from it." << std::endl;
    else
        std::cout << "! PMBus" << qPrintable(name)
                  << " is not written: the page has not read what the chip holds of it, and its box shows no value."
                  << std::endl;
    return true;
}

QStringList hvn_1st_gen_common::stateFileLeftUnread()
{
    QStringList names;
    for (const Row &row : registerRows.rows()) {
        if (!row.readOn(registerTable::File) || chipHolds.shown(row.command) != ChipHolds::Shown::Unread)
            continue;
        names << QString::fromLatin1(row.name);
        // The file's value does not stay on its controls.
        chipHolds.unanswered(row.command);
    }
    return names;
}

void hvn_1st_gen_common::loadCoeffInfo()
{
    limitBoxes.load(deviceHandle);
}
