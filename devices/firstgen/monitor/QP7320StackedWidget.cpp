// QP7320StackedWidget: construction, destruction and the set-up at placement.
#include "QP7320StackedWidget.h"

#include "monitorPageSetup.h"

#include <PMBusLib.h>

using monitorPageSetup::BitCaption;
using monitorPageSetup::hideWidgets;
using monitorPageSetup::tr;

bool QP7320StackedWidget::coeffInfoFirstLoad = true;

QP7320StackedWidget::QP7320StackedWidget(DetectedDevice *device, MainWindow *mainWindow, QWidget *parent)
    : hvn_1st_gen_common(device, mainWindow, parent, false)
{
    monitorPageSetup::setConstants(this,
                                   {"27", "54.4", "Pin Cfg. 27", "Pin Cfg. 54.4", "45", "83", "90", "166",
                                    "Pin Cfg. 45", "Pin Cfg. 83", "Pin Cfg. 90", "Pin Cfg. 166"},
                                   3.0f, 90.0f);
    takeSetupLayout(firstGenDeviceSetup::qp7320);
    // Only the records the library could fit set a limit box (a monitor's record with m = 0 is none).
    takeRegisters(firstGenRegisters::qp7320(), true, &coeffInfoFirstLoad);

    const auto chipWidgets = [this] {
        // This chip has no auxiliary-voltage warnings.
        hideWidgets({label_vaux_uv, toolButton_aux_uv, label_vaux_ov, toolButton_aux_ov});
        hideWidgets({deviceConfigDock->groupBox_auxiliaryUnderVoltage, deviceConfigDock->groupBox_auxiliaryOverVoltage,
                     deviceConfigDock->label_maskAuxOverVoltageWarn, deviceConfigDock->comboBox_maskAuxOverVoltageWarn,
                     deviceConfigDock->label_maskAuxUnderVoltageWarn,
                     deviceConfigDock->comboBox_maskAuxUnderVoltageWarn});

        groupBox_registerPage_statusWord->setUnsupportedBits(0x4FF0);
        groupBox_registerPage_statusInput->setUnsupportedBits(0x9C);
        groupBox_registerPage_statusCML->setUnsupportedBits(0x1D);
        groupBox_registerPage_diagnosticWord->setUnsupportedBits(0x0B79);
        groupBox_registerPage_diagnosticWord_BBread->setUnsupportedBits(0x0B79);
        for (groupBoxStatus2Byte *box : {static_cast<groupBoxStatus2Byte *>(groupBox_registerPage_diagnosticWord),
                                         static_cast<groupBoxStatus2Byte *>(groupBox_registerPage_diagnosticWord_BBread)})
            monitorPageSetup::setBitCaptions(box, {BitCaption{15, "VOUT\n UV\n WARN"}, BitCaption{14, "IIN\n OC/OP\n WARN"},
                                                   BitCaption{11, "RSRVD"}, BitCaption{9, "RSRVD"},
                                                   BitCaption{8, "RSRVD"}, BitCaption{6, "RSRVD"},
                                                   BitCaption{5, "RSRVD"}, BitCaption{4, "RSRVD"},
                                                   BitCaption{3, "RSRVD"}, BitCaption{2, "OT\n FAULT"},
                                                   BitCaption{0, "RSRVD"}});
    };

    // Every mask combo of the dock; only power good is masked by default.
    const auto fillFaultMaskDefaults = [this] { firstGenPageSetup::fillFaultMaskDefaults(this); };

    firstGenPageSetup::buildPage(this, device, mainWindow,
                                 monitorPageSetup::Chip{QStringLiteral(":/newPrefix/images/QP7320.png"), &rangeItem,
                                                        false, chipWidgets, fillFaultMaskDefaults});

    // A chip restarted during an outage holds its defaults again: the dock shows what it holds.
    adapterLink.answersAgain = [this] { readDeviceSettingsFromBoard(1); };
}

QP7320StackedWidget::~QP7320StackedWidget()
{
    // The item leaves the scene as it is deleted, so the scene does not delete it again.
    delete rangeItem;
    rangeItem = nullptr;
    delete coefficientEditor;
    coefficientEditor = nullptr;
}

void QP7320StackedWidget::initializeDeviceAndGUI()
{
    if (coefficientEditor)
        mainWindow->actionCoefficients->setEnabled(true);

    monitorPageSetup::finishDeviceAndGUI(this, mainWindow);
}
