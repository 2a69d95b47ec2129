// QP7310StackedWidget: construction, destruction and the set-up at placement.
#include "QP7310StackedWidget.h"

#include "monitorPageSetup.h"

#include <PMBusLib.h>

using monitorPageSetup::BitCaption;
using monitorPageSetup::hideWidgets;
using monitorPageSetup::tr;

bool QP7310StackedWidget::coeffInfoFirstLoad = true;

QP7310StackedWidget::QP7310StackedWidget(DetectedDevice *device, MainWindow *mainWindow, QWidget *parent)
    : hvn_1st_gen_common(device, mainWindow, parent, false)
{
    monitorPageSetup::setConstants(this,
                                   {"30", "Pin Cfg. 25", "60", "45", "83", "90", "166", "Pin Cfg. 46", "Pin Cfg. 45",
                                    "Pin Cfg. 83", "Pin Cfg. 90", "Pin Cfg. 166"},
                                   1.0f, 16.0f);
    takeSetupLayout(firstGenDeviceSetup::qp7310);
    // Only the records the library could fit set a limit box (a monitor's record with m = 0 is none).
    takeRegisters(firstGenRegisters::qp7310(), true, &coeffInfoFirstLoad);

    const auto chipWidgets = [this] {
        // No output voltage on this chip; the auxiliary input takes its place.
        hideWidgets({label_vout, checkBox_plt_Vout, checkBox_plt_avevout, label_uv_2, toolButton_uv_2});
        hideWidgets({deviceConfigDock->groupBox_outputUnderVoltageWarning,
                     deviceConfigDock->label_maskOutputUnderVoltageWarn,
                     deviceConfigDock->comboBox_maskOutputUnderVoltageWarn});
        monitorPageSetup::keepTwoItems(comboBox_currentLimitThreshold);
        monitorPageSetup::keepTwoItems(deviceConfigDock->comboBox_currentLimitThreshold_deviceConfig);

        // Register page: VAUX is read where the other chips have VOUT, so the separate VAUX
        // read-out would show it twice.
        hideWidgets({groupBox_registerPage_immediateTelemetry_2->checkBox_VAUX,
                     groupBox_registerPage_immediateTelemetry_2->doubleSpinBox_VAUX});
        groupBox_registerPage_statusWord->setUnsupportedBits(0xCFFC);
        groupBox_registerPage_statusInput->setUnsupportedBits(0x9C);
        groupBox_registerPage_statusCML->setUnsupportedBits(0x1D);
        groupBox_registerPage_diagnosticWord->setUnsupportedBits(0x8879);
        groupBox_registerPage_diagnosticWord_BBread->setUnsupportedBits(0x8879);
        groupBox_registerPage_averagedTelemetry->checkBox_AVG_VOUT->setText(tr("VAUX (V)"));
        groupBox_registerPage_immediateTelemetry->checkBox_VOUT->setText(tr("VAUX (V)"));
        groupBox_registerPage_immediateBlackBox->label_status_VOUT->setText(tr("VAUX (V)"));
        for (groupBoxStatus2Byte *box :
             {static_cast<groupBoxStatus2Byte *>(groupBox_registerPage_diagnosticWord),
              static_cast<groupBoxStatus2Byte *>(groupBox_registerPage_diagnosticWord_BBread)})
            monitorPageSetup::setBitCaptions(box, {BitCaption{15, "RSRVD"}, BitCaption{11, "RSRVD"},
                                                   BitCaption{9, "VAUX\n UV\n WARN"}, BitCaption{8, "VAUX\n OV\n WARN"},
                                                   BitCaption{6, "RSRVD"}, BitCaption{5, "RSRVD"},
                                                   BitCaption{4, "RSRVD"}, BitCaption{3, "RSRVD"},
                                                   BitCaption{0, "RSRVD"}});
    };

    // The masks this chip shows, none set by default.
    const auto fillFaultMaskDefaults = [this] {
        DockWidgetDeviceConfig *dock = deviceConfigDock;
        for (QComboBox *combo : std::initializer_list<QComboBox *>{
                 dock->comboBox_maskOverTemperatureFault, dock->comboBox_maskCommunicationFault,
                 dock->comboBox_maskInputUnderVoltageWarn, dock->comboBox_maskInputOverVoltageWarn,
                 dock->comboBox_maskOverTemperatureWarn, dock->comboBox_maskOverPowerLimitWarn,
                 dock->comboBox_maskInputCurrentLimitWarn, dock->comboBox_maskAuxOverVoltageWarn,
                 dock->comboBox_maskAuxUnderVoltageWarn})
            faultMaskDefaults.insert(combo, 0);
    };

    firstGenPageSetup::buildPage(this, device, mainWindow,
                                 monitorPageSetup::Chip{QStringLiteral(":/newPrefix/images/QP7310.png"), nullptr, true,
                                                        chipWidgets, fillFaultMaskDefaults});

    // A chip restarted during an outage holds its defaults again: the dock shows what it holds.
    adapterLink.answersAgain = [this] { readDeviceSettingsFromBoard(1); };
}

QP7310StackedWidget::~QP7310StackedWidget()
{
    delete coefficientEditor;
    coefficientEditor = nullptr;
}

void QP7310StackedWidget::initializeDeviceAndGUI()
{
    if (coefficientEditor) {
        // No output voltage on this chip: its conversions must not be offered or used.
        PMBusClearCoeffInfo(nullptr, deviceHandle, 0x8B);
        PMBusClearCoeffInfo(nullptr, deviceHandle, 0x43);
        mainWindow->actionCoefficients->setEnabled(true);
    }

    monitorPageSetup::finishDeviceAndGUI(this, mainWindow);
}
