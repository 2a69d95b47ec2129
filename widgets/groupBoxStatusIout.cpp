/*
 * Gives the one-byte status box its wording for the output current and output power bits, all of
 * it passed on in the constructor.
 */
#include "groupBoxStatusIout.h"

namespace {

// The highest bit comes first, so reordering or removing an entry moves texts to the wrong bits.
// With 0xA0, b7 and b5 are set: entries 0 and 2, the over current fault and its warning.
const StatusBitText bits[8] = {
    {"IOUT\nOC\nFAULT",
     "This bit set to 1\nindicates that an\noutput over current\nfault has occurred."}, // b7
    {"IOUT\nOC\nLV\nFAULT",
     "This bit set to 1\nindicates that an output\nover current LV fault\nhas occurred."}, // b6
    {"IOUT\nOC\nWARN",
     "This bit set to 1\nindicates that an output\nover current warning\nhas occurred."}, // b5
    {"IOUT\nUC\nFAULT",
     "This bit set to 1\nindicates that an\noutput under current\nfault has occurred."}, // b4
    {"CURRENT\nSHARE\nFAULT",
     "This bit set to 1\nindicates that a\ncurrent share fault\nhas occurred."}, // b3
    {"PWR\nLIMIT/\nMODE",
     "This bit set to 1\nindicates that an\npower limit mode\nhas occurred."}, // b2
    {"POUT\nOP\nFAULT",
     "This bit set to 1\nindicates that an\noutput over power\nfault has occurred."}, // b1
    {"POUT\nOP\nWARN",
     "This bit set to 1\nindicates that an output\nover power warning\nhas occurred."}, // b0
};

} // namespace

groupBoxStatusIout::groupBoxStatusIout(QWidget *parent)
    : groupBoxStatus1Byte(QStringLiteral("STATUS_IOUT (disabled)"), parent)
{
    setBitTexts(bits);
    // Comes after setBitTexts, which brings in the tool tip texts.
    copyToolTipsToCaptions();
}
