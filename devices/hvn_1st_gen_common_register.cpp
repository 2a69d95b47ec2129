// hvn_1st_gen_common: the register page and the pin-demo page, the output on/off controls,
// the number of averaged samples and the peak input power.
#include "hvn_1st_gen_common.h"

#include "MainWindow.h"
#include "WidgetPinDemoPage.h"
#include "groupBoxEinEout.h"
#include "groupBoxOutputControl.h"
#include "groupBoxSmbaPGoodInterrupts.h"
#include "groupBoxVauxPeakPin.h"
#include "widget_utils.h"

#include <PMBusLib.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

#include <iostream>

namespace {

const uint8_t OPERATION_OFF = 0x00;
const uint8_t OPERATION_ON = 0x80;

// What the bus library returns for a DIRECT read it had no coefficients to convert with.
const long double NO_COEFFICIENTS = 2147483648.0L;

void reportFailedRead(const char *what, int status)
{
    std::cerr << "Reading " << what << " failed (status " << status << "); nothing is shown." << std::endl;
}

// The page's name for its device: the placed model, or MFR_MODEL when the page has none yet.
// A failed read gives an empty text, so the name stays empty and the next call asks again.
void fillDeviceName(hvn_1st_gen_common *page)
{
    if (page->deviceName.isEmpty())
        page->deviceName = QString::fromLatin1(PMBusGetMFR_MODEL(nullptr, nullptr, page->deviceHandle));
}

// Writes OPERATION and shows the output state it sets: the chip box's background, the
// "OFF" label and the on/off button's icon and tool tip, then reads OPERATION back into the
// event log. A write that did not go through changes nothing on the page and says so.
// hexPrefix: the system block view's button logs the value with "0x", the register page's
// without.
bool switchOutput(hvn_1st_gen_common *page, bool on, bool hexPrefix)
{
    int status = 0;
    PMBusSetOPERATION(&status, page->deviceHandle, on ? OPERATION_ON : OPERATION_OFF);
    if (status != 0) {
        std::cerr << "Writing OPERATION failed (status " << status << ")." << std::endl;
        std::cout << "! Device operation failed." << std::endl;
        return false;
    }

    page->label_deviceOff->setVisible(!on);
    if (on) {
        page->groupBox_qp7140->setStyleSheet(QStringLiteral("background-color:rgb(219, 230, 255)"));
        page->toolButton_deviceOnOff->setIcon(QIcon(QStringLiteral(":/newPrefix/images/off.png")));
        page->toolButton_deviceOnOff->setToolTip(
            QCoreApplication::translate("MainWindow_Plenwich", "Turn off device"));
    } else {
        page->groupBox_qp7140->setStyleSheet(QStringLiteral("background-color:rgb(141,141,141);"));
        page->toolButton_deviceOnOff->setIcon(QIcon(QStringLiteral(":/newPrefix/images/on1.png")));
        page->toolButton_deviceOnOff->setToolTip(
            QCoreApplication::translate("MainWindow_Plenwich", "Turn on device"));
    }

    status = 0;
    const uint8_t readBack = PMBusGetOPERATION(&status, page->deviceHandle);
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

} // namespace

void hvn_1st_gen_common::gotoRegisterPage()
{
    fillDeviceName(this);
    mainWindow->setWindowTitle(deviceName + QStringLiteral(" Register Page"));
    setCurrentWidget(registerPage);
    registerPageTimer.start();
    stopReadBoard();
    mainWindow->actionApplyConfig->setEnabled(false);
    mainWindow->actionReset_sampling->setEnabled(false);
}

void hvn_1st_gen_common::gotoPinDemoPage()
{
    fillDeviceName(this);
    mainWindow->setWindowTitle(deviceName + QStringLiteral(" Time-Aligned Demo Page"));
    setCurrentWidget(pinDemoPage);
    stopReadBoard();
    // On an input-energy page this unchecks the EIN switch too, which stops the energy timer
    // and empties the meter.
    groupBox_registerPage_EIN->setChecked(false);
    widgetPinDemoPage->timer.start();
    mainWindow->actionApplyConfig->setEnabled(false);
    mainWindow->actionReset_sampling->setEnabled(false);
}

void hvn_1st_gen_common::registerPageLoop()
{
    int alert = 0;
    int powerGood = 0;
    // An adapter that cannot see the two lines answers with a negative value and leaves the
    // flags alone; the lamps then keep what they showed rather than a made-up level.
    if (PMBusGetQP7140_AlertFlags(nullptr, deviceHandle, &alert, &powerGood) < 0)
        return;
    groupBox_interrupts->setInterruptStatus(alert, powerGood);
}

void hvn_1st_gen_common::registerPageCLEAR_FAULTS()
{
    PMBusSendCLEAR_FAULTS(nullptr, deviceHandle);
    registerPageUpdateStatus();
}

void hvn_1st_gen_common::registerPageCLEAR_PIN_PEAK()
{
    PMBusSendQP7140_CLEAR_PIN_PEAK(nullptr, deviceHandle);
    if (!groupBox_registerPage_immediateTelemetry_2->checkBox_PEAK_PIN->isChecked())
        return;
    int cleared = 0;
    int status = 0;
    const long double peak = PMBusGetQP7140_READ_PIN_PEAK(&cleared, &status, deviceHandle);
    if (status != 0) {
        reportFailedRead("READ_PIN_PEAK", status);
        return;
    }
    if (peak == NO_COEFFICIENTS)
        return;
    groupBox_registerPage_immediateTelemetry_2->doubleSpinBox_PEAK_PIN->setValue(double(peak));
}

void hvn_1st_gen_common::registerPage_OPERATIONbuttonChanged(bool checked)
{
    QLineEdit *state = groupBox_registerPage_outputControl->lineEdit_OPERATION;
    state->setText(checked ? QStringLiteral("On") : QStringLiteral("Off"));
    if (switchOutput(this, checked, false))
        return;
    // The device did not take it: the button and its text go back to what they said before.
    QPushButton *button = groupBox_registerPage_outputControl->pushButton_OPERATION;
    if (button->isCheckable()) {
        const QSignalBlocker block(button);
        button->setChecked(!checked);
    }
    state->setText(checked ? QStringLiteral("Off") : QStringLiteral("On"));
}

void hvn_1st_gen_common::set_deviceOnOff()
{
    int status = 0;
    const uint8_t operation = PMBusGetOPERATION(&status, deviceHandle);
    if (status != 0) {
        std::cerr << "Reading OPERATION failed (status " << status << ")." << std::endl;
        std::cout << "! Device operation failed." << std::endl;
        return;
    }
    if (operation == OPERATION_OFF) {
        switchOutput(this, true, true);
        return;
    }

    status = 0;
    const uint8_t again = PMBusGetOPERATION(&status, deviceHandle);
    if (status == 0 && again == OPERATION_ON) {
        switchOutput(this, false, true);
        return;
    }
    if (status != 0)
        std::cerr << "Reading OPERATION failed (status " << status << ")." << std::endl;
    // Margins, soft-off and the like are not ours to override from a toggle button.
    std::cout << "! Device operation failed." << std::endl;
}

void hvn_1st_gen_common::set_SAMPLES_FOR_AVG_ToBoard()
{
    // The combo box's index is the base-2 logarithm of the number of samples; an empty combo
    // box (index -1) has nothing to write.
    const int index = deviceConfigDock->comboBox_numOfSamples->currentIndex();
    if (index < 0)
        return;
    writeSamplesForAvg(deviceHandle, index);
}

void hvn_1st_gen_common::clearPinPeak()
{
    int status = 0;
    PMBusSendQP7140_CLEAR_PIN_PEAK(&status, deviceHandle);
    if (status != 0) {
        std::cerr << "Sending CLEAR_PIN_PEAK failed (status " << status << ")." << std::endl;
        std::cout << "! Peak Pin is not cleared." << std::endl;
        return;
    }
    std::cout << ">> Peak Pin is cleared." << std::endl;
}

void hvn_1st_gen_common::dockWidget_deviceConfigPageVisibilityChanged(bool visible)
{
    if (visible)
        deviceConfigDock->raise();
}

void hvn_1st_gen_common::updatePinPlots()
{
    int status = 0;
    const PMBusVinIinSample sample = PMBusFastSampleVinIin(&status, deviceHandle);
    // Only the FT2232 adapter offers the burst; anything else answers with zeros, which are no
    // measurement and stay off the plots.
    if (status != 0)
        return;
    const double vin = sample.vin;
    widgetPinDemoPage->addSample(vin * sample.iin_first, vin * sample.iin_last, vin * sample.iin_first);
}
