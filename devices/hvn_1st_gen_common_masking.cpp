// hvn_1st_gen_common: the colour of a fault-mask label.
#include "hvn_1st_gen_common.h"

#include "widget_utils.h"

#include <QLabel>

// Leaves both flags and both labels as they are; no pointer is dereferenced, so null arguments
// have no effect here.
void hvn_1st_gen_common::setMaskIndicator(int type, int *alertFlag, int *gateFlag,
                                          QLabel *label, QLabel *reference)
{
    Q_UNUSED(type);
    Q_UNUSED(alertFlag);
    Q_UNUSED(gateFlag);
    Q_UNUSED(label);
    Q_UNUSED(reference);
}
