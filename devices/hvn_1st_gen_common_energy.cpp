// hvn_1st_gen_common: the input-energy tick, the energy timer and the raw-to-watts
// conversion.
#include "hvn_1st_gen_common.h"

#include "EnergyMeter.h"
#include "MainWindow.h"

void hvn_1st_gen_common::readEinEoutData()
{
}

void hvn_1st_gen_common::einEoutRead_TimerOnOff(int state)
{
    Q_UNUSED(state);
}

void hvn_1st_gen_common::doubleSpinBox_einEoutSampleRateChanged(double seconds)
{
    Q_UNUSED(seconds);
}

double hvn_1st_gen_common::einRawToReal(double raw)
{
    Q_UNUSED(raw);
    return -1.0;
}
