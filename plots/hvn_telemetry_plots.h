// The telemetry plot stack of a device page: one curve per telemetry quantity and
// one horizontal line per warning or fault limit, drawn on the rows of the stack.
#pragma once

#include "telemetry_plots.h"

#include <array>
#include <map>
#include <vector>

class QPen;
class QString;
class QwtPlot;
class QwtPlotCurve;

class hvn_telemetry_plots : public telemetry_plots
{
    Q_OBJECT

public:
    hvn_telemetry_plots(int rowCount, bool gridShown, QWidget *parent = nullptr);
    ~hvn_telemetry_plots() override;

    static QwtPlotCurve *newLimitCurve(const QString &title, const QPen &pen);

    // Puts the newest n samples of the history on a row, against the offsets
    // -(n - 1) .. 0; the last row's bottom axis names how many are shown.
    void plotSamples(const std::vector<double> *history, int n, int depth, QwtPlot *plot,
                     QwtPlotCurve *curve, int row, int rowCount);
    void plotSamples(const std::vector<double> &history, int n, int depth, QwtPlot *plot,
                     QwtPlotCurve *curve, int row, int rowCount)
    {
        plotSamples(&history, n, depth, plot, curve, row, rowCount);
    }
    // The same for a history of historySize values held contiguously at history.
    void plotSamples(const double *history, std::size_t historySize, int n, int depth, QwtPlot *plot,
                     QwtPlotCurve *curve, int row, int rowCount);

    // Draws a limit as a horizontal line over the x range of the row. xRanges holds
    // the first and last x of row 0, then those of row 1.
    void setLimitMarker(double value, const double *xRanges, QwtPlotCurve *curve, QwtPlot *plot,
                        int row);
    void setLimitMarker(double value, double (*xRanges)[2], QwtPlotCurve *curve, QwtPlot *plot,
                        int row)
    {
        setLimitMarker(value, xRanges ? &xRanges[0][0] : nullptr, curve, plot, row);
    }

    QwtPlotCurve *curveVout;
    QwtPlotCurve *curveVin;
    QwtPlotCurve *curveVaux;
    QwtPlotCurve *curveVoutAvg;
    QwtPlotCurve *curveVinAvg;
    QwtPlotCurve *curveVauxAvg;
    QwtPlotCurve *curveIin;
    QwtPlotCurve *curvePin;
    QwtPlotCurve *curveIinAvg;
    QwtPlotCurve *curvePinAvg;
    QwtPlotCurve *curveTemp;

    QwtPlotCurve *limitVoutUvWarn;
    QwtPlotCurve *limitVoutAvgUvWarn;
    QwtPlotCurve *limitVoutPgFault;
    QwtPlotCurve *limitVoutAvgPgFault;
    QwtPlotCurve *limitVoutPgFaultH;
    QwtPlotCurve *limitVoutAvgPgFaultH;
    QwtPlotCurve *limitVinOvWarn;
    QwtPlotCurve *limitVinAvgOvWarn;
    QwtPlotCurve *limitVinUvWarn;
    QwtPlotCurve *limitVinAvgUvWarn;
    QwtPlotCurve *limitVinOvFault;
    QwtPlotCurve *limitVinAvgOvFault;
    QwtPlotCurve *limitVinOvFaultH;
    QwtPlotCurve *limitVinAvgOvFaultH;
    QwtPlotCurve *limitVinUvFault;
    QwtPlotCurve *limitVinAvgUvFault;
    QwtPlotCurve *limitVinUvFaultH;
    QwtPlotCurve *limitVinAvgUvFaultH;
    QwtPlotCurve *limitIinOcWarn;
    QwtPlotCurve *limitIinOcFault;
    QwtPlotCurve *limitIinAvgOcWarn;
    QwtPlotCurve *limitPinOpWarn;
    QwtPlotCurve *limitPinOpFault;
    QwtPlotCurve *limitPinAvgOpWarn;
    QwtPlotCurve *limitTempOtWarn;
    QwtPlotCurve *limitTempOtFault;
    QwtPlotCurve *limitVauxOvWarn;
    QwtPlotCurve *limitVauxAvgOvWarn;
    QwtPlotCurve *limitVauxUvWarn;
    QwtPlotCurve *limitVauxAvgUvWarn;

    // The last value given for each limit line, twice: the y of both its ends.
    std::array<std::array<double, 2>, 30> limitY{};
    // Sample offsets of the data curves on row 0 and on every other row; the pages
    // empty them when reading stops.
    std::vector<double> xSamplesFirstRow;
    std::vector<double> xSamplesOtherRows;
    std::map<QwtPlotCurve *, std::array<double, 2> *> limitYOf;

private:
    std::vector<QwtPlotCurve *> allCurves() const;
};
