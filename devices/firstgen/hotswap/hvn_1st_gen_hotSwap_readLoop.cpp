// hvn_1st_gen_hotSwap: one tick of the telemetry read loop.
//
// Every read of the tick passes a status variable, although the library would report a failed
// transfer by itself: the tick has to know which values it really got. A failed read adds no
// row to the sample series, empties the read-outs it feeds, and never reaches the device as a
// command (no CLEAR_FAULTS, no settings re-read on a word the chip did not send). The event
// log hears when the reads start failing and when they come through again.
#include "hvn_1st_gen_hotSwap.h"

#include "EnergyMeter.h"
#include "readFailures.h"
#include "telemetryReads.h"

#include <PMBusLib.h>

#include <QLabel>
#include <QString>
#include <QStringList>
#include <QToolButton>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <utility>

namespace {

const char *const lampRed = "background-color: rgb(255, 0, 0);";
const char *const lampOrange = "background-color: rgb(255, 164, 52);";
const char *const lampGreen = "background-color: rgb(85, 170, 0);";

using telemetryReads::stored;

} // namespace

void hvn_1st_gen_hotSwap::runDLL()
{
    const adapterPass::Pass pass(adapterLink, deviceHandle, adapterPass::Tick);
    telemetryReads::TickAnswers answers(deviceHandle);
    QStringList failed;

    // Diagnostic word and its sixteen flags (pointer order: bits 7..0, then 15..8).
    int diagStatus = 0, diagStatus2 = 0;
    int bit[16] = {0};
    const uint16_t diagnosticWord = PMBusGetQP7140_READ_DIAGNOSTIC_WORD_Flags(
        &diagStatus, &diagStatus2, deviceHandle, &bit[7], &bit[6], &bit[5], &bit[4], &bit[3],
        &bit[2], &bit[1], &bit[0], &bit[15], &bit[14], &bit[13], &bit[12], &bit[11], &bit[10],
        &bit[9], &bit[8]);
    const bool diagnosticOk = diagStatus == 0 && diagStatus2 == 0;
    if (!diagnosticOk)
        failed << QStringLiteral("DIAGNOSTIC_WORD");

    // STATUS_INPUT.
    int inputWriteStatus = 0, inputReadStatus = 0;
    const uint8_t statusInput = PMBusGetSTATUS_INPUT(&inputWriteStatus, &inputReadStatus, deviceHandle);
    const bool statusInputOk = inputWriteStatus == 0 && inputReadStatus == 0;
    if (!statusInputOk)
        failed << QStringLiteral("STATUS_INPUT");

    // The alert line; one the adapter sees but could not read is told on its own
    // (or with the tick's reads when the adapter itself is lost).
    const telemetryReads::AlertLine alert = telemetryReads::readAlertLine(deviceHandle, readRuns.alertLine, failed);

    // The settings the chip's current and power are decoded with: read again after a
    // configuration preset, a return of the chip, or while the page could not read them. The chip
    // page hears every tick that reads none.
    if (!readTickSettings(pass, answers, diagnosticOk, bit[7] != 0))
        readDeviceSettingsFromBoard(0);
    // A limit the chip did not answer for when it was loaded is read again now that it answers.
    if (diagnosticOk)
        limitBoxes.readUnread(deviceHandle, limitsFromDevice);

    // The telemetry blocks, VAUX and the peak input power (shown only, never stored).
    const telemetryReads::TelemetryBlocks t = telemetryReads::readTelemetryBlocks(deviceHandle, failed);
    // Current and power in no scale the page can vouch for are no readings: they are shown,
    // plotted and logged as reads that failed are (the event log has said why).
    const bool scaled = tickReadsInScale(pass, answers);

    // The eleven series grow together or not at all: a row with a made-up value
    // would end in the plots and the telemetry log as if the chip had sent it.
    if (t.blockOk && t.avgOk && t.vauxOk && scaled) {
        const double sample[PageTelemetrySeries::Count] = {
            stored(t.vout, 1000), stored(t.vin, 1000), stored(t.vaux, 1000), stored(t.temp, 10),
            stored(t.pin, 1000), stored(t.iin, 1000), stored(t.avgVin, 1000), stored(t.avgVout, 1000),
            stored(t.avgIin, 1000), stored(t.avgPin, 1000), stored(t.avgTemp, 10)};
        for (int i = 0; i < PageTelemetrySeries::Count; ++i)
            appendSample(telemetrySeries[i], sample[i]);
    }

    // Read-outs, each from the read it comes from; one whose read failed keeps its caption
    // only, so that an old number does not pass for the chip's present value.
    const QString volts = QStringLiteral("V");
    if (t.blockOk) {
        readOuts.setReading(label_vout, {"VOUT: ", stored(t.vout, 1000), 3, volts});
        readOuts.setReading(label_vin, {"VIN: ", stored(t.vin, 1000), 3, volts});
    } else {
        readOuts.showCaption(label_vout, "VOUT: ");
        readOuts.showCaption(label_vin, "VIN: ");
    }
    if (t.blockOk && scaled) {
        // The energy meter judges whether its interval may have wrapped by the highest power read in it.
        if (energyMeter != nullptr)
            energyMeter->noteInputPower(t.pin);
        readOuts.setReading(label_pin, {"PIN: ", stored(t.pin, 1000), 3, QStringLiteral("W")});
        readOuts.setReading(label_iin, {"IIN: ", stored(t.iin, 1000), 3, QStringLiteral("A")});
    } else {
        readOuts.showCaption(label_pin, "PIN: ");
        readOuts.showCaption(label_iin, "IIN: ");
    }
    if (t.vauxOk)
        readOuts.setReading(label_vaux, {"VAUX1: ", stored(t.vaux, 1000), 3, volts});
    else
        readOuts.showCaption(label_vaux, "VAUX1: ");
    // No conversion for 'F': the chip reports Celsius and the letter is only shown.
    if (temperatureUnit == 'C' || temperatureUnit == 'F') {
        if (t.blockOk)
            readOuts.setReading(label_temperature,
                                {"TEMP: ", stored(t.temp, 10), 1, QString(QLatin1Char(temperatureUnit))});
        else
            readOuts.showCaption(label_temperature, "TEMP: ");
    }
    // A peak the chip recorded under an older current-limit setting is in no scale we know.
    if (t.peakOk && chipRecords.peakFromOldScale())
        readOuts.setText(label_peakPin, QStringLiteral("PEAK PIN: -----"));
    else if (t.peakOk && scaled)
        readOuts.setReading(label_peakPin, {"PEAK PIN: ", stored(t.peak, 1000), 3, QStringLiteral("W")});
    else
        readOuts.showCaption(label_peakPin, "PEAK PIN: ");

    // Lamps, only from a word that arrived.
    if (diagnosticOk) {
        auto lamp = [this](QToolButton *button, bool red, bool orange) {
            readOuts.setLampStyle(button, red ? lampRed : orange ? lampOrange : lampGreen);
        };
        lamp(toolButton_ov, bit[4] == 1, bit[12] == 1);
        lamp(toolButton_uv, bit[5] == 1, bit[13] == 1);
        lamp(toolButton_uv_2, false, bit[15] == 1);
        lamp(toolButton_ot, bit[2] == 1, bit[10] == 1);
        lamp(toolButton_pgd, bit[11] == 1, false);
        lamp(toolButton_lo, bit[9] == 1, false);
        lamp(toolButton_ff, bit[8] == 1, false);

        // OC and OP share the fault bit 3 and the warning bit 14; STATUS_INPUT tells which
        // of the two it was. Without STATUS_INPUT the shared lamps are not set (they are shown
        // stale below).
        if (bit[3] == 1) {
            if (statusInputOk) {
                if (statusInput & 0x04)
                    lamp(toolButton_oc, true, false);
                else
                    lamp(toolButton_op, true, false);
            }
        } else if (bit[14] == 1) {
            if (statusInputOk) {
                lamp(toolButton_oc, false, (statusInput & 0x02) != 0);
                lamp(toolButton_op, false, (statusInput & 0x01) != 0);
            }
        } else {
            lamp(toolButton_oc, false, false);
            lamp(toolButton_op, false, false);
        }
    }

    // A lamp whose word did not arrive is painted grey and greyed out with its caption: its
    // colour was the last known state, not the present one, and comes back only with a read.
    // The shared OC and OP lamps are stale too when the word names one of them and
    // STATUS_INPUT did not say which.
    for (auto [lamp, caption] : {std::pair<QWidget *, QWidget *>{toolButton_ov, label_ov},
                                 {toolButton_uv, label_uv}, {toolButton_uv_2, label_uv_2},
                                 {toolButton_ot, label_ot}, {toolButton_pgd, label_pgd},
                                 {toolButton_lo, label_lo}, {toolButton_ff, label_ff}})
        readFailures::markLampStale(lamp, caption, !diagnosticOk);
    const bool sharedLampsStale = !diagnosticOk || ((bit[3] == 1 || bit[14] == 1) && !statusInputOk);
    readFailures::markLampStale(toolButton_oc, label_oc, sharedLampsStale);
    readFailures::markLampStale(toolButton_op, label_op, sharedLampsStale);

    // Alert line: released is green; asserted is red, logged, and the black box printed
    // (once for as long as it stays the same).
    if (alert.known) {
        if (!alert.asserted) {
            readOuts.setLampStyle(toolButton_smba, lampGreen);
            alertHold.released();
        } else {
            readOuts.setLampStyle(toolButton_smba, lampRed);
            reportAssertedAlert();
        }
    }
    readFailures::markLampStale(toolButton_smba, label_smba, alert.unread);

    // Faults seen in this tick are cleared, so the next tick shows what is still active.
    if (diagnosticOk && diagnosticWord != 0)
        telemetryReads::clearFaultsSeen(deviceHandle, readRuns.clearFaults);

    // A tick whose word came through met the silence, if any, partway through.
    readRuns.telemetry.settleTick(failed, diagnosticOk && answers.metSilence());
}

void hvn_1st_gen_hotSwap::appendSample(SampleSeries &series, double value)
{
    PageTelemetrySeries::append(series, value);
}
