// The points a curve holds, read back one coordinate at a time.
#pragma once

#include <qwt_plot_curve.h>

#include <vector>

inline std::vector<double> xOf(const QwtPlotCurve *curve)
{
    std::vector<double> x;
    for (size_t i = 0; i < curve->dataSize(); ++i)
        x.push_back(curve->sample(int(i)).x());
    return x;
}

inline std::vector<double> yOf(const QwtPlotCurve *curve)
{
    std::vector<double> y;
    for (size_t i = 0; i < curve->dataSize(); ++i)
        y.push_back(curve->sample(int(i)).y());
    return y;
}
