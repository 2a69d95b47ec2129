// hvn_1st_gen_hotSwap: its reads in the read tick (readTick.h holds the steps every page's tick
// takes, and why).
#include "hvn_1st_gen_hotSwap.h"

#include "EnergyMeter.h"
#include "readFailures.h"
#include "readTick.h"
#include "telemetryReads.h"

#include <PMBusLib.h>

#include <QLabel>
#include <QString>
#include <QStringList>
#include <QToolButton>

#include <utility>

namespace {

using telemetryReads::stored;

struct HotSwapReads
{
    static constexpr const char *wordName = "DIAGNOSTIC_WORD";
    hvn_1st_gen_hotSwap *page;
    uint8_t statusInput = 0;
    bool statusInputOk = false;
    telemetryReads::TelemetryBlocks t{};

    uint16_t readWord(int *bit, int *first, int *second)
    {
        return readTick::readDiagnosticWordFlags(page->deviceHandle, bit, first, second);
    }

    void readStatus(QStringList &failed)
    {
        statusInput = readTick::readStatusInput(page->deviceHandle, &statusInputOk, failed);
    }

    bool takesSettings() const { return true; }
    bool goesOn() const { return true; }

    // A register the chip did not answer for when it was read is read again now that it answers.
    void readLimits(bool wordOk, QStringList &)
    {
        if (wordOk)
            page->readRegistersOnTick();
    }

    // The peak input power (shown only, never stored), the telemetry blocks and VAUX.
    bool readScaled(QStringList &failed)
    {
        t = telemetryReads::readTelemetryBlocks(page->deviceHandle, failed);
        return t.presetSeen();
    }

    void show(const readTick::Word &word, bool scaled)
    {
        // The eleven series grow together or not at all: a row with a made-up value
        // would end in the plots and the telemetry log as if the chip had sent it.
        if (t.blockOk && t.avgOk && t.vauxOk && scaled) {
            const double sample[PageTelemetrySeries::Count] = {
                stored(t.vout, 1000), stored(t.vin, 1000), stored(t.vaux, 1000), stored(t.temp, 10),
                stored(t.pin, 1000), stored(t.iin, 1000), stored(t.avgVin, 1000), stored(t.avgVout, 1000),
                stored(t.avgIin, 1000), stored(t.avgPin, 1000), stored(t.avgTemp, 10)};
            for (int i = 0; i < PageTelemetrySeries::Count; ++i)
                page->appendSample(page->telemetrySeries[i], sample[i]);
        }
        showReadOuts(scaled);
        showLamps(word);
    }

    // Read-outs, each from the read it comes from (readTick::showReading).
    void showReadOuts(bool scaled)
    {
        readOutPacing::Refresh &readOuts = page->readOuts;
        const QString volts = QStringLiteral("V");
        readTick::showReading(readOuts, page->label_vout, t.blockOk, "VOUT: ", stored(t.vout, 1000), 3, volts);
        readTick::showReading(readOuts, page->label_vin, t.blockOk, "VIN: ", stored(t.vin, 1000), 3, volts);
        // The energy meter judges whether its interval may have wrapped by the highest power read in it.
        if (t.blockOk && scaled && page->energyMeter != nullptr)
            page->energyMeter->noteInputPower(t.pin);
        readTick::showReading(readOuts, page->label_pin, t.blockOk && scaled, "PIN: ", stored(t.pin, 1000), 3,
                              QStringLiteral("W"));
        readTick::showReading(readOuts, page->label_iin, t.blockOk && scaled, "IIN: ", stored(t.iin, 1000), 3,
                              QStringLiteral("A"));
        readTick::showReading(readOuts, page->label_vaux, t.vauxOk, "VAUX1: ", stored(t.vaux, 1000), 3, volts);
        // No conversion for 'F': the chip reports Celsius and the letter is only shown.
        const char unit = page->temperatureUnit;
        if (unit == 'C' || unit == 'F')
            readTick::showReading(readOuts, page->label_temperature, t.blockOk, "TEMP: ", stored(t.temp, 10), 1,
                                  QString(QLatin1Char(unit)));
        readTick::showPeak(page, t.peakOk, scaled, t.peak);
    }

    // Lamps, only from a word that arrived.
    void showLamps(const readTick::Word &word)
    {
        const int *bit = word.bit;
        if (word.ok) {
            auto lamp = [this](QToolButton *button, bool red, bool orange) {
                readTick::showLamp(page->readOuts, button, red, orange);
            };
            lamp(page->toolButton_ov, bit[4] == 1, bit[12] == 1);
            lamp(page->toolButton_uv, bit[5] == 1, bit[13] == 1);
            lamp(page->toolButton_uv_2, false, bit[15] == 1);
            lamp(page->toolButton_ot, bit[2] == 1, bit[10] == 1);
            lamp(page->toolButton_pgd, bit[11] == 1, false);
            lamp(page->toolButton_lo, bit[9] == 1, false);
            lamp(page->toolButton_ff, bit[8] == 1, false);

            // OC and OP share the fault bit 3 and the warning bit 14; STATUS_INPUT tells which
            // of the two it was. Without STATUS_INPUT the shared lamps are not set (they are shown
            // stale below).
            if (bit[3] == 1) {
                if (statusInputOk) {
                    if (statusInput & 0x04)
                        lamp(page->toolButton_oc, true, false);
                    else
                        lamp(page->toolButton_op, true, false);
                }
            } else if (bit[14] == 1) {
                if (statusInputOk) {
                    lamp(page->toolButton_oc, false, (statusInput & 0x02) != 0);
                    lamp(page->toolButton_op, false, (statusInput & 0x01) != 0);
                }
            } else {
                lamp(page->toolButton_oc, false, false);
                lamp(page->toolButton_op, false, false);
            }
        }

        // A lamp whose word did not arrive is painted grey and greyed out with its caption: its
        // colour was the last known state, not the present one, and comes back only with a read.
        // The shared OC and OP lamps are stale too when the word names one of them and
        // STATUS_INPUT did not say which.
        for (auto [lamp, caption] : {std::pair<QWidget *, QWidget *>{page->toolButton_ov, page->label_ov},
                                     {page->toolButton_uv, page->label_uv}, {page->toolButton_uv_2, page->label_uv_2},
                                     {page->toolButton_ot, page->label_ot}, {page->toolButton_pgd, page->label_pgd},
                                     {page->toolButton_lo, page->label_lo}, {page->toolButton_ff, page->label_ff}})
            readFailures::markLampStale(lamp, caption, !word.ok);
        const bool sharedLampsStale = !word.ok || ((bit[3] == 1 || bit[14] == 1) && !statusInputOk);
        readFailures::markLampStale(page->toolButton_oc, page->label_oc, sharedLampsStale);
        readFailures::markLampStale(page->toolButton_op, page->label_op, sharedLampsStale);
    }
};

} // namespace

void hvn_1st_gen_hotSwap::runDLL()
{
    HotSwapReads reads{this};
    readTick::run(this, reads);
}

void hvn_1st_gen_hotSwap::appendSample(SampleSeries &series, double value)
{
    PageTelemetrySeries::append(series, value);
}
