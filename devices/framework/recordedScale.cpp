/*
 * Tracks whether the peak input power and black box a chip holds were recorded under its present
 * current and power scale, and words what the user is told about it. A change of scale goes
 * through markRecordsOld, which raises the "old" flags. Later reads pass through blackBoxInScale,
 * which lowers the black-box flag once a different record turns up, while the peak's flag falls in
 * the inline methods of the class. The tell functions only print to std::cout, and their callers
 * change the flags and widgets. ChipMemory carries a RecordedScale and the last known setting from
 * one page to the next within a run.
 */
#include "recordedScale.h"

#include "groupBoxRegisterLimit.h"
#include "heldControls.h"

#include <QAbstractSpinBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QString>

#include <cmath>
#include <iostream>
#include <string>

bool RecordedScale::markRecordsOld()
{
    // Taken before the flags are raised, since afterwards it would be false every time. One record
    // still in scale is enough for news: with the peak already old but the black box not, the
    // result is true.
    const bool news = !peakOld || !blackBoxOld;
    peakOld = true;
    changedSincePresetClear = true;
    // A record first read before this change is still the one latched before it.
    if (!blackBoxOld)
        blackBoxSeen = false;
    // Raised only after the test above, which needs the previous state. A second scale change
    // while the black box is still old therefore keeps the reference record, and a record latched
    // between the two changes is still told from it.
    blackBoxOld = true;
    return news;
}

// The first read after a change only stores a reference and returns false; later reads are
// compared with it. Say the reference has word 0x0010, 12.0, 48.0 and 40.0: an identical read
// returns false, while one with 41.0 as its last value lowers blackBoxOld and returns true, as
// does each later read until markRecordsOld is called again.
bool RecordedScale::blackBoxInScale(const ChipHolds &holds, uint16_t word, const float values[5])
{
    // Comes first, so that a read made while the scale is unknown neither becomes the reference
    // nor ends the old state.
    if (!holds.scaleKnown())
        return false;
    if (!blackBoxOld)
        return true;
    // VOUT (or VAUX), VIN and TEMP: what tells one record from another.
    const float unscaled[3] = {values[1], values[2], values[4]};
    if (!blackBoxSeen) {
        blackBoxSeen = true;
        oldWord = word;
        for (int i = 0; i < 3; ++i)
            oldUnscaled[i] = unscaled[i];
        return false;
    }
    // A value the library could not convert is NaN in both, which is no difference.
    bool same = word == oldWord;
    // The comparison is exact, with no tolerance: the smallest difference in one of the three
    // values marks a new record. NaN needs its own test because it never equals itself, and
    // without it an unconvertible value would make the old record look new.
    for (int i = 0; i < 3; ++i)
        same = same && (unscaled[i] == oldUnscaled[i] || (std::isnan(unscaled[i]) && std::isnan(oldUnscaled[i])));
    if (same)
        return false;
    // blackBoxSeen stays true here; the next markRecordsOld finds blackBoxOld false and resets it,
    // so a fresh reference is taken then.
    blackBoxOld = false;
    return true;
}

namespace recordedScale {

void showUnknown(QDoubleSpinBox *readOut)
{
    if (readOut == nullptr)
        return;
    // The read-outs' ranges lie far beyond what the chips measure: their minimum is free to
    // stand for "no value", as the input-energy boxes' does.
    if (readOut->specialValueText().isEmpty())
        readOut->setSpecialValueText(QStringLiteral("-----"));
    // Qt shows the special value text whenever the value equals the minimum, so this is what
    // brings up the dashes. A box that already has such a text keeps its own.
    readOut->setValue(readOut->minimum());
}

namespace {

// A chip without an energy meter has no average to start afresh.
std::string whatBringsThemBack(bool meters)
{
    // Starts with a colon because it is streamed straight after a sentence left without its full
    // stop.
    std::string text = ": Clear PEAK PIN clears the peak (so does a restart of the chip that the page hears after this"
                       " change), and the black box shows them again once the chip latches a new record (CLEAR_FAULTS"
                       " arms it).";
    if (meters)
        text += " The input-energy average starts afresh.";
    return text;
}

} // namespace

void tellScaleChanged(const char *setting, bool meters)
{
    std::cout << "! " << setting
              << " changed the scale of the chip's current and power readings. The peak input power and the"
                 " black box's current and power, recorded under the old setting, are shown as ----- until"
                 " they are measured under the new one"
              << whatBringsThemBack(meters) << std::endl;
}

namespace {

// Than which setting, and why the page read the chip's.
std::string than(WhyRead why)
{
    // Most reads are a look the page takes, when it is about to rely on the setting, at a chip
    // that may have been changed behind its back.
    const std::string mayHaveChanged = ": it may have restarted, or been set, since the page last read it)";
    // Each case opens a bracket after "showed" or "last knew" and must close it; those ending in
    // mayHaveChanged get the closing one from there. The switch has no default, so a compiler that
    // checks enum switches can point out a missing reason.
    switch (why) {
    case WhyRead::LastPlacement:
        return "when it was last placed in this run";
    case WhyRead::ReadingStarts:
        return "the page showed (read as reading starts: it may have restarted, or been set, while the page was idle)";
    case WhyRead::RegisterPageReads:
        return "the page showed (read as the register page reads the chip" + mayHaveChanged;
    case WhyRead::ScaledWrite:
        return "the page showed (read as a write that depends on its scale is made" + mayHaveChanged;
    case WhyRead::StateSaved:
        return "the page showed (read as the state is saved" + mayHaveChanged;
    case WhyRead::StateOpened:
        return "the page showed (read as a state file is opened" + mayHaveChanged;
    case WhyRead::ConfigurationPreset:
        return "the page showed (it reports a configuration preset: a power-on reset loaded its defaults)";
    case WhyRead::EnergyCountBack:
        return "the page showed (its input-energy sample count went back: it restarted and loaded its defaults)";
    case WhyRead::AfterClearFaults:
        return "the page showed (read after CLEAR_FAULTS, which clears the configuration preset a restart reports"
               " with the faults" +
               mayHaveChanged;
    case WhyRead::AfterFailedRead:
        return "the page last knew (read again after a read of it failed: it may have restarted, or been set,"
               " meanwhile)";
    }
    return std::string();
}

} // namespace

void tellSettingDiffers(WhyRead why, bool recordsNews, bool meters)
{
    std::cout << "! The chip holds another setting than " << than(why)
              << ": the page shows the chip's setting and computes its current and power with it.";
    // With no news the line ends after the first sentence, but it is still printed: the change of
    // setting is told even when the records were unknown already.
    if (recordsNews)
        std::cout << " The peak input power and the black box's current and power, recorded under the old setting,"
                     " are shown as ----- until they are measured under this one"
                  << whatBringsThemBack(meters);
    std::cout << std::endl;
}

void tellPeakRestarted()
{
    std::cout << ">> The chip restarted after the last change of its setting the page saw, and a restart starts its"
                 " peak input power afresh: the peak it holds was measured under the setting it holds now, and is"
                 " shown again."
              << std::endl;
}

void tellScaleUnread(const char *setting, const QStringList &unread, bool meters, bool readBefore)
{
    std::cout << "! " << setting << " the chip holds could not be read ("
              << unread.join(QStringLiteral(", ")).toStdString()
              << "): the page does not know the scale of the chip's current and power. Until a read succeeds, the"
                 " current and power read-outs show no value and are neither plotted nor logged, the current and"
                 " power limits show no value, "
              << (meters ? "no input energy is shown or logged, " : "")
              << (readBefore ? "and those settings are greyed as unread"
                             : "and those settings show no value and take no input")
              << "; the peak input power and the black box's current and power recorded before are shown"
                 " as ----- until it is read: the setting the page last knew shows them again, another one leaves"
                 " them unknown, as after a change of the scale."
              << std::endl;
}

void tellScaleReadAgain(const char *setting, bool plural)
{
    std::cout << ">> " << setting << (plural ? " are" : " is")
              << " read again: the page shows the chip's current and power in its scale." << std::endl;
}

void holdWithoutCoefficients(QWidget *box, QAbstractSpinBox *value, QAbstractSpinBox *hex, const QString &name)
{
    if (box == nullptr)
        return;
    (void)value;
    (void)hex;
    // The box may have no HeldControls; the tool tip below is set either way.
    if (HeldControls *held = HeldControls::of(box))
        held->forget(box);
    box->setToolTip(QStringLiteral("%1: the chip gave no valid coefficients for it (COEFFICIENTS), so the page "
                                   "cannot convert its code. Its value is unknown, and the box takes no input.")
                        .arg(name));
}

void holdUnscaledLimitBoxes(QWidget *root)
{
    if (root == nullptr)
        return;
    // The limit box has no meta-object of its own: findChildren would take every group box for one.
    for (QGroupBox *group : root->findChildren<QGroupBox *>()) {
        // Gives null for an ordinary group box, which is then left alone.
        auto *box = dynamic_cast<groupBoxRegisterLimit *>(group);
        if (box == nullptr)
            continue;
        // The unit is read from the label on screen and compared whole, so a box labelled "V" is
        // skipped, and so would be one labelled "mA". Changing a label's text changes which boxes
        // are held here.
        const QString unit = box->labelUnits->text();
        if (unit == QLatin1String("A") || unit == QLatin1String("W"))
            if (HeldControls *held = HeldControls::of(box))
                held->forget(box);
    }
}

void tellChipAnswersAgain(uint32_t refusals, ScaleAgain scale, bool meters)
{
    // Only an unchanged scale gets the plain mark; a different or unread one is marked as a
    // warning.
    const char *const mark = scale == ScaleAgain::Same ? ">> " : "! ";
    std::cout << mark << "The device answers again after it refused its address in ";
    if (refusals > 0)
        std::cout << refusals << " transfers in a row";
    else
        std::cout << "a run of transfers";
    // What was seen is refusals; what they may mean (no power, a cable off) is why the settings
    // are read, not a finding.
    std::cout << " while the adapter answered. A chip that answered nothing may have lost its power and come back"
                 " with other settings, so the page read its settings again, without writing";
    // The sentence printed so far has no full stop, and each case continues and ends it.
    switch (scale) {
    case ScaleAgain::Same:
        std::cout << ": they scale its current and power as the page held them, so the page keeps the peak input"
                     " power and the black box it recorded as measurements"
                  << (meters ? ", and the input-energy average goes on unless the chip counts its samples afresh."
                             : ".");
        break;
    case ScaleAgain::Differs:
        std::cout << ": they scale its current and power otherwise than the page held them (the chip holds other"
                     " settings than before, as after a power-up). The peak input power and the black box's current"
                     " and power it recorded before are shown as ----- until they are measured again"
                  << whatBringsThemBack(meters);
        break;
    case ScaleAgain::Unread:
        std::cout << ", but not the setting that scales its current and power (told above).";
        break;
    }
    std::cout << std::endl;
}

// Handing run to QObject as the parent makes it the owner: the memory is deleted with it.
ChipMemory::ChipMemory(QObject *run) : QObject(run) {}

ChipMemory *chipMemory(QObject *run)
{
    if (run == nullptr)
        return nullptr;
    // ChipMemory declares no Q_OBJECT, so qobject_cast and findChild cannot pick it out, hence the
    // dynamic_cast. Only direct children are searched, which is where the constructor puts it.
    for (QObject *child : run->children())
        if (auto *memory = dynamic_cast<ChipMemory *>(child))
            return memory;
    // Becomes a child of run at once, so the next call finds this one instead of making a second.
    return new ChipMemory(run);
}

void remember(ChipMemory *memory, const QString &chip, const RecordedScale &recorded,
              const ChipHolds::ScaleKey &setting)
{
    if (memory == nullptr || chip.isEmpty())
        return;
    // An entry is kept while it has old records or a known setting, and replaces the chip's
    // earlier one whole. Otherwise it is removed, so that a stale entry does not mark the chip's
    // records old on a later page.
    if (recorded.holdsOldRecords() || !setting.isEmpty())
        memory->chips.insert(chip, ChipMemory::Chip{recorded, setting});
    else
        memory->chips.remove(chip);
}

RecordedScale recall(const ChipMemory *memory, const QString &chip)
{
    // QMap::value gives a default Chip for an unknown name and adds no entry, so a chip not
    // remembered starts with no old records, the same as with a null memory.
    return memory ? memory->chips.value(chip).records : RecordedScale();
}

ChipHolds::ScaleKey recallSetting(const ChipMemory *memory, const QString &chip)
{
    // An empty key stands for nothing known, whether the memory is null or the chip has no entry.
    return memory ? memory->chips.value(chip).setting : ChipHolds::ScaleKey();
}

} // namespace recordedScale
