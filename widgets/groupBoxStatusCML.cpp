/*
 * Turns the generic one-byte status box into the STATUS_CML box by supplying its disabled title
 * and its eight bit texts.
 */
#include "groupBoxStatusCML.h"

namespace {

// Position decides the bit: entry 0 is b7 and entry 7 is b0. setBitTexts takes an array of exactly
// eight, so a reserved bit still needs its entry.
const StatusBitText bits[8] = {
    {"INV\nCMD",
     "This bit set to 1\nindicates that an\ninvalid or unsupported\ncommand was received."}, // b7
    {"INV\nDATA",
     "This bit set to 1\nindicates that invalid\nor unsupported data\nwas received."}, // b6
    {"PEC\nFAILED",
     "This bit set to 1\nindicates that Packet\nError Check has failed."}, // b5
    {"MEM\nFAULT",
     "This bit set to 1\nindicates that a\nmemory fault\nwas detected."}, // b4
    {"PROC\nFAULT",
     "This bit set to 1\nindicates that a\nproc fault\nhas occurred."}, // b3
    {"RSRVD",
     "This bit is reserved."}, // b2
    {"MISC\nFAULT",
     "This bit set to 1\nindicates that a\nmiscellaneous\ncommunication fault\nhas occurred."}, // b1
    {"OTHER",
     "This bit set to 1\nindicates that some\nother memory or logic\nfault has occurred."}, // b0
};

} // namespace

groupBoxStatusCML::groupBoxStatusCML(QWidget *parent)
    : groupBoxStatus1Byte(QStringLiteral("STATUS_CML (disabled)"), parent)
{
    // The base constructor has already built the cells. The texts go in first, because the next
    // call copies the indicators' tool tips to the captions and would otherwise find none of
    // these.
    setBitTexts(bits);
    copyToolTipsToCaptions();
}
