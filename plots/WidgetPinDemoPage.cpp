// The input-power demonstration page.
#include "WidgetPinDemoPage.h"

#include <QLabel>

#include <qwt_plot_curve.h>
#include <qwt_scale_div.h>

#include <algorithm>
#include <numeric>

namespace {

// The histories keep the newest 1000 samples, the deepest the plots can show.
const size_t historyLimit = 1000;

// Keeps the oldest sample first: with 1000 held, the new one makes 1001 and the front one goes.
// One erase per call is enough because the histories grow only through here.
void appendLimited(std::vector<double> &history, double value)
{
    history.push_back(value);
    if (history.size() > historyLimit)
        history.erase(history.begin());
}

// values must not be empty, as 0.0 / 0 gives NaN; addSample appends before it asks for a mean.
double mean(const std::vector<double> &values)
{
    return std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
}

} // namespace

// The sign tells the direction for a positive reference: 100 and 103 give 3, 100 and 95 give -5. A
// zero reference skips the division and gives +100 even for a negative value.
double percentageError(double reference, double value)
{
    if (reference != 0)
        return (value - reference) / reference * 100;
    return value != 0 ? 100 : 0;
}

// setupUi comes first because everything after it uses the form's widgets and grid. The timer gets
// its interval here but is not started.
WidgetPinDemoPage::WidgetPinDemoPage(QWidget *parent)
    : QWidget(parent)
{
    setupUi(this);

    plotPIN->setAxisTitle(QwtPlot::yLeft, "PIN (W)\n(Time-Aligned)");
    plotIV->setAxisTitle(QwtPlot::yLeft, "IIN * VIN (W)\n(Discrete)");
    plotError->setAxisTitle(QwtPlot::yLeft, "% Error");
    plotError->setAxisTitle(QwtPlot::xBottom, "Samples");

    timer.setInterval(spinBox_pinPlotSampleInterval->value());

    connect(spinBox_pinPlotSampleInterval, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &WidgetPinDemoPage::setTimerInterval);
    connect(toolButton_play, &QToolButton::clicked, this, &WidgetPinDemoPage::doPlay);
    connect(toolButton_stop, &QToolButton::clicked, this, &WidgetPinDemoPage::doStop);

    pinData = new QwtPlotCurve("pinData");
    iinVinData = new QwtPlotCurve("iinVinData");
    errorData = new QwtPlotCurve("errorData");
    // Above the plots, across the page: the first thing the page shows, before three plots
    // that stay empty (the page is taller than most windows, and its bottom needs scrolling).
    label_unavailable = new QLabel(this);
    label_unavailable->setObjectName(QStringLiteral("label_pinDemoUnavailable"));
    label_unavailable->setWordWrap(true);
    label_unavailable->hide();
    gridLayout->addWidget(label_unavailable, noticeRow, 0, 1, 4);
}

WidgetPinDemoPage::~WidgetPinDemoPage()
{
    // An attached curve goes with its plot; one never shown belongs to nobody else.
    for (QwtPlotCurve *curve : {pinData, iinVinData, errorData})
        if (!curve->plot())
            delete curve;
}

void WidgetPinDemoPage::setTimerInterval(int ms)
{
    // Read before the stop, so that a new interval chosen while sampling is stopped does not start
    // it again.
    const bool running = timer.isActive();
    timer.stop();
    timer.setInterval(ms);
    if (running)
        timer.start();
}

void WidgetPinDemoPage::doPlay()
{
    if (unavailable)
        return;
    pinHistory.clear();
    iinVinHistory.clear();
    errorHistory.clear();
    sampleX.clear();
    timer.start();
    toolButton_play->hide();
    toolButton_stop->show();
}

void WidgetPinDemoPage::doStop()
{
    // The histories are left alone, so the last plots and averages stay on view until sampling
    // restarts.
    timer.stop();
    toolButton_play->show();
    toolButton_stop->hide();
}

void WidgetPinDemoPage::setUnavailable(const QString &reason)
{
    // doPlay is a public slot, so the flag holds it back even when it is called without the
    // disabled button.
    unavailable = true;
    timer.stop();
    toolButton_stop->hide();
    toolButton_play->show();
    toolButton_play->setEnabled(false);
    toolButton_play->setToolTip(reason);
    label_unavailable->setText(reason);
    label_unavailable->show();
}

// Adds one value to each of the three histories, which therefore keep equal lengths, then
// refreshes the read-outs and plots from them.
void WidgetPinDemoPage::addSample(double pin, double iinVin, double einAvgPower)
{
    appendLimited(pinHistory, pin);
    appendLimited(iinVinHistory, iinVin);
    const double error = percentageError(pin, iinVin);
    appendLimited(errorHistory, error);

    using telemetryReadOut::setReading;
    setReading(doubleSpinBox_pinPlotPIN, pin);
    setReading(doubleSpinBox_pinPlotIV, iinVin);
    setReading(doubleSpinBox_pinPlotErr, error);
    if (einAvgPower >= 0)
        setReading(doubleSpinBox_pinPlotEIN, einAvgPower);

    const double avgPin = mean(pinHistory);
    const double avgIV = mean(iinVinHistory);
    setReading(doubleSpinBox_pinAvgPIN, avgPin);
    setReading(doubleSpinBox_pinAvgIV, avgIV);
    // This is the error of the averages, not the average of the errors: PIN 100 and 200 against
    // products 110 and 200 average 150 and 155, so 3.333 % and not 5 %.
    setReading(doubleSpinBox_pinAvgErr, percentageError(avgPin, avgIV));

    const size_t n = std::min(size_t(spinBox_pinPlotDepth->value()), pinHistory.size());

    // sampleX runs from -(n - 1) up to 0, the newest sample. Growing from {-1, 0} to n = 4 puts -3
    // and -2 in front; a smaller n rebuilds the whole axis.
    if (sampleX.size() < n) {
        std::vector<double> front;
        for (size_t k = n; k > sampleX.size(); --k)
            front.push_back(-double(k - 1));
        sampleX.insert(sampleX.begin(), front.begin(), front.end());
    } else if (sampleX.size() > n) {
        sampleX.clear();
        for (size_t k = n; k > 0; --k)
            sampleX.push_back(-double(k - 1));
    }

    // The previous call fixed both scales, so autoscaling must be back on before the replots
    // below, or the upper bounds read after them would not follow the new samples. Bounds of 120
    // and 150 then give both plots 0 to 150.
    plotPIN->setAxisAutoScale(QwtPlot::yLeft);
    plotIV->setAxisAutoScale(QwtPlot::yLeft);

    const int count = int(n);
    // Takes the newest n samples: with 300 kept and a depth of 50, from index 250 on. setSamples
    // copies them, so later changes to the vectors do not disturb the curves.
    pinData->setSamples(sampleX.data(), pinHistory.data() + pinHistory.size() - n, count);
    iinVinData->setSamples(sampleX.data(), iinVinHistory.data() + iinVinHistory.size() - n, count);
    errorData->setSamples(sampleX.data(), errorHistory.data() + errorHistory.size() - n, count);

    pinData->attach(plotPIN);
    plotPIN->replot();
    iinVinData->attach(plotIV);
    plotIV->replot();

    // Both power plots share one scale from 0, so the two readings compare by eye.
    const double top = std::max(plotPIN->axisScaleDiv(QwtPlot::yLeft).upperBound(),
                                plotIV->axisScaleDiv(QwtPlot::yLeft).upperBound());
    plotPIN->setAxisScale(QwtPlot::yLeft, 0, top);
    plotIV->setAxisScale(QwtPlot::yLeft, 0, top);
    plotPIN->replot();
    plotIV->replot();

    // Attaching again to the same plot does nothing, so only the first sample really attaches the
    // curve. This plot keeps its own scale, as errors may be negative.
    errorData->attach(plotError);
    plotError->replot();
}
