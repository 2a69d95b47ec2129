// The QP7410 and QP7420 pages' signal wiring and state-map entries. Every connection is made
// by signature with the page as receiver unless another is named, so the chip page's slots
// (those of hvn_2nd_gen_common) run; where one signal has several receivers, the order of
// the connections is the order in which they run.
#include "QP74xxPageSetup.h"

#include "AdditionalRegistersGrp2.h"
#include "AdditionalVoltageTelemetry.h"
#include "DockWidgetDeviceConfigGrp2.h"
#include "MainWindow.h"
#include "WidgetPinDemoPage.h"
#include "groupBoxAvgTelemetry.h"
#include "groupBoxBBTelemetry.h"
#include "groupBoxDiagnosticWord.h"
#include "groupBoxIdInfo.h"
#include "groupBoxOutputControl.h"
#include "groupBoxRegisterLimit.h"
#include "groupBoxSignedRegisterLimit.h"
#include "groupBoxStatusCML.h"
#include "groupBoxStatusISenseHystComp.h"
#include "groupBoxStatusInput.h"
#include "groupBoxStatusIout.h"
#include "groupBoxStatusMfrSpecific7410.h"
#include "groupBoxStatusTemperature.h"
#include "groupBoxStatusVout.h"
#include "groupBoxStatusWord.h"
#include "groupBoxTelemetry.h"
#include "groupBoxVauxPeakPin.h"
#include "hvn_2nd_gen_common.h"
#include "widget_utils.h"

#include <QAction>
#include <QByteArray>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>

namespace {

// Slot signatures built at run time carry the same code prefix the SLOT macro adds.
QByteArray slotSignature(const QByteArray &signature)
{
    return QByteArray("1") + signature;
}

// String-based connections are resolved at run time. A misspelt signal or slot still compiles; Qt
// then prints a warning and makes no connection, and the result is dropped here, so check the
// program's output after renaming a slot.
void link(const QObject *sender, const char *signal, const QObject *receiver, const char *slot)
{
    QObject::connect(sender, signal, receiver, slot);
}

// One dock limit box: its spin box and slider go to the page's slots named after the stem;
// a design-page twin is kept equal in both directions. The box that sets the turn-on
// threshold links its twin first so the design page follows before the register is written.
void connectLimitBox(hvn_2nd_gen_common *page, Ui_groupBoxRegisterLimit *box, const char *stem,
                     QDoubleSpinBox *twin = nullptr, bool twinFirst = false)
{
    // Kept in a lambda so the same pair of links can be made either before or after the page's own
    // links; it runs inside this call only, so capturing by reference is enough.
    auto linkTwin = [&] {
        if (!twin)
            return;
        // The two links do not chase each other for ever: setValue emits valueChanged only when
        // the value really changes, so the echo stops as soon as both boxes hold the same number.
        link(twin, SIGNAL(valueChanged(double)), box->doubleSpinBox, SLOT(setValue(double)));
        link(box->doubleSpinBox, SIGNAL(valueChanged(double)), twin, SLOT(setValue(double)));
    };
    // Just one of the two linkTwin calls runs. Made first, the twin and the slots hanging on it
    // have finished before the page's Changed slot starts; made last, the page's slot runs before
    // the twin follows.
    if (twinFirst)
        linkTwin();
    // The stem inputPgoodOn gives the slots inputPgoodOnChanged(double) and
    // inputPgoodOnSliderChanged(int). The page has to declare both under exactly these names, or
    // that half of the box stays unconnected.
    const QByteArray s(stem);
    link(box->doubleSpinBox, SIGNAL(valueChanged(double)), page,
         slotSignature(s + "Changed(double)").constData());
    // The slider goes to a slot of its own and is not linked to the spin box here, since it works
    // in whole steps and the box in doubles.
    link(box->horizontalSlider, SIGNAL(valueChanged(int)), page,
         slotSignature(s + "SliderChanged(int)").constData());
    if (!twinFirst)
        linkTwin();
}

// All combos in the list share one slot. The slot may take the new index or no argument, but
// either way the argument does not tell it which combo changed.
void connectCombos(std::initializer_list<QComboBox *> combos, hvn_2nd_gen_common *page, const char *slot)
{
    for (QComboBox *combo : combos)
        link(combo, SIGNAL(currentIndexChanged(int)), page, slot);
}

} // namespace

namespace qp74xxPageSetup {

// Called on both kinds of page, before initDesignTool, so the defaults set there already run these
// slots. It touches design-page widgets alone, because a design-tool page has no dock. Since these
// links are the oldest on their signals, they also run before the links to the dock that a placed
// page adds later.
void connectDesignToolBeforeSetup(hvn_2nd_gen_common *page)
{
    link(page->doubleSpinBox_inputVoltage, SIGNAL(valueChanged(double)), page, SLOT(inputVoltageChanged()));
    // Setting the default of 13.12 can run updateR1 before doubleSpinBox_r2 has been given its 10;
    // initDesignTool therefore calls updateR1 once more after all the defaults.
    link(page->doubleSpinBox_maxVaux1, SIGNAL(valueChanged(double)), page, SLOT(updateR1()));
    link(page->checkBoxStandard1PercentResistors, SIGNAL(stateChanged(int)), page, SLOT(updateR1()));
    link(page->doubleSpinBox_maxLoadCurrent, SIGNAL(valueChanged(double)), page, SLOT(maxLoadCurrentChanged()));
    // On a placed page the dock's resistor box is linked to this same signal later, so rsChanged
    // has finished before the dock box takes the new value.
    link(page->doubleSpinBox_actualRs, SIGNAL(valueChanged(double)), page, SLOT(rsChanged()));
    link(page->doubleSpinBox_fetRdson, SIGNAL(valueChanged(double)), page, SLOT(fetRdsonChanged()));
    link(page->doubleSpinBox_maxFetPowerLimit, SIGNAL(valueChanged(double)), page,
         SLOT(maxFetPowerLimitChanged(double)));
    link(page->doubleSpinBox_VinOnThreshold, SIGNAL(valueChanged(double)), page,
         SLOT(doubleSpinBox_VinOnThresholdChanged(double)));
    link(page->doubleSpinBox_uvloThreshold, SIGNAL(valueChanged(double)), page, SLOT(uvloThresholdChanged(double)));
    link(page->doubleSpinBox_IinIoutThreshold, SIGNAL(valueChanged(double)), page,
         SLOT(doubleSpinBox_IinIoutThresholdChanged()));
    link(page->comboBox_pmbusAddress, SIGNAL(currentIndexChanged(int)), page, SLOT(pmbusAddressChanged(int)));
    link(page->toolButton_addressInfo, SIGNAL(clicked()), page, SLOT(showAddressTable()));
}

// Runs on both kinds of page, straight after initDesignTool and before any dock exists. A placed
// page later links the range and fault-timer combos to the dock as well, and those links run after
// the ones made here.
void connectDesignToolAfterSetup(hvn_2nd_gen_common *page)
{
    // Made only after the design-tool set-up has filled these combos, so filling them does
    // not run the calculators half-way.
    link(page->comboBox_currentLimitRange, SIGNAL(currentIndexChanged(int)), page,
         SLOT(currentLimitRangeChanged(int)));
    link(page->comboBox_circuitBreakerCurrentLimitRatio, SIGNAL(currentIndexChanged(int)), page,
         SLOT(circuitBreakerThresholdChanged(int)));
    link(page->comboBox_faultTimer, SIGNAL(currentIndexChanged(int)), page, SLOT(updateRestartTime()));
}

// Needs the dock, so it is for placed pages only. It comes after initDesignTool, so the design
// defaults are not pushed into the dock through the twin links, and before initializeDeviceAndGUI,
// so any control changed there with its signals live already reaches these slots. The energy meter
// is made only afterwards.
void connectDeviceSignalsBeforeEnergyMeter(hvn_2nd_gen_common *page)
{
    MainWindow *mainWindow = page->mainWindow;
    DockWidgetDeviceConfigGrp2 *dock = page->deviceConfigDock;

    // Dock visibility and device on/off.
    link(mainWindow->actionDevice_Config_Sidebar, SIGNAL(triggered(bool)), dock, SLOT(setVisible(bool)));
    // Second receiver of the same action: the dock has already been shown or hidden when the
    // page's slot runs.
    link(mainWindow->actionDevice_Config_Sidebar, SIGNAL(triggered(bool)), page,
         SLOT(dockWidget_deviceConfigPageVisibilityChanged(bool)));
    // This does not loop back, because setChecked does not emit triggered. The dock shares a tab
    // area with the main window's other dock, and Qt reports visibilityChanged for tab changes
    // too, so the action's check also follows which of the two tabs is in front.
    link(dock, SIGNAL(visibilityChanged(bool)), mainWindow->actionDevice_Config_Sidebar, SLOT(setChecked(bool)));
    link(page->toolButton_deviceOnOff, SIGNAL(clicked()), page, SLOT(set_deviceOnOff()));

    // Limit boxes; those with a design-page twin keep it equal.
    connectLimitBox(page, dock->groupBox_inputPgoodOn, "inputPgoodOn");
    connectLimitBox(page, dock->groupBox_inputPgoodOff, "inputPgoodOff");
    connectLimitBox(page, dock->groupBox_inputUnderVoltageWarning, "inputUnderVoltageWarning");
    connectLimitBox(page, dock->groupBox_inputOverVoltageWarning, "inputOverVoltageWarning");
    connectLimitBox(page, dock->groupBox_outputUnderVoltageWarning, "outputUnderVoltageWarning");
    // The stem, not the box's name, chooses the slots: this box runs
    // inputOutputOverCurrentWarningChanged, and the next one inputOutputPowerWarningChanged.
    connectLimitBox(page, dock->groupBox_inputOverCurrentWarning, "inputOutputOverCurrentWarning");
    connectLimitBox(page, dock->groupBox_inputOverPowerWarning, "inputOutputPowerWarning");
    connectLimitBox(page, dock->groupBox_overTemperatureWarning, "overTemperatureWarning");
    // The one box linked twin first. A change in the dock sets the design box, which runs
    // doubleSpinBox_VinOnThresholdChanged, and only then does inputVinOnChanged run.
    connectLimitBox(page, dock->groupBox_inputVinOn, "inputVinOn", page->doubleSpinBox_VinOnThreshold, true);
    // Typing 3.5 into the design box runs uvloThresholdChanged(3.5), then sets the dock box, which
    // runs inputUnderVoltageFaultChanged(3.5) and sets the design box to the 3.5 it already has;
    // there the chain ends. This holds while both boxes can show the number: one with a narrower
    // range or fewer decimals would send its own clamped or rounded value back.
    connectLimitBox(page, dock->groupBox_inputUnderVoltageFault, "inputUnderVoltageFault",
                    page->doubleSpinBox_uvloThreshold);
    // The hysteresis twins have no slot in connectDesignToolBeforeSetup, so of the links made in
    // these functions an edit on the design page acts through the dock box and its slot.
    connectLimitBox(page, dock->groupBox_inputUnderVoltageFaultHysteresis, "inputUnderVoltageFaultHysteresis",
                    page->doubleSpinBox_uvloHysteresis);
    connectLimitBox(page, dock->groupBox_inputOverVoltageFault, "inputOverVoltageFault",
                    page->doubleSpinBox_ovloThreshold);
    connectLimitBox(page, dock->groupBox_inputOverVoltageFaultHysteresis, "inputOverVoltageFaultHysteresis",
                    page->doubleSpinBox_ovloHysteresis);
    connectLimitBox(page, dock->groupBox_inputOutputOverCurrentFault, "inputOutputOverCurrentFault",
                    page->doubleSpinBox_IinIoutThreshold);
    // Box and stem differ here as well: groupBox_outputOverPowerFault runs the
    // inputOutputPowerFault slots.
    connectLimitBox(page, dock->groupBox_outputOverPowerFault, "inputOutputPowerFault",
                    page->doubleSpinBox_PoutThreshold);
    connectLimitBox(page, dock->groupBox_overTemperatureFault, "overTemperatureFault",
                    page->doubleSpinBox_OT_Threshold);

    // Alert masks.
    connectCombos({dock->comboBox_maskOutputUnderVoltageWarn, dock->comboBox_maskInputOutputCurrentWarn,
                   dock->comboBox_maskInputUnderVoltageWarn, dock->comboBox_maskInputOverVoltageWarn,
                   dock->comboBox_maskPowerGoodIndicator, dock->comboBox_maskOverTemperatureWarn,
                   dock->comboBox_maskOverPowerWarn, dock->comboBox_maskOutputPowerFault,
                   dock->comboBox_maskOutputCurrentFault, dock->comboBox_maskFETShortedFault,
                   dock->comboBox_maskInputUnderVoltageFault, dock->comboBox_maskInputOverVoltageFault,
                   dock->comboBox_maskMOSFETDissipationFault, dock->comboBox_maskOverTemperatureFault,
                   dock->comboBox_maskCommunicationFault, dock->comboBox_maskCircuitBreakerFault},
                  page, SLOT(set_masking_ToBoard()));

    // Sense resistor and current calibration: the design page's Rs and the dock's are one value.
    link(page->doubleSpinBox_actualRs, SIGNAL(valueChanged(double)), dock->doubleSpinBox_actualRs_IoutCalGain,
         SLOT(setValue(double)));
    // On a change in the dock this slot runs first; the link after next then sets the design box,
    // which runs rsChanged, and the echo back to the dock finds an equal value and stops.
    link(dock->doubleSpinBox_actualRs_IoutCalGain, SIGNAL(valueChanged(double)), page,
         SLOT(rsChanged_deviceConfig(double)));
    link(dock->doubleSpinBox_actualRs_IoutCalGain, SIGNAL(valueChanged(double)), page->doubleSpinBox_actualRs,
         SLOT(setValue(double)));
    link(dock->doubleSpinBox_IOUT_CAL_OFFSET, SIGNAL(valueChanged(double)), page,
         SLOT(doubleSpinBox_IOUT_CAL_OFFSETChanged(double)));

    // Configuration registers.
    link(dock->comboBox_faultTimer_Reg47hIout_OC_FaultResponse, SIGNAL(currentIndexChanged(int)),
         page->comboBox_faultTimer, SLOT(setCurrentIndex(int)));
    // The pair is matched by index, not by text, so both combos must list the same delays in the
    // same order; an entry added to one has to go to the same place in the other.
    link(page->comboBox_faultTimer, SIGNAL(currentIndexChanged(int)),
         dock->comboBox_faultTimer_Reg47hIout_OC_FaultResponse, SLOT(setCurrentIndex(int)));
    // Linked after the design page's combo, so updateRestartTime has already run when the register
    // slot starts.
    link(dock->comboBox_faultTimer_Reg47hIout_OC_FaultResponse, SIGNAL(currentIndexChanged(int)), page,
         SLOT(Reg47hIout_OC_FaultResponseChanged(int)));
    // Two combos feed this slot, and the index it receives belongs to whichever changed; on its
    // own it does not say whether it is a delay or a retry count.
    link(dock->comboBox_numRetries_Reg47hIout_OC_FaultResponse, SIGNAL(currentIndexChanged(int)), page,
         SLOT(Reg47hIout_OC_FaultResponseChanged(int)));
    link(dock->comboBox_numRetries_RegD9hDeviceSetup, SIGNAL(currentIndexChanged(int)), page,
         SLOT(numRetries_RegD9hChanged(int)));
    // This pair also goes by index. The design page has the high range at index 0 and the low one
    // at index 1, so the dock's combo must keep that order too.
    link(page->comboBox_currentLimitRange, SIGNAL(currentIndexChanged(int)),
         dock->comboBox_currentLimitRange_RegD9hDeviceSetup, SLOT(setCurrentIndex(int)));
    link(dock->comboBox_currentLimitRange_RegD9hDeviceSetup, SIGNAL(currentIndexChanged(int)),
         page->comboBox_currentLimitRange, SLOT(setCurrentIndex(int)));
    // Comes after the link to the design page on purpose of order: a dock change first runs
    // currentLimitRangeChanged through the design combo, then this slot.
    link(dock->comboBox_currentLimitRange_RegD9hDeviceSetup, SIGNAL(currentIndexChanged(int)), page,
         SLOT(currentLimitRangeChanged_deviceConfig(int)));
    // Unlike the range, the ratio combos of dock and design page are not linked to each other
    // here; each one runs its own slot.
    link(dock->comboBox_CB_CLratio_RegD9hDeviceSetup, SIGNAL(currentIndexChanged(int)), page,
         SLOT(circuitBreakerThresholdChanged_deviceConfig(int)));
    link(dock->comboBox_CBConfiguration_RegD9hDeviceSetup, SIGNAL(currentIndexChanged(int)), page,
         SLOT(CBConfiguration_RegD9hChanged()));
    // The six conversion-mode combos each have a slot of their own, so here the slot itself tells
    // which setting the index belongs to.
    link(dock->comboBox_sleepMode_RegE3hConversionMode, SIGNAL(currentIndexChanged(int)), page,
         SLOT(sleepMode_RegE3hChanged(int)));
    link(dock->comboBox_shortCycleMode_RegE3hConversionMode, SIGNAL(currentIndexChanged(int)), page,
         SLOT(shortCycleMode_RegE3hChanged(int)));
    link(dock->comboBox_MPPTMode_RegE3hConversionMode, SIGNAL(currentIndexChanged(int)), page,
         SLOT(MPPTMode_RegE3hChanged(int)));
    link(dock->comboBox_triggeredAnalogMode_RegE3hConversionMode, SIGNAL(currentIndexChanged(int)), page,
         SLOT(triggeredAnalogMode_RegE3hChanged(int)));
    link(dock->comboBox_AnalogOutputMode_RegE3hConversionMode, SIGNAL(currentIndexChanged(int)), page,
         SLOT(AnalogOutputMode_RegE3hChanged(int)));
    link(dock->comboBox_PrecisionCurrentLimit_RegE3hConversionMode, SIGNAL(currentIndexChanged(int)), page,
         SLOT(PrecisionCurrentLimit_RegE3hChanged(int)));
    // The slot takes no argument, so the new index is not handed to it by the signal.
    link(dock->comboBox_cb_clRatio_RegE4hMfrSpecificPwrConfig, SIGNAL(currentIndexChanged(int)), page,
         SLOT(cb_clRatio_RegE4hChanged()));
    link(dock->comboBox_cbGlitchFilter_RegE4hMfrSpecificPwrConfig, SIGNAL(currentIndexChanged(int)), page,
         SLOT(cbGlitchFilter_RegE4hChanged(int)));
    // Changing the design page's limit from 100 to 90 runs maxFetPowerLimitChanged(90) first,
    // because that link is older, then sets this dock box, which runs the slot named here.
    link(dock->doubleSpinBox_MOSFET_Dissipation_RegE4hMfrSpecificPwrConfig, SIGNAL(valueChanged(double)), page,
         SLOT(doubleSpinBox_MOSFET_Dissipation_RegE4hChanged(double)));
    // One way only: the dock's value comes back to the design page through the slot above.
    link(page->doubleSpinBox_maxFetPowerLimit, SIGNAL(valueChanged(double)),
         dock->doubleSpinBox_MOSFET_Dissipation_RegE4hMfrSpecificPwrConfig, SLOT(setValue(double)));
    link(dock->comboBox_response_RegEDhMfrSpecificPwrConfig, SIGNAL(currentIndexChanged(int)), page,
         SLOT(response_RegEDhChanged(int)));
    link(dock->comboBox_writeProtect_RegEFh, SIGNAL(currentIndexChanged(int)), page,
         SLOT(writeProtect_RegEFhChanged(int)));

    // GPIO masks.
    connectCombos({dock->comboBox_GPIOmaskOutputUnderVoltageWarn, dock->comboBox_GPIOmaskInputOutputCurrentWarn,
                   dock->comboBox_GPIOmaskInputUnderVoltageWarn, dock->comboBox_GPIOmaskInputOverVoltageWarn,
                   dock->comboBox_GPIOmaskOverTemperatureWarn, dock->comboBox_GPIOmaskOverPowerWarn,
                   dock->comboBox_GPIOmaskOP_OL, dock->comboBox_GPIOmaskOC_OL,
                   dock->comboBox_GPIOmaskFETShortedFault, dock->comboBox_GPIOmaskInputUnderVoltageFault,
                   dock->comboBox_GPIOmaskInputOverVoltageFault, dock->comboBox_GPIOmaskMOSFETDissipationFault,
                   dock->comboBox_GPIOmaskOverTemperatureFault, dock->comboBox_GPIOmaskCommunicationFault,
                   dock->comboBox_GPIOmaskCircuitBreakerFault},
                  page, SLOT(set_GPIOmasking_ToBoard()));

    // GPIO configuration: each combo has a slot of its own name.
    for (QComboBox *combo : std::initializer_list<QComboBox *>{dock->comboBox_GPIOconfigWatchdogLatchGPIO1, dock->comboBox_GPIOconfigFunctionGPIO1,
                             dock->comboBox_GPIOconfigWatchdogLatchGPIO0, dock->comboBox_GPIOconfigFunctionGPIO0})
        link(combo, SIGNAL(currentIndexChanged(int)), page,
             slotSignature(combo->objectName().toLatin1() + "Changed(int)").constData());

    // WARN_OL_DATA_CONFIG.
    connectCombos({dock->comboBox_OP_OL, dock->comboBox_OP_WARN, dock->comboBox_IOUT_OC_OL,
                   dock->comboBox_IOUT_OC_WARN},
                  page, SLOT(warnOLDataConfigE9hChanged(int)));

    // The over-limit boxes.
    connectLimitBox(page, dock->groupBox_OP_OL, "OP_OL");
    // Made like the limit boxes above, without a twin: the stem OC_OL gives OC_OLChanged(double)
    // and OC_OLSliderChanged(int).
    connectLimitBox(page, dock->groupBox_OC_OL, "OC_OL");

    // Averaging, filters and energy settings.
    connectCombos({dock->comboBox_voutADC_IIR_Filter, dock->comboBox_vauxADC_IIR_Filter,
                   dock->comboBox_currentADC_IIR_Filter, dock->comboBox_vinADC_IIR_Filter,
                   dock->comboBox_tempADC_IIR_Filter},
                  page, SLOT(set_SAMPLES_FOR_AVG_ToBoard(int)));
    // Scaling has a slot of its own, while the filters before it and the energy and sample-count
    // combos after it share set_SAMPLES_FOR_AVG_ToBoard.
    link(dock->comboBox_scalingEIN_EOUT, SIGNAL(currentIndexChanged(int)), page,
         SLOT(comboBox_scalingEIN_EOUTChanged(int)));
    connectCombos({dock->comboBox_modeEIN_EOUT, dock->comboBox_powerReadMode, dock->comboBox_readEinDiode,
                   dock->comboBox_numOfSamples_deviceConfig},
                  page, SLOT(set_SAMPLES_FOR_AVG_ToBoard(int)));

    // AUX serial.
    link(dock->spinBox_addressAUXdevice, SIGNAL(valueChanged(int)), page, SLOT(spinBox_addressAUXdeviceChanged(int)));
    // The slot name is built from the widget's object name, for example
    // comboBox_AUXAddressByteChanged(int). Renaming one of these widgets in the form therefore
    // means renaming its slot as well, which the compiler will not point out.
    for (QComboBox *combo : std::initializer_list<QComboBox *>{dock->comboBox_AUXErrorCheckByte, dock->comboBox_AUXAddressByte,
                             dock->comboBox_TelemetryTypeOut})
        link(combo, SIGNAL(currentIndexChanged(int)), page,
             slotSignature(combo->objectName().toLatin1() + "Changed(int)").constData());

    // Telemetry page.
    link(page->toolButton_telemetry, SIGNAL(clicked()), page, SLOT(showTelemetryPage()));
    // Resetting the sampling goes through the same slot as the telemetry button; the action's
    // checked flag is dropped.
    link(mainWindow->actionReset_sampling, SIGNAL(triggered(bool)), page, SLOT(showTelemetryPage()));
}

// Needs the dock, the additional registers and the additional voltages, all made earlier in
// buildAfterDesignTool. It runs before initializeDeviceAndGUI and selectDefaultTelemetry, so check
// boxes changed by those calls with live signals already reach the plot selection and the button
// guards.
void connectDeviceSignalsAfterEnergyTimer(hvn_2nd_gen_common *page)
{
    MainWindow *mainWindow = page->mainWindow;
    DockWidgetDeviceConfigGrp2 *dock = page->deviceConfigDock;
    AdditionalRegistersGrp2 *extra = page->additionalRegisters;

    // Plot selection.
    for (QCheckBox *box : std::initializer_list<QCheckBox *>{page->checkBox_plt_Vout, page->checkBox_plt_vin, page->checkBox_plt_vaux,
                           page->checkBox_plt_temp, page->checkBox_plt_iin, page->checkBox_plt_pin,
                           page->checkBox_plt_avevin, page->checkBox_plt_avevout, page->checkBox_plt_avepin,
                           page->checkBox_plt_aveiin, page->checkBox_plt_avevaux})
        link(box, SIGNAL(stateChanged(int)), page, SLOT(pltMonitor()));

    // Register page.
    link(page->pushButton_CLEAR_FAULTS, SIGNAL(clicked()), page, SLOT(registerPageCLEAR_FAULTS()));
    link(page->pushButton_registerPage_STORE_USER_ALL, SIGNAL(clicked()), page, SLOT(registerPageSTORE_USER_ALL()));
    link(page->pushButton_registerPage_RESTORE_USER_ALL, SIGNAL(clicked()), page,
         SLOT(registerPageRESTORE_USER_ALL()));
    link(page->pushButton_registerPage_updateTelemetry, SIGNAL(clicked()), page, SLOT(registerPageUpdateTelemetry()));
    // The receiver is the dialog itself, not the page. tearDown deletes the dialog, and Qt drops
    // the connection with it.
    link(page->pushButton_registerPage_additionalVoltageTelemetry, SIGNAL(clicked()), page->additionalVoltages,
         SLOT(show()));
    link(page->pushButton_registerPage_updateStatusRegisters, SIGNAL(clicked()), page,
         SLOT(registerPageUpdateStatus()));
    // The additional-registers window has its own update button, which runs the same status read
    // as the button on the register page.
    link(extra->pushButton_updateStatusRegisters, SIGNAL(clicked()), page, SLOT(registerPageUpdateStatus()));
    link(page->groupBox_registerPage_identificationInformation->pushButton_updateIdInformation, SIGNAL(clicked()),
         page, SLOT(registerPageUpdateIdInformation()));
    // The two list the sample counts in opposite orders: they follow each other's count.
    linkSampleCounts(dock->comboBox_numOfSamples_deviceConfig,
                     page->groupBox_registerPage_averagedTelemetry->comboBox_SAMPLES_FOR_AVERAGE);
    link(page->pushButton_registerPage_CLEAR_PIN_PEAK, SIGNAL(clicked()), page, SLOT(registerPageCLEAR_PIN_PEAK()));
    link(mainWindow->actionRegisterPage, SIGNAL(triggered(bool)), page, SLOT(gotoRegisterPage()));
    link(page->pushButton_gotoAdditionalRegisters, SIGNAL(clicked()), extra, SLOT(show()));
    // clicked comes from the user, or from a click made in code, but not from setChecked, so
    // showing a read-back state on this button does not send the operation again. The flag passed
    // on is the button's state after the click.
    link(page->groupBox_registerPage_outputControl->pushButton_OPERATION, SIGNAL(clicked(bool)), page,
         SLOT(registerPage_OPERATIONbuttonChanged(bool)));

    // Read-button guards: a read button is usable only while one of its boxes is checked.
    for (QGroupBox *box : std::initializer_list<QGroupBox *>{page->groupBox_registerPage_averagedTelemetry,
                                                             page->groupBox_registerPage_immediateTelemetry,
                                                             page->groupBox_registerPage_immediateTelemetry_2})
        link(box, SIGNAL(toggled(bool)), page, SLOT(checkUpdateTelemetryButton()));
    // toggled, unlike clicked, also fires when code changes a check, so the guard stays right then
    // too. The boxes of the additional-registers window count together with those on the page.
    for (QGroupBox *box : std::initializer_list<QGroupBox *>{
             page->groupBox_registerPage_immediateBlackBox, page->groupBox_registerPage_GPIO_status,
             page->groupBox_registerPage_statusWord, page->groupBox_registerPage_statusInput,
             page->groupBox_registerPage_statusCML, page->groupBox_registerPage_diagnosticWord,
             page->groupBox_registerPage_diagnosticWord_BBread, extra->groupBox_statusVout,
             extra->groupBox_statusIout, extra->groupBox_statusTemperature, extra->groupBox_statusMfrSpecific,
             extra->groupBox_statusISenseHystComp})
        link(box, SIGNAL(toggled(bool)), page, SLOT(checkUpdateStatusButton()));

    // Pin-demo page and the timers.
    link(mainWindow->actionPinDemoPage, SIGNAL(triggered(bool)), page, SLOT(gotoPinDemoPage()));
    // Connecting does not start a timer. The energy timer is not in this group: it is already
    // running by the time this function is called.
    link(&page->readTimer, SIGNAL(timeout()), page, SLOT(runDLL()));
    link(&page->plotTimer, SIGNAL(timeout()), page, SLOT(plotData()));
    link(&page->registerPageTimer, SIGNAL(timeout()), page, SLOT(registerPageLoop()));
    // This timer belongs to the pin-demo widget, but the slot it drives is the page's.
    link(&page->widgetPinDemoPage->timer, SIGNAL(timeout()), page, SLOT(updatePinPlots()));
}

// Gives each stored control a fixed name. The names are lookup keys: changing a stem or an object
// name means that anything asking for the old name no longer finds the control. Inserting a name
// twice replaces the first entry without notice, so names must be unique within a map. Called
// before initializeDeviceAndGUI and compareWithLastPlacement.
void fillStateMaps(hvn_2nd_gen_common *page)
{
    DockWidgetDeviceConfigGrp2 *dock = page->deviceConfigDock;

    // Dock limit boxes: the read-outs and the spin box go with the double spin boxes, the
    // slider (its maximum) with the sliders. The stems differ from the box names in places.
    struct LimitEntry {
        Ui_groupBoxRegisterLimit *box;
        // Goes into the keys only and need not match the stem used for the slots:
        // inputUnderVoltage gives label_inputUnderVoltage_min, doubleSpinBox_inputUnderVoltage and
        // label_inputUnderVoltage_max.
        const char *stem;
        const char *slider; // nullptr: the slider is not stored
    };
    // Slider names are written out in full because they keep the word Warning that several stems
    // leave out, so they cannot be built from the stem.
    const LimitEntry limits[] = {
        {dock->groupBox_inputPgoodOn, "inputPgoodOn", "horizontalSlider_inputPgoodOn"},
        {dock->groupBox_inputPgoodOff, "inputPgoodOff", "horizontalSlider_inputPgoodOff"},
        {dock->groupBox_inputUnderVoltageWarning, "inputUnderVoltage", "horizontalSlider_inputUnderVoltageWarning"},
        {dock->groupBox_inputOverVoltageWarning, "inputOverVoltage", "horizontalSlider_inputOverVoltageWarning"},
        {dock->groupBox_outputUnderVoltageWarning, "outputUnderVoltage",
         "horizontalSlider_outputUnderVoltageWarning"},
        {dock->groupBox_inputOverCurrentWarning, "inputOutputOverCurrent",
         "horizontalSlider_inputOutputOverCurrentWarning"},
        {dock->groupBox_overTemperatureWarning, "overTemperatureWarning", nullptr},
        {dock->groupBox_overTemperatureFault, "overTemperatureFault", nullptr},
    };
    // Each row adds three double-spin-box entries and, if it names one, a slider: eight rows make
    // 24 entries and six sliders.
    for (const LimitEntry &entry : limits) {
        const QString stem = QString::fromLatin1(entry.stem);
        page->doubleSpinBoxMap.insert(QStringLiteral("label_") + stem + QStringLiteral("_min"), entry.box->labelMin);
        page->doubleSpinBoxMap.insert(QStringLiteral("doubleSpinBox_") + stem, entry.box->doubleSpinBox);
        page->doubleSpinBoxMap.insert(QStringLiteral("label_") + stem + QStringLiteral("_max"), entry.box->labelMax);
        if (entry.slider)
            page->sliderMap.insert(QString::fromLatin1(entry.slider), entry.box->horizontalSlider);
    }
    // Added by hand rather than as a table row, because a row would also store the two read-outs;
    // for this box only the value is kept.
    page->doubleSpinBoxMap.insert(QStringLiteral("doubleSpinBox_inputOutputPowerWarning"),
                                  dock->groupBox_inputOverPowerWarning->doubleSpinBox);

    // Design-page widgets are stored under their own object names.
    for (QDoubleSpinBox *box : std::initializer_list<QDoubleSpinBox *>{page->doubleSpinBox_inputVoltage, page->doubleSpinBox_maxLoadCurrent,
                                page->doubleSpinBox_actualRs, page->doubleSpinBox_fetRdson,
                                page->doubleSpinBox_maxFetPowerLimit, page->doubleSpinBox_uvloThreshold,
                                page->doubleSpinBox_uvloHysteresis, page->doubleSpinBox_ovloThreshold,
                                page->doubleSpinBox_ovloHysteresis, page->doubleSpinBox_faultTimeDelay})
        page->doubleSpinBoxMap.insert(box->objectName(), box);

    // Both current-limit range combos are stored, the dock's and the design page's; their object
    // names differ, so neither entry replaces the other.
    for (QComboBox *combo : std::initializer_list<QComboBox *>{
             dock->comboBox_numRetries_Reg47hIout_OC_FaultResponse, dock->comboBox_currentLimitRange_RegD9hDeviceSetup,
          dock->comboBox_maskOutputPowerFault, dock->comboBox_maskOutputCurrentFault,
          dock->comboBox_maskFETShortedFault, dock->comboBox_maskInputUnderVoltageFault,
          dock->comboBox_maskInputOverVoltageFault, dock->comboBox_maskMOSFETDissipationFault,
          dock->comboBox_maskOverTemperatureFault, dock->comboBox_maskCommunicationFault,
          dock->comboBox_maskCircuitBreakerFault, dock->comboBox_maskInputUnderVoltageWarn,
          dock->comboBox_maskInputOverVoltageWarn, dock->comboBox_maskPowerGoodIndicator,
          dock->comboBox_maskOverTemperatureWarn, dock->comboBox_maskOverPowerWarn,
          dock->comboBox_maskOutputUnderVoltageWarn, dock->comboBox_maskInputOutputCurrentWarn,
          dock->comboBox_numOfSamples_deviceConfig, page->comboBox_currentLimitRange,
          page->comboBox_circuitBreakerCurrentLimitRatio, page->comboBox_pmbusAddress})
        page->comboBoxMap.insert(combo->objectName(), combo);
    // The current-limit range and the sense resistor (the chip's gain) scale the current and
    // power limits.
    page->scaleSettingNames =
        QStringList{dock->comboBox_currentLimitRange_RegD9hDeviceSetup->objectName(),
                    page->comboBox_currentLimitRange->objectName(), page->doubleSpinBox_actualRs->objectName()};
}

} // namespace qp74xxPageSetup
