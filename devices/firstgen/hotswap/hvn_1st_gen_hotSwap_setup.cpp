// hvn_1st_gen_hotSwap: the design-tool and configuration wiring, the set-up when a device
// is placed, the initial on/off state and the limit boxes from the coefficient records.
#include "hvn_1st_gen_hotSwap.h"

#include "firstGenLimitBoxes.h"
#include "Dialog_coefficient.h"
#include "MainWindow.h"
#include "groupBoxRegisterLimit.h"
#include "groupBoxSignedRegisterLimit.h"
#include "groupBoxStatusCML.h"
#include "groupBoxStatusInput.h"
#include "groupBoxStatusWord.h"
#include "outputSwitch.h"
#include "pmbusTrafficLog.h"
#include "readFailures.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QSlider>
#include <QToolBar>
#include <QToolButton>

#include <iostream>
#include <optional>
#include <vector>

bool hvn_1st_gen_hotSwap::coeffInfoFirstLoad = true;

using namespace firstGenLimitBoxes;

void hvn_1st_gen_hotSwap::connectDesignToolSignals()
{
    connectDesignInputSignals();

    // By name: updateRsPowerDissipation is a slot of the chip page only.
    const struct
    {
        QDoubleSpinBox *box;
        const char *slot;
    } wiring[] = {
        {doubleSpinBox_pgdPullupVoltage, SLOT(pgdPullupVoltageChanged())},
        {doubleSpinBox_outputLoadCap, SLOT(outputLoadCapcitanceChanged())},
        {doubleSpinBox_fetRdson, SLOT(fetRdsonChanged())},
        {doubleSpinBox_maxFetPowerLimit, SLOT(maxFetPowerLimitChanged())},
        {doubleSpinBox_r1, SLOT(r1Changed())},
        {doubleSpinBox_r3, SLOT(r3Changed())},
        {doubleSpinBox_rfb1, SLOT(rfb1Changed())},
        {doubleSpinBox_minCurrentLimit, SLOT(minCurrentLimitChanged())},
        {doubleSpinBox_minPowerLimit, SLOT(minPowerLimitChanged())},
        {doubleSpinBox_maxCurrentLimit, SLOT(updateRsPowerDissipation())},
        {doubleSpinBox_maxCurrentLimit, SLOT(updateFETPowerDissipation())},
    };
    for (const auto &w : wiring)
        connect(w.box, SIGNAL(valueChanged(double)), this, w.slot);
}

void hvn_1st_gen_hotSwap::connectDeviceConfigSignals()
{
    connectLimitSignals();

    connect(deviceConfigDock->groupBox_faultMasking, SIGNAL(toggled(bool)), this,
            SLOT(faultMaskingToggled(bool)));
    if (coefficientEditor) {
        connect(coefficientEditor->pushButtonDefaultValues, SIGNAL(clicked()), this,
                SLOT(restoreDesignCoefficients()));
        // The editor stores into the bus library at once; the limit boxes follow it, but
        // only where there is a device whose registers can be read back.
        if (hasChip())
            connect(coefficientEditor, SIGNAL(updated()), this, SLOT(loadCoeffInfo()));
    }
}

void hvn_1st_gen_hotSwap::initializeDeviceAndGUI()
{
    {
        readFailures::Tally tally(readRuns.settings);
        readInitialDeviceState();
    }

    if (coefficientEditor && hasChip())
        mainWindow->actionCoefficients->setEnabled(true);

    loadCoeffInfo();
    updateCoeffStore();

    label_model->setText(deviceModel + QStringLiteral(" (addr: ") +
                         QString::number(slaveAddress, 16) + QStringLiteral(")"));

    scrollArea->show();
    line_out->show();
    label_vout->show();

    // Select the device's own address in the design tool. The items are the form's; one
    // that is no hexadecimal number is a mistake in the form, reported and not guessed at.
    for (int i = 0; i < comboBox_pmbusAddress->count(); ++i) {
        const QString text = comboBox_pmbusAddress->itemText(i);
        QString digits = text.trimmed();
        if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
            digits = digits.mid(2);
        bool ok = false;
        const uint address = digits.toUInt(&ok, 16);
        if (!ok || digits.isEmpty() || digits.startsWith(QLatin1Char('+')) ||
            digits.startsWith(QLatin1Char('-'))) {
            std::cout << "Programming error in comboBox_pmbusAddress->itemText() -- "
                      << "unable to interpret \"" << text.toLocal8Bit().constData()
                      << "\" as hexidecimal address." << "\n"
                      << std::flush;
            break;
        }
        if (address == slaveAddress) {
            comboBox_pmbusAddress->setCurrentIndex(i);
            break;
        }
    }

    initDesignTool(deviceModel);

    if (hasChip())
        mainWindow->actionReset_sampling->setEnabled(true);

    toolButton_telemetry->setEnabled(true);
    deviceConfigDock->setEnabled(true);
    deviceConfigDock->comboBox_numOfSamples->setEnabled(true);
    {
        readFailures::Tally tally(readRuns.settings);
        showSamplesForAvgOfDevice();
    }

    // Bits these chips never set.
    groupBox_registerPage_statusWord->setUnsupportedBits(0x47B8);
    groupBox_registerPage_statusInput->setUnsupportedBits(0x08);
    groupBox_registerPage_statusCML->setUnsupportedBits(0x1D);

    QToolBar *toolBar = mainWindow->dockWidget_pmbusTrafficLog->toolBar;
    toolBar->addAction(mainWindow->actionApplyConfig);
    toolBar->addAction(mainWindow->actionStop);
    toolBar->addAction(mainWindow->actionPause);
    toolBar->addAction(mainWindow->actionReset_sampling);
}

QList<StateFileReader::Composed> hvn_1st_gen_hotSwap::composedStateFileRegisters()
{
    // DEVICE_SETUP holds the circuit-breaker choice and the retries here as well, the first given
    // by the design page's twin too.
    QList<StateFileReader::Composed> composed = hvn_1st_gen_common::composedStateFileRegisters();
    DockWidgetDeviceConfig *dock = deviceConfigDock;
    composed.first().fields << qMakePair(comboBox_circuitBreakerThreshold->objectName(),
                                         static_cast<QWidget *>(dock->comboBox_circuitBreakerThreshold_deviceConfig))
                            << qMakePair(dock->comboBox_numRetries->objectName(),
                                         static_cast<QWidget *>(dock->comboBox_numRetries));
    return composed;
}

void hvn_1st_gen_hotSwap::readInitialDeviceState()
{
    // The block view and the register page show the output state the page's record holds of
    // OPERATION: none until a read came through, so that an answer that never came passes neither
    // for "off" (0) nor for the form's "on". Each read is checked; only a read that came through
    // reaches the event log as the device's state.
    followOutputState();
    auto logState = [this](const char *prefix) {
        if (const std::optional<uint8_t> value = readOutputOfChip(deviceHandle, chipHolds))
            std::cout << prefix << std::hex << unsigned(*value) << std::dec << "\n" << std::flush;
    };

    const std::optional<uint8_t> operation = readOutputOfChip(deviceHandle, chipHolds);
    if (!operation)
        return;
    if (*operation == 0x80) {
        logState(">> Initial State, Device is turned on:0x");
        return;
    }
    const std::optional<uint8_t> again = readOutputOfChip(deviceHandle, chipHolds);
    if (again && *again == 0)
        logState(">> Initial State, Device is turned off:0x");
}

void hvn_1st_gen_hotSwap::loadCoeffInfo()
{
    DockWidgetDeviceConfig *dock = deviceConfigDock;
    const QString degrees = QString(QChar(0x00B0)) + QStringLiteral("C");
    const std::vector<LimitRow> rows = {
        {0x57, PMBusGetVIN_OV_WARN_LIMIT, dock->groupBox_inputOverVoltageWarning, nullptr, QStringLiteral("V")},
        {0x58, PMBusGetVIN_UV_WARN_LIMIT, dock->groupBox_inputUnderVoltageWarning, nullptr, QStringLiteral("V")},
        {0x43, PMBusGetVOUT_UV_WARN_LIMIT, dock->groupBox_outputUnderVoltageWarning, nullptr, QStringLiteral("V")},
        standardIinCommands
            ? LimitRow{0x5D, PMBusGetIIN_OC_WARN_LIMIT, dock->groupBox_inputOverCurrentWarning, nullptr,
                       QStringLiteral("A")}
            : LimitRow{0xD3, PMBusGetQP7140_MFR_IIN_OC_WARN_LIMIT, dock->groupBox_inputOverCurrentWarning,
                       nullptr, QStringLiteral("A")},
        {0x51, PMBusGetOT_WARN_LIMIT, nullptr, dock->groupBox_overTemperatureWarning, degrees},
        {0x4F, PMBusGetOT_FAULT_LIMIT, nullptr, dock->groupBox_overTemperatureFault, degrees},
        {0xD4, PMBusGetQP7140_MFR_PIN_OP_WARN_LIMIT, dock->groupBox_inputOverPowerWarning, nullptr,
         QStringLiteral("W")},
        {0xE4, PMBusGetQP7140_MFR_SPECIFIC_20, dock->groupBox_auxiliaryUnderVoltage, nullptr, QStringLiteral("V")},
        {0xE3, PMBusGetQP7140_MFR_SPECIFIC_19, dock->groupBox_auxiliaryOverVoltage, nullptr, QStringLiteral("V")},
    };

    const std::vector<QDoubleSpinBox *> firstLoadBlocked = {
        dock->groupBox_inputOverVoltageWarning->doubleSpinBox,
        dock->groupBox_inputUnderVoltageWarning->doubleSpinBox,
        dock->groupBox_outputUnderVoltageWarning->doubleSpinBox,
        dock->groupBox_inputOverCurrentWarning->doubleSpinBox,
        dock->groupBox_overTemperatureWarning->doubleSpinBox,
        dock->groupBox_overTemperatureFault->doubleSpinBox,
        dock->groupBox_inputOverPowerWarning->doubleSpinBox,
    };
    // On the hot-swap pages every record found sets its box, whatever its m.
    const QScopedValueRollback<bool> fromDevice(limitsFromDevice, true);
    limitBoxes.load(deviceHandle, rows, false, firstLoadBlocked, coeffInfoFirstLoad);
}
