// The stacked telemetry plots and the device curves drawn on them.
#include "DecimatingPlotCurve.h"
#include "PictureCompare.h"
#include "curve_samples.h"
#include "hvn_telemetry_plots.h"
#include "telemetry_plots.h"

#include <QtTest>
#include <QImage>
#include <QPainter>

#include <qwt_legend.h>
#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_layout.h>
#include <qwt_point_data.h>
#include <qwt_scale_map.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_widget.h>

#include <memory>
#include <vector>

namespace {

// Counts up in steps of one, so a value tells its place in the history: series(3, 7) gives 7, 8,
// 9. A curve that took the wrong part of the history shows it by its numbers.
std::vector<double> series(int count, double first = 0)
{
    std::vector<double> values;
    for (int i = 0; i < count; ++i)
        values.push_back(first + i);
    return values;
}

QList<QwtPlotGrid *> gridsOf(QwtPlot *plot)
{
    QList<QwtPlotGrid *> grids;
    // The item list has been filtered by type, which is what makes the static_cast valid; plot
    // items are no QObjects, so qobject_cast is not available.
    for (QwtPlotItem *item : plot->itemList(QwtPlotItem::Rtti_PlotGrid))
        grids << static_cast<QwtPlotGrid *>(item);
    return grids;
}

// Reads the items' legend attribute, not the legend widget, and keeps the order of the plot's item
// list.
QStringList legendTitles(QwtPlot *plot)
{
    QStringList titles;
    for (QwtPlotItem *item : plot->itemList())
        if (item->testItemAttribute(QwtPlotItem::Legend))
            titles << item->title().text();
    return titles;
}

} // namespace

// Each test builds its own plots, so none depends on another having run. The data curves and limit
// lines are members of hvn_telemetry_plots; a test passes in the one it wants drawn, together with
// the plot and the row number.
class TestPlotsTelemetry : public QObject
{
    Q_OBJECT

private slots:
    void rowsAndPlots_data();
    void rowsAndPlots();
    void leftAxesShareOneWidth();
    void axisFlags();
    void gridVisibility();

    void xOffsetsFollowTheSampleCount();
    void rowsKeepTheirOwnOffsets();
    void bottomTitleOnTheLastRowOnly();
    void nothingWithoutPlotOrCurve();
    void countBeyondTheHistoryIsClipped();
    void curvesKeepTheirOwnCopy();
    void limitLinesOnTheirRowOnly();
    void limitLineKeepsTheLastValue();
    void legendListsLimitLinesOnly();

    void reductionKeepsEachColumnsExtremes_data();
    void reductionKeepsEachColumnsExtremes();
    void longSeriesDrawTheSamePixels();
    void canvasDrawnStraightLooksAsQwtsOwn();
};

void TestPlotsTelemetry::rowsAndPlots_data()
{
    QTest::addColumn<int>("rows");
    // Zero rows is allowed and gives a widget without plots, on which the calls must still work.
    QTest::newRow("no rows") << 0;
    QTest::newRow("one row") << 1;
    QTest::newRow("two rows") << 2;
}

void TestPlotsTelemetry::rowsAndPlots()
{
    QFETCH(int, rows);
    telemetry_plots plots(rows, true);
    QCOMPARE(plots.plotCount(), rows);
    // An index outside 0 to rows - 1 gives null instead of reaching past the list, so callers can
    // test the result.
    QVERIFY(!plots.plotAt(-1));
    QVERIFY(!plots.plotAt(rows));
    for (int row = 0; row < rows; ++row) {
        QVERIFY(plots.plotAt(row));
        QCOMPARE(plots.plotAt(row)->parentWidget(), &plots);
        for (int other = 0; other < row; ++other)
            QVERIFY(plots.plotAt(other) != plots.plotAt(row));
    }
    const telemetry_plots &readOnly = plots;
    // Goes through the const overload. With no rows the index is -1, for which null is expected.
    QCOMPARE(readOnly.plotAt(rows - 1), rows > 0 ? plots.plotAt(rows - 1) : nullptr);
    // With no rows there is no widest axis to take as a measure; the call must cope with that.
    plots.refreshAxes();
    QCOMPARE(plots.plotCount(), rows);
}

// The rows are stacked, and their canvases line up only if the left axes are equally wide. The
// test measures the natural widths first, then lets refreshAxes even them out, and last looks at
// the real geometry on screen.
void TestPlotsTelemetry::leftAxesShareOneWidth()
{
    telemetry_plots plots(2, true);
    // Row 1 needs far wider tick labels than row 0.
    plots.setAxisScale(0, QwtPlot::yLeft, 0, 1, 0.5);
    plots.setAxisScale(1, QwtPlot::yLeft, -123456789, 123456789, 0);
    QwtScaleWidget *narrow = plots.plotAt(0)->axisWidget(QwtPlot::yLeft);
    QwtScaleWidget *wide = plots.plotAt(1)->axisWidget(QwtPlot::yLeft);
    // extent() does not go below the minimum extent. A minimum set earlier would hide the natural
    // width of the labels, so it is taken away before measuring.
    narrow->scaleDraw()->setMinimumExtent(0);
    wide->scaleDraw()->setMinimumExtent(0);
    const double narrowExtent = narrow->scaleDraw()->extent(narrow->font());
    const double wideExtent = wide->scaleDraw()->extent(wide->font());
    // Guards the test itself: with equal widths the comparisons below would hold without
    // refreshAxes doing its work.
    QVERIFY(wideExtent > narrowExtent);

    plots.refreshAxes();
    // Both rows get the largest extent; the wide one keeps its own, so its labels are not cut off.
    QCOMPARE(narrow->scaleDraw()->minimumExtent(), wideExtent);
    QCOMPARE(wide->scaleDraw()->minimumExtent(), wideExtent);

    plots.resize(400, 400);
    plots.show();
    // Widths and positions are final only once the window is shown and its layout has run.
    QVERIFY(QTest::qWaitForWindowExposed(&plots));
    QCOMPARE(narrow->width(), wide->width());
    QCOMPARE(plots.plotAt(0)->canvas()->geometry().left(),
             plots.plotAt(1)->canvas()->geometry().left());
}

void TestPlotsTelemetry::axisFlags()
{
    telemetry_plots plots(2, true);
    QCOMPARE(plots.axisShown(QwtPlot::yLeft), true);
    QCOMPARE(plots.axisShown(QwtPlot::yRight), true);
    QCOMPARE(plots.axisShown(QwtPlot::xBottom), true);
    QCOMPARE(plots.axisShown(QwtPlot::xTop), false);
    // Qwt numbers its axes 0 to 3: left, right, bottom, top. Numbers outside that range are
    // reported as not shown, and setting one is ignored.
    QCOMPARE(plots.axisShown(7), false);
    QCOMPARE(plots.axisShown(-1), false);

    // The calls a device page makes after building its plots.
    plots.setAxisShown(1, false);
    plots.setAxisShown(0, true);
    plots.setAxisShown(2, true);
    plots.setAxisShown(3, true);
    plots.setAxisShown(7, true);
    QCOMPARE(plots.axisShown(7), false);

    for (int row = 0; row < 2; ++row) {
        QwtPlot *plot = plots.plotAt(row);
        QVERIFY(plot->axisEnabled(QwtPlot::yLeft));
        QVERIFY(plot->axisEnabled(QwtPlot::xBottom));
        // The right axis keeps its place but draws nothing.
        QVERIFY(plot->axisEnabled(QwtPlot::yRight));
        // The axis stays enabled so that the canvas keeps its right margin; what goes away are the
        // three parts the scale draws: line, ticks and labels.
        const QwtScaleDraw *right = plot->axisScaleDraw(QwtPlot::yRight);
        QVERIFY(!right->hasComponent(QwtAbstractScaleDraw::Backbone));
        QVERIFY(!right->hasComponent(QwtAbstractScaleDraw::Ticks));
        QVERIFY(!right->hasComponent(QwtAbstractScaleDraw::Labels));
        QVERIFY(plot->axisScaleDraw(QwtPlot::yLeft)->hasComponent(QwtAbstractScaleDraw::Labels));
        // A top scale only above the first row.
        QCOMPARE(plot->axisEnabled(QwtPlot::xTop), row == 0);
    }

    // Unlike the top axis, the bottom axis is switched for both rows together.
    plots.setAxisShown(2, false);
    QVERIFY(!plots.plotAt(0)->axisEnabled(QwtPlot::xBottom));
    QVERIFY(!plots.plotAt(1)->axisEnabled(QwtPlot::xBottom));

    // Axis 2 is the bottom axis, hidden just above. Aligning it must not give it a minimum extent,
    // which would reserve room for something that is not shown.
    plots.alignScales(2);
    QCOMPARE(plots.plotAt(0)->axisScaleDraw(QwtPlot::xBottom)->minimumExtent(), 0.0);
}

void TestPlotsTelemetry::gridVisibility()
{
    telemetry_plots plots(2, false);
    for (int row = 0; row < 2; ++row) {
        const QList<QwtPlotGrid *> grids = gridsOf(plots.plotAt(row));
        QCOMPARE(grids.size(), 1);
        // The grid item exists from the start and is merely hidden, so showing it later is a
        // matter of visibility.
        QVERIFY(!grids[0]->isVisible());
    }
    plots.setGridVisible(true);
    // Called twice to show that a repeated call reuses the grid; a second one on top would make
    // the count below 2.
    plots.setGridVisible(true);
    for (int row = 0; row < 2; ++row) {
        const QList<QwtPlotGrid *> grids = gridsOf(plots.plotAt(row));
        QCOMPARE(grids.size(), 1);
        QVERIFY(grids[0]->isVisible());
        QVERIFY(grids[0]->xEnabled());
        QVERIFY(grids[0]->yEnabled());
        QCOMPARE(grids[0]->majorPen().style(), Qt::DotLine);
        QCOMPARE(grids[0]->majorPen().color(), QColor(Qt::gray));
    }
    plots.setGridVisible(false);
    QVERIFY(!gridsOf(plots.plotAt(1))[0]->isVisible());
}

// The x value of a sample is its distance from the newest one, so n samples run from -(n - 1) to
// 0. For n = 3 the offsets are -2, -1, 0, and the history of 100 to 109 contributes its last three
// values, 107, 108, 109.
void TestPlotsTelemetry::xOffsetsFollowTheSampleCount()
{
    hvn_telemetry_plots plots(1, true);
    const std::vector<double> history = series(10, 100);
    struct Step
    {
        int n;
        std::vector<double> x;
    };
    // Grow, grow, then shrink: the offsets always end at 0 with the newest sample.
    const Step steps[] = {
        {3, {-2, -1, 0}},
        {5, {-4, -3, -2, -1, 0}},
        {2, {-1, 0}},
        {2, {-1, 0}},
    };
    for (const Step &step : steps) {
        plots.plotSamples(&history, step.n, 1000, plots.plotAt(0), plots.curveVin, 0, 1);
        QCOMPARE(plots.xSamplesFirstRow, step.x);
        // The shared offsets and the curve's own x values are both checked, as the curve holds a
        // copy.
        QCOMPARE(xOf(plots.curveVin), step.x);
        const std::vector<double> newest(history.end() - step.n, history.end());
        QCOMPARE(yOf(plots.curveVin), newest);
        QCOMPARE(plots.curveVin->plot(), plots.plotAt(0));
    }
    // With a single row the second set of offsets is not touched.
    QVERIFY(plots.xSamplesOtherRows.empty());
}

void TestPlotsTelemetry::rowsKeepTheirOwnOffsets()
{
    hvn_telemetry_plots plots(2, true);
    const std::vector<double> history = series(50);
    // One set of offsets serves row 0 and another the rows below it, so different sample counts in
    // the two rows do not disturb each other. This call passes the history by pointer and the next
    // one by reference; both forms must work alike.
    plots.plotSamples(&history, 4, 1000, plots.plotAt(0), plots.curveVin, 0, 2);
    plots.plotSamples(history, 7, 1000, plots.plotAt(1), plots.curveIin, 1, 2);
    QCOMPARE(plots.xSamplesFirstRow.size(), size_t(4));
    QCOMPARE(plots.xSamplesOtherRows.size(), size_t(7));
    QCOMPARE(plots.xSamplesOtherRows.front(), -6.0);
    QCOMPARE(plots.curveIin->plot(), plots.plotAt(1));

    // A curve given to another row moves there.
    plots.plotSamples(&history, 7, 1000, plots.plotAt(1), plots.curveVin, 1, 2);
    QCOMPARE(plots.curveVin->plot(), plots.plotAt(1));
    QVERIFY(!plots.plotAt(0)->itemList(QwtPlotItem::Rtti_PlotCurve).contains(plots.curveVin));
}

void TestPlotsTelemetry::bottomTitleOnTheLastRowOnly()
{
    hvn_telemetry_plots plots(2, true);
    const std::vector<double> history = series(2500);
    // Row 0 of 2 is not the last, so it gets no title. The title appears with row 1, where it
    // names the samples drawn and the length of the whole history.
    plots.plotSamples(&history, 100, 100, plots.plotAt(0), plots.curveVout, 0, 2);
    QCOMPARE(plots.plotAt(0)->axisTitle(QwtPlot::xBottom).text(), QString());
    plots.plotSamples(&history, 100, 100, plots.plotAt(1), plots.curvePin, 1, 2);
    QCOMPARE(plots.plotAt(1)->axisTitle(QwtPlot::xBottom).text(),
             QString("Last 100 of 2500 samples"));
    QCOMPARE(plots.plotAt(0)->axisTitle(QwtPlot::xBottom).text(), QString());
}

void TestPlotsTelemetry::nothingWithoutPlotOrCurve()
{
    hvn_telemetry_plots plots(1, true);
    const std::vector<double> history = series(5);
    // A null plot or curve makes the call return before it changes anything: the offsets stay
    // empty, the curve gets no data and is not attached, and the axis keeps its empty title.
    plots.plotSamples(&history, 3, 100, nullptr, plots.curveVin, 0, 1);
    plots.plotSamples(&history, 3, 100, plots.plotAt(0), nullptr, 0, 1);
    QVERIFY(plots.xSamplesFirstRow.empty());
    QCOMPARE(plots.curveVin->dataSize(), size_t(0));
    QVERIFY(!plots.curveVin->plot());
    QCOMPARE(plots.plotAt(0)->axisTitle(QwtPlot::xBottom).text(), QString());
}

void TestPlotsTelemetry::countBeyondTheHistoryIsClipped()
{
    hvn_telemetry_plots plots(1, true);
    const std::vector<double> history = series(3, 7);
    // Ten samples are asked for and three exist, so three are drawn, with offsets -2 to 0. The
    // title gives the clipped number too.
    plots.plotSamples(&history, 10, 100, plots.plotAt(0), plots.curveTemp, 0, 1);
    QCOMPARE(yOf(plots.curveTemp), history);
    QCOMPARE(xOf(plots.curveTemp), (std::vector<double>{-2, -1, 0}));
    QCOMPARE(plots.plotAt(0)->axisTitle(QwtPlot::xBottom).text(), QString("Last 3 of 3 samples"));

    const std::vector<double> empty;
    // Clipped to an empty history the count is 0, and a curve without samples is not attached.
    plots.plotSamples(&empty, 1, 100, plots.plotAt(0), plots.curveVout, 0, 1);
    QVERIFY(!plots.curveVout->plot());
}

void TestPlotsTelemetry::curvesKeepTheirOwnCopy()
{
    hvn_telemetry_plots plots(1, true);
    double ranges[2][2] = {{-2, 0}, {-2, 0}};
    {
        // Held by a unique_ptr so that the history really is freed at the end of the block, before
        // the curve is drawn and read again.
        auto history = std::make_unique<std::vector<double>>(series(3, 1));
        plots.plotSamples(history.get(), 3, 100, plots.plotAt(0), plots.curvePin, 0, 1);
        plots.setLimitMarker(2.5, ranges, plots.limitPinOpWarn, plots.plotAt(0), 0);
        // The page's series moves on and is freed; the drawn curve must not follow it.
        history->assign(1000, -1.0);
    }
    // The ranges and the shared offsets are changed as well. Neither the limit line nor the data
    // curve may refer to them when the plot is drawn; both must have copied what they need.
    ranges[0][0] = -500;
    plots.xSamplesFirstRow.clear();
    plots.plotAt(0)->replot();
    QCOMPARE(yOf(plots.curvePin), (std::vector<double>{1, 2, 3}));
    QCOMPARE(xOf(plots.curvePin), (std::vector<double>{-2, -1, 0}));
    QCOMPARE(xOf(plots.limitPinOpWarn), (std::vector<double>{-2, 0}));
}

void TestPlotsTelemetry::limitLinesOnTheirRowOnly()
{
    hvn_telemetry_plots plots(2, true);
    double ranges[2][2] = {{-99, 0}, {-49, 0}};

    // Row 2 does not exist in a plot of two rows. The call must leave the line alone and not read
    // past the two ranges.
    plots.setLimitMarker(12.5, ranges, plots.limitVinOvWarn, plots.plotAt(1), 2);
    QVERIFY(!plots.limitVinOvWarn->plot());
    QCOMPARE(plots.limitVinOvWarn->dataSize(), size_t(0));

    plots.setLimitMarker(12.5, ranges, plots.limitVinOvWarn, plots.plotAt(1), 1);
    plots.setLimitMarker(3.3, ranges, plots.limitVoutUvWarn, plots.plotAt(0), 0);
    QCOMPARE(plots.limitVinOvWarn->plot(), plots.plotAt(1));
    // The row number picks the range: row 1 has -49 to 0. The line is two points at the same
    // height, from the start of that range to its end.
    QCOMPARE(xOf(plots.limitVinOvWarn), (std::vector<double>{-49, 0}));
    QCOMPARE(yOf(plots.limitVinOvWarn), (std::vector<double>{12.5, 12.5}));
    QCOMPARE(plots.limitVoutUvWarn->plot(), plots.plotAt(0));
    QCOMPARE(xOf(plots.limitVoutUvWarn), (std::vector<double>{-99, 0}));
    QVERIFY(!plots.plotAt(0)->itemList(QwtPlotItem::Rtti_PlotCurve).contains(plots.limitVinOvWarn));

    // The flat form of the ranges gives the same line.
    const double flat[4] = {-99, 0, -49, 0};
    plots.setLimitMarker(4.0, flat, plots.limitTempOtWarn, plots.plotAt(1), 1);
    QCOMPARE(xOf(plots.limitTempOtWarn), (std::vector<double>{-49, 0}));

    // A data curve is not a limit line.
    plots.setLimitMarker(1.0, ranges, plots.curveVin, plots.plotAt(0), 0);
    QVERIFY(!plots.curveVin->plot());
}

void TestPlotsTelemetry::limitLineKeepsTheLastValue()
{
    hvn_telemetry_plots plots(1, true);
    double ranges[2][2] = {{-9, 0}, {-9, 0}};
    plots.setLimitMarker(5.0, ranges, plots.limitIinOcFault, plots.plotAt(0), 0);
    // A changed limit moves the existing line. The new value replaces both ends, and the line
    // stays attached once, without a copy left at 5.0.
    plots.setLimitMarker(6.5, ranges, plots.limitIinOcFault, plots.plotAt(0), 0);
    QCOMPARE(yOf(plots.limitIinOcFault), (std::vector<double>{6.5, 6.5}));
    QCOMPARE(plots.plotAt(0)->itemList(QwtPlotItem::Rtti_PlotCurve).count(plots.limitIinOcFault), 1);
    // The curve's two y values are kept in this map under the curve's pointer; at() throws if the
    // line is not in it.
    QCOMPARE(*plots.limitYOf.at(plots.limitIinOcFault), (std::array<double, 2>{6.5, 6.5}));
}

void TestPlotsTelemetry::legendListsLimitLinesOnly()
{
    hvn_telemetry_plots plots(1, true);
    QVERIFY(qobject_cast<QwtLegend *>(plots.plotAt(0)->legend()));
    QCOMPARE(plots.plotAt(0)->plotLayout()->legendPosition(), QwtPlot::TopLegend);

    const std::vector<double> history = series(20);
    double ranges[2][2] = {{-19, 0}, {-19, 0}};
    // Two data curves are drawn as well, to show that they stay out of the legend while the limit
    // lines are listed.
    plots.plotSamples(&history, 20, 100, plots.plotAt(0), plots.curveVin, 0, 1);
    plots.plotSamples(&history, 20, 100, plots.plotAt(0), plots.curveVinAvg, 0, 1);
    plots.setLimitMarker(14, ranges, plots.limitVinOvFault, plots.plotAt(0), 0);
    plots.setLimitMarker(13, ranges, plots.limitVinOvFaultH, plots.plotAt(0), 0);
    plots.setLimitMarker(8, ranges, plots.limitVinUvFaultH, plots.plotAt(0), 0);
    QCOMPARE(legendTitles(plots.plotAt(0)),
             (QStringList{"OV Fault", "OV Fault (H)", "UV Fault(H)"}));
    QVERIFY(plots.limitVinOvFault->testLegendAttribute(QwtPlotCurve::LegendShowLine));
    QCOMPARE(plots.limitVinUvFaultH->pen().color(), QColor(0, 0, 255));
    QCOMPARE(plots.limitVinUvFaultH->pen().style(), Qt::DashLine);
    QCOMPARE(plots.limitVinOvFault->pen().color(), QColor(255, 0, 0));
    QCOMPARE(plots.limitVinOvFault->pen().style(), Qt::SolidLine);
}

void TestPlotsTelemetry::reductionKeepsEachColumnsExtremes_data()
{
    QTest::addColumn<QVector<double>>("y");
    QTest::addColumn<QVector<QPointF>>("expected");
    // Samples x = 0 .. n-1 map onto pixels 0 .. (n-1)/4: four samples per pixel column;
    // y maps one to one onto pixels.
    QTest::newRow("flat") << QVector<double>{5, 5, 5, 5, 5, 5, 5, 5}
                          << QVector<QPointF>{{0, 5}, {0.75, 5}, {1, 5}, {1.75, 5}};
    // Column 0 holds 5, 9, 1, 5: first, high, low and last sample are kept in the order they were
    // taken. Column 1 holds 5, 5, 5, 6, where the first is also the lowest and the last the
    // highest, so two points are enough.
    QTest::newRow("spike up then down")
        << QVector<double>{5, 9, 1, 5, 5, 5, 5, 6}
        << QVector<QPointF>{{0, 5}, {0.25, 9}, {0.5, 1}, {0.75, 5}, {1, 5}, {1.75, 6}};
    QTest::newRow("low before high")
        << QVector<double>{5, 1, 9, 5, 5, 5, 5, 5}
        << QVector<QPointF>{{0, 5}, {0.25, 1}, {0.5, 9}, {0.75, 5}, {1, 5}, {1.75, 5}};
    // In column 0 the first sample is the lowest and the last the highest, so neither is repeated.
    // The fifth sample is alone in column 1 and gives a single point.
    QTest::newRow("extreme at the column's ends")
        << QVector<double>{0, 3, 3, 9, 2}
        << QVector<QPointF>{{0, 0}, {0.75, 9}, {1, 2}};
    QTest::newRow("single sample") << QVector<double>{4} << QVector<QPointF>{{0, 4}};
    // The sample that is not a number takes no part in the extremes and leaves no gap. The 5 at
    // the start is the column's low, so just the 6 is added between first and last.
    QTest::newRow("not a number left out")
        << QVector<double>{5, qQNaN(), 6, 5} << QVector<QPointF>{{0, 5}, {0.5, 6}, {0.75, 5}};
}

void TestPlotsTelemetry::reductionKeepsEachColumnsExtremes()
{
    QFETCH(QVector<double>, y);
    QFETCH(QVector<QPointF>, expected);
    QVector<double> x;
    for (int i = 0; i < y.size(); ++i)
        x << i;
    const QwtPointArrayData series(x, y);
    QwtScaleMap xMap;
    // Sample x lands on pixel x / 4, so x = 3 gives 0.75 and still belongs to column 0, while x =
    // 4 starts column 1. The expected points are in these pixel positions, not in sample numbers.
    xMap.setScaleInterval(0, 4);
    xMap.setPaintInterval(0, 1);
    QwtScaleMap yMap;
    yMap.setScaleInterval(0, 10);
    yMap.setPaintInterval(0, 10);
    // The sample range is given by its first and last index, both included, hence size - 1.
    const QPolygonF reduced = reduceToPixelColumns(series, xMap, yMap, 0, y.size() - 1, false);
    QCOMPARE(QVector<QPointF>(reduced), expected);
}

void TestPlotsTelemetry::longSeriesDrawTheSamePixels()
{
    // 100000 samples of slow ripple with one-sample spikes: every spike must still
    // show, and the picture must match the one of a curve drawn point by point.
    QVector<double> x, y;
    for (int i = 0; i < 100000; ++i) {
        x << i - 99999;
        double value = 10 + std::sin(i * 0.0005) + 0.05 * (i % 7);
        if (i % 25000 == 12345)
            value = i % 2 ? 20 : 0;
        y << value;
    }

    // Draws one curve in a plot of its own with fixed size and scales, so the two pictures differ
    // just by the way the curve is drawn. The plot deletes the attached curve at the end of the
    // call, which is why the curves are passed in with new and not deleted here.
    auto render = [&](QwtPlotCurve *curve) {
        QwtPlot plot;
        plot.setCanvasBackground(Qt::white);
        plot.setAxisScale(QwtPlot::yLeft, -1, 21);
        plot.setAxisScale(QwtPlot::xBottom, -100000, 0);
        curve->setSamples(x, y);
        curve->attach(&plot);
        // At 600 pixels width more than 160 samples fall on a pixel column, so the reduction has
        // plenty to leave out.
        plot.resize(600, 300);
        QImage image(plot.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        plot.render(&image);
        return image;
    };
    const QImage reference = render(new QwtPlotCurve);
    const QImage reduced = render(new DecimatingPlotCurve);

    int differing = 0;
    int drawn = 0;
    for (int row = 0; row < reference.height(); ++row) {
        for (int column = 0; column < reference.width(); ++column) {
            // A pixel counts as drawn if it is not pure white. The comparison is about where there
            // is ink, not about its colour.
            const bool inReference = reference.pixel(column, row) != qRgb(255, 255, 255);
            drawn += inReference;
            differing += inReference != (reduced.pixel(column, row) != qRgb(255, 255, 255));
        }
    }
    QVERIFY(drawn > 1000);
    // Lines from the first to the lowest point of a column may step a pixel apart
    // from the lines through every sample; nothing more.
    QVERIFY2(differing * 100 < drawn, qPrintable(QString("%1 of %2").arg(differing).arg(drawn)));

    // The spikes reach 0 and 20 in both pictures.
    auto rowsReached = [](const QImage &image) {
        int top = image.height(), bottom = 0;
        for (int row = 0; row < image.height(); ++row)
            for (int column = image.width() / 4; column < image.width(); ++column)
                if (qBlue(image.pixel(column, row)) < 128 && qRed(image.pixel(column, row)) < 128) {
                    top = std::min(top, row);
                    bottom = std::max(bottom, row);
                }
        return qMakePair(top, bottom);
    };
    QCOMPARE(rowsReached(reduced), rowsReached(reference));
}

void TestPlotsTelemetry::canvasDrawnStraightLooksAsQwtsOwn()
{
    // The plots draw their canvases straight onto the window, without the picture Qwt keeps of
    // a canvas by default: what they show must be what Qwt's own way shows, frame included.
    hvn_telemetry_plots plots(1, true);
    plots.resize(600, 300);
    plots.show();
    // The canvas gets its real size once the window is shown; the width check further down makes
    // sure the pictures are not compared at a tiny size.
    QVERIFY(QTest::qWaitForWindowExposed(&plots));
    QwtPlot *plot = plots.plotAt(0);
    QVERIFY(plot);
    plots.plotSamples(series(50, 3), 50, 50, plot, plots.curveVin, 0, 1);
    auto *canvas = qobject_cast<QwtPlotCanvas *>(plot->canvas());
    QVERIFY(canvas);
    // Confirms the starting point: without this the first picture might already be drawn through
    // Qwt's stored one, and the comparison would prove nothing.
    QVERIFY(!canvas->testPaintAttribute(QwtPlotCanvas::BackingStore));

    // Replots first, so that a stored picture is renewed before it is used. The magenta ground
    // shows up wherever the canvas leaves a pixel unpainted, so such a place differs between the
    // two ways of drawing.
    auto render = [&] {
        plot->replot();
        QImage image(canvas->size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        canvas->render(&image);
        return image;
    };
    const QImage straight = render();
    QVERIFY(straight.width() > 300);
    // Switches the same canvas to Qwt's default way, so plot, data and size stay the same and just
    // the route to the screen changes.
    canvas->setPaintAttribute(QwtPlotCanvas::BackingStore, true);
    COMPARE_PICTURES(straight, render());
}

QTEST_MAIN(TestPlotsTelemetry)
#include "tst_plots_telemetry.moc"
