// hvn_2nd_gen_common: the telemetry loop: read tick, plot tick, start, pause and stop.
//
// Every read of the tick passes a status variable, although the library would report a
// failed transfer by itself: the tick has to know which values it really got. A failed read
// adds no row to the sample series, empties the read-outs it feeds (the dialog's boxes are
// greyed out), and never reaches the device as a command (no CLEAR_FAULTS, no configuration
// re-read on a word the chip did not send). The event log hears when the tick's reads start
// failing and when they come through again.
#include "hvn_2nd_gen_common.h"

#include "AdditionalVoltageTelemetry.h"
#include "MainWindow.h"
#include "hvn_telemetry_plots.h"
#include "pageSteps.h"
#include "plotLimitLines.h"
#include "readFailures.h"
#include "readOutPacing.h"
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

const char *const lampFault = "background-color: rgb(255, 0, 0);";
const char *const lampWarning = "background-color: rgb(255, 164, 52);";
const char *const lampNormal = "background-color: rgb(85, 170, 0);";

using telemetryReads::isReading;
using telemetryReads::stored;

void setLamp(readOutPacing::Refresh &readOuts, QToolButton *lamp, bool fault, bool warning)
{
    readOuts.setLampStyle(lamp, fault ? lampFault : warning ? lampWarning : lampNormal);
}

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

void hvn_2nd_gen_common::runDLL()
{
    const adapterPass::Pass pass(adapterLink, deviceHandle, adapterPass::Tick);
    telemetryReads::TickAnswers answers(deviceHandle);
    QStringList failed;

    // 1. Diagnostic word and its sixteen flags (pointer order: bits 7..0, then 15..8).
    int diagStatus = 0, diagStatus2 = 0;
    int bit[16] = {0};
    const uint16_t word = PMBusGetQP7140_READ_DIAGNOSTIC_WORD_Flags(
        &diagStatus, &diagStatus2, deviceHandle, &bit[7], &bit[6], &bit[5], &bit[4], &bit[3], &bit[2],
        &bit[1], &bit[0], &bit[15], &bit[14], &bit[13], &bit[12], &bit[11], &bit[10], &bit[9], &bit[8]);
    const bool wordOk = diagStatus == 0 && diagStatus2 == 0;
    if (!wordOk)
        failed << QStringLiteral("READ_DIAGNOSTIC_WORD");

    // 2., 3. STATUS_INPUT and STATUS_IOUT.
    int inWrite = 0, inRead = 0;
    const uint8_t statusInput = PMBusGetSTATUS_INPUT(&inWrite, &inRead, deviceHandle);
    const bool statusInputOk = inWrite == 0 && inRead == 0;
    if (!statusInputOk)
        failed << QStringLiteral("STATUS_INPUT");
    int outWrite = 0, outRead = 0;
    const uint8_t statusIout = PMBusGetSTATUS_IOUT(&outWrite, &outRead, deviceHandle);
    const bool statusIoutOk = outWrite == 0 && outRead == 0;
    if (!statusIoutOk)
        failed << QStringLiteral("STATUS_IOUT");

    // 4. The alert line; one the adapter sees but could not read is told on its own
    // (or with the tick's reads when the adapter itself is lost).
    const telemetryReads::AlertLine alert = telemetryReads::readAlertLine(deviceHandle, readRuns.alertLine, failed);

    // 5., 6. The settings the chip's current and power are decoded with: read again after a
    // configuration preset, a return of the chip, or while the page could not read its range
    // and sense resistor.
    const bool wasReading = readTimer.isActive();
    readTickSettings(pass, answers, wordOk, bit[7] != 0);
    // A read-back that finds the chip asleep stops reading (the sleep-mode box follows the
    // chip): the stop has written the run's log and emptied the series, so this tick reads
    // and adds nothing more; a row added now would open the next run.
    if (wasReading && !readTimer.isActive())
        return;
    readLimitRegistersToGui(&failed);

    // 7. - 10. The telemetry blocks, VAUX and the peak input power, kept in milliwatts.
    const telemetryReads::TelemetryBlocks t = telemetryReads::readTelemetryBlocks(deviceHandle, failed);
    const double peakMilliwatts = t.peakOk ? std::round(t.peak * 1000) : 0;

    // 11. Shunt voltage, 12. output-voltage extremes.
    int shuntStatus = 0;
    const double shuntRaw = double(PMBusGetQP7410_MFR_READ_SHUNT(&shuntStatus, deviceHandle));
    const bool shuntOk = shuntStatus == 0 && isReading(shuntRaw);
    if (!shuntOk)
        failed << QStringLiteral("MFR_READ_SHUNT");
    int maxStatus = 0;
    const double voutMaxRaw = double(PMBusGetQP7410_READ_VOUT_MAX(&maxStatus, deviceHandle));
    const bool voutMaxOk = maxStatus == 0 && isReading(voutMaxRaw);
    if (!voutMaxOk)
        failed << QStringLiteral("READ_VOUT_MAX");
    int minStatus = 0;
    const double voutMinRaw = double(PMBusGetQP7410_READ_VOUT_MIN(&minStatus, deviceHandle));
    const bool voutMinOk = minStatus == 0 && isReading(voutMinRaw);
    if (!voutMinOk)
        failed << QStringLiteral("READ_VOUT_MIN");
    const double shunt = shuntOk ? stored(shuntRaw, 1000) : 0;
    const double voutMax = voutMaxOk ? stored(voutMaxRaw, 1000) : 0;
    const double voutMin = voutMinOk ? stored(voutMinRaw, 1000) : 0;
    // Current and power in no scale the page can vouch for are no readings: they are shown,
    // plotted and logged as reads that failed are (the event log has said why).
    const bool scaled = tickReadsInScale(pass, answers);

    // 13. The dialog's boxes follow the tick whether it is shown or not.
    if (additionalVoltages) {
        if (voutMaxOk)
            additionalVoltages->doubleSpinBox_readVoutMax->setValue(voutMax);
        if (voutMinOk)
            additionalVoltages->doubleSpinBox_readVoutMin->setValue(voutMin);
        // The shunt box reads in millivolts, as the block view's VSHUNT does.
        if (shuntOk)
            additionalVoltages->doubleSpinBox_readShunt->setValue(shunt * 1000);
        readFailures::markStale(additionalVoltages->doubleSpinBox_readVoutMax, !voutMaxOk);
        readFailures::markStale(additionalVoltages->doubleSpinBox_readVoutMin, !voutMinOk);
        readFailures::markStale(additionalVoltages->doubleSpinBox_readShunt, !shuntOk);
    }

    // 14., 15. The eleven series grow together or not at all: a row with a made-up value
    // would end in the plots and the telemetry log as if the chip had sent it. A full series
    // drops its oldest value, so a long run keeps the newest samples in bounded memory.
    const double sample[PageTelemetrySeries::Count] = {
        stored(t.vout, 1000),    stored(t.vin, 1000),     stored(t.vaux, 1000), stored(t.temp, 10),
        stored(t.pin, 1000),     stored(t.iin, 1000),     stored(t.avgVin, 1000),  stored(t.avgVout, 1000),
        stored(t.avgIin, 1000),  stored(t.avgPin, 1000),  stored(t.avgTemp, 10)};
    if (t.blockOk && t.avgOk && t.vauxOk && scaled) {
        for (int i = 0; i < PageTelemetrySeries::Count; ++i)
            PageTelemetrySeries::append(series[i], sample[i]);
    }

    // 16. Read-outs, each from the read it comes from; one whose read failed keeps its caption
    // only, so that an old number does not pass for the chip's present value.
    const QString volts = QStringLiteral("V");
    if (t.blockOk) {
        readOuts.setReading(label_vout, {"VOUT: ", sample[PageTelemetrySeries::Vout], 3, volts});
        readOuts.setReading(label_vin, {"VIN: ", sample[PageTelemetrySeries::Vin], 3, volts});
    } else {
        readOuts.showCaption(label_vout, "VOUT: ");
        readOuts.showCaption(label_vin, "VIN: ");
    }
    if (t.vauxOk) {
        const double vaux = sample[PageTelemetrySeries::Vaux];
        readOuts.setReading(label_vaux, {"VAUX: ", vaux, 3, volts});
        readOuts.setReading(label_vaux1, {"VAUX1: ", double(vaux1Scale) * vaux, 3, volts});
    } else {
        readOuts.showCaption(label_vaux, "VAUX: ");
        readOuts.showCaption(label_vaux1, "VAUX1: ");
    }
    if (shuntOk)
        readOuts.setReading(label_vshunt, {"VSHUNT: ", shunt * 1000, 1, QStringLiteral("mV")});
    else
        readOuts.showCaption(label_vshunt, "VSHUNT: ");
    if (voutMaxOk)
        readOuts.setReading(label_voutMax, {"VOUT MAX: ", voutMax, 3, volts});
    else
        readOuts.showCaption(label_voutMax, "VOUT MAX: ");
    if (voutMinOk)
        readOuts.setReading(label_voutMin, {"VOUT MIN: ", voutMin, 3, volts});
    else
        readOuts.showCaption(label_voutMin, "VOUT MIN: ");
    if (t.blockOk && scaled) {
        // The energy meter judges whether its interval may have wrapped by the highest power read in it.
        if (energyMeter != nullptr)
            energyMeter->noteInputPower(t.pin);
        readOuts.setReading(label_pin, {"PIN: ", sample[PageTelemetrySeries::Pin], 3, QStringLiteral("W")});
    } else {
        readOuts.showCaption(label_pin, "PIN: ");
    }
    // A peak the chip recorded under an older range or sense resistor is in no scale we know.
    if (t.peakOk && chipRecords.peakFromOldScale())
        readOuts.setText(label_peakPin, QStringLiteral("PEAK PIN: -----"));
    else if (t.peakOk && scaled)
        readOuts.setReading(label_peakPin,
                            {"PEAK PIN: ", double(float(peakMilliwatts / 1000) + 0.0f), 3, QStringLiteral("W")});
    else
        readOuts.showCaption(label_peakPin, "PEAK PIN: ");
    if (t.blockOk && scaled)
        readOuts.setReading(label_iin, {"IIN: ", sample[PageTelemetrySeries::Iin], 3, QStringLiteral("A")});
    else
        readOuts.showCaption(label_iin, "IIN: ");
    if (t.blockOk)
        readOuts.setReading(label_temperature, {"TEMP: ", sample[PageTelemetrySeries::Temp], 1,
                                                QString(QChar(0x00B0)) + QLatin1Char(temperatureUnit)});
    else
        readOuts.showCaption(label_temperature, "TEMP: ");

    // 17. Lamps, each only from the registers that arrived.
    if (wordOk) {
        setLamp(readOuts, toolButton_ov, bit[4] != 0, bit[12] != 0);
        setLamp(readOuts, toolButton_uv, bit[5] != 0, bit[13] != 0);
        setLamp(readOuts, toolButton_uv_2, false, bit[15] != 0);
    }
    if (statusInputOk)
        setLamp(readOuts, toolButton_oc, (statusInput & 0x04) != 0, (statusInput & 0x02) != 0);
    if (statusInputOk && statusIoutOk)
        setLamp(readOuts, toolButton_op, (statusIout & 0x01) != 0, (statusInput & 0x01) != 0);
    if (wordOk) {
        setLamp(readOuts, toolButton_ot, bit[2] != 0, bit[10] != 0);
        setLamp(readOuts, toolButton_pgd, bit[11] != 0, false);
        setLamp(readOuts, toolButton_lo, bit[9] != 0, false);
        setLamp(readOuts, toolButton_ff, bit[8] != 0, false);
    }
    // A lamp whose register did not arrive is painted grey and greyed out with its caption: its
    // colour was the last known state, not the present one, and comes back only with a read.
    for (auto [lamp, caption] : {std::pair<QWidget *, QWidget *>{toolButton_ov, label_ov},
                                 {toolButton_uv, label_uv}, {toolButton_uv_2, label_uv_2},
                                 {toolButton_ot, label_ot}, {toolButton_pgd, label_pgd},
                                 {toolButton_lo, label_lo}, {toolButton_ff, label_ff}})
        readFailures::markLampStale(lamp, caption, !wordOk);
    readFailures::markLampStale(toolButton_oc, label_oc, !statusInputOk);
    readFailures::markLampStale(toolButton_op, label_op, !(statusInputOk && statusIoutOk));

    // 18. Alert line: released is normal; asserted is a fault, logged, and the black box read
    // (and printed once for as long as it stays the same).
    if (alert.known) {
        if (!alert.asserted) {
            readOuts.setLampStyle(toolButton_smba, lampNormal);
            alertHold.released();
        } else {
            readOuts.setLampStyle(toolButton_smba, lampFault);
            reportAssertedAlert();
        }
    }
    readFailures::markLampStale(toolButton_smba, label_smba, alert.unread);

    // 19. Faults seen in this tick are cleared, so the next tick shows what is still active.
    if (wordOk && word != 0)
        telemetryReads::clearFaultsSeen(deviceHandle, readRuns.clearFaults);

    // A tick whose word came through met the silence, if any, partway through.
    readRuns.telemetry.settleTick(failed, wordOk && answers.metSilence());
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

    using S = LimitSource;
    auto reg = [handle](long double (*get)(int *, int *, PMBusDeviceHandle)) {
        return LimitSource{S::Register, [get, handle](int *status) { return get(nullptr, status, handle); },
                           nullptr, nullptr};
    };
    auto regA = [handle](long double (*get)(int *, PMBusDeviceHandle)) {
        return LimitSource{S::Register, [get, handle](int *status) { return get(status, handle); }, nullptr,
                           nullptr};
    };
    const LimitSource voutUv = reg(PMBusGetVOUT_UV_WARN_LIMIT);
    const LimitSource vinUv = reg(PMBusGetVIN_UV_WARN_LIMIT);
    const LimitSource vinOv = reg(PMBusGetVIN_OV_WARN_LIMIT);
    const LimitSource ovlo{S::Threshold, nullptr, doubleSpinBox_ovloThreshold, nullptr};
    const LimitSource ovloH{S::ThresholdMinus, nullptr, doubleSpinBox_ovloThreshold, doubleSpinBox_ovloHysteresis};
    const LimitSource uvlo{S::Threshold, nullptr, doubleSpinBox_uvloThreshold, nullptr};
    const LimitSource uvloH{S::ThresholdPlus, nullptr, doubleSpinBox_uvloThreshold, doubleSpinBox_uvloHysteresis};
    const LimitSource ocWarn = reg(PMBusGetIIN_OC_WARN_LIMIT);
    const LimitSource ocFault = regA(PMBusGetIIN_OC_FAULT_LIMIT);
    const LimitSource opWarn = regA(PMBusGetQP7410_MFR_PIN_OP_WARN_LIMIT);
    const LimitSource opFault = regA(PMBusGetPOUT_OP_FAULT_LIMIT);
    const LimitSource otWarn = reg(PMBusGetOT_WARN_LIMIT);
    const LimitSource otFault = reg(PMBusGetOT_FAULT_LIMIT);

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
