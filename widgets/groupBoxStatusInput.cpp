/*
 * Supplies the captions and tool tips for the eight input-status bits and passes them to the
 * one-byte status box it derives from. It adds no state or decoding of its own.
 */
#include "groupBoxStatusInput.h"

namespace {

// Position decides the bit: entry i describes bit 7 - i. A register value of 0x18 therefore
// concerns entries 3 and 4, VIN UV FAULT (b4) and UNIT OFF LOW VIN (b3).
const StatusBitText bits[8] = {
    {"VIN\nOV\nFAULT",
     "This bit set to 1\nindicates that an\ninput over voltage\nfault has occurred."}, // b7
    {"VIN\nOV\nWARN",
     "This bit set to 1\nindicates that an input\nover voltage warning\nhas occurred."}, // b6
    {"VIN\nUV\nWARN",
     "This bit set to 1\nindicates that an input\nunder voltage warning\nhas occurred."}, // b5
    {"VIN\nUV\nFAULT",
     "This bit set to 1\nindicates that an\ninput under voltage\nfault has occurred."}, // b4
    {"UNIT\nOFF\nLOW VIN",
     "This bit set to 1\nindicates that the\nunit is off for low\ninput voltage."}, // b3
    {"IIN\nOC\nFAULT",
     "This bit set to 1\nindicates that an\ninput over current\nfault has occurred."}, // b2
    {"IIN\nOC\nWARN",
     "This bit set to 1\nindicates that an\ninput over current\nwarning has occurred."}, // b1
    {"PIN\nOP\nWARN",
     "This bit set to 1\nindicates that an input\nover power warning\nhas occurred."}, // b0
};

} // namespace

groupBoxStatusInput::groupBoxStatusInput(QWidget *parent)
    : groupBoxStatus1Byte(QStringLiteral("STATUS_INPUT (disabled)"), parent)
{
    setBitTexts(bits);
    copyToolTipsToCaptions();
}
