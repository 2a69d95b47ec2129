// The QP7410 and QP7420 design-tool set-up (shared) and their design checks (one per chip).
#include "QP74xxPageSetup.h"

#include "hvn_2nd_gen_common.h"

namespace qp74xxPageSetup {

void initDesignTool(hvn_2nd_gen_common *page, const QString &model)
{
    (void)page;
    (void)model;
    // placeholder
}

void checkDesignValuesQP7410(hvn_2nd_gen_common *page)
{
    (void)page;
    // placeholder
}

void checkDesignValuesQP7420(hvn_2nd_gen_common *page)
{
    (void)page;
    // placeholder
}

} // namespace qp74xxPageSetup
