// A line curve that paints long series at the canvas's resolution.
#include "DecimatingPlotCurve.h"

#include <QPainter>

#include <qwt_clipper.h>
#include <qwt_painter.h>
#include <qwt_point_data.h>

#include <cmath>

namespace {

struct Extreme
{
    QPointF point;
    int index;
};

// floor() for paint coordinates, without a library call per sample.
inline double floorOf(double value)
{
    const double truncated = double(static_cast<long long>(value));
    return truncated > value ? truncated - 1 : truncated;
}

} // namespace

QPolygonF reduceToPixelColumns(const QwtSeriesData<QPointF> &series, const QwtScaleMap &xMap,
                               const QwtScaleMap &yMap, int from, int to, bool roundPoints)
{
    QPolygonF reduced;
    bool open = false;
    double column = 0;
    Extreme first{}, last{}, low{}, high{};

    auto flush = [&] {
        reduced += first.point;
        // Lowest and highest in the order they were sampled, so the line runs as the data did.
        const Extreme &a = low.index < high.index ? low : high;
        const Extreme &b = low.index < high.index ? high : low;
        if (a.index != first.index && a.index != last.index)
            reduced += a.point;
        if (b.index != first.index && b.index != last.index && b.index != a.index)
            reduced += b.point;
        if (last.index != first.index)
            reduced += last.point;
    };

    // Curves given arrays of doubles keep them as such; reading them directly spares a
    // virtual call per sample.
    const QwtPointArrayData *arrays = dynamic_cast<const QwtPointArrayData *>(&series);
    const double *xs = arrays ? arrays->xData().constData() : nullptr;
    const double *ys = arrays ? arrays->yData().constData() : nullptr;

    for (int i = from; i <= to; ++i) {
        const QPointF sample = arrays ? QPointF(xs[i], ys[i]) : series.sample(size_t(i));
        double x = xMap.transform(sample.x());
        double y = yMap.transform(sample.y());
        // Paint coordinates far beyond any canvas (or not numbers) are left out rather
        // than squeezed into an integer.
        if (!(std::fabs(x) < 1e15) || !(std::fabs(y) < 1e15))
            continue;
        if (roundPoints) {
            // Half up, as Qwt aligns its own points on raster paint devices.
            x = floorOf(x + 0.5);
            y = floorOf(y + 0.5);
        }
        const Extreme point{QPointF(x, y), i};
        const double pointColumn = floorOf(x);
        if (!open || pointColumn != column) {
            if (open)
                flush();
            open = true;
            column = pointColumn;
            first = last = low = high = point;
            continue;
        }
        last = point;
        if (y < low.point.y())
            low = point;
        if (y > high.point.y())
            high = point;
    }
    if (open)
        flush();
    return reduced;
}

DecimatingPlotCurve::DecimatingPlotCurve(const QString &title)
    : QwtPlotCurve(title)
{
}

void DecimatingPlotCurve::drawLines(QPainter *painter, const QwtScaleMap &xMap,
                                    const QwtScaleMap &yMap, const QRectF &canvasRect, int from,
                                    int to) const
{
    const bool plainLine = style() == Lines && brush().style() == Qt::NoBrush
                           && !testCurveAttribute(Fitted);
    // Below a few points per pixel column there is nothing worth leaving out.
    if (!plainLine || to - from + 1 <= 4 * canvasRect.width()) {
        QwtPlotCurve::drawLines(painter, xMap, yMap, canvasRect, from, to);
        return;
    }

    QPolygonF polyline = reduceToPixelColumns(*data(), xMap, yMap, from, to,
                                              QwtPainter::roundingAlignment(painter));
    if (testPaintAttribute(ClipPolygons)) {
        const qreal margin = qMax(qreal(1.0), painter->pen().widthF());
        polyline = QwtClipper::clipPolygonF(
            canvasRect.adjusted(-margin, -margin, margin, margin), polyline);
    }
    QwtPainter::drawPolyline(painter, polyline);
}
