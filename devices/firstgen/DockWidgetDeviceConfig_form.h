// Form of the "Device Configuration" dock of the first-generation pages: limit registers,
// fault configuration and masking, averaging and input-energy settings in three tabs.
// The form only builds and names the widgets; the page sets their ranges, fills them from
// the device and connects them, so the object names below are what the page code and the
// state files of the page rely on.
#pragma once

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include "comboBoxAlertGateMask.h"
#include "comboBoxAlertMask.h"
#include "groupBoxRegisterLimit.h"
#include "groupBoxSignedRegisterLimit.h"

// Plain holder of widget pointers, with public members so that the dock class can inherit them and
// the page can reach them. The pointers have no value before setupUi runs. The class deletes
// nothing: Qt's parent and layout ownership does that, so the pointers must not be used after the
// dock is gone.
class Ui_DockWidgetDeviceConfig
{
public:
    // Dock contents.
    QWidget *dockWidgetContents_3;
    QGridLayout *gridLayout_38;
    QScrollArea *scrollArea_deviceConfig;
    // Its pages get wrapped for scrolling after they are added, so look a tab up with tabIndexOf
    // and the page pointer.
    QTabWidget *tabWidget_deviceConfig;

    // "Warning and Fault Thresholds".
    QWidget *tab;
    QGridLayout *gridLayout_16;
    groupBoxRegisterLimit *groupBox_inputUnderVoltageWarning;
    groupBoxRegisterLimit *groupBox_inputOverVoltageWarning;
    groupBoxRegisterLimit *groupBox_outputUnderVoltageWarning;
    groupBoxRegisterLimit *groupBox_inputOverCurrentWarning;
    // The fault limit stands above the warning limit on screen, and both are of the signed type.
    groupBoxSignedRegisterLimit *groupBox_overTemperatureFault;
    groupBoxSignedRegisterLimit *groupBox_overTemperatureWarning;
    groupBoxRegisterLimit *groupBox_inputOverPowerWarning;
    groupBoxRegisterLimit *groupBox_auxiliaryUnderVoltage;
    groupBoxRegisterLimit *groupBox_auxiliaryOverVoltage;

    // "Fault Behavior".
    QWidget *tab_2;
    QVBoxLayout *verticalLayout_8;
    QGroupBox *groupBox_3;
    QGridLayout *gridLayout_13;
    QLabel *label_actualRs_2;
    // Current sense resistor in milliohms, 0.1 to 200 as built.
    QDoubleSpinBox *doubleSpinBox_actualRs_2;
    QLabel *label_actualRsUnit_2;
    QLabel *label_111;
    // Holds a list position, not a count: "0: Latch Off" is index 1.
    QComboBox *comboBox_numRetries;
    QLabel *label_112;
    // In millivolts; index 2 and 3 repeat the values of 0 and 1 as pin-configured.
    QComboBox *comboBox_currentLimitThreshold_deviceConfig;
    QLabel *label_134;
    QLabel *label_113;
    QComboBox *comboBox_circuitBreakerThreshold_deviceConfig;
    QLabel *label_135;
    QGroupBox *groupBox_faultMasking;
    QGridLayout *gridLayout_8;
    // Only created and captioned by the form; resetting the masks is up to whoever connects it.
    QPushButton *pushButton_faultMasking;
    QLabel *label_maskFETfailFault;
    // Two choices, none or alert. The combo box type of each mask field also selects the widget
    // that addMaskRow builds.
    comboBoxAlertMask *comboBox_maskFETfailFault;
    QLabel *label_maskInputUnderVoltageFault;
    // Four choices, with the gate mask added. Changing a field between the two types also means
    // changing its gate flag in retranslateUi.
    comboBoxAlertGateMask *comboBox_maskInputUnderVoltageFault;
    QLabel *label_maskInputOverVoltageFault;
    comboBoxAlertGateMask *comboBox_maskInputOverVoltageFault;
    QLabel *label_maskInputCurrentAndPowerFault;
    // Captioned "FET Power Fault" on screen.
    comboBoxAlertGateMask *comboBox_maskInputPowerFault;
    QLabel *label_maskOverTemperatureFault;
    comboBoxAlertGateMask *comboBox_maskOverTemperatureFault;
    QLabel *label_maskCommunicationFault;
    comboBoxAlertMask *comboBox_maskCommunicationFault;
    QLabel *label_maskCircuitBreakerFault;
    comboBoxAlertGateMask *comboBox_maskCircuitBreakerFault;
    QLabel *label_maskOutputUnderVoltageWarn;
    comboBoxAlertMask *comboBox_maskOutputUnderVoltageWarn;
    QLabel *label_maskInputCurrentLimitWarn;
    comboBoxAlertMask *comboBox_maskInputCurrentLimitWarn;
    QLabel *label_maskInputUnderVoltageWarn;
    comboBoxAlertMask *comboBox_maskInputUnderVoltageWarn;
    // The object name is spelled exactly like this member, so a lookup by name has to use the same
    // spelling.
    QLabel *label_maskInputOverrVoltageWarn;
    comboBoxAlertMask *comboBox_maskInputOverVoltageWarn;
    QLabel *label_maskPowerGoodIndicator;
    comboBoxAlertMask *comboBox_maskPowerGood;
    QLabel *label_maskOverTemperatureWarn;
    comboBoxAlertMask *comboBox_maskOverTemperatureWarn;
    QLabel *label_maskOverPowerLimitWarn;
    comboBoxAlertMask *comboBox_maskOverPowerLimitWarn;
    QLabel *label_maskAuxUnderVoltageWarn;
    comboBoxAlertMask *comboBox_maskAuxUnderVoltageWarn;
    QLabel *label_maskAuxOverVoltageWarn;
    comboBoxAlertMask *comboBox_maskAuxOverVoltageWarn;

    // "Averaging".
    QWidget *tab_3;
    QGridLayout *gridLayout_5;
    QSpacerItem *verticalSpacer_aboveSamples;
    QGroupBox *groupBox_numOfSamples;
    QGridLayout *gridLayout_5b;
    QLabel *label_18;
    // Starts disabled; its index is the exponent, so index 3 stands for 8 samples.
    QComboBox *comboBox_numOfSamples;
    QSpacerItem *horizontalSpacer_numOfSamples;
    QSpacerItem *verticalSpacer_aboveEin;
    // Starts checked but hidden, so its checked state alone does not tell whether the chip offers
    // the setting.
    QGroupBox *groupBox_EIN;
    QGridLayout *gridLayout_einEoutSampleRate;
    QLabel *label_einEoutSampleRate;
    // Interval in seconds, 0.5 to 6.0, hidden separately from its group.
    QDoubleSpinBox *doubleSpinBox_einEoutSampleRate;
    QSpacerItem *verticalSpacer_bottom;

    // The argument becomes the owner of the widgets and must not be null.
    void setupUi(QDockWidget *DockWidgetDeviceConfig);
    // Can be called again after a language change, but it refills the combo boxes too, so do not
    // count on the selections without checking them.
    void retranslateUi(QDockWidget *DockWidgetDeviceConfig);
};
