// Cost of one telemetry plot tick: two stacked rows of 100000 samples each, handed
// over, replotted and rendered offscreen into an image of fixed size. The floor is
// the same two curves on bare Qwt plots, handed over and drawn the same way.
#include "DecimatingPlotCurve.h"
#include "bare_qwt_floor.h"
#include "hvn_telemetry_plots.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const int sampleCount = 100000;
const QSize frameSize(1280, 800);

std::vector<double> telemetrySeries(double level, double ripple)
{
    std::vector<double> values(sampleCount);
    for (int i = 0; i < sampleCount; ++i)
        values[size_t(i)] = level + ripple * std::sin(i * 0.01) + ripple * 0.1 * ((i * 7919) % 13);
    return values;
}

void renderTick(QWidget &frame, QImage &image)
{
    image.fill(Qt::white);
    QPainter painter(&image);
    frame.render(&painter);
}

void BM_TelemetryPlotTick(benchmark::State &state)
{
    const std::vector<double> vin = telemetrySeries(12, 0.2);
    const std::vector<double> iin = telemetrySeries(3, 0.5);

    // Built and configured as a device page does after a plot rebuild.
    hvn_telemetry_plots plots(2, true);
    plots.setAxisShown(1, false);
    plots.setAxisShown(0, true);
    plots.setAxisShown(2, true);
    plots.setAxisShown(3, false);
    plots.resize(frameSize);
    QImage image(frameSize, QImage::Format_ARGB32_Premultiplied);
    double limitXRanges[2][2] = {{1.0 - sampleCount, 0}, {1.0 - sampleCount, 0}};

    for (auto _ : state) {
        QwtPlot *row0 = plots.plotAt(0);
        QwtPlot *row1 = plots.plotAt(1);
        plots.setGridVisible(true);
        plots.plotSamples(&vin, sampleCount, sampleCount, row0, plots.curveVin, 0, 2);
        plots.setLimitMarker(13.5, limitXRanges, plots.limitVinOvWarn, row0, 0);
        plots.plotSamples(&iin, sampleCount, sampleCount, row1, plots.curveIin, 1, 2);
        plots.setLimitMarker(4.5, limitXRanges, plots.limitIinOcWarn, row1, 1);
        row0->replot();
        row1->replot();
        renderTick(plots, image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_TelemetryPlotTick)->Unit(benchmark::kMillisecond);

template <class Curve>
void BM_BareQwtFloor(benchmark::State &state)
{
    BareQwtFloor<Curve> floor(telemetrySeries(12, 0.2), telemetrySeries(3, 0.5), frameSize);
    for (auto _ : state)
        benchmark::DoNotOptimize(floor.tick().constBits());
}
// The stock Qwt curve draws every sample; the decimating one is what the device plots
// use, so that floor leaves only the cost of the stack itself (grid, legend, limit
// lines, aligned axes).
BENCHMARK_TEMPLATE(BM_BareQwtFloor, QwtPlotCurve)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_BareQwtFloor, DecimatingPlotCurve)->Unit(benchmark::kMillisecond);

// Prints the usual table and keeps each benchmark's time per iteration for the ratio.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            // With repetitions the median stands for the benchmark; otherwise its only run.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || (run.run_type == Run::RT_Iteration && !medians.count(run.run_name.function_name))) {
                milliseconds[run.run_name.function_name] = run.GetAdjustedRealTime() * 1000.0
                                                           / benchmark::GetTimeUnitMultiplier(run.time_unit);
                if (median)
                    medians.insert(run.run_name.function_name);
            }
        }
    }

    std::map<std::string, double> milliseconds;
    std::set<std::string> medians;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto tick = reporter.milliseconds.find("BM_TelemetryPlotTick");
    if (tick != reporter.milliseconds.end()) {
        std::printf("plot tick %.2f ms (a 60 Hz frame is 16.7 ms)\n", tick->second);
        for (const char *floorName : {"BM_BareQwtFloor<QwtPlotCurve>",
                                      "BM_BareQwtFloor<DecimatingPlotCurve>"}) {
            const auto floor = reporter.milliseconds.find(floorName);
            if (floor != reporter.milliseconds.end() && floor->second > 0)
                std::printf("  against %s %.2f ms: ratio %.2f (target <= 1.20)\n", floorName,
                            floor->second, tick->second / floor->second);
        }
    }
    return 0;
}
