// The form of the QP7410 and QP7420 device pages: the whole widget tree of the four pages of
// the page's stacked widget (home page with the system block view and the telemetry plot
// area, design tool, register page, pin demo). Written by hand, like the first-generation
// form, because most of the register page is our own widget classes.
//
// The form holds no behaviour and connects nothing: the page template derives from it, and
// the page classes reach every widget through these members (named like the object names,
// which the state files and the page code rely on), connect the signals and fill in values.
// The members own nothing either: every widget hangs in the page's Qt tree and goes with it.
#pragma once

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QGraphicsView;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpacerItem;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class QWidget;

class WidgetPinDemoPage;
class groupBoxAvgTelemetry;
class groupBoxBBTelemetry;
class groupBoxDiagnosticWord;
class groupBoxEinEout;
class groupBoxIdInfo;
class groupBoxOutputControl;
class groupBoxSmbaPGoodInterrupts;
class groupBoxStatusCML;
class groupBoxStatusInput;
class groupBoxStatusWord;
class groupBoxTelemetry;
class groupBoxVauxPeakPin;

class Ui_DeviceStackedWidgetGrp2
{
public:
    // ---- index 0: home page -------------------------------------------------------------
    QWidget *homePage;
    QVBoxLayout *verticalLayout_9;
    QScrollArea *scrollArea;
    QWidget *scrollAreaWidgetContents;
    // System block view: read-outs and wires outside the chip box.
    QLabel *label_vout;
    QLabel *label_voutMax;
    QLabel *label_voutMin;
    QLabel *label_peakPin;
    QLabel *label_temperature;
    QFrame *line_out;
    QLabel *label_iin;
    QLabel *label_pin;
    QCheckBox *checkBox_ein;
    QCheckBox *checkBox_einLogging;
    QFrame *line_in;
    // The chip box with its status lamps.
    QGroupBox *groupBox_qp7410;
    QLabel *label_in;
    QLabel *label_out;
    QToolButton *toolButton_ov;
    QLabel *label_ov;
    QLabel *label_uv_2;
    QToolButton *toolButton_uv_2;
    QToolButton *toolButton_uv;
    QLabel *label_uv;
    QLabel *label_pgd;
    QToolButton *toolButton_pgd;
    QToolButton *toolButton_smba;
    QLabel *label_smba;
    QLabel *label_oc;
    QToolButton *toolButton_oc;
    QLabel *label_ot;
    QToolButton *toolButton_ot;
    QLabel *label_model;
    QWidget *layoutWidget_2;
    QHBoxLayout *horizontalLayout_13;
    QSpacerItem *horizontalSpacer;
    QToolButton *toolButton_info;
    QToolButton *toolButton_displayOptions;
    QToolButton *toolButton_deviceConfig;
    QToolButton *toolButton_deviceTool;
    QToolButton *toolButton_telemetry;
    QSpacerItem *horizontalSpacer_2;
    QFrame *line_SMBA;
    QToolButton *toolButton_deviceOnOff;
    QLabel *label_lo;
    QToolButton *toolButton_lo;
    QLabel *label_deviceOff;
    QToolButton *toolButton_ff;
    QLabel *label_ff;
    QToolButton *toolButton_op;
    QLabel *label_op;
    QLabel *label_aux;
    // Left column below the input line.
    QLabel *label_vin;
    QPushButton *pushButton_clearPinPeak;
    QLabel *label_vshunt;
    QLabel *label_vaux;
    QLabel *label_vaux1;
    QFrame *line_vaux;
    // Telemetry plot area.
    QScrollArea *scrollArea_2;
    QWidget *scrollAreaWidgetContents_5;
    QVBoxLayout *verticalLayout_13;
    QGroupBox *groupBox_telemetryLogging;
    QGridLayout *gridLayout_10;
    QFrame *frame_2;
    QGridLayout *gridLayout_19;
    QCheckBox *checkBox_plt_Vout;
    QCheckBox *checkBox_plt_vin;
    QCheckBox *checkBox_plt_avepin;
    QCheckBox *checkBox_plt_avevin;
    QCheckBox *checkBox_plt_aveiin;
    QCheckBox *checkBox_plt_iin;
    QCheckBox *checkBox_plt_pin;
    QCheckBox *checkBox_plt_avevout;
    QCheckBox *checkBox_plt_temp;
    QCheckBox *checkBox_plt_vaux;
    QCheckBox *checkBox_plt_avevaux;
    QFrame *telemetryPlottingFrame;

    // ---- index 1: design tool -----------------------------------------------------------
    QWidget *designPage;
    QGridLayout *gridLayout_25;
    QScrollArea *scrollArea_4;
    QWidget *scrollAreaWidgetContents_4;
    QGridLayout *gridLayout_45;
    // General requirements.
    QGroupBox *groupBox_step1;
    QGridLayout *gridLayout_17;
    QLabel *label_inputVoltage;
    QDoubleSpinBox *doubleSpinBox_inputVoltage;
    QLabel *label_inputVoltageUnit;
    QLabel *label_maxLoadCurrent;
    QDoubleSpinBox *doubleSpinBox_maxLoadCurrent;
    QLabel *label_maxLoadCurrentUnit;
    QLabel *label_maxVaux1;
    QDoubleSpinBox *doubleSpinBox_maxVaux1;
    QLabel *label_maxVaux1Unit;
    QLabel *label_vauxMultiplier;
    QDoubleSpinBox *doubleSpinBox_vauxMultiplier;
    QLabel *label_vauxMultiplierUnit;
    QGraphicsView *graphicsView;
    // Switch protection.
    QGroupBox *groupBox_step2;
    QGridLayout *gridLayout_44;
    QLabel *label_currentLimitRange;
    QComboBox *comboBox_currentLimitRange;
    QLabel *label_currentLimitThresholdUnit_2;
    QLabel *label_currentLimitThreshold;
    QDoubleSpinBox *doubleSpinBox_currentLimitThreshold;
    QLabel *label_currentLimitThresholdUnit;
    QLabel *label_circuitBreakerThresholdUnit;
    QLabel *label_circuitBreakerCurrentLimitRatio;
    QComboBox *comboBox_circuitBreakerCurrentLimitRatio;
    QLabel *label_circuitBreakerThreshold;
    QDoubleSpinBox *doubleSpinBox_circuitBreakerThreshold;
    QLabel *label_circuitBreakerThresholdUnit_2;
    QLabel *label_actualRs;
    QDoubleSpinBox *doubleSpinBox_actualRs;
    QLabel *label_actualRsUnit;
    QLabel *label_fetRdson;
    QDoubleSpinBox *doubleSpinBox_fetRdson;
    QLabel *label_fetRdsonUnit;
    QLabel *label_maxFetPowerLimit;
    QDoubleSpinBox *doubleSpinBox_maxFetPowerLimit;
    QLabel *label_maxFetPowerLimitUnit;
    QLabel *label_faultTimer;
    QComboBox *comboBox_faultTimer;
    QToolButton *toolButtonSOA;
    // Fault thresholds.
    QGroupBox *groupBox_startupChar;
    QGridLayout *gridLayout_41;
    QVBoxLayout *verticalLayout_33;
    QVBoxLayout *verticalLayout_34;
    QVBoxLayout *verticalLayout_35;
    QLabel *label_VinOnThreshold;
    QDoubleSpinBox *doubleSpinBox_VinOnThreshold;
    QLabel *label_VinOnThresholdUnit;
    QLabel *label_uvloThreshold;
    QDoubleSpinBox *doubleSpinBox_uvloThreshold;
    QLabel *label_uvloThresholdUnit;
    QLabel *label_uvloHysteresis;
    QDoubleSpinBox *doubleSpinBox_uvloHysteresis;
    QLabel *label_uvloHysteresisUnit;
    QLabel *label_ovloThreshold;
    QDoubleSpinBox *doubleSpinBox_ovloThreshold;
    QLabel *label_ovloThresholdUnit;
    QLabel *label_ovloHysteresis;
    QDoubleSpinBox *doubleSpinBox_ovloHysteresis;
    QLabel *label_ovloHysteresisUnit;
    QLabel *label_IinIoutThreshold;
    QDoubleSpinBox *doubleSpinBox_IinIoutThreshold;
    QLabel *label_IinIoutThreshold_2;
    QLabel *label_PoutThreshold;
    QDoubleSpinBox *doubleSpinBox_PoutThreshold;
    QLabel *label_PoutThresholdUnit;
    QLabel *label_OT_Threshold;
    QDoubleSpinBox *doubleSpinBox_OT_Threshold;
    QLabel *label_OT_ThresholdUnit;
    // Results beside the SOA plot.
    QGridLayout *gridLayout_39;
    QHBoxLayout *horizontalLayout_6;
    QVBoxLayout *verticalLayout_Res;
    QGroupBox *groupBox_1CompRes;
    QGridLayout *gridLayout_compRes;
    QCheckBox *checkBoxStandard1PercentResistors;
    QLabel *label_r1;
    QDoubleSpinBox *doubleSpinBox_r1;
    QLabel *label_r1Unit;
    QLabel *label_r2;
    QDoubleSpinBox *doubleSpinBox_r2;
    QLabel *label_r2Unit;
    QGroupBox *groupBox_1ParamRes;
    QGridLayout *gridLayout_parmRes;
    QLabel *label_minCurrentLimit;
    QDoubleSpinBox *doubleSpinBox_minCurrentLimit;
    QLabel *label_minCurrentLimitUnit;
    QLabel *label_typCurrentLimit;
    QDoubleSpinBox *doubleSpinBox_typCurrentLimit;
    QLabel *label_typCurrentLimitUnit;
    QLabel *label_maxCurrentLimit;
    QDoubleSpinBox *doubleSpinBox_maxCurrentLimit;
    QLabel *label_maxCurrentLimitUnit;
    QLabel *label_minPowerLimit;
    QDoubleSpinBox *doubleSpinBox_minPowerLimit;
    QLabel *label_minPowerLimitUnit;
    QLabel *label_typPowerLimit;
    QDoubleSpinBox *doubleSpinBox_typPowerLimit;
    QLabel *label_typPowerLimitUnit;
    QLabel *label_maxPowerLimit;
    QDoubleSpinBox *doubleSpinBox_maxPowerLimit;
    QLabel *label_maxPowerLimitUnit;
    QLabel *label_rsPower;
    QDoubleSpinBox *doubleSpinBox_rsPower;
    QLabel *label_rsPowerUnit;
    QLabel *label_fetPower;
    QDoubleSpinBox *doubleSpinBox_fetPower;
    QLabel *label_fetPowerUnit;
    QLabel *label_faultTimeDelay;
    QDoubleSpinBox *doubleSpinBox_faultTimeDelay;
    QLabel *label_faultTimeDelayUnit;
    QLabel *label_insertionDelay;
    QDoubleSpinBox *doubleSpinBox_insertionDelay;
    QLabel *label_insertionDelayUnit;
    QLabel *label_retryCycleTime;
    QDoubleSpinBox *doubleSpinBox_retryCycleTime;
    QLabel *label_retryCycleTimeUnit;
    QWidget *widget_soa;
    // Communications.
    QGroupBox *groupBox_step6;
    QLabel *label_pmbusAddress_3;
    QComboBox *comboBox_pmbusAddress;
    QToolButton *toolButton_addressInfo;

    // ---- index 2: register page ---------------------------------------------------------
    QWidget *registerPage;
    QGridLayout *gridLayout_40;
    QScrollArea *scrollArea_3;
    QWidget *scrollAreaWidgetContents_2;
    QGridLayout *gridLayout_32;
    QGridLayout *gridLayout_30;
    QGroupBox *groupBox_registerPage_telemetry;
    QGridLayout *gridLayout_29;
    groupBoxAvgTelemetry *groupBox_registerPage_averagedTelemetry;
    groupBoxEinEout *groupBox_registerPage_EIN;
    QPushButton *pushButton_registerPage_updateTelemetry;
    QPushButton *pushButton_registerPage_CLEAR_PIN_PEAK;
    QPushButton *pushButton_registerPage_additionalVoltageTelemetry;
    QPushButton *pushButton_registerPage_viewEIN;
    groupBoxTelemetry *groupBox_registerPage_immediateTelemetry;
    groupBoxVauxPeakPin *groupBox_registerPage_immediateTelemetry_2;
    groupBoxOutputControl *groupBox_registerPage_outputControl;
    groupBoxIdInfo *groupBox_registerPage_identificationInformation;
    QGroupBox *groupBox_4;
    QGridLayout *gridLayout_21;
    groupBoxBBTelemetry *groupBox_registerPage_immediateBlackBox;
    QGroupBox *groupBox_registerPage_GPIO_status;
    QGridLayout *gridLayout_22;
    QLabel *label_GPIO0;
    QSpinBox *spinBox_GPIO0;
    QLabel *label_GPIO1;
    QSpinBox *spinBox_GPIO1;
    groupBoxSmbaPGoodInterrupts *groupBox_interrupts;
    QGroupBox *groupBox_registerPage_secondTierStatus;
    QGridLayout *gridLayout_24;
    QPushButton *pushButton_registerPage_updateStatusRegisters;
    QPushButton *pushButton_registerPage_STORE_USER_ALL;
    QPushButton *pushButton_CLEAR_FAULTS;
    QPushButton *pushButton_registerPage_RESTORE_USER_ALL;
    groupBoxStatusWord *groupBox_registerPage_statusWord;
    QGroupBox *groupBox_registerPage_statusSecondTier;
    QGridLayout *gridLayout_107;
    groupBoxStatusInput *groupBox_registerPage_statusInput;
    groupBoxStatusCML *groupBox_registerPage_statusCML;
    QPushButton *pushButton_gotoAdditionalRegisters;
    groupBoxDiagnosticWord *groupBox_registerPage_diagnosticWord;
    groupBoxDiagnosticWord *groupBox_registerPage_diagnosticWord_BBread;

    // ---- index 3: pin demo --------------------------------------------------------------
    QWidget *pinDemoPage;
    QGridLayout *gridLayout_46;
    QScrollArea *scrollArea_6;
    QWidget *scrollAreaWidgetContents_6;
    QGridLayout *gridLayout_47;
    WidgetPinDemoPage *widgetPinDemoPage;

    // Builds the whole tree into the page and shows the home page. The chip pages call it
    // once, on the page itself, before they touch any widget.
    void setupUi(QStackedWidget *DeviceStackedWidgetGrp2);
    // Every caption, title, tip and combo-box item list, in the translation context of this
    // form. Refilling a combo box selects its first item again.
    void retranslateUi(QStackedWidget *DeviceStackedWidgetGrp2);

private:
    void setupHomePage();
    void setupDesignPage();
    void setupRegisterPage();
    void setupPinDemoPage();
};
