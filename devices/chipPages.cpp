// One row per chip model: the page class that shows it and its object name.
#include "chipPages.h"

#include "firstgen/hotswap/QP7140IStackedWidget.h"
#include "firstgen/hotswap/QP7140StackedWidget.h"
#include "firstgen/hotswap/QP7240StackedWidget.h"
#include "firstgen/hotswap/QP7250StackedWidget.h"
#include "firstgen/monitor/QP7310StackedWidget.h"
#include "firstgen/monitor/QP7320StackedWidget.h"
#include "secondgen/qp74xx/QP7410StackedWidget.h"
#include "secondgen/qp74xx/QP7420StackedWidget.h"

#include "adapterPass.h"

namespace {

// A page's constructor reads the chip's settings, dozens of transactions: they run as one pass
// on the device's adapter, so a silent one costs the placement one time-out. The page's own
// link tells the event log (once: set-up steps that run as passes of their own tell through it
// too), and the page's ticks then tell nothing again until the adapter answers.
template <class Page>
BaseDeviceStackedWidget *buildChipPage(DetectedDevice *device, MainWindow *window, QWidget *parent)
{
    adapterPass::Pass placing(device ? device->PMBusDeviceHandle : -1);
    Page *page = new Page(device, window, parent);
    placing.tellThrough(page->adapterLink);
    return page;
}

// Every chip page declares initDesignTool; a first-generation page built without a placed
// device needs it run once with the model the user chose.
template <class Page>
void runChipDesignTool(BaseDeviceStackedWidget *page, const QString &model)
{
    static_cast<Page *>(page)->initDesignTool(model);
}

#define HVN_CHIP_PAGE(model, Page) {model, #Page, &buildChipPage<Page>, &runChipDesignTool<Page>}
// The second-generation constructors run their own design-tool set-up: the window must not
// run it a second time.
#define HVN_SELF_SET_UP_CHIP_PAGE(model, Page) {model, #Page, &buildChipPage<Page>, nullptr}

const DevicePageClass chipPageClasses[] = {
    HVN_CHIP_PAGE("QP7140", QP7140StackedWidget),
    HVN_CHIP_PAGE("QP7140I", QP7140IStackedWidget),
    HVN_CHIP_PAGE("QP7240", QP7240StackedWidget),
    HVN_CHIP_PAGE("QP7250", QP7250StackedWidget),
    HVN_CHIP_PAGE("QP7310", QP7310StackedWidget),
    HVN_CHIP_PAGE("QP7320", QP7320StackedWidget),
    HVN_SELF_SET_UP_CHIP_PAGE("QP7410", QP7410StackedWidget),
    HVN_SELF_SET_UP_CHIP_PAGE("QP7420", QP7420StackedWidget),
};

#undef HVN_SELF_SET_UP_CHIP_PAGE
#undef HVN_CHIP_PAGE

} // namespace

const DevicePageClass *chipPageClassFor(const QString &model)
{
    for (const DevicePageClass &c : chipPageClasses)
        if (model == QLatin1String(c.model))
            return &c;
    return nullptr;
}
