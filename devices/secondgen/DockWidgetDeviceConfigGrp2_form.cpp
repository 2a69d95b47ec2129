/*
 * Builds the widget tree of the dock, gives the widgets their object names, ranges and grid
 * positions, and puts all visible text in afterwards. setupUi creates one tab page after another
 * through the small helpers below and stores the widgets in the members of the form class. It then
 * calls retranslateUi, which fills captions, titles and combo box choices, and only after that
 * clears the combo boxes and connects slots by name. Combo box choices are told apart by index, so
 * the order of a choice list matters as much as its words.
 */
#include "DockWidgetDeviceConfigGrp2_form.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtGui/QFont>
#include <QtGui/QIcon>

#include <initializer_list>

#include "comboBoxForm.h"
#include "formBuilders.h"

using namespace formBuilders;

namespace {

// The key under which translations are looked up, both by tr below and by the choice lists handed
// to comboBoxForm::fillChoices. A translation stored under another context is not found, and the
// English source text is shown instead.
const char *const context = "DockWidgetDeviceConfigGrp2";

// Designer's "no limit" for a widget's size; the dock's height and the tabs' height are free.
const int unlimited = 524287;

// A free function, so the form class can write tr("...") and still look the text up under the
// dock's context. Text without a translation comes back as it stands in the source.
QString tr(const char *text)
{
    // The null argument means that no disambiguation is used, so two equal source strings in this
    // context share one translation, such as the captions that the alert and GPIO masks have in
    // common.
    return QCoreApplication::translate(context, text, nullptr);
}

// A register group on a tab page: flat, normal weight, its grid flush with the group's left
// edge so that the captions get as much of the narrow dock as they can.
QGroupBox *registerGroup(QWidget *tab, const char *name, QGridLayout *&grid, const char *gridName)
{
    // The group is a child of the tab page from the start, but it is not put in any layout here.
    // The caller either adds it to the page's layout or gives it a fixed geometry.
    QGroupBox *group = named(new QGroupBox(tab), name);
    group->setFont(normalWeight());
    group->setFlat(true);
    // The grid comes back through the reference, so the caller's member is set as a side effect of
    // this call. Built with the group as its parent, it is the group's layout at once, and the
    // group deletes it.
    grid = named(new QGridLayout(group), gridName);
    // A margin of -1 leaves that side to the style's default; only the left margin is forced to 0.
    grid->setContentsMargins(0, -1, -1, -1);
    return group;
}

// Captions sit in column 0. The text stays empty here and is set in retranslateUi, so a new
// caption needs a line there too or its row shows no name.
QLabel *caption(QGroupBox *group, QGridLayout *grid, int row, const char *name, bool wordWrap)
{
    QLabel *label = named(new QLabel(group), name);
    label->setFont(normalWeight());
    // A wrapped caption breaks into several lines instead of forcing the column, and with it the
    // dock, to become wider.
    label->setWordWrap(wordWrap);
    grid->addWidget(label, row, 0, 1, 1);
    return label;
}

// Creates the input widget of a row in column 1. The caller names the concrete type, so it gets
// that type back and can set ranges and other details without a cast. With a column span of 2 the
// widget also covers column 2, where unit labels go, so such a row must not have a unit.
template <class Field>
Field *field(QGroupBox *group, QGridLayout *grid, int row, const char *name, int columnSpan = 1)
{
    Field *widget = named(new Field(group), name);
    widget->setFont(normalWeight());
    grid->addWidget(widget, row, 1, 1, columnSpan);
    return widget;
}

// A unit after the field, in the third column.
QLabel *unit(QGroupBox *group, QGridLayout *grid, int row, const char *name)
{
    // The row must be the one given to the field the unit belongs to; nothing else ties the two
    // together.
    QLabel *label = named(new QLabel(group), name);
    label->setFont(normalWeight());
    grid->addWidget(label, row, 2, 1, 1);
    return label;
}

// The register's raw value as the page last read it; shown, never edited.
QLineEdit *rawValue(QGroupBox *group, QGridLayout *grid, int row, const char *name)
{
    // Read-only rather than disabled, so the value keeps its normal colours and can still be
    // selected and copied.
    QLineEdit *edit = field<QLineEdit>(group, grid, row, name);
    edit->setReadOnly(true);
    return edit;
}

// One mask bit per row, from the top: the condition's caption and its mask choice.
struct MaskRow {
    // Address of the form's member, not of a label: no label exists when the table is written.
    // addMaskRows creates the widget and stores it through this pointer.
    QLabel **label;
    const char *labelName;
    bool wordWrap;
    // Address of the combo box member, filled in by addMaskRows in the same way as the label.
    comboBoxMasked **combo;
    const char *comboName;
};

// Builds the caption and the mask box of each entry and stores both in the form's members. The
// result is the number of rows used, which is also the first free row: 16 entries fill rows 0 to
// 15 and return 16. An empty list returns 0.
int addMaskRows(QGroupBox *group, QGridLayout *grid, std::initializer_list<MaskRow> rows)
{
    int row = 0;
    // The row comes from the entry's position in the list, so moving an entry moves its widgets on
    // the screen, while the members keep their meaning.
    for (const MaskRow &r : rows) {
        *r.label = caption(group, grid, row, r.labelName, r.wordWrap);
        *r.combo = field<comboBoxMasked>(group, grid, row, r.comboName);
        ++row;
    }
    // Callers place the raw register bytes from this row on, so those follow by themselves when an
    // entry is added or removed.
    return row;
}

// Every change of a value is written to the device, so take it when it is complete, not per key.
template <class SpinBox>
void enteredWhole(SpinBox *box)
{
    // Without keyboard tracking the value change is signalled on Enter, on loss of focus or on an
    // arrow step. Typing 189 then gives one change to 189, not changes to 1, 18 and 189.
    box->setKeyboardTracking(false);
}


} // namespace

// Meant to run once for each form object, from the dock's constructor, because it overwrites the
// widget members. The order inside matters: widgets first, then texts, then the empty selection of
// the combo boxes, then the connections by name.
void Ui_DockWidgetDeviceConfigGrp2::setupUi(QDockWidget *DockWidgetDeviceConfigGrp2)
{
    QDockWidget *dock = DockWidgetDeviceConfigGrp2;
    setupConfigDock(dock, unlimited);

    // Created without a parent; the dock takes it over at setWidget near the end of this method,
    // and until then nothing owns it.
    dockWidgetContents_3 = named(new QWidget(), "dockWidgetContents_3");
    QSizePolicy expanding(QSizePolicy::Expanding, QSizePolicy::Expanding);
    expanding.setHorizontalStretch(0);
    expanding.setVerticalStretch(0);
    // A freshly made size policy has this flag cleared, so the widget's present setting is carried
    // over before the policy is replaced.
    expanding.setHeightForWidth(dockWidgetContents_3->sizePolicy().hasHeightForWidth());
    dockWidgetContents_3->setSizePolicy(expanding);
    // This layout has one cell, which holds the scroll area with the tabs.
    gridLayout_13 = named(new QGridLayout(dockWidgetContents_3), "gridLayout_13");

    scrollArea_deviceConfig = configScrollArea(dockWidgetContents_3);

    // Also created without a parent. The scroll area becomes its owner once the pages have been
    // added.
    tabWidget_deviceConfig = named(new QTabWidget(), "tabWidget_deviceConfig");
    // The tabs stand along the left side, so seven of them need height rather than width in a
    // narrow dock.
    tabWidget_deviceConfig->setTabPosition(QTabWidget::West);
    tabWidget_deviceConfig->setDocumentMode(false);

    // Warning limits, one limit box per row. Some boxes stand for two or three registers
    // that share one threshold; the page decides which of them it writes.
    tab = named(new QWidget(), "tab");
    // The third argument of addLimitBox is the row in this grid, so the limits run from row 0 to
    // row 7 in the order written here.
    gridLayout_70 = named(new QGridLayout(tab), "gridLayout_70");
    groupBox_inputPgoodOn =
        addLimitBox<groupBoxRegisterLimit>(tab, gridLayout_70, 0, "groupBox_inputPgoodOn");
    groupBox_inputPgoodOff =
        addLimitBox<groupBoxRegisterLimit>(tab, gridLayout_70, 1, "groupBox_inputPgoodOff");
    groupBox_inputUnderVoltageWarning =
        addLimitBox<groupBoxRegisterLimit>(tab, gridLayout_70, 2, "groupBox_inputUnderVoltageWarning");
    groupBox_inputOverVoltageWarning =
        addLimitBox<groupBoxRegisterLimit>(tab, gridLayout_70, 3, "groupBox_inputOverVoltageWarning");
    groupBox_outputUnderVoltageWarning =
        addLimitBox<groupBoxRegisterLimit>(tab, gridLayout_70, 4, "groupBox_outputUnderVoltageWarning");
    groupBox_inputOverCurrentWarning =
        addLimitBox<groupBoxRegisterLimit>(tab, gridLayout_70, 5, "groupBox_inputOverCurrentWarning");
    groupBox_inputOverPowerWarning =
        addLimitBox<groupBoxRegisterLimit>(tab, gridLayout_70, 6, "groupBox_inputOverPowerWarning");
    // The temperature limit is the one box on this page of the signed type; the other seven are
    // groupBoxRegisterLimit. The template argument has to fit the type of the member it is
    // assigned to.
    groupBox_overTemperatureWarning =
        addLimitBox<groupBoxSignedRegisterLimit>(tab, gridLayout_70, 7, "groupBox_overTemperatureWarning");
    // The tab gets an empty label here and its name in retranslateUi. The order of the addTab
    // calls sets the tab indexes: this page is 0, the fault limits are 1, and the averaging page,
    // added last, is 6.
    tabWidget_deviceConfig->addTab(tab, QString());

    // Fault limits and the input hysteresis.
    tab_4 = named(new QWidget(), "tab_4");
    // Same scheme as the warning page, again with eight rows. Each hysteresis box is placed
    // directly below the fault limit it belongs to.
    gridLayout_26 = named(new QGridLayout(tab_4), "gridLayout_26");
    groupBox_inputVinOn = addLimitBox<groupBoxRegisterLimit>(tab_4, gridLayout_26, 0, "groupBox_inputVinOn");
    groupBox_inputUnderVoltageFault =
        addLimitBox<groupBoxRegisterLimit>(tab_4, gridLayout_26, 1, "groupBox_inputUnderVoltageFault");
    groupBox_inputUnderVoltageFaultHysteresis =
        addLimitBox<groupBoxRegisterLimit>(tab_4, gridLayout_26, 2, "groupBox_inputUnderVoltageFaultHysteresis");
    groupBox_inputOverVoltageFault =
        addLimitBox<groupBoxRegisterLimit>(tab_4, gridLayout_26, 3, "groupBox_inputOverVoltageFault");
    groupBox_inputOverVoltageFaultHysteresis =
        addLimitBox<groupBoxRegisterLimit>(tab_4, gridLayout_26, 4, "groupBox_inputOverVoltageFaultHysteresis");
    groupBox_inputOutputOverCurrentFault =
        addLimitBox<groupBoxRegisterLimit>(tab_4, gridLayout_26, 5, "groupBox_inputOutputOverCurrentFault");
    groupBox_outputOverPowerFault =
        addLimitBox<groupBoxRegisterLimit>(tab_4, gridLayout_26, 6, "groupBox_outputOverPowerFault");
    // As on the warning page, the temperature limit takes the signed box type.
    groupBox_overTemperatureFault =
        addLimitBox<groupBoxSignedRegisterLimit>(tab_4, gridLayout_26, 7, "groupBox_overTemperatureFault");
    tabWidget_deviceConfig->addTab(tab_4, QString());

    // ALERT_MASK. The tab has no layout: the group keeps its own place, at least its size.
    tab_2 = named(new QWidget(), "tab_2");
    // The call sets two members: the group through its result and gridLayout_8 through the
    // reference argument.
    groupBox_AlertMask = registerGroup(tab_2, "groupBox_AlertMask", gridLayout_8, "gridLayout_8");
    groupBox_AlertMask->setGeometry(QRect(9, 11, 256, 550));
    {
        // The short names live only in this block. Each group has its own pair, so a widget cannot
        // end up in the grid of the group built before it.
        QGroupBox *g = groupBox_AlertMask;
        QGridLayout *l = gridLayout_8;
        // Sixteen conditions take rows 0 to 15, so rawRow is 16 and the two raw bytes land in rows
        // 16 and 17. A new condition also needs its caption in retranslateUi and its box in the
        // list near the end of setupUi that clears the selection.
        const int rawRow = addMaskRows(g, l, {
            {&label_maskOutputUnderVoltageWarn, "label_maskOutputUnderVoltageWarn", true,
             &comboBox_maskOutputUnderVoltageWarn, "comboBox_maskOutputUnderVoltageWarn"},
            {&label_maskInputOutputCurrentWarn, "label_maskInputOutputCurrentWarn", true,
             &comboBox_maskInputOutputCurrentWarn, "comboBox_maskInputOutputCurrentWarn"},
            {&label_maskInputUnderVoltageWarn, "label_maskInputUnderVoltageWarn", true,
             &comboBox_maskInputUnderVoltageWarn, "comboBox_maskInputUnderVoltageWarn"},
            {&label_maskInputOverVoltageWarn, "label_maskInputOverVoltageWarn", true,
             &comboBox_maskInputOverVoltageWarn, "comboBox_maskInputOverVoltageWarn"},
            {&label_maskPowerGoodIndicator, "label_maskPowerGoodIndicator", false,
             &comboBox_maskPowerGoodIndicator, "comboBox_maskPowerGoodIndicator"},
            {&label_maskOverTemperatureWarn, "label_maskOverTemperatureWarn", true,
             &comboBox_maskOverTemperatureWarn, "comboBox_maskOverTemperatureWarn"},
            {&label_maskOverPowerWarn, "label_maskOverPowerWarn", false,
             &comboBox_maskOverPowerWarn, "comboBox_maskOverPowerWarn"},
            {&label_maskOutputPowerFault, "label_maskOutputPowerFault", false,
             &comboBox_maskOutputPowerFault, "comboBox_maskOutputPowerFault"},
            {&label_maskOutputCurrentFault, "label_maskOutputCurrentFault", false,
             &comboBox_maskOutputCurrentFault, "comboBox_maskOutputCurrentFault"},
            {&label_maskFETShortedFault, "label_maskFETShortedFault", false,
             &comboBox_maskFETShortedFault, "comboBox_maskFETShortedFault"},
            {&label_maskInputUnderVoltageFault, "label_maskInputUnderVoltageFault", true,
             &comboBox_maskInputUnderVoltageFault, "comboBox_maskInputUnderVoltageFault"},
            {&label_maskInputOverVoltageFault, "label_maskInputOverVoltageFault", true,
             &comboBox_maskInputOverVoltageFault, "comboBox_maskInputOverVoltageFault"},
            {&label_maskMOSFETDissipationFault, "label_maskMOSFETDissipationFault", true,
             &comboBox_maskMOSFETDissipationFault, "comboBox_maskMOSFETDissipationFault"},
            {&label_maskOverTemperatureFault, "label_maskOverTemperatureFault", true,
             &comboBox_maskOverTemperatureFault, "comboBox_maskOverTemperatureFault"},
            {&label_maskCommunicationFault, "label_maskCommunicationFault", false,
             &comboBox_maskCommunicationFault, "comboBox_maskCommunicationFault"},
            {&label_maskCircuitBreakerFault, "label_maskCircuitBreakerFault", false,
             &comboBox_maskCircuitBreakerFault, "comboBox_maskCircuitBreakerFault"},
        });
        // The register is shown as two separate bytes, the high one above the low one.
        label_highByteValueD8h = caption(g, l, rawRow, "label_highByteValueD8h", true);
        lineEdit_highByteValueD8h = rawValue(g, l, rawRow, "lineEdit_highByteValueD8h");
        label_lowByteValueD8h = caption(g, l, rawRow + 1, "label_lowByteValueD8h", true);
        lineEdit_lowByteValueD8h = rawValue(g, l, rawRow + 1, "lineEdit_lowByteValueD8h");
    }
    tabWidget_deviceConfig->addTab(tab_2, QString());

    // Device set-up registers; the two top rows of the tab stay empty.
    tab_17 = named(new QWidget(), "tab_17");
    // The register groups of this page go into rows 2 to 6 of this grid, one below the other.
    gridLayout_53 = named(new QGridLayout(tab_17), "gridLayout_53");

    groupBox_RegD9hDeviceSetup = registerGroup(tab_17, "groupBox_RegD9hDeviceSetup", gridLayout_43, "gridLayout_43");
    {
        QGroupBox *g = groupBox_RegD9hDeviceSetup;
        QGridLayout *l = gridLayout_43;
        label_numRetries_RegD9hDeviceSetup = caption(g, l, 0, "label_numRetries_RegD9hDeviceSetup", true);
        // A plain combo box has no choices yet. They come from retranslateUi, and the index of a
        // choice depends on the order of the list there.
        comboBox_numRetries_RegD9hDeviceSetup = field<QComboBox>(g, l, 0, "comboBox_numRetries_RegD9hDeviceSetup");
        label_currentLimitRange_RegD9hDeviceSetup = caption(g, l, 1, "label_currentLimitRange_RegD9hDeviceSetup", true);
        comboBox_currentLimitRange_RegD9hDeviceSetup =
            field<QComboBox>(g, l, 1, "comboBox_currentLimitRange_RegD9hDeviceSetup");
        // The unit stands in row 1 beside the range box, whose choices are bare numbers; together
        // they read as 25 mV or 10 mV.
        label_currentLimitThresholdUnits_RegD9hDeviceSetup =
            unit(g, l, 1, "label_currentLimitThresholdUnits_RegD9hDeviceSetup");
        label_CB_CLratio_RegD9hDeviceSetup = caption(g, l, 2, "label_CB_CLratio_RegD9hDeviceSetup", true);
        comboBox_CB_CLratio_RegD9hDeviceSetup = field<QComboBox>(g, l, 2, "comboBox_CB_CLratio_RegD9hDeviceSetup");
        label_CBConfiguration_RegD9hDeviceSetup = caption(g, l, 3, "label_CBConfiguration_RegD9hDeviceSetup", true);
        // Spans columns 1 and 2, because its choices are whole phrases and the row has no unit
        // label.
        comboBox_CBConfiguration_RegD9hDeviceSetup =
            field<QComboBox>(g, l, 3, "comboBox_CBConfiguration_RegD9hDeviceSetup", 2);
        // The width is taken from the choices when the box is first shown. setupUi has filled them
        // by then through retranslateUi; longer texts put in later do not widen the box.
        comboBox_CBConfiguration_RegD9hDeviceSetup->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
        label_registerValueD9h = caption(g, l, 4, "label_registerValueD9h", true);
        lineEdit_registerValueD9h = rawValue(g, l, 4, "lineEdit_registerValueD9h");
    }
    gridLayout_53->addWidget(groupBox_RegD9hDeviceSetup, 2, 0, 1, 1);

    // Conversion modes, one per row. The on/off modes use comboBoxDisableEnable, which brings its
    // own two choices.
    groupBox_RegE3hConversionMode =
        registerGroup(tab_17, "groupBox_RegE3hConversionMode", gridLayout_48, "gridLayout_48");
    {
        QGroupBox *g = groupBox_RegE3hConversionMode;
        QGridLayout *l = gridLayout_48;
        label_sleepMode_RegE3hConversionMode = caption(g, l, 0, "label_sleepMode_RegE3hConversionMode", true);
        comboBox_sleepMode_RegE3hConversionMode =
            field<comboBoxDisableEnable>(g, l, 0, "comboBox_sleepMode_RegE3hConversionMode");
        label_shortCycleMode_RegE3hConversionMode = caption(g, l, 1, "label_shortCycleMode_RegE3hConversionMode", true);
        comboBox_shortCycleMode_RegE3hConversionMode =
            field<comboBoxDisableEnable>(g, l, 1, "comboBox_shortCycleMode_RegE3hConversionMode");
        label_MPPTMode_RegE3hConversionMode = caption(g, l, 2, "label_MPPTMode_RegE3hConversionMode", true);
        comboBox_MPPTMode_RegE3hConversionMode =
            field<comboBoxDisableEnable>(g, l, 2, "comboBox_MPPTMode_RegE3hConversionMode");
        label_triggeredAnalogMode_RegE3hConversionMode =
            caption(g, l, 3, "label_triggeredAnalogMode_RegE3hConversionMode", true);
        // This mode has five choices instead of an on/off pair, so it is a plain combo box that
        // retranslateUi fills.
        comboBox_triggeredAnalogMode_RegE3hConversionMode =
            field<QComboBox>(g, l, 3, "comboBox_triggeredAnalogMode_RegE3hConversionMode");
        label_AnalogOutputMode_RegE3hConversionMode =
            caption(g, l, 4, "label_AnalogOutputMode_RegE3hConversionMode", true);
        comboBox_AnalogOutputMode_RegE3hConversionMode =
            field<comboBoxDisableEnable>(g, l, 4, "comboBox_AnalogOutputMode_RegE3hConversionMode");
        label_PrecisioCurrentLimit_RegE3hConversionMode =
            caption(g, l, 5, "label_PrecisioCurrentLimit_RegE3hConversionMode", true);
        comboBox_PrecisionCurrentLimit_RegE3hConversionMode =
            field<comboBoxDisableEnable>(g, l, 5, "comboBox_PrecisionCurrentLimit_RegE3hConversionMode");
        label_registerValueE3h = caption(g, l, 6, "label_registerValueE3h", true);
        lineEdit_registerValueE3h = rawValue(g, l, 6, "lineEdit_registerValueE3h");
    }
    gridLayout_53->addWidget(groupBox_RegE3hConversionMode, 3, 0, 1, 1);

    // This group has a CB / CL ratio of its own, besides the one in the device setup group. The CB
    // Configuration box of that group offers the choice between the two.
    groupBox_RegE4hMfrSpecificPwrConfig =
        registerGroup(tab_17, "groupBox_RegE4hMfrSpecificPwrConfig", gridLayout_33, "gridLayout_33");
    {
        QGroupBox *g = groupBox_RegE4hMfrSpecificPwrConfig;
        QGridLayout *l = gridLayout_33;
        label_cb_clRatio_RegE4hMfrSpecificPwrConfig =
            caption(g, l, 0, "label_cb_clRatio_RegE4hMfrSpecificPwrConfig", true);
        comboBox_cb_clRatio_RegE4hMfrSpecificPwrConfig =
            field<QComboBox>(g, l, 0, "comboBox_cb_clRatio_RegE4hMfrSpecificPwrConfig");
        label_cbGlitchFilter_RegE4hMfrSpecificPwrConfig =
            caption(g, l, 1, "label_cbGlitchFilter_RegE4hMfrSpecificPwrConfig", true);
        comboBox_cbGlitchFilter_RegE4hMfrSpecificPwrConfig =
            field<QComboBox>(g, l, 1, "comboBox_cbGlitchFilter_RegE4hMfrSpecificPwrConfig");
        label_MOSFET_Dissipation_RegE4hMfrSpecificPwrConfig =
            caption(g, l, 2, "label_MOSFET_Dissipation_RegE4hMfrSpecificPwrConfig", true);
        // The minimum is not set, so it stays at the default of 0. With the maximum of 189 and
        // steps of 3 the arrows offer 64 values, from 0 to 63 steps.
        doubleSpinBox_MOSFET_Dissipation_RegE4hMfrSpecificPwrConfig =
            field<QDoubleSpinBox>(g, l, 2, "doubleSpinBox_MOSFET_Dissipation_RegE4hMfrSpecificPwrConfig");
        enteredWhole(doubleSpinBox_MOSFET_Dissipation_RegE4hMfrSpecificPwrConfig);
        // The register holds the SOA limit in steps of 3 W.
        doubleSpinBox_MOSFET_Dissipation_RegE4hMfrSpecificPwrConfig->setMaximum(189.0);
        // The step applies to the arrow buttons and keys only. A typed value is limited to the
        // range but not moved to a multiple of 3: 100 stays 100 in the box.
        doubleSpinBox_MOSFET_Dissipation_RegE4hMfrSpecificPwrConfig->setSingleStep(3.0);
        label_MOSFET_DissipationUnits_RegE4hMfrSpecificPwrConfig =
            unit(g, l, 2, "label_MOSFET_DissipationUnits_RegE4hMfrSpecificPwrConfig");
        label_registerValueE4h = caption(g, l, 3, "label_registerValueE4h", true);
        lineEdit_registerValueE4h = rawValue(g, l, 3, "lineEdit_registerValueE4h");
    }
    gridLayout_53->addWidget(groupBox_RegE4hMfrSpecificPwrConfig, 4, 0, 1, 1);

    // One row only, so the group and its grid are passed directly instead of through short names.
    groupBox_RegEDhVinUvOvFaultResponse =
        registerGroup(tab_17, "groupBox_RegEDhVinUvOvFaultResponse", gridLayout_66, "gridLayout_66");
    label_response_RegEDhMfrSpecificPwrConfig =
        caption(groupBox_RegEDhVinUvOvFaultResponse, gridLayout_66, 0, "label_response_RegEDhMfrSpecificPwrConfig", true);
    comboBox_response_RegEDhMfrSpecificPwrConfig = field<QComboBox>(
        groupBox_RegEDhVinUvOvFaultResponse, gridLayout_66, 0, "comboBox_response_RegEDhMfrSpecificPwrConfig");
    gridLayout_53->addWidget(groupBox_RegEDhVinUvOvFaultResponse, 5, 0, 1, 1);

    // The choice decides between write protected and write enabled non-volatile memory. This group
    // shows no raw value, and neither does the fault response group above it.
    groupBox_RegEFhNonVolatileWriteProtect =
        registerGroup(tab_17, "groupBox_RegEFhNonVolatileWriteProtect", gridLayout_EF, "gridLayout_EF");
    label_writeProtect_RegEFh =
        caption(groupBox_RegEFhNonVolatileWriteProtect, gridLayout_EF, 0, "label_writeProtect_RegEFh", true);
    comboBox_writeProtect_RegEFh =
        field<QComboBox>(groupBox_RegEFhNonVolatileWriteProtect, gridLayout_EF, 0, "comboBox_writeProtect_RegEFh");
    gridLayout_53->addWidget(groupBox_RegEFhNonVolatileWriteProtect, 6, 0, 1, 1);
    tabWidget_deviceConfig->addTab(tab_17, QString());

    // GPIO_MASK above GPIO_CONFIG, each at its own place.
    tab_5 = named(new QWidget(), "tab_5");
    // This page has no layout either, so the two groups keep the rectangles given here and do not
    // make room for each other.
    groupBox_GPIOMasking = registerGroup(tab_5, "groupBox_GPIOMasking", gridLayout_47, "gridLayout_47");
    // The group begins at y = 10 and is 510 high, so it ends at 520, exactly where the
    // configuration group starts. If mask rows are added and this height grows, the lower group
    // has to move down by the same amount.
    groupBox_GPIOMasking->setGeometry(QRect(10, 10, 250, 510));
    {
        QGroupBox *g = groupBox_GPIOMasking;
        QGridLayout *l = gridLayout_47;
        // Fifteen conditions, so rawRow is 15 and the raw bytes go to rows 15 and 16. The list is
        // not that of the alert mask: Power Good is absent, and OC_OL and OP_OL stand where the
        // output power and output current faults are. The same condition can therefore have
        // another row, as Over Temperature Warn does with 4 here and 5 there.
        const int rawRow = addMaskRows(g, l, {
            {&label_GPIOmaskOutputUnderVoltageWarn, "label_GPIOmaskOutputUnderVoltageWarn", true,
             &comboBox_GPIOmaskOutputUnderVoltageWarn, "comboBox_GPIOmaskOutputUnderVoltageWarn"},
            {&label_GPIOmaskInputOutputCurrentWarn, "label_GPIOmaskInputOutputCurrentWarn", true,
             &comboBox_GPIOmaskInputOutputCurrentWarn, "comboBox_GPIOmaskInputOutputCurrentWarn"},
            {&label_GPIOmaskInputUnderVoltageWarn, "label_GPIOmaskInputUnderVoltageWarn", true,
             &comboBox_GPIOmaskInputUnderVoltageWarn, "comboBox_GPIOmaskInputUnderVoltageWarn"},
            {&label_GPIOmaskInputOverVoltageWarn, "label_GPIOmaskInputOverVoltageWarn", true,
             &comboBox_GPIOmaskInputOverVoltageWarn, "comboBox_GPIOmaskInputOverVoltageWarn"},
            {&label_GPIOmaskOverTemperatureWarn, "label_GPIOmaskOverTemperatureWarn", true,
             &comboBox_GPIOmaskOverTemperatureWarn, "comboBox_GPIOmaskOverTemperatureWarn"},
            {&label_GPIOmaskOverPowerWarn, "label_GPIOmaskOverPowerWarn", false,
             &comboBox_GPIOmaskOverPowerWarn, "comboBox_GPIOmaskOverPowerWarn"},
            {&label_GPIOmaskOC_OL, "label_GPIOmaskOC_OL", false,
             &comboBox_GPIOmaskOC_OL, "comboBox_GPIOmaskOC_OL"},
            {&label_GPIOmaskOP_OL, "label_GPIOmaskOP_OL", false,
             &comboBox_GPIOmaskOP_OL, "comboBox_GPIOmaskOP_OL"},
            {&label_GPIOmaskFETShortedFault, "label_GPIOmaskFETShortedFault", false,
             &comboBox_GPIOmaskFETShortedFault, "comboBox_GPIOmaskFETShortedFault"},
            {&label_GPIOmaskInputUnderVoltageFault, "label_GPIOmaskInputUnderVoltageFault", true,
             &comboBox_GPIOmaskInputUnderVoltageFault, "comboBox_GPIOmaskInputUnderVoltageFault"},
            {&label_GPIOmaskInputOverVoltageFault, "label_GPIOmaskInputOverVoltageFault", true,
             &comboBox_GPIOmaskInputOverVoltageFault, "comboBox_GPIOmaskInputOverVoltageFault"},
            {&label_GPIOmaskMOSFETDissipationFault, "label_GPIOmaskMOSFETDissipationFault", true,
             &comboBox_GPIOmaskMOSFETDissipationFault, "comboBox_GPIOmaskMOSFETDissipationFault"},
            {&label_GPIOmaskOverTemperatureFault, "label_GPIOmaskOverTemperatureFault", true,
             &comboBox_GPIOmaskOverTemperatureFault, "comboBox_GPIOmaskOverTemperatureFault"},
            {&label_GPIOmaskCommunicationFault, "label_GPIOmaskCommunicationFault", false,
             &comboBox_GPIOmaskCommunicationFault, "comboBox_GPIOmaskCommunicationFault"},
            {&label_GPIOmaskCircuitBreakerFault, "label_GPIOmaskCircuitBreakerFault", false,
             &comboBox_GPIOmaskCircuitBreakerFault, "comboBox_GPIOmaskCircuitBreakerFault"},
        });
        // Raw bytes of the mask register, high byte first, directly below the last condition.
        label_highByteValueE7h = caption(g, l, rawRow, "label_highByteValueE7h", true);
        lineEdit_highByteValueE7h = rawValue(g, l, rawRow, "lineEdit_highByteValueE7h");
        label_lowByteValueE7h = caption(g, l, rawRow + 1, "label_lowByteValueE7h", true);
        lineEdit_lowByteValueE7h = rawValue(g, l, rawRow + 1, "lineEdit_lowByteValueE7h");
    }

    groupBox_GPIOConfiguration = registerGroup(tab_5, "groupBox_GPIOConfiguration", gridLayout_49, "gridLayout_49");
    // Starts where the mask group ends and reaches down to y = 701.
    groupBox_GPIOConfiguration->setGeometry(QRect(10, 520, 256, 181));
    {
        QGroupBox *g = groupBox_GPIOConfiguration;
        QGridLayout *l = gridLayout_49;
        // GPIO1 comes before GPIO0, each with its latch setting and then its function. The two
        // function boxes have different choice lists, so their indexes cannot be exchanged.
        label_GPIOconfigWatchdogLatchGPIO1 = caption(g, l, 0, "label_GPIOconfigWatchdogLatchGPIO1", true);
        comboBox_GPIOconfigWatchdogLatchGPIO1 = field<QComboBox>(g, l, 0, "comboBox_GPIOconfigWatchdogLatchGPIO1");
        label_GPIOconfigFunctionGPIO1 = caption(g, l, 1, "label_GPIOconfigFunctionGPIO1", false);
        comboBox_GPIOconfigFunctionGPIO1 = field<QComboBox>(g, l, 1, "comboBox_GPIOconfigFunctionGPIO1");
        label_GPIOconfigWatchdogLatchGPIO0 = caption(g, l, 2, "label_GPIOconfigWatchdogLatchGPIO0", true);
        comboBox_GPIOconfigWatchdogLatchGPIO0 = field<QComboBox>(g, l, 2, "comboBox_GPIOconfigWatchdogLatchGPIO0");
        label_GPIOconfigFunctionGPIO0 = caption(g, l, 3, "label_GPIOconfigFunctionGPIO0", false);
        comboBox_GPIOconfigFunctionGPIO0 = field<QComboBox>(g, l, 3, "comboBox_GPIOconfigFunctionGPIO0");
        label_registerValueE8h = caption(g, l, 4, "label_registerValueE8h", true);
        lineEdit_registerValueE8h = rawValue(g, l, 4, "lineEdit_registerValueE8h");
    }
    tabWidget_deviceConfig->addTab(tab_5, QString());

    // Current sense, over-current response and the load-limit registers, stacked.
    tab_6 = named(new QWidget(), "tab_6");
    // A vertical layout here, so the order of the addWidget and addItem calls below is the order
    // on the screen.
    vboxLayout = named(new QVBoxLayout(tab_6), "vboxLayout");

    groupBox_IoutCalGainOffset = registerGroup(tab_6, "groupBox_IoutCalGainOffset", gridLayout_52, "gridLayout_52");
    {
        QGroupBox *g = groupBox_IoutCalGainOffset;
        QGridLayout *l = gridLayout_52;
        label_actualRs_IoutCalGain = caption(g, l, 0, "label_actualRs_IoutCalGain", true);
        // The box starts at 0.1: the default value of 0 is raised when the minimum is set. That
        // agrees with the gain of 5000 preset below.
        doubleSpinBox_actualRs_IoutCalGain = field<QDoubleSpinBox>(g, l, 0, "doubleSpinBox_actualRs_IoutCalGain");
        enteredWhole(doubleSpinBox_actualRs_IoutCalGain);
        // Three decimals go with the step of 0.001; with the default of two, a single step would
        // not be visible.
        doubleSpinBox_actualRs_IoutCalGain->setDecimals(3);
        doubleSpinBox_actualRs_IoutCalGain->setMinimum(0.1);
        doubleSpinBox_actualRs_IoutCalGain->setMaximum(1.0);
        doubleSpinBox_actualRs_IoutCalGain->setSingleStep(0.001);
        // The unit text is HTML, so the format is fixed here instead of being left to Qt's
        // detection.
        label_actualRsUnit_RegD9hConfig_2 = unit(g, l, 0, "label_actualRsUnit_RegD9hConfig_2");
        label_actualRsUnit_RegD9hConfig_2->setTextFormat(Qt::RichText);

        // IOUT_CAL_GAIN follows from the shunt resistance; it is shown, not entered.
        label_IOUT_CAL_GAIN = caption(g, l, 1, "label_IOUT_CAL_GAIN", true);
        doubleSpinBox_IOUT_CAL_GAIN = field<QDoubleSpinBox>(g, l, 1, "doubleSpinBox_IOUT_CAL_GAIN");
        // Enabled but read-only: the number is drawn like a normal value although the user cannot
        // change it. The arrow buttons are removed because they would have no effect.
        doubleSpinBox_IOUT_CAL_GAIN->setEnabled(true);
        doubleSpinBox_IOUT_CAL_GAIN->setReadOnly(true);
        doubleSpinBox_IOUT_CAL_GAIN->setButtonSymbols(QAbstractSpinBox::NoButtons);
        enteredWhole(doubleSpinBox_IOUT_CAL_GAIN);
        doubleSpinBox_IOUT_CAL_GAIN->setDecimals(0);
        doubleSpinBox_IOUT_CAL_GAIN->setMinimum(0.0);
        // The range follows from the caption's formula, Rshunt / 20 nΩ. The largest shunt, 1 mΩ,
        // gives 50000, the smallest, 0.1 mΩ, gives 5000, and a step of 0.001 mΩ changes the gain
        // by 50.
        doubleSpinBox_IOUT_CAL_GAIN->setMaximum(50000.0);
        doubleSpinBox_IOUT_CAL_GAIN->setSingleStep(1.0);
        // The gain for the smallest shunt, 0.1 mΩ. It has to follow setMaximum, because a double
        // spin box starts with an upper limit of 99.99 and would cut 5000 down to that.
        doubleSpinBox_IOUT_CAL_GAIN->setValue(5000.0);

        label_IOUT_CAL_OFFSET = caption(g, l, 2, "label_IOUT_CAL_OFFSET", true);
        // The calibration offset can be negative, so the minimum must be set explicitly; the
        // default minimum of 0 would refuse such values.
        doubleSpinBox_IOUT_CAL_OFFSET = field<QDoubleSpinBox>(g, l, 2, "doubleSpinBox_IOUT_CAL_OFFSET");
        enteredWhole(doubleSpinBox_IOUT_CAL_OFFSET);
        doubleSpinBox_IOUT_CAL_OFFSET->setDecimals(2);
        doubleSpinBox_IOUT_CAL_OFFSET->setMinimum(-327.67);
        // 327.67 is 32767 steps of 0.01, the largest signed 16-bit number, and the range is
        // symmetric around zero.
        doubleSpinBox_IOUT_CAL_OFFSET->setMaximum(327.67);
        doubleSpinBox_IOUT_CAL_OFFSET->setSingleStep(0.01);
        doubleSpinBox_IOUT_CAL_OFFSET->setValue(0.0);
        label_unitIOUT_CAL_OFFSET = unit(g, l, 2, "label_unitIOUT_CAL_OFFSET");
        label_unitIOUT_CAL_OFFSET->setTextFormat(Qt::RichText);
    }
    vboxLayout->addWidget(groupBox_IoutCalGainOffset);

    // Response to an output over-current fault: the number of retries and the fault timer, with
    // the raw register below them.
    groupBox_Reg47hIout_OC_FaultResponse =
        registerGroup(tab_6, "groupBox_Reg47hIout_OC_FaultResponse", gridLayout_38, "gridLayout_38");
    {
        QGroupBox *g = groupBox_Reg47hIout_OC_FaultResponse;
        QGridLayout *l = gridLayout_38;
        label_numRetries_Reg47hIout_OC_FaultResponse =
            caption(g, l, 0, "label_numRetries_Reg47hIout_OC_FaultResponse", true);
        comboBox_numRetries_Reg47hIout_OC_FaultResponse =
            field<QComboBox>(g, l, 0, "comboBox_numRetries_Reg47hIout_OC_FaultResponse");
        label_faultTimer_Reg47hIout_OC_FaultResponse =
            caption(g, l, 1, "label_faultTimer_Reg47hIout_OC_FaultResponse", true);
        comboBox_faultTimer_Reg47hIout_OC_FaultResponse =
            field<QComboBox>(g, l, 1, "comboBox_faultTimer_Reg47hIout_OC_FaultResponse");
        label_registerValue47h = caption(g, l, 2, "label_registerValue47h", true);
        lineEdit_registerValue47h = rawValue(g, l, 2, "lineEdit_registerValue47h");
    }
    vboxLayout->addWidget(groupBox_Reg47hIout_OC_FaultResponse);

    // Four choices of the same kind, one per limit, in boxes that fill themselves with the
    // instantaneous and averaged choices.
    groupBox_Warn_OL_Data_Config =
        registerGroup(tab_6, "groupBox_Warn_OL_Data_Config", gridLayout_71, "gridLayout_71");
    {
        QGroupBox *g = groupBox_Warn_OL_Data_Config;
        QGridLayout *l = gridLayout_71;
        label_OP_OL = caption(g, l, 0, "label_OP_OL", false);
        comboBox_OP_OL = field<comboBoxInstAvg>(g, l, 0, "comboBox_OP_OL");
        label_OP_WARN = caption(g, l, 1, "label_OP_WARN", false);
        comboBox_OP_WARN = field<comboBoxInstAvg>(g, l, 1, "comboBox_OP_WARN");
        label_IOUT_OC_OL = caption(g, l, 2, "label_IOUT_OC_OL", false);
        comboBox_IOUT_OC_OL = field<comboBoxInstAvg>(g, l, 2, "comboBox_IOUT_OC_OL");
        label_IOUT_OC_WARN = caption(g, l, 3, "label_IOUT_OC_WARN", false);
        comboBox_IOUT_OC_WARN = field<comboBoxInstAvg>(g, l, 3, "comboBox_IOUT_OC_WARN");
        label_registerValueE9h = caption(g, l, 4, "label_registerValueE9h", true);
        lineEdit_registerValueE9h = rawValue(g, l, 4, "lineEdit_registerValueE9h");
    }
    vboxLayout->addWidget(groupBox_Warn_OL_Data_Config);

    // Spacers are not QObjects, so they carry no object name. The layout owns them from addItem
    // on. This one sets the limit boxes apart from the register groups above.
    verticalSpacer_aboveLoadLimits = new QSpacerItem(1, 50, QSizePolicy::Minimum, QSizePolicy::Preferred);
    vboxLayout->addItem(verticalSpacer_aboveLoadLimits);
    // The limit boxes are created directly here, as this page stacks them in a vertical layout,
    // whereas the other pages pass addLimitBox a grid and a row.
    groupBox_OP_OL = named(new groupBoxRegisterLimit(tab_6), "groupBox_OP_OL");
    vboxLayout->addWidget(groupBox_OP_OL);
    groupBox_OC_OL = named(new groupBoxRegisterLimit(tab_6), "groupBox_OC_OL");
    vboxLayout->addWidget(groupBox_OC_OL);
    groupBox_ISenseHystLow = named(new groupBoxRegisterLimit(tab_6), "groupBox_ISenseHystLow");
    vboxLayout->addWidget(groupBox_ISenseHystLow);
    groupBox_ISenseHystHigh = named(new groupBoxRegisterLimit(tab_6), "groupBox_ISenseHystHigh");
    vboxLayout->addWidget(groupBox_ISenseHystHigh);
    // The expanding spacer takes up spare height at the bottom, so the boxes above stay together
    // at the top instead of being spread over the page.
    verticalSpacer_belowLoadLimits = new QSpacerItem(69, 350, QSizePolicy::Minimum, QSizePolicy::Expanding);
    vboxLayout->addItem(verticalSpacer_belowLoadLimits);
    tabWidget_deviceConfig->addTab(tab_6, QString());

    // Averaging, auxiliary serial output and input energy, each at its own place.
    tab_3 = named(new QWidget(), "tab_3");
    groupBox_samplesForAverage =
        registerGroup(tab_3, "groupBox_samplesForAverage", gridLayout_5, "gridLayout_5");
    // The groups of this page have fixed places as well: this one ends at y = 375, the next runs
    // from 385 to 610 and the last from 625 to 770. Rows added to one group mean new rectangles
    // for those below.
    groupBox_samplesForAverage->setGeometry(QRect(10, 10, 237, 365));
    {
        QGroupBox *g = groupBox_samplesForAverage;
        QGridLayout *l = gridLayout_5;
        // The sample count came first and was later moved below the filter and energy rows;
        // it keeps its place among the members.
        label_numOfSamples_deviceConfig = caption(g, l, 10, "label_numOfSamples_deviceConfig", true);
        // Qt moves the focus in the order of creation by default, so the Tab key reaches this box
        // before the filter boxes although it stands in row 10.
        comboBox_numOfSamples_deviceConfig = field<QComboBox>(g, l, 10, "comboBox_numOfSamples_deviceConfig");
        // Limits the width to 92 pixels. The other number is Qt's largest widget size, so the
        // height stays free.
        comboBox_numOfSamples_deviceConfig->setMaximumSize(QSize(92, 16777215));
        // The rows of the filters do not follow the order of the code: VAUX is in row 0, VOUT in
        // 1, current in 2, VIN in 3 and temperature in 4. The row argument alone decides the
        // place.
        label_currentADC_IIR_Filter = caption(g, l, 2, "label_currentADC_IIR_Filter", true);
        comboBox_currentADC_IIR_Filter = field<QComboBox>(g, l, 2, "comboBox_currentADC_IIR_Filter");
        label_vauxADC_IIR_Filter = caption(g, l, 0, "label_vauxADC_IIR_Filter", true);
        comboBox_vauxADC_IIR_Filter = field<QComboBox>(g, l, 0, "comboBox_vauxADC_IIR_Filter");
        label_voutADC_IIR_Filter = caption(g, l, 1, "label_voutADC_IIR_Filter", true);
        comboBox_voutADC_IIR_Filter = field<QComboBox>(g, l, 1, "comboBox_voutADC_IIR_Filter");
        label_vinADC_IIR_Filter = caption(g, l, 3, "label_vinADC_IIR_Filter", true);
        comboBox_vinADC_IIR_Filter = field<QComboBox>(g, l, 3, "comboBox_vinADC_IIR_Filter");
        label_tempADC_IIR_Filter = caption(g, l, 4, "label_tempADC_IIR_Filter", true);
        comboBox_tempADC_IIR_Filter = field<QComboBox>(g, l, 4, "comboBox_tempADC_IIR_Filter");
        label_scalingEIN_EOUT = caption(g, l, 5, "label_scalingEIN_EOUT", false);
        comboBox_scalingEIN_EOUT = field<QComboBox>(g, l, 5, "comboBox_scalingEIN_EOUT");
        label_modeEIN_EOUT = caption(g, l, 6, "label_modeEIN_EOUT", false);
        // This box and the power read mode use the self-filling instantaneous/averaged type, so
        // retranslateUi sets only their captions.
        comboBox_modeEIN_EOUT = field<comboBoxInstAvg>(g, l, 6, "comboBox_modeEIN_EOUT");
        label_powerReadMode = caption(g, l, 7, "label_powerReadMode", false);
        comboBox_powerReadMode = field<comboBoxInstAvg>(g, l, 7, "comboBox_powerReadMode");
        label_readEinDiode = caption(g, l, 8, "label_readEinDiode", false);
        comboBox_readEinDiode = field<QComboBox>(g, l, 8, "comboBox_readEinDiode");
        label_isenseCalDisable = caption(g, l, 9, "label_isenseCalDisable", false);
        comboBox_isenseCalDisable = field<QComboBox>(g, l, 9, "comboBox_isenseCalDisable");
        // Rows 11 and 12, directly below the sample count in row 10. These row numbers are written
        // by hand, so a new row above means renumbering them.
        label_highByteValueDBh = caption(g, l, 11, "label_highByteValueDBh", true);
        lineEdit_highByteValueDBh = rawValue(g, l, 11, "lineEdit_highByteValueDBh");
        label_lowByteValueDBh = caption(g, l, 12, "label_lowByteValueDBh", true);
        lineEdit_lowByteValueDBh = rawValue(g, l, 12, "lineEdit_lowByteValueDBh");
    }

    groupBox_AUX_SERIAL_ENABLE = registerGroup(tab_3, "groupBox_AUX_SERIAL_ENABLE", gridLayout_65, "gridLayout_65");
    groupBox_AUX_SERIAL_ENABLE->setGeometry(QRect(10, 385, 239, 225));
    {
        QGroupBox *g = groupBox_AUX_SERIAL_ENABLE;
        QGridLayout *l = gridLayout_65;
        label_addressAUXdevice = caption(g, l, 0, "label_addressAUXdevice", true);
        spinBox_addressAUXdevice = field<QSpinBox>(g, l, 0, "spinBox_addressAUXdevice");
        enteredWhole(spinBox_addressAUXdevice);
        spinBox_addressAUXdevice->setMinimum(0);
        // The address takes the range of a 7-bit number, 0 to 127. The maximum has to be raised
        // explicitly because a spin box stops at 99 by default.
        spinBox_addressAUXdevice->setMaximum(127);
        label_AUXErrorCheckByte = caption(g, l, 1, "label_AUXErrorCheckByte", true);
        comboBox_AUXErrorCheckByte = field<QComboBox>(g, l, 1, "comboBox_AUXErrorCheckByte");
        label_AUXAdressByte = caption(g, l, 2, "label_AUXAdressByte", true);
        comboBox_AUXAddressByte = field<QComboBox>(g, l, 2, "comboBox_AUXAddressByte");
        label_TelemetryTypeOut = caption(g, l, 3, "label_TelemetryTypeOut", true);
        comboBox_TelemetryTypeOut = field<QComboBox>(g, l, 3, "comboBox_TelemetryTypeOut");
        // Unlike the CB Configuration box, this one adapts its width each time its choices change,
        // not just when it is first shown.
        comboBox_TelemetryTypeOut->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        label_highByteValueEEh = caption(g, l, 4, "label_highByteValueEEh", true);
        lineEdit_highByteValueEEh = rawValue(g, l, 4, "lineEdit_highByteValueEEh");
        label_lowByteValueEEh = caption(g, l, 5, "label_lowByteValueEEh", true);
        lineEdit_lowByteValueEEh = rawValue(g, l, 5, "lineEdit_lowByteValueEEh");
    }

    groupBox_EIN = registerGroup(tab_3, "groupBox_EIN", gridLayout_einEoutSampRate, "gridLayout_einEoutSampRate");
    groupBox_EIN->setGeometry(QRect(10, 625, 239, 145));
    // Unchecking a checkable group box disables the widgets in it, so the interval can be set only
    // while the group is checked. The group starts checked.
    groupBox_EIN->setCheckable(true);
    groupBox_EIN->setChecked(true);
    label_einEoutSampleRate = caption(groupBox_EIN, gridLayout_einEoutSampRate, 0, "label_einEoutSampleRate", true);
    doubleSpinBox_einEoutSampleRate =
        field<QDoubleSpinBox>(groupBox_EIN, gridLayout_einEoutSampRate, 0, "doubleSpinBox_einEoutSampleRate");
    enteredWhole(doubleSpinBox_einEoutSampleRate);
    // One decimal matches the step of 0.1. The value starts at the minimum of 0.5, since the
    // default of 0 lies below the range.
    doubleSpinBox_einEoutSampleRate->setDecimals(1);
    doubleSpinBox_einEoutSampleRate->setMinimum(0.5);
    doubleSpinBox_einEoutSampleRate->setMaximum(6.0);
    doubleSpinBox_einEoutSampleRate->setSingleStep(0.1);
    label_unitsEinEoutSampleRate = unit(groupBox_EIN, gridLayout_einEoutSampRate, 0, "label_unitsEinEoutSampleRate");
    // Takes the spare height in row 1, so the interval row stays at the top of the group. The grid
    // owns the spacer.
    verticalSpacer_EIN = new QSpacerItem(69, 445, QSizePolicy::Minimum, QSizePolicy::Expanding);
    gridLayout_einEoutSampRate->addItem(verticalSpacer_EIN, 1, 1, 1, 1);
    tabWidget_deviceConfig->addTab(tab_3, QString());

    // Each page scrolls on its own, under side tabs that stay put.
    scrollEachTabPage(tabWidget_deviceConfig);
    // From here on the scroll area owns the tab widget and deletes it.
    scrollArea_deviceConfig->setWidget(tabWidget_deviceConfig);
    gridLayout_13->addWidget(scrollArea_deviceConfig, 0, 0, 1, 1);
    // The dock becomes the owner of the contents, and thereby of the whole widget tree below them.
    dock->setWidget(dockWidgetContents_3);

    // Must come after the widgets are built, because it uses their members without testing them,
    // and before the combo boxes are cleared, because adding choices to an empty box selects the
    // first one.
    retranslateUi(dock);

    // Opens the dock on the fault limits, the second page added. A page inserted before it would
    // shift this number.
    tabWidget_deviceConfig->setCurrentIndex(1);
    // Comes after retranslateUi, when captions and tabs have their texts; the width that the
    // widgets ask for depends on those.
    keepDockWideEnough(dock, scrollArea_deviceConfig, tabWidget_deviceConfig);
    // No choice shows until the page has read the register: a box showing its first item
    // would pass for the device's setting.
    QComboBox *const combos[] = {
        comboBox_maskOutputUnderVoltageWarn, comboBox_maskInputOutputCurrentWarn,
        comboBox_maskInputUnderVoltageWarn, comboBox_maskInputOverVoltageWarn, comboBox_maskPowerGoodIndicator,
        comboBox_maskOverTemperatureWarn, comboBox_maskOverPowerWarn, comboBox_maskOutputPowerFault,
        comboBox_maskOutputCurrentFault, comboBox_maskFETShortedFault, comboBox_maskInputUnderVoltageFault,
        comboBox_maskInputOverVoltageFault, comboBox_maskMOSFETDissipationFault, comboBox_maskOverTemperatureFault,
        comboBox_maskCommunicationFault, comboBox_maskCircuitBreakerFault,
        comboBox_numRetries_RegD9hDeviceSetup, comboBox_currentLimitRange_RegD9hDeviceSetup,
        comboBox_CB_CLratio_RegD9hDeviceSetup, comboBox_CBConfiguration_RegD9hDeviceSetup,
        comboBox_sleepMode_RegE3hConversionMode, comboBox_shortCycleMode_RegE3hConversionMode,
        comboBox_MPPTMode_RegE3hConversionMode, comboBox_triggeredAnalogMode_RegE3hConversionMode,
        comboBox_AnalogOutputMode_RegE3hConversionMode, comboBox_PrecisionCurrentLimit_RegE3hConversionMode,
        comboBox_cb_clRatio_RegE4hMfrSpecificPwrConfig, comboBox_cbGlitchFilter_RegE4hMfrSpecificPwrConfig,
        comboBox_response_RegEDhMfrSpecificPwrConfig, comboBox_writeProtect_RegEFh,
        comboBox_GPIOmaskOutputUnderVoltageWarn, comboBox_GPIOmaskInputOutputCurrentWarn,
        comboBox_GPIOmaskInputUnderVoltageWarn, comboBox_GPIOmaskInputOverVoltageWarn,
        comboBox_GPIOmaskOverTemperatureWarn, comboBox_GPIOmaskOverPowerWarn, comboBox_GPIOmaskOC_OL,
        comboBox_GPIOmaskOP_OL, comboBox_GPIOmaskFETShortedFault, comboBox_GPIOmaskInputUnderVoltageFault,
        comboBox_GPIOmaskInputOverVoltageFault, comboBox_GPIOmaskMOSFETDissipationFault,
        comboBox_GPIOmaskOverTemperatureFault, comboBox_GPIOmaskCommunicationFault,
        comboBox_GPIOmaskCircuitBreakerFault,
        comboBox_GPIOconfigWatchdogLatchGPIO1, comboBox_GPIOconfigFunctionGPIO1,
        comboBox_GPIOconfigWatchdogLatchGPIO0, comboBox_GPIOconfigFunctionGPIO0,
        comboBox_numRetries_Reg47hIout_OC_FaultResponse, comboBox_faultTimer_Reg47hIout_OC_FaultResponse,
        comboBox_OP_OL, comboBox_OP_WARN, comboBox_IOUT_OC_OL, comboBox_IOUT_OC_WARN,
        comboBox_numOfSamples_deviceConfig, comboBox_currentADC_IIR_Filter, comboBox_vauxADC_IIR_Filter,
        comboBox_voutADC_IIR_Filter, comboBox_vinADC_IIR_Filter, comboBox_tempADC_IIR_Filter,
        comboBox_scalingEIN_EOUT, comboBox_modeEIN_EOUT, comboBox_powerReadMode, comboBox_readEinDiode,
        comboBox_isenseCalDisable,
        comboBox_AUXErrorCheckByte, comboBox_AUXAddressByte, comboBox_TelemetryTypeOut,
    };
    // Index -1 means that nothing is selected, so the boxes appear blank. A new combo box has to
    // be listed above, or it starts with its first choice selected. The loop runs before the
    // connection by name below, so no slot connected there is called by the clearing.
    for (QComboBox *combo : combos)
        combo->setCurrentIndex(-1);

    // Qt looks on the dock for slots named on_, the object name, an underscore and the signal, and
    // searches the dock's descendants for matching names. The widgets must therefore be named and
    // attached to the dock before this call.
    QMetaObject::connectSlotsByName(dock);
}

// Sets window title, group titles, tab names, captions, units, tool tips and the choices of the
// plain combo boxes. It relies on the widgets that setupUi has created, so it cannot run before
// them.
void Ui_DockWidgetDeviceConfigGrp2::retranslateUi(QDockWidget *DockWidgetDeviceConfigGrp2)
{
    DockWidgetDeviceConfigGrp2->setWindowTitle(tr("Device Configuration"));
    QTabWidget *const tabs = tabWidget_deviceConfig;

    // The titles carry the register name and its hexadecimal code, so a user can find the register
    // in the chip's documentation.
    groupBox_inputPgoodOn->setTitle(tr("POWER_GOOD_ON (5Eh)"));
    groupBox_inputPgoodOff->setTitle(tr("POWER_GOOD_OFF (5Fh)"));
    groupBox_inputUnderVoltageWarning->setTitle(tr("VIN_UV_WARN_LIMIT (58h)"));
    groupBox_inputOverVoltageWarning->setTitle(tr("VIN_OV_WARN_LIMIT (57h)"));
    groupBox_outputUnderVoltageWarning->setTitle(tr("VOUT_UV_WARN_LIMIT (43h)"));
    // Three codes in one title: the box shows a single threshold for all three registers.
    groupBox_inputOverCurrentWarning->setTitle(tr("IIN/IOUT_OC_WARN_LIMIT (4Ah, 5Dh, D3h)"));
    groupBox_inputOverPowerWarning->setTitle(tr("POUT/PIN_OP_WARN_LIMIT (6Ah, 6Bh, D4h)"));
    groupBox_overTemperatureWarning->setTitle(tr("OT_WARN_LIMIT (51h)"));
    // The index is looked up from the page rather than written as a number, so reordering the tabs
    // does not mix up their names.
    tabs->setTabText(tabIndexOf(tabs, tab), tr("Warn Thresholds"));

    groupBox_inputVinOn->setTitle(tr("VIN_ON (35h)"));
    groupBox_inputUnderVoltageFault->setTitle(tr("VIN_UV_FAULT_LIMIT (59h)"));
    groupBox_inputUnderVoltageFaultHysteresis->setTitle(tr("VIN_UV_FAULT_HYST (F1h)"));
    groupBox_inputOverVoltageFault->setTitle(tr("VIN_OV_FAULT_LIMIT (55h)"));
    groupBox_inputOverVoltageFaultHysteresis->setTitle(tr("VIN_OV_FAULT_HYST (F0h)"));
    groupBox_inputOutputOverCurrentFault->setTitle(tr("IIN/IOUT_OC_FAULT_LIMIT (46h, 5Bh)"));
    groupBox_outputOverPowerFault->setTitle(tr("POUT_OP_FAULT_LIMIT (68h)"));
    groupBox_overTemperatureFault->setTitle(tr("OT_FAULT_LIMIT (4Fh)"));
    tabs->setTabText(tabIndexOf(tabs, tab_4), tr("Fault Thresholds"));

    // The mask, disable/enable and instantaneous/averaged boxes fill themselves in their own
    // context; only the plain combo boxes get their choices here.
    groupBox_AlertMask->setTitle(tr("ALERT_MASK (D8h)"));
    // These captions must stay with the mask box in the same row. The pairing is made in the table
    // in setupUi, not here.
    label_maskOutputUnderVoltageWarn->setText(tr("Output Under Voltage Warn"));
    label_maskInputOutputCurrentWarn->setText(tr("Input/Output Current Warn"));
    label_maskInputUnderVoltageWarn->setText(tr("Input Under Voltage Warn"));
    label_maskInputOverVoltageWarn->setText(tr("Input Over Voltage Warn"));
    label_maskPowerGoodIndicator->setText(tr("Power Good"));
    label_maskOverTemperatureWarn->setText(tr("Over Temperature Warn"));
    label_maskOverPowerWarn->setText(tr("Output Power Warn"));
    label_maskOutputPowerFault->setText(tr("Ouptut Power Fault"));
    label_maskOutputCurrentFault->setText(tr("Output Current Fault"));
    label_maskFETShortedFault->setText(tr("FET Shorted"));
    label_maskInputUnderVoltageFault->setText(tr("Input Under Voltage Fault"));
    label_maskInputOverVoltageFault->setText(tr("Input Over Voltage Fault"));
    label_maskMOSFETDissipationFault->setText(tr("MOSFET Dissipation Fault"));
    label_maskOverTemperatureFault->setText(tr("Over Temperature Fault"));
    label_maskCommunicationFault->setText(tr("Communication Fault"));
    label_maskCircuitBreakerFault->setText(tr("Circuit Breaker Fault"));
    label_highByteValueD8h->setText(tr("D8h High Byte"));
    label_lowByteValueD8h->setText(tr("D8h Low Byte"));
    tabs->setTabText(tabIndexOf(tabs, tab_2), tr("Alert Mask"));

    groupBox_RegD9hDeviceSetup->setTitle(tr("DEVICE_SETUP (D9h)"));
    label_numRetries_RegD9hDeviceSetup->setText(tr("Number of Retries"));
    // The index is not the number of retries: "Set by Reg 47h above" takes index 0, so "0: Latch
    // Off" is 1, "2" is 3 and "Infinite" is 7.
    comboBoxForm::fillChoices(comboBox_numRetries_RegD9hDeviceSetup, context,
                              {"Set by Reg 47h above", "0: Latch Off", "1", "2", "4", "8", "16", "Infinite"});
    label_currentLimitRange_RegD9hDeviceSetup->setText(tr("Current Limit Range"));
    // The larger range comes first: index 0 is 25 mV and index 1 is 10 mV. Sorting the list would
    // swap their meaning.
    comboBoxForm::fillChoices(comboBox_currentLimitRange_RegD9hDeviceSetup, context, {"25", "10"});
    label_currentLimitThresholdUnits_RegD9hDeviceSetup->setText(tr("mV"));
    label_CB_CLratio_RegD9hDeviceSetup->setText(tr("CB / CL Ratio"));
    comboBoxForm::fillChoices(comboBox_CB_CLratio_RegD9hDeviceSetup, context, {"1.25", "1.50"});
    label_CBConfiguration_RegD9hDeviceSetup->setText(tr("CB Configuration"));
    // "Below" and "above" refer to the places on this page: the E4h group lies further down and
    // the ratio box is one row up. If either moves, the text has to change with it.
    comboBoxForm::fillChoices(comboBox_CBConfiguration_RegD9hDeviceSetup, context,
                              {"Use Reg E4h below", "Use CB/CL Ratio above"});
    label_registerValueD9h->setText(tr("D9h Register"));

    groupBox_RegE3hConversionMode->setTitle(tr("CONVERSION_MODE (E3h)"));
    label_sleepMode_RegE3hConversionMode->setText(tr("Sleep Mode"));
    label_shortCycleMode_RegE3hConversionMode->setText(tr("Short Cycle Mode"));
    label_MPPTMode_RegE3hConversionMode->setText(tr("MPPT Mode"));
    label_triggeredAnalogMode_RegE3hConversionMode->setText(tr("Triggered / Analog Mode"));
    // Normal operation is index 0, followed by the two captures and then the two conversions. In
    // each pair the bus trigger comes before the GPIO1 trigger.
    comboBoxForm::fillChoices(comboBox_triggeredAnalogMode_RegE3hConversionMode, context,
                              {"Normal", "Bus Trig'd Capture", "GPIO1 Trig'd Capture", "Bus Trig'd Conversion",
                               "GPIO1 Trig'd Conversion"});
    label_AnalogOutputMode_RegE3hConversionMode->setText(tr("Analog Output Mode"));
    label_PrecisioCurrentLimit_RegE3hConversionMode->setText(tr("Precision Current Limit Mode"));
    label_registerValueE3h->setText(tr("E3h Register"));

    groupBox_RegE4hMfrSpecificPwrConfig->setTitle(tr("MFR_SPECIFIC_PWR_CONFIG (E4h)"));
    label_cb_clRatio_RegE4hMfrSpecificPwrConfig->setText(tr("CB / CL Ratio"));
    // The same two ratios in the same order as in the device setup group, so an index means the
    // same ratio in both boxes.
    comboBoxForm::fillChoices(comboBox_cb_clRatio_RegE4hMfrSpecificPwrConfig, context, {"1.25", "1.5"});
    label_cbGlitchFilter_RegE4hMfrSpecificPwrConfig->setText(tr("CB Gltch Filter"));
    comboBoxForm::fillChoices(comboBox_cbGlitchFilter_RegE4hMfrSpecificPwrConfig, context, {"Off", "On"});
    label_MOSFET_Dissipation_RegE4hMfrSpecificPwrConfig->setText(tr("MOSFET SOA Limit"));
    label_MOSFET_DissipationUnits_RegE4hMfrSpecificPwrConfig->setText(tr("W"));
    label_registerValueE4h->setText(tr("E4h Register"));

    groupBox_RegEDhVinUvOvFaultResponse->setTitle(tr("VIN_UV_OV_FAULT_RESPONSE (EDh)"));
    label_response_RegEDhMfrSpecificPwrConfig->setText(tr("Response"));
    // Index 0 keeps the output running after an input voltage fault, and index 1 latches it off.
    comboBoxForm::fillChoices(comboBox_response_RegEDhMfrSpecificPwrConfig, context,
                              {"Continue to Operate", "Latch Off"});

    groupBox_RegEFhNonVolatileWriteProtect->setTitle(tr("NON_VOLATILE_WRITE_PROTECT (EFh)"));
    label_writeProtect_RegEFh->setText(tr("Non-Volatile Memory Writing"));
    // Protected is index 0 and enabled is index 1.
    comboBoxForm::fillChoices(comboBox_writeProtect_RegEFh, context, {"Write Protected", "Write Enabled"});
    tabs->setTabText(tabIndexOf(tabs, tab_17), tr("Device Setup"));

    groupBox_GPIOMasking->setTitle(tr("GPIO_MASK (E7h)"));
    label_GPIOmaskOutputUnderVoltageWarn->setText(tr("Output Under Voltage Warn"));
    label_GPIOmaskInputOutputCurrentWarn->setText(tr("Input/Output Current Warn"));
    label_GPIOmaskInputUnderVoltageWarn->setText(tr("Input Under Voltage Warn"));
    label_GPIOmaskInputOverVoltageWarn->setText(tr("Input Over Voltage Warn"));
    label_GPIOmaskOverTemperatureWarn->setText(tr("Over Temperature Warn"));
    label_GPIOmaskOverPowerWarn->setText(tr("Output Power Warn"));
    label_GPIOmaskOC_OL->setText(tr("OC_OL"));
    label_GPIOmaskOP_OL->setText(tr("OP_OL"));
    label_GPIOmaskFETShortedFault->setText(tr("FET Shorted"));
    label_GPIOmaskInputUnderVoltageFault->setText(tr("Input Under Voltage Fault"));
    label_GPIOmaskInputOverVoltageFault->setText(tr("Input Over Voltage Fault"));
    label_GPIOmaskMOSFETDissipationFault->setText(tr("MOSFET Dissipation Fault"));
    label_GPIOmaskOverTemperatureFault->setText(tr("Over Temperature Fault"));
    label_GPIOmaskCommunicationFault->setText(tr("Communication Fault"));
    label_GPIOmaskCircuitBreakerFault->setText(tr("Circuit Breaker Fault"));
    label_highByteValueE7h->setText(tr("E7h High Byte"));
    label_lowByteValueE7h->setText(tr("E7h Low Byte"));

    groupBox_GPIOConfiguration->setTitle(tr("GPIO_CONFIG (E8h)"));
    label_GPIOconfigWatchdogLatchGPIO1->setText(tr("GPIO1 Watchdog Latch"));
    comboBoxForm::fillChoices(comboBox_GPIOconfigWatchdogLatchGPIO1, context, {"Transparent", "Latch"});
    label_GPIOconfigFunctionGPIO1->setText(tr("GPIO1 Config"));
    // The four functions of GPIO1. Its lists share only "High" with those of GPIO0, at index 1 in
    // both.
    comboBoxForm::fillChoices(comboBox_GPIOconfigFunctionGPIO1, context,
                              {"ISense Hyst Comp Out", "High", "Warn", "Fault"});
    label_GPIOconfigWatchdogLatchGPIO0->setText(tr("GPIO0 Watchdog Latch"));
    comboBoxForm::fillChoices(comboBox_GPIOconfigWatchdogLatchGPIO0, context, {"Transparent", "Latch"});
    label_GPIOconfigFunctionGPIO0->setText(tr("GPIO0 Config"));
    // Index 2 means "VIN" here but "Warn" for GPIO1, and index 3 is "GPIO0 Overlimit" instead of
    // "Fault".
    comboBoxForm::fillChoices(comboBox_GPIOconfigFunctionGPIO0, context, {"Low", "High", "VIN", "GPIO0 Overlimit"});
    label_registerValueE8h->setText(tr("E8h Register"));
    tabs->setTabText(tabIndexOf(tabs, tab_5), tr("GPIO"));

    groupBox_IoutCalGainOffset->setTitle(tr("IOUT_CAL_GAIN (38h) / OFFSET (39h)"));
    label_actualRs_IoutCalGain->setText(tr("Current Sense Resistor (Rshunt)"));
    // The limits are repeated as text, so the tool tip must follow when the range in setupUi
    // changes.
    doubleSpinBox_actualRs_IoutCalGain->setToolTip(tr("Min: 0.1, Max: 1"));
    // The octal escapes are the two UTF-8 bytes of the capital omega, which keeps the source plain
    // ASCII; the unit reads mΩ. An octal escape ends after three digits at most, so the character
    // that follows is never taken into it.
    label_actualRsUnit_RegD9hConfig_2->setText(
        tr("<html><head/><body><p><span style=\" font-size:8pt;\">m\316\251</span></p></body></html>"));
    // The caption tells the user how the read-only gain is obtained: 0.1 mΩ divided by 20 nΩ is
    // 5000.
    label_IOUT_CAL_GAIN->setText(tr("IOUT_CAL_GAIN (Rshunt/20n\316\251)"));
    label_IOUT_CAL_OFFSET->setText(tr("IOUT_CAL_OFFSET"));
    label_unitIOUT_CAL_OFFSET->setText(
        tr("<html><head/><body><p><span style=\" font-size:8pt;\">A</span></p></body></html>"));

    groupBox_Reg47hIout_OC_FaultResponse->setTitle(tr("IOUT_OC_FAULT_RESPONSE (47h)"));
    label_numRetries_Reg47hIout_OC_FaultResponse->setText(tr("Number of Retries"));
    // Here the index equals the number of retries from 0 to 6, and index 7 is "Infinite". That
    // differs from the retry list of the device setup group, where "2" has index 3.
    comboBoxForm::fillChoices(comboBox_numRetries_Reg47hIout_OC_FaultResponse, context,
                              {"0: Latch Off", "1", "2", "3", "4", "5", "6", "Infinite"});
    label_faultTimer_Reg47hIout_OC_FaultResponse->setText(tr("Fault Timer"));
    // The numbering in the texts starts at 1 but the index at 0, so "5: 4ms" has index 4. There is
    // no choice numbered 0.
    comboBoxForm::fillChoices(comboBox_faultTimer_Reg47hIout_OC_FaultResponse, context,
                              {"1: 0.125ms", "2: 0.5ms", "3: 1ms", "4: 2ms", "5: 4ms", "6: 8ms", "7: 16ms"});
    label_registerValue47h->setText(tr("47h Register"));

    groupBox_Warn_OL_Data_Config->setTitle(tr("WARN_OL_DATA_CONFIG (E9h)"));
    label_OP_OL->setText(tr("OP_OL"));
    label_OP_WARN->setText(tr("OP_WARN"));
    label_IOUT_OC_OL->setText(tr("IOUT_OC_OL"));
    label_IOUT_OC_WARN->setText(tr("IOUT_OC_WARN"));
    label_registerValueE9h->setText(tr("E9h Register"));

    groupBox_OP_OL->setTitle(tr("OP_OL (EBh)"));
    // The tool tip names the way to the setting by tab, register and caption, so it has to be
    // updated if one of those is renamed.
    groupBox_OC_OL->setToolTip(tr("Enable using Device Setup -> E3h -> Precision Current Limit"));
    groupBox_OC_OL->setTitle(tr("OC_OL (ECh)"));
    groupBox_ISenseHystLow->setTitle(tr("ISENSE_HYST_COMP_LOW_LIMIT (F2h)"));
    groupBox_ISenseHystHigh->setTitle(tr("ISENSE_HYST_COMP_HIGH_LIMIT (F3h)"));
    tabs->setTabText(tabIndexOf(tabs, tab_6), tr("IOUT / OP / ISENSE"));

    groupBox_samplesForAverage->setTitle(tr("SAMPLES_FOR_AVERAGE (DBh)"));
    // Thirteen choices, from 2 to the power 0 up to 2 to the power 12: index 5 stands for 32
    // samples and index 12 for 4096. The list must stay complete and in order for that to hold.
    label_numOfSamples_deviceConfig->setText(tr("Number of Samples"));
    // The index is the power of two the page writes to SAMPLES_FOR_AVERAGE.
    comboBoxForm::fillChoices(comboBox_numOfSamples_deviceConfig, context,
                              {"1", "2", "4", "8", "16", "32", "64", "128", "256", "512", "1024", "2048", "4096"});
    label_currentADC_IIR_Filter->setText(tr("Current ADC IIR Filter"));
    // "Enabled" is index 0 and "Disabled" index 1, the same for all five filters. In the READ_EIN
    // diode box further down, the disabling choice comes first.
    comboBoxForm::fillChoices(comboBox_currentADC_IIR_Filter, context, {"Enabled", "Disabled"});
    label_vauxADC_IIR_Filter->setText(tr("VAUX ADC IIR Filter"));
    comboBoxForm::fillChoices(comboBox_vauxADC_IIR_Filter, context, {"Enabled", "Disabled"});
    label_voutADC_IIR_Filter->setText(tr("VOUT ADC IIR Filter"));
    comboBoxForm::fillChoices(comboBox_voutADC_IIR_Filter, context, {"Enabled", "Disabled"});
    label_vinADC_IIR_Filter->setText(tr("VIN ADC IIR Filter"));
    comboBoxForm::fillChoices(comboBox_vinADC_IIR_Filter, context, {"Enabled", "Disabled"});
    label_tempADC_IIR_Filter->setText(tr("TEMP ADC IIR Filter"));
    comboBoxForm::fillChoices(comboBox_tempADC_IIR_Filter, context, {"Enabled", "Disabled"});
    label_scalingEIN_EOUT->setText(tr("EIN/EOUT Scaling"));
    // The index is the power of two by which the power is divided: 0 leaves it as it is, and 3
    // divides it by 8.
    comboBoxForm::fillChoices(comboBox_scalingEIN_EOUT, context, {"Direct", "Power / 2", "Power / 4", "Power / 8"});
    label_modeEIN_EOUT->setText(tr("EIN/EOUT Mode"));
    label_powerReadMode->setText(tr("Power Read Mode"));
    label_readEinDiode->setText(tr("READ_EIN DIODE"));
    comboBoxForm::fillChoices(comboBox_readEinDiode, context, {"Disable Latching", "Enable Latching"});
    label_isenseCalDisable->setText(tr("ISense Cal Disable"));
    // Index 0 is "Enable" and index 1 "Disable", so the higher index is the one that matches the
    // caption.
    comboBoxForm::fillChoices(comboBox_isenseCalDisable, context, {"Enable", "Disable"});
    label_highByteValueDBh->setText(tr("DBh High Byte"));
    label_lowByteValueDBh->setText(tr("DBh Low Byte"));

    groupBox_AUX_SERIAL_ENABLE->setTitle(tr("AUX_SERIAL_ENABLE (EEh)"));
    label_addressAUXdevice->setText(tr("Address, if enabled"));
    // The suffix is shown after the number, as in "127 dec", and is not part of the value. The
    // leading space separates the two.
    spinBox_addressAUXdevice->setSuffix(tr(" dec"));
    label_AUXErrorCheckByte->setText(tr("Error Check Byte"));
    // Enable is index 0 in this box and in the address byte box below.
    comboBoxForm::fillChoices(comboBox_AUXErrorCheckByte, context, {"Enable", "Disable"});
    label_AUXAdressByte->setText(tr("Address Byte"));
    comboBoxForm::fillChoices(comboBox_AUXAddressByte, context, {"Enable", "Disable"});
    label_TelemetryTypeOut->setText(tr("Telemetry Select"));
    // Index 0 switches the output off, 1 to 4 are the direct readings and 5 to 8 the averages. The
    // two halves are ordered differently: READ_IIN is 2 and READ_VOUT 3, but READ_AVG_VOUT is 6
    // and READ_AVG_IIN 7, so adding 4 to an index does not always give the matching average.
    comboBoxForm::fillChoices(comboBox_TelemetryTypeOut, context,
                              {"AUX Serial Disabled", "READ_VIN", "READ_IIN", "READ_VOUT", "READ_PIN",
                               "READ_AVG_VIN", "READ_AVG_VOUT", "READ_AVG_IIN", "READ_AVG_PIN"});
    label_highByteValueEEh->setText(tr("EEh High Byte"));
    label_lowByteValueEEh->setText(tr("EEh Low Byte"));

    // Says what the check mark in the group's title does, since the title itself shows only the
    // register.
    groupBox_EIN->setToolTip(tr("READ_EIN enabled when checked"));
    groupBox_EIN->setTitle(tr("READ_EIN (86h)"));
    // The line break is fixed in the text, so a translation has to bring its own.
    label_einEoutSampleRate->setText(tr("GUI Sample\nInterval (sec)"));
    // Repeats the range of 0.5 to 6.0 set in setupUi; the two must be changed together.
    doubleSpinBox_einEoutSampleRate->setToolTip(tr("Min: 0.5, Max: 6.0"));
    label_unitsEinEoutSampleRate->setText(tr("sec"));
    tabs->setTabText(tabIndexOf(tabs, tab_3), tr("Averaging / AUX"));
}
