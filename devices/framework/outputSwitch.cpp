#include "outputSwitch.h"

#include "groupBoxOutputControl_form.h"
#include "pageWrite.h"
#include "readFailures.h"

#include <PMBusLib.h>

#include <QCoreApplication>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QString>
#include <QToolButton>

#include <cstdint>
#include <iostream>

namespace {

const uint8_t OPERATION_OFF = 0x00;
const uint8_t OPERATION_ON = 0x80;

void showOutputState(const OutputStateView &view, bool on)
{
    view.offLabel->setVisible(!on);
    if (on) {
        view.chipBox->setStyleSheet(QStringLiteral("background-color:rgb(219, 230, 255)"));
        view.onOffButton->setIcon(QIcon(QStringLiteral(":/newPrefix/images/off.png")));
        view.onOffButton->setToolTip(
            QCoreApplication::translate("MainWindow_Plenwich", "Turn off device"));
    } else {
        view.chipBox->setStyleSheet(QStringLiteral("background-color:rgb(141,141,141);"));
        view.onOffButton->setIcon(QIcon(QStringLiteral(":/newPrefix/images/on1.png")));
        view.onOffButton->setToolTip(
            QCoreApplication::translate("MainWindow_Plenwich", "Turn on device"));
    }
}

} // namespace

bool switchOutput(PMBusDeviceHandle handle, const OutputStateView &view, bool on, bool hexPrefix)
{
    // The view is changed only once the chip took the switch: a refused one has nothing to undo
    // here (the register page's button puts itself back). Refused, the event log names the byte
    // tried and the one the chip still holds.
    const uint8_t operation = on ? OPERATION_ON : OPERATION_OFF;
    const pageWrite::WriteValue value([operation] { return pageWrite::registerWord(operation, 1); },
                                      [handle] {
                                          int status = 0;
                                          const uint8_t held = PMBusGetOPERATION(&status, handle);
                                          if (status != 0) {
                                              std::cerr << "Reading OPERATION back failed (status " << status
                                                        << ")." << std::endl;
                                              return QString();
                                          }
                                          return pageWrite::registerWord(held, 1);
                                      });
    if (!pageWrite::sendCommand("OPERATION", [&](int *status) { PMBusSetOPERATION(status, handle, operation); },
                                value)) {
        std::cout << "! Device operation failed." << std::endl;
        return false;
    }
    showOutputState(view, on);

    int status = 0;
    const uint8_t readBack = PMBusGetOPERATION(&status, handle);
    std::cout << (on ? ">> Device is turned on:" : ">> Device is turned off:");
    if (status == 0) {
        std::cout << (hexPrefix ? "0x" : "") << std::hex << unsigned(readBack) << std::dec << std::endl;
    } else {
        // The write went through; only the confirmation is missing.
        std::cout << " (OPERATION could not be read back)" << std::endl;
        std::cerr << "Reading OPERATION failed (status " << status << ")." << std::endl;
    }
    return true;
}

void toggleOutput(PMBusDeviceHandle handle, const OutputStateView &view, bool hexPrefix)
{
    int status = 0;
    const uint8_t operation = PMBusGetOPERATION(&status, handle);
    if (status == 0 && operation == OPERATION_OFF) {
        switchOutput(handle, view, true, hexPrefix);
        return;
    }
    if (status == 0) {
        // The state is read afresh for each decision; nothing is cached between clicks.
        const uint8_t again = PMBusGetOPERATION(&status, handle);
        if (status == 0 && again == OPERATION_ON) {
            switchOutput(handle, view, false, hexPrefix);
            return;
        }
    }
    if (status != 0)
        std::cerr << "Reading OPERATION failed (status " << status << ")." << std::endl;
    std::cout << "! Device operation failed." << std::endl;
}

void operationButtonChanged(PMBusDeviceHandle handle, const OutputStateView &view,
                            Ui_groupBoxOutputControl *controls, bool checked, bool hexPrefix)
{
    QLineEdit *state = controls->lineEdit_OPERATION;
    state->setText(checked ? QStringLiteral("On") : QStringLiteral("Off"));
    if (switchOutput(handle, view, checked, hexPrefix))
        return;
    QPushButton *button = controls->pushButton_OPERATION;
    if (button->isCheckable()) {
        const QSignalBlocker block(button);
        button->setChecked(!checked);
    }
    state->setText(checked ? QStringLiteral("Off") : QStringLiteral("On"));
}

void showOutputOfChip(PMBusDeviceHandle handle, const OutputStateView &view, Ui_groupBoxOutputControl *controls)
{
    int status = 0;
    const uint8_t operation = PMBusGetOPERATION(&status, handle);
    if (status != 0) {
        std::cerr << "Reading OPERATION failed (status " << status << ")." << std::endl;
        readFailures::Tally::failed(QStringLiteral("OPERATION"));
        return;
    }
    readFailures::Tally::succeeded();
    if (operation != OPERATION_ON && operation != OPERATION_OFF)
        return;
    const bool on = operation == OPERATION_ON;
    showOutputState(view, on);
    if (!controls)
        return;
    QPushButton *button = controls->pushButton_OPERATION;
    if (button->isCheckable()) {
        const QSignalBlocker block(button);
        button->setChecked(on);
    }
    controls->lineEdit_OPERATION->setText(on ? QStringLiteral("On") : QStringLiteral("Off"));
}
