// Form of the "Device Configuration" dock of the second-generation pages (QP7410, QP7420):
// warning and fault limits, alert mask, device set-up, GPIO, current sense and over-current
// response, averaging, auxiliary serial output and input energy, in seven tabs.
// The form only builds and names the widgets and connects nothing; the page sets their ranges,
// fills them from the device and connects them. The page code, and the page's state files
// through the object names, rely on every name below.
#pragma once

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include "comboBoxDisableEnable.h"
#include "comboBoxInstAvg.h"
#include "comboBoxMasked.h"
#include "groupBoxRegisterLimit.h"
#include "groupBoxSignedRegisterLimit.h"

// Gives page code one named pointer for each widget, layout and spacer of a device settings dock,
// so that it can read, fill and connect them directly. The class is neither a QObject nor a
// widget: setupUi fills in the pointers, and retranslateUi works on what they then point to. No
// member has an initialiser and there is no constructor, so no pointer may be used before setupUi
// has run. There is no destructor either: destroying this object deletes no widget, and a copy
// merely points to the same widgets. Settings live in the widgets, not here.
class Ui_DockWidgetDeviceConfigGrp2
{
public:
    // Dock contents.
    QWidget *dockWidgetContents_3;
    QGridLayout *gridLayout_13;
    QScrollArea *scrollArea_deviceConfig;
    // The numbers in the page members' names say nothing about position: they are declared as tab,
    // tab_4, tab_2, tab_17, tab_5, tab_6 and tab_3. Select a page through its pointer, as in
    // setCurrentWidget(tab_17), rather than by an index taken from its name.
    QTabWidget *tabWidget_deviceConfig;

    // "Warn Thresholds".
    QWidget *tab;
    QGridLayout *gridLayout_70;
    // The limit groups have no separate label or entry field declared here, unlike the register
    // groups further down. Page code has to reach a limit through the interface of the group type.
    groupBoxRegisterLimit *groupBox_inputPgoodOn;
    groupBoxRegisterLimit *groupBox_inputPgoodOff;
    groupBoxRegisterLimit *groupBox_inputUnderVoltageWarning;
    groupBoxRegisterLimit *groupBox_inputOverVoltageWarning;
    groupBoxRegisterLimit *groupBox_outputUnderVoltageWarning;
    groupBoxRegisterLimit *groupBox_inputOverCurrentWarning;
    groupBoxRegisterLimit *groupBox_inputOverPowerWarning;
    // The two temperature limits, this one and the fault limit, use the signed group type; the
    // other limits use groupBoxRegisterLimit. Keep that difference when adding a limit, since a
    // loop over one pointer type may not fit the other.
    groupBoxSignedRegisterLimit *groupBox_overTemperatureWarning;

    // "Fault Thresholds".
    QWidget *tab_4;
    QGridLayout *gridLayout_26;
    groupBoxRegisterLimit *groupBox_inputVinOn;
    groupBoxRegisterLimit *groupBox_inputUnderVoltageFault;
    // Hysteresis is a group of its own beside the limit it belongs to, for under-voltage and for
    // over-voltage, so each pair has to be filled and handled as two separate widgets.
    groupBoxRegisterLimit *groupBox_inputUnderVoltageFaultHysteresis;
    groupBoxRegisterLimit *groupBox_inputOverVoltageFault;
    groupBoxRegisterLimit *groupBox_inputOverVoltageFaultHysteresis;
    groupBoxRegisterLimit *groupBox_inputOutputOverCurrentFault;
    groupBoxRegisterLimit *groupBox_outputOverPowerFault;
    groupBoxSignedRegisterLimit *groupBox_overTemperatureFault;

    // "Alert Mask": ALERT_MASK, one combo box per bit.
    QWidget *tab_2;
    QGroupBox *groupBox_AlertMask;
    QGridLayout *gridLayout_8;
    QLabel *label_maskOutputUnderVoltageWarn;
    // Sixteen mask boxes follow, as many as the bits in the high and low byte fields at the end of
    // the group. They are separate members, not an array, so the link between a box and its bit
    // has to be kept in the page code.
    comboBoxMasked *comboBox_maskOutputUnderVoltageWarn;
    QLabel *label_maskInputOutputCurrentWarn;
    comboBoxMasked *comboBox_maskInputOutputCurrentWarn;
    QLabel *label_maskInputUnderVoltageWarn;
    comboBoxMasked *comboBox_maskInputUnderVoltageWarn;
    QLabel *label_maskInputOverVoltageWarn;
    comboBoxMasked *comboBox_maskInputOverVoltageWarn;
    QLabel *label_maskPowerGoodIndicator;
    comboBoxMasked *comboBox_maskPowerGoodIndicator;
    QLabel *label_maskOverTemperatureWarn;
    comboBoxMasked *comboBox_maskOverTemperatureWarn;
    QLabel *label_maskOverPowerWarn;
    comboBoxMasked *comboBox_maskOverPowerWarn;
    QLabel *label_maskOutputPowerFault;
    comboBoxMasked *comboBox_maskOutputPowerFault;
    QLabel *label_maskOutputCurrentFault;
    comboBoxMasked *comboBox_maskOutputCurrentFault;
    QLabel *label_maskFETShortedFault;
    comboBoxMasked *comboBox_maskFETShortedFault;
    QLabel *label_maskInputUnderVoltageFault;
    comboBoxMasked *comboBox_maskInputUnderVoltageFault;
    QLabel *label_maskInputOverVoltageFault;
    comboBoxMasked *comboBox_maskInputOverVoltageFault;
    QLabel *label_maskMOSFETDissipationFault;
    comboBoxMasked *comboBox_maskMOSFETDissipationFault;
    QLabel *label_maskOverTemperatureFault;
    comboBoxMasked *comboBox_maskOverTemperatureFault;
    QLabel *label_maskCommunicationFault;
    comboBoxMasked *comboBox_maskCommunicationFault;
    QLabel *label_maskCircuitBreakerFault;
    comboBoxMasked *comboBox_maskCircuitBreakerFault;
    QLabel *label_highByteValueD8h;
    // A 16-bit value is split over two fields here: 0x1234, for instance, has 0x12 as its high
    // byte and 0x34 as its low byte. The D8h ending tells this pair from those ending in E7h, DBh
    // and EEh.
    QLineEdit *lineEdit_highByteValueD8h;
    QLabel *label_lowByteValueD8h;
    QLineEdit *lineEdit_lowByteValueD8h;

    // "Device Setup".
    QWidget *tab_17;
    QGridLayout *gridLayout_53;
    // DEVICE_SETUP.
    QGroupBox *groupBox_RegD9hDeviceSetup;
    QGridLayout *gridLayout_43;
    QLabel *label_numRetries_RegD9hDeviceSetup;
    // A plain QComboBox starts without items and with current index -1. Items must be added before
    // an index read from the device is selected, and their order fixes which index stands for
    // which setting.
    QComboBox *comboBox_numRetries_RegD9hDeviceSetup;
    QLabel *label_currentLimitRange_RegD9hDeviceSetup;
    QComboBox *comboBox_currentLimitRange_RegD9hDeviceSetup;
    // This label has no entry field of its own and stands between two label and combo box pairs,
    // so labels and fields cannot be matched by counting members.
    QLabel *label_currentLimitThresholdUnits_RegD9hDeviceSetup;
    QLabel *label_CB_CLratio_RegD9hDeviceSetup;
    // A second ratio box, comboBox_cb_clRatio_RegE4hMfrSpecificPwrConfig, has the same type.
    // Mixing them up compiles without complaint, so check the D9h or E4h in the name.
    QComboBox *comboBox_CB_CLratio_RegD9hDeviceSetup;
    QLabel *label_CBConfiguration_RegD9hDeviceSetup;
    QComboBox *comboBox_CBConfiguration_RegD9hDeviceSetup;
    QLabel *label_registerValueD9h;
    QLineEdit *lineEdit_registerValueD9h;
    // CONVERSION_MODE.
    QGroupBox *groupBox_RegE3hConversionMode;
    QGridLayout *gridLayout_48;
    QLabel *label_sleepMode_RegE3hConversionMode;
    comboBoxDisableEnable *comboBox_sleepMode_RegE3hConversionMode;
    QLabel *label_shortCycleMode_RegE3hConversionMode;
    comboBoxDisableEnable *comboBox_shortCycleMode_RegE3hConversionMode;
    QLabel *label_MPPTMode_RegE3hConversionMode;
    comboBoxDisableEnable *comboBox_MPPTMode_RegE3hConversionMode;
    QLabel *label_triggeredAnalogMode_RegE3hConversionMode;
    // The other five mode boxes in this group are comboBoxDisableEnable; this one is a plain
    // QComboBox, so its choices have to be given to it individually.
    QComboBox *comboBox_triggeredAnalogMode_RegE3hConversionMode;
    QLabel *label_AnalogOutputMode_RegE3hConversionMode;
    comboBoxDisableEnable *comboBox_AnalogOutputMode_RegE3hConversionMode;
    QLabel *label_PrecisioCurrentLimit_RegE3hConversionMode;
    // The label's name differs from this one by more than the prefix, so a lookup that derives one
    // name from the other will not find it. The same holds for comboBox_AUXAddressByte.
    comboBoxDisableEnable *comboBox_PrecisionCurrentLimit_RegE3hConversionMode;
    QLabel *label_registerValueE3h;
    QLineEdit *lineEdit_registerValueE3h;
    // MFR_SPECIFIC_PWR_CONFIG.
    QGroupBox *groupBox_RegE4hMfrSpecificPwrConfig;
    QGridLayout *gridLayout_33;
    QLabel *label_cb_clRatio_RegE4hMfrSpecificPwrConfig;
    QComboBox *comboBox_cb_clRatio_RegE4hMfrSpecificPwrConfig;
    QLabel *label_cbGlitchFilter_RegE4hMfrSpecificPwrConfig;
    QComboBox *comboBox_cbGlitchFilter_RegE4hMfrSpecificPwrConfig;
    QLabel *label_MOSFET_Dissipation_RegE4hMfrSpecificPwrConfig;
    // Set range and decimals before the value. A new QDoubleSpinBox spans 0.0 to 99.99 with two
    // decimals, so setValue(150.0) would leave 99.99 and setValue(0.004) would leave 0.00.
    QDoubleSpinBox *doubleSpinBox_MOSFET_Dissipation_RegE4hMfrSpecificPwrConfig;
    QLabel *label_MOSFET_DissipationUnits_RegE4hMfrSpecificPwrConfig;
    QLabel *label_registerValueE4h;
    QLineEdit *lineEdit_registerValueE4h;
    // VIN_UV_OV_FAULT_RESPONSE.
    QGroupBox *groupBox_RegEDhVinUvOvFaultResponse;
    QGridLayout *gridLayout_66;
    QLabel *label_response_RegEDhMfrSpecificPwrConfig;
    // EDh in the name ties this box to its group; the rest of the ending matches the E4h group, so
    // do not sort widgets into groups by that text.
    QComboBox *comboBox_response_RegEDhMfrSpecificPwrConfig;
    // NON_VOLATILE_WRITE_PROTECT.
    QGroupBox *groupBox_RegEFhNonVolatileWriteProtect;
    QGridLayout *gridLayout_EF;
    QLabel *label_writeProtect_RegEFh;
    QComboBox *comboBox_writeProtect_RegEFh;

    // "GPIO".
    QWidget *tab_5;
    // GPIO_MASK, one combo box per bit.
    QGroupBox *groupBox_GPIOMasking;
    QGridLayout *gridLayout_47;
    QLabel *label_GPIOmaskOutputUnderVoltageWarn;
    // This group has fifteen boxes against sixteen in the alert mask and does not follow the same
    // order: the fifth is the over-temperature warning here but the power-good indicator there.
    // Code shared by both groups must pair boxes by name, not by position.
    comboBoxMasked *comboBox_GPIOmaskOutputUnderVoltageWarn;
    QLabel *label_GPIOmaskInputOutputCurrentWarn;
    comboBoxMasked *comboBox_GPIOmaskInputOutputCurrentWarn;
    QLabel *label_GPIOmaskInputUnderVoltageWarn;
    comboBoxMasked *comboBox_GPIOmaskInputUnderVoltageWarn;
    QLabel *label_GPIOmaskInputOverVoltageWarn;
    comboBoxMasked *comboBox_GPIOmaskInputOverVoltageWarn;
    QLabel *label_GPIOmaskOverTemperatureWarn;
    comboBoxMasked *comboBox_GPIOmaskOverTemperatureWarn;
    QLabel *label_GPIOmaskOverPowerWarn;
    comboBoxMasked *comboBox_GPIOmaskOverPowerWarn;
    QLabel *label_GPIOmaskOC_OL;
    // OC_OL and OP_OL take the place of the output current and output power fault boxes of the
    // alert mask, and the current one comes first here.
    comboBoxMasked *comboBox_GPIOmaskOC_OL;
    QLabel *label_GPIOmaskOP_OL;
    comboBoxMasked *comboBox_GPIOmaskOP_OL;
    QLabel *label_GPIOmaskFETShortedFault;
    comboBoxMasked *comboBox_GPIOmaskFETShortedFault;
    QLabel *label_GPIOmaskInputUnderVoltageFault;
    comboBoxMasked *comboBox_GPIOmaskInputUnderVoltageFault;
    QLabel *label_GPIOmaskInputOverVoltageFault;
    comboBoxMasked *comboBox_GPIOmaskInputOverVoltageFault;
    QLabel *label_GPIOmaskMOSFETDissipationFault;
    comboBoxMasked *comboBox_GPIOmaskMOSFETDissipationFault;
    QLabel *label_GPIOmaskOverTemperatureFault;
    comboBoxMasked *comboBox_GPIOmaskOverTemperatureFault;
    QLabel *label_GPIOmaskCommunicationFault;
    comboBoxMasked *comboBox_GPIOmaskCommunicationFault;
    QLabel *label_GPIOmaskCircuitBreakerFault;
    comboBoxMasked *comboBox_GPIOmaskCircuitBreakerFault;
    QLabel *label_highByteValueE7h;
    QLineEdit *lineEdit_highByteValueE7h;
    QLabel *label_lowByteValueE7h;
    QLineEdit *lineEdit_lowByteValueE7h;
    // GPIO_CONFIG.
    QGroupBox *groupBox_GPIOConfiguration;
    QGridLayout *gridLayout_49;
    QLabel *label_GPIOconfigWatchdogLatchGPIO1;
    // The GPIO1 pair is declared before the GPIO0 pair, so member order does not follow pin
    // number.
    QComboBox *comboBox_GPIOconfigWatchdogLatchGPIO1;
    QLabel *label_GPIOconfigFunctionGPIO1;
    QComboBox *comboBox_GPIOconfigFunctionGPIO1;
    QLabel *label_GPIOconfigWatchdogLatchGPIO0;
    QComboBox *comboBox_GPIOconfigWatchdogLatchGPIO0;
    QLabel *label_GPIOconfigFunctionGPIO0;
    QComboBox *comboBox_GPIOconfigFunctionGPIO0;
    QLabel *label_registerValueE8h;
    QLineEdit *lineEdit_registerValueE8h;

    // "IOUT / OP / ISENSE".
    QWidget *tab_6;
    QVBoxLayout *vboxLayout;
    // IOUT_CAL_GAIN and IOUT_CAL_OFFSET.
    QGroupBox *groupBox_IoutCalGainOffset;
    QGridLayout *gridLayout_52;
    QLabel *label_actualRs_IoutCalGain;
    QDoubleSpinBox *doubleSpinBox_actualRs_IoutCalGain;
    // Despite the D9h in its name, this unit label belongs to the calibration group and not to the
    // DEVICE_SETUP group.
    QLabel *label_actualRsUnit_RegD9hConfig_2;
    QLabel *label_IOUT_CAL_GAIN;
    QDoubleSpinBox *doubleSpinBox_IOUT_CAL_GAIN;
    QLabel *label_IOUT_CAL_OFFSET;
    // A negative offset needs a negative minimum first: with the default minimum of 0.0,
    // setValue(-5.0) would leave 0.0.
    QDoubleSpinBox *doubleSpinBox_IOUT_CAL_OFFSET;
    QLabel *label_unitIOUT_CAL_OFFSET;
    // IOUT_OC_FAULT_RESPONSE.
    QGroupBox *groupBox_Reg47hIout_OC_FaultResponse;
    QGridLayout *gridLayout_38;
    QLabel *label_numRetries_Reg47hIout_OC_FaultResponse;
    // The DEVICE_SETUP group has a retry box of the same type; the 47h and D9h endings keep the
    // two settings apart.
    QComboBox *comboBox_numRetries_Reg47hIout_OC_FaultResponse;
    QLabel *label_faultTimer_Reg47hIout_OC_FaultResponse;
    QComboBox *comboBox_faultTimer_Reg47hIout_OC_FaultResponse;
    QLabel *label_registerValue47h;
    QLineEdit *lineEdit_registerValue47h;
    // WARN_OL_DATA_CONFIG.
    QGroupBox *groupBox_Warn_OL_Data_Config;
    QGridLayout *gridLayout_71;
    QLabel *label_OP_OL;
    // This box and groupBox_OP_OL below share an ending but are different controls: this one is a
    // comboBoxInstAvg, the other a register limit. The GPIO mask has a third OP_OL widget.
    comboBoxInstAvg *comboBox_OP_OL;
    QLabel *label_OP_WARN;
    comboBoxInstAvg *comboBox_OP_WARN;
    QLabel *label_IOUT_OC_OL;
    comboBoxInstAvg *comboBox_IOUT_OC_OL;
    QLabel *label_IOUT_OC_WARN;
    comboBoxInstAvg *comboBox_IOUT_OC_WARN;
    QLabel *label_registerValueE9h;
    QLineEdit *lineEdit_registerValueE9h;
    // A QSpacerItem is not a QObject: it has no object name, findChild cannot return it, and the
    // layout it is added to owns it.
    QSpacerItem *verticalSpacer_aboveLoadLimits;
    groupBoxRegisterLimit *groupBox_OP_OL;
    groupBoxRegisterLimit *groupBox_OC_OL;
    groupBoxRegisterLimit *groupBox_ISenseHystLow;
    groupBoxRegisterLimit *groupBox_ISenseHystHigh;
    QSpacerItem *verticalSpacer_belowLoadLimits;

    // "Averaging / AUX".
    QWidget *tab_3;
    // SAMPLES_FOR_AVERAGE, in the order of creation (the grid rows differ, see the set-up).
    QGroupBox *groupBox_samplesForAverage;
    QGridLayout *gridLayout_5;
    QLabel *label_numOfSamples_deviceConfig;
    QComboBox *comboBox_numOfSamples_deviceConfig;
    QLabel *label_currentADC_IIR_Filter;
    // The five filter boxes have the same type, so swapping two of them compiles and would show
    // one channel's setting under another's label.
    QComboBox *comboBox_currentADC_IIR_Filter;
    QLabel *label_vauxADC_IIR_Filter;
    QComboBox *comboBox_vauxADC_IIR_Filter;
    QLabel *label_voutADC_IIR_Filter;
    QComboBox *comboBox_voutADC_IIR_Filter;
    QLabel *label_vinADC_IIR_Filter;
    QComboBox *comboBox_vinADC_IIR_Filter;
    QLabel *label_tempADC_IIR_Filter;
    QComboBox *comboBox_tempADC_IIR_Filter;
    QLabel *label_scalingEIN_EOUT;
    QComboBox *comboBox_scalingEIN_EOUT;
    QLabel *label_modeEIN_EOUT;
    comboBoxInstAvg *comboBox_modeEIN_EOUT;
    QLabel *label_powerReadMode;
    comboBoxInstAvg *comboBox_powerReadMode;
    QLabel *label_readEinDiode;
    QComboBox *comboBox_readEinDiode;
    QLabel *label_isenseCalDisable;
    QComboBox *comboBox_isenseCalDisable;
    QLabel *label_highByteValueDBh;
    QLineEdit *lineEdit_highByteValueDBh;
    QLabel *label_lowByteValueDBh;
    QLineEdit *lineEdit_lowByteValueDBh;
    // AUX_SERIAL_ENABLE.
    QGroupBox *groupBox_AUX_SERIAL_ENABLE;
    QGridLayout *gridLayout_65;
    QLabel *label_addressAUXdevice;
    // A new QSpinBox spans 0 to 99, so the range must be set before an address is filled in;
    // otherwise 100 would become 99.
    QSpinBox *spinBox_addressAUXdevice;
    QLabel *label_AUXErrorCheckByte;
    QComboBox *comboBox_AUXErrorCheckByte;
    QLabel *label_AUXAdressByte;
    QComboBox *comboBox_AUXAddressByte;
    QLabel *label_TelemetryTypeOut;
    QComboBox *comboBox_TelemetryTypeOut;
    QLabel *label_highByteValueEEh;
    QLineEdit *lineEdit_highByteValueEEh;
    QLabel *label_lowByteValueEEh;
    QLineEdit *lineEdit_lowByteValueEEh;
    // READ_EIN sampling by the page.
    QGroupBox *groupBox_EIN;
    QGridLayout *gridLayout_einEoutSampRate;
    QLabel *label_einEoutSampleRate;
    // No register value field accompanies this rate, in contrast to the two groups above it in
    // this tab.
    QDoubleSpinBox *doubleSpinBox_einEoutSampleRate;
    QLabel *label_unitsEinEoutSampleRate;
    QSpacerItem *verticalSpacer_EIN;

    // Call it once for each object, before any member is used; another call would overwrite the
    // pointers to the first set of widgets. Fill the widgets before connecting them, or block
    // their signals, because a programmatic change of a spin box value or combo box index also
    // emits the change signal.
    void setupUi(QDockWidget *DockWidgetDeviceConfigGrp2);
    // Needs the widgets that setupUi creates, so it must not run first. Pass the same dock that
    // was given to setupUi.
    void retranslateUi(QDockWidget *DockWidgetDeviceConfigGrp2);
};
