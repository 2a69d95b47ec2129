// hvn_1st_gen_hotSwap: one tick of the plot timer.
#include "hvn_1st_gen_hotSwap.h"

#include "MainWindow.h"
#include "hvn_telemetry_plots.h"
#include "plotLimitLines.h"

#include <PMBusLib.h>

#include <QAction>
#include <QCheckBox>
#include <QChar>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QString>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// A limit register read: (cleared pointer, status pointer, handle) -> real value.
typedef long double (*LimitRead)(int *, int *, PMBusDeviceHandle);

// One plottable quantity, in the order the tick visits them.
struct Quantity
{
    QCheckBox *box;
    int series;
    QwtPlotCurve *curve;
    std::vector<LimitLine> lines;
    QString axisTitle;
    bool drawsLines;         // VAUX has no limit lines and keeps the x ranges as they are
    bool alwaysAttached;     // TEMP's curve stands on its plot even without samples
    bool titlesBottomAxis;   // names the sample count under the last plot
};

} // namespace

void hvn_1st_gen_hotSwap::plotData()
{
    // Nothing to draw while another page hides the plots.
    if (!groupBox_telemetryLogging->isVisible())
        return;
    // The limit registers are read on every tick the warning bars are drawn.
    const adapterPass::Pass pass(adapterLink, deviceHandle, adapterPass::Tick);
    readFailures::Tally limitReads(readRuns.plotLimits);

    QCheckBox *const boxes[] = {checkBox_plt_Vout,    checkBox_plt_vin,    checkBox_plt_iin,
                                checkBox_plt_pin,     checkBox_plt_vaux,   checkBox_plt_avevout,
                                checkBox_plt_avevin,  checkBox_plt_aveiin, checkBox_plt_avepin,
                                checkBox_plt_temp};
    // How many quantities the user asked for.
    int count = 0;
    for (QCheckBox *box : boxes)
        count += box->isChecked() ? 1 : 0;
    if (count == 0)
        return;
    // Boxes checked beyond the two plots are not drawn; the last drawn plot is the bottom one.
    const int rows = std::min(count, 2);

    hvn_telemetry_plots *plots = telemetryPlots;
    if (!plots)
        return;  // no plot 0 to draw on, as with a stack of fewer plots than needed
    plots->setGridVisible(mainWindow->actionGridOn->isChecked());

    const bool warningBars = mainWindow->actionWarning_bars_On->isChecked();
    const int depth = -plotDepth;

    {
        using S = LimitSource;
        const PMBusDeviceHandle handle = deviceHandle;
        // A line stands at its register's value only while the page has one (the record's).
        const ChipHolds *record = &chipHolds;
        auto reg = [handle, record](uint8_t command, LimitRead get) {
            return LimitSource{S::Register, [get, handle](int *status) { return get(nullptr, status, handle); },
                               nullptr, nullptr,
                               [record, command] { return record->shown(command) != ChipHolds::Shown::Unread; }};
        };
        const LimitRead iinWarn = standardIinCommands ? PMBusGetIIN_OC_WARN_LIMIT
                                                      : PMBusGetQP7140_MFR_IIN_OC_WARN_LIMIT;
        const LimitSource voutUv = reg(0x43, PMBusGetVOUT_UV_WARN_LIMIT);
        const LimitSource pgd{S::Threshold, nullptr, doubleSpinBox_pgdThreshold, nullptr};
        const LimitSource pgdH{S::ThresholdMinus, nullptr, doubleSpinBox_pgdThreshold,
                               doubleSpinBox_pgdHysteresis};
        const LimitSource vinUv = reg(0x58, PMBusGetVIN_UV_WARN_LIMIT);
        const LimitSource vinOv = reg(0x57, PMBusGetVIN_OV_WARN_LIMIT);
        const LimitSource ovlo{S::Threshold, nullptr, doubleSpinBox_ovloThreshold, nullptr};
        const LimitSource ovloH{S::ThresholdMinus, nullptr, doubleSpinBox_ovloThreshold,
                                doubleSpinBox_ovloHysteresis};
        const LimitSource uvlo{S::Threshold, nullptr, doubleSpinBox_uvloThreshold, nullptr};
        const LimitSource uvloH{S::ThresholdPlus, nullptr, doubleSpinBox_uvloThreshold,
                                doubleSpinBox_uvloHysteresis};
        const LimitSource ocWarn = reg(standardIinCommands ? 0x5D : 0xD3, iinWarn);
        const LimitSource opWarn = reg(0xD4, PMBusGetQP7140_MFR_PIN_OP_WARN_LIMIT);
        const LimitSource otWarn = reg(0x51, PMBusGetOT_WARN_LIMIT);
        const LimitSource otFault = reg(0x4F, PMBusGetOT_FAULT_LIMIT);

        const hvn_telemetry_plots &p = *plots;
        const Quantity quantities[] = {
            {checkBox_plt_Vout, PageTelemetrySeries::Vout, p.curveVout,
             {{p.limitVoutUvWarn, voutUv}, {p.limitVoutPgFault, pgd}, {p.limitVoutPgFaultH, pgdH}},
             QStringLiteral("V Out (Volts)"), true, false, false},
            {checkBox_plt_vin, PageTelemetrySeries::Vin, p.curveVin,
             {{p.limitVinUvWarn, vinUv}, {p.limitVinOvWarn, vinOv}, {p.limitVinOvFault, ovlo},
              {p.limitVinOvFaultH, ovloH}, {p.limitVinUvFault, uvlo}, {p.limitVinUvFaultH, uvloH}},
             QStringLiteral("V In (Volts)"), true, false, false},
            {checkBox_plt_iin, PageTelemetrySeries::Iin, p.curveIin, {{p.limitIinOcWarn, ocWarn}},
             QStringLiteral("I In (Amps)"), true, false, false},
            {checkBox_plt_pin, PageTelemetrySeries::Pin, p.curvePin, {{p.limitPinOpWarn, opWarn}},
             QStringLiteral("P In (Watts)"), true, false, false},
            {checkBox_plt_vaux, PageTelemetrySeries::Vaux, p.curveVaux, {},
             QStringLiteral("V Aux (Volts)"), false, false, false},
            {checkBox_plt_avevout, PageTelemetrySeries::AvgVout, p.curveVoutAvg,
             {{p.limitVoutAvgUvWarn, voutUv}, {p.limitVoutAvgPgFault, pgd},
              {p.limitVoutAvgPgFaultH, pgdH}},
             QStringLiteral("V Out (Volts) (Avg)"), true, false, false},
            {checkBox_plt_avevin, PageTelemetrySeries::AvgVin, p.curveVinAvg,
             {{p.limitVinAvgUvWarn, vinUv}, {p.limitVinAvgOvWarn, vinOv},
              {p.limitVinAvgOvFault, ovlo}, {p.limitVinAvgOvFaultH, ovloH},
              {p.limitVinAvgUvFault, uvlo}, {p.limitVinAvgUvFaultH, uvloH}},
             QStringLiteral("V In (Volts) (Avg)"), true, false, false},
            {checkBox_plt_aveiin, PageTelemetrySeries::AvgIin, p.curveIinAvg,
             {{p.limitIinAvgOcWarn, ocWarn}}, QStringLiteral("I In (Amps) (Avg)"), true, false, true},
            {checkBox_plt_avepin, PageTelemetrySeries::AvgPin, p.curvePinAvg,
             {{p.limitPinAvgOpWarn, opWarn}}, QStringLiteral("P In (Watts) (Avg)"), true, false, false},
            {checkBox_plt_temp, PageTelemetrySeries::Temp, p.curveTemp,
             {{p.limitTempOtWarn, otWarn}, {p.limitTempOtFault, otFault}},
             QStringLiteral("Temperature (") + QChar(0x00B0) + QStringLiteral("C)"), true, true, true},
        };

        // The quantities in their fixed order; the first two checked get plots 0 and 1.
        int k = 0;
        for (const Quantity &q : quantities) {
            if (!q.box->isChecked() || k >= 2) {
                q.curve->detach();
                for (const LimitLine &l : q.lines)
                    l.line->detach();
                continue;
            }
            const SampleSeries &series = telemetrySeries[q.series];
            const int n = int(std::min<size_t>(series.size(), size_t(std::max(depth, 0))));
            if (q.drawsLines) {
                plotXRanges[k][0] = 1 - n;
                plotXRanges[k][1] = 0;
            }
            QwtPlot *plot = plots->plotAt(k);
            if (!plot)
                return;  // fewer plots than checked boxes: the tick ends here
            if (n > 0)
                plots->plotSamples(series.data(), series.size(), n, depth, plot, q.curve, k, rows);

            if (warningBars) {
                placeLimitLines(q.lines, plots, plotXRanges, plot, k);
            } else {
                for (const LimitLine &l : q.lines)
                    l.line->detach();
            }

            if (q.alwaysAttached)
                q.curve->attach(plot);
            plot->setAxisTitle(QwtPlot::yLeft, q.axisTitle);
            if (q.titlesBottomAxis && k == rows - 1)
                plot->setAxisTitle(QwtPlot::xBottom,
                                   QStringLiteral("Last %1 of %2 samples")
                                       .arg(n)
                                       .arg(telemetrySeries[PageTelemetrySeries::Vout].size()));
            plot->replot();
            ++k;
        }
    }

    // The last tick after reading stopped draws once more and ends the plot timer.
    if (!readTimer.isActive())
        plotTimer.stop();
}
