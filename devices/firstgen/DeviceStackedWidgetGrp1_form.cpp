/*
 * Builds the widgets of a chip page with four sub-pages (home, design tool, registers, pin demo)
 * and stores each in a member of the form, so that page code can reach it. setupUi drives the
 * work: one method builds each page, the page joins the stack, and a single pass at the end fills
 * in the texts and the combo box entries. The parts built by the formBuilders helpers reach the
 * members through *this, so a helper has to run before the lines that use the layouts and boxes it
 * sets. Object names matter as much as the members, because slots are connected by name as the
 * last step.
 */
#include "DeviceStackedWidgetGrp1_form.h"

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
#include <QtWidgets/QLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSizePolicy>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidget>

#include <initializer_list>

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

// A design input: a value is reported when editing ends, not per keystroke, so a half-typed
// number never runs the design calculators. Decimals go first: the range and value are
// rounded to them.
QDoubleSpinBox *designInput(QWidget *parent, const char *name, double minimum, double maximum,
                            int decimals, double step, double value)
{
    // The value goes in last, so it is limited by the range given here and not by the spin box's
    // own default of 0 to 99.99. Weight 50 is set on the box itself because the group boxes around
    // it are bold and a child without a font of its own would inherit that.
    QDoubleSpinBox *box = named(new QDoubleSpinBox(parent), name);
    box->setFont(weightFont(50));
    box->setKeyboardTracking(false);
    box->setDecimals(decimals);
    box->setMinimum(minimum);
    box->setMaximum(maximum);
    box->setSingleStep(step);
    box->setValue(value);
    return box;
}

// Translations are looked up under this name, here and in the helpers that receive it. If it no
// longer matches the context in the translation files, the lookups fail and the source texts are
// shown.
const char *const context = "DeviceStackedWidgetGrp1";

// Stands in for QObject::tr, which the form does not have. Without a matching translation the
// source text comes back, read as UTF-8, so units such as µF and mΩ rely on this source being
// saved in that encoding.
QString tr(const char *text)
{
    return QCoreApplication::translate(context, text, nullptr);
}

} // namespace

// Expects a fresh stacked widget and is meant to run once for each form. The order is fixed: pages
// first, then texts, then the by-name connections, since each step works on what the one before it
// created.
void Ui_DeviceStackedWidgetGrp1::setupUi(QStackedWidget *DeviceStackedWidgetGrp1)
{
    // A name the caller has already given is kept.
    if (DeviceStackedWidgetGrp1->objectName().isEmpty())
        DeviceStackedWidgetGrp1->setObjectName(QString::fromUtf8("deviceStackedWidgetGrp1"));
    // Widgets inherit this size unless they set one of their own, as the read-outs and the chip
    // captions do.
    DeviceStackedWidgetGrp1->setFont(pointFont(8));

    // Each set-up method fills in its page member, which is then added. The order of the calls
    // fixes the indexes: home 0, design 1, registers 2, pin demo 3. A page inserted between them
    // would shift the later ones for code that selects pages by number.
    setupHomePage();
    DeviceStackedWidgetGrp1->addWidget(homePage);
    setupDesignPage();
    DeviceStackedWidgetGrp1->addWidget(designPage);
    setupRegisterPage();
    DeviceStackedWidgetGrp1->addWidget(registerPage);
    setupPinDemoPage();
    DeviceStackedWidgetGrp1->addWidget(pinDemoPage);

    // Has to wait until the pages are built, because it goes through the member pointers of their
    // widgets without checking them. It also fills the combo boxes, which are empty until now.
    retranslateUi(DeviceStackedWidgetGrp1);

    // Index 0 is the home page, the first one added.
    DeviceStackedWidgetGrp1->setCurrentIndex(0);
    // Connects slots named on_<object name>_<signal> to the children found at this moment, so the
    // pages must already be in the stack. As it comes after the texts, filling the combo boxes
    // above does not yet trigger such slots. Renaming an object breaks its connection without a
    // compile error.
    QMetaObject::connectSlotsByName(DeviceStackedWidgetGrp1);
}

// The home page draws the chip as a box with read-outs and wires around it. These are placed by
// fixed pixel coordinates inside view, so moving one means checking its neighbours by hand. The
// plot area follows below.
void Ui_DeviceStackedWidgetGrp1::setupHomePage()
{
    QWidget *view = openHomePage(*this);

    const QFont readOut = pointFont(11, 75);
    // Each row gives the address of the member to fill, the object name, the rectangle as x, y,
    // width and height, and the style sheet. Passing addresses lets the helper create the label
    // and leave it in the form.
    placeReadOuts(view, {
        {&label_iin, "label_iin", 16, 24, 171, 16, "color: rgb(0, 170, 0);"},
        {&label_vin, "label_vin", 16, 38, 171, 20, "color: rgb(255, 0, 0);"},
        {&label_pin, "label_pin", 16, 64, 171, 20, "color: rgb(85, 85, 0);"},
        {&label_peakPin, "label_peakPin", 16, 84, 171, 20, "color: rgb(85,85,0);"},
    });

    pushButton_clearPinPeak = named(new QPushButton(view), "pushButton_clearPinPeak");
    pushButton_clearPinPeak->setGeometry(20, 110, 89, 23);

    checkBox_ein = named(new QCheckBox(view), "checkBox_ein");
    checkBox_ein->setGeometry(16, 150, 171, 20);
    checkBox_ein->setFont(readOut);
    checkBox_ein->setStyleSheet(QString::fromUtf8("color: rgb(85, 85, 0);"));
    // Ticked but hidden: the two states are independent, so code that asks isChecked gets true
    // even while the box is not on screen. An explicit setVisible(false) also survives showing the
    // page, so a page that wants the box has to show it itself.
    checkBox_ein->setChecked(true);
    checkBox_ein->setVisible(false);

    checkBox_einLogging = named(new QCheckBox(view), "checkBox_einLogging");
    checkBox_einLogging->setGeometry(16, 170, 171, 20);
    checkBox_einLogging->setFont(pointFont(10, 75));
    checkBox_einLogging->setStyleSheet(QString::fromUtf8("color: rgb(85, 85, 0);"));
    checkBox_einLogging->setChecked(false);
    // Hidden like the box above, but unticked, so logging has to be chosen.
    checkBox_einLogging->setVisible(false);

    placeReadOuts(view, {
        {&label_vaux, "label_vaux", 16, 190, 141, 20, "color: rgb(255,0,0);"},
        {&label_temperature, "label_temperature", 296, 255, 141, 20, "color:rgb(0,0,255)"},
        {&label_vout, "label_vout", 530, 43, 161, 16, "color: rgb(255,0,0);"},
    });

    // Each read-out as wide as its longest reading in the fonts in use.
    fitToWidestText(label_iin, widestReadOuts::iin());
    // The fitting calls come after the fonts are set, because the width of a text depends on the
    // font it is drawn in. A later font change would need the fit to be repeated.
    fitToWidestText(label_vin, widestReadOuts::vin());
    fitToWidestText(label_pin, widestReadOuts::pin());
    fitToWidestText(label_peakPin, widestReadOuts::peakPin());
    fitToWidestText(checkBox_ein, widestReadOuts::ein());
    fitToWidestText(label_vaux, widestReadOuts::vaux());
    fitToWidestText(label_temperature, widestReadOuts::temperature());
    fitToWidestText(label_vout, widestReadOuts::vout());

    // The lines are drawn as black wires. Each lies level with what it belongs to: line_in and
    // line_out share y 43 and height 16, and line_vaux has the y 190 and height 20 of label_vaux.
    const QPalette wires = wirePalette(QColor(0, 0, 0));
    line_in = horizontalLine(view, "line_in");
    line_in->setGeometry(180, 43, 46, 16);
    line_in->setMinimumWidth(46);
    line_in->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    line_in->setPalette(wires);
    line_vaux = horizontalLine(view, "line_vaux");
    line_vaux->setGeometry(180, 190, 46, 20);
    line_vaux->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    line_vaux->setPalette(wires);
    line_out = horizontalLine(view, "line_out");
    line_out->setGeometry(466, 43, 46, 16);
    line_out->setMinimumWidth(46);
    line_out->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    line_out->setPalette(wires);

    // The chip box.
    groupBox_qp7140 = chipBox(view, "groupBox_qp7140");
    // From here on the coordinates count from the corner of the chip box, not of view, so the
    // whole group moves with the box.
    QWidget *chip = groupBox_qp7140;

    // One status lamp with its caption: x and y place the lamp, and cx, cy, cw and ch are the
    // caption's rectangle.
    struct Lamp {
        QToolButton **lamp;
        const char *lampName;
        int x, y;
        QLabel **caption;
        const char *captionName;
        int cx, cy, cw, ch;
    };
    // The left column has its lamps at x 10 with the captions to their right, the right column has
    // them at x 208 with the captions to their left, and the auxiliary pair sits in a row at y
    // 185. For example, the caption of toolButton_pgd runs from 170 to 198 and stops 10 pixels
    // before its lamp. The table holds addresses of this form's members, so it must not be made
    // static: a second form would then write into the first one.
    const Lamp lamps[] = {
        {&toolButton_uv, "toolButton_uv", 10, 63, &label_uv, "label_uv", 30, 60, 21, 20},
        {&toolButton_ov, "toolButton_ov", 10, 86, &label_ov, "label_ov", 29, 85, 21, 20},
        {&toolButton_ff, "toolButton_ff", 10, 111, &label_ff, "label_ff", 32, 109, 21, 20},
        {&toolButton_op, "toolButton_op", 10, 137, &label_op, "label_op", 30, 138, 21, 16},
        {&toolButton_smba, "toolButton_smba", 10, 161, &label_smba, "label_smba", 31, 160, 41, 20},
        {&toolButton_aux_uv, "toolButton_aux_uv", 60, 185, &label_vaux_uv, "label_vaux_uv", 80, 185, 21, 20},
        {&toolButton_aux_ov, "toolButton_aux_ov", 120, 185, &label_vaux_ov, "label_vaux_ov", 140, 185, 21, 20},
        {&toolButton_uv_2, "toolButton_uv_2", 208, 62, &label_uv_2, "label_uv_2", 178, 61, 21, 20},
        {&toolButton_pgd, "toolButton_pgd", 208, 86, &label_pgd, "label_pgd", 170, 85, 28, 20},
        {&toolButton_oc, "toolButton_oc", 208, 109, &label_oc, "label_oc", 177, 107, 21, 20},
        {&toolButton_ot, "toolButton_ot", 208, 134, &label_ot, "label_ot", 179, 134, 21, 20},
        {&toolButton_lo, "toolButton_lo", 208, 159, &label_lo, "label_lo", 180, 157, 21, 20},
    };
    // Writes the new widgets through the stored addresses; until this loop has run, the lamp and
    // caption members must not be used.
    for (const Lamp &l : lamps) {
        *l.lamp = statusLamp(chip, l.lampName, l.x, l.y);
        *l.caption = lampCaption(chip, l.captionName, l.cx, l.cy, l.cw, l.ch);
    }
    // Changes to single lamps or captions have to follow the loop that creates them.
    toolButton_ov->setStyleSheet(QString::fromUtf8("background-color: rgb(141, 141, 141)"));
    label_op->setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));

    label_model = named(new QLabel(chip), "label_model");
    label_model->setGeometry(30, 10, 181, 18);
    label_model->setFont(pointFont(12, 75));

    toolButton_deviceOnOff = named(new QToolButton(chip), "toolButton_deviceOnOff");
    toolButton_deviceOnOff->setGeometry(210, 2, 25, 20);
    // The picture comes from the resources compiled into the program, not from a file on disk.
    toolButton_deviceOnOff->setIcon(QIcon(QString::fromUtf8(":/newPrefix/images/off.png")));
    toolButton_deviceOnOff->setAutoRaise(true);

    label_in = named(new QLabel(chip), "label_in");
    label_in->setGeometry(13, 37, 64, 20);
    label_in->setFont(pointFont(12, 75));
    label_in->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    label_out = named(new QLabel(chip), "label_out");
    label_out->setGeometry(170, 37, 54, 20);
    label_out->setFont(pointFont(12, 75));
    label_out->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    label_out->setLayoutDirection(Qt::RightToLeft);
    // Qt 5 aligns a text label by the direction of its text, not the widget's, so the
    // right-to-left direction alone no longer puts "OUT" against the right-hand lamps.
    label_out->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Large lettering between the lamp columns: it covers x 60 to 161 and y 40 to 141, while the
    // lamp captions at that height end by x 53 on the left and start at x 170 on the right.
    // placeDocks hides it when a page is set up.
    label_deviceOff = named(new QLabel(chip), "label_deviceOff");
    label_deviceOff->setGeometry(60, 40, 101, 101);
    label_deviceOff->setFont(pointFont(42));

    label_aux = named(new QLabel(chip), "label_aux");
    label_aux->setGeometry(10, 185, 41, 20);
    label_aux->setFont(pointFont(12, 75));
    label_aux->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    // One pixel high and created after label_smba, so it is painted over the top edge of that
    // caption, from x 34 to 69. It reads as a bar over the name, the usual mark of an active-low
    // line.
    line_SMBA = horizontalLine(chip, "line_SMBA");
    line_SMBA->setGeometry(34, 161, 35, 1);
    line_SMBA->setPalette(wirePalette(QColor(219, 230, 255)));

    buildNavigationBar(*this, chip);

    // The contents are complete by now. setWidget hands them to the scroll area, which from then
    // on owns and deletes them.
    scrollArea->setWidget(scrollAreaWidgetContents);
    verticalLayout_9->addWidget(scrollArea);

    // Telemetry plot area: the selection check boxes, and the frame the page template
    // builds its stacked plots in.
    buildPlotArea(*this, 90, {
        {&checkBox_plt_Vout, "checkBox_plt_Vout", 0},
        {&checkBox_plt_vin, "checkBox_plt_vin", 2},
        {&checkBox_plt_iin, "checkBox_plt_iin", 3},
        {&checkBox_plt_pin, "checkBox_plt_pin", 4},
        {&checkBox_plt_vaux, "checkBox_plt_vaux", 5},
        {&checkBox_plt_avevout, "checkBox_plt_avevout", 6},
        {&checkBox_plt_avevin, "checkBox_plt_avevin", 9},
        {&checkBox_plt_aveiin, "checkBox_plt_aveiin", 11},
        {&checkBox_plt_avepin, "checkBox_plt_avepin", 12},
        {&checkBox_plt_avevaux, "checkBox_plt_avevaux", 13},
        {&checkBox_plt_temp, "checkBox_plt_temp", 14},
    });
}

// The page is a grid. The left column stacks the five input steps, with the analyze button under
// them; the right column has the chip picture on top and the results with the SOA place below.
// verticalLayout_24 holds the steps through two inner columns, verticalLayout_25 for steps 1 and 2
// and verticalLayout_32 for steps 3 to 5.
void Ui_DeviceStackedWidgetGrp1::setupDesignPage()
{
    QWidget *content = openDesignPage(*this);
    gridLayout_17 = named(new QGridLayout(content), "gridLayout_17");

    verticalLayout_24 = named(new QVBoxLayout(), "verticalLayout_24");
    verticalLayout_24->setSizeConstraint(QLayout::SetMinAndMaxSize);
    verticalLayout_25 = named(new QVBoxLayout(), "verticalLayout_25");
    verticalLayout_25->setSizeConstraint(QLayout::SetMaximumSize);
    verticalLayout_32 = named(new QVBoxLayout(), "verticalLayout_32");
    verticalLayout_32->setSizeConstraint(QLayout::SetMaximumSize);

    // Weight 75 is meant for the group titles. A group box passes its font on to its children,
    // which is why the inputs and combo boxes inside are set back to weight 50 one by one.
    const QFont bold = weightFont(75);

    // Step 1: general requirements.
    groupBox_step1 = named(new QGroupBox(content), "groupBox_step1");
    groupBox_step1->setFont(bold);
    gridLayout_43 = named(new QGridLayout(groupBox_step1), "gridLayout_43");
    // Made without a parent, because a widget can have only one top-level layout and gridLayout_43
    // already has that place in the box. addLayout below gives these columns their owner.
    verticalLayout_27 = named(new QVBoxLayout(), "verticalLayout_27");
    verticalLayout_28 = named(new QVBoxLayout(), "verticalLayout_28");
    verticalLayout_26 = named(new QVBoxLayout(), "verticalLayout_26");
    {
        // Tab moves through widgets in the order they were created unless told otherwise, so
        // creating the inputs from top to bottom also sets the keyboard order.
        QWidget *box = groupBox_step1;
        label_inputVoltage = normalLabel(box, "label_inputVoltage");
        doubleSpinBox_inputVoltage = designInput(box, "doubleSpinBox_inputVoltage", 0, 99.99, 2, 0.1, 0);
        label_inputVoltageUnit = normalLabel(box, "label_inputVoltageUnit");
        label_pgdPullupVoltage = normalLabel(box, "label_pgdPullupVoltage");
        doubleSpinBox_pgdPullupVoltage = designInput(box, "doubleSpinBox_pgdPullupVoltage", 0, 99.99, 2, 0.1, 0);
        label_pgdPullupVoltageUnit = normalLabel(box, "label_pgdPullupVoltageUnit");
        label_maxAuxVoltage = normalLabel(box, "label_maxAuxVoltage");
        doubleSpinBox_maxAuxVoltage = designInput(box, "doubleSpinBox_maxAuxVoltage", 0, 99.99, 2, 0.1, 0);
        label_maxAuxVoltageUnit = normalLabel(box, "label_maxAuxVoltageUnit");
        label_maxLoadCurrent = normalLabel(box, "label_maxLoadCurrent");
        // Starts at its minimum of 0.01, so the load current can never be entered as zero.
        doubleSpinBox_maxLoadCurrent = designInput(box, "doubleSpinBox_maxLoadCurrent", 0.01, 1000000, 2, 1, 0.01);
        label_maxLoadCurrentUnit = normalLabel(box, "label_maxLoadCurrentUnit");
        label_outputLoadCap = normalLabel(box, "label_outputLoadCap");
        // No decimals: the capacitance is entered in whole units of µF, and the arrows go 10, 20,
        // 30 and so on.
        doubleSpinBox_outputLoadCap = designInput(box, "doubleSpinBox_outputLoadCap", 10, 1000000000, 0, 10, 10);
        label_outputLoadCapUnit = normalLabel(box, "label_outputLoadCapUnit");
    }
    // One minimum is enough for a whole column, since a vertical layout gives its widgets a common
    // width. Step 3 uses the same 144 and 107 pixels, which keeps the columns of the boxes in line
    // with each other.
    label_inputVoltage->setMinimumWidth(144);
    doubleSpinBox_inputVoltage->setMinimumWidth(107);
    // Labels, inputs and units form three separate columns, and nothing but equal order and count
    // ties a row together. A new input needs an entry at the same place in all three lists, or the
    // rows below it no longer match.
    for (QLabel *l : {label_inputVoltage, label_pgdPullupVoltage, label_maxAuxVoltage,
                      label_maxLoadCurrent, label_outputLoadCap})
        verticalLayout_27->addWidget(l);
    for (QDoubleSpinBox *b : {doubleSpinBox_inputVoltage, doubleSpinBox_pgdPullupVoltage,
                              doubleSpinBox_maxAuxVoltage, doubleSpinBox_maxLoadCurrent,
                              doubleSpinBox_outputLoadCap})
        verticalLayout_28->addWidget(b);
    for (QLabel *l : {label_inputVoltageUnit, label_pgdPullupVoltageUnit, label_maxAuxVoltageUnit,
                      label_maxLoadCurrentUnit, label_outputLoadCapUnit})
        verticalLayout_26->addWidget(l);
    gridLayout_43->addLayout(verticalLayout_27, 0, 0);
    gridLayout_43->addLayout(verticalLayout_28, 0, 1);
    gridLayout_43->addLayout(verticalLayout_26, 0, 2);
    verticalLayout_25->addWidget(groupBox_step1);

    // Step 2: switch protection.
    groupBox_step2 = named(new QGroupBox(content), "groupBox_step2");
    groupBox_step2->setFont(bold);
    gridLayout_44 = named(new QGridLayout(groupBox_step2), "gridLayout_44");
    verticalLayout_29 = named(new QVBoxLayout(), "verticalLayout_29");
    verticalLayout_30 = named(new QVBoxLayout(), "verticalLayout_30");
    verticalLayout_31 = named(new QVBoxLayout(), "verticalLayout_31");
    {
        QWidget *box = groupBox_step2;
        label_currentLimitThreshold = normalLabel(box, "label_currentLimitThreshold");
        // Both threshold combo boxes stay empty here; retranslateUi puts in their entries.
        comboBox_currentLimitThreshold = named(new QComboBox(box), "comboBox_currentLimitThreshold");
        label_currentLimitThresholdUnit = normalLabel(box, "label_currentLimitThresholdUnit");
        label_circuitBreakerThreshold = normalLabel(box, "label_circuitBreakerThreshold");
        comboBox_circuitBreakerThreshold = named(new QComboBox(box), "comboBox_circuitBreakerThreshold");
        label_circuitBreakerThresholdUnit = normalLabel(box, "label_circuitBreakerThresholdUnit");
        label_actualRs = normalLabel(box, "label_actualRs");
        // Three decimals, so a resistance can be set in steps of 0.001 mΩ between 0.1 and 200.
        doubleSpinBox_actualRs = designInput(box, "doubleSpinBox_actualRs", 0.1, 200, 3, 0.001, 0.1);
        label_actualRsUnit = normalLabel(box, "label_actualRsUnit");
        label_fetRdson = normalLabel(box, "label_fetRdson");
        // With one decimal the upper limit of 99.99 is rounded to 100.0, which is the maximum
        // named in the tool tip.
        doubleSpinBox_fetRdson = designInput(box, "doubleSpinBox_fetRdson", 0, 99.99, 1, 1, 1.2);
        label_fetRdsonUnit = normalLabel(box, "label_fetRdsonUnit");
        label_maxFetPowerLimit = normalLabel(box, "label_maxFetPowerLimit");
        // Whole watts, starting at 50; the lower limit of 2 keeps zero out.
        doubleSpinBox_maxFetPowerLimit = designInput(box, "doubleSpinBox_maxFetPowerLimit", 2, 10000000, 0, 1, 50);
        label_maxFetPowerLimitUnit = normalLabel(box, "label_maxFetPowerLimitUnit");
        toolButtonSOA = named(new QToolButton(box), "toolButtonSOA");
    }
    for (QComboBox *c : {comboBox_currentLimitThreshold, comboBox_circuitBreakerThreshold}) {
        c->setFont(weightFont(50));
        c->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    }
    // Turns off Qt's guess whether a text is rich text, so the caption is shown exactly as
    // written.
    label_fetRdson->setTextFormat(Qt::PlainText);
    for (QLabel *l : {label_currentLimitThreshold, label_circuitBreakerThreshold, label_actualRs,
                      label_fetRdson, label_maxFetPowerLimit})
        verticalLayout_29->addWidget(l);
    // The combo boxes are added on their own because a braced list in a range-for needs one
    // element type, and this column mixes two. They must come first to line up with the first two
    // labels.
    verticalLayout_30->addWidget(comboBox_currentLimitThreshold);
    verticalLayout_30->addWidget(comboBox_circuitBreakerThreshold);
    for (QDoubleSpinBox *b : {doubleSpinBox_actualRs, doubleSpinBox_fetRdson, doubleSpinBox_maxFetPowerLimit})
        verticalLayout_30->addWidget(b);
    for (QLabel *l : {label_currentLimitThresholdUnit, label_circuitBreakerThresholdUnit,
                      label_actualRsUnit, label_fetRdsonUnit, label_maxFetPowerLimitUnit})
        verticalLayout_31->addWidget(l);
    gridLayout_44->addLayout(verticalLayout_29, 0, 0);
    gridLayout_44->addLayout(verticalLayout_30, 0, 1);
    gridLayout_44->addLayout(verticalLayout_31, 0, 2);
    // Row 1, under the label column, leaves the three columns in row 0 undisturbed.
    gridLayout_44->addWidget(toolButtonSOA, 1, 0);
    verticalLayout_25->addWidget(groupBox_step2);
    verticalLayout_24->addLayout(verticalLayout_25);

    // Step 3: start-up characteristics; every unit is volts.
    groupBox_startupChar = named(new QGroupBox(content), "groupBox_startupChar");
    groupBox_startupChar->setFont(bold);
    horizontalLayout_7 = named(new QHBoxLayout(groupBox_startupChar), "horizontalLayout_7");
    verticalLayout_33 = named(new QVBoxLayout(), "verticalLayout_33");
    verticalLayout_34 = named(new QVBoxLayout(), "verticalLayout_34");
    verticalLayout_35 = named(new QVBoxLayout(), "verticalLayout_35");
    // One line of the start-up box. The three double pointers name the form members that the loop
    // below fills.
    struct StartupRow {
        QLabel **label;
        const char *labelName;
        QDoubleSpinBox **input;
        const char *inputName;
        QLabel **unit;
        const char *unitName;
        int decimals;
        double step;
    };
    // Thresholds get two decimals and steps of 0.1, hysteresis values three decimals and steps of
    // 0.01, since a hysteresis is the smaller voltage. Like the lamp table, this one points into
    // the form and has to be built anew for each.
    const StartupRow startupRows[] = {
        {&label_uvloThreshold, "label_uvloThreshold", &doubleSpinBox_uvloThreshold,
         "doubleSpinBox_uvloThreshold", &label_uvloThresholdUnit, "label_uvloThresholdUnit", 2, 0.1},
        {&label_uvloHysteresis, "label_uvloHysteresis", &doubleSpinBox_uvloHysteresis,
         "doubleSpinBox_uvloHysteresis", &label_uvloHysteresisUnit, "label_uvloHysteresisUnit", 3, 0.01},
        {&label_ovloThreshold, "label_ovloThreshold", &doubleSpinBox_ovloThreshold,
         "doubleSpinBox_ovloThreshold", &label_ovloThresholdUnit, "label_ovloThresholdUnit", 2, 0.1},
        {&label_ovloHysteresis, "label_ovloHysteresis", &doubleSpinBox_ovloHysteresis,
         "doubleSpinBox_ovloHysteresis", &label_ovloHysteresisUnit, "label_ovloHysteresisUnit", 3, 0.01},
        {&label_pgdThreshold, "label_pgdThreshold", &doubleSpinBox_pgdThreshold,
         "doubleSpinBox_pgdThreshold", &label_pgdThresholdUnit, "label_pgdThresholdUnit", 2, 0.1},
        {&label_pgdHysteresis, "label_pgdHysteresis", &doubleSpinBox_pgdHysteresis,
         "doubleSpinBox_pgdHysteresis", &label_pgdHysteresisUnit, "label_pgdHysteresisUnit", 3, 0.01},
    };
    // Creates and places the three widgets of a row in the same turn, so the columns cannot get
    // out of step here. All six inputs run from 0 to 99.99 and start at 0.
    for (const StartupRow &r : startupRows) {
        *r.label = normalLabel(groupBox_startupChar, r.labelName);
        verticalLayout_33->addWidget(*r.label);
        *r.input = designInput(groupBox_startupChar, r.inputName, 0, 99.99, r.decimals, r.step, 0);
        verticalLayout_34->addWidget(*r.input);
        *r.unit = normalLabel(groupBox_startupChar, r.unitName);
        verticalLayout_35->addWidget(*r.unit);
    }
    label_uvloThreshold->setMinimumWidth(144);
    doubleSpinBox_uvloThreshold->setMinimumWidth(107);
    horizontalLayout_7->addLayout(verticalLayout_33);
    horizontalLayout_7->addLayout(verticalLayout_34);
    horizontalLayout_7->addLayout(verticalLayout_35);
    verticalLayout_32->addWidget(groupBox_startupChar);

    // Step 4: default power-up fault behaviour.
    groupBox_defPwrUpFlt = named(new QGroupBox(content), "groupBox_defPwrUpFlt");
    groupBox_defPwrUpFlt->setFont(bold);
    horizontalLayout_9 = named(new QHBoxLayout(groupBox_defPwrUpFlt), "horizontalLayout_9");
    verticalLayout_36 = named(new QVBoxLayout(), "verticalLayout_36");
    verticalLayout_37 = named(new QVBoxLayout(), "verticalLayout_37");
    verticalLayout_38 = named(new QVBoxLayout(), "verticalLayout_38");
    label_faultTimeoutPeriod = normalLabel(groupBox_defPwrUpFlt, "label_faultTimeoutPeriod");
    doubleSpinBox_faultTimeoutPeriod =
        designInput(groupBox_defPwrUpFlt, "doubleSpinBox_faultTimeoutPeriod", 0, 1000, 2, 0.001, 0);
    doubleSpinBox_faultTimeoutPeriod->setMinimumWidth(107);
    label_faultTimeoutPeriodUnit = normalLabel(groupBox_defPwrUpFlt, "label_faultTimeoutPeriodUnit");
    label_faultBehavior_3 = normalLabel(groupBox_defPwrUpFlt, "label_faultBehavior_3");
    comboBox_faultBehavior = named(new QComboBox(groupBox_defPwrUpFlt), "comboBox_faultBehavior");
    comboBox_faultBehavior->setFont(weightFont(50));
    comboBox_faultBehavior->setMinimumWidth(107);
    // Gets an empty text in retranslateUi, as a fault behaviour has no unit. It keeps the unit
    // column at two entries, like the label and input columns beside it.
    label_pgdHysteresisUnit_2 = normalLabel(groupBox_defPwrUpFlt, "label_pgdHysteresisUnit_2");
    verticalLayout_36->addWidget(label_faultTimeoutPeriod);
    verticalLayout_36->addWidget(label_faultBehavior_3);
    verticalLayout_37->addWidget(doubleSpinBox_faultTimeoutPeriod);
    verticalLayout_37->addWidget(comboBox_faultBehavior);
    verticalLayout_38->addWidget(label_faultTimeoutPeriodUnit);
    verticalLayout_38->addWidget(label_pgdHysteresisUnit_2);
    horizontalLayout_9->addLayout(verticalLayout_36);
    horizontalLayout_9->addLayout(verticalLayout_37);
    horizontalLayout_9->addLayout(verticalLayout_38);
    verticalLayout_32->addWidget(groupBox_defPwrUpFlt);

    // Step 5: communications.
    groupBox_step6 = named(new QGroupBox(content), "groupBox_step6");
    groupBox_step6->setFont(bold);
    gridLayout_45 = named(new QGridLayout(groupBox_step6), "gridLayout_45");
    label_pmbusAddress_3 = normalLabel(groupBox_step6, "label_pmbusAddress_3");
    gridLayout_45->addWidget(label_pmbusAddress_3, 0, 0);
    comboBox_pmbusAddress = named(new QComboBox(groupBox_step6), "comboBox_pmbusAddress");
    comboBox_pmbusAddress->setFont(weightFont(50));
    comboBox_pmbusAddress->setMinimumWidth(107);
    // Qt would show only 10 entries at a time by default, too few for the long address list.
    comboBox_pmbusAddress->setMaxVisibleItems(26);
    gridLayout_45->addWidget(comboBox_pmbusAddress, 0, 1);
    toolButton_addressInfo = named(new QToolButton(groupBox_step6), "toolButton_addressInfo");
    gridLayout_45->addWidget(toolButton_addressInfo, 0, 2);
    verticalLayout_32->addWidget(groupBox_step6);
    verticalLayout_24->addLayout(verticalLayout_32);
    // Spans rows 0 and 1, so the steps stand beside both the picture and the results, and row 2
    // stays free for the button.
    gridLayout_17->addLayout(verticalLayout_24, 0, 0, 2, 1);

    // Empty at this point: buildChipPicture gives it the scene with the chip picture.
    graphicsView = named(new QGraphicsView(content), "graphicsView");
    gridLayout_17->addWidget(graphicsView, 0, 1);

    gridLayout_39 = named(new QGridLayout(), "gridLayout_39");
    horizontalLayout_6 = named(new QHBoxLayout(), "horizontalLayout_6");

    // Component results.
    groupBox_compRes_3 = named(new QGroupBox(content), "groupBox_compRes_3");
    groupBox_compRes_3->setFont(bold);
    // Both result boxes are capped at 300 pixels, so a tall window does not pull their rows apart.
    groupBox_compRes_3->setMaximumHeight(300);
    gridLayout_41 = named(new QGridLayout(groupBox_compRes_3), "gridLayout_41");
    checkBoxStandard1PercentResistors =
        named(new QCheckBox(groupBox_compRes_3), "checkBoxStandard1PercentResistors");
    checkBoxStandard1PercentResistors->setFont(weightFont(50));
    gridLayout_41->addWidget(checkBoxStandard1PercentResistors, 0, 0, 1, 3);
    // Row 0 belongs to the check box, which spans all three columns, so the results begin in row 1
    // and the twelve of them reach row 12. The number after each input name is its decimals: 2 for
    // the kΩ values, 1 for the capacitor and 3 for the sense resistor.
    addResultRows(groupBox_compRes_3, gridLayout_41, 1, {
        {&label_r1, "label_r1", &doubleSpinBox_r1, "doubleSpinBox_r1", 2, &label_r1Unit, "label_r1Unit"},
        {&label_r2, "label_r2", &doubleSpinBox_r2, "doubleSpinBox_r2", 2, &label_r2Unit, "label_r2Unit"},
        {&label_r3, "label_r3", &doubleSpinBox_r3, "doubleSpinBox_r3", 2, &label_r3Unit, "label_r3Unit"},
        {&label_r4, "label_r4", &doubleSpinBox_r4, "doubleSpinBox_r4", 2, &label_r4Unit, "label_r4Unit"},
        {&label_r5, "label_r5", &doubleSpinBox_r5, "doubleSpinBox_r5", 2, &label_r5Unit, "label_r5Unit"},
        {&label_r6, "label_r6", &doubleSpinBox_r6, "doubleSpinBox_r6", 2, &label_r6Unit, "label_r6Unit"},
        {&label_rfb1, "label_rfb1", &doubleSpinBox_rfb1, "doubleSpinBox_rfb1", 2, &label_rfb1Unit, "label_rfb1Unit"},
        {&label_rfb2, "label_rfb2", &doubleSpinBox_rfb2, "doubleSpinBox_rfb2", 2, &label_rfb2Unit, "label_rfb2Unit"},
        {&label_rpg, "label_rpg", &doubleSpinBox_rpg, "doubleSpinBox_rpg", 2, &label_rpgUnit, "label_rpgUnit"},
        {&label_rpwr, "label_rpwr", &doubleSpinBox_rpwr, "doubleSpinBox_rpwr", 2, &label_rpwrUnit, "label_rpwrUnit"},
        {&label_ct, "label_ct", &doubleSpinBox_ct, "doubleSpinBox_ct", 1, &label_ctUnit, "label_ctUnit"},
        {&label_rs, "label_rs", &doubleSpinBox_rs, "doubleSpinBox_rs", 3, &label_rsUnit, "label_rsUnit"},
    }, pointFont(7, 75), 2);
    // The sense resistor can never be designed below 0.1 mOhm.
    doubleSpinBox_rs->setMinimum(0.1);
    // Matches the three decimals of the box and the step of doubleSpinBox_actualRs, which has the
    // same lower limit.
    doubleSpinBox_rs->setSingleStep(0.001);
    horizontalLayout_6->addWidget(groupBox_compRes_3);

    // Parametric results.
    groupBox_1ParamRes = named(new QGroupBox(content), "groupBox_1ParamRes");
    groupBox_1ParamRes->setFont(bold);
    groupBox_1ParamRes->setMaximumHeight(300);
    gridLayout_42 = named(new QGridLayout(groupBox_1ParamRes), "gridLayout_42");
    addLimitResultRows(*this, groupBox_1ParamRes, gridLayout_42, bold);
    // Begins at row 8 because addLimitResultRows uses rows 0 to 7: three current limits, three
    // power limits and two dissipations. A row added there means raising this number, or two rows
    // would lie on top of each other.
    addResultRows(groupBox_1ParamRes, gridLayout_42, 8, {
        {&label_noLoadTurnOnTime, "label_noLoadTurnOnTime", &doubleSpinBox_noLoadTurnOnTime,
         "doubleSpinBox_noLoadTurnOnTime", 3, &label_noLoadTurnOnTimeUnit, "label_noLoadTurnOnTimeUnit"},
        {&label_restartTime, "label_restartTime", &doubleSpinBox_restartTime,
         "doubleSpinBox_restartTime", 3, &label_restartTimeUnit, "label_restartTimeUnit"},
        {&label_insertionDelay, "label_insertionDelay", &doubleSpinBox_insertionDelay,
         "doubleSpinBox_insertionDelay", 3, &label_insertionDelayUnit, "label_insertionDelayUnit"},
    }, bold);
    horizontalLayout_6->addWidget(groupBox_1ParamRes);
    gridLayout_39->addLayout(horizontalLayout_6, 0, 0);

    // The hot-swap pages put their SOA plot here; the system monitors leave it empty.
    gridLayout_39->addWidget(buildSoaPlace(*this, content), 0, 1);
    // Row 1 of the right column, under the chip picture.
    gridLayout_17->addLayout(gridLayout_39, 1, 1);

    pushButton_updateDeviceConfig = named(new QPushButton(content), "pushButton_updateDeviceConfig");
    pushButton_updateDeviceConfig->setIcon(QIcon(QString::fromUtf8(":/newPrefix/images/configuration-icon.png")));
    // The button starts greyed out; page code has to enable it before the inputs can be analyzed.
    pushButton_updateDeviceConfig->setEnabled(false);
    gridLayout_17->addWidget(pushButton_updateDeviceConfig, 2, 0);

    closeDesignPage(*this);
}

// The page is built between openRegisterPage and closeRegisterPage, and the status group in the
// same way between its own pair of calls. Several layouts used here, such as gridLayout_29,
// gridLayout_30 and gridLayout_21, are never assigned in this method: the helpers set them, so a
// line that uses one must stay below the call that provides it.
void Ui_DeviceStackedWidgetGrp1::setupRegisterPage()
{
    QWidget *content = openRegisterPage(*this);

    // Telemetry, in the IO modes the page reads it in.
    QWidget *telemetry = openTelemetryGroup(*this, content, 2);
    // Only the input-energy pages show the energy box and its raw-data button.
    groupBox_registerPage_EIN->setVisible(false);
    // Hidden widgets take no room in a grid, so the box can keep its cell here without leaving a
    // gap on pages that do not show it.
    gridLayout_29->addWidget(groupBox_registerPage_EIN, 0, 2);
    addImmediateTelemetry(*this, 2);
    pushButton_registerPage_updateTelemetry =
        named(new QPushButton(telemetry), "pushButton_registerPage_updateTelemetry");
    gridLayout_29->addWidget(pushButton_registerPage_updateTelemetry, 2, 0);
    pushButton_registerPage_CLEAR_PIN_PEAK =
        named(new QPushButton(telemetry), "pushButton_registerPage_CLEAR_PIN_PEAK");
    gridLayout_29->addWidget(pushButton_registerPage_CLEAR_PIN_PEAK, 2, 1);
    pushButton_registerPage_viewEIN = named(new QPushButton(telemetry), "pushButton_registerPage_viewEIN");
    // Hidden separately from the energy box: they are siblings in the grid, so showing one does
    // not bring up the other.
    pushButton_registerPage_viewEIN->setVisible(false);
    gridLayout_29->addWidget(pushButton_registerPage_viewEIN, 2, 2);
    // Two rows high, so the telemetry group can stand beside two groups stacked next to it.
    gridLayout_30->addWidget(groupBox_registerPage_telemetry, 0, 0, 2, 1);

    addControlAndIdentification(*this, content);

    // Status registers and the alert and power-good lines.
    openStatusGroup(*this, content);
    QWidget *status = groupBox_4;
    groupBox_interrupts = named(new groupBoxSmbaPGoodInterrupts(status), "groupBox_interrupts");
    gridLayout_21->addWidget(groupBox_interrupts, 0, 1);
    // Two members have nearly the same name. This one, secondTierStatus, holds only the update and
    // clear buttons; statusSecondTier, placed further down, is a different box.
    groupBox_registerPage_secondTierStatus =
        named(new QGroupBox(status), "groupBox_registerPage_secondTierStatus");
    groupBox_registerPage_secondTierStatus->setMinimumWidth(320);
    gridLayout_24 = named(new QGridLayout(groupBox_registerPage_secondTierStatus), "gridLayout_24");
    pushButton_registerPage_updateStatusRegisters =
        named(new QPushButton(groupBox_registerPage_secondTierStatus), "pushButton_registerPage_updateStatusRegisters");
    gridLayout_24->addWidget(pushButton_registerPage_updateStatusRegisters, 0, 0);
    pushButton_CLEAR_FAULTS = named(new QPushButton(groupBox_registerPage_secondTierStatus), "pushButton_CLEAR_FAULTS");
    gridLayout_24->addWidget(pushButton_CLEAR_FAULTS, 1, 0);
    gridLayout_21->addWidget(groupBox_registerPage_secondTierStatus, 0, 2);

    addStatusWord(*this, 3);
    // Must come before the next line, which places groupBox_registerPage_statusSecondTier; no
    // other line of this method sets that member.
    buildSecondTierStatus(*this);
    // Row 2 across all three columns, under the interrupt and button boxes of row 0.
    gridLayout_21->addWidget(groupBox_registerPage_statusSecondTier, 2, 0, 1, 3);
    closeStatusGroup(*this, 3);

    closeRegisterPage(*this);
}

// The whole page comes from the shared builder. It has to set pinDemoPage, because setupUi adds
// that member to the stack right after this call.
void Ui_DeviceStackedWidgetGrp1::setupPinDemoPage()
{
    buildPinDemoPage(*this);
}

// Sets the visible texts from their sources, so it can be called again after a change of language.
// That is not free of side effects: the combo boxes are emptied and refilled, which puts them back
// on their first entry, and the read-outs fall back to their bare captions until the next reading.
void Ui_DeviceStackedWidgetGrp1::retranslateUi(QStackedWidget *DeviceStackedWidgetGrp1)
{
    Q_UNUSED(DeviceStackedWidgetGrp1);

    // Home page: read-outs.
    label_iin->setText(tr("IIN: "));
    label_vin->setText(tr("VIN: "));
    label_pin->setText(tr("PIN: "));
    label_peakPin->setText(tr("PEAK PIN: "));
    pushButton_clearPinPeak->setText(tr("Clear PEAK PIN"));
    checkBox_ein->setText(tr("EIN: "));
    checkBox_einLogging->setText(tr("Enable EIN logging"));
    label_vaux->setText(tr("VAUX1: "));
    label_temperature->setText(tr("TEMP: "));
    label_vout->setText(tr("VOUT: "));

    // Chip box: the title stays empty, only the captions inside show.
    groupBox_qp7140->setTitle(QString());
    // Each entry ties a lamp and its caption to a short text and a long one. The long text tells
    // lamps with the same short text apart: UV occurs for the input, the auxiliary input and the
    // output.
    setLampTexts(*this, context, {
        {toolButton_uv, label_uv, "UV", "Input Under Voltage"},
        {toolButton_ov, label_ov, "OV", "Input Over Voltage"},
        {toolButton_ff, label_ff, "FF", "FET Fail"},
        {toolButton_op, label_op, "OP", "Input Over Power"},
        {toolButton_smba, label_smba, "SMBA", "SMBUS Alert"},
        {toolButton_aux_uv, label_vaux_uv, "UV", "Auxiliary Under Voltage"},
        {toolButton_aux_ov, label_vaux_ov, "OV", "Auxiliary Over Voltage"},
        {toolButton_uv_2, label_uv_2, "UV", "Output Under Voltage"},
        {toolButton_pgd, label_pgd, "PGD", "Power Good"},
        {toolButton_oc, label_oc, "OC", "Over Current"},
        {toolButton_ot, label_ot, "OT", "Over Temperature"},
    });

    label_model->setWhatsThis(tr("Device and Slave Address"));
    label_model->setText(tr("model (addr: 0x40)"));
    toolButton_deviceOnOff->setToolTip(tr("Turn off device"));
    toolButton_deviceOnOff->setWhatsThis(tr("Output On/Off Button"));
    // Not seen in normal use, since a tool button with an icon shows only the icon by default.
    toolButton_deviceOnOff->setText(tr("..."));
    label_in->setWhatsThis(tr("<html><head/><body><p><span style=\" font-size:8pt;\">Input Status</span></p></body></html>"));
    label_in->setText(tr("IN"));
    label_out->setWhatsThis(tr("<html><head/><body><p><span style=\" font-size:8pt;\">Output Status</span></p></body></html>"));
    label_out->setText(tr("OUT"));
    label_deviceOff->setText(tr("OFF"));
    label_aux->setText(tr("AUX"));

    setTips(toolButton_info, tr("Manufacturers Information"), true);
    setTips(toolButton_displayOptions, tr("Change Option Display"), true);
    setTips(toolButton_deviceConfig, tr("Device Configuration"), true);
    setTips(toolButton_deviceTool, tr("Design Tool"), true);
    // Set call by call because the tool tip differs from the other two texts, while setTips above
    // takes a single text per button.
    toolButton_telemetry->setToolTip(tr("<html><head/><body><p><span style=\" font-size:8pt;\">Device Telemetry</span></p></body></html>"));
    toolButton_telemetry->setStatusTip(tr("Device Telemetry Setup"));
    toolButton_telemetry->setWhatsThis(tr("Device Telemetry Setup"));

    // Home page: plot selection.
    groupBox_telemetryLogging->setTitle(tr("Telemetry Plots"));
    checkBox_plt_Vout->setText(tr("VOUT"));
    checkBox_plt_vin->setText(tr("VIN"));
    checkBox_plt_iin->setText(tr("IIN"));
    checkBox_plt_pin->setText(tr("PIN"));
    checkBox_plt_vaux->setText(tr("VAUX"));
    checkBox_plt_avevout->setText(tr("VOUT_avg"));
    checkBox_plt_avevin->setText(tr("VIN_avg"));
    checkBox_plt_aveiin->setText(tr("IIN_avg"));
    checkBox_plt_avepin->setText(tr("PIN_avg"));
    checkBox_plt_avevaux->setText(tr("VAUX_avg"));
    checkBox_plt_temp->setText(tr("TEMP"));

    // Design page.
    groupBox_step1->setTitle(tr("Step 1: General Requirements"));
    label_inputVoltage->setText(tr("Input Voltage"));
    label_inputVoltageUnit->setText(tr("V"));
    label_pgdPullupVoltage->setText(tr("PGD Pullup Voltage"));
    label_pgdPullupVoltageUnit->setText(tr("V"));
    label_maxAuxVoltage->setText(tr("Maximum VAUX1"));
    doubleSpinBox_maxAuxVoltage->setToolTip(tr("Min: >= 1.0"));
    doubleSpinBox_maxAuxVoltage->setWhatsThis(QString());
    label_maxAuxVoltageUnit->setText(tr("V"));
    label_maxLoadCurrent->setText(tr("Maximum Load Current"));
    doubleSpinBox_maxLoadCurrent->setToolTip(tr("Min: 0.01"));
    label_maxLoadCurrentUnit->setText(tr("A"));
    label_outputLoadCap->setText(tr("Output Load Capacitance"));
    doubleSpinBox_outputLoadCap->setToolTip(tr("Min: 10"));
    label_outputLoadCapUnit->setText(tr("µF"));

    groupBox_step2->setTitle(tr("Step 2: Switch Protection"));
    label_currentLimitThreshold->setText(tr("Current Limit Threshold (CL)  "));
    // The list is emptied first, otherwise a second call would add the same entries again. The two
    // plain values come first and their pin-configured forms follow at indexes 2 and 3.
    comboBox_currentLimitThreshold->clear();
    comboBox_currentLimitThreshold->insertItems(
        0, QStringList() << tr("25") << tr("50") << tr("25 Pin Cfg. 25") << tr("50 Pin Cfg. 50"));
    label_currentLimitThresholdUnit->setText(tr("mV"));
    label_circuitBreakerThreshold->setText(tr("Circuit Breaker Threshold (CB)"));
    // Built in the same order as the list above, and each entry is twice the current limit at the
    // same index: 25 goes with 50, and 50 with 100. Reordering one list without the other would
    // lose that match.
    comboBox_circuitBreakerThreshold->clear();
    comboBox_circuitBreakerThreshold->insertItems(
        0, QStringList() << tr("50") << tr("100") << tr("50 Pin Cfg. 50") << tr("100 Pin Cfg. 100"));
    label_circuitBreakerThresholdUnit->setText(tr("mV"));
    label_actualRs->setText(tr("Current Sense Resistor (Rs)"));
    doubleSpinBox_actualRs->setToolTip(tr("Min: 0.1, Max: 200"));
    label_actualRsUnit->setText(tr("<html><head/><body><p><span style=\" font-size:8pt; font-weight:400;\">mΩ</span></p></body></html>"));
    label_fetRdson->setText(tr("Pass MOSFET Rdson @ 25°C"));
    doubleSpinBox_fetRdson->setToolTip(tr("Min: 0, Max: 100"));
    label_fetRdsonUnit->setText(tr("mΩ"));
    label_maxFetPowerLimit->setText(tr("Maximum MOSFET Power Limit"));
    label_maxFetPowerLimitUnit->setText(tr("W"));
    toolButtonSOA->setText(tr("MOSFET SOA Profile"));

    groupBox_startupChar->setTitle(tr("Step 3: Startup Characteristics"));
    label_uvloThreshold->setText(tr("UVLO Threshold"));
    label_uvloHysteresis->setText(tr("UVLO Hysteresis"));
    label_ovloThreshold->setText(tr("OVLO Threshold"));
    label_ovloHysteresis->setText(tr("OVLO Hysteresis"));
    label_pgdThreshold->setText(tr("PGD Threshold"));
    label_pgdHysteresis->setText(tr("PGD Hysteresis"));
    // Thresholds and hysteresis values are all voltages, so the six labels share one unit.
    for (QLabel *unit : {label_uvloThresholdUnit, label_uvloHysteresisUnit, label_ovloThresholdUnit,
                         label_ovloHysteresisUnit, label_pgdThresholdUnit, label_pgdHysteresisUnit})
        unit->setText(tr("V"));

    groupBox_defPwrUpFlt->setTitle(tr("Step 4: Default Power Up Fault Behavior"));
    // The element type has to be spelled out: the list mixes QLabel and QDoubleSpinBox pointers,
    // from which no common type is deduced. The tip is set on all three widgets so that it appears
    // anywhere along the row.
    for (QWidget *w : std::initializer_list<QWidget *>{label_faultTimeoutPeriod, doubleSpinBox_faultTimeoutPeriod,
                                                       label_faultTimeoutPeriodUnit})
        w->setToolTip(tr("Fault Timeout Period must be greater than No-load Turn-on Time"));
    // The spaces at the end widen the label column. They are part of the text the translation is
    // looked up by, so removing them also loses an existing translation.
    label_faultTimeoutPeriod->setText(tr("Fault Timeout Period                "));
    label_faultTimeoutPeriodUnit->setText(tr("ms"));
    label_faultBehavior_3->setText(tr("Power Up Fault Behavior"));
    // Infinite retry gets index 0 and is therefore selected after each call; Latch Off is index 1.
    comboBox_faultBehavior->clear();
    comboBox_faultBehavior->insertItems(0, QStringList() << tr("Infinite retry") << tr("Latch Off"));
    label_pgdHysteresisUnit_2->setText(QString());

    groupBox_step6->setTitle(tr("Step 5: Communications"));
    label_pmbusAddress_3->setText(tr("PMBus Slave Address"));
    // The entries are not in numeric order: 0x40 to 0x47 take indexes 0 to 7, 0x10 to 0x17 take 8
    // to 15, and 0x50 to 0x5A take 16 to 26. An address can therefore not be computed from the
    // index by adding one base value.
    comboBox_pmbusAddress->clear();
    comboBox_pmbusAddress->insertItems(
        0, QStringList() << tr("0x40") << tr("0x41") << tr("0x42") << tr("0x43") << tr("0x44")
                         << tr("0x45") << tr("0x46") << tr("0x47") << tr("0x10") << tr("0x11")
                         << tr("0x12") << tr("0x13") << tr("0x14") << tr("0x15") << tr("0x16")
                         << tr("0x17") << tr("0x50") << tr("0x51") << tr("0x52") << tr("0x53")
                         << tr("0x54") << tr("0x55") << tr("0x56") << tr("0x57") << tr("0x58")
                         << tr("0x59") << tr("0x5A"));
    toolButton_addressInfo->setToolTip(tr("PMBus Slave Address Table"));
    toolButton_addressInfo->setText(tr("?"));

// Gives a letter with a bold subscript, so ("R", "FB1") shows as R with FB1 set low. The compiler
// joins the pieces into one literal, which works only if both arguments are string literals. The
// markup becomes part of the text that is looked up, so changing it here affects the translation
// of all twelve labels.
#define HVN_COMPONENT_LABEL(letter, subscript)                                                     \
    "<html><head/><body><p><span style=\" font-size:10pt;\">" letter "</span><span style=\" "     \
    "font-size:10pt; font-weight:600; vertical-align:sub;\">" subscript "</span></p></body></html>"
    groupBox_compRes_3->setTitle(tr("Component Results"));
    checkBoxStandard1PercentResistors->setText(tr("Std. 1% Resistors"));
    label_r1->setText(tr(HVN_COMPONENT_LABEL("R", "1")));
    label_r2->setText(tr(HVN_COMPONENT_LABEL("R", "2")));
    label_r3->setText(tr(HVN_COMPONENT_LABEL("R", "3")));
    label_r4->setText(tr(HVN_COMPONENT_LABEL("R", "4")));
    label_r5->setText(tr(HVN_COMPONENT_LABEL("R", "5")));
    label_r6->setText(tr(HVN_COMPONENT_LABEL("R", "6")));
    label_rfb1->setText(tr(HVN_COMPONENT_LABEL("R", "FB1")));
    label_rfb2->setText(tr(HVN_COMPONENT_LABEL("R", "FB2")));
    label_rpg->setText(tr(HVN_COMPONENT_LABEL("R", "PG")));
    label_rpwr->setText(tr(HVN_COMPONENT_LABEL("R", "PWR")));
    label_ct->setText(tr(HVN_COMPONENT_LABEL("C", "T")));
    label_rs->setText(tr(HVN_COMPONENT_LABEL("R", "S")));
#undef HVN_COMPONENT_LABEL
    // The sense resistor is left out on purpose of this kΩ list: it is shown in mΩ, like the
    // matching input in step 2.
    for (QLabel *unit : {label_r1Unit, label_r2Unit, label_r3Unit, label_r4Unit, label_r5Unit,
                         label_r6Unit, label_rfb1Unit, label_rfb2Unit, label_rpgUnit, label_rpwrUnit})
        unit->setText(tr("kΩ"));
    label_ctUnit->setText(tr("nF"));
    label_rsUnit->setText(tr("mΩ"));

    groupBox_1ParamRes->setTitle(tr("Parametric Results"));
    label_minCurrentLimit->setText(tr("Minimum Current Limit"));
    label_minCurrentLimitUnit->setText(tr("A"));
    label_typCurrentLimit->setText(tr("Typical Current Limit"));
    label_typCurrentLimitUnit->setText(tr("A"));
    label_maxCurrentLimit->setText(tr("Maximum Current Limit"));
    label_maxCurrentLimitUnit->setText(tr("A"));
    label_minPowerLimit->setText(tr("Minimum Power Limit"));
    label_minPowerLimitUnit->setText(tr("W"));
    label_typPowerLimit->setText(tr("Typical Power Limit"));
    label_typPowerLimitUnit->setText(tr("W"));
    label_maxPowerLimit->setText(tr("Maximum Power Limit"));
    label_maxPowerLimitUnit->setText(tr("W"));
    label_rsPower->setText(tr("Rs Power Dissipation"));
    label_rsPowerUnit->setText(tr("W"));
    label_fetPower->setText(tr("FET Power Dissipation"));
    label_fetPowerUnit->setText(tr("W"));
    label_noLoadTurnOnTime->setText(tr("No-load Turn-on Time"));
    label_noLoadTurnOnTimeUnit->setText(tr("ms"));
    label_restartTime->setText(tr("Restart Time"));
    // Seconds, unlike the turn-on time above and the insertion delay below, which are in
    // milliseconds; a value put into this box has to be scaled accordingly.
    label_restartTimeUnit->setText(tr("s"));
    label_insertionDelay->setText(tr("Insertion Delay"));
    label_insertionDelayUnit->setText(tr("ms"));

    // Register page.
    translateRegisterPage(*this, context);
    groupBox_interrupts->setTitle(tr("Interrupts (IO Mode: real-time)"));

    // The style sheet goes through the translation as well, so a translated entry for it would
    // have to remain a valid style sheet.
    pushButton_updateDeviceConfig->setStyleSheet(tr("background-color:rgb(219, 230, 255)"));
    pushButton_updateDeviceConfig->setText(tr("Analyze Design Inputs"));
}
