/*
 * Gives the shared two-byte status box the captions and explanations of the diagnostic word. The
 * table holds one entry for each of the 16 bits, and the constructor hands it to the base class.
 * The box starts with a title that says it is disabled.
 */
#include "groupBoxDiagnosticWord.h"

namespace {

// Highest bit first: entry i describes bit 15 - i, so entry 4, the power-good caption, is bit 11.
// Moving an entry gives its text to another bit. Each entry holds the short caption first and the
// explanation second, with line breaks placed by hand.
const StatusBitText bits[16] = {
    {"VOUT\nUV\nWARN",
     "This bit set to 1\nindicates that an\noutput under voltage\nwarning has occurred."}, // b15
    {"IIN/\nOC\nWARN",
     "This bit set to 1 indicates\nthat an input over current\nor input over power\nwarning has occurred."}, // b14
    {"VIN\nUV\nWARN",
     "This bit set to 1\nindicates that an input\nunder voltage warning\nhas occurred."}, // b13
    {"VIN\nOV\nWARN",
     "This bit set to 1\nindicates that an input\nover voltage warning\nhas occurred."}, // b12
    {"POWER\nGOOD #",
     "This bit set to 1\nindicates that the\noutput power is\nnot good."}, // b11
    {"OVER\nTEMP\nWARN",
     "This bit set to 1\nindicates that an over\ntemperature warning\nhas occurred"}, // b10
    {"TIMER\nLO",
     "This bit set to 1\nindicates that the\nrestart timer is\nlatched off."}, // b9
    {"MOSFET\nSHORTED",
     "This bit set to 1\nindicates that the\nexternal MOSFET\nis shorted."}, // b8
    {"CFG\nPRESET",
     "This bit set to 1 indicates that\nthe part has experienced a\npower on reset and default\nvalues have been loaded."}, // b7
    {"DEVICE\nOFF",
     "This bit set to 1\nindicates that the\ngate pin is being\ndriven low."}, // b6
    {"VIN\nUV\nFAULT",
     "This bit set to 1\nindicates that an\ninput under voltage\nfault has occurred."}, // b5
    {"VIN\nOV\nFAULT",
     "This bit set to 1\nindicates that an\ninput over voltage\nfault has occurred."}, // b4
    {"IIN\nOC\nFAULT",
     "This bit set to 1\nindicates that an\ninput over current\nfault has occurred."}, // b3
    {"OVER\nTEMP\nFAULT",
     "This bit set to 1\nindicates that an\nover temperature\nfault has occurred."}, // b2
    {"CML\nFAULT",
     "This bit set to 1\nindicates that a\ncommunications, memory\nor logic fault has\noccurred."}, // b1
    {"CB\nFAULT",
     "This bit set to 1\nindicates that a\ncircuit breaker fault\nhas occurred."}, // b0
};

} // namespace

groupBoxDiagnosticWord::groupBoxDiagnosticWord(QWidget *parent)
    : groupBoxStatus2Byte(QStringLiteral("DIAGNOSTIC_WORD (disabled)"), parent)
{
    setBitTexts(bits);
    // Stays after setBitTexts(), so that this word's texts have been handed over before the copy.
    copyToolTipsToCaptions();
}
