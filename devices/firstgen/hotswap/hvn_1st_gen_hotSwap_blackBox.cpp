// hvn_1st_gen_hotSwap: the black-box printout on standard output.
#include "hvn_1st_gen_hotSwap.h"

#include "blackBoxReadout.h"

#include <QStringList>

void hvn_1st_gen_hotSwap::readBlackBox()
{
    // The alert stays asserted over many ticks: a record that cannot be read is told once,
    // when such reads start failing.
    QStringList failed;
    if (!printBlackBox(deviceHandle, false, heldReadings))
        failed << QStringLiteral("BLACK_BOX_READ");
    readRuns.blackBox.settle(failed);
}
