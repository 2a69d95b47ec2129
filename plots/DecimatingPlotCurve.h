// A line curve for long telemetry series: it keeps every sample but paints only what
// can show at the canvas's resolution.
#pragma once

#include <QPolygonF>

#include <qwt_plot_curve.h>
#include <qwt_scale_map.h>
#include <qwt_series_data.h>

// Maps samples from..to into paint coordinates and keeps, per pixel column, the first,
// the lowest, the highest and the last point, in sample order. A 1-pixel line through
// the result covers the same pixels as one through every sample, with at most four
// points per column however many samples fall into it.
QPolygonF reduceToPixelColumns(const QwtSeriesData<QPointF> &series, const QwtScaleMap &xMap,
                               const QwtScaleMap &yMap, int from, int to, bool roundPoints);

class DecimatingPlotCurve : public QwtPlotCurve
{
public:
    explicit DecimatingPlotCurve(const QString &title = QString());

protected:
    // A plot tick redraws up to 100000 samples per row; drawn point by point that takes
    // several 60 Hz frames. Short series and other styles are drawn as Qwt draws them.
    void drawLines(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                   const QRectF &canvasRect, int from, int to) const override;
};
