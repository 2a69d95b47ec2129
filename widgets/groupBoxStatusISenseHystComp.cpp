#include "groupBoxStatusISenseHystComp.h"

namespace {

const StatusBitText bits[8] = {
    {"NOT\nUSED", nullptr}, // b7: marked not supported below
    {"NOT\nUSED", nullptr}, // b6: marked not supported below
    {"NOT\nUSED", nullptr}, // b5: marked not supported below
    {"NOT\nUSED", nullptr}, // b4: marked not supported below
    {"OC\nWARN",
     "This bit set to 1\nindicates that the\ncurrent exceeds the\nISense OC Warn Limit."}, // b3
    {"PIN\nSTATE",
     "This bit indicates\nthe output pin state."}, // b2
    {"HYST\nHI LIM",
     "This bit set to 1\nindicates that ISense\nexceeds the Hyst Comp\nHi Limit."}, // b1
    {"HYST\nLOW LIM",
     "This bit set to 1\nindicates that ISense\nis less than the Hyst\nComp Low Limit."}, // b0
};

} // namespace

groupBoxStatusISenseHystComp::groupBoxStatusISenseHystComp(QWidget *parent)
    : groupBoxStatus1Byte(QStringLiteral("ISENSE_HYSTERETIC_COMP_STATUS (disabled)"), parent)
{
    setBitTexts(bits);
    // The chip leaves bits 7..4 of this register unused.
    setUnsupportedBits(0xF0);
    copyToolTipsToCaptions();
}
