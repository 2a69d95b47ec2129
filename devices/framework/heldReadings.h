// What the chip keeps from before it took a setting that scales its current and power readings
// anew (a current-limit or sense range, the sense resistor it computes with): its peak input
// power, the current and power of its black box and the input-energy interval running. Read
// after the change, their codes would be decoded with the new scale as if measured in it; the
// page shows them as unknown ("-----") until the chip holds values measured under the new
// setting, and the event log says why and what brings them back. Nothing is written to the chip
// for this: clearing the peak is the user's choice.
#pragma once

#include "EnergyMeter.h"

#include <cstdint>

class QDoubleSpinBox;

class HeldReadings
{
public:
    // The chip took a setting that scales its current and power readings anew. False when
    // everything held was already from an older setting: the event log has heard it all then.
    bool scaleChanged();
    // The chip took CLEAR_PIN_PEAK: the peak it holds from now on was measured under the setting
    // in force.
    void peakCleared() { peakOld = false; }
    bool peakFromOldScale() const { return peakOld; }

    // Whether the current and power of a black-box record read now (diagnostic word, then IIN,
    // the second voltage, VIN, PIN, TEMP) are in the scale in force. The record first read after
    // a change is the one the chip latched before it; a record that differs from it in the word,
    // the voltages or the temperature, which no current setting scales, is a new one, latched
    // under the new setting. A new record that matches the old one in all of them stays unknown:
    // the page cannot tell it from the old one.
    bool blackBoxInScale(uint16_t word, const float values[5]);

private:
    bool peakOld = false;
    bool blackBoxOld = false;
    bool blackBoxSeen = false;
    uint16_t oldWord = 0;
    float oldUnscaled[3] = {0.0f, 0.0f, 0.0f};
};

namespace heldReadings {

// The index of the black box's current and power among its five values.
constexpr int blackBoxIin = 0;
constexpr int blackBoxPin = 3;

// A register-page read-out that holds no value in the present scale: "-----".
void showUnknown(QDoubleSpinBox *readOut);

// The event log's account of a scale change: what is unknown now, and what brings it back.
void tellScaleChanged(const char *setting);

// The step every page takes once the chip took such a setting (the write came through):
// what the chip holds from before is unknown from now on, and the input-energy average starts
// afresh, its interval having summed codes of both scales.
template <class Page>
void scaleChanged(Page *page, const char *setting)
{
    const bool news = page->heldReadings.scaleChanged();
    if (page->energyMeter != nullptr)
        page->energyMeter->restart();
    if (news)
        tellScaleChanged(setting);
}

// The step a page takes when it cannot tell whether the chip now holds another such setting (it
// reloaded its settings itself and the read of them failed): what the chip holds from before is
// unknown, as after a change. The caller tells the event log why.
template <class Page>
void scaleUnknown(Page *page)
{
    page->heldReadings.scaleChanged();
    if (page->energyMeter != nullptr)
        page->energyMeter->restart();
}

} // namespace heldReadings
