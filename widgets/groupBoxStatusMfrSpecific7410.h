// Status-register box for STATUS_MFR_SPECIFIC (0x80) of the second-generation chips.
#pragma once

#include "groupBoxStatus1Byte.h"

class groupBoxStatusMfrSpecific7410 : public groupBoxStatus1Byte
{
public:
    explicit groupBoxStatusMfrSpecific7410(QWidget *parent = nullptr);
};
