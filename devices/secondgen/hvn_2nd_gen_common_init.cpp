// hvn_2nd_gen_common: device initialisation at placement (coefficients, every register into
// the dock and the design tool, the device-setup wiring, the page's actions).
#include "hvn_2nd_gen_common.h"

#include "MainWindow.h"
#include "groupBoxAvgTelemetry.h"
#include "groupBoxIdInfo.h"
#include "groupBoxTelemetry.h"
#include "groupBoxVauxPeakPin.h"
#include "pmbusTrafficLog.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QScrollArea>
#include <QString>
#include <QToolBar>
#include <QToolButton>

#include <iostream>

namespace {

QString pageText(const QString &text)
{
    return QCoreApplication::translate("MainWindow_Plenwich", text.toUtf8().constData());
}

// Index of the address combo's item that names address, or -1. The items are the form's
// own; one that is no hexadecimal number is a mistake there, which is reported and ends the
// search rather than being guessed past.
int addressItem(const QComboBox *combo, quint16 address)
{
    for (int i = 0; i < combo->count(); ++i) {
        const QString text = combo->itemText(i);
        bool ok = false;
        const qlonglong value = text.toLongLong(&ok, 16);
        if (!ok) {
            std::cout << "Programming error in comboBox_pmbusAddress->itemText() -- "
                      << "unable to interpret \"" << text.toLocal8Bit().constData()
                      << "\" as hexidecimal address." << std::endl;
            return -1;
        }
        if (quint16(value & 0xFFFF) == address)
            return i;
    }
    return -1;
}

} // namespace

void hvn_2nd_gen_common::initializeDeviceAndGUI()
{
    label_model->setText(deviceModel + QStringLiteral(" (addr:") + QString::number(slaveAddress, 16) +
                         QStringLiteral(")"));

    scrollArea->setVisible(true);
    line_out->setVisible(true);
    label_vout->setVisible(true);

    const int item = addressItem(comboBox_pmbusAddress, slaveAddress);
    if (item >= 0)
        comboBox_pmbusAddress->setCurrentIndex(item);

    initDeviceGui(deviceModel);

    mainWindow->actionReset_sampling->setEnabled(true);
    toolButton_telemetry->setEnabled(true);
    if (deviceConfigDock) {
        deviceConfigDock->setEnabled(true);
        deviceConfigDock->comboBox_numOfSamples_deviceConfig->setEnabled(true);
    }

    // Start, stop, pause and the telemetry page within reach of the traffic log too.
    QToolBar *trafficToolBar = mainWindow->dockWidget_pmbusTrafficLog->toolBar;
    trafficToolBar->addAction(mainWindow->actionApplyConfig);
    trafficToolBar->addAction(mainWindow->actionStop);
    trafficToolBar->addAction(mainWindow->actionPause);
    trafficToolBar->addAction(mainWindow->actionReset_sampling);
}

void hvn_2nd_gen_common::initDeviceGui(const QString &model)
{
    // Everything below reads the chip into the dock; a page without either has nothing to do.
    if (!hasChip() || !deviceConfigDock)
        return;
    DockWidgetDeviceConfigGrp2 *dock = deviceConfigDock;

    initDesignTool(model);
    showRegistersFromRecord();

    groupBox_registerPage_averagedTelemetry->set_IO_mode();
    groupBox_registerPage_immediateTelemetry->set_IO_mode();
    groupBox_registerPage_immediateTelemetry_2->set_IO_mode();
    groupBox_registerPage_identificationInformation->set_IO_mode();

    registerPageTimer.setInterval(100);

    // DEVICE_SETUP's range bit: 0 selects the higher current-limit range.
    QComboBox *rangeCombo = dock->comboBox_currentLimitRange_RegD9hDeviceSetup;
    QComboBox *ratioCombo = dock->comboBox_CB_CLratio_RegD9hDeviceSetup;
    rangeCombo->setItemText(0, pageText(currentLimitRangeHighText));
    rangeCombo->setItemText(1, pageText(currentLimitRangeLowText));
    rangeCombo->setCurrentIndex(0);
    ratioCombo->setCurrentIndex(0);

    buildCommandRangeMap();
    // Every register the page shows, the output switch among them.
    readRegisters(registerTable::Placement);

    // The ratio items name the ratios of the range the chip is set to.
    const bool lowerRange = rangeCombo->currentIndex() % 2 != 0;
    const QString ratio0 = lowerRange ? cbRatioLowText : cbRatioLowText2;
    const QString ratio1 = lowerRange ? cbRatioHighText : cbRatioHighText2;
    for (QComboBox *combo : {ratioCombo, comboBox_circuitBreakerCurrentLimitRatio}) {
        combo->setItemData(0, ratio0, Qt::EditRole);
        combo->setItemData(1, ratio1, Qt::EditRole);
    }

    // Connected only now that they show the chip's values: filling them must not write
    // DEVICE_SETUP back. Unique, so a second initialisation does not write it twice.
    for (QComboBox *combo : {dock->comboBox_numRetries_RegD9hDeviceSetup, rangeCombo, ratioCombo,
                             dock->comboBox_CBConfiguration_RegD9hDeviceSetup})
        connect(combo, SIGNAL(currentIndexChanged(int)), this, SLOT(set_deviceSettings()), Qt::UniqueConnection);

    updateDesignInputLimits();
    updateR1();
    updateCurrentLimitMaximum();
    updateCurrentLimitFromRs();
    clampIinIoutThresholdToCurrentLimit();
    updateMinCurrentLimit();
    updateTypCurrentLimit();
    updateMaxCurrentLimit();
    updateMinPowerLimit();
    updateTypPowerLimit();
    updateMaxPowerLimit();
    updateRsPowerDissipation();
    updateFETPowerDissipation();

    // The circuit-breaker ratio is set either in DEVICE_SETUP or in MFR_SPECIFIC_PWR_CONFIG,
    // as DEVICE_SETUP's configuration bit chooses; only that register's combo can be changed.
    showRatioInForce();

    updateRestartTime();
    updateSOAprofile();
    pmbusAddressChanged(comboBox_pmbusAddress->currentIndex());
}
