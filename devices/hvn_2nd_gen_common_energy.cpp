// hvn_2nd_gen_common: input-energy sampling, its timer and the input-energy log.
#include "hvn_2nd_gen_common.h"

void hvn_2nd_gen_common::doubleSpinBox_einEoutSampleRateChanged(double seconds)
{
    (void)seconds;
    // placeholder
}

void hvn_2nd_gen_common::einEoutRead_TimerOnOff(int state)
{
    (void)state;
    // placeholder
}

void hvn_2nd_gen_common::readEinEoutData()
{
    // placeholder
}

void hvn_2nd_gen_common::comboBox_scalingEIN_EOUTChanged(int index)
{
    (void)index;
    // placeholder
}
