// The second-generation device page form: the tree the QP7410 and QP7420 pages and their state
// files find by name, the settings and texts of its widgets, and its translation.
#include <QtTest/QtTest>

#include <QAbstractButton>
#include <QApplication>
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
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QToolButton>
#include <QTranslator>

#include <initializer_list>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "DeviceStackedWidgetGrp2_form.h"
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

// The context half of a translation key: Qt finds a text by context and source text together, so
// the same caption under another context is a different entry. translatesInItsOwnContext files its
// sample translations under this name and later filters the recorded lookups by it. It must stay
// equal to the context the form passes to its translation calls, or the sample translations would
// not be found.
const char *const formContext = "DeviceStackedWidgetGrp2";

using namespace formcheck;

// A page and its form, the way a chip page holds them.
using Page = FormOn<Ui_DeviceStackedWidgetGrp2>;

using Member = std::pair<const char *, QObject *>;

// Every named member of the form: widgets and layouts, page by page.
std::vector<Member> namedMembers(const Ui_DeviceStackedWidgetGrp2 &ui)
{
// One spelling yields both the name as text and the member it belongs to, so the two cannot drift
// apart in the list. The cast to QObject accepts widgets and layouts alike and refuses to compile
// for anything else. A null member stays null through the cast, which unbuiltFormHoldsNoWidgets
// relies on when it walks this list over a form that was not set up.
#define M(name) Member(#name, static_cast<QObject *>(ui.name))
    // The button row's two spacers are absent because a QSpacerItem is not a QObject: it has no
    // object name and would not pass the cast. The tests that need them reach them through the
    // form directly. A member added to the form must be added here as well, otherwise
    // noUnlistedNamedObjects reports its name.
    return {
    // Home page
    M(homePage), M(verticalLayout_9), M(scrollArea), M(scrollAreaWidgetContents), M(label_vout),
    M(label_voutMax), M(label_voutMin), M(label_peakPin), M(label_temperature), M(line_out),
    M(label_iin), M(label_pin), M(checkBox_ein), M(checkBox_einLogging), M(line_in),
    M(groupBox_qp7410), M(label_in), M(label_out), M(toolButton_ov), M(label_ov), M(label_uv_2),
    M(toolButton_uv_2), M(toolButton_uv), M(label_uv), M(label_pgd), M(toolButton_pgd),
    M(toolButton_smba), M(label_smba), M(label_oc), M(toolButton_oc), M(label_ot), M(toolButton_ot),
    M(label_model), M(layoutWidget_2), M(horizontalLayout_13), M(toolButton_info),
    M(toolButton_displayOptions), M(toolButton_deviceConfig), M(toolButton_deviceTool),
    M(toolButton_telemetry), M(line_SMBA), M(toolButton_deviceOnOff), M(label_lo), M(toolButton_lo),
    M(label_deviceOff), M(toolButton_ff), M(label_ff), M(toolButton_op), M(label_op), M(label_aux),
    M(label_vin), M(pushButton_clearPinPeak), M(label_vshunt), M(label_vaux), M(label_vaux1),
    M(line_vaux), M(scrollArea_2), M(scrollAreaWidgetContents_5), M(verticalLayout_13),
    M(groupBox_telemetryLogging), M(gridLayout_10), M(frame_2), M(gridLayout_19),
    M(checkBox_plt_Vout), M(checkBox_plt_vin), M(checkBox_plt_avepin), M(checkBox_plt_avevin),
    M(checkBox_plt_aveiin), M(checkBox_plt_iin), M(checkBox_plt_pin), M(checkBox_plt_avevout),
    M(checkBox_plt_temp), M(checkBox_plt_vaux), M(checkBox_plt_avevaux), M(telemetryPlottingFrame),
    // Design tool
    M(designPage), M(gridLayout_25), M(scrollArea_4), M(scrollAreaWidgetContents_4),
    M(gridLayout_45), M(groupBox_step1), M(gridLayout_17), M(label_inputVoltage),
    M(doubleSpinBox_inputVoltage), M(label_inputVoltageUnit), M(label_maxLoadCurrent),
    M(doubleSpinBox_maxLoadCurrent), M(label_maxLoadCurrentUnit), M(label_maxVaux1),
    M(doubleSpinBox_maxVaux1), M(label_maxVaux1Unit), M(label_vauxMultiplier),
    M(doubleSpinBox_vauxMultiplier), M(label_vauxMultiplierUnit), M(graphicsView),
    M(groupBox_step2), M(gridLayout_44), M(label_currentLimitRange), M(comboBox_currentLimitRange),
    M(label_currentLimitThresholdUnit_2), M(label_currentLimitThreshold),
    M(doubleSpinBox_currentLimitThreshold), M(label_currentLimitThresholdUnit),
    M(label_circuitBreakerThresholdUnit), M(label_circuitBreakerCurrentLimitRatio),
    M(comboBox_circuitBreakerCurrentLimitRatio), M(label_circuitBreakerThreshold),
    M(doubleSpinBox_circuitBreakerThreshold), M(label_circuitBreakerThresholdUnit_2),
    M(label_actualRs), M(doubleSpinBox_actualRs), M(label_actualRsUnit), M(label_fetRdson),
    M(doubleSpinBox_fetRdson), M(label_fetRdsonUnit), M(label_maxFetPowerLimit),
    M(doubleSpinBox_maxFetPowerLimit), M(label_maxFetPowerLimitUnit), M(label_faultTimer),
    M(comboBox_faultTimer), M(toolButtonSOA), M(groupBox_startupChar), M(gridLayout_41),
    M(verticalLayout_33), M(verticalLayout_34), M(verticalLayout_35), M(label_VinOnThreshold),
    M(doubleSpinBox_VinOnThreshold), M(label_VinOnThresholdUnit), M(label_uvloThreshold),
    M(doubleSpinBox_uvloThreshold), M(label_uvloThresholdUnit), M(label_uvloHysteresis),
    M(doubleSpinBox_uvloHysteresis), M(label_uvloHysteresisUnit), M(label_ovloThreshold),
    M(doubleSpinBox_ovloThreshold), M(label_ovloThresholdUnit), M(label_ovloHysteresis),
    M(doubleSpinBox_ovloHysteresis), M(label_ovloHysteresisUnit), M(label_IinIoutThreshold),
    M(doubleSpinBox_IinIoutThreshold), M(label_IinIoutThreshold_2), M(label_PoutThreshold),
    M(doubleSpinBox_PoutThreshold), M(label_PoutThresholdUnit), M(label_OT_Threshold),
    M(doubleSpinBox_OT_Threshold), M(label_OT_ThresholdUnit), M(gridLayout_39),
    M(horizontalLayout_6), M(verticalLayout_Res), M(groupBox_1CompRes), M(gridLayout_compRes),
    M(checkBoxStandard1PercentResistors), M(label_r1), M(doubleSpinBox_r1), M(label_r1Unit),
    M(label_r2), M(doubleSpinBox_r2), M(label_r2Unit), M(groupBox_1ParamRes),
    M(gridLayout_parmRes), M(label_minCurrentLimit), M(doubleSpinBox_minCurrentLimit),
    M(label_minCurrentLimitUnit), M(label_typCurrentLimit), M(doubleSpinBox_typCurrentLimit),
    M(label_typCurrentLimitUnit), M(label_maxCurrentLimit), M(doubleSpinBox_maxCurrentLimit),
    M(label_maxCurrentLimitUnit), M(label_minPowerLimit), M(doubleSpinBox_minPowerLimit),
    M(label_minPowerLimitUnit), M(label_typPowerLimit), M(doubleSpinBox_typPowerLimit),
    M(label_typPowerLimitUnit), M(label_maxPowerLimit), M(doubleSpinBox_maxPowerLimit),
    M(label_maxPowerLimitUnit), M(label_rsPower), M(doubleSpinBox_rsPower), M(label_rsPowerUnit),
    M(label_fetPower), M(doubleSpinBox_fetPower), M(label_fetPowerUnit), M(label_faultTimeDelay),
    M(doubleSpinBox_faultTimeDelay), M(label_faultTimeDelayUnit), M(label_insertionDelay),
    M(doubleSpinBox_insertionDelay), M(label_insertionDelayUnit), M(label_retryCycleTime),
    M(doubleSpinBox_retryCycleTime), M(label_retryCycleTimeUnit), M(widget_soa), M(groupBox_step6),
    M(label_pmbusAddress_3), M(comboBox_pmbusAddress), M(toolButton_addressInfo),
    // Register page
    M(registerPage), M(gridLayout_40), M(scrollArea_3), M(scrollAreaWidgetContents_2),
    M(gridLayout_32), M(gridLayout_30), M(groupBox_registerPage_telemetry), M(gridLayout_29),
    M(groupBox_registerPage_averagedTelemetry), M(groupBox_registerPage_EIN),
    M(pushButton_registerPage_updateTelemetry), M(pushButton_registerPage_CLEAR_PIN_PEAK),
    M(pushButton_registerPage_additionalVoltageTelemetry), M(pushButton_registerPage_viewEIN),
    M(groupBox_registerPage_immediateTelemetry), M(groupBox_registerPage_immediateTelemetry_2),
    M(groupBox_registerPage_outputControl), M(groupBox_registerPage_identificationInformation),
    M(groupBox_4), M(gridLayout_21), M(groupBox_registerPage_immediateBlackBox),
    M(groupBox_registerPage_GPIO_status), M(gridLayout_22), M(label_GPIO0), M(spinBox_GPIO0),
    M(label_GPIO1), M(spinBox_GPIO1), M(groupBox_interrupts),
    M(groupBox_registerPage_secondTierStatus), M(gridLayout_24),
    M(pushButton_registerPage_updateStatusRegisters), M(pushButton_registerPage_STORE_USER_ALL),
    M(pushButton_CLEAR_FAULTS), M(pushButton_registerPage_RESTORE_USER_ALL),
    M(groupBox_registerPage_statusWord), M(groupBox_registerPage_statusSecondTier),
    M(gridLayout_107), M(groupBox_registerPage_statusInput), M(groupBox_registerPage_statusCML),
    M(pushButton_gotoAdditionalRegisters), M(groupBox_registerPage_diagnosticWord),
    M(groupBox_registerPage_diagnosticWord_BBread),
    // Pin demo
    M(pinDemoPage), M(gridLayout_46), M(scrollArea_6), M(scrollAreaWidgetContents_6),
    M(gridLayout_47), M(widgetPinDemoPage),
    };
#undef M
}

// The boxes and the demo widget that build their insides with their own forms.
QSet<QObject *> boxesWithOwnForms(const Ui_DeviceStackedWidgetGrp2 &ui)
{
    // Used with insideAnyOf to leave out what these widgets contain, while the widgets themselves
    // remain subject to the checks. Their inner objects are named by their own forms and may
    // repeat a name of this form. A newly added widget of this kind has to join the set, or its
    // inner names turn up as unlisted or as duplicates.
    return {ui.groupBox_registerPage_averagedTelemetry, ui.groupBox_registerPage_EIN,
            ui.groupBox_registerPage_immediateTelemetry, ui.groupBox_registerPage_immediateTelemetry_2,
            ui.groupBox_registerPage_outputControl, ui.groupBox_registerPage_identificationInformation,
            ui.groupBox_registerPage_immediateBlackBox, ui.groupBox_interrupts,
            ui.groupBox_registerPage_statusWord, ui.groupBox_registerPage_statusInput,
            ui.groupBox_registerPage_statusCML, ui.groupBox_registerPage_diagnosticWord,
            ui.groupBox_registerPage_diagnosticWord_BBread, ui.widgetPinDemoPage};
}

} // namespace

// Most tests read one shared page, built once in initTestCase and also used by the data functions
// to fill their rows with live widget pointers. Tests that show that page or type into it put it
// back afterwards, because later tests expect the first page and the starting values. Tests that
// need another application font, a translator, or changed texts build a page of their own. Many
// row bodies are short because the shared form checks do the comparing.
class TestPageFormGrp2 : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before the first data function, which is why those functions can
    // dereference the page without checking it. If it fails, the test functions are not run.
    void initTestCase();
    void cleanupTestCase();

    // Qt Test calls the slots in the order they are declared here, and calls a slot whose name
    // ends in _data just before the test of the same name. Both halves of a pair must keep
    // matching names; a data function without its partner would never be called.
    void pagesInOrder();
    void namedPageKeepsItsName();
    void unbuiltFormHoldsNoWidgets();
    void membersAreTheNamedWidgets_data();
    void membersAreTheNamedWidgets();
    void everyMemberCarriesItsName_data();
    void everyMemberCarriesItsName();
    void noUnlistedNamedObjects();
    void blockViewPositions_data();
    void blockViewPositions();
    void readOutsFitTheirWidestReading_data();
    void readOutsFitTheirWidestReading();
    void communicationsRowShowsWhole_data();
    void communicationsRowShowsWhole();
    void blockViewScrollsInsteadOfSqueezing();
    void fonts_data();
    void fonts();
    void lamps_data();
    void lamps();
    void wiresArePainted();
    void styleSheets_data();
    void styleSheets();
    void icons_data();
    void icons();
    void tips_data();
    void tips();
    void richTexts_data();
    void richTexts();
    void spinBoxes_data();
    void spinBoxes();
    void comboBoxes_data();
    void comboBoxes();
    void gridPlaces_data();
    void gridPlaces();
    void scrollAreas_data();
    void scrollAreas();
    void homePageAfterSetUp();
    void designPageAfterSetUp();
    void registerPageAfterSetUp();
    void translatesInItsOwnContext();
    void retranslationRestoresTextsAndRefillsCombos();

private:
    // The shared form together with the stacked widget it is built on. It is filled by
    // initTestCase and emptied by cleanupTestCase, so it must not be touched outside that span.
    // Rows hold plain pointers into it, which stay valid because nothing rebuilds the page between
    // a data function and its test.
    std::unique_ptr<Page> page;
};

void TestPageFormGrp2::initTestCase()
{
    // The form is built here and not in a member initialiser, so a failure while building it is
    // reported as part of the test run.
    page.reset(new Page);
}

void TestPageFormGrp2::cleanupTestCase()
{
    // Destroys the widgets while the application object still exists, since widgets must not
    // outlive it. After this the pointers handed to the data rows are dangling, which does no harm
    // because no row runs any more.
    page.reset();
}

void TestPageFormGrp2::pagesInOrder()
{
    // This page was given no object name before the form was set up, and the form supplies its own
    // default. namedPageKeepsItsName covers the opposite case, where a name is already there.
    QStackedWidget &w = page->widget;
    const Ui_DeviceStackedWidgetGrp2 &ui = page->ui;
    QCOMPARE(w.objectName(), QStringLiteral("stackedWidget"));
    QCOMPARE(w.count(), 4);
    // The index order is part of what other code depends on: blockViewPositions switches to
    // indexes 0 and 1 and means the home and the design page by them. Position and object name are
    // both compared, so two pages swapped together with their names would still be noticed through
    // the member pointers.
    const QList<QWidget *> pages = {ui.homePage, ui.designPage, ui.registerPage, ui.pinDemoPage};
    const QStringList names = {"homePage", "designPage", "registerPage", "pinDemoPage"};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(w.widget(i), pages[i]);
        QCOMPARE(w.widget(i)->objectName(), names[i]);
    }
    QCOMPARE(w.currentIndex(), 0);
    QCOMPARE(w.currentWidget(), ui.homePage);
    // Widgets without a font of their own take over this size from the stack. The register page
    // depends on it: registerPageAfterSetUp demands that its widgets set no font, and fonts_data
    // still expects 8 points for them.
    QCOMPARE(w.font().pointSize(), 8);
    QCOMPARE(w.windowTitle(), QString());
    for (QWidget *p : {ui.homePage, ui.designPage}) {
        QCOMPARE(p->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(p->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    }
    QCOMPARE(ui.registerPage->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
}

void TestPageFormGrp2::namedPageKeepsItsName()
{
    // A bare stacked widget is used here because the name has to be set before setupUi runs. The
    // built pages become children of this widget and are destroyed with it at the end of the test.
    QStackedWidget w;
    w.setObjectName(QStringLiteral("QP7410StackedWidget"));
    Ui_DeviceStackedWidgetGrp2 ui;
    // Order matters: the name is given first, then the form is built. Setting it afterwards would
    // prove nothing, since any later name simply replaces the earlier one.
    ui.setupUi(&w);
    QCOMPARE(w.objectName(), QStringLiteral("QP7410StackedWidget"));
    QCOMPARE(w.count(), 4);
    QCOMPARE(w.currentIndex(), 0);
}

// The page template value-initialises the form it derives from and relies on every member
// being null until the chip page builds the tree.
void TestPageFormGrp2::unbuiltFormHoldsNoWidgets()
{
    // The empty braces make this value-initialisation, which sets the pointers to null. Without
    // them the pointers could hold arbitrary values, and reading them in the loop below would be
    // undefined.
    const Ui_DeviceStackedWidgetGrp2 ui{};
    for (const Member &m : namedMembers(ui))
        QVERIFY2(!m.second, m.first);
    // The spacers are tested apart from the loop because namedMembers cannot hold them.
    QVERIFY(!ui.horizontalSpacer && !ui.horizontalSpacer_2);
}

// Every member is the one widget of its name on the page, of the class the page code casts it
// to, with the caption and tool tip the user sees. A null caption is not checked; a null tool
// tip means the widget has none.
void TestPageFormGrp2::membersAreTheNamedWidgets_data()
{
    // Stored as QObject so that one column serves widgets of different classes. The class itself
    // travels in the next column as the text of its type name, since a type_info cannot be copied
    // into a row.
    QTest::addColumn<QObject *>("member");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");

    const Ui_DeviceStackedWidgetGrp2 &ui = page->ui;
    // A default-constructed string is null, not merely empty, and that difference carries meaning
    // in these rows. In the caption column it switches the comparison off, which suits frames,
    // spin boxes and other widgets without a caption. In the tool tip column it stands for having
    // no tip.
    const QString none;
    auto row = [](const char *name, QObject *member, const std::type_info &type, const QString &text,
                  const QString &toolTip) {
        // The type name has an implementation-defined spelling, so it serves only for comparison
        // with another name from the same build, not for reading. The row tag doubles as the
        // expected object name: membersAreTheNamedWidgets reads it back with currentDataTag.
        QTest::newRow(name) << member << QByteArray(type.name()) << text << toolTip;
    };
    // The captions contain characters such as the ohm and degree signs, so the literals are
    // decoded explicitly as UTF-8 and do not go through a narrower encoding.
    auto t = [](const char *s) { return QString::fromUtf8(s); };
// Stringising the member name gives the row its tag, so tag and member always come from the same
// word. The type argument is the class itself, for example groupBoxEinEout for a box of our own,
// which is stricter than asking whether the widget is some QGroupBox.
#define R(name, type, text, tip) row(#name, ui.name, typeid(type), text, tip)

    // Home page: the block view.
    R(label_vout, QLabel, t("VOUT: "), none);
    R(label_voutMax, QLabel, t("VOUT MAX: "), none);
    R(label_voutMin, QLabel, t("VOUT MIN: "), none);
    R(label_peakPin, QLabel, t("PEAK PIN: "), none);
    R(label_temperature, QLabel, t("TEMP: "), none);
    R(label_iin, QLabel, t("IIN: "), none);
    R(label_pin, QLabel, t("PIN: "), none);
    R(label_vin, QLabel, t("VIN: "), none);
    R(label_vshunt, QLabel, t("VSHUNT: "), none);
    R(label_vaux, QLabel, t("VAUX: "), none);
    R(label_vaux1, QLabel, t("VAUX1: "), none);
    R(checkBox_ein, QCheckBox, t("EIN: "), t("READ_EIN enabled when checked"));
    R(checkBox_einLogging, QCheckBox, t("Enable EIN logging"), none);
    R(pushButton_clearPinPeak, QPushButton, t("Clear PEAK PIN"), none);
    R(line_in, QFrame, none, none);
    R(line_out, QFrame, none, none);
    R(line_vaux, QFrame, none, none);
    R(line_SMBA, QFrame, none, none);
    R(groupBox_qp7410, QGroupBox, t(""), none);
    R(label_in, QLabel, t("IN"), none);
    R(label_out, QLabel, t("OUT"), none);
    R(label_aux, QLabel, t("AUX"), none);
    R(label_model, QLabel, t("model (addr: 0x40)"), none);
    R(toolButton_deviceOnOff, QToolButton, t("..."), t("Turn off device"));
    R(label_deviceOff, QLabel, t("OFF"), none);
    R(layoutWidget_2, QWidget, none, none);
    R(toolButton_info, QToolButton, t(""), t("Manufacturers Information"));
    R(toolButton_displayOptions, QToolButton, t(""), t("Change Option Display"));
    R(toolButton_deviceConfig, QToolButton, t(""), t("Device Configuration"));
    R(toolButton_deviceTool, QToolButton, t(""), t("Design Tool"));
    R(toolButton_telemetry, QToolButton, t(""), t("Device Telemetry"));
    // Home page: the plot area.
    R(scrollArea, QScrollArea, none, none);
    R(scrollArea_2, QScrollArea, none, none);
    R(groupBox_telemetryLogging, QGroupBox, t("Telemetry Plots"), none);
    R(frame_2, QFrame, none, none);
    R(telemetryPlottingFrame, QFrame, none, none);
    R(checkBox_plt_Vout, QCheckBox, t("VOUT"), none);
    R(checkBox_plt_vin, QCheckBox, t("VIN"), none);
    R(checkBox_plt_iin, QCheckBox, t("IIN/IOUT"), none);
    R(checkBox_plt_pin, QCheckBox, t("PIN/POUT"), none);
    R(checkBox_plt_vaux, QCheckBox, t("VAUX"), none);
    R(checkBox_plt_avevout, QCheckBox, t("VOUT_avg"), none);
    R(checkBox_plt_avevin, QCheckBox, t("VIN_avg"), none);
    R(checkBox_plt_aveiin, QCheckBox, t("IIN/IOUT_avg"), none);
    R(checkBox_plt_avepin, QCheckBox, t("PIN/POUT_avg"), none);
    R(checkBox_plt_avevaux, QCheckBox, t("VAUX_avg"), none);
    R(checkBox_plt_temp, QCheckBox, t("TEMP"), none);

    // Design tool: general requirements.
    R(scrollArea_4, QScrollArea, none, none);
    R(graphicsView, QGraphicsView, none, none);
    R(widget_soa, QWidget, none, none);
    R(groupBox_step1, QGroupBox, t("General Requirements"), none);
    R(label_inputVoltage, QLabel, t("Input Voltage"), none);
    R(doubleSpinBox_inputVoltage, QDoubleSpinBox, none, none);
    R(label_inputVoltageUnit, QLabel, t("V"), none);
    R(label_maxLoadCurrent, QLabel, t("Maximum Load Current"), none);
    R(doubleSpinBox_maxLoadCurrent, QDoubleSpinBox, none, none);
    R(label_maxLoadCurrentUnit, QLabel, t("A"), none);
    R(label_maxVaux1, QLabel, t("Maximum VAUX1"), none);
    R(doubleSpinBox_maxVaux1, QDoubleSpinBox, none, t("Min: 0.82, Max: 20"));
    R(label_maxVaux1Unit, QLabel, t("V"), none);
    R(label_vauxMultiplier, QLabel, t("Vaux to Vaux1 Multiplier"), none);
    R(doubleSpinBox_vauxMultiplier, QDoubleSpinBox, none, none);
    R(label_vauxMultiplierUnit, QLabel, t(""), none);
    // Switch protection.
    R(groupBox_step2, QGroupBox, t("Switch Protection"), none);
    R(label_currentLimitRange, QLabel, t("Current Limit Range "), none);
    R(comboBox_currentLimitRange, QComboBox, none, none);
    R(label_currentLimitThresholdUnit_2, QLabel, t("mV"), none);
    R(label_currentLimitThreshold, QLabel, t("Current Limit Threshold"), none);
    R(doubleSpinBox_currentLimitThreshold, QDoubleSpinBox, none, none);
    R(label_currentLimitThresholdUnit, QLabel, t("mV"), none);
    R(label_circuitBreakerThresholdUnit, QLabel, t(""), none);
    R(label_circuitBreakerCurrentLimitRatio, QLabel, t("CB / CL Ratio"), none);
    R(comboBox_circuitBreakerCurrentLimitRatio, QComboBox, none, none);
    R(label_circuitBreakerThreshold, QLabel, t("CB Threshold"), none);
    R(doubleSpinBox_circuitBreakerThreshold, QDoubleSpinBox, none, none);
    R(label_circuitBreakerThresholdUnit_2, QLabel, t("mV"), none);
    R(label_actualRs, QLabel, t("Current Sense Resistor (Rs)"), none);
    R(doubleSpinBox_actualRs, QDoubleSpinBox, none, t("Min: 0.1, Max: 1"));
    R(label_actualRsUnit, QLabel, t("mΩ"), none);
    R(label_fetRdson, QLabel, t("Pass MOSFET Rdson @ 25°C"), none);
    R(doubleSpinBox_fetRdson, QDoubleSpinBox, none, t("Min: 0, Max: 100"));
    R(label_fetRdsonUnit, QLabel, t("mΩ"), none);
    R(label_maxFetPowerLimit, QLabel, t("Max MOSFET Power Limit"), none);
    R(doubleSpinBox_maxFetPowerLimit, QDoubleSpinBox, none, none);
    R(label_maxFetPowerLimitUnit, QLabel, t("W"), none);
    R(label_faultTimer, QLabel, t("Fault Timer"), none);
    R(comboBox_faultTimer, QComboBox, none, none);
    R(toolButtonSOA, QToolButton, t("MOSFET SOA Profile"), none);
    // Fault thresholds.
    R(groupBox_startupChar, QGroupBox, t("Fault Thresholds"), none);
    R(label_VinOnThreshold, QLabel, t("VIN ON Threshold"), none);
    R(label_VinOnThresholdUnit, QLabel, t("V"), none);
    R(label_uvloThreshold, QLabel, t("Vin UVLO Threshold"), none);
    R(label_uvloThresholdUnit, QLabel, t("V"), none);
    R(label_uvloHysteresis, QLabel, t("Vin UVLO Hysteresis"), none);
    R(label_uvloHysteresisUnit, QLabel, t("V"), none);
    R(label_ovloThreshold, QLabel, t("Vin OVLO Threshold"), none);
    R(label_ovloThresholdUnit, QLabel, t("V"), none);
    R(label_ovloHysteresis, QLabel, t("Vin OVLO Hysteresis"), none);
    R(label_ovloHysteresisUnit, QLabel, t("V"), none);
    R(label_IinIoutThreshold, QLabel, t("IIN / IOUT Threshold"), none);
    R(label_IinIoutThreshold_2, QLabel, t("A"), none);
    R(label_PoutThreshold, QLabel, t("POUT Threshold"), none);
    R(label_PoutThresholdUnit, QLabel, t("W"), none);
    R(label_OT_Threshold, QLabel, t("OT Threshold"), none);
    R(label_OT_ThresholdUnit, QLabel, t("°C"), none);
    // Results.
    R(groupBox_1CompRes, QGroupBox, t("Component Results"), none);
    R(checkBoxStandard1PercentResistors, QCheckBox, t("Std. 1% Resistors"), none);
    R(label_r1, QLabel, t("R1"), none);
    R(label_r1Unit, QLabel, t("kΩ"), none);
    R(label_r2, QLabel, t("R2"), none);
    R(label_r2Unit, QLabel, t("kΩ"), none);
    R(groupBox_1ParamRes, QGroupBox, t("Parametric Results"), none);
    R(label_minCurrentLimit, QLabel, t("Minimum Current Limit"), none);
    R(label_minCurrentLimitUnit, QLabel, t("A"), none);
    R(label_typCurrentLimit, QLabel, t("Typical Current Limit"), none);
    R(label_typCurrentLimitUnit, QLabel, t("A"), none);
    R(label_maxCurrentLimit, QLabel, t("Maximum Current Limit"), none);
    R(label_maxCurrentLimitUnit, QLabel, t("A"), none);
    R(label_minPowerLimit, QLabel, t("Min FET Power Limit"), none);
    R(label_minPowerLimitUnit, QLabel, t("W"), none);
    R(label_typPowerLimit, QLabel, t("Typ FET Power Limit"), none);
    R(label_typPowerLimitUnit, QLabel, t("W"), none);
    R(label_maxPowerLimit, QLabel, t("Max FET Power Limit"), none);
    R(label_maxPowerLimitUnit, QLabel, t("W"), none);
    R(label_rsPower, QLabel, t("Rs Power Dissipation"), none);
    R(label_rsPowerUnit, QLabel, t("W"), none);
    R(label_fetPower, QLabel, t("FET Power Dissipation"), none);
    R(label_fetPowerUnit, QLabel, t("W"), none);
    R(label_faultTimeDelay, QLabel, t("Fault Time Delay"), none);
    R(label_faultTimeDelayUnit, QLabel, t("ms"), none);
    R(label_insertionDelay, QLabel, t("Insertion Delay"), none);
    R(label_insertionDelayUnit, QLabel, t("ms"), none);
    R(label_retryCycleTime, QLabel, t("Retry Cycle Time"), none);
    R(label_retryCycleTimeUnit, QLabel, t("ms"), none);
    R(doubleSpinBox_retryCycleTime, QDoubleSpinBox, none, none);
    // Communications.
    R(groupBox_step6, QGroupBox, t("Communications"), none);
    R(label_pmbusAddress_3, QLabel, t("PMBus Slave Address"), none);
    R(comboBox_pmbusAddress, QComboBox, none, none);
    R(toolButton_addressInfo, QToolButton, t("?"), t("PMBus Slave Address Table"));

    // Register page.
    R(scrollArea_3, QScrollArea, none, none);
    R(groupBox_registerPage_telemetry, QGroupBox, t("Telemetry"), none);
    R(groupBox_registerPage_averagedTelemetry, groupBoxAvgTelemetry, t("Averaged"), none);
    R(groupBox_registerPage_EIN, groupBoxEinEout, t("EIN"), t("READ_EIN enabled when checked"));
    R(groupBox_registerPage_immediateTelemetry, groupBoxTelemetry, t("Immediate"), none);
    R(groupBox_registerPage_immediateTelemetry_2, groupBoxVauxPeakPin, t("Immediate (discrete)"), none);
    R(pushButton_registerPage_updateTelemetry, QPushButton, t("Update Telemetry"), none);
    R(pushButton_registerPage_additionalVoltageTelemetry, QPushButton, t("Additional Voltage Telemetry"), none);
    R(pushButton_registerPage_CLEAR_PIN_PEAK, QPushButton, t("CLEAR_PIN_PEAK"), none);
    R(pushButton_registerPage_viewEIN, QPushButton, t("View EIN Raw Data"), none);
    R(groupBox_registerPage_outputControl, groupBoxOutputControl, t("Output Control"), none);
    R(groupBox_registerPage_identificationInformation, groupBoxIdInfo, t("Identification Information"), none);
    R(groupBox_4, QGroupBox, t("Status"), none);
    R(groupBox_registerPage_immediateBlackBox, groupBoxBBTelemetry,
      t("Immediate (IO Mode: BLACK_BOX_READ -- time aligned)"), none);
    R(groupBox_registerPage_GPIO_status, QGroupBox, t("GPIO"), none);
    R(label_GPIO0, QLabel, t("GPIO0"), none);
    R(spinBox_GPIO0, QSpinBox, none, none);
    R(label_GPIO1, QLabel, t("GPIO1"), none);
    R(spinBox_GPIO1, QSpinBox, none, none);
    R(groupBox_interrupts, groupBoxSmbaPGoodInterrupts, t("Interrupts"), none);
    R(groupBox_registerPage_secondTierStatus, QGroupBox, t("Register Operation Control"), none);
    R(pushButton_registerPage_updateStatusRegisters, QPushButton, t("Update Status"), none);
    R(pushButton_registerPage_STORE_USER_ALL, QPushButton, t("STORE_USER_ALL"),
      t("Enable/disable via Device Configuration -> Device Setup -> EFh."));
    R(pushButton_CLEAR_FAULTS, QPushButton, t("CLEAR_FAULTS"), none);
    R(pushButton_registerPage_RESTORE_USER_ALL, QPushButton, t("RESTORE_USER_ALL"), none);
    R(groupBox_registerPage_statusWord, groupBoxStatusWord, t("STATUS_WORD (IO Mode: discrete)"), none);
    R(groupBox_registerPage_statusSecondTier, QGroupBox, t("Second Tier (IO Mode: discrete)"), none);
    R(groupBox_registerPage_statusInput, groupBoxStatusInput, t("STATUS_INPUT (msb - lsb)"), none);
    R(groupBox_registerPage_statusCML, groupBoxStatusCML, t("STATUS_CML (msb - lsb)"), none);
    R(pushButton_gotoAdditionalRegisters, QPushButton, t("See Additional Detailed Registers"), none);
    R(groupBox_registerPage_diagnosticWord, groupBoxDiagnosticWord, t("DIAGNOSTIC_WORD (IO Mode: discrete)"), none);
    R(groupBox_registerPage_diagnosticWord_BBread, groupBoxDiagnosticWord,
      t("DIAGNOSTIC_WORD (IO Mode: BLACK_BOX_READ -- time aligned)"),
      t("This register is armed after POR or by issuing the CLEAR_FAULTS command.  Bits in the register "
        "are latched by the device at the onset of the SMBus alert signal."));

    // Pin demo: the demo widget labels itself.
    R(scrollArea_6, QScrollArea, none, none);
    R(widgetPinDemoPage, WidgetPinDemoPage, none, none);
#undef R
}

void TestPageFormGrp2::membersAreTheNamedWidgets()
{
    // Just the member is fetched here. The type, caption and tool tip columns are left to
    // classCaptionAndTipRow, which runs within the same row and can fetch them itself.
    QFETCH(QObject *, member);
    const QString name = QString::fromLatin1(QTest::currentDataTag());

    // Has to come first: a null member means the form did not create the widget, and the next line
    // would dereference it.
    QVERIFY(member);
    QCOMPARE(member->objectName(), name);
    classCaptionAndTipRow(member);
}

// The page code reaches a widget through its member, the state files and the translations
// through its object name: the two must never part. Every named member of the form, widgets
// and layouts alike, is the one object of its own name among the form's objects. The register
// boxes keep the names their own forms give their insides, and one of those is a block-view
// name too (the interrupts box's "label_smba"), so the inner names are left out here.
void TestPageFormGrp2::everyMemberCarriesItsName_data()
{
    QTest::addColumn<QObject *>("member");

    const std::vector<Member> members = namedMembers(page->ui);
    // Guards against a member vanishing from the form and from the list at the same time, which
    // the two name searches cannot notice because both start from what is left. Anyone who adds or
    // removes a named member changes the list and this number together.
    QCOMPARE(int(members.size()), 250);
    for (const Member &m : members)
        QTest::newRow(m.first) << m.second;
}

void TestPageFormGrp2::everyMemberCarriesItsName()
{
    QFETCH(QObject *, member);
    const QString name = QString::fromLatin1(QTest::currentDataTag());

    QVERIFY(member);
    QCOMPARE(member->objectName(), name);

    // The search by name goes through the whole tree below the stack, layouts included, as layouts
    // are QObjects too. Objects inside the self-built boxes are then dropped. For label_smba, the
    // block-view caption stays in the result and the interrupts box's own label of that name does
    // not, leaving exactly one.
    const QSet<QObject *> boxes = boxesWithOwnForms(page->ui);
    QList<QObject *> formObjects;
    for (QObject *object : page->widget.findChildren<QObject *>(name))
        if (!insideAnyOf(object, boxes))
            formObjects << object;
    // The size is compared before first() is called, because a failed comparison leaves the
    // function and first() must not be called on an empty list.
    QCOMPARE(formObjects.size(), 1);
    QCOMPARE(formObjects.first(), member);
}

// The other way round: the form builds nothing under a name that has no member (a misspelt
// name would leave its member pointing at a widget the state files cannot find). Qt's own
// helpers are named "qt_..." and the boxes of our own classes name their insides themselves.
void TestPageFormGrp2::noUnlistedNamedObjects()
{
    // A set of strings is built once so that the walk over the tree needs one quick lookup per
    // object and not a scan of the member list.
    QSet<QString> listed;
    for (const Member &m : namedMembers(page->ui))
        listed.insert(QString::fromLatin1(m.first));
    const QSet<QObject *> boxes = boxesWithOwnForms(page->ui);
    QStringList unlisted;
    // findChildren returns descendants and not the stack itself, so the stack's own name needs no
    // entry in the list. Nameless objects are passed over, since the state files and translations
    // work by name and a nameless object cannot clash.
    for (QObject *object : page->widget.findChildren<QObject *>()) {
        const QString name = object->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || insideAnyOf(object, boxes))
            continue;
        if (!listed.contains(name))
            unlisted << name;
    }
    // Names are gathered across the whole tree before comparing, so one run covers several stray
    // names instead of stopping at the first.
    QCOMPARE(unlisted, QStringList());

    // The two spacers of the button row are members too, though nameless.
    const Ui_DeviceStackedWidgetGrp2 &ui = page->ui;
    // Both pointers are checked before anything is read through them. They were proven null on an
    // unbuilt form, so a non-null value here means that setupUi assigned them.
    QVERIFY(ui.horizontalSpacer && ui.horizontalSpacer_2);
    // Positions 0 and 6 are the two ends of the row, with the five icon buttons at 1 to 5 between
    // them. The cast brings both sides of the comparison to the same pointer type, as QCOMPARE
    // needs.
    QCOMPARE(ui.horizontalLayout_13->itemAt(0), static_cast<QLayoutItem *>(ui.horizontalSpacer));
    QCOMPARE(ui.horizontalLayout_13->itemAt(6), static_cast<QLayoutItem *>(ui.horizontalSpacer_2));
    QCOMPARE(ui.horizontalSpacer->sizeHint(), QSize(28, 27));
    QCOMPARE(ui.horizontalSpacer_2->sizeHint(), QSize(27, 27));
    // Expanding on both ends makes the spacers share the spare width, which keeps the five buttons
    // in the middle of the row whatever width is left over.
    for (QSpacerItem *s : {ui.horizontalSpacer, ui.horizontalSpacer_2}) {
        QCOMPARE(s->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(s->sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
    }
}

void TestPageFormGrp2::blockViewPositions_data()
{
    // Widget, expected parent and expected rectangle. The rectangle is in the parent's
    // coordinates, so a figure for a caption in the chip box cannot be compared directly with one
    // for a wire in the surrounding view.
    QTest::addColumn<QWidget *>("widget");
    QTest::addColumn<QWidget *>("parent");
    QTest::addColumn<QRect>("geometry");

    const Ui_DeviceStackedWidgetGrp2 &ui = page->ui;
    // Block-view widgets sit either directly on the scrolled contents or inside the chip box, and
    // these two pointers name the parent for each group.
    QWidget *view = ui.scrollAreaWidgetContents;
    QWidget *chip = ui.groupBox_qp7410;
    auto row = [](const char *name, QWidget *w, QWidget *parent, int x, int y, int width, int height) {
        QTest::newRow(name) << w << parent << QRect(x, y, width, height);
    };
// V places a widget on the view and C places it in the chip box. The figures fit together: the
// input wire starts at 180 and is 46 wide, so it ends where the chip box begins, at 226. The
// output wire starts at 466, on the box's last pixel column, since 226 + 241 is 467. Moving the
// chip box therefore means moving the wires too.
#define V(name, x, y, w, h) row(#name, ui.name, view, x, y, w, h)
#define C(name, x, y, w, h) row(#name, ui.name, chip, x, y, w, h)
    V(label_vout, 530, 43, 200, 16);
    V(label_voutMax, 530, 63, 200, 16);
    V(label_voutMin, 530, 83, 200, 16);
    V(label_peakPin, 16, 84, 171, 20);
    V(label_temperature, 296, 255, 141, 20);
    V(line_out, 466, 43, 46, 16);
    V(label_iin, 16, 24, 171, 16);
    V(label_pin, 16, 64, 171, 20);
    V(checkBox_ein, 16, 150, 171, 20);
    V(checkBox_einLogging, 16, 170, 171, 20);
    V(line_in, 180, 43, 46, 16);
    V(groupBox_qp7410, 226, 4, 241, 251);
    V(label_vin, 16, 38, 171, 20);
    V(pushButton_clearPinPeak, 20, 110, 89, 23);
    V(label_vshunt, 16, 240, 151, 20);
    V(label_vaux, 16, 200, 121, 20);
    V(label_vaux1, 16, 220, 131, 20);
    V(line_vaux, 180, 200, 46, 20);
    C(label_in, 13, 37, 64, 20);
    C(label_out, 170, 37, 54, 20);
    C(toolButton_ov, 10, 86, 15, 15);
    C(label_ov, 29, 85, 21, 20);
    C(label_uv_2, 178, 61, 21, 20);
    C(toolButton_uv_2, 208, 62, 15, 15);
    C(toolButton_uv, 10, 63, 15, 15);
    C(label_uv, 30, 60, 21, 20);
    C(label_pgd, 170, 85, 28, 20);
    C(toolButton_pgd, 208, 86, 15, 15);
    C(toolButton_smba, 10, 161, 15, 15);
    C(label_smba, 31, 160, 41, 20);
    C(label_oc, 177, 107, 21, 20);
    C(toolButton_oc, 208, 109, 15, 15);
    C(label_ot, 179, 134, 21, 20);
    C(toolButton_ot, 208, 134, 15, 15);
    C(label_model, 30, 10, 181, 18);
    C(layoutWidget_2, 10, 207, 215, 42);
    C(line_SMBA, 34, 161, 35, 1);
    C(toolButton_deviceOnOff, 210, 2, 25, 20);
    C(label_lo, 180, 157, 21, 20);
    C(toolButton_lo, 208, 159, 15, 15);
    C(label_deviceOff, 60, 40, 101, 101);
    C(toolButton_ff, 10, 111, 15, 15);
    C(label_ff, 32, 109, 21, 20);
    C(toolButton_op, 10, 137, 15, 15);
    C(label_op, 30, 138, 21, 16);
    C(label_aux, 10, 195, 41, 20);
#undef V
#undef C
    // The communications box of the design page has no layout either; its caption grows to its
    // text, and the choice and the button beside it move right as far as it reaches them.
    row("label_pmbusAddress_3", ui.label_pmbusAddress_3, ui.groupBox_step6, 10, 30, 102, 16);
    row("comboBox_pmbusAddress", ui.comboBox_pmbusAddress, ui.groupBox_step6, 159, 30, 107, 20);
    row("toolButton_addressInfo", ui.toolButton_addressInfo, ui.groupBox_step6, 272, 30, 19, 19);
}

// These widgets have no layout: wires and lamps only line up with the chip box where they are
// put, so the positions must hold even once the page is shown and resized.
void TestPageFormGrp2::blockViewPositions()
{
    QFETCH(QWidget *, widget);
    QFETCH(QWidget *, parent);
    QFETCH(QRect, geometry);

    // A read-out keeps its place and may only grow from its size, to fit its readings in the
    // fonts in use.
    QWidget *chip = page->ui.groupBox_qp7410;
    // Three kinds of widget are told apart. Labels outside the chip box and the energy check box
    // may grow from their stated size. Widgets inside the chip box, the wires, the clear button
    // and the logging check box must match their rectangle exactly. The communications caption
    // counts as growing as well, being a label whose parent is not the chip box.
    const bool grows = parent != chip && (qobject_cast<QLabel *>(widget) || widget == page->ui.checkBox_ein);
    // Picks out the address choice and the table button. Their size and height on the page are
    // fixed, while their x may increase to make room for a wide caption.
    const bool followsCaption = parent == page->ui.groupBox_step6 && widget != page->ui.label_pmbusAddress_3;
    // Run several times per row: before the page is shown and again after each page switch. A
    // failed comparison inside the lambda leaves only the lambda, so the failure is recorded and
    // the test still goes on to put the shared page back to its first page and hide it.
    auto check = [&] {
        if (followsCaption) {
            QCOMPARE(widget->size(), geometry.size());
            QCOMPARE(widget->y(), geometry.y());
            QVERIFY(widget->x() >= geometry.x());
            // right() is the last pixel column that belongs to the caption, so a strictly greater
            // x means that the two do not overlap. With the stated sizes the caption ends at 10 +
            // 102 - 1 = 111 and the choice starts at 159.
            QVERIFY(widget->x() > page->ui.label_pmbusAddress_3->geometry().right());
            return;
        }
        if (!grows) {
            QCOMPARE(widget->geometry(), geometry);
            return;
        }
        QCOMPARE(widget->pos(), geometry.topLeft());
        // Growth is allowed in both directions, shrinking in neither. The message carries the
        // actual size because a bare failed condition would not show by how much it fell short.
        QVERIFY2(widget->width() >= geometry.width() && widget->height() >= geometry.height(),
                 qPrintable(QString("%1 x %2").arg(widget->width()).arg(widget->height())));
        // A read-out to the left of the chip box must end before the box however much it grows.
        // The current read-out, for instance, starts at 16 with width 171, so its last column is
        // 186 and it has room up to 225. Read-outs that start further right, such as the
        // temperature below the box, are exempt.
        if (widget->x() < chip->x())
            QVERIFY(widget->geometry().right() < chip->x());
    };

    QCOMPARE(widget->parentWidget(), parent);
    check();
    QStackedWidget &w = page->widget;
    // Smaller than the block view's contents on purpose. If some layout did manage these widgets,
    // a tight window like this would push them out of place or squeeze them.
    w.resize(500, 300);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Index 0 shows the block view and index 1 the design page with the communications box. Making
    // a page current activates its layouts, and the event processing lets pending layout work
    // finish before the positions are compared again.
    for (int index : {0, 1}) {
        w.setCurrentIndex(index);
        QCoreApplication::processEvents();
        check();
    }
    // The page is shared, so it goes back to the state the next test expects: first page current
    // and not on screen.
    w.setCurrentIndex(0);
    w.hide();
}

void TestPageFormGrp2::readOutsFitTheirWidestReading_data()
{
    readOutColumns();
    const Ui_DeviceStackedWidgetGrp2 &ui = page->ui;
    // The tag is free text here and does not name the member, because several rows test the same
    // label with different readings.
    auto row = [](const char *name, QWidget *w, const QString &text) { QTest::newRow(name) << w << text; };
    // Readings seen clipped on a running page, then the extremes of the chip's codes: input
    // power 1070 W, current 204.8 A, voltages 88 V (VAUX1 16 times the pin's 1.365 V), the
    // shunt 25.6 mV.
    row("auxiliary rail seen", ui.label_vaux1, "VAUX1: 12.800V");
    // Wider than the chip's own extreme of 25.6 mV further down, so this row and not that one sets
    // the width the shunt read-out needs.
    row("shunt seen", ui.label_vshunt, "VSHUNT: 4994.0mV");
    // The pin's largest reading times the largest multiplier: 1.365 V x 16 = 21.840 V. It has as
    // many characters as the 12.800 V reading above, but other digits, whose widths can differ in
    // a proportional font.
    row("auxiliary rail", ui.label_vaux1, "VAUX1: 21.840V");
    row("auxiliary pin", ui.label_vaux, "VAUX: 1.365V");
    row("shunt", ui.label_vshunt, "VSHUNT: 25.6mV");
    row("shunt, no coefficients", ui.label_vshunt, "VSHUNT: ----mV");
    row("peak power", ui.label_peakPin, "PEAK PIN: 1070.292W");
    row("power", ui.label_pin, "PIN: 1070.292W");
    row("current", ui.label_iin, "IIN: 204.794A");
    row("input voltage", ui.label_vin, "VIN: 88.254V");
    row("output voltage", ui.label_vout, "VOUT: 88.254V");
    row("highest output voltage", ui.label_voutMax, "VOUT MAX: 88.254V");
    row("lowest output voltage", ui.label_voutMin, "VOUT MIN: 88.254V");
    // The degree sign is appended as a character code, which keeps it independent of how the plain
    // literal beside it is converted to a string.
    row("temperature low", ui.label_temperature, QString("TEMP: -306.0") + QChar(0x00B0) + "C");
    row("temperature high", ui.label_temperature, QString("TEMP: 205.9") + QChar(0x00B0) + "C");
    row("input energy", ui.checkBox_ein, "EIN: 1070.292W");
}

// Each read-out set offscreen to the widest text it can show: all of it fits, nothing is
// cut at the right edge or at the top and bottom.
void TestPageFormGrp2::readOutsFitTheirWidestReading()
{
    // Fetches the widget and the text of the current row itself, which is why nothing is fetched
    // here.
    readOutFitsRow();
}

// The design page's communications row at 1600 x 1000, in the application's font and in one
// spaced so widely that the form's 102 pixels hold "PMBus Slave Address" in no font installed (the
// form sets the sizes of its fonts, not their letter spacing): the caption shows its text whole,
// on one line, and the address choice and the table's button stand beside it, within their group.
void TestPageFormGrp2::communicationsRowShowsWhole_data()
{
    QTest::addColumn<int>("spacing");  // pixels added between the application font's letters
    // Zero leaves the application font as it is, so this row checks the ordinary look.
    QTest::newRow("application font") << 0;
    // The caption has 19 characters including its two spaces, so 8 extra pixels each add 19 x 8 =
    // 152 pixels. That alone exceeds the 149 pixels up to the address choice's usual place,
    // whatever the letters themselves measure, so the row forces the choice to move in any font.
    QTest::newRow("widely spaced font") << 8;
}

void TestPageFormGrp2::communicationsRowShowsWhole()
{
    QFETCH(int, spacing);
    // The application's font comes back however the row ends; every widget follows it.
    struct FontKept
    {
        // The font is copied when the guard is created, before anything changes it. The destructor
        // also runs when a failed check returns early, so later tests do not inherit the wide
        // spacing. The guard is declared before the page, so the page is destroyed first and the
        // font is restored after that.
        const QFont font = QApplication::font();
        ~FontKept() { QApplication::setFont(font); }
    } kept;
    if (spacing > 0) {
        // Starting from a copy of the saved font changes the letter spacing and nothing else.
        // Family and size stay those of the application, so the two rows differ in one property.
        QFont spaced = kept.font;
        spaced.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
        QApplication::setFont(spaced);
    }
    // Built only after the application font is set, so that the form works out its caption width
    // with the font under test. A page of its own also keeps the shared page's size and current
    // page untouched.
    Page p;
    const Ui_DeviceStackedWidgetGrp2 &ui = p.ui;
    p.widget.resize(1600, 1000);
    p.widget.setCurrentWidget(ui.designPage);
    p.widget.show();
    // Sizes of widgets in layouts are settled once the window is on screen. Waiting for exposure
    // and then handling pending events makes sure that the measurements below are not taken
    // halfway through.
    QVERIFY(QTest::qWaitForWindowExposed(&p.widget));
    QCoreApplication::processEvents();

    QLabel *caption = ui.label_pmbusAddress_3;
    const QFontMetrics metrics = caption->fontMetrics();
    // Measured with the caption's own font metrics, not the application's, because the form gives
    // the caption its own size. The result is the width the text needs on a single line.
    const int textWidth = metrics.horizontalAdvance(caption->text());
    // Proves that the wide row really tests something: 102 is the caption's form width and 47 the
    // gap behind it, since 10 + 102 + 47 = 159 is where the address choice normally starts. Text
    // wider than 149 pixels cannot fit without moving the neighbours.
    if (spacing > 0)
        QVERIFY2(textWidth > 102 + 47, qPrintable(QString::number(textWidth)));
    // contentsRect leaves out any frame and margin, so it is the room the text really gets. The
    // message gives the text, the width it needs and the width it has.
    QVERIFY2(caption->contentsRect().width() >= textWidth,
             qPrintable(QString("%1 needs %2, has %3")
                            .arg(caption->text())
                            .arg(textWidth)
                            .arg(caption->contentsRect().width())));
    QVERIFY(caption->contentsRect().height() >= metrics.height());
    // Checked from left to right as a chain: the caption ends before the choice, the choice before
    // the button, and the button before the edge of the group. Together the three comparisons rule
    // out any overlap in the row and any part cut off by the group.
    QVERIFY(caption->geometry().right() < ui.comboBox_pmbusAddress->x());
    QVERIFY(ui.comboBox_pmbusAddress->geometry().right() < ui.toolButton_addressInfo->x());
    QVERIFY(ui.toolButton_addressInfo->geometry().right() < ui.groupBox_step6->width());
    QVERIFY(ui.comboBox_pmbusAddress->geometry().bottom() < ui.groupBox_step6->height());
    QVERIFY(caption->isVisible());
}

// A small window scrolls the block view rather than squeezing it, and a tall one gives the
// extra height to the plots, never more than 290 pixels to the block view.
void TestPageFormGrp2::blockViewScrollsInsteadOfSqueezing()
{
    // Its own page, because the test resizes the window twice and the shared page is expected to
    // keep its state.
    Page p;
    const Ui_DeviceStackedWidgetGrp2 &ui = p.ui;
    p.widget.resize(500, 400);
    p.widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.widget));
    QCoreApplication::processEvents();
    // The window is 500 wide, yet the contents keep at least 780, so about 280 pixels or more must
    // be reached by scrolling. This is what protects the hand-placed widgets from being cut off
    // for good in a small window.
    QVERIFY(ui.scrollAreaWidgetContents->width() >= 780);
    QVERIFY(ui.scrollAreaWidgetContents->height() >= 280);
    QVERIFY(ui.scrollArea->horizontalScrollBar()->isVisible());
    // A visible bar could still have nothing to scroll, for example if it were set to be always
    // on. A maximum above zero shows that there is a real distance to move.
    QVERIFY(ui.scrollArea->horizontalScrollBar()->maximum() > 0);
    QVERIFY(ui.scrollAreaWidgetContents_5->width() >= 780);

    // Now wider than 780 and far taller than both areas need. The width should make the bar
    // disappear, and the height shows where the surplus goes.
    p.widget.resize(1200, 1400);
    QCoreApplication::processEvents();
    QCOMPARE(ui.scrollArea->maximumHeight(), 290);
    QVERIFY(ui.scrollArea->height() <= 290);
    // With 1400 pixels in all and at most 290 for the block view, some 1110 remain for the plots
    // before margins and spacing. The bound of 800 leaves generous slack for those and for style
    // differences.
    QVERIFY(ui.scrollArea_2->height() > 800);
    QVERIFY(!ui.scrollArea->horizontalScrollBar()->isVisible());
}

void TestPageFormGrp2::fonts_data()
{
    fontColumns();

    const Ui_DeviceStackedWidgetGrp2 &ui = page->ui;
    // A local name for the shared helper that adds one row, so that the macro below reads like the
    // ones in the other data functions.
    const auto row = font;
// The size is in points. Tag and widget come from the same word, as in the other row macros of
// this class.
#define F(name, size, bold) row(#name, ui.name, size, bold)
    // Block view.
    for (auto readOut : {std::make_pair("label_vout", ui.label_vout), std::make_pair("label_voutMax", ui.label_voutMax),
                         std::make_pair("label_voutMin", ui.label_voutMin), std::make_pair("label_peakPin", ui.label_peakPin),
                         std::make_pair("label_temperature", ui.label_temperature), std::make_pair("label_iin", ui.label_iin),
                         std::make_pair("label_pin", ui.label_pin), std::make_pair("label_vin", ui.label_vin),
                         std::make_pair("label_vshunt", ui.label_vshunt), std::make_pair("label_vaux", ui.label_vaux),
                         std::make_pair("label_vaux1", ui.label_vaux1)})
        row(readOut.first, readOut.second, 11, true);
    F(checkBox_ein, 11, true);
    F(checkBox_einLogging, 10, true);
    F(pushButton_clearPinPeak, 8, false);
    // Widgets in Qt inherit the font properties they do not set themselves, so this large size
    // would reach the captions inside the chip box. The rows that follow pin smaller or larger
    // sizes for those children, which shows that each of them states its own.
    F(groupBox_qp7410, 20, false);
    F(label_in, 12, true);
    F(label_out, 10, true);
    F(label_model, 12, true);
    F(label_aux, 12, true);
    F(label_deviceOff, 42, false);
    // The tags are taken from the object names at run time because the macro cannot be used in a
    // loop. The text behind qPrintable lives until the end of the call, so the helper must not
    // keep the pointer.
    for (QLabel *caption : {ui.label_ov, ui.label_uv, ui.label_uv_2, ui.label_pgd, ui.label_smba,
                            ui.label_oc, ui.label_ot, ui.label_lo, ui.label_ff, ui.label_op})
        row(qPrintable(caption->objectName()), caption, 10, false);
    F(groupBox_telemetryLogging, 8, true);
    F(checkBox_plt_temp, 8, true);
    // Design page: bold boxes, normal captions and inputs, bold results.
    F(groupBox_step1, 8, true);
    F(groupBox_step2, 8, true);
    F(groupBox_startupChar, 8, true);
    F(groupBox_1CompRes, 8, true);
    F(groupBox_1ParamRes, 8, true);
    F(groupBox_step6, 8, true);
    F(label_inputVoltage, 8, false);
    F(label_inputVoltageUnit, 8, false);
    F(label_maxVaux1, 8, false);
    F(doubleSpinBox_inputVoltage, 8, false);
    F(doubleSpinBox_vauxMultiplier, 8, false);
    F(comboBox_currentLimitRange, 8, false);
    F(comboBox_circuitBreakerCurrentLimitRatio, 8, false);
    F(comboBox_faultTimer, 8, false);
    F(doubleSpinBox_currentLimitThreshold, 8, false);
    F(label_fetRdson, 8, false);
    F(label_OT_ThresholdUnit, 8, false);
    F(doubleSpinBox_OT_Threshold, 8, false);
    F(label_r1, 8, false);
    F(label_r1Unit, 8, false);
    F(label_retryCycleTime, 8, false);
    F(label_pmbusAddress_3, 8, false);
    F(comboBox_pmbusAddress, 8, false);
    // Calculated values stand out in bold, while the entry fields listed above are in normal
    // weight, so the fonts alone tell results from inputs.
    F(doubleSpinBox_r1, 8, true);
    F(doubleSpinBox_r2, 8, true);
    F(doubleSpinBox_minCurrentLimit, 8, true);
    F(doubleSpinBox_retryCycleTime, 8, true);
    // These set no font and so show bold, like their box.
    F(label_actualRsUnit, 8, true);
    F(checkBoxStandard1PercentResistors, 8, true);
    F(toolButtonSOA, 8, true);
    F(toolButton_addressInfo, 8, true);
    // Register page: the page's 8 points throughout.
    F(groupBox_registerPage_telemetry, 8, false);
    F(groupBox_registerPage_GPIO_status, 8, false);
    F(label_GPIO0, 8, false);
    F(pushButton_registerPage_STORE_USER_ALL, 8, false);
#undef F
}

void TestPageFormGrp2::fonts()
{
    fontRow();
}

void TestPageFormGrp2::lamps_data()
{
    // Each row pairs a lamp with its caption and gives the texts they share. The last column tells
    // which of the two lamp columns the pair belongs to.
    QTest::addColumn<QToolButton *>("lamp");
    QTest::addColumn<QLabel *>("label");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<bool>("inputSide");

    const Ui_DeviceStackedWidgetGrp2 &ui = page->ui;
    auto row = [](const char *name, QToolButton *lamp, QLabel *label, const char *text, const char *tip,
                  bool input) {
        QTest::newRow(name) << lamp << label << QString::fromUtf8(text) << QString::fromUtf8(tip) << input;
    };
    row("uv", ui.toolButton_uv, ui.label_uv, "UV", "Input Under Voltage", true);
    row("ov", ui.toolButton_ov, ui.label_ov, "OV", "Input Over Voltage", true);
    row("ff", ui.toolButton_ff, ui.label_ff, "FF", "FET Fail", true);
    row("op", ui.toolButton_op, ui.label_op, "OP", "Input Over Power", true);
    row("smba", ui.toolButton_smba, ui.label_smba, "SMBA", "SMBUS Alert", true);
    row("uv_2", ui.toolButton_uv_2, ui.label_uv_2, "UV", "Output Under Voltage", false);
    row("pgd", ui.toolButton_pgd, ui.label_pgd, "PGD", "Power Good", false);
    row("oc", ui.toolButton_oc, ui.label_oc, "OC", "Over Current", false);
    row("ot", ui.toolButton_ot, ui.label_ot, "OT", "Over Temperature", false);
    // The latched-off lamp belongs to the output column. Its tool tip differs from the text given
    // here; lamps() makes that one exception, while the help texts of lamp and caption still have
    // to match this row.
    row("lo", ui.toolButton_lo, ui.label_lo, "LO", "Output Latch Off", false);
}

// Lamp and caption explain the same condition (the latched-off lamp's tip says why instead);
// every lamp is a grey 15-pixel square, its caption beside it on the side of its column.
void TestPageFormGrp2::lamps()
{
    QFETCH(QToolButton *, lamp);
    QFETCH(QLabel *, label);
    QFETCH(QString, text);
    QFETCH(QString, tip);
    QFETCH(bool, inputSide);

    QCOMPARE(label->text(), text);
    QCOMPARE(label->toolTip(), tip);
    QCOMPARE(label->whatsThis(), tip);
    QCOMPARE(lamp->whatsThis(), tip);
    // Two lamps depart from the common pattern. The latched-off lamp has a tool tip of its own,
    // and in the next line the alert lamp is the one expected to carry a status tip. A lamp added
    // later follows the general rule unless it is named here.
    QCOMPARE(lamp->toolTip(), lamp == page->ui.toolButton_lo ? QStringLiteral("Timer latched off") : tip);
    QCOMPARE(lamp->statusTip(), lamp == page->ui.toolButton_smba ? tip : QString());
    QCOMPARE(lamp->text(), QString());

    // Maximum and actual size are both compared, and the fixed policies below keep a layout or a
    // style from changing them later.
    QCOMPARE(lamp->maximumSize(), QSize(15, 15));
    QCOMPARE(lamp->size(), QSize(15, 15));
    QCOMPARE(lamp->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(lamp->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    // The pattern allows an optional space after each comma, because the lamps' style sheets write
    // the same grey in both ways. The parentheses are escaped, as they would otherwise form a
    // group.
    QVERIFY(lamp->styleSheet().contains(QRegularExpression(QStringLiteral("rgb\\(141, ?141, ?141\\)"))));
    QCOMPARE(lamp->parentWidget(), static_cast<QWidget *>(page->ui.groupBox_qp7410));
    // The two lamp columns inside the chip box: 10 near the left edge and 208 near the right one.
    // These are the same figures as in blockViewPositions_data, so a moved column has to be
    // changed in both places.
    QCOMPARE(lamp->x(), inputSide ? 10 : 208);
    // On the input side the caption must start after the lamp's last pixel, column 24, and on the
    // output side it must end no later than one pixel into the lamp. The over-voltage caption, for
    // example, starts at 29 next to its lamp, and the over-current caption ends at 177 + 21 = 198
    // before its lamp at 208.
    if (inputSide)
        QVERIFY(label->x() > lamp->x() + lamp->width() - 1);
    else
        QVERIFY(label->x() + label->width() <= lamp->x() + 1);
    // Compares vertical centres, as lamp and caption differ in height. Taking the positions in
    // blockViewPositions_data, the largest difference is 2 pixels, for over temperature: the
    // caption's centre is at 143 and the lamp's at 141. The limit of 4 leaves a little room for
    // adjustment.
    QVERIFY(qAbs(label->geometry().center().y() - lamp->geometry().center().y()) <= 4);
    // One caption has a different vertical policy from the others, so it is singled out here and
    // the rule is not loosened for the rest.
    const QSizePolicy::Policy captionVertical =
        label == page->ui.label_op ? QSizePolicy::Preferred : QSizePolicy::Fixed;
    QCOMPARE(label->sizePolicy().verticalPolicy(), captionVertical);
}

void TestPageFormGrp2::wiresArePainted()
{
    const Ui_DeviceStackedWidgetGrp2 &ui = page->ui;
    // The blue has the same components as the chip box's background in styleSheets_data, so the
    // alert bar blends into the box. If the box changes colour, this value and the style sheet row
    // have to change together.
    const QColor black(0, 0, 0), chipBlue(219, 230, 255);
    for (QFrame *wire : {ui.line_in, ui.line_vaux, ui.line_out, ui.line_SMBA}) {
        QCOMPARE(wire->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        // The first list names palette roles and the second the text roles; both are handed to the
        // shared wire check along with the expected colour. The alert bar is the one wire expected
        // in the chip's blue, the three others are black.
        checkWire(wire, wire == ui.line_SMBA ? chipBlue : black,
                  {QPalette::Light, QPalette::Midlight, QPalette::Dark, QPalette::Mid, QPalette::Shadow,
                   QPalette::AlternateBase, QPalette::ToolTipText},
                  {QPalette::WindowText, QPalette::Text, QPalette::ButtonText});
        // A failed comparison inside checkWire returns from that helper alone. Without this test
        // the loop would carry on and report further wires after the first failure.
        if (QTest::currentTestFailed())
            return;
    }
    // The same 46 pixels as the wires' width in blockViewPositions_data. As a minimum width it
    // keeps the wire from being drawn shorter than the gap it has to bridge.
    QCOMPARE(ui.line_in->minimumWidth(), 46);
    QCOMPARE(ui.line_out->minimumWidth(), 46);
    QCOMPARE(ui.line_in->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(ui.line_out->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    QCOMPARE(ui.line_vaux->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    // The alert bar lies exactly over its caption.
    QCOMPARE(ui.line_SMBA->height(), 1);
    // The bar starts at 34, 161 and the caption covers 31 to 71 across and 160 to 179 down, so the
    // bar's corner lies inside it. Being 35 pixels wide it ends at 68, still within the caption.
    QVERIFY(ui.label_smba->geometry().contains(ui.line_SMBA->geometry().topLeft()));
}

void TestPageFormGrp2::styleSheets_data()
{
    styleSheetColumns();

    const Ui_DeviceStackedWidgetGrp2 &ui = page->ui;
    // Local name for the shared helper that adds a style sheet row, used in the same way as in
    // fonts_data.
    const auto row = styleSheet;
#define S(name, sheet) row(#name, ui.name, sheet)
    S(label_vout, "color: rgb(255,0,0);");
    S(label_voutMax, "color: rgb(255,0,0);");
    S(label_voutMin, "color: rgb(255,0,0);");
    S(label_peakPin, "color: rgb(85,85,0);");
    S(label_temperature, "color:rgb(0,0,255)");
    S(label_iin, "color: rgb(0, 170, 0);");
    S(label_pin, "color: rgb(85, 85, 0);");
    S(checkBox_ein, "color: rgb(85, 85, 0);");
    S(checkBox_einLogging, "color: rgb(85, 85, 0);");
    S(label_vin, "color: rgb(255, 0, 0);");
    S(label_vshunt, "color: rgb(255,0,0);");
    S(label_vaux, "color: rgb(255,0,0);");
    S(label_vaux1, "color: rgb(255,0,0);");
    // A background set on the chip box passes down to its children through Qt's style sheet
    // cascade, which is why the lamps set a background of their own.
    S(groupBox_qp7410, "background-color:rgb(219, 230, 255)");
    S(toolButton_ov, "background-color: rgb(141, 141, 141)");
    S(toolButton_uv, "background-color: rgb(141,141,141);");
    S(toolButton_uv_2, "background-color: rgb(141,141,141);");
    S(toolButton_pgd, "background-color: rgb(141,141,141);");
    S(toolButton_smba, "background-color: rgb(141,141,141);");
    S(toolButton_oc, "background-color: rgb(141,141,141);");
    S(toolButton_ot, "background-color: rgb(141,141,141);");
    S(toolButton_lo, "background-color: rgb(141,141,141);");
    S(toolButton_ff, "background-color: rgb(141,141,141);");
    S(toolButton_op, "background-color: rgb(141,141,141);");
    S(pushButton_clearPinPeak, "");
    S(label_model, "");
    S(toolButton_deviceOnOff, "");
    S(groupBox_telemetryLogging, "");
    S(groupBox_step1, "");
    S(groupBox_registerPage_GPIO_status, "");
#undef S
}

void TestPageFormGrp2::styleSheets()
{
    styleSheetRow();
}

void TestPageFormGrp2::icons_data()
{
    QTest::addColumn<QAbstractButton *>("button");
    QTest::addColumn<QString>("path");
    // The icon size expected on the button, which is separate from the size of the picture in the
    // resource.
    QTest::addColumn<QSize>("iconSize");

    const Ui_DeviceStackedWidgetGrp2 &ui = page->ui;
    const QString images = QStringLiteral(":/newPrefix/images/");
    // The folder is added here, so the rows name just the file. The lambda captures by reference,
    // which is fine because it is used only inside this function.
    auto row = [&](const char *name, QAbstractButton *b, const char *file, QSize size) {
        QTest::newRow(name) << b << images + QString::fromUtf8(file) << size;
    };
    // QSize() is Qt's invalid size and marks the one row that states no icon size.
    row("deviceOnOff", ui.toolButton_deviceOnOff, "off.png", QSize());
    row("info", ui.toolButton_info, "Fairytale_messagebox_info.png", QSize(20, 20));
    row("displayOptions", ui.toolButton_displayOptions, "display.png", QSize(20, 20));
    row("deviceConfig", ui.toolButton_deviceConfig, "config.png", QSize(20, 20));
    row("deviceTool", ui.toolButton_deviceTool, "tool.png", QSize(20, 20));
    // The capital letters in the ending matter: resource paths are case sensitive, and a
    // lower-case ending would name a different resource.
    row("telemetry", ui.toolButton_telemetry, "sin.PNG", QSize(20, 20));
}

// Each button shows the picture of its path: compared pixel for pixel with the resource, in
// the normal mode and, for the one button that starts disabled, the disabled look too.
void TestPageFormGrp2::icons()
{
    QFETCH(QAbstractButton *, button);
    // Path and icon size are left for the helper to fetch from the row. The modes are passed in
    // because the telemetry button starts disabled, so its disabled look is what the user sees
    // first.
    iconRow(button, {QIcon::Normal, QIcon::Disabled});
}

void TestPageFormGrp2::tips_data()
{
    QTest::addColumn<QWidget *>("widget");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("statusTip");
    QTest::addColumn<QString>("whatsThis");

    const Ui_DeviceStackedWidgetGrp2 &ui = page->ui;
    auto row = [](const char *name, QWidget *w, const char *tip, const char *status, const char *help) {
        QTest::newRow(name) << w << QString::fromUtf8(tip) << QString::fromUtf8(status) << QString::fromUtf8(help);
    };
// The arguments follow the column order: tool tip, status tip and help text. They are given as the
// reader sees them, without markup.
#define T(name, tip, status, help) row(#name, ui.name, tip, status, help)
    T(toolButton_info, "Manufacturers Information", "Manufacturers Information", "Manufacturers Information");
    T(toolButton_displayOptions, "Change Option Display", "Change Option Display", "Change Option Display");
    T(toolButton_deviceConfig, "Device Configuration", "Device Configuration", "Device Configuration");
    T(toolButton_deviceTool, "Design Tool", "Design Tool", "Design Tool");
    // Here the short tool tip and the longer status and help texts differ, unlike in the four rows
    // above, so copying one of those rows would give the wrong expectation.
    T(toolButton_telemetry, "Device Telemetry", "Device Telemetry Setup", "Device Telemetry Setup");
    T(toolButton_deviceOnOff, "Turn off device", "", "Output On/Off Button");
    T(label_in, "", "", "Input Status");
    T(label_out, "", "", "Output Status");
    T(label_model, "", "", "Device and Slave Address");
    T(label_aux, "", "", "");
    T(label_deviceOff, "", "", "");
    T(checkBox_ein, "READ_EIN enabled when checked", "", "");
    T(groupBox_registerPage_EIN, "READ_EIN enabled when checked", "", "");
    T(toolButton_addressInfo, "PMBus Slave Address Table", "", "");
    T(doubleSpinBox_maxVaux1, "Min: 0.82, Max: 20", "", "");
#undef T
}

void TestPageFormGrp2::tips()
{
    QFETCH(QWidget *, widget);
    QFETCH(QString, toolTip);
    QFETCH(QString, statusTip);
    QFETCH(QString, whatsThis);

    // Tool tips and help texts may be rich text, so they are reduced to their plain text before
    // comparing. The status tip is compared as it stands and therefore must not contain markup.
    QCOMPARE(plainText(widget->toolTip()), toolTip);
    QCOMPARE(widget->statusTip(), statusTip);
    QCOMPARE(plainText(widget->whatsThis()), whatsThis);
}

void TestPageFormGrp2::richTexts_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("plainText");
    QTest::addColumn<QString>("subscript");
    // One size per run of equally formatted text, in reading order. A caption with a subscript has
    // two runs and so two entries, even if both sizes are the same.
    QTest::addColumn<QList<qreal>>("sizes");

    const Ui_DeviceStackedWidgetGrp2 &ui = page->ui;
    auto row = [](const char *name, const QString &html, const char *text, const char *sub, QList<qreal> sizes) {
        QTest::newRow(name) << html << QString::fromUtf8(text) << QString::fromUtf8(sub) << sizes;
    };
    // The markup is read from the widget when the row is made, so the test body works on a copy
    // and needs no widget. The source varies from row to row: a help text, a tool tip or a
    // caption.
    row("label_in", ui.label_in->whatsThis(), "Input Status", "", {8});
    row("label_out", ui.label_out->whatsThis(), "Output Status", "", {8});
    row("label_model", ui.label_model->whatsThis(), "Device and Slave Address", "", {12});
    row("toolButton_telemetry", ui.toolButton_telemetry->toolTip(), "Device Telemetry", "", {8});
    // Splits into two runs, the normal part up to the V and the subscript AUX1. That gives two
    // sizes of 10, and the plain text joins the parts without a gap.
    row("label_maxVaux1", ui.label_maxVaux1->text(), "Maximum VAUX1", "AUX1", {10, 10});
    row("label_actualRsUnit", ui.label_actualRsUnit->text(), "mΩ", "", {8});
    row("label_r1", ui.label_r1->text(), "R1", "1", {10, 10});
    row("label_r1Unit", ui.label_r1Unit->text(), "kΩ", "", {8});
    row("label_r2", ui.label_r2->text(), "R2", "2", {10, 10});
    row("label_r2Unit", ui.label_r2Unit->text(), "kΩ", "", {8});
}

// The rich-text captions and help texts render in the stated font, in the stated sizes, with
// the trailing characters of VAUX1, R1 and R2 as subscripts and the ohm sign intact.
void TestPageFormGrp2::richTexts()
{
    QFETCH(QString, html);
    // Within this function the name now means the fetched string and hides the shared helper of
    // the same name that tips() calls.
    QFETCH(QString, plainText);
    QFETCH(QString, subscript);
    QFETCH(QList<qreal>, sizes);

    // A check on the row itself: if the text had lost its markup, it would still read correctly as
    // plain text but would be drawn in the widget's own font.
    QVERIFY(Qt::mightBeRichText(html));
    QTextDocument document;
    document.setHtml(html);
    QCOMPARE(document.toPlainText(), plainText);
    // A single block means that the loop below, which walks only the first block, sees the whole
    // text. A second paragraph would otherwise go unchecked.
    QCOMPARE(document.blockCount(), 1);

    QList<qreal> shownSizes;
    QString subscripted;
    // Each fragment is a stretch of characters with one format. For the R1 caption the first
    // fragment is the R and the second the subscript 1, so sizes and subscripted text collect in
    // reading order.
    for (QTextBlock::iterator it = document.begin().begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        QCOMPARE(format.fontFamily(), QStringLiteral("MS Shell Dlg 2"));
        QVERIFY(!format.fontItalic());
        if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
            subscripted += fragment.text();
        shownSizes << format.fontPointSize();
    }
    QCOMPARE(shownSizes, sizes);
    QCOMPARE(subscripted, subscript);
}

void TestPageFormGrp2::spinBoxes_data()
{
    // Adds the columns that the shared settings check reads; the two added after it belong to this
    // class alone. The values in each row must follow this combined order, with tracking and
    // minimum width last.
    spinBoxColumns();
    QTest::addColumn<bool>("tracking");
    QTest::addColumn<int>("minimumWidth");

    const Ui_DeviceStackedWidgetGrp2 &ui = page->ui;
    auto row = [](const char *name, QDoubleSpinBox *box, double min, double max, int decimals, double step,
                  double value, bool readOnly, bool tracking, int width) {
        // The streaming order is the column order. Qt Test compares the type of each value with
        // its column, so two neighbours of the same type, such as minimum and maximum, can be
        // swapped without a complaint.
        QTest::newRow(name) << box << min << max << decimals << step << value << readOnly << tracking << width;
    };
// Three kinds of box. IN is an entry field: editable and without keyboard tracking. SHOWN is a
// read-out on the input side: read-only, not tracking and starting at 0. RESULT is a calculated
// value: read-only, tracking, from 0 upwards in steps of 1. A width of 0 means that the minimum
// width is not checked.
#define IN(name, min, max, dec, step, value, width) row(#name, ui.name, min, max, dec, step, value, false, false, width)
#define SHOWN(name, min, max, dec, step) row(#name, ui.name, min, max, dec, step, 0.0, true, false, 0)
#define RESULT(name, max, dec) row(#name, ui.name, 0.0, max, dec, 1.0, 0.0, true, true, 0)
    // General requirements; a minimum above the initial 0 shows as the value.
    IN(doubleSpinBox_inputVoltage, 0, 99.99, 2, 0.1, 0, 107);
    IN(doubleSpinBox_maxLoadCurrent, 0.01, 1000000, 2, 1, 0.01, 0);
    IN(doubleSpinBox_maxVaux1, 0.82, 25, 2, 0.01, 0.82, 107);
    SHOWN(doubleSpinBox_vauxMultiplier, 0, 999, 2, 1);
    // Switch protection.
    SHOWN(doubleSpinBox_currentLimitThreshold, 0, 25.6, 2, 0.1);
    // The upper limit equals the current limit's maximum times the larger ratio offered in the
    // combo box: 25.6 x 1.5 = 38.4. If either of them changes, this range has to be looked at
    // again.
    SHOWN(doubleSpinBox_circuitBreakerThreshold, 0, 38.4, 2, 0.1);
    IN(doubleSpinBox_actualRs, 0.1, 1, 3, 0.001, 0.1, 0);
    IN(doubleSpinBox_fetRdson, 0, 100, 1, 1, 1.2, 0);
    IN(doubleSpinBox_maxFetPowerLimit, 0, 189, 2, 3, 60, 0);
    // Fault thresholds: five decimals keep the default maximum at 99.99.
    IN(doubleSpinBox_VinOnThreshold, 0, 99.99, 5, 0.00625, 6.4, 107);
    IN(doubleSpinBox_uvloThreshold, 0, 99.99, 5, 0.1, 0, 107);
    IN(doubleSpinBox_uvloHysteresis, 0, 99.99, 5, 0.01, 0, 0);
    IN(doubleSpinBox_ovloThreshold, 0, 99.99, 5, 0.1, 0, 0);
    IN(doubleSpinBox_ovloHysteresis, 0, 99.99, 5, 0.01, 0, 0);
    IN(doubleSpinBox_IinIoutThreshold, 0, 327.67, 5, 0.01, 64, 0);
    IN(doubleSpinBox_PoutThreshold, 0, 13107, 1, 0.2, 750, 0);
    // The one entry field that reaches below zero. Its range runs from -256 to 255.94, so a
    // quarter of the way up, the value the test types, is negative and includes typing a minus
    // sign.
    IN(doubleSpinBox_OT_Threshold, -256, 255.94, 4, 0.0625, 0, 0);
    // Results: R2 keeps the default maximum, R1 reaches 10 kOhm, the parameters 10^9.
    RESULT(doubleSpinBox_r1, 10000, 3);
    RESULT(doubleSpinBox_r2, 99.99, 3);
    RESULT(doubleSpinBox_minCurrentLimit, 1000000000, 1);
    RESULT(doubleSpinBox_typCurrentLimit, 1000000000, 1);
    RESULT(doubleSpinBox_maxCurrentLimit, 1000000000, 1);
    RESULT(doubleSpinBox_minPowerLimit, 1000000000, 1);
    RESULT(doubleSpinBox_typPowerLimit, 1000000000, 1);
    RESULT(doubleSpinBox_maxPowerLimit, 1000000000, 1);
    RESULT(doubleSpinBox_rsPower, 1000000000, 2);
    RESULT(doubleSpinBox_fetPower, 1000000000, 2);
    RESULT(doubleSpinBox_faultTimeDelay, 1000000000, 3);
    RESULT(doubleSpinBox_insertionDelay, 1000000000, 3);
    RESULT(doubleSpinBox_retryCycleTime, 1000000000, 3);
#undef IN
#undef SHOWN
#undef RESULT
}

// Inputs report a typed value only when editing ends, so a half-typed number never runs the
// design calculators, while an arrow step reports at once; read-outs show no arrows and take
// no typing.
void TestPageFormGrp2::spinBoxes()
{
    // Compares the static settings first. If they are already wrong, the typing below would fail
    // for the same reason, so the test stops there and the page is not shown.
    spinBoxSettingsRow();
    if (QTest::currentTestFailed())
        return;
    QFETCH(QDoubleSpinBox *, box);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, value);
    QFETCH(bool, readOnly);
    QFETCH(bool, tracking);
    QFETCH(int, minimumWidth);

    QCOMPARE(box->keyboardTracking(), tracking);
    QCOMPARE(box->prefix(), QString());
    QCOMPARE(box->suffix(), QString());
    // Zero in the row stands for not stated, so the comparison is skipped and a zero width is not
    // demanded.
    if (minimumWidth)
        QCOMPARE(box->minimumWidth(), minimumWidth);

    // Typing needs a visible window, as a hidden box cannot take the focus. The boxes in these
    // rows are on the design page, so that page is made current before the stack is shown.
    QStackedWidget &w = page->widget;
    w.setCurrentWidget(page->ui.designPage);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Created after the settings have been read and before the first key, so its count starts at
    // zero and covers just what the typing and stepping below cause.
    QSignalSpy changes(box, SIGNAL(valueChanged(double)));
    // A quarter of the way through the range, rounded to what the box can display by going through
    // its text and back. For the input voltage this is 99.99 / 4 = 24.9975, shown as 25.00 and so
    // taken as 25. The rounding lets the later comparison be exact, and the distance from the top
    // leaves room for one step up.
    const double typed = box->valueFromText(box->textFromValue(minimum + (maximum - minimum) / 4));
    box->setFocus();
    // Selecting the old text makes the typed characters replace it and not add to it.
    box->selectAll();
    QTest::keyClicks(box, box->textFromValue(typed));
    if (readOnly) {
        // (Return on a tracking box re-reports the value it has; what counts is that it keeps it.)
        QTest::keyClick(box, Qt::Key_Return);
        // Value and text are both checked, because a box could keep its number and still show the
        // typed characters.
        QCOMPARE(box->value(), value);
        QCOMPARE(box->text(), box->textFromValue(value));
        for (const QList<QVariant> &change : changes)
            QCOMPARE(change.first().toDouble(), value);
    } else {
        // Still zero after the complete number was typed: that is the point of turning tracking
        // off. Return then ends the editing and yields exactly one report, carrying the typed
        // value.
        QCOMPARE(changes.count(), 0);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(box->value(), typed);
        // One arrow step must report straight away, with no Return after it, which brings the
        // count to two.
        box->stepUp();
        QCOMPARE(changes.count(), 2);
        // Puts the starting value back for the tests that follow on the shared page. It causes
        // another report, which is no longer counted.
        box->setValue(value);
    }
    // Hiding comes first and the return to the first page second, so that page is not drawn
    // needlessly.
    w.hide();
    w.setCurrentIndex(0);
}

void TestPageFormGrp2::comboBoxes_data()
{
    QTest::addColumn<QComboBox *>("combo");
    QTest::addColumn<QStringList>("items");

    const Ui_DeviceStackedWidgetGrp2 &ui = page->ui;
    // Bare numbers without a unit; the unit stands in the label next to the box. The order is not
    // ascending and has to stay, because an index chooses the item.
    QTest::newRow("currentLimitRange") << ui.comboBox_currentLimitRange << QStringList{"25", "10"};
    QTest::newRow("circuitBreakerCurrentLimitRatio") << ui.comboBox_circuitBreakerCurrentLimitRatio
                                                     << QStringList{"1.25", "1.5"};
    // The number before the colon starts at 1 while the index starts at 0, so the item labelled 7
    // is index 6.
    QTest::newRow("faultTimer") << ui.comboBox_faultTimer
                                << QStringList{"1: 0.125ms", "2: 0.5ms", "3: 1ms", "4: 2ms", "5: 4ms",
                                               "6: 8ms", "7: 16ms"};
    // Sixteen addresses in three groups, and not in numerical order: the group from 0x10 comes
    // after 0x47. Sorting the list would shift the indexes, so that for example index 8 would no
    // longer be 0x10.
    QTest::newRow("pmbusAddress") << ui.comboBox_pmbusAddress
                                  << QStringList{"0x40", "0x41", "0x42", "0x43", "0x44", "0x45", "0x46",
                                                 "0x47", "0x10", "0x11", "0x12", "0x13", "0x50", "0x51",
                                                 "0x52", "0x53"};
}

// The items are data as well as captions: the page selects and reads them by index.
void TestPageFormGrp2::comboBoxes()
{
    QFETCH(QComboBox *, combo);
    QFETCH(QStringList, items);

    // The whole list is compared, so a changed order fails just as a missing item does.
    QCOMPARE(comboItems(combo), items);
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(combo->currentText(), items.first());
}

void TestPageFormGrp2::gridPlaces_data()
{
    gridPlaceColumns();

    const Ui_DeviceStackedWidgetGrp2 &ui = page->ui;
    const auto row = gridPlace;
// The arguments after the names are row, column, row span and column span. The grid is not part of
// the tag, so a failing row is identified by the item that is placed in it.
#define G(grid, name, r, c, rs, cs) row(#name, ui.grid, ui.name, r, c, rs, cs)
    // Home page plot area: selection column beside the plots, with gaps in the column.
    G(gridLayout_10, frame_2, 0, 0, 1, 1);
    // Sits in the column to the right of the check boxes and so receives the width they leave
    // free; the selection frame is limited to 115 pixels.
    G(gridLayout_10, telemetryPlottingFrame, 0, 1, 1, 1);
    G(gridLayout_19, checkBox_plt_Vout, 0, 0, 1, 1);
    G(gridLayout_19, checkBox_plt_vin, 2, 0, 1, 1);
    G(gridLayout_19, checkBox_plt_iin, 3, 0, 1, 1);
    G(gridLayout_19, checkBox_plt_pin, 4, 0, 1, 1);
    G(gridLayout_19, checkBox_plt_vaux, 5, 0, 1, 1);
    G(gridLayout_19, checkBox_plt_avevout, 6, 0, 1, 1);
    G(gridLayout_19, checkBox_plt_avevin, 9, 0, 1, 1);
    G(gridLayout_19, checkBox_plt_aveiin, 11, 0, 1, 1);
    G(gridLayout_19, checkBox_plt_avepin, 12, 0, 1, 1);
    G(gridLayout_19, checkBox_plt_avevaux, 13, 0, 1, 1);
    G(gridLayout_19, checkBox_plt_temp, 14, 0, 1, 1);
    // Design tool.
    G(gridLayout_25, scrollArea_4, 3, 0, 1, 1);
    G(gridLayout_45, groupBox_step1, 0, 0, 1, 1);
    // Two rows high, so the schematic stands beside the first two input groups. The result area
    // below does the same for rows 2 and 3, which gives a page of two columns with inputs on the
    // left.
    G(gridLayout_45, graphicsView, 0, 1, 2, 1);
    G(gridLayout_45, groupBox_step2, 1, 0, 1, 1);
    G(gridLayout_45, groupBox_startupChar, 2, 0, 1, 1);
    G(gridLayout_45, gridLayout_39, 2, 1, 2, 1);
    G(gridLayout_45, groupBox_step6, 3, 0, 1, 1);
    G(gridLayout_39, horizontalLayout_6, 0, 0, 1, 1);
    G(gridLayout_17, label_inputVoltage, 0, 0, 1, 1);
    G(gridLayout_17, doubleSpinBox_inputVoltage, 0, 1, 1, 1);
    G(gridLayout_17, label_inputVoltageUnit, 0, 2, 1, 1);
    G(gridLayout_17, label_maxLoadCurrent, 1, 0, 1, 1);
    G(gridLayout_17, doubleSpinBox_maxLoadCurrent, 1, 1, 1, 1);
    G(gridLayout_17, label_maxVaux1Unit, 2, 2, 1, 1);
    G(gridLayout_17, doubleSpinBox_maxVaux1, 2, 1, 1, 1);
    G(gridLayout_17, label_vauxMultiplier, 3, 0, 1, 1);
    G(gridLayout_17, doubleSpinBox_vauxMultiplier, 3, 1, 1, 1);
    G(gridLayout_17, label_vauxMultiplierUnit, 3, 2, 1, 1);
    G(gridLayout_44, label_currentLimitRange, 0, 0, 1, 1);
    G(gridLayout_44, comboBox_currentLimitRange, 0, 1, 1, 1);
    // Unit labels go in column 2 throughout this grid, with captions in column 0 and values in
    // column 1. The empty columns on rows without a unit, such as the fault timer, are intentional
    // gaps in that pattern.
    G(gridLayout_44, label_currentLimitThresholdUnit_2, 0, 2, 1, 1);
    G(gridLayout_44, label_currentLimitThreshold, 1, 0, 1, 1);
    G(gridLayout_44, doubleSpinBox_currentLimitThreshold, 1, 1, 1, 1);
    G(gridLayout_44, label_currentLimitThresholdUnit, 1, 2, 1, 1);
    G(gridLayout_44, label_circuitBreakerThresholdUnit, 1, 3, 1, 1);
    G(gridLayout_44, label_circuitBreakerCurrentLimitRatio, 2, 0, 1, 1);
    G(gridLayout_44, comboBox_circuitBreakerCurrentLimitRatio, 2, 1, 1, 1);
    G(gridLayout_44, label_circuitBreakerThreshold, 3, 0, 1, 1);
    G(gridLayout_44, doubleSpinBox_circuitBreakerThreshold, 3, 1, 1, 1);
    G(gridLayout_44, label_circuitBreakerThresholdUnit_2, 3, 2, 1, 1);
    G(gridLayout_44, label_actualRs, 4, 0, 1, 1);
    G(gridLayout_44, doubleSpinBox_actualRs, 4, 1, 1, 1);
    G(gridLayout_44, label_actualRsUnit, 4, 2, 1, 1);
    G(gridLayout_44, label_fetRdson, 5, 0, 1, 1);
    G(gridLayout_44, doubleSpinBox_fetRdson, 5, 1, 1, 1);
    G(gridLayout_44, label_fetRdsonUnit, 5, 2, 1, 1);
    G(gridLayout_44, label_maxFetPowerLimit, 6, 0, 1, 1);
    G(gridLayout_44, doubleSpinBox_maxFetPowerLimit, 6, 1, 1, 1);
    G(gridLayout_44, label_maxFetPowerLimitUnit, 6, 2, 1, 1);
    G(gridLayout_44, label_faultTimer, 7, 0, 1, 1);
    G(gridLayout_44, comboBox_faultTimer, 7, 1, 1, 1);
    G(gridLayout_44, toolButtonSOA, 8, 0, 1, 1);
    // The fault thresholds are three vertical layouts side by side, not one grid. Rows therefore
    // line up by position alone, which designPageAfterSetUp checks.
    G(gridLayout_41, verticalLayout_33, 0, 0, 1, 1);
    G(gridLayout_41, verticalLayout_34, 0, 1, 1, 1);
    G(gridLayout_41, verticalLayout_35, 0, 2, 1, 1);
    G(gridLayout_compRes, checkBoxStandard1PercentResistors, 0, 0, 1, 1);
    G(gridLayout_compRes, label_r1, 1, 0, 1, 1);
    G(gridLayout_compRes, doubleSpinBox_r1, 1, 1, 1, 1);
    G(gridLayout_compRes, label_r1Unit, 1, 2, 1, 1);
    G(gridLayout_compRes, label_r2, 2, 0, 1, 1);
    G(gridLayout_compRes, doubleSpinBox_r2, 2, 1, 1, 1);
    G(gridLayout_compRes, label_r2Unit, 2, 2, 1, 1);
    G(gridLayout_parmRes, label_minCurrentLimit, 0, 0, 1, 1);
    G(gridLayout_parmRes, doubleSpinBox_minCurrentLimit, 0, 1, 1, 1);
    G(gridLayout_parmRes, label_minCurrentLimitUnit, 0, 2, 1, 1);
    G(gridLayout_parmRes, doubleSpinBox_typCurrentLimit, 1, 1, 1, 1);
    G(gridLayout_parmRes, doubleSpinBox_maxCurrentLimit, 2, 1, 1, 1);
    G(gridLayout_parmRes, doubleSpinBox_minPowerLimit, 3, 1, 1, 1);
    G(gridLayout_parmRes, doubleSpinBox_typPowerLimit, 4, 1, 1, 1);
    G(gridLayout_parmRes, doubleSpinBox_maxPowerLimit, 5, 1, 1, 1);
    G(gridLayout_parmRes, label_rsPower, 6, 0, 1, 1);
    G(gridLayout_parmRes, doubleSpinBox_rsPower, 6, 1, 1, 1);
    G(gridLayout_parmRes, doubleSpinBox_fetPower, 7, 1, 1, 1);
    G(gridLayout_parmRes, label_faultTimeDelay, 8, 0, 1, 1);
    G(gridLayout_parmRes, doubleSpinBox_faultTimeDelay, 8, 1, 1, 1);
    G(gridLayout_parmRes, doubleSpinBox_insertionDelay, 9, 1, 1, 1);
    G(gridLayout_parmRes, label_retryCycleTime, 10, 0, 1, 1);
    G(gridLayout_parmRes, doubleSpinBox_retryCycleTime, 10, 1, 1, 1);
    G(gridLayout_parmRes, label_retryCycleTimeUnit, 10, 2, 1, 1);
    // Register page.
    G(gridLayout_40, scrollArea_3, 0, 0, 1, 1);
    G(gridLayout_32, gridLayout_30, 0, 0, 1, 1);
    // Spans two rows, so output control and identification stand one above the other at its side,
    // and the status group below runs across both columns.
    G(gridLayout_30, groupBox_registerPage_telemetry, 0, 0, 2, 1);
    G(gridLayout_30, groupBox_registerPage_outputControl, 0, 1, 1, 1);
    G(gridLayout_30, groupBox_registerPage_identificationInformation, 1, 1, 1, 1);
    G(gridLayout_30, groupBox_4, 2, 0, 1, 2);
    // Three columns wide because three buttons stand below it in row 2. The fourth column holds
    // the energy box with its own button underneath, so each button lies below the readings it
    // belongs to.
    G(gridLayout_29, groupBox_registerPage_averagedTelemetry, 0, 0, 1, 3);
    G(gridLayout_29, groupBox_registerPage_EIN, 0, 3, 1, 1);
    G(gridLayout_29, groupBox_registerPage_immediateTelemetry, 1, 0, 1, 3);
    G(gridLayout_29, groupBox_registerPage_immediateTelemetry_2, 1, 3, 1, 1);
    G(gridLayout_29, pushButton_registerPage_updateTelemetry, 2, 0, 1, 1);
    G(gridLayout_29, pushButton_registerPage_additionalVoltageTelemetry, 2, 1, 1, 1);
    G(gridLayout_29, pushButton_registerPage_CLEAR_PIN_PEAK, 2, 2, 1, 1);
    G(gridLayout_29, pushButton_registerPage_viewEIN, 2, 3, 1, 1);
    G(gridLayout_21, groupBox_registerPage_immediateBlackBox, 0, 0, 1, 1);
    G(gridLayout_21, groupBox_registerPage_GPIO_status, 0, 1, 1, 1);
    G(gridLayout_21, groupBox_interrupts, 0, 2, 1, 1);
    G(gridLayout_21, groupBox_registerPage_secondTierStatus, 0, 3, 1, 1);
    // The four boxes of row 0 define four columns, and the wide register boxes from here on span
    // all four.
    G(gridLayout_21, groupBox_registerPage_statusWord, 1, 0, 1, 4);
    G(gridLayout_21, groupBox_registerPage_statusSecondTier, 2, 0, 1, 4);
    G(gridLayout_21, groupBox_registerPage_diagnosticWord, 3, 0, 1, 4);
    G(gridLayout_21, groupBox_registerPage_diagnosticWord_BBread, 4, 0, 1, 4);
    G(gridLayout_22, label_GPIO0, 0, 0, 1, 1);
    G(gridLayout_22, spinBox_GPIO0, 0, 1, 1, 1);
    G(gridLayout_22, label_GPIO1, 1, 0, 1, 1);
    G(gridLayout_22, spinBox_GPIO1, 1, 1, 1, 1);
    G(gridLayout_24, pushButton_registerPage_updateStatusRegisters, 0, 0, 1, 1);
    G(gridLayout_24, pushButton_registerPage_STORE_USER_ALL, 0, 1, 1, 1);
    G(gridLayout_24, pushButton_CLEAR_FAULTS, 1, 0, 1, 1);
    G(gridLayout_24, pushButton_registerPage_RESTORE_USER_ALL, 1, 1, 1, 1);
    G(gridLayout_107, groupBox_registerPage_statusInput, 0, 0, 1, 1);
    G(gridLayout_107, groupBox_registerPage_statusCML, 0, 1, 1, 1);
    G(gridLayout_107, pushButton_gotoAdditionalRegisters, 1, 0, 1, 2);
    // Pin demo.
    G(gridLayout_46, scrollArea_6, 0, 0, 1, 1);
    G(gridLayout_47, widgetPinDemoPage, 0, 0, 1, 1);
#undef G
}

void TestPageFormGrp2::gridPlaces()
{
    gridPlaceRow();
}

void TestPageFormGrp2::scrollAreas_data()
{
    // The helper adds the columns as well as the rows, reading the areas from the form it is
    // given.
    scrollAreaRows(page->ui);
}

// Each content widget belongs to its scroll area and the area to its page.
void TestPageFormGrp2::scrollAreas()
{
    scrollAreaRow();
}

void TestPageFormGrp2::homePageAfterSetUp()
{
    const Ui_DeviceStackedWidgetGrp2 &ui = page->ui;

    // The exact count makes sure that no third item shares the page's height with the block view
    // and the plots.
    QCOMPARE(ui.verticalLayout_9->count(), 2);
    QCOMPARE(ui.verticalLayout_9->indexOf(ui.scrollArea), 0);
    QCOMPARE(ui.verticalLayout_9->indexOf(ui.scrollArea_2), 1);
    QCOMPARE(ui.verticalLayout_13->count(), 1);
    QCOMPARE(ui.verticalLayout_13->indexOf(ui.groupBox_telemetryLogging), 0);
    // The block view is placed by hand, and a layout here would override the positions that
    // blockViewPositions checks.
    QVERIFY(!ui.scrollAreaWidgetContents->layout());
    // The first number is Qt's default maximum for a widget, which means that the width is not
    // limited. The height limit is the one blockViewScrollsInsteadOfSqueezing sees at work.
    QCOMPARE(ui.scrollArea->maximumSize(), QSize(16777215, 290));

    // The energy check boxes show on this page: reading on, logging off.
    QVERIFY(!ui.checkBox_ein->isHidden());
    QVERIFY(ui.checkBox_ein->isChecked());
    // isHidden and not isVisible is the right question here: the page is not on screen, and a
    // child of an unshown window is not visible even though it will appear together with it.
    QVERIFY(!ui.checkBox_einLogging->isHidden());
    QVERIFY(!ui.checkBox_einLogging->isChecked());

    // Chip box.
    QCOMPARE(ui.groupBox_qp7410->minimumSize(), QSize(237, 230));
    QCOMPARE(ui.groupBox_qp7410->maximumSize(), QSize(400, 400));
    QCOMPARE(ui.groupBox_qp7410->title(), QString());
    QVERIFY(!ui.groupBox_qp7410->isCheckable());
    QCOMPARE(ui.label_out->layoutDirection(), Qt::RightToLeft);
    QVERIFY(ui.label_out->alignment() & Qt::AlignRight);
    for (QLabel *l : {ui.label_in, ui.label_out, ui.label_aux})
        QCOMPARE(l->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    QVERIFY(ui.toolButton_deviceOnOff->autoRaise());
    // The AUX caption stands level with the auxiliary wire that ends at the chip box.
    QVERIFY(qAbs(ui.label_aux->y() - (ui.line_vaux->y() - ui.groupBox_qp7410->y())) <= 2);
    // The end of the wire meets the left edge of the box exactly: 180 + 46 = 226. One pixel less
    // would leave a visible gap.
    QCOMPARE(ui.line_vaux->x() + ui.line_vaux->width(), ui.groupBox_qp7410->x());

    // Navigation row: spacer, five icon buttons, spacer.
    QCOMPARE(ui.horizontalLayout_13->count(), 7);
    const QList<QToolButton *> buttons = {ui.toolButton_info, ui.toolButton_displayOptions,
                                          ui.toolButton_deviceConfig, ui.toolButton_deviceTool,
                                          ui.toolButton_telemetry};
    // The leading spacer has index 0, so the first button is at 1 and the last at 5.
    for (int i = 0; i < buttons.size(); ++i)
        QCOMPARE(ui.horizontalLayout_13->indexOf(buttons[i]), i + 1);
    int left, top, right, bottom;
    ui.horizontalLayout_13->getContentsMargins(&left, &top, &right, &bottom);
    // The four margins are gathered into one vector so that a single comparison covers them.
    QCOMPARE(QVector<int>({left, top, right, bottom}), QVector<int>({0, 0, 0, 0}));
    // This button works as a switch and starts in the off position, unlike the three navigation
    // buttons tested in the loop below.
    QVERIFY(ui.toolButton_deviceConfig->isCheckable());
    QVERIFY(!ui.toolButton_deviceConfig->isChecked());
    // Starts disabled, which is why icons() also compares the disabled look.
    QVERIFY(!ui.toolButton_telemetry->isEnabled());
    for (QToolButton *b : {ui.toolButton_info, ui.toolButton_displayOptions, ui.toolButton_deviceTool}) {
        QVERIFY(b->isEnabled());
        QVERIFY(!b->isCheckable());
    }

    // Plot area: nothing plotted yet; the frame is left to the page's plots.
    QVERIFY(!ui.groupBox_telemetryLogging->isCheckable());
    QCOMPARE(ui.frame_2->maximumWidth(), 115);
    QCOMPARE(ui.frame_2->frameShape(), QFrame::NoFrame);
    QCOMPARE(ui.telemetryPlottingFrame->frameShape(), QFrame::NoFrame);
    QVERIFY(!ui.telemetryPlottingFrame->layout());
    // With a margin of 1 on either side, the 115 pixels of the selection frame leave 113 for its
    // contents, enough for check boxes limited to 112.
    QCOMPARE(ui.gridLayout_19->spacing(), 1);
    ui.gridLayout_19->getContentsMargins(&left, &top, &right, &bottom);
    QCOMPARE(QVector<int>({left, top, right, bottom}), QVector<int>({1, 1, 1, 1}));
    const QList<QCheckBox *> plotChecks = ui.frame_2->findChildren<QCheckBox *>();
    // Searched below the selection frame alone, so the energy check boxes of the block view are
    // not counted. The number matches the eleven plot check boxes in gridPlaces_data.
    QCOMPARE(plotChecks.size(), 11);
    for (QCheckBox *c : plotChecks) {
        QVERIFY2(!c->isChecked(), qPrintable(c->objectName()));
        QCOMPARE(c->maximumWidth(), 112);
    }
    // Gaps between the rows that gridPlaces_data fills. They are checked from this side too, since
    // that data only says where known check boxes are and not that nothing else was put between
    // them.
    for (int emptyRow : {1, 7, 8, 10})
        QVERIFY(!ui.gridLayout_19->itemAtPosition(emptyRow, 0));
}

void TestPageFormGrp2::designPageAfterSetUp()
{
    const Ui_DeviceStackedWidgetGrp2 &ui = page->ui;

    // The scroll area is the page's only item, in row 3.
    QCOMPARE(ui.gridLayout_25->count(), 1);
    QCOMPARE(ui.verticalLayout_Res->count(), 2);
    QCOMPARE(ui.verticalLayout_Res->indexOf(ui.groupBox_1CompRes), 0);
    QCOMPARE(ui.verticalLayout_Res->indexOf(ui.groupBox_1ParamRes), 1);
    QCOMPARE(ui.horizontalLayout_6->count(), 2);
    // A nested layout is an item without a widget, so it is fetched by position and compared as a
    // layout; the plot widget beside it can be found with indexOf.
    QCOMPARE(ui.horizontalLayout_6->itemAt(0)->layout(), static_cast<QLayout *>(ui.verticalLayout_Res));
    QCOMPARE(ui.horizontalLayout_6->indexOf(ui.widget_soa), 1);
    QCOMPARE(ui.groupBox_1CompRes->maximumHeight(), 300);
    QCOMPARE(ui.groupBox_1ParamRes->maximumHeight(), 300);

    // The chip page installs the SOA plot's layout and the schematic's scene itself.
    QVERIFY(!ui.widget_soa->layout());
    // Stronger than the missing layout alone: a child widget could exist without one. Qt warns and
    // refuses when a second layout is set on a widget, so this one has to stay bare until the page
    // adds its own.
    QVERIFY(ui.widget_soa->children().isEmpty());
    QCOMPARE(ui.widget_soa->minimumWidth(), 440);
    QCOMPARE(ui.widget_soa->maximumHeight(), 300);
    QCOMPARE(ui.widget_soa->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(ui.widget_soa->sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
    // The view exists but shows nothing until it is given a scene.
    QVERIFY(!ui.graphicsView->scene());
    QVERIFY(!ui.groupBox_step6->layout());

    // Fault thresholds: one caption, value and unit per row, in the same order in each column.
    const QList<QWidget *> captions = {ui.label_VinOnThreshold, ui.label_uvloThreshold, ui.label_uvloHysteresis,
                                       ui.label_ovloThreshold, ui.label_ovloHysteresis, ui.label_IinIoutThreshold,
                                       ui.label_PoutThreshold, ui.label_OT_Threshold};
    const QList<QWidget *> values = {ui.doubleSpinBox_VinOnThreshold, ui.doubleSpinBox_uvloThreshold,
                                     ui.doubleSpinBox_uvloHysteresis, ui.doubleSpinBox_ovloThreshold,
                                     ui.doubleSpinBox_ovloHysteresis, ui.doubleSpinBox_IinIoutThreshold,
                                     ui.doubleSpinBox_PoutThreshold, ui.doubleSpinBox_OT_Threshold};
    const QList<QWidget *> units = {ui.label_VinOnThresholdUnit, ui.label_uvloThresholdUnit,
                                    ui.label_uvloHysteresisUnit, ui.label_ovloThresholdUnit,
                                    ui.label_ovloHysteresisUnit, ui.label_IinIoutThreshold_2,
                                    ui.label_PoutThresholdUnit, ui.label_OT_ThresholdUnit};
    // Comes before the loop so that an extra item in one column is noticed even if it stands after
    // the last expected one.
    for (QVBoxLayout *column : {ui.verticalLayout_33, ui.verticalLayout_34, ui.verticalLayout_35})
        QCOMPARE(column->count(), 8);
    // The three columns do not know of each other, so a row belongs together only by having the
    // same index. At index 5, for example, stand the current caption, its spin box and the ampere
    // label. Inserting a threshold means inserting at the same index in each column.
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(ui.verticalLayout_33->indexOf(captions[i]), i);
        QCOMPARE(ui.verticalLayout_34->indexOf(values[i]), i);
        QCOMPARE(ui.verticalLayout_35->indexOf(units[i]), i);
    }

    // Captions from two different groups share this minimum width, which keeps the value columns
    // of those groups starting at about the same place. The list type is spelled out because the
    // loop variable is a plain widget pointer.
    for (QWidget *w : std::initializer_list<QWidget *>{ui.label_inputVoltage, ui.label_vauxMultiplier,
                                                       ui.label_VinOnThreshold, ui.label_uvloThreshold})
        QCOMPARE(w->minimumWidth(), 144);
    QCOMPARE(ui.comboBox_pmbusAddress->minimumWidth(), 107);
    // More than the sixteen items, so the opened list can show them without scrolling.
    QCOMPARE(ui.comboBox_pmbusAddress->maxVisibleItems(), 26);
    QVERIFY(ui.label_currentLimitThreshold->wordWrap());
    QVERIFY(ui.label_faultTimer->wordWrap());
    // Plain text keeps Qt from guessing whether this caption is markup.
    QCOMPARE(ui.label_fetRdson->textFormat(), Qt::PlainText);
    for (QComboBox *c : {ui.comboBox_currentLimitRange, ui.comboBox_circuitBreakerCurrentLimitRatio}) {
        QCOMPARE(c->sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
        QCOMPARE(c->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    }
    for (QGroupBox *box : {ui.groupBox_step2, ui.groupBox_step6})
        QCOMPARE(box->sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
    QVERIFY(!ui.checkBoxStandard1PercentResistors->isChecked());
    for (QGroupBox *box : ui.designPage->findChildren<QGroupBox *>())
        QVERIFY2(!box->isCheckable(), qPrintable(box->objectName()));
    // Every address item reads as the hexadecimal number the page opens the device at.
    for (const QString &item : comboItems(ui.comboBox_pmbusAddress)) {
        bool ok = false;
        // Base 16 accepts digits with or without the 0x in front, so the prefix is asked for
        // separately below. The upper limit of 0x80 reflects the seven-bit addresses of the bus:
        // 0x7f would pass and 0x80 would not.
        const int address = item.toInt(&ok, 16);
        QVERIFY2(ok && item.startsWith(QLatin1String("0x")) && address > 0 && address < 0x80, qPrintable(item));
    }
}

void TestPageFormGrp2::registerPageAfterSetUp()
{
    const Ui_DeviceStackedWidgetGrp2 &ui = page->ui;

    // Eleven checkable boxes, all of them on this page, all starting checked.
    const QList<QGroupBox *> checkable = {
        ui.groupBox_registerPage_averagedTelemetry, ui.groupBox_registerPage_EIN,
        ui.groupBox_registerPage_immediateTelemetry, ui.groupBox_registerPage_immediateTelemetry_2,
        ui.groupBox_registerPage_immediateBlackBox, ui.groupBox_registerPage_GPIO_status,
        ui.groupBox_registerPage_statusWord, ui.groupBox_registerPage_statusInput,
        ui.groupBox_registerPage_statusCML, ui.groupBox_registerPage_diagnosticWord,
        ui.groupBox_registerPage_diagnosticWord_BBread};
    // Collected by looking at the widgets and not at the list above, so a box that became
    // checkable by mistake is found. Checkable boxes inside the self-built ones are left out,
    // while those boxes themselves are counted.
    QList<QGroupBox *> found;
    const QSet<QObject *> boxes = boxesWithOwnForms(ui);
    for (QGroupBox *box : page->widget.findChildren<QGroupBox *>())
        if (box->isCheckable() && !insideAnyOf(box, boxes))
            found << box;
    // Equal size together with the membership test in the loop shows that the two lists hold the
    // same boxes. Either check alone would let an extra or a missing box through.
    QCOMPARE(found.size(), checkable.size());
    for (QGroupBox *box : checkable) {
        QVERIFY2(found.contains(box), qPrintable(box->objectName()));
        QVERIFY2(box->isChecked(), qPrintable(box->objectName()));
    }

    // GPIO read-outs: 0 or 1 written by the page, never typed; no value before GPIO_CONFIG is read.
    for (QSpinBox *bit : {ui.spinBox_GPIO0, ui.spinBox_GPIO1}) {
        QVERIFY(bit->isReadOnly());
        QCOMPARE(bit->buttonSymbols(), QAbstractSpinBox::NoButtons);
        QVERIFY(!bit->keyboardTracking());
        QCOMPARE(bit->maximum(), 99);
        // A dash is not a number, and a plain spin box shows such a text when it stands at its
        // minimum and has a special text for it. The first real 0 or 1 replaces it.
        QCOMPARE(bit->text(), QStringLiteral("-"));
    }
    QCOMPARE(ui.groupBox_registerPage_secondTierStatus->minimumWidth(), 320);
    // The live word has no tool tip, while its twin read through the black box has a long one.
    // Both boxes are of the same class, so the tip must come from this form and not from the
    // class.
    QCOMPARE(ui.groupBox_registerPage_diagnosticWord->toolTip(), QString());
    // The energy widgets and every command button are there from the start.
    QVERIFY(!ui.groupBox_registerPage_EIN->isHidden());
    // Goes through the buttons found in the tree, so a button added later is covered without being
    // listed. Buttons inside the self-built boxes belong to those boxes and are skipped.
    for (QPushButton *b : ui.registerPage->findChildren<QPushButton *>()) {
        if (insideAnyOf(b, boxes))
            continue;
        QVERIFY2(b->isEnabled() && !b->isHidden(), qPrintable(b->objectName()));
    }
    // The boxes sit in the page's own tree.
    QCOMPARE(ui.groupBox_registerPage_outputControl->parentWidget(), ui.scrollAreaWidgetContents_2);
    QCOMPARE(ui.groupBox_registerPage_identificationInformation->parentWidget(), ui.scrollAreaWidgetContents_2);
    QCOMPARE(ui.groupBox_registerPage_EIN->parentWidget(), ui.groupBox_registerPage_telemetry);
    QCOMPARE(ui.groupBox_registerPage_statusCML->parentWidget(), ui.groupBox_registerPage_statusSecondTier);
    QCOMPARE(ui.pushButton_gotoAdditionalRegisters->parentWidget(), ui.groupBox_registerPage_statusSecondTier);
    QCOMPARE(ui.spinBox_GPIO1->parentWidget(), ui.groupBox_registerPage_GPIO_status);
    QCOMPARE(ui.groupBox_registerPage_diagnosticWord_BBread->parentWidget(), ui.groupBox_4);
    QCOMPARE(ui.widgetPinDemoPage->parentWidget(), ui.scrollAreaWidgetContents_6);
    // Checks that the register page leaves fonts and style sheets alone, so its widgets follow the
    // stack's 8 points. Here the self-built boxes are skipped as well as their insides, because
    // those classes may style themselves.
    for (QWidget *w : ui.registerPage->findChildren<QWidget *>()) {
        if (insideAnyOf(w, boxes) || boxes.contains(w))
            continue;
        // Qt sets this attribute on a widget that was given a font of its own, so it separates an
        // explicit font from one that merely looks the same by inheritance.
        QVERIFY2(!w->testAttribute(Qt::WA_SetFont), qPrintable(w->objectName()));
        QVERIFY2(w->styleSheet().isEmpty(), qPrintable(w->objectName()));
    }
}

// Every text goes through the translation in the form's own context, not the page classes'.
void TestPageFormGrp2::translatesInItsOwnContext()
{
    // Besides translating, it records the context and source text of the lookups made through it;
    // the second half of the test examines that record.
    RecordingTranslator translator;
    const QString context = QString::fromUtf8(formContext);
    // The source text must match to the last character, including the trailing space, because the
    // whole string is the key.
    translator.add(formContext, "VSHUNT: ", "Shunt: ");
    translator.add(formContext, "Telemetry Plots", "Telemetrie");
    translator.add(formContext, "7: 16ms", "7: 16 ms");
    translator.add(formContext, "Timer latched off", "Verriegelt");
    translator.add(formContext, "STATUS_WORD (IO Mode: discrete)", "STATUSWORT");
    translator.add(formContext, "Vin UVLO Hysteresis", "UVLO-Hysterese");
    translator.add(formContext, "°C", "Grad");
    // The same text in the page classes' context must not reach the form.
    translator.add("MainWindow_Plenwich", "VIN: ", "falsch");
    translator.add("MainWindow_Plenwich", "GPIO", "falsch");
    // Must be installed before the page is built, as the form fetches its texts during set-up.
    QVERIFY(QCoreApplication::installTranslator(&translator));

    Page translated;
    // Removed as soon as the page is built, before anything is compared. A failing check further
    // down then cannot leave the translator active for other tests, and the texts already set in
    // the widgets remain.
    QCoreApplication::removeTranslator(&translator);
    const Ui_DeviceStackedWidgetGrp2 &ui = translated.ui;

    QCOMPARE(ui.label_vshunt->text(), QStringLiteral("Shunt: "));
    QCOMPARE(ui.groupBox_telemetryLogging->title(), QStringLiteral("Telemetrie"));
    QCOMPARE(ui.comboBox_faultTimer->itemText(6), QStringLiteral("7: 16 ms"));
    QCOMPARE(ui.toolButton_lo->toolTip(), QStringLiteral("Verriegelt"));
    QCOMPARE(ui.groupBox_registerPage_statusWord->title(), QStringLiteral("STATUSWORT"));
    QCOMPARE(ui.label_uvloHysteresis->text(), QStringLiteral("UVLO-Hysterese"));
    QCOMPARE(ui.label_OT_ThresholdUnit->text(), QStringLiteral("Grad"));
    // This text was translated under the foreign context only, so its unchanged wording shows that
    // the form did not look there. The same holds for the GPIO title below.
    QCOMPARE(ui.label_vin->text(), QStringLiteral("VIN: "));
    QCOMPARE(ui.groupBox_registerPage_GPIO_status->title(), QStringLiteral("GPIO"));

    // Texts with characters beyond ASCII are looked up as UTF-8, so a translation file made
    // from the sources finds them; the rich texts go through too.
    checkLookups(translator, context,
                 {"mΩ", "Pass MOSFET Rdson @ 25°C", "0x53", "MOSFET SOA Profile", "PMBus Slave Address Table",
                  "Manufacturers Information", "Device Telemetry Setup", "Output Latch Off", "CLEAR_FAULTS",
                  "See Additional Detailed Registers",
                  "Enable/disable via Device Configuration -> Device Setup -> EFh."},
                 QStringLiteral("MainWindow_Plenwich"));
    // (The register boxes of our own classes look up their inner captions in their own contexts.)
    int richLookups = 0;
    // Counts what was looked up in the form's context and looks like markup. richTexts_data lists
    // the same ten documents, with the kilo-ohm unit occurring twice, which leaves nine different
    // source texts.
    for (const auto &lookup : translator.lookups)
        if (lookup.first == context && Qt::mightBeRichText(lookup.second))
            ++richLookups;
    // Ten rich documents, of which the two kilo-ohm units are one and the same text.
    QCOMPARE(richLookups, 9);

    // The form's title is the status box's enabled title: off and on again brings it back.
    groupBoxStatusWord *word = ui.groupBox_registerPage_statusWord;
    word->setChecked(false);
    QVERIFY(word->title() != QStringLiteral("STATUSWORT"));
    word->setChecked(true);
    QCOMPARE(word->title(), QStringLiteral("STATUSWORT"));
}

// Retranslating puts back every text the page overwrites while it runs and refills every combo
// box: no doubled items, first item selected again, renamed items back to the form's texts.
void TestPageFormGrp2::retranslationRestoresTextsAndRefillsCombos()
{
    // A separate page, because the texts and selections of the shared one must stay as the form
    // made them.
    Page p;
    const Ui_DeviceStackedWidgetGrp2 &ui = p.ui;
    ui.label_vout->setText(QStringLiteral("VOUT: 12.000 V"));
    ui.checkBox_ein->setText(QStringLiteral("EIN: 3.2 W"));
    ui.label_model->setText(QStringLiteral("QP7410 (addr: 0x42)"));
    ui.toolButton_deviceOnOff->setToolTip(QStringLiteral("Turn on device"));
    // Renaming items imitates a page that adds the unit to the choices. A refill that skipped
    // existing items would leave these names in place.
    ui.comboBox_currentLimitRange->setItemText(0, QStringLiteral("25 mV"));
    ui.comboBox_currentLimitRange->setItemText(1, QStringLiteral("10 mV"));
    ui.comboBox_currentLimitRange->setCurrentIndex(1);
    ui.comboBox_circuitBreakerCurrentLimitRatio->setCurrentIndex(1);
    ui.comboBox_faultTimer->setCurrentIndex(6);
    // Like the selections before it, this is the last item of its box, so the selection is as far
    // from the first item as possible and a missing reset would show.
    ui.comboBox_pmbusAddress->setCurrentIndex(15);

    // Called through the page and not through the constant reference, which refers to the same
    // form. The pointers read below are unchanged, since retranslating alters texts and items and
    // not the widgets.
    p.ui.retranslateUi(&p.widget);

    QCOMPARE(ui.label_vout->text(), QStringLiteral("VOUT: "));
    QCOMPARE(ui.checkBox_ein->text(), QStringLiteral("EIN: "));
    QCOMPARE(ui.label_model->text(), QStringLiteral("model (addr: 0x40)"));
    QCOMPARE(ui.toolButton_deviceOnOff->toolTip(), QStringLiteral("Turn off device"));
    QCOMPARE(comboItems(ui.comboBox_currentLimitRange), QStringList({"25", "10"}));
    // If the items were added without clearing first, the counts would double: 4, 14 and 32 where
    // 2, 7 and 16 are expected.
    QCOMPARE(ui.comboBox_circuitBreakerCurrentLimitRatio->count(), 2);
    QCOMPARE(ui.comboBox_faultTimer->count(), 7);
    QCOMPARE(ui.comboBox_pmbusAddress->count(), 16);
    // Clearing a combo box drops its selection, and the first item added to an empty one becomes
    // current again. That is how index 0 comes back, and it means that a page has to restore a
    // user's choice after retranslating.
    for (QComboBox *c : {ui.comboBox_currentLimitRange, ui.comboBox_circuitBreakerCurrentLimitRatio,
                         ui.comboBox_faultTimer, ui.comboBox_pmbusAddress})
        QCOMPARE(c->currentIndex(), 0);
    QCOMPARE(ui.comboBox_pmbusAddress->currentText(), QStringLiteral("0x40"));
    // The page itself and the stack's pages are left alone.
    QCOMPARE(p.widget.count(), 4);
    // A title appearing here would mean that retranslating writes to the stack itself, which
    // pagesInOrder found without a title.
    QCOMPARE(p.widget.windowTitle(), QString());
}

// Supplies main with a full QApplication, which must exist before any widget is made. The include
// after it brings in the meta-object code for the class, needed because the class is declared in a
// source file and not in a header.
QTEST_MAIN(TestPageFormGrp2)
#include "tst_page_form_grp2.moc"
