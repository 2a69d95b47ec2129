// The form of the input-power demonstration page: three plots over the sample
// number and the plot-control, average and instantaneous read-outs below them.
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

class Ui_WidgetPinDemoPage
{
public:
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

        plotPIN = new QwtPlot(WidgetPinDemoPage);
        plotPIN->setObjectName(QString::fromUtf8("plotPIN"));
        gridLayout->addWidget(plotPIN, 0, 0, 1, 4);
        plotIV = new QwtPlot(WidgetPinDemoPage);
        plotIV->setObjectName(QString::fromUtf8("plotIV"));
        gridLayout->addWidget(plotIV, 1, 0, 1, 4);
        plotError = new QwtPlot(WidgetPinDemoPage);
        plotError->setObjectName(QString::fromUtf8("plotError"));
        gridLayout->addWidget(plotError, 2, 0, 1, 4);

        groupBox_plotControl = new QGroupBox(WidgetPinDemoPage);
        groupBox_plotControl->setObjectName(QString::fromUtf8("groupBox_plotControl"));
        gridLayout_plotControl = new QGridLayout(groupBox_plotControl);
        gridLayout_plotControl->setObjectName(QString::fromUtf8("gridLayout_plotControl"));
        label_pinPlotSampleInterval = new QLabel(groupBox_plotControl);
        label_pinPlotSampleInterval->setObjectName(QString::fromUtf8("label_pinPlotSampleInterval"));
        gridLayout_plotControl->addWidget(label_pinPlotSampleInterval, 0, 0);
        spinBox_pinPlotSampleInterval = new QSpinBox(groupBox_plotControl);
        spinBox_pinPlotSampleInterval->setObjectName(QString::fromUtf8("spinBox_pinPlotSampleInterval"));
        spinBox_pinPlotSampleInterval->setMinimum(30);
        spinBox_pinPlotSampleInterval->setMaximum(1000);
        gridLayout_plotControl->addWidget(spinBox_pinPlotSampleInterval, 0, 1);
        toolButton_stop = new QToolButton(groupBox_plotControl);
        toolButton_stop->setObjectName(QString::fromUtf8("toolButton_stop"));
        toolButton_stop->setIcon(QIcon(QString::fromUtf8(":/newPrefix/images/stop1.png")));
        toolButton_stop->setIconSize(QSize(20, 20));
        toolButton_stop->setAutoExclusive(false);
        gridLayout_plotControl->addWidget(toolButton_stop, 0, 2);
        toolButton_play = new QToolButton(groupBox_plotControl);
        toolButton_play->setObjectName(QString::fromUtf8("toolButton_play"));
        toolButton_play->setIcon(QIcon(QString::fromUtf8(":/newPrefix/images/start1.png")));
        toolButton_play->setIconSize(QSize(20, 20));
        toolButton_play->setAutoExclusive(false);
        toolButton_play->hide();
        gridLayout_plotControl->addWidget(toolButton_play, 0, 3);
        label_pinPlotDepth = new QLabel(groupBox_plotControl);
        label_pinPlotDepth->setObjectName(QString::fromUtf8("label_pinPlotDepth"));
        gridLayout_plotControl->addWidget(label_pinPlotDepth, 1, 0);
        spinBox_pinPlotDepth = new QSpinBox(groupBox_plotControl);
        spinBox_pinPlotDepth->setObjectName(QString::fromUtf8("spinBox_pinPlotDepth"));
        spinBox_pinPlotDepth->setMinimum(50);
        spinBox_pinPlotDepth->setMaximum(1000);
        spinBox_pinPlotDepth->setValue(1000);
        gridLayout_plotControl->addWidget(spinBox_pinPlotDepth, 1, 1);
        gridLayout->addWidget(groupBox_plotControl, 3, 0);

        groupBox_averageData = new QGroupBox(WidgetPinDemoPage);
        groupBox_averageData->setObjectName(QString::fromUtf8("groupBox_averageData"));
        gridLayout_averageData = new QGridLayout(groupBox_averageData);
        gridLayout_averageData->setObjectName(QString::fromUtf8("gridLayout_averageData"));
        label_pinAvgPIN = new QLabel(groupBox_averageData);
        label_pinAvgPIN->setObjectName(QString::fromUtf8("label_pinAvgPIN"));
        gridLayout_averageData->addWidget(label_pinAvgPIN, 0, 0);
        doubleSpinBox_pinAvgPIN = readOut(groupBox_averageData, "doubleSpinBox_pinAvgPIN", 0, 20000);
        gridLayout_averageData->addWidget(doubleSpinBox_pinAvgPIN, 0, 1);
        label_pinAvgIV = new QLabel(groupBox_averageData);
        label_pinAvgIV->setObjectName(QString::fromUtf8("label_pinAvgIV"));
        gridLayout_averageData->addWidget(label_pinAvgIV, 1, 0);
        doubleSpinBox_pinAvgIV = readOut(groupBox_averageData, "doubleSpinBox_pinAvgIV", 0, 20000);
        gridLayout_averageData->addWidget(doubleSpinBox_pinAvgIV, 1, 1);
        label_pinAvgErr = new QLabel(groupBox_averageData);
        label_pinAvgErr->setObjectName(QString::fromUtf8("label_pinAvgErr"));
        gridLayout_averageData->addWidget(label_pinAvgErr, 2, 0);
        doubleSpinBox_pinAvgErr = readOut(groupBox_averageData, "doubleSpinBox_pinAvgErr", -1000, 1000);
        gridLayout_averageData->addWidget(doubleSpinBox_pinAvgErr, 2, 1);
        gridLayout->addWidget(groupBox_averageData, 3, 3);

        horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
        gridLayout->addItem(horizontalSpacer, 3, 1);

        groupBox_instantaneousData = new QGroupBox(WidgetPinDemoPage);
        groupBox_instantaneousData->setObjectName(QString::fromUtf8("groupBox_instantaneousData"));
        gridLayout_plotData = new QGridLayout(groupBox_instantaneousData);
        gridLayout_plotData->setObjectName(QString::fromUtf8("gridLayout_plotData"));
        label_pinPlotEIN = new QLabel(groupBox_instantaneousData);
        label_pinPlotEIN->setObjectName(QString::fromUtf8("label_pinPlotEIN"));
        label_pinPlotEIN->hide();
        gridLayout_plotData->addWidget(label_pinPlotEIN, 0, 0);
        doubleSpinBox_pinPlotEIN = readOut(groupBox_instantaneousData, "doubleSpinBox_pinPlotEIN", 0, 20000);
        doubleSpinBox_pinPlotEIN->hide();
        gridLayout_plotData->addWidget(doubleSpinBox_pinPlotEIN, 0, 1);
        label_pinPlotPIN = new QLabel(groupBox_instantaneousData);
        label_pinPlotPIN->setObjectName(QString::fromUtf8("label_pinPlotPIN"));
        gridLayout_plotData->addWidget(label_pinPlotPIN, 1, 0);
        doubleSpinBox_pinPlotPIN = readOut(groupBox_instantaneousData, "doubleSpinBox_pinPlotPIN", 0, 20000);
        gridLayout_plotData->addWidget(doubleSpinBox_pinPlotPIN, 1, 1);
        label_pinPlotIV = new QLabel(groupBox_instantaneousData);
        label_pinPlotIV->setObjectName(QString::fromUtf8("label_pinPlotIV"));
        gridLayout_plotData->addWidget(label_pinPlotIV, 2, 0);
        doubleSpinBox_pinPlotIV = readOut(groupBox_instantaneousData, "doubleSpinBox_pinPlotIV", 0, 20000);
        gridLayout_plotData->addWidget(doubleSpinBox_pinPlotIV, 2, 1);
        label_pinPlotErr = new QLabel(groupBox_instantaneousData);
        label_pinPlotErr->setObjectName(QString::fromUtf8("label_pinPlotErr"));
        gridLayout_plotData->addWidget(label_pinPlotErr, 3, 0);
        doubleSpinBox_pinPlotErr = readOut(groupBox_instantaneousData, "doubleSpinBox_pinPlotErr", -1000, 1000);
        gridLayout_plotData->addWidget(doubleSpinBox_pinPlotErr, 3, 1);
        gridLayout->addWidget(groupBox_instantaneousData, 3, 2);

        retranslateUi(WidgetPinDemoPage);

        QMetaObject::connectSlotsByName(WidgetPinDemoPage);
    }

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
    static QString tr(const char *text)
    {
        return QCoreApplication::translate("WidgetPinDemoPage", text);
    }

    // A read-only number with three decimals; the page writes it, the user cannot.
    static QDoubleSpinBox *readOut(QWidget *parent, const char *name, double minimum, double maximum)
    {
        QDoubleSpinBox *box = new QDoubleSpinBox(parent);
        box->setObjectName(QString::fromUtf8(name));
        QFont font;
        font.setBold(false);
        font.setWeight(QFont::Normal);
        box->setFont(font);
        box->setReadOnly(true);
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);
        box->setKeyboardTracking(false);
        box->setDecimals(3);
        box->setMinimum(minimum);
        box->setMaximum(maximum);
        return box;
    }
};
