// The first-generation configuration dock: the page code and the page's state files find its
// widgets by object name and member, so every name, class, text, range and starting state is
// checked here, along with the tab order, retranslation and the scrolling of a low dock.
#include <QtTest/QtTest>

#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QTabBar>

#include <memory>
#include <typeinfo>
#include <vector>

#include "DockWidgetDeviceConfig.h"
#include "FormChecks.h"

namespace {

// The string from typeid is chosen by the compiler, so it is only good for comparing with another
// typeid name from the same build; never write one out as a literal in the table.
template <class T>
QString type()
{
    return QString::fromLatin1(typeid(T).name());
}

// One object of the dock: its exact class and what it must show. Keys are Qt property names,
// or one of the checks below that start with "@".
struct Expected
{
    // Also names the test row, and namesAreUnique() fails if two entries share it.
    QString name;
    QString type;
    // A QVariantMap sorts by key and holds one value per key, so the order written in a row is not
    // kept and a key cannot be given twice.
    QVariantMap props;
};

// Qt looks a translation up by context and source text together, so this must match the context
// that the dock's texts are translated in.
const QString dockContext = QStringLiteral("DockWidgetDeviceConfig");
// The order matters here and in the list below: "@items" compares entry by entry and expects the
// first one to be current.
const QStringList alertChoices = {"No Masking", "Alert Mask"};
const QStringList alertGateChoices = {"No Masking", "Alert Mask", "Gate Mask", "Alert and Gate"};

// Spells a grid position as text, so cell(3, 1) gives "3,1,1,1" and cell(0, 0, 1, 2) gives
// "0,0,1,2". checkSpecial() formats the real position with the same function, and a failed
// comparison then shows row, column and both spans at once.
QString cell(int row, int column, int rowSpan = 1, int columnSpan = 1)
{
    return QStringLiteral("%1,%2,%3,%4").arg(row).arg(column).arg(rowSpan).arg(columnSpan);
}

// Builds the table afresh on each call. formWidgets_data() turns every entry into a test row, and
// namesAreUnique() walks the same entries, so a widget added here is covered by both.
std::vector<Expected> expectedForm()
{
    std::vector<Expected> rows;
    auto add = [&rows](const QString &name, const QString &cls, const QVariantMap &props) {
        rows.push_back({name, cls, props});
    };

    // The dock and its scrolling frame.
    add("dockWidgetDeviceConfigPage", type<DockWidgetDeviceConfig>(),
        {{"enabled", false},
         {"minimumHeight", 500},  // and as wide as its pages need, at least 320
         {"maximumWidth", 524287},  // as wide as its pages need, at least the 320
         {"@heightUnlimited", true},
         {"@fontWeight", 75},
         {"@icon", ":/newPrefix/images/config.png"},
         {"floating", false},
         {"@features", int(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable
                           | QDockWidget::DockWidgetFloatable)},
         {"windowTitle", "Device Configuration"}});
    add("dockWidgetContents_3", type<QWidget>(), {{"@dockWidget", true}});
    add("gridLayout_38", type<QGridLayout>(), {{"@layoutOf", "dockWidgetContents_3"}});
    add("scrollArea_deviceConfig", type<QScrollArea>(),
        {{"@cell", cell(0, 0)}, {"@scroll", "vertical as needed, never horizontal"}, {"widgetResizable", true}});
    add("tabWidget_deviceConfig", type<QTabWidget>(),
        {{"@scrollAreaWidget", "scrollArea_deviceConfig"},
         {"@tabPosition", int(QTabWidget::West)},
         {"documentMode", false},
         {"maximumWidth", QWIDGETSIZE_MAX},
         {"currentIndex", 0}});

    // Warning and fault thresholds: the grid row is the order on screen.
    add("tab", type<QWidget>(), {});
    add("gridLayout_16", type<QGridLayout>(), {{"@layoutOf", "tab"}, {"@columns", 1}});
    // The entries are not in screen order: the two auxiliary boxes come last but sit in rows 3 and
    // 4. That is why each entry carries its row; together they use rows 0 to 8 once each.
    const struct
    {
        const char *name;
        // Picks the expected class. Only the two temperature boxes are of the signed kind.
        bool isSigned;
        const char *title;
        int row;
    } limits[] = {
        {"groupBox_inputUnderVoltageWarning", false, "Input Under Voltage Warning", 0},
        {"groupBox_inputOverVoltageWarning", false, "Input Over Voltage Warning", 1},
        {"groupBox_outputUnderVoltageWarning", false, "Output Under Voltage Warning", 2},
        {"groupBox_inputOverCurrentWarning", false, "Input Over Current Warning", 5},
        {"groupBox_overTemperatureFault", true, "Over Temperature Fault", 6},
        {"groupBox_overTemperatureWarning", true, "Over Temperature Warning", 7},
        {"groupBox_inputOverPowerWarning", false, "Input Power Warning", 8},
        {"groupBox_auxiliaryUnderVoltage", false, "Auxiliary Under Voltage Warning", 3},
        {"groupBox_auxiliaryOverVoltage", false, "Auxiliary Over Voltage Warning", 4},
    };
    // "@in" accepts any depth below the tab, while "@cell" reads the layout of the box's direct
    // parent, so the two together tie a box to its place on this page.
    for (const auto &limit : limits)
        add(limit.name, limit.isSigned ? type<groupBoxSignedRegisterLimit>() : type<groupBoxRegisterLimit>(),
            {{"title", limit.title}, {"@in", "tab"}, {"@cell", cell(limit.row, 0)}, {"@limitFormDefaults", true}});

    // Fault behaviour: fault configuration.
    add("tab_2", type<QWidget>(), {});
    // "@stack" lists the widgets of the box layout from first to last, so swapping the two groups
    // fails even though both are still present.
    add("verticalLayout_8", type<QVBoxLayout>(), {{"@layoutOf", "tab_2"}, {"@stack", "groupBox_3,groupBox_faultMasking"}});
    // On the Qt 5 weight scale 50 is normal and 75 is bold. The dock itself is bold and children
    // inherit its font, so a group shows normal text only if the weight is set back between the
    // dock and its contents.
    add("groupBox_3", type<QGroupBox>(),
        {{"title", "Fault Configuration"}, {"flat", true}, {"checkable", false}, {"@fontWeight", 50}, {"@in", "tab_2"}});
    add("gridLayout_13", type<QGridLayout>(), {{"@layoutOf", "groupBox_3"}});
    add("label_actualRs_2", type<QLabel>(),
        {{"text", "Current Sense Resistor (Rs)"}, {"wordWrap", true}, {"@cell", cell(0, 0)}, {"@fontWeight", 50}});
    // Three decimals are needed for the 0.001 step, as a spin box rounds to its decimals. With
    // keyboard tracking off, valueChanged is not emitted for each key typed, so half-entered
    // numbers are not reported. The tool tip repeats the range and has to change with it.
    add("doubleSpinBox_actualRs_2", type<QDoubleSpinBox>(),
        {{"decimals", 3}, {"minimum", 0.1}, {"maximum", 200.0}, {"singleStep", 0.001},
         {"keyboardTracking", false}, {"toolTip", "Min: 0.1, Max: 200"}, {"@cell", cell(0, 1)}});
    // fromUtf8 reads the bytes of the literal, so the ohm sign comes out right only when the
    // compiler stores narrow strings as UTF-8.
    add("label_actualRsUnit_2", type<QLabel>(), {{"@richText8pt", QString::fromUtf8("m\u03A9")}, {"@cell", cell(0, 2)}});
    add("label_111", type<QLabel>(), {{"text", "Number of Retries"}, {"@cell", cell(1, 0)}});
    add("comboBox_numRetries", type<QComboBox>(),
        {{"@items", QStringList{"Pin Cfg.", "0: Latch Off", "1", "2", "4", "8", "16", "Infinite"}},
         {"@cell", cell(1, 1)}});
    add("label_112", type<QLabel>(), {{"text", "Current Limit Threshold"}, {"@cell", cell(2, 0)}});
    add("comboBox_currentLimitThreshold_deviceConfig", type<QComboBox>(),
        {{"@items", QStringList{"25", "50", "25 Pin Configured 25", "50 Pin Configured 50"}}, {"@cell", cell(2, 1)}});
    add("label_134", type<QLabel>(), {{"text", "mV"}, {"@cell", cell(2, 2)}});
    add("label_113", type<QLabel>(), {{"text", "Circuit Breaker Threshold"}, {"@cell", cell(3, 0)}});
    add("comboBox_circuitBreakerThreshold_deviceConfig", type<QComboBox>(),
        {{"@items", QStringList{"50", "100", "50 Pin Configured 50", "100 Pin Configured 100"}},
         {"@cell", cell(3, 1)}});
    add("label_135", type<QLabel>(), {{"text", "mV"}, {"@cell", cell(3, 2)}});

    // Fault behaviour: fault masking.
    add("groupBox_faultMasking", type<QGroupBox>(),
        {{"title", "Fault Masking"}, {"flat", true}, {"checkable", false}, {"@fontWeight", 50}, {"@in", "tab_2"}});
    add("gridLayout_8", type<QGridLayout>(), {{"@layoutOf", "groupBox_faultMasking"}});
    // Spans both columns of row 0, which is why the mask rows below begin at row 1.
    add("pushButton_faultMasking", type<QPushButton>(), {{"text", "Reset to Default Mask"}, {"@cell", cell(0, 0, 1, 2)}});
    // Here the array order is the grid order, unlike the limits above: an entry inserted in the
    // middle moves all later ones down a row. Label and combo names are both written out because
    // one does not always follow from the other, as with label_maskInputCurrentAndPowerFault
    // beside comboBox_maskInputPowerFault.
    const struct
    {
        const char *label;
        const char *text;
        const char *combo;
        // True for faults that can also be masked at the gate: the combo is then a
        // comboBoxAlertGateMask with four choices instead of a comboBoxAlertMask with two.
        bool gate;
    } masks[] = {
        {"label_maskFETfailFault", "FET Fail", "comboBox_maskFETfailFault", false},
        {"label_maskInputUnderVoltageFault", "Input Under Voltage Fault", "comboBox_maskInputUnderVoltageFault", true},
        {"label_maskInputOverVoltageFault", "Input Over Voltage Fault", "comboBox_maskInputOverVoltageFault", true},
        {"label_maskInputCurrentAndPowerFault", "FET Power Fault", "comboBox_maskInputPowerFault", true},
        {"label_maskOverTemperatureFault", "Over Temp Fault", "comboBox_maskOverTemperatureFault", true},
        {"label_maskCommunicationFault", "Communication Fault", "comboBox_maskCommunicationFault", false},
        {"label_maskCircuitBreakerFault", "Circuit Breaker Fault", "comboBox_maskCircuitBreakerFault", true},
        {"label_maskOutputUnderVoltageWarn", "Output Under Voltage Warn", "comboBox_maskOutputUnderVoltageWarn", false},
        {"label_maskInputCurrentLimitWarn", "Input Current Limit Warn", "comboBox_maskInputCurrentLimitWarn", false},
        {"label_maskInputUnderVoltageWarn", "Input Under Voltage Warn", "comboBox_maskInputUnderVoltageWarn", false},
        {"label_maskInputOverrVoltageWarn", "Input Over Voltage Warn", "comboBox_maskInputOverVoltageWarn", false},
        {"label_maskPowerGoodIndicator", "Power Good", "comboBox_maskPowerGood", false},
        {"label_maskOverTemperatureWarn", "Over Temp Warn", "comboBox_maskOverTemperatureWarn", false},
        {"label_maskOverPowerLimitWarn", "Over Power Limit Warn", "comboBox_maskOverPowerLimitWarn", false},
        {"label_maskAuxUnderVoltageWarn", "Aux Under Voltage Warn", "comboBox_maskAuxUnderVoltageWarn", false},
        {"label_maskAuxOverVoltageWarn", "Aux Over Voltage Warn", "comboBox_maskAuxOverVoltageWarn", false},
    };
    int row = 1;
    for (const auto &mask : masks) {
        // Only the first label, in row 1, is expected without word wrap; the other fifteen wrap.
        add(mask.label, type<QLabel>(),
            {{"text", mask.text}, {"wordWrap", row > 1}, {"@in", "groupBox_faultMasking"}, {"@cell", cell(row, 0)}});
        add(mask.combo, mask.gate ? type<comboBoxAlertGateMask>() : type<comboBoxAlertMask>(),
            {{"@items", mask.gate ? alertGateChoices : alertChoices},
             {"@in", "groupBox_faultMasking"},
             {"@cell", cell(row, 1)}});
        ++row;
    }

    // Averaging and input energy.
    add("tab_3", type<QWidget>(), {});
    // The heights are compared in cell order, but the cells of the spacers are not part of the
    // check.
    add("gridLayout_5", type<QGridLayout>(),
        {{"@layoutOf", "tab_3"}, {"@columns", 3}, {"@spacerHeights", QVariantList{100, 25, 445}}});
    // "@row" leaves the column and the spans open, where "@cell" would pin all four numbers.
    add("groupBox_numOfSamples", type<QGroupBox>(),
        {{"title", "SAMPLES_FOR_AVERAGE (DBh)"}, {"flat", true}, {"@in", "tab_3"}, {"@row", 1}});
    add("gridLayout_5b", type<QGridLayout>(), {{"@layoutOf", "groupBox_numOfSamples"}, {"@spacerHeights", QVariantList{20}}});
    add("label_18", type<QLabel>(), {{"text", "Number of Samples"}, {"@cell", cell(0, 0)}});
    // The choices are the powers of two, so index n stands for 2^n samples: index 0 is 1 and index
    // 12 is 4096.
    add("comboBox_numOfSamples", type<QComboBox>(),
        {{"@items", QStringList{"1", "2", "4", "8", "16", "32", "64", "128", "256", "512", "1024", "2048", "4096"}},
         {"enabled", false},
         {"maximumWidth", 92},
         {"@cell", cell(0, 1)}});
    // Checked and hidden at once: the group's check state says nothing about whether it is on
    // screen.
    add("groupBox_EIN", type<QGroupBox>(),
        {{"title", "READ_EIN (86h)"}, {"toolTip", "READ_EIN enabled when checked"}, {"flat", true},
         {"checkable", true}, {"checked", true}, {"@hidden", true}, {"@in", "tab_3"}, {"@row", 3}});
    add("gridLayout_einEoutSampleRate", type<QGridLayout>(), {{"@layoutOf", "groupBox_EIN"}});
    add("label_einEoutSampleRate", type<QLabel>(),
        {{"text", "Sample Interval (sec)"}, {"@hidden", true}, {"@in", "groupBox_EIN"}});
    add("doubleSpinBox_einEoutSampleRate", type<QDoubleSpinBox>(),
        {{"decimals", 1}, {"minimum", 0.5}, {"maximum", 6.0}, {"singleStep", 0.1}, {"keyboardTracking", false},
         {"toolTip", "Min: 0.5, Max: 6.0"}, {"@hidden", true}, {"@in", "groupBox_EIN"}});
    return rows;
}

// Searches all levels below root but not root itself, and returns null when nothing has that name,
// so callers test the result.
QWidget *widgetNamed(QObject *root, const QString &name)
{
    return root->findChild<QWidget *>(name);
}

// Checks made through the widgets' own API where a property alone does not say it.
void checkSpecial(DockWidgetDeviceConfig &dock, QObject *object, const QString &key, const QVariant &expected)
{
    // Null for layouts, so the keys that use widget fit only widget rows, while "@stack" and
    // "@spacerHeights" cast object instead. A failing QCOMPARE or QVERIFY returns from this
    // function only; the caller carries on unless it asks whether the test has failed.
    QWidget *widget = qobject_cast<QWidget *>(object);
    // Asked first, so a key that isDockKey() claims never reaches a branch below.
    if (formcheck::isDockKey(key)) {
        formcheck::checkDockKey(dock, object, key, expected);
    } else if (key == "@fontWeight") {
        // This is the resolved font, including what the widget inherits from its parents.
        QCOMPARE(widget->font().weight(), expected.toInt());
    } else if (key == "@heightUnlimited") {
        // Qt caps a docked widget's height itself, far above any screen.
        QVERIFY2(widget->maximumHeight() >= (1 << 16), qPrintable(QString::number(widget->maximumHeight())));
    } else if (key == "@tabPosition") {
        QCOMPARE(int(qobject_cast<QTabWidget *>(object)->tabPosition()), expected.toInt());
    } else if (key == "@in") {
        QWidget *container = widgetNamed(&dock, expected.toString());
        QVERIFY2(container, qPrintable(expected.toString()));
        QVERIFY(container->isAncestorOf(widget));
    } else if (key == "@cell" || key == "@row") {
        // The grid is taken from the direct parent, so a widget placed in some other kind of
        // layout fails here with a message.
        auto *grid = qobject_cast<QGridLayout *>(widget->parentWidget()->layout());
        QVERIFY2(grid, "not in a grid");
        const int index = grid->indexOf(widget);
        // indexOf() gives -1 for a widget that is not directly in this grid, for example one
        // inside a nested layout.
        QVERIFY(index >= 0);
        int r, c, rs, cs;
        grid->getItemPosition(index, &r, &c, &rs, &cs);
        if (key == "@row")
            QCOMPARE(r, expected.toInt());
        else
            QCOMPARE(cell(r, c, rs, cs), expected.toString());
    } else if (key == "@stack") {
        auto *box = qobject_cast<QBoxLayout *>(object);
        QStringList names;
        // Spacers and nested layouts have no widget and are passed over, so only the order of the
        // widgets counts.
        for (int i = 0; i < box->count(); ++i)
            if (QWidget *w = box->itemAt(i)->widget())
                names << w->objectName();
        QCOMPARE(names.join(','), expected.toString());
    } else if (key == "@spacerHeights") {
        // Spacers from top to bottom (then left to right), by their preferred height.
        auto *grid = qobject_cast<QGridLayout *>(object);
        // QMap iterates in key order, which gives row first and then column, whatever order the
        // form added the spacers in: one at (4, 0) added before one at (0, 0) still comes out
        // after it.
        QMap<QPair<int, int>, int> heights;
        for (int i = 0; i < grid->count(); ++i) {
            if (QSpacerItem *spacer = grid->itemAt(i)->spacerItem()) {
                int r, c, rs, cs;
                grid->getItemPosition(i, &r, &c, &rs, &cs);
                heights.insert(qMakePair(r, c), spacer->sizeHint().height());
            }
        }
        QVariantList shown;
        for (int h : heights)
            shown << h;
        QCOMPARE(shown, expected.toList());
    } else if (key == "@items") {
        auto *combo = qobject_cast<QComboBox *>(object);
        QCOMPARE(formcheck::comboItems(combo), expected.toStringList());
        QCOMPARE(combo->currentIndex(), 0);
    } else if (key == "@hidden") {
        // isHidden() rather than isVisible(): the dock need not be on screen here, and then every
        // child would count as not visible, hidden on purpose or not.
        QCOMPARE(widget->isHidden(), expected.toBool());
    } else if (key == "@richText8pt") {
        QTextCharFormat format;
        formcheck::checkRichText8pt(object, expected.toString(), &format);
        // The macros inside the helper return only from the helper, so after a failure there the
        // format may not be filled in and is not looked at.
        if (!QTest::currentTestFailed())
            QVERIFY(format.fontWeight() == QFont::Normal);
    } else if (key == "@limitFormDefaults") {
        // Until the page sets a limit up, the box shows its own form's defaults.
        auto *form = dynamic_cast<Ui_groupBoxRegisterLimit *>(widget);
        // The Ui_ class is not a QObject, so qobject_cast cannot find it. dynamic_cast crosses
        // from the widget to the form it also inherits, and this works for both the plain and the
        // signed box.
        QVERIFY(form);
        QCOMPARE(form->horizontalSlider->maximum(), 4095);
        QCOMPARE(form->doubleSpinBox->decimals(), 5);
        QCOMPARE(form->labelHex->text(), QStringLiteral("h"));
    } else {
        // A misspelt key in the table ends up here and fails, instead of passing as a check that
        // never ran.
        QFAIL(qPrintable("no such check: " + key));
    }
}

// Every text the dock shows, with where it shows it; the limit boxes' own labels are not the
// dock's and are left out, their titles are.
QList<QPair<QString, QString>> textsShown(DockWidgetDeviceConfig &dock)
{
    // The place is kept beside each text so that lists from two docks can be matched up and a
    // difference names its widget. Empty texts are dropped.
    QList<QPair<QString, QString>> texts;
    auto keep = [&texts](const QString &where, const QString &text) {
        if (!text.isEmpty())
            texts << qMakePair(where, text);
    };
    keep("window title", dock.windowTitle());
    for (int i = 0; i < dock.tabWidget_deviceConfig->count(); ++i)
        keep("tab " + QString::number(i), dock.tabWidget_deviceConfig->tabText(i));
    // findChildren() does not return the dock itself, which is why its window title is added
    // separately above.
    const QList<QWidget *> widgets = dock.findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        // Looks at the parent, so the direct children of a limit box are skipped while the box
        // itself, whose parent is no limit box, still gives its title.
        const bool insideLimitBox = dynamic_cast<Ui_groupBoxRegisterLimit *>(w->parentWidget()) != nullptr;
        // Qt names its own helper widgets with this prefix, such as the viewport of a scroll area.
        if (insideLimitBox || w->objectName().startsWith("qt_"))
            continue;
        const QString name = w->objectName();
        keep(name + " tool tip", w->toolTip());
        if (auto *label = qobject_cast<QLabel *>(w))
            keep(name, label->text());
        if (auto *box = qobject_cast<QGroupBox *>(w))
            keep(name, box->title());
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            keep(name, button->text());
        if (auto *combo = qobject_cast<QComboBox *>(w))
            for (int i = 0; i < combo->count(); ++i)
                keep(name + " item " + QString::number(i), combo->itemText(i));
    }
    return texts;
}

} // namespace


// Each test builds its own dock, so a changed selection, size or value cannot carry over into the
// next one.
class TestConfigDockGrp1 : public QObject
{
    Q_OBJECT

private slots:
    // QtTest pairs this with formWidgets() by the _data suffix and runs that function once for
    // each row added here.
    void formWidgets_data();
    void formWidgets();
    void namesAreUnique();
    void tabsInOrder();
    void retranslationKeepsOneCopyOfEachItem();
    void translatesInTheDockContext();
    void lowDockScrollsVertically();
    void defaultWidthShowsTextsWhole();
};

void TestConfigDockGrp1::formWidgets_data()
{
    // The columns must exist before the first row, and the values streamed below must follow their
    // order and types: name, class, properties.
    formcheck::formObjectColumns();
    for (const Expected &e : expectedForm())
        QTest::newRow(qPrintable(e.name)) << e.name << e.type << e.props;
}

void TestConfigDockGrp1::formWidgets()
{
    // The page owns the dock; a dock without a parent would be a floating window of its own.
    QWidget page;
    // Made with new because the page deletes its children; page is destroyed at the end of the
    // test even when a check returns early.
    auto *docked = new DockWidgetDeviceConfig(&page);
    DockWidgetDeviceConfig &dock = *docked;
    QCOMPARE(dock.parentWidget(), &page);
    // Binds this dock so that checkSpecial() fits the three-argument callback.
    formcheck::formObjectRow(&dock, [&dock](QObject *object, const QString &key, const QVariant &expected) {
        checkSpecial(dock, object, key, expected);
    });
}

void TestConfigDockGrp1::namesAreUnique()
{
    // The state files map object names to widgets: a name used twice would restore one
    // widget and silently skip the other.
    DockWidgetDeviceConfig dock;
    // Catches a name entered twice in the table itself; the search below then catches one used
    // twice in the dock.
    QSet<QString> seen;
    for (const Expected &e : expectedForm()) {
        QVERIFY2(!seen.contains(e.name), qPrintable(e.name));
        seen.insert(e.name);
        if (e.name != dock.objectName())
            QVERIFY2(dock.findChildren<QObject *>(e.name).size() == 1, qPrintable(e.name));
    }
    // The widgets the page reaches through the form's members are the named ones.
    QCOMPARE(dock.findChild<QComboBox *>("comboBox_maskInputPowerFault"),
             static_cast<QComboBox *>(dock.comboBox_maskInputPowerFault));
    // QCOMPARE needs the same type on both sides, so members of a derived class are cast to the
    // base that findChild() was asked for. Equal pointers show that the member and the name lead
    // to one object.
    QCOMPARE(dock.findChild<QGroupBox *>("groupBox_overTemperatureWarning"),
             static_cast<QGroupBox *>(dock.groupBox_overTemperatureWarning));
    QCOMPARE(dock.findChild<QLabel *>("label_maskInputOverrVoltageWarn"), dock.label_maskInputOverrVoltageWarn);
}

void TestConfigDockGrp1::tabsInOrder()
{
    DockWidgetDeviceConfig dock;
    QTabWidget *tabs = dock.tabWidget_deviceConfig;
    const QStringList pages = {"tab", "tab_2", "tab_3"};
    const QStringList captions = {"Warning and Fault Thresholds", "Fault Behavior", "Averaging"};
    formcheck::checkTabs(tabs, pages, captions);
    // The pages sit inside scroll areas of their own, so the tab widget's direct child is not the
    // page; pageAt() is used to get the page to compare with dock.tab.
    QCOMPARE(formcheck::pageAt(tabs, tabs->currentIndex()), static_cast<QWidget *>(dock.tab));
}

void TestConfigDockGrp1::retranslationKeepsOneCopyOfEachItem()
{
    DockWidgetDeviceConfig dock;
    const QList<QComboBox *> combos = dock.findChildren<QComboBox *>();
    // Sixteen mask combos, plus retries, current limit, circuit breaker and number of samples.
    QCOMPARE(combos.size(), 16 + 4);

    QMap<QComboBox *, QStringList> before;
    for (QComboBox *combo : combos) {
        before[combo] = formcheck::comboItems(combo);
        // Moves each combo off its first entry, otherwise the check for index 0 further down would
        // hold even if retranslation left the selection alone.
        combo->setCurrentIndex(combo->count() - 1);
    }

    // Run twice so that items added without clearing would pile up: a combo with two entries would
    // end with six.
    dock.retranslateUi(&dock);
    dock.retranslateUi(&dock);

    for (QComboBox *combo : combos) {
        QCOMPARE(formcheck::comboItems(combo), before.value(combo));
        // Retranslating puts the selection back to the first entry, so code that calls it on a
        // dock in use has to restore the choices afterwards.
        QCOMPARE(combo->currentIndex(), 0);
    }
    QCOMPARE(dock.windowTitle(), QStringLiteral("Device Configuration"));
}

void TestConfigDockGrp1::translatesInTheDockContext()
{
    // Declared outside the block so that the texts outlive the dock they were read from, which is
    // gone before the translated one is checked.
    QList<QPair<QString, QString>> plain;
    {
        DockWidgetDeviceConfig dock;
        plain = textsShown(dock);
    }
    // Guards against a collector that finds little or nothing, since comparing two near-empty
    // lists would prove nothing.
    QVERIFY(plain.size() > 60);

    formcheck::checkMarkedTranslation<DockWidgetDeviceConfig>(dockContext, textsShown, plain,
                                                              [](DockWidgetDeviceConfig &) {});
}

void TestConfigDockGrp1::lowDockScrollsVertically()
{
    // The main window may be lower than the nine limit boxes; the page must scroll then, under
    // side tabs that stay where they are, and the dock must never need a horizontal bar.
    DockWidgetDeviceConfig dock;
    // The form starts disabled, as the first entry of the table states.
    dock.setEnabled(true);
    dock.resize(dock.minimumWidth(), 500);
    dock.show();
    // Scroll ranges and visibility are only settled once the window is really shown.
    QVERIFY(QTest::qWaitForWindowExposed(&dock));

    QVERIFY(dock.minimumWidth() >= 320);
    // There are two levels of scrolling: this area belongs to the first page alone, while
    // scrollArea_deviceConfig holds the whole tab widget. Scrolling the inner one leaves the side
    // tabs in place.
    auto *limits = qobject_cast<QScrollArea *>(dock.tabWidget_deviceConfig->widget(0));
    QVERIFY(limits);
    QCOMPARE(limits->widget(), static_cast<QWidget *>(dock.tab));
    // A maximum above 0 means the limit boxes are taller than the space they are shown in.
    QVERIFY(limits->verticalScrollBar()->maximum() > 0);
    QVERIFY(!dock.scrollArea_deviceConfig->horizontalScrollBar()->isVisible());
    formcheck::checkTabsStayPut(dock, dock.scrollArea_deviceConfig, dock.tabWidget_deviceConfig);

    // A page that never shows the energy group leaves it out of sight.
    formcheck::showPage(dock.tabWidget_deviceConfig, dock.tab_3);
    // Shows that the third page is really in front; without it the three checks below would also
    // pass on a page that is not on display.
    QVERIFY(dock.groupBox_numOfSamples->isVisible());
    QVERIFY(!dock.groupBox_EIN->isVisible());
    QVERIFY(!dock.label_einEoutSampleRate->isVisible());
    QVERIFY(!dock.doubleSpinBox_einEoutSampleRate->isVisible());
}

// At its default width the dock shows its captions, choices and values whole, also once the
// page has given the value boxes the ranges of the chip's coefficients.
void TestConfigDockGrp1::defaultWidthShowsTextsWhole()
{
    QWidget page;
    auto *dock = new DockWidgetDeviceConfig(&page);
    dock->setEnabled(true);
    // The page is never shown, so a docked child would never be exposed; floating makes the dock a
    // window of its own while the page still owns it.
    dock->setFloating(true);
    dock->show();
    QVERIFY(QTest::qWaitForWindowExposed(dock));
    formcheck::checkTextsShowWhole(dock->tabWidget_deviceConfig);

    // The sense resistor box as the dock shows it, and a limit box's value at its widest.
    dock->doubleSpinBox_actualRs_2->setValue(199.999);
    const QString watts = QStringLiteral("W");
    dock->groupBox_inputOverPowerWarning->setLimitsFromDirect(1121.739, 0, 4095, 0, 3, 0, &watts);
    // New values can raise the minimum width, and the layout reacts through posted events. The
    // macro keeps the event loop running until the width has caught up or its timeout ends the
    // wait.
    QTRY_VERIFY(dock->width() >= dock->minimumWidth());
    QCoreApplication::processEvents();
    // Shrinks the dock to the narrowest width it now allows, the hardest case for the texts. The
    // events are processed again afterwards so that the final check sees the finished layout.
    dock->resize(dock->minimumWidth(), dock->height());
    QCoreApplication::processEvents();
    formcheck::checkTextsShowWhole(dock->tabWidget_deviceConfig);
}

// Creates the application object that widgets need and runs the private slots. The moc file is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestConfigDockGrp1)
#include "tst_config_dock_grp1.moc"
