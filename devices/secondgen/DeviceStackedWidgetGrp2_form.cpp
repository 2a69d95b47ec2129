/*
 * Builds a stacked widget of four pages (home read-outs, design tool, registers, pin demo) and
 * writes their texts. The entry point runs one setup method per page, puts each page on the stack,
 * then fills in captions, tips and combo items before connecting slots by name. The page methods
 * store widgets in the form's pointer members, partly themselves and partly through helpers that
 * take the form by reference. Those members are the shared state, so a step that uses one must
 * follow the step that creates it. Design input rows are described in small tables that loops turn
 * into widgets.
 */
#include "DeviceStackedWidgetGrp2_form.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QIcon>
#include <QtGui/QPalette>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGraphicsView>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSizePolicy>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidget>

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

#include "formBuilders.h"

using namespace formBuilders;

namespace {

// The design page's group boxes carry weightFont(75), and a Qt child takes over any font attribute
// it has not set itself. Giving the combo its own weight of 50, which is normal on Qt 5's scale,
// keeps its items from turning bold with the box title.
QComboBox *normalCombo(QWidget *parent, const char *name)
{
    QComboBox *combo = named(new QComboBox(parent), name);
    combo->setFont(weightFont(50));
    return combo;
}

// The communications row has no layout: its caption, the address choice and the table's button
// sit at the form's places. The caption takes the width and height its text needs in the fonts in
// use (a "PMBus Slave Addre" names no address), and the choice and the button move right by as
// much as it would otherwise reach them; the group holds all three.
void placeCommunicationsRow(QGroupBox *group, QLabel *caption, QComboBox *choice, QToolButton *button)
{
    // The places are constants and not read back from the widgets, so this function can run again
    // after a text change without adding a second shift to the first.
    const QRect captionAt(10, 30, 102, 16);
    const QRect choiceAt(159, 30, 107, 20);
    const QRect buttonAt(272, 30, 19, 19);
    const int gap = 6;
    // expandedTo takes the larger width and the larger height separately, so the caption is never
    // smaller than 102 by 16, even while its text is still empty.
    caption->setGeometry(QRect(captionAt.topLeft(), captionAt.size().expandedTo(caption->sizeHint())));
    // QRect::right() is left + width - 1. A caption 102 wide ends at 111, and 111 + 6 - 159 is
    // negative, so nothing moves. One 170 wide ends at 179, which gives 179 + 6 - 159 = 26: the
    // choice then starts at 185 and the button at 298.
    const int shift = qMax(0, caption->geometry().right() + gap - choiceAt.left());
    choice->setGeometry(choiceAt.translated(shift, 0));
    button->setGeometry(buttonAt.translated(shift, 0));
    // The united rectangle of the three children gives the group's minimum size, with the
    // caption's left margin of 10 repeated at the right and the bottom. Unshifted, the button ends
    // at 290 and the choice at 49, so the minimum is 300 by 59 as long as the caption is no taller
    // than the choice. Without a layout the group cannot work this size out from its children, and
    // the surrounding grid could squeeze it until they are cut off.
    const QRect reach = caption->geometry() | choice->geometry() | button->geometry();
    group->setMinimumSize(reach.right() + captionAt.left(), reach.bottom() + captionAt.left());
}

// Settings of a design spin box; anything left out keeps QDoubleSpinBox's default.
struct SpinSettings {
    int decimals = 2;
    double minimum = 0.0;
    double maximum = 99.99;
    double step = 1.0;
    double value = 0.0;
    // Blocks typing and also removes the arrow buttons (see designSpinBox); code can still change
    // the number with setValue.
    bool readOnly = false;
};

// Shared base of the design page's inputs. It applies the settings in a fixed order, decimals,
// then range, then value, because each of the later ones is adjusted to fit those already in
// force.
QDoubleSpinBox *designSpinBox(QWidget *parent, const char *name, const SpinSettings &s)
{
    QDoubleSpinBox *box = named(new QDoubleSpinBox(parent), name);
    // Decimals first: the range and value are rounded to them.
    box->setDecimals(s.decimals);
    box->setMinimum(s.minimum);
    box->setMaximum(s.maximum);
    box->setSingleStep(s.step);
    // Comes after the range because setValue clamps to it. A start value under the minimum is
    // therefore raised without any message: the sense resistor row asks for 0 with a minimum of
    // 0.1 and starts at 0.1. Set earlier, a large value would be cut to the default maximum of
    // 99.99, as the POUT threshold's 750 would be.
    box->setValue(s.value);
    if (s.readOnly) {
        box->setReadOnly(true);
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    }
    return box;
}

// A design input: a typed value is reported when editing ends, not per keystroke, so a
// half-typed number never runs the design calculators; arrow steps report at once.
QDoubleSpinBox *designInput(QWidget *parent, const char *name, const SpinSettings &s)
{
    // Read-only results such as the current limit and circuit breaker thresholds are made through
    // here too, so that they look like the inputs beside them; for those the tracking setting has
    // no effect on the user.
    QDoubleSpinBox *box = designSpinBox(parent, name, s);
    box->setFont(weightFont(50));
    box->setKeyboardTracking(false);
    return box;
}

// Lets a table row state its settings in one expression, in the order decimals, minimum, maximum,
// step, value, read-only. For example, spin(3, 0.1, 1, 0.001, 0) is a box from 0.100 to 1.000 that
// moves by 0.001. Four neighbouring parameters are doubles, so the compiler will not notice two of
// them swapped.
SpinSettings spin(int decimals, double minimum, double maximum, double step, double value,
                  bool readOnly = false)
{
    SpinSettings s;
    s.decimals = decimals;
    s.minimum = minimum;
    s.maximum = maximum;
    s.step = step;
    s.value = value;
    s.readOnly = readOnly;
    return s;
}

// Qt looks a translation up by this context together with the source text. Changing the string
// detaches existing translations, and the source texts show instead. The same context is handed to
// setLampTexts and translateRegisterPage.
const char *const context = "DeviceStackedWidgetGrp2";

// Returns the source text itself when no translation is installed. Qt 5 reads the literal as
// UTF-8, so this file has to stay UTF-8 encoded for the ohm and degree signs in the unit labels to
// come out right.
QString tr(const char *text)
{
    return QCoreApplication::translate(context, text, nullptr);
}

// Clearing first keeps a second retranslateUi from doubling the list. It also drops the selection:
// the index goes to -1 and, once items enter the empty combo, to 0. Whatever the user had chosen
// is replaced by the first item, and receivers of the index signal see both changes.
void fillCombo(QComboBox *combo, const QStringList &items)
{
    combo->clear();
    combo->insertItems(0, items);
}

} // namespace

// Call once per form object, on an empty stack, before touching any of the widget members. The
// order inside matters: pages first, then texts, then the start selection, and the connections by
// name last.
void Ui_DeviceStackedWidgetGrp2::setupUi(QStackedWidget *DeviceStackedWidgetGrp2)
{
    // A name the caller has already given the stack is kept; the fallback applies only to an
    // unnamed one.
    if (DeviceStackedWidgetGrp2->objectName().isEmpty())
        DeviceStackedWidgetGrp2->setObjectName(QString::fromUtf8("stackedWidget"));
    // Set on the stack before the pages exist; pages added to it inherit the size wherever a
    // widget does not set its own.
    DeviceStackedWidgetGrp2->setFont(pointFont(8));

    // Each setup call must come before the addWidget that reads the page pointer. The stack takes
    // ownership of a page and gives it the next index, so on an empty stack home is 0, design 1,
    // register 2 and pin demo 3. Swapping two pairs changes the indexes that page-switching code
    // has to use.
    setupHomePage();
    DeviceStackedWidgetGrp2->addWidget(homePage);
    setupDesignPage();
    DeviceStackedWidgetGrp2->addWidget(designPage);
    setupRegisterPage();
    DeviceStackedWidgetGrp2->addWidget(registerPage);
    setupPinDemoPage();
    DeviceStackedWidgetGrp2->addWidget(pinDemoPage);

    // Needs the pages above in place, since it writes through their widget pointers without
    // checking them. It also fills the combo boxes, so an index can only be selected after it.
    retranslateUi(DeviceStackedWidgetGrp2);

    DeviceStackedWidgetGrp2->setCurrentIndex(0);
    comboBox_pmbusAddress->setCurrentIndex(0);
    // Connects slots of the stacked widget named on_<object name>_<signal> to children with that
    // object name. The name strings given throughout this file are therefore part of the wiring: a
    // renamed widget still compiles but loses its slot. Children must already be in the tree,
    // which is why this comes last.
    QMetaObject::connectSlotsByName(DeviceStackedWidgetGrp2);
}

// Widgets on this page are placed by fixed coordinates, so nothing moves aside for a new one.
// Where two siblings overlap, the one created later is drawn on top, which makes the creation
// order visible on screen.
void Ui_DeviceStackedWidgetGrp2::setupHomePage()
{
    // Goes first because it supplies the parent for the read-outs and wires. The scroll area, its
    // contents widget and verticalLayout_9, used at the end of this method, are not created in the
    // method itself.
    QWidget *view = openHomePage(*this);

    const QFont readOut = pointFont(11, 75);
    // Output side, peak power and temperature.
    placeReadOuts(view, {
        {&label_vout, "label_vout", 530, 43, 200, 16, "color: rgb(255,0,0);"},
        {&label_voutMax, "label_voutMax", 530, 63, 200, 16, "color: rgb(255,0,0);"},
        {&label_voutMin, "label_voutMin", 530, 83, 200, 16, "color: rgb(255,0,0);"},
        {&label_peakPin, "label_peakPin", 16, 84, 171, 20, "color: rgb(85,85,0);"},
        {&label_temperature, "label_temperature", 296, 255, 141, 20, "color:rgb(0,0,255)"},
    });

    // One black palette shared by the output, input and VAUX wires, so a change here recolours all
    // three.
    const QPalette wires = wirePalette(QColor(0, 0, 0));
    line_out = horizontalLine(view, "line_out");
    // Covers x from 466 up to 512, which leaves 18 pixels before the output read-outs at x = 530.
    line_out->setGeometry(466, 43, 46, 16);
    line_out->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    line_out->setMinimumWidth(46);
    line_out->setPalette(wires);

    placeReadOuts(view, {
        {&label_iin, "label_iin", 16, 24, 171, 16, "color: rgb(0, 170, 0);"},
        {&label_pin, "label_pin", 16, 64, 171, 20, "color: rgb(85, 85, 0);"},
    });

    // A check box that doubles as a read-out: its text is the "EIN: " prefix, and its tick says
    // whether READ_EIN is read. That is why it gets a read-out font and is fitted with the labels
    // further down.
    checkBox_ein = named(new QCheckBox(view), "checkBox_ein");
    checkBox_ein->setGeometry(16, 150, 171, 20);
    checkBox_ein->setFont(readOut);
    checkBox_ein->setStyleSheet(QString::fromUtf8("color: rgb(85, 85, 0);"));
    // Ticked before setupUi connects slots by name, so no slot connected that way runs for this
    // first change. Logging, below, starts unticked.
    checkBox_ein->setChecked(true);

    checkBox_einLogging = named(new QCheckBox(view), "checkBox_einLogging");
    checkBox_einLogging->setGeometry(16, 170, 171, 20);
    checkBox_einLogging->setFont(pointFont(10, 75));
    checkBox_einLogging->setStyleSheet(QString::fromUtf8("color: rgb(85, 85, 0);"));
    checkBox_einLogging->setChecked(false);

    line_in = horizontalLine(view, "line_in");
    line_in->setGeometry(180, 43, 46, 16);
    line_in->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    line_in->setMinimumWidth(46);
    line_in->setPalette(wires);

    // The chip box.
    groupBox_qp7410 = chipBox(view, "groupBox_qp7410");
    // Coordinates given to children of this box count from its own corner, not from the view's.
    // Moving the box therefore carries lamps, captions and buttons along without touching their
    // numbers.
    QWidget *chip = groupBox_qp7410;

    label_in = named(new QLabel(chip), "label_in");
    label_in->setGeometry(13, 37, 64, 20);
    label_in->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    label_in->setFont(pointFont(12, 75));

    label_out = named(new QLabel(chip), "label_out");
    label_out->setGeometry(170, 37, 54, 20);
    label_out->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    label_out->setFont(pointFont(10, 75));
    label_out->setLayoutDirection(Qt::RightToLeft);
    // Qt 5 aligns a label by the direction of its text, not the widget's, so the right-to-left
    // direction alone no longer puts "OUT" against the output lamps.
    label_out->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Lamps and captions in the order the box has always built them: input side at x = 10
    // with the caption to the right, output side at x = 208 with the caption to the left.
    toolButton_ov = statusLamp(chip, "toolButton_ov", 10, 86);
    // A grey background set for this one lamp only; the others here keep what statusLamp gives
    // them. A style sheet set later replaces this one as a whole.
    toolButton_ov->setStyleSheet(QString::fromUtf8("background-color: rgb(141, 141, 141)"));
    label_ov = lampCaption(chip, "label_ov", 29, 85, 21, 20);
    // The pair with the suffix _2 is the output's under-voltage lamp, in the right column. The
    // pair without it, built next, is the input's, in the left column. Both captions read "UV", so
    // only position and tip tell them apart.
    label_uv_2 = lampCaption(chip, "label_uv_2", 178, 61, 21, 20);
    toolButton_uv_2 = statusLamp(chip, "toolButton_uv_2", 208, 62);
    toolButton_uv = statusLamp(chip, "toolButton_uv", 10, 63);
    label_uv = lampCaption(chip, "label_uv", 30, 60, 21, 20);
    label_pgd = lampCaption(chip, "label_pgd", 170, 85, 28, 20);
    toolButton_pgd = statusLamp(chip, "toolButton_pgd", 208, 86);
    toolButton_smba = statusLamp(chip, "toolButton_smba", 10, 161);
    label_smba = lampCaption(chip, "label_smba", 31, 160, 41, 20);
    label_oc = lampCaption(chip, "label_oc", 177, 107, 21, 20);
    toolButton_oc = statusLamp(chip, "toolButton_oc", 208, 109);
    label_ot = lampCaption(chip, "label_ot", 179, 134, 21, 20);
    toolButton_ot = statusLamp(chip, "toolButton_ot", 208, 134);

    label_model = named(new QLabel(chip), "label_model");
    label_model->setGeometry(30, 10, 181, 18);
    label_model->setFont(pointFont(12, 75));

    // The page's navigation buttons along the bottom of the chip box.
    buildNavigationBar(*this, chip);

    // One pixel over the SMBA caption: the bar of the active-low signal's name.
    line_SMBA = horizontalLine(chip, "line_SMBA");
    // The caption covers x 31 to 71 from y = 160 down, so this bar at y = 161, x 34 to 68, lies
    // inside it. It stays visible on top because it is created after the caption; moving the
    // caption means moving the bar by the same amount.
    line_SMBA->setGeometry(34, 161, 35, 1);
    line_SMBA->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    line_SMBA->setPalette(wirePalette(QColor(219, 230, 255)));

    toolButton_deviceOnOff = named(new QToolButton(chip), "toolButton_deviceOnOff");
    toolButton_deviceOnOff->setGeometry(210, 2, 25, 20);
    toolButton_deviceOnOff->setIcon(picture(":/newPrefix/images/off.png"));
    toolButton_deviceOnOff->setAutoRaise(true);

    label_lo = lampCaption(chip, "label_lo", 180, 157, 21, 20);
    toolButton_lo = statusLamp(chip, "toolButton_lo", 208, 159);

    label_deviceOff = named(new QLabel(chip), "label_deviceOff");
    label_deviceOff->setGeometry(60, 40, 101, 101);
    label_deviceOff->setFont(pointFont(42));

    toolButton_ff = statusLamp(chip, "toolButton_ff", 10, 111);
    label_ff = lampCaption(chip, "label_ff", 32, 109, 21, 20);
    toolButton_op = statusLamp(chip, "toolButton_op", 10, 137);
    // Built by hand with a height of 16 where the lampCaption calls here ask for 20, so a change
    // made inside lampCaption does not reach this caption.
    label_op = named(new QLabel(chip), "label_op");
    label_op->setGeometry(30, 138, 21, 16);
    label_op->setFont(pointFont(10));

    label_aux = named(new QLabel(chip), "label_aux");
    label_aux->setGeometry(10, 195, 41, 20);
    label_aux->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    label_aux->setFont(pointFont(12, 75));

    // Back outside the chip box: the rest of the left column.
    placeReadOuts(view, {{&label_vin, "label_vin", 16, 38, 171, 20, "color: rgb(255, 0, 0);"}});

    pushButton_clearPinPeak = named(new QPushButton(view), "pushButton_clearPinPeak");
    pushButton_clearPinPeak->setGeometry(20, 110, 89, 23);

    placeReadOuts(view, {
        {&label_vshunt, "label_vshunt", 16, 240, 151, 20, "color: rgb(255,0,0);"},
        {&label_vaux, "label_vaux", 16, 200, 121, 20, "color: rgb(255,0,0);"},
        {&label_vaux1, "label_vaux1", 16, 220, 131, 20, "color: rgb(255,0,0);"},
    });

    // Each read-out as wide as its longest reading in the fonts in use.
    fitToWidestText(label_vout, widestReadOuts::vout());
    // These calls need the read-outs to exist, so they stand after the last of them. They take the
    // sample strings from widestReadOuts and not the label's own text, because retranslateUi puts
    // in only the prefixes and a live reading is longer. A new read-out needs a line here, or its
    // given width has to be enough.
    fitToWidestText(label_voutMax, widestReadOuts::voutMax());
    fitToWidestText(label_voutMin, widestReadOuts::voutMin());
    fitToWidestText(label_peakPin, widestReadOuts::peakPin());
    fitToWidestText(label_temperature, widestReadOuts::temperature());
    fitToWidestText(label_iin, widestReadOuts::iin());
    fitToWidestText(label_pin, widestReadOuts::pin());
    fitToWidestText(checkBox_ein, widestReadOuts::ein());
    fitToWidestText(label_vin, widestReadOuts::vin());
    fitToWidestText(label_vshunt, widestReadOuts::vshunt());
    fitToWidestText(label_vaux, widestReadOuts::vauxPin());
    fitToWidestText(label_vaux1, widestReadOuts::vaux1());

    line_vaux = horizontalLine(view, "line_vaux");
    line_vaux->setGeometry(180, 200, 46, 20);
    line_vaux->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    line_vaux->setPalette(wires);

    // From here the scroll area owns the contents widget and everything inside it.
    scrollArea->setWidget(scrollAreaWidgetContents);
    verticalLayout_9->addWidget(scrollArea);

    // Telemetry plot area. The check boxes are created in this order; the rows leave gaps
    // between the immediate and averaged groups.
    buildPlotArea(*this, 115, {
        {&checkBox_plt_Vout, "checkBox_plt_Vout", 0},
        {&checkBox_plt_vin, "checkBox_plt_vin", 2},
        {&checkBox_plt_avepin, "checkBox_plt_avepin", 12},
        {&checkBox_plt_avevin, "checkBox_plt_avevin", 9},
        {&checkBox_plt_aveiin, "checkBox_plt_aveiin", 11},
        {&checkBox_plt_iin, "checkBox_plt_iin", 3},
        {&checkBox_plt_pin, "checkBox_plt_pin", 4},
        {&checkBox_plt_avevout, "checkBox_plt_avevout", 6},
        {&checkBox_plt_temp, "checkBox_plt_temp", 14},
        {&checkBox_plt_vaux, "checkBox_plt_vaux", 5},
        {&checkBox_plt_avevaux, "checkBox_plt_avevaux", 13},
    });
}

// The page's grid has two columns. The left one stacks general requirements, switch protection,
// fault thresholds and communications in rows 0 to 3. The right one holds the schematic across
// rows 0 and 1, and the results with the SOA place across rows 2 and 3. Adding a row on the left
// means revising the row spans on the right.
void Ui_DeviceStackedWidgetGrp2::setupDesignPage()
{
    QWidget *content = openDesignPage(*this);
    gridLayout_45 = named(new QGridLayout(content), "gridLayout_45");

    // Put on the group boxes to make their titles bold. Children inherit it, which is why the
    // labels and inputs inside are made by helpers that give them a normal weight.
    const QFont bold = weightFont(75);

    // One row of a design group: caption, value, unit.
    struct Row {
        // The three double pointers are addresses of the form's own members. The loops create each
        // widget and store it through them, so a member listed in a table may be used only after
        // the loop for that table.
        QLabel **label;
        const char *labelName;
        QDoubleSpinBox **value;
        const char *valueName;
        QLabel **unit;
        const char *unitName;
        SpinSettings settings;
    };

    // General requirements.
    groupBox_step1 = named(new QGroupBox(content), "groupBox_step1");
    groupBox_step1->setFont(bold);
    gridLayout_17 = named(new QGridLayout(groupBox_step1), "gridLayout_17");
    // Table order is grid row order, starting at 0. Two start values lie under their minimum and
    // are raised by the spin box: the load current starts at 0.01 and VAUX1 at 0.82, not at 0.
    const Row step1Rows[] = {
        {&label_inputVoltage, "label_inputVoltage", &doubleSpinBox_inputVoltage,
         "doubleSpinBox_inputVoltage", &label_inputVoltageUnit, "label_inputVoltageUnit",
         spin(2, 0, 99.99, 0.1, 0)},
        {&label_maxLoadCurrent, "label_maxLoadCurrent", &doubleSpinBox_maxLoadCurrent,
         "doubleSpinBox_maxLoadCurrent", &label_maxLoadCurrentUnit, "label_maxLoadCurrentUnit",
         spin(2, 0.01, 1000000, 1, 0)},
        {&label_maxVaux1, "label_maxVaux1", &doubleSpinBox_maxVaux1, "doubleSpinBox_maxVaux1",
         &label_maxVaux1Unit, "label_maxVaux1Unit", spin(2, 0.82, 25, 0.01, 0)},
        // Follows from the VAUX divider; the design tool writes it.
        {&label_vauxMultiplier, "label_vauxMultiplier", &doubleSpinBox_vauxMultiplier,
         "doubleSpinBox_vauxMultiplier", &label_vauxMultiplierUnit, "label_vauxMultiplierUnit",
         spin(2, 0, 999, 1, 0, true)},
    };
    int row = 0;
    for (const Row &r : step1Rows) {
        *r.label = normalLabel(groupBox_step1, r.labelName);
        gridLayout_17->addWidget(*r.label, row, 0);
        *r.value = designInput(groupBox_step1, r.valueName, r.settings);
        gridLayout_17->addWidget(*r.value, row, 1);
        *r.unit = normalLabel(groupBox_step1, r.unitName);
        gridLayout_17->addWidget(*r.unit, row, 2);
        ++row;
    }
    // A grid column is at least as wide as its widest minimum, so setting a few cells is enough to
    // hold the caption column at 144 and the value column at 107.
    label_inputVoltage->setMinimumWidth(144);
    label_vauxMultiplier->setMinimumWidth(144);
    doubleSpinBox_inputVoltage->setMinimumWidth(107);
    doubleSpinBox_maxVaux1->setMinimumWidth(107);
    gridLayout_45->addWidget(groupBox_step1, 0, 0);

    // The design schematic; the chip page gives it its scene.
    graphicsView = named(new QGraphicsView(content), "graphicsView");
    // Row 0, column 1, two rows high and one column wide: the schematic stands beside both the
    // general requirements and the switch protection group.
    gridLayout_45->addWidget(graphicsView, 0, 1, 2, 1);

    // Switch protection.
    groupBox_step2 = named(new QGroupBox(content), "groupBox_step2");
    groupBox_step2->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    groupBox_step2->setFont(bold);
    gridLayout_44 = named(new QGridLayout(groupBox_step2), "gridLayout_44");
    {
        QWidget *box = groupBox_step2;
        QGridLayout *grid = gridLayout_44;

        label_currentLimitRange = normalLabel(box, "label_currentLimitRange");
        grid->addWidget(label_currentLimitRange, 0, 0);
        comboBox_currentLimitRange = normalCombo(box, "comboBox_currentLimitRange");
        comboBox_currentLimitRange->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        grid->addWidget(comboBox_currentLimitRange, 0, 1);
        // Despite its name this is the unit of the range row: it goes into row 0 and is given
        // "mV". The threshold's own unit is the label without the suffix, in row 1.
        label_currentLimitThresholdUnit_2 = normalLabel(box, "label_currentLimitThresholdUnit_2");
        grid->addWidget(label_currentLimitThresholdUnit_2, 0, 2);

        label_currentLimitThreshold = normalLabel(box, "label_currentLimitThreshold");
        label_currentLimitThreshold->setWordWrap(true);
        grid->addWidget(label_currentLimitThreshold, 1, 0);
        // Read-only, so the user cannot type a threshold here; the value has to come from code.
        doubleSpinBox_currentLimitThreshold =
            designInput(box, "doubleSpinBox_currentLimitThreshold", spin(2, 0, 25.6, 0.1, 0, true));
        grid->addWidget(doubleSpinBox_currentLimitThreshold, 1, 1);
        label_currentLimitThresholdUnit = normalLabel(box, "label_currentLimitThresholdUnit");
        grid->addWidget(label_currentLimitThresholdUnit, 1, 2);
        // Stands in a fourth column beside the current limit and is given an empty text. The unit
        // the user sees next to the circuit breaker threshold is the label with the suffix _2, in
        // row 3.
        label_circuitBreakerThresholdUnit = normalLabel(box, "label_circuitBreakerThresholdUnit");
        grid->addWidget(label_circuitBreakerThresholdUnit, 1, 3);

        label_circuitBreakerCurrentLimitRatio = normalLabel(box, "label_circuitBreakerCurrentLimitRatio");
        grid->addWidget(label_circuitBreakerCurrentLimitRatio, 2, 0);
        comboBox_circuitBreakerCurrentLimitRatio = normalCombo(box, "comboBox_circuitBreakerCurrentLimitRatio");
        comboBox_circuitBreakerCurrentLimitRatio->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        grid->addWidget(comboBox_circuitBreakerCurrentLimitRatio, 2, 1);

        label_circuitBreakerThreshold = normalLabel(box, "label_circuitBreakerThreshold");
        grid->addWidget(label_circuitBreakerThreshold, 3, 0);
        // The maximum of 38.4 equals the current-limit box's 25.6 times 1.5, the larger ratio in
        // the combo above. A threshold of ratio times limit therefore fits without being clamped;
        // raising the limit's maximum or adding a larger ratio calls for a higher number here.
        doubleSpinBox_circuitBreakerThreshold =
            designInput(box, "doubleSpinBox_circuitBreakerThreshold", spin(2, 0, 38.4, 0.1, 0, true));
        grid->addWidget(doubleSpinBox_circuitBreakerThreshold, 3, 1);
        label_circuitBreakerThresholdUnit_2 = normalLabel(box, "label_circuitBreakerThresholdUnit_2");
        grid->addWidget(label_circuitBreakerThresholdUnit_2, 3, 2);

        const Row rows[] = {
            {&label_actualRs, "label_actualRs", &doubleSpinBox_actualRs, "doubleSpinBox_actualRs",
             &label_actualRsUnit, "label_actualRsUnit", spin(3, 0.1, 1, 0.001, 0)},
            {&label_fetRdson, "label_fetRdson", &doubleSpinBox_fetRdson, "doubleSpinBox_fetRdson",
             &label_fetRdsonUnit, "label_fetRdsonUnit", spin(1, 0, 100, 1, 1.2)},
            {&label_maxFetPowerLimit, "label_maxFetPowerLimit", &doubleSpinBox_maxFetPowerLimit,
             "doubleSpinBox_maxFetPowerLimit", &label_maxFetPowerLimitUnit, "label_maxFetPowerLimitUnit",
             spin(2, 0, 189, 3, 60)},
        };
        // Rows 0 to 3 are filled by the lines above and the three table rows take 4 to 6. The
        // fault timer and the SOA button below use the fixed rows 7 and 8, so another table entry
        // would land on top of the fault timer unless both are moved down.
        int r = 4;
        for (const Row &row : rows) {
            *row.label = normalLabel(box, row.labelName);
            grid->addWidget(*row.label, r, 0);
            *row.value = designInput(box, row.valueName, row.settings);
            grid->addWidget(*row.value, r, 1);
            *row.unit = normalLabel(box, row.unitName);
            grid->addWidget(*row.unit, r, 2);
            ++r;
        }
        // The degree sign must not start a rich-text guess.
        label_fetRdson->setTextFormat(Qt::PlainText);
        // The unit label carries its own rich-text weights and keeps the box's bold.
        label_actualRsUnit->setFont(QFont());

        label_faultTimer = normalLabel(box, "label_faultTimer");
        label_faultTimer->setWordWrap(true);
        grid->addWidget(label_faultTimer, 7, 0);
        comboBox_faultTimer = normalCombo(box, "comboBox_faultTimer");
        grid->addWidget(comboBox_faultTimer, 7, 1);

        toolButtonSOA = named(new QToolButton(box), "toolButtonSOA");
        grid->addWidget(toolButtonSOA, 8, 0);
    }
    gridLayout_45->addWidget(groupBox_step2, 1, 0);

    // Fault thresholds: captions, values and units in three columns, row for row. Until a
    // device is placed these are the form's own settings; then the page copies the limit
    // boxes' ranges onto them.
    groupBox_startupChar = named(new QGroupBox(content), "groupBox_startupChar");
    groupBox_startupChar->setFont(bold);
    gridLayout_41 = named(new QGridLayout(groupBox_startupChar), "gridLayout_41");
    verticalLayout_33 = named(new QVBoxLayout(), "verticalLayout_33");
    verticalLayout_34 = named(new QVBoxLayout(), "verticalLayout_34");
    verticalLayout_35 = named(new QVBoxLayout(), "verticalLayout_35");
    // The number of decimals has to carry the step, because the value is rounded after each click.
    // With a step of 0.00625, 6.4 goes to 6.40625 at five decimals; at two it would become 6.41.
    // The temperature row needs four decimals for its 0.0625, and the power row one for its 0.2.
    const Row thresholdRows[] = {
        {&label_VinOnThreshold, "label_VinOnThreshold", &doubleSpinBox_VinOnThreshold,
         "doubleSpinBox_VinOnThreshold", &label_VinOnThresholdUnit, "label_VinOnThresholdUnit",
         spin(5, 0, 99.99, 0.00625, 6.4)},
        {&label_uvloThreshold, "label_uvloThreshold", &doubleSpinBox_uvloThreshold,
         "doubleSpinBox_uvloThreshold", &label_uvloThresholdUnit, "label_uvloThresholdUnit",
         spin(5, 0, 99.99, 0.1, 0)},
        {&label_uvloHysteresis, "label_uvloHysteresis", &doubleSpinBox_uvloHysteresis,
         "doubleSpinBox_uvloHysteresis", &label_uvloHysteresisUnit, "label_uvloHysteresisUnit",
         spin(5, 0, 99.99, 0.01, 0)},
        {&label_ovloThreshold, "label_ovloThreshold", &doubleSpinBox_ovloThreshold,
         "doubleSpinBox_ovloThreshold", &label_ovloThresholdUnit, "label_ovloThresholdUnit",
         spin(5, 0, 99.99, 0.1, 0)},
        {&label_ovloHysteresis, "label_ovloHysteresis", &doubleSpinBox_ovloHysteresis,
         "doubleSpinBox_ovloHysteresis", &label_ovloHysteresisUnit, "label_ovloHysteresisUnit",
         spin(5, 0, 99.99, 0.01, 0)},
        {&label_IinIoutThreshold, "label_IinIoutThreshold", &doubleSpinBox_IinIoutThreshold,
         "doubleSpinBox_IinIoutThreshold", &label_IinIoutThreshold_2, "label_IinIoutThreshold_2",
         spin(5, 0, 327.67, 0.01, 64)},
        {&label_PoutThreshold, "label_PoutThreshold", &doubleSpinBox_PoutThreshold,
         "doubleSpinBox_PoutThreshold", &label_PoutThresholdUnit, "label_PoutThresholdUnit",
         spin(1, 0, 13107, 0.2, 750)},
        {&label_OT_Threshold, "label_OT_Threshold", &doubleSpinBox_OT_Threshold,
         "doubleSpinBox_OT_Threshold", &label_OT_ThresholdUnit, "label_OT_ThresholdUnit",
         spin(4, -256, 255.94, 0.0625, 0)},
    };
    // Each pass adds exactly one widget to each of the three column layouts. A row with one left
    // out would pull every later caption, value and unit out of line with each other.
    for (const Row &r : thresholdRows) {
        *r.label = normalLabel(groupBox_startupChar, r.labelName);
        verticalLayout_33->addWidget(*r.label);
        *r.value = designInput(groupBox_startupChar, r.valueName, r.settings);
        verticalLayout_34->addWidget(*r.value);
        *r.unit = normalLabel(groupBox_startupChar, r.unitName);
        verticalLayout_35->addWidget(*r.unit);
    }
    label_VinOnThreshold->setMinimumWidth(144);
    label_uvloThreshold->setMinimumWidth(144);
    doubleSpinBox_VinOnThreshold->setMinimumWidth(107);
    doubleSpinBox_uvloThreshold->setMinimumWidth(107);
    // The column layouts were made without a parent; adding them to the grid hands them over to
    // it, along with the placing of their widgets.
    gridLayout_41->addLayout(verticalLayout_33, 0, 0);
    gridLayout_41->addLayout(verticalLayout_34, 0, 1);
    gridLayout_41->addLayout(verticalLayout_35, 0, 2);
    gridLayout_45->addWidget(groupBox_startupChar, 2, 0);

    // Results beside the SOA plot.
    gridLayout_39 = named(new QGridLayout(), "gridLayout_39");
    horizontalLayout_6 = named(new QHBoxLayout(), "horizontalLayout_6");
    verticalLayout_Res = named(new QVBoxLayout(), "verticalLayout_Res");

    groupBox_1CompRes = named(new QGroupBox(content), "groupBox_1CompRes");
    groupBox_1CompRes->setMaximumHeight(300);
    groupBox_1CompRes->setFont(bold);
    gridLayout_compRes = named(new QGridLayout(groupBox_1CompRes), "gridLayout_compRes");
    checkBoxStandard1PercentResistors =
        named(new QCheckBox(groupBox_1CompRes), "checkBoxStandard1PercentResistors");
    checkBoxStandard1PercentResistors->setChecked(false);
    // The check box takes row 0, and the resistor results follow beneath it.
    gridLayout_compRes->addWidget(checkBoxStandard1PercentResistors, 0, 0);
    addResultRows(groupBox_1CompRes, gridLayout_compRes, 1, {
        {&label_r1, "label_r1", &doubleSpinBox_r1, "doubleSpinBox_r1", 3, &label_r1Unit, "label_r1Unit", 10000},
        {&label_r2, "label_r2", &doubleSpinBox_r2, "doubleSpinBox_r2", 3, &label_r2Unit, "label_r2Unit", 99.99},
    }, bold);
    verticalLayout_Res->addWidget(groupBox_1CompRes);

    groupBox_1ParamRes = named(new QGroupBox(content), "groupBox_1ParamRes");
    groupBox_1ParamRes->setMaximumHeight(300);
    groupBox_1ParamRes->setFont(bold);
    gridLayout_parmRes = named(new QGridLayout(groupBox_1ParamRes), "gridLayout_parmRes");
    addLimitResultRows(*this, groupBox_1ParamRes, gridLayout_parmRes, bold);
    // The 8 agrees with the eight captions from "Minimum Current Limit" to "FET Power Dissipation"
    // that retranslateUi writes and this method does not create itself. The three delay rows come
    // after those.
    addResultRows(groupBox_1ParamRes, gridLayout_parmRes, 8, {
        {&label_faultTimeDelay, "label_faultTimeDelay", &doubleSpinBox_faultTimeDelay,
         "doubleSpinBox_faultTimeDelay", 3, &label_faultTimeDelayUnit, "label_faultTimeDelayUnit"},
        {&label_insertionDelay, "label_insertionDelay", &doubleSpinBox_insertionDelay,
         "doubleSpinBox_insertionDelay", 3, &label_insertionDelayUnit, "label_insertionDelayUnit"},
        {&label_retryCycleTime, "label_retryCycleTime", &doubleSpinBox_retryCycleTime,
         "doubleSpinBox_retryCycleTime", 3, &label_retryCycleTimeUnit, "label_retryCycleTimeUnit"},
    }, bold);
    verticalLayout_Res->addWidget(groupBox_1ParamRes);
    horizontalLayout_6->addLayout(verticalLayout_Res);

    horizontalLayout_6->addWidget(buildSoaPlace(*this, content));
    gridLayout_39->addLayout(horizontalLayout_6, 0, 0);
    // Spans rows 2 and 3 of the right column, beside the fault thresholds and the communications
    // group.
    gridLayout_45->addLayout(gridLayout_39, 2, 1, 2, 1);

    // Communications: no layout, the three children sit where they are put.
    groupBox_step6 = named(new QGroupBox(content), "groupBox_step6");
    groupBox_step6->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    groupBox_step6->setFont(bold);
    label_pmbusAddress_3 = normalLabel(groupBox_step6, "label_pmbusAddress_3");
    comboBox_pmbusAddress = normalCombo(groupBox_step6, "comboBox_pmbusAddress");
    // The same 107 as the width placeCommunicationsRow gives the choice. Qt will not make a widget
    // narrower than its minimum, so a larger number here would override that geometry and run into
    // the button.
    comboBox_pmbusAddress->setMinimumWidth(107);
    // Every address without scrolling.
    comboBox_pmbusAddress->setMaxVisibleItems(26);
    toolButton_addressInfo = named(new QToolButton(groupBox_step6), "toolButton_addressInfo");
    // Placed once the caption has its text (placeCommunicationsRow).
    placeCommunicationsRow(groupBox_step6, label_pmbusAddress_3, comboBox_pmbusAddress, toolButton_addressInfo);
    gridLayout_45->addWidget(groupBox_step6, 3, 0);

    closeDesignPage(*this);
}

// The grids and several group boxes filled here are not created in this method; the open, add and
// build helpers have to run before the lines that use them. Keep each helper call ahead of its
// block when moving code.
void Ui_DeviceStackedWidgetGrp2::setupRegisterPage()
{
    QWidget *content = openRegisterPage(*this);

    // Telemetry, in the IO modes the page reads it in. A checkable box starts checked: the
    // page reads what is checked.
    QWidget *telemetry = openTelemetryGroup(*this, content, 3);
    gridLayout_29->addWidget(groupBox_registerPage_EIN, 0, 3);
    pushButton_registerPage_updateTelemetry =
        named(new QPushButton(telemetry), "pushButton_registerPage_updateTelemetry");
    gridLayout_29->addWidget(pushButton_registerPage_updateTelemetry, 2, 0);
    // Created second but shown third, in column 2. By default the Tab key follows the order of
    // creation and not the columns, so reordering these blocks changes keyboard navigation.
    pushButton_registerPage_CLEAR_PIN_PEAK =
        named(new QPushButton(telemetry), "pushButton_registerPage_CLEAR_PIN_PEAK");
    gridLayout_29->addWidget(pushButton_registerPage_CLEAR_PIN_PEAK, 2, 2);
    pushButton_registerPage_additionalVoltageTelemetry =
        named(new QPushButton(telemetry), "pushButton_registerPage_additionalVoltageTelemetry");
    gridLayout_29->addWidget(pushButton_registerPage_additionalVoltageTelemetry, 2, 1);
    pushButton_registerPage_viewEIN = named(new QPushButton(telemetry), "pushButton_registerPage_viewEIN");
    gridLayout_29->addWidget(pushButton_registerPage_viewEIN, 2, 3);
    addImmediateTelemetry(*this, 3);
    // Two rows high, so the telemetry group fills the left column beside whatever occupies rows 0
    // and 1 next to it.
    gridLayout_30->addWidget(groupBox_registerPage_telemetry, 0, 0, 2, 1);

    addControlAndIdentification(*this, content);

    // Status registers, the GPIO pins, the alert and power-good lines and the one-shot commands.
    openStatusGroup(*this, content);
    // Read only after openStatusGroup, because neither this box nor gridLayout_21 is created in
    // this method.
    QWidget *status = groupBox_4;

    groupBox_registerPage_GPIO_status = named(new QGroupBox(status), "groupBox_registerPage_GPIO_status");
    groupBox_registerPage_GPIO_status->setCheckable(true);
    gridLayout_22 = named(new QGridLayout(groupBox_registerPage_GPIO_status), "gridLayout_22");
    // Read-outs of one configuration bit each: the status update writes 0 or 1, nobody types.
    auto gpioBit = [this](const char *name) {
        QSpinBox *bit = named(new QSpinBox(groupBox_registerPage_GPIO_status), name);
        bit->setReadOnly(true);
        bit->setButtonSymbols(QAbstractSpinBox::NoButtons);
        bit->setKeyboardTracking(false);
        // No value until GPIO_CONFIG is read, as the status bits.
        bit->setMinimum(-1);
        // A spin box shows its special text whenever the value equals the minimum. So -1 appears
        // as "-", while 0 and 1 appear as digits. With a minimum of 0, a bit that really reads 0
        // would be shown as "-".
        bit->setSpecialValueText(QStringLiteral("-"));
        // Lowering the minimum does not move the value, which would still be the default 0 and
        // look like a bit already read.
        bit->setValue(-1);
        return bit;
    };
    label_GPIO0 = named(new QLabel(groupBox_registerPage_GPIO_status), "label_GPIO0");
    gridLayout_22->addWidget(label_GPIO0, 0, 0);
    spinBox_GPIO0 = gpioBit("spinBox_GPIO0");
    gridLayout_22->addWidget(spinBox_GPIO0, 0, 1);
    label_GPIO1 = named(new QLabel(groupBox_registerPage_GPIO_status), "label_GPIO1");
    gridLayout_22->addWidget(label_GPIO1, 1, 0);
    spinBox_GPIO1 = gpioBit("spinBox_GPIO1");
    gridLayout_22->addWidget(spinBox_GPIO1, 1, 1);
    gridLayout_21->addWidget(groupBox_registerPage_GPIO_status, 0, 1);

    groupBox_interrupts = named(new groupBoxSmbaPGoodInterrupts(status), "groupBox_interrupts");
    gridLayout_21->addWidget(groupBox_interrupts, 0, 2);

    // Holds the command buttons (update, store, clear, restore), not registers. The similarly
    // named groupBox_registerPage_statusSecondTier further down is the box that goes in row 2 and
    // gets the button to the additional registers. The two are easily mixed up.
    groupBox_registerPage_secondTierStatus =
        named(new QGroupBox(status), "groupBox_registerPage_secondTierStatus");
    groupBox_registerPage_secondTierStatus->setMinimumWidth(320);
    QWidget *commands = groupBox_registerPage_secondTierStatus;
    gridLayout_24 = named(new QGridLayout(commands), "gridLayout_24");
    pushButton_registerPage_updateStatusRegisters =
        named(new QPushButton(commands), "pushButton_registerPage_updateStatusRegisters");
    gridLayout_24->addWidget(pushButton_registerPage_updateStatusRegisters, 0, 0);
    pushButton_registerPage_STORE_USER_ALL = named(new QPushButton(commands), "pushButton_registerPage_STORE_USER_ALL");
    gridLayout_24->addWidget(pushButton_registerPage_STORE_USER_ALL, 0, 1);
    pushButton_CLEAR_FAULTS = named(new QPushButton(commands), "pushButton_CLEAR_FAULTS");
    gridLayout_24->addWidget(pushButton_CLEAR_FAULTS, 1, 0);
    pushButton_registerPage_RESTORE_USER_ALL =
        named(new QPushButton(commands), "pushButton_registerPage_RESTORE_USER_ALL");
    gridLayout_24->addWidget(pushButton_registerPage_RESTORE_USER_ALL, 1, 1);
    gridLayout_21->addWidget(groupBox_registerPage_secondTierStatus, 0, 3);

    addStatusWord(*this, 4);
    // Has to run before the next lines: the parent of the button and gridLayout_107, into which it
    // goes, are not created in this method.
    buildSecondTierStatus(*this);
    pushButton_gotoAdditionalRegisters =
        named(new QPushButton(groupBox_registerPage_statusSecondTier), "pushButton_gotoAdditionalRegisters");
    gridLayout_107->addWidget(pushButton_gotoAdditionalRegisters, 1, 0, 1, 2);
    // Four columns wide, from 0 to 3, so that it reaches under the command box in column 3. A
    // further box to the right in row 0 would need a wider span here.
    gridLayout_21->addWidget(groupBox_registerPage_statusSecondTier, 2, 0, 1, 4);
    closeStatusGroup(*this, 4);

    closeRegisterPage(*this);
}

// Hands the whole page to the helper; setupUi reads pinDemoPage straight afterwards, so the
// pointer must be set by the time this returns.
void Ui_DeviceStackedWidgetGrp2::setupPinDemoPage()
{
    buildPinDemoPage(*this);
}

// The rich-text captions and help texts share one document skeleton: the body sets the font,
// the single paragraph has no margins, spans set size, weight and subscripts.
#define HVN_RICH_TEXT(bodySize, bodyWeight, content)                                             \
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n" \
    "<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">\n"            \
    "p, li { white-space: pre-wrap; }\n"                                                            \
    "</style></head><body style=\" font-family:'MS Shell Dlg 2'; font-size:" bodySize               \
    "pt; font-weight:" bodyWeight "; font-style:normal;\">\n"                                       \
    "<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; "            \
    "-qt-block-indent:0; text-indent:0px;\">" content "</p></body></html>"
// These macros work by joining neighbouring string literals at compile time, so size and text must
// be literals, not variables; the sizes are therefore written as "8" and not 8. The joined text is
// what translations are looked up by, so changing a size or the shared skeleton also changes the
// lookup key of the captions using it.
#define HVN_SPAN(size, text) "<span style=\" font-size:" size "pt;\">" text "</span>"
// Weights here are CSS ones, where 400 is normal. The weightFont calls in this file use Qt 5's own
// scale instead, where normal is 50 and bold 75.
#define HVN_WEIGHT_SPAN(size, weight, text)                                                       \
    "<span style=\" font-size:" size "pt; font-weight:" weight ";\">" text "</span>"
#define HVN_SUBSCRIPT(size, weight, text)                                                         \
    "<span style=\" font-size:" size "pt; font-weight:" weight "; vertical-align:sub;\">" text "</span>"

// Writes through widgets of the home, design and register pages, so it needs those built. It can
// be run again after a language change, but it is not neutral: read-outs fall back to their bare
// prefixes and the combos it fills return to their first item.
void Ui_DeviceStackedWidgetGrp2::retranslateUi(QStackedWidget *DeviceStackedWidgetGrp2)
{
    // The page itself gets no title: it sits in the main window's splitter.
    Q_UNUSED(DeviceStackedWidgetGrp2);

    // ---- Home page: read-outs; the read loop appends the readings to these prefixes.
    label_vout->setText(tr("VOUT: "));
    label_voutMax->setText(tr("VOUT MAX: "));
    label_voutMin->setText(tr("VOUT MIN: "));
    label_peakPin->setText(tr("PEAK PIN: "));
    label_temperature->setText(tr("TEMP: "));
    label_iin->setText(tr("IIN: "));
    label_pin->setText(tr("PIN: "));
    checkBox_ein->setToolTip(tr("READ_EIN enabled when checked"));
    checkBox_ein->setText(tr("EIN: "));
    checkBox_einLogging->setText(tr("Enable EIN logging"));
    label_vin->setText(tr("VIN: "));
    pushButton_clearPinPeak->setText(tr("Clear PEAK PIN"));
    label_vshunt->setText(tr("VSHUNT: "));
    label_vaux->setText(tr("VAUX: "));
    label_vaux1->setText(tr("VAUX1: "));

    // Chip box: the title stays empty, only the captions inside show.
    groupBox_qp7410->setTitle(QString());
    // The span's 8 points win over the body's 12, so this help shows small. The help of
    // label_model further down has no span and is shown at the body's 12.
    label_in->setWhatsThis(tr(HVN_RICH_TEXT("12", "600", HVN_SPAN("8", "Input Status"))));
    label_in->setText(tr("IN"));
    label_out->setWhatsThis(tr(HVN_RICH_TEXT("12", "600", HVN_SPAN("8", "Output Status"))));
    label_out->setText(tr("OUT"));

    // Captions and tips go in as plain literals with the context next to them, unlike the other
    // texts of this page, which pass through tr. Each line ties a lamp to its caption, so a wrong
    // pairing here puts the wrong explanation on a lamp.
    setLampTexts(*this, context, {
        {toolButton_ov, label_ov, "OV", "Input Over Voltage"},
        {toolButton_uv_2, label_uv_2, "UV", "Output Under Voltage"},
        {toolButton_uv, label_uv, "UV", "Input Under Voltage"},
        {toolButton_pgd, label_pgd, "PGD", "Power Good"},
        {toolButton_smba, label_smba, "SMBA", "SMBUS Alert"},
        {toolButton_oc, label_oc, "OC", "Over Current"},
        {toolButton_ot, label_ot, "OT", "Over Temperature"},
        {toolButton_ff, label_ff, "FF", "FET Fail"},
        {toolButton_op, label_op, "OP", "Input Over Power"},
    });

    label_model->setWhatsThis(tr(HVN_RICH_TEXT("12", "600", "Device and Slave Address")));
    // Start text until a real model name is written. The 0x40 matches the first entry of the
    // address list, which setupUi selects.
    label_model->setText(tr("model (addr: 0x40)"));
    toolButton_deviceOnOff->setToolTip(tr("Turn off device"));
    toolButton_deviceOnOff->setWhatsThis(tr("Output On/Off Button"));
    // Not seen while the button has its icon, since a tool button in the default style shows the
    // icon alone.
    toolButton_deviceOnOff->setText(tr("..."));
    label_deviceOff->setText(tr("OFF"));
    label_aux->setText(tr("AUX"));

    // Navigation buttons: icons only, explained by tip, status tip and help.
    setTips(toolButton_info, tr("Manufacturers Information"), true);
    setTips(toolButton_displayOptions, tr("Change Option Display"), true);
    setTips(toolButton_deviceConfig, tr("Device Configuration"), true);
    setTips(toolButton_deviceTool, tr("Design Tool"), true);
    // Set with separate calls because the tip, "Device Telemetry", differs from the status tip and
    // help, "Device Telemetry Setup"; the other buttons use one text for everything.
    toolButton_telemetry->setToolTip(tr(HVN_RICH_TEXT("8.25", "400", HVN_SPAN("8", "Device Telemetry"))));
    toolButton_telemetry->setStatusTip(tr("Device Telemetry Setup"));
    toolButton_telemetry->setWhatsThis(tr("Device Telemetry Setup"));

    // Plot selection.
    groupBox_telemetryLogging->setTitle(tr("Telemetry Plots"));
    checkBox_plt_Vout->setText(tr("VOUT"));
    checkBox_plt_vin->setText(tr("VIN"));
    checkBox_plt_iin->setText(tr("IIN/IOUT"));
    checkBox_plt_pin->setText(tr("PIN/POUT"));
    checkBox_plt_vaux->setText(tr("VAUX"));
    checkBox_plt_avevout->setText(tr("VOUT_avg"));
    checkBox_plt_avevin->setText(tr("VIN_avg"));
    checkBox_plt_aveiin->setText(tr("IIN/IOUT_avg"));
    checkBox_plt_avepin->setText(tr("PIN/POUT_avg"));
    checkBox_plt_avevaux->setText(tr("VAUX_avg"));
    checkBox_plt_temp->setText(tr("TEMP"));

    // ---- Design tool. The combo items are data too: the page reads them by index (and the
    // address list as hexadecimal numbers), so their order is fixed.
    groupBox_step1->setTitle(tr("General Requirements"));
    label_inputVoltage->setText(tr("Input Voltage"));
    label_inputVoltageUnit->setText(tr("V"));
    label_maxLoadCurrent->setText(tr("Maximum Load Current"));
    label_maxLoadCurrentUnit->setText(tr("A"));
    // A QLabel in its default text format recognises the document header as rich text, so this
    // shows as "Maximum V" with a lowered AUX1.
    label_maxVaux1->setText(tr(HVN_RICH_TEXT("8.25", "400", HVN_SPAN("10", "Maximum V")
                                                                HVN_SUBSCRIPT("10", "450", "AUX1"))));
    doubleSpinBox_maxVaux1->setToolTip(tr("Min: 0.82, Max: 20"));
    label_maxVaux1Unit->setText(tr("V"));
    label_vauxMultiplier->setText(tr("Vaux to Vaux1 Multiplier"));
    label_vauxMultiplierUnit->setText(QString());

    groupBox_step2->setTitle(tr("Switch Protection"));
    label_currentLimitRange->setText(tr("Current Limit Range "));
    // Index 0 means 25 and index 1 means 10, larger value first. Sorting the list would swap the
    // meaning of the index for the code that reads it.
    fillCombo(comboBox_currentLimitRange, QStringList() << tr("25") << tr("10"));
    label_currentLimitThresholdUnit_2->setText(tr("mV"));
    label_currentLimitThreshold->setText(tr("Current Limit Threshold"));
    label_currentLimitThresholdUnit->setText(tr("mV"));
    label_circuitBreakerThresholdUnit->setText(QString());
    label_circuitBreakerCurrentLimitRatio->setText(tr("CB / CL Ratio"));
    // Index 0 is 1.25 and index 1 is 1.5. By the caption this is circuit breaker over current
    // limit, so a limit of 25 mV goes with 31.25 or 37.5 mV.
    fillCombo(comboBox_circuitBreakerCurrentLimitRatio, QStringList() << tr("1.25") << tr("1.5"));
    label_circuitBreakerThreshold->setText(tr("CB Threshold"));
    label_circuitBreakerThresholdUnit_2->setText(tr("mV"));
    label_actualRs->setText(tr("Current Sense Resistor (Rs)"));
    // Repeats the range 0.1 to 1 passed to spin() in setupDesignPage. Nothing links the two, so a
    // new range has to be entered in both places; the same holds for the 0 to 100 of the Rdson tip
    // below.
    doubleSpinBox_actualRs->setToolTip(tr("Min: 0.1, Max: 1"));
    // The span's weight of 400 overrides both the body's 600 and the bold the label keeps from its
    // group box, so the unit shows in normal weight.
    label_actualRsUnit->setText(tr(HVN_RICH_TEXT("8.25", "600", HVN_WEIGHT_SPAN("8", "400", "mΩ"))));
    label_fetRdson->setText(tr("Pass MOSFET Rdson @ 25°C"));
    doubleSpinBox_fetRdson->setToolTip(tr("Min: 0, Max: 100"));
    label_fetRdsonUnit->setText(tr("mΩ"));
    label_maxFetPowerLimit->setText(tr("Max MOSFET Power Limit"));
    label_maxFetPowerLimitUnit->setText(tr("W"));
    label_faultTimer->setText(tr("Fault Timer"));
    // Index = fault-timer code - 1.
    fillCombo(comboBox_faultTimer, QStringList() << tr("1: 0.125ms") << tr("2: 0.5ms") << tr("3: 1ms")
                                                 << tr("4: 2ms") << tr("5: 4ms") << tr("6: 8ms")
                                                 << tr("7: 16ms"));
    toolButtonSOA->setText(tr("MOSFET SOA Profile"));

    groupBox_startupChar->setTitle(tr("Fault Thresholds"));
    label_VinOnThreshold->setText(tr("VIN ON Threshold"));
    label_VinOnThresholdUnit->setText(tr("V"));
    label_uvloThreshold->setText(tr("Vin UVLO Threshold"));
    label_uvloThresholdUnit->setText(tr("V"));
    label_uvloHysteresis->setText(tr("Vin UVLO Hysteresis"));
    label_uvloHysteresisUnit->setText(tr("V"));
    label_ovloThreshold->setText(tr("Vin OVLO Threshold"));
    label_ovloThresholdUnit->setText(tr("V"));
    label_ovloHysteresis->setText(tr("Vin OVLO Hysteresis"));
    label_ovloHysteresisUnit->setText(tr("V"));
    label_IinIoutThreshold->setText(tr("IIN / IOUT Threshold"));
    // The unit label of this row, in spite of a name that looks like a second caption: the
    // threshold table puts it in the unit column.
    label_IinIoutThreshold_2->setText(tr("A"));
    label_PoutThreshold->setText(tr("POUT Threshold"));
    label_PoutThresholdUnit->setText(tr("W"));
    label_OT_Threshold->setText(tr("OT Threshold"));
    label_OT_ThresholdUnit->setText(tr("°C"));

    groupBox_1CompRes->setTitle(tr("Component Results"));
    checkBoxStandard1PercentResistors->setText(tr("Std. 1% Resistors"));
    label_r1->setText(tr(HVN_RICH_TEXT("8.25", "400", HVN_SPAN("10", "R") HVN_SUBSCRIPT("10", "600", "1"))));
    label_r1Unit->setText(tr(HVN_RICH_TEXT("8.25", "600", HVN_WEIGHT_SPAN("8", "400", "kΩ"))));
    label_r2->setText(tr(HVN_RICH_TEXT("8.25", "400", HVN_SPAN("10", "R") HVN_SUBSCRIPT("10", "600", "2"))));
    label_r2Unit->setText(tr(HVN_RICH_TEXT("8.25", "600", HVN_WEIGHT_SPAN("8", "400", "kΩ"))));

    groupBox_1ParamRes->setTitle(tr("Parametric Results"));
    label_minCurrentLimit->setText(tr("Minimum Current Limit"));
    label_minCurrentLimitUnit->setText(tr("A"));
    label_typCurrentLimit->setText(tr("Typical Current Limit"));
    label_typCurrentLimitUnit->setText(tr("A"));
    label_maxCurrentLimit->setText(tr("Maximum Current Limit"));
    label_maxCurrentLimitUnit->setText(tr("A"));
    label_minPowerLimit->setText(tr("Min FET Power Limit"));
    label_minPowerLimitUnit->setText(tr("W"));
    label_typPowerLimit->setText(tr("Typ FET Power Limit"));
    label_typPowerLimitUnit->setText(tr("W"));
    label_maxPowerLimit->setText(tr("Max FET Power Limit"));
    label_maxPowerLimitUnit->setText(tr("W"));
    label_rsPower->setText(tr("Rs Power Dissipation"));
    label_rsPowerUnit->setText(tr("W"));
    label_fetPower->setText(tr("FET Power Dissipation"));
    label_fetPowerUnit->setText(tr("W"));
    label_faultTimeDelay->setText(tr("Fault Time Delay"));
    label_faultTimeDelayUnit->setText(tr("ms"));
    label_insertionDelay->setText(tr("Insertion Delay"));
    label_insertionDelayUnit->setText(tr("ms"));
    label_retryCycleTime->setText(tr("Retry Cycle Time"));
    label_retryCycleTimeUnit->setText(tr("ms"));

    groupBox_step6->setTitle(tr("Communications"));
    label_pmbusAddress_3->setText(tr("PMBus Slave Address"));
    // The addresses are not in ascending order: indexes 0 to 7 are 0x40 to 0x47, 8 to 11 are 0x10
    // to 0x13, and 12 to 15 are 0x50 to 0x53. Code that goes from index to address must use the
    // item text or this same order.
    fillCombo(comboBox_pmbusAddress,
              QStringList() << tr("0x40") << tr("0x41") << tr("0x42") << tr("0x43") << tr("0x44")
                            << tr("0x45") << tr("0x46") << tr("0x47") << tr("0x10") << tr("0x11")
                            << tr("0x12") << tr("0x13") << tr("0x50") << tr("0x51") << tr("0x52")
                            << tr("0x53"));
    toolButton_addressInfo->setToolTip(tr("PMBus Slave Address Table"));
    toolButton_addressInfo->setText(tr("?"));
    // Has to follow the caption's setText, because only now does its size hint measure the real
    // text. The call made while building the page saw an empty caption and left the row at its
    // base places; a longer translation moves the choice and the button here.
    placeCommunicationsRow(groupBox_step6, label_pmbusAddress_3, comboBox_pmbusAddress, toolButton_addressInfo);

    // ---- Register page. The boxes of our own classes label their insides themselves; a title
    // given here replaces the one they started with.
    translateRegisterPage(*this, context);
    groupBox_registerPage_EIN->setToolTip(tr("READ_EIN enabled when checked"));
    pushButton_registerPage_additionalVoltageTelemetry->setText(tr("Additional Voltage Telemetry"));
    groupBox_registerPage_GPIO_status->setTitle(tr("GPIO"));
    label_GPIO0->setText(tr("GPIO0"));
    label_GPIO1->setText(tr("GPIO1"));
    groupBox_interrupts->setTitle(tr("Interrupts"));
    pushButton_registerPage_STORE_USER_ALL->setToolTip(
        tr("Enable/disable via Device Configuration -> Device Setup -> EFh."));
    pushButton_registerPage_STORE_USER_ALL->setText(tr("STORE_USER_ALL"));
    pushButton_registerPage_RESTORE_USER_ALL->setText(tr("RESTORE_USER_ALL"));
    pushButton_gotoAdditionalRegisters->setText(tr("See Additional Detailed Registers"));
}

#undef HVN_SUBSCRIPT
#undef HVN_WEIGHT_SPAN
#undef HVN_SPAN
#undef HVN_RICH_TEXT
