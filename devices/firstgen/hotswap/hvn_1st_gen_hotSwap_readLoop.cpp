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

    // A limit the chip did not answer for when it was loaded is read again now that it answers.
    void readLimits(bool wordOk, QStringList &)
    {
        if (wordOk)
            page->limitBoxes.readUnread(page->deviceHandle, page->limitsFromDevice);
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

    // Read-outs, each from the read it comes from; one whose read failed keeps its caption
    // only, so that an old number does not pass for the chip's present value.
    void showReadOuts(bool scaled)
    {
        readOutPacing::Refresh &readOuts = page->readOuts;
        const QString volts = QStringLiteral("V");
        if (t.blockOk) {
            readOuts.setReading(page->label_vout, {"VOUT: ", stored(t.vout, 1000), 3, volts});
            readOuts.setReading(page->label_vin, {"VIN: ", stored(t.vin, 1000), 3, volts});
        } else {
            readOuts.showCaption(page->label_vout, "VOUT: ");
            readOuts.showCaption(page->label_vin, "VIN: ");
        }
        if (t.blockOk && scaled) {
            // The energy meter judges whether its interval may have wrapped by the highest power read in it.
            if (page->energyMeter != nullptr)
                page->energyMeter->noteInputPower(t.pin);
            readOuts.setReading(page->label_pin, {"PIN: ", stored(t.pin, 1000), 3, QStringLiteral("W")});
            readOuts.setReading(page->label_iin, {"IIN: ", stored(t.iin, 1000), 3, QStringLiteral("A")});
        } else {
            readOuts.showCaption(page->label_pin, "PIN: ");
            readOuts.showCaption(page->label_iin, "IIN: ");
        }
        if (t.vauxOk)
            readOuts.setReading(page->label_vaux, {"VAUX1: ", stored(t.vaux, 1000), 3, volts});
        else
            readOuts.showCaption(page->label_vaux, "VAUX1: ");
        // No conversion for 'F': the chip reports Celsius and the letter is only shown.
        const char unit = page->temperatureUnit;
        if (unit == 'C' || unit == 'F') {
            if (t.blockOk)
                readOuts.setReading(page->label_temperature,
                                    {"TEMP: ", stored(t.temp, 10), 1, QString(QLatin1Char(unit))});
            else
                readOuts.showCaption(page->label_temperature, "TEMP: ");
        }
        // A peak the chip recorded under an older current-limit setting is in no scale we know.
        if (t.peakOk && page->chipRecords.peakFromOldScale())
            readOuts.setText(page->label_peakPin, QStringLiteral("PEAK PIN: -----"));
        else if (t.peakOk && scaled)
            readOuts.setReading(page->label_peakPin, {"PEAK PIN: ", stored(t.peak, 1000), 3, QStringLiteral("W")});
        else
            readOuts.showCaption(page->label_peakPin, "PEAK PIN: ");
    }

    // Lamps, only from a word that arrived.
    void showLamps(const readTick::Word &word)
    {
        const int *bit = word.bit;
        if (word.ok) {
            auto lamp = [this](QToolButton *button, bool red, bool orange) {
                page->readOuts.setLampStyle(button, red      ? readTick::lampFault
                                                    : orange ? readTick::lampWarning
                                                             : readTick::lampNormal);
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
