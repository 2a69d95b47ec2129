// What the chip holds, in one record per page: every register the page reads (the settings that
// scale a reading, DEVICE_SETUP, the current-sense range, IOUT_CAL_GAIN, and every limit, mask and
// configuration register the dock, the design page and the register page show), the coefficients
// in effect, and whether the page knows each.
//
// The record is filled by the reads of the chip and by the writes it took, never by a widget: the
// widgets show it (heldControls) and hand the user's choices to the writes. The read ticks, the
// writes and the docks ask it what the chip holds. It decodes no reading (the bus library converts
// each code with the coefficients the page set for its command); it names the scale the readings
// are decoded in, in one function (scaleKey: the scaling part of each setting and the coefficients
// in effect), so that a page that asks whether the chip changed compares what the chip answers
// with what it was last known to hold, not with what a control happens to show. A setting the page
// could not read for a while is no other setting: once it is read again it is compared with what
// the page last knew of it (lastKnownScale), here or on an earlier page of the same chip.
// Whether the page knows that scale at all is the record's answer too (scaleKnown): a read of a
// scaling setting that failed when the chip may have changed it leaves the setting unknown here,
// and nothing is computed with it until a read comes through.
//
// What a control that shows a register shows follows from the register's entry, in one of three
// states (shown(); heldControls puts them on the controls):
//
//   state    the control shows                     takes input   the entry
//   Unread   no value (no text, no choice)         no            no read ever came through, or the
//                                                                value cannot be converted now (a
//                                                                setting it is converted through
//                                                                is not known)
//   Known    the value the chip holds              yes           a read came through, or the chip
//                                                                took a write of it
//   Stale    the last value the chip was known     yes           known once; since then the chip
//            to hold, its text greyed                            may have changed it and the read
//                                                                failed, or a write of it failed
//                                                                and so did the read back
//
//   holds(value)   any state      -> Known
//   lost()         Known, Stale   -> Stale (no longer known)      Unread stays Unread
//   doubt()        Known          -> Stale (still known)          a refused write's read-back failed,
//                                                                 or the adapter failed the write
//   confirm()      Stale by doubt -> Known                        a read back came through
//   forget()       any state      -> Unread                       no scale or coefficients to convert it
//   unanswered()   no change                                      a read failed when nothing says the
//                                                                 chip changed the register
//
// The state file does not read the record for its values. Saving it reads the chip's settings and
// limits again and shows them first (readStateSettingsOfChip), then writes the widgets (the page's
// state-file maps) but those of a register the record has no value of; a register that does not
// answer stops the save. Opening one reads the chip the same way first, then puts the file's values
// into the widgets, whose handlers write what differs from what the chip was just read to hold.
#pragma once

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include <cstdint>
#include <functional>

class ChipHolds
{
public:
    // One register the record keeps: its value, and whether the page knows it (a read came
    // through, or the chip took a write of it, since the chip last may have changed it). shown:
    // the page has a value of it to show (known once, and not forgotten since); doubted: known,
    // but a write of it failed and its read back too.
    struct Setting
    {
        uint32_t value = 0;
        bool known = false;
        bool shown = false;
        bool doubted = false;
    };

    // What a control that shows the register shows (the table above).
    enum class Shown { Unread, Known, Stale };

    // What of a register's value gives the chip's readings their scale, as text: equal texts,
    // equal scales. The rest of the register chooses other things (retries, a circuit-breaker
    // mode), and a value can say its scale only with what the page adds to it (the board's pin).
    using ScaleOf = std::function<QString(uint32_t value)>;
    // The register scales the chip's readings by these bits (they alone enter scaleKey), or by
    // what scaleOf makes of its value. converted: the page reads the register as a real value,
    // through its coefficients: without valid ones (coefficients) its value is no answer, and the
    // register takes no part in whether the scale is known, nor in a comparison with the chip.
    void scalesWith(uint8_t command, uint32_t bits, bool converted = false);
    void scalesWith(uint8_t command, ScaleOf scaleOf, bool converted = false);
    // The registers that scale the chip's readings and whose value the page can tell now, in the
    // order they were named: those a read of the chip's scale reads, in that order.
    QList<uint8_t> scaleCommands() const;

    // The chip holds value in the register: a read of it came through, or it took a write of it.
    void holds(uint8_t command, uint32_t value);
    // The chip may hold another value now (it reloaded its settings, was preset, or powered up
    // again) and the read of it failed: unknown until a read comes through. The last known value
    // stays in the record, for the page to show greyed, and is what a read that comes through is
    // compared with (lastKnownScale) until the page has followed it (settled).
    void lost(uint8_t command);
    // A write of the register failed, and so did the read that was to show what the chip holds
    // instead (or the adapter failed the write, which may yet have reached the chip): the page
    // goes on with the value it knew, which its controls show greyed until a read comes through
    // (confirm, or holds).
    void doubt(uint8_t command);
    void confirm(uint8_t command);
    // The page cannot convert the register's value now (no valid coefficients, or no scale it
    // knows): nothing of it is shown, whatever was before, until a read comes through.
    void forget(uint8_t command);
    // A read of the register failed at a time nothing says the chip changed it: a value read
    // before stays as it was, one never read stays without one. Its controls are shown again as
    // the record says, over whatever the page's set-up gave them meanwhile.
    void unanswered(uint8_t command);

    Setting setting(uint8_t command) const { return settings.value(command); }
    bool known(uint8_t command) const { return settings.value(command).known; }
    Shown shown(uint8_t command) const;
    // Told of each register whose entry changed (or was told unanswered), after the change;
    // owner names the listener for dropListener.
    using Listener = std::function<void(uint8_t command)>;
    void onChange(const void *owner, Listener listener);
    void dropListener(const void *owner);
    // Whether the chip, answering value to a read now, holds what the record says it held. A
    // register the page does not know is never the same.
    bool same(uint8_t command, uint32_t value) const;

    // The register's real value is converted through these settings (a current-limit setting, a
    // sense range or resistor): while the page does not know one of them, the register has no
    // value it could show or write, whatever it last read of it (shown: Unread, convertible:
    // false); while one is in doubt, so is the register's value (Stale). A change of one of them
    // is told as a change of the register too.
    void convertedThrough(uint8_t command, const QList<uint8_t> &settings);
    QList<uint8_t> conversionOf(uint8_t command) const { return through.value(command); }
    // Whether the page knows every setting the register's value is converted through.
    bool convertible(uint8_t command) const;

    // The register's name in the event log (0xNN for one the page never named).
    void named(uint8_t command, const QString &name);
    QString nameOf(uint8_t command) const;
    // The page keeps the limit lower at or below upper; each is the other's partner. The limits a
    // register stays at or below (limitsAbove) and at or above (limitsBelow).
    void keptInOrder(uint8_t lower, uint8_t upper);
    QList<uint8_t> limitsAbove(uint8_t command) const { return above.value(command); }
    QList<uint8_t> limitsBelow(uint8_t command) const { return below.value(command); }

    // The DIRECT coefficients of a command in effect: whether the chip gave valid ones (a failed
    // COEFFICIENTS read, or one with m = 0, gives none), and their text for the scale.
    void coefficients(uint8_t command, bool valid, const QString &text = QString());
    bool coefficientsValid(uint8_t command) const { return validCoefficients.value(command, false); }

    // Whether the page knows the scale of the chip's current and power: every register that gives
    // it is known (scaleCommands). A page whose chip has none knows it.
    bool scaleKnown() const;

    // The name of a scale the chip's readings are decoded in, part by part: the scaling part of
    // each register that gives one (ScaleOf), and the text of the DIRECT coefficients in effect,
    // each by its command code. Equal keys, equal scales. A part the page did not know is not
    // there.
    struct ScaleKey
    {
        QMap<uint8_t, QString> settings;
        QMap<uint8_t, QString> coefficients;
        bool isEmpty() const { return settings.isEmpty() && coefficients.isEmpty(); }
        bool operator==(const ScaleKey &other) const
        {
            return settings == other.settings && coefficients == other.coefficients;
        }
        bool operator!=(const ScaleKey &other) const { return !(*this == other); }
    };
    // The name of the scale the chip's readings are decoded in now. Empty while the scale is not
    // known whole: the page has no scale it can vouch for.
    ScaleKey scaleKey() const;
    // The parts of it the page knows now, whether or not it knows the whole scale.
    ScaleKey knownScale() const;
    // What the page last knew of the scale: for a setting it could not read since, the value it
    // held before (even when a read came through meanwhile that the page has not followed yet,
    // settled); for one it never knew, what an earlier page of the same chip knew (knewBefore).
    ScaleKey lastKnownScale() const;
    // What an earlier page of the same chip in this run last knew of its scale: the parts this
    // page has not read yet are compared with it.
    void knewBefore(const ScaleKey &earlier) { earlierPage = earlier; }
    // The page has followed the scale it read or the chip took: it compared a read with what it
    // last knew, or told the change a write made. What it last knew is what it holds now.
    void settled() { heldBeforeLoss.clear(); }
    // Whether two keys tell of settings the chip held differently. Only what the page knew in both
    // is compared: a setting or coefficients it could not read at one of the two times is unknown
    // then, not another setting.
    static bool keysDiffer(const ScaleKey &before, const ScaleKey &now);

private:
    struct Scaling
    {
        ScaleOf scaleOf;
        bool converted = false;
    };
    bool counts(uint8_t command, const Scaling &scaling) const
    {
        return !scaling.converted || coefficientsValid(command);
    }

    void changed(uint8_t command) const;
    void setDoubted(uint8_t command, bool doubted);

    QMap<uint8_t, Setting> settings;
    QMap<uint8_t, QList<uint8_t>> through;
    QMap<uint8_t, QString> names;
    QMap<uint8_t, QList<uint8_t>> above, below;
    QList<QPair<const void *, Listener>> listeners;
    QMap<uint8_t, Scaling> scaling;
    QList<uint8_t> scalingOrder;
    QMap<uint8_t, bool> validCoefficients;
    QMap<uint8_t, QString> coefficientTexts;
    // The value each setting held when it was lost, until the page follows what it reads (settled).
    QMap<uint8_t, uint32_t> heldBeforeLoss;
    ScaleKey earlierPage;
};
