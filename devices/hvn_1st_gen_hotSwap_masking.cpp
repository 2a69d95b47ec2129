// hvn_1st_gen_hotSwap: the alert and gate masks from and to the device, and the caution
// before masking is enabled.
#include "hvn_1st_gen_hotSwap.h"

void hvn_1st_gen_hotSwap::set_masking_ToBoard()
{
}

void hvn_1st_gen_hotSwap::readMaskingFromBoard()
{
}

void hvn_1st_gen_hotSwap::faultMaskingToggled(bool checked)
{
    Q_UNUSED(checked);
}
