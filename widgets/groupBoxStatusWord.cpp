/*
 * Gives the two-byte status box its wording for the sixteen bits of the summary word. Several bits
 * stand for a whole group of conditions, such as any output voltage fault or warning, while others
 * name a single fault. The constructor passes the table to the base class and keeps nothing
 * itself.
 */
#include "groupBoxStatusWord.h"

namespace {

// Entry i describes bit 15 - i, so entries 0 to 7 are the high byte and 8 to 15 the low byte. A
// word of 0x0840 has b11 and b6 set: entry 4, POWER GOOD #, and entry 9, DEVICE OFF. Note the
// sense of b11: 1 means that the power is not good.
const StatusBitText bits[16] = {
    {"VOUT",
     "This bit set to 1\nindicates that an\noutput voltage fault\nor warning has\noccurred."}, // b15
    {"IOUT/\nPOUT",
     "This bit set to 1\nindicates that an\noutput current or\noutput power fault\nhas occurred."}, // b14
    {"INPUT",
     "This bit set to 1\nindicates that an\ninput voltage, input\ncurrent, or input\npower fault or warning\nhas occurred."}, // b13
    {"MFR",
     "This bit set to 1\nindicates that a\nmanufacturer specific\nfault or warning has\noccurred."}, // b12
    {"POWER\nGOOD #",
     "This bit set to 1\nindicates that the\nPower Good signal has\nbeen negated, signaling\nthat the output power\nis not good."}, // b11
    {"FANS",
     "This bit set to 1\nindicates that a\nfan or airflow fault\nor warning has occurred"}, // b10
    {"OTHER",
     "This bit set to 1\nindicates that a\nbit in STATUS_OTHER\nis set."}, // b9
    {"UNKNOWN",
     "This bit set to 1\nindicates that a\nfault type not given\nin bits [15:1] of the\nSTATUS_WORD has been\ndetected."}, // b8
    {"BUSY",
     "This bit set to 1\nindicates that a\nfault was declared\nbecause the device\nwas busy and unable\nto respond."}, // b7
    {"DEVICE\nOFF",
     "This bit set to 1\nindicates that the\nMOSFET is not switched\non for any reason."}, // b6
    {"VOUT\nOV\nFAULT",
     "This bit set to 1\nindicates that an\noutput overvoltage\nfault has occurred."}, // b5
    {"IOUT\nOC\nFAULT",
     "This bit set to 1\nindicates that an\noutput over current\nfault has occurred."}, // b4
    {"VIN\nUV\nFAULT",
     "This bit set to 1\nindicates that an\ninput undervoltage\nfault has occurred."}, // b3
    {"TEMP\nWARN/\nFAULT",
     "This bit set to 1\nindicates that a\ntemperature fault or\nwarning has occurred."}, // b2
    {"CML\nFAULT",
     "This bit set to 1\nindicates that a\ncommunications, memory\nor logic fault has\noccurred."}, // b1
    {"NONE\nOF\nABOVE",
     "This bit set to 1\nindicates that a\nfault or warning not\nlisted in bits [7:1]\nhas occurred."}, // b0
};

} // namespace

groupBoxStatusWord::groupBoxStatusWord(QWidget *parent)
    : groupBoxStatus2Byte(QStringLiteral("STATUS_WORD (disabled)"), parent)
{
    setBitTexts(bits);
    // Follows setBitTexts because the tool tips come from the table given there.
    copyToolTipsToCaptions();
}
