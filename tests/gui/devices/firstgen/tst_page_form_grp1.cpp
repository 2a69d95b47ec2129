// The first-generation device page form: the tree the page classes and the state files find
// by name, the settings and texts of its widgets, and its translation.
#include <QtTest/QtTest>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGraphicsView>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QTranslator>

#include <initializer_list>
#include <memory>
#include <typeinfo>
#include <utility>

#include "DeviceStackedWidgetGrp1_form.h"
#include "FormChecks.h"
#include "WidgetPinDemoPage.h"
#include "groupBoxAvgTelemetry.h"
#include "groupBoxBBTelemetry.h"
#include "groupBoxDiagnosticWord.h"
#include "groupBoxEinEout.h"
#include "groupBoxIdInfo.h"
#include "groupBoxOutputControl.h"
#include "groupBoxSmbaPGoodInterrupts.h"
#include "groupBoxStatusCML.h"
#include "groupBoxStatusInput.h"
#include "groupBoxStatusWord.h"
#include "groupBoxTelemetry.h"
#include "groupBoxVauxPeakPin.h"

namespace {

// The context the form's texts are looked up in. It has to match the context the form itself uses
// when it translates, or the texts added under it in translatesInItsOwnContext would not be found
// and the German captions would not appear.
const char *const formContext = "DeviceStackedWidgetGrp1";

using namespace formcheck;

// A page and its form, the way a chip page holds them.
using Page = FormOn<Ui_DeviceStackedWidgetGrp1>;

} // namespace

// The slots share one page, and the data tables hold plain pointers to its widgets. A slot that
// changes the shared page has to put it back, as spinBoxes does with its last setValue. The two
// translation tests change more than that, so they build a page of their own. Qt Test runs the
// slots in the order they are declared, so stateAfterSetUp sees the shared page after the rows of
// the tests above it.
class TestPageFormGrp1 : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these two by name: initTestCase runs before the first test and cleanupTestCase
    // after the last. A slot ending in _data runs just before the slot of the same name without
    // the suffix and fills its rows, so the two names of a pair have to be changed together.
    void initTestCase();
    void cleanupTestCase();

    void pagesInOrder();
    void namedPageKeepsItsName();
    void membersAreTheNamedWidgets_data();
    void membersAreTheNamedWidgets();
    void everyMemberCarriesItsName_data();
    void everyMemberCarriesItsName();
    void blockViewPositions_data();
    void blockViewPositions();
    void readOutsFitTheirWidestReading_data();
    void readOutsFitTheirWidestReading();
    void fonts_data();
    void fonts();
    void lampTips_data();
    void lampTips();
    void wiresArePainted();
    void styleSheets_data();
    void styleSheets();
    void icons_data();
    void icons();
    void spinBoxes_data();
    void spinBoxes();
    void comboBoxes_data();
    void comboBoxes();
    void gridPlaces_data();
    void gridPlaces();
    void scrollAreas_data();
    void scrollAreas();
    void stateAfterSetUp();
    void translatesInItsOwnContext();
    void retranslationRefillsCombos();

private:
    // Owner of the shared page. The rows of the data slots keep raw pointers into it, so the
    // object must stay the same from a data slot to the last row of its test.
    std::unique_ptr<Page> page;
};

void TestPageFormGrp1::initTestCase()
{
    // The data slots read the widget pointers out of page->ui, so the page has to be complete
    // before the first of them runs. Creating it here and not in a test also keeps the cost of
    // building the form to one time for the shared tests.
    page.reset(new Page);
}

void TestPageFormGrp1::cleanupTestCase()
{
    // The last test is over when this runs, so no row will use its widget pointer again, and the
    // widgets go while the application object still exists.
    page.reset();
}

void TestPageFormGrp1::pagesInOrder()
{
    // The index of a page is its place in the stack, so inserting a page in the middle shifts the
    // ones behind it. Pointers are compared first, which ties each index to a form member, and the
    // names after that, which ties it to what is found by name.
    QStackedWidget &w = page->widget;
    QCOMPARE(w.objectName(), QStringLiteral("deviceStackedWidgetGrp1"));
    QCOMPARE(w.count(), 4);
    QCOMPARE(w.widget(0), page->ui.homePage);
    QCOMPARE(w.widget(1), page->ui.designPage);
    QCOMPARE(w.widget(2), page->ui.registerPage);
    QCOMPARE(w.widget(3), page->ui.pinDemoPage);
    const QStringList names = {"homePage", "designPage", "registerPage", "pinDemoPage"};
    // QCOMPARE returns from the test at the first mismatch, so later pages are not looked at once
    // one name is wrong.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(w.widget(i)->objectName(), names[i]);
    // A stacked widget makes the first page added to it the current one, so index 0 means that the
    // home page is on show at the start. This holds on the shared page as long as no earlier test
    // switches it.
    QCOMPARE(w.currentIndex(), 0);
    // Child widgets inherit the font of their parent unless they set one, so this size is the base
    // for the page's widgets. The fonts test lists widgets that keep the 8 points and others that
    // differ from it.
    QCOMPARE(w.font().pointSize(), 8);
    // The pages do not all have the same policy: the home page is Expanding both ways, the design
    // page is checked vertically, and the register page is Preferred horizontally. Copying one
    // page's settings to another breaks one of these lines.
    QCOMPARE(page->ui.homePage->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(page->ui.homePage->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(page->ui.designPage->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(page->ui.registerPage->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
}

void TestPageFormGrp1::namedPageKeepsItsName()
{
    // A bare stack is used in place of the shared page because the name has to be there before
    // setupUi runs. The order is the point of the test: a name set afterwards would replace the
    // form's in any case and prove nothing.
    QStackedWidget w;
    w.setObjectName(QStringLiteral("QP7140StackedWidget"));
    Ui_DeviceStackedWidgetGrp1 ui;
    ui.setupUi(&w);
    // setupUi must leave a name alone that the caller has already given. The count after it shows
    // that the form was still built in full on the named stack.
    QCOMPARE(w.objectName(), QStringLiteral("QP7140StackedWidget"));
    QCOMPARE(w.count(), 4);
}

// Every member is the one widget of its name on the page, of the class the page code casts it
// to, with the caption and tool tip the user sees. Captions of null are not checked.
void TestPageFormGrp1::membersAreTheNamedWidgets_data()
{
    // The order of the columns is the order in which each row streams its values. Qt Test checks
    // the type of every value against its column, so a new column needs a matching change in the
    // row lambda below.
    QTest::addColumn<QObject *>("member");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");

    const Ui_DeviceStackedWidgetGrp1 &ui = page->ui;
    const QString none;
    // The name serves twice, as the tag of the row and as the object name to look for. Taking the
    // member as QObject * matters as well: streaming a QLabel * straight into a QObject * column
    // would be a type mismatch. A type_info cannot be copied into a table, so the row stores the
    // text of its name() for the class.
    auto row = [](QObject *member, const char *name, const std::type_info &type, const QString &text,
                  const QString &toolTip) {
        QTest::newRow(name) << member << QString::fromUtf8(name) << QByteArray(type.name()) << text
                            << toolTip;
    };
    // Captions such as "µF" and "mΩ" hold characters beyond ASCII, so the literals are decoded
    // explicitly as UTF-8.
    auto t = [](const char *s) { return QString::fromUtf8(s); };

    // Home page: the block view.
    row(ui.label_iin, "label_iin", typeid(QLabel), t("IIN: "), none);
    row(ui.label_vin, "label_vin", typeid(QLabel), t("VIN: "), none);
    row(ui.label_pin, "label_pin", typeid(QLabel), t("PIN: "), none);
    row(ui.label_peakPin, "label_peakPin", typeid(QLabel), t("PEAK PIN: "), none);
    row(ui.pushButton_clearPinPeak, "pushButton_clearPinPeak", typeid(QPushButton), t("Clear PEAK PIN"), none);
    row(ui.checkBox_ein, "checkBox_ein", typeid(QCheckBox), t("EIN: "), none);
    row(ui.checkBox_einLogging, "checkBox_einLogging", typeid(QCheckBox), t("Enable EIN logging"), none);
    row(ui.label_vaux, "label_vaux", typeid(QLabel), t("VAUX1: "), none);
    row(ui.label_temperature, "label_temperature", typeid(QLabel), t("TEMP: "), none);
    row(ui.label_vout, "label_vout", typeid(QLabel), t("VOUT: "), none);
    row(ui.line_in, "line_in", typeid(QFrame), none, none);
    row(ui.line_vaux, "line_vaux", typeid(QFrame), none, none);
    row(ui.line_out, "line_out", typeid(QFrame), none, none);
    row(ui.groupBox_qp7140, "groupBox_qp7140", typeid(QGroupBox), t(""), none);
    row(ui.label_model, "label_model", typeid(QLabel), t("model (addr: 0x40)"), none);
    row(ui.toolButton_deviceOnOff, "toolButton_deviceOnOff", typeid(QToolButton), t("..."), t("Turn off device"));
    row(ui.label_in, "label_in", typeid(QLabel), t("IN"), none);
    row(ui.label_out, "label_out", typeid(QLabel), t("OUT"), none);
    row(ui.label_deviceOff, "label_deviceOff", typeid(QLabel), t("OFF"), none);
    row(ui.label_aux, "label_aux", typeid(QLabel), t("AUX"), none);
    row(ui.line_SMBA, "line_SMBA", typeid(QFrame), none, none);
    row(ui.layoutWidget_2, "layoutWidget_2", typeid(QWidget), none, none);
    row(ui.toolButton_info, "toolButton_info", typeid(QToolButton), none, t("Manufacturers Information"));
    row(ui.toolButton_displayOptions, "toolButton_displayOptions", typeid(QToolButton), none, t("Change Option Display"));
    row(ui.toolButton_deviceConfig, "toolButton_deviceConfig", typeid(QToolButton), none, t("Device Configuration"));
    row(ui.toolButton_deviceTool, "toolButton_deviceTool", typeid(QToolButton), none, t("Design Tool"));
    row(ui.toolButton_telemetry, "toolButton_telemetry", typeid(QToolButton), none, t("Device Telemetry"));
    // Home page: the plot area.
    row(ui.scrollArea, "scrollArea", typeid(QScrollArea), none, none);
    row(ui.scrollArea_2, "scrollArea_2", typeid(QScrollArea), none, none);
    row(ui.groupBox_telemetryLogging, "groupBox_telemetryLogging", typeid(QGroupBox), t("Telemetry Plots"), none);
    row(ui.frame_2, "frame_2", typeid(QFrame), none, none);
    row(ui.telemetryPlottingFrame, "telemetryPlottingFrame", typeid(QFrame), none, none);
    row(ui.checkBox_plt_Vout, "checkBox_plt_Vout", typeid(QCheckBox), t("VOUT"), none);
    row(ui.checkBox_plt_vin, "checkBox_plt_vin", typeid(QCheckBox), t("VIN"), none);
    row(ui.checkBox_plt_iin, "checkBox_plt_iin", typeid(QCheckBox), t("IIN"), none);
    row(ui.checkBox_plt_pin, "checkBox_plt_pin", typeid(QCheckBox), t("PIN"), none);
    row(ui.checkBox_plt_vaux, "checkBox_plt_vaux", typeid(QCheckBox), t("VAUX"), none);
    row(ui.checkBox_plt_avevout, "checkBox_plt_avevout", typeid(QCheckBox), t("VOUT_avg"), none);
    row(ui.checkBox_plt_avevin, "checkBox_plt_avevin", typeid(QCheckBox), t("VIN_avg"), none);
    row(ui.checkBox_plt_aveiin, "checkBox_plt_aveiin", typeid(QCheckBox), t("IIN_avg"), none);
    row(ui.checkBox_plt_avepin, "checkBox_plt_avepin", typeid(QCheckBox), t("PIN_avg"), none);
    row(ui.checkBox_plt_avevaux, "checkBox_plt_avevaux", typeid(QCheckBox), t("VAUX_avg"), none);
    row(ui.checkBox_plt_temp, "checkBox_plt_temp", typeid(QCheckBox), t("TEMP"), none);
    // Pin demo.
    row(ui.scrollArea_6, "scrollArea_6", typeid(QScrollArea), none, none);
    row(ui.widgetPinDemoPage, "widgetPinDemoPage", typeid(WidgetPinDemoPage), none, none);

    // Design tool: the five steps.
    row(ui.scrollArea_4, "scrollArea_4", typeid(QScrollArea), none, none);
    row(ui.graphicsView, "graphicsView", typeid(QGraphicsView), none, none);
    row(ui.groupBox_step1, "groupBox_step1", typeid(QGroupBox), t("Step 1: General Requirements"), none);
    row(ui.label_inputVoltage, "label_inputVoltage", typeid(QLabel), t("Input Voltage"), none);
    row(ui.label_inputVoltageUnit, "label_inputVoltageUnit", typeid(QLabel), t("V"), none);
    row(ui.label_pgdPullupVoltage, "label_pgdPullupVoltage", typeid(QLabel), t("PGD Pullup Voltage"), none);
    row(ui.label_pgdPullupVoltageUnit, "label_pgdPullupVoltageUnit", typeid(QLabel), t("V"), none);
    row(ui.label_maxAuxVoltage, "label_maxAuxVoltage", typeid(QLabel), t("Maximum VAUX1"), none);
    row(ui.doubleSpinBox_maxAuxVoltage, "doubleSpinBox_maxAuxVoltage", typeid(QDoubleSpinBox), none, t("Min: >= 1.0"));
    row(ui.label_maxAuxVoltageUnit, "label_maxAuxVoltageUnit", typeid(QLabel), t("V"), none);
    row(ui.label_maxLoadCurrent, "label_maxLoadCurrent", typeid(QLabel), t("Maximum Load Current"), none);
    row(ui.doubleSpinBox_maxLoadCurrent, "doubleSpinBox_maxLoadCurrent", typeid(QDoubleSpinBox), none, t("Min: 0.01"));
    row(ui.label_maxLoadCurrentUnit, "label_maxLoadCurrentUnit", typeid(QLabel), t("A"), none);
    row(ui.label_outputLoadCap, "label_outputLoadCap", typeid(QLabel), t("Output Load Capacitance"), none);
    row(ui.doubleSpinBox_outputLoadCap, "doubleSpinBox_outputLoadCap", typeid(QDoubleSpinBox), none, t("Min: 10"));
    row(ui.label_outputLoadCapUnit, "label_outputLoadCapUnit", typeid(QLabel), t("µF"), none);
    row(ui.groupBox_step2, "groupBox_step2", typeid(QGroupBox), t("Step 2: Switch Protection"), none);
    // The two blanks at the end belong to the caption. Trimming them in the form changes the text
    // that is compared here, and also the source text a translation is found by.
    row(ui.label_currentLimitThreshold, "label_currentLimitThreshold", typeid(QLabel), t("Current Limit Threshold (CL)  "), none);
    row(ui.label_currentLimitThresholdUnit, "label_currentLimitThresholdUnit", typeid(QLabel), t("mV"), none);
    row(ui.label_circuitBreakerThreshold, "label_circuitBreakerThreshold", typeid(QLabel), t("Circuit Breaker Threshold (CB)"), none);
    row(ui.label_circuitBreakerThresholdUnit, "label_circuitBreakerThresholdUnit", typeid(QLabel), t("mV"), none);
    row(ui.label_actualRs, "label_actualRs", typeid(QLabel), t("Current Sense Resistor (Rs)"), none);
    row(ui.doubleSpinBox_actualRs, "doubleSpinBox_actualRs", typeid(QDoubleSpinBox), none, t("Min: 0.1, Max: 200"));
    row(ui.label_actualRsUnit, "label_actualRsUnit", typeid(QLabel), t("mΩ"), none);
    row(ui.label_fetRdson, "label_fetRdson", typeid(QLabel), t("Pass MOSFET Rdson @ 25°C"), none);
    row(ui.doubleSpinBox_fetRdson, "doubleSpinBox_fetRdson", typeid(QDoubleSpinBox), none, t("Min: 0, Max: 100"));
    row(ui.label_fetRdsonUnit, "label_fetRdsonUnit", typeid(QLabel), t("mΩ"), none);
    row(ui.label_maxFetPowerLimit, "label_maxFetPowerLimit", typeid(QLabel), t("Maximum MOSFET Power Limit"), none);
    row(ui.label_maxFetPowerLimitUnit, "label_maxFetPowerLimitUnit", typeid(QLabel), t("W"), none);
    row(ui.toolButtonSOA, "toolButtonSOA", typeid(QToolButton), t("MOSFET SOA Profile"), none);
    row(ui.groupBox_startupChar, "groupBox_startupChar", typeid(QGroupBox), t("Step 3: Startup Characteristics"), none);
    row(ui.label_uvloThreshold, "label_uvloThreshold", typeid(QLabel), t("UVLO Threshold"), none);
    row(ui.label_uvloHysteresis, "label_uvloHysteresis", typeid(QLabel), t("UVLO Hysteresis"), none);
    row(ui.label_ovloThreshold, "label_ovloThreshold", typeid(QLabel), t("OVLO Threshold"), none);
    row(ui.label_ovloHysteresis, "label_ovloHysteresis", typeid(QLabel), t("OVLO Hysteresis"), none);
    row(ui.label_pgdThreshold, "label_pgdThreshold", typeid(QLabel), t("PGD Threshold"), none);
    row(ui.label_pgdHysteresis, "label_pgdHysteresis", typeid(QLabel), t("PGD Hysteresis"), none);
    row(ui.label_uvloThresholdUnit, "label_uvloThresholdUnit", typeid(QLabel), t("V"), none);
    row(ui.label_uvloHysteresisUnit, "label_uvloHysteresisUnit", typeid(QLabel), t("V"), none);
    row(ui.label_ovloThresholdUnit, "label_ovloThresholdUnit", typeid(QLabel), t("V"), none);
    row(ui.label_ovloHysteresisUnit, "label_ovloHysteresisUnit", typeid(QLabel), t("V"), none);
    row(ui.label_pgdThresholdUnit, "label_pgdThresholdUnit", typeid(QLabel), t("V"), none);
    row(ui.label_pgdHysteresisUnit, "label_pgdHysteresisUnit", typeid(QLabel), t("V"), none);
    // The label, the spin box and the unit of the timeout carry the same tip, so the user reads
    // the rule wherever the pointer rests in that row. One string for the three rows keeps them
    // equal.
    const QString timeoutTip = t("Fault Timeout Period must be greater than No-load Turn-on Time");
    row(ui.groupBox_defPwrUpFlt, "groupBox_defPwrUpFlt", typeid(QGroupBox), t("Step 4: Default Power Up Fault Behavior"), none);
    // The caption is padded: 20 characters of text and 16 blanks make 36. The blanks are built
    // with QString(16, ' ') so that their number can be read here and is not lost when the line is
    // edited.
    row(ui.label_faultTimeoutPeriod, "label_faultTimeoutPeriod", typeid(QLabel), t("Fault Timeout Period") + QString(16, ' '), timeoutTip);
    row(ui.doubleSpinBox_faultTimeoutPeriod, "doubleSpinBox_faultTimeoutPeriod", typeid(QDoubleSpinBox), none, timeoutTip);
    row(ui.label_faultTimeoutPeriodUnit, "label_faultTimeoutPeriodUnit", typeid(QLabel), t("ms"), timeoutTip);
    row(ui.label_faultBehavior_3, "label_faultBehavior_3", typeid(QLabel), t("Power Up Fault Behavior"), none);
    row(ui.label_pgdHysteresisUnit_2, "label_pgdHysteresisUnit_2", typeid(QLabel), t(""), none);
    // The object name ends in 6 while the title counts this box as step 5. Lookups go by the name
    // and the user sees the title, so the two are pinned separately and neither follows from the
    // other.
    row(ui.groupBox_step6, "groupBox_step6", typeid(QGroupBox), t("Step 5: Communications"), none);
    row(ui.label_pmbusAddress_3, "label_pmbusAddress_3", typeid(QLabel), t("PMBus Slave Address"), none);
    row(ui.toolButton_addressInfo, "toolButton_addressInfo", typeid(QToolButton), t("?"), t("PMBus Slave Address Table"));
    // Design tool: results and the rest.
    row(ui.groupBox_compRes_3, "groupBox_compRes_3", typeid(QGroupBox), t("Component Results"), none);
    row(ui.checkBoxStandard1PercentResistors, "checkBoxStandard1PercentResistors", typeid(QCheckBox), t("Std. 1% Resistors"), none);
    // The expected text is what the user reads, not the raw text of the label: stateAfterSetUp
    // requires the text of label_r1 to look like rich text, yet the caption here is plain "R1".
    // The labels of R2 to R5 have no row in this table and are covered by name in
    // everyMemberCarriesItsName.
    row(ui.label_r1, "label_r1", typeid(QLabel), t("R1"), none);
    row(ui.label_r6, "label_r6", typeid(QLabel), t("R6"), none);
    row(ui.label_rfb1, "label_rfb1", typeid(QLabel), t("RFB1"), none);
    row(ui.label_rfb2, "label_rfb2", typeid(QLabel), t("RFB2"), none);
    row(ui.label_rpg, "label_rpg", typeid(QLabel), t("RPG"), none);
    row(ui.label_rpwr, "label_rpwr", typeid(QLabel), t("RPWR"), none);
    row(ui.label_ct, "label_ct", typeid(QLabel), t("CT"), none);
    row(ui.label_rs, "label_rs", typeid(QLabel), t("RS"), none);
    row(ui.label_r1Unit, "label_r1Unit", typeid(QLabel), t("kΩ"), none);
    row(ui.label_rpwrUnit, "label_rpwrUnit", typeid(QLabel), t("kΩ"), none);
    row(ui.label_ctUnit, "label_ctUnit", typeid(QLabel), t("nF"), none);
    row(ui.label_rsUnit, "label_rsUnit", typeid(QLabel), t("mΩ"), none);
    row(ui.groupBox_1ParamRes, "groupBox_1ParamRes", typeid(QGroupBox), t("Parametric Results"), none);
    row(ui.label_minCurrentLimit, "label_minCurrentLimit", typeid(QLabel), t("Minimum Current Limit"), none);
    row(ui.label_typCurrentLimit, "label_typCurrentLimit", typeid(QLabel), t("Typical Current Limit"), none);
    row(ui.label_maxCurrentLimit, "label_maxCurrentLimit", typeid(QLabel), t("Maximum Current Limit"), none);
    row(ui.label_minPowerLimit, "label_minPowerLimit", typeid(QLabel), t("Minimum Power Limit"), none);
    row(ui.label_typPowerLimit, "label_typPowerLimit", typeid(QLabel), t("Typical Power Limit"), none);
    row(ui.label_maxPowerLimit, "label_maxPowerLimit", typeid(QLabel), t("Maximum Power Limit"), none);
    row(ui.label_rsPower, "label_rsPower", typeid(QLabel), t("Rs Power Dissipation"), none);
    row(ui.label_fetPower, "label_fetPower", typeid(QLabel), t("FET Power Dissipation"), none);
    row(ui.label_noLoadTurnOnTime, "label_noLoadTurnOnTime", typeid(QLabel), t("No-load Turn-on Time"), none);
    row(ui.label_restartTime, "label_restartTime", typeid(QLabel), t("Restart Time"), none);
    row(ui.label_insertionDelay, "label_insertionDelay", typeid(QLabel), t("Insertion Delay"), none);
    row(ui.label_minCurrentLimitUnit, "label_minCurrentLimitUnit", typeid(QLabel), t("A"), none);
    row(ui.label_maxPowerLimitUnit, "label_maxPowerLimitUnit", typeid(QLabel), t("W"), none);
    row(ui.label_fetPowerUnit, "label_fetPowerUnit", typeid(QLabel), t("W"), none);
    row(ui.label_noLoadTurnOnTimeUnit, "label_noLoadTurnOnTimeUnit", typeid(QLabel), t("ms"), none);
    row(ui.label_restartTimeUnit, "label_restartTimeUnit", typeid(QLabel), t("s"), none);
    row(ui.label_insertionDelayUnit, "label_insertionDelayUnit", typeid(QLabel), t("ms"), none);
    row(ui.widget_soa, "widget_soa", typeid(QWidget), none, none);
    row(ui.pushButton_updateDeviceConfig, "pushButton_updateDeviceConfig", typeid(QPushButton), t("Analyze Design Inputs"), none);

    // Register page.
    row(ui.scrollArea_3, "scrollArea_3", typeid(QScrollArea), none, none);
    row(ui.groupBox_registerPage_telemetry, "groupBox_registerPage_telemetry", typeid(QGroupBox), t("Telemetry"), none);
    // Boxes with a class of their own are listed with that class, and the ones that merely group
    // others with QGroupBox. If the form created a plain QGroupBox here, a cast to the special
    // class in page code would yield no usable object.
    row(ui.groupBox_registerPage_outputControl, "groupBox_registerPage_outputControl", typeid(groupBoxOutputControl), t("Output Control"), none);
    row(ui.groupBox_registerPage_identificationInformation, "groupBox_registerPage_identificationInformation", typeid(groupBoxIdInfo), t("Identification Information"), none);
    row(ui.groupBox_4, "groupBox_4", typeid(QGroupBox), t("Status"), none);
    row(ui.groupBox_registerPage_averagedTelemetry, "groupBox_registerPage_averagedTelemetry", typeid(groupBoxAvgTelemetry), t("Averaged"), none);
    row(ui.groupBox_registerPage_EIN, "groupBox_registerPage_EIN", typeid(groupBoxEinEout), t("EIN"), none);
    row(ui.groupBox_registerPage_immediateTelemetry, "groupBox_registerPage_immediateTelemetry", typeid(groupBoxTelemetry), t("Immediate"), none);
    row(ui.groupBox_registerPage_immediateTelemetry_2, "groupBox_registerPage_immediateTelemetry_2", typeid(groupBoxVauxPeakPin), t("Immediate (discrete)"), none);
    row(ui.pushButton_registerPage_updateTelemetry, "pushButton_registerPage_updateTelemetry", typeid(QPushButton), t("Update Telemetry"), none);
    row(ui.pushButton_registerPage_CLEAR_PIN_PEAK, "pushButton_registerPage_CLEAR_PIN_PEAK", typeid(QPushButton), t("CLEAR_PIN_PEAK"), none);
    row(ui.pushButton_registerPage_viewEIN, "pushButton_registerPage_viewEIN", typeid(QPushButton), t("View EIN Raw Data"), none);
    row(ui.groupBox_registerPage_immediateBlackBox, "groupBox_registerPage_immediateBlackBox", typeid(groupBoxBBTelemetry), t("Immediate (IO Mode: BLACK_BOX_READ -- time aligned)"), none);
    row(ui.groupBox_interrupts, "groupBox_interrupts", typeid(groupBoxSmbaPGoodInterrupts), t("Interrupts (IO Mode: real-time)"), none);
    row(ui.groupBox_registerPage_secondTierStatus, "groupBox_registerPage_secondTierStatus", typeid(QGroupBox), t("Register Operation Control"), none);
    row(ui.pushButton_registerPage_updateStatusRegisters, "pushButton_registerPage_updateStatusRegisters", typeid(QPushButton), t("Update Status"), none);
    row(ui.pushButton_CLEAR_FAULTS, "pushButton_CLEAR_FAULTS", typeid(QPushButton), t("CLEAR_FAULTS"), none);
    row(ui.groupBox_registerPage_statusWord, "groupBox_registerPage_statusWord", typeid(groupBoxStatusWord), t("STATUS_WORD (IO Mode: discrete)"), none);
    row(ui.groupBox_registerPage_statusSecondTier, "groupBox_registerPage_statusSecondTier", typeid(QGroupBox), t("Second Tier (IO Mode: discrete)"), none);
    row(ui.groupBox_registerPage_statusInput, "groupBox_registerPage_statusInput", typeid(groupBoxStatusInput), t("STATUS_INPUT (msb - lsb)"), none);
    row(ui.groupBox_registerPage_statusCML, "groupBox_registerPage_statusCML", typeid(groupBoxStatusCML), t("STATUS_CML (msb - lsb)"), none);
    row(ui.groupBox_registerPage_diagnosticWord, "groupBox_registerPage_diagnosticWord", typeid(groupBoxDiagnosticWord), t("DIAGNOSTIC_WORD (IO Mode: discrete)"), none);
    // The same class as the row above, used a second time for the value read in the other IO mode.
    // Only this one of the pair has a tool tip; stateAfterSetUp checks that the other has none.
    // The two literals of the tip are joined by the compiler, so the blank after "register" has to
    // stay.
    row(ui.groupBox_registerPage_diagnosticWord_BBread, "groupBox_registerPage_diagnosticWord_BBread", typeid(groupBoxDiagnosticWord),
        t("DIAGNOSTIC_WORD (IO Mode: BLACK_BOX_READ -- time aligned)"),
        t("This register is armed after POR or by issuing the CLEAR_FAULTS command.  Bits in the register "
          "are latched by the device at the onset of the SMBus alert signal."));
}

void TestPageFormGrp1::membersAreTheNamedWidgets()
{
    QFETCH(QObject *, member);
    QFETCH(QString, name);

    // This comes first so that a member the form never set fails the row cleanly, before the
    // helper below uses the pointer.
    QVERIFY(member);
    // The search goes through the whole tree below the stack, including the insides of the
    // register boxes. A name that occurs there too would give two hits, which is why label_smba
    // has no row in this table; everyMemberCarriesItsName handles that name.
    const QList<QObject *> found = page->widget.findChildren<QObject *>(name);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first(), member);
    // The helper gets just the member and fetches the class, caption and tip of the current row
    // itself. Its checks return from the helper alone, which does no harm here because nothing
    // follows the call.
    classCaptionAndTipRow(member);
}

// The page code reaches a widget through its member, the state files and the translations
// through its object name: the two must never part. Every named member of the form, widgets
// and layouts alike, is the one object of its own name among the form's objects. The register
// boxes keep the names their own forms give their insides, and one of those is a block-view
// name too (the interrupts box's "label_smba"), so the inner names are left out here.
void TestPageFormGrp1::everyMemberCarriesItsName_data()
{
    // One column is enough, since the expected name travels as the tag of the row.
    QTest::addColumn<QObject *>("member");

    const Ui_DeviceStackedWidgetGrp1 &ui = page->ui;
// Tag and pointer come from the same token, so a row cannot pair one member with the name of
// another, and a renamed member stops the build until its entry is changed. The cast brings
// widgets and layouts to QObject, the base they share, so that they fit into one array.
#define M(name) std::make_pair(#name, static_cast<QObject *>(ui.name))
    const std::pair<const char *, QObject *> members[] = {
    // Home page
    M(homePage), M(verticalLayout_9), M(scrollArea), M(scrollAreaWidgetContents), M(label_iin),
    M(label_vin), M(label_pin), M(label_peakPin), M(pushButton_clearPinPeak), M(checkBox_ein),
    M(checkBox_einLogging), M(label_vaux), M(label_temperature), M(label_vout), M(line_in),
    M(line_vaux), M(line_out), M(groupBox_qp7140), M(toolButton_uv), M(label_uv), M(toolButton_ov),
    M(label_ov), M(toolButton_ff), M(label_ff), M(toolButton_op), M(label_op), M(toolButton_smba),
    M(label_smba), M(toolButton_aux_uv), M(label_vaux_uv), M(toolButton_aux_ov), M(label_vaux_ov),
    M(toolButton_uv_2), M(label_uv_2), M(toolButton_pgd), M(label_pgd), M(toolButton_oc),
    M(label_oc), M(toolButton_ot), M(label_ot), M(toolButton_lo), M(label_lo), M(label_model),
    M(toolButton_deviceOnOff), M(label_in), M(label_out), M(label_deviceOff), M(label_aux),
    M(line_SMBA), M(layoutWidget_2), M(horizontalLayout_13), M(toolButton_info),
    M(toolButton_displayOptions), M(toolButton_deviceConfig), M(toolButton_deviceTool),
    M(toolButton_telemetry), M(scrollArea_2), M(scrollAreaWidgetContents_5), M(verticalLayout_13),
    M(groupBox_telemetryLogging), M(gridLayout_10), M(frame_2), M(gridLayout_19),
    M(checkBox_plt_Vout), M(checkBox_plt_vin), M(checkBox_plt_iin), M(checkBox_plt_pin),
    M(checkBox_plt_vaux), M(checkBox_plt_avevout), M(checkBox_plt_avevin), M(checkBox_plt_aveiin),
    M(checkBox_plt_avepin), M(checkBox_plt_avevaux), M(checkBox_plt_temp),
    M(telemetryPlottingFrame),
    // Design tool
    M(designPage), M(gridLayout_25), M(scrollArea_4), M(scrollAreaWidgetContents_4),
    M(gridLayout_17), M(verticalLayout_24), M(verticalLayout_25), M(verticalLayout_32),
    M(graphicsView), M(gridLayout_39), M(horizontalLayout_6), M(groupBox_step1), M(gridLayout_43),
    M(verticalLayout_27), M(verticalLayout_28), M(verticalLayout_26), M(label_inputVoltage),
    M(doubleSpinBox_inputVoltage), M(label_inputVoltageUnit), M(label_pgdPullupVoltage),
    M(doubleSpinBox_pgdPullupVoltage), M(label_pgdPullupVoltageUnit), M(label_maxAuxVoltage),
    M(doubleSpinBox_maxAuxVoltage), M(label_maxAuxVoltageUnit), M(label_maxLoadCurrent),
    M(doubleSpinBox_maxLoadCurrent), M(label_maxLoadCurrentUnit), M(label_outputLoadCap),
    M(doubleSpinBox_outputLoadCap), M(label_outputLoadCapUnit), M(groupBox_step2), M(gridLayout_44),
    M(verticalLayout_29), M(verticalLayout_30), M(verticalLayout_31),
    M(label_currentLimitThreshold), M(comboBox_currentLimitThreshold),
    M(label_currentLimitThresholdUnit), M(label_circuitBreakerThreshold),
    M(comboBox_circuitBreakerThreshold), M(label_circuitBreakerThresholdUnit), M(label_actualRs),
    M(doubleSpinBox_actualRs), M(label_actualRsUnit), M(label_fetRdson), M(doubleSpinBox_fetRdson),
    M(label_fetRdsonUnit), M(label_maxFetPowerLimit), M(doubleSpinBox_maxFetPowerLimit),
    M(label_maxFetPowerLimitUnit), M(toolButtonSOA), M(groupBox_startupChar), M(horizontalLayout_7),
    M(verticalLayout_33), M(verticalLayout_34), M(verticalLayout_35), M(label_uvloThreshold),
    M(doubleSpinBox_uvloThreshold), M(label_uvloThresholdUnit), M(label_uvloHysteresis),
    M(doubleSpinBox_uvloHysteresis), M(label_uvloHysteresisUnit), M(label_ovloThreshold),
    M(doubleSpinBox_ovloThreshold), M(label_ovloThresholdUnit), M(label_ovloHysteresis),
    M(doubleSpinBox_ovloHysteresis), M(label_ovloHysteresisUnit), M(label_pgdThreshold),
    M(doubleSpinBox_pgdThreshold), M(label_pgdThresholdUnit), M(label_pgdHysteresis),
    M(doubleSpinBox_pgdHysteresis), M(label_pgdHysteresisUnit), M(groupBox_defPwrUpFlt),
    M(horizontalLayout_9), M(verticalLayout_36), M(verticalLayout_37), M(verticalLayout_38),
    M(label_faultTimeoutPeriod), M(doubleSpinBox_faultTimeoutPeriod),
    M(label_faultTimeoutPeriodUnit), M(label_faultBehavior_3), M(comboBox_faultBehavior),
    M(label_pgdHysteresisUnit_2), M(groupBox_step6), M(gridLayout_45), M(label_pmbusAddress_3),
    M(comboBox_pmbusAddress), M(toolButton_addressInfo), M(groupBox_compRes_3), M(gridLayout_41),
    M(checkBoxStandard1PercentResistors), M(label_r1), M(doubleSpinBox_r1), M(label_r1Unit),
    M(label_r2), M(doubleSpinBox_r2), M(label_r2Unit), M(label_r3), M(doubleSpinBox_r3),
    M(label_r3Unit), M(label_r4), M(doubleSpinBox_r4), M(label_r4Unit), M(label_r5),
    M(doubleSpinBox_r5), M(label_r5Unit), M(label_r6), M(doubleSpinBox_r6), M(label_r6Unit),
    M(label_rfb1), M(doubleSpinBox_rfb1), M(label_rfb1Unit), M(label_rfb2), M(doubleSpinBox_rfb2),
    M(label_rfb2Unit), M(label_rpg), M(doubleSpinBox_rpg), M(label_rpgUnit), M(label_rpwr),
    M(doubleSpinBox_rpwr), M(label_rpwrUnit), M(label_ct), M(doubleSpinBox_ct), M(label_ctUnit),
    M(label_rs), M(doubleSpinBox_rs), M(label_rsUnit), M(groupBox_1ParamRes), M(gridLayout_42),
    M(label_minCurrentLimit), M(doubleSpinBox_minCurrentLimit), M(label_minCurrentLimitUnit),
    M(label_typCurrentLimit), M(doubleSpinBox_typCurrentLimit), M(label_typCurrentLimitUnit),
    M(label_maxCurrentLimit), M(doubleSpinBox_maxCurrentLimit), M(label_maxCurrentLimitUnit),
    M(label_minPowerLimit), M(doubleSpinBox_minPowerLimit), M(label_minPowerLimitUnit),
    M(label_typPowerLimit), M(doubleSpinBox_typPowerLimit), M(label_typPowerLimitUnit),
    M(label_maxPowerLimit), M(doubleSpinBox_maxPowerLimit), M(label_maxPowerLimitUnit),
    M(label_rsPower), M(doubleSpinBox_rsPower), M(label_rsPowerUnit), M(label_fetPower),
    M(doubleSpinBox_fetPower), M(label_fetPowerUnit), M(label_noLoadTurnOnTime),
    M(doubleSpinBox_noLoadTurnOnTime), M(label_noLoadTurnOnTimeUnit), M(label_restartTime),
    M(doubleSpinBox_restartTime), M(label_restartTimeUnit), M(label_insertionDelay),
    M(doubleSpinBox_insertionDelay), M(label_insertionDelayUnit), M(widget_soa),
    M(pushButton_updateDeviceConfig),
    // Register page
    M(registerPage), M(gridLayout_40), M(scrollArea_3), M(scrollAreaWidgetContents_2),
    M(gridLayout_32), M(gridLayout_30), M(groupBox_registerPage_telemetry), M(gridLayout_29),
    M(groupBox_registerPage_averagedTelemetry), M(groupBox_registerPage_EIN),
    M(groupBox_registerPage_immediateTelemetry), M(groupBox_registerPage_immediateTelemetry_2),
    M(pushButton_registerPage_updateTelemetry), M(pushButton_registerPage_CLEAR_PIN_PEAK),
    M(pushButton_registerPage_viewEIN), M(groupBox_registerPage_outputControl),
    M(groupBox_registerPage_identificationInformation), M(groupBox_4), M(gridLayout_21),
    M(groupBox_registerPage_immediateBlackBox), M(groupBox_interrupts),
    M(groupBox_registerPage_secondTierStatus), M(gridLayout_24),
    M(pushButton_registerPage_updateStatusRegisters), M(pushButton_CLEAR_FAULTS),
    M(groupBox_registerPage_statusWord), M(groupBox_registerPage_statusSecondTier),
    M(gridLayout_107), M(groupBox_registerPage_statusInput), M(groupBox_registerPage_statusCML),
    M(groupBox_registerPage_diagnosticWord), M(groupBox_registerPage_diagnosticWord_BBread),
    // Pin demo
    M(pinDemoPage), M(gridLayout_46), M(scrollArea_6), M(scrollAreaWidgetContents_6),
    M(gridLayout_47), M(widgetPinDemoPage),
    };
#undef M
    // The count guards the list against an entry that is lost in an edit, which would otherwise
    // just mean one row less. A widget or layout added to the form needs an entry above and a new
    // number here. On a mismatch QCOMPARE returns before the first row is made.
    QCOMPARE(int(sizeof members / sizeof members[0]), 280);
    // The tag is the bare member name without any prefix, because the test reads it back as the
    // expected object name.
    for (const auto &m : members)
        QTest::newRow(m.first) << m.second;
}

void TestPageFormGrp1::everyMemberCarriesItsName()
{
    QFETCH(QObject *, member);
    // There is no name column: the tag made by the macro is the name. Member names are plain ASCII
    // identifiers, so Latin-1 decodes them exactly.
    const QString name = QString::fromLatin1(QTest::currentDataTag());

    QVERIFY(member);
    QCOMPARE(member->objectName(), name);

    // The widgets of the register boxes and of the pin-demo page are built by their own forms.
    const Ui_DeviceStackedWidgetGrp1 &ui = page->ui;
    // The widgets whose insides are named by other forms. A further box of that kind on the page
    // has to be added here, or an inner widget that shares a name with a form member would be
    // counted as a second hit.
    const QSet<QObject *> boxesWithOwnForms = {
        ui.groupBox_registerPage_averagedTelemetry, ui.groupBox_registerPage_EIN,
        ui.groupBox_registerPage_immediateTelemetry, ui.groupBox_registerPage_immediateTelemetry_2,
        ui.groupBox_registerPage_outputControl, ui.groupBox_registerPage_identificationInformation,
        ui.groupBox_registerPage_immediateBlackBox, ui.groupBox_interrupts,
        ui.groupBox_registerPage_statusWord, ui.groupBox_registerPage_statusInput,
        ui.groupBox_registerPage_statusCML, ui.groupBox_registerPage_diagnosticWord,
        ui.groupBox_registerPage_diagnosticWord_BBread, ui.widgetPinDemoPage};
    // Climbs the parents until it meets one of the boxes or runs out of parents. It starts at the
    // parent, not at the object, so a box does not count as inside itself and the row for
    // groupBox_interrupts still finds its member.
    auto insideABox = [&](QObject *object) {
        for (QObject *up = object->parent(); up; up = up->parent())
            if (boxesWithOwnForms.contains(up))
                return true;
        return false;
    };
    // For "label_smba" the search gives two labels. The one in the interrupts box has that box
    // among its parents and is dropped; the one in the block view climbs to the top without
    // meeting a box and is kept. One object is left, and it must be the member.
    QList<QObject *> formObjects;
    for (QObject *object : page->widget.findChildren<QObject *>(name))
        if (!insideABox(object))
            formObjects << object;
    // Zero here means that the member is outside the stack's tree, for example a layout never
    // installed in a widget; two or more means that the form uses a name twice.
    QCOMPARE(formObjects.size(), 1);
    QCOMPARE(formObjects.first(), member);
}

void TestPageFormGrp1::blockViewPositions_data()
{
    // The widget column is QWidget * for labels, buttons and frames alike; the parameter of the
    // row lambda does the conversion that the typed column needs.
    QTest::addColumn<QWidget *>("widget");
    QTest::addColumn<QRect>("geometry");

    const Ui_DeviceStackedWidgetGrp1 &ui = page->ui;
    // The numbers are x, y, width and height relative to the parent widget, as QWidget::geometry()
    // reports them, and not screen or page positions.
    auto row = [](const char *name, QWidget *w, int x, int y, int width, int height) {
        QTest::newRow(name) << w << QRect(x, y, width, height);
    };
    row("label_iin", ui.label_iin, 16, 24, 171, 16);
    row("label_vin", ui.label_vin, 16, 38, 171, 20);
    row("label_pin", ui.label_pin, 16, 64, 171, 20);
    row("label_peakPin", ui.label_peakPin, 16, 84, 171, 20);
    row("pushButton_clearPinPeak", ui.pushButton_clearPinPeak, 20, 110, 89, 23);
    row("checkBox_ein", ui.checkBox_ein, 16, 150, 171, 20);
    row("checkBox_einLogging", ui.checkBox_einLogging, 16, 170, 171, 20);
    row("label_vaux", ui.label_vaux, 16, 190, 141, 20);
    row("label_temperature", ui.label_temperature, 296, 255, 141, 20);
    row("label_vout", ui.label_vout, 530, 43, 161, 16);
    // The wire ends where the chip box begins: 180 + 46 = 226, the x of groupBox_qp7140. The
    // auxiliary wire below has the same x and width for the same reason. Moving the box means
    // moving the wires with it.
    row("line_in", ui.line_in, 180, 43, 46, 16);
    row("line_vaux", ui.line_vaux, 180, 190, 46, 20);
    // On the output side the box covers x 226 to 466, as 226 + 241 - 1 = 466, so this wire starts
    // on the last pixel column of the box and leaves no gap.
    row("line_out", ui.line_out, 466, 43, 46, 16);
    row("groupBox_qp7140", ui.groupBox_qp7140, 226, 4, 241, 251);
    // The small coordinates from here on are places inside the chip box, which is 241 wide and 251
    // high. The right-hand lamps at x = 208 end at 223 and so stay within it.
    row("toolButton_uv", ui.toolButton_uv, 10, 63, 15, 15);
    row("label_uv", ui.label_uv, 30, 60, 21, 20);
    row("toolButton_ov", ui.toolButton_ov, 10, 86, 15, 15);
    row("label_ov", ui.label_ov, 29, 85, 21, 20);
    row("toolButton_ff", ui.toolButton_ff, 10, 111, 15, 15);
    row("label_ff", ui.label_ff, 32, 109, 21, 20);
    row("toolButton_op", ui.toolButton_op, 10, 137, 15, 15);
    row("label_op", ui.label_op, 30, 138, 21, 16);
    row("toolButton_smba", ui.toolButton_smba, 10, 161, 15, 15);
    row("label_smba", ui.label_smba, 31, 160, 41, 20);
    row("toolButton_aux_uv", ui.toolButton_aux_uv, 60, 185, 15, 15);
    row("label_vaux_uv", ui.label_vaux_uv, 80, 185, 21, 20);
    row("toolButton_aux_ov", ui.toolButton_aux_ov, 120, 185, 15, 15);
    row("label_vaux_ov", ui.label_vaux_ov, 140, 185, 21, 20);
    row("toolButton_uv_2", ui.toolButton_uv_2, 208, 62, 15, 15);
    row("label_uv_2", ui.label_uv_2, 178, 61, 21, 20);
    row("toolButton_pgd", ui.toolButton_pgd, 208, 86, 15, 15);
    row("label_pgd", ui.label_pgd, 170, 85, 28, 20);
    row("toolButton_oc", ui.toolButton_oc, 208, 109, 15, 15);
    row("label_oc", ui.label_oc, 177, 107, 21, 20);
    row("toolButton_ot", ui.toolButton_ot, 208, 134, 15, 15);
    row("label_ot", ui.label_ot, 179, 134, 21, 20);
    row("toolButton_lo", ui.toolButton_lo, 208, 159, 15, 15);
    row("label_lo", ui.label_lo, 180, 157, 21, 20);
    row("label_model", ui.label_model, 30, 10, 181, 18);
    row("toolButton_deviceOnOff", ui.toolButton_deviceOnOff, 210, 2, 25, 20);
    row("label_in", ui.label_in, 13, 37, 64, 20);
    row("label_out", ui.label_out, 170, 37, 54, 20);
    row("label_deviceOff", ui.label_deviceOff, 60, 40, 101, 101);
    row("label_aux", ui.label_aux, 10, 185, 41, 20);
    row("line_SMBA", ui.line_SMBA, 34, 161, 35, 1);
    row("layoutWidget_2", ui.layoutWidget_2, 10, 207, 215, 42);
}

// The block view has no layout: wires and lamps only line up with the chip box where they
// are put, so the positions must hold even once the page is shown and resized. A read-out
// keeps its place and may only grow from its size, to fit its readings in the fonts in use.
void TestPageFormGrp1::blockViewPositions()
{
    QFETCH(QWidget *, widget);
    QFETCH(QRect, geometry);

    // A read-out is a label outside the chip box, such as label_iin or label_vout. The captions
    // inside the box are labels too and are ruled out by their parent, and the model label by its
    // name, so those keep a fixed size.
    const bool readOut = qobject_cast<QLabel *>(widget) && widget->objectName() != QLatin1String("label_model")
                         && (widget->parentWidget() != page->ui.groupBox_qp7140);
    // checkBox_ein shows a reading as well but is not a QLabel, so the test above misses it and it
    // is named here. checkBox_einLogging has a constant caption and stays among the fixed widgets.
    const bool grows = readOut || widget == page->ui.checkBox_ein;
    // The same check runs before and after the page is shown. QCOMPARE and QVERIFY return from the
    // lambda alone, so a failure in the first call marks the row as failed but the second call
    // still runs.
    auto check = [&] {
        if (!grows) {
            QCOMPARE(widget->geometry(), geometry);
            return;
        }
        // The top left corner has to match exactly while the size is a lower bound. To the left of
        // the chip box there is an upper bound as well: right() is x + width - 1, so a label at x
        // = 16 can grow from 171 to 210 pixels, where it ends at 225, just before the box at 226.
        QCOMPARE(widget->pos(), geometry.topLeft());
        QVERIFY2(widget->width() >= geometry.width() && widget->height() >= geometry.height(),
                 qPrintable(QString("%1 x %2").arg(widget->width()).arg(widget->height())));
        // Never into the chip box when it stands left of it.
        if (widget->x() < page->ui.groupBox_qp7140->x())
            QVERIFY(widget->geometry().right() < page->ui.groupBox_qp7140->x());
    };
    // This first check covers the geometry as setupUi left it, before a show event has let Qt lay
    // out the page.
    check();
    // The view is made narrower than the block view, whose output voltage label alone reaches to
    // 530 + 161 = 691. If something laid out or squeezed the contents, the widgets would move now
    // and the second check would see it.
    page->widget.resize(500, 300);
    page->widget.show();
    // Layout work that waits for the show has to be done before the positions are read again. The
    // wait has a time limit and gives false when the window does not appear, which fails the row.
    QVERIFY(QTest::qWaitForWindowExposed(&page->widget));
    check();
    // The page is shared, so it is hidden again for the rows that follow. It keeps the size of 500
    // x 300.
    page->widget.hide();
}

void TestPageFormGrp1::readOutsFitTheirWidestReading_data()
{
    // The columns are declared by the helper, since readOutFitsRow, which fetches them, comes from
    // the same place. The rows below have to stream a widget and a text in that order.
    readOutColumns();
    const Ui_DeviceStackedWidgetGrp1 &ui = page->ui;
    auto row = [](const char *name, QWidget *w, const QString &text) { QTest::newRow(name) << w << text; };
    // Readings seen clipped on a running page, then the extremes of the chips' codes at the
    // smallest sense resistor (0.1 mOhm): the QP7140's upper current setting gives 602 A, the
    // QP7320's upper setting 48.6 kW; temperatures reach -250 and 268 degrees.
    row("peak power seen", ui.label_peakPin, "PEAK PIN: 120.380W");
    row("peak power", ui.label_peakPin, "PEAK PIN: 48561.478W");
    // The reading without coefficients puts dashes where the number would be. It is shorter than
    // the extremes, but dashes and digits have different widths in a proportional font, so it gets
    // a row of its own.
    row("peak power, no coefficients", ui.label_peakPin, "PEAK PIN: ----W");
    row("power", ui.label_pin, "PIN: 48561.478W");
    // A minus sign takes room too, so each quantity that can fall below zero has a row with a
    // negative value beside its largest one.
    row("power below 0", ui.label_pin, "PIN: -116.759W");
    row("current", ui.label_iin, "IIN: 602.185A");
    row("current below 0", ui.label_iin, "IIN: -2.850A");
    row("input voltage", ui.label_vin, "VIN: 88.908V");
    row("output voltage", ui.label_vout, "VOUT: 88.846V");
    row("output voltage below 0", ui.label_vout, "VOUT: -0.080V");
    row("auxiliary voltage", ui.label_vaux, "VAUX1: 120.000V");
    row("auxiliary voltage seen", ui.label_vaux, "VAUX1: 12.800V");
    // The degree sign is built from its code point, so the text does not depend on how the source
    // file is encoded.
    row("temperature low", ui.label_temperature, QString("TEMP: -250.1") + QChar(0x00B0) + "C");
    row("temperature high", ui.label_temperature, QString("TEMP: 268.4") + QChar(0x00B0) + "F");
    // This reading sits in a check box, so the indicator and the gap beside it need room in
    // addition to the text.
    row("input energy", ui.checkBox_ein, "EIN: 48561.478W");
}

// Each read-out set offscreen to the widest text it can show: all of it fits, nothing is
// cut at the right edge or at the top and bottom.
void TestPageFormGrp1::readOutsFitTheirWidestReading()
{
    // The helper sets the text and measures it for the current row; it is handed nothing because
    // it fetches both columns itself.
    readOutFitsRow();
}

void TestPageFormGrp1::fonts_data()
{
    fontColumns();

    const Ui_DeviceStackedWidgetGrp1 &ui = page->ui;
    // A short name for the helper, so that the table reads like the others. It is a function
    // pointer, which carries no default arguments, so every row states the size in points and
    // whether the font is bold.
    const auto row = font;
    row("label_iin", ui.label_iin, 11, true);
    row("label_vout", ui.label_vout, 11, true);
    row("label_temperature", ui.label_temperature, 11, true);
    row("checkBox_ein", ui.checkBox_ein, 11, true);
    row("checkBox_einLogging", ui.checkBox_einLogging, 10, true);
    row("pushButton_clearPinPeak", ui.pushButton_clearPinPeak, 8, false);
    row("groupBox_qp7140", ui.groupBox_qp7140, 20, false);
    row("label_uv", ui.label_uv, 10, false);
    row("label_lo", ui.label_lo, 10, false);
    row("label_model", ui.label_model, 12, true);
    row("label_in", ui.label_in, 12, true);
    row("label_aux", ui.label_aux, 12, true);
    // The largest font of the table, for the word laid over the chip box while the device is off;
    // its label is 101 pixels square.
    row("label_deviceOff", ui.label_deviceOff, 42, false);
    row("groupBox_telemetryLogging", ui.groupBox_telemetryLogging, 8, true);
    row("groupBox_step1", ui.groupBox_step1, 8, true);
    // The box around this label has a bold title, and a child inherits the font of its parent. The
    // label is expected not to be bold, so the form has to set its font itself; the same holds for
    // the inputs in the rows that follow.
    row("label_inputVoltage", ui.label_inputVoltage, 8, false);
    row("doubleSpinBox_inputVoltage", ui.doubleSpinBox_inputVoltage, 8, false);
    row("comboBox_pmbusAddress", ui.comboBox_pmbusAddress, 8, false);
    row("groupBox_defPwrUpFlt", ui.groupBox_defPwrUpFlt, 8, true);
    row("comboBox_faultBehavior", ui.comboBox_faultBehavior, 8, false);
    row("groupBox_compRes_3", ui.groupBox_compRes_3, 8, true);
    // The component results are set one point smaller than the parametric results further down,
    // and both are bold, unlike the inputs of the steps.
    row("doubleSpinBox_r1", ui.doubleSpinBox_r1, 7, true);
    row("doubleSpinBox_rs", ui.doubleSpinBox_rs, 7, true);
    row("groupBox_1ParamRes", ui.groupBox_1ParamRes, 8, true);
    row("doubleSpinBox_minCurrentLimit", ui.doubleSpinBox_minCurrentLimit, 8, true);
    row("label_minCurrentLimit", ui.label_minCurrentLimit, 8, false);
}

void TestPageFormGrp1::fonts()
{
    fontRow();
}

void TestPageFormGrp1::lampTips_data()
{
    QTest::addColumn<QToolButton *>("lamp");
    QTest::addColumn<QLabel *>("label");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tip");

    const Ui_DeviceStackedWidgetGrp1 &ui = page->ui;
    // One tip per row is enough because it is expected in four places: tool tip and help text of
    // the lamp, and the same two of its caption. The "LO" lamp has no row, as its tool tip differs
    // from its help text; stateAfterSetUp checks it.
    auto row = [](const char *name, QToolButton *lamp, QLabel *label, const char *text, const char *tip) {
        QTest::newRow(name) << lamp << label << QString::fromUtf8(text) << QString::fromUtf8(tip);
    };
    row("uv", ui.toolButton_uv, ui.label_uv, "UV", "Input Under Voltage");
    row("ov", ui.toolButton_ov, ui.label_ov, "OV", "Input Over Voltage");
    row("ff", ui.toolButton_ff, ui.label_ff, "FF", "FET Fail");
    row("op", ui.toolButton_op, ui.label_op, "OP", "Input Over Power");
    row("smba", ui.toolButton_smba, ui.label_smba, "SMBA", "SMBUS Alert");
    row("aux_uv", ui.toolButton_aux_uv, ui.label_vaux_uv, "UV", "Auxiliary Under Voltage");
    row("aux_ov", ui.toolButton_aux_ov, ui.label_vaux_ov, "OV", "Auxiliary Over Voltage");
    row("uv_2", ui.toolButton_uv_2, ui.label_uv_2, "UV", "Output Under Voltage");
    row("pgd", ui.toolButton_pgd, ui.label_pgd, "PGD", "Power Good");
    row("oc", ui.toolButton_oc, ui.label_oc, "OC", "Over Current");
    row("ot", ui.toolButton_ot, ui.label_ot, "OT", "Over Temperature");
}

// Lamp and caption explain the same condition; every lamp starts grey and 15 pixels square.
void TestPageFormGrp1::lampTips()
{
    QFETCH(QToolButton *, lamp);
    QFETCH(QLabel *, label);
    QFETCH(QString, text);
    QFETCH(QString, tip);

    QCOMPARE(label->text(), text);
    QCOMPARE(lamp->toolTip(), tip);
    QCOMPARE(lamp->whatsThis(), tip);
    QCOMPARE(label->toolTip(), tip);
    QCOMPARE(label->whatsThis(), tip);
    QCOMPARE(lamp->maximumSize(), QSize(15, 15));
    QCOMPARE(lamp->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(lamp->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    // Only the grey value is looked for, because the lamps spell the same colour differently, with
    // and without blanks and a closing semicolon. The exact wording of three of them is pinned in
    // styleSheets.
    QVERIFY(lamp->styleSheet().contains(QStringLiteral("141")));
    // The "OP" caption is the one with another vertical policy. It is also lower than the others
    // in the position table, 16 pixels where they have 20.
    const QSizePolicy::Policy captionVertical =
        label == page->ui.label_op ? QSizePolicy::Preferred : QSizePolicy::Fixed;
    QCOMPARE(label->sizePolicy().verticalPolicy(), captionVertical);
}

void TestPageFormGrp1::wiresArePainted()
{
    const Ui_DeviceStackedWidgetGrp1 &ui = page->ui;
    // The blue is the background colour of the chip box, the same rgb(219, 230, 255) that
    // styleSheets expects of groupBox_qp7140. The three outer wires are black, while the alert
    // line inside the box takes the colour of the box.
    const QColor black(0, 0, 0), chipBlue(219, 230, 255);
    for (QFrame *wire : {ui.line_in, ui.line_vaux, ui.line_out, ui.line_SMBA}) {
        checkWire(wire, wire == ui.line_SMBA ? chipBlue : black,
                  {QPalette::Dark, QPalette::Light, QPalette::ToolTipText},
                  {QPalette::WindowText, QPalette::ButtonText});
        // A failed check inside checkWire returns from the helper and not from this loop. Asking
        // for the failure here ends the test at the first bad wire, so its message is not buried
        // under those of the next ones.
        if (QTest::currentTestFailed())
            return;
    }
    // The minimum equals the 46 pixels of the position table, so the wire cannot become shorter
    // than the distance to the chip box.
    QCOMPARE(ui.line_in->minimumWidth(), 46);
    QCOMPARE(ui.line_in->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(ui.line_out->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
}

void TestPageFormGrp1::styleSheets_data()
{
    styleSheetColumns();

    const Ui_DeviceStackedWidgetGrp1 &ui = page->ui;
    // The strings are compared as written, blanks and semicolons included: the two forms "rgb(85,
    // 85, 0)" and "rgb(85,85,0)" below are the same colour but not the same text. At least one
    // sheet is also looked up for translation, where the exact text is the key.
    const auto row = styleSheet;
    row("label_iin", ui.label_iin, "color: rgb(0, 170, 0);");
    row("label_vin", ui.label_vin, "color: rgb(255, 0, 0);");
    row("label_pin", ui.label_pin, "color: rgb(85, 85, 0);");
    row("label_peakPin", ui.label_peakPin, "color: rgb(85,85,0);");
    row("checkBox_ein", ui.checkBox_ein, "color: rgb(85, 85, 0);");
    row("checkBox_einLogging", ui.checkBox_einLogging, "color: rgb(85, 85, 0);");
    row("label_vaux", ui.label_vaux, "color: rgb(255,0,0);");
    row("label_temperature", ui.label_temperature, "color:rgb(0,0,255)");
    row("label_vout", ui.label_vout, "color: rgb(255,0,0);");
    row("groupBox_qp7140", ui.groupBox_qp7140, "background-color:rgb(219, 230, 255)");
    row("toolButton_uv", ui.toolButton_uv, "background-color: rgb(141,141,141);");
    row("toolButton_ov", ui.toolButton_ov, "background-color: rgb(141, 141, 141)");
    row("toolButton_lo", ui.toolButton_lo, "background-color: rgb(141,141,141);");
    row("pushButton_updateDeviceConfig", ui.pushButton_updateDeviceConfig, "background-color:rgb(219, 230, 255)");
    row("pushButton_clearPinPeak", ui.pushButton_clearPinPeak, "");
}

void TestPageFormGrp1::styleSheets()
{
    styleSheetRow();
}

void TestPageFormGrp1::icons_data()
{
    QTest::addColumn<QAbstractButton *>("button");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("iconSize");

    const Ui_DeviceStackedWidgetGrp1 &ui = page->ui;
    // The common start of the resource paths. The pictures are compiled in, so the test program
    // has to be built with the resource file that holds them.
    const QString images = QStringLiteral(":/newPrefix/images/");
    // The column holds QAbstractButton *, the base that tool buttons and push buttons share. The
    // rows stream their values directly, with no lambda to convert them, so the pointer has to be
    // cast by hand.
    QTest::newRow("deviceOnOff") << static_cast<QAbstractButton *>(ui.toolButton_deviceOnOff)
                                 << images + "off.png" << QSize();
    QTest::newRow("info") << static_cast<QAbstractButton *>(ui.toolButton_info)
                          << images + "Fairytale_messagebox_info.png" << QSize(20, 20);
    QTest::newRow("displayOptions") << static_cast<QAbstractButton *>(ui.toolButton_displayOptions)
                                    << images + "display.png" << QSize(20, 20);
    QTest::newRow("deviceConfig") << static_cast<QAbstractButton *>(ui.toolButton_deviceConfig)
                                  << images + "config.png" << QSize(20, 20);
    QTest::newRow("deviceTool") << static_cast<QAbstractButton *>(ui.toolButton_deviceTool)
                                << images + "tool.png" << QSize(20, 20);
    // The upper-case ending is part of the name. Resource paths distinguish upper and lower case
    // on each platform, so "sin.png" would not be found.
    QTest::newRow("telemetry") << static_cast<QAbstractButton *>(ui.toolButton_telemetry)
                               << images + "sin.PNG" << QSize(20, 20);
    QTest::newRow("updateDeviceConfig") << static_cast<QAbstractButton *>(ui.pushButton_updateDeviceConfig)
                                        << images + "configuration-icon.png" << QSize();
}

// Each button shows the picture of its path: compared pixel for pixel with the resource.
void TestPageFormGrp1::icons()
{
    QFETCH(QAbstractButton *, button);
    // The Normal picture is asked for by name. The telemetry and analyse buttons start disabled,
    // and Qt draws the icon of a disabled button greyed, which would not match the file pixel for
    // pixel.
    iconRow(button, {QIcon::Normal});
}

void TestPageFormGrp1::spinBoxes_data()
{
    spinBoxColumns();

    const Ui_DeviceStackedWidgetGrp1 &ui = page->ui;
    // Inputs carry false in the last column, which marks them as editable. The double parameters
    // also turn whole numbers like 0 and 100 into the type their columns need.
    auto input = [](const char *name, QDoubleSpinBox *box, double min, double max, int decimals,
                    double step, double value) {
        QTest::newRow(name) << box << min << max << decimals << step << value << false;
    };
    input("inputVoltage", ui.doubleSpinBox_inputVoltage, 0, 99.99, 2, 0.1, 0);
    input("pgdPullupVoltage", ui.doubleSpinBox_pgdPullupVoltage, 0, 99.99, 2, 0.1, 0);
    input("maxAuxVoltage", ui.doubleSpinBox_maxAuxVoltage, 0, 99.99, 2, 0.1, 0);
    // The start value equals the minimum: a spin box begins at 0 and is pulled up when its minimum
    // is raised above that. The same shows in the load capacitance with 10 and the sense resistor
    // with 0.1.
    input("maxLoadCurrent", ui.doubleSpinBox_maxLoadCurrent, 0.01, 1000000, 2, 1, 0.01);
    input("outputLoadCap", ui.doubleSpinBox_outputLoadCap, 10, 1000000000, 0, 10, 10);
    input("actualRs", ui.doubleSpinBox_actualRs, 0.1, 200, 3, 0.001, 0.1);
    // One decimal rounds the default maximum of 99.99 to 100, the "Max: 100" of its tool tip.
    input("fetRdson", ui.doubleSpinBox_fetRdson, 0, 100, 1, 1, 1.2);
    // Here the form sets a value of its own, 50, which lies well above the minimum of 2. The FET
    // resistance above is the other input with such a start value.
    input("maxFetPowerLimit", ui.doubleSpinBox_maxFetPowerLimit, 2, 10000000, 0, 1, 50);
    input("uvloThreshold", ui.doubleSpinBox_uvloThreshold, 0, 99.99, 2, 0.1, 0);
    // Hysteresis values have three decimals and a step of 0.01, where their thresholds have two
    // and 0.1. The maximum remains 99.99 in both cases.
    input("uvloHysteresis", ui.doubleSpinBox_uvloHysteresis, 0, 99.99, 3, 0.01, 0);
    input("ovloThreshold", ui.doubleSpinBox_ovloThreshold, 0, 99.99, 2, 0.1, 0);
    input("ovloHysteresis", ui.doubleSpinBox_ovloHysteresis, 0, 99.99, 3, 0.01, 0);
    input("pgdThreshold", ui.doubleSpinBox_pgdThreshold, 0, 99.99, 2, 0.1, 0);
    input("pgdHysteresis", ui.doubleSpinBox_pgdHysteresis, 0, 99.99, 3, 0.01, 0);
    input("faultTimeoutPeriod", ui.doubleSpinBox_faultTimeoutPeriod, 0, 1000, 2, 0.001, 0);

    // Calculated values share range, step and start, so just the number of decimals varies. The
    // literals are written as 0.0 and 1.0 because a plain 0 would be streamed as an int into a
    // double column.
    auto result = [](const char *name, QDoubleSpinBox *box, int decimals) {
        QTest::newRow(name) << box << 0.0 << 1000000000.0 << decimals << 1.0 << 0.0 << true;
    };
    result("r1", ui.doubleSpinBox_r1, 2);
    result("r2", ui.doubleSpinBox_r2, 2);
    result("r3", ui.doubleSpinBox_r3, 2);
    result("r4", ui.doubleSpinBox_r4, 2);
    result("r5", ui.doubleSpinBox_r5, 2);
    result("r6", ui.doubleSpinBox_r6, 2);
    result("rfb1", ui.doubleSpinBox_rfb1, 2);
    result("rfb2", ui.doubleSpinBox_rfb2, 2);
    result("rpg", ui.doubleSpinBox_rpg, 2);
    result("rpwr", ui.doubleSpinBox_rpwr, 2);
    result("ct", ui.doubleSpinBox_ct, 1);
    // Written out because it does not fit the lambda: its minimum is 0.1, its step 0.001 and its
    // start 0.1, as for the actualRs input, so the result can hold what the user can enter there.
    QTest::newRow("rs") << ui.doubleSpinBox_rs << 0.1 << 1000000000.0 << 3 << 0.001 << 0.1 << true;
    result("minCurrentLimit", ui.doubleSpinBox_minCurrentLimit, 1);
    result("typCurrentLimit", ui.doubleSpinBox_typCurrentLimit, 1);
    result("maxCurrentLimit", ui.doubleSpinBox_maxCurrentLimit, 1);
    result("minPowerLimit", ui.doubleSpinBox_minPowerLimit, 1);
    result("typPowerLimit", ui.doubleSpinBox_typPowerLimit, 1);
    result("maxPowerLimit", ui.doubleSpinBox_maxPowerLimit, 1);
    result("rsPower", ui.doubleSpinBox_rsPower, 2);
    result("fetPower", ui.doubleSpinBox_fetPower, 2);
    result("noLoadTurnOnTime", ui.doubleSpinBox_noLoadTurnOnTime, 3);
    result("restartTime", ui.doubleSpinBox_restartTime, 3);
    result("insertionDelay", ui.doubleSpinBox_insertionDelay, 3);
}

// Inputs report a typed value only when editing ends, so a half-typed number never runs the
// design calculators; results are for reading only.
void TestPageFormGrp1::spinBoxes()
{
    // The settings are compared first, for inputs and results alike. The helper fetches its own
    // columns; the three fetched below are needed again for the typing part.
    spinBoxSettingsRow();
    QFETCH(QDoubleSpinBox *, box);
    QFETCH(double, value);
    QFETCH(bool, readOnly);
    // Results take no typing, so their rows end here. The second condition stops a row whose
    // settings are already wrong, since the helper's failed check returned from the helper alone.
    if (readOnly || QTest::currentTestFailed())
        return;
    // With keyboard tracking on, valueChanged would come with each key: typing "60" would report 6
    // and then 60.
    QVERIFY(!box->keyboardTracking());

    // Typing reports nothing until Enter; an arrow step reports at once.
    QSignalSpy changes(box, SIGNAL(valueChanged(double)));
    box->setFocus();
    // Selecting the old text makes the keys replace it. Without this the digits would be added to
    // what is shown, such as 0.00.
    box->selectAll();
    // 60 suits each input row: it lies inside all the ranges, needs no decimals, differs from the
    // start values, so that Enter really is a change, and is below the maxima, so that the step up
    // has room.
    QTest::keyClicks(box, QStringLiteral("60"));
    QCOMPARE(changes.count(), 0);
    QTest::keyClick(box, Qt::Key_Return);
    // A count of exactly one also shows that Enter does not report the same value twice.
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.last().first().toDouble(), 60.0);
    box->stepUp();
    QCOMPARE(changes.count(), 2);
    // Puts the value of the row back, because the box belongs to the shared page. It comes after
    // the last look at the spy, as it causes a change of its own.
    box->setValue(value);
}

void TestPageFormGrp1::comboBoxes_data()
{
    QTest::addColumn<QComboBox *>("combo");
    QTest::addColumn<QStringList>("items");

    const Ui_DeviceStackedWidgetGrp1 &ui = page->ui;
    QStringList addresses;
    // The list is built in the order of the combo box, which is not numerical: 0x40 to 0x47, then
    // 0x10 to 0x17, then 0x50 to 0x59. That makes 8 + 8 + 10 entries.
    for (int a = 0x40; a <= 0x47; ++a)
        addresses << QStringLiteral("0x%1").arg(a, 0, 16);
    for (int a = 0x10; a <= 0x17; ++a)
        addresses << QStringLiteral("0x%1").arg(a, 0, 16);
    for (int a = 0x50; a <= 0x59; ++a)
        addresses << QStringLiteral("0x%1").arg(a, 0, 16);
    // Added by hand because arg() writes hexadecimal digits in lower case and would give "0x5a".
    // It is the 27th entry, the number retranslationRefillsCombos expects.
    addresses << QStringLiteral("0x5A");
    QTest::newRow("currentLimitThreshold")
        << ui.comboBox_currentLimitThreshold
        << QStringList{"25", "50", "25 Pin Cfg. 25", "50 Pin Cfg. 50"};
    // The same pattern as the current limit, with each number doubled: 25 and 50 there, 50 and 100
    // here. Order counts in the comparison, so an entry moved within a list fails like a missing
    // one.
    QTest::newRow("circuitBreakerThreshold")
        << ui.comboBox_circuitBreakerThreshold
        << QStringList{"50", "100", "50 Pin Cfg. 50", "100 Pin Cfg. 100"};
    QTest::newRow("faultBehavior") << ui.comboBox_faultBehavior << QStringList{"Infinite retry", "Latch Off"};
    QTest::newRow("pmbusAddress") << ui.comboBox_pmbusAddress << addresses;
}

void TestPageFormGrp1::comboBoxes()
{
    QFETCH(QComboBox *, combo);
    QFETCH(QStringList, items);

    QCOMPARE(comboItems(combo), items);
    // The first entry is the choice at the start. The test reads the shared page, so a test that
    // selects something else needs a page of its own.
    QCOMPARE(combo->currentIndex(), 0);
}

void TestPageFormGrp1::gridPlaces_data()
{
    gridPlaceColumns();

    const Ui_DeviceStackedWidgetGrp1 &ui = page->ui;
    // Each row gives the layout, the item, and then row, column, row span and column span. The
    // item may be a widget or a nested layout, so both kinds appear in the table.
    const auto row = gridPlace;
    // Home page plot area: selection column beside the plots, with gaps in the column.
    row("frame_2", ui.gridLayout_10, ui.frame_2, 0, 0, 1, 1);
    row("telemetryPlottingFrame", ui.gridLayout_10, ui.telemetryPlottingFrame, 0, 1, 1, 1);
    // The check boxes keep the rows 0, 2 to 6, 9 and 11 to 14 of their grid. Rows 1, 7, 8 and 10
    // hold none of them, so the numbers must not be closed up when a box is added.
    row("plt_Vout", ui.gridLayout_19, ui.checkBox_plt_Vout, 0, 0, 1, 1);
    row("plt_vin", ui.gridLayout_19, ui.checkBox_plt_vin, 2, 0, 1, 1);
    row("plt_iin", ui.gridLayout_19, ui.checkBox_plt_iin, 3, 0, 1, 1);
    row("plt_pin", ui.gridLayout_19, ui.checkBox_plt_pin, 4, 0, 1, 1);
    row("plt_vaux", ui.gridLayout_19, ui.checkBox_plt_vaux, 5, 0, 1, 1);
    row("plt_avevout", ui.gridLayout_19, ui.checkBox_plt_avevout, 6, 0, 1, 1);
    row("plt_avevin", ui.gridLayout_19, ui.checkBox_plt_avevin, 9, 0, 1, 1);
    row("plt_aveiin", ui.gridLayout_19, ui.checkBox_plt_aveiin, 11, 0, 1, 1);
    row("plt_avepin", ui.gridLayout_19, ui.checkBox_plt_avepin, 12, 0, 1, 1);
    row("plt_avevaux", ui.gridLayout_19, ui.checkBox_plt_avevaux, 13, 0, 1, 1);
    row("plt_temp", ui.gridLayout_19, ui.checkBox_plt_temp, 14, 0, 1, 1);
    // Pin demo.
    row("scrollArea_6", ui.gridLayout_46, ui.scrollArea_6, 0, 0, 1, 1);
    row("widgetPinDemoPage", ui.gridLayout_47, ui.widgetPinDemoPage, 0, 0, 1, 1);
    // Design tool.
    row("scrollArea_4", ui.gridLayout_25, ui.scrollArea_4, 3, 0, 1, 1);
    // The five steps fill the left column over two rows, with the circuit view and the results
    // stacked at their right. The analyse button then comes below the steps in row 2.
    row("verticalLayout_24", ui.gridLayout_17, ui.verticalLayout_24, 0, 0, 2, 1);
    row("graphicsView", ui.gridLayout_17, ui.graphicsView, 0, 1, 1, 1);
    row("gridLayout_39", ui.gridLayout_17, ui.gridLayout_39, 1, 1, 1, 1);
    row("pushButton_updateDeviceConfig", ui.gridLayout_17, ui.pushButton_updateDeviceConfig, 2, 0, 1, 1);
    row("horizontalLayout_6", ui.gridLayout_39, ui.horizontalLayout_6, 0, 0, 1, 1);
    row("widget_soa", ui.gridLayout_39, ui.widget_soa, 0, 1, 1, 1);
    row("step1 labels", ui.gridLayout_43, ui.verticalLayout_27, 0, 0, 1, 1);
    row("step1 inputs", ui.gridLayout_43, ui.verticalLayout_28, 0, 1, 1, 1);
    row("step1 units", ui.gridLayout_43, ui.verticalLayout_26, 0, 2, 1, 1);
    row("step2 labels", ui.gridLayout_44, ui.verticalLayout_29, 0, 0, 1, 1);
    row("step2 inputs", ui.gridLayout_44, ui.verticalLayout_30, 0, 1, 1, 1);
    row("step2 units", ui.gridLayout_44, ui.verticalLayout_31, 0, 2, 1, 1);
    row("toolButtonSOA", ui.gridLayout_44, ui.toolButtonSOA, 1, 0, 1, 1);
    row("label_pmbusAddress_3", ui.gridLayout_45, ui.label_pmbusAddress_3, 0, 0, 1, 1);
    row("comboBox_pmbusAddress", ui.gridLayout_45, ui.comboBox_pmbusAddress, 0, 1, 1, 1);
    row("toolButton_addressInfo", ui.gridLayout_45, ui.toolButton_addressInfo, 0, 2, 1, 1);
    // The check box covers columns 0 to 2, the width of a label and its input, which spans two
    // columns in the rows below. Column 3 holds the units and stays free beside it.
    row("checkBoxStandard1PercentResistors", ui.gridLayout_41, ui.checkBoxStandard1PercentResistors, 0, 0, 1, 3);
    row("label_r1", ui.gridLayout_41, ui.label_r1, 1, 0, 1, 1);
    row("doubleSpinBox_r1", ui.gridLayout_41, ui.doubleSpinBox_r1, 1, 1, 1, 2);
    row("label_r1Unit", ui.gridLayout_41, ui.label_r1Unit, 1, 3, 1, 1);
    // R1 to R6 take the rows 1 to 6, so RFB1 comes in row 7. Counting on gives row 11 for CT and
    // 12 for RS, which the next two rows confirm.
    row("label_rfb1", ui.gridLayout_41, ui.label_rfb1, 7, 0, 1, 1);
    row("doubleSpinBox_ct", ui.gridLayout_41, ui.doubleSpinBox_ct, 11, 1, 1, 2);
    row("label_rsUnit", ui.gridLayout_41, ui.label_rsUnit, 12, 3, 1, 1);
    row("label_minCurrentLimit", ui.gridLayout_42, ui.label_minCurrentLimit, 0, 0, 1, 1);
    row("doubleSpinBox_rsPower", ui.gridLayout_42, ui.doubleSpinBox_rsPower, 6, 1, 1, 1);
    // The parametric results have a plain grid of three columns, so their units are in column 2
    // and not 3. Eleven results from row 0 put the insertion delay in row 10.
    row("label_insertionDelayUnit", ui.gridLayout_42, ui.label_insertionDelayUnit, 10, 2, 1, 1);
    // Register page.
    row("scrollArea_3", ui.gridLayout_40, ui.scrollArea_3, 0, 0, 1, 1);
    row("gridLayout_30", ui.gridLayout_32, ui.gridLayout_30, 0, 0, 1, 1);
    // The telemetry box is as high as the two boxes at its right together, and the status box
    // under them spans both columns.
    row("telemetry", ui.gridLayout_30, ui.groupBox_registerPage_telemetry, 0, 0, 2, 1);
    row("outputControl", ui.gridLayout_30, ui.groupBox_registerPage_outputControl, 0, 1, 1, 1);
    row("identificationInformation", ui.gridLayout_30, ui.groupBox_registerPage_identificationInformation, 1, 1, 1, 1);
    row("groupBox_4", ui.gridLayout_30, ui.groupBox_4, 2, 0, 1, 2);
    row("averagedTelemetry", ui.gridLayout_29, ui.groupBox_registerPage_averagedTelemetry, 0, 0, 1, 2);
    // The energy box and its button fill the third column. Both are hidden at the start, and the
    // averaged and immediate boxes span just the first two columns, so they do not depend on it.
    row("EIN", ui.gridLayout_29, ui.groupBox_registerPage_EIN, 0, 2, 1, 1);
    row("immediateTelemetry", ui.gridLayout_29, ui.groupBox_registerPage_immediateTelemetry, 1, 0, 1, 2);
    row("immediateTelemetry_2", ui.gridLayout_29, ui.groupBox_registerPage_immediateTelemetry_2, 1, 2, 1, 1);
    row("updateTelemetry", ui.gridLayout_29, ui.pushButton_registerPage_updateTelemetry, 2, 0, 1, 1);
    row("CLEAR_PIN_PEAK", ui.gridLayout_29, ui.pushButton_registerPage_CLEAR_PIN_PEAK, 2, 1, 1, 1);
    row("viewEIN", ui.gridLayout_29, ui.pushButton_registerPage_viewEIN, 2, 2, 1, 1);
    row("immediateBlackBox", ui.gridLayout_21, ui.groupBox_registerPage_immediateBlackBox, 0, 0, 1, 1);
    row("interrupts", ui.gridLayout_21, ui.groupBox_interrupts, 0, 1, 1, 1);
    row("secondTierStatus", ui.gridLayout_21, ui.groupBox_registerPage_secondTierStatus, 0, 2, 1, 1);
    row("updateStatusRegisters", ui.gridLayout_24, ui.pushButton_registerPage_updateStatusRegisters, 0, 0, 1, 1);
    row("CLEAR_FAULTS", ui.gridLayout_24, ui.pushButton_CLEAR_FAULTS, 1, 0, 1, 1);
    // The first row of the status box has three boxes side by side; the wide registers below it
    // span all three columns, one per row.
    row("statusWord", ui.gridLayout_21, ui.groupBox_registerPage_statusWord, 1, 0, 1, 3);
    row("statusSecondTier", ui.gridLayout_21, ui.groupBox_registerPage_statusSecondTier, 2, 0, 1, 3);
    row("statusInput", ui.gridLayout_107, ui.groupBox_registerPage_statusInput, 0, 0, 1, 1);
    row("statusCML", ui.gridLayout_107, ui.groupBox_registerPage_statusCML, 0, 1, 1, 1);
    row("diagnosticWord", ui.gridLayout_21, ui.groupBox_registerPage_diagnosticWord, 3, 0, 1, 3);
    row("diagnosticWord_BBread", ui.gridLayout_21, ui.groupBox_registerPage_diagnosticWord_BBread, 4, 0, 1, 3);
}

void TestPageFormGrp1::gridPlaces()
{
    gridPlaceRow();
}

void TestPageFormGrp1::scrollAreas_data()
{
    // No column is declared here: the helper adds the columns together with the rows and takes the
    // scroll areas from the form it is given.
    scrollAreaRows(page->ui);
}

// Each content widget belongs to its scroll area and the area to its page; a small view
// scrolls rather than squeezing the block view.
void TestPageFormGrp1::scrollAreas()
{
    scrollAreaRow();
}

void TestPageFormGrp1::stateAfterSetUp()
{
    const Ui_DeviceStackedWidgetGrp1 &ui = page->ui;

    // Home page.
    QCOMPARE(ui.scrollArea->maximumHeight(), 290);
    QVERIFY(ui.verticalLayout_9->indexOf(ui.scrollArea) == 0);
    QVERIFY(ui.verticalLayout_9->indexOf(ui.scrollArea_2) == 1);
    QVERIFY(ui.verticalLayout_13->indexOf(ui.groupBox_telemetryLogging) == 0);
    // isHidden is true only for a widget that was hidden explicitly. isVisible would be no test at
    // all, since it is false for every widget of a page that is not on the screen.
    QVERIFY(ui.checkBox_ein->isHidden());
    QVERIFY(ui.checkBox_ein->isChecked());
    QVERIFY(ui.checkBox_einLogging->isHidden());
    QVERIFY(!ui.checkBox_einLogging->isChecked());
    // This button begins disabled, and its status tip and help text say "Device Telemetry Setup"
    // where the tool tip says "Device Telemetry". That is why the loop over the other buttons
    // below leaves it out.
    QVERIFY(!ui.toolButton_telemetry->isEnabled());
    QCOMPARE(ui.toolButton_telemetry->statusTip(), QStringLiteral("Device Telemetry Setup"));
    QCOMPARE(ui.toolButton_telemetry->whatsThis(), QStringLiteral("Device Telemetry Setup"));
    QVERIFY(ui.toolButton_deviceConfig->isCheckable());
    QVERIFY(!ui.toolButton_deviceConfig->isChecked());
    QVERIFY(!ui.toolButton_displayOptions->autoExclusive());
    QVERIFY(ui.toolButton_deviceOnOff->autoRaise());
    QCOMPARE(ui.toolButton_deviceOnOff->whatsThis(), QStringLiteral("Output On/Off Button"));
    for (QToolButton *b : {ui.toolButton_info, ui.toolButton_displayOptions, ui.toolButton_deviceConfig,
                           ui.toolButton_deviceTool}) {
        QCOMPARE(b->statusTip(), b->toolTip());
        QCOMPARE(b->whatsThis(), b->toolTip());
        // indexOf gives -1 for a widget that is not in the layout, and index 0 belongs to the
        // spacer. Greater than 0 therefore rules out both a missing button and one placed before
        // the spacer.
        QCOMPARE(ui.horizontalLayout_13->indexOf(b) > 0, true);
    }
    // Seven items are five buttons between two spacers, which keep the row of buttons centred. The
    // count is checked first, so the items asked for below are known to exist.
    QCOMPARE(ui.horizontalLayout_13->count(), 7);
    QVERIFY(ui.horizontalLayout_13->itemAt(0)->spacerItem());
    QVERIFY(ui.horizontalLayout_13->itemAt(6)->spacerItem());
    QCOMPARE(ui.horizontalLayout_13->indexOf(ui.toolButton_telemetry), 5);
    QCOMPARE(ui.toolButton_smba->statusTip(), QStringLiteral("SMBUS Alert"));
    // The tool tip of this lamp speaks of the timer while its help text and both texts of its
    // caption speak of the output latch. The shared rule of lampTips, one tip for all four, would
    // fail on it.
    QCOMPARE(ui.toolButton_lo->toolTip(), QStringLiteral("Timer latched off"));
    QCOMPARE(ui.toolButton_lo->whatsThis(), QStringLiteral("Output Latch Off"));
    QCOMPARE(ui.label_lo->toolTip(), QStringLiteral("Output Latch Off"));
    QCOMPARE(ui.label_lo->text(), QStringLiteral("LO"));
    // The help text is reduced to its plain words before it is compared, so formatting in it does
    // not count.
    QCOMPARE(plainText(ui.label_in->whatsThis()), QStringLiteral("Input Status"));
    QCOMPARE(plainText(ui.label_out->whatsThis()), QStringLiteral("Output Status"));
    QCOMPARE(ui.label_out->layoutDirection(), Qt::RightToLeft);
    // One flag is tested and not the whole value, because alignment() also carries the vertical
    // part.
    QVERIFY(ui.label_out->alignment() & Qt::AlignRight);
    QCOMPARE(ui.label_model->whatsThis(), QStringLiteral("Device and Slave Address"));
    QCOMPARE(ui.groupBox_qp7140->minimumSize(), QSize(237, 230));
    // The box is placed with 241 x 251 in the block view, which lies between these two limits. A
    // geometry outside them would be adjusted by Qt and the wires would no longer meet the box.
    QCOMPARE(ui.groupBox_qp7140->maximumSize(), QSize(400, 400));
    QVERIFY(!ui.groupBox_telemetryLogging->isCheckable());
    QCOMPARE(ui.frame_2->maximumWidth(), 90);
    QCOMPARE(ui.frame_2->frameShape(), QFrame::NoFrame);
    QCOMPARE(ui.telemetryPlottingFrame->frameShape(), QFrame::NoFrame);
    QCOMPARE(ui.gridLayout_19->spacing(), 1);
    for (QCheckBox *c : ui.frame_2->findChildren<QCheckBox *>()) {
        QVERIFY2(!c->isChecked(), qPrintable(c->objectName()));
        // The boxes may be 87 wide in a frame of at most 90, so the column stays narrow and the
        // plots get the width.
        QCOMPARE(c->maximumWidth(), 87);
    }

    // Design page.
    QVERIFY(!ui.pushButton_updateDeviceConfig->isEnabled());
    QVERIFY(!ui.checkBoxStandard1PercentResistors->isChecked());
    // The list has 27 addresses, so this limit is not simply the number of entries and does not
    // follow when an address is added.
    QCOMPARE(ui.comboBox_pmbusAddress->maxVisibleItems(), 26);
    // Plain text is set explicitly, so Qt does not guess the format of this caption. The two
    // labels below are the opposite case: their text has markup that Qt must recognise.
    QCOMPARE(ui.label_fetRdson->textFormat(), Qt::PlainText);
    QVERIFY(Qt::mightBeRichText(ui.label_actualRsUnit->text()));
    QVERIFY(Qt::mightBeRichText(ui.label_r1->text()));
    QCOMPARE(ui.doubleSpinBox_maxAuxVoltage->whatsThis(), QString());
    QCOMPARE(ui.verticalLayout_24->sizeConstraint(), QLayout::SetMinAndMaxSize);
    QCOMPARE(ui.verticalLayout_25->sizeConstraint(), QLayout::SetMaximumSize);
    QCOMPARE(ui.verticalLayout_32->sizeConstraint(), QLayout::SetMaximumSize);
    // The steps are nested: the outer column holds two inner ones, the first with steps 1 and 2,
    // the second with steps 3 to 5. The indexes that follow fix the order in which the user sees
    // them.
    QCOMPARE(ui.verticalLayout_24->indexOf(ui.verticalLayout_25), 0);
    QCOMPARE(ui.verticalLayout_24->indexOf(ui.verticalLayout_32), 1);
    QCOMPARE(ui.verticalLayout_25->indexOf(ui.groupBox_step1), 0);
    QCOMPARE(ui.verticalLayout_25->indexOf(ui.groupBox_step2), 1);
    QCOMPARE(ui.verticalLayout_32->indexOf(ui.groupBox_startupChar), 0);
    QCOMPARE(ui.verticalLayout_32->indexOf(ui.groupBox_defPwrUpFlt), 1);
    QCOMPARE(ui.verticalLayout_32->indexOf(ui.groupBox_step6), 2);
    QCOMPARE(ui.horizontalLayout_6->indexOf(ui.groupBox_compRes_3), 0);
    QCOMPARE(ui.horizontalLayout_6->indexOf(ui.groupBox_1ParamRes), 1);
    QCOMPARE(ui.groupBox_compRes_3->maximumHeight(), 300);
    QCOMPARE(ui.groupBox_1ParamRes->maximumHeight(), 300);
    QCOMPARE(ui.widget_soa->minimumWidth(), 440);
    QCOMPARE(ui.widget_soa->maximumHeight(), 300);
    QCOMPARE(ui.widget_soa->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    // The plot area has to come without a layout. A widget takes one layout only, and a second
    // setLayout is ignored with a warning, so one set by the form would block any installed later.
    QVERIFY(!ui.widget_soa->layout());
    QCOMPARE(ui.comboBox_currentLimitThreshold->sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
    QCOMPARE(ui.comboBox_circuitBreakerThreshold->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    // The list type is written out because labels, spin boxes and combo boxes have different
    // pointer types, from which a braced list could not deduce a common one.
    for (QWidget *w : std::initializer_list<QWidget *>{ui.label_inputVoltage, ui.label_uvloThreshold})
        QCOMPARE(w->minimumWidth(), 144);
    for (QWidget *w : std::initializer_list<QWidget *>{ui.doubleSpinBox_inputVoltage, ui.doubleSpinBox_uvloThreshold,
                                                       ui.doubleSpinBox_faultTimeoutPeriod, ui.comboBox_faultBehavior,
                                                       ui.comboBox_pmbusAddress})
        QCOMPARE(w->minimumWidth(), 107);
    // The five step boxes: labels in the first column, inputs in the second, units last, row by row.
    QCOMPARE(ui.verticalLayout_27->indexOf(ui.label_outputLoadCap), 4);
    // The columns of a step are separate vertical layouts, and nothing but equal indexes puts a
    // label, its input and its unit on one line. The load capacitance is the fifth entry, index 4,
    // in all three.
    QCOMPARE(ui.verticalLayout_28->indexOf(ui.doubleSpinBox_outputLoadCap), 4);
    QCOMPARE(ui.verticalLayout_26->indexOf(ui.label_outputLoadCapUnit), 4);
    QCOMPARE(ui.verticalLayout_30->indexOf(ui.comboBox_circuitBreakerThreshold), 1);
    QCOMPARE(ui.verticalLayout_30->indexOf(ui.doubleSpinBox_maxFetPowerLimit), 4);
    QCOMPARE(ui.verticalLayout_31->indexOf(ui.label_actualRsUnit), 2);
    QCOMPARE(ui.verticalLayout_34->indexOf(ui.doubleSpinBox_pgdHysteresis), 5);
    QCOMPARE(ui.verticalLayout_35->indexOf(ui.label_ovloThresholdUnit), 2);
    QCOMPARE(ui.verticalLayout_37->indexOf(ui.comboBox_faultBehavior), 1);
    // The power-up behaviour is a choice and not a quantity, yet the unit column has an entry
    // beside its combo box. It gives the column as many rows as the other two, which keeps the
    // "ms" above it level with the timeout.
    QCOMPARE(ui.verticalLayout_38->indexOf(ui.label_pgdHysteresisUnit_2), 1);

    // Register page: every register box checked; the energy widgets wait for the pages
    // that have an energy meter.
    QVERIFY(ui.groupBox_registerPage_EIN->isHidden());
    QVERIFY(ui.pushButton_registerPage_viewEIN->isHidden());
    const QList<QGroupBox *> checkable = {
        ui.groupBox_registerPage_averagedTelemetry, ui.groupBox_registerPage_EIN,
        ui.groupBox_registerPage_immediateTelemetry, ui.groupBox_registerPage_immediateTelemetry_2,
        ui.groupBox_registerPage_immediateBlackBox, ui.groupBox_registerPage_statusWord,
        ui.groupBox_registerPage_statusInput, ui.groupBox_registerPage_statusCML,
        ui.groupBox_registerPage_diagnosticWord, ui.groupBox_registerPage_diagnosticWord_BBread};
    for (QGroupBox *box : checkable) {
        // The message names the box, since the line number alone does not tell which one in the
        // loop failed.
        QVERIFY2(box->isCheckable() && box->isChecked(), qPrintable(box->objectName()));
    }
    // Boxes of special classes are cast to QGroupBox so that the braced list has one type; the
    // plain ones need no cast. These are the boxes that cannot be switched off by the user.
    for (QGroupBox *box : {static_cast<QGroupBox *>(ui.groupBox_registerPage_outputControl),
                           static_cast<QGroupBox *>(ui.groupBox_registerPage_identificationInformation),
                           static_cast<QGroupBox *>(ui.groupBox_interrupts), ui.groupBox_registerPage_secondTierStatus,
                           ui.groupBox_registerPage_statusSecondTier, ui.groupBox_registerPage_telemetry,
                           ui.groupBox_4})
        QVERIFY2(!box->isCheckable(), qPrintable(box->objectName()));
    QCOMPARE(ui.groupBox_registerPage_diagnosticWord->toolTip(), QString());
    QCOMPARE(ui.groupBox_registerPage_secondTierStatus->minimumWidth(), 320);
    // The search is recursive, so it takes in the buttons inside the register boxes as well as
    // those the form itself declares.
    for (QPushButton *b : ui.registerPage->findChildren<QPushButton *>())
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
    // The boxes sit in the page's own tree: the output-control and identification boxes
    // in the scroll content, the others in their group boxes.
    QCOMPARE(ui.groupBox_registerPage_outputControl->parentWidget(), ui.scrollAreaWidgetContents_2);
    QCOMPARE(ui.groupBox_registerPage_identificationInformation->parentWidget(), ui.scrollAreaWidgetContents_2);
    QCOMPARE(ui.groupBox_registerPage_averagedTelemetry->parentWidget(), ui.groupBox_registerPage_telemetry);
    QCOMPARE(ui.groupBox_registerPage_statusInput->parentWidget(), ui.groupBox_registerPage_statusSecondTier);
    QCOMPARE(ui.groupBox_registerPage_diagnosticWord_BBread->parentWidget(), ui.groupBox_4);
}

// Every text goes through the translation in the form's own context, not the page classes'.
void TestPageFormGrp1::translatesInItsOwnContext()
{
    // Declared before the page, so that it outlives it. The texts added below are a sample of each
    // kind: label, title, list entry, tool tip, title of a register box and check box.
    RecordingTranslator translator;
    const QString context = QString::fromUtf8(formContext);
    translator.add(formContext, "IIN: ", "Eingangsstrom: ");
    translator.add(formContext, "Telemetry Plots", "Telemetrie");
    translator.add(formContext, "Latch Off", "Verriegeln");
    translator.add(formContext, "Turn off device", "Ausschalten");
    translator.add(formContext, "STATUS_WORD (IO Mode: discrete)", "STATUSWORT");
    translator.add(formContext, "Std. 1% Resistors", "1%-Widerst\u00e4nde");
    // The same text in the page classes' context must not reach the form.
    translator.add("MainWindow_Plenwich", "VIN: ", "falsch");
    // These two entries would show up if the form asked in the wrong context. Further down the
    // widgets are expected to keep the English texts, which is what Qt returns when no translation
    // is found.
    translator.add("MainWindow_Plenwich", "Update Status", "falsch");
    QVERIFY(QCoreApplication::installTranslator(&translator));

    // The page has to be built while the translator is installed, because the form fetches its
    // texts during set-up. The shared page was filled long before and cannot show this.
    Page translated;
    // Removed at once, before the first comparison can end the test. The texts are already stored
    // in the widgets, and later tests get the source texts again.
    QCoreApplication::removeTranslator(&translator);
    const Ui_DeviceStackedWidgetGrp1 &ui = translated.ui;

    QCOMPARE(ui.label_iin->text(), QStringLiteral("Eingangsstrom: "));
    QCOMPARE(ui.groupBox_telemetryLogging->title(), QStringLiteral("Telemetrie"));
    // Index 1 is "Latch Off"; the first entry has no translation here.
    QCOMPARE(ui.comboBox_faultBehavior->itemText(1), QStringLiteral("Verriegeln"));
    QCOMPARE(ui.toolButton_deviceOnOff->toolTip(), QStringLiteral("Ausschalten"));
    QCOMPARE(ui.groupBox_registerPage_statusWord->title(), QStringLiteral("STATUSWORT"));
    QCOMPARE(ui.checkBoxStandard1PercentResistors->text(), QString::fromUtf8("1%-Widerst\u00e4nde"));
    QCOMPARE(ui.label_vin->text(), QStringLiteral("VIN: "));
    QCOMPARE(ui.pushButton_registerPage_updateStatusRegisters->text(), QStringLiteral("Update Status"));

    // Texts with characters beyond ASCII are looked up as UTF-8, so a translation file made
    // from the sources finds them; and the analyse button's style sheet goes through too.
    checkLookups(translator, context,
                 {"µF", "mΩ", "kΩ", "Pass MOSFET Rdson @ 25°C", "background-color:rgb(219, 230, 255)", "0x5A",
                  "MOSFET SOA Profile", "PMBus Slave Address Table", "Manufacturers Information",
                  "Input Under Voltage", "Timer latched off", "CLEAR_FAULTS"},
                 QStringLiteral("MainWindow_Plenwich"));

    // The form's title is the status box's enabled title: off and on again brings it back.
    groupBoxStatusWord *word = ui.groupBox_registerPage_statusWord;
    // Switching the box off replaces its title, so it has to remember the one it had. Going
    // through both states shows that it remembers the translated title set by the form and not an
    // English one of its own.
    word->setChecked(false);
    QCOMPARE(word->title(), QStringLiteral("STATUS_WORD (disabled)"));
    word->setChecked(true);
    QCOMPARE(word->title(), QStringLiteral("STATUSWORT"));
}

// Retranslating clears and refills every combo box: no doubled items, first item selected.
void TestPageFormGrp1::retranslationRefillsCombos()
{
    // A page of its own, because the test changes the selections and the shared page is expected
    // to stay on the first entries.
    Page p;
    const Ui_DeviceStackedWidgetGrp1 &ui = p.ui;
    // Each selection is moved off the first entry, so that the 0 expected at the end can only come
    // from the refill. Index 20 is 0x54: eight entries from 0x40 and eight from 0x10 come first,
    // and 0x50 is index 16.
    ui.comboBox_pmbusAddress->setCurrentIndex(20);
    ui.comboBox_faultBehavior->setCurrentIndex(1);
    ui.comboBox_currentLimitThreshold->setCurrentIndex(3);
    ui.comboBox_circuitBreakerThreshold->setCurrentIndex(2);
    // The lists were filled once by setupUi. Adding the entries again without clearing would give
    // 54, 4, 8 and 8 in place of the 27, 2, 4 and 4 expected below.
    p.ui.retranslateUi(&p.widget);
    QCOMPARE(ui.comboBox_pmbusAddress->count(), 27);
    QCOMPARE(ui.comboBox_faultBehavior->count(), 2);
    QCOMPARE(ui.comboBox_currentLimitThreshold->count(), 4);
    QCOMPARE(ui.comboBox_circuitBreakerThreshold->count(), 4);
    for (QComboBox *c : {ui.comboBox_pmbusAddress, ui.comboBox_faultBehavior,
                         ui.comboBox_currentLimitThreshold, ui.comboBox_circuitBreakerThreshold})
        QCOMPARE(c->currentIndex(), 0);
    // The index alone would also be 0 for a list refilled in another order, so the text of the
    // first address is compared as well.
    QCOMPARE(ui.comboBox_pmbusAddress->currentText(), QStringLiteral("0x40"));
}

// Creates the QApplication that widgets need and runs the slots of the class. The include after it
// brings in the code moc generates for Q_OBJECT, which is required because the class is defined in
// a source file and not in a header.
QTEST_MAIN(TestPageFormGrp1)
#include "tst_page_form_grp1.moc"
