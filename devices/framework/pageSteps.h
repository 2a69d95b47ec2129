// Steps both page generations take alike: stopping the telemetry loop, going to the register
// page and the pin-demo page, and stopping the timers of a page that is left. Each page fills
// its device name its own way before it goes to a page.
#pragma once

#include "EinEoutDataView.h"
#include "EnergyMeter.h"
#include "HexSpinBox.h"
#include "MainWindow.h"
#include "WidgetPinDemoPage.h"
#include "adapterPass.h"
#include "groupBoxEinEout.h"
#include "groupBoxSmbaPGoodInterrupts.h"
#include "hvn_telemetry_plots.h"
#include "PageTelemetrySeries.h"
#include "telemetryDataLog.h"
#include "readFailures.h"
#include "recordedScale.h"
#include "telemetryReads.h"
#include "pageWrite.h"

#include <QAction>

#include <PMBusLib.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QObject>
#include <QPlainTextEdit>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <vector>

namespace pageSteps {

// One of the chip's energy scalings above the one in force: its name as the page offers it, and
// how many times less the chip then adds to its accumulator per sample.
struct EnergyScaling
{
    QString name;
    double divisor;
};

// Stops reading and plotting and writes the telemetry log of the samples read; the next start
// begins with an empty history. A stop with no samples (a second stop, or the one the register
// and pin-demo pages make on entering) keeps the log of the last run in its dock.
template <class Page>
void stopReading(Page *page, PageTelemetrySeries &series)
{
    page->readTimer.stop();
    page->plotTimer.stop();
    page->mainWindow->actionApplyConfig->setEnabled(true);
    page->mainWindow->actionPause->setEnabled(false);
    page->mainWindow->actionStop->setEnabled(false);
    page->readRuns.telemetry.tellWaiting();

    // The log has one row per VOUT sample.
    if (!series[PageTelemetrySeries::Vout].empty())
        page->writeTelemetryLog();
    series.clear();
    // The plots keep the x offsets of the samples they were given; the next start begins
    // with an empty history, so they are built again from it.
    if (page->telemetryPlots) {
        page->telemetryPlots->xSamplesFirstRow.clear();
        page->telemetryPlots->xSamplesOtherRows.clear();
    }
    page->alertHold.readingStopped();
    std::cout << ">> Reading data stopped." << std::endl;
    page->readingStopTold = true;
}

// The register page and the telemetry loop would share the bus, and so would the pin-demo
// page: reading stops when either is entered. Entered from the other one, reading has stopped
// already and the event log has said so: there is nothing more to stop or to say.
template <class Page>
void stopReadingForPage(Page *page)
{
    if (!page->readingStopTold || page->readTimer.isActive())
        page->stopReadBoard();
    page->plotTimer.stop();
}

template <class Page>
void gotoRegisterPage(Page *page)
{
    page->mainWindow->setWindowTitle(page->deviceName + QStringLiteral(" Register Page"));
    page->setCurrentWidget(page->registerPage);
    page->registerPageTimer.start();
    // Reading is started again by the user.
    stopReadingForPage(page);
    page->mainWindow->actionApplyConfig->setEnabled(false);
    page->mainWindow->actionReset_sampling->setEnabled(false);
}

// What the pin-demo page says on an adapter that cannot take its samples.
inline QString pinDemoUnavailable(const QString &adapter)
{
    return QStringLiteral("The Time-Aligned Demo does not run on this adapter%1: it compares VIN and IIN samples "
                          "taken back to back in one burst, which only an FT2232 adapter takes.")
        .arg(adapter.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(adapter));
}

template <class Page>
void gotoPinDemoPage(Page *page)
{
    page->mainWindow->setWindowTitle(page->deviceName + QStringLiteral(" Time-Aligned Demo Page"));
    page->setCurrentWidget(page->pinDemoPage);
    stopReadingForPage(page);
    // Unchecking the register page's EIN box switches input-energy sampling off everywhere:
    // it stops the energy timer and empties the meter.
    page->groupBox_registerPage_EIN->setChecked(false);
    // The demo compares samples taken back to back in one burst, which only the FT2232 takes;
    // on any other adapter it would run with empty plots. It does not run there, and says why.
    int kindStatus = 0;
    if (PMBusHostAdapterHandle(&kindStatus, page->deviceHandle) == PMBusHostAdapter_FT2232 && kindStatus == 0)
        page->widgetPinDemoPage->timer.start();
    else
        page->widgetPinDemoPage->setUnavailable(pinDemoUnavailable(adapterPass::adapterName(page->deviceHandle)));
    page->mainWindow->actionApplyConfig->setEnabled(false);
    page->mainWindow->actionReset_sampling->setEnabled(false);
}

// Runs inside the page switch, before the step that starts the new page's timer: only the
// timers of the pages left behind are stopped here. Reading telemetry is stopped by the
// register and pin-demo pages themselves when they are entered. who and line name the
// caller in the message of a page this does not know.
template <class Page>
void stopTimersOfPagesLeft(Page *page, const char *who, int line)
{
    QWidget *shown = page->currentWidget();
    if (shown == page->homePage || shown == page->designPage) {
        page->registerPageTimer.stop();
        page->widgetPinDemoPage->timer.stop();
    } else if (shown == page->registerPage) {
        page->widgetPinDemoPage->timer.stop();
    } else if (shown == page->pinDemoPage) {
        page->registerPageTimer.stop();
    } else {
        std::cerr << who << "[" << line << "] Programming error - invalid case." << std::endl;
    }
}

// The register page's interrupt lamps from the alert and power-good lines. An adapter that
// cannot see the two lines answers with a negative value and leaves the flags alone; the
// lamps then show no made-up level: on an adapter that sees the lines but failed to read
// them they are stale, on one that cannot see them they keep their look.
template <class Page>
void showInterruptLines(Page *page)
{
    int alert = 0;
    int powerGood = 0;
    groupBoxSmbaPGoodInterrupts *lamps = page->groupBox_interrupts;
    const bool read = PMBusGetQP7140_AlertFlags(nullptr, page->deviceHandle, &alert, &powerGood) >= 0;
    if (read)
        lamps->setInterruptStatus(alert, powerGood);
    const bool stale = !read && telemetryReads::adapterSeesLines(page->deviceHandle);
    readFailures::markLampStale(lamps->label_smba, nullptr, stale);
    readFailures::markLampStale(lamps->label_powerGood, nullptr, stale);
    // A line that cannot be read is told once for a run of such ticks (ten a second otherwise),
    // with the adapter's reason.
    page->readRuns.registerLines.settle(stale ? QStringList{telemetryReads::lineReadFailure(page->deviceHandle)}
                                              : QStringList());
}

// The block view's buttons and the page switch. With linkDock the configuration button and
// the dock mirror each other (the dock can also be closed by its own title bar, and the
// button follows it).
template <class Page>
void connectNavigation(Page *page, bool linkDock)
{
    if (linkDock) {
        QObject::connect(page->toolButton_deviceConfig, SIGNAL(clicked(bool)), page->deviceConfigDock,
                         SLOT(setVisible(bool)));
        QObject::connect(page->toolButton_deviceConfig, SIGNAL(clicked(bool)), page,
                         SLOT(dockWidget_deviceConfigPageVisibilityChanged(bool)));
        QObject::connect(page->deviceConfigDock, SIGNAL(visibilityChanged(bool)), page->toolButton_deviceConfig,
                         SLOT(setChecked(bool)));
    }
    QObject::connect(page->toolButton_deviceTool, SIGNAL(clicked()), page->mainWindow, SLOT(gotoDesignTool()));
    QObject::connect(page->toolButton_displayOptions, SIGNAL(clicked()), page, SLOT(showDisplayOptions()));
    QObject::connect(page->toolButton_info, SIGNAL(clicked()), page, SLOT(showInfoOfDevice()));
    QObject::connect(page, SIGNAL(currentChanged(int)), page, SLOT(stackedWidgetIndexChanged()));
}

// Interval of the energy timer for a sample interval in seconds, truncated toward zero.
inline int energyTimerIntervalMs(double seconds)
{
    return int(seconds * 1000.0);
}

// The energy timer follows the EIN box: on at the dock's sample interval; off, it starts the
// meter afresh, so that the next average needs two fresh readings (and a new run may say again
// that its interval is too long for the power, or that a reading came late). The meter still
// compares the first of them with the last reading before, so that a chip restarted while the
// box was off is seen.
template <class Page>
void switchEnergyTimer(Page *page, int state)
{
    if (state == Qt::Checked) {
        page->einTimer.setInterval(
            energyTimerIntervalMs(page->deviceConfigDock->doubleSpinBox_einEoutSampleRate->value()));
        page->einTimer.start();
        return;
    }
    page->einTimer.stop();
    if (page->energyMeter != nullptr)
        page->energyMeter->restart();
}

// A new sample interval starts the average afresh: the first interval after the change would
// span the rest of the old one and the new one, and a judgement on it would blame the new
// setting for the old. The same holds when what the chip counts changes under the meter. The
// next two readings make the next average; whether it decodes is worth saying again.
template <class Page>
void restartEnergyAverage(Page *page)
{
    if (page->energyMeter != nullptr)
        page->energyMeter->restart();
}

// Whether the average of the newest energy sample can be decoded. Between two readings the
// accumulator gains at most the elapsed device samples times the largest increment one sample
// can add; once that reaches what the 8-bit rollover count spans, the count may have wrapped
// and the difference of the two readings tells nothing. fullScaleIncrement is the increment of
// the chip's highest power code; while even that cannot wrap nothing else is asked. Otherwise
// the highest input power read within the interval gives the largest increment: what the
// page's telemetry ticks read since the reading before (noted in the meter) and the chip's
// input power at the interval's end (READ_PIN, a plain read). A load that was high earlier in
// the interval and has dropped since counts with its high power. The chip's peak input power
// would not do: it holds the highest power since it was last cleared, an inrush long past
// included, and would call intervals too long that decode. codeDivisor turns a READ_PIN code
// into accumulator units, toIncrement watts (NAN when it cannot). An undecodable average is
// said in the event log once per run of them, with the longest interval that decodes at this
// power; when even the shortest interval the box allows is too long, with the first of the
// chip's larger energy scalings (scalings, fewest first) at which the interval set decodes, or
// failing that the shortest one allowed. An average that does not decode only because its
// reading came late, while the interval set decodes at this power, is no fault of the setting:
// it is told as a late reading, once in the run.
template <class Page, class ToIncrement>
bool readPowerIfEnergyAverageMayWrap(Page *page, const EnergySample &sample, double fullScaleIncrement, double codeDivisor,
                          ToIncrement toIncrement, const std::vector<EnergyScaling> &scalings = {})
{
    EnergyMeter *meter = page->energyMeter;
    if (meter == nullptr)
        return true;
    // What the page read so far belongs to the interval that ends with this sample.
    const double highestRead = meter->highestInputPower;
    meter->highestInputPower = NAN;
    if (sample.averagePower <= -0.1 || meter->readings.size() < 2)
        return true;
    const uint32_t samples = meter->elapsedSamples();
    if (EnergyMeter::decodable(samples, fullScaleIncrement)) {
        meter->tooLongReported = false;
        return true;
    }

    int status = 0;
    const uint16_t pinCode = PMBusReadWord(&status, page->deviceHandle, 0x97);  // READ_PIN
    // Without the power at the interval's end there is no telling: take the worst case.
    double increment = status == 0 && codeDivisor > 0.0 ? double(pinCode) / codeDivisor : fullScaleIncrement;
    const double fromReads = std::isfinite(highestRead) ? double(toIncrement(highestRead)) : NAN;
    if (std::isfinite(fromReads))
        increment = std::max(increment, fromReads);
    // The average as decoded is never more than the true one, so it is a floor for the
    // increment.
    increment = std::max(increment, sample.averagePower);
    if (EnergyMeter::decodable(samples, increment)) {
        // A later interval too long for the power is worth saying again.
        meter->tooLongReported = false;
        return true;
    }
    // An interval that spans reads which did not come is no interval the user set: nothing to
    // say of the sample interval, and the next reading averages with this one.
    if (meter->newestSpansGap()) {
        meter->keepNewestOnly();
        return false;
    }

    // The timer's ticks come late when the program is held up (a busy computer, a slow adapter, a
    // long action of the user's): the chip then counts more samples than the interval set holds,
    // and those need not decode where the interval set does. The chip's counters tell the two
    // apart: at the rate it counts (its samples against the time between the readings kept), the
    // interval set holds a number of samples of its own, and only when those do not decode is the
    // setting too long. A late reading is told as one, once in the run.
    const QDoubleSpinBox *box = page->deviceConfigDock->doubleSpinBox_einEoutSampleRate;
    const double interval = box->value();
    const double rate = meter->chipCountRate();  // samples per millisecond
    const auto seconds = [](double s) { return QString::number(s, 'f', 1).toStdString(); };
    if (rate > 0.0 && EnergyMeter::decodable(uint32_t(std::ceil(rate * interval * 1000.0)), increment)) {
        if (!meter->lateReported) {
            meter->lateReported = true;
            std::cout << "! EIN: a reading came late, " << seconds(double(samples) / rate / 1000.0)
                      << " s after the one before for a sample interval of " << seconds(interval)
                      << " s (the program was held up): the chip's rollover count can wrap over that long, so no"
                      << " average power is shown for it. The interval set decodes at this power; a later late"
                      << " reading of this run shows no average either, without a further line." << std::endl;
        }
        return false;
    }

    if (!meter->tooLongReported) {
        meter->tooLongReported = true;
        // The longest interval that decodes is the chip's samples that still decode at its rate,
        // whenever the readings were taken, rounded down to the interval box's tenth of a second,
        // so that the interval named decodes when it is set. Without a rate (the readings span no
        // time) the samples counted stand for the interval set.
        const auto longestAt = [&](double divisor) {
            const double longestSamples = double(EnergyMeter::longestDecodable(increment / divisor));
            const double secondsFor = rate > 0.0 ? longestSamples / rate / 1000.0
                                                 : interval * longestSamples / double(samples);
            return std::floor(secondsFor * 10.0) / 10.0;
        };
        const double longest = longestAt(1.0);
        std::cout << "! EIN: a sample interval of " << seconds(interval)
                  << " s is too long for this input power: the chip's rollover count can wrap between"
                  << " two readings, so no average power is shown.";
        if (longest >= box->minimum()) {
            std::cout << " The longest interval that decodes at this power is " << seconds(longest) << " s.";
        } else {
            // Naming an interval the box does not offer would name no step at all: the chip's
            // energy scaling, which divides what it adds per sample, is the one left.
            std::cout << " No interval the box allows (" << seconds(box->minimum())
                      << " s at least) decodes at this power";
            const EnergyScaling *pick = nullptr;
            for (const EnergyScaling &scaling : scalings)
                if (longestAt(scaling.divisor) >= interval) {
                    pick = &scaling;
                    break;
                }
            for (const EnergyScaling &scaling : scalings)
                if (!pick && longestAt(scaling.divisor) >= box->minimum())
                    pick = &scaling;
            if (pick)
                std::cout << "; with EIN/EOUT Scaling \"" << pick->name.toStdString()
                          << "\" (Averaging / AUX in the configuration dock) intervals up to "
                          << seconds(longestAt(pick->divisor)) << " s decode.";
            else if (!scalings.empty())
                std::cout << ", not even with EIN/EOUT Scaling \"" << scalings.back().name.toStdString() << "\".";
            else
                std::cout << ".";
        }
        std::cout << std::endl;
    }
    return false;
}

// The energy tick's sample, read when the page has a meter, its EIN box is checked and the page
// knows the scale of the chip's power (energyScaleKnown). False too when READ_EIN failed: a block
// that never came is neither shown nor logged, the EIN caption and the data view's counters stop
// showing the last one as if it were current, and the event log hears when such reads start
// failing and when they come through again. Whether the chip came back within the tick's pass
// (pass: the tick's) or restarted (its sample count went back, which only a restarted chip's
// does) is asked of the queries every tick asks, and what follows is the read tick's own step
// (readSettingsIfChipChanged): a block the chip answered as it came back, in another scale than
// the page held, is no reading; one it counted afresh after a restart starts the average afresh
// under the settings the page then reads.
template <class Page>
bool readEnergySample(Page *page, adapterPass::Pass &pass, EnergySample *sample)
{
    if (page->energyMeter == nullptr || !page->checkBox_ein->isChecked())
        return false;
    // Without the scale of the chip's power its energy is no reading: none is taken, shown or
    // logged, as for a read that failed (the event log has said why).
    if (!page->energyScaleKnown()) {
        if (!page->mainWindow->actionApplyConfig->isEnabled())
            page->checkBox_ein->setText(QStringLiteral("EIN: "));
        return false;
    }
    page->energyMeter->addSample(sample);
    bool read = sample->relativeTimeMs >= 0;
    page->readRuns.energy.settle(read ? QStringList() : QStringList{QStringLiteral("READ_EIN")});
    if (read) {
        const adapterPass::ChipReturn back = pass.chipReturn();
        const bool afresh = page->energyMeter->newestCountsAfresh();
        if (!page->readSettingsIfChipChanged(
                pass, back, afresh ? std::optional(recordedScale::WhyRead::EnergyCountBack) : std::nullopt, true)) {
            page->energyMeter->dropNewest();
            read = false;
        }
    }
    if (!read && !page->mainWindow->actionApplyConfig->isEnabled())
        page->checkBox_ein->setText(QStringLiteral("EIN: "));
    if (auto *view = page->einEoutDataView) {
        for (QWidget *counter : {static_cast<QWidget *>(view->hexSpinBox_accum),
                                 static_cast<QWidget *>(view->hexSpinBox_accum_rollover),
                                 static_cast<QWidget *>(view->hexSpinBox_sampleCount)})
            readFailures::markStale(counter, !read);
    }
    // The average power on the register page and in the data view came from readings before this
    // one: greyed out as well, it stays so until the page shows an average again (or none), which
    // a reading that comes through need not do at once (the first after a restart has none).
    if (!read) {
        readFailures::markStale(page->groupBox_registerPage_EIN->doubleSpinBox_einEoutAvgPower, true);
        if (auto *view = page->einEoutDataView)
            readFailures::markStale(view->doubleSpinBox_einEoutAvgPower, true);
    }
    return read;
}

// An average the rollover count cannot vouch for is none: the block view's EIN caption (while
// the telemetry loop, or another page, has the start action disabled) and the register page's
// average box show "-----", as the EIN window does, rather than the last average decoded.
template <class Page>
void showNoAverage(Page *page)
{
    if (!page->mainWindow->actionApplyConfig->isEnabled())
        page->checkBox_ein->setText(QStringLiteral("EIN: -----"));
    QDoubleSpinBox *average = page->groupBox_registerPage_EIN->doubleSpinBox_einEoutAvgPower;
    average->setValue(average->minimum());
    readFailures::markStale(average, false);
}

// What the energy tick shows once the page has converted (or could not convert) the average:
// the line in the EIN log, the block view's EIN caption while the telemetry loop (or another
// page) has the start action disabled, and the data view's counters. Returns the data view
// when it follows every reading, for the power fields the page fills in itself; else nullptr.
template <class Page>
auto showEnergyReading(Page *page, const QString &line, const EnergySample &sample, bool havePower, double power)
    -> decltype(page->einEoutDataView)
{
    if (page->checkBox_einLogging->isChecked())
        page->mainWindow->dockWidget_einDataLog->textEdit->appendPlainText(line);

    if (!page->mainWindow->actionApplyConfig->isEnabled() && havePower)
        page->checkBox_ein->setText(QStringLiteral("EIN: ") + QString::number(power, 'f', 3) + QStringLiteral("W"));

    auto *view = page->einEoutDataView;
    if (view == nullptr || !view->checkBox_continualUpdate->isChecked())
        return nullptr;
    view->hexSpinBox_accum->setValue(int(sample.raw.energyAccumulator()));
    view->hexSpinBox_accum_rollover->setValue(int(sample.raw.rolloverCount()));
    view->hexSpinBox_sampleCount->setValue(int(sample.raw.sampleCount()));
    return view;
}

// The design calculators from the current limits on, which both generations run in this
// order once the sense resistor and the timing parts are set: the power limits follow the
// current limits, and the dissipations both.
template <class Page>
void updateLimitsAndDissipation(Page *page)
{
    page->updateMinCurrentLimit();
    page->updateTypCurrentLimit();
    page->updateMaxCurrentLimit();
    page->updateMinPowerLimit();
    page->updateTypPowerLimit();
    page->updateMaxPowerLimit();
    page->updateRsPowerDissipation();
    page->updateFETPowerDissipation();
}

// One tick of the pin-demo page: a burst of VIN and IIN samples taken back to back. Only the
// FT2232 adapter offers the burst; anything else answers with zeros, which are no measurement
// and stay off the plots. A run of failed samples is told once in the event log.
template <class Page>
void samplePinDemo(Page *page)
{
    int status = 0;
    const PMBusVinIinSample sample = PMBusFastSampleVinIin(&status, page->deviceHandle);
    if (status != 0) {
        int kindStatus = 0;
        const bool offered = PMBusHostAdapterHandle(&kindStatus, page->deviceHandle) == PMBusHostAdapter_FT2232;
        page->readRuns.pinDemo.settle({offered ? QStringLiteral("VIN/IIN burst")
                                               : QStringLiteral("VIN/IIN burst, which only the FT2232 adapter offers")});
        return;
    }
    page->readRuns.pinDemo.settle({});
    const double vin = sample.vin;
    page->widgetPinDemoPage->addSample(vin * sample.iin_first, vin * sample.iin_last, vin * sample.iin_first);
}

// The chip took CLEAR_PIN_PEAK: the peak it held is gone, and no read-out passes it for the
// present one. The block view's PEAK PIN shows its caption alone and the register page's box keeps
// it greyed out, as after a read that failed, until the peak is read again (the next read tick,
// the register page's read); it is measured under the setting in force from now on.
template <class Page>
void peakCleared(Page *page)
{
    page->chipRecords.peakCleared();
    page->readOuts.showCaption(page->label_peakPin, "PEAK PIN: ");
    readFailures::markStale(page->groupBox_registerPage_immediateTelemetry_2->doubleSpinBox_PEAK_PIN, true);
}

// CLEAR_PIN_PEAK, with its outcome in the event log.
template <class Page>
void clearPinPeak(Page *page)
{
    // One action of the user: a silent adapter costs it one time-out, told once.
    const adapterPass::Pass action(page->adapterLink, page->deviceHandle);
    if (!pageWrite::sendCommand(
            "CLEAR_PIN_PEAK",
            [page](int *status) { PMBusSendQP7140_CLEAR_PIN_PEAK(status, page->deviceHandle); })) {
        std::cout << "! Peak Pin is not cleared." << std::endl;
        return;
    }
    peakCleared(page);
    std::cout << ">> Peak Pin is cleared." << std::endl;
}

} // namespace pageSteps
