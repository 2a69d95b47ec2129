/*
 * Builds the widget tree of the configuration dock in code and gives it its texts. setupUi creates
 * the dock contents, the three tab pages and their fields, hands the pages to the tab widget and
 * then calls retranslateUi, which sets captions and tooltips and fills the combo boxes. Both work
 * on the widget pointers held in the class, so retranslateUi can be used only after setupUi has
 * created the widgets. Helpers in the unnamed namespace take over the repeated work of text
 * lookup, mask rows and spin box setup. No device value is read or written here.
 */
#include "DockWidgetDeviceConfig_form.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtGui/QFont>
#include <QtGui/QIcon>

#include "comboBoxForm.h"
#include "formBuilders.h"

using namespace formBuilders;

namespace {

// Translation context for tr and for the lists handed to comboBoxForm::fillChoices. It has to
// equal the context name in the translation catalogues; under a name they do not contain, Qt finds
// no translation and returns the source text.
const char *const context = "DockWidgetDeviceConfig";

// Stands in for QObject::tr, which the form class lacks because it is not a QObject. A text
// without a translation comes back unchanged, so the English strings are both lookup key and
// fallback. Rewording one here detaches it from its existing translation.
QString tr(const char *text)
{
    // The null argument means no disambiguation, so equal texts, such as the two "mV" labels,
    // share one translation.
    return QCoreApplication::translate(context, text, nullptr);
}

// One row of the fault-masking grid: the condition's label and its mask choice.
template <class Combo>
void addMaskRow(QGroupBox *group, QGridLayout *grid, int row, QLabel *&label, const char *labelName,
                Combo *&combo, const char *comboName)
{
    // label and combo are references to the form's pointers, so the assignments in this function
    // are what set those members.
    label = named(new QLabel(group), labelName);
    // Only the short first caption fits on one line; the rest may wrap in the narrow dock.
    label->setWordWrap(row > 1);
    // Captions go in column 0 and choices in column 1, under the reset button that spans both
    // columns in row 0.
    grid->addWidget(label, row, 0, 1, 1);

    // Combo is deduced from the type of the member passed in. The field's declaration in the
    // header therefore decides whether a row gets an alert mask or an alert and gate mask.
    combo = named(new Combo(group), comboName);
    grid->addWidget(combo, row, 1, 1, 1);
}

// Makes a spin box limited to minimum..maximum; a value set from code outside that range is moved
// to the nearer limit. A new box holds 0, so setRange also fixes the starting value: with 0.1 to
// 200.0 the box begins at 0.1 until something else is set.
QDoubleSpinBox *makeEnteredValue(QWidget *parent, const char *name, int decimals, double minimum,
                                 double maximum, double step)
{
    QDoubleSpinBox *box = named(new QDoubleSpinBox(parent), name);
    // Each change is written to the device, so take the value when it is complete, not per key.
    box->setKeyboardTracking(false);
    // Qt rounds the limits to this many decimals, so a limit must not need more digits than it
    // gives. A minimum of 0.1 survives with one decimal or three, but would become 0 with none.
    box->setDecimals(decimals);
    box->setRange(minimum, maximum);
    // The step applies to the arrows, the arrow keys and the wheel; a typed value need not be a
    // multiple of it.
    box->setSingleStep(step);
    return box;
}

} // namespace

// Meant to run once for each form, as the dock's constructor does: a second call would build a
// second set of widgets and overwrite the pointers to the first. The contents widget and the tab
// pages start without a parent and get their owner through setWidget and addTab. The closing steps
// depend on order, because the texts need existing widgets and the lookup of slots by name needs
// the contents to be inside the dock.
void Ui_DockWidgetDeviceConfig::setupUi(QDockWidget *DockWidgetDeviceConfig)
{
    QDockWidget *dock = DockWidgetDeviceConfig;
    // QWIDGETSIZE_MAX is Qt's own upper bound for a widget dimension, so passing it amounts to
    // setting no limit.
    setupConfigDock(dock, QWIDGETSIZE_MAX);

    // Has no parent until dock->setWidget takes it over near the end, and with it everything built
    // inside.
    dockWidgetContents_3 = named(new QWidget(), "dockWidgetContents_3");
    gridLayout_38 = named(new QGridLayout(dockWidgetContents_3), "gridLayout_38");
    scrollArea_deviceConfig = configScrollArea(dockWidgetContents_3);

    tabWidget_deviceConfig = named(new QTabWidget(scrollArea_deviceConfig), "tabWidget_deviceConfig");
    tabWidget_deviceConfig->setTabPosition(QTabWidget::West);
    tabWidget_deviceConfig->setDocumentMode(false);

    // Warning and fault thresholds. The grid rows give the order on screen: the auxiliary
    // limits sit between the output and the current limits.
    tab = named(new QWidget(), "tab");
    gridLayout_16 = named(new QGridLayout(tab), "gridLayout_16");
    groupBox_inputUnderVoltageWarning =
        addLimitBox<groupBoxRegisterLimit>(tab, gridLayout_16, 0, "groupBox_inputUnderVoltageWarning");
    groupBox_inputOverVoltageWarning =
        addLimitBox<groupBoxRegisterLimit>(tab, gridLayout_16, 1, "groupBox_inputOverVoltageWarning");
    groupBox_outputUnderVoltageWarning =
        addLimitBox<groupBoxRegisterLimit>(tab, gridLayout_16, 2, "groupBox_outputUnderVoltageWarning");
    groupBox_inputOverCurrentWarning =
        addLimitBox<groupBoxRegisterLimit>(tab, gridLayout_16, 5, "groupBox_inputOverCurrentWarning");
    // Temperatures can lie below zero, so the two temperature limits use the signed type. The
    // other seven limits on this tab use groupBoxRegisterLimit.
    groupBox_overTemperatureFault =
        addLimitBox<groupBoxSignedRegisterLimit>(tab, gridLayout_16, 6, "groupBox_overTemperatureFault");
    groupBox_overTemperatureWarning =
        addLimitBox<groupBoxSignedRegisterLimit>(tab, gridLayout_16, 7, "groupBox_overTemperatureWarning");
    groupBox_inputOverPowerWarning =
        addLimitBox<groupBoxRegisterLimit>(tab, gridLayout_16, 8, "groupBox_inputOverPowerWarning");
    groupBox_auxiliaryUnderVoltage =
        addLimitBox<groupBoxRegisterLimit>(tab, gridLayout_16, 3, "groupBox_auxiliaryUnderVoltage");
    groupBox_auxiliaryOverVoltage =
        addLimitBox<groupBoxRegisterLimit>(tab, gridLayout_16, 4, "groupBox_auxiliaryOverVoltage");
    // The tab goes in with an empty title. retranslateUi finds it again through the page pointer
    // and sets the text, so titles are kept in one place.
    tabWidget_deviceConfig->addTab(tab, QString());

    // Fault behaviour: fault configuration above fault masking.
    tab_2 = named(new QWidget(), "tab_2");
    verticalLayout_8 = named(new QVBoxLayout(tab_2), "verticalLayout_8");

    groupBox_3 = named(new QGroupBox(tab_2), "groupBox_3");
    // Widgets inside the group inherit this font, so the captions and fields need no font of their
    // own.
    groupBox_3->setFont(normalWeight());
    groupBox_3->setFlat(true);
    gridLayout_13 = named(new QGridLayout(groupBox_3), "gridLayout_13");

    label_actualRs_2 = named(new QLabel(groupBox_3), "label_actualRs_2");
    label_actualRs_2->setWordWrap(true);
    gridLayout_13->addWidget(label_actualRs_2, 0, 0, 1, 1);
    // The value is in milliohms, as the unit label beside it says. Three decimals and a step of
    // 0.001 let the arrows change it by one microohm. The tooltip in retranslateUi repeats the
    // limits 0.1 and 200 as text, so change both together.
    doubleSpinBox_actualRs_2 = makeEnteredValue(groupBox_3, "doubleSpinBox_actualRs_2", 3, 0.1, 200.0, 0.001);
    gridLayout_13->addWidget(doubleSpinBox_actualRs_2, 0, 1, 1, 1);
    label_actualRsUnit_2 = named(new QLabel(groupBox_3), "label_actualRsUnit_2");
    // The unit text set in retranslateUi is HTML; fixing the format spares the label from
    // detecting it.
    label_actualRsUnit_2->setTextFormat(Qt::RichText);
    gridLayout_13->addWidget(label_actualRsUnit_2, 0, 2, 1, 1);

    label_111 = named(new QLabel(groupBox_3), "label_111");
    gridLayout_13->addWidget(label_111, 1, 0, 1, 1);
    // Stays empty until retranslateUi fills it, like the other combo boxes of this group, because
    // the entries are translated texts.
    comboBox_numRetries = named(new QComboBox(groupBox_3), "comboBox_numRetries");
    gridLayout_13->addWidget(comboBox_numRetries, 1, 1, 1, 1);

    label_112 = named(new QLabel(groupBox_3), "label_112");
    gridLayout_13->addWidget(label_112, 2, 0, 1, 1);
    comboBox_currentLimitThreshold_deviceConfig =
        named(new QComboBox(groupBox_3), "comboBox_currentLimitThreshold_deviceConfig");
    gridLayout_13->addWidget(comboBox_currentLimitThreshold_deviceConfig, 2, 1, 1, 1);
    // Column 2 carries the unit. The retry row has none, as it is a plain count.
    label_134 = named(new QLabel(groupBox_3), "label_134");
    gridLayout_13->addWidget(label_134, 2, 2, 1, 1);

    label_113 = named(new QLabel(groupBox_3), "label_113");
    gridLayout_13->addWidget(label_113, 3, 0, 1, 1);
    comboBox_circuitBreakerThreshold_deviceConfig =
        named(new QComboBox(groupBox_3), "comboBox_circuitBreakerThreshold_deviceConfig");
    gridLayout_13->addWidget(comboBox_circuitBreakerThreshold_deviceConfig, 3, 1, 1, 1);
    label_135 = named(new QLabel(groupBox_3), "label_135");
    gridLayout_13->addWidget(label_135, 3, 2, 1, 1);

    // Extra width goes to the captions in column 0, which keeps the fields and their units
    // together at the right edge.
    gridLayout_13->setColumnStretch(0, 1);
    verticalLayout_8->addWidget(groupBox_3);

    groupBox_faultMasking = named(new QGroupBox(tab_2), "groupBox_faultMasking");
    groupBox_faultMasking->setFont(normalWeight());
    groupBox_faultMasking->setFlat(true);
    gridLayout_8 = named(new QGridLayout(groupBox_faultMasking), "gridLayout_8");
    pushButton_faultMasking = named(new QPushButton(groupBox_faultMasking), "pushButton_faultMasking");
    // Takes row 0 across both columns, which is why the mask rows below start at 1.
    gridLayout_8->addWidget(pushButton_faultMasking, 0, 0, 1, 2);

    QGroupBox *const m = groupBox_faultMasking;
    QGridLayout *const g = gridLayout_8;
    // Rows 1 to 16 follow the same order as the masks table in retranslateUi. A new condition
    // needs a label and a combo box in the header, a row here and an entry in that table; without
    // the entry its label would stay blank.
    addMaskRow(m, g, 1, label_maskFETfailFault, "label_maskFETfailFault",
               comboBox_maskFETfailFault, "comboBox_maskFETfailFault");
    addMaskRow(m, g, 2, label_maskInputUnderVoltageFault, "label_maskInputUnderVoltageFault",
               comboBox_maskInputUnderVoltageFault, "comboBox_maskInputUnderVoltageFault");
    addMaskRow(m, g, 3, label_maskInputOverVoltageFault, "label_maskInputOverVoltageFault",
               comboBox_maskInputOverVoltageFault, "comboBox_maskInputOverVoltageFault");
    // The label and the combo box have different name stems here, so neither name can be derived
    // from the other. The same holds for the power good row.
    addMaskRow(m, g, 4, label_maskInputCurrentAndPowerFault, "label_maskInputCurrentAndPowerFault",
               comboBox_maskInputPowerFault, "comboBox_maskInputPowerFault");
    addMaskRow(m, g, 5, label_maskOverTemperatureFault, "label_maskOverTemperatureFault",
               comboBox_maskOverTemperatureFault, "comboBox_maskOverTemperatureFault");
    addMaskRow(m, g, 6, label_maskCommunicationFault, "label_maskCommunicationFault",
               comboBox_maskCommunicationFault, "comboBox_maskCommunicationFault");
    addMaskRow(m, g, 7, label_maskCircuitBreakerFault, "label_maskCircuitBreakerFault",
               comboBox_maskCircuitBreakerFault, "comboBox_maskCircuitBreakerFault");
    addMaskRow(m, g, 8, label_maskOutputUnderVoltageWarn, "label_maskOutputUnderVoltageWarn",
               comboBox_maskOutputUnderVoltageWarn, "comboBox_maskOutputUnderVoltageWarn");
    addMaskRow(m, g, 9, label_maskInputCurrentLimitWarn, "label_maskInputCurrentLimitWarn",
               comboBox_maskInputCurrentLimitWarn, "comboBox_maskInputCurrentLimitWarn");
    addMaskRow(m, g, 10, label_maskInputUnderVoltageWarn, "label_maskInputUnderVoltageWarn",
               comboBox_maskInputUnderVoltageWarn, "comboBox_maskInputUnderVoltageWarn");
    addMaskRow(m, g, 11, label_maskInputOverrVoltageWarn, "label_maskInputOverrVoltageWarn",
               comboBox_maskInputOverVoltageWarn, "comboBox_maskInputOverVoltageWarn");
    addMaskRow(m, g, 12, label_maskPowerGoodIndicator, "label_maskPowerGoodIndicator",
               comboBox_maskPowerGood, "comboBox_maskPowerGood");
    addMaskRow(m, g, 13, label_maskOverTemperatureWarn, "label_maskOverTemperatureWarn",
               comboBox_maskOverTemperatureWarn, "comboBox_maskOverTemperatureWarn");
    addMaskRow(m, g, 14, label_maskOverPowerLimitWarn, "label_maskOverPowerLimitWarn",
               comboBox_maskOverPowerLimitWarn, "comboBox_maskOverPowerLimitWarn");
    addMaskRow(m, g, 15, label_maskAuxUnderVoltageWarn, "label_maskAuxUnderVoltageWarn",
               comboBox_maskAuxUnderVoltageWarn, "comboBox_maskAuxUnderVoltageWarn");
    addMaskRow(m, g, 16, label_maskAuxOverVoltageWarn, "label_maskAuxOverVoltageWarn",
               comboBox_maskAuxOverVoltageWarn, "comboBox_maskAuxOverVoltageWarn");

    verticalLayout_8->addWidget(groupBox_faultMasking);
    // The first tab is the tallest; keep these groups at the top rather than spread out.
    verticalLayout_8->addStretch(1);
    tabWidget_deviceConfig->addTab(tab_2, QString());

    // Averaging and input energy, held towards the top of the tab by the spacers.
    tab_3 = named(new QWidget(), "tab_3");
    gridLayout_5 = named(new QGridLayout(tab_3), "gridLayout_5");
    // Spacer items are not QObjects, so they get no object name. The layout owns them once they
    // are added and deletes them with itself.
    verticalSpacer_aboveSamples = new QSpacerItem(20, 100, QSizePolicy::Minimum, QSizePolicy::Fixed);
    gridLayout_5->addItem(verticalSpacer_aboveSamples, 0, 1, 1, 1);

    groupBox_numOfSamples = named(new QGroupBox(tab_3), "groupBox_numOfSamples");
    groupBox_numOfSamples->setFlat(true);
    gridLayout_5b = named(new QGridLayout(groupBox_numOfSamples), "gridLayout_5b");
    label_18 = named(new QLabel(groupBox_numOfSamples), "label_18");
    gridLayout_5b->addWidget(label_18, 0, 0, 1, 1);
    comboBox_numOfSamples = named(new QComboBox(groupBox_numOfSamples), "comboBox_numOfSamples");
    // Enabled by the page on chips whose averaging it can set.
    comboBox_numOfSamples->setEnabled(false);
    // Limits the width alone; the height stays unbounded.
    comboBox_numOfSamples->setMaximumSize(QSize(92, QWIDGETSIZE_MAX));
    gridLayout_5b->addWidget(comboBox_numOfSamples, 0, 1, 1, 1);
    // Takes up the width that the combo box may not use, so the caption and its box stay together
    // at the left.
    horizontalSpacer_numOfSamples = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    gridLayout_5b->addItem(horizontalSpacer_numOfSamples, 0, 2, 1, 1);
    // Spans the three columns of the page grid; the vertical spacers sit in the middle one.
    gridLayout_5->addWidget(groupBox_numOfSamples, 1, 0, 1, 3);

    verticalSpacer_aboveEin = new QSpacerItem(20, 25, QSizePolicy::Minimum, QSizePolicy::Fixed);
    gridLayout_5->addItem(verticalSpacer_aboveEin, 2, 1, 1, 1);

    groupBox_EIN = named(new QGroupBox(tab_3), "groupBox_EIN");
    groupBox_EIN->setFlat(true);
    // While the group is unchecked, Qt disables the widgets inside it, so the interval can be
    // edited only with READ_EIN switched on.
    groupBox_EIN->setCheckable(true);
    groupBox_EIN->setChecked(true);
    gridLayout_einEoutSampleRate = named(new QGridLayout(groupBox_EIN), "gridLayout_einEoutSampleRate");
    label_einEoutSampleRate = named(new QLabel(groupBox_EIN), "label_einEoutSampleRate");
    gridLayout_einEoutSampleRate->addWidget(label_einEoutSampleRate, 0, 0, 1, 1);
    // One decimal is enough for a step of 0.1 second. The starting value is the lower limit, 0.5,
    // and the tooltip in retranslateUi repeats both limits.
    doubleSpinBox_einEoutSampleRate =
        makeEnteredValue(groupBox_EIN, "doubleSpinBox_einEoutSampleRate", 1, 0.5, 6.0, 0.1);
    gridLayout_einEoutSampleRate->addWidget(doubleSpinBox_einEoutSampleRate, 0, 1, 1, 1);
    gridLayout_5->addWidget(groupBox_EIN, 3, 0, 1, 3);
    // Only chips with an energy accumulator show the input-energy settings; the page
    // shows the group, its label and its spin box together.
    groupBox_EIN->setVisible(false);
    // A child hidden explicitly stays hidden when its parent is shown. Showing the group alone
    // would therefore give an empty frame, so the label and the spin box each need their own
    // setVisible(true).
    label_einEoutSampleRate->setVisible(false);
    doubleSpinBox_einEoutSampleRate->setVisible(false);

    // The 445 is a preferred height, not a fixed one: an expanding spacer grows to push the groups
    // up and can shrink to nothing when the dock is low.
    verticalSpacer_bottom = new QSpacerItem(20, 445, QSizePolicy::Minimum, QSizePolicy::Expanding);
    gridLayout_5->addItem(verticalSpacer_bottom, 4, 1, 1, 1);
    tabWidget_deviceConfig->addTab(tab_3, QString());

    // Each page scrolls on its own, under side tabs that stay put.
    scrollEachTabPage(tabWidget_deviceConfig);
    // The tab widget is already a child of the scroll area, but only setWidget makes it the
    // scrolled content.
    scrollArea_deviceConfig->setWidget(tabWidget_deviceConfig);
    gridLayout_38->addWidget(scrollArea_deviceConfig, 0, 0, 1, 1);
    // Makes the contents a child of the dock, so from here on they are deleted with it.
    dock->setWidget(dockWidgetContents_3);

    // Comes before keepDockWideEnough, because captions and combo box entries affect how much
    // width the tabs ask for.
    retranslateUi(dock);

    // Opens the dock on the threshold tab, whatever was current while the pages were being added
    // and wrapped.
    tabWidget_deviceConfig->setCurrentIndex(0);
    keepDockWideEnough(dock, scrollArea_deviceConfig, tabWidget_deviceConfig);

    // Searches the dock's children by object name, so it has to follow both the naming of the
    // widgets and dock->setWidget.
    QMetaObject::connectSlotsByName(dock);
}

// Sets the visible texts and fills the combo boxes, whose entries are translated as well. It
// dereferences the widget pointers without a check, so setupUi must have created them. The order
// of entries in a list is part of its meaning: a selection is identified by its index, and
// translations may change the words but not the positions.
void Ui_DockWidgetDeviceConfig::retranslateUi(QDockWidget *DockWidgetDeviceConfig)
{
    DockWidgetDeviceConfig->setWindowTitle(tr("Device Configuration"));

    groupBox_inputUnderVoltageWarning->setTitle(tr("Input Under Voltage Warning"));
    groupBox_inputOverVoltageWarning->setTitle(tr("Input Over Voltage Warning"));
    groupBox_outputUnderVoltageWarning->setTitle(tr("Output Under Voltage Warning"));
    groupBox_inputOverCurrentWarning->setTitle(tr("Input Over Current Warning"));
    groupBox_overTemperatureFault->setTitle(tr("Over Temperature Fault"));
    groupBox_overTemperatureWarning->setTitle(tr("Over Temperature Warning"));
    groupBox_inputOverPowerWarning->setTitle(tr("Input Power Warning"));
    groupBox_auxiliaryUnderVoltage->setTitle(tr("Auxiliary Under Voltage Warning"));
    groupBox_auxiliaryOverVoltage->setTitle(tr("Auxiliary Over Voltage Warning"));
    // The tab is found through its page and not by a fixed number, so the titles stay right if the
    // tabs are reordered.
    tabWidget_deviceConfig->setTabText(tabIndexOf(tabWidget_deviceConfig, tab), tr("Warning and Fault Thresholds"));

    groupBox_3->setTitle(tr("Fault Configuration"));
    label_actualRs_2->setText(tr("Current Sense Resistor (Rs)"));
    doubleSpinBox_actualRs_2->setToolTip(tr("Min: 0.1, Max: 200"));
    // The span sets its own size and weight, which override the font inherited from the group. The
    // octal escapes keep the source plain ASCII; translate reads the source text as UTF-8.
    label_actualRsUnit_2->setText(tr("<html><head/><body><p><span style=\" font-size:8pt; "
                                     "font-weight:400;\">m\316\251</span></p></body></html>"));
    label_111->setText(tr("Number of Retries"));
    // The index is not the retry count. Index 0 leaves the choice to the pin, index 1 means no
    // retry, "8" is at index 5 and "Infinite" at index 7.
    comboBoxForm::fillChoices(comboBox_numRetries, context,
                              {"Pin Cfg.", "0: Latch Off", "1", "2", "4", "8", "16", "Infinite"});
    label_112->setText(tr("Current Limit Threshold"));
    // The list holds the two thresholds twice: index 0 and 1 are 25 and 50 set directly, index 2
    // and 3 the same values set by the pin. Adding 2 to a direct choice gives its pin-configured
    // twin, so 50 moves from index 1 to 3.
    comboBoxForm::fillChoices(comboBox_currentLimitThreshold_deviceConfig, context,
                              {"25", "50", "25 Pin Configured 25", "50 Pin Configured 50"});
    label_134->setText(tr("mV"));
    label_113->setText(tr("Circuit Breaker Threshold"));
    // Laid out like the current limit list: 100 is index 1 when set directly and index 3 when
    // configured by the pin.
    comboBoxForm::fillChoices(comboBox_circuitBreakerThreshold_deviceConfig, context,
                              {"50", "100", "50 Pin Configured 50", "100 Pin Configured 100"});
    label_135->setText(tr("mV"));

    groupBox_faultMasking->setTitle(tr("Fault Masking"));
    pushButton_faultMasking->setText(tr("Reset to Default Mask"));
    // Ties a mask row's caption to its combo box and its kind of list, so that one loop can serve
    // both combo box types through their QComboBox base.
    struct MaskText
    {
        QLabel *label;
        const char *text;
        QComboBox *combo;
        // True for the five conditions that can also mask the gate, which get four entries instead
        // of two. It has to agree with the member's type in the header: comboBoxAlertGateMask goes
        // with true, comboBoxAlertMask with false.
        bool gate;
    };
    // Built anew on each call from the current member pointers, so it must not be made static: a
    // second form would then write to the widgets of the first.
    const MaskText masks[] = {
        {label_maskFETfailFault, "FET Fail", comboBox_maskFETfailFault, false},
        {label_maskInputUnderVoltageFault, "Input Under Voltage Fault", comboBox_maskInputUnderVoltageFault, true},
        {label_maskInputOverVoltageFault, "Input Over Voltage Fault", comboBox_maskInputOverVoltageFault, true},
        {label_maskInputCurrentAndPowerFault, "FET Power Fault", comboBox_maskInputPowerFault, true},
        {label_maskOverTemperatureFault, "Over Temp Fault", comboBox_maskOverTemperatureFault, true},
        {label_maskCommunicationFault, "Communication Fault", comboBox_maskCommunicationFault, false},
        {label_maskCircuitBreakerFault, "Circuit Breaker Fault", comboBox_maskCircuitBreakerFault, true},
        {label_maskOutputUnderVoltageWarn, "Output Under Voltage Warn", comboBox_maskOutputUnderVoltageWarn, false},
        {label_maskInputCurrentLimitWarn, "Input Current Limit Warn", comboBox_maskInputCurrentLimitWarn, false},
        {label_maskInputUnderVoltageWarn, "Input Under Voltage Warn", comboBox_maskInputUnderVoltageWarn, false},
        {label_maskInputOverrVoltageWarn, "Input Over Voltage Warn", comboBox_maskInputOverVoltageWarn, false},
        {label_maskPowerGoodIndicator, "Power Good", comboBox_maskPowerGood, false},
        {label_maskOverTemperatureWarn, "Over Temp Warn", comboBox_maskOverTemperatureWarn, false},
        {label_maskOverPowerLimitWarn, "Over Power Limit Warn", comboBox_maskOverPowerLimitWarn, false},
        {label_maskAuxUnderVoltageWarn, "Aux Under Voltage Warn", comboBox_maskAuxUnderVoltageWarn, false},
        {label_maskAuxOverVoltageWarn, "Aux Over Voltage Warn", comboBox_maskAuxOverVoltageWarn, false},
    };
    // Both lists begin with "No Masking" and "Alert Mask", so index 0 and 1 mean the same in
    // either. In the longer one, index 2 is the gate mask and index 3 = 1 + 2 is both together.
    for (const MaskText &mask : masks) {
        mask.label->setText(tr(mask.text));
        // The mask boxes fill themselves when built; the dock's texts replace them so that
        // the whole dock follows one translation.
        if (mask.gate)
            comboBoxForm::fillChoices(mask.combo, context,
                                      {"No Masking", "Alert Mask", "Gate Mask", "Alert and Gate"});
        else
            comboBoxForm::fillChoices(mask.combo, context, {"No Masking", "Alert Mask"});
    }
    tabWidget_deviceConfig->setTabText(tabIndexOf(tabWidget_deviceConfig, tab_2), tr("Fault Behavior"));

    groupBox_numOfSamples->setTitle(tr("SAMPLES_FOR_AVERAGE (DBh)"));
    // The thirteen entries below have the indexes 0 to 12: 128 is at index 7, since 2 to the power
    // of 7 is 128, and 4096 is at index 12. Removing or inserting an entry would shift the
    // exponent of those after it.
    label_18->setText(tr("Number of Samples"));
    // The index is the power of two the page writes to SAMPLES_FOR_AVERAGE.
    comboBoxForm::fillChoices(comboBox_numOfSamples, context,
                              {"1", "2", "4", "8", "16", "32", "64", "128", "256", "512", "1024",
                               "2048", "4096"});
    groupBox_EIN->setToolTip(tr("READ_EIN enabled when checked"));
    groupBox_EIN->setTitle(tr("READ_EIN (86h)"));
    label_einEoutSampleRate->setText(tr("Sample Interval (sec)"));
    // Plain text that does not follow the spin box, so keep it equal to the range given in
    // setupUi.
    doubleSpinBox_einEoutSampleRate->setToolTip(tr("Min: 0.5, Max: 6.0"));
    tabWidget_deviceConfig->setTabText(tabIndexOf(tabWidget_deviceConfig, tab_3), tr("Averaging"));
}
