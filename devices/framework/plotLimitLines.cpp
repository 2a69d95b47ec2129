#include "plotLimitLines.h"

#include "hvn_telemetry_plots.h"
#include "readFailures.h"
#include "telemetryReads.h"

#include <QDoubleSpinBox>

#include <qwt_plot_curve.h>
#include <qwt_text.h>

void placeLimitLines(const std::vector<LimitLine> &lines, hvn_telemetry_plots *plots,
                     double (*xRanges)[2], QwtPlot *plot, int k)
{
    for (const LimitLine &l : lines) {
        const LimitSource &s = l.source;
        if (s.hasValue && !s.hasValue()) {
            l.line->detach();
            continue;
        }
        double value = 0;
        switch (s.kind) {
        case LimitSource::Register: {
            int status = 0;
            value = double(s.read(&status));
            if (status != 0 || !telemetryReads::isReading(value)) {
                readFailures::Tally::failed(l.line->title().text());
                // A line the device gave a value before stays at it while the register
                // cannot be read, and so does the scale: without it the axis would zoom onto
                // the last readings' noise. A line never read stays off.
                if (l.line->dataSize() > 0)
                    plots->setLimitMarker(l.line->sample(0).y(), xRanges, l.line, plot, k);
                else
                    l.line->detach();
                continue;
            }
            readFailures::Tally::succeeded();
            break;
        }
        case LimitSource::Threshold:
            value = s.threshold->value();
            break;
        case LimitSource::ThresholdMinus:
            value = s.threshold->value() - s.hysteresis->value();
            break;
        case LimitSource::ThresholdPlus:
            value = s.threshold->value() + s.hysteresis->value();
            break;
        }
        plots->setLimitMarker(value, xRanges, l.line, plot, k);
    }
}
