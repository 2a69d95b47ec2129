// hvn_1st_gen_common: the register page and the pin-demo page, the output on/off controls,
// the number of averaged samples and the peak input power.
#include "hvn_1st_gen_common.h"

#include "MainWindow.h"

void hvn_1st_gen_common::gotoRegisterPage()
{
}

void hvn_1st_gen_common::gotoPinDemoPage()
{
}

void hvn_1st_gen_common::registerPageLoop()
{
}

void hvn_1st_gen_common::registerPageCLEAR_FAULTS()
{
}

void hvn_1st_gen_common::registerPageCLEAR_PIN_PEAK()
{
}

void hvn_1st_gen_common::registerPage_OPERATIONbuttonChanged(bool checked)
{
    Q_UNUSED(checked);
}

void hvn_1st_gen_common::set_deviceOnOff()
{
}

void hvn_1st_gen_common::set_SAMPLES_FOR_AVG_ToBoard()
{
}

void hvn_1st_gen_common::clearPinPeak()
{
}

void hvn_1st_gen_common::dockWidget_deviceConfigPageVisibilityChanged(bool visible)
{
    Q_UNUSED(visible);
}

void hvn_1st_gen_common::updatePinPlots()
{
}
