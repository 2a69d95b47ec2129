// Status-register box for STATUS_VOUT (0x7A).
#pragma once

#include "groupBoxStatus1Byte.h"

class groupBoxStatusVout : public groupBoxStatus1Byte
{
public:
    explicit groupBoxStatusVout(QWidget *parent = nullptr);
};
