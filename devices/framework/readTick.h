// The read tick every page generation runs, step by step: what the hot-swap, the monitor and the
// second-generation ticks share is written here once, and each fills in its own reads.
//
// Every read of a tick passes a status variable, although the library would report a failed
// transfer by itself: the tick has to know which values it really got. A failed read adds no row
// to the sample series, empties the read-outs it feeds, and never reaches the device as a
// command (no CLEAR_FAULTS, no settings re-read on a word the chip did not send). The event log
// hears when the tick's reads start failing and when they come through again.
//
// The steps, in this order:
//  1. the diagnostic word (Reads::readWord);
//  2. the status registers the lamps need (Reads::readStatus) and the SMBus alert line;
//  3. the settings step: the chip's settings are read after a configuration preset, a return of
//     the chip within the tick's pass, or while the page could not read them (readTickSettings);
//     a check that an earlier CLEAR_FAULTS still owes is made here (step 9). Whether the chip
//     restarted or came back is asked of queries (Word::preset, adapterPass::Pass::chipReturn,
//     TickAnswers::chipReturnSinceSettings); what the tick then reads is one step of the page's,
//     readSettingsIfChipChanged, which the energy tick takes too;
//  4. the limits still unread, or read every tick (Reads::readLimits);
//  5. the reads whose current and power the chip's settings scale (Reads::readScaled), the peak
//     input power first: it has no diagnostic word of its own, so it is read before the blocks,
//     whose words then speak for it too. A block whose own diagnostic word shows the preset,
//     where the tick's word did not, was answered by a chip that restarted after the settings
//     step: its settings are read, and these reads made again, before anything is decoded from
//     them, whatever else made the settings step read (the chip came back, the scale was
//     unknown). A restart that lands after the last block leaves every scaled read of the tick
//     in the scale the settings step read;
//  6. a chip that came back since the settings step has its settings read
//     (readSettingsIfChipCameBack); then whether the current and power read are in a scale the
//     page can vouch for (tickReadsInScale, a query);
//  7. series, read-outs and lamps (Reads::show);
//  8. the SMBA lamp, and the black box while the line is asserted;
//  9. CLEAR_FAULTS after a word with bits set, so that the next tick shows what is still active.
//     It clears the configuration preset too: a restart between the word and the command (after
//     the last block included) would show in no later word, so the page checks right after it
//     that the chip still holds the settings it computes with (sendClearFaults);
// 10. the tick's failures, told once for a run.
#pragma once

#include "readFailures.h"
#include "readOutPacing.h"
#include "recordedScale.h"
#include "telemetryReads.h"

#include <PMBusLib.h>

#include <QLabel>
#include <QString>
#include <QStringList>
#include <QToolButton>

#include <cstdint>

namespace readTick {

// The diagnostic word as the tick read it: the word, its sixteen flags, whether it came through.
struct Word
{
    uint16_t word = 0;
    int bit[16] = {0};
    bool ok = false;
    bool preset() const { return ok && bit[7] != 0; }
};

// The diagnostic word of the hot-swap chips and the second generation, all sixteen flags: bit[n]
// is flag n (the library hands them over in pointer order, bits 7..0, then 15..8).
inline uint16_t readDiagnosticWordFlags(PMBusDeviceHandle handle, int *bit, int *first, int *second)
{
    return PMBusGetQP7140_READ_DIAGNOSTIC_WORD_Flags(first, second, handle, &bit[7], &bit[6], &bit[5], &bit[4],
                                                     &bit[3], &bit[2], &bit[1], &bit[0], &bit[15], &bit[14],
                                                     &bit[13], &bit[12], &bit[11], &bit[10], &bit[9], &bit[8]);
}

// STATUS_INPUT, which every generation's lamps read: *ok says whether it came through, and a read
// that did not is named in failed (its value is then no reading).
inline uint8_t readStatusInput(PMBusDeviceHandle handle, bool *ok, QStringList &failed)
{
    int writeStatus = 0, readStatus = 0;
    const uint8_t value = PMBusGetSTATUS_INPUT(&writeStatus, &readStatus, handle);
    *ok = writeStatus == 0 && readStatus == 0;
    if (!*ok)
        failed << QStringLiteral("STATUS_INPUT");
    return value;
}

// The lamp style sheets every generation's block view uses.
constexpr const char *lampFault = "background-color: rgb(255, 0, 0);";
constexpr const char *lampWarning = "background-color: rgb(255, 164, 52);";
constexpr const char *lampNormal = "background-color: rgb(85, 170, 0);";

// What the read-outs and lamps of every generation's tick show, written once.

// A status lamp's colour from a register that arrived: a fault before a warning, normal otherwise.
inline void showLamp(readOutPacing::Refresh &readOuts, QToolButton *lamp, bool fault, bool warning)
{
    readOuts.setLampStyle(lamp, fault ? lampFault : warning ? lampWarning : lampNormal);
}

// A read-out from the read it comes from: the reading when it came through (ok, and for a current
// or a power, in a scale the tick can vouch for), its caption alone otherwise, so that an old
// number does not pass for the chip's present value.
inline void showReading(readOutPacing::Refresh &readOuts, QLabel *readOut, bool ok, const char *caption, double value,
                        int decimals, const QString &unit)
{
    if (ok)
        readOuts.setReading(readOut, {caption, value, decimals, unit});
    else
        readOuts.showCaption(readOut, caption);
}

// The peak input power the tick read (ok) in watts. One the chip recorded under another setting
// than the one in force, or while the page cannot tell that setting (its record), is in no scale
// the page knows: "-----". Otherwise it is a reading like the others (scaled: the tick can vouch
// for its current and power).
template <class Page>
void showPeak(Page *page, bool ok, bool scaled, double watts)
{
    if (ok && page->chipRecords.peakFromOldScale(page->chipHolds))
        page->readOuts.setText(page->label_peakPin, QStringLiteral("PEAK PIN: -----"));
    else
        showReading(page->readOuts, page->label_peakPin, ok && scaled, "PEAK PIN: ",
                    telemetryReads::stored(watts, 1000), 3, QStringLiteral("W"));
}

// One tick. Reads is the generation's part (see the steps above): wordName and readWord (1),
// readStatus (2), takesSettings() (whether the tick takes step 3 at all: a page with a chip),
// goesOn() (false when the tick must end after step 3: reading stopped within it), readLimits
// (4), readScaled (5; true when a block showed the preset) and show (7).
template <class Page, class Reads>
void run(Page *page, Reads &reads)
{
    adapterPass::Pass pass(page->adapterLink, page->deviceHandle, adapterPass::Tick);
    telemetryReads::TickAnswers answers(page->deviceHandle);
    QStringList failed;

    // 1.
    Word word;
    int first = 0, second = 0;
    word.word = reads.readWord(word.bit, &first, &second);
    word.ok = first == 0 && second == 0;
    if (!word.ok)
        failed << QString::fromLatin1(Reads::wordName);
    else if (!word.preset())
        page->chipRecords.presetClear();

    // 2. An alert line the adapter sees but could not read is told on its own (or with the
    // tick's reads when the adapter itself is lost).
    reads.readStatus(failed);
    const telemetryReads::AlertLine alert =
        telemetryReads::readAlertLine(page->deviceHandle, page->readRuns.alertLine, failed);

    // 3.
    if (reads.takesSettings())
        page->readTickSettings(pass, answers, word.ok, word.preset());
    if (!reads.goesOn())
        return;

    // 4.
    reads.readLimits(word.ok, failed);

    // 5. The preset stays latched until CLEAR_FAULTS: where the tick's own word showed it
    // (word.preset()), the settings step read the settings after the restart, and the blocks
    // were decoded with them already (a second restart in between loads the same defaults the
    // step read). Where it did not, a block that shows it was answered after a restart the
    // settings step did not see, whether or not that step read the settings for another cause.
    QStringList scaledFailed;
    if (reads.readScaled(scaledFailed) && !word.preset() && reads.takesSettings()) {
        page->readSettingsIfChipChanged(pass, adapterPass::ChipReturn(), recordedScale::WhyRead::ConfigurationPreset);
        answers.settingsTaken();
        scaledFailed.clear();
        reads.readScaled(scaledFailed);
    }
    failed << scaledFailed;

    // 6. Current and power in no scale the page can vouch for are no readings: they are shown,
    // plotted and logged as reads that failed are (the event log has said why).
    const bool scaled = page->tickReadsInScale(page->readSettingsIfChipCameBack(pass, answers));

    // 7.
    reads.show(word, scaled);

    // 8. Released is normal; asserted is a fault, logged, and the black box printed (once for as
    // long as it stays the same).
    if (alert.known) {
        if (!alert.asserted) {
            page->readOuts.setLampStyle(page->toolButton_smba, lampNormal);
            page->alertHold.released();
        } else {
            page->readOuts.setLampStyle(page->toolButton_smba, lampFault);
            page->reportAssertedAlert();
        }
    }
    readFailures::markLampStale(page->toolButton_smba, page->label_smba, alert.unread);

    // 9. A chip that refuses the command is told once per run of refusals.
    if (word.ok && word.word != 0) {
        int status = 0;
        page->sendClearFaults(&status);
        page->readRuns.clearFaults.settle(status == 0 ? QStringList() : QStringList{QStringLiteral("CLEAR_FAULTS")});
    }

    // 10. A tick whose word came through met the silence, if any, partway through.
    page->readRuns.telemetry.settleTick(failed, word.ok && answers.metSilence());
}

} // namespace readTick
