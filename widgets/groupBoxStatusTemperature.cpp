/*
 * Gives the one-byte status box its wording for the temperature bits; the upper four carry
 * conditions and the lower four are labelled reserved.
 */
#include "groupBoxStatusTemperature.h"

namespace {

// The four reserved entries keep the table at eight, highest bit first. With 0xC0, b7 and b6 are
// set: entries 0 and 1, the over temperature fault and warning.
const StatusBitText bits[8] = {
    {"OT\nFAULT",
     "This bit set to 1\nindicates that an\nover temperature\nfault has occurred."}, // b7
    {"OT\nWARN",
     "This bit set to 1\nindicates that an\nover temperature\nwarning has occurred."}, // b6
    {"UT\nWARN",
     "This bit set to 1\nindicates that an\nunder temperature\nwarning has occurred."}, // b5
    {"UT\nFAULT",
     "This bit set to 1\nindicates that an\nunder temperature\nfault has occurred."}, // b4
    {"RSVD",
     "Reserved."}, // b3
    {"RSVD",
     "Reserved."}, // b2
    {"RSVD",
     "Reserved."}, // b1
    {"RSVD",
     "Reserved."}, // b0
};

} // namespace

groupBoxStatusTemperature::groupBoxStatusTemperature(QWidget *parent)
    : groupBoxStatus1Byte(QStringLiteral("STATUS_TEMPERATURE (disabled)"), parent)
{
    setBitTexts(bits);
    copyToolTipsToCaptions();
}
