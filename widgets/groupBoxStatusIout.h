// Status-register box for STATUS_IOUT (0x7B).
#pragma once

#include "groupBoxStatus1Byte.h"

class groupBoxStatusIout : public groupBoxStatus1Byte
{
public:
    explicit groupBoxStatusIout(QWidget *parent = nullptr);
};
