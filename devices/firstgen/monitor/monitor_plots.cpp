// The system monitor pages (QP7310StackedWidget, QP7320StackedWidget): the telemetry plots, the
// stop of reading and the telemetry log.
#include "QP7310StackedWidget.h"
#include "QP7320StackedWidget.h"

#include "MainWindow.h"
#include "hvn_telemetry_plots.h"
#include "telemetryDataLog.h"
#include "monitorChip.h"
#include "plotLimitLines.h"

#include <PMBusLib.h>

#include <QAction>
#include <QChar>
#include <QCheckBox>
#include <QDateTime>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QString>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

#include <algorithm>
#include <iostream>
#include <type_traits>
#include <vector>

using monitorChip::isQP7320;

namespace {

// A limit register read: (cleared pointer, status pointer, handle) -> real value.
typedef long double (*LimitRead)(int *, int *, PMBusDeviceHandle);

// Every limit line of these pages stands at a limit register's value, while the page has one
// (its record's).
LimitLine registerLine(uint8_t command, LimitRead read, QwtPlotCurve *line, PMBusDeviceHandle handle,
                       const ChipHolds &record)
{
    const ChipHolds *held = &record;
    return {line, {LimitSource::Register,
                   [read, handle](int *status) {
                       int cleared = 0;
                       return read(&cleared, status, handle);
                   },
                   nullptr, nullptr, [held, command] { return held->shown(command) != ChipHolds::Shown::Unread; }}};
}

// One plottable quantity, in the order the tick visits them.
struct Quantity
{
    QCheckBox *box;
    const SampleSeries *series;
    QwtPlotCurve *curve;
    std::vector<LimitLine> lines;
    QString axisTitle;
};

template <class Page>
std::vector<Quantity> quantitiesOf(Page *page, const hvn_telemetry_plots &p)
{
    const PMBusDeviceHandle handle = page->deviceHandle;
    const ChipHolds &record = page->chipHolds;
    const auto line = [handle, &record](uint8_t command, LimitRead read, QwtPlotCurve *curve) {
        return registerLine(command, read, curve, handle, record);
    };
    const QString temperatureTitle = QStringLiteral("Temperature (") + QChar(0x00B0) + QStringLiteral("C)");
    const LimitLine vinUv = line(0x58, PMBusGetVIN_UV_WARN_LIMIT, p.limitVinUvWarn);
    const LimitLine vinOv = line(0x57, PMBusGetVIN_OV_WARN_LIMIT, p.limitVinOvWarn);
    const LimitLine avgVinUv = line(0x58, PMBusGetVIN_UV_WARN_LIMIT, p.limitVinAvgUvWarn);
    const LimitLine avgVinOv = line(0x57, PMBusGetVIN_OV_WARN_LIMIT, p.limitVinAvgOvWarn);

    const Quantity vin{page->checkBox_plt_vin, &page->vinSeries, p.curveVin, {vinUv, vinOv},
                       QStringLiteral("V In (Volts)")};
    // Only the QP7310 has VAUX warning limits (E3h, E4h); the QP7320 plots VAUX without lines.
    std::vector<LimitLine> vauxLines;
    if constexpr (!isQP7320<Page>())
        vauxLines = {line(0xE4, PMBusGetQP7140_MFR_SPECIFIC_20, p.limitVauxUvWarn),
                     line(0xE3, PMBusGetQP7140_MFR_SPECIFIC_19, p.limitVauxOvWarn)};
    const Quantity middle[] = {
        {page->checkBox_plt_iin, &page->iinSeries, p.curveIin,
         {line(0xD3, PMBusGetQP7140_MFR_IIN_OC_WARN_LIMIT, p.limitIinOcWarn)}, QStringLiteral("I In (Amps)")},
        {page->checkBox_plt_pin, &page->pinSeries, p.curvePin,
         {line(0xD4, PMBusGetQP7140_MFR_PIN_OP_WARN_LIMIT, p.limitPinOpWarn)}, QStringLiteral("P In (Watts)")},
        {page->checkBox_plt_vaux, &page->vauxSeries, p.curveVaux, vauxLines, QStringLiteral("V Aux (Volts)")},
        {page->checkBox_plt_avevin, &page->avgVinSeries, p.curveVinAvg, {avgVinUv, avgVinOv},
         QStringLiteral("V In (Volts) (Avg)")},
        {page->checkBox_plt_aveiin, &page->avgIinSeries, p.curveIinAvg,
         {line(0xD3, PMBusGetQP7140_MFR_IIN_OC_WARN_LIMIT, p.limitIinAvgOcWarn)}, QStringLiteral("I In (Amps) (Avg)")},
        {page->checkBox_plt_avepin, &page->avgPinSeries, p.curvePinAvg,
         {line(0xD4, PMBusGetQP7140_MFR_PIN_OP_WARN_LIMIT, p.limitPinAvgOpWarn)}, QStringLiteral("P In (Watts) (Avg)")},
    };
    const Quantity temperature{page->checkBox_plt_temp, &page->tempSeries, p.curveTemp,
                               {line(0x51, PMBusGetOT_WARN_LIMIT, p.limitTempOtWarn),
                                line(0x4F, PMBusGetOT_FAULT_LIMIT, p.limitTempOtFault)},
                               temperatureTitle};

    std::vector<Quantity> quantities;
    if constexpr (isQP7320<Page>()) {
        QP7320StackedWidget *q = page;
        quantities.push_back({q->checkBox_plt_Vout, &q->voutSeries, p.curveVout,
                              {line(0x43, PMBusGetVOUT_UV_WARN_LIMIT, p.limitVoutUvWarn)}, QStringLiteral("V Out (Volts)")});
        quantities.push_back(vin);
        quantities.insert(quantities.end(), std::begin(middle), std::end(middle));
        quantities.push_back({q->checkBox_plt_avevout, &q->avgVoutSeries, p.curveVoutAvg,
                              {line(0x43, PMBusGetVOUT_UV_WARN_LIMIT, p.limitVoutAvgUvWarn)},
                              QStringLiteral("V Out (Volts) (Avg)")});
    } else {
        QP7310StackedWidget *q = page;
        quantities.push_back(vin);
        quantities.insert(quantities.end(), std::begin(middle), std::end(middle));
        quantities.push_back({q->checkBox_plt_avevaux, &q->avgVauxSeries, p.curveVauxAvg,
                              {line(0xE4, PMBusGetQP7140_MFR_SPECIFIC_20, p.limitVauxAvgUvWarn),
                               line(0xE3, PMBusGetQP7140_MFR_SPECIFIC_19, p.limitVauxAvgOvWarn)},
                              QStringLiteral("V Aux (Volts) (Avg)")});
    }
    quantities.push_back(temperature);
    return quantities;
}

template <class Page>
void plotTick(Page *page)
{
    // 1. Nothing to draw on the design tool alone, which keeps the plots hidden.
    if (page->groupBox_telemetryLogging->isHidden())
        return;
    // The limit registers are read on every tick the warning bars are drawn.
    const adapterPass::Pass pass(page->adapterLink, page->deviceHandle, adapterPass::Tick);
    readFailures::Tally limitReads(page->readRuns.plotLimits);

    // 2. Every plot box counts, also those without a quantity on this chip.
    QCheckBox *const boxes[] = {page->checkBox_plt_Vout,   page->checkBox_plt_vin,    page->checkBox_plt_iin,
                                page->checkBox_plt_pin,    page->checkBox_plt_vaux,   page->checkBox_plt_avevout,
                                page->checkBox_plt_avevin, page->checkBox_plt_aveiin, page->checkBox_plt_avepin,
                                page->checkBox_plt_temp,   page->checkBox_plt_avevaux};
    int checked = 0;
    for (QCheckBox *box : boxes)
        checked += box->isChecked() ? 1 : 0;
    if (checked == 0)
        return;

    hvn_telemetry_plots *plots = page->telemetryPlots;
    if (!plots)
        return;  // no row 0 to draw on

    // 3.
    plots->setGridVisible(page->mainWindow->actionGridOn->isChecked());

    const bool warningBars = page->mainWindow->actionWarning_bars_On->isChecked();
    const int depth = std::max(-page->plotDepth, 0);

    // 4.
    int row = 0;
    for (const Quantity &q : quantitiesOf(page, *plots)) {
        if (!q.box->isChecked() || row >= 2) {
            q.curve->detach();
            for (const LimitLine &l : q.lines)
                l.line->detach();
            continue;
        }
        const int n = int(std::min<std::size_t>(q.series->size(), std::size_t(depth)));
        page->limitXRanges[row][0] = 1 - n;
        page->limitXRanges[row][1] = 0;
        QwtPlot *plot = plots->plotAt(row);
        if (!plot)
            return;  // fewer plots than quantities: the tick ends here
        if (n > 0)
            plots->plotSamples(q.series->data(), q.series->size(), n, depth, plot, q.curve, row, checked);

        if (warningBars) {
            // A limit that cannot be read takes its line off the plot.
            placeLimitLines(q.lines, plots, page->limitXRanges, plot, row);
        } else {
            for (const LimitLine &l : q.lines)
                l.line->detach();
        }

        plot->setAxisTitle(QwtPlot::yLeft, q.axisTitle);
        plot->replot();
        ++row;
    }

    // 5. A plot timer left running without reading stops at its next tick.
    if (!page->readTimer.isActive())
        page->plotTimer.stop();
}

struct LogField
{
    const SampleSeries *series;
    int precision;
    const char *separator;
};

template <class Page>
void stopReading(Page *page)
{
    // The read timer first: no tick may come between the log and the clearing.
    page->readTimer.stop();
    page->plotTimer.stop();
    page->mainWindow->actionApplyConfig->setEnabled(true);
    page->mainWindow->actionPause->setEnabled(false);
    page->mainWindow->actionStop->setEnabled(false);
    page->alertHold.readingStopped();
    page->readRuns.telemetry.tellWaiting();
}

void finishStop(hvn_telemetry_plots *plots, std::vector<SampleSeries *> series)
{
    for (SampleSeries *s : series)
        s->clear();
    // The plots keep the x offsets of the samples they were given; the next start begins
    // with an empty history, so they are built again from it.
    if (plots) {
        plots->xSamplesFirstRow.clear();
        plots->xSamplesOtherRows.clear();
    }
    std::cout << ">> Reading data stopped." << std::endl;
}

// The log text; one row per VIN sample. A series shorter than VIN drops its field, separator
// included, from the rows it has no value for; one longer than VIN shows only its first values.
QString logText(MainWindow *window, const char *title, const char *header, const SampleSeries &vin,
                const std::vector<LogField> &fields)
{
    window->actionTelemetry_data->setEnabled(true);

    QString text = QDateTime::currentDateTime().toString(Qt::TextDate) + QLatin1Char('\n');
    text += QLatin1String(title);
    text += QLatin1String(header);
    text.reserve(text.size() + int(80 * vin.size()) + 64);
    for (std::size_t i = 0; i < vin.size(); ++i) {
        for (const LogField &field : fields) {
            if (i >= field.series->size())
                continue;
            text += QString::number((*field.series)[i], 'f', field.precision);
            text += QLatin1String(field.separator);
        }
        // A row whose last column was left out still ends its line: rows must not run together.
        if (!text.endsWith(QLatin1Char('\n')))
            text += QLatin1Char('\n');
    }
    text += QStringLiteral(" ---------- End of the log --------------");
    return text;
}

} // namespace

// ---- QP7310 -------------------------------------------------------------------------------

void QP7310StackedWidget::plotData()
{
    plotTick(this);
}

void QP7310StackedWidget::stopReadBoard()
{
    stopReading(this);
    // One log row per VIN sample; a stop without any keeps the last run's log in its dock.
    if (!vinSeries.empty())
        writeTelemetryLog();
    finishStop(telemetryPlots, {&vinSeries, &vauxSeries, &tempSeries, &pinSeries, &iinSeries, &avgVinSeries,
                                &avgVauxSeries, &avgIinSeries, &avgPinSeries, &avgTempSeries});
    readingStopTold = true;
}

void QP7310StackedWidget::writeTelemetryLog()
{
    const QString text = logText(
        mainWindow, "QP7310 device telemetry data:\n\n\n",
        "VIN, VAUX, IIN, PIN, TEMP, Averaged VIN, Averaged VAUX, Averaged IIN, Averaged PIN, Averaged TEMP\n\n",
        vinSeries,
        {{&vinSeries, 3, ", "},
         {&vauxSeries, 3, ","},
         {&iinSeries, 3, ","},
         {&pinSeries, 3, ","},
         {&tempSeries, 3, ","},
         {&avgVinSeries, 3, ", "},
         {&avgVauxSeries, 3, ", "},
         {&avgIinSeries, 3, ", "},
         {&avgPinSeries, 3, ", "},
         {&avgTempSeries, 1, "\n"}});
    mainWindow->dockWidget_telemetryDataLog->textEdit->setPlainText(text);
}

// ---- QP7320 -------------------------------------------------------------------------------

void QP7320StackedWidget::plotData()
{
    plotTick(this);
}

void QP7320StackedWidget::stopReadBoard()
{
    stopReading(this);
    // One log row per VIN sample; a stop without any keeps the last run's log in its dock.
    if (!vinSeries.empty())
        writeTelemetryLog();
    finishStop(telemetryPlots, {&vinSeries, &voutSeries, &vauxSeries, &tempSeries, &pinSeries, &iinSeries,
                                &avgVinSeries, &avgVoutSeries, &avgIinSeries, &avgPinSeries, &avgTempSeries});
    readingStopTold = true;
}

void QP7320StackedWidget::writeTelemetryLog()
{
    const QString text = logText(mainWindow, "QP7320 device telemetry data:\n\n\n",
                                 "VOUT, VIN, VAUX, IIN, PIN, TEMP, Averaged VIN, Averaged VOUT, Averaged IIN, "
                                 "Averaged PIN, Averaged TEMP\n\n",
                                 vinSeries,
                                 {{&voutSeries, 3, ","},
                                  {&vinSeries, 3, ", "},
                                  {&vauxSeries, 3, ","},
                                  {&iinSeries, 3, ","},
                                  {&pinSeries, 3, ","},
                                  {&tempSeries, 3, ","},
                                  {&avgVinSeries, 3, ", "},
                                  {&avgVoutSeries, 3, ", "},
                                  {&avgIinSeries, 3, ", "},
                                  {&avgPinSeries, 3, ", "},
                                  {&avgTempSeries, 1, "\n"}});
    mainWindow->dockWidget_telemetryDataLog->textEdit->setPlainText(text);
}
