// hvn_1st_gen_common: DEVICE_SETUP, the chip's circuit-breaker, current-limit (sense range) and
// retry settings, read into the choices that show them and written from them through the chip's
// one table (firstGenDeviceSetup), and the coefficient editor's undo of what it wrote.
#include "hvn_1st_gen_common.h"

#include "Dialog_coefficient.h"
#include "MainWindow.h"
#include "adapterPass.h"
#include "groupBoxAvgTelemetry.h"
#include "recordedScale.h"
#include "readFailures.h"
#include "shownValues.h"

#include <PMBusLib.h>

#include <QComboBox>
#include <QLabel>
#include <QScopedValueRollback>

#include <iostream>
#include <optional>
#include <utility>
#include <vector>

using firstGenDeviceSetup::Items;
using firstGenDeviceSetup::Scale;

firstGenDeviceSetup::Items hvn_1st_gen_common::shownSetupItems() const
{
    const DockWidgetDeviceConfig *dock = deviceConfigDock;
    Items items;
    items.circuitBreaker = dock->comboBox_circuitBreakerThreshold_deviceConfig->currentIndex();
    items.currentLimit = dock->comboBox_currentLimitThreshold_deviceConfig->currentIndex();
    items.retry = dock->comboBox_numRetries->currentIndex();
    return items;
}

void hvn_1st_gen_common::showSettingsFromRecord()
{
    if (!hasChip())
        return;
    DockWidgetDeviceConfig *dock = deviceConfigDock;
    if (setupLayout)
        heldControls.shows(0xD9, {dock->comboBox_circuitBreakerThreshold_deviceConfig,
                                  dock->comboBox_currentLimitThreshold_deviceConfig, dock->comboBox_numRetries,
                                  comboBox_circuitBreakerThreshold, comboBox_currentLimitThreshold,
                                  coefficientEditor ? coefficientEditor->comboBox_currentLimitThreshold : nullptr,
                                  doubleSpinBox_minCurrentLimit, doubleSpinBox_typCurrentLimit,
                                  doubleSpinBox_maxCurrentLimit});
    heldControls.shows(0xDB, {dock->comboBox_numOfSamples,
                              groupBox_registerPage_averagedTelemetry->comboBox_SAMPLES_FOR_AVERAGE});
}

bool hvn_1st_gen_common::readSetupByte(uint8_t *byte, int *status)
{
    int cleared = 0;
    *status = 0;
    *byte = PMBusGetQP7140_DEVICE_SETUP(&cleared, status, deviceHandle);
    return *status == 0;
}

// The choices in the order a read-back sets them: the dock's first (their handler brings the
// design page along), then the coefficient editor's and the design page's, the retry last.
void hvn_1st_gen_common::showSetupItems(const Items &items, bool quietly)
{
    DockWidgetDeviceConfig *dock = deviceConfigDock;
    std::vector<std::pair<QComboBox *, int>> choices{
        {dock->comboBox_circuitBreakerThreshold_deviceConfig, items.circuitBreaker},
        {dock->comboBox_currentLimitThreshold_deviceConfig, items.currentLimit}};
    if (coefficientEditor)
        choices.emplace_back(coefficientEditor->comboBox_currentLimitThreshold, items.currentLimit);
    choices.emplace_back(comboBox_circuitBreakerThreshold, items.circuitBreaker);
    choices.emplace_back(comboBox_currentLimitThreshold, items.currentLimit);
    choices.emplace_back(dock->comboBox_numRetries, items.retry);

    // What is shown is what the chip holds: writing it back would change nothing, or, for a
    // setting the board's pin makes, turn it into a register choice.
    const QScopedValueRollback<bool> fromDevice(settingsFromDevice, true);
    const shownValues::Showing showing;
    for (const auto &choice : choices) {
        // An item the choice does not have would leave it without a selection.
        if (choice.second < 0 || choice.second >= choice.first->count())
            continue;
        if (quietly)
            shownValues::show(choice.first, choice.second);
        else
            choice.first->setCurrentIndex(choice.second);
    }
}

bool hvn_1st_gen_common::showDeviceSetupOfChip(int *status)
{
    uint8_t byte = 0;
    if (!setupLayout)
        return false;
    showSettingsFromRecord();
    if (!readSetupByte(&byte, status)) {
        // The chip may hold another setting now: the one the page knew is no scale to go on with.
        chipHolds.lost(0xD9);
        return false;
    }
    // A "Pin Cfg." item the page shows is the user's word on the board's pin, which the byte
    // cannot give.
    const Items items = firstGenDeviceSetup::decode(*setupLayout, byte, shownSetupItems());
    holdsSetup(byte, items);
    showSetupItems(items, false);
    return true;
}

void hvn_1st_gen_common::readBackDeviceSetup()
{
    if (!setupLayout)
        return;
    uint8_t byte = 0;
    int status = 0;
    if (!readSetupByte(&byte, &status)) {
        std::cerr << "Reading DEVICE_SETUP back failed (status " << status << ")." << std::endl;
        readFailures::Tally::failed(QStringLiteral("DEVICE_SETUP"));
        return;
    }
    readFailures::Tally::succeeded(QStringLiteral("DEVICE_SETUP"));
    // The choices show the refused items now: the pin's item is the one shown before the change.
    const Items items = firstGenDeviceSetup::decode(*setupLayout, byte, setupPinWord);
    holdsSetup(byte, items);
    showSetupItems(items, true);
}

namespace {

// The user chose a "Pin Cfg." item: where the board's pin is strapped is the user's word, which
// the chip cannot report, yet it picks the table every current and power is computed with. A
// wrong word shows currents off by the ratio of the two tables, so the event log says once
// which table that is and that it must match the board.
void tellPinTable(const firstGenDeviceSetup::Layout &layout, const QComboBox *choice, const QString &unit,
                  int wasItem, int item)
{
    const firstGenDeviceSetup::Choice &currentLimit = layout.currentLimit;
    if (!firstGenDeviceSetup::isPinItem(currentLimit, item) || item == wasItem)
        return;
    const firstGenDeviceSetup::Scale scale = firstGenDeviceSetup::scaleOf(layout, item);
    QString table;
    for (int registerItem : currentLimit.registerItems)
        if (firstGenDeviceSetup::scaleOf(layout, registerItem) == scale)
            table = choice->itemText(registerItem);
    if (table.isEmpty())
        return;
    std::cout << ">> " << layout.settingName << " \"" << choice->itemText(item).toStdString()
              << "\" stands for the board's pin, which the chip cannot report: the page now computes current "
                 "and power with the table of "
              << table.toStdString() << ' ' << unit.toStdString()
              << ". It must match where the board's pin is strapped." << std::endl;
}

} // namespace

bool hvn_1st_gen_common::writeDeviceSetup()
{
    if (!setupLayout)
        return false;
    const Items chosen = shownSetupItems();
    // A choice without a selection says nothing about the device; a byte made from it would be
    // a guess (no retry choice would even read as "Infinite").
    if (!firstGenDeviceSetup::complete(*setupLayout, chosen))
        return false;

    // The bits the page leaves as they are come from this read. Bits of a read that did not
    // come back are no data: writing them would change settings nobody chose, so then nothing
    // is written.
    uint8_t held = 0;
    int readStatus = 0;
    readSetupByte(&held, &readStatus);
    const uint8_t byte = firstGenDeviceSetup::encode(*setupLayout, held, chosen);
    const bool taken = writes.sendAfterRead(
        "DEVICE_SETUP", readStatus,
        [&](int *status) {
            int unused = 0;
            PMBusSetQP7140_DEVICE_SETUP(status, &unused, deviceHandle, byte);
        },
        [this] { readBackDeviceSetup(); }, "! Device operation failed.",
        pageWrite::WriteValue::word(byte, 1, chipHolds, 0xD9));
    if (!taken)
        return false;
    const int wasItem = chipHolds.known(0xD9) ? heldSetupItems().currentLimit : -1;
    const Items items = firstGenDeviceSetup::decode(*setupLayout, byte, chosen);
    tookDeviceSetup(held, byte, items);
    tellPinTable(*setupLayout, deviceConfigDock->comboBox_currentLimitThreshold_deviceConfig,
                 deviceConfigDock->label_134->text(), wasItem, items.currentLimit);
    return true;
}

void hvn_1st_gen_common::takeSetupLayout(const firstGenDeviceSetup::Layout &layout)
{
    setupLayout = &layout;
    // The scale, not the bits: the pin's and the register's item of one setting scale alike, and
    // the pin's is the page's word. Only the setting is the chip's to change; the board's sense
    // resistor scales every reading too, but it is the user's.
    chipHolds.scalesWith(0xD9, [this](uint32_t byte) {
        const Items items = firstGenDeviceSetup::decode(*setupLayout, uint8_t(byte), setupPinWord);
        return QString::number(int(firstGenDeviceSetup::scaleOf(*setupLayout, items.currentLimit)));
    });
}

Items hvn_1st_gen_common::heldSetupItems() const
{
    if (!setupLayout || !chipHolds.known(0xD9))
        return Items();
    return firstGenDeviceSetup::decode(*setupLayout, uint8_t(chipHolds.setting(0xD9).value), setupPinWord);
}

bool hvn_1st_gen_common::holdsChosenSetup(int firstGenDeviceSetup::Items::*field, int item) const
{
    if (!hasChip() || settingsFromDevice)
        return true;
    return heldSetupItems().*field == item;
}

firstGenDeviceSetup::Scale hvn_1st_gen_common::heldCurrentScale() const
{
    if (!setupLayout || !hasChip())
        return Scale::Unknown;
    return firstGenDeviceSetup::scaleOf(*setupLayout, heldSetupItems().currentLimit);
}

void hvn_1st_gen_common::holdsSetup(uint8_t byte, const Items &items)
{
    chipHolds.holds(0xD9, byte);
    setupPinWord = items;
}

void hvn_1st_gen_common::tookDeviceSetup(uint8_t before, uint8_t after, const Items &items)
{
    // The scale decides, not the bits: "Pin Cfg. 26" and "26" are one table, and choosing where
    // the board's pin stands changes nothing the chip measures with. The byte held before is
    // read with the page's word on the pin, the newest one when the choice is a pin item.
    Items onPin = setupPinWord;
    if (firstGenDeviceSetup::isPinItem(setupLayout->currentLimit, items.currentLimit))
        onPin.currentLimit = items.currentLimit;
    const Scale was =
        firstGenDeviceSetup::scaleOf(*setupLayout, firstGenDeviceSetup::decode(*setupLayout, before, onPin).currentLimit);
    const Scale is = firstGenDeviceSetup::scaleOf(*setupLayout, items.currentLimit);
    if (was != is)
        recordedScale::chipTookSetting(this, setupLayout->settingName);
    holdsSetup(after, items);

    if (coefficientEditor && coefficientEditor->isVisible()) {
        if (!editorSetupUndo.taken)
            editorSetupUndo = EditorSetupUndo{true, before, after};
        editorSetupUndo.written = after;
    }
}

void hvn_1st_gen_common::putBackEditorCurrentLimit(int item)
{
    const EditorSetupUndo undo = editorSetupUndo;
    editorSetupUndo = EditorSetupUndo();
    if (!setupLayout || !hasChip() || !undo.taken) {
        // Nothing of the session reached the chip: the choice goes back as the user would move it.
        coefficientEditor->comboBox_currentLimitThreshold->setCurrentIndex(item);
        return;
    }

    // The undo is as wide as the session's writes: the bits they moved go back to what the chip
    // held before them (a pin-made setting stays the pin's, a breaker the pin set stays on the
    // pin); every other bit stays as the chip holds it now.
    const adapterPass::Pass action(adapterLink, deviceHandle);
    uint8_t now = 0;
    int readStatus = 0;
    readSetupByte(&now, &readStatus);
    const uint8_t moved = undo.before ^ undo.written;
    const uint8_t back = uint8_t((now & ~moved) | (undo.before & moved));
    Items shown = shownSetupItems();
    shown.currentLimit = item;
    const Items items = firstGenDeviceSetup::decode(*setupLayout, back, shown);
    if (readStatus != 0 || back != now) {
        const bool taken = writes.sendAfterRead(
            "DEVICE_SETUP", readStatus,
            [&](int *status) {
                int unused = 0;
                PMBusSetQP7140_DEVICE_SETUP(status, &unused, deviceHandle, back);
            },
            [this] { readBackDeviceSetup(); }, "! Device operation failed.",
            pageWrite::WriteValue::word(back, 1, chipHolds, 0xD9));
        if (!taken)
            return;
        tookDeviceSetup(now, back, items);
    } else {
        holdsSetup(now, items);
    }
    // The design, the coefficients and every choice follow the setting put back, as after a read.
    showSetupItems(items, false);
    editorSetupUndo = EditorSetupUndo();
}

