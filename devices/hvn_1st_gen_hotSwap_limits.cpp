// hvn_1st_gen_hotSwap: the input-power warning limit's spin box and slider.
#include "hvn_1st_gen_hotSwap.h"

#include "widget_utils.h"

void hvn_1st_gen_hotSwap::inputPowerSliderChanged(int position)
{
    Q_UNUSED(position);
}

void hvn_1st_gen_hotSwap::inputPowerChanged(double value)
{
    Q_UNUSED(value);
}
