// Status-register box for ISENSE_HYSTERETIC_COMP_STATUS (0xF4) of the second-generation chips.
#pragma once

#include "groupBoxStatus1Byte.h"

class groupBoxStatusISenseHystComp : public groupBoxStatus1Byte
{
public:
    explicit groupBoxStatusISenseHystComp(QWidget *parent = nullptr);
};
