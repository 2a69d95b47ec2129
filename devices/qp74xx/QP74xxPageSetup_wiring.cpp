// The QP7410 and QP7420 pages' signal wiring and state-map entries. Every connection is made
// by signature with the page as receiver unless another is named, so the chip page's slots
// (those of hvn_2nd_gen_common) run; where one signal has several receivers, the order of
// the connections is the order in which they run.
#include "QP74xxPageSetup.h"

#include "hvn_2nd_gen_common.h"

namespace qp74xxPageSetup {

void connectDesignToolBeforeSetup(hvn_2nd_gen_common *page)
{
    (void)page;
    // placeholder
}

void connectDesignToolAfterSetup(hvn_2nd_gen_common *page)
{
    (void)page;
    // placeholder
}

void connectDeviceSignalsBeforeEnergyMeter(hvn_2nd_gen_common *page)
{
    (void)page;
    // placeholder
}

void connectDeviceSignalsAfterEnergyTimer(hvn_2nd_gen_common *page)
{
    (void)page;
    // placeholder
}

void fillStateMaps(hvn_2nd_gen_common *page)
{
    (void)page;
    // placeholder
}

} // namespace qp74xxPageSetup
