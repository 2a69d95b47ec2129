// The device telemetry plots.
#include "hvn_telemetry_plots.h"

#include "DecimatingPlotCurve.h"

#include <QPen>
#include <QString>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

#include <algorithm>

namespace {

// Creates the curves of a telemetry stack, moving sample windows and two-point limit lines, and
// fills them on request. The constructor leaves the curves unattached and gives each limit line a
// y pair in limitY through limitYOf. plotSamples and setLimitMarker then load a curve and attach
// it to the plot they are given, without calling replot(). Attaching decides ownership: Qwt
// deletes a curve with its plot, so the destructor frees just those that have none, finding the
// limit lines by the keys of limitYOf.
QwtPlotCurve *newDataCurve(const char *title)
{
    QwtPlotCurve *curve = new DecimatingPlotCurve(title);
    // The rows' legends list the limit lines; the quantity is named by its check box.
    curve->setItemAttribute(QwtPlotItem::Legend, false);
    return curve;
}

QPen limitPen(const QColor &colour, Qt::PenStyle style)
{
    return QPen(QBrush(colour), 1, style);
}

} // namespace

hvn_telemetry_plots::hvn_telemetry_plots(int rowCount, bool gridShown, QWidget *parent)
    : telemetry_plots(rowCount, gridShown, parent)
{
    curveVout = newDataCurve("Vout");
    curveVin = newDataCurve("Vin");
    curveVaux = newDataCurve("Vaux");
    curveVoutAvg = newDataCurve("VOUT_avg");
    curveVinAvg = newDataCurve("VIN_avg");
    curveVauxAvg = newDataCurve("VAUX_avg");
    curveIin = newDataCurve("IIN");
    curvePin = newDataCurve("PIN");
    curveIinAvg = newDataCurve("IIN_avg");
    curvePinAvg = newDataCurve("PIN_avg");
    curveTemp = newDataCurve("TEMP");

    const QColor orange(255, 165, 0);
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    // Warnings orange, faults red, under-voltage faults of the input blue; the dashed
    // line of a pair is its hysteresis or its lower bound.
    limitVoutUvWarn = newLimitCurve("UV Warn", limitPen(orange, Qt::DashLine));
    // The averaged quantity gets a line of its own with the same title and pen, because a Qwt item
    // belongs to one plot at a time.
    limitVoutAvgUvWarn = newLimitCurve("UV Warn", limitPen(orange, Qt::DashLine));
    limitVoutPgFault = newLimitCurve("PG Fault", limitPen(red, Qt::SolidLine));
    limitVoutAvgPgFault = newLimitCurve("PG Fault", limitPen(red, Qt::SolidLine));
    limitVoutPgFaultH = newLimitCurve("PG Fault (H)", limitPen(red, Qt::DashLine));
    limitVoutAvgPgFaultH = newLimitCurve("PG Fault (H)", limitPen(red, Qt::DashLine));
    limitVinOvWarn = newLimitCurve("OV Warn", limitPen(orange, Qt::SolidLine));
    limitVinAvgOvWarn = newLimitCurve("OV Warn", limitPen(orange, Qt::SolidLine));
    limitVinUvWarn = newLimitCurve("UV Warn", limitPen(orange, Qt::DashLine));
    limitVinAvgUvWarn = newLimitCurve("UV Warn", limitPen(orange, Qt::DashLine));
    limitVinOvFault = newLimitCurve("OV Fault", limitPen(red, Qt::SolidLine));
    limitVinAvgOvFault = newLimitCurve("OV Fault", limitPen(red, Qt::SolidLine));
    limitVinOvFaultH = newLimitCurve("OV Fault (H)", limitPen(red, Qt::DashLine));
    limitVinAvgOvFaultH = newLimitCurve("OV Fault (H)", limitPen(red, Qt::DashLine));
    limitVinUvFault = newLimitCurve("UV Fault", limitPen(blue, Qt::SolidLine));
    limitVinAvgUvFault = newLimitCurve("UV Fault", limitPen(blue, Qt::SolidLine));
    limitVinUvFaultH = newLimitCurve("UV Fault(H)", limitPen(blue, Qt::DashLine));
    limitVinAvgUvFaultH = newLimitCurve("UV Fault(H)", limitPen(blue, Qt::DashLine));
    limitIinOcWarn = newLimitCurve("OC Warn", limitPen(orange, Qt::DashLine));
    limitIinOcFault = newLimitCurve("OC Fault", limitPen(red, Qt::SolidLine));
    limitIinAvgOcWarn = newLimitCurve("OC Warn", limitPen(orange, Qt::DashLine));
    limitPinOpWarn = newLimitCurve("OP Warn", limitPen(orange, Qt::DashLine));
    limitPinOpFault = newLimitCurve("OP Fault", limitPen(red, Qt::SolidLine));
    limitPinAvgOpWarn = newLimitCurve("OP Warn", limitPen(orange, Qt::DashLine));
    limitTempOtWarn = newLimitCurve("OT Warn", limitPen(orange, Qt::DashLine));
    limitTempOtFault = newLimitCurve("OT Fault", limitPen(red, Qt::SolidLine));
    limitVauxOvWarn = newLimitCurve("OV Warn", limitPen(orange, Qt::SolidLine));
    limitVauxAvgOvWarn = newLimitCurve("OV Warn", limitPen(orange, Qt::SolidLine));
    limitVauxUvWarn = newLimitCurve("UV Warn", limitPen(orange, Qt::DashLine));
    limitVauxAvgUvWarn = newLimitCurve("UV Warn", limitPen(orange, Qt::DashLine));

    QwtPlotCurve *const limits[] = {
        limitVoutUvWarn, limitVoutAvgUvWarn, limitVoutPgFault, limitVoutAvgPgFault,
        limitVoutPgFaultH, limitVoutAvgPgFaultH, limitVinOvWarn, limitVinAvgOvWarn,
        limitVinUvWarn, limitVinAvgUvWarn, limitVinOvFault, limitVinAvgOvFault,
        limitVinOvFaultH, limitVinAvgOvFaultH, limitVinUvFault, limitVinAvgUvFault,
        limitVinUvFaultH, limitVinAvgUvFaultH, limitIinOcWarn, limitIinOcFault,
        limitIinAvgOcWarn, limitPinOpWarn, limitPinOpFault, limitPinAvgOpWarn,
        limitTempOtWarn, limitTempOtFault, limitVauxOvWarn, limitVauxAvgOvWarn,
        limitVauxUvWarn, limitVauxAvgUvWarn,
    };
    // The loop below runs over limitY, so a shorter list would be read past its end, and a longer
    // one would leave curves that setLimitMarker ignores and the destructor does not find.
    static_assert(sizeof(limits) / sizeof(limits[0]) == 30, "one y pair per limit line");
    // Position ties a curve to its storage: limitVoutPgFault at index 2 gets limitY[2]. The stored
    // pointers stay valid because limitY is a fixed array inside this object.
    for (size_t i = 0; i < limitY.size(); ++i)
        limitYOf[limits[i]] = &limitY[i];
}

// Runs before the base classes destroy the child plots, so plot() still tells attached curves from
// free ones.
hvn_telemetry_plots::~hvn_telemetry_plots()
{
    // A curve attached to a row plot is deleted with that plot; the others have no
    // owner but this object.
    for (QwtPlotCurve *curve : allCurves())
        if (!curve->plot())
            delete curve;
}

std::vector<QwtPlotCurve *> hvn_telemetry_plots::allCurves() const
{
    // Data curves are listed by hand while limit lines come from the map, 11 + 30 = 41 in all. A
    // new data curve missing here would leak if it was never attached.
    std::vector<QwtPlotCurve *> curves = {
        curveVout, curveVin, curveVaux, curveVoutAvg, curveVinAvg, curveVauxAvg,
        curveIin, curvePin, curveIinAvg, curvePinAvg, curveTemp,
    };
    for (const auto &entry : limitYOf)
        curves.push_back(entry.first);
    return curves;
}

QwtPlotCurve *hvn_telemetry_plots::newLimitCurve(const QString &title, const QPen &pen)
{
    QwtPlotCurve *curve = new QwtPlotCurve(title);
    curve->setPen(pen);
    curve->setLegendAttribute(QwtPlotCurve::LegendShowLine, true);
    return curve;
}

void hvn_telemetry_plots::plotSamples(const std::vector<double> *history, int n, int depth,
                                      QwtPlot *plot, QwtPlotCurve *curve, int row, int rowCount)
{
    if (!history)
        return;
    plotSamples(history->data(), history->size(), n, depth, plot, curve, row, rowCount);
}

void hvn_telemetry_plots::plotSamples(const double *history, std::size_t historySize, int n, int depth,
                                      QwtPlot *plot, QwtPlotCurve *curve, int row, int rowCount)
{
    if (!curve || !plot || !history)
        return;
    // Never read past the history, whatever count the caller asks for.
    n = int(std::min<std::size_t>(std::size_t(std::max(n, 0)), historySize));
    // A negative n was raised to 0 above, and an empty history also gives 0. The curve then keeps
    // its previous samples and plot.
    if (n < 1)
        return;

    // Curves drawn with the same count reuse these offsets unchanged. Row 0 has its own vector, so
    // a different count there does not make the other rows rebuild theirs.
    std::vector<double> &x = row == 0 ? xSamplesFirstRow : xSamplesOtherRows;
    const size_t count = size_t(n);
    if (x.size() < count) {
        // Older offsets go in front; the newest sample stays at 0.
        std::vector<double> front;
        front.reserve(count - x.size());
        for (size_t k = count; k > x.size(); --k)
            front.push_back(-double(k - 1));
        // Growing from 3 to 5 samples puts -4, -3 before the existing -2, -1, 0.
        x.insert(x.begin(), front.begin(), front.end());
    } else if (x.size() > count) {
        x.clear();
        x.reserve(count);
        for (size_t k = count; k > 0; --k)
            x.push_back(-double(k - 1));
    }

    // The window ends at the newest value: with 120 values and n = 50 it starts at index 70, and
    // index 119 falls on offset 0.
    curve->setSamples(x.data(), history + historySize - count, n);
    curve->attach(plot);

    // n is the clamped count here, so asking for 500 of 120 values gives "Last 120 of 120
    // samples".
    if (row == rowCount - 1)
        plot->setAxisTitle(QwtPlot::xBottom, QString("Last %1 of %2 samples")
                                                 .arg(n)
                                                 .arg(qulonglong(historySize)));
}

void hvn_telemetry_plots::setLimitMarker(double value, const double *xRanges, QwtPlotCurve *curve,
                                         QwtPlot *plot, int row)
{
    if (row < 0 || row > 1)
        return;
    // find() is used because operator[] would add an unknown curve as a key and so put it among
    // the curves the destructor may delete.
    auto found = limitYOf.find(curve);
    if (found == limitYOf.end() || !xRanges)
        return;
    std::array<double, 2> &y = *found->second;
    y[0] = value;
    y[1] = value;

    // Row 1 takes xRanges[2] and xRanges[3]; the equal y values at both ends make the line
    // horizontal.
    curve->setSamples(xRanges + 2 * row, y.data(), 2);
    // A null plot detaches the line, which leaves it to the destructor to delete.
    curve->attach(plot);
}
