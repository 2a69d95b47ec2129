// The second-generation configuration dock: the page code reaches its widgets through the
// form's members and the page's state files through their object names, so every name, class,
// member, text, range, place and starting state is checked here, along with the tab order,
// translation, retranslation and the scrolling of a low dock.
#include <QtTest/QtTest>

#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabBar>

#include <cstring>
#include <typeinfo>
#include <vector>

#include "DockWidgetDeviceConfigGrp2.h"
#include "FormChecks.h"

namespace {

// Describes the second-generation configuration dock as one table of expected rows and tests real
// docks against it. expectedForm() fills the table through the Table helpers, and the order of its
// calls counts, because one test compares that order with the form's members. Rows with an object
// name feed formWidgets(), where checkSpecial() works out keys that start with "@"; spacers have
// no name and are collected from the live layouts by spacersOf(). namedObjects(), textsShown() and
// itemsOfEveryCombo() read a dock back for the tests on names, translation and choices. The rows
// of formWidgets() share one dock; later tests build their own, as some retranslate, show or
// resize it.
template <class T>
QString type()
{
    // The typeid name tells apart classes that lack a meta-object of their own, such as
    // comboBoxMasked, which metaObject() would report as its Qt base. The text depends on the
    // compiler, so it is good for comparing within one build and not for writing out as a literal.
    return QString::fromLatin1(typeid(T).name());
}

// Marks rows that stand for a QSpacerItem. A spacer is no QObject and cannot be looked up by name,
// so tests that search by name skip rows of this type, and spacers() handles them.
const QString spacerType = QStringLiteral("spacer");

// One member of the form, in the order of the form's members: its exact class and what it
// must show. Keys are Qt property names, or one of the checks below that start with "@".
// Spacers have no name; their entry says where they sit and how big they are.
struct Expected
{
    // Object name in the dock, which is also the tag of the row in formWidgets(). It is empty for
    // spacers.
    QString name;
    QString type;
    // For a spacer this holds just "@in", the layout's name, and "@size", the text that
    // spacersOf() is expected to build.
    QVariantMap props;
};

// The translation context handed to checkMarkedTranslation(). Qt's form compiler uses the form's
// class name as context, so texts looked up under another name would stay untranslated.
const QString dockContext = QStringLiteral("DockWidgetDeviceConfigGrp2");
// These lists are compared in order by "@items", so the position of a text is part of what is
// checked: "Not Masked" has to be index 0 and "Masked" index 1.
const QStringList maskedItems = {"Not Masked", "Masked"};
const QStringList disableEnableItems = {"Disable", "Enable"};
const QStringList instAvgItems = {"Instantaneous", "Averaged"};
// Here and in enableDisable the enabling choice comes first, the reverse of disableEnableItems.
// The lists are therefore not interchangeable: index 0 means enabled in this one and disabled in
// the other.
const QStringList enabledDisabled = {"Enabled", "Disabled"};
const QStringList enableDisable = {"Enable", "Disable"};

// Writes a grid position as one string, so that a single comparison covers place and span and a
// failure shows all four numbers. cell(3, 1, 1, 2) gives "3,1,1,2", row 3, column 1, two columns
// wide; cell(3, 1) gives "3,1,1,1".
QString cell(int row, int column, int rowSpan = 1, int columnSpan = 1)
{
    return QStringLiteral("%1,%2,%3,%4").arg(row).arg(column).arg(rowSpan).arg(columnSpan);
}

// Used for both the expected and the found spacers, so the two texts match character by character.
// Policies appear as their enum numbers: 1 x 50 with Minimum and Preferred gives "1x50 1/5", and
// 69 x 350 with Minimum and Expanding gives "69x350 1/7".
QString spacerText(int width, int height, QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical)
{
    return QStringLiteral("%1x%2 %3/%4").arg(width).arg(height).arg(int(horizontal)).arg(int(vertical));
}

// Builds the expected rows with one helper for each recurring kind of widget, so the checks they
// share are written once. The helpers append in call order, and those that make a pair, such as
// group and grid or caption and edit, append both in the order of the form's members.
class Table
{
public:
    // In member order, apart from the dock itself, which comes first and is no member. Sorting or
    // regrouping these rows would break membersPointAtTheirObjectsInOrder().
    std::vector<Expected> rows;

    void add(const QString &name, const QString &cls, const QVariantMap &props)
    {
        rows.push_back({name, cls, props});
    }

    // A limit box in a tab's grid (row given) or in the stacked tab (row -1).
    void limit(const char *name, bool isSigned, const char *title, const char *tab, int row,
               const QVariantMap &more = {})
    {
        // "@limitFormDefaults" is a switch: checkSpecial() ignores its value and looks at the
        // inner slider, spin box and font of the limit box.
        QVariantMap props = {{"title", title}, {"@parent", tab}, {"@limitFormDefaults", true}};
        if (row >= 0)
            props.insert("@cell", cell(row, 0));
        // Inserting into the map replaces an existing key, so a caller can override a default as
        // well as add a check. The OC_OL box uses this to add its tool tip.
        for (auto it = more.constBegin(); it != more.constEnd(); ++it)
            props.insert(it.key(), it.value());
        // The signed and unsigned boxes are different classes, and the row demands the exact one.
        // In the table the two temperature limits are the signed ones.
        add(name, isSigned ? type<groupBoxSignedRegisterLimit>() : type<groupBoxRegisterLimit>(), props);
    }

    // A register group and its grid; the group sits at a fixed place (the form's geometry, which
    // it keeps as the least), in a tab's grid (row given) or in the stacked tab.
    void group(const char *name, const char *title, const char *tab, const char *grid, const QVariantMap &place)
    {
        // The dock's own font has weight 75, which its children would inherit. Each group
        // therefore has to set 50 itself, and "@ownWeight" checks that it was set there; the
        // captions and choices inside are then tested for the inherited 50 with "@weight".
        QVariantMap props = {{"title", title}, {"flat", true}, {"@parent", tab}, {"@ownWeight", 50}};
        for (auto it = place.constBegin(); it != place.constEnd(); ++it)
            props.insert(it.key(), it.value());
        // Applied after the caller's entries, so a group that says otherwise keeps its own value.
        // groupBox_EIN passes checkable true; the other groups get the check that they cannot be
        // ticked.
        if (!props.contains("checkable"))
            props.insert("checkable", false);
        add(name, type<QGroupBox>(), props);
        // The grid directly follows its group because the form's members stand in that order. Its
        // row is checked for the owner and the margins; the places inside it are checked from the
        // widgets' own "@cell" keys.
        add(grid, type<QGridLayout>(), {{"@layoutOf", name}, {"@leftMarginOnly", true}});
        currentGroup = name;
    }

    void caption(const char *name, const char *text, bool wrap, int row)
    {
        // Captions stand in column 0 of the group's grid, choices and edits in column 1, units in
        // column 2. Thus a row number is enough to place a widget in all of these helpers.
        add(name, type<QLabel>(),
            {{"text", text}, {"wordWrap", wrap}, {"@parent", currentGroup}, {"@cell", cell(row, 0)}, {"@weight", 50}});
    }

    void unit(const char *name, const char *text, int row)
    {
        add(name, type<QLabel>(),
            {{"text", text}, {"@parent", currentGroup}, {"@cell", cell(row, 2)}, {"@weight", 50}});
    }

    void richUnit(const char *name, const QString &shown, int row)
    {
        // For units held as rich text, where the label's text property is markup. The row names
        // the text as the reader sees it and leaves the markup to formcheck.
        add(name, type<QLabel>(),
            {{"@richText8pt", shown}, {"@parent", currentGroup}, {"@cell", cell(row, 2)}, {"@weight", 50}});
    }

    template <class Combo>
    void combo(const char *name, const QStringList &items, int row, const QVariantMap &more = {})
    {
        // The combo class is a template argument because some boxes are the program's own classes
        // that fill themselves. Their items are checked just as those of a plain QComboBox.
        QVariantMap props = {{"@items", items}, {"@parent", currentGroup}, {"@cell", cell(row, 1)}, {"@weight", 50}};
        // Entries in more replace the defaults, including "@cell". That is how
        // comboBox_CBConfiguration_RegD9hDeviceSetup is described as two columns wide although row
        // alone would give one.
        for (auto it = more.constBegin(); it != more.constEnd(); ++it)
            props.insert(it.key(), it.value());
        add(name, type<Combo>(), props);
    }

    void rawValue(const char *labelName, const char *text, const char *editName, int row)
    {
        caption(labelName, text, true, row);
        // The edit that shows a raw register value is expected to be read-only and empty at the
        // start, so nothing passes for a register value before one has been read.
        add(editName, type<QLineEdit>(),
            {{"readOnly", true}, {"text", QString()}, {"@parent", currentGroup}, {"@cell", cell(row, 1)},
             {"@weight", 50}});
    }

    void spinBox(const char *name, const QString &cls, int row, const QVariantMap &props)
    {
        // The caller's entries go in first here, so the parent, cell and weight set below win over
        // the same keys in props. This is the opposite of combo(), and a spin box with a wider
        // span could not be described through props.
        QVariantMap all = props;
        all.insert("@parent", currentGroup);
        all.insert("@cell", cell(row, 1));
        all.insert("@weight", 50);
        add(name, cls, all);
    }

    // The bits of a mask register, one caption and masking choice a grid row from the top.
    struct MaskBit
    {
        const char *label;
        const char *text;
        bool wrap;
        const char *combo;
    };
    // Gives each bit the next grid row from 0 and adds the caption before its choice, as the
    // members stand. Sixteen bits fill rows 0 to 15, so the raw value rows that follow have to
    // start at 16; with fifteen bits they start at 15.
    void maskBits(std::initializer_list<MaskBit> bits)
    {
        int row = 0;
        for (const MaskBit &bit : bits) {
            caption(bit.label, bit.text, bit.wrap, row);
            combo<comboBoxMasked>(bit.combo, maskedItems, row);
            ++row;
        }
    }

    void spacer(const char *layout, const QString &size)
    {
        // The size text has to match spacersOf() exactly. For a spacer in a grid the caller also
        // appends " @" and the cell, since spacersOf() adds that for grids and not for box
        // layouts.
        add(QString(), spacerType, {{"@in", layout}, {"@size", size}});
    }

private:
    // The group that caption(), unit(), combo(), spinBox() and rawValue() name as parent. group()
    // sets it, so it has to be called before them; limit() and spacer() neither use nor change it.
    QString currentGroup;
};

// Builds the table afresh on each call, so no test can disturb the rows of another. A widget added
// to the form needs a row at the position of its member here, and the fixed totals in the tests
// below have to follow.
std::vector<Expected> expectedForm()
{
    Table t;

    // The dock and its scrolling frame (not a member; listed first).
    t.add("dockWidgetDeviceConfigPage", type<DockWidgetDeviceConfigGrp2>(),
          {{"enabled", false},
           {"minimumHeight", 500},  // and as wide as its pages need, at least 320
           {"maximumSize", QSize(524287, 524287)},  // as wide as its pages need
           {"@ownWeight", 75},
           {"@pointSize", 8},
           {"@icon", ":/newPrefix/images/config.png"},
           {"floating", false},
           {"@features", int(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable
                             | QDockWidget::DockWidgetFloatable)},
           {"windowTitle", "Device Configuration"}});
    // "@sizePolicy" lists horizontal policy, vertical policy, horizontal stretch and vertical
    // stretch, in that order.
    t.add("dockWidgetContents_3", type<QWidget>(),
          {{"@dockWidget", true}, {"@sizePolicy", "Expanding,Expanding,0,0"}});
    t.add("gridLayout_13", type<QGridLayout>(), {{"@layoutOf", "dockWidgetContents_3"}});
    t.add("scrollArea_deviceConfig", type<QScrollArea>(),
          {{"@parent", "dockWidgetContents_3"}, {"@cell", cell(0, 0)}, {"@scroll", true}, {"widgetResizable", true}});
    // Index 1 is tab_4, the fault limits, as tabsInOrder() confirms by comparing the page itself.
    t.add("tabWidget_deviceConfig", type<QTabWidget>(),
          {{"@scrollAreaWidget", "scrollArea_deviceConfig"},
           {"tabPosition", int(QTabWidget::West)},
           {"documentMode", false},
           {"maximumSize", QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)},
           {"currentIndex", 1}});

    // Tab 0: warning limits.
    t.add("tab", type<QWidget>(), {});
    t.add("gridLayout_70", type<QGridLayout>(), {{"@layoutOf", "tab"}, {"@columns", 1}});
    // The eight limit boxes of this tab take rows 0 to 7 of a grid with a single column, so the
    // last argument is also the order from top to bottom.
    t.limit("groupBox_inputPgoodOn", false, "POWER_GOOD_ON (5Eh)", "tab", 0);
    t.limit("groupBox_inputPgoodOff", false, "POWER_GOOD_OFF (5Fh)", "tab", 1);
    t.limit("groupBox_inputUnderVoltageWarning", false, "VIN_UV_WARN_LIMIT (58h)", "tab", 2);
    t.limit("groupBox_inputOverVoltageWarning", false, "VIN_OV_WARN_LIMIT (57h)", "tab", 3);
    t.limit("groupBox_outputUnderVoltageWarning", false, "VOUT_UV_WARN_LIMIT (43h)", "tab", 4);
    t.limit("groupBox_inputOverCurrentWarning", false, "IIN/IOUT_OC_WARN_LIMIT (4Ah, 5Dh, D3h)", "tab", 5);
    t.limit("groupBox_inputOverPowerWarning", false, "POUT/PIN_OP_WARN_LIMIT (6Ah, 6Bh, D4h)", "tab", 6);
    t.limit("groupBox_overTemperatureWarning", true, "OT_WARN_LIMIT (51h)", "tab", 7);

    // Tab 1: fault limits.
    t.add("tab_4", type<QWidget>(), {});
    t.add("gridLayout_26", type<QGridLayout>(), {{"@layoutOf", "tab_4"}, {"@columns", 1}});
    t.limit("groupBox_inputVinOn", false, "VIN_ON (35h)", "tab_4", 0);
    t.limit("groupBox_inputUnderVoltageFault", false, "VIN_UV_FAULT_LIMIT (59h)", "tab_4", 1);
    t.limit("groupBox_inputUnderVoltageFaultHysteresis", false, "VIN_UV_FAULT_HYST (F1h)", "tab_4", 2);
    t.limit("groupBox_inputOverVoltageFault", false, "VIN_OV_FAULT_LIMIT (55h)", "tab_4", 3);
    t.limit("groupBox_inputOverVoltageFaultHysteresis", false, "VIN_OV_FAULT_HYST (F0h)", "tab_4", 4);
    t.limit("groupBox_inputOutputOverCurrentFault", false, "IIN/IOUT_OC_FAULT_LIMIT (46h, 5Bh)", "tab_4", 5);
    t.limit("groupBox_outputOverPowerFault", false, "POUT_OP_FAULT_LIMIT (68h)", "tab_4", 6);
    t.limit("groupBox_overTemperatureFault", true, "OT_FAULT_LIMIT (4Fh)", "tab_4", 7);

    // Tab 2: ALERT_MASK.
    t.add("tab_2", type<QWidget>(), {{"@noLayout", true}});
    // This tab has no layout, so nothing but its geometry places the group. "@placedFrom" takes x,
    // y, width and height: x must stay 9, while y, width and height may be larger than 11, 256 and
    // 550.
    t.group("groupBox_AlertMask", "ALERT_MASK (D8h)", "tab_2", "gridLayout_8", {{"@placedFrom", QRect(9, 11, 256, 550)}});
    t.maskBits({
        {"label_maskOutputUnderVoltageWarn", "Output Under Voltage Warn", true, "comboBox_maskOutputUnderVoltageWarn"},
        {"label_maskInputOutputCurrentWarn", "Input/Output Current Warn", true, "comboBox_maskInputOutputCurrentWarn"},
        {"label_maskInputUnderVoltageWarn", "Input Under Voltage Warn", true, "comboBox_maskInputUnderVoltageWarn"},
        {"label_maskInputOverVoltageWarn", "Input Over Voltage Warn", true, "comboBox_maskInputOverVoltageWarn"},
        {"label_maskPowerGoodIndicator", "Power Good", false, "comboBox_maskPowerGoodIndicator"},
        {"label_maskOverTemperatureWarn", "Over Temperature Warn", true, "comboBox_maskOverTemperatureWarn"},
        {"label_maskOverPowerWarn", "Output Power Warn", false, "comboBox_maskOverPowerWarn"},
        {"label_maskOutputPowerFault", "Ouptut Power Fault", false, "comboBox_maskOutputPowerFault"},
        {"label_maskOutputCurrentFault", "Output Current Fault", false, "comboBox_maskOutputCurrentFault"},
        {"label_maskFETShortedFault", "FET Shorted", false, "comboBox_maskFETShortedFault"},
        {"label_maskInputUnderVoltageFault", "Input Under Voltage Fault", true, "comboBox_maskInputUnderVoltageFault"},
        {"label_maskInputOverVoltageFault", "Input Over Voltage Fault", true, "comboBox_maskInputOverVoltageFault"},
        {"label_maskMOSFETDissipationFault", "MOSFET Dissipation Fault", true, "comboBox_maskMOSFETDissipationFault"},
        {"label_maskOverTemperatureFault", "Over Temperature Fault", true, "comboBox_maskOverTemperatureFault"},
        {"label_maskCommunicationFault", "Communication Fault", false, "comboBox_maskCommunicationFault"},
        {"label_maskCircuitBreakerFault", "Circuit Breaker Fault", false, "comboBox_maskCircuitBreakerFault"},
    });
    // Rows 16 and 17 follow from the sixteen mask bits above, which took rows 0 to 15. One more
    // bit would push both raw values down by one.
    t.rawValue("label_highByteValueD8h", "D8h High Byte", "lineEdit_highByteValueD8h", 16);
    t.rawValue("label_lowByteValueD8h", "D8h Low Byte", "lineEdit_lowByteValueD8h", 17);

    // Tab 3: device set-up registers, rows 2 to 6 of the tab's grid.
    t.add("tab_17", type<QWidget>(), {});
    t.add("gridLayout_53", type<QGridLayout>(), {{"@layoutOf", "tab_17"}, {"@columns", 1}});
    t.group("groupBox_RegD9hDeviceSetup", "DEVICE_SETUP (D9h)", "tab_17", "gridLayout_43", {{"@cell", cell(2, 0)}});
    t.caption("label_numRetries_RegD9hDeviceSetup", "Number of Retries", true, 0);
    t.combo<QComboBox>("comboBox_numRetries_RegD9hDeviceSetup",
                       {"Set by Reg 47h above", "0: Latch Off", "1", "2", "4", "8", "16", "Infinite"}, 0);
    t.caption("label_currentLimitRange_RegD9hDeviceSetup", "Current Limit Range", true, 1);
    t.combo<QComboBox>("comboBox_currentLimitRange_RegD9hDeviceSetup", {"25", "10"}, 1);
    t.unit("label_currentLimitThresholdUnits_RegD9hDeviceSetup", "mV", 1);
    t.caption("label_CB_CLratio_RegD9hDeviceSetup", "CB / CL Ratio", true, 2);
    t.combo<QComboBox>("comboBox_CB_CLratio_RegD9hDeviceSetup", {"1.25", "1.50"}, 2);
    t.caption("label_CBConfiguration_RegD9hDeviceSetup", "CB Configuration", true, 3);
    // The long second choice gets columns 1 and 2, because this row has no unit label. The "@cell"
    // given here replaces the one that combo() derives from row 3.
    t.combo<QComboBox>("comboBox_CBConfiguration_RegD9hDeviceSetup", {"Use Reg E4h below", "Use CB/CL Ratio above"}, 3,
                       {{"@cell", cell(3, 1, 1, 2)}, {"sizeAdjustPolicy", int(QComboBox::AdjustToContentsOnFirstShow)}});
    t.rawValue("label_registerValueD9h", "D9h Register", "lineEdit_registerValueD9h", 4);

    t.group("groupBox_RegE3hConversionMode", "CONVERSION_MODE (E3h)", "tab_17", "gridLayout_48", {{"@cell", cell(3, 0)}});
    t.caption("label_sleepMode_RegE3hConversionMode", "Sleep Mode", true, 0);
    t.combo<comboBoxDisableEnable>("comboBox_sleepMode_RegE3hConversionMode", disableEnableItems, 0);
    t.caption("label_shortCycleMode_RegE3hConversionMode", "Short Cycle Mode", true, 1);
    t.combo<comboBoxDisableEnable>("comboBox_shortCycleMode_RegE3hConversionMode", disableEnableItems, 1);
    t.caption("label_MPPTMode_RegE3hConversionMode", "MPPT Mode", true, 2);
    t.combo<comboBoxDisableEnable>("comboBox_MPPTMode_RegE3hConversionMode", disableEnableItems, 2);
    t.caption("label_triggeredAnalogMode_RegE3hConversionMode", "Triggered / Analog Mode", true, 3);
    t.combo<QComboBox>("comboBox_triggeredAnalogMode_RegE3hConversionMode",
                       {"Normal", "Bus Trig'd Capture", "GPIO1 Trig'd Capture", "Bus Trig'd Conversion",
                        "GPIO1 Trig'd Conversion"},
                       3);
    t.caption("label_AnalogOutputMode_RegE3hConversionMode", "Analog Output Mode", true, 4);
    t.combo<comboBoxDisableEnable>("comboBox_AnalogOutputMode_RegE3hConversionMode", disableEnableItems, 4);
    t.caption("label_PrecisioCurrentLimit_RegE3hConversionMode", "Precision Current Limit Mode", true, 5);
    t.combo<comboBoxDisableEnable>("comboBox_PrecisionCurrentLimit_RegE3hConversionMode", disableEnableItems, 5);
    t.rawValue("label_registerValueE3h", "E3h Register", "lineEdit_registerValueE3h", 6);

    t.group("groupBox_RegE4hMfrSpecificPwrConfig", "MFR_SPECIFIC_PWR_CONFIG (E4h)", "tab_17", "gridLayout_33",
            {{"@cell", cell(4, 0)}});
    t.caption("label_cb_clRatio_RegE4hMfrSpecificPwrConfig", "CB / CL Ratio", true, 0);
    t.combo<QComboBox>("comboBox_cb_clRatio_RegE4hMfrSpecificPwrConfig", {"1.25", "1.5"}, 0);
    t.caption("label_cbGlitchFilter_RegE4hMfrSpecificPwrConfig", "CB Gltch Filter", true, 1);
    t.combo<QComboBox>("comboBox_cbGlitchFilter_RegE4hMfrSpecificPwrConfig", {"Off", "On"}, 1);
    t.caption("label_MOSFET_Dissipation_RegE4hMfrSpecificPwrConfig", "MOSFET SOA Limit", true, 2);
    // From 0 in steps of 3 the arrows land exactly on the maximum, since 63 x 3 = 189.
    t.spinBox("doubleSpinBox_MOSFET_Dissipation_RegE4hMfrSpecificPwrConfig", type<QDoubleSpinBox>(), 2,
              {{"keyboardTracking", false}, {"decimals", 2}, {"minimum", 0.0}, {"maximum", 189.0},
               {"singleStep", 3.0}, {"value", 0.0}});
    t.unit("label_MOSFET_DissipationUnits_RegE4hMfrSpecificPwrConfig", "W", 2);
    t.rawValue("label_registerValueE4h", "E4h Register", "lineEdit_registerValueE4h", 3);

    t.group("groupBox_RegEDhVinUvOvFaultResponse", "VIN_UV_OV_FAULT_RESPONSE (EDh)", "tab_17", "gridLayout_66",
            {{"@cell", cell(5, 0)}});
    t.caption("label_response_RegEDhMfrSpecificPwrConfig", "Response", true, 0);
    t.combo<QComboBox>("comboBox_response_RegEDhMfrSpecificPwrConfig", {"Continue to Operate", "Latch Off"}, 0);

    t.group("groupBox_RegEFhNonVolatileWriteProtect", "NON_VOLATILE_WRITE_PROTECT (EFh)", "tab_17", "gridLayout_EF",
            {{"@cell", cell(6, 0)}});
    t.caption("label_writeProtect_RegEFh", "Non-Volatile Memory Writing", true, 0);
    t.combo<QComboBox>("comboBox_writeProtect_RegEFh", {"Write Protected", "Write Enabled"}, 0);

    // Tab 4: GPIO.
    t.add("tab_5", type<QWidget>(), {{"@noLayout", true}});
    // The GPIO mask has one bit fewer than ALERT_MASK, fifteen in rows 0 to 14, which is why its
    // raw values stand in rows 15 and 16.
    t.group("groupBox_GPIOMasking", "GPIO_MASK (E7h)", "tab_5", "gridLayout_47", {{"@placedFrom", QRect(10, 10, 250, 510)}});
    t.maskBits({
        {"label_GPIOmaskOutputUnderVoltageWarn", "Output Under Voltage Warn", true, "comboBox_GPIOmaskOutputUnderVoltageWarn"},
        {"label_GPIOmaskInputOutputCurrentWarn", "Input/Output Current Warn", true, "comboBox_GPIOmaskInputOutputCurrentWarn"},
        {"label_GPIOmaskInputUnderVoltageWarn", "Input Under Voltage Warn", true, "comboBox_GPIOmaskInputUnderVoltageWarn"},
        {"label_GPIOmaskInputOverVoltageWarn", "Input Over Voltage Warn", true, "comboBox_GPIOmaskInputOverVoltageWarn"},
        {"label_GPIOmaskOverTemperatureWarn", "Over Temperature Warn", true, "comboBox_GPIOmaskOverTemperatureWarn"},
        {"label_GPIOmaskOverPowerWarn", "Output Power Warn", false, "comboBox_GPIOmaskOverPowerWarn"},
        {"label_GPIOmaskOC_OL", "OC_OL", false, "comboBox_GPIOmaskOC_OL"},
        {"label_GPIOmaskOP_OL", "OP_OL", false, "comboBox_GPIOmaskOP_OL"},
        {"label_GPIOmaskFETShortedFault", "FET Shorted", false, "comboBox_GPIOmaskFETShortedFault"},
        {"label_GPIOmaskInputUnderVoltageFault", "Input Under Voltage Fault", true, "comboBox_GPIOmaskInputUnderVoltageFault"},
        {"label_GPIOmaskInputOverVoltageFault", "Input Over Voltage Fault", true, "comboBox_GPIOmaskInputOverVoltageFault"},
        {"label_GPIOmaskMOSFETDissipationFault", "MOSFET Dissipation Fault", true, "comboBox_GPIOmaskMOSFETDissipationFault"},
        {"label_GPIOmaskOverTemperatureFault", "Over Temperature Fault", true, "comboBox_GPIOmaskOverTemperatureFault"},
        {"label_GPIOmaskCommunicationFault", "Communication Fault", false, "comboBox_GPIOmaskCommunicationFault"},
        {"label_GPIOmaskCircuitBreakerFault", "Circuit Breaker Fault", false, "comboBox_GPIOmaskCircuitBreakerFault"},
    });
    t.rawValue("label_highByteValueE7h", "E7h High Byte", "lineEdit_highByteValueE7h", 15);
    t.rawValue("label_lowByteValueE7h", "E7h Low Byte", "lineEdit_lowByteValueE7h", 16);

    // In the form this group begins where the mask group ends, 10 + 510 = 520. Once larger fonts
    // make the mask group taller, this one has to move down too, and "@placedFrom" allows that by
    // accepting a larger y.
    t.group("groupBox_GPIOConfiguration", "GPIO_CONFIG (E8h)", "tab_5", "gridLayout_49",
            {{"@placedFrom", QRect(10, 520, 256, 181)}});
    t.caption("label_GPIOconfigWatchdogLatchGPIO1", "GPIO1 Watchdog Latch", true, 0);
    t.combo<QComboBox>("comboBox_GPIOconfigWatchdogLatchGPIO1", {"Transparent", "Latch"}, 0);
    t.caption("label_GPIOconfigFunctionGPIO1", "GPIO1 Config", false, 1);
    t.combo<QComboBox>("comboBox_GPIOconfigFunctionGPIO1", {"ISense Hyst Comp Out", "High", "Warn", "Fault"}, 1);
    t.caption("label_GPIOconfigWatchdogLatchGPIO0", "GPIO0 Watchdog Latch", true, 2);
    t.combo<QComboBox>("comboBox_GPIOconfigWatchdogLatchGPIO0", {"Transparent", "Latch"}, 2);
    t.caption("label_GPIOconfigFunctionGPIO0", "GPIO0 Config", false, 3);
    t.combo<QComboBox>("comboBox_GPIOconfigFunctionGPIO0", {"Low", "High", "VIN", "GPIO0 Overlimit"}, 3);
    t.rawValue("label_registerValueE8h", "E8h Register", "lineEdit_registerValueE8h", 4);

    // Tab 5: current sense, over-current response and load limits, stacked.
    t.add("tab_6", type<QWidget>(), {});
    // The "@stack" list is the order from top to bottom, and it differs in nothing from the order
    // in which the groups, limit boxes and spacers are added below. A box moved in the layout
    // changes this string.
    t.add("vboxLayout", type<QVBoxLayout>(),
          {{"@layoutOf", "tab_6"},
           {"@stack", "groupBox_IoutCalGainOffset,groupBox_Reg47hIout_OC_FaultResponse,groupBox_Warn_OL_Data_Config,"
                      "<spacer>,groupBox_OP_OL,groupBox_OC_OL,groupBox_ISenseHystLow,groupBox_ISenseHystHigh,<spacer>"}});
    // The place is empty for groups in the stacked tab: a box layout has no cells, and "@stack"
    // above already fixes their order.
    t.group("groupBox_IoutCalGainOffset", "IOUT_CAL_GAIN (38h) / OFFSET (39h)", "tab_6", "gridLayout_52", {});
    t.caption("label_actualRs_IoutCalGain", "Current Sense Resistor (Rshunt)", true, 0);
    t.spinBox("doubleSpinBox_actualRs_IoutCalGain", type<QDoubleSpinBox>(), 0,
              {{"keyboardTracking", false}, {"decimals", 3}, {"minimum", 0.1}, {"maximum", 1.0},
               {"singleStep", 0.001}, {"value", 0.1}, {"toolTip", "Min: 0.1, Max: 1"}});
    t.richUnit("label_actualRsUnit_RegD9hConfig_2", QString::fromUtf8("m\u03A9"), 0);
    t.caption("label_IOUT_CAL_GAIN", "IOUT_CAL_GAIN (Rshunt/20n\u03A9)", true, 1);
    t.spinBox("doubleSpinBox_IOUT_CAL_GAIN", type<QDoubleSpinBox>(), 1,
              {{"@notDisabledItself", true}, {"readOnly", true}, {"buttonSymbols", int(QAbstractSpinBox::NoButtons)},
               {"keyboardTracking", false}, {"decimals", 0}, {"minimum", 0.0}, {"maximum", 50000.0},
               {"singleStep", 1.0}, {"value", 5000.0}, {"@shown", "5000"}});
    t.caption("label_IOUT_CAL_OFFSET", "IOUT_CAL_OFFSET", true, 2);
    t.spinBox("doubleSpinBox_IOUT_CAL_OFFSET", type<QDoubleSpinBox>(), 2,
              {{"keyboardTracking", false}, {"decimals", 2}, {"minimum", -327.67}, {"maximum", 327.67},
               {"singleStep", 0.01}, {"value", 0.0}});
    t.richUnit("label_unitIOUT_CAL_OFFSET", "A", 2);

    t.group("groupBox_Reg47hIout_OC_FaultResponse", "IOUT_OC_FAULT_RESPONSE (47h)", "tab_6", "gridLayout_38", {});
    t.caption("label_numRetries_Reg47hIout_OC_FaultResponse", "Number of Retries", true, 0);
    t.combo<QComboBox>("comboBox_numRetries_Reg47hIout_OC_FaultResponse",
                       {"0: Latch Off", "1", "2", "3", "4", "5", "6", "Infinite"}, 0);
    t.caption("label_faultTimer_Reg47hIout_OC_FaultResponse", "Fault Timer", true, 1);
    t.combo<QComboBox>("comboBox_faultTimer_Reg47hIout_OC_FaultResponse",
                       {"1: 0.125ms", "2: 0.5ms", "3: 1ms", "4: 2ms", "5: 4ms", "6: 8ms", "7: 16ms"}, 1);
    t.rawValue("label_registerValue47h", "47h Register", "lineEdit_registerValue47h", 2);

    t.group("groupBox_Warn_OL_Data_Config", "WARN_OL_DATA_CONFIG (E9h)", "tab_6", "gridLayout_71", {});
    t.caption("label_OP_OL", "OP_OL", false, 0);
    t.combo<comboBoxInstAvg>("comboBox_OP_OL", instAvgItems, 0);
    t.caption("label_OP_WARN", "OP_WARN", false, 1);
    t.combo<comboBoxInstAvg>("comboBox_OP_WARN", instAvgItems, 1);
    t.caption("label_IOUT_OC_OL", "IOUT_OC_OL", false, 2);
    t.combo<comboBoxInstAvg>("comboBox_IOUT_OC_OL", instAvgItems, 2);
    t.caption("label_IOUT_OC_WARN", "IOUT_OC_WARN", false, 3);
    t.combo<comboBoxInstAvg>("comboBox_IOUT_OC_WARN", instAvgItems, 3);
    t.rawValue("label_registerValueE9h", "E9h Register", "lineEdit_registerValueE9h", 4);
    // Spacers are members of the form too, so this one has to be added here, between the last edit
    // of the group above and the first limit box, for the member order to match.
    t.spacer("vboxLayout", spacerText(1, 50, QSizePolicy::Minimum, QSizePolicy::Preferred));
    // Row -1 leaves out "@cell". Asking for a cell would fail, because the parent's layout is a
    // QVBoxLayout and not a grid.
    t.limit("groupBox_OP_OL", false, "OP_OL (EBh)", "tab_6", -1);
    t.limit("groupBox_OC_OL", false, "OC_OL (ECh)", "tab_6", -1,
            {{"toolTip", "Enable using Device Setup -> E3h -> Precision Current Limit"}});
    t.limit("groupBox_ISenseHystLow", false, "ISENSE_HYST_COMP_LOW_LIMIT (F2h)", "tab_6", -1);
    t.limit("groupBox_ISenseHystHigh", false, "ISENSE_HYST_COMP_HIGH_LIMIT (F3h)", "tab_6", -1);
    t.spacer("vboxLayout", spacerText(69, 350, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // Tab 6: averaging, auxiliary serial output and input energy. The sample count is made
    // first but shown below the filter and energy rows.
    t.add("tab_3", type<QWidget>(), {{"@noLayout", true}});
    t.group("groupBox_samplesForAverage", "SAMPLES_FOR_AVERAGE (DBh)", "tab_3", "gridLayout_5",
            {{"@placedFrom", QRect(10, 10, 237, 365)}});
    t.caption("label_numOfSamples_deviceConfig", "Number of Samples", true, 10);
    t.combo<QComboBox>("comboBox_numOfSamples_deviceConfig",
                       {"1", "2", "4", "8", "16", "32", "64", "128", "256", "512", "1024", "2048", "4096"}, 10,
                       {{"maximumWidth", 92}});
    t.caption("label_currentADC_IIR_Filter", "Current ADC IIR Filter", true, 2);
    t.combo<QComboBox>("comboBox_currentADC_IIR_Filter", enabledDisabled, 2);
    t.caption("label_vauxADC_IIR_Filter", "VAUX ADC IIR Filter", true, 0);
    t.combo<QComboBox>("comboBox_vauxADC_IIR_Filter", enabledDisabled, 0);
    t.caption("label_voutADC_IIR_Filter", "VOUT ADC IIR Filter", true, 1);
    t.combo<QComboBox>("comboBox_voutADC_IIR_Filter", enabledDisabled, 1);
    t.caption("label_vinADC_IIR_Filter", "VIN ADC IIR Filter", true, 3);
    t.combo<QComboBox>("comboBox_vinADC_IIR_Filter", enabledDisabled, 3);
    t.caption("label_tempADC_IIR_Filter", "TEMP ADC IIR Filter", true, 4);
    t.combo<QComboBox>("comboBox_tempADC_IIR_Filter", enabledDisabled, 4);
    t.caption("label_scalingEIN_EOUT", "EIN/EOUT Scaling", false, 5);
    t.combo<QComboBox>("comboBox_scalingEIN_EOUT", {"Direct", "Power / 2", "Power / 4", "Power / 8"}, 5);
    t.caption("label_modeEIN_EOUT", "EIN/EOUT Mode", false, 6);
    t.combo<comboBoxInstAvg>("comboBox_modeEIN_EOUT", instAvgItems, 6);
    t.caption("label_powerReadMode", "Power Read Mode", false, 7);
    t.combo<comboBoxInstAvg>("comboBox_powerReadMode", instAvgItems, 7);
    t.caption("label_readEinDiode", "READ_EIN DIODE", false, 8);
    t.combo<QComboBox>("comboBox_readEinDiode", {"Disable Latching", "Enable Latching"}, 8);
    t.caption("label_isenseCalDisable", "ISense Cal Disable", false, 9);
    t.combo<QComboBox>("comboBox_isenseCalDisable", enableDisable, 9);
    t.rawValue("label_highByteValueDBh", "DBh High Byte", "lineEdit_highByteValueDBh", 11);
    t.rawValue("label_lowByteValueDBh", "DBh Low Byte", "lineEdit_lowByteValueDBh", 12);

    // The form leaves 10 pixels below the averaging group, 10 + 365 + 10 = 385, and 15 pixels
    // below this one, 385 + 225 + 15 = 625, where groupBox_EIN starts. If an upper group needs
    // more height, the lower ones are expected to move down with it.
    t.group("groupBox_AUX_SERIAL_ENABLE", "AUX_SERIAL_ENABLE (EEh)", "tab_3", "gridLayout_65",
            {{"@placedFrom", QRect(10, 385, 239, 225)}});
    t.caption("label_addressAUXdevice", "Address, if enabled", true, 0);
    t.spinBox("spinBox_addressAUXdevice", type<QSpinBox>(), 0,
              {{"keyboardTracking", false}, {"minimum", 0}, {"maximum", 127}, {"value", 0}, {"suffix", " dec"}});
    t.caption("label_AUXErrorCheckByte", "Error Check Byte", true, 1);
    t.combo<QComboBox>("comboBox_AUXErrorCheckByte", enableDisable, 1);
    t.caption("label_AUXAdressByte", "Address Byte", true, 2);
    t.combo<QComboBox>("comboBox_AUXAddressByte", enableDisable, 2);
    t.caption("label_TelemetryTypeOut", "Telemetry Select", true, 3);
    t.combo<QComboBox>("comboBox_TelemetryTypeOut",
                       {"AUX Serial Disabled", "READ_VIN", "READ_IIN", "READ_VOUT", "READ_PIN", "READ_AVG_VIN",
                        "READ_AVG_VOUT", "READ_AVG_IIN", "READ_AVG_PIN"},
                       3, {{"sizeAdjustPolicy", int(QComboBox::AdjustToContents)}});
    t.rawValue("label_highByteValueEEh", "EEh High Byte", "lineEdit_highByteValueEEh", 4);
    t.rawValue("label_lowByteValueEEh", "EEh Low Byte", "lineEdit_lowByteValueEEh", 5);

    t.group("groupBox_EIN", "READ_EIN (86h)", "tab_3", "gridLayout_einEoutSampRate",
            {{"@placedFrom", QRect(10, 625, 239, 145)},
             {"checkable", true},
             {"checked", true},
             {"toolTip", "READ_EIN enabled when checked"}});
    t.caption("label_einEoutSampleRate", "GUI Sample\nInterval (sec)", true, 0);
    t.spinBox("doubleSpinBox_einEoutSampleRate", type<QDoubleSpinBox>(), 0,
              {{"keyboardTracking", false}, {"decimals", 1}, {"minimum", 0.5}, {"maximum", 6.0},
               {"singleStep", 0.1}, {"value", 0.5}, {"toolTip", "Min: 0.5, Max: 6.0"}});
    t.unit("label_unitsEinEoutSampleRate", "sec", 0);
    // A spacer in a grid carries its cell, so the full text is "69x445 1/7 @1,1,1,1": row 1,
    // column 1, under the sample interval box, where it takes up the spare height.
    t.spacer("gridLayout_einEoutSampRate", spacerText(69, 445, QSizePolicy::Minimum, QSizePolicy::Expanding)
                                               + " @" + cell(1, 1));
    return t.rows;
}

// Checks made through the widgets' own API where a property alone does not say it.
void checkSpecial(DockWidgetDeviceConfigGrp2 &dock, QObject *object, const QString &key, const QVariant &expected)
{
    // Null when the row describes a layout. Keys meant for layouts, such as "@leftMarginOnly" and
    // "@stack", therefore cast object themselves, and a key that uses widget must not be given to
    // a layout row. A failed check in this function returns from here alone; the caller goes on.
    QWidget *widget = qobject_cast<QWidget *>(object);
    auto named = [&dock](const QString &name) { return dock.findChild<QWidget *>(name); };
    if (formcheck::isDockKey(key)) {
        formcheck::checkDockKey(dock, object, key, expected);
    } else if (key == "@ownWeight") {
        // Set on the widget itself, not merely inherited.
        QVERIFY(widget->font().resolve() & QFont::WeightResolved);
        QCOMPARE(widget->font().weight(), expected.toInt());
    } else if (key == "@weight") {
        QCOMPARE(widget->font().weight(), expected.toInt());
        // Every row with "@weight" also gets this size check, so a widget that keeps the right
        // weight but sets a font size of its own still fails.
        QCOMPARE(widget->font().pointSize(), 8);
    } else if (key == "@pointSize") {
        QCOMPARE(widget->font().pointSize(), expected.toInt());
    } else if (key == "@sizePolicy") {
        const QSizePolicy policy = widget->sizePolicy();
        // Just Expanding is spelt out; another policy turns into "other". A fixed width with an
        // expanding height and no stretch would read "other,Expanding,0,0" in the failure message.
        QCOMPARE(QStringLiteral("%1,%2,%3,%4")
                     .arg(policy.horizontalPolicy() == QSizePolicy::Expanding ? "Expanding" : "other")
                     .arg(policy.verticalPolicy() == QSizePolicy::Expanding ? "Expanding" : "other")
                     .arg(policy.horizontalStretch())
                     .arg(policy.verticalStretch()),
                 expected.toString());
    } else if (key == "@notDisabledItself") {
        // It shows enabled once the page enables the dock.
        QCOMPARE(!widget->testAttribute(Qt::WA_ForceDisabled), expected.toBool());
    } else if (key == "@placedFrom") {
        // The form's place and size, which the group keeps as the least: it grows to what its
        // captions and choices need with the fonts in use, and moves down by as much as the
        // groups above it grew, never sideways.
        const QRect form = expected.toRect();
        // The geometry relative to the tab page, the same coordinates as in the form.
        const QRect shown = widget->geometry();
        QCOMPARE(shown.x(), form.x());
        QVERIFY2(shown.y() >= form.y() && shown.width() >= form.width() && shown.height() >= form.height(),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
    } else if (key == "@noLayout") {
        QVERIFY(!widget->layout());
    } else if (key == "@leftMarginOnly") {
        // Flush left; the other margins stay at the style's default.
        auto *grid = qobject_cast<QGridLayout *>(object);
        // Read from the layout instead of the widget, since the row that carries this key is the
        // grid's.
        int left, top, right, bottom;
        grid->getContentsMargins(&left, &top, &right, &bottom);
        // A group inside a window, as the dock's groups are: a window's own layout has wider margins.
        QWidget window;
        // The reference is built at run time because the default margins belong to the style in
        // use and differ between platforms. It gives the grid the same surroundings as the dock's:
        // a layout on a group box that has a parent.
        QGroupBox reference(&window);
        QGridLayout defaults(&reference);
        int dl, dt, dr, db;
        defaults.getContentsMargins(&dl, &dt, &dr, &db);
        // Makes sure the comparison means something: if the style's own left margin were 0, a grid
        // left at its defaults would pass as flush left.
        QVERIFY(dl > 0);
        // QRect serves merely as a holder for four numbers here, so that one comparison reports
        // all the margins. They are not a position and a size.
        QCOMPARE(QRect(left, top, right, bottom), QRect(0, dt, dr, db));
    } else if (key == "@parent") {
        // If no widget of that name exists, named() yields null, and the comparison fails because
        // the widget's parent is not null.
        QCOMPARE(widget->parentWidget(), named(expected.toString()));
    } else if (key == "@cell") {
        auto *grid = qobject_cast<QGridLayout *>(widget->parentWidget()->layout());
        // Checked before grid is used: a parent with a box layout, or with no layout, fails here
        // with a message where it would otherwise crash on a null pointer.
        QVERIFY2(grid, "not in a grid");
        // indexOf() finds direct items of the grid and gives -1 for others. The position may be
        // asked for only after that check, because getItemPosition() does not fill in the numbers
        // for an invalid index.
        const int index = grid->indexOf(widget);
        QVERIFY2(index >= 0, "not in its parent's grid");
        int r, c, rs, cs;
        grid->getItemPosition(index, &r, &c, &rs, &cs);
        QCOMPARE(cell(r, c, rs, cs), expected.toString());
        // With no alignment the widget fills its cell. An alignment would shrink it to its
        // preferred size and leave a gap in the column.
        QCOMPARE(grid->itemAt(index)->alignment(), Qt::Alignment());
    } else if (key == "@stack") {
        auto *box = qobject_cast<QBoxLayout *>(object);
        QStringList names;
        for (int i = 0; i < box->count(); ++i) {
            QLayoutItem *item = box->itemAt(i);
            // An item without a widget is written as "<spacer>", matching the placeholder in the
            // expected list.
            names << (item->widget() ? item->widget()->objectName() : QStringLiteral("<spacer>"));
            // Stretch 0 on each item leaves the sharing of spare height to the size policies, so
            // the Expanding spacer at the end takes it up and the groups stay together at the top.
            QCOMPARE(box->stretch(i), 0);
            QCOMPARE(item->alignment(), Qt::Alignment());
        }
        QCOMPARE(names.join(','), expected.toString());
    } else if (key == "@items") {
        auto *combo = qobject_cast<QComboBox *>(object);
        QCOMPARE(formcheck::comboItems(combo), expected.toStringList());
        // Nothing shows until the page has read the register.
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(combo->currentText(), QString());
    } else if (key == "@shown") {
        // Compares what the box displays, where a value property of 5000 would not reveal wrong
        // decimals or a suffix.
        QCOMPARE(qobject_cast<QAbstractSpinBox *>(object)->text(), expected.toString());
    } else if (key == "@richText8pt") {
        formcheck::checkRichText8pt(object, expected.toString());
    } else if (key == "@limitFormDefaults") {
        // Until the page sets a limit up, the box shows its own form's defaults.
        auto *form = dynamic_cast<Ui_groupBoxRegisterLimit *>(widget);
        // The limit box class derives from its form class, which is no QObject, so the cast goes
        // through dynamic_cast. Null means that the widget is not a limit box, and the checks
        // below would have nothing to read.
        QVERIFY(form);
        QCOMPARE(form->horizontalSlider->maximum(), 4095);
        QCOMPARE(form->doubleSpinBox->decimals(), 5);
        QCOMPARE(widget->font().pointSize(), 8);
        QCOMPARE(widget->font().weight(), int(QFont::Normal));
    } else {
        // A misspelt key in the table ends up here and fails its row, where silently skipping it
        // would leave a check that tests nothing.
        QFAIL(qPrintable("no such check: " + key));
    }
}

// Every spacer of the dock's layouts, as "<layout> <size> <policies>" plus its cell in a grid.
QStringList spacersOf(DockWidgetDeviceConfigGrp2 &dock, QHash<const void *, QString> *byAddress = nullptr)
{
    // Goes through the layouts because spacers can be reached no other way: they are items of a
    // layout, not objects in the dock's tree. When byAddress is given, it also learns which spacer
    // sits at which address, which the member test needs.
    QStringList spacers;
    for (QLayout *layout : dock.findChildren<QLayout *>()) {
        // Qt's own layouts (the dock's) have no name; the limit boxes' forms are not the dock's.
        if (layout->objectName().isEmpty())
            continue;
        // Climbs from the layout towards the dock and stops there. One limit box on the way up is
        // enough to leave the layout out, however deeply it is nested.
        bool inLimitBox = false;
        for (QObject *up = layout->parent(); up && up != &dock; up = up->parent())
            inLimitBox = inLimitBox || dynamic_cast<Ui_groupBoxRegisterLimit *>(up) != nullptr;
        if (inLimitBox)
            continue;
        for (int i = 0; i < layout->count(); ++i) {
            // Null for items that hold a widget or another layout.
            QSpacerItem *spacer = layout->itemAt(i)->spacerItem();
            if (!spacer)
                continue;
            const QSizePolicy policy = spacer->sizePolicy();
            QString text = spacerText(spacer->sizeHint().width(), spacer->sizeHint().height(),
                                      policy.horizontalPolicy(), policy.verticalPolicy());
            if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
                int r, c, rs, cs;
                grid->getItemPosition(i, &r, &c, &rs, &cs);
                text += " @" + cell(r, c, rs, cs);
            }
            // For the last item of the stacked tab this gives "vboxLayout 69x350 1/7"; a spacer in
            // a grid has " @" and its cell after that.
            const QString entry = layout->objectName() + " " + text;
            spacers << entry;
            // The prefix "spacer: " marks these entries, so that
            // membersPointAtTheirObjectsInOrder() can reduce them to a plain "<spacer>" in its
            // comparison.
            if (byAddress)
                byAddress->insert(spacer, "spacer: " + entry);
        }
    }
    // findChildren() follows the object tree, not the table, so both sides are sorted before they
    // are compared.
    spacers.sort();
    return spacers;
}

// The objects that the form names: everything with a name of its own, leaving out the inner
// parts of Qt's widgets ("qt_" names) and of the program's own limit boxes and combo boxes.
QStringList namedObjects(DockWidgetDeviceConfigGrp2 &dock)
{
    // findChildren() does not include the dock itself, which is why the tests leave the dock's own
    // row out of what they expect. Duplicate names are kept in the list so that they can be
    // noticed.
    QStringList names;
    for (QObject *object : dock.findChildren<QObject *>()) {
        const QString name = object->objectName();
        if (name.isEmpty() || name.startsWith("qt_"))
            continue;
        // The test applies to the ancestors and not to the object, so a limit box or combo box is
        // listed itself while the parts inside it are not.
        bool inner = false;
        for (QObject *up = object->parent(); up && up != &dock; up = up->parent())
            if (dynamic_cast<Ui_groupBoxRegisterLimit *>(up) || qobject_cast<QComboBox *>(up)
                || qobject_cast<QAbstractSpinBox *>(up) || qobject_cast<QTabBar *>(up))
                inner = true;
        if (!inner)
            names << name;
    }
    return names;
}

bool fillsItself(QObject *object)
{
    // These classes carry no meta-object of their own, so qobject_cast cannot tell them apart.
    return dynamic_cast<comboBoxMasked *>(object) || dynamic_cast<comboBoxDisableEnable *>(object)
        || dynamic_cast<comboBoxInstAvg *>(object);
}

// Every text the dock itself sets, with where it shows it; the limit boxes' own labels and the
// items of the combo boxes that fill themselves are not the dock's and are left out.
QList<QPair<QString, QString>> textsShown(DockWidgetDeviceConfigGrp2 &dock)
{
    // A list of pairs instead of a map keeps the order and would keep two texts with the same
    // label. Two docks built alike give the same order, so the lists can be compared directly.
    QList<QPair<QString, QString>> texts;
    // Empty texts are dropped, so widgets without a tool tip or suffix do not count towards the
    // total in translatesInTheDockContext(). A text that vanishes makes the list shorter and shows
    // up as well.
    auto keep = [&texts](const QString &where, const QString &text) {
        if (!text.isEmpty())
            texts << qMakePair(where, text);
    };
    keep("window title", dock.windowTitle());
    for (int i = 0; i < dock.tabWidget_deviceConfig->count(); ++i)
        keep("tab " + QString::number(i), dock.tabWidget_deviceConfig->tabText(i));
    for (QWidget *w : dock.findChildren<QWidget *>()) {
        // Looks at the direct parent, so the limit box itself stays in with its title and tool
        // tip, which the dock sets, while its inner labels drop out.
        const bool insideLimitBox = dynamic_cast<Ui_groupBoxRegisterLimit *>(w->parentWidget()) != nullptr;
        if (insideLimitBox || w->objectName().startsWith("qt_"))
            continue;
        const QString name = w->objectName();
        keep(name + " tool tip", w->toolTip());
        if (auto *label = qobject_cast<QLabel *>(w))
            keep(name, label->text());
        if (auto *box = qobject_cast<QGroupBox *>(w))
            keep(name, box->title());
        if (auto *spin = qobject_cast<QSpinBox *>(w))
            keep(name + " suffix", spin->suffix());
        if (auto *combo = qobject_cast<QComboBox *>(w))
            if (!fillsItself(combo))
                for (int i = 0; i < combo->count(); ++i)
                    keep(name + " item " + QString::number(i), combo->itemText(i));
    }
    return texts;
}

QMap<QString, QStringList> itemsOfEveryCombo(DockWidgetDeviceConfigGrp2 &dock)
{
    // Keyed by object name, so two boxes with the same name would fall together and the map would
    // have fewer entries than there are boxes.
    QMap<QString, QStringList> items;
    for (QComboBox *combo : dock.findChildren<QComboBox *>()) {
        items.insert(combo->objectName(), formcheck::comboItems(combo));
    }
    return items;
}

} // namespace


// Qt Test runs the private slots in the order of declaration, with initTestCase() first and
// cleanupTestCase() last. A slot whose name ends in _data supplies the rows for the slot of the
// same name without that ending.
class TestConfigDockGrp2 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void formWidgets_data();
    void formWidgets();
    void everyNamedObjectIsListedOnce();
    void membersPointAtTheirObjectsInOrder();
    void spacers();
    void tabsInOrder();
    void noChoiceBeforeThePageSetsOne();
    void retranslationKeepsOneCopyOfEachItem();
    void translatesInTheDockContext();
    void lowDockScrollsVertically();
    void sevenTabsStayInSight();
    void defaultWidthShowsTextsWhole();

private:
    // The rows of formWidgets only look; they share one dock.
    QWidget *page = nullptr;
    DockWidgetDeviceConfigGrp2 *docked = nullptr;
};

void TestConfigDockGrp2::initTestCase()
{
    // The page hands the dock its own parent; the dock must not become a window of its own.
    page = new QWidget;
    docked = new DockWidgetDeviceConfigGrp2(page);
    QCOMPARE(docked->parentWidget(), page);
    QVERIFY(!docked->isWindow());
}

void TestConfigDockGrp2::cleanupTestCase()
{
    // Deletes the shared dock as well, since page is its parent. Deleting docked separately
    // afterwards would free it twice.
    delete page;
}

void TestConfigDockGrp2::formWidgets_data()
{
    // Declares the columns, so it has to come before the first newRow(), and the values streamed
    // below have to follow its order: name, type, properties.
    formcheck::formObjectColumns();
    for (const Expected &e : expectedForm())
        if (e.type != spacerType)
            QTest::newRow(qPrintable(e.name)) << e.name << e.type << e.props;
}

void TestConfigDockGrp2::formWidgets()
{
    DockWidgetDeviceConfigGrp2 &dock = *docked;
    // formcheck runs the row and calls back for the keys that need this dock's checks. The lambda
    // brings in the typed dock, since the callback's own arguments carry just the object, the key
    // and the expected value.
    formcheck::formObjectRow(&dock, [&dock](QObject *object, const QString &key, const QVariant &expected) {
        checkSpecial(dock, object, key, expected);
    });
}

void TestConfigDockGrp2::everyNamedObjectIsListedOnce()
{
    // The state files map object names to widgets: a name used twice would restore one
    // widget and skip the other, a stray or misspelt one would never be restored.
    DockWidgetDeviceConfigGrp2 dock;
    // Spacers have no name and the dock is not among its own children, so both are left out;
    // otherwise the two lists could not be equal.
    QStringList expected;
    for (const Expected &e : expectedForm())
        if (e.type != spacerType && e.name != dock.objectName())
            expected << e.name;
    QStringList found = namedObjects(dock);
    // Each tab page sits in a scroll area of its own, named after it.
    QStringList pageAreas;
    for (const QString &name : found)
        if (name.startsWith(QLatin1String("scrollArea_tab")))
            pageAreas << name;
    // One area for each of the seven tab pages. They are no members of the form and have no rows
    // in the table, so they are checked here and then taken out of found.
    QCOMPARE(pageAreas.size(), 7);
    for (const QString &name : pageAreas) {
        auto *area = dock.findChild<QScrollArea *>(name);
        QVERIFY(area && area->widget());
        // The area's name has to be the prefix plus the name of the page inside it: the area
        // around tab_4 is scrollArea_tab_4.
        QCOMPARE(QStringLiteral("scrollArea_") + area->widget()->objectName(), name);
        found.removeOne(name);
    }
    // The form's 249 members less its three spacers, two in vboxLayout and one in
    // gridLayout_einEoutSampRate.
    QCOMPARE(found.size(), 246);
    // A set drops duplicates, so equal sizes prove that no name is used twice.
    QCOMPARE(QSet<QString>(found.begin(), found.end()).size(), found.size());
    expected.sort();
    found.sort();
    QCOMPARE(found, expected);
}

void TestConfigDockGrp2::membersPointAtTheirObjectsInOrder()
{
    // The page reaches every widget through the form's members. The form is a plain class of
    // 249 pointers, one per object in the order the set-up makes them; read them in turn and
    // say what each one points at.
    DockWidgetDeviceConfigGrp2 dock;
    const Ui_DockWidgetDeviceConfigGrp2 &form = dock;
    // Guards the copy below: the class may hold nothing but the 249 pointers, with no other data
    // and no table of virtual functions. A member added to or removed from the form fails here
    // first.
    QCOMPARE(sizeof(Ui_DockWidgetDeviceConfigGrp2), 249 * sizeof(void *));
    void *members[249];
    // Copied from the form part of the dock, which the reference above selects; the address of the
    // dock object itself would be that of another base class. memcpy reads the pointers without
    // treating the separate members as an array.
    std::memcpy(members, static_cast<const void *>(&form), sizeof members);

    QHash<const void *, QString> byAddress;
    // Comparing plain addresses works because QObject has to be the first base of Qt's object
    // classes, so a pointer to the object and the form's typed pointer hold the same address.
    for (QObject *object : dock.findChildren<QObject *>())
        if (!object->objectName().isEmpty())
            byAddress.insert(object, object->objectName());
    // Called for what it adds to byAddress; the returned list is not needed here.
    spacersOf(dock, &byAddress);

    QStringList pointedAt;
    for (void *member : members) {
        // A pointer to something that is neither a named object nor a spacer of this dock, or one
        // that was never set, shows as "(unknown)" at its position and fails the comparison.
        const QString what = byAddress.value(member, QStringLiteral("(unknown)"));
        pointedAt << (what.startsWith("spacer: ") ? QStringLiteral("<spacer>") : what);
    }
    QStringList expected;
    for (const Expected &e : expectedForm())
        if (e.name != dock.objectName())
            expected << (e.type == spacerType ? QStringLiteral("<spacer>") : e.name);
    QCOMPARE(pointedAt, expected);

    // Spot checks through the members' own types.
    QCOMPARE(dock.comboBox_PrecisionCurrentLimit_RegE3hConversionMode->objectName(),
             QStringLiteral("comboBox_PrecisionCurrentLimit_RegE3hConversionMode"));
    QCOMPARE(dock.groupBox_overTemperatureFault->parentWidget(), dock.tab_4);
}

void TestConfigDockGrp2::spacers()
{
    DockWidgetDeviceConfigGrp2 dock;
    QStringList expected;
    for (const Expected &e : expectedForm())
        if (e.type == spacerType)
            expected << e.props.value("@in").toString() + " " + e.props.value("@size").toString();
    // spacersOf() returns its list sorted, so the expected one is sorted the same way.
    expected.sort();
    QCOMPARE(spacersOf(dock), expected);
}

void TestConfigDockGrp2::tabsInOrder()
{
    DockWidgetDeviceConfigGrp2 dock;
    QTabWidget *tabs = dock.tabWidget_deviceConfig;
    // The names do not follow the positions: tab_4 is the second page and tab_3 the last. Code
    // that goes by index must use this order and not the numbers in the names.
    const QStringList pages = {"tab", "tab_4", "tab_2", "tab_17", "tab_5", "tab_6", "tab_3"};
    const QStringList captions = {"Warn Thresholds",    "Fault Thresholds",   "Alert Mask",     "Device Setup",
                                  "GPIO",               "IOUT / OP / ISENSE", "Averaging / AUX"};
    formcheck::checkTabs(tabs, pages, captions);
    QCOMPARE(tabs->tabPosition(), QTabWidget::West);
    // The fault limits, not the first tab, are what the dock opens on.
    QCOMPARE(formcheck::pageAt(tabs, tabs->currentIndex()), static_cast<QWidget *>(dock.tab_4));
    // The tab captions share the dock's weight of 75, while the groups on the pages set 50 for
    // themselves.
    QCOMPARE(tabs->font().weight(), int(QFont::Bold));
}

void TestConfigDockGrp2::noChoiceBeforeThePageSetsOne()
{
    // The page tells which register fields it has read by selecting their items; an index
    // of 0 before that would pass for a value read from the chip.
    DockWidgetDeviceConfigGrp2 dock;
    const QList<QComboBox *> combos = dock.findChildren<QComboBox *>();
    // Of these, 31 are mask choices, 5 are of the disable/enable kind, 6 are
    // instantaneous/averaged and 27 are plain combo boxes.
    QCOMPARE(combos.size(), 69);
    int ownClasses = 0;
    for (QComboBox *combo : combos) {
        QVERIFY2(combo->currentIndex() == -1, qPrintable(combo->objectName()));
        // An empty box would also have index -1, so this shows that the choices are there and
        // merely none is selected.
        QVERIFY2(combo->count() >= 2, qPrintable(combo->objectName()));
        if (fillsItself(combo))
            ++ownClasses;
    }
    // The self-filling boxes: 16 for ALERT_MASK and 15 for GPIO_MASK, 5 for disable/enable and 6
    // for instantaneous/averaged.
    QCOMPARE(ownClasses, 42);
    QVERIFY(!dock.isEnabled());
    QVERIFY(dock.groupBox_EIN->isChecked());
}

void TestConfigDockGrp2::retranslationKeepsOneCopyOfEachItem()
{
    DockWidgetDeviceConfigGrp2 dock;
    // Taken before the first extra call, so the comparisons below are with the state that the
    // constructor left.
    const QMap<QString, QStringList> before = itemsOfEveryCombo(dock);
    const QList<QPair<QString, QString>> textsBefore = textsShown(dock);
    QCOMPARE(before.size(), 69);

    // Called twice because a language change can happen repeatedly. If the form appended its items
    // instead of replacing them, a list of two would hold six after these calls.
    dock.retranslateUi(&dock);
    dock.retranslateUi(&dock);

    QCOMPARE(itemsOfEveryCombo(dock), before);
    QCOMPARE(textsShown(dock), textsBefore);
    // The self-filling boxes are left alone: still no choice made.
    QCOMPARE(dock.comboBox_maskCircuitBreakerFault->currentIndex(), -1);
    QCOMPARE(dock.comboBox_OP_OL->currentIndex(), -1);
    QCOMPARE(dock.comboBox_sleepMode_RegE3hConversionMode->currentIndex(), -1);
}

void TestConfigDockGrp2::translatesInTheDockContext()
{
    QList<QPair<QString, QString>> plain;
    QMap<QString, QStringList> plainItems;
    {
        // This dock lives just within the braces: its texts and items are copied out as the
        // untranslated reference, and it is gone before the translated docks are checked.
        DockWidgetDeviceConfigGrp2 dock;
        plain = textsShown(dock);
        plainItems = itemsOfEveryCombo(dock);
    }
    // Window title, 7 tabs, 20 limit-box titles, 14 group titles, 94 captions, 4 tool tips,
    // one suffix and the 98 items of the plain combo boxes.
    QCOMPARE(plain.size(), 239);

    formcheck::checkMarkedTranslation<DockWidgetDeviceConfigGrp2>(
        dockContext, textsShown, plain, [&plainItems](DockWidgetDeviceConfigGrp2 &dock) {
            // The self-filling boxes keep their own classes' texts.
            for (QComboBox *combo : dock.findChildren<QComboBox *>())
                if (fillsItself(combo))
                    QCOMPARE(formcheck::comboItems(combo), plainItems.value(combo->objectName()));
        });
}

void TestConfigDockGrp2::lowDockScrollsVertically()
{
    // The main window may be lower than eight limit boxes; the page must scroll then, under
    // seven side tabs that stay where they are, and the dock must never need a horizontal bar.
    DockWidgetDeviceConfigGrp2 dock;
    dock.setEnabled(true);
    // 500 is the dock's minimum height, so this is as low as it can get, and the eight limit boxes
    // of the opening tab cannot all fit.
    dock.resize(600, 500);
    dock.show();
    // The layouts take their final sizes once the window is shown; scroll bar ranges read before
    // that would not tell anything.
    QVERIFY(QTest::qWaitForWindowExposed(&dock));

    QVERIFY(dock.width() >= 320);
    // The tab widget holds the scroll area around the page and not the page itself, so its current
    // widget is cast to the area that should scroll.
    auto *limits = qobject_cast<QScrollArea *>(dock.tabWidget_deviceConfig->currentWidget());
    QVERIFY(limits);
    QVERIFY(limits->verticalScrollBar()->maximum() > 0);
    QVERIFY(!dock.scrollArea_deviceConfig->horizontalScrollBar()->isVisible());

    // The fixed groups of a tab without a layout keep their places when shown, and its page
    // scrolls down to the last of them.
    formcheck::showPage(dock.tabWidget_deviceConfig, dock.tab_3);
    // Lets the pending layout events of the newly shown page run, so that the geometry read below
    // is the settled one.
    QCoreApplication::processEvents();
    QVERIFY(dock.groupBox_EIN->isVisible());
    const QRect ein = dock.groupBox_EIN->geometry();
    QCOMPARE(ein.x(), 10);
    // The form's numbers are lower bounds, as in "@placedFrom", since the groups may have grown
    // with the fonts in use. The line below then checks that the group above has not grown into
    // this one.
    QVERIFY(ein.y() >= 625 && ein.width() >= 239 && ein.height() >= 145);
    QVERIFY(ein.y() > dock.groupBox_AUX_SERIAL_ENABLE->geometry().bottom());
    QVERIFY(dock.comboBox_numOfSamples_deviceConfig->width() <= 92);
    auto *averaging = qobject_cast<QScrollArea *>(dock.tabWidget_deviceConfig->currentWidget());
    QVERIFY(averaging);
    // bottom() is y + height - 1, so with the form's own numbers the page must be at least 625 +
    // 145 - 1 = 769 high. A lower page would cut off the last group with no way to scroll to it.
    QVERIFY(averaging->widget()->height() >= ein.bottom());
}

// As the QP7410 and QP7420 pages show it in a main window of 900 pixels: all seven side tabs
// in sight, and they stay put while a page scrolls.
void TestConfigDockGrp2::sevenTabsStayInSight()
{
    DockWidgetDeviceConfigGrp2 dock;
    dock.setEnabled(true);
    // The narrowest width the dock allows, which is the hardest case for keeping the side tabs in
    // place.
    dock.resize(dock.minimumWidth(), 800);
    dock.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dock));
    QCOMPARE(dock.tabWidget_deviceConfig->count(), 7);
    formcheck::checkTabsStayPut(dock, dock.scrollArea_deviceConfig, dock.tabWidget_deviceConfig);
}

// At its default width the dock shows its captions, choices and values whole, also once the
// page has given the value boxes the ranges of the chip's coefficients.
void TestConfigDockGrp2::defaultWidthShowsTextsWhole()
{
    QWidget page;
    // Owned by page, which is destroyed at the end of the test and takes the dock with it.
    auto *dock = new DockWidgetDeviceConfigGrp2(&page);
    dock->setEnabled(true);
    // The parent page is never shown, and a docked child would stay hidden with it. Floating makes
    // the dock a window of its own that can be exposed.
    dock->setFloating(true);
    dock->show();
    QVERIFY(QTest::qWaitForWindowExposed(dock));
    formcheck::checkTextsShowWhole(dock->tabWidget_deviceConfig);

    // Values seen hidden under the arrows: a limit at its widest, a small gain in six decimals.
    for (QDoubleSpinBox *box : dock->findChildren<QDoubleSpinBox *>()) {
        if (box->decimals() >= 6)
            box->setRange(0, 0.003513);
        else
            box->setRange(-1121.739, 1121.739);
    }
    // New ranges change the size hints of the boxes, and the layouts take that up through posted
    // events. Without this step the minimum width read on the next line could still be the old
    // one.
    QCoreApplication::processEvents();
    // Back to the narrowest width that the new ranges allow, so that the texts are tested with no
    // room to spare.
    dock->resize(dock->minimumWidth(), dock->height());
    QCoreApplication::processEvents();
    formcheck::checkTextsShowWhole(dock->tabWidget_deviceConfig);
}

// The moc file is included after this because the Q_OBJECT class is defined in this source file
// and not in a header; without it the test's meta-object would be missing at link time.
QTEST_MAIN(TestConfigDockGrp2)
#include "tst_config_dock_grp2.moc"
