// hvn_2nd_gen_common: state files (save through the template, load here) and the
// display-options dialog.
#include "hvn_2nd_gen_common.h"

void hvn_2nd_gen_common::showDisplayOptions()
{
    // placeholder
}

void hvn_2nd_gen_common::saveStateToFile()
{
    Base::saveStateToFile();
}

void hvn_2nd_gen_common::saveAsStateToFile()
{
    Base::saveAsStateToFile();
}

void hvn_2nd_gen_common::loadStateFile()
{
    // placeholder
}
