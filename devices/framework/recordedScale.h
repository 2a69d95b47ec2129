// What the chip keeps from before it took a setting that scales its current and power readings
// anew (a current-limit or sense range, the sense resistor it computes with): its peak input
// power, the current and power of its black box and the input-energy interval running. Read
// after the change, their codes would be decoded with the new scale as if measured in it; the
// page shows them as unknown ("-----") until the chip holds values measured under the new
// setting, and the event log says why and what brings them back. Nothing is written to the chip
// for this: clearing the peak is the user's choice.
//
// Whether the page knows that setting at all is its record's answer (ChipHolds::scaleKnown): after
// the chip may have taken another one (it reloaded its settings, was preset, or powered up again)
// and the read of it failed, the page cannot tell the scale of the chip's current and power, and
// computes nothing with one until a read of it comes through.
#pragma once

#include "EnergyMeter.h"
#include "chipHolds.h"
#include "groupBoxVauxPeakPin.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>

class QAbstractSpinBox;
class QDoubleSpinBox;
class QWidget;

class RecordedScale
{
public:
    // The chip took a setting that scales its current and power readings anew: the peak and the
    // black box it holds were recorded under another setting. False when both were old records
    // already: the event log has heard it all then.
    bool markRecordsOld();
    // The chip took CLEAR_PIN_PEAK: the peak it holds from now on was measured under the setting
    // in force.
    void peakCleared() { peakOld = false; }
    // The chip was seen holding no configuration preset (a diagnostic word without it, or a
    // CLEAR_FAULTS it took): a power-on reset from now on latches one, and no setting changed since.
    void presetClear() { changedSincePresetClear = false; }
    // Whether a power-on reset the chip reports now (a preset latched, or its sample count gone
    // back) is known to have come after every change of the setting: no change was seen since the
    // chip last held no preset. A reset restarts the chip's peak, which then holds only what it
    // measured under the setting it loaded; a change since would have mixed two scales in it.
    bool restartAfterEveryChange() const { return !changedSincePresetClear; }
    // The chip restarted after every change and the page read the setting it holds: its peak is
    // measured under that setting. True when the peak was held as from another setting before
    // (the event log has news).
    bool peakRestarted()
    {
        const bool news = peakOld;
        peakOld = false;
        return news;
    }
    // True too while the page cannot tell the setting in force (holds: the page's record).
    bool peakFromOldScale(const ChipHolds &holds) const { return peakOld || !holds.scaleKnown(); }

    // Whether the current and power of a black-box record read now (diagnostic word, then IIN,
    // the second voltage, VIN, PIN, TEMP) are in the scale in force. The record first read after
    // a change is the one the chip latched before it; a record that differs from it in the word,
    // the voltages or the temperature, which no current setting scales, is a new one, latched
    // under the new setting. A new record that matches the old one in all of them stays unknown:
    // the page cannot tell it from the old one. While the page cannot tell the setting in force
    // (holds: the page's record), no record is in a scale it knows.
    bool blackBoxInScale(const ChipHolds &holds, uint16_t word, const float values[5]);

    // Whether anything the chip recorded is held as from another setting: the peak or the black
    // box's current and power.
    bool holdsOldRecords() const { return peakOld || blackBoxOld; }

private:
    bool peakOld = false;
    bool blackBoxOld = false;
    bool blackBoxSeen = false;
    bool changedSincePresetClear = false;
    uint16_t oldWord = 0;
    float oldUnscaled[3] = {0.0f, 0.0f, 0.0f};
};

namespace recordedScale {

// The index of the black box's current and power among its five values.
constexpr int blackBoxIin = 0;
constexpr int blackBoxPin = 3;

// A register-page read-out that holds no value in the present scale: "-----".
void showUnknown(QDoubleSpinBox *readOut);

// The event log's account of a scale change: what is unknown now, and what brings it back.
// meters: the chip meters its input energy, whose average then starts afresh.
void tellScaleChanged(const char *setting, bool meters);

// What the settings a page read again, once its chip answered after answering nothing for a
// while, say of the scale of its current and power against the one the page held.
enum class ScaleAgain { Same, Differs, Unread };
// The event log's account of a chip that answers again after it refused its address in
// `refusals` transfers in a row (0: a run that could not be counted whole, told without a
// number): what happened, what the page did and why, and what became of what the chip recorded.
void tellChipAnswersAgain(uint32_t refusals, ScaleAgain scale, bool meters);

// The records held as from another setting outlive the page: a page built later in the same run
// for the same chip (chip names the adapter and the address) starts from them, so that Unplace
// and placing the chip again do not pass an old-scale peak for a measurement. So does what the
// page last knew of the setting the chip holds (setting; empty: nothing known), a part it could
// not read on that page being what an earlier one knew: a chip placed again on another one
// recorded under the one it was seen on, and one placed again on the same one, whichever page
// could not read it in between, did not. A run is the life of the
// main window: the memory hangs on it (chipMemory makes it there, or finds it) and goes with it;
// nothing is kept between runs. A null memory keeps nothing.
class ChipMemory : public QObject
{
public:
    explicit ChipMemory(QObject *run);
    struct Chip
    {
        RecordedScale records;
        ChipHolds::ScaleKey setting;
    };
    QMap<QString, Chip> chips;
};
ChipMemory *chipMemory(QObject *run);
void remember(ChipMemory *memory, const QString &chip, const RecordedScale &recorded,
              const ChipHolds::ScaleKey &setting = ChipHolds::ScaleKey());
RecordedScale recall(const ChipMemory *memory, const QString &chip);
ChipHolds::ScaleKey recallSetting(const ChipMemory *memory, const QString &chip);

// How the page came to read the chip's settings again, without writing, and find them scaling
// its current and power otherwise than the setting the page went on: the event log's account of
// it says than which setting, and why the page asked (each text is written once, in
// recordedScale.cpp).
enum class WhyRead
{
    LastPlacement,        // the same chip was placed before in this run
    ReadingStarts,        // reading starts after the page was idle
    RegisterPageReads,    // the register page reads a current or a power
    ScaledWrite,          // a write whose code depends on the scale is made
    StateSaved,           // a state file is saved
    StateOpened,          // a state file is opened
    ConfigurationPreset,  // a diagnostic word, the tick's or a block's, reports a preset
    EnergyCountBack,      // the input-energy sample count went back
    AfterClearFaults,     // CLEAR_FAULTS cleared the preset a restart reports
    AfterFailedRead,      // a read of the setting failed before
};

// The event log's account of a chip found holding another setting that scales its current and
// power than the one the page went on. recordsNews: what the chip recorded became unknown with
// it (when it was unknown already, the account of the records has been given).
void tellSettingDiffers(WhyRead why, bool recordsNews, bool meters);

// What the page shows of the peak input power once it holds it as recorded under another
// setting: "-----" at once, on the block view and the register page, as the event log says,
// not the old scale's number until the next read. True when the records were not all held so
// before (the event log has news).
template <class Page>
void showPeakUnknown(Page *page)
{
    if (page->label_peakPin != nullptr)
        page->readOuts.setText(page->label_peakPin, QStringLiteral("PEAK PIN: -----"));
    if (page->groupBox_registerPage_immediateTelemetry_2 != nullptr)
        showUnknown(page->groupBox_registerPage_immediateTelemetry_2->doubleSpinBox_PEAK_PIN);
}

template <class Page>
bool recordsOld(Page *page)
{
    const bool news = page->chipRecords.markRecordsOld();
    showPeakUnknown(page);
    // The change is told: a read that follows it is compared with the setting the chip took.
    page->chipHolds.settled();
    return news;
}

// The step every page takes once it finds the chip holding such another setting (it read it
// without writing): what the chip recorded before is unknown, the input-energy average starts
// afresh (energyAfresh: it has, with a reading the chip counted under that setting alone), and
// the event log hears it, once for each such change: the user must hear that the setting the
// page showed is gone, whether or not the records were unknown already.
template <class Page>
void settingDiffers(Page *page, WhyRead why, bool energyAfresh = false)
{
    const bool news = recordsOld(page);
    if (page->energyMeter != nullptr && !energyAfresh)
        page->energyMeter->restart();
    tellSettingDiffers(why, news, page->energyMeter != nullptr);
}

// The step every page takes once the chip took such a setting (a write of it came through, the
// chip restored its stored settings, or it holds another one once its adapter answers again):
// what the chip holds from before is unknown from now on, and the input-energy average starts
// afresh, its interval having summed codes of both scales. setting names it to the event log.
template <class Page>
void chipTookSetting(Page *page, const char *setting)
{
    const bool news = recordsOld(page);
    if (page->energyMeter != nullptr)
        page->energyMeter->restart();
    if (news)
        tellScaleChanged(setting, page->energyMeter != nullptr);
}

// The step a page takes when it cannot tell whether the chip now holds another such setting (it
// reloaded its settings itself and the read of them failed): what the chip recorded is shown as
// unknown while the page cannot tell its scale (RecordedScale::peakFromOldScale), yet a failed
// read is no change of the setting: once the setting is read again, the same one as the page last
// knew shows them again, another one makes them unknown as any change does (the read that brings
// it back compares, hvn_base_tmpl::readSettingsAgain). The input-energy average starts afresh, no
// sample being taken meanwhile. The caller tells the event log why.
template <class Page>
void scaleUnknown(Page *page)
{
    showPeakUnknown(page);
    if (page->energyMeter != nullptr)
        page->energyMeter->restart();
}

// The event log's account of a peak shown again: the chip restarted after every change of its
// setting, so the peak it holds was measured under the setting the page read after the restart.
void tellPeakRestarted();

// The event log's account of a scale the page cannot read (setting names it, unread the
// registers whose read failed; readBefore: the page read them before, and shows the last values
// known greyed, else none), and of a read of it that came through again.
void tellScaleUnread(const char *setting, const QStringList &unread, bool meters, bool readBefore);
void tellScaleReadAgain(const char *setting, bool plural);

// A box whose register the page cannot convert: the chip gave no valid coefficients for it (its
// COEFFICIENTS read failed, or gave m = 0). Its value is unknown: the box shows none, takes no
// input, and its tool tip says why (name: the register).
void holdWithoutCoefficients(QWidget *box, QAbstractSpinBox *value, QAbstractSpinBox *hex, const QString &name);

// The limit boxes under root that count in amperes or watts show no value and are disabled, as
// boxes never read, until a read of their register comes through in a scale the page knows:
// their codes would be converted in the scale the page last held.
void holdUnscaledLimitBoxes(QWidget *root);

// The step a page takes when the read of the setting that scales its current and power failed at
// a time the chip may have taken another one: the page computes nothing with a scale it cannot
// tell. What the chip recorded before is unknown until the setting is read (scaleUnknown), the
// current and power limit boxes show no value, and the read ticks, which ask for the setting
// again, show, plot and log no current or power (tickScaleKnown); the event log hears it once. The
// page greys its setting's controls. The caller has left the setting unknown in the page's record
// (ChipHolds::lost), whose answer this is: page->scaleUnreadTold only keeps the account to once.
template <class Page>
void scaleUnread(Page *page, const char *setting, const QStringList &unread, bool readBefore)
{
    // The reads that ask for the setting again fill the limit boxes too.
    holdUnscaledLimitBoxes(page->deviceConfigDock);
    if (page->scaleUnreadTold)
        return;
    page->scaleUnreadTold = true;
    scaleUnknown(page);
    tellScaleUnread(setting, unread, page->energyMeter != nullptr, readBefore);
}

// A read of the setting came through: the page knows the scale again, and the event log hears it
// once. False when it knew it already. The limit boxes come back with the reads of their registers
// that follow; the input-energy average starts afresh, as no sample was taken meanwhile.
template <class Page>
bool scaleReadAgain(Page *page, const char *setting, bool plural)
{
    if (!page->scaleUnreadTold)
        return false;
    page->scaleUnreadTold = false;
    if (page->energyMeter != nullptr)
        page->energyMeter->restart();
    tellScaleReadAgain(setting, plural);
    return true;
}

// What a read tick consults, once it has read the chip's settings, before it shows, plots or logs
// a current or power: whether the page knows their scale. While it does not, the limit boxes the
// tick's reads refreshed are held again.
template <class Page>
bool tickScaleKnown(Page *page)
{
    if (page->chipHolds.scaleKnown())
        return true;
    holdUnscaledLimitBoxes(page->deviceConfigDock);
    return false;
}

// The step every page takes once its chip answers again after answering nothing for a while
// (its adapter was lost, or the chip refused its address in transfers enough in a row): the page
// has read the chip's settings again, and scale says what they give. Whatever the chip holds now
// was recorded under the setting just read: it kept its records, or a power cycle cleared them.
// Only a scale that differs from the one the page held makes them unknown, as any change of the
// setting does. The input energy goes on unless the chip's own sample count went back (the
// meter looks at its next reading), or the scale differs.
template <class Page>
void settingsReadAgain(Page *page, ScaleAgain scale)
{
    if (scale == ScaleAgain::Differs) {
        recordsOld(page);
        if (page->energyMeter != nullptr)
            page->energyMeter->restart();
    } else if (page->energyMeter != nullptr) {
        page->energyMeter->markGap();
    }
}

} // namespace recordedScale
