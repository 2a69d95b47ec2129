// hvn_1st_gen_hotSwap: the input-power warning limit's spin box and slider. As for the
// common limits, only the slider writes the register.
#include "hvn_1st_gen_hotSwap.h"

#include "groupBoxRegisterLimit.h"
#include "widget_utils.h"

namespace {
const uint8_t MFR_PIN_OP_WARN_LIMIT = 0xD4;
}

void hvn_1st_gen_hotSwap::inputPowerSliderChanged(int position)
{
    if (limitWithoutValue(MFR_PIN_OP_WARN_LIMIT))
        return;
    readScaleBeforeLimitWrite(deviceConfigDock->groupBox_inputOverPowerWarning->horizontalSlider, position);
    // The setting read just now may have left the page without the scale.
    if (limitWithoutValue(MFR_PIN_OP_WARN_LIMIT))
        return;
    writeFromSlider(writes, MFR_PIN_OP_WARN_LIMIT, deviceHandle,
                    deviceConfigDock->groupBox_inputOverPowerWarning, position,
                    writeMfrPinOpWarnLimit);
}

void hvn_1st_gen_hotSwap::inputPowerChanged(double value)
{
    if (limitWithoutValue(MFR_PIN_OP_WARN_LIMIT))
        return;
    readScaleBeforeLimitWrite();
    if (limitWithoutValue(MFR_PIN_OP_WARN_LIMIT))
        return;
    setSliderFromValue(MFR_PIN_OP_WARN_LIMIT, deviceHandle,
                       deviceConfigDock->groupBox_inputOverPowerWarning, value);
}
