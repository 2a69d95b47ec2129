/*
 * Gives the one-byte status box its wording for the output voltage bits, through a constant table
 * that the constructor passes to the base class.
 */
#include "groupBoxStatusVout.h"

namespace {

// Entry i describes bit 7 - i. The warnings lie between the faults: over voltage runs fault then
// warning, under voltage warning then fault, so 0x30 (b5 and b4) means entries 2 and 3, the under
// voltage warning and fault.
const StatusBitText bits[8] = {
    {"VOUT\nOV\nFAULT",
     "This bit set to 1\nindicates that an\noutput over voltage\nfault has occurred."}, // b7
    {"VOUT\nOV\nWARN",
     "This bit set to 1\nindicates that an output\nover voltage warning\nhas occurred."}, // b6
    {"VOUT\nUV\nWARN",
     "This bit set to 1\nindicates that an output\nunder voltage warning\nhas occurred."}, // b5
    {"VOUT\nUV\nFAULT",
     "This bit set to 1\nindicates that an\noutput under voltage\nfault has occurred."}, // b4
    {"VOUT\nMAX",
     "This bit set to 1\nindicates that\n??? has occurred."}, // b3
    {"TON\nMAX/\nFAULT",
     "This bit set to 1\nindicates that a\n??? fault has occurred."}, // b2
    {"TOFF\nMAX\nWARN",
     "This bit set to 1\nindicates that a ???\nwarning has occurred."}, // b1
    {"VOUT\nTRACKING\nERR",
     "This bit set to 1\nindicates that an output\nvoltage tracking error\nhas occurred."}, // b0
};

} // namespace

groupBoxStatusVout::groupBoxStatusVout(QWidget *parent)
    : groupBoxStatus1Byte(QStringLiteral("STATUS_VOUT (disabled)"), parent)
{
    setBitTexts(bits);
    copyToolTipsToCaptions();
}
