// Status-register box for STATUS_TEMPERATURE (0x7D).
#pragma once

#include "groupBoxStatus1Byte.h"

class groupBoxStatusTemperature : public groupBoxStatus1Byte
{
public:
    explicit groupBoxStatusTemperature(QWidget *parent = nullptr);
};
