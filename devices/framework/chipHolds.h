// What the chip holds, in one record per page: each setting that scales a reading (DEVICE_SETUP,
// the current-sense range, IOUT_CAL_GAIN and the like), the coefficients in effect, whether each
// is known, and when it was read.
//
// The record is filled by the reads of the chip and by the writes it took, never by a widget: the
// widgets show it and hand the user's choices to the writes. The read ticks, the writes, the state
// file and the docks ask it what the chip holds, and the scale of every reading follows from it in
// one function (scaleKey), so that a page that asks whether the chip changed compares what the chip
// answers with what it was last known to hold, not with what a control happens to show.
#pragma once

#include <QMap>
#include <QString>

#include <cstdint>

class ChipHolds
{
public:
    // One register the record keeps: its value, whether the page knows it (a read came through,
    // or the chip took a write of it, since the chip last may have changed it), and when it was
    // last read or written (milliseconds on a monotonic clock; -1: never).
    struct Setting
    {
        uint32_t value = 0;
        bool known = false;
        qint64 readAtMs = -1;
    };

    // The bits of a register that give the chip's readings their scale (the rest of the register
    // chooses other things, retries or a circuit-breaker mode): they alone enter scaleKey.
    void scalesWith(uint8_t command, uint32_t bits) { scaleBits.insert(command, bits); }

    // The chip holds value in the register: a read of it came through, or it took a write of it.
    void holds(uint8_t command, uint32_t value);
    // The chip may hold another value now (it reloaded its settings, was preset, or powered up
    // again) and the read of it failed: unknown until a read comes through. The last known value
    // stays in the record, for the page to show greyed.
    void lost(uint8_t command);

    Setting setting(uint8_t command) const { return settings.value(command); }
    bool known(uint8_t command) const { return settings.value(command).known; }
    // Whether the chip, answering value to a read now, holds what the record says it held. A
    // register the page does not know is never the same.
    bool same(uint8_t command, uint32_t value) const;

    // The DIRECT coefficients of a command in effect: whether the chip gave valid ones (a failed
    // COEFFICIENTS read, or one with m = 0, gives none), and their text for the scale.
    void coefficients(uint8_t command, bool valid, const QString &text = QString());
    bool coefficientsValid(uint8_t command) const { return validCoefficients.value(command, false); }
    bool coefficientsKnown(uint8_t command) const { return validCoefficients.contains(command); }

    // The scale the chip's readings are decoded in: the scaling bits of every register that has
    // them, and the coefficients in effect. Empty parts stand for settings the page does not know.
    QString scaleKey() const;
    // Whether two keys (scaleKey(), or a page's own key of its setting) tell of settings the chip
    // held differently. Only what the page knew in both is compared: a setting or coefficients it
    // could not read at one of the two times is unknown then, not another setting.
    static bool keysDiffer(const QString &before, const QString &now);

private:
    QMap<uint8_t, Setting> settings;
    QMap<uint8_t, uint32_t> scaleBits;
    QMap<uint8_t, bool> validCoefficients;
    QMap<uint8_t, QString> coefficientTexts;
};
