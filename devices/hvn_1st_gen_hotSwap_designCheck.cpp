// hvn_1st_gen_hotSwap: judging the current design (caption colours and advice tool tips).
#include "hvn_1st_gen_hotSwap.h"

#include "widget_utils.h"

void hvn_1st_gen_hotSwap::checkDesignValues()
{
}
