// The form of every first-generation device page: the whole widget tree of the four pages
// of the page's stacked widget (home page with the system block view and the telemetry plot
// area, design tool, register page, pin demo). Written by hand rather than by uic because
// most of the register page is our own widget classes.
//
// The form holds no behaviour and connects nothing: the page template derives from it, and
// the page classes reach every widget through these members (named like the object names,
// which the state files and the page code rely on), connect the signals and fill in values.
#pragma once

// Declares a plain class that holds pointers to the widgets, layouts and spacers of a four-page
// stacked widget, with one public call that builds them and another that sets their texts. Control
// enters through setupUi, and page code then works directly on the public pointers, which are the
// state the private per-page builders share with it. Because no member has an initialiser, the
// build has to come before any other use, retranslateUi included. The types are only forward
// declared, so code that calls a method on a member, or passes it as a QWidget pointer, must
// include that type's own header.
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
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The application's own widget classes. Those with lower-case names look much like the members
// below: groupBoxStatusWord is a type, while groupBox_registerPage_statusWord is a pointer to one.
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

// No destructor is declared and the pointers are raw, so this class frees nothing. Qt's
// parent-child ownership deletes the widgets, after which the pointers dangle. Copying an object
// of this class would copy the addresses only, leaving both copies pointing at the same widgets.
class Ui_DeviceStackedWidgetGrp1
{
public:
    // ---- index 0: home page -------------------------------------------------------------
    QWidget *homePage;
    QVBoxLayout *verticalLayout_9;
    // The home page has two scroll areas, this one and scrollArea_2. The number suffixes do not
    // pair an area with its contents widget: scrollArea_2 is declared with
    // scrollAreaWidgetContents_5, and scrollArea_3 on the register page with
    // scrollAreaWidgetContents_2.
    QScrollArea *scrollArea;
    QWidget *scrollAreaWidgetContents;
    // System block view: read-outs and wires outside the chip box.
    QLabel *label_iin;
    QLabel *label_vin;
    QLabel *label_pin;
    QLabel *label_peakPin;
    QPushButton *pushButton_clearPinPeak;
    QCheckBox *checkBox_ein;
    QCheckBox *checkBox_einLogging;
    QLabel *label_vaux;
    QLabel *label_temperature;
    QLabel *label_vout;
    QFrame *line_in;
    QFrame *line_vaux;
    QFrame *line_out;
    // The chip box with its status lamps.
    QGroupBox *groupBox_qp7140;
    // Each lamp is a tool button followed by its label. Do not derive one name from the other by
    // swapping the prefix: it works for toolButton_uv and label_uv, but toolButton_aux_uv and
    // toolButton_aux_ov go with label_vaux_uv and label_vaux_ov.
    QToolButton *toolButton_uv;
    QLabel *label_uv;
    QToolButton *toolButton_ov;
    QLabel *label_ov;
    QToolButton *toolButton_ff;
    QLabel *label_ff;
    QToolButton *toolButton_op;
    QLabel *label_op;
    QToolButton *toolButton_smba;
    QLabel *label_smba;
    QToolButton *toolButton_aux_uv;
    QLabel *label_vaux_uv;
    QToolButton *toolButton_aux_ov;
    QLabel *label_vaux_ov;
    QToolButton *toolButton_uv_2;
    QLabel *label_uv_2;
    QToolButton *toolButton_pgd;
    QLabel *label_pgd;
    QToolButton *toolButton_oc;
    QLabel *label_oc;
    QToolButton *toolButton_ot;
    QLabel *label_ot;
    QToolButton *toolButton_lo;
    QLabel *label_lo;
    QLabel *label_model;
    QToolButton *toolButton_deviceOnOff;
    QLabel *label_in;
    QLabel *label_out;
    QLabel *label_deviceOff;
    QLabel *label_aux;
    QFrame *line_SMBA;
    QWidget *layoutWidget_2;
    QHBoxLayout *horizontalLayout_13;
    // Spacers are layout items, not QObjects: they have no object name, findChild cannot find
    // them, and the layout they are added to owns them.
    QSpacerItem *horizontalSpacer;
    QToolButton *toolButton_info;
    QToolButton *toolButton_displayOptions;
    QToolButton *toolButton_deviceConfig;
    QToolButton *toolButton_deviceTool;
    QToolButton *toolButton_telemetry;
    QSpacerItem *horizontalSpacer_2;
    // Telemetry plot area.
    QScrollArea *scrollArea_2;
    QWidget *scrollAreaWidgetContents_5;
    QVBoxLayout *verticalLayout_13;
    QGroupBox *groupBox_telemetryLogging;
    QGridLayout *gridLayout_10;
    QFrame *frame_2;
    QGridLayout *gridLayout_19;
    // Five quantities have both a plain box and an "ave" box; checkBox_plt_temp has no averaged
    // partner. This is also the one box in the group with a capital letter in its quantity, which
    // matters wherever the object name is matched as text.
    QCheckBox *checkBox_plt_Vout;
    QCheckBox *checkBox_plt_vin;
    QCheckBox *checkBox_plt_iin;
    QCheckBox *checkBox_plt_pin;
    QCheckBox *checkBox_plt_vaux;
    QCheckBox *checkBox_plt_avevout;
    QCheckBox *checkBox_plt_avevin;
    QCheckBox *checkBox_plt_aveiin;
    QCheckBox *checkBox_plt_avepin;
    QCheckBox *checkBox_plt_avevaux;
    QCheckBox *checkBox_plt_temp;
    // A bare frame. The form declares no plot widget, so whatever draws the curves has to be
    // supplied from outside it.
    QFrame *telemetryPlottingFrame;

    // ---- index 1: design tool -----------------------------------------------------------
    QWidget *designPage;
    QGridLayout *gridLayout_25;
    QScrollArea *scrollArea_4;
    QWidget *scrollAreaWidgetContents_4;
    QGridLayout *gridLayout_17;
    QVBoxLayout *verticalLayout_24;
    QVBoxLayout *verticalLayout_25;
    QVBoxLayout *verticalLayout_32;
    // A graphics view shows nothing until a scene is set on it, and the form has no scene member.
    QGraphicsView *graphicsView;
    QGridLayout *gridLayout_39;
    QHBoxLayout *horizontalLayout_6;
    // Step 1: general requirements.
    QGroupBox *groupBox_step1;
    QGridLayout *gridLayout_43;
    QVBoxLayout *verticalLayout_27;
    QVBoxLayout *verticalLayout_28;
    QVBoxLayout *verticalLayout_26;
    QLabel *label_inputVoltage;
    // The value rows of the steps and result groups come as a caption, an editor and a unit label,
    // so a new row needs three members. Filling a spin box from code emits valueChanged just as
    // typing does whenever the value changes; block signals during bulk fills if handlers must not
    // run for each field.
    QDoubleSpinBox *doubleSpinBox_inputVoltage;
    QLabel *label_inputVoltageUnit;
    QLabel *label_pgdPullupVoltage;
    QDoubleSpinBox *doubleSpinBox_pgdPullupVoltage;
    QLabel *label_pgdPullupVoltageUnit;
    QLabel *label_maxAuxVoltage;
    QDoubleSpinBox *doubleSpinBox_maxAuxVoltage;
    QLabel *label_maxAuxVoltageUnit;
    QLabel *label_maxLoadCurrent;
    QDoubleSpinBox *doubleSpinBox_maxLoadCurrent;
    QLabel *label_maxLoadCurrentUnit;
    QLabel *label_outputLoadCap;
    QDoubleSpinBox *doubleSpinBox_outputLoadCap;
    QLabel *label_outputLoadCapUnit;
    // Step 2: switch protection.
    QGroupBox *groupBox_step2;
    QGridLayout *gridLayout_44;
    QVBoxLayout *verticalLayout_29;
    QVBoxLayout *verticalLayout_30;
    QVBoxLayout *verticalLayout_31;
    QLabel *label_currentLimitThreshold;
    // One of four combo boxes on the design page, with circuitBreakerThreshold, faultBehavior and
    // pmbusAddress. All of them lose their selection when the texts are set again, see
    // retranslateUi.
    QComboBox *comboBox_currentLimitThreshold;
    QLabel *label_currentLimitThresholdUnit;
    QLabel *label_circuitBreakerThreshold;
    QComboBox *comboBox_circuitBreakerThreshold;
    QLabel *label_circuitBreakerThresholdUnit;
    QLabel *label_actualRs;
    QDoubleSpinBox *doubleSpinBox_actualRs;
    QLabel *label_actualRsUnit;
    QLabel *label_fetRdson;
    QDoubleSpinBox *doubleSpinBox_fetRdson;
    QLabel *label_fetRdsonUnit;
    QLabel *label_maxFetPowerLimit;
    QDoubleSpinBox *doubleSpinBox_maxFetPowerLimit;
    QLabel *label_maxFetPowerLimitUnit;
    QToolButton *toolButtonSOA;
    // Step 3: start-up characteristics.
    QGroupBox *groupBox_startupChar;
    QHBoxLayout *horizontalLayout_7;
    QVBoxLayout *verticalLayout_33;
    QVBoxLayout *verticalLayout_34;
    QVBoxLayout *verticalLayout_35;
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
    QLabel *label_pgdThreshold;
    QDoubleSpinBox *doubleSpinBox_pgdThreshold;
    QLabel *label_pgdThresholdUnit;
    QLabel *label_pgdHysteresis;
    QDoubleSpinBox *doubleSpinBox_pgdHysteresis;
    QLabel *label_pgdHysteresisUnit;
    // Step 4: default power-up fault behaviour.
    QGroupBox *groupBox_defPwrUpFlt;
    QHBoxLayout *horizontalLayout_9;
    QVBoxLayout *verticalLayout_36;
    QVBoxLayout *verticalLayout_37;
    QVBoxLayout *verticalLayout_38;
    QLabel *label_faultTimeoutPeriod;
    QDoubleSpinBox *doubleSpinBox_faultTimeoutPeriod;
    QLabel *label_faultTimeoutPeriodUnit;
    QLabel *label_faultBehavior_3;
    QComboBox *comboBox_faultBehavior;
    // Belongs to the fault behaviour row, where it takes the place of the unit label, despite the
    // hysteresis in its name.
    QLabel *label_pgdHysteresisUnit_2;
    // Step 5: communications.
    QGroupBox *groupBox_step6;
    QGridLayout *gridLayout_45;
    QLabel *label_pmbusAddress_3;
    QComboBox *comboBox_pmbusAddress;
    QToolButton *toolButton_addressInfo;
    // Component results.
    QGroupBox *groupBox_compRes_3;
    QGridLayout *gridLayout_41;
    QCheckBox *checkBoxStandard1PercentResistors;
    QLabel *label_r1;
    // QDoubleSpinBox rounds to its number of decimals and clamps to its range. With Qt's defaults
    // of two decimals and 0 to 99.99, setValue(150) stores 99.99 and setValue(0.001) stores 0. A
    // result box therefore needs a range and precision that fit its unit, or value() returns
    // something other than what was calculated.
    QDoubleSpinBox *doubleSpinBox_r1;
    QLabel *label_r1Unit;
    QLabel *label_r2;
    QDoubleSpinBox *doubleSpinBox_r2;
    QLabel *label_r2Unit;
    QLabel *label_r3;
    QDoubleSpinBox *doubleSpinBox_r3;
    QLabel *label_r3Unit;
    QLabel *label_r4;
    QDoubleSpinBox *doubleSpinBox_r4;
    QLabel *label_r4Unit;
    QLabel *label_r5;
    QDoubleSpinBox *doubleSpinBox_r5;
    QLabel *label_r5Unit;
    QLabel *label_r6;
    QDoubleSpinBox *doubleSpinBox_r6;
    QLabel *label_r6Unit;
    QLabel *label_rfb1;
    QDoubleSpinBox *doubleSpinBox_rfb1;
    QLabel *label_rfb1Unit;
    QLabel *label_rfb2;
    QDoubleSpinBox *doubleSpinBox_rfb2;
    QLabel *label_rfb2Unit;
    QLabel *label_rpg;
    QDoubleSpinBox *doubleSpinBox_rpg;
    QLabel *label_rpgUnit;
    QLabel *label_rpwr;
    QDoubleSpinBox *doubleSpinBox_rpwr;
    QLabel *label_rpwrUnit;
    QLabel *label_ct;
    QDoubleSpinBox *doubleSpinBox_ct;
    QLabel *label_ctUnit;
    QLabel *label_rs;
    // Separate from doubleSpinBox_actualRs in step 2: that box sits among the inputs, this one
    // among the component results.
    QDoubleSpinBox *doubleSpinBox_rs;
    QLabel *label_rsUnit;
    // Parametric results.
    QGroupBox *groupBox_1ParamRes;
    QGridLayout *gridLayout_42;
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
    QLabel *label_noLoadTurnOnTime;
    QDoubleSpinBox *doubleSpinBox_noLoadTurnOnTime;
    QLabel *label_noLoadTurnOnTimeUnit;
    QLabel *label_restartTime;
    QDoubleSpinBox *doubleSpinBox_restartTime;
    QLabel *label_restartTimeUnit;
    QLabel *label_insertionDelay;
    QDoubleSpinBox *doubleSpinBox_insertionDelay;
    QLabel *label_insertionDelayUnit;
    // A plain QWidget with no drawing of its own; its content has to come from code outside the
    // form.
    QWidget *widget_soa;
    QPushButton *pushButton_updateDeviceConfig;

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
    groupBoxTelemetry *groupBox_registerPage_immediateTelemetry;
    // Despite the _2 suffix this is not a second groupBoxTelemetry but a groupBoxVauxPeakPin, so
    // the two members are not interchangeable.
    groupBoxVauxPeakPin *groupBox_registerPage_immediateTelemetry_2;
    QPushButton *pushButton_registerPage_updateTelemetry;
    QPushButton *pushButton_registerPage_CLEAR_PIN_PEAK;
    QPushButton *pushButton_registerPage_viewEIN;
    groupBoxOutputControl *groupBox_registerPage_outputControl;
    groupBoxIdInfo *groupBox_registerPage_identificationInformation;
    QGroupBox *groupBox_4;
    QGridLayout *gridLayout_21;
    groupBoxBBTelemetry *groupBox_registerPage_immediateBlackBox;
    groupBoxSmbaPGoodInterrupts *groupBox_interrupts;
    // Easily confused with groupBox_registerPage_statusSecondTier below. They are two different
    // group boxes.
    QGroupBox *groupBox_registerPage_secondTierStatus;
    QGridLayout *gridLayout_24;
    QPushButton *pushButton_registerPage_updateStatusRegisters;
    QPushButton *pushButton_CLEAR_FAULTS;
    groupBoxStatusWord *groupBox_registerPage_statusWord;
    QGroupBox *groupBox_registerPage_statusSecondTier;
    QGridLayout *gridLayout_107;
    groupBoxStatusInput *groupBox_registerPage_statusInput;
    groupBoxStatusCML *groupBox_registerPage_statusCML;
    // The same class is used twice, here and for the _BBread member, so a change to
    // groupBoxDiagnosticWord affects both boxes.
    groupBoxDiagnosticWord *groupBox_registerPage_diagnosticWord;
    groupBoxDiagnosticWord *groupBox_registerPage_diagnosticWord_BBread;

    // ---- index 3: pin demo --------------------------------------------------------------
    QWidget *pinDemoPage;
    QGridLayout *gridLayout_46;
    QScrollArea *scrollArea_6;
    QWidget *scrollAreaWidgetContents_6;
    QGridLayout *gridLayout_47;
    WidgetPinDemoPage *widgetPinDemoPage;

    // Builds the whole tree into the page, shows the home page. The page classes call it
    // on the page itself before they touch any widget.
    void setupUi(QStackedWidget *DeviceStackedWidgetGrp1);
    // Every caption, title, tip, combo-box item list (which selects the first item again)
    // and the analyse button's style sheet, in the translation context of this form.
    void retranslateUi(QStackedWidget *DeviceStackedWidgetGrp1);

private:
    // Private, so neither the derived page template nor the page classes can build a single page
    // on their own. The four builders take no arguments and return nothing, which leaves the
    // members above as the way to hand over what they create.
    void setupHomePage();
    void setupDesignPage();
    void setupRegisterPage();
    void setupPinDemoPage();
};
