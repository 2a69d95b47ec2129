// The log-log SOA plot.
#include "soa_plot.h"

#include <qwt_scale_engine.h>

namespace {

// Sets up a plot with logarithmic voltage and current axes, a grid and the curve pens, and leaves
// the curves empty and unattached for its user to fill. Curves, grid and legend are members held
// by value, so they are destroyed before the QwtPlot base; each plot item detaches itself then,
// and the plot does not try to delete it.
QPen curvePen(const QColor &colour, Qt::PenStyle style)
{
    return QPen(QBrush(colour, Qt::SolidPattern), 2, style, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

soa_plot::soa_plot(QWidget *parent)
    : QwtPlot(parent)
    , curveMax("Max")
    , curveTyp("Typ")
    , curveMin("Min")
    , curveY("y:")
    , curveB("b:")
    , curveG("g:")
    , curveSOA("SOA")
    , legend(nullptr)
{
    // SOA curves of MOSFET data sheets span decades on both axes.
    setAxisScaleEngine(xBottom, new QwtLogScaleEngine(10));
    // Each axis needs an engine of its own because the plot takes ownership and deletes it.
    setAxisScaleEngine(yLeft, new QwtLogScaleEngine(10));

    setCanvasBackground(QBrush(Qt::white, Qt::SolidPattern));

    setAxisTitle(xBottom, "Vds (V)");
    setAxisTitle(yLeft, "Id (A)");

    setAxisAutoScale(yLeft, true);

    // On a log axis the minor lines mark the steps within a decade, such as 2 to 9 between 1 and
    // 10.
    grid.enableXMin(true);
    grid.enableYMin(true);
    grid.setMinorPen(QPen(QBrush(Qt::gray), 0, Qt::DotLine));
    grid.attach(this);

    // The continuations repeat the colours of Max, Typ and Min; one entry each is enough.
    curveY.setItemAttribute(QwtPlotItem::Legend, false);
    curveB.setItemAttribute(QwtPlotItem::Legend, false);
    curveG.setItemAttribute(QwtPlotItem::Legend, false);

    const QColor orange(255, 165, 0);
    curveY.setPen(curvePen(orange, Qt::DotLine));
    curveB.setPen(curvePen(Qt::blue, Qt::DotLine));
    curveG.setPen(curvePen(Qt::green, Qt::DotLine));
    curveMax.setPen(curvePen(orange, Qt::SolidLine));
    curveTyp.setPen(curvePen(Qt::blue, Qt::SolidLine));
    curveMin.setPen(curvePen(Qt::green, Qt::SolidLine));
    curveSOA.setPen(curvePen(Qt::red, Qt::SolidLine));

    for (QwtPlotCurve *curve : {&curveMax, &curveTyp, &curveMin, &curveY, &curveB, &curveG, &curveSOA})
        curve->setYAxis(yLeft);

    legend.setFrameStyle(QFrame::Box | QFrame::Sunken);
}
