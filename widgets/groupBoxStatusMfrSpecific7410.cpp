/*
 * Gives the one-byte status box its wording for the manufacturer-specific bits, where events that
 * are no faults share the byte with real faults.
 */
#include "groupBoxStatusMfrSpecific7410.h"

namespace {

// Entry i belongs to bit 7 - i. A set bit is not in itself an alarm: 0x18 sets b4 and b3, entries
// 3 and 4, which report loaded defaults and finished EEPROM programming.
const StatusBitText bits[8] = {
    {"CB\nFAULT",
     "This bit set to 1\nindicates that a\ncircuit breaker\nfault has occurred."}, // b7
    {"FET\nSHORT",
     "This bit set to 1\nindicates that the\nFET is shorted."}, // b6
    {"TIMER\nLO",
     "This bit set to 1\nindicates that the\nrestart timer is\nlatched off."}, // b5
    {"DEFAULTS\nLOADED",
     "This bit set to 1\nindicates that\ndefaults have been\nloaded."}, // b4
    {"EEPROM\nPGM'NG\nDONE",
     "This bit set to 1\nindicates that\nprogramming of the\nEEPROM is complete."}, // b3
    {"10mV\nOVER\nRANGE",
     "This bit set to 1\nindicates that the\ndevice exceeded the\n10mV range."}, // b2
    {"OP_OL",
     "This bit set to 1\nindicates that an\nOP_OL fault has\noccurred."}, // b1
    {"OC_OL",
     "This bit set to 1\nindicates that an\nOC_OL fault has\noccurred."}, // b0
};

} // namespace

groupBoxStatusMfrSpecific7410::groupBoxStatusMfrSpecific7410(QWidget *parent)
    : groupBoxStatus1Byte(QStringLiteral("STATUS_MFR_SPECIFIC (disabled)"), parent)
{
    setBitTexts(bits);
    copyToolTipsToCaptions();
}
