#include "outputSwitch.h"

#include "chipHolds.h"
#include "groupBoxOutputControl_form.h"
#include "heldControls.h"
#include "pageWrite.h"
#include "readFailures.h"
#include "shownValues.h"

#include <PMBusLib.h>

#include <QCoreApplication>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QToolButton>

#include <iostream>

namespace {

const uint8_t OPERATION_OFF = 0x00;
const uint8_t OPERATION_ON = 0x80;

QString pageText(const char *text)
{
    return QCoreApplication::translate("MainWindow_Plenwich", text);
}

// The block view of an output the page knows to be on or off.
void showOnOrOff(const OutputStateView &view, bool on)
{
    view.offLabel->setVisible(!on);
    if (on) {
        view.chipBox->setStyleSheet(QStringLiteral("background-color:rgb(219, 230, 255)"));
        view.onOffButton->setIcon(QIcon(QStringLiteral(":/newPrefix/images/off.png")));
        view.onOffButton->setToolTip(pageText("Turn off device"));
    } else {
        view.chipBox->setStyleSheet(QStringLiteral("background-color:rgb(141,141,141);"));
        view.onOffButton->setIcon(QIcon(QStringLiteral(":/newPrefix/images/on1.png")));
        view.onOffButton->setToolTip(pageText("Turn on device"));
    }
}

// Neither on nor off as far as the page knows: no tint, no "OFF", and a button that names no
// state (the form's "..." in place of a picture of one). Its click reads OPERATION first.
void showNeither(const OutputStateView &view, const ChipHolds::Setting &held)
{
    view.offLabel->setVisible(false);
    view.chipBox->setStyleSheet(QString());
    view.onOffButton->setIcon(QIcon());
    view.onOffButton->setToolTip(
        held.known ? pageText("The output is neither on nor off (OPERATION %1): the button does not switch it")
                         .arg(pageWrite::registerWord(held.value, 1))
                   : pageText("The output state is not known: a click reads it first"));
}

void showOutputOfRecord(const ChipHolds &record, const OutputStateView &view)
{
    const ChipHolds::Setting held = record.setting(OperationCommand);
    const bool on = held.known && held.value == OPERATION_ON;
    const bool off = held.known && held.value == OPERATION_OFF;
    if (on || off)
        showOnOrOff(view, on);
    else
        showNeither(view, held);
    if (!view.registerPage)
        return;
    // The register page's switch shows the state the record holds (greyed while that is no longer
    // known, nothing while it never was: heldControls), not the last click.
    QPushButton *button = view.registerPage->pushButton_OPERATION;
    if (button->isCheckable())
        shownValues::show(button, on);
    QString state;
    if (held.shown)
        state = held.value == OPERATION_ON    ? QStringLiteral("On")
                : held.value == OPERATION_OFF ? QStringLiteral("Off")
                                              : pageWrite::registerWord(held.value, 1);
    view.registerPage->lineEdit_OPERATION->setText(state);
}

} // namespace

void showsOutput(ChipHolds &record, HeldControls &held, const OutputStateView &view)
{
    if (view.registerPage)
        held.shows(OperationCommand,
                   {view.registerPage->pushButton_OPERATION, view.registerPage->lineEdit_OPERATION});
    const QPointer<QGroupBox> alive(view.chipBox);
    ChipHolds *shown = &record;
    record.onChange(view.chipBox, [alive, shown, view](uint8_t command) {
        if (command == OperationCommand && alive)
            showOutputOfRecord(*shown, view);
    });
    showOutputOfRecord(record, view);
}

std::optional<uint8_t> readOutputOfChip(PMBusDeviceHandle handle, ChipHolds &record)
{
    int status = 0;
    const uint8_t operation = PMBusGetOPERATION(&status, handle);
    if (status != 0) {
        // No answer is no state: the record keeps what it knew, and the view with it.
        std::cerr << "Reading OPERATION failed (status " << status << ")." << std::endl;
        readFailures::Tally::failed(QStringLiteral("OPERATION"));
        record.unanswered(OperationCommand);
        return std::nullopt;
    }
    readFailures::Tally::succeeded(QStringLiteral("OPERATION"));
    record.holds(OperationCommand, operation);
    return operation;
}

bool switchOutput(PMBusDeviceHandle handle, ChipHolds &record, bool on, bool hexPrefix)
{
    // The view changes only once the chip took the switch, through the record. Refused, the
    // event log names the byte tried and the one the chip still holds, which the record keeps.
    const uint8_t operation = on ? OPERATION_ON : OPERATION_OFF;
    ChipHolds *held = &record;
    const pageWrite::WriteValue value([operation] { return pageWrite::registerWord(operation, 1); },
                                      [handle, held] {
                                          const std::optional<uint8_t> now = readOutputOfChip(handle, *held);
                                          return now ? pageWrite::registerWord(*now, 1) : QString();
                                      });
    if (!pageWrite::sendCommand("OPERATION", [&](int *status) { PMBusSetOPERATION(status, handle, operation); },
                                value)) {
        std::cout << "! Device operation failed." << std::endl;
        return false;
    }
    record.holds(OperationCommand, operation);

    const std::optional<uint8_t> readBack = readOutputOfChip(handle, record);
    std::cout << (on ? ">> Device is turned on:" : ">> Device is turned off:");
    if (readBack)
        std::cout << (hexPrefix ? "0x" : "") << std::hex << unsigned(*readBack) << std::dec << std::endl;
    else
        // The write went through; only the confirmation is missing.
        std::cout << " (OPERATION could not be read back)" << std::endl;
    return true;
}

void toggleOutput(PMBusDeviceHandle handle, ChipHolds &record, bool hexPrefix)
{
    // The state is read afresh for each decision; a state the chip did not give is none.
    const std::optional<uint8_t> operation = readOutputOfChip(handle, record);
    if (operation && *operation == OPERATION_OFF) {
        switchOutput(handle, record, true, hexPrefix);
        return;
    }
    if (operation) {
        const std::optional<uint8_t> again = readOutputOfChip(handle, record);
        if (again && *again == OPERATION_ON) {
            switchOutput(handle, record, false, hexPrefix);
            return;
        }
    }
    std::cout << "! Device operation failed." << std::endl;
}

void operationButtonChanged(PMBusDeviceHandle handle, ChipHolds &record, const OutputStateView &view, bool checked,
                            bool hexPrefix)
{
    switchOutput(handle, record, checked, hexPrefix);
    // Taken or not, the button and its text show the state the record holds: the click's own
    // toggle of the button is no state of the chip's.
    showOutputOfRecord(record, view);
}

void showOutputOfChip(PMBusDeviceHandle handle, ChipHolds &record)
{
    readOutputOfChip(handle, record);
}
