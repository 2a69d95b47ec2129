// hvn_1st_gen_hotSwap: the design-tool and configuration wiring and the set-up when a device
// is placed (its registers are read where the design tool's set-up has the choices that show
// them: initDesignTool, through readDeviceSettingsFromBoard).
#include "hvn_1st_gen_hotSwap.h"

#include "Dialog_coefficient.h"
#include "MainWindow.h"
#include "groupBoxStatusCML.h"
#include "groupBoxStatusInput.h"
#include "groupBoxStatusWord.h"
#include "pmbusTrafficLog.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>

#include <iostream>

bool hvn_1st_gen_hotSwap::coeffInfoFirstLoad = true;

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
