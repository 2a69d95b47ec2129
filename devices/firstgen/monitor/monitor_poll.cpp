// The system monitor pages (QP7310StackedWidget, QP7320StackedWidget): the telemetry poll: the
// read tick's reads, the sample append, and the read-back of the device settings and of the
// alert mask. The read-backs only show what the device holds: none of them may write a register
// back through the widgets they set.
#include "QP7310StackedWidget.h"
#include "QP7320StackedWidget.h"

#include "Dialog_coefficient.h"
#include "MainWindow.h"
#include "firstGenLimitBoxes.h"
#include "monitorChip.h"
#include "readFailures.h"
#include "readTick.h"
#include "shownValues.h"
#include "telemetryReads.h"

#include <PMBusLib.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QToolButton>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <type_traits>

using monitorChip::isQP7320;

namespace {

using telemetryReads::isReading;
using telemetryReads::stored;

// Standard error hears which reads failed; the read tally they belong to (the settings' run of
// the page, or the read-back of a refused write) tells the event log, once for a run.
void reportFailures(const QStringList &failed, const char *what)
{
    // A read that came through names itself to the tally.
    if (failed.isEmpty())
        return;
    std::fprintf(stderr, "%s (%s)\n", what, failed.join(QStringLiteral(", ")).toLatin1().constData());
    std::fflush(stderr);
    for (const QString &name : failed)
        readFailures::Tally::failed(name);
}

// A single DIRECT read; false when the transfer failed or there were no coefficients.
typedef long double (*RealRead)(int *, int *, PMBusDeviceHandle);

bool readReal(RealRead read, PMBusDeviceHandle handle, double *value)
{
    int cleared = 0, status = 0;
    *value = 0.0;
    const double v = double(read(&cleared, &status, handle));
    if (status != 0 || !isReading(v))
        return false;
    *value = v;
    return true;
}

// The monitor pages' reads in the read tick (readTick.h holds the steps every page's tick takes,
// and why); both monitor pages, the differences by chip below.
template <class Page>
struct MonitorReads
{
    static constexpr const char *wordName = "DIAGNOSTIC_WORD";
    Page *page;
    uint8_t statusInput = 0;
    bool statusInputOk = false;
    float iin = NAN, second = NAN, vin = NAN, pin = NAN, temp = NAN;
    float avgIin = NAN, avgSecond = NAN, avgVin = NAN, avgPin = NAN, avgTemp = NAN;
    bool blockOk = false, avgOk = false;
    double vaux = 0.0, avgVaux = 0.0, peak = 0.0;
    bool vauxOk = false, avgVauxOk = true, peakOk = false;

    // The flags each chip has.
    uint16_t readWord(int *bit, int *first, int *secondStatus)
    {
        int *const bit8 = isQP7320<Page>() ? nullptr : &bit[8];
        int *const bit9 = isQP7320<Page>() ? nullptr : &bit[9];
        int *const bit15 = isQP7320<Page>() ? &bit[15] : nullptr;
        return PMBusGetQP7140_READ_DIAGNOSTIC_WORD_Flags(first, secondStatus, page->deviceHandle, &bit[7], nullptr,
                                                         nullptr, nullptr, nullptr, &bit[2], nullptr, nullptr, bit15,
                                                         &bit[14], &bit[13], &bit[12], nullptr, &bit[10], bit9, bit8);
    }

    void readStatus(QStringList &failed)
    {
        statusInput = readTick::readStatusInput(page->deviceHandle, &statusInputOk, failed);
    }

    // The design tool's page has no chip whose settings it could read.
    bool takesSettings() const { return page->hasChip(); }
    bool goesOn() const { return true; }

    // A limit the chip did not answer for when it was loaded is read again now that it answers.
    void readLimits(bool wordOk, QStringList &)
    {
        if (wordOk)
            page->limitBoxes.readUnread(page->deviceHandle, page->limitsFromDevice);
    }

    // The peak input power, the two blocks, then the single reads. The QP7310's second voltage
    // is VAUX (unused here, READ_VAUX is the shown one); the QP7320's is VOUT. On the QP7310
    // command 0xDD carries the averaged VAUX. True when a block's own word shows the
    // configuration preset.
    bool readScaled(QStringList &failed)
    {
        auto blockRead = [this](bool averaged, float *i, float *v2, float *v, float *p, float *t, uint16_t *word) {
            int writeStatus = 0, readStatus = 0;
            *word = 0;
            *i = *v2 = *v = *p = *t = NAN;
            if (isQP7320<Page>()) {
                (averaged ? PMBusGetQP7140_AVG_BLOCK_READ : PMBusGetQP7140_BLOCK_READ)(
                    &writeStatus, &readStatus, page->deviceHandle, word, i, v2, v, p, t);
            } else {
                (averaged ? PMBusGetMfrScaled_AVG_BLOCK_READ : PMBusGetMfrScaled_BLOCK_READ)(
                    &writeStatus, &readStatus, page->deviceHandle, word, i, v2, v, p, t);
            }
            return writeStatus == 0 && readStatus == 0 && isReading(*i) && isReading(*v2) && isReading(*v) &&
                   isReading(*p) && isReading(*t);
        };
        // The peak first: it has no diagnostic word of its own, and a block read after it whose word
        // shows the preset covers it too (telemetryReads::readTelemetryBlocks).
        peakOk = readReal(PMBusGetQP7140_READ_PIN_PEAK, page->deviceHandle, &peak);
        if (!peakOk)
            failed << QStringLiteral("READ_PIN_PEAK");
        uint16_t word = 0, avgWord = 0;
        blockOk = blockRead(false, &iin, &second, &vin, &pin, &temp, &word);
        if (!blockOk)
            failed << QStringLiteral("BLOCK_READ");
        avgOk = blockRead(true, &avgIin, &avgSecond, &avgVin, &avgPin, &avgTemp, &avgWord);
        if (!avgOk)
            failed << QStringLiteral("AVG_BLOCK_READ");

        vauxOk = readReal(PMBusGetQP7140_READ_VAUX, page->deviceHandle, &vaux);
        if (!vauxOk)
            failed << QStringLiteral("READ_VAUX");
        avgVauxOk = true;
        if (!isQP7320<Page>()) {
            avgVauxOk = readReal(PMBusGetQP7140_READ_AVG_VOUT, page->deviceHandle, &avgVaux);
            if (!avgVauxOk)
                failed << QStringLiteral("READ_AVG_VAUX");
        }
        return (blockOk && (word & telemetryReads::configurationPreset)) ||
               (avgOk && (avgWord & telemetryReads::configurationPreset));
    }

    void show(const readTick::Word &word, bool scaled)
    {
        // The series grow together or not at all: a row with a made-up value would end in the
        // plots and the telemetry log as if the chip had sent it.
        if (blockOk && avgOk && vauxOk && avgVauxOk && scaled) {
            // The QP7320 reads its output voltage where the QP7310 has the averaged VAUX.
            if constexpr (isQP7320<Page>()) {
                page->appendSample(page->voutSeries, stored(second, 1000));
                page->appendSample(page->avgVoutSeries, stored(avgSecond, 1000));
            } else {
                page->appendSample(page->avgVauxSeries, stored(avgVaux, 1000));
            }
            page->appendSample(page->vinSeries, stored(vin, 1000));
            page->appendSample(page->vauxSeries, stored(vaux, 1000));
            page->appendSample(page->tempSeries, stored(temp, 10));
            page->appendSample(page->pinSeries, stored(pin, 1000));
            page->appendSample(page->iinSeries, stored(iin, 1000));
            page->appendSample(page->avgVinSeries, stored(avgVin, 1000));
            page->appendSample(page->avgIinSeries, stored(avgIin, 1000));
            page->appendSample(page->avgPinSeries, stored(avgPin, 1000));
            page->appendSample(page->avgTempSeries, stored(avgTemp, 10));
        }
        showReadOuts(scaled);
        showLamps(word);
    }

    // Read-outs, each from the read it comes from (readTick::showReading): the immediate block
    // gives VOUT, VIN, PIN, IIN and TEMP, READ_VAUX and READ_PIN_PEAK their own. The averaged
    // reads feed the series alone.
    void showReadOuts(bool scaled)
    {
        readOutPacing::Refresh &readOuts = page->readOuts;
        const QString volts = QStringLiteral("V");
        if constexpr (isQP7320<Page>())
            readTick::showReading(readOuts, page->label_vout, blockOk, "VOUT: ", stored(second, 1000), 3, volts);
        readTick::showReading(readOuts, page->label_vin, blockOk, "VIN: ", stored(vin, 1000), 3, volts);
        readTick::showReading(readOuts, page->label_vaux, vauxOk, "VAUX1: ", stored(vaux, 1000), 3, volts);
        readTick::showReading(readOuts, page->label_pin, blockOk && scaled, "PIN: ", stored(pin, 1000), 3,
                              QStringLiteral("W"));
        readTick::showPeak(page, peakOk, scaled, peak);
        readTick::showReading(readOuts, page->label_iin, blockOk && scaled, "IIN: ", stored(iin, 1000), 3,
                              QStringLiteral("A"));
        // The chip reports Celsius; the letter is only shown.
        readTick::showReading(readOuts, page->label_temperature, blockOk, "TEMP: ", stored(temp, 10), 1,
                              QString(QChar(0x00B0)) + QLatin1Char(page->temperatureUnit));
    }

    // Lamps, only from a word that arrived.
    void showLamps(const readTick::Word &word)
    {
        const int *bit = word.bit;
        const bool diagnosticOk = word.ok;
        if (diagnosticOk) {
            auto lamp = [this](QToolButton *button, bool red, bool orange) {
                readTick::showLamp(page->readOuts, button, red, orange);
            };
            lamp(page->toolButton_ov, false, bit[12] == 1);
            lamp(page->toolButton_uv, false, bit[13] == 1);
            if constexpr (isQP7320<Page>()) {
                lamp(page->toolButton_uv_2, false, bit[15] == 1);
            } else {
                lamp(page->toolButton_aux_ov, false, bit[8] == 1);
                lamp(page->toolButton_aux_uv, false, bit[9] == 1);
            }
            // OC and OP share the warning bit 14; STATUS_INPUT tells which it was. Without
            // STATUS_INPUT the shared lamps are not set (they are shown stale below).
            if (bit[14] == 0) {
                lamp(page->toolButton_oc, false, false);
                lamp(page->toolButton_op, false, false);
            } else if (statusInputOk) {
                lamp(page->toolButton_oc, false, (statusInput & 0x02) != 0);
                lamp(page->toolButton_op, false, (statusInput & 0x01) != 0);
            }
            lamp(page->toolButton_ot, bit[2] == 1, bit[10] == 1);
        }
        // A lamp whose word did not arrive is painted grey and greyed out with its caption: its
        // colour was the last known state, not the present one, and comes back only with a read.
        // The shared OC and OP lamps are stale too when the word names one of them and
        // STATUS_INPUT did not say which.
        readFailures::markLampStale(page->toolButton_ov, page->label_ov, !diagnosticOk);
        readFailures::markLampStale(page->toolButton_uv, page->label_uv, !diagnosticOk);
        if constexpr (isQP7320<Page>()) {
            readFailures::markLampStale(page->toolButton_uv_2, page->label_uv_2, !diagnosticOk);
        } else {
            readFailures::markLampStale(page->toolButton_aux_ov, page->label_vaux_ov, !diagnosticOk);
            readFailures::markLampStale(page->toolButton_aux_uv, page->label_vaux_uv, !diagnosticOk);
        }
        readFailures::markLampStale(page->toolButton_ot, page->label_ot, !diagnosticOk);
        const bool sharedLampsStale = !diagnosticOk || (bit[14] == 1 && !statusInputOk);
        readFailures::markLampStale(page->toolButton_oc, page->label_oc, sharedLampsStale);
        readFailures::markLampStale(page->toolButton_op, page->label_op, sharedLampsStale);
    }
};

template <class Page>
void pollTick(Page *page)
{
    MonitorReads<Page> reads{page};
    readTick::run(page, reads);
}

// The read-backs below read the limits through the limit boxes' load, once, as their OneLoad scope
// ends: every design value DEVICE_SETUP brings stores the coefficients again, and every store asks
// for the boxes (on an FT2232 or an Aardvark each read is a USB round trip). The scope ends before
// the scale read is judged, so that a setting that did not come back holds the current and power
// boxes after their load.

// DEVICE_SETUP into the dock's, the design page's and the coefficient editor's choices, through
// the chip's one table (hvn_1st_gen_common). The dock's current-limit choice's one handler,
// set_deviceSettings(), writes nothing while they show what the device holds, but brings the
// design page and the coefficients along. False when it could not be read.
template <class Page>
bool showDeviceSetup(Page *page, QStringList *failed)
{
    int status = 0;
    if (page->showDeviceSetupOfChip(&status)) {
        readFailures::Tally::succeeded(QStringLiteral("DEVICE_SETUP"));
        return true;
    }
    *failed << QStringLiteral("DEVICE_SETUP");
    return false;
}

} // namespace

// ---- QP7310 -------------------------------------------------------------------------------

void QP7310StackedWidget::runDLL()
{
    pollTick(this);
}

void QP7310StackedWidget::appendSample(SampleSeries &series, double value)
{
    // The capped store of every page: a full series drops its oldest value without moving
    // the others at each tick.
    PageTelemetrySeries::append(series, value);
}

void QP7310StackedWidget::readDeviceSettingsFromBoard(int configPreset)
{
    if (configPreset == 0)
        return;
    bool setupRead = false;
    {
        const firstGenLimitBoxes::LimitBoxes::OneLoad oneRead(limitBoxes, limitsFromDevice);
        loadCoeffInfo();
        readFailures::Tally tally(readRuns.settings);
        readMaskingFromBoard();
        QStringList failed;
        setupRead = showDeviceSetup(this, &failed);
        reportFailures(failed, "Reading the device settings failed; these are left as they were shown");
    }
    showScaleRead(setupLayout->settingName, setupRead);
}

void QP7310StackedWidget::readMaskingFromBoard()
{
    int unused = 0, status = 0;
    int bit[16] = {0};
    const uint16_t word =
        PMBusGetQP7140_ALERT_MASK_Flags(&unused, &status, deviceHandle, &bit[0], &bit[1], &bit[2], &bit[3], &bit[4],
                                        &bit[5], &bit[6], &bit[7], &bit[8], &bit[9], &bit[10], &bit[11], &bit[12],
                                        &bit[13], &bit[14], &bit[15]);
    DockWidgetDeviceConfig *dock = deviceConfigDock;
    const struct
    {
        QComboBox *combo;
        int bit;
    } masks[] = {
        {dock->comboBox_maskOverTemperatureFault, 2},  {dock->comboBox_maskCommunicationFault, 1},
        {dock->comboBox_maskInputUnderVoltageWarn, 13}, {dock->comboBox_maskInputOverVoltageWarn, 12},
        {dock->comboBox_maskAuxOverVoltageWarn, 9},    {dock->comboBox_maskAuxUnderVoltageWarn, 15},
        {dock->comboBox_maskOverTemperatureWarn, 10},  {dock->comboBox_maskOverPowerLimitWarn, 8},
        {dock->comboBox_maskInputCurrentLimitWarn, 14},
    };
    for (const auto &mask : masks)
        heldControls.shows(0xD8, {mask.combo});
    // Mask combos set from a word that never came would be a lie: they show what the record
    // holds, no choice while the mask was never read, the last one known, greyed, after.
    if (status != 0) {
        chipHolds.lost(0xD8);
        reportFailures(QStringList{QStringLiteral("ALERT_MASK")},
                       "Reading the alert mask failed; the mask choices are left as they were shown");
        return;
    }
    readFailures::Tally::succeeded(QStringLiteral("ALERT_MASK"));
    chipHolds.holds(0xD8, word);
    // The combos only show what the device holds; their signals would write ALERT_MASK back.
    for (const auto &mask : masks)
        shownValues::show(mask.combo, bit[mask.bit]);
    dock->pushButton_faultMasking->setEnabled(!faultMaskCombosAtDefault());
}

// ---- QP7320 -------------------------------------------------------------------------------

void QP7320StackedWidget::runDLL()
{
    pollTick(this);
}

void QP7320StackedWidget::appendSample(SampleSeries &series, double value)
{
    // The capped store of every page: a full series drops its oldest value without moving
    // the others at each tick.
    PageTelemetrySeries::append(series, value);
}

void QP7320StackedWidget::readDeviceSettingsFromBoard(int configPreset)
{
    if (configPreset != 0) {
        bool setupRead = false;
        {
            const firstGenLimitBoxes::LimitBoxes::OneLoad oneRead(limitBoxes, limitsFromDevice);
            loadCoeffInfo();
            readFailures::Tally tally(readRuns.settings);
            // The mask combos show what the chip holds, as on the QP7310: the form's choices are
            // none of the chip's.
            readMaskingFromBoard();
            QStringList failed;
            setupRead = showDeviceSetup(this, &failed);
            reportFailures(failed, "Reading the device settings failed; these are left as they were shown");
        }
        showScaleRead(setupLayout->settingName, setupRead);
    }
    deviceConfigDock->pushButton_faultMasking->setEnabled(!faultMaskCombosAtDefault());
}
