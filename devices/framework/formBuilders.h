// Construction steps the hand-written device forms share: the page forms of both device
// families (DeviceStackedWidgetGrp1/Grp2) and the two "Device Configuration" docks build
// parts of their widget trees alike, and build them here once. Every function only creates,
// names, places and sets up widgets; none connects anything or sets a text, so each form
// keeps its own translation context.
//
// The templates take the form itself and fill its members by name: both page forms name
// these members alike, because the page code and the state files find the widgets by them.
#pragma once

#include <QStringList>

#include <QtCore/QCoreApplication>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QIcon>
#include <QtGui/QPalette>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSpacerItem>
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
#include "groupBoxStatusCML.h"
#include "groupBoxStatusInput.h"
#include "groupBoxStatusWord.h"
#include "groupBoxTelemetry.h"
#include "groupBoxVauxPeakPin.h"

class QDockWidget;
class QTabWidget;

namespace formBuilders {

template <typename T>
T *named(T *object, const char *name)
{
    object->setObjectName(QString::fromUtf8(name));
    return object;
}

// Fonts that set only what they name and inherit the rest from their parent.
// Weights as the forms have always used them: 75 bold, 50 normal.
QFont pointFont(int points, int weight = -1);
QFont weightFont(int weight);
inline QFont normalWeight() { return weightFont(50); }

QIcon picture(const char *path);
QLabel *normalLabel(QWidget *parent, const char *name);
QFrame *horizontalLine(QWidget *parent, const char *name);

// The tool tip and the "What's This?" help say the same; the status tip too where asked.
void setTips(QWidget *widget, const QString &text, bool statusTip = false);

// ---- The system block view of a page's home page ----------------------------------------

// The wires of the block view: black lines, white texts, so they read as wires whatever the
// style's colours are. `ground` is the window, base and button colour: black for the wires,
// the chip box's blue for the bar over the active-low alert caption.
QPalette wirePalette(const QColor &ground);

// A status lamp: grey until the read loop colours it.
QToolButton *statusLamp(QWidget *parent, const char *name, int x, int y);
QLabel *lampCaption(QWidget *parent, const char *name, int x, int y, int w, int h);
QToolButton *iconButton(QWidget *parent, const char *name, const char *path);

// A read-out of the block view at a fixed place; the read loop appends its reading.
struct ReadOut {
    QLabel **member;
    const char *name;
    int x, y, w, h;
    const char *style;
};
void placeReadOuts(QWidget *view, std::initializer_list<ReadOut> readOuts);

// The widest texts each block-view read-out can show: its caption with the longest reading
// the chip's codes give at the smallest sense resistor the design tool takes (five digits of
// watts, three of amperes, two of volts, three behind an auxiliary divider), with a sign
// where an offset can take the value below zero, and the "----" of a value without
// coefficients.
namespace widestReadOuts {
const QStringList &iin();
const QStringList &vin();
const QStringList &vout();
const QStringList &pin();
const QStringList &peakPin();
const QStringList &vaux();      // first generation: "VAUX1: " behind the page's divider
const QStringList &vauxPin();   // second generation: at the pin
const QStringList &vaux1();     // second generation: behind the 16:1 divider
const QStringList &vshunt();
const QStringList &voutMax();
const QStringList &voutMin();
const QStringList &temperature();
const QStringList &ein();
} // namespace widestReadOuts

// Widens a read-out (a label or a check box) until each of the texts fits its font, and
// makes it tall enough for one line; it keeps its place and never gets narrower than the
// form made it. The fixed widths alone were made for other font metrics.
void fitToWidestText(QWidget *readOut, const QStringList &texts);

// Index 0, the home page, and its system block view: fixed positions, so the wires meet the
// chip box; below its minimum size the view scrolls rather than squeezing it, and it never
// takes the plots' height. Returns the view the block diagram goes in.
template <class Form>
QWidget *openHomePage(Form &f)
{
    f.homePage = named(new QWidget(), "homePage");
    f.homePage->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    f.verticalLayout_9 = named(new QVBoxLayout(f.homePage), "verticalLayout_9");
    f.scrollArea = named(new QScrollArea(f.homePage), "scrollArea");
    f.scrollArea->setMaximumHeight(290);
    f.scrollArea->setWidgetResizable(true);
    f.scrollAreaWidgetContents = named(new QWidget(), "scrollAreaWidgetContents");
    f.scrollAreaWidgetContents->setGeometry(0, 0, 877, 288);
    f.scrollAreaWidgetContents->setMinimumSize(780, 280);
    return f.scrollAreaWidgetContents;
}

// The chip box in the middle of the block view, light blue, with its lamps inside.
QGroupBox *chipBox(QWidget *view, const char *name);

// The page's navigation buttons along the bottom of the chip box.
template <class Form>
void buildNavigationBar(Form &f, QWidget *chip)
{
    f.layoutWidget_2 = named(new QWidget(chip), "layoutWidget_2");
    f.layoutWidget_2->setGeometry(10, 207, 215, 42);
    f.horizontalLayout_13 = named(new QHBoxLayout(f.layoutWidget_2), "horizontalLayout_13");
    f.horizontalLayout_13->setContentsMargins(0, 0, 0, 0);
    f.horizontalSpacer = new QSpacerItem(28, 27, QSizePolicy::Expanding, QSizePolicy::Minimum);
    f.horizontalLayout_13->addItem(f.horizontalSpacer);
    f.toolButton_info = iconButton(f.layoutWidget_2, "toolButton_info",
                                   ":/newPrefix/images/Fairytale_messagebox_info.png");
    f.horizontalLayout_13->addWidget(f.toolButton_info);
    f.toolButton_displayOptions = iconButton(f.layoutWidget_2, "toolButton_displayOptions",
                                             ":/newPrefix/images/display.png");
    f.horizontalLayout_13->addWidget(f.toolButton_displayOptions);
    // Shows and hides the configuration dock, so it stays pressed while the dock is up.
    f.toolButton_deviceConfig = iconButton(f.layoutWidget_2, "toolButton_deviceConfig",
                                           ":/newPrefix/images/config.png");
    f.toolButton_deviceConfig->setCheckable(true);
    f.toolButton_deviceConfig->setChecked(false);
    f.horizontalLayout_13->addWidget(f.toolButton_deviceConfig);
    f.toolButton_deviceTool = iconButton(f.layoutWidget_2, "toolButton_deviceTool",
                                         ":/newPrefix/images/tool.png");
    f.horizontalLayout_13->addWidget(f.toolButton_deviceTool);
    f.toolButton_telemetry = iconButton(f.layoutWidget_2, "toolButton_telemetry",
                                        ":/newPrefix/images/sin.PNG");
    f.toolButton_telemetry->setEnabled(false);
    f.horizontalLayout_13->addWidget(f.toolButton_telemetry);
    f.horizontalSpacer_2 = new QSpacerItem(27, 27, QSizePolicy::Expanding, QSizePolicy::Minimum);
    f.horizontalLayout_13->addItem(f.horizontalSpacer_2);
}

// A status lamp's caption and the condition it shows, in the form's translation context.
struct LampText {
    QToolButton *lamp;
    QLabel *caption;
    const char *text;
    const char *tip;
};
void setLampTexts(const char *context, std::initializer_list<LampText> lamps);

// The lamp and its caption explain the same condition, the alert lamp in the status bar too.
// The latched-off lamp's tip says why the output is off; the help says what it shows.
template <class Form>
void setLampTexts(Form &f, const char *context, std::initializer_list<LampText> lamps)
{
    setLampTexts(context, lamps);
    f.toolButton_smba->setStatusTip(QCoreApplication::translate(context, "SMBUS Alert"));
    f.toolButton_lo->setToolTip(QCoreApplication::translate(context, "Timer latched off"));
    f.toolButton_lo->setWhatsThis(QCoreApplication::translate(context, "Output Latch Off"));
    setTips(f.label_lo, QCoreApplication::translate(context, "Output Latch Off"));
    f.label_lo->setText(QCoreApplication::translate(context, "LO"));
}

// ---- The telemetry plot area of a page's home page ---------------------------------------

// A plot selection check box: the column's row it goes in.
struct PlotCheck {
    QCheckBox **member;
    const char *name;
    int row;
};

// The selection check boxes in a column `columnWidth` wide, created in the order given, and
// the frame the page template builds its stacked plots in; all below the block view.
template <class Form>
void buildPlotArea(Form &f, int columnWidth, std::initializer_list<PlotCheck> checks)
{
    f.scrollArea_2 = named(new QScrollArea(f.homePage), "scrollArea_2");
    f.scrollArea_2->setWidgetResizable(true);
    f.scrollAreaWidgetContents_5 = named(new QWidget(), "scrollAreaWidgetContents_5");
    f.scrollAreaWidgetContents_5->setGeometry(0, 0, 877, 566);
    f.scrollAreaWidgetContents_5->setMinimumSize(780, 400);
    f.verticalLayout_13 = named(new QVBoxLayout(f.scrollAreaWidgetContents_5), "verticalLayout_13");

    f.groupBox_telemetryLogging = named(new QGroupBox(f.scrollAreaWidgetContents_5), "groupBox_telemetryLogging");
    f.groupBox_telemetryLogging->setFont(weightFont(75));
    f.groupBox_telemetryLogging->setCheckable(false);
    f.gridLayout_10 = named(new QGridLayout(f.groupBox_telemetryLogging), "gridLayout_10");

    f.frame_2 = named(new QFrame(f.groupBox_telemetryLogging), "frame_2");
    f.frame_2->setMaximumWidth(columnWidth);
    f.frame_2->setFrameShape(QFrame::NoFrame);
    f.gridLayout_19 = named(new QGridLayout(f.frame_2), "gridLayout_19");
    f.gridLayout_19->setSpacing(1);
    f.gridLayout_19->setContentsMargins(1, 1, 1, 1);
    for (const PlotCheck &c : checks) {
        *c.member = named(new QCheckBox(f.frame_2), c.name);
        // The column's margins and the grid's own border.
        (*c.member)->setMaximumWidth(columnWidth - 3);
        f.gridLayout_19->addWidget(*c.member, c.row, 0);
    }
    f.gridLayout_10->addWidget(f.frame_2, 0, 0);

    f.telemetryPlottingFrame = named(new QFrame(f.groupBox_telemetryLogging), "telemetryPlottingFrame");
    f.telemetryPlottingFrame->setFrameShape(QFrame::NoFrame);
    f.gridLayout_10->addWidget(f.telemetryPlottingFrame, 0, 1);

    f.verticalLayout_13->addWidget(f.groupBox_telemetryLogging);
    f.scrollArea_2->setWidget(f.scrollAreaWidgetContents_5);
    f.verticalLayout_9->addWidget(f.scrollArea_2);
}

// ---- Index 1 of the page: the design tool ------------------------------------------------

// The page and its scroll area; returns the scrolled widget the groups go in.
template <class Form>
QWidget *openDesignPage(Form &f)
{
    f.designPage = named(new QWidget(), "designPage");
    f.designPage->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    f.gridLayout_25 = named(new QGridLayout(f.designPage), "gridLayout_25");
    f.scrollArea_4 = named(new QScrollArea(f.designPage), "scrollArea_4");
    f.scrollArea_4->setWidgetResizable(true);
    f.scrollAreaWidgetContents_4 = named(new QWidget(), "scrollAreaWidgetContents_4");
    f.scrollAreaWidgetContents_4->setGeometry(0, 0, 1214, 846);
    return f.scrollAreaWidgetContents_4;
}

// Hands the complete page to its scroll area, in the page grid's fourth row (rows 0 to 2
// stay empty).
template <class Form>
void closeDesignPage(Form &f)
{
    f.scrollArea_4->setWidget(f.scrollAreaWidgetContents_4);
    f.gridLayout_25->addWidget(f.scrollArea_4, 3, 0);
}

// A row of a design result group: caption, result, unit. The results are written by the
// design calculators only.
struct ResultRow {
    QLabel **label;
    const char *labelName;
    QDoubleSpinBox **result;
    const char *resultName;
    int decimals;
    QLabel **unit;
    const char *unitName;
    double maximum = 1000000000.0;
};

// The rows from `firstRow` down, the result `valueSpan` columns wide in `font`.
void addResultRows(QGroupBox *group, QGridLayout *grid, int firstRow, std::initializer_list<ResultRow> rows,
                   const QFont &font, int valueSpan = 1);

// The parametric results both families show first: current and power limits, then the
// sense resistor's and the FET's dissipation, in rows 0 to 7; the family's timing results
// follow from row 8.
template <class Form>
void addLimitResultRows(Form &f, QGroupBox *group, QGridLayout *grid, const QFont &font)
{
    addResultRows(group, grid, 0, {
        {&f.label_minCurrentLimit, "label_minCurrentLimit", &f.doubleSpinBox_minCurrentLimit,
         "doubleSpinBox_minCurrentLimit", 1, &f.label_minCurrentLimitUnit, "label_minCurrentLimitUnit"},
        {&f.label_typCurrentLimit, "label_typCurrentLimit", &f.doubleSpinBox_typCurrentLimit,
         "doubleSpinBox_typCurrentLimit", 1, &f.label_typCurrentLimitUnit, "label_typCurrentLimitUnit"},
        {&f.label_maxCurrentLimit, "label_maxCurrentLimit", &f.doubleSpinBox_maxCurrentLimit,
         "doubleSpinBox_maxCurrentLimit", 1, &f.label_maxCurrentLimitUnit, "label_maxCurrentLimitUnit"},
        {&f.label_minPowerLimit, "label_minPowerLimit", &f.doubleSpinBox_minPowerLimit,
         "doubleSpinBox_minPowerLimit", 1, &f.label_minPowerLimitUnit, "label_minPowerLimitUnit"},
        {&f.label_typPowerLimit, "label_typPowerLimit", &f.doubleSpinBox_typPowerLimit,
         "doubleSpinBox_typPowerLimit", 1, &f.label_typPowerLimitUnit, "label_typPowerLimitUnit"},
        {&f.label_maxPowerLimit, "label_maxPowerLimit", &f.doubleSpinBox_maxPowerLimit,
         "doubleSpinBox_maxPowerLimit", 1, &f.label_maxPowerLimitUnit, "label_maxPowerLimitUnit"},
        {&f.label_rsPower, "label_rsPower", &f.doubleSpinBox_rsPower, "doubleSpinBox_rsPower", 2,
         &f.label_rsPowerUnit, "label_rsPowerUnit"},
        {&f.label_fetPower, "label_fetPower", &f.doubleSpinBox_fetPower, "doubleSpinBox_fetPower", 2,
         &f.label_fetPowerUnit, "label_fetPowerUnit"},
    }, font);
}

// The place beside the results where a chip page installs a layout and puts its SOA plot;
// the pages without one leave it empty.
template <class Form>
QWidget *buildSoaPlace(Form &f, QWidget *content)
{
    f.widget_soa = named(new QWidget(content), "widget_soa");
    f.widget_soa->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    f.widget_soa->setMinimumWidth(440);
    f.widget_soa->setMaximumHeight(300);
    return f.widget_soa;
}

// ---- Index 2 of the page: the register page ---------------------------------------------
// Both families lay it out alike: telemetry at the top left, output control and
// identification beside it, the status registers below across the page. Which boxes the
// telemetry and status groups hold, and so how many columns the status grid has, is the
// family's.

// The page, its scroll area and the grid the groups go in (gridLayout_30).
template <class Form>
QWidget *openRegisterPage(Form &f)
{
    f.registerPage = named(new QWidget(), "registerPage");
    f.gridLayout_40 = named(new QGridLayout(f.registerPage), "gridLayout_40");
    f.scrollArea_3 = named(new QScrollArea(f.registerPage), "scrollArea_3");
    f.scrollArea_3->setWidgetResizable(true);
    f.scrollAreaWidgetContents_2 = named(new QWidget(), "scrollAreaWidgetContents_2");
    f.scrollAreaWidgetContents_2->setGeometry(0, 0, 867, 956);
    f.gridLayout_32 = named(new QGridLayout(f.scrollAreaWidgetContents_2), "gridLayout_32");
    f.gridLayout_30 = named(new QGridLayout(), "gridLayout_30");
    return f.scrollAreaWidgetContents_2;
}

// Hands the complete page to its scroll area.
template <class Form>
void closeRegisterPage(Form &f)
{
    f.gridLayout_32->addLayout(f.gridLayout_30, 0, 0);
    f.scrollArea_3->setWidget(f.scrollAreaWidgetContents_2);
    f.gridLayout_40->addWidget(f.scrollArea_3, 0, 0);
}

// The telemetry group (gridLayout_29): the averaged telemetry across the grid's first
// `columns`, the input energy after it.
template <class Form>
QWidget *openTelemetryGroup(Form &f, QWidget *content, int columns)
{
    f.groupBox_registerPage_telemetry = named(new QGroupBox(content), "groupBox_registerPage_telemetry");
    QWidget *telemetry = f.groupBox_registerPage_telemetry;
    f.gridLayout_29 = named(new QGridLayout(telemetry), "gridLayout_29");
    f.groupBox_registerPage_averagedTelemetry =
        named(new groupBoxAvgTelemetry(telemetry), "groupBox_registerPage_averagedTelemetry");
    f.groupBox_registerPage_averagedTelemetry->setCheckable(true);
    f.gridLayout_29->addWidget(f.groupBox_registerPage_averagedTelemetry, 0, 0, 1, columns);
    f.groupBox_registerPage_EIN = named(new groupBoxEinEout(telemetry), "groupBox_registerPage_EIN");
    f.groupBox_registerPage_EIN->setCheckable(true);
    return telemetry;
}

// The immediate telemetry in the second row, laid out like the first.
template <class Form>
void addImmediateTelemetry(Form &f, int columns)
{
    QWidget *telemetry = f.groupBox_registerPage_telemetry;
    f.groupBox_registerPage_immediateTelemetry =
        named(new groupBoxTelemetry(telemetry), "groupBox_registerPage_immediateTelemetry");
    f.groupBox_registerPage_immediateTelemetry->setCheckable(true);
    f.gridLayout_29->addWidget(f.groupBox_registerPage_immediateTelemetry, 1, 0, 1, columns);
    f.groupBox_registerPage_immediateTelemetry_2 =
        named(new groupBoxVauxPeakPin(telemetry), "groupBox_registerPage_immediateTelemetry_2");
    f.groupBox_registerPage_immediateTelemetry_2->setCheckable(true);
    f.gridLayout_29->addWidget(f.groupBox_registerPage_immediateTelemetry_2, 1, columns);
}

// Output control and identification, right of the telemetry group.
template <class Form>
void addControlAndIdentification(Form &f, QWidget *content)
{
    f.groupBox_registerPage_outputControl =
        named(new groupBoxOutputControl(content), "groupBox_registerPage_outputControl");
    f.gridLayout_30->addWidget(f.groupBox_registerPage_outputControl, 0, 1);
    f.groupBox_registerPage_identificationInformation =
        named(new groupBoxIdInfo(content), "groupBox_registerPage_identificationInformation");
    f.gridLayout_30->addWidget(f.groupBox_registerPage_identificationInformation, 1, 1);
}

// The status group (groupBox_4) with the black-box telemetry in its top left cell.
template <class Form>
void openStatusGroup(Form &f, QWidget *content)
{
    f.groupBox_4 = named(new QGroupBox(content), "groupBox_4");
    f.gridLayout_21 = named(new QGridLayout(f.groupBox_4), "gridLayout_21");
    f.groupBox_registerPage_immediateBlackBox =
        named(new groupBoxBBTelemetry(f.groupBox_4), "groupBox_registerPage_immediateBlackBox");
    f.groupBox_registerPage_immediateBlackBox->setCheckable(true);
    f.gridLayout_21->addWidget(f.groupBox_registerPage_immediateBlackBox, 0, 0);
}

// STATUS_WORD across the status grid's `columns`, in its second row.
template <class Form>
void addStatusWord(Form &f, int columns)
{
    f.groupBox_registerPage_statusWord =
        named(new groupBoxStatusWord(f.groupBox_4), "groupBox_registerPage_statusWord");
    f.groupBox_registerPage_statusWord->setCheckable(true);
    f.gridLayout_21->addWidget(f.groupBox_registerPage_statusWord, 1, 0, 1, columns);
}

// The second-tier status group with STATUS_INPUT and STATUS_CML side by side; the caller
// adds what else the family shows in it and places it.
template <class Form>
void buildSecondTierStatus(Form &f)
{
    f.groupBox_registerPage_statusSecondTier =
        named(new QGroupBox(f.groupBox_4), "groupBox_registerPage_statusSecondTier");
    QWidget *secondTier = f.groupBox_registerPage_statusSecondTier;
    f.gridLayout_107 = named(new QGridLayout(secondTier), "gridLayout_107");
    f.groupBox_registerPage_statusInput =
        named(new groupBoxStatusInput(secondTier), "groupBox_registerPage_statusInput");
    f.groupBox_registerPage_statusInput->setCheckable(true);
    f.gridLayout_107->addWidget(f.groupBox_registerPage_statusInput, 0, 0);
    f.groupBox_registerPage_statusCML = named(new groupBoxStatusCML(secondTier), "groupBox_registerPage_statusCML");
    f.groupBox_registerPage_statusCML->setCheckable(true);
    f.gridLayout_107->addWidget(f.groupBox_registerPage_statusCML, 0, 1);
}

// DIAGNOSTIC_WORD as read now and as latched at the alert, the last two rows of the status
// grid, and the status group under the telemetry.
template <class Form>
void closeStatusGroup(Form &f, int columns)
{
    f.groupBox_registerPage_diagnosticWord =
        named(new groupBoxDiagnosticWord(f.groupBox_4), "groupBox_registerPage_diagnosticWord");
    f.groupBox_registerPage_diagnosticWord->setCheckable(true);
    f.gridLayout_21->addWidget(f.groupBox_registerPage_diagnosticWord, 3, 0, 1, columns);
    f.groupBox_registerPage_diagnosticWord_BBread =
        named(new groupBoxDiagnosticWord(f.groupBox_4), "groupBox_registerPage_diagnosticWord_BBread");
    f.groupBox_registerPage_diagnosticWord_BBread->setCheckable(true);
    f.gridLayout_21->addWidget(f.groupBox_registerPage_diagnosticWord_BBread, 4, 0, 1, columns);
    f.gridLayout_30->addWidget(f.groupBox_4, 2, 0, 1, 2);
}

// The titles and captions both families give the register page alike, in the form's
// translation context; the family sets the rest.
template <class Form>
void translateRegisterPage(Form &f, const char *context)
{
    auto tr = [](const char *context, const char *text) { return QCoreApplication::translate(context, text); };
    f.groupBox_registerPage_telemetry->setTitle(tr(context, "Telemetry"));
    f.groupBox_registerPage_averagedTelemetry->setTitle(tr(context, "Averaged"));
    f.groupBox_registerPage_EIN->setTitle(tr(context, "EIN"));
    f.groupBox_registerPage_immediateTelemetry->setTitle(tr(context, "Immediate"));
    f.groupBox_registerPage_immediateTelemetry_2->setTitle(tr(context, "Immediate (discrete)"));
    f.pushButton_registerPage_updateTelemetry->setText(tr(context, "Update Telemetry"));
    f.pushButton_registerPage_CLEAR_PIN_PEAK->setText(tr(context, "CLEAR_PIN_PEAK"));
    f.pushButton_registerPage_viewEIN->setText(tr(context, "View EIN Raw Data"));
    f.groupBox_registerPage_outputControl->setTitle(tr(context, "Output Control"));
    f.groupBox_registerPage_identificationInformation->setTitle(tr(context, "Identification Information"));
    f.groupBox_4->setTitle(tr(context, "Status"));
    f.groupBox_registerPage_immediateBlackBox->setTitle(tr(context, "Immediate (IO Mode: BLACK_BOX_READ -- time aligned)"));
    f.groupBox_registerPage_secondTierStatus->setTitle(tr(context, "Register Operation Control"));
    f.pushButton_registerPage_updateStatusRegisters->setText(tr(context, "Update Status"));
    f.pushButton_CLEAR_FAULTS->setText(tr(context, "CLEAR_FAULTS"));
    f.groupBox_registerPage_statusWord->setTitle(tr(context, "STATUS_WORD (IO Mode: discrete)"));
    f.groupBox_registerPage_statusSecondTier->setTitle(tr(context, "Second Tier (IO Mode: discrete)"));
    f.groupBox_registerPage_statusInput->setTitle(tr(context, "STATUS_INPUT (msb - lsb)"));
    f.groupBox_registerPage_statusCML->setTitle(tr(context, "STATUS_CML (msb - lsb)"));
    f.groupBox_registerPage_diagnosticWord->setTitle(tr(context, "DIAGNOSTIC_WORD (IO Mode: discrete)"));
    f.groupBox_registerPage_diagnosticWord_BBread->setToolTip(
        tr(context, "This register is armed after POR or by issuing the CLEAR_FAULTS command.  Bits in the "
           "register are latched by the device at the onset of the SMBus alert signal."));
    f.groupBox_registerPage_diagnosticWord_BBread->setTitle(
        tr(context, "DIAGNOSTIC_WORD (IO Mode: BLACK_BOX_READ -- time aligned)"));
}

// ---- Index 3 of the page: the pin demo ---------------------------------------------------

template <class Form>
void buildPinDemoPage(Form &f)
{
    f.pinDemoPage = named(new QWidget(), "pinDemoPage");
    f.gridLayout_46 = named(new QGridLayout(f.pinDemoPage), "gridLayout_46");
    f.scrollArea_6 = named(new QScrollArea(f.pinDemoPage), "scrollArea_6");
    f.scrollArea_6->setWidgetResizable(true);
    f.scrollAreaWidgetContents_6 = named(new QWidget(), "scrollAreaWidgetContents_6");
    f.scrollAreaWidgetContents_6->setGeometry(0, 0, 867, 956);
    f.gridLayout_47 = named(new QGridLayout(f.scrollAreaWidgetContents_6), "gridLayout_47");
    // The demo widget labels itself; the form gives it no text.
    f.widgetPinDemoPage = named(new WidgetPinDemoPage(f.scrollAreaWidgetContents_6), "widgetPinDemoPage");
    f.gridLayout_47->addWidget(f.widgetPinDemoPage, 0, 0);
    f.scrollArea_6->setWidget(f.scrollAreaWidgetContents_6);
    f.gridLayout_46->addWidget(f.scrollArea_6, 0, 0);
}

// ---- The "Device Configuration" docks ----------------------------------------------------

// The dock itself: disabled until the page has filled it from the device, at least 320
// pixels wide, as high as `maximumHeight` allows, in the small bold font the limit boxes use
// throughout.
void setupConfigDock(QDockWidget *dock, int maximumHeight);

// The scroll area the tabs go in. Each tab page scrolls on its own (scrollEachTabPage), so
// this one only scrolls when the dock is lower than the tab bar itself; never sideways.
QScrollArea *configScrollArea(QWidget *contents);

// Puts every page of the tab widget into a scroll area of its own (named "scrollArea_" and
// the page's name): a page taller than the dock scrolls while the side tabs stay where they
// are. Each such area asks for the width its page's widest row needs, scroll bar included.
// Call once all pages are added; the tab texts and the current index are kept.
void scrollEachTabPage(QTabWidget *tabs);

// The index of a page in the tab widget, whether it sits there itself or in its scroll area;
// -1 when it is none of the widget's pages.
int tabIndexOf(const QTabWidget *tabs, const QWidget *page);

// The page shown at an index, looking through its scroll area.
QWidget *tabPage(const QTabWidget *tabs, int index);

// Keeps the dock as wide as its widest tab page needs, so that captions, choices and values
// show whole with the fonts in use; it follows the pages when a value's range (set by the
// page from the chip's coefficients) makes a box wider. Never narrower than `floor`. A box the
// form capped in width still widens to its longest choice or value; on a page placed without a
// layout the groups grow to their contents and push the ones below them down.
void keepDockWideEnough(QDockWidget *dock, QScrollArea *tabsArea, QTabWidget *tabs, int floor = 320);

// A limit register box in a column of the tab's grid. The boxes take their ranges from the
// page; the form only places and names them.
template <class Box>
Box *addLimitBox(QWidget *tab, QGridLayout *grid, int row, const char *name)
{
    Box *box = named(new Box(tab), name);
    grid->addWidget(box, row, 0, 1, 1);
    return box;
}

} // namespace formBuilders
