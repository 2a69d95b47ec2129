// The limit lines of the telemetry plots, which both page generations draw alike: each line
// stands at a limit register's value, or at a design threshold with its hysteresis taken off
// or added.
#pragma once

#include <functional>
#include <vector>

class QDoubleSpinBox;
class QwtPlot;
class QwtPlotCurve;
class hvn_telemetry_plots;

// Where one limit line takes its value from: a limit register of the device (read with a
// status variable), or the design tool's threshold with its hysteresis taken off or added.
// known, when given, says whether the page has a value of the limit at all (its record shows
// one: read, and converted through settings the page knows); while it has none the line is
// not drawn, whatever the register or the design tool's box would give.
struct LimitSource
{
    enum Kind { Register, Threshold, ThresholdMinus, ThresholdPlus } kind;
    std::function<long double(int *status)> read;
    QDoubleSpinBox *threshold;
    QDoubleSpinBox *hysteresis;
    // Whether the page has a value of the limit now (its record's, or that of the registers a
    // threshold is derived from). Without one (never read, or converted through a setting the
    // page does not know) its line is not drawn and the register is not read for it: a code
    // converted in a guessed scale is no limit. Unset: always.
    std::function<bool()> hasValue = {};
};

struct LimitLine
{
    QwtPlotCurve *line;
    LimitSource source;
};

// Places every line on plot row k over the row's x range. A register that cannot be read (a
// failed transfer, no valid coefficients) is named, by the line's title, to the plot tick's
// read tally (readFailures::Tally); its line keeps the last value the device gave it, or stays
// off the plot when the device never gave it one: no line is better than one at a value the
// device never sent.
void placeLimitLines(const std::vector<LimitLine> &lines, hvn_telemetry_plots *plots,
                     double (*xRanges)[2], QwtPlot *plot, int k);
