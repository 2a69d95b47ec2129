// The stack of telemetry plots.
#include "telemetry_plots.h"

#include <QGridLayout>

#include <qwt_legend.h>
#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_grid.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_widget.h>

#include <vector>

struct telemetry_plots::PrivateData
{
    bool axisFlags[QwtPlot::axisCnt] = {true, true, true, false};
    std::vector<QwtPlot *> plots;
    std::vector<QwtPlotGrid *> grids;
};

telemetry_plots::telemetry_plots(int rowCount, bool gridShown, QWidget *parent)
    : QFrame(parent)
    , d_data(new PrivateData)
{
    const size_t rows = rowCount > 0 ? size_t(rowCount) : 0;
    d_data->plots.resize(rows, nullptr);
    d_data->grids.resize(rows, nullptr);

    QGridLayout *layout = new QGridLayout(this);

    for (size_t i = 0; i < rows; ++i) {
        QwtPlot *plot = new QwtPlot(this);
        layout->addWidget(plot, int(i), 0);
        for (int axis = 0; axis < QwtPlot::axisCnt; ++axis)
            connect(plot->axisWidget(axis), &QwtScaleWidget::scaleDivChanged, this,
                    &telemetry_plots::scaleDivChanged);

        d_data->plots[i] = plot;
        QwtPlotGrid *grid = new QwtPlotGrid;
        d_data->grids[i] = grid;

        QwtLegend *legend = new QwtLegend(plot);
        plot->insertLegend(legend, QwtPlot::TopLegend);

        grid->enableX(true);
        grid->enableY(true);
        grid->setMajorPen(QPen(QBrush(Qt::gray), 0, Qt::DotLine));
        grid->attach(plot);
        if (!gridShown)
            grid->hide();

        plot->setCanvasBackground(QBrush(Qt::white, Qt::SolidPattern));
        // Every plot tick draws the canvas anew, so a picture of it kept for repaints would only
        // be drawn and then copied at each tick; its frame, drawn into that picture, costs more
        // than the curves. The canvas draws straight onto the window instead.
        if (auto *canvas = qobject_cast<QwtPlotCanvas *>(plot->canvas()))
            canvas->setPaintAttribute(QwtPlotCanvas::BackingStore, false);
    }

    refreshAxes();
}

telemetry_plots::~telemetry_plots()
{
    delete d_data;
}

int telemetry_plots::plotCount() const
{
    QGridLayout *grid = qobject_cast<QGridLayout *>(layout());
    if (!grid)
        return 0;
    // An empty QGridLayout still reports one row; a stack without plots has none.
    return grid->count() > 0 ? grid->rowCount() : 0;
}

QwtPlot *telemetry_plots::plotAt(int row)
{
    if (row < 0 || size_t(row) >= d_data->plots.size())
        return nullptr;
    return d_data->plots[size_t(row)];
}

const QwtPlot *telemetry_plots::plotAt(int row) const
{
    if (row < 0 || size_t(row) >= d_data->plots.size())
        return nullptr;
    return d_data->plots[size_t(row)];
}

bool telemetry_plots::axisShown(int axis) const
{
    if (axis < 0 || axis >= QwtPlot::axisCnt)
        return false;
    return d_data->axisFlags[axis];
}

void telemetry_plots::setAxisShown(int axis, bool shown)
{
    if (axis < 0 || axis >= QwtPlot::axisCnt || d_data->axisFlags[axis] == shown)
        return;
    d_data->axisFlags[axis] = shown;
    refreshAxes();
}

void telemetry_plots::alignScales(int axis)
{
    if (axis != QwtPlot::yLeft && axis != QwtPlot::yRight)
        return;

    double maxExtent = 0;
    for (QwtPlot *plot : d_data->plots) {
        if (!plot)
            continue;
        QwtScaleWidget *scaleWidget = plot->axisWidget(axis);
        QwtScaleDraw *scaleDraw = scaleWidget->scaleDraw();
        scaleDraw->setMinimumExtent(0);
        maxExtent = std::max(maxExtent, scaleDraw->extent(scaleWidget->font()));
    }
    for (QwtPlot *plot : d_data->plots) {
        if (plot)
            plot->axisWidget(axis)->scaleDraw()->setMinimumExtent(maxExtent);
    }
}

void telemetry_plots::refreshAxes()
{
    for (size_t i = 0; i < d_data->plots.size(); ++i) {
        QwtPlot *plot = d_data->plots[i];
        if (!plot)
            continue;

        bool shown[QwtPlot::axisCnt];
        shown[QwtPlot::yLeft] = d_data->axisFlags[QwtPlot::yLeft];
        shown[QwtPlot::yRight] = d_data->axisFlags[QwtPlot::yRight];
        shown[QwtPlot::xBottom] = d_data->axisFlags[QwtPlot::xBottom];
        // A top scale belongs above the whole stack, so only the first row may show one.
        shown[QwtPlot::xTop] = d_data->axisFlags[QwtPlot::xTop] && i == 0;

        for (int axis : {int(QwtPlot::yLeft), int(QwtPlot::yRight)}) {
            // A vertical axis keeps its place even when hidden, so the canvases stay aligned.
            plot->enableAxis(axis, true);
            QwtScaleDraw *scaleDraw = plot->axisScaleDraw(axis);
            scaleDraw->enableComponent(QwtAbstractScaleDraw::Backbone, shown[axis]);
            scaleDraw->enableComponent(QwtAbstractScaleDraw::Ticks, shown[axis]);
            scaleDraw->enableComponent(QwtAbstractScaleDraw::Labels, shown[axis]);
        }
        for (int axis : {int(QwtPlot::xBottom), int(QwtPlot::xTop)})
            plot->enableAxis(axis, shown[axis]);
    }

    alignScales(QwtPlot::yLeft);
    alignScales(QwtPlot::yRight);

    for (QwtPlot *plot : d_data->plots) {
        if (!plot)
            continue;
        // The new minimum extents only take effect once the plot lays itself out again.
        plot->updateLayout();
        plot->replot();
    }
}

void telemetry_plots::setGridVisible(bool visible)
{
    for (QwtPlotGrid *grid : d_data->grids) {
        if (!grid)
            continue;
        if (visible && !grid->isVisible())
            grid->show();
        else if (!visible && grid->isVisible())
            grid->hide();
    }
}

void telemetry_plots::setAxisScale(int row, int axis, double minimum, double maximum, double step)
{
    QwtPlot *plot = plotAt(row);
    if (!plot)
        return;
    plot->setAxisScale(axis, minimum, maximum, step);
    plot->updateAxes();
}

void telemetry_plots::scaleDivChanged()
{
}
