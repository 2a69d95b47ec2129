// hvn_1st_gen_common: the colour of a fault-mask label.
#include "hvn_1st_gen_common.h"

#include "widget_utils.h"

#include <QLabel>

// A four-item mask combo's index is two flags: bit 0 alert, bit 1 gate. A gate-masked fault
// keeps the pass FET on, so its label turns red; otherwise it looks like the reference label.
void hvn_1st_gen_common::setMaskIndicator(int type, int *alertFlag, int *gateFlag,
                                          QLabel *label, QLabel *reference)
{
    if (type < 0 || type > 3)
        return;
    *alertFlag = type & 1;
    *gateFlag = (type >> 1) & 1;
    if (*gateFlag)
        setTextColorRed(label);
    else
        copyPalette(label, reference);
}
