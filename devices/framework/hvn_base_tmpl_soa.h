// Body of hvn_base_tmpl::updateSOAplot: the MOSFET operating area that the design's
// current and power limits allow, beside the SOA curve chosen in the SOA table dialog.
#pragma once

#include "hvn_base_tmpl.h"

#include "Dialog_SOA_table.h"
#include "SOAprofile.h"
#include "soa_plot.h"

#include <QDoubleSpinBox>
#include <QFont>
#include <QVector>

#include <qwt_text.h>

#include <initializer_list>

#include <algorithm>
#include <cmath>
#include <vector>

namespace hvn_soa_detail {

// Drain current the controller allows at drain-source voltage v: the current limit, or
// the power limit where that is lower. At 0 V the power limit allows any current, so the
// current limit holds (and 0 W / 0 V gives no NaN).
inline double allowedCurrent(double power, double currentLimit, double v)
{
    if (v <= 0.0)
        return currentLimit;
    return std::min(power / v, currentLimit);
}

// Three points from `from` to `to` with the knee (where the power limit takes over from
// the current limit) kept between them.
inline QVector<double> kneeXs(double power, double currentLimit, double from, double to)
{
    const double knee = std::min(std::max(from, power / currentLimit), to);
    return QVector<double>{from, knee, to};
}

// Bounds of a log axis without curves to scale to: whole decades around [low, high], at
// least one decade wide; anything not positive stands for 1. A bound on a decade (0.1, whose
// logarithm comes out a hair off -1) stays on it.
inline double wholeDecadeBelow(double low)
{
    return low > 0.0 ? std::pow(10.0, std::floor(std::log10(low) + 1e-9)) : 1.0;
}

inline double wholeDecadeAbove(double high, double low)
{
    const double bottom = wholeDecadeBelow(low);
    const double top = high > 0.0 ? std::pow(10.0, std::ceil(std::log10(high) - 1e-9)) : bottom;
    return std::max(top, bottom * 10.0);
}

inline QVector<double> currentsAt(double power, double currentLimit, const QVector<double> &xs)
{
    QVector<double> ys;
    for (double x : xs)
        ys.append(allowedCurrent(power, currentLimit, x));
    return ys;
}

}  // namespace hvn_soa_detail

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::updateSOAplot(SOAprofile *profile)
{
    using namespace hvn_soa_detail;

    if (profile && profile->plot && profile->dialog && this->doubleSpinBox_minCurrentLimit) {
        soa_plot *plot = profile->plot;
        const std::vector<double> &soaVds = profile->dialog->soaVds;
        const std::vector<double> &soaId = profile->dialog->soaId;
        const bool haveSoa = !soaVds.empty() && !soaId.empty();

        // The operating area starts where the MOSFET's own curve starts, so both share the
        // lower-left corner of the log-log plot.
        const double vFloor = haveSoa ? *std::min_element(soaVds.begin(), soaVds.end()) : 0.1;
        const double iFloor = haveSoa ? *std::min_element(soaId.begin(), soaId.end()) : 1.0;

        // A limit derived from a register the page has no value of (never read, or converted
        // through a setting it does not know) is no limit: its box shows nothing (heldControls),
        // and the plot draws nothing of it either.
        const auto known = [this](std::initializer_list<QWidget *> boxes) {
            for (QWidget *box : boxes)
                if (heldControls.state(box) == ChipHolds::Shown::Unread)
                    return false;
            return true;
        };
        const bool powerKnown = known(
            {this->doubleSpinBox_minPowerLimit, this->doubleSpinBox_typPowerLimit, this->doubleSpinBox_maxPowerLimit});
        const bool currentKnown = known({this->doubleSpinBox_minCurrentLimit, this->doubleSpinBox_typCurrentLimit,
                                         this->doubleSpinBox_maxCurrentLimit});
        const double power[3] = {powerKnown ? this->doubleSpinBox_minPowerLimit->value() : 0.0,
                                 powerKnown ? this->doubleSpinBox_typPowerLimit->value() : 0.0,
                                 powerKnown ? this->doubleSpinBox_maxPowerLimit->value() : 0.0};
        const double current[3] = {this->doubleSpinBox_minCurrentLimit->value(),
                                   this->doubleSpinBox_typCurrentLimit->value(),
                                   this->doubleSpinBox_maxCurrentLimit->value()};

        if (!currentKnown) {
            for (QwtPlotCurve *curve : {&plot->curveMin, &plot->curveTyp, &plot->curveMax, &plot->curveG,
                                        &plot->curveB, &plot->curveY})
                curve->detach();
            QwtText title(QStringLiteral("FET Power - Operational Area\nCurrent limit not read from the chip"));
            title.setFont(QFont(QStringLiteral("Courier"), 10, QFont::Bold));
            title.setRenderFlags(Qt::AlignCenter | Qt::TextWordWrap);
            plot->setTitle(title);
            plot->replot();
        }
        // A design not calculated yet has no current limits; keep what the plot shows.
        else if (current[0] != 0.0 && current[1] != 0.0 && current[2] != 0.0) {
            double vin = this->doubleSpinBox_inputVoltage->value();
            if (vin == 0.0)
                vin = vinNominal;

            enum { Min, Typ, Max };
            QVector<double> opX[3], opY[3], contX[3], contY[3];
            for (int level = Min; level <= Max; ++level) {
                opX[level] = kneeXs(power[level], current[level], vFloor, vin);
                opY[level] = currentsAt(power[level], current[level], opX[level]);
                contX[level] = kneeXs(power[level], current[level], vin, vinMax);
                contY[level] = currentsAt(power[level], current[level], contX[level]);
            }

            // A power limit of 0 W (a chip whose MOSFET limit reads 0) allows no current
            // anywhere above 0 V: its curve has no point a log axis can show, and drawn it
            // would stretch the axis down to 1e-100. Only positive limits are drawn.
            bool drawn[3];
            for (int level = Min; level <= Max; ++level)
                drawn[level] = power[level] > 0.0;
            const bool anyDrawn = drawn[Min] || drawn[Typ] || drawn[Max];

            // Each curve closes downwards at its right end, onto the drawn curve below it; the
            // lowest drawn one onto the bottom of the MOSFET curve (or 1 A without one).
            int lowest = Min;
            while (lowest < Max && !drawn[lowest])
                ++lowest;
            const double minClose =
                std::min(*std::min_element(opY[lowest].begin(), opY[lowest].end()), iFloor);
            for (int level = Min; level <= Max; ++level) {
                int below = level - 1;
                while (below >= Min && !drawn[below])
                    --below;
                opX[level].append(vin);
                opY[level].append(below < Min ? minClose : opY[below][2]);
                contX[level].append(vinMax);
                contY[level].append(below < Min ? minClose : contY[below][2]);
            }

            QwtText title;
            title.setFont(QFont(QStringLiteral("Courier"), 10, QFont::Bold));
            // The plot is often narrower than a line of the title in this font: wrap at word
            // breaks, and the plot's layout makes the title as tall as the wrapped lines need,
            // instead of cutting both ends off a single centred line.
            title.setRenderFlags(Qt::AlignCenter | Qt::TextWordWrap);
            if (haveSoa) {
                // The dialog keeps both lists equally long; never read past the shorter one.
                const int n = int(std::min(soaVds.size(), soaId.size()));
                plot->curveSOA.setSamples(soaVds.data(), soaId.data(), n);
                plot->curveSOA.attach(plot);
                title.setText(QStringLiteral("FET Power - Operational Area with SOA for\n")
                              + profile->dialog->soaDataSetName);
            } else {
                title.setText(QStringLiteral("FET Power - Operational Area"));
                plot->curveSOA.detach();
            }

            QwtPlotCurve *const operating[3] = {&plot->curveMin, &plot->curveTyp, &plot->curveMax};
            QwtPlotCurve *const beyond[3] = {&plot->curveG, &plot->curveB, &plot->curveY};
            for (int level = Max; level >= Min; --level) {
                beyond[level]->setSamples(contX[level], contY[level]);
                operating[level]->setSamples(opX[level], opY[level]);
            }
            for (QwtPlotCurve *const *curves : {beyond, operating}) {
                for (int level = Max; level >= Min; --level) {
                    if (drawn[level])
                        curves[level]->attach(plot);
                    else
                        curves[level]->detach();
                }
            }
            if (anyDrawn) {
                plot->setAxisAutoScale(QwtPlot::xBottom, true);
                plot->setAxisAutoScale(QwtPlot::yLeft, true);
            } else {
                // Nothing to scale to: the axes span what the curves would, from the lowest
                // voltage to the highest input voltage and from the bottom of the MOSFET curve
                // to the current limit, in whole decades as the plot's own scaling gives them.
                const double xLow = vFloor, yLow = std::min(iFloor, current[Min]);
                double xHigh = vinMax, yHigh = current[Max];
                if (haveSoa) {
                    xHigh = std::max(xHigh, *std::max_element(soaVds.begin(), soaVds.end()));
                    yHigh = std::max(yHigh, *std::max_element(soaId.begin(), soaId.end()));
                }
                plot->setAxisScale(QwtPlot::xBottom, wholeDecadeBelow(xLow), wholeDecadeAbove(xHigh, xLow));
                plot->setAxisScale(QwtPlot::yLeft, wholeDecadeBelow(yLow), wholeDecadeAbove(yHigh, yLow));
                title.setText(title.text() + (powerKnown ? QStringLiteral("\nNo power limit set")
                                                         : QStringLiteral("\nPower limit not read from the chip")));
            }
            plot->insertLegend(&plot->legend, QwtPlot::RightLegend);
            plot->setTitle(title);
            plot->replot();
        }
    }

    // The fault-timeout warning follows every change of the chosen SOA curve.
    checkSOAfaultTimeout();
}
