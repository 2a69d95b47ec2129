// hvn_2nd_gen_common: the telemetry loop: the read tick's reads (readTick.h holds the steps every
// page's tick takes, and why; a failed read greys the dialog's boxes it feeds), plot tick, start,
// pause and stop.
#include "hvn_2nd_gen_common.h"

#include "AdditionalVoltageTelemetry.h"
#include "MainWindow.h"
#include "hvn_telemetry_plots.h"
#include "pageSteps.h"
#include "plotLimitLines.h"
#include "readFailures.h"
#include "readOutPacing.h"
#include "readTick.h"
#include "telemetryReadOut.h"
#include "telemetryReads.h"

#include <PMBusLib.h>

#include <QAction>
#include <QChar>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QToolButton>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iostream>
#include <utility>
#include <vector>

namespace {

using telemetryReads::isReading;
using telemetryReads::stored;

} // namespace

void hvn_2nd_gen_common::stopReadBoard()
{
    pageSteps::stopReading(this, series);
}

void hvn_2nd_gen_common::pauseReadBoard()
{
    Base::pauseReadBoard();
}

void hvn_2nd_gen_common::startReadBoard()
{
    Base::startReadBoard();
}

namespace {

// The second generation's reads in the read tick (readTick.h holds the steps every page's tick
// takes, and why).
struct SecondGenReads
{
    static constexpr const char *wordName = "READ_DIAGNOSTIC_WORD";
    hvn_2nd_gen_common *page;
    uint8_t statusInput = 0, statusIout = 0;
    bool statusInputOk = false, statusIoutOk = false;
    bool wasReading = false;
    telemetryReads::TelemetryBlocks t{};
    double shuntRaw = 0, voutMaxRaw = 0, voutMinRaw = 0;
    bool shuntOk = false, voutMaxOk = false, voutMinOk = false;

    uint16_t readWord(int *bit, int *first, int *second)
    {
        return readTick::readDiagnosticWordFlags(page->deviceHandle, bit, first, second);
    }

    // STATUS_INPUT and STATUS_IOUT.
    void readStatus(QStringList &failed)
    {
        statusInput = readTick::readStatusInput(page->deviceHandle, &statusInputOk, failed);
        int outWrite = 0, outRead = 0;
        statusIout = PMBusGetSTATUS_IOUT(&outWrite, &outRead, page->deviceHandle);
        statusIoutOk = outWrite == 0 && outRead == 0;
        if (!statusIoutOk)
            failed << QStringLiteral("STATUS_IOUT");
        wasReading = page->readTimer.isActive();
    }

    bool takesSettings() const { return true; }
    // A read-back that finds the chip asleep stops reading (the sleep-mode box follows the
    // chip): the stop has written the run's log and emptied the series, so this tick reads
    // and adds nothing more; a row added now would open the next run.
    bool goesOn() const { return !wasReading || page->readTimer.isActive(); }

    void readLimits(bool, QStringList &failed) { page->readLimitRegistersToGui(&failed); }

    // The peak input power, the telemetry blocks and VAUX, then the shunt voltage and the
    // output-voltage extremes.
    bool readScaled(QStringList &failed)
    {
        t = telemetryReads::readTelemetryBlocks(page->deviceHandle, failed);
        int shuntStatus = 0;
        shuntRaw = double(PMBusGetQP7410_MFR_READ_SHUNT(&shuntStatus, page->deviceHandle));
        shuntOk = shuntStatus == 0 && isReading(shuntRaw);
        if (!shuntOk)
            failed << QStringLiteral("MFR_READ_SHUNT");
        int maxStatus = 0;
        voutMaxRaw = double(PMBusGetQP7410_READ_VOUT_MAX(&maxStatus, page->deviceHandle));
        voutMaxOk = maxStatus == 0 && isReading(voutMaxRaw);
        if (!voutMaxOk)
            failed << QStringLiteral("READ_VOUT_MAX");
        int minStatus = 0;
        voutMinRaw = double(PMBusGetQP7410_READ_VOUT_MIN(&minStatus, page->deviceHandle));
        voutMinOk = minStatus == 0 && isReading(voutMinRaw);
        if (!voutMinOk)
            failed << QStringLiteral("READ_VOUT_MIN");
        return t.presetSeen();
    }

    void show(const readTick::Word &word, bool scaled)
    {
        readOutPacing::Refresh &readOuts = page->readOuts;
        const double shunt = shuntOk ? stored(shuntRaw, 1000) : 0;
        const double voutMax = voutMaxOk ? stored(voutMaxRaw, 1000) : 0;
        const double voutMin = voutMinOk ? stored(voutMinRaw, 1000) : 0;

        // The dialog's boxes follow the tick whether it is shown or not.
        if (AdditionalVoltageTelemetry *extra = page->additionalVoltages) {
            if (voutMaxOk)
                telemetryReadOut::setReading(extra->doubleSpinBox_readVoutMax, voutMax);
            if (voutMinOk)
                telemetryReadOut::setReading(extra->doubleSpinBox_readVoutMin, voutMin);
            // The shunt box reads in millivolts, as the block view's VSHUNT does.
            if (shuntOk)
                telemetryReadOut::setReading(extra->doubleSpinBox_readShunt, shunt * 1000);
            readFailures::markStale(extra->doubleSpinBox_readVoutMax, !voutMaxOk);
            readFailures::markStale(extra->doubleSpinBox_readVoutMin, !voutMinOk);
            readFailures::markStale(extra->doubleSpinBox_readShunt, !shuntOk);
        }

        // The eleven series grow together or not at all: a row with a made-up value would end in
        // the plots and the telemetry log as if the chip had sent it. A full series drops its
        // oldest value, so a long run keeps the newest samples in bounded memory.
        const double sample[PageTelemetrySeries::Count] = {
            stored(t.vout, 1000),    stored(t.vin, 1000),     stored(t.vaux, 1000), stored(t.temp, 10),
            stored(t.pin, 1000),     stored(t.iin, 1000),     stored(t.avgVin, 1000),  stored(t.avgVout, 1000),
            stored(t.avgIin, 1000),  stored(t.avgPin, 1000),  stored(t.avgTemp, 10)};
        if (t.blockOk && t.avgOk && t.vauxOk && scaled) {
            for (int i = 0; i < PageTelemetrySeries::Count; ++i)
                PageTelemetrySeries::append(page->series[i], sample[i]);
        }

        // Read-outs, each from the read it comes from (readTick::showReading).
        const QString volts = QStringLiteral("V");
        readTick::showReading(readOuts, page->label_vout, t.blockOk, "VOUT: ", sample[PageTelemetrySeries::Vout], 3,
                              volts);
        readTick::showReading(readOuts, page->label_vin, t.blockOk, "VIN: ", sample[PageTelemetrySeries::Vin], 3,
                              volts);
        const double vaux = sample[PageTelemetrySeries::Vaux];
        readTick::showReading(readOuts, page->label_vaux, t.vauxOk, "VAUX: ", vaux, 3, volts);
        readTick::showReading(readOuts, page->label_vaux1, t.vauxOk, "VAUX1: ", double(page->vaux1Scale) * vaux, 3,
                              volts);
        readTick::showReading(readOuts, page->label_vshunt, shuntOk, "VSHUNT: ", shunt * 1000, 1, QStringLiteral("mV"));
        readTick::showReading(readOuts, page->label_voutMax, voutMaxOk, "VOUT MAX: ", voutMax, 3, volts);
        readTick::showReading(readOuts, page->label_voutMin, voutMinOk, "VOUT MIN: ", voutMin, 3, volts);
        // The energy meter judges whether its interval may have wrapped by the highest power read in it.
        if (t.blockOk && scaled && page->energyMeter != nullptr)
            page->energyMeter->noteInputPower(t.pin);
        readTick::showReading(readOuts, page->label_pin, t.blockOk && scaled, "PIN: ", sample[PageTelemetrySeries::Pin],
                              3, QStringLiteral("W"));
        readTick::showPeak(page, t.peakOk, scaled, t.peak);
        readTick::showReading(readOuts, page->label_iin, t.blockOk && scaled, "IIN: ", sample[PageTelemetrySeries::Iin],
                              3, QStringLiteral("A"));
        readTick::showReading(readOuts, page->label_temperature, t.blockOk, "TEMP: ", sample[PageTelemetrySeries::Temp],
                              1, QString(QChar(0x00B0)) + QLatin1Char(page->temperatureUnit));
        showLamps(word);
    }

    // Lamps, each only from the registers that arrived.
    void showLamps(const readTick::Word &word)
    {
        readOutPacing::Refresh &readOuts = page->readOuts;
        const int *bit = word.bit;
        const bool wordOk = word.ok;
        if (wordOk) {
            readTick::showLamp(readOuts, page->toolButton_ov, bit[4] != 0, bit[12] != 0);
            readTick::showLamp(readOuts, page->toolButton_uv, bit[5] != 0, bit[13] != 0);
            readTick::showLamp(readOuts, page->toolButton_uv_2, false, bit[15] != 0);
        }
        if (statusInputOk)
            readTick::showLamp(readOuts, page->toolButton_oc, (statusInput & 0x04) != 0, (statusInput & 0x02) != 0);
        if (statusInputOk && statusIoutOk)
            readTick::showLamp(readOuts, page->toolButton_op, (statusIout & 0x01) != 0, (statusInput & 0x01) != 0);
        if (wordOk) {
            readTick::showLamp(readOuts, page->toolButton_ot, bit[2] != 0, bit[10] != 0);
            readTick::showLamp(readOuts, page->toolButton_pgd, bit[11] != 0, false);
            readTick::showLamp(readOuts, page->toolButton_lo, bit[9] != 0, false);
            readTick::showLamp(readOuts, page->toolButton_ff, bit[8] != 0, false);
        }
        // A lamp whose register did not arrive is painted grey and greyed out with its caption: its
        // colour was the last known state, not the present one, and comes back only with a read.
        for (auto [lamp, caption] : {std::pair<QWidget *, QWidget *>{page->toolButton_ov, page->label_ov},
                                     {page->toolButton_uv, page->label_uv}, {page->toolButton_uv_2, page->label_uv_2},
                                     {page->toolButton_ot, page->label_ot}, {page->toolButton_pgd, page->label_pgd},
                                     {page->toolButton_lo, page->label_lo}, {page->toolButton_ff, page->label_ff}})
            readFailures::markLampStale(lamp, caption, !wordOk);
        readFailures::markLampStale(page->toolButton_oc, page->label_oc, !statusInputOk);
        readFailures::markLampStale(page->toolButton_op, page->label_op, !(statusInputOk && statusIoutOk));
    }
};

} // namespace

void hvn_2nd_gen_common::runDLL()
{
    SecondGenReads reads{this};
    readTick::run(this, reads);
}

namespace {

// One plottable quantity, in the order the tick visits them.
struct Quantity
{
    QCheckBox *box;
    int series;
    QwtPlotCurve *curve;
    std::vector<LimitLine> lines;       // set while the warning bars are on
    std::vector<QwtPlotCurve *> extra;  // further lines of the quantity that are only detached
    bool firstTwoPlotsOnly;
    bool setsLineExtent;                // VAUX has no limit lines and leaves the extents alone
    bool titlesBottomAxis;              // re-attaches its curve and names the sample count
    QString axisTitle;
};

} // namespace

void hvn_2nd_gen_common::plotData()
{
    // 1. Nothing to draw while another page hides the plots.
    if (!groupBox_telemetryLogging || !groupBox_telemetryLogging->isVisible())
        return;
    // The limit registers are read on every tick the warning bars are drawn.
    const adapterPass::Pass pass(adapterLink, deviceHandle, adapterPass::Tick);
    readFailures::Tally limitReads(readRuns.plotLimits);

    // 2.
    QCheckBox *const boxes[] = {checkBox_plt_Vout,   checkBox_plt_vin,    checkBox_plt_iin,   checkBox_plt_pin,
                                checkBox_plt_vaux,   checkBox_plt_avevout, checkBox_plt_avevin,
                                checkBox_plt_aveiin, checkBox_plt_avepin, checkBox_plt_temp};
    int checked = 0;
    for (QCheckBox *box : boxes)
        checked += box->isChecked() ? 1 : 0;
    if (checked == 0)
        return;

    hvn_telemetry_plots *plots = telemetryPlots;
    if (!plots)
        return;  // no plot 0 to draw on: as a stack with too few plots, the tick ends
    // 3.
    plots->setGridVisible(mainWindow->actionGridOn->isChecked());

    const bool warningBars = mainWindow->actionWarning_bars_On->isChecked();
    const int depth = -plotDepth;
    const PMBusDeviceHandle handle = deviceHandle;

    // A line stands only where the page's record has a value of its limits: one never read, or
    // converted through a setting the page does not know (a current or power limit while the
    // range or the sense resistor is unread), is no line, whatever the chip or a design box says.
    using S = LimitSource;
    const ChipHolds *record = &chipHolds;
    auto shown = [record](std::initializer_list<uint8_t> commands) {
        const QList<uint8_t> limits(commands);
        return [record, limits] {
            for (uint8_t command : limits)
                if (record->shown(command) == ChipHolds::Shown::Unread)
                    return false;
            return true;
        };
    };
    auto reg = [handle, &shown](uint8_t command, long double (*get)(int *, int *, PMBusDeviceHandle)) {
        return LimitSource{S::Register, [get, handle](int *status) { return get(nullptr, status, handle); },
                           nullptr, nullptr, shown({command})};
    };
    auto regA = [handle, &shown](uint8_t command, long double (*get)(int *, PMBusDeviceHandle)) {
        return LimitSource{S::Register, [get, handle](int *status) { return get(status, handle); }, nullptr,
                           nullptr, shown({command})};
    };
    const LimitSource voutUv = reg(0x43, PMBusGetVOUT_UV_WARN_LIMIT);
    const LimitSource vinUv = reg(0x58, PMBusGetVIN_UV_WARN_LIMIT);
    const LimitSource vinOv = reg(0x57, PMBusGetVIN_OV_WARN_LIMIT);
    const LimitSource ovlo{S::Threshold, nullptr, doubleSpinBox_ovloThreshold, nullptr, shown({0x55})};
    const LimitSource ovloH{S::ThresholdMinus, nullptr, doubleSpinBox_ovloThreshold, doubleSpinBox_ovloHysteresis,
                           shown({0x55, 0xF0})};
    const LimitSource uvlo{S::Threshold, nullptr, doubleSpinBox_uvloThreshold, nullptr, shown({0x59})};
    const LimitSource uvloH{S::ThresholdPlus, nullptr, doubleSpinBox_uvloThreshold, doubleSpinBox_uvloHysteresis,
                           shown({0x59, 0xF1})};
    const LimitSource ocWarn = reg(0x5D, PMBusGetIIN_OC_WARN_LIMIT);
    const LimitSource ocFault = regA(0x5B, PMBusGetIIN_OC_FAULT_LIMIT);
    const LimitSource opWarn = regA(0xD4, PMBusGetQP7410_MFR_PIN_OP_WARN_LIMIT);
    const LimitSource opFault = regA(0x68, PMBusGetPOUT_OP_FAULT_LIMIT);
    const LimitSource otWarn = reg(0x51, PMBusGetOT_WARN_LIMIT);
    const LimitSource otFault = reg(0x4F, PMBusGetOT_FAULT_LIMIT);

    const hvn_telemetry_plots &p = *plots;
    const Quantity quantities[] = {
        {checkBox_plt_Vout, PageTelemetrySeries::Vout, p.curveVout, {{p.limitVoutUvWarn, voutUv}},
         {p.limitVoutPgFault, p.limitVoutPgFaultH}, false, true, false, QStringLiteral("V Out (Volts)")},
        {checkBox_plt_vin, PageTelemetrySeries::Vin, p.curveVin,
         {{p.limitVinUvWarn, vinUv}, {p.limitVinOvWarn, vinOv}, {p.limitVinOvFault, ovlo},
          {p.limitVinOvFaultH, ovloH}, {p.limitVinUvFault, uvlo}, {p.limitVinUvFaultH, uvloH}},
         {}, false, true, false, QStringLiteral("V In (Volts)")},
        {checkBox_plt_iin, PageTelemetrySeries::Iin, p.curveIin,
         {{p.limitIinOcWarn, ocWarn}, {p.limitIinOcFault, ocFault}}, {}, true, true, false,
         QStringLiteral("I In (Amps)")},
        {checkBox_plt_pin, PageTelemetrySeries::Pin, p.curvePin,
         {{p.limitPinOpWarn, opWarn}, {p.limitPinOpFault, opFault}}, {}, true, true, false,
         QStringLiteral("P In (Watts)")},
        {checkBox_plt_vaux, PageTelemetrySeries::Vaux, p.curveVaux, {}, {}, true, false, false,
         QStringLiteral("V Aux (Volts)")},
        {checkBox_plt_avevout, PageTelemetrySeries::AvgVout, p.curveVoutAvg, {{p.limitVoutAvgUvWarn, voutUv}}, {},
         false, true, false, QStringLiteral("V Out (Volts) (Avg)")},
        {checkBox_plt_avevin, PageTelemetrySeries::AvgVin, p.curveVinAvg,
         {{p.limitVinAvgUvWarn, vinUv}, {p.limitVinAvgOvWarn, vinOv}, {p.limitVinAvgOvFault, ovlo},
          {p.limitVinAvgOvFaultH, ovloH}, {p.limitVinAvgUvFault, uvlo}, {p.limitVinAvgUvFaultH, uvloH}},
         {}, true, true, false, QStringLiteral("V In (Volts) (Avg)")},
        {checkBox_plt_aveiin, PageTelemetrySeries::AvgIin, p.curveIinAvg, {{p.limitIinAvgOcWarn, ocWarn}}, {},
         true, true, true, QStringLiteral("I In (Amps) (Avg)")},
        {checkBox_plt_avepin, PageTelemetrySeries::AvgPin, p.curvePinAvg, {{p.limitPinAvgOpWarn, opWarn}}, {},
         true, true, false, QStringLiteral("P In (Watts) (Avg)")},
        {checkBox_plt_temp, PageTelemetrySeries::Temp, p.curveTemp,
         {{p.limitTempOtWarn, otWarn}, {p.limitTempOtFault, otFault}}, {}, true, true, true,
         QStringLiteral("Temperature (") + QChar(0x00B0) + QStringLiteral("C)")},
    };

    // 4.
    int k = 0;
    for (const Quantity &q : quantities) {
        if (!q.box->isChecked() || (q.firstTwoPlotsOnly && k >= 2)) {
            q.curve->detach();
            for (const LimitLine &l : q.lines)
                l.line->detach();
            for (QwtPlotCurve *line : q.extra)
                line->detach();
            continue;
        }
        const SampleSeries &samples = series[q.series];
        const int n = int(std::min<size_t>(samples.size(), size_t(std::max(depth, 0))));
        if (q.setsLineExtent && k < 2) {
            limitLineX[k][0] = 1 - n;
            limitLineX[k][1] = 0;
        }
        QwtPlot *plot = plots->plotAt(k);
        if (!plot)
            return;  // fewer plots than checked boxes: the tick ends here
        if (n > 0)
            plots->plotSamples(samples.data(), samples.size(), n, depth, plot, q.curve, k, checked);

        if (warningBars) {
            placeLimitLines(q.lines, plots, limitLineX, plot, k);
        } else {
            for (const LimitLine &l : q.lines)
                l.line->detach();
            for (QwtPlotCurve *line : q.extra)
                line->detach();
        }

        if (q.titlesBottomAxis) {
            q.curve->attach(plot);
            if (k == checked - 1)
                plot->setAxisTitle(QwtPlot::xBottom, QStringLiteral("Last %1 of %2 samples")
                                                         .arg(n)
                                                         .arg(series[PageTelemetrySeries::Vout].size()));
        }
        plot->setAxisTitle(QwtPlot::yLeft, q.axisTitle);
        plot->replot();
        if (q.series != PageTelemetrySeries::Temp)
            ++k;
    }

    // 5. The last tick after reading stopped draws once more and ends the plot timer.
    if (!readTimer.isActive())
        plotTimer.stop();
}
