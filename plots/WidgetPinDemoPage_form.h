// The form of the input-power demonstration page: three plots over the sample
// number and the plot-control, average and instantaneous read-outs below them. The row above
// the plots is left to the page, for its word on why the demo cannot run.
#pragma once

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QSpacerItem>
#include <QSpinBox>
#include <QToolButton>
#include <QWidget>

#include <qwt_plot.h>

#include "telemetryReadOut.h"

// Builds the page's widgets with their texts and hands them to the page as public members. setupUi
// lays out one grid of four columns: a free top row, three full-width plots, and a bottom row with
// three boxes and a spacer. Static helpers create, name and place the repeated kinds of widget,
// and they find the parent through the grid they are given, so a box's grid has to exist before
// its captions and read-outs. The page's constructor runs setupUi before it uses a member, and its
// addSample later feeds the plots and read-outs.
class Ui_WidgetPinDemoPage
{
public:
    // Rows of gridLayout: the page's notice, the three plots, the boxes below them.
    static constexpr int noticeRow = 0;
    // The plots take this row and the next two, 1 to 3, which is why controlRow is 4; one more
    // plot would have to push controlRow down.
    static constexpr int firstPlotRow = 1;
    static constexpr int controlRow = 4;

    QGridLayout *gridLayout;
    QwtPlot *plotPIN;
    QwtPlot *plotIV;
    QwtPlot *plotError;
    QGroupBox *groupBox_plotControl;
    QGridLayout *gridLayout_plotControl;
    QLabel *label_pinPlotSampleInterval;
    QSpinBox *spinBox_pinPlotSampleInterval;
    QToolButton *toolButton_stop;
    QToolButton *toolButton_play;
    QLabel *label_pinPlotDepth;
    QSpinBox *spinBox_pinPlotDepth;
    QGroupBox *groupBox_averageData;
    QGridLayout *gridLayout_averageData;
    QLabel *label_pinAvgPIN;
    QDoubleSpinBox *doubleSpinBox_pinAvgPIN;
    QLabel *label_pinAvgIV;
    QDoubleSpinBox *doubleSpinBox_pinAvgIV;
    QLabel *label_pinAvgErr;
    QDoubleSpinBox *doubleSpinBox_pinAvgErr;
    QSpacerItem *horizontalSpacer;
    QGroupBox *groupBox_instantaneousData;
    QGridLayout *gridLayout_plotData;
    QLabel *label_pinPlotEIN;
    QDoubleSpinBox *doubleSpinBox_pinPlotEIN;
    QLabel *label_pinPlotPIN;
    QDoubleSpinBox *doubleSpinBox_pinPlotPIN;
    QLabel *label_pinPlotIV;
    QDoubleSpinBox *doubleSpinBox_pinPlotIV;
    QLabel *label_pinPlotErr;
    QDoubleSpinBox *doubleSpinBox_pinPlotErr;

    void setupUi(QWidget *WidgetPinDemoPage)
    {
        if (WidgetPinDemoPage->objectName().isEmpty())
            WidgetPinDemoPage->setObjectName(QString::fromUtf8("widgetPinDemoPage"));
        gridLayout = new QGridLayout(WidgetPinDemoPage);
        gridLayout->setObjectName(QString::fromUtf8("gridLayout"));

        plotPIN = addPlot(gridLayout, firstPlotRow, "plotPIN");
        plotIV = addPlot(gridLayout, firstPlotRow + 1, "plotIV");
        plotError = addPlot(gridLayout, firstPlotRow + 2, "plotError");

        // makeGroup also sets gridLayout_plotControl through its reference parameter, so it has to
        // run before anything is added to that grid. The box gets its place on the page only with
        // the addWidget that ends this block.
        groupBox_plotControl = makeGroup(WidgetPinDemoPage, "groupBox_plotControl", gridLayout_plotControl,
                                         "gridLayout_plotControl");
        label_pinPlotSampleInterval = addCaption(gridLayout_plotControl, 0, "label_pinPlotSampleInterval");
        spinBox_pinPlotSampleInterval = new QSpinBox(groupBox_plotControl);
        spinBox_pinPlotSampleInterval->setObjectName(QString::fromUtf8("spinBox_pinPlotSampleInterval"));
        // The minimum lifts a new spin box's value from 0 to 30, and the page's constructor takes
        // that 30 ms as the timer's first interval.
        spinBox_pinPlotSampleInterval->setMinimum(30);
        spinBox_pinPlotSampleInterval->setMaximum(1000);
        gridLayout_plotControl->addWidget(spinBox_pinPlotSampleInterval, 0, 1);
        toolButton_stop = makeToolButton(groupBox_plotControl, "toolButton_stop", ":/newPrefix/images/stop1.png");
        gridLayout_plotControl->addWidget(toolButton_stop, 0, 2);
        toolButton_play = makeToolButton(groupBox_plotControl, "toolButton_play", ":/newPrefix/images/start1.png");
        // Stop starts visible and restart hidden, the look of a page that is sampling; doPlay and
        // doStop swap them. A hidden widget takes no room in the grid, so the two seem to share
        // one place though their columns differ.
        toolButton_play->hide();
        gridLayout_plotControl->addWidget(toolButton_play, 0, 3);
        label_pinPlotDepth = addCaption(gridLayout_plotControl, 1, "label_pinPlotDepth");
        spinBox_pinPlotDepth = new QSpinBox(groupBox_plotControl);
        spinBox_pinPlotDepth->setObjectName(QString::fromUtf8("spinBox_pinPlotDepth"));
        spinBox_pinPlotDepth->setMinimum(50);
        // Has to precede setValue: under the default maximum of 99 the 1000 would be cut to 99.
        // The page keeps no more than 1000 samples, so a higher maximum alone would not plot more.
        spinBox_pinPlotDepth->setMaximum(1000);
        spinBox_pinPlotDepth->setValue(1000);
        gridLayout_plotControl->addWidget(spinBox_pinPlotDepth, 1, 1);
        gridLayout->addWidget(groupBox_plotControl, controlRow, 0);

        groupBox_averageData = makeGroup(WidgetPinDemoPage, "groupBox_averageData", gridLayout_averageData,
                                         "gridLayout_averageData");
        label_pinAvgPIN = addCaption(gridLayout_averageData, 0, "label_pinAvgPIN");
        doubleSpinBox_pinAvgPIN = addReadOut(gridLayout_averageData, 0, "doubleSpinBox_pinAvgPIN", 0, 20000);
        label_pinAvgIV = addCaption(gridLayout_averageData, 1, "label_pinAvgIV");
        doubleSpinBox_pinAvgIV = addReadOut(gridLayout_averageData, 1, "doubleSpinBox_pinAvgIV", 0, 20000);
        label_pinAvgErr = addCaption(gridLayout_averageData, 2, "label_pinAvgErr");
        // Errors may be negative, unlike the power read-outs' range: a product of 95 against a PIN
        // of 100 gives -5.
        doubleSpinBox_pinAvgErr = addReadOut(gridLayout_averageData, 2, "doubleSpinBox_pinAvgErr", -1000, 1000);
        // The column number puts this box at the far right, although it is built before the
        // instantaneous one; the order of creation counts for the Tab order.
        gridLayout->addWidget(groupBox_averageData, controlRow, 3);

        // Takes up the spare width between the control box and the two data boxes. A spacer is no
        // widget, so the grid owns it, not the page.
        horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
        gridLayout->addItem(horizontalSpacer, controlRow, 1);

        groupBox_instantaneousData = makeGroup(WidgetPinDemoPage, "groupBox_instantaneousData", gridLayout_plotData,
                                               "gridLayout_plotData");
        label_pinPlotEIN = addCaption(gridLayout_plotData, 0, "label_pinPlotEIN");
        // Caption and read-out both start hidden. addSample writes the number but does not show
        // it, so a device page that has this reading must show the two itself.
        label_pinPlotEIN->hide();
        doubleSpinBox_pinPlotEIN = addReadOut(gridLayout_plotData, 0, "doubleSpinBox_pinPlotEIN", 0, 20000);
        doubleSpinBox_pinPlotEIN->hide();
        label_pinPlotPIN = addCaption(gridLayout_plotData, 1, "label_pinPlotPIN");
        doubleSpinBox_pinPlotPIN = addReadOut(gridLayout_plotData, 1, "doubleSpinBox_pinPlotPIN", 0, 20000);
        label_pinPlotIV = addCaption(gridLayout_plotData, 2, "label_pinPlotIV");
        doubleSpinBox_pinPlotIV = addReadOut(gridLayout_plotData, 2, "doubleSpinBox_pinPlotIV", 0, 20000);
        label_pinPlotErr = addCaption(gridLayout_plotData, 3, "label_pinPlotErr");
        doubleSpinBox_pinPlotErr = addReadOut(gridLayout_plotData, 3, "doubleSpinBox_pinPlotErr", -1000, 1000);
        gridLayout->addWidget(groupBox_instantaneousData, controlRow, 2);

        // Comes after the last widget is made, since it writes to them without checking.
        retranslateUi(WidgetPinDemoPage);

        // The page's slots do not have the on_objectName_signalName form this looks for; its
        // constructor makes the connections.
        QMetaObject::connectSlotsByName(WidgetPinDemoPage);
    }

    // May run again for a new language, but it then puts the plain tool tip back on the restart
    // button, over a reason set by setUnavailable. The plots' axis titles are not handled here, as
    // the page's constructor sets them.
    void retranslateUi(QWidget *)
    {
        groupBox_plotControl->setTitle(tr("Plot Control"));
        label_pinPlotSampleInterval->setText(tr("Sample Interval (ms)"));
        toolButton_stop->setToolTip(tr("Stop Sampling"));
        toolButton_play->setToolTip(tr("Restart Sampling"));
        label_pinPlotDepth->setText(tr("Plot Depth (# samples)"));
        groupBox_averageData->setTitle(tr("Average Data"));
        label_pinAvgPIN->setText(tr("AVG PIN (W)"));
        label_pinAvgIV->setText(tr("AVG IIN * VIN (W)"));
        label_pinAvgErr->setText(tr("% Error"));
        groupBox_instantaneousData->setTitle(tr("Instantaneous Data"));
        label_pinPlotEIN->setText(tr("EIN Avg Power (W)"));
        label_pinPlotPIN->setText(tr("PIN (W)"));
        label_pinPlotIV->setText(tr("IIN * VIN (W)"));
        label_pinPlotErr->setText(tr("% Error"));
    }

private:
    // Uses the context "WidgetPinDemoPage". The page class has its own tr from Q_OBJECT, so the
    // two do not clash.
    static QString tr(const char *text)
    {
        return QCoreApplication::translate("WidgetPinDemoPage", text);
    }

    // A plot across the four columns of its row.
    static QwtPlot *addPlot(QGridLayout *grid, int row, const char *name)
    {
        // The grid was constructed on the page, so parentWidget() is the page, which then owns the
        // plot.
        QwtPlot *plot = new QwtPlot(grid->parentWidget());
        plot->setObjectName(QString::fromUtf8(name));
        grid->addWidget(plot, row, 0, 1, 4);
        return plot;
    }

    // A box of the bottom row with the grid that holds its contents.
    static QGroupBox *makeGroup(QWidget *parent, const char *name, QGridLayout *&grid, const char *gridName)
    {
        QGroupBox *group = new QGroupBox(parent);
        group->setObjectName(QString::fromUtf8(name));
        // Constructing the grid on the group installs it as the group's layout; that is what lets
        // addCaption and addReadOut find the group through grid->parentWidget().
        grid = new QGridLayout(group);
        grid->setObjectName(QString::fromUtf8(gridName));
        return group;
    }

    // The caption of a row, in the first column.
    static QLabel *addCaption(QGridLayout *grid, int row, const char *name)
    {
        QLabel *label = new QLabel(grid->parentWidget());
        label->setObjectName(QString::fromUtf8(name));
        grid->addWidget(label, row, 0);
        return label;
    }

    // Stop and restart take turns in the same place: icon buttons of one size, not grouped.
    static QToolButton *makeToolButton(QWidget *parent, const char *name, const char *icon)
    {
        QToolButton *button = new QToolButton(parent);
        button->setObjectName(QString::fromUtf8(name));
        button->setIcon(QIcon(QString::fromUtf8(icon)));
        button->setIconSize(QSize(20, 20));
        button->setAutoExclusive(false);
        return button;
    }

    // The read-out of a row, beside its caption.
    static QDoubleSpinBox *addReadOut(QGridLayout *grid, int row, const char *name, double minimum, double maximum)
    {
        QDoubleSpinBox *box = readOut(grid->parentWidget(), name, minimum, maximum);
        grid->addWidget(box, row, 1);
        return box;
    }

    // A read-only number with three decimals; the page writes it, the user cannot. Until the first
    // sample it shows no value, where a 0.000 would pass for a measured power or error.
    static QDoubleSpinBox *readOut(QWidget *parent, const char *name, double minimum, double maximum)
    {
        QDoubleSpinBox *box = new QDoubleSpinBox(parent);
        box->setObjectName(QString::fromUtf8(name));
        // Setting the weight explicitly keeps a bold font on the surrounding box from reaching the
        // number.
        QFont font;
        font.setBold(false);
        font.setWeight(QFont::Normal);
        box->setFont(font);
        box->setReadOnly(true);
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);
        box->setKeyboardTracking(false);
        // Decimals come before the range because QDoubleSpinBox rounds its limits to them, as it
        // does its values: 3.33333 becomes 3.333.
        box->setDecimals(3);
        box->setMinimum(minimum);
        box->setMaximum(maximum);
        telemetryReadOut::startUnreadBelow(box);
        return box;
    }
};
