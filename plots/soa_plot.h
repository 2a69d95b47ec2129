// The log-log plot of drain current over drain-source voltage on which a device
// page draws its FET power limits and the chosen MOSFET SOA curve.
#pragma once

#include <qwt_legend.h>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>

class soa_plot : public QwtPlot
{
public:
    explicit soa_plot(QWidget *parent = nullptr);

    // Power-limit lines of the design up to its input voltage.
    QwtPlotCurve curveMax;
    QwtPlotCurve curveTyp;
    QwtPlotCurve curveMin;
    // The same three lines, dotted, beyond the input voltage.
    QwtPlotCurve curveY;
    QwtPlotCurve curveB;
    QwtPlotCurve curveG;
    // The MOSFET's SOA curve chosen in the SOA table dialog.
    QwtPlotCurve curveSOA;
    QwtPlotGrid grid;
    // Inserted by the page on its first update, not here.
    QwtLegend legend;
};
